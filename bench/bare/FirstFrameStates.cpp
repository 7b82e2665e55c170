// What a first frame costs the graphics driver by what it draws. Opens the window and renderer
// as BareFirstFrame does, uploads a picture of the window's size (opaque, as the loading screen's
// background) and a small translucent one (its spinner), then draws three frames through
// SDL_RenderGeometry as the game's renderer does: the first as its argument says, the next two
// with the loading screen's own set. Prints "frame N ms X" for each, from its first draw call to
// the end of its present. StartupBench runs it for each kind of first frame in turns:
//   clear       a clear only
//   b           a clear and the background, texel for pixel: unfiltered, unblended
//   B           a clear and the background, filtered and blended
//   bs          b and the small picture, turned, filtered and blended (the loading screen)
//   bs-bare     bs without the clear under the background
// On a software rasterizer such as llvmpipe the first frame that samples a picture pays once for
// the driver's drawing code, whatever its state; each state after the first costs little.
#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kSmall = 180;

double Now() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

SDL_Texture* Picture(SDL_Renderer* renderer, int width, int height, Uint8 alpha) {
  std::vector<Uint8> rgba(static_cast<std::size_t>(width) * height * 4u);
  for (std::size_t i = 0; i < rgba.size(); ++i)
    rgba[i] = i % 4u == 3u ? alpha : static_cast<Uint8>(i * 7u >> 2);
  SDL_Texture* t =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
  if (t != nullptr) SDL_UpdateTexture(t, nullptr, rgba.data(), width * 4);
  return t;
}

// A quad from the corners' screen positions, top-left first, sampling the whole picture.
void Quad(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_FPoint (&at)[4]) {
  static constexpr SDL_FPoint kTexels[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) v[i] = {at[i], {255, 255, 255, 255}, kTexels[i]};
  SDL_RenderGeometry(renderer, texture, v, 4, kIndices, 6);
}

void Background(SDL_Renderer* renderer, SDL_Texture* texture, bool filtered) {
  // The game sends queued draws before it changes a picture's filter.
  SDL_RenderFlush(renderer);
  SDL_SetTextureScaleMode(texture, filtered ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  SDL_SetTextureBlendMode(texture, filtered ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  const SDL_FPoint at[4] = {{0, 0}, {kWidth, 0}, {kWidth, kHeight}, {0, kHeight}};
  Quad(renderer, texture, at);
}

void Spinner(SDL_Renderer* renderer, SDL_Texture* texture, int frame) {
  SDL_RenderFlush(renderer);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  const float turn = 0.07f * static_cast<float>(frame);
  const float c = std::cos(turn) * kSmall / 2.0f;
  const float s = std::sin(turn) * kSmall / 2.0f;
  const float x = kWidth - kSmall;
  const float y = kHeight - kSmall;
  const SDL_FPoint at[4] = {
      {x - c + s, y - s - c}, {x + c + s, y + s - c}, {x + c - s, y + s + c}, {x - c - s, y - s + c}};
  Quad(renderer, texture, at);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string first = argc > 1 ? argv[1] : "bs";
  if (first != "clear" && first != "b" && first != "B" && first != "bs" && first != "bs-bare") {
    std::fprintf(stderr, "usage: FirstFrameStates clear|b|B|bs|bs-bare\n");
    return 2;
  }
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
    std::fprintf(stderr, "FirstFrameStates: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("Bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth,
                                        kHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer =
      window != nullptr ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  SDL_Texture* background = renderer != nullptr ? Picture(renderer, kWidth, kHeight, 255) : nullptr;
  SDL_Texture* spinner = background != nullptr ? Picture(renderer, kSmall, kSmall, 160) : nullptr;
  if (spinner == nullptr) {
    std::fprintf(stderr, "FirstFrameStates: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Event event{};
  while (SDL_PollEvent(&event) != 0) {
  }
  for (int frame = 1; frame <= 3; ++frame) {
    const std::string draw = frame == 1 ? first : "bs";
    const double start = Now();
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    if (draw != "bs-bare") SDL_RenderClear(renderer);
    if (draw != "clear") Background(renderer, background, draw == "B");
    if (draw == "bs" || draw == "bs-bare") Spinner(renderer, spinner, frame);
    SDL_RenderPresent(renderer);
    std::printf("frame %d ms %.3f\n", frame, Now() - start);
  }
  std::fflush(stdout);
  SDL_DestroyTexture(spinner);
  SDL_DestroyTexture(background);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
