/*
 * Shows an image, often a frame of a sprite sheet, as a cast member and steps it through its
 * frames. Loop repeats frames endlessly or for a number of passes and is driven from Animate,
 * while Cycle and Cycle2 make a planned run that HandleCycle advances; starting one kind stops the
 * other. Both change the picture through SetFrame, which flags the scaled copy as outdated and
 * repaints. SetImage is the central way to replace the picture and resets what was derived from
 * the old one. Turning and similar effects are delegated to ImageTransform objects, created on
 * first use.
 */
#include "stagekit2/members/CastMemberImage.h"
#include "stagekit2/core/ConfigRange.h"

#include <algorithm>
#include <cstdlib>

#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/members/CastMemberImageEcho.h"
#include "stagekit2/stage/ButtonListener.h"
#include "stagekit2/stage/Cast.h"
#include "stagekit2/stage/Canvas.h"
#include "stagekit2/stage/CueTypes.h"
#include "stagekit2/stage/Image.h"
#include "stagekit2/stage/ImageResource.h"
#include "stagekit2/stage/ImageTransform.h"
#include "stagekit2/stage/Resources.h"
#include "stagekit2/stage/TransformChain.h"

// ---------------------------------------------------------------- lifetime

CastMemberImage::CastMemberImage(MemberCast* cast) : CastMember(cast, 0, 0, 1) { Init(); }

CastMemberImage::CastMemberImage() : CastMember() {
  Init();
  SetCast(GetDefaultCast());
}

CastMemberImage::CastMemberImage(MemberCast* cast, Image* image, int x, int y, int priority, bool keepGivenImage)
    : CastMember(cast, x, y, priority) {
  Init();
  DebugVar2(1, u"Constructor - 1");
  // The flag has to be set before SetImage, which reads it to choose between adopting the image
  // and copying it. The zero size stands until SetImage takes over the image's size, and remains
  // if the image is null.
  _keepGivenImage = keepGivenImage;
  SetDimensions(0, 0);
  SetImage(image);
  DebugVar2(1, u"Leaving Constructor - 1");
}

CastMemberImage::CastMemberImage(MemberCast* cast, int x, int y, int priority, ImageResource* sheet, int column,
                                 int row)
    : CastMember(cast, x, y, priority) {
  Init();
  DebugVar2(1, u"Constructor - 2");
  SetImageResource(sheet, column, row, false);
  DebugVar2(1, u"Leaving Constructor - 2");
}

CastMemberImage::CastMemberImage(MemberCast* cast, const std::u16string& key, int x, int y, int priority,
                                 bool keepGivenImage)
    : CastMember(cast, x, y, priority) {
  Init();
  _keepGivenImage = keepGivenImage;
  SetDimensions(0, 0);
  SetImageResource(key);
}

CastMemberImage::CastMemberImage(MemberCast* cast, int x, int y, int priority, const std::u16string& key, int column,
                                 int row)
    : CastMember(cast, x, y, priority) {
  Init();
  // The key is stored before the lookup, so GetImageResourceKey reports it even when no sheet is
  // found. In that case the member is hidden.
  _imageResourceKey = key;
  ImageResource* sheet = Resources::GetImageResource(key);
  if (!sheet) DebugVar2(-1, u"No sprite sheet is registered under the key %ls", key.c_str());
  SetImageResource(sheet, column, row, false);
}

