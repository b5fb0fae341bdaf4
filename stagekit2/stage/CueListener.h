#pragma once
// Told when something that runs on the stage's clock ends. Every operation
// does nothing by default, so a listener overrides only what it wants.
//
// Listener pointers are borrowed: the notifier never deletes one, and whoever
// registers a listener clears it before deleting the listener.
#include <string>

#include "stagekit2/stage/CueTypes.h"
#include "stagekit2/stage/QueuedResources.h"

class CastMember;

class CueListener {
 public:
  virtual ~CueListener() = default;

  // A load request was served. Called on the loader thread: an override must
  // only record the result for the main thread, never touch the stage.
  virtual void Cue(CueTypes type, int id, ResourceType kind, std::u16string configName, std::u16string section,
                   int userValue) {}
  // The end of a sound (cue 11), with the sound's cue name.
  virtual void Cue(CastMember* member, int type, std::u16string name) {}
  // Every other cue.
  virtual void Cue(CastMember* member, int type, int value) {}
  virtual void CuePoint(CastMember* member, int type, int point) {}
  // The end of a sound started with a cue id of 0 or more: the id and param
  // given when it was played, typically a state and the delay before it.
  virtual void ChangeStateSound(int cueId, int cueParam) {}
  virtual void ScreenTransitionBegun() {}
  virtual void ScreenTransitionDoit(float progress, int x, int y) {}
  virtual void ScreenTransitionEnded() {}
};
