// The commands of an animation state: each reads its keys from the state's own
// section and acts on the member when its first key is given. A cue key hands
// the member itself to the effect, so the animation goes on when it ends.
#include <algorithm>
#include <vector>

#include "stagekit2/core/ConfigRange.h"
#include "stagekit2/core/MultiType.h"
#include "stagekit2/core/RuntimeNumbers.h"
#include "stagekit2/core/StringUtils.h"
#include "stagekit2/core/TextFormat.h"
#include "stagekit2/members/CastMemberImage.h"
#include "stagekit2/stage/ImageResource.h"
#include "stagekit2/stage/Music.h"
#include "stagekit2/stage/Resources.h"
#include "stagekit2/stage/Sound.h"

namespace {

// Turns the keys of one state section into calls on the member, its sounds and the music. Many
// commands read a key with a marker as its default and return when the marker comes back; a point
// counts as given only if neither coordinate is kNotSet. ChangeState, ChangeNextState and
// LoopState also set _loopStateCount, which DoState counts down. Glide serves the three gliding
// moves, and PlayAnimationSound serves both sound commands and leaves _soundCueState for Cue to
// use when the sound ends. Numbered transform keys are worked off by commands that call themselves
// with the next number.
bool Given(const Pt& p) { return p.x != CastMemberImage::kNotSet && p.y != CastMemberImage::kNotSet; }
bool Given(double v) { return v != CastMemberImage::kNotSet; }
// The marker is not the empty string, so a key given with an empty value still counts as given;
// TryFrameSequence relies on that to clear a sequence.
bool GivenText(const std::u16string& text) { return text != u"$(NoTsEt)$"; }
// The duration at [section] key: never negative, and past a minute no
// effect's; one outside is said, naming the animation's file.
unsigned int Ms(AnimationReader& reader, const std::u16string& section, const char16_t* key, int def) {
  // The lower limit of 0 matters because of the cast: a negative int would turn into a very long
  // unsigned duration.
  return static_cast<unsigned int>(reader.Int(section, u"", key, def, 0, CastMemberImage::kMostStateDelayMs));
}
// A coordinate plus an offset from a file, which may be huge.
int Offset(int base, int delta) { return RuntimeNumbers::Add(base, delta); }

}  // namespace

// ---------------------------------------------------------------- state flow

int CastMemberImage::StateDelay(const std::u16string& key, int ms) {
  // A 0 is passed through, as the lower limit of 1 below would not admit it; callers that need at
  // least 1 raise it themselves.
  if (ms == 0) return 0;
  return ConfigRange::Keep(_reader.Config(), _stateSection, key, ms, 1, 1, kMostStateDelayMs);
}

void CastMemberImage::TryTrace() {
  const int trace = ReadInt(_stateSection, u"Trace", kNotSet);
  if (trace != kNotSet) _reader.SetTrace(trace != 0);
}

bool CastMemberImage::TryBreak() { return ReadInt(_stateSection, u"Break", 0) != 0; }

void CastMemberImage::TryPushState() {
  const std::u16string text = ReadString(_stateSection, u"PushState", u"$(NoTsEt)$");
  if (!GivenText(text)) return;
  std::vector<std::u16string> parts;
  StringUtils::Tokenize(text, parts, u",", 0);
  for (const std::u16string& part : parts) PushState(RuntimeNumbers::Truncate(MultiType(part)));
}

void CastMemberImage::TryPopChangeState() {
  const int delay = ReadInt(_stateSection, u"PopChangeState", kNotSet);
  // -1 asks for the usual 1 ms.
  if (delay != kNotSet) PopChangeState(delay == -1 ? delay : StateDelay(u"PopChangeState", delay));
}

void CastMemberImage::TryChangeNextState() {
  const int delay = ReadInt(_stateSection, u"ChangeNextState", kNotSet);
  if (delay == kNotSet) return;
  // Without this, DoState would go on counting the old repetition in the next state.
  _loopStateCount = 0;
  ChangeState(GetState() + 1, std::max(StateDelay(u"ChangeNextState", delay), 1));
}

// Takes state and delay from one value: 5,200 asks for state 5 after 200 ms. A delay of 0 stays 0
// here, unlike in TryLoopState and TryChangeNextState.
void CastMemberImage::TryChangeState() {
  const Pt p = ReadPoint(_stateSection, u"ChangeState", Pt(kNotSet, kNotSet));
  if (!Given(p)) return;
  _loopStateCount = 0;
  ChangeState(p.x, StateDelay(u"ChangeState", p.y));
}

