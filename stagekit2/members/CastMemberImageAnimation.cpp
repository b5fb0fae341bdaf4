// The animation interpreter of the image member: starting, continuing and
// stopping an animation, the "Init" section, entering a state (its commands
// in a fixed order), the cues that move an animation on, and the readers.
#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/ConfigRange.h"
#include "stagekit2/core/RuntimeNumbers.h"
#include "stagekit2/members/CastMemberImage.h"
#include "stagekit2/stage/Cast.h"
#include "stagekit2/stage/CueTypes.h"
#include "stagekit2/stage/ImageResource.h"
#include "stagekit2/stage/Resources.h"

namespace {

const std::u16string kInit = u"Init";

}  // namespace

// ---------------------------------------------------------------- starting and stopping

void CastMemberImage::StartNewAnimation(ConfigFile* config, CueListener* owner, int index) {
  if (!config) {
    DebugVar2(-1, u"StartNewAnimation without a configuration");
    return;
  }
  SetCueListener(this);
  _animOwner = owner;
  _animConfig = config;
  _reader.SetConfig(config);
  StartAnimation(index, false);
}

void CastMemberImage::StartNewAnimation(const std::u16string& name, CueListener* owner, int index) {
  ConfigFile* config = Resources::GetCfg(name);
  if (!config) DebugVar2(-1, u"No animation configuration is registered under %ls", name.c_str());
  StartNewAnimation(config, owner, index);
}

void CastMemberImage::StartAnimation(int index, bool noStart) {
  SetCueListener(this);
  InitAnimation(index);
  if (!noStart && _firstState >= 0) ChangeState(_firstState, _startDelay);
}

void CastMemberImage::ContinueAnimation(ConfigFile* config, CueListener* owner, int state, int delay) {
  if (!config) {
    DebugVar2(-1, u"ContinueAnimation without a configuration");
    return;
  }
  SetCueListener(this);
  _animOwner = owner;
  _animConfig = config;
  _reader.SetConfig(config);
  PreInitAnimation();
  ChangeState(state, delay);
}

void CastMemberImage::ContinueAnimation(const std::u16string& name, CueListener* owner, int state, int delay) {
  ConfigFile* config = Resources::GetCfg(name);
  if (!config) DebugVar2(-1, u"No animation configuration is registered under %ls", name.c_str());
  ContinueAnimation(config, owner, state, delay);
}

void CastMemberImage::StopAnimation() {
  ChangeState(kStoppedState);
  ChangeStateLock(true);
}

void CastMemberImage::PreInitAnimation() {
  _soundCueState = kNotSet;
  if (!GetMemberCast()) SetCast(GetDefaultCast());
}

// ---------------------------------------------------------------- Init

