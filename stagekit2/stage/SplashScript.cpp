/*
 * Runs the opening: splash pages fade in and out in turn while the menu's files are loaded from
 * the resource queue, then the script waits for those files and hands over to the main menu.
 * DoState is the chain of steps; where a step is a stage fade, the stage calls Cue at its end and
 * Cue schedules the next step. The wait is a poll, with a loading animation shown on the stage's
 * current cast. The stage and others hold pointers to this script, its cast and its picture, so
 * the destructor withdraws them before they go.
 */
#include "stagekit2/stage/SplashScript.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "stagekit2/core/Application.h"
#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/ConfigFileGame.h"
#include "stagekit2/core/ConfigRange.h"
#include "stagekit2/core/File.h"
#include "stagekit2/core/Font.h"
#include "stagekit2/core/RuntimeNumbers.h"
#include "stagekit2/core/StringUtils.h"
#include "stagekit2/core/Text.h"
#include "stagekit2/core/TextFormat.h"
#include "stagekit2/platform/Launch.h"
#include "stagekit2/platform/MessageBox.h"
#include "stagekit2/platform/Paths.h"
#include "stagekit2/stage/AnimationManager.h"
#include "stagekit2/stage/AppServices.h"
#include "stagekit2/stage/CastMember.h"
#include "stagekit2/stage/Image.h"
#include "stagekit2/stage/MemberKinds.h"
#include "stagekit2/stage/Music.h"
#include "stagekit2/stage/PicturePrefetch.h"
#include "stagekit2/stage/Resources.h"
#include "stagekit2/stage/Tracker.h"

namespace {

// The files a menu group's section names, each once: the first field of
// each value ("fonts/a.ttf,16", "images/b.png,1,1,perpixel").
std::vector<std::u16string> FilesOf(ConfigFile& config, const std::u16string& section) {
  std::vector<std::u16string> files;
  for (const std::u16string& key : config.GetKeysInSection(section)) {
    const auto value = static_cast<std::u16string>(ConfigRange::Text(&config, section, key, u""));
    const std::u16string file = value.substr(0, value.find(u','));
    // Keeps the section's order, so the first entry is the first file named. A value without a
    // comma is taken whole, since find then gives npos.
    if (!file.empty() && std::find(files.begin(), files.end(), file) == files.end()) files.push_back(file);
  }
  return files;
}

bool PresentHere(const std::u16string& file, ResourceType type) {
  // Pictures are read through a scrambled copy beside them when there is one.
  return File::Exists(file) || (type == RESOURCE_IMAGES && File::Exists(file + u"e"));
}

// The order matters: the fonts must stay first, because index 0 is read as the fonts in
// MenuFontsOpen and in the wait for the menu, and the pictures last, because the groups before
// them are cleared by count.
constexpr SplashScript::MenuGroup kMenuGroups[] = {
    {RESOURCE_FONTS, u"CFG_FONTS", u"Fonts"},
    {RESOURCE_SOUNDS, u"CFG_AUDIO", u"MenuSounds"},
    {RESOURCE_MUSIC, u"CFG_AUDIO", u"Music"},
    {RESOURCE_IMAGES, u"CFG_IMAGES", u"mainmenuimages"},
};
// The pictures stay queued: the main menu waits for them itself.
constexpr size_t kGroupsClearedHere = 3;

// Full screen only: the first step after kStart waits this long instead of 1 ms.
constexpr int kFullScreenStartDelay = 2000;
constexpr int kFullScreenMenuDelay = 1500;
constexpr int kLoadingEndState = 100;

AnimationManager* MainStage(AppStages* stages) { return stages ? stages->GetAnimationManager() : nullptr; }

}  // namespace

