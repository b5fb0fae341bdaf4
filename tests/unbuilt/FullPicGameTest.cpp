// The empty game on the shell's stage with a stepped clock: a win is recorded
// and the screen leaves 5000 ms later for the next puzzle; the HUD's skip
// moves on without a win; the solved check only gives the input back; a
// state entered while paused is tried again every 10 ms until the pause ends.
// And the two game tables: the shipped one knows no FullPicGame, the test
// program's builds it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stagekit2/members/CastMemberImage.h"
#include "stagekit2/stage/Cast.h"
#include "tanglor3/games/UnbuiltGames.h"
#include "tanglor3/shell/MiniScript.h"
#include "tanglor3/unbuilt/FullPicGame.h"
#include "tests/shell/PartsKit.h"

namespace {

// FullPicGame with its flags and its own states in view.
class SeenFullPic : public FullPicGame {
 public:
  explicit SeenFullPic(MyScript* script) : FullPicGame(script) {}
  void DoState(int state) override {
    states.push_back({state, GetMyScript()->Now()});
    FullPicGame::DoState(state);
  }
  int PuzzleOpen() const { return puzzleOpen; }
  Cast* GameCast() const { return cast; }
  void SetDestroying(int on) { destroying = on; }
  struct Entered {
    int state;
    unsigned int at;
  };
  std::vector<Entered> states;
};

// The fixture's game 1 ("TestGame") built as the empty game.
const GameFactory& FullPicTable() {
  static const GameFactory table{{{u"TestGame", &GameFactory::MakeGame<SeenFullPic>}}};
  return table;
}

class FullPicGameTest : public partskit::PartsStage {
 protected:
  FullPicGameTest()
      : PartsStage("firstCheck=1\nindevelopment=1\ndoHistory=1\ngameOption12=0\n", "", FullPicTable()) {}

  SeenFullPic* Play() {
    logFrom = sktest::LogText().size();
    script->ChoosePuzzle(1);
    StartEntry(1);
    EXPECT_TRUE(RunUntilState(MyScript::kBuildGame));
    Run(100);
    return dynamic_cast<SeenFullPic*>(script->GetCurrentGame());
  }
  // The results of the attempt lines this test's game logged.
  std::vector<std::string> Results() { return AttemptResults(logFrom); }
  // The log is the process's: earlier tests wrote to it.
  size_t logFrom = 0;
};

// A member that counts its deletion.
class CountedMember : public CastMemberImage {
 public:
  CountedMember(MemberCast* cast, int* deleted) : CastMemberImage(cast), deleted(deleted) {}
  ~CountedMember() override { ++*deleted; }

 private:
  int* deleted;
};

TEST_F(FullPicGameTest, AWinIsRecordedAndTheScreenLeavesForTheNextPuzzleFiveSecondsLater) {
  SeenFullPic* game = Play();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->PuzzleOpen(), 1) << "the first puzzle begins with play";
  EXPECT_EQ(Stored(u"game1", u"stats").substr(0, 1), "b");

  game->PuzzleSolved();
  EXPECT_EQ(Results(), (std::vector<std::string>{"Won"}));
  EXPECT_EQ(Stored(u"game1", u"stats").substr(0, 1), "c");
  Run(FullPicGame::kLeaveMs - 20);
  EXPECT_EQ(script->GetFlow().currentPuzzle, 1) << "still on the won puzzle";
  Run(40);
  EXPECT_EQ(script->GetFlow().currentPuzzle, 2);
  EXPECT_EQ(script->GetCurrentGame(), game) << "the next puzzle plays in place";
  EXPECT_EQ(Results(), (std::vector<std::string>{"Won"})) << "a won attempt is not ended again";
  // A new attempt had begun: closing the game ends it unfinished.
  script->DestroyGame();
  EXPECT_EQ(Results(), (std::vector<std::string>{"Won", "Did Not Finish"}));
}

