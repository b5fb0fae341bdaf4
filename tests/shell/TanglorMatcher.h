#pragma once
// The main puzzle's pairs found on the screen and clicked away, as a player
// finds them. PlainObjects cuts the object catalogue to kKinds pictures and
// makes each a plain square of a colour of its own, so every object shows as
// one flat colour wherever its copies lie, turned and scaled, over the veiled
// picture and under one another. A kind whose pixels lie further apart than
// one picture can reach (its diagonal at its largest) shows two copies: a
// pair. Each copy is clicked at its pixel deepest inside its own colour (a
// piece takes a press only on its own pixels, and the edges blend).
//
// The board is read only when it stands still: a flight, a hint or a
// selection moves pieces, and a flying piece lets a press through to what
// lies under it (a shaking one takes it). A piece that keeps moving (a
// selection that went wrong) is left alone: the next pair clicked drops it.
#include <algorithm>
#include <array>
#include <bitset>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/play/PlayKit.h"

class TanglorMatcher {
 public:
  // Object kinds: enough for puzzle 1 (8 pairs, 20 singles), each of a colour apart.
  static constexpr int kKinds = 32;
  // The most kinds the sheet colours tell apart (greys left out).
  static constexpr int kMostKinds = 56;

  // The setup with the catalogue cut to kKinds objects, each a plain square.
  static play::PlaySetup PlainObjects(play::PlaySetup setup) { return PlainObjects(std::move(setup), kKinds); }
  // The same with `kinds` objects (at most kMostKinds), for puzzles that lay more.
  static play::PlaySetup PlainObjects(play::PlaySetup setup, int kinds) {
    setup.Edit("cfg/gameobjects.cfg", "Objects", "good", std::to_string(kinds))
        .Edit("cfg/gameobjects.cfg", "Objects", "other", "0");
    for (int kind = 0; kind < kinds; ++kind)
      setup.PlainSheet("images/objects/good/i" + std::to_string(kind + 1) + ".png", 1, 1, kPicture, kPicture,
                       Colours()[kind]);
    return setup;
  }

  explicit TanglorMatcher(play::Player &play) : _play(play) {}

  // Clicks one pair the board shows, once it can tell one: answers whether it did.
  bool ClickPair() {
    for (int round = 0; round < kRounds; ++round) {
      const std::vector<Spot> spots = Choose(Read());
      for (const Spot &spot : spots) _play.Click(spot.x, spot.y);
      _play.MoveTo(kAwayX, kAwayY);
      if (spots.size() == 2) return true;
    }
    return false;
  }

  // Drags the piece that shows most of itself (a pair's copy when one is
  // told) to (toX, toY): answers whether one was seen.
  bool DragPiece(int toX, int toY) {
    const Board board = Read();
    const auto best = std::max_element(board.begin(), board.end(),
                                       [](const Piece &a, const Piece &b) { return a.depth < b.depth; });
    if (best == board.end() || best->depth < kDeepEnough) return false;
    const std::vector<Spot> pair = Choose(board);
    const Spot from = pair.empty() ? best->deepest : pair.front();
    _play.Drag(from.x, from.y, toX, toY);
    _play.MoveTo(kAwayX, kAwayY);
    return true;
  }

  // The belt's slices: each paired object's partner rides the belt a while.
  // A board piece whose colour rides a slice far enough from the belt's left
  // end (where the riders are swallowed) is clicked alone; the game takes the
  // rider with it. The board is read in two looks a moment apart and only a
  // piece that stood still is clicked, without waiting for the flights
  // elsewhere to end: the riders move on. Answers the pieces clicked.
  int ClearAgainstSlices() {
    _wonFrom = _play.Log().size();
    std::vector<int> resting(kMostKinds, 0);
    int clicks = 0;
    for (int round = 0; round < kSliceRounds && !Won(); ++round) {
      _play.MoveTo(kAwayX, kAwayY);
      const std::vector<int> before = Labels(_play.Look());
      _play.GameMs(kStillMs);
      const play::Screen screen = _play.Look();
      const Board board = Pieces(Labels(screen), before);
      const std::vector<bool> riding = SliceRiders(screen);
      const Piece *best = nullptr;
      for (const Piece &piece : board)
        if (!piece.moving && piece.depth >= kDeepEnough && riding[piece.kind] && resting[piece.kind] == 0 &&
            (!best || piece.depth > best->depth))
          best = &piece;
      for (int &rounds : resting) rounds = std::max(rounds - 1, 0);
      if (!best) continue;
      _play.Click(best->deepest.x, best->deepest.y);
      // A piece that stays after its click is not clicked again at once: a
      // run of mistakes pauses the game.
      resting[best->kind] = kRestRounds;
      ++clicks;
    }
    return clicks;
  }

