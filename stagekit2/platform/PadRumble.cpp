/*
 * Drives one pad's rumble through the force feedback calls of Linux event devices. Set opens the
 * device on first use, uploads or updates a single effect, then writes an event that plays or
 * stops it. The descriptor and the effect id carry over between calls, and the destructor uses
 * both to stop the motors and remove the effect before closing. A failure to open the device or
 * upload the effect is remembered, so later calls return false without a second try or notice.
 */
#include "stagekit2/platform/PadRumble.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/input.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include "stagekit2/platform/Notice.h"

namespace Platform {

namespace {

constexpr const char* kEventPrefix = "event";
constexpr uint32_t kLongestTimedEffectMs = 0xFFFF;

// The "eventN" entries of the folder, by their number.
std::vector<int> EventNumbers(const std::string& folder) {
  std::vector<int> numbers;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return numbers;
  const size_t prefix = std::strlen(kEventPrefix);
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name.compare(0, prefix, kEventPrefix) != 0 || name.size() == prefix) continue;
    if (name.find_first_not_of("0123456789", prefix) != std::string::npos) continue;
    numbers.push_back(std::atoi(name.c_str() + prefix));
  }
  ::closedir(dir);
  // readdir promises no order. Sorting by number puts event2 before event10, which sorting by name
  // would not.
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

std::string FirstLine(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

bool HasBit(const unsigned long* bits, int bit) {
  constexpr int kBitsPerLong = static_cast<int>(sizeof(unsigned long) * 8);
  // With 64-bit longs, bit 80 is bit 16 of word 1.
  return (bits[bit / kBitsPerLong] >> (bit % kBitsPerLong)) & 1UL;
}

}  // namespace

std::string PadRumble::EventDeviceFor(const std::string& name, int occurrence, const std::string& sysfsInput) {
  if (name.empty()) return {};
  for (int number : EventNumbers(sysfsInput)) {
    const std::string entry = sysfsInput + "/" + kEventPrefix + std::to_string(number);
    if (FirstLine(entry + "/device/name") != name) continue;
    // Counts down on matching names only: occurrence 1 passes over the first match and returns the
    // second.
    if (occurrence-- == 0) return "/dev/input/" + std::string(kEventPrefix) + std::to_string(number);
  }
  return {};
}

PadRumble::PadRumble(std::string devicePath) : _path(std::move(devicePath)) {}

PadRumble::~PadRumble() {
  if (_fd < 0) return;
  if (_effectId >= 0) {
    Set(0, 0, 0);
    ::ioctl(_fd, EVIOCRMFF, _effectId);
  }
  ::close(_fd);
}

void PadRumble::Fail(const std::string& why) {
  _failed = true;
  Notice("game pad " + (_path.empty() ? std::string("without an event device") : _path) + ": " + why +
         "; it will not vibrate");
}

bool PadRumble::Open() {
  if (_path.empty()) {
    Fail("no force feedback device found");
    return false;
  }
  _fd = ::open(_path.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
  if (_fd < 0) {
    Fail(std::string("cannot be opened for writing (") + std::strerror(errno) + ")");
    return false;
  }
  // Rounds up to whole longs: 128 feature bits take two 64-bit longs.
  unsigned long features[(FF_MAX + 1 + sizeof(unsigned long) * 8 - 1) / (sizeof(unsigned long) * 8)] = {};
  if (::ioctl(_fd, EVIOCGBIT(EV_FF, sizeof features), features) < 0 || !HasBit(features, FF_RUMBLE)) {
    ::close(_fd);
    // Back to -1, so that the destructor does not close the descriptor a second time.
    _fd = -1;
    Fail("no rumble force feedback");
    return false;
  }
  return true;
}

bool PadRumble::Set(uint16_t strong, uint16_t weak, uint32_t durationMs) {
  if (_failed || (_fd < 0 && !Open())) return false;
  input_event play{};
  play.type = EV_FF;
  if (strong == 0 && weak == 0) {
    // No effect was uploaded yet, so there is nothing to stop.
    if (_effectId < 0) return true;
    play.code = static_cast<uint16_t>(_effectId);
    play.value = 0;
    return ::write(_fd, &play, sizeof play) == static_cast<ssize_t>(sizeof play);
  }
  // One effect for the pad: uploaded once, then changed in place.
  ff_effect effect{};
  effect.type = FF_RUMBLE;
  // An id of -1 asks the kernel for a new effect, and the ioctl writes the id it chose back into
  // effect.id. Passing that id next time updates the same effect instead of using up another slot.
  effect.id = static_cast<int16_t>(_effectId);
  effect.u.rumble.strong_magnitude = strong;
  effect.u.rumble.weak_magnitude = weak;
  // Longer than the device can time, it runs until it is stopped.
  effect.replay.length = static_cast<uint16_t>(durationMs <= kLongestTimedEffectMs ? durationMs : 0);
  if (::ioctl(_fd, EVIOCSFF, &effect) < 0) {
    Fail(std::string("the rumble effect was refused (") + std::strerror(errno) + ")");
    return false;
  }
  _effectId = effect.id;
  play.code = static_cast<uint16_t>(_effectId);
  play.value = 1;
  return ::write(_fd, &play, sizeof play) == static_cast<ssize_t>(sizeof play);
}

}  // namespace Platform
