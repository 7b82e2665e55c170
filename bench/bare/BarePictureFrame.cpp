// BareFirstFrame with one picture: opens the window and renderer the same way, reads the picture
// named on its command line (SDL_image), uploads it and draws it over the whole window, presents
// that frame and says "first frame presented". StartupBench runs it beside the game with the
// loading screen's background, the one full-screen picture the game's first frame must draw:
// the cost of the picture itself (reading, uploading, drawing it), which a bare program that
// only clears does not pay and a software renderer such as llvmpipe pays dearly.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>

#include "StartMarks.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: BarePictureFrame PICTURE\n");
    return 2;
  }
  StartMark("main entered");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
    std::fprintf(stderr, "BarePictureFrame: %s\n", SDL_GetError());
    return 1;
  }
  StartMark("video started");
  SDL_Window* window = SDL_CreateWindow("Bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  StartMark("window made");
  SDL_Renderer* renderer =
      window != nullptr ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (window != nullptr && renderer == nullptr)
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  StartMark("renderer made");
  SDL_Surface* read = renderer != nullptr ? IMG_Load(argv[1]) : nullptr;
  // RGBA pixels, as the game keeps its pictures.
  SDL_Surface* picture =
      read != nullptr ? SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
  SDL_Texture* texture = picture != nullptr
                             ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                                 picture->w, picture->h)
                             : nullptr;
  if (texture == nullptr) {
    std::fprintf(stderr, "BarePictureFrame: %s\n", SDL_GetError());
    return 1;
  }
  StartMark("picture read");
  SDL_UpdateTexture(texture, nullptr, picture->pixels, picture->pitch);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  SDL_Event event{};
  while (SDL_PollEvent(&event) != 0) {
  }
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, texture, nullptr, nullptr);
  StartMark("first frame drawn");
  SDL_RenderPresent(renderer);
  StartMark("first frame presented");
  std::printf("first frame presented\n");
  std::fflush(stdout);
  SDL_DestroyTexture(texture);
  SDL_FreeSurface(picture);
  SDL_FreeSurface(read);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
