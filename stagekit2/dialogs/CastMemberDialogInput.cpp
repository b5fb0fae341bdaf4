// The dialog's input, timed states, per-frame work and fades.
#include <algorithm>

#include "stagekit2/dialogs/CastMemberDialog.h"
#include "stagekit2/dialogs/DialogItem.h"
#include "stagekit2/dialogs/DialogItemKind.h"
#include "stagekit2/members/CastMemberTooltip.h"
#include "stagekit2/stage/AnimationManager.h"
#include "stagekit2/stage/Cast.h"
#include "stagekit2/stage/Sound.h"

namespace {

// The steps between kAttention and kAttentionEnd have no names; Attention reaches them by adding
// one to the state.
enum DialogState {
  kJustShown = 0,
  kWaiting = 1,
  kTimedOut = 2,
  kAttentionStart = 11,
  kAttention = 12,
  kAttentionEnd = 16,
  kBackToWaiting = 17,
};

constexpr unsigned int kCaretBlinkMs = 500;

// Clickable text is not a button here, so it gets no hover picture and cannot act as the Enter or
// Esc item.
bool IsButton(DialogItem* item) { return item->GetType() == DIK_BUTTON || item->GetType() == DIK_CUSTOMBUTTON; }

}  // namespace

bool CastMemberDialog::AtFullSize() { return ScaleIsFullSize(); }

// A dialog turned by any angle takes no releases or moves, and Animate puts its buttons back to
// their resting look.
bool CastMemberDialog::RefuseMouse() { return GetRotation() != 0.0f; }

// 0 is the press, 1 the click and 2 the release without a click; other values play nothing.
void CastMemberDialog::PlayItemSound(DialogItem* item, int which) {
  if (which == 0) item->PlayDownSound();
  if (which == 1) item->PlayClickSound();
  if (which == 2) item->PlayUpSound();
}

// ---------------------------------------------------------------- mouse

bool CastMemberDialog::MouseDown(int x, int y, int button) {
  _dialogPressed = false;
  if (!AtFullSize() || Fading()) {
    // Said as the cast says its own refusals: a press while the dialog comes
    // or goes does nothing.
    DebugVar2(0, u"The dialog refuses a press at %d %d: it is %ls", x, y, Fading() ? u"fading" : u"not at full size");
    return false;
  }
  // Items are tried from the last added to the first, so where two overlap the later one gets the
  // press.
  for (auto it = _items.rbegin(); it != _items.rend(); ++it) {
    DialogItem* item = *it;
    // The arrows and the slider carry their own shown flags beside the item's visibility, and a
    // hidden one must let the press through to what lies under it.
    if ((item == _upArrowItem && !_upArrowShown) || (item == _downArrowItem && !_downArrowShown) ||
        (item == _sliderItem && !_sliderShown) || !item->GetVisible() || item->GetInactive() ||
        !item->Contains(x, y))
      continue;
    PlayItemSound(item, 0);
    switch (item->GetType()) {
      case DIK_BUTTON:
      case DIK_CUSTOMBUTTON:
      case DIK_CLICKABLETEXT:
        _pressedItem = item;
        item->SwapImages(false, false);
        item->SetState(true);
        item->SetDirty();
        break;
      case DIK_TEXTINPUT:
        // An input takes the focus but does not become the pressed item, so its release clicks
        // nothing.
        _focusedInput = item;
        DrawCarets(true);
        Repaint();
        break;
      case DIK_SLIDER:
        _pressedItem = item;
        // The slider jumps to the pressed point at once, and MouseDrag carries on from there as it
        // is now the pressed item.
        item->SetSlider(x, y);
        SliderStart();
        break;
      default:
        // An item that does not accept the press hands it to the dialog, which can then be clicked
        // or dragged by that spot.
        if (!item->Set(&_items, item->GetState(), x, y)) {
          RepaintAll(nullptr);
          return PressDialog(x, y, button);
        }
        break;
    }
    if (item->GetTooltipCfg()) item->FreeTooltip(false);
    Repaint();
    return true;
  }
  // Reached only when no item took the press. Closing goes through the Esc item, so without a
  // usable one the dialog stays.
  if (_exitOnAnyClick) {
    EscKeyPressed();
    return false;
  }
  return PressDialog(x, y, button);
}

