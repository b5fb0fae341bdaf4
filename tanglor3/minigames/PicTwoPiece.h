#pragma once
// One block of the post card (the picture strips puzzle's block mode): a
// rectangle of the picture's cells that stands scaled in another block's
// place. A press shrinks it a little; the release is a click for the game,
// which swaps two clicked blocks. Its twin, an unscaled copy, takes its
// place once it reaches home.
#include "stagekit2/members/CastMemberImage.h"
#include "stagekit2/stage/ButtonListener.h"

class Image;
class PicOneGame;

class PicTwoPiece : public CastMemberImage, public ButtonListener {
 public:
  // The state that returns a moved block to its resting priority.
  static constexpr int kRest = 100;
  static constexpr int kRestPriority = 10000;
  static constexpr float kPressedScale = 0.9f;
  static constexpr int kMaxChildren = 400;
  struct Child {
    int dx = 0, dy = 0;
    PicTwoPiece* block = nullptr;
  };

  PicTwoPiece(MemberCast* cast, PicOneGame* game, Image* picture, int kind);

  bool MouseDown(int x, int y, int button) override;
  void OnMouseDown(int x, int y, int button) override;
  void OnMouseUp(int x, int y, int button) override;
  void OnMove(int x, int y, bool animated) override {}
  void DoState(int state) override;

  // Back to the scale before the press (a quick shrink back, as the press).
  void RestoreScale();
  void LockPriorityTree(int p);
  void RestorePriority() { LockPriorityTree(rememberedPriority); }
  // At home: the twin shows in the block's place, and neither takes input.
  void ShowTwinAtHome();
  // The win: the twin fades, flies off and shrinks.
  void FlyOff();
  // The block, its attached blocks and its twin off the stage.
  void Release();
  int GetSize() const { return size; }
  bool Attach(PicTwoPiece* b);
  // The game's cells of the block and of its attached blocks emptied.
  void ClearCells();
  void DumpAll();

  PicOneGame* game;
  int kind;
  PicTwoPiece* twin = nullptr;
  int column = -1, row = -1;
  int homeColumn = 0, homeRow = 0;
  int homeX = 0, homeY = 0;
  int targetX = 0, targetY = 0;
  float savedScaleX = 1.0f, savedScaleY = 1.0f;
  bool pressed = false;
  int pressX = -1, pressY = -1, lastX = 0, lastY = 0, grabX = 0, grabY = 0;
  bool twinShown = false;
  bool fixed = false;
  int size = 1;
  int rememberedPriority = kRestPriority;

 private:
  static constexpr int kTwinPriority = 1000;
  static constexpr int kPressMs = 60;
  static constexpr unsigned int kFlyMs = 500;
  static constexpr int kFlyRight = 800;
  static constexpr float kFlyScale = 0.5f;

  bool TakesInput() const;

  int childCount = 0;
  Child children[kMaxChildren];
};
