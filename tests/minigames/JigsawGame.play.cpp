// The jigsaw won as a player wins it: the places of the pieces are painted
// on the board in colours, each piece is framed in its colour; the player
// finds a piece by its frame, carries it over the board (where it grows to
// full size) and lets it go on its place. Once the picture is whole, the OK
// button (plain, to be seen at a pixel) shows and ends the puzzle. In
// picture mode (over a plain sheet) a piece is found by its cell's colour,
// every waiting piece must show its whole square apart from the others, and
// the board is found by where the first piece settles; there the HUD's clock
// is read as the player reads it.
#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "tests/play/CellBlob.h"
#include "tests/play/HelpPanel.h"
#include "tests/play/Ink.h"
#include "tests/play/PlayKit.h"
#include "tests/play/WaitForStill.h"

namespace {

namespace jigsawgame {

using play::Rgb;

// The colours of colour mode outside full mode: frames 2 to 7.
const Rgb kColours[] = {{46, 170, 70}, {250, 200, 40}, {150, 70, 200}, {250, 130, 30}, {30, 190, 200}, {236, 90, 170}};
constexpr int kColourCount = 6;
// The board with its frame; the pieces wait left of it and below it.
constexpr play::Box kBoard{355, 172, 972, 640};
constexpr play::Box kWaitingLeft{0, 56, 352, 768};
constexpr play::Box kWaitingBelow{352, 642, 1024, 768};
// The OK button of the HUD, a plain sheet (its four frames of 120 x 56) in
// a row of colours apart from the board's; it shows below the board.
constexpr int kOkX = 663;
constexpr int kOkY = 700;
constexpr int kOkSheetRow = 3;

play::PlaySetup WithPlainOk(play::PlaySetup setup) {
  return setup.PlainShapes("images/interface/HUD/okButton.png", 4, 1, 120, 56, kOkSheetRow);
}

// The box round the points added, and how many they are.
struct PointBox {
  int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1, n = 0;
  void Add(int x, int y) {
    x0 = std::min(x0, x);
    y0 = std::min(y0, y);
    x1 = std::max(x1, x);
    y1 = std::max(y1, y);
    ++n;
  }
  bool Empty() const { return n == 0; }
  int W() const { return x1 - x0 + 1; }
  int H() const { return y1 - y0 + 1; }
};

double Hue(const Rgb& c) {
  const int mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
  if (mx == mn) return 0;
  const double d = mx - mn;
  double h;
  if (mx == c.r)
    h = (c.g - c.b) / d;
  else if (mx == c.g)
    h = 2 + (c.b - c.r) / d;
  else
    h = 4 + (c.r - c.g) / d;
  h *= 60;
  return h < 0 ? h + 360 : h;
}

// The colour a painted place shows: strong, and nearest in hue.
int PlaceColour(const Rgb& c) {
  const int mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
  if (mx - mn < 70 || mx < 120) return -1;
  int best = -1;
  double bestDistance = 14;
  for (int k = 0; k < kColourCount; ++k) {
    double d = std::abs(Hue(c) - Hue(kColours[k]));
    d = std::min(d, 360 - d);
    if (d < bestDistance) bestDistance = d, best = k;
  }
  return best;
}

// The colour of a frame: exactly one of them.
int FrameColour(const Rgb& c) {
  for (int k = 0; k < kColourCount; ++k)
    if (c.Near(kColours[k], 8)) return k;
  return -1;
}

// The painted places of each colour on the board: the blocks (cells) and
// their box.
struct Places {
  std::vector<PointBox> cells;
  PointBox all;
};

std::vector<Places> ReadBoard(const play::Screen& screen) {
  std::vector<Places> places(kColourCount);
  constexpr int kStep = 3;
  // Cells are blocks of one colour, found row by row: a point joins the
  // block it touches.
  for (int y = kBoard.y0; y < kBoard.y1; y += kStep)
    for (int x = kBoard.x0; x < kBoard.x1; x += kStep) {
      const int k = PlaceColour(screen.At(x, y));
      if (k < 0) continue;
      Places& p = places[k];
      p.all.Add(x, y);
      PointBox* home = nullptr;
      for (PointBox& cell : p.cells)
        if (x >= cell.x0 - kStep && x <= cell.x1 + kStep && y >= cell.y0 - kStep && y <= cell.y1 + kStep) home = &cell;
      if (!home) {
        p.cells.emplace_back();
        home = &p.cells.back();
      }
      home->Add(x, y);
    }
  // A block's rounded top row may start a block of its own before the rows
  // below reach out to it: blocks that touch are one.
  auto touch = [](const PointBox& a, const PointBox& b) {
    return a.x0 <= b.x1 + kStep && b.x0 <= a.x1 + kStep && a.y0 <= b.y1 + kStep && b.y0 <= a.y1 + kStep;
  };
  for (Places& p : places) {
    for (size_t i = 0; i < p.cells.size(); ++i)
      for (size_t j = i + 1; j < p.cells.size();) {
        if (!touch(p.cells[i], p.cells[j])) {
          ++j;
          continue;
        }
        PointBox& a = p.cells[i];
        const PointBox b = p.cells[j];
        a = {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1), a.n + b.n};
        p.cells.erase(p.cells.begin() + static_cast<long>(j));
        j = i + 1;
      }
    p.cells.erase(std::remove_if(p.cells.begin(), p.cells.end(), [](const PointBox& b) { return b.n < 40; }),
                  p.cells.end());
  }
  return places;
}

// How much of each colour's places still shows.
std::vector<int> PlacesShowing(const play::Screen& screen) {
  std::vector<int> counts(kColourCount, 0);
  for (int y = kBoard.y0; y < kBoard.y1; y += 4)
    for (int x = kBoard.x0; x < kBoard.x1; x += 4) {
      const int k = PlaceColour(screen.At(x, y));
      if (k >= 0) ++counts[k];
    }
  return counts;
}

// The frames of each colour anywhere on the screen.
std::vector<PointBox> ReadFrames(const play::Screen& screen) {
  // A frame is one ring of its colour; a picture may hold a few pixels of
  // that colour too (a lantern, a roof): each colour's largest connected
  // part is its frame.
  constexpr int kTop = 50, kW = 1024, kH = 768 - kTop;
  std::vector<int> colour(static_cast<size_t>(kW) * kH, -1);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) colour[static_cast<size_t>(y) * kW + x] = FrameColour(screen.At(x, y + kTop));
  std::vector<PointBox> frames(kColourCount);
  std::vector<std::pair<int, int>> todo;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const int k = colour[static_cast<size_t>(y) * kW + x];
      if (k < 0) continue;
      PointBox part;
      colour[static_cast<size_t>(y) * kW + x] = -1;
      todo.assign(1, {x, y});
      while (!todo.empty()) {
        const auto [px, py] = todo.back();
        todo.pop_back();
        part.Add(px, py + kTop);
        for (int ny = std::max(py - 1, 0); ny <= std::min(py + 1, kH - 1); ++ny)
          for (int nx = std::max(px - 1, 0); nx <= std::min(px + 1, kW - 1); ++nx) {
            int& c = colour[static_cast<size_t>(ny) * kW + nx];
            if (c != k) continue;
            c = -1;
            todo.push_back({nx, ny});
          }
      }
      if (part.n > frames[k].n) frames[k] = part;
    }
  return frames;
}

