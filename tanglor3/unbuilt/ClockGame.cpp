/*
 * Runs a puzzle of twelve discs on a clock face, where the style picks what a click does. discSlot
 * maps a disc to the slot it occupies, and a slot's place on the stage is the home position of the
 * disc with the same index, so Engage has to bind the discs before SetupPuzzle. ButtonClicked
 * applies the style's rule, the exchanges start the flights, and a timed state on miniScript leads
 * to CheckSolved, which unlocks input, counts the discs at home and turns the hour hand. A solved
 * board goes on through the timed win states in DoState.
 */
#include "tanglor3/unbuilt/ClockGame.h"

#include <algorithm>
#include <cstdlib>

#include "stagekit2/app/Framework.h"
#include "stagekit2/core/RuntimeRandom.h"
#include "stagekit2/members/CastMemberTextImage.h"
#include "stagekit2/smart/ScreenObject.h"
#include "stagekit2/smart/SmartNotifyKind.h"
#include "stagekit2/smart/SmartScreen.h"
#include "stagekit2/stage/Cast.h"
#include "stagekit2/stage/Resources.h"
#include "stagekit2/stage/Sound.h"
#include "tanglor3/shell/LayoutNames.h"
#include "tanglor3/shell/MiniScript.h"
#include "tanglor3/unbuilt/OneOf.h"

namespace {

// Slot by slot, the disc style 22 wants there: disc 7 in slot 0, disc 10 in slot 1. The check in
// other styles looks for disc k in slot k.
constexpr int kStartOrder[ClockGame::kDiscs] = {7, 10, 4, 3, 8, 0, 6, 5, 9, 2, 11, 1};

// The furniture just in front of the backdrop, behind the discs: the middle
// over the hand, the counter over its plate.
constexpr int kHandDepth = 5;
constexpr int kMiddleDepth = 10;
constexpr int kCounterDepth = 4;
constexpr int kCounterBoxDepth = 3;

constexpr int kBudgetShown = 46;

void Shadow(CastMember* member, int d) {
  if (member) member->SetDropShadow(d, d, Color(0, 0, 0, 255), 128);
}

}  // namespace

ClockGame::ClockGame(MyScript* script) : MiniGame(script) {
  SetName(u"Clock Game");
  Resources::Queue(RESOURCE_SOUNDS, u"CFG_AUDIO", u"Clock", nullptr, 0);
  LoadImageGroup(u"Clock");
  std::copy(std::begin(kStartOrder), std::end(kStartOrder), startOrder.begin());
  lastClicks.fill(-1);
  for (int k = 0; k < kDiscs; ++k) discSlot[k] = previousSlot[k] = k;
  inputLocked = false;
}

ClockGame::~ClockGame() { destroying = 1; }

// Numbers above 110 are read in groups of five: 111 gives 1, 115 gives 5 and 121 gives 6. The
// result is an index into kStyleTable; one beyond 37 becomes 1, and one below 1 skips the table
// and returns style 1.
int ClockGame::StyleFor(int puzzle) {
  int v = puzzle > 110 ? puzzle % 10 + 5 * (puzzle / 10) - 55 : puzzle;
  if (v > 37) v = 1;
  return v >= 1 && v <= 37 ? kStyleTable[v] : 1;
}

// The inverse of discSlot, found by search. The slot is wrapped first, so callers can pass slot +
// 1 as it is. While discSlot is a permutation the search finds a disc and the final 0 is not
// reached.
int ClockGame::DiscAt(int slot) const {
  slot = Wrap(slot);
  for (int k = 0; k < kDiscs; ++k)
    if (discSlot[k] == slot) return k;
  return 0;
}

void ClockGame::UseStyle(int s) {
  style = s;
  rotateAllowed = OneOf(style, {2, 12, 14, 15, 17, 25});
}

void ClockGame::Arrange(const std::array<int, kDiscs>& slots) {
  discSlot = slots;
  previousSlot = slots;
  lastClicks.fill(-1);
}

// ---------------------------------------------------------------- the contract

void ClockGame::ClearPieces(bool final) {
  for (Disc& disc : discs)
    if (disc.piece) disc.piece->RemoveOverlay();
}

void ClockGame::Initialize() {
  MiniGame::Initialize();
  if (questMode) {
    if (Hud().line0) Hud().line0->SetText(Resources::GetString(u"Phrase7"), false);
    if (Hud().line1) Hud().line1->SetText(Resources::GetString(u"Phrase8"), false);
  }
  if (gameScreen) gameScreen->UseTransparency(false);
  ReadOptions();
  PlayMusic();
}

void ClockGame::PuzzleSolved() {
  RecordWin();
  miniScript->ChangeState(kAfterSolved, kWonLeaveMs);
  inputLocked = true;
}

void ClockGame::ReadOptions() { puzzleSection = SPN(u"Puzzle", StyleFor(style)); }

