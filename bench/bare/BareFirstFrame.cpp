// The smallest SDL program that does what the game does before its first picture: opens the
// window and renderer with the same hints and flags, clears, presents one frame and says so on
// stdout with the same line the game writes ("first frame presented"), then its peak resident
// size ("peak resident bytes N"). StartupBench and MemoryBench run it beside the game as the
// baseline of a cold start and of the memory a window costs.
#include <SDL.h>

#include <cstdio>

#include "PeakResidentBytes.h"
#include "StartMarks.h"

int main(int, char**) {
  StartMark("main entered");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
    std::fprintf(stderr, "BareFirstFrame: %s\n", SDL_GetError());
    return 1;
  }
  StartMark("video started");
  SDL_Window* window = SDL_CreateWindow("Bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window == nullptr) {
    std::fprintf(stderr, "BareFirstFrame: %s\n", SDL_GetError());
    return 1;
  }
  StartMark("window made");
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (renderer == nullptr) {
    std::fprintf(stderr, "BareFirstFrame: %s\n", SDL_GetError());
    return 1;
  }
  StartMark("renderer made");
  SDL_Event event{};
  while (SDL_PollEvent(&event) != 0) {
  }
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  StartMark("first frame drawn");
  SDL_RenderPresent(renderer);
  StartMark("first frame presented");
  std::printf("first frame presented\n");
  std::fflush(stdout);
  // A second frame, as a window that keeps running draws, before the peak is read.
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  std::printf("peak resident bytes %llu\n", PeakResidentBytes());
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
