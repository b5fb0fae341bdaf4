/*
 * Loads a picture sheet with its timing, puts it on a dialog as one image item and then steps that
 * item through the frames by the clock. Load comes first, then AddTo, then repeated calls to
 * Animate with the current time; Reset restarts a run that has ended. The frame, pass count and
 * next due time are shared by these methods, and the control owns the sheet.
 */
#include "stagekit2/dialogs/ControlAnimation.h"

#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/ConfigRange.h"
#include "stagekit2/dialogs/CastMemberDialog.h"
#include "stagekit2/dialogs/DialogItem.h"
#include "stagekit2/stage/Image.h"
#include "stagekit2/stage/Resources.h"
#include "stagekit2/stage/Sound.h"

ControlAnimation::~ControlAnimation() { delete _image; }

bool ControlAnimation::Load(ConfigFile* config, const std::u16string& section) {
  Control::Load(config, section);
  if (!config) return false;
  delete _image;
  _image = Resources::NewImage(ConfigRange::Text(config, section, u"img", u"NoDefault"));
  if (_image) _frames = _image->GetNumFrames();
  _startFrame = ConfigRange::Whole(config, section, u"frame", _startFrame);
  _row = ConfigRange::Whole(config, section, u"row", _row);
  _speed = ConfigRange::Whole(config, section, u"speed", _speed);
  _sound = ConfigRange::Text(config, section, u"sound", _sound);
  _loops = ConfigRange::Whole(config, section, u"loops", _loops);
  _direction = ConfigRange::Whole(config, section, u"direction", _direction);
  _repeatStart = ConfigRange::Whole(config, section, u"repeatstart", 1);
  _repeatEnd = ConfigRange::Whole(config, section, u"repeatend", 1);
  if (_image) _combine = ConfigRange::NonZero(config, section, u"combine", false);
  // With loops at 0 or no sheet, Animate returns at its first line.
  _running = _image && _loops != 0;
  return _image != nullptr;
}

void ControlAnimation::AddTo(CastMemberDialog* dialog) {
  if (!dialog) return;
  Keep(dialog->AddImage(_image, _pos.x, _pos.y, _frames, _startFrame, true, _id, _rows, _row), u"animation");
  _running = _image && _loops != 0;
  _currentFrame = 0;
  _loopCount = 0;
  _nextTime = dialog->GetCurTime();
}

// Does nothing until the due time, then moves one frame and sets the next due time from now, so a
// late call delays later steps instead of skipping frames.
void ControlAnimation::Animate(unsigned int now) {
  if (!_item || !_running || now < _nextTime) return;
  if (_currentFrame == 1 && _sound != u"none") Sound::Play(_sound, nullptr, -1, 1);
  if (_direction > 0) {
    if (++_currentFrame >= _frames) {
      _currentFrame = 0;
      ++_loopCount;
    }
  } else if (--_currentFrame < 0) {
    _currentFrame = _frames - 1;
    ++_loopCount;
  }
  // The second test lets a negative loop count run on for ever. Four frames forward with loops 1
  // show 1, 2, 3, 0 and stop on 0.
  if (_loopCount >= _loops && _loops >= 0) {
    _loopCount = 0;
    _running = false;
  }
  _item->SetFrame(_currentFrame, 0);
  // A speed of 100 with repeatstart 3 holds frame 0 for 300 ms.
  const int repeat = _currentFrame == 0 ? _repeatStart : _currentFrame == _frames - 1 ? _repeatEnd : 1;
  _nextTime = now + static_cast<unsigned int>(_speed * repeat);
}

void ControlAnimation::Reset(int now) {
  _running = _image && _loops != 0;
  _loopCount = 0;
  _nextTime = static_cast<unsigned int>(now);
}

int ControlAnimation::GetW() { return _image ? _image->GetW() : 0; }
int ControlAnimation::GetH() { return _image ? _image->GetH() : 0; }