// Script's constructor runs first and takes the stage's present cast as the game cast; only then
// does the body put the menu cast in its place. The menu cast's arguments read _stages, so _stages
// must be declared before _menuCast.
SplashScript::SplashScript(GameTime* time)
    : Script(time),
      _screen(RunningApp::Screen()),
      _stages(RunningApp::Stages()),
      _game(RunningApp::Game()),
      _sound(RunningApp::Sound()),
      _menuCast(MainStage(_stages), MainStage(_stages) ? MainStage(_stages)->GetFadeCanvas() : nullptr) {
  SetName(u"SplashScript");
  _menuCast.SetName(u"MenuCast");
  if (AnimationManager* stage = MainStage(_stages)) stage->SetCast(&_menuCast);
  if (_game) {
    _players = _game->GetPlayers();
    _gameOptions = _game->GetGameOptions();
  }
  _currentCast = &_menuCast;
}

// Attached scripts go first, while the casts, music and tracker they may use still exist. Members
// are deleted through the cast that holds them, and the page picture last, after both casts have
// dropped it.
SplashScript::~SplashScript() {
  DestroySubScripts();
  delete _pageMusic;
  _pageMusic = nullptr;
  delete _tracker;
  _tracker = nullptr;
  _menuCast.SafeDelete(_menuLoading);
  _menuLoading = nullptr;
  if (_gameCast) _gameCast->SafeDelete(_gameLoading);
  _gameLoading = nullptr;
  // The framework's pointer outlives this script's cast: it goes back to the
  // stage's own.
  CastMember* cursor = _screen ? _screen->GetCursorMember() : nullptr;
  if (cursor && cursor->GetCast() == &_menuCast) cursor->SetCast(_gameCast);
  // No cast may go on showing the page picture deleted here.
  for (Cast* cast : {static_cast<Cast*>(&_menuCast), _gameCast})
    if (cast && _pagePicture && cast->GetBackground() == _pagePicture) cast->SetBackground(static_cast<Image*>(nullptr));
  delete _pagePicture;
  _pagePicture = nullptr;
  // Nothing may step or ask a script that is gone.
  if (_stages && _stages->GetScript() == this) _stages->SetScript(nullptr);
  if (AnimationManager* stage = MainStage(_stages); stage && stage->GetScript() == this) stage->SetScript(nullptr);
}

// Starts reading the first page's picture ahead of ShowPage. The key must match the one ReadPage
// builds for page 1, splash1img. With the splash bypassed no page is shown, so nothing is fetched.
void SplashScript::PrefetchFirstPage(const ConfigFileGame* options) {
  if (options && options->_splashBypass) return;
  ConfigFile* splash = Resources::GetCfg(u"CFG_SPLASH");
  if (!splash) return;
  const auto page =
      static_cast<std::u16string>(ConfigRange::Text(splash, u"splashpages", Text::Format(u"splash%dimg", 1), u""));
  PicturePrefetch::Start({page});
}

// ---------------------------------------------------------------- frame

void SplashScript::DoScript(unsigned int time) {
  // Index walk: an attached script may attach or detach others meanwhile.
  for (size_t i = 0; i < _attached.size(); ++i)
    if (_attached[i]) _attached[i]->DoScript(time);
  // The script's own step comes after the attached ones, so a state they change is already seen in
  // this frame.
  Script::DoScript(time);
}

// Each attached script hears the key, whatever the others answer, then the base passes it to the
// single sub-script. False means the key is not taken here.
bool SplashScript::KeyDown(SDLKey key, SDLMod mod, char16_t ch, bool alphanumeric) {
  for (Script* script : _attached)
    if (script) script->KeyDown(key, mod, ch, alphanumeric);
  Script::KeyDown(key, mod, ch, alphanumeric);
  return false;
}

bool SplashScript::KeyUp(SDLKey key, SDLMod mod, char16_t ch, bool alphanumeric) {
  for (Script* script : _attached)
    if (script) script->KeyUp(key, mod, ch, alphanumeric);
  Script::KeyUp(key, mod, ch, alphanumeric);
  return false;
}

// Each script keeps its own pending time, so the pause is passed to all of them as well as to this
// script's own step.
void SplashScript::AdjustPauseTime(unsigned int ms) {
  for (Script* script : _attached)
    if (script) script->AdjustPauseTime(ms);
  Script::AdjustPauseTime(ms);
}

// ---------------------------------------------------------------- states

