#pragma once
// The things that lie on a picture the game draws as it is (a backdrop):
// each part of the screen that differs from that picture, found whole as the
// box round its pixels. Pieces waiting on their tray are read this way, and
// so is whether each of them shows whole and apart from the others.
#include <vector>

#include "tests/play/CellBlob.h"
#include "tests/play/Player.h"

namespace play {

struct ScreenPart {
  Box box;
  int pixels = 0;
};

// Within box: the pixels whose largest channel differs by more than
// threshold from the picture behind (the screen's (x, y) showing the
// picture's (x - dx, y - dy)); pixels at most join apart (either way) belong
// to one part. Parts in the order of their first pixel, row by row.
std::vector<ScreenPart> PartsOver(const Screen& screen, const Screen& behind, int dx, int dy, Box box, int threshold,
                                  int join);

}  // namespace play
