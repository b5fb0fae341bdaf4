#include <gtest/gtest.h>

#include "stagekit2/core/SDL_VideoWrapper.h"
#include "stagekit2/stage/AnimationManager.h"
#include "tests/support/SurfaceKit.h"

namespace {

// SDL 1.2 reports 0 video memory under X11 and the dummy driver: that is
// "unknown", so a full screen keeps its double buffering.
TEST(ScreenMode, UnknownVideoMemoryKeepsDoubleBuffering) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
  ASSERT_EQ(SDL_VideoWrapper::SDL_GetVideoInfo()->video_mem, 0u);
  SDL_Surface* first = sktest::MakeSurface32(64, 48, false);
  SDL_VideoWrapper::AddToClassCount(first);
  {
    AnimationManager stage(first, false, true);
    stage.SetScreenMode(true);
    stage.SetScreenModeNow();
    EXPECT_TRUE(stage.GetDoubleBuffered());
    EXPECT_TRUE(SDL_VideoWrapper::_isDoubleBuffered);
  }
  SDL_VideoWrapper::SDL_FreeSurface(first);
  SDL_VideoWrapper::_isDoubleBuffered = false;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
