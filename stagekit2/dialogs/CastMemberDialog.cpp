// The dialog's structure: construction, its items, showing and closing.
#include "stagekit2/dialogs/CastMemberDialog.h"

#include <algorithm>

#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/Font.h"
#include "stagekit2/core/StringUtils.h"
#include "stagekit2/dialogs/Control.h"
#include "stagekit2/dialogs/DialogItem.h"
#include "stagekit2/dialogs/DialogItemKind.h"
#include "stagekit2/stage/AnimationManager.h"
#include "stagekit2/stage/Canvas.h"
#include "stagekit2/stage/Cast.h"
#include "stagekit2/stage/Image.h"

// These three are static: a change applies to all dialogs of this class at once.
bool CastMemberDialog::_alphaDialogBackgrounds = false;
int CastMemberDialog::_centerOffsetX = 0;
int CastMemberDialog::_centerOffsetY = 0;

// ---------------------------------------------------------------- construction

CastMemberDialog::CastMemberDialog(Cast* cast, int dialogId, DialogListener* listener) : AttachedDialog(cast, 200, 200, 1) {
  SetName(u"CastMemberDialog");
  SetPauseable(false);
  Init();
  // A null cast is accepted. There is then no animation manager, dragging defaults to on and the
  // construction time is 0.
  _animationManager = cast ? cast->GetAnimationManager() : nullptr;
  SetID(dialogId);
  SetListener(listener);
  _borderWidth = 1;
  AllowInput(true);
  AllowKeystrokes(true);
  AllowDragging(_animationManager ? _animationManager->DefaultDialogDragging() : true);
  _constructionTime = _animationManager ? _animationManager->GetNow() : 0;
}

// The zero size is only a start; SizeToItems works out the real one at Show, when the items are
// known.
void CastMemberDialog::Init() {
  Move(0, 0, false);
  SetDimensions(0, 0);
  _backgroundDirty = true;
}

// Two casts may be involved: the dialog's own one gives up its slot, while the one passed in does
// the deleting. Without a cast to pass it to, the dialog is deleted on the spot, so the caller
// must not use the pointer afterwards.
void CastMemberDialog::SafeDelete(CastMemberDialog* dialog, Cast* cast) {
  if (!dialog) return;
  // A slot must not keep pointing at a dialog the cast deletes later.
  if (Cast* holder = dialog->GetCast()) holder->ForgetDialog(dialog);
  if (cast)
    cast->SafeDelete(dialog);
  else
    delete dialog;
}

CastMemberDialog::~CastMemberDialog() {
  Clear();
  FreeScaledSurface();
  // A dialog deleted while its cast still holds it in a dialog slot: the slot
  // forgets it, quietly, since a fading dialog keeps its slot until its cue.
  if (Cast* cast = GetCast()) cast->ForgetDialog(this);
}

// The items are owned by _items alone. The button, input and show-button lists hold the same
// pointers, so they are emptied without deleting anything; deleting through them would free an
// item twice.
void CastMemberDialog::Clear() {
  _buttons.clear();
  _textInputs.clear();
  _showButtons.clear();
  for (Control* control : _controls) delete control;
  _controls.clear();
  _declaredButtons.clear();
  for (DialogItem* item : _items) delete item;
  _items.clear();
  // Nothing may point at an item that is gone.
  _pressedItem = _okItem = _cancelItem = _focusedInput = _enterItem = _escItem = nullptr;
  _upArrowItem = _downArrowItem = _sliderItem = _listBoxItem = nullptr;
  // Resetting the pointer matters beyond the delete: Show creates a canvas only when it finds
  // none.
  delete _canvas;
  _canvas = nullptr;
}

// ---------------------------------------------------------------- look

void CastMemberDialog::SetListener(DialogListener* listener) {
  // The own part hears every event anyway; as outside listener it would hear them twice.
  _listener = listener == static_cast<DialogListener*>(this) ? nullptr : listener;
}

// Null is let through so that callers can pass on a picture that is absent or did not load.
void CastMemberDialog::SetTransparency(Image* image) {
  if (image) image->UseTransparency(true, false);
}

// The pictures are kept for the buttons a later Show creates, and also given to buttons that
// already exist. A null argument clears the stored picture but leaves an existing button with the
// one it has.
void CastMemberDialog::SetButtonImages(Image* ok, Image* cancel) {
  _okImage = ok;
  _cancelImage = cancel;
  SetTransparency(ok);
  SetTransparency(cancel);
  if (_okItem && ok) _okItem->SetImage(ok);
  if (_cancelItem && cancel) _cancelItem->SetImage(cancel);
  Repaint();
}

void CastMemberDialog::SetBackImage(Image* image) {
  _backgroundImage = image;
  UpdateBackground();
  RepaintAll(nullptr);
}

