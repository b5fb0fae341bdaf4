// The belt's side of play: which board objects get a partner copy on the
// belt (a box in the boxes style, a slice in the slices style).
#include <algorithm>
#include <tuple>
#include <vector>

#include "stagekit2/core/RuntimeRandom.h"
#include "stagekit2/stage/Sound.h"
#include "tanglor3/shell/Box.h"
#include "tanglor3/shell/MyScript.h"
#include "tanglor3/shell/TanglorGame.h"
#include "tanglor3/shell/TanglorPiece.h"
#include "tanglor3/shell/TreadMill.h"
#include "tanglor3/shell/TreadMillSlice.h"

void TanglorGame::FeedPiece(int slice) {
  // Only the slices style plays against what the belt carries.
  if (options.Style() != GameStyle::kSlices || !playing || !treadMill || treadMill->GetCountTarget() != 0) return;
  ++feedCalls;
  // A player who has matched nothing by the fifth feed is shown a pair.
  if (feedCalls == 5 && play.matchesMade == 0 && questMode && GameOptionOn(GameOption::kAutoHints)) ShowHint(1);
  // A random walk: up to 3 steps up nothing is fed; a fourth turns it into a step down.
  if (RuntimeRandom::Next() % 100 < 50) {
    feedWalk = feedWalk < 0 ? 1 : feedWalk + 1;
    if (feedWalk <= 3) return;
    feedWalk = 0;
  }
  feedWalk = feedWalk > 0 ? -1 : feedWalk - 1;
  if (feedWalk < -3) {
    feedWalk = 0;
    return;
  }
  if (GameOptionOn(GameOption::kBeltAnimation) && slice >= 0) {
    if (TanglorPiece* copy = NextFeedPiece()) treadMill->PlaceOnSlice(copy, slice);
  } else {
    treadMill->ShuffleOne();
  }
}

void TanglorGame::FillBox(int box) {
  if (options.Style() != GameStyle::kBoxes || !treadMill) return;
  if (TanglorPiece* copy = NextFeedPiece()) {
    treadMill->PutInBox(box, copy);
    if (box >= 0 && box < TreadMill::kBoxes) boxFilledMs[box] = myScript ? myScript->Now() : 0;
  }
}

// How far back each board piece lies: 0 for the nearest.
std::vector<int> TanglorGame::DepthRanks() const {
  std::vector<TanglorPiece*> board;
  for (const auto& layer : boardPieces)
    for (TanglorPiece* piece : layer)
      if (piece && piece->side != 1 && piece->onSlice == 0) board.push_back(piece);
  std::sort(board.begin(), board.end(),
            [](TanglorPiece* a, TanglorPiece* b) { return a->GetPriority() < b->GetPriority(); });
  std::vector<int> ranks(kObjects * kLayers, -1);
  for (size_t i = 0; i < board.size(); ++i)
    ranks[board[i]->layer * kObjects + board[i]->position] = static_cast<int>(i);
  return ranks;
}

int TanglorGame::FeedCandidate(int layer) {
  const std::vector<int> ranks = DepthRanks();
  const int reach =
      options.threes != 0 && options.maxMatch != 0 ? 2 * numbers.priorityDistance : numbers.priorityDistance;
  auto fits = [&](int object, int l) {
    if (l >= kLayers || !boardPieces[l][object] || boardPieces[l][object]->leaving != 0) return false;
    const int rank = ranks[l * kObjects + object];
    return reach == 0 || (rank >= 0 && rank < reach);
  };
  std::vector<int> found;
  for (int object = 0; object < kObjects; ++object)
    if (objectRole[object] == kPaired && fits(object, layer)) found.push_back(object);
  if (found.empty()) return -1;
  const int object = found[RuntimeRandom::Next() % found.size()];
  // With threes and pairs both, the next copy must be within reach as well.
  if (options.threes != 0 && options.maxMatch != 0 && !fits(object, layer + 1)) return -1;
  return object;
}

TanglorPiece* TanglorGame::NextFeedPiece() {
  if (myScript) myScript->HoldAlternates(1);
  int layer = 0;
  int object = -1;
  if (options.doubleOn == 0) {
    object = FeedCandidate(0);
  } else if (RuntimeRandom::Next() % 2 != 0) {
    layer = 2;
    object = FeedCandidate(2);
    if (object < 0) object = FeedCandidate(layer = 0);
  } else {
    object = FeedCandidate(0);
    if (object < 0) object = FeedCandidate(layer = 2);
    if (object < 0) return nullptr;
  }
  if (object < 0) {
    // Any paired object's first copy will do.
    std::vector<std::pair<int, int>> found;
    for (int o = 0; o < kObjects; ++o) {
      if (objectRole[o] != kPaired) continue;
      if (boardPieces[0][o] && boardPieces[0][o]->leaving == 0) found.emplace_back(o, 0);
      if (options.doubleOn != 0 && boardPieces[2][o] && boardPieces[2][o]->leaving == 0) found.emplace_back(o, 2);
    }
    if (found.empty()) return nullptr;
    std::tie(object, layer) = found[RuntimeRandom::Next() % found.size()];
  }
  return MakeTreadCopy(object, layer);
}

TanglorPiece* TanglorGame::MakeTreadCopy(int object, int layer) {
  if (options.doubleOn != 0) {
    if (!boardPieces[0][object]) layer = 2;
    else if (!boardPieces[2][object]) layer = 0;
  }
  TanglorPiece* board = boardPieces[layer][object];
  ImageResource* sheet = myScript ? myScript->GetObjectImage(object, options.split != 0) : nullptr;
  if (!board || !sheet) return nullptr;
  auto* copy = new TanglorPiece(this, cast, sheet);
  copy->objectId = object;
  copy->position = object;
  copy->layer = options.threes != 0 ? (options.maxMatch != 0 ? 2 : 3) : layer + 1;
  copy->side = TanglorPiece::kTreadSide;
  copy->AllowInput(false);
  copy->Show();
  objectRole[object] = kOnBelt;
  if (board->doubleHalf != 0) {
    copy->doubleHalf = 5 - board->doubleHalf;
    copy->ApplyDoubleFrame();
  }
  if (options.doubleOn != 0) copy->sizeFlag = board->partnerSize;
  ApplyPieceLook(copy);
  // A layer that holds a board copy already keeps it: the belt's copy is listed apart.
  if (copy->layer < kLayers && !boardPieces[copy->layer][object])
    boardPieces[copy->layer][object] = copy;
  else
    specials[kExtraKind].push_back(copy);
  return copy;
}
