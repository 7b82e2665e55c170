/*
 * Defines SDL_mixer's functions under their own names and forwards each call through a table of
 * function pointers filled at run time. A call goes from its wrapper to Mixer(), which returns the
 * table already published in g_mixer or, while there is none, asks MixerLibrary::Get, which goes
 * through Load to Open. Open hands out a complete table or none, so the wrappers test the table
 * pointer and not the entry they are about to call. A failure leaves g_mixer null, so the next
 * call asks Get again.
 */
#include "engine/audio/MixerLibrary.h"

#include <atomic>
#include <memory>

#include "engine/core/SharedLibrary.h"

namespace engine {
namespace {

std::atomic<bool> g_asked{false};
// Once loaded: what every call after the first uses (no look-up, no lock).
std::atomic<const MixerLibrary*> g_mixer{nullptr};

// Looks the functions up by name. A C symbol carries no parameter types, so a pointer type in the
// header that differs from the library's real function would go unnoticed here. A function added
// to the header needs its Find line here too, or its entry stays null.
std::unique_ptr<MixerLibrary> Open(const std::string& soname, std::string* error) {
  SharedLibrary library(soname);
  auto mixer = std::make_unique<MixerLibrary>();
  library.Find("Mix_Init", &mixer->init);
  library.Find("Mix_Quit", &mixer->quit);
  library.Find("Mix_OpenAudio", &mixer->openAudio);
  library.Find("Mix_CloseAudio", &mixer->closeAudio);
  library.Find("Mix_QuerySpec", &mixer->querySpec);
  library.Find("Mix_AllocateChannels", &mixer->allocateChannels);
  library.Find("Mix_LoadWAV", &mixer->loadWav);
  library.Find("Mix_QuickLoad_RAW", &mixer->quickLoadRaw);
  library.Find("Mix_FreeChunk", &mixer->freeChunk);
  library.Find("Mix_PlayChannel", &mixer->playChannel);
  library.Find("Mix_HaltChannel", &mixer->haltChannel);
  library.Find("Mix_Volume", &mixer->volume);
  library.Find("Mix_Playing", &mixer->playing);
  library.Find("Mix_Pause", &mixer->pause);
  library.Find("Mix_Resume", &mixer->resume);
  library.Find("Mix_SetPostMix", &mixer->setPostMix);
  library.Find("Mix_LoadMUS", &mixer->loadMus);
  library.Find("Mix_FreeMusic", &mixer->freeMusic);
  library.Find("Mix_PlayMusic", &mixer->playMusic);
  library.Find("Mix_HaltMusic", &mixer->haltMusic);
  library.Find("Mix_PauseMusic", &mixer->pauseMusic);
  library.Find("Mix_ResumeMusic", &mixer->resumeMusic);
  library.Find("Mix_PlayingMusic", &mixer->playingMusic);
  library.Find("Mix_VolumeMusic", &mixer->volumeMusic);
  library.Find("Mix_MusicDuration", &mixer->musicDuration);
  // One check after all the look-ups covers the whole table. If Mix_MusicDuration alone is
  // missing, the caller still gets null, and plain sounds are lost along with music.
  if (!library.Complete()) {
    *error = library.error();
    return nullptr;
  }
  return mixer;
}

// The library for a call, or null with the reason in SDL's error (what Mix_GetError reads).
const MixerLibrary* Mixer() {
  // The acquire pairs with the release store below: a thread that sees the pointer also sees the
  // entries written before it was published.
  if (const MixerLibrary* mixer = g_mixer.load(std::memory_order_acquire)) return mixer;
  std::string error;
  // Two threads may both find g_mixer null and arrive here together. No lock is held in this
  // function, so loading once rests on SharedLibrary::Once.
  const MixerLibrary* mixer = MixerLibrary::Get(&error);
  if (mixer == nullptr) {
    // Passed through "%s" because the message may hold a percent sign, for example from a path,
    // which SDL would otherwise read as a format.
    SDL_SetError("%s", error.c_str());
  } else {
    g_mixer.store(mixer, std::memory_order_release);
  }
  return mixer;
}

}  // namespace

const char* MixerLibrary::BuildSoname() { return CARBCOURT_MIXER_SONAME; }

const MixerLibrary* MixerLibrary::Get(std::string* error) {
  // Set before the load is tried, so loaded() is true after a failed load as well.
  g_asked = true;
  return Load(BuildSoname(), error);
}

// Touches neither g_asked nor g_mixer, so loading another library here does not change which one
// the Mix_ functions use.
const MixerLibrary* MixerLibrary::Load(const std::string& soname, std::string* error) {
  return SharedLibrary::Once<MixerLibrary>(soname, error, &Open);
}

bool MixerLibrary::loaded() { return g_asked; }

}  // namespace engine

// SDL_mixer's functions as the engine calls them, each handing on to the loaded library.
using engine::Mixer;

