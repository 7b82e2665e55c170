/*
 * Gives a test its own assets folder and puts short sounds in it, either a computed WAV tone or a
 * copied OGG clip. The WAV numbers are written byte by byte, lowest first as the format requires,
 * so the machine's own byte order does not matter.
 */
#include "support/TestSounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

#include "engine/assets/Assets.h"

namespace testing_support {
namespace {

void Put16(std::ofstream& out, std::uint16_t v) {
  char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
  out.write(b, 2);
}

void Put32(std::ofstream& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
}

}  // namespace

std::filesystem::path UseTestAssets() {
  const auto* info = testing::UnitTest::GetInstance()->current_test_info();
  // Outside a running test there is no test info, and the folder is called "assets".
  std::string name = info != nullptr ? std::string(info->test_suite_name()) + "." + info->name() : "assets";
  std::filesystem::path dir = std::filesystem::path(CARBCOURT_TEST_OUTPUT_DIR) / "assets" / name;
  // Clears what an earlier run of the same test left behind.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  engine::Assets::SetDirectory(dir);
  return dir;
}

void WriteWav(const std::filesystem::path& file, double seconds, int rate) {
  std::filesystem::create_directories(file.parent_path());
  // Rounded to whole frames: 0.25 s at 22050 gives 5512.5, so 5513 frames and 11026 data bytes.
  auto frames = static_cast<std::uint32_t>(std::lround(seconds * rate));
  std::uint32_t dataBytes = frames * 2;
  std::ofstream out(file, std::ios::binary);
  out.write("RIFF", 4);
  // The size counts what follows this field: 4 bytes for "WAVE", 24 for the format chunk and 8 for
  // the data chunk's header make 36, plus the samples.
  Put32(out, 36 + dataBytes);
  out.write("WAVE", 4);
  out.write("fmt ", 4);
  Put32(out, 16);                                    // size of the format block
  Put16(out, 1);                                     // PCM
  Put16(out, 1);                                     // mono
  Put32(out, static_cast<std::uint32_t>(rate));      // samples per second
  Put32(out, static_cast<std::uint32_t>(rate) * 2);  // bytes per second
  Put16(out, 2);                                     // bytes per frame
  Put16(out, 16);                                    // bits per sample
  out.write("data", 4);
  Put32(out, dataBytes);
  for (std::uint32_t i = 0; i < frames; ++i) {
    double s = std::sin(2.0 * 3.141592653589793 * 440.0 * i / rate) * 3000.0;
    // Goes through the signed type first, since converting a negative double straight to an
    // unsigned one is undefined; -1.0 becomes 0xFFFF.
    Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(s)));
  }
}

void CopyOggTone(const std::filesystem::path& file) {
  std::filesystem::create_directories(file.parent_path());
  std::filesystem::copy_file(
      std::filesystem::path(CARBCOURT_SOURCE_DIR) / "tests/engine/audio/clips/tone_quarter_second.ogg", file,
      std::filesystem::copy_options::overwrite_existing);
}

}  // namespace testing_support
