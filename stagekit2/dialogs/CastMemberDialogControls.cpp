// The controls a dialog builds from configuration.
#include <algorithm>

#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/ConfigRange.h"
#include "stagekit2/dialogs/CastMemberDialog.h"
#include "stagekit2/dialogs/Control.h"
#include "stagekit2/dialogs/ControlBackground.h"
#include "stagekit2/dialogs/ControlButton.h"

// The text stored under each key names the section a control is created and loaded from. The
// result counts the keys, so a key that yields no control is still included.
int CastMemberDialog::AddControlsFromConfig(ConfigFile* cfg, const std::u16string& section) {
  if (!cfg) return 0;
  std::vector<std::u16string> keys = cfg->GetKeysInSection(section);
  // The sort compares text, so item10 is added before item2. The order matters because MouseDown
  // tries later items first.
  if (_sortControls) std::sort(keys.begin(), keys.end());
  for (const std::u16string& key : keys) {
    const std::u16string controlSection = ConfigRange::Text(cfg, section, key, u"_end_");
    Control* control = Control::CreateControlFromConfig(cfg, controlSection);
    if (!control) continue;
    control->Load(cfg, controlSection);
    control->AddTo(this);
    _controls.push_back(control);
  }
  SetKeyEquivalentsFromConfig();
  return static_cast<int>(keys.size());
}

// Runs over all controls, including those of earlier calls, so the last button flagged for Esc or
// Enter wins.
void CastMemberDialog::SetKeyEquivalentsFromConfig() {
  for (Control* control : _controls) {
    if (control->GetKind() != CK_BUTTON || !control->GetItem()) continue;
    auto* button = static_cast<ControlButton*>(control);
    if (button->IsEsc()) _escItem = button->GetItem();
    if (button->IsEnter()) _enterItem = button->GetItem();
  }
}

// Gives the first background control in the order they were added, or null.
ControlBackground* CastMemberDialog::GetBackgroundControl() {
  for (Control* control : _controls)
    if (control->GetKind() == CK_BACKGROUND) return static_cast<ControlBackground*>(control);
  return nullptr;
}
