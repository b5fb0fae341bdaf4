/*
 * Measures running time as the sum of finished runs plus the current run since _startTick. Tick
 * differences are unsigned, so they survive the counter's wraparound.
 */
#include "stagekit2/stage/GameTime.h"

#include "stagekit2/platform/Ticks.h"

int GameTime::s_slowFactor = 0;
int GameTime::s_fastFactor = 0;
uint32_t GameTime::s_slowCounter = 0;

GameTime::GameTime(int slow) { s_slowFactor = slow; }

unsigned int GameTime::Time() {
  uint32_t now = Ticks::Now();
  if (s_slowFactor != 0) {
    // A negative factor from the options must not turn into a pause of weeks.
    const int pause = 10 * s_slowFactor - 9;
    // Factor 1 waits 1 ms and factor 2 waits 11 ms; a negative factor gives no wait.
    if (pause > 0) Ticks::Delay(static_cast<uint32_t>(pause));
    // The counter is shared, so a reading of one clock also moves the others.
    now = ++s_slowCounter;
  } else if (s_fastFactor != 0) {
    now *= static_cast<uint32_t>(s_fastFactor);
  }
  if (!_running) return static_cast<unsigned int>(_accumulated);
  return static_cast<unsigned int>(_accumulated) + (now - _startTick);
}

void GameTime::Start() {
  if (_running) return;
  _startTick = Ticks::Now();
  _running = true;
}

void GameTime::Stop() {
  // A second Stop must not add the same run again.
  if (!_running || !_pauseable) return;
  const uint32_t now = Ticks::Now();
  _accumulated += static_cast<int>(now - _startTick);
  _stopTick = now;
  _running = false;
}

bool GameTime::Stopped() { return !_running; }

bool GameTime::IsRunning() { return _running; }

int GameTime::TimeSinceStopped() {
  if (!Stopped()) return -1;
  return static_cast<int>(Ticks::Now() - _stopTick);
}

void GameTime::SetPauseable(bool pauseable) { _pauseable = pauseable; }

void GameTime::SetTestSlow(int factor) {
  s_fastFactor = 0;
  s_slowFactor = factor;
  // Starting from the present tick keeps running clocks from jumping back when slow motion begins.
  if (factor != 0) s_slowCounter = Ticks::Now();
}

void GameTime::SetTestFast(int factor) {
  s_slowFactor = 0;
  s_fastFactor = factor;
}
