#pragma once
// The polyomino puzzle: a board of cells, square (11 x 9 or 6 x 6 tiles) or
// interlocking diamonds on offset rows, read from a layout section, is
// filled with coloured polyomino pieces. The puzzle numbers the board's
// tiles into pieces; the pieces wait small at the left, grow as they are
// carried over the board, may be turned in quarter turns, and are put down
// where every tile of them lies on a free cell that takes its colour. The
// board is solved when no cell is left open. A lens picture dragged over
// the screen magnifies a large picture. The shipped game never builds it;
// the test program does, as "PolyGame".
#include <array>
#include <string>
#include <vector>

#include "tanglor3/minigames/TileEngine.h"
#include "tanglor3/minigames/TileHost.h"
#include "tanglor3/shell/MiniGame.h"

class PolyPiece;

class PolyGame : public MiniGame, public TileHost {
 public:
  static constexpr int kBoardCentreX = 500;
  static constexpr int kBoardCentreY = 340;
  static constexpr int kWaitingLimit = 200;
  static constexpr int kWaitingScale = 33;
  static constexpr int kColours = 10;
  // Random colours come from six, five tiles each.
  static constexpr int kRandomColours = 6;
  static constexpr int kColourStock = 5;
  static constexpr int kHelpTopic = 1000;
  enum GameState { kHelpOver = kFirstGameState };
  // Layout types: diamonds on offset rows, squares 11 x 9 and 6 x 6.
  enum TileType { kOffsetRows = 1, kSquares11x9 = 2, kSquares6x6 = 3 };

  explicit PolyGame(MyScript* script);
  ~PolyGame() override;

  // ---- the game screen's contract ----
  void ClearPieces(bool final) override;
  void DoIt() override;
  void Initialize() override;
  void PuzzleSolved() override;
  void Restart() override;
  void NewPuzzle() override;
  void StartPlay() override;
  void LogDebugStatus() override;
  void DoState(int state) override;
  void ReadOptions() override;
  void CheckSolved() override;
  void OnSpaceKey() override;
  bool Notify(ScreenObject* object, int value, int kind, int action) override;
  void Engage(ScreenObject* object) override;
  bool OnKey(SDLKey key, SDLMod mod) override;
  bool OnCheatCode(char16_t letter, int number, std::u16string text) override;

  // ---- the tile engine's questions ----
  bool TilesLocked() override { return inputLocked; }
  bool TileEditor() override;
  TilePiece* MakeTilePiece(int col, int row) override;
  void ColourLeader(TilePiece* leader) override {}
  void PlaceWaiting(TilePiece* leader, int k, int total) override {}
  void DroppedAway(TilePiece* piece) override {}
  ConfigFile* LayoutFile() override { return gameConfig; }
  std::u16string LayoutSection() override { return puzzleSection; }
  void RebuildLayout() override { NewPuzzle(); }
  void SaveLayoutOptions() override { SaveOptions(); }

  // ---- the polyomino rules ----
  // how: 1 building (the cell opens and becomes the tile's home), 3 a group
  // put down; no tile is ever kicked out or settled.
  void PlacePiece(PolyPiece* piece, int col, int row, int how);
  // Colours and numbers from the puzzle, then the groups and their places.
  void AssignGroups();
  // (x, y): the leader's top-left corner.
  void DropPiece(PolyPiece* piece, int x, int y);
  void PieceReleased(PolyPiece* piece, int button);
  void RaisePriorities(PolyPiece* piece);
  // The lens at (x, y) shows the large picture under it, magnified.
  void Magnify(int x, int y);
  // Every waiting group's pictures painted into the game screen's
  // background at its home cells, as a guide (nothing in play asks for it).
  void PaintPiecesOnBoard();
  // Where the lens at (x, y) reads the large picture.
  Pt MagnifiedSource(int x, int y) const;
  // The title shrinks by the lens's factor and flies off.
  void FlyTitle();
  void SaveBoard(int n);
  void SaveOptions() override;

  TileEngine& Tiles() { return tiles; }
  const TileEngine& Tiles() const { return tiles; }
  const std::u16string& TileImage() const { return tileImage; }
  const std::u16string& CellImage() const { return cellImage; }
  bool SquareTiles() const { return squareTiles; }
  int GetTileType() const { return tileType; }
  int MaxColors() const { return maxColors; }
  int WaitingLimit() const { return waitingLimit; }
  int WaitingScale() const { return waitingScale; }
  int BoardNumber() const { return boardNumber; }
  int Mult() const { return mult; }
  bool Refused() const { return refused; }
  // The board's points in key order.
  std::vector<Pt> BoardPoints() const;
  // What the scripted player reads of a group: its leader's corner and
  // home, its tiles' count, whether it lies on the board and is turned.
  struct GroupView {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    // The home cell's corner.
    int homeX = 0;
    int homeY = 0;
    int homeColumn = 0;
    int homeRow = 0;
    int tiles = 0;
    int stackPriority = 0;
    bool onBoard = false;
    bool turned = false;
  };
  std::vector<GroupView> GroupViews() const;

 private:
  static constexpr int kSolvedCheckMs = 200;
  static constexpr int kWinLeaveMs = 200;
  static constexpr unsigned int kOkFadeMs = 250;
  static constexpr int kLowTextPriority = 11010;
  static constexpr int kStackStep = 10;
  static constexpr int kMostPieces = 99;

  // A puzzle that cannot be set up: logged, and the game leaves.
  bool Playable(const std::vector<Pt>& points);
  void Refuse(const std::u16string& why);
  int NowSeconds() const;

  TileEngine tiles;
  int boardCentreX = kBoardCentreX;
  int boardCentreY = kBoardCentreY;
  int waitingLimit = kWaitingLimit;
  bool squareTiles = false;
  int tileType = kOffsetRows;
  std::u16string boardSection;
  std::u16string tileImage = u"PolyTilesA1";
  std::u16string cellImage = u"PolyTilesB1";
  std::array<int, kColours> colourTable{};
  int maxColors = 10;
  int boardNumber = 0;
  int checkers = 0;
  int allowRotate = 0;
  int useTimer = 1;
  int mult = 2;
  int waitingScale = kWaitingScale;
  int helpShown = 0;
  int clockRunning = 0;
  int clockStart = 0;
  int lastSecond = 0;
  CastMemberTextImage* scoreText = nullptr;
  CastMemberImage* bigPicture = nullptr;
  CastMemberImage* flyingPicture = nullptr;
  CastMemberImage* lens = nullptr;
  // Tiles the set-up left without a group when a piece number was missing:
  // they still leave with the board.
  std::vector<PolyPiece*> strays;
  bool refused = false;
  bool solved = false;
};
