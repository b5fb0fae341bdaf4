/*
 * Feeds input-method text into one attached text item. StartInput attaches the item and asks for a
 * member that shows the unfinished text. ImeCheck then handles one message per call, putting
 * compositions in the member and appending results to the item. EndInput appends what the member
 * still holds and detaches. The result buffer is static, so handlers share it.
 */
#include "stagekit2/core/ImeHandler.h"

#include <algorithm>
#include <new>

#include "stagekit2/base/Color.h"
#include "stagekit2/core/Application.h"
#include "stagekit2/core/ImeTextItem.h"
#include "stagekit2/core/InputMethod.h"

std::u16string ImeHandler::s_result;
bool ImeHandler::s_firstCheck = true;

namespace {

constexpr int kMemberWidth = 500;
constexpr int kMemberPriority = -10;  // in front of the dialog
const Color kCompositionColour(255, 0, 0, 255);

// The member goes through its cast, at the end of a frame; outside one it goes now.
void DeleteMember(ImeComposition* member) {
  if (!member) return;
  // The handler's callback captures the handler, and the member may be deleted only at the end of
  // the frame, so the callback is dropped first.
  member->SetGoneHandler(nullptr);
  member->Discard();
}

}  // namespace

ImeHandler::ImeHandler() : Debug(u"ImeHandler", 0) { _available = InputMethod_Init() == 0; }

ImeHandler::~ImeHandler() {
  DeleteMember(_member);
  _member = nullptr;
  // A handler going away must not stay in the application's slot.
  if (Application::GetIme() == this) Application::SetIme(nullptr);
}

int ImeHandler::StartInput(ImeTextItem* item, Font* font) {
  // One item at a time: a second start returns 0 until EndInput releases the first.
  if (!item || _item || !_available) return 0;
  _item = item;
  _font = font;
  _member = ImeComposition::Make(item->GetCast(), font, kCompositionColour, kMemberWidth, item->GetScreenX(),
                                 item->GetScreenY(), kMemberPriority);
  // A cast that goes first deletes the member with it.
  if (_member) _member->SetGoneHandler([this] { _member = nullptr; });
  // Succeeds even without a member; results still reach the item.
  return 1;
}

int ImeHandler::EndInput(ImeTextItem* item) {
  if (!_available || !item || item != _item) return 0;
  // The member's text must be read before the member is discarded below.
  item->SetText(item->GetText() + (_member ? _member->GetText() : std::u16string()));
  if (_member) _member->Hide();
  DeleteMember(_member);
  _member = nullptr;
  _item = nullptr;
  _font = nullptr;
  ClearComposition();
  CloseIme();
  return 1;
}

void ImeHandler::CloseIme() {}

void ImeHandler::ClearComposition() {
  InputMethod_Reset();
  s_result.clear();
  _shownLength = 0;
}

std::u16string ImeHandler::Fitting(const std::u16string& text) {
  if (!_item) return text;
  // Without the floor at 0, an item already longer than kMaxLength would give a negative room,
  // which as size_t lets the whole text through.
  const int room = std::max(kMaxLength - static_cast<int>(_item->GetText().size()), 0);
  return text.substr(0, static_cast<size_t>(room));
}

void ImeHandler::ShowComposition(const std::u16string& text) {
  const std::u16string shown = Fitting(text);
  if (_item && _member) _member->SetText(shown);
  _shownLength = static_cast<int>(shown.size());
}

void ImeHandler::ImeCheck() {
  if (s_firstCheck) {
    s_firstCheck = false;
    s_result.clear();
  }
  switch (InputMethod_GetCurrentMessage()) {
    case IM_OPENED:
      _open = true;
      ClearComposition();
      break;
    case IM_COMPOSITION:
      MessageChange(0);
      InputMethod_MoveNextEvent();
      break;
    case IM_RESULT: {
      const char16_t* text = InputMethod_GetCurrentEditingString();
      s_result += text ? text : u"";
      if (_item) {
        s_result = Fitting(s_result);
        _item->SetText(_item->GetText() + s_result);
        // Emptied so that EndInput does not append the composed text after the result.
        if (_member) _member->SetText(u"");
      }
      // Comes last because it clears s_result, which has just been appended to the item.
      ClearComposition();
      break;
    }
    case IM_CLOSED:
      _open = false;
      InputMethod_MoveNextEvent();
      break;
    default: break;  // nothing queued
  }
}

int ImeHandler::MessageChange(int) {
  try {
    const char16_t* raw = InputMethod_GetCurrentEditingString();
    const std::u16string text = raw ? raw : u"";
    const int n = static_cast<int>(text.size());
    // The position is in bytes of the text; one beyond its end is read as its end.
    const int p = std::clamp(InputMethod_GetCurrentCursorPosition(), 0, 2 * n);
    // Two bytes per character: in a three-character text, position 6 gives 3, and the whole text
    // is shown.
    const int before = p / 2;
    if (p == 0) {
      ShowComposition(u"");
    } else {
      ShowComposition(text.substr(0, static_cast<size_t>(before)));
    }
    if (2 * n - p > 0) ShowComposition(text.substr(static_cast<size_t>(before)));
  } catch (const std::bad_alloc&) {
    _shownLength = 0;
    return -1;
  }
  return 0;
}

int ImeHandler::OnKeyDown(SDLKey key, SDLMod, char16_t) {
  // Return counts as composing only while some text is shown; with none it yields 1, like a key
  // pressed with no item attached.
  const bool composing = key != SDLK_RETURN || _shownLength > 0;
  return _item && _open && composing ? 0 : 1;
}

int ImeHandler::OnKeyUp(SDLKey, SDLMod, char16_t) { return _item && _open ? 0 : 1; }

void ImeHandler::GetCaretColor(Color* colour) {
  // While the method is closed, the caller's colour stays as it was.
  if (_open && colour) *colour = kCompositionColour;
}
