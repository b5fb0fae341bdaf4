/*
 * Holds one process-wide maker function, so callers get tooltips without knowing their concrete
 * kind.
 */
#include "stagekit2/stage/HoverTooltip.h"

namespace {
HoverTooltip::Maker g_maker = nullptr;
}

void HoverTooltip::SetMaker(Maker maker) { g_maker = maker; }

HoverTooltip* HoverTooltip::Make(MemberCast* cast, int x, int y, ConfigFile* cfg) {
  return g_maker ? g_maker(cast, x, y, cfg) : nullptr;
}
