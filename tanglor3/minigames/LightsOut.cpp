#include "tanglor3/minigames/LightsOut.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <utility>

#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/ConfigRange.h"
#include "stagekit2/core/RuntimeRandom.h"
#include "stagekit2/core/TextFormat.h"
#include "stagekit2/members/CastMemberImage.h"
#include "stagekit2/members/CastMemberTextImage.h"
#include "stagekit2/smart/ScreenObject.h"
#include "stagekit2/stage/QueuedResources.h"
#include "stagekit2/stage/Resources.h"
#include "stagekit2/stage/Sound.h"
#include "tanglor3/shell/LayoutNames.h"
#include "tanglor3/shell/MiniScript.h"

namespace {

// Where each switch stands.
constexpr int kSwitchPlaces[LightsOut::kSwitches][2] = {{186, 69}, {736, 21}, {210, 607}, {783, 547}};

// The lock sound, and the first of the switches' sounds.
constexpr int kLockNote = 12;
constexpr int kSwitchNote = 2;

}  // namespace

LightsOut::LightsOut(MyScript* script) : MiniGame(script) {
  SetName(u"LightsOut");
  Resources::Queue(RESOURCE_SOUNDS, u"CFG_AUDIO", u"Clock", nullptr, 0);
  inputLocked = true;
  StartClock();
}

LightsOut::~LightsOut() { destroying = 1; }

// ---------------------------------------------------------------- the contract

void LightsOut::Initialize() {
  MiniGame::Initialize();
  ReadOptions();
  // The first page of the rules and the helps' words of no family are the
  // main puzzle's, not this game's.
  NeedGlobal(u"rulesIdx", u"the rules open at page 1, not at the game's own");
  NeedGlobal(u"ism", u"its helps have no words and are not shown");
  // The lights and the bases under them are the board: a screen that makes
  // none of them, or pictures that cannot show them, leave nothing to see or
  // press.
  for (const auto& [member, name] : {std::pair{lights[0], u"lights1"}, std::pair{bases[0], u"base1"}}) {
    if (member) continue;
    CannotPlay(GetName() + u" cannot be played: " + (gameConfig ? gameConfig->GetFileName() : std::u16string()) +
               u" makes no " + name);
    return;
  }
  if (!PictureServes(lights[0], lightsPicture) || !PictureServes(bases[0], basesPicture)) return;
  Flicker();
  PlayMusic();
}

void LightsOut::ReadOptions() {
  LoadPuzzleSection();
  const std::u16string& s = puzzleSection;
  colors = ConfigRange::Int(gameConfig, s, u"colors", 1, 1, kMaxColors);
  // No spacing acts unlike one of -5..5: a neighbour past the board is never
  // pressed, and with wrap it steps back in at the edge. A negative spacing
  // gives the same plus, mirrored. The digits of lines are taken from its
  // magnitude.
  spacing = ConfigRange::Int(gameConfig, s, u"spacing", 1, -kSide, kSide);
  maxIJ = ConfigRange::Int(gameConfig, s, u"maxIJ", kSide, 1, kSide);
  wrap = ConfigRange::Whole(gameConfig, s, u"wrap", 0);
  lines = ConfigRange::Int(gameConfig, s, u"lines", 0, -INT_MAX, INT_MAX);
  locks = ConfigRange::Int(gameConfig, s, u"locks", 0, 0, kDigits);
  bump = ConfigRange::Whole(gameConfig, s, u"bump", 0);
  bumpStep = 1;
  if (lines != 0) {
    colors = 4;
    DecodeLines();
  }
  offset = maxIJ == 3 ? 1 : 0;
  ShowTitle();
  ShowBestBox();
}

void LightsOut::ShowBestBox() {
  // In a quest too: the game scores nothing there, and a bare step score
  // would stand at 0 for the whole board.
  ShowBestTime();
  if (!Hud().score) return;
  const std::u16string time = bestTime != 0 ? Text::Format(u"%d:%02d", bestTime / 60, bestTime % 60)
                                            : Resources::GetString(u"NoBestTime");
  Hud().score->SetText(Resources::GetString(u"BestTime") + u" " + time, false);
}

void LightsOut::StartPlay() { NewPuzzle(); }

void LightsOut::NewPuzzle() {
  // The first puzzle begins its attempt here too (the driver's StartPlay
  // comes this way): its seed lays out the board a restart lays out.
  if (HelpState().helpTopic1 != 0)
    ShowHelp(HelpState().helpTopic1, kFlickerFirst, false);
  else
    miniScript->ChangeState(kFlickerFirst, kStartPlayMs);
  BeginPuzzle();
}