void CastMemberImage::InitAnimation(int index) {
  _animName = u"None";
  PreInitAnimation();
  if (!_animConfig) return;
  const std::u16string section = index > 0 ? Debug::SPN(kInit, index) : kInit;
  const std::u16string fallback = index > 0 ? kInit : u"";

  if (ReadInt(section, fallback, u"Break", 0) != 0) DebugVar2(0, u"Break requested in the Init of %ls", section.c_str());
  _breakAllStates = ReadInt(section, fallback, u"BreakAllStates", 0) != 0;
  _reader.SetTrace(ReadInt(section, fallback, u"Trace", 0) != 0);
  SetDefinedVariables(kInit);

  _animName = ReadString(section, fallback, u"Name", u"CastMember Animation");
  SetName(_animName);
  SetNumber(ReadInt(section, fallback, u"Number", 0));
  _firstState = ReadInt(section, fallback, u"FirstState", 0);
  Show(ReadInt(section, fallback, u"Show", 1) != 0);

  _animImageName = ReadString(section, fallback, u"Image", u"");
  ImageResource* replacedSheet = nullptr;
  if (_animImageName.empty()) {
    _animImageName = ReadString(section, fallback, u"ImageFile", u"");
    _imageFromFile = true;
  } else {
    _imageFromFile = false;
    replacedSheet = _ownedSheet;
    _ownedSheet = nullptr;
  }
  _startDelay = ReadInt(section, fallback, u"StartDelay", 1);
  _isImageMember = !_animImageName.empty();

  const std::u16string fontName = _animConfig->Value(section, u"font", u"NoFont");
  _animFont = Resources::GetFont(fontName);
  if (!_animFont && !fallback.empty()) _animFont = Resources::GetFont(_animConfig->Value(fallback, u"font", u"NoFont"));
  if (!_isImageMember) _animText = ReadString(section, fallback, u"Text", u"");
  if (!_isImageMember && !_animFont)
    DebugVar2(-1, u"Animation %ls: no font is registered under %ls", _animName.c_str(), fontName.c_str());

  int frame = 0, row = 0, sheetColumns = 1, sheetRows = 1;
  bool perPixel = false, transparency = true;
  if (_isImageMember) {
    frame = ReadInt(section, fallback, u"Frame", 0);
    row = ReadInt(section, fallback, u"Row", 0);
    if (_imageFromFile) {
      sheetColumns = ReadInt(section, fallback, u"ImageFrames", 1);
      sheetRows = ReadInt(section, fallback, u"ImageRows", 1);
      perPixel = ReadInt(section, fallback, u"ImagePerPixel", 0) == 1;
      transparency = ReadInt(section, fallback, u"ImageTransparency", 1) == 1;
    }
  } else {
    const int width = ReadInt(section, fallback, u"TextWidth", 0);
    const Color fontColour = ReadColor(section, fallback, u"FontCol", Color(255, 255, 255, 255));
    const Color shadowColour = ReadColor(section, fallback, u"ShadowCol", Color(0, 0, 0, 255));
    const Pt shadowDist = ReadPoint(section, fallback, u"ShadowDist", Pt(0, 0));
    const int shadowAlpha = ConfigRange::Keep(_reader.Config(), section, u"ShadowAlpha",
                                              ReadInt(section, fallback, u"ShadowAlpha", 255), 255, 0, 255);
    const int justification = ReadInt(section, fallback, u"Justify", 1);
    const int spacing = ReadInt(section, fallback, u"Spacing", 0);
    Init(_animText, _animFont, fontColour, width, spacing);
    if (shadowDist.x != 0 || shadowDist.y != 0) SetDropShadow(shadowDist.x, shadowDist.y, shadowColour, shadowAlpha);
    DebugFlush();
    Justify(justification, true);
  }

  const Pt move = ReadPoint(section, fallback, u"Move", Pt(kNotSet, kNotSet));
  const Pt moveRel = ReadPoint(section, fallback, u"MoveRel", Pt(kNotSet, kNotSet));
  const int alpha =
      ConfigRange::Replace(_reader.Config(), section, u"Alpha", ReadInt(section, fallback, u"Alpha", 255), 0, 255, 255);
  double scaleX = _reader.Double(section, fallback, u"ScaleX", 1.0, kLeastScale, kMostScale);
  double scaleY = _reader.Double(section, fallback, u"ScaleY", 1.0, kLeastScale, kMostScale);
  if (_reader.Given(section, fallback, u"Scale"))
    scaleX = scaleY = _reader.Double(section, fallback, u"Scale", 1.0, kLeastScale, kMostScale);
  const double rotation = ReadDouble(section, fallback, u"Rotation", 0.0);
  const int priority =
      _reader.Int(section, fallback, u"Priority", 1, -ConfigRange::kMostPriority, ConfigRange::kMostPriority);
  UseSmoothing(ReadInt(section, fallback, u"UseSmoothing", 1) != 0);

  SetCurrentStateStr(0);
  _loopStateCount = 0;
  ResetScript();

  if (_isImageMember && _imageFromFile) {
    ImageResource* sheet = new ImageResource(_animImageName, sheetColumns, sheetRows,
                                             perPixel ? Canvas::kOwnPixelFormat : nullptr, transparency, false);
    if (!sheet->IsLoaded()) DebugVar2(-1, u"Animation %ls: the image file %ls could not be loaded", _animName.c_str(), _animImageName.c_str());
    replacedSheet = _ownedSheet;
    _ownedSheet = sheet;
    // The member, not its image, owns this sheet: it goes once no image shows it.
    const bool keep = _keepGivenImage;
    _keepGivenImage = false;
    SetImageResource(sheet, 0, 0, false);
    _keepGivenImage = keep;
  } else if (_isImageMember) {
    SayUnknownPicture(_reader.Source(section, fallback, u"Image"), u"Image", _animImageName);
    SetImageResource(_animImageName);
  }
  // The image names the member after itself; the animation's name is the one to log.
  SetName(_animName);
  if (replacedSheet) {
    DebugFlush();
    delete replacedSheet;
    DebugFlush();
  }

  SetAlpha(alpha);
  Move(RuntimeNumbers::Add(move.x, moveRel.x == kNotSet ? 0 : moveRel.x),
       RuntimeNumbers::Add(move.y, moveRel.y == kNotSet ? 0 : moveRel.y), true);
  // Sorted into the cast by it, and kept as the priority a drag returns to.
  LockPriority(priority);
  if (scaleX != 1.0 || scaleY != 1.0) SetScale(static_cast<float>(scaleX), static_cast<float>(scaleY));
  SetRotation(static_cast<float>(rotation));
  StopRotating(false);
  SetPauseable(ReadInt(section, fallback, u"Pauseable", 1) != 0);
  if (_isImageMember && (frame != 0 || row != 0)) SetFrame(frame, row);
}

// ---------------------------------------------------------------- states

void CastMemberImage::SetCurrentStateStr(int state) { _stateSection = Debug::SPN(u"State", state); }

