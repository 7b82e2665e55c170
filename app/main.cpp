#include <iostream>

#include "app/App.h"
#include "app/AppOptions.h"

int main(int argc, char** argv) {
  app::ParseResult parsed = app::ParseCommandLine(argc, argv);
  if (parsed.exitCode) return *parsed.exitCode;
  return app::RunApp(parsed.options, std::cout, std::cerr);
}
