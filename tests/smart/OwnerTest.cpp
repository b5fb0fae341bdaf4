// Keyboard and image-drop owners: their chains on the framework, the access
// levels and the bracket console.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stagekit2/app/Framework.h"
#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/smart/ImageDropOwner.h"
#include "stagekit2/smart/KeyboardOwner.h"
#include "stagekit2/smart/OwnerChains.h"
#include "tests/support/StandInFramework.h"
#include "tests/support/TestSupport.h"

namespace {

// Stores each title without passing it on, so a test reads the latest message as titles.back().
class TitleApp : public sktest::StandInFramework {
 public:
  void SetMyTitle(std::u16string text) override { titles.push_back(text); }
  std::vector<std::u16string> titles;
};

// One call of OnCheatCode as it arrived: "[w-hi]" gives letter w, number 0 and text "hi", while
// "[x-120]" gives number 120 and text "120".
struct Cheat {
  char16_t letter;
  int number;
  std::u16string text;
};

class Owner : public KeyboardOwner {
 public:
  explicit Owner(bool uses = true) : _uses(uses) {}
  // Records the key before answering, so refused keys are listed too. The level news is answered
  // with false even by an owner that uses its keys.
  bool OnKey(SDLKey key, SDLMod) override {
    keys.push_back(key);
    return _uses && key != kLevelChangedKey;
  }
  bool OnCheatCode(char16_t letter, int number, std::u16string text) override {
    cheats.push_back({letter, number, text});
    return true;
  }
  std::vector<int> keys;
  std::vector<Cheat> cheats;

