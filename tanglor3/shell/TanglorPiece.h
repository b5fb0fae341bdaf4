#pragma once
// One picture on the main puzzle's board: a copy of a catalogue object, a
// letter, a coin, a star, a picture tile, a gloam, a gloam target, or a copy
// riding the treadmill. It turns presses into clicks or drags for its game,
// keeps its own depth and look, and plays the timed moves of a match: the
// flight to the middle of the screen, the turn, the hand-over to the game,
// and the fades and shrinks with which pieces leave.
//
// A piece outlives nothing: once its game is gone (the game tells the cast,
// which tells the piece) every call deletes the piece safely and does nothing
// else.
#include "stagekit2/base/Pt.h"
#include "stagekit2/base/Rectangle.h"
#include "stagekit2/members/CastMemberImage.h"

class Cast;
class ImageResource;
class TanglorGame;

class TanglorPiece : public CastMemberImage {
 public:
  // The codes special pieces carry as their object number.
  static constexpr int kLetterBase = 5001;
  static constexpr int kCountedBase = 10001;  // coins, tiles and gloams
  static constexpr int kStarBase = 15001;
  // The side of a copy riding the treadmill.
  static constexpr int kTreadSide = 3;
  // Depths are stored this far up, so that GetDepth of a piece never set reads below 0.
  static constexpr int kDepthBase = 3100;

  // The states a piece runs.
  enum PieceState {
    kFlyIn = 1,
    kTurn = 2,
    kSettle = 3,
    kHandOver = 5,
    kAttention = 10,
    kWonLeave = 11,
    kSwallowed = 100,
    kRemove = 101,
    kSwallowedAtRandom = 102,
    kRevealLetter = 200,
    kFlareGrow = 300,
    kFlareBig = 301,
    kFlareShrink = 302,
    kFlareSmall = 303,
    kFlareGone = 304,
    kAfterLeave = 305,
    kShrinkAway = 500,
    kDeleteSafely = 501,
    kBackToBoard = 600,
    kClickForPlayer = 901,
    kGloamWake = 1050,
  };

  // An image of the whole sheet (a copy of its own) at (0, 0), priority 10,
  // hidden. Dragging is allowed only when the game says so. ownsSheet: the
  // sheet was made for this piece and goes with it.
  TanglorPiece(TanglorGame* game, Cast* cast, ImageResource* sheet, bool ownsSheet = false);
  ~TanglorPiece() override;

  // ---- what the game and the belt call ----
  void SetDepth(int value);
  int GetDepth() const;
  // The game is gone: the piece will delete itself at its next call.
  void ForgetGame() {
    game = nullptr;
    gameGone = true;
  }
  TanglorGame* GetGame() const { return game; }
  // What the belt compares.
  int MatchKey() const { return objectId; }
  // The piece flies to the middle and leaves (state 1); without a game it goes.
  void StartLeave();
  // The selection's highlight: a star spins, any other piece jitters and
  // glows golden while it stays picked.
  void Select();
  void Deselect();
  bool ShowsPicked() const { return pickedGlow; }
  // count jitters (or pulses for a gloam) around the place it stands; mode 1
  // clicks the piece for the player at the end.
  void Attention(int count, int mode);
  void StopAttention();
  // The hint's look: shakes of 100 ms, this many pixels each way, a swell
  // by this many per cent every few shakes (seen on any picture), and a glow
  // apart from the pick's.
  struct HintLook {
    int shakes = 60;
    int shakePixels = 14;
    int growPercent = 25;
    bool glow = true;
  };
  // The hint's attention: the pair's pieces shake wider and longer than a
  // pick, and glow, until the shakes run out or the piece is pressed.
  void ShowHint(const HintLook& look);
  bool ShowsHint() const { return hintGlow; }
  // The scaled bounds and their centre, for click tests and distances.
  void RememberBounds();
  // Two-frame (split) pictures only: odd shows the second frame.
  void SetDoubleHalf(bool odd);
  void ApplyDoubleFrame();
  // The centre of mass of the shown frame's opaque pixels, from the frame's
  // top-left at scale 1; the frame's middle when nothing is opaque.
  Pt OpaqueCentre();
  // A gloam wakes: it shrinks, then runs (state 1050).
  void Wake(int wave);