// Every group found by its frame and carried to its places; with shotAfter
// the screen is kept once that many groups lie home.
void PlaceEveryPiece(play::Player& play, int shotAfter) {
  play.MoveTo(1010, 760);
  // The screen fades in over a second once its pictures are made, which on a
  // busy machine takes a while of the game's clock too: the board is read
  // when it stands still showing the places.
  auto colours = [](const std::vector<Places>& board) {
    return std::count_if(board.begin(), board.end(), [](const Places& p) { return !p.cells.empty(); });
  };
  const std::vector<Places> board =
      ReadBoard(play::WaitForStill(play, "the board shows the pieces' places in colours", {0, 60, 1024, 768}, 300,
                                   [&colours](const play::Screen& s) { return colours(ReadBoard(s)) >= 2; }));
  for (int attempt = 0; attempt < 40; ++attempt) {
    play.MoveTo(1010, 760);
    play.Frames(2);
    const play::Screen screen = play.Look();
    const std::vector<int> showing = PlacesShowing(screen);
    const std::vector<PointBox> frames = ReadFrames(screen);
    int colour = -1;
    for (int k = 0; k < kColourCount && colour < 0; ++k)
      if (!board[k].cells.empty() && showing[k] * 4 > board[k].all.n / 4 && frames[k].n > 20) colour = k;
    if (colour < 0) return;
    int home = 0;
    for (int k = 0; k < kColourCount; ++k) home += !board[k].cells.empty() && showing[k] * 4 <= board[k].all.n / 4;
    if (home == shotAfter) {
      play.GameMs(600);
      play.Screenshot("jigsaw-half-built");
      shotAfter = -1;
    }
    const Places& places = board[colour];
    const PointBox& frame = frames[colour];
    // The frame lies 3 pixels round the pieces; the painted blocks 4 inside
    // their cells.
    const double scale = std::clamp((frame.W() - 6.0) / (places.all.W() + 8.0), 0.45, 1.05);
    const PointBox& cell = places.cells.front();
    const int toX = (cell.x0 + cell.x1) / 2, toY = (cell.y0 + cell.y1) / 2;
    const int fromX = frame.x0 + 3 + static_cast<int>((toX - places.all.x0 + 4) * scale);
    const int fromY = frame.y0 + 3 + static_cast<int>((toY - places.all.y0 + 4) * scale);
    play.Drag(fromX, fromY, toX, toY, 16, 500);
    play.GameMs(900);
  }
  play.Fail("the pieces could not all be placed");
}

