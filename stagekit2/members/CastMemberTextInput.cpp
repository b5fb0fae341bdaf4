/*
 * Keeps an editable line of text and shows the part of it that fits the width. fullText holds the
 * whole, caretPos and scrollOffset index into it, and UpdateText cuts out _shown, has the base
 * member render it and then places the caret, which is a member of its own. KeyDown changes the
 * text or the caret position and ends in SetText, so an accepted key runs through UpdateText. The
 * inputs share one list with the latest focused last, which lets the focus pass on when one is
 * destroyed. Init has to follow construction, since it sets font, width and character limit.
 */
#include "stagekit2/members/CastMemberTextInput.h"

#include <algorithm>

#include "stagekit2/core/StringUtils.h"
#include "stagekit2/platform/Clipboard.h"
#include "stagekit2/stage/Cast.h"
#include "stagekit2/stage/KeyListener.h"
#include "stagekit2/stage/MemberCast.h"

namespace {

// SDL key codes and modifier bits the input reads.
constexpr int kKeyBackspace = 8;
constexpr int kKeyReturn = 13;
constexpr int kKeyC = 99;
constexpr int kKeyV = 118;
constexpr int kKeyDelete = 127;
constexpr int kKeypad0 = 256;
constexpr int kKeypad4 = 260;
constexpr int kKeypad6 = 262;
constexpr int kKeypad9 = 265;
constexpr int kKeypadPeriod = 266;
constexpr int kKeypadEnter = 271;
constexpr int kKeyRight = 275;
constexpr int kKeyLeft = 276;
constexpr int kKeyInsert = 277;
// From a keypad key to its digit key.
constexpr int kKeypadToDigit = 208;
// This mask and the next hold the bits of both the left and the right key, so either one matches.
constexpr int kModShift = 0x3;
constexpr int kModCtrl = 0xC0;
constexpr int kModNumLock = 0x1000;
// Blinks for as long as the input has the focus.
constexpr int kBlinkForever = 999999999;

}  // namespace

// The caret member. Its input owns it while both live; when a cast deletes it
// first (a cast that goes deletes all it holds) it tells the input, which
// then goes on without a caret.
class CastMemberTextInput::Caret : public CastMemberTextImage {
 public:
  explicit Caret(CastMemberTextInput* owner) : CastMemberTextImage(), _owner(owner) { SetName(u"TextInputCaret"); }
  ~Caret() override {
    if (_owner) _owner->caret = nullptr;
  }
  // Called before the input lets go: a caret still listed by a cast can outlive its input, and its
  // destructor must not write to the input then.
  void Forget() { _owner = nullptr; }

 private:
  CastMemberTextInput* _owner;
};

std::vector<CastMemberTextInput*> CastMemberTextInput::_allInputs;

CastMemberTextInput::CastMemberTextInput() : CastMemberTextImage() {
  caret = new Caret(this);
  SetName(u"CastMemberTextInput");
  _allInputs.push_back(this);
  UsePerPixelAccuracy(false);
  SetFocus(true);
}

CastMemberTextInput::~CastMemberTextInput() {
  // Leaves the list first, so that back() below is another input that still exists, the last one
  // focused.
  _allInputs.erase(std::remove(_allInputs.begin(), _allInputs.end(), this), _allInputs.end());
  if (!_allInputs.empty()) _allInputs.back()->SetFocus(true);
  ReleaseCaret();
}

void CastMemberTextInput::ReleaseCaret() {
  if (!caret) return;
  Caret* c = caret;
  caret = nullptr;
  c->Forget();
  if (!c->GetMemberCast()) {
    delete c;
    return;
  }
  // Still listed by its cast: the cast deletes it at the end of the frame,
  // or now when the cast itself is being destroyed.
  c->DeleteOnRemovedFromCast(true);
  c->SetCast(nullptr);
}

int CastMemberTextInput::GetClassMemberType() { return kTypeCode; }

