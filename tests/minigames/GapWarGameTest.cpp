// The edge-matching puzzle on the shell's stage with a stepped clock, over
// plain fixture sheets: neighbours in the interlocking grid, the scramble,
// edge frames and colours, turns, the tile's easing, hints, and the faults
// mended (points off the grid, no tiles, no colours, more colours than the
// sheets hold, a turn while locked, a hint on a turned tile).
#include "tanglor3/minigames/GapWarGame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stagekit2/members/CastMemberButton.h"
#include "stagekit2/stage/Image.h"
#include "tanglor3/minigames/Board.h"
#include "tanglor3/minigames/GapWarPiece.h"
#include "tanglor3/shell/PlayerStats.h"
#include "tests/shell/PartsKit.h"

namespace {

class SeenGapWar : public GapWarGame {
 public:
  using GapWarGame::Clocks;
  using GapWarGame::GapWarGame;
};

const GameFactory& GapWarTable() {
  static const GameFactory table{{{u"TestGame", &GameFactory::MakeGame<SeenGapWar>}}};
  return table;
}

void SaveBmp(const std::string& path, int w, int h) {
  SDL_Surface* s = sktest::MakeSurface32(w, h, false);
  sktest::FillAll(s, {90, 60, 30, 255});
  sktest::SavePictureForTheGame(s, path);
}

// Layout n of the fixture's CFG_BOARD: a column of cells down rows 0..k.
std::string Layouts() {
  return "[Board1]\np1=2,2\np2=2,3\np3=3,2\np4=2,4\np5=3,4\np6=2,1\n"
         "[Board2]\np1=1,1\np2=1,2\np3=2,1\np4=1,3\np5=2,3\np6=2,2\np7=3,2\np8=2,4\np9=1,4\np10=3,3\n"
         "p11=3,4\np12=2,5\n"
         "[Board3]\np1=2,2\np2=9,9\np3=2,3\n"
         "[Board4]\n"
         "[Board5]\np1=9,9\np2=8,8\n";
}

class GapWarGameTest : public partskit::PartsStage {
 protected:
  GapWarGameTest() : PartsStage("firstCheck=1\nindevelopment=1\ndoHistory=1\ngameOption12=0\n", "", GapWarTable()) {
    SaveBmp("quarters.bmp", 22 * 40, 2 * 30);
    SaveBmp("tile.bmp", 80, 60);
    SaveBmp("sparkle.bmp", 14 * 10, 10);
    SaveBmp("glow.bmp", 8 * 80, 60);
    SaveBmp("button.bmp", 4 * 20, 20);
    const std::vector<std::pair<const char16_t*, const char16_t*>> sheets = {
        {u"GapWarTilesA1", u"quarters.bmp,22,2"}, {u"GapWarTilesB", u"sparkle.bmp,14,1"},
        {u"GapWarTilesC1", u"glow.bmp,8,1"},      {u"GapWarTilesD1", u"tile.bmp,1,1"},
        {u"GapWarScrew", u"tile.bmp,1,1"},        {u"GapWarRotateButton", u"button.bmp,4,1"},
        {u"GapWarRotateNailed", u"tile.bmp,1,1"},
    };
    for (const auto& [name, definition] : sheets) {
      Resources::RegisterImageResourceName(name, definition);
      names.push_back(name);
    }
    sktest::WriteText("cfg/board.cfg", Layouts());
    Resources::RegisterCfgName(u"CFG_BOARD", u"cfg/board.cfg");
  }
  ~GapWarGameTest() override {
    script->DestroyGame();
    for (const char16_t* name : names) Resources::PurgeImageResource(name);
    Resources::PurgeCfg(u"CFG_BOARD");
  }

  // Free play colours the tiles by the picture number: a count of one's own
  // comes through the developer console.
  void Colours(GapWarGame* game, int n) {
    game->OnCheatCode(u'c', n, u"");
    Run(2500);
  }

