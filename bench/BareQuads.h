#pragma once

// The bare SDL program the engine's window frames are measured against: textured triangles in
// a few batches (one SDL_RenderGeometry call and one static picture each), over a clear, then
// presented. What the graphics driver alone costs to draw what the engine draws (under Xvfb,
// Mesa's software rasterizer).

#include <SDL.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "BenchSetup.h"
#include "engine/render/DrawList.h"

class BareQuads {
 public:
  explicit BareQuads(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~BareQuads() {
    for (Batch& b : batches_) SDL_DestroyTexture(b.texture);
  }
  BareQuads(const BareQuads&) = delete;
  BareQuads& operator=(const BareQuads&) = delete;

  // A batch drawn from a white `width` × `height` picture whose alpha is a soft pattern (ink
  // on a glyph page, round sprites on an atlas: blending has real work everywhere).
  void Add(int width, int height, std::vector<SDL_Vertex> vertices, std::vector<int> indices) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4u, 255);
    for (std::size_t i = 0; i < pixels.size() / 4u; ++i)
      pixels[i * 4u + 3u] = static_cast<std::uint8_t>(i * 37u);
    SDL_Texture* t =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (t != nullptr) {
      SDL_UpdateTexture(t, nullptr, pixels.data(), width * 4);
      SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    // Kept without a picture when none could be made: drawn as nothing.
    batches_.push_back({nullptr, t, std::move(vertices), std::move(indices)});
  }

  // Which commands of a draw list it draws.
  enum class Commands : std::uint8_t { All, NotText };

  // The triangles of every textured command of `list` (glyph quads, sprites; `NotText`: not the
  // glyph quads), one batch per picture they sample, on pictures of the same sizes: the
  // engine's frame drawn bare. Pictures seen before keep their batch, which is filled anew.
  void AddDrawList(const engine::DrawList& list, Commands which = Commands::All) {
    for (Batch& b : batches_) {
      b.vertices.clear();
      b.indices.clear();
    }
    for (const engine::DrawCommand& c : list.commands) {
      if (c.texture == nullptr || (which == Commands::NotText && c.textPixelSize > 0)) continue;
      Batch& b = BatchOf(*c.texture);
      const auto w = static_cast<float>(c.texture->width());
      const auto h = static_cast<float>(c.texture->height());
      const auto base = static_cast<int>(b.vertices.size());
      auto vertex = [&](engine::Vector2 screen, engine::Vector2 texel) {
        b.vertices.push_back({{screen.x, screen.y}, {255, 255, 255, 255}, {texel.x / w, texel.y / h}});
      };
      if (!c.vertices.empty()) {
        for (const engine::DrawVertex& v : c.vertices) vertex(v.position, v.texel);
        for (int i : c.indices) b.indices.push_back(base + i);
      } else {
        const auto corners = c.Corners();
        const float x0 = c.texels.x;
        const float y0 = c.texels.y;
        const float x1 = c.texels.x + c.texels.width;
        const float y1 = c.texels.y + c.texels.height;
        vertex(corners[0], {x0, y0});
        vertex(corners[1], {x1, y0});
        vertex(corners[2], {x1, y1});
        vertex(corners[3], {x0, y1});
        for (int i : {0, 1, 2, 0, 2, 3}) b.indices.push_back(base + i);
      }
    }
  }

  // Every batch, drawn (no clear, no present: for a frame that draws more).
  void Draw() {
    for (const Batch& b : batches_) {
      if (b.texture == nullptr || b.indices.empty()) continue;
      SDL_RenderGeometry(renderer_, b.texture, b.vertices.data(), static_cast<int>(b.vertices.size()),
                         b.indices.data(), static_cast<int>(b.indices.size()));
    }
  }

  // One frame: clear, every batch, present.
  void Frame() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    Draw();
    SDL_RenderPresent(renderer_);
  }

  // SDL_RenderGeometry calls a frame makes.
  int batches() const { return static_cast<int>(batches_.size()); }

  // Milliseconds of one frame.
  double TimedFrame() {
    return bench_support::Milliseconds([this] { Frame(); });
  }

 private:
  struct Batch {
    const engine::Texture* picture = nullptr;  // the engine's, whose size it has
    SDL_Texture* texture = nullptr;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
  };

  // The batch drawing from a picture of `picture`'s size, made at its first command.
  Batch& BatchOf(const engine::Texture& picture) {
    for (Batch& b : batches_) {
      if (b.picture == &picture) return b;
    }
    Add(picture.width(), picture.height(), {}, {});
    batches_.back().picture = &picture;
    return batches_.back();
  }
  SDL_Renderer* renderer_;
  std::vector<Batch> batches_;
};
