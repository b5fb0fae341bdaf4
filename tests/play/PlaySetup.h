#pragma once
// The working folder a scenario's game runs in: a copy of the game's content
// (no studio splash pictures, so the menu opens at once) with the scenario's
// overlay on top:
// game.cfg switches that force the game and puzzle under test and give the
// developer keys, a players.cfg with one current player, the puzzle's own
// section with a fixed seed and no help, and the "forceLocal" marker (every
// file the game writes stays in the folder: debug.txt, GameHistory.txt, the
// player's .plr, game.cfg).
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "tests/play/Rgb.h"

namespace play {

// The colour of frame (column, row) of a plain sheet: the frames of twelve
// columns and four rows (and up to 64 frames in all) have colours apart.
Rgb SheetColour(int column, int row);

class PlaySetup {
 public:
  // The menu entry or game number forceGame builds (0: the menu only).
  PlaySetup& Game(int game);
  // The puzzle (forceStep) the forced game plays.
  PlaySetup& Puzzle(int puzzle);
  // seed1 of the puzzle's section (0 leaves the section's own).
  PlaySetup& Seed(int seed);
  // Any game.cfg [game] key.
  PlaySetup& Option(const std::string& key, const std::string& value);
  PlaySetup& Option(const std::string& key, int value);
  // Any key of any configuration file of the folder (path relative to it).
  PlaySetup& Edit(const std::string& file, const std::string& section, const std::string& key,
                  const std::string& value);
  // A picture of the folder (path relative to it) replaced by a plain sheet
  // of columns x rows frames of frameW x frameH, each of one SheetColour, for
  // a scenario that tells pieces apart by a pixel (tools/plain-sheet.py).
  // Frame (column, row) shows SheetColour(column, row), or, from firstColour
  // on, the colour numbered firstColour + row x columns + column in the
  // twelve-column order: pictures of one frame each take colours apart.
  PlaySetup& PlainSheet(const std::string& picture, int columns, int rows, int frameW, int frameH,
                        int firstColour = -1);
  // The same inside the picture's own outlines (its alpha kept: diamonds
  // and rounded tiles keep their shape), with the colours of the rows from
  // firstRow on, so that sheets shown together stay apart.
  PlaySetup& PlainShapes(const std::string& picture, int columns, int rows, int frameW, int frameH, int firstRow = 0);
  // The current player (and the name of the progress file, <name>.plr).
  PlaySetup& Player(const std::string& name);
  // The scenario's bound in seconds, counted in the game's frames as the
  // player's waits are (a scenario still running then fails).
  PlaySetup& Bound(int seconds);
  // Every frame lasts ms of the wall clock at least, as on a machine too busy
  // to frame fast: for the harness's own tests.
  PlaySetup& SlowFrames(int ms);
  // A scenario whose screenshots a window script of tests/extra compares is
  // played there only, in its real window: headless, its test is skipped
  // (naming the script), so that CI plays it once.
  PlaySetup& InWindowBy(const std::string& script);
  // The run a new player gets: the player's options that the overlay
  // switches off (music, help scenes, a replay of a won puzzle) and the
  // puzzle's help1 stay as the content ships them.
  PlaySetup& AsShipped();

  int GameNumber() const { return _game; }
  int PuzzleNumber() const { return _puzzle; }
  const std::string& PlayerName() const { return _player; }
  int BoundSeconds() const { return _bound; }
  int ShortestFrameMs() const { return _shortestFrameMs; }
  const std::string& WindowScript() const { return _windowScript; }

  // Lays the folder out (it must not exist yet); false with a reason when
  // content/ is not made or a file cannot be written.
  bool MakeFolder(const std::string& folder, const std::string& contentDir, std::string* reason) const;

 private:
  int _game = 0;
  int _puzzle = 1;
  int _seed = 1;
  std::string _player = "Robin";
  int _bound = 90;
  int _shortestFrameMs = 0;
  std::string _windowScript;
  bool _asShipped = false;
  std::vector<std::pair<std::string, std::string>> _options;
  std::vector<std::tuple<std::string, std::string, std::string, std::string>> _edits;
  struct Sheet {
    std::string picture;
    int columns, rows, frameW, frameH;
    int firstColour = -1;
    int firstRow = 0;
    bool keepAlpha = false;
  };
  std::vector<Sheet> _sheets;
};

// A configuration file's text with one key set: the key's line in its section
// replaced, or added at the section's end, or the section added at the end.
// Sections and keys are matched without regard to case, as the game reads them.
std::string SetConfigValue(const std::string& text, const std::string& section, const std::string& key,
                           const std::string& value);
// The value of a key in a configuration file's text, or def.
std::string ConfigValue(const std::string& text, const std::string& section, const std::string& key,
                        const std::string& def = "");

}  // namespace play
