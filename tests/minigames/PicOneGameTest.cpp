// The picture strips puzzle on the shell's stage with a stepped clock, over
// a picture whose every pixel tells its place: strip cuts and their shuffle,
// drags along the axis, drops until solved, joins and their coins, the
// two-stage puzzle, the slot table's check, the developer keys, the post
// card's blocks, and the puzzles it refuses.
#include "tanglor3/minigames/PicOneGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "stagekit2/members/CastMemberTextImage.h"
#include "stagekit2/smart/ScreenObject.h"
#include "stagekit2/smart/SmartScreen.h"
#include "stagekit2/stage/Image.h"
#include "stagekit2/stage/ImageResource.h"
#include "stagekit2/stage/Resources.h"
#include "tanglor3/minigames/PicOnePiece.h"
#include "tanglor3/minigames/PicTwoPiece.h"
#include "tanglor3/minigames/PicTwoPiece.h"
#include "tests/shell/PartsKit.h"

namespace {

const GameFactory& PicTable() {
  static const GameFactory table{{{u"TestGame", &GameFactory::MakeGame<PicOneGame>}}};
  return table;
}

void SaveGradientBmp(const std::string& path, int w, int h) {
  SDL_Surface* s = sktest::MakeSurface32(w, h, false);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) sktest::Paint(s, x, y, {x % 256, y % 256, (x / 256) * 32 + (y / 256) * 8 + 16, 255});
  sktest::SavePictureForTheGame(s, path);
}

class PicOneGameTest : public partskit::PartsStage {
 protected:
  PicOneGameTest()
      : PartsStage("firstCheck=1\nindevelopment=1\ndoHistory=1\ngameOption12=0\n", "", PicTable()) {
    runFrameMs = 20;
    SaveGradientBmp("pic.bmp", 1000, 700);
    SaveGradientBmp("full.bmp", 1024, 768);
    sktest::WriteText("cfg/strings.cfg",
                      "[text]\nwisdomBefore3=Before@three\nwisdomAfter3=After three\nSolved=Solved!\n");
    Resources::PurgeCfg(u"CFG_STRINGS");
    Resources::RegisterCfgName(u"CFG_STRINGS", u"cfg/strings.cfg");
  }
  ~PicOneGameTest() override {
    script->DestroyGame();
    Resources::PurgeCfg(u"CFG_STRINGS");
  }

  PicOneGame* Play(const std::string& keys) {
    Resources::PurgeCfg(u"CFG_testgame");
    sktest::WriteText("cfg/minigames/testgame.cfg",
                      "[gobals]\nprogram=TestGame\n[globals]\nmusicCode=21\n[SmartScreen]\nwhoAmI=TestGame\n"
                      "imgName=full.bmp\nmaxObjects=2\n"
                      "[object1]\nwhoAmI=topBlock\nimgName=full.bmp\nobjectType=2\npos=12,490\npri=30\n"
                      "[object2]\nwhoAmI=quote\nobjectType=0\nfont=FONT_TEXT\nsetText=Quote\ntextSize=700\n"
                      "color=255,255,255\npos=20,510\npri=20\n"
                      "[Puzzle1]\nseed1=7\nimgName=pic.bmp\n" +
                          keys + "\n");
    logFrom = sktest::LogText().size();
    script->ChoosePuzzle(1);
    StartEntry(1);
    EXPECT_TRUE(RunUntilState(MyScript::kBuildGame));
    Run(600);
    return dynamic_cast<PicOneGame*>(script->GetCurrentGame());
  }
  std::string NewLog() const { return sktest::LogText().substr(logFrom); }

