/*
 * Runs a dialog drawn from one picture, from showing it to accepting or cancelling it. Show adds
 * the declared buttons, takes the size from the picture, prepares the canvas and attaches the
 * dialog. A release on a button then goes through ProcessDialogClosing, which commits or restores
 * the items by exit code and may refuse to close. Only after that does the dialog detach and
 * report the click.
 */
#include "stagekit2/dialogs/CastMemberDialogImage.h"

#include <algorithm>

#include "stagekit2/core/StringUtils.h"
#include "stagekit2/dialogs/DialogItem.h"
#include "stagekit2/dialogs/DialogItemKind.h"
#include "stagekit2/stage/Canvas.h"
#include "stagekit2/stage/Image.h"

namespace {

// The member type of a dialog built from a dialog definition, which keeps its configured place.
constexpr int kConfiguredDialogType = 9;

}  // namespace

CastMemberDialogImage::CastMemberDialogImage(Cast* cast, int dialogId, DialogListener* listener)
    : CastMemberDialog(cast, dialogId, listener) {
  SetName(u"CastMemberDialogImage");
}

void CastMemberDialogImage::Show(int buttons, int timeoutMs, int x, int y, bool second, int extra) {
  // PreShow runs even when the dialog is already shown, because it is asked first.
  if (!PreShow() || IsShown()) return;
  SetTimeout(timeoutMs);
  // Without this a second Show would add the declared buttons twice.
  RemoveShowButtons();
  for (const DeclaredButton& declared : GetDeclaredButtons()) {
    if (!declared.image) continue;
    DialogItem* item = AddButton(declared.image, declared.position.x, declared.position.y, declared.id, declared.exitCode);
    if (!item) continue;
    RememberShowButton(item);
    // Exit code 1 also makes the button the Enter item and 2 the Esc item; with several of a kind
    // the last one wins.
    if (declared.exitCode == 1) SetEnterKeyItem(item);
    if (declared.exitCode == 2) SetEscKeyItem(item);
  }
  // Without a background picture the dialog has no size and no background.
  const int w = _backgroundImage ? _backgroundImage->GetW() : 0, h = _backgroundImage ? _backgroundImage->GetH() : 0;
  // A picture of 1280 by 720 gives a dialog of 1024 by 720.
  SetDimensions(std::min(w, 1024), std::min(h, 768));
  if (!GetCanvas()) CreateCanvas(w, h);
  InitCanvas();
  AttachAndPlace(x, y, second, GetClassMemberType() != kConfiguredDialogType);
  MarkShownOnce();
}

void CastMemberDialogImage::UpdateBackground() {
  Canvas* canvas = GetCanvas();
  if (!canvas || !_backgroundImage) return;
  // The lock is released at the end only if this call obtained it.
  const bool locked = canvas->Lock();
  AlphaBackgroundBlitDispatcher(_backgroundImage, canvas, 0, 0);
  AlphaBackgroundBlitDispatcher(_overlayImage, canvas, _overlayPosition.x, _overlayPosition.y);
  canvas->AddDirtyRect(0, 0, static_cast<short>(canvas->GetW()), static_cast<short>(canvas->GetH()), true);
  canvas->UpdateRects();
  if (locked) canvas->Unlock();
}

void CastMemberDialogImage::InitCanvas() {
  Canvas* canvas = GetCanvas();
  if (!canvas) return;
  UpdateBackground();
  if (TransparentBackground()) {
    if (GetTransparentColor())
      canvas->UseTransparency(*GetTransparentColor(), false);
    else
      canvas->UseTransparency(true, false);
  }
  if (GetTransparentColor()) canvas->Clear(*GetTransparentColor());
  SetMembersDirty();
}

bool CastMemberDialogImage::ProcessDialogClosing(DialogItem* item, int button) {
  if (!item) return true;
  if (item->GetExit() == 1) {
    // Validation comes before any item is committed, so a refusal leaves the dialog open with
    // nothing reported.
    if (!ValidateCloseDialog(item->GetID())) return false;
    for (DialogItem* each : GetItems()) {
      const int kind = each->GetType();
      // Check boxes and radio buttons with an immediate action are left out of this report.
      if ((kind == DIK_CHECKBOX || kind == DIK_RADIO) && !each->ImmediateAction()) {
        each->SetCommittedState(each->GetState());
        ReportItemSet(each, each->GetState());
      } else if (kind == DIK_TEXTINPUT) {
        ReportItemText(each, StringUtils::Trim(each->GetText()));
      }
    }
    return true;
  }
  if (item->GetExit() == 2) {
    for (DialogItem* each : GetItems()) {
      each->ReleaseIme();
      if (each->GetType() == DIK_CHECKBOX || each->GetType() == DIK_RADIO) {
        // Cancelling puts boxes and radio buttons back to their last committed state; the text of
        // inputs is not reset.
        each->SetState(each->GetCommittedState());
        each->SetDirty();
      }
    }
  }
  return true;
}

bool CastMemberDialogImage::MouseUp(int x, int y, int button) {
  DialogItem* pressed = GetPressedItem();
  if (pressed && !ReleasedAway(pressed, x, y)) {
    PlayItemSound(pressed, 1);
    pressed->SetState(false);
    pressed->SetDirty();
    if (pressed->GetExit() != 0) {
      if (ProcessDialogClosing(pressed, button)) {
        // The listener and the id are taken before detaching, so the report afterwards does not
        // depend on what detaching changes.
        DialogListener* outside = TakeListener();
        const int id = pressed->GetID();
        DetachDialog();
        ClearPressedItem();
        ReportClicked(outside, id, button, button);
        return true;
      }
    } else {
      // A button with exit code 0 only reports its click and the dialog stays open.
      ReportClicked(GetListener(), pressed->GetID(), button, button);
    }
  }
  return FinishMouseUp(x, y, button);
}
