/*
 * Runs a game of pairs hidden in boxes: a deal is shown pair by pair, hidden again, and the player
 * turns two pieces at a time to find the matches. Each step asks miniScript for the next state
 * after a delay, and DoState brings control back to the matching method. The pieces array says
 * what lies in each box, pairList keeps the order of showing, and inputLocked holds clicks off
 * while steps run. A match takes its pair out of play, while a mismatch takes both pairs and adds
 * a strike. A cleared deal leads to NextStage, which deals again with a shorter look.
 */
#include "tanglor3/unbuilt/MemThreeGame.h"

#include <algorithm>

#include "stagekit2/core/ConfigRange.h"
#include "stagekit2/core/RuntimeRandom.h"
#include "stagekit2/members/CastMemberImage.h"
#include "stagekit2/members/CastMemberTextImage.h"
#include "stagekit2/smart/ScreenObject.h"
#include "stagekit2/smart/SmartNotifyKind.h"
#include "stagekit2/smart/SmartScreen.h"
#include "stagekit2/stage/Resources.h"
#include "stagekit2/stage/Sound.h"
#include "tanglor3/minigames/UnusedObjectDraw.h"
#include "tanglor3/shell/GameCatalogue.h"
#include "tanglor3/shell/LayoutNames.h"
#include "tanglor3/shell/MiniScript.h"
#include "tanglor3/shell/MyScript.h"
#include "tanglor3/unbuilt/MemThreePiece.h"

MemThreeGame::MemThreeGame(MyScript* script) : MiniGame(script) {
  SetName(u"MemThreeGame");
  Resources::Queue(RESOURCE_SOUNDS, u"CFG_AUDIO", u"Clock", nullptr, 0);
  // An entry of -1 ends the list, so ShowStep and HideStep find nothing to do before a deal.
  pairList.fill(-1);
  boxUsed.fill(true);
}

MemThreeGame::~MemThreeGame() {
  destroying = 1;
  RemoveBoxPieces();
}

// ---------------------------------------------------------------- the contract

void MemThreeGame::ClearPieces(bool final) {
  RemoveAllPieces();
  RemoveBoxPieces();
}

void MemThreeGame::Initialize() {
  MiniGame::Initialize();
  RemoveBoxPieces();
  pairList.fill(-1);
  ShowTask(Resources::GetString(u"Phrase5"));
  ReadOptions();
  PlayMusic();
}

int MemThreeGame::BoxesInUse(int boxesUsed) {
  // Any count other than 8, 12 or 16 plays the full board, just as SetupBoxes takes boxes out for
  // these three alone.
  return boxesUsed == 8 || boxesUsed == 12 || boxesUsed == 16 ? boxesUsed : kBoxes;
}

void MemThreeGame::ReadOptions() {
  ResetBoxes(true);
  LoadPuzzleSection();
  // In free play the numbers 111, 121 and so on to 151 stand for puzzles 1 to 5: (121 - 101) / 10
  // is 2. Other numbers stay as they are.
  if (!questMode && puzzleNumber >= 111 && puzzleNumber <= 151 && puzzleNumber % 10 == 1)
    puzzleNumber = (puzzleNumber - 101) / 10;
  playing = true;
  puzzleSection = SPN(u"Puzzle", puzzleNumber);
  auto key = [this](const char16_t* name, int def) { return ConfigRange::Whole(gameConfig, puzzleSection, name, def); };
  // Pauses past a minute would look like a hang, and the show time is cut
  // by its decrement at every stage.
  auto pause = [this](const char16_t* name, int def) {
    return ConfigRange::Int(gameConfig, puzzleSection, name, def, 0, kMostPauseMs);
  };
  showTime = pause(u"showTime", 5000);
  showTimeDecrement = pause(u"showTimeDecrement", 2000);
  showSpeed = pause(u"showSpeed", 250);
  removeSpeed = pause(u"removeSpeed", 50);
  boxesUsed = key(u"boxesUsed", 20);
  fade = key(u"fade", 1);
  matches = key(u"matches", boxesUsed / 2);
  // The defaults build on each other, so the order of reading counts: 20 boxes give 10 pairs, and
  // 10 pairs give 12 coins.
  coinsToHide = key(u"coinsToHide", matches + 2);
  // The deal draws a free box and an unused object until it finds one: with
  // more pairs than the boxes or the catalogue hold it would never end.
  const int fit = std::min(BoxesInUse(boxesUsed) / 2, CatalogueSize());
  // With 8 boxes and a large enough catalogue fit is 4, so a configured 6 is cut to 4.
  if (matches < 1 || matches > fit) {
    DebugVar2(-1, u"MemThreeGame: %ls of %ls deals %d pairs, but 1 to %d fit its boxes and the catalogue: %d instead",
              puzzleSection.c_str(), Files().gameConfigName.c_str(), matches, fit, std::clamp(matches, 1, fit));
    matches = std::clamp(matches, std::min(1, fit), fit);
  }
  stagesSinceOptions = 0;
}

