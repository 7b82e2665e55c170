#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/render/Overlay.h"

// The last lines of the engine log, drawn over everything. Lines are collected only while the
// component is enabled and kept when it is disabled and enabled again.
class ConsoleToScreen : public engine::Component, public engine::OverlayClient {
 public:
  static constexpr std::size_t maxLines = 50;
  static constexpr std::size_t maxLineLength = 120;  // characters (code points)

  int fontSize = 15;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  // Receives every log message while enabled; the stack trace and the type are not shown.
  void Log(const std::string& logString, const std::string& stackTrace, engine::LogLevel type);
  void OnOverlay(engine::Overlay& overlay) override;

  const std::string& text() const { return _logStr; }
  const std::vector<std::string>& lines() const { return _lines; }
  void Inspect(engine::Inspector& inspector) const override;

 private:
  void Unsubscribe();

  std::string _logStr;
  std::vector<std::string> _lines;
  engine::Logger::SubscriptionId subscription_ = 0;
};
