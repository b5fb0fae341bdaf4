// The tile engine with pieces off the stage: regions grown and shuffled in
// the C runtime's draw order, drops that snap home only inside half a cell,
// welds at 10 pixels, an occupant pushed out of its cell, the member limit,
// priorities and the dumps.
#include "tanglor3/minigames/TileEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "stagekit2/core/RuntimeRandom.h"
#include "stagekit2/stage/Image.h"
#include "stagekit2/stage/ImageResource.h"
#include "tanglor3/minigames/TileHost.h"
#include "tanglor3/minigames/TilePiece.h"
#include "tests/support/TestSupport.h"

namespace {

constexpr int kCellW = 40;
constexpr int kCellH = 30;

class FakeHost : public TileHost {
 public:
  bool TilesLocked() override { return false; }
  bool TileEditor() override { return false; }
  TilePiece* MakeTilePiece(int col, int row) override { return nullptr; }
  void ColourLeader(TilePiece* leader) override { leaders.push_back(leader); }
  void PlaceWaiting(TilePiece* leader, int k, int total) override { waiting.push_back(k * 100 + total); }
  void DroppedHome(TilePiece* piece) override { ++home; }
  void DroppedAway(TilePiece* piece) override { ++away; }
  void Welding() override { ++welds; }
  std::vector<TilePiece*> leaders;
  std::vector<int> waiting;
  int home = 0, away = 0, welds = 0;
};

class TileEngineTest : public ::testing::Test {
 protected:
  TileEngineTest() : sheet(1, 1, kCellW, kCellH, nullptr, false), engine(&host, nullptr) {
    engine.columns = 4;
    engine.rows = 3;
    engine.cellWidth = kCellW;
    engine.cellHeight = kCellH;
    engine.originX = 100;
    engine.originY = 50;
  }
  ~TileEngineTest() override {
    for (TilePiece* piece : pieces) delete piece;
  }
  // A piece of cell (col, row), lying in it as its home, as the games build them.
  TilePiece* Piece(int col, int row) {
    auto* piece = new TilePiece(nullptr, &engine, new Image(&sheet, 0, 0, false, false), 10000);
    piece->homeColumn = piece->baseColumn = col;
    piece->homeRow = piece->baseRow = row;
    engine.PlacePiece(piece, col, row, 1);
    pieces.push_back(piece);
    return piece;
  }
  std::vector<std::pair<int, int>> CellsOfValue(int value) {
    std::vector<std::pair<int, int>> found;
    for (int col = 0; col < engine.columns; ++col)
      for (int row = 0; row < engine.rows; ++row)
        if (engine.GetCellValue(col, row) == value) found.emplace_back(col, row);
    return found;
  }

  ImageResource sheet;
  FakeHost host;
  TileEngine engine;
  std::vector<TilePiece*> pieces;
};

TEST_F(TileEngineTest, RegionsGrowAndShuffleInTheRuntimesDrawOrder) {
  // Seed 1 draws 41, 18467, 6334, 26500 ...
  RuntimeRandom::Seed(1);
  engine.GrowRegion(0, 0, 4, 5);
  // 41 % 2 takes the second free step of right, left, down, up: down;
  // 18467 % 2 down again; then the only free step, right.
  EXPECT_EQ(CellsOfValue(5), (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {0, 2}, {1, 2}}));
  EXPECT_EQ(RuntimeRandom::Next(), 26500) << "three draws: none for the last cell";

  // A taken start grows nothing; a region walled in stops early.
  engine.GrowRegion(0, 1, 4, 6);
  EXPECT_TRUE(CellsOfValue(6).empty());
  engine.Cell(2, 2)->value = 7;
  engine.Cell(1, 1)->value = 7;
  engine.GrowRegion(0, 0, 4, 8);
  engine.Cell(0, 0)->value = -1;
  engine.Cell(1, 0)->value = 7;
  engine.GrowRegion(0, 0, 4, 8);
  EXPECT_EQ(CellsOfValue(8), (std::vector<std::pair<int, int>>{{0, 0}})) << "no free neighbour";

  RuntimeRandom::Seed(1);
  engine.ShuffleOrder(4);
  // 41 % 4 = 1, 18467 % 4 = 3, 6334 % 4 = 2 (stays), 26500 % 4 = 0.
  EXPECT_EQ(std::vector<int>(engine.order.begin(), engine.order.begin() + 4), (std::vector<int>{0, 3, 2, 1}));
}

