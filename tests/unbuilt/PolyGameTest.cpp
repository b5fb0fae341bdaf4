// The polyomino puzzle on the shell's stage with a stepped clock, over the
// shipped layout and pictures and boards of the test's own: the square and
// offset-row geometry, the board's extent and origin, groups from the
// puzzle's numbers (a missing one ends the set-up), waiting places and
// stored positions, drops and the shifted cells of offset rows, turns, the
// size switch's dead band, the lens, the title's flight, the coordinate
// table, the refusals and the editor's saves read back.
#include "tanglor3/unbuilt/PolyGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "stagekit2/app/Framework.h"
#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/ConfigRange.h"
#include "stagekit2/smart/ScreenObject.h"
#include "stagekit2/smart/SmartScreen.h"
#include "stagekit2/stage/Canvas.h"
#include "stagekit2/stage/Cast.h"
#include "stagekit2/stage/Image.h"
#include "stagekit2/stage/Resources.h"
#include "tanglor3/unbuilt/PolyPiece.h"
#include "tests/shell/PartsKit.h"
#include "tests/support/SurfaceKit.h"
#include "tests/unbuilt/UnbuiltKit.h"

namespace {

const GameFactory& PolyTable() {
  static const GameFactory table{{{u"PolyGame", &GameFactory::MakeGame<PolyGame>}}};
  return table;
}

struct PurgePolyTiles {
  ~PurgePolyTiles() {
    for (const char16_t* name : {u"PolyTilesA1", u"PolyTilesA2", u"PolyTilesA3", u"PolyTilesB1", u"PolyTilesB2",
                                 u"PolyTilesB3"})
      Resources::PurgeImageResource(name);
  }
};

// Two columns of four offset rows: (0, 0) and (0, 1) one piece, every other
// cell a piece of its own.
const char* kDiamonds =
    "[Board1]\ntileType=1\np1=0,0\np2=1,0\np3=0,1\np4=1,1\np5=0,2\np6=1,2\np7=0,3\np8=1,3\n";
const char* kDiamondNumbers = "p1=0\np2=1\np3=0\np4=2\np5=3\np6=4\np7=5\np8=6\n";
// Twelve single squares on the 6 x 6 layout.
const char* kSquares =
    "[Board2]\ntileType=3\np1=0,0\np2=1,0\np3=2,0\np4=3,0\np5=4,0\np6=5,0\np7=0,1\np8=1,1\np9=2,1\np10=3,1\n"
    "p11=4,1\np12=5,1\n";

class PolyGameTest : public PurgePolyTiles, public partskit::PartsStage {
 public:
  // The editor's saves write the game file's copy in the data folder, which
  // the later games of this process would read in place of their own.
  void DropSavedCopies() {
    namespace fs = std::filesystem;
    script->DestroyGame();
    Frame();
    Resources::PurgeCfg(u"CFG_testgame");
    std::vector<fs::path> copies;
    for (const auto& entry : fs::recursive_directory_iterator(sktest::WorkDir() + "/home"))
      if (entry.path().filename().string().rfind("testgame.cfg", 0) == 0) copies.push_back(entry.path());
    for (const fs::path& copy : copies) fs::remove(copy);
  }

 protected:
  PolyGameTest() : PartsStage("firstCheck=1\nindevelopment=1\ndoHistory=1\ngameOption12=0\n", "", PolyTable()) {
    namespace fs = std::filesystem;
    const std::string images = sktest::ReadText(sktest::Content("cfg/images.cfg"));
    const size_t from = images.find("[Poly]");
    sktest::WriteText("cfg/images.cfg",
                      sktest::ReadText("cfg/images.cfg") + "\n" + images.substr(from, images.find("\n[", from + 1) - from));
    fs::create_directories("images/minigames/Poly");
    for (const auto& entry : fs::directory_iterator(sktest::Content("images/minigames/Poly")))
      fs::copy_file(entry.path(), fs::path("images/minigames/Poly") / entry.path().filename(),
                    fs::copy_options::overwrite_existing);
  }