// Repeats a state. LoopState=5,50 with LoopCounter=3 and LoopTime=100 asks for state 5 after 50
// ms; if that state has no change key of its own, DoState runs it three times, 100 ms apart, and
// then asks for state 6. A counter below 1 counts as 1.
void CastMemberImage::TryLoopState() {
  const Pt p = ReadPoint(_stateSection, u"LoopState", Pt(kNotSet, kNotSet));
  if (!Given(p)) return;
  _loopStateCount = std::max(ReadInt(_stateSection, u"LoopCounter", 1), 1);
  _loopStateTime = StateDelay(u"LoopTime", ReadInt(_stateSection, u"LoopTime", 100));
  // A first delay of 0 would record the state without ever entering it, and
  // the repetition would never start.
  ChangeState(p.x, std::max(StateDelay(u"LoopState", p.y), 1));
}

void CastMemberImage::TryCuePoint() {
  const int point = ReadInt(_stateSection, u"CuePoint", kNotSet);
  if (point != kNotSet) CuePoint(point);
}

// A bar separates messages: up|down sends two, in that order.
void CastMemberImage::TryBroadcast() {
  const std::u16string text = ReadString(_stateSection, u"Broadcast", u"$(NoTsEt)$");
  if (!GivenText(text)) return;
  std::vector<std::u16string> parts;
  StringUtils::SplitString(text, u"|", parts, false);
  for (const std::u16string& part : parts) BroadcastToSiblings(this, part, static_cast<char*>(nullptr));
}

// Any given value ends the animation, even 0, as only the key's presence counts. DoState calls
// this last and does not use the result.
bool CastMemberImage::TryDone() {
  if (ReadInt(_stateSection, u"Done", kNotSet) == kNotSet) return false;
  ChangeState(kStoppedState);
  return true;
}

// ---------------------------------------------------------------- sound and music

void CastMemberImage::TryMusicStop() {
  if (ReadInt(_stateSection, u"MusicStop", 0) != 0) Music::Stop();
}

void CastMemberImage::TryMusicFadeOut() {
  if (ReadInt(_stateSection, u"MusicFadeOut", 0) != 0) Music::FadeOut(ReadInt(_stateSection, u"MusicFadeTime", 1000));
}

void CastMemberImage::TrySoundInit() {
  const std::u16string name = ReadString(_stateSection, u"SoundInit", u"0");
  // Names shorter than two characters count as not given, which covers the default 0 as well as an
  // empty value.
  if (name.size() > 1) Sound::Init(name);
}

void CastMemberImage::TrySoundPlay() { PlayAnimationSound(u"SoundPlay", false); }
void CastMemberImage::TrySoundPlayOneOf() { PlayAnimationSound(u"SoundPlayOneOf", true); }

// Plays the named sound and decides what its end leads to. With SoundCueState the end leads to
// that state through Cue; with SoundCue alone it leads to the next state; with neither, no
// listener is passed.
void CastMemberImage::PlayAnimationSound(const std::u16string& key, bool oneOf) {
  const std::u16string name = ReadString(_stateSection, key, u"0");
  if (name.size() <= 1) return;
  const int cueState = ReadInt(_stateSection, u"SoundCueState", kNotSet);
  const int loops = ReadInt(_stateSection, u"SoundLoops", 1);
  CueListener* listener = nullptr;
  if (cueState == kNotSet) {
    int cue = ReadInt(_stateSection, u"SoundCue", 0);
    // A pending SoundCueState waits for the end of one sound. If a second sound cued as well, its
    // end could come first and use up the state meant for the other.
    if (_soundCueState != kNotSet && cue != 0) {
      cue = 0;
      _reader.Notice(u"NOTICE: A SoundCue was ignored because there is a pending SoundCueState in effect.");
    }
    if (cue != 0) listener = this;
  } else {
    _soundCueState = cueState;
    listener = this;
  }
  // The count passed on leaves out the first play: 3 loops become 2, 1 becomes 0, and values below
  // 1 become 0 too.
  const int plays = loops < 1 ? 0 : loops - 1;
  if (oneOf)
    Sound::PlayOneOf(name, plays, listener, -1, 1, false);
  else
    Sound::Play(name, plays, listener, -1, 1);
}

// ---------------------------------------------------------------- look and frames

void CastMemberImage::TryHide() {
  const int hide = ReadInt(_stateSection, u"Hide", kNotSet);
  if (hide != kNotSet && hide != 0) Hide();
}

