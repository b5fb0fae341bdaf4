/*
 * Runs the list of player names in the menu: it shows them, marks the one who plays, and adds,
 * deletes or hands on a name. Clicks and answers come in through DialogItemSet and
 * DialogButtonClicked, where the dialog id tells this dialog from the name entry and the delete
 * question stacked above it. The list box's own rows are the working list, and they must change
 * together with the players file. Row numbers include the add line when there is one, so code that
 * means a player checks HasSelectedPlayer or starts at AddLines first. The name entry belongs to
 * the menu script's pointer, the delete question to this object.
 */
#include "stagekit2/dialogs/PlayAsDialog.h"

#include <algorithm>
#include <utility>

#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/ConfigFilePlayers.h"
#include "stagekit2/core/ConfigRange.h"
#include "stagekit2/core/PlayerIdentity.h"
#include "stagekit2/core/RuntimeNumbers.h"
#include "stagekit2/dialogs/ControlBackground.h"
#include "stagekit2/dialogs/DeleteNameDialog.h"
#include "stagekit2/dialogs/DialogItem.h"
#include "stagekit2/dialogs/EnterNameDialog.h"
#include "stagekit2/dialogs/MainMenuScript.h"
#include "stagekit2/members/CastMemberTextImage.h"
#include "stagekit2/platform/Ticks.h"
#include "stagekit2/stage/AppServices.h"
#include "stagekit2/stage/Cast.h"
#include "stagekit2/stage/Resources.h"
#include "stagekit2/stage/Sound.h"

namespace {

constexpr const char16_t* kEnterNameConfig = u"CFG_ENTERNAME";
// The delete question's dialog definition, in the player dialog's own configuration.
constexpr const char16_t* kDeleteQuestionSection = u"deletedialog";
constexpr int kUpKey = 273;
constexpr int kDownKey = 274;
constexpr int kReturnKey = 13;
constexpr int kDefaultScrollStrip = 16;
namespace playasdialog {
const Color kOpaqueBlack{0, 0, 0, 255};
}  // namespace playasdialog

void ClickSound() { Sound::Play(u"AU_DIALOG_SELECT"); }

}  // namespace

PlayAsDialog::PlayAsDialog(ConfigFilePlayers* players, ConfigFile* config, MainMenuScript* script, Cast* cast, int id,
                           AppGame* game, DialogListener* listener, std::u16string section)
    : CastMemberDialogResizable(config, cast, id, listener),
      _section(std::move(section)),
      _script(script),
      _players(players),
      _game(game),
      _config(config),
      _homeCast(cast) {
  SetName(u"PlayAsDialog");
  // Returning here leaves the dialog without a list box. The helpers below then answer -1 for the
  // selected line and 0 for the visible lines, so no player counts as selected.
  if (!config) {
    DebugVar2(-1, u"The player dialog has no configuration: it lists nobody");
    return;
  }
  _useAddButton = ConfigRange::NonZero(config, u"Defines", u"USE_ADD_BUTTON", false);

  std::vector<std::u16string> lines;
  if (!_useAddButton) lines.push_back(ConfigRange::Text(config, u"text", u"clickhere", u""));
  if (players)
    for (const std::u16string& name : players->GetSortedPlayers()) lines.push_back(name);

  const std::u16string list = u"playerlist";
  Color text = ConfigRange::Colour(config, list, u"textcol", playasdialog::kOpaqueBlack);
  Color back = ConfigRange::Colour(config, list, u"backcol", playasdialog::kOpaqueBlack);
  Color highlight = ConfigRange::Colour(config, list, u"hilightcol", playasdialog::kOpaqueBlack);
  Font* font = Resources::GetFont(ConfigRange::Text(config, list, u"font", u"NoDefault"));
  const Dimension size = ConfigRange::Size(config, list, u"dim", Dimension(0, 0));
  const Pt at = ConfigRange::Position(config, list, u"pos", Pt(0, 0));
  const int strip = ConfigRange::Whole(config, list, u"buttonwidth", kDefaultScrollStrip);
  if (DialogItem* item =
          AddListBox(lines, 0, at.x, at.y, size.w, size.h, kListId, font, text, back, highlight, strip)) {
    item->SetShadowDepth(1);
    MarkCurrentPlayer(item);
  } else {
    DebugVar2(-1, u"The player list has no font: no player can be chosen");
  }

  // The slider is optional: it needs both a knob image name and a section that loads. Its start
  // value of 100 is the one SliderMoved maps to the top of the list.
  const std::u16string knob = ConfigRange::Text(config, u"slider", u"knobimage", u"");
  if (!knob.empty() && _slider.Load(config, u"slider")) {
    _slider.AddTo(this, kSliderId, 100);
    if (DialogItem* item = GetItemByID(kSliderId)) SetSliderItem(item);
  }
}

