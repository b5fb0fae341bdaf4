// Game pads rumble through the force feedback of their event device: a pad
// made with uinput for the test, read through SDL's joystick API as any pad,
// receives one rumble effect with the reader's motor speeds, played and then
// stopped on the pad clock. Skipped where /dev/uinput cannot be opened.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/input.h>
#include <linux/uinput.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <SDL.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "stagekit2/core/JoystickXInput.h"
#include "stagekit2/platform/GamePad.h"
#include "stagekit2/platform/PadRumble.h"
#include "tests/support/SteppedTicks.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WaitUntil.h"

namespace {

constexpr const char* kPadName = "stagekit2 rumble test pad";

// A pad of the kernel's own, made through uinput: it answers the effect
// uploads (which the uploading call waits for) and records what it was sent.
class UinputPad {
 public:
  struct Played {
    int effect;
    int value;
  };

  UinputPad() {
    _fd = ::open("/dev/uinput", O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (_fd < 0) return;
    ::ioctl(_fd, UI_SET_EVBIT, EV_KEY);
    for (int key : {BTN_A, BTN_B, BTN_X, BTN_Y, BTN_START}) ::ioctl(_fd, UI_SET_KEYBIT, key);
    ::ioctl(_fd, UI_SET_EVBIT, EV_ABS);
    for (int axis : {ABS_X, ABS_Y}) ::ioctl(_fd, UI_SET_ABSBIT, axis);
    ::ioctl(_fd, UI_SET_EVBIT, EV_FF);
    ::ioctl(_fd, UI_SET_FFBIT, FF_RUMBLE);
    uinput_user_dev device{};
    std::strncpy(device.name, kPadName, UINPUT_MAX_NAME_SIZE - 1);
    device.id.bustype = BUS_USB;
    device.id.vendor = 0x1209;
    device.id.product = 0x0002;
    device.ff_effects_max = 1;
    for (int axis : {ABS_X, ABS_Y}) {
      device.absmin[axis] = -32768;
      device.absmax[axis] = 32767;
    }
    if (::write(_fd, &device, sizeof device) != static_cast<ssize_t>(sizeof device) ||
        ::ioctl(_fd, UI_DEV_CREATE) != 0) {
      ::close(_fd);
      _fd = -1;
      return;
    }
    _serving = true;
    _server = std::thread([this] { Serve(); });
  }

  ~UinputPad() {
    _serving = false;
    if (_server.joinable()) _server.join();
    if (_fd >= 0) {
      ::ioctl(_fd, UI_DEV_DESTROY);
      ::close(_fd);
    }
  }

  bool Made() const { return _fd >= 0; }

  std::vector<ff_effect> Uploads() {
    std::lock_guard<std::mutex> guard(_lock);
    return _uploads;
  }
  std::vector<Played> Plays() {
    std::lock_guard<std::mutex> guard(_lock);
    return _plays;
  }

 private:
  void Serve() {
    while (_serving) {
      pollfd p{_fd, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      input_event e{};
      while (::read(_fd, &e, sizeof e) == static_cast<ssize_t>(sizeof e)) {
        if (e.type == EV_UINPUT && e.code == UI_FF_UPLOAD) {
          uinput_ff_upload upload{};
          upload.request_id = static_cast<uint32_t>(e.value);
          ::ioctl(_fd, UI_BEGIN_FF_UPLOAD, &upload);
          {
            std::lock_guard<std::mutex> guard(_lock);
            _uploads.push_back(upload.effect);
          }
          upload.retval = 0;
          ::ioctl(_fd, UI_END_FF_UPLOAD, &upload);
        } else if (e.type == EV_UINPUT && e.code == UI_FF_ERASE) {
          uinput_ff_erase erase{};
          erase.request_id = static_cast<uint32_t>(e.value);
          ::ioctl(_fd, UI_BEGIN_FF_ERASE, &erase);
          erase.retval = 0;
          ::ioctl(_fd, UI_END_FF_ERASE, &erase);
        } else if (e.type == EV_FF) {
          std::lock_guard<std::mutex> guard(_lock);
          _plays.push_back({e.code, e.value});
        }
      }
    }
  }

  int _fd = -1;
  std::atomic<bool> _serving{false};
  std::thread _server;
  std::mutex _lock;
  std::vector<ff_effect> _uploads;
  std::vector<Played> _plays;
};

// SDL's index of the test pad, once its event device is there; -1 when not.
int SdlIndexOfTestPad() {
  if (!WaitUntil([] { return !Platform::PadRumble::EventDeviceFor(kPadName).empty() &&
                                     sktest::PathExists(Platform::PadRumble::EventDeviceFor(kPadName)); }))
    return -1;
  // SDL lists the pads when its joystick part starts.
  SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return -1;
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (const char* name = SDL_JoystickName(i); name && std::string(name) == kPadName) return i;
  return -1;
}

}  // namespace

TEST(JoystickRumble, APadOfTheKernelGetsOneRumbleEffectPlayedAndStoppedOnThePadClock) {
  UinputPad pad;
  if (!pad.Made()) GTEST_SKIP() << "/dev/uinput cannot be opened here: no pad of the kernel's own to rumble";
  ASSERT_EQ(SDL_Init(SDL_INIT_NOPARACHUTE), 0);
  const int index = SdlIndexOfTestPad();
  if (index < 0) GTEST_SKIP() << "the uinput pad has no event device node that SDL lists";

  SteppedTicks ticks;
  ticks.Set(1000);
  GamePadBackend::Use(nullptr);  // SDL's pads, as the game reads them
  ASSERT_TRUE(JoystickXInput::Initialize(true));
  JoystickXInput reader;
  reader.SetID(index);
  ASSERT_TRUE(reader.IsConnected());

  const auto poll = [&](uint32_t ms) {
    ticks.Advance(ms);
    reader.UpdateJoystickState();
    std::vector<SDL_Event*> events;
    reader.Joystick_PollEvent(&events, index);
    for (SDL_Event* e : events) delete e;
  };
  poll(0);  // the pad clock reads 0, as in the main loop's first pass
  reader.SetVibrationPercent(50, 100, 200);
  ASSERT_TRUE(WaitUntil([&] { return !pad.Plays().empty(); }));
  const std::vector<ff_effect> uploads = pad.Uploads();
  ASSERT_EQ(uploads.size(), 1u);
  EXPECT_EQ(uploads[0].type, FF_RUMBLE);
  EXPECT_EQ(uploads[0].u.rumble.strong_magnitude, 32767);
  EXPECT_EQ(uploads[0].u.rumble.weak_magnitude, 65535);
  EXPECT_EQ(uploads[0].replay.length, 200);
  ASSERT_EQ(pad.Plays().size(), 1u);
  EXPECT_EQ(pad.Plays()[0].effect, uploads[0].id);
  EXPECT_EQ(pad.Plays()[0].value, 1) << "played";

  poll(200);
  EXPECT_EQ(pad.Plays().size(), 1u) << "still running at 200 ms";
  poll(1);
  ASSERT_TRUE(WaitUntil([&] { return pad.Plays().size() == 2; }));
  EXPECT_EQ(pad.Plays()[1].effect, uploads[0].id);
  EXPECT_EQ(pad.Plays()[1].value, 0) << "stopped past 200 ms of pad clock";
  EXPECT_EQ(pad.Uploads().size(), 1u) << "stopping uploads nothing";
  JoystickXInput::Shutdown();
  GamePadBackend::Current().Close();
  SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}
