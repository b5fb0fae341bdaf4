// The main puzzle's end on a stepped clock: the results' ten rows counted
// from the puzzle's figures; a won (or skipped) board sent away in its order
// and recorded once; in a quest the unveiled picture, the rows counting up
// and the OK button that moves on; the countdown running out in grid layout;
// help 2 and a restart asked for during a pause; the flashlight variant; the
// shipped results panel inside the board's frame.
#include <SDL/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <locale>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "stagekit2/core/StringUtils.h"
#include "stagekit2/core/TextFormat.h"
#include "stagekit2/members/CastMemberTextImage.h"
#include "stagekit2/smart/ScreenObject.h"
#include "stagekit2/smart/SmartNotifyKind.h"
#include "stagekit2/smart/SmartScreen.h"
#include "tanglor3/shell/TreadMill.h"
#include "tanglor3/shell/TreadMillSlice.h"
#include "tests/shell/TanglorKit.h"

namespace {

using tanglorkit::SeenTanglor;

// Row r's line on the results panel.
int RowY(int row) { return 29 * (row + 7) - (row == 0 ? 30 : 0) + (row == 9 ? 36 : 0); }

// The shipped results panel, where the layout of cfg/minigames/tanglor.cfg
// puts it: behind the board's frame (the top bar and the side and bottom
// pieces lie in front of it), so nothing of it but its faint shadow may lie
// under them, or its rim is cut off.
TEST(ShippedResultsPanel, ItShowsWholeInsideTheBoardsFrame) {
  ConfigFile layout(Text::Widen(sktest::Content("cfg/minigames/tanglor.cfg")), true);
  struct Placed {
    SDL_Surface* picture = nullptr;
    Pt at;
  };
  const auto place = [&layout](const std::u16string& name) {
    Placed placed;
    for (const std::u16string& section : layout.GetSectionsThatStartWith(u"object")) {
      if (layout.Value(section, u"whoAmI", u"").Text() != name) continue;
      placed.at = layout.ValueAsPoint(section, u"pos", Pt(0, 0));
      const std::string file = Text::Narrow(layout.Value(section, u"imgName", u"").Text());
      placed.picture = IMG_Load(sktest::Content(file).c_str());
    }
    return placed;
  };
  const Placed panel = place(u"resultsScreen");
  ASSERT_NE(panel.picture, nullptr);
  // The panel's plain dark ground may lie under the frame; what is drawn on
  // it (the rim, the rows) may not: a pixel counts once it stands clearly
  // apart from the ground (the rim's faint outer line blends into it).
  const auto ground = sktest::PixelAt(panel.picture, panel.picture->w / 2, 1);
  const auto drawn = [&ground](const auto& pixel) {
    const auto apart = [](int a, int b) { return std::abs(a - b) > 64; };
    return pixel.a >= 128 && (apart(pixel.r, ground.r) || apart(pixel.g, ground.g) || apart(pixel.b, ground.b));
  };
  for (const char16_t* piece : {u"top", u"left", u"right", u"bottom"}) {
    const Placed frame = place(piece);
    ASSERT_NE(frame.picture, nullptr) << Text::Narrow(piece);
    const SDL_Rect over{static_cast<Sint16>(frame.at.x), static_cast<Sint16>(frame.at.y),
                        static_cast<Uint16>(frame.picture->w), static_cast<Uint16>(frame.picture->h)};
    int covered = 0;
    for (int y = 0; y < panel.picture->h; ++y)
      for (int x = 0; x < panel.picture->w; ++x) {
        const int sx = panel.at.x + x, sy = panel.at.y + y;
        if (sx < over.x || sx >= over.x + over.w || sy < over.y || sy >= over.y + over.h) continue;
        if (drawn(sktest::PixelAt(panel.picture, x, y))) ++covered;
      }
    EXPECT_EQ(covered, 0) << "pixels of the panel under " << Text::Narrow(piece);
    SDL_FreeSurface(frame.picture);
  }
  SDL_FreeSurface(panel.picture);
}

TEST(TanglorResultRows, TheTenRowsFromThePuzzlesFigures) {
  using Tally = TanglorGame::Tally;
  Tally full;
  full.totalBefore = 1000;
  full.puzzleScore = 500;
  full.coinPoints = 120;
  full.letterPoints = 300;
  full.tilePoints = 600;
  full.gloamPoints = 1200;
  full.lapsLeft = 40;
  full.strengthUsed = 50;
  full.hits = 19;
  full.misses = 1;
  struct Case {
    const char* what;
    Tally tally;
    int lapBonus, accuracy, accuracyBonus;
  };
  auto with = [&full](auto change) {
    Tally t = full;
    change(t);
    return t;
  };
  const Case cases[] = {
      {"95 % and 40 laps at strength 50", full, 200 * 40, 95, 15 * 15 * 25},
      {"a hidden counter earns no lap bonus", with([](Tally& t) { t.counterShown = false; }), 0, 95, 5625},
      {"a skipped puzzle: no laps, no accuracy", with([](Tally& t) { t.skipped = true; }), 0, 0, 0},
      {"exactly 80 %", with([](Tally& t) { t.hits = 8, t.misses = 2; }), 8000, 80, 0},
      {"81 %", with([](Tally& t) { t.hits = 81, t.misses = 19; }), 8000, 81, 25},
      {"no hit counts as one", with([](Tally& t) { t.hits = 0, t.misses = 0; }), 8000, 100, 400 * 25},
      {"strength 10, one lap", with([](Tally& t) { t.strengthUsed = 10, t.lapsLeft = 1; }), 160, 95, 5625},
  };
  for (const Case& c : cases) {
    const std::array<int, 10> rows = TanglorGame::ResultRows(c.tally);
    EXPECT_EQ(rows[0], 1000) << c.what;
    EXPECT_EQ(rows[1], 500) << c.what;
    EXPECT_EQ(rows[2], 120) << c.what;
    EXPECT_EQ(rows[3], 300) << c.what;
    EXPECT_EQ(rows[4], 600) << c.what;
    EXPECT_EQ(rows[5], 1200) << c.what;
    EXPECT_EQ(rows[6], c.lapBonus) << c.what;
    EXPECT_EQ(rows[7], c.accuracy) << c.what;
    EXPECT_EQ(rows[8], c.accuracyBonus) << c.what;
    EXPECT_EQ(rows[9], 1000 + 500 + 120 + 300 + 600 + 1200 + c.lapBonus + c.accuracyBonus) << c.what;
  }
}

class TanglorFlowTest : public tanglorkit::TanglorStage {
 protected:
  TanglorFlowTest() {
    Resources::PurgeCfg(u"CFG_RESULTS");
    Resources::RegisterCfgName(u"CFG_RESULTS", Text::Widen(sktest::Content("cfg/results.cfg")));
  }

