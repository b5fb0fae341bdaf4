// The main puzzle's grid and odd-ones-out puzzles won as a player wins them.
//
// The grid: the quest's step 15 as a new player gets it (music and help
// scenes on, the shipped catalogue pictures). Every piece stands upright in
// a socket of the grid board, apart from the others: the player tells the
// pieces from the board picture, and a pair by two pieces that show the same
// pixels. The win's results pay no bonus for laps the belt never ran.
//
// The odd ones out: free play's puzzle 20 (every object a plain square of
// its own colour); a colour seen in one piece only is an odd one, clicked.
//
// The window script tests/extra/tanglor-runs-screenshots.sh compares both
// boards with their golden pictures.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "tanglor3/shell/MyScript.h"
#include "tests/play/HelpPanel.h"
#include "tests/play/PlayKit.h"
#include "tests/play/WaitForStill.h"
#include "tests/shell/QuestScreens.h"
#include "tests/shell/TanglorMatcher.h"

namespace {

using play::CloseHelp;
using questscreens::WaitForOk;

namespace tanglorgrid {

constexpr const char* kScript = "tanglor-runs-screenshots.sh";

}  // namespace tanglorgrid

// The grid board: its picture and where it stands.
constexpr const char* kBoardPicture = "images/MiniGames/Tanglor/GridLock.png";
constexpr int kBoardX = 0, kBoardY = 90, kBoardW = 1000, kBoardH = 600;
constexpr play::Region kBoard{kBoardX, kBoardY, kBoardX + kBoardW, kBoardY + kBoardH};
// A socket's golden rim: warmer (its red further above its blue) than the
// teal board a few pixels off it, in the glow and in the dark corners alike.
constexpr int kRimWarmth = 8;
constexpr int kRimReach = 4;
// A rim's bounds, about 70 pixels square.
constexpr int kLeastRim = 60, kMostRim = 80;
// A piece stands centred in its socket, 51 pixels square at most.
constexpr int kHalfPiece = 26;
// A pixel that far from the board's (the sum over the channels) is a piece's.
constexpr int kPieceContrast = 60;
// A socket this many pixels of a piece holds one (a letter over its edge shows less).
constexpr int kLeastPiece = 300;
// Two pixels of one picture (the sum over the channels) differ by less.
constexpr int kSamePixel = 12;
// Two copies of one picture show the same in most of the smaller's pixels
// (over 60 % when a letter lies over one); two objects apart in few (under 25 %).
constexpr int kSameCopyPercent = 40;
// Reads of the board before the pairs run out: a few suffice (each clears
// what it shows); the scenario's bound ends a game that stalls.
constexpr int kGridRounds = 40;

// The sockets the board picture shows: the middles of its golden rims.
std::vector<play::Region> Sockets(const play::Screen& board) {
  auto warmth = [&board](int x, int y) {
    const play::Rgb c = board.At(x, y);
    return c.r - c.b;
  };
  std::vector<char> rim(kBoardW * kBoardH, 0);
  for (int y = kRimReach; y < kBoardH - kRimReach; ++y)
    for (int x = kRimReach; x < kBoardW - kRimReach; ++x) {
      const int around = warmth(x - kRimReach, y) + warmth(x + kRimReach, y) + warmth(x, y - kRimReach) +
                         warmth(x, y + kRimReach);
      rim[y * kBoardW + x] = 4 * warmth(x, y) - around > 4 * kRimWarmth;
    }
  std::vector<play::Region> sockets;
  std::vector<int> stack;
  for (int start = 0; start < kBoardW * kBoardH; ++start) {
    if (!rim[start]) continue;
    int x0 = kBoardW, y0 = kBoardH, x1 = 0, y1 = 0;
    rim[start] = 0;
    stack.assign(1, start);
    while (!stack.empty()) {
      const int at = stack.back();
      stack.pop_back();
      const int x = at % kBoardW, y = at / kBoardW;
      x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= kBoardW || ny >= kBoardH || !rim[ny * kBoardW + nx]) continue;
          rim[ny * kBoardW + nx] = 0;
          stack.push_back(ny * kBoardW + nx);
        }
    }
    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
    if (w < kLeastRim || w > kMostRim || h < kLeastRim || h > kMostRim) continue;
    const int cx = kBoardX + (x0 + x1) / 2, cy = kBoardY + (y0 + y1) / 2;
    sockets.push_back({cx - kHalfPiece, cy - kHalfPiece, cx + kHalfPiece, cy + kHalfPiece});
  }
  return sockets;
}

struct Spot {
  int x = 0, y = 0;
};