// Sets up a member from an animation config. A name is looked up among the loaded configs first,
// and a config made here for lack of one belongs to the member. With an empty name the caller's
// config is used and stays the caller's.
CastMemberImage::CastMemberImage(const std::u16string& name, ConfigFile* config, CueListener* owner,
                                 RemoveListener* removeListener)
    : CastMember() {
  Init();
  if (!name.empty()) {
    _animConfig = Resources::GetCfg(name);
    if (!_animConfig) {
      _animConfig = new ConfigFile(name, false, false, false, false);
      _ownsAnimConfig = true;
    }
  } else {
    _animConfig = config;
  }
  // The reader needs its config before the ReadInt calls below.
  _reader.SetConfig(_animConfig);
  // The member listens to its own cues, and the outside listener is kept separately in _animOwner.
  SetCueListener(this);
  _animOwner = owner;
  SetRemoveListener(removeListener);
  _removeOnDone = ReadInt(u"Init", u"RemoveOnDone", 0) != 0;
  _deleteOnDone = ReadInt(u"Init", u"DeleteOnDone", 0) != 0;
  // Deletion is triggered by removal from the cast, so asking for deletion alone also switches
  // removal on.
  if (_deleteOnDone) {
    DeleteOnRemovedFromCast(true);
    _removeOnDone = true;
  }
}

// Runs at the start of each constructor body, ahead of any SetImage, because SetImage consults the
// scale.
void CastMemberImage::Init() {
  SetName(u"CMI");
  DebugVar2(1, u"Init");
  _scaledRectEnabled = true;
  SetUnscaled();
}

CastMemberImage::~CastMemberImage() {
  // An echo still following this member lets go of its surfaces first.
  if (CastMemberImageEcho* echo = _echo) {
    // The pointer is cleared before the call, so that anything SetOriginal does to this member no
    // longer finds an echo.
    _echo = nullptr;
    echo->SetOriginal(nullptr);
  }
  // The member may be its own listener, as after the config constructor. The base class, destroyed
  // later, must not keep a pointer to it.
  if (GetCueListener() == this) SetCueListener(nullptr);
  if (_ownsAnimConfig) delete _animConfig;
  _animConfig = nullptr;
  if (_scaledSurface) DeleteIfNotPrimarySurface(_scaledSurface);
  _scaledSurface = nullptr;
  _looping = false;
  // The member owns its image in either mode: a copy made by SetImage, or the given image itself
  // when _keepGivenImage was set. A caller must not delete an image handed over that way.
  delete _image;
  _image = nullptr;
  delete _backImage;
  _backImage = nullptr;
  delete _imageTransform;
  _imageTransform = nullptr;
  // The sheet goes after the images, so that no image of this member outlives a sheet it may be
  // cut from.
  delete _ownedSheet;
}

int CastMemberImage::GetClassMemberType() { return kTypeCode; }

// ---------------------------------------------------------------- image

ConfigFile* CastMemberImage::AnimConfig() { return _animConfig; }
void CastMemberImage::SetAnimDeleteOnDone(bool on) { _deleteOnDone = on; }
Image* CastMemberImage::GetImage() { return _image; }
std::u16string CastMemberImage::GetImageResourceKey() { return _imageResourceKey; }
void CastMemberImage::SetEcho(CastMemberImageEcho* echo) { _echo = echo; }

void CastMemberImage::DeleteImage() {
  delete _image;
  _image = nullptr;
}

void CastMemberImage::NameAfterImage() {
  SetName(_image ? u"CMI " + _image->GetFullName() : std::u16string(u"CMI NULL Image"));
}

void CastMemberImage::SetImage(Image* image) {
  // The old area is marked while the member still has the old size; further down the dimensions
  // change.
  SetDirtyRect();
  // The old image is gone from here on, so the argument must not be the image this member already
  // holds.
  DeleteImage();
  // What was remembered about the old picture, including its scaled versions, does not apply to
  // the new one.
  _clearLook = {};
  _scaledPictures.Clear();
  if (image) {
    if (_keepGivenImage) {
      _image = image;
    } else {
      // An image from a sheet is copied together with its link to the sheet. Any other image is
      // rebuilt over the same canvas and source rectangle, so that canvas must remain valid for as
      // long as the copy is shown.
      _image = image->GetImageResource() ? new Image(*image) : new Image(image->GetCanvas(), image->SrcRect());
      _image->MarkAsCastMemberCopy();
    }
    SetDimensions(_image->GetW(), _image->GetH());
    Repaint();
  } else {
    Hide();
  }
  // The scaled surface still shows the old picture; it is dropped before the shadow is worked out
  // again.
  if (_scaledSurface) {
    DeleteIfNotPrimarySurface(_scaledSurface);
    _scaledSurface = nullptr;
    RefactorDropShadow();
  }
  // A scaled or turned member shows its new picture scaled and turned too.
  if (_image && (!ScaleIsFullSize() || _imageTransform)) SetScale(GetScaleX(), GetScaleY());
  NameAfterImage();
}