void CastMemberImage::TryShow() {
  const int show = ReadInt(_stateSection, u"Show", kNotSet);
  if (show != kNotSet) Show(show != 0);
}

// The first character alone decides: a digit makes the text a new sequence, so a value starting
// with a minus sign clears the old one.
void CastMemberImage::TryFrameSequence() {
  const std::u16string text = ReadString(_stateSection, u"FrameSequence", u"$(NoTsEt)$");
  if (!GivenText(text)) return;
  // "None", or an empty value, clears the sequence.
  if (!text.empty() && text[0] >= u'0' && text[0] <= u'9')
    NewFrameSequence(text);
  else
    NewFrameSequence(nullptr, 0, true);
}

void CastMemberImage::TryNextSequenceFrame() {
  const int next = ReadInt(_stateSection, u"NextSequenceFrame", kNotSet);
  if (next == kNotSet || next == 0 || _frames.Empty()) return;
  bool wrapped = false;
  const int frame = _frames.Advance(wrapped);
  if (wrapped) OnLooped();
  SetFrame(frame, GetRow());
}

void CastMemberImage::TrySetImage() {
  if (!_isImageMember) return;
  const std::u16string name = ReadString(_stateSection, u"Image", u"");
  if (name.empty()) return;
  _animImageName = name;
  SayUnknownPicture(_stateSection, u"Image", name);
  // The new picture must be in place before the member's own sheet is deleted, or the image could
  // still refer to freed memory.
  SetImageResource(name);
  // A sheet loaded from "ImageFile" is shown by nothing any more.
  delete _ownedSheet;
  _ownedSheet = nullptr;
}

// Frame and Row may be given singly, and the missing one keeps its current value: Row=2 alone, on
// frame 5, shows frame 5 of row 2.
void CastMemberImage::TrySetFrame() {
  if (!_isImageMember) return;
  const int frame = ReadInt(_stateSection, u"Frame", kNotSet);
  const int row = ReadInt(_stateSection, u"Row", kNotSet);
  if (frame == kNotSet && row == kNotSet) return;
  SetFrame(frame == kNotSet ? GetFrame() : frame, row == kNotSet ? GetRow() : row);
}

// DoState calls these two at their place in the order, but in this class they do nothing.
void CastMemberImage::TrySetText() {}
void CastMemberImage::TrySetSpacing() {}

void CastMemberImage::TrySetPriority() {
  if (!_reader.Has(_stateSection, u"Priority")) return;
  SetPriority(_reader.Int(_stateSection, u"", u"Priority", 1, -ConfigRange::kMostPriority, ConfigRange::kMostPriority),
              true);
}

void CastMemberImage::TrySetAlpha() {
  const int alpha = ReadInt(_stateSection, u"Alpha", kNotSet);
  if (alpha != kNotSet) SetAlpha(alpha);
}

void CastMemberImage::TryBlinkStop() {
  if (ReadInt(_stateSection, u"BlinkStop", 0) != 0) StopBlinking();
}

void CastMemberImage::TryBlink() {
  const int times = ReadInt(_stateSection, u"Blink", kNotSet);
  if (times == kNotSet || times < 1) return;
  const int on = ReadInt(_stateSection, u"BlinkTimeOn", 1000);
  const int off = ReadInt(_stateSection, u"BlinkTimeOff", 1000);
  if (ReadInt(_stateSection, u"BlinkCue", 0) != 0) SetBlinkCue();
  SetBlinkRate(on, off);
  Blink(times);
}

// ---------------------------------------------------------------- motion

void CastMemberImage::Glide(int x, int y) {
  if (ReadInt(_stateSection, u"MoveToCue", 0) != 0) SetMoveCue();
  const unsigned int ms = Ms(_reader, _stateSection, u"MoveToTime", 1000);
  const auto ease = static_cast<TimeTransform>(ReadInt(_stateSection, u"MoveToTimeTransform", 0));
  const float overshoot = static_cast<float>(ReadDouble(_stateSection, u"MoveToTimeTransformMultiplier", 1.0));
  std::vector<Pt> points;
  // Up to ten points are collected in number order and gaps are skipped: points 1 and 3 alone give
  // a path of two. With none, the plain move is used.
  for (int n = 1; n <= 10; ++n) {
    const std::u16string key = Debug::SPN(u"MoveToBezierPt", n);
    if (_reader.Has(_stateSection, key)) points.push_back(ReadPoint(_stateSection, key, Pt(0, 0)));
  }
  if (points.empty())
    MoveTo(x, y, ms, ease, overshoot, 100);
  else
    MoveTo(x, y, ms, points, ease, 1.0f, 100);
}

