/*
 * Keeps the latest log text and draws it as a label on the overlay. While enabled it holds a
 * logger subscription that feeds Log, which splits a message at newlines, has AppendPieces cut
 * long lines, drops the oldest ones and rebuilds one joined string. OnOverlay just draws that
 * string.
 */
#include "screens/ConsoleToScreen.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Inspector.h"
#include "engine/core/Screen.h"

namespace {

// Byte length of the UTF-8 sequence starting with `lead` (1 for stray continuation bytes).
std::size_t SequenceLength(unsigned char lead) {
  // Tested from the highest bound down, since a larger lead byte passes the lower tests too: 0xE4
  // fails the first and returns 3.
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

// Splits a line into pieces of at most `count` characters, never inside a character.
void AppendPieces(std::vector<std::string>& out, const std::string& line, std::size_t count) {
  std::size_t start = 0;
  std::size_t characters = 0;
  std::size_t i = 0;
  while (i < line.size()) {
    // The cut comes before the next character is taken, so with a count of 120 a line of 120 stays
    // whole and one of 121 becomes 120 and 1. An empty line still yields one empty piece.
    if (characters == count) {
      out.push_back(line.substr(start, i - start));
      start = i;
      characters = 0;
    }
    // The minimum keeps a sequence cut off at the end of the line from moving the index past it.
    i = std::min(line.size(), i + SequenceLength(static_cast<unsigned char>(line[i])));
    ++characters;
  }
  out.push_back(line.substr(start));
}

}  // namespace

void ConsoleToScreen::OnEnable() {
  // A non-zero id means already subscribed; subscribing again would add each message twice and
  // lose the first id.
  if (subscription_ != 0) return;
  subscription_ = engine::Logger::Instance().Subscribe(
      [this](const engine::LogEntry& entry) { Log(entry.message, {}, entry.level); });
}

void ConsoleToScreen::OnDisable() { Unsubscribe(); }

void ConsoleToScreen::OnDestroy() { Unsubscribe(); }

void ConsoleToScreen::Unsubscribe() {
  // Disabling and destroying both come here; the zeroed id makes the second call do nothing.
  if (subscription_ == 0) return;
  engine::Logger::Instance().Unsubscribe(subscription_);
  subscription_ = 0;
}

void ConsoleToScreen::Log(const std::string& logString, const std::string&, engine::LogLevel) {
  std::size_t start = 0;
  while (true) {
    std::size_t end = logString.find('\n', start);
    AppendPieces(_lines, logString.substr(start, end == std::string::npos ? std::string::npos : end - start),
                 maxLineLength);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  // Cut pieces count as lines here: 53 entries lose their first 3.
  if (_lines.size() > maxLines) _lines.erase(_lines.begin(), _lines.end() - static_cast<long>(maxLines));
  _logStr.clear();
  for (std::size_t i = 0; i < _lines.size(); ++i) {
    if (i > 0) _logStr += '\n';
    _logStr += _lines[i];
  }
}

void ConsoleToScreen::OnOverlay(engine::Overlay& overlay) {
  if (!isActiveAndEnabled()) return;
  const engine::Screen& screen = engine::Engine::Get().screen();
  engine::Vector2 previous = overlay.scale();
  // A 1200 x 800 reference area fills the screen.
  overlay.SetScale(
      {static_cast<float>(screen.width()) / 1200.0f, static_cast<float>(screen.height()) / 800.0f});
  overlay.Label({10.0f, 10.0f, 800.0f, 370.0f}, _logStr, std::max(10, fontSize));
  overlay.SetScale(previous);
}

void ConsoleToScreen::Inspect(engine::Inspector& inspector) const {
  inspector("fontSize", fontSize);
  inspector("_lines", _lines);
  inspector("_logStr", _logStr);
}
