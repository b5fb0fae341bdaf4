#pragma once
// Input-method composition for a text item. Idle until an application stores
// one in its IME slot (Application::SetIme); the main loop then asks it once
// per pass (ImeCheck) and offers it every key first.
//
// While an item takes input, a red text member over the item shows what the
// input method is composing; a finished result is appended to the item's
// text; keys are withheld from the application while the input method is
// open and composing. The item's text and what is shown with it hold at most
// kMaxLength characters.
//
// The handler starts the input-method module (InputMethod.h) when it is made;
// without a usable back end it is not available and items work without it.
#include <SDL.h>

#include <string>

#include "stagekit2/core/Debug.h"
#include "stagekit2/core/ImeComposition.h"

class Color;
class Font;
class ImeCompositionText;
class ImeTextItem;

class ImeHandler : public Debug {
 public:
  static constexpr int kMaxLength = 12;

  ImeHandler();
  // Hands the composition member to its cast for deletion; leaves the module running.
  ~ImeHandler() override;

  // 1 when the item now takes composed text; 0 when an item already does or
  // the handler is not available.
  int StartInput(ImeTextItem* item, Font* font);
  // Commits what is shown to the item and lets it go; 0 when item is not the
  // one taking input.
  int EndInput(ImeTextItem* item);
  // Handles one input-method event.
  void ImeCheck();
  // Shows the composition event at the head of the queue; the argument is
  // not used. 0, or -1 when memory ran out.
  int MessageChange(int unused);
  // 0 withholds the key from the application, 1 delivers it. Return reaches
  // the application only when no composition is shown.
  int OnKeyDown(SDLKey key, SDLMod mod, char16_t unicode);
  int OnKeyUp(SDLKey key, SDLMod mod, char16_t unicode);
  // Red while the input method is open; otherwise colour stays as it is.
  void GetCaretColor(Color* colour);
  ImeCompositionText* GetCastMemberText() { return _member ? _member->Member() : nullptr; }
  // Closes the window's input method. There is none on this platform.
  void CloseIme();

  bool IsAvailable() const { return _available; }
  bool IsOpen() const { return _open; }
  int GetShownLength() const { return _shownLength; }

 private:
  // text cut to the room the item leaves; all of it without an item.
  std::u16string Fitting(const std::u16string& text);
  void ShowComposition(const std::u16string& text);
  // Forgets the composition: the input method's, the text gathered from it
  // and what is shown of it.
  void ClearComposition();

  bool _available = false;
  bool _open = false;
  ImeTextItem* _item = nullptr;
  Font* _font = nullptr;
  ImeComposition* _member = nullptr;
  int _shownLength = 0;

  // One result on its way into the item.
  static std::u16string s_result;
  static bool s_firstCheck;
};
