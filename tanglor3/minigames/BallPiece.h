#pragma once
// One ball of the ball puzzle and, as the master of a region, the whole
// piece the player drags: the master carries the child balls that follow it.
// A piece waits in its own place of the rack beside the board, whole but
// smaller; picked up, it grows to full size round the ball the player took,
// and a drop where it does not fit sends it back to its place. The piece
// tests where it may be dropped, makes the balls that would land on matching
// ghosts blink while it hovers, and plays the win's flight. The target balls
// drawn on the board are BallPieces too, without children.
#include <vector>

#include "stagekit2/members/CastMemberImage.h"
#include "stagekit2/stage/ButtonListener.h"

class BallGame;

class BallPiece : public CastMemberImage, public ButtonListener {
 public:
  static constexpr int kMaxChildren = 2000;
  // Balls of a fit test remembered for the blinking preview.
  static constexpr int kMatchSlots = 10;
  // Drawn behind the balls of its colour: white balls lie 20 further back.
  static constexpr int kWhiteOffset = 20;
  // The piece states of the win's flight.
  enum WinState { kWinFlight = 2, kWinGather = 3, kWinLeave = 4 };

  // A ball of the game's sheet at (0, 0), just behind the game screen's pieces.
  explicit BallPiece(BallGame* game);
  ~BallPiece() override;

  // ---- the stage's calls ----
  // Input is refused only when not allowed or overridden.
  bool PreventInput() override;
  bool MouseDrag(int x, int y) override;
  void OnMouseDown(int x, int y, int button) override;
  void OnMouseUp(int x, int y, int button) override;
  bool IsVisible() override { return true; }
  // A master takes its children along, as far apart as its size has them.
  void Move(int x, int y, bool notify) override;
  void OnMove(int x, int y, bool animated) override {}
  void DoState(int state) override;
  void OnScale() override {}
  // Keeps the dragged piece on screen; true drops the pointer's move.
  bool MasterMouseRestrict(int x, int y) override;

  // ---- what the game calls ----
  // Colour n: the sheet's frame (n, look), shown at full alpha.
  void SetBallFrame(int n);
  // The ball and its children in colour n.
  void SetColour(int n);
  // The sheet row of the whole piece; every ball shows its home cell's digit.
  void SetSudokuLook(int look);
  // Each ball: its fixed home cell's colour, else a random bag colour, else white.
  void SetWhiteOrRandom(bool random);
  // p for the master, p + 1, p + 2 ... for the children; white balls lie further back.
  void SetBallPriority(int p);
  int GetBallPriority() const { return basePriority; }
  // The ball joins this ball's master.
  void AddBall(BallPiece* ball);
  // Whether the master fits with its ball on (col, row); isDrop: the player let go.
  bool CanPlaceAt(int col, int row, bool isDrop);
  void PlaceAt(int col, int row);
  // The piece is taken up: its cells are free again.
  void LiftFromBoard();
  // A bumped piece leaves the board's cells for its place in the rack.
  void ReturnToLoose();
  // Back to its place in the rack (rackX, rackY), at the rack's size.
  void ToRack();
  // No input, no tracking, on every ball.
  void LockInput();
  // Placed by a hint: locked, smaller, its cells closed to others.
  void ShowAsHinted();
  void FindFrontBall();
  void StartWin(int index);
  void StopPieceBlinking();
  void Dump();

  // The size the piece shows at: the rack's while it waits there, else full.
  double ShownScale() const;
  // The largest and smallest offsets of the piece's balls from the master.
  void ComputeExtents();
  BallPiece* Master() { return parent ? parent : this; }
  // Whether the ball lies on the cell it recorded.
  bool LiesOnItsCell() const;
  bool IsPressed() const { return pressed; }
  bool IsDragging() const { return dragging; }
  int MatchCount() const { return matchCount; }
  const std::vector<BallPiece*>& Matches() const { return matches; }

  BallGame* game;
  std::vector<BallPiece*> children;
  BallPiece* parent = nullptr;
  int colour = 0;
  int look = -1;
  int boardCol = -1;
  int boardRow = -1;
  int homeCol = -1;
  int homeRow = -1;
  int isPieceBall = 0;
  int bumped = 0;
  int hinted = 0;
  int coinDue = 1;
  int racked = 0;
  int rackKey = -1;
  // The player has put the piece on the board once: its speed bonus is won.
  bool scored = false;
  int frontBall = 0;
  // The piece waits in the rack, its master's top left at (rackX, rackY).
  bool waiting = false;
  int rackX = 0;
  int rackY = 0;
  int winIndex = 0;
  bool animating = false;
  // The largest and smallest offsets of the piece's balls from the master.
  int maxCol = -1;
  int minCol = 0;
  int maxRow = 0;
  int minRow = 0;

 private:
  // The piece stays inside these bounds while it is dragged.
  static constexpr int kLeftBound = 20;
  static constexpr int kTopBound = 54;
  static constexpr int kRightBound = 1014;
  static constexpr int kBottomBound = 758;

  // The win: every ball flies to the board's centre turning twice, then each
  // piece in turn fades away toward the lower right with its coin.
  static constexpr unsigned int kWinStartMs = 100;
  static constexpr unsigned int kWinFlightMs = 1500;
  static constexpr float kWinTurn = 720.0f;
  static constexpr int kWinStepMs = 200;
  static constexpr unsigned int kWinLeaveMs = 500;
  static constexpr int kWinDrift = 400;
  static constexpr int kCoinDelay = 200;

  // The master's side of a press on one of its balls, the pointer at (x, y).
  void Press(BallPiece* grabbed, int x, int y);
  // Where the master stands for the pointer at (x, y).
  int DragX(int x);
  int DragY(int y);
  // Every ball of the piece at scale s.
  void ShowAtScale(double s);
  // Every ball that lies on its cell leaves it empty; none is on the board.
  void FreeCells();
  // The fit test failed: nothing blinks.
  bool NoFit();
  // The press ended without a drop (the stage cancelled it, or input was
  // locked meanwhile).
  void EndPress();

  bool pressed = false;
  bool dragging = false;
  BallPiece* grabbedChild = nullptr;
  int grabX = 0;
  int grabY = 0;
  int dragPosX = 0;
  int dragPosY = 0;
  int basePriority = 0;
  int matchCount = 0;
  std::vector<BallPiece*> matches;
  std::vector<BallPiece*> previousMatches;
  int blinkHold = 0;
};