// A coordinate of 0 or less leaves the stored one as it was: (img, 0, 40) changes only y.
// InitOverlay sets both coordinates as given.
void CastMemberDialog::SetOverlayImage(Image* image, int x, int y) {
  _overlayImage = image;
  if (x > 0) _overlayPosition.x = x;
  if (y > 0) _overlayPosition.y = y;
  _backgroundDirty = true;
  _canvasChanged = true;
}

int CastMemberDialog::GetFontSize() { return _textFont ? _textFont->GetH() : 0; }

// Stores the picture without redrawing, unlike SetBackImage, which updates the background and
// repaints.
void CastMemberDialog::InitBackground(Image* image, bool transparent) {
  _backgroundImage = image;
  if (transparent) UseTransparentBackground();
}

void CastMemberDialog::InitOverlay(Image* image, Pt position) {
  _overlayImage = image;
  _overlayPosition = position;
}

// The defaults are written together with the current colours, so both start out equal. The short
// AddText overloads use this font and colour and therefore need this call first; with no font they
// return null.
void CastMemberDialog::InitTextFont(Font* font, Color text, int shadowDepth, Color shadow) {
  _textFont = font;
  _textColor = _defaultTextColor = text;
  _textShadowColor = _defaultTextShadowColor = shadow;
  _textShadowDepth = shadowDepth;
}

void CastMemberDialog::InitTitleFont(Font* font, Color colour, int shadowDepth, Color shadow) {
  _titleFont = font;
  _titleColor = colour;
  _titleShadowDepth = shadowDepth;
  _titleShadowColor = shadow;
}

void CastMemberDialog::InitBorders(Color outer, Color inner, int width) {
  _outerBorderColor = outer;
  _innerBorderColor = inner;
  // A width of 25 becomes 10 and -3 becomes 0.
  _borderWidth = std::clamp(width, 0, 10);
}

void CastMemberDialog::InitFade(int fadeInMs, int fadeOutMs, int fadeInAlpha) {
  SetFadeInTime(fadeInMs);
  SetFadeOutTime(fadeOutMs);
  _fadeInAlpha = fadeInAlpha;
}

void CastMemberDialog::InitMoveToOnShow(Pt offset, int ms) {
  _moveOnShow = offset;
  // A time of 0 or less is stored as 1 ms.
  _moveOnShowTime = ms < 1 ? 1 : ms;
}

// The time is capped at 5 seconds, so 8000 becomes 5000. Exactly 0 also drops the pending first
// fade; AttachAndPlace then shows the dialog at full alpha straight away.
void CastMemberDialog::SetFadeInTime(int ms) {
  _fadeInTime = std::min(ms, 5000);
  if (ms == 0) _firstFadePending = false;
}

// Two copies are kept because Cue sets _fadeOutTime to 0 once a fade has ended. PreShow restores
// it from the configured one, so the next closing fades again.
void CastMemberDialog::SetFadeOutTime(int ms) { _fadeOutTime = _configuredFadeOutTime = std::min(ms, 5000); }

// ---------------------------------------------------------------- lookups

DialogItem* CastMemberDialog::GetItemByID(int id) {
  // The first match in adding order wins. Ids need not be unique: the short text overloads use 0
  // for all their items, lines use -1, and the radio buttons of a group share one id.
  for (DialogItem* item : _items)
    if (item->GetID() == id) return item;
  return nullptr;
}

// Radio buttons of one group share the id and differ in their sub id, so the state decides which
// of them is returned.
DialogItem* CastMemberDialog::GetActiveRadioItem(int id) {
  for (DialogItem* item : _items)
    if (item->GetID() == id && item->GetState()) return item;
  return nullptr;
}

int CastMemberDialog::GetActiveRadioItemSubID(int id) {
  DialogItem* item = GetActiveRadioItem(id);
  // -1 means that no item with this id is switched on.
  return item ? item->GetSubID() : -1;
}

// An item needs both a text and a font. A single blank counts as text, which AddText relies on for
// empty strings.
bool CastMemberDialog::ValidateText(DialogItem* item) { return item && !item->GetText().empty() && item->GetFont(); }

void CastMemberDialog::SetCheckBox(int id, bool value) {
  DialogItem* item = GetItemByID(id);
  if (!item || item->GetState() == value) return;
  if (!item->Set(&_items, item->GetState(), -1, -1)) Repaint();
}

bool CastMemberDialog::GetCheckBox(int id) {
  DialogItem* item = GetItemByID(id);
  return item && item->GetState();
}

