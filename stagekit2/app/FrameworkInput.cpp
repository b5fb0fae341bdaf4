// Framework: the frame step, input, focus and window, the drawn cursor and
// the owner chains.
#include <SDL_image.h>

#include <algorithm>

#include "stagekit2/app/Framework.h"
#include "stagekit2/base/Color.h"
#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/ConfigFileGame.h"
#include "stagekit2/core/ConfigRange.h"
#include "stagekit2/core/File.h"
#include "stagekit2/core/JoystickXInput.h"
#include "stagekit2/core/Text.h"
#include "stagekit2/members/CastMemberAnimationManager.h"
#include "stagekit2/members/CastMemberCursor.h"
#include "stagekit2/members/CastMemberImage.h"
#include "stagekit2/members/FlashPlayerControl.h"
#include "stagekit2/smart/ImageDropOwner.h"
#include "stagekit2/smart/KeyboardOwner.h"
#include "stagekit2/smart/OwnerChains.h"
#include "stagekit2/stage/AnimationManager.h"
#include "stagekit2/stage/Audio.h"
#include "stagekit2/stage/Cast.h"
#include "stagekit2/stage/CastMember.h"
#include "stagekit2/stage/GameTime.h"
#include "stagekit2/stage/Image.h"
#include "stagekit2/stage/ImageResource.h"
#include "stagekit2/stage/MemberStage.h"
#include "stagekit2/stage/Music.h"
#include "stagekit2/stage/Resources.h"
#include "stagekit2/stage/Script.h"
#include "stagekit2/stage/Sound.h"

namespace {

constexpr int kScriptQuitState = 90;
constexpr char16_t kImageDropMarker[] = u"TarnwickRunnable";

// The cast of the top-level stage that a host member finally lies on.
Cast* TopmostCast(CastMember* host) {
  for (int depth = 0; host && depth < 16; ++depth) {
    Cast* cast = host->GetCast();
    if (!cast) return nullptr;
    MemberStage* stage = cast->GetMemberStage();
    AnimationManager* manager = stage ? stage->AsAnimationManager() : nullptr;
    if (!manager || !manager->GetHostMember()) return cast;
    host = manager->GetHostMember();
  }
  return nullptr;
}

// A modal dialog on the main stage keeps clicks and wheel turns from the other stages.
bool ModalDialogUp(AnimationManager* mainStage) {
  return mainStage && mainStage->GetCast() && mainStage->GetCast()->IsModalDialogUp();
}

// Clicks a pad makes carry (0, 0): they land where the drawn pointer is.
void AtPointerWhenFromPad(CastMember* pointer, uint16_t& x, uint16_t& y) {
  if (x != 0 || y != 0 || !pointer) return;
  x = static_cast<uint16_t>(pointer->GetX());
  y = static_cast<uint16_t>(pointer->GetY());
}

}  // namespace

// ---------------------------------------------------------------- frame

bool Framework::InCurrentCast(AnimationManager* stage) {
  if (!stage || !_animationManager || !stage->GetHostMember()) return false;
  CastMember* host = stage->GetHostMember();
  if (auto* nested = dynamic_cast<CastMemberAnimationManager*>(host))
    return nested->GetTopmostCast() == _animationManager->GetCast();
  return TopmostCast(host) == _animationManager->GetCast();
}

bool Framework::AnimAllowedToRun(AnimationManager* stage) {
  if (!InCurrentCast(stage)) return false;
  CastMember* host = stage->GetHostMember();
  if (auto* nested = dynamic_cast<CastMemberAnimationManager*>(host)) return nested->Active();
  // Another kind of host shows its stage while it is in a cast and visible.
  return host->GetCast() && host->IsVisible();
}

std::vector<AnimationManager*> Framework::RunningSecondaryStages() {
  std::vector<AnimationManager*> running;
  for (AnimationManager* stage : _secondaryStages)
    if (AnimAllowedToRun(stage)) running.push_back(stage);
  return running;
}