  // Puzzle 1 of a game file holding these keys and boards.
  PolyGame* Play(const std::string& keys, const std::string& boards) {
    Resources::PurgeCfg(u"CFG_testgame");
    const std::string shipped = sktest::ReadText(sktest::Content("cfg/minigames/poly.cfg"));
    sktest::WriteText("cfg/minigames/testgame.cfg", "[gobals]\nprogram=PolyGame\n[globals]\nmusicCode=21\n"
                                                    "[Puzzle1]\nseed1=7\nhelp1=0\n" +
                                                        keys + "\n" + boards + "\n" +
                                                        shipped.substr(shipped.find("[SmartScreen]")));
    logFrom = sktest::LogText().size();
    script->ChoosePuzzle(1);
    StartEntry(1);
    EXPECT_TRUE(RunUntilState(MyScript::kBuildGame));
    Run(400);
    return dynamic_cast<PolyGame*>(script->GetCurrentGame());
  }
  PolyGame* Diamonds(const std::string& more = "") {
    return Play(std::string("board=1\n") + kDiamondNumbers + more, kDiamonds);
  }
  std::string NewLog() const { return sktest::LogText().substr(logFrom); }
  static PolyPiece* Group(PolyGame* game, int number) {
    for (TilePiece* piece : game->Tiles().loosePieces)
      if (piece->group == number) return static_cast<PolyPiece*>(piece);
    return nullptr;
  }
  static ScreenObject* Object(PolyGame* game, const char16_t* name) {
    return game->GetGameScreen()->GetScreenObjectByWhoAmI(name, false);
  }

  size_t logFrom = 0;
};

TEST(PolyGeometry, OffsetRowsInterlockAndHalveDownward) {
  TileEngine tiles(nullptr, nullptr);
  tiles.cellWidth = 32;
  tiles.cellHeight = 32;
  tiles.originX = 100;
  tiles.originY = 50;
  EXPECT_EQ(tiles.CellX(2, 3), 164);  // square: 2 x 32 + 100
  tiles.offsetRows = true;
  // Corner x = origin + (row parity + 2 col) x step; centres a whole step in.
  const struct {
    int col, row, x, y;
  } corners[] = {{0, 0, 100, 50}, {0, 1, 132, 82}, {2, 2, 228, 114}, {1, -1, 132, 18}, {0, -2, 100, -14}};
  for (auto c : corners) {
    EXPECT_EQ(tiles.CellX(c.col, c.row), c.x) << c.col << ", " << c.row;
    EXPECT_EQ(tiles.CellY(c.col, c.row), c.y) << c.col << ", " << c.row;
  }
  EXPECT_EQ(tiles.CellCentreX(100), 132);
  EXPECT_EQ(tiles.CellCentreY(50), 82);
  const std::pair<int, int> halves[] = {{4, 2}, {3, 1}, {0, 0}, {-1, -1}, {-2, -1}, {-3, -2}};
  for (auto [n, half] : halves) EXPECT_EQ(TileEngine::FloorHalf(n), half) << n;
  // A member one row below an even-row leader and a column left: half a tile left.
  EXPECT_EQ(tiles.ShapeOffset(-1, 1, 0, 32, 32), Pt(-32, 32));
  EXPECT_EQ(tiles.ShapeOffset(-1, 1, 1, 32, 32), Pt(-96, 32));
  EXPECT_EQ(tiles.ShapeOffset(1, 2, 0, 32, 32), Pt(64, 64));
}

TEST(PolyGeometry, FourTurnsBringAShapeBack) {
  // On offset rows a member below and right of an even-row leader turns to
  // below and left: a quarter turn clockwise on the screen.
  int c = 0, r = 1;
  TileEngine::TurnOffset(c, r, true);
  EXPECT_EQ(std::make_pair(c, r), std::make_pair(-1, 1));
  c = 1, r = 0;
  TileEngine::TurnOffset(c, r, false);
  EXPECT_EQ(std::make_pair(c, r), std::make_pair(0, 1));
}

TEST_F(PolyGameTest, TheBoardIsCentredOnItsExtentAndItsPiecesComeFromTheNumbers) {
  PolyGame* game = Diamonds();
  ASSERT_NE(game, nullptr);
  const TileEngine& tiles = game->Tiles();
  EXPECT_TRUE(tiles.offsetRows);
  EXPECT_EQ(tiles.columns, 8);
  // Diamonds of 64: steps of 32; the cells reach from (0, 0) to (160, 160).
  EXPECT_EQ(tiles.cellWidth, 32);
  EXPECT_EQ(tiles.originX, 500 - 80);
  EXPECT_EQ(tiles.originY, 340 - 80);
  ASSERT_EQ(tiles.loosePieces.size(), 7u);
  PolyPiece* pair = Group(game, 0);
  ASSERT_NE(pair, nullptr);
  ASSERT_EQ(pair->members.size(), 1u);
  EXPECT_EQ(pair->members[0]->homeRow, 1);
  EXPECT_EQ(tiles.CountOpenCells(), 8);
  EXPECT_FALSE(game->IsInputLocked());
  // Square boards: 72-pixel squares on 6 x 6.
  script->DestroyGame();
  Frame();
  game = Play("board=2\np1=0\np2=1\np3=2\np4=3\np5=4\np6=5\np7=6\np8=7\np9=8\np10=9\np11=0\np12=1", kSquares);
  ASSERT_NE(game, nullptr);
  EXPECT_FALSE(game->Tiles().offsetRows);
  EXPECT_EQ(game->Tiles().cellWidth, 72);
  EXPECT_EQ(game->Tiles().originX, 500 - 72 * 6 / 2);
  EXPECT_EQ(game->Tiles().originY, 340 - 72);
  EXPECT_EQ(game->Tiles().loosePieces.size(), 10u);
}

TEST_F(PolyGameTest, AMissingNumberEndsTheSetUpAndANumberPastMaxColorsMakesNoPiece) {
  PolyGame* game = Play("board=1\np1=0\np2=1\np3=0", kDiamonds);
  ASSERT_NE(game, nullptr);
  EXPECT_NE(NewLog().find("No piece number p4 in Puzzle1"), std::string::npos);
  EXPECT_TRUE(game->Tiles().loosePieces.empty()) << "nobody gets a group";
  // The tiles left behind still leave with the board.
  script->DestroyGame();
  Frame();
  // Numbers from maxColors on make no piece, and say so.
  game = Diamonds("maxColors=6\n");
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->Tiles().loosePieces.size(), 6u);
  EXPECT_NE(NewLog().find("Piece number 6 at 1, 3 of Puzzle1 is not below maxColors 6"), std::string::npos);
}