TEST_F(FullPicGameTest, TheHudsSkipMovesOnWithoutAWin) {
  SeenFullPic* game = Play();
  ASSERT_NE(game, nullptr);
  ScreenObject* skip = game->GetHudScreen()->GetScreenObjectByWhoAmI(u"skip", false);
  ASSERT_NE(skip, nullptr);
  ASSERT_TRUE(game->Notify(skip, 1, 1, 0));
  Run(50);
  EXPECT_EQ(script->GetFlow().currentPuzzle, 2);
  EXPECT_EQ(Results(), (std::vector<std::string>{"Did Not Finish"}));
  EXPECT_EQ(Stored(u"game1", u"stats").substr(0, 1), "b") << "begun, never solved";
}

TEST_F(FullPicGameTest, TheSolvedCheckOnlyGivesTheInputBack) {
  SeenFullPic* game = Play();
  ASSERT_NE(game, nullptr);
  game->ScheduleSolvedCheck(50);
  EXPECT_TRUE(game->IsInputLocked());
  Run(100);
  EXPECT_FALSE(game->IsInputLocked());
  EXPECT_EQ(Results(), (std::vector<std::string>{})) << "never solved by itself";
  EXPECT_EQ(script->GetFlow().currentPuzzle, 1);
}

TEST_F(FullPicGameTest, AStateEnteredWhilePausedIsHeldEveryTenMillisecondsUntilThePauseEnds) {
  SeenFullPic* game = Play();
  ASSERT_NE(game, nullptr);
  script->SetPauseState(FlowState::kBehindDialog);
  game->GetMiniScript()->ChangeState(MiniGame::kFirstGameState, 10);
  Run(200);
  ASSERT_GE(game->states.size(), 10u);
  for (size_t i = 0; i < game->states.size(); ++i) {
    EXPECT_EQ(game->states[i].state, MiniGame::kFirstGameState);
    if (i > 0) {
      EXPECT_EQ(game->states[i].at - game->states[i - 1].at, 10u) << i;
    }
  }
  script->SetPauseState(FlowState::kRunning);
  Run(20);
  const size_t held = game->states.size();
  Run(200);
  EXPECT_EQ(game->states.size(), held) << "once the pause has ended the state does nothing";
}

TEST(GameTables, TheShippedTableKnowsNoUnbuiltGameTheTestProgramsBuildsItByItsClassName) {
  EXPECT_EQ(GameFactory::Shipped().Find(u"FullPicGame"), nullptr);
  const GameFactory& tests = UnbuiltGames::Table();
  EXPECT_EQ(tests.Find(u"FullPicGame"), &GameFactory::MakeGame<FullPicGame>);
  EXPECT_EQ(tests.Find(u"fullpicgame"), nullptr) << "names compare exactly";
  // The shipped games come first, in their order.
  const auto& shipped = GameFactory::Shipped().Entries();
  ASSERT_GE(tests.Entries().size(), shipped.size());
  for (size_t i = 0; i < shipped.size(); ++i) {
    EXPECT_EQ(tests.Entries()[i].program, shipped[i].program);
    EXPECT_EQ(tests.Entries()[i].make, shipped[i].make);
  }
}

TEST_F(FullPicGameTest, ARemovedMemberGoesAsTheFrameEndsEvenWhileTheGameIsDestroyed) {
  SeenFullPic* game = Play();
  ASSERT_NE(game, nullptr);
  ASSERT_NE(game->GameCast(), nullptr);
  int deleted = 0;
  for (int destroying : {0, 1}) {
    auto* member = new CountedMember(game->GameCast(), &deleted);
    game->SetDestroying(destroying);
    game->RemoveMember(member);
    EXPECT_FALSE(game->GameCast()->Contains(member));
    EXPECT_EQ(deleted, destroying) << "left to the cast";
    game->SetDestroying(0);
    Run(20);
    EXPECT_EQ(deleted, destroying + 1);
  }
  game->RemoveMember(nullptr);
}

}  // namespace
