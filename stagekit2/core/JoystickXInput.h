#pragma once
// One game pad turned into input events in SDL's event layout, so the main
// loop routes pad input like mouse and keyboard input. The application owns
// four readers, one per pad index 0 to 3; each pass every connected reader
// appends the events of the changes since the last pass to a list that the
// loop routes and frees.
//
// Codes 100-249 name what happened (button presses odd, releases even, stick
// directions 101-109, and the report keys 200, 203, 204, 205); a per-reader
// remap table turns a code into another event type and value. By default A,
// B and X act as the mouse buttons and the D-pad and left stick move the
// pointer.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <vector>

#include "stagekit2/platform/GamePad.h"

// Event types the readers make (beyond SDL's own numbers).
namespace PadEvent {
constexpr Uint8 kTriggers = 200;    // analog triggers: values left and right (0-255)
constexpr Uint8 kButtonDown = 201;
constexpr Uint8 kButtonUp = 202;
constexpr Uint8 kLeftStick = 203;   // values x and y
constexpr Uint8 kRightStick = 204;
constexpr Uint8 kDpad = 205;        // remap key only: its type turns on pointer mode
constexpr Uint8 kMouseUp = 206;     // code = mouse button
constexpr Uint8 kMouseDown = 207;
constexpr Uint8 kMouseMove = 208;   // values = horizontal and vertical motion

// Where a pad event keeps its fields: SDL's mouse-button layout for the pad
// index, code and state; the two values where a motion event keeps xrel/yrel.
inline Uint8 Pad(const SDL_Event& e) { return e.button.which; }
inline Uint8 Code(const SDL_Event& e) { return e.button.button; }
inline Uint8 State(const SDL_Event& e) { return e.button.state; }
inline Sint16 Value1(const SDL_Event& e) { return e.motion.xrel; }
inline Sint16 Value2(const SDL_Event& e) { return e.motion.yrel; }
}  // namespace PadEvent

class JoystickXInput {
 public:
  static constexpr int kPadCount = 4;
  static constexpr int kFirstCode = 100;
  static constexpr int kCodeCount = 150;  // codes 100 to 249
  static constexpr int kAliasCount = 17;
  static constexpr unsigned long kForever = 0xFFFFFFFFul;  // a vibration that runs until changed

  // Class-wide pad layer.
  static bool Initialize(bool unused);
  static void Shutdown();
  // Sets availability directly; only meaningful after Initialize found pads.
  static void Enable(bool on);
  static bool IsAvailable();
  // Marks a code of a pad to go back to its built-in meaning at that pad's
  // next update. Pads or codes out of range are ignored.
  static void UnMapControlButton(int pad, int code);

  JoystickXInput();
  ~JoystickXInput();
  JoystickXInput(const JoystickXInput&) = delete;
  JoystickXInput& operator=(const JoystickXInput&) = delete;

  void SetID(int index);
  int GetID() const { return padIndex_; }
  bool IsConnected() const { return connected_; }

  // Reads the pad; 0 when connected, the back end's result otherwise.
  long UpdateJoystickState();
  // Appends the events of this poll (owned by the list's holder); returns 0.
  int Joystick_PollEvent(std::vector<SDL_Event*>* list, int pad);

  // Percentages are held to 0..100. kForever runs until changed.
  void SetVibrationPercent(float left, float right, unsigned long durationMs);
  const GamePadVibration& GetVibration() const { return vibration_; }

  void SetButtonRepeat(unsigned long ms) { buttonRepeat_ = static_cast<uint32_t>(ms); }
  void SetAxisRepeat(unsigned long ms) { axisRepeat_ = static_cast<uint32_t>(ms); }
  void Set4DirectionDeadZone(int deadZone) { fourDirectionDeadZone_ = deadZone; }
  void SetAnalogTriggers(bool on) { analogTriggers_ = on; }

  // Codes out of 100..249 are ignored.
  void MapControlButton(int code, int eventType, int value);
  void SetDefaultRemaps();
  void UpdateDefaults();
  bool IsMouseButtonDown(int button) const;

  void AddJoystickUpEvent(std::vector<SDL_Event*>* list, int pad, int code, int alias);
  void AddJoystickDownEvent(std::vector<SDL_Event*>* list, int pad, int code, int alias, int value1, int value2);

 private:
  struct Remap {
    int32_t eventType = 0;  // 0: the built-in type
    int32_t value = 0;      // 0: the code itself
    int32_t alias = 0;
  };

  static int GetStateAlias(int code);
  static bool InCodeRange(int code) { return code >= kFirstCode && code < kFirstCode + kCodeCount; }
  const Remap& RemapOf(int code) const;
  int RemappedCode(int code) const;
  int RemappedType(int code, int builtIn) const;
  bool PointerMode() const;
  static void Append(std::vector<SDL_Event*>* list, int type, int pad, int code, int state, int value1, int value2);
  void ReleasePass(std::vector<SDL_Event*>* list, int pad);
  void PressPass(std::vector<SDL_Event*>* list, int pad);
  void StickPass(std::vector<SDL_Event*>* list, int pad);
  void ReportStick(std::vector<SDL_Event*>* list, int pad, int16_t x, int16_t y, bool& active, int stickType);
  int Direction(int x, int y) const;

  static bool _available;
  static uint32_t _startTime;
  static uint32_t _elapsedTime;
  static bool _updateMappings[kPadCount];
  static bool _btnUnMap[kPadCount][kCodeCount];

  bool stickDeadZone_ = true;
  int32_t fourDirectionDeadZone_ = 0;
  int32_t padIndex_ = -1;
  GamePadState previous_;
  GamePadState current_;
  GamePadVibration vibration_;
  uint32_t vibrationEnd_ = 0;
  bool connected_ = false;
  long lastResult_ = 0;
  uint32_t buttonRepeat_ = 50;
  uint32_t axisRepeat_ = 0;
  uint32_t nextButtonRepeat_ = 50;
  uint32_t nextAxisRepeat_ = 0;
  std::array<Remap, kCodeCount> remaps_{};
  std::array<bool, kAliasCount> held_{};
  bool analogTriggers_ = false;
  bool leftStickActive_ = false;
  bool rightStickActive_ = false;
};
