// The main menu's screen: its objects bound by name, the opening (the studio
// logos fly off, the entries drop onto their crates and flip), the entries'
// own animations, the info page behind its sliding doors, next and previous,
// the buttons, and the player's welcome.
#include <algorithm>
#include <cstdlib>

#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/ConfigFileGame.h"
#include "stagekit2/core/ConfigFilePlayers.h"
#include "stagekit2/core/ConfigRange.h"
#include "stagekit2/members/CastMemberButton.h"
#include "stagekit2/members/CastMemberImage.h"
#include "stagekit2/members/CastMemberTextImage.h"
#include "stagekit2/smart/ScreenObject.h"
#include "stagekit2/smart/SmartNotifyKind.h"
#include "stagekit2/smart/SmartObjectType.h"
#include "stagekit2/smart/SmartScreen.h"
#include "stagekit2/stage/Cast.h"
#include "stagekit2/stage/Music.h"
#include "stagekit2/stage/Resources.h"
#include "stagekit2/stage/Sound.h"
#include "tanglor3/shell/ChooseLevel.h"
#include "tanglor3/shell/GloamPiece.h"
#include "tanglor3/shell/MyScript.h"
#include "tanglor3/shell/PlayerStats.h"

namespace {

// Button ids of the menu beside the library's.
enum MenuButton {
  kBackToEntries = 10001,
  kPlayButton = 10003,
  kNextEntry = 10004,
  kPrevEntry = 10005,
  kFirstPuzzle = 1001,
  kLastPuzzle = 1017,
};
// Entry n carries the id n + 1.
constexpr int kFirstEntryId = 2;
constexpr int kLastEntryId = MyScript::kEntries + 1;
constexpr int kLastMenuButtonId = 50;

// The opening's steps; those between wait. The drop step repeats, and the
// flip step leads on to the wait before the entries settle.
enum OpeningStep {
  kHideSplashStep = 1,
  kNudgeStep = 2,
  kVeilStep = 3,
  kShrinkStep = 5,
  kThrowStep = 6,
  kCratesStep = 7,
  kBannerStep = 8,
  kDropStep = 9,
  kFlipStep = 45,
  kWaitStep = 100,
  kWakeStep = 103,
  kUnlockedStep = 104,
  kLastStep = 105,
  kOpeningDone = 1000,
};
constexpr int kDrops = 12;

namespace myscriptmenu {
constexpr int kStepMs = 500;
// An opening cut short: a step every two frames or so, the order kept.
constexpr int kHurriedStepMs = 30;
}  // namespace myscriptmenu

// Where the words on a locked entry stand: under the shelves' buttons.
constexpr int kLockedWordsX = 512;
constexpr int kLockedWordsY = 735;
// How strongly a locked entry's name plate shows.
constexpr int kLockedPlateAlpha = 90;

// The entries' own states.
enum EntryState {
  kNudge = 303,
  kTilt = 304,
  kFlyToCentre = 1001,
  kLanded = 1002,
  kPulseOut = 1003,
  kPulseIn = 1004,
};
constexpr int kInfoEntryPriority = 85;
constexpr int kDropPriority = 4;

// Where the rows stand: the y of each crate's lip.
constexpr int kCrateY[MenuScreenMembers::kCrates] = {251, 424, 597};
constexpr int kCrateX = -155;
constexpr int kCrateBoardHeight = 86;
constexpr int kSlide = 1500;
constexpr int kDoorSlide = 540;

struct Place {
  int x, y;
};
// The studio logos' last moves of the opening.
constexpr Place kLogoNudges[MyScript::kLogos] = {{0, 80}, {-80, 0}, {80, 0}, {0, -80}};
constexpr Place kLogoFlights[MyScript::kLogos] = {{-650, -400}, {612, -450}, {-612, 450}, {650, 450}};
// The bottom row of buttons once the entries drop.
constexpr Place kBackPlace{62, 666};
constexpr Place kOptionsPlace{252, 666};
constexpr Place kRulesPlace{442, 666};
constexpr Place kPlayerPlace{632, 666};
constexpr Place kQuitPlace{822, 666};
// The info page.
constexpr Place kCardPlace{620, 219};
constexpr Place kCardAway{1000, 219};
constexpr Place kInfoEntryCentre{140, 60};
constexpr int kAwayEntryTop = 68;
constexpr int kWelcomeMaxWidth = 240;
// Inside the left door's upper panel, above the top row: lower down, the
// middle row's names and the bottom row's entries leave it no free line and
// cover it; across the middle the doors' seam and the panels' frames would
// cross its letters.
constexpr Place kWelcomePlace{256, 88};

// The crate (0-2) of entry n's row.
int RowOf(int n) { return n < 7 ? 0 : (n <= 11 ? 1 : 2); }

// The name with its number: "crate" and 3 make "crate3".
bool NumberedName(const std::u16string& name, const std::u16string& prefix, int count, int& number) {
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return false;
  const std::u16string digits = name.substr(prefix.size());
  if (digits.empty() || digits[0] == u'0') return false;
  number = 0;
  for (char16_t c : digits) {
    if (c < u'0' || c > u'9' || number > count) return false;
    number = number * 10 + (c - u'0');
  }
  return number >= 1 && number <= count;
}

Color NamedColour(const char16_t* name, const Color& fallback) {
  ConfigFile* colours = Resources::GetCfg(u"CFG_COLORS");
  return ConfigRange::Colour(colours, u"Colors", name, fallback, false);
}

void Play(const char16_t* sound) { Sound::Play(sound); }

// The clicks that open an entry's page or start its game: an entry, the
// page's Play, and the page's puzzle that is already chosen.
bool OpensAnEntry(int id, int currentPuzzle) {
  return (id >= kFirstEntryId && id <= kLastEntryId) || id == kPlayButton ||
         (id >= kFirstPuzzle && id <= kLastPuzzle && id - 1000 == currentPuzzle);
}

}  // namespace

