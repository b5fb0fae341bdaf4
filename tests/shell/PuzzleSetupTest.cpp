// One puzzle made ready: its help topics, picture and seed from the game's
// file, image groups, style titles and captions, and the sayings panel
// sliding in and away, read back from the members.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "stagekit2/base/Color.h"
#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/RuntimeRandom.h"
#include "stagekit2/stage/Resources.h"
#include "tests/shell/PartsKit.h"

namespace {

using partskit::PartsGame;

// Tests start a game with Play, move it to a puzzle with Load as often as they need, and read the
// result from the game's getters, its HUD members or the log. A test that plays a second game
// calls DestroyGame on the script first.
class PuzzleSetupTest : public partskit::PartsStage {
 protected:
  // The game made ready for puzzle n of the flow (in a quest, step n naming puzzle n).
  void Load(PartsGame* game, int n) {
    // The flow is set before the section is loaded, as the load takes its puzzle from there: after
    // Load(game, 2) the game's section is Puzzle2.
    script->ChoosePuzzle(n);
    script->Flow().gamePuzzle = n;
    game->LoadPuzzleSection();
  }
};

TEST_F(PuzzleSetupTest, HelpTopicsComeFromThePuzzleOrItsSayings) {
  PartsGame* game = Play(1);
  ASSERT_NE(game, nullptr);
  // One game goes through all four puzzles, so a topic left over from the puzzle before would
  // show: puzzle 3 expects 0 and 0 right after puzzle 2 gave 0 and 2.
  const struct {
    int puzzle, first, second;
  } cases[] = {{1, 1, 2}, {2, 0, 2}, {3, 0, 0}, {4, 5, 6}};
  for (const auto& c : cases) {
    Load(game, c.puzzle);
    EXPECT_EQ(game->GetPuzzleSection(), Text::Widen("Puzzle" + std::to_string(c.puzzle)));
    EXPECT_EQ(game->GetHelpTopic1(), c.first) << c.puzzle;
    EXPECT_EQ(game->GetHelpTopic2(), c.second) << c.puzzle;
  }
}

TEST_F(PuzzleSetupTest, NumberedPicturesStayWithinTheGamesRange) {
  PartsGame* game = Play(1);
  ASSERT_NE(game, nullptr);
  // lowPic 1, highPic 4: a stored base outside the range, or none, shows picture 1.
  for (const auto& [stored, shown] : std::vector<std::pair<int, int>>{{30, 1}, {0, 1}, {3, 3}, {4, 4}}) {
    // The base is stored before the load because the picture's name is settled while loading.
    // Taken unchecked, 30 would name pc30.jpg; 4, the upper bound itself, is still accepted.
    script->GetPlayerStats()->curBase = stored;
    Load(game, 6);
    EXPECT_EQ(Text::Narrow(game->GetPictureName()), "images/Sliders/pc" + std::to_string(shown) + ".jpg") << stored;
  }
  // The stored base is still 4 from the loop's last round, yet puzzle 2 shows picture 7: neither
  // that base nor puzzle 6's range of 1 to 4 carries over.
  Load(game, 2);
  EXPECT_EQ(Text::Narrow(game->GetPictureName()), "images/jigsaw/pc7.jpg");
}

TEST_F(PuzzleSetupTest, APuzzleWithoutPictureTakesPuzzleOnesOnceThenTheFallback) {
  for (const bool picturesInOptions : {false, true}) {
    // In a quest the flow's puzzle is the quest step: it must stay as it is.
    PartsGame* game = Play(3, 1);
    ASSERT_NE(game, nullptr);
    game->picturesInOptions = picturesInOptions;
    script->ChoosePuzzle(3);
    Load(game, 3);
    EXPECT_EQ(Text::Narrow(game->GetPictureName()), "images/Sliders/pc1.jpg") << picturesInOptions;
    EXPECT_EQ(game->GetPuzzleNumber(), 1) << "the game read puzzle 1's options";
    EXPECT_EQ(script->GetFlow().currentPuzzle, 3) << "the quest step is untouched";
    // Called directly, not through Load, which would write puzzle 3 into the flow again: the
    // return from 1 to 3 has to come from the game itself.
    game->LoadPuzzleSection();
    EXPECT_EQ(game->GetPuzzleNumber(), 3) << "the stand-in was taken once";
    script->DestroyGame();
  }
}

TEST_F(PuzzleSetupTest, AFixedSeedGivesTheSameDrawsAndNoneComesFromTheClock) {
  PartsGame* game = Play(1);
  ASSERT_NE(game, nullptr);
  Load(game, 6);
  game->SeedPuzzle();
  EXPECT_EQ(game->GetSeed(), 66);
  // A braced list is evaluated from left to right, so the three draws are kept in the order they
  // were made. Without a restart by the second SeedPuzzle, the next list would hold draws four to
  // six and differ.
  std::vector<int> first{RuntimeRandom::Next(), RuntimeRandom::Next(), RuntimeRandom::Next()};
  game->SeedPuzzle();
  std::vector<int> again{RuntimeRandom::Next(), RuntimeRandom::Next(), RuntimeRandom::Next()};
  EXPECT_EQ(first, again) << "seed1 gives the same puzzle every time";

  Load(game, 5);
  // Puzzle 5 gets its seed from the tick count as tick % 32767 + 1, which stays within 1 to 32767
  // and is never 0. Tick 32766 gives the highest seed, 32767 wraps to 1, and 100000 leaves 1699,
  // so seed 1700.
  for (const auto& [tick, seed] : std::vector<std::pair<uint32_t, int>>{
           {32766, 32767}, {32767, 1}, {100000, 100000 % 32767 + 1}, {5000, 5001}}) {
    ticks.Set(tick);
    game->SeedPuzzle();
    EXPECT_EQ(game->GetSeed(), seed) << tick;
    EXPECT_NE(sktest::LogText().find("History Seed = " + std::to_string(seed)), std::string::npos);
  }
}

TEST_F(PuzzleSetupTest, AnEditorSaveKeepsTheSeedInTheGamesFile) {
  PartsGame* game = Play(1);
  ASSERT_NE(game, nullptr);
  Load(game, 5);
  ticks.Set(4321);
  game->SeedPuzzle();
  game->SaveSeed();
  // The seed is read back through a ConfigFile of the test's own, made after the save, and not
  // from the game's members. Tick 4321 gives 4321 % 32767 + 1 = 4322.
  ConfigFile file(u"cfg/minigames/testgame.cfg", true, false, true, false);
  EXPECT_EQ(Text::Narrow(file.Value(u"Puzzle5", u"seed1", u"-").Text()), "4322");
}

TEST_F(PuzzleSetupTest, AnImageGroupIsWaitedForAndAMissingOneIsNot) {
  PartsGame* game = Play(1);
  ASSERT_NE(game, nullptr);
  RegisterText(u"CFG_IMAGES", "images.cfg", "[partsimages]\nPARTS_COIN=images/minigames/Shared/GameCoins/i2.png\n");
  game->LoadImageGroup(u"partsimages");
  // No frames are run between the call and this check, so LoadImageGroup itself has to return with
  // the group loaded.
  EXPECT_TRUE(Resources::ResourcesLoaded(u"CFG_IMAGES", u"partsimages"));
  EXPECT_NE(Resources::GetImageResource(u"PARTS_COIN"), nullptr);
  // Waiting for a group that is not in the configuration would never end; the call has to come
  // back and leave a line in the log.
  game->LoadImageGroup(u"nosuchgroup");
  EXPECT_NE(sktest::LogText().find("No image group nosuchgroup in CFG_IMAGES"), std::string::npos);
  Resources::PurgeImageResource(u"PARTS_COIN");
}

TEST_F(PuzzleSetupTest, TitlesNameTheStyleAndLevelOrTheQuestsGame) {
  PartsGame* game = Play(1);
  ASSERT_NE(game, nullptr);
  // Game 1 has two styles, "First" and "Second", of five puzzles each.
  const struct {
    int puzzle;
    const char* title;
  } cases[] = {{1, "First - 1"}, {7, "Second - 2"}, {10, "Second - 5"}, {11, "No Style Found"}, {12, "No Style Found"}};
  // With five puzzles a style, puzzle 7 is in style (7 - 1) / 5 = 1, counted from 0, at place (7 -
  // 1) % 5 + 1 = 2, hence "Second - 2". Puzzle 10 is the last that fits; 11 is the first past both
  // styles.
  for (const auto& c : cases) EXPECT_EQ(Text::Narrow(game->SelectStyle(c.puzzle)), c.title) << c.puzzle;

  // Both values are in place before the title is shown: 65 seconds reads as 1:05 and base 2
  // becomes the **2** after the title.
  script->GetPlayerStats()->Write(u"MiniGame1", u"BestTime1", 65);
  script->GetPlayerStats()->curBase = 2;
  Load(game, 1);
  game->ShowTitle();
  EXPECT_TRUE(game->GetHud().theTitle->IsVisible());
  EXPECT_EQ(TextOf(game->GetHud().theTitle), "First - 1  **2**") << "nextPrev adds the picture number";
  EXPECT_EQ(TextOf(game->GetHud().score), "1:05") << "the best time";
  EXPECT_EQ(Caption(), "Puzzle 1");
  script->DestroyGame();

  game = Play(3);
  ASSERT_NE(game, nullptr);
  game->ShowTitle();
  EXPECT_EQ(TextOf(game->GetHud().theTitle), "Test Game") << "a quest shows the game's name";
}

TEST_F(PuzzleSetupTest, TheSayingsPanelSlidesInWithItsSayingAndAway) {
  PartsGame* game = Play(1);
  ASSERT_NE(game, nullptr);
  game->Files().sayingNumber = 1;
  Load(game, 1);
  ASSERT_TRUE(game->ShowSaying());
  EXPECT_EQ(game->GetHud().lowTextBox->GetY(), 768) << "below the screen first";
  Run(600);
  EXPECT_TRUE(game->GetHud().lowTextBox->IsVisible());
  EXPECT_EQ(game->GetHud().lowTextBox->GetY(), 668);
  EXPECT_EQ(TextOf(game->GetHud().description), "The first saying.");
  // The text's size depends on its font and words, so its centre is checked, not its corner.
  EXPECT_EQ(game->GetHud().description->GetY() + game->GetHud().description->GetH() / 2, 720);
  EXPECT_EQ(game->GetHud().description->GetX() + game->GetHud().description->GetW() / 2, 512);
  EXPECT_EQ(TextOf(game->GetHud().descriptionFull), "The first saying,@at length.");
  EXPECT_FALSE(game->GetHud().descriptionFull->IsVisible());
  EXPECT_TRUE(game->GetHud().moreButton->IsVisible()) << "there is a long version";
  EXPECT_EQ(game->GetHud().moreButton->GetY() + game->GetHud().moreButton->GetH() / 2, 750);

  // More: the long version takes the short one's place.
  const int fullY = game->GetHud().descriptionFull->GetY();
  ASSERT_TRUE(Press(game, u"more"));
  Run(600);
  EXPECT_FALSE(game->GetHud().description->IsVisible());
  EXPECT_TRUE(game->GetHud().descriptionFull->IsVisible());
  // The height was noted before the press: the long version appears where it already stood hidden,
  // without sliding.
  EXPECT_EQ(game->GetHud().descriptionFull->GetY(), fullY);
  EXPECT_FALSE(game->GetHud().moreButton->IsVisible());

  // Restart slides the panel away.
  game->Restart();
  Run(300);
  EXPECT_EQ(game->GetHud().lowTextBox->GetY(), 768);

  // "..." is an empty saying that still shows the panel; a section without one shows nothing.
  game->MiniGame::NextStyle();  // the shell's test game notes the key instead
  EXPECT_EQ(Text::Narrow(game->Files().sayingSection), "parts2");
  Run(600);
  EXPECT_EQ(game->GetHud().lowTextBox->GetY(), 668);
  EXPECT_EQ(TextOf(game->GetHud().description), " ");
  EXPECT_FALSE(game->GetHud().moreButton->IsVisible()) << "no long version";
  game->MiniGame::NextStyle();
  EXPECT_FALSE(game->ShowSaying()) << "parts3 has no saying";
  game->Files().sayingNumber = 0;
  EXPECT_FALSE(game->ShowSaying()) << "sayings off";
}

TEST_F(PuzzleSetupTest, RandomSayingsComeFromTheirRangeWhateverThePuzzle) {
  PartsGame* game = Play(1);
  ASSERT_NE(game, nullptr);
  game->Files().randomIsm = 10;
  std::set<std::string> sections;
  for (int i = 0; i < 200; ++i) {
    // The puzzles go round from 1 to 7. If the puzzle's number chose the section, at most seven
    // sections could turn up, and the set below needs ten.
    Load(game, 1 + i % 7);
    sections.insert(Text::Narrow(game->Files().sayingSection));
  }
  std::set<std::string> all;
  for (int k = 1; k <= 10; ++k) all.insert("parts" + std::to_string(k));
  // Equal sets mean that no section lies outside parts1 to parts10 and that none is missing. With
  // even draws, one given section stays out of 200 with a chance of 0.9 to the power of 200, under
  // one in a billion.
  EXPECT_EQ(sections, all);
}

TEST_F(PuzzleSetupTest, StyledTextsAreBlueWithABlackShadowBeforeThePanel) {
  Resources::RegisterCfgName(u"CFG_COLORS", Text::Widen(sktest::Content("cfg/colors.cfg")));
  PartsGame* game = Play(1);
  ASSERT_NE(game, nullptr);
  CastMemberTextImage* text = game->GetHud().line0;
  game->StyleText(true, text, 300, 200, 1, true);
  EXPECT_TRUE(text->GetColor().Equals(Color(u"DarkBlue")));
  // The check above looks the name up on both sides, so it would also hold if the name gave plain
  // black; this one rules that out.
  EXPECT_FALSE(Color(u"DarkBlue").Equals(Color(0, 0, 0, 255))) << "the colour is named in colors.cfg";
  EXPECT_EQ(text->GetX(), 300);
  EXPECT_EQ(text->GetY(), 200);
  EXPECT_EQ(text->GetPriority(), Hud(game, u"fullTop")->GetPriority() - 1);
  // The y of -1 keeps the height from the call before, 200, while x now gives the text's right
  // end.
  game->StyleText(false, text, 600, -1, 3, false);
  EXPECT_TRUE(text->GetColor().Equals(Color(u"Blue")));
  EXPECT_EQ(text->GetX() + text->GetW(), 600) << "pinned by its right end";
  EXPECT_EQ(text->GetY(), 200);
  // The colours were registered with Resources, not with the game, so the test takes them out
  // itself.
  Resources::PurgeCfg(u"CFG_COLORS");
}

TEST_F(PuzzleSetupTest, StatusLinesGoToTheLogAndTheCaptionAboveThePlayerLevel) {
  PartsGame* game = Play(1);
  ASSERT_NE(game, nullptr);
  game->LogStatus(u"first");
  EXPECT_NE(sktest::LogText().find("Puzzle 1; first"), std::string::npos);
  // At the starting level the line reaches the log alone; the same call changes the caption once
  // the key below has raised the level.
  EXPECT_NE(Caption(), "first");
  Key(SDLK_g);  // the first developer key raises the level
  game->LogStatus(u"second");
  EXPECT_EQ(Caption(), "second");
  game->LogResourceCounts();
  EXPECT_NE(sktest::LogText().find(" ImageResource"), std::string::npos);
}

}  // namespace
