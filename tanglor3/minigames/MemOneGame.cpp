/*
 * Runs a memory game in stages: objects light up one after another on a grid of boxes and go dark,
 * then six answer boxes offer candidates, three of them seen before, against a countdown. Control
 * runs through timed states set on miniScript and handled in DoState: LoadStage starts the
 * showing, then come the hiding, the question and a tick each second, until a pick or the clock
 * decides. boxPieces is the table they share, grid boxes first and answer boxes after, and
 * answerMap ties an answer slot to the grid box it matches. inputLocked keeps picks out while a
 * result plays.
 */
#include "tanglor3/minigames/MemOneGame.h"

#include <algorithm>

#include "stagekit2/base/Pt.h"
#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/ConfigRange.h"
#include "stagekit2/core/RuntimeRandom.h"
#include "stagekit2/members/CastMemberImage.h"
#include "stagekit2/members/CastMemberTextImage.h"
#include "stagekit2/smart/ScreenObject.h"
#include "stagekit2/smart/SmartNotifyKind.h"
#include "stagekit2/smart/SmartScreen.h"
#include "stagekit2/stage/Resources.h"
#include "stagekit2/stage/Sound.h"
#include "tanglor3/minigames/MemOnePiece.h"
#include "tanglor3/minigames/UnusedObjectDraw.h"
#include "tanglor3/shell/GameCatalogue.h"
#include "tanglor3/shell/LayoutNames.h"
#include "tanglor3/shell/MiniScript.h"
#include "tanglor3/shell/MyScript.h"

namespace {

// The task on the top panel: to watch while the helps and the show run, to
// pick once the candidates wait.
constexpr const char16_t* kWatchTask = u"Phrase15";
constexpr const char16_t* kPickTask = u"Phrase5";

}  // namespace

MemOneGame::MemOneGame(MyScript* script) : MiniGame(script) {
  SetName(u"MemOneGame");
  Resources::Queue(RESOURCE_SOUNDS, u"CFG_AUDIO", u"Clock", nullptr, 0);
  strikes = 0;
  rightTotal = 0;
  // The clock measures how long a run lasts, so a longer time is the better one.
  Rules().higherTimeBetter = 1;
  StartClock();
  firstStageHelp = 1;
}

MemOneGame::~MemOneGame() {
  destroying = 1;
  RemoveBoxPieces();
}

// ---------------------------------------------------------------- the contract

void MemOneGame::ClearPieces(bool final) {
  // The pieces in the boxes sit in a table of this class's own, so they are removed in a second
  // step that also sets their entries to null. final makes no difference here.
  RemoveAllPieces();
  RemoveBoxPieces();
}

void MemOneGame::Initialize() {
  MiniGame::Initialize();
  // This forgets pieces without discarding them, so it belongs to the first setup only. It stands
  // before ReadOptions, whose ResetBoxes discards whatever the table still names.
  boxPieces.fill(nullptr);
  for (int i = 0; i < kGridBoxes; ++i) showOrder[i] = i;
  ShowTask(Resources::GetString(kWatchTask));
  ReadOptions();
  PlayMusic();
}

void MemOneGame::ReadOptions() {
  // The attempt begins in NewPuzzle only: beginning it here too would log
  // every start as an unfinished attempt first.
  ResetBoxes(true);
  strikes = 0;
  playing = true;
  LoadPuzzleSection();
  repeat = ConfigRange::Whole(gameConfig, puzzleSection, u"repeat", 0);
  reduction = ConfigRange::Int(gameConfig, puzzleSection, u"d", 50, 0, kMostShowMs);
  // Every stage from start to end is checked before play: a loop the file's
  // numbers alone would size.
  start = ConfigRange::Int(gameConfig, puzzleSection, u"start", 5, 1, kMostStages);
  // start is passed as the lowest allowed end, because a run plays from start through end
  // inclusive.
  end = ConfigRange::Int(gameConfig, puzzleSection, u"end", 5, start, kMostStages);
  refusedStages.clear();
  for (int n = start; n <= end; ++n)
    if (!StageFits(n)) refusedStages.insert(n);
  stage = start;
  repeatCut = 0;
  runWon = false;
  // The floor for the show time is chosen once, from the first stage, and holds for the whole run,
  // while special itself is read again for each stage.
  minShowTime = ConfigRange::Whole(gameConfig, StageSection(stage), u"special", 0) != 0 ? kMinShowSpecial : kMinShow;
  ShowTitle();
  if (Hud().theTitle) Hud().theTitle->CenterAt(kTitleX, kTitleY, false);
}

