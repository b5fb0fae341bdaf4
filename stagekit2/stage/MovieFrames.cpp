/*
 * Forwards a key to the one registered loader, or answers null while none is set.
 */
#include "stagekit2/stage/MovieFrames.h"

namespace {
MovieFrames::Loader g_movieFramesLoader = nullptr;
}

void MovieFrames::SetLoader(Loader loader) { g_movieFramesLoader = loader; }

SDL_Surface* MovieFrames::Load(const std::u16string& key) {
  return g_movieFramesLoader ? g_movieFramesLoader(key) : nullptr;
}
