// The shipped sounds, checked against the audio table that names them.
//
// For every row of data/AudioData.csv the clip must sit where the loader looks
// (assets/MC/{kind}/{list}/{clip} + ".ogg", else ".wav"), decode through
// SDL_mixer, stay below full scale, last as long as its kind allows and, for
// the music, loop without a click at the seam. Every clip's problems are
// reported together in one message that names the clip.

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#ifndef CARBCOURT_SOURCE_DIR
#error "CARBCOURT_SOURCE_DIR must name the repository root"
#endif

namespace {

namespace fs = std::filesystem;

const fs::path kRoot{CARBCOURT_SOURCE_DIR};

// Loudest sample allowed, as a fraction of full scale: a little headroom so
// nothing clips after the mixer's resampling.
constexpr double kMaxPeak = 0.95;
// A clip quieter than this everywhere is broken (a silent render).
constexpr double kMinPeak = 0.05;
// An effect must start and end this close to silence, or it clicks.
constexpr double kMaxEdge = 0.05;
// Largest step allowed from the music's last sample back to its first.
constexpr double kMaxSeamJump = 0.02;
constexpr double kMinEffectSeconds = 0.05;
constexpr double kMaxEffectSeconds = 3.5;
constexpr double kMinMusicSeconds = 30.0;

struct AudioRow {
  int line = 0;  // 1-based line in the file
  std::vector<std::string> fields;
  std::string kind() const { return fields.size() > 1 ? fields[1] : ""; }
  std::string list() const { return fields.size() > 2 ? fields[2] : ""; }
  std::string clip() const { return fields.size() > 3 ? fields[3] : ""; }
};

std::string Trim(const std::string& s) {
  const auto isBlank = [](unsigned char c) { return std::isspace(c) != 0; };
  auto b = std::find_if_not(s.begin(), s.end(), isBlank);
  auto e = std::find_if_not(s.rbegin(), s.rend(), isBlank).base();
  return b < e ? std::string(b, e) : std::string();
}

// The game's dialect: cut at line feeds, skip the header and blank lines, cut
// at commas, no quoting, every field trimmed.
std::vector<AudioRow> ReadAudioTable() {
  std::ifstream in(kRoot / "data" / "AudioData.csv", std::ios::binary);
  std::vector<AudioRow> rows;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (number == 1 || Trim(line).empty()) {
      continue;
    }
    AudioRow row;
    row.line = number;
    std::stringstream cut(line);
    std::string field;
    while (std::getline(cut, field, ',')) {
      row.fields.push_back(Trim(field));
    }
    if (!line.empty() && line.back() == ',') {
      row.fields.emplace_back();
    }
    rows.push_back(row);
  }
  return rows;
}

// The path the loader resolves for a row, or an empty path if neither file exists.
fs::path ResolveClip(const AudioRow& row) {
  const fs::path base = kRoot / "assets" / "MC" / row.kind() / row.list() / row.clip();
  for (const char* ext : {".ogg", ".wav"}) {
    fs::path candidate = base;
    candidate += ext;
    if (fs::is_regular_file(candidate)) {
      return candidate;
    }
  }
  return {};
}

template <typename T>
bool ParseWhole(const std::string& text, T& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end;
}

// Every sound the game asks for by name; a missing row would play nothing.
const std::vector<std::tuple<std::string, std::string, std::string>> kSoundsTheGamePlays = {
    {"BGM", "BGM_游戏中", "BGM_游戏中"},     {"SFX", "SFX_UI", "SFX_按钮通用"},
    {"SFX", "SFX_UI", "SFX_选关按钮"},       {"SFX", "SFX_UI", "SFX_语言切换三角按钮"},
    {"SFX", "SFX_UI", "SFX_说中文"},         {"SFX", "SFX_UI", "SFX_说日语"},
    {"SFX", "SFX_UI", "SFX_一键三连1"},      {"SFX", "SFX_UI", "SFX_一键三连2"},
    {"SFX", "SFX_游戏胜利", "SFX_游戏胜利"}, {"SFX", "SFX_游戏失败", "SFX_游戏失败"},
    {"SFX", "SFX_吃饭", "SFX_吃小菜"},       {"SFX", "SFX_吃饭", "SFX_吞咽"},
    {"SFX", "SFX_吃饭", "SFX_开始干饭"},     {"SFX", "SFX_法庭", "SFX_进入法庭"},
    {"SFX", "SFX_法庭", "SFX_完美"},         {"SFX", "SFX_法庭", "SFX_一般"},
    {"SFX", "SFX_法庭", "SFX_勉强"},         {"SFX", "SFX_法庭", "SFX_失败"},
    {"SFX", "SFX_QTE", "SFX_点击"},          {"SFX", "SFX_QTE", "SFX_点击按钮"},
    {"SFX", "SFX_QTE", "SFX_一审通过"},      {"SFX", "SFX_QTE", "SFX_二审通过"},
    {"SFX", "SFX_QTE", "SFX_监督再审通过"},
};