  // The two copies of each pair still on the board, in object order.
  static std::vector<std::pair<TanglorPiece*, TanglorPiece*>> Pairs(SeenTanglor* game) {
    std::vector<std::pair<TanglorPiece*, TanglorPiece*>> pairs;
    for (int object = 0; object < TanglorGame::kObjects; ++object) {
      TanglorPiece* a = game->GetPiece(0, object);
      TanglorPiece* b = game->GetPiece(1, object);
      if (a && b && a->leaving == 0 && b->leaving == 0) pairs.emplace_back(a, b);
    }
    return pairs;
  }
  CastMemberImage* GameMember(SeenTanglor* game, const char16_t* name) {
    ScreenObject* object = game->GetGameScreen()->GetScreenObjectByWhoAmI(name, false);
    return object ? object->_member : nullptr;
  }
  ScreenObject* HudObject(SeenTanglor* game, const char16_t* name) {
    return game->GetHudScreen()->GetScreenObjectByWhoAmI(name, false);
  }
  // Free play plays its puzzles in place: the puzzle won as the skip button
  // wins it, and puzzle n played on by the same game.
  void NextInPlace(SeenTanglor* game, int n) {
    game->PuzzleSolved();
    for (int i = 0; i < 400 && script->GetFlow().currentPuzzle != n; ++i) Frame(25);
    ASSERT_EQ(script->GetFlow().currentPuzzle, n);
    RunUntilLaid(game);
    RunUntilPlay(game);
    ASSERT_EQ(SeenTanglor::live, game);
  }
};

TEST_F(TanglorFlowTest, ASkipWinsOnceAndTheBoardLeavesSinglesFirstThenPairsThenStars) {
  SeenTanglor* game = Play(1, {{"mixPieces", "3"}, {"backPieces", "2"}, {"stars", "2"}});
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(game->GetMatchesLeft(), 3);
  auto pairs = Pairs(game);
  ASSERT_EQ(pairs.size(), 3u);
  game->PieceClicked(pairs[0].first, 1);
  game->PieceClicked(pairs[0].second, 1);
  ASSERT_EQ(game->GetMatchesLeft(), 2);

  // What waits on the board, by kind: its leave time is noted as it goes.
  struct Waiting {
    TanglorPiece* piece;
    char kind;
    int leftAt = -1;
  };
  std::vector<Waiting> waiting;
  for (TanglorPiece* piece : game->AllPieces())
    if (piece->leaving == 0) waiting.push_back({piece, piece->star != 0 ? 'S' : piece->single != 0 ? '1' : 'P'});
  ASSERT_EQ(std::count_if(waiting.begin(), waiting.end(), [](const Waiting& w) { return w.kind == '1'; }), 2);
  ASSERT_EQ(std::count_if(waiting.begin(), waiting.end(), [](const Waiting& w) { return w.kind == 'P'; }), 4);
  ASSERT_EQ(std::count_if(waiting.begin(), waiting.end(), [](const Waiting& w) { return w.kind == 'S'; }), 2);

  const size_t from = sktest::LogText().size();
  game->PuzzleSolved();  // as the skip button scores a puzzle
  EXPECT_EQ(game->GetMatchesLeft(), 0) << "the matches left are cleared";
  for (int t = 0; t <= 2000; t += 5) {
    for (Waiting& w : waiting)
      if (w.leftAt < 0 && w.piece->leaving != 0) w.leftAt = t;
    Frame(5);
  }
  std::sort(waiting.begin(), waiting.end(), [](const Waiting& a, const Waiting& b) { return a.leftAt < b.leftAt; });
  std::string order;
  for (const Waiting& w : waiting) order += w.kind;
  EXPECT_EQ(order, "11PPPPSS");
  // 15 ms a piece; 50 more after the singles, 20 more after the pairs.
  const int gaps[] = {15, 15 * 51, 15, 15, 15, 15 * 21, 15};
  for (size_t k = 0; k + 1 < waiting.size(); ++k)
    EXPECT_NEAR(waiting[k + 1].leftAt - waiting[k].leftAt, gaps[k], 5) << "after piece " << k << " of " << order;

  game->CheckSolved();  // the solved check again finds the win recorded
  Run(3000, 50);
  const std::string log = sktest::LogText().substr(from);
  EXPECT_EQ(Count(log, ", Won"), 1) << log;
  EXPECT_EQ(Stored(u"game17", u"stats").substr(0, 1), "c");
}

TEST_F(TanglorFlowTest, InAQuestThePictureIsUnveiledTheRowsCountUpAndOkMovesOn) {
  const std::map<std::string, std::string> keys = {{"mixPieces", "2"}, {"backPieces", "1"}};
  SeenTanglor* game = Play(1, keys);
  ASSERT_NE(game, nullptr);
  game->SetQuestMode(1);
  Reread(game, 1, keys);
  game->SetCountdown(40);
  auto pairs = Pairs(game);
  ASSERT_EQ(pairs.size(), 2u);
  // A miss, then both pairs.
  game->PieceClicked(pairs[0].first, 1);
  game->PieceClicked(pairs[1].first, 1);
  game->PieceClicked(pairs[1].second, 1);
  game->PieceClicked(pairs[0].first, 1);
  game->PieceClicked(pairs[0].second, 1);
  ASSERT_EQ(game->GetMatchesLeft(), 0);
  auto* word0 = static_cast<CastMemberTextImage*>(HudObject(game, u"line0")->_member);
  auto* word1 = static_cast<CastMemberTextImage*>(HudObject(game, u"line1")->_member);
  const std::string spelled[2] = {Text::Narrow(word0->GetText()), Text::Narrow(word1->GetText())};

  CastMemberImage* background = game->GetBackground();
  CastMemberImage* panel = GameMember(game, u"resultsScreen");
  ASSERT_NE(background, nullptr);
  ASSERT_NE(panel, nullptr);
  const int homeX = background->GetX();
  const int homeY = background->GetY();
  EXPECT_GT(background->GetTransformDegree(18), 90) << "veiled in play";
  for (int i = 0; i < 400 && !game->IsWon(); ++i) Frame(25);
  ASSERT_TRUE(game->IsWon());
  const std::array<int, 10> rows = game->GetResults();
  EXPECT_EQ(rows[6], (game->GetStrengthUsed() + 150) * game->GetLapsLeft());
  EXPECT_EQ(rows[7], 66) << "two hits, one miss";
  EXPECT_EQ(rows[8], 0);
  EXPECT_EQ(rows[9], rows[0] + rows[1] + rows[2] + rows[3] + rows[4] + rows[5] + rows[6] + rows[8]);
  EXPECT_EQ(Stored(u"game17", u"curScore"), std::to_string(rows[9]));

  // The unveiling: the veil lifts (18, then 13), then the picture shrinks beside the panel.
  for (int i = 0; i < 400 && !panel->IsVisible(); ++i) Frame(25);
  ASSERT_TRUE(panel->IsVisible());
  EXPECT_EQ(background->GetTransformDegree(18), 0);
  EXPECT_EQ(background->GetTransformDegree(13), 0);
  Run(600, 25);
  EXPECT_FLOAT_EQ(background->GetScaleX(), 0.5f);
  EXPECT_EQ(background->GetX(), homeX - background->GetW() / 4 + 14);
  EXPECT_EQ(background->GetY(), homeY - background->GetH() / 4 + 8);

  // The rows arrive one by one; the lap row shows its factors, then its product.
  auto* lapValue = static_cast<CastMemberTextImage*>(GameMember(game, u"resultsNum7"));
  ASSERT_NE(lapValue, nullptr);
  bool factorsSeen = false;
  for (int i = 0; i < 800 && game->GetResultsCursor() <= 10; ++i) {
    if (Text::Narrow(lapValue->GetText()).find(" X ") != std::string::npos) factorsSeen = true;
    Frame(25);
  }
  ASSERT_GT(game->GetResultsCursor(), 10) << "every row counted";
  // The counters and their plates made way below the results: wholly below
  // the window's foot, none of them cut by it. The belt's lamps made way to
  // the left and stay whole on the screen.
  for (CastMemberImage* member :
       {game->screen.CounterBox(), game->LapsBox(), static_cast<CastMemberImage*>(game->GetHud().counter),
        static_cast<CastMemberImage*>(game->LapsCounter())}) {
    ASSERT_NE(member, nullptr);
    if (member->IsVisible()) {
      EXPECT_GE(member->GetY(), 768) << Text::Narrow(member->GetName()) << " at y " << member->GetY() << ", "
                                     << member->GetH() << " high, is cut by the window's foot";
    }
  }
  for (int k = 0; k < 4; ++k) {
    CastMemberImage* lamp = game->Light(k);
    ASSERT_TRUE(lamp && lamp->IsVisible());
    EXPECT_GE(lamp->GetX(), 0) << "lamp " << k << " is cut by the window's left edge";
  }
  EXPECT_TRUE(factorsSeen);
  EXPECT_EQ(Text::Narrow(lapValue->GetText()), Text::Narrow(StringUtils::FormatNum(rows[6], std::locale())));
  Run(500, 25);
  // Under the picture the two word texts keep what play left in them: the
  // results put no words of their own there.
  EXPECT_EQ(Text::Narrow(word0->GetText()), spelled[0]);
  EXPECT_EQ(Text::Narrow(word1->GetText()), spelled[1]);
  for (int row = 0; row < 10; ++row) {
    CastMemberImage* label = GameMember(game, Text::Widen("resultsText" + std::to_string(row + 1)).c_str());
    CastMemberImage* value = GameMember(game, Text::Widen("resultsNum" + std::to_string(row + 1)).c_str());
    const bool shown = row == 0 || rows[row] != 0;
    EXPECT_EQ(label->IsVisible(), shown) << "row " << row;
    EXPECT_EQ(value->IsVisible(), shown) << "row " << row;
    if (!shown) continue;
    EXPECT_EQ(label->GetY(), RowY(row)) << "row " << row;
    EXPECT_EQ(value->GetY(), RowY(row)) << "row " << row;
    EXPECT_EQ(value->GetX(), 806) << "row " << row;
    EXPECT_LT(label->GetPriority(), panel->GetPriority()) << "in front of the panel";
  }

  // The stretch button: the picture full size, then half again; a pointer
  // passing is no click. The panel's OK gives way to the full-size picture
  // (it would float over its middle) and comes back with the panel.
  ScreenObject* ok = HudObject(game, u"okButton");
  ASSERT_NE(ok, nullptr);
  Run(2500, 25);
  EXPECT_EQ(ok->_member->GetAlpha(), 255);
  ScreenObject* stretch = game->GetGameScreen()->GetScreenObjectByWhoAmI(u"stretch", false);
  ASSERT_NE(stretch, nullptr);
  game->Notify(stretch, 0, kSmartPointerEntered, 0);
  EXPECT_FALSE(game->IsBackgroundFull());
  game->Notify(stretch, 0, kSmartClicked, 0);
  Run(600, 25);
  EXPECT_TRUE(game->IsBackgroundFull());
  EXPECT_EQ(background->GetX(), homeX);
  EXPECT_FALSE(ok->_member->IsVisible()) << "the OK over the full-size picture";
  game->Notify(stretch, 0, kSmartClicked, 0);
  Run(600, 25);
  EXPECT_FALSE(game->IsBackgroundFull());

  ASSERT_TRUE(ok->_member->IsVisible());
  EXPECT_EQ(ok->_member->GetAlpha(), 255);
  const int step = script->GetFlow().currentPuzzle;
  EXPECT_TRUE(game->Notify(ok, 0, kSmartClicked, 0));
  EXPECT_EQ(script->GetFlow().currentPuzzle, step + 1) << "OK moves on";
  game->Notify(ok, 0, kSmartClicked, 0);
  EXPECT_EQ(script->GetFlow().currentPuzzle, step + 1) << "a second click is not a second leave";
}

TEST_F(TanglorFlowTest, OutsideAQuestTheWonPuzzleLeavesWithoutResults) {
  SeenTanglor* game = Play(1, {{"mixPieces", "1"}, {"backPieces", "0"}});
  ASSERT_NE(game, nullptr);
  auto pairs = Pairs(game);
  ASSERT_EQ(pairs.size(), 1u);
  game->PieceClicked(pairs[0].first, 1);
  game->PieceClicked(pairs[0].second, 1);
  for (int i = 0; i < 600 && !game->IsWon(); ++i) Frame(25);
  ASSERT_TRUE(game->IsWon());
  Run(3000, 25);
  EXPECT_FALSE(GameMember(game, u"resultsScreen")->IsVisible());
  EXPECT_EQ(game->GetResultsCursor(), 0);
  EXPECT_EQ(script->GetFlow().currentPuzzle, 2);
}

TEST_F(TanglorFlowTest, TimeUpInGridLayoutClicksThePairsAwayWithoutScoring) {
  // A board of three pairs, then played as a grid (the fixture's catalogue
  // is too small for a grid's singles).
  SeenTanglor* game = Play(1, {{"mixPieces", "3"}, {"backPieces", "0"}});
  ASSERT_NE(game, nullptr);
  Reread(game, 1, {{"mixPieces", "3"}, {"backPieces", "0"}, {"gridLock", "1"}});
  ASSERT_EQ(Pairs(game).size(), 3u);
  game->PieceClicked(Pairs(game)[2].first, 1);
  ASSERT_NE(game->GetFirstPick(), nullptr);
  const size_t states = script->states.size();
  game->TimesUp();
  EXPECT_EQ(game->GetFirstPick(), nullptr) << "the selection is dropped";
  Run(50, 10);
  EXPECT_NE(std::find(script->states.begin() + states, script->states.end(), 99999), script->states.end())
      << "MyScript is asked for its idle state";
  Run(100, 10);
  EXPECT_TRUE(game->IsTimeUpLocked());
  EXPECT_EQ(Pairs(game).size(), 2u) << "the first pair, at once";
  Run(1500, 50);
  EXPECT_EQ(Pairs(game).size(), 1u) << "then one pair each 1.5 s";
  Run(1500, 50);
  EXPECT_EQ(Pairs(game).size(), 0u);
  EXPECT_EQ(game->GetMatchesLeft(), 3) << "pairs clicked for the player do not count";
  EXPECT_FALSE(game->AutoSolveStep()) << "nothing is left to click";
}

// The grid layout never starts the belt: its laps are never run, the counter
// stays hidden, and a quest's win earns no lap bonus for them. The singles
// left on the board leave after the win without holding up the results.
TEST_F(TanglorFlowTest, AQuestsGridWinEarnsNoBonusForLapsThatNeverRanAndShowsItsResults) {
  const std::map<std::string, std::string> keys = {{"mixPieces", "2"}, {"backPieces", "2"}, {"gridLock", "1"}};
  SeenTanglor* game = Play(1, {{"mixPieces", "2"}, {"backPieces", "2"}});
  ASSERT_NE(game, nullptr);
  game->SetQuestMode(1);
  Reread(game, 1, keys);
  EXPECT_NE(game->ShowsCounter(), 1);
  const auto pairs = Pairs(game);
  ASSERT_EQ(pairs.size(), 2u);
  for (const auto& [a, b] : pairs) {
    game->PieceClicked(a, 1);
    game->PieceClicked(b, 1);
  }
  for (int i = 0; i < 400 && !game->IsWon(); ++i) Frame(25);
  ASSERT_TRUE(game->IsWon());
  EXPECT_GT(game->GetLapsLeft(), 0) << "laps were left";
  const std::array<int, 10> rows = game->GetResults();
  EXPECT_EQ(rows[6], 0) << "no lap bonus";
  EXPECT_EQ(rows[7], 100);
  EXPECT_EQ(rows[9], rows[0] + rows[1] + rows[8]);
  CastMemberImage* panel = GameMember(game, u"resultsScreen");
  ASSERT_NE(panel, nullptr);
  for (int i = 0; i < 800 && !panel->IsVisible(); ++i) Frame(25);
  EXPECT_TRUE(panel->IsVisible()) << "the results follow the win";
}

// The flashlight variant: the board is dark but for the spot from the start of
// play, without the belt, until the win lights it all.
TEST_F(TanglorFlowTest, TheFlashlightDarkensAllButTheSpotFromPlayToTheWin) {
  Resources::RegisterImageResourceName(u"IMG_TANGLOR_SPOT", u"images/minigames/Tanglor/flashSpot.png,1,1,perpixel");
  SeenTanglor* game = Build(1, {{"mixPieces", "2"}, {"backPieces", "0"}, {"useFlashLight", "1"}});
  ASSERT_NE(game, nullptr);
  CastMemberImage* spot = game->GetFlashlight().spot;
  ASSERT_NE(spot, nullptr);
  EXPECT_FALSE(spot->IsVisible()) << "off while the board is laid";
  RunUntilPlay(game);
  ASSERT_FALSE(game->IsInputLocked());
  EXPECT_TRUE(spot->IsVisible());
  EXPECT_EQ(spot->GetX() + spot->GetW() / 2, 400);
  EXPECT_EQ(spot->GetY() + spot->GetH() / 2, 300);
  int dark = 0;
  for (CastMemberImage* tile : game->GetFlashlight().tiles) dark += tile->IsVisible() ? 1 : 0;
  EXPECT_GT(dark, 150) << "dark but for the tiles under the spot";
  EXPECT_LT(dark, 200);
  game->OnKey(SDLK_f, KMOD_NONE);
  Run(1500, 50);
  game->OnKey(SDLK_f, KMOD_NONE);
  for (int i = 0; i < 200 && !game->IsWon(); ++i) Frame(50);
  ASSERT_TRUE(game->IsWon());
  EXPECT_TRUE(game->IsFlashlightRevealed());
  EXPECT_FALSE(spot->IsVisible());
  script->DestroyGame();
  Frame();
  Resources::PurgeImageResource(u"IMG_TANGLOR_SPOT");
}

TEST_F(TanglorFlowTest, TimeUpOnAnOpenBoardOnlyBrightensTheStage) {
  SeenTanglor* game = Play(1, {{"mixPieces", "2"}, {"backPieces", "0"}});
  ASSERT_NE(game, nullptr);
  game->TimesUp();
  Run(2000, 50);
  EXPECT_FALSE(game->IsTimeUpLocked());
  EXPECT_EQ(Pairs(game).size(), 2u);
}

TEST_F(TanglorFlowTest, HelpTwoPausesPlayAndARestartAskedForInAPauseRunsOnResume) {
  SeenTanglor* game = Play(1, {{"mixPieces", "2"}, {"backPieces", "0"}});
  ASSERT_NE(game, nullptr);
  game->DoState(364);
  EXPECT_EQ(game->playing, 0);
  Run(200, 10);
  EXPECT_EQ(game->playing, 1) << "without the help scene, play goes on at once";
  EXPECT_FALSE(game->IsInputLocked());

  game->Resume();
  EXPECT_TRUE(game->IsLaid()) << "no restart was asked for";
  script->Flow().restartRequest = true;
  game->Resume();
  EXPECT_EQ(script->GetFlow().restartRequest, 0);
  EXPECT_FALSE(game->IsLaid()) << "the puzzle is built anew";
  RunUntilLaid(game);
  EXPECT_TRUE(game->IsLaid());
}

TEST_F(TanglorFlowTest, ASkippedQuestPuzzlesTilesLineUpAndFlyOffBeforeOkLeaves) {
  const std::map<std::string, std::string> keys = {{"mixPieces", "2"}, {"backPieces", "0"}};
  SeenTanglor* game = Play(3, keys);
  ASSERT_NE(game, nullptr);
  game->SetQuestMode(1);
  Reread(game, 3, keys);
  game->options.puzzleTiles = 2;
  game->CreateTiles();
  const std::vector<TanglorPiece*> tiles = game->GetSpecials(TanglorGame::kTileKind);
  ASSERT_EQ(tiles.size(), 2u);
  game->Skip();  // a quest scores a skipped puzzle: the tiles not yet placed leave with the rest
  EXPECT_TRUE(game->IsWon());
  EXPECT_EQ(game->GetResults()[6], 0) << "no lap bonus for a skip";
  EXPECT_EQ(game->GetResults()[7], 0) << "no accuracy for a skip";
  EXPECT_EQ(game->GetResults()[8], 0);
  CastMemberImage* panel = GameMember(game, u"resultsScreen");
  for (int i = 0; i < 400 && !panel->IsVisible(); ++i) Frame(25);
  ASSERT_TRUE(panel->IsVisible());
  Run(800, 25);
  for (TanglorPiece* tile : tiles) {
    EXPECT_EQ(tile->GetX(), 506 + 52 * tile->tile) << "tile " << tile->tile;
    EXPECT_EQ(tile->GetY(), 74);
    EXPECT_FLOAT_EQ(tile->GetScaleX(), 1.0f);
  }
  for (int i = 0; i < 800 && game->GetResultsCursor() <= 10; ++i) Frame(25);
  ScreenObject* ok = HudObject(game, u"okButton");
  ASSERT_NE(ok, nullptr);
  const int step = script->GetFlow().currentPuzzle;
  game->Notify(ok, 0, kSmartClicked, 0);
  EXPECT_EQ(script->GetFlow().currentPuzzle, step) << "the tiles fly first";
  Run(200, 25);
  for (TanglorPiece* tile : tiles) EXPECT_GT(tile->GetX(), 506 + 52 * tile->tile) << "on their way right";
  Run(400, 25);
  EXPECT_EQ(script->GetFlow().currentPuzzle, step + 1);
}

TEST_F(TanglorFlowTest, WithGloamsTheWordsStandAtTheTopLeftAsPlayBegins) {
  SeenTanglor* game = Play(3, {{"mixPieces", "2"}, {"backPieces", "0"}, {"gloamGame", "1"}});
  ASSERT_NE(game, nullptr);
  auto* line0 = static_cast<CastMemberImage*>(HudObject(game, u"line0")->_member);
  auto* line1 = static_cast<CastMemberImage*>(HudObject(game, u"line1")->_member);
  EXPECT_NEAR(line0->GetX() + line0->GetW() / 2, 104, 1);
  EXPECT_NEAR(line0->GetY() + line0->GetH() / 2, 78, 1);
  EXPECT_NEAR(line1->GetX() + line1->GetW() / 2, 104, 1);
  EXPECT_NEAR(line1->GetY() + line1->GetH() / 2, 105, 1);
}

// Beside the targets a word text shows its word only: free play has none, and
// the hint count's label ("Phrase9") must not stand over the targets' panel.
TEST_F(TanglorFlowTest, WithGloamsAWordTextWithoutItsWordShowsNothing) {
  SeenTanglor* game = Play(3, {{"mixPieces", "2"}, {"backPieces", "0"}, {"gloamGame", "1"}});
  ASSERT_NE(game, nullptr);
  auto* line0 = static_cast<CastMemberTextImage*>(HudObject(game, u"line0")->_member);
  auto* line1 = static_cast<CastMemberTextImage*>(HudObject(game, u"line1")->_member);
  // What a text shows but its blanks (an empty text is kept as one).
  auto shown = [](CastMemberTextImage* text) {
    std::u16string s = text->GetText();
    s.erase(std::remove(s.begin(), s.end(), u' '), s.end());
    return s;
  };
  EXPECT_EQ(shown(line0), u"") << "free play empties the words";
  EXPECT_EQ(shown(line1), u"");

  // In a quest the blanks of the words stay.
  game->options.w1 = u"Twin";
  line0->SetText(u"____", false);
  line1->SetText(u"Hints", false);
  game->PointTheWayInQuest();
  EXPECT_EQ(line0->GetText(), u"____");
  EXPECT_EQ(shown(line1), u"") << "the second word is still empty";
  EXPECT_NEAR(line0->GetX() + line0->GetW() / 2, 104, 1);
}

// The HUD's lines that a gloam puzzle moved beside its targets, and the label
// an odd-ones-out puzzle wrote over, are the HUD's again on the next puzzle.
TEST_F(TanglorFlowTest, InFreePlayTheHudsLinesComeBackAfterAGloamOrOddOnesOutPuzzle) {
  const std::map<std::string, std::string> plain = {{"mixPieces", "2"}, {"backPieces", "0"}};
  std::map<std::string, std::string> gloams = plain, oddOnes = plain;
  gloams["gloamGame"] = "1";
  oddOnes["noMatch"] = "1";
  oddOnes["backPieces"] = "2";
  SeenTanglor* game = Play(3, gloams);
  ASSERT_NE(game, nullptr);
  WriteKeys(Resources::GetCfg(u"CFG_tanglor"), 4, oddOnes);
  WriteKeys(Resources::GetCfg(u"CFG_tanglor"), 5, plain);
  ScreenObject* line0 = HudObject(game, u"line0");
  ScreenObject* line1 = HudObject(game, u"line1");
  auto* label = static_cast<CastMemberTextImage*>(line0->_member);
  const std::u16string hints = Resources::GetString(u"Phrase9");
  ASSERT_FALSE(hints.empty());
  ASSERT_NE(label->GetX(), line0->_x) << "the gloams moved the label beside their targets";

  NextInPlace(game, 4);
  for (ScreenObject* line : {line0, line1}) {
    EXPECT_EQ(line->_member->GetX(), line->_x) << "the lines stand at their HUD places";
    EXPECT_EQ(line->_member->GetY(), line->_y);
  }
  const std::u16string task = Resources::GetString(u"Phrase2");
  ASSERT_FALSE(task.empty()) << "the strings name the odd ones out's hint count";
  EXPECT_EQ(label->GetText(), task) << "the odd ones out's own label in the label's place";
  NextInPlace(game, 5);
  EXPECT_EQ(label->GetText(), hints) << "the hint count has its label back";
}

// The grid has no belt: its frame, rails, treads and lights (which would
// stand aside at the screen's edge) give way to a backdrop, so that every
// pixel the board leaves shows something of now, never what stood there
// before. The next puzzle played in place has its belt back.
TEST_F(TanglorFlowTest, TheGridsBackdropFillsWhatTheBoardLeavesAndTheNextPuzzleHasItsBelt) {
  const std::map<std::string, std::string> plain = {{"mixPieces", "2"}, {"backPieces", "0"}};
  std::map<std::string, std::string> grid = plain;
  grid["gridLock"] = "1";
  SeenTanglor* game = Play(5, grid);
  ASSERT_NE(game, nullptr);
  WriteKeys(Resources::GetCfg(u"CFG_tanglor"), 6, plain);
  const char16_t* belt[] = {u"top", u"bottom", u"left", u"right", u"treadTop", u"treadBottom", u"leftTread",
                            u"rightTread", u"statusLight1", u"statusLight2", u"statusLight3", u"statusLight4"};
  for (const char16_t* name : belt) EXPECT_FALSE(GameMember(game, name)->IsVisible()) << Text::Narrow(name);

  // What stood anywhere before is painted over.
  SDL_Surface* screen = stage->GetSurface();
  SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 255, 0, 255));
  stage->RepaintAll();
  Frame();
  int stale = 0;
  for (int y = 0; y < 768; y += 8)
    for (int x = 0; x < 1024; x += 8) {
      const sktest::Rgba c = At(x, y);
      stale += c.r == 255 && c.g == 0 && c.b == 255;
    }
  EXPECT_EQ(stale, 0) << "points showing what stood there before";

  NextInPlace(game, 6);
  for (const char16_t* name : belt) EXPECT_TRUE(GameMember(game, name)->IsVisible()) << Text::Narrow(name);
  for (int k = 0; k < TreadMill::kSlices; ++k) EXPECT_TRUE(game->GetTreadMill()->GetSlice(k)->IsVisible()) << k;
}

