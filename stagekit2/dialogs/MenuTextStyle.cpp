/*
 * Fills a text style from one section of the menu layout, falling back to the caller's defaults
 * where the sections differ and to fixed ones elsewhere.
 */
#include "stagekit2/dialogs/MenuTextStyle.h"

#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/ConfigRange.h"
#include "stagekit2/core/RuntimeNumbers.h"
#include "stagekit2/stage/Resources.h"

void MenuTextStyle::Read(ConfigFile& layout, const std::u16string& section, const Defaults& defaults, bool withText) {
  // The fallback stays text until Whole reads it, which lets a caller pass "NoDefault" as well as
  // a number.
  auto number = [&](const char16_t* key, const std::u16string& fallback) {
    return ConfigRange::Whole(&layout, section, key, fallback);
  };
  // Without withText the member keeps the text it had, and no key is looked up.
  if (withText) text = ConfigRange::Text(&layout, section, u"text", u"");
  pos = ConfigRange::Position(&layout, section, u"pos", Pt(0, 0));
  width = number(u"width", defaults.width);
  spacing = number(u"spacing", u"0");
  justify = number(u"justify", defaults.justify);
  col = ConfigRange::Colour(&layout, section, u"col", Color(0, 0, 0, 255));
  shadowCol = ConfigRange::Colour(&layout, section, u"shadowcol", Color(0, 0, 0, 255));
  shadow = ConfigRange::Position(&layout, section, u"shadow", Pt(0, 0));
  // The key is read with 64 as its default, then handed to Keep with 64 and the bounds 0 and 255.
  shadowAlpha = ConfigRange::Keep(&layout, section, u"shadowalpha", number(u"shadowalpha", u"64"), 64, 0, 255);
  font = Resources::GetFont(ConfigRange::Text(&layout, section, u"font", defaults.font));
  priority = number(u"pri", defaults.priority);
  rotation = static_cast<float>(static_cast<double>(ConfigRange::Number(&layout, section, u"rotation", 0.0)));
  wrap = ConfigRange::NonZero(&layout, section, u"wrap", false);
  useAtAsBreak = ConfigRange::NonZero(&layout, section, u"useatasbreak", false);
  allowInput = ConfigRange::NonZero(&layout, section, u"allowinput", false);
  allowMouseMoves = ConfigRange::NonZero(&layout, section, u"allowmousemoves", false);
}
