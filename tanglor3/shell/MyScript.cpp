#include "tanglor3/shell/GameOption.h"
#include "tanglor3/shell/MyScript.h"

#include <climits>

#include "stagekit2/app/Framework.h"
#include "stagekit2/core/ConfigFileGame.h"
#include "stagekit2/core/ConfigRange.h"
#include "stagekit2/core/File.h"
#include "stagekit2/core/TextFormat.h"
#include "stagekit2/members/CastMemberImage.h"
#include "stagekit2/members/CastMemberTextImage.h"
#include "stagekit2/smart/SmartScreen.h"
#include "stagekit2/stage/AnimationManager.h"
#include "stagekit2/stage/Canvas.h"
#include "stagekit2/stage/Cast.h"
#include "stagekit2/stage/Channel.h"
#include "stagekit2/stage/CueTypes.h"
#include "stagekit2/stage/GameTime.h"
#include "stagekit2/stage/Image.h"
#include "stagekit2/stage/ImageResource.h"
#include "stagekit2/stage/Resources.h"
#include "tanglor3/shell/ChooseLevel.h"
#include "tanglor3/shell/MiniGame.h"
#include "tanglor3/shell/PlayerStats.h"
#include "tanglor3/shell/SplashFurniture.h"

namespace {

constexpr const char16_t* kGameSection = u"game";
constexpr const char16_t* kAudio = u"CFG_AUDIO";
constexpr const char16_t* kGameSounds = u"GameSounds";

// The splash's furniture: where the logos stand, and where the farewell
// shows them.
namespace myscript {
struct Place {
  int x, y;
};
constexpr Place kLogoPlaces[MyScript::kLogos] = {{345, 104}, {589, 184}, {221, 349}, {460, 464}};
constexpr Place kFarewellPlaces[MyScript::kLogos] = {{345, 184}, {509, 184}, {301, 349}, {460, 384}};
constexpr int kSplashPriority = 2;
constexpr int kLogoPriority = 3;
constexpr int kVeilPriority = 4;
constexpr int kVeilAlpha = 223;
constexpr int kPuzzleBackgroundPriority = 10;
constexpr int kFarewellPriority = -20;
}  // namespace myscript

// A member showing a picture. The splash's pictures only decorate: clicks and
// the pointer go through them to what lies behind (the veil, faded out, still
// covers the whole menu, whose buttons would never hear the pointer again).
CastMemberImage* PictureMember(Cast* cast, Image* image, int x, int y, int priority) {
  auto* member = new CastMemberImage(cast, image, x, y, priority, true);
  member->AllowInput(false);
  member->AllowMouseMoves(false);
  return member;
}

// A missing, empty or garbled file of texts leaves every line it would give
// empty; the game plays on, and the designer is told which file.
void ReportTextsFile(Debug& log, const char16_t* name, const char16_t* section) {
  ConfigFile* config = Resources::GetCfg(name);
  if (config && config->DoesSectionExist(section)) return;
  const std::u16string file = config && !config->GetFileName().empty() ? config->GetFileName() : std::u16string(name);
  log.DebugVar2(-1, u"%ls has no [%ls] (missing, empty or garbled): its texts are shown empty", file.c_str(), section);
}

}  // namespace

