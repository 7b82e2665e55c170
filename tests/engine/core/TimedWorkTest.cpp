/*
 * Checks how waiting work follows the frame clock: tasks and coroutines that sleep on a delay, a
 * frame or a predicate, methods invoked by name, and messages posted for a later frame. A test
 * loads a small scene into a TestWorld, starts work through a component and calls Step; the
 * outcome is read from counters or vectors the test itself owns. Time is simulated, so the
 * expected frame counts follow from the step length, 1/60 s unless a test passes another.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Api.h"
#include "engine/core/GameObject.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// Counts how far its routines got; the counters live outside so a freed owner can't fake them.
struct Progress {
  int steps = 0;
  // Stays at -1 until a wait has ended, a value no clock reading gives.
  double resumedAt = -1.0;
};

// The routines write through the raw pointer when they resume, so the Progress must live as long
// as one of them can still run.
class Waiter : public Component {
 public:
  explicit Waiter(Progress* p) : progress(p) {}
  Progress* progress;

  Task WaitScaled(float seconds) {
    co_await Delay(seconds);
    progress->resumedAt = Time::time();
    ++progress->steps;
  }
  // Reads the unscaled clock because DelayRealtime runs on it; Time::time() would stand still at
  // time scale 0.
  Task WaitReal(float seconds) {
    co_await DelayRealtime(seconds);
    progress->resumedAt = Time::unscaledTime();
    ++progress->steps;
  }
  Task EveryFrame() {
    for (;;) {
      ++progress->steps;
      co_await NextFrame();
    }
  }
  // Each stage appends a digit, so the final number spells the order of the steps.
  Task Inner(int* order) {
    *order = *order * 10 + 2;
    co_await Delay(0.1f);
    *order = *order * 10 + 3;
  }
  Task Outer(int* order) {
    *order = 1;
    co_await Inner(order);
    *order = *order * 10 + 4;
  }
};

GameObject& MakeWaiter(TestWorld& world, Progress& p) {
  world.LoadScene("S", [&](Scene& s) { s.CreateRoot("w").AddComponent<Waiter>(&p); });
  return *world.scene().FindRoot("w");
}

}  // namespace

TEST(Time, ScaledDeltaIsCappedAfterAStallAndStopsAtTimeScaleZero) {
  TestWorld world(1, 1.0);  // every frame lasts a full second
  world.LoadScene("S", [](Scene&) {});
  world.Step();
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f);
  // A one-second frame counts as at most a third of a second of scaled time.
  EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 3.0f);
  Time::SetTimeScale(0.0f);
  world.Step();
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
  // The first frame added 1/3 and the second, at scale 0, nothing; real time grew by 1 in both.
  EXPECT_DOUBLE_EQ(Time::time(), 1.0 / 3.0);
  EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup(), 2.0);
  EXPECT_EQ(Time::frameCount(), 2);
}

TEST(Tasks, DelayStandsStillWhilePausedButDelayRealtimeRunsOn) {
  TestWorld world;
  Progress scaled;
  Progress real;
  GameObject& w = MakeWaiter(world, scaled);
  auto& other = w.AddComponent<Waiter>(&real);
  // GetComponent has to give the first Waiter here, the one that writes to `scaled`; the second is
  // reached through the reference from AddComponent.
  w.GetComponent<Waiter>()->StartTask(w.GetComponent<Waiter>()->WaitScaled(0.5f));
  other.StartTask(other.WaitReal(0.5f));
  Time::SetTimeScale(0.0f);
  // 60 frames are one real second: the real wait ends halfway, at 0.5, while the scaled one has
  // gained nothing.
  world.Step(60);
  EXPECT_EQ(scaled.steps, 0);
  EXPECT_EQ(real.steps, 1);
  EXPECT_NEAR(real.resumedAt, 0.5, 1e-6);
  Time::SetTimeScale(1.0f);
  // 29 frames give 29/60 = 0.483 s, still short of 0.5.
  world.Step(29);
  EXPECT_EQ(scaled.steps, 0);
  world.Step(1);
  EXPECT_EQ(scaled.steps, 1) << "30 frames of 1/60 s make the half second";
  EXPECT_NEAR(scaled.resumedAt, 0.5, 1e-6);
}

TEST(Tasks, HiddenOwnersTaskRunsOutButDestroyedOwnersTaskNeverResumes) {
  TestWorld world;
  Progress hiddenProgress;
  Progress destroyedProgress;
  world.LoadScene("S", [&](Scene& s) {
    s.CreateRoot("hidden").AddComponent<Waiter>(&hiddenProgress);
    s.CreateRoot("doomed").AddComponent<Waiter>(&destroyedProgress);
  });
  auto* hidden = world.scene().FindRoot("hidden")->GetComponent<Waiter>();
  auto* doomed = world.scene().FindRoot("doomed")->GetComponent<Waiter>();
  hidden->StartTask(hidden->WaitScaled(0.25f));
  doomed->StartTask(doomed->WaitScaled(0.25f));
  hidden->gameObject().SetActive(false);
  Destroy(doomed->gameObject());
  // The 0.25 s wait is over after 15 frames, so 30 leave room for a wrong resume to show.
  world.Step(30);
  EXPECT_EQ(hiddenProgress.steps, 1);
  EXPECT_EQ(destroyedProgress.steps, 0);
  // The destroyed owner's task must be gone from the scheduler too, not just stay asleep.
  EXPECT_EQ(world.engine().tasks().activeCount(), 0u);
}

TEST(Tasks, CoroutineStopsWhenItsObjectIsDeactivated) {
  TestWorld world;
  Progress p;
  GameObject& w = MakeWaiter(world, p);
  auto* waiter = w.GetComponent<Waiter>();
  // StartCoroutine ties the routine to the object's active state, whereas a task from StartTask
  // runs on while its owner is hidden.
  waiter->StartCoroutine(waiter->EveryFrame());
  EXPECT_EQ(p.steps, 1) << "a routine runs at once up to its first wait";
  world.Step(3);
  // One step at the start plus one for each of the 3 frames.
  EXPECT_EQ(p.steps, 4);
  w.SetActive(false);
  world.Step(3);
  EXPECT_EQ(p.steps, 4);
  w.SetActive(true);
  world.Step(3);
  EXPECT_EQ(p.steps, 4) << "a stopped routine does not come back with its object";
}

TEST(Tasks, AwaitedTaskRunsInlineAndTheCallerContinuesAfterIt) {
  TestWorld world;
  Progress p;
  GameObject& w = MakeWaiter(world, p);
  auto* waiter = w.GetComponent<Waiter>();
  int order = 0;
  waiter->StartTask(waiter->Outer(&order));
  // Outer writes 1 and Inner makes it 1 * 10 + 2 = 12 before its first wait, all inside StartTask.
  EXPECT_EQ(order, 12);
  world.Step(6);
  // Six frames make 0.1 s: Inner resumes and gives 123, and Outer goes on in the same frame to
  // 1234.
  EXPECT_EQ(order, 1234);
  EXPECT_EQ(world.engine().tasks().activeCount(), 0u);
}

TEST(Tasks, WaitUntilResumesInTheFrameThePredicateHolds) {
  TestWorld world;
  Progress p;
  GameObject& w = MakeWaiter(world, p);
  auto* waiter = w.GetComponent<Waiter>();
  bool open = false;
  int resumedFrame = 0;
  // A coroutine lambda reads its captures from the closure object, not from its own frame, so the
  // closure is kept in a local that outlives the task.
  auto wait = [&]() -> Task {
    co_await WaitUntil([&] { return open; });
    resumedFrame = Time::frameCount();
  };
  waiter->StartTask(wait());
  world.Step(5);
  EXPECT_EQ(resumedFrame, 0);
  // Set between frames 5 and 6, so frame 6 is the first whose check can see it.
  open = true;
  world.Step();
  EXPECT_EQ(resumedFrame, 6);
}

namespace {
class Caller : public Component {
 public:
  std::vector<double> calls;
  void Awake() override {
    RegisterMethod("Ring", [this] { calls.push_back(Time::time()); });
  }
};
}  // namespace

TEST(Invoke, CallsByNameAfterADelayInScaledTime) {
  TestWorld world;
  world.LoadScene("S", [](Scene& s) { s.CreateRoot("bell").AddComponent<Caller>(); });
  auto* caller = world.scene().FindRoot("bell")->GetComponent<Caller>();
  caller->Invoke("Ring", 0.5f);
  EXPECT_TRUE(caller->IsInvoking("Ring"));
  world.Step(10);
  Time::SetTimeScale(0.0f);
  // The 10 frames before the pause and the 20 after it make up the 0.5 s; these 100 add nothing.
  world.Step(100);
  EXPECT_TRUE(caller->calls.empty());
  Time::SetTimeScale(1.0f);
  world.Step(20);
  ASSERT_EQ(caller->calls.size(), 1u);
  EXPECT_NEAR(caller->calls[0], 0.5, 1e-6);
  EXPECT_FALSE(caller->IsInvoking("Ring"));
}

TEST(Invoke, RepeatsUntilCancelledAndReportsUnknownNames) {
  TestWorld world;
  world.LoadScene("S", [](Scene& s) { s.CreateRoot("bell").AddComponent<Caller>(); });
  auto* caller = world.scene().FindRoot("bell")->GetComponent<Caller>();
  caller->InvokeRepeating("Ring", 0.0f, 0.25f);
  world.Step(60);
  EXPECT_EQ(caller->calls.size(), 5u);  // due at 0, 0.25, 0.5, 0.75 and 1.0 (frame 60)
  world.Step(1);
  caller->CancelInvoke("Ring");
  std::size_t count = caller->calls.size();
  world.Step(60);
  EXPECT_EQ(caller->calls.size(), count);
  caller->Invoke("Ding", 0.0f);
  world.Step();
  EXPECT_TRUE(world.LogContains(LogLevel::Error, "Caller.Ding"));
}

TEST(Messages, PostedMessageReachesTheNamedObjectInALaterFrame) {
  TestWorld world;
  world.LoadScene("S", [](Scene& s) { s.CreateRoot("ADSS").AddComponent<Caller>(); });
  std::vector<std::string> received;
  auto* caller = world.scene().FindRoot("ADSS")->GetComponent<Caller>();
  caller->RegisterMethod("RVCallBack", [&](const std::string& v) { received.push_back(v); });
  world.engine().messages().Post({"ADSS", "RVCallBack", "ok"});
  world.engine().messages().Post({"Nobody", "RVCallBack", "lost"});
  world.engine().messages().Post({"ADSS", "NoSuchMethod", "lost"});
  EXPECT_TRUE(received.empty());
  world.Step();
  EXPECT_EQ(received, (std::vector<std::string>{"ok"}));
  // Undeliverable messages are dropped without an error, unlike an Invoke of an unknown name.
  EXPECT_FALSE(world.LogContains(LogLevel::Error, "lost"));
}

// An ended task hands its coroutine frame (and its run) to the next task of its size, so a routine
// started on every tap allocates nothing once warm; a frame is never lent while its task lives.
TEST(Tasks, EndedTasksLendTheirFramesToTheNextAndLiveOnesKeepTheirOwn) {
  TestWorld world;
  Progress p;
  GameObject& w = MakeWaiter(world, p);
  auto* waiter = w.GetComponent<Waiter>();
  std::vector<Task::Handle> live;
  std::set<void*> frames;
  for (int i = 0; i < 40; ++i) {
    // release() takes the handle out of the Task, which is not started here, so the frame lives
    // until destroy() is called by hand.
    live.push_back(waiter->WaitScaled(0.1f).release());
    frames.insert(live.back().address());
  }
  EXPECT_EQ(frames.size(), live.size()) << "two live tasks in one frame";
  void* ended = live.back().address();
  live.back().destroy();
  live.pop_back();
  // Blocks of every size a frame could have, taken meanwhile: a frame given back to the heap
  // would go to one of them.
  std::vector<std::unique_ptr<char[]>> decoys;
  for (std::size_t size = 8; size <= 2048; size += 8) decoys.push_back(std::make_unique<char[]>(size));
  // Kept with the others (not destroyed right here), so no compiler can place its frame on this
  // function's stack instead of asking for one.
  live.push_back(waiter->WaitScaled(0.1f).release());
  EXPECT_EQ(live.back().address(), ended);
  for (Task::Handle h : live) h.destroy();

  // Rounds of tasks started through the scheduler, more at once than are kept, all run out.
  for (int round = 1; round <= 3; ++round) {
    for (int i = 0; i < 40; ++i) waiter->StartTask(waiter->WaitScaled(0.1f));
    // 7 frames are 0.117 s, just past the 0.1 s delay, so the whole round has ended before the
    // next begins.
    world.Step(7);
    EXPECT_EQ(p.steps, 40 * round);
    EXPECT_EQ(world.engine().tasks().activeCount(), 0u);
  }
}
