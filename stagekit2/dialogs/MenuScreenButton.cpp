#include "stagekit2/dialogs/MenuScreenButton.h"

#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/ConfigRange.h"
#include "stagekit2/core/RuntimeNumbers.h"
#include "stagekit2/stage/Resources.h"

void MenuScreenButton::Read(ConfigFile& layout, const std::u16string& section, const Defaults& defaults) {
  image.reset(Resources::NewImage(layout.Value(section, u"img", defaults.image)));
  pos = layout.ValueAsPoint(section, u"pos", Pt(0, 0));
  shadow = layout.ValueAsPoint(section, u"shadow", Pt(0, 0));
  priority = ConfigRange::Whole(&layout, section, u"pri", defaults.priority);
  alpha = ConfigRange::Whole(&layout, section, u"alpha", defaults.alpha);
  perPixelAccuracy = layout.ValueAsBool(section, u"imgperpixelaccuracy", true);
}