void CastMemberDialog::UpdateRadioButton(int id, int subId, bool value) {
  for (DialogItem* item : _items) {
    const int kind = item->GetType();
    // Kind, id and sub id must all match, so a text or button that happens to share the id is
    // passed over.
    if ((kind != DIK_CHECKBOX && kind != DIK_RADIO) || item->GetID() != id || item->GetSubID() != subId) continue;
    if (kind == DIK_RADIO && value) {
      item->Set(&_items, true, -1, -1);
    } else if (kind == DIK_RADIO) {
      // Switching a radio button off also changes its committed state, so a later Cancel does not
      // bring it back. The checkbox branch below leaves the committed state alone, and there
      // Cancel does restore the old value.
      item->SetState(false);
      item->SetCommittedState(false);
      item->SetDirty();
    } else {
      item->SetState(value);
      item->SetDirty();
    }
    RepaintAll(nullptr);
    return;
  }
}

// AddCheckBox sets no sub id, hence the 0. The search takes radio buttons as well, so an earlier
// one with this id and sub id 0 would be the one changed.
void CastMemberDialog::UpdateCheckbox(int id, bool value) { UpdateRadioButton(id, 0, value); }

// ---------------------------------------------------------------- adding items

DialogItem* CastMemberDialog::AddItem(DialogItem* item) {
  // From here on the dialog owns the item: Clear or RemoveElementFromItems deletes it.
  _items.push_back(item);
  return item;
}

DialogItem* CastMemberDialog::AddText(std::u16string text, int x, int y, int id, Color& colour, Font* font,
                                      int justification, int width) {
  auto* item = new DialogItem(this, DIK_TEXT, x, y, id, justification, width, false, 0, 2);
  // An empty string would fail ValidateText. With a blank the item exists and can be given its
  // text later, so only a missing font makes this return null.
  if (text.empty()) text.assign(1, u' ');
  item->SetTextProperties(text, font, colour, _textShadowDepth);
  if (!ValidateText(item)) {
    delete item;
    return nullptr;
  }
  return AddItem(item);
}

DialogItem* CastMemberDialog::AddText(std::u16string text, int x, int y, int id, Color& colour, Font* font) {
  return AddText(std::move(text), x, y, id, colour, font, 0, 0);
}

DialogItem* CastMemberDialog::AddText(std::u16string text, int x, int y) {
  return AddText(std::move(text), x, y, 0, _textColor, _textFont, 1, 0);
}

DialogItem* CastMemberDialog::AddText(std::u16string text, int x, int y, int justification, int width) {
  return AddText(std::move(text), x, y, 0, _textColor, _textFont, justification, width);
}

// Passes -1 as x, leaving the caller to give just the height.
DialogItem* CastMemberDialog::AddText(std::u16string text, int y) {
  return AddText(std::move(text), -1, y, 0, _textColor, _textFont, 1, 0);
}

DialogItem* CastMemberDialog::AddText(std::u16string text, int y, int justification, int width) {
  return AddText(std::move(text), -1, y, 0, _textColor, _textFont, justification, width);
}

DialogItem* CastMemberDialog::AddClickableText(std::u16string text, int x, int y, Color& colour, Font* font,
                                               int justification, int width, int id) {
  auto* item = new DialogItem(this, DIK_CLICKABLETEXT, x, y, id, justification, width, false, 0, 2);
  if (text.empty()) text.assign(1, u' ');
  // The font belongs to the caller and may serve other items, so the style is set just while the
  // text is handed over. Afterwards it is 0, whatever it was before.
  if (font) font->SetStyle(4);
  item->SetTextProperties(text, font, colour, _textShadowDepth);
  if (font) font->SetStyle(0);
  if (!ValidateText(item)) {
    delete item;
    return nullptr;
  }
  return AddItem(item);
}

DialogItem* CastMemberDialog::AddClickableText(std::u16string text, int x, int y, Color& colour, Font* font, int id) {
  return AddClickableText(std::move(text), x, y, colour, font, 0, 0, id);
}

DialogItem* CastMemberDialog::AddCheckBox(std::u16string label, int x, int y, int id, bool checked, int indent,
                                          Color& colour, Font* font, bool immediate, Image* box, int labelOffset) {
  // A default picture, once set, wins over the one the caller passes.
  if (_defaultCheckBoxImage) box = _defaultCheckBoxImage;
  // Without a box picture there is nothing to show or click, as without a font.
  if (!box) return nullptr;
  auto* item = new DialogItem(this, DIK_CHECKBOX, x, y, id, 4, immediate, 1);
  item->SetTextProperties(label, font, colour, _textShadowDepth);
  item->SetState(checked);
  // Starting with equal states makes the initial value the one Cancel returns to, until OK commits
  // another.
  item->SetCommittedState(checked);
  item->SetIndent(indent);
  item->SetLabelOffset(labelOffset);
  box->UseTransparency(true, false);
  // An empty label is refused here, since unlike AddText no blank is put in its place.
  if (!ValidateText(item)) {
    delete item;
    return nullptr;
  }
  item->SetImage(box);
  return AddItem(item);
}

