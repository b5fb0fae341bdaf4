#pragma once
// The point a puzzle's stored position reads as when the puzzle stores none:
// far off every screen, so no stored position is mistaken for it.
#include "stagekit2/base/Pt.h"

inline const Pt kNoPoint(-100000, -100000);
