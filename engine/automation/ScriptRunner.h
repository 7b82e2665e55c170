#pragma once

#include <functional>
#include <ostream>
#include <string>

#include "engine/automation/Script.h"
#include "engine/core/EngineModule.h"

namespace engine {

// Plays an automation script into the engine: input and host messages at the start of their
// frame, dumps and quit at its end. Window size and screenshot requests go to the platform.
class ScriptRunner final : public EngineModule {
 public:
  ScriptRunner(Script script, std::ostream& dumpOut);

  std::function<void(int width, int height)> onWindowSize;
  std::function<void(const std::string& path)> onScreenshot;

  void OnInput(Engine& engine) override;
  void OnFrameEnd(Engine& engine) override;

  // Why the run stopped early ("play.txt:12: no object at 'UI/Button'"), or empty.
  const std::string& error() const { return error_; }

 private:
  Script script_;
  std::ostream& out_;
  std::size_t next_ = 0;     // first command not yet applied at frame start
  std::size_t nextEnd_ = 0;  // first command not yet applied at frame end
  std::string error_;
};

// Writes one dump as a single JSON line.
void WriteDumpLine(Engine& engine, std::ostream& out);
// Prints one line {"frame": …, "scene": …, "memory": MemoryReport} (see MemoryReport).
void WriteMemoryLine(Engine& engine, std::ostream& out);

}  // namespace engine