DialogItem* CastMemberDialog::AddCheckBox(std::u16string label, int x, int y, int id, bool checked, int indent,
                                          bool immediate, Image* box) {
  return AddCheckBox(std::move(label), x, y, id, checked, indent, _textColor, _textFont, immediate, box, 0);
}

DialogItem* CastMemberDialog::AddRadioButton(std::u16string label, int x, int y, int id, int subId, bool checked,
                                             Color& colour, Font* font, bool immediate, Image* button) {
  if (_defaultRadioImage) button = _defaultRadioImage;
  if (!button) return nullptr;
  auto* item = new DialogItem(this, DIK_RADIO, x, y, id, 4, immediate, 1);
  item->SetSubID(subId);
  item->SetTextProperties(label, font, colour, _textShadowDepth);
  button->UseTransparency(true, false);
  if (!ValidateText(item)) {
    delete item;
    return nullptr;
  }
  item->SetImage(button);
  // The item joins the list before Set is called, because Set is given that list and has to find
  // the new button in it.
  AddItem(item);
  if (checked) {
    // With several buttons added as checked, the sub id of the last one remains here.
    _radioSetting = subId;
    item->Set(&_items, true, -1, -1);
  } else {
    item->SetCommittedState(false);
  }
  return item;
}

DialogItem* CastMemberDialog::AddRadioButton(std::u16string label, int x, int y, int id, int subId, bool checked,
                                             bool immediate) {
  // No picture is passed on, so this form returns null unless a default radio picture has been
  // set.
  return AddRadioButton(std::move(label), x, y, id, subId, checked, _textColor, _textFont, immediate, nullptr);
}

DialogItem* CastMemberDialog::AddLine(int x, int y, int width, int height, const Color& colour, int extra) {
  auto* item = new DialogItem(this, DIK_LINE, x, y, -1, 0, width, false, height, 0);
  item->SetLine(width, height, extra);
  item->SetTextColor(colour);
  // Only the alpha part decides: a line with alpha 0 is dropped and the caller gets null.
  if (colour.GetA() != 0) {
    AddItem(item);
    return item;
  }
  // An invisible line is not kept: the caller may look at it, and it goes at once.
  delete item;
  return nullptr;
}

DialogItem* CastMemberDialog::AddLine(int x, int y, int width, int height) {
  // Opaque white is the default colour.
  return AddLine(x, y, width, height, Color(255, 255, 255, 255), -1);
}

// The picture remains the caller's and has to outlive the item. The overload that takes a file
// name hands its picture over to the item instead.
DialogItem* CastMemberDialog::AddImage(Image* image, int x, int y, int frameCount, int frame, bool transparent, int id,
                                       int rowCount, int row) {
  if (!image) return nullptr;
  auto* item = new DialogItem(this, DIK_IMAGE, x, y, id, frameCount, false, rowCount);
  item->SetImage(image);
  if (frameCount > 1) item->SetFrame(frame, row);
  if (transparent) SetTransparency(image);
  return AddItem(item);
}

namespace {

// A picture loaded from a file, or null when it did not load.
Image* LoadOwnImage(const std::u16string& path) {
  auto* image = new Image(path, nullptr);
  // An Image object exists even when loading failed; the missing canvas is what shows it. Callers
  // pass the null on, and the add methods answer it with null.
  if (!image->GetCanvas()) {
    delete image;
    return nullptr;
  }
  return image;
}

}  // namespace

DialogItem* CastMemberDialog::AddImage(std::u16string imageName, int x, int y, int frameCount, int frame,
                                       bool transparent, int id, int rowCount, int row) {
  Image* image = LoadOwnImage(imageName);
  DialogItem* item = AddImage(image, x, y, frameCount, frame, true, id, rowCount, row);
  // The loaded picture has no other owner, so the item takes it over. The call above returns null
  // just when the picture is null, so no loaded picture is left behind.
  if (item) item->SetMustDestroyImage(true);
  return item;
}

DialogItem* CastMemberDialog::AddIcon(int n) {
  if (n <= 0) return nullptr;
  // No icon picture: nothing to show.
  if (!_iconImage) return nullptr;
  auto* item = new DialogItem(this, DIK_ICON, 10, 10, -1, 3, false, 1);
  item->SetImage(_iconImage);
  // Icons count from 1 and frames from 0: icon 1 is frame 0, icon 3 is frame 2.
  item->SetFrame(n - 1, 0);
  return AddItem(item);
}

// On null nothing is stored and the item still belongs to the caller, which must delete it. On
// success _items owns the item, and _buttons holds a second pointer to it that never deletes.
DialogItem* CastMemberDialog::DoAddButton(DialogItem* item, Image* image, int exitCode, int frameCount) {
  if (!item || !image) return nullptr;
  item->SetFrameCount(frameCount);
  item->SetImage(image);
  item->SetExit(exitCode);
  SetTransparency(image);
  _items.push_back(item);
  _buttons.push_back(item);
  return item;
}

