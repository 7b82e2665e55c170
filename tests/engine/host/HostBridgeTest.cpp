/*
 * Checks both directions of the link between game and host: calls going out through HostBridge,
 * and messages coming back through the engine's MessageBus. Messages are posted from the test,
 * from a component or from a second thread, and Inbox components write what arrives into one
 * shared Journal. The tests then compare its entries, including frame number and thread, so a
 * message that comes early, twice, out of order or on the wrong thread shows up as a difference.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/host/HostBridge.h"
#include "engine/host/HostInbox.h"
#include "engine/host/NoHost.h"
#include "engine/host/SimHost.h"
#include "support/TestWorld.h"

using engine::HostActivity;
using engine::HostBridge;
using host_test::Inbox;
using host_test::Journal;
using host_test::Received;
using testing_support::TestWorld;

namespace {

// A host that fails in every way it can.
class BrokenHost final : public HostActivity {
 public:
  int calls = 0;
  const char* kind() const override { return "broken"; }

 protected:
  // Throws a std::exception for "std" and a plain int for other names, so a bridge that caught
  // only std::exception would let the second kind through.
  void Invoke(const std::string& method, const std::vector<std::string>&) override {
    ++calls;
    if (method == "std") throw std::runtime_error("the activity is gone");
    throw 42;
  }
};

// Posts a message to itself from Update, once.
class SelfPoster : public engine::Component {
 public:
  int postedAt = -1;
  void Update() override {
    if (postedAt >= 0) return;
    // Kept so that the test can compare the posting frame with the one of the delivery.
    postedAt = engine::Time::frameCount();
    engine::Engine::Get().messages().Post({gameObject().name, "ping", "from update"});
  }
};

struct World {
  // `world` and `journal` are initialised before this body runs although they are declared below
  // it, so the scene callback can already hand out the journal.
  World() {
    world.LoadScene("S", [this](engine::Scene& s) {
      s.CreateRoot("ADSS").AddComponent<Inbox>(journal, std::vector<std::string>{"RVCallBack", "DebugName"});
      // Two receivers of one method on the same object, to show that a message reaches both.
      auto& second = s.CreateRoot("Email");
      second.AddComponent<Inbox>(journal, std::vector<std::string>{"setEmail"});
      second.AddComponent<Inbox>(journal, std::vector<std::string>{"setEmail"});
      s.CreateRoot("Hidden").AddComponent<Inbox>(journal, std::vector<std::string>{"setEmail"});
      s.FindRoot("Hidden")->SetActive(false);
    });
    world.Step();
  }
  engine::MessageBus& bus() { return world.engine().messages(); }
  int frame() { return world.engine().timeline().frameCount(); }
  TestWorld world;
  std::shared_ptr<Journal> journal = std::make_shared<Journal>();
};

}  // namespace

TEST(HostBridge, CallsAreAlwaysSafeAndTheDefaultHostNeverAnswers) {
  HostBridge::Current().Call("ShowAD_JL");  // no engine at all
  World w;
  HostActivity& host = HostBridge::Current();
  EXPECT_STREQ(host.kind(), "none");
  host.Call("ShowAD_JL");
  host.Call("SetEmail", "Email", "setEmail", "-1");
  // Two seconds of frames, enough for a late answer to show up.
  w.world.Step(120);
  EXPECT_TRUE(w.journal->empty());
  // Nothing was left waiting in the queue either.
  EXPECT_TRUE(w.bus().TakeAll().empty());
}

TEST(HostBridge, AFailureInsideTheHostNeverReachesTheGame) {
  World w;
  auto broken = std::make_unique<BrokenHost>();
  // Ownership moves to the bridge on the next line; the reference stays good while the bridge
  // keeps this host.
  BrokenHost& host = *broken;
  w.world.engine().GetModule<HostBridge>()->SetHost(std::move(broken));
  EXPECT_NO_THROW(HostBridge::Current().Call("std"));
  EXPECT_NO_THROW(HostBridge::Current().Call("other", "a", "b", "c"));
  EXPECT_EQ(host.calls, 2);
  w.world.Step();
}

TEST(HostBridge, MessagesFromAnotherThreadArriveNextFrameOnTheMainThreadInOrder) {
  World w;
  constexpr int kCount = 200;
  int frameBefore = w.frame();
  std::thread host([&w] {
    for (int i = 0; i < kCount; ++i) w.bus().Post({"ADSS", "DebugName", std::to_string(i)});
  });
  // Joining before the step puts all 200 messages in the queue first, so they are due together in
  // one frame.
  host.join();
  EXPECT_TRUE(w.journal->empty()) << "nothing runs inside the post";
  w.world.Step();
  ASSERT_EQ(w.journal->size(), static_cast<std::size_t>(kCount));
  for (int i = 0; i < kCount; ++i) {
    // The index doubles as the value, so this checks order and completeness at once.
    EXPECT_EQ((*w.journal)[i], (Received{"ADSS", "DebugName", std::to_string(i), frameBefore + 1, true}));
  }
}

TEST(HostBridge, MessagesPostedWhileFramesRunAreEachDeliveredOnce) {
  World w;
  constexpr int kCount = 2000;
  std::atomic<bool> done{false};
  std::thread host([&] {
    for (int i = 0; i < kCount; ++i) w.bus().Post({"ADSS", "DebugName", std::to_string(i)});
    done = true;
  });
  while (!done) w.world.Step();
  host.join();
  // The last posts may come after the loop's final frame has taken its messages; one more frame
  // delivers them.
  w.world.Step();
  ASSERT_EQ(w.journal->size(), static_cast<std::size_t>(kCount));
  for (int i = 0; i < kCount; ++i) {
    EXPECT_EQ((*w.journal)[i].value, std::to_string(i));
    EXPECT_TRUE((*w.journal)[i].onMainThread);
  }
}

TEST(HostBridge, AMessagePostedDuringAFrameWaitsForTheNextOne) {
  World w;
  w.world.scene().CreateRoot("Self");
  auto& self = *w.world.scene().FindRoot("Self");
  self.AddComponent<Inbox>(w.journal, std::vector<std::string>{"ping"});
  SelfPoster& poster = self.AddComponent<SelfPoster>();
  // Posting and delivery need two frames; the third would reveal a second delivery.
  w.world.Step(3);
  ASSERT_EQ(w.journal->size(), 1u);
  EXPECT_EQ((*w.journal)[0].frame, poster.postedAt + 1);
}

TEST(HostBridge, UnknownObjectsAndMethodsAndHiddenObjectsAreIgnored) {
  World w;
  int frame = w.frame() + 1;
  w.bus().Post({"Nobody", "RVCallBack", ""});
  w.bus().Post({"ADSS", "NoSuchMethod", ""});
  w.bus().Post({"adss", "RVCallBack", ""});    // names are exact
  w.bus().Post({"Hidden", "setEmail", "-1"});  // inactive objects get nothing
  w.bus().Post({"Email", "RVCallBack", ""});   // registered on another object only
  w.bus().Post({"Email", "setEmail", "abc"});
  w.bus().Post({"ADSS", "RVCallBack", ""});
  w.world.Step();
  // Both components of "Email" that registered the method get it.
  EXPECT_EQ(*w.journal, (Journal{{"Email", "setEmail", "abc", frame, true},
                                 {"Email", "setEmail", "abc", frame, true},
                                 {"ADSS", "RVCallBack", "", frame, true}}));
  // Messages that find no receiver leave no trace in the log.
  EXPECT_TRUE(w.world.log().empty());
}