void CastMemberImage::SetImageResource(ImageResource* sheet, int column, int row, bool ownFrame) {
  if (!sheet) {
    // Nothing to show: the member hides rather than drawing a stale picture.
    SetImage(nullptr);
    return;
  }
  const bool keep = _keepGivenImage;
  // The image created on the next line has no other owner, so SetImage must adopt it whatever the
  // member's setting is. The setting itself goes to the Image constructor and is restored
  // afterwards.
  _keepGivenImage = true;
  SetImage(new Image(sheet, column, row, keep, ownFrame));
  _keepGivenImage = keep;
  // Comes after SetImage because transparency is applied to the image the member holds at that
  // moment.
  UseTransparency(sheet->HasTransparency());
}

void CastMemberImage::SetImageResource(const std::u16string& key) {
  _imageResourceKey = key;
  ImageResource* sheet = Resources::GetImageResource(key);
  if (!sheet) DebugVar2(-1, u"No sprite sheet is registered under the key %ls", key.c_str());
  SetImageResource(sheet, 0, 0, false);
}

SDL_Surface* CastMemberImage::GetMySurface() {
  return _image && _image->GetCanvas() ? _image->GetCanvas()->GetSurface() : nullptr;
}

void CastMemberImage::BlitInto(Image* source, int x, int y) {
  if (_image) _image->BlitInto(source, x, y);
  _clearLook = {};
  _scaledFrom = nullptr;  // the picture changed under its scaled copy
  Repaint();
}

// ---------------------------------------------------------------- frames

int CastMemberImage::GetNumFrames() { return _image ? _image->GetNumFrames() : 0; }
int CastMemberImage::GetFrame() { return _image ? _image->GetFrame() : 0; }
int CastMemberImage::GetRow() { return _image ? _image->GetRow() : 0; }

// Returns false when there is no image or the image did not step. After a step the scaled copy
// still shows the former frame, so it is flagged for rebuilding.
bool CastMemberImage::NextFrame() {
  if (!_image || !_image->NextFrame()) return false;
  _rescalePending = true;
  Repaint();
  return true;
}

bool CastMemberImage::PrevFrame() {
  if (!_image || !_image->PrevFrame()) return false;
  _rescalePending = true;
  Repaint();
  return true;
}

// Redoes the shadow and repaints even when the frame stays the same. SetNewFrameOnly avoids that
// work for callers that set the same frame repeatedly.
void CastMemberImage::SetFrame(int frame, int row) {
  if (!_image) return;
  if (_image->SetFrame(frame, row)) _rescalePending = true;
  RefactorDropShadow();
  Repaint();
}

void CastMemberImage::SetNewFrameOnly(int frame, int row) {
  if (_image && !_image->IsCurrentFrame(frame, row)) SetFrame(frame, row);
}

void CastMemberImage::ResetFrame() {
  if (_image) _image->ResetFrame();
  Repaint();
}

// ---------------------------------------------------------------- frame sequences

int* CastMemberImage::GetFrameSequence() { return _frames.Data(); }
std::u16string CastMemberImage::GetFrameSequenceString() { return _frames.ToString(); }
void CastMemberImage::NewFrameSequence(const std::u16string& text) { _frames.Parse(text, this); }

// With copy false the array changes hands: it must come from new[] and is deleted here, so the
// caller must not touch it again.
void CastMemberImage::NewFrameSequence(int* frames, int count, bool copy) {
  _frames.Assign(frames, count);
  if (!copy) delete[] frames;
}

