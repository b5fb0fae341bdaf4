// The main puzzle played on a stepped clock: picks and mistakes, pairs
// counted down, the developer's f clicking the first pair, the last pair's
// applause and the win recorded once, however often the solved check runs,
// the replays and strength it stores;
// the lap countdown, its warnings, its lights, the hidden counter, the last
// lap's blink and the loss at 0 with its help and strength; the applause,
// "keepAddingItems" and f on a double's other size.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "stagekit2/core/RuntimeRandom.h"
#include "stagekit2/core/TextFormat.h"
#include "stagekit2/members/CastMemberTextImage.h"
#include "stagekit2/smart/CutScene.h"
#include "stagekit2/stage/Cast.h"
#include "tanglor3/shell/Box.h"
#include "tanglor3/shell/PlayerStats.h"
#include "tanglor3/shell/TreadMill.h"
#include "tanglor3/shell/TreadMillSlice.h"
#include "tests/shell/TanglorKit.h"

namespace {

using tanglorkit::SeenTanglor;

class TanglorPlayTest : public tanglorkit::TanglorStage {
 protected:
  SeenTanglor* Board() {
    SeenTanglor* game = Build(1, {{"mixPieces", "2"}, {"backPieces", "1"}});
    if (game) RunUntilPlay(game);
    return game;
  }
  // The first copy of a board object the belt feeds: into a box as it rises
  // (style 1) or onto a slice as it turns (style 2); null when none comes.
  TanglorPiece* FirstFedCopy(TreadMill* belt, int style) {
    for (int i = 0; i < 400; ++i) {
      Frame(50);
      for (int k = 0; k < (style == 1 ? TreadMill::kBoxes : TreadMill::kSlices); ++k)
        if (TanglorPiece* copy = style == 1 ? belt->GetBox(k)->GetPiece() : belt->GetSlice(k)->GetPiece()) return copy;
    }
    return nullptr;
  }
  static int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }
};

TEST_F(TanglorPlayTest, APickAWrongPickAndAPair) {
  SeenTanglor* game = Board();
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(game->GetMatchesLeft(), 2);
  TanglorPiece* single = nullptr;
  for (TanglorPiece* piece : BoardPieces(game))
    if (piece->single != 0) single = piece;
  ASSERT_NE(single, nullptr);
  const std::vector<TanglorPiece*> pieces = BoardPieces(game);
  TanglorPiece* a = nullptr;
  TanglorPiece* b = nullptr;
  for (TanglorPiece* piece : pieces)
    if (piece->single == 0 && piece->layer == 0) a = piece;
  b = game->GetPiece(1, a->objectId);
  ASSERT_NE(b, nullptr);

  game->PieceClicked(single, 1);
  EXPECT_EQ(game->GetFirstPick(), single);
  game->PieceClicked(a, 1);
  EXPECT_EQ(game->GetFirstPick(), a) << "a wrong pick is a mistake and picks anew";
  game->PieceClicked(b, 1);
  EXPECT_EQ(game->GetFirstPick(), nullptr);
  EXPECT_EQ(game->GetMatchesLeft(), 1);
  EXPECT_EQ(a->leaving, 1);
  EXPECT_EQ(b->leaving, 1);
}

TEST_F(TanglorPlayTest, TheKeyFClicksPairsUntilTheWinWhichIsRecordedOnce) {
  SeenTanglor* game = Board();
  ASSERT_NE(game, nullptr);
  const size_t from = sktest::LogText().size();
  EXPECT_TRUE(game->OnKey(SDLK_f, KMOD_NONE));
  Run(1500, 50);
  EXPECT_TRUE(game->OnKey(SDLK_f, KMOD_NONE));
  EXPECT_EQ(game->GetMatchesLeft(), 0);
  for (int i = 0; i < 200 && !game->IsWon(); ++i) Frame(50);
  ASSERT_TRUE(game->IsWon());
  game->CheckSolved();  // the check again finds the win recorded
  const std::string log = sktest::LogText().substr(from);
  EXPECT_EQ(Count(log, "TanglorGame: P:   1"), 1) << log;
  EXPECT_EQ(Count(log, ", Won"), 1);
  EXPECT_EQ(Count(log, "ATRACK =  1,  0, 50,  2, "), 1);
  EXPECT_EQ(Stored(u"game17", u"stats").substr(0, 1), "c");
}

