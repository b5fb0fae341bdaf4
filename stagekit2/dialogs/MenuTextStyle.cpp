#include "stagekit2/dialogs/MenuTextStyle.h"

#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/ConfigRange.h"
#include "stagekit2/core/RuntimeNumbers.h"
#include "stagekit2/stage/Resources.h"

void MenuTextStyle::Read(ConfigFile& layout, const std::u16string& section, const Defaults& defaults, bool withText) {
  auto number = [&](const char16_t* key, const std::u16string& fallback) {
    return ConfigRange::Whole(&layout, section, key, fallback);
  };
  if (withText) text = ConfigRange::Text(&layout, section, u"text", u"");
  pos = layout.ValueAsPoint(section, u"pos", Pt(0, 0));
  width = number(u"width", defaults.width);
  spacing = number(u"spacing", u"0");
  justify = number(u"justify", defaults.justify);
  col = layout.ValueAsColor(section, u"col", Color(0, 0, 0, 255), false);
  shadowCol = layout.ValueAsColor(section, u"shadowcol", Color(0, 0, 0, 255), false);
  shadow = layout.ValueAsPoint(section, u"shadow", Pt(0, 0));
  shadowAlpha = ConfigRange::Keep(&layout, section, u"shadowalpha", number(u"shadowalpha", u"64"), 64, 0, 255);
  font = Resources::GetFont(layout.Value(section, u"font", defaults.font));
  priority = number(u"pri", defaults.priority);
  rotation = static_cast<float>(static_cast<double>(layout.Value(section, u"rotation", 0.0)));
  wrap = layout.ValueAsBool(section, u"wrap", false);
  useAtAsBreak = layout.ValueAsBool(section, u"useatasbreak", false);
  allowInput = layout.ValueAsBool(section, u"allowinput", false);
  allowMouseMoves = layout.ValueAsBool(section, u"allowmousemoves", false);
}