void ClockGame::NewPuzzle() {
  // The seed and the help are read from the section of the style in play.
  LoadPuzzleSection();
  style = StyleFor(puzzleNumber);
  ReadOptions();
  BeginPuzzle();
  if (Framework* app = Framework::GetApp())
    app->SetMyTitle(u"Puzzle - " + SPN(u"", puzzleNumber) + u", " + SPN(u"", style));
  if (hourHand) hourHand->LockPriority(InFrontOfBackdrop(kHandDepth));
  if (middle) middle->LockPriority(InFrontOfBackdrop(kMiddleDepth));
  if (clockCounter) clockCounter->LockPriority(InFrontOfBackdrop(kCounterDepth));
  if (counterBox) counterBox->LockPriority(InFrontOfBackdrop(kCounterBoxDepth));
  puzzleOpen = 1;
  SetupPuzzle();
  ScheduleSolvedCheck(kNewPuzzleCheckMs);
  inputLocked = true;
  miniScript->ChangeState(kUnlock, kUnlockMs);
}

void ClockGame::StartPlay() {
  // A disc held from the last round must be forgotten, since CheckSolved refuses a win while
  // carriedDisc is set and SetupPuzzle does not clear it.
  carriedDisc = -1;
  carryMode = false;
  ReadOptions();
  NewPuzzle();
  PlayClockSound(u"RESET");
  for (int k = 0; k < kDiscs; ++k) MoveDiscTo(k, discSlot[k], moveMillis, clockCentre);
  miniScript->ChangeState(kUnlock, moveMillis);
  exchangeCount = 2;
}

void ClockGame::Reset() { StartPlay(); }

void ClockGame::LogDebugStatus() { LogStatus(u""); }

bool ClockGame::Editor() const { return accessLevel == Framework::kSuperUser; }

// The editor leaves keys and codes to the stage.
bool ClockGame::OnKey(SDLKey key, SDLMod mod) { return !Editor() && MiniGame::OnKey(key, mod); }

bool ClockGame::OnCheatCode(char16_t letter, int number, std::u16string text) {
  if (Editor()) return false;
  MiniGame::OnCheatCode(letter, number, std::move(text));
  return true;
}

void ClockGame::Engage(ScreenObject* object) {
  MiniGame::Engage(object);
  CastMemberImage* member = object ? object->_member : nullptr;
  if (!member) return;
  const std::u16string& name = object->_whoAmI;
  if (name == u"counterBox") {
    counterBox = member;
    member->Hide();
  } else if (name == u"clockText") {
    clockText = dynamic_cast<CastMemberTextImage*>(member);
    Shadow(member, 2);
  } else if (name == u"clockCounter") {
    clockCounter = dynamic_cast<CastMemberTextImage*>(member);
    Shadow(member, 3);
  } else if (name == u"hourhand") {
    hourHand = member;
    Shadow(member, 3);
  } else if (name == u"clockmiddle") {
    middle = member;
    Shadow(member, 3);
    member->SetID(kMiddleId);
  } else if (const int n = LayoutNames::NumberAfter(name, u"disc"); n >= 1 && n <= kDiscs) {
    auto* piece = dynamic_cast<ClockPiece*>(member);
    if (!piece) return;
    Disc& disc = discs[n - 1];
    disc.piece = piece;
    piece->SetID(n - 1);
    // The layout position doubles as the position of the slot with this index, so it is recorded
    // before a setup moves the piece.
    disc.homeX = piece->GetX();
    disc.homeY = piece->GetY();
    auto* number = new CastMemberImage(cast, piece->GetX(), piece->GetY(), piece->GetPriority() - 1,
                                       u"ClockNumbers", n - 1, 0);
    piece->SetOverlay(number);
    Shadow(piece, 0);
  }
}

bool ClockGame::Notify(ScreenObject* object, int value, int kind, int action) {
  if (MiniGame::Notify(object, value, kind, action)) return true;
  if (object && middle && object->_member == middle && kind == kSmartClicked) {
    ButtonClicked(kMiddleId, value);
    return true;
  }
  return false;
}

int ClockGame::OnScreen(int priority) const { return gameScreen ? gameScreen->GetYourPriority(priority) : priority; }

// A lower priority number is nearer the viewer, so a larger step puts a member further in front:
// the middle at 10 covers the hand at 5.
int ClockGame::InFrontOfBackdrop(int by) const { return (gameScreen ? gameScreen->GetPriority() : 0) - by; }

CastMemberImage* ClockGame::CreateSmartImage(std::u16string image, int frames, SDL_PixelFormat* format, int fromSet,
                                             Parent* parent) {
  return new ClockPiece(std::move(image), frames, format, fromSet, parent, this);
}

// True when the discs follow one another round the face from wherever disc 0 lies: with disc 0 in
// slot 3, disc 8 has to be in slot 11 and disc 9 in slot 0.
bool ClockGame::IsRotatedOrder() const {
  if (!rotateAllowed) return false;
  for (int k = 1; k < kDiscs; ++k)
    if (discSlot[k] != Wrap(discSlot[0] + k)) return false;
  return true;
}

