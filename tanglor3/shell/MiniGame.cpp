/*
 * Carries one mini game from its settings to its end. The constructor reads the game's
 * configuration and installs a MiniScript as the sub-script of MyScript; Initialize then builds
 * the game and HUD screens and loads the puzzle. Later steps are asked of that driver as states,
 * and a help can be put before one: ChangeStateWithHelp stores the step, and ContinueAfterHelp
 * takes it up again. Shutdown takes members off the stage and unhooks the driver, and the
 * destructor frees the screens and the driver.
 */
#include "tanglor3/shell/MiniGame.h"

#include <algorithm>

#include "stagekit2/app/Framework.h"
#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/ConfigFileGame.h"
#include "stagekit2/core/ConfigRange.h"
#include "stagekit2/core/LogOnce.h"
#include "stagekit2/core/RuntimeRandom.h"
#include "stagekit2/core/TextFormat.h"
#include "stagekit2/dialogs/RulesDialog.h"
#include "stagekit2/members/CastMemberButton.h"
#include "stagekit2/members/CastMemberImage.h"
#include "stagekit2/members/CastMemberTextImage.h"
#include "stagekit2/smart/CutScene.h"
#include "stagekit2/smart/SmartScreen.h"
#include "stagekit2/stage/AnimationManager.h"
#include "stagekit2/stage/Cast.h"
#include "stagekit2/stage/Music.h"
#include "stagekit2/stage/Resources.h"
#include "stagekit2/stage/Sound.h"
#include "tanglor3/shell/ChooseLevel.h"
#include "tanglor3/shell/MiniScript.h"
#include "tanglor3/shell/MyFramework.h"
#include "tanglor3/shell/MyScript.h"
#include "tanglor3/shell/PlayerStats.h"

namespace {

namespace minigame {
constexpr const char16_t* kGlobals = u"globals";
}  // namespace minigame

// The countdown that developer key t leaves.
constexpr int kDeveloperSeconds = 3;
constexpr int kMostMusicCode = 9999;
constexpr int kMostPicture = PlayerStats::kMostPicture;

// The pages the HUD's "?" may open: those the rules declare (the most they
// may declare without them).
int RulesPages() {
  ConfigFile* rules = Resources::GetCfg(u"CFG_RULES");
  // Rules that declare no pages still count as one, so the range from 1 that rulesIdx is read with
  // is not empty.
  return rules ? std::max(RulesDialog::DeclaredPages(rules), 1) : RulesDialog::kMostPages;
}

}  // namespace

int MiniGame::NextDeveloperSeed() {
  // Shared by all games of the program run: the first call gives 1, the next 2, so the same
  // presses bring the same seeds again after a restart of the program.
  static int next = 1;
  return next++;
}

