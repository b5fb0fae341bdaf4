#include "stagekit2/platform/MainWindow.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

// Headless runs (the dummy driver) have no window to hand out; under X the
// handle is the window SDL draws in, there once the video mode is set.
TEST(MainWindow, IsTheWindowSystemsWindowWhenThereIsOne) {
  EXPECT_EQ(Platform::MainWindowHandle(), nullptr) << "before video starts";
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
  char name[32] = {};
  SDL_VideoDriverName(name, sizeof name);
  const bool x11 = std::string(name) == "x11";
  ASSERT_NE(SDL_SetVideoMode(32, 24, 32, SDL_SWSURFACE), nullptr);
  EXPECT_EQ(Platform::MainWindowHandle() != nullptr, x11) << name;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  EXPECT_EQ(Platform::MainWindowHandle(), nullptr) << "after video stops";
}
