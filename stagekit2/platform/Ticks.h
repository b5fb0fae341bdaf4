#pragma once
// The millisecond tick counter.
#include <cstdint>

namespace Platform {

// Milliseconds since SDL's timer started. The first call starts it when no
// one has yet, so a log opened before the framework starts SDL still counts
// from zero rather than from an arbitrary epoch.
uint32_t Ticks();

}  // namespace Platform