// The question holds this dialog as its listener, so it must not outlive it.
PlayAsDialog::~PlayAsDialog() { ForgetDeleteQuestion(); }

// ---------------------------------------------------------------- the lines

void PlayAsDialog::MarkCurrentPlayer(DialogItem* list) {
  if (!_players || _players->GetCurrentPlayer().empty()) return;
  const std::vector<std::u16string>& lines = Lines();
  // The search starts behind the add line, so a player whose name equals that line's text is still
  // found on the right row.
  const auto found = std::find(lines.begin() + AddLines(), lines.end(), _players->GetCurrentPlayer());
  if (found == lines.end()) return;
  // The one who plays is marked, in view: OK goes on as that player.
  const int index = static_cast<int>(found - lines.begin());
  list->SetListBoxIndex(index);
  list->SetListBoxScrollPos(std::max(0, index - VisibleLines() + 1));
}

int PlayAsDialog::SelectedIndex() {
  DialogItem* list = GetListboxItem();
  return list ? list->GetListBoxIndex() : -1;
}

int PlayAsDialog::VisibleLines() {
  DialogItem* list = GetListboxItem();
  return list ? list->GetListBoxNumLines() : 0;
}

// With an add line, index 0 is not a player and the first name is at 1; with an add button the
// first name is at 0. A missing list gives -1 and fails the test either way.
bool PlayAsDialog::HasSelectedPlayer() {
  const int index = SelectedIndex();
  return !Lines().empty() && index >= AddLines() && index < static_cast<int>(Lines().size());
}

std::u16string PlayAsDialog::SelectedPlayer() {
  return HasSelectedPlayer() ? Lines()[static_cast<size_t>(SelectedIndex())] : std::u16string();
}

std::vector<std::u16string> PlayAsDialog::GetNameList() { return Lines(); }

void PlayAsDialog::SetDeleteActive(bool active) {
  // The item is looked up in Show, so calls made before that do nothing.
  if (!_deleteItem) return;
  _deleteItem->SetInactive(!active);
  RepaintAll(nullptr);
}

std::u16string PlayAsDialog::WelcomeText() {
  return _config ? ConfigRange::Text(_config, u"text", u"welcome", ConfigFile::kNoDefault) : std::u16string();
}

// ---------------------------------------------------------------- showing and the first frame

void PlayAsDialog::Show(int buttons, int timeoutMs, int x, int y, bool second, int extra) {
  CastMemberDialogImage::Show(buttons, timeoutMs, x, y, second, extra);
  SetUpArrowItem(GetItemByID(kScrollUpId));
  SetDownArrowItem(GetItemByID(kScrollDownId));
  _deleteItem = GetItemByID(kDeleteId);
  // The delete button exists only now: with nobody selected there is nothing to delete.
  if (!HasSelectedPlayer()) SetDeleteActive(false);
}

// Opens the name entry once when there are no players: with the add line alone, 1 - 1 is 0. It
// waits until the fade is over and this dialog is the cast's current one, then acts as a press of
// play, which without a selected player leads through ListSelected to OpenNameEntry.
void PlayAsDialog::Animate(unsigned int now) {
  CastMemberDialogResizable::Animate(now);
  if (_autoOpened || Fading()) return;
  if (static_cast<int>(Lines().size()) - AddLines() != 0) return;
  Cast* cast = GetCast();
  if (!cast || cast->GetDialog() != this) return;
  // Set before the call, so that later frames don't open a second entry.
  _autoOpened = true;
  DialogButtonClicked(kPlayAsDialogId, kPlayId, 1);
}

// ---------------------------------------------------------------- the name entry

void PlayAsDialog::OpenNameEntry() {
  SetDeleteActive(false);
  ConfigFile* config = Resources::GetCfg(kEnterNameConfig);
  if (!_script) return;
  // The last one may still fade on a cast: the cast lets it go.
  CastMemberDialog::SafeDelete(_script->GetEnterNameDialog(), _homeCast);
  // Cleared at once, so the script holds no pointer to the deleted dialog while the new one is
  // built.
  _script->SetEnterNameDialog(nullptr);
  EnterNameDialog* entry =
      _script->UsesLocation()
          ? new EnterNameDialog(config, _homeCast, kEnterNameDialogId, u"", GetNameList(), u"", this)
          : new EnterNameDialog(config, _homeCast, kEnterNameDialogId, u"", GetNameList(), this);
  _script->SetEnterNameDialog(entry);
  DebugVar2(0, u"Asking for a new player's name");
  DebugFlush();
  ClickSound();
  entry->SetUppercaseOnly(_uppercaseOnly);
  entry->Init(config, _section);
  ControlBackground* background = entry->GetBackgroundControl();
  const Pt at = background ? background->GetPos() : Pt(-1, -1);
  entry->Show(0, 0, at.x, at.y, true, 200);
  entry->AllowDragging(false);
}

