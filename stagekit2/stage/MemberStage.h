#pragma once
// What a member needs of the stage its cast is shown on: the clock of the
// current frame and a few facts about the paint canvas. The stage implements it.
#include <SDL.h>

class AnimationManager;
class CastMember;

class MemberStage {
 public:
  virtual ~MemberStage() = default;

  // The stage itself; null for a stand-in that is not an AnimationManager.
  virtual AnimationManager* AsAnimationManager() = 0;

  // Clock time of the current frame, in milliseconds.
  virtual unsigned int GetNow() = 0;
  // Size and pixel format of the canvas the members are painted into.
  virtual int GetStageW() = 0;
  virtual int GetStageH() = 0;
  virtual SDL_PixelFormat* GetStagePixelFormat() = 0;
  virtual bool StageOffscreenDirtyRectsEnabled() = 0;
  // The nested-stage member this stage is shown in, or null.
  virtual CastMember* GetHostMember() = 0;
};
