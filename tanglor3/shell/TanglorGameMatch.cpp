// The rules of a click: what a pick selects, when picks make a match in each
// style (pairs or threes on the board, a board piece against a belt box's or
// a slice's copy, doubles whose sizes may mirror), what a match scores (the
// same object again, chains in a quest, the star phase of "dragMatch"), and
// what a mistake costs (a lap now and then, a pause after a quick burst).
#include "tanglor3/shell/TanglorGame.h"

#include <algorithm>

#include "stagekit2/core/LogFile.h"
#include "stagekit2/members/CastMemberTextImage.h"
#include "stagekit2/stage/AnimationManager.h"
#include "stagekit2/stage/Sound.h"
#include "tanglor3/shell/Box.h"
#include "tanglor3/shell/MiniScript.h"
#include "tanglor3/shell/MyScript.h"
#include "tanglor3/shell/PlayerStats.h"
#include "tanglor3/shell/ScorePopup.h"
#include "tanglor3/shell/TanglorPiece.h"
#include "tanglor3/shell/TreadMill.h"

namespace {

constexpr int kChainSeconds = 10;
constexpr int kSameObjectLaps = 10;
constexpr int kAfterDragLaps = 5;
constexpr int kCounterBlinkMs = 500;
constexpr int kBurstSeconds = 2;
constexpr int kBurstMistakes = 3;
// A piece jumps to another quarter this long after the last jump at the soonest.
constexpr unsigned int kQuarterJumpGapMs = 1000;
constexpr int kPenaltyAlpha = 28;
constexpr int kPenaltyFadeMs = 500;
constexpr int kPenaltyMs = 3500;
constexpr int kPenaltyHelp = 999;
constexpr int kPenaltyHelpNoMatch = 998;
constexpr int kMirrorSeconds = 10;
constexpr int kRewardPictures = 13;
constexpr int kPenaltyEnd = 380;
constexpr int kChainPopupMs = 2000;
// Between the title's foot and a bonus picture.
constexpr int kBonusTitleGap = 4;
constexpr int kBonusPopupMs = 1500;

// The chain bonus by chain level, and the picture that names it.
struct ChainBonus {
  int points;
  const char16_t* picture;
};
constexpr ChainBonus kChainBonus[] = {{0, nullptr},
                                      {100, nullptr},
                                      {250, u"DoubleBonus"},
                                      {500, u"TripleBonus"},
                                      {1000, u"QuadBonus"},
                                      {5000, u"SuperBonus"},
                                      {5000, u"SuperBonus"}};

bool IsCounted(const TanglorPiece* p) { return p->letter != 0 || p->coin != 0 || p->tile != 0; }

// The other pick of a three-copy match leaves with it, on the belt's side.
void LeaveWith(TanglorPiece*& pick) {
  if (!pick) return;
  TanglorPiece* piece = pick;
  pick = nullptr;
  piece->Deselect();
  piece->side = TanglorPiece::kTreadSide;
  piece->StartLeave();
}

}  // namespace

int TanglorGame::lastMatched = -1;

bool TanglorGame::Matches(TanglorPiece* a, TanglorPiece* b) const {
  const bool same = a->objectId == b->objectId ||
                    (options.useAllGloams != 0 && a->objectId / kGloams == b->objectId / kGloams) ||
                    (options.multiTrick != 0 && a->objectId % options.multiTrick == b->objectId % options.multiTrick);
  return same && (options.doubleOn == 0 || a->sizeFlag == b->sizeFlag);
}

TanglorGame::Pick TanglorGame::ChoosePick(const PickState& p) {
  // On the belt a set of three begins with a pick on the board, and the
  // pick's own object goes on against the belt's copies.
  if (p.belt && p.threes) {
    if (!p.hasFirst) return Pick::kFirst;
    if (!p.sameObject && !p.maxMatch) return Pick::kWrongForSet;
  }
  const bool toSecond = p.belt && p.threes && !p.sameObject;
  if (p.belt && !toSecond) return Pick::kBelt;
  if (p.hasFirst && p.threes && p.maxMatch && (!p.hasSecond || p.belt)) {
    if (p.hasSecond) return Pick::kNothing;
    return p.sameObject ? Pick::kSecond : Pick::kWrongForSet;
  }
  if (!p.hasFirst) return Pick::kFirst;
  return p.matches ? Pick::kPair : Pick::kNoPair;
}