void CastMemberImage::TryMove() {
  const Pt p = ReadPoint(_stateSection, u"Move", Pt(kNotSet, kNotSet));
  if (Given(p)) Move(p.x, p.y, true);
}

void CastMemberImage::TryMoveRel() {
  const Pt p = ReadPoint(_stateSection, u"MoveRel", Pt(kNotSet, kNotSet));
  if (Given(p)) Move(Offset(GetX(), p.x), Offset(GetY(), p.y), true);
}

// Measures from _fixedPoint, so entering the state again gives the same place as long as that
// point stays; MoveRel would go further each time.
void CastMemberImage::TryMoveRelFixed() {
  const Pt p = ReadPoint(_stateSection, u"MoveRelFixed", Pt(kNotSet, kNotSet));
  if (Given(p)) Move(Offset(_fixedPoint.x, p.x), Offset(_fixedPoint.y, p.y), true);
}

void CastMemberImage::TryMoveTo() {
  const Pt p = ReadPoint(_stateSection, u"MoveTo", Pt(kNotSet, kNotSet));
  if (!Given(p)) return;
  // The target is where the middle should end up, so half the size is taken off: 300,200 for a
  // member 100 wide and 41 high glides to 250,180.
  if (ReadInt(_stateSection, u"MoveToCentered", 0) != 0)
    Glide(Offset(p.x, -(GetW() / 2)), Offset(p.y, -(GetH() / 2)));
  else
    Glide(p.x, p.y);
}

void CastMemberImage::TryMoveToRel() {
  const Pt p = ReadPoint(_stateSection, u"MoveToRel", Pt(kNotSet, kNotSet));
  if (Given(p)) Glide(Offset(GetX(), p.x), Offset(GetY(), p.y));
}

void CastMemberImage::TryMoveToRelFixed() {
  const Pt p = ReadPoint(_stateSection, u"MoveToRelFixed", Pt(kNotSet, kNotSet));
  if (Given(p)) Glide(Offset(_fixedPoint.x, p.x), Offset(_fixedPoint.y, p.y));
}

void CastMemberImage::TryCenterAt() {
  const Pt p = ReadPoint(_stateSection, u"CenterAt", Pt(kNotSet, kNotSet));
  if (Given(p)) CenterAt(p.x, p.y, true);
}

// ---------------------------------------------------------------- effects

void CastMemberImage::TryCycle() {
  if (!_isImageMember) return;
  const int times = ReadInt(_stateSection, u"Cycle", kNotSet);
  if (times == kNotSet) return;
  int stop = ReadInt(_stateSection, u"CycleStopFrame", 0);
  if (ReadInt(_stateSection, u"CycleCue", 0) != 0) SetCycleCue();
  const int ms = ReadInt(_stateSection, u"CycleTime", 1000);
  const int direction = ReadInt(_stateSection, u"CycleDirection", 1) == -1 ? -1 : 1;
  // std::clamp needs its bounds in order, so a negative frame count is raised to 0 first. With 8
  // frames, a stop of 12 becomes 8 and -3 becomes 0.
  stop = std::clamp(stop, 0, std::max(GetNumFrames(), 0));
  Cycle(ms, times, direction, 3, stop);
}

void CastMemberImage::TryFadeTo() {
  const int target = ReadInt(_stateSection, u"FadeTo", kNotSet);
  if (target == kNotSet) return;
  CueListener* listener = ReadInt(_stateSection, u"FadeToCue", 0) != 0 ? this : nullptr;
  const unsigned int ms = Ms(_reader, _stateSection, u"FadeToTime", 1000);
  // The current alpha picks the direction: from 200 to 80 fades out, from 80 to 200 fades in. A
  // target equal to the current alpha goes to FadeOut and is not skipped.
  if (GetAlpha() >= target)
    FadeOut(target, ms, listener);
  else
    FadeIn(target, ms, listener);
}

// Scale wins over the single axes. If just one axis is given, the other is passed on with its
// current scale.
void CastMemberImage::TrySetScale() {
  if (_reader.Has(_stateSection, u"Scale")) {
    SetScale(static_cast<float>(ReadScale(u"Scale")), 0.0f);
    return;
  }
  const bool x = _reader.Has(_stateSection, u"ScaleX");
  const bool y = _reader.Has(_stateSection, u"ScaleY");
  if (!x && !y) return;
  SetScale(x ? static_cast<float>(ReadScale(u"ScaleX")) : GetScaleX(),
           y ? static_cast<float>(ReadScale(u"ScaleY")) : GetScaleY());
}