  // The slot table holds every strip once and is whole.
  static void ExpectPermutation(PicOneGame* game) {
    const StripSlots& slots = game->Slots();
    std::vector<int> covered(slots.Slots(), 0);
    for (int k = 0; k < slots.Slots(); ++k) {
      const int g = slots.HeadAt(k);
      if (g == StripSlots::kNone) continue;
      for (int j = 0; j < slots.At(g).length; ++j)
        if (k + j < slots.Slots()) ++covered[k + j];
    }
    EXPECT_EQ(covered, std::vector<int>(slots.Slots(), 1));
    EXPECT_TRUE(slots.Whole());
  }
  // The pointer position that drops the head of group g at slot.
  static Pt DropPoint(PicOneGame* game, PicOnePiece* head, int slot) {
    const int t = game->StripThickness();
    if (game->IsVertical()) return Pt(game->OriginX() + slot * t + t / 2, head->GetY() + head->GetH() / 2);
    return Pt(head->GetX() + head->GetW() / 2, game->OriginY() + slot * t + t / 2);
  }
  // A press on the strip, a drag in steps, the release: as the player does.
  void DragStrip(PicOnePiece* strip, Pt to) {
    const int x = strip->GetX() + strip->GetW() / 2, y = strip->GetY() + strip->GetH() / 2;
    app.OnMouseMove(static_cast<uint16_t>(x), static_cast<uint16_t>(y), 0, 0, false, false, false, false);
    Frame();
    app.OnLButtonDown(static_cast<uint16_t>(x), static_cast<uint16_t>(y));
    Frame();
    for (int k = 1; k <= 4; ++k) {
      app.OnMouseMove(static_cast<uint16_t>(x + (to.x - x) * k / 4), static_cast<uint16_t>(y + (to.y - y) * k / 4), 0, 0,
                      true, false, false, false);
      Frame();
    }
    app.OnLButtonUp(static_cast<uint16_t>(to.x), static_cast<uint16_t>(to.y));
    Run(700);
  }
  // The group that belongs at the first wrong slot, dragged there by its
  // head, until the cut is in order (or the moves run out).
  int SolveByDrags(PicOneGame* game) {
    int moves = 0;
    const int stage = game->Stage();
    for (; moves < 3 * game->StripCount(); ++moves) {
      // The last drop of a second cut leads on to the first cut.
      if (game->Stage() != stage) return moves;
      const StripSlots& slots = game->Slots();
      int wrong = -1;
      for (int k = 0; k < slots.Slots() && wrong < 0; ++k) {
        const int g = slots.HeadAt(k);
        if (g != StripSlots::kNone && slots.At(g).target != k) wrong = k;
      }
      if (wrong < 0) return moves;
      int belongs = -1;
      for (int g = 0; g < static_cast<int>(game->StripPieces().size()); ++g)
        if (!game->StripPieces()[g]->parent && slots.At(g).target == wrong) belongs = g;
      if (belongs < 0) return -1;
      PicOnePiece* head = game->StripPieces()[belongs];
      DragStrip(head, DropPoint(game, head, wrong));
      ExpectPermutation(game);
    }
    return -1;
  }

  size_t logFrom = 0;
};

TEST_F(PicOneGameTest, StripsAreCutAndShuffledWithNoNeighboursSideBySide) {
  struct Case {
    std::string keys;
    bool vertical;
    int strips, thickness, length;
  };
  const std::vector<Case> cases = {
      {"strips=10", false, 10, 70, 1000},
      {"vert=1\nstrips=20", true, 20, 50, 700},
      // -1 counts as vertical.
      {"vert=-1\nstrips=8", true, 8, 125, 700},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    PicOneGame* game = Play(c.keys);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->IsVertical(), c.vertical);
    EXPECT_EQ(static_cast<int>(game->StripPieces().size()), c.strips);
    EXPECT_EQ(game->StripThickness(), c.thickness);
    EXPECT_EQ(game->StripLength(), c.length);
    ExpectPermutation(game);
    for (int k = 0; k + 1 < c.strips; ++k) {
      const int a = game->Slots().HeadAt(k), b = game->Slots().HeadAt(k + 1);
      EXPECT_NE(game->Slots().At(b).target, game->Slots().At(a).target + 1) << "slots " << k << ", " << k + 1;
    }
    for (PicOnePiece* strip : game->StripPieces()) {
      // Settled at its slot, on the board's line.
      const StripCell cell = game->Cell(c.vertical ? strip->column : strip->row);
      EXPECT_EQ(cell.group, strip);
      if (c.vertical) {
        EXPECT_EQ(strip->GetX(), 12 + strip->column * c.thickness);
        EXPECT_EQ(strip->GetY(), 56);
      } else {
        EXPECT_EQ(strip->GetX(), 12);
        EXPECT_EQ(strip->GetY(), 56 + strip->row * c.thickness);
      }
    }
    script->DestroyGame();
  }
}

