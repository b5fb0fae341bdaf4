#pragma once
// The racking puzzle: numbered billiard balls on a table of 15 x 9 slots.
// In the pushing mode the balls are laid in straight lines of equal balls (a
// faint ghost marks each line's places), then scrambled by shooting single
// balls along straight lines; the player sends a ball along one of its eight
// arrows to a slot that touches a ball of its kind, and wins once every
// coloured ball touches one of its own kind. The flat mode is the plates
// solitaire on one layer of balls: groups of `length` equal balls are taken
// off until none is left. The key h replays the set-up backwards, a step at
// a time. The shipped game never builds it; the test program does, as
// "RackEmGame".
//
// Split by concern: RackEmGame.cpp (construction, options, the lifecycle,
// keys, the hint), RackEmGameBuild.cpp (lines, scramble shots, the flat
// deal), RackEmGamePlay.cpp (arrows, clicks, walks, groups, the solved test).
#include <SDL.h>

#include <vector>

#include "tanglor3/shell/MiniGame.h"

class RackEmPiece;

class RackEmGame : public MiniGame {
 public:
  static constexpr int kCols = 15;
  static constexpr int kRows = 9;
  static constexpr int kSlotSize = 50;
  static constexpr int kOriginX = 27;
  static constexpr int kOriginY = 121;
  // The pocket below the table, where balls taken off it drop.
  static constexpr int kPocketX = 400;
  static constexpr int kPocketY = 600;
  // Coloured kinds of the sheet (1-36; 0 is the blank ball).
  static constexpr int kKinds = 36;
  static constexpr int kMaxSelection = 5;
  static constexpr int kBoardAttempts = 50;
  // The longest arrow, and the longest scramble shot.
  static constexpr int kArrowReach = 13;
  static constexpr int kShotReach = 14;
  // The flat board's bounds.
  static constexpr int kFlatMaxLength = 5;
  static constexpr int kFlatMaxBalls = 15;
  // Priorities on the game screen (smaller is nearer).
  static constexpr int kLeavingPriority = 2;
  static constexpr int kBallPriority = 4;
  static constexpr int kArrowPriority = 5;
  static constexpr int kGhostPriority = 9;
  // Arrow frames: a hover's preview, a reachable slot, a slot beside a ball of the kind.
  enum ArrowFrame { kPreviewArrow = 0, kPlainArrow = 1, kTargetArrow = 2 };

  struct Slot {
    RackEmPiece* arrow = nullptr;
    CastMemberImage* ghost = nullptr;
    RackEmPiece* ball = nullptr;
  };

  explicit RackEmGame(MyScript* script);
  ~RackEmGame() override;

  // ---- the contract ----
  void DoIt() override;
  void Initialize() override;
  void PuzzleSolved() override;
  void NewPuzzle() override;
  void StartPlay() override;
  void LogDebugStatus() override;
  void ReadOptions() override;
  void CheckSolved() override;
  void OnSpaceKey() override;
  void ButtonClicked(int id, int button) override;
  bool OnKey(SDLKey key, SDLMod mod) override;

  // ---- the set-up (RackEmGameBuild.cpp) ----
  // Every ball off the table, every arrow and ghost hidden.
  void ClearBoard();
  // One attempt at a board; false when a line, a shot or a group failed.
  bool BuildBoard();
  bool PlaceBalls();
  bool ScrambleShot();
  bool FlatBuild();
  bool DealGroup(int kind, int group);
  // A new ball of the kind on the slot (a test lays its own board with it).
  RackEmPiece* PutBall(int col, int row, int kind);

  // ---- play (RackEmGamePlay.cpp) ----
  void PieceClicked(RackEmPiece* piece);
  // The pointer entered (or left) a ball.
  void BallHovered(RackEmPiece* ball, bool inside);
  // The arrows of the ball along its eight directions; a preview's are dim.
  void ShowArrows(RackEmPiece* ball, bool preview);
  // Every arrow hidden but those of one direction (-1: all).
  void HideArrows(int keptDirection = -1);
  // Every ball's hop or wobble stopped (walking balls walk on).
  void StopBalls();
  // One step of a walking ball; false once it has arrived.
  bool WalkStep(RackEmPiece* ball);
  void RecountFree();
  // Pushing: every coloured ball touches one of its kind. Flat: none is left.
  bool IsSolved() const;
  // One step of the set-up replayed backwards.
  void HintStep();