  GapWarGame* Play(const std::string& keys) {
    Resources::PurgeCfg(u"CFG_testgame");
    sktest::WriteText("cfg/minigames/testgame.cfg",
                      "[gobals]\nprogram=TestGame\n[globals]\nmusicCode=21\n[SmartScreen]\nwhoAmI=TestGame\n"
                      "maxObjects=0\n[Puzzle1]\nseed1=9\nhelp1=0\n" +
                          keys + "\n");
    logFrom = sktest::LogText().size();
    script->ChoosePuzzle(1);
    StartEntry(1);
    EXPECT_TRUE(RunUntilState(MyScript::kBuildGame));
    Run(2500);
    auto* game = dynamic_cast<GapWarGame*>(script->GetCurrentGame());
    if (game) game->SetHintsUsed(0);
    return game;
  }
  std::string NewLog() const { return sktest::LogText().substr(logFrom); }

  std::vector<const char16_t*> names;
  size_t logFrom = 0;
};

TEST(GapWarGeometry, EdgesEasingAndDragTurns) {
  // A drag's degrees: 100 turns once; 30 is no net turn (a click); -60
  // turns three times (once back); -330 not at all.
  struct Turn {
    int degrees, turns;
  };
  for (const Turn& t : std::vector<Turn>{{100, 1}, {30, 4}, {-60, 3}, {-330, 0}, {-315, 0}, {200, 2}, {-45, 4}})
    EXPECT_EQ(GapWarPiece::TurnsOfDrag(t.degrees), t.turns) << t.degrees;
  struct Ease {
    double t, value;
  };
  for (const Ease& e : std::vector<Ease>{{0.25, 0.5}, {0.5, 1.0}, {0.75, 1.05}, {1.0, 1.0}, {0.0, 0.0}})
    EXPECT_DOUBLE_EQ(GapWarPiece::Ease(e.t), e.value) << e.t;
}

TEST_F(GapWarGameTest, NeighboursInterlockAndTheScrambleLeavesNoFreeTileHome) {
  GapWarGame* game = Play("board=2");
  ASSERT_NE(game, nullptr);
  Colours(game, 6);
  struct Case {
    int col, row;
    std::vector<std::pair<int, int>> neighbours;
  };
  for (const Case& c : std::vector<Case>{{2, 3, {{2, 2}, {3, 2}, {2, 4}, {3, 4}}}, {2, 2, {{1, 1}, {2, 1}, {1, 3}, {2, 3}}}})
    for (int d = 0; d < 4; ++d) {
      const BoardCell* cell = game->NeighbourCell(d, c.col, c.row);
      ASSERT_NE(cell, nullptr);
      EXPECT_EQ(std::make_pair(cell->column, cell->row), c.neighbours[d]) << c.col << "," << c.row << " d" << d;
    }
  EXPECT_EQ(game->NeighbourCell(0, 0, 0), nullptr);

  ASSERT_EQ(game->Tiles().size(), 12u);
  EXPECT_EQ(game->Exchanges(), 500) << "(12 + 2)^2 = 196 is below 500";
  int matched = game->CountMatches();
  // Put back, every shared edge matches: the build was a solution.
  std::vector<GapWarPiece*> tiles = game->Tiles();
  for (GapWarPiece* tile : tiles) game->PlaceTile(tile, tile->homeCol, tile->homeRow, false);
  EXPECT_LT(matched, game->CountMatches()) << "the scramble undid matches";
  // Before the last exchanges every free tile leaves home.
  game->MoveOffHome();
  for (GapWarPiece* tile : tiles)
    EXPECT_FALSE(tile->col == tile->homeCol && tile->row == tile->homeRow) << tile->homeCol << "," << tile->homeRow;
  for (GapWarPiece* tile : tiles) game->PlaceTile(tile, tile->homeCol, tile->homeRow, false);
  for (GapWarPiece* tile : tiles)
    for (int d = 0; d < 4; ++d) {
      GapWarPiece* n = game->NeighbourTile(d, tile->col, tile->row);
      if (n) {
        EXPECT_EQ(tile->EdgeColour(d), n->EdgeColour(3 - d));
      }
    }
  game->CheckSolved();
  EXPECT_NE(NewLog().find(", Won"), std::string::npos);
}

TEST_F(GapWarGameTest, EdgeFramesColoursAndQuarterTurns) {
  GapWarGame* game = Play("board=1");
  ASSERT_NE(game, nullptr);
  Colours(game, 10);
  GapWarPiece* tile = game->Tiles()[0];
  GapWarPiece* part1 = tile->parts[1];
  part1->SetEdgeColor(3);
  EXPECT_EQ(part1->GetFrame(), 7);
  EXPECT_EQ(part1->GetRow(), 0);
  tile->SetRotatable(true);
  tile->parts[2]->SetEdgeColor(GapWarPiece::kBlank);
  EXPECT_EQ(tile->parts[2]->GetFrame(), 20);
  EXPECT_EQ(tile->parts[2]->GetRow(), 1);
  EXPECT_FALSE(tile->rotatable) << "a blank edge: no more turns";
  EXPECT_FALSE(tile->rotateButton->IsVisible());
  part1->SetEdgeColor(12);
  EXPECT_EQ(part1->colour, 0);

  for (int e = 0; e < 4; ++e) tile->parts[e]->colour = e + 1;
  tile->RotateColours(1);
  EXPECT_EQ((std::vector<int>{tile->EdgeColour(0), tile->EdgeColour(1), tile->EdgeColour(2), tile->EdgeColour(3)}),
            (std::vector<int>{3, 1, 4, 2}));
  tile->RotateColours(3);
  EXPECT_EQ(tile->EdgeColour(0), 1);
}

TEST_F(GapWarGameTest, HintsStopAtHalfTheTilesAndLeaveTheirTileSolved) {
  GapWarGame* game = Play("board=2\nrotateFlag=3");
  ASSERT_NE(game, nullptr);
  Colours(game, 8);
  // A tile turned back by a drag: its offset from home is kept apart.
  GapWarPiece* turned = nullptr;
  for (GapWarPiece* tile : game->Tiles())
    if (tile->Offset() != 0 && tile->rotatable) turned = tile;
  ASSERT_NE(turned, nullptr);
  turned->turns = 0;
  ASSERT_TRUE(turned->HintBorderEdge());
  EXPECT_EQ(turned->Offset(), 0) << "left the way it belongs";
  EXPECT_FALSE(turned->rotatable);

  game->SetHintsUsed(4);
  const size_t from = sktest::LogText().size();
  for (int k = 0; k < 3; ++k) game->OnKey(SDLK_h, KMOD_NONE);
  EXPECT_EQ(game->HintsUsed(), 6) << "12 tiles: refused from 6 on";
  const std::string log = sktest::LogText().substr(from);
  size_t hints = 0;
  for (size_t at = log.find("Hint Used"); at != std::string::npos; at = log.find("Hint Used", at + 1)) ++hints;
  EXPECT_EQ(hints, 2u);

  // A nailed tile stays as laid: no hint blanks its edges.
  for (GapWarPiece* tile : game->Tiles()) tile->hinted = false, tile->nail = 1;
  std::vector<std::vector<int>> edges;
  for (GapWarPiece* tile : game->Tiles())
    edges.push_back({tile->EdgeColour(0), tile->EdgeColour(1), tile->EdgeColour(2), tile->EdgeColour(3)});
  game->HintTiles(100);
  for (size_t k = 0; k < edges.size(); ++k) {
    GapWarPiece* tile = game->Tiles()[k];
    EXPECT_FALSE(tile->hinted) << k;
    EXPECT_EQ(edges[k],
              (std::vector<int>{tile->EdgeColour(0), tile->EdgeColour(1), tile->EdgeColour(2), tile->EdgeColour(3)}))
        << k;
  }
}

// In a quest (a tour of mini-games) a tile the player makes whole (every
// edge meeting its neighbour's) scores its speed bonus, once; the tiles the
// scramble left whole score nothing, nor do hinted ones (the hint's work).
// The solved board adds the score to the quest's total.
TEST_F(GapWarGameTest, InAQuestATileMadeWholeScoresAndTheSolvedBoardAddsTheScoreToTheTotal) {
  for (const bool hinted : {false, true}) {
    SCOPED_TRACE(hinted ? "every tile hinted" : "no hint");
    auto* game = static_cast<SeenGapWar*>(Play("board=2"));
    ASSERT_NE(game, nullptr);
    game->SetQuestMode(1);
    ASSERT_NE(game->GetPlayerStats(), nullptr);
    game->GetPlayerStats()->curScore = 300;
    EXPECT_EQ(game->Clocks().scoreValue, 0) << "the scramble's whole tiles score nothing";
    for (GapWarPiece* tile : game->Tiles()) tile->hinted = hinted;
    auto at = [game](int col, int row) -> GapWarPiece* {
      for (GapWarPiece* t : game->Tiles())
        if (t->col == col && t->row == row) return t;
      return nullptr;
    };
    int swaps = 0;
    for (GapWarPiece* tile : game->Tiles()) {
      if (tile->col == tile->homeCol && tile->row == tile->homeRow) continue;
      GapWarPiece* there = at(tile->homeCol, tile->homeRow);
      ASSERT_NE(there, nullptr);
      game->TileClicked(tile, 0, 1);
      game->TileClicked(there, 0, 1);
      Run(1500);
      ++swaps;
    }
    ASSERT_GT(swaps, 0);
    if (hinted)
      EXPECT_EQ(game->Clocks().scoreValue, 0) << "hinted tiles score nothing";
    else
      EXPECT_GT(game->Clocks().scoreValue, 0) << "the tiles made whole scored";
    EXPECT_EQ(game->GetPlayerStats()->curScore, 300 + game->Clocks().scoreValue)
        << "the solved board adds its score to the total";
    script->DestroyGame();
  }
}

// Two blank edges that meet are no match: neither counted nor a solved board.
// Free play's clock waits for the first click on a tile and runs from it
// (it stood at 0:00 through a whole game).
TEST_F(GapWarGameTest, TheClockRunsFromTheFirstClickOnATile) {
  auto* game = static_cast<SeenGapWar*>(Play("board=2"));
  ASSERT_NE(game, nullptr);
  ASSERT_NE(game->GetHud().scoreTotal, nullptr);
  Run(2000);
  EXPECT_EQ(game->GetHud().scoreTotal->GetText(), u"0:00") << "no click yet";
  game->TileClicked(game->Tiles().front(), 0, 1);
  Run(3500);
  EXPECT_NE(game->GetHud().scoreTotal->GetText(), u"0:00") << "three seconds after the first click";
}

TEST_F(GapWarGameTest, TwoBlankEdgesDoNotMatch) {
  GapWarGame* game = Play("board=1");
  ASSERT_NE(game, nullptr);
  Colours(game, 6);
  const std::vector<GapWarPiece*> tiles = game->Tiles();
  for (GapWarPiece* tile : tiles) game->PlaceTile(tile, tile->homeCol, tile->homeRow, false);
  const int whole = game->CountMatches();
  GapWarPiece* tile = tiles[0];
  int d = 0;
  while (d < 4 && !game->NeighbourTile(d, tile->col, tile->row)) ++d;
  ASSERT_LT(d, 4);
  GapWarPiece* other = game->NeighbourTile(d, tile->col, tile->row);
  tile->parts[d]->SetEdgeColor(GapWarPiece::kBlank);
  other->parts[3 - d]->SetEdgeColor(GapWarPiece::kBlank);
  ASSERT_EQ(tile->EdgeColour(d), other->EdgeColour(3 - d));
  EXPECT_EQ(game->CountMatches(), whole - 2) << "the blank pair counted from each side";
  game->CheckSolved();
  EXPECT_EQ(NewLog().find(", Won"), std::string::npos);
}

TEST_F(GapWarGameTest, ATurnLocksInputUntilItsCheck) {
  GapWarGame* game = Play("board=1\nrotateFlag=3");
  ASSERT_NE(game, nullptr);
  Colours(game, 6);
  ASSERT_FALSE(game->IsInputLocked());
  GapWarPiece* tile = nullptr;
  for (GapWarPiece* t : game->Tiles())
    if (t->rotatable) tile = t;
  ASSERT_NE(tile, nullptr);
  const int before = tile->EdgeColour(0);
  const int upper = tile->EdgeColour(2);
  const int turns = tile->turns;
  tile->ButtonClicked(0, 1);
  EXPECT_TRUE(game->IsInputLocked());
  tile->ButtonClicked(0, 1);  // refused: the first turn is not done
  // Halfway the picture has turned by less than the quarter it is shown turning.
  Run(250);
  const float from = static_cast<float>(360 - turns * 90);
  EXPECT_LT(tile->turnImage->GetRotation(), from);
  EXPECT_GT(tile->turnImage->GetRotation(), from - 90.0f);
  Run(350);
  EXPECT_FALSE(game->IsInputLocked());
  EXPECT_EQ(tile->EdgeColour(0), upper) << "one quarter turn";
  EXPECT_TRUE(before == upper || tile->EdgeColour(1) == before);
  for (GapWarPiece* part : tile->parts) EXPECT_TRUE(part->IsVisible());
}

TEST_F(GapWarGameTest, LeavingTakesTheScreensBackgroundAway) {
  GapWarGame* game = Play("board=1");
  ASSERT_NE(game, nullptr);
  // A background of the screen's own (this layout names none); the screen keeps it.
  game->GetGameScreen()->SetImage(new Image(u"GapWarTilesD1", false));
  ASSERT_NE(game->GetGameScreen()->GetImage(), nullptr);
  game->LeaveGame();
  EXPECT_EQ(game->GetGameScreen()->GetImage(), nullptr) << "the menu shows through on the way out";
}

TEST_F(GapWarGameTest, PointsOffTheGridNoTilesAndNoColours) {
  GapWarGame* game = Play("board=3");
  ASSERT_NE(game, nullptr);
  Colours(game, 0);
  EXPECT_EQ(game->Tiles().size(), 2u);
  EXPECT_NE(NewLog().find("GapWar: point 2 of Board3 (9, 9) lies outside the board; no tile"), std::string::npos);
  EXPECT_NE(NewLog().find("asks for 0 colours; it gets 1"), std::string::npos);
  EXPECT_EQ(game->MaxColors(), 1);
  script->DestroyGame();

  // A board without points would lay no tile, and an empty board is solved
  // at once: the puzzle's own board is laid instead, and the file is named.
  game = Play("board=4");
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->Tiles().size(), 6u) << "Board1's";
  EXPECT_NE(NewLog().find("testgame.cfg [Puzzle1] board=4 names no board of cfg/board.cfg: board 1 is used"),
            std::string::npos)
      << NewLog();
  script->DestroyGame();