int MyScript::MenuEntryX(int n) {
  if (n < 7) return 148 * n - 68;
  if (n <= 11) return 148 * n - 882;
  return 148 * n - 1696;
}

int MyScript::MenuEntryY(int n) {
  if (n < 7) return 125;
  if (n <= 11) return 298;
  return 471;
}

// ---------------------------------------------------------------- binding

void MyScript::BuildMenuScreen() {
  if (menuScreen) return;
  menuScreen = new SmartScreen(u"CFG_SMART_MAIN_MENU", this, 0, false);
  chooseLevel = new ChooseLevel(this, playerStats, descConfig);
  if (SmartScreen* panel = chooseLevel->GetPanel()) panel->Move(1, 128, true);
  LoadDialogConfigs();
  // The menu's own dialogs tell when they go, as the games' do.
  GetMenuCast()->SetDialogAttachListener(this);
}

void MyScript::Engage(ScreenObject* object) {
  if (!object || !object->_member) return;
  CastMemberImage* member = object->_member;
  const std::u16string& name = object->_whoAmI;
  auto* text = dynamic_cast<CastMemberTextImage*>(member);
  auto* button = object->_objectType == kSmartButton ? dynamic_cast<CastMemberButton*>(member) : nullptr;
  const Color green(0, 255, 0, 255);
  const Color black(0, 0, 0, 255);
  int i = 0;

  if (name == u"myPlayerName" && text) {
    menu.welcome = text;
    PlayerNameChanged(playerName);
    text->Hide();
  } else if (name == u"title" && text) {
    menu.title = text;
    text->CenterAt(770, 178, true);
    text->FadeIn(255, 1000, nullptr);
    text->SetDropShadow(1, 1, green, 128);
  } else if (name == u"description" && text) {
    menu.description = text;
    text->SetUseAtAsLineBreak(true);
    text->SetWrap(true);
    text->CenterAt(525, 575, true);
    Color colour = NamedColour(u"BrightGreen", green);
    text->SetColor(colour, true);
    text->SetDropShadow(2, 2, black, 255);
  } else if (name == u"instructions" && text) {
    menu.instructions = text;
    text->SetUseAtAsLineBreak(true);
    text->SetWrap(true);
    text->SetText(Resources::GetString(u"MMOpeningText"), false);
    text->Hide();
  } else if ((name == u"next2" || name == u"prev2") && button) {
    const bool next = name == u"next2";
    (next ? menu.next : menu.prev) = button;
    button->SetID(next ? kNextEntry : kPrevEntry);
    button->SetButtonListener(this);
    button->SetScale(0.5f, 0.5f);
    if (!next) button->MirrorHorizontal(true);
  } else if (button && (name == u"resetScores" || name == u"otherGames" || name == u"changePlayer" ||
                        name == u"changeOptions" || name == u"exitGame")) {
    struct Role {
      const char16_t* name;
      int id;
      CastMemberButton* MenuScreenMembers::*member;
    };
    static constexpr Role kRoles[] = {{u"resetScores", kRulesButton, &MenuScreenMembers::rules},
                                      {u"otherGames", kBackToEntries, &MenuScreenMembers::backToEntries},
                                      {u"changePlayer", kPlayerButton, &MenuScreenMembers::player},
                                      {u"changeOptions", kOptionsButton, &MenuScreenMembers::options},
                                      {u"exitGame", kQuitButton, &MenuScreenMembers::quit}};
    for (const Role& role : kRoles) {
      if (name != role.name) continue;
      menu.*(role.member) = button;
      button->SetID(role.id);
    }
    button->SetButtonListener(this);
    button->SetEnabled(false);
    // The library menu's buttons are these.
    if (name == u"changeOptions") optionsButton = button;
    if (name == u"exitGame") quitButton = button;
    if (name == u"changePlayer") playerButton = button;
  } else if (name == u"play" && button) {
    menu.play = button;
    button->SetID(kPlayButton);
    button->SetButtonListener(this);
  } else if (name == u"backLeft" || name == u"backRight") {
    (name == u"backLeft" ? menu.doorLeft : menu.doorRight) = member;
    member->SetOrigin();
  } else if (name == u"tanglorIIIBanner") {
    menu.banner = member;
  } else if (NumberedName(name, u"crateEdge", MenuScreenMembers::kCrates, i)) {
    menu.crateEdges[i - 1] = member;
    member->SetOrigin(kCrateX, kCrateY[i - 1]);
    member->MoveToOrig(500);
    member->Hide();
  } else if (NumberedName(name, u"crate", MenuScreenMembers::kCrates, i)) {
    menu.crates[i - 1] = member;
    member->SetOrigin(kCrateX, kCrateY[i - 1] - kCrateBoardHeight);
    member->MoveToOrig(500);
    member->Hide();
  } else if (NumberedName(name, u"shadow", MenuScreenMembers::kShadows, i)) {
    menu.shadows[i - 1] = member;
    member->Hide();
    member->AllowMouseMoves(false);
    member->AllowInput(false);
  } else if (NumberedName(name, u"gameNameBox", kEntries, i)) {
    menu.nameBoxes[i - 1] = member;
    member->SetOrigin(MenuEntryX(i) - 5, MenuEntryY(i) + 137);
    member->MoveToOrig(500);
    member->Hide();
  } else if (NumberedName(name, u"gameNameText", kEntries, i) && text) {
    menu.nameTexts[i - 1] = text;
    text->SetText(ConfigRange::Text(descConfig, SPN(u"game", i), u"name", u""), false);
    text->SetDropShadow(1, 1, green, 128);
    text->SetOrigin(MenuEntryX(i) - 13, MenuEntryY(i) + 140);
    text->MoveToOrig(500);
    text->Hide();
  } else if (NumberedName(name, u"gameImage", kEntries, i)) {
    menu.gameImages[i - 1] = member;
    member->Hide();
    member->Move(kCardPlace.x, kCardPlace.y, true);
  } else if (NumberedName(name, u"gloam", kEntries, i)) {
    auto* entry = dynamic_cast<GloamPiece*>(member);
    if (!entry) return;
    menu.entries[i - 1] = entry;
    entry->SetID(i + 1);
    entry->SetButtonListener(this);
    // Two heaps: the even entries on the left, the odd on the right.
    entry->CenterAt(i % 2 == 0 ? 265 : 755, 385, true);
    entry->SetAlpha(0);
    entry->FadeIn(255, 1000, nullptr);
    if (CastMemberImage* badge = menu.shadows[i - 1]) {
      badge->SetFrame(1, 0);
      entry->WearBadge(badge->GetImage());
    }
    entry->SetScale(entry->DesignScale(0.68f - 0.02f * ((kEntries - i) / 2)), 0.0f);
  }
}