// A null config keeps the present sequence. A missing entry hands the default text NoDefault to
// the parser.
void CastMemberImage::NewFrameSequence(ConfigFile* config, const std::u16string& section, const std::u16string& key) {
  if (!config) return;
  NewFrameSequence(static_cast<std::u16string>(ConfigRange::Text(config, section, key, u"NoDefault")));
}

// ---------------------------------------------------------------- loops

void CastMemberImage::Loop() { Loop(1, -1, 0, 0); }
// The speed is the number of milliseconds between steps, and -1 passes means looping until
// something stops it.
void CastMemberImage::Loop(int speed) { Loop(speed, -1, 0, 0); }
void CastMemberImage::OnLooped() {}
bool CastMemberImage::GetLooping() { return _looping; }
int CastMemberImage::GetLoopTimes() { return _loopTimes; }
int CastMemberImage::GetLoopSpeed() { return _loopSpeed; }

// A picture with fewer than two frames does not start, and whatever was running goes on. The first
// step waits for the speed plus the begin delay: 100 and 500 make it due after 600 ms. Clearing
// _cycling keeps a cycle from moving the same frames.
void CastMemberImage::Loop(int speed, int times, int beginDelay, int endDelay) {
  if (GetNumFrames() <= 1) return;
  _lastLoopStepTime = GetCurTime();
  _loopTimes = times;
  _loopSpeed = speed;
  _loopPendingDelay = beginDelay;
  _loopEndDelay = endDelay;
  _cycling = false;
  _looping = true;
}

// The row is set to 0 as well, so even a caller that passes the current frame ends up in the first
// row.
void CastMemberImage::StopLooping(int frame) {
  _looping = false;
  SetFrame(frame, 0);
}

// The end delay is added to the wait for the next step. Negative counts are left alone, which is
// what makes -1 endless. The count is lowered before OnLooped, so an override sees the passes that
// remain.
void CastMemberImage::EndLoopPass() {
  _loopPendingDelay = _loopEndDelay;
  if (_loopTimes > 0) --_loopTimes;
  OnLooped();
}

void CastMemberImage::StepLoop(unsigned int now) {
  // The sum is 64-bit so that it does not wrap when the millisecond clock is near its 32-bit
  // limit.
  const long long due = static_cast<long long>(_lastLoopStepTime) + _loopSpeed + _loopPendingDelay;
  if (static_cast<long long>(now) < due) return;
  // Timing restarts from now and not from the due time, so a late call makes one step and the loop
  // does not hurry to catch up.
  _lastLoopStepTime = now;
  // The delay applies to a single step. It must be cleared before EndLoopPass below, which may set
  // the next one.
  _loopPendingDelay = 0;
  int frame;
  // A frame sequence, if there is one, replaces the plain order of the sheet and reports itself
  // when it starts over.
  if (!_frames.Empty()) {
    bool wrapped = false;
    frame = _frames.Advance(wrapped);
    if (wrapped) EndLoopPass();
  } else {
    frame = GetFrame() + 1;
    if (frame >= GetNumFrames()) {
      frame = 0;
      EndLoopPass();
    }
  }
  SetFrame(frame, 0);
  // With 4 frames and 2 passes from frame 0 the member shows 1, 2, 3, 0, 1, 2, 3, 0 and stops
  // there: each return to 0 uses up one pass.
  if (_loopTimes == 0) StopLooping(0);
}

void CastMemberImage::Animate(unsigned int time) {
  // The loop steps before the base class runs, so the base works with the frame of this moment.
  if (_looping && GetNumFrames() > 1) StepLoop(time);
  CastMember::Animate(time);
  // Stored scaled pictures are given up once no scaling runs and they have gone unused for the set
  // time. Keeping them through a running scale spares making them again.
  if (!_scaledPictures.Empty() && !IsScaling() && time - _scaledPicturesUsed > kKeepScaledPicturesMs)
    _scaledPictures.Clear();
}

// ---------------------------------------------------------------- cycles

void CastMemberImage::OnCycle(double) {}
// Asks for one cue at the end of a cycle. CyclingEnded uses the request up, so it has to be
// repeated for each cycle that should report.
void CastMemberImage::SetCycleCue() { _cycleCue = true; }

