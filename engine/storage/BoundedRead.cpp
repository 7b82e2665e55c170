/*
 * Drains a descriptor into a string in 16 KiB chunks, keeping what arrived before an error.
 */
#include "engine/storage/BoundedRead.h"

#include <unistd.h>

#include <cerrno>

namespace engine {

int ReadUpTo(int fd, std::size_t maxBytes, std::string& text) {
  char buffer[16384];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return 0;
    text.append(buffer, static_cast<std::size_t>(n));
    // Text the caller passed in counts too.
    if (text.size() > maxBytes) return 0;
  }
}

}  // namespace engine
