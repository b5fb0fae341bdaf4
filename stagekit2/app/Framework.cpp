// Framework: start-up, video mode, shut-down, exit checks and the start-up
// checks made before any framework object exists.
#include "stagekit2/app/Framework.h"

#include <SDL_ttf.h>

#include <memory>
#include <set>
#include <string>

#include "stagekit2/base/Rectangle.h"
#include "stagekit2/core/CommandLine.h"
#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/ConfigFileGame.h"
#include "stagekit2/core/ConfigFilePlayers.h"
#include "stagekit2/core/ConfigRange.h"
#include "stagekit2/core/File.h"
#include "stagekit2/core/MersenneTwister.h"
#include "stagekit2/core/Registry.h"
#include "stagekit2/core/SDL_VideoWrapper.h"
#include "stagekit2/core/Text.h"
#include "stagekit2/core/TextFormat.h"
#include "stagekit2/core/WebUpdater.h"
#include "stagekit2/members/CastMemberCursor.h"
#include "stagekit2/members/FlashPlayerControl.h"
#include "stagekit2/platform/DesktopSize.h"
#include "stagekit2/platform/InstanceLock.h"
#include "stagekit2/platform/Launch.h"
#include "stagekit2/platform/MainWindow.h"
#include "stagekit2/platform/MessageBox.h"
#include "stagekit2/platform/ProgramFile.h"
#include "stagekit2/platform/RegistryStore.h"
#include "stagekit2/platform/ReplaceFile.h"
#include "stagekit2/platform/SystemChecks.h"
#include "stagekit2/platform/Ticks.h"
#include "stagekit2/platform/VideoDriver.h"
#include "stagekit2/platform/WindowEvents.h"
#include "stagekit2/smart/OwnerChains.h"
#include "stagekit2/stage/AnimationManager.h"
#include "stagekit2/stage/Audio.h"
#include "stagekit2/stage/Canvas.h"
#include "stagekit2/stage/CastMember.h"
#include "stagekit2/stage/Channel.h"
#include "stagekit2/stage/Music.h"
#include "stagekit2/stage/PicturePrefetch.h"
#include "stagekit2/stage/Resources.h"
#include "stagekit2/stage/Sound.h"
#include "stagekit2/stage/SplashScript.h"

bool Framework::_mediaCenterLaunch = false;
bool Framework::_exiting = false;
bool Framework::_keyPressed = false;
std::vector<std::u16string> Framework::_cmdLineArgList;
int Framework::_cmdLineNumArgs = 0;
std::u16string Framework::_mutexName;
std::u16string Framework::_startUpFault;
Framework::StartUpEnd Framework::_startUpEnd = Framework::StartUpEnd::kNone;
std::u16string Framework::_applicationName;
std::u16string Framework::_OSVersionName = u"Version Undefined";
OS_VERSION Framework::_OSVersionNum = OS_VERSION_UNDEFINED;
int Framework::_winSizeWidth = 400;
int Framework::_winSizeHeight = 300;

