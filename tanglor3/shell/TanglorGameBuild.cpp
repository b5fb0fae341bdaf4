// How a puzzle is built: the screen (doors closed, the veiled background,
// the banner), the choice of objects, the laying of their copies one object
// per step with the depth and distance rules between copies, and the size,
// place and look of each piece.
#include "tanglor3/shell/TanglorGame.h"

#include <algorithm>
#include <cstdlib>

#include "stagekit2/base/Color.h"
#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/RuntimeRandom.h"
#include "stagekit2/core/TextFormat.h"
#include "stagekit2/members/CastMemberButton.h"
#include "stagekit2/members/CastMemberTextImage.h"
#include "stagekit2/stage/Cast.h"
#include "stagekit2/stage/Image.h"
#include "stagekit2/stage/ImageResource.h"
#include "stagekit2/stage/Resources.h"
#include "stagekit2/stage/Sound.h"
#include "tanglor3/shell/MiniScript.h"
#include "tanglor3/shell/MyScript.h"
#include "tanglor3/shell/TanglorGameNumbers.h"
#include "tanglor3/shell/TanglorPiece.h"
#include "tanglor3/shell/TreadMill.h"

namespace {

// Top left corner of the background picture. In grid layout NewPuzzle moves the picture to the
// board's own corner afterwards.
constexpr int kBackgroundX = 12;
constexpr int kBackgroundY = 56;
// Used when there is no results panel to take a priority from: NewPuzzle adds 4 and then subtracts
// 4 again, so the background lands exactly here.
constexpr int kBackgroundPriority = 1000;

namespace tanglorgamebuild {
constexpr int kDoorsMs = 500;
constexpr int kFadeMs = 1000;
// Deepest value SeparatePair gives a second copy. Singles sent to the back start at 600, so a
// separated pair stays in front of them.
constexpr int kMostDepth = 500;
// Re-placing a copy away from its partner stops after this many tries (a
// tiny area may hold no place far enough).
constexpr int kPlaceTries = 200;
}  // namespace tanglorgamebuild

constexpr int kHogX = 487;
constexpr int kHogY = 325;
constexpr int kHogSpan = 50;

// Sum of the horizontal and vertical gaps between centres, not the straight line: 30 across and 40
// down count as 70. The bounds are refreshed first because KeepApart measures right after moving a
// piece.
int Distance(TanglorPiece* a, TanglorPiece* b) {
  a->RememberBounds();
  b->RememberBounds();
  return std::abs(a->centre.x - b->centre.x) + std::abs(a->centre.y - b->centre.y);
}

}  // namespace

// ---------------------------------------------------------------- the screen

std::u16string TanglorGame::BackgroundFile(int n) const {
  // The grid picture wins over the flashlight one, and both ignore the puzzle number.
  if (options.gridLock != 0) return u"images/MiniGames/Tanglor/GridLock.png";
  if (options.useFlashLight != 0) return u"images/Pics/TanglorBackgrounds/bg1.jpg";
  int number = n + options.bgBump;
  // Anything outside 1..kBackgrounds falls back to the first picture, so a large bgBump cannot
  // name a file beyond the set.
  if (!questMode || options.forceBG != 0 || number < 1 || number > kBackgrounds) number = 1;
  return SPN(u"images/Pics/TanglorBackgrounds/bg", number) + u".jpg";
}

void TanglorGame::StartPlay() { NewPuzzle(); }