MiniGame::MiniGame(MyScript* script) : myScript(script) {
  SetName(u"MiniGame");
  playerStats = script->GetPlayerStats();
  files.descConfig = script->GetDescConfig();
  cast = script->GetCast();
  gameConfig = script->GetGameConfig();
  files.gameConfigName = script->GetGameConfigName();
  questMode = script->GetFlow().questMode;

  miniScript = new MiniScript(script->GetGameTime(), this);
  script->SetSubScript(miniScript);
  miniScript->ChangeState(kInitialize);

  Framework* app = Framework::GetApp();
  ConfigFileGame* options = app ? app->GetGameOptions() : nullptr;
  files.doHistory = options ? options->_doHistory : 0;
  files.ismConfig = Resources::GetCfg(u"CFG_TANGLORISMS");
  accessLevel = app ? app->GetAccessLevel() : Framework::kPlayer;
  // The code is stored times ten, and the picture numbers are stepped by
  // one either way: each is kept where that cannot overflow.
  files.musicCode = ConfigRange::Int(gameConfig, minigame::kGlobals, u"musicCode", 21, 0, kMostMusicCode) * 10 + 1;
  files.nextPrev = ConfigRange::Whole(gameConfig, minigame::kGlobals, u"nextPrev", 0);
  files.lowPic = ConfigRange::Int(gameConfig, minigame::kGlobals, u"lowPic", 1, 0, kMostPicture);
  // Read after lowPic, which is its lower bound, so the range of pictures cannot end before it
  // starts.
  files.highPic = ConfigRange::Int(gameConfig, minigame::kGlobals, u"highPic", 25, files.lowPic, kMostPicture);
  bumpBaseOnWin = ConfigRange::Whole(gameConfig, minigame::kGlobals, u"bumpBaseOnWin", 1);
  files.rulesIdx = ConfigRange::Int(gameConfig, minigame::kGlobals, u"rulesIdx", 1, 1, RulesPages());
  files.ism = ConfigRange::Text(gameConfig, minigame::kGlobals, u"ism", u"");
  files.randomIsm = ConfigRange::Whole(gameConfig, minigame::kGlobals, u"randomIsm", 0);
  const int storedBase = playerStats ? playerStats->GetBase() : 0;
  // A stored base of 0 counts as none, and the game starts at its lowest picture.
  files.basePicture = storedBase != 0 ? storedBase : files.lowPic;
  if (playerStats) clocks.hints = playerStats->curHints;

  Resources::Queue(RESOURCE_SOUNDS, u"CFG_AUDIO", u"Common", nullptr, 0);
  OpenHistory();
}

MiniGame::~MiniGame() {
  destroying = 1;
  if (playerStats) playerStats->SaveHints();
  CloseHistory();
  if (gameScreen) gameScreen->Destroy();
  if (files.hudScreen) files.hudScreen->Destroy();
  // Cleared because EndHelp and RemoveAllPieces still run on this object below and must not find a
  // screen that is gone.
  gameScreen = nullptr;
  files.hudScreen = nullptr;
  delete help.music;
  help.music = nullptr;
  // A game deleted without Shutdown must not leave MyScript stepping its driver.
  if (myScript && myScript->GetSubScript() == miniScript) myScript->SetSubScript(nullptr);
  delete miniScript;
  miniScript = nullptr;
  delete chooser;
  chooser = nullptr;
  EndHelp(false);
  RemoveAllPieces();
}

void MiniGame::Shutdown() {
  // Off the stage now, deleted with the frame's end (MyScript ends it next).
  auto leave = [](CastMemberImage* member) {
    // A member that has a cast is left to that cast to delete; one without a cast has nobody else
    // to free it.
    if (Cast* owner = member->GetCast())
      owner->SafeDelete(member);
    else
      delete member;
  };
  for (CastMemberImage* tile : flashlight.tiles) leave(tile);
  // The tiles have been handed over or deleted by now, so the pointers must not be kept.
  flashlight.tiles.clear();
  if (flashlight.spot) leave(flashlight.spot);
  flashlight.spot = nullptr;
  RemoveAllPieces();
  ClearPieces(true);
  // Unhooked but not deleted: the destructor deletes the driver and then finds no hook of its own
  // to undo.
  if (myScript) myScript->SetSubScript(nullptr);
  // Another catcher may have taken the input since Initialize, and that one must stay.
  if (cast && cast->GetInputCatcher() == this) cast->SetInputCatcher(nullptr);
}

bool MiniGame::InDevelopment() {
  ConfigFileGame* options = GameOptions();
  return options && options->_inDevelopment != 0;
}

ConfigFileGame* MiniGame::GameOptions() {
  Framework* app = Framework::GetApp();
  return app ? app->GetGameOptions() : nullptr;
}

AnimationManager* MiniGame::MainStage() {
  Framework* app = Framework::GetApp();
  return app ? app->GetAnimationManager() : nullptr;
}

// ---------------------------------------------------------------- the contract

void MiniGame::DoIt() {
  // The fade that Initialize left pending starts here, and clearing the flag keeps later calls
  // from starting it again.
  if (help.fadeInPending) {
    FadeInScreen();
    help.fadeInPending = false;
  }
  RunClocks();
}

