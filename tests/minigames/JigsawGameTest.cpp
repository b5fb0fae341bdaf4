// The jigsaw on the shell's stage with a stepped clock, over a picture whose
// every pixel tells its place: the cutting patterns, a cut that drops its
// partial blocks, start patterns and starters, waiting places and the size
// switch, feeding, wrong drops, full mode's levels, and the refusals.
#include "tanglor3/minigames/JigsawGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "stagekit2/base/Color.h"
#include "stagekit2/core/RuntimeRandom.h"
#include "stagekit2/members/CastMemberTextImage.h"
#include "stagekit2/smart/SmartScreen.h"
#include "stagekit2/stage/Canvas.h"
#include "stagekit2/stage/Cast.h"
#include "stagekit2/stage/Image.h"
#include "stagekit2/stage/Resources.h"
#include "tanglor3/minigames/JigsawPiece.h"
#include "tanglor3/minigames/WaitingLayout.h"
#include "tests/minigames/MiniGameKit.h"
#include "tests/shell/PartsKit.h"

namespace {

const GameFactory& JigsawTable() {
  static const GameFactory table{{{u"TestGame", &GameFactory::MakeGame<JigsawGame>}}};
  return table;
}

void SaveJigsawBmp(const std::string& path, int w, int h) {
  SDL_Surface* s = sktest::MakeSurface32(w, h, false);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) sktest::Paint(s, x, y, {x % 256, y % 256, (x / 256) * 64 + 32, 255});
  sktest::SavePictureForTheGame(s, path);
}

class JigsawGameTest : public partskit::PartsStage {
 protected:
  JigsawGameTest() : PartsStage("firstCheck=1\nindevelopment=1\ndoHistory=1\ngameOption12=0\n", "", JigsawTable()) {
    runFrameMs = 20;
    SaveJigsawBmp("pic.bmp", 600, 450);
    SaveJigsawBmp("strip.bmp", 1000, 100);
    SaveJigsawBmp("back.bmp", 1024, 768);
    Resources::RegisterImageResourceName(u"ColorBackTrick", u"strip.bmp,10,1");
    Resources::RegisterImageResourceName(u"ColorBackTrick1", u"strip.bmp,10,1");
    Resources::RegisterImageResourceName(u"JigsawTilesA1", u"strip.bmp,10,1");
  }
  ~JigsawGameTest() override {
    script->DestroyGame();
    for (const char16_t* name : {u"ColorBackTrick", u"ColorBackTrick1", u"JigsawTilesA1"})
      Resources::PurgeImageResource(name);
  }

  // Puzzle 1 of a game file holding these keys (and a picture).
  JigsawGame* Play(const std::string& keys, const std::string& more = "") {
    Resources::PurgeCfg(u"CFG_testgame");
    sktest::WriteText("cfg/minigames/testgame.cfg",
                      "[gobals]\nprogram=TestGame\n[globals]\nmusicCode=21\n[SmartScreen]\nwhoAmI=TestGame\n"
                      "imgName1=back.bmp\nimgName2=back.bmp\nimgName3=back.bmp\nmaxObjects=0\n"
                      "[Puzzle1]\nseed1=7\nimgName=pic.bmp\n" +
                          keys + "\n" + more);
    logFrom = sktest::LogText().size();
    Flow();
    script->ChoosePuzzle(1);
    StartEntry(1);
    EXPECT_TRUE(RunUntilState(MyScript::kBuildGame));
    builtSecond = static_cast<int>(script->Now() / 1000);
    Run(400);
    return dynamic_cast<JigsawGame*>(script->GetCurrentGame());
  }
  std::string NewLog() const { return sktest::LogText().substr(logFrom); }

  // The groups (fixed givens apart) and the givens.
  static std::vector<TilePiece*> Groups(JigsawGame* game) {
    std::vector<TilePiece*> groups;
    for (TilePiece* piece : game->Tiles().loosePieces)
      if (!piece->fixed) groups.push_back(piece);
    return groups;
  }
  static int Givens(JigsawGame* game) {
    int n = 0;
    for (TilePiece* piece : game->Tiles().loosePieces) n += piece->fixed;
    return n;
  }
  static std::multiset<size_t> SizesOf(JigsawGame* game) {
    std::multiset<size_t> sizes;
    for (TilePiece* group : Groups(game)) sizes.insert(group->members.size() + 1);
    return sizes;
  }
  static int Settled(JigsawGame* game) {
    int n = 0;
    for (TilePiece* piece : game->Tiles().loosePieces) n += piece->IsSettled() ? 1 : 0;
    return n;
  }

