#pragma once
// An animated effect on a member's picture. Its degree is either eased toward
// a target over a time (a tween, which ends with CUE_TRANSFORM_ENDED) or
// stepped forever within limits; when the member rebuilds its picture, the
// degree becomes one texture-mapper operation. The kinds derive from it:
// ImageTransformZ (card flips), ImageTransformCenterPoint (centre warps),
// ImageTransformCornerBend (a bent corner), ImageTransformColor (colour,
// alpha and dissolve).
//
// Transforms form a chain: each owns the next one (its son) and deletes it.
// Steps and drawings reach the tail first, so the last transform added draws
// first and the head draws last. The member owns the head (see
// CastMember::AddImageTransform) and runs the chain twice per rebuild: pass 0
// before its scaling and rotation, pass 1 after.
//
// Times are the member's clock (CastMember::GetCurTime).
#include <SDL/SDL.h>

#include <array>

#include "stagekit2/core/Debug.h"
#include "stagekit2/stage/TimeTransform.h"
#include "stagekit2/stage/TransformChain.h"

class CastMember;
class CueListener;
class TextureMap;

class ImageTransform : public Debug, public TransformChain {
 public:
  // The rebuild passes: before the member scales and rotates, and after.
  static constexpr int kPassBeforeScale = 0;
  static constexpr int kPassAfterScale = 1;
  static constexpr int kPresets = 10;

  // The class that draws kind: ImageTransformZ up to 4, ImageTransformCenterPoint
  // 5 to 7, ImageTransformCornerBend 8 to 11, ImageTransformColor from 12 on.
  static ImageTransform* Make(CastMember* member, int kind);

  ImageTransform(CastMember* member, int kind);
  // Deletes the son, and so the rest of the chain.
  ~ImageTransform() override;
  ImageTransform(const ImageTransform&) = delete;
  ImageTransform& operator=(const ImageTransform&) = delete;

  // Appends t at the end of the chain, which then owns it; t itself is ignored.
  void AddSon(ImageTransform* t) override;
  // True when the member must start from its back image.
  bool UseBack() override;
  // The colour kinds change pixels' alpha; the others only move pixels,
  // when they draw at all (a degree of no change hands the picture on).
  bool MovesPixelsOnly() override;
  // The chain's drawing for that pass: the son draws first, then this
  // transform when the pass is its own and its degree means a change. The
  // surface given is handed to the member's DeleteIfNotPrimarySurface when a
  // new one replaces it. Null in, null out.
  SDL_Surface* Transform(SDL_Surface* surface, int pass) override;
  // One frame of the chain; true when the picture must be rebuilt.
  bool HandleTransform() override;
  // This transform when its kind matches, else the son's answer.
  ImageTransform* GetImageTransform(int kind) override;

  // Steps the degree by increment every ms, bounded by the limits.
  virtual void TransformPerpetually(float increment, int ms, int pass);
  // Sets degree and pass without starting anything, and has the picture rebuilt.
  virtual void SetDegree(float degree, int pass);
  // Only while running: false ends the motion at once; true lets a perpetual
  // turn end at the next step that lands within one increment of 0.
  virtual void StopTransform(bool atZero);
  virtual float GetDegree();
  virtual int GetMills();
  virtual float GetIncrement();
  // Tweens toward -target (kind 17: target) over ms, then cues listener.
  // A tween of 0 ms or less ends at the next step.
  virtual void TransformTo(float target, int ms, CueListener* listener, TimeTransform kind, float factor, int pass);
  // The caller's table of 101 values eases it; the caller keeps it alive.
  virtual void TransformTo(float target, int ms, CueListener* listener, const double* table, float factor,
                           int length, int pass);
  virtual void TransformTo(float target, int ms, CueListener* listener, int pass);
  // The bounds of perpetual stepping; wrap turns around at a bound, else the
  // step bounces back. An upper bound not above the lower one is refused.
  virtual void SetLimits(float upper, float lower, bool wrap, bool flag);
  // Kind-specific values at indexes 0 to 9; other indexes are ignored.
  virtual void SetPreset(int index, int value);

  int GetKind() const { return _kind; }
  int GetPass() const { return _pass; }
  bool IsActive() const { return _active; }
  bool IsPerpetual() const { return _perpetual; }
  int GetPreset(int index) const;

 protected:
  // What the degree asks of the drawing; 0 means the picture stays as it is.
  virtual int Amount() = 0;
  // The kind's texture-mapper operation on surface; a new surface.
  virtual SDL_Surface* Draw(TextureMap& mapper, SDL_Surface* surface, int amount) = 0;
  // The degree truncated, as a remainder by modulus in 0 to modulus - 1.
  int DegreeRemainder(int modulus) const;
  void SetDefaults(float upper, float lower, bool wrap, float degree);

  CastMember* _member;
  ImageTransform* _son = nullptr;
  int _pass = kPassBeforeScale;
  int _kind;
  float _degree = 0.0f;
  std::array<int, kPresets> _presets{};

 private:
  void StartTween(float target, int ms, CueListener* listener, int pass);
  bool StepTween(unsigned int now);
  bool StepPerpetually(unsigned int now);
  // Brings the degree back within the limits after a perpetual step.
  void KeepWithinLimits();

  TimeTransform _easeKind = TT_LINEAR;
  const double* _easeTable = nullptr;
  double _easeFactor = 1.0;
  int _easeLength = 100;
  float _upper = 360.0f;
  float _lower = 0.0f;
  bool _wrap = true;
  bool _active = false;
  float _target = 0.0f;
  float _increment = 0.0f;
  int _mills = 0;
  CueListener* _listener = nullptr;
  float _startDegree = 0.0f;
  unsigned int _startTime = 0;
  bool _perpetual = false;
  bool _stopAtZero = false;
  bool _limitFlag = true;
};
