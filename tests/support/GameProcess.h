#pragma once

#include <string>

namespace testing_support {

// Runs the game binary and returns what it printed on stdout (and on stderr when `withErrors`).
std::string RunGame(const std::string& arguments, int* exitCode = nullptr, bool withErrors = false);

}  // namespace testing_support