  size_t logFrom = 0;
  // The whole second of the MiniScript's clock at which the puzzle was built.
  int builtSecond = 0;
};

using Sizes = std::multiset<size_t>;
Sizes Singles(int n) {
  Sizes sizes;
  for (int k = 0; k < n; ++k) sizes.insert(1);
  return sizes;
}

TEST_F(JigsawGameTest, EveryCuttingPattern) {
  struct Case {
    int perfect;
    int givens;
    Sizes sizes;
  };
  const std::vector<Case> cases = {
      {1, 0, {9, 9, 9, 9, 9, 9}},
      {3, 6, {8, 8, 8, 8, 8, 8}},
      // Blocks (i, j) with i + j even give their four edge middles.
      {4, 15, {5, 5, 5, 8, 8, 8}},
      {5, 6, {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}},
      {6, 0, Singles(54)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("perfect " + std::to_string(c.perfect));
    JigsawGame* game = Play("picture=9,6\nperfect=" + std::to_string(c.perfect));
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(Givens(game), c.givens);
    EXPECT_EQ(SizesOf(game), c.sizes);
    EXPECT_EQ(game->Tiles().CountOpenCells(), 54 - c.givens);
    if (c.perfect == 5) {
      // The two halves of a block: each the other turned through 180 degrees.
      for (TilePiece* group : Groups(game)) {
        std::set<std::pair<int, int>> own, turned;
        auto add = [&](TilePiece* p) {
          own.insert({p->homeColumn, p->homeRow});
          turned.insert({p->homeColumn / 3 * 3 + 2 - p->homeColumn % 3, p->homeRow / 3 * 3 + 2 - p->homeRow % 3});
        };
        add(group);
        for (TilePiece* m : group->members) add(m);
        bool twinFound = false;
        for (TilePiece* other : Groups(game)) {
          std::set<std::pair<int, int>> cells = {{other->homeColumn, other->homeRow}};
          for (TilePiece* m : other->members) cells.insert({m->homeColumn, m->homeRow});
          twinFound = twinFound || (other != group && cells == turned);
        }
        EXPECT_TRUE(twinFound);
      }
    }
    script->DestroyGame();
  }

  // Random regions: connected groups of one to four cells, every cell once.
  JigsawGame* game = Play("picture=9,6\nperfect=0");
  size_t cells = 0;
  for (size_t size : SizesOf(game)) {
    EXPECT_GE(size, 1u);
    EXPECT_LE(size, 4u);
    cells += size;
  }
  EXPECT_EQ(cells, 54u);
  // Tabs: each block keeps its corners and trades middles with its neighbours.
  script->DestroyGame();
  game = Play("picture=9,6\nperfect=2");
  EXPECT_EQ(Groups(game).size(), 6u);
  cells = 0;
  for (size_t size : SizesOf(game)) {
    EXPECT_GE(size, 5u);
    EXPECT_LE(size, 13u);
    cells += size;
  }
  EXPECT_EQ(cells, 54u);
  EXPECT_NE(SizesOf(game), (Sizes{9, 9, 9, 9, 9, 9})) << "some middles changed hands";
}

TEST_F(JigsawGameTest, APartialBlockIsDroppedButTheCellsKeepTheFullCut) {
  JigsawGame* game = Play("picture=7,5\nperfect=1");
  ASSERT_NE(game, nullptr);
  const TileEngine& tiles = game->Tiles();
  EXPECT_EQ(tiles.columns, 6);
  EXPECT_EQ(tiles.rows, 3);
  EXPECT_EQ(tiles.cellWidth, 600 / 7);
  EXPECT_EQ(tiles.cellHeight, 450 / 5);
  EXPECT_EQ(tiles.originX, 663 - 85 * 7 / 2);
  EXPECT_EQ(tiles.originY, 406 - 90 * 5 / 2);
  EXPECT_EQ(SizesOf(game), (Sizes{9, 9}));
}

TEST_F(JigsawGameTest, StartPatternsAndStarters) {
  struct Case {
    std::string keys;
    int settled;
  };
  const std::vector<Case> cases = {
      {"startType=2", 6},   // even column and row of 6 x 4
      {"startType=3", 6},   // odd and odd
      {"starters=5", 5},
      {"starters=100", 24},  // more than there are: every one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    JigsawGame* game = Play("picture=6,4\nperfect=6\n" + c.keys);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(Settled(game), c.settled);
    for (TilePiece* piece : game->Tiles().loosePieces) {
      if (!piece->IsSettled() || c.keys != "startType=2") continue;
      EXPECT_EQ(piece->homeColumn % 2, 0);
      EXPECT_EQ(piece->homeRow % 2, 0);
    }
    script->DestroyGame();
  }
}

// Where a group shows on the screen: its pieces at their size, with the
// outlines round them.
Rectangle Shown(TilePiece* group) {
  int x0 = 1 << 20, y0 = 1 << 20, x1 = -(1 << 20), y1 = -(1 << 20);
  std::vector<TilePiece*> pieces{group};
  pieces.insert(pieces.end(), group->members.begin(), group->members.end());
  for (TilePiece* piece : pieces) {
    x0 = std::min(x0, piece->GetScaledX() - 3);
    y0 = std::min(y0, piece->GetScaledY() - 3);
    x1 = std::max(x1, piece->GetScaledX() + piece->GetScaledWidth() + 3);
    y1 = std::max(y1, piece->GetScaledY() + piece->GetScaledHeight() + 3);
  }
  return Rectangle(static_cast<int16_t>(x0), static_cast<int16_t>(y0), static_cast<int16_t>(x1 - x0),
                   static_cast<int16_t>(y1 - y0));
}

// The waiting groups of a built puzzle each show whole, on the screen, off
// the board (and its frame, 9 pixels round it) and apart from the others.
void ExpectWaitingWholeAndApart(JigsawGame* game, const std::vector<TilePiece*>& groups) {
  const TileEngine& t = game->Tiles();
  const Rectangle board(static_cast<int16_t>(t.originX - 9), static_cast<int16_t>(t.originY - 9),
                        static_cast<int16_t>(t.columns * t.cellWidth + 18),
                        static_cast<int16_t>(t.rows * t.cellHeight + 18));
  const int top = game->FullMode() ? 0 : 54;
  std::vector<Rectangle> shown;
  for (TilePiece* group : groups) {
    const Rectangle r = Shown(group);
    EXPECT_TRUE(r.x >= 0 && r.y >= top && r.x + r.w <= 1024 && r.y + r.h <= 768)
        << "on the screen: " << r.x << "," << r.y << " " << r.w << "x" << r.h;
    EXPECT_FALSE(r.Intersects(board)) << "off the board: " << r.x << "," << r.y;
    for (const Rectangle& other : shown) EXPECT_FALSE(r.Intersects(other)) << "apart: " << r.x << "," << r.y;
    shown.push_back(r);
  }
}

TEST_F(JigsawGameTest, WaitingPlacesTheSizeSwitchClampsAndTheMoveGrid) {
  JigsawGame* game = Play("picture=3,2\nperfect=6\nstack=left");
  ASSERT_NE(game, nullptr);
  Run(400);  // each shrunk to the waiting size
  std::vector<TilePiece*> groups = Groups(game);
  ASSERT_EQ(groups.size(), 6u);
  EXPECT_EQ(game->WaitingScale(), JigsawGame::kWaitingScale) << "room for them all at the most";
  for (TilePiece* group : groups) EXPECT_EQ(group->scalePercent, 50);
  ExpectWaitingWholeAndApart(game, groups);
  for (TilePiece* group : groups) EXPECT_LT(Shown(group).x + Shown(group).w, 363) << "in the column left of the board";

  // Full size over the board (the picture, 600 x 450, at 363, 181), the
  // waiting size off it: by the piece's middle.
  TilePiece* piece = groups[0];
  const int half = piece->GetW() / 2;
  for (auto [x, percent] : {std::pair{363 - half, 100}, std::pair{362 - half, 50}, std::pair{962 - half, 100},
                            std::pair{963 - half, 50}}) {
    piece->Move(x, 300, true);
    EXPECT_EQ(piece->scalePercent, percent) << "middle at x " << x + half;
  }
  piece->Move(1100, 800, true);
  EXPECT_EQ(piece->GetX(), 974);
  EXPECT_EQ(piece->GetY(), 718);
  piece->Move(-500, -500, true);
  EXPECT_EQ(piece->GetX(), -piece->GetW() / 2);
  EXPECT_EQ(piece->GetY(), -piece->GetH() / 2);
  script->DestroyGame();

  // Carried, by the pointer: full size once over the board, the waiting
  // size once 40 pixels off it, and as it was in between.
  game = Play("picture=6,6\nperfect=1\nstack=bottom");
  piece = Groups(game)[0];
  piece->grabbed = 1;
  struct Step {
    int pointerX, pointerY, percent;
  };
  for (const Step& step : std::vector<Step>{{600, 700, 50},
                                            {600, 660, 50},
                                            {600, 632, 50},
                                            {600, 630, 100},
                                            {600, 650, 100},
                                            {600, 672, 50},
                                            {340, 300, 50},
                                            {363, 300, 100},
                                            {324, 300, 100},
                                            {322, 300, 50}}) {
    piece->pointerX = step.pointerX;
    piece->pointerY = step.pointerY;
    piece->Move(400, 300, true);
    EXPECT_EQ(piece->scalePercent, step.percent) << "pointer at " << step.pointerX << "," << step.pointerY;
  }
  piece->grabbed = 0;
  // A move grid rounds the leader down, its members follow the given place.
  game->OnCheatCode(u'g', 10, u"");
  EXPECT_EQ(game->Tiles().moveGrid, 10);
  piece->SetScale(1.0f, 1.0f);
  piece->Move(123, 47, true);
  EXPECT_EQ(piece->GetX(), 120);
  EXPECT_EQ(piece->GetY(), 40);
  TilePiece* member = piece->members[0];
  const int dc = member->baseColumn - piece->baseColumn, dr = member->baseRow - piece->baseRow;
  EXPECT_EQ(member->GetX(), (123 + dc * game->Tiles().cellWidth) / 10 * 10);
  EXPECT_EQ(member->GetY(), (47 + dr * game->Tiles().cellHeight) / 10 * 10);
}

// A waiting group shows exactly in the box the layout laid for it, at sizes
// whose scaled cells round (85 x 90 and 85 x 75 cells at 50%, 300 x 225 at 61%), its
// cells side by side whichever of them leads.
TEST_F(JigsawGameTest, AWaitingGroupShowsWhereTheLayoutLaidIt) {
  const std::vector<WaitingLayout::Area> left = {{10, 62, 330, 700}, {350, 650, 664, 112}};
  const struct {
    std::string keys;
    std::vector<WaitingLayout::Area> areas;
    int most, percent;
  } cases[] = {
      {"picture=7,5\nperfect=6\nstack=left", left, 50, 50},
      {"picture=7,6\nperfect=0\nstack=left", left, 50, 50},
      // Tabs: a group reaches left of and above its leader.
      {"picture=7,6\nperfect=2\nstack=left", left, 50, 50},
      {"picture=2,2\nperfect=6\nstack=full",
       {{6, 6, 190, 756}, {828, 140, 190, 622}, {206, 626, 612, 136}, {206, 6, 612, 136}},
       100,
       61},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    JigsawGame* game = Play(c.keys);
    ASSERT_NE(game, nullptr);
    Run(400);
    const TileEngine& t = game->Tiles();
    const std::vector<TilePiece*> waiting = Groups(game);
    WaitingLayout::Set set{{}, c.areas};
    for (TilePiece* group : waiting) {
      const JigsawPiece::Shape shape = static_cast<JigsawPiece*>(group)->CellsSpanned();
      set.boxes.push_back(
          {(shape.right - shape.left + 1) * t.cellWidth, (shape.bottom - shape.top + 1) * t.cellHeight});
    }
    const WaitingLayout::Result laid = WaitingLayout(10, 3).Lay({set}, c.most, 20);
    ASSERT_EQ(laid.percent, c.percent);
    ASSERT_EQ(game->WaitingScale(), laid.percent);
    for (size_t k = 0; k < waiting.size(); ++k) {
      std::vector<TilePiece*> cells{waiting[k]};
      cells.insert(cells.end(), waiting[k]->members.begin(), waiting[k]->members.end());
      int x0 = 1 << 20, y0 = 1 << 20, x1 = -(1 << 20), y1 = -(1 << 20);
      for (TilePiece* cell : cells) {
        x0 = std::min(x0, cell->GetScaledX());
        y0 = std::min(y0, cell->GetScaledY());
        x1 = std::max(x1, cell->GetScaledX() + cell->GetScaledWidth());
        y1 = std::max(y1, cell->GetScaledY() + cell->GetScaledHeight());
      }
      EXPECT_EQ(x0, laid.spots[0][k].x) << k;
      EXPECT_EQ(y0, laid.spots[0][k].y) << k;
      EXPECT_LE(x1 - x0, WaitingLayout::Scaled(set.boxes[k].w, laid.percent)) << k;
      EXPECT_LE(y1 - y0, WaitingLayout::Scaled(set.boxes[k].h, laid.percent)) << k;
    }
    script->DestroyGame();
  }
}

// A piece carried by the hand and dropped with its corner on a cell: over
// picture already in place it goes back to where it was taken instead of
// hiding that picture; on a cell still open it stays where it was dropped.
TEST_F(JigsawGameTest, APieceDroppedOverPictureInPlaceGoesBack) {
  JigsawGame* game = Play("picture=3,2\nperfect=6\nstack=left");
  ASSERT_NE(game, nullptr);
  const std::vector<TilePiece*> groups = Groups(game);
  ASSERT_EQ(groups.size(), 6u);
  TileEngine& tiles = game->Tiles();
  TilePiece* placed = groups[0];
  placed->PlaceGroup(placed->homeColumn, placed->homeRow);
  Run(100);
  ASSERT_TRUE(placed->IsSettled());
  const auto dropOnCellOf = [&](TilePiece* piece, const TilePiece* owner) {
    const int x = tiles.CellX(owner->homeColumn, owner->homeRow) + tiles.cellWidth / 2;
    const int y = tiles.CellY(owner->homeColumn, owner->homeRow) + tiles.cellHeight / 2;
    piece->OnMouseDown(piece->GetX() + piece->GetW() / 2, piece->GetY() + piece->GetH() / 2, 1);
    piece->MouseDrag(x, y);
    Run(500);  // grown to full size on the board
    piece->MouseDrag(x, y);
    piece->OnMouseUp(x, y, 1);
    Run(500);
  };
  TilePiece* carried = groups[5];
  const int fromX = carried->GetX(), fromY = carried->GetY();
  dropOnCellOf(carried, placed);
  EXPECT_FALSE(carried->IsSettled());
  EXPECT_EQ(carried->GetX(), fromX);
  EXPECT_EQ(carried->GetY(), fromY);

  const TilePiece* open = groups[1];
  dropOnCellOf(carried, open);
  EXPECT_NEAR(carried->GetX(), tiles.CellX(open->homeColumn, open->homeRow), 2);
  EXPECT_NEAR(carried->GetY(), tiles.CellY(open->homeColumn, open->homeRow), 2);

  // Over it means nearer its corner than half a cell, as a drop home does.
  TilePiece* far = nullptr;
  for (TilePiece* group : groups)
    if (std::abs(group->homeColumn - placed->homeColumn) + std::abs(group->homeRow - placed->homeRow) > 1) far = group;
  ASSERT_NE(far, nullptr);
  for (const auto& [below, back] : {std::pair{tiles.cellWidth / 2 - 1, true}, std::pair{tiles.cellWidth / 2, false}}) {
    far->savedX = 20, far->savedY = 100;
    far->Move(tiles.CellX(placed->homeColumn, placed->homeRow),
              tiles.CellY(placed->homeColumn, placed->homeRow) + below, true);
    game->DroppedAway(far);
    Run(500);
    EXPECT_EQ(far->GetX() == 20 && far->GetY() == 100, back) << below << " below its corner";
  }
}

TEST_F(JigsawGameTest, OnDemandFeedsAfterASecondThenEveryTwoAndWrongDropsFlyHomeThreeTimes) {
  JigsawGame* game = Play("picture=4,3\nperfect=6\nonDemand=1");
  ASSERT_NE(game, nullptr);
  auto fed = [game] {
    int n = 0;
    for (TilePiece* piece : game->Tiles().loosePieces) n += piece->waitSlot == 1 ? 1 : 0;
    return n;
  };
  // The build started the clock; whole seconds count from the clock start,
  // so by second s of the clock (s / 2 rounded up) pieces have come.
  std::vector<std::pair<int, int>> seen;
  while (script->Now() / 1000 < static_cast<unsigned>(builtSecond + 6)) {
    const int s = static_cast<int>(script->Now() / 1000) - builtSecond;
    if (seen.empty() || seen.back().first != s) seen.push_back({s, fed()});
    Run(50);
  }
  ASSERT_FALSE(seen.empty());
  for (auto [s, n] : seen) EXPECT_EQ(n, (s + 1) / 2) << "second " << s;
  EXPECT_EQ(fed(), 3);

  const std::vector<TilePiece*> pieces = game->Tiles().loosePieces;
  for (int k = 0; k < 4; ++k) {
    pieces[k]->Move(500, 100, true);
    game->WrongDrop(pieces[k]);
  }
  Run(1500);
  for (int k = 0; k < 3; ++k) EXPECT_TRUE(pieces[k]->IsSettled()) << k;
  EXPECT_FALSE(pieces[3]->IsSettled());
  const std::string log = NewLog();
  std::vector<std::string> sounds;
  for (size_t at = log.find("Sound not found - AU_CLOCK_"); at != std::string::npos;
       at = log.find("Sound not found - AU_CLOCK_", at + 1))
    sounds.push_back(log.substr(at + 27, log.find(' ', at + 27) - at - 27));
  EXPECT_EQ(sounds, (std::vector<std::string>{"6", "4", "12", "6"}));
}

TEST_F(JigsawGameTest, APieceBuiltByNameShowsTheTileSetSheetAtTheScreensPriority) {
  JigsawGame* game = Play("picture=3,2\nperfect=6");
  ASSERT_NE(game, nullptr);
  TilePiece* model = game->Tiles().loosePieces.at(0);
  auto* piece = new JigsawPiece(model->GetMemberCast(), game, 1);
  EXPECT_EQ(piece->GetW(), 100);
  EXPECT_EQ(piece->GetH(), 100);
  EXPECT_EQ(piece->GetPriority(), game->ScreenPriority(15000));
  EXPECT_EQ(piece->isMember, 1);
  EXPECT_EQ(piece->currentColumn, -1);
  EXPECT_EQ(piece->leader, nullptr);
  // No table of the game holds it: it goes before its sheet does.
  model->GetCast()->SafeDelete(piece);
  Run(20);
}

TEST_F(JigsawGameTest, FullModeLevelsDecideHowTheWinComes) {
  for (int level : {2, 4, 5}) {
    SCOPED_TRACE("level " + std::to_string(level));
    JigsawGame* game = Play("picture=6,6\nperfect=1\nstack=full\nlevel=" + std::to_string(level));
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->GetGameScreen()->GetY(), 0);
    EXPECT_EQ(game->GetHudScreen()->GetY(), -100);
    // Skip puts four whole groups home; with four cells open or fewer it
    // does nothing more.
    game->Skip();
    Run(50);
    for (TilePiece* piece : game->Tiles().loosePieces) {
      EXPECT_TRUE(piece->IsSettled());
      for (TilePiece* member : piece->members) EXPECT_TRUE(member->IsSettled());
    }
    // Whole, the picture's win and time are kept at once: the clock stops
    // and the history says "Won" whether the player clicks OK soon or late.
    const auto wins = [this] {
      const std::string log = NewLog();
      int n = 0;
      for (size_t at = log.find(", Won"); at != std::string::npos; at = log.find(", Won", at + 1)) ++n;
      return n;
    };
    EXPECT_EQ(wins(), 1);
    EXPECT_TRUE(game->IsCountUpStopped());
    // Levels 4 and 5 wait for OK; the others move on by themselves.
    EXPECT_EQ(game->OkButtonShown(), level != 2);
    if (level != 2) {
      ScreenObject* ok = game->GetHudScreen()->GetScreenObjectByWhoAmI(u"okButton", false);
      ASSERT_NE(ok, nullptr);
      EXPECT_TRUE(game->OkButtonShown());
      EXPECT_EQ(ok->_member->GetX() + ok->_member->GetW() / 2, 512);
      game->Notify(ok, 1, 1, 0);
      game->Notify(ok, 1, 1, 0);
      Run(50);
      EXPECT_EQ(wins(), 1) << "OK moves on without a second win";
    }
    script->DestroyGame();
  }
}