// The pieces of a picture cut 4 x 3 (its cells 150 pixels a side), over a
// plain sheet: each piece is its cell's colour. Nothing marks the board, so
// the first piece is carried to the middle of the board's frame and settles
// home; where it settled shows where the board's cells are.
constexpr int kPictureCols = 4, kPictureRows = 3, kPictureCell = 150;

auto ShowsCell(int column, int row) {
  return [colour = play::SheetColour(column, row)](const Rgb& c) { return c.Near(colour, 12); };
}

play::Screen StillBoard(play::Player& play) {
  play.MoveTo(1010, 760);
  // Below the HUD, whose clock ticks on.
  return play::WaitForStill(play, "the pieces at rest", {0, 60, 1024, 768}, 300);
}

// Where the piece of cell (c, r) waits: the box of its colour left of the
// board or below it (empty: x1 <= x0).
play::Box Waiting(const play::Screen& screen, int c, int r) {
  const play::Box left = play::Extent(screen, kWaitingLeft, ShowsCell(c, r));
  return left.x1 > left.x0 ? left : play::Extent(screen, kWaitingBelow, ShowsCell(c, r));
}

// Every piece waits whole: its square, all of it its colour, inside the
// window below the HUD, apart from the others, all of one size.
void CheckPiecesWaitWhole(play::Player& play, const play::Screen& screen) {
  std::vector<play::Box> shown;
  for (int r = 0; r < kPictureRows; ++r)
    for (int c = 0; c < kPictureCols; ++c) {
      const play::Box box = Waiting(screen, c, r);
      const int w = box.x1 - box.x0, h = box.y1 - box.y0;
      play.Check(w > kPictureCell / 4 && std::abs(w - h) <= 2, "a waiting piece showing its whole square");
      int filled = 0;
      for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) filled += ShowsCell(c, r)(screen.At(x, y)) ? 1 : 0;
      play.Check(filled * 100 >= w * h * 97, "a waiting piece not covered in part");
      play.Check(box.x0 > 0 && box.y0 >= 54 && box.x1 < 1024 && box.y1 < 768, "a waiting piece inside the window");
      for (const play::Box& other : shown) {
        play.Check(box.x0 >= other.x1 || other.x0 >= box.x1 || box.y0 >= other.y1 || other.y0 >= box.y1,
                   "waiting pieces apart");
        play.Check(std::abs(w - (other.x1 - other.x0)) <= 2, "waiting pieces of one size");
      }
      shown.push_back(box);
    }
}

void PlacePictureCells(play::Player& play) {
  CheckPiecesWaitWhole(play, StillBoard(play));
  int originX = 0, originY = 0;
  bool first = true;
  // A cell of the picture's middle first: it lies nearest the board's.
  std::vector<std::pair<int, int>> cells{{1, 1}};
  for (int r = 0; r < kPictureRows; ++r)
    for (int c = 0; c < kPictureCols; ++c)
      if (c != 1 || r != 1) cells.push_back({c, r});
  for (auto [c, r] : cells) {
    const play::Screen screen = StillBoard(play);
    const play::Box waiting = Waiting(screen, c, r);
    if (waiting.x1 <= waiting.x0) play.Fail("a piece of every cell waiting");
    const int fromX = (waiting.x0 + waiting.x1) / 2, fromY = (waiting.y0 + waiting.y1) / 2;
    int toX, toY;
    if (first) {
      // The board's middle, less the way from there to the cell's.
      toX = (kBoard.x0 + kBoard.x1 - kPictureCols * kPictureCell) / 2 + c * kPictureCell + kPictureCell / 2;
      toY = (kBoard.y0 + kBoard.y1 - kPictureRows * kPictureCell) / 2 + r * kPictureCell + kPictureCell / 2;
    } else {
      toX = originX + c * kPictureCell + kPictureCell / 2;
      toY = originY + r * kPictureCell + kPictureCell / 2;
    }
    play.Drag(fromX, fromY, toX, toY, 16, 500);
    const play::Box home = play::Extent(StillBoard(play), kBoard, ShowsCell(c, r));
    if (home.x1 - home.x0 < kPictureCell - 20 || home.y1 - home.y0 < kPictureCell - 20)
      play.Fail("a piece dropped near its place settled there at full size");
    if (first) {
      originX = (home.x0 + home.x1) / 2 - c * kPictureCell - kPictureCell / 2;
      originY = (home.y0 + home.y1) / 2 - r * kPictureCell - kPictureCell / 2;
      first = false;
    } else if (std::abs((home.x0 + home.x1) / 2 - toX) > 4 || std::abs((home.y0 + home.y1) / 2 - toY) > 4) {
      play.Fail("a piece settled on its own cell of the board");
    }
  }
}

