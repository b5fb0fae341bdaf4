#pragma once
// The image member: a cast member that shows one frame of a sprite sheet (or
// a view of a canvas), and the base of every animated object and game piece.
// On top of the cast member it keeps the image and a back image, plays frame
// loops (with frame sequences and delays) and timed or stepped frame cycles,
// forwards mirroring and transparency to its image, drives image transforms,
// tells a button listener of clicks, and runs the animation interpreter: an
// animation configuration of an "Init" section and numbered "State" sections
// whose commands act on the member (CastMemberImageAnimation.cpp and
// CastMemberImageCommands.cpp). Painting and hit tests are in
// CastMemberImagePaint.cpp.
//
// The member is its own cue listener: the ends of its glides, fades,
// scalings, rotations, blinks, cycles and sounds move its animation on.
#include <SDL/SDL.h>

#include <string>
#include <vector>

#include "stagekit2/base/Color.h"
#include "stagekit2/base/Pt.h"
#include "stagekit2/members/AnimationReader.h"
#include "stagekit2/members/FrameSequence.h"
#include "stagekit2/stage/CastMember.h"
#include "stagekit2/stage/CueListener.h"
#include "stagekit2/stage/ScaledPictureCache.h"
#include "stagekit2/stage/TimeTransform.h"

class ButtonListener;
class CastMemberImageEcho;
class ConfigFile;
class Font;
class Image;
class ImageResource;
class ImageTransform;
class MemberCast;
class RemoveListener;

// Direction of a frame cycle: 1 forward, -1 backward; anything else moves no frame.
using CycleType = int;
// Where a timed cycle stops: 1 frame 0, 2 the last frame of the row, 3 the
// given stop frame; anything else keeps the previous cycle's stop frame.
using CycleStopType = int;

class CastMemberImage : public CastMember, public CueListener {
 public:
  static constexpr int kTypeCode = 1;
  // The value of an animation key that is not given.
  static constexpr int kNotSet = -999;
  // The longest wait a file may give for a state change, in ms.
  static constexpr int kMostStateDelayMs = 60000;
  // The animation's end: the member tells its owner it is done (a file's
  // "Done" key, or a stop); no file section runs for it.
  static constexpr int kStoppedState = 999;

  explicit CastMemberImage(MemberCast* cast);
  // Joins the default cast, without an image.
  CastMemberImage();
  CastMemberImage(MemberCast* cast, Image* image, int x, int y, int priority, bool keepGivenImage);
  CastMemberImage(MemberCast* cast, int x, int y, int priority, ImageResource* sheet, int column, int row);
  CastMemberImage(MemberCast* cast, const std::u16string& key, int x, int y, int priority, bool keepGivenImage);
  CastMemberImage(MemberCast* cast, int x, int y, int priority, const std::u16string& key, int column, int row);
  // An animated member: the configuration registered under name (opened from
  // that path, and owned, when none is registered), else config. The
  // animation starts with StartAnimation.
  CastMemberImage(const std::u16string& name, ConfigFile* config, CueListener* owner, RemoveListener* removeListener);
  ~CastMemberImage() override;

  // The alpha-merging blit the video wrapper uses between two surfaces with an
  // 8-bit alpha channel (AlphaMergeBlit::Blit, which says what it does).
  static int SpecialAlphaBlitSurface(SDL_Surface* src, SDL_Rect* srcRect, SDL_Surface* dst, SDL_Rect* dstRect);

  // ---- CastMember operations ----
  int GetClassMemberType() override;
  bool Dragged(Receiver* receiver) override;
  bool Clicked(Receiver* receiver, int button) override;
  void Paint(Canvas* canvas, Rectangle* clip) override;
  void Show() override;
  void Show(bool show) override;
  void Hide() override;
  Rectangle& GetFromRect() override;
  void SetDirtyRect() override;
  // At alpha 0 a picture whose every pixel is clear (its fade carried in its
  // pixels) draws nothing; an added or skewed picture, a drop shadow or a
  // back image may still show.
  bool ShowsNothing() override;
  void HandleCycle() override;
  void CancelAllCues() override;
  void Animate(unsigned int time) override;
  void DoState(int state) override;
  void UseTransparentBackground() override;
  using CastMember::UseTransparentBackground;
  void SetAlpha(int alpha) override;
  bool OnPixel(int x, int y) override;
  int GetScaledX() override;
  int GetScaledY() override;
  int GetScaledWidth() override;
  int GetScaledHeight() override;
  void Rotate(float degrees, int ms) override;
  void DeleteIfNotPrimarySurface(SDL_Surface* surface) override;
  SDL_Surface* CreateScaledSurface(float angle, float sx, float sy, bool smooth) override;
  bool ScaledPictureHolds(float sx, float sy) override;
  void RefactorDropShadow() override;
  void AdjustPauseTimes(unsigned int ms) override;