// A decoded clip as the mixer will play it: the first channel, in [-1, 1].
struct Decoded {
  std::vector<double> samples;
  double seconds = 0.0;
  double peak = 0.0;  // over every channel
};

class SoundAssetsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_NE(Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG, 0)
        << "SDL_mixer cannot decode Ogg Vorbis: " << Mix_GetError();
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
    opened_ = true;
    // Another part of the program may have opened the mixer first; its format wins.
    ASSERT_NE(Mix_QuerySpec(&frequency_, &format_, &channels_), 0) << Mix_GetError();
  }

  static void TearDownTestSuite() {
    if (opened_) {
      Mix_CloseAudio();
      opened_ = false;
    }
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  // Reads one sample of the opened format as a fraction of full scale.
  static double SampleAt(const Uint8* p) {
    const int bits = SDL_AUDIO_BITSIZE(format_);
    if (SDL_AUDIO_ISFLOAT(format_)) {
      float f = 0.0f;
      std::memcpy(&f, p, sizeof f);
      return f;
    }
    if (bits == 8) {
      return SDL_AUDIO_ISSIGNED(format_) ? static_cast<Sint8>(*p) / 128.0 : (*p - 128) / 128.0;
    }
    if (bits == 16) {
      Uint16 u = 0;
      std::memcpy(&u, p, sizeof u);
      if (SDL_AUDIO_ISBIGENDIAN(format_) != (SDL_BYTEORDER == SDL_BIG_ENDIAN)) {
        u = SDL_Swap16(u);
      }
      return SDL_AUDIO_ISSIGNED(format_) ? static_cast<Sint16>(u) / 32768.0 : (u - 32768) / 32768.0;
    }
    Uint32 u = 0;
    std::memcpy(&u, p, sizeof u);
    if (SDL_AUDIO_ISBIGENDIAN(format_) != (SDL_BYTEORDER == SDL_BIG_ENDIAN)) {
      u = SDL_Swap32(u);
    }
    return static_cast<Sint32>(u) / 2147483648.0;
  }

  // Decodes a file with Mix_LoadWAV, which also reads Ogg Vorbis; false and the
  // mixer's message on failure.
  static bool Decode(const fs::path& path, Decoded& out, std::string& error) {
    Mix_Chunk* chunk = Mix_LoadWAV(path.string().c_str());
    if (chunk == nullptr) {
      error = Mix_GetError();
      return false;
    }
    const int sampleBytes = SDL_AUDIO_BITSIZE(format_) / 8;
    const int frameBytes = sampleBytes * channels_;
    const Uint32 frames = chunk->alen / static_cast<Uint32>(frameBytes);
    out.samples.resize(frames);
    out.peak = 0.0;
    for (Uint32 f = 0; f < frames; ++f) {
      const Uint8* frame = chunk->abuf + static_cast<size_t>(f) * frameBytes;
      for (int c = 0; c < channels_; ++c) {
        const double v = SampleAt(frame + c * sampleBytes);
        out.peak = std::max(out.peak, std::abs(v));
        if (c == 0) {
          out.samples[f] = v;
        }
      }
    }
    out.seconds = static_cast<double>(frames) / frequency_;
    Mix_FreeChunk(chunk);
    return true;
  }

  static double RmsOfLast(const std::vector<double>& s, double seconds) {
    const size_t n = std::min(s.size(), static_cast<size_t>(seconds * frequency_));
    double sum = 0.0;
    for (size_t i = s.size() - n; i < s.size(); ++i) {
      sum += s[i] * s[i];
    }
    return n == 0 ? 0.0 : std::sqrt(sum / static_cast<double>(n));
  }

  static inline bool opened_ = false;
  static inline int frequency_ = 0;
  static inline Uint16 format_ = 0;
  static inline int channels_ = 0;
};

