#pragma once

#include <cstdint>
#include <string_view>

// The two kinds of sound list.
enum class AudioType : std::int32_t { SFX = 0, BGM = 1 };

inline constexpr std::string_view kAudioTypeNames[] = {"SFX", "BGM"};