void CastMemberImage::Cycle(int ms, int times, CycleType direction, CycleStopType stopType, int stopFrame) {
  // Ends a running loop but keeps the frame, which serves as the starting point of the cycle.
  StopLooping(GetFrame());
  _cycleStartTime = GetCurTime();
  _cycleTime = ms;
  _cycleDirection = direction;
  _cycleKind = 1;
  _cycleEnded = false;
  const int n = GetNumFrames();
  // The stop frame is the first, the last or the given one, the latter limited to the last frame.
  // With another stop type the value from an earlier cycle stays in force.
  if (stopType == 1) _cycleStopFrame = 0;
  if (stopType == 2) _cycleStopFrame = n - 1;
  if (stopType == 3) _cycleStopFrame = stopFrame >= n ? n - 1 : stopFrame;
  _cycleStartFrame = GetFrame();
  // The way to go is the distance to the stop frame plus a full round for each pass after the
  // first. With 8 frames, from 2 to 6 in 3 passes, that is 4 + 2 * 8 = 20 frames. The limit below
  // lets the 64-bit result fit an int.
  const long long frames = std::abs(_cycleStopFrame - _cycleStartFrame) + (static_cast<long long>(times) - 1) * n;
  _cycleFrames = static_cast<int>(std::clamp(frames, -1000000LL, 1000000LL));
  _cycling = true;
}

// Makes a fixed number of single steps, each msPerStep apart, in contrast to Cycle, which spreads
// its way over a total time. The end is reached when the count comes down to exactly 0, so a run
// that should end needs at least 1 step.
void CastMemberImage::Cycle2(int msPerStep, int steps, CycleType direction) {
  StopLooping(GetFrame());
  _cycleDirection = direction;
  _cycleKind = 2;
  _cycleStartTime = GetCurTime();
  _cycleTime = msPerStep;
  _cycleFrames = steps;
  _cycling = true;
}

void CastMemberImage::HandleCycle() {
  const unsigned int now = GetCurTime();
  if (_cycleKind == 1) {
    // Ending takes two calls: the one that reaches the end sets the stop frame, and the next one
    // reports it. The last frame can thus be painted before the listener reacts.
    if (_cycleEnded) {
      _cycling = false;
      SetFrame(_cycleStopFrame, 0);
      CyclingEnded();
      return;
    }
    double p;
    if (now < _cycleStartTime) {
      if (GetDebugFlag()) DebugVar2(-1, u"ERROR: _curTime is < _cycleStartTime - THIS SHOULD NEVER HAPPEN");
      DebugFlush();
      p = 0.0;
    } else {
      // A cycle of no time is over at once rather than a division by zero.
      p = _cycleTime > 0 ? static_cast<double>(now - _cycleStartTime) / _cycleTime : 1.0;
    }
    const int n = GetNumFrames();
    // Without frames there is nothing to cycle through: it ends.
    _cycleEnded = p >= 1.0 || n <= 0;
    if (_cycleEnded) {
      SetFrame(_cycleStopFrame, 0);
    } else {
      // Progress decides how many frames have been passed. For a way of 20 frames over 8, half the
      // time gives 10, and the remainder 2 leads from start frame 2 to frame 4.
      const long long k = static_cast<long long>(_cycleFrames * p) % n;
      if (_cycleDirection == 1) SetFrame(static_cast<int>(((_cycleStartFrame + k) % n + n) % n), 0);
      // Adding n before the second remainder brings negative results back into range: from frame
      // 1, 3 steps back among 8 frames gives -2 and then 6.
      if (_cycleDirection == -1) SetFrame(static_cast<int>(((_cycleStartFrame - k) % n + n) % n), 0);
    }
    // On the last call p can exceed 1: 1050 ms into a cycle of 1000 ms it is 1.05. Overrides
    // should allow for that.
    OnCycle(p);
    return;
  }
  if (_cycleKind != 2) return;
  if (static_cast<long long>(now) < static_cast<long long>(_cycleStartTime) + _cycleTime) return;
  // The next step is timed from now, so delays add up and are not made good.
  _cycleStartTime = now;
  const int n = GetNumFrames();
  int frame = _cycleDirection == 1 ? GetFrame() + 1 : GetFrame() - 1;
  // Wraps at both ends. With no frames either branch ends at 0 and not at a negative frame.
  if (frame >= n) frame = 0;
  if (frame < 0) frame = std::max(n - 1, 0);
  SetFrame(frame, 0);
  if (--_cycleFrames == 0) {
    _cycling = false;
    CyclingEnded();
  }
}

