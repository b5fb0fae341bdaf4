/*
 * Binds the panel's members by name, reads a game's progress and shows it on the buttons and
 * lights. Open loads the game, sets the buttons and starts the animation, whose states come back
 * through Notify to RunPanelState. Load has to run before UpdateButton, which reads the style
 * count, place and statuses that it leaves. During the animation _counter is first the number of
 * flickers left and then the index of the next button, while _busy turns clicks away.
 */
#include "tanglor3/shell/ChooseLevel.h"

#include <algorithm>

#include "stagekit2/base/Color.h"
#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/ConfigRange.h"
#include "stagekit2/core/RuntimeRandom.h"
#include "stagekit2/core/TextFormat.h"
#include "stagekit2/members/CastMemberButton.h"
#include "stagekit2/members/CastMemberTextImage.h"
#include "stagekit2/smart/ScreenObject.h"
#include "stagekit2/smart/SmartNotifyKind.h"
#include "stagekit2/smart/SmartScreen.h"
#include "stagekit2/stage/Resources.h"
#include "tanglor3/shell/GameFiles.h"
#include "tanglor3/shell/LayoutNames.h"
#include "tanglor3/shell/PlayerStats.h"

namespace {

constexpr const char16_t* kLayout = u"CFG_CHOOSE_LEVEL";
// The texts' soft green shadow (its alpha: ChooseLevel::kShadowAlpha).
const Color kShadow(0, 255, 0, 255);
// Where the texts stand on the panel.
constexpr int kStatusX = 230;
constexpr int kStatusY = 350;
constexpr int kStyleNameX = 92;
constexpr int kStyleNameY = 45;
constexpr int kStyleNameStep = 53;
// The last puzzle played blinks until the panel closes.
constexpr int kBlinkForever = 999999;
// The highest game number a catalogue gives.
constexpr int kMostGames = 999;

}  // namespace

ChooseLevel::ChooseLevel(Parent* owner, PlayerStats* stats, ConfigFile* descConfig)
    : _owner(owner), _stats(stats), _descConfig(descConfig) {
  SetName(u"ChooseLevel");
  _panel = new SmartScreen(kLayout, this, 0, false);
  _panel->SetReportStates(1);
  _counter = 0;
}

ChooseLevel::~ChooseLevel() {
  if (_panel) _panel->Destroy();
}

CastMemberImage* ChooseLevel::GetLight(int j, int i) const {
  if (j < 0 || j >= kLevels || i < 0 || i >= kLightsPerLevel) return nullptr;
  return _lights[j * kLightsPerLevel + i];
}

void ChooseLevel::Engage(ScreenObject* object) {
  if (!object || !object->_member) return;
  CastMemberImage* member = object->_member;
  const std::u16string& name = object->_whoAmI;

  if (const int n = LayoutNames::NumberAfter(name, u"light"); n >= 1 && n <= kLevels * kLightsPerLevel) {
    const int j = (n - 1) / kLightsPerLevel;
    const int i = (n - 1) % kLightsPerLevel;
    // From the button's centre the four lights stand at (-17, 2), (-8, 8), (2, 2) and (12, -4).
    // For light7, n - 1 = 6 gives button 1 and light 2, so it is centred at (282, 50).
    int x = kOriginX + kCell * (j % 5) + 10 * i - 18;
    if (i == 0) x += 1;
    int y = kOriginY + kCell * (j / 5) + 6 * i + 2;
    if (i == 2) y -= 12;
    if (i == 3) y -= 24;
    _lights[n - 1] = member;
    member->CenterAt(x, y, false);
    member->SetFrame(j % 4, 0);
    member->SetOrigin();
    member->SetHitTestable(false);
  } else if (const int b = LayoutNames::NumberAfter(name, u"chooseButton"); b >= 1 && b <= kLevels) {
    auto* button = dynamic_cast<CastMemberButton*>(member);
    if (!button) {
      DebugVar2(0, u"Level chooser: %ls is not a button", name.c_str());
      return;
    }
    const int j = b - 1;
    _buttons[j] = button;
    button->CenterAt(kOriginX + kCell * (j % 5), kOriginY + kCell * (j / 5), false);
    button->SetID(kFirstButtonId + j);
    button->SetButtonListener(this);
    button->SetEnabled(true);
    button->AllHot();
    button->SetOrigin();
  } else if (name == u"status") {
    // A member of another type leaves _status null, and ShowCounts then skips the line; the member
    // is still placed and shadowed.
    _status = dynamic_cast<CastMemberTextImage*>(member);
    member->CenterAt(kStatusX, kStatusY, false);
    member->SetDropShadow(1, 1, kShadow, kShadowAlpha);
  } else if (const int k = LayoutNames::NumberAfter(name, u"styleName"); k >= 1 && k <= kStyles) {
    auto* text = dynamic_cast<CastMemberTextImage*>(member);
    _styleNames[k - 1] = text;
    // The object's own name stands in as the text until Load writes the style's name.
    if (text) text->SetText(name, false);
    member->CenterAt(kStyleNameX, kStyleNameY + kStyleNameStep * (k - 1), false);
    member->SetDropShadow(1, 1, kShadow, kShadowAlpha);
  }
}