void Framework::DoIt() {
  Application::DoIt();
  _secondaryStagesChanged = false;
  // Index walks: a stage may register or remove stages meanwhile, and the
  // changed flag then ends the walk.
  for (size_t i = 0; i < _secondaryStages.size() && !_secondaryStagesChanged; ++i)
    if (InCurrentCast(_secondaryStages[i])) _secondaryStages[i]->DoIt();
  if (_animationManager) _animationManager->DoIt();
  for (size_t i = 0; i < _secondaryStages.size() && !_secondaryStagesChanged; ++i) {
    AnimationManager* stage = _secondaryStages[i];
    if (AnimAllowedToRun(stage))
      stage->Render();
    else if (stage->GetCast())
      stage->GetCast()->EndAnimationCycle();  // members removed there are still deleted
  }
  if (_animationManager) _animationManager->Render();
  PollImageDrop();
}

void Framework::PollImageDrop() {
  ImageDropOwner* owner = OwnerChains::GetCurImageDropOwner();
  if (!owner || _accessLevel != kSuperUser) return;
  const std::u16string path = OwnerChains::ImageDropPath();
  if (!Debug::FileExists(path)) return;
  std::u16string text;
  int code = 0;
  {
    ConfigFile drop(path, true, false, false, false);
    text = ConfigRange::Text(&drop, u"obj", u"obj", u"");
    code = ConfigRange::Whole(&drop, u"obj", u"code", ConfigFile::kNoDefault);
  }
  File::Delete(path.c_str());
  const size_t marker = text.find(kImageDropMarker);
  if (marker == std::u16string::npos) {
    DebugVar2(0, u"Image drop without its marker ignored: %ls", text.c_str());
    return;
  }
  const size_t start = marker + std::char_traits<char16_t>::length(kImageDropMarker) + 1;
  owner->NewImageReceived(start < text.size() ? text.substr(start) : std::u16string(), code);
}

void Framework::RegisterSecondaryAnimationManager(AnimationManager* stage, bool add) {
  const auto at = std::find(_secondaryStages.begin(), _secondaryStages.end(), stage);
  if (add && at == _secondaryStages.end() && stage) {
    _secondaryStages.push_back(stage);
    _secondaryStagesChanged = true;
  } else if (!add && at != _secondaryStages.end()) {
    _secondaryStages.erase(at);
    _secondaryStagesChanged = true;
  }
}

void Framework::SecondaryAnimsMouseDown(uint16_t x, uint16_t y, int button) {
  if (ModalDialogUp(_animationManager)) return;
  for (AnimationManager* stage : RunningSecondaryStages()) stage->MouseDown(x, y, button);
}

void Framework::SecondaryAnimsMouseUp(uint16_t x, uint16_t y, int button) {
  if (ModalDialogUp(_animationManager)) return;
  for (AnimationManager* stage : RunningSecondaryStages()) stage->MouseUp(x, y, button);
}

void Framework::SecondaryAnimsMouseWheel(uint16_t x, uint16_t y, int button) {
  if (ModalDialogUp(_animationManager)) return;
  for (AnimationManager* stage : RunningSecondaryStages()) stage->MouseWheel(x, y, button);
}

void Framework::SecondaryAnimsRepaintAll() {
  for (AnimationManager* stage : RunningSecondaryStages()) stage->RepaintAll(false);
}

void Framework::SecondaryAnimsGameTime(bool run) {
  for (AnimationManager* stage : RunningSecondaryStages()) {
    if (!stage->GetClock()) continue;
    if (run)
      stage->GetClock()->Start();
    else
      stage->GetClock()->Stop();
  }
}

void Framework::PauseGame(bool withAudio, bool byButton) {
  for (AnimationManager* stage : RunningSecondaryStages()) stage->PauseMode(true, byButton);
  if (_animationManager) _animationManager->PauseMode(true, byButton);
  if (withAudio) AudioFocus(false);
}