bool CastMemberDialog::PressDialog(int x, int y, int button) {
  // The answer is kept because FinishMouseUp passes a release to the base class only after a press
  // that the dialog itself took.
  _dialogPressed = CastMember::MouseDown(x, y, button);
  return _dialogPressed;
}

bool CastMemberDialog::MouseUp(int x, int y, int button) {
  if (RefuseMouse()) return false;
  DialogItem* pressed = _pressedItem;
  if (pressed && !ReleasedAway(pressed, x, y)) {
    PlayItemSound(pressed, 1);
    // The type is tested first, so clickable text never reaches ProcessDialogClosing: it reports
    // its click and leaves the dialog open.
    if (pressed->GetType() != DIK_CLICKABLETEXT && ProcessDialogClosing(pressed, button)) {
      pressed->SetState(false);
      DialogListener* outside = TakeListener();
      const int id = pressed->GetID();
      DetachDialog();
      _pressedItem = nullptr;
      ReportClicked(outside, id, 0, 0);
      return true;
    }
    // Also reached when closing was refused: the listeners still hear of the click, with the mouse
    // button instead of the zeros sent on closing.
    ReportClicked(_listener, pressed->GetID(), button, button);
  }
  return FinishMouseUp(x, y, button);
}

// A slider counts as released away wherever the pointer is, so letting it go ends the drag and
// never clicks.
bool CastMemberDialog::ReleasedAway(DialogItem* pressed, int x, int y) {
  const bool slider = pressed->GetType() == DIK_SLIDER;
  if (!slider && pressed->Contains(x, y)) return false;
  if (slider) SliderStop();
  PlayItemSound(pressed, 2);
  return true;
}

bool CastMemberDialog::FinishMouseUp(int x, int y, int button) {
  if (_pressedItem) {
    _pressedItem->SetState(false);
    _pressedItem->SetDirty();
  }
  _pressedItem = nullptr;
  Repaint();
  // Only a press on the dialog itself has a click or a drag to end: after a
  // press on an item, the drag end would glide the dialog back to a place it
  // never left (the top-left corner, before any drag).
  const bool dialogPressed = _dialogPressed;
  // Cleared before the early return and the base call, so one press is ended at most once.
  _dialogPressed = false;
  if (!dialogPressed) return true;
  // The press of a draggable dialog kept its priority before raising it.
  const int before = GetPrevPri();
  const bool result = CastMember::MouseUp(x, y, button);
  // A release that is no drop (a click, a short move) leaves it raised: back
  // to its own priority (a glide back restores it when it ends).
  if (AllowDragging() && !IsMoving()) SetPriority(before, false);
  return result;
}

// With no pressed item the drag moves the dialog itself. Otherwise the item's state follows the
// pointer: a button comes up when the pointer leaves it and goes down again when it returns.
bool CastMemberDialog::MouseDrag(int x, int y) {
  DialogItem* pressed = _pressedItem;
  if (!pressed) return CastMember::MouseDrag(x, y);
  if (!AtFullSize())
    pressed->SetState(false);
  else if (pressed->GetType() == DIK_SLIDER)
    pressed->SetSlider(x, y);
  else
    pressed->SetState(pressed->Contains(x, y));
  pressed->SetDirty();
  const int kind = pressed->GetType();
  if (kind == DIK_BUTTON || kind == DIK_CUSTOMBUTTON || kind == DIK_SLIDER) {
    // Buttons and sliders repaint only their own frame; other kinds, such as clickable text,
    // repaint the whole dialog.
    Rectangle area(static_cast<int16_t>(pressed->GetX()), static_cast<int16_t>(pressed->GetY()),
                   static_cast<int16_t>(pressed->GetFrameWidth()), static_cast<int16_t>(pressed->GetFrameHeight()));
    RepaintAll(&area);
  } else {
    RepaintAll(nullptr);
  }
  return true;
}

bool CastMemberDialog::MouseMove(int x, int y, bool inside) {
  if (RefuseMouse()) return false;
  return CastMember::MouseMove(x, y, inside);
}

bool CastMemberDialog::Dragged(Receiver* receiver) {
  CastMember::Dragged(receiver);
  // The dialog stays where it was dropped unless it must go back.
  bool stands = receiver || !MoveBackOnNoReceiverSet();
  // This overrides the line above: when ForceOnScreen answers true, the drop does not stand even
  // if a receiver took it.
  if (ForceOnScreen(true)) stands = false;
  Repaint();
  return stands;
}

