#pragma once
// A numbered disc of the clock puzzle (and, through FifteenPiece, a tile of
// the sliding tiles): a smart-screen image with its number laid over it as
// a second image that follows it, scales with it and turns with it. Presses
// shrink it a little; a release inside it is a click for its owner. While
// the pointer is over it the number pulses; moving, it hops.
#include <string>

#include "stagekit2/smart/SmartImage.h"

class ClockPiece : public SmartImage {
 public:
  // The game a disc reports to.
  class Owner {
   public:
    virtual ~Owner() = default;
    virtual bool DiscInputLocked() = 0;
    virtual void DiscClicked(int id) = 0;
  };

  // States of the disc itself.
  enum DiscState { kPulseOut = 100, kPulseIn = 101, kPulseEnd = 200, kSpin = 300, kStopSpin = 400 };
  static constexpr int kPressMs = 60;
  static constexpr float kPressScale = 0.9f;
  static constexpr int kPulseMs = 300;
  static constexpr int kFlipMs = 300;
  static constexpr int kSpinStepMs = 60;
  static constexpr float kRestHop = 0.25f;

  ClockPiece(std::u16string image, int frames, SDL_PixelFormat* format, int fromSet, Parent* parent, Owner* owner);
  ~ClockPiece() override;

  // The number over the disc; the disc owns it from here on.
  void SetOverlay(CastMemberImage* image);
  void RemoveOverlay();
  CastMemberImage* GetOverlay() const { return overlay; }
  // The first priority given is remembered; -1 locks at the remembered one.
  void LockRememberedPriority(int priority);
  void Turn(float angle, int ms);
  // Upside down over 300 ms, or back upright.
  void Flip();
  bool IsTurned() const { return turned; }
  // The disc 255 when a is 255, else 192; the number a (0 leaves it).
  void SetLook(int alpha);
  // The number's frame: unlit, or lit (twelve frames further).
  void ShowLit(bool lit);
  void SetHopAmplitude(double amplitude) { hopAmplitude = amplitude; }
  double GetHopAmplitude() const { return hopAmplitude; }
  // Scales the disc and its number together.
  void ScaleBoth(float scale, int ms);

  bool MouseDown(int x, int y, int button) override;
  void OnMouseDown(int x, int y, int button) override;
  void OnMouseUp(int x, int y, int button) override;
  void OnMouseOver(int x, int y, bool inside) override;
  void Move(int x, int y, bool notify) override;
  void LockPriority(int priority) override;
  void OnMove(int x, int y, bool animated) override;
  void DoState(int state) override;

 protected:
  Owner* GetOwner() const { return owner; }
  // Whether a release at (x, y) lands on the disc.
  virtual bool ReleaseInside(int x, int y);
  // Frames of the number per lit step.
  virtual int LitStep() const { return 12; }
  void FollowOverlay();

 private:
  Owner* owner;
  CastMemberImage* overlay = nullptr;
  int overlayOffsetX = 0;
  int overlayOffsetY = 0;
  int rememberedPriority = -1;
  double hopAmplitude = kRestHop;
  int hoverX = 0;
  int hoverY = 0;
  bool turned = false;
};
