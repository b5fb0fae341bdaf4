#pragma once
// The picture strips puzzle in its two forms. Strip mode: the puzzle's
// picture cut into horizontal or vertical strips and shuffled; a strip
// dragged along its axis is inserted at the slot under it and the strips in
// between make room; strips that come to stand beside their picture
// neighbour join into one group. With "other" the shuffled picture is first
// cut the other way and put in order, then the first cut is solved. Block
// mode ("The Post Card"): the picture cut into blocks of random sizes that
// stand scaled in each other's places; two clicks swap two blocks, and a
// block that reaches home stays there.
//
// Split by concern: PicOneGame.cpp (the contract, options, states and
// keys), PicOneGameStrips.cpp (strip mode), PicOneGameBlocks.cpp (block
// mode).
#include <memory>
#include <string>
#include <vector>

#include "tanglor3/minigames/BlockLayout.h"
#include "tanglor3/minigames/StripCell.h"
#include "tanglor3/minigames/StripSlots.h"
#include "tanglor3/shell/MiniGame.h"

class CastMemberImage;
class CastMemberTextImage;
class ImageResource;
class PicOnePiece;
class PicTwoPiece;

class PicOneGame : public MiniGame {
 public:
  enum GameState {
    kPlay = kFirstGameState,  // 350
    kFirstCutAgain = 351,
    kWisdomAfter = 352,
    kQuoteCentred = 353,
    kAfterSolvedState = 354,
    kEndOfPlayShow = 355,
    kSkipBack = 356,
  };
  // The slot and cell tables' bounds.
  static constexpr int kMaxColumns = 200;
  static constexpr int kMaxRows = 140;
  static constexpr int kMaxBlockSize = 500;
  static constexpr int kStripCheckMs = 250;
  static constexpr int kBlockCheckMs = 1000;

  explicit PicOneGame(MyScript* script);
  ~PicOneGame() override;

  // ---- the game screen's contract ----
  void Initialize() override;
  void ReadOptions() override;
  void NewPuzzle() override;
  void StartPlay() override;
  void DoState(int state) override;
  void CheckSolved() override;
  void PuzzleSolved() override;
  void ClearPieces(bool final) override;
  void MouseMoved(int x, int y) override;
  void LogDebugStatus() override;
  bool OnKey(SDLKey key, SDLMod mod) override;
  bool OnCheatCode(char16_t letter, int number, std::u16string text) override;
  bool Notify(ScreenObject* object, int value, int kind, int action) override;
  void Engage(ScreenObject* object) override;

  // ---- what the pieces ask and call ----
  bool IsPuzzleOpen() const { return puzzleOpen != 0; }
  bool Editor() const;
  bool IsVertical() const { return vert != 0; }
  int StripThickness() const { return stripThickness; }
  int OriginX() const { return originX; }
  int OriginY() const { return originY; }
  PicTwoPiece* SelectedBlock() const { return selectedBlock; }
  // A priority of the game screen's layers (its pieces, the post card).
  int ScreenPriority(int priority) const;
  // A group let go with its head's top-left at (x, y).
  void DropStrip(PicOnePiece* group, int x, int y);
  void AfterStripMove();
  // The table's cell of the strip, or of the block, emptied.
  void EmptyStripCell(const PicOnePiece* strip);
  void EmptyBlockCell(const PicTwoPiece* block);
  void BlockClicked(PicTwoPiece* block);

  // ---- strip mode ----
  void BuildStrips();
  void CreateStrip(int c, int d);
  void PlaceStrip(PicOnePiece* strip, int c, int d, bool first);
  void PlaceStripAt(PicOnePiece* strip, int slot, int cross);
  void ShuffleStrips();
  void CaptureStrips();
  void JoinStrips();
  // The slot table is whole; else the title, log line and sound say so.
  bool CheckStrips();
  void CheckStripsSolved();
  void RedropLooseStrips();

  // ---- block mode ----
  void BuildBlocks();
  void MakeBlockSizes();
  void CreateBlock(int c, int r, int w, int h);
  void PlaceBlock(PicTwoPiece* block, int c, int r, bool first);
  void ShuffleBlocks();
  void SwapBlocks(PicTwoPiece* a, PicTwoPiece* b);
  void MoveBlockToCell(PicTwoPiece* block);
  void CheckBlocksSolved();

