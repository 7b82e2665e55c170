#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Api.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/render/DrawRuns.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/render/WorldDrawable.h"
#include "engine/ui/Text.h"
#include "support/TestWorld.h"
#include "support/UiBuilder.h"
#include "support/WorldBuilder.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// A world drawable that says when it changed and counts how often it is built: `quads` plain
// squares side by side at its object, in its colour.
class Probe : public WorldDrawable {
 public:
  int quads = 1;
  Color color = Color::White();
  mutable int builds = 0;
  mutable bool dirty = true;

  void BuildDraw(WorldDrawContext& context) const override {
    ++builds;
    for (int q = 0; q < quads; ++q) {
      DrawCommand c;
      c.object = &gameObject();
      c.texels = {0.0f, 0.0f, 10.0f, 10.0f};
      const Vector3 at = transform().position();
      c.toScreen =
          context.worldToScreen * Affine2D{0.01f, 0.0f, 0.0f, 0.01f, at.x + static_cast<float>(q), at.y};
      c.color = color;
      c.clip = context.viewport;
      context.list.commands.push_back(std::move(c));
    }
  }
  bool DrawChanged() const override {
    const bool was = dirty;
    dirty = false;
    return was;
  }
  void Change() { dirty = true; }
};

struct ProbeStage {
  TestWorld world;
  GameObject* camera = nullptr;
  std::vector<Probe*> probes;
  std::vector<Ref<GameObject>> objects;  // a destroyed probe's builds are not read
  Text* label = nullptr;

  ProbeStage() {
    world.LoadScene("S", [&](Scene& s) {
      camera = &testing_support::MakeCamera(s);
      for (int i = 0; i < 6; ++i) {
        GameObject& o = s.CreateRoot("probe" + std::to_string(i));
        o.transform().SetLocalPosition({-2.0f + static_cast<float>(i) * 0.5f, 0.0f, 0.0f});
        Probe& p = o.AddComponent<Probe>();
        p.sortingOrder = i;
        probes.push_back(&p);
        objects.emplace_back(&o);
      }
      GameObject& canvas = testing_support::MakeCanvas(s);
      label = &testing_support::UiChild(canvas, "Label", {10.0f, 10.0f, 400.0f, 60.0f}).AddComponent<Text>();
      label->text = "还剩一半";
      label->fontSize = 32;
    });
    // The check builds every drawable afresh each frame: these tests count builds themselves.
    world.render().SetBuildCheck(false);
    world.Step(2);
  }
  std::vector<int> Builds() const {
    std::vector<int> out;
    for (std::size_t i = 0; i < probes.size(); ++i) out.push_back(objects[i] ? probes[i]->builds : -1);
    return out;
  }
  std::vector<std::string> WorldOrder() {
    std::vector<std::string> names;
    for (const DrawCommand* c : world.render().lastDrawList().InLayer(DrawLayer::World)) {
      names.push_back(c->object->name);
    }
    return names;
  }
};

}  // namespace