namespace {

// The list of every other configuration file.
constexpr const char16_t* kConfigsFile = u"cfg/configs.cfg";

constexpr uint32_t kLoaderWaitStepMs = 10;
constexpr uint32_t kUpdaterWaitStepMs = 20;
constexpr uint32_t kUpdaterPatienceMs = 5000;

bool WindowEventHook(const SDL_Event& event) {
  Framework* app = Framework::GetApp();
  return app ? app->OnWindowEvent(event) : true;
}

// The files the program replaces beside its own folders: the options, the
// players, the registry's store, and the progress of each player the
// players file lists (read here as the framework reads it, never written).
std::set<std::string> FilesWrittenAtTheTop() {
  std::set<std::string> files = {"game.cfg", "players.cfg", "players.cfge"};
  const std::string store = Platform::RegistryStore::StorePath();
  files.insert(store.substr(store.rfind('/') + 1));
  // Its scrambled copy unless local files are forced; a copy not made yet
  // leaves the plain file, which the framework copies.
  const bool local = Debug::GetForceLocalFiles() != 0;
  auto players = std::make_unique<ConfigFile>(u"players.cfg", local, !local, true, true);
  if (players->NumErrors() > 0) players = std::make_unique<ConfigFile>(u"players.cfg", true, false, true, true);
  const std::u16string prefix = u"players/";
  const ConfigFile::EntryMap& entries = players->GetEntries();
  for (auto it = entries.lower_bound(prefix); it != entries.end() && it->first.starts_with(prefix); ++it) {
    const std::string file = Text::Narrow(ConfigFilePlayers::ProgressFileName(it->first.substr(prefix.size())));
    if (file.empty()) continue;
    for (const char* ending : {"", "e", "b"}) files.insert(file + ending);
  }
  return files;
}

// Whether the program replaces the file at relative, a path below the data
// folder (or, with local files, the working folder): beside its own folders
// one of top; below them a configuration of the game's folders (which a
// save may change) or the scrambled copy of a file there. A temporary file
// of any other name is not ours, whatever its shape.
bool WrittenByTheProgram(const std::string& relative, const std::set<std::string>& top) {
  if (relative.find('/') == std::string::npos) return top.contains(relative);
  const std::u16string file = Text::Widen(relative);
  if (relative.ends_with('e') && File::Exists(file.substr(0, file.size() - 1))) return true;
  return relative.ends_with(".cfg") && File::Exists(file);
}

std::vector<std::u16string> ProcessArguments() {
  std::vector<std::u16string> args;
  for (const std::string& arg : Platform::CommandLineArguments()) args.push_back(Text::Widen(arg));
  return args;
}

}  // namespace

// ---------------------------------------------------------------- life

Framework::Framework(StandIn) {
  SetName(u"Framework");
  _exiting = false;
}

Framework::Framework() : Framework(StandIn{}) { StartUpSequence(); }

Framework::Framework(StartUp) : Framework() {}

void Framework::StartUpSequence() {
  _startedUp = true;
  Canvas::SetDefaultPixelFormat(nullptr);

  WasLaunchedFromSaveGame();
  if (File::Exists(u"forceLocal")) Debug::ForceLocalFiles(1);

  _resources = new Resources(this);
  {
    ConfigFile configs(kConfigsFile, false, false, false, false);
    if (!configs.DoesSectionExist(u"FirstCfgs") && !configs.DoesSectionExist(u"Cfgs"))
      _cannotRunWithout = kConfigsFile + std::u16string(u" (missing, empty or garbled)");
    Resources::CreateCfgs(&configs, u"FirstCfgs", nullptr);

    // The game options are always read plain.
    const bool scrambled = ConfigFile::GetEncryption();
    ConfigFile::TurnEncryption(false);
    _gameOptions = new ConfigFileGame(GetSupportFolder() + u"game.cfg");
    if (_gameOptions->_inDevelopment == 0) {
      Sound::SetEncrypt(1);
      Music::SetEncrypt(1);
    }
    ConfigFile::TurnEncryption(scrambled);
    _players = new ConfigFilePlayers(GetSupportFolder() + u"players.cfg");

    Resources::CreateCfgs(&configs, u"Cfgs", nullptr);
  }
  if (_cannotRunWithout.empty()) _cannotRunWithout = SplashScript::FirstScreensLack();
  // Decoded while audio and the window open, the first page shows sooner.
  SplashScript::PrefetchFirstPage(_gameOptions);
  ConfigFile::LoadGlobals();
  // The framework's copy of the debug switch, which the options turn on with
  // exactly 1.
  _logErrors = ConfigRange::Flag(_gameOptions, u"game", u"usedebugvar", false);
  _sayPointer = ConfigRange::Flag(_gameOptions, u"game", u"saypointer", false);

  InitAudioSystem();
  InitFontsSystem();
  _registry = new Registry();
  Generator().Seed(SDL_GetTicks());

  _sessionId = static_cast<int>(RandInt32(0, 2147483647u));
  _accessLevel = _gameOptions->_startAsSuperUser != 0 ? kSuperUser : kPlayer;
}

