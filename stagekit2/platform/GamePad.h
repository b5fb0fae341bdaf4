#pragma once
// Where game-pad state comes from. The pad readers see the state record of
// the pad interface they were written for (packet number, button mask,
// triggers, sticks with up and right positive); the back end fills it. The
// SDL back end polls SDL's joystick API with SDL's own joystick events off;
// tests install a back end of their own that they drive by hand.
#include <array>
#include <cstdint>
#include <vector>

struct GamePadState {
  uint32_t packetNumber = 0;  // changes whenever anything else in the record changes
  uint16_t buttons = 0;
  uint8_t leftTrigger = 0;
  uint8_t rightTrigger = 0;
  int16_t thumbLX = 0;
  int16_t thumbLY = 0;
  int16_t thumbRX = 0;
  int16_t thumbRY = 0;
};

struct GamePadVibration {
  uint16_t leftMotorSpeed = 0;   // the strong, low-frequency motor
  uint16_t rightMotorSpeed = 0;  // the weak, high-frequency motor
  // How long the pad itself may keep them running; 0 until changed. The
  // reader stops them on its own clock either way.
  uint32_t durationMs = 0;
};

// Button masks of the state record.
namespace GamePadButton {
constexpr uint16_t kDpadUp = 0x0001;
constexpr uint16_t kDpadDown = 0x0002;
constexpr uint16_t kDpadLeft = 0x0004;
constexpr uint16_t kDpadRight = 0x0008;
constexpr uint16_t kStart = 0x0010;
constexpr uint16_t kBack = 0x0020;
constexpr uint16_t kLeftThumb = 0x0040;
constexpr uint16_t kRightThumb = 0x0080;
constexpr uint16_t kLeftShoulder = 0x0100;
constexpr uint16_t kRightShoulder = 0x0200;
constexpr uint16_t kA = 0x1000;
constexpr uint16_t kB = 0x2000;
constexpr uint16_t kX = 0x4000;
constexpr uint16_t kY = 0x8000;
}  // namespace GamePadButton

class GamePadBackend {
 public:
  // What GetState answers for an index with no pad behind it.
  static constexpr long kNotConnected = 1167;

  virtual ~GamePadBackend() = default;

  // Makes the pads readable; false when there is no way to read pads at all.
  virtual bool Open() = 0;
  virtual void Close() = 0;
  // 0 and a filled record for a connected pad, kNotConnected otherwise.
  virtual long GetState(int index, GamePadState& state) = 0;
  // Motor speeds; 0 for a connected pad (one that cannot vibrate stays
  // still), kNotConnected otherwise.
  virtual long SetState(int index, const GamePadVibration& vibration) = 0;
  // The pad clock's source, in milliseconds.
  virtual uint32_t Ticks() = 0;

  // The back end in use: the SDL one unless a test installed another.
  static GamePadBackend& Current();
  // Installs a back end (borrowed); null goes back to the SDL one.
  static void Use(GamePadBackend* backend);
};

// One raw reading of an SDL joystick, and the data table that turns it into a
// state record (the common Xbox-style layout; sources a device lacks are
// skipped). SDL reports 0 for an axis until it first moves, which would read
// as a half-pulled trigger, so a trigger counts only once it has moved:
// triggerMoved carries that memory from one reading to the next.
struct SdlPadReading {
  std::vector<bool> buttons;
  std::vector<int16_t> axes;
  uint8_t hat = 0;  // SDL_HAT_* bits of the first hat
};
GamePadState MapSdlPadReading(const SdlPadReading& reading, std::array<bool, 2>& triggerMoved);