// Resets the screen and state, then hands over to the mini script. No object is chosen here: roles
// are only cleared, and StartRound fills them later.
void TanglorGame::NewPuzzle() {
  // BeginPuzzle seeds the generator: a designer's seed1 lays the same board every time.
  BeginPuzzle();
  // Free play plays its puzzles in place: a gloam puzzle moved the HUD's
  // lines beside its targets and an odd-ones-out puzzle wrote over the hint
  // count's label; neither is the next puzzle's.
  if (!questMode) ShowHudLines();
  if (options.noMatch != 0 && Hud().line0) Hud().line0->SetText(Resources::GetString(u"Phrase2"), false);
  screen.CloseDoors(tanglorgamebuild::kDoorsMs);
  if (Hud().gloamTopArea) Hud().gloamTopArea->MoveToOrig(tanglorgamebuild::kDoorsMs);
  ClearPieces(false);
  // Must be false before laying starts, since CreatePiece counts a piece towards the progress
  // display only while the board is not yet laid.
  laid = false;
  play.won = false;
  play.endLocked = false;
  play.tallied = false;
  sentAway = false;
  resultsPanel.Clear();
  tally.ClearChain();

  CastMemberImage* resultsScreen = resultsPanel.Panel();
  const int resultsPriority = resultsScreen ? resultsScreen->GetPriority() : kBackgroundPriority + 4;
  const std::u16string file = BackgroundFile(puzzleNumber);
  CastMemberImage* background = OwnPicture(file, kBackgroundX, kBackgroundY, resultsPriority - 4);
  background->SetName(u"TanglorBackground");
  screen.PutBackground(background);
  if (options.gridLock == 0) {
    screen.VeilBackground();
  } else {
    background->Move(PlayArea::kBoardX, PlayArea::kBoardY, false);
    if (CastMemberImage* box = screen.CounterBox()) box->Hide();
  }
  // The grid has no belt: the frame, the treads and the lights give way to a
  // backdrop; the next puzzle played in place has them back.
  const bool grid = options.gridLock != 0;
  screen.ShowFrame(!grid);
  PutCountdownAside(grid);
  screen.ShowGridBackdrop(cast, grid);
  // The text NONE, not an empty string, means a puzzle without a banner. The banner is made
  // hidden.
  if (options.bigText != u"NONE") {
    CastMemberImage* banner = OwnPicture(u"images/Minigames/Tanglor/Words/" + options.bigText + u".png", 100, 100, 2);
    banner->SetName(u"TanglorBanner");
    banner->Hide();
    screen.PutBanner(banner);
  }
  for (int row = 0; row < 10; ++row)
    for (CastMemberImage* member : {static_cast<CastMemberImage*>(resultsPanel.Label(row)),
                                    static_cast<CastMemberImage*>(resultsPanel.RowValue(row))})
      if (member) {
        member->Hide();
        member->SetPriority(resultsPriority + 1, false);
      }
  if (CastMemberTextImage* quote = screen.Quote()) {
    quote->Hide();
    quote->SetPriority(resultsPriority + 1, false);
  }
  screen.PutTreadsAside(TanglorGameNumbers::kTreadsAside);
  // Measured from the origin rather than the current place, so puzzles played one after another do
  // not push the box further down each time.
  if (CastMemberImage* box = screen.CounterBox())
    box->Move(box->GetOrigin().x, box->GetOrigin().y + TanglorGameNumbers::kCountersDown, false);
  for (CastMemberImage* member : {resultsScreen, Hud().okButton, resultsPanel.Stretch()})
    if (member) member->Hide();
  ReleaseAllPieces();
  // PickFreeObject accepts only kUnused objects, so roles left from the last puzzle would keep
  // them out of the draw.
  objectRole.fill(kUnused);
  // The two options named here are the ones under which PlacePiece takes cells.
  area.ClearCells(options.gridLock != 0 || options.lockBackPieces != 0);
  puzzleOpen = 1;
  miniScript->ChangeState(kFadeIn, 1);
}

CastMemberImage* TanglorGame::OwnPicture(const std::u16string& file, int x, int y, int priority) {
  // A picture of one puzzle: it goes with its member, never kept by the registry.
  const bool jpeg = file.size() > 4 && file.substr(file.size() - 4) == u".jpg";
  // A jpg carries no transparency and is loaded without the per-pixel format; any other ending
  // gets it. The length test above keeps the subtraction from wrapping on a short name, and the
  // comparison is case sensitive.
  auto* sheet = new ImageResource(file, 1, 1, jpeg ? nullptr : Canvas::kOwnPixelFormat, !jpeg, false);
  return new CastMemberImage(cast, new Image(sheet, 0, 0, true, true), x, y, priority, true);
}

// Unlike OwnPicture, this goes through the resource registry under the file's name, so a second
// request for the same picture finds the sheet already there.
ImageResource* TanglorGame::LoadSheet(const std::u16string& file) {
  if (ImageResource* sheet = Resources::GetImageResource(file)) return sheet;
  const bool jpeg = file.size() > 4 && file.substr(file.size() - 4) == u".jpg";
  return Resources::CreateNewImageResource(file, file + (jpeg ? u",1,1" : u",1,1,perpixel"));
}