// The gloam targets stand where the title does: it gives way to them, and
// shows again on the next puzzle.
TEST_F(TanglorFlowTest, InFreePlayTheTitleGivesWayToTheGloamTargets) {
  const std::map<std::string, std::string> plain = {{"mixPieces", "2"}, {"backPieces", "0"}};
  std::map<std::string, std::string> gloams = plain;
  gloams["gloamGame"] = "1";
  SeenTanglor* game = Play(3, gloams);
  ASSERT_NE(game, nullptr);
  WriteKeys(Resources::GetCfg(u"CFG_tanglor"), 4, plain);
  ASSERT_NE(game->GetGloamTarget(0), nullptr);
  EXPECT_FALSE(game->GetHud().theTitle->IsVisible());
  NextInPlace(game, 4);
  EXPECT_TRUE(game->GetHud().theTitle->IsVisible());
}

// A results file that is missing, or lacks a state whose cue brings the next
// row, shows the rows at once (and so OK), and says so naming the file; one
// whose row waits below 0 goes on after 1 ms.
struct ResultsFileCase {
  const char* name;
  const char* section;  // taken out of the shipped file; null: no file at all
  const char* line;
  const char* added = nullptr;  // lines added to the shipped file, in place of the above
};

class ResultsFileTest : public TanglorFlowTest, public ::testing::WithParamInterface<ResultsFileCase> {};

