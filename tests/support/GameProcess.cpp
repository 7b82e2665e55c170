#include "support/GameProcess.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <memory>

namespace testing_support {

std::string RunGame(const std::string& arguments, int* exitCode, bool withErrors) {
  std::string command =
      std::string(CARBCOURT_BINARY) + " " + arguments + (withErrors ? " 2>&1" : " 2>/dev/null");
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string out;
  std::array<char, 4096> buffer{};
  std::size_t n = 0;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0) out.append(buffer.data(), n);
  int status = pclose(pipe.release());
  if (exitCode != nullptr) *exitCode = WEXITSTATUS(status);
  return out;
}

}  // namespace testing_support
