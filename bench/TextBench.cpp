// What text costs a frame, beside a bare SDL_ttf program doing the same work in the same window
// (each string rendered whole with TTF_RenderUTF8_Blended, made a texture and drawn), in turns:
//
//   BM_NewTextScreen    a screen of new text: 26 lines of 50 characters (1,300 glyphs) appear
//   BM_NewGlyphs300     300 characters never drawn at this size appear
//   …Threads            the same with glyph threads, as the game on the real clock
//   BM_ChangingLabels   three clocks change every frame among 20 steady labels: frame time,
//                       p99, and the glyphs rendered per frame (the bare program keeps the steady
//                       labels as textures and renders the three clocks every frame)
//   BM_PagesOver50s     50 s of play-like text (the clocks, a new screen of text every 5 s):
//                       glyph pages in use at the end, and what they take on the graphics device
//                       and in main memory
//
// The screens are made of the characters of the game's tables (data/*.csv), cycled; each new
// screen uses a pixel size not drawn before, so every different character of it is a glyph new
// to the atlas (`distinct_glyphs`, beside the time; `repertoire`: the tables' characters).
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" ./build/release/bench/TextBench   (headless without a display)

#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

#include "BareQuads.h"
#include "BareText.h"
#include "BenchSetup.h"
#include "CountdownLabel.h"
#include "engine/assembly/BuildEngine.h"
#include "engine/assembly/MemoryReport.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Textures.h"
#include "engine/render/Utf8.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

constexpr int kScreenLines = 26;
constexpr int kLineCharacters = 50;
constexpr int kSteadyLabels = 20;
constexpr int kClocks = 3;

double Percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<std::size_t>(static_cast<double>(v.size()) * p))];
}

// Every character the game's tables write (data/*.csv) that the Chinese face holds, in the
// order they first appear: new screens of text are made of the characters players really see.
std::vector<std::string> GameCharacters() {
  std::vector<std::filesystem::path> tables;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(CARBCOURT_SOURCE_DIR) + "/data")) {
    if (entry.path().extension() == ".csv") tables.push_back(entry.path());
  }
  std::sort(tables.begin(), tables.end());
  FontFile file = FontSettings::Find(Textures::assetsRoot()).chinese;
  TTF_Init();
  TTF_Font* font = TTF_OpenFontIndex(file.path.c_str(), 20, file.index);
  std::vector<std::string> out;
  std::unordered_set<char32_t> seen;
  for (const auto& table : tables) {
    std::ifstream in(table, std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (std::size_t i = 0; i < all.size();) {
      std::size_t start = i;
      char32_t c = Utf8::Next(all, i);
      if (c <= 0x20 || c == 0xfeff || c == 0xfffd || c == ',' || c == '"') continue;
      if (font != nullptr && TTF_GlyphIsProvided32(font, c) == 0) continue;
      if (seen.insert(c).second) out.push_back(all.substr(start, i - start));
    }
  }
  if (font != nullptr) TTF_CloseFont(font);
  TTF_Quit();
  return out;
}

const std::vector<std::string>& Repertoire() {
  static const std::vector<std::string> characters = GameCharacters();
  return characters;
}

// How many different characters `lines` hold: the glyphs a screen of them needs at one size.
std::size_t DistinctCharacters(const std::vector<std::string>& lines) {
  std::unordered_set<char32_t> seen;
  for (const std::string& line : lines) {
    for (std::size_t i = 0; i < line.size();) seen.insert(Utf8::Next(line, i));
  }
  return seen.size();
}

double Median(std::vector<double> v) { return Percentile(std::move(v), 0.5); }

// The calling thread's processor time, in milliseconds.
double ThreadMilliseconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// `count` lines of `length` characters, cycling through the game's characters from `offset`.
std::vector<std::string> Lines(int count, int length, std::size_t offset) {
  const std::vector<std::string>& characters = Repertoire();
  std::vector<std::string> lines;
  for (int l = 0; l < count; ++l) {
    std::string line;
    for (int c = 0; c < length; ++c)
      line += characters[(offset + static_cast<std::size_t>(l * length + c)) % characters.size()];
    lines.push_back(line);
  }
  return lines;
}

