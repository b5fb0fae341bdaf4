/*
 * Drives the player dialog the way a user does, with clicks and keys sent through the stage, and
 * checks what reaches the list, the players file and the menu. Shown writes a players file, builds
 * the menu on it, opens the dialog and waits until presses count; the list helpers work only after
 * that. The menu holds a plain pointer to the players object, so a test that opens a second dialog
 * on another file drops the menu first. Name entry and delete question stack above the list and
 * report back to it, and the test menu records the start buttons and deletions it is asked for.
 */
#include <gtest/gtest.h>

#include "stagekit2/dialogs/DeleteNameDialog.h"
#include "stagekit2/dialogs/DialogItem.h"
#include "stagekit2/dialogs/EnterNameDialog.h"
#include "stagekit2/dialogs/PlayAsDialog.h"
#include "tests/dialogs/PlayerDialogKit.h"

namespace {

using playerkit::PlayerDialogStage;

// Gives a list of three lines: 0 is the add line, 1 is Ann, 2 is Bo.
constexpr char kAnnAndBo[] = "[info]\nn=3\n[players]\nAnn=1\nBo=2\n[playerid]\nAnn=11\nBo=12\n";

struct PlayAs : PlayerDialogStage {
  PlayAs() { Debug::_AllowDebugDotText = true; }

  // The menu's player dialog, shown and past the press lock.
  PlayAsDialog* Shown(const std::string& players, int variant = -1) {
    // The players file comes first, because Menu() makes a file without players when there is none
    // yet.
    Players(players);
    Menu();
    // The variant is the start button that waits for a player; -1 means that none does.
    menu->SetGameVariant(variant);
    menu->ShowPlayAsDialog(variant);
    dialog = menu->GetPlayAsDialog();
    PastPressLock();
    return dialog;
  }
  DialogItem* List() { return dialog->GetListboxItem(); }
  // Narrowed to plain strings so that tests can compare with ordinary literals. The add line is
  // included, so the size is the number of players plus one.
  std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    for (const std::u16string& line : dialog->GetNameList()) lines.push_back(Text::Narrow(line));
    return lines;
  }
  // A click on a visible line of the list, through the stage.
  void ClickLine(int line) {
    const int rowH = List()->GetRowHeight();
    Click(dialog->GetX() + List()->GetX() + 20, dialog->GetY() + List()->GetY() + line * rowH + rowH / 2);
  }
  void ClickItem(CastMemberDialog* on, int id) {
    // Item positions are relative to their dialog, hence the sum of both. A failed ASSERT leaves
    // only this helper; the calling test goes on.
    DialogItem* item = on->GetItemByID(id);
    ASSERT_NE(item, nullptr) << id;
    Click(on->GetX() + item->GetX() + item->GetFrameWidth() / 2, on->GetY() + item->GetY() + item->GetFrameHeight() / 2);
  }
  EnterNameDialog* Entry() { return menu->GetEnterNameDialog(); }
  // Also false when the dialog has no delete button at all.
  bool DeleteActive() { return dialog->GetDeleteItem() && !dialog->GetDeleteItem()->GetInactive(); }
  // The default "(none)" tells a key that is missing from one stored with an empty value.
  std::string Stored(const char16_t* section, const char16_t* key) {
    return Text::Narrow(static_cast<std::u16string>(players->Value(section, key, u"(none)")));
  }

  // Null until a test opens the dialog. A test that makes the menu open another one must set this
  // again, since the helpers above go through it.
  PlayAsDialog* dialog = nullptr;
};

TEST_F(PlayAs, WithNoPlayerTheFirstFrameAsksForANameOnce) {
  Shown("[info]\nn=2\n");
  EXPECT_EQ(Lines(), std::vector<std::string>{"Add a player"});
  EnterNameDialog* entry = Entry();
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(MenuCast()->GetDialog(), entry) << "stacked above the player dialog";
  EXPECT_FALSE(DeleteActive());
  // Closes the name entry without a name, which leaves the list as empty of players as before.
  Key(SDLK_ESCAPE, KMOD_NONE, 27);
  Run(300);
  EXPECT_EQ(MenuCast()->GetDialog(), dialog);
  // The menu still hands out the closed entry, so the same pointer after 300 ms means that no
  // other one was made.
  EXPECT_EQ(Entry(), entry) << "no second name entry opened by itself";
}