MyScript::MyScript(GameTime* time, const GameFactory& factory)
    : MainMenuScript(time), factory(factory), furniture(std::make_unique<SplashFurniture>()) {
  SetName(u"MyScript");
  flow.singles.fill(-1);

  fileconvert = GameSetting(u"fileconvert", 0);
  forceGame = GameSetting(u"forceGame", 0);
  forceGame2 = GameSetting(u"forceGame2", 0);
  forceStep = GameSetting(u"forceStep", 0);
  menuUnlock = GameSetting(u"menuUnlock", 0, 0, kEntries);
  pram4 = GameSetting(u"pram4", 0);
  onlyMini = GameSetting(u"onlyMini", 0);
  if (pram4 != 0) menuUnlock = kEntries;

  if (GameSetting(u"firstCheck", 0) == 0) {
    // The first start: the options a new player begins with.
    WriteGameSetting(u"firstCheck", 1);
    if (ConfigFileGame* options = App() ? App()->GetGameOptions() : nullptr) {
      options->SetGameOption(GameOption::kReplaySolved, false, true);
      options->SetGameOption(GameOption::kHardGloams, false, true);
      options->SetGameOption(GameOption::kRefuseLettersAndTiles, false, true);
    }
  }
  // A tester's key: a strength for every save, or 100 + one for the next
  // save alone; any other number would reach the stored strength as a clamp.
  PlayerStats::SetForceStrength(ConfigRange::IntOr(App() ? App()->GetGameOptions() : nullptr, kGameSection,
                                                   u"forceStrength", PlayerStats::kLeastStrength,
                                                   100 + PlayerStats::kMostStrength, PlayerStats::kNoForcedStrength));

  gameOrder = Resources::GetCfg(u"CFG_GAME_ORDER");
  gameObjects = Resources::GetCfg(u"CFG_GAME_OBJECTS");
  descConfig = Resources::GetCfg(u"CFG_GAME_DESC");
  catalogue.Read(gameObjects);
  ReportTextsFile(*this, u"CFG_TANGLORISMS", u"shared");
  ReportTextsFile(*this, u"CFG_STRINGS", u"text");

  // Until a player is chosen the progress lives in memory only.
  UseProgressInMemory();

  GetKeyboard(0, u"My Script");
}

MyScript::~MyScript() {
  DestroyGame();
  delete chooseLevel;
  chooseLevel = nullptr;
  if (menuScreen) menuScreen->Destroy();
  menuScreen = nullptr;
  delete playerStats;
  playerStats = nullptr;
  delete conversionList;
  conversionList = nullptr;
}

int MyScript::GameSetting(const char16_t* key, int def, int least, int most) {
  ConfigFileGame* options = App() ? App()->GetGameOptions() : nullptr;
  // A text that holds no number is named, and the setting left as if unset.
  return ConfigRange::Int(options, kGameSection, key, def, least, most);
}

void MyScript::WriteGameSetting(const char16_t* key, int value) {
  ConfigFileGame* options = App() ? App()->GetGameOptions() : nullptr;
  if (!options) return;
  options->Write(kGameSection, key, value);
  options->Flush();
}

// ---------------------------------------------------------------- states

void MyScript::DoState(int state) {
  if (state == kQuit && logos[0] && !farewellStarted) {
    farewellStarted = true;
    CloseDialogs();
    ChangeState(kFarewell, 5);
    ChangeStateLock(true);
    return;
  }
  MainMenuScript::DoState(state);

  AnimationManager* stage = App() ? App()->GetAnimationManager() : nullptr;
  switch (state) {
    case kBuild:
      if (playerNameText) playerNameText->Hide();
      OptionsChanged();
      if (!menuScreen)
        BuildMenuScreen();
      else if (menu.welcome)
        menu.welcome->Hide();
      break;
    case kInputOn:
      Resources::Queue(RESOURCE_SOUNDS, kAudio, kGameSounds, nullptr, 0);
      soundsQueued = true;
      break;
    case kWaiting:
      // The menu's opening runs once its sounds and pictures are in.
      if (Resources::ResourcesLoaded(kAudio, kGameSounds) && picturesPreloaded)
        MenuIntroStep();
      else
        SameState(kPollMs);
      break;
    case kGameSoundsWait:
      if (Resources::ResourcesLoaded(kAudio, kGameSounds)) {
        gameStarted = true;
        flow.pauseState = FlowState::kRunning;
        Resources::ClearQueuedResource(u"CFG_IMAGES", u"gameimages");
        ChangeState(kBuildGame);
      } else {
        SameState(kPollMs);
      }
      break;
    case kBuildGame:
      // A game still in play (the console's g reaches here from a game) goes first.
      DestroyGame();
      BeginRun();
      currentGame = CreateGame(GetGameVariant());
      if (currentGame) {
        GetGameCast()->SetBackground(static_cast<Image*>(nullptr));
        GetGameCast()->SetDialogAttachListener(this);
      } else {
        ChangeState(kBack, 50);
      }
      break;
    case kLeaveGame:
      if (Cast* cast = GetCast()) cast->UnpauseVelocity();
      if (stage) stage->SetFadePriority(2);
      ChangeState(kBackToPage, 10);
      break;
    case kBackToPage:
      BackToInfoPage();
      ChangeState(kBack, 50);
      ChangeStateLock(true);
      break;
    case kFarewell:
      FarewellLogos();
      if (stage) stage->FadeIn(100, this, false);
      ChangeState(kFarewellLogos, 100);
      ChangeStateLock(true);
      break;
    case kFarewellLogos:
      FarewellFlight();
      ChangeState(kFarewellEnd, 2000);
      ChangeStateLock(true);
      break;
    case kFarewellEnd:
      ChangeState(kQuitFade);
      ChangeStateLock(true);
      break;
    case kRebuild:
      DestroyGame();
      currentGame = CreateGame(GetGameVariant());
      // Nothing built and nothing to come (a game that cannot be built):
      // back to the menu rather than an empty stage.
      if (!currentGame && GetNextState() == -1) ChangeState(kBack, 50);
      break;
    default:
      break;
  }
}