std::unique_ptr<Engine> MakeEngine() {
  EngineDevicesDef devices = bench_support::QuietDevices(7);
  if (bench_support::HasDisplay()) {
    devices.window = WindowDef{.title = "text bench", .width = 1920, .height = 1080};
  }
  return BuildEngine(std::move(devices));
}

// A canvas of `lines` labels (one line each, 40 canvas units apart) and `clocks` clocks.
struct TextScene {
  std::vector<Text*> labels;
  std::vector<CountdownLabel*> clocks;
};

TextScene Build(Engine& engine, int lines, int clocks) {
  TextScene out;
  engine.scenes().Register("Text", [&out, lines, clocks](Scene& s) {
    bench_support::AddMainCamera(s);
    GameObject& canvas = bench_support::AddCanvas(s);
    for (int i = 0; i < lines + clocks; ++i) {
      Text& t =
          bench_support::AddLabel(canvas, {10.0f, 10.0f + static_cast<float>(i) * 40.0f}, {1900.0f, 40.0f});
      t.fontSize = 34;
      t.color = Color::White();
      t.horizontalOverflow = HorizontalWrapMode::Overflow;
      if (i < lines) {
        out.labels.push_back(&t);
      } else {
        auto& clock = t.gameObject().AddComponent<CountdownLabel>();
        clock.label = &t;
        out.clocks.push_back(&clock);
      }
    }
  });
  engine.Start("Text");
  engine.Step();
  return out;
}

// The window's renderer, for the bare programs to draw with (none headless).
SDL_Renderer* RendererOf(Engine& engine) {
  auto* platform = engine.GetModule<SdlPlatform>();
  return platform != nullptr && platform->ok() ? platform->renderer() : nullptr;
}

// The bare program keeps `lines` as textures, one a row (40 px apart, as the engine's labels).
void BareKeep(BareText& bare, int size, const std::vector<std::string>& lines) {
  for (std::size_t i = 0; i < lines.size(); ++i)
    bare.Keep(FontFace::Chinese, size, lines[i], 10, 10 + static_cast<int>(i) * 40);
}

// One frame of the bare program: its kept labels, then `lines` rendered anew on the rows from
// `firstRow`.
void BareFrame(BareText& bare, int size, const std::vector<std::string>& lines, int firstRow) {
  bare.Clear();
  bare.DrawKept();
  int y = 10 + firstRow * 40;
  for (const std::string& line : lines) {
    bare.Draw(FontFace::Chinese, size, line, 10, y);
    y += 40;
  }
  bare.Present();
}