void Framework::UnPauseGame(bool withAudio) {
  for (AnimationManager* stage : RunningSecondaryStages()) stage->PauseMode(false, false);
  if (_animationManager) _animationManager->PauseMode(false, false);
  if (withAudio) AudioFocus(true);
}

// ---------------------------------------------------------------- keys

void Framework::OnKeyDown(SDLKey key, SDLMod mod, char16_t unicode) {
  if (_gameOptions && _gameOptions->_testSlowToggleOnKeystroke && key == SDLK_z) {
    _gameOptions->_testSlow = 1 - _gameOptions->_testSlow;
    GameTime::SetTestSlow(_gameOptions->_testSlow);
  }
  if (_focusWasLost) {
    if (key == SDLK_DELETE) return;
    _focusWasLost = false;
  }
  if (key == SDLK_F4 && (mod & (KMOD_LALT | KMOD_RALT))) {
    Application::Quit(0);
    return;
  }
  for (AnimationManager* stage : RunningSecondaryStages()) stage->KeyDown(key, mod, unicode);
  if (_animationManager) _animationManager->KeyDown(key, mod, unicode);

  // A held key repeats to the stages, but reaches the owner once per press.
  if (!_keyReleased && static_cast<int>(key) == _lastKey) return;
  _keyReleased = false;
  _lastKey = static_cast<int>(key);

  if (!OwnerChains::GetCurKeyboardOwner()) return;
  OwnerChains::GetCurKeyboardOwner()->SeedCheck(key);
  // The check may change the owner: the key goes to whoever owns it then.
  KeyboardOwner* owner = OwnerChains::GetCurKeyboardOwner();
  const bool inDevelopment = _gameOptions && _gameOptions->_inDevelopment != 0;
  if (owner && (inDevelopment || key == SDLK_ESCAPE || key == SDLK_SPACE)) owner->OnKeyDown(key, mod, unicode);
}

void Framework::OnKeyUp(SDLKey key, SDLMod mod, char16_t unicode) {
  for (AnimationManager* stage : RunningSecondaryStages()) stage->KeyUp(key, mod, unicode);
  if (_animationManager) _animationManager->KeyUp(key, mod, unicode);
  _keyReleased = true;
}

// ---------------------------------------------------------------- mouse and pads

void Framework::MouseButton(uint16_t x, uint16_t y, int button, bool down) {
  AtPointerWhenFromPad(_cursor, x, y);
  if (down) {
    SecondaryAnimsMouseDown(x, y, button);
    if (_animationManager) _animationManager->MouseDown(x, y, button);
  } else {
    SecondaryAnimsMouseUp(x, y, button);
    if (_animationManager) _animationManager->MouseUp(x, y, button);
  }
}

void Framework::OnLButtonDown(uint16_t x, uint16_t y) { MouseButton(x, y, 1, true); }
void Framework::OnLButtonUp(uint16_t x, uint16_t y) { MouseButton(x, y, 1, false); }
void Framework::OnMButtonDown(uint16_t x, uint16_t y) { MouseButton(x, y, 2, true); }
void Framework::OnMButtonUp(uint16_t x, uint16_t y) { MouseButton(x, y, 2, false); }
void Framework::OnRButtonDown(uint16_t x, uint16_t y) { MouseButton(x, y, 3, true); }
void Framework::OnRButtonUp(uint16_t x, uint16_t y) { MouseButton(x, y, 3, false); }

void Framework::OnWheelButtonDown(uint16_t x, uint16_t y) {
  AtPointerWhenFromPad(_cursor, x, y);
  SecondaryAnimsMouseWheel(x, y, 5);
  if (_animationManager) _animationManager->MouseWheel(x, y, 5);
}

