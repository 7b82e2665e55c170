#pragma once

#include <SDL_mixer.h>

#include <string>

namespace engine {

// SDL_mixer, loaded when the game first needs sound rather than when the program starts: it and
// the decoders under it (some twenty-five libraries) take longer to load than everything else
// the game links, and the first frame plays nothing. The engine calls SDL_mixer's functions as
// usual: MixerLibrary.cpp defines the ones it uses, and each loads the library at its first call
// and hands on to it. When the library can't be loaded they fail as SDL_mixer's own do when it
// fails (-1, 0 or null), with the reason in Mix_GetError ("libSDL2_mixer-2.0.so.0 could not be
// loaded: …"): no sound device opens, so sounds are recorded but not heard, and clips don't
// decode. The library stays loaded until the program ends.
class MixerLibrary {
 public:
  using Init = int (*)(int flags);
  using Quit = void (*)();
  using OpenAudio = int (*)(int frequency, Uint16 format, int channels, int chunkSize);
  using CloseAudio = void (*)();
  using QuerySpec = int (*)(int* frequency, Uint16* format, int* channels);
  using AllocateChannels = int (*)(int channels);
  using LoadWav = Mix_Chunk* (*)(const char* file);
  using QuickLoadRaw = Mix_Chunk* (*)(Uint8* memory, Uint32 length);
  using FreeChunk = void (*)(Mix_Chunk* chunk);
  using PlayChannel = int (*)(int channel, Mix_Chunk* chunk, int loops);
  using HaltChannel = int (*)(int channel);
  using Volume = int (*)(int channel, int volume);
  using Playing = int (*)(int channel);
  using Pause = void (*)(int channel);
  using Resume = void (*)(int channel);
  using SetPostMix = void (*)(void (*mix)(void* data, Uint8* stream, int length), void* data);
  using LoadMus = Mix_Music* (*)(const char* file);
  using FreeMusic = void (*)(Mix_Music* music);
  using PlayMusic = int (*)(Mix_Music* music, int loops);
  using HaltMusic = int (*)();
  using PauseMusic = void (*)();
  using ResumeMusic = void (*)();
  using PlayingMusic = int (*)();
  using VolumeMusic = int (*)(int volume);
  using MusicDuration = double (*)(Mix_Music* music);

  // The library the build was made against, loaded once for the program; null with `error` set
  // when it is not installed or lacks one of the functions.
  static const MixerLibrary* Get(std::string* error);
  // Loads the library of that name (a soname or a path) as Get does; for a library other than
  // the build's.
  static const MixerLibrary* Load(const std::string& soname, std::string* error);
  // Whether the build's library has been asked for in this run.
  static bool loaded();
  // The soname the build found, e.g. "libSDL2_mixer-2.0.so.0".
  static const char* BuildSoname();

  Init init = nullptr;
  Quit quit = nullptr;
  OpenAudio openAudio = nullptr;
  CloseAudio closeAudio = nullptr;
  QuerySpec querySpec = nullptr;
  AllocateChannels allocateChannels = nullptr;
  LoadWav loadWav = nullptr;
  QuickLoadRaw quickLoadRaw = nullptr;
  FreeChunk freeChunk = nullptr;
  PlayChannel playChannel = nullptr;
  HaltChannel haltChannel = nullptr;
  Volume volume = nullptr;
  Playing playing = nullptr;
  Pause pause = nullptr;
  Resume resume = nullptr;
  SetPostMix setPostMix = nullptr;
  LoadMus loadMus = nullptr;
  FreeMusic freeMusic = nullptr;
  PlayMusic playMusic = nullptr;
  HaltMusic haltMusic = nullptr;
  PauseMusic pauseMusic = nullptr;
  ResumeMusic resumeMusic = nullptr;
  PlayingMusic playingMusic = nullptr;
  VolumeMusic volumeMusic = nullptr;
  MusicDuration musicDuration = nullptr;
};

}  // namespace engine