void MemOneGame::StartPlay() { NewPuzzle(); }

// BeginPuzzle comes ahead of LoadStage and the random draws it makes to fill the boxes. The stage,
// the strikes and the repeat cut are not touched here: ReadOptions sets them.
void MemOneGame::NewPuzzle() {
  BeginPuzzle();
  RemoveAllPieces();
  puzzleOpen = 1;
  LoadStage();
}

void MemOneGame::PuzzleSolved() {
  RecordWin();
  miniScript->ChangeState(kAfterSolved, 5000);
}

// RightPick and StageWon find out by counting whether the game is won, so nothing is tested here
// and input is simply let in again.
void MemOneGame::CheckSolved() { inputLocked = false; }

void MemOneGame::DoState(int state) {
  // During a pause or under the chooser a state is put off, not dropped: it is asked for again
  // every kStepMs until play goes on. A tick put off this way is remembered in tickHeld for Tick.
  if (GetPauseState() != 0 || IsChooserOpen()) {
    if (state == kTick) tickHeld = true;
    miniScript->ChangeState(state, kStepMs);
    return;
  }
  switch (state) {
    case kShowStep:
      ShowStep();
      break;
    case kHideStep:
      HideStep();
      break;
    case kAsk:
      ShowTask(Resources::GetString(kPickTask));
      AskCandidates();
      // This sets countValue, which the first kTick a second later counts down from.
      ShowCountdown(kCountdown);
      miniScript->ChangeState(kTick, kSecondMs);
      inputLocked = false;
      break;
    case kRightPick:
      RightPick();
      break;
    case kStageWon:
      StageWon();
      break;
    case kReveal:
      Reveal();
      break;
    case kReplayStage:
      LoadStage();
      break;
    case kOutOfStrikes:
      OutOfStrikes();
      break;
    case kTick:
      Tick();
      break;
    case kLeaveMemory:
      // The quest's step is over, won or out of strikes: its score joins the total.
      BankScore();
      LeaveGame();
      break;
    case kPlayAgain:
      RestartPuzzle();
      break;
    default:
      break;
  }
}

void MemOneGame::Engage(ScreenObject* object) {
  MiniGame::Engage(object);
  CastMemberImage* member = object ? object->_member : nullptr;
  if (!member) return;
  const std::u16string& name = object->_whoAmI;
  if (const int j = LayoutNames::NumberAfter(name, u"box"); j >= 1 && j <= kBoxes) {
    boxes[j - 1] = member;
    member->Move(BoxX(j - 1), BoxY(j - 1), true);
    // The ID is the index into boxes, by which Notify finds the box again. Layout names count from
    // 1, so box26 gets ID 25 and is the first answer box.
    member->SetID(j - 1);
    member->UseTransparency(false);
    member->SetFrame(kPlain, 0);
  } else if (const int k = LayoutNames::NumberAfter(name, u"xstrike"); k >= 1 && k <= kStrikes) {
    marks.SetCross(k - 1, member);
    // The cross shares the place of the strike box with its number, moved by kCrossOffset both
    // ways, and starts hidden.
    member->Move(kStrikeX + kStrikeStep * k + StrikeMarks::kCrossOffset, kStrikeY + StrikeMarks::kCrossOffset, true);
    member->SetOrigin();
    member->Hide();
  } else if (const int s = LayoutNames::NumberAfter(name, u"strike"); s >= 1 && s <= kStrikes) {
    marks.SetBox(s - 1, member);
    member->Move(kStrikeX + kStrikeStep * s, kStrikeY, true);
  } else if (name == u"numbers") {
    numbers = member;
    member->Hide();
  } else if (name == u"counterSpot") {
    counterSpot = member;
  }
}

bool MemOneGame::Notify(ScreenObject* object, int value, int kind, int action) {
  if (MiniGame::Notify(object, value, kind, action)) return true;
  CastMemberImage* member = object ? object->_member : nullptr;
  if (!member) return false;
  if (kind == kSmartStateChanged) {
    if (marks.Step(member, value)) PlaySound(u"AU_CLOCK_LAND");
    return false;
  }
  const int id = member->GetID();
  // The ID alone does not prove a box, since NewPiece gives pieces the ID of their object, which
  // is another numbering. So the member must also be the one stored at that index. A click on the
  // box then counts as a pick of the piece in it.
  if (!inputLocked && id >= kGridBoxes && id < kBoxes && member == boxes[id] && boxPieces[id]) CheckAnswer(boxPieces[id]);
  return false;
}