void Framework::OnWheelButtonUp(uint16_t x, uint16_t y) {
  AtPointerWhenFromPad(_cursor, x, y);
  SecondaryAnimsMouseWheel(x, y, 4);
  if (_animationManager) _animationManager->MouseWheel(x, y, 4);
}

int Framework::JoystickXToMouseX(int value) { return (_cursor ? _cursor->GetX() : 0) + value / 1000; }
int Framework::JoystickYToMouseY(int value) { return (_cursor ? _cursor->GetY() : 0) - value / 1000; }

void Framework::OnMouseMove(uint16_t x16, uint16_t y16, int16_t xrel, int16_t yrel, bool left, bool right,
                            bool middle, bool fromPad) {
  int x = x16;
  int y = y16;
  if (_mouseRestrict && _mouseRestrict->MasterMouseRestrict(x, y)) return;
  if (fromPad && Application::GetJoystick(0)) {
    x = JoystickXToMouseX(xrel);
    y = JoystickYToMouseY(yrel);
    if (x < -99) x = 400;
    if (y < -99) y = 300;
    x = std::max(x, 0);
    y = std::max(y, 0);
    if (x >= GetAppWidth()) x = GetAppWidth() - 1;
    if (y >= GetAppHeight()) y = GetAppHeight() - 1;
    ForceMousePosition(x, y);
  }
  if (_cursor) _cursor->Move(x, y, false);
  const bool held = left || right || middle;
  for (AnimationManager* stage : RunningSecondaryStages()) {
    if (held)
      stage->MouseDrag(x, y);
    else
      stage->MouseMove(x, y);
  }
  if (_animationManager) {
    if (held)
      _animationManager->MouseDrag(x, y);
    else
      _animationManager->MouseMove(x, y);
  }
  if (_sayPointer) DebugVar2(0, u"pointer at %d %d", x, y);
}

void Framework::ForceMousePosition(int x, int y) { SDL_WarpMouse(static_cast<Uint16>(x), static_cast<Uint16>(y)); }

void Framework::OnJoystickMove(uint8_t pad, uint8_t kind, uint8_t code, int16_t x, int16_t y) {
  if (_animationManager) _animationManager->JoystickMove(pad, kind, code, x, y);
}

void Framework::OnJoystickButtonDown(uint8_t pad, uint8_t code) {
  if (_animationManager) _animationManager->JoystickButtonDown(pad, code);
}

void Framework::OnJoystickButtonUp(uint8_t pad, uint8_t code) {
  if (_animationManager) _animationManager->JoystickButtonUp(pad, code);
}

void Framework::OnJoystickTrigger(uint8_t pad, uint8_t code, int16_t x, int16_t y) {
  if (_animationManager) _animationManager->JoystickTriggerMove(pad, code, x, y);
}

// ---------------------------------------------------------------- focus and display

void Framework::OnInputFocus() {
  _hasInputFocus = true;
  if (_animationManager) {
    SecondaryAnimsGameTime(true);
    if (_animationManager->GetClock()) _animationManager->GetClock()->Start();
  }
  AudioFocus(true);
  SDL_SetModState(KMOD_NONE);  // no Alt or Shift stays stuck
}

void Framework::OnInputBlur() {
  _hasInputFocus = false;
  _focusWasLost = true;
  if (_animationManager) {
    SecondaryAnimsGameTime(false);
    SecondaryAnimsRepaintAll();
    if (_animationManager->GetClock()) _animationManager->GetClock()->Stop();
    _animationManager->RepaintAll(false);
  }
  AudioFocus(false);
}

void Framework::OnMinimize() {
  SecondaryAnimsGameTime(false);
  if (_animationManager && _animationManager->GetScript() && _animationManager->GetClock())
    _animationManager->GetClock()->Stop();
}

void Framework::OnRestore() {
  if (!_animationManager) return;
  SecondaryAnimsGameTime(true);
  if (_animationManager->GetClock()) _animationManager->GetClock()->Start();
  SecondaryAnimsRepaintAll();
  _animationManager->RepaintAll(true);
}