// Full mode's skip button puts four cells home while more than four are
// open, and goes once four or fewer are left; the OK button, which waits
// unseen under the board, ends only a whole picture.
TEST_F(JigsawGameTest, SkipStopsAtFourOpenCellsAndOkEndsOnlyAWholePicture) {
  const auto wins = [this] {
    const std::string log = NewLog();
    int n = 0;
    for (size_t at = log.find(", Won"); at != std::string::npos; at = log.find(", Won", at + 1)) ++n;
    return n;
  };
  for (const int open : {5, 4}) {
    SCOPED_TRACE(std::to_string(open) + " open");
    JigsawGame* game = Play("picture=3,3\nperfect=6\nstack=full\nlevel=4");
    ASSERT_NE(game, nullptr);
    ScreenObject* skip = game->GetHudScreen()->GetScreenObjectByWhoAmI(u"skip", false);
    ScreenObject* ok = game->GetHudScreen()->GetScreenObjectByWhoAmI(u"okButton", false);
    ASSERT_NE(skip, nullptr);
    ASSERT_NE(ok, nullptr);
    const std::vector<TilePiece*> groups = Groups(game);
    ASSERT_EQ(groups.size(), 9u);
    for (size_t k = 0; k < groups.size() - open; ++k) groups[k]->PlaceGroup(groups[k]->homeColumn, groups[k]->homeRow);
    game->CheckSolved();
    ASSERT_EQ(game->Tiles().CountOpenCells(), open);
    EXPECT_EQ(skip->_member->IsVisible(), open > 4);
    game->Notify(ok, 1, 1, 0);
    Run(50);
    EXPECT_EQ(wins(), 0) << "OK on an unsolved board";
    EXPECT_EQ(game->Tiles().CountOpenCells(), open);
    game->Skip();
    Run(50);
    EXPECT_EQ(game->Tiles().CountOpenCells(), open > 4 ? open - 4 : open);
    script->DestroyGame();
  }
}