TEST_F(PlayAs, TheAddLineAsksForANameAndAPlayerLineEnablesDelete) {
  Shown(kAnnAndBo);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Add a player", "Ann", "Bo"}));
  EXPECT_EQ(Entry(), nullptr);
  EXPECT_FALSE(DeleteActive()) << "the add line is selected first";
  ClickLine(2);
  EXPECT_TRUE(DeleteActive());
  EXPECT_EQ(List()->GetListBoxIndex(), 2);
  // Outlasts the half second in which two clicks count as a double click, so the next click stands
  // alone.
  Run(600);
  ClickLine(0);
  ASSERT_NE(Entry(), nullptr);
  EXPECT_FALSE(DeleteActive());
  EXPECT_EQ(MenuCast()->GetDialog(), Entry());
}

// The dialog opens on whoever plays: that line is marked and in view, the
// delete button is on, and OK goes on as that player.
TEST_F(PlayAs, TheCurrentPlayerIsMarkedAndOkKeepsThem) {
  std::string ten = "[info]\nn=12\ncurplayer=P10\n[players]\n";
  for (int i = 1; i <= 10; ++i) ten += "P" + std::to_string(i) + "=" + std::to_string(i) + "\n";
  // An empty chosen means that OK has no player to go on with, and the loop then skips that part.
  struct Case {
    const char* what;
    std::string players;
    int line;
    std::string chosen;
  };
  const Case cases[] = {
      {"Bo plays", "[info]\nn=3\ncurplayer=Bo\n[players]\nAnn=1\nBo=2\n", 2, "Bo"},
      {"the last of ten plays", ten, 10, "P10"},
      {"a player nobody lists", "[info]\nn=3\ncurplayer=Cy\n[players]\nAnn=1\nBo=2\n", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Shown replaces the players object that the old menu points to, so the menu goes first.
    menu.reset();
    Shown(c.players);
    menu->MakePlayerTexts(font.get(), u"Welcome");
    EXPECT_EQ(List()->GetListBoxIndex(), c.line);
    // The scroll position is the first visible line. Line c.line is in view when it lies in the
    // range from scroll up to, but not including, scroll plus the number of visible lines.
    const int scroll = List()->GetListBoxScrollPos();
    EXPECT_TRUE(c.line >= scroll && c.line < scroll + List()->GetListBoxNumLines()) << "in view";
    EXPECT_EQ(DeleteActive(), c.line != 0);
    if (c.chosen.empty()) continue;
    Key(SDLK_RETURN, KMOD_NONE, 13);
    Run(500);
    EXPECT_EQ(MenuCast()->GetDialog(), nullptr);
    EXPECT_EQ(Text::Narrow(menu->GetPlayerNameText()->GetText()), "Welcome " + c.chosen);
    EXPECT_EQ(Text::Narrow(players->GetCurrentPlayer()), c.chosen);
  }
}

TEST_F(PlayAs, TwoClicksWithinHalfASecondPlayThatPlayer) {
  Shown(kAnnAndBo);
  menu->MakePlayerTexts(font.get(), u"Welcome");
  ClickLine(1);
  // A gap of 500 ms is already too long for a double click. The second click then counts as the
  // first of a new pair, which the third one completes.
  Run(500);
  ClickLine(1);
  EXPECT_EQ(MenuCast()->GetDialog(), dialog) << "500 ms apart are two single clicks";
  ClickLine(1);
  EXPECT_NE(MenuCast()->GetDialog(), dialog) << "the second click within 500 ms acts as Enter";
  EXPECT_EQ(Text::Narrow(menu->GetPlayerNameText()->GetText()), "Welcome Ann");
  EXPECT_EQ(Text::Narrow(players->GetCurrentPlayer()), "Ann");
}

TEST_F(PlayAs, ArrowKeysStopAtBothEnds) {
  Shown(kAnnAndBo);
  Key(SDLK_UP);
  EXPECT_EQ(List()->GetListBoxIndex(), 0);
  Key(SDLK_DOWN);
  Key(SDLK_DOWN);
  EXPECT_EQ(List()->GetListBoxIndex(), 2);
  Key(SDLK_DOWN);
  EXPECT_EQ(List()->GetListBoxIndex(), 2) << "one past the last line is ignored";
  Key(SDLK_UP);
  EXPECT_EQ(List()->GetListBoxIndex(), 1);
}

TEST_F(PlayAs, ANewPlayerIsAppendedSelectedShownAndWritten) {
  // Six players and the add line make seven lines, so the new player becomes the eighth, at index
  // 7.
  std::string many = "[info]\nn=8\n[players]\n";
  for (int i = 1; i <= 6; ++i) many += "P" + std::to_string(i) + "=" + std::to_string(i) + "\n";
  Shown(many);
  ClickLine(0);
  ASSERT_NE(Entry(), nullptr);
  Type("Zed");
  Key(SDLK_RETURN, KMOD_NONE, 13);
  Run(100);
  const std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines.back(), "Zed");
  EXPECT_EQ(List()->GetListBoxIndex(), 7);
  // Scrolled as far as it goes: the last visible line is the new one.
  EXPECT_EQ(List()->GetListBoxScrollPos(), 8 - List()->GetListBoxNumLines());
  EXPECT_TRUE(DeleteActive());
  EXPECT_EQ(MenuCast()->GetDialog(), dialog) << "no game waits: the player dialog stays";
  // Opens the same path afresh, so the name must have reached the disk and not just the object in
  // memory.
  ConfigFilePlayers reread(Text::Widen(playersPath));
  EXPECT_EQ(Text::Narrow(reread.GetSortedPlayers().back()), "Zed");
  // The dialog was opened with variant -1, so no start button may be clicked on the new player's
  // behalf.
  EXPECT_TRUE(menu->clicked.empty());
}

