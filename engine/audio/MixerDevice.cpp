#include "engine/audio/MixerDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <atomic>
#include <cstdint>

namespace engine {
namespace {

// When the mixer's callbacks ran; SDL_mixer has one device per process.
struct CallbackClock {
  std::atomic<std::uint64_t> count{0};
  std::atomic<std::uint64_t> first{0};
  std::atomic<std::uint64_t> last{0};
};

CallbackClock& Callbacks() {
  static CallbackClock clock;
  return clock;
}

// Runs on the audio thread after each chunk is mixed.
void CountCallback(void*, Uint8*, int) {
  CallbackClock& clock = Callbacks();
  std::uint64_t now = SDL_GetPerformanceCounter();
  if (clock.count.load() == 0) clock.first.store(now);
  clock.last.store(now);
  clock.count.fetch_add(1);
}

extern "C" void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// The ALSA library SDL opens prints its own lines on stderr when there is no sound card; the
// game's one warning says it better. SDL loads the library itself, so it is reached the same way.
void QuietAlsa() {
  static bool done = false;
  if (done) return;
  done = true;
  void* alsa = ::dlopen("libasound.so.2", RTLD_LAZY | RTLD_GLOBAL);
  if (alsa == nullptr) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(::dlsym(alsa, "snd_lib_error_set_handler")))
    set(IgnoreAlsaError);
  // Kept loaded for the process: SDL holds the same library.
}

}  // namespace

bool MixerDevice::Open(const char* driver, std::string* error) {
  if (open_) return true;
  QuietAlsa();
  auto fail = [&](const std::string& what) {
    if (error != nullptr) *error = what + ": " + SDL_GetError();
    Close();
    return false;
  };
  if (driver != nullptr && SDL_WasInit(SDL_INIT_AUDIO) == 0) {
    // Chosen for this opening only (over $SDL_AUDIODRIVER too); reset so later openings choose
    // freely.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    int rc = SDL_InitSubSystem(SDL_INIT_AUDIO);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (rc != 0) return fail(std::string("the '") + driver + "' sound driver did not start");
  } else if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    return fail("the sound system did not start");
  }
  sdlAudio_ = true;
  // Vorbis is loaded on demand; without it OGG files fail to decode with their own message.
  Mix_Init(MIX_INIT_OGG);
  chunkSamples_ = 0;
  for (int samples : kChunkSamples) {
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, samples) == 0) {
      chunkSamples_ = samples;
      break;
    }
  }
  if (chunkSamples_ == 0) return fail("no sound device could be opened");
  open_ = true;
  Callbacks().count = 0;
  Mix_SetPostMix(CountCallback, nullptr);
  Uint16 format = 0;
  Mix_QuerySpec(&frequency_, &format, &channels_);
  frameBytes_ = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels_;
  const char* name = SDL_GetCurrentAudioDriver();
  driverName_ = name != nullptr ? name : "";
  return true;
}

double MixerDevice::measuredCallbackPeriod() const {
  const CallbackClock& clock = Callbacks();
  std::uint64_t count = clock.count.load();
  if (!open_ || count < 2) return 0.0;
  double span = static_cast<double>(clock.last.load() - clock.first.load());
  return span / static_cast<double>(SDL_GetPerformanceFrequency()) / static_cast<double>(count - 1);
}

void MixerDevice::Close() {
  if (open_) {
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    open_ = false;
  }
  if (sdlAudio_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    sdlAudio_ = false;
  }
}

}  // namespace engine