bool MyScript::Notify(ScreenObject* object, int value, int kind, int action) {
  if (!object || !object->_member) return false;
  if (kind == kSmartClicked) {
    OnNamePlateClicked(object->_member, value);
    return false;
  }
  if (kind != kSmartStateChanged) return false;
  const int id = object->_member->GetID();
  if (id >= 1 && id <= kLastEntryId && dynamic_cast<GloamPiece*>(object->_member))
    OnEntryState(object->_member, value);
  return false;
}

// An entry's name plate reads as its button: a click on it (box or name)
// does what a click on the entry does while the entry stands there to be
// clicked (open, or shown to a tester). A locked one's stays dimmed and still.
void MyScript::OnNamePlateClicked(CastMember* member, int mouseButton) {
  if (!menuInteractive || infoPageShown) return;
  // A dialog that opens lets go of the pointer, and a plate hears that as
  // a mouse-up too: behind a dialog a plate is no button.
  if (GetMenuCast()->GetDialog()) return;
  for (int n = 1; n <= kEntries; ++n) {
    if (member != menu.nameBoxes[n - 1] && member != menu.nameTexts[n - 1]) continue;
    GloamPiece* entry = GetEntry(n);
    if (entry && entry->IsVisible() && entry->GetAlpha() > 0)
      ButtonClicked(n + 1, mouseButton);
    else if (!MayPlayEntry(n))
      SayLocked(n);
    return;
  }
}

// ---------------------------------------------------------------- the opening

// The opening as a table: each step's action and the delay before the next
// call. An action may lengthen the wait, choose the step after it (the drops
// repeat), or end the opening; a step the table lacks only waits.
struct MyScript::Opening {
  struct Turn {
    int delay;
    int next;
    bool stop = false;
  };
  struct Step {
    int step;
    int delay;
    void (*run)(MyScript& script, Turn& turn);
  };
  static const Step kSteps[];

  static void HideSplash(MyScript& s, Turn& turn) {
    if (s.currentSplash) {
      s.currentSplash->FadeOut(0, 250, nullptr);
      turn.delay = 1500;
    }
    MenuScreenMembers& menu = s.menu;
    // The bottom row stands in front of the top one.
    if (menu.crates[0] && menu.crates[2]) {
      const int top = menu.crates[0]->GetPriority();
      menu.crates[0]->LockPriority(menu.crates[2]->GetPriority());
      menu.crates[2]->LockPriority(top);
    }
    for (int c = 0; c < MenuScreenMembers::kCrates; ++c)
      if (menu.crates[c] && menu.crateEdges[c]) menu.crateEdges[c]->LockPriority(menu.crates[c]->GetPriority() - 2);
    for (int n = 1; n <= kEntries; ++n) {
      CastMemberImage* crate = menu.crates[RowOf(n)];
      if (!crate) continue;
      if (menu.nameBoxes[n - 1]) menu.nameBoxes[n - 1]->LockPriority(crate->GetPriority() - 2);
      if (menu.nameTexts[n - 1]) menu.nameTexts[n - 1]->LockPriority(crate->GetPriority() - 2);
    }
  }