  // Every point off the grid: no tile at all. The game cannot be played; it
  // goes back to the menu, winning nothing.
  Play("board=5");
  Run(3000);
  EXPECT_EQ(script->GetCurrentGame(), nullptr) << "back to the menu";
  EXPECT_EQ(NewLog().find(", Won"), std::string::npos) << NewLog();
  EXPECT_NE(NewLog().find("GapWar Game cannot be played: every point of Board5 lies outside the board: back to "
                          "the menu"),
            std::string::npos)
      << NewLog();
}

// Every win raises free play's picture number, and the count follows it
// (number + 2); the sheets hold ten colours, and an eleventh would draw the
// blank edge, which never matches.
TEST_F(GapWarGameTest, FreePlayKeepsItsColoursToTheTen) {
  auto* game = static_cast<SeenGapWar*>(Play("board=2"));
  ASSERT_NE(game, nullptr);
  ASSERT_NE(game->GetPlayerStats(), nullptr);
  game->GetPlayerStats()->SetBase(9);
  game->ReadOptions();
  EXPECT_EQ(game->MaxColors(), 10);
  EXPECT_NE(NewLog().find("GapWar: Puzzle1 asks for 11 colours; it gets 10"), std::string::npos);
  game->NewPuzzle();
  Run(2500);
  for (GapWarPiece* tile : game->Tiles())
    for (int e = 0; e < GapWarPiece::kEdges; ++e) EXPECT_LT(tile->EdgeColour(e), GapWarPiece::kBlank);
}

}  // namespace