bool TanglorGame::CountMistake(RuleState& state, int now) {
  if (state.mistakeBurstCount == 0 || now - state.mistakeBurstStart > kBurstSeconds) {
    state.mistakeBurstStart = now;
    state.mistakeBurstCount = 1;
    return false;
  }
  return ++state.mistakeBurstCount == kBurstMistakes;
}

void TanglorGame::EndMistakeBurst(RuleState& state) {
  state.mistakeBurstCount = 0;
  state.mistakeBurstStart = 0;
}

bool TanglorGame::TakeQuarterJump(RuleState& state, unsigned int now) {
  if (state.quarterJumped && now - state.lastQuarterJump < kQuarterJumpGapMs) return false;
  state.quarterJumped = true;
  state.lastQuarterJump = now;
  return true;
}

bool TanglorGame::ClickRefused(TanglorPiece* piece) {
  if (!piece || piece->leaving != 0) return true;
  if ((piece->star != 0 && piece->starUsed != 0) || play.endLocked || (piece == firstPick && piece->star != 0))
    return true;
  if (GameOptionOn(GameOption::kRefuseLettersAndTiles) && (piece->letter != 0 || piece->tile != 0)) {
    Sound::Play(u"MISTAKE");
    return true;
  }
  return false;
}

void TanglorGame::PieceClicked(TanglorPiece* piece, int button) {
  // A player who clicks is not stuck: the second help waits for a quiet moment.
  PutOffHelpTwo();
  if (ClickRefused(piece)) return;
  watch.Clicked(static_cast<int>(myScript->Now() / 1000));
  if (InDevelopment() && button == 3) {
    // Which object is this? The designer's question, answered in the log.
    DebugVar2(0, u"GUY - %d", piece->objectId + 1);
    piece->Move(800, 300, false);
    return;
  }
  if (piece->released != 0 && !(piece->star != 0 && options.everyOther != 0)) Sound::Play(u"TANGLOR_CLICK");
  if (piece->gloam != 0) {
    Sound::Play(u"MISTAKE");
    return;
  }
  if (IsCounted(piece)) {
    TakeCounted(piece);
    return;
  }
  if (options.noMatch != 0) {
    OddOneOutClicked(piece);
    return;
  }
  if (piece == firstPick || piece == secondPick) {
    DropSelection();
    return;
  }
  PickState state;
  state.belt = options.OnTheBelt();
  state.threes = options.threes != 0;
  state.maxMatch = options.maxMatch != 0;
  state.hasFirst = firstPick != nullptr;
  state.hasSecond = secondPick != nullptr;
  state.sameObject = firstPick && piece->objectId == firstPick->objectId;
  state.matches = firstPick && Matches(firstPick, piece);
  switch (ChoosePick(state)) {
    case Pick::kFirst:
      firstPick = piece;
      piece->Select();
      break;
    case Pick::kSecond:
      secondPick = piece;
      piece->Select();
      break;
    case Pick::kWrongForSet:
      Mistake();
      firstPick->Deselect();
      firstPick = piece;
      piece->Select();
      break;
    case Pick::kBelt:
      BeltMatch(piece);
      break;
    case Pick::kPair:
      PairMatched(piece);
      break;
    case Pick::kNoPair:
      NoPair(piece);
      break;
    case Pick::kNothing:
      break;
  }
}

void TanglorGame::TakeCounted(TanglorPiece* piece) {
  // What a letter, a tile and a coin pay for each match still to make.
  struct Pay {
    int TanglorPiece::*kind;
    ScoreTally::Kind points;
    int perMatchLeft;
  };
  static constexpr Pay kPays[] = {{&TanglorPiece::letter, ScoreTally::kLetter, 25},
                                  {&TanglorPiece::tile, ScoreTally::kTile, 50},
                                  {&TanglorPiece::coin, ScoreTally::kCoin, 10}};
  const int left = GetMatchesLeft();
  ++play.specialsTaken;
  myScript->PlayMatchSound();
  tally.Hit();
  piece->StartLeave();
  ResetIdle();
  for (const Pay& pay : kPays)
    if (piece->*pay.kind != 0) tally.Add(pay.points, pay.perMatchLeft * left);
}

void TanglorGame::OddOneOutClicked(TanglorPiece* piece) {
  // Only the singles are right: a paired object pauses play.
  if (GetRole(piece->objectId) == kSingle) {
    myScript->PlayMatchSound();
    ScoreMatch(piece);
    piece->StartLeave();
  } else {
    Sound::Play(u"MISTAKE");
    PenaltyPause();
  }
}