void ClockGame::PlayClockSound(const std::u16string& suffix) { Sound::Play(u"AU_CLOCK_" + suffix); }

// ---------------------------------------------------------------- set-up

void ClockGame::SetFrame(int disc, int frame) {
  if (discs[disc].piece) discs[disc].piece->SetFrame(frame, 0);
}

void ClockGame::ShowCounter(int value) {
  if (clockCounter) clockCounter->SetTextNumber(value, false);
}

void ClockGame::SetupPuzzle() {
  // The column of the twelfth disc and the row of the third cross in the middle of the face, given
  // a layout like a clock's.
  clockCentre = Pt(discs[11].homeX, discs[2].homeY);
  const bool dim = OneOf(style, {6, 13, 16, 26, 27, 28, 29, 31});
  for (int k = 0; k < kDiscs; ++k) {
    discSlot[k] = k;
    if (ClockPiece* piece = discs[k].piece) {
      piece->Show();
      piece->SetFrame(0, 0);
      if (piece->IsTurned()) piece->Flip();
      piece->Turn(0, 0);
      piece->ScaleBoth(1.0f, 0);
      piece->LockRememberedPriority(OnScreen(k == 11 ? 90 : 100 + 10 * k));
      piece->SetLook(dim || (style == 11 && k == 0) ? 128 : 255);
    }
  }
  movesLeft = 0;
  if (clockCounter) clockCounter->Hide();
  if (counterBox) counterBox->Hide();
  if (clockCounter && counterBox)
    clockCounter->CenterAt(counterBox->GetX() + counterBox->GetScaledWidth() / 2,
                           counterBox->GetY() + counterBox->GetScaledHeight() / 2, false);
  rotateAllowed = OneOf(style, {2, 12, 14, 15, 17, 25});
  if (middle) middle->SetFrame(rotateAllowed ? 1 : 0, 0);
  if (hourHand) {
    hourHand->SetAlpha(style == 16 ? 128 : 255);
    hourHand->Show(!OneOf(style, {4, 6}));
  }
  // A movesLeft of 0 means no limit. From 16, the sixteenth counted move may still win; if it
  // leaves the puzzle unsolved, the count reaches 0 and CheckSolved resets the game.
  auto showBudget = [this](int shown, int budget) {
    ShowCounter(shown);
    if (clockCounter) clockCounter->Show();
    if (counterBox) counterBox->Show();
    movesLeft = budget;
  };
  if (OneOf(style, {26, 27, 28, 29, 31}))
    for (int k : {9, 10, 11}) SetFrame(k, 1);
  carryMode = OneOf(style, {7, 18});
  if (OneOf(style, {18, 21})) showBudget(16, 16);
  if (style == 27) showBudget(kBudgetShown, 46);
  if (style == 28) showBudget(kBudgetShown, 31);
  if (style == 29) showBudget(kBudgetShown, 27);
  if (style == 31) showBudget(kBudgetShown, 36);

  if (style == 1) {
    for (int k : {0, 2, 5, 7, 8})
      if (discs[k].piece) discs[k].piece->Flip();
  } else if (style == 2) {
    RotateCycle(2, 2);
    RotateCycle(1, -2);
  } else if (OneOf(style, {3, 19, 20, 23, 24, 25})) {
    // Scrambling by real clicks gives a start that the style's own moves lead to. A style whose
    // rule can call Reset must not be added here: the puzzle would be set up again in the middle
    // of the scramble.
    Scramble(kScrambleClicks);
  } else if (OneOf(style, {27, 28, 29, 31})) {
    for (int k = 0; k < kDiscs; ++k) discSlot[k] = 11 - k;
  } else {
    Shuffle();
  }

  auto inUpperSlots = [this](std::initializer_list<int> ds) {
    return std::all_of(ds.begin(), ds.end(), [this](int d) { return discSlot[d] >= 3; });
  };
  if (OneOf(style, {4, 6, 13})) {
    while (!(inUpperSlots({0, 1, 2}) && (At(5) || At(6) || At(7)))) Shuffle();
    for (int k : {0, 1, 2}) SetFrame(k, 2);
  } else if (style == 9) {
    constexpr int kFrames[kDiscs] = {1, 2, 3, 4, 5, 0, 0, 5, 4, 3, 2, 1};
    for (int k = 0; k < kDiscs; ++k) SetFrame(k, kFrames[k]);
  } else if (OneOf(style, {5, 11, 21})) {
    SetFrame(0, 1);
  } else if (OneOf(style, {2, 12, 14, 17})) {
    for (int k = 0; k < kDiscs; k += 2) SetFrame(k, 3);
  } else if (OneOf(style, {20, 25})) {
    for (int k = 0; k < kDiscs; ++k) SetFrame(k, k % 6);
  } else if (style == 22) {
    while (!inUpperSlots({4, 7, 10})) Shuffle();
    for (int k : {4, 7, 10}) SetFrame(k, 2);
  } else if (OneOf(style, {23, 24})) {
    for (int k : {5, 11}) SetFrame(k, 1);
    for (int k : {2, 8}) SetFrame(k, style == 23 ? 1 : 4);
    for (int k : {0, 1, 6, 7}) SetFrame(k, 3);
    for (int k : {3, 4, 9, 10}) SetFrame(k, 2);
  } else if (style == 8) {
    while (!inUpperSlots({9, 10, 11})) Shuffle();
    for (int k : {9, 10, 11}) SetFrame(k, 2);
  } else if (style == 30) {
    // A disc at home trades slots with the next one, which leaves neither of them at home, so the
    // round starts with no disc in place. In this style a click on a disc at home resets the
    // puzzle.
    for (int k = 0; k < kDiscs; ++k)
      if (At(k)) std::swap(discSlot[k], discSlot[Wrap(k + 1)]);
  }

  moveMillis = style == 13 ? 1000 : 500;
  if (OneOf(style, {26, 27, 28, 29})) {
    stepSlot = stepDisc = -1;
    stepCount = 0;
  }
  for (int k = 0; k < kDiscs; ++k)
    if (discs[k].piece) discs[k].piece->MoveTo(discs[discSlot[k]].homeX, discs[discSlot[k]].homeY, kSetupMoveMs);
  previousSlot = discSlot;
  // A scramble leaves this set, and the opening check must not count as a move.
  moveMade = false;
}

