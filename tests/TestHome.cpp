// Tests never reach the developer's home folder. Each test that runs the game gives it its own
// --data-dir; in case one forgets, the home and data-home variables of every test program (and of
// the game it starts) point into the build folder, and no inherited data-folder variable counts.
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace {

const bool kHomeSealed = [] {
  std::filesystem::path home = std::filesystem::path(CARBCOURT_TEST_OUTPUT_DIR) / "home";
  std::filesystem::create_directories(home);
  ::setenv("HOME", home.c_str(), 1);
  ::setenv("XDG_DATA_HOME", (home / ".local/share").c_str(), 1);
  ::unsetenv("CARBCOURT_DATA_DIR");
  return true;
}();

}  // namespace