DialogItem* CastMemberDialog::AddButton(Image* image, int x, int y, int id, int exitCode) {
  auto* item = new DialogItem(this, DIK_BUTTON, x, y, id, 4, false, 1);
  // Plain buttons have four frames; AddCustomButton lets the caller choose the number.
  if (DoAddButton(item, image, exitCode, 4)) return item;
  delete item;
  return nullptr;
}

DialogItem* CastMemberDialog::AddButton(std::u16string imageName, int x, int y, int id, int exitCode) {
  Image* image = LoadOwnImage(imageName);
  DialogItem* item = AddButton(image, x, y, id, exitCode);
  // Without an item there was no picture either, so nothing needs freeing in that case.
  if (item) item->SetMustDestroyImage(true);
  return item;
}

DialogItem* CastMemberDialog::AddCustomButton(Image* image, int x, int y, int id, int frameCount, int exitCode) {
  auto* item = new DialogItem(this, DIK_CUSTOMBUTTON, x, y, id, frameCount, false, 1);
  if (DoAddButton(item, image, exitCode, frameCount)) return item;
  delete item;
  return nullptr;
}

DialogItem* CastMemberDialog::AddCustomButton(std::u16string imageName, int x, int y, int id, int frameCount,
                                              int exitCode) {
  Image* image = LoadOwnImage(imageName);
  DialogItem* item = AddCustomButton(image, x, y, id, frameCount, exitCode);
  if (item) item->SetMustDestroyImage(true);
  return item;
}

DialogItem* CastMemberDialog::AddTextInput(std::u16string text, int x, int y, int width, int height, int id, Font* font,
                                           Color& textColour, Color& back, int maxChars, bool alphaNumericOnly,
                                           char16_t maskChar) {
  auto* item = new DialogItem(this, DIK_TEXTINPUT, x, y, id, 1, width, height, back, maxChars, true);
  item->SetAlphaNumericOnly(alphaNumericOnly);
  item->SetMaskChar(maskChar);
  item->SetTextProperties(text, font, textColour, _textShadowDepth);
  item->SetCaret(false);
  if (font) {
    AddItem(item);
    _textInputs.push_back(item);
    // The first input added gets the focus, and later ones do not take it over.
    if (!_focusedInput) _focusedInput = item;
    return item;
  }
  // Without a font the input cannot show what is typed: it is not kept.
  delete item;
  return nullptr;
}

DialogItem* CastMemberDialog::AddListBox(std::vector<std::u16string> rows, int selected, int x, int y, int width,
                                         int height, int id, Font* font, Color& text, Color& back, Color& highlight,
                                         int scrollStripWidth) {
  // A dialog holds one list box at most. A second request returns null until the first is removed,
  // which clears _listBoxItem.
  if (!font || _listBoxItem) return nullptr;
  auto* item = new DialogItem(this, DIK_LISTBOX, x, y, id, 1, width, height, back, 0, true);
  _listBoxItem = item;
  item->SetListBoxScrollStrip(scrollStripWidth);
  item->SetTextProperties(u" ", font, text, _textShadowDepth);
  // The rows go in before the index that refers to them.
  item->SetListBoxEntries(rows);
  item->SetListBoxIndex(selected);
  item->SetListBoxHilightCol(highlight);
  return AddItem(item);
}

DialogItem* CastMemberDialog::AddSlider(Image* track, Image* right, Image* knob, int value, bool horizontal, int margin,
                                        int x, int y, int id) {
  // Only the track is required; the other two pictures may be null.
  if (!track) return nullptr;
  auto* item = new DialogItem(this, DIK_SLIDER, x, y, id, 1, true, 1);
  item->SetImage(track);
  item->SetSlider(right, knob, value, horizontal, margin);
  return AddItem(item);
}

DialogItem* CastMemberDialog::AddSlider(std::u16string track, std::u16string right, std::u16string knob, int value,
                                        bool horizontal, int margin, int x, int y, int id) {
  Image* trackImage = LoadOwnImage(track);
  Image* rightImage = LoadOwnImage(right);
  Image* knobImage = LoadOwnImage(knob);
  for (Image* image : {trackImage, rightImage, knobImage}) SetTransparency(image);
  DialogItem* item = AddSlider(trackImage, rightImage, knobImage, value, horizontal, margin, x, y, id);
  // No item took the pictures over, so they are freed here. The track alone may have failed while
  // the others loaded; deleting a null pointer does nothing.
  if (!item) {
    delete trackImage;
    delete rightImage;
    delete knobImage;
    return nullptr;
  }
  item->SetMustDestroyImage(true);
  return item;
}