Framework::~Framework() {
  if (_startedUp && _resources) {
    _resources->Stop();
    while (_resources->IsExecuting()) SDL_Delay(kLoaderWaitStepMs);
  }
  if (_startedUp) {
    delete _gameOptions;
    _gameOptions = nullptr;
    delete _players;
    _players = nullptr;
  }
  WaitForWebUpdater();

  if (_startedUp) {
    Channel::Allocate(0);
    Audio::Close();
  }
  delete _cursor;
  _cursor = nullptr;
  if (_startedUp) {
    delete _animationManager;
    _animationManager = nullptr;
    Resources::DestroyFonts();
    Resources::DestroyCfgs();
    Resources::DestroySounds();
    Resources::DestroyMusic();
    Resources::DestroyImageResources();
    PicturePrefetch::Clear();
    if (TTF_WasInit() != 0) TTF_Quit();
  }
  delete _registry;
  _registry = nullptr;
  _secondaryStages.clear();
  delete _resources;
  _resources = nullptr;
  // The owners are borrowed: nothing may reach them through a framework that is gone.
  OwnerChains::Clear();
  if (_startedUp) {
    Platform::SetWindowEventHook(nullptr);
    SDL_Quit();
    FreeFlashPlayer();
  }
}

void Framework::WaitForWebUpdater() {
  if (!_webUpdater) return;
  const uint32_t start = Ticks::Now();
  while (_webUpdater->IsRunning()) {
    if (Ticks::Now() - start > kUpdaterPatienceMs) {
      DebugVar2(0, u"Web Updater Did not Quit Properly! Please check the readme.rtf for information about "
                   u"disabling your personal firewall.");
      break;
    }
    Ticks::Delay(kUpdaterWaitStepMs);
  }
  // Its thread may still run: the updater is asked to stop and its
  // destructor waits for the thread (bounded by the request's own time-out)
  // before the object goes.
  _webUpdater->Stop();
  delete _webUpdater;
  _webUpdater = nullptr;
}

void Framework::CreateNewWebUpdater(int kind, std::u16string first, std::u16string second) {
  delete _webUpdater;  // waits for a request still under way
  _webUpdater = new WebUpdater(this, kind, std::move(first), std::move(second));
}

// Framework is the one class that implements AppServices.
Framework* Framework::GetApp() { return static_cast<Framework*>(AppServices::Get()); }

void Framework::ErrorLine(const char16_t* text) {
  if (_logErrors) DebugVar2(-1, u"%ls", text);
}

// ---------------------------------------------------------------- start-up steps

bool Framework::InitAudioSystem() {
  const bool opened = Audio::Open(GetAudioBufferSize(), 22050, AUDIO_S16SYS, 2);
  if (!opened) {
    ErrorLine(u"Failed to Open Audio");
    DebugVar2(-1, u"No audio device could be opened, the game runs silent: %S", SDL_GetError());
    Music::MusicOff();
  }
  int count = GetNumAudioChannels();
  if (_gameOptions && _gameOptions->_audioChannels > 0) count = _gameOptions->_audioChannels;
  if (!Channel::Allocate(count)) {
    ErrorLine(u"Could not Allocate all requested sound channels. Some may have initialized");
    return false;
  }
  return opened;
}

bool Framework::InitFontsSystem() {
  if (TTF_WasInit() != 0 || TTF_Init() != -1) return true;
  ErrorLine((u"Could not initialize TTF system: " + Text::Widen(TTF_GetError())).c_str());
  return false;
}

