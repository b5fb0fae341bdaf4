#pragma once
// The edge-matching puzzle: diamond tiles stand in the interlocking cells of
// a Board, each edge in one colour; in the solved arrangement every two
// neighbours show one colour on the edge they share. The game builds a
// solved board, scrambles it by exchanges (and turns of the tiles that may
// turn), and the player puts it right: a click on one tile and then another
// exchanges the two; a tile with a rotate button turns by quarter turns.
// Matched seams sparkle; nailed tiles stay where they are.
//
// Edges and directions: 0 upper left, 1 upper right, 2 lower left, 3 lower
// right; edge d of a tile touches edge 3 - d of its neighbour in direction d.
#include <memory>
#include <string>
#include <vector>

#include "stagekit2/base/Pt.h"
#include "tanglor3/shell/MiniGame.h"

class Board;
struct BoardCell;
class CastMemberImage;
class GapWarPiece;

class GapWarGame : public MiniGame {
 public:
  static constexpr int kColumns = 7;
  static constexpr int kRows = 8;
  static constexpr int kCentreX = 512;
  static constexpr int kCentreY = 406;
  static constexpr int kFirstCheckMs = 2000;
  static constexpr int kMinExchanges = 500;
  // The last exchanges may not raise the matched seams.
  static constexpr int kQuietExchanges = 100;
  enum GameState { kPlay = kFirstGameState, kCoins = 351, kLeaveNow = 352 };

  explicit GapWarGame(MyScript* script);
  ~GapWarGame() override;

  // ---- the game screen's contract ----
  void ClearPieces(bool final) override;
  void Initialize() override;
  void PuzzleSolved() override;
  void LeaveGame() override;
  void NewPuzzle() override;
  void StartPlay() override;
  void LogDebugStatus() override;
  void DoState(int state) override;
  void ReadOptions() override;
  void CheckSolved() override;
  std::u16string GetDebugLabel() override;
  bool Notify(ScreenObject* object, int value, int kind, int action) override;
  bool OnKey(SDLKey key, SDLMod mod) override;
  bool OnCheatCode(char16_t letter, int number, std::u16string text) override;

  // ---- what the tiles call ----
  void TileClicked(GapWarPiece* tile, int a, int button);
  void RotateTile(GapWarPiece* tile);
  void ClearSeams(GapWarPiece* tile);
  BoardCell* NeighbourCell(int d, int col, int row);
  GapWarPiece* NeighbourTile(int d, int col, int row);
  // The selection's highlight off, and no selection.
  void DropSelection();
  // A turn by dragging counts as one of the player's moves.
  void CountTurn() { CountAction(); }
  bool Editor() const;
  bool Building() const { return building; }
  bool FreeDrag() const { return freeDrag; }
  int MaxColors() const { return maxColors; }
  int PartWidth() const { return partWidth; }
  int PartHeight() const { return partHeight; }
  int TileType() const { return tileType; }
  int TilePriority(int p);
  const std::u16string& ImageA() const { return imageA; }

  // ---- building and scrambling ----
  void MakeTiles(int col, int row);
  void PlaceTile(GapWarPiece* tile, int col, int row, bool animate);
  void SnapToCell(GapWarPiece* tile);
  void ExchangeTiles(GapWarPiece* a, GapWarPiece* b, bool animate);
  void ColorEdges();
  void ApplyBricks();
  bool BlankBorderEdge();
  // max((N+2)^2, 500) random exchanges of the free tiles. Before the last
  // 99 every tile still home moves off; each of those 99 is undone when it
  // raises the matched seams.
  void Scramble();
  void RandomExchange();
  void MoveOffHome();
  int CountMatches();
  void UseHint();
  void HintTiles(int n);
  void EditorClick(GapWarPiece* tile, int d, int button);
  void SaveBoard(int n);
  void SaveOptions() override;
  void DumpAll();
  void ClearTiles();
  void RemoveTile(GapWarPiece* tile);
  bool HasRepeatedColours();
  void RepairRepeatedColours();

  // Every tile in board order: column by column, each from row 0 down.
  std::vector<GapWarPiece*> TilesInBoardOrder();
  // The tiles without a nail, in board order.
  std::vector<GapWarPiece*> FreeTiles();

  const std::vector<GapWarPiece*>& Tiles() const { return tiles; }
  // The cells the tiles stand in and where each lies on the screen.
  std::vector<std::pair<Pt, Pt>> CellsInView() const;
  Board* GetBoard() const { return board.get(); }
  GapWarPiece* Selected() const { return selected; }
  int Exchanges() const { return exchangesMade; }
  int HintsUsed() const { return Clocks().hintsUsed; }
  void SetHintsUsed(int n) { Clocks().hintsUsed = n; }

 private:
  static constexpr int kMostColours = 10;
  static constexpr unsigned int kFlyMs = 1500;
  static constexpr unsigned int kOkFadeMs = 1000;
  static constexpr unsigned int kOkHideMs = 100;

  // Whether the tile sheets show frames a tile can be drawn of; partWidth and
  // partHeight are the first sheet's.
  bool SheetsServe();
  void SetMaxColors(int n);
  int DrawColour();
  // The draw again while it equals any of these (only above three colours).
  int DrawColourApartFrom(const std::vector<int>& taken);

  std::unique_ptr<Board> board;
  Pt boardCentre{kCentreX, kCentreY};
  std::vector<GapWarPiece*> tiles;
  GapWarPiece* selected = nullptr;
  GapWarPiece* turnPending = nullptr;
  GapWarPiece* exchangeFirst = nullptr;
  GapWarPiece* exchangeSecond = nullptr;
  int partWidth = 0;
  int partHeight = 0;
  int tileType = 1;
  std::u16string imageA;
  std::u16string imageB;
  std::u16string imageC;
  std::u16string imageD;
  int maxColors = 10;
  int boardNumber = 0;
  int rotateFlag = 0;
  int bricks = 0;
  int repeat = 0;
  bool freeDrag = false;
  bool building = false;
  bool solved = false;
  // Off until the first check of a new board, which only notes the tiles
  // the scramble left whole: from then on a tile made whole scores.
  bool scoring = false;
  int exchangesMade = 0;
};