// After losses a win puts the stored replays back to 0, so the next puzzle is
// no longer played with the loss treatment; the strength grows by a fifteenth
// of the laps left, in free play too.
TEST_F(TanglorPlayTest, AWinStoresTheReplaysBackToZeroAndAddsTheLapsToTheStrength) {
  SeenTanglor* game = Board();
  ASSERT_NE(game, nullptr);
  PlayerStats* stats = script->GetPlayerStats();
  ASSERT_NE(stats, nullptr);
  stats->SetReplays(true);
  stats->SetReplays(true);
  ASSERT_EQ(Stored(stats->GetSection(), u"replays"), "2");
  stats->strength = 0;
  game->SetLapsQuietly(450);
  game->OnKey(SDLK_f, KMOD_NONE);
  Run(1500, 50);
  game->OnKey(SDLK_f, KMOD_NONE);
  for (int i = 0; i < 200 && !game->IsWon(); ++i) Frame(50);
  ASSERT_TRUE(game->IsWon());
  EXPECT_EQ(stats->replays, 0);
  EXPECT_EQ(Stored(stats->GetSection(), u"replays"), "0") << "a later load must not find the losses";
  EXPECT_GT(game->GetLapsLeft(), 15);
  EXPECT_EQ(stats->strength, game->GetLapsLeft() / 15);
  EXPECT_EQ(Stored(stats->GetSection(), u"strength"), std::to_string(game->GetLapsLeft() / 15));
}

// The belt hands back a piece it has no slice for: the game lets it go, and
// no table may keep it (the teardown would reach the deleted piece).
TEST_F(TanglorPlayTest, APieceLetGoLeavesEveryTable) {
  SeenTanglor* game = Board();
  ASSERT_NE(game, nullptr);
  TanglorPiece* a = nullptr;
  for (TanglorPiece* piece : BoardPieces(game))
    if (piece->single == 0 && piece->layer == 0) a = piece;
  ASSERT_NE(a, nullptr);
  const int object = a->objectId;
  game->ReleasePiece(a);
  EXPECT_EQ(game->GetPiece(0, object), nullptr);
  const std::vector<TanglorPiece*> all = game->AllPieces();
  EXPECT_EQ(std::count(all.begin(), all.end(), a), 0);
  Run(500, 50);
}

TEST_F(TanglorPlayTest, ABoardPieceMatchesItsCopyInABoxOrOnASlice) {
  for (int style : {1, 2}) {
    SeenTanglor* game = Build(9, {{"gameStyle", std::to_string(style)}, {"mixPieces", "3"}, {"backPieces", "0"}});
    ASSERT_NE(game, nullptr);
    RunUntilPlay(game);
    TreadMill* belt = game->GetTreadMill();
    ASSERT_NE(belt, nullptr);
    TanglorPiece* copy = FirstFedCopy(belt, style);
    ASSERT_NE(copy, nullptr) << "style " << style;
    EXPECT_EQ(game->GetRole(copy->objectId), TanglorGame::kOnBelt);
    TanglorPiece* board = game->GetPiece(0, copy->objectId);
    ASSERT_NE(board, nullptr);
    const int left = game->GetMatchesLeft();
    game->PieceClicked(board, 1);
    EXPECT_EQ(game->GetMatchesLeft(), left - 1) << "style " << style;
    EXPECT_EQ(board->leaving, 1);
    EXPECT_EQ(copy->leaving, 1);
    script->DestroyGame();
    Run(20);
  }
}

// The program ends without another frame: the script goes, and the object
// pictures with its catalogue, while the game's last pieces (a slice match
// shrinking away, the rest of the board) wait for the frame's end to be
// deleted. They must be gone before their pictures, not reach them later.
TEST_F(TanglorPlayTest, TheScriptsEndDeletesThePiecesBeforeTheirPictures) {
  SeenTanglor* game = Build(10, {{"gameStyle", "2"}, {"mixPieces", "3"}, {"backPieces", "2"}});
  ASSERT_NE(game, nullptr);
  RunUntilPlay(game);
  TreadMill* belt = game->GetTreadMill();
  ASSERT_NE(belt, nullptr);
  TanglorPiece* copy = FirstFedCopy(belt, 2);
  ASSERT_NE(copy, nullptr);
  TanglorPiece* picked = game->GetPiece(0, copy->objectId);
  ASSERT_NE(picked, nullptr);
  game->PieceClicked(picked, 1);
  // The pair has left the tables and shrinks away on the stage.
  Cast* cast = script->GetGameCast();
  for (int i = 0; i < 500 && cast->Contains(picked) && picked->outOfTables == 0; ++i) Frame(10);
  ASSERT_TRUE(cast->Contains(picked));
  ASSERT_NE(picked->outOfTables, 0);
  std::vector<CastMember*> pieces;
  for (CastMember* member : cast->GetCastMembers())
    if (dynamic_cast<TanglorPiece*>(member)) pieces.push_back(member);
  ASSERT_GE(pieces.size(), 6u);
  script.reset();
  for (CastMember* piece : pieces)
    EXPECT_FALSE(cast->Contains(piece) || cast->RemovedMembersContains(piece)) << "a piece outlived its picture";
}