void CastMemberImage::TryScaleTo() {
  double x, y;
  if (_reader.Has(_stateSection, u"ScaleTo")) {
    x = y = ReadScale(u"ScaleTo");
  } else {
    const bool tx = _reader.Has(_stateSection, u"ScaleToX");
    const bool ty = _reader.Has(_stateSection, u"ScaleToY");
    if (!tx && !ty) return;
    x = tx ? ReadScale(u"ScaleToX") : GetScaleX();
    y = ty ? ReadScale(u"ScaleToY") : GetScaleY();
  }
  CueListener* listener = ReadInt(_stateSection, u"ScaleToCue", 0) != 0 ? this : nullptr;
  const unsigned int ms = Ms(_reader, _stateSection, u"ScaleToTime", 1000);
  const auto ease = static_cast<TimeTransform>(ReadInt(_stateSection, u"ScaleToTimeTransform", 0));
  const float overshoot = static_cast<float>(ReadDouble(_stateSection, u"ScaleToTimeTransformMultiplier", 1.0));
  if (ReadInt(_stateSection, u"UseRelScale", 0) != 0) {
    // Relative targets are multiples of the origin scale: ScaleTo=2 with an origin scale of 0.5
    // ends at 1.
    x *= GetOriginScaleX();
    y *= GetOriginScaleY();
  }
  ScaleTo(static_cast<float>(x), static_cast<int>(ms), listener, ease, overshoot, static_cast<float>(y));
}

double CastMemberImage::ReadScale(const std::u16string& key) {
  return _reader.Double(_stateSection, u"", key, 1.0, kLeastScale, kMostScale);
}

// Only reports; both callers go on to set the picture whether or not the name is known.
void CastMemberImage::SayUnknownPicture(const std::u16string& section, const std::u16string& key,
                                        const std::u16string& name) {
  if (!Resources::GetImageResource(name))
    ConfigRange::Say(_reader.Config(), section, key, name, u"names no picture: the member shows none");
}

void CastMemberImage::TrySetRotation() {
  const double degrees = ReadDouble(_stateSection, u"Rotation", kNotSet);
  if (Given(degrees)) SetRotation(static_cast<float>(degrees));
}

void CastMemberImage::TryRotate() {
  const double degrees = ReadDouble(_stateSection, u"Rotate", kNotSet);
  if (Given(degrees)) Rotate(static_cast<float>(degrees), ReadInt(_stateSection, u"RotateTime", 1));
}

void CastMemberImage::TryRotateStop() {
  if (ReadInt(_stateSection, u"RotateStop", 0) != 0) StopRotating(ReadInt(_stateSection, u"RotateStopUpright", 1) != 0);
}

// RotateTo is an absolute angle and wins over RotateToRel, which is added to the current rotation:
// at 30, RotateToRel=90 turns to 120. The options are read before the target, even if none is
// given, and moving those reads would change the order of random draws.
void CastMemberImage::TryRotateTo() {
  CueListener* listener = ReadInt(_stateSection, u"RotateToCue", 0) != 0 ? this : nullptr;
  const int ms = std::max(ReadInt(_stateSection, u"RotateToTime", 1000), 0);
  const auto ease = static_cast<TimeTransform>(ReadInt(_stateSection, u"RotateToTimeTransform", 0));
  const float overshoot = static_cast<float>(ReadDouble(_stateSection, u"RotateToTimeTransformMultiplier", 1.0));
  double target = ReadDouble(_stateSection, u"RotateTo", kNotSet);
  if (!Given(target)) {
    const double rel = ReadDouble(_stateSection, u"RotateToRel", kNotSet);
    if (!Given(rel)) return;
    target = GetRotation() + rel;
  }
  RotateTo(static_cast<float>(target), ms, listener, ease, overshoot);
}

void CastMemberImage::TryLoop() {
  const int loop = ReadInt(_stateSection, u"Loop", kNotSet);
  if (loop == kNotSet) return;
  if (loop >= 1) {
    const int times = ReadInt(_stateSection, u"LoopTimes", 1);
    const int begin = ReadInt(_stateSection, u"LoopBeginDelay", 0);
    const int end = ReadInt(_stateSection, u"LoopEndDelay", 0);
    Loop(loop, times, begin, end);
  } else {
    // Zero or less stops looping, with the sign removed: Loop=-500 calls StopLooping(500). The
    // negation is done in double because the smallest int has no positive counterpart in int.
    StopLooping(RuntimeNumbers::Truncate(-static_cast<double>(loop)));
  }
}

