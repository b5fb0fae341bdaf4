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

// Runs a member through a configuration file: an Init section sets up its picture, text and place,
// and numbered State sections then act as short scripts. A start call stores the configuration and
// the owner, lets InitAnimation do the set-up and asks for the first state; a continue call leaves
// Init out. DoState names the section in _stateSection and calls the Try commands, which read from
// it. Those commands ask for another state or start effects whose cues come back to Cue, which
// moves the animation on. The stopped state reports to the owner.
const std::u16string kInit = u"Init";

}  // namespace

// ---------------------------------------------------------------- starting and stopping

void CastMemberImage::StartNewAnimation(ConfigFile* config, CueListener* owner, int index) {
  if (!config) {
    DebugVar2(-1, u"StartNewAnimation without a configuration");
    return;
  }
  SetCueListener(this);
  // Owner and configuration are kept as plain pointers and used again by later states, so both
  // must outlive the animation. They are set before StartAnimation because InitAnimation reads the
  // file at once.
  _animOwner = owner;
  _animConfig = config;
  _reader.SetConfig(config);
  StartAnimation(index, false);
}

void CastMemberImage::StartNewAnimation(const std::u16string& name, CueListener* owner, int index) {
  // For an unknown name the null is still passed on; the other overload then returns before
  // changing anything, so a running animation stays as it is.
  ConfigFile* config = Resources::GetCfg(name);
  if (!config) DebugVar2(-1, u"No animation configuration is registered under %ls", name.c_str());
  StartNewAnimation(config, owner, index);
}

// Sets the member up from the configuration already stored. With noStart, or with a negative
// FirstState, it stops there; with neither FirstState nor StartDelay given, state 0 is asked for
// after 1 ms.
void CastMemberImage::StartAnimation(int index, bool noStart) {
  SetCueListener(this);
  InitAnimation(index);
  if (!noStart && _firstState >= 0) ChangeState(_firstState, _startDelay);
}

// Takes up an animation at a given state without running Init. The member keeps its picture and
// place, and _isImageMember keeps its former value, which decides whether Image, Frame, Row and
// Cycle keys act in the coming states.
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
  // A state still waiting for a sound's end belongs to the previous animation; left set, it would
  // send the new one to a state number meant for the old.
  _soundCueState = kNotSet;
  if (!GetMemberCast()) SetCast(GetDefaultCast());
}

// ---------------------------------------------------------------- Init

// What an image member shows after Init: a frame of its picture and, for a
// picture of its own file, how that file is cut and keyed.
struct CastMemberImage::InitSheet {
  int frame = 0, row = 0, columns = 1, rows = 1;
  bool perPixel = false, transparency = true;
};

// Where and how the member stands after Init.
struct CastMemberImage::InitPlacement {
  Pt move, moveRel;
  int alpha = 255, priority = 1;
  double scaleX = 1.0, scaleY = 1.0, rotation = 0.0;
};

// The keys are read in the order they always have been: a value may draw a
// random number each time it is read.
void CastMemberImage::InitAnimation(int index) {
  _animName = u"None";
  PreInitAnimation();
  if (!_animConfig) return;
  // Index 2 reads the Init section numbered 2 with the plain Init as its fallback; index 0 or
  // below reads the plain Init with no fallback.
  const std::u16string section = index > 0 ? Debug::SPN(kInit, index) : kInit;
  const std::u16string fallback = index > 0 ? kInit : u"";

  ReadInitSwitches(section, fallback);
  ReadInitIdentity(section, fallback);
  // The old sheet is only detached here, not deleted, since the image may show it until
  // ShowInitPicture has put the new picture in place.
  ImageResource* replacedSheet = ReadInitPictureName(section, fallback);
  _startDelay = ReadInt(section, fallback, u"StartDelay", 1);
  // The picture name alone decides between picture and text. The flag must be set before
  // ReadInitFont, which reads Text only for a member without a picture.
  _isImageMember = !_animImageName.empty();
  ReadInitFont(section, fallback);
  InitSheet sheet;
  if (_isImageMember)
    sheet = ReadInitSheet(section, fallback);
  else
    InitTextLook(section, fallback);
  const InitPlacement placement = ReadInitPlacement(section, fallback);
  UseSmoothing(ReadInt(section, fallback, u"UseSmoothing", 1) != 0);

  SetCurrentStateStr(0);
  // A repetition left over from an earlier animation would make the first DoState ask for its own
  // state again.
  _loopStateCount = 0;
  ResetScript();

  ShowInitPicture(section, fallback, sheet, replacedSheet);
  ApplyInitPlacement(placement);
  SetPauseable(ReadInt(section, fallback, u"Pauseable", 1) != 0);
  if (_isImageMember && (sheet.frame != 0 || sheet.row != 0)) SetFrame(sheet.frame, sheet.row);
}

