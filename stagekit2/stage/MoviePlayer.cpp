#include "stagekit2/stage/MoviePlayer.h"

namespace {
// Constant-initialized: a player registered while the library loads finds it ready.
constinit MoviePlayer* g_moviePlayer = nullptr;
}  // namespace

void MoviePlayer::Register(MoviePlayer* player) { g_moviePlayer = player; }

MoviePlayer* MoviePlayer::Registered() { return g_moviePlayer; }