TEST_P(ResultsFileTest, WithoutTheResultsAnimationTheRowsShowAtOnceAndOkIsOffered) {
  const ResultsFileCase& c = GetParam();
  const std::map<std::string, std::string> keys = {{"mixPieces", "2"}, {"backPieces", "0"}};
  SeenTanglor* game = Play(1, keys);
  ASSERT_NE(game, nullptr);
  game->SetQuestMode(1);
  Reread(game, 1, keys);
  const size_t logMark = sktest::LogText().size();
  Resources::PurgeCfg(u"CFG_RESULTS");
  if (!c.section && !c.added) {
    // A registered file that is not there.
    Resources::RegisterCfgName(u"CFG_RESULTS", u"cfg/no-results.cfg");
  } else {
    std::string text = sktest::ReadText(sktest::Content("cfg/results.cfg"));
    if (c.added) {
      text += std::string("\n") + c.added;
    } else {
      const std::string header = std::string("[") + c.section + "]";
      const size_t at = text.find(header);
      ASSERT_NE(at, std::string::npos);
      text.replace(at, header.size(), "[Gone]");
    }
    sktest::WriteText("cfg/cut-results.cfg", text);
    Resources::RegisterCfgName(u"CFG_RESULTS", u"cfg/cut-results.cfg");
  }
  game->PuzzleSolved();
  for (int i = 0; i < 400 && game->GetResultsCursor() <= 10; ++i) Frame(25);
  EXPECT_GT(game->GetResultsCursor(), 10) << "the results do not stall";
  EXPECT_TRUE(GameMember(game, u"resultsNum1")->IsVisible());
  EXPECT_TRUE(GameMember(game, u"resultsNum10")->IsVisible());
  ScreenObject* ok = HudObject(game, u"okButton");
  ASSERT_NE(ok, nullptr);
  EXPECT_TRUE(ok->_member->IsVisible()) << "OK is offered";
  EXPECT_NE(sktest::LogText().find(c.line, logMark), std::string::npos) << sktest::LogText().substr(logMark);
}

