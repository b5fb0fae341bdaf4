#pragma once
// The jigsaw: the puzzle's picture cut into equal cells, the cells gathered
// into pieces (random regions of up to four cells, 3 x 3 blocks with tabs,
// givens or split halves, or single cells), and the pieces dragged from a
// waiting area (the column on the left and the row below the board, or in
// full mode the screen round the board) onto the board. The waiting pieces
// lie whole and apart, as large as that lets them be; a piece shows at full
// size over the board. A piece dropped near home settles there; pieces
// dropped beside their true neighbours weld. A board map may hide or
// pre-place cells by level; colour mode frames the pieces in colours and
// paints their places; on-demand mode drifts the pieces past one at a time.
#include <memory>
#include <string>

#include "tanglor3/minigames/TileEngine.h"
#include "tanglor3/minigames/TileHost.h"
#include "tanglor3/shell/MiniGame.h"

class BoardMap;
class ImageResource;
class JigsawPiece;

class JigsawGame : public MiniGame, public TileHost {
 public:
  // The most a waiting piece shows of its size, in percent, outside full
  // mode; in full mode waiting pieces show whole where they fit.
  static constexpr int kWaitingScale = 50;
  static constexpr int kFullWaitingScale = 100;
  static constexpr int kMaxHints = 3;
  // Below this y a wrong drop is answered by a flight home.
  static constexpr int kHintLine = 450;
  static constexpr int kFeedState = kFirstGameState;
  // The tile set whose sheet ("JigsawTilesA" and the number) pieces built
  // by name show; there is only the one.
  static constexpr int kTileSet = 1;

  explicit JigsawGame(MyScript* script);
  ~JigsawGame() override;

  // ---- the game screen's contract ----
  void ClearPieces(bool final) override;
  void DoIt() override;
  void Initialize() override;
  void PuzzleSolved() override;
  void NewPuzzle() override;
  void StartPlay() override;
  void DoState(int state) override;
  void ReadOptions() override;
  void CheckSolved() override;
  void Skip() override;
  bool Notify(ScreenObject* object, int value, int kind, int action) override;
  bool OnKey(SDLKey key, SDLMod mod) override;
  bool OnCheatCode(char16_t letter, int number, std::u16string text) override;

  // ---- the tile engine's questions ----
  bool TilesLocked() override { return inputLocked; }
  bool TileEditor() override;
  TilePiece* MakeTilePiece(int col, int row) override;
  void ColourLeader(TilePiece* leader) override;
  void PlaceWaiting(TilePiece* leader, int k, int total) override;
  bool EveryPieceLeads() override { return boardMap != nullptr; }
  bool GroupsMustMatch() override { return colourCount != 0; }
  void DropStarted() override { playing = true; }
  void DroppedHome(TilePiece* piece) override;
  void DroppedAway(TilePiece* piece) override;
  void Welding() override;
  void PieceLetGo(TilePiece* piece, int button) override { CountAction(); }
  void SettledAfterDrop() override { CheckSolved(); }

  // ---- the jigsaw's own steps ----
  void PaintPiecesOnBoard();
  void PlaceStarters();
  void PlaceStartPattern();
  void ShufflePriorities();
  void MakeRandomRegions();
  void AssignRegions();
  void FixGivens();
  void SplitBlocks();
  void WrongDrop(TilePiece* piece);
  void FeedPiece();

  // The loose groups that wait for the player (neither placed nor hidden nor
  // fed in one at a time), each at its own place, all at the largest size
  // at which they lie apart.
  void LayOutWaitingPieces();
  // The point lies on the picture's place, or within margin of it.
  bool OverBoard(int x, int y, int margin = 0) const;
  int WaitingScale() const { return waitingScale; }

  TileEngine& Tiles() { return tiles; }
  const TileEngine& Tiles() const { return tiles; }
  bool FullMode() const { return stackMode == u"full"; }
  bool OkButtonShown() const;

 private:
  static constexpr int kSolvedCheckMs = 200;
  static constexpr int kWinLeaveMs = 200;
  static constexpr unsigned int kOkFadeMs = 250;
  static constexpr int kMostColours = 6;

  friend class JigsawPiece;

  // A bad puzzle or board: logged, and the game leaves.
  void Refuse(const char16_t* format);
  // The map fits the cut and names only regions the cut has.
  bool MapFitsCut();
  int RegionCount() const;
  int NowSeconds() const;
  // The win and the time of the whole picture, written once per puzzle.
  void RecordWinOnce();
  // Some cell of the group lies over a cell whose picture is in place.
  bool CoversSettledCell(TilePiece* leader);

  TileEngine tiles;
  ImageResource* pictureResource = nullptr;
  ImageResource* twinResource = nullptr;
  ImageResource* previousPicture = nullptr;
  ImageResource* previousTwin = nullptr;
  std::u16string stackMode = u"left";
  int colourCount = 0;
  int pixelate = 0;
  int startType = 0;
  int starters = 0;
  int boardNumber = 0;
  std::unique_ptr<BoardMap> boardMap;
  int level = 0;
  int perfect = 0;
  int blockWidth = 3;
  int blockHeight = 3;
  int onDemand = 0;
  int useTimer = 0;
  int boardCentreX = 663;
  int boardCentreY = 406;
  // Where the whole picture lies (the cut's partial blocks too).
  int boardLeft = 0;
  int boardTop = 0;
  int boardRight = 0;
  int boardBottom = 0;
  int waitingScale = kWaitingScale;
  int hintsGiven = 0;
  int clockRunning = 0;
  int clockStart = 0;
  int lastSecond = 0;
  int helpShown = 0;
  // The options could not be played: nothing is built.
  bool refused = false;
  // The puzzle moved on to its end: the okButton answers once.
  bool solved = false;
  // The win (and with it the time) was recorded, when the picture became whole.
  bool winRecorded = false;
  // The HUD's title came down into full mode's screen to say "Solved!".
  bool titleLowered = false;
};