// Screens of new text, each at a pixel size not drawn before: the engine's frames that show it
// against the bare programs'. With glyph threads (as the game runs on the real clock) the text
// shows some frames after the one that set it; frames then come every 1/60 s, and each screen
// counts its worst frame until all its text is drawn (`ms`), beside the first (`first_ms`) and
// how many frames later the text showed (`frames_late`, the most of any screen). The same
// screen's frames once all of it is in (`steady_ms`) draw the same quads and render nothing:
// `text_ms`, the worst frame less the steady one, is what the new text itself cost. Beside them,
// a bare SDL_ttf program renders the screen's lines anew (`bare_ms`, `ratio`), then draws them
// kept as textures (`bare_steady_ms`): its new text cost `bare_text_ms`, against the engine's in
// `text_ratio`; and a bare SDL program draws the engine's steady frame, the same glyph quads
// from pictures of the pages' size (`bare_quads_ms`, `steady_ratio`). The same text costs
// counted in time on the frame's thread (`text_cpu_ms`, `bare_text_cpu_ms`, `text_cpu_ratio`)
// leave out what the driver and the window system, on the same cores, made the frame wait.
void RunNewScreens(benchmark::State& state, int lines, int length, int threads) {
  auto engine = MakeEngine();
  TextScene scene = Build(*engine, lines, 0);
  BareText bare(RendererOf(*engine));
  TextCache& cache = engine->GetModule<RenderSystem>()->textCache();
  cache.SetGlyphThreads(threads);
  int size = 20;
  std::size_t offset = 0;
  std::vector<std::string> texts;
  std::uint64_t glyphs = 0;
  // Fonts are opened outside the timing, for both: the frame's work is the text's.
  auto next = [&] {
    ++size;
    offset += 7;
    texts = Lines(lines, length, offset);
    cache.WarmUp(FontFace::Chinese, size, {" "});
    bare.Font(FontFace::Chinese, size);
    glyphs = cache.glyphRenders();
  };
  using Clock = std::chrono::steady_clock;
  const auto frame = std::chrono::microseconds(16667);
  constexpr int kSteadyFrames = 5;
  std::uint64_t rendered = 0;
  std::size_t distinct = 0;
  int late = 0;
  std::vector<double> engineTimes;
  std::vector<double> firstTimes;
  std::vector<double> steadyTimes;
  std::vector<double> textTimes;
  std::vector<double> bareTimes;
  std::vector<double> bareQuadTimes;
  std::vector<double> bareSteadyTimes;
  std::vector<double> bareTextTimes;
  std::vector<double> textCpuTimes;
  std::vector<double> bareTextCpuTimes;
  // Each frame's time on the frame's own thread beside its wall time (`cpu`, of the last frame
  // paced): what the engine itself did, whatever the driver and the window system on the same
  // cores made it wait for.
  double cpu = 0.0;
  // Every frame, the engine's and the bare programs', starts on a turn of the 1/60 s clock, as
  // frames do in play: each finds the window system done with the one before.
  auto turn = Clock::now();
  auto paced = [&](auto&& work) {
    turn = std::max(turn + frame, Clock::now());
    std::this_thread::sleep_until(turn);
    const double start = ThreadMilliseconds();
    const double wall = bench_support::Milliseconds(work);
    cpu = ThreadMilliseconds() - start;
    return wall;
  };
  for (auto _ : state) {
    next();
    distinct += DistinctCharacters(texts);
    // Canvas 1920 wide in a 1920 window: font size is the pixel size.
    double first = paced([&] {
      for (int i = 0; i < lines; ++i) {
        scene.labels[static_cast<std::size_t>(i)]->fontSize = size;
        scene.labels[static_cast<std::size_t>(i)]->text = texts[static_cast<std::size_t>(i)];
      }
      engine->Step();
    });
    double worst = first;
    double worstCpu = cpu;
    int frames = 0;
    for (; cache.waiting() && frames < 60; ++frames) {
      worst = std::max(worst, paced([&] { engine->Step(); }));
      worstCpu = std::max(worstCpu, cpu);
    }
    late = std::max(late, frames);
    std::vector<double> steady;
    std::vector<double> steadyCpu;
    for (int i = 0; i < kSteadyFrames; ++i) {
      steady.push_back(paced([&] { engine->Step(); }));
      steadyCpu.push_back(cpu);
    }
    textCpuTimes.push_back(worstCpu - Median(steadyCpu));
    std::vector<double> bareQuads;
    if (auto* platform = engine->GetModule<SdlPlatform>(); platform != nullptr && platform->ok()) {
      BareQuads quads(platform->renderer());
      quads.AddDrawList(engine->GetModule<RenderSystem>()->lastDrawList());
      for (int i = 0; i < kSteadyFrames; ++i) bareQuads.push_back(paced([&] { quads.Frame(); }));
    }
    bareTimes.push_back(paced([&] { BareFrame(bare, size, texts, 0); }));
    const double bareCpu = cpu;
    // The bare program's frames once its screen is kept as textures: what its new text cost is
    // its first frame less these.
    BareKeep(bare, size, texts);
    std::vector<double> bareSteady;
    std::vector<double> bareSteadyCpu;
    for (int i = 0; i < kSteadyFrames; ++i) {
      bareSteady.push_back(paced([&] { BareFrame(bare, size, {}, 0); }));
      bareSteadyCpu.push_back(cpu);
    }
    bare.Forget();
    bareTextCpuTimes.push_back(bareCpu - Median(bareSteadyCpu));
    bareSteadyTimes.push_back(Median(bareSteady));
    bareTextTimes.push_back(bareTimes.back() - bareSteadyTimes.back());
    engineTimes.push_back(worst);
    firstTimes.push_back(first);
    steadyTimes.push_back(Median(steady));
    textTimes.push_back(worst - steadyTimes.back());
    if (!bareQuads.empty()) bareQuadTimes.push_back(Median(bareQuads));
    state.SetIterationTime(engineTimes.back() / 1e3);
    rendered += cache.glyphRenders() - glyphs;
  }
  double e = Median(engineTimes);
  double b = Median(bareTimes);
  state.counters["ms"] = e;
  state.counters["first_ms"] = Median(firstTimes);
  state.counters["steady_ms"] = Median(steadyTimes);
  state.counters["text_ms"] = Median(textTimes);
  state.counters["frames_late"] = late;
  state.counters["threads"] = threads;
  state.counters["bare_ms"] = b;
  state.counters["ratio"] = b > 0.0 ? e / b : 0.0;
  const double bareText = Median(bareTextTimes);
  state.counters["bare_steady_ms"] = Median(bareSteadyTimes);
  state.counters["bare_text_ms"] = bareText;
  state.counters["text_ratio"] = bareText > 0.0 ? Median(textTimes) / bareText : 0.0;
  const double bareTextCpu = Median(bareTextCpuTimes);
  state.counters["text_cpu_ms"] = Median(textCpuTimes);
  state.counters["bare_text_cpu_ms"] = bareTextCpu;
  state.counters["text_cpu_ratio"] = bareTextCpu > 0.0 ? Median(textCpuTimes) / bareTextCpu : 0.0;
  if (!bareQuadTimes.empty()) {
    const double quads = Median(bareQuadTimes);
    state.counters["bare_quads_ms"] = quads;
    state.counters["steady_ratio"] = quads > 0.0 ? Median(steadyTimes) / quads : 0.0;
  }
  auto screens = static_cast<double>(engineTimes.size());
  // Each screen is at a size never drawn before: every different character in it is a new glyph.
  state.counters["distinct_glyphs"] = static_cast<double>(distinct) / screens;
  state.counters["glyphs_rendered"] = static_cast<double>(rendered) / screens;
  // Of those, drawn by the frame itself (all of them without threads), and drawn by the threads
  // (any the frame drew too among them).
  state.counters["frame_glyphs"] = static_cast<double>(cache.atlas().frameRenders()) / screens;
  state.counters["thread_glyphs"] = static_cast<double>(cache.atlas().threadRenders()) / screens;
  state.counters["repertoire"] = static_cast<double>(Repertoire().size());
  state.counters["pages"] = static_cast<double>(cache.atlas().pageCount());
}

