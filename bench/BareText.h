#pragma once

// The bare SDL_ttf program the engine's text is measured against: each string rendered whole
// with TTF_RenderUTF8_Blended, made a texture with SDL and drawn. Labels that do not change are
// rendered once and kept as textures (Keep), drawn every frame; changing ones are rendered,
// drawn and dropped each frame (Draw), as a plain SDL_ttf program does.

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/FontLibrary.h"
#include "engine/render/Textures.h"

class BareText {
 public:
  // Draws with `renderer` (none: renders only, as headless).
  explicit BareText(SDL_Renderer* renderer)
      : renderer_(renderer), fonts_(engine::FontSettings::Find(engine::Textures::assetsRoot())) {
    TTF_Init();
  }
  ~BareText() {
    Forget();
    for (const Open& o : open_) TTF_CloseFont(o.font);
    TTF_Quit();
  }
  BareText(const BareText&) = delete;
  BareText& operator=(const BareText&) = delete;

  // The font of `face` at `size`, opened now if it is not yet (open fonts ahead of timing: the
  // frame's work is the text's).
  TTF_Font* Font(engine::FontFace face, int size) {
    for (const Open& o : open_) {
      if (o.face == face && o.size == size) return o.font;
    }
    const engine::FontFile& file = face == engine::FontFace::Chinese ? fonts_.chinese : fonts_.japanese;
    open_.push_back({face, size, TTF_OpenFontIndex(file.path.c_str(), size, file.index)});
    return open_.back().font;
  }

  // Renders `text` once into a texture of its own, drawn at (`x`, `y`) by every later frame.
  void Keep(engine::FontFace face, int size, const std::string& text, int x, int y) {
    SDL_Surface* s = TTF_RenderUTF8_Blended(Font(face, size), text.c_str(), {255, 255, 255, 255});
    if (s == nullptr) return;
    if (renderer_ != nullptr)
      kept_.push_back({SDL_CreateTextureFromSurface(renderer_, s), {x, y, s->w, s->h}});
    SDL_FreeSurface(s);
  }
  // Drops the kept labels (a new screen replaces them).
  void Forget() {
    for (const Kept& k : kept_) SDL_DestroyTexture(k.texture);
    kept_.clear();
  }
  // The texture memory of the kept labels, RGBA.
  std::uint64_t keptBytes() const {
    std::uint64_t bytes = 0;
    for (const Kept& k : kept_)
      bytes += static_cast<std::uint64_t>(k.to.w) * static_cast<std::uint64_t>(k.to.h) * 4u;
    return bytes;
  }

  // Draws the kept labels.
  void DrawKept() {
    if (renderer_ == nullptr) return;
    for (const Kept& k : kept_) SDL_RenderCopy(renderer_, k.texture, nullptr, &k.to);
  }
  // Renders `text` anew, draws it at (`x`, `y`) and drops it.
  void Draw(engine::FontFace face, int size, const std::string& text, int x, int y) {
    SDL_Surface* s = TTF_RenderUTF8_Blended(Font(face, size), text.c_str(), {255, 255, 255, 255});
    if (s == nullptr) return;
    if (renderer_ != nullptr) {
      SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
      SDL_Rect to{x, y, s->w, s->h};
      SDL_RenderCopy(renderer_, t, nullptr, &to);
      SDL_DestroyTexture(t);
    }
    SDL_FreeSurface(s);
  }

  void Clear() {
    if (renderer_ == nullptr) return;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  void Present() {
    if (renderer_ != nullptr) SDL_RenderPresent(renderer_);
  }

 private:
  struct Open {
    engine::FontFace face = engine::FontFace::Chinese;
    int size = 0;
    TTF_Font* font = nullptr;
  };
  struct Kept {
    SDL_Texture* texture = nullptr;
    SDL_Rect to{};
  };

  SDL_Renderer* renderer_ = nullptr;
  engine::FontSettings fonts_;
  std::vector<Open> open_;
  std::vector<Kept> kept_;
};
