/*
 * Checks the simulated host: it records the calls the game makes and answers some of them with a
 * message after a set delay. SimWorld installs a SimHost in the engine's HostBridge and loads
 * receivers that log into a Journal. A test calls through HostBridge::Current(), steps frames,
 * then compares the recorded calls, the journal and the number of pending answers. An answer
 * travels over the message bus, so it arrives in the frame after the one in which it falls due.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/host/HostBridge.h"
#include "engine/host/HostInbox.h"
#include "engine/host/SimHost.h"
#include "support/TestWorld.h"

using engine::HostBridge;
using engine::HostCall;
using engine::SimAnswer;
using engine::SimHost;
using host_test::Inbox;
using host_test::Journal;
using host_test::Received;
using testing_support::TestWorld;

namespace {

// A scene with the objects the publisher's host talks to, and a SimHost with its default answers.
struct SimWorld {
  SimWorld() {
    auto owned = std::make_unique<SimHost>();
    // The bridge takes ownership on the next line, so this raw pointer is valid only while the
    // bridge keeps this host.
    sim = owned.get();
    world.engine().GetModule<HostBridge>()->SetHost(std::move(owned));
    world.LoadScene("S", [this](engine::Scene& s) {
      s.CreateRoot("ADSS").AddComponent<Inbox>(journal, std::vector<std::string>{"RVCallBack"});
      for (const char* name : {"GameName", "Email", "ZhuXiao", "MoreGame", "Policy", "OrvoEventByAndMgr"}) {
        // Each object registers all five callbacks, so an answer sent to the wrong one of them
        // would land in the journal under that name instead of vanishing.
        s.CreateRoot(name).AddComponent<Inbox>(
            journal, std::vector<std::string>{"setEmail", "setZhuXiao", "setMoreGame", "setPolicy",
                                              "orvoSetOrvoEvent"});
      }
    });
    world.Step();
  }
  int frame() { return world.engine().timeline().frameCount(); }
  TestWorld world;
  SimHost* sim = nullptr;
  std::shared_ptr<Journal> journal = std::make_shared<Journal>();
};

}  // namespace

TEST(SimHost, RecordsEveryCallWithItsArgumentsAndFrame) {
  SimWorld w;
  // Calls made between steps carry the number of the last frame that ran, so the one after Step()
  // is expected at frame + 1.
  int frame = w.frame();
  HostBridge::Current().Call("ShowAD_YS");
  HostBridge::Current().Call("SetEmail", "Email", "setEmail", "-1");
  w.world.Step();
  HostBridge::Current().Call("GameExit");
  EXPECT_EQ(w.sim->calls(), (std::vector<HostCall>{{frame, "ShowAD_YS", {}},
                                                   {frame, "SetEmail", {"Email", "setEmail", "-1"}},
                                                   {frame + 1, "GameExit", {}}}));
}

TEST(SimHost, ARewardedVideoPaysOutAfterOneRealSecondEvenWhileTheGameIsPaused) {
  SimWorld w;
  engine::Time::SetTimeScale(0.0f);
  int frame = w.frame();
  HostBridge::Current().Call("ShowAD_JL");
  w.world.Step(60);  // one second on the 1/60 s clock: due at the end of this frame
  EXPECT_TRUE(w.journal->empty());
  // The answer arrives in the first of these, frame 61; the other two would show a repeated one.
  w.world.Step(3);
  EXPECT_EQ(*w.journal, (Journal{{"ADSS", "RVCallBack", "", frame + 61, true}}));
  EXPECT_EQ(w.sim->pendingAnswers(), 0u);
}

TEST(SimHost, RegistrationsAreAnsweredNextFrameWithTheTestValue) {
  // The callback names its object, method and value in the call itself, and the host sends that
  // same value back.
  struct Case {
    const char* hostMethod;
    const char* object;
    const char* callback;
    const char* testValue;
  };
  const Case cases[] = {
      {"SetGameName", "GameName", "setEmail", "-1"},
      {"SetEmail", "Email", "setEmail", "abc"},
      {"SetZhuXiao", "ZhuXiao", "setZhuXiao", "-1"},
      {"SetMoreGame", "MoreGame", "setMoreGame", "1"},
      {"SetPolicy", "Policy", "setPolicy", ""},
      {"SetOrvoEvent", "OrvoEventByAndMgr", "orvoSetOrvoEvent", "-1"},
  };
  for (const Case& c : cases) {
    // A fresh world for each row keeps earlier answers out of the journal that is compared.
    SimWorld w;
    int frame = w.frame();
    HostBridge::Current().Call(c.hostMethod, c.object, c.callback, c.testValue);
    EXPECT_TRUE(w.journal->empty()) << "never inside the call";
    w.world.Step();
    EXPECT_EQ(*w.journal, (Journal{{c.object, c.callback, c.testValue, frame + 1, true}})) << c.hostMethod;
  }
}

TEST(SimHost, AnswersFollowTheirConfiguredDelayAndClock) {
  SimWorld w;
  // Without this, ShowAD_YS gets no answer at all.
  w.sim->SetAnswer("ShowAD_YS", SimAnswer{.objectName = "ADSS",
                                          .method = "RVCallBack",
                                          .value = "scaled",
                                          .delaySeconds = 0.5f,
                                          .clock = SimAnswer::Clock::Scaled});
  engine::Time::SetTimeScale(0.0f);
  HostBridge::Current().Call("ShowAD_YS");
  // Two real seconds pass, four times the delay, but none of it counts on the scaled clock.
  w.world.Step(120);
  EXPECT_TRUE(w.journal->empty()) << "scaled time stands still while paused";
  engine::Time::SetTimeScale(1.0f);
  int resumed = w.frame();
  // Due after 30 frames and delivered in the 31st; one frame is to spare.
  w.world.Step(32);
  ASSERT_EQ(w.journal->size(), 1u);
  EXPECT_EQ((*w.journal)[0].value, "scaled");
  EXPECT_EQ((*w.journal)[0].frame, resumed + 31);  // 30 frames of 1/60 s, then the next frame
}

TEST(SimHost, MethodsWithoutAnAnswerAreRecordedAndLeftUnanswered) {
  SimWorld w;
  // This method has an answer by default, so it must be removed to join the unanswered ones.
  w.sim->RemoveAnswer("ShowAD_JL");
  for (const char* method : {"ShowAD_JL", "ShowAD_YS", "ShowAD_Panel", "GameExit", "CleanPackageData",
                             "StartGame", "MoreGame", "Policy"}) {
    HostBridge::Current().Call(method);
  }
  // A registration without an object to answer has nobody to reach.
  HostBridge::Current().Call("SetEmail");
  // Three seconds, well past the one-second delay of the default video answer.
  w.world.Step(180);
  EXPECT_TRUE(w.journal->empty());
  // Eight from the loop and the SetEmail without arguments: unanswered calls are recorded as well.
  EXPECT_EQ(w.sim->calls().size(), 9u);
  EXPECT_EQ(w.sim->pendingAnswers(), 0u);
}

TEST(SimHost, DumpsListTheCallsMadeSinceThePreviousDump) {
  SimWorld w;
  int frame = w.frame();
  HostBridge::Current().Call("ShowAD_JL");
  HostBridge::Current().Call("SetPolicy", "Policy", "setPolicy", "-1");
  nlohmann::ordered_json first = w.world.engine().Dump();
  ASSERT_TRUE(first.contains("hostCalls"));
  // Compared as text, so the order of the keys matters too: frame, method, args.
  EXPECT_EQ(first["hostCalls"].dump(),
            "[{\"frame\":" + std::to_string(frame) +
                ",\"method\":\"ShowAD_JL\",\"args\":[]},{\"frame\":" + std::to_string(frame) +
                ",\"method\":\"SetPolicy\",\"args\":[\"Policy\",\"setPolicy\",\"-1\"]}]");
  HostBridge::Current().Call("GameExit");
  // Drops GameExit before a dump has listed it, which leaves MoreGame as the only entry of the
  // second dump.
  w.sim->ClearCalls();
  HostBridge::Current().Call("MoreGame");
  nlohmann::ordered_json second = w.world.engine().Dump();
  ASSERT_EQ(second["hostCalls"].size(), 1u);
  EXPECT_EQ(second["hostCalls"][0]["method"], "MoreGame");
  // The second dump used up the calls, so a third one made right after it has none to list.
  EXPECT_TRUE(w.world.engine().Dump()["hostCalls"].empty());
}