TEST_F(PolyGameTest, TheEleventhPieceWaitsAtTheFirstPlaceUnlessAPositionIsStored) {
  std::string numbers = "board=2\nmaxColors=11\n";
  for (int k = 1; k <= 12; ++k) numbers += "p" + std::to_string(k) + "=" + std::to_string(std::min(k - 1, 10)) + "\n";
  PolyGame* game = Play(numbers, kSquares);
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(game->Tiles().loosePieces.size(), 11u);
  TilePiece* first = game->Tiles().loosePieces[0];
  TilePiece* second = game->Tiles().loosePieces[1];
  TilePiece* eleventh = game->Tiles().loosePieces[10];
  EXPECT_EQ(eleventh->GetX(), first->GetX());
  EXPECT_EQ(eleventh->GetY(), first->GetY());
  EXPECT_EQ(second->GetX(), first->GetX() + 100);
  EXPECT_EQ(game->Tiles().loosePieces[2]->GetY(), first->GetY() + 100);
  EXPECT_EQ(static_cast<PolyPiece*>(first)->scalePercent, 33);
  script->DestroyGame();
  Frame();
  game = Play(numbers + "pos11=600,20\n", kSquares);
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->Tiles().loosePieces[10]->GetX(), 600);
  EXPECT_EQ(game->Tiles().loosePieces[10]->GetY(), 20);
}

TEST_F(PolyGameTest, ADropTwoStepsAwayIsRefusedOnePixelCloserItGoesDown) {
  PolyGame* game = Diamonds();
  ASSERT_NE(game, nullptr);
  PolyPiece* single = Group(game, 1);  // the tile of (1, 0)
  const TileEngine& tiles = game->Tiles();
  const int x = tiles.CellX(1, 0), y = tiles.CellY(1, 0);
  game->DropPiece(single, x + 2 * 32 + 64, y);  // right of (1, 0): (1, 1) is nearer, 64 + 32 + 32 away
  game->DropPiece(single, x + 128, y);
  EXPECT_EQ(single->currentColumn, -1) << "2 x 64 away";
  game->DropPiece(single, x, y - 64);
  EXPECT_EQ(single->currentColumn, -1) << "exactly 2 steps away";
  game->DropPiece(single, x, y - 63);
  EXPECT_EQ(single->currentColumn, 1);
  EXPECT_EQ(single->currentRow, 0);
  EXPECT_EQ(single->GetX(), x);
}

