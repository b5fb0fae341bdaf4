#pragma once
// The drawn mouse pointer: an image member that its cast keeps apart and
// paints after every other member, and that follows the pointer so that the
// hot spot of the picture sits on it. It holds three pointers (arrow, hand
// and wait), each an image, possibly an animated sheet, with its hot spot and
// frame-loop timing, and a custom pointer that can be installed later.
#include <SDL/SDL.h>

#include <array>

#include "stagekit2/base/Pt.h"
#include "stagekit2/members/CastMemberImage.h"

class Image;
class MemberCast;

class CastMemberCursor : public CastMemberImage {
 public:
  static constexpr int kTypeCode = 5;
  static constexpr int kArrow = 1;
  static constexpr int kHand = 2;
  static constexpr int kWait = 3;
  static constexpr int kCustom = 4;
  // Where the pointer waits until the first pointer move.
  static constexpr int kStartPosition = -100;
  static constexpr int kPriority = -99;

  // Takes over the three images. End delays pause after each pass of a
  // pointer's frame loop; frame times of 0 or less show the image unlooped.
  CastMemberCursor(MemberCast* cast, Image* image1, Pt hotSpot1, Image* image2, Pt hotSpot2, Image* image3, Pt hotSpot3,
                   int endDelay1, int endDelay2, int endDelay3, int frameTime1, int frameTime2, int frameTime3);
  ~CastMemberCursor() override;

  // 2 hand, 3 wait, 4 the custom pointer when installed; anything else the arrow.
  virtual void SetCursor(int n);
  virtual int GetCursor();
  // The custom pointer (the image stays the caller's); shown by SetCursor(4).
  virtual void InitCustomCursor(Image* image, Pt hotSpot, int unused);
  // The hot spot in use becomes pt times the member's scale factors.
  virtual void SetOriginToScale(Pt pt);
  // The pointer follows the member's scale only through its hot spot.
  virtual void SetScale(float scale);
  using CastMember::SetScale;
  // Confines the pointer to the rectangle less the hot spot (x, y, then the
  // width and height fields as right and bottom limits); null frees it.
  virtual void SetCursorRect(SDL_Rect* rect);

  int GetClassMemberType() override;
  // (x, y) is the pointer position.
  void Move(int x, int y, bool notify) override;
  // Always -99, and always the cast's pointer.
  void SetPriority(int priority, bool allowBelowOne) override;
  void UseTransparentBackground() override;
  using CastMemberImage::UseTransparentBackground;
  void Animate(unsigned int ms) override;
  int GetScaledX() override;
  int GetScaledY() override;
  // The stage repaints the pointer's area itself.
  void SetDirtyRect() override;

  Pt GetHotSpot() const { return _hotSpot; }

 private:
  // Index 0..3 of pointer n (1..4).
  static int Slot(int n) { return n - 1; }
  Pt UnscaledHotSpot() const { return _cursorHotSpot[Slot(_cursorNumber)]; }

  struct Limits {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
  };

  int _cursorNumber = kArrow;
  Pt _hotSpot;
  std::array<Image*, 4> _cursorImage{};
  std::array<Pt, 4> _cursorHotSpot{};
  std::array<int, 4> _cursorEndDelay{};
  std::array<int, 4> _cursorFrameTime{};
  bool _restricted = false;
  Limits _cursorRect;
};