  static void NudgeLogos(MyScript& s, Turn&) {
    for (int k = 0; k < kLogos; ++k)
      if (s.logos[k]) s.logos[k]->MoveToRel(kLogoNudges[k].x, kLogoNudges[k].y, 250);
  }

  static void LiftVeil(MyScript& s, Turn& turn) {
    Play(u"AU_DIALOG_SELECT");
    if (s.veil) s.veil->FadeOut(0, 1000, nullptr);
    if (s.forceGame == 0) return;
    // The scripted way into any game: the opening stops here.
    turn.stop = s.JumpIntoForcedGame();
  }

  static void ShrinkLogos(MyScript& s, Turn&) {
    for (CastMemberImage* logo : s.logos)
      if (logo) logo->ScaleTo(0.5f, 1000, nullptr);
  }

  // The logos spin away and the entries fly to the centre.
  static void ThrowLogos(MyScript& s, Turn&) {
    for (int k = 0; k < kLogos; ++k) {
      if (!s.logos[k]) continue;
      s.logos[k]->RotateTo(720.0f, 1000, nullptr);
      s.logos[k]->MoveToRel(kLogoFlights[k].x, kLogoFlights[k].y, 1000);
    }
    Play(u"WHIP_1");
    for (int n = 1; n <= kEntries; ++n)
      if (GloamPiece* entry = s.GetEntry(n)) entry->ChangeState(kFlyToCentre, 50 * n);
  }

  static void ShowCrates(MyScript& s, Turn&) {
    for (CastMemberImage* logo : s.logos)
      if (logo) logo->FadeOut(0, 500, nullptr);
    MenuScreenMembers& menu = s.menu;
    for (int n = 0; n < kEntries; ++n) {
      if (menu.nameBoxes[n]) menu.nameBoxes[n]->FadeShow(500, 255, nullptr);
      if (menu.nameTexts[n]) menu.nameTexts[n]->FadeShow(500, 255, nullptr);
    }
    for (int c = 0; c < MenuScreenMembers::kCrates; ++c) {
      if (menu.crates[c]) menu.crates[c]->FadeShow(500, 255, nullptr);
      if (menu.crateEdges[c]) menu.crateEdges[c]->FadeShow(500, 255, nullptr);
    }
  }

  static void HideBanner(MyScript& s, Turn&) {
    if (s.menu.banner) s.menu.banner->FadeOut(0, 1000, nullptr);
    s.dropCounter = 1;
  }

  // Two entries a call, one from each end of the row (entry 9 meets itself);
  // a few quiet calls let the last ones land before they flip.
  static void DropEntries(MyScript& s, Turn& turn) {
    const int k = s.dropCounter;
    if (k >= 1 && k <= 9) {
      s.PlayMatchSound();
      s.DropEntry(18 - k);
      s.DropEntry(k);
      turn.delay = 650;
    }
    if (k < kDrops) {
      ++s.dropCounter;
      turn.next = kDropStep;
    } else {
      turn.next = kFlipStep;
    }
  }

  static void FlipEntries(MyScript& s, Turn& turn) {
    for (int n = 1; n <= kEntries; ++n) {
      GloamPiece* entry = s.GetEntry(n);
      if (!entry || n == kQuestEntry) continue;
      entry->StartFlip();
    }
    turn.next = kWaitStep;
  }

  // The unlocked entries stop flipping and fade, the buttons wake, and the
  // player is welcomed.
  static void WakeButtons(MyScript& s, Turn&) {
    for (int n = 1; n <= kEntries; ++n) {
      GloamPiece* entry = s.GetEntry(n);
      if (!entry || n == kQuestEntry || !s.IsEntryOpen(n)) continue;
      entry->FadeOut(0, 500, nullptr);
      entry->StopFlip();
    }
    Play(u"END_HIT");
    for (CastMemberButton* button : {s.menu.options, s.menu.rules, s.menu.player, s.menu.quit})
      if (button) button->SetEnabled(true);
    Framework* app = App();
    if (app && app->GetPlayers() && app->GetPlayers()->GetCurrentPlayer() != u"me") s.ShowWelcome();
  }

  static void ShowUnlocked(MyScript& s, Turn&) { s.ShowUnlockedEntries(true); }

  static void Finish(MyScript& s, Turn& turn) {
    s.menuInteractive = true;
    s.openingFinished = true;
    turn.next = kOpeningDone;
    // On disk at once: scripted runs wait for this line.
    s.DebugVar2(0, u"The main menu is open: %d entries unlocked", s.menuUnlock);
    s.DebugFlush();
  }
};

const MyScript::Opening::Step MyScript::Opening::kSteps[] = {
    {kHideSplashStep, 200, &HideSplash},
    {kNudgeStep, 250, &NudgeLogos},
    {kVeilStep, myscriptmenu::kStepMs, &LiftVeil},
    {kShrinkStep, 800, &ShrinkLogos},
    {kThrowStep, 1250, &ThrowLogos},
    {kCratesStep, myscriptmenu::kStepMs, &ShowCrates},
    {kBannerStep, myscriptmenu::kStepMs, &HideBanner},
    {kDropStep, 250, &DropEntries},
    {kFlipStep, myscriptmenu::kStepMs, &FlipEntries},
    {kWakeStep, myscriptmenu::kStepMs, &WakeButtons},
    {kUnlockedStep, 1000, &ShowUnlocked},
    {kLastStep, myscriptmenu::kStepMs, &Finish},
};

