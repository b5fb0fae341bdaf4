#pragma once
// What passes between the library and the ad-serving library: untyped
// handles for the server, a placement and a game state, and the status
// callback a placement reports through. Plain C layout: the ad library is
// built apart from us.
#include <stdint.h>

typedef void* AdServer;
typedef void* AdPlacement;
typedef void* AdGameState;

// Called inside the ad library's calls, on the caller's thread.
typedef void (*AdStatusCallback)(unsigned long status, unsigned long flags, void* user);