void MyScript::DoScript(unsigned int time) { SplashScript::DoScript(time); }

void MyScript::Cue(CastMember* member, int type, int value) {
  MainMenuScript::Cue(member, type, value);
  const int state = GetState();
  if (type == CUE_FADED_IN && (state == kGameSoundsWait || state == kBuildGame)) ChangeState(kPlaying);
  // The screen has faded out behind the farewell's logos, which stand alone
  // until the farewell's end (the state to come); on disk at once: scripted
  // runs wait for this line.
  if (type == CUE_FADED_OUT && state == kFarewellEnd) {
    DebugVar2(0, u"The farewell's logos stand");
    DebugFlush();
  }
}

void MyScript::InitGame() { Channel::StopAll(); }

void MyScript::DestroyGame() {
  if (!currentGame) return;
  currentGame->destroying = 1;
  currentGame->Shutdown();
  Cast* cast = GetGameCast();
  if (cast) cast->EndAnimationCycle();
  delete currentGame;
  currentGame = nullptr;
  // Pieces still shrinking or flying leave with the game, waiting for the
  // frame's end; they show frames of the catalogue's pictures, which the
  // script's own end frees before any later frame: they go now.
  if (cast) cast->EndAnimationCycle();
}

// ---------------------------------------------------------------- the frame

void MyScript::DoIt() {
  ++framesRun;
  if (splashStep != 0) {
    SplashStep();
    return;
  }
  if (!soundsQueued) return;
  if (fileconvert != 0) {
    // The pass's captions show.
    if (App()) App()->LockTitle(false);
    ConvertNextFile();
    return;
  }
  if (!currentGame) {
    PreloadImages(1);
    return;
  }
  if (flow.pauseState != FlowState::kRunning) {
    PauseDimming();
    return;
  }
  AnimationManager* stage = App() ? App()->GetAnimationManager() : nullptr;
  GameTime* clock = stage ? stage->GetClock() : nullptr;
  if (clock && !clock->Stopped() && App()->HasInputFocus())
    currentGame->DoIt();
  else if (gameStarted)
    ShowPausedPopup();
}

// ---------------------------------------------------------------- the studio splash

void MyScript::MakeSplashFurniture() {
  Cast* cast = GetMenuCast();
  const SplashFurniture::Shown pictures = furniture->TakeShown();
  veil = PictureMember(cast, pictures.veil, 0, 0, myscript::kVeilPriority);
  veil->SetAlpha(myscript::kVeilAlpha);
  for (int i = 0; i < kLogos; ++i)
    logos[i] = PictureMember(cast, pictures.logos[i], myscript::kLogoPlaces[i].x, myscript::kLogoPlaces[i].y,
                             myscript::kLogoPriority);
  MakePuzzleBackground(false);
}