void CastMemberImage::CyclingEnded() {
  _cycling = false;
  CueListener* listener = GetCueListener();
  // The request is cleared before the cue goes out, so a listener may start another cycle and ask
  // for its cue from inside the call. Without a listener the request stays set.
  if (listener && _cycleCue) {
    _cycleCue = false;
    listener->Cue(this, CUE_CYCLE_ENDED, 0);
  }
}

void CastMemberImage::CancelAllCues() {
  CastMember::CancelAllCues();
  _cycleCue = false;
}

// Moves the start times forward by the length of the pause, so paused time does not count. A cycle
// begun at 1000 and paused for 300 ms goes on as if begun at 1300, without a jump in frames.
void CastMemberImage::AdjustPauseTimes(unsigned int ms) {
  CastMember::AdjustPauseTimes(ms);
  if (_cycling) _cycleStartTime += ms;
  if (_looping) _lastLoopStepTime += ms;
}

// ---------------------------------------------------------------- look

void CastMemberImage::UseTransparency(bool on) {
  // The back image gets the same setting, so the look holds after FlipToBack.
  if (_image) _image->UseTransparency(on, false);
  if (_backImage) _backImage->UseTransparency(on, false);
}

void CastMemberImage::UseTransparency(Color& key) {
  if (_image) _image->UseTransparency(key, false);
  if (_backImage) _backImage->UseTransparency(key, false);
}

void CastMemberImage::UseTransparentBackground() {
  CastMember::UseTransparentBackground();
  if (_image) _image->UseTransparency(true, false);
}

void CastMemberImage::SetBothHV(bool h, bool v) {
  // A flip changes the pixels shown, so what was remembered about the look is dropped and the
  // scaled copy is flagged for rebuilding. The two mirror methods below follow the same pattern.
  _clearLook = {};
  if (_image) _image->SetBothHV(h, v);
  _rescalePending = true;
  Repaint();
}

void CastMemberImage::MirrorHorizontal(bool on) {
  _clearLook = {};
  if (_image) _image->MirrorHorizontal(on);
  _rescalePending = true;
  Repaint();
}

void CastMemberImage::MirrorVertical(bool on) {
  _clearLook = {};
  if (_image) _image->MirrorVertical(on);
  _rescalePending = true;
  Repaint();
}

void CastMemberImage::SetAlpha(int alpha) {
  // The base class keeps the value even when there is no image yet. Later lines use GetAlpha(),
  // the value the base actually stored, and not the argument.
  CastMember::SetAlpha(alpha);
  if (!_image) return;
  _image->SetAlpha(GetAlpha());
  RefactorDropShadow();
  // Scaling comes before the surface is touched, since it may put a different surface in
  // _scaledSurface; the alpha then goes to the one in use.
  if (!ScaleIsFullSize()) SetScale(GetScaleX(), GetScaleY());
  if (_scaledSurface) {
    // SDL_SetAlpha switches run-length acceleration off unless the flag is given again, so a
    // surface that had it keeps it.
    const Uint32 flags = SDL_SRCALPHA | ((_scaledSurface->flags & SDL_RLEACCELOK) ? SDL_RLEACCEL : 0);
    SDL_SetAlpha(_scaledSurface, flags, static_cast<Uint8>(GetAlpha()));
  }
  Repaint();
}