bool ChooseLevel::Notify(ScreenObject* object, int value, int kind, int action) {
  // State changes must get through before the busy test below: they drive the animation, and its
  // last state is what clears _busy.
  if (!object && kind == kSmartStateChanged) {
    RunPanelState(value);
    return true;
  }
  if (_busy || kind != kSmartClicked || !object) return false;
  for (int j = 0; j < kLevels; ++j) {
    // The button is recognised by its member pointer, not by its ID, and the owner is given the
    // level counted from 1.
    if (_buttons[j] && object->_member == _buttons[j]) {
      if (_owner) _owner->LevelSelected(j + 1);
      return true;
    }
  }
  return false;
}

void ChooseLevel::Open(int game) {
  // UpdateButton hides the buttons of absent styles but never shows one, so those hidden for an
  // earlier game have to be brought back here first.
  for (CastMemberButton* button : _buttons) {
    if (!button) continue;
    button->SetEnabled(true);
    button->Show();
  }
  Load(game);
  // The buttons show this game's progress from the first frame: the opening
  // only flickers their lights, then sets them one by one.
  for (int j = 0; j < kLevels; ++j) UpdateButton(j);
  Start(kOpeningFlickers);
}

void ChooseLevel::Start(int count) {
  // A count of 15 gives 16 flicker passes, as the pass that finds 0 flickers too. With the delays
  // asked for, that is 100 ms, 16 x 50 ms and 25 x 20 ms: about 1.4 seconds until clicks are
  // taken.
  _counter = count;
  _busy = true;
  if (_panel) _panel->ChangeState(kFlicker, kStartDelayMs);
}

int ChooseLevel::StylesOf(int game) {
  // Five puzzles a style: no more styles than puzzles a game keeps.
  return ConfigRange::Int(_descConfig, SPN(u"game", game), u"styles", 0, 0, kStyles);
}

bool ChooseLevel::KeepsOnlyItsPlace(int game) {
  // The answer is kept for the chooser's lifetime, so a game's file is opened here once, however
  // often the totals are counted.
  const auto known = _placeOnly.find(game);
  if (known != _placeOnly.end()) return known->second;
  const bool placeOnly = GameFiles::KeepsOnlyItsPlace(GameFiles::Open(_descConfig, game));
  _placeOnly[game] = placeOnly;
  return placeOnly;
}

int ChooseLevel::DoneIn(int game, int styles) {
  if (!_stats) return 0;
  // The place is the step the progress goes on from: the steps before it
  // are behind the player, won or not (a lost step moves the quest on too).
  if (KeepsOnlyItsPlace(game)) return std::clamp(_stats->gameAt - 1, 0, 5 * styles);
  // Status 1 means begun, so only 2 and above count as solved. By place instead, with 2 styles, a
  // gameAt of 4 gives 3 steps done and one of 30 is held at 10.
  int solved = 0;
  for (int p = 1; p <= _stats->GetPuzzleCount() && p <= kLevels; ++p)
    if (_stats->GetStat(p) > 1) ++solved;
  return solved;
}

void ChooseLevel::Load(int game) {
  // This must come before LoadGame below: counting the totals loads one game after another into
  // _stats and may leave it holding a different one.
  ShowCounts(game);
  _styles = StylesOf(game);
  _byPlace = KeepsOnlyItsPlace(game);
  if (_stats) {
    _stats->LoadGame(game, _styles);
    _stats->OpenFirstPuzzle();
    _stats->GetGameAt();
    // With every step done the place is one past the last, so no visible button is marked as last
    // played.
    _place = 1 + DoneIn(game, _styles);
  }
  for (int k = 1; k <= kStyles; ++k) {
    // Names past the game's styles are set to empty text, which clears those of the game shown
    // before.
    CastMemberTextImage* text = _styleNames[k - 1];
    if (!text) continue;
    std::u16string style;
    if (k <= _styles) style = ConfigRange::Text(_descConfig, SPN(u"game", game), SPN(u"style", k), u"Not Found");
    text->SetText(style, false);
  }
}