// The whole picture says so as the other boards do: the title reads
// "Solved!". Full mode keeps the HUD above the screen: there its title comes
// down into view, and goes back up with the next puzzle's options.
TEST_F(JigsawGameTest, AWholePictureSaysSolvedInTheTitle) {
  ASSERT_FALSE(Resources::GetString(u"Solved").empty());
  for (const std::string stack : {"left", "full"}) {
    SCOPED_TRACE(stack);
    JigsawGame* game = Play("picture=3,2\nperfect=6\nlevel=4\nstack=" + stack);
    ASSERT_NE(game, nullptr);
    CastMemberTextImage* title = game->GetTitle();
    ASSERT_NE(title, nullptr);
    const int laidY = title->GetY();
    EXPECT_NE(title->GetText(), Resources::GetString(u"Solved"));
    for (TilePiece* group : Groups(game)) group->PlaceGroup(group->homeColumn, group->homeRow);
    game->CheckSolved();
    EXPECT_EQ(title->GetText(), Resources::GetString(u"Solved"));
    EXPECT_TRUE(title->IsVisible());
    EXPECT_GE(title->GetY(), 0) << "on the screen";
    EXPECT_LT(title->GetY() + title->GetH(), game->Tiles().originY) << "above the board";
    game->ReadOptions();
    EXPECT_EQ(title->GetY(), laidY) << "back where the HUD lays it";
    script->DestroyGame();
  }
}