void SplashScript::DoState(int state) {
  // On disk at once: a log kept after a crash tells how far the opening got.
  // A poll (the same state again every few ms) is logged once.
  if (state != _lastLoggedState) {
    DebugVar2(0, u"Splash state %d", state);
    DebugFlush();
    _lastLoggedState = state;
  }
  AnimationManager* stage = MainStage(_stages);
  ConfigFileGame* options = _gameOptions;
  const bool fullScreen = options && options->_fullScreen;
  const bool bypass = options && options->_splashBypass;

  switch (state) {
    case kStart: {
      if (_stages) _stages->SetScript(this);
      if (_screen) _screen->DoCPUCheck();
      Application::AllowDialogDropShadows(true);
      if (_screen && options) {
        _screen->SetHighDetail(options->_highDetail);
        if (stage) stage->SetVideoMemoryThreshold(options->_videoMemThreshold);
      }
      if (_sound && options) {
        _sound->SetVolumeMusic(options->_musicVol);
        _sound->SetVolumeSounds(options->_soundsVol);
      }
      // Every page fades in from black.
      if (stage) {
        stage->SetMasterAlpha(0);
        stage->SetFadePriority(-2);
      }
      // kNextPage adds one before it reads, so the first page is number 1.
      _pageNumber = 0;
      if (_screen) {
        _screen->ShowFPS(options && options->_fps);
        _screen->CreateCursors(Resources::GetCfg(u"CFG_SPLASH"), _currentCast);
      }
      // Queued before the first page, so the pages cover part of the loading time.
      QueueMenuGroups();
      const int delay = fullScreen ? kFullScreenStartDelay : 1;
      // With the bypass on, the pages are passed over but the wait for the menu's files is not.
      ChangeState(bypass ? kWaitForMenu : kNextPage, delay);
      break;
    }
    case kNextPage:
      ++_pageNumber;
      ReadPage();
      // The first number without a picture ends the pages, so they must be numbered without a gap:
      // with splash1img and splash3img set, only page 1 is shown.
      if (_pageImage.empty() || bypass || _skipPages)
        ChangeState(kWaitForMenu);
      else
        ChangeState(kShowPage);
      break;
    case kShowPage:
      // The picture is put up while the stage is still dark, from kStart or from the last page's
      // fade out, so the fade reveals it.
      ShowPage();
      // A negative time would turn into a huge unsigned one, -1 into 4294967295 ms, so it is held
      // at 0. Cue goes on to kPageShown when the fade ends.
      FadeStageOrGoOn(true, static_cast<unsigned int>(std::max(_pageFadeTime, 0)), kPageShown);
      break;
    case kPageShown:
      ChangeState(kLeavePage, _pageDisplayTime);
      break;
    case kLeavePage:
      // The music takes the same time to fade as the picture, so both end together.
      if (_pageMusic) Music::FadeOut(_pageFadeTime);
      FadeStageOrGoOn(false, static_cast<unsigned int>(std::max(_pageFadeTime, 0)), kPageLeft);
      break;
    case kPageLeft:
      ChangeState(kNextPage);
      break;
    case kWaitForMenu:
      // The fonts are tested only after all groups are loaded; before that, a font still waiting
      // in the queue would look like one that cannot open.
      if (MenuGroupsLoaded() && !MenuFontsOpen()) {
        Application::Quit(Application::kQuitContentLacking);
      } else if (MenuGroupsLoaded()) {
        EndLoadingImage();
        for (size_t i = 0; i < kGroupsClearedHere; ++i)
          Resources::ClearQueuedResource(kMenuGroups[i].config, kMenuGroups[i].section);
        DebugVar2(0, u"The menu's fonts, sounds, music and pictures are loaded");
        if (stage) stage->SetScreenMode(fullScreen);
        // In full screen the menu follows 1500 ms after the mode is set, otherwise after 1 ms.
        ChangeState(kHandOver, fullScreen ? kFullScreenMenuDelay : 1);
      } else {
        if (!_waitLogged) DebugVar2(0, u"Waiting for the menu's fonts, sounds, music and pictures");
        _waitLogged = true;
        // Asked on each poll, which is harmless: StartLoading returns at once while the animation
        // is shown.
        if (Resources::ResourcesLoadedInQueue(kMenuGroups[0].config, kMenuGroups[0].section)) ShowLoadingImage();
        // DoScript has already cleared the pending step, so without this the wait would end after
        // one look.
        SameState(kLoadPollMs);
      }
      break;
    case kHandOver:
      // When UsingMainMenu returns true, nothing more is scheduled here. kIdle has no case of its
      // own, so the machine then rests.
      if (!UsingMainMenu()) ChangeState(kIdle);
      break;
    case kQuit:
      ChangeState(kQuitFade);
      break;
    case kQuitFade:
      FadeStageOrGoOn(false, kQuitFadeMs, kQuitNow);
      break;
    case kQuitNow:
      Application::Quit(0);
      break;
    default:
      break;
  }
}

