#pragma once
// Tanglor 3's screen flow: the one script of the main stage from the first
// frame to the end. On top of the library's menu states it plays the studio
// splash while the menu loads, builds the game a menu choice names (the game
// factory, with the game descriptions, each game's own file and the quests
// that step through several games), moves from puzzle to puzzle in place or
// by rebuilding the game, records starts and wins in the player's progress,
// and plays a farewell of the studio logos before the program quits.
//
// Split by concern: MyScript.cpp (construction, states, the frame, the
// studio splash and the farewell), MyScriptGames.cpp (the game factory,
// quests, puzzles, records and the player's progress), MyScriptCatalogue.cpp
// (the shared pictures and the menu's entries), MyScriptMenu.cpp (the main
// menu's screen, its opening, the info page and its doors), MyScriptPause.cpp
// (pause, popups, dialogs and keys), MyScriptDeveloper.cpp (the file
// conversion pass, the tester mode and the developer keys).
#include <array>
#include <climits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "stagekit2/app/Framework.h"
#include "stagekit2/base/Pt.h"
#include "stagekit2/dialogs/CastMemberDialogResizable.h"
#include "stagekit2/dialogs/MainMenuScript.h"
#include "stagekit2/dialogs/MenuDialog.h"
#include "stagekit2/smart/KeyboardOwner.h"
#include "stagekit2/smart/Parent.h"
#include "stagekit2/stage/DialogAttachListener.h"
#include "tanglor3/shell/FlowState.h"
#include "tanglor3/shell/GameCatalogue.h"
#include "tanglor3/shell/GameFactory.h"
#include "tanglor3/shell/KeptDialog.h"
#include "tanglor3/shell/MenuScreenMembers.h"
#include "tanglor3/shell/SplashFurniture.h"

class AttachedDialog;
class CastMemberDialogResizable;
class CastMemberImage;
class ChooseLevel;
class ConfigFile;
class GameTime;
class GloamPiece;
class ImageResource;
class MenuDialog;
class MiniGame;
class PlayerStats;
class SmartScreen;

class MyScript : public MainMenuScript, public KeyboardOwner, public Parent, public DialogAttachListener {
 public:
  // The game's states beside the library's (which end a menu choice in 100).
  enum GameState {
    kGameSoundsWait = 100,
    kPlaying = 101,
    kLeaveGame = 102,
    kBuildGame = 103,
    kBackToPage = 104,
    kFarewell = 105,
    kFarewellLogos = 106,
    kFarewellEnd = 107,
    kRebuild = 109,
  };
  // The menu entries, and the main puzzle's game numbers.
  static constexpr int kEntries = 17;
  static constexpr int kQuestEntry = 9;
  // The entries The Quest's first steps open; the rest open as it ends.
  static constexpr int kEarlyEntries = 15;
  // The finale: the ending, opened last.
  static constexpr int kFinaleEntry = 11;
  static constexpr int kLogos = SplashFurniture::kLogos;
  static constexpr int kPollMs = 100;
  // A rebuild waits for the stage's fade, or hardly at all when steps are skipped.
  static constexpr int kRebuildMs = 500;
  static constexpr int kSkipRebuildMs = 5;
  // The studio splash: each picture at least this long, cross-fading.
  static constexpr unsigned int kSplashMs = 3000;
  static constexpr unsigned int kSplashFadeMs = 900;

  // On the stage whose clock is time; games come from factory's table.
  explicit MyScript(GameTime* time, const GameFactory& factory = GameFactory::Shipped());
  ~MyScript() override;

  void DoState(int state) override;
  void DoScript(unsigned int time) override;
  // Once a frame: the splash, then the running game's own frame.
  void DoIt() override;
  void InitGame() override;
  // The running game shut down and deleted.
  void DestroyGame() override;
  void Cue(CastMember* member, int type, std::u16string name) override {}
  void Cue(CastMember* member, int type, int value) override;
  void OnButtonOver(int id, bool inside) override {}
  void OnMouseUp(int id) override {}
  // The game on the stage hears of every press, whatever it falls on.
  void UserPress(int x, int y) override;

