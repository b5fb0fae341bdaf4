#pragma once
// The main menu: the screen after the splash pages. It waits for the menu's
// pictures, reads the layout ("CFG_MAINMENU"), builds the buttons, texts and
// animations, fades in with its music and answers the buttons: a start
// button fades the menu out and hands the stage to the game (InitGame), the
// player, options and rules buttons open their dialogs, quit fades out and
// ends the program. A game comes back through state 30 (or 29 to play the
// same variant again) and finds the menu as it left it.
//
// It also shows who plays: the player's name after the welcome text, the
// player's home location and rating when asked for, and hands the player's
// names to the application when a game starts.
//
// A game derives its screen flow from it and extends the virtual operations.
#include <array>
#include <string>
#include <vector>

#include "stagekit2/dialogs/DialogListener.h"
#include "stagekit2/stage/ButtonListener.h"
#include "stagekit2/stage/SplashScript.h"

class CastMemberButton;
class CastMemberDialog;
class CastMemberImage;
class CastMemberTextImage;
class ConfigFileMenu;
class Control;
class EnterNameDialog;
class HighDetailDialog;
class OptionsDialog;
class PlayAsDialog;
class RulesDialog;
struct MenuScreenButton;
struct MenuTextStyle;

class MainMenuScript : public SplashScript, public DialogListener, public ButtonListener {
 public:
  // The menu's states; a game numbers its own from 100 on.
  enum MenuState {
    kBuild = 20,
    kFadeIn = 21,
    kInputOn = 22,
    kWaiting = 23,
    kWaitingToo = 24,
    kLeave = 25,
    kFadeOut = 26,
    kToGame = 27,
    kStartGame = 28,
    kReplay = 29,
    kBack = 30,
    kToMenu = 31,
    kEndGame = 32,
  };
  // Start buttons have the ids 1 to 50 (the game variant); then these.
  enum ButtonId {
    kQuitButton = 51,
    kOptionsButton = 52,
    kRulesButton = 53,
    kPlayerButton = 55,
  };
  // The dialog ids of what the menu opens.
  enum DialogId {
    kPlayAsDialog = 1,
    kEnterNameDialog = 2,
    kDeleteNameDialog = 3,
    kOptionsDialog = 4,
    kRulesDialog = 5,
    kHighDetailDialog = 6,
  };
  static constexpr int kMaxStartButtons = 50;
  // How often state 20 asks whether the menu's pictures have loaded, and
  // how often a wait that goes on is logged.
  static constexpr int kLoadRetryMs = 50;
  static constexpr unsigned int kWaitLogMs = 5000;
  static constexpr const char16_t* kLayoutPath = u"cfg/mainmenu/mainmenu.cfg";

  explicit MainMenuScript(GameTime* time);
  ~MainMenuScript() override;

  bool UsingMainMenu() override { return true; }
  // The base's states first, then the menu's (20 to 32).
  void DoState(int state) override;

  // The stage's fades move the menu on.
  void Cue(CastMember* member, int type, int value) override;
  void Cue(CastMember* member, int type, std::u16string name) override;

  // The dialogs the menu opens report here; a press clicks.
  void DialogTimesUp(int dialogId) override {}
  void DialogButtonClicked(int dialogId, int itemId, int how) override;
  void DialogItemSet(int dialogId, int itemId, int subId, bool value) override {}
  void DialogDetached(int dialogId) override {}
  void DialogButtonClickSound() override;

  // Every menu button reports here with its id.
  void ButtonClicked(int id, int button) override;
  void ButtonClickSound() override;

  // ---- the menu's members ----
  // Builds every button, text and animation of the layout, once.
  virtual void CreateMenuObjects();
  // One member per configured animation, started with initialisation init.
  virtual void CreateMenuAnimations(int init);

  // ---- the player ----
  // True when a player's name shows (or the menu shows no name at all).
  virtual bool PlayerIsSelected();
  // The application's file, display and bare name of the current player (of
  // the players file, or the one named).
  void SetPlayAsNames();
  void SetPlayAsNames(const std::u16string& name);
  // The player (and mode) of a saved game from its file name; false when the
  // players file does not know the player.
  virtual bool SetPlayAsNamesFromSave(std::u16string path);

  virtual int GetGameVariant() { return gameVariant; }
  virtual void SetGameVariant(int variant) { gameVariant = variant; }
  virtual void UnsetGameVariant() { gameVariant = -1; }

  // ---- dialogs ----
  // Each replaces the dialog of its kind opened before (and the dialog that
  // one stacked above itself).
  virtual void ShowOptions();
  virtual void ShowPlayAsDialog(int variant);
  virtual void ShowRules(int page);

  // Only while the rating shows: the application, the text and the players file learn it.
  virtual void UpdatePlayerRating(int rating);
  // The player dialog closed with a player chosen.
  virtual bool PlayAsDialogClosed(bool changed, std::u16string name);
  virtual void StartMenuMusic();
  // True takes a start-button click over (the menu stays).
  virtual bool HandleOptionalStartButtonBehavior() { return false; }
  // The start button a saved game's mode starts; below 1 none.
  virtual int DetermineModeToEnterOnSaveGame(std::u16string mode) { return 1; }
  virtual void DeletedPlayer(std::u16string name) {}
  // Makes the player current in the players file.
  virtual void PlayerNameChanged(std::u16string name);