// Boxes count from 0 here, five across on the grid and two across among the answers. Box 7 is in
// column 2 of row 1; box 28 is answer 3, in column 1 of row 1. BoxY finds the row of the same
// layout, and PlacePiece adds half a box to reach the centre.
int MemOneGame::BoxX(int box) {
  if (box < kGridBoxes) return kGridX + kPitch * (box % 5);
  return kAnswerX + kPitch * ((box - kGridBoxes) % 2);
}

int MemOneGame::BoxY(int box) {
  if (box < kGridBoxes) return kGridY + kPitch * (box / 5);
  return kAnswerY + kPitch * ((box - kGridBoxes) / 2);
}

void MemOneGame::PlaySound(const std::u16string& name) { Sound::Play(name); }

int MemOneGame::OnScreen(int priority) const { return gameScreen ? gameScreen->GetYourPriority(priority) : priority; }

// ---------------------------------------------------------------- pieces and boxes

int MemOneGame::CatalogueSize() const { return myScript->GetCatalogue().Ordinary(); }

// Grid and answer boxes are both searched, so a decoy can repeat neither an object of the grid nor
// another candidate.
bool MemOneGame::Holds(int objectId) const {
  for (const MemOnePiece* piece : boxPieces)
    if (piece && piece->objectId == objectId) return true;
  return false;
}

int MemOneGame::PiecesOnGrid() const {
  int n = 0;
  for (int b = 0; b < kGridBoxes; ++b) n += boxPieces[b] != nullptr;
  return n;
}

// The new piece is in no box yet: PlacePiece either stores it in the table or discards it. The
// result is null when the object has no picture.
MemOnePiece* MemOneGame::NewPiece(int objectId) {
  ImageResource* sheet = myScript->GetObjectImage(objectId, false);
  if (!sheet) return nullptr;
  auto* piece = new MemOnePiece(this, cast, sheet);
  piece->objectId = objectId;
  piece->SetID(objectId);
  return piece;
}

MemOnePiece* MemOneGame::RandomNewPiece() {
  const int size = CatalogueSize();
  // The draw rules out only what boxPieces holds at this moment. Each piece must therefore be
  // placed before the next is drawn, or two could show the same object.
  const int id = DrawUnusedObject(size, [this](int i) { return Holds(i); });
  if (id < 0) {
    DebugVar2(-1, u"Memory: every one of the %d catalogue objects is in play already", size);
    return nullptr;
  }
  return NewPiece(id);
}

// box counts from 1, and 0 asks for a random free box of the grid. A piece that finds its box
// taken or out of range is discarded, so the caller must look in boxPieces, not at its own
// pointer, afterwards.
void MemOneGame::PlacePiece(MemOnePiece* piece, int box) {
  if (!piece) return;
  int b = box - 1;
  if (box == 0) {
    // Without a free box the search below would never end.
    if (PiecesOnGrid() >= kGridBoxes) {
      DropPiece(piece);
      return;
    }
    b = RuntimeRandom::Next() % kGridBoxes;
    while (boxPieces[b]) b = RuntimeRandom::Next() % kGridBoxes;
  }
  if (b < 0 || b >= kBoxes || boxPieces[b]) {
    DropPiece(piece);
    return;
  }
  piece->SetPriority(OnScreen(kPiecePriority), false);
  boxPieces[b] = piece;
  piece->ScaleToFit(kBoxSize, 0);
  piece->CenterAt(BoxX(b) + kBoxSize / 2, BoxY(b) + kBoxSize / 2, false);
  piece->Hide();
  // CheckAnswer works out the answer slot from this index.
  piece->boxIndex = b;
}

void MemOneGame::DropPiece(MemOnePiece* piece) {
  DebugVar2(-1, u"Memory: no box is free for object %d", piece->objectId);
  MemoryPiece::Discard(piece);
}

