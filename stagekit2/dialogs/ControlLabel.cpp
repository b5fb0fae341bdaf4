/*
 * Builds the look of a text in two layers, theme first and own section second, then creates the
 * item and dresses it. The fields filled here are shared with the derived controls, which call
 * this Load and reuse Dress and Measure. Sizes depend on the font, so they are 0 without one.
 */
#include "stagekit2/dialogs/ControlLabel.h"

#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/ConfigRange.h"
#include "stagekit2/core/StringUtils.h"
#include "stagekit2/dialogs/CastMemberDialog.h"
#include "stagekit2/dialogs/DialogItem.h"
#include "stagekit2/stage/AppServices.h"
#include "stagekit2/stage/Resources.h"

namespace {

const std::u16string kTheme = u"controllabel";

}  // namespace

// Each layer passes the present value as the fallback, so the order matters: a theme shadowdepth
// of 3 survives a section without that key, while a section value of 1 replaces it. A null config
// gives false, but the theme's look has already been taken.
bool ControlLabel::Load(ConfigFile* config, const std::u16string& section) {
  AppGame* app = RunningApp::Game();
  if (ConfigFile* theme = app ? app->GetThemeConfig() : nullptr) {
    _justify = ConfigRange::Whole(theme, kTheme, u"justify", _justify);
    _font = Resources::GetFont(ConfigRange::Text(theme, kTheme, u"font", u"NoDefault"));
    _col = ConfigRange::Colour(theme, kTheme, u"col", _col);
    _shadowDepth = ConfigRange::Whole(theme, kTheme, u"shadowdepth", _shadowDepth);
    _shadowCol = ConfigRange::Colour(theme, kTheme, u"shadowcol", _shadowCol);
  } else {
    DebugVar2(0, u"No theme configuration: the label in [%ls] keeps its own look", section.c_str());
  }
  Control::Load(config, section);
  if (!config) return false;
  _str = ConfigRange::Text(config, section, u"str", u" ");
  _dim = ConfigRange::Size(config, section, u"dim", _dim);
  _justify = ConfigRange::Whole(config, section, u"justify", _justify);
  // Taken over only when the lookup finds a font; otherwise the theme's font stays.
  if (Font* own = Resources::GetFont(ConfigRange::Text(config, section, u"font", u"NoDefault"))) _font = own;
  _col = ConfigRange::Colour(config, section, u"col", _col);
  _shadowDepth = ConfigRange::Whole(config, section, u"shadowdepth", _shadowDepth);
  _shadowCol = ConfigRange::Colour(config, section, u"shadowcol", _shadowCol);
  _combine = ConfigRange::NonZero(config, section, u"combine", false);
  // The single space is the fallback for "str", so a text of just one space also counts as none.
  return _str != u" ";
}

void ControlLabel::Dress(DialogItem* item, bool shadowColour) {
  if (!item) return;
  if (shadowColour) item->SetColor2(_shadowCol);
  item->SetShadowDepth(_shadowDepth);
  item->SetText(_str);
}

void ControlLabel::AddTo(CastMemberDialog* dialog) {
  if (!dialog) return;
  DebugVar2(0, u"Doing Set Color 2 %d, %d, %d, %d", _shadowCol.GetR(), _shadowCol.GetG(), _shadowCol.GetB(),
            _shadowDepth);
  // The item starts with a blank; Dress puts in the real text after the shadow is set.
  DialogItem* item = dialog->AddText(u" ", _pos.x, _pos.y, _id, _col, _font, _justify, _dim.w);
  if (Keep(item, u"label")) Dress(item, true);
}

Dimension ControlLabel::Measure(const std::u16string& text) const {
  return _font ? StringUtils::TextDim(text, _font) : Dimension(0, 0);
}

// Measures the item's current text and gives 0 before AddTo, whereas GetH uses the loaded text and
// works without an item.
int ControlLabel::GetW() { return _item ? Measure(_item->GetText()).w : 0; }
int ControlLabel::GetH() { return Measure(_str).h; }
