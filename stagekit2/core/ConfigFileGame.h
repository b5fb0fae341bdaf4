#pragma once
// The game options file "game.cfg": volumes, difficulty, twenty numbered game
// options, screen and timing settings and developer switches, read from
// section "game" into public fields when the file is opened. Always the plain
// file (never a scrambled copy); a missing file is silent and gives defaults,
// a damaged one (no [game]) gives them too and is kept aside, never rewritten.
#include <string>

#include "stagekit2/core/ConfigFile.h"

class ConfigFileGame : public ConfigFile {
 public:
  static constexpr int kGameOptionCount = 20;

  explicit ConfigFileGame(const std::u16string& path);
  ~ConfigFileGame() override;

  // Told each time the options are read, for the switches a layer above
  // keeps itself (the stage's sprite sheets and texture maps register theirs
  // when the library loads). Add readers only then: the list has no lock.
  // True, so that a constant of the registering file can add its reader.
  using OptionsReader = void (*)(const ConfigFileGame& options);
  static bool AddOptionsReader(OptionsReader reader);

  // Setters store the value, write its key into section "game" and write the
  // file at once when flush is true.
  // Volumes are clamped to 0..127.
  void SetMusicVolume(int volume, bool flush);
  void SetSoundsVolume(int volume, bool flush);
  void SetVoiceVolume(int volume, bool flush);
  // Snapped to 0, 25, 50, 75 or 100.
  void SetDifficulty(int difficulty, bool flush);
  // index 0..19 ("gameOption1".."gameOption20"); other indexes are ignored.
  void SetGameOption(int index, bool on, bool flush);
  // Also stores "checkcpu" 0, so the CPU check no longer overrides the choice.
  void SetHighDetail(bool on, bool flush);
  void SetFullScreen(bool on, bool flush);
  void SetAllowDoubleBuffered(bool on, bool flush);

  int _musicVol = 64;
  bool _gameOptions[kGameOptionCount];
  int _difficulty = 50;
  int _soundsVol = 64;
  int _voiceVol = 64;
  bool _highDetail = true;
  bool _fullScreen = true;
  bool _betaTracker = false;
  bool _fps = false;
  bool _checkCpu = true;
  int _cpuThreshold = 400;
  int _cpuSbThreshold = 800;
  int _videoMemThreshold = 4096;
  int _appBytesPerPixel = 32;
  int _appWidth = 800;
  int _appHeight = 600;
  int _testSlow = 0;
  int _testSlowToggleOnKeystroke = 0;
  int _audioChannels = 0;
  int _backgroundSounds = 1;
  int _inDevelopment = 0;
  int _doHistory = 0;
  int _debugAllowed = 0;
  bool _allowDoubleBuffered = true;
  int _audioBufferSize = 2048;
  int _scrollBackground = 0;
  int _paintAll = 0;
  int _windowsDelay = 1;
  int _useNewSetFrame = 1;
  int _stretchWideScreen = 1;
  int _useSpecialAlphaBlit = 1;
  int _useCenterInXYTransform = 1;
  int _startAsSuperUser = 0;
  bool _splashBypass = false;
  int _forceDelayLoad = 0;
  // Set by SetDifficulty and SetGameOption; the game reads and clears it to
  // restart its play with the new settings.
  bool _gameSettingsChanged = false;

 private:
  void ReadOptions();
  // A file without [game] (damaged): a copy of it is kept beside the file,
  // and nothing it holds is written back with the options.
  void KeepAside();
  bool keptAside = false;
  // A volume of [game], 0 to 127 (64 when missing); one outside is said.
  int ReadVolume(const char16_t* key);
  void StoreVolume(int& field, const char16_t* key, int volume, bool flush);
  void StoreBool(const char16_t* key, bool on);
  void FlushIf(bool flush);
};
