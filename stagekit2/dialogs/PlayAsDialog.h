#pragma once
// The main menu's player dialog: the saved player profiles in a list box,
// to pick the one who plays, add a new one (through the name entry dialog,
// stacked above this one) or delete one. Closing on a player records the
// player's rating and location in the players file and hands the choice to
// the menu; when the menu waits to start a game, choosing (or adding) a
// player starts it.
//
// Unless "USE_ADD_BUTTON" is set, the list's first line is the add line
// ("clickhere") and the players follow in the order they were added. The
// current player's line is selected as the dialog opens. With no player at
// all the name entry opens by itself on the first frame.
//
// Item ids: 1 play (OK), 2 cancel, 3 and 4 scroll the list, 5 the list,
// 50 the optional scroll slider, 51 add a player, 100 delete the player.
// Delete (the button or the Delete key) asks first, in a yes or no question
// stacked above the list (section "deletedialog"): a player's whole progress
// never goes on one click.
#include <SDL.h>

#include <string>
#include <vector>

#include "stagekit2/dialogs/CastMemberDialogResizable.h"
#include "stagekit2/dialogs/ControlSlider.h"

class AppGame;
class ConfigFile;
class ConfigFilePlayers;
class DeleteNameDialog;
class DialogItem;
class MainMenuScript;

class PlayAsDialog : public CastMemberDialogResizable {
 public:
  enum ItemId {
    kPlayId = 1,
    kCancelId = 2,
    kScrollUpId = 3,
    kScrollDownId = 4,
    kListId = 5,
    kSliderId = 50,
    kAddId = 51,
    kDeleteId = 100,
  };
  // The dialogs this one hears: itself, the name entry it opens, and a delete confirmation.
  enum DialogId { kPlayAsDialogId = 1, kEnterNameDialogId = 2, kDeleteNameDialogId = 3 };
  // Two clicks on one line closer than this are a double click.
  static constexpr unsigned int kDoubleClickMs = 500;
  static constexpr int kDefaultRating = 1500;

  // section: the definition's section, also the name entry's.
  PlayAsDialog(ConfigFilePlayers* players, ConfigFile* config, MainMenuScript* script, Cast* cast, int id,
               AppGame* game, DialogListener* listener, std::u16string section);
  ~PlayAsDialog() override;

  void Animate(unsigned int now) override;
  bool ValidateCloseDialog(int itemId) override;
  bool DelKeyPressed() override;
  bool ArrowKeyPressed(int key) override;
  void Show(int buttons, int timeoutMs, int x, int y, bool second, int extra) override;
  using CastMemberDialogImage::Show;

  void DialogButtonClicked(int dialogId, int itemId, int how) override;
  void DialogItemSet(int dialogId, int itemId, int value, bool state) override;
  using CastMemberDialogResizable::DialogItemSet;

  virtual void DeletedPlayer(const std::u16string& name);
  virtual bool PlayerIsSelected() { return true; }
  // For a game that keeps more of a player than the players file.
  virtual void ScriptDeletedPlayer(std::u16string) {}
  virtual void SetUppercaseOnly(bool on) { _uppercaseOnly = on; }
  // The lines, the add line among them.
  virtual std::vector<std::u16string> GetNameList();
  virtual void DeleteNameNow(int index);

  DialogItem* GetDeleteItem() const { return _deleteItem; }
  // The question before a deletion, while it is open (or fading).
  DeleteNameDialog* GetDeleteQuestion() const { return _deleteQuestion; }
  // Deletes the question through the cast: the menu calls it before this
  // dialog goes, while the cast still lets members go.
  void ForgetDeleteQuestion();
  bool UsesAddButton() const { return _useAddButton; }

 private:
  std::vector<std::u16string>& Lines() { return GetListBoxRows(); }
  int AddLines() const { return _useAddButton ? 0 : 1; }
  // The current player's line selected and scrolled into view (the add
  // line stays selected when nobody plays yet).
  void MarkCurrentPlayer(DialogItem* list);
  int SelectedIndex();
  int VisibleLines();
  // A player's line is selected (not the add line).
  bool HasSelectedPlayer();
  // The selected player's name; empty without one.
  std::u16string SelectedPlayer();
  void SetDeleteActive(bool active);
  void OpenNameEntry();
  // The question whether to delete the selected player, above this dialog.
  void AskToDelete();
  // Dialog 1: the list, the slider.
  void ListSelected();
  void SliderMoved(int value);
  // Dialog 2: the name entry accepted a name.
  void NameEntered();
  // Closes as a press of OK would, with the just added player selected.
  void CloseAsPlayed();
  void PlayerChosen(int how);
  std::u16string WelcomeText();

  std::u16string _section;
  MainMenuScript* _script = nullptr;
  ConfigFilePlayers* _players = nullptr;
  AppGame* _game = nullptr;
  ConfigFile* _config = nullptr;
  Cast* _homeCast = nullptr;
  DialogItem* _deleteItem = nullptr;
  DeleteNameDialog* _deleteQuestion = nullptr;
  int _pendingDeleteIndex = 0;
  // The name the delete question asks about: a yes deletes that line only.
  std::u16string _pendingDeleteName;
  int _lastClickIndex = -1;
  unsigned int _lastClickTime = 0;
  ControlSlider _slider;
  bool _autoOpened = false;
  bool _useAddButton = false;
  bool _uppercaseOnly = false;
};
