#pragma once
// Whoever holds the keyboard. The framework keeps one current owner; owners
// stack through their prior link, and a key the current owner does not use
// passes down to the owner below it. The class also carries the developer
// access levels on left-Ctrl+left-Alt keys and the bracket console: "[", a
// letter, "-", a value, "]" and Enter reach the owner as OnCheatCode.
//
// Level keys: Ctrl+Alt+L raises the level one step (Player, Tester, Cheater,
// Super User); Ctrl+Alt+C returns to Player; Ctrl+Alt+R (above Tester)
// releases this owner; Ctrl+Alt+W shows the owner's name.
#include <SDL.h>

#include <string>


class KeyboardOwner {
 public:
  // The pseudo key that tells an owner its level changed.
  static constexpr int kLevelChangedKey = 1;
  static constexpr size_t kConsoleLimit = 200;

  KeyboardOwner();
  // Leaves the framework's chain, wherever it stands in it.
  virtual ~KeyboardOwner();
  KeyboardOwner(const KeyboardOwner&) = delete;
  KeyboardOwner& operator=(const KeyboardOwner&) = delete;

  // True when the key was used.
  virtual bool OnKey(SDLKey key, SDLMod mod) { return false; }
  virtual bool OnCheatCode(char16_t letter, int number, std::u16string text) { return false; }
  // Sees every key press that passes the framework's repeat filter.
  virtual void SeedCheck(SDLKey key) {}

  KeyboardOwner* GetPriorOwner() const { return _priorOwner; }
  void SetPriorOwner(KeyboardOwner* prior) { _priorOwner = prior; }
  // Unlinks gone from the chain below this owner.
  void ReleasePriorOwner(KeyboardOwner* gone);
  // kind 2 (editors) only at Super User, kind 1 only below it, others always.
  void GetKeyboard(int kind, std::u16string name);
  void ReleaseKeyboard();
  // The bracket console's key handling.
  void SpecialKey(int key, int mod);
  // Called by the framework for the keys it passes on; always true.
  bool OnKeyDown(SDLKey key, SDLMod mod, char16_t unicode);

  const std::u16string& GetOwnerName() const { return _ownerName; }
  // The console line as typed so far (shared by every owner).
  static std::u16string ConsoleLine();
  static void ClearConsole();

 protected:
  KeyboardOwner* _priorOwner = nullptr;
  bool _consoleActive = false;
  std::u16string _ownerName;

 private:
  int Level() const;
  void SetLevel(int level);
  void Title(const std::u16string& text);
  void LevelKey(SDLKey key);
};
