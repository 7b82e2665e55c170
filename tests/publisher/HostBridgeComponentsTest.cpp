/*
 * Checks the traffic between the publisher components and the host in both directions: the calls a
 * component makes, which the simulated host records, and the answers posted back to an object and
 * method by name. A test builds a HostWorld, adds components to named objects, then reads the
 * recorded calls or sends a message and looks at the text, the visibility and the log. Tests that
 * pass empty answers get a host that stays silent, so the replies there are the ones the test
 * sends itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Api.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/host/HostBridge.h"
#include "engine/host/SimHost.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "publisher/ADSS.h"
#include "publisher/EmailManager.h"
#include "publisher/GameName.h"
#include "publisher/HWZhuXiao.h"
#include "publisher/MoreGameManager.h"
#include "publisher/OrvoEventByAnd.h"
#include "publisher/OrvoEventByAndMgr.h"
#include "publisher/PolicyManager.h"
#include "support/TestWorld.h"

using engine::HostCall;
using engine::SimHost;
using testing_support::TestWorld;

namespace {

// A world with the simulated host (answers as documented, recorded calls) and an empty scene.
struct HostWorld {
  TestWorld world;
  // Borrowed: the HostBridge owns the host once SetHost has taken it, so this pointer must not be
  // deleted or used after the world is gone.
  SimHost* host = nullptr;

  explicit HostWorld(SimHost::Answers answers = SimHost::DefaultAnswers()) {
    auto sim = std::make_unique<SimHost>(std::move(answers));
    // Taken before the move below, which leaves `sim` null.
    host = sim.get();
    world.engine().GetModule<engine::HostBridge>()->SetHost(std::move(sim));
    world.LoadScene("S", [](engine::Scene&) {});
    world.Step();
  }
  // Method names in call order; arguments and frame numbers are left out, so tests that care about
  // them read host->calls() directly.
  std::vector<std::string> Methods() const {
    std::vector<std::string> out;
    for (const HostCall& call : host->calls()) out.push_back(call.method);
    return out;
  }
  // Posting only queues the message; the frame stepped afterwards delivers it, so its effects can
  // be checked as soon as this returns.
  void Send(const std::string& object, const std::string& method, const std::string& value) {
    world.engine().messages().Post({object, method, value});
    world.Step();
  }
  // T is added last because these components register with the host as they are added; a Text or
  // Button they use has to be on the object by then.
  template <class T>
  T& Add(const std::string& name, bool withButton = false, bool withText = false) {
    engine::GameObject& o = engine::CreateGameObject(name);
    o.AddRectTransform();
    if (withText) o.AddComponent<engine::Text>().text = "designed";
    if (withButton) o.AddComponent<engine::Button>();
    return o.AddComponent<T>();
  }
};

}  // namespace

TEST(ADSS, OnlyTheLatestRequestersRewardRunsAndEveryReportRunsIt) {
  HostWorld w(SimHost::Answers{});  // a host that never answers by itself
  std::vector<std::string> rewarded;
  ADSS::Ins()->rewardCallback = [&] { rewarded.push_back("first"); };
  ADSS::Ins()->ShowAD_JL();
  // There is a single reward slot, so this replaces the first callback before any report has
  // arrived, and both reports below run "second".
  ADSS::Ins()->rewardCallback = [&] { rewarded.push_back("second"); };
  // Reaches the host under the same name as ShowAD_JL, hence the two equal entries expected next.
  ADSS::Ins()->ShowRewardVideoAd();
  EXPECT_EQ(w.Methods(), (std::vector<std::string>{"ShowAD_JL", "ShowAD_JL"}));
  EXPECT_TRUE(rewarded.empty()) << "nothing runs inside the call that asked";
  w.Send("ADSS", "RVCallBack", "");
  w.Send("ADSS", "RVCallBack", "ignored");
  EXPECT_EQ(rewarded, (std::vector<std::string>{"second", "second"}));
  // A different method on the same object: the message must not count as a reward report, so the
  // size stays at 2.
  w.Send("ADSS", "DebugName", "anything");
  EXPECT_EQ(rewarded.size(), 2u);
  EXPECT_EQ(engine::FindObjectsOfType<ADSS>().size(), 1u) << "found again, never made twice";
  EXPECT_EQ(ADSS::Ins()->gameObject().scene(), &w.world.engine().scenes().persistentScene());
}

TEST(ADSS, AGuardedRewardForAGoneRequesterDoesNothing) {
  // The default answers are wanted here, since the host itself has to report the video after the
  // requester is gone.
  HostWorld w;
  int added = 0;
  engine::GameObject& requester = engine::CreateGameObject("Requester");
  ADSS::Ins()->rewardCallback = ADSS::Guarded(requester, [&] { ++added; });
  ADSS::Ins()->ShowAD_JL();
  // Destroyed between the request and the report. Guarded ties the action to this object, so the
  // late report finds no requester and `added` stays 0.
  engine::Destroy(requester);
  w.world.StepSeconds(1.5);  // the simulated host reports the video after a real second
  EXPECT_EQ(added, 0);
  EXPECT_EQ(w.host->totalCalls(), 1u);
}

TEST(ADSS, ACustomAdAskedForLaterWaitsForOneSecondOfPlay) {
  HostWorld w(SimHost::Answers{});
  // With the time scale at 0, the 120 frames below add no play time, so the one-second delay must
  // not run out during them.
  engine::Time::SetTimeScale(0.0f);
  ADSS::Ins()->InvokeYS();
  w.world.Step(120);
  EXPECT_TRUE(w.Methods().empty());
  engine::Time::SetTimeScale(1.0f);
  // 55 frames stay short of the second and 65 in all pass it, so the two checks enclose the moment
  // of the call.
  w.world.Step(55);
  EXPECT_TRUE(w.Methods().empty());
  w.world.Step(10);
  EXPECT_EQ(w.Methods(), (std::vector<std::string>{"ShowAD_YS"}));
  EXPECT_TRUE(w.world.LogContains(engine::LogLevel::Info, "InvokeYS"));
}

TEST(HostRegistration, EachComponentRegistersOnEveryEnableAndTheHostCanHideIt) {
  struct Case {
    const char* object;
    const char* hostMethod;
    const char* callback;
  };
  const Case cases[] = {
      {"Title", "SetGameName", "setEmail"},   {"Mail", "SetEmail", "setEmail"},
      {"Delete", "SetZhuXiao", "setZhuXiao"}, {"More", "SetMoreGame", "setMoreGame"},
      {"Policy", "SetPolicy", "setPolicy"},
  };
  HostWorld w(SimHost::Answers{});
  std::vector<engine::Component*> made{
      &w.Add<GameName>("Title", false, true), &w.Add<EmailManager>("Mail", true, true),
      &w.Add<HWZhuXiao>("Delete", true), &w.Add<MoreGameManager>("More", true),
      &w.Add<PolicyManager>("Policy", true)};
  // No frame is stepped first: registration happens while the component is being added. The calls
  // therefore come in the order of `made`, which has to match the order of `cases`.
  ASSERT_EQ(w.host->calls().size(), 5u);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // The expected frame is copied from the recorded call itself, so only the method and the
    // arguments are really compared.
    EXPECT_EQ(w.host->calls()[i], (HostCall{w.host->calls()[i].frame,
                                            cases[i].hostMethod,
                                            {cases[i].object, cases[i].callback, "-1"}}));
  }
  // Shown again: registered again.
  made[2]->gameObject().SetActive(false);
  made[2]->gameObject().SetActive(true);
  EXPECT_EQ(w.host->calls().back().method, "SetZhuXiao");

  // All five answers are queued before one step, so a single frame must deliver them to five
  // different objects.
  for (const Case& c : cases) w.world.engine().messages().Post({c.object, c.callback, "-1"});
  w.world.Step();
  for (const Case& c : cases) {
    // The search does not return inactive objects, so null here means hidden, not necessarily
    // destroyed.
    EXPECT_FALSE(engine::FindGameObject(c.object) != nullptr) << c.object << " is hidden";
    EXPECT_TRUE(w.world.LogContains(engine::LogLevel::Info, std::string("隐藏") + c.object)) << c.object;
  }
}

TEST(HostRegistration, TheHostsTextsShowAndTheButtonsCallTheirPages) {
  HostWorld w(SimHost::Answers{});
  GameName& title = w.Add<GameName>("Title", false, true);
  EmailManager& mail = w.Add<EmailManager>("Mail", true, true);
  HWZhuXiao& erase = w.Add<HWZhuXiao>("Delete", true);
  MoreGameManager& more = w.Add<MoreGameManager>("More", true);
  PolicyManager& policy = w.Add<PolicyManager>("Policy", true);
  // Title and Mail share the callback name setEmail; the object name alone decides which of them
  // receives the text.
  w.Send("Title", "setEmail", "干饭法庭");
  w.Send("Mail", "setEmail", "abc");
  w.Send("Delete", "setZhuXiao", "0");
  EXPECT_EQ(title.gameObject().GetComponent<engine::Text>()->text, "干饭法庭");
  EXPECT_EQ(mail.gameObject().GetComponent<engine::Text>()->text,
            std::string("客服邮箱：abc") + EmailManager::kMailDomain);
  EXPECT_FALSE(mail.gameObject().GetComponent<engine::Button>()->enabled())
      << "the mail line is not a button";
  EXPECT_TRUE(erase.gameObject().activeInHierarchy());

  w.host->ClearCalls();
  // Hooked once although enabled twice.
  policy.gameObject().SetActive(false);
  policy.gameObject().SetActive(true);
  // Enabling the policy button again has just registered it again; clearing drops that call and
  // leaves only those made by the clicks.
  w.host->ClearCalls();
  for (engine::Component* c : std::vector<engine::Component*>{&erase, &more, &policy}) {
    c->gameObject().GetComponent<engine::Button>()->onClick.Invoke();
  }
  // A click handler added at both enables would put "Policy" in this list twice.
  EXPECT_EQ(w.Methods(), (std::vector<std::string>{"CleanPackageData", "MoreGame", "Policy"}));
}

TEST(OrvoEventByAndMgr, AMinusOneAnswerFiresEveryListenerAndAnythingElseIsOnlyLogged) {
  HostWorld w(SimHost::Answers{});
  int fired = 0;
  w.Add<OrvoEventByAnd>("ListenerA").ue.AddListener([&] { ++fired; });
  w.Add<OrvoEventByAnd>("ListenerB").ue.AddListener([&] { ++fired; });
  // The callback names the relay object, not a listener: the host answers once and the relay
  // passes the answer on.
  EXPECT_EQ(w.host->calls().back(), (HostCall{w.host->calls().back().frame,
                                              "SetOrvoEvent",
                                              {"OrvoEventByAndMgr", "orvoSetOrvoEvent", "-1"}}));
  EXPECT_TRUE(w.world.LogContains(engine::LogLevel::Info, "OrvoEventByAndMgr刷新"));
  w.Send("OrvoEventByAndMgr", "orvoSetOrvoEvent", "7");
  EXPECT_EQ(fired, 0);
  EXPECT_TRUE(w.world.LogContains(engine::LogLevel::Info, "7"));
  w.Send("OrvoEventByAndMgr", "orvoSetOrvoEvent", "-1");
  // One message and two listeners give 2; the "7" before it added nothing.
  EXPECT_EQ(fired, 2);
}