void MyScript::MakePuzzleBackground(bool wait) {
  if (puzzleBackground) return;
  // The main puzzle cuts its picture tiles from this sheet; hidden, the
  // member may come a few frames after the rest of the furniture.
  ImageResource* tiles = furniture->TakeTiles(wait);
  if (!tiles) return;
  puzzleBackground = new CastMemberImage(GetMenuCast(), new Image(tiles, 0, 0, true, false), 0, 0,
                                         myscript::kPuzzleBackgroundPriority, true);
  puzzleBackground->Hide();
}

void MyScript::SplashStep() {
  const unsigned int now = Now();
  if (splashPhase == 1) {
    if (!menuScreen || menuScreen->NextLoad()) return;
    if (previousSplash) previousSplash->FadeHide(500, nullptr);
    lastSplashChange = now;
    splashPhase = 2;
  }
  if (splashStep == 1 && !logos[0]) MakeSplashFurniture();
  MakePuzzleBackground(false);
  if (!soundsQueued && splashStep != 1) {
    lastSplashChange = now;
    return;
  }
  if (now - lastSplashChange > 1000 && previousSplash) {
    GetMenuCast()->SafeDelete(previousSplash);
    previousSplash = nullptr;
  }
  // The first picture shows at once; each stays at least kSplashMs.
  if (splashStep != 1 && now - lastSplashChange < kSplashMs && !openingHurried) return;

  const std::u16string name = Text::Format(u"branding/Splash%d.jpg", splashStep);
  if (previousSplash) GetMenuCast()->SafeDelete(previousSplash);
  previousSplash = currentSplash;
  currentSplash = nullptr;
  if (File::Exists(name)) {
    currentSplash = PictureMember(GetMenuCast(), new Image(name, nullptr), 0, 0, myscript::kSplashPriority);
    currentSplash->Hide();
    File::Delete((name + u"e").c_str());
  } else if (splashPhase == 0) {
    splashPhase = 1;
  }
  if (currentSplash) {
    if (splashStep == 1)
      currentSplash->Show();
    else
      currentSplash->FadeShow(kSplashFadeMs, 255, nullptr);
    ++splashStep;
    lastSplashChange = now;
  }
  if (splashPhase == 2) {
    splashStep = 0;
    MakePuzzleBackground(true);
  }
}

// ---------------------------------------------------------------- the farewell

void MyScript::FarewellLogos() {
  Cast* game = currentGame ? GetGameCast() : nullptr;
  for (CastMemberImage* logo : logos) {
    if (!logo) continue;
    logo->LockPriority(myscript::kFarewellPriority);
    if (game && game != GetMenuCast()) {
      // In front of the running game: the logos move to its cast.
      logo->SetCast(game);
      logo->Hide();
    }
  }
}

void MyScript::FarewellFlight() {
  if (AnimationManager* stage = App() ? App()->GetAnimationManager() : nullptr)
    stage->FadeOut(1000, this, false);
  for (int i = 0; i < kLogos; ++i) {
    CastMemberImage* logo = logos[i];
    if (!logo) continue;
    logo->SetAlpha(0);
    logo->FadeShow(500, 255, nullptr);
    logo->ScaleTo(1.0f, 500, nullptr);
    logo->Move(myscript::kFarewellPlaces[i].x, myscript::kFarewellPlaces[i].y, false);
  }
}

// ---------------------------------------------------------------- the main puzzle's bookkeeping

void MyScript::ResetPuzzleList() {
  flow.singles.fill(-1);
  flow.singlesCount = 0;
}

int MyScript::TogglePuzzleSwitch() {
  flow.puzzleSwitch = 1 - flow.puzzleSwitch;
  return flow.puzzleSwitch;
}

void MyScript::StampObject(int n, bool single) {
  if (single && flow.singlesCount < FlowState::kSingles) flow.singles[flow.singlesCount++] = n;
  flow.stamps[n] = flow.puzzleStamp;
}