bool MyScript::HurryOpening() {
  if (openingFinished || farewellStarted || DialogUpForKey()) return false;
  const bool splashing = splashStep != 0;
  if (!splashing && GetState() != kWaiting) return false;
  if (!openingHurried) DebugVar2(0, u"The opening is cut short");
  openingHurried = true;
  // The step waiting now comes at once, not after its own delay.
  if (!splashing && openingStep > 1 && GetNextState() == kWaiting) ChangeState(kWaiting, 1);
  return true;
}

void MyScript::MenuIntroStep() {
  const int step = openingStep;
  const unsigned int now = Now();
  const unsigned int late = openingStepDue != 0 && now > openingStepDue ? now - openingStepDue : 0;
  // Steps the table lacks wait; once finished the state keeps ticking.
  Opening::Turn turn{myscriptmenu::kStepMs, step >= kOpeningDone ? kOpeningDone : step + 1};
  for (const Opening::Step& entry : Opening::kSteps) {
    if (entry.step != step) continue;
    turn.delay = entry.delay;
    entry.run(*this, turn);
    break;
  }
  if (openingHurried) turn.delay = std::min(turn.delay, myscriptmenu::kHurriedStepMs);
  openingStep = turn.next;
  if (turn.stop) return;
  // The frame that ran this step came late by up to a frame; the next step
  // is called that much sooner (never at once, never a burst after a stall).
  int delay = turn.delay;
  delay -= static_cast<int>(std::min<unsigned int>(late, static_cast<unsigned int>(delay - 1)));
  openingStepDue = now + static_cast<unsigned int>(delay);
  ChangeState(kWaiting, delay);
}

bool MyScript::JumpIntoForcedGame() {
  ChooseEntry(forceGame);
  const int styles = ConfigRange::Whole(descConfig, SPN(u"game", forceGame), u"styles", 0);
  LoadGameConfig(forceGame);
  ReadQuestControl();
  playerStats->stepMarker = flow.questMode;
  playerStats->LoadGame(forceGame, styles);
  const int step = forceStep != 0 ? ForcedStep() : StartingPuzzle();
  if (step == 0) return false;
  ChoosePuzzle(step);
  StartChosenEntry();
  return true;
}

void MyScript::DropEntry(int n) {
  GloamPiece* entry = GetEntry(n);
  if (entry) {
    const int w = entry->GetW();
    const int h = entry->GetH();
    entry->Move(350, 410, true);
    // An opening cut short drops an entry still fading on its way in.
    entry->FadeStop();
    entry->SetAlpha(255);
    entry->Show();
    entry->SetOriginCenter(MenuEntryX(n) + 64, MenuEntryY(n) + 64);
    entry->SetScale(0.005f, 0.0f);
    entry->CenterAt(512, 394, true);
    const Pt bend = n <= 9 ? Pt(312 - w / 2, 788 - h / 2) : Pt(712 - w / 2, -h / 2);
    const Pt origin = entry->GetOrigin();
    entry->MoveTo(origin.x, origin.y, 700, bend, TT_TABLE_SMOOTH, 1.0f, 100);
    entry->ScaleTo(0.9f * 150.0f / w, 1000, nullptr, TT_TABLE_SMOOTH, 1.0f, 0.0f);
    entry->LockPriority(kDropPriority);
    entry->ChangeState(kLanded, 700);
  }
  if (n != 1) return;
  struct Slide {
    CastMemberButton* button;
    Place to;
  };
  // The rules button of this game's layout joins the row in the middle.
  for (const Slide& slide : {Slide{menu.backToEntries, kBackPlace}, Slide{menu.options, kOptionsPlace},
                             Slide{menu.rules, kRulesPlace}, Slide{menu.player, kPlayerPlace},
                             Slide{menu.quit, kQuitPlace}})
    if (slide.button) slide.button->MoveTo(slide.to.x, slide.to.y, 500);
}

void MyScript::OnEntryState(CastMemberImage* member, int state) {
  auto* entry = dynamic_cast<GloamPiece*>(member);
  if (!entry) return;
  const int n = entry->GetID() - 1;
  const int w = entry->GetW();
  const int h = entry->GetH();
  switch (state) {
    case kNudge:
      entry->LockPriority(kInfoEntryPriority);
      entry->MoveToRel(-94, 0, 500);
      entry->ChangeState(kTilt, 500);
      break;
    case kTilt:
      entry->LockPriority(kInfoEntryPriority);
      entry->Rotate(-15.0f, 50);
      break;
    case kFlyToCentre: {
      const Pt bend = (n + 1) % 2 == 0 ? Pt(312 - w / 2, 768 - h / 2) : Pt(712 - w / 2, -h / 2);
      entry->MoveTo(512 - w / 2, 384 - h / 2, 700, bend, TT_TABLE_SMOOTH, 1.0f, 100);
      entry->ScaleTo(0.01f, 700, nullptr);
      entry->FadeOut(0, 700, nullptr);
      break;
    }
    case kLanded:
      if (n >= 1 && n <= kEntries)
        if (CastMemberImage* edge = menu.crateEdges[RowOf(n)]) entry->LockPriority(edge->GetPriority() + 1);
      if (n >= 1 && n <= 9) Play(u"DISC_LAND1");
      break;
    case kPulseOut:
      entry->ScaleToDesign(GloamPiece::kOverScale, 300);
      entry->ChangeState(kPulseIn, 300);
      break;
    case kPulseIn:
      entry->ScaleToDesign(GloamPiece::kRestScale, 300);
      entry->ChangeState(kPulseOut, 300);
      break;
    default:
      break;
  }
}

