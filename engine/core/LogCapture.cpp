/*
 * Subscribes to the Logger for as long as the object lives and searches the copied entries by
 * plain substring. Each capture restores the sink state it found, so nested ones must end in
 * reverse order.
 */
#include "engine/core/LogCapture.h"

#include <algorithm>

namespace engine {

LogCapture::LogCapture(Stderr toStderr) : stderrWas_(Logger::Instance().stderrSink()) {
  if (toStderr == Stderr::Muted) Logger::Instance().SetStderrSink(false);
  // The callback holds `this`, so it must be unsubscribed before entries_ goes away.
  subscription_ = Logger::Instance().Subscribe([this](const LogEntry& e) { entries_.push_back(e); });
}

LogCapture::~LogCapture() {
  Logger::Instance().Unsubscribe(subscription_);
  Logger::Instance().SetStderrSink(stderrWas_);
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
    return e.level == level && e.message.find(text) != std::string::npos;
  });
}

bool LogCapture::Contains(std::string_view text) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const LogEntry& e) { return e.message.find(text) != std::string::npos; });
}

}  // namespace engine
