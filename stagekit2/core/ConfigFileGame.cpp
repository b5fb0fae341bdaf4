#include "stagekit2/core/ConfigFileGame.h"

#include <algorithm>
#include <vector>

#include "stagekit2/core/ConfigRange.h"
#include "stagekit2/core/Debug.h"
#include "stagekit2/core/File.h"
#include "stagekit2/core/FileTypes.h"
#include "stagekit2/core/SDL_VideoWrapper.h"

namespace {
constexpr const char16_t* kSection = u"game";
constexpr int kMostWindowsDelay = 100;
// The mixer's volumes, its channels (a mixer of thousands takes memory for
// nothing) and the sizes of its buffer.
constexpr int kMostVolume = 127;
constexpr int kMostAudioChannels = 256;
constexpr int kLeastAudioBuffer = 256;
constexpr int kMostAudioBuffer = 4096;
// The slowest the tester's clock runs.
constexpr int kMostTestSlow = 10;
// The difficulty slider's range.
constexpr int kMostDifficulty = 100;
// Bits a pixel of the screen: 16, or else 32.
constexpr int kHighColourBits = 16;
constexpr int kTrueColourBits = 32;
// The developer levels the games test (1 and 3): a value past them is no
// level at all, and leaves the developer mode off.
constexpr int kMostDevelopmentLevel = 3;
// The window's sides, in pixels: a side past the largest screens would ask
// for a surface that fills memory.
constexpr int kLeastWindowSide = 64;
constexpr int kMostWindowSide = 8192;
constexpr int kDefaultWidth = 800;
constexpr int kDefaultHeight = 600;
// A damaged options file is kept under its name followed by this.
constexpr const char16_t* kDamagedSuffix = u".damaged";

int ClampVolume(int volume) { return std::clamp(volume, 0, kMostVolume); }

int SnapDifficulty(int difficulty) {
  if (difficulty < 20) return 0;
  if (difficulty < 40) return 25;
  if (difficulty < 60) return 50;
  if (difficulty < 80) return 75;
  return 100;
}

// Filled while the library loads, read from then on.
std::vector<ConfigFileGame::OptionsReader>& OptionsReaders() {
  static std::vector<ConfigFileGame::OptionsReader> readers;
  return readers;
}

}  // namespace

bool ConfigFileGame::AddOptionsReader(OptionsReader reader) {
  if (reader) OptionsReaders().push_back(reader);
  return true;
}

ConfigFileGame::ConfigFileGame(const std::u16string& path) : ConfigFile(path, true, false, true, true) {
  SetDescription(u"ConfigFileGame");
  SetEncoding(ENCODING_8BIT);
  std::fill(std::begin(_gameOptions), std::end(_gameOptions), true);
  ReadOptions();
  // What a damaged file held is no option: a later save writes the player's
  // settings alone.
  if (keptAside) Entries().clear();
}

void ConfigFileGame::KeepAside() {
  if (GetEntries().empty()) return;
  // The file stays readable beside the options, as it was, for whoever wrote it.
  const std::u16string aside = File::ChooseWritePath(GetFileName() + kDamagedSuffix);
  const bool copied = File::Copy(File::ChooseReadPath(GetFileName()).c_str(), aside.c_str());
  DebugVar2(-1, u"%ls %ls kept as %ls; none of its lines is written back", GetFileName().c_str(),
            copied ? u"is" : u"cannot be", aside.c_str());
  keptAside = true;
}

ConfigFileGame::~ConfigFileGame() = default;

int ConfigFileGame::ReadVolume(const char16_t* key) {
  // Read as the other numbers are (a number past the int range stops at its
  // end), then kept to the mixer's range.
  return ConfigRange::Keep(this, kSection, key, ConfigRange::Whole(this, kSection, key, 64), 64, 0, kMostVolume);
}