void ClockGame::Shuffle() {
  lastClicks.fill(-1);
  for (int i = 0; i < 144; ++i) std::swap(discSlot[i % kDiscs], discSlot[RuntimeRandom::Next() % kDiscs]);
}

void ClockGame::Scramble(int count) {
  scrambling = true;
  for (int i = 0; i < count; ++i) ButtonClicked(RuntimeRandom::Next() % kDiscs, 1);
  scrambling = false;
}

// Works on disc indices, not slots: the discs a, a + b and so on each take the slot of the next,
// and the last takes that of the first. RotateCycle(2, 2) makes five swaps among discs 2, 4, 6, 8,
// 10 and 0; from the home order disc 2 lands in slot 4. It starts no flight and leaves
// exchangeCount alone.
void ClockGame::RotateCycle(int a, int b) {
  const int times = std::abs(kDiscs / b) - 1;
  for (int i = 0; i < times; ++i) {
    std::swap(discSlot[Wrap(a)], discSlot[Wrap(a + b)]);
    a += b;
  }
}

// ---------------------------------------------------------------- moves

void ClockGame::MoveDiscTo(int disc, int slot, int ms, Pt control) {
  ClockPiece* piece = discs[disc].piece;
  if (!piece) return;
  const Disc& home = discs[Wrap(slot)];
  piece->MoveTo(home.homeX, home.homeY, ms, control, TimeTransform(0), 1.0f, 100);
}

// The mode tells how a and b are read: 0 takes two discs, 1 a disc and a slot, 2 and 3 two slots.
// Both are wrapped, so 12 means slot 0. Naming the same disc twice leaves the order alone but
// still counts as an exchange.
void ClockGame::ExchangeDiscs(int a, int b, int mode) {
  a = Wrap(a);
  b = Wrap(b);
  int first = a;
  int second = b;
  if (mode == 1) second = DiscAt(b);
  if (mode >= 2) {
    first = DiscAt(a);
    second = DiscAt(b);
  }
  std::swap(discSlot[first], discSlot[second]);
  const Disc& p = discs[discSlot[first]];
  const Disc& q = discs[discSlot[second]];
  // The midpoint between the two places, reflected through the centre, bends the first disc's path
  // across the face: with the centre at x 300 and places at 400 and 500, the control point lies at
  // 150.
  controlPoint = mode == 3 ? clockCentre
                           : Pt(2 * clockCentre.x - (p.homeX + q.homeX) / 2, 2 * clockCentre.y - (p.homeY + q.homeY) / 2);
  if (!scrambling && !quietExchanges) {
    MoveDiscTo(first, discSlot[first], moveMillis, controlPoint);
    MoveDiscTo(second, discSlot[second], moveMillis - 100, clockCentre);
    if (ClockPiece* piece = discs[first].piece) {
      piece->SetHopAmplitude(0.5);
      if (exchangeCount == 0) {
        piece->LockPriority(kFrontPriority);
        if (discs[second].piece) discs[second].piece->LockPriority(kSecondPriority);
      }
    }
  }
  ++exchangeCount;
}

// Compares with the order ApplyRule saved before the rule ran, so a disc exchanged several times
// makes one flight to its final slot, and a disc that ended where it began makes none.
void ClockGame::MoveChangedThroughCentre() {
  if (scrambling) return;
  for (int k = 0; k < kDiscs; ++k)
    if (discSlot[k] != previousSlot[k]) MoveDiscTo(k, discSlot[k], moveMillis, clockCentre);
}