void CastMemberImage::ReadInitSwitches(const std::u16string& section, const std::u16string& fallback) {
  if (ReadInt(section, fallback, u"Break", 0) != 0) DebugVar2(0, u"Break requested in the Init of %ls", section.c_str());
  _breakAllStates = ReadInt(section, fallback, u"BreakAllStates", 0) != 0;
  _reader.SetTrace(ReadInt(section, fallback, u"Trace", 0) != 0);
  SetDefinedVariables(kInit);
}

void CastMemberImage::ReadInitIdentity(const std::u16string& section, const std::u16string& fallback) {
  _animName = ReadString(section, fallback, u"Name", u"CastMember Animation");
  SetName(_animName);
  SetNumber(ReadInt(section, fallback, u"Number", 0));
  _firstState = ReadInt(section, fallback, u"FirstState", 0);
  Show(ReadInt(section, fallback, u"Show", 1) != 0);
}

// Image wins over ImageFile. For a registered picture the member's own sheet is handed to the
// caller, who must see to its deletion; for a file the result is null and _ownedSheet stays in
// place for ShowInitPicture to swap.
ImageResource* CastMemberImage::ReadInitPictureName(const std::u16string& section, const std::u16string& fallback) {
  _animImageName = ReadString(section, fallback, u"Image", u"");
  if (_animImageName.empty()) {
    _animImageName = ReadString(section, fallback, u"ImageFile", u"");
    // Also true when ImageFile is empty, so the flag means something only together with
    // _isImageMember.
    _imageFromFile = true;
    return nullptr;
  }
  // A registered picture replaces the member's own sheet.
  _imageFromFile = false;
  ImageResource* replaced = _ownedSheet;
  _ownedSheet = nullptr;
  return replaced;
}

void CastMemberImage::ReadInitFont(const std::u16string& section, const std::u16string& fallback) {
  // The font is looked up with the file's own fallbacks, not the member's two sections.
  const std::u16string fontName = ConfigRange::Text(_animConfig, section, u"font", u"NoFont");
  _animFont = Resources::GetFont(fontName);
  if (!_animFont && !fallback.empty())
    _animFont = Resources::GetFont(ConfigRange::Text(_animConfig, fallback, u"font", u"NoFont"));
  if (!_isImageMember) _animText = ReadString(section, fallback, u"Text", u"");
  if (!_isImageMember && !_animFont)
    DebugVar2(-1, u"Animation %ls: no font is registered under %ls", _animName.c_str(), fontName.c_str());
}

CastMemberImage::InitSheet CastMemberImage::ReadInitSheet(const std::u16string& section,
                                                          const std::u16string& fallback) {
  InitSheet sheet;
  sheet.frame = ReadInt(section, fallback, u"Frame", 0);
  sheet.row = ReadInt(section, fallback, u"Row", 0);
  if (!_imageFromFile) return sheet;
  sheet.columns = ReadInt(section, fallback, u"ImageFrames", 1);
  sheet.rows = ReadInt(section, fallback, u"ImageRows", 1);
  // Only the value 1 switches this on, unlike Show, where any non-zero value does.
  sheet.perPixel = ReadInt(section, fallback, u"ImagePerPixel", 0) == 1;
  sheet.transparency = ReadInt(section, fallback, u"ImageTransparency", 1) == 1;
  return sheet;
}

void CastMemberImage::InitTextLook(const std::u16string& section, const std::u16string& fallback) {
  const int width = ReadInt(section, fallback, u"TextWidth", 0);
  const Color fontColour = ReadColor(section, fallback, u"FontCol", Color(255, 255, 255, 255));
  const Color shadowColour = ReadColor(section, fallback, u"ShadowCol", Color(0, 0, 0, 255));
  const Pt shadowDist = ReadPoint(section, fallback, u"ShadowDist", Pt(0, 0));
  const int shadowAlpha = _reader.Int(section, fallback, u"ShadowAlpha", 255, 0, 255);
  const int justification = ReadInt(section, fallback, u"Justify", 1);
  const int spacing = ReadInt(section, fallback, u"Spacing", 0);
  Init(_animText, _animFont, fontColour, width, spacing);
  if (shadowDist.x != 0 || shadowDist.y != 0) SetDropShadow(shadowDist.x, shadowDist.y, shadowColour, shadowAlpha);
  DebugFlush();
  Justify(justification, true);
}