void LightsOut::DoState(int state) {
  if (state >= kFlickerFirst && state <= kFlickerLast) {
    Flicker();
    // Each step stands at its own time from the first: frames slower than a
    // step leave steps out, and the flicker keeps its length on any machine
    // instead of running on seconds after the help that came before it.
    const unsigned int now = myScript->Now();
    if (state == kFlickerFirst) flickerStart = now;
    const int due = static_cast<int>((now - flickerStart) / kFlickerMs) + 1;
    const int next = std::min(std::max(state + 1, kFlickerFirst + due), static_cast<int>(kBeginRound));
    // A step left out still draws its colours: the round's scramble follows
    // the shared sequence, and a seed lays the same board on any machine.
    for (int skipped = state + 1; skipped < next; ++skipped) Flicker();
    const int wait = static_cast<int>(flickerStart + (next - kFlickerFirst) * kFlickerMs - now);
    miniScript->ChangeState(next, std::max(wait, 1));
  } else if (state == kBeginRound) {
    BeginRound();
    ShowBestBox();
  } else if (state == kLeaveLights) {
    LeaveGame();
  }
}

void LightsOut::Engage(ScreenObject* object) {
  MiniGame::Engage(object);
  CastMemberImage* member = object ? object->_member : nullptr;
  if (!member) return;
  const std::u16string& name = object->_whoAmI;
  if (const int n = LayoutNames::NumberAfter(name, u"lights"); n >= 1 && n <= kCells) {
    const int c = (n - 1) % kSide, r = (n - 1) / kSide;
    lights[n - 1] = member;
    lightsPicture = object->_imgName;
    member->Move(kLightX + kPitch * c, kLightY + kPitch * r, true);
    // Clicks fall through to the base.
    member->SetHitTestable(false);
  } else if (const int b = LayoutNames::NumberAfter(name, u"base"); b >= 1 && b <= kCells) {
    const int c = (b - 1) % kSide, r = (b - 1) / kSide;
    bases[b - 1] = member;
    basesPicture = object->_imgName;
    member->Move(kBaseX + kPitch * c, kBaseY + kPitch * r, true);
    member->SetID(b - 1);
  } else if (const int k = LayoutNames::NumberAfter(name, u"switch"); k >= 1 && k <= kSwitches) {
    switches[k - 1] = member;
    member->Move(kSwitchPlaces[k - 1][0], kSwitchPlaces[k - 1][1], true);
    member->SetID(kFirstSwitchId + k - 1);
  }
}

bool LightsOut::Notify(ScreenObject* object, int value, int kind, int action) {
  if (MiniGame::Notify(object, value, kind, action)) return true;
  if (inputLocked) return true;
  CastMemberImage* member = object ? object->_member : nullptr;
  if (!member) return false;
  const int d = member->GetID();
  // Only the bases and the switches act: other objects of the layout carry
  // identifiers of their own.
  if (d >= kFirstSwitchId && d < kFirstSwitchId + kSwitches && member == switches[d - kFirstSwitchId]) {
    PlayNote(kSwitchNote + 2 * (d - kFirstSwitchId));
    ToggleSwitch(d - kFirstSwitchId);
    return true;
  }
  if (d < 0 || d >= kCells || member != bases[d]) return false;

  const int c = d % kSide, r = d / kSide;
  playing = true;
  const int w = RuntimeRandom::Next() % kSwitches;
  if (value != 0) {
    bool pressed = true;
    if (lines != 0) {
      pressed = LinesPress(c, r);
    } else {
      PlayOddNote();
      Press(c, r);
    }
    if (pressed) ToggleSwitch(w);
  }
  if (IsSolved()) Won();
  return false;
}

// ---------------------------------------------------------------- the rules

bool LightsOut::InActiveSquare(int column, int row) const {
  if (wrap != 0) return true;
  const auto inside = [this](int v) { return v >= offset && v < offset + maxIJ; };
  return inside(column) && inside(row);
}

void LightsOut::AdvanceLight(int column, int row) {
  if (!InActiveSquare(column, row)) return;
  if (wrap != 0) {
    // One step back into the square, not a modulo: with spacing 2 a
    // neighbour two beyond the edge lands on the first line too.
    const int lo = offset, hi = offset + maxIJ;
    const auto into = [lo, hi](int v) {
      if (v >= hi) v = lo;
      if (v < lo) v = hi - 1;
      return v;
    };
    column = into(column);
    row = into(row);
  }
  const int next = State(column, row) + 1;
  SetState(column, row, next > colors ? 0 : next);
}

void LightsOut::Press(int column, int row) {
  const int s = spacing;
  AdvanceLight(column, row);
  AdvanceLight(column + s, row);
  AdvanceLight(column, row + s);
  AdvanceLight(column - s, row);
  AdvanceLight(column, row - s);
}