TEST_F(PlayAs, WithAChosenStartButtonANewPlayerStartsTheGame) {
  // Without any player the name entry opens by itself, so the test types at once and never clicks
  // the add line.
  Shown("[info]\nn=2\n", 7);
  menu->MakePlayerTexts(font.get(), u"Welcome");
  ASSERT_NE(Entry(), nullptr);
  Type("Ann");
  Key(SDLK_RETURN, KMOD_NONE, 13);
  Run(100);
  EXPECT_EQ(menu->clicked, std::vector<int>{7}) << "start button 7 clicked for the new player";
  EXPECT_EQ(MenuCast()->GetDialog(), nullptr);
  EXPECT_EQ(Text::Narrow(players->GetCurrentPlayer()), "Ann");
  EXPECT_EQ(Text::Narrow(menu->GetPlayerNameText()->GetText()), "Welcome Ann");
}

TEST_F(PlayAs, DeletingTheOnlyPlayerBringsTheWelcomeBack) {
  Shown("[info]\nn=2\ncurplayer=Ann\n[players]\nAnn=1\n");
  // The text starts out with the player's name in it, so that its removal by the deletion can be
  // seen.
  menu->MakePlayerTexts(font.get(), u"Welcome Ann");
  // The application keeps its own current player. It is set by hand here so that the empty name
  // checked below shows it was cleared.
  app.CurrentPlayer().Set(u"Ann", u"Ann");
  ClickLine(1);
  ASSERT_TRUE(DeleteActive());
  Key(SDLK_DELETE, KMOD_NONE, 127);
  ASSERT_NE(dialog->GetDeleteQuestion(), nullptr) << "the Delete key asks first";
  // The question is a dialog of its own with its own press lock, so the wait is needed again.
  PastPressLock();
  ClickItem(dialog->GetDeleteQuestion(), DeleteNameDialog::kYesId);
  EXPECT_EQ(Lines(), std::vector<std::string>{"Add a player"}) << "a yes deletes";
  EXPECT_EQ(Text::Narrow(menu->GetPlayerNameText()->GetText()), "Welcome");
  EXPECT_FALSE(DeleteActive());
  EXPECT_EQ(app.GetPlayerName(), u"");
  EXPECT_EQ(menu->deleted, std::vector<std::string>{"Ann"});
  // ContainsPlayer returns a string, and an empty one means that the player was not found.
  EXPECT_EQ(players->ContainsPlayer(u"Ann"), u"");
  EXPECT_NE(sktest::LogText().find("Player \"Ann\" deleted"), std::string::npos);
  // An empty list opens the name entry when the dialog first appears, but not when a deletion
  // empties it; the frames run here would give it the chance.
  Run(300);
  EXPECT_EQ(Entry(), nullptr) << "a deletion does not open the name entry by itself";
}

