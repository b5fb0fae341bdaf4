/*
 * Fills one button record from its section of the menu layout, using the caller's defaults for
 * picture, priority and opacity.
 */
#include "stagekit2/dialogs/MenuScreenButton.h"

#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/ConfigRange.h"
#include "stagekit2/core/RuntimeNumbers.h"
#include "stagekit2/stage/Resources.h"

void MenuScreenButton::Read(ConfigFile& layout, const std::u16string& section, const Defaults& defaults) {
  // The record takes ownership here, so reading a second time deletes the picture of the first.
  image.reset(Resources::NewImage(ConfigRange::Text(&layout, section, u"img", defaults.image)));
  pos = ConfigRange::Position(&layout, section, u"pos", Pt(0, 0));
  shadow = ConfigRange::Position(&layout, section, u"shadow", Pt(0, 0));
  priority = ConfigRange::Whole(&layout, section, u"pri", defaults.priority);
  alpha = ConfigRange::Whole(&layout, section, u"alpha", defaults.alpha);
  perPixelAccuracy = ConfigRange::NonZero(&layout, section, u"imgperpixelaccuracy", true);
}