void CastMemberImage::Show() {
  CastMember::Show();
  // An echo that is tied to this member's visibility appears with it; Hide does the reverse.
  if (_echo && _echo->IsShowSynchedWithOriginal()) _echo->Show();
}

void CastMemberImage::Show(bool show) {
  if (show)
    Show();
  else
    Hide();
}

void CastMemberImage::Hide() {
  CastMember::Hide();
  if (_echo && _echo->IsShowSynchedWithOriginal()) _echo->Hide();
}

void CastMemberImage::Rotate(float degrees, int ms) { CastMember::Rotate(degrees, ms); }

// ---------------------------------------------------------------- scaled geometry

int CastMemberImage::GetScaledWidth() { return _scaledSurface ? _scaledSurface->w : GetW(); }
int CastMemberImage::GetScaledHeight() { return _scaledSurface ? _scaledSurface->h : GetH(); }

int CastMemberImage::GetScaledX() {
  if (!_scaleOriginCentered) return GetX();
  // Keeps the centre in place: a member 100 wide at x 200 that is scaled to 50 starts at 225, and
  // scaled to 200 it starts at 150. Without a centred origin the left edge stays put.
  return GetX() + (GetW() - GetScaledWidth()) / 2;
}

int CastMemberImage::GetScaledY() {
  if (!_scaleOriginCentered) return GetY();
  return GetY() + (GetH() - GetScaledHeight()) / 2;
}

Rectangle& CastMemberImage::GetFromRect() { return CastMember::GetFromRect(); }

// ---------------------------------------------------------------- input

void CastMemberImage::SetButtonListener(ButtonListener* listener) {
  _buttonListener = listener;
  // Without input and clicks enabled the listener would not hear anything. Passing null removes
  // the listener but leaves both enabled.
  AllowInput(true);
  AllowClicks(true);
}

bool CastMemberImage::Clicked(Receiver* receiver, int button) {
  CastMember::Clicked(receiver, button);
  // The listener learns which member was clicked by its ID, so members sharing a listener need
  // different IDs.
  if (_buttonListener) _buttonListener->ButtonClicked(GetID(), button);
  return false;
}

bool CastMemberImage::Dragged(Receiver* receiver) {
  CastMember::Dragged(receiver);
  // Answering false makes the cast glide it back to where the drag began.
  const bool moveBack = !receiver && MoveBackOnNoReceiverSet();
  // A member that stays where it was dropped is brought back onto the screen; one that glides back
  // needs no correction.
  if (!moveBack) ForceOnScreen(true);
  Repaint();
  return !moveBack;
}

bool CastMemberImage::MasterMouseRestrict(int, int) { return false; }

// The pair (-1, -1) stands for the present position. If just one value is -1 both are taken
// literally.
void CastMemberImage::SetFixed(int x, int y) {
  _fixedPoint = (x == -1 && y == -1) ? Pt(GetX(), GetY()) : Pt(x, y);
}

void CastMemberImage::SetUseFirstFrameAsHotSpot(bool on) { _useFirstFrameAsHotSpot = on; }
bool CastMemberImage::UseFirstFrameAsHotSpot() { return _useFirstFrameAsHotSpot; }

// ---------------------------------------------------------------- back image

void CastMemberImage::SetBackImage(Image* image) {
  // The member owns the back image, so the former one is deleted first. Passing the image that is
  // already set would therefore store a deleted one.
  delete _backImage;
  _backImage = image;
}

Image* CastMemberImage::GetBackImage() { return _backImage; }

void CastMemberImage::DeleteBackImage() {
  delete _backImage;
  _backImage = nullptr;
}

// Exchanges the two pointers; the member goes on owning both images, and a second call restores
// the first state.
void CastMemberImage::FlipToBack() { std::swap(_image, _backImage); }

// ---------------------------------------------------------------- image transforms

int CastMemberImage::TransformParam(int param) { return param == -1 ? (IsRotating() ? 1 : 0) : param; }