void CastMemberTextInput::Init(Font* font, int width, int max) {
  maxChars = max;
  caretPos = 0;
  scrollOffset = 0;
  _width = std::max(width, 0);
  CastMemberTextImage::Init(_shown, font, Color(0, 0, 0, 255), _width, 0);
  Justify(1, true);
  SetCast(GetDefaultCast());
  AllowInput(true);
  AllowKeystrokes(true);
  if (caret) {
    // GetFont is read after the base Init, which has put the default in place of a missing font.
    caret->Init(u"|", GetFont(), Color(0, 0, 0, 255), 10, 0);
    caret->Justify(1, true);
    // The input owns the caret, so leaving a cast must not delete it; ReleaseCaret turns this back
    // on.
    caret->DeleteOnRemovedFromCast(false);
    caret->SetBlinkRate(500, 500);
  }
  UpdateText();
}

void CastMemberTextInput::SetText(const std::u16string& text) {
  fullText = text;
  UpdateText();
}

std::u16string CastMemberTextInput::GetText() { return fullText; }

void CastMemberTextInput::Clear() {
  // Both go to 0 before the text is emptied, because UpdateText takes substrings from scrollOffset
  // on, and that must not lie past the end.
  caretPos = 0;
  scrollOffset = 0;
  SetText(u"");
}

CastMemberTextImage* CastMemberTextInput::GetCaret() { return caret; }
void CastMemberTextInput::SetKeyListener(KeyListener* listener) { keyListener = listener; }
void CastMemberTextInput::SetCaretOffset(int offset) { caretOffset = offset; }
void CastMemberTextInput::SetAllowedSymbols(std::u16string symbols) { allowedSymbols = std::move(symbols); }
std::u16string CastMemberTextInput::GetAllowedSymbols() { return allowedSymbols; }
// KeyDown passes fullText by reference after an accepted key and then shows the result; here it
// stays unchanged.
void CastMemberTextInput::TransformText(std::u16string&) {}
void CastMemberTextInput::SetScrollable(bool on) { scrollable = on; }
void CastMemberTextInput::SetUppercaseOnly(bool on) { uppercaseOnly = on; }
bool CastMemberTextInput::HasFocus() { return hasFocus; }
int CastMemberTextInput::GetCaretVerticalOffset() { return caretVerticalOffset; }
void CastMemberTextInput::SetCaretVerticalOffset(int offset) { caretVerticalOffset = offset; }

void CastMemberTextInput::SetColor(Color& color) {
  if (caret) caret->SetColor(color, true);
  CastMemberTextImage::SetColor(color, true);
}

void CastMemberTextInput::SetColorBoth(Color& color) { SetColor(color); }

void CastMemberTextInput::SetShadowColor(Color& color) {
  if (caret) {
    const Pt at = caret->GetShadowPos();
    caret->SetDropShadow(at.x, at.y, color, 255);
  }
  const Pt at = GetShadowPos();
  SetDropShadow(at.x, at.y, color, 255);
}

// ---------------------------------------------------------------- the caret and the cast

void CastMemberTextInput::SetCast(MemberCast* cast) {
  CastMemberTextImage::SetCast(cast);
  if (caret) caret->SetCast(cast);
}

void CastMemberTextInput::SetPriority(int priority, bool allowBelowOne) {
  CastMemberTextImage::SetPriority(priority, allowBelowOne);
  if (caret) caret->SetPriority(priority - 1, allowBelowOne);
}

// Hidden by itself, the caret would blink back into sight: it goes with its
// input, and blinks only on a visible input that takes keys and has the focus.
void CastMemberTextInput::Show() {
  CastMemberTextImage::Show();
  if (AllowInput()) ShowCaret();
}

void CastMemberTextInput::Hide() {
  CastMemberTextImage::Hide();
  StopCaret();
}

void CastMemberTextInput::AllowInput(bool allow) {
  if (allow)
    ShowCaret();
  else
    StopCaret();
  CastMember::AllowInput(allow);
}

void CastMemberTextInput::ShowCaret() {
  if (!caret || !IsVisible() || !hasFocus) return;
  caret->Show(true);
  caret->Blink(kBlinkForever);
}

void CastMemberTextInput::StopCaret() {
  if (!caret) return;
  caret->HideAfterBlink(true);
  caret->StopBlinking();
  caret->Hide();
}