// Starts a fade with this script as its listener; Cue then moves on when it ends. A refused fade
// sends no cue, so the next state is scheduled directly, or the opening would stop at this step.
void SplashScript::FadeStageOrGoOn(bool in, unsigned int ms, int stateAfter, bool force) {
  AnimationManager* stage = MainStage(_stages);
  const bool started = stage && (in ? stage->FadeIn(ms, this, force) : stage->FadeOut(ms, this, force));
  if (started) return;
  DebugVar2(0, u"The stage refused to fade; going on to state %d", stateAfter);
  ChangeState(stateAfter);
}

// A cue counts only in the state that started its fade. ChangeState moves the current state at
// once, so if a quit is scheduled during a page's fade in, the late cue no longer matches
// kShowPage and cannot replace the quit.
void SplashScript::Cue(CastMember*, int type, int) {
  const int state = GetState();
  if (type == CUE_FADED_IN && state == kShowPage) {
    ChangeState(kPageShown);
  } else if (type == CUE_FADED_OUT) {
    if (state == kLeavePage)
      ChangeState(kPageLeft);
    else if (state == kQuitFade)
      ChangeState(kQuitNow);
  }
}

// Reads the settings of page _pageNumber, putting the number into each key: page 2 uses
// splash2img, splash2displaytime, splash2fadetime and splash2music. With no times given, a page
// takes 700 ms to appear, stays 2000 ms and takes 700 ms to go.
void SplashScript::ReadPage() {
  ConfigFile* splash = Resources::GetCfg(u"CFG_SPLASH");
  const int n = _pageNumber;
  auto text = [&](const char16_t* format) {
    return ConfigRange::Text(splash, u"splashpages", Text::Format(format, n), u"");
  };
  auto number = [&](const char16_t* format, int fallback) {
    return ConfigRange::Whole(splash, u"splashpages", Text::Format(format, n), fallback);
  };
  _pageImage = text(u"splash%dimg");
  _pageDisplayTime = number(u"splash%ddisplaytime", 2000);
  _pageFadeTime = number(u"splash%dfadetime", 700);
  _pageMusicName = text(u"splash%dmusic");
}

void SplashScript::ShowPage() {
  DebugVar2(0, u"Splash page %d: %ls", _pageNumber, _pageImage.c_str());
  // The last page's music is freed here and not when its fade begins, since it is still sounding
  // then.
  delete _pageMusic;
  _pageMusic = nullptr;
  // A page without music is silent; nothing to load or report.
  if (!_pageMusicName.empty()) {
    _pageMusic = Music::LoadMusic(_pageMusicName);
    Music::FadeIn(_pageMusic, _pageFadeTime, -1, 0.0);
  }
  Cast* cast = GetCast();
  // The old picture goes only once nothing shows it.
  if (cast) cast->SetBackground(static_cast<Image*>(nullptr));
  delete _pagePicture;
  // The script owns the picture; the cast only shows it, which is why it must be taken off the
  // background before each delete.
  _pagePicture = new Image(_pageImage, nullptr);
  if (cast) cast->SetBackground(_pagePicture);
}