void MemThreeGame::StartPlay() {
  // Two cleared deals finish a puzzle number. ReadOptions then sets the count back to 0, clears
  // the strikes and restores the full show time of the section it reads.
  if (stagesSinceOptions == 2) {
    ResetBoxes(false);
    // The next puzzle is the game's own: the screen flow's stays.
    Files().puzzleOverride = std::min(puzzleNumber + 1, kLastPuzzle);
    ReadOptions();
  }
  NewPuzzle();
}

void MemThreeGame::NewPuzzle() {
  BeginPuzzle();
  inputLocked = true;
  RemoveAllPieces();
  puzzleOpen = 1;
  LoadStage();
}

void MemThreeGame::PuzzleSolved() {
  RecordWin();
  // Clearing the board does not come through here: CheckSolved goes by way of kCleared to
  // NextStage, which records the win itself.
  miniScript->ChangeState(kAfterSolved, kWonLeaveMs);
}

void MemThreeGame::CheckSolved() {
  // Matches and strikes locked the input and end in this check, so it is opened first and locked
  // again below if the deal is cleared.
  inputLocked = false;
  // Nothing dealt yet (the driver's first check): nothing to clear.
  if (std::none_of(pieces.begin(), pieces.end(), [](const MemThreePiece* p) { return p != nullptr; })) return;
  // Pieces lost by a mismatch are marked matched too, so a deal is cleared once every piece has
  // left play, whether found or lost.
  for (const MemThreePiece* piece : pieces)
    if (piece && !piece->matched) return;
  inputLocked = true;
  PlaySound(u"COIN_MATCH");
  miniScript->ChangeState(kCleared, kStepMs);
}

bool MemThreeGame::OnKey(SDLKey key, SDLMod mod) {
  // The common keys first (the space bar among them); the browser's after.
  const bool handled = MiniGame::OnKey(key, mod);
  // Browsing stays on once chosen, as no code here turns it off; from then on the show state lays
  // out the catalogue as well.
  if (key == SDLK_t) {
    browseMode = true;
    return true;
  }
  if (browseMode && key == SDLK_SPACE) {
    BrowseCatalogue();
    return true;
  }
  return handled;
}

bool MemThreeGame::OnCheatCode(char16_t letter, int number, std::u16string text) {
  return MiniGame::OnCheatCode(letter, number, std::move(text));
}

void MemThreeGame::Engage(ScreenObject* object) {
  MiniGame::Engage(object);
  CastMemberImage* member = object ? object->_member : nullptr;
  if (!member) return;
  // Members that are not boxes keep -1, which fails the range test in Notify. A box gets its index
  // instead: box1 is ID 0 and boxes[0].
  member->SetID(-1);
  const std::u16string& name = object->_whoAmI;
  if (const int k = LayoutNames::NumberAfter(name, u"strikeX"); k >= 1 && k <= kStrikes) {
    marks.SetCross(k - 1, member);
    member->SetOrigin();
    member->Hide();
  } else if (const int s = LayoutNames::NumberAfter(name, u"strike"); s >= 1 && s <= kStrikes) {
    marks.SetBox(s - 1, member);
  } else if (const int j = LayoutNames::NumberAfter(name, u"box"); j >= 1 && j <= kBoxes) {
    boxes[j - 1] = member;
    member->SetID(j - 1);
    member->UseTransparency(false);
    member->SetPriority(OnScreen(kBoxPriority), false);
    member->SetFrame(kPlain, 0);
  }
}