void CastMemberTextInput::Move(int x, int y, bool notify) {
  CastMember::Move(x, y, notify);
  PositionCaret(caretPos);
}

void CastMemberTextInput::SetFocus(bool on) {
  const auto drop = [](CastMemberTextInput* input) {
    input->StopCaret();
    input->hasFocus = false;
  };
  if (!on) {
    drop(this);
    return;
  }
  // Taking the focus from every listed input first keeps it on one at most. Then this one moves to
  // the end of the list: with A, B and C listed, focusing A gives B, C, A, and C is next if A is
  // destroyed.
  for (CastMemberTextInput* input : _allInputs) drop(input);
  _allInputs.erase(std::remove(_allInputs.begin(), _allInputs.end(), this), _allInputs.end());
  _allInputs.push_back(this);
  hasFocus = true;
  if (caret) caret->Blink(kBlinkForever);
  CastMemberImage::Show(true);
}

int CastMemberTextInput::GetTextPixelWidth(const std::u16string& text) {
  return StringUtils::TextDim(text, GetFont()).w;
}

int CastMemberTextInput::GetCaretPixelPos() {
  // With the caret at 12 and the first 5 characters scrolled away, the first 7 visible characters
  // are measured.
  const int shown = std::clamp(caretPos - scrollOffset, 0, static_cast<int>(_shown.size()));
  return GetTextPixelWidth(_shown.substr(0, static_cast<size_t>(shown))) + CastMemberImage::JustifyOffset() +
         caretOffset;
}

void CastMemberTextInput::PositionCaret(int index) {
  caretPos = std::clamp(index, 0, static_cast<int>(fullText.size()));
  if (caret) caret->Move(GetX() + GetCaretPixelPos(), GetY() - caretVerticalOffset, true);
}

// First the window moves left to a caret in front of it, then right until the text up to the caret
// fits, and last the right end is cut. With characters 10 wide, a width of 50 and the caret at 8,
// scrollOffset goes from 0 to 3 and the characters at 3 to 7 are shown.
void CastMemberTextInput::UpdateText() {
  if (scrollOffset > caretPos) scrollOffset = caretPos;
  while (scrollOffset < caretPos &&
         GetTextPixelWidth(
             fullText.substr(static_cast<size_t>(scrollOffset), static_cast<size_t>(caretPos - scrollOffset))) > _width)
    ++scrollOffset;
  std::u16string rest = fullText.substr(static_cast<size_t>(std::min<int>(scrollOffset, fullText.size())));
  while (!rest.empty() && GetTextPixelWidth(rest) > _width) rest.pop_back();
  _shown = rest;
  CastMemberTextImage::SetText(_shown, false);
  // Measures _shown, so it has to come after the cut.
  PositionCaret(caretPos);
}

// ---------------------------------------------------------------- pointer and keys

void CastMemberTextInput::OnMouseDown(int x, int y, int button) {
  SetFocus(true);
  const int n = static_cast<int>(_shown.size());
  // Finds the first prefix whose right end lies beyond x; the caret goes one character before it.
  // With text starting at 100 and characters 10 wide, x = 124 stops at i = 3 and gives position 2.
  // A click past the end runs the loop out and gives the end of the visible text.
  int i = 0;
  for (; i <= n; ++i)
    if (GetX() + CastMemberImage::JustifyOffset() + GetTextPixelWidth(_shown.substr(0, static_cast<size_t>(i))) +
            caretOffset >
        x)
      break;
  PositionCaret(scrollOffset + i - 1);
  CastMember::OnMouseDown(x, y, button);
}

bool CastMemberTextInput::AlphaNumeric(char16_t c) {
  return c == u' ' || c == u'_' || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
}