void MemOneGame::PlacePieces() {
  // Stages with listed boxes show their objects in box order; only random stages shuffle it below.
  // The order covers the empty boxes too, which ShowStep and HideStep skip.
  for (int i = 0; i < kGridBoxes; ++i) showOrder[i] = i;
  if (randomPlaces) {
    for (int i = 0; i < piecesPerStage; ++i) PlacePiece(RandomNewPiece(), 0);
    for (int i = 0; i < kGridBoxes; ++i) {
      const int j = RuntimeRandom::Next() % kGridBoxes;
      if (j != i) std::swap(showOrder[i], showOrder[j]);
    }
    return;
  }
  for (int p = 0; p < pointCount; ++p) {
    int b = points[p].first;
    for (int i = 0; i < points[p].count; ++i) {
      PlacePiece(RandomNewPiece(), b);
      // A run fills neighbouring boxes: first 4 with count 3 takes boxes 4, 5 and 6. With first 0
      // the number stays 0, so each piece of the run draws its own random box.
      if (b != 0) ++b;
    }
  }
}

void MemOneGame::RemoveBoxPiece(int box) {
  MemOnePiece* piece = boxPieces[box];
  if (!piece) return;
  // The entry is cleared before the piece is discarded, so the table never names a piece that is
  // on its way out.
  boxPieces[box] = nullptr;
  MemoryPiece::Discard(piece);
}

void MemOneGame::RemoveBoxPieces() {
  for (int b = 0; b < kBoxes; ++b) RemoveBoxPiece(b);
}

// Boxes are shown again because RightPick and Reveal fade some of them out. Without full the
// strikes stay, as they carry over from stage to stage.
void MemOneGame::ResetBoxes(bool full) {
  for (int b = 0; b < kBoxes; ++b) {
    RemoveBoxPiece(b);
    MemoryPiece::ShowBoxAgain(boxes[b]);
  }
  if (!full) return;
  strikes = 0;
  marks.Clear(300, 100);
}

// ---------------------------------------------------------------- stages

int MemOneGame::ReadPoints(const std::u16string& section, std::array<Point, kGridBoxes>& into) const {
  int n = 0;
  if (!gameConfig) return 0;
  for (int p = 1; p <= kGridBoxes; ++p) {
    const Pt point = ConfigRange::Position(gameConfig, section, SPN(u"p", p), Pt(0, 0));
    // y is the number of objects in the run. A missing key gives the default (0, 0) and ends the
    // list, so with p1 and p3 but no p2 only p1 is read.
    if (point.y <= 0) break;
    into[n++] = {point.x, point.y};
  }
  return n;
}

bool MemOneGame::StageFits(int n) {
  const std::u16string section = StageSection(n);
  int total = 0;
  bool fits = true;
  if (ConfigRange::Whole(gameConfig, section, u"random", 0) != 0) {
    total = ConfigRange::Whole(gameConfig, section, u"pieces", 5);
  } else {
    std::array<Point, kGridBoxes> read{};
    std::array<bool, kGridBoxes> taken{};
    const int count = ReadPoints(section, read);
    for (int p = 0; p < count; ++p) {
      total += read[p].count;
      // Objects for random boxes count towards the total but claim no box of their own.
      if (read[p].first == 0) continue;
      for (int b = read[p].first; b < read[p].first + read[p].count; ++b) {
        // Runs may not overlap: 4 with count 3 and 6 with count 2 both claim box 6, and the stage
        // is refused.
        if (b < 1 || b > kGridBoxes || taken[b - 1])
          fits = false;
        else
          taken[b - 1] = true;
      }
    }
  }
  // The question needs kRight objects to ask for, and the grid has room for kGridBoxes. This test
  // also bounds the loops in PlacePieces.
  if (total < kRight || total > kGridBoxes) fits = false;
  if (!fits)
    DebugVar2(-1, u"Memory: %ls of %ls needs 3 to 25 objects, one to a box of 1 to 25: 5 in random boxes instead",
              section.c_str(), Files().gameConfigName.c_str());
  return fits;
}

