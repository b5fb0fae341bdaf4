#include "stagekit2/platform/FramePause.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace Platform {

namespace {

using Clock = std::chrono::steady_clock;

constexpr Clock::duration kFrame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));

Clock::time_point g_frameBegan{};
bool g_began = false;

}  // namespace

void FramePause::FrameBegins() {
  const Clock::time_point now = Clock::now();
  g_frameBegan = g_began && now - g_frameBegan < 2 * kFrame ? std::min(g_frameBegan + kFrame, now) : now;
  g_began = true;
}

void FramePause::Pause(uint32_t ms) {
  if (ms == 0) return;
  Clock::time_point until = Clock::now() + std::chrono::milliseconds(ms);
  if (g_began) until = std::max(until, g_frameBegan + kFrame);
  std::this_thread::sleep_until(until);
}

}  // namespace Platform