TEST_F(JigsawGameTest, BadCutsAndBoardsAreRefusedAndNarrowPicturesTakeColours) {
  struct Case {
    std::string keys;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"picture=0,5", "Bad Puzzle Information Puzzle1"},
      {"picture=81,5", "Bad Puzzle Information Puzzle1"},
      {"picture=4,-1", "Bad Puzzle Information Puzzle1"},
      {"perfect=1", "Bad Puzzle Information Puzzle1"},
      {"picture=3,3\nperfect=1\nboard=9\nlevel=1", "Bad Board Information Puzzle1"},
      // A kind no region has, and a map smaller than the cut.
      {"picture=3,3\nperfect=1\nboard=1\nlevel=1", "Bad Board Information Puzzle1"},
      {"picture=6,3\nperfect=1\nboard=2\nlevel=1", "Bad Board Information Puzzle1"},
  };
  const std::string maps = "[board1]\nb1=11,11,11\nb2=11,11,11\nb3=11,11,13\n[board2]\nb1=11,11,11\nb2=11,11,11\nb3=11,11,11\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    JigsawGame* game = Play(c.keys, maps);
    ASSERT_NE(game, nullptr);
    EXPECT_NE(NewLog().find(c.message), std::string::npos);
    EXPECT_TRUE(game->Tiles().loosePieces.empty()) << "nothing is built";
    script->DestroyGame();
  }

  // Under three columns the colours step through the groups alone.
  JigsawGame* game = Play("picture=2,2\nperfect=6\ncolors=3");
  ASSERT_NE(game, nullptr);
  for (TilePiece* piece : game->Tiles().loosePieces) {
    const int region = piece->homeColumn * 2 + piece->homeRow;
    EXPECT_EQ(piece->group, region % 3 + 2);
  }
}