TEST_F(PolyGameTest, MovedByAnOddNumberOfRowsAPieceTakesTheShiftedCells) {
  PolyGame* game = Diamonds();
  ASSERT_NE(game, nullptr);
  PolyPiece* pair = Group(game, 0);  // (0, 0) and (0, 1)
  TilePiece* member = pair->members[0];
  // One row down, the member below falls on (1, 2), not (0, 2).
  ASSERT_TRUE(pair->FitsAt(0, 1));
  pair->PlaceAt(0, 1);
  EXPECT_EQ(member->currentColumn, 1);
  EXPECT_EQ(member->currentRow, 2);
  // Laid out where its cell is: half a tile right of the leader, a row down.
  EXPECT_EQ(member->GetX(), game->Tiles().CellX(1, 2));
  EXPECT_EQ(member->GetX() - pair->GetX(), 32);
  // Two rows down the column stays; the leader's cell taken, it does not fit.
  pair->PickUp();
  EXPECT_TRUE(pair->FitsAt(0, 2));
  PolyPiece* other = Group(game, 3);  // the tile of (0, 2)
  other->PlaceAt(0, 2);
  EXPECT_FALSE(pair->FitsAt(0, 2));
  EXPECT_FALSE(pair->FitsAt(1, 3)) << "its member would leave the board";
}

TEST_F(PolyGameTest, FourQuarterTurnsGiveTheShapeBack) {
  PolyGame* game = Diamonds();
  ASSERT_NE(game, nullptr);
  PolyPiece* pair = Group(game, 0);
  TilePiece* member = pair->members[0];
  pair->Rotate(1);
  EXPECT_EQ(std::make_pair(member->baseColumn, member->baseRow), std::make_pair(-1, 1));
  pair->Rotate(3);
  EXPECT_EQ(std::make_pair(member->baseColumn, member->baseRow), std::make_pair(0, 1));
  pair->Rotate(0);
  EXPECT_EQ(std::make_pair(member->baseColumn, member->baseRow), std::make_pair(0, 1));
}

TEST_F(PolyGameTest, TheSpaceBarTurnsTheGroupHeldAboveThePlayersLevel) {
  PolyGame* game = Diamonds("allowRotate=1\n");
  ASSERT_NE(game, nullptr);
  PolyPiece* pair = Group(game, 0);
  TilePiece* member = pair->members[0];
  auto shape = [&] { return std::make_pair(member->baseColumn - pair->baseColumn, member->baseRow - pair->baseRow); };
  pair->OnMouseDown(pair->GetX() + 32, pair->GetY() + 32, 1);
  pair->MouseDrag(400, 300);
  const auto before = shape();
  game->OnSpaceKey();
  EXPECT_EQ(shape(), before) << "a player's space bar";
  Key(SDLK_h);  // the first key raises the level to Tester
  Key(SDLK_SPACE, u' ');
  EXPECT_NE(shape(), before);
  for (int k = 0; k < 3; ++k) Key(SDLK_SPACE, u' ');
  EXPECT_EQ(shape(), before) << "four turns";
  pair->OnMouseUp(400, 300, 1);
}

TEST_F(PolyGameTest, TheSizeHoldsBetween180And220AndALoneTileStaysOnTheScreen) {
  PolyGame* game = Diamonds();
  ASSERT_NE(game, nullptr);
  PolyPiece* pair = Group(game, 0);
  pair->OnMouseDown(pair->GetX() + 32, pair->GetY() + 32, 1);
  const std::pair<int, int> steps[] = {{190, 33}, {219, 33}, {221, 100}, {181, 100}, {200, 100}, {179, 33}};
  for (auto [x, percent] : steps) {
    pair->MouseDrag(x, 300);
    EXPECT_EQ(pair->scalePercent, percent) << x;
  }
  pair->OnMouseUp(179, 300, 1);
  PolyPiece* single = Group(game, 6);
  single->Move(900, 700, true);
  EXPECT_EQ(single->GetX(), 750);
  EXPECT_EQ(single->GetY(), 550);
  single->Move(-100, -100, true);
  EXPECT_EQ(single->GetX(), -32);
  EXPECT_EQ(single->GetY(), -32);
}