void MemOneGame::LoadStage() {
  ResetBoxes(false);
  const std::u16string section = StageSection(stage);
  puzzleSection = section;
  // A stage shows at its own pace; repeat passes run faster, down to the
  // least show time.
  const int own = ConfigRange::Int(gameConfig, section, u"s", 900, 0, kMostShowMs);
  // With an own time of 900, a cut of 700 and a floor of 300 the stage shows at 300. One whose own
  // time is 200 stays at 200: the outer min keeps the floor from slowing a stage down.
  showTime = repeatCut > 0 ? std::min(own, std::max(minShowTime, own - repeatCut)) : own;
  special = ConfigRange::Whole(gameConfig, section, u"special", 0);
  if (!refusedStages.contains(stage)) {
    piecesPerStage = ConfigRange::Whole(gameConfig, section, u"pieces", 5);
    randomPlaces = ConfigRange::Whole(gameConfig, section, u"random", 0);
    pointCount = ReadPoints(section, points);
  } else {
    piecesPerStage = 5;
    randomPlaces = 1;
    pointCount = 0;
  }
  if (counterSpot) counterSpot->SetFrame(kLampOff, 0);
  if (numbers && numbers->IsVisible()) numbers->FadeHide(kNumbersFadeMs, nullptr);
  ShowTask(Resources::GetString(kWatchTask));
  PlacePieces();
  rightInStage = 0;
  wrongInStage = 0;
  showStep = 0;
  // The rules: in The Quest, and in a player's first game of memory.
  if (GameHelpsHere() && firstStageHelp)
    ChangeStateWithHelp(kFirstHelp, kShowStep, 1);
  else
    miniScript->ChangeState(kShowStep, kStageDelayMs);
  // Cleared on the first load whether or not the rules were shown, so later stages and replays
  // start without them.
  firstStageHelp = 0;
}

void MemOneGame::ShowStep() {
  while (showStep < kGridBoxes && !boxPieces[showOrder[showStep]]) ++showStep;
  // Each call shows one object and asks for the next, with showStep keeping the place in between.
  // At the end it goes back to 0, because HideStep walks the same order from the start.
  if (showStep >= kGridBoxes) {
    showStep = 0;
    miniScript->ChangeState(kHideStep, kStepMs);
    return;
  }
  const int b = showOrder[showStep];
  boxPieces[b]->FadeShow(showTime, 255, nullptr);
  if (boxes[b]) boxes[b]->SetFrame(kLit, 0);
  PlaySound(SPN(u"AU_CLOCK_", noteCounter + 1));
  // The notes go up by two, 1, 3, 5 and so on, until kNotes is reached. LoadStage does not reset
  // the counter, so the next stage goes on from where the last one stopped.
  noteCounter += 2;
  if (noteCounter >= kNotes) noteCounter = 0;
  ++showStep;
  miniScript->ChangeState(kShowStep, showTime);
}

void MemOneGame::HideStep() {
  while (showStep < kGridBoxes && !boxPieces[showOrder[showStep]]) ++showStep;
  if (showStep >= kGridBoxes) {
    showStep = 0;
    miniScript->ChangeState(kAsk, kStepMs);
    return;
  }
  const int b = showOrder[showStep];
  // In a special stage the objects stay in view and only their boxes go plain, at the same pace.
  if (!special) boxPieces[b]->FadeHide(showTime / 2, nullptr);
  if (boxes[b]) boxes[b]->SetFrame(kPlain, 0);
  ++showStep;
  miniScript->ChangeState(kHideStep, showTime / 2);
}

// The shuffled slots are dealt in order: the first kRight get objects from the grid, the rest get
// decoys. If slots begins with 4 and the first box drawn is 7, slot 4 shows the object of box 7
// and answerMap[4] is 7.
void MemOneGame::AskCandidates() {
  std::array<int, kAnswers> slots{0, 1, 2, 3, 4, 5};
  for (int i = 0; i < kShuffleSwaps; ++i) {
    const int a = RuntimeRandom::Next() % kAnswers;
    const int b = RuntimeRandom::Next() % kAnswers;
    if (a != b) std::swap(slots[a], slots[b]);
  }
  std::array<int, kRight> drawn{-1, -1, -1};
  // The limit by PiecesOnGrid lets the inner search end: there is always an occupied box not drawn
  // yet.
  for (int i = 0; i < kRight && i < PiecesOnGrid(); ++i) {
    int b = RuntimeRandom::Next() % kGridBoxes;
    while (!boxPieces[b] || std::find(drawn.begin(), drawn.end(), b) != drawn.end())
      b = RuntimeRandom::Next() % kGridBoxes;
    drawn[i] = b;
  }
  answerMap.fill(kDecoy);
  for (int i = 0; i < kAnswers; ++i) {
    const int slot = slots[i];
    MemOnePiece* candidate = nullptr;
    if (i < kRight && drawn[i] >= 0) {
      // The candidate is a second piece of the same object. The original stays in its grid box,
      // where RightPick and Reveal show it again.
      candidate = NewPiece(boxPieces[drawn[i]]->objectId);
      if (candidate) answerMap[slot] = drawn[i];
    } else {
      candidate = RandomNewPiece();
    }
    PlacePiece(candidate, kGridBoxes + slot + 1);
    // The box is read back because the candidate may have been null or turned away by PlacePiece.
    if (MemOnePiece* placed = boxPieces[kGridBoxes + slot]) {
      placed->FadeShow(showTime, 255, nullptr);
      placed->AllowInput(true);
    }
    if (boxes[kGridBoxes + slot]) boxes[kGridBoxes + slot]->SetFrame(kPlain, 0);
  }
  inputLocked = false;
}