 private:
  bool _uses;
};

// The console line is static and shared by the owners, so it is cleared here, or text left by one
// test would lead into the next.
struct Owners : ::testing::Test {
  Owners() {
    app.SetAccessLevel(Framework::kPlayer);
    KeyboardOwner::ClearConsole();
  }
  TitleApp app;
};

// Walks the chain from the current owner; a ring would never end, so the
// walk stops after a bound and reports it.
std::vector<KeyboardOwner*> Chain() {
  std::vector<KeyboardOwner*> chain;
  // The tests chain at most three owners, so a ring shows up as ten entries and fails the
  // comparison, where an unbounded walk would hang.
  for (KeyboardOwner* o = OwnerChains::GetCurKeyboardOwner(); o && chain.size() < 10; o = o->GetPriorOwner())
    chain.push_back(o);
  return chain;
}

TEST_F(Owners, TakingAnOwnerAgainMovesItToTheTopWithoutARing) {
  Owner a, b, c;
  OwnerChains::GetKeyboard(&a);
  OwnerChains::GetKeyboard(&b);
  OwnerChains::GetKeyboard(&c);
  EXPECT_EQ(Chain(), (std::vector<KeyboardOwner*>{&c, &b, &a}));
  OwnerChains::GetKeyboard(&a);  // already at the bottom
  EXPECT_EQ(Chain(), (std::vector<KeyboardOwner*>{&a, &c, &b}));
  OwnerChains::GetKeyboard(&a);  // already current: nothing changes
  EXPECT_EQ(Chain(), (std::vector<KeyboardOwner*>{&a, &c, &b}));

  OwnerChains::ReleaseKeyboard(&c);  // from the middle
  EXPECT_EQ(Chain(), (std::vector<KeyboardOwner*>{&a, &b}));
  OwnerChains::ReleaseKeyboard(&a);
  EXPECT_EQ(Chain(), (std::vector<KeyboardOwner*>{&b}));
  {
    // The inner block destroys this owner while it is the current one, so the keyboard has to fall
    // back to b. Kind 0 is granted at Player level.
    Owner gone;
    gone.GetKeyboard(0, u"gone");
    EXPECT_EQ(Chain(), (std::vector<KeyboardOwner*>{&gone, &b}));
  }
  EXPECT_EQ(Chain(), (std::vector<KeyboardOwner*>{&b})) << "a destroyed owner leaves the chain";
  OwnerChains::ReleaseKeyboard(&a);  // not in the chain: nothing changes
  EXPECT_EQ(Chain(), (std::vector<KeyboardOwner*>{&b}));
}

TEST_F(Owners, KeyboardRequestsByKindAndLevel) {
  Owner editor;
  editor.GetKeyboard(2, u"editor");
  EXPECT_EQ(OwnerChains::GetCurKeyboardOwner(), nullptr) << "kind 2 needs Super User";
  app.SetAccessLevel(Framework::kSuperUser);
  editor.GetKeyboard(2, u"editor");
  EXPECT_EQ(OwnerChains::GetCurKeyboardOwner(), &editor);
  Owner player;
  player.GetKeyboard(1, u"player");
  EXPECT_EQ(OwnerChains::GetCurKeyboardOwner(), &editor) << "kind 1 only below Super User";
}

TEST_F(Owners, FirstKeyRaisesToTesterAndRefusedKeysPassDown) {
  const bool scrambled = ConfigFile::GetEncryption();  // Super User switches it off
  Owner bottom(true), top(false);
  OwnerChains::GetKeyboard(&bottom);
  OwnerChains::GetKeyboard(&top);
  // At Player level the first key lifts the level to Tester. top then sees the news and the key,
  // refuses both, and only the key goes on to bottom; the call returns true because bottom uses
  // it.
  EXPECT_TRUE(top.OnKeyDown(SDLK_a, KMOD_NONE, u'a'));
  EXPECT_EQ(app.GetAccessLevel(), Framework::kTester);
  EXPECT_EQ(app.titles, std::vector<std::u16string>{u"Tester"});
  EXPECT_EQ(top.keys, (std::vector<int>{KeyboardOwner::kLevelChangedKey, SDLK_a})) << "the level news comes first";
  EXPECT_EQ(bottom.keys, std::vector<int>{SDLK_a}) << "a key the top refuses reaches the owner below";

  top.OnKeyDown(SDLK_w, static_cast<SDLMod>(KMOD_LCTRL | KMOD_LALT), 0);
  EXPECT_EQ(app.titles.back(), u"Keyboard Owner is ");
  EXPECT_EQ(bottom.keys.size(), 1u) << "Ctrl+Alt keys go to no owner";

  const SDLMod ctrlAlt = static_cast<SDLMod>(KMOD_LCTRL | KMOD_LALT);
  top.OnKeyDown(SDLK_l, ctrlAlt, 0);
  EXPECT_EQ(app.GetAccessLevel(), Framework::kCheater);
  const std::string drop = sktest::WorkDir() + "/mapdrop.cfg";
  // Written between the two Ctrl+Alt+L steps, Tester to Cheater and Cheater to Super User, so it
  // is the second step that must remove it.
  sktest::WriteText(drop, "[obj]\nobj=old\n");
  top.OnKeyDown(SDLK_l, ctrlAlt, 0);
  EXPECT_EQ(app.GetAccessLevel(), Framework::kSuperUser);
  EXPECT_EQ(app.titles.back(), u"Super User");
  EXPECT_FALSE(sktest::PathExists(drop)) << "a Super User starts without an old image drop";
  top.OnKeyDown(SDLK_r, ctrlAlt, 0);
  EXPECT_EQ(OwnerChains::GetCurKeyboardOwner(), &bottom) << "Ctrl+Alt+R releases the owner above Tester";
  top.OnKeyDown(SDLK_c, ctrlAlt, 0);
  EXPECT_EQ(app.GetAccessLevel(), Framework::kPlayer);
  EXPECT_EQ(app.titles.back(), u"Player");
  // The setting is static and would outlast the test. The checks above are EXPECTs, which do not
  // return early, so this line is reached even after one fails.
  ConfigFile::TurnEncryption(scrambled);
}

TEST_F(Owners, BracketConsoleCommands) {
  Owner owner(false);
  OwnerChains::GetKeyboard(&owner);
  app.SetAccessLevel(Framework::kTester);
  auto type = [&](const std::string& keys) {
    // SDL's key codes for these characters equal their ASCII codes, so one char serves as the key
    // and as the typed character; '\r' is the Return key.
    for (char c : keys) owner.OnKeyDown(static_cast<SDLKey>(c), KMOD_NONE, static_cast<char16_t>(c));
  };
  type("[w-hi]\r");
  ASSERT_EQ(owner.cheats.size(), 1u);
  EXPECT_EQ(owner.cheats[0].letter, u'w');
  EXPECT_EQ(owner.cheats[0].number, 0);
  EXPECT_EQ(owner.cheats[0].text, u"hi");
  type("[x-120]\r");
  ASSERT_EQ(owner.cheats.size(), 2u);
  EXPECT_EQ(owner.cheats[1].number, 120);
  EXPECT_EQ(owner.cheats[1].text, u"120");

  owner.SpecialKey(8, 0);  // backspace on an empty line
  EXPECT_EQ(KeyboardOwner::ConsoleLine(), u"");
  owner.SpecialKey(13, 0);
  EXPECT_EQ(app.titles.back(), u"") << "Enter on an empty line shows the empty title";
  for (int i = 0; i < 250; ++i) owner.SpecialKey('k', 0);
  EXPECT_EQ(KeyboardOwner::ConsoleLine().size(), KeyboardOwner::kConsoleLimit) << "the line never grows past 200";
  owner.SpecialKey(13, 0);
  owner.SpecialKey('[', 0);
  EXPECT_EQ(KeyboardOwner::ConsoleLine(), u"[") << "an unknown line is cleared by the next key";
  // Completes the "[" left on the line by the step before, so the console reads "[z-]" on Enter.
  type("z-]\r");
  EXPECT_EQ(app.GetAccessLevel(), Framework::kPlayer) << "[z-] returns to Player";
}

// ---------------------------------------------------------------- image drops

class Drops : public ImageDropOwner {
 public:
  explicit Drops(bool takes) : _takes(takes) {}
  // Counts the offer whether or not it is taken, so a test can tell an owner that refused from one
  // never asked.
  bool OnNewImage(std::u16string path, int code) override {
    ++offered;
    return _takes;
  }
  int offered = 0;