  // ---- helpers nothing in play calls yet ----
  // n blank balls onto empty slots drawn at random, each flying in from
  // the member's place; answers how many found a slot.
  int DropBlanks(int n, CastMember* from);
  // The ball flies to the member's place and is then taken off (state 104).
  void SendAway(RackEmPiece* ball, CastMember* to);
  // The ball leaves its slot and the stage.
  void TakeBallOff(RackEmPiece* ball);
  // The ball waits off the table.
  static void Park(RackEmPiece* ball);
  static void SetRotation(CastMember* member, float degrees);

  // ---- the board ----
  static bool OnBoard(int col, int row) { return col >= 0 && row >= 0 && col < kCols && row < kRows; }
  static int SlotX(int col) { return kOriginX + kSlotSize * col; }
  static int SlotY(int row) { return kOriginY + kSlotSize * row; }
  RackEmPiece* BallAt(int col, int row) const { return OnBoard(col, row) ? slots[col][row].ball : nullptr; }
  const Slot& SlotAt(int col, int row) const { return slots[col][row]; }
  // The balls on the table in scan order (columns, then rows).
  std::vector<RackEmPiece*> Balls() const;
  // A ball of the kind other than `except` on one of the slot's eight neighbours.
  bool TouchesKind(int col, int row, int kind, const RackEmPiece* except) const;
  Cast* GetGameCast() const { return cast; }
  // A priority of the game screen's own.
  int OnScreen(int priority) const;
  bool IsFlat() const { return flatland != 0; }
  int GetStepCounter() const { return stepCounter; }
  int GetRemovalStep() const { return removalStep; }
  int GetShotCount() const { return shotCount; }
  int GetLength() const { return length; }
  int GetKindCount() const { return balls; }
  int GetRowsCode() const { return rowsCode; }
  int GetFreeCount(int kind) const { return freeCount[kind]; }
  const std::vector<RackEmPiece*>& GetSelection() const { return selection; }

  RackEmPiece* hoverIn = nullptr;
  RackEmPiece* hoverOut = nullptr;

 private:
  static constexpr int kSolvedCheckMs = 50;
  static constexpr int kHintCheckMs = 10;
  static constexpr int kWinLeaveMs = 5000;
  static constexpr int kGhostAlpha = 64;

  // A walk ended on its target.
  void Arrived(RackEmPiece* ball);
  void PushClick(RackEmPiece* ball);
  void ArrowClicked(RackEmPiece* arrow);
  void FlatClick(RackEmPiece* ball);
  void TakeGroup(RackEmPiece* ball);
  void ClearSelection();
  void HopKind(int kind);
  void MoveBall(RackEmPiece* ball, int col, int row);
  // An empty slot without a ball of the kind round it.
  bool OpenFor(int col, int row, int kind) const;
  bool LayLine(int kind);
  bool ScatterKind(int kind);
  // The kind of a line's i-th ball (style 3 counts up along the line).
  int LineKind(int kind, int i) const;
  void MakeSlotMembers();
  void RemoveAllMembers();
  // The hint's board: every ball where the set-up had it after the current step.
  void LayOutHintBoard();
  void ClampOptions();

  Slot slots[kCols][kRows];
  std::vector<RackEmPiece*> selection;
  int shotCount = 0;
  int rowsCode = 4;
  int stepCounter = 0;
  int removalStep = 0;
  int freeCount[kKinds + 1] = {};

  // The puzzle's keys.
  int balls = 15;
  int border = 0;
  int each = 3;
  int style = 1;
  int skewLong = 0;
  int length = 3;
  int flatland = 0;
  int lockCenter = 1;
};