// The entry's own check comes first, then the players file, and only then the list row. The new
// row is selected, which CloseAsPlayed relies on to find the player.
void PlayAsDialog::NameEntered() {
  EnterNameDialog* entry = _script ? _script->GetEnterNameDialog() : nullptr;
  if (!entry || !entry->ValidateCloseDialog(1)) return;
  const std::u16string name = entry->GetTextInputString();
  // A line only for a player the file took: the lines and the file stay one list.
  if (!_players || !_players->AddPlayer(name)) {
    DebugVar2(0, u"The players file did not take the name \"%ls\": no player was added", name.c_str());
    return;
  }
  DebugVar2(0, u"New player \"%ls\" added", name.c_str());
  DebugFlush();
  std::vector<std::u16string>& lines = Lines();
  lines.push_back(name);
  const int count = static_cast<int>(lines.size());
  if (DialogItem* list = GetListboxItem()) {
    list->SetListBoxIndex(count - 1);
    // Scrolls to the end, where the new name stands: 12 lines with 10 visible give position 2.
    list->SetListBoxScrollPos(std::max(0, count - VisibleLines()));
  }
  SetDeleteActive(true);
  CheckArrows();
  RepaintAll(nullptr);
  if (_script->UsesLocation()) _players->AddLocation(name, entry->GetLocationInputString());
  // A variant other than -1 means the menu waits to start a game, so the new player goes straight
  // on to it. The location is stored before this, because closing hands the choice to the menu.
  if (_script->GetGameVariant() != -1) CloseAsPlayed();
}

// Validation runs first so that rating and location are in the players file before anyone hears of
// the choice. The listener is fetched before DetachDialog and told after this dialog's own
// handler, which passes the player to the script.
void PlayAsDialog::CloseAsPlayed() {
  ValidateCloseDialog(kPlayId);
  DialogListener* outside = GetListener();
  DetachDialog();
  DialogButtonClicked(kPlayAsDialogId, kPlayId, 1);
  if (outside) outside->DialogButtonClicked(kPlayAsDialogId, kPlayId, 1);
  if (Cast* cast = GetCast()) cast->ForceDialogsDispose(false);
  ClearPressedItem();
}

// ---------------------------------------------------------------- what the items report

void PlayAsDialog::DialogItemSet(int dialogId, int itemId, int value, bool) {
  if (dialogId != kPlayAsDialogId) return;
  if (itemId == kListId) ListSelected();
  if (itemId == kSliderId) SliderMoved(value);
}

// Reached by a click on a line and also by play without a selected player; in both cases anything
// that is not a player's line asks for a new name.
void PlayAsDialog::ListSelected() {
  if (!HasSelectedPlayer()) {
    OpenNameEntry();
    return;
  }
  SetDeleteActive(true);
  const int index = SelectedIndex();
  const unsigned int now = Ticks::Now();
  // A second click on the same line counts as Return. After a click at 1000 ms, one at 1400 is a
  // double click and one at 1500 is not.
  if (index == _lastClickIndex && now < _lastClickTime + kDoubleClickMs) {
    KeyDown(static_cast<SDLKey>(kReturnKey), KMOD_NONE, static_cast<char16_t>(kReturnKey), true);
    return;
  }
  _lastClickIndex = index;
  _lastClickTime = now;
}

void PlayAsDialog::SliderMoved(int value) {
  DialogItem* list = GetListboxItem();
  if (!list) return;
  // Lines beyond those that fit; 0 when all fit, so the slider then moves nothing.
  const int range = std::max(0, static_cast<int>(Lines().size()) - VisibleLines());
  // The slider runs from 100 at the top to 0 at the end. With 30 lines and 10 visible the range is
  // 20, and a value of 25 scrolls to 20 * 75 / 100 = 15.
  list->SetListBoxScrollPos(range * (100 - value) / 100);
  CheckArrows();
  RepaintAll(nullptr);
}