TEST_F(PicOneGameTest, DraggedStripsStayOnTheirLineAndDropsSolveTheCut) {
  PicOneGame* game = Play("strips=10");
  ASSERT_NE(game, nullptr);
  // Dragged sideways and down, a horizontal strip keeps its x.
  PicOnePiece* strip = game->StripPieces()[0];
  const int x = strip->GetX() + strip->GetW() / 2, y = strip->GetY() + strip->GetH() / 2;
  app.OnMouseMove(static_cast<uint16_t>(x), static_cast<uint16_t>(y), 0, 0, false, false, false, false);
  Frame();
  app.OnLButtonDown(static_cast<uint16_t>(x), static_cast<uint16_t>(y));
  Frame();
  app.OnMouseMove(static_cast<uint16_t>(x + 200), static_cast<uint16_t>(y + 33), 0, 0, true, false, false, false);
  Frame();
  EXPECT_EQ(strip->GetX(), 12);
  EXPECT_EQ(strip->GetY(), y + 33 - strip->GetH() / 2) << "a free strip follows the pointer by its centre";
  // A release on its own place moves nothing else.
  const std::vector<int> before = [&] {
    std::vector<int> slots;
    for (PicOnePiece* s : game->StripPieces()) slots.push_back(s->row);
    return slots;
  }();
  app.OnMouseMove(static_cast<uint16_t>(x), static_cast<uint16_t>(y), 0, 0, true, false, false, false);
  Frame();
  app.OnLButtonUp(static_cast<uint16_t>(x), static_cast<uint16_t>(y));
  Run(700);
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(game->StripPieces()[i]->row, before[i]);
  ExpectPermutation(game);

  const int moves = SolveByDrags(game);
  EXPECT_GT(moves, 0);
  Run(500);
  EXPECT_TRUE(game->Solved());
  EXPECT_NE(NewLog().find("Set Score Total Happenned 2"), std::string::npos);
  EXPECT_NE(NewLog().find("Pic One Game: P:   1"), std::string::npos) << NewLog();
  ASSERT_NE(game->GetTitle(), nullptr);
  EXPECT_EQ(game->GetTitle()->GetText(), u"Solved!") << "the title says the strips are solved";
  EXPECT_TRUE(game->GetTitle()->IsVisible());
  EXPECT_EQ(Stored(u"game1", u"curScore"), "0") << "the score total is saved";
  EXPECT_EQ(NewLog().find("Insanity"), std::string::npos);
}

TEST_F(PicOneGameTest, JoinsSpendCoinPicturesInTurnAndTheFourHundredFirstIsRefused) {
  PicOneGame* game = Play("vert=1\nstrips=20");
  ASSERT_NE(game, nullptr);
  // Every strip in order but the line not yet checked: the joins come in passes.
  StripSlots ordered(20);
  for (int t = 0; t < 20; ++t) ordered.Add(t, t);
  game->SlotsForTest() = ordered;
  ASSERT_TRUE(game->Slots().Solved());
  const int coin = PicOneGame::NextCoinPicture();
  game->JoinStrips();
  EXPECT_EQ(PicOneGame::NextCoinPicture(), (coin + 19) % PicOneGame::kCoinPictures) << "19 joins, from 0 to 13 and round";
  const std::vector<PicOnePiece*> heads = game->StripList();
  ASSERT_EQ(heads.size(), 1u);
  EXPECT_EQ(heads[0]->GetLength(), 20);
  ExpectPermutation(game);
  // Moving the whole group moves its joined strips along.
  heads[0]->Move(12, 56, true);
  EXPECT_EQ(game->StripPieces()[19]->GetX(), 12 + 19 * game->StripThickness());
  EXPECT_EQ(game->StripPieces()[19]->GetY(), 56);

  // A group holds 400 joined strips at most: the next one stays apart.
  ImageResource sheet(1, 1, 4, 4, nullptr, false);
  PicOnePiece head(nullptr, game, new Image(&sheet, 0, 0, false, false), 0);
  std::vector<std::unique_ptr<PicOnePiece>> others;
  int accepted = 0;
  for (int k = 0; k < PicOnePiece::kMaxChildren + 1; ++k) {
    others.push_back(std::make_unique<PicOnePiece>(nullptr, game, new Image(&sheet, 0, 0, false, false), 0));
    accepted += head.Attach(others.back().get()) ? 1 : 0;
  }
  EXPECT_EQ(accepted, PicOnePiece::kMaxChildren);
  EXPECT_EQ(head.ChildCount(), PicOnePiece::kMaxChildren);
  EXPECT_EQ(others.back()->parent, nullptr);
  // The slot table keeps a refused join's groups apart, and whole.
  StripSlots slots(3);
  for (int k = 0; k < 3; ++k) slots.Add(k, k);
  EXPECT_TRUE(slots.JoinPass([](int, int) { return false; }).empty());
  EXPECT_TRUE(slots.Whole());
  EXPECT_EQ(slots.HeadAt(1), 1);
}

