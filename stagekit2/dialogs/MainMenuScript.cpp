/*
 * Runs the main menu as a chain of states, from building the menu through a game and back. Build
 * waits for the images, takes the shared layout and makes the buttons and texts; after the fade
 * in, ButtonClicked opens a dialog or records gameVariant and leaves. The stage changes between
 * the menu's Cast and the game's in kToGame and kToMenu, and Cue turns the end of a fade into the
 * next state. The player's name is held in the player file, the shown welcome text and the game's
 * player identity, and the functions at the end carry it between them.
 */
#include "stagekit2/dialogs/MainMenuScript.h"

#include <initializer_list>

#include "stagekit2/core/ConfigFilePlayers.h"
#include "stagekit2/core/ConfigRange.h"
#include "stagekit2/core/LogOnce.h"
#include "stagekit2/core/PlayerIdentity.h"
#include "stagekit2/core/RuntimeNumbers.h"
#include "stagekit2/core/StringUtils.h"
#include "stagekit2/core/TextFormat.h"
#include "stagekit2/dialogs/ConfigFileMenu.h"
#include "stagekit2/dialogs/ControlButton.h"
#include "stagekit2/dialogs/EnterNameDialog.h"
#include "stagekit2/dialogs/HighDetailDialog.h"
#include "stagekit2/dialogs/OptionsDialog.h"
#include "stagekit2/dialogs/PlayAsDialog.h"
#include "stagekit2/dialogs/RulesDialog.h"
#include "stagekit2/members/CastMemberButton.h"
#include "stagekit2/members/CastMemberTextImage.h"
#include "stagekit2/stage/AnimationManager.h"
#include "stagekit2/stage/AppServices.h"
#include "stagekit2/stage/Image.h"
#include "stagekit2/stage/Music.h"
#include "stagekit2/stage/Resources.h"
#include "stagekit2/stage/Sound.h"

namespace {

constexpr const char16_t* kImagesConfig = u"CFG_IMAGES";
constexpr const char16_t* kMenuImages = u"mainmenuimages";
constexpr const char16_t* kPlayAsConfig = u"CFG_PLAYAS";
constexpr const char16_t* kOptionsConfig = u"CFG_OPTIONS";
constexpr const char16_t* kHighDetailConfig = u"CFG_HIGHDETAIL";
constexpr const char16_t* kRulesConfig = u"CFG_RULES";
constexpr const char16_t* kDefinition = u"dialog";
constexpr int kMenuButtonShadowAlpha = 64;
// Quitting uses the base class's own state: DoState below has no case for it and only passes it on
// to SplashScript.
constexpr int kQuitFadeState = SplashScript::kQuit;

}  // namespace

MainMenuScript::MainMenuScript(GameTime* time) : SplashScript(time) { SetName(u"MainMenuScript"); }

MainMenuScript::~MainMenuScript() {
  // The stacked dialogs report to the others: they go first.
  if (playAsDialog) playAsDialog->ForgetDeleteQuestion();
  for (CastMemberDialog* dialog : std::initializer_list<CastMemberDialog*>{highDetailDialog, enterNameDialog,
                                                                           optionsDialog, playAsDialog, rulesDialog})
    CastMemberDialog::SafeDelete(dialog, &_menuCast);
  // Animations that are gone already (an animation may end itself) are no
  // longer the menu Cast's; the rest leave with it.
  if (objectsBuilt) {
    for (CastMemberImage* animation : menuAnimations)
      if (_menuCast.Contains(animation) || _menuCast.RemovedMembersContains(animation)) _menuCast.SafeDelete(animation);
  }
  menuAnimations.clear();
  // These are the controls CreateExtras made. The buttons built from them are members of a Cast
  // and are not deleted here.
  for (Control* control : extraControls) delete control;
  extraControls.clear();
  // The cast's background is the layout's picture, which outlives this screen.
  if (menuLayout && _menuCast.GetBackground() == menuLayout->backgroundImage.get())
    _menuCast.SetBackground(static_cast<Image*>(nullptr));
}

// Takes the array index, not the button id, which is one higher: index 2 is the button with id 3.
// Null comes back for an index out of range and for a button that was not made because its record
// has no picture.
CastMemberButton* MainMenuScript::GetStartButton(int index) const {
  return index >= 0 && index < kMaxStartButtons ? startButtons[index] : nullptr;
}

