#pragma once
// The player's switches of game.cfg ("gameOption1" to "gameOption20"), named
// by what each one turns on. The values count from 0, as
// MiniGame::GetGameOption, ConfigFileGame::SetGameOption and the file's
// _gameOptions take them; the switches without a name are not read.
namespace GameOption {

enum Index : int {
  // The menu's pointer is the arrow (off: the hand).
  kArrowPointer = 0,
  kPuzzleMusic = 1,
  kWinMusic = 2,
  // A quest plays its main-puzzle steps, and its mini-game steps.
  kQuestMainPuzzles = 3,
  kQuestMiniGames = 4,
  // The pieces ride the treadmill's slices on and off (off: they appear and vanish).
  kBeltAnimation = 5,
  // The main puzzle's lap counter shows in a quest.
  kLapCounter = 6,
  // The main puzzle's hints come by themselves in a quest: at the start, on
  // the marked specials of the first puzzles, and after a while idle.
  kAutoHints = 7,
  kHelpScenes = 8,
  // The puzzle sections may ask for the fuzzy-black and the black-and-white looks.
  kFuzzyBlackLook = 9,
  kBlackWhiteLook = 10,
  // A puzzle won in free play starts over.
  kReplaySolved = 11,
  // A click on a letter or a tile is a mistake.
  kRefuseLettersAndTiles = 12,
  // The harder gloam game: 12 gloams, three of them running, and the match
  // that takes the last target wins the puzzle.
  kHardGloams = 13,
};

}  // namespace GameOption