void Framework::ReadCommandLine(const std::vector<std::u16string>& args) {
  const CommandLine line(args);
  _cmdLineArgList = line.Args();
  _cmdLineNumArgs = line.Count();
}

bool Framework::WasLaunchedFromSaveGame() {
  ReadCommandLine(ProcessArguments());
  const CommandLine line(_cmdLineArgList);
  if (line.SavedGame().empty()) return false;
  // The working directory stays as it is: relative paths opened meanwhile
  // (the log among them) must keep meaning the same files.
  _saveGameToLaunch = line.SavedGame();
  return true;
}

bool Framework::OnInit(int argc, char** argv) {
  if (!_cannotRunWithout.empty()) {
    const std::u16string fault = u"The game cannot run without " + _cannotRunWithout + u": it ends here";
    _startUpEnd = StartUpEnd::kContentLacking;
    DebugVar2(-1, u"%ls", fault.c_str());
    Platform::ShowMessageBox("Application", Text::Narrow(fault));
    return false;
  }
  std::vector<std::string> args;
  for (int i = 0; i < argc && argv; ++i) args.emplace_back(argv[i] ? argv[i] : "");
  ReadCommandLine(CommandLine::FromNarrow(args).Args());
  const CommandLine line(_cmdLineArgList);
  if (line.MediaCenterLaunch()) _mediaCenterLaunch = true;
  for (int index : line.OpParamIndexes()) ParseOPParams(index);

  Application::OnInit(argc, argv);
  SDL_ShowCursor(SDL_DISABLE);  // the cursor member draws the pointer
  if (!IsEmbeddedInQuarl3Host()) Platform::SetWindowEventHook(&WindowEventHook);

  if (!InitFlashPlayer())
    DebugOut(u"Note: Flash player wasn't initialized.");
  else if (IsFlashAvailable())
    DumpFlashVersion();

  const bool fullScreen = !MultiplayerGame() && _gameOptions && _gameOptions->_fullScreen;
  const std::u16string refused = VideoDriverRefused();
  _animationManager = refused.empty() ? CreateAnimationManager(fullScreen) : nullptr;
  if (!_animationManager) {
    // The terminal back as it was first: a driver that drew there would hide
    // the line. One line that says why, instead of the exit's "failed" alone.
    const std::u16string reason = refused.empty() ? NoWindowReason() : refused;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    _startUpFault = u"The game's window cannot open: " + reason;
    _startUpEnd = StartUpEnd::kNoDisplay;
    DebugVar2(-1, u"%ls", _startUpFault.c_str());
    Platform::ShowMessageBox("Application", Text::Narrow(_startUpFault));
    return false;
  }
  // Flash player windows open inside ours, which exists once the video mode
  // is set; embedded in a host they get no parent.
  FlashPlayerControl::Get().SetParentWindow(IsEmbeddedInQuarl3Host() ? nullptr : Platform::MainWindowHandle());
  _animationManager->SetMasterInput(false);
  Canvas::SetDefaultPixelFormat(GetSWPixelFormat());
  return true;
}

bool Framework::IsFlashAvailable() { return FlashPlayerControl::Get().IsLoaded(); }
bool Framework::InitFlashPlayer() { return FlashPlayerControl::Get().InitPlayer(*this); }
void Framework::FreeFlashPlayer() { FlashPlayerControl::Get().FreePlayer(); }
void Framework::DumpFlashVersion() { FlashPlayerControl::Get().DumpVersion(*this); }

void Framework::OnExit() {
  _exiting = true;
  Application::OnExit();
}

// ---------------------------------------------------------------- video mode

