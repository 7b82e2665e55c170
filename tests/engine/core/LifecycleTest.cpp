/*
 * Checks when the engine calls component hooks and when objects come into being, change scene or
 * go away. Most tests build a scene in the callback given to LoadScene, drive frames with Step,
 * and compare a journal of hook names with an exact list, so a missing, extra or reordered call
 * fails. The journal is cleared between phases, which leaves each comparison with only the hooks
 * since the last clear. Destruction is observed through Ref handles, because a raw pointer can't
 * be used once its object is gone. The last two tests cover lookups and the transform hierarchy.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Api.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// Writes "<name>.<Hook>" into a shared journal for every hook it receives.
class Recorder : public Component {
 public:
  Recorder(std::vector<std::string>* journal, std::string name) : journal_(journal), name_(std::move(name)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* hook) { journal_->push_back(name_ + "." + hook); }
  // Not owned. Recorders in a test share one vector, so the position of an entry gives the call
  // order across objects, not just within one component.
  std::vector<std::string>* journal_;
  std::string name_;
};

using Journal = std::vector<std::string>;

}  // namespace

// Awake and OnEnable run as a pair per object, parent before child, in the order the roots were
// created. Start, Update and LateUpdate go phase by phase instead: every recorder finishes one
// before any begins the next. The second step shows that Start isn't repeated.
TEST(Lifecycle, SceneLoadRunsAwakeAndEnableNowThenStartBeforeTheFirstUpdate) {
  Journal j;  // outlives the world, whose teardown still writes to it
  TestWorld world;
  world.LoadScene("S", [&](Scene& s) {
    s.CreateRoot("a").AddComponent<Recorder>(&j, "a");
    GameObject& b = s.CreateRoot("b");
    b.AddComponent<Recorder>(&j, "b");
    b.CreateChild("c").AddComponent<Recorder>(&j, "c");
  });
  EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "c.Awake", "c.OnEnable"}));
  j.clear();
  world.Step();
  EXPECT_EQ(j, (Journal{"a.Start", "b.Start", "c.Start", "a.Update", "b.Update", "c.Update", "a.LateUpdate",
                        "b.LateUpdate", "c.LateUpdate"}));
  j.clear();
  world.Step();
  EXPECT_EQ(j, (Journal{"a.Update", "b.Update", "c.Update", "a.LateUpdate", "b.LateUpdate", "c.LateUpdate"}));
}

TEST(Lifecycle, ObjectBuiltInactiveAwakensWhenFirstShown) {
  Journal j;  // outlives the world, whose teardown still writes to it
  TestWorld world;
  GameObject* hidden = nullptr;
  world.LoadScene("S", [&](Scene& s) {
    hidden = &s.CreateRoot("hidden");
    // Hidden before the component is added, so the recorder never sees an active object while the
    // scene is built or loaded.
    hidden->SetActive(false);
    hidden->AddComponent<Recorder>(&j, "h");
  });
  world.Step(3);
  EXPECT_TRUE(j.empty());
  hidden->SetActive(true);
  EXPECT_EQ(j, (Journal{"h.Awake", "h.OnEnable"}));
  j.clear();
  // No frame runs between these toggles, so Start is still owed. It comes in the next step, and
  // once, although the object has been enabled twice by then.
  hidden->SetActive(false);
  hidden->SetActive(true);
  EXPECT_EQ(j, (Journal{"h.OnDisable", "h.OnEnable"}));  // Awake only once
  j.clear();
  world.Step();
  EXPECT_EQ(j, (Journal{"h.Start", "h.Update", "h.LateUpdate"}));
}

TEST(Lifecycle, AncestorActivationReachesDescendantsButNotSelfHiddenOnes) {
  Journal j;  // outlives the world, whose teardown still writes to it
  TestWorld world;
  GameObject* root = nullptr;
  world.LoadScene("S", [&](Scene& s) {
    root = &s.CreateRoot("root");
    GameObject& shown = root->CreateChild("shown");
    shown.AddComponent<Recorder>(&j, "shown");
    GameObject& off = root->CreateChild("off");
    off.SetActive(false);
    off.AddComponent<Recorder>(&j, "off");
  });
  // Drops the Awake and OnEnable that "shown" received from the load.
  j.clear();
  root->SetActive(false);
  // "off" gets no OnDisable because it was never enabled. Below, "shown" keeps its own active flag
  // while its hidden root makes it inactive in the hierarchy.
  EXPECT_EQ(j, (Journal{"shown.OnDisable"}));
  EXPECT_FALSE(root->FindChild("shown")->activeInHierarchy());
  EXPECT_TRUE(root->FindChild("shown")->activeSelf());
  j.clear();
  root->SetActive(true);
  // "off" stays silent because its own flag is still false; reactivating an ancestor doesn't
  // override it.
  EXPECT_EQ(j, (Journal{"shown.OnEnable"}));
}

TEST(Lifecycle, DisabledComponentGetsAwakeButNoEnableStartOrUpdate) {
  Journal j;  // outlives the world, whose teardown still writes to it
  TestWorld world;
  Recorder* r = nullptr;
  world.LoadScene("S", [&](Scene& s) {
    r = &s.CreateRoot("o").AddComponent<Recorder>(&j, "r");
    // Switching the component off after adding it still prevents OnEnable, which shows that hooks
    // wait until the builder has returned. Awake depends on the object being active, not on the
    // component being enabled.
    r->SetEnabled(false);
  });
  world.Step(2);
  EXPECT_EQ(j, (Journal{"r.Awake"}));
  j.clear();
  r->SetEnabled(true);
  world.Step();
  EXPECT_EQ(j, (Journal{"r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

TEST(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrame) {
  Journal j;  // outlives the world, whose teardown still writes to it
  TestWorld world;
  GameObject* victim = nullptr;

  // Destroys the victim during Update and checks it is still there for the rest of the frame.
  class Killer : public Component {
   public:
    // Points at the test's own variable rather than at the object, so clearing that variable after
    // the frame also stops Update from destroying a freed object.
    GameObject** victim = nullptr;
    bool sawItAfterDestroy = false;
    void Update() override {
      if (*victim == nullptr) return;
      Destroy(**victim);
      sawItAfterDestroy = FindGameObject("victim") != nullptr;
    }
  };
  Killer* killer = nullptr;
  world.LoadScene("S", [&](Scene& s) {
    victim = &s.CreateRoot("victim");
    victim->AddComponent<Recorder>(&j, "v");
    victim->CreateChild("child").AddComponent<Recorder>(&j, "vc");
    // Created after the victim, so in this frame the victim and its child have already had Update
    // when Destroy is called. Their LateUpdate entries are what prove that they live on to the end
    // of the frame.
    killer = &s.CreateRoot("killer").AddComponent<Killer>();
    killer->victim = &victim;
  });
  // Must be taken while the object is alive; after the step the raw pointer dangles and only this
  // handle can tell that the object is gone.
  Ref<GameObject> watch(victim);
  j.clear();
  world.Step();
  victim = nullptr;
  EXPECT_TRUE(killer->sawItAfterDestroy);
  EXPECT_FALSE(watch);
  EXPECT_EQ(FindGameObject("victim"), nullptr);
  // The victim updated in its last frame, then was disabled and destroyed with its child.
  EXPECT_EQ(j, (Journal{"v.Start", "vc.Start", "v.Update", "vc.Update", "v.LateUpdate", "vc.LateUpdate",
                        "v.OnDisable", "vc.OnDisable", "v.OnDestroy", "vc.OnDestroy"}));
}

TEST(Lifecycle, DestroyAfterADelayCountsScaledTime) {
  TestWorld world;
  GameObject* o = nullptr;
  world.LoadScene("S", [&](Scene& s) { o = &s.CreateRoot("o"); });
  Ref<GameObject> watch(o);
  Destroy(*o, 0.5f);
  // The delay has to run out on the 30th counted step and not on the 29th, which fits steps of
  // 1/60 s: 29 of them make about 0.483 s, 30 make 0.5 s.
  world.Step(29);
  EXPECT_TRUE(watch);
  Time::SetTimeScale(0.0f);
  world.Step(100);
  EXPECT_TRUE(watch) << "a paused game does not count toward the delay";
  Time::SetTimeScale(1.0f);
  world.Step(1);
  EXPECT_FALSE(watch);
}

TEST(Lifecycle, ComponentAddedToALiveObjectAwakensAtOnce) {
  Journal j;  // outlives the world, whose teardown still writes to it
  TestWorld world;
  GameObject* o = nullptr;
  world.LoadScene("S", [&](Scene& s) { o = &s.CreateRoot("o"); });
  world.Step();
  // Outside a scene builder the hooks run inside AddComponent itself, before it returns; only
  // Start waits for the next frame.
  o->AddComponent<Recorder>(&j, "late");
  EXPECT_EQ(j, (Journal{"late.Awake", "late.OnEnable"}));
  j.clear();
  world.Step();
  EXPECT_EQ(j, (Journal{"late.Start", "late.Update", "late.LateUpdate"}));
}

TEST(Lifecycle, InstantiatedPrefabAwakensWhenAttached) {
  Journal j;  // outlives the world, whose teardown still writes to it
  TestWorld world;
  GameObject* parent = nullptr;
  world.LoadScene("S", [&](Scene& s) { parent = &s.CreateRoot("parent"); });
  parent->transform().SetLocalPosition({10.0f, 0.0f});
  bool builtQuietly = false;
  Prefab grain{"grain", [&](GameObject& root) {
                 root.AddComponent<Recorder>(&j, "g");
                 root.CreateChild("shadow");
                 // Sampled after the recorder was added, so an Awake fired during building would
                 // already be in the journal.
                 builtQuietly = j.empty();
               }};
  // The position is in world space: with the parent at (10, 0), world (12, 3) becomes local (2,
  // 3).
  GameObject& made = Instantiate(grain, parent, Vector3{12.0f, 3.0f});
  EXPECT_TRUE(builtQuietly);
  EXPECT_EQ(j, (Journal{"g.Awake", "g.OnEnable"}));
  EXPECT_EQ(made.transform().position(), (Vector3{12.0f, 3.0f, 0.0f}));
  EXPECT_EQ(made.transform().localPosition(), (Vector3{2.0f, 3.0f, 0.0f}));
  EXPECT_EQ(made.Path(), "parent/grain");
  EXPECT_NE(made.FindChild("shadow"), nullptr);
}

TEST(Lifecycle, SceneLoadHappensAtTheEndOfTheFrameAndKeepsPersistentObjects) {
  Journal j;  // outlives the world, whose teardown still writes to it
  TestWorld world;
  world.AddScene("Second", [&](Scene& s) { s.CreateRoot("second").AddComponent<Recorder>(&j, "second"); });
  GameObject* keeper = nullptr;
  world.LoadScene("First", [&](Scene& s) {
    s.CreateRoot("first").AddComponent<Recorder>(&j, "first");
    keeper = &s.CreateRoot("keeper");
    keeper->AddComponent<Recorder>(&j, "keeper");
  });
  // Moves the keeper into the persistent scene, so unloading "First" gives it neither OnDisable
  // nor OnDestroy.
  DontDestroyOnLoad(*keeper);
  world.Step();
  j.clear();

  class Loader : public Component {
   public:
    // Only requests the load. The current frame still runs its LateUpdate calls before the scenes
    // are swapped, and the loader goes away with "first", so it asks just once.
    void Update() override { Engine::Get().scenes().LoadScene("Second"); }
  };
  world.scene().FindRoot("first")->AddComponent<Loader>();
  j.clear();
  world.Step();
  EXPECT_EQ(world.scene().name(), "Second");
  // The first scene ran its whole last frame, then went away; the new scene awoke at once.
  EXPECT_EQ(j, (Journal{"first.Update", "keeper.Update", "first.LateUpdate", "keeper.LateUpdate",
                        "first.OnDisable", "first.OnDestroy", "second.Awake", "second.OnEnable"}));
  EXPECT_EQ(FindGameObject("first"), nullptr);
  ASSERT_EQ(FindGameObject("keeper"), keeper);
  EXPECT_EQ(keeper->scene(), &world.engine().scenes().persistentScene());
}

// Keeping a root moves it out of the scene's root list in the middle of the waking pass. A plain
// loop by index would then skip a root: "manager" leaves slot 0, "after" slides into it, and the
// loop goes on to slot 1, which now holds "last".
TEST(Lifecycle, ARootThatKeepsItselfAcrossLoadsWhileWakingDoesNotHideTheRootAfterIt) {
  Journal j;  // outlives the world, whose teardown still writes to it
  class Keeper : public Component {
   public:
    void Awake() override { DontDestroyOnLoad(gameObject()); }
  };
  TestWorld world;
  world.LoadScene("S", [&](Scene& s) {
    s.CreateRoot("manager").AddComponent<Keeper>();
    s.CreateRoot("after").AddComponent<Recorder>(&j, "after");
    s.CreateRoot("last").AddComponent<Recorder>(&j, "last");
  });
  world.Step();
  EXPECT_EQ(j, (Journal{"after.Awake", "after.OnEnable", "last.Awake", "last.OnEnable", "after.Start",
                        "last.Start", "after.Update", "last.Update", "after.LateUpdate", "last.LateUpdate"}));
}

TEST(Lifecycle, LookupsFindActiveObjectsByTagTypeAndPath) {
  Journal j;  // outlives the world, whose teardown still writes to it
  TestWorld world;
  world.LoadScene("S", [&](Scene& s) {
    GameObject& player = s.CreateRoot("Diner");
    player.tag = "Player";
    GameObject& canvas = player.CreateChild("Canvas");
    canvas.CreateChild("Panel").CreateChild("Label").AddComponent<Recorder>(&j, "label");
    GameObject& hidden = player.CreateChild("Hidden");
    hidden.AddComponent<Recorder>(&j, "hidden");
    hidden.SetActive(false);
  });
  GameObject* player = FindWithTag("Player");
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->name, "Diner");
  ASSERT_NE(player->transform().Find("Canvas/Panel/Label"), nullptr);
  EXPECT_EQ(player->transform().Find("Canvas/Nope"), nullptr);
  EXPECT_NE(player->FindChild("Hidden"), nullptr) << "child paths include inactive children";
  // Type searches leave out inactive objects unless passed true, so "hidden" makes the difference
  // between 1 and 2.
  EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 1u);
  EXPECT_EQ(FindObjectsOfType<Recorder>(true).size(), 2u);
  EXPECT_EQ(player->GetComponentsInChildren<Recorder>().size(), 1u);
  EXPECT_EQ(player->GetComponentsInChildren<Recorder>(true).size(), 2u);
  Recorder* label = player->GetComponentInChildren<Recorder>();
  ASSERT_NE(label, nullptr);
  // The search upward starts at the object itself, so the label finds its own recorder though no
  // ancestor has one.
  EXPECT_EQ(label->gameObject().GetComponentInParent<Recorder>(), label);
}

TEST(Lifecycle, SiblingOrderAndReparentingKeepWorldPosition) {
  TestWorld world;
  GameObject* a = nullptr;
  GameObject* b = nullptr;
  world.LoadScene("S", [&](Scene& s) {
    a = &s.CreateRoot("a");
    b = &s.CreateRoot("b");
    a->CreateChild("x");
    a->CreateChild("y");
    a->CreateChild("z");
  });
  GameObject* z = a->FindChild("z");
  z->transform().SetAsFirstSibling();
  EXPECT_EQ(a->children()[0]->name, "z");
  EXPECT_EQ(z->siblingIndex(), 0);
  a->transform().SetLocalPosition({5.0f, 0.0f});
  a->transform().SetLocalRotation(90.0f);
  b->transform().SetLocalPosition({-1.0f, 2.0f});
  z->transform().SetLocalPosition({1.0f, 0.0f});
  // Turning local (1, 0) by 90 degrees gives (0, 1), and adding the parent's (5, 0) gives world
  // (5, 1).
  Vector3 before = z->transform().position();
  EXPECT_NEAR(before.x, 5.0f, 1e-5f);
  EXPECT_NEAR(before.y, 1.0f, 1e-5f);
  // Reparenting recomputes the local values to hold the world ones. Under "b", which is unrotated
  // at (-1, 2), world (5, 1) means local (6, -1), and the 90 degrees that came from "a" become the
  // object's own.
  z->SetParent(b);
  Vector3 after = z->transform().position();
  EXPECT_NEAR(after.x, before.x, 1e-5f);
  EXPECT_NEAR(after.y, before.y, 1e-5f);
  EXPECT_NEAR(z->transform().rotation(), 90.0f, 1e-4f);
  EXPECT_EQ(z->Path(), "b/z");
}