bool MemThreeGame::Notify(ScreenObject* object, int value, int kind, int action) {
  if (MiniGame::Notify(object, value, kind, action)) return true;
  CastMemberImage* member = object ? object->_member : nullptr;
  if (!member) return false;
  if (kind == kSmartStateChanged) {
    if (marks.Step(member, value)) PlaySound(u"AU_CLOCK_LAND");
    return false;
  }
  const int id = member->GetID();
  // A piece carries its object's number as ID, which can equal a box index, so the member itself
  // is compared with the box as well.
  if (kind != kSmartClicked || inputLocked || id < 0 || id >= kBoxes || member != boxes[id]) return false;
  // A piece taken out of play still fills its slot, so a click on its box reaches TurnPiece, which
  // ignores it, and costs no strike.
  if (pieces[id]) {
    TurnPiece(pieces[id]);
  } else {
    // An empty box: a strike.
    inputLocked = true;
    CountAction();
    StrikeFly(member, strikes);
    miniScript->ChangeState(kStrike, kTurnMs);
  }
  return false;
}

void MemThreeGame::PlaySound(const std::u16string& name) { Sound::Play(name); }

int MemThreeGame::OnScreen(int priority) const { return gameScreen ? gameScreen->GetYourPriority(priority) : priority; }

Pt MemThreeGame::BoxCentre(int box) const {
  CastMemberImage* b = boxes[box];
  if (!b) return Pt(0, 0);
  return Pt(b->GetX() + b->GetScaledWidth() / 2, b->GetY() + b->GetScaledHeight() / 2);
}

void MemThreeGame::PlayNote() {
  // The counter moves by two, so the notes run 1, 3, 5 and so on until it reaches kNotes and
  // starts over.
  PlaySound(SPN(u"AU_CLOCK_", noteCounter + 1));
  noteCounter += 2;
  if (noteCounter >= kNotes) noteCounter = 0;
}

// ---------------------------------------------------------------- pieces and boxes

int MemThreeGame::CatalogueSize() const { return myScript ? myScript->GetCatalogue().Ordinary() : 0; }

bool MemThreeGame::Holds(int objectId) const {
  return std::any_of(pieces.begin(), pieces.end(),
                     [objectId](const MemThreePiece* p) { return p && p->objectId == objectId; });
}

MemThreePiece* MemThreeGame::NewPiece(int objectId) {
  ImageResource* sheet = myScript->GetObjectImage(objectId, false);
  if (!sheet) return nullptr;
  auto* piece = new MemThreePiece(this, cast, sheet);
  piece->objectId = objectId;
  piece->SetID(objectId);
  return piece;
}

MemThreePiece* MemThreeGame::RandomNewPiece() {
  // Objects already in a box are passed over, so no two pairs of a deal look alike. This needs
  // each pair's first piece placed before the next draw.
  const int id = DrawUnusedObject(CatalogueSize(), [this](int i) { return Holds(i); });
  return id < 0 ? nullptr : NewPiece(id);
}

void MemThreeGame::PlacePiece(MemThreePiece* piece, int box) {
  if (!piece) return;
  int b = box - 1;
  // Box 0 asks for a random free box in use; other numbers count from 1, so 5 means index 4. The
  // random draw ends only if such a box exists, which the limit on matches provides for.
  if (box == 0) {
    b = RuntimeRandom::Next() % kBoxes;
    while (!boxUsed[b] || pieces[b]) b = RuntimeRandom::Next() % kBoxes;
  }
  piece->SetPriority(OnScreen(kPiecePriority), false);
  pieces[b] = piece;
  piece->ScaleToFit(kPieceSize, 0);
  const Pt centre = BoxCentre(b);
  piece->CenterAt(centre.x, centre.y, false);
  piece->Hide();
  piece->boxIndex = b;
}

