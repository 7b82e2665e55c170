#pragma once

#include <string>
#include <vector>

#include "engine/render/FontLibrary.h"

// The glyphs the loading screen renders ahead, so that no screen's first frames render any: for
// each language the game may be played in, the characters each face draws at each font size
// (canvas units) on the menu, the play scene and the court. Kept in the tables' folder as
// "TextWarmUp.txt", one line each: the game's language (CN or JP), the face (CN or JP), the
// font size and the characters, tab-separated. The screens' own test rewrites it when they
// change (see tests/scenes/TextFitTest.cpp).
class TextWarmUp {
 public:
  struct Entry {
    bool cnGame = true;
    engine::FontFace face = engine::FontFace::Chinese;
    int fontSize = 0;
    std::string characters;  // UTF-8, each once
    bool operator==(const Entry&) const = default;
    // The characters one by one, as WarmUp takes them (each its own text: no pairs between).
    std::vector<std::string> Split() const;
  };

  static constexpr const char* kFileName = "TextWarmUp.txt";

  // The entries of `text`; lines that are not four fields, or name no language, face or size,
  // are said in `error` (the first of them) and left out.
  static std::vector<Entry> Parse(const std::string& text, std::string* error);
  // The file's text for `entries`.
  static std::string Format(const std::vector<Entry>& entries);
  // The entries of the tables folder's file; none (and the reason in the log) when it can't be read.
  static std::vector<Entry> Read();
};
