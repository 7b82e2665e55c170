#pragma once

// The bare programs' peak resident size, as the game's memory report reads its own: VmHWM of
// /proc/self/status, in bytes; 0 where there is none.
#include <cstdio>
#include <cstdlib>
#include <cstring>

inline unsigned long long PeakResidentBytes() {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (status == nullptr) return 0;
  char line[256];
  unsigned long long kilobytes = 0;
  while (std::fgets(line, sizeof line, status) != nullptr) {
    if (std::strncmp(line, "VmHWM:", 6) == 0) kilobytes = std::strtoull(line + 6, nullptr, 10);
  }
  std::fclose(status);
  return kilobytes * 1024u;
}