  // ---- the game factory, quests and records (MyScriptGames.cpp) ----
  // Game n's own file registered and current; the progress switched to game n.
  void LoadGameConfig(int n);
  // The game screen for game n (a quest: its current step), or null when
  // there is none to build: the quest ended, the step is skipped, or no
  // class of the table stands for the file's "program".
  MiniGame* CreateGame(int n);
  // The same puzzle again: in place, or by rebuilding the game.
  void RestartPuzzle();
  void NextPuzzle();
  // A puzzle begun and won, with the game's picture number (-1 keeps it).
  void RecordStart(int puzzle, int value);
  void RecordProgress(int puzzle, int value);
  // The menu's level chooser: the chosen level of the entry plays.
  void LevelSelected(int level) override;
  // The player's progress file "<support folder><name>.plr"; an empty name
  // keeps the progress there is.
  void LoadPlayerStats(const std::u16string& name);
  // The main puzzle's difficulty: 50 in free play, else the player's
  // strength raised to the game options' difficulty.
  int GetStrength();
  // The player file's name up to its first ".".
  std::u16string GetPlayerId();
  // The play (or win) music numbered n of the game order.
  std::u16string GetMusicName(int n, bool win);
  static bool IsMainPuzzleGame(int n);
  // More entries of the menu open (never fewer); written to game.cfg.
  void UnlockMenu(int n);
  // The chosen entry starts: the menu fades out and the game is built.
  void StartChosenEntry();

  // ---- the shared pictures (MyScriptCatalogue.cpp) ----
  GameCatalogue& GetCatalogue() { return catalogue; }
  std::u16string GetObjectImageName(int n) const { return catalogue.GetObjectImageName(n); }
  ImageResource* GetObjectImage(int n, bool twoFrames) { return catalogue.GetObjectImage(n, twoFrames); }
  // An alternate look of object n (null when it has none).
  ImageResource* GetAlternateImageName(int n) { return catalogue.GetAlternateImage(n); }
  int SumCollectionCounts(const std::u16string& list) { return catalogue.SumCollectionCounts(list); }
  ImageResource* PickCollectionImage(const std::u16string& list, int index, bool twoFrames) {
    return catalogue.PickCollectionImage(list, index, twoFrames);
  }
  // Loads up to budget more of the pictures every game screen shares.
  void PreloadImages(int budget);
  bool ArePicturesPreloaded() const { return picturesPreloaded; }
  ImageResource* GetGloamImage(int n) const { return catalogue.GetGloamImage(n); }
  ImageResource* GetBigGloamImage(int n) const { return catalogue.GetBigGloamImage(n); }
  ImageResource* GetStarImage(int n) const { return catalogue.GetStarImage(n); }
  ImageResource* GetCoinImage(int n) const { return catalogue.GetCoinImage(n); }
  ImageResource* GetLetterImage(int set, char16_t letter) { return catalogue.GetLetterImage(set, letter); }
  static ImageResource* LoadBigGloamImage(int n) { return GameCatalogue::LoadBigGloamImage(n); }
  void FreeObjectImages() { catalogue.FreeObjectImages(); }
  void HoldAlternates(int hold) { catalogue.HoldAlternates(hold); }
  void UseAlternates(bool on) { catalogue.UseAlternates(on); }
  // "MATCH_MADE1", 2, 3, 1, ... in turn, for the whole program.
  void PlayMatchSound();
  int GetNextMatchSound() const { return matchSound; }
  // The menu screen's objects of type 50: its entries.
  CastMemberImage* CreateSmartImage(std::u16string image, int frames, SDL_PixelFormat* format, int fromSet,
                                    Parent* parent) override;

