// The main menu's screen on a stepped clock: the places of the entries, the
// objects bound by name, the opening's steps and delays, the entries that
// show for each unlock (entry 9 always, pulsing for a new player), the walk
// through open entries, unlocking, the buttons' rules, the info page and its
// doors with a quest's steps done, the player's welcome, and the buttons whose
// dialog closed.
#include <SDL/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "stagekit2/core/Text.h"
#include "stagekit2/dialogs/EnterNameDialog.h"
#include "stagekit2/dialogs/PlayAsDialog.h"
#include "stagekit2/members/CastMemberTextImage.h"
#include "stagekit2/stage/Canvas.h"
#include "stagekit2/stage/Image.h"
#include "stagekit2/stage/ImageTransform.h"
#include "stagekit2/stage/Resources.h"
#include "tanglor3/shell/ChooseLevel.h"
#include "tanglor3/shell/PlayerStats.h"
#include "tests/shell/MenuKit.h"
#include "tests/support/SurfaceKit.h"

namespace {

using menukit::MenuStage;
using sktest::Rgba;

class MainMenuTest : public MenuStage {
 protected:
  explicit MainMenuTest(const std::string& gameLines = "firstCheck=1\nmenuUnlock=17\n") : MenuStage(gameLines) {}
};

class NewPlayerMenu : public MainMenuTest {
 protected:
  NewPlayerMenu() : MainMenuTest("firstCheck=1\nmenuUnlock=0\n") {}
};

class HalfOpenMenu : public MainMenuTest {
 protected:
  HalfOpenMenu() : MainMenuTest("firstCheck=1\nmenuUnlock=5\n") {}
};

TEST(MenuGeometry, EntriesStandInThreeRows) {
  struct Case {
    int n, x, y;
  };
  for (const Case& c : {Case{1, 80, 125}, Case{6, 820, 125}, Case{7, 154, 298}, Case{9, 450, 298},
                        Case{11, 746, 298}, Case{12, 80, 471}, Case{17, 820, 471}}) {
    EXPECT_EQ(MyScript::MenuEntryX(c.n), c.x) << c.n;
    EXPECT_EQ(MyScript::MenuEntryY(c.n), c.y) << c.n;
  }
}

TEST_F(MainMenuTest, TheLayoutIsBoundByName) {
  BuildMenu();
  const MenuScreenMembers& m = Members();
  for (int n = 1; n <= MyScript::kEntries; ++n) {
    ASSERT_NE(Entry(n), nullptr) << n;
    EXPECT_EQ(Entry(n)->GetID(), n + 1);
    ASSERT_NE(m.nameTexts[n - 1], nullptr) << n;
    EXPECT_NE(m.nameBoxes[n - 1], nullptr) << n;
    EXPECT_NE(m.gameImages[n - 1], nullptr) << n;
    EXPECT_FALSE(m.gameImages[n - 1]->IsVisible());
    // Faded in, the entry wears the coloured frame of its badge on its belly.
    if (n == 1) Run(1100, kCoarseMs);
    EXPECT_EQ(sktest::PixelAt(Entry(n)->GetImage()->GetCanvas()->GetSurface(), 75, 75),
              (Rgba{200, static_cast<uint8_t>(20 + 5 * n), 220, 255}))
        << n;
    EXPECT_EQ(sktest::PixelAt(Entry(n)->GetImage()->GetCanvas()->GetSurface(), 20, 20),
              (Rgba{static_cast<uint8_t>(20 + 10 * n), 200, 60, 255}))
        << n;
  }
  // Names from the descriptions (none for a game the fixture does not describe).
  EXPECT_EQ(Text::Narrow(m.nameTexts[0]->GetText()), "Test Game");
  for (int c = 0; c < MenuScreenMembers::kCrates; ++c) {
    ASSERT_NE(m.crates[c], nullptr);
    EXPECT_FALSE(m.crates[c]->IsVisible());
    EXPECT_EQ(m.crates[c]->GetOrigin(), Pt(-155, std::vector<int>{251, 424, 597}[c] - 86));
  }
  for (CastMemberImage* shadow : m.shadows) {
    ASSERT_NE(shadow, nullptr);
    EXPECT_FALSE(shadow->IsVisible());
    EXPECT_FALSE(shadow->AllowInput());
  }
  // The menu's own buttons stand in for the library's, disabled until the opening ends.
  EXPECT_EQ(menu->GetOptionsButton(), m.options);
  EXPECT_EQ(menu->GetQuitButton(), m.quit);
  EXPECT_EQ(menu->GetPlayerButton(), m.player);
  for (CastMemberButton* button : {m.options, m.quit, m.player, m.rules, m.backToEntries}) {
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->GetEnabled());
  }
  EXPECT_EQ(m.next->GetID(), 10004);
  EXPECT_EQ(m.prev->GetID(), 10005);
  EXPECT_EQ(m.play->GetID(), 10003);
  // Two heaps, odd entries on the right.
  EXPECT_EQ(Entry(17)->GetX() + Entry(17)->GetW() / 2, 755);
  EXPECT_EQ(Entry(16)->GetX() + Entry(16)->GetW() / 2, 265);
}

TEST_F(MainMenuTest, TheOpeningStepsAndTheirDelays) {
  BuildMenu();
  // Each step: the step run and the delay before the next call.
  struct Step {
    int step;
    int delay;
  };
  std::vector<Step> seen;
  for (int i = 0; i < 40 && menu->GetOpeningStep() < 1000; ++i) {
    const int step = menu->GetOpeningStep();
    menu->MenuIntroStep();
    ASSERT_EQ(script->GetNextState(), MainMenuScript::kWaiting);
    seen.push_back({step, script->GetDelay()});
  }
  const std::vector<Step> expected = {{1, 200},   {2, 250},   {3, 500},   {4, 500},   {5, 800},   {6, 1250},
                                      {7, 500},   {8, 500},   {9, 650},   {9, 650},   {9, 650},   {9, 650},
                                      {9, 650},   {9, 650},   {9, 650},   {9, 650},   {9, 650},   {9, 250},
                                      {9, 250},   {9, 250},   {45, 500},  {100, 500}, {101, 500}, {102, 500},
                                      {103, 500}, {104, 1000}, {105, 500}};
  ASSERT_EQ(seen.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(seen[i].step, expected[i].step) << i;
    EXPECT_EQ(seen[i].delay, expected[i].delay) << i;
  }
  EXPECT_TRUE(menu->IsOpeningFinished());
  EXPECT_TRUE(menu->IsMenuInteractive());
  menu->MenuIntroStep();
  EXPECT_EQ(script->GetDelay(), 500) << "finished, the state keeps ticking";
}