void Framework::ResetScreenMode() {
  if (_animationManager) _animationManager->ResetScreenMode();
}

void Framework::OnExpose() {
  SecondaryAnimsRepaintAll();
  if (_animationManager) _animationManager->RepaintAll(false);
  OnMouseFocus();
}

void Framework::OnMouseFocus() {
  if (_cursorVisible && _cursor) _cursor->Show();
}

void Framework::OnMouseBlur() {
  if (_cursor) _cursor->Hide();
}

void Framework::AudioFocus(bool on) {
  if (on) {
    if (Music::IsPaused()) Music::Resume();
    Sound::Resume();
  } else {
    if (Music::IsPlaying()) Music::Pause();
    Sound::Pause();
  }
}

bool Framework::OnWindowEvent(const SDL_Event& event) {
  if (_exiting) return true;
  if (event.type == SDL_QUIT) {
    if (_script) {
      // The script's quit states end the run. They run on the game clocks,
      // which a window in the background or minimised has stopped: a close
      // from the taskbar or the session must not wait for the focus. The
      // script keeps the request until its quit state runs, also while the
      // flow holds off other states (the way back to the menu); a second
      // close adds nothing.
      OnRestore();
      if (!_closeRequested) _script->RequestState(kScriptQuitState);
      _closeRequested = true;
      return false;
    }
    _exiting = true;
    OnInputFocus();
    OnRestore();
    Application::Quit(0);
    return true;
  }
  if (event.type == SDL_ACTIVEEVENT && (event.active.state & SDL_APPINPUTFOCUS) && !event.active.gain &&
      _animationManager && _animationManager->IsFullScreen()) {
    // The event itself still reaches OnInputBlur; a full screen comes back
    // in its mode once the window is active again.
    _animationManager->ResetScreenMode();
  }
  return true;
}

// ---------------------------------------------------------------- window and cursor

void Framework::SetTitle(const char16_t* caption, const char16_t* iconPath) {
  // SDL's window calls crash without a video system (the display could not
  // be opened); the run then ends with its start-up failure instead.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  const std::string text = caption ? Text::Narrow(caption) : std::string();
  const std::string icon = iconPath ? Text::Narrow(iconPath) : std::string();
  // The second text is the name a minimised window shows: the caption, not
  // the icon picture's file name.
  SDL_WM_SetCaption(text.c_str(), text.c_str());
  if (icon.empty()) return;
  SDL_RWops* file = File::ReadStream(icon);
  if (SDL_Surface* picture = file ? IMG_Load_RW(file, 1) : nullptr) {
    SDL_WM_SetIcon(picture, nullptr);
    SDL_FreeSurface(picture);
  }
}

void Framework::IconifyWindow() { SDL_WM_IconifyWindow(); }

ConfigFile* Framework::GetThemeConfig() { return Resources::GetCfg(u"CFG_SKIN"); }

SDL_PixelFormat* Framework::GetSWPixelFormat() {
  if (!_animationManager) return nullptr;
  Canvas* paint = _animationManager->GetPaintCanvas();
  return paint && paint->GetSurface() ? paint->GetSurface()->format : nullptr;
}

