#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

// Keeps every log line written while it lives, in order, and by default keeps them off stderr
// for that time. Made on the stack around the code whose lines are wanted; the stderr sink is put
// back as it was when the capture ends. Captures may nest: each sees every line.
class LogCapture {
 public:
  enum class Stderr { Muted, Kept };

  explicit LogCapture(Stderr toStderr = Stderr::Muted);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogEntry>& entries() const { return entries_; }
  // Whether a line of `level` holds `text`.
  bool Contains(LogLevel level, std::string_view text) const;
  // Whether a line of any level holds `text`.
  bool Contains(std::string_view text) const;
  void Clear() { entries_.clear(); }

 private:
  std::vector<LogEntry> entries_;
  Logger::SubscriptionId subscription_ = 0;
  bool stderrWas_ = true;
};

}  // namespace engine