TEST_F(PicOneGameTest, TwoStagesCaptureTheFirstCutAndWinOnlyAfterIt) {
  PicOneGame* game = Play("strips=10\nother=8");
  ASSERT_NE(game, nullptr);
  // The second cut (vertical, 8 strips) of the shuffled first cut is in play.
  EXPECT_EQ(game->Stage(), 2);
  EXPECT_TRUE(game->IsVertical());
  EXPECT_EQ(game->StripCount(), 8);
  EXPECT_EQ(game->OtherCount(), 10);
  std::vector<int> order(game->StageOrder().begin(), game->StageOrder().begin() + 10);
  std::sort(order.begin(), order.end());
  for (int k = 0; k < 10; ++k) EXPECT_EQ(order[k], k);
  EXPECT_TRUE(std::all_of(game->StageOrder().begin() + 10, game->StageOrder().end(), [](int v) { return v == -1; }));
  const std::vector<int> captured(game->StageOrder().begin(), game->StageOrder().begin() + 10);

  EXPECT_GT(SolveByDrags(game), 0);
  Run(800);
  EXPECT_FALSE(game->Solved()) << "the second cut in order leads to the first cut";
  EXPECT_EQ(NewLog().find("Set Score Total"), std::string::npos);
  EXPECT_EQ(game->Stage(), 0);
  EXPECT_FALSE(game->IsVertical());
  EXPECT_EQ(game->StripCount(), 10);
  // Each strip starts at its home slot and belongs where the capture found its picture.
  for (int i = 0; i < 10; ++i) {
    PicOnePiece* strip = game->StripPieces()[i];
    EXPECT_EQ(strip->row, i);
    EXPECT_EQ(game->Slots().At(i).target, captured[i]);
  }
  SolveByDrags(game);
  Run(500);
  EXPECT_TRUE(game->Solved());
  EXPECT_NE(NewLog().find("Set Score Total Happenned 2"), std::string::npos);
  EXPECT_EQ(NewLog().find("Did Not Finish"), std::string::npos) << "one attempt across the stages";

  // The first cut vertical: after the second cut, vert 0 becomes -1, still vertical.
  script->DestroyGame();
  game = Play("vert=1\nstrips=8\nother=10");
  ASSERT_NE(game, nullptr);
  EXPECT_FALSE(game->IsVertical());
  EXPECT_GT(SolveByDrags(game), 0);
  Run(800);
  EXPECT_EQ(game->Vert(), -1);
  EXPECT_TRUE(game->IsVertical());
  EXPECT_EQ(game->StripCount(), 8);
}

