/*
 * Routes key presses through the stacked owners and runs the bracket console that they share.
 * OnKeyDown looks first at the level keys, then offers the key to OnKey and the owners below, and
 * hands what is left to SpecialKey, which builds the line and turns a finished command into
 * OnCheatCode or a return to Player. The typed line belongs to the file, while the flag that a
 * console is open belongs to each owner.
 */
#include "stagekit2/smart/KeyboardOwner.h"

#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/Debug.h"
#include "stagekit2/core/File.h"
#include "stagekit2/core/RuntimeNumbers.h"
#include "stagekit2/smart/OwnerChain.h"
#include "stagekit2/smart/OwnerChains.h"
#include "stagekit2/stage/AppServices.h"

namespace {

// One console line for every owner: the keys typed, as characters.
std::u16string g_line;
// Zero means that the next key other than Enter starts a fresh line, even if g_line still holds
// the last one.
size_t g_count = 0;

constexpr int kEnter = 13;
constexpr int kBackspace = 8;

bool IsModifierKey(SDLKey key) { return key >= SDLK_NUMLOCK && key <= SDLK_COMPOSE; }

}  // namespace

KeyboardOwner::KeyboardOwner() = default;

KeyboardOwner::~KeyboardOwner() { OwnerChains::ReleaseKeyboard(this); }

void KeyboardOwner::ReleasePriorOwner(KeyboardOwner* gone) { OwnerChain<KeyboardOwner>::Unlink(this, gone); }

int KeyboardOwner::Level() const {
  AppInput* app = RunningApp::Input();
  return app ? app->GetAccessLevel() : AppInput::kPlayer;
}

void KeyboardOwner::SetLevel(int level) {
  if (AppInput* app = RunningApp::Input()) app->SetAccessLevel(level);
}

void KeyboardOwner::Title(const std::u16string& text) {
  if (AppScreen* app = RunningApp::Screen()) app->SetMyTitle(text);
}

void KeyboardOwner::GetKeyboard(int kind, std::u16string name) {
  const bool superUser = Level() == AppInput::kSuperUser;
  // A refused request leaves both the stored name and the chain as they were.
  if ((kind == 2 && !superUser) || (kind == 1 && superUser)) return;
  _ownerName = std::move(name);
  OwnerChains::GetKeyboard(this);
}

void KeyboardOwner::ReleaseKeyboard() { OwnerChains::ReleaseKeyboard(this); }

void KeyboardOwner::LevelKey(SDLKey key) {
  if (key != SDLK_l) return;
  switch (Level()) {
    case AppInput::kPlayer: SetLevel(AppInput::kTester); break;
    case AppInput::kTester: SetLevel(AppInput::kCheater); break;
    default: SetLevel(AppInput::kSuperUser); break;
  }
}

bool KeyboardOwner::OnKeyDown(SDLKey key, SDLMod mod, char16_t unicode) {
  const SDLKey changed = static_cast<SDLKey>(kLevelChangedKey);
  // This runs before the level keys are examined, so Ctrl+Alt+L pressed at Player goes to Tester
  // here and on to Cheater in LevelKey.
  if (Level() == AppInput::kPlayer) {
    SetLevel(AppInput::kTester);
    Title(u"Tester");
    OnKey(changed, KMOD_NONE);
  }

  if ((mod & KMOD_LCTRL) && (mod & KMOD_LALT)) {
    LevelKey(key);
    switch (Level()) {
      case AppInput::kSuperUser:
        Title(u"Super User");
        // This branch runs for each Ctrl+Alt key pressed at Super User, not just for the L that
        // reaches it.
        File::Delete(OwnerChains::ImageDropPath().c_str());
        if (AppServices* app = AppServices::Get()) app->AppLog().DebugOut(u"Start As Super User");
        Debug::DebugFlush();
        ConfigFile::TurnEncryption(false);
        break;
      case AppInput::kCheater: Title(u"Cheater"); break;
      case AppInput::kTester: Title(u"Tester"); break;
      default: break;
    }
    if (key == SDLK_r) {
      if (Level() > AppInput::kTester) {
        Title(u"Release Keyboard " + _ownerName);
        ReleaseKeyboard();
      }
      OnKey(changed, KMOD_NONE);
    } else if (key == SDLK_c) {
      Title(u"Player");
      SetLevel(AppInput::kPlayer);
      OnKey(changed, KMOD_NONE);
    } else if (key == SDLK_w) {
      Title(u"Keyboard Owner is " + _ownerName);
    } else {
      OnKey(changed, KMOD_NONE);
    }
    return true;
  }

  if (IsModifierKey(key)) return true;
  if (key == SDLK_LEFTBRACKET) _consoleActive = true;
  bool used = false;
  if (!_consoleActive) {
    used = OnKey(key, mod);
    // OnKeyDown returns true in the owner below, so used becomes true here and SpecialKey runs
    // once, in the lowest owner reached. An open console skips this step and keeps the keys with
    // the owner that opened it.
    if (!used && _priorOwner) used = _priorOwner->OnKeyDown(key, mod, unicode);
  }
  if (!used) {
    if (Level() > AppInput::kPlayer)
      SpecialKey(key, mod);
    else
      _consoleActive = false;
  }
  return true;
}

void KeyboardOwner::SpecialKey(int key, int mod) {
  if (key == kEnter) {
    g_count = 0;
    _consoleActive = false;
    const std::u16string line = g_line;
    Title(line);
    // "[a-25]" has six characters, so substr(3, 2) gives "25". The shortest line that passes is
    // "[a-]", whose value is empty; "[a-" fails on its last character, which keeps size() - 4 from
    // going below zero.
    if (line.size() >= 3 && line.front() == u'[' && line[2] == u'-' && line.back() == u']') {
      const char16_t letter = line[1];
      if (letter == u'z') {
        SetLevel(AppInput::kPlayer);
      } else {
        const std::u16string text = line.substr(3, line.size() - 4);
        OnCheatCode(letter, RuntimeNumbers::ToInt(text), text);
      }
      // A line that is no command stays readable through ConsoleLine until the next typed key
      // clears it.
      g_line.clear();
    }
    return;
  }
  if (g_count == 0) g_line.clear();
  if (key == kBackspace) {
    if (!g_line.empty()) g_line.pop_back();
  } else if (g_line.size() < kConsoleLimit) {
    g_line += static_cast<char16_t>(key);
  }
  g_count = g_line.size();
  Title(g_line);
}

std::u16string KeyboardOwner::ConsoleLine() { return g_line; }

void KeyboardOwner::ClearConsole() {
  g_line.clear();
  g_count = 0;
}