// As the game runs under the fixed clock (every glyph drawn in the frame that needs it) and on
// the real clock (glyph threads).
void BM_NewTextScreen(benchmark::State& state) { RunNewScreens(state, kScreenLines, kLineCharacters, 0); }
void BM_NewGlyphs300(benchmark::State& state) { RunNewScreens(state, 6, 50, 0); }
void BM_NewTextScreenThreads(benchmark::State& state) {
  RunNewScreens(state, kScreenLines, kLineCharacters, TextCache::MachineGlyphThreads());
}
void BM_NewGlyphs300Threads(benchmark::State& state) {
  RunNewScreens(state, 6, 50, TextCache::MachineGlyphThreads());
}

// The engine's frames against a bare SDL_ttf program doing the same work in the same window:
// the 20 steady labels rendered once and kept as textures, drawn every frame, and the three
// clocks rendered, made textures and drawn every frame, at the same size; and against the
// engine's own last frame drawn by bare SDL (`bare_quads_ms`: the glyph quads from the page's
// picture, what the driver alone costs). In turns, frame by frame, so load falls on all alike.
// Beside each median, its time on the frame's own thread (`cpu_ms`, `bare_cpu_ms`,
// `bare_quads_cpu_ms`; `cpu_p99_ms`: whether a slow frame was the engine's work or its wait).
void BM_ChangingLabels(benchmark::State& state) {
  auto engine = MakeEngine();
  TextScene scene = Build(*engine, kSteadyLabels, kClocks);
  std::vector<std::string> steady;
  for (std::size_t i = 0; i < scene.labels.size(); ++i) {
    steady.push_back(Lines(1, 30, i * 30).front());
    scene.labels[i]->text = steady.back();
  }
  BareText bare(RendererOf(*engine));
  bare.Font(FontFace::Chinese, 34);
  BareKeep(bare, 34, steady);
  for (int i = 0; i < 30; ++i) engine->Step();
  std::optional<BareQuads> quads;
  if (auto* platform = engine->GetModule<SdlPlatform>(); platform != nullptr && platform->ok()) {
    quads.emplace(platform->renderer());
    quads->AddDrawList(engine->GetModule<RenderSystem>()->lastDrawList());
  }
  TextCache& cache = engine->GetModule<RenderSystem>()->textCache();
  std::uint64_t glyphs = cache.glyphRenders();
  std::vector<double> engineFrames;
  std::vector<double> bareFrames;
  std::vector<double> quadFrames;
  std::vector<std::string> clockTexts(kClocks);
  // Each frame's time on the frame's own thread too: the engine's work and the driver's share
  // of it on the calling thread (Mesa sets up every triangle there), apart from the waiting.
  std::vector<double> engineCpu;
  std::vector<double> bareCpu;
  std::vector<double> quadCpu;
  auto timed = [](std::vector<double>& wall, std::vector<double>& cpu, auto&& work) {
    const double start = ThreadMilliseconds();
    wall.push_back(bench_support::Milliseconds(work));
    cpu.push_back(ThreadMilliseconds() - start);
  };
  for (auto _ : state) {
    timed(engineFrames, engineCpu, [&] { engine->Step(); });
    for (std::size_t i = 0; i < scene.clocks.size(); ++i) clockTexts[i] = scene.clocks[i]->label->text;
    timed(bareFrames, bareCpu, [&] { BareFrame(bare, 34, clockTexts, kSteadyLabels); });
    if (quads) timed(quadFrames, quadCpu, [&] { quads->Frame(); });
    state.SetIterationTime(engineFrames.back() / 1e3);
  }
  double e = Median(engineFrames);
  double b = Median(bareFrames);
  state.counters["ms"] = e;
  state.counters["bare_ms"] = b;
  state.counters["ratio"] = b > 0.0 ? e / b : 0.0;
  state.counters["cpu_ms"] = Median(engineCpu);
  state.counters["cpu_p99_ms"] = Percentile(engineCpu, 0.99);
  state.counters["bare_cpu_ms"] = Median(bareCpu);
  state.counters["p99_ms"] = Percentile(engineFrames, 0.99);
  state.counters["bare_p99_ms"] = Percentile(bareFrames, 0.99);
  if (!quadFrames.empty()) {
    state.counters["bare_quads_ms"] = Median(quadFrames);
    state.counters["bare_quads_p99_ms"] = Percentile(quadFrames, 0.99);
    state.counters["bare_quads_cpu_ms"] = Median(quadCpu);
  }
  double frames = static_cast<double>(engineFrames.size());
  state.counters["glyphs_per_frame"] =
      frames > 0 ? static_cast<double>(cache.glyphRenders() - glyphs) / frames : 0;
  state.counters["bare_renders_per_frame"] = kClocks;
}