TEST_F(PicOneGameTest, ABrokenSlotTableIsToldAndTheKeysRecut) {
  PicOneGame* game = Play("strips=10");
  ASSERT_NE(game, nullptr);
  EXPECT_TRUE(game->CheckStrips());
  // A group grown over a slot it does not reach: a gap opens in the line.
  game->SlotsForTest().Attach(game->Slots().HeadAt(0), game->Slots().HeadAt(5));
  EXPECT_FALSE(game->CheckStrips());
  EXPECT_NE(NewLog().find("Insanity Hit Here"), std::string::npos);
  ASSERT_FALSE(app.titles.empty());
  EXPECT_EQ(Text::Narrow(app.titles.back()), "InSanity Hit");

  app.SetAccessLevel(Framework::kTester);
  game->OnKey(static_cast<SDLKey>(KeyboardOwner::kLevelChangedKey), KMOD_NONE);
  // The game's own keys, with the shared developer keys (v among them) off.
  app.GetGameOptions()->_inDevelopment = 0;
  struct Step {
    SDLKey key;
    int strips;
    bool vertical;
  };
  const std::vector<Step> steps = {{SDLK_s, 20, false}, {SDLK_s, 25, false}, {SDLK_s, 50, false},
                                   {SDLK_v, 20, true},  {SDLK_s, 25, true},  {SDLK_s, 40, true},
                                   {SDLK_s, 80, true},  {SDLK_s, 20, true}};
  for (const Step& step : steps) {
    EXPECT_TRUE(game->OnKey(step.key, KMOD_NONE));
    Run(100);
    EXPECT_EQ(game->StripCount(), step.strips);
    EXPECT_EQ(game->IsVertical(), step.vertical);
    EXPECT_EQ(static_cast<int>(game->StripPieces().size()), step.strips);
    ExpectPermutation(game);
  }
}

TEST_F(PicOneGameTest, BlocksTakeTheirShapesAndStandScaledInOtherPlaces) {
  struct Case {
    std::string keys;
    int columns, rows;
  };
  const std::vector<Case> cases = {
      {"picType=2\nsize=100\nmax=3", 10, 7},
      {"picType=2\nsize=100\nmax=4\nforceTwo=1", 10, 7},
      {"picType=2\nsize=100\nmax=5\nforceFlat=1", 10, 7},
      {"picType=2\nsize=100\nmax=3\nlockBorder=1", 10, 7},
      {"picType=2\nsize=100\nmax=3\nlockBorder=2", 10, 7},
      {"picType=2\nsize=64\nmax=3\nfullPic=1", 16, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    PicOneGame* game = Play(c.keys);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->BlockColumns(), c.columns);
    EXPECT_EQ(game->BlockRows(), c.rows);
    const BlockLayout& layout = game->Layout();
    ASSERT_EQ(layout.Blocks().size(), game->BlockList().size());
    // The blocks' flights to their places end (checked on the first card).
    const bool settled = &c == &cases.front();
    if (settled) Run(1000);
    for (size_t i = 0; i < game->BlockList().size(); ++i) {
      PicTwoPiece* block = game->BlockList()[i];
      const BlockLayout::Block& shape = layout.Blocks()[i];
      if (c.keys.find("forceFlat") != std::string::npos) {
        EXPECT_TRUE(shape.w == 1 || shape.h == 1);
      }
      if (c.keys.find("lockBorder") != std::string::npos) {
        const bool border = shape.homeColumn == 0 || shape.homeRow == 0 ||
                            (c.keys.find("lockBorder=2") != std::string::npos &&
                             (shape.homeColumn == c.columns - 1 || shape.homeRow == c.rows - 1));
        EXPECT_EQ(block->fixed, border);
      }
      if (block->fixed) continue;
      EXPECT_FALSE(block->column == block->homeColumn && block->row == block->homeRow) << "no loose block starts home";
      if (!settled) continue;
      // Scaled to the place it stands in, less 14 pixels.
      const int placeW = layout.WidthAt(block->column, block->row) * game->CellSize();
      const int placeH = layout.HeightAt(block->column, block->row) * game->CellSize();
      EXPECT_NEAR(block->GetScaledWidth(), placeW - 14, 2);
      EXPECT_NEAR(block->GetScaledHeight(), placeH - 14, 2);
      EXPECT_NEAR(block->GetScaledX(), game->OriginX() + block->column * game->CellSize() + 7, 2);
      EXPECT_NEAR(block->GetScaledY(), game->OriginY() + block->row * game->CellSize() + 7, 2);
    }
    EXPECT_EQ(game->Backdrop()->GetX(), 12) << "the post card stays at (12, 56)";
    EXPECT_EQ(game->Backdrop()->GetY(), 56);
    script->DestroyGame();
  }
}

