// The game factory over the fixture game files: which class a "program"
// builds, the quests' steps and the rules that pass them over, the end of a
// quest, restarts in place and by rebuilding, what is recorded in the
// player's progress, files it cannot build, and the way out of a quest that
// would start over for ever.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "stagekit2/core/ConfigFileGame.h"
#include "stagekit2/core/File.h"
#include "stagekit2/stage/Resources.h"
#include "tanglor3/games/ShippedGames.h"
#include "tanglor3/shell/ChooseLevel.h"
#include "tanglor3/shell/GameFactory.h"
#include "tanglor3/shell/GameOption.h"
#include "tanglor3/shell/PlayerStats.h"
#include "tanglor3/shell/TanglorGame.h"
#include "tests/shell/FlowKit.h"

namespace {

using flowkit::TestGame;

size_t TimesSaid(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

class GameFactoryTest : public flowkit::FlowStage {
 protected:
  GameFactoryTest() { Ready(); }
  ~GameFactoryTest() override { script->DestroyGame(); }

  // The step point of the quest in cfg/minigames/steps.cfg (game 4).
  void Steps(const std::string& lines, int allQuest = 0) {
    sktest::WriteText("cfg/minigames/steps.cfg", "[Control]\nquest=1\nquestMainGame=4\nallQuest=" +
                                                     std::to_string(allQuest) + "\n" + lines);
    Resources::PurgeCfg(u"CFG_steps");
  }
  void Options(bool mainSteps, bool miniSteps) {
    app.options->_gameOptions[GameOption::kQuestMainPuzzles] = mainSteps;
    app.options->_gameOptions[GameOption::kQuestMiniGames] = miniSteps;
  }
};

TEST(GameFactory, BuildsTheFirstEntryOfTheNameExactly) {
  static int made = 0;
  GameFactory table;
  EXPECT_EQ(table.Make(u"TestGame", nullptr), nullptr) << "an empty table builds nothing";
  table.Add(u"TestGame", [](MyScript*) -> MiniGame* { return ++made, nullptr; });
  table.Add(u"TestGame", [](MyScript*) -> MiniGame* { return made += 10, nullptr; });
  table.Make(u"TestGame", nullptr);
  EXPECT_EQ(made, 1) << "the first entry of the name";
  EXPECT_EQ(table.Find(u"testgame"), nullptr) << "letter case counts";
  EXPECT_EQ(table.Find(u"TestGame "), nullptr);
}

// The screen flow keeps the shipped table from its start: a registration
// fills that same object anew, and registering again changes nothing.
TEST(GameFactory, RegisteringFillsTheOneShippedTableInPlace) {
  const GameFactory& shipped = GameFactory::Shipped();
  const std::vector<GameFactory::Entry> registered = shipped.Entries();
  EXPECT_EQ(shipped.Find(u"TanglorGame"), &GameFactory::MakeGame<TanglorGame>) << "the test main registers them";
  GameFactory::SetShipped({{u"TestGame", &GameFactory::MakeGame<TestGame>}});
  EXPECT_EQ(&GameFactory::Shipped(), &shipped);
  EXPECT_EQ(shipped.Find(u"TestGame"), &GameFactory::MakeGame<TestGame>);
  EXPECT_EQ(shipped.Find(u"TanglorGame"), nullptr) << "in place of the entries, not after them";
  ShippedGames::Register();
  ShippedGames::Register();
  ASSERT_EQ(shipped.Entries().size(), registered.size());
  for (size_t i = 0; i < registered.size(); ++i) EXPECT_EQ(shipped.Entries()[i].program, registered[i].program);
}

TEST_F(GameFactoryTest, AProgramOfTheTableIsBuiltWithThePlayersPuzzle) {
  script->GetPlayerStats()->SetGame(1);
  script->GetPlayerStats()->gameAt = 3;
  script->GetPlayerStats()->Save();
  MiniGame* game = script->CreateGame(1);
  ASSERT_NE(game, nullptr);
  EXPECT_NE(dynamic_cast<TestGame*>(game), nullptr);
  EXPECT_EQ(script->GetFlow().gameId, 1);
  EXPECT_EQ(script->GetFlow().gamePuzzle, 3) << "free play plays the puzzle last started";
  EXPECT_EQ(script->GetGameConfigName(), u"CFG_testgame");
  EXPECT_EQ(script->GetFlow().questMode, 0);
  delete game;
}

// A file this program cannot play (its program in another letter case,
// emptied, missing, or a quest step's) builds nothing, and no other game in
// its place: that game would play its puzzles on this one's numbers and move
// the player's progress there. The file, key and value are named once, and
// the puzzle and every stored place stay.
TEST_F(GameFactoryTest, AFileThatNamesNoGameScreenBuildsNothingAndMovesNothing) {
  Options(true, true);
  PlayerStats* stats = script->GetPlayerStats();
  stats->SetGame(9);
  stats->gameAt = 4;
  stats->Save();
  const struct {
    const char* what;
    std::function<void()> lay;
    int entry;
    int game;  // whose file is named
    std::string line;
  } cases[] = {
      {"a program in another letter case", [] {}, 2, 2,
       "cfg/minigames/wrongcase.cfg [gobals] program=testGame names no game screen: game 2 cannot be played, and the "
       "menu stays"},
      {"a quest's step of that game", [this] { Steps("s1=2,1\n"); }, 4, 2, ""},
      {"a missing file",
       [] {
         std::remove("cfg/minigames/steps.cfg");
         Resources::PurgeCfg(u"CFG_steps");
       },
       4, 4,
       "cfg/minigames/steps.cfg has no [gobals] program (missing, empty or garbled): game 4 cannot be played, and the "
       "menu stays"},
      {"an emptied file",
       [] {
         sktest::WriteText("cfg/minigames/twostep.cfg", "");
         Resources::PurgeCfg(u"CFG_twostep");
       },
       3, 3,
       "cfg/minigames/twostep.cfg has no [gobals] program (missing, empty or garbled): game 3 cannot be played, and "
       "the "
       "menu stays"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.lay();
    const std::string before = Stored(Text::Widen("game" + std::to_string(c.entry)), u"gameAt");
    script->ChoosePuzzle(1);
    const size_t mark = sktest::LogText().size();
    EXPECT_EQ(script->CreateGame(c.entry), nullptr);
    EXPECT_EQ(script->CreateGame(c.entry), nullptr) << "a second start";
    EXPECT_EQ(script->GetFlow().currentPuzzle, 1);
    EXPECT_EQ(script->GetFlow().gameId, c.game);
    EXPECT_EQ(Stored(u"game9", u"gameAt"), "4");
    EXPECT_EQ(Stored(Text::Widen("game" + std::to_string(c.entry)), u"gameAt"), before);
    const std::string log = sktest::LogText().substr(mark);
    EXPECT_EQ(log.find("instead"), std::string::npos) << log;
    if (!c.line.empty()) {
      EXPECT_EQ(TimesSaid(sktest::LogText(), c.line), 1u) << sktest::LogText();
    }
  }
}

TEST_F(GameFactoryTest, QuestStepsPassedOverByTheRules) {
  struct Case {
    const char* what;
    int forceGame2, onlyMini, allQuest;
    bool mainSteps, miniSteps;
    int stepGame;
    bool skipped;
  } cases[] = {
      {"a mini-game step with both options", 0, 0, 0, true, true, 1, false},
      {"forceGame2 names another game of the quest", 5, 0, 0, true, true, 1, true},
      {"forceGame2 names the step's game", 1, 0, 0, true, true, 1, false},
      // It would pass over every step: it is named, and passes over none.
      {"forceGame2 names no game of the quest", 7, 0, 0, true, true, 1, false},
      {"only mini-games: a main-puzzle step", 0, 1, 1, true, true, 107, true},
      {"only mini-games: the story", 0, 1, 1, true, true, 108, true},
      {"only mini-games: a mini-game", 0, 1, 1, true, true, 1, false},
      {"main-puzzle steps off", 0, 0, 0, false, true, 107, true},
      {"main-puzzle steps off, every step played", 0, 0, 1, false, true, 107, false},
      {"mini-game steps off", 0, 0, 0, true, false, 1, true},
      {"mini-game steps off: the finale is no mini-game", 0, 0, 0, true, false, 109, false},
      {"mini-game steps off, every step played", 0, 0, 1, true, false, 1, false},
  };
  for (const Case& c : cases) {
    script->SetForceGame2(c.forceGame2);
    script->SetOnlyMini(c.onlyMini);
    Options(c.mainSteps, c.miniSteps);
    Steps("s1=" + std::to_string(c.stepGame) + ",1\ns2=5,1\n", c.allQuest);
    script->ChoosePuzzle(1);
    script->ChangeStateLock(false);
    script->ChangeState(MyScript::kPlaying, 1);
    MiniGame* game = script->CreateGame(4);
    if (c.skipped) {
      EXPECT_EQ(game, nullptr) << c.what;
      EXPECT_EQ(script->GetFlow().currentPuzzle, 2) << c.what;
      EXPECT_EQ(script->GetNextState(), MyScript::kRebuild) << c.what;
      EXPECT_EQ(script->GetDelay(), MyScript::kSkipRebuildMs) << c.what << ": a skipped step rebuilds at once";
    } else {
      EXPECT_EQ(script->GetFlow().currentPuzzle, 1) << c.what;
      EXPECT_EQ(script->GetFlow().gameId, c.stepGame) << c.what;
    }
    delete game;
  }
  EXPECT_EQ(TimesSaid(sktest::LogText(),
                  "game.cfg [game] forceGame2=7 names no game of a step of cfg/minigames/steps.cfg: no step is passed "
                  "over for it"),
            1u)
      << sktest::LogText();
}

TEST_F(GameFactoryTest, TheStepOf107And2OpensTheMenuToFifteenEvenWhenPassedOver) {
  Options(false, true);
  Steps("s1=107,2\n");
  EXPECT_EQ(script->CreateGame(4), nullptr);
  EXPECT_EQ(script->GetMenuUnlock(), 15);
  EXPECT_EQ(Option(u"menuUnlock"), "15");
  script->UnlockMenu(3);
  EXPECT_EQ(script->GetMenuUnlock(), 15) << "unlocking never goes back";
  EXPECT_EQ(Option(u"menuUnlock"), "15");
}

// Every step of game 6 passed over: three rebuilds of 5 ms, then the end,
// where the player won nothing: the quest is not completed, and the player's
// place and score stay. One step played, and the quest's end completes it.
TEST_F(GameFactoryTest, PassedOverStepsChainThroughRebuildsToAnEndThatCompletesOnlyAPlayedQuest) {
  Options(false, false);
  StartEntry(6);
  ASSERT_TRUE(RunUntilState(MyScript::kBackToPage));
  int rebuilds = 0;
  for (int state : script->states) rebuilds += state == MyScript::kRebuild;
  EXPECT_EQ(rebuilds, 3);
  EXPECT_EQ(Option(u"pram4"), "-");
  EXPECT_EQ(Stored(u"game6", u"gameAt"), "-");
  EXPECT_EQ(Stored(u"game6", u"completed"), "-");
  EXPECT_EQ(script->GetCurrentGame(), nullptr);
  EXPECT_EQ(TimesSaid(sktest::LogText(), "The quest of game 6 played no step (each was passed over): it is not completed, "
                                     "and no progress changes"),
            1u);

  Options(true, true);
  Steps("s1=1,1\n");
  Run(100);
  script->ChangeStateLock(false);
  StartEntry(4);
  ASSERT_TRUE(RunUntilState(MyScript::kBuildGame));
  Run(100);
  ASSERT_NE(script->GetCurrentGame(), nullptr);
  script->NextPuzzle();
  ASSERT_TRUE(RunUntilState(MyScript::kBackToPage));
  EXPECT_EQ(script->GetMenuUnlock(), 17) << "the quest's end opens every entry";
  EXPECT_EQ(Option(u"pram4"), "1");
  EXPECT_EQ(Option(u"menuUnlock"), "17");
  EXPECT_EQ(Stored(u"game4", u"gameAt"), "1");
  EXPECT_EQ(Stored(u"game4", u"completed"), "1") << "the player's file keeps that the quest was completed";
  EXPECT_EQ(script->GetFlow().currentPuzzle, 1);
}

// The quest moves on from a step lost or skipped as from one won, but the
// player's file marks the step it left without a win (its page shows it so),
// and a later win of that step clears the mark.
TEST_F(GameFactoryTest, AQuestMarksTheStepsItLeavesWithoutAWin) {
  Options(true, true);
  Steps("s1=1,1\ns2=1,2\ns3=1,3\n");
  script->ChoosePuzzle(1);
  StartEntry(4);
  ASSERT_TRUE(RunUntilState(MyScript::kBuildGame));
  Run(100);
  ASSERT_NE(script->GetCurrentGame(), nullptr);
  script->RecordProgress(1, -1);
  script->NextPuzzle();
  Run(200);
  ASSERT_EQ(script->GetFlow().currentPuzzle, 2);
  script->NextPuzzle();
  Run(200);
  EXPECT_EQ(Stored(u"game4", u"lost1"), "-") << "won";
  EXPECT_EQ(Stored(u"game4", u"lost2"), "1") << "left without a win";
  EXPECT_EQ(script->GetFlow().currentPuzzle, 3) << "the quest moved on all the same";
  script->ChoosePuzzle(2);
  script->RecordProgress(2, -1);
  script->NextPuzzle();
  Run(200);
  EXPECT_EQ(Stored(u"game4", u"lost2"), "0") << "won at last";
}

// A step that is no point, or names a game the descriptions lack, is the
// file's fault and not the quest's end: it is named and passed over, the
// quest goes on, and nothing of its end (pram4, the whole menu, the player's
// step reset) is written.
TEST_F(GameFactoryTest, StepsThatNameNoGameArePassedOverAndTheQuestGoesOn) {
  Options(true, true);
  Steps("s1=2147483647,1\ns2=abc\ns3=\ns4=1,5\n");
  const size_t mark = sktest::LogText().size();
  script->ChoosePuzzle(1);
  StartEntry(4);
  for (int i = 0; i < 1000 && !TestGame::live; ++i) Frame(10);
  Run(100);
  ASSERT_NE(TestGame::live, nullptr) << sktest::LogText();
  EXPECT_EQ(script->GetFlow().currentPuzzle, 4);
  EXPECT_EQ(TestGame::live->GetPuzzleNumber(), 5);
  EXPECT_EQ(script->Pram4(), 0);
  EXPECT_EQ(Option(u"pram4"), "-");
  EXPECT_LT(script->GetMenuUnlock(), MyScript::kEntries);
  const std::string log = sktest::LogText().substr(mark);
  for (const char* step : {"s1=2147483647,1", "s2=abc", "s3="}) {
    const std::string line = std::string("steps.cfg [Control] ") + step + " names no game: the step is passed over";
    EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
    EXPECT_EQ(log.find(line), log.rfind(line)) << "once: " << line;
  }
  EXPECT_EQ(log.find("game 9 instead"), std::string::npos) << log;

  // A quest that starts over onto such a step builds nothing, and does not
  // pass over and start over for ever.
  Steps("s1=none\ns2=-1,1\n");
  script->DestroyGame();
  script->ChangeStateLock(false);
  script->ChangeState(MyScript::kPlaying, 1);
  script->ChoosePuzzle(2);
  EXPECT_EQ(script->CreateGame(4), nullptr);
  EXPECT_EQ(script->GetFlow().currentPuzzle, 1);
  EXPECT_NE(script->GetNextState(), MyScript::kRebuild);
  EXPECT_EQ(script->Pram4(), 0);
}

// Where a quest goes on: a win of its last step stores the step after it,
// with the quest's score, and entering the quest then ends it. Any other
// place past the end (hand-edited, damaged) is named and finishes nothing.
TEST_F(GameFactoryTest, OnlyAWonLastStepsPlaceFinishesTheQuest) {
  const struct {
    const char* what;
    int gameAt;
    int score;
    int step;
    const char* line;  // of the log, once; null: none
  } cases[] = {
      {"the last step", 2, 0, 2, nullptr},
      {"the last step won", 3, 1200, 3, nullptr},
      {"past the end without a score", 3, 0, 1,
       "[game3] gameAt=3 is past the quest's last step, and no score was won on the way: the quest goes on at step 1"},
      {"further past the end", 4, 1200, 1,
       "[game3] gameAt=4 is past the quest's last step, and no score was won on the way: the quest goes on at step 1"},
      {"past every place", 999, 1200, 1, "[game3] gameAt=999 is out of 0..26: 0 is used"},
  };
  PlayerStats* stats = script->GetPlayerStats();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    stats->Write(u"game3", u"gameAt", c.gameAt);
    stats->Write(u"game3", u"curScore", c.score);
    const size_t mark = sktest::LogText().size();
    EXPECT_EQ(script->StartingPuzzleOf(3), c.step);
    EXPECT_EQ(Option(u"pram4"), "-");
    const std::string log = sktest::LogText().substr(mark);
    if (c.line) {
      EXPECT_NE(log.find(c.line), std::string::npos) << log;
      EXPECT_EQ(log.find(c.line), log.rfind(c.line)) << "once";
    } else {
      EXPECT_EQ(log.find("gameAt="), std::string::npos) << log;
    }
  }
}

// The player who won the last step and left before the quest's end came
// back enters at the place past it: no step is played on the way, and the
// quest completes as the win would have completed it.
TEST_F(GameFactoryTest, EnteringAtAWonLastStepsPlaceCompletesTheQuest) {
  PlayerStats* stats = script->GetPlayerStats();
  stats->Write(u"game3", u"gameAt", 3);
  stats->Write(u"game3", u"curScore", 1200);
  const size_t mark = sktest::LogText().size();
  script->ChoosePuzzle(script->StartingPuzzleOf(3));
  ASSERT_EQ(script->GetFlow().currentPuzzle, 3);
  StartEntry(3);
  ASSERT_TRUE(RunUntilState(MyScript::kBack));
  EXPECT_EQ(TestGame::live, nullptr) << "no step past the last is built";
  EXPECT_EQ(sktest::LogText().find("played no step", mark), std::string::npos) << sktest::LogText().substr(mark);
  EXPECT_EQ(Option(u"pram4"), "1");
  EXPECT_EQ(Option(u"menuUnlock"), "17") << "the quest's end opens every entry";
  EXPECT_EQ(Stored(u"game3", u"gameAt"), "1") << "the quest starts again at its first step";
  EXPECT_EQ(Stored(u"game3", u"curScore"), "0");
  EXPECT_EQ(script->GetFlow().currentPuzzle, 1);
}

TEST_F(GameFactoryTest, FreePlayPastTheLastPuzzleStartsAgainInPlace) {
  StartEntry(1);
  ASSERT_TRUE(RunUntilState(MyScript::kBuildGame));
  TestGame* game = TestGame::live;
  ASSERT_NE(game, nullptr);
  Run(100);
  script->ChoosePuzzle(7);
  flowkit::Calls().clear();
  script->NextPuzzle();
  EXPECT_EQ(script->GetFlow().currentPuzzle, 1) << "there is no Puzzle8";
  EXPECT_EQ(script->GetFlow().gamePuzzle, 1);
  EXPECT_EQ(TestGame::live, game) << "the same game object";
  EXPECT_EQ(flowkit::CallNames(), (std::vector<std::string>{"Restart", "NewPuzzle"}));
  EXPECT_EQ(game->GetPuzzleNumber(), 1);
  EXPECT_NE(script->GetNextState(), MyScript::kRebuild);
}

TEST_F(GameFactoryTest, AQuestRebuildsItsGameForEachStep) {
  script->ChoosePuzzle(1);
  StartEntry(3);
  ASSERT_TRUE(RunUntilState(MyScript::kBuildGame));
  Run(100);
  TestGame* first = TestGame::live;
  ASSERT_NE(first, nullptr);
  const unsigned int asked = Now();
  script->NextPuzzle();
  EXPECT_EQ(script->GetNextState(), MyScript::kRebuild);
  EXPECT_EQ(script->GetDelay(), MyScript::kRebuildMs) << "a rebuild waits for the stage's fade";
  ASSERT_TRUE(RunUntilState(MyScript::kRebuild));
  EXPECT_GE(Now() - asked, 500u);
  ASSERT_NE(TestGame::live, nullptr);
  EXPECT_EQ(script->GetFlow().gamePuzzle, 2) << "step 2 plays puzzle 2";
}

// The flow's counter is the step; the game plays the puzzle the step names.
TEST_F(GameFactoryTest, AQuestStepPlaysThePuzzleItNames) {
  Options(true, true);
  Steps("s1=1,4\ns2=1,6\n");
  script->ChoosePuzzle(1);
  StartEntry(4);
  ASSERT_TRUE(RunUntilState(MyScript::kBuildGame));
  Run(100);
  ASSERT_NE(TestGame::live, nullptr);
  EXPECT_EQ(TestGame::live->GetPuzzleNumber(), 4) << "step 1 names puzzle 4";
  EXPECT_EQ(TestGame::live->GetPuzzleSection(), u"Puzzle4");
  script->NextPuzzle();
  ASSERT_TRUE(RunUntilState(MyScript::kRebuild));
  Run(100);
  ASSERT_NE(TestGame::live, nullptr);
  EXPECT_EQ(script->GetFlow().currentPuzzle, 2);
  EXPECT_EQ(TestGame::live->GetPuzzleNumber(), 6) << "step 2 names puzzle 6";
}

TEST_F(GameFactoryTest, AFirstStepThatRestartsTheQuestRestartsItOnce) {
  // Step 1 is (-1, 1): the quest starts over at step 1, which is the same step.
  script->ChoosePuzzle(1);
  EXPECT_EQ(script->CreateGame(5), nullptr);
  EXPECT_EQ(script->GetFlow().currentPuzzle, 1);
  EXPECT_NE(sktest::LogText().find("step 1 starts the quest over again; nothing is built"), std::string::npos);
}

TEST_F(GameFactoryTest, RecordsOfAQuestAndOfFreePlay) {
  PlayerStats* stats = script->GetPlayerStats();
  // Free play: the puzzle itself, recorded though no page loaded the game's statuses.
  delete script->CreateGame(1);
  script->RecordStart(2, -1);
  script->RecordProgress(2, -1);
  EXPECT_EQ(Stored(u"game1", u"stats"), "acaaaaaaaa");
  EXPECT_EQ(Stored(u"game1", u"gameAt"), "2");

  // A quest that records every step: the step, and the file points at the next.
  script->ChoosePuzzle(2);
  delete script->CreateGame(3);
  script->RecordStart(7, -1);
  EXPECT_EQ(Stored(u"game3", u"stats"), "abaaa") << "step 2, not puzzle 7";
  script->RecordProgress(7, -1);
  EXPECT_EQ(Stored(u"game3", u"stats"), "acaaa");
  EXPECT_EQ(Stored(u"game3", u"gameAt"), "3");
  // Saves after the win (the results, a picture changed) keep the next step:
  // a player who quits before it begins goes on there.
  stats->SetBase(4);
  EXPECT_EQ(Stored(u"game3", u"gameAt"), "3");

  // A quest that records only its own game: another game's step records no
  // puzzle, but a won step is passed all the same.
  Options(true, true);
  Steps("s1=1,1\ns2=1,3\n");
  script->ChoosePuzzle(2);
  delete script->CreateGame(4);
  script->RecordStart(3, -1);
  EXPECT_EQ(Stored(u"game4", u"gameAt"), "2") << "the step begun";
  script->RecordProgress(3, -1);
  EXPECT_EQ(Stored(u"game4", u"stats"), "aaaaa") << "nothing solved";
  EXPECT_EQ(Stored(u"game4", u"gameAt"), "3");
  stats->SetBase(4);
  EXPECT_EQ(Stored(u"game4", u"gameAt"), "3");
}

TEST_F(GameFactoryTest, StrengthMusicAndThePlayerId) {
  struct Case {
    int difficulty, stored, expected;
  } cases[] = {{0, -50, -50}, {25, -50, -40}, {50, -50, -30}, {75, -50, -20}, {100, -50, -10}, {100, 20, 20}};
  delete script->CreateGame(3);
  for (const Case& c : cases) {
    app.options->_difficulty = c.difficulty;
    script->GetPlayerStats()->strength = c.stored;
    EXPECT_EQ(script->GetStrength(), c.expected) << c.difficulty;
  }
  EXPECT_EQ(Stored(u"game3", u"strength"), "-10") << "the raised strength is kept";
  script->Flow().questMode = 0;
  EXPECT_EQ(script->GetStrength(), 50) << "free play";

  EXPECT_EQ(script->GetMusicName(21, false), u"music/calm.ogg");
  EXPECT_EQ(script->GetMusicName(1, true), u"music/win.ogg");
  EXPECT_EQ(script->GetMusicName(2, true), u"");

  app.CurrentPlayer().Set(u"Ann.b", u"");
  EXPECT_EQ(script->GetPlayerId(), u"Ann");
}

TEST_F(GameFactoryTest, TheMenusChooserPlaysTheChosenLevel) {
  script->ChooseEntry(1);
  script->LevelSelected(3);
  EXPECT_EQ(script->GetFlow().currentPuzzle, 3);
  EXPECT_EQ(script->GetGameVariant(), 1);
  EXPECT_EQ(script->GetNextState(), MainMenuScript::kLeave);

  script->Flow().questMode = 1;
  script->LevelSelected(5);
  EXPECT_EQ(script->GetFlow().currentPuzzle, 3) << "a quest plays its steps in order";
}

TEST_F(GameFactoryTest, ANewPlayersProgressReachesTheChooser) {
  // The menu's chooser holds the progress of the player chosen first.
  script->DoState(MainMenuScript::kBuild);
  ChooseLevel* chooser = script->GetChooseLevel();
  ASSERT_NE(chooser, nullptr);
  EXPECT_EQ(chooser->GetPlayerStats(), script->GetPlayerStats());
  script->LoadPlayerStats(u"Other" + Text::Widen(player));
  EXPECT_EQ(chooser->GetPlayerStats(), script->GetPlayerStats()) << "never the progress that was closed";
  EXPECT_EQ(app.GetPlayerNameOnly(), u"Other" + Text::Widen(player)) << "the application names the player loaded";
  EXPECT_EQ(app.GetPlayerFileName(), u"Other" + Text::Widen(player) + u".plr");
  chooser->Open(1);
  Run(1500);
  EXPECT_EQ(app.players->GetCurrentPlayer(), u"Other" + Text::Widen(player));

  // An empty name keeps the progress there is.
  PlayerStats* kept = script->GetPlayerStats();
  script->LoadPlayerStats(u"");
  EXPECT_EQ(script->GetPlayerStats(), kept);
}

// The menu names its player more than once as it is built: the same file is
// read once, and the progress is a newly opened one's all the same; a file
// deleted meanwhile is read anew.
TEST_F(GameFactoryTest, ThePlayerChosenAgainIsNotReadAgain) {
  PlayerStats* first = script->GetPlayerStats();
  first->LoadGame(3, 1);
  first->stepMarker = 1;
  script->LoadPlayerStats(Text::Widen(player));
  EXPECT_EQ(script->GetPlayerStats(), first);
  EXPECT_EQ(first->GetSection(), u"game9");
  EXPECT_EQ(first->GetPuzzleCount(), 0);
  EXPECT_EQ(first->stepMarker, 0);
  EXPECT_EQ(first->gameAt, 0);

  first->curHints = 7;
  first->SaveHints();
  ASSERT_EQ(Stored(u"game9", u"curHints"), "7");
  std::remove((File::GetAppDataFolderAsString() + player + ".plr").c_str());
  ASSERT_EQ(Stored(u"game9", u"curHints"), "-");
  script->LoadPlayerStats(Text::Widen(player));
  EXPECT_EQ(script->GetPlayerStats()->curHints, 10) << "a new player's hints";
  EXPECT_EQ(Stored(u"game9", u"curHints"), "10");
}

// Files the test table cannot build: game 2's program, game 9's own file,
// and a quest whose second step is game 2.
class UnbuildableGames : public flowkit::FlowStage {
 protected:
  UnbuildableGames() : FlowStage("firstCheck=1\n", "gamedesc-unbuildable.cfg") { Ready(); }
};

TEST_F(UnbuildableGames, AnEntryThatBuildsNothingReturnsToTheMenuWhereItStood) {
  script->ChoosePuzzle(3);
  StartEntry(2);
  ASSERT_TRUE(RunUntilState(MainMenuScript::kBack));
  EXPECT_EQ(script->GetCurrentGame(), nullptr);
  EXPECT_EQ(script->GetFlow().currentPuzzle, 3) << "no step on, no way out through another game";
  EXPECT_EQ(TimesSaid(sktest::LogText(), "wrongcase.cfg [gobals] program=testGame names no game screen"), 1u);
}

TEST_F(UnbuildableGames, ARebuildThatBuildsNothingReturnsToTheMenu) {
  StartEntry(4);
  ASSERT_TRUE(RunUntilState(MyScript::kBuildGame));
  Run(100);
  ASSERT_NE(TestGame::live, nullptr) << "step 1 is the test game";
  script->NextPuzzle();
  ASSERT_TRUE(RunUntilState(MyScript::kRebuild));
  EXPECT_EQ(script->GetCurrentGame(), nullptr);
  EXPECT_TRUE(RunUntilState(MainMenuScript::kBack)) << "not an empty stage for ever";
}

TEST_F(GameFactoryTest, WithoutAPlayerTheProgressIsKeptInMemoryOnly) {
  flowkit::FlowScript nobody(stage->GetClock(), flowkit::TestTable());
  PlayerStats* stats = nobody.GetPlayerStats();
  ASSERT_NE(stats, nullptr) << "the factory, the chooser and the games read it";
  delete nobody.CreateGame(1);
  nobody.RecordStart(1, -1);
  nobody.RecordProgress(1, -1);
  EXPECT_EQ(stats->GetStat(1), 2);
  EXPECT_FALSE(sktest::PathExists(File::GetAppDataFolderAsString() + ".plr"));
  EXPECT_FALSE(sktest::PathExists(".plr"));
}

}  // namespace