  void ClearAll();
  // Nothing in the game's flow shows it: the picture whole, with the quote.
  void ShowFullPicture();

  // ---- what tests and scenarios read ----
  int StripCount() const { return strips; }
  int OtherCount() const { return other; }
  int Vert() const { return vert; }
  int Stage() const { return stripStage; }
  int PicType() const { return picType; }
  bool Refused() const { return refused; }
  bool Solved() const { return solved; }
  int StripLength() const { return stripLength; }
  int CellSize() const { return cellSize; }
  int BlockColumns() const { return blockColumns; }
  int BlockRows() const { return blockRows; }
  const StripSlots& Slots() const { return slots; }
  // Tests break the table on purpose through it.
  StripSlots& SlotsForTest() { return slots; }
  // The cell of slot k of the current cut.
  StripCell Cell(int slot) const;
  const std::vector<PicOnePiece*>& StripPieces() const { return stripPieces; }
  std::vector<PicOnePiece*> StripList() const;
  const std::vector<int>& StageOrder() const { return stageOrder; }
  const BlockLayout& Layout() const { return *layout; }
  const std::vector<PicTwoPiece*>& BlockList() const { return blockList; }
  const std::u16string& WisdomBefore() const { return wisdomBefore; }
  const std::u16string& WisdomAfter() const { return wisdomAfter; }
  CastMemberImage* Backdrop() const { return pictureBackdrop; }
  static int NextCoinPicture() { return coinPicture; }

 private:
  // Both modes: the first solved check after the deal, and the priority the
  // pieces lock at once the picture is whole.
  static constexpr int kFirstCheckMs = 50;
  static constexpr int kSolvedPriority = 3100;

  // A puzzle this game cannot lay out: logged, and the game leaves.
  void Refuse(const std::u16string& why);
  bool OptionsPlayable();
  // The picture as a sheet of columns x rows frames; the sheet it replaces
  // is kept until its pieces are gone.
  void LoadSheet(int columns, int rows);
  void FreeRetiredSheets();
  int IndexOf(const PicOnePiece* strip) const;
  int BlockIndexOf(const PicTwoPiece* block) const;
  void Win(const char16_t* logLine);
  void DisableSkipLate();
  void SetSkip(bool on);
  void ShowQuote(const std::u16string& text);
  // The title lies over the picture: it names the puzzle, whole, while the
  // pieces come in, and gives way to the picture at the player's first move.
  void ShowTitleWhole();
  void ClearTitle();

  // The next join's coin picture, 0 to 13, for the life of the program.
  static int coinPicture;

  int picType = 1;
  int vert = 0;
  int strips = 30;
  int other = 0;
  int stripStage = 0;
  int stripColumns = 40;
  int stripRows = 1;
  int stripThickness = 0;
  int stripLength = 0;
  int originX = 12;
  int originY = 56;
  StripSlots slots;
  std::vector<PicOnePiece*> stripPieces;
  std::vector<int> stageOrder;
  ImageResource* captured = nullptr;

  int cellSize = 10;
  int maxBlock = 10;
  int forceTwo = 0;
  int forceFlat = 0;
  int lockBorder = 0;
  int blockColumns = kMaxColumns;
  int blockRows = kMaxRows;
  int cellWidth = 10;
  int cellHeight = 10;
  std::unique_ptr<BlockLayout> layout;
  std::vector<PicTwoPiece*> blockList;
  PicTwoPiece* selectedBlock = nullptr;

  ImageResource* pictureSheet = nullptr;
  // Sheets replaced while pieces may still show them: freed once those
  // pieces are gone (the next puzzle's clearing, or the game's end).
  std::vector<ImageResource*> retiredSheets;
  CastMemberImage* pictureBackdrop = nullptr;
  CastMemberImage* topBlock = nullptr;
  CastMemberTextImage* quote = nullptr;
  int fullPic = 0;
  int magicX = 512;
  int magicY = 384;
  int radius = 5;
  int wisdom = 0;
  std::u16string wisdomBefore;
  std::u16string wisdomAfter;
  bool helpShown = false;
  bool fullPicturePending = true;
  bool refused = false;
  // The win was recorded: the okButton answers.
  bool solved = false;
};