void TanglorGame::PairMatched(TanglorPiece* piece) {
  TanglorPiece* first = firstPick;
  firstPick = nullptr;
  GloamMatch(piece);
  // The early puzzles' second help waits for the first match, and then for
  // the player to stop clicking a while (asked for by DoIt): coming at once
  // it would take the click meant for the next pair.
  const int replays = playerStats ? playerStats->replays : 0;
  if (HelpState().helpTopic2 != 0 && replays == 0 && puzzleNumber < 3 && !play.timeUpLock && !watch.HelpTwoWaits())
    watch.AskHelpTwoAt(myScript->Now() + kHelpTwoQuietMs);
  if (options.everyOther != 0 && starCount == 0 && GetMatchesLeft() > 1) {
    options.stars = 1;
    CreateStars();
  }
  if (options.doubleOn != 0)
    MirrorCheck(first, piece);
  else
    myScript->PlayMatchSound();
  first->Deselect();
  first->side = 1;
  piece->side = 0;
  ScoreMatch(piece);
  first->StartLeave();
  piece->StartLeave();
  if (options.gridLock != 0 || options.useFlashLight != 0) {
    // A reward flies from the pair (the counter runs over the program's life).
    static int reward = 0;
    if (!play.timeUpLock) {
      SpawnPiece(piece, reward, 350, false, false, 4);
      if (options.useFlashLight == 0) SpawnPiece(first, ++reward, 150, false, false, 4);
    }
    if (++reward > kRewardPictures) reward = 0;
  }
  LeaveWith(secondPick);
}

void TanglorGame::NoPair(TanglorPiece* piece) {
  // A star picked first is let go without a mistake.
  if (firstPick->star != 0) {
    firstPick->StopRotating(false);
    firstPick = nullptr;
  } else {
    Mistake();
    DropSelection();
  }
  firstPick = piece;
  piece->Select();
}

void TanglorGame::BeltMatch(TanglorPiece* piece) {
  if (options.Style() == GameStyle::kBoxes) {
    BoxMatch(piece);
    return;
  }
  if (treadMill && treadMill->MatchOnSlices(piece)) {
    GloamMatch(piece);
    if (options.threes != 0) LeaveWith(firstPick);
    return;
  }
  if (options.threes != 0 && firstPick) {
    firstPick->Deselect();
    firstPick = nullptr;
  }
  Mistake();
}

void TanglorGame::BoxMatch(TanglorPiece* piece) {
  for (int k = 0; treadMill && k < TreadMill::kBoxes; ++k) {
    Box* box = treadMill->GetBox(k);
    TanglorPiece* held = box ? box->GetPiece() : nullptr;
    if (!held || held->objectId != piece->objectId) continue;
    if (options.doubleOn != 0)
      MirrorCheck(piece, held);
    else
      myScript->PlayMatchSound();
    objectRole[piece->objectId] = kGone;
    piece->boxIndex = k;
    held->boxIndex = k;
    box->Detach();
    piece->side = 1 - held->side;
    ScoreMatch(piece);
    piece->StartLeave();
    held->StartLeave();
    GloamMatch(piece);
    if (options.threes != 0) LeaveWith(firstPick);
    return;
  }
  if (options.threes != 0 && options.maxMatch != 0 && firstPick) {
    firstPick->Deselect();
    firstPick = nullptr;
  }
  if (options.smallTop != 0) piece->Attention(3, 0);
  Mistake();
}

void TanglorGame::MatchSlicePiece(TanglorPiece* picked, TanglorPiece* riding) {
  if (options.doubleOn != 0)
    MirrorCheck(picked, riding);
  else
    myScript->PlayMatchSound();
  picked->side = 1 - riding->side;
  tally.SetChainExtra(riding->GetX());
  objectRole[picked->objectId] = kGone;
  ScoreMatch(picked);
  picked->StartLeave();
  riding->StartLeave();
}

void TanglorGame::MirrorCheck(TanglorPiece* a, TanglorPiece* b) {
  // The other board copy's belt copy will take b's size.
  for (int layer : {0, 2})
    if (TanglorPiece* other = GetPiece(layer, a->objectId); other && other != a) other->partnerSize = b->sizeFlag;
  if (a->sizeFlag == b->sizeFlag) {
    Sound::Play(u"TANGLOR_CLICK");
    return;
  }
  Sound::Play(u"MATCH_MIRROR");
  if (!questMode) ShowElapsed(Clocks().elapsed + kMirrorSeconds);
  a->mirrored = 1;
  b->mirrored = 1;
  myScript->PlayMatchSound();
}