// ---------------------------------------------------------------- states

void MainMenuScript::DoState(int state) {
  // The base class sees each state first. The switch adds this menu's own work and does nothing
  // for other states, such as kWaiting and kIdle.
  SplashScript::DoState(state);
  AnimationManager* stage = _stages ? _stages->GetAnimationManager() : nullptr;
  // A negative fade time becomes 0. Converted to unsigned as it stands, -1 would turn into a fade
  // of weeks.
  const unsigned int fadeMs = menuLayout ? static_cast<unsigned int>(std::max(menuLayout->fadeTime, 0)) : 0;
  switch (state) {
    case kBuild:
      Build();
      break;
    case kFadeIn:
      FadeStageOrGoOn(true, fadeMs, kInputOn);
      if (_screen) _screen->ShowCursor();
      break;
    case kInputOn:
      // Input comes on only after the fade. When a saved game was launched, ButtonClicked has
      // already acted on it, and entering kWaiting here would override the state it set.
      if (stage) stage->SetMasterInput(true);
      if (!LaunchSavedGame()) ChangeState(kWaiting);
      break;
    case kLeave:
      // A replay needs no fade out here, because kBack has already faded the stage out on the way.
      ChangeState(replay ? kToGame : kFadeOut);
      break;
    case kFadeOut:
      if (stage) stage->SetMasterInput(false);
      // Fade time and menu music both come from the layout, so without one the state moves on at
      // once.
      if (menuLayout) {
        FadeStageOrGoOn(false, fadeMs, kToGame);
        Music::FadeOut(static_cast<int>(fadeMs));
      } else {
        ChangeState(kToGame);
      }
      break;
    case kToGame:
      // The flag has done its work by now. Left set, it would send the next ordinary return from a
      // game into another game instead of the menu.
      replay = false;
      // The game's Cast is on the stage before InitGame runs in the next state, and _currentCast
      // follows the stage.
      if (stage) stage->SetCast(GetGameCast());
      _currentCast = GetGameCast();
      ChangeState(kStartGame);
      break;
    case kStartGame:
      if (stage) {
        stage->SetMasterAlpha(0);
        stage->SetFadePriority(-2);
      }
      if (_screen) _screen->ShowCursor();
      if (stage) stage->SetMasterInput(true);
      InitGame();
      ChangeState(kIdle);
      break;
    case kReplay:
      replay = true;
      ChangeState(kBack);
      break;
    case kBack:
      // A replay keeps gameVariant, so the same variant is still recorded when the next game
      // starts; a plain return forgets it.
      if (!replay) gameVariant = -1;
      if (stage) {
        // Input stays off for the whole way back, until kInputOn or kStartGame turns it on again.
        stage->SetMasterInput(false);
        stage->SetFadePriority(-2);
      }
      FadeStageOrGoOn(false, fadeMs, kToMenu, true);
      break;
    case kToMenu:
      // The menu's Cast returns to the stage before kEndGame calls DestroyGame, so the stage is no
      // longer set to the game's Cast when the game goes.
      if (stage) stage->SetCast(&_menuCast);
      _currentCast = &_menuCast;
      ChangeState(kEndGame);
      break;
    case kEndGame:
      DestroyGame();
      if (replay) {
        ChangeState(kLeave);
      } else {
        // Tells Build that the menu objects and the background are still in place.
        keepMenu = true;
        ChangeState(kBuild);
      }
      break;
    default:
      break;
  }
}

// The group counts as ready when either its queued load or a direct load has finished. The first
// wait is logged at once, later ones at least kWaitLogMs of script time apart.
bool MainMenuScript::MenuImagesReady() {
  menuImagesLoaded = Resources::ResourcesLoadedInQueue(kImagesConfig, kMenuImages) ||
                     Resources::ResourcesLoaded(kImagesConfig, kMenuImages);
  if (menuImagesLoaded) return true;
  // The wait may be long (or endless, when the group cannot load): the log
  // says so now and then, not on every try.
  if (!_imagesWaitLogged || _scriptTime - _lastWaitLog >= kWaitLogMs) {
    DebugVar2(0, u"The main menu waits for the group %ls of %ls", kMenuImages, kImagesConfig);
    _imagesWaitLogged = true;
    _lastWaitLog = _scriptTime;
  }
  return false;
}