  // ---- the main menu's screen (MyScriptMenu.cpp) ----
  // The top-left corner of entry n's place on the crates.
  static int MenuEntryX(int n);
  static int MenuEntryY(int n);
  // The menu's screen (its objects bound by Engage), the level chooser of
  // its info page and the dialogs' configurations, once.
  void BuildMenuScreen();
  // Binds the menu screen's objects by name.
  void Engage(ScreenObject* object) override;
  // An entry's state changes animate it (OnEntryState); a click on an open
  // entry's name plate opens it as the entry does.
  bool Notify(ScreenObject* object, int value, int kind, int action) override;
  // One step of the menu's opening; schedules kWaiting again.
  void MenuIntroStep();
  // A press or a key while the splash or the opening plays (no dialog up):
  // the rest plays at once. Answers whether it was taken so.
  bool HurryOpening();
  // The opening's entry n drops from the centre onto its place.
  void DropEntry(int n);
  void OnEntryState(CastMemberImage* member, int state);
  // A click on an entry's name plate.
  void OnNamePlateClicked(CastMember* member, int mouseButton);
  // A click on what leads nowhere yet (a locked entry's plate, an arrow that
  // is off) says under the shelves why, until the next press.
  void SayLocked(int entry);
  // The unlocked entries show, the others fade; hint: a new player's first
  // menu (only entry 9 open) points at entry 9.
  void ShowUnlockedEntries(bool hint);
  // Whether entry n is open: the quest always, the others up to the menu's
  // unlock, but the finale only once every entry is open (the ending waits
  // for the story). The shelves, the page's arrows and its Play follow it.
  bool IsEntryOpen(int n) const;
  // Entry n may start from its page: open, or the tester plays.
  bool MayPlayEntry(int n) const;
  // From the chosen entry, the next (+1) or previous (-1) open entry.
  int StepEntry(int direction);
  void ButtonClicked(int id, int mouseButton) override;
  void ShowInfoPage(int n);
  // The page's progress of entry n for the current player: its grid and
  // counts, and the puzzle (or quest step) its Play starts.
  void ShowPageProgress(int n);
  void SlideEntriesAway(int n);
  // Back from the info page to the entries.
  void OpenDoors();
  // Back from a game: the info page behind opening doors.
  void ShowDoors();
  void SendInfoAway(int n, int ms);
  void PlaceEntryLeft(int n);
  // A player chosen: the welcome, and that player's progress opened.
  void PlayerNameChanged(std::u16string name) override;
  // The player dialog deleted a player: when it was the one who played,
  // nobody plays now.
  void DeletedPlayer(std::u16string name) override;
  // A saved game named at start-up only chooses its player: the game keeps
  // no saved games to enter, and a start press before the opening is
  // ignored, so the menu goes on to its opening (0, not a start button).
  int DetermineModeToEnterOnSaveGame(std::u16string) override { return 0; }
  const MenuScreenMembers& GetMenuMembers() const { return menu; }
  GloamPiece* GetEntry(int n) const { return n >= 1 && n <= kEntries ? menu.entries[n - 1] : nullptr; }
  bool IsMenuInteractive() const { return menuInteractive; }
  bool IsOpeningFinished() const { return openingFinished; }
  bool IsInfoPageShown() const { return infoPageShown; }
  int GetOpeningStep() const { return openingStep; }
  int GetInfoEntry() const { return infoEntry; }

  // ---- pause, popups, dialogs and keys (MyScriptPause.cpp) ----
  // Fetches the dialogs' configurations; true the first time only.
  bool LoadDialogConfigs();
  void Pause();
  void Resume();
  void CloseDialogs();
  // Leaves the running game for the main menu (the answer to AskToLeave,
  // and the story book's and the finale's own way out).
  virtual void PauseGame();
  // Esc and the HUD's menu button, and the HUD's restart button: over a
  // puzzle in play each asks first, the game paused and its clock held
  // behind the question. "Yes" leaves (PauseGame) or starts the puzzle over
  // (the game's RestartByButton); "No" and Esc give the same board back.
  // With no puzzle in play, or no question to show, they act at once.
  void AskToLeave();
  void AskToRestart();
  // The rules over the game, opened on page (the HUD's help button).
  virtual void ShowGameRules(int page);
  // The "paused" popup over the game; false when none was shown.
  virtual bool ShowPausedPopup();
  // True when the popup was made (its section has "controls").
  bool ShowPopup(const std::u16string& section, int dialogId, bool skipInit);
  void PlacePopup(int disposeOnOutsideClick, int x, int y, bool keepAlpha);
  void ShowMenuDialog(const std::u16string& section, int dialogId, int x, int y);
  void PauseMenuChoice(int item);
  void DialogButtonClicked(int dialogId, int item, int mouseButton) override;
  void DialogDetached(AttachedDialog* dialog, int dialogId, bool second) override;
  using MainMenuScript::DialogDetached;
  void OptionsChanged() override;
  void ShowOptions() override;
  void ShowRules(int page) override;
  bool OnKey(SDLKey key, SDLMod mod) override;
  // Each frame while paused: the stage dims behind the pause.
  void PauseDimming();
  CastMemberDialogResizable* GetPopup() const { return popup.Get(); }
  MenuDialog* GetMenuDialog() const { return menuDialog.Get(); }