void MemThreeGame::RemoveBoxPiece(int box) {
  MemThreePiece* piece = pieces[box];
  if (!piece) return;
  pieces[box] = nullptr;
  // The turned pointers are dropped along with the slot, or Judge and Mismatch could reach a
  // discarded piece.
  if (piece == firstTurned) firstTurned = nullptr;
  if (piece == secondTurned) secondTurned = nullptr;
  MemoryPiece::Discard(piece);
}

void MemThreeGame::RemoveBoxPieces() {
  for (int b = 0; b < kBoxes; ++b) RemoveBoxPiece(b);
}

void MemThreeGame::ResetBoxes(bool full) {
  for (int b = 0; b < kBoxes; ++b) {
    RemoveBoxPiece(b);
    MemoryPiece::ShowBoxAgain(boxes[b]);
  }
  // A partial reset keeps the strikes, so they add up over the deals of one puzzle.
  if (!full) return;
  strikes = 0;
  marks.Clear(kGlideX, kGlideStep);
}

void MemThreeGame::SetupBoxes() {
  boxUsed.fill(true);
  auto takeOut = [this](int from, int to) {
    for (int b = from; b <= to; ++b) {
      boxUsed[b] = false;
      if (boxes[b]) boxes[b]->Hide();
    }
  };
  // The boxes left in play are 4 to 11 for a count of 8, 4 to 11 and 16 to 19 for 12, and 0 to 15
  // for 16.
  if (boxesUsed == 8) {
    takeOut(0, 3), takeOut(12, 15), takeOut(16, 19);
  } else if (boxesUsed == 12) {
    takeOut(0, 3), takeOut(12, 15);
  } else if (boxesUsed == 16) {
    takeOut(16, 19);
  }
  // Coins go to the first piece of each pair before any second piece gets one. With 12 coins and
  // 10 pairs c1 is 10 and c2 is 2, so the first two pairs hold two coins each. Coins beyond two a
  // pair are dropped.
  int c1 = std::min(coinsToHide, matches);
  int c2 = std::max(coinsToHide - matches, 0);
  for (int p = 0; p < matches; ++p) {
    MemThreePiece* first = RandomNewPiece();
    if (!first) break;
    PlacePiece(first, 0);
    if (c1 > 0) first->hasCoin = true, --c1;
    MemThreePiece* second = NewPiece(first->objectId);
    if (!second) break;
    PlacePiece(second, 0);
    if (c2 > 0) second->hasCoin = true, --c2;
    first->partnerBox = second->boxIndex;
    second->partnerBox = first->boxIndex;
    // Partners take neighbouring entries, even then odd: pair 3 fills entries 6 and 7. ShowStep
    // counts on this to tell when a pair is complete.
    pairList[2 * p] = first->boxIndex;
    pairList[2 * p + 1] = second->boxIndex;
  }
}

void MemThreeGame::LoadStage() {
  RemoveBoxPieces();
  pairList.fill(-1);
  SetupBoxes();
  firstTurned = secondTurned = nullptr;
  showStep = 0;
  miniScript->ChangeState(kShowStep, kStageDelayMs);
}

void MemThreeGame::ShowStep() {
  // The bound matters as much as the -1, because a deal that fills every box leaves no end mark in
  // the list.
  while (showStep < kBoxes && pairList[showStep] != -1) {
    const int b = pairList[showStep];
    if (pieces[b]) pieces[b]->FadeShow(kTurnMs, 255, nullptr);
    if (boxes[b]) boxes[b]->SetFrame(kLit, 0);
    // The even entry falls through to its partner in the same call, so both pieces appear together
    // with one note; the state then calls again for the next pair.
    if (showStep % 2 == 1) {
      PlayNote();
      ++showStep;
      miniScript->ChangeState(kShowStep, showSpeed);
      return;
    }
    ++showStep;
  }
  // HideStep walks the same list with the same counter, so it has to start again from 0.
  showStep = 0;
  miniScript->ChangeState(kHideStep, showTime);
}