void MiniGame::Initialize() {
  std::u16string screen = ConfigRange::Text(gameConfig, minigame::kGlobals, u"smartIndirect", u"");
  // smartIndirect can name another configuration for the screen; without it the game's own file
  // describes the screen too.
  if (screen.empty()) screen = files.gameConfigName;
  gameScreen = new SmartScreen(screen, this, 0, false);
  gameScreen->UseTransparency(false);
  files.hudScreen = new SmartScreen(u"CFG_COMMON", this, 0, false);
  files.hudScreen->UseTransparency(false);

  const bool visible = myScript->GetFlow().stageVisible;
  // A hidden stage is held at alpha 0 while the screen is set up, so nothing shows before its
  // fade.
  if (AnimationManager* stage = MainStage()) stage->SetMasterAlpha(visible ? 255 : 0);
  if (cast) cast->SetInputCatcher(this);

  flashlight.revealed = false;
  help.tourFamily = 0;
  help.fadeInPending = false;
  LoadPuzzleSection();
  GetKeyboard(0, u"Mini Game");

  if (!visible && !rules.noFadeIn) help.fadeInPending = true;
  myScript->StageTakenOver();
}

void MiniGame::CannotPlay(const std::u16string& why) {
  // The first reason stands: a second failure neither logs again nor asks for kLeaveGame a second
  // time.
  if (cannotPlay) return;
  cannotPlay = true;
  inputLocked = true;
  DebugVar2(-1, u"%ls: back to the menu", why.c_str());
  DebugFlush();
  myScript->ChangeState(MyScript::kLeaveGame);
}

bool MiniGame::PictureServes(CastMember* member, const std::u16string& picture) {
  AnimationManager* stage = MainStage();
  // A stage that does not tell its size is the game's screen.
  const int mostW = stage && stage->GetW() > 0 ? stage->GetW() : MyFramework::kScreenW;
  const int mostH = stage && stage->GetH() > 0 ? stage->GetH() : MyFramework::kScreenH;
  // A missing member measures 0x0 and so fails the test below like an empty picture.
  const int w = member ? member->GetW() : 0, h = member ? member->GetH() : 0;
  if (w >= 1 && h >= 1 && w <= mostW && h <= mostH) return true;
  CannotPlay(Text::Format(u"%ls cannot be played: its picture %ls shows frames of %dx%d pixels (1x1 to %dx%d serve)",
                          GetName().c_str(), picture.c_str(), w, h, mostW, mostH));
  return false;
}

void MiniGame::NeedGlobal(const char16_t* key, const std::u16string& without) {
  if (!gameConfig || gameConfig->ValueExists(minigame::kGlobals, key)) return;
  LogOnce::Say(*gameConfig, -1, gameConfig->GetFileName() + u" has no [globals] " + key + u": " + without);
}

void MiniGame::Restart() {
  clocks.secondMark = -1;
  playing = false;
  HideSaying();
  ReadOptions();
  NewPuzzle();
  if (!questMode) EnableButtons(true);
}

void MiniGame::LeaveGame() {
  const int topic = myScript->GetFlow().helpTopic;
  if (questMode && topic != 0 && !endHelpShown) {
    // Set before the help is shown, so the next call passes this block and goes on to NextPuzzle.
    endHelpShown = true;
    ShowHelp(topic + kEndHelpOffset, kNextPuzzle, true);
    return;
  }
  myScript->NextPuzzle();
}

void MiniGame::MoveHoverText(int x, int y) {
  if (!flashlight.spot) return;
  // The pointer is clamped, then the spot's corner is set 100 up and left of it. A pointer at 0, 0
  // becomes 60, 150 and sends the spot to -40, 50; the furthest corner is 640, 340.
  x = std::clamp(x, 60, 740);
  y = std::clamp(y, 150, 440);
  flashlight.spot->MoveTo(x - 100, y - 100, 300);
}

void MiniGame::TimesUp() {
  Sound::Play(u"TIMES_UP");
  clocks.timedOut = true;
  help.forceHelp = true;
}