extern "C" {

int Mix_Init(int flags) {
  const auto* mixer = Mixer();
  return mixer != nullptr ? mixer->init(flags) : 0;
}

void Mix_Quit() {
  // Nothing to end when the library was never asked for.
  if (engine::MixerLibrary::loaded()) {
    // The table is tested again because loaded() tells that the library was asked for, not that it
    // was found.
    if (const auto* mixer = Mixer()) mixer->quit();
  }
}

int Mix_OpenAudio(int frequency, Uint16 format, int channels, int chunkSize) {
  const auto* mixer = Mixer();
  // With no library, MixerDevice::Open gets -1 for 256, 512 and 1024 samples in turn, then gives
  // up and reports the reason Mixer() left in SDL's error.
  return mixer != nullptr ? mixer->openAudio(frequency, format, channels, chunkSize) : -1;
}

void Mix_CloseAudio() {
  if (const auto* mixer = Mixer()) mixer->closeAudio();
}

int Mix_QuerySpec(int* frequency, Uint16* format, int* channels) {
  const auto* mixer = Mixer();
  // 0 means that no device is open; the three outputs are then left as the caller set them.
  return mixer != nullptr ? mixer->querySpec(frequency, format, channels) : 0;
}

int Mix_AllocateChannels(int channels) {
  const auto* mixer = Mixer();
  return mixer != nullptr ? mixer->allocateChannels(channels) : 0;
}

Mix_Chunk* Mix_LoadWAV(const char* file) {
  const auto* mixer = Mixer();
  return mixer != nullptr ? mixer->loadWav(file) : nullptr;
}

Mix_Chunk* Mix_QuickLoad_RAW(Uint8* memory, Uint32 length) {
  const auto* mixer = Mixer();
  return mixer != nullptr ? mixer->quickLoadRaw(memory, length) : nullptr;
}

void Mix_FreeChunk(Mix_Chunk* chunk) {
  // Tested before Mixer(), so that freeing nothing does not itself load the library.
  if (chunk == nullptr) return;  // a chunk comes from the library: it is loaded
  if (const auto* mixer = Mixer()) mixer->freeChunk(chunk);
}

int Mix_PlayChannel(int channel, Mix_Chunk* chunk, int loops) {
  const auto* mixer = Mixer();
  // Not 0, which is a valid channel number.
  return mixer != nullptr ? mixer->playChannel(channel, chunk, loops) : -1;
}

int Mix_HaltChannel(int channel) {
  const auto* mixer = Mixer();
  return mixer != nullptr ? mixer->haltChannel(channel) : 0;
}

int Mix_Volume(int channel, int volume) {
  const auto* mixer = Mixer();
  return mixer != nullptr ? mixer->volume(channel, volume) : 0;
}

int Mix_Playing(int channel) {
  const auto* mixer = Mixer();
  return mixer != nullptr ? mixer->playing(channel) : 0;
}

void Mix_Pause(int channel) {
  if (const auto* mixer = Mixer()) mixer->pause(channel);
}

void Mix_Resume(int channel) {
  if (const auto* mixer = Mixer()) mixer->resume(channel);
}

void Mix_SetPostMix(void (*mix)(void* data, Uint8* stream, int length), void* data) {
  // The callback goes straight to the library, so mixing does not pass through Mixer() on the
  // audio thread.
  if (const auto* mixer = Mixer()) mixer->setPostMix(mix, data);
}

Mix_Music* Mix_LoadMUS(const char* file) {
  const auto* mixer = Mixer();
  return mixer != nullptr ? mixer->loadMus(file) : nullptr;
}

void Mix_FreeMusic(Mix_Music* music) {
  if (music == nullptr) return;  // a stream comes from the library: it is loaded
  if (const auto* mixer = Mixer()) mixer->freeMusic(music);
}

int Mix_PlayMusic(Mix_Music* music, int loops) {
  const auto* mixer = Mixer();
  // 0 would mean that the music had started.
  return mixer != nullptr ? mixer->playMusic(music, loops) : -1;
}

int Mix_HaltMusic() {
  const auto* mixer = Mixer();
  return mixer != nullptr ? mixer->haltMusic() : 0;
}

void Mix_PauseMusic() {
  if (const auto* mixer = Mixer()) mixer->pauseMusic();
}

void Mix_ResumeMusic() {
  if (const auto* mixer = Mixer()) mixer->resumeMusic();
}

int Mix_PlayingMusic() {
  const auto* mixer = Mixer();
  return mixer != nullptr ? mixer->playingMusic() : 0;
}

int Mix_VolumeMusic(int volume) {
  const auto* mixer = Mixer();
  return mixer != nullptr ? mixer->volumeMusic(volume) : 0;
}

double Mix_MusicDuration(Mix_Music* music) {
  const auto* mixer = Mixer();
  // Negative marks an error; 0 could be taken for an empty track.
  return mixer != nullptr ? mixer->musicDuration(music) : -1.0;
}

}  // extern "C"