  // The hint asked for by its button at (hintX, hintY): the pair it shows,
  // told as the kind of two still pieces whose plain colour is gone (they
  // glow), is clicked where each shows while it shakes. Answers the kind
  // clicked, or -1 when no pair glowed.
  int ClickHintedPair(int hintX, int hintY) {
    const Board still = Read();
    _play.Click(hintX, hintY);
    _play.MoveTo(kAwayX, kAwayY);
    for (int look = 0; look < kHintLooks; ++look) {
      _play.GameMs(kStillMs);
      const std::vector<int> labels = Labels(_play.Look());
      std::vector<int> shown(kMostKinds, 0);
      for (int label : labels)
        if (label >= 0) ++shown[label];
      for (int kind = 0; kind < kMostKinds; ++kind) {
        std::vector<const Piece *> pair;
        int before = 0;
        for (const Piece &piece : still)
          if (piece.kind == kind) pair.push_back(&piece), before += piece.pixels;
        if (pair.size() != 2 || 2 * shown[kind] > before) continue;
        for (const Piece *piece : pair) {
          // The shake takes a piece a few pixels each way: a spot deeper than that stays on it.
          if (piece->depth <= kHintShake) _play.Fail("a hinted piece shows too little to be clicked while it shakes");
          _play.Click(piece->deepest.x, piece->deepest.y);
        }
        _play.MoveTo(kAwayX, kAwayY);
        return kind;
      }
    }
    return -1;
  }

  // A part of the screen read as no piece from now on (pictures that show
  // an object but take no press, such as the gloam targets).
  void Ignore(int x0, int y0, int x1, int y1) { _ignored.push_back({x0, y0, x1, y1}); }

  // Clicks the pairs the board shows until the game logs its win (the
  // "ATRACK" line of the last pair); answers how many pairs were clicked.
  int ClearBoard() {
    _wonFrom = _play.Log().size();
    int pairs = 0;
    for (int round = 0; round < kRounds && !Won(); ++round) {
      const std::vector<Spot> spots = Choose(Read());
      for (const Spot &spot : spots) _play.Click(spot.x, spot.y);
      _play.MoveTo(kAwayX, kAwayY);
      pairs += spots.size() == 2 ? 1 : 0;
    }
    return pairs;
  }

  // The odd ones out: each kind the board shows in one piece only (a pair
  // shows two of its colour) is clicked, until the game logs its win (the
  // "ATRACK" line of the last); answers the pieces clicked.
  int ClearSingles() {
    _wonFrom = _play.Log().size();
    int clicks = 0;
    for (int round = 0; round < kRounds && !Won(); ++round) {
      const Board board = Read();
      std::vector<int> pieces(kMostKinds, 0);
      for (const Piece &piece : board) ++pieces[piece.kind];
      for (const Piece &piece : board)
        if (pieces[piece.kind] == 1 && !piece.moving && piece.depth >= kDeepEnough) {
          _play.Click(piece.deepest.x, piece.deepest.y);
          ++clicks;
        }
      _play.MoveTo(kAwayX, kAwayY);
    }
    return clicks;
  }

  // The boxes style: each paired object's copy rises in a box, a square of
  // `reach` pixels each way from the box's centre that only the copy fills
  // (a box in front of the board, upright); the board piece of a colour a
  // box shows is clicked alone, and the game takes the box's copy with it.
  // The boxes themselves are to be Ignore()d as board. Answers the pieces
  // clicked, once the game logs its win.
  int ClearAgainstCopies(const std::vector<std::array<int, 2>> &boxCentres, int reach) {
    _wonFrom = _play.Log().size();
    int clicks = 0;
    for (int round = 0; round < kCopyRounds && !Won(); ++round) {
      // Pieces fly off after every match: the still ones are clicked meanwhile.
      _play.MoveTo(kAwayX, kAwayY);
      const play::Screen first = _play.Look();
      if (!HeldKinds(first, boxCentres, reach).any()) {
        // Nothing to match yet: a box is still rising, or the game is to hand another copy.
        _play.GameMs(kCopyWaitMs);
        continue;
      }
      _play.GameMs(kStillMs);
      const play::Screen screen = _play.Look();
      const Board board = Pieces(Labels(screen), Labels(first));
      const Kinds held = HeldKinds(screen, boxCentres, reach);
      const Piece *best = nullptr;
      for (const Piece &piece : board)
        if (!piece.moving && piece.depth >= kDeepEnough && held[piece.kind] && (!best || piece.depth > best->depth))
          best = &piece;
      if (!best) continue;
      _play.Click(best->deepest.x, best->deepest.y);
      _play.MoveTo(kAwayX, kAwayY);
      ++clicks;
    }
    return clicks;
  }

