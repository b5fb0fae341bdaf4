/*
 * Loads a button picture and its settings, then adds the button to a dialog and registers it for
 * Enter or Esc if asked. The plain AddTo forwards the configured id and exit code to the longer
 * one, which does the work. The control owns the picture, while its size comes from the dialog
 * item.
 */
#include "stagekit2/dialogs/ControlButton.h"

#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/ConfigRange.h"
#include "stagekit2/dialogs/CastMemberDialog.h"
#include "stagekit2/dialogs/DialogItem.h"
#include "stagekit2/stage/Image.h"
#include "stagekit2/stage/Resources.h"

ControlButton::~ControlButton() { delete _image; }

bool ControlButton::Load(ConfigFile* config, const std::u16string& section) {
  Control::Load(config, section);
  if (!config) return false;
  delete _image;
  _image = Resources::NewImage(ConfigRange::Text(config, section, u"img", u"NoDefault"));
  _exitCode = ConfigRange::Whole(config, section, u"exitcode", _exitCode);
  _enabled = ConfigRange::NonZero(config, section, u"enabled", _enabled);
  _enter = ConfigRange::NonZero(config, section, u"enter", _enter);
  _esc = ConfigRange::NonZero(config, section, u"esc", _esc);
  _fullHot = ConfigRange::Whole(config, section, u"fullHot", _fullHot);
  return _image != nullptr;
}

void ControlButton::AddTo(CastMemberDialog* dialog) { AddTo(dialog, _id, _exitCode); }

// The id and exit code given here replace the loaded ones for good. The key registrations need a
// real item, so they come after Keep has accepted it.
void ControlButton::AddTo(CastMemberDialog* dialog, int id, int exitCode) {
  if (!dialog) return;
  _id = id;
  _exitCode = exitCode;
  DialogItem* item = dialog->AddButton(_image, _pos.x, _pos.y, id, exitCode);
  if (!Keep(item, u"button")) return;
  if (_fullHot != 0) item->SetHotRect(0, 0, _image->GetW(), _image->GetH());
  if (_enter) dialog->SetEnterKeyItem(item);
  if (_esc) dialog->SetEscKeyItem(item);
}

// Measures a frame of the item, not the whole sheet, and so gives 0 until AddTo has made one.
int ControlButton::GetW() { return _item ? _item->GetFrameWidth() : 0; }
int ControlButton::GetH() { return _item ? _item->GetFrameHeight() : 0; }
