#include "stagekit2/dialogs/CastMemberDialog.h"

#include "stagekit2/stage/Cast.h"

void CastMemberDialog::DetachDialog() {
  if (Cast* cast = GetCast()) cast->AttachDialog(nullptr, false, false);
}

bool CastMemberDialog::AttachDialog(bool second) {
  Cast* cast = GetCast();
  return cast ? cast->AttachDialog(this, IsModeless(), second) : false;
}