// Run by frames of 70 ms, which fit none of the delays, the opening still
// reaches its last step when its delays say: from step 1 to step 105 the
// delays of steps 1 to 104 add up to 14.6 s (no splash picture), where a
// step waiting for the next frame each time would add about 1.2 s.
TEST_F(MainMenuTest, TheOpeningReachesItsLastStepOnTimeWhateverTheFrameLength) {
  BuildMenu();
  while (!menu->ArePicturesPreloaded()) Frame(1);
  script->ChangeState(MainMenuScript::kWaiting, 1);
  constexpr unsigned int kFrameMs = 70;
  unsigned int first = 0;
  unsigned int last = 0;
  for (int i = 0; i < 1000 && !menu->IsOpeningFinished(); ++i) {
    Frame(kFrameMs);
    if (first == 0 && menu->GetOpeningStep() > 1) first = Now();
    if (menu->IsOpeningFinished()) last = Now();
  }
  ASSERT_NE(first, 0u);
  ASSERT_NE(last, 0u);
  EXPECT_GE(last - first, 14600u);
  EXPECT_LT(last - first, 14600u + kFrameMs);
}

// A key or a press while the opening plays cuts it short: the rest of its
// steps follow each other at once, and the menu stands as a whole opening
// leaves it, every entry on its crate and the buttons awake.
class OpeningCutShort : public MainMenuTest {
 protected:
  void CutShortBy(bool key) {
    BuildMenu();
    while (!menu->ArePicturesPreloaded()) Frame(1);
    script->ChangeState(MainMenuScript::kWaiting, 1);
    while (menu->GetOpeningStep() < 4) Frame(kCoarseMs);
    const unsigned int cut = Now();
    if (key)
      Key(SDLK_SPACE, u' ');
    else
      Click(512, 384);
    for (int i = 0; i < 2000 && !menu->IsOpeningFinished(); ++i) Frame(20);
    ASSERT_TRUE(menu->IsOpeningFinished());
    EXPECT_LT(Now() - cut, 2000u) << "the whole opening takes 14.6 s";
    Run(1500, kCoarseMs);
    for (int n = 1; n <= MyScript::kEntries; ++n) {
      GloamPiece* entry = Entry(n);
      EXPECT_TRUE(Shows(n)) << n;
      EXPECT_EQ(entry->GetX() + entry->GetW() / 2, MyScript::MenuEntryX(n) + 64) << n;
      EXPECT_EQ(entry->GetY() + entry->GetH() / 2, MyScript::MenuEntryY(n) + 64) << n;
      EXPECT_NEAR(entry->GetScale(), entry->DesignScale(0.45f), 0.01) << n;
    }
    EXPECT_TRUE(Members().options->GetEnabled());
    EXPECT_TRUE(Members().quit->GetEnabled());
  }
};

TEST_F(OpeningCutShort, ByAKey) { CutShortBy(true); }

TEST_F(OpeningCutShort, ByAPress) { CutShortBy(false); }

TEST_F(MainMenuTest, AfterTheOpeningEveryEntryStandsOnItsCrateAndEntryNineNeverSpins) {
  BuildMenu();
  // Entry 9 never flips, even while the others do.
  while (!menu->ArePicturesPreloaded()) Frame(1);
  script->ChangeState(MainMenuScript::kWaiting, 1);
  for (int i = 0; i < 2000 && menu->GetOpeningStep() < 100; ++i) Frame(kCoarseMs);
  EXPECT_NE(Entry(1)->GetImageTransform(4), nullptr);
  EXPECT_EQ(Entry(9)->GetImageTransform(4), nullptr);
  RunOpening();
  for (int n = 1; n <= MyScript::kEntries; ++n) {
    EXPECT_TRUE(Shows(n)) << n;
    GloamPiece* entry = Entry(n);
    EXPECT_EQ(entry->GetX() + entry->GetW() / 2, MyScript::MenuEntryX(n) + 64) << n;
    EXPECT_EQ(entry->GetY() + entry->GetH() / 2, MyScript::MenuEntryY(n) + 64) << n;
    EXPECT_NEAR(entry->GetScale(), entry->DesignScale(0.45f), 0.01) << n;
    // One behind the lip of its crate.
    const int row = n < 7 ? 0 : (n <= 11 ? 1 : 2);
    EXPECT_EQ(entry->GetPriority(), Members().crateEdges[row]->GetPriority() + 1) << n;
  }
  // The bottom row stands in front of the top one.
  EXPECT_LT(Members().crates[2]->GetPriority(), Members().crates[0]->GetPriority());
  EXPECT_TRUE(Members().options->GetEnabled());
  EXPECT_TRUE(Members().quit->GetEnabled());
  EXPECT_EQ(Members().quit->GetX(), 822);
  EXPECT_EQ(Members().quit->GetY(), 666);
}

