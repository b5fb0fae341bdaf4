#pragma once
// An image member that follows another one: it stands at the followed
// member's position and priority plus offsets, with an alpha of its own,
// shows and hides with it, can move opposite to it vertically (a reflection)
// and can be cut off below a stage row. While the followed member is scaled,
// turned or transformed the echo draws from that member's current surfaces;
// otherwise it draws a private copy of the member's frame, which it keeps
// when the member it followed is gone.
#include "stagekit2/members/CastMemberImage.h"

class CastMemberImageEcho : public CastMemberImage {
 public:
  // Joins the default cast, without an image, following nothing.
  CastMemberImageEcho();
  // On the followed member's cast, at its place and priority, following it.
  explicit CastMemberImageEcho(CastMemberImage* original);
  ~CastMemberImageEcho() override;
  // Draws the picture of the member it follows: never taken for clear, only
  // for off its stage at that member's scale. A mirroring echo finds its
  // place as it paints, so it always paints.
  bool ShowsNothing() override;

  virtual CastMemberImage* GetOriginal();
  virtual void HideOnNullOriginal(bool on);
  virtual bool IsShowSynchedWithOriginal();
  // Added to 255: the echo's alpha.
  virtual void SetOffsetAlpha(int alpha);
  virtual void SetOffsetPosition(Pt offset);
  virtual void SetOffsetPriority(int offset);
  // A transform of that kind applied at every paint; kind 0 for none.
  virtual void SetOffsetTransform(int kind, float degree, int param);
  virtual void SetOffsetX(int x);
  virtual void SetOffsetY(int y);
  // Null detaches.
  virtual void SetOriginal(CastMemberImage* original);
  virtual void SynchShowWithOriginal(bool on);
  virtual void MirrorY(bool on);
  // The stage row from which on the echo is not drawn; -1 for none.
  virtual void SetClipY(int y);

  void Paint(Canvas* canvas, Rectangle* clip) override;
  void SetDirtyRect() override;
  void SetAlpha(int alpha) override;
  void DeleteIfNotPrimarySurface(SDL_Surface* surface) override;
  SDL_Surface* GetMySurface() override;

  int GetClipY() const { return _clipY; }
  bool IsMirroring() const { return _mirrorY; }

 protected:
  virtual void UpdateImageFromOriginal();

 private:
  void Defaults();
  // One of the followed member's own surfaces (its scaled one or its canvas's).
  bool IsOriginalSurface(SDL_Surface* surface);
  // A blank one-frame sheet of the followed member's size holding its frame.
  void TakePrivateImage();

  CastMemberImage* _original = nullptr;
  bool _hideOnNullOriginal = true;
  bool _showSynchedWithOriginal = true;
  int _offsetAlpha = 0;
  int _offsetX = 0;
  int _offsetY = 0;
  float _offsetTransformDegree = 0.0f;
  int _offsetTransformParam = -1;
  int _offsetTransformKind = 0;
  int _mirrorOriginalY = -1;
  int _mirrorEchoY = 0;
  bool _mirrorY = false;
  int _clipY = -1;
  int _alphaApplied = 0;
  int _updating = 0;
};