// The order of the lookups is the order they have always had (it shows in
// the log of missing values).
void ConfigFileGame::ReadOptions() {
  // A missing file is quiet (every option takes its default); a damaged one
  // says so, while the log is still open: the file may well switch it off.
  if (NumErrors() == 0 && !DoesSectionExist(kSection)) {
    DebugVar2(-1, u"%ls has no [game] (damaged?): every option takes its default", GetFileName().c_str());
    KeepAside();
  } else {
    SayCutShort();
  }
  _musicVol = ReadVolume(u"musicvol");
  _soundsVol = ReadVolume(u"soundsvol");
  _difficulty = ConfigRange::Int(this, kSection, u"difficulty", 50, 0, kMostDifficulty);
  for (int k = 0; k < kGameOptionCount; ++k)
    _gameOptions[k] = ConfigRange::Flag(this, kSection, Debug::SPN(u"gameOption", k + 1), true);
  _voiceVol = ReadVolume(u"voicevol");
  _backgroundSounds = ConfigRange::Flag(this, kSection, u"backgroundSounds", true) ? 1 : 0;
  _inDevelopment = ConfigRange::IntOr(this, kSection, u"indevelopment", 0, kMostDevelopmentLevel, 0);
  if (_inDevelopment == 0) Debug::_AllowDebugDotText = false;
  _doHistory = ConfigRange::Flag(this, kSection, u"doHistory", false) ? 1 : 0;
  _debugAllowed = ValueAsBool(kSection, u"debugAllowed", false) ? 1 : 0;
  if (_debugAllowed == 1) Debug::_AllowDebugDotText = true;
  _highDetail = ValueAsBool(kSection, u"highdetail", true);
  _fullScreen = ValueAsBool(kSection, u"fullscreen", true);
  _betaTracker = ValueAsBool(kSection, u"betatracker", false);
  _fps = ValueAsBool(kSection, u"fps", false);
  _checkCpu = ValueAsBool(kSection, u"checkcpu", true);
  _cpuThreshold = ConfigRange::Whole(this, kSection, u"cputhreshold", 400);
  _appBytesPerPixel = ConfigRange::Whole(this, kSection, u"appbytesperpixel", kTrueColourBits);
  if (_appBytesPerPixel != kHighColourBits && _appBytesPerPixel != kTrueColourBits) {
    ConfigRange::Say(this, kSection, u"appbytesperpixel", ConfigRange::Text(this, kSection, u"appbytesperpixel", u""),
                     u"is neither 16 nor 32 (bits a pixel): 32 is used");
    _appBytesPerPixel = kTrueColourBits;
  }
  _appWidth = ConfigRange::IntOr(this, kSection, u"appwidth", kLeastWindowSide, kMostWindowSide, kDefaultWidth);
  _appHeight = ConfigRange::IntOr(this, kSection, u"appheight", kLeastWindowSide, kMostWindowSide, kDefaultHeight);
  // A tester's slow clock pauses 10 x the factor - 9 ms at each of its reads.
  _testSlow = ConfigRange::Int(this, kSection, u"testslow", 0, 0, kMostTestSlow);
  _testSlowToggleOnKeystroke = ConfigRange::Whole(this, kSection, u"testslowtoggleonkeystroke", 0);
  // 0 leaves the count to the framework.
  _audioChannels = ConfigRange::Keep(this, kSection, u"audiochannels",
                                     ConfigRange::Whole(this, kSection, u"audiochannels", 0), 0, 0, kMostAudioChannels);
  _cpuSbThreshold = ConfigRange::Whole(this, kSection, u"cpusbthreshold", 800);
  _videoMemThreshold = ConfigRange::Whole(this, kSection, u"videomemthreshold", 4096);
  _allowDoubleBuffered = ValueAsBool(kSection, u"allowdoublebuffered", true);
  // The mixer takes a multiple of 4 within 256..4096.
  _audioBufferSize = ConfigRange::Keep(this, kSection, u"audiobuffersize",
                                       ConfigRange::Whole(this, kSection, u"audiobuffersize", 2048), 2048,
                                       kLeastAudioBuffer, kMostAudioBuffer) &
                     ~3;
  // Paused twice a frame: past a tenth of a second the game stops answering.
  _windowsDelay = ConfigRange::Int(this, kSection, u"windowsdelay", 1, 0, kMostWindowsDelay);
  _scrollBackground = ConfigRange::Whole(this, kSection, u"scrollbackground", 0);
  _paintAll = ConfigRange::Whole(this, kSection, u"paintall", 0);
  _useNewSetFrame = ConfigRange::Whole(this, kSection, u"usenewsetframe", 1);
  _stretchWideScreen = ConfigRange::Whole(this, kSection, u"stretchwidescreen", 1);
  _useSpecialAlphaBlit = ConfigRange::Whole(this, kSection, u"usespecialalphablit", 1);
  _useCenterInXYTransform = ConfigRange::Whole(this, kSection, u"usecenterinxytransform", 1);
  _startAsSuperUser = ConfigRange::Whole(this, kSection, u"startassuperuser", 0);
  _forceDelayLoad = ConfigRange::Whole(this, kSection, u"forcedelayload", 0);

  // A scrolling background changes the whole screen every frame.
  if (_scrollBackground == 1) _paintAll = 1;
  SDL_VideoWrapper::ForceStretch(_stretchWideScreen);
  SDL_VideoWrapper::UseSpecialAlphaBlit(_useSpecialAlphaBlit);
  for (OptionsReader reader : OptionsReaders()) reader(*this);

  Debug::SaveCrashCheck(ConfigRange::Whole(this, kSection, u"savecrashes", 0));
  const bool useDebugVar = ConfigRange::Whole(this, kSection, u"usedebugvar", 0) == 1;
  // On from 1 up: a fraction below 1 truncates to 0.
  _splashBypass = ConfigRange::Whole(this, kSection, u"splashbypass", 0) >= 1;
  Debug::UseDebugVar(useDebugVar);
}