  // ---- CueListener: the animation goes on when an effect ends ----
  using CueListener::Cue;
  void Cue(CastMember* member, int code, std::u16string name) override;
  void Cue(CastMember* member, int code, int value) override;

  // ---- 1: configuration, image and echo ----
  virtual ConfigFile* AnimConfig();
  virtual void SetAnimDeleteOnDone(bool on);
  virtual void DeleteImage();
  virtual Image* GetImage();
  virtual void SetImage(Image* image);
  virtual void SetImageResource(ImageResource* sheet, int column, int row, bool ownFrame);
  virtual void SetImageResource(const std::u16string& key);
  virtual std::u16string GetImageResourceKey();
  virtual void SetEcho(CastMemberImageEcho* echo);
  // The one echo following this member; null when none.
  CastMemberImageEcho* GetEcho() const { return _echo; }

  // ---- 2: frames ----
  // Frames per row of the sheet; 0 without an image.
  virtual int GetNumFrames();
  virtual int GetFrame();
  virtual bool NextFrame();
  virtual bool PrevFrame();
  virtual int GetRow();
  virtual void SetNewFrameOnly(int frame, int row);
  virtual void SetFrame(int frame, int row);
  // The additive blend of 32-bit pixels (blend modes 1 and 2).
  virtual void BlendBlit(SDL_Surface* src, SDL_Rect* srcRect, SDL_Surface* dst, SDL_Rect* dstRect, Rectangle* clip);

  // ---- 3: loops and transparency ----
  // speed ms per step; times passes (-1 for ever); extra waits before the
  // first step and after each pass.
  virtual void Loop(int speed, int times, int beginDelay, int endDelay);
  virtual void Loop(int speed);
  virtual void Loop();
  virtual void OnLooped();
  virtual void StopLooping(int frame);
  virtual void UseTransparency(Color& key);
  virtual void UseTransparency(bool on);
  virtual bool GetLooping();
  virtual int GetLoopTimes();
  virtual int GetLoopSpeed();

  // ---- 4: mirroring, shadow, hits, clicks ----
  virtual void SetBothHV(bool h, bool v);
  virtual void MirrorHorizontal(bool on);
  virtual void MirrorVertical(bool on);
  virtual void CheckDropShadow();
  virtual int GetOnPixelAlpha(int x, int y);
  virtual void SetButtonListener(ButtonListener* listener);

  // ---- 5: frame sequences ----
  virtual int* GetFrameSequence();
  // The required key of section, as text.
  virtual void NewFrameSequence(ConfigFile* config, const std::u16string& section, const std::u16string& key);
  // Frame numbers and n-f repetitions (frame f, n times) separated by commas.
  virtual void NewFrameSequence(const std::u16string& text);
  // Takes the array (made with new[]) unless copy; null clears the sequence.
  virtual void NewFrameSequence(int* frames, int count, bool copy);
  // The entries joined by ","; "None" without a sequence.
  virtual std::u16string GetFrameSequenceString();
  virtual void BlitInto(Image* source, int x, int y);
  virtual void ResetFrame();

  // ---- 6: cycles ----
  // A timed cycle: passes over the row in ms, ending on the stop frame.
  virtual void Cycle(int ms, int times, CycleType direction, CycleStopType stopType, int stopFrame);
  // A stepped cycle: one frame every msPerStep, steps times (0 or less: until replaced).
  virtual void Cycle2(int msPerStep, int steps, CycleType direction);
  virtual void OnCycle(double progress);
  virtual void CyclingEnded();
  virtual void SetCycleCue();

  // ---- 7: the state stack and the hot spot ----
  // The last state pushed; without one, the current state (and a log line).
  virtual int PopState();
  virtual void PushState(int state);
  // -1: after 1 ms. On an empty stack the state is left as it is.
  virtual void PopChangeState(int delay);
  virtual void ClearStateStack();
  virtual void SetUseFirstFrameAsHotSpot(bool on);
  virtual bool UseFirstFrameAsHotSpot();