void PlayAsDialog::DialogButtonClicked(int dialogId, int itemId, int how) {
  ClickSound();
  if (dialogId == kPlayAsDialogId) {
    DialogItem* list = GetListboxItem();
    switch (itemId) {
      case kPlayId:
        if (HasSelectedPlayer())
          PlayerChosen(how);
        else
          DialogItemSet(kPlayAsDialogId, kListId, 0, false);
        break;
      case kCancelId:
        if (_script) _script->UnsetGameVariant();
        break;
      case kScrollUpId:
        if (list) list->ListBoxScrollUp();
        break;
      case kScrollDownId:
        if (list) list->ListBoxScrollDown();
        break;
      case kAddId:
        OpenNameEntry();
        break;
      case kDeleteId:
        // Checked here as well as through the inactive button, because the Delete key calls this
        // directly.
        if (HasSelectedPlayer()) {
          // The line number is kept beside the name AskToDelete stores; the answer must match
          // both.
          _pendingDeleteIndex = SelectedIndex();
          AskToDelete();
        }
        break;
      default:
        break;
    }
  } else if (dialogId == kEnterNameDialogId) {
    if (itemId == kPlayId) NameEntered();
    if (itemId == kCancelId) {
      if (EnterNameDialog* entry = _script ? _script->GetEnterNameDialog() : nullptr) entry->ResetName();
      // Undoes the switching off in OpenNameEntry, since the entry closed without a new name.
      if (!Lines().empty()) SetDeleteActive(true);
    }
  } else if (dialogId == kDeleteNameDialogId) {
    const std::vector<std::u16string>& lines = Lines();
    // The list may have changed since the question opened, so a yes counts only if the remembered
    // line still holds the remembered name. Any other answer, or a mismatch, deletes nothing.
    const bool asked = _pendingDeleteIndex >= AddLines() && _pendingDeleteIndex < static_cast<int>(lines.size()) &&
                       lines[static_cast<size_t>(_pendingDeleteIndex)] == _pendingDeleteName;
    if (itemId == DeleteNameDialog::kYesId && asked) {
      DeleteNameNow(_pendingDeleteIndex);
    } else {
      DebugVar2(0, u"Player \"%ls\" kept", _pendingDeleteName.c_str());
      DebugFlush();
    }
  }
}

void PlayAsDialog::PlayerChosen(int how) {
  if (!_script) return;
  // The script hears of the chosen player before the waiting game's button is pressed, and that
  // press happens only if the script accepted the player.
  if (_script->PlayAsDialogClosed(true, SelectedPlayer()) && _script->GetGameVariant() != -1)
    _script->ButtonClicked(_script->GetGameVariant(), how);
}

// ---------------------------------------------------------------- closing

bool PlayAsDialog::ValidateCloseDialog(int itemId) {
  // Play without a player ends up opening the name entry, and returning false keeps this dialog
  // open meanwhile.
  if (!HasSelectedPlayer()) {
    // Cancel closes; anything else asks for a name instead.
    DialogButtonClicked(kPlayAsDialogId, itemId == kCancelId ? kCancelId : kPlayId, 1);
    return itemId == kCancelId;
  }
  const std::u16string name = SelectedPlayer();
  const bool useLocation = _script && _script->UsesLocation();
  const bool showRating = _script && _script->ShowsRating();
  int rating = kDefaultRating;
  std::u16string location;
  EnterNameDialog* entry = _script ? _script->GetEnterNameDialog() : nullptr;
  // The entry dialog stays with the script after it closes, so its text tells whether the selected
  // player is the one just typed in.
  if (entry && entry->GetTextInputString() == name) {
    // Just added: a new player's rating, and the location just typed.
    if (useLocation) location = entry->GetLocationInputString();
  } else if (_players) {
    if (showRating) rating = ConfigRange::Whole(_players, u"playerrating", name, u"1500");
    if (useLocation) location = ConfigRange::Text(_players, u"playerloc", name, u"????");
  }
  if (_players && useLocation) _players->AddLocation(name, location);
  if (_players && showRating) _players->AddRating(name, rating);
  return true;
}

// ---------------------------------------------------------------- keys

bool PlayAsDialog::DelKeyPressed() {
  DialogButtonClicked(kPlayAsDialogId, kDeleteId, 1);
  return true;
}

