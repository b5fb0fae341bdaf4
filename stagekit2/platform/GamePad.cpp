/*
 * Reads pads through SDL's joystick calls and turns each reading into a state record. GetState
 * opens a pad at first use, polls SDL, gathers the raw values in Read and lets MapSdlPadReading
 * apply the tables; SetState passes motor speeds to a PadRumble on the pad's event device. Each
 * pad slot keeps its last record, trigger memory and rumble between calls, without a lock.
 * GamePadBackend::Current chooses between this back end and an installed one.
 */
#include "stagekit2/platform/GamePad.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include "stagekit2/platform/PadRumble.h"
#include "stagekit2/platform/Ticks.h"

namespace {

// How the pads that SDL 1.2 reports on Linux (the common Xbox-style layout)
// map onto the state record. Sources the device lacks are skipped.
enum class Target { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, DpadX, DpadY };

struct ButtonSource {
  int sdlButton;
  uint16_t mask;
};
struct AxisSource {
  int sdlAxis;
  Target target;
};

namespace gamepad {

constexpr ButtonSource kButtons[] = {
    {0, GamePadButton::kA},          {1, GamePadButton::kB},           {2, GamePadButton::kX},
    {3, GamePadButton::kY},          {4, GamePadButton::kLeftShoulder}, {5, GamePadButton::kRightShoulder},
    {6, GamePadButton::kBack},       {7, GamePadButton::kStart},       {9, GamePadButton::kLeftThumb},
    {10, GamePadButton::kRightThumb},
};
constexpr AxisSource kAxes[] = {
    {0, Target::LeftX},  {1, Target::LeftY},       {2, Target::LeftTrigger}, {3, Target::RightX},
    {4, Target::RightY}, {5, Target::RightTrigger}, {6, Target::DpadX},       {7, Target::DpadY},
};
constexpr struct {
  Uint8 bit;
  uint16_t mask;
} kHat[] = {
    {SDL_HAT_UP, GamePadButton::kDpadUp},
    {SDL_HAT_DOWN, GamePadButton::kDpadDown},
    {SDL_HAT_LEFT, GamePadButton::kDpadLeft},
    {SDL_HAT_RIGHT, GamePadButton::kDpadRight},
};

}  // namespace gamepad

// Half of an axis's travel to one side, so a d-pad reported as axes does not register small drift
// as a press.
constexpr int kDpadAxisThreshold = 16384;
constexpr int kMaxPads = 4;

// SDL's vertical axes grow downwards; the record's grow upwards.
int16_t Upwards(Sint16 v) { return static_cast<int16_t>(std::min(32767, -static_cast<int>(v))); }

// Trigger axes rest at the bottom of their range; 0..255 like the record.
uint8_t TriggerValue(Sint16 v) { return static_cast<uint8_t>((static_cast<int>(v) + 32768) >> 8); }

class SdlGamePads : public GamePadBackend {
 public:
  bool Open() override {
    // Starts the subsystem only when it is not running yet, so a second Open does no harm.
    if (!SDL_WasInit(SDL_INIT_JOYSTICK) && SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return false;
    SDL_JoystickEventState(SDL_IGNORE);  // read by polling only
    return true;
  }

  void Close() override {
    for (Pad& pad : pads_) {
      // The joystick is closed only while the subsystem runs; once that has shut down, the pointer
      // is just dropped.
      if (pad.joystick && SDL_WasInit(SDL_INIT_JOYSTICK)) SDL_JoystickClose(pad.joystick);
      // Resetting the whole slot also destroys its rumble, forgets that the triggers moved and
      // starts the packet numbers again from 0.
      pad = Pad{};
    }
  }

  // SDL 1.2 has no motors: the pad's event device has them.
  long SetState(int index, const GamePadVibration& v) override {
    // The order matters: SDL_NumJoysticks may be asked only once the subsystem is known to run.
    if (index < 0 || index >= kMaxPads || !SDL_WasInit(SDL_INIT_JOYSTICK) || index >= SDL_NumJoysticks())
      return kNotConnected;
    Pad& pad = pads_[index];
    // Made at the first vibration and kept until Close, so the event device is not searched for at
    // each call.
    if (!pad.rumble) pad.rumble = std::make_unique<Platform::PadRumble>(EventDevice(index));
    pad.rumble->Set(v.leftMotorSpeed, v.rightMotorSpeed, v.durationMs);
    return 0;
  }

  long GetState(int index, GamePadState& state) override {
    if (index < 0 || index >= kMaxPads || !SDL_WasInit(SDL_INIT_JOYSTICK) || index >= SDL_NumJoysticks())
      return kNotConnected;
    Pad& pad = pads_[index];
    // A joystick that fails to open leaves null here, and the next call tries again.
    if (!pad.joystick) pad.joystick = SDL_JoystickOpen(index);
    if (!pad.joystick) return kNotConnected;
    // With joystick events off, the values read below move on only through this call.
    SDL_JoystickUpdate();

    GamePadState read = Read(pad);
    // Read leaves the number at 0, so the last one is carried over before the comparison. A pad
    // held still keeps its number; a changed button, trigger or stick adds one.
    read.packetNumber = pad.last.packetNumber;
    if (!SameInput(read, pad.last)) ++read.packetNumber;
    pad.last = read;
    state = read;
    return 0;
  }

  uint32_t Ticks() override { return ::Ticks::Now(); }

 private:
  struct Pad {
    SDL_Joystick* joystick = nullptr;
    GamePadState last;
    // Index 0 is the left trigger, 1 the right.
    std::array<bool, 2> triggerMoved{};
    std::unique_ptr<Platform::PadRumble> rumble;
  };

  // The event device of SDL's pad index: found by the pad's name; pads of one
  // name are taken in the same order.
  static std::string EventDevice(int index) {
    const char* name = SDL_JoystickName(index);
    if (!name) return {};
    int occurrence = 0;
    // Counts the pads of the same name before this one: with names "A", "B", "A", index 2 gets
    // occurrence 1 and index 0 gets 0.
    for (int i = 0; i < index; ++i)
      if (const char* other = SDL_JoystickName(i); other && std::strcmp(other, name) == 0) ++occurrence;
    return Platform::PadRumble::EventDeviceFor(name, occurrence);
  }

  // Leaves out packetNumber, which follows from this answer. An input field added to the record
  // must be compared here too, or its changes would not move the number.
  static bool SameInput(const GamePadState& a, const GamePadState& b) {
    return a.buttons == b.buttons && a.leftTrigger == b.leftTrigger && a.rightTrigger == b.rightTrigger &&
           a.thumbLX == b.thumbLX && a.thumbLY == b.thumbLY && a.thumbRX == b.thumbRX && a.thumbRY == b.thumbRY;
  }

  static GamePadState Read(Pad& pad) {
    SDL_Joystick* js = pad.joystick;
    SdlPadReading raw;
    // SDL answers a negative count on error; as a size that would become huge, so it is raised to
    // 0 and the list stays empty.
    raw.buttons.resize(std::max(0, SDL_JoystickNumButtons(js)));
    for (size_t i = 0; i < raw.buttons.size(); ++i) raw.buttons[i] = SDL_JoystickGetButton(js, static_cast<int>(i));
    raw.axes.resize(std::max(0, SDL_JoystickNumAxes(js)));
    for (size_t i = 0; i < raw.axes.size(); ++i) raw.axes[i] = SDL_JoystickGetAxis(js, static_cast<int>(i));
    if (SDL_JoystickNumHats(js) > 0) raw.hat = SDL_JoystickGetHat(js, 0);
    return MapSdlPadReading(raw, pad.triggerMoved);
  }

  std::array<Pad, kMaxPads> pads_{};
};

// Not owned: an installed back end must outlive its use, or be taken out with Use(nullptr) first.
GamePadBackend* g_installed = nullptr;

}  // namespace

GamePadState MapSdlPadReading(const SdlPadReading& raw, std::array<bool, 2>& triggerMoved) {
  GamePadState s;
  for (const ButtonSource& b : gamepad::kButtons)
    if (b.sdlButton < static_cast<int>(raw.buttons.size()) && raw.buttons[b.sdlButton]) s.buttons |= b.mask;
  // Bits are added, so a diagonal sets two buttons: up and right give 0x0001 | 0x0008 = 0x0009.
  for (const auto& h : gamepad::kHat)
    if (raw.hat & h.bit) s.buttons |= h.mask;
  for (const AxisSource& a : gamepad::kAxes) {
    if (a.sdlAxis >= static_cast<int>(raw.axes.size())) continue;
    const int16_t v = raw.axes[a.sdlAxis];
    switch (a.target) {
      case Target::LeftX: s.thumbLX = v; break;
      // Upwards negates in int and caps the result, because -(-32768) = 32768 does not fit in
      // int16_t.
      case Target::LeftY: s.thumbLY = Upwards(v); break;
      case Target::RightX: s.thumbRX = v; break;
      case Target::RightY: s.thumbRY = Upwards(v); break;
      case Target::LeftTrigger:
      case Target::RightTrigger: {
        const bool left = a.target == Target::LeftTrigger;
        bool& moved = triggerMoved[left ? 0 : 1];
        // A trigger not yet moved reads 0, which TriggerValue would turn into 32768 >> 8 = 128, so
        // it counts as 0 until another value shows. From then on -32768 gives 0, a true 0 gives
        // 128 and 32767 gives 255.
        moved = moved || v != 0;
        (left ? s.leftTrigger : s.rightTrigger) = moved ? TriggerValue(v) : 0;
        break;
      }
      case Target::DpadX:
        if (v <= -kDpadAxisThreshold) s.buttons |= GamePadButton::kDpadLeft;
        if (v >= kDpadAxisThreshold) s.buttons |= GamePadButton::kDpadRight;
        break;
      case Target::DpadY:
        // Not flipped by Upwards: SDL's vertical axis grows downwards, so a negative value means
        // up.
        if (v <= -kDpadAxisThreshold) s.buttons |= GamePadButton::kDpadUp;
        if (v >= kDpadAxisThreshold) s.buttons |= GamePadButton::kDpadDown;
        break;
    }
  }
  return s;
}

GamePadBackend& GamePadBackend::Current() {
  // Built at the first call and kept to the program's end, so its open pads stay as they are while
  // another back end is installed.
  static SdlGamePads sdl;
  return g_installed ? *g_installed : sdl;
}

void GamePadBackend::Use(GamePadBackend* backend) { g_installed = backend; }