// A click on a locked entry's plate says under the shelves what opens it,
// and the next press takes the words away.
TEST_F(NewPlayerMenu, AClickOnALockedEntrySaysWhatOpensIt) {
  BuildMenu();
  RunOpening();
  CastMemberTextImage* words = Members().instructions;
  ASSERT_NE(words, nullptr);
  const struct {
    int entry;
    const char16_t* says;
  } cases[] = {{1, u"LockedEntryEarly"}, {16, u"LockedEntryLate"}, {MyScript::kFinaleEntry, u"LockedEntryLate"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    CastMemberImage* plate = Members().nameBoxes[c.entry - 1];
    ASSERT_NE(plate, nullptr);
    EXPECT_FALSE(words->IsVisible());
    Click(plate->GetX() + plate->GetW() / 2, plate->GetY() + plate->GetH() / 2);
    ASSERT_TRUE(words->IsVisible());
    const std::u16string text = words->GetText();
    const std::u16string says = Resources::GetString(c.says);
    ASSERT_FALSE(says.empty());
    EXPECT_EQ(text.substr(text.size() - std::min(text.size(), says.size())), says) << Text::Narrow(text);
    Click(5, 5);
    EXPECT_FALSE(words->IsVisible()) << "gone with the next press";
  }
  EXPECT_FALSE(menu->IsInfoPageShown()) << "a locked entry opens nothing";
}

TEST_F(NewPlayerMenu, OnlyEntryNineShowsAndPulses) {
  BuildMenu();
  RunOpening();
  for (int n = 1; n <= MyScript::kEntries; ++n) EXPECT_EQ(Shows(n), n == 9) << n;
  EXPECT_FALSE(Members().next->GetEnabled());
  EXPECT_FALSE(Members().prev->GetEnabled());
  // Between 0.5 and 0.45 of the design size, every 300 ms.
  std::vector<float> scales;
  for (int i = 0; i < 60; ++i) {
    Frame(20);
    scales.push_back(Entry(9)->GetScale() / Entry(9)->DesignScale(1.0f));
  }
  EXPECT_NEAR(*std::max_element(scales.begin(), scales.end()), 0.5f, 0.01);
  EXPECT_NEAR(*std::min_element(scales.begin(), scales.end()), 0.45f, 0.01);
  script->ChooseEntry(9);
  EXPECT_EQ(menu->StepEntry(1), 9);
  EXPECT_EQ(menu->StepEntry(-1), 9);
}

TEST_F(HalfOpenMenu, NextAndPreviousWalkTheOpenEntries) {
  BuildMenu();
  struct Case {
    int from, direction, to;
  };
  for (const Case& c : {Case{5, 1, 9}, Case{9, 1, 1}, Case{1, -1, 9}, Case{9, -1, 5}, Case{3, 1, 4}}) {
    script->ChooseEntry(c.from);
    EXPECT_EQ(menu->StepEntry(c.direction), c.to) << c.from << " " << c.direction;
  }
}

// The name plates stay on the crates: a locked entry's plate is dimmed, so
// it does not read as a button that ignores its click; the quest's and the
// open entries' plates show whole.
TEST_F(HalfOpenMenu, ALockedEntrysNamePlateIsDimmed) {
  BuildMenu();
  RunOpening();
  const MenuScreenMembers& m = Members();
  for (int n = 1; n <= MyScript::kEntries; ++n) {
    const bool open = n <= 5 || n == 9;
    for (CastMemberImage* plate : {m.nameBoxes[n - 1], static_cast<CastMemberImage*>(m.nameTexts[n - 1])}) {
      ASSERT_NE(plate, nullptr) << n;
      EXPECT_TRUE(plate->IsVisible()) << n;
      if (open)
        EXPECT_EQ(plate->GetAlpha(), 255) << n;
      else
        EXPECT_LT(plate->GetAlpha(), 128) << n;
    }
  }
}

// A player clicks the name under an entry as often as the entry: an open
// entry's plate (its box or its name) opens the entry's page, a locked one's
// does nothing.
TEST_F(HalfOpenMenu, AnOpenEntrysNamePlateOpensItsPage) {
  BuildMenu();
  RunOpening();
  stage->SetMasterInput(true);
  const MenuScreenMembers& m = Members();
  struct Case {
    int entry;
    bool onTheName;
    bool opens;
  };
  for (const Case& c : {Case{7, false, false}, Case{14, true, false}, Case{3, false, true}, Case{9, true, true},
                        Case{2, true, true}}) {
    SCOPED_TRACE(c.entry);
    ASSERT_TRUE(menu->IsMenuInteractive());
    CastMemberImage* plate = c.onTheName ? static_cast<CastMemberImage*>(m.nameTexts[c.entry - 1])
                                         : m.nameBoxes[c.entry - 1];
    ASSERT_NE(plate, nullptr);
    Click(plate->GetX() + plate->GetW() / 2, plate->GetY() + plate->GetH() / 2);
    Run(200, kCoarseMs);
    EXPECT_EQ(menu->IsInfoPageShown(), c.opens);
    if (!c.opens) continue;
    EXPECT_EQ(script->GetFlow().chosenEntry, c.entry);
    menu->ButtonClicked(10001, 1);
    Run(1100, kCoarseMs);
  }
}

// The tester's name shows every entry but 8 at once: one that was locked
// stands upright as the open ones do (no longer turning on the opening's
// flip), on a plate shown whole.
TEST_F(HalfOpenMenu, TheTestersNameShowsTheLockedEntriesAsOpenOnes) {
  BuildMenu();
  RunOpening();
  menu->PlayerNameChanged(MyScript::kTesterName);
  Run(2000, kCoarseMs);
  const MenuScreenMembers& m = Members();
  for (int n = 1; n <= MyScript::kEntries; ++n) {
    if (n == 8) continue;
    EXPECT_TRUE(Shows(n)) << n;
    const float degree = Entry(n)->GetTransformDegree(GloamPiece::kFlipTransform);
    Run(300, kCoarseMs);
    EXPECT_EQ(Entry(n)->GetTransformDegree(GloamPiece::kFlipTransform), degree) << n << " still turns";
    EXPECT_EQ(std::fmod(degree, 360.0f), 0.0f) << n << " stands turned";
    for (CastMemberImage* plate : {m.nameBoxes[n - 1], static_cast<CastMemberImage*>(m.nameTexts[n - 1])})
      EXPECT_EQ(plate->GetAlpha(), 255) << n;
  }
  // A plate shown whole opens its entry, as the open ones' do.
  stage->SetMasterInput(true);
  CastMemberImage* plate = m.nameBoxes[7 - 1];
  Click(plate->GetX() + plate->GetW() / 2, plate->GetY() + plate->GetH() / 2);
  Run(200, kCoarseMs);
  EXPECT_TRUE(menu->IsInfoPageShown());
  EXPECT_EQ(script->GetFlow().chosenEntry, 7);
}

class UnlockedMenu : public MainMenuTest {
 protected:
  UnlockedMenu() : MainMenuTest("firstCheck=1\nmenuUnlock=15\n") {}
};

TEST_F(UnlockedMenu, UnlockingNeverGoesBack) {
  menu->UnlockMenu(3);
  EXPECT_EQ(menu->GetMenuUnlock(), 15);
  EXPECT_EQ(Option(u"menuUnlock"), "15") << "nothing written";
  menu->UnlockMenu(16);
  EXPECT_EQ(Option(u"menuUnlock"), "16");
}

// The finale is the ending: with the menu open up to entry 15 (the quest's
// early steps) it stays locked on the shelves while the story book beside
// it is open; next and previous pass it by, and its page (reached another
// way) is locked too: no Play, and nothing there starts it. With every
// entry open it follows the Mind Tour.
TEST_F(UnlockedMenu, TheFinaleWaitsUntilEveryEntryIsOpen) {
  BuildMenu();
  RunOpening();
  constexpr int kFinale = MyScript::kFinaleEntry;
  EXPECT_FALSE(Shows(kFinale));
  EXPECT_LT(Members().nameBoxes[kFinale - 1]->GetAlpha(), 128) << "its plate dimmed";
  EXPECT_TRUE(Shows(7)) << "the story book is open";
  struct Case {
    int from, direction, to;
  };
  for (const Case& c : {Case{10, 1, 12}, Case{12, -1, 10}}) {
    script->ChooseEntry(c.from);
    EXPECT_EQ(menu->StepEntry(c.direction), c.to) << c.from << " " << c.direction;
  }

  menu->ButtonClicked(kFinale + 1, 1);
  ASSERT_TRUE(menu->IsInfoPageShown());
  EXPECT_FALSE(Members().play->IsVisible()) << "a locked entry's page shows no Play";
  const size_t states = script->states.size();
  for (int id : {10003, kFinale + 1, 1001}) menu->ButtonClicked(id, 1);
  Run(1500, kCoarseMs);
  EXPECT_EQ(std::count(script->states.begin() + static_cast<std::ptrdiff_t>(states), script->states.end(),
                       static_cast<int>(MainMenuScript::kLeave)),
            0)
      << "nothing starts a locked entry";

  menu->UnlockMenu(MyScript::kEntries);
  menu->ShowInfoPage(kFinale);
  EXPECT_TRUE(Members().play->IsVisible()) << "open now: its page offers Play";
  script->ChooseEntry(10);
  EXPECT_EQ(menu->StepEntry(1), kFinale);
}

TEST_F(MainMenuTest, ButtonsWaitForTheOpeningAndStopAtTheFarewell) {
  BuildMenu();
  menu->ButtonClicked(18, 1);
  EXPECT_FALSE(menu->IsInfoPageShown()) << "the opening has not finished";
  menu->FinishOpening();
  menu->StartFarewell();
  menu->ButtonClicked(18, 1);
  EXPECT_FALSE(menu->IsInfoPageShown()) << "the farewell has begun";
}

TEST_F(MainMenuTest, AFirstClickOpensTheInfoPageAndASecondStartsTheGame) {
  BuildMenu();
  RunOpening();
  const size_t logFrom = sktest::LogText().size();
  menu->ButtonClicked(2, 1);
  EXPECT_TRUE(menu->IsInfoPageShown());
  EXPECT_NE(sktest::LogText().find("The page of entry 1 opens behind the doors", logFrom), std::string::npos)
      << "the window scripts wait for it";
  EXPECT_EQ(script->GetFlow().chosenEntry, 1);
  EXPECT_FALSE(menu->IsMenuInteractive());
  Run(3100, kCoarseMs);
  const MenuScreenMembers& m = Members();
  // The doors are open, the other entries and the crates gone.
  EXPECT_EQ(m.doorLeft->GetX(), -540);
  EXPECT_EQ(m.doorRight->GetX(), 512 + 540);
  EXPECT_GT(Entry(2)->GetX(), 1024);
  EXPECT_LT(Entry(9)->GetX(), -1000);
  // Each row's names go with their crate: the middle row left, the others right.
  for (int n : {2, 9, 14}) {
    const bool middle = n >= 7 && n <= 11;
    const int crateX = m.crates[middle ? 1 : 0]->GetX();
    for (CastMemberImage* name : {m.nameBoxes[n - 1], static_cast<CastMemberImage*>(m.nameTexts[n - 1])}) {
      EXPECT_EQ(name->GetX() > 1024, crateX > 1024) << n;
      EXPECT_EQ(name->GetX() < -1000, crateX < -1000) << n;
    }
  }
  EXPECT_TRUE(m.gameImages[0]->IsVisible());
  EXPECT_EQ(m.gameImages[0]->GetX(), 620);
  EXPECT_EQ(Text::Narrow(m.title->GetText()), "Test Game");
  EXPECT_EQ(Text::Narrow(m.description->GetText()), "A game of seven puzzles.");
  EXPECT_TRUE(m.backToEntries->GetEnabled());
  EXPECT_TRUE(Entry(1)->IsEnlarged());
  EXPECT_TRUE(Entry(1)->IsRotating()) << "the chosen entry turns in its corner";
  menu->ButtonClicked(2, 1);
  EXPECT_EQ(menu->GetGameVariant(), 1);
  EXPECT_EQ(script->GetNextState(), MainMenuScript::kLeave);
}

// A quest whose steps are not recorded (allQuest 0, entry 5) shows on its
// page the steps behind the place its file goes on from; a quest that
// records its steps (entry 3) counts them as solved puzzles.
TEST_F(MainMenuTest, AQuestsPageCountsTheStepsItHasDone) {
  sktest::WriteText(player + ".plr", "[game3]\nstats=c\ngameAt=2\n[game5]\ngameAt=3\n");
  BuildMenu();
  RunOpening();
  ChooseLevel* chooser = menu->GetChooseLevel();
  ASSERT_NE(chooser, nullptr);
  for (const auto& [entry, line] : std::vector<std::pair<int, std::u16string>>{
           {5, Resources::GetString(u"StepsDone") + u": 2/5"}, {3, Resources::GetString(u"SolvedHere") + u": 1/5"}}) {
    menu->ButtonClicked(entry + 1, 1);
    Run(1100, kCoarseMs);
    ASSERT_TRUE(menu->IsInfoPageShown());
    const std::u16string status = chooser->GetStatusText()->GetText();
    EXPECT_EQ(status.substr(0, line.size()), line) << entry << ": " << Text::Narrow(status);
    menu->ButtonClicked(10001, 1);
    Run(1100, kCoarseMs);
  }
}

// A player chosen while a quest's page shows: the page counts that player's
// steps at once; the welcome stays off the page and greets the player back
// on the entries. The tester's name shows no welcome at all (nor the last
// player's) and a page with nothing done, and so does the deletion of the
// player who plays.
TEST_F(MainMenuTest, APlayerChosenOnAPageShowsThatPlayersProgressAtOnce) {
  sktest::WriteText(player + ".plr", "[game5]\ngameAt=3\n");
  sktest::WriteText("Zed.plr", "[game5]\ngameAt=2\n");
  app.players->AddPlayer(u"Zed");
  BuildMenu();
  RunOpening();
  ChooseLevel* chooser = menu->GetChooseLevel();
  CastMemberTextImage* welcome = Members().welcome;
  ASSERT_NE(chooser, nullptr);
  ASSERT_NE(welcome, nullptr);
  const std::u16string steps = Resources::GetString(u"StepsDone");
  auto line = [&] {
    const std::u16string status = chooser->GetStatusText()->GetText();
    return Text::Narrow(status.substr(0, status.find(u" - ")));
  };
  menu->ButtonClicked(5 + 1, 1);
  Run(1100, kCoarseMs);
  ASSERT_TRUE(menu->IsInfoPageShown());
  EXPECT_EQ(line(), Text::Narrow(steps) + ": 2/5");
  struct Case {
    const char16_t* name;
    const char* line;
    const char* welcome;
  };
  for (const Case& c : {Case{u"Zed", ": 1/5", "Welcome Zed"}, Case{MyScript::kTesterName, ": 0/5", ""}}) {
    SCOPED_TRACE(Text::Narrow(c.name));
    menu->PlayerNameChanged(c.name);
    EXPECT_EQ(line(), Text::Narrow(steps) + c.line) << "at once";
    Run(600, kCoarseMs);
    EXPECT_FALSE(welcome->IsVisible() && welcome->GetAlpha() > 0) << "the page has texts of its own there";
    menu->ButtonClicked(10001, 1);
    Run(1100, kCoarseMs);
    EXPECT_EQ(welcome->IsVisible() && welcome->GetAlpha() > 0, *c.welcome != 0);
    if (*c.welcome) {
      EXPECT_EQ(Text::Narrow(welcome->GetText()), c.welcome);
    }
    menu->ButtonClicked(5 + 1, 1);
    Run(1100, kCoarseMs);
  }
  // The player who plays deleted in the player dialog: nobody plays now.
  menu->PlayerNameChanged(u"Zed");
  menu->DeletedPlayer(u"Zed");
  EXPECT_EQ(line(), Text::Narrow(steps) + ": 0/5") << "the deleted player's steps are gone from the page";
  EXPECT_EQ(Text::Narrow(welcome->GetText()).find("Zed"), std::string::npos);
}

TEST_F(MainMenuTest, AnEntryWithoutDescriptionReadsNotFoundAndBackGoesToTheEntries) {
  BuildMenu();
  RunOpening();
  menu->ButtonClicked(13, 1);
  Run(1100, kCoarseMs);
  EXPECT_EQ(Text::Narrow(Members().title->GetText()), "Not Found");
  EXPECT_EQ(Text::Narrow(Members().description->GetText()), "Not Found");
  // Next walks to entry 13, then back to the entries.
  menu->ButtonClicked(10004, 1);
  EXPECT_EQ(script->GetFlow().chosenEntry, 13);
  Run(1100, kCoarseMs);
  EXPECT_TRUE(Entry(13)->IsEnlarged());
  menu->ButtonClicked(10001, 1);
  Run(1100, kCoarseMs);
  EXPECT_FALSE(menu->IsInfoPageShown());
  EXPECT_TRUE(menu->IsMenuInteractive());
  for (int n : {12, 13}) {
    EXPECT_FALSE(Entry(n)->IsEnlarged());
    EXPECT_EQ(Entry(n)->GetOrigin(), Pt(Entry(n)->GetX(), Entry(n)->GetY())) << n;
  }
  EXPECT_EQ(Members().doorLeft->GetX(), 0);
  EXPECT_FALSE(Members().backToEntries->GetEnabled());
  // Ids between the entries and the library's buttons stand for nothing.
  menu->ButtonClicked(30, 1);
  EXPECT_FALSE(menu->IsInfoPageShown());
}

// Started with a saved game that names a stored player: the player is
// chosen and the menu goes on to its opening instead of waiting in state 22
// for a start press it would ignore.
TEST_F(MainMenuTest, ASavedGameChoosesItsPlayerAndTheOpeningRuns) {
  BuildMenu();
  Framework::GetApp()->SaveGameToLaunch() = u"/home/someone/saves/" + Text::Widen(player) + u" (2).sav";
  script->ChangeState(MainMenuScript::kInputOn, 1);
  Frame();
  Frame();
  const bool emptied = Framework::GetApp()->SaveGameToLaunch().empty();
  Framework::GetApp()->SaveGameToLaunch().clear();
  EXPECT_TRUE(emptied);
  EXPECT_NE(std::find(script->states.begin(), script->states.end(), MainMenuScript::kWaiting), script->states.end());
  EXPECT_EQ(menu->PlayerName(), Text::Widen(player));
  RunOpening();
  EXPECT_TRUE(menu->IsMenuInteractive());
}

// After the opening the welcome stands where nothing of the entries' page
// covers it: no shelf, name bar or entry in front of it.
TEST_F(MainMenuTest, NothingCoversTheWelcome) {
  BuildMenu();
  RunOpening();
  CastMemberTextImage* welcome = Members().welcome;
  ASSERT_NE(welcome, nullptr);
  ASSERT_TRUE(welcome->IsVisible());
  const Rectangle place = welcome->GetScaledRect();
  for (CastMember* member : menu->GetMenuCast()->GetCastMembers()) {
    if (member == welcome || !member->IsVisible() || member->GetAlpha() == 0) continue;
    if (member->GetPriority() >= welcome->GetPriority()) continue;
    EXPECT_FALSE(place.Intersects(member->GetScaledRect())) << Text::Narrow(member->GetName());
  }
}

// Behind the welcome the closed doors (their shipped pictures, side by side)
// are plain: no seam of the doors and no frame of their panels runs through
// its letters, which would cross them out.
TEST_F(MainMenuTest, NoLineOfTheDoorsCrossesTheWelcome) {
  using Picture = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
  const auto load = [](const char* file) {
    return Picture(IMG_Load(sktest::Content(std::string("images/interface/MainMenu/") + file).c_str()),
                   &SDL_FreeSurface);
  };
  const Picture left = load("doorLeft.png"), right = load("doorRight.png");
  ASSERT_TRUE(left && right) << sktest::ContentMissing();
  BuildMenu();
  RunOpening();
  CastMemberTextImage* welcome = Members().welcome;
  ASSERT_NE(welcome, nullptr);
  const Rectangle place = welcome->GetScaledRect();
  ASSERT_GT(place.w, 50);
  const auto door = [&](int x, int y) {
    return x < left->w ? sktest::PixelAt(left.get(), x, y) : sktest::PixelAt(right.get(), x - left->w, y);
  };
  const auto step = [](const sktest::Rgba& a, const sktest::Rgba& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
  };
  int sharpest = 0;
  for (int y = std::max<int>(place.y - 2, 0); y < place.y + place.h + 2; ++y)
    for (int x = std::max<int>(place.x - 2, 0); x < place.x + place.w + 2 && x + 1 < 1024; ++x)
      sharpest = std::max({sharpest, step(door(x, y), door(x + 1, y)), step(door(x, y), door(x, y + 1))});
  EXPECT_LT(sharpest, 40) << "a line of the doors behind the welcome at " << place.x << "," << place.y << " " << place.w
                          << "x" << place.h;
}

TEST_F(MainMenuTest, TheWelcomeShowsTheNameAloneWhenItIsLongAndNothingForMe) {
  BuildMenu();
  CastMemberTextImage* welcome = Members().welcome;
  ASSERT_NE(welcome, nullptr);
  menu->FinishOpening();
  menu->PlayerNameChanged(u"Ann");
  EXPECT_EQ(Text::Narrow(welcome->GetText()), "Welcome Ann");
  EXPECT_TRUE(welcome->IsVisible());
  Run(600);
  EXPECT_EQ(welcome->GetAlpha(), 192);
  menu->PlayerNameChanged(u"Bartholomew Montgomery");
  EXPECT_EQ(Text::Narrow(welcome->GetText()), "Bartholomew Montgomery");
  menu->PlayerNameChanged(u"me");
  EXPECT_FALSE(welcome->IsVisible());
  EXPECT_EQ(Text::Narrow(menu->PlayerName()), "me");
}

TEST_F(MainMenuTest, AnEntryTakesThePointerOnlyOnceTheMenuIsInteractive) {
  BuildMenu();
  GloamPiece* entry = Entry(1);
  const float before = entry->GetScale();
  entry->OnMouseOver(entry->GetX() + 5, entry->GetY() + 5, true);
  Run(400, kCoarseMs);
  EXPECT_EQ(entry->GetScale(), before) << "the opening has not finished";
  EXPECT_FALSE(entry->MouseDown(entry->GetX() + 5, entry->GetY() + 5, 1));
  menu->FinishOpening();
  entry->OnMouseOver(entry->GetX() + 5, entry->GetY() + 5, true);
  Run(400, kCoarseMs);
  EXPECT_NEAR(entry->GetScale(), entry->DesignScale(0.5f), 0.01);
  entry->OnMouseOver(0, 0, false);
  Run(400, kCoarseMs);
  EXPECT_NEAR(entry->GetScale(), entry->DesignScale(0.45f), 0.01);
}

TEST_F(MainMenuTest, AForcedGameJumpsInAtTheOpeningsThirdStep) {
  menu->SetForceGame(1, 3);
  BuildMenu();
  for (int step = 1; step <= 3; ++step) menu->MenuIntroStep();
  EXPECT_EQ(script->GetFlow().chosenEntry, 1);
  EXPECT_EQ(script->GetFlow().currentPuzzle, 3);
  EXPECT_EQ(menu->GetGameVariant(), 1);
  EXPECT_EQ(script->GetNextState(), MainMenuScript::kLeave);
  EXPECT_EQ(menu->GetOpeningStep(), 4) << "the opening stops";
}

// The puzzle a forced game starts at is one its file has: the player's last
// puzzle, the first unsolved one when none is stored, or the forced step. A
// stored number that names no puzzle is named in the log and puzzle 1
// played; a forced step that names none (nor a step of a quest) is named,
// and nothing of the player's is played: the opening goes on to the menu.
TEST_F(MainMenuTest, AForcedGameStartsAtAPuzzleItsFileHas) {
  const struct {
    const char* what;
    int game;
    int forceStep;
    const char* gameAt;
    int puzzle;        // 0: no jump, the puzzle stays
    const char* line;  // null: nothing said
  } cases[] = {
      {"the last puzzle started", 1, 0, "4", 4, nullptr},
      {"below none: the first unsolved", 1, 0, "-5", 3, "[game1] gameAt=-5 is out of 0..26: 0 is used"},
      {"no number: the default", 1, 0, "abc", 1, "[game1] gameAt=abc is not a number in 0..26: 1 is used"},
      {"past the file's puzzles", 1, 0, "20", 1,
       "[game1] gameAt=20 names no puzzle of cfg/minigames/testgame.cfg: puzzle 1 is played"},
      {"a forced step the file has", 1, 7, "4", 7, nullptr},
      {"a forced step past the file's puzzles", 1, 26, "4", 0,
       "[game] forceStep=26 names no puzzle of cfg/minigames/testgame.cfg: the forced game is not started, and the "
       "menu opens"},
      {"a forced step below the first", 1, -1, "4", 0,
       "[game] forceStep=-1 names no puzzle of cfg/minigames/testgame.cfg: the forced game is not started"},
      {"a forced step of the quest", 3, 2, "1", 2, nullptr},
      {"a forced step past the quest's steps", 3, 2147483647, "1", 0,
       "[game] forceStep=2147483647 names no step of cfg/minigames/twostep.cfg: the forced game is not started, and "
       "the menu opens"},
  };
  BuildMenu();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerStats* stats = script->GetPlayerStats();
    const std::u16string section = Text::Widen("game" + std::to_string(c.game));
    stats->Write(section, u"gameAt", Text::Widen(c.gameAt));
    stats->Write(section, u"stats", u"cca");
    menu->SetForceGame(c.game, c.forceStep);
    menu->SetOpeningStep(3);
    script->ChoosePuzzle(99);
    script->ChangeStateLock(false);
    script->ChangeState(MainMenuScript::kWaiting, 1);
    const size_t mark = sktest::LogText().size();
    menu->MenuIntroStep();
    EXPECT_EQ(script->GetFlow().currentPuzzle, c.puzzle == 0 ? 99 : c.puzzle);
    EXPECT_EQ(script->GetNextState() == MainMenuScript::kLeave, c.puzzle != 0) << "the jump, or the opening goes on";
    const std::string log = sktest::LogText().substr(mark);
    if (c.line) {
      EXPECT_NE(log.find(c.line), std::string::npos) << log;
      EXPECT_EQ(log.find(c.line), log.rfind(c.line)) << "once\n" << log;
    } else {
      EXPECT_EQ(log.find("[game"), std::string::npos) << log;
    }
  }
}