void MemThreeGame::HideStep() {
  while (showStep < kBoxes && pairList[showStep] != -1 && !pieces[pairList[showStep]]) ++showStep;
  // Pieces are hidden one a call, removeSpeed apart, while they were shown in pairs.
  if (showStep < kBoxes && pairList[showStep] != -1) {
    const int b = pairList[showStep];
    pieces[b]->FadeHide(kTurnMs, nullptr);
    if (boxes[b]) boxes[b]->SetFrame(kPlain, 0);
    ++showStep;
    miniScript->ChangeState(kHideStep, removeSpeed);
    return;
  }
  // Without fade the empty boxes in use stay on the board, where a click on one costs a strike.
  if (fade)
    for (int b = 0; b < kBoxes; ++b)
      if (!pieces[b] && boxes[b] && boxes[b]->IsVisible()) boxes[b]->FadeHide(kEmptyFadeMs, nullptr);
  showStep = 0;
  // The look is over and the player may turn pieces.
  inputLocked = false;
}

void MemThreeGame::Released(MemoryPiece* piece) {
  if (!inputLocked) TurnPiece(static_cast<MemThreePiece*>(piece));
}

void MemThreeGame::TurnPiece(MemThreePiece* piece) {
  // Turning the first piece again is ignored, or it would be judged as a match with itself.
  if (inputLocked || !piece || piece->matched || piece == firstTurned) return;
  CountAction();
  PlayNote();
  piece->FadeShow(kTurnMs, 255, nullptr);
  if (!firstTurned) {
    firstTurned = piece;
    return;
  }
  secondTurned = piece;
  // Locked until the pair is judged, so a third piece cannot be turned meanwhile.
  inputLocked = true;
  miniScript->ChangeState(kJudge, kTurnMs);
}

void MemThreeGame::Judge() {
  if (!firstTurned || !secondTurned) return;
  // Partners are separate pieces made from one object, so the object number decides and not the
  // pointer.
  if (firstTurned->objectId == secondTurned->objectId) {
    RemoveFromPlay(firstTurned->boxIndex, true);
    RemoveFromPlay(secondTurned->boxIndex, true);
    firstTurned = secondTurned = nullptr;
    miniScript->ChangeState(kCheckSolved, kTurnMs);
    return;
  }
  // Both pairs are seen before they go.
  for (const MemThreePiece* turned : {firstTurned, secondTurned})
    if (turned->partnerBox >= 0)
      if (MemThreePiece* partner = pieces[turned->partnerBox]) partner->FadeShow(kTurnMs, 255, nullptr);
  miniScript->ChangeState(kMismatch, kBothPairsMs);
}

void MemThreeGame::Mismatch() {
  if (!firstTurned || !secondTurned) return;
  // The mark is chosen by the strikes so far, before Strike adds this one: the first strike flies
  // mark 0.
  StrikeFly(secondTurned, strikes);
  const int firstBox = firstTurned->boxIndex, firstPartner = firstTurned->partnerBox;
  const int secondBox = secondTurned->boxIndex, secondPartner = secondTurned->partnerBox;
  // A mismatch costs both pairs whole, four pieces, so a deal of 10 pairs goes on with 8.
  for (int b : {secondPartner, secondBox, firstPartner, firstBox})
    if (b >= 0) RemoveFromPlay(b, false);
  firstTurned = secondTurned = nullptr;
  miniScript->ChangeState(kStrike, kTurnMs);
}