  // ---- the makers' switches (MyScriptDeveloper.cpp) ----
  // One file of the conversion list "filechg.cfg" per call.
  void ConvertNextFile();
  // The tester's player name: every entry but 8 shows, developer keys work.
  void EnterTesterMode();
  bool OnCheatCode(char16_t letter, int number, std::u16string text) override;
  static constexpr const char16_t* kTesterName = u"pelok406";
  int GetFileConvert() const { return fileconvert; }

  // ---- what the games and the menu read ----
  MiniGame* GetCurrentGame() const { return currentGame; }
  PlayerStats* GetPlayerStats() const { return playerStats; }
  ChooseLevel* GetChooseLevel() const { return chooseLevel; }
  SmartScreen* GetMenuScreen() const { return menuScreen; }
  ConfigFile* GetGameConfig() const { return gameConfig; }
  const std::u16string& GetGameConfigName() const { return gameConfigName; }
  ConfigFile* GetDescConfig() const { return descConfig; }
  ConfigFile* GetGameOrder() const { return gameOrder; }
  const GameFactory& GetFactory() const { return factory; }
  int GetMenuUnlock() const { return menuUnlock; }
  int GetSplashStep() const { return splashStep; }
  bool IsFarewellStarted() const { return farewellStarted; }
  CastMemberImage* GetLogo(int i) const { return i >= 0 && i < kLogos ? logos[i] : nullptr; }
  CastMemberImage* GetVeil() const { return veil; }
  CastMemberImage* GetPuzzleBackground() const { return puzzleBackground; }
  CastMemberImage* GetSplashImage() const { return currentSplash; }
  // The stage's clock as the script last saw it, in ms.
  unsigned int Now() const { return _scriptTime; }

  // ---- the main puzzle's bookkeeping that outlives a rebuilt game (in FlowState) ----
  void ResetPuzzleList();
  // Flips the 0/1 switch and answers its new value.
  int TogglePuzzleSwitch();
  // The next puzzle's stamp.
  void NewPuzzleStamp() { ++flow.puzzleStamp; }
  // Object n is laid in the current puzzle; a single joins the list of singles.
  void StampObject(int n, bool single);
  // Object n may be laid again.
  void FreeObject(int n) { flow.stamps[n] = 0; }
  // True only the first time: the first penalty pause shows its help.
  bool TakeFirstPenalty() { return !std::exchange(flow.firstPenalty, true); }
  void SetLossMark(bool on) { flow.lossMark = on; }
  // Whether a restart was asked for; it is taken once.
  bool TakeRestartRequest() { return std::exchange(flow.restartRequest, false); }

  // ---- the flow's state: read whole, changed by name ----
  const FlowState& GetFlow() const { return flow; }
  // The menu entry chosen; it names the game its start builds.
  void ChooseEntry(int n) { flow.chosenEntry = n; }
  // The puzzle (in a quest the step) the next game plays.
  void ChoosePuzzle(int n) { flow.currentPuzzle = n; }
  // The puzzle the next NextPuzzle moves on to (a game that repeats a
  // puzzle, or one chosen from the game's own level chooser).
  void ChooseNextPuzzle(int n) { flow.currentPuzzle = n - 1; }
  // How play stands, as the HUD's buttons leave it.
  void SetPauseState(FlowState::PauseState state) { flow.pauseState = state; }
  // A HUD button's click, played as the next puzzle begins.
  void QueueClick() { flow.clickPending = true; }
  // Whether a click was queued; it is played once.
  bool TakeClick() { return std::exchange(flow.clickPending, false); }
  // A leaving game keeps the stage faded in for the next one.
  void KeepStageVisible() { flow.stageVisible = true; }
  // A new game has set the stage up: the one after it fades in again.
  void StageTakenOver() {
    flow.stageVisible = false;
    flow.fadeBypass = false;
  }