  // ---- 8: the animation ----
  virtual void StartAnimation(int index, bool noStart);
  virtual void StartNewAnimation(const std::u16string& name, CueListener* owner, int index);
  virtual void StartNewAnimation(ConfigFile* config, CueListener* owner, int index);
  virtual void StopAnimation();
  virtual void ContinueAnimation(const std::u16string& name, CueListener* owner, int state, int delay);
  virtual void ContinueAnimation(ConfigFile* config, CueListener* owner, int state, int delay);
  virtual void PreInitAnimation();
  virtual void InitAnimation(int index);
  // The horizontal shift Paint adds (justified text); 0 here.
  virtual int JustifyOffset();
  virtual void SetCurrentStateStr(int state);
  virtual void SetDefinedVariables(const std::u16string& section);

  // ---- 9: the animation commands, run in a fixed order on state entry ----
  virtual bool TryBreak();
  virtual void TryTrace();
  virtual void TryMusicStop();
  virtual void TryMusicFadeOut();
  virtual void TrySoundInit();
  virtual void TrySoundPlay();
  virtual void TrySoundPlayOneOf();
  virtual void TrySetImage();
  virtual void TrySetText();
  virtual void TrySetSpacing();
  virtual void TryMove();
  virtual void TryMoveRel();
  virtual void TryMoveRelFixed();
  virtual void TryMoveTo();
  virtual void TryMoveToRel();
  virtual void TryMoveToRelFixed();
  virtual void TryCenterAt();
  virtual void TryCycle();
  virtual void TrySetAlpha();
  virtual void TryFadeTo();
  virtual void TrySetScale();
  virtual void TryScaleTo();
  virtual void TrySetRotation();
  virtual void TryRotate();
  virtual void TryLoop();
  virtual void TryRotateStop();
  virtual void TryRotateTo();
  virtual void TrySetTransforms(int n);
  virtual void TryTransforms(int n);
  virtual void TryTransformsSetLimits(int n);
  virtual void TryTransformsStop(int n);
  virtual void TryTransformsTo(int n);
  virtual void TryBlink();
  virtual void TryBlinkStop();
  virtual void TryShow();
  virtual void TryHide();
  virtual void TrySetFrame();
  virtual void TrySetPriority();
  virtual void TryChangeNextState();
  virtual void TryChangeState();
  virtual void TryLoopState();
  virtual void TryCuePoint();
  virtual bool TryDone();
  virtual void TryBroadcast();
  virtual void TryPushState();
  virtual void TryPopChangeState();
  virtual void TryFrameSequence();
  virtual void TryNextSequenceFrame();

  // ---- 10: configuration readers and text hooks ----
  // The one-section forms count a key only when it is written in section.
  virtual std::u16string ReadString(const std::u16string& section, const std::u16string& key,
                                    const std::u16string& def);
  virtual std::u16string ReadString(const std::u16string& section, const std::u16string& fallback,
                                    const std::u16string& key, const std::u16string& def);
  virtual int ReadInt(const std::u16string& section, const std::u16string& key, int def);
  virtual int ReadInt(const std::u16string& section, const std::u16string& fallback, const std::u16string& key,
                      int def);
  virtual double ReadDouble(const std::u16string& section, const std::u16string& key, double def);
  virtual double ReadDouble(const std::u16string& section, const std::u16string& fallback,
                            const std::u16string& key, double def);
  virtual Pt ReadPoint(const std::u16string& section, const std::u16string& key, Pt def);
  virtual Pt ReadPoint(const std::u16string& section, const std::u16string& fallback, const std::u16string& key,
                       Pt def);
  virtual Color ReadColor(const std::u16string& section, const std::u16string& key, Color def);
  virtual Color ReadColor(const std::u16string& section, const std::u16string& fallback,
                          const std::u16string& key, Color def);
  // The owner hears CuePoint(this, CUE_ANIMATION_DONE, n).
  virtual void CuePoint(int n);
  using CueListener::CuePoint;
  virtual void Init(std::u16string text, Font* font, const Color& colour, int width, int spacing);
  virtual void Justify(int justification, bool unused);

