#pragma once
// The level chooser: a drop-down panel of the current game's puzzles, five
// styles (rows) of five levels (columns), each a button with four lights
// that tell its status (available, started, solved once, twice, three
// times), the style names, and a line of solved counts over every game.
// Clicking a level tells the owner; the panel's opening animation flickers
// the lights, then sets each button in turn, and takes no click meanwhile.
//
// The panel is the smart-screen layout "CFG_CHOOSE_LEVEL", whose objects
// the chooser binds by name: chooseButton1..25, light1..100 (four per
// button), status and styleName1..5.
#include <array>
#include <map>
#include <string>

#include "stagekit2/core/Debug.h"
#include "stagekit2/smart/Parent.h"
#include "stagekit2/stage/ButtonListener.h"

class CastMemberButton;
class CastMemberImage;
class CastMemberTextImage;
class ConfigFile;
class PlayerStats;
class SmartScreen;

class ChooseLevel : public Debug, public ButtonListener, public Parent {
 public:
  static constexpr int kLevels = 25;
  static constexpr int kLightsPerLevel = 4;
  static constexpr int kStyles = 5;
  // Centre of button 0 and the distance between neighbours.
  static constexpr int kOriginX = 229;
  static constexpr int kOriginY = 48;
  static constexpr int kCell = 51;
  static constexpr int kFirstButtonId = 1000;
  // Frames of the lights' sheet.
  enum LightFrame { kOff = 0, kAvailable = 1, kStarted = 4, kSolved = 5 };
  // States of the panel's opening animation and of its closing.
  enum PanelState { kFlicker = 1, kSetButtons = 2, kClosed = 3, kClosedResume = 4 };
  static constexpr int kFlickerMs = 50;
  static constexpr int kSetButtonMs = 20;
  static constexpr int kStartDelayMs = 100;
  static constexpr int kOpeningFlickers = 15;

  // None of the three is owned. The panel is made at once, in the stage's
  // current cast.
  ChooseLevel(Parent* owner, PlayerStats* stats, ConfigFile* descConfig);
  ~ChooseLevel() override;
  ChooseLevel(const ChooseLevel&) = delete;
  ChooseLevel& operator=(const ChooseLevel&) = delete;

  // Binds the panel's objects by name.
  void Engage(ScreenObject* object) override;
  // The panel's own states run the animation; a click on a level button,
  // once the animation is over, tells the owner its level (1-25).
  bool Notify(ScreenObject* object, int value, int kind, int action) override;

  // The game loaded, each button set at once to what it shows of it (the
  // rows the game lacks hidden), the animation started.
  void Open(int game);
  // The animation from the flicker: count flickers, then the buttons.
  void Start(int count);
  // The counts, the game's statuses (its first unsolved puzzle opened) and
  // its style names.
  void Load(int game);
  // "SolvedHere: a/b - Total: c/d" over every game the descriptions hold;
  // "StepsDone: a/b - ..." for a quest that keeps only its place. Such a
  // quest (its own file says so) records its steps as no solved puzzles: the
  // steps behind its place are what it has done, here and in the total, so
  // every game's page shows the same total.
  void ShowCounts(int game);
  // Button j (0-24) and its lights from puzzle j + 1's status; in a quest
  // that keeps only its place, the steps behind it show as done and the
  // step it stands at as the last played.
  void UpdateButton(int j);

  // The progress the chooser reads; the owner hands over a new one when it
  // opens another player's file.
  void SetPlayerStats(PlayerStats* stats) { _stats = stats; }
  PlayerStats* GetPlayerStats() const { return _stats; }

  SmartScreen* GetPanel() const { return _panel; }
  bool IsBusy() const { return _busy; }
  int GetStyles() const { return _styles; }
  CastMemberButton* GetButton(int j) const { return j >= 0 && j < kLevels ? _buttons[j] : nullptr; }
  // Light i (0-3) of button j.
  CastMemberImage* GetLight(int j, int i) const;
  CastMemberTextImage* GetStatusText() const { return _status; }
  CastMemberTextImage* GetStyleName(int k) const { return k >= 1 && k <= kStyles ? _styleNames[k - 1] : nullptr; }

 private:
  // The alpha of the texts' soft green shadow.
  static constexpr int kShadowAlpha = 128;

  void RunPanelState(int state);
  void SetLightFrame(int j, int i, int frame);
  int StylesOf(int game);
  // Game n's own file says it keeps only its place (read once per chooser).
  bool KeepsOnlyItsPlace(int game);
  // What game n (its statuses loaded) has done of its 5 x styles puzzles:
  // its solved puzzles, or the steps behind its place.
  int DoneIn(int game, int styles);
  // The status puzzle p shows, the first puzzle open to a quest, and the
  // puzzle played last, of the loaded game.
  int ShownStatus(int p) const;
  int FirstOpen() const;
  int LastPlayed() const;

  Parent* _owner;
  PlayerStats* _stats;
  ConfigFile* _descConfig;
  SmartScreen* _panel = nullptr;
  std::array<CastMemberButton*, kLevels> _buttons{};
  std::array<CastMemberImage*, kLevels * kLightsPerLevel> _lights{};
  CastMemberTextImage* _status = nullptr;
  std::array<CastMemberTextImage*, kStyles> _styleNames{};
  int _styles = 0;
  // The games' files read so far: whether each keeps only its place.
  std::map<int, bool> _placeOnly;
  // The loaded game keeps only its place; the step it stands at (1 = the first).
  bool _byPlace = false;
  int _place = 1;
  bool _busy = true;
  int _counter = 0;
};