bool MyScript::IsEntryOpen(int n) const {
  if (n == kQuestEntry) return true;
  if (n < 1 || n > kEntries || n > menuUnlock) return false;
  return n != kFinaleEntry || menuUnlock >= kEntries;
}

bool MyScript::MayPlayEntry(int n) const { return IsEntryOpen(n) || playerName == kTesterName; }

void MyScript::ShowUnlockedEntries(bool hint) {
  for (int n = 1; n <= kEntries; ++n) {
    const bool locked = !IsEntryOpen(n);
    // A locked entry's name plate stays, dimmed: it reads as not open yet
    // rather than as a button that does nothing.
    for (CastMemberImage* plate : {menu.nameBoxes[n - 1], static_cast<CastMemberImage*>(menu.nameTexts[n - 1])})
      if (plate) plate->FadeIn(locked ? kLockedPlateAlpha : 255, 1000, nullptr);
    GloamPiece* entry = GetEntry(n);
    if (!entry || n == kQuestEntry) continue;
    if (locked)
      entry->FadeOut(0, 1000, nullptr);
    else
      entry->FadeIn(255, 1000, nullptr);
  }
  if (menuUnlock != 0 || !hint) return;
  for (CastMemberButton* button : {menu.next, menu.prev})
    if (button) button->SetEnabled(false);
  if (GloamPiece* quest = GetEntry(kQuestEntry)) quest->ChangeState(kPulseOut, 1000);
}

int MyScript::StepEntry(int direction) {
  int entry = flow.chosenEntry;
  // Entry 9 is always open, so the walk ends.
  for (int k = 0; k <= kEntries; ++k) {
    entry += direction;
    if (entry < 1) entry = kEntries;
    if (entry > kEntries) entry = 1;
    if (IsEntryOpen(entry)) return entry;
  }
  return kQuestEntry;
}

// ---------------------------------------------------------------- buttons

void MyScript::ButtonClicked(int id, int mouseButton) {
  if (farewellStarted || !openingFinished) return;
  if (infoPageShown && OpensAnEntry(id, flow.currentPuzzle) && !MayPlayEntry(flow.chosenEntry)) {
    // A locked entry's page shows no Play, and nothing else starts it.
    DebugVar2(0, u"Entry %d is locked: its page starts no game", flow.chosenEntry);
    return;
  }
  if (OpensAnEntry(id, flow.currentPuzzle) && !PlayerIsSelected()) {
    // A game played by nobody is kept nowhere: the player dialog asks
    // first, as the library's start buttons do. Choosing a player there
    // clicks this button again; cancelling leaves the menu as it stands.
    SetGameVariant(id);
    MainMenuScript::ButtonClicked(kPlayerButton, mouseButton);
    return;
  }
  if (id >= 1 && id <= kLastMenuButtonId) {
    if (id < kFirstEntryId || id > kLastEntryId) {
      DebugVar2(0, u"Menu button %d stands for no entry: ignored", id);
      return;
    }
    ChooseEntry(id - 1);
    Play(u"AU_DIALOG_SELECT");
    Play(u"AU_BUTTONPLAY");
    if (!infoPageShown) {
      // The click the player dialog kept is done: a later change of player
      // must not click it once more.
      UnsetGameVariant();
      SlideEntriesAway(flow.chosenEntry);
    } else
      StartChosenEntry();
    return;
  }
  switch (id) {
    case kPlayButton:
      for (CastMemberImage* door : {menu.doorLeft, menu.doorRight})
        if (door) door->MoveToOrig(1000);
      Music::FadeOut(500);
      Play(u"AU_DIALOG_SELECT");
      StartChosenEntry();
      return;
    case kBackToEntries:
      Play(u"AU_DIALOG_SELECT");
      Play(u"AU_BUTTONPLAY");
      OpenDoors();
      return;
    case kQuitButton:
      Play(u"AU_BUTTONQUIT");
      DoState(kQuit);
      return;
    case kNextEntry:
    case kPrevEntry:
      Play(u"AU_DIALOG_SELECT");
      Play(u"AU_BUTTONPLAY");
      SendInfoAway(flow.chosenEntry, 500);
      ChooseEntry(StepEntry(id == kNextEntry ? 1 : -1));
      PlaceEntryLeft(flow.chosenEntry);
      ShowInfoPage(flow.chosenEntry);
      return;
    default:
      break;
  }
  if (id >= kFirstPuzzle && id <= kLastPuzzle) {
    const int puzzle = id - 1000;
    if (puzzle == flow.currentPuzzle) {
      StartChosenEntry();
    } else {
      ChoosePuzzle(puzzle);
      ButtonClickSound();
    }
    return;
  }
  MainMenuScript::ButtonClicked(id, mouseButton);
}

// ---------------------------------------------------------------- the info page