void CastMemberImage::SetDefinedVariables(const std::u16string& section) { _reader.SetDefinedVariables(section); }

void CastMemberImage::CuePoint(int n) {
  if (_animOwner) _animOwner->CuePoint(this, CUE_ANIMATION_DONE, n);
}

void CastMemberImage::DoState(int state) {
  if (!_animConfig || state >= 1000) return;
  if (state == kStoppedState) {
    if (_removeOnDone || DeletesOnRemoval()) SetCast(nullptr);
    // The member may be gone at the end of the frame, not before: the owner
    // may still look at it now.
    if (_animOwner) _animOwner->Cue(this, CUE_ANIMATION_DONE, GetNumber());
    return;
  }
  SetCurrentStateStr(state);
  TryTrace();
  if (TryBreak() || _breakAllStates) DebugVar2(0, u"Break requested in %ls of %ls", _stateSection.c_str(), _animName.c_str());
  SetDefinedVariables(_stateSection);
  TryHide();
  TryShow();
  if (_loopStateCount > 0) {
    --_loopStateCount;
    ChangeState(GetState() + (_loopStateCount == 0 ? 1 : 0), _loopStateTime);
  }
  TryMusicStop();
  TryMusicFadeOut();
  TrySoundInit();
  TrySoundPlay();
  TrySoundPlayOneOf();
  TryFrameSequence();
  TryNextSequenceFrame();
  TrySetImage();
  TrySetFrame();
  TrySetText();
  TrySetSpacing();
  TrySetPriority();
  TryMove();
  TryMoveRel();
  TryMoveRelFixed();
  TryMoveTo();
  TryMoveToRel();
  TryMoveToRelFixed();
  TryCenterAt();
  TryCycle();
  TrySetAlpha();
  TryFadeTo();
  TrySetScale();
  TryScaleTo();
  TrySetRotation();
  TryRotate();
  TryRotateStop();
  TryRotateTo();
  TryLoop();
  TrySetTransforms(1);
  TryTransforms(1);
  TryTransformsSetLimits(1);
  TryTransformsStop(1);
  TryTransformsTo(1);
  TryBlinkStop();
  TryBlink();
  TryPushState();
  TryPopChangeState();
  TryChangeNextState();
  TryChangeState();
  TryLoopState();
  TryCuePoint();
  TryBroadcast();
  TryDone();
}

// ---------------------------------------------------------------- cues

void CastMemberImage::Cue(CastMember*, int, int) { ChangeState(GetState() + 1); }

void CastMemberImage::Cue(CastMember*, int code, std::u16string) {
  if (code != CUE_SOUND_ENDED) return;
  if (_soundCueState != kNotSet) {
    _loopStateCount = 0;
    ChangeState(_soundCueState);
    _soundCueState = kNotSet;
    return;
  }
  ChangeState(GetState() + 1);
}

// ---------------------------------------------------------------- readers

std::u16string CastMemberImage::ReadString(const std::u16string& section, const std::u16string& key,
                                           const std::u16string& def) {
  return _reader.String(section, u"", key, def);
}

std::u16string CastMemberImage::ReadString(const std::u16string& section, const std::u16string& fallback,
                                           const std::u16string& key, const std::u16string& def) {
  return _reader.String(section, fallback, key, def);
}

int CastMemberImage::ReadInt(const std::u16string& section, const std::u16string& key, int def) {
  return _reader.Int(section, u"", key, def);
}

int CastMemberImage::ReadInt(const std::u16string& section, const std::u16string& fallback,
                             const std::u16string& key, int def) {
  return _reader.Int(section, fallback, key, def);
}

double CastMemberImage::ReadDouble(const std::u16string& section, const std::u16string& key, double def) {
  return _reader.Double(section, u"", key, def);
}

double CastMemberImage::ReadDouble(const std::u16string& section, const std::u16string& fallback,
                                   const std::u16string& key, double def) {
  return _reader.Double(section, fallback, key, def);
}

Pt CastMemberImage::ReadPoint(const std::u16string& section, const std::u16string& key, Pt def) {
  return _reader.Point(section, u"", key, def);
}

Pt CastMemberImage::ReadPoint(const std::u16string& section, const std::u16string& fallback,
                              const std::u16string& key, Pt def) {
  return _reader.Point(section, fallback, key, def);
}

Color CastMemberImage::ReadColor(const std::u16string& section, const std::u16string& key, Color def) {
  return _reader.Colour(section, u"", key, def);
}

Color CastMemberImage::ReadColor(const std::u16string& section, const std::u16string& fallback,
                                 const std::u16string& key, Color def) {
  return _reader.Colour(section, fallback, key, def);
}

// ---------------------------------------------------------------- text hooks

void CastMemberImage::Init(std::u16string, Font*, const Color&, int, int) {}
void CastMemberImage::Justify(int, bool) {}