void ClockGame::CarryDisc(int d) {
  const int carried = carriedDisc;
  // The disc in hand takes the slot of the clicked one, which becomes the new disc in hand.
  // Carrying disc 3 from slot 3 and clicking disc 7 in slot 7 sends 3 to slot 7, while 7 goes to
  // the centre with slot 3 noted as its own.
  if (carried != -1 && d != carried) {
    std::swap(discSlot[carried], discSlot[d]);
    if (!scrambling) MoveDiscTo(carried, discSlot[carried], moveMillis, clockCentre);
  }
  carriedDisc = d == carried ? -1 : d;
  if (carriedDisc != -1 && !scrambling && discs[carriedDisc].piece)
    discs[carriedDisc].piece->MoveTo(clockCentre.x, clockCentre.y, moveMillis);
}

// In style 22 the result is a slot, the first without its wanted disc; elsewhere it is a disc,
// which has the same number as its home slot.
int ClockGame::FirstMisplaced() const {
  for (int k = 0; k < kDiscs; ++k) {
    const bool home = style == 22 ? DiscAt(k) == startOrder[k] : At(k);
    if (!home) return k;
  }
  return -1;
}

void ClockGame::ButtonClicked(int id, int button) {
  CountAction();
  if (id == kIgnoredId) return;
  if (id >= 0 && id < kDiscs && discs[id].piece) discs[id].piece->ScaleBoth(1.0f, ClockPiece::kPressMs);
  if (inputLocked && !scrambling) return;
  exchangeCount = 0;
  if (id == kMiddleId) {
    if (middle) middle->ScaleTo(1.0f, ClockPiece::kPressMs, nullptr);
    if (!rotateAllowed) {
      Reset();
      return;
    }
    PlayClockSound(u"ROTATE");
    // Walking down from slot 11 hands the disc of that slot down to slot 0, while the others go up
    // by one.
    for (int k = 11; k >= 1; --k) ExchangeDiscs(k, k - 1, 3);
  } else if (id >= 0 && id < kDiscs) {
    if (!scrambling) PlayClockSound(SPN(u"", id + 1));
    int d = id;
    // Styles 6 and 11 act on the disc whose number is the clicked disc's slot: a click on disc 4
    // lying in slot 7 acts on disc 7. Style 9 below turns disc 2 into 9.
    if (style == 6 || style == 11) d = discSlot[id];
    if (style == 9) d = 11 - id;
    // On false the reset has already built a new round, so this click must not enter its history
    // or schedule a check.
    if (!ApplyRule(d)) return;
    lastClicks = {d, lastClicks[0], lastClicks[1]};
  } else {
    return;
  }
  moveMade = true;
  if (!scrambling) {
    // In style 13 CheckSolved unlocks and at once clicks again, so a lock here would leave the
    // player no moment to click.
    if (style != 13) inputLocked = true;
    miniScript->ChangeState(kCheckSolved, moveMillis);
  }
}

// The rule of each style, as a function of the clicked disc; a rule answers
// false when the click reset the puzzle.
struct ClockGame::StyleRules {
  struct Click {
    int disc;
    // The slot the disc is in.
    int slot;
    // The disc in the clicked disc's home slot (style 22: the slot the disc starts in).
    int partner;
    // The first disc not at home; -1 none.
    int misplaced;
  };
  using Rule = bool (*)(ClockGame& g, const Click& k);
  struct Entry {
    int style;
    Rule rule;
    // The discs whose slots changed move through the centre when the rule is done.
    bool throughCentre;
  };
  static const Entry kTable[];
  static const Entry* Of(int style);

  static void E(ClockGame& g, int a, int b, int mode) { g.ExchangeDiscs(a, b, mode); }
  // A click that breaks the style's order resets the puzzle.
  static bool KeptUnless(ClockGame& g, bool wrong) {
    if (wrong) g.Reset();
    return !wrong;
  }