DialogItem* CastMemberDialog::AddTextBox(std::u16string text, int x, int y, Color& colour, Font* font,
                                         int justification, Dimension size, int verticalAlignment, int id) {
  // Empty text gives no item at all, where AddText would put in a blank.
  if (text.empty()) return nullptr;
  auto* item = new DialogItem(this, DIK_TEXTBOX, x, y, id, justification, size.w, false, size.h, verticalAlignment);
  item->SetTextProperties(text, font, colour, _textShadowDepth);
  if (!ValidateText(item)) {
    delete item;
    return nullptr;
  }
  return AddItem(item);
}

// An item that is not in _items is neither deleted nor taken out of the other lists. Otherwise
// every list and slot lets go of it before the delete at the end, and the caller's pointer is dead
// afterwards.
void CastMemberDialog::RemoveElementFromItems(DialogItem* item) {
  auto it = std::find(_items.begin(), _items.end(), item);
  if (it == _items.end()) return;
  _items.erase(it);
  auto forget = [item](std::vector<DialogItem*>& list) { list.erase(std::remove(list.begin(), list.end(), item), list.end()); };
  forget(_buttons);
  forget(_textInputs);
  forget(_showButtons);
  // These are the same slots that Clear resets. A new member that points at an item has to be
  // added in both places, or it would dangle.
  for (DialogItem** slot : {&_pressedItem, &_okItem, &_cancelItem, &_focusedInput, &_enterItem, &_escItem,
                            &_upArrowItem, &_downArrowItem, &_sliderItem, &_listBoxItem})
    if (*slot == item) *slot = nullptr;
  delete item;
}

// Takes the item out of the button list without deleting it; it stays in _items and is still owned
// there.
void CastMemberDialog::RemoveElementFromButtons(DialogItem* item) {
  auto it = std::find(_buttons.begin(), _buttons.end(), item);
  if (it != _buttons.end()) _buttons.erase(it);
}

void CastMemberDialog::ChangeToOKButton() {
  if (!_okItem) return;
  RemoveElementFromButtons(_okItem);
  // This also sets _okItem to null, so a second call returns at the first check.
  RemoveElementFromItems(_okItem);
  Repaint();
}

// ---------------------------------------------------------------- showing

bool CastMemberDialog::PreShow() {
  Cast* cast = GetCast();
  if (!cast) return false;
  // If the cast still holds this dialog, for instance during a fade-out, the slot is emptied first
  // so that attaching starts afresh.
  if (cast->GetDialog() == this) cast->AttachDialog(nullptr, false, false);
  _fadeOutTime = _configuredFadeOutTime;
  // A modeless flag set before the first Show holds; later the one saved at closing.
  if (!_neverShown) _modeless = _savedModeless;
  // Undoes what the last closing left behind: DetachDialog turned input off, and a finished
  // fade-out left alpha at 0.
  SetAlpha(255);
  AllowInput(true);
  _fadingOut = false;
  FadeStop();
  // Without this reset SizeToItems would reserve no height for the buttons when the dialog is
  // shown again.
  _buttonRowReserved = false;
  return true;
}

void CastMemberDialog::RemoveShowButtons() {
  // A dialog shown again after its fade-out would otherwise pile up its buttons.
  std::vector<DialogItem*> earlier;
  // The list is swapped out because RemoveElementFromItems erases from _showButtons, which would
  // invalidate a loop running over it.
  earlier.swap(_showButtons);
  for (DialogItem* item : earlier) RemoveElementFromItems(item);
}

void CastMemberDialog::Show(int buttons, int timeoutMs, int x, int y, bool second) {
  if (!PreShow() || _shown) return;
  _timeout = timeoutMs;
  _buttonsArg = buttons;
  RemoveShowButtons();
  // A value of 2 gives one button with the OK picture. It is stored as the cancel item and answers
  // Escape, but its id is 1, so ProcessDialogClosing treats it as acceptance and commits the
  // states.
  if (buttons == 2) {
    if ((_cancelItem = AddButton(_okImage, -1, -1, 1, 1))) _showButtons.push_back(_cancelItem);
    _escItem = _cancelItem;
  } else if (buttons != 0) {
    // Cancel is added before OK, and SizeToItems fills the row from the right, so Cancel ends up
    // rightmost. A missing picture leaves the pointer null and that button out.
    if ((_cancelItem = AddButton(_cancelImage, -1, -1, 2, 2))) _showButtons.push_back(_cancelItem);
    if ((_okItem = AddButton(_okImage, -1, -1, 1, 1))) _showButtons.push_back(_okItem);
  }
  // The size must be known before the canvas is created from it. An existing canvas is kept.
  SizeToItems();
  if (!_canvas) CreateCanvas(GetW(), GetH());
  InitCanvas();
  AttachAndPlace(x, y, second, true);
  MarkShownOnce();
}

