#pragma once
// The packing puzzle: a 5 x 5 board whose cells are dealt at random to a
// few pawns, one colour each (a few cells may be blocked from the start).
// A pawn is every cell of its colour at their places on the board, so its
// shape is whatever the deal made of it. The pawns wait squeezed together at
// the left; dragged right they spread to their true shape, and dropped near
// a cell they take it when none of their cells falls off the board or on a
// blocked cell and at most one other pawn lies under them; that pawn is
// pushed off. The board is solved when no open cell remains. With
// allowRotate the pawns start turned and the space bar turns the one held.
// The shipped game never builds it; the test program does, as "PackItGame".
#include <string>
#include <vector>

#include "tanglor3/minigames/TileEngine.h"
#include "tanglor3/minigames/TileHost.h"
#include "tanglor3/shell/MiniGame.h"

class PackItPiece;

class PackItGame : public MiniGame, public TileHost {
 public:
  static constexpr int kSide = 5;
  // The cell value of a blocked cell, also its colour frame.
  static constexpr int kBlocked = 14;
  // CellConflict's answer for a cell a pawn can never take.
  static constexpr int kNoCell = 999;
  static constexpr int kLayoutCentreX = 760;
  static constexpr int kLayoutCentreY = 510;
  static constexpr int kFullSpreadX = 300;
  // Cells are this much larger than their tile.
  static constexpr int kCellMargin = 22;
  static constexpr int kLayerStep = 10;
  // The second deal's regions: cells each at most, groups from, places for.
  static constexpr int kRegionCells = 4;
  static constexpr int kFirstRegionGroup = kBlocked + 1;
  static constexpr int kRegionPlaces = 36;
  enum GameState { kPlay = kFirstGameState, kLeaveNow = 351 };

  explicit PackItGame(MyScript* script);
  ~PackItGame() override;

  // ---- the game screen's contract ----
  void ClearPieces(bool final) override;
  void Initialize() override;
  void PuzzleSolved() override;
  void NewPuzzle() override;
  void StartPlay() override { NewPuzzle(); }
  void LogDebugStatus() override;
  void DoState(int state) override;
  void ReadOptions() override;
  void CheckSolved() override;
  void OnSpaceKey() override;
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

  // ---- the packing rules ----
  // The pawns' colours 0 .. maxColors - 1, shuffled; the last stays last.
  void ShuffleColours();
  // The pawns of pawnVary's digits: their count, and d the cells they cover.
  int CountPawnDigits();
  // The pawn an entry m of the deal's order falls to.
  int PawnOfOrder(int m) const;
  // The cells blocked for d pawn cells (column, row).
  static std::vector<Pt> BlockedCells(int d);
  void MakeCell(int col, int row, int value);
  // how: 0 settled, 1 building (the cell opens), 3 a pawn put down.
  void PlacePiece(PackItPiece* piece, int col, int row, int how);
  void MakeGroups();
  // A second deal (nothing in play asks for it): the puzzle's blocked cells,
  // then every open cell dealt into regions of up to four touching cells,
  // one pawn each, their layers by a shuffled order; the pawns wait in a
  // grid at the left.
  void DealRegions();
  // Where the i-th loose piece of that deal waits.
  static Pt RegionWaitingPlace(int i);
  // (x, y): the leader's top-left corner.
  void DropPiece(PackItPiece* piece, int x, int y, bool byPlayer);
  // 999 for a cell no pawn may take; while a player's drop is tested, the
  // group lying there (-1 when none); else the cell's dealt colour when it
  // differs from group.
  int CellConflict(int col, int row, int group);
  void PieceReleased(PackItPiece* piece, int button);
  void RaisePriorities(PackItPiece* piece);
  void DropAllLoose();
  void SaveOptions() override;
  // Every pawn painted into the game screen's background at its home
  // cells (nothing in play asks for it).
  void PaintPawnsOnBoard();
  // The step by which settled pawns fade as more wait (key alphaBlend).
  int AlphaBlend() override { return alphaBlend; }

  TileEngine& Tiles() { return tiles; }
  const TileEngine& Tiles() const { return tiles; }
  // The pawns (blocked cells apart), each a leader with its members.
  std::vector<const PackItPiece*> Pawns() const;
  // What the scripted player reads of a pawn: where its leader stands and
  // belongs, its layer, whether it lies on the tray, and whether its shape
  // is turned away from the one dealt.
  struct PawnView {
    int x = 0;
    int y = 0;
    int homeColumn = 0;
    int homeRow = 0;
    int layer = 0;
    bool onTray = false;
    bool turned = false;
  };
  std::vector<PawnView> PawnViews() const;
  int FullSpreadX() const { return fullSpreadX; }
  int PieceOffsetX() const { return pieceOffsetX; }
  int PieceOffsetY() const { return pieceOffsetY; }
  const std::u16string& ImageName() const { return imageName; }
  bool Refused() const { return refused; }
  int PawnCount() const { return pawnMaxColor; }
  const std::vector<int>& Colours() const { return colourTable; }

 private:
  static constexpr int kSolvedCheckMs = 200;
  static constexpr int kHelpTopic = 3;
  static constexpr int kHelpDelayMs = 200;
  static constexpr int kWinStepMs = 500;
  static constexpr int kWinTailMs = 2000;
  static constexpr int kColourShuffles = 100;
  // The waiting column: a pawn under the one before it.
  static constexpr int kWaitX = 30;
  static constexpr int kWaitTop = 150;
  static constexpr int kWaitStep = 8;

  // A puzzle whose pawns cannot be dealt: logged, and the game leaves.
  bool Playable();
  // The pieces of group g gathered into a pawn under their first (rows
  // outer), all on layer layerNumber; a blocked cell stays put. Its leader.
  PackItPiece* GatherGroup(int g, int layerNumber);
  void Refuse(const std::u16string& why);

  TileEngine tiles;
  int layoutCentreX = kLayoutCentreX;
  int layoutCentreY = kLayoutCentreY;
  int fullSpreadX = kFullSpreadX;
  int pieceOffsetX = 0;
  int pieceOffsetY = 0;
  std::vector<int> colourTable;
  bool bumping = false;
  std::u16string imageName;
  int maxColors = 15;
  int board = 0;
  int allowRotate = 0;
  int pawnMaxColor = 5;
  int pawnSize = 5;
  int pawnVary = 0;
  // Read for the puzzle files' sake; this game does not use them.
  int pixelate = 0;
  int colourKey = 0;
  int alphaBlend = 0;
  bool refused = false;
  bool solved = false;
};