void CastMemberDialog::MoveEnded() {
  ForceOnScreen(true);
  CastMember::MoveEnded();
}

void CastMemberDialog::MouseDownOutsideOfDialog() {
  // Tested before the modeless check, so these two settings close a modeless dialog as well.
  if (_disposeOnMouseDownOutside || _exitOnAnyClick) {
    EscKeyPressed();
    return;
  }
  // A state above kWaiting means the timeout has come or the attention steps are running. Starting
  // again then could save an already dimmed alpha as the one to return to.
  if (GetState() > kWaiting || _modeless) return;
  if (Fading()) {
    // A modal dialog that fades still holds every press: the one aimed at
    // what stands behind it does nothing, and is said to.
    DebugVar2(0, u"The dialog refuses a press outside it: it is fading");
    return;
  }
  _savedAlpha = GetAlpha();
  // An alpha of 255 dims to 191, and one of 40 stops at 1 instead of going below zero.
  _dimAlpha = std::max(1, _savedAlpha - 64);
  SetState(kAttentionStart);
  ChangeState(kAttentionStart);
}

// ---------------------------------------------------------------- keys

bool CastMemberDialog::KeyDown(SDLKey key, SDLMod mod, char16_t unicode, bool alphanumeric) {
  int k = key;
  if ((mod & KMOD_NUM) && k >= SDLK_KP0 && k <= SDLK_KP9) {
    // Maps the keypad digits to the characters of the digits: SDLK_KP5 is 261, and 261 - 208 = 53,
    // which is '5'.
    k -= 208;
    unicode = static_cast<char16_t>(k);
    alphanumeric = true;
  }
  Cast* cast = GetCast();
  // Only the dialog in its cast's dialog slot handles keys; others let them pass.
  if (!cast || cast->GetDialog() != this) return false;
  switch (k) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      // Enter, Esc, Delete and the arrows count as handled whatever their methods answer, so they
      // never reach the text input below.
      EnterKeyPressed();
      return true;
    case SDLK_ESCAPE:
      EscKeyPressed();
      return true;
    case SDLK_DELETE:
    case SDLK_KP_PERIOD:
      DelKeyPressed();
      return true;
    case SDLK_UP:
    case SDLK_DOWN:
    case SDLK_RIGHT:
    case SDLK_LEFT:
      ArrowKeyPressed(k);
      return true;
    default:
      break;
  }
  DialogItem* input = _focusedInput;
  if (!input) return false;
  if (k == SDLK_TAB && _textInputs.size() > 1) {
    auto at = std::find(_textInputs.begin(), _textInputs.end(), input);
    // Tab goes to the next input and from the last one back to the first, which is also the choice
    // if the focused input is not in the list.
    _focusedInput = (at == _textInputs.end() || at + 1 == _textInputs.end()) ? _textInputs.front() : *(at + 1);
    DrawCarets(true);
    return true;
  }
  const bool ctrl = (mod & KMOD_CTRL) != 0, shift = (mod & KMOD_SHIFT) != 0;
  if (ctrl && (k == SDLK_c || k == SDLK_INSERT)) return input->SetClipboardText(input->GetText());
  if ((ctrl && k == SDLK_v) || (shift && k == SDLK_INSERT)) return input->InsertText(input->GetClipboardText());
  // Handled before the alphanumeric filter, which would otherwise refuse Backspace in a restricted
  // input.
  if (k == SDLK_BACKSPACE) {
    std::u16string text = input->GetText();
    if (!text.empty()) {
      text.pop_back();
      input->SetText(text);
    }
    return true;
  }
  if (input->AlphaNumericOnly() && !alphanumeric) return false;
  // Control characters (Ctrl+letter, a Tab with one input) and the stage's
  // mark for a character beyond 7 bits are not text.
  if (unicode >= 32 && unicode < 127) {
    char16_t ch = unicode;
    if (input->GetUppercaseOnly() && ch >= u'a' && ch <= u'z') ch = static_cast<char16_t>(ch - u'a' + u'A');
    // A full input drops the character without a sound, yet the key still counts as handled.
    if (static_cast<int>(input->GetText().size()) < input->GetMaxChars()) {
      input->SetText(input->GetText() + ch);
      Sound::Play(u"AU_KEY_CLICK", nullptr, -1, 1);
    }
  }
  return true;
}

