#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/host/HostActivity.h"

namespace engine {

// One call the game made on the host.
struct HostCall {
  int frame = 0;  // the frame it was made in
  std::string method;
  std::vector<std::string> args;  // empty or three texts
  bool operator==(const HostCall&) const = default;
};

// How a simulated host answers one method.
struct SimAnswer {
  enum class Clock { Real, Scaled };
  // The object and method the answer goes to. Empty: the object and callback method named by the
  // call's first two arguments, as registration calls name them.
  std::string objectName;
  std::string method;
  std::string value;
  bool echoThirdArgument = false;  // answer with the call's third argument instead of `value`
  float delaySeconds = 0.0f;       // after the call; 0: at the start of the next frame
  Clock clock = Clock::Real;       // Real: runs on while the game is paused
};

// The desktop stand-in for the publisher's host, for demos and tests (--host sim): records every
// call, and answers the methods it has an answer for with a message after a delay. Calls of
// other methods are recorded and go unanswered.
//
// Default answers:
//   "ShowAD_JL"                                  → "ADSS"."RVCallBack" after 1 real second (the
//                                                  player watched the rewarded video)
//   "SetGameName", "SetEmail", "SetZhuXiao",
//   "SetMoreGame", "SetPolicy", "SetOrvoEvent"   → the registering object's callback, next frame,
//                                                  echoing the test value sent as third argument
class SimHost final : public HostActivity {
 public:
  using Answers = std::map<std::string, SimAnswer>;

  static Answers DefaultAnswers();

  explicit SimHost(Answers answers = DefaultAnswers());

  void SetAnswer(const std::string& method, SimAnswer answer) { answers_[method] = std::move(answer); }
  void RemoveAnswer(const std::string& method) { answers_.erase(method); }
  const Answers& answers() const { return answers_; }

  // Every call so far, oldest first.
  const std::vector<HostCall>& calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }
  // Calls ever made, cleared or not.
  std::size_t totalCalls() const { return totalCalls_; }
  // Answers waiting for their time.
  std::size_t pendingAnswers() const { return pending_.size(); }

  void Poll(Engine& engine) override;
  const char* kind() const override { return "sim"; }

 protected:
  void Invoke(const std::string& method, const std::vector<std::string>& args) override;

 private:
  struct Pending {
    double due = 0.0;  // seconds on `clock`
    SimAnswer::Clock clock = SimAnswer::Clock::Real;
    std::string objectName;
    std::string method;
    std::string value;
  };
  Answers answers_;
  std::vector<HostCall> calls_;
  std::size_t totalCalls_ = 0;
  std::vector<Pending> pending_;  // in call order
};

}  // namespace engine