AnimationManager* Framework::CreateAnimationManager(bool fullScreen) {
  const SDL_VideoInfo* info = SDL_VideoWrapper::SDL_GetVideoInfo();
  DebugOut(u"Hardware Surfaces available: ", info ? static_cast<int>(info->hw_available) : 0);
  DebugOut(u"Video memory available: ", info ? static_cast<int>(info->video_mem) : 0);
  DebugOut(u"Best supported Display Mode: BitsPP: ", info && info->vfmt ? info->vfmt->BitsPerPixel : 0);
  DebugOut(u"Session ID", _sessionId);

  const int width = GetAppWidth();
  const int height = GetAppHeight();
  _winSizeWidth = width / 2;
  _winSizeHeight = height / 2;

  Uint32 flags = SDL_HWSURFACE;
  if (fullScreen) flags |= SDL_FULLSCREEN;
  int desktopW = 0;
  int desktopH = 0;
  DesktopSize::Get(desktopW, desktopH);
  if (desktopW <= 0 || desktopH <= 0) {
    desktopW = width;
    desktopH = height;
  }
  // A window that does not fit the desktop has no frame.
  if (desktopH / 2 - _winSizeHeight <= 0) flags |= SDL_NOFRAME;
  Platform::CenterNextWindow();
  DebugVar2(0, u"Center at %d, %d", desktopW / 2 - _winSizeWidth, desktopH / 2 - _winSizeHeight);

  Rectangle::SetScreenWH(width, height);
  SDL_Surface* screen = SDL_VideoWrapper::SDL_SetVideoModeWrapper(fullScreen, width, height, 32, flags);
  if (screen && GetAppBytesPerPixel() == 16) {
    SDL_VideoWrapper::SDL_FreeSurface(SDL_VideoWrapper::SDL_GetVideoSurface());
    screen = SDL_VideoWrapper::SDL_SetVideoModeWrapper(fullScreen, width, height, 16, flags);
  }
  if (!screen) {
    DebugOut(u"Could not create primary Video Surface: " + Text::Widen(SDL_GetError()));
    Debug::DebugFlush();
    return nullptr;
  }
  Canvas::SetDefaultPixelFormat(screen->format);
  // A picture centred on a wider screen: the pointer stays on the picture.
  if (SDL_VideoWrapper::_isWideScreenFormat) {
    if (auto* cursor = dynamic_cast<CastMemberCursor*>(_cursor)) {
      SDL_Rect picture{0, 0, static_cast<Uint16>(width), static_cast<Uint16>(height)};
      cursor->SetCursorRect(&picture);
    }
  }
  LogDisplayFormat(screen);
  return new AnimationManager(screen, (screen->flags & SDL_FULLSCREEN) != 0, true);
}

std::u16string Framework::VideoDriverRefused() {
  // Without a display SDL falls back to drawing the game as letters in the
  // terminal, which nobody plays unless they asked for that driver.
  char name[32] = {};
  if (!SDL_VideoDriverName(name, sizeof name) || Platform::VideoDriverNamed()) return {};
  const std::string driver = name;
  if (driver != "aalib" && driver != "caca") return {};
  const std::string desktop = Platform::DesktopName();
  return Text::Widen(
      (desktop.empty() ? std::string("DISPLAY is not set") : "the display " + desktop + " does not answer") +
      ", and SDL would draw the game as letters in the terminal instead (SDL_VIDEODRIVER=" + driver +
      " asks for that)");
}

std::u16string Framework::NoWindowReason() {
  const std::u16string sdl = Text::Widen(SDL_GetError());
  // A driver the player named answers for itself; the window system's is
  // ours, and its one way to fail is a display it cannot reach.
  if (Platform::VideoDriverNamed()) return sdl;
  const std::string desktop = Platform::DesktopName();
  return Text::Widen("no display: " + (desktop.empty() ? std::string("DISPLAY is not set")
                                                       : "the display " + desktop + " does not answer")) +
         u" (" + sdl + u")";
}