void TanglorGame::Mistake() {
  Sound::Play(u"MISTAKE");
  // Every fourth mistake of the program's life (the first, the fifth ...) costs a lap.
  static int mistakes = 0;
  const bool costsLap = mistakes++ % 4 == 0;
  if (GetLapsLeft() > 5 && options.smallTop == 0 && costsLap) AddLaps(-1);
  tally.Miss();
  if (options.Style() == GameStyle::kPairs || options.threes != 0) return;
  if (CountMistake(play, static_cast<int>(myScript->Now() / 1000))) PenaltyPause();
}

void TanglorGame::PenaltyPause() {
  if (AnimationManager* stage = MainStage()) stage->FadeTo(kPenaltyAlpha, kPenaltyFadeMs, nullptr, false);
  inputLocked = true;
  if (myScript->TakeFirstPenalty()) {
    ShowHelp(options.noMatch != 0 ? kPenaltyHelpNoMatch : kPenaltyHelp, kPenaltyEnd, true);
  } else {
    miniScript->ChangeState(kPenaltyEnd, kPenaltyMs);
  }
}

void TanglorGame::EndPenaltyPause() {
  if (AnimationManager* stage = MainStage()) stage->FadeTo(255, kPenaltyFadeMs, nullptr, false);
  inputLocked = false;
  EndMistakeBurst(play);
}

bool TanglorGame::DoPlayState(int state) {
  if (state != kPenaltyEnd) return false;
  EndPenaltyPause();
  return true;
}

void TanglorGame::ScoreMatch(TanglorPiece* piece) {
  if (IsCounted(piece) || piece->gloam != 0 || piece->star != 0 || play.timeUpLock) return;
  if (options.afterDrag != 0) {
    AddLaps(kAfterDragLaps);
    ShowNumberPopup(kAfterDragLaps, -50, -15, 400, 500, kChainPopupMs);
  }
  if (piece->objectId == lastMatched) {
    if (options.doubleStyle == 0) {
      AddLaps(kSameObjectLaps);
      if (!questMode) ShowNumberPopup(kSameObjectLaps, -50, -15, 400, 500, kChainPopupMs);
    }
    Sound::Play(u"QUAD");
  }
  lastMatched = piece->objectId;
  Clocks().counterValue = std::max(Clocks().counterValue - 1, 0);
  ShowNumber(Clocks().counterValue);
  if (options.dragMatch != 0 && Clocks().counterValue == options.dragMatch) BeginStarPhase();
  if (Clocks().counterValue >= 1 && Clocks().counterValue <= 3 && Hud().counter)
    Hud().counter->Blink(4 - Clocks().counterValue, kCounterBlinkMs);
  if (Clocks().counterValue == 0) {
    piece->lastMatch = 1;
    play.puzzleOver = true;
    EnableButtons(false);
  }
  if (options.gridLock != 0 || options.useFlashLight != 0 || !questMode) return;
  if (options.Style() != GameStyle::kSlices) tally.SetChainExtra(0);
  const int chain = tally.Chain(static_cast<int>(myScript->Now() / 1000), kChainSeconds);
  const ChainBonus& bonus = kChainBonus[std::min(chain, 6)];
  const int points = bonus.points + tally.ChainExtra();
  SetScore(Clocks().scoreValue + points);
  ShowNumberPopup(points, 50, -50, 700, 50, kBonusPopupMs);
  if (!bonus.picture) return;
  AnimationManager* stage = MainStage();
  const int x = stage ? stage->GetLastMouseX() + 50 : 512;
  // The picture rises toward the score from where the pair was clicked, but
  // from its start to its end below the puzzle's title: it never covers it.
  const int clear = Hud().theTitle && Hud().theTitle->IsVisible()
                        ? Hud().theTitle->GetY() + Hud().theTitle->GetH() + kBonusTitleGap
                        : 0;
  const int y = std::max(stage ? stage->GetLastMouseY() : 384, clear);
  auto* popup = new ScorePopup(cast, bonus.picture, x, y, 700, 50, 0, kChainPopupMs);
  popup->Move(x - popup->GetW() / 2, y, false);
  popup->StopAbove(clear);
}

void TanglorGame::BeginStarPhase() {
  const int d = options.dragMatch;
  play.starPhase = true;
  numbers.lastLapBlinkOff = true;
  options.stars = d;
  options.upTop = 400 - 5 * d;
  CreateStars();
  // The word banner comes back to announce the stars; without one, play just goes on.
  if (screen.Banner()) miniScript->ChangeState(kBannerIn, 1);
  options.dragMatch = 0;
  options.maxMatch = 1;
}