 protected:
  // ---- settings of game.cfg [game], read once ----
  int fileconvert = 0;
  int forceGame = 0;
  int forceGame2 = 0;
  int forceStep = 0;
  int onlyMini = 0;
  int menuUnlock = 0;
  int pram4 = 0;
  // Where the player stands: the entry, the game, the puzzle or quest step.
  FlowState flow;
  // The step the current run began at, and whether it built a quest step.
  int runFirstStep = 1;
  bool runPlayedStep = false;

  // One pass of the studio splash (while the splash step is not 0).
  void SplashStep();
  // The splash's furniture: the main puzzle's picture tiles, the veil, the logos.
  void MakeSplashFurniture();
  // The hidden tile-sheet member, once its picture is decoded (waiting for
  // it when wait is set).
  void MakePuzzleBackground(bool wait);
  void FarewellLogos();
  void FarewellFlight();
  // The factory at work; restarted keeps the quest's restart to one per call
  // of CreateGame.
  MiniGame* BuildGame(int n, bool restarted);
  // The current game file names no game screen this program builds: named
  // in the log, once; no other game is built in its place.
  void SayUnplayable(const std::u16string& program);
  // The flow's quest fields from the current game file's [Control].
  void ReadQuestControl();
  // 'r' and 'x' of the developer keys; true when the key was one.
  bool OnDeveloperKey(SDLKey key);
  // A progress that no file keeps (no player yet, or the tester).
  void UseProgressInMemory();
  // The opening's jump into game.cfg's forceGame; false (the opening goes on
  // to the menu) when its forceStep names nothing the game can play.
  bool JumpIntoForcedGame();
  // State 104, back from a game: the game's info page behind opening doors
  // (the entries first slide away when the game began without its page).
  void BackToInfoPage();
  // The welcome's text for the current player name, in its look and place.
  void GreetByName();
  // The welcome fades in (never for the player "me", nor the tester).
  void ShowWelcome();
  // A player chosen while an entry's page shows: the page shows that
  // player's progress at once.
  void RefreshInfoPage();
  // The priority the info page's cards show at.
  int GameImagePriority();
  // The point of quest step number step of the current game file: (-1, -1)
  // when the file has none (the quest's end); a step that is no point, or
  // names a game the descriptions lack, is named in the log and read as
  // (INT_MIN, INT_MIN).
  Pt QuestStep(int step);
  // The step point (-1, -1) ended the quest: it is completed when this run
  // of it played a step, or began right there (the last step won before).
  void EndQuest();
  bool SkipQuestStep(const Pt& step);
  // A run of a game begins (state kBuildGame): no quest step played yet.
  void BeginRun();
  // Whether a step of the current quest names game; a forceGame2 that names
  // none would pass over every step, and is named in the log instead.
  bool QuestHasGame(int game);
  // The step (in a quest) or puzzle game.cfg's forceStep names in the current
  // game file; 0 when it names none, and the key is named in the log: a
  // number that names nothing plays nothing of the player's.
  int ForcedStep();
  // The puzzle (in a quest the step) a chosen entry starts at: the last
  // started, or else the first unsolved one.
  int StartingPuzzle();
  // The quest step a stored place gives: the place, or step 1 for a place
  // past the quest's end that no finished quest wrote (named in the log).
  int StoredQuestStep(int step);
  // puzzle, which [section] key of from gives, when the game file has it (or
  // the game is a quest); else puzzle 1, and the key is named in the log.
  int PlayablePuzzle(int puzzle, ConfigFile* from, const std::u16string& section, const char16_t* key);
  // Whether the current game file has puzzle (or none at all).
  bool NamesAPuzzle(int puzzle);
  // The next step, at once (without a fade); nothing is built for this one.
  MiniGame* PassOverStep();
  // The game file named by the descriptions' "cfg" of game n.
  void UseGameFile(int n);
  // The application object (the menu and the keyboard owner each keep one).
  static Framework* App() { return Framework::GetApp(); }
  // The game.cfg [game] value, or def.
  // [game] key of game.cfg, def when missing; a value outside least..most
  // is named and kept to it.
  int GameSetting(const char16_t* key, int def, int least = INT_MIN, int most = INT_MAX);
  void WriteGameSetting(const char16_t* key, int value);