// ---------------------------------------------------------------- image transforms

void CastMemberImage::TrySetTransforms(int n) {
  const double degree = ReadDouble(_stateSection, Debug::SPN(u"TransformDegree", n), kNotSet);
  if (!Given(degree)) return;
  const int kind = ReadInt(_stateSection, Debug::SPN(u"TransformType", n), 0);
  const int after = ReadInt(_stateSection, Debug::SPN(u"TransformAfter", n), -1);
  SetTransform(kind, static_cast<float>(degree), after);
  TrySetTransforms(n + 1);
}

// TransformType with number n is read by all five numbered transform commands, so within one state
// their entries of the same number act on the same kind of transform.
void CastMemberImage::TryTransforms(int n) {
  const double increment = ReadDouble(_stateSection, Debug::SPN(u"Transform", n), kNotSet);
  if (!Given(increment)) return;
  const int ms = ReadInt(_stateSection, Debug::SPN(u"TransformTime", n), 1);
  const int kind = ReadInt(_stateSection, Debug::SPN(u"TransformType", n), 0);
  const int after = ReadInt(_stateSection, Debug::SPN(u"TransformAfter", n), -1);
  Transform(kind, static_cast<float>(increment), ms, after);
  TryTransforms(n + 1);
}

void CastMemberImage::TryTransformsSetLimits(int n) {
  const int max = ReadInt(_stateSection, Debug::SPN(u"TransformMax", n), kNotSet);
  if (max == kNotSet) return;
  const bool circular = ReadInt(_stateSection, Debug::SPN(u"TransformCircular", n), 1) != 0;
  const bool smooth = ReadInt(_stateSection, Debug::SPN(u"TransformSmooth", n), 1) != 0;
  const int min = ReadInt(_stateSection, Debug::SPN(u"TransformMin", n), 0);
  const int kind = ReadInt(_stateSection, Debug::SPN(u"TransformType", n), 0);
  TransformSetLimits(kind, static_cast<float>(max), static_cast<float>(min), circular, smooth);
  TryTransformsSetLimits(n + 1);
}

// A 0 ends the chain just as a missing key does, so a TransformStop of 0 at number 1 also cuts off
// number 2.
void CastMemberImage::TryTransformsStop(int n) {
  if (ReadInt(_stateSection, Debug::SPN(u"TransformStop", n), 0) == 0) return;
  const bool upright = ReadInt(_stateSection, Debug::SPN(u"TransformStopUpright", n), 1) != 0;
  const int kind = ReadInt(_stateSection, Debug::SPN(u"TransformType", n), 0);
  StopTransform(kind, upright);
  TryTransformsStop(n + 1);
}

// The options of a number are read before its target, so one set is read past the last target
// given. A relative target is added to the current degree of that kind: at 45, TransformToRel=-15
// goes to 30.
void CastMemberImage::TryTransformsTo(int n) {
  CueListener* listener = ReadInt(_stateSection, Debug::SPN(u"TransformToCue", n), 0) != 0 ? this : nullptr;
  const int ms = ReadInt(_stateSection, Debug::SPN(u"TransformToTime", n), 1000);
  const auto ease = static_cast<TimeTransform>(ReadInt(_stateSection, Debug::SPN(u"TransformToTimeTransform", n), 0));
  const float overshoot =
      static_cast<float>(ReadDouble(_stateSection, Debug::SPN(u"TransformToTimeTransformMultiplier", n), 1.0));
  const int kind = ReadInt(_stateSection, Debug::SPN(u"TransformType", n), 0);
  const int after = ReadInt(_stateSection, Debug::SPN(u"TransformAfter", n), -1);
  double target = ReadDouble(_stateSection, Debug::SPN(u"TransformTo", n), kNotSet);
  if (!Given(target)) {
    const double rel = ReadDouble(_stateSection, Debug::SPN(u"TransformToRel", n), kNotSet);
    if (!Given(rel)) return;
    target = GetTransformDegree(kind) + rel;
  }
  TransformTo(kind, static_cast<float>(target), ms, listener, ease, overshoot, after);
  TryTransformsTo(n + 1);
}