bool LightsOut::IsSolved() const {
  for (int r = 0; r < kSide; ++r)
    for (int c = 0; c < kSide; ++c)
      if (InActiveSquare(c, r) && State(c, r) != 0) return false;
  return true;
}

void LightsOut::Scramble() {
  for (int r = 0; r < kSide; ++r) {
    for (int c = 0; c < kSide; ++c) {
      CastMemberImage* light = GetLight(c, r);
      CastMemberImage* base = GetBase(c, r);
      SetState(c, r, 0);
      const bool active = InActiveSquare(c, r);
      if (base) base->AllowInput(active);
      if (light) light->Show(active);
    }
  }
  for (int i = 0; i < kScramblePresses; ++i) {
    // The column is drawn first.
    const int c = RuntimeRandom::Next() % maxIJ + offset;
    const int r = RuntimeRandom::Next() % maxIJ + offset;
    Press(c, r);
  }
  for (CastMemberImage* s : switches)
    if (s) s->SetFrame(0, 0);
}

void LightsOut::DecodeLines() {
  digits.fill(0);
  history.fill(-1);
  const int sign = lines < 0 ? -1 : 1;
  int rest = std::abs(lines);
  int count = 0;
  while (rest != 0 && count < kDigits) {
    digits[count++] = rest % 10 * sign;
    rest /= 10;
  }
  if (rest != 0)
    ConfigRange::Say(gameConfig, puzzleSection, u"lines", Text::Format(u"%d", lines),
                     Text::Format(u"has more than %d digits: the lowest are used", kDigits));
  lines = count;
}

void LightsOut::SetupLines() {
  for (int c = 0; c < kSide; ++c) {
    const int v = RuntimeRandom::Next() % colors;
    for (int r = 0; r < kSide; ++r) {
      const bool kept = r == kLinesRow;
      if (CastMemberImage* base = GetBase(c, r)) base->AllowInput(kept);
      if (CastMemberImage* light = GetLight(c, r)) light->Show(kept);
    }
    SetColumn(c, v + 1);
  }
}

void LightsOut::SetColumn(int column, int v) {
  const int states = colors + 1;
  const int state = (v % states + states) % states;
  for (int r = 0; r < kSide; ++r) SetState(column, r, state);
}

bool LightsOut::LinesPress(int column, int row) {
  for (int i = 0; i < locks; ++i) {
    if (history[i] == column) {
      PlayNote(kLockNote);
      return false;
    }
  }
  for (int k = kDigits - 1; k > 0; --k) history[k] = history[k - 1];
  history[0] = column;
  PlayOddNote();
  if (bump == 2) bumpStep = 4 - row;
  if (digits[0] == -1) {
    for (int c = 0; c < kSide; ++c)
      if (c != column) SetColumn(c, State(c, 0) + 1);
    return true;
  }
  for (int k = 0; k < kDigits; ++k) {
    if (digits[k] == 0 || history[k] == -1) continue;
    int t = State(history[k], 0);
    if (bump != 0) {
      t += bumpStep;
      bumpStep *= 2;
      if (bumpStep == 8) bumpStep = 1;
    } else {
      t += digits[k];
    }
    SetColumn(history[k], t);
  }
  return true;
}

void LightsOut::BeginRound() {
  puzzleOpen = 1;
  inputLocked = false;
  if (lines != 0)
    SetupLines();
  else
    Scramble();
}

// ---------------------------------------------------------------- the board's members

int LightsOut::State(int column, int row) const {
  CastMemberImage* light = lights[Index(column, row)];
  return light ? light->GetFrame() : 0;
}

void LightsOut::SetState(int column, int row, int state) {
  if (CastMemberImage* light = lights[Index(column, row)]) light->SetFrame(state, 0);
}

void LightsOut::ToggleSwitch(int k) {
  if (CastMemberImage* s = switches[k]) s->SetFrame(s->GetFrame() == 0 ? 1 : 0, 0);
}

void LightsOut::Flicker() {
  for (CastMemberImage* light : lights)
    if (light) light->SetFrame(RuntimeRandom::Next() % kMaxColors + 1, 0);
}

void LightsOut::PlayNote(int n) { Sound::Play(SPN(u"AU_CLOCK_", n)); }

void LightsOut::PlayOddNote() { PlayNote(RuntimeRandom::Next() % 5 * 2 + 1); }

void LightsOut::Won() {
  RecordWin();
  inputLocked = true;
  ShowSolved();
  for (int c = 0; c < kSide; ++c)
    SpawnPiece(GetLight(c, kLinesRow), c, kCoinDelayMs + kCoinStepMs * c, false, false, kSmallCoinScaleTenths);
  miniScript->ChangeState(kAfterSolved, kAfterWinMs);
}
