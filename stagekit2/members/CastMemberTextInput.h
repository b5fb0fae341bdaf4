#pragma once
// An editable one-line text field on the stage: it shows the part of its text
// that fits its width, with a blinking caret member "|" at the insertion
// point; it takes typed characters under its rules (alphanumerics and the
// allowed symbols, capitals only, a maximum length, within the width unless
// scrollable), edits with Backspace, Delete and the arrows, copies and pastes
// through the clipboard, places the caret where it is clicked, and tells a
// KeyListener of Return and of every key it handled. One input has the
// keyboard focus at a time: the one made or clicked last.
#include <string>
#include <vector>

#include "stagekit2/members/CastMemberTextImage.h"

class KeyListener;

class CastMemberTextInput : public CastMemberTextImage {
 public:
  static constexpr int kTypeCode = 10;

  // Joins the default cast with its caret and takes the focus.
  CastMemberTextInput();
  // Gives the focus back to the input that had it before.
  ~CastMemberTextInput() override;

  virtual void Clear();
  // width in pixels (0 shows nothing); at most maxChars characters.
  virtual void Init(Font* font, int width, int maxChars);
  using CastMemberTextImage::Init;
  virtual void SetKeyListener(KeyListener* listener);
  // Null once a cast has deleted it.
  virtual CastMemberTextImage* GetCaret();
  // The caret's x from the member's x.
  virtual int GetCaretPixelPos();
  // Shows the part of the text that fits, scrolled to keep the caret in view.
  virtual void UpdateText();
  virtual void SetText(const std::u16string& text);
  using CastMemberTextImage::SetText;
  virtual void SetCaretOffset(int offset);
  virtual void SetColor(Color& color);
  using CastMemberTextImage::SetColor;
  virtual void SetColorBoth(Color& color);
  virtual void SetShadowColor(Color& color);
  // Characters accepted besides the alphanumerics.
  virtual void SetAllowedSymbols(std::u16string symbols);
  // Called with the whole text before every key-driven update; nothing here.
  virtual void TransformText(std::u16string& text);
  virtual void SetScrollable(bool on);
  virtual void SetUppercaseOnly(bool on);
  virtual void SetFocus(bool on);
  virtual bool HasFocus();
  virtual int GetCaretVerticalOffset();
  virtual void SetCaretVerticalOffset(int offset);
  virtual std::u16string GetAllowedSymbols();

  int GetTextPixelWidth(const std::u16string& text);
  // Blank, underscore, A to Z, a to z, 0 to 9.
  static bool AlphaNumeric(char16_t c);
  // Puts the caret before character index of the whole text (limited to it).
  void PositionCaret(int index);
  static bool SetClipboardText(const std::u16string& text);
  static std::u16string GetClipboardText();
  // False when refused: with filter, a character neither alphanumeric nor
  // allowed; or too many characters. A text that would not fit a
  // non-scrollable input is dropped without a refusal.
  bool InsertTextAtCaret(std::u16string text, bool filter);

  int GetClassMemberType() override;
  void SetCast(MemberCast* cast) override;
  void OnMouseDown(int x, int y, int button) override;
  bool KeyDown(SDLKey key, SDLMod mod, char16_t ch, bool alphanumeric) override;
  void Show() override;
  using CastMemberTextImage::Show;
  void Hide() override;
  void Move(int x, int y, bool notify) override;
  // The caret stays one step nearer the viewer.
  void SetPriority(int priority, bool allowBelowOne) override;
  // With input allowed the caret blinks while the input has the focus;
  // without, it is hidden and its blinking stops.
  void AllowInput(bool allow) override;
  using CastMemberTextImage::AllowInput;
  // The whole text, not only the part shown.
  std::u16string GetText() override;

  // What callers and tests read.
  const std::u16string& GetShownText() const { return _shown; }
  int GetCaretIndex() const { return caretPos; }
  int GetScrollOffset() const { return scrollOffset; }
  int GetMaxChars() const { return maxChars; }
  static const std::vector<CastMemberTextInput*>& AllInputs() { return _allInputs; }

 private:
  class Caret;

  // The caret goes with its input; a cast that holds it deletes it in time.
  void ReleaseCaret();
  // The caret of a visible input with the focus shows, blinking.
  void ShowCaret();
  // Hides the caret for good: its blinking ends hidden.
  void StopCaret();
  bool Paste();

  static std::vector<CastMemberTextInput*> _allInputs;

  KeyListener* keyListener = nullptr;
  std::u16string allowedSymbols;
  std::u16string fullText;
  int maxChars = 0;
  int caretPos = 0;
  int scrollOffset = 0;
  bool uppercaseOnly = false;
  bool scrollable = false;
  Caret* caret = nullptr;
  int caretOffset = -3;
  int caretVerticalOffset = -2;
  bool hasFocus = false;
  // The width given to Init.
  int _width = 0;
  // The part of the text shown.
  std::u16string _shown;
};