TEST_F(PicOneGameTest, SwappedBlocksGoHomeAndStayThere) {
  PicOneGame* game = Play("picType=2\nsize=100\nmax=2\nlockBorder=1");
  ASSERT_NE(game, nullptr);
  Run(1200);
  auto centre = [](PicTwoPiece* b) { return Pt(b->GetScaledX() + b->GetScaledWidth() / 2, b->GetScaledY() + b->GetScaledHeight() / 2); };
  auto click = [&](PicTwoPiece* b) {
    const Pt at = centre(b);
    Click(at.x, at.y);
  };
  // A fixed border block cannot be swapped.
  PicTwoPiece* border = game->BlockList()[0];
  ASSERT_TRUE(border->fixed);
  PicTwoPiece* loose = nullptr;
  for (PicTwoPiece* b : game->BlockList())
    if (!b->fixed) loose = b;
  ASSERT_NE(loose, nullptr);
  const int looseColumn = loose->column;
  game->SwapBlocks(border, loose);
  EXPECT_EQ(loose->column, looseColumn);
  EXPECT_EQ(border->column, border->homeColumn);

  // Pressed while input is locked, a block shrinks but is not selected.
  const float scale = loose->GetScaleX();
  game->ScheduleSolvedCheck(500);
  ASSERT_TRUE(game->IsInputLocked());
  static_cast<CastMember*>(loose)->OnMouseDown(centre(loose).x, centre(loose).y, 1);
  Run(100);
  EXPECT_NEAR(loose->GetScaleX(), 0.9f * scale, 0.01f);
  EXPECT_FALSE(loose->pressed);
  EXPECT_EQ(game->SelectedBlock(), nullptr);
  loose->RestoreScale();
  Run(600);

  // Each wrong place swapped with the block that belongs there.
  for (int round = 0; round < 200 && !game->Solved(); ++round) {
    PicTwoPiece* wrong = nullptr;
    for (PicTwoPiece* b : game->BlockList())
      if (!b->fixed && (b->column != b->homeColumn || b->row != b->homeRow)) wrong = b;
    if (!wrong) break;
    PicTwoPiece* there = nullptr;
    for (PicTwoPiece* b : game->BlockList())
      if (b->column == wrong->homeColumn && b->row == wrong->homeRow) there = b;
    ASSERT_NE(there, nullptr);
    click(there);
    EXPECT_EQ(game->SelectedBlock(), there);
    click(wrong);
    EXPECT_EQ(game->SelectedBlock(), nullptr);
    Run(1300);
    EXPECT_TRUE(wrong->fixed);
    EXPECT_TRUE(wrong->twinShown);
    EXPECT_FALSE(wrong->IsVisible());
    EXPECT_TRUE(wrong->twin->IsVisible());
    EXPECT_EQ(wrong->twin->GetX(), wrong->homeX);
    EXPECT_EQ(wrong->twin->GetY(), wrong->homeY);
  }
  EXPECT_TRUE(game->Solved());
  EXPECT_NE(NewLog().find("Set Score Total Happenned 1"), std::string::npos);
  EXPECT_NE(NewLog().find("Won"), std::string::npos);
}

TEST_F(PicOneGameTest, TheHiddenSpotReloadsThePictureWhileThePiecesStillShowTheOldOne) {
  PicOneGame* game = Play("strips=10\nwisdom=3\nmagicX=300\nmagicY=200\nradius=12");
  ASSERT_NE(game, nullptr);
  // Only once play has ended does the spot answer.
  game->MouseMoved(310, 300);
  EXPECT_EQ(NewLog().find("refused"), std::string::npos);
  game->SetEndOfPlay(1);
  game->MouseMoved(100, 100);
  EXPECT_EQ(game->GetEndOfPlay(), 1) << "far from the spot";
  game->MouseMoved(305, 305);
  EXPECT_EQ(game->GetEndOfPlay(), 0) << "found: stored + 10, + 100";
  // The strips go on painting from the sheet they were cut from, through
  // frames, a rebuild and the game's end (a freed sheet would show here).
  Run(200);
  game->NewPuzzle();
  Run(200);
  ExpectPermutation(game);

  // The full-picture display: the quote after, the OK button beside it.
  game->ShowFullPicture();
  Run(700);
  EXPECT_EQ(Text::Narrow(game->WisdomAfter()), "After three");
}

