/*
 * Turns script text into a list of commands ordered by frame. Load reads the file and hands its
 * text to Parse, which takes it line by line: it cuts the comment, splits the rest into words,
 * checks the "at <frame>" prefix and then chooses by the third word. The first bad line ends the
 * parse with an error, so a caller does not get half a script. Taps and clicks become two
 * commands, the release one frame after the press, which is one reason the list is sorted at the
 * end.
 */
#include "engine/automation/Script.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>

#include "engine/core/Screen.h"
#include "engine/storage/BoundedRead.h"

namespace engine {
namespace {

// A bad word or line is quoted back at most this long.
std::string Excerpt(std::string_view text) {
  constexpr std::size_t kShown = 40;
  if (text.size() <= kShown) return std::string(text);
  // text[cut] is the first byte left out. If a two-byte character sits at bytes 39 and 40, byte 40
  // is a continuation byte, so the cut moves back to 39 and the character is dropped whole.
  std::size_t cut = kShown;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // whole characters
  return std::string(text.substr(0, cut)) + "...";
}

std::vector<std::string> SplitWords(std::string_view line) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    // Blanks at the end of the line leave start at the end too, and must not add an empty word.
    if (i > start) words.emplace_back(line.substr(start, i - start));
  }
  return words;
}

bool ParseInt(const std::string& s, int& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  // The whole word must be used up: "12x" stops at the x and is refused, though `out` already
  // holds 12. A number too large for int is refused through r.ec.
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool ParseFloat(const std::string& s, float& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  // from_chars also accepts "inf" and "nan", which are no use as coordinates.
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out);
}

// The text after the first `skip` words of `line`, as written (keeps inner blanks).
std::string RestAfterWords(std::string_view line, int skip) {
  // Uses the same blanks as SplitWords, so the word counts agree. Skipping 3 words of "at 5 click
  // Root/My Button " gives "Root/My Button"; with nothing left after the skipped words the result
  // is empty.
  std::size_t i = 0;
  for (int w = 0; w < skip; ++w) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
  }
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  std::string rest(line.substr(i));
  while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t')) rest.pop_back();
  return rest;
}

}  // namespace