// ---------------------------------------------------------------- choosing objects

int TanglorGame::CountObjects() {
  // The options are tried in a fixed order and the first that applies decides the count: gloams,
  // collection, alternates, good ones, then ordinary. Without a script the count stays 0.
  int count = 0;
  if (myScript) {
    GameCatalogue& catalogue = myScript->GetCatalogue();
    if (options.useAllGloams != 0)
      count = 21 * options.useAllGloams;
    else if (options.useCollection != u"NONE")
      count = catalogue.SumCollectionCounts(options.useCollection);
    else if (options.useAlternates != 0)
      count = catalogue.Alternates();
    else if (options.goodOnly != 0)
      count = catalogue.Good();
    else
      count = catalogue.Ordinary();
  }
  // Object numbers index objectRole and boardPieces directly, so a larger count would run past
  // those arrays.
  if (count > kObjects) {
    DebugVar2(0, u"TanglorGame: %d objects are more than the board's %d; %d are used", count, kObjects, kObjects);
    count = kObjects;
  }
  return std::max(count, 0);
}

// Chooses the objects and resets the round's counters. The pieces themselves come later, one
// object per LayNextObject call. In editor mode the choice is skipped, so the existing numbers and
// roles stand.
void TanglorGame::StartRound() {
  FreeObjectImages();
  if (!InEditorMode()) {
    // Has to come before CountObjects, which reads goodOnly.
    if (options.split != 0) options.goodOnly = 1;
    objectCount = CountObjects();
    if (options.useAllGloams != 0) {
      // Fills the order with 1 up to kGloamKinds and shuffles it by random swaps. CreatePiece
      // takes each piece's badge from it.
      for (int i = 0; i < kGloamKinds; ++i) gloamOrder[i] = i + 1;
      for (int i = 0; i < 500; ++i)
        std::swap(gloamOrder[RuntimeRandom::Next() % kGloamKinds], gloamOrder[RuntimeRandom::Next() % kGloamKinds]);
    }
    numbers.matchCount = std::max(numbers.matchCount, 0);
    numbers.singleCount = std::max(numbers.singleCount, 0);
    while (numbers.matchCount > 0 && numbers.matchCount + numbers.singleCount > objectCount) --numbers.matchCount;
    // Matches give way before singles. With 60 objects, 50 matches and 20 singles, matches drop to
    // 40 and all singles stay. With 10 objects, 4 matches and 20 singles, matches reach 0 and
    // singles are cut to 10.
    if (numbers.matchCount + numbers.singleCount > objectCount) {
      const int fits = std::max(objectCount - numbers.matchCount, 0);
      DebugVar2(0, u"TanglorGame: %d singles do not fit %d objects; %d are used", numbers.singleCount, objectCount,
                fits);
      numbers.singleCount = fits;
    }
    // Runs before the picks and before matchTarget is worked out, so both use the lowered match
    // count.
    if (options.gridLock != 0) FitObjectsToGrid();
    if (myScript) myScript->ResetPuzzleList();
    for (int i = 0; i < numbers.singleCount; ++i) PickFreeObject(kSingle);
    for (int i = 0; i < numbers.matchCount; ++i) PickFreeObject(kPaired);
  }
  Clocks().scoreValue = 0;
  EnableButtons(false);
  tally.Clear();
  play.matchesMade = play.specialsTaken = pieceReleased = 0;
  starCount = 0;
  watch.TakeDouble();  // the doubles hint keeps no object of the last round
  if (Hud().fullTop) Hud().fullTop->FadeIn(255, tanglorgamebuild::kFadeMs, nullptr);
  if (options.gridLock != 0) {
    if (treadMill) treadMill->HideSlices();
    screen.HideBeltStrips();
  } else {
    if (treadMill) treadMill->Reset(0, questMode ? options.speed : 1000);
    // Sets the depth gap for SeparatePair and the reach for FeedCandidate. A strength of 45 gives
    // 45 / 10 + 20 = 24 by integer division; threes use a fixed 10.
    if (options.OnTheBelt()) numbers.priorityDistance = options.threes != 0 ? 10 : play.strengthUsed / 10 + 20;
    screen.FadeInFrame(tanglorgamebuild::kFadeMs);
  }
  // Doubles count each object twice, as two pairs.
  matchTarget = (numbers.matchCount + options.additionalItems) * (options.doubleOn != 0 ? 2 : 1);
  // Starts at the additional items because they are already in the target. Without doubles, 12
  // matches and 3 additional items give a target of 15, and progress runs from 3 to 15.
  layProgress = options.additionalItems;
  singlesShown = 0;
  miniScript->ChangeState(kBuilt, 1);
  feedWalk = 0;
  play.layCursor = 0;
  ResetPlayWatch();
}