// What a socket shows: whether each pixel of its square is a piece's.
struct Seen {
  play::Region square;
  std::vector<char> piece;
  int pixels = 0;
};

Seen Look(const play::Screen& screen, const play::Screen& board, const play::Region& square) {
  Seen seen{square, {}, 0};
  for (int y = square.y0; y < square.y1; ++y)
    for (int x = square.x0; x < square.x1; ++x) {
      const play::Rgb s = screen.At(x, y), b = board.At(x - kBoardX, y - kBoardY);
      const bool piece = std::abs(s.r - b.r) + std::abs(s.g - b.g) + std::abs(s.b - b.b) > kPieceContrast;
      seen.piece.push_back(piece);
      seen.pixels += piece;
    }
  return seen;
}

// Where a's piece shows the same as b's lying (dx, dy) off it in b's
// square (a row's rounding may set a copy a pixel off), as a mask of a's.
std::vector<char> Agreeing(const play::Screen& screen, const Seen& a, const Seen& b, int dx, int dy) {
  const int w = a.square.x1 - a.square.x0;
  std::vector<char> same(a.piece.size(), 0);
  for (size_t i = 0; i < a.piece.size(); ++i) {
    if (!a.piece[i]) continue;
    const int x = static_cast<int>(i) % w, y = static_cast<int>(i) / w;
    const play::Rgb p = screen.At(a.square.x0 + x, a.square.y0 + y);
    const play::Rgb q = screen.At(b.square.x0 + x + dx, b.square.y0 + y + dy);
    same[i] = std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) < kSamePixel;
  }
  return same;
}

// How much alike two sockets' pieces are: the percent of the smaller
// piece's pixels that the other shows the same, at the offset that shows
// most (a letter lying over one copy hides a part of it, never more).
struct Likeness {
  int percent = 0, dx = 0, dy = 0;
};
Likeness Alike(const play::Screen& screen, const Seen& a, const Seen& b) {
  Likeness best;
  const int smaller = std::max(std::min(a.pixels, b.pixels), 1);
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const std::vector<char> same = Agreeing(screen, a, b, dx, dy);
      const int percent = 100 * static_cast<int>(std::count(same.begin(), same.end(), 1)) / smaller;
      if (percent > best.percent) best = {percent, dx, dy};
    }
  return best;
}

// Where to press a's copy: its pixel deepest inside the part that shows the
// picture (not a letter lying over it).
Spot PressPoint(const play::Screen& screen, const Seen& a, const Seen& b, int dx, int dy) {
  const std::vector<char> mask = Agreeing(screen, a, b, dx, dy);
  const int w = a.square.x1 - a.square.x0, h = a.square.y1 - a.square.y0;
  std::vector<int> depth(mask.size(), 0);
  for (int pass = 0; pass < 2; ++pass)
    for (int k = 0; k < w * h; ++k) {
      const int i = pass == 0 ? k : w * h - 1 - k;
      if (!mask[i]) continue;
      const int x = i % w, y = i / w, step = pass == 0 ? -1 : 1;
      const int sx = x + step, sy = y + step;
      const int along = sx >= 0 && sx < w ? depth[y * w + sx] : 0;
      const int across = sy >= 0 && sy < h ? depth[sy * w + x] : 0;
      depth[i] = pass == 0 ? std::min(along, across) + 1 : std::min({depth[i], along + 1, across + 1});
    }
  const size_t deepest = std::max_element(depth.begin(), depth.end()) - depth.begin();
  return {a.square.x0 + static_cast<int>(deepest) % w, a.square.y0 + static_cast<int>(deepest) / w};
}

// The pairs the grid shows, each copy's press point: two sockets each the
// other's likest, and alike enough.
std::vector<std::array<Spot, 2>> GridPairs(const play::Screen& screen, const play::Screen& board,
                                           const std::vector<play::Region>& sockets) {
  std::vector<Seen> held;
  for (const play::Region& square : sockets)
    if (Seen seen = Look(screen, board, square); seen.pixels >= kLeastPiece) held.push_back(std::move(seen));
  const size_t n = held.size();
  std::vector<int> best(n, -1);
  std::vector<Likeness> likest(n);
  for (size_t i = 0; i < n; ++i)
    for (size_t j = 0; j < n; ++j)
      if (i != j)
        if (const Likeness like = Alike(screen, held[i], held[j]); like.percent > likest[i].percent)
          likest[i] = like, best[i] = static_cast<int>(j);
  std::vector<std::array<Spot, 2>> pairs;
  for (size_t i = 0; i < n; ++i) {
    const int j = best[i];
    if (j <= static_cast<int>(i) || best[j] != static_cast<int>(i) || likest[i].percent < kSameCopyPercent) continue;
    const Likeness& like = likest[i];
    pairs.push_back({PressPoint(screen, held[i], held[j], like.dx, like.dy),
                     PressPoint(screen, held[j], held[i], -like.dx, -like.dy)});
  }
  return pairs;
}