// Works as a click on the Enter item. With exit code 0 it reports and leaves the dialog open;
// otherwise ProcessDialogClosing may refuse, and then nothing is reported. True means the dialog
// was closed.
bool CastMemberDialog::EnterKeyPressed() {
  DialogItem* item = _enterItem;
  if (!item || !AtFullSize() || !IsButton(item)) return false;
  PlayItemSound(item, 1);
  if (item->GetExit() != 0) {
    if (!ProcessDialogClosing(item, 0)) return false;
    DialogListener* outside = TakeListener();
    DetachDialog();
    ReportClicked(outside, item->GetID(), 0, 1);
    _pressedItem = nullptr;
    return true;
  }
  ReportClicked(_listener, item->GetID(), 0, 1);
  return false;
}

bool CastMemberDialog::EscKeyPressed() {
  DialogItem* item = _escItem;
  if (!item || !AtFullSize() || !IsButton(item)) return false;
  PlayItemSound(item, 1);
  // The call is made for its effect on the items. Unlike Enter, Esc goes on to detach whatever the
  // answer or the item's exit code.
  ProcessDialogClosing(item, 0);
  DialogListener* outside = TakeListener();
  const int id = item->GetID();
  DetachDialog();
  ReportClicked(outside, id, 0, 1);
  _pressedItem = nullptr;
  return true;
}

// ---------------------------------------------------------------- timed states

void CastMemberDialog::DoState(int state) {
  switch (state) {
    case kJustShown:
      // This first second is part of the timeout, which is why kWaiting subtracts 1000: a timeout
      // of 5000 waits 1000 and then 4000. One of 500 still ends only after about a second.
      ChangeState(kWaiting, 1000);
      break;
    case kWaiting:
      if (_timeout > 1000)
        ChangeState(kTimedOut, _timeout - 1000);
      else if (_timeout > 0)
        ChangeState(kTimedOut, 1);
      else
        ChangeState(kWaiting, 125);
      break;
    case kTimedOut: {
      // The outside listener is read before the dialog's own part is told, as that call may change
      // it. Here both are told before the dialog detaches, the reverse of a button press.
      DialogListener* outside = _listener;
      static_cast<DialogListener*>(this)->DialogTimesUp(GetID());
      if (outside) outside->DialogTimesUp(GetID());
      DetachDialog();
      break;
    }
    case kBackToWaiting:
      // Going back through kWaiting starts the wait anew: after an attention sequence a timeout of
      // 5000 runs another 4000 ms.
      ChangeState(kWaiting, 1);
      break;
    default:
      if (state >= kAttentionStart && state <= kAttentionEnd) Attention(state);
      break;
  }
}

// With an Enter item, states 11, 13 and 15 show the highlight and 12, 14 and 16 remove it: three
// flashes at 130 ms a step. An item that is not a plain button blinks by being hidden instead.
void CastMemberDialog::Attention(int state) {
  const bool on = state == 11 || state == 13 || state == 15;
  if (DialogItem* item = _enterItem) {
    if (item->GetType() == DIK_BUTTON) {
      if (state == kAttentionStart) item->SetSpecialMode(true);
      item->SwapImages(on, true);
      if (state == kAttentionEnd) item->SetSpecialMode(false);
    } else {
      item->SetVisible(!on);
    }
    ChangeState(state == kAttentionEnd ? kBackToWaiting : state + 1, state == kAttentionEnd ? 1 : 130);
    return;
  }
  // Without an Enter item the whole dialog dims once.
  if (state == kAttentionStart) {
    // The base class fades are called directly, so the override's first-fade handling plays no
    // part in the dimming.
    CastMember::FadeOut(_dimAlpha, 100, nullptr);
    ChangeState(kAttention, 100);
  } else if (state == kAttention) {
    CastMember::FadeIn(_savedAlpha, 100, nullptr);
    ChangeState(kBackToWaiting, 100);
  } else {
    // Catches the later steps when the Enter item went away during the sequence, so the dialog
    // still returns to waiting.
    ChangeState(kBackToWaiting, 1);
  }
}

// ---------------------------------------------------------------- per frame

void CastMemberDialog::DrawCarets(bool on) {
  // Inputs without the focus get their caret switched off even when on is true, so moving the
  // focus leaves no caret behind.
  for (DialogItem* input : _textInputs) input->SetCaret(input == _focusedInput ? on : false);
}

