#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/EngineModule.h"
#include "publisher/PlainDateTime.h"

// The device's calendar clock, as sign-in, stamina and the working-time rules read it: the time
// and the zone's offset from UTC. A run can set it (`--now`): it then starts at that moment and
// runs on with the engine's real time, so tests and scripts never read the machine's clock.
class WallClock final : public engine::EngineModule {
 public:
  struct Moment {
    std::int64_t unixMillis = 0;  // milliseconds since 1970-01-01 00:00 UTC
    int utcOffsetSeconds = 0;     // the device's zone at that moment
    // The local date and time on the device.
    PlainDateTime Local() const { return PlainDateTime::FromMillis(unixMillis + utcOffsetSeconds * 1000LL); }
  };

  struct Def {
    std::optional<Moment> start;  // empty: the machine's clock
  };

  explicit WallClock(Def def = {});

  // Now on the current engine's clock; the machine's clock when no engine carries one.
  static Moment Now();
  Moment now() const;
  void SetStart(std::optional<Moment> start);

  // "2024-10-12T10:00:00+08:00", "2024-10-12 10:00", "2024-10-12T02:00:00Z"; without an offset the
  // machine's zone at that moment. Null with a message on anything else.
  static std::optional<Moment> Parse(std::string_view text, std::string* error);
  static Moment System();

 private:
  std::optional<Moment> start_;
  double startRealSeconds_ = 0.0;  // engine real time when the start was set
};
