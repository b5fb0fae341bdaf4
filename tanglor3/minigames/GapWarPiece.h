#pragma once
// A diamond tile of the edge-matching puzzle, or one of its four edge parts.
// A tile is drawn as 2 x 2 quarter images, one edge part per edge (0 upper
// left, 1 upper right, 2 lower left, 3 lower right), each in its edge's
// colour. The tile member itself stays hidden: it keeps the place, the cell,
// the turn and the overlays (seam sparkles, highlight, screw, rotate button,
// and a canvas the parts are drawn into for turning), and lays them out as it
// moves. Parts hand every press, drag and release to their tile; a tile that
// may turn turns by its button or by being dragged round its centre.
#include <array>

#include "stagekit2/members/CastMemberImage.h"
#include "stagekit2/stage/ButtonListener.h"

class CastMemberButton;
class GapWarGame;

class GapWarPiece : public CastMemberImage, public ButtonListener {
 public:
  enum Kind { kTile = 0, kPart = 1 };
  static constexpr int kBlank = 10;
  static constexpr int kEdges = 4;
  static constexpr int kTurnMs = 500;
  // A tile's priority on the game's screen.
  static constexpr int kTilePriority = 10000;
  enum State { kWinFly = 1, kWinFade = 2, kShakeStart = 3, kShake = 4 };

  GapWarPiece(MemberCast* cast, GapWarGame* game, int kind);
  ~GapWarPiece() override;

  // ---- the game's calls ----
  // A new edge part of this colour on the next edge (at most four).
  void AddPart(int colour);
  // The edge's colour; out of range (not blank) becomes 0. A blank edge
  // makes its tile unturnable.
  void SetEdgeColor(int colour);
  // The part's frame for its colour and edge; unless quiet its seam fades out.
  void UpdateFrame(bool quiet);
  void CycleColour();
  // n clockwise quarter turns of the four colours.
  void RotateColours(int n);
  // One quarter turn of the colours through the parts.
  void TurnStep();
  // The rotate button's turn: the turn image turns, the colours follow at
  // the game's next check.
  void StartTurn();
  void ComposeTurnImage();
  void SetRotatable(bool on);
  void SetNailed(int n);
  void SetRotateButton(CastMemberButton* button);
  void SetOverlays(CastMemberImage* seam2, CastMemberImage* seam3, CastMemberImage* glow, CastMemberImage* nailScrew,
                   CastMemberImage* turn);
  void ShowHighlight(bool on);
  void SetTilePriority(int priority);
  int PickFreshColour();
  // A border edge (seen from home) blanked, the tile left in its solved
  // orientation; false when it has none to blank.
  bool HintBorderEdge();
  void StartWinEffect();
  // Coins from the seams; how many.
  int SpawnSeamCoins(int ms);
  void Freeze();
  void ReleaseImages();
  void Dump();
  // The edge colour of edge e of a tile.
  int EdgeColour(int e) const { return parts[e] ? parts[e]->colour : -1; }
  // Quarter turns from the solved orientation, 0-3.
  int Offset() const { return offset; }

  // ---- the stage ----
  bool MouseDrag(int x, int y) override;
  void OnMouseDown(int x, int y, int button) override;
  void OnMouseUp(int x, int y, int button) override;
  void Move(int x, int y, bool notify) override;
  using CastMemberImage::Move;
  double GetMyTimeTransformValue(double t, TimeTransform kind, const double* table, double overshoot,
                                 int length) override;
  void OnMove(int x, int y, bool animated) override {}
  void MoveEnded() override;
  void DoState(int state) override;
  bool CheckInputOverride() override;
  void ButtonClicked(int id, int button) override;

  // The tile's easing: at the target at half time, 5 % beyond it at three
  // quarters, back at the end.
  static double Ease(double t);
  // Turns of a drag by this many degrees: 1-4 (4: no net turn), 0 past -315.
  static int TurnsOfDrag(int degrees);
  // Degrees clockwise from the right-hand direction, seen from the centre.
  int AngleTo(int x, int y);

  GapWarGame* game;
  int partCount = 0;
  int kind;
  int colour = 0;
  int edge = -1;
  int col = -1;
  int row = -1;
  bool hinted = false;
  // Its edges have all met their neighbours' once: its speed bonus is won.
  bool scored = false;
  int pressX = 0;
  int pressY = 0;
  bool pressed = false;
  int grabDX = 0;
  int grabDY = 0;
  int savedX = 0;
  int savedY = 0;
  int homeCol = -1;
  int homeRow = -1;
  // Quarter turns of the turn image since it was last composed.
  int turns = 0;
  int dragAngle = 0;
  int nail = 0;
  bool rotatable = false;
  CastMemberImage* seamLowerLeft = nullptr;
  CastMemberImage* seamLowerRight = nullptr;
  CastMemberImage* highlight = nullptr;
  CastMemberImage* screw = nullptr;
  CastMemberButton* rotateButton = nullptr;
  CastMemberImage* turnImage = nullptr;
  bool moving = false;
  bool landing = false;
  GapWarPiece* owner = nullptr;
  std::array<GapWarPiece*, kEdges> parts{};

 private:
  static constexpr int kWinDelayMs = 500;
  static constexpr unsigned int kWinMs = 1500;
  static constexpr unsigned int kWinFadeMs = 3000;
  static constexpr unsigned int kShakeMs = 50;

  void FollowPart(int x, int y);
  CastMemberImage* Seam(int e) const { return e == 2 ? seamLowerLeft : e == 3 ? seamLowerRight : nullptr; }
  GapWarPiece* Tile() { return owner ? owner : this; }

  // Kept apart from turns: a drag resets turns, never this.
  int offset = 0;
};
