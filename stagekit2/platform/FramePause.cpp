/*
 * Paces the main loop: FrameBegins records where the frame's slot starts, and Pause sleeps until
 * the asked delay is over and the slot has ended, whichever is later.
 */
#include "stagekit2/platform/FramePause.h"

#include <algorithm>
#include <thread>

namespace Platform {

namespace {

using Clock = FramePause::Clock;

constexpr Clock::duration kFrame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));

Clock::time_point SteadyNow() { return Clock::now(); }
void SteadySleepUntil(Clock::time_point until) { std::this_thread::sleep_until(until); }

FramePause::NowFunction g_now = SteadyNow;
FramePause::SleepUntilFunction g_sleepUntil = SteadySleepUntil;
Clock::time_point g_frameBegan{};
bool g_began = false;

}  // namespace

void FramePause::FrameBegins() {
  const Clock::time_point now = g_now();
  // With slots of about 16.7 ms, a frame starting 20 ms after the last slot began gets its slot at
  // 16.7, so small delays do not add up; at 40 ms the slot starts now. The min keeps an early
  // frame's slot out of the future.
  g_frameBegan = g_began && now - g_frameBegan < 2 * kFrame ? std::min(g_frameBegan + kFrame, now) : now;
  g_began = true;
}

void FramePause::Pause(uint32_t ms) {
  if (ms == 0) return;
  Clock::time_point until = g_now() + std::chrono::milliseconds(ms);
  if (g_began) until = std::max(until, g_frameBegan + kFrame);
  g_sleepUntil(until);
}

void FramePause::Replace(NowFunction now, SleepUntilFunction sleepUntil) {
  g_now = now ? now : SteadyNow;
  g_sleepUntil = sleepUntil ? sleepUntil : SteadySleepUntil;
  g_began = false;
}

}  // namespace Platform