TEST_F(SoundAssetsTest, AudioTableRowsAreWellFormed) {
  const std::vector<AudioRow> rows = ReadAudioTable();
  ASSERT_FALSE(rows.empty()) << "no rows in " << (kRoot / "data" / "AudioData.csv");
  std::set<int> ids;
  std::set<std::pair<std::string, std::string>> names;
  for (const AudioRow& row : rows) {
    std::vector<std::string> problems;
    if (row.fields.size() < 5) {
      problems.push_back("has " + std::to_string(row.fields.size()) + " fields, needs 5 (the game skips it)");
    } else {
      int id = 0;
      float volume = 0.0f;
      if (!ParseWhole(row.fields[0], id)) {
        problems.push_back("id '" + row.fields[0] + "' is not an integer");
      } else if (!ids.insert(id).second) {
        problems.push_back("id " + row.fields[0] + " is used twice");
      }
      if (row.kind() != "SFX" && row.kind() != "BGM") {
        problems.push_back("kind '" + row.kind() + "' is neither SFX nor BGM");
      }
      if (row.list().empty() || row.clip().empty()) {
        problems.push_back("list or clip name is empty");
      }
      if (!names.insert({row.list(), row.clip()}).second) {
        problems.push_back("list and clip name repeat an earlier row, which would shadow it");
      }
      if (!ParseWhole(row.fields[4], volume) || volume < 0.0f || volume > 1.0f) {
        problems.push_back("volume '" + row.fields[4] + "' is not a number in 0..1");
      }
    }
    std::string joined;
    for (const std::string& p : problems) {
      joined += "\n  - " + p;
    }
    EXPECT_TRUE(problems.empty()) << "AudioData.csv line " << row.line << " (" << row.clip()
                                  << "):" << joined;
  }
}

TEST_F(SoundAssetsTest, AudioTableHoldsEverySoundTheGamePlays) {
  const std::vector<AudioRow> rows = ReadAudioTable();
  for (const auto& sound : kSoundsTheGamePlays) {
    const bool found = std::any_of(rows.begin(), rows.end(), [&](const AudioRow& r) {
      return std::make_tuple(r.kind(), r.list(), r.clip()) == sound;
    });
    const auto& [kind, list, clip] = sound;
    EXPECT_TRUE(found) << "AudioData.csv has no row " << kind << "," << list << "," << clip;
  }
}

TEST_F(SoundAssetsTest, EveryClipDecodesCleanlyAndFitsItsKind) {
  const std::vector<AudioRow> rows = ReadAudioTable();
  ASSERT_FALSE(rows.empty());
  for (const AudioRow& row : rows) {
    if (row.fields.size() < 5) {
      continue;  // reported by AudioTableRowsAreWellFormed
    }
    const std::string where = "MC/" + row.kind() + "/" + row.list() + "/" + row.clip();
    std::vector<std::string> problems;
    const fs::path path = ResolveClip(row);
    Decoded d;
    std::string error;
    if (path.empty()) {
      problems.push_back("no .ogg or .wav file under assets/" + where);
    } else if (!Decode(path, d, error)) {
      problems.push_back("does not decode: " + error);
    } else {
      const bool music = row.kind() == "BGM";
      char buf[160];
      if (path.extension() == ".ogg") {
        fs::path shadowed = path;
        shadowed.replace_extension(".wav");
        if (fs::exists(shadowed)) {
          problems.push_back("a .wav beside the .ogg is never played: " + shadowed.filename().string());
        }
      }
      if (d.samples.empty()) {
        problems.push_back("decodes to no samples");
      } else {
        if (d.peak > kMaxPeak) {
          std::snprintf(buf, sizeof buf, "peak %.3f of full scale (clips; at most %.2f)", d.peak, kMaxPeak);
          problems.emplace_back(buf);
        }
        if (d.peak < kMinPeak) {
          std::snprintf(buf, sizeof buf, "peak %.4f of full scale: practically silent", d.peak);
          problems.emplace_back(buf);
        }
        const double lo = music ? kMinMusicSeconds : kMinEffectSeconds;
        const double hi = music ? 1e9 : kMaxEffectSeconds;
        if (d.seconds < lo || d.seconds > hi) {
          std::snprintf(buf, sizeof buf, "lasts %.3f s, outside %.2f..%.2f s", d.seconds, lo,
                        music ? INFINITY : hi);
          problems.emplace_back(buf);
        }
        const double first = d.samples.front();
        const double last = d.samples.back();
        if (music) {
          if (std::abs(last - first) > kMaxSeamJump) {
            std::snprintf(buf, sizeof buf, "loop seam jumps by %.4f of full scale (last %.4f, first %.4f)",
                          std::abs(last - first), last, first);
            problems.emplace_back(buf);
          }
          // A tail of silence would play as a gap each time the music wraps.
          if (RmsOfLast(d.samples, 0.1) < 0.01) {
            problems.emplace_back("the last 0.1 s are silent: the loop would stall at the seam");
          }
        } else if (std::abs(first) > kMaxEdge || std::abs(last) > kMaxEdge) {
          std::snprintf(buf, sizeof buf, "starts at %.3f or ends at %.3f of full scale: it clicks", first,
                        last);
          problems.emplace_back(buf);
        }
      }
    }
    std::string joined;
    for (const std::string& p : problems) {
      joined += "\n  - " + p;
    }
    EXPECT_TRUE(problems.empty()) << row.clip() << " (AudioData.csv line " << row.line << ", " << where
                                  << "):" << joined;
  }
}

}  // namespace