// Draws evenly among the free objects and gives the winner its role and stamp. Returns -1 without
// a script or when even the second pass finds nothing.
int TanglorGame::PickFreeObject(int role) {
  if (!myScript) return -1;
  const FlowState& flow = myScript->GetFlow();
  // The index is used on both the roles and the stamps, so the smaller bound applies.
  const int limit = std::min(objectCount, FlowState::kStamps);
  auto free = [this, &flow](int n) { return objectRole[n] == kUnused && flow.stamps[n] == 0; };
  for (int pass = 0; pass < 2; ++pass) {
    int count = 0;
    for (int n = 0; n < limit; ++n) count += free(n);
    // Only stamps of other puzzles are released, then the second pass draws again. Objects stamped
    // for the current puzzle stay taken.
    if (count == 0) {
      // Objects of earlier puzzles may come back.
      for (int n = 0; n < limit; ++n)
        if (flow.stamps[n] != flow.puzzleStamp) myScript->FreeObject(n);
      continue;
    }
    // Counts down over free objects only, because the test for a taken one short-circuits before
    // the decrement. With 2, 5 and 9 free and pick 1, object 2 lowers pick to 0 and object 5 is
    // chosen.
    int pick = RuntimeRandom::Next() % count;
    for (int n = 0; n < limit; ++n) {
      if (!free(n) || pick-- != 0) continue;
      objectRole[n] = role;
      myScript->StampObject(n, role == kSingle);
      return n;
    }
  }
  DebugVar2(0, u"TanglorGame: no free object is left for role %d", role);
  return -1;
}

// ---------------------------------------------------------------- laying

bool TanglorGame::LayNextObject() {
  // Each call lays one object with all its copies. The call that finds none left lays nothing,
  // marks the board as laid and returns false.
  const int limit = std::min(objectCount, kObjects);
  while (play.layCursor < limit && (objectRole[play.layCursor] == kUnused || objectRole[play.layCursor] == kGone))
    ++play.layCursor;
  if (play.layCursor >= limit) {
    laid = true;
    return false;
  }
  LayCopies(play.layCursor++);
  return true;
}

// All copies are created before any is adjusted, because the distance and depth rules compare one
// copy with another.
void TanglorGame::LayCopies(int object) {
  const bool single = objectRole[object] == kSingle;
  const std::vector<int> layers = single ? std::vector<int>{0} : PairedLayers();
  if (object % 10 == 1) Sound::PlayOneOf(u"TING");
  for (int layer : layers) CreatePiece(object, layer, 0);
  // True when the partners lie on the board together. In the belt styles without threes there is
  // no partner here to separate from.
  const bool held = !single && (options.Style() == GameStyle::kPairs || options.threes != 0);
  if (held) {
    // In grid layout the cells fix the places, so the distance rule is left out there.
    if (options.allDrag == 0 && options.gridLock == 0 && options.minDistance != 0) {
      KeepApart(boardPieces[0][object], boardPieces[1][object]);
      // Layers that were not created are null, and KeepApart passes over them.
      if (options.doubleOn != 0 || (options.threes != 0 && options.Style() == GameStyle::kPairs))
        for (int layer = 2; layer < kLayers; ++layer)
          for (int before = 0; before < layer; ++before)
            KeepApart(boardPieces[layer][object], boardPieces[before][object]);
    }
    // The object kept for the double hint is separated too, so the random draws
    // and the easy-start count stay those of every other object; then it lies at 48.
    SeparatePair(object, 0);
    if (options.doubleOn != 0 && options.samePriority == 0) SeparatePair(object, 2);
    if (options.doubleOn != 0 && !watch.HasDouble()) {
      watch.KeepDouble(object);
      for (int layer = 0; layer < kLayers; ++layer)
        if (TanglorPiece* piece = boardPieces[layer][object]) piece->SetDepth(48);
    }
  }
  // Comes last and so replaces the depths set above, including the 48 of the kept double. All
  // copies share one base value and differ by a small spread: with base 100, layer 2 gets 98 to
  // 117 in mode 1 and 99 to 108 in mode 2.
  if (options.samePriority == 1 || options.samePriority == 2) {
    const int value = 50 + RuntimeRandom::Next() % 300;
    for (int layer = 0; layer < kLayers; ++layer) {
      TanglorPiece* piece = boardPieces[layer][object];
      if (!piece) continue;
      if (options.samePriority == 1)
        piece->SetDepth(value + RuntimeRandom::Next() % 20 + 4 * layer - 10);
      else
        piece->SetDepth(value + RuntimeRandom::Next() % 10 + 2 * layer - 5);
    }
  }
}

