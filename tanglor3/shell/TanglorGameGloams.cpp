// What every match does besides scoring (a hit, extra pairs of
// "keepAddingItems"), and the gloam variant: five target objects shown at the
// top, chosen from the board's pairs ordered by depth; matching a target's
// object takes it down and wakes the gloams.
#include "tanglor3/shell/TanglorGame.h"

#include <algorithm>

#include "stagekit2/core/TextFormat.h"
#include "stagekit2/members/CastMemberTextImage.h"
#include "stagekit2/stage/Image.h"
#include "stagekit2/stage/Sound.h"
#include "tanglor3/shell/MyScript.h"
#include "tanglor3/shell/TanglorPiece.h"

namespace {

// GloamTargetOrder stops here, so a negative span in GloamTargetObject divides at most this many
// places.
constexpr int kMostOrdered = 100;
constexpr int kTargetBox = 70;
constexpr int kOverlayBox = 74;
constexpr int kTargetX = 303;
constexpr int kTargetStep = 104;
constexpr int kTargetY = 94;
constexpr int kTargetPriority = 8;
constexpr int kOverlayPriority = 10;
constexpr int kTargetFadeMs = 2000;

// The longer side sets one scale for both axes, so proportions hold: 140 by 100 in a box of 70
// gets 0.5 and becomes 70 by 50. Smaller pictures are enlarged; a missing or empty one leaves the
// scale alone.
void ScaleIntoBox(TanglorPiece* piece, int box) {
  Image* image = piece->GetImage();
  const int larger = image ? std::max(image->GetW(), image->GetH()) : 0;
  if (larger <= 0) return;
  const float s = static_cast<float>(box) / larger;
  piece->SetScale(s, s);
}

}  // namespace

// PairMatched calls this before ScoreMatch, BoxMatch after it, so the two reach it with the match
// counter in different states.
void TanglorGame::GloamMatch(TanglorPiece* piece) {
  tally.Hit();
  ++play.matchesMade;
  DebugVar2(0, u"TanglorGame: object %d matched, %d matches made", piece->objectId + 1, play.matchesMade);
  if (options.keepAddingItems > 0) {
    // The count drops even when AddExtraPair lays nothing, as on a grid without two free cells.
    --options.keepAddingItems;
    AddExtraPair();
    if (options.keepAddingItems == 0) Sound::Play(u"GLOAM_MATCH_5");
  }
  if (options.gloamGame == 0) return;
  int empty = 0;
  int found = -1;
  for (int k = 0; k < kGloamTargets; ++k) {
    TanglorPiece* target = gloamTargets[k];
    // A slot that never got a target counts as empty too, so the sound number and the end test
    // below still work with fewer targets.
    if (!target || target->leaving != 0) {
      ++empty;
      continue;
    }
    // Two targets may show the same object; the lowest slot still standing goes first, one per
    // match.
    if (found < 0 && target->objectId == piece->objectId) found = k;
  }
  if (empty == kGloamTargets || found < 0) return;
  gloamTargets[found]->StartLeave();
  if (TanglorPiece* overlay = gloamOverlays[found]) overlay->FadeOut(0, 500, nullptr);
  Sound::Play(SPN(u"GLOAM_MATCH_", empty + 1));
  tally.Add(ScoreTally::kGloam, 100 * GetMatchesLeft());
  // The count was taken before this target left, hence the + 1: four empty slots out of five means
  // this was the last.
  const bool targetsRemain = empty + 1 < kGloamTargets;
  if (targetsRemain || !GameOptionOn(GameOption::kHardGloams))
    WakeGloams();
  else
    piece->lastMatch = 1;
}

void TanglorGame::WakeGloams() {
  ++gloamWave;
  const int movers = GameOptionOn(GameOption::kHardGloams) ? 3 : 2;
  int n = 0;
  for (TanglorPiece* gloam : specials[kGloamKind]) {
    if (!gloam || gloam->leaving != 0) continue;
    // The first two or three gloams still present, in list order, become runners; the rest are
    // reset to 0, so no runner carries over from an earlier wave.
    gloam->runner = n++ < movers ? 1 : 0;
    gloam->Wake(gloamWave);
  }
}

