#pragma once

#include <cstdint>

namespace testing_support {

// Holds the open sound device still while it lives: SDL asks the mixer for no samples, so every
// voice stays where it is, however fast or slow the test runs; the device plays on when it ends.
// Tests of the mixer make it right after opening the mixer, before starting voices.
class HeldSoundDevice {
 public:
  HeldSoundDevice();
  ~HeldSoundDevice();
  HeldSoundDevice(const HeldSoundDevice&) = delete;
  HeldSoundDevice& operator=(const HeldSoundDevice&) = delete;

  // False when no sound device was open to hold.
  bool holding() const { return device_ != 0; }

 private:
  std::uint32_t device_ = 0;
};

}  // namespace testing_support