  // ---- 11: image transforms ----
  // The transform of that kind; made and appended to the chain with create.
  virtual ImageTransform* GetImageTransform(int kind, bool create);
  using CastMember::GetImageTransform;
  virtual void Transform(int kind, float increment, int ms, int param);
  virtual void SetTransformPreset(int kind, int slot, int value);
  virtual void SetTransform(int kind, float degree, int param);
  virtual void TransformSetLimits(int kind, float max, float min, bool circular, bool smooth);
  virtual void StopTransform(int kind, bool upright);
  virtual float GetTransformDegree(int kind);
  virtual int GetTransformMills(int kind);
  virtual float GetTransformIncrement(int kind);
  virtual void TransformTo(int kind, float degree, int ms, CueListener* listener, TimeTransform ease,
                           float overshoot, int param);
  virtual void TransformTo(int kind, float degree, int ms, CueListener* listener, double* table, float overshoot,
                           int length, int param);
  virtual void TransformTo(int kind, float degree, int ms, CueListener* listener, int param);

  // ---- 12: back image, surface, fixed point, pointer restriction ----
  virtual void SetBackImage(Image* image);
  Image* GetBackImage() override;
  Image* ReportedImage() override { return GetImage(); }
  bool ReportedKeepsGivenImage() override { return _keepGivenImage; }
  virtual void DeleteBackImage();
  virtual void FlipToBack();
  virtual SDL_Surface* GetMySurface();
  // (-1, -1): the current position.
  virtual void SetFixed(int x, int y);
  // Asked on every pointer move while the application restricts the pointer
  // by this member; true drops the move.
  virtual bool MasterMouseRestrict(int x, int y);

  // What tests and the periphery read.
  Pt GetFixedPoint() const { return _fixedPoint; }
  int GetFrameSequencePos() const { return _frames.Position(); }
  int GetFrameSequenceCount() const { return _frames.Count(); }
  bool IsImageMember() const { return _isImageMember; }
  bool RemoveOnDone() const { return _removeOnDone; }
  bool DeleteOnDone() const { return _deleteOnDone; }
  const std::vector<int>& GetStateStack() const { return _stateStack; }
  const std::u16string& GetAnimName() const { return _animName; }
  const std::u16string& GetStateSection() const { return _stateSection; }
  int GetSoundCueState() const { return _soundCueState; }
  int GetLoopStateCount() const { return _loopStateCount; }
  bool GetTrace() const { return _reader.Tracing(); }
  Font* GetAnimFont() const { return _animFont; }
  const std::u16string& GetAnimText() const { return _animText; }
  CueListener* GetAnimOwner() const { return _animOwner; }
  bool IsCycling() const { return _cycling; }
  int GetBlendMode() const { return _blendMode; }

 protected:
  // How Paint composes the member: 0 normal, 1 additive, 2 additive with a
  // travelling skip pattern of period _blendStep (at least 1).
  int _blendMode = 0;
  int _blendPhase = 0;
  int _blendStep = 1;
  bool _keepGivenImage = false;
  Image* _image = nullptr;
  Image* _backImage = nullptr;
  CastMemberImageEcho* _echo = nullptr;
  ButtonListener* _buttonListener = nullptr;
  Pt _fixedPoint{-1, -1};
  bool _isImageMember = true;

 private:
  // A timed wait of a state-flow command (key of the state's section): 0
  // stays 0 (the state is recorded and waits for a cue); below 0 it would
  // never come, and past kMostStateDelayMs it is no scene's timing, so it is
  // kept to 1..kMostStateDelayMs and the file's line is named.
  int StateDelay(const std::u16string& key, int ms);
  // The scale at key of the current state, kept to what a member shows.
  double ReadScale(const std::u16string& key);
  // A picture name of the file that no picture is registered under is named
  // with its file, section and key: the member shows nothing then.
  void SayUnknownPicture(const std::u16string& section, const std::u16string& key, const std::u16string& name);

  // The steps of InitAnimation, each reading its keys of section (or of
  // fallback behind it).
  struct InitSheet;
  struct InitPlacement;
  // Break, BreakAllStates, Trace, and the "Defines" of "Init".
  void ReadInitSwitches(const std::u16string& section, const std::u16string& fallback);
  // Name, Number, FirstState, Show.
  void ReadInitIdentity(const std::u16string& section, const std::u16string& fallback);
  // Image or ImageFile; gives the sheet a registered picture replaces, which
  // goes once the new picture shows.
  ImageResource* ReadInitPictureName(const std::u16string& section, const std::u16string& fallback);
  // The font and, for a text member, its text.
  void ReadInitFont(const std::u16string& section, const std::u16string& fallback);
  InitSheet ReadInitSheet(const std::u16string& section, const std::u16string& fallback);
  // A text member's width, colours, shadow, justification and spacing, given
  // to the text hooks at once.
  void InitTextLook(const std::u16string& section, const std::u16string& fallback);
  InitPlacement ReadInitPlacement(const std::u16string& section, const std::u16string& fallback);
  void ShowInitPicture(const std::u16string& section, const std::u16string& fallback, const InitSheet& sheet,
                       ImageResource* replacedSheet);
  void ApplyInitPlacement(const InitPlacement& placement);