  static bool Flip(ClockGame& g, const Click& k) {
    if (ClockPiece* piece = g.discs[k.disc].piece) piece->Flip();
    return true;
  }
  // An even disc turns the even slots one way, an odd one the odd slots the other.
  static bool TurnEvenOrOddSlots(ClockGame& g, const Click& k) {
    // The discs that move are those of the other parity: clicking disc 0 sends discs 1, 11, 9, 7,
    // 5 and 3 round, clicking disc 1 the even ones.
    if (k.disc % 2 == 0)
      g.RotateCycle(1, -2);
    else
      g.RotateCycle(2, 2);
    g.exchangeCount = 2;
    return true;
  }
  // With the next slot's disc, then on with the one after.
  static bool OnTwice(ClockGame& g, const Click& k) {
    E(g, k.disc, k.slot + 1, 1);
    // The new slot is read back for the second exchange. A disc from slot 3 goes to 4 and then 5,
    // and the two discs it passes drop back a slot.
    const int moved = g.discSlot[k.disc];
    E(g, moved, moved + 1, 2);
    return true;
  }
  // Only the first disc not at home may move, and it goes home.
  static bool HomeInOrder(ClockGame& g, const Click& k) {
    if (!KeptUnless(g, k.disc != k.misplaced)) return false;
    E(g, k.disc, k.partner, 0);
    return true;
  }
  static bool WithDiscZero(ClockGame& g, const Click& k) {
    E(g, k.disc, 0, 0);
    return true;
  }
  static bool Carry(ClockGame& g, const Click& k) {
    g.CarryDisc(k.disc);
    return true;
  }
  // The disc goes to slot 0, every disc before it one on.
  static bool ToTheFront(ClockGame& g, const Click& k) {
    for (int slot = k.slot; slot > 0; --slot) E(g, slot, slot - 1, 2);
    return true;
  }
  // With the discs of the last clicks: none, one, or two in a row.
  static bool WithLastClicks(ClockGame& g, const Click& k) {
    // ButtonClicked records the present click after the rule, so these are earlier ones. With
    // three different discs the slots pass round: the clicked disc takes f's slot, f takes e's and
    // e takes the clicked disc's.
    const int e = g.lastClicks[0];
    const int f = g.lastClicks[1];
    if (e == -1) {
      E(g, k.disc, k.disc, 0);
    } else if (f == -1) {
      E(g, k.disc, e, 0);
    } else {
      E(g, k.disc, f, 0);
      E(g, f, e, 0);
    }
    return true;
  }
  // An even disc goes home, an odd one on by one.
  static bool HomeOrOn(ClockGame& g, const Click& k) {
    if (k.disc % 2 == 0)
      E(g, k.disc, k.partner, 0);
    else
      E(g, k.disc, k.slot + 1, 1);
    return true;
  }
  // With a random later slot's disc, which then moves by itself.
  static bool WithRandomLater(ClockGame& g, const Click& k) {
    const int s = k.slot;
    // From slot 8 this gives 9, 10 or 11. Slot 11 has no later slot, so the disc is exchanged with
    // itself, and the test also avoids a modulo by zero.
    const int r = s == 11 ? s : s + 1 + static_cast<int>(RuntimeRandom::Next() % (11 - s));
    g.randomPartner = g.DiscAt(r);
    E(g, k.disc, r, 1);
    return true;
  }
  // An odd disc on by one, an even one across the face.
  static bool OnOrAcross(ClockGame& g, const Click& k) {
    E(g, k.disc, k.disc % 2 == 1 ? k.slot + 1 : k.slot + 6, 1);
    return true;
  }
  // On by the disc's own number.
  static bool OnByNumber(ClockGame& g, const Click& k) {
    // Disc 4 goes on by five slots; disc 11 goes on by twelve and so stays where it is.
    E(g, k.disc, k.slot + k.disc + 1, 1);
    return true;
  }
  // Only the slot five on from the discs at home may be clicked; it sends the
  // first disc not at home home.
  static bool HomeFromTheCountedSlot(ClockGame& g, const Click& k) {
    // homeCount dates from the last CheckSolved. With 4 discs at home the slot is 9, with 8 it is
    // 1; on a clock face that is the slot opposite the hour hand.
    if (!KeptUnless(g, k.slot != (g.homeCount + 5) % kDiscs)) return false;
    if (k.misplaced >= 0) E(g, k.misplaced, k.misplaced, 1);
    return true;
  }
  // An even disc back by one, an odd one on by one.
  static bool BackOrOn(ClockGame& g, const Click& k) {
    E(g, k.disc, k.disc % 2 == 0 ? k.slot - 1 : k.slot + 1, 1);
    return true;
  }
  // The discs up to reach slots either side of slot change places, the farthest pair first.
  static void MirrorAround(ClockGame& g, int slot, int reach) {
    for (int i = reach; i >= 1; --i) E(g, slot + i, slot - i, 2);
  }
  static bool MirrorOne(ClockGame& g, const Click& k) {
    MirrorAround(g, k.slot, 1);
    return true;
  }
  static bool MirrorTwo(ClockGame& g, const Click& k) {
    MirrorAround(g, k.slot, 2);
    return true;
  }
  static bool MirrorFour(ClockGame& g, const Click& k) {
    MirrorAround(g, k.slot, 4);
    return true;
  }
  // Only the disc of the first slot without its disc may move, into that slot.
  static bool StartOrderInTurn(ClockGame& g, const Click& k) {
    // Both numbers are slots here. Once slot 0 holds disc 7, disc 10 is the one to click, and it
    // goes to slot 1.
    if (!KeptUnless(g, k.partner != k.misplaced)) return false;
    E(g, k.disc, k.partner, 1);
    return true;
  }
  // Each disc has a mirror of its own: 5 and 11 two wide, 2 and 8 one wide
  // (two in style 23), the others across the face.
  static bool MirrorByDisc(ClockGame& g, const Click& k) {
    const int d = k.disc;
    if (d == 5 || d == 11) {
      MirrorAround(g, k.slot, 2);
    } else if (d == 2 || d == 8) {
      E(g, k.slot + 1, k.slot - 1, 2);
      if (g.style == 23) E(g, k.slot + 2, k.slot - 2, 2);
    } else if (OneOf(k.slot, {3, 4, 9, 10})) {
      // From the home order, discs 2, 5, 8 and 11 do not leave their slots, as no pair in this
      // rule touches those. So the other discs are met in slots 3, 4, 9 and 10 here, and in 0, 1,
      // 6 and 7 below.
      E(g, 3, 10, 2);
      E(g, 4, 9, 2);
    } else {
      E(g, 0, 7, 2);
      E(g, 1, 6, 2);
    }
    return true;
  }
  // Back by one more slot for each click on the same disc or slot in a row.
  static bool StepBack(ClockGame& g, const Click& k) {
    const int s = k.slot, d = k.disc;
    if (s != g.stepSlot && d != g.stepDisc) g.stepCount = 0;
    g.stepSlot = s;
    g.stepDisc = d;
    if (!g.scrambling)
      if (Framework* app = Framework::GetApp())
        app->SetMyTitle(u"Puzzle - " + SPN(u"", g.stepCount) + u", " + SPN(u"", s) + u", " + SPN(u"", d) + u", " +
                        SPN(u"", d));
    ++g.stepCount;
    // A disc clicked again and again from slot 6 goes to 5, 3 and 0, one step longer each time. A
    // step that would pass slot 0 sets the count back to 0 and the disc stays put, though the
    // click still counts as a move.
    if (s - g.stepCount < 0) g.stepCount = 0;
    E(g, d, s - g.stepCount, 1);
    return true;
  }
  // A disc at home may not move; the others step toward home.
  static bool TowardHome(ClockGame& g, const Click& k) {
    if (!KeptUnless(g, k.slot == k.disc)) return false;
    E(g, k.disc, k.disc < k.partner ? k.slot + 1 : k.slot - 1, 1);
    return true;
  }
};