// Runs again on each retry and after each return from a game. UseLayout has to come before the
// steps that read menuLayout without testing it, and welcomeText has to be set before
// CreateMenuObjects puts it into the name text.
void MainMenuScript::Build() {
  if (!MenuImagesReady()) {
    ShowLoadingImage();
    // Enters this same state again after kLoadRetryMs instead of blocking while the images load.
    SameState(kLoadRetryMs);
    return;
  }
  Resources::ClearQueuedResource(kImagesConfig, kMenuImages);
  EndLoadingImage();
  UseLayout();
  if (ConfigFile* playAs = Resources::GetCfg(kPlayAsConfig))
    welcomeText = ConfigRange::Text(playAs, u"text", u"welcome", ConfigFile::kNoDefault);
  else
    welcomeText = Resources::GetString(u"Welcome");
  // After a game the menu's members still exist, so this part is for a first build only.
  if (!keepMenu) {
    DropSplashPicture();
    CreateMenuObjects();
    if (_currentCast) _currentCast->SetBackground(menuLayout->backgroundImage.get());
  }
  // A lookup that gave nothing is tried again at the next build, since the pointer is then still
  // null.
  if (!menuMusic) menuMusic = Resources::GetWantedMusic(menuLayout->musicName);
  keepMenu = false;
  QueueGameResources();
  StartMenuMusic();
  ChangeState(kFadeIn, 10);
}

void MainMenuScript::UseLayout() {
  if (!menuLayout) {
    // One layout for the life of the program: a menu made again finds it.
    ConfigFile* registered = Resources::GetCfg(u"CFG_MAINMENU");
    // The cast gives null both when nothing is registered and when the entry is of another class.
    // Only in the second case is there something to purge before the name is registered again.
    menuLayout = dynamic_cast<ConfigFileMenu*>(registered);
    if (!menuLayout) {
      if (registered) Resources::PurgeCfg(u"CFG_MAINMENU");
      menuLayout = new ConfigFileMenu(kLayoutPath, _game ? _game->GetThemeConfig() : nullptr);
      Resources::RegisterCfg(menuLayout, u"CFG_MAINMENU");
    }
  }
  useLocation = menuLayout->useLocation;
}

void MainMenuScript::DropSplashPicture() {
  if (!_pagePicture) return;
  // Either Cast may have the picture as its background, and neither may keep pointing to it once
  // it is deleted.
  for (Cast* cast : {static_cast<Cast*>(&_menuCast), _gameCast})
    if (cast && cast->GetBackground() == _pagePicture) cast->SetBackground(static_cast<Image*>(nullptr));
  delete _pagePicture;
  _pagePicture = nullptr;
}

// Only queued, not waited for: Build goes on to the music and the fade while these are pending.
void MainMenuScript::QueueGameResources() {
  Resources::Queue(RESOURCE_IMAGES, kImagesConfig, u"gameimages", nullptr, 0);
  Resources::Queue(RESOURCE_SOUNDS, u"CFG_AUDIO", u"GameSounds", nullptr, 0);
}

// Starts the game a save file asks for by clicking the start button that belongs to its mode.
// False means that no button was clicked and the menu should wait for the player.
bool MainMenuScript::LaunchSavedGame() {
  if (!_game) return false;
  const std::u16string path = _game->SaveGameToLaunch();
  if (path.empty() || !SetPlayAsNamesFromSave(path)) return false;
  const int variant = DetermineModeToEnterOnSaveGame(_players ? _players->GetSaveGameMode() : std::u16string());
  if (variant >= 1) ButtonClicked(variant, 1);
  // Cleared only after the click, because ButtonClicked reads the same path to take the player
  // from the save.
  _game->SaveGameToLaunch().clear();
  return variant >= 1;
}

// A cue counts only in the state that waits for it: CUE_FADED_OUT leads from kFadeOut to kToGame
// but from kBack to kToMenu, and changes nothing in other states.
void MainMenuScript::Cue(CastMember* member, int type, int value) {
  SplashScript::Cue(member, type, value);
  // The stage's fades end the menu's fading states.
  struct FadeEnd {
    int cue;
    int state;
    int next;
  };
  static constexpr FadeEnd kFadeEnds[] = {
      {CUE_FADED_IN, kFadeIn, kInputOn}, {CUE_FADED_OUT, kFadeOut, kToGame}, {CUE_FADED_OUT, kBack, kToMenu}};
  // Read once before the loop, so that a state set by one row cannot match a later row.
  const int state = GetState();
  for (const FadeEnd& end : kFadeEnds)
    if (type == end.cue && state == end.state) ChangeState(end.next);
}