TEST_F(MainMenuTest, MatchSoundsTakeTurns) {
  std::vector<int> order;
  for (int i = 0; i < 4; ++i) {
    order.push_back(menu->GetNextMatchSound());
    menu->PlayMatchSound();
  }
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 1}));
}

// The menu's own dialogs, their buttons the fixture's button.
class MenuDialogsTest : public MainMenuTest {
 protected:
  MenuDialogsTest() {
    for (const char* name : {"options", "rules", "playas", "entername"})
      Resources::RegisterCfgName(u"CFG_" + Text::Widen(Upper(name)), Text::Widen(sktest::Content(std::string("cfg/") + name + ".cfg")));
    for (const char16_t* button : {u"IMG_DIALOG_OK", u"IMG_DIALOG_CANCEL"}) {
      Resources::CreateNewImageResource(button, u"images/interface/MainMenu/play.png,4,1,perpixel");
      sheetsOfTheStage.push_back(button);
    }
  }
  static std::string Upper(std::string name) {
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
  }
  void MoveTo(int x, int y) {
    app.OnMouseMove(static_cast<uint16_t>(x), static_cast<uint16_t>(y), 0, 0, false, false, false, false);
    Frame();
  }
};

// The splash's veil, faded out at the opening, still lies over the whole
// menu: the buttons under it show the pointer over them, and one whose click
// opened a dialog stands at rest again once the dialog has closed.
TEST_F(MenuDialogsTest, AButtonWhoseDialogClosedStandsAtRest) {
  menu->MakeVeilAndLogos();
  BuildMenu();
  RunOpening();
  // As the menu's state 22 does.
  stage->SetMasterInput(true);
  // The fixture's button frames: at rest, pressed, under the pointer.
  const Rgba rest{200, 60, 60, 255}, pressed{60, 200, 60, 255}, over{60, 60, 200, 255};
  struct Case {
    const char* what;
    CastMemberButton* button;
    SDLKey close;
  };
  const Case cases[] = {{"options, Esc", Members().options, SDLK_ESCAPE},
                        {"rules, Return", Members().rules, SDLK_RETURN},
                        {"player, Esc", Members().player, SDLK_ESCAPE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(c.button, nullptr);
    const int x = c.button->GetX() + c.button->GetW() / 2, y = c.button->GetY() + c.button->GetH() / 2;
    MoveTo(x, y);
    EXPECT_TRUE(shellkit::Near(At(x, y), over));
    Click(x, y);
    Run(500);
    ASSERT_NE(menu->GetMenuCast()->GetDialog(), nullptr);
    EXPECT_FALSE(shellkit::Near(At(x, y), pressed));
    Key(c.close, c.close == SDLK_ESCAPE ? 27 : 13);
    Run(1000);
    ASSERT_EQ(menu->GetMenuCast()->GetDialog(), nullptr);
    MoveTo(10, 10);
    EXPECT_TRUE(shellkit::Near(At(x, y), rest));
  }
}

// The welcome in the shipped font and colour, as the menu draws it (scaled,
// tilted back, with a white shadow up and to the left, at alpha 192): the
// shadow reads as a light rim of the letters, not as a second copy of them,
// so the letters are clearly darker than the shadow that shows beside them.
TEST_F(MainMenuTest, TheWelcomeReadsAsOneText) {
  shellkit::UseShippedFonts();
  BuildMenu();
  CastMemberTextImage* welcome = Members().welcome;
  ASSERT_NE(welcome, nullptr);
  menu->FinishOpening();
  if (Members().banner) Members().banner->Hide();
  menu->PlayerNameChanged(u"Ann");
  Run(600);
  ASSERT_EQ(welcome->GetAlpha(), 192);
  const Rectangle place = welcome->GetScaledRect();
  const auto look = [&] {
    Frame();
    std::vector<Rgba> pixels;
    for (int y = place.y - 4; y < place.y + place.h + 4; ++y)
      for (int x = place.x - 4; x < place.x + place.w + 4; ++x) pixels.push_back(At(x, y));
    return pixels;
  };
  const std::vector<Rgba> shown = look();
  const Color white(255, 255, 255, 255);
  welcome->SetDropShadow(0, 0, white, 0);
  const std::vector<Rgba> letters = look();
  welcome->Hide();
  const std::vector<Rgba> behind = look();
  const auto distance = [](const Rgba& a, const Rgba& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
  };
  const auto light = [](const Rgba& c) { return 0.3 * c.r + 0.59 * c.g + 0.11 * c.b; };
  double letterSum = 0, shadowSum = 0;
  int letterCount = 0, shadowCount = 0;
  for (size_t i = 0; i < shown.size(); ++i) {
    // A letter's pixel; or one of the shadow alone, clear of every letter's edge.
    if (distance(letters[i], behind[i]) > 60) {
      letterSum += light(shown[i]);
      ++letterCount;
    } else if (distance(shown[i], behind[i]) > 60 && distance(letters[i], behind[i]) < 6) {
      shadowSum += light(shown[i]);
      ++shadowCount;
    }
  }
  ASSERT_GT(letterCount, 100);
  ASSERT_GT(shadowCount, 50);
  EXPECT_GE(shadowSum / shadowCount - letterSum / letterCount, 20)
      << "letters " << letterSum / letterCount << ", their shadow " << shadowSum / shadowCount;
}

// Nobody has played yet (a fresh players file): the library's name text
// reads "Welcome" alone.
class NoPlayerMenu : public MenuDialogsTest {
 protected:
  void BuildMenuWithoutAPlayer() {
    BuildMenu();
    app.players->PlayAs(u"");
    ::mkdir("cfg/mainmenu", 0755);
    sktest::WriteText("cfg/mainmenu/nameonly.cfg", "[welcome]\nfont=FONT_WELCOME\npos=352,236\n");
    layout = new ConfigFileMenu(u"cfg/mainmenu/nameonly.cfg", nullptr);
    Resources::RegisterCfg(layout, u"CFG_MAINMENU");
    menu->MakeLibraryMenu(layout);
    RunOpening();
    stage->SetMasterInput(true);
  }
  ConfigFileMenu* layout = nullptr;
};

// A game played with no player is kept nowhere: every click that opens an
// entry (the entry, its name plate) asks for the player first and leaves
// the menu as it was when the dialog is cancelled; with a player chosen
// there, the entry's page opens.
TEST_F(NoPlayerMenu, AnEntryAsksForThePlayerFirst) {
  BuildMenuWithoutAPlayer();
  ASSERT_FALSE(menu->PlayerIsSelected());
  const MenuScreenMembers& m = Members();
  struct Case {
    const char* what;
    CastMemberImage* target;
  };
  for (const Case& c : {Case{"the quest's entry", Entry(9)}, Case{"its name plate", m.nameBoxes[8]}}) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(c.target, nullptr);
    Click(c.target->GetX() + c.target->GetW() / 2, c.target->GetY() + c.target->GetH() / 2);
    Run(500);
    ASSERT_NE(menu->GetPlayAsDialog(), nullptr);
    EXPECT_EQ(menu->GetMenuCast()->GetDialog(), menu->GetPlayAsDialog());
    EXPECT_FALSE(menu->IsInfoPageShown());
    Key(SDLK_ESCAPE, 27);
    Run(1000);
    EXPECT_EQ(menu->GetMenuCast()->GetDialog(), nullptr);
    EXPECT_FALSE(menu->IsInfoPageShown());
    EXPECT_TRUE(menu->IsMenuInteractive());
    EXPECT_EQ(menu->GetGameVariant(), -1) << "nothing is left to start";
  }
  Click(Entry(9)->GetX() + Entry(9)->GetW() / 2, Entry(9)->GetY() + Entry(9)->GetH() / 2);
  Run(500);
  PlayAsDialog* dialog = menu->GetPlayAsDialog();
  ASSERT_NE(dialog, nullptr);
  // Play with no name chosen: the name entry opens, and the new name is typed.
  dialog->DialogButtonClicked(PlayAsDialog::kPlayAsDialogId, PlayAsDialog::kPlayId, 1);
  Run(500);
  ASSERT_NE(menu->GetEnterNameDialog(), nullptr);
  ASSERT_EQ(menu->GetMenuCast()->GetDialog(), static_cast<CastMemberDialog*>(menu->GetEnterNameDialog()));
  for (char16_t letter : std::u16string(u"Ann")) Key(static_cast<SDLKey>(std::tolower(letter)), letter);
  Key(SDLK_RETURN, 13);
  Run(1500);
  EXPECT_EQ(menu->GetMenuCast()->GetDialog(), nullptr);
  EXPECT_EQ(menu->PlayerName(), u"Ann");
  EXPECT_TRUE(menu->PlayerIsSelected());
  EXPECT_TRUE(menu->IsInfoPageShown());
  EXPECT_EQ(script->GetFlow().chosenEntry, 9);
  EXPECT_EQ(menu->GetGameVariant(), -1) << "a later change of player starts nothing";
}

}  // namespace