  // What the last look at the picture's pixels found, and what it looked at.
  struct ClearLook {
    SDL_Surface* surface = nullptr;
    int frame = -1, row = -1;
    bool clear = false;
  };
  // Whether blitting surface at alpha draws no pixel.
  bool PictureClear(SDL_Surface* surface, int alpha);

  ClearLook _clearLook;
  // The picture and smoothing the scaled surface was made from; no picture
  // when a transform chain took part.
  SDL_Surface* _scaledFrom = nullptr;
  bool _scaledSmooth = true;
  // The plain zooms of the present picture by size, while the member scales
  // back and forth; let go once it has not scaled for a while.
  ScaledPictureCache _scaledPictures;
  unsigned int _scaledPicturesUsed = 0;
  static constexpr unsigned int kKeepScaledPicturesMs = 1000;
  // The present picture, source, zoomed by sx, sy unturned: a kept one when
  // that size was made before.
  SDL_Surface* ZoomedPicture(SDL_Surface* source, float sx, float sy, bool smooth);

  void Init();
  // The message of the named constructor forms.
  void NameAfterImage();
  // Steps a running frame loop once its time has come.
  void StepLoop(unsigned int now);
  // A frame sequence's pass ended, or a row's: the end-of-pass bookkeeping.
  void EndLoopPass();
  // Plays the sound of a "SoundPlay" or "SoundPlayOneOf" key.
  void PlayAnimationSound(const std::u16string& key, bool oneOf);
  // The glide keys shared by MoveTo, MoveToRel and MoveToRelFixed.
  void Glide(int x, int y);
  // The last argument of the transform calls: -1 stands for the rotating flag.
  int TransformParam(int param);
  // A skewed (trapezoid) drawing of src, row by row.
  void PaintSkewed(SDL_Surface* src, int srcX, int srcY, int w, int h, Canvas* canvas, int x0, int y0);
  // The hit-test steps shared by OnPixel and GetOnPixelAlpha: -1 when the
  // answer is not per pixel (see those), else the pixel's alpha-like value.
  int PixelHit(int x, int y, bool alphaValue);
  // One pass of a blit through the wrapper or the blend, and its bold copy.
  void BlitOnce(SDL_Surface* src, SDL_Rect from, Canvas* canvas, SDL_Rect to, Rectangle* clip);

  // loops
  bool _looping = false;
  int _loopTimes = 0;
  int _loopSpeed = 0;
  unsigned int _lastLoopStepTime = 0;
  int _loopEndDelay = 0;
  int _loopPendingDelay = 0;
  FrameSequence _frames;
  // cycles
  bool _cycleCue = false;
  int _cycleKind = 0;
  bool _cycleEnded = false;
  unsigned int _cycleStartTime = 0;
  int _cycleTime = 0;
  int _cycleStartFrame = 0;
  int _cycleStopFrame = 0;
  int _cycleFrames = 0;
  CycleType _cycleDirection = 1;
  std::vector<int> _stateStack;
  bool _useFirstFrameAsHotSpot = false;
  // the animation
  bool _imageFromFile = false;
  ImageResource* _ownedSheet = nullptr;
  bool _ownsAnimConfig = false;
  ConfigFile* _animConfig = nullptr;
  CueListener* _animOwner = nullptr;
  int _soundCueState = kNotSet;
  std::u16string _animImageName;
  std::u16string _animName = u"None";
  bool _removeOnDone = false;
  bool _deleteOnDone = false;
  std::u16string _stateSection;
  int _loopStateCount = 0;
  int _loopStateTime = 100;
  int _firstState = 0;
  int _startDelay = 1;
  bool _breakAllStates = false;
  std::u16string _animText;
  Font* _animFont = nullptr;
  std::u16string _imageResourceKey;
  AnimationReader _reader{this, &_animName};
};