void MiniGame::Skip() {
  EnableButtons(false);
  if (playerStats) playerStats->SetReplays(false);
  inputLocked = true;
  // With skipScores a skip counts as a solve: the score is tallied and PuzzleSolved runs.
  // Otherwise the flow moves straight to the next puzzle, with the music marked to be kept.
  if (rules.skipScores) {
    clocks.countUpStopped = true;
    EnableButtons(false);
    TallyScore(true);
    PuzzleSolved();
    return;
  }
  help.keepMusic = true;
  myScript->NextPuzzle();
}

// Now is in milliseconds, and the mark is kept in whole seconds.
void MiniGame::Resume() { clocks.resumeMark = static_cast<int>(myScript->Now() / 1000); }

void MiniGame::HideHoverLabel() {
  if (hud.hoverText) hud.hoverText->Hide();
}

int MiniGame::ScreenPriority(int p) const { return gameScreen ? gameScreen->GetYourPriority(p) : p; }

std::u16string MiniGame::GetDebugLabel() { return Text::Format(u"  **%d**", files.basePicture); }

void MiniGame::SayWhySkipIsOff(int x, int y) {
  if (!hud.skipWhy) return;
  CastMemberButton* skip = hud.skipButton;
  const bool over = skip && skip->IsVisible() && !skip->GetEnabled() && skip->Contains(x, y);
  // Words are asked for when the pointer is over a visible but disabled button. Past the empty
  // check below, skip is therefore known to be non-null, which the placing relies on.
  const std::u16string words = over ? SkipOffWords() : std::u16string();
  if (words.empty()) {
    if (hud.skipWhy->IsVisible()) hud.skipWhy->Hide();
    return;
  }
  // Sized to its words: in a wider box they were centred, and placed by
  // their own width they ran past the screen's right edge.
  if (hud.skipWhy->GetText() != words) hud.skipWhy->SetText(words, true);
  // Right-aligned under the button, which sits at the panel's right end.
  hud.skipWhy->Move(skip->GetX() + skip->GetW() - hud.skipWhy->GetTextW(), skip->GetY() + skip->GetH(), true);
  hud.skipWhy->Show();
}

void MiniGame::MouseMove(int x, int y, bool taken) {
  // Runs before the test for play, so the reason can be read, and is hidden again, while no puzzle
  // is being played.
  SayWhySkipIsOff(x, y);
  if (!playing) return;
  MouseMoved(x, y);
  MoveHoverText(x, y);
}

// ---------------------------------------------------------------- keys

bool MiniGame::OnKey(SDLKey key, SDLMod mod) {
  // While the flow is paused or the level chooser is open, no key is taken here, the space key
  // included.
  if (myScript->GetFlow().pauseState != FlowState::kRunning || chooserOpen) return false;
  if (key == SDLK_SPACE) {
    OnSpaceKey();
    return true;
  }
  // The keys are gated in steps: space works for everyone, the level change needs development
  // mode, and the keys below also need an access level above the player's.
  if (!InDevelopment()) return false;
  if (key == static_cast<SDLKey>(KeyboardOwner::kLevelChangedKey)) {
    Framework* app = Framework::GetApp();
    // The level is a copy taken in the constructor, so it has to be read again when it changes.
    accessLevel = app ? app->GetAccessLevel() : Framework::kPlayer;
    return true;
  }
  if (accessLevel <= Framework::kPlayer) return false;
  switch (key) {
    case SDLK_a:
      DebugVar2(0, u"DUMP APP PRIORITIES ZIB ZIB ZIB ZIB");
      if (cast) cast->DumpAllPriority();
      return true;
    case SDLK_g:
      NextStyle();
      return true;
    case SDLK_i:
      LogDebugStatus();
      return true;
    case SDLK_j:
      StartHelpTour();
      return true;
    case SDLK_n:
      EndHelp(false);
      if (playerStats) playerStats->SetReplays(false);
      LeaveGame();
      return true;
    case SDLK_r:
      seedInUse = NextDeveloperSeed();
      // Seeded before NewPuzzle, so what the puzzle draws from RuntimeRandom follows from this
      // seed.
      RuntimeRandom::Seed(static_cast<uint32_t>(seedInUse));
      seedChosen = true;
      NewPuzzle();
      return false;
    case SDLK_t:
      SetTimeLeft(kDeveloperSeconds);
      return false;
    case SDLK_v:
      PrevStyle();
      return true;
    case SDLK_w:
      // An instant win.
      clocks.countUpStopped = true;
      EnableButtons(false);
      TallyScore(true);
      PuzzleSolved();
      return true;
    case SDLK_F1:
      clocks.endOfPlay = clocks.endOfPlay ? 0 : 1;
      return true;
    default:
      return false;
  }
}