void CastMemberDialog::Animate(unsigned int now) {
  Cast* cast = GetCast();
  if (!cast) {
    CastMember::Animate(now);
    return;
  }
  if (_shownOnce) {
    // Cleared at once so that the move after showing starts only one time per Show.
    _shownOnce = false;
    if (_moveOnShow.x != 0 || (_moveOnShow.y != 0 && _moveOnShowTime > 0))
      MoveTo(GetX() + _moveOnShow.x, GetY() + _moveOnShow.y, static_cast<unsigned int>(_moveOnShowTime), TT_LINEAR,
             1.0f, 100);
  }
  const bool pointerFree = !cast->GetDragObj() && !cast->GetTrackObj();
  AnimationManager* stage = GetAnimationManager();
  // Hover is worked out every frame from the last mouse position, so it also follows items that
  // change under a still pointer. During a fade it waits until the alpha is above 230.
  if (pointerFree && stage && !_pressedItem && !RefuseMouse() && (!Fading() || GetAlpha() > 230)) {
    const int mx = stage->GetLastMouseX(), my = stage->GetLastMouseY();
    for (DialogItem* item : _items) {
      const bool inside = item->GetVisible() && item->Contains(mx, my);
      if (IsButton(item)) item->SwapImages(inside, false);
      if (!item->GetTooltipCfg()) continue;
      // A dialog that is detaching opens no tooltip and hides those it has.
      if (inside && !_detaching) {
        if (CastMemberTooltip* tip = item->GetTooltip()) {
          tip->MoveWithOffsets(mx, my);
          tip->SetPriority(1, false);
          tip->Show();
          tip->FadeIn(tip->GetFadeAlphaMax(), static_cast<unsigned int>(tip->GetFadeInSpeed()), nullptr);
        } else {
          // The tooltip is built on the first hover; later frames find it on the item and only
          // move and show it.
          item->SetTooltip(new CastMemberTooltip(cast, u"", mx, my, 1, item->GetTooltipCfg()));
        }
      } else if (item->GetTooltip()) {
        item->GetTooltip()->Show(false);
      }
    }
  }
  if (pointerFree && RefuseMouse()) {
    if (_pressedItem) {
      _pressedItem->SetState(false);
      _pressedItem->SetDirty();
      RepaintAll(nullptr);
    } else {
      // SwapImages stands before the || in the loop, so every button is reset even after one has
      // already reported a change.
      bool changed = false;
      for (DialogItem* item : _items)
        if (IsButton(item)) changed = item->SwapImages(false, false) || changed;
      if (changed) RepaintAll(nullptr);
    }
  }
  if (_focusedInput) {
    // The caret blinks: the dialog repaints every frame while an input has the focus.
    Repaint();
    // The unsigned difference stays right when the clock wraps: from 200 before the wrap to 100
    // after it gives 300.
    if (now - _caretTime > kCaretBlinkMs) {
      DrawCarets(_caretOn);
      _caretOn = !_caretOn;
      _caretTime = now;
    }
  }
  CastMember::Animate(now);
}

// ---------------------------------------------------------------- fades

void CastMemberDialog::FadeIn(int alpha, unsigned int ms, CueListener* listener) {
  // Once the closing fade runs, no other fade may replace it; the three methods below keep the
  // same rule.
  if (_fadingOut) return;
  // The fade must have started before it can be back-dated. Built at 1000 and first faded at 1300,
  // the dialog starts 300 ms into its fade.
  CastMember::FadeIn(alpha, ms, listener);
  // The first fade counts from construction: a dialog built a while before
  // it shows is already that far into its fade.
  if (_firstFadePending && _animationManager && _animationManager->GetNow() > _constructionTime)
    BackDateFade(_animationManager->GetNow() - _constructionTime);
  // Later fades run their full length because only the first one is back-dated.
  _firstFadePending = false;
  _constructionTime = 0;
}

void CastMemberDialog::FadeOut(int alpha, unsigned int ms, CueListener* listener) {
  if (_fadingOut) return;
  CastMember::FadeOut(alpha, ms, listener);
}

void CastMemberDialog::FadeShow(unsigned int ms, int alpha, CueListener* listener) {
  if (_fadingOut) return;
  CastMember::FadeShow(ms, alpha, listener);
}

void CastMemberDialog::FadeHide(unsigned int ms, CueListener* listener) {
  if (_fadingOut) return;
  CastMember::FadeHide(ms, listener);
}