// A positive n becomes countValue, which Tick reads. Zero only ends the display and leaves
// countValue as it was.
void MemOneGame::ShowCountdown(int n) {
  if (n > 0) {
    countValue = n;
    // A number is a second: it stands plain from its first moment. A fade
    // in from where the last question's numbers faded out would eat most of
    // it; a fade to where it stands ends any other at once.
    if (numbers) {
      numbers->SetAlpha(255);
      numbers->Show();
      numbers->FadeIn(255, 1, nullptr);
      numbers->SetFrame(n - 1, 0);
    }
    if (counterSpot) counterSpot->SetFrame(kLampCounting, 0);
    return;
  }
  if (counterSpot) counterSpot->SetFrame(kLampStopped, 0);
  if (numbers) numbers->FadeHide(kNumbersFadeMs, nullptr);
}

// A pick can come from the piece here or from its box through Notify. CheckAnswer locks input at a
// right or wrong pick, so a second call for the same click changes nothing.
void MemOneGame::Released(MemoryPiece* piece) {
  if (!inputLocked && !InEditor()) CheckAnswer(static_cast<MemOnePiece*>(piece));
}

void MemOneGame::CheckAnswer(MemOnePiece* piece) {
  if (inputLocked || !piece) return;
  const int slot = piece->boxIndex - kGridBoxes;
  // A piece on the grid gives a negative slot and is ignored.
  if (slot < 0 || slot >= kAnswers) return;
  picked = slot;
  inputLocked = true;
  CountAction();
  // A slot is a decoy, already picked, or the index of its grid box. Picking a picked one again
  // costs no strike and just opens input again. Reveal tells the cases apart by sign, so the two
  // marks must stay negative.
  if (answerMap[slot] == kDecoy) {
    ++wrongInStage;
    miniScript->ChangeState(kReveal, kStepMs);
  } else if (answerMap[slot] == kPicked) {
    inputLocked = false;
  } else {
    // The pair is taken before the slot is marked as picked, which overwrites the grid index. Slot
    // 4 matching grid box 7 gives {29, 7}.
    pickPair = {kGridBoxes + slot, answerMap[slot]};
    answerMap[slot] = kPicked;
    PlaySound(u"COIN_MATCH");
    ++rightInStage;
    ++rightTotal;
    // A quest scores a right pick by its speed.
    AddSpeedBonus();
    miniScript->ChangeState(kRightPick, kStepMs);
  }
}

void MemOneGame::RightPick() {
  for (int b : {pickPair.first, pickPair.second}) {
    if (boxes[b]) boxes[b]->FadeHide(kPickFadeMs, nullptr);
    if (MemOnePiece* piece = boxPieces[b]) {
      piece->FadeShow(kWinnerFadeMs, 255, nullptr);
      piece->ScaleTo(1.0f, kSecondMs, nullptr);
      piece->SetPriority(OnScreen(kWinnerPriority), false);
      piece->ChangeState(MemOnePiece::kVanish, kSecondMs);
    }
  }
  if (MemOnePiece* answer = boxPieces[pickPair.first])
    SpawnPiece(answer, RuntimeRandom::Next() % kCoinPictures, kCoinDelayMs, false, false, kCoinScaleTenths);
  // After the last right pick input stays locked and no new countdown starts; any earlier one
  // gives the player a full countdown again.
  if (rightInStage >= kRight) {
    miniScript->ChangeState(kStageWon, kStageWonMs);
    return;
  }
  ShowCountdown(kCountdown);
  miniScript->ChangeState(kTick, kSecondMs);
  inputLocked = false;
}