bool PlayAsDialog::ArrowKeyPressed(int key) {
  DialogItem* list = GetListboxItem();
  if (!list) return true;
  const int lines = static_cast<int>(Lines().size());
  const int visible = VisibleLines();
  if (key == kUpKey) {
    int index = SelectedIndex();
    if (index > 0) --index;
    _lastClickIndex = index;
    // Scrolling with the keys goes by line number, not by the current scroll position. With 30
    // lines and 10 visible, moving up scrolls while the new index is below 20, and moving down
    // scrolls from index 10 on.
    list->SetListBoxIndex(index);
    // Compared without sign: with fewer lines than fit, every move up scrolls (to no effect).
    if (static_cast<unsigned int>(index) < static_cast<unsigned int>(lines - visible)) list->ListBoxScrollUp();
  } else if (key == kDownKey) {
    const int index = std::min(SelectedIndex() + 1, lines);
    _lastClickIndex = index;
    // One past the last line is ignored by the list: the last line stays.
    list->SetListBoxIndex(index);
    if (index >= visible) list->ListBoxScrollDown();
  }
  return true;
}

// ---------------------------------------------------------------- deleting

void PlayAsDialog::AskToDelete() {
  // The name is copied now, because the selection may move before the answer comes. Without a
  // configuration no question can be built, so nothing gets deleted.
  _pendingDeleteName = SelectedPlayer();
  ForgetDeleteQuestion();
  if (!_config) return;
  _deleteQuestion = new DeleteNameDialog(_config, _homeCast, kDeleteNameDialogId, _pendingDeleteName, this);
  _deleteQuestion->Init(_config, kDeleteQuestionSection);
  ControlBackground* background = _deleteQuestion->GetBackgroundControl();
  const Pt at = background ? background->GetPos() : Pt(-1, -1);
  // Stacked above the list, as the name entry is: the list waits for the answer.
  _deleteQuestion->Show(0, 0, at.x, at.y, true, 200);
  _deleteQuestion->AllowDragging(false);
  DebugVar2(0, u"Asking before player \"%ls\" is deleted", _pendingDeleteName.c_str());
  DebugFlush();
}

void PlayAsDialog::ForgetDeleteQuestion() {
  CastMemberDialog::SafeDelete(_deleteQuestion, _homeCast);
  // Cleared so that a later call, from the menu or the destructor, doesn't meet the deleted
  // question again.
  _deleteQuestion = nullptr;
}

void PlayAsDialog::DeleteNameNow(int index) {
  std::vector<std::u16string>& lines = Lines();
  if (index < AddLines() || index >= static_cast<int>(lines.size())) {
    DebugVar2(0, u"No player on line %d of the player list: nothing deleted", index);
    return;
  }
  // A copy, since the erase below destroys the string in the row and the name is still needed for
  // the file, the script and the messages.
  const std::u16string name = lines[static_cast<size_t>(index)];
  lines.erase(lines.begin() + index);
  DialogItem* list = GetListboxItem();
  const int count = static_cast<int>(lines.size());
  if (count > 0 && list) {
    if (index >= count) list->SetListBoxIndex(count - 1);
    list->SetListBoxScrollPos(std::max(0, count - VisibleLines()));
  }
  CastMemberTextImage* nameText = _script ? _script->GetPlayerNameText() : nullptr;
  if (!HasSelectedPlayer()) {
    if (nameText) nameText->SetText(WelcomeText(), false);
    SetDeleteActive(false);
    if (_game) _game->CurrentPlayer().ForgetShownName();
  }
  CheckArrows();
  RepaintAll(nullptr);
  // Keeps Animate from opening the name entry by itself after the last player is deleted.
  _autoOpened = true;
  if (_players) _players->DeletePlayer(name);
  DebugVar2(0, u"Player \"%ls\" deleted", name.c_str());
  DebugFlush();
  // The row and the file entry are gone by now, so both hooks work on the shortened list;
  // DeletedPlayer counts its lines.
  if (_script) _script->DeletedPlayer(name);
  DeletedPlayer(name);
  if (nameText && !nameText->GetText().empty() && _players && name == _players->GetCurrentPlayer())
    nameText->SetText(WelcomeText(), false);
}

void PlayAsDialog::DeletedPlayer(const std::u16string& name) {
  CastMemberTextImage* nameText = _script ? _script->GetPlayerNameText() : nullptr;
  // Stops early only when the menu shows no name and the remaining lines, add line included, are
  // not exactly one. Otherwise the game's own hook runs, and the rating text is emptied first if
  // the deleted player was the current one and ratings are shown.
  if (!(nameText && !nameText->GetText().empty()) && Lines().size() != 1) return;
  if (_players && name == _players->GetCurrentPlayer() && _script && _script->ShowsRating())
    if (CastMemberTextImage* ratingText = _script->GetRatingText()) ratingText->SetText(u"", false);
  ScriptDeletedPlayer(name);
}