void PressOk(play::Player& play, int puzzle) {
  // The button fades in beside the whole picture: its plain colour in full,
  // and none of it over the board, whose picture stays whole to be seen.
  play.MoveTo(1010, 760);
  const play::Rgb ok = play::SheetColour(0, kOkSheetRow);
  play.WaitForPixel(kOkX, kOkY, ok);
  const play::Box over = play::Extent(play.Look(), kBoard, [&ok](play::Rgb c) { return c.Near(ok, 8); });
  play.Check(over.x1 <= over.x0, "the OK clear of the finished picture");
  play.Click(kOkX, kOkY);
  play.WaitForAttempt("Jigsaw", play::HistoryLine::kWon);
  play.Quit();
  play.ExpectWon("Jigsaw", puzzle);
}

// The HUD's clock of free play (cfg/common.cfg "scoreTotal"): m:ss in the
// bold font at 18 points, cream on its well.
std::optional<int> ShownClock(play::Player& play) {
  play.MoveTo(1010, 760);
  play.Frames(1);
  return play::ReadMinutesSeconds(play.Look(), {678, 12, 824, 46}, {255, 244, 214}, "fonts/DejaVuSans-Bold.ttf", 18);
}

std::string Shown(const std::optional<int>& seconds) {
  return seconds ? std::to_string(*seconds / 60) + ":" + std::to_string(*seconds % 60) : "no clock";
}

void WinWithOk(play::Player& play, int puzzle, int shotAfter = -1) {
  PlaceEveryPiece(play, shotAfter);
  PressOk(play, puzzle);
}

}  // namespace jigsawgame

}  // namespace

PLAY_SCENARIO(
    JigsawGame, SingleCellsFoundByColour,
    jigsawgame::WithPlainOk(play::PlaySetup().InWindowBy("tiles-screenshots.sh").Game(13).Puzzle(11).Seed(3))) {
  play.WaitForCaption("Jigsaw");
  jigsawgame::WinWithOk(play, 11, 3);
}

PLAY_SCENARIO(JigsawGame, RandomRegionsFoundByColour,
              jigsawgame::WithPlainOk(play::PlaySetup().Game(13).Puzzle(12).Seed(5))) {
  play.WaitForCaption("Jigsaw");
  jigsawgame::WinWithOk(play, 12);
}

// Picture mode, the first puzzle as shipped: twelve single cells, nothing
// painted on the board. The HUD's clock stands at 0:00 through the help and
// until the first drop, counts the placing (seconds of the game's own clock),
// stands once the picture is whole, and what it shows then is the best time
// written.
PLAY_SCENARIO(JigsawGame, PictureCellsPlacedByTheirPicture,
              jigsawgame::WithPlainOk(play::PlaySetup().Game(13).Puzzle(1).Seed(3).PlainSheet(
                  "images/jigsaw/pc1.jpg", jigsawgame::kPictureCols, jigsawgame::kPictureRows, jigsawgame::kPictureCell,
                  jigsawgame::kPictureCell))) {
  play.WaitForCaption("Jigsaw");
  // The first puzzle opens with its help in every mode.
  play::CloseHelp(play, 1);
  play.GameMs(1500);
  const std::optional<int> before = jigsawgame::ShownClock(play);
  play.Check(before == 0, "0:00 before the first move, not " + jigsawgame::Shown(before));
  jigsawgame::PlacePictureCells(play);
  const std::optional<int> whole = jigsawgame::ShownClock(play);
  play.Check(whole.value_or(0) >= 5, "the clock counted the placing: " + jigsawgame::Shown(whole));
  play.GameMs(2500);
  const std::optional<int> later = jigsawgame::ShownClock(play);
  play.Check(later == whole, "the clock stands once the picture is whole: " + jigsawgame::Shown(whole) + " then " +
                                 jigsawgame::Shown(later));
  jigsawgame::PressOk(play, 1);
  play.Check(play.Progress().BestTime(13, 1) == whole,
             "the best time written is the one shown, " + jigsawgame::Shown(whole));
}
