#pragma once
// The base of every game screen (the main puzzle, each mini-game, the story
// book and the finale): the contract between a screen and the screen flow
// MyScript. MyScript builds the game and runs its driver MiniScript as a
// sub-script; the driver takes the game through the lifecycle states 300 to
// 319 (build the screens, start play, check a solve, leave, ...) and hands
// every other state to the game's own DoState, where games number their
// states from 350. The virtual operations below are what a game fills in;
// the base versions do nothing unless said.
//
// Split by concern: MiniGame.cpp (construction, the lifecycle, keys,
// helps), MiniGameHud.cpp (the HUD, its buttons, clocks and texts, the
// flashlight), MiniGameSetup.cpp (the puzzle's section, picture, seed,
// title and saying), MiniGameHelp.cpp (help scenes, music, game options and
// the help tour), MiniGameResults.cpp (attempts, best times and the play
// history), MiniGamePieces.cpp (reward pieces, the coin meter, the time
// bonus) and MiniGameChooser.cpp (the level chooser).
#include <SDL.h>

#include <string>
#include <utility>
#include <vector>

#include "stagekit2/base/Pt.h"
#include "stagekit2/core/Debug.h"
#include "stagekit2/smart/ImageDropOwner.h"
#include "stagekit2/smart/KeyboardOwner.h"
#include "stagekit2/smart/Parent.h"
#include "stagekit2/stage/ButtonListener.h"
#include "stagekit2/stage/InputCatcher.h"
#include "tanglor3/shell/GameOption.h"

class AnimationManager;
class Cast;
class CastMemberButton;
class CastMemberImage;
class CastMember;
class CastMemberTextImage;
class Canvas;
class ChooseLevel;
class ConfigFile;
class ConfigFileGame;
class CutScene;
class LogFile;
class MiniScript;
class Music;
class MyScript;
class Piece;
class PlayerStats;
class SmartScreen;
struct ScreenObject;