// Inserts all of the text or nothing. False means a character or the length was refused; text too
// wide for an input that does not scroll is left out and still returns true. Only fullText and
// caretPos change, so the caller has to call SetText or UpdateText to show it.
bool CastMemberTextInput::InsertTextAtCaret(std::u16string text, bool filter) {
  if (text.empty()) return true;
  if (filter)
    for (char16_t c : text)
      if (!AlphaNumeric(c) && allowedSymbols.find(c) == std::u16string::npos) return false;
  // With a limit of 10 and 8 characters present, 3 more are refused rather than shortened to 2.
  if (fullText.size() + text.size() > static_cast<size_t>(std::max(maxChars, 0))) return false;
  // Capitals by the C locale's rule, which maps only the ASCII letters.
  if (uppercaseOnly) StringUtils::ToUpper(text);
  const size_t at = static_cast<size_t>(std::clamp(caretPos, 0, static_cast<int>(fullText.size())));
  const std::u16string grown = fullText.substr(0, at) + text + fullText.substr(at);
  if (scrollable || GetTextPixelWidth(grown) < _width) {
    fullText = grown;
    caretPos += static_cast<int>(text.size());
  }
  return true;
}

bool CastMemberTextInput::SetClipboardText(const std::u16string& text) { return Platform::SetClipboardText(text); }
std::u16string CastMemberTextInput::GetClipboardText() { return Platform::GetClipboardText(); }

bool CastMemberTextInput::Paste() {
  const std::u16string text = GetClipboardText();
  return text.empty() || InsertTextAtCaret(text, true);
}

bool CastMemberTextInput::KeyDown(SDLKey key, SDLMod mod, char16_t ch, bool alphanumeric) {
  if (!hasFocus) return false;
  caretPos = std::clamp(caretPos, 0, static_cast<int>(fullText.size()));
  int k = key;
  // Done before the switch, or keypad 4 would move the caret: 260 - 208 = 52, the code of the
  // digit 4. The keypad period lies outside the range and deletes with NumLock on as well.
  if ((mod & kModNumLock) && k >= kKeypad0 && k <= kKeypad9) {
    k -= kKeypadToDigit;
    ch = static_cast<char16_t>(k);
  }
  const int length = static_cast<int>(fullText.size());
  switch (k) {
    case kKeyBackspace:
      if (caretPos > 0) {
        fullText.erase(static_cast<size_t>(caretPos - 1), 1);
        --caretPos;
        // Caret and window move back together, so the same number of characters stays visible
        // before the caret.
        if (scrollOffset > 0) --scrollOffset;
      }
      break;
    case kKeyDelete:
    case kKeypadPeriod:
      if (caretPos < length) fullText.erase(static_cast<size_t>(caretPos), 1);
      if (scrollOffset > 0) --scrollOffset;
      break;
    case kKeyLeft:
    case kKeypad4:
      if (caretPos > 0) --caretPos;
      break;
    case kKeyRight:
    case kKeypad6:
      if (caretPos < length) ++caretPos;
      break;
    case kKeyReturn:
    case kKeypadEnter:
      // The listener gets the visible part. It must leave the input alive, because the code after
      // the switch still uses it.
      if (keyListener) keyListener->OnEnterKey(this, _shown);
      break;
    case kKeyInsert:
      // Ctrl is tested first, so it wins when Shift is held too. This copies the whole text, while
      // Ctrl+C below copies the visible part.
      if (mod & kModCtrl) {
        if (!SetClipboardText(fullText)) return false;
      } else if (mod & kModShift) {
        if (!Paste()) return false;
      }
      break;
    default:
      if (mod & kModCtrl) {
        if (k == kKeyV && !Paste()) return false;
        if (k == kKeyC && !SetClipboardText(_shown)) return false;
      }
      // The character is checked here, so the insert runs unfiltered. A refusal returns before the
      // text is shown again or the listener hears of the key.
      if ((alphanumeric || (ch != 0 && allowedSymbols.find(ch) != std::u16string::npos)) &&
          !InsertTextAtCaret(std::u16string(1, ch), false))
        return false;
      break;
  }
  TransformText(fullText);
  SetText(fullText);
  // k is the key after the keypad change, and keys that alter nothing are reported as well.
  if (keyListener) keyListener->OnKeyDown(this, static_cast<SDLKey>(k), mod, ch, alphanumeric, _shown);
  return true;
}