  const GameFactory& factory;
  // Configurations, owned by the registry.
  ConfigFile* gameOrder = nullptr;
  ConfigFile* gameObjects = nullptr;
  ConfigFile* descConfig = nullptr;
  ConfigFile* gameConfig = nullptr;
  std::u16string gameConfigName;
  ConfigFile* menuDialogConfig = nullptr;
  ConfigFile* radioConfig = nullptr;
  ConfigFile* popupConfig = nullptr;

  // Owned.
  MiniGame* currentGame = nullptr;
  PlayerStats* playerStats = nullptr;
  ChooseLevel* chooseLevel = nullptr;
  SmartScreen* menuScreen = nullptr;

  bool soundsQueued = false;
  bool dialogsFetched = false;
  bool picturesPreloaded = false;
  bool gameStarted = false;
  bool openingFinished = false;
  bool menuInteractive = false;
  bool infoPageShown = false;
  bool farewellStarted = false;

  // The studio splash; its members live in the menu's cast.
  int splashStep = 1;
  int splashPhase = 0;
  unsigned int lastSplashChange = 0;
  CastMemberImage* currentSplash = nullptr;
  CastMemberImage* previousSplash = nullptr;
  std::array<CastMemberImage*, kLogos> logos{};
  CastMemberImage* veil = nullptr;
  CastMemberImage* puzzleBackground = nullptr;
  // The furniture's pictures, decoded meanwhile on their own thread.
  std::unique_ptr<SplashFurniture> furniture;

  // The menu's opening: its table of steps (MyScriptMenu.cpp), and the step
  // due next; 1000 once it has finished.
  struct Opening;
  int openingStep = 1;
  // Entries dropped so far in the opening.
  int dropCounter = 0;
  // When the next opening step is due: a step run a frame late starts the
  // next one that much sooner, so the opening keeps its own time.
  unsigned int openingStepDue = 0;
  // A press or a key cut the splash and the opening short: their steps
  // follow each other a frame or two apart.
  bool openingHurried = false;
  // The entry whose info page shows.
  int infoEntry = 0;
  // The priority the info page's cards show at (the first card's).
  int gameImagePriority = -1;
  MenuScreenMembers menu;
  // The picture tables.
  GameCatalogue catalogue;
  int matchSound = 1;
  // The popup and the menu dialog, at most one of each (owned by the cast).
  KeptDialog<CastMemberDialogResizable> popup;
  KeptDialog<MenuDialog> menuDialog;
  // Popup sections found missing (each is logged and answered once).
  std::vector<std::u16string> missingPopups;
  // Whether a question over the puzzle in play may show now (as a pause
  // may: no help plays, no piece is held, no dialog shows); and the question
  // of section shown as dialog dialogId, the game paused behind it: false
  // when there is none to show (the popups not read, or lacking it).
  bool QuestionMayShow();
  bool AskOverPuzzle(const char16_t* section, int dialogId);
  // The question's answer: play goes on, then Yes does what was asked.
  void AnswerQuestion(int dialogId, bool yes);
  // Frames run, and the last frame in which a dialog was answered or went:
  // a key reaches the stage's dialog before it reaches this script, so an
  // Esc that closed a dialog must still count as pressed over it.
  unsigned int framesRun = 1;
  unsigned int dialogWentInFrame = 0;
  // A dialog shows, or went in this frame (closed by the key being handled).
  bool DialogUpForKey();
  // The conversion list, open while the pass runs.
  ConfigFile* conversionList = nullptr;
  std::u16string playerName;
};
