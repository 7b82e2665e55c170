/*
 * Routes a message either to the vector the calling thread has set or to stderr and the
 * subscribers. Write counts its own nesting in writing_; while that is above zero, Unsubscribe
 * only marks an entry with id 0, so no running loop has the list shortened under it.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace engine {
namespace {

// Not owned: the vector must stay alive until the same thread sets null or another one.
thread_local std::vector<LogEntry>* t_kept = nullptr;

}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

Logger& Logger::Instance() {
  static Logger logger;
  return logger;
}

Logger::SubscriptionId Logger::Subscribe(Subscriber subscriber) {
  SubscriptionId id = nextId_++;
  subscribers_.push_back(std::make_unique<Subscription>(Subscription{id, std::move(subscriber)}));
  return id;
}

void Logger::Unsubscribe(SubscriptionId id) {
  for (const auto& s : subscribers_) {
    if (s->id == id) s->id = 0;
  }
  if (writing_ == 0) Sweep();
}

void Logger::Sweep() {
  std::erase_if(subscribers_, [](const auto& s) { return s->id == 0; });
}

void Logger::KeepThisThreadsMessages(std::vector<LogEntry>* into) { t_kept = into; }

void Logger::Write(LogLevel level, std::string_view message) {
  LogEntry entry{level, std::string(message)};
  if (t_kept != nullptr) {
    t_kept->push_back(std::move(entry));
    return;
  }
  if (stderrSink_) {
    std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), entry.message.c_str());
  }
  // Subscribers may come and go while being called: one added meanwhile hears the next message,
  // one removed hears no more and is let go once no message is being handed out.
  ++writing_;
  // Fixed before the loop: with two subscribers at the start, a third added by the first is not
  // reached.
  const std::size_t count = subscribers_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Subscription& s = *subscribers_[i];
    if (s.id != 0) s.subscriber(entry);
  }
  // When a subscriber logs, the inner Write takes writing_ from 2 to 1 and leaves the sweep to the
  // outer one.
  if (--writing_ == 0) Sweep();
}

void Log(std::string_view message) { Logger::Instance().Write(LogLevel::Info, message); }
void LogWarning(std::string_view message) { Logger::Instance().Write(LogLevel::Warning, message); }
void LogError(std::string_view message) { Logger::Instance().Write(LogLevel::Error, message); }

}  // namespace engine