// Lists the layers a paired object gets on the board. Layers 0 and 1 form the first pair, 2 and 3
// the second.
std::vector<int> TanglorGame::PairedLayers() const {
  if (options.Style() == GameStyle::kPairs)
    return options.doubleOn != 0 ? std::vector<int>{0, 1, 2, 3}
           : options.threes != 0 ? std::vector<int>{0, 1, 2}
                                 : std::vector<int>{0, 1};
  // On the belt the treadmill brings the partners.
  if (options.doubleOn != 0) return {0, 2};
  // The layer left open is the one MakeTreadCopy gives the belt's copy: 2 when maxMatch is set,
  // otherwise 3.
  if (options.threes != 0) return options.maxMatch != 0 ? std::vector<int>{0, 1} : std::vector<int>{0, 1, 2};
  return {0};
}

void TanglorGame::FitObjectsToGrid() {
  // One piece a cell: objects whose copies the cells cannot hold are not laid.
  const int copies = static_cast<int>(PairedLayers().size());
  // Only matches are lowered, never singles. With 2 copies each, 15 matches, 6 singles and 30
  // cells, 36 pieces are too many; at 12 matches 24 + 6 fill the grid exactly.
  const int asked = numbers.matchCount;
  while (numbers.matchCount > 0 && copies * numbers.matchCount + numbers.singleCount > numbers.gridSingles)
    --numbers.matchCount;
  if (numbers.matchCount < asked)
    DebugVar2(0, u"TanglorGame: %d objects of %d copies and %d singles do not fit the grid's %d cells; %d are laid",
              asked, copies, numbers.singleCount, numbers.gridSingles, numbers.matchCount);
}

// Only the first piece moves, each time to a new random place. If the tries run out, it stays at
// the last place drawn.
void TanglorGame::KeepApart(TanglorPiece* a, TanglorPiece* b) {
  if (!a || !b) return;
  for (int tries = 0; tries < tanglorgamebuild::kPlaceTries && Distance(a, b) < options.minDistance; ++tries)
    PlacePiece(a);
}

// Sets depth, not position: the second copy of a layer pair is brought to a limited depth gap from
// the first.
void TanglorGame::SeparatePair(int object, int layerPair) {
  // Written into the shared numbers, so FeedCandidate uses 80 as its reach too.
  if (options.hogPile != 0) numbers.priorityDistance = 80;
  if (numbers.priorityDistance == 0) return;
  TanglorPiece* first = GetPiece(layerPair, object);
  TanglorPiece* second = GetPiece(layerPair + 1, object);
  if (!first || !second) return;
  // Static, so the count runs on from one puzzle to the next. With easyStart 3, every third
  // separated pair lies at depth 40 to 49, in front of the usual range that starts at 50.
  static int easyCounter = 0;
  if (options.easyStart != 0 && ++easyCounter % options.easyStart == 0) {
    for (int layer = layerPair; layer < kLayers; ++layer)
      if (TanglorPiece* piece = GetPiece(layer, object)) piece->SetDepth(40 + RuntimeRandom::Next() % 10);
    return;
  }
  const int d = std::min(numbers.priorityDistance, 300);
  const int gap = std::abs(second->GetDepth() - first->GetDepth());
  // A gap between d - 50 and d is kept as drawn. With d 80 and the first copy at 120, a second at
  // 300 is 180 away and moves to between 151 and 200.
  if (gap > d || gap < d - 50) {
    int depth = first->GetDepth() + d - RuntimeRandom::Next() % 50;
    // A small d can put the result in front of the normal range: first at 50, d 20 and a draw of
    // 49 give 21, which becomes 71.
    if (depth < 50) depth += 50;
    second->SetDepth(std::min(depth, tanglorgamebuild::kMostDepth));
  }
  // The third copy is only pulled in when it lies more than d from the first. It then lands 0 to d
  // - 1 behind it.
  if (options.threes != 0 && layerPair == 0)
    if (TanglorPiece* third = GetPiece(2, object); third && std::abs(third->GetDepth() - first->GetDepth()) > d)
      third->SetDepth(first->GetDepth() + RuntimeRandom::Next() % d);
}