 private:
  // The doubles' matcher reads the board as this one does.
  friend class TanglorDoubles;
  // The board: the background picture's place.
  static constexpr int kLeft = 12, kTop = 56, kWidth = 1000, kHeight = 600;
  static constexpr int kPicture = 128;
  // One picture's pixels lie within its diagonal at 85 % (154); a pair's copies further apart.
  static constexpr int kPieceSpan = 160;
  // Fewer pixels of a colour together are edges and chance.
  static constexpr int kLeast = 30;
  // A spot this deep in its colour is the piece's own whatever the edges blend.
  static constexpr int kDeepEnough = 3;
  static constexpr int kStillMs = 150;
  // Looks a hint is waited for (its search takes a frame an object), and the
  // shake's reach each way (cfg/minigames/tanglor.cfg).
  static constexpr int kHintLooks = 20;
  static constexpr int kHintShake = 14;
  static constexpr int kStillTries = 40;
  static constexpr int kRounds = 120;
  // The boxes style waits for copies: rounds enough for the game's own
  // turnover of a copy no one matched (seconds), each waiting this long.
  static constexpr int kCopyRounds = 400;
  static constexpr int kCopyWaitMs = 400;
  // Where the game's own pointer is out of the board's way.
  static constexpr int kAwayX = 1010, kAwayY = 760;
  static constexpr int kDirections = 16;

  struct Spot {
    int x = 0, y = 0;
  };
  // The pixels of one colour seen together, or several such of one piece.
  struct Piece {
    int kind = -1;
    int pixels = 0;
    bool moving = false;
    // The farthest pixel in each of kDirections directions.
    std::array<Spot, kDirections> extremes{};
    Spot deepest;
    int depth = 0;
  };
  using Board = std::vector<Piece>;
  using Kinds = std::bitset<kMostKinds>;

  // The sheet colours of the kinds: greys are passed over (the veiled picture is grey).
  static const std::vector<int> &Colours() {
    static const std::vector<int> colours = [] {
      std::vector<int> list;
      for (int n = 0; static_cast<int>(list.size()) < kMostKinds; ++n) {
        const play::Rgb c = play::SheetColour(n % 12, n / 12);
        if (!(c.r == c.g && c.g == c.b)) list.push_back(n);
      }
      return list;
    }();
    return colours;
  }

  // The kind a pixel shows, or -1: a sheet colour has four levels a channel, 70 apart.
  static int KindOf(const play::Rgb &c) {
    static const std::array<int, 64> kinds = [] {
      std::array<int, 64> table;
      table.fill(-1);
      for (int kind = 0; kind < kMostKinds; ++kind) {
        const int n = Colours()[kind];
        const play::Rgb s = play::SheetColour(n % 12, n / 12);
        table[Level(s.r) + 4 * Level(s.g) + 16 * Level(s.b)] = kind;
      }
      return table;
    }();
    const int r = Level(c.r), g = Level(c.g), b = Level(c.b);
    return r < 0 || g < 0 || b < 0 ? -1 : kinds[r + 4 * g + 16 * b];
  }
  // The unit vectors of the directions the extremes are taken in.
  static const std::array<std::array<double, 2>, kDirections> &Directions() {
    static const auto directions = [] {
      std::array<std::array<double, 2>, kDirections> list;
      for (int d = 0; d < kDirections; ++d)
        list[d] = {std::cos(2 * M_PI * d / kDirections), std::sin(2 * M_PI * d / kDirections)};
      return list;
    }();
    return directions;
  }
  static double Reach(const Spot &s, int d) { return s.x * Directions()[d][0] + s.y * Directions()[d][1]; }