// Clicks the pairs the grid shows until the game logs its win (the "ATRACK"
// line of the last pair): the board is read once it stands still, and every
// pair it shows is clicked. Answers the pairs clicked.
int ClearGrid(play::Player& play) {
  const play::Screen board = play::Screen::Picture(kBoardPicture);
  const std::vector<play::Region> sockets = Sockets(board);
  play.Check(sockets.size() == 71, "the board shows its 71 sockets: " + std::to_string(sockets.size()));
  const size_t from = play.Log().size();
  int clicked = 0;
  for (int round = 0; round < kGridRounds && play.Log().find("ATRACK", from) == std::string::npos; ++round) {
    play.MoveTo(1010, 760);
    const play::Screen screen = play::WaitForStill(play, "the grid at rest", kBoard, 150);
    for (const auto& pair : GridPairs(screen, board, sockets)) {
      play.Click(pair[0].x, pair[0].y);
      play.Click(pair[1].x, pair[1].y);
      ++clicked;
    }
  }
  return clicked;
}

}  // namespace

// The quest's step 15 (its game 107, puzzle 5) as a new player gets it, on
// a board of a seed of its own: the helps before play closed by their
// buttons, the 18 pairs clicked away, the results, OK, the step's closing
// help and the next step's game. No mistake and no lap bonus: the new total is the
// accuracy bonus alone (100 %: 20 x 20 x 25).
PLAY_SCENARIO(TanglorGame, GridQuestStepWonAsShipped,
              play::PlaySetup()
                  .AsShipped()
                  .InWindowBy(tanglorgrid::kScript)
                  .Game(9)
                  .Puzzle(15)
                  .Seed(0)
                  .Edit("cfg/minigames/tanglor.cfg", "Puzzle5", "seed1", "5")
                  .Bound(150)) {
  CloseHelp(play, 1);
  CloseHelp(play, 2);
  play.WaitForLog("TanglorGame: puzzle 5 laid, play begins");
  play.MoveTo(1010, 760);
  play::WaitForStill(play, "the grid at rest", kBoard, 150);
  play.Screenshot("tanglor-grid");
  play.Check(ClearGrid(play) >= 18, "the 18 pairs were clicked away");
  play.WaitForAttempt("TanglorGame", play::HistoryLine::kWon);
  WaitForOk(play);
  play::WaitForStill(play, "the results at rest", play::kWholeScreen, 150);
  play.Screenshot("tanglor-grid-results");
  play.Click(questscreens::kOkX, questscreens::kOkY);
  CloseHelp(play, 9993);
  play.WaitForFlow("the quest's step 16", [](const MyScript& flow) { return flow.GetFlow().currentPuzzle == 16; });
  play.WaitForCaption("JigsawGame");
  play.Quit();
  play.ExpectWon("TanglorGame", 5);
  const play::ProgressFile progress = play.Progress();
  play.Check(progress.Value("game9", "curPuzzle") == "6", "the main puzzle goes on at its puzzle 6");
  play.Check(progress.Value("game9", "curScore") == "10000",
             "the total is the accuracy bonus alone: " + progress.Value("game9", "curScore"));
  play.Check(progress.Value("game9", "replays") == "0", "no replay counted");
}

// Free play's puzzle 20: twelve pairs and twelve odd ones; each odd one is
// clicked, and the last wins. The HUD's label shows the task.
PLAY_SCENARIO(
    TanglorGame, OddOnesOutWonByClicks,
    TanglorMatcher::PlainObjects(play::PlaySetup().InWindowBy(tanglorgrid::kScript).Game(17).Puzzle(20).Seed(1))) {
  play.WaitForLog("TanglorGame: puzzle 20 laid, play begins", 60);
  play.MoveTo(1010, 760);
  play::WaitForStill(play, "the board at rest", {12, 56, 1012, 656}, 150);
  play.Screenshot("tanglor-odd-ones");
  TanglorMatcher matcher(play);
  play.Check(matcher.ClearSingles() >= 12, "the 12 odd ones were clicked");
  play.WaitForAttempt("TanglorGame", play::HistoryLine::kWon);
  play.Quit();
  play.ExpectWon("TanglorGame", 20);
  play.Check(play.Progress().Stat(17, 20) == 'c', "puzzle 20 solved once in the .plr");
}
