/*
 * Converts the glyph list to and from tab-separated text and loads it from the tables folder. Read
 * passes the whole file to Parse, which keeps the good lines and describes only the first bad one.
 * Format writes the layout Parse accepts, so entries with a positive size and characters free of
 * tabs and line breaks survive the round trip.
 */
#include "screens/TextWarmUp.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/Utf8.h"

namespace {

bool ParseLanguage(const std::string& field, bool* cn) {
  if (field != "CN" && field != "JP") return false;
  *cn = field == "CN";
  return true;
}

}  // namespace

std::vector<std::string> TextWarmUp::Entry::Split() const {
  std::vector<std::string> out;
  for (std::size_t at = 0; at < characters.size();) {
    const std::size_t start = at;
    // Next moves `at` past one character, so the bytes from start to at are that character's
    // UTF-8: "中" becomes one string of three bytes.
    engine::Utf8::Next(characters, at);
    out.push_back(characters.substr(start, at - start));
  }
  return out;
}

std::vector<TextWarmUp::Entry> TextWarmUp::Parse(const std::string& text, std::string* error) {
  std::vector<Entry> out;
  std::istringstream in(text);
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    // Counted before blank and comment lines are skipped, so the number in the error matches the
    // line in the file.
    ++number;
    // Read opens the file in binary mode, so Windows line ends leave a '\r' that would otherwise
    // become one of the characters.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    std::istringstream cells(line);
    for (std::string cell; std::getline(cells, cell, '\t');) fields.push_back(cell);
    Entry entry;
    bool cnFace = true;
    // The field count is tested first, which keeps the indexing after it within bounds.
    bool ok = fields.size() == 4 && ParseLanguage(fields[0], &entry.cnGame) &&
              ParseLanguage(fields[1], &cnFace) && !fields[3].empty();
    if (ok) {
      std::size_t used = 0;
      try {
        entry.fontSize = std::stoi(fields[2], &used);
      } catch (const std::exception&) {
        used = 0;
      }
      // The number must fill the whole field: "36px" gives 36 with 2 of 4 characters used and is
      // refused. An empty field throws and leaves used at 0, which equals its length, so it is the
      // size test that refuses it.
      ok = used == fields[2].size() && entry.fontSize > 0;
    }
    if (!ok) {
      if (error != nullptr && error->empty())
        *error = "line " + std::to_string(number) + " is not: language, face, font size, characters";
      continue;
    }
    entry.face = cnFace ? engine::FontFace::Chinese : engine::FontFace::Japanese;
    entry.characters = fields[3];
    out.push_back(std::move(entry));
  }
  return out;
}

std::string TextWarmUp::Format(const std::vector<Entry>& entries) {
  std::string out =
      "# The characters each face draws at each font size on the game's screens, by the game's language:\n"
      "# what the loading screen renders ahead. Written by the screens' test; see TextWarmUp.h.\n";
  for (const Entry& e : entries) {
    out += std::string(e.cnGame ? "CN" : "JP") + '\t' + (e.face == engine::FontFace::Chinese ? "CN" : "JP") +
           '\t' + std::to_string(e.fontSize) + '\t' + e.characters + '\n';
  }
  return out;
}

std::vector<TextWarmUp::Entry> TextWarmUp::Read() {
  const auto path = engine::Assets::TablesDirectory() / kFileName;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    engine::LogWarning("No glyphs are rendered ahead: " + path.string() + " could not be read");
    return {};
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string error;
  std::vector<Entry> entries = Parse(text, &error);
  if (!error.empty()) engine::LogWarning(path.string() + ": " + error + "; that line is left out");
  return entries;
}