const ClockGame::StyleRules::Entry ClockGame::StyleRules::kTable[] = {
    {1, Flip, false},
    {2, TurnEvenOrOddSlots, true},
    {3, OnTwice, true},
    {4, HomeInOrder, false},
    {5, WithDiscZero, false},
    {6, HomeInOrder, false},
    {7, Carry, false},
    {8, ToTheFront, false},
    {9, WithDiscZero, false},
    {10, WithLastClicks, false},
    {11, WithDiscZero, false},
    {12, HomeOrOn, false},
    {13, WithRandomLater, false},
    {14, OnOrAcross, false},
    {15, OnByNumber, false},
    {16, HomeFromTheCountedSlot, false},
    {17, BackOrOn, false},
    {18, Carry, false},
    {19, MirrorOne, true},
    {20, MirrorTwo, true},
    {21, WithDiscZero, false},
    {22, StartOrderInTurn, false},
    {23, MirrorByDisc, false},
    {24, MirrorByDisc, false},
    {25, MirrorFour, true},
    {26, StepBack, false},
    {27, StepBack, false},
    {28, StepBack, false},
    {29, StepBack, false},
    {30, TowardHome, false},
    {31, StepBack, false},
};

const ClockGame::StyleRules::Entry* ClockGame::StyleRules::Of(int style) {
  for (const Entry& entry : kTable)
    if (entry.style == style) return &entry;
  return nullptr;
}

bool ClockGame::ApplyRule(int d) {
  previousSlot = discSlot;
  const StyleRules::Entry* rules = StyleRules::Of(style);
  // A style without a row accepts the click, which moves nothing but counts as a move.
  if (!rules) return true;
  int partner = DiscAt(d);
  if (style == 22)
    for (int k = 0; k < kDiscs; ++k)
      if (startOrder[k] == d) partner = k;
  quietExchanges = rules->throughCentre;
  const bool kept = rules->rule(*this, {d, discSlot[d], partner, FirstMisplaced()});
  quietExchanges = false;
  if (!kept) return false;
  if (rules->throughCentre) MoveChangedThroughCentre();
  return true;
}

// ---------------------------------------------------------------- the check and the win