// The shipped screen and pictures of the jigsaw, with puzzle sections of a
// test's own.
class ShippedJigsawStage : public gamekit::GameStage {
 protected:
  explicit ShippedJigsawStage(const std::string& puzzles)
      : GameStage("jigsaw", "[gobals]\nprogram=TestGame\n[globals]\nmusicCode=21\n" + puzzles,
                  {"minigames/Jigsaw", "jigsaw"}, JigsawTable()) {
    Resources::RegisterImageResourceName(u"ColorBackTrick", u"images/minigames/Jigsaw/ColorBackTrick.png,10,1,perpixel");
    Resources::RegisterImageResourceName(u"ColorBackTrick1", u"images/minigames/Jigsaw/ColorBackTrick1.png,10,1,perpixel");
    Resources::RegisterImageResourceName(u"JigsawTilesA1", u"images/minigames/Jigsaw/JigsawTilesA1.png,1,1,perpixel");
  }
  ~ShippedJigsawStage() override {
    script->DestroyGame();
    Frame();
    for (const char16_t* name : {u"ColorBackTrick", u"ColorBackTrick1", u"JigsawTilesA1"})
      Resources::PurgeImageResource(name);
  }
};

// The shipped screen: each waiting layout's backdrop frames the board where
// the game lays it, so that a player sees where the pieces go.
class ShippedJigsawTest : public ShippedJigsawStage {
 protected:
  ShippedJigsawTest()
      : ShippedJigsawStage("[Puzzle1]\npicture=4,3\nperfect=6\nimgName=images/jigsaw/pc1.jpg\nstack=left\n"
                           "[Puzzle2]\npicture=9,6\nperfect=1\nimgName=images/jigsaw/pc1.jpg\nstack=bottom\n"
                           "[Puzzle3]\npicture=8,6\nperfect=0\nimgName=images/jigsaw/pc1.jpg\nstack=full\nlevel=4\n") {}
};