  // ---- CastMember operations ----
  // Never moves back in the z-order.
  int MoveToPrev() override { return 0; }
  // A piece shaking for attention (a hint, a pick) stays the player's to
  // press where it shows; any other glide keeps it out of reach.
  bool PreventInput() override;
  // A clear pixel inside the picture's outline (a wire basket's mesh) is the
  // piece's too: a press there picks it, not what shows through.
  bool OnPixel(int x, int y) override;
  void SetDragPriority(int priority) override;
  bool MouseDown(int x, int y, int button) override;
  void OnMouseDown(int x, int y, int button) override;
  void OnMouseUp(int x, int y, int button) override;
  void OnMouseDrag(int x, int y) override;
  void OnMouseOver(int x, int y, bool inside) override;
  void OnMove(int x, int y, bool animated) override;
  // The piece looks after its own return: the library's glide back is not wanted.
  bool HandleMouseCanceled() override;
  void DoState(int state) override;
  bool ParentRemoved(void* parent) override;
  // Holds the pointer over the board while the piece is dragged.
  bool MasterMouseRestrict(int x, int y) override;

  // The rectangle the pointer is held in (style 1 keeps it above the boxes).
  static constexpr int kPointerLeft = 20;
  static constexpr int kPointerRight = 1004;
  static constexpr int kPointerTop = 54;
  static constexpr int kPointerBottom = 658;
  static constexpr int kPointerBottomBoxes = 568;
  // A press moved further than this is a drag; one moved less than kClickMoves a click.
  static constexpr int kDragMoves = 40;
  static constexpr int kClickMoves = 15;
  // A piece let go below this line leaves the board.
  static constexpr int kOffBoardY = 700;

  // ---- the piece's record, read and written by its game and the belt ----
  int objectId = 0;
  // -1 new; 0 or 1 the side (or the first or second copy of a match); 3 on the belt.
  int side = -1;
  int layer = -1;
  int position = -1;
  // Kind fields: 0, or the kind's 1-based number.
  int letter = 0;
  int coin = 0;
  int gloam = 0;
  int tile = 0;
  int star = 0;
  int gloamTarget = 0;
  int single = 0;
  int extra = 0;
  // A letter's word x 1000 + position + 1000; -1 for other pieces.
  int wordSlot = -1;
  // "double": the size flag, the one its belt copy takes, and a mirror match.
  int sizeFlag = 0;
  int partnerSize = 0;
  int mirrored = 0;
  // 0 whole; 1-4 the half of a split picture shown.
  int doubleHalf = 0;
  int leaving = 0;
  int released = 0;
  int lastMatch = 0;
  int onSlice = 0;
  int boxIndex = -1;
  int runner = 0;
  int wave = 0;
  // Set by the belt: a slice gave the piece up; a slice took it without a
  // flight; the game's solved check runs when its flight lands.
  int swallowed = 0;
  int placedAtOnce = 0;
  int checkOnLanding = 0;
  // The game let go of the piece (it is never let go twice), and took it out of its tables.
  int releasedForGood = 0;
  int outOfTables = 0;
  // Attention: blinks left, the mode, and the place it jitters around.
  int attentionCount = 0;
  int attentionMode = 0;
  Pt remembered{-1, -1};
  float baseScale = 1.0f;
  // A press: where it began, how far it went, whether it became a drag.
  Pt pressPoint{0, 0};
  int dragDistance = 0;
  int dragged = 0;
  int starUsed = 0;
  // The grid cell the piece took (column, row); -1 none.
  Pt gridCell{-1, -1};
  // The scaled bounds and centre of RememberBounds.
  Rectangle bounds;
  Pt centre{0, 0};

 private:
  static constexpr int kShrinkMs = 250;
  // The leave: a flight to the middle, a turn, a settle, each this long.
  static constexpr int kStepMs = 250;
  static constexpr int kSettleMs = 500;
  static constexpr int kPulseMs = 400;

  // Without a game: safely deleted; answers whether that happened.
  bool Orphaned();
  // Leaves the board for good (out of the game's tables, then released).
  void Remove();
  void LeaveState(int state);
  void AttentionStep();
  // The picked piece's golden tint on or off; a piece whose look tints it
  // already (fuzzyBlack) keeps that look.
  void ShowPicked(bool on);
  // A throbbing tint toward the colour (false for a piece tinted by its
  // look), and its end.
  bool StartGlow(const int (&colour)[3]);
  void EndGlow();
  // The hint's shake and glow over: the next attention is a plain one.
  void EndHint();
  // A clear pixel with the picture's own pixels on all four sides of it.
  bool InsideOutline(int x, int y);
  // The stage's time of a piece's own steps.
  unsigned int Now();

  TanglorGame* game;
  // It had a game, and the game went.
  bool gameGone = false;
  // The tint transform is the pick's own, and it shows.
  bool pickTint = false;
  bool pickedGlow = false;
  // The hint's glow shows; the hint's shake in pixels (-1: a plain jitter).
  bool hintGlow = false;
  int shake = -1;
  // The hint's swell in per cent (0: none), around baseScale.
  int hintGrow = 0;
  int depth = 0;
};
