// BareFirstFrame drawing what the game draws, the way it draws it: the same window, renderer,
// hints and flags; two 1024 × 1024 RGBA pictures uploaded with alpha blending and linear
// filtering, then 60 frames each of a clear without blending, a few hundred textured quads from
// both pictures, untextured coloured triangles (fills), a clipped batch and a filled rectangle
// (letterbox bars), all through SDL_RenderGeometry as the game's renderer does, so the graphics
// driver builds the same shaders and keeps the same state. Then prints its peak resident size
// ("peak resident bytes N") and what its pictures take ("texture bytes N"). MemoryBench runs it
// as the second baseline: the memory drawing itself costs, beyond the window.
#include <SDL.h>

#include <cstdio>
#include <vector>

#include "PeakResidentBytes.h"

namespace {

constexpr int kPicture = 1024;
constexpr int kFrames = 60;

// Sent a strip of rows at a time: the program holds no copy of the picture beside the driver's.
SDL_Texture* Picture(SDL_Renderer* renderer, int seed) {
  constexpr int kRows = 64;
  std::vector<Uint8> rgba(static_cast<std::size_t>(kPicture) * kRows * 4u);
  SDL_Texture* t =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kPicture, kPicture);
  if (t == nullptr) return nullptr;
  for (int y = 0; y < kPicture; y += kRows) {
    for (std::size_t i = 0; i < rgba.size(); ++i)
      rgba[i] = static_cast<Uint8>((i * 7u + static_cast<std::size_t>(y + seed * 13)) >> 3);
    const SDL_Rect strip{0, y, kPicture, kRows};
    SDL_UpdateTexture(t, &strip, rgba.data(), kPicture * 4);
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}

// `count` quads across the window, cut from the whole picture, tinted and half see-through.
void Quads(std::vector<SDL_Vertex>& out, int count, int frame) {
  out.clear();
  for (int i = 0; i < count; ++i) {
    const float x = static_cast<float>((i * 37 + frame * 5) % 1200);
    const float y = static_cast<float>((i * 53) % 660);
    const SDL_Color c{static_cast<Uint8>(i), 200, 255, 180};
    const SDL_Vertex a{{x, y}, c, {0.0f, 0.0f}};
    const SDL_Vertex b{{x + 60.0f, y}, c, {1.0f, 0.0f}};
    const SDL_Vertex d{{x, y + 60.0f}, c, {0.0f, 1.0f}};
    const SDL_Vertex e{{x + 60.0f, y + 60.0f}, c, {1.0f, 1.0f}};
    out.insert(out.end(), {a, b, d, b, e, d});
  }
}

}  // namespace

int main(int, char**) {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
    std::fprintf(stderr, "BareDrawnFrames: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("Bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window == nullptr) {
    std::fprintf(stderr, "BareDrawnFrames: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (renderer == nullptr) {
    std::fprintf(stderr, "BareDrawnFrames: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Texture* pictures[2] = {Picture(renderer, 1), Picture(renderer, 2)};
  if (pictures[0] == nullptr || pictures[1] == nullptr) {
    std::fprintf(stderr, "BareDrawnFrames: %s\n", SDL_GetError());
    return 1;
  }
  std::vector<SDL_Vertex> vertices;
  SDL_Event event{};
  for (int frame = 0; frame < kFrames; ++frame) {
    while (SDL_PollEvent(&event) != 0) {
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawColor(renderer, 40, 30, 20, 255);
    const SDL_FRect view{80.0f, 0.0f, 1120.0f, 720.0f};
    SDL_RenderFillRectF(renderer, &view);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    for (SDL_Texture* picture : pictures) {
      Quads(vertices, 250, frame);
      SDL_RenderGeometry(renderer, picture, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
    }
    // Fills: the same quads with no picture.
    Quads(vertices, 40, frame + 1);
    SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
    // A clipped batch (a scrolling list).
    const SDL_Rect clip{200, 100, 600, 400};
    SDL_RenderSetClipRect(renderer, &clip);
    Quads(vertices, 60, frame + 2);
    SDL_RenderGeometry(renderer, pictures[0], vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_RenderPresent(renderer);
  }
  std::printf("peak resident bytes %llu\n", PeakResidentBytes());
  std::printf("texture bytes %llu\n", 2ull * kPicture * kPicture * 4ull);
  for (SDL_Texture* picture : pictures) SDL_DestroyTexture(picture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
