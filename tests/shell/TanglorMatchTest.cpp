// The main puzzle's rules of a click on a stepped clock: threes and
// "maxMatch" on the board, what counts as the same object (multiTrick,
// gloam sets, doubles' sizes), the same object twice and the chain bonus,
// mistakes that cost laps and the pause after a quick burst, the noMatch
// variant, gloam targets and the places that hold none, flying digits, the
// words and quote of a style, the console's strength command, and the quest
// title that the first letter fades.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "stagekit2/members/CastMemberTextImage.h"
#include "stagekit2/stage/Cast.h"
#include "stagekit2/stage/Resources.h"
#include "tanglor3/shell/Box.h"
#include "tanglor3/shell/GameOption.h"
#include "tanglor3/shell/MyScript.h"
#include "tanglor3/shell/PlayerStats.h"
#include "tanglor3/shell/ScorePopup.h"
#include "tanglor3/shell/TreadMill.h"
#include "tanglor3/shell/TreadMillSlice.h"
#include "tests/shell/TanglorKit.h"
#include "tests/support/SurfaceKit.h"

namespace {

using tanglorkit::kPopupPictures;
using tanglorkit::SeenTanglor;

class TanglorMatchTest : public tanglorkit::TanglorStage {
 protected:
  explicit TanglorMatchTest(const std::string& lines = "") : TanglorStage(lines) {
    Resources::RegisterImageResourceName(u"Numbers", u"images/tanglortest/number.png,10,1,perpixel");
    for (const char16_t* name : kPopupPictures)
      if (std::u16string(name) != u"Numbers")
        Resources::RegisterImageResourceName(name, u"images/tanglortest/box.png,1,1,perpixel");
  }
  std::vector<ScorePopup*> Popups() {
    std::vector<ScorePopup*> found;
    for (CastMember* member : cast()->GetCastMembers())
      if (auto* popup = dynamic_cast<ScorePopup*>(member)) found.push_back(popup);
    return found;
  }
};

TEST_F(TanglorMatchTest, ThreesMatchAnyTwoCopiesAndMaxMatchAllThree) {
  struct Case {
    const char* what;
    std::map<std::string, std::string> keys;
  };
  const Case cases[] = {
      {"threes", {{"threes", "1"}, {"mixPieces", "3"}}},
      {"threes with maxMatch", {{"threes", "1"}, {"maxMatch", "1"}, {"mixPieces", "3"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SeenTanglor* game = Play(6, c.keys);
    ASSERT_NE(game, nullptr);
    const std::vector<int> paired = Paired(game);
    ASSERT_GE(paired.size(), 2u);
    TanglorPiece* a[3];
    for (int layer = 0; layer < 3; ++layer) ASSERT_NE(a[layer] = game->GetPiece(layer, paired[0]), nullptr);
    const int left = game->GetMatchesLeft();
    const bool maxMatch = game->GetOptions().maxMatch != 0;
    game->PieceClicked(a[0], 1);
    game->PieceClicked(a[1], 1);
    if (!maxMatch) {
      EXPECT_EQ(game->GetMatchesLeft(), left - 1) << "any two copies match";
      EXPECT_EQ(a[2]->leaving, 0) << "the third copy stays";
    } else {
      EXPECT_EQ(game->GetSecondPick(), a[1]);
      EXPECT_EQ(game->GetMatchesLeft(), left);
      game->PieceClicked(a[2], 1);
      EXPECT_EQ(game->GetMatchesLeft(), left - 1);
      for (TanglorPiece* piece : a) EXPECT_EQ(piece->leaving, 1);
      // Another object after a first pick is a mistake and picks anew.
      TanglorPiece* b = game->GetPiece(0, paired[1]);
      TanglorPiece* other = game->GetPiece(1, paired[paired.size() > 2 ? 2 : 1]);
      game->PieceClicked(b, 1);
      if (other != game->GetPiece(1, paired[1])) {
        game->PieceClicked(other, 1);
        EXPECT_EQ(game->GetFirstPick(), other);
        EXPECT_EQ(game->GetMisses(), 1);
      }
    }
    script->DestroyGame();
    Run(20);
  }
}

TEST_F(TanglorMatchTest, WhatCountsAsTheSameObject) {
  SeenTanglor* game = Play(1, {{"mixPieces", "3"}, {"backPieces", "0"}});
  ASSERT_NE(game, nullptr);
  const std::vector<int> paired = Paired(game);
  ASSERT_GE(paired.size(), 2u);
  TanglorPiece* a = game->GetPiece(0, paired[0]);
  TanglorPiece* b = game->GetPiece(0, paired[1]);
  const int idA = a->objectId;
  const int idB = b->objectId;
  struct Case {
    int useAllGloams, multiTrick, doubleOn, first, second, sizeA, sizeB;
    bool same;
  };
  const Case cases[] = {
      {0, 0, 0, 4, 4, 0, 0, true},    {0, 0, 0, 4, 5, 0, 0, false},  {1, 0, 0, 3, 20, 0, 0, true},
      {1, 0, 0, 20, 21, 0, 0, false}, {0, 7, 0, 2, 9, 0, 0, true},   {0, 7, 0, 2, 10, 0, 0, false},
      {0, 0, 1, 4, 4, 1, 0, false},   {0, 0, 1, 4, 4, 1, 1, true},   {0, 0, 1, 4, 5, 1, 1, false},
  };
  for (const Case& c : cases) {
    game->options.useAllGloams = c.useAllGloams;
    game->options.multiTrick = c.multiTrick;
    game->options.doubleOn = c.doubleOn;
    a->objectId = c.first;
    b->objectId = c.second;
    a->sizeFlag = c.sizeA;
    b->sizeFlag = c.sizeB;
    EXPECT_EQ(game->Matches(a, b), c.same) << c.first << " and " << c.second << " (gloams " << c.useAllGloams
                                           << ", multiTrick " << c.multiTrick << ", double " << c.doubleOn << ")";
  }
  a->objectId = idA;
  b->objectId = idB;
  game->options.useAllGloams = game->options.multiTrick = game->options.doubleOn = 0;
}

// A set of three's second pick is a copy of the first pick's own object,
// whatever counts as a match: another object that only matches it
// (multiTrick) is a wrong pick that starts the set anew, and a copy in the
// other size (doubles), which makes no pair, is the second pick.
TEST_F(TanglorMatchTest, ASetsSecondPickIsACopyOfTheFirstsOwnObject) {
  SeenTanglor* game = Play(6, {{"threes", "1"}, {"maxMatch", "1"}, {"mixPieces", "3"}});
  ASSERT_NE(game, nullptr);
  const std::vector<int> paired = Paired(game);
  ASSERT_GE(paired.size(), 2u);
  TanglorPiece* first = game->GetPiece(0, paired[0]);
  TanglorPiece* copy = game->GetPiece(1, paired[0]);
  TanglorPiece* other = game->GetPiece(0, paired[1]);
  ASSERT_NE(first->objectId, other->objectId);

  game->options.multiTrick = std::abs(other->objectId - first->objectId);
  ASSERT_TRUE(game->Matches(first, other));
  game->PieceClicked(first, 1);
  game->PieceClicked(other, 1);
  EXPECT_EQ(game->GetSecondPick(), nullptr);
  EXPECT_EQ(game->GetFirstPick(), other) << "the wrong pick starts a new set";
  EXPECT_EQ(game->GetMisses(), 1);
  game->DropSelection();
  game->options.multiTrick = 0;

  game->options.doubleOn = 1;
  first->sizeFlag = 0;
  copy->sizeFlag = 1;
  ASSERT_FALSE(game->Matches(first, copy));
  game->PieceClicked(first, 1);
  game->PieceClicked(copy, 1);
  EXPECT_EQ(game->GetSecondPick(), copy);
  EXPECT_EQ(game->GetFirstPick(), first);
  EXPECT_EQ(game->GetMisses(), 1) << "no mistake";
  game->DropSelection();
  game->options.doubleOn = 0;
}

TEST_F(TanglorMatchTest, TheSameObjectTwiceAndTheChainBonusOfAQuest) {
  SeenTanglor* game = Play(1, {{"mixPieces", "6"}, {"backPieces", "0"}});
  ASSERT_NE(game, nullptr);
  const std::vector<int> paired = Paired(game);
  ASSERT_GE(paired.size(), 6u);
  game->Clocks().counterValue = 30;
  game->SetCountdown(200);
  // Two matches of one object: 10 laps more and QUAD, not with doubleStyle.
  for (int doubleStyle : {0, 1}) {
    game->options.doubleStyle = doubleStyle;
    game->ScoreMatch(game->GetPiece(0, paired[1]));
    const int laps = game->GetLapsLeft();
    const size_t from = sktest::LogText().size();
    game->ScoreMatch(game->GetPiece(1, paired[1]));
    EXPECT_EQ(game->GetLapsLeft(), laps + (doubleStyle == 0 ? 10 : 0)) << "doubleStyle " << doubleStyle;
    EXPECT_NE(sktest::LogText().find("QUAD", from), std::string::npos);
    game->ScoreMatch(game->GetPiece(0, paired[0]));
  }
  game->options.doubleStyle = 0;
  // In a quest, matches within 10 s climb the chain; a pause of 10 s starts it again.
  game->SetQuestMode(1);
  Run(11000, 100);
  const int bonus[] = {100, 250, 500, 1000, 5000, 5000};
  for (int k = 0; k < 6; ++k) {
    const int before = game->Clocks().scoreValue;
    game->ScoreMatch(game->GetPiece(k % 2, paired[k]));
    EXPECT_EQ(game->Clocks().scoreValue - before, bonus[k]) << "chain level " << k + 1;
    Run(1000, 100);
  }
  EXPECT_FALSE(Popups().empty()) << "the bonus flies as digits and a named picture";
  Run(11000, 100);
  const int before = game->Clocks().scoreValue;
  game->ScoreMatch(game->GetPiece(0, paired[2]));
  EXPECT_EQ(game->Clocks().scoreValue - before, 100);
}

// A quest's chain bonus names itself in a picture that rises toward the
// score from where the pair was clicked, below the puzzle's title all the
// way: from low on the board, from right below the title and from a pair
// clicked on it alike.
TEST_F(TanglorMatchTest, TheChainBonusPictureRisesBelowTheTitle) {
  SeenTanglor* game = Play(1, {{"mixPieces", "6"}, {"backPieces", "0"}});
  ASSERT_NE(game, nullptr);
  const std::vector<int> paired = Paired(game);
  ASSERT_GE(paired.size(), 6u);
  game->SetQuestMode(1);
  ASSERT_NE(game->GetHud().theTitle, nullptr);
  game->GetHud().theTitle->SetText(u"First Loops", false);
  game->GetHud().theTitle->Show();
  const Rectangle words = partskit::ShownText(game->GetHud().theTitle);
  int pair = 0;
  for (const int y : {600, words.y + words.h + 20, words.y + words.h / 2}) {
    SCOPED_TRACE("clicked at y " + std::to_string(y));
    Run(11000, 100);  // a new chain
    app.OnMouseMove(static_cast<uint16_t>(words.x + words.w / 2), static_cast<uint16_t>(y), 0, 0, false, false, false,
                    false);
    Frame();
    for (int k = 0; k < 2; ++k) game->ScoreMatch(game->GetPiece(k, paired[pair++]));
    int seen = 0;
    for (int ms = 0; ms < 2200; ms += 20) {
      for (ScorePopup* popup : Popups()) {
        if (popup->GetNumFrames() != 1 || !popup->IsVisible() || popup->GetAlpha() == 0) continue;
        ++seen;
        EXPECT_FALSE(popup->GetRect().Intersects(words)) << ms << " ms into its flight";
      }
      Frame(20);
    }
    EXPECT_GT(seen, 0) << "the bonus picture flew";
  }
}

// Helps on (game option 8, written under its 1-based key): in a quest the
// pause's help and the first match's help 2 show.
class TanglorHelpsOnTest : public TanglorMatchTest {
 protected:
  TanglorHelpsOnTest() : TanglorMatchTest("gameOption9=1\n") {}
};

TEST_F(TanglorHelpsOnTest, EveryFourthMistakeCostsALapAndAQuickBurstPauses) {
  SeenTanglor* game = Play(1, {{"mixPieces", "3"}, {"backPieces", "0"}});
  ASSERT_NE(game, nullptr);
  game->SetQuestMode(1);
  game->SetCountdown(300);
  for (int k = 0; k < 8; ++k) game->Mistake();
  EXPECT_EQ(game->GetLapsLeft(), 298) << "two of any eight mistakes in a row";
  EXPECT_EQ(game->GetMisses(), 8);
  EXPECT_FALSE(game->IsInputLocked()) << "no burst counts on the board style";

  game->options.gameStyle = 1;
  Run(3000, 100);
  game->Mistake();
  Run(1000, 100);
  game->Mistake();
  EXPECT_FALSE(game->IsInputLocked());
  game->Mistake();
  EXPECT_TRUE(game->IsInputLocked()) << "three mistakes within 2 s";
  ASSERT_NE(game->GetHelpScene(), nullptr) << "the first pause explains itself";
  EXPECT_EQ(script->GetFlow().firstPenalty, 1);
  Run(600, 50);
  EXPECT_EQ(app.GetAnimationManager()->GetMasterAlpha(), 28);
  game->DoState(380);
  Run(600, 50);
  EXPECT_FALSE(game->IsInputLocked());
  EXPECT_EQ(app.GetAnimationManager()->GetMasterAlpha(), 255);

  // Later pauses last 3.5 s without a help.
  game->EndHelp(false);
  Run(3000, 100);
  for (int k = 0; k < 3; ++k) game->Mistake();
  EXPECT_TRUE(game->IsInputLocked());
  EXPECT_EQ(game->GetHelpScene(), nullptr);
  Run(3400, 100);
  EXPECT_TRUE(game->IsInputLocked());
  Run(700, 100);
  EXPECT_FALSE(game->IsInputLocked());
  game->options.gameStyle = 0;
}

TEST_F(TanglorHelpsOnTest, TheNoMatchVariantWantsTheSinglesAndPausesOnAPair) {
  SeenTanglor* game = Play(20, {{"noMatch", "1"}, {"mixPieces", "3"}, {"backPieces", "4"}});
  ASSERT_NE(game, nullptr);
  game->SetQuestMode(1);
  TanglorPiece* single = nullptr;
  for (TanglorPiece* piece : BoardPieces(game))
    if (piece->single != 0) single = piece;
  ASSERT_NE(single, nullptr);
  const int left = game->GetMatchesLeft();
  game->PieceClicked(single, 1);
  EXPECT_EQ(game->GetMatchesLeft(), left - 1);
  EXPECT_EQ(single->leaving, 1);
  const size_t from = sktest::LogText().size();
  game->PieceClicked(game->GetPiece(0, Paired(game)[0]), 1);
  EXPECT_TRUE(game->IsInputLocked());
  EXPECT_NE(sktest::LogText().find("MISTAKE", from), std::string::npos);
  EXPECT_NE(game->GetHelpScene(), nullptr) << "help 998 the first time";
}

TEST_F(TanglorMatchTest, GloamTargetsFollowTheDepthOrderAndPlacesOutsideItStayEmpty) {
  SeenTanglor* game = Play(1, {{"mixPieces", "6"}, {"backPieces", "0"}});
  ASSERT_NE(game, nullptr);
  const std::vector<int> order = {100, 101, 102, 103, 104, 105, 106, 107, 108, 109};
  struct Case {
    int start, span;
    int expect[5];
  };
  const Case cases[] = {
      {1, 1, {101, 102, 103, 104, 105}},
      {-3, 1, {107, 108, 109, -1, -1}},    // counted back from the end
      {-12, 1, {-1, -1, 100, 101, 102}},   // counted back past the start
      {2, -5, {102, 104, 106, 108, -1}},   // a step of the count / 5
      {0, 40, {100, -1, -1, -1, -1}},      // a step past the order
  };
  for (const Case& c : cases) {
    game->options.gloamStart = c.start;
    game->options.gloamSpan = c.span;
    for (int k = 0; k < 5; ++k)
      EXPECT_EQ(game->GloamTargetObject(order, k), c.expect[k]) << "start " << c.start << ", span " << c.span
                                                                << ", target " << k;
  }
  // On the board: deepest pair first; a target found with 12 left is worth 1200.
  game->options.gloamGame = 1;
  game->options.gloamStart = 0;
  game->options.gloamSpan = 1;
  const std::vector<int> board = game->GloamTargetOrder();
  ASSERT_EQ(board.size(), 6u);
  for (size_t k = 1; k < board.size(); ++k) {
    const int d0 = game->GetPiece(0, board[k - 1])->GetDepth() + game->GetPiece(1, board[k - 1])->GetDepth();
    const int d1 = game->GetPiece(0, board[k])->GetDepth() + game->GetPiece(1, board[k])->GetDepth();
    EXPECT_GE(d0, d1);
  }
  game->CreateGloamTargets();
  for (int k = 0; k < 5; ++k) {
    ASSERT_NE(game->GetGloamTarget(k), nullptr);
    EXPECT_EQ(game->GetGloamTarget(k)->objectId, board[k]);
  }
  game->Clocks().counterValue = 12;
  const size_t from = sktest::LogText().size();
  game->GloamMatch(game->GetPiece(0, board[2]));
  EXPECT_EQ(game->Points(ScoreTally::kGloam), 1200);
  EXPECT_EQ(game->GetGloamTarget(2)->leaving, 1);
  EXPECT_NE(sktest::LogText().find("GLOAM_MATCH_1", from), std::string::npos);
  game->GloamMatch(game->GetPiece(0, board[3]));
  EXPECT_NE(sktest::LogText().find("GLOAM_MATCH_2", from), std::string::npos);
  // The last target found wins the puzzle (game option 13 on).
  for (int k : {0, 1}) game->GloamMatch(game->GetPiece(0, board[k]));
  EXPECT_EQ(game->GetPiece(0, board[1])->lastMatch, 0);
  game->GloamMatch(game->GetPiece(0, board[4]));
  EXPECT_EQ(game->GetPiece(0, board[4])->lastMatch, 1);
}

TEST_F(TanglorMatchTest, FlyingDigitsLowestFirst) {
  SeenTanglor* game = Play(1, {{"mixPieces", "3"}, {"backPieces", "0"}});
  ASSERT_NE(game, nullptr);
  const size_t before = Popups().size();
  game->ShowNumberPopup(0, 0, 0, 400, 500, 2000);
  EXPECT_EQ(Popups().size(), before) << "0 shows nothing";
  game->ShowNumberPopup(305, 0, 0, 400, 500, 2000);
  std::vector<ScorePopup*> digits = Popups();
  ASSERT_EQ(digits.size(), before + 3);
  digits.erase(digits.begin(), digits.begin() + static_cast<long>(before));
  std::sort(digits.begin(), digits.end(), [](ScorePopup* a, ScorePopup* b) { return a->GetX() > b->GetX(); });
  const int frames[] = {5, 0, 3};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(digits[k]->GetFrame(), frames[k]) << "digit " << k;
    EXPECT_FLOAT_EQ(digits[k]->GetScaleX(), 2.0f);
  }
  EXPECT_EQ(digits[0]->GetX() - digits[1]->GetX(), 30);
}

TEST_F(TanglorMatchTest, AStyleShowsItsWordsAndQuoteAndTheConsoleChangesStrength) {
  SeenTanglor* game = Play(1, {{"mixPieces", "3"}, {"backPieces", "0"}});
  ASSERT_NE(game, nullptr);
  game->ShowStyle(3);
  EXPECT_EQ(game->GetPuzzleNumber(), 3);
  EXPECT_EQ(game->GetOptions().w1, u"Twin");
  EXPECT_EQ(game->GetOptions().w2, u"Stars");
  ASSERT_NE(game->GetBackground(), nullptr);
  EXPECT_FLOAT_EQ(game->GetBackground()->GetScaleX(), 0.5f);
  // The quote stands in the congrats text.
  CastMemberTextImage* quote = nullptr;
  for (CastMember* member : cast()->GetCastMembers())
    if (auto* text = dynamic_cast<CastMemberTextImage*>(member);
        text && text->GetText() == u"Every star shines brighter beside its twin.")
      quote = text;
  ASSERT_NE(quote, nullptr);
  EXPECT_EQ(quote->GetX(), 270);
  EXPECT_EQ(quote->GetY(), 529);
  PlayerStats* stats = script->GetPlayerStats();
  ASSERT_NE(stats, nullptr);
  stats->strength = 0;
  EXPECT_TRUE(game->OnCheatCode(u'q', -4, u""));
  EXPECT_EQ(stats->strength, -4);
}

TEST_F(TanglorMatchTest, SpecialsTakenScoreByThePairsLeft) {
  SeenTanglor* game = Play(1, {{"mixPieces", "3"}, {"backPieces", "0"}});
  ASSERT_NE(game, nullptr);
  // Letters and tiles are takeable (game option 12 off).
  app.GetGameOptions()->_gameOptions[GameOption::kRefuseLettersAndTiles] = false;
  game->options.w1 = u"a";
  game->options.coins = 1;
  game->options.puzzleTiles = 1;
  game->CreateLetters();
  game->CreateCoins();
  game->CreateTiles();
  game->Clocks().counterValue = 12;
  for (int kind : {TanglorGame::kLetterKind, TanglorGame::kCoinKind, TanglorGame::kTileKind}) {
    ASSERT_EQ(game->GetSpecials(kind).size(), 1u) << "kind " << kind;
    game->PieceClicked(game->GetSpecials(kind)[0], 1);
  }
  EXPECT_EQ(game->Points(ScoreTally::kLetter), 300);
  EXPECT_EQ(game->Points(ScoreTally::kCoin), 120);
  EXPECT_EQ(game->Points(ScoreTally::kTile), 600);
  EXPECT_EQ(game->GetMatchesLeft(), 12) << "specials are no matches";
}

// The quest title fades as the first letter of each puzzle is taken, and not
// again in that puzzle.
TEST_F(TanglorMatchTest, TheQuestTitleFadesOnTheFirstLetterOfEveryPuzzle) {
  for (int puzzle : {1, 2}) {
    SeenTanglor* game = Play(puzzle, {{"mixPieces", "2"}, {"backPieces", "0"}});
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->GetHud().theTitle, nullptr);
    game->SetQuestMode(1);
    game->DoState(TanglorGame::kPlay);
    game->options.w1 = u"ab";
    game->CreateLetters();
    ASSERT_EQ(game->GetSpecials(TanglorGame::kLetterKind).size(), 2u);
    game->GetHud().theTitle->SetAlpha(255);
    game->PieceGone(game->GetSpecials(TanglorGame::kLetterKind)[0]);
    Run(1100, 50);
    EXPECT_EQ(game->GetHud().theTitle->GetAlpha(), 0) << "puzzle " << puzzle;
    game->GetHud().theTitle->SetAlpha(255);
    game->PieceGone(game->GetSpecials(TanglorGame::kLetterKind)[1]);
    Run(1100, 50);
    EXPECT_EQ(game->GetHud().theTitle->GetAlpha(), 255) << "once a puzzle";
    script->DestroyGame();
    Run(20);
  }
}

TEST_F(TanglorMatchTest, DoublesOfTwoSizesMirror) {
  SeenTanglor* game = Play(11, {{"double", "1"}, {"doubleStyle", "3"}, {"mixPieces", "3"}});
  ASSERT_NE(game, nullptr);
  const int object = Paired(game)[0];
  TanglorPiece* copies[4];
  for (int layer = 0; layer < 4; ++layer) ASSERT_NE(copies[layer] = game->GetPiece(layer, object), nullptr);
  EXPECT_EQ(copies[0]->sizeFlag, 1);
  EXPECT_EQ(copies[2]->sizeFlag, 0);
  EXPECT_FALSE(game->Matches(copies[0], copies[2])) << "two sizes are two objects on the board";
  // Against a belt copy of the other size: the mirror, 10 s more on the clock outside a quest.
  const int elapsed = game->Clocks().elapsed;
  const size_t from = sktest::LogText().size();
  game->MirrorCheck(copies[0], copies[2]);
  EXPECT_NE(sktest::LogText().find("MATCH_MIRROR", from), std::string::npos);
  EXPECT_EQ(copies[0]->mirrored, 1);
  EXPECT_EQ(copies[2]->mirrored, 1);
  EXPECT_EQ(game->Clocks().elapsed, elapsed + 10);
  EXPECT_EQ(copies[2]->partnerSize, 0) << "the other board copy learns the size for its belt copy";
  game->MirrorCheck(copies[0], copies[1]);
  EXPECT_EQ(copies[2]->partnerSize, 1);
}

TEST_F(TanglorMatchTest, BoxesWithThreesTakeThePickAlongAndRefill) {
  SeenTanglor* game = Play(9, {{"gameStyle", "1"}, {"threes", "1"}, {"mixPieces", "4"}, {"backPieces", "0"}});
  ASSERT_NE(game, nullptr);
  TreadMill* belt = game->GetTreadMill();
  ASSERT_NE(belt, nullptr);
  int box = -1;
  for (int i = 0; i < 400 && box < 0; ++i) {
    Frame(50);
    for (int k = 0; k < TreadMill::kBoxes && box < 0; ++k)
      if (belt->GetBox(k)->GetPiece()) box = k;
  }
  ASSERT_GE(box, 0);
  TanglorPiece* held = belt->GetBox(box)->GetPiece();
  const int object = held->objectId;
  TanglorPiece* first = game->GetPiece(0, object);
  TanglorPiece* second = game->GetPiece(1, object);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  int other = -1;
  for (int o : Paired(game))
    if (o != object) other = o;
  const int left = game->GetMatchesLeft();
  // Another object after the first pick: a mistake, and it becomes the pick.
  game->PieceClicked(first, 1);
  ASSERT_GE(other, 0);
  game->PieceClicked(game->GetPiece(0, other), 1);
  EXPECT_EQ(game->GetFirstPick(), game->GetPiece(0, other));
  EXPECT_EQ(game->GetMisses(), 1);
  game->PieceClicked(first, 1);
  EXPECT_EQ(game->GetFirstPick(), first);
  EXPECT_EQ(game->GetMisses(), 2);
  game->PieceClicked(second, 1);
  EXPECT_EQ(game->GetMatchesLeft(), left - 1);
  EXPECT_EQ(belt->GetBox(box)->GetPiece(), nullptr) << "the box let its piece go";
  EXPECT_EQ(second->side, 1 - held->side);
  for (TanglorPiece* piece : {first, second, held}) EXPECT_EQ(piece->leaving, 1);
  EXPECT_EQ(first->side, TanglorPiece::kTreadSide);
  // The box sinks and takes a new piece.
  bool refilled = false;
  for (int i = 0; i < 200 && !refilled; ++i) {
    Frame(50);
    refilled = belt->GetBox(box)->GetPiece() != nullptr;
  }
  EXPECT_TRUE(refilled);
}

TEST_F(TanglorMatchTest, ASliceMatchAddsTheSlicePlaceToTheChainBonus) {
  SeenTanglor* game = Play(10, {{"gameStyle", "2"}, {"mixPieces", "4"}, {"backPieces", "0"}});
  ASSERT_NE(game, nullptr);
  TreadMill* belt = game->GetTreadMill();
  ASSERT_NE(belt, nullptr);
  TanglorPiece* riding = nullptr;
  for (int i = 0; i < 400 && !riding; ++i) {
    Frame(50);
    for (int k = 0; k < TreadMill::kSlices && !riding; ++k)
      if (TanglorPiece* piece = belt->GetSlice(k)->GetPiece(); piece && piece->leaving == 0) riding = piece;
  }
  ASSERT_NE(riding, nullptr);
  TanglorPiece* board = game->GetPiece(0, riding->objectId);
  ASSERT_NE(board, nullptr);
  game->SetQuestMode(1);
  const int before = game->Clocks().scoreValue;
  const int x = riding->GetX();
  game->PieceClicked(board, 1);
  EXPECT_EQ(game->Clocks().scoreValue - before, 100 + x);
  EXPECT_EQ(board->side, 1 - riding->side);
}

TEST_F(TanglorMatchTest, DragMatchStartsTheStarPhaseWithPairsLeft) {
  SeenTanglor* game = Play(18, {{"dragMatch", "2"}, {"mixPieces", "4"}, {"backPieces", "0"}, {"bigText", "Pairs"}});
  ASSERT_NE(game, nullptr);
  const size_t board = BoardPieces(game).size();
  const std::vector<int> pairs = Paired(game);
  for (int k = 0; k < 2; ++k) {
    const int object = pairs[k];
    game->PieceClicked(game->GetPiece(0, object), 1);
    game->PieceClicked(game->GetPiece(1, object), 1);
  }
  EXPECT_EQ(game->GetMatchesLeft(), 2);
  EXPECT_EQ(game->GetSpecials(TanglorGame::kStarKind).size(), 2u);
  EXPECT_EQ(game->GetOptions().dragMatch, 0);
  EXPECT_EQ(game->GetOptions().maxMatch, 1);
  EXPECT_EQ(game->GetOptions().upTop, 390);
  Run(3000, 50);
  EXPECT_LE(BoardPieces(game).size(), board);
  EXPECT_EQ(game->GetSpecials(TanglorGame::kStarKind).size(), 2u) << "play goes on: nothing made again";
  for (TanglorPiece* star : game->GetSpecials(TanglorGame::kStarKind)) {
    EXPECT_TRUE(star->IsVisible()) << "stars made in play show, though the board was shown before them";
    EXPECT_EQ(star->GetAlpha(), 255);
  }
  // The banner that announced the stars has glided away and faded by now:
  // nothing of it stands over the belt for the rest of the puzzle.
  Run(1000, 50);
  CastMemberImage* banner = game->GetBanner();
  ASSERT_NE(banner, nullptr);
  EXPECT_TRUE(!banner->IsVisible() || banner->GetAlpha() == 0);
}

// The puzzle's word glides down onto the closed doors and leaves with them:
// it does not stand over the belt under the help that follows the doors (a
// new player's first help, here).
TEST_F(TanglorHelpsOnTest, ThePuzzlesWordLeavesWithTheDoorsBeforeTheHelp) {
  script->LoadPlayerStats(u"Newcomer");
  SeenTanglor* game = Build(1, {{"bigText", "Pairs"}, {"mixPieces", "3"}, {"backPieces", "0"}}, false);
  ASSERT_NE(game, nullptr);
  for (int i = 0; i < 600 && !game->GetHelpScene(); ++i) Frame(20);
  ASSERT_NE(game->GetHelpScene(), nullptr) << "the first help comes after the doors";
  Run(1000, 50);
  CastMemberImage* banner = game->GetBanner();
  ASSERT_NE(banner, nullptr);
  EXPECT_TRUE(!banner->IsVisible() || banner->GetAlpha() == 0) << "the word stands under the help";
}

TEST_F(TanglorHelpsOnTest, AMatchMadeAsHelpTwoIsAskedForLeavesItOnTheScreen) {
  SeenTanglor* game = Play(1, {{"mixPieces", "3"}, {"backPieces", "0"}});
  ASSERT_NE(game, nullptr);
  game->SetQuestMode(1);
  ASSERT_EQ(game->GetHelpTopic2(), 2) << "puzzle 1's sayings hold a second help";
  const std::vector<int> pairs = Paired(game);
  ASSERT_EQ(pairs.size(), 3u);
  const size_t from = sktest::LogText().size();
  game->PieceClicked(game->GetPiece(0, pairs[0]), 1);
  game->PieceClicked(game->GetPiece(1, pairs[0]), 1);
  // Up to the frame that asks for the help (its state waits; the next
  // frame shows it). Input is open, so a second match can come in between:
  // the help waits for a quiet moment again, and then shows.
  const unsigned int due = game->watch.HelpTwoDueMs();
  ASSERT_NE(due, 0u);
  for (int i = 0; i < 1000 && !(script->Now() >= due && game->StateWaits()); ++i) Frame(10);
  ASSERT_TRUE(game->StateWaits());
  ASSERT_EQ(game->GetHelpTopic2(), 2) << "asked for, not shown yet";
  game->PieceClicked(game->GetPiece(0, pairs[1]), 1);
  game->PieceClicked(game->GetPiece(1, pairs[1]), 1);
  Run(TanglorGame::kHelpTwoQuietMs + 1000, 50);
  const std::string log = sktest::LogText().substr(from);
  EXPECT_NE(log.find("Help 2 shows"), std::string::npos);
  EXPECT_EQ(log.find("Help 0 shows"), std::string::npos) << "the second ask ended the help on the screen";
}

// The second help waits for a quiet moment, and the player is not quiet who
// presses anywhere (the HUD's bulb too: the help never takes that press) or
// has just answered No to "Leave this puzzle?" (dialog 102, item 2): either,
// a moment before it is due, puts it off by the whole wait.
TEST_F(TanglorHelpsOnTest, APressOrAnAnsweredQuestionPutsHelpTwoOff) {
  const struct {
    const char* what;
    std::function<void()> act;
  } cases[] = {
      {"a press on nothing", [this] { Click(5, 5); }},
      {"No to the question", [this] { script->DialogButtonClicked(102, 2, 1); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SeenTanglor* game = Play(1, {{"mixPieces", "3"}, {"backPieces", "0"}});
    ASSERT_NE(game, nullptr);
    game->SetQuestMode(1);
    const std::vector<int> pairs = Paired(game);
    ASSERT_EQ(pairs.size(), 3u);
    game->PieceClicked(game->GetPiece(0, pairs[0]), 1);
    game->PieceClicked(game->GetPiece(1, pairs[0]), 1);
    const unsigned int due = game->watch.HelpTwoDueMs();
    ASSERT_NE(due, 0u);
    while (script->Now() + 20 < due) Frame(10);
    c.act();
    Run(TanglorGame::kHelpTwoQuietMs - 1000, 50);
    EXPECT_EQ(game->GetHelpTopic2(), 2) << "put off";
    Run(2000, 50);
    EXPECT_EQ(game->GetHelpTopic2(), 0) << "shown once the player is quiet";
    script->DestroyGame();
    Run(20);
  }
}

// A quest's skip arrow is off until the heap is lost twice: the pointer on
// it says so under it, and the words go as the pointer leaves. Free play
// has no such words.
TEST_F(TanglorMatchTest, ASkipArrowThatIsOffSaysWhyUnderThePointer) {
  SeenTanglor* game = Play(1, {{"mixPieces", "3"}, {"backPieces", "0"}});
  ASSERT_NE(game, nullptr);
  ASSERT_NE(game->GetHud().skipButton, nullptr);
  ASSERT_NE(game->GetHud().skipWhy, nullptr);
  const int x = game->GetHud().skipButton->GetX() + game->GetHud().skipButton->GetW() / 2;
  const int y = game->GetHud().skipButton->GetY() + game->GetHud().skipButton->GetH() / 2;
  const auto pointAt = [this](int px, int py) {
    app.OnMouseMove(static_cast<uint16_t>(px), static_cast<uint16_t>(py), 0, 0, false, false, false, false);
    Frame();
  };
  // A box wider than its words, as the shipped font's are.
  game->GetHud().skipWhy->SetDimensions(900, game->GetHud().skipWhy->GetH());
  for (int quest : {0, 1}) {
    SCOPED_TRACE(quest ? "a quest" : "free play");
    game->SetQuestMode(quest);
    game->Rules().skipDisabled = 1;
    game->EnableButtons(true);
    ASSERT_FALSE(game->GetHud().skipButton->GetEnabled());
    pointAt(x, y);
    EXPECT_EQ(game->GetHud().skipWhy->IsVisible(), quest == 1);
    if (quest == 1) {
      EXPECT_EQ(game->GetHud().skipWhy->GetText(), Resources::GetString(u"SkipOffHeap"));
      EXPECT_GE(game->GetHud().skipWhy->GetY(), game->GetHud().skipButton->GetY() + game->GetHud().skipButton->GetH())
          << "under the arrow";
      // The words end where the arrow ends, on the screen: the last of them
      // (" it.") ran past the screen's right edge.
      SDL_Surface* words = game->GetHud().skipWhy->GetMySurface();
      ASSERT_NE(words, nullptr);
      int inked = -1;
      for (int x = 0; x < words->w; ++x)
        for (int y = 0; y < words->h && inked < x; ++y)
          if (sktest::PixelAt(words, x, y).a > 0) inked = x;
      const int end = game->GetHud().skipButton->GetX() + game->GetHud().skipButton->GetW();
      EXPECT_LE(game->GetHud().skipWhy->GetX() + inked, end);
      EXPECT_GE(game->GetHud().skipWhy->GetX() + inked, end - 4);
    }
    pointAt(512, 400);
    EXPECT_FALSE(game->GetHud().skipWhy->IsVisible());
  }
}

// The early puzzles' second help ("Stuck? ...") comes once the player has
// stopped clicking a while after the first match, never right after it: the
// click meant for the next pair is the board's, and a click puts it off.
TEST_F(TanglorMatchTest, TheFirstMatchOfAnEarlyPuzzleAsksForHelpTwoOnceThePlayerStopsClicking) {
  for (bool quick : {false, true}) {
    SCOPED_TRACE(quick ? "the last pair at once" : "the last pair after the help");
    SeenTanglor* game = Play(1, {{"mixPieces", "2"}, {"backPieces", "0"}});
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->GetHelpTopic2(), 2) << "puzzle 1's sayings hold a second help";
    const std::vector<int> pairs = Paired(game);
    ASSERT_EQ(pairs.size(), 2u);
    game->PieceClicked(game->GetPiece(0, pairs[0]), 1);
    game->PieceClicked(game->GetPiece(1, pairs[0]), 1);
    Run(500, 50);
    EXPECT_FALSE(game->IsInputLocked()) << "the next click is the player's";
    TanglorPiece* next = game->GetPiece(0, pairs[1]);
    if (!quick) {
      Run(TanglorGame::kHelpTwoQuietMs - 1000, 50);
      EXPECT_EQ(game->GetHelpTopic2(), 2) << "not while the player may still be at it";
      // A click (a pick, and the same piece again to let it go) puts it off.
      game->PieceClicked(next, 1);
      game->PieceClicked(next, 1);
      Run(TanglorGame::kHelpTwoQuietMs - 500, 50);
      EXPECT_EQ(game->GetHelpTopic2(), 2) << "put off by the click";
      Run(1000, 50);
      EXPECT_EQ(game->GetHelpTopic2(), 0) << "help 2 was shown (or passed over with helps off)";
      EXPECT_FALSE(game->IsInputLocked());
    }
    game->PieceClicked(next, 1);
    game->PieceClicked(game->GetPiece(1, pairs[1]), 1);
    for (int i = 0; i < 300 && !game->IsWon(); ++i) Frame(25);
    EXPECT_TRUE(game->IsWon());
    script->DestroyGame();
    Run(20);
  }
}

// What a click on a board piece does, by style and the picks so far: on the
// board pairs (and threes without "maxMatch") pick, pair or miss; threes
// with "maxMatch" take a second pick of the first's object; on the belt a
// set of three begins on the board and every other click matches against
// the belt.
TEST(TanglorPick, WhatAClickDoesByStyleAndPicks) {
  using Pick = TanglorGame::Pick;
  struct Case {
    const char* what;
    bool belt, threes, maxMatch, hasFirst, hasSecond, sameObject, matches;
    Pick pick;
  };
  const Case cases[] = {
      {"board: a first pick", false, false, false, false, false, false, false, Pick::kFirst},
      {"board: a pair", false, false, false, true, false, true, true, Pick::kPair},
      {"board: no pair", false, false, false, true, false, false, false, Pick::kNoPair},
      {"board threes: as pairs", false, true, false, true, false, true, true, Pick::kPair},
      {"board threes and pairs: a second pick", false, true, true, true, false, true, true, Pick::kSecond},
      {"board threes and pairs: another object", false, true, true, true, false, false, false, Pick::kWrongForSet},
      {"board threes and pairs: the third", false, true, true, true, true, true, true, Pick::kPair},
      {"board threes and pairs: a wrong third", false, true, true, true, true, false, false, Pick::kNoPair},
      {"belt pairs: any click", true, false, false, false, false, false, false, Pick::kBelt},
      {"belt pairs: with a pick", true, false, true, true, true, false, false, Pick::kBelt},
      {"belt threes: a first pick", true, true, false, false, false, false, false, Pick::kFirst},
      {"belt threes: the same object", true, true, false, true, false, true, true, Pick::kBelt},
      {"belt threes: another object", true, true, false, true, false, false, false, Pick::kWrongForSet},
      {"belt threes and pairs: the same object", true, true, true, true, false, true, true, Pick::kBelt},
      {"belt threes and pairs: another object", true, true, true, true, false, false, false, Pick::kWrongForSet},
      {"belt threes and pairs: with a second", true, true, true, true, true, false, false, Pick::kNothing},
  };
  for (const Case& c : cases) {
    TanglorGame::PickState state;
    state.belt = c.belt;
    state.threes = c.threes;
    state.maxMatch = c.maxMatch;
    state.hasFirst = c.hasFirst;
    state.hasSecond = c.hasSecond;
    state.sameObject = c.sameObject;
    state.matches = c.matches;
    EXPECT_EQ(TanglorGame::ChoosePick(state), c.pick) << c.what;
  }
}

// The steps of the rule state: a burst of quick mistakes pauses play at its
// third within two seconds of its first (an older first starts a new burst;
// the pause's end clears it), and a piece jumps to another quarter at most
// once a second, the program's first jump at any time (the clock wraps).
TEST(TanglorRuleSteps, MistakeBurstsAndQuarterJumps) {
  constexpr int kPauseEnds = -1;
  struct Burst {
    const char* what;
    std::vector<int> seconds;
    std::vector<bool> pauses;
  };
  const Burst bursts[] = {
      {"three within two seconds", {10, 11, 12}, {false, false, true}},
      {"the third two seconds after the first", {10, 10, 12}, {false, false, true}},
      {"a gap past two seconds starts again", {10, 11, 13, 14, 15}, {false, false, false, false, true}},
      {"a fourth before the pause ends", {10, 10, 10, 10}, {false, false, true, false}},
      {"after the pause a new burst", {10, 10, 10, kPauseEnds, 11, 11, 11}, {false, false, true, false, false, true}},
  };
  for (const Burst& b : bursts) {
    TanglorGame::RuleState state;
    std::vector<bool> pauses;
    for (int now : b.seconds)
      if (now == kPauseEnds)
        TanglorGame::EndMistakeBurst(state);
      else
        pauses.push_back(TanglorGame::CountMistake(state, now));
    EXPECT_EQ(pauses, b.pauses) << b.what;
  }

  struct Jumps {
    const char* what;
    std::vector<unsigned int> ms;
    std::vector<bool> taken;
  };
  const Jumps jumps[] = {
      {"the first in the program's first second, then a second apart", {500, 1200, 1500}, {true, false, true}},
      {"across the clock's wrap", {0xFFFFFF00u, 0x100u, 0x2E8u}, {true, false, true}},
  };
  for (const Jumps& j : jumps) {
    TanglorGame::RuleState state;
    std::vector<bool> taken;
    for (unsigned int now : j.ms) taken.push_back(TanglorGame::TakeQuarterJump(state, now));
    EXPECT_EQ(taken, j.taken) << j.what;
  }
}

}  // namespace