class MiniGame : public Debug,
                 public ButtonListener,
                 public InputCatcher,
                 public KeyboardOwner,
                 public ImageDropOwner,
                 public Parent {
 public:
  // The driver's lifecycle states; games number their own from kFirstGameState.
  enum LifecycleState {
    kInitialize = 300,
    kStartPlay = 301,
    kAfterSolved = 302,
    kHeartbeat = 303,
    kFadeAway = 304,
    kSolved = 305,
    kCheckSolved = 307,
    kAfterHelp = 310,
    kEndOfPlay = 311,
    kWinMusic = 312,
    kHelpFinished = 313,
    kTimeBonus = 314,
    kTimeBonusEnd = 315,
    kLeave = 316,
    kEndChooseLevel = 317,
    kEndChooseLevelResume = 318,
    kNextPuzzle = 319,
    kFirstGameState = 350,
  };
  static constexpr int kStartPlayMs = 50;
  static constexpr int kHeartbeatMs = 2000;
  static constexpr int kScreenFadeMs = 1000;
  // The end help of quest step topic t plays as t + this.
  static constexpr int kEndHelpOffset = 9990;
  static constexpr int kEndHelpCount = 10;

  // Builds nothing of the screen yet: the driver is hooked in as MyScript's
  // sub-script and asked for state 300.
  explicit MiniGame(MyScript* script);
  // The player's hints kept, the screens destroyed, the driver deleted.
  ~MiniGame() override;
  MiniGame(const MiniGame&) = delete;
  MiniGame& operator=(const MiniGame&) = delete;

  // Called by MyScript before it deletes the game: every piece leaves the
  // stage, the driver and the input catcher are unhooked.
  void Shutdown();

  // ---- what a game fills in, in the order of the contract ----
  virtual void ClearPieces(bool final) {}
  // Every frame while the game runs and has the focus.
  virtual void DoIt();
  // State 300: the game's screen and the HUD. Overrides call it first.
  virtual void Initialize();
  virtual void PuzzleSolved() {}
  // The HUD's next and prev: the puzzle again from its start.
  virtual void Restart();
  // In a quest the step's end help once, else the next puzzle.
  virtual void LeaveGame();
  virtual void NewPuzzle() {}
  virtual void MoveHoverText(int x, int y);
  virtual void StartPlay() {}
  virtual void LogDebugStatus() {}
  virtual void DoState(int state) {}
  virtual void ShowHint(int value) {}
  virtual void ReadOptions() {}
  virtual void CheckSolved() {}
  // The countdown reached 0.
  virtual void TimesUp();
  virtual void MouseMoved(int x, int y) {}
  // Why the skip button is off, said under it while the pointer is on it
  // (empty: nothing is said).
  virtual std::u16string SkipOffWords() { return {}; }
  virtual void Skip();
  // The next and previous saying of the sayings panel.
  virtual void NextStyle();
  virtual void PrevStyle();
  // The resume mark: now, in whole seconds.
  virtual void Resume();
  // A mouse button went down anywhere, before the press reaches what it falls on.
  virtual void PlayerPressed() {}
  virtual void ShowGameHelp() {}
  virtual void TallyScore(bool skipped) {}
  // The choice of the game's own menu dialog (999).
  virtual void DialogButtonClicked(int dialog, int choice, int mouseButton) {}
  // Shown after the title in developer captions.
  virtual std::u16string GetDebugLabel();
  virtual void OnSpaceKey() {}

  // ---- interfaces ----
  void ButtonClicked(int id, int button) override {}
  void MouseDown(int x, int y, int button, bool taken) override {}
  void MouseDrag(int x, int y, bool taken) override { MouseMove(x, y, taken); }
  void MouseMove(int x, int y, bool taken) override;
  // Space, then the developer keys (game.cfg "indevelopment" and a level
  // above Player); nothing while paused or while the chooser is open.
  bool OnKey(SDLKey key, SDLMod mod) override;
  // The console's "m" sets the music code.
  bool OnCheatCode(char16_t letter, int number, std::u16string text) override;
  void ScreenLoadComplete() override {}
  // The level chooser (MiniGameChooser.cpp).
  void LevelSelected(int level) override;
  void EndChooseLevel() override;
  void EndChooseLevelResume() override;

  // ---- the lifecycle's services ----
  // Input locked, the solved check after ms.
  void ScheduleSolvedCheck(int ms);
  // Outside a quest straight to state after delay; in a quest the step's
  // help (step count + 10) x 100 + topic first.
  void ChangeStateWithHelp(int topic, int state, int delay);
  // State 310: the next step's help, or the remembered state.
  void ContinueAfterHelp();
  // State 313: the HUD back on and the state given to ShowHelp.
  void HelpFinished();
  // State 302: the same puzzle again (free play, gameOption12) or leave.
  void AfterSolved();
  // The game cannot be played with its files (a picture that cannot serve, a
  // board that is not there): why is logged once, the driver runs no further
  // state (no check, no win, nothing scored) and the screen leaves for the menu.
  void CannotPlay(const std::u16string& why);
  bool CannotBePlayed() const { return cannotPlay; }
  // Whether member, showing picture, can serve as a piece: its frames are at
  // least a pixel each way and no larger than the screen. When not, the game
  // cannot be played, and the line names the picture and its frame size.
  bool PictureServes(CastMember* member, const std::u16string& picture);
  // A key of [globals] this game's file must give (its default does not
  // serve this game): named once when missing, with what comes of it.
  void NeedGlobal(const char16_t* key, const std::u16string& without);

  // ---- the HUD, its buttons, clocks and texts (MiniGameHud.cpp) ----
  // Binds the named objects of the HUD and of the game's screen.
  void Engage(ScreenObject* object) override;
  // The HUD's buttons; true when the event was one of them.
  bool Notify(ScreenObject* object, int value, int kind, int action) override;
  // The HUD's buttons on or off together.
  void EnableButtons(bool on);
  // The hints, 0 to 999, shown and kept; the hint button follows them.
  void SetHints(int n);
  // Outside a quest the count-up clock runs from now on (while playing).
  void StartClock();
  // The count-up clock's seconds, shown as m:ss in scoreTotal.
  void ShowElapsed(int seconds);
  // The countdown's seconds, when the game has one, shown as m:ss in line1.
  void SetTimeLeft(int seconds);
  // line0 and line1 as the HUD gives them: at their places, the hint
  // count's label and nothing. A game that lends them out and plays its
  // puzzles in place gives them back with this.
  void ShowHudLines();
  // A game's task, whole, running on past the right of its box when it is
  // wider: on line1, in a quest as in free play (line0 keeps its label).
  void ShowTask(const std::u16string& task);
  // Seconds off the countdown, never below 0.
  void SubtractTime(int seconds);
  // The counter starts again at n (not below 0).
  void StartTimer(int n);
  void ShowNumber(int n);
  // In a quest only: the score and the quest's total, grouped.
  void SetScore(int n);
  void SetCounter(int n);
  int GetPauseState();
  // A pause stops the stage's clock, which would hold a button's hover label
  // half faded over the dimmed screen: it goes at once.
  void HideHoverLabel();
  // The skip button's line follows the pointer on and off the button.
  void SayWhySkipIsOff(int x, int y);
  // A whole number from a to b, both included, from the C runtime's generator.
  int RandomBetween(int a, int b);
  // The screen fades in with MyScript as the fade's listener.
  void FadeInScreen();
  // The clocks' step of DoIt.
  void RunClocks();
  // The flashlight: 20 x 10 dark tiles over the screen and a spot of the
  // picture registered as spotImage that follows the pointer.
  void MakeFlashlight(const std::u16string& spotImage);
  // The spot moved: tiles under it hide, the others show.
  void MoveFlashlight(int x, int y);
  // The spot goes; every tile shows and fades away.
  void RevealFlashlight();
  // Made and placed with its centre at (x, y), but dark only once lit.
  void PrepareFlashlight(const std::u16string& spotImage, int x, int y);
  // The tiles darken the screen again, except under the spot.
  void LightFlashlight();
  bool IsFlashlightRevealed() const { return flashlight.revealed; }

  // ---- the puzzle, its picture, seed, title and saying (MiniGameSetup.cpp) ----
  // The puzzle MyScript plays: number, section, help topics, saying sections.
  void LoadPuzzleSection();
  // The puzzle's picture: its imgName, or path + number + ext, else puzzle
  // 1's once, else the sliders' first picture.
  std::u16string GetPictureName();
  // The seed of the attempt: seed1, else from the tick count (1 to 32767).
  void SeedPuzzle();
  // The editor's save of the seed as seed1.
  void SaveSeed();
  // The editor's save of the puzzle in play as puzzle n: its section emptied
  // and written anew by SaveOptions, and the window's title says so.
  void SavePuzzle(int n);
  // What a game's editor keeps of a puzzle in its section; nothing here.
  virtual void SaveOptions() {}
  // Waits until the group of CFG_IMAGES is loaded.
  void LoadImageGroup(const std::u16string& group);
  // "<style name> - <k>" of puzzle n (five puzzles a style), or "No Style Found".
  std::u16string SelectStyle(int n);
  // The best time, the caption and the HUD's title.
  void ShowTitle();
  void LogStatus(const std::u16string& text);
  void LogResourceCounts();
  // The sayings panel slides in with the puzzle's saying; false without one.
  bool ShowSaying();
  void HideSaying();
  // The HUD's more: the long saying takes the short one's place.
  void ShowLongSaying();
  void SlideInDescription(const std::u16string& text);
  // The look of a game's own text: blue (dark blue), a black shadow, shown
  // at (x, y) with its justification; inFront keeps it before the top panel.
  void StyleText(bool dark, CastMemberTextImage* text, int x, int y, int justify, bool inFront);

  // ---- help scenes, music and options (MiniGameHelp.cpp) ----
  // game.cfg "gameOption<i + 1>" for i from 0 to 19, else -1.
  int GetGameOption(int i);
  bool GameOptionOn(GameOption::Index option) { return GetGameOption(option) == 1; }
  // A help scene of CFG_HELP, in a quest, in the player's first meeting with
  // the game (in free play too), or when forced; without one the game goes
  // on to nextState after 10 ms.
  void ShowHelp(int topic, int nextState, bool shared);
  // The player has never been shown this game's help (or the puzzle's, met
  // apart): the first help the game shows plays whatever the mode. Its end
  // records it in the player's progress, and from then on free play shows no
  // help (the HUD's ? does).
  bool FirstMeeting();
  // The meeting the puzzle's helps belong to: the game's (empty), or the name
  // of one apart for helps whose rules differ from the game's usual ones.
  std::u16string HelpMeeting();
  // Whether a game's own helps (not the notes, not a forced help) play here:
  // always in The Quest; in a tour and in free play only in a first meeting,
  // as it stood when the puzzle was set up (so a puzzle's second help still
  // follows its first), since a tour replays games the player has met.
  bool GameHelpsHere();
  // The help scenes option is on (and the makers' level 3 does not skip them).
  bool HelpScenesOn();
  void EndHelp(bool notify);
  // Ends the help and asks MyScript for the puzzle again.
  void RestartPuzzle();
  // What the HUD's restart button does once it may: the puzzle again, its
  // music kept, the button's click played as it begins.
  void RestartByButton();
  void PlayMusicFile(const std::u16string& name);
  void PlayMusic();
  void PlayWinMusic();
  // The moment a solved board stands before the game goes on: the title
  // says so, swelling, and the solved chime plays.
  void ShowSolved();
  // The developer's tour of every help text of the sayings file.
  void StartHelpTour();
  void BrowseHelpTopics();
  bool IsTourActive() const { return help.tourFamily != 0; }

  // ---- attempts, best times and the play history (MiniGameResults.cpp) ----
  // The history file opened; the first game of the run writes its heading.
  void OpenHistory();
  // Every NewPuzzle starts with it: the start recorded, the round's counts reset.
  void BeginPuzzle();
  void ResetRoundStats();
  // One move of the player.
  void CountAction();
  // Once per solved puzzle, before the win sequence.
  void RecordWin();
  void LogLost();
  // A run that ends lost where a longer run is the better result (time
  // survived): its time may still be the best, but it solves nothing.
  void RecordLoss();
  // An unfinished attempt logged, the file closed.
  void CloseHistory();
  // The attempt's line: 0 "Did Not Finish", 1 "Won", 2 "Lost".
  void LogResult(int result);
  void ShowBestTime();
  // Free play: the attempt's time stored when it betters the puzzle's best.
  void KeepBestTime();
  void AddSpeedBonus();
  // In a quest, the puzzle's score goes into the player's quest total, which
  // the HUD shows and the progress file keeps.
  void BankScore();
  // A new run: the next game writes the history's heading again.
  static void StartNewRun();

  // ---- reward pieces and the coin meter (MiniGamePieces.cpp) ----
  // The coins a mini-game's reward showers step or draw through.
  static constexpr int kCoinPictures = 14;
  // A reward coin pops up at this size (tenths), a small one at the other.
  static constexpr int kCoinScaleTenths = 4;
  static constexpr int kSmallCoinScaleTenths = 2;
  // Where a loose piece w x h let go at (x, y) stays: at most half off the
  // top and left edges, and back inside by a margin once past the right or
  // bottom edge of the screen.
  static Pt KeepOnScreen(int x, int y, int w, int h);
  // A coin (or reward) of picture number picture over target; see Piece.
  Piece* SpawnPiece(CastMember* target, int picture, int delay, bool inTarget, bool fall, int scaleTenths);
  Piece* SpawnPiece(CastMember* target, int picture, int delay, bool inTarget);
  // A coin reached the meter; five make a hint.
  void AddCoin(Piece* piece);
  // The piece leaves the list and the stage, which deletes it.
  void RemovePiece(Piece* piece);
  void RemoveAllPieces();
  int GetCoinMeterPriority();
  // The time bonus of states 314 and 315; nothing starts it in this game.
  virtual void AwardTimeBonusStep();
  // A 100 x 100 copy of canvas above and left of the snapshot point, as a piece.
  Piece* TakeSnapshot(Canvas* canvas);

  // ---- the level chooser (MiniGameChooser.cpp) ----
  void OpenChooseLevel();
  bool IsChooserOpen() const { return chooserOpen; }
  ChooseLevel* GetChooser() const { return chooser; }
  CastMemberImage* GetChooserVeil() const { return chooserVeil; }
  CastMemberButton* GetChooserClose() const { return chooserClose; }

 private:
  // The title, the countdown line and the picture steps stand below the HUD's
  // top bar, where the chooser's first rows drop: behind the veil while it is
  // open (true), back where they were once it is closed (false).
  void VeilHudBelowTheBar(bool veiled);

 public:

  // ---- what the driver, MyScript and tests read ----
  MyScript* GetMyScript() const { return myScript; }
  MiniScript* GetMiniScript() const { return miniScript; }
  // State 311: the game's play has ended (F1 toggles it too).
  void SetEndOfPlay(int on) { clocks.endOfPlay = on; }
  // State 315: the HUD's time-bonus banner fades away.
  void FadeOutTimerBonus();
  SmartScreen* GetGameScreen() const { return gameScreen; }
  // Priority p relative to the game screen (p itself without one).
  int ScreenPriority(int p) const;
  SmartScreen* GetHudScreen() const { return files.hudScreen; }
  int GetPuzzleNumber() const { return puzzleNumber; }
  const std::u16string& GetPuzzleSection() const { return puzzleSection; }
  int GetAccessLevel() const { return accessLevel; }
  int GetSeed() const { return seedInUse; }
  bool IsSeedChosen() const { return seedChosen; }
  int GetEndOfPlay() const { return clocks.endOfPlay; }
  int GetMusicCode() const { return files.musicCode; }
  int GetStepCount() const { return help.stepCount; }
  Music* GetMusic() const { return help.music; }
  CutScene* GetHelpScene() const { return helpScene; }
  CastMemberTextImage* GetTitle() const { return hud.theTitle; }
  int GetHelpTopic1() const { return help.helpTopic1; }
  int GetHelpTopic2() const { return help.helpTopic2; }
  int GetHints() const { return clocks.hints; }
  int GetTimeLeft() const { return timeLeft; }
  bool IsCountUpStopped() const { return clocks.countUpStopped; }
  // Quest (non-zero) or free play, as MyScript's flow gave it.
  int GetQuestMode() const { return questMode; }
  PlayerStats* GetPlayerStats() const { return playerStats; }
  bool IsInputLocked() const { return inputLocked; }
  // The reward pieces alive.
  const std::vector<Piece*>& GetPieces() const { return pieces; }
  // Tests play a screen in a mode, at a puzzle or with its input open
  // without the flow that sets these.
  void SetQuestMode(int on) { questMode = on; }
  void SetPuzzleNumber(int n) { puzzleNumber = n; }
  void SetInputLocked(bool on) { inputLocked = on; }

  // Set first by the destructor and by MyScript before Shutdown: removed
  // pieces are deleted at once instead of animated away.
  int destroying = 0;
  // Games and the chooser set it while the player plays a puzzle.
  bool playing = false;
  // Set while the mouse holds one of the game's pieces: no pause meanwhile.
  int pieceHeld = 0;
  // The HUD's menu button, when the game shows one.
  CastMemberButton* GetMenuButton() const { return hud.menuButton; }
  // A puzzle the player is playing, whose board leaving or starting over
  // would throw away: its attempt is open (neither won nor lost yet). The
  // story book and the finale hold none.
  virtual bool PuzzleInPlay() const { return attemptOpen && !cannotPlay && destroying == 0; }

  // The HUD's members, bound by name when the HUD screen loads.
  struct HudMembers {
    CastMemberButton* menuButton = nullptr;
    CastMemberButton* skipButton = nullptr;
    CastMemberButton* helpButton = nullptr;
    CastMemberButton* pauseButton = nullptr;
    CastMemberButton* restartButton = nullptr;
    CastMemberButton* hintButton = nullptr;
    CastMemberButton* nextButton = nullptr;
    CastMemberButton* prevButton = nullptr;
    CastMemberImage* moreButton = nullptr;
    CastMemberButton* chooseLevelButton = nullptr;
    CastMemberImage* okButton = nullptr;
    CastMemberImage* chooseLevelDropDown = nullptr;
    CastMemberImage* statusLight = nullptr;
    CastMemberImage* flare = nullptr;
    CastMemberImage* timerBonus = nullptr;
    CastMemberImage* fullTop = nullptr;
    CastMemberImage* gloamTopArea = nullptr;
    CastMemberImage* coinTop = nullptr;
    CastMemberImage* lowTextBox = nullptr;
    CastMemberImage* hoverText = nullptr;
    CastMemberTextImage* line0 = nullptr;
    CastMemberTextImage* line1 = nullptr;
    CastMemberTextImage* theTitle = nullptr;
    CastMemberTextImage* hintCounter = nullptr;
    CastMemberTextImage* counter = nullptr;
    CastMemberTextImage* score = nullptr;
    // The line under a skip button that is off, saying why.
    CastMemberTextImage* skipWhy = nullptr;
    CastMemberTextImage* scoreTotal = nullptr;
    CastMemberTextImage* description = nullptr;
    CastMemberTextImage* descriptionFull = nullptr;
  };
  const HudMembers& GetHud() const { return hud; }
  // The screens and files beside the game's own, its file's [globals] and
  // the puzzle's keys.
  struct FilesAndPuzzle {
    std::u16string gameConfigName;
    ConfigFile* descConfig = nullptr;
    ConfigFile* ismConfig = nullptr;
    SmartScreen* hudScreen = nullptr;
    int doHistory = 0;
    int basePicture = 1;
    int sayingNumber = 0;
    std::u16string sayingSection;
    // The picture of the puzzle.
    std::u16string pictureName;
    // GetPictureName's fallback: the next LoadPuzzleSection loads this puzzle
    // (once) instead of MyScript's, which stays as it is.
    int puzzleOverride = 0;
    // [globals] of the game's file.
    int musicCode = 211;
    int nextPrev = 0;
    int lowPic = 1;
    int highPic = 25;
    int rulesIdx = 1;
    std::u16string ism;
    int randomIsm = 0;
  };
  const FilesAndPuzzle& GetFiles() const { return files; }
  // What a game allows and asks of the HUD and the flow.
  struct PlayRules {
    int countdownEnabled = 0;
    bool hintsAllowed = false;
    int freeHints = 0;
    int skipScores = 0;
    int skipDisabled = 0;
    bool noFadeIn = false;
    int sayingFollowsPuzzle = 0;
    int higherTimeBetter = 0;
    int skipNextReset = 0;
    // The HUD's lock of the hint button.
    bool hintLocked = false;
  };
  const PlayRules& GetRules() const { return rules; }
  // Clocks and counts.
  struct ClockCounts {
    int hints = 0;
    bool timedOut = false;
    bool countUpStopped = false;
    // The last whole second the clocks saw; -1 starts them with the
    // TIMER_START sound, -2 silently.
    int secondMark = -1;
    int resumeMark = 0;
    int endOfPlay = 0;
    bool countUpOn = false;
    int elapsed = 0;
    int scoreValue = 0;
    int questTotal = 0;
    int counterValue = 0;
    int timerStart = 0;
    int hintsUsed = 0;
  };
  const ClockCounts& GetClocks() const { return clocks; }
  // Help scenes, music and the developer's help tour.
  struct HelpAndMusic {
    int helpTopic1 = 0;
    int helpTopic2 = 0;
    int helpNextState = 0;
    bool forceHelp = false;
    int stepCount = 0;
    Music* music = nullptr;
    bool keepMusic = false;
    bool fadeInPending = false;
    // The developer's help tour: family (0 off).
    int tourFamily = 0;
  };
  const HelpAndMusic& GetHelpState() const { return help; }
  // The time bonus: pieces awarded so far (a game sets 1 as it starts a
  // puzzle) of bonusPieces; the snapshot's piece and the point it is taken around.
  struct RewardState {
    int bonusAwarded = 0;
    int bonusPieces = 0;
    Piece* snapshot = nullptr;
    Pt snapshotPoint;
  };
  const RewardState& GetRewards() const { return rewards; }
  // The flashlight: a spot that follows the pointer over dark tiles.
  struct FlashlightParts {
    CastMemberImage* spot = nullptr;
    std::vector<CastMemberImage*> tiles;
    bool revealed = false;
  };
  const FlashlightParts& GetFlashlight() const { return flashlight; }
  // When the open attempt started, in stage time.
  unsigned int GetAttemptStart() const { return attemptStartMs; }

 protected:
  HudMembers& Hud() { return hud; }
  const HudMembers& Hud() const { return hud; }
  FilesAndPuzzle& Files() { return files; }
  const FilesAndPuzzle& Files() const { return files; }
  PlayRules& Rules() { return rules; }
  const PlayRules& Rules() const { return rules; }
  ClockCounts& Clocks() { return clocks; }
  const ClockCounts& Clocks() const { return clocks; }
  HelpAndMusic& HelpState() { return help; }
  const HelpAndMusic& HelpState() const { return help; }
  RewardState& Rewards() { return rewards; }
  const RewardState& Rewards() const { return rewards; }
  FlashlightParts& Flashlight() { return flashlight; }
  bool InDevelopment();
  // game.cfg's options, and the main stage (either may be missing).
  static ConfigFileGame* GameOptions();
  static AnimationManager* MainStage();
  // The HUD's texts and its buttons' hover boxes, bound by name.
  void EngageText(const std::u16string& name, CastMemberTextImage* text);
  void BindHoverBoxes(ScreenObject* object);
  // The next seed of developer key r: 1, 2, 3 ... for the life of the program.
  static int NextDeveloperSeed();

  MyScript* myScript;
  Cast* cast = nullptr;
  PlayerStats* playerStats = nullptr;
  MiniScript* miniScript = nullptr;
  ConfigFile* gameConfig = nullptr;
  SmartScreen* gameScreen = nullptr;
  int questMode = 0;
  int accessLevel = 0;

  // The puzzle.
  int puzzleNumber = 0;
  std::u16string puzzleSection;

  // Flags the games set.
  bool inputLocked = false;
  int puzzleOpen = 0;

  // The attempt at the puzzle, for the play history.
  LogFile* history = nullptr;
  int bestTime = 0;

  // The reward pieces alive.
  std::vector<Piece*> pieces;

  // How far below the top the chooser drops (the main puzzle uses 100).
  int chooserOffset = 0;

 private:
  HudMembers hud;
  FilesAndPuzzle files;
  PlayRules rules;
  ClockCounts clocks;
  HelpAndMusic help;
  RewardState rewards;
  FlashlightParts flashlight;
  // The level chooser.
  ChooseLevel* chooser = nullptr;
  unsigned int attemptStartMs = 0;
  int actions = 0;
  int longestPause = 0;
  // The puzzle.
  std::u16string secondSayingSection;
  // The section's seed1 (0: from the clock), and the seed in use.
  int seedValue = 0;
  int seedInUse = 0;
  // Developer key r chose the seed: the next start keeps it.
  bool seedChosen = false;
  // The picture of the puzzle and the keys that name it.
  std::u16string picturePath;
  std::u16string pictureExt;
  // GetPictureName's fallback: the next LoadPuzzleSection loads this puzzle
  // (once) instead of MyScript's, which stays as it is.
  bool pictureFallback = false;
  // The saying of the sayings panel.
  std::u16string sayingText;
  std::u16string longSayingText;
  // [globals] of the game's file.
  int bumpBaseOnWin = 1;
  // Flags the games set.
  bool buttonsKeptOff = false;
  // Clocks and counts.
  int timeLeft = 0;
  // The attempt at the puzzle, for the play history.
  unsigned int previousStartMs = 0;
  int startGap = 0;
  bool attemptOpen = false;
  int attemptPuzzle = 0;
  unsigned int lastActionMs = 0;
  std::u16string bestTimeKey;
  // Help scenes and music.
  CutScene* helpScene = nullptr;
  // The running help was forced (it says no more than where play stands).
  bool helpForced = false;
  // A first meeting with the game at a puzzle that has no help of its own:
  // its first help is the first puzzle's, whose sayings section this is.
  std::u16string introSection;
  // The game was met before this puzzle was set up (a tour's helps follow it).
  bool metAtSetup = false;
  bool endHelpShown = false;
  bool cannotPlay = false;
  int helpStepTopic = 0;
  int helpStepState = 0;
  int helpStepDelay = 0;
  // The developer's help tour: topic, tries and scenes shown.
  int tourTopic = 0;
  int tourTry = 0;
  int tourScenes = 0;
  // The level chooser.
  CastMemberImage* chooserVeil = nullptr;
  // Below the panel: closes the chooser (the stage's, as the veil is).
  CastMemberButton* chooserClose = nullptr;
  bool chooserOpen = false;
  // The HUD members below its top bar, put behind the veil while the chooser
  // is open, with the priorities they go back to.
  std::vector<std::pair<CastMember*, int>> veiledHud;
};
