/*
 * Adds the label's loaded text to a dialog as a wrapped box; loading is inherited unchanged from
 * the label.
 */
#include "stagekit2/dialogs/ControlTextBox.h"

#include "stagekit2/dialogs/CastMemberDialog.h"
#include "stagekit2/dialogs/DialogItem.h"

namespace {

constexpr int kTopAligned = 4;

}  // namespace

void ControlTextBox::AddTo(CastMemberDialog* dialog) {
  if (!dialog) return;
  DialogItem* item = dialog->AddTextBox(_str, _pos.x, _pos.y, _col, _font, _justify, _dim, kTopAligned, _id);
  if (Keep(item, u"text box")) Dress(item, false);
}

// The size is the item's, not the measured text's, so it is 0 before AddTo.
int ControlTextBox::GetW() { return _item ? _item->GetFrameWidth() : 0; }
int ControlTextBox::GetH() { return _item ? _item->GetFrameHeight() : 0; }