void MainMenuScript::Cue(CastMember* member, int type, std::u16string name) { SplashScript::Cue(member, type, name); }

// Build calls this each time it gets past the image wait, so the menu music also comes back after
// a game.
void MainMenuScript::StartMenuMusic() {
  if (menuLayout) Music::FadeIn(menuMusic, menuLayout->musicFadeInTime, -1, menuLayout->musicStartPosition);
}

// ---------------------------------------------------------------- buttons

void MainMenuScript::ButtonClicked(int id, int button) {
  ButtonClickSound();
  // A start button's id is also the game variant it starts, counted from 1.
  if (id >= 1 && id <= kMaxStartButtons) {
    if (!PlayerIsSelected()) {
      // The player dialog asks first; choosing there clicks this button again.
      gameVariant = id;
      ButtonClicked(kPlayerButton, button);
      return;
    }
    // A pending save names its own player, who takes precedence over the current one.
    if (_game && !_game->SaveGameToLaunch().empty())
      SetPlayAsNamesFromSave(_game->SaveGameToLaunch());
    else
      SetPlayAsNames();
    // True means the click was dealt with there: gameVariant and the state are left alone.
    if (HandleOptionalStartButtonBehavior()) return;
    gameVariant = id;
    ChangeState(kLeave);
    return;
  }
  switch (id) {
    case kQuitButton:
      ChangeState(kQuitFadeState);
      break;
    case kOptionsButton:
      ShowOptions();
      break;
    case kRulesButton:
      ShowRules(1);
      break;
    case kPlayerButton:
      ShowPlayAsDialog(gameVariant);
      break;
    default:
      break;
  }
}

void MainMenuScript::ButtonClickSound() { Sound::Play(u"AU_DIALOG_SELECT", nullptr, -1, 1); }

// ---------------------------------------------------------------- dialogs

void MainMenuScript::DialogButtonClicked(int, int, int) { DialogButtonClickSound(); }

void MainMenuScript::DialogButtonClickSound() { Sound::Play(u"AU_DIALOG_SELECT", nullptr, -1, 1); }

// The Show functions ask for the configuration before they delete anything, so a missing one
// leaves an earlier dialog as it was.
ConfigFile* MainMenuScript::DialogConfig(const char16_t* dialog, const char16_t* name) {
  ConfigFile* config = Resources::GetCfg(name);
  if (!config) {
    DebugVar2(-1, u"The %ls dialog needs the configuration %ls, which is not registered", dialog, name);
    DebugFlush();
  }
  return config;
}

void MainMenuScript::ShowOptions() {
  ConfigFile* config = DialogConfig(u"options", kOptionsConfig);
  if (!config) return;
  // This dialog goes before the options dialog, and its pointer is cleared because no new one is
  // made here; optionsDialog gets its new value just below.
  CastMemberDialog::SafeDelete(highDetailDialog, &_menuCast);
  highDetailDialog = nullptr;
  CastMemberDialog::SafeDelete(optionsDialog, &_menuCast);
  optionsDialog = new OptionsDialog(this, _gameOptions, config, Resources::GetCfg(kHighDetailConfig), GetCast(),
                                    kOptionsDialog, nullptr);
  optionsDialog->Init(config, kDefinition);
  optionsDialog->Show(0, 0, -1, -1, false, 200);
}

void MainMenuScript::ShowPlayAsDialog(int) {
  ConfigFile* config = DialogConfig(u"player", kPlayAsConfig);
  if (!config) return;
  CastMemberDialog::SafeDelete(enterNameDialog, &_menuCast);
  enterNameDialog = nullptr;
  // The question has to be dropped while the player dialog still exists, as in the destructor.
  if (playAsDialog) playAsDialog->ForgetDeleteQuestion();
  CastMemberDialog::SafeDelete(playAsDialog, &_menuCast);
  playAsDialog = new PlayAsDialog(_players, config, this, GetCast(), kPlayAsDialog, _game, nullptr, kDefinition);
  playAsDialog->Init(config, kDefinition);
  playAsDialog->Show(0, 0, -1, -1, false, 200);
  playAsDialog->AllowDragging(false);
}

