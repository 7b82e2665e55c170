#pragma once

#include <string>
#include <vector>

// A bowl's rest layout: where every grain of a completed spawn lies, made by pouring the real
// spawner through the physics and kept as data so the play scene's bowl starts full and frozen.
// Positions are relative to the spawner, in world units; grains are in drop order (the order
// they are filed in the heap), and `shadow` lists the grains that got a shadow copy, in the
// order the capture box found them.
class RiceLayout {
 public:
  struct Grain {
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;  // degrees
    float scale = 1.0f;     // the grain's random size factor times the template's scale
    int variant = 0;        // which of the grain pictures
  };

  std::vector<Grain> grains;
  std::vector<int> shadow;

  // JSON: {"grains": [[x, y, rotation, scale, variant], ...], "shadow": [i, ...]}.
  std::string ToJson() const;
  // False on a broken document, with the reason in `error`.
  static bool FromJson(const std::string& text, RiceLayout& out, std::string* error);
  // Reads a layout file; false (with the reason) when it is missing or broken.
  static bool Load(const std::string& path, RiceLayout& out, std::string* error);
  // Writes it atomically; false (with the reason) when it can't.
  bool Save(const std::string& path, std::string* error) const;
};