void ConfigFileGame::FlushIf(bool flush) {
  if (flush) Flush();
}

void ConfigFileGame::StoreVolume(int& field, const char16_t* key, int volume, bool flush) {
  field = ClampVolume(volume);
  Write(kSection, key, field);
  FlushIf(flush);
}

void ConfigFileGame::StoreBool(const char16_t* key, bool on) { Write(kSection, key, on ? 1 : 0); }

void ConfigFileGame::SetMusicVolume(int volume, bool flush) { StoreVolume(_musicVol, u"musicvol", volume, flush); }

void ConfigFileGame::SetSoundsVolume(int volume, bool flush) {
  StoreVolume(_soundsVol, u"soundsvol", volume, flush);
}

void ConfigFileGame::SetVoiceVolume(int volume, bool flush) { StoreVolume(_voiceVol, u"voicevol", volume, flush); }

void ConfigFileGame::SetDifficulty(int difficulty, bool flush) {
  _difficulty = SnapDifficulty(difficulty);
  _gameSettingsChanged = true;
  Write(kSection, u"difficulty", _difficulty);
  FlushIf(flush);
}

void ConfigFileGame::SetGameOption(int index, bool on, bool flush) {
  if (index < 0 || index >= kGameOptionCount) {
    DebugVar2(0, u"Game option %d does not exist (0 to 19); ignored", index);
    return;
  }
  _gameSettingsChanged = true;
  _gameOptions[index] = on;
  StoreBool(Debug::SPN(u"gameOption", index + 1).c_str(), on);
  FlushIf(flush);
}

void ConfigFileGame::SetHighDetail(bool on, bool flush) {
  _highDetail = on;
  StoreBool(u"highdetail", on);
  Write(kSection, u"checkcpu", 0);
  FlushIf(flush);
}

void ConfigFileGame::SetFullScreen(bool on, bool flush) {
  _fullScreen = on;
  StoreBool(u"fullscreen", on);
  FlushIf(flush);
}

void ConfigFileGame::SetAllowDoubleBuffered(bool on, bool flush) {
  _allowDoubleBuffered = on;
  StoreBool(u"allowdoublebuffered", on);
  FlushIf(flush);
}