class TanglorLapsTest : public tanglorkit::TanglorStage {
 protected:
  TanglorLapsTest() : TanglorStage("gameOption6=1\n") {}
};

TEST_F(TanglorLapsTest, TheCountdownAddsClearsNeverFallsBelowZeroAndLosesAtZero) {
  SeenTanglor* game = Build(1, {{"mixPieces", "5"}, {"backPieces", "0"}});
  ASSERT_NE(game, nullptr);
  RunUntilPlay(game);
  game->SetQuestMode(1);
  Reread(game, 1, {{"mixPieces", "5"}, {"backPieces", "0"}});
  ASSERT_EQ(game->ShowsCounter(), 1);
  game->SetCountdown(40);
  EXPECT_EQ(game->GetLapsLeft(), 40);
  game->AddLaps(-5);
  EXPECT_EQ(game->GetLapsLeft(), 35) << "a negative number takes laps off";
  game->ClearCountdown();
  EXPECT_EQ(game->GetLapsLeft(), 0) << "a clear, without a loss";
  game->SetCountdown(6);
  game->AddLaps(-50);
  EXPECT_EQ(game->GetLapsLeft(), 0) << "never below 0: the puzzle is lost";
  const std::string log = sktest::LogText();
  EXPECT_NE(log.find("CTRACK =  1,  1,"), std::string::npos);
  EXPECT_NE(log.find(", Lost"), std::string::npos);
}

// A loss in a penalty pause must not leave the loss help over a dimmed stage;
// during the farewell the stage is the farewell's.
TEST_F(TanglorLapsTest, ALossBrightensTheStageAndIdlesTheScriptUnlessTheFarewellRuns) {
  for (bool farewell : {false, true}) {
    SeenTanglor* game = Build(1, {{"mixPieces", "5"}, {"backPieces", "0"}});
    ASSERT_NE(game, nullptr);
    RunUntilPlay(game);
    game->SetQuestMode(1);
    Reread(game, 1, {{"mixPieces", "5"}, {"backPieces", "0"}});
    script->Flow().firstPenalty = true;
    game->PenaltyPause();
    Run(600, 50);
    ASSERT_EQ(app.GetAnimationManager()->GetMasterAlpha(), 28);
    script->SetFarewellStarted(farewell);
    const size_t states = script->states.size();
    game->SetCountdown(0);
    Run(600, 50);
    const bool idled = std::find(script->states.begin() + states, script->states.end(), 99999) != script->states.end();
    EXPECT_EQ(app.GetAnimationManager()->GetMasterAlpha(), farewell ? 28 : 255) << "farewell " << farewell;
    EXPECT_EQ(idled, !farewell) << "farewell " << farewell;
    script->SetFarewellStarted(false);
    app.GetAnimationManager()->SetMasterAlpha(255);
    script->DestroyGame();
    Run(20);
  }
}

TEST_F(TanglorLapsTest, WarningsAtExactlyHundredFiftyFifteenAndTheLightsInBaseFour) {
  SeenTanglor* game = Build(1, {{"mixPieces", "5"}, {"backPieces", "0"}});
  ASSERT_NE(game, nullptr);
  RunUntilPlay(game);
  game->SetQuestMode(1);
  Reread(game, 1, {{"mixPieces", "5"}, {"backPieces", "0"}});
  game->playing = 1;
  game->pieceReleased = 1;
  for (int start : {102, 52, 17}) {
    game->SetCountdown(start);
    const size_t from = sktest::LogText().size();
    game->LapStep();
    EXPECT_EQ(sktest::LogText().find("LAP_WARNING", from), std::string::npos) << start - 1 << " laps";
    game->LapStep();
    EXPECT_NE(sktest::LogText().find("LAP_WARNING", from), std::string::npos) << start - 2 << " laps";
  }
  // 27 is 123 in base 4: the lights show 3, 2, 1 and 0, from the turning start.
  game->SetCountdown(27);
  const int turn = SeenTanglor::LightTurn();
  const int digits[4] = {3, 2, 1, 0};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(game->Light((turn + k) % 4)->GetFrame(), digits[k] + 1) << "light " << k;
  game->SetCountdown(25);
  EXPECT_EQ(SeenTanglor::LightTurn(), (turn + 1) % 4) << "a count one more than a multiple of 4 turns the start";
}