TEST_F(TileEngineTest, GroupsTakeThePrioritiesOfTheirTurnAndTheirWaitingPlaces) {
  for (int col = 0; col < 2; ++col)
    for (int row = 0; row < 2; ++row) engine.Cell(col, row)->value = col;  // region = column
  for (int col = 0; col < 2; ++col)
    for (int row = 0; row < 2; ++row) Piece(col, row);
  RuntimeRandom::Seed(1);
  engine.columns = engine.rows = 2;
  engine.MakeGroups(2);
  // 41 % 2 = 1 swaps: region 1 first, then region 0.
  ASSERT_EQ(engine.loosePieces.size(), 2u);
  TilePiece* first = engine.loosePieces[0];
  TilePiece* second = engine.loosePieces[1];
  EXPECT_EQ(first->homeColumn, 1);
  EXPECT_EQ(first->members.size(), 1u);
  EXPECT_EQ(first->members[0]->leader, first);
  EXPECT_EQ(first->members[0]->isMember, 1);
  EXPECT_EQ(first->GetPriority(), 15000);
  EXPECT_EQ(second->GetPriority(), 15100);
  EXPECT_EQ(second->members[0]->GetPriority(), 15100);
  EXPECT_EQ(host.waiting, (std::vector<int>{2, 102}));
  EXPECT_EQ(engine.Cell(0, 0)->occupant, nullptr);
  EXPECT_EQ(engine.Cell(0, 0)->state, TileCell::kOpen) << "still to be filled";
  EXPECT_EQ(engine.CountOpenCells(), 4);

  // A release: its group to 5000, the others up by 30 below 15000.
  second->SetGroupPriority(14990);
  engine.RaisePriorities(first->members[0]);
  EXPECT_EQ(first->GetPriority(), 5000);
  EXPECT_EQ(first->members[0]->GetPriority(), 5000);
  EXPECT_EQ(second->GetPriority(), 15020);
  engine.RaisePriorities(first);
  EXPECT_EQ(second->GetPriority(), 15020) << "no rise from 15000 up";
}

TEST_F(TileEngineTest, ADropSnapsHomeOnlyInsideHalfACellAndTiesGoToTheFirstCell) {
  struct Case {
    int dx, dy;
    bool snaps;
  };
  // Half the cell width is 20, measured |dx| + |dy| from the home corner.
  const std::vector<Case> cases = {{20, 0, false}, {19, 0, true}, {10, 10, false}, {-9, 10, true}, {0, -19, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
    engine.RemoveAllPieces();
    for (TilePiece* piece : pieces) delete piece;
    pieces.clear();
    TilePiece* piece = Piece(2, 1);
    host.home = host.away = 0;
    engine.DropPiece(piece, engine.CellX(2, 1) + c.dx, engine.CellY(2, 1) + c.dy);
    EXPECT_EQ(host.home, c.snaps ? 1 : 0);
    EXPECT_EQ(host.away, c.snaps ? 0 : 1);
    EXPECT_EQ(piece->snappedHome, c.snaps ? 1 : 0);
  }

  // Corners (0, 0) and (0, 1) lie 15 apart; a drop between them is nearest
  // to the first met, row 0.
  engine.cellHeight = 16;
  TilePiece* lower = Piece(0, 1);
  Piece(0, 0);
  host.home = 0;
  engine.DropPiece(lower, engine.CellX(0, 0), engine.CellY(0, 0) + 8);
  EXPECT_EQ(host.home, 0) << "the tie went to (0, 0), not the piece's home";
}

// The games' drops all look for their cell this way: holes never take a
// piece, a grid of holes gives no cell, and a tie (in a row or across rows)
// goes to the first cell in row order.
TEST_F(TileEngineTest, TheNearestDropCellSkipsHolesAndTakesTheFirstOnATie) {
  engine.ResetAllCells();
  EXPECT_EQ(engine.NearestDropCell(100, 50).cell, Pt(-1, -1));
  EXPECT_EQ(engine.NearestDropCell(100, 50).distance, TileEngine::kBestStart);
  engine.Cell(1, 0)->state = TileCell::kOpen;
  engine.Cell(3, 0)->state = TileCell::kSettled;
  engine.Cell(0, 2)->state = TileCell::kOpen;
  struct Case {
    int x, y;
    Pt cell;
    int distance;
  };
  // Corners: (1, 0) at (140, 50), (3, 0) at (220, 50), (0, 2) at (100, 110);
  // (180, 50) and (120, 80) are ties.
  const std::vector<Case> cases = {{100, 50, {1, 0}, 40},  {180, 50, {1, 0}, 40}, {181, 50, {3, 0}, 39},
                                   {120, 90, {0, 2}, 40},  {120, 80, {1, 0}, 50}, {101, 90, {0, 2}, 21}};
  for (const Case& c : cases) {
    const TileEngine::DropCell drop = engine.NearestDropCell(c.x, c.y);
    EXPECT_EQ(drop.cell, c.cell) << c.x << "," << c.y;
    EXPECT_EQ(drop.distance, c.distance) << c.x << "," << c.y;
  }
}

TEST_F(TileEngineTest, NeighboursWeldAtTenPixelsNotEleven) {
  struct Case {
    int ex, ey;
    bool welds;
  };
  const std::vector<Case> cases = {{10, 10, true}, {-10, 10, true}, {11, 0, false}, {0, -11, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.ex) + "," + std::to_string(c.ey));
    engine.RemoveAllPieces();
    TilePiece* s = Piece(0, 0);
    TilePiece* p = Piece(1, 0);
    p->Move(300, 300, true);
    s->Move(300 - kCellW + c.ex, 300 + c.ey, true);
    host.welds = 0;
    EXPECT_EQ(engine.TrySnapAround(s), c.welds);
    EXPECT_EQ(host.welds, c.welds ? 1 : 0);
    if (!c.welds) continue;
    EXPECT_EQ(p->leader, s);
    // The group is laid out again at exact cell offsets.
    EXPECT_EQ(p->GetX(), s->GetX() + kCellW);
    EXPECT_EQ(p->GetY(), s->GetY());
    EXPECT_FALSE(engine.TrySnapAround(s)) << "a welded pair welds no more";
  }
}