// ---------------------------------------------------------------- menu groups

std::span<const SplashScript::MenuGroup> SplashScript::MenuGroups() { return kMenuGroups; }

// Tells whether the menu could show anything, before loading is tried: the text names the first
// group, fonts or pictures, of which no file exists, and is empty when there is none. One file
// present is enough for a group, and a group without a config or without files is passed over.
// Sounds and music are not looked at, as the menu can be seen without them.
std::u16string SplashScript::FirstScreensLack() {
  for (const MenuGroup& group : kMenuGroups) {
    if (group.type != RESOURCE_FONTS && group.type != RESOURCE_IMAGES) continue;
    ConfigFile* config = Resources::GetCfg(group.config);
    if (!config) continue;
    const std::vector<std::u16string> files = FilesOf(*config, group.section);
    if (files.empty()) continue;
    bool any = false;
    for (const std::u16string& file : files) any = any || PresentHere(file, group.type);
    if (any) continue;
    return Text::Format(u"the menu's %ls: none of the %d files %ls [%ls] names is in %S (%ls, for one)",
                        group.type == RESOURCE_FONTS ? u"fonts" : u"pictures", static_cast<int>(files.size()),
                        config->GetFileName().c_str(), group.section, Platform::WorkingFolder().c_str(),
                        files.front().c_str());
  }
  return {};
}

// Decides whether the menu can be read. With three fonts, one damaged still passes, three damaged
// fail, and one that failed because the process has no files left fails even if the other two
// opened. A missing config passes. On failure the user has been told by the time this returns, so
// the caller only has to quit.
bool SplashScript::MenuFontsOpen() {
  const MenuGroup& fonts = kMenuGroups[0];
  ConfigFile* config = Resources::GetCfg(fonts.config);
  if (!config) return true;
  bool anyOpen = false;
  bool noFilesLeft = false;
  std::u16string failed;
  for (const std::u16string& key : config->GetKeysInSection(fonts.section)) {
    const Font* font = Resources::GetFont(key);
    if (font && font->GetRawFont()) {
      anyOpen = true;
      continue;
    }
    const bool outOfFiles = font && font->NoFilesLeft();
    // Keeps the first failed file for the message, but lets the first one that ran out of files
    // replace it, so the name fits the reason given.
    if (failed.empty() || (outOfFiles && !noFilesLeft)) {
      const auto value = static_cast<std::u16string>(ConfigRange::Text(config, fonts.section, key, u""));
      failed = value.substr(0, value.find(u','));
    }
    noFilesLeft = noFilesLeft || outOfFiles;
  }
  // A damaged file among sound ones leaves its labels to the log; with none
  // at all, or no files left to open, every label would stand blank.
  if (failed.empty() || (anyOpen && !noFilesLeft)) return true;
  const std::u16string fault = noFilesLeft ? u"The game cannot run without the menu's fonts: " + failed +
                                                 u" cannot open, the process may open no more files (ulimit -n)"
                                           : u"The game cannot run without the menu's fonts: none of those " +
                                                 config->GetFileName() + u" [" + fonts.section + u"] names opens (" +
                                                 failed + u", for one: a damaged file?)";
  DebugVar2(-1, u"%ls", fault.c_str());
  Platform::ShowMessageBox("Application", Text::Narrow(fault));
  return false;
}

void SplashScript::QueueMenuGroups() {
  for (const MenuGroup& group : kMenuGroups) {
    // A negative result covers both a group already known and one that was refused; the second
    // question below tells them apart.
    if (Resources::Queue(group.type, group.config, group.section, nullptr, 0) >= 0) continue;
    // Already queued or loaded is fine; a group that can never load keeps
    // the splash waiting, and the log says why.
    if (!Resources::ResourcesInQueue(group.config, group.section))
      DebugVar2(0, u"Could not queue section %ls of %ls: the menu will wait for it", group.section, group.config);
  }
}