// Every second lap step may sound a ting (a random draw): counted for each
// game from its own first step, not across the games of a program run.
TEST_F(TanglorLapsTest, EachGameCountsItsOwnLapSteps) {
  for (int round = 0; round < 2; ++round) {
    SeenTanglor* game = Build(1, {{"mixPieces", "5"}, {"backPieces", "0"}});
    ASSERT_NE(game, nullptr);
    RunUntilPlay(game);
    game->playing = 1;
    RuntimeRandom::Seed(77);
    const int first = RuntimeRandom::Next();
    RuntimeRandom::Seed(77);
    game->LapStep();
    EXPECT_EQ(RuntimeRandom::Next(), first) << "game " << round << ": its first step draws nothing";
    // The first game stops after one step: the next game's first is not a second.
    if (round == 1) {
      RuntimeRandom::Seed(77);
      game->LapStep();
      EXPECT_NE(RuntimeRandom::Next(), first) << "its second step draws";
    }
    script->DestroyGame();
    Run(20);
  }
}

// A counter kept hidden shows dashes and never runs low: below 200 it is put
// back to 300 (a clear still clears it).
TEST_F(TanglorLapsTest, AHiddenCounterShowsDashesAndIsPutBackToThreeHundred) {
  SeenTanglor* game = Build(1, {{"mixPieces", "5"}, {"backPieces", "0"}});
  ASSERT_NE(game, nullptr);
  RunUntilPlay(game);
  Reread(game, 1, {{"mixPieces", "5"}, {"backPieces", "0"}, {"noTimer", "1"}});
  ASSERT_NE(game->ShowsCounter(), 1);
  ASSERT_NE(game->LapsCounter(), nullptr);
  game->SetCountdown(250);
  EXPECT_EQ(game->GetLapsLeft(), 250);
  EXPECT_EQ(Text::Narrow(game->LapsCounter()->GetText()), "---");
  game->SetCountdown(199);
  EXPECT_EQ(game->GetLapsLeft(), 300);
  game->ClearCountdown();
  EXPECT_EQ(game->GetLapsLeft(), 0);
}

// The warnings blink the counter 2, 3 and 4 times; the last lap blinks the
// pairs left when fewer than 3 are, unless threes without "maxMatch" play.
TEST_F(TanglorLapsTest, WarningBlinksAndTheLastLapBlinkOfThePairsLeft) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> keys;
    int left;
    bool pairsBlink;
  };
  const Case cases[] = {
      {"two pairs left", {}, 2, true},
      {"three pairs left", {}, 3, false},
      {"threes without maxMatch", {{"threes", "1"}}, 2, false},
  };
  for (const Case& c : cases) {
    std::map<std::string, std::string> keys = c.keys;
    keys.emplace("mixPieces", "3");
    keys.emplace("backPieces", "0");
    SeenTanglor* game = Build(1, keys);
    ASSERT_NE(game, nullptr);
    RunUntilPlay(game);
    game->SetQuestMode(1);
    Reread(game, 1, keys);
    game->playing = 1;
    game->pieceReleased = 1;
    game->blinks.clear();
    for (int start : {101, 51, 16}) {
      game->SetCountdown(start);
      game->LapStep();
    }
    EXPECT_EQ(game->blinks, (std::vector<int>{2, 3, 4})) << c.name;
    game->Clocks().counterValue = c.left;
    for (TanglorPiece* piece : BoardPieces(game)) piece->StopAttention();
    game->SetCountdown(1);
    int blinking = 0;
    for (TanglorPiece* piece : BoardPieces(game)) blinking += piece->attentionCount > 0 ? 1 : 0;
    EXPECT_EQ(blinking > 0, c.pairsBlink) << c.name;
    script->DestroyGame();
    Run(20);
  }
}

