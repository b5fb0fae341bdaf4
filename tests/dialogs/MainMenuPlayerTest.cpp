// Who plays, as the main menu shows it and hands it on: the name text in
// either order and with a location, a forgotten player, the names given to
// the application, a saved game's player and mode from its file name, a
// chosen player and the rating.
#include <gtest/gtest.h>

#include <string>

#include "stagekit2/members/CastMemberTextImage.h"
#include "tests/dialogs/MainMenuKit.h"

using mainmenukit::RecordingMenu;

namespace {

class MenuPlayerTest : public mainmenukit::MenuRun {
 protected:
  // The player dialog's configuration: its welcome text and where it stands.
  static void PlayAs(const std::string& welcome, int placement) {
    sktest::WriteText("cfg/playas.cfg",
                      "[text]\nwelcome=" + welcome + "\nplacement=" + std::to_string(placement) + "\n");
    Resources::RegisterCfgName(u"CFG_PLAYAS", u"cfg/playas.cfg");
  }
  // Ann lives in Oslo; the menu shows locations.
  void AnnFromOslo() {
    app.playersFile->AddLocation(u"Ann", u"Oslo");
    WriteLayout(mainmenukit::Layout("[location]\nuselocation=1\n"));
  }
  std::u16string Shown() { return menu->GetPlayerNameText()->GetText(); }
  // What the players file holds on disk.
  std::string OnDisk() { return sktest::ReadText(app.path); }
};

TEST_F(MenuPlayerTest, TheNameFollowsOrLeadsTheWelcomeAndTakesItsLocation) {
  RecordingMenu& m = ReadyMenu();
  EXPECT_EQ(Shown(), u"Welcome Ann");
  EXPECT_TRUE(m.PlayerIsSelected());
  EXPECT_EQ(m.namesChanged, (std::vector<std::u16string>{u"Ann"}));
  m.SetPlayAsNames();
  EXPECT_EQ(app.GetPlayerName(), u" Ann") << "the welcome text goes, its blank stays";
  EXPECT_EQ(app.GetPlayerFileName(), u"Ann.plr");
  EXPECT_EQ(app.GetPlayerNameOnly(), u"Ann");
}

// The fault mended: the welcome text is taken off where it stands, not as
// the first characters whatever they are.
TEST_F(MenuPlayerTest, TheApplicationGetsTheNameWhereverTheWelcomeStands) {
  PlayAs("Hello", 0);
  RecordingMenu& m = ReadyMenu();
  EXPECT_EQ(m.GetWelcomeText(), u"Hello");
  EXPECT_EQ(Shown(), u"Ann Hello");
  m.SetPlayAsNames();
  EXPECT_EQ(app.GetPlayerName(), u"Ann");

  app.playersFile->AddLocation(u"Ann", u"Oslo");
  m.UseLocation(true);
  m.PlayAsDialogClosed(true, u"Ann");
  EXPECT_EQ(Shown(), u"Ann Hello From Oslo");
  m.SetPlayAsNames();
  EXPECT_EQ(app.GetPlayerName(), u"Ann From Oslo");
}

TEST_F(MenuPlayerTest, ALocationFollowsTheNameWithTheWordFrom) {
  AnnFromOslo();
  RecordingMenu& m = ReadyMenu();
  EXPECT_EQ(Shown(), u"Welcome Ann From Oslo");
  EXPECT_EQ(app.GetPlayerLocation(), u"Oslo");
  m.SetPlayAsNames();
  EXPECT_EQ(app.GetPlayerName(), u" Ann From Oslo");
}

TEST_F(MenuPlayerTest, AForgottenPlayerLosesTheInfoKeysAndTheMenuAsksForAPlayer) {
  sktest::WriteText(app.path,
                    "[info]\nn=3\ncurplayer=Zed\ncurplayerid=9\ncurplayerloc=Rome\ncurplayerrating=1400\n"
                    "[players]\nAnn=1\nBo=2\n");
  app.playersFile = std::make_unique<ConfigFilePlayers>(Text::Widen(app.path));
  app.SetPlayers(app.playersFile.get());
  RecordingMenu& m = ReadyMenu();
  EXPECT_EQ(Shown(), u"Welcome");
  EXPECT_FALSE(m.PlayerIsSelected());
  EXPECT_TRUE(app.playersFile->GetCurrentPlayer().empty());
  const std::string disk = OnDisk();
  for (const char* key : {"curplayer=", "curplayerid=", "curplayerloc=", "curplayerrating="})
    EXPECT_EQ(disk.find(key), std::string::npos) << key << " in\n" << disk;
  EXPECT_NE(disk.find("Ann=1"), std::string::npos) << "the players stay";
}

TEST_F(MenuPlayerTest, ASavedGameNamesItsPlayerByTheFileNameAlone) {
  RecordingMenu& m = ReadyMenu();
  struct Case {
    const char16_t* path;
    const char16_t* player;
    const char16_t* mode;
  };
  const Case cases[] = {
      {u"C:\\Users\\x\\Saved Games\\Brindlewick\\Ann (Relaxed).sav", u"Ann", u"Relaxed"},
      {u"/saves/bo.sav", u"Bo", u""},
      // The faults mended: dots and brackets in the folders do not count.
      {u"/home/x/.local/share/Brindlewick/Tanglor3/Ann.sav", u"Ann", u""},
      {u"C:\\Program Files (x86)\\Saves\\Bo.sav", u"Bo", u""},
      {u"C:\\Program Files (x86)\\Saves.d/Bo (Timed).sav", u"Bo", u"Timed"},
      {u"Ann", u"Ann", u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Text::Narrow(c.path));
    EXPECT_TRUE(m.SetPlayAsNamesFromSave(c.path));
    EXPECT_EQ(app.playersFile->GetCurrentPlayer(), c.player);
    EXPECT_EQ(app.playersFile->GetSaveGameMode(), c.mode);
    EXPECT_EQ(app.GetPlayerNameOnly(), c.player);
    EXPECT_EQ(Shown(), u"Welcome " + std::u16string(c.player));
  }
  EXPECT_EQ(m.namesChanged.back(), u"Ann");
}

TEST_F(MenuPlayerTest, ASavedGameOfNobodyKnownGivesTheCurrentPlayersNames) {
  RecordingMenu& m = ReadyMenu();
  for (const char16_t* path : {u"", u"/saves/Zed.sav", u"/saves/(Relaxed).sav", u"/saves/x (.sav"}) {
    SCOPED_TRACE(Text::Narrow(path));
    app.CurrentPlayer().Set(u"", app.GetPlayerName());
    EXPECT_FALSE(m.SetPlayAsNamesFromSave(path));
    EXPECT_EQ(app.playersFile->GetCurrentPlayer(), u"Ann");
  }
  EXPECT_EQ(app.GetPlayerNameOnly(), u"Ann") << "the current player's names";
  EXPECT_EQ(Shown(), u"Welcome Ann");
}

// A saved game's player with a location shows without the welcome text, and
// the application gets that text as it stands.
TEST_F(MenuPlayerTest, ASavedGamesPlayerWithALocationShowsWithoutTheWelcome) {
  AnnFromOslo();
  RecordingMenu& m = ReadyMenu();
  EXPECT_TRUE(m.SetPlayAsNamesFromSave(u"/saves/Ann.sav"));
  EXPECT_EQ(Shown(), u"Ann From Oslo");
  m.SetPlayAsNames();
  EXPECT_EQ(app.GetPlayerName(), u"Ann From Oslo");
}

TEST_F(MenuPlayerTest, AChosenPlayerShowsAndBecomesCurrent) {
  RecordingMenu& m = MakeMenu();
  m.ShowRating(true, true);
  LoadMenuImages();
  ASSERT_TRUE(RunUntil(MainMenuScript::kWaiting));

  EXPECT_TRUE(m.PlayAsDialogClosed(false, u"Bo"));
  EXPECT_EQ(Shown(), u"Welcome Ann") << "nothing changed";
  EXPECT_TRUE(m.PlayAsDialogClosed(true, u"Bo"));
  EXPECT_EQ(Shown(), u"Welcome Bo");
  EXPECT_EQ(app.playersFile->GetCurrentPlayer(), u"Bo");
  EXPECT_NE(OnDisk().find("curplayer=Bo"), std::string::npos);
  // The dialog stores the chosen player's rating as the current one first.
  app.playersFile->AddRating(u"Bo", 1710);
  EXPECT_TRUE(m.PlayAsDialogClosed(true, u"Bo"));
  EXPECT_EQ(m.GetRatingText()->GetText(), u"Rating 1710");
  EXPECT_EQ(app.GetPlayerRating(), 1710);
}

TEST_F(MenuPlayerTest, TheWelcomeAloneIsNoPlayer) {
  RecordingMenu& m = ReadyMenu();
  m.GetPlayerNameText()->SetText(m.GetWelcomeText(), false);
  EXPECT_FALSE(m.PlayerIsSelected());
  m.GetPlayerNameText()->SetText(u"", false);
  EXPECT_FALSE(m.PlayerIsSelected());
}

TEST_F(MenuPlayerTest, ARatingUpdateActsOnlyWhileTheRatingShows) {
  RecordingMenu& m = ReadyMenu();
  const int before = app.GetPlayerRating();
  m.UpdatePlayerRating(1620);
  EXPECT_EQ(app.GetPlayerRating(), before);
  EXPECT_EQ(OnDisk().find("1620"), std::string::npos);

  menu.reset();
  RecordingMenu& shown = MakeMenu();
  shown.ShowRating(true, true);
  ASSERT_TRUE(RunUntil(MainMenuScript::kWaiting));
  app.CurrentPlayer().Set(u"Ann", app.GetPlayerName());
  shown.UpdatePlayerRating(1620);
  EXPECT_EQ(app.GetPlayerRating(), 1620);
  EXPECT_EQ(shown.GetRatingText()->GetText(), u"Rating 1620");
  EXPECT_NE(OnDisk().find("Ann=1620"), std::string::npos);
  EXPECT_NE(OnDisk().find("curplayerrating=1620"), std::string::npos);
}

}  // namespace