void MainMenuScript::ShowRules(int) {
  ConfigFile* config = DialogConfig(u"rules", kRulesConfig);
  if (!config) return;
  CastMemberDialog::SafeDelete(rulesDialog, &_menuCast);
  // No outside listener: the dialog plays its own click, and the menu would play it again.
  rulesDialog = new RulesDialog(config, GetCast(), kRulesDialog, nullptr);
  rulesDialog->Init(config, kDefinition);
  rulesDialog->Show(0, 0, -1, -1, false, 200);
  DebugVar2(0, u"The rules show");
  DebugFlush();
}

// ---------------------------------------------------------------- menu objects

CastMemberButton* MainMenuScript::MakeMenuButton(const MenuScreenButton& record, int id, const std::u16string& name) {
  // Callers test record.image first, as the picture is passed on unchecked. The button joins the
  // current Cast, and its clicks reach ButtonClicked under this id.
  auto* button = new CastMemberButton(_currentCast, record.image.get(), id, record.pos.x, record.pos.y, record.priority);
  button->SetDropShadow(record.shadow.x, record.shadow.y, Color(0, 0, 0, 255), kMenuButtonShadowAlpha);
  button->SetButtonListener(this);
  button->SetAlpha(record.alpha);
  button->UseTransparency(true);
  button->UsePerPixelAccuracy(record.perPixelAccuracy);
  button->SetName(name);
  return button;
}

CastMemberTextImage* MainMenuScript::MakeMenuText(const MenuTextStyle& style, const std::u16string& text, Cast* cast,
                                                  const std::u16string& name, bool full) {
  auto* member = new CastMemberTextImage(cast, text, style.font, style.col, style.pos.x, style.pos.y, style.priority,
                                         style.width, style.spacing);
  member->SetDropShadow(style.shadow.x, style.shadow.y, style.shadowCol, style.shadowAlpha);
  // The short form, used for the rating, ends after justifying and naming. The full form also
  // takes over wrapping, line breaks, input and rotation from the style.
  if (!full) {
    member->Justify(style.justify, true);
    member->SetName(name);
    return member;
  }
  member->SetUseAtAsLineBreak(style.useAtAsBreak);
  member->SetWrap(style.wrap);
  member->Justify(style.justify, true);
  member->SetText(text, false);
  member->AllowInput(style.allowInput);
  member->AllowMouseMoves(style.allowMouseMoves);
  member->SetName(name);
  if (style.rotation != 0.0f) member->SetRotation(style.rotation);
  return member;
}

