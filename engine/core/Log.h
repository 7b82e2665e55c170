#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

struct LogEntry {
  LogLevel level = LogLevel::Info;
  std::string message;
};

// The engine log: every message goes to each subscriber in subscription order. The stderr sink
// ("[warning] text") is on unless switched off (tests capture lines instead).
class Logger {
 public:
  using Subscriber = std::function<void(const LogEntry&)>;
  using SubscriptionId = std::uint64_t;

  static Logger& Instance();

  SubscriptionId Subscribe(Subscriber subscriber);
  void Unsubscribe(SubscriptionId id);
  void Write(LogLevel level, std::string_view message);
  void SetStderrSink(bool on) { stderrSink_ = on; }
  // While set, what the calling thread logs is kept in `into`, neither printed nor handed to a
  // subscriber; null ends it. For work on a thread of its own while the main thread subscribes
  // and logs: the main thread writes the kept messages once the work is done.
  static void KeepThisThreadsMessages(std::vector<LogEntry>* into);
  bool stderrSink() const { return stderrSink_; }

 private:
  struct Subscription {
    SubscriptionId id = 0;  // 0 once unsubscribed
    Subscriber subscriber;
  };
  void Sweep();

  // Each in a place of its own, so that one being called stays put while others subscribe.
  std::vector<std::unique_ptr<Subscription>> subscribers_;
  int writing_ = 0;  // messages being handed out (a subscriber may log too)
  SubscriptionId nextId_ = 1;
  bool stderrSink_ = true;
};

void Log(std::string_view message);
void LogWarning(std::string_view message);
void LogError(std::string_view message);

}  // namespace engine
