#pragma once

#include <cstddef>
#include <string>

namespace engine {

// Appends what the open file `fd` holds to `text`, to its end or until `text` holds more than
// `maxBytes`: one read past the bound, so an endless or huge file stops there and the caller
// sees it is too large. Returns 0, or the errno of a read that failed (interrupted reads are
// retried). Leaves `fd` open.
int ReadUpTo(int fd, std::size_t maxBytes, std::string& text);

}  // namespace engine