void ChooseLevel::ShowCounts(int game) {
  int doneHere = 0, puzzlesHere = 0, doneAll = 0, puzzlesAll = 0;
  // Every game's progress is read for the totals: a count past the games
  // there can be would read for ever.
  const int maxGames = ConfigRange::Int(_descConfig, u"globals", u"maxGames", 0, 0, kMostGames);
  for (int i = 1; i <= maxGames; ++i) {
    const int styles = StylesOf(i);
    if (_stats) _stats->LoadGame(i, styles);
    const int done = DoneIn(i, styles);
    doneAll += done;
    puzzlesAll += 5 * styles;
    if (i == game) {
      doneHere = done;
      puzzlesHere = 5 * styles;
    }
  }
  if (game < 1 || game > maxGames) {
    // A game the totals leave out (a quest's own) still counts its line.
    const int styles = StylesOf(game);
    // Its progress goes into the first pair of numbers only; the totals stay those of games 1 to
    // maxGames.
    if (_stats) _stats->LoadGame(game, styles);
    doneHere = DoneIn(game, styles);
    puzzlesHere = 5 * styles;
  }
  if (!_status) return;
  _status->SetText(Resources::GetString(KeepsOnlyItsPlace(game) ? u"StepsDone" : u"SolvedHere") +
                       Text::Format(u": %d/%d - ", doneHere, puzzlesHere) + Resources::GetString(u"Total") +
                       Text::Format(u": %d/%d", doneAll, puzzlesAll),
                   false);
}

void ChooseLevel::SetLightFrame(int j, int i, int frame) {
  if (CastMemberImage* light = GetLight(j, i)) light->SetFrame(frame, 0);
}

void ChooseLevel::UpdateButton(int j) {
  if (j < 0 || j >= kLevels) return;
  CastMemberButton* button = _buttons[j];
  // Buttons 0-4 belong to style 1, 5-9 to style 2 and so on: with 2 styles, button 10 needs a
  // third and is hidden.
  if (_styles < j / 5 + 1) {
    if (button) button->Hide();
    for (int i = 0; i < kLightsPerLevel; ++i) SetLightFrame(j, i, kOff);
    return;
  }
  const int status = ShownStatus(j + 1);
  bool enabled = true;
  if (status < 1) {
    // Following a quest, the puzzles past the first unsolved one wait.
    enabled = !(_stats && _stats->stepMarker != 0 && j + 1 > FirstOpen());
    SetLightFrame(j, 0, enabled ? kAvailable : kOff);
    for (int i = 1; i < kLightsPerLevel; ++i) SetLightFrame(j, i, kOff);
  } else if (status == 1) {
    SetLightFrame(j, 0, kAvailable);
    SetLightFrame(j, 1, kStarted);
    SetLightFrame(j, 2, kOff);
    SetLightFrame(j, 3, kOff);
  } else {
    // Status 2 lights one solved light, 3 two, and 4 or more all three.
    SetLightFrame(j, 0, kAvailable);
    SetLightFrame(j, 1, kSolved);
    SetLightFrame(j, 2, status >= 3 ? kSolved : kOff);
    SetLightFrame(j, 3, status >= 4 ? kSolved : kOff);
  }
  if (button) button->SetEnabled(enabled);

  CastMemberImage* first = GetLight(j, 0);
  // This comes after the status is applied because it overrides it: the puzzle last played stays
  // clickable and lit even where the quest rule above had disabled it.
  if (_stats && LastPlayed() == j + 1) {
    if (button) button->SetEnabled(true);
    SetLightFrame(j, 0, kAvailable);
    if (first) first->Blink(kBlinkForever);
  } else if (first) {
    // An earlier update may have left this light blinking, and that blink has no end of its own.
    first->StopBlinking();
  }
}

int ChooseLevel::ShownStatus(int p) const {
  if (!_stats) return 0;
  // A step behind the place that was lost or skipped reads as begun, not solved.
  if (_byPlace) return p < _place ? (_stats->StepNotWon(p) ? 1 : 2) : 0;
  return _stats->GetStat(p);
}

// Reads _stats without a test, as LastPlayed does, so callers check it first, as UpdateButton
// does.
int ChooseLevel::FirstOpen() const { return _byPlace ? _place : _stats->GetFirstUnsolved(); }

int ChooseLevel::LastPlayed() const { return _byPlace ? _place : _stats->gameAt2; }

void ChooseLevel::RunPanelState(int state) {
  switch (state) {
    case kFlicker:
      if (_counter != 0) {
        _panel->ChangeState(kFlicker, kFlickerMs);
        --_counter;
      } else {
        _panel->ChangeState(kSetButtons, kFlickerMs);
      }
      // Only the rows the game has: the others stand empty.
      for (int j = 0; j < kLevels && j < 5 * _styles; ++j) {
        SetLightFrame(j, 0, RuntimeRandom::Next() % 2);
        SetLightFrame(j, 1, RuntimeRandom::Next() % 6);
        SetLightFrame(j, 2, RuntimeRandom::Next() % 6);
        SetLightFrame(j, 3, 2 + RuntimeRandom::Next() % 4);
      }
      break;
    case kSetButtons:
      // _counter arrives here as 0 from the flicker and picks one button a pass; the pass that
      // finds 25 ends the animation and lets clicks through.
      if (_counter > kLevels - 1) {
        _busy = false;
        break;
      }
      UpdateButton(_counter);
      _panel->ChangeState(kSetButtons, kSetButtonMs);
      ++_counter;
      break;
    case kClosed:
      if (_owner) _owner->EndChooseLevel();
      break;
    case kClosedResume:
      if (_owner) _owner->EndChooseLevelResume();
      break;
    default:
      break;
  }
}