bool MiniGame::OnCheatCode(char16_t letter, int number, std::u16string text) {
  if (letter == u'm') {
    files.musicCode = number;
    PlayMusic();
  }
  return false;
}

// ---------------------------------------------------------------- the lifecycle's services

void MiniGame::ScheduleSolvedCheck(int ms) {
  // Locked at once, although the check comes ms later, so that no move is accepted in between.
  inputLocked = true;
  miniScript->ChangeState(kCheckSolved, ms);
  puzzleOpen = 0;
  EnableButtons(true);
}

void MiniGame::ChangeStateWithHelp(int topic, int state, int delay) {
  if (!GameHelpsHere()) {
    // State 0 means there is no step to go to, and the driver stays where it is.
    if (state != 0) miniScript->ChangeState(state, delay);
  } else {
    // Kept for ContinueAfterHelp, which runs after this call has returned and needs the same three
    // values.
    helpStepTopic = topic;
    helpStepState = state;
    helpStepDelay = delay;
    // The help's number holds the step and the topic: topic 5 is help 1005 at step 0 and 1105 at
    // step 1.
    ShowHelp((help.stepCount + 10) * 100 + topic, kAfterHelp, true);
  }
  // Counted with or without a help, so a step's number does not depend on whether helps are shown.
  ++help.stepCount;
}

void MiniGame::ContinueAfterHelp() {
  // A help that ran its time out is followed by the next step's; one that
  // showed nothing (its step has no text) ends the run, or the steps would
  // be tried on and on and play would never begin.
  if (helpScene && !helpScene->IsEnding() && helpScene->GetSceneNumber() > 1)
    ChangeStateWithHelp(helpStepTopic, helpStepState, helpStepDelay);
  else
    miniScript->ChangeState(helpStepState, helpStepDelay);
}

void MiniGame::HelpFinished() {
  // In a tour the end of one help leads on to browsing, and neither the record of helps seen nor
  // the driver's state is touched.
  if (help.tourFamily != 0) {
    BrowseHelpTopics();
    return;
  }
  if (helpScene) {
    DebugVar2(0, u"Help %d ends%ls", helpScene->GetSceneId(), helpScene->IsEnding() ? u" by its button" : u"");
    DebugFlush();
    // A help the player was shown: the game is met. A forced one only says
    // where play stands (a loss, the finale's steps), not how to play; a
    // game's own first help forced to show in every mode is no such help.
    const int topic = helpScene->GetSceneId();
    // Clearing introSection goes with the record, so a forced help, or topic 998 or 999, leaves
    // both as they were.
    if (!helpForced && topic != 998 && topic != 999 && playerStats) {
      playerStats->RecordHelpSeen(myScript->GetFlow().gameId, HelpMeeting());
      introSection.clear();
    }
  }
  // The buttons come back before the next state is asked for, unless something holds them off on
  // purpose.
  if (!buttonsKeptOff) EnableButtons(true);
  miniScript->ChangeState(help.helpNextState);
}

void MiniGame::AfterSolved() {
  // The replay option is ignored in quest mode, where a solved puzzle leads on through LeaveGame
  // and its closing help.
  if (GameOptionOn(GameOption::kReplaySolved) && !questMode)
    RestartPuzzle();
  else
    LeaveGame();
}