// Every shipped puzzle (but those that feed their pieces in one at a time):
// the groups that wait show whole, on the screen, off the board and apart.
class ShippedPuzzlesJigsawTest : public ShippedJigsawStage {
 protected:
  ShippedPuzzlesJigsawTest() : ShippedJigsawStage(ShippedPuzzles()) { runFrameMs = 20; }
  // The puzzles and board maps of the shipped file.
  static std::string ShippedPuzzles() {
    const std::string shipped = sktest::ReadText(sktest::Content("cfg/minigames/jigsaw.cfg"));
    const size_t from = shipped.find("[Puzzle1]");
    return shipped.substr(from, shipped.find("[SmartScreen]") - from);
  }
};

TEST_F(ShippedPuzzlesJigsawTest, EveryPuzzlesWaitingPiecesShowWholeAndApart) {
  for (int puzzle = 1; puzzle <= 25; ++puzzle) {
    SCOPED_TRACE("puzzle " + std::to_string(puzzle));
    auto* game = Play<JigsawGame>(puzzle);
    ASSERT_NE(game, nullptr);
    Run(400);  // each shrunk to the waiting size
    std::vector<TilePiece*> waiting;
    for (TilePiece* piece : game->Tiles().loosePieces)
      if (!piece->leader && piece->IsVisible() && !piece->IsSettled() && !piece->fixed &&
          piece->placement == TilePiece::kLoose)
        waiting.push_back(piece);
    if (puzzle <= 20) {
      ASSERT_FALSE(waiting.empty());
    }
    if (puzzle > 20) {
      for (TilePiece* piece : waiting) {
        if (piece->waitSlot == TilePiece::kWaitingToCome) {
          EXPECT_LT(Shown(piece).x + Shown(piece).w, 0) << "out of sight until fed in";
        }
      }
    } else {
      EXPECT_GE(game->WaitingScale(), 30);
      ExpectWaitingWholeAndApart(game, waiting);
    }
    script->DestroyGame();
    Frame();
  }
}