void CastMemberDialog::SizeToItems() {
  int16_t w = 0, h = 0;
  for (DialogItem* item : _items) {
    Dimension extent;
    if (!item->GetText().empty()) {
      extent = StringUtils::TextDim(item->GetText(), item->GetFont());
      // An item with both text and a picture, such as a checkbox, gets 17 pixels more for the
      // picture.
      if (item->GetImage()) extent.w += 17;
    } else if (item->GetType() == DIK_TEXTINPUT || item->GetType() == DIK_LISTBOX) {
      extent = item->GetBoxSize();
    } else if (item->GetType() == DIK_LINE) {
      extent = Dimension(std::abs(item->GetLineWidth() - item->GetX()), item->GetLineExtra());
    } else if (item->GetType() == DIK_BUTTON && !_buttonRowReserved) {
      // The first button reserves the row for all of them: with content down to 100 and a button
      // 30 high, h becomes 100 + 30 + 17 = 147.
      h = static_cast<int16_t>(h + item->GetFrameHeight() + 17);
      _buttonRowReserved = true;
    } else {
      extent = Dimension(item->GetFrameWidth(), item->GetFrameHeight());
    }
    w = static_cast<int16_t>(std::max<int>(w, item->GetX() + extent.w));
    h = static_cast<int16_t>(std::max<int>(h, item->GetY() + extent.h));
  }
  // The content is limited to 1024 before 20 pixels of margin are added, so w is at most 1044
  // here: 300 becomes 320.
  w = static_cast<int16_t>(std::min<int>(w, 1024) + 20);
  h = std::min<int16_t>(h, 768);
  if (_buttonRowReserved) {
    bool first = true;
    int x = 0;
    for (DialogItem* item : _items) {
      if (item->GetType() != DIK_BUTTON) continue;
      const int fw = item->GetFrameWidth();
      // Keeps the dialog wide enough for two buttons side by side: with a frame width of 80 at
      // least 2 * 80 + 21 = 181.
      w = static_cast<int16_t>(std::max<int>({w, fw + 14, 2 * fw + 21}));
      // For w = 320 and buttons 80 wide the first goes to 320 - 80 - 15 = 225 and the next to 225
      // - 80 - 7 = 138. This overrides any position given to AddButton; custom buttons keep
      // theirs.
      x = first ? w - fw - 15 : x - fw - 7;
      first = false;
      item->Move(x, h - item->GetFrameHeight());
    }
  }
  SetDimensions(w, h);
}

void CastMemberDialog::AttachAndPlace(int x, int y, bool second, bool centre) {
  // When the cast is missing or does not take the dialog, it is neither placed nor marked as
  // shown.
  if (!AttachDialog(second)) return;
  if (second) SetPriority(-1, false);
  if (_animationManager) SetCast(_animationManager->GetCast());
  // Only both values at -1 mean that no position was given. A pair such as (-1, 50) is used
  // literally.
  if (x == -1 && y == -1) {
    if (centre) Center();
  } else {
    Move(x, y, true);
  }
  _shown = true;
  if (_fadeInTime > 0) {
    // Alpha goes to 0 before the fade starts, so the dialog does not flash up at full strength
    // first.
    SetAlpha(0);
    FadeIn(_fadeInAlpha, static_cast<unsigned int>(_fadeInTime), nullptr);
  } else {
    SetAlpha(255);
  }
  // Qualified because the dialog's own Show, with its other parameters, hides the base version.
  CastMember::Show();
  // The timed states count from here.
  ResetScript();
}

void CastMemberDialog::MarkShownOnce() {
  _shownOnce = true;
  // From now on PreShow takes the modeless flag from the value DetachDialog saved.
  _neverShown = false;
}

bool CastMemberDialog::AttachDialog(bool second) {
  Cast* cast = GetCast();
  if (!cast) return false;
  _detaching = false;
  return cast->AttachDialog(this, IsModeless(), second);
}

// ---------------------------------------------------------------- closing

void CastMemberDialog::ReportItemSet(DialogItem* item, bool value) {
  // The dialog is its own first listener and hears the event before the outside one. SetListener
  // keeps the two from being the same object.
  static_cast<DialogListener*>(this)->DialogItemSet(GetID(), item->GetID(), item->GetSubID(), value);
  if (_listener) _listener->DialogItemSet(GetID(), item->GetID(), item->GetSubID(), value);
}

void CastMemberDialog::ReportItemText(DialogItem* item, const std::u16string& text) {
  static_cast<DialogListener*>(this)->DialogItemSet(GetID(), item->GetID(), item->GetSubID(), text);
  if (_listener) _listener->DialogItemSet(GetID(), item->GetID(), item->GetSubID(), text);
}