INSTANTIATE_TEST_SUITE_P(Files, ResultsFileTest,
                         ::testing::Values(ResultsFileCase{"NoFile", nullptr, "no CFG_RESULTS"},
                                           ResultsFileCase{"NoState100", "State100", "cut-results.cfg has no [State100]"},
                                           ResultsFileCase{"NoState101", "State101", "cut-results.cfg has no [State101]"},
                                           ResultsFileCase{"NoState201", "State201", "cut-results.cfg has no [State201]"},
                                           ResultsFileCase{"RowWaitsBelowZero", nullptr,
                                                           "cut-results.cfg [State100] ChangeState=-400 is out of 1..60000: 1 is used",
                                                           "[State100]\nChangeState=101,-400\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TanglorFlowTest, APieceLetGoWhileTheBeltHoldsItIsNoLongerRidden) {
  SeenTanglor* game = Play(1, {{"mixPieces", "2"}, {"backPieces", "0"}});
  ASSERT_NE(game, nullptr);
  TreadMill* belt = game->GetTreadMill();
  ASSERT_NE(belt, nullptr);
  TanglorPiece* piece = Pairs(game)[0].first;
  belt->PlaceOnSlice(piece, 3);
  ASSERT_EQ(belt->GetSlice(3)->GetPiece(), piece);
  // As a piece that left the board by itself is taken out of the tables.
  game->RemoveFromTables(piece);
  EXPECT_EQ(belt->GetSlice(3)->GetPiece(), nullptr);
  Run(2000, 50);  // the belt turns on without it
}

// The board's frame runs across the top of the title (its top edge lies at
// y 50 to 65): the title stands in front of it, its letters whole.
TEST_F(TanglorFlowTest, TheTitleStandsWholeInFrontOfTheBoardsFrame) {
  SeenTanglor* game = Play(1, {{"mixPieces", "2"}, {"backPieces", "0"}});
  ASSERT_NE(game, nullptr);
  CastMemberTextImage* title = game->GetHud().theTitle;
  ASSERT_TRUE(title && title->IsVisible());
  Frame();
  int lit = 0;
  for (int y = title->GetY(); y < 66; ++y)
    for (int x = title->GetX(); x < title->GetX() + title->GetW(); ++x) {
      const sktest::Rgba c = At(x, y);
      lit += c.r > 180 && c.g > 180 && c.b > 150;
    }
  EXPECT_GT(lit, 10) << "the letters' tops show over the frame";
}

// Each counter of the heap says what it counts, as the mini-games' hint
// count does ("Hints" in small gold letters beside it): the shipped plates
// of the matches and the laps carry their labels on their left, where the
// numbers the game centres on them leave room; the hint count gets a label
// of its own once the first word has taken the top panel's away.
TEST_F(TanglorFlowTest, EachCounterOfTheHeapIsLabelledAsTheMiniGamesHintCount) {
  auto gold = [](const sktest::Rgba& c) { return c.a >= 128 && c.r > 220 && c.g > 170 && c.g < 225 && c.b < 150; };
  // The shipped plates' labels: the right end of the gold letters inside the rim.
  ConfigFile layout(Text::Widen(sktest::Content("cfg/minigames/tanglor.cfg")), true);
  std::map<std::u16string, int> labelRight;
  for (const std::u16string& section : layout.GetSectionsThatStartWith(u"object")) {
    const std::u16string name = layout.Value(section, u"whoAmI", u"").Text();
    if (name != u"counterBox" && name != u"lapsBox") continue;
    SDL_Surface* plate = IMG_Load(sktest::Content(Text::Narrow(layout.Value(section, u"imgName", u"").Text())).c_str());
    ASSERT_NE(plate, nullptr) << Text::Narrow(name);
    // Clear of the rim and its rounded corners.
    constexpr int kRimX = 10, kRimY = 14;
    int letters = 0, right = -1;
    for (int y = kRimY; y < plate->h - kRimY; ++y)
      for (int x = kRimX; x < plate->w - kRimX; ++x)
        if (gold(sktest::PixelAt(plate, x, y))) ++letters, right = std::max(right, x);
    EXPECT_GT(letters, 20) << "no label on the plate " << Text::Narrow(name);
    labelRight[name] = right;
    SDL_FreeSurface(plate);
  }
  ASSERT_EQ(labelRight.size(), 2u);

  SeenTanglor* game = Play(3, {{"mixPieces", "2"}, {"backPieces", "0"}});
  ASSERT_NE(game, nullptr);
  Run(1000);  // the counters have risen onto their plates
  auto cream = [](const sktest::Rgba& c) { return c.r > 235 && c.g > 225 && c.b > 190; };
  for (auto [name, plate, number] : {std::tuple{u"counterBox", game->screen.CounterBox(), game->GetHud().counter},
                                     std::tuple{u"lapsBox", game->LapsBox(), game->LapsCounter()}}) {
    ASSERT_TRUE(plate && number && plate->IsVisible() && number->IsVisible()) << Text::Narrow(name);
    ASSERT_LE(plate->GetY() + plate->GetH(), 768) << "the plate shows whole";
    int digitsLeft = 1 << 20;
    for (int y = plate->GetY(); y < plate->GetY() + plate->GetH(); ++y)
      for (int x = plate->GetX(); x < plate->GetX() + plate->GetW(); ++x)
        if (cream(At(x, y))) digitsLeft = std::min(digitsLeft, x - plate->GetX());
    EXPECT_GT(digitsLeft, labelRight[name] + 4) << "the number runs into the label on " << Text::Narrow(name);
  }
  // The hint count's label: in the top panel's well, left of the count.
  auto* line0 = static_cast<CastMemberTextImage*>(HudObject(game, u"line0")->_member);
  const int labelX = line0->GetX(), labelY = line0->GetY();
  auto labelled = [&] {
    Frame();
    int n = 0;
    for (int y = labelY; y < labelY + line0->GetH(); ++y)
      for (int x = labelX; x < labelX + 44; ++x) n += gold(At(x, y));
    return n;
  };
  EXPECT_GT(labelled(), 20) << "the top panel's own label";
  game->options.w1 = u"Loose";
  game->options.w2 = u"Ends";
  game->CreateLetters();
  EXPECT_NE(line0->GetX(), labelX) << "the first word has left";
  EXPECT_GT(labelled(), 20) << "the hint count has lost its label";
}

// The lap counter stands on its plate beside the match counter's, and the
// copies riding the belt pass behind the plate, not under the digits, and
// behind the belt's end caps and lamps.
TEST_F(TanglorFlowTest, TheLapCounterStandsOnAPlateTheBeltsRidersPassBehind) {
  SeenTanglor* game = Play(1, {{"mixPieces", "2"}, {"backPieces", "0"}});
  ASSERT_NE(game, nullptr);
  Run(1000);  // the counters have risen into their places
  ASSERT_NE(game->LapsBox(), nullptr) << "the shipped layout has the plate";
  CastMemberImage* plate = game->LapsBox();
  CastMemberTextImage* laps = game->LapsCounter();
  ASSERT_TRUE(plate->IsVisible() && laps->IsVisible());
  EXPECT_GE(laps->GetX(), plate->GetX());
  EXPECT_LE(laps->GetX() + laps->GetW(), plate->GetX() + plate->GetW());
  EXPECT_GE(laps->GetY(), plate->GetY());
  EXPECT_LE(laps->GetY() + laps->GetH(), plate->GetY() + plate->GetH());
  EXPECT_LT(plate->GetPriority(), TreadMillSlice::kPriority - 2) << "nearer than a riding copy";
  EXPECT_LT(laps->GetPriority(), plate->GetPriority());
  // So do the belt's end caps and its lamps: a rider rolls in from behind the
  // right cap and under the lamps, not over them.
  for (const char16_t* name : {u"leftTread", u"rightTread"})
    EXPECT_LT(GameMember(game, name)->GetPriority(), TreadMillSlice::kPriority - 2) << Text::Narrow(name);
  for (int k = 0; k < 4; ++k) EXPECT_LT(game->Light(k)->GetPriority(), TreadMillSlice::kPriority - 2) << "lamp " << k;
}

// The first word's blanks take neither the hint count's label place nor the
// title's: they stand across the title from the second word's, and the
// letters fly to them there. The two words are a pair in one size, whole
// below the frame's top bar.
TEST_F(TanglorFlowTest, WithoutGloamsTheFirstWordStandsAcrossTheTitleFromTheSecond) {
  SeenTanglor* game = Play(3, {{"mixPieces", "2"}, {"backPieces", "0"}});
  ASSERT_NE(game, nullptr);
  ScreenObject* label = HudObject(game, u"line0");
  auto* line0 = static_cast<CastMemberTextImage*>(label->_member);
  auto* line1 = static_cast<CastMemberTextImage*>(HudObject(game, u"line1")->_member);
  auto* title = static_cast<CastMemberTextImage*>(HudObject(game, u"theTitle")->_member);
  game->options.w1 = u"Loose";
  game->options.w2 = u"Ends";
  game->CreateLetters();
  EXPECT_EQ(line0->GetText(), u"_____");
  EXPECT_NE(line0->GetX(), label->_x) << "the blanks left the hint count's label place";
  EXPECT_EQ(line0->GetY(), line1->GetY());
  const int middle = title->GetX() + title->GetW() / 2;
  EXPECT_NEAR(middle - (line0->GetX() + line0->GetW()), line1->GetX() - middle, 1) << "mirrored about the title";
  EXPECT_LE(line0->GetX() + line0->GetW(), title->GetX()) << "clear of the title";
  EXPECT_EQ(line0->GetFont(), line1->GetFont()) << "the first word in the hint label's small letters";
  EXPECT_EQ(line0->GetH(), line1->GetH());
  CastMemberImage* bar = GameMember(game, u"top");
  ASSERT_NE(bar, nullptr);
  EXPECT_GE(line1->GetY(), bar->GetY() + bar->GetH()) << "the words' tops under the frame's top bar";
}

}  // namespace
