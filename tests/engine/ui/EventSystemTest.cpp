/*
 * Feeds pointer input to a world with UI and checks which object receives it and how a Button
 * reacts. Input set on the world takes effect when it is stepped: the top-most raycast target
 * under the pointer is found, and enter, exit, down, drag, up and click events go to the handlers
 * there or to the one that was pressed. A press stays with the object it began on, which decides
 * where drags and the release go. The Button tests build on this with interactability, visual
 * states and listeners.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/TestWorld.h"
#include "support/UiBuilder.h"

using namespace engine;
using testing_support::TestWorld;
using testing_support::UiChild;

namespace {

// Writes every pointer event it gets into a journal, as "<name>.<Event>".
class PointerJournal : public Component, public PointerHandler {
 public:
  // The journal is not owned: handlers share one, so it records the order of events across
  // objects, and it must outlive them.
  PointerJournal(std::vector<std::string>* journal, std::string name)
      : journal_(journal), name_(std::move(name)) {}
  void OnPointerEnter(const PointerEventData&) override { Note("Enter"); }
  void OnPointerExit(const PointerEventData&) override { Note("Exit"); }
  void OnPointerDown(const PointerEventData&) override { Note("Down"); }
  void OnPointerUp(const PointerEventData&) override { Note("Up"); }
  void OnPointerClick(const PointerEventData&) override { Note("Click"); }
  void OnDrag(const PointerEventData&) override { Note("Drag"); }

 private:
  void Note(const char* what) { journal_->push_back(name_ + "." + what); }
  std::vector<std::string>* journal_;
  std::string name_;
};

using Journal = std::vector<std::string>;

// A button at (100, 100) size 200 × 100 with a label, counting its clicks.
struct ButtonScene {
  GameObject* canvas = nullptr;
  GameObject* button = nullptr;
  Button* control = nullptr;
  int clicks = 0;

  void Build(Scene& s) {
    canvas = &testing_support::MakeCanvas(s);
    button = &UiChild(*canvas, "Button", {100.0f, 100.0f, 200.0f, 100.0f});
    button->AddComponent<Image>();
    control = &button->AddComponent<Button>();
    // Captures this struct by address, so it must stay in place while the button can still be
    // clicked.
    control->onClick.AddListener([this] { ++clicks; });
    // The label covers the whole button, so a tap on the button meets the label first.
    auto& label = UiChild(*button, "Text", {0.0f, 0.0f, 200.0f, 100.0f});
    label.AddComponent<Text>().text = "OK";
  }
};

void Tap(TestWorld& world, Vector2 at) {
  // Press and release each get a step of their own, so they are handled in separate frames. The
  // pointer stays at the tapped point afterwards.
  world.PointerDown(at);
  world.Step();
  world.PointerUp(at);
  world.Step();
}

}  // namespace

TEST(EventSystem, TapOnAButtonOrItsLabelClicksIt) {
  TestWorld world;
  ButtonScene ui;
  world.LoadScene("S", [&](Scene& s) { ui.Build(s); });
  // The click has to reach the Button from its child, as the label itself has no click handler.
  Tap(world, {150.0f, 150.0f});  // on the label, a child of the button
  EXPECT_EQ(ui.clicks, 1);
  Tap(world, {50.0f, 50.0f});  // beside it
  EXPECT_EQ(ui.clicks, 1);
}

TEST(EventSystem, TheTopMostTargetTakesThePressAndBlocksWhatIsUnderIt) {
  struct Case {
    const char* name;
    bool coverAfterButton;  // later sibling: drawn over the button
    bool coverIsTarget;
    bool coverActive;
    int expectedClicks;
  };
  const Case cases[] = {
      {"an image over the button blocks it", true, true, true, 0},
      {"an image under the button does not", false, true, true, 1},
      {"an image that is no raycast target lets the press through", true, false, true, 1},
      {"a hidden image blocks nothing", true, true, false, 1},
  };
  for (const Case& c : cases) {
    TestWorld world;
    ButtonScene ui;
    world.LoadScene("S", [&](Scene& s) {
      ui.Build(s);
      // The cover spans x 90..390 and y 90..290 and so encloses the whole button; only order,
      // target flag and active state decide the outcome.
      GameObject& cover = UiChild(*ui.canvas, "Mask", {90.0f, 90.0f, 300.0f, 200.0f});
      cover.AddComponent<Image>().raycastTarget = c.coverIsTarget;
      cover.SetActive(c.coverActive);
      // The cover is created after the button and so drawn over it; index 0 moves it below.
      if (!c.coverAfterButton) cover.SetSiblingIndex(0);
    });
    Tap(world, {150.0f, 150.0f});
    EXPECT_EQ(ui.clicks, c.expectedClicks) << c.name;
  }
}

TEST(EventSystem, ACanvasWithAHigherSortingOrderIsOnTop) {
  TestWorld world;
  ButtonScene ui;
  world.LoadScene("S", [&](Scene& s) {
    GameObject& front = testing_support::MakeCanvas(s, 5, "Front");
    UiChild(front, "Blocker", {0.0f, 0.0f, 1920.0f, 1080.0f}).AddComponent<Image>();
    ui.Build(s);  // made later, but sorted below
  });
  Tap(world, {150.0f, 150.0f});
  EXPECT_EQ(ui.clicks, 0);
  // The result is dereferenced directly, so this line also depends on something being hit at that
  // point.
  EXPECT_EQ(EventSystem::Raycast(world.engine(), {150.0f, 150.0f})->name, "Blocker");
}

TEST(EventSystem, PressBelongsToWhereItStartedAndClicksOnlyWhenReleasedThere) {
  TestWorld world;
  Journal j;
  world.LoadScene("S", [&](Scene& s) {
    GameObject& canvas = testing_support::MakeCanvas(s);
    GameObject& a = UiChild(canvas, "A", {0.0f, 0.0f, 100.0f, 100.0f});
    // The image gives the object something for the pointer to hit; the journal only listens.
    a.AddComponent<Image>();
    a.AddComponent<PointerJournal>(&j, "A");
    GameObject& b = UiChild(canvas, "B", {200.0f, 0.0f, 100.0f, 100.0f});
    b.AddComponent<Image>();
    b.AddComponent<PointerJournal>(&j, "B");
  });
  world.PointerDown({50.0f, 50.0f});
  world.Step();
  // The pointer had not been over A before, so a single frame brings both the enter and the press,
  // in that order.
  EXPECT_EQ(j, (Journal{"A.Enter", "A.Down"}));
  j.clear();
  world.PointerMove({60.0f, 50.0f});
  world.Step();
  EXPECT_EQ(j, (Journal{"A.Drag"}));
  j.clear();
  world.PointerMove({250.0f, 50.0f});
  world.Step();
  // Hover follows the pointer to B first, then the drag still goes to A, which holds the press.
  EXPECT_EQ(j, (Journal{"A.Exit", "B.Enter", "A.Drag"}));
  j.clear();
  world.PointerUp({250.0f, 50.0f});
  world.Step();
  EXPECT_EQ(j, (Journal{"A.Up"}));  // released over B: no click for either
  j.clear();
  Tap(world, {250.0f, 50.0f});
  // There is no B.Enter, because the pointer has been over B since the drag.
  EXPECT_EQ(j, (Journal{"B.Down", "B.Up", "B.Click"}));
}

TEST(EventSystem, ADisabledHandlerHearsNothing) {
  TestWorld world;
  Journal j;
  PointerJournal* handler = nullptr;
  world.LoadScene("S", [&](Scene& s) {
    GameObject& canvas = testing_support::MakeCanvas(s);
    GameObject& a = UiChild(canvas, "A", {0.0f, 0.0f, 100.0f, 100.0f});
    a.AddComponent<Image>();
    handler = &a.AddComponent<PointerJournal>(&j, "A");
  });
  // The image stays active, so the press still lands on A and only the disabled component is
  // passed over.
  handler->SetEnabled(false);
  Tap(world, {50.0f, 50.0f});
  EXPECT_TRUE(j.empty());
}

TEST(Button, NotInteractableItIsGreyedAndIgnoresClicks) {
  TestWorld world;
  ButtonScene ui;
  world.LoadScene("S", [&](Scene& s) { ui.Build(s); });
  auto* image = ui.button->GetComponent<Image>();
  // The tint is applied while stepping, so a frame has to run before it can be read.
  world.Step();
  EXPECT_EQ(image->tint(), ui.control->colors.normalColor);

  ui.control->interactable = false;
  world.Step();
  EXPECT_EQ(ui.control->state(), SelectionState::Disabled);
  EXPECT_EQ(image->tint(), ui.control->colors.disabledColor);
  Tap(world, {150.0f, 150.0f});
  EXPECT_EQ(ui.clicks, 0);

  // The greying is drawn: the image's command carries the tinted colour.
  const DrawCommand* drawn = world.render().lastDrawList().Find(*ui.button);
  ASSERT_NE(drawn, nullptr);
  EXPECT_FLOAT_EQ(drawn->color.a, ui.control->colors.disabledColor.a);

  ui.control->interactable = true;
  // No step is needed between enabling and tapping: the button accepts the press in the first
  // frame after the change.
  Tap(world, {150.0f, 150.0f});
  EXPECT_EQ(ui.clicks, 1);
}

TEST(Button, PressedAndHoveredStatesFollowThePointer) {
  TestWorld world;
  ButtonScene ui;
  world.LoadScene("S", [&](Scene& s) { ui.Build(s); });
  world.PointerMove({150.0f, 150.0f});
  world.Step();
  // Hovering alone highlights, with no press before it.
  EXPECT_EQ(ui.control->state(), SelectionState::Highlighted);
  world.PointerDown({150.0f, 150.0f});
  world.Step();
  EXPECT_EQ(ui.control->state(), SelectionState::Pressed);
  EXPECT_EQ(ui.button->GetComponent<Image>()->tint(), ui.control->colors.pressedColor);
  world.PointerMove({500.0f, 500.0f});
  world.Step();
  // Leaving with the pointer still down drops the pressed look, and the release out there makes no
  // click.
  EXPECT_EQ(ui.control->state(), SelectionState::Normal);
  world.PointerUp({500.0f, 500.0f});
  world.Step();
  EXPECT_EQ(ui.clicks, 0);
}

TEST(Button, ListenersCanBeAddedAndRemoved) {
  TestWorld world;
  ButtonScene ui;
  world.LoadScene("S", [&](Scene& s) { ui.Build(s); });
  std::vector<std::string> calls;
  // AddListener returns a token that identifies this listener for RemoveListener; a second removal
  // with it finds nothing and returns false.
  auto first = ui.control->onClick.AddListener([&] { calls.push_back("first"); });
  ui.control->onClick.AddListener([&] { calls.push_back("second"); });
  Tap(world, {150.0f, 150.0f});
  // Listeners are called in the order they were added.
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  EXPECT_TRUE(ui.control->onClick.RemoveListener(first));
  EXPECT_FALSE(ui.control->onClick.RemoveListener(first));
  calls.clear();
  Tap(world, {150.0f, 150.0f});
  EXPECT_EQ(calls, (std::vector<std::string>{"second"}));
  ui.control->onClick.RemoveAllListeners();
  Tap(world, {150.0f, 150.0f});
  // Still the one entry from the tap before, so the third tap reached no listener.
  EXPECT_EQ(calls.size(), 1u);
  EXPECT_EQ(ui.clicks, 2);  // its own counter went with RemoveAllListeners
}
