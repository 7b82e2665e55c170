#pragma once

#include <optional>
#include <string>

#include "engine/render/FontLibrary.h"
#include "engine/render/TextCache.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

enum class TextLanguage { Chinese, Japanese };

enum class HorizontalWrapMode { Wrap, Overflow };

// A UTF-8 label in its rectangle. The font follows the language: Chinese text is drawn with
// the simplified-Chinese face, Japanese with the Japanese face. A label follows the game's
// current language unless it is pinned to one. Rendered strings are cached (TextCache): a
// frame in which no label changed its string or size renders no glyphs.
class Text : public Graphic {
 public:
  Text();

  std::string text;
  int fontSize = 14;  // canvas units
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  float lineSpacing = 1.0f;
  std::optional<TextLanguage> language;  // empty: the current language

  // The language of every label not pinned to one (the game switches it with its setting).
  static void SetCurrentLanguage(TextLanguage language);
  static TextLanguage currentLanguage();
  FontFace face() const;
  // The size, in canvas units, the text takes at its font size with its lines broken only at
  // "\n"; zero for an empty text, a missing font or an engine without a renderer.
  Vector2 PreferredSize() const;

  void BuildDraw(UIDrawContext& context, const UIElement& element) const override;
  bool DrawChanged(const UIElement& element) const override;
  void Inspect(Inspector& inspector) const override;

 private:
  // What shaped the drawing when DrawChanged last looked.
  struct Drawn {
    std::string text;
    int fontSize = 0;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    float lineSpacing = 0.0f;
    FontFace face = FontFace::Chinese;
    Color color{};
    const Material* material = nullptr;
    unsigned materialVersion = 0;
    UIElement element{};
  };
  mutable Drawn drawn_{};
};

}  // namespace engine