TEST_F(PolyGameTest, TheLensShowsTheLargePictureMagnifiedAndTheTitleFliesByMult) {
  // Every factor but 2 and 4 flies the title as 3 does; the lens keeps to
  // the factors its rectangle's coordinates hold.
  const struct {
    int mult;
    int factor;
    float scale;
    Pt to;
  } cases[] = {{2, 2, 0.5f, Pt(-100, -300)},    {3, 3, 0.3333f, Pt(-400, -600)}, {4, 4, 0.25f, Pt(-700, -900)},
               {1, 1, 0.3333f, Pt(-400, -600)}, {5, 5, 0.3333f, Pt(-400, -600)}, {1000, 59, 0.3333f, Pt(-400, -600)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mult);
    PolyGame* game = Diamonds("mult=" + std::to_string(c.mult) + "\n");
    ASSERT_NE(game, nullptr);
    ScreenObject* title = Object(game, u"big2");
    ASSERT_NE(title, nullptr);
    EXPECT_FLOAT_EQ(title->_member->GetScale(), c.scale);
    Run(5200);
    EXPECT_EQ(title->_member->GetX(), c.to.x);
    EXPECT_EQ(title->_member->GetY(), c.to.y);
    EXPECT_EQ(game->MagnifiedSource(300, 100), Pt((300 + 10 - 200) * c.factor, 110 * c.factor));
    script->DestroyGame();
    Frame();
  }
  PolyGame* game = Diamonds();
  ASSERT_NE(game, nullptr);
  Canvas* big = Object(game, u"big1")->_member->GetImage()->GetCanvas();
  Canvas* lens = Object(game, u"small1")->_member->GetImage()->GetCanvas();
  const sktest::Rgba before = sktest::PixelAt(lens->GetSurface(), 60, 60);
  game->Magnify(150, 100);  // left of the board: nothing
  EXPECT_EQ(sktest::PixelAt(lens->GetSurface(), 60, 60), before);
  game->Magnify(300, 100);
  const Pt from = game->MagnifiedSource(300, 100);
  for (auto [dx, dy] : {std::pair{0, 0}, {50, 50}, {99, 99}})
    EXPECT_EQ(sktest::PixelAt(lens->GetSurface(), 10 + dx, 10 + dy), sktest::PixelAt(big->GetSurface(), from.x + dx, from.y + dy));
}

TEST_F(PolyGameTest, KeyTLogsTheCoordinateTable) {
  PolyGame* game = Diamonds();
  ASSERT_NE(game, nullptr);
  Key(SDLK_h);  // the first key raises the level to Tester
  Key(SDLK_t);
  const std::string log = NewLog();
  EXPECT_NE(log.find("In -5, -5, Out -2, -7, Back In -5, -5, Negate: -9"), std::string::npos);
  EXPECT_NE(log.find("In 1, 1, Out 1, 2, Back In 1, 1, Negate: 3"), std::string::npos);
  EXPECT_NE(log.find("In 4, 4, Out 2, 6, Back In 4, 4, Negate: 8"), std::string::npos);
}

TEST_F(PolyGameTest, BoardsThatCannotBePlayedAreRefusedWithALogLine) {
  std::string big = "[Board1]\ntileType=3\n";
  for (int k = 0; k < 31; ++k) big += "p" + std::to_string(k + 1) + "=" + std::to_string(k % 6) + "," + std::to_string(k / 6) + "\n";
  const std::pair<std::string, std::string> cases[] = {
      {"board=1\ncheckers=1", big},                      // six colours of five cannot colour 31 tiles
      {std::string("board=1\nmaxColors=0\n") + kDiamondNumbers, kDiamonds},  // a tile's alpha divides by it
      {"board=1\np1=0", "[Board1]\ntileType=3\np1=7,0\n"},  // off the 6 x 6 board
  };
  for (const auto& [keys, boards] : cases) {
    SCOPED_TRACE(keys);
    PolyGame* game = Play(keys, boards);
    ASSERT_NE(game, nullptr);
    EXPECT_NE(NewLog().find("Bad Puzzle Information Puzzle1"), std::string::npos);
    script->DestroyGame();
    Frame();
  }
  // The developer's code 109 0 is refused the same way.
  PolyGame* game = Diamonds();
  ASSERT_NE(game, nullptr);
  logFrom = sktest::LogText().size();
  game->OnCheatCode(u'm', 0, u"");
  EXPECT_NE(NewLog().find("maxColors 0 is below 1"), std::string::npos);
}

