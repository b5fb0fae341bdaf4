// The game-screen contract with the test game on a stepped clock and keys
// through the framework: the lifecycle's first states and heartbeat, the
// replay option, a quest step's end help, the developer keys and when they
// are refused, the level chooser inside a game, the flashlight's spot, and
// a game torn down in the middle of everything.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stagekit2/members/CastMemberImage.h"
#include "stagekit2/smart/CutScene.h"
#include "stagekit2/smart/SmartScreen.h"
#include "stagekit2/stage/Canvas.h"
#include "stagekit2/stage/Image.h"
#include "stagekit2/stage/ImageResource.h"
#include "tanglor3/shell/ChooseLevel.h"
#include "tanglor3/shell/GameOption.h"
#include "tanglor3/shell/MyCMI.h"
#include "tests/shell/FlowKit.h"

namespace {

using flowkit::CallNames;
using flowkit::Calls;
using flowkit::TestGame;

class MiniGameTest : public flowkit::FlowStage {
 protected:
  explicit MiniGameTest(const std::string& gameLines = "firstCheck=1\nindevelopment=1\n") : FlowStage(gameLines) {
    Ready();
  }
  ~MiniGameTest() override { app.SetAccessLevel(Framework::kPlayer); }

  // Entry n's game built and past its first states.
  TestGame* Play(int n) {
    StartEntry(n);
    EXPECT_TRUE(RunUntilState(MyScript::kBuildGame));
    Run(100);
    return TestGame::live;
  }
  // The number of calls of that name so far.
  static int Count(const std::string& what) {
    int n = 0;
    for (const flowkit::Call& c : Calls()) n += c.what == what;
    return n;
  }
};

class PlayerBuild : public MiniGameTest {
 protected:
  PlayerBuild() : MiniGameTest("firstCheck=1\nindevelopment=0\n") {}
};

TEST_F(MiniGameTest, InitializeFirstThenStartPlayAndAHeartbeatEveryTwoSeconds) {
  StartEntry(1);
  ASSERT_TRUE(RunUntilState(MyScript::kBuildGame));
  Run(100);
  ASSERT_GE(Calls().size(), 2u);
  EXPECT_EQ(Calls()[0].what, "Initialize") << "state 300 runs first";
  EXPECT_EQ(Calls()[1].what, "StartPlay");
  EXPECT_EQ(Calls()[1].at - Calls()[0].at, 50u);
  MiniScript* driver = TestGame::live->GetMiniScript();
  EXPECT_EQ(driver->GetNextState(), MiniGame::kHeartbeat);
  EXPECT_EQ(driver->GetDelay(), MiniGame::kHeartbeatMs);
  Run(2000);
  EXPECT_EQ(driver->GetState(), MiniGame::kHeartbeat);
  EXPECT_EQ(driver->GetNextState(), MiniGame::kHeartbeat) << "the heartbeat goes on";
  EXPECT_EQ(driver->GetDelay(), MiniGame::kHeartbeatMs);
  EXPECT_EQ(script->GetSubScript(), driver);
  EXPECT_GT(TestGame::live->Frames(), 0) << "the game gets its frames";
}

TEST_F(MiniGameTest, ASolvedPuzzleIsReplayedInFreePlayOnlyWhenAsked) {
  for (bool replay : {true, false}) {
    app.options->_gameOptions[GameOption::kReplaySolved] = replay;
    TestGame* game = Play(1);
    ASSERT_NE(game, nullptr);
    const int before = script->GetFlow().currentPuzzle;
    Calls().clear();
    game->PuzzleSolved();
    Run(200);
    EXPECT_EQ(script->GetFlow().currentPuzzle, replay ? before : before + 1) << replay;
    EXPECT_EQ(Count("Restart"), 1) << "in place either way";
    script->DestroyGame();
  }
}

TEST_F(MiniGameTest, AQuestStepsEndHelpPlaysOnceThenTheStepAdvances) {
  app.options->_gameOptions[GameOption::kHelpScenes] = true;  // help scenes in the quest
  script->ChoosePuzzle(1);
  TestGame* game = Play(3);
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(script->GetFlow().helpTopic, 1);
  game->LeaveGame();
  EXPECT_NE(game->GetHelpScene(), nullptr);
  EXPECT_EQ(script->GetFlow().currentPuzzle, 1) << "the help first";
  Run(50);
  // No text for the topic: the scene ends at once and says what it looked for.
  EXPECT_NE(sktest::LogText().find("***** Missing Help for 9991 shared ****"), std::string::npos);
  game->LeaveGame();
  EXPECT_EQ(script->GetFlow().currentPuzzle, 2) << "a second leave advances at once";
  Run(300);
  EXPECT_EQ(script->GetFlow().currentPuzzle, 3) << "the help's end (319) advances the step";
}

TEST_F(MiniGameTest, WithoutHelpScenesTheEndHelpGoesStraightToTheNextStep) {
  app.options->_gameOptions[GameOption::kHelpScenes] = false;
  script->ChoosePuzzle(1);
  TestGame* game = Play(3);
  ASSERT_NE(game, nullptr);
  game->LeaveGame();
  EXPECT_EQ(game->GetHelpScene(), nullptr);
  EXPECT_EQ(game->GetMiniScript()->GetNextState(), MiniGame::kNextPuzzle);
  EXPECT_EQ(game->GetMiniScript()->GetDelay(), 10);
  Run(20);
  EXPECT_EQ(script->GetFlow().currentPuzzle, 2);
}

TEST_F(MiniGameTest, SkipSolvedChecksAndATimeOutsForcedHelp) {
  TestGame* game = Play(1);
  ASSERT_NE(game, nullptr);
  Calls().clear();
  game->ScheduleSolvedCheck(200);
  EXPECT_TRUE(game->IsInputLocked());
  Run(190);
  EXPECT_TRUE(Calls().empty());
  Run(20);
  EXPECT_EQ(CallNames(), (std::vector<std::string>{"CheckSolved"}));

  // A skip moves on to the next puzzle, in place in free play.
  const int before = script->GetFlow().currentPuzzle;
  Calls().clear();
  game->Skip();
  EXPECT_EQ(script->GetFlow().currentPuzzle, before + 1);
  EXPECT_EQ(CallNames(), (std::vector<std::string>{"Restart", "NewPuzzle"}));
  // A game that scores a skipped puzzle wins it instead.
  game->SetSkipScores(1);
  Calls().clear();
  game->Skip();
  EXPECT_EQ(CallNames(), (std::vector<std::string>{"TallyScore", "PuzzleSolved"}));
  EXPECT_EQ(script->GetFlow().currentPuzzle, before + 1);

  // Free play shows no help, unless the countdown ran out first.
  game->ShowHelp(5, MiniGame::kFirstGameState, false);
  EXPECT_EQ(game->GetHelpScene(), nullptr);
  game->TimesUp();
  game->ShowHelp(5, MiniGame::kFirstGameState, false);
  CutScene* forced = game->GetHelpScene();
  EXPECT_NE(forced, nullptr);
  game->ShowHelp(6, MiniGame::kFirstGameState, false);
  EXPECT_EQ(game->GetHelpScene(), forced) << "forced once: no new scene";
  EXPECT_EQ(game->GetMiniScript()->GetNextState(), MiniGame::kFirstGameState);
}

TEST_F(MiniGameTest, DeveloperKeysOnceTheFirstKeyRaisesTheLevel) {
  TestGame* game = Play(1);
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(game->GetAccessLevel(), Framework::kPlayer);
  Calls().clear();
  Key(SDLK_g);
  EXPECT_EQ(game->GetAccessLevel(), Framework::kTester) << "the first key raised the level";
  Key(SDLK_i);
  Key(SDLK_SPACE, u' ');
  Key(SDLK_F1);
  EXPECT_EQ(game->GetEndOfPlay(), 1);
  Key(SDLK_F1);
  EXPECT_EQ(game->GetEndOfPlay(), 0);
  Key(SDLK_a);
  EXPECT_NE(sktest::LogText().find("DUMP APP PRIORITIES ZIB ZIB ZIB ZIB"), std::string::npos);
  game->EnableCountdown();
  Key(SDLK_t);
  EXPECT_EQ(game->GetTimeLeft(), 3);

  // r: seeds 1, 2, 3 from the start of the program, each kept for the next start.
  std::vector<int> seeds;
  for (int i = 0; i < 3; ++i) {
    Key(SDLK_r);
    seeds.push_back(game->GetSeed());
    EXPECT_TRUE(game->IsSeedChosen());
  }
  EXPECT_EQ(seeds, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(Count("NewPuzzle"), 3);

  Key(SDLK_w);
  EXPECT_TRUE(game->IsCountUpStopped());
  EXPECT_EQ(CallNames().back(), "PuzzleSolved");
  EXPECT_EQ(Count("TallyScore"), 1) << "an instant win tallies first";
  EXPECT_EQ(Count("NextStyle"), 1);
  EXPECT_EQ(Count("LogDebugStatus"), 1);
  EXPECT_EQ(Count("Space"), 1);
}

TEST_F(PlayerBuild, OnlyTheSpaceBarReachesTheGame) {
  TestGame* game = Play(1);
  ASSERT_NE(game, nullptr);
  Calls().clear();
  for (SDLKey key : {SDLK_w, SDLK_g, SDLK_i, SDLK_n, SDLK_F1}) Key(key);
  Key(SDLK_SPACE, u' ');
  EXPECT_EQ(CallNames(), (std::vector<std::string>{"Space"}));
  EXPECT_EQ(game->GetAccessLevel(), Framework::kPlayer) << "the game keeps the level it was made with";
}

TEST_F(MiniGameTest, NoKeyWhilePausedOrChoosing) {
  TestGame* game = Play(1);
  ASSERT_NE(game, nullptr);
  Key(SDLK_g);  // the level rises
  Calls().clear();
  script->SetPauseState(FlowState::kPaused);
  Key(SDLK_SPACE, u' ');
  Key(SDLK_w);
  script->SetPauseState(FlowState::kRunning);
  game->OpenChooseLevel();
  Key(SDLK_SPACE, u' ');
  Key(SDLK_w);
  EXPECT_TRUE(CallNames().empty());
}

TEST_F(MiniGameTest, TheChooserPlaysTheChosenPuzzleOrResumesTheRunningOne) {
  TestGame* game = Play(1);
  ASSERT_NE(game, nullptr);
  game->OpenChooseLevel();
  EXPECT_TRUE(game->IsChooserOpen());
  EXPECT_EQ(game->playing, 0) << "the clock stops";
  Run(1500);
  CastMemberImage* veil = game->GetChooserVeil();
  ASSERT_NE(veil, nullptr);
  EXPECT_EQ(veil->GetAlpha(), 232);
  EXPECT_EQ(veil->GetPriority(), 3010);
  SmartScreen* panel = game->GetChooser()->GetPanel();
  EXPECT_EQ(panel->GetX(), 260);
  EXPECT_EQ(panel->GetY(), 60) << "below the HUD's top bar";
  EXPECT_FALSE(game->GetChooser()->IsBusy());

  // Level 7: the second row's second button, on the panel dropped to (260, 60).
  Calls().clear();
  Click(260 + 229 + 51, 60 + 48 + 51);
  Run(1100);
  EXPECT_FALSE(game->IsChooserOpen());
  EXPECT_EQ(game->GetPuzzleNumber(), 7);
  EXPECT_EQ(CallNames(), (std::vector<std::string>{"Restart", "NewPuzzle"}));
  EXPECT_EQ(panel->GetY(), -500) << "the panel went back up";
  EXPECT_FALSE(veil->IsVisible());

  // The chooser again, then its button again: the same puzzle goes on.
  game->OpenChooseLevel();
  Run(1500);
  Calls().clear();
  game->LevelSelected(-1);
  Run(1100);
  EXPECT_FALSE(game->IsChooserOpen());
  EXPECT_EQ(game->playing, 1) << "the clock runs again";
  EXPECT_EQ(game->GetPuzzleNumber(), 7);
  EXPECT_TRUE(CallNames().empty());
}

TEST_F(MiniGameTest, TheFlashlightsSpotUncoversTheTilesUnderItUntilRevealed) {
  TestGame* game = Play(1);
  ASSERT_NE(game, nullptr);
  Resources::RegisterImageResource(new ImageResource(2, 1, 200, 200, Canvas::kOwnPixelFormat, false), u"SPOT");
  auto* spot = new MyCMI(cast(), game, u"SPOT");
  std::vector<CastMemberImage*> tiles;
  for (int i = 0; i < 4; ++i) {
    auto* tile = new CastMemberImage(cast(), new Image(u"images/interface/Black.png", nullptr), 0, 0, 5, true);
    tile->SetDimensions(50, 50);
    tile->Move(i * 100, 0, false);
    tiles.push_back(tile);
  }
  game->SetFlashlight(spot, tiles);
  spot->Move(0, -100, true);  // covers x 45..155, y -55..55: tiles at 0 and 100
  EXPECT_FALSE(tiles[0]->IsVisible());
  EXPECT_FALSE(tiles[1]->IsVisible());
  EXPECT_TRUE(tiles[2]->IsVisible());
  EXPECT_TRUE(tiles[3]->IsVisible());
  game->RevealFlashlight();
  spot->Move(300, 300, true);
  EXPECT_EQ(spot->GetX(), 0) << "a revealed flashlight's spot stays";
  // Shutdown takes the spot and the tiles off the stage and deletes them.
  script->DestroyGame();
  Resources::PurgeImageResource(u"SPOT");
}

TEST_F(MiniGameTest, AGameTornDownMidHelpMidChooserAndMidFlightLeavesNothingBehind) {
  app.options->_gameOptions[GameOption::kHelpScenes] = true;
  script->ChoosePuzzle(1);
  TestGame* game = Play(3);
  ASSERT_NE(game, nullptr);
  game->OpenChooseLevel();
  game->LeaveGame();  // the end help's scene starts
  Run(20);
  script->DestroyGame();
  EXPECT_EQ(script->GetSubScript(), nullptr);
  EXPECT_EQ(script->GetGameCast()->GetInputCatcher(), nullptr);
  Run(100);
}

}  // namespace
