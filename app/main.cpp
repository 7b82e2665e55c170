#include <iostream>

#include "app/App.h"
#include "app/AppOptions.h"
#include "app/StopSignals.h"

int main(int argc, char** argv) {
  app::ParseResult parsed = app::ParseCommandLine(argc, argv);
  if (parsed.exitCode) return *parsed.exitCode;
  app::StopSignals::Install();
  return app::RunApp(parsed.options, std::cout, std::cerr);
}