TEST_F(PolyGameTest, TheEditorsSavesReadBack) {
  struct Guard {
    PolyGameTest* test;
    ~Guard() { test->DropSavedCopies(); }
  } guard{this};
  app.SetAccessLevel(Framework::kSuperUser);
  PolyGame* game = Diamonds();
  ASSERT_NE(game, nullptr);
  Key(SDLK_h);
  ASSERT_EQ(game->GetAccessLevel(), Framework::kSuperUser);
  // In the editor every tile is its own piece, left on its cell.
  ASSERT_EQ(game->Tiles().loosePieces.size(), 8u);
  game->OnCheatCode(u'b', 5, u"");
  ConfigFile* config = script->GetGameConfig();
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(config->ValueAsPoint(u"Board5", u"p3", Pt(-1, -1)), Pt(0, 1));
  EXPECT_EQ(config->ValueAsPoint(u"Board5", u"p8", Pt(-1, -1)), Pt(1, 3));
  EXPECT_EQ(Caption(), "Board Saved");
  game->OnCheatCode(u's', 4, u"");
  EXPECT_EQ(Caption(), "Puzzle Saved");
  EXPECT_EQ(ConfigRange::Whole(config, u"Puzzle4", u"board", -1), 1);
  EXPECT_EQ(ConfigRange::Whole(config, u"Puzzle4", u"tileType", -1), 1);
  EXPECT_EQ(ConfigRange::Whole(config, u"Puzzle4", u"p3", -1), 0);
  EXPECT_EQ(ConfigRange::Whole(config, u"Puzzle4", u"p4", -1), 2);
  game->Tiles().loosePieces[2]->Move(321, 123, true);
  Key(SDLK_p);
  EXPECT_EQ(config->ValueAsPoint(u"Puzzle4", u"pos3", Pt(-1, -1)), Pt(321, 123));
}

TEST_F(PolyGameTest, APieceOnAPictureOfTheCallersShowsThatPictureAtThePiecesPriority) {
  PolyGame* game = Diamonds();
  ASSERT_NE(game, nullptr);
  unbuiltkit::ExpectPieceOnCallersPicture<PolyPiece>(game, [this](int ms) { Run(ms); });
}

TEST_F(PolyGameTest, ThePiecesPaintedOnTheBoardMarkTheirHomeCellsAndNothingElse) {
  PolyGame* game = Play("board=2\np1=0\np2=1\np3=2\np4=3\np5=4\np6=5\np7=6\np8=7\np9=8\np10=9\np11=0\np12=1", kSquares);
  ASSERT_NE(game, nullptr);
  SDL_Surface* back = game->GetGameScreen()->GetImage()->GetCanvas()->GetSurface();
  ASSERT_NE(back, nullptr);
  SDL_Surface* before = SDL_ConvertSurface(back, back->format, back->flags);
  game->PaintPiecesOnBoard();
  const TileEngine& tiles = game->Tiles();
  auto changed = [&](int x0, int y0, int w, int h) {
    int n = 0;
    for (int y = std::max(y0, 0); y < std::min(y0 + h, back->h); ++y)
      for (int x = std::max(x0, 0); x < std::min(x0 + w, back->w); ++x)
        n += sktest::RawPixel(back, x, y) != sktest::RawPixel(before, x, y) ? 1 : 0;
    return n;
  };
  const int dy = game->GetGameScreen()->GetY();
  for (TilePiece* piece : tiles.loosePieces)
    EXPECT_GT(changed(tiles.CellX(piece->homeColumn, piece->homeRow), tiles.CellY(piece->homeColumn, piece->homeRow) - dy,
                      tiles.cellWidth, tiles.cellHeight),
              0)
        << "group " << piece->group;
  // Left of the board, where the pieces wait, the background stays as it was.
  EXPECT_EQ(changed(0, 0, tiles.originX - 1, back->h), 0);
  SDL_FreeSurface(before);
}

}  // namespace