// ---------------------------------------------------------------- one piece

TanglorPiece* TanglorGame::CreatePiece(int object, int layer, int extra) {
  // Builds one copy in a fixed order: size, side, place, depth, then look. Later steps may
  // override earlier ones. Returns null for a bad index, a missing script or a missing picture, so
  // callers must check the board entry.
  if (object < 0 || object >= kObjects || layer < 0 || layer >= kLayers || !myScript) return nullptr;
  const bool split = options.split != 0;
  ImageResource* sheet = nullptr;
  ImageResource* owned = nullptr;
  if (options.useAllGloams != 0) {
    // The object number is split in two: the remainder selects the gloam image, and the quotient
    // selects the badge through gloamOrder.
    owned = MyScript::LoadBigGloamImage(object % kGloams);
    sheet = owned;
  } else {
    sheet = CatalogueSheet(object, split);
  }
  if (!sheet) {
    DebugVar2(0, u"TanglorGame: object %d has no picture", object);
    return nullptr;
  }
  auto* piece = new TanglorPiece(this, cast, sheet, owned != nullptr);
  if (options.useAllGloams != 0) DrawBadge(piece, gloamOrder[(object / kGloams) % kGloamKinds]);
  piece->objectId = object;
  piece->layer = layer;
  piece->position = object;
  const bool single = objectRole[object] == kSingle;
  piece->single = single ? 1 : 0;
  // An extra copy is not entered on the board, so the copy already in that layer keeps its slot.
  // The caller has to keep the returned pointer.
  if (extra == 0)
    boardPieces[layer][object] = piece;
  else
    piece->extra = 1;
  if (options.tanglorShadow != 0)
    piece->SetDropShadow(options.tanglorShadow, options.tanglorShadow, Color(0, 0, 0, 255), 255);
  // Neighbouring layers get opposite halves: for object 7, layer 0 passes true and layer 1 passes
  // false.
  if (split && sheet->GetNumFrames() == 2) piece->SetDoubleHalf((object + layer) % 2 != 0);

  // A pair added in play leaves the counters as they are.
  if (extra == 0 && !laid) CountLaidPiece(single, layer);
  SizePiece(piece, single);

  // Must be set before PlacePiece, which chooses the area by side, and before ApplyPieceLook,
  // which colours by it. With doubles, layers 0 and 1 get side 0, layers 2 and 3 side 1.
  if (options.Style() == GameStyle::kBoxes)
    piece->side = options.blackWhite != 0 ? 1 : 0;
  else
    piece->side = options.doubleOn != 0 ? layer / 2 : layer;
  // The first pair of a double is the larger one. MakeTreadCopy reads partnerSize so that the
  // belt's copy matches it.
  if (options.doubleOn != 0 && layer <= 1) {
    piece->sizeFlag = 1;
    piece->partnerSize = 1;
  }
  PlacePiece(piece);
  if (options.gridLock == 0) piece->SetRotation(static_cast<float>(RuntimeRandom::Next() % 360));
  if (options.fuzzy != 0) piece->SetAlpha(options.fuzzy);
  // Such singles lie at 600 to 899, behind the paired copies, which start at 50 to 349.
  const bool backSingles = single && options.everyOther == 0 && options.allDrag == 0 && options.stars == 0;
  piece->SetDepth(backSingles ? 600 + RuntimeRandom::Next() % 300 : 50 + RuntimeRandom::Next() % 300);
  // Replaces both the depth and the size set earlier. A smallTop of 20 gives a scale of 0.20 to
  // 0.29, and singles stay within the front 20 depths.
  if (options.smallTop != 0) {
    piece->SetDepth(single ? 50 + RuntimeRandom::Next() % 20 : 50 + RuntimeRandom::Next() % 300);
    const float s = (options.smallTop + RuntimeRandom::Next() % 10) / 100.0f;
    piece->SetScale(s, s);
  }
  ApplyPieceLook(piece);
  // The look may have changed size and place, so the bounds are taken only now.
  piece->RememberBounds();
  return piece;
}

