// How soon a tap is heard: the mixer's chunk as opened (the smallest of 256, 512 and 1024 samples
// the device takes) and the measured time between two mixing callbacks, beside a bare SDL audio
// device opened with the same chunk. Without a sound device SDL's "dummy" driver stands in,
// which keeps the same timing. Also the cost of one log line after a million, beside a bare
// vector append: bounded records cost the same on the millionth line as on the first. The same
// for one tap's sound: `PlayOneShot` after a million plays, beside a bare append of the same
// record (headless, the recorder stands in for the device).
//
//   ./build/release/bench/AudioBench

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "BenchSetup.h"
#include "PairedTimer.h"
#include "engine/assembly/BuildEngine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace {

constexpr Uint32 kListenMs = 400;

std::atomic<std::uint64_t> g_bareCallbacks{0};
void BareCallback(void*, Uint8* stream, int len) {
  SDL_memset(stream, 0, static_cast<std::size_t>(len));
  g_bareCallbacks.fetch_add(1);
}

// The bare program: SDL alone, the same format and chunk, silence.
double BareCallbackPeriod(int samples) {
  SDL_AudioSpec want{};
  want.freq = engine::MixerDevice::kFrequency;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = static_cast<Uint16>(samples);
  want.callback = BareCallback;
  SDL_AudioSpec have{};
  SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) return 0.0;
  g_bareCallbacks = 0;
  SDL_PauseAudioDevice(device, 0);
  Uint64 start = SDL_GetPerformanceCounter();
  SDL_Delay(kListenMs);
  std::uint64_t count = g_bareCallbacks.load();
  double seconds = static_cast<double>(SDL_GetPerformanceCounter() - start) /
                   static_cast<double>(SDL_GetPerformanceFrequency());
  SDL_CloseAudioDevice(device);
  return count > 0 ? seconds / static_cast<double>(count) : 0.0;
}

void BM_MixerCallbackPeriod(benchmark::State& state) {
  engine::MixerDevice device;
  std::string error;
  if (!device.Open(nullptr, &error) && !device.Open("dummy", &error)) {
    state.SkipWithError(error.c_str());
    for (auto _ : state) {
    }
    return;
  }
  for (auto _ : state) SDL_Delay(kListenMs);
  double period = device.measuredCallbackPeriod();
  int chunk = device.chunkSamples();
  std::string driver = device.driver();
  device.Close();
  // The bare device: the same driver, started again after the mixer device closed it.
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
  SDL_InitSubSystem(SDL_INIT_AUDIO);
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  double bare = BareCallbackPeriod(chunk);
  double bareOld = BareCallbackPeriod(1024);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  state.counters["chunk_samples"] = chunk;
  state.counters["callback_ms"] = period * 1e3;
  state.counters["bare_callback_ms"] = bare * 1e3;
  state.counters["ratio"] = bare > 0.0 ? period / bare : 0.0;
  state.counters["bare_1024_callback_ms"] = bareOld * 1e3;
  state.SetLabel(driver);
}
BENCHMARK(BM_MixerCallbackPeriod)->Iterations(1)->Unit(benchmark::kMillisecond);

// Argument: lines logged before the measurement.
void BM_LogLineAfter(benchmark::State& state) {
  engine::Logger::Instance().SetStderrSink(false);
  engine::Engine engine;
  for (std::int64_t i = 0; i < state.range(0); ++i) engine::Log("warm-up line");
  std::vector<std::string> bare;
  bare.reserve(1 << 20);
  PairedTimer timer;
  timer.Run(
      state, [] { engine::Log("a tap landed"); },
      [&bare] {
        if (bare.size() == bare.capacity()) bare.clear();
        bare.emplace_back("a tap landed");
      });
  timer.Report(state);
}
BENCHMARK(BM_LogLineAfter)
    ->Arg(0)
    ->Arg(1000000)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(20000);

// Argument: one-shots played before the measurement, one a frame (a player tapping as fast as
// frames come), so voices end and are let go as they do in play; only the play itself is timed.
void BM_PlayOneShotAfter(benchmark::State& state) {
  auto engine = engine::BuildEngine(bench_support::QuietDevices(3));
  engine->scenes().Register(
      "Table", [](engine::Scene& s) { s.CreateRoot("Diner").AddComponent<engine::AudioSource>(); });
  engine->Start("Table");
  auto* source = engine->scenes().activeScene()->FindRoot("Diner")->GetComponent<engine::AudioSource>();
  std::shared_ptr<engine::AudioClip> clip = engine::AudioClip::Load("MC/SFX/SFX_吃饭/SFX_吞咽");
  if (source == nullptr || clip == nullptr) {
    state.SkipWithError("no diner's sound to play");
    return;
  }
  auto play = [&] {
    engine->Step();
    auto start = std::chrono::steady_clock::now();
    source->PlayOneShot(clip);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  for (std::int64_t i = 0; i < state.range(0); ++i) play();
  struct Record {
    std::shared_ptr<engine::AudioClip> clip;
    float volume = 1.0f;
  };
  std::vector<Record> bare;
  bare.reserve(1 << 16);
  PairedTimer timer;
  timer.RunSelfTimed(state, play, [&] {
    auto start = std::chrono::steady_clock::now();
    if (bare.size() == bare.capacity()) bare.clear();
    bare.push_back({clip, 1.0f});
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  });
  timer.Report(state);
}
BENCHMARK(BM_PlayOneShotAfter)
    ->Arg(0)
    ->Arg(1000000)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(20000);

}  // namespace