TEST_F(ShippedJigsawTest, EveryLayoutsBackdropFramesTheBoard) {
  for (int puzzle = 1; puzzle <= 3; ++puzzle) {
    SCOPED_TRACE("puzzle " + std::to_string(puzzle));
    auto* game = Play<JigsawGame>(puzzle);
    ASSERT_NE(game, nullptr);
    const TileEngine& t = game->Tiles();
    SmartScreen* screen = game->GetGameScreen();
    Canvas* backdrop = screen->GetImage()->GetCanvas();
    // The board on the backdrop (the screen lies lower outside full mode).
    const int x0 = t.originX - screen->GetX(), y0 = t.originY - screen->GetY();
    const int x1 = x0 + t.columns * t.cellWidth, y1 = y0 + t.rows * t.cellHeight;
    // The mean lightness of a band d0..d1 pixels outside the board, all round.
    auto band = [&](int d0, int d1) {
      long sum = 0, n = 0;
      for (int d = d0; d < d1; ++d)
        for (int x = x0 - d; x < x1 + d; x += 3)
          for (int y : {y0 - 1 - d, y1 + d}) {
            const Color c = backdrop->GetPixel(x, y);
            sum += (c.GetR() + c.GetG() + c.GetB()) / 3, ++n;
          }
      return n ? sum / n : 0;
    };
    const long frame = band(3, 9), around = band(24, 30);
    EXPECT_GT(std::abs(frame - around), 40) << "no outline round the board: " << frame << " against " << around;
    script->DestroyGame();
    Frame();
  }
}

}  // namespace