// True only when all four groups are in, so a single group that never loads keeps the splash
// polling.
bool SplashScript::MenuGroupsLoaded() {
  for (const MenuGroup& group : kMenuGroups)
    if (!Resources::ResourcesLoadedInQueue(group.config, group.section)) return false;
  return true;
}

// ---------------------------------------------------------------- casts and loading

Cast* SplashScript::GetCast() {
  // Asked afresh each time, as the stage may show the menu cast or the game cast by now.
  AnimationManager* stage = MainStage(_stages);
  return stage ? stage->GetCast() : nullptr;
}

void SplashScript::SetFullScreen(bool full) {
  if (AnimationManager* stage = MainStage(_stages)) stage->SetScreenMode(full);
}

// The member is taken by reference, so the animation made on the first call stays in the caller's
// field and is started again on later calls instead of being made anew.
void SplashScript::StartLoading(CastMember*& member, Cast* cast) {
  if (_loadingShown) return;
  if (!member) {
    member = MemberKinds::MakeAnimation(*this, _loadingConfig);
    // Returns before _loadingShown is set, so the next poll tries again.
    if (!member) return;
    member->SetCast(cast);
  }
  MemberKinds::StartAnimation(member);
  _loadingShown = true;
}

void SplashScript::ShowLoadingImage() {
  _loadingConfig = Resources::GetCfg(u"CFG_LOADING");
  if (!_loadingConfig) return;
  Cast* cast = GetCast();
  // Each cast gets an animation of its own, because a member is tied to the cast it was made for.
  if (cast == &_menuCast)
    StartLoading(_menuLoading, cast);
  else if (cast)
    StartLoading(_gameLoading, cast);
}

// Sends the running animation to its end state instead of deleting it; the destructor deletes it
// later. The Contains test leaves alone a member that its cast no longer holds.
void SplashScript::EndLoadingImage() {
  Cast* cast = GetCast();
  if (cast == &_menuCast && _menuLoading && _menuCast.Contains(_menuLoading))
    _menuLoading->ChangeState(kLoadingEndState);
  else if (_gameCast && _gameLoading && _gameCast->Contains(_gameLoading))
    _gameLoading->ChangeState(kLoadingEndState);
  // Cleared even when no animation was found, so a later ShowLoadingImage can start one.
  _loadingShown = false;
}

// ---------------------------------------------------------------- services

Tracker* SplashScript::GetTracker() {
  // Null unless the option is on. The tracker is made at the first request, then shared by later
  // callers, and stays owned by this script.
  if (!_gameOptions || !_gameOptions->_betaTracker) return nullptr;
  if (!_tracker) _tracker = new Tracker(_game, this);
  return _tracker;
}

void SplashScript::ShowURL(std::u16string url) {
  // Full screen is left first, so the stage does not cover what the desktop opens.
  SetFullScreen(false);
  Platform::OpenWithDesktop(Text::Narrow(StringUtils::Trim(url)));
}

// ---------------------------------------------------------------- attached scripts

void SplashScript::AttachSubScript(Script* script) {
  // The list takes over the script: those still attached when this object goes are deleted with
  // it. Each must therefore come from new, be attached only once, and be detached first if someone
  // else is to keep it.
  if (script) _attached.push_back(script);
}

// Only forgets the script; it is the caller's to delete from here on.
void SplashScript::DetachSubScript(Script* script) {
  const auto it = std::find(_attached.begin(), _attached.end(), script);
  if (it != _attached.end()) _attached.erase(it);
}

// Deletes only a script found in the list, so one already detached is left to its owner. It leaves
// the list before the delete, so nothing can reach it there while its destructor runs.
void SplashScript::DestroySubScript(Script* script) {
  const auto it = std::find(_attached.begin(), _attached.end(), script);
  if (it == _attached.end()) return;
  _attached.erase(it);
  delete script;
}

void SplashScript::DetachSubScripts() { _attached.clear(); }

void SplashScript::DestroySubScripts() {
  std::vector<Script*> scripts;
  // The list is emptied before any delete, so a destructor that detaches itself or others changes
  // _attached and not the list being walked.
  scripts.swap(_attached);
  for (Script* script : scripts) delete script;
}