TEST_F(TileEngineTest, AnOccupantIsPushedOutToFiftyTwoHundredAndTheTwinTakesASettledPlace) {
  TilePiece* a = Piece(1, 1);
  TilePiece* b = Piece(2, 2);
  engine.PlacePiece(a, 2, 2, 0);
  EXPECT_EQ(engine.Cell(2, 2)->occupant, a);
  EXPECT_EQ(b->currentColumn, -1) << "picked up";
  EXPECT_EQ(b->GetPriority(), 0);
  b->Animate(1000);
  b->Animate(1000 + TileEngine::kKickMs);
  EXPECT_EQ(b->GetX(), TilePiece::kKickedX);
  EXPECT_EQ(b->GetY(), TilePiece::kKickedY);

  auto* twin = new TilePiece(nullptr, &engine, new Image(&sheet, 0, 0, false, false), 10000);
  pieces.push_back(twin);
  b->SetTwin(twin);
  engine.PlacePiece(b, 2, 2, 3);
  EXPECT_TRUE(b->IsSettled());
  EXPECT_EQ(b->GetPriority(), TilePiece::kSettledPriority);
  EXPECT_EQ(b->GetX(), 800) << "out of sight";
  EXPECT_EQ(twin->GetX(), engine.CellX(2, 2));
  EXPECT_EQ(twin->GetY(), engine.CellY(2, 2));
  EXPECT_EQ(engine.CountOpenCells(), 1) << "a's home is open again; (2, 2) is settled";
}

TEST_F(TileEngineTest, TheTwoThousandAndFirstMemberIsRefused) {
  TilePiece* leader = Piece(0, 0);
  std::vector<std::unique_ptr<TilePiece>> others;
  for (int k = 0; k <= TilePiece::kMaxMembers; ++k)
    others.push_back(std::make_unique<TilePiece>(nullptr, &engine, nullptr, 10000));
  for (auto& other : others) leader->Attach(other.get());
  EXPECT_EQ(leader->members.size(), static_cast<size_t>(TilePiece::kMaxMembers));
  EXPECT_EQ(others.back()->leader, nullptr);
  EXPECT_EQ(others.front()->leader, leader);
  leader->members.clear();
}

TEST_F(TileEngineTest, DumpsListGroupsThenOccupiedCells) {
  TilePiece* a = Piece(0, 0);
  TilePiece* b = Piece(1, 0);
  engine.loosePieces.push_back(a);
  a->Attach(b);
  a->Move(12, 34, true);
  a->group = 3;
  b->group = 3;
  const size_t from = sktest::LogText().size();
  engine.DumpCells();
  const std::string log = sktest::LogText().substr(from);
  // Off the stage nothing shows: visibility 0.
  const std::string leaderLine = "Dump All 12, 34, 3, 10000, 255, 0, 0";
  const std::string memberLine =
      "Dump All " + std::to_string(12 + kCellW) + ", 34, 3, 10000, 255, 0, " + std::to_string(a->GetObjectId());
  ASSERT_NE(log.find(leaderLine), std::string::npos) << log;
  EXPECT_LT(log.find(leaderLine), log.find(memberLine));
  EXPECT_NE(log.find("Piece At 0, 0, 2"), std::string::npos);
  EXPECT_LT(log.find("Piece At 0, 0, 2"), log.find("Piece At 1, 0, 2"));
  a->members.clear();
}

}  // namespace
