/*
 * Turns two configured corner points into a position and size, and adds them to a dialog as a line
 * item.
 */
#include "stagekit2/dialogs/ControlLine.h"
#include "stagekit2/core/ConfigRange.h"

#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/dialogs/CastMemberDialog.h"

bool ControlLine::Load(ConfigFile* config, const std::u16string& section) {
  Control::Load(config, section);
  if (!config) return false;
  const Pt upperLeft = ConfigRange::Position(config, section, u"upperleft", Pt(0, 0));
  const Pt lowerRight = ConfigRange::Position(config, section, u"lowerright", Pt(0, 0));
  _col = ConfigRange::Colour(config, section, u"col", _col);
  // Both corners count, hence the + 1: from (10, 20) to (19, 20) is 10 wide and 1 high. The values
  // must fit in 16 bits, and "lowerright" must not lie left of or above "upperleft".
  _rect.Set(static_cast<int16_t>(upperLeft.x), static_cast<int16_t>(upperLeft.y),
            static_cast<int16_t>(lowerRight.x - upperLeft.x + 1), static_cast<int16_t>(lowerRight.y - upperLeft.y + 1));
  return true;
}

void ControlLine::AddTo(CastMemberDialog* dialog) {
  if (!dialog) return;
  Keep(dialog->AddLine(_rect.x, _rect.y, _rect.w, _rect.h, _col, 1), u"line");
}