void MyScript::SlideEntriesAway(int n) {
  DebugVar2(0, u"The page of entry %d opens behind the doors", n);
  infoPageShown = true;
  infoEntry = n;
  // The middle row goes left, the others right; each name goes with its crate.
  auto away = [](int entry) { return entry >= 7 && entry <= 11 ? -kSlide : kSlide; };
  for (int k = 1; k <= kEntries; ++k) {
    if (k != n)
      if (GloamPiece* entry = GetEntry(k)) entry->MoveToRelOrig(away(k), 0, 1000);
    if (menu.nameBoxes[k - 1]) menu.nameBoxes[k - 1]->MoveToRelOrig(away(k), 0, 1000);
    if (menu.nameTexts[k - 1]) menu.nameTexts[k - 1]->MoveToRelOrig(away(k), 0, 1000);
  }
  for (int c = 0; c < MenuScreenMembers::kCrates; ++c) {
    const int dx = c == 1 ? -kSlide : kSlide;
    if (menu.crates[c]) menu.crates[c]->MoveToRelOrig(dx, 0, 1000);
    if (menu.crateEdges[c]) menu.crateEdges[c]->MoveToRelOrig(dx, 0, 1000);
  }
  if (menu.doorLeft) menu.doorLeft->MoveToRelOrig(-kDoorSlide, 0, 3000);
  if (menu.doorRight) menu.doorRight->MoveToRelOrig(kDoorSlide, 0, 3000);
  Play(u"DOOROPEN");
  menuInteractive = false;
  // The welcome belongs to the entries: the page has texts of its own there.
  if (menu.welcome && menu.welcome->IsVisible()) menu.welcome->FadeHide(500, nullptr);
  ShowInfoPage(n);
  if (menuUnlock != 0 && menu.backToEntries) menu.backToEntries->SetEnabled(true);
}

void MyScript::ShowInfoPage(int n) {
  const std::u16string section = SPN(u"game", n);
  const std::u16string name = ConfigRange::Text(descConfig, section, u"name", u"Not Found");
  const std::u16string description = ConfigRange::Text(descConfig, section, u"desc1", u"Not Found");
  infoEntry = n;
  if (GloamPiece* entry = GetEntry(n)) {
    entry->MoveTo(kInfoEntryCentre.x - entry->GetW() / 2, kInfoEntryCentre.y - entry->GetH() / 2, 1000, TT_LINEAR,
                  1.0f, 100);
    entry->SetRotation(0.0f);
    entry->ChangeState(kNudge, 1000);
    entry->SetEnlarged(true);
    entry->ScaleToDesign(0.33f, 1000);
    entry->Show();
    entry->SetAlpha(255);
  }
  if (menu.title) menu.title->SetText(name, false);
  if (menu.description) {
    menu.description->SetText(description, false);
    menu.description->SetBump(-1);
    menu.description->CenterAt(525, 578, true);
  }
  if (CastMemberImage* card = n >= 1 && n <= kEntries ? menu.gameImages[n - 1] : nullptr) {
    card->LockPriority(GameImagePriority());
    card->Move(kCardAway.x, kCardAway.y, true);
    card->MoveTo(kCardPlace.x, kCardPlace.y, 500);
    card->Show();
  }
  ShowPageProgress(n);
}

void MyScript::ShowPageProgress(int n) {
  // An entry the shelves show locked is locked on its page too.
  if (menu.play) {
    if (MayPlayEntry(n))
      menu.play->Show();
    else
      menu.play->Hide();
  }
  ChooseEntry(n);
  LoadGameConfig(n);
  ReadQuestControl();
  playerStats->stepMarker = flow.questMode;
  if (chooseLevel) chooseLevel->Open(n);
  ChoosePuzzle(StartingPuzzle());
}

int MyScript::GameImagePriority() {
  if (gameImagePriority == -1 && menu.gameImages[0]) gameImagePriority = menu.gameImages[0]->GetPriority();
  return gameImagePriority;
}

void MyScript::SendInfoAway(int n, int ms) {
  if (n < 1 || n > kEntries) return;
  if (CastMemberImage* card = menu.gameImages[n - 1]) {
    card->LockPriority(GameImagePriority() + 1);
    card->MoveTo(kCardAway.x, kCardAway.y, 700);
  }
  if (GloamPiece* entry = GetEntry(n))
    entry->MoveTo(-entry->GetW(), kAwayEntryTop - entry->GetH() / 2, static_cast<unsigned int>(ms));
}

void MyScript::PlaceEntryLeft(int n) {
  if (GloamPiece* entry = GetEntry(n)) entry->Move(-entry->GetW(), kAwayEntryTop - entry->GetH() / 2, true);
}

