#pragma once
// The motors of one game pad, through the force feedback of its Linux event
// device: one rumble effect (the strong, low-frequency motor and the weak,
// high-frequency one) is uploaded, played and stopped. A pad without force
// feedback, or whose event device cannot be opened for writing, says so once
// through the platform notices and stays still.
#include <cstdint>
#include <string>

namespace Platform {

class PadRumble {
 public:
  // The event device ("/dev/input/eventN") of the input device named name,
  // looked up by name under sysfsInput; of several with that name, the one
  // at occurrence (0 first) in the order of their numbers. Empty when there
  // is none.
  static std::string EventDeviceFor(const std::string& name, int occurrence = 0,
                                    const std::string& sysfsInput = "/sys/class/input");

  // Opened on first use; devicePath may be empty (a pad with no event device).
  explicit PadRumble(std::string devicePath);
  ~PadRumble();
  PadRumble(const PadRumble&) = delete;
  PadRumble& operator=(const PadRumble&) = delete;

  // Runs the motors at these magnitudes (0..65535) for durationMs (0: until
  // changed); both magnitudes 0 stop them. False when the pad cannot rumble.
  bool Set(uint16_t strong, uint16_t weak, uint32_t durationMs);

 private:
  bool Open();
  void Fail(const std::string& why);

  std::string _path;
  int _fd = -1;
  int _effectId = -1;
  bool _failed = false;
};

}  // namespace Platform