// A frame builds again only the drawables that changed or came: the others keep last frame's
// commands without being asked to build them, whether the changed one draws as many commands as
// before (rewritten in place), more or fewer, or the order changed. The list is always the one a
// build from scratch gives.
TEST(DrawRuns, OnlyWhatChangedIsBuiltAgain) {
  struct Case {
    const char* name;
    std::function<void(ProbeStage&)> change;
    std::vector<int> builtAgain;  // indices of the probes built in the frame after the change
  };
  const std::vector<Case> cases = {
      {"one changes",
       [](ProbeStage& s) {
         s.probes[2]->color = {1.0f, 0.0f, 0.0f, 1.0f};
         s.probes[2]->Change();
       },
       {2}},
      {"one draws more",
       [](ProbeStage& s) {
         s.probes[1]->quads = 3;
         s.probes[1]->Change();
       },
       {1}},
      {"one draws nothing",
       [](ProbeStage& s) {
         s.probes[4]->quads = 0;
         s.probes[4]->Change();
       },
       {4}},
      {"two change apart",
       [](ProbeStage& s) {
         s.probes[0]->Change();
         s.probes[5]->quads = 2;
         s.probes[5]->Change();
       },
       {0, 5}},
      {"one disabled", [](ProbeStage& s) { s.probes[3]->SetEnabled(false); }, {}},
      {"one destroyed (gone at the end of its frame)",
       [](ProbeStage& s) {
         Destroy(s.probes[3]->gameObject());
         s.world.Step();
       },
       {}},
      {"one moves in the order", [](ProbeStage& s) { s.probes[0]->sortingOrder = 9; }, {}},
      {"the label changes", [](ProbeStage& s) { s.label->text = "吃完了"; }, {}},
      {"the label hides", [](ProbeStage& s) { s.label->gameObject().SetActive(false); }, {}},
      {"the camera moves",
       [](ProbeStage& s) {
         s.camera->transform().SetLocalPosition({0.5f, 0.0f, -10.0f});
       },
       {0, 1, 2, 3, 4, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProbeStage stage;
    const std::vector<int> before = stage.Builds();
    c.change(stage);
    stage.world.Step();
    std::vector<int> built;
    for (std::size_t i = 0; i < stage.probes.size(); ++i) {
      const int now = stage.Builds()[i];
      if (now != before[i] && now != -1) built.push_back(static_cast<int>(i));
    }
    EXPECT_EQ(built, c.builtAgain);
    EXPECT_EQ(stage.world.render().DifferenceFromFreshBuild(stage.world.engine()), "");
  }
}

// A probe that comes is built, in its place; one enabled again after a frame away is built
// again though it says it did not change (its old commands are gone).
TEST(DrawRuns, ADrawableThatComesIsBuiltInItsPlace) {
  ProbeStage stage;
  Probe* late = nullptr;
  GameObject& o = stage.world.scene().CreateRoot("late");
  late = &o.AddComponent<Probe>();
  late->sortingOrder = 2;  // after probe2, by enable order
  stage.world.Step();
  EXPECT_EQ(late->builds, 1);
  EXPECT_EQ(stage.WorldOrder(),
            (std::vector<std::string>{"probe0", "probe1", "probe2", "late", "probe3", "probe4", "probe5"}));
  const std::vector<int> before = stage.Builds();
  stage.probes[1]->SetEnabled(false);
  stage.world.Step();
  stage.probes[1]->SetEnabled(true);
  stage.world.Step();
  EXPECT_EQ(stage.probes[1]->builds, before[1] + 1);
  EXPECT_EQ(stage.Builds()[0], before[0]);
  EXPECT_EQ(stage.world.render().DifferenceFromFreshBuild(stage.world.engine()), "");
}

// A label that changes to glyphs the full glyph page has no room for clears a page that other
// labels, kept from the frame before, draw from: those are laid out again in the same frame.
TEST(DrawRuns, AGlyphPageClearedForNewTextRedrawsTheTextKept) {
  TestWorld world;
  Text* steady = nullptr;
  Text* changing = nullptr;
  world.render().textCache().SetAtlasOptions({.pageSize = 128, .maxPages = 2});
  world.LoadScene("S", [&](Scene& s) {
    testing_support::MakeCamera(s);
    GameObject& canvas = testing_support::MakeCanvas(s);
    steady = &testing_support::UiChild(canvas, "Steady", {10.0f, 10.0f, 600.0f, 60.0f}).AddComponent<Text>();
    steady->text = "米饭";
    steady->fontSize = 30;
    changing =
        &testing_support::UiChild(canvas, "Changing", {10.0f, 100.0f, 600.0f, 60.0f}).AddComponent<Text>();
    changing->fontSize = 30;
  });
  const std::vector<std::string> texts = {"一二三四五六七八", "九十百千万亿兆京", "东南西北上下左右",
                                          "春夏秋冬风花雪月", "甲乙丙丁戊己庚辛"};
  // Compared with a list built afresh inside each frame (the world's build check): a build
  // between frames would draw from the pages itself and keep them from being cleared.
  for (const std::string& t : texts) {
    changing->text = t;
    world.Step();
    EXPECT_EQ(world.render().buildMismatches(), 0) << t;
  }
  const std::uint64_t evictions = world.render().textCache().atlas().evictions();
  EXPECT_GT(evictions, 0u) << "the page never filled: the case was not reached";
}

// The runs by themselves: items that keep, change, come, go and swap places, and an item met
// twice in one walk (built again the second time, its first run kept), always give the list
// that building every item in the walk's order gives.
TEST(DrawRuns, EveryWalkGivesTheListOfBuildingEveryItem) {
  // An item draws `count` commands whose text says which item, which version and which command.
  struct Item {
    int id = 0;
    int count = 1;
    int version = 0;
    std::uint32_t slot = DrawRuns::kNoRun;
  };
  auto draw = [](const Item& item, DrawList& into) {
    for (int k = 0; k < item.count; ++k) {
      DrawCommand c;
      c.text = std::to_string(item.id) + "." + std::to_string(item.version) + "." + std::to_string(k);
      into.commands.push_back(c);
    }
  };
  std::vector<Item> items(5);
  for (int i = 0; i < 5; ++i) items[static_cast<std::size_t>(i)].id = i;
  DrawRuns runs;
  DrawList list;
  DrawList spare;
  auto walk = [&](const std::vector<int>& order, const std::vector<int>& changed, bool full) {
    if (full) list.Clear();
    runs.Begin(list, full);
    DrawList expected;
    for (int i : order) {
      Item& item = items[static_cast<std::size_t>(i)];
      const bool isChanged = std::find(changed.begin(), changed.end(), i) != changed.end();
      if (DrawList* into = runs.Next(&item, item.slot, isChanged)) draw(item, *into);
      draw(item, expected);
    }
    runs.End(spare);
    EXPECT_EQ(list.DifferenceFrom(expected), "");
  };
  walk({0, 1, 2, 3, 4}, {}, true);
  walk({0, 1, 2, 3, 4}, {}, false);
  items[2].version = 1;
  walk({0, 1, 2, 3, 4}, {2}, false);  // in place
  items[1].count = 3;
  items[1].version = 1;
  walk({0, 1, 2, 3, 4}, {1}, false);  // draws more
  walk({4, 0, 1, 3}, {}, false);      // one went, one moved
  walk({4, 0, 2, 1, 3}, {2}, false);  // one came back
  walk({4, 0, 3, 2, 1}, {}, false);
  walk({4, 0, 3, 2, 3, 1}, {}, false);  // met twice, where it stood and after
  items[3].version = 2;
  walk({4, 0, 3, 2, 3, 1}, {3}, false);
  walk({4, 0, 3, 2, 1}, {}, false);
  walk({}, {}, false);  // nothing left
  walk({1, 0}, {}, false);
}

// A walk where one item goes and another comes (a grain eaten, a burst thrown) puts together
// only the stretch between them: the commands before and after stay where they lie, and the
// list is still what building every item gives.
TEST(DrawRuns, OneItemGoneAndOneComeMoveOnlyTheStretchBetween) {
  struct Item {
    int id = 0;
    std::uint32_t slot = DrawRuns::kNoRun;
  };
  std::vector<Item> items(8);
  for (int i = 0; i < 8; ++i) items[static_cast<std::size_t>(i)].id = i;
  DrawRuns runs;
  DrawList list;
  DrawList spare;
  auto walk = [&](const std::vector<int>& order, bool full) {
    if (full) list.Clear();
    runs.Begin(list, full);
    DrawList expected;
    for (int i : order) {
      Item& item = items[static_cast<std::size_t>(i)];
      DrawCommand c;
      c.text = "item " + std::to_string(item.id);
      if (DrawList* into = runs.Next(&item, item.slot, false)) into->commands.push_back(c);
      expected.commands.push_back(c);
    }
    runs.End(spare);
    EXPECT_EQ(list.DifferenceFrom(expected), "");
  };
  walk({0, 1, 2, 3, 4, 5, 6}, true);
  walk({0, 1, 2, 3, 4, 5, 6}, false);
  const DrawCommand* before = &list.commands[1];
  const DrawCommand* after = &list.commands[6];
  walk({0, 1, 3, 4, 7, 5, 6}, false);  // 2 went, 7 came
  EXPECT_EQ(&list.commands[1], before);
  EXPECT_EQ(&list.commands[6], after);
  EXPECT_EQ(list.commands[1].text, "item 1");
  EXPECT_EQ(list.commands[6].text, "item 6");
}