void MemOneGame::StageWon() {
  ResetBoxes(false);
  ++stage;
  showStep = 0;
  if (stage <= end) {
    LoadStage();
    return;
  }
  // Every stage cleared: the puzzle is solved, once in a run however often
  // a repeating puzzle goes round.
  if (!runWon) RecordWin();
  runWon = true;
  if (questMode) {
    ShowHelp(strikes > 0 ? kWonStruckHelp : kWonCleanHelp, kLeaveMemory, true);
  } else if (repeat) {
    // Round again, faster: the clock goes on counting the time survived.
    Clocks().countUpStopped = false;
    stage = start;
    // The cut grows with every round: with a reduction of 50, a stage of 900 shows at 850 in the
    // second round and 800 in the third, as long as the floor is lower.
    repeatCut += reduction;
    LoadStage();
  } else {
    LeaveGame();
  }
}

void MemOneGame::Reveal() {
  // The question is over, by a pick or by the clock: its countdown goes.
  ShowCountdown(0);
  for (int slot = 0; slot < kAnswers; ++slot) {
    const int box = kGridBoxes + slot;
    const int shown = answerMap[slot];
    // A match the player had not found stays in view, and its original comes back on the grid.
    // Decoys and matches already picked fade out.
    if (shown >= 0) {
      if (MemOnePiece* original = boxPieces[shown]) original->FadeShow(kWinnerFadeMs, 255, nullptr);
      continue;
    }
    if (boxes[box] && boxes[box]->IsVisible()) boxes[box]->FadeHide(kRevealFadeMs, nullptr);
    if (MemOnePiece* piece = boxPieces[box]; piece && piece->IsVisible()) piece->FadeHide(kRevealFadeMs, nullptr);
  }
  const bool timeout = picked < 0;
  // When the clock ran out there is no picked slot, and the strike goes by the last one.
  const int slot = timeout ? kAnswers - 1 : picked;
  CastMemberImage* over = boxPieces[kGridBoxes + slot];
  if (!over) over = boxes[kGridBoxes + slot];
  // strikes is passed before it is raised, since the crosses count from 0: the first strike uses
  // cross 0.
  StrikeFly(over, strikes, timeout);
  ++strikes;
  PlaySound(strikes == 1 ? u"AU_CLOCK_6" : strikes == 2 ? u"AU_CLOCK_4" : u"AU_CLOCK_12");
  miniScript->ChangeState(strikes >= kStrikes ? kOutOfStrikes : kReplayStage, kAfterStrikeMs);
}

void MemOneGame::OutOfStrikes() {
  // The run is over. Unless it cleared every stage (a repeating puzzle goes
  // round until the strikes end it), it is lost and solves nothing; in free
  // play the time it lasted is kept when it is the longest yet.
  if (runWon) {
    Clocks().countUpStopped = true;
    KeepBestTime();
  } else {
    RecordLoss();
  }
  // The player is told the game is over whatever the help option (it is the
  // run's result, not a help): a quest goes on with its next step, free play
  // with a new game.
  HelpState().forceHelp = true;
  ShowHelp(rightTotal >= 9 ? kStrikesHelpGood : kStrikesHelp, questMode ? kLeaveMemory : kPlayAgain, true);
}

void MemOneGame::Tick() {
  // After a pause the number shown gets its second again: the player was
  // away for part of it.
  if (!playing || tickHeld) {
    tickHeld = false;
    miniScript->ChangeState(kTick, kSecondMs);
    return;
  }
  // The number 1 keeps its full second too. From 3, two ticks show 2 and 1, and the third ends the
  // question.
  if (countValue > 1) {
    ShowCountdown(countValue - 1);
    miniScript->ChangeState(kTick, kSecondMs);
    return;
  }
  inputLocked = true;
  // picked may still hold the slot of an earlier right pick; -1 tells Reveal that the clock ran
  // out.
  picked = -1;
  Reveal();
}

void MemOneGame::StrikeFly(CastMemberImage* over, int k, bool timeout) {
  marks.Fly(k, over, OnScreen(kCrossPriority), timeout ? kTimeoutDx : 0, timeout ? kTimeoutDy : 0);
}