void MyScript::OpenDoors() {
  infoPageShown = false;
  for (int c = 0; c < MenuScreenMembers::kCrates; ++c) {
    if (menu.crates[c]) menu.crates[c]->MoveToOrig(1000);
    if (menu.crateEdges[c]) menu.crateEdges[c]->MoveToOrig(1000);
  }
  for (int k = 0; k < kEntries; ++k) {
    if (menu.nameBoxes[k]) menu.nameBoxes[k]->MoveToOrig(1000);
    if (menu.nameTexts[k]) menu.nameTexts[k]->MoveToOrig(1000);
  }
  for (CastMemberImage* door : {menu.doorLeft, menu.doorRight})
    if (door) door->MoveToOrig(500);
  Play(u"DOOROPEN");
  if (flow.chosenEntry >= 1 && flow.chosenEntry <= kEntries)
    if (CastMemberImage* card = menu.gameImages[flow.chosenEntry - 1]) {
      card->LockPriority(GameImagePriority() + 1);
      card->MoveTo(kCardAway.x, kCardAway.y, 700);
    }
  for (GloamPiece* entry : menu.entries) {
    if (!entry) continue;
    entry->MoveToOrig(1000);
    if (!entry->IsEnlarged()) continue;
    entry->StopRotating(false);
    entry->SetRotation(0.0f);
    entry->ScaleToDesign(GloamPiece::kRestScale, 700);
    entry->ChangeState(kLanded, 700);
    entry->SetEnlarged(false);
  }
  if (menu.backToEntries) menu.backToEntries->SetEnabled(false);
  menuInteractive = true;
  ShowWelcome();
}

void MyScript::BackToInfoPage() {
  if (flow.chosenEntry < 1 || flow.chosenEntry > kEntries) {
    // A game started by number from the console has no page to return to.
    flow.pauseState = FlowState::kRunning;
    ShowUnlockedEntries(false);
    return;
  }
  if (infoPageShown)
    ShowInfoPage(flow.chosenEntry);
  else
    SlideEntriesAway(flow.chosenEntry);
  ShowDoors();
  ShowUnlockedEntries(false);
}

void MyScript::ShowDoors() {
  flow.pauseState = FlowState::kRunning;
  if (menu.doorLeft) menu.doorLeft->MoveToRelOrig(-kDoorSlide, 0, 3000);
  if (menu.doorRight) menu.doorRight->MoveToRelOrig(kDoorSlide, 0, 3000);
  Play(u"DOOROPEN");
  // The pointer left the Play button while the game ran, out of the menu's
  // sight: the button would keep the look of the click that started it.
  if (menu.play) menu.play->SetFrame(CastMemberButton::kFrameNormal, 0);
  if (menuUnlock == 0) return;
  for (CastMemberButton* button : {menu.backToEntries, menu.next, menu.prev})
    if (button) button->SetEnabled(true);
  for (int n = 1; n <= kEntries; ++n) {
    GloamPiece* entry = GetEntry(n);
    if (!entry || n == kQuestEntry || !IsEntryOpen(n)) continue;
    entry->Show();
    entry->StopFlip();
  }
}

// ---------------------------------------------------------------- the player

void MyScript::PlayerNameChanged(std::u16string name) {
  if (name == kTesterName) {
    EnterTesterMode();
    // No welcome for the tester: the last player's must not stay either.
    playerName = name;
    if (menu.welcome) menu.welcome->Hide();
    RefreshInfoPage();
    return;
  }
  playerName = name;
  GreetByName();
  LoadPlayerStats(name);
  if (name == u"me") {
    if (menu.welcome) menu.welcome->Hide();
  } else if (openingFinished && !infoPageShown) {
    ShowWelcome();
  }
  RefreshInfoPage();
}

void MyScript::GreetByName() {
  CastMemberTextImage* welcome = menu.welcome;
  if (!welcome) return;
  welcome->SetText(u"Welcome " + playerName, true);
  if (welcome->GetW() > kWelcomeMaxWidth) welcome->SetText(playerName, true);
  welcome->SetScale(1.4f, 0.0f);
  welcome->SetDropShadow(-1, -1, NamedColour(u"White", Color(255, 255, 255, 255)), 255);
  welcome->SetTransform(1, 60.0f, 1);
  welcome->SetTransformPreset(1, 0, 200);
  welcome->SetTransform(1, 60.0f, 1);
  welcome->CenterAt(kWelcomePlace.x, kWelcomePlace.y, true);
}

void MyScript::DeletedPlayer(std::u16string name) {
  if (name.empty() || name != playerName) return;
  // Nobody plays now: the menu greets nobody by the deleted name, and no
  // page counts the deleted player's progress (nothing is kept for nobody).
  playerName.clear();
  GreetByName();
  UseProgressInMemory();
  RefreshInfoPage();
}

void MyScript::RefreshInfoPage() {
  // The page shows whose progress it counts from the moment of the choice.
  if (infoPageShown && !currentGame && infoEntry >= 1 && infoEntry <= kEntries) ShowPageProgress(infoEntry);
}

void MyScript::SayLocked(int entry) {
  CastMemberTextImage* words = menu.instructions;
  if (!words) return;
  std::u16string text;
  if (entry == 0) {
    text = Resources::GetString(u"LockedArrows");
  } else {
    const std::u16string name = ConfigRange::Text(descConfig, SPN(u"game", entry), u"name", u"");
    const bool late = entry > kEarlyEntries || entry == kFinaleEntry;
    text = name + u": " + Resources::GetString(late ? u"LockedEntryLate" : u"LockedEntryEarly");
  }
  DebugVar2(0, u"Locked: %ls", text.c_str());
  words->SetText(text, false);
  words->CenterAt(kLockedWordsX, kLockedWordsY, true);
  words->SetAlpha(255);
  words->Show();
}

void MyScript::ShowWelcome() {
  if (!menu.welcome || playerName == u"me" || playerName == kTesterName) return;
  menu.welcome->SetAlpha(0);
  menu.welcome->Show();
  menu.welcome->FadeIn(192, 500, nullptr);
}