void Framework::LogDisplayFormat(SDL_Surface* screen) {
  const SDL_VideoInfo* info = SDL_VideoWrapper::SDL_GetVideoInfo();
  DebugOut(u"Video memory available after screen surface created: ", info ? static_cast<int>(info->video_mem) : 0);
  DebugOut(u"fullScreen set: ", (screen->flags & SDL_FULLSCREEN) ? 1 : 0);
  DebugOut(u"doublebuf set: ", (screen->flags & SDL_DOUBLEBUF) ? 1 : 0);
  DebugOut(u"hwsurface set: ", (screen->flags & SDL_HWSURFACE) ? 1 : 0);
  const SDL_PixelFormat* f = screen->format;
  DebugOut(u"Display format: BitsPerPixel: ", f->BitsPerPixel);
  DebugOut(u"Display format: Rmask: ", static_cast<int>(f->Rmask));
  DebugOut(u"Display format: Gmask: ", static_cast<int>(f->Gmask));
  DebugOut(u"Display format: Bmask: ", static_cast<int>(f->Bmask));
  DebugOut(u"Display format: Amask: ", static_cast<int>(f->Amask));
  DebugOut(u"Display format: Rloss: ", f->Rloss);
  DebugOut(u"Display format: Gloss: ", f->Gloss);
  DebugOut(u"Display format: Bloss: ", f->Bloss);
  DebugOut(u"Display format: Aloss: ", f->Aloss);
  DebugOut(u"Display format: Rshift: ", f->Rshift);
  DebugOut(u"Display format: Gshift: ", f->Gshift);
  DebugOut(u"Display format: Bshift: ", f->Bshift);
  DebugOut(u"Display format: Ashift: ", f->Ashift);
  Debug::DebugFlush();
}

// ---------------------------------------------------------------- game options

bool Framework::AllowDoubleBufferMode() { return _gameOptions ? _gameOptions->_allowDoubleBuffered : true; }
int Framework::GetAppWidth() { return _gameOptions ? _gameOptions->_appWidth : 800; }
int Framework::GetAppHeight() { return _gameOptions ? _gameOptions->_appHeight : 600; }
int Framework::GetAppBytesPerPixel() { return _gameOptions ? _gameOptions->_appBytesPerPixel : 32; }
int Framework::GetAudioBufferSize() { return _gameOptions ? _gameOptions->_audioBufferSize : 2048; }
int Framework::GetCPUThreshold() { return _gameOptions ? _gameOptions->_cpuThreshold : 400; }

// ---------------------------------------------------------------- exit

std::u16string Framework::ExitMessageText(int quitCode) {
  switch (quitCode) {
    case -1: return u"SDL initialization failed.";
    case -2: return u"Only one copy of the game can run.";
    case -3:
    case -5:
    case -10: return u"Internal error.";
    case -4: return u"Initialization failed.";
    default: return std::u16string();
  }
}

void Framework::ExitChecks() {
  Resources::DeleteGlobals();
  Sound::DeleteGlobals();
  Channel::DeleteGlobals();
  const int code = Application::GetQuitCode();
  // Written to the log while it is still open; shown once it is closed.
  if (code < 0) {
    Debug note(u"Application", 0);
    note.DebugVar2(0, u"Application: %ls", ExitMessageText(code).c_str());
  }
  Debug::CloseDebugFile();
  // A code without a message has had its say where it quit.
  if (code < 0 && _startUpFault.empty() && !ExitMessageText(code).empty())
    Platform::ShowMessageBox("Application", Text::Narrow(ExitMessageText(code)));
  if (_mediaCenterLaunch) {
    const std::string shell = Platform::MediaCenterShellPath();
    if (!shell.empty() && File::Exists(Text::Widen(shell))) Platform::StartProgram(shell);
  }
}

// ---------------------------------------------------------------- start-up checks