void MainMenuScript::CreateMenuObjects() {
  // The members are made once; a further call returns here while objectsBuilt is set.
  if (objectsBuilt || !menuLayout) return;
  ConfigFileMenu& layout = *menuLayout;
  // The button at index 0 gets id 1, which ButtonClicked takes as variant 1. A record without a
  // picture leaves its slot null but does not shift the ids after it.
  for (int i = 0; i < layout.numStartButtons && i < kMaxStartButtons; ++i) {
    const MenuScreenButton& record = *layout.startButtons[i];
    if (record.image) startButtons[i] = MakeMenuButton(record, i + 1, Text::Format(u"startButton %d", i));
  }
  // member refers to the class's own field, so the loop below fills rulesButton and the others
  // through it.
  struct Fixed {
    const MenuScreenButton& record;
    int id;
    CastMemberButton*& member;
    const char16_t* name;
  };
  for (const Fixed& fixed : {Fixed{*layout.rulesButton, kRulesButton, rulesButton, u"RulesButton"},
                             Fixed{*layout.optionsButton, kOptionsButton, optionsButton, u"OptionsButton"},
                             Fixed{*layout.quitButton, kQuitButton, quitButton, u"QuitButton"},
                             Fixed{*layout.playerButton, kPlayerButton, playerButton, u"PlayerButton"}})
    if (fixed.record.image) fixed.member = MakeMenuButton(fixed.record, fixed.id, fixed.name);

  // Comes before the current player is read, so that a player it forgets is not welcomed by name.
  ValidateCurrentPlayer();
  const std::u16string current = _players ? _players->GetCurrentPlayer() : std::u16string();
  if (layout.welcomeStyle.font) {
    // Without a player the text is the bare welcome, which PlayerIsSelected later reads as nobody
    // chosen.
    const std::u16string first = current.empty() ? welcomeText : NameText(current);
    playerNameText = MakeMenuText(layout.welcomeStyle, first, _currentCast, u"PlayerNameCastMember", true);
    PlayerNameChanged(current);
  }
  // Comes after the name text is made, since the location is appended to what that text shows.
  if (useLocation) AppendLocation();
  if (showRating) {
    const int rating = ConfigRange::Whole(_players, u"info", u"curplayerrating", -1);
    if (_game) _game->SetPlayerRating(rating);
    // RatingText puts this label in front of the number, so it is fetched before the text is made.
    // A rating of -1 means none is stored and gives an empty text.
    ratingLabel = Resources::GetString(u"PlayerRating");
    // A copy, so that the rating's position and priority do not alter the welcome style in the
    // shared layout.
    MenuTextStyle style = layout.welcomeStyle;
    style.pos = ConfigRange::Position(&layout, u"rating", u"pos", Pt(0, 0));
    style.priority = ConfigRange::Whole(&layout, u"rating", u"pri", ConfigFile::kNoDefault);
    ratingText = MakeMenuText(style, rating == -1 ? std::u16string() : RatingText(rating), GetCast(),
                              u"PlayerRatingCastMember", false);
    if (!ratingVisible) ratingText->Hide();
  }
  struct Free {
    const MenuTextStyle& style;
    CastMemberTextImage*& member;
    const char16_t* name;
  };
  for (const Free& free : {Free{layout.altText1, altText1, u"AltText1CastMember"},
                           Free{layout.altText2, altText2, u"AltText2CastMember"}})
    if (free.style.font && !free.style.text.empty())
      free.member = MakeMenuText(free.style, free.style.text, _currentCast, free.name, true);
  CreateMenuAnimations(0);
  CreateExtras();
  objectsBuilt = true;
}

void MainMenuScript::CreateExtras() {
  ConfigFileMenu& layout = *menuLayout;
  for (const std::u16string& key : layout.GetKeysInSection(u"extras")) {
    const std::u16string section = ConfigRange::Text(&layout, u"extras", key, u"_end_");
    Control* control = Control::CreateControlFromConfig(&layout, section);
    if (!control) {
      DebugVar2(0, u"Menu extra %ls names no control section (%ls): skipped", key.c_str(), section.c_str());
      continue;
    }
    control->Load(&layout, section);
    // The kind is what makes the static_cast below valid. The button takes over the control's id,
    // so a click arrives in ButtonClicked under that number.
    if (control->GetKind() == CK_BUTTON) {
      auto* picture = static_cast<ControlButton*>(control);
      auto* button = new CastMemberButton(_currentCast, picture->GetImage(), control->GetID(), control->GetPos().x,
                                          control->GetPos().y, layout.rulesButton->priority);
      button->SetButtonListener(this);
      button->UseTransparency(true);
      button->SetName(u"menu extra button");
      extraButtons.push_back(button);
    }
    // Kept for controls of other kinds too, so that the destructor can delete them.
    extraControls.push_back(control);
  }
}

void MainMenuScript::CreateMenuAnimations(int init) {
  if (!menuLayout) return;
  // Bounded by both numbers, because numAnimations is held apart from the list and could exceed
  // its length.
  for (int i = 0; i < menuLayout->numAnimations && i < static_cast<int>(menuLayout->animationConfigs.size()); ++i) {
    const std::u16string& config = menuLayout->animationConfigs[i];
    if (config.empty()) {
      // The log counts animations from 1, while the members' names count from 0.
      DebugVar2(0, u"Menu animation %d names no animation configuration: skipped", i + 1);
      continue;
    }
    auto* animation = new CastMemberImage(config, nullptr, nullptr, nullptr);
    animation->StartAnimation(init, false);
    animation->SetName(Text::Format(u"anAnimation %d", i));
    menuAnimations.push_back(animation);
  }
}

// ---------------------------------------------------------------- the player