 private:
  bool _takes;
};

TEST_F(Owners, ImageDropsPassDownTheChainOnlyAtSuperUser) {
  Drops bottom(true), top(false);
  bottom.GetImageDrop();
  top.GetImageDrop();
  bottom.GetImageDrop();  // deeper already: moves to the top, no ring
  EXPECT_EQ(OwnerChains::GetCurImageDropOwner(), &bottom);
  EXPECT_EQ(bottom.GetPriorOwner(), &top);
  EXPECT_EQ(top.GetPriorOwner(), nullptr);
  // top goes back above bottom, so a picture meets the refusing owner first and has to pass down
  // to be taken.
  top.GetImageDrop();

  EXPECT_TRUE(top.NewImageReceived(u"a.png", 1)) << "below Super User: taken, offered to nobody";
  EXPECT_EQ(top.offered + bottom.offered, 0);
  app.SetAccessLevel(Framework::kSuperUser);
  EXPECT_TRUE(top.NewImageReceived(u"a.png", 1));
  EXPECT_EQ(top.offered, 1);
  EXPECT_EQ(bottom.offered, 1);
  top.ReleaseImageDrop();
  bottom.ReleaseImageDrop();
  EXPECT_EQ(OwnerChains::GetCurImageDropOwner(), nullptr);
  // Never put on the chain, it has no prior owner to pass to, so its own refusal becomes the
  // answer. The level is still Super User; below it the call would return true.
  Drops alone(false);
  EXPECT_FALSE(alone.NewImageReceived(u"a.png", 1)) << "nobody took it";
}

}  // namespace
