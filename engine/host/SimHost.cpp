/*
 * Records every call, then looks up an answer by method name. An answer is either posted to the
 * engine's message bus at once or held in pending_ with a due time, until a Poll() at or after
 * that time posts it. The delay runs on real or scaled time, as the answer's clock says.
 */
#include "engine/host/SimHost.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

SimHost::Answers SimHost::DefaultAnswers() {
  Answers answers;
  answers["ShowAD_JL"] = SimAnswer{.objectName = "ADSS", .method = "RVCallBack", .delaySeconds = 1.0f};
  for (const char* registration :
       {"SetGameName", "SetEmail", "SetZhuXiao", "SetMoreGame", "SetPolicy", "SetOrvoEvent"}) {
    answers[registration] = SimAnswer{.echoThirdArgument = true};
  }
  return answers;
}

SimHost::SimHost(Answers answers) : answers_(std::move(answers)) {}

void SimHost::Invoke(const std::string& method, const std::vector<std::string>& args) {
  Engine* engine = Engine::TryGet();
  ++totalCalls_;
  calls_.push_back(HostCall{
      .frame = engine != nullptr ? engine->timeline().frameCount() : 0, .method = method, .args = args});

  auto it = answers_.find(method);
  if (it == answers_.end()) return;
  const SimAnswer& answer = it->second;
  // Calls without arguments yield empty texts here instead of reading past the end.
  auto arg = [&args](std::size_t i) { return i < args.size() ? args[i] : std::string(); };
  Pending p;
  p.objectName = answer.objectName.empty() ? arg(0) : answer.objectName;
  p.method = answer.method.empty() ? arg(1) : answer.method;
  p.value = answer.echoThirdArgument ? arg(2) : answer.value;
  if (p.objectName.empty() || p.method.empty()) return;  // nobody to answer
  p.clock = answer.clock;
  // No wait is needed, so this answer skips pending_ and does not depend on Poll().
  if (answer.delaySeconds <= 0.0f && engine != nullptr) {
    engine->messages().Post({std::move(p.objectName), std::move(p.method), std::move(p.value)});
    return;
  }
  // Without an engine there is no clock to read, so the due time counts from 0.
  double now = 0.0;
  if (engine != nullptr) {
    now = answer.clock == SimAnswer::Clock::Real ? engine->timeline().unscaledTime()
                                                 : engine->timeline().time();
  }
  p.due = now + std::max(0.0f, answer.delaySeconds);
  pending_.push_back(std::move(p));
}

void SimHost::Poll(Engine& engine) {
  // The split keeps call order in both lists, which the stable sort below relies on for ties.
  std::vector<Pending> due;
  std::vector<Pending> waiting;
  for (Pending& p : pending_) {
    // An answer due at 3.0 also goes out at 2.9999995, since kTimeEpsilon absorbs the rounding of
    // summed frame steps.
    double now =
        p.clock == SimAnswer::Clock::Real ? engine.timeline().unscaledTime() : engine.timeline().time();
    (now + kTimeEpsilon >= p.due ? due : waiting).push_back(std::move(p));
  }
  pending_ = std::move(waiting);
  // Earlier due times first; calls in the order they were made when due together.
  std::stable_sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) { return a.due < b.due; });
  for (Pending& p : due)
    engine.messages().Post({std::move(p.objectName), std::move(p.method), std::move(p.value)});
}

}  // namespace engine