void MainMenuScript::ValidateCurrentPlayer() {
  if (!_players) return;
  const std::u16string& current = _players->GetCurrentPlayer();
  // A player stays current only with a non-empty entry under [players] and a name that a file can
  // carry.
  const bool listed = !ConfigRange::Text(_players, u"players", current, u"").empty();
  const bool storable = ConfigFilePlayers::IsValidPlayerName(current);
  if (listed && storable) return;
  // A player deleted meanwhile (or never made, or named so that no file can
  // hold the progress, by a hand-edited file) is forgotten, and the log says
  // which.
  if (listed) {
    // The player would play on without a file to keep the progress: said
    // where the player sees it too.
    LogOnce::Warn(*_players, _players->GetFileName() + u" [info] curplayer=" + current +
                                 u" cannot be stored or named as a file: no player is current");
  } else if (!current.empty()) {
    ConfigRange::Say(_players, u"info", u"curplayer", current, u"names no player of [players]: no player is current");
  }
  // Comes after the log lines, which still read current. The location and rating keys go together
  // with the name, so nothing of the forgotten player is picked up by the next read of [info].
  _players->PlayAs(u"");
  for (const char16_t* key : {u"curplayer", u"curplayerid", u"curplayerloc", u"curplayerrating"})
    _players->DeleteKey(u"info", key);
  _players->Flush();
}

// A placement other than 0 puts the welcome text first, and so does a missing key or
// configuration.
bool MainMenuScript::WelcomeFirst() {
  ConfigFile* playAs = Resources::GetCfg(kPlayAsConfig);
  return !playAs || ConfigRange::Whole(playAs, u"text", u"placement", 1) != 0;
}

// "Welcome" and "Ann" give "Welcome Ann", or "Ann Welcome" with a placement of 0. DisplayName
// takes both forms apart again.
std::u16string MainMenuScript::NameText(const std::u16string& name) {
  return WelcomeFirst() ? welcomeText + u" " + name : name + u" " + welcomeText;
}

std::u16string MainMenuScript::LocationWord() {
  const std::u16string word = Resources::GetString(u"From");
  return word.empty() ? std::u16string(u"From") : word;
}

void MainMenuScript::SetNameText(const std::u16string& text) {
  if (playerNameText) playerNameText->SetText(text, false);
}

// Adds to whatever the name text shows now, so a caller has to set a fresh text first or the
// location would appear twice. "Welcome Ann" with the location "Rome" becomes "Welcome Ann From
// Rome" when the word is "From". The game learns the location even when there is no name text.
void MainMenuScript::AppendLocation() {
  if (!_players) return;
  const std::u16string location = ConfigRange::Text(_players, u"info", u"curplayerloc", u"");
  if (location.empty()) return;
  if (_game) _game->SetPlayerLocation(location);
  if (!playerNameText) return;
  const std::u16string text = playerNameText->GetText();
  SetNameText(showLocationInName ? text + u" " + LocationWord() + u" " + location : text);
}

std::u16string MainMenuScript::RatingText(int rating) { return Text::Format(u"%ls %d", ratingLabel.c_str(), rating); }

// Judges by the shown text, not by the player file: the bare welcome or only blanks mean nobody. A
// menu without the name text counts as having a player, so its start buttons do not ask for one.
bool MainMenuScript::PlayerIsSelected() {
  if (!playerNameText) return true;
  const std::u16string text = playerNameText->GetText();
  // An empty text member shows one blank.
  return text != welcomeText && !StringUtils::Trim(text).empty();
}

// Takes the welcome text out of the shown line. With "Welcome" and the current player Ann,
// "Welcome Ann" gives " Ann" and "Ann Welcome From Rome" gives "Ann From Rome". The welcome text
// must be followed by a blank or the end, so a longer word that begins with it is not cut.
std::u16string MainMenuScript::DisplayName(const std::u16string& text) {
  if (welcomeText.empty()) return text;
  const size_t length = welcomeText.size();
  // Welcome first: the rest, with its leading blank.
  if (text.compare(0, length, welcomeText) == 0 && (text.size() == length || text[length] == u' '))
    return text.substr(length);
  // Welcome after the name (with anything after it, as a location).
  const std::u16string name = _players ? _players->GetCurrentPlayer() : std::u16string();
  const std::u16string after = u" " + welcomeText;
  // The order of these tests matters: once the name has matched, text is at least that long, so
  // the second compare starts within it. A start past the end would throw.
  if (!name.empty() && text.compare(0, name.size(), name) == 0 &&
      text.compare(name.size(), after.size(), after) == 0 &&
      (text.size() == name.size() + after.size() || text[name.size() + after.size()] == u' '))
    return name + text.substr(name.size() + after.size());
  // No welcome text where a menu puts it (a saved game's name): as it stands.
  return text;
}