CastMemberImage::InitPlacement CastMemberImage::ReadInitPlacement(const std::u16string& section,
                                                                  const std::u16string& fallback) {
  InitPlacement placement;
  placement.move = ReadPoint(section, fallback, u"Move", Pt(kNotSet, kNotSet));
  placement.moveRel = ReadPoint(section, fallback, u"MoveRel", Pt(kNotSet, kNotSet));
  // Outside 0..255 an alpha means nothing: the member shows whole.
  placement.alpha = _reader.IntOr(section, fallback, u"Alpha", 0, 255, 255);
  placement.scaleX = _reader.Double(section, fallback, u"ScaleX", 1.0, kLeastScale, kMostScale);
  placement.scaleY = _reader.Double(section, fallback, u"ScaleY", 1.0, kLeastScale, kMostScale);
  // Scale overrides both single axes: ScaleX=2 with Scale=0.5 gives 0.5 on both. The single keys
  // have been read by then, so their random draws are made either way.
  if (_reader.Given(section, fallback, u"Scale"))
    placement.scaleX = placement.scaleY = _reader.Double(section, fallback, u"Scale", 1.0, kLeastScale, kMostScale);
  placement.rotation = ReadDouble(section, fallback, u"Rotation", 0.0);
  placement.priority =
      _reader.Int(section, fallback, u"Priority", 1, -ConfigRange::kMostPriority, ConfigRange::kMostPriority);
  return placement;
}

void CastMemberImage::ShowInitPicture(const std::u16string& section, const std::u16string& fallback,
                                      const InitSheet& sheet, ImageResource* replacedSheet) {
  if (_isImageMember && _imageFromFile) {
    ImageResource* made =
        new ImageResource(_animImageName, sheet.columns, sheet.rows, sheet.perPixel ? Canvas::kOwnPixelFormat : nullptr,
                          sheet.transparency, false);
    if (!made->IsLoaded())
      DebugVar2(-1, u"Animation %ls: the image file %ls could not be loaded", _animName.c_str(),
                _animImageName.c_str());
    // For a file picture the parameter arrives null, so it can take over the former sheet without
    // losing another.
    replacedSheet = _ownedSheet;
    _ownedSheet = made;
    // The member, not its image, owns this sheet: it goes once no image shows it.
    const bool keep = _keepGivenImage;
    _keepGivenImage = false;
    SetImageResource(made, 0, 0, false);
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
}

// Move and MoveRel add up: 100,50 with 5,-10 puts the member at 105,40. A MoveRel coordinate that
// is not given counts as 0.
void CastMemberImage::ApplyInitPlacement(const InitPlacement& placement) {
  SetAlpha(placement.alpha);
  const Pt& move = placement.move;
  const Pt& moveRel = placement.moveRel;
  Move(RuntimeNumbers::Add(move.x, moveRel.x == kNotSet ? 0 : moveRel.x),
       RuntimeNumbers::Add(move.y, moveRel.y == kNotSet ? 0 : moveRel.y), true);
  // Sorted into the cast by it, and kept as the priority a drag returns to.
  LockPriority(placement.priority);
  if (placement.scaleX != 1.0 || placement.scaleY != 1.0)
    SetScale(static_cast<float>(placement.scaleX), static_cast<float>(placement.scaleY));
  SetRotation(static_cast<float>(placement.rotation));
  StopRotating(false);
}

// ---------------------------------------------------------------- states

void CastMemberImage::SetCurrentStateStr(int state) { _stateSection = Debug::SPN(u"State", state); }

void CastMemberImage::SetDefinedVariables(const std::u16string& section) { _reader.SetDefinedVariables(section); }

// Sends the same code as the end of the animation, but through another method of the owner and
// with the point's number instead of the member's.
void CastMemberImage::CuePoint(int n) {
  if (_animOwner) _animOwner->CuePoint(this, CUE_ANIMATION_DONE, n);
}

// Runs one state. Without a configuration nothing happens, and numbers from 1000 up are ignored,
// so kStoppedState must stay below 1000 to be noticed here. The section must be named before the
// first Try command, since they all find their keys through it.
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
  // Each entry uses up one repetition and asks for the same state until the count reaches 0, when
  // the next state is asked for. This comes before the commands, so a ChangeState key further down
  // can still clear the count and ask for another state.
  if (_loopStateCount > 0) {
    --_loopStateCount;
    ChangeState(GetState() + (_loopStateCount == 0 ? 1 : 0), _loopStateTime);
  }
  TryMusicStop();
  TryMusicFadeOut();
  TrySoundInit();
  TrySoundPlay();
  TrySoundPlayOneOf();
  // A new sequence is taken before it is advanced, and an explicit Frame comes after both, so
  // Frame has the last word. Image precedes Frame so that the frame is picked on the new picture.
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
  // Alpha is set before the fade, which picks its direction from the current alpha: Alpha=0 with
  // FadeTo=255 fades in.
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
  // ChangeNextState and ChangeState clear the repetition count, so LoopState must follow them to
  // keep the count it sets.
  TryLoopState();
  TryCuePoint();
  TryBroadcast();
  TryDone();
}

// ---------------------------------------------------------------- cues

void CastMemberImage::Cue(CastMember*, int, int) { ChangeState(GetState() + 1); }

// Acts only on the end of a sound. A pending SoundCueState names the state to go to and is used
// once; without one the animation moves on to the next state.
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
