#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

// A fresh folder for this test's sound files under the build's test output, made the engine's
// assets folder (so clips load by resource path relative to it).
std::filesystem::path UseTestAssets();

// Writes a mono 16-bit PCM WAV file holding a quiet tone of `seconds` at `rate` samples per
// second (folders are made as needed).
void WriteWav(const std::filesystem::path& file, double seconds, int rate = 22050);

// The committed quarter-second OGG tone, copied to `file`.
void CopyOggTone(const std::filesystem::path& file);

}  // namespace testing_support