std::vector<int> TanglorGame::GloamTargetOrder() const {
  struct Ranked {
    int object, depth;
  };
  std::vector<Ranked> ranked;
  const bool belt = options.OnTheBelt();
  for (int object = 0; object < kObjects; ++object) {
    TanglorPiece* a = boardPieces[0][object];
    TanglorPiece* b = boardPieces[1][object];
    if (!a || a->leaving != 0) continue;
    const bool both = b && b->leaving == 0;
    // On the belt a paired object may have only its layer 0 copy on the board; it still ranks, by
    // that copy's depth alone.
    if (!both && !(belt && objectRole[object] == kPaired)) continue;
    ranked.push_back({object, a->GetDepth() + (both ? b->GetDepth() : 0)});
  }
  // Greatest summed depth comes first, and ties stay in object order, so equal boards give equal
  // targets.
  std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& x, const Ranked& y) { return x.depth > y.depth; });
  std::vector<int> order;
  for (size_t i = 0; i < ranked.size() && i < kMostOrdered; ++i) order.push_back(ranked[i].object);
  return order;
}

// A negative start counts from the end, and a negative span divides the order. With 40 ordered,
// start 2 and span -5 the step is 8, giving places 2, 10, 18, 26 and 34.
int TanglorGame::GloamTargetObject(const std::vector<int>& order, int k) const {
  const int count = static_cast<int>(order.size());
  int start = options.gloamStart;
  if (start < 0) start += count;
  int step = options.gloamSpan;
  if (step < 0) step = count / -step;
  // A place outside the order (a start counted back too far, a long step) holds no target.
  const long place = static_cast<long>(start) + static_cast<long>(step) * k;
  if (place < 0 || place >= count) return -1;
  return order[place];
}

void TanglorGame::CreateGloamTargets() {
  if (options.gloamGame == 0 || !myScript) return;
  // The targets stand where the title does; the next puzzle's title shows again.
  if (Hud().theTitle) Hud().theTitle->Hide();
  const std::vector<int> order = GloamTargetOrder();
  for (int k = 0; k < kGloamTargets; ++k) {
    const int object = GloamTargetObject(order, k);
    if (object < 0) {
      DebugVar2(0, u"TanglorGame: gloam target %d has no object (start %d, span %d, %d ordered)", k + 1,
                options.gloamStart, options.gloamSpan, static_cast<int>(order.size()));
      continue;
    }
    ImageResource* sheet = myScript->GetObjectImage(object, options.split != 0);
    if (!sheet) continue;
    // The target, and a glowing copy behind it; both fade in.
    auto make = [&](int box, int priority) {
      auto* piece = new TanglorPiece(this, cast, sheet);
      piece->objectId = object;
      piece->position = k;
      // Stored from 1 so the first slot is nonzero too: ShowHint resets input for all pieces and
      // keeps it off where this is set.
      piece->gloamTarget = k + 1;
      piece->AllowInput(false);
      ScaleIntoBox(piece, box);
      piece->CenterAt(kTargetX + kTargetStep * k, kTargetY, false);
      piece->LockPriority(priority);
      piece->Hide();
      piece->FadeShow(kTargetFadeMs, 255, nullptr);
      return piece;
    };
    gloamTargets[k] = make(kTargetBox, kTargetPriority);
    TanglorPiece* overlay = make(kOverlayBox, kOverlayPriority);
    const int params[4] = {60, 30, 0, 5};
    for (int slot = 0; slot < 4; ++slot) overlay->SetTransformPreset(18, slot, params[slot]);
    overlay->SetTransform(18, 99, 0);
    gloamOverlays[k] = overlay;
  }
}