bool Framework::OkToRun(int minimumVersion, const std::u16string& gamePath, bool singleInstance) {
  if (singleInstance) {
    std::string file = Platform::ProgramFilePath();
    file = file.substr(file.find_last_of('/') + 1);
    _applicationName = Text::Widen(file.substr(0, file.find('.')));
    // Named as the data folder is (the name up to its first dot), so that a
    // copy of the program under another name meets the same lock.
    _mutexName = CreateExclusionName(_applicationName, 3);
    const std::string dataFolder = File::GetAppDataFolderAsString();
    std::string cannotMake;
    _startUpFault.clear();
    _startUpEnd = StartUpEnd::kNone;
    if (!Platform::TakeInstanceLock(Text::Narrow(_mutexName), dataFolder, &cannotMake)) {
      // Another copy ends quietly; a lock that cannot be made says why.
      if (!cannotMake.empty()) {
        _startUpEnd = StartUpEnd::kDataFolder;
        _startUpFault = u"The lock that keeps a second copy from starting cannot be made: " + Text::Widen(cannotMake) +
                        u". Is the data folder writable?";
        Debug log(u"Framework", 0);
        log.DebugVar2(-1, u"%ls", _startUpFault.c_str());
        Platform::ShowMessageBox(Text::Narrow(_applicationName), Text::Narrow(_startUpFault));
      }
      return false;
    }
    // The only copy on this data folder: a temporary file left there (or in
    // the folders below it, the scrambled copies') of a file the program
    // writes is a save a killed run never finished, the file it would
    // replace intact. With local files the
    // saves go to the working folder and its cfg/ instead.
    const std::set<std::string> top = FilesWrittenAtTheTop();
    const auto ours = [&top](const std::string& file) { return WrittenByTheProgram(file, top); };
    std::vector<std::string> leftovers = Platform::RemoveUnfinishedReplacements(dataFolder, true, ours);
    if (Debug::GetForceLocalFiles() != 0) {
      for (const std::string& name : Platform::RemoveUnfinishedReplacements(".", false, ours))
        leftovers.push_back(name);
      for (const std::string& name : Platform::RemoveUnfinishedReplacements(
               "cfg", true, [&top](const std::string& file) { return WrittenByTheProgram("cfg/" + file, top); }))
        leftovers.push_back("cfg/" + name);
    }
    if (!leftovers.empty()) {
      Debug log(u"Framework", 0);
      for (const std::string& name : leftovers)
        log.DebugVar2(0, u"Removed %S, left by a save that did not finish", name.c_str());
    }
  }
  _OSVersionNum = DetermineOSVersion();
  if (minimumVersion >= 1 && !Platform::SystemVersionAllowed()) {
    Platform::ShowMessageBox("Unsupported OS",
                             "This version of the Operating System is not supported. The application requires "
                             "Windows Vista.");
    return false;
  }
  if (_OSVersionNum >= OS_VERSION_VISTA && minimumVersion != -1) return Platform::ParentalControlsAllow(Text::Narrow(gamePath));
  return true;
}

std::u16string Framework::CreateExclusionName(const std::u16string& name, int scope) {
  switch (scope) {
    case 1: {
      const std::string desktop = Platform::DesktopName();
      return desktop.empty() ? name : name + u"-" + Text::Widen(desktop);
    }
    case 2: {
      const unsigned long long session = Platform::SessionId();
      return name + Text::Format(u"-%08x%08x", static_cast<unsigned int>(session >> 32),
                                 static_cast<unsigned int>(session & 0xFFFFFFFFu));
    }
    case 3: {
      const std::string user = Platform::UserName();
      if (user.empty()) return name;
      return name + Text::Format(u"-%S-%S", Platform::HostName().c_str(), user.c_str());
    }
    default: return name;
  }
}

OS_VERSION Framework::DetermineOSVersion() {
  _OSVersionName = u"Version Undefined";
  _OSVersionNum = OS_VERSION_UNDEFINED;
  return _OSVersionNum;
}

OS_VERSION Framework::GetOSVersion() {
  if (_OSVersionNum == OS_VERSION_UNDEFINED) DetermineOSVersion();
  return _OSVersionNum;
}