void ClockGame::CheckSolved() {
  for (int i = 0; i < std::min(exchangeCount, 2); ++i) PlayClockSound(u"LAND");
  inputLocked = false;
  for (Disc& disc : discs)
    if (disc.piece) {
      disc.piece->LockRememberedPriority(-1);
      disc.piece->SetHopAmplitude(ClockPiece::kRestHop);
    }
  int count = 0;
  bool solved = true;
  for (int k = 0; k < kDiscs; ++k) {
    if (discs[k].piece) discs[k].piece->ShowLit(false);
    const int lit = style == 22 ? startOrder[k] : k;
    const bool home = style == 22 ? DiscAt(k) == startOrder[k] : At(k);
    if (home) {
      if (discs[lit].piece) discs[lit].piece->ShowLit(true);
      ++count;
    } else {
      solved = false;
    }
  }
  // The discs keep their home slots in this style, so the count starts at 12 and gains one for
  // each unturned disc. With five turned it is 19, and the hand's 570 degrees point the same way
  // as 210, seven steps of 30.
  if (style == 1 && count > 0)
    for (const Disc& disc : discs) {
      if (disc.piece && disc.piece->IsTurned())
        solved = false;
      else
        ++count;
    }
  // A disc in hand has a slot noted in discSlot though it lies at the centre, so the order alone
  // could look solved.
  if (carriedDisc != -1) solved = false;
  homeCount = count;
  // With none at home the hand rests at 15 degrees, but in style 16 at 0, so that slot 5, the one
  // its rule then accepts, lies opposite.
  if (hourHand) hourHand->RotateTo(count == 0 ? (style == 16 ? 0.0f : 15.0f) : 30.0f * count, moveMillis, nullptr);
  const bool counted = moveMade;
  // Read and cleared together, so a check that follows an unlock rather than a move costs nothing
  // from the budget.
  moveMade = false;
  if (solved) {
    if (middle) middle->ChangeState(ClockPiece::kStopSpin);
    if (movesLeft != 0) ShowCounter(movesLeft - 1);
    PlayClockSound(u"WIN");
    inputLocked = true;
    for (Disc& disc : discs)
      if (disc.piece) {
        // The shake scatters the discs around these points, so its offsets do not add up.
        disc.winX = disc.piece->GetX();
        disc.winY = disc.piece->GetY();
      }
    miniScript->ChangeState(kWinTurn, kWinStateMs);
    return;
  }
  if (movesLeft != 0 && counted) {
    if (--movesLeft == 0) {
      Reset();
      return;
    }
    ShowCounter(movesLeft);
  }
  // The partner moves by itself; one in the last slot could only meet
  // itself there and would stop the clock, so its neighbour goes instead.
  if (style == 13 && !scrambling)
    ButtonClicked(discSlot[randomPartner] == kDiscs - 1 ? DiscAt(kDiscs - 2) : randomPartner, 1);
}

void ClockGame::WinTurn() {
  for (int k = 0; k < kDiscs; ++k)
    if (discs[k].piece) discs[k].piece->Turn(30.0f * (k + 1), kWinTurnMs);
  for (int i = 0; i < 4; ++i) {
    if (ClockPiece* piece = discs[3 * i].piece) {
      SpawnPiece(piece, coinPicture, kWinCoinDelays[i], false, false, kCoinScaleTenths);
      coinPicture = (coinPicture + 1) % kCoinPictures;
    }
  }
  shakeCount = kShakes;
  miniScript->ChangeState(kWinShake, kWinTurnMs);
}

void ClockGame::DoState(int state) {
  switch (state) {
    case kWinTurn:
      WinTurn();
      break;
    case kWinShake:
      // Tested before the count drops: from 3 it shakes twice and the third entry goes on to the
      // gathering. kShakes has to be at least 1, or the count misses 1 and the shaking goes on.
      if (shakeCount-- == 1) {
        miniScript->ChangeState(kWinGather, kShakeMs);
        break;
      }
      for (Disc& disc : discs)
        if (disc.piece)
          disc.piece->MoveTo(disc.winX + static_cast<int>(RuntimeRandom::Next() % 5) - 2,
                             disc.winY + static_cast<int>(RuntimeRandom::Next() % 5) - 2, kShakeMoveMs);
      miniScript->ChangeState(kWinShake, kShakeMs);
      break;
    case kWinGather:
      for (Disc& disc : discs)
        if (disc.piece) {
          disc.piece->MoveTo(clockCentre.x, clockCentre.y, kGatherMs);
          disc.piece->Turn(0, kGatherMs);
        }
      miniScript->ChangeState(kWinHide, kGatherMs);
      break;
    case kWinHide:
      // The discs have gathered on one spot, so the last one stays to stand for them.
      for (int k = 0; k < kDiscs - 1; ++k)
        if (discs[k].piece) discs[k].piece->Hide();
      miniScript->ChangeState(kSolved, kToSolvedMs);
      break;
    case kUnlock:
      inputLocked = false;
      miniScript->ChangeState(kCheckSolved, 10);
      break;
    default:
      break;
  }
}

ClockPiece* ClockGame::RandomPiece() const {
  // Null when there are no loose pieces, which also avoids a modulo by zero; callers have to
  // expect it.
  if (loosePieces.empty()) return nullptr;
  return loosePieces[RuntimeRandom::Next() % loosePieces.size()];
}
