/*
 * Makes compositions through one registered function pointer; a later SetMaker replaces it.
 */
#include "stagekit2/core/ImeComposition.h"

namespace {
// Set before dynamic initialisers run, so a maker registered during loading is kept.
ImeComposition::Maker g_compositionMaker = nullptr;
}  // namespace

bool ImeComposition::SetMaker(Maker maker) {
  g_compositionMaker = maker;
  return true;
}

ImeComposition* ImeComposition::Make(Cast* cast, Font* font, const Color& colour, int width, int x, int y,
                                     int priority) {
  return g_compositionMaker ? g_compositionMaker(cast, font, colour, width, x, y, priority) : nullptr;
}