TEST_F(PlayAs, DeleteAsksAndOnlyAYesDeletes) {
  // The current player is marked as the dialog opens: one click on Delete
  // reaches that player's whole progress.
  const struct {
    const char* answer;
    bool deleted;
  } cases[] = {{"no", false}, {"escape", false}, {"yes", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    menu.reset();
    Shown("[info]\nn=3\ncurplayer=Bo\n[players]\nAnn=1\nBo=2\n");
    ClickItem(dialog, PlayAsDialog::kDeleteId);
    DeleteNameDialog* question = dialog->GetDeleteQuestion();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(MenuCast()->GetDialog(), question) << "stacked above the list";
    EXPECT_EQ(Text::Narrow(question->GetLabel().GetItem()->GetText()), "Delete Bo?");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Add a player", "Ann", "Bo"})) << "nothing goes before the answer";
    PastPressLock();
    // Wrapped in a string because answer is a character pointer, and == on two pointers would
    // compare addresses.
    if (std::string(c.answer) == "escape")
      Key(SDLK_ESCAPE, KMOD_NONE, 27);
    else
      ClickItem(question, std::string(c.answer) == "yes" ? DeleteNameDialog::kYesId : DeleteNameDialog::kNoId);
    Run(300);
    EXPECT_EQ(MenuCast()->GetDialog(), dialog) << "the answer closes the question, the list stays";
    // After a yes the add line and Ann remain; after any other answer all three lines do.
    EXPECT_EQ(Lines().size(), c.deleted ? 2u : 3u);
    EXPECT_EQ(players->ContainsPlayer(u"Bo").empty(), c.deleted);
    EXPECT_EQ(menu->deleted, c.deleted ? std::vector<std::string>{"Bo"} : std::vector<std::string>{});
  }
}

TEST_F(PlayAs, DeletingTheLastLineSelectsTheNewLastLine) {
  Shown("[info]\nn=4\n[players]\nAnn=1\nBo=2\nCy=3\n");
  ClickLine(3);
  // Reports the clicks straight to the dialog, without mouse or press lock. The first argument
  // says who reports: 1 for the dialog's own buttons, 3 for the delete question.
  dialog->DialogButtonClicked(1, PlayAsDialog::kDeleteId, 1);
  dialog->DialogButtonClicked(3, DeleteNameDialog::kYesId, 1);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Add a player", "Ann", "Bo"}));
  // Index 3 no longer exists among the three lines left, so the selection moves back to 2.
  EXPECT_EQ(List()->GetListBoxIndex(), 2);
  dialog->DeleteNameNow(0);
  dialog->DeleteNameNow(9);
  EXPECT_EQ(Lines().size(), 3u) << "the add line and lines past the end are no players";
}

TEST_F(PlayAs, ClosingOnAPlayerWritesRatingAndLocationDefaults) {
  // Opened step by step instead of through Shown, so that rating and location are switched on
  // before the dialog is made.
  Players(kAnnAndBo);
  Menu();
  menu->ShowRating(true);
  menu->UseLocation(true);
  menu->ShowPlayAsDialog(-1);
  dialog = menu->GetPlayAsDialog();
  PastPressLock();
  ClickLine(2);
  Key(SDLK_RETURN, KMOD_NONE, 13);
  // Bo had no rating or location stored; closing on him fills in the defaults. Ann, who was not
  // selected, gets none.
  EXPECT_EQ(Stored(u"playerrating", u"Bo"), "1500");
  EXPECT_EQ(Stored(u"playerloc", u"Bo"), "????");
  EXPECT_EQ(Stored(u"info", u"curplayerloc"), "????");
  EXPECT_EQ(Stored(u"playerrating", u"Ann"), "(none)");
}

TEST_F(PlayAs, CancelWithoutAPlayerClosesAndOkAsksForAName) {
  Shown(kAnnAndBo, 4);
  Key(SDLK_RETURN, KMOD_NONE, 13);
  ASSERT_NE(Entry(), nullptr) << "OK on the add line asks for a name";
  EXPECT_EQ(MenuCast()->GetDialog(), Entry());
  Key(SDLK_ESCAPE, KMOD_NONE, 27);
  Run(300);
  EXPECT_EQ(MenuCast()->GetDialog(), dialog);
  // Asked directly whether Cancel may close: yes, even with the add line selected, where OK opens
  // the name entry instead. The waiting button 4 is forgotten on the way.
  EXPECT_TRUE(dialog->ValidateCloseDialog(PlayAsDialog::kCancelId));
  EXPECT_EQ(menu->GetGameVariant(), -1) << "cancel forgets the start button";
}

TEST_F(PlayAs, TheSliderScrollsTheOverflowingLines) {
  std::string many = "[info]\nn=12\n[players]\n";
  for (int i = 1; i <= 10; ++i) many += "P" + std::to_string(i) + "=" + std::to_string(i) + "\n";
  Shown(many);
  ASSERT_NE(dialog->GetSliderItem(), nullptr);
  // Ten players and the add line make 11 lines; the range is how many of them do not fit.
  const int range = 11 - List()->GetListBoxNumLines();
  ASSERT_GT(range, 0);
  // The slider runs upside down: 100 is the top of the list, 0 the end. With a range of 6, value
  // 67 gives 6 * 33 / 100 = 1 and value 1 gives 594 / 100 = 5, both rounded down.
  for (int value : {100, 67, 50, 1, 0}) {
    dialog->DialogItemSet(1, PlayAsDialog::kSliderId, value, false);
    EXPECT_EQ(List()->GetListBoxScrollPos(), range * (100 - value) / 100) << value;
  }
}

// The players file refuses names that would break it; such a name must not
// reach the list either, or the lines and the file no longer match. The name
// entry refuses it first, and stays open for another name.
TEST_F(PlayAs, ANameTheFileRefusesAddsNoLine) {
  Shown(kAnnAndBo);
  ClickLine(0);
  ASSERT_NE(Entry(), nullptr);
  // Sets the whole text at once instead of typing it, so the check on Enter gets exactly this
  // name. In the file "=" parts a key from its value.
  Entry()->SetTextInputString(u"a=b");
  Key(SDLK_RETURN, KMOD_NONE, 13);
  PastPressLock();
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Add a player", "Ann", "Bo"}));
  EXPECT_NE(sktest::LogText().find("The name entry refuses \"a=b\": Unstorable"), std::string::npos);
  EXPECT_EQ(MenuCast()->GetDialog(), Entry());
  Key(SDLK_ESCAPE, KMOD_NONE, 27);
  Run(300);
  ASSERT_EQ(MenuCast()->GetDialog(), dialog);
  PastPressLock();
  // Closing takes the selected line's player, whatever the file's order.
  menu->ShowRating(true);
  ClickLine(2);
  Key(SDLK_RETURN, KMOD_NONE, 13);
  EXPECT_EQ(Stored(u"playerrating", u"Bo"), "1500");
  EXPECT_EQ(Stored(u"playerrating", u"a=b"), "(none)");
}

// A new name entry replaces one that its cast may still hold (fading out):
// the cast lets the old one go at the end of the frame.
TEST_F(PlayAs, ANewNameEntryReplacesOneTheCastStillHolds) {
  Shown(kAnnAndBo);
  ClickLine(0);
  EnterNameDialog* first = Entry();
  ASSERT_NE(first, nullptr);
  // A fade of 200 ms keeps the closed entry in the cast after the single frame below, which is the
  // state this test needs.
  first->SetFadeOutTime(200);
  Key(SDLK_ESCAPE, KMOD_NONE, 27);
  Frame();
  ASSERT_TRUE(MenuCast()->Contains(first)) << "still fading out";
  dialog->DialogButtonClicked(1, PlayAsDialog::kAddId, 1);
  EXPECT_NE(Entry(), first);
  // Longer than the fade, so the old entry has gone and the new one must still be the cast's
  // dialog.
  Run(400);
  EXPECT_EQ(MenuCast()->GetDialog(), Entry());
}

TEST_F(PlayAs, TheMenuReplacesAndLetsGoItsDialogs) {
  Shown("[info]\nn=2\n");
  ASSERT_NE(Entry(), nullptr);
  // A new player dialog takes the place of the old one and of its name entry.
  menu->ShowPlayAsDialog(-1);
  PastPressLock();
  EXPECT_NE(menu->GetPlayAsDialog(), dialog);
  dialog = menu->GetPlayAsDialog();
  ASSERT_NE(Entry(), nullptr) << "the new one asks for a name of its own";
  // The entry must report to the new dialog, not to the one just replaced. The cast to the base
  // makes both sides the same pointer type.
  EXPECT_EQ(Entry()->GetListener(), static_cast<DialogListener*>(dialog));
  EXPECT_EQ(MenuCast()->GetDialog(), Entry());
  // The menu goes with both up.
  menu.reset();
  // Nothing is asserted here: the frames just have to run after the menu has gone with two dialogs
  // open.
  Run(100);
}

}  // namespace