// Beside the engine, frame by frame in turns, a bare SDL_ttf program doing the same: it keeps
// each new screen's labels as textures (rendered in the frame the screen changes) and renders
// the three clocks every frame; its texture memory at the end is the kept labels'.
void BM_PagesOver50s(benchmark::State& state) {
  auto engine = MakeEngine();
  TextScene scene = Build(*engine, 12, kClocks);
  TextCache& cache = engine->GetModule<RenderSystem>()->textCache();
  BareText bare(RendererOf(*engine));
  bare.Font(FontFace::Chinese, 34);
  std::vector<double> frames;
  std::vector<double> bareFrames;
  std::vector<std::string> clockTexts(kClocks);
  for (auto _ : state) {
    for (int frame = 0; frame < 50 * 60; ++frame) {
      std::vector<std::string> lines;
      int size = 0;
      if (frame % 300 == 0) {
        // A new screen of text every 5 s, at one of the menu's and play scene's sizes.
        lines = Lines(static_cast<int>(scene.labels.size()), 30, static_cast<std::size_t>(frame / 300) * 41);
        size = 30 + (frame / 300) % 5 * 6;
        bare.Font(FontFace::Chinese, size);
        for (std::size_t i = 0; i < lines.size(); ++i) {
          scene.labels[i]->text = lines[i];
          scene.labels[i]->fontSize = size;
        }
      }
      frames.push_back(bench_support::Milliseconds([&] { engine->Step(); }));
      for (std::size_t i = 0; i < scene.clocks.size(); ++i) clockTexts[i] = scene.clocks[i]->label->text;
      bareFrames.push_back(bench_support::Milliseconds([&] {
        if (!lines.empty()) {
          bare.Forget();
          BareKeep(bare, size, lines);
        }
        BareFrame(bare, 34, clockTexts, static_cast<int>(scene.labels.size()));
      }));
    }
  }
  const GlyphAtlas& atlas = cache.atlas();
  state.counters["pages"] = static_cast<double>(atlas.pageCount());
  // What the pages take, read as the memory report reads it: on the graphics device (the
  // renderer's text pages, nothing headless) and in main memory (the pages' own pixels, alpha).
  const nlohmann::ordered_json textures = MemoryReport::Build(*engine)["textures"];
  std::uint64_t held = 0;
  for (const auto& picture : textures["pictures"]) {
    if (picture["name"] == "glyphs") held = picture["held"].get<std::uint64_t>();
  }
  constexpr double kMegabyte = 1024.0 * 1024.0;
  state.counters["text_device_MB"] = textures["text"].get<double>() / kMegabyte;
  state.counters["text_main_MB"] = static_cast<double>(held) / kMegabyte;
  const double bareDevice = static_cast<double>(bare.keptBytes()) / kMegabyte;
  state.counters["bare_text_device_MB"] = bareDevice;
  state.counters["device_ratio"] = bareDevice > 0.0 ? state.counters["text_device_MB"] / bareDevice : 0.0;
  state.counters["evictions"] = static_cast<double>(atlas.evictions());
  state.counters["glyphs_rendered"] = static_cast<double>(cache.glyphRenders());
  const double e = Median(frames);
  const double b = Median(bareFrames);
  state.counters["median_ms"] = e;
  state.counters["bare_median_ms"] = b;
  state.counters["ratio"] = b > 0.0 ? e / b : 0.0;
  state.counters["p99_ms"] = Percentile(frames, 0.99);
  state.counters["bare_p99_ms"] = Percentile(bareFrames, 0.99);
}

}  // namespace

BENCHMARK(BM_NewTextScreen)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NewGlyphs300)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NewTextScreenThreads)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NewGlyphs300Threads)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChangingLabels)->Iterations(600)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PagesOver50s)->Iterations(1)->Unit(benchmark::kMillisecond);
