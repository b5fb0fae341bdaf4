#pragma once
// The numbered notifications that end a timed action. Stored and compared as
// plain 32-bit numbers; no others exist.
#include <cstdint>

enum CueTypes : int32_t {
  CUE_MOVE_ENDED = 1,
  CUE_TIME = 2,
  CUE_BLINK_ENDED = 3,
  CUE_SCALE_ENDED = 4,
  CUE_ROTATE_ENDED = 5,
  CUE_ALPHA_ENDED = 6,
  CUE_FADED_IN = 7,
  CUE_FADED_OUT = 8,
  CUE_FADED_TO = 9,
  CUE_DROP_ACCEPTED = 10,
  CUE_SOUND_ENDED = 11,
  CUE_CYCLE_ENDED = 12,
  CUE_ANIMATION_DONE = 13,  // also the type of an animation's cue points
  CUE_RESOURCE_LOADED = 14, // the one cue sent on the loader thread
  CUE_TRANSFORM_ENDED = 15,
};