void MemThreeGame::RemoveFromPlay(int box, bool byMatch) {
  MemThreePiece* piece = pieces[box];
  if (!piece) return;
  if (piece->hasCoin) {
    const int picture = static_cast<int>(RuntimeRandom::Next() % kCoinPictures);
    if (byMatch)
      SpawnPiece(piece, picture, kCoinDelayMs, false, false, kCoinScaleTenths);
    else
      SpawnPiece(piece, picture, kCoinDelayMs, false);
  }
  piece->FadeHide(kTurnMs, nullptr);
  // The piece is only marked and faded, not deleted: its slot must stay filled for CheckSolved and
  // for clicks on its box. The next reset or deal discards it.
  piece->matched = true;
  if (boxes[box]) boxes[box]->FadeHide(kTurnMs, nullptr);
}

void MemThreeGame::NextStage() {
  // A deal cleared is the puzzle solved; the next deal is a new attempt.
  RecordWin();
  ResetBoxes(false);
  // With the default times the first deal shows for 5000 ms and the second for 3000 ms, though
  // never less than kMinShowTime.
  showTime = std::max(kMinShowTime, showTime - showTimeDecrement);
  showStep = 0;
  // Counted before StartPlay, which compares it with 2 to decide whether to move on to the next
  // puzzle.
  ++stagesSinceOptions;
  StartPlay();
}

void MemThreeGame::Strike() {
  ++strikes;
  PlaySound(strikes == 1 ? u"AU_CLOCK_6" : strikes == 2 ? u"AU_CLOCK_4" : u"AU_CLOCK_12");
  // The last strike skips the solved check, so the deal is lost even if the same mismatch emptied
  // the board.
  if (strikes >= kStrikes) {
    inputLocked = true;
    miniScript->ChangeState(kOutOfStrikes, kOutMs);
    return;
  }
  // The check gives the input back and notices when the mismatch took the last pieces.
  miniScript->ChangeState(kCheckSolved, kTurnMs);
}

void MemThreeGame::OutOfStrikes() {
  // The deal in play is lost: it solves nothing.
  RecordLoss();
  // A quest goes on with its next step; free play waits for the HUD.
  if (questMode) miniScript->ChangeState(kLeavePairs, kLeaveMs);
}

void MemThreeGame::StrikeFly(CastMemberImage* over, int k) { marks.Fly(k, over, OnScreen(kCrossPriority)); }

void MemThreeGame::BrowseCatalogue() {
  RemoveAllPieces();
  RemoveBoxPieces();
  pairList.fill(-1);
  StartTimer(browseIndex + 1);
  const int size = CatalogueSize();
  if (size <= 0) return;
  for (int b = 0; b < kBoxes; ++b) {
    // The catalogue starts over at its end, so one smaller than the board shows some objects
    // twice.
    if (browseIndex >= size) browseIndex = 0;
    MemThreePiece* piece = NewPiece(browseIndex++);
    if (!piece) continue;
    // Counted from 1, because 0 would place the piece in a random box.
    PlacePiece(piece, b + 1);
    if (boxes[b]) boxes[b]->Show();
    piece->Show();
  }
}

void MemThreeGame::DoState(int state) {
  if (GetPauseState() != 0) {
    // A state that falls due during a pause is asked for again every kStepMs, so the chain of
    // steps resumes where it stood.
    miniScript->ChangeState(state, kStepMs);
    return;
  }
  switch (state) {
    case kShowStep:
      if (browseMode)
        BrowseCatalogue();
      else
        ShowStep();
      break;
    case kHideStep:
      HideStep();
      break;
    case kJudge:
      Judge();
      break;
    case kMismatch:
      Mismatch();
      break;
    case kCleared:
      // Only a wait between the clearing sound and the next deal.
      miniScript->ChangeState(kNextStage, kClearedMs);
      break;
    case kNextStage:
      NextStage();
      break;
    case kStrike:
      Strike();
      break;
    case kOutOfStrikes:
      OutOfStrikes();
      break;
    case kLeavePairs:
      LeaveGame();
      break;
    default:
      break;
  }
}
