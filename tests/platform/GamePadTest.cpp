#include <gtest/gtest.h>

#include <SDL.h>

#include "stagekit2/platform/GamePad.h"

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
  EXPECT_EQ(sdl.SetState(0, GamePadVibration{1, 2}), 0);
  sdl.Close();
  SDL_Quit();
}
