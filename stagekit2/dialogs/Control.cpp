/*
 * Holds what the widget kinds share: choosing the class from the section's "type", reading the
 * common keys, and passing them on to the dialog item. The order is create, Load, then AddTo,
 * because SetItem copies the loaded fields into the item at the moment it is given. Fields changed
 * later stay in the control until SetItem runs again.
 */
#include "stagekit2/dialogs/Control.h"

#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/ConfigRange.h"
#include "stagekit2/dialogs/ControlAnimation.h"
#include "stagekit2/dialogs/ControlBackground.h"
#include "stagekit2/dialogs/ControlButton.h"
#include "stagekit2/dialogs/ControlCheckBox.h"
#include "stagekit2/dialogs/ControlInput.h"
#include "stagekit2/dialogs/ControlLabel.h"
#include "stagekit2/dialogs/ControlLine.h"
#include "stagekit2/dialogs/ControlListBox.h"
#include "stagekit2/dialogs/ControlRadio.h"
#include "stagekit2/dialogs/ControlRadioSet.h"
#include "stagekit2/dialogs/ControlSlider.h"
#include "stagekit2/dialogs/ControlTextBox.h"
#include "stagekit2/dialogs/DialogItem.h"
#include "stagekit2/stage/Resources.h"

Control::Control() : Debug(u"Control", 0) {}

Control::Control(int kind) : Debug(u"Control", 0), _kind(kind) {}

// The control comes back constructed but not loaded, and nothing here keeps the pointer, so the
// caller has to hold it and call Load.
Control* Control::CreateControlFromConfig(ConfigFile* config, const std::u16string& section) {
  if (!config) return nullptr;
  const std::u16string type = ConfigRange::Text(config, section, u"type", ConfigFile::kNoDefault);
  // Compared exactly: "Button" is no button.
  if (type == u"button") return new ControlButton();
  if (type == u"label") return new ControlLabel();
  if (type == u"animation") return new ControlAnimation();
  if (type == u"background") return new ControlBackground();
  if (type == u"checkbox") return new ControlCheckBox();
  if (type == u"radio") return new ControlRadio();
  if (type == u"input") return new ControlInput();
  if (type == u"slider") return new ControlSlider();
  if (type == u"textbox") return new ControlTextBox();
  if (type == u"radioset") return new ControlRadioSet();
  if (type == u"line") return new ControlLine();
  if (type == u"listbox") return new ControlListBox();
  return nullptr;
}

bool Control::Load(ConfigFile* config, const std::u16string& section) {
  if (!config) return false;
  // Position, id, pin and visibility pass their current value as the default, so a missing key
  // leaves them as they were. The margins flag, tooltip and sounds fall back to false or empty
  // instead.
  _pos = ConfigRange::Position(config, section, u"pos", _pos);
  _id = ConfigRange::Whole(config, section, u"id", _id);
  _pin = ConfigRange::Whole(config, section, u"pin", _pin);
  _noMargins = ConfigRange::NonZero(config, section, u"nomargins", false);
  _visible = ConfigRange::Whole(config, section, u"visible", _visible);
  _tooltip = ConfigRange::Text(config, section, u"tooltip", u"");
  _mouseClickSound = ConfigRange::Text(config, section, u"mouseclicksound", u"");
  _mouseOverSound = ConfigRange::Text(config, section, u"mouseoversound", u"");
  _mouseDownSound = ConfigRange::Text(config, section, u"mousedownsound", u"");
  _mouseUpSound = ConfigRange::Text(config, section, u"mouseupsound", u"");
  return true;
}

// The base version only logs and makes no item; a kind that shows something overrides it.
void Control::AddTo(CastMemberDialog*) {
  DebugVar2(-1, u"Control::AddTo virtual function called");
  DebugFlush();
}

void Control::SetItem(DialogItem* item) {
  // Stored before the null test, so a null also clears an earlier item.
  _item = item;
  if (!item) return;
  item->SetPin(_pin);
  item->SetNoMargins(_noMargins);
  item->SetVisible(_visible != 0);
  item->SetInactive(!_enabled);
  item->SetTooltipCfg(_tooltip.empty() ? nullptr : Resources::GetCfg(_tooltip));
  item->SetMouseClickSound(_mouseClickSound);
  item->SetMouseOverSound(_mouseOverSound);
  item->SetMouseDownSound(_mouseDownSound);
  item->SetMouseUpSound(_mouseUpSound);
}

void Control::Move(int x, int y) {
  // Moves the item only; _pos keeps the configured position.
  if (_item) _item->Move(x, y);
}

bool Control::Keep(DialogItem* item, const char16_t* what) {
  // Called for null too, so that GetItem agrees with the result returned here.
  SetItem(item);
  if (!item) DebugVar2(0, u"%ls control made no item (a picture or font is missing)", what);
  return item != nullptr;
}
