#include <gtest/gtest.h>

#include <SDL.h>

#include <sys/stat.h>

#include "stagekit2/platform/GamePad.h"
#include "stagekit2/platform/PadRumble.h"
#include "tests/support/TestSupport.h"

TEST(GamePadTable, MapsAnSdlReadingOntoTheStateRecord) {
  SdlPadReading raw;
  raw.buttons = {true, false, false, true, false, false, false, true, false, false, true};  // A, Y, Start, right thumb
  raw.axes = {-32768, -32768, -32768, 100, 32767, 0};
  raw.hat = SDL_HAT_UP | SDL_HAT_LEFT;
  std::array<bool, 2> moved{};
  const GamePadState s = MapSdlPadReading(raw, moved);
  EXPECT_EQ(s.buttons, GamePadButton::kA | GamePadButton::kY | GamePadButton::kStart | GamePadButton::kRightThumb |
                           GamePadButton::kDpadUp | GamePadButton::kDpadLeft);
  EXPECT_EQ(s.thumbLX, -32768);
  EXPECT_EQ(s.thumbLY, 32767);  // SDL's "up" is negative; the record's is positive
  EXPECT_EQ(s.thumbRX, 100);
  EXPECT_EQ(s.thumbRY, -32767);
  EXPECT_EQ(s.leftTrigger, 0);   // resting at the bottom of its range
  EXPECT_EQ(s.rightTrigger, 0);  // never moved: SDL's initial 0 is not half a pull

  raw.axes[5] = 32767;
  EXPECT_EQ(MapSdlPadReading(raw, moved).rightTrigger, 255);
  raw.axes[5] = 0;
  EXPECT_EQ(MapSdlPadReading(raw, moved).rightTrigger, 128);  // once moved, 0 is mid-travel
}

TEST(GamePadTable, ShortDevicesAndAxisDpads) {
  SdlPadReading raw;
  raw.buttons = {false, true};                         // only A and B exist
  raw.axes = {0, 0, 0, 0, 0, 0, -20000, 20000};       // D-pad reported as axes 6 and 7
  std::array<bool, 2> moved{};
  EXPECT_EQ(MapSdlPadReading(raw, moved).buttons, GamePadButton::kB | GamePadButton::kDpadLeft | GamePadButton::kDpadDown);
  EXPECT_EQ(MapSdlPadReading(SdlPadReading{}, moved).buttons, 0);
}

TEST(GamePadSdl, IndexesWithoutAPadAreNotConnected) {
  GamePadBackend& sdl = GamePadBackend::Current();
  ASSERT_EQ(SDL_Init(SDL_INIT_NOPARACHUTE), 0);
  ASSERT_TRUE(sdl.Open());
  EXPECT_EQ(SDL_JoystickEventState(SDL_QUERY), SDL_IGNORE);  // pads are polled, never queued
  GamePadState s;
  EXPECT_EQ(sdl.GetState(-1, s), GamePadBackend::kNotConnected);
  EXPECT_EQ(sdl.GetState(4, s), GamePadBackend::kNotConnected);
  EXPECT_EQ(sdl.GetState(SDL_NumJoysticks(), s), GamePadBackend::kNotConnected);
  EXPECT_EQ(sdl.SetState(SDL_NumJoysticks(), GamePadVibration{1, 2}), GamePadBackend::kNotConnected);
  sdl.Close();
  SDL_Quit();
}

// A pad's event device is found by its name among the input devices; of
// two pads with one name, each takes its own in the order of their numbers.
TEST(PadRumble, EventDeviceByNameInNumberOrder) {
  const std::string sysfs = sktest::WorkDir() + "/sysfs-input";
  const struct {
    const char* entry;
    const char* name;
  } devices[] = {{"event10", "Twin Pad"}, {"event2", "Twin Pad"}, {"event3", "Keyboard"}, {"mouse0", "Twin Pad"},
                 {"event7", "Other Pad"}};
  for (const auto& d : devices) {
    const std::string folder = sysfs + "/" + d.entry + "/device";
    ASSERT_EQ(std::system(("mkdir -p '" + folder + "'").c_str()), 0);
    sktest::WriteText(folder + "/name", std::string(d.name) + "\n");
  }
  const struct {
    const char* name;
    int occurrence;
    const char* device;
  } cases[] = {{"Twin Pad", 0, "/dev/input/event2"}, {"Twin Pad", 1, "/dev/input/event10"}, {"Twin Pad", 2, ""},
               {"Other Pad", 0, "/dev/input/event7"}, {"Twin", 0, ""},                      {"", 0, ""}};
  for (const auto& c : cases)
    EXPECT_EQ(Platform::PadRumble::EventDeviceFor(c.name, c.occurrence, sysfs), c.device)
        << c.name << " #" << c.occurrence;
  EXPECT_EQ(Platform::PadRumble::EventDeviceFor("Twin Pad", 0, sysfs + "/none"), "");
}

// A pad that cannot rumble says so once and stays still.
TEST(PadRumble, APadWithoutADeviceStaysStill) {
  for (const std::string& path : {std::string(), sktest::WorkDir() + "/no-such-device", std::string("/dev/null")}) {
    Platform::PadRumble rumble(path);
    EXPECT_FALSE(rumble.Set(32767, 65535, 200)) << path;
    EXPECT_FALSE(rumble.Set(0, 0, 0)) << path << ": nothing to stop";
  }
}