TEST_F(PicOneGameTest, UnplayableSizesAreRefused) {
  const std::vector<std::string> cases = {
      "strips=1",           "strips=141",        "vert=1\nstrips=201", "vert=1\nstrips=10\nother=141",
      "picType=2\nsize=0",  "picType=2\nsize=4", "picType=2\nfullPic=1\nsize=5", "picType=2\nsize=501",
  };
  for (const std::string& keys : cases) {
    SCOPED_TRACE(keys);
    Play(keys);
    EXPECT_NE(NewLog().find("Picture puzzle Puzzle1 refused"), std::string::npos) << NewLog();
    script->DestroyGame();
  }
  // Within the bounds, a quote pair is read with the puzzle.
  PicOneGame* game = Play("strips=140\nwisdom=3");
  ASSERT_NE(game, nullptr);
  EXPECT_FALSE(game->Refused());
  EXPECT_EQ(Text::Narrow(game->WisdomBefore()), "Before@three");
  EXPECT_EQ(Text::Narrow(game->WisdomAfter()), "After three");
}

TEST_F(PicOneGameTest, ClearingAPiecesCellsEmptiesItsOwnAndItsJoinedPiecesCellsOnly) {
  PicOneGame* game = Play("strips=10");
  ASSERT_NE(game, nullptr);
  PicOnePiece* a = game->StripPieces()[3];
  PicOnePiece* b = game->StripPieces()[7];
  ASSERT_TRUE(a->Attach(b));
  a->ClearCells();
  for (int slot = 0; slot < game->StripCount(); ++slot) {
    const bool cleared = slot == a->row || slot == b->row;
    EXPECT_EQ(game->Cell(slot).group == nullptr, cleared) << "slot " << slot;
  }
  script->DestroyGame();

  game = Play("picType=2\nsize=100\nmax=3");
  ASSERT_NE(game, nullptr);
  const std::vector<PicTwoPiece*>& blocks = game->BlockList();
  ASSERT_GE(blocks.size(), 3u);
  PicTwoPiece* c = blocks[0];
  PicTwoPiece* d = blocks[1];
  ASSERT_TRUE(c->Attach(d));
  c->ClearCells();
  for (PicTwoPiece* block : blocks) {
    const bool cleared = block == c || block == d;
    EXPECT_EQ(game->Layout().WidthAt(block->column, block->row) == -1, cleared);
  }
}

// The title lies over the picture (the board fills the screen below the
// HUD): it names the puzzle while the pieces come in, gives way at the
// player's first move, and is back, whole, with the next puzzle.
TEST_F(PicOneGameTest, TheTitleGivesWayToThePictureAtTheFirstMove) {
  PicOneGame* game = Play("strips=10");
  ASSERT_NE(game, nullptr);
  ScreenObject* object = game->GetHudScreen()->GetScreenObjectByWhoAmI(u"theTitle", false);
  ASSERT_TRUE(object && object->_member);
  CastMember* title = object->_member;
  ASSERT_TRUE(title->IsVisible());
  EXPECT_EQ(title->GetAlpha(), 255);
  PicOnePiece* strip = game->StripPieces()[0];
  DragStrip(strip, DropPoint(game, strip, 5));
  Run(1000);
  EXPECT_FALSE(title->IsVisible()) << "gone at the first move";
  game->Restart();
  Run(600);
  EXPECT_TRUE(title->IsVisible()) << "back with the next puzzle";
  EXPECT_EQ(title->GetAlpha(), 255);
}

}  // namespace
