// The odd-ones-out variant: the singles lie behind the pairs, and a paired
// piece cannot be taken away or dragged, so a single it covers whole could
// never be clicked. Each single keeps a part of it in view.
#include <algorithm>

#include "tanglor3/shell/TanglorGame.h"
#include "tanglor3/shell/TanglorPiece.h"

namespace {

// Pixels between two points looked at.
constexpr int kLookStep = 4;
// At least this part of a single's picture shows.
constexpr int kShownPart = 5;

namespace tanglorgamereach {
// A single placed again this often at most before it is laid in front.
constexpr int kPlaceTries = 50;
}  // namespace tanglorgamereach

// In front of every paired piece (they lie at 48 and deeper).
constexpr int kFrontDepth = 40;

bool Overlap(const Rectangle& a, const Rectangle& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

Rectangle Bounds(TanglorPiece* piece) {
  return Rectangle(static_cast<int16_t>(piece->GetScaledX()), static_cast<int16_t>(piece->GetScaledY()),
                   static_cast<int16_t>(piece->GetScaledWidth()), static_cast<int16_t>(piece->GetScaledHeight()));
}

}  // namespace

bool TanglorGame::InReach(TanglorPiece* single) {
  const Rectangle area = Bounds(single);
  std::vector<TanglorPiece*> covers;
  for (int layer = 0; layer < kLayers; ++layer)
    for (TanglorPiece* piece : boardPieces[layer])
      if (piece && piece->single == 0 && piece->GetPriority() <= single->GetPriority() && Overlap(Bounds(piece), area))
        covers.push_back(piece);
  int opaque = 0;
  int shown = 0;
  for (int y = area.y + kLookStep / 2; y < area.y + area.h; y += kLookStep)
    for (int x = area.x + kLookStep / 2; x < area.x + area.w; x += kLookStep) {
      if (!single->OnPixel(x, y)) continue;
      ++opaque;
      const bool covered = std::any_of(covers.begin(), covers.end(), [x, y](TanglorPiece* piece) {
        return piece->Contains(x, y) && piece->OnPixel(x, y);
      });
      shown += covered ? 0 : 1;
    }
  return opaque == 0 || shown * kShownPart >= opaque;
}

void TanglorGame::KeepSinglesInReach() {
  for (TanglorPiece* single : boardPieces[0]) {
    if (!single || single->single == 0) continue;
    for (int tries = 0; tries < tanglorgamereach::kPlaceTries && !InReach(single); ++tries) PlacePiece(single);
    if (!InReach(single)) single->SetDepth(kFrontDepth);
    single->RememberBounds();
  }
}