  // What the game and the tests read.
  ConfigFileMenu* GetMenuLayout() const { return menuLayout; }
  CastMemberButton* GetStartButton(int index) const;
  CastMemberButton* GetRulesButton() const { return rulesButton; }
  CastMemberButton* GetOptionsButton() const { return optionsButton; }
  CastMemberButton* GetQuitButton() const { return quitButton; }
  CastMemberButton* GetPlayerButton() const { return playerButton; }
  CastMemberTextImage* GetPlayerNameText() const { return playerNameText; }
  CastMemberTextImage* GetRatingText() const { return ratingText; }
  CastMemberTextImage* GetAltText(int which) const { return which == 1 ? altText1 : altText2; }
  const std::vector<CastMemberImage*>& GetMenuAnimations() const { return menuAnimations; }
  const std::vector<Control*>& GetExtraControls() const { return extraControls; }
  const std::vector<CastMemberButton*>& GetExtraButtons() const { return extraButtons; }
  const std::u16string& GetWelcomeText() const { return welcomeText; }
  bool IsReplaying() const { return replay; }
  bool UsesLocation() const { return useLocation; }
  bool ShowsRating() const { return showRating; }
  // The dialogs the menu keeps, null until opened. The player and options
  // dialogs keep the dialogs they stack above themselves here.
  PlayAsDialog* GetPlayAsDialog() const { return playAsDialog; }
  OptionsDialog* GetOptionsDialog() const { return optionsDialog; }
  RulesDialog* GetRulesDialog() const { return rulesDialog; }
  EnterNameDialog* GetEnterNameDialog() const { return enterNameDialog; }
  void SetEnterNameDialog(EnterNameDialog* dialog) { enterNameDialog = dialog; }
  HighDetailDialog* GetHighDetailDialog() const { return highDetailDialog; }
  void SetHighDetailDialog(HighDetailDialog* dialog) { highDetailDialog = dialog; }
  bool IsMenuKept() const { return keepMenu; }

 protected:
  std::array<CastMemberButton*, kMaxStartButtons> startButtons{};
  CastMemberButton* rulesButton = nullptr;
  CastMemberButton* optionsButton = nullptr;
  CastMemberButton* quitButton = nullptr;
  CastMemberButton* playerButton = nullptr;
  std::vector<CastMemberImage*> menuAnimations;
  CastMemberTextImage* altText1 = nullptr;
  CastMemberTextImage* altText2 = nullptr;
  CastMemberTextImage* playerNameText = nullptr;
  CastMemberTextImage* ratingText = nullptr;
  int gameVariant = -1;
  // Owned; each lets its cast delete it (a cast may still hold it).
  PlayAsDialog* playAsDialog = nullptr;
  OptionsDialog* optionsDialog = nullptr;
  EnterNameDialog* enterNameDialog = nullptr;
  HighDetailDialog* highDetailDialog = nullptr;
  RulesDialog* rulesDialog = nullptr;
  bool useLocation = false;
  std::u16string ratingLabel;
  // A game sets these before the menu is built.
  bool showRating = false;
  bool ratingVisible = true;
  bool showLocationInName = true;
  std::u16string welcomeText;
  // Owned: the controls of the layout's [extras]; the buttons made from
  // them belong to their Cast.
  std::vector<Control*> extraControls;
  std::vector<CastMemberButton*> extraButtons;
  bool menuImagesLoaded = false;
  // The registry of configurations owns it.
  ConfigFileMenu* menuLayout = nullptr;
  // The registry of music owns it.
  Music* menuMusic = nullptr;
  bool objectsBuilt = false;
  bool keepMenu = false;
  bool replay = false;

 private:
  void Build();
  bool MenuImagesReady();
  void UseLayout();
  // Takes the last splash page off the stage and deletes it.
  void DropSplashPicture();
  void QueueGameResources();
  // The saved game named on the command line; true when it started a game.
  bool LaunchSavedGame();
  CastMemberButton* MakeMenuButton(const MenuScreenButton& record, int id, const std::u16string& name);
  // A menu text; full: the player's name or a free text (the rating text
  // takes only the justification).
  CastMemberTextImage* MakeMenuText(const MenuTextStyle& style, const std::u16string& text, Cast* cast,
                                    const std::u16string& name, bool full);
  // ---- the player display ----
  void ValidateCurrentPlayer();
  bool WelcomeFirst();
  // The welcome text and the name, in the configured order.
  std::u16string NameText(const std::u16string& name);
  std::u16string LocationWord();
  void AppendLocation();
  std::u16string RatingText(int rating);
  void SetNameText(const std::u16string& text);
  // The name text without the welcome text, wherever it stands.
  std::u16string DisplayName(const std::u16string& text);
  // The registered configuration of a dialog; its absence is logged.
  ConfigFile* DialogConfig(const char16_t* dialog, const char16_t* name);
  void CreateExtras();

  // When a wait for the menu's pictures was last logged.
  unsigned int _lastWaitLog = 0;
  bool _imagesWaitLogged = false;
};
