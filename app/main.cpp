#include <iostream>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/App.h"
#include "app/AppOptions.h"
#include "app/StopSignals.h"
#include "engine/core/StartTrace.h"

int main(int argc, char** argv) {
  engine::StartTrace::Mark("main entered");
#if defined(__GLIBC__)
  // Large blocks (decoded pages and sounds, the renderer's pixel copies) get pages of their own
  // that go back to the system when freed. Left to itself the allocator raises this bound to
  // the largest block freed so far, and a loaded page leaves a hole in the heap that is never
  // given back.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
  app::ParseResult parsed = app::ParseCommandLine(argc, argv);
  if (parsed.exitCode) return *parsed.exitCode;
  app::StopSignals::Install();
  return app::RunApp(parsed.options, std::cout, std::cerr);
}