// A loss: help 83 with fewer than 4 pairs left, else 82 after earlier losses,
// else 80 and 81 in turn; in a quest an active player with more than 5 pairs
// left loses strength, 5 - pairs left and at most 10.
TEST_F(TanglorLapsTest, TheLossHelpAndTheStrengthLost) {
  struct Case {
    const char* name;
    int left, replays, idle, topic, strength;
  };
  // Topic 0: 80 or 81, the other one than the loss before.
  const Case cases[] = {
      {"three left", 3, 0, 0, 83, 0},   {"four left after a loss", 4, 1, 0, 82, 0},
      {"eight left", 8, 0, 0, 0, -3},   {"twenty left", 20, 0, 0, 0, -10},
      {"eight left, idle a minute", 8, 0, 60, 0, 0},
  };
  int lastTurn = 0;
  for (const Case& c : cases) {
    SeenTanglor* game = Build(1, {{"mixPieces", "5"}, {"backPieces", "0"}});
    ASSERT_NE(game, nullptr);
    RunUntilPlay(game);
    game->SetQuestMode(1);
    Reread(game, 1, {{"mixPieces", "5"}, {"backPieces", "0"}});
    PlayerStats* stats = script->GetPlayerStats();
    ASSERT_NE(stats, nullptr);
    stats->replays = c.replays;
    stats->strength = 0;
    game->Clocks().counterValue = c.left;
    game->SetLongestIdle(c.idle);
    game->SetCountdown(0);
    ASSERT_NE(game->GetHelpScene(), nullptr) << c.name;
    const int topic = game->GetHelpScene()->GetSceneId();
    if (c.topic != 0) {
      EXPECT_EQ(topic, c.topic) << c.name;
    } else {
      EXPECT_TRUE(topic == 80 || topic == 81) << c.name << ": " << topic;
      if (lastTurn != 0) {
        EXPECT_NE(topic, lastTurn) << c.name;
      }
      lastTurn = topic;
    }
    EXPECT_EQ(stats->strength, c.strength) << c.name;
    game->EndHelp(false);
    script->DestroyGame();
    Run(20);
  }
}

// The applause of puzzle n is number (n - 1) mod 4 + 1, with the flare over the middle.
TEST_F(TanglorPlayTest, TheApplauseNumberAndItsFlare) {
  SeenTanglor* game = Board();
  ASSERT_NE(game, nullptr);
  TanglorPiece* piece = BoardPieces(game).front();
  for (const auto& [puzzle, applause] : std::vector<std::pair<int, std::string>>{{1, "1"}, {4, "4"}, {5, "1"}, {6, "2"}}) {
    game->SetPuzzleNumber(puzzle);
    const size_t from = sktest::LogText().size();
    game->EndWonPuzzle(piece);
    EXPECT_NE(sktest::LogText().find("Sound not found - APPLAUSE_" + applause + " ", from), std::string::npos)
        << "puzzle " << puzzle;
  }
  CastMemberImage* flare = game->GetFlare();
  ASSERT_NE(flare, nullptr);
  Run(300, 50);
  EXPECT_TRUE(flare->IsVisible());
  EXPECT_FLOAT_EQ(flare->GetScaleX(), 4.0f);
  const Rectangle& r = flare->GetScaledRect();
  EXPECT_NEAR(r.x + r.w / 2, 512, 2);
  EXPECT_NEAR(r.y + r.h / 2, 250, 2);
}

// "keepAddingItems": each match adds a pair while the count lasts; the last one rings.
TEST_F(TanglorPlayTest, KeepAddingItemsAddsAPairAfterEachMatchWhileItLasts) {
  SeenTanglor* game = Build(1, {{"mixPieces", "3"}, {"backPieces", "0"}, {"keepAddingItems", "2"}});
  ASSERT_NE(game, nullptr);
  RunUntilPlay(game);
  const size_t from = sktest::LogText().size();
  for (int k = 0; k < 3; ++k) {
    const size_t pairs = Paired(game).size();
    game->OnKey(SDLK_f, KMOD_NONE);
    Run(1500, 50);
    EXPECT_EQ(Paired(game).size(), k < 2 ? pairs : pairs - 1) << "match " << k;
  }
  EXPECT_EQ(Count(sktest::LogText().substr(from), "Sound not found - GLOAM_MATCH_5 "), 1);
}

// The developer's f clicks a double's other size once the first size is gone.
TEST_F(TanglorPlayTest, KeyFTakesADoublesOtherSize) {
  SeenTanglor* game = Build(11, {{"double", "1"}, {"doubleStyle", "3"}, {"mixPieces", "3"}});
  ASSERT_NE(game, nullptr);
  RunUntilPlay(game);
  for (int object : Paired(game))
    for (int layer : {0, 1})
      if (TanglorPiece* piece = game->GetPiece(layer, object)) piece->leaving = 1;
  const int object = Paired(game)[0];
  TanglorPiece* small = game->GetPiece(2, object);
  TanglorPiece* partner = game->GetPiece(3, object);
  ASSERT_NE(small, nullptr);
  ASSERT_NE(partner, nullptr);
  EXPECT_TRUE(game->OnKey(SDLK_f, KMOD_NONE));
  EXPECT_EQ(small->leaving, 1);
  EXPECT_EQ(partner->leaving, 1);
}

}  // namespace