void TanglorGame::CountLaidPiece(bool single, int layer) {
  // With noMatch the singles are what the player looks for, so they drive the counter instead of
  // the pairs.
  if (options.noMatch != 0) {
    if (single) {
      ++singlesShown;
      ShowNumber(singlesShown);
      ShowLapsLaying(singlesShown * 5);
    }
  } else if (!single && (layer == 0 || layer == 3)) {
    // Layers 0 and 3 stand for one pair each, so a double laid with four copies counts twice, in
    // line with the doubled matchTarget.
    ++layProgress;
    ShowNumber(layProgress);
    // Multiplies before dividing to keep the integer result fine: 200 laps, progress 5 and target
    // 20 show 50.
    if (matchTarget > 0) ShowLapsLaying(numbers.startLaps * layProgress / matchTarget);
  }
}

// Each later option overwrites the scale before it, so bigAndSmall wins over boxIt, and boxIt over
// skew.
void TanglorGame::SizePiece(TanglorPiece* piece, bool single) {
  const int low = single ? options.sizePercentNoMatch : options.sizePercentMatch;
  // The lower bound is held to the maximum, so a low setting above it still gives a valid range.
  int percent = RandomBetween(std::min(low, options.sizePercentMax), options.sizePercentMax);
  // A fifth larger, but never above full size: 70 becomes 84, while 90 would be 108 and stays at
  // 100.
  if (options.doubleOn != 0 && !single) percent = std::min(percent * 12 / 10, 100);
  piece->SetScale(percent / 100.0f, percent / 100.0f);
  if (options.skew != 0) {
    if (RuntimeRandom::Next() % 2 == 0)
      piece->SetScale(0.2f, 0.8f);
    else
      piece->SetScale(0.8f, 0.2f);
  }
  if (options.boxIt != 0) ScaleToBox(piece);
  if (options.bigAndSmall != 0) {
    const float s = RuntimeRandom::Next() % 2 == 0 ? 0.8f : 0.3f;
    piece->SetScale(s, s);
  }
}

// Finds a place for a piece and may be called repeatedly, as KeepApart does. Grid pieces take a
// cell, singles with lockBackPieces a loosened cell, all others a random point.
void TanglorGame::PlacePiece(TanglorPiece* piece) {
  const int w = piece->GetScaledWidth();
  const int h = piece->GetScaledHeight();
  const bool single = piece->single != 0;
  // A piece placed again gives its cell back first.
  FreeGridCell(piece);
  Pt centre;
  if (options.gridLock != 0) {
    piece->SetScale(static_cast<float>(options.gridScale), static_cast<float>(options.gridScale));
    if (area.TakeCell(&centre, &piece->gridCell)) {
      piece->CenterAt(centre.x, centre.y, false);
      const int sw = piece->GetScaledWidth();
      const int sh = piece->GetScaledHeight();
      // A piece larger than its socket stays on the board.
      const int right = PlayArea::kBoardX + PlayArea::kBoardW, bottom = PlayArea::kBoardY + PlayArea::kBoardH;
      // The inner maximum matters when the piece is wider than the board: the upper bound would
      // fall below the lower one, which std::clamp does not allow. The piece then starts at the
      // board's left edge.
      const int x = std::clamp(piece->GetScaledX(), PlayArea::kBoardX, std::max(right - sw, PlayArea::kBoardX));
      const int y = std::clamp(piece->GetScaledY(), PlayArea::kBoardY, std::max(bottom - sh, PlayArea::kBoardY));
      piece->MoveRel(x - piece->GetScaledX(), y - piece->GetScaledY());
      return;
    }
    // The laying and the extra pairs keep to the free cells: not reached.
    centre = area.RandomPoint(-1);
  } else if (single && options.lockBackPieces != 0 && area.TakeCell(&centre, &piece->gridCell)) {
    // Shifts the piece by up to 20 across and 10 down so the cells do not show as a regular grid.
    // The cell itself stays taken.
    centre.x += (RuntimeRandom::Next() % 5 - 2) * 10;
    centre.y += (RuntimeRandom::Next() % 5 - 2) * 5;
  } else {
    // Paired copies stay in the area of their own side unless anywhere is set; -1 asks for no
    // particular side.
    centre = area.RandomPoint(options.anywhere == 0 && !single ? piece->side : -1);
  }
  piece->CenterAt(centre.x, centre.y, false);
  (void)w;
  (void)h;
  // Singles get their side from where they landed, the reverse of paired copies. Between 390 and
  // 410 it is drawn at random.
  if (options.anywhere == 0 && single) {
    if (centre.x < 390)
      piece->side = 0;
    else if (centre.x > 410)
      piece->side = 1;
    else
      piece->side = RuntimeRandom::Next() % 2;
  }
}