// With create false a missing transform yields null, so queries and StopTransform do not add one.
// The setters pass true and use the result without a test, so AddImageTransform must deliver an
// object for each kind they are given.
ImageTransform* CastMemberImage::GetImageTransform(int kind, bool create) {
  ImageTransform* found = CastMember::GetImageTransform(kind);
  if (!found && create) found = AddImageTransform(kind);
  return found;
}

void CastMemberImage::SetTransformPreset(int kind, int slot, int value) {
  GetImageTransform(kind, true)->SetPreset(slot, value);
}

void CastMemberImage::SetTransform(int kind, float degree, int param) {
  ImageTransform* transform = GetImageTransform(kind, true);
  // A parameter of -1 is replaced by TransformParam: 1 while the member is rotating, otherwise 0.
  transform->SetDegree(degree, TransformParam(param));
  if (GetDebugFlag()) transform->SetDebugFlag(true);
  // Sets the picture up anew with the present scale, so the new degree shows at once. The timed
  // variants below just start the transform.
  SetScale(GetScaleX(), GetScaleY());
}

void CastMemberImage::Transform(int kind, float increment, int ms, int param) {
  GetImageTransform(kind, true)->TransformPerpetually(increment, ms, TransformParam(param));
}

void CastMemberImage::TransformSetLimits(int kind, float max, float min, bool circular, bool smooth) {
  GetImageTransform(kind, true)->SetLimits(max, min, circular, smooth);
}

// Does nothing if this kind of transform was not used on the member.
void CastMemberImage::StopTransform(int kind, bool upright) {
  if (ImageTransform* transform = GetImageTransform(kind, false)) transform->StopTransform(upright);
}

// A kind that was not used reads as 0 degrees, and the next two getters answer 0 in the same way.
float CastMemberImage::GetTransformDegree(int kind) {
  ImageTransform* transform = GetImageTransform(kind, false);
  return transform ? transform->GetDegree() : 0.0f;
}

int CastMemberImage::GetTransformMills(int kind) {
  ImageTransform* transform = GetImageTransform(kind, false);
  return transform ? transform->GetMills() : 0;
}

float CastMemberImage::GetTransformIncrement(int kind) {
  ImageTransform* transform = GetImageTransform(kind, false);
  return transform ? transform->GetIncrement() : 0.0f;
}

void CastMemberImage::TransformTo(int kind, float degree, int ms, CueListener* listener, TimeTransform ease,
                                  float overshoot, int param) {
  GetImageTransform(kind, true)->TransformTo(degree, ms, listener, ease, overshoot, TransformParam(param));
}

void CastMemberImage::TransformTo(int kind, float degree, int ms, CueListener* listener, double* table,
                                  float overshoot, int length, int param) {
  GetImageTransform(kind, true)->TransformTo(degree, ms, listener, table, overshoot, length, TransformParam(param));
}

void CastMemberImage::TransformTo(int kind, float degree, int ms, CueListener* listener, int param) {
  GetImageTransform(kind, true)->TransformTo(degree, ms, listener, TransformParam(param));
}

// ---------------------------------------------------------------- the state stack

void CastMemberImage::PushState(int state) { _stateStack.push_back(state); }
void CastMemberImage::ClearStateStack() { _stateStack.clear(); }

// Takes the top state off and returns it without changing to it. On an empty stack the answer is
// the present state, so a caller that applies the result stays where it is.
int CastMemberImage::PopState() {
  if (_stateStack.empty()) {
    DebugVar2(-1, u"PopState on an empty state stack: state %d is kept", GetState());
    return GetState();
  }
  const int state = _stateStack.back();
  _stateStack.pop_back();
  return state;
}

void CastMemberImage::PopChangeState(int delay) {
  // Tested here as well because PopState would answer with the present state, and changing to that
  // would enter it a second time.
  if (_stateStack.empty()) {
    DebugVar2(-1, u"PopChangeState on an empty state stack: state %d is kept", GetState());
    return;
  }
  const int state = PopState();
  // A delay of -1 selects the ChangeState call without a delay argument; other values are passed
  // on.
  if (delay == -1)
    ChangeState(state);
  else
    ChangeState(state, delay);
}