std::optional<Script> Script::Parse(std::string_view text, std::string_view source, std::string* error) {
  Script script;
  script.source_ = std::string(source);
  int lineNumber = 0;
  std::size_t pos = 0;
  auto fail = [&](const std::string& what) -> std::optional<Script> {
    if (error != nullptr) *error = std::string(source) + ":" + std::to_string(lineNumber) + ": " + what;
    return std::nullopt;
  };
  if (text.size() > kMaxBytes) {
    lineNumber = 1;
    return fail("the script is larger than " + std::to_string(kMaxBytes) + " bytes");
  }
  // Left in place, the mark would stick to the first word, which would then not equal "at".
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a byte-order mark
  // The <= lets empty text and the empty piece after a final newline through as one blank line.
  // "at 1 quit" plus a newline is 10 bytes, so the second pass starts at 10, finds no words and
  // breaks.
  while (pos <= text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNumber;
    // Measured in bytes before the carriage return and the comment are cut, so both count towards
    // the limit.
    if (raw.size() > kMaxLineLength) {
      return fail("the line is longer than " + std::to_string(kMaxLineLength) + " characters");
    }
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    std::string_view line = raw;
    // A comment starts at '#' at the start of a line or after a blank.
    for (std::size_t i = 0; i < line.size(); ++i) {
      // "Root/Item#2" keeps its '#', while "Root/Item #2" is cut to "Root/Item". This holds for
      // host values and file names too.
      if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
        line = line.substr(0, i);
        break;
      }
    }
    auto w = SplitWords(line);
    if (w.empty()) {
      if (end == text.size()) break;
      continue;
    }
    if (w[0] != "at" || w.size() < 3) return fail("expected 'at <frame> <command>'");
    int frame = 0;
    if (!ParseInt(w[1], frame) || frame < 1 || frame > kMaxFrame) {
      return fail("frame must be a whole number from 1 to " + std::to_string(kMaxFrame));
    }
    ScriptCommand c;
    c.frame = frame;
    c.line = lineNumber;
    const std::string& verb = w[2];
    // Takes its command by value, so `c` stays intact and can be changed and added again as the
    // release.
    auto add = [&](ScriptCommand cmd) { script.commands_.push_back(std::move(cmd)); };
    // A press in this frame and its release in the next, as a tap is.
    auto addTap = [&](ScriptCommand::Kind press, ScriptCommand::Kind release) {
      c.kind = press;
      add(c);
      c.kind = release;
      c.frame = frame + 1;
      add(c);
    };

    if (verb == "key") {
      if (w.size() != 5) return fail("expected 'key down|up|tap <name>'");
      auto key = KeyCodeFromName(w[4]);
      if (!key) return fail("unknown key '" + Excerpt(w[4]) + "'");
      c.key = *key;
      if (w[3] == "down") {
        c.kind = ScriptCommand::Kind::KeyDown;
        add(c);
      } else if (w[3] == "up") {
        c.kind = ScriptCommand::Kind::KeyUp;
        add(c);
      } else if (w[3] == "tap") {
        addTap(ScriptCommand::Kind::KeyDown, ScriptCommand::Kind::KeyUp);
      } else {
        return fail("expected 'key down|up|tap <name>'");
      }
    } else if (verb == "pointer" || verb == "tap") {
      // Index of the first word after the action: 3 in "at 5 tap 10 20", 4 in "at 5 pointer down
      // 10 20". The optional "world" moves it on by one, and exactly two words must remain from
      // there.
      std::size_t at = verb == "tap" ? 3 : 4;
      std::string action = verb == "tap" ? "tap" : (w.size() > 3 ? w[3] : "");
      if (action != "down" && action != "move" && action != "up" && action != "tap") {
        return fail("expected 'pointer down|move|up [world] <x> <y>'");
      }
      c.space = ScriptCommand::Space::Canvas;
      if (w.size() > at && w[at] == "world") {
        c.space = ScriptCommand::Space::World;
        ++at;
      }
      if (w.size() == at + 2) {
        if (!ParseFloat(w[at], c.position.x) || !ParseFloat(w[at + 1], c.position.y)) {
          return fail("pointer coordinates must be numbers");
        }
      } else if (w.size() == at && action == "up" && c.space == ScriptCommand::Space::Canvas) {
        c.space = ScriptCommand::Space::None;  // release where the pointer is
      } else {
        return fail("expected two coordinates");
      }
      // addTap changes just the kind and the frame, so the release carries the same point as the
      // press.
      if (action == "tap") {
        addTap(ScriptCommand::Kind::PointerDown, ScriptCommand::Kind::PointerUp);
      } else {
        c.kind = action == "down"   ? ScriptCommand::Kind::PointerDown
                 : action == "move" ? ScriptCommand::Kind::PointerMove
                                    : ScriptCommand::Kind::PointerUp;
        add(c);
      }
    } else if (verb == "click" || verb == "press" || verb == "release") {
      if (w.size() < 4) return fail("expected '" + verb + " <object path>'");
      c.space = ScriptCommand::Space::Object;
      // Taken from the line and not from w[3], because an object path may contain blanks.
      c.target = RestAfterWords(line, 3);
      c.kind = verb == "release" ? ScriptCommand::Kind::PointerUp : ScriptCommand::Kind::PointerDown;
      add(c);
      if (verb == "click") {
        // Released where it went down, as a finger would, even if the object moved or went away.
        c.kind = ScriptCommand::Kind::PointerUp;
        c.space = ScriptCommand::Space::None;
        c.target.clear();
        c.frame = frame + 1;
        add(c);
      }
    } else if (verb == "host") {
      if (w.size() < 5) return fail("expected 'host <object> <method> [value]'");
      c.kind = ScriptCommand::Kind::HostMessage;
      c.objectName = w[3];
      c.method = w[4];
      // Skips "at", the frame, "host", the object and the method, so neither name can contain a
      // blank. The value may, and it is empty when left out.
      c.value = RestAfterWords(line, 5);
      add(c);
    } else if (verb == "window") {
      // Both numbers are parsed before the range tests read them; the || chain stops at the first
      // failure.
      if (w.size() != 5 || !ParseInt(w[3], c.width) || !ParseInt(w[4], c.height) || c.width < 1 ||
          c.height < 1 || c.width > Screen::kMaxWidth || c.height > Screen::kMaxHeight) {
        return fail("expected 'window <width> <height>' in pixels, at most " +
                    std::to_string(Screen::kMaxWidth) + " by " + std::to_string(Screen::kMaxHeight));
      }
      c.kind = ScriptCommand::Kind::WindowSize;
      add(c);
    } else if (verb == "screenshot") {
      if (w.size() < 4) return fail("expected 'screenshot <file.png>'");
      c.kind = ScriptCommand::Kind::Screenshot;
      c.path = RestAfterWords(line, 3);
      add(c);
    } else if (verb == "dump" && w.size() == 3) {
      c.kind = ScriptCommand::Kind::Dump;
      add(c);
    } else if (verb == "memory" && w.size() == 3) {
      c.kind = ScriptCommand::Kind::Memory;
      add(c);
    } else if (verb == "quit" && w.size() == 3) {
      c.kind = ScriptCommand::Kind::Quit;
      add(c);
    } else {
      // Also reached by dump, memory and quit with extra words: "at 5 dump now" reports unknown
      // command 'dump now'.
      return fail("unknown command '" + Excerpt(RestAfterWords(line, 2)) + "'");
    }
    if (end == text.size()) break;
  }
  // Lines may come in any frame order, and a release can land after later lines. A tap and then a
  // quit, both at frame 5, are added as 5, 6, 5 and end up as press, quit, release. The sort must
  // be stable to keep text order within a frame.
  std::stable_sort(script.commands_.begin(), script.commands_.end(),
                   [](const ScriptCommand& a, const ScriptCommand& b) { return a.frame < b.frame; });
  return script;
}

std::optional<Script> Script::Load(const std::string& path, std::string* error) {
  auto fail = [&](const std::string& what) -> std::optional<Script> {
    if (error != nullptr) *error = "cannot read script file '" + path + "' (" + what + ")";
    return std::nullopt;
  };
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return fail(std::strerror(errno));
  std::string text;
  // The result is an error number kept in `e`, so closing the file before the test cannot
  // overwrite it, and the descriptor is released on both paths.
  int e = ReadUpTo(fd, kMaxBytes, text);
  ::close(fd);
  if (e != 0) return fail(std::strerror(e));
  return Parse(text, path, error);
}

// The last command has the highest frame because Parse sorted them. It may be one past the highest
// frame written, as a tap at 5 releases at 6. 0 lies below the first valid frame, 1.
int Script::lastFrame() const { return commands_.empty() ? 0 : commands_.back().frame; }

}  // namespace engine