void TanglorGame::FreeGridCell(TanglorPiece* piece) {
  // The cell is copied before the piece's record is cleared, so a second call does not free a cell
  // that another piece has taken since.
  const Pt cell = piece->gridCell;
  piece->gridCell = Pt(-1, -1);
  area.FreeCell(cell);
}

void TanglorGame::ScaleToBox(TanglorPiece* piece) {
  Image* image = piece->GetImage();
  // The longer side decides, so the whole picture fits the box. A missing or empty image leaves
  // the scale alone and avoids a division by zero.
  const int larger = image ? std::max(image->GetW(), image->GetH()) : 0;
  if (larger <= 0) return;
  // forcePercent wins over fixBox, and fixBox over boxIt. Only boxIt is capped: a box of 120 gives
  // 0.3 for a side of 400, but for 150 the 0.8 is cut to 0.6, or kept when split allows 0.9.
  double s;
  if (options.forcePercent != 0)
    s = options.forcePercent / 100.0;
  else if (options.fixBox != 0)
    s = static_cast<double>(options.fixBox) / larger;
  else
    s = std::min(static_cast<double>(options.boxIt) / larger, options.split != 0 ? 0.9 : 0.6);
  piece->SetScale(static_cast<float>(s), static_cast<float>(s));
}

// Serves board pieces from CreatePiece and belt copies from MakeTreadCopy, which are told apart by
// kTreadSide.
void TanglorGame::ApplyPieceLook(TanglorPiece* piece) {
  if (options.doubleOn != 0) {
    if (options.doubleStyle == 1) {
      piece->SetTransform(piece->sizeFlag != 0 ? 15 : 14, 99, 0);
    } else if (options.doubleStyle == 2) {
      if (piece->sizeFlag != 0) piece->SetTransform(4, 180, 0);
    } else {
      // Draws the depth anew, replacing the one CreatePiece has just set.
      piece->SetDepth(50 + RuntimeRandom::Next() % 300);
      piece->ScaleToFit(piece->sizeFlag != 0 ? 200 : options.doubleStyle == 3 ? 100 : 70, 0);
    }
  } else if (!(options.Style() == GameStyle::kSlices && playBegun)) {
    // Values 2 and 3 apply to every piece, value 1 only to side 1.
    const int bw = options.blackWhite;
    if (bw == 2 || bw == 3 || (bw == 1 && piece->side == 1))
      piece->SetTransform(13, 99, 0);
    else if (options.fuzzyBlack != 0 && piece->side == TanglorPiece::kTreadSide) {
      static const int kPresets[4] = {60, 30, 0, 0};
      for (int slot = 0; slot < 4; ++slot)
        piece->SetTransformPreset(18, slot, slot < 3 ? kPresets[slot] : options.fuzzyBlack);
      piece->SetTransform(18, 99, 0);
    }
  }
  // kTreadSide is only a mark for the tests above. Turning it into 1 earlier would hide the belt
  // copy from the fuzzyBlack branch.
  if (piece->side == TanglorPiece::kTreadSide) piece->side = 1;
  // Overrides the place found before: the piece's position falls within 487 to 536 across and 325
  // to 374 down, so the pieces heap up.
  if (options.hogPile != 0)
    piece->Move(kHogX + RuntimeRandom::Next() % kHogSpan, kHogY + RuntimeRandom::Next() % kHogSpan, false);
}
