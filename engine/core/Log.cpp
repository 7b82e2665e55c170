#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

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
  subscribers_.emplace_back(id, std::move(subscriber));
  return id;
}

void Logger::Unsubscribe(SubscriptionId id) {
  std::erase_if(subscribers_, [id](const auto& s) { return s.first == id; });
}

void Logger::Write(LogLevel level, std::string_view message) {
  LogEntry entry{level, std::string(message)};
  if (stderrSink_) {
    std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), entry.message.c_str());
  }
  // A subscriber may unsubscribe itself while being called; walk a copy.
  auto subscribers = subscribers_;
  for (const auto& [id, subscriber] : subscribers) subscriber(entry);
}

void Log(std::string_view message) { Logger::Instance().Write(LogLevel::Info, message); }
void LogWarning(std::string_view message) { Logger::Instance().Write(LogLevel::Warning, message); }
void LogError(std::string_view message) { Logger::Instance().Write(LogLevel::Error, message); }

}  // namespace engine