void Framework::CreateCursors(ConfigFile* cfg, Cast* cast) {
  if (!cfg) return;
  // A switch of the theme's older kind: any number but 0 is on.
  const bool perPixel = ConfigRange::NonZero(cfg, u"background", u"cursorsuseperpixelalpha", false);
  const char16_t* sections[3] = {u"arrowcursor", u"handcursor", u"waitcursor"};
  Image* images[3] = {};
  Pt hotSpots[3];
  int loopDelays[3] = {};
  int loopSpeeds[3] = {};
  bool arrowLoaded = false;
  for (int i = 0; i < 3; ++i) {
    const std::u16string file = ConfigRange::Text(cfg, sections[i], u"img", ConfigFile::kNoDefault);
    // A sheet's columns; 0 (also what a missing key reads as) is one picture.
    const int frames = ConfigRange::Int(cfg, sections[i], u"frames", ConfigFile::kNoDefault, 0, Resources::kMostFrames);
    auto* sheet = new ImageResource(file, std::max(frames, 1), 1, perPixel ? Canvas::kOwnPixelFormat : nullptr, true,
                                    false);
    sheet->AllowImageDelete(true);
    if (i == 0) arrowLoaded = sheet->GetSurface() != nullptr;
    images[i] = new Image(sheet, 0, 0, true, false);
    // The pause after a pass and the time of a frame, in ms; a frame time of 0
    // shows the first picture without a loop.
    loopDelays[i] = ConfigRange::Int(cfg, sections[i], u"loopdelay", 32, 0, CastMemberImage::kMostStateDelayMs);
    loopSpeeds[i] = ConfigRange::Int(cfg, sections[i], u"loopspeed", 32, 0, CastMemberImage::kMostStateDelayMs);
    ConfigRange::Point(cfg, sections[i], u"hotspot", hotSpots[i].x, hotSpots[i].y);
  }
  delete _cursor;
  _cursor = nullptr;
  if (!arrowLoaded) {
    // Without its everyday picture the drawn pointer would be invisible for
    // the whole run: the system's pointer shows instead.
    for (Image* image : images) delete image;
    DebugVar2(-1, u"No pointer picture in %ls: the system pointer is shown", cfg->GetFileName().c_str());
    SDL_ShowCursor(SDL_ENABLE);
    return;
  }
  auto* cursor = new CastMemberCursor(cast, images[0], hotSpots[0], images[1], hotSpots[1], images[2], hotSpots[2],
                                      loopDelays[0], loopDelays[1], loopDelays[2], loopSpeeds[0], loopSpeeds[1],
                                      loopSpeeds[2]);
  _cursor = cursor;
  cursor->UseTransparentBackground();
  cursor->SetName(u"cursor");
  if (!perPixel) {
    Pt shadow(4, 4);
    ConfigRange::Point(cfg, u"background", u"cursorshadow", shadow.x, shadow.y);
    cursor->SetDropShadow(shadow.x, shadow.y, Color(0, 0, 0, 255), 48);
  }
  cursor->Loop(32, -1, 0, loopDelays[0]);
  // Drawn from the first frame where the pointer already is, not only after
  // the player first moves the mouse.
  int x = 0;
  int y = 0;
  SDL_GetMouseState(&x, &y);
  cursor->Move(x, y, false);
}

void Framework::ShowCursor() {
  _cursorVisible = true;
  if (!_cursor) return;
  if (_animationManager && _animationManager->GetCast() && !_animationManager->GetCast()->Contains(_cursor))
    _cursor->SetCast(_animationManager->GetCast());
  _cursor->Show();
}

void Framework::HideCursor() {
  _cursorVisible = false;
  if (_cursor) _cursor->Hide();
}

bool Framework::ToggleDropShadows(bool on) {
  const bool previous = Application::DropShadowsAllowed();
  if (on == previous) return previous;
  Application::AllowDropShadows(on);
  if (_animationManager) {
    SecondaryAnimsRepaintAll();
    _animationManager->RepaintAll(false);
  }
  return previous;
}

int Framework::SetVolumeSounds(int volume) {
  Sound::SetSystemVolume(volume);
  FlashPlayerControl::Get().PutSoundVolume(volume);
  // The mixer keeps its channel count after closing but not its channel
  // table: with no device there are no channels, and the system volume set
  // above reaches each sound when it starts.
  return Audio::IsOpen() ? Mix_Volume(-1, volume) : 0;
}

int Framework::SetVolumeMusic(int volume) { return Mix_VolumeMusic(volume); }
