#pragma once
// A frame animation shown as an image item: it steps through the frames of
// its sheet every "speed" ms (frame 0 and the last frame "repeatstart" and
// "repeatend" times as long), "loops" passes (a negative number for ever,
// 0 never), forward or backward, with a sound on each step away from frame 1.
#include "stagekit2/dialogs/Control.h"

class Image;

class ControlAnimation : public Control {
 public:
  ControlAnimation() : Control(CK_ANIMATION) {}
  ~ControlAnimation() override;
  // True when the sheet exists.
  bool Load(ConfigFile* config, const std::u16string& section) override;
  void AddTo(CastMemberDialog* dialog) override;
  int GetW() override;
  int GetH() override;

  virtual void Animate(unsigned int now);
  // Runs again from now, from the frame shown.
  void Reset(int now);

  Image* GetImage() const { return _image; }
  bool IsRunning() const { return _running; }
  int GetCurrentFrame() const { return _currentFrame; }
  int GetFrames() const { return _frames; }

 private:
  bool _running = false;
  int _frames = 1;
  int _startFrame = 0;
  int _rows = 1;
  int _row = 0;
  Image* _image = nullptr;
  int _speed = 100;
  std::u16string _sound;
  int _loops = 1;
  int _direction = 1;
  int _repeatStart = 1;
  int _repeatEnd = 1;
  int _loopCount = 0;
  int _currentFrame = 0;
  unsigned int _nextTime = 0;
};
