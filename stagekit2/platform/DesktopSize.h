#pragma once
// The desktop's size, in place of the system metrics of the original
// platform. SDL 1.2 tells the desktop's mode before the first video mode is
// set; once a full-screen mode runs, the display shows that mode. 0 x 0 means
// unknown (the dummy driver), and callers then keep the size they asked for.
namespace DesktopSize {

void Get(int& width, int& height);

// Replaces what SDL reports (a host that knows better, or a test that plays a
// given desktop); 0 x 0 returns to SDL's answer.
void Set(int width, int height);

}  // namespace DesktopSize