// The outside listener is an argument, not read from _listener, so it is still told if the
// dialog's own handler clears or replaces that member. The two may also be given different values
// for how the click came about.
void CastMemberDialog::ReportClicked(DialogListener* outside, int itemId, int ownHow, int outsideHow) {
  static_cast<DialogListener*>(this)->DialogButtonClicked(GetID(), itemId, ownHow);
  if (outside) outside->DialogButtonClicked(GetID(), itemId, outsideHow);
}

DialogListener* CastMemberDialog::TakeListener() { return _listener; }

bool CastMemberDialog::ProcessDialogClosing(DialogItem* item, int button) {
  if (!item) return true;
  if (item->GetID() == 1) {
    // A refusal returns false before anything is committed or reported, so the states stay as the
    // user left them.
    if (!ValidateCloseDialog(1)) return false;
    // Listeners are called from inside this loop, so their handlers must not add or remove items:
    // that would invalidate the iteration.
    for (DialogItem* each : _items) {
      const int kind = each->GetType();
      if (kind == DIK_CHECKBOX || kind == DIK_RADIO) {
        each->SetCommittedState(each->GetState());
        // Radio buttons that are off are reported as well, so a listener has to look at the value
        // and not just at the sub id.
        ReportItemSet(each, each->GetState());
      } else if (kind == DIK_TEXTINPUT) {
        // The listener gets the trimmed text, while the item keeps what was typed.
        ReportItemText(each, StringUtils::Trim(each->GetText()));
      }
    }
    return true;
  }
  // Cancel puts checkboxes and radio buttons back to their committed states and reports nothing.
  // Typed text is not restored.
  if (item->GetID() == 2) {
    for (DialogItem* each : _items) {
      each->ReleaseIme();
      if (each->GetType() == DIK_CHECKBOX || each->GetType() == DIK_RADIO) {
        each->SetState(each->GetCommittedState());
        each->SetDirty();
      }
    }
  }
  return true;
}

void CastMemberDialog::DetachDialog() {
  AllowInput(false);
  // Kept for the next PreShow, which restores it.
  _savedModeless = _modeless;
  _detaching = true;
  for (DialogItem* item : _items)
    if (item->GetTooltipCfg()) item->FreeTooltip(false);
  Repaint();
  // Without a fade the slot is freed at once, provided it still holds this dialog.
  if (_fadeOutTime < 1) {
    Cast* cast = GetCast();
    if (cast && cast->GetDialog() == this) cast->AttachDialog(nullptr, false, false);
    return;
  }
  // With a fade the dialog stays in its slot until alpha reaches 0. It passes itself as the one to
  // be told, and Cue then does the rest of the closing.
  FadeOut(0, static_cast<unsigned int>(_fadeOutTime), this);
  _fadingOut = true;
}

void CastMemberDialog::Cue(CastMember* member, int type, int value) {
  // The end of a fade-in arrives as the same cue, but with alpha above 0, and must not close the
  // dialog.
  if (type != CUE_ALPHA_ENDED || GetAlpha() != 0) return;
  _fadeOutTime = 0;
  Cast* cast = GetCast();
  // Another dialog may have taken the slot during the fade, and it must not be thrown out.
  if (cast && cast->GetDialog() == this) cast->AttachDialog(nullptr, false, false);
  // Show returns early while this is set, so it has to be cleared before the dialog can be shown
  // again.
  _shown = false;
  SetCast(nullptr);
}

void CastMemberDialog::Detach() {
  static_cast<DialogListener*>(this)->DialogDetached(GetID());
  if (_listener) _listener->DialogDetached(GetID());
  // Cleared after the last notice, so later events reach only the dialog's own part until
  // SetListener is called again.
  _listener = nullptr;
}

// Reports the current state without committing it, so Cancel can still put the old one back.
void CastMemberDialog::ImmediateAction(DialogItem* item) {
  if (!item) return;
  static_cast<DialogListener*>(this)->DialogItemSet(GetID(), item->GetID(), item->GetSubID(), item->GetState());
  if (_listener) _listener->DialogItemSet(GetID(), item->GetID(), item->GetSubID(), item->GetState());
}

void CastMemberDialog::SliderSet(int id, int value) {
  // The slider's position travels in the place of the sub id, and the bool is always false: slider
  // 5 at 40 arrives as (dialog id, 5, 40, false).
  static_cast<DialogListener*>(this)->DialogItemSet(GetID(), id, value, false);
  RepaintAll(nullptr);
  if (_listener) _listener->DialogItemSet(GetID(), id, value, false);
}

// ---------------------------------------------------------------- declared buttons and key items

void CastMemberDialog::InitButton(Image* image, Pt position, int id, int exitCode) {
  // Only a record is kept here; no item is created and nothing is drawn. Clear drops these records
  // without deleting their pictures.
  _declaredButtons.push_back(DeclaredButton{image, position, id, exitCode});
}