void MainMenuScript::SetPlayAsNames() { SetPlayAsNames(_players ? _players->GetCurrentPlayer() : std::u16string()); }

void MainMenuScript::SetPlayAsNames(const std::u16string& name) {
  if (!_game) return;
  PlayerIdentity& player = _game->CurrentPlayer();
  // A menu without the name's text keeps the shown name it had.
  player.Set(name, playerNameText ? DisplayName(playerNameText->GetText()) : player.ShownName());
}

// Makes the player named by a save file current and shows the name. "Ann (Easy).sav" gives the
// player "Ann" and the mode "Easy"; "Ann.sav" gives "Ann" and no mode. When the player is not
// listed the result is false and the names are set from the current player instead.
bool MainMenuScript::SetPlayAsNamesFromSave(std::u16string path) {
  if (path.empty() || !_players) return false;
  // Only the file name counts: folders may hold dots and brackets of their own.
  const size_t slash = path.find_last_of(u"/\\");
  const std::u16string file = slash == std::u16string::npos ? path : path.substr(slash + 1);
  // Emptied first, so that a file without a mode does not inherit the mode of an earlier one.
  _players->SetSaveGameMode(u"");
  std::u16string name;
  const size_t open = file.rfind(u'(');
  // A bracket at position 0 is left to the other branch, because open - 1 would wrap around to a
  // huge length.
  if (open != std::u16string::npos && open > 0) {
    // "Name (Mode).sav": the name ends one before the bracket.
    name = file.substr(0, open - 1);
    // In "Ann (Easy).sav" the brackets stand at 4 and 9, so the mode is the 4 characters from
    // position 5.
    const size_t close = file.rfind(u')');
    if (close != std::u16string::npos && close > open)
      _players->SetSaveGameMode(file.substr(open + 1, close - open - 1));
  } else {
    name = file.substr(0, file.find(u'.'));
  }
  const std::u16string stored = _players->ContainsPlayer(name);
  if (stored.empty()) {
    SetPlayAsNames();
    return false;
  }
  _players->PlayAs(stored);
  SetPlayAsNames();
  PlayerNameChanged(_players->GetCurrentPlayer());
  const std::u16string location = ConfigRange::Text(_players, u"info", u"curplayerloc", u"");
  if (useLocation && showLocationInName && !location.empty()) {
    if (_game) _game->SetPlayerLocation(location);
    SetNameText(stored + u" " + LocationWord() + u" " + location);
    return true;
  }
  SetNameText(NameText(stored));
  return true;
}

bool MainMenuScript::PlayAsDialogClosed(bool changed, std::u16string name) {
  if (!playerNameText || !changed) return true;
  // The fresh text comes first and drops the earlier player's location; AppendLocation then adds
  // the new one. The player is made current in between, before location and rating are read from
  // the file.
  SetNameText(NameText(name));
  PlayerNameChanged(name);
  if (useLocation) AppendLocation();
  if (showRating && _players) {
    const int rating = ConfigRange::Whole(_players, u"info", u"curplayerrating", -1);
    if (rating != -1) {
      if (_game) _game->SetPlayerRating(rating);
      if (ratingText) {
        // Emptied first, so that a rating which is not visible is left without text.
        ratingText->SetText(u"", false);
        if (ratingVisible) ratingText->SetText(RatingText(rating), false);
      }
    }
  }
  return true;
}

void MainMenuScript::PlayerNameChanged(std::u16string name) {
  // Nobody (a menu without a player) is no name the file could keep.
  if (_players && !name.empty()) _players->SetCurrentPlayer(name);
}

// The game and the shown text take the rating even without a player file. Storing it needs both,
// as it is filed under the name of the game's current player.
void MainMenuScript::UpdatePlayerRating(int rating) {
  if (!showRating) return;
  if (_game) _game->SetPlayerRating(rating);
  if (ratingText) ratingText->SetText(RatingText(rating), false);
  if (_players && _game) _players->AddRating(_game->CurrentPlayer().Name(), rating);
}
