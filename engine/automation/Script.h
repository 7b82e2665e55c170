#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace engine {

// One timed step of an automation script; see docs/automation.md for the text form.
struct ScriptCommand {
  enum class Kind {
    KeyDown,
    KeyUp,
    PointerDown,
    PointerMove,
    PointerUp,
    HostMessage,
    WindowSize,
    Screenshot,
    Dump,
    Memory,
    Quit
  };
  // Where a pointer command acts: where the pointer is, a canvas point, a world point, or the
  // centre of the object at `target` (its UI rectangle, or its world position).
  enum class Space { None, Canvas, World, Object };

  int frame = 0;
  Kind kind = Kind::Dump;
  int line = 0;  // line in the script text, for messages
  KeyCode key = KeyCode::None;
  Space space = Space::None;  // pointer commands: where `position` is given
  Vector2 position{};
  std::string objectName;  // host message
  std::string method;
  std::string value;
  int width = 0;  // window size
  int height = 0;
  std::string path;    // screenshot
  std::string target;  // object path of click, press and release ("Root/Child")
};

// A parsed automation script: commands ordered by frame, in text order within a frame.
class Script {
 public:
  // Bounds on what a script may hold; past them it is refused, never read on.
  static constexpr std::size_t kMaxBytes = 1 << 20;
  static constexpr std::size_t kMaxLineLength = 1000;
  static constexpr int kMaxFrame = 100'000'000;  // as --frames; a `tap` there releases one frame later

  // Parses script text (a leading byte-order mark is skipped); on a bad line returns nothing and
  // sets `error` to "<source>:<line>: <what is wrong>", quoting at most a short excerpt.
  static std::optional<Script> Parse(std::string_view text, std::string_view source, std::string* error);
  static std::optional<Script> Load(const std::string& path, std::string* error);

  const std::vector<ScriptCommand>& commands() const { return commands_; }
  // The name the script was read from, for messages ("play.txt").
  const std::string& source() const { return source_; }
  int lastFrame() const;

 private:
  std::vector<ScriptCommand> commands_;
  std::string source_;
};

}  // namespace engine