  static int Level(int v) {
    for (int level = 0; level < 4; ++level)
      if (std::abs(v - (40 + 70 * level)) <= 4) return level;
    return -1;
  }

  std::vector<int> Labels(const play::Screen &screen) const {
    std::vector<int> labels(kWidth * kHeight);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) labels[y * kWidth + x] = KindOf(screen.At(kLeft + x, kTop + y));
    for (const Area &area : _ignored)
      for (int y = std::max(area.y0 - kTop, 0); y < std::min(area.y1 - kTop, kHeight); ++y)
        for (int x = std::max(area.x0 - kLeft, 0); x < std::min(area.x1 - kLeft, kWidth); ++x) labels[y * kWidth + x] = -1;
    return labels;
  }

  // The riders' band on the belt (a rider is 72 pixels high about y 715),
  // right of where a rider is swallowed before a click could reach it.
  static constexpr int kRiderTop = 690, kRiderBottom = 740, kRiderLeft = 140;
  // A rider shows this much at least; the lap lights and the belt's edges far less.
  static constexpr int kRiderPixels = 800;
  // The partners come one at a time: the scenario's bound ends a game that stalls.
  static constexpr int kSliceRounds = 2000;
  static constexpr int kRestRounds = 6;

  // Whether each kind rides a slice in the riders' band.
  static std::vector<bool> SliceRiders(const play::Screen &screen) {
    std::vector<int> count(kMostKinds, 0);
    for (int y = kRiderTop; y < kRiderBottom; ++y)
      for (int x = kRiderLeft; x < 1024; ++x)
        if (const int kind = KindOf(screen.At(x, y)); kind >= 0) ++count[kind];
    std::vector<bool> riding(kMostKinds);
    for (int kind = 0; kind < kMostKinds; ++kind) riding[kind] = count[kind] >= kRiderPixels;
    return riding;
  }

  // Looks until two looks kStillMs apart show the same kinds everywhere (or
  // the tries run out: what moved is then marked).
  Board Read() {
    _play.MoveTo(kAwayX, kAwayY);
    std::vector<int> before = Labels(_play.Look());
    for (int tries = 0;; ++tries) {
      _play.GameMs(kStillMs);
      std::vector<int> now = Labels(_play.Look());
      // Won: the applause that follows is the caller's to see, not to be waited through here.
      if (now == before || tries == kStillTries || Won()) return Pieces(now, before);
      before = std::move(now);
    }
  }

  // The kinds the boxes hold: a box whose square round its centre is nearly
  // all one kind holds that kind's copy (a box rising or empty shows less).
  static Kinds HeldKinds(const play::Screen &screen, const std::vector<std::array<int, 2>> &centres, int reach) {
    Kinds held;
    for (const auto &centre : centres) {
      std::vector<int> count(kMostKinds, 0);
      for (int y = centre[1] - reach; y < centre[1] + reach; ++y)
        for (int x = centre[0] - reach; x < centre[0] + reach; ++x)
          if (const int kind = KindOf(screen.At(x, y)); kind >= 0) ++count[kind];
      const auto most = std::max_element(count.begin(), count.end());
      if (*most * 10 >= 4 * reach * reach * 9) held[most - count.begin()] = true;
    }
    return held;
  }

  // The pieces of each kind: its patches of pixels, those within one
  // picture's reach of each other taken as one piece.
  static Board Pieces(const std::vector<int> &labels, const std::vector<int> &before) {
    const std::vector<int> depth = Depths(labels);
    std::vector<Piece> patches;
    std::vector<char> seen(labels.size(), 0);
    std::vector<int> stack;
    for (int start = 0; start < kWidth * kHeight; ++start) {
      if (seen[start] || labels[start] < 0) continue;
      Piece patch;
      patch.kind = labels[start];
      std::array<double, kDirections> best;
      best.fill(-1e9);
      stack.assign(1, start);
      seen[start] = 1;
      while (!stack.empty()) {
        const int at = stack.back();
        stack.pop_back();
        const int x = at % kWidth, y = at / kWidth;
        ++patch.pixels;
        if (before[at] != labels[at]) patch.moving = true;
        if (depth[at] > patch.depth) patch.depth = depth[at], patch.deepest = {kLeft + x, kTop + y};
        for (int d = 0; d < kDirections; ++d)
          if (const double reach = Reach({x, y}, d); reach > best[d]) best[d] = reach, patch.extremes[d] = {x, y};
        const int next[4] = {x > 0 ? at - 1 : -1, x + 1 < kWidth ? at + 1 : -1, y > 0 ? at - kWidth : -1,
                             y + 1 < kHeight ? at + kWidth : -1};
        for (int n : next) {
          if (n < 0) continue;
          if (labels[n] != patch.kind) {
            if (before[n] != labels[n]) patch.moving = true;
            continue;
          }
          if (!seen[n]) seen[n] = 1, stack.push_back(n);
        }
      }
      if (patch.pixels >= kLeast) patches.push_back(patch);
    }
    std::sort(patches.begin(), patches.end(), [](const Piece &a, const Piece &b) { return a.pixels > b.pixels; });
    Board board;
    for (const Piece &patch : patches) {
      auto joined = std::find_if(board.begin(), board.end(), [&patch](const Piece &piece) {
        return piece.kind == patch.kind && Span(Joined(piece, patch)) <= kPieceSpan;
      });
      if (joined == board.end())
        board.push_back(patch);
      else
        *joined = Joined(*joined, patch);
    }
    return board;
  }

  static Piece Joined(const Piece &a, const Piece &b) {
    Piece both = a.depth >= b.depth ? a : b;
    both.pixels = a.pixels + b.pixels;
    both.moving = a.moving || b.moving;
    for (int d = 0; d < kDirections; ++d)
      both.extremes[d] = Reach(a.extremes[d], d) >= Reach(b.extremes[d], d) ? a.extremes[d] : b.extremes[d];
    return both;
  }

  // How far apart the piece's pixels lie (its extremes' widest distance).
  static int Span(const Piece &piece) {
    double widest = 0;
    for (const Spot &a : piece.extremes)
      for (const Spot &b : piece.extremes) widest = std::max(widest, std::hypot(a.x - b.x, a.y - b.y));
    return static_cast<int>(widest);
  }

  // Each pixel's distance (in steps) to the nearest pixel of another colour
  // or the board's edge: 0 on the edges of its patch.
  static std::vector<int> Depths(const std::vector<int> &labels) {
    constexpr int kFar = kWidth + kHeight;
    std::vector<int> depth(labels.size(), kFar);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const int at = y * kWidth + x;
        const int l = labels[at];
        if (l < 0 || x == 0 || y == 0 || x + 1 == kWidth || y + 1 == kHeight || labels[at - 1] != l ||
            labels[at + 1] != l || labels[at - kWidth] != l || labels[at + kWidth] != l)
          depth[at] = 0;
      }
    for (int y = 1; y < kHeight; ++y)
      for (int x = 1; x < kWidth; ++x) {
        const int at = y * kWidth + x;
        depth[at] = std::min({depth[at], depth[at - 1] + 1, depth[at - kWidth] + 1});
      }
    for (int y = kHeight - 2; y >= 0; --y)
      for (int x = kWidth - 2; x >= 0; --x) {
        const int at = y * kWidth + x;
        depth[at] = std::min({depth[at], depth[at + 1] + 1, depth[at + kWidth] + 1});
      }
    return depth;
  }

  // What to click: the still copy of a kind whose other copy moves (the
  // selection waits for it), or else the two copies of the pair that shows
  // most of itself; nothing while no pair can be told.
  static std::vector<Spot> Choose(const Board &board) {
    std::vector<Spot> best;
    int bestDepth = kDeepEnough - 1;
    for (int kind = 0; kind < kMostKinds; ++kind) {
      std::vector<const Piece *> still, moving;
      for (const Piece &piece : board)
        if (piece.kind == kind) (piece.moving ? moving : still).push_back(&piece);
      if (still.size() == 1 && moving.size() == 1 && still[0]->depth >= kDeepEnough) return {still[0]->deepest};
      if (still.size() < 2) continue;
      std::sort(still.begin(), still.end(), [](const Piece *a, const Piece *b) { return a->depth > b->depth; });
      if (still[1]->depth > bestDepth) {
        bestDepth = still[1]->depth;
        best = {still[0]->deepest, still[1]->deepest};
      }
    }
    return best;
  }

  // The game logged its win (the "ATRACK" line of the last pair) since ClearBoard began.
  bool Won() { return _play.Log().find("ATRACK", _wonFrom) != std::string::npos; }

  struct Area {
    int x0, y0, x1, y1;
  };

  play::Player &_play;
  size_t _wonFrom = 0;
  std::vector<Area> _ignored;
};
