#pragma once
// One player's progress: the file "<player>.plr" in the support folder, in
// the configuration format, with one section "game<N>" per game played. The
// object holds the fields of the current game; the game screens read and
// change them directly and call the Save operations to keep them.
//
// Puzzle statuses are kept as letters, 'a' plus the status: 0 not started,
// 1 started, 2 solved once, 3 solved twice, 4 solved three or more times;
// -1 marks puzzles beyond the game's count.
#include <string>

#include "stagekit2/core/ConfigFile.h"

class PlayerStats : public ConfigFile {
 public:
  // A game has at most five styles of five puzzles.
  static constexpr int kMaxPuzzles = 25;
  // Solved three or more times: the last status a letter stands for.
  static constexpr int kMostStatus = 4;
  // Consecutive replays counted: past a few they change nothing more, and a
  // larger count would only overflow the sums it enters.
  static constexpr int kMostReplays = 999;
  // What the file's numbers are kept to when read: a number past them is a
  // hand-edited or damaged file, and would overflow the sums and steps the
  // game makes with it (a picture number + 2 colours, a score + a puzzle's).
  static constexpr int kMostPicture = 9999;
  static constexpr int kMostSteps = 999;
  static constexpr int kMostScore = 999999999;
  static constexpr int kMostHints = 999;
  static constexpr int kMostCoins = 4;
  static constexpr int kLeastStrength = -50;
  static constexpr int kMostStrength = 50;
  // The forced strength that forces none.
  static constexpr int kNoForcedStrength = -1;

  // Quiet when the file does not exist yet; read from the scrambled copy
  // unless noEncryptedCopy.
  PlayerStats(const std::u16string& path, bool noEncryptedCopy);
  ~PlayerStats() override;

  // Back to what a newly opened file holds (game 9 selected, no game's
  // statuses loaded, no quest followed), keeping the entries read: the same
  // player chosen again is not read again.
  void ForgetGame();
  // Whether the file (or its scrambled copy) is still on disk: a player
  // deleted meanwhile is read anew.
  bool StillOnDisk() const;
  // The current section becomes "game<n>".
  void SetGame(int n);
  const std::u16string& GetSection() const { return section; }
  // Selects game n with 5 x styles puzzles and reads its statuses, the last
  // puzzles started and its picture number.
  void LoadGame(int n, int styles);
  // Reads the quest progress, hints, coins, strength and replays of the
  // current game.
  void Load();
  // Writes the statuses, the last puzzles started and the picture number.
  void Save();
  // Writes the quest progress, then the hints and the strength.
  void SaveProgress();
  void SaveHints();
  // Writes what changed. A file that cannot be written keeps the changes for
  // the next save, and is said once a run, in the log and on standard error:
  // the player should know the progress is not kept.
  bool SaveChanges();
  // One more replay of the same puzzle, or none (again false).
  void SetReplays(bool again);
  // Changes the strength by delta (at most 10 down); -999 is the developer's
  // reset. Limited to curStep / 2 - 50 .. 50 and written.
  void SaveStrength(int delta);
  // Above 100: one next strength of value - 100; other values but -1: the
  // strength at every save.
  static void SetForceStrength(int value);
  static int GetForceStrength() { return forceStrength; }

  void SetBase(int n);
  int GetBase() const { return curBase; }

  // Whether the player has been shown game n's help: "helpSeen" of the
  // game's section, which a file written before it was kept lacks (not
  // seen). The first time a game is played its help shows, in free play too.
  // A help whose rules differ from the game's usual ones is met apart, under
  // a name of its own: "helpSeen_<apart>" of the same section, which a file
  // kept before such helps lacks (not met). Either meeting leaves the other
  // as it is.
  bool HelpSeen(int game, const std::u16string& apart = u"");
  void RecordHelpSeen(int game, const std::u16string& apart = u"");

  // A quest's steps behind the player (its place less one), and whether the
  // player has completed it ("completed" of its section, written as it ends:
  // the place goes back to the first step then).
  int QuestStepsDone(int quest);
  bool QuestCompleted(int quest);
  // The current section's quest has been completed.
  void RecordQuestCompleted();
  // A quest that keeps only its place moves on past a step lost or skipped
  // as past one won; the step is marked ("lost<step>" of the current
  // section) so that its page does not show it solved. A win clears it.
  void MarkStepNotWon(int step, bool notWon);
  bool StepNotWon(int step);

  // Status of puzzle i (1..25), else -2.
  int GetStat(int i) const;
  int GetPuzzleCount() const { return puzzleCount; }
  // A puzzle begun (base -1 keeps the picture number).
  void RecordStart(int puzzle, int base);
  // A puzzle won: its status moves towards "solved three times".
  void RecordSolved(int puzzle, int base);
  // The first puzzle not started is opened (status 0) and the file saved.
  void OpenFirstPuzzle();
  // The last puzzle started, or else the first unsolved one (1 when all
  // are solved).
  int GetGameAt();
  int GetFirstUnsolved() const { return firstUnsolved; }
  void DumpStats();
  // Puts the player at a quest's puzzle and step in memory only; a and b
  // are kept for whoever sets them (nothing in the game reads them).
  void SetCurrent(int a, int b, int puzzle, int step, int marker);
  int GetCurrentA() const { return currentA; }
  int GetCurrentB() const { return currentB; }

  int curStep = 1;
  int curPuzzle = 1;
  int curScore = 0;
  int curHints = 10;
  // Coins towards the next hint, 0..4.
  int posHints = 0;
  int strength = -50;
  int replays = 0;
  int gameAt = 0;
  int gameAt2 = 0;
  int curBase = 0;
  // Non-zero while the player follows a quest; the screen flow sets it.
  int stepMarker = 0;

 private:
  int currentA = 0;
  int currentB = 0;
  // Writes the value unless the file holds it already.
  void Store(const std::u16string& inSection, const char16_t* key, const std::u16string& value);
  void Store(const std::u16string& inSection, const char16_t* key, int value);
  // A place ("gameAt", "gameAt2") of the current section, 0..26; one out of
  // range is named and read as 0.
  int ReadPlace(const std::u16string& key);
  // Game 13 shares its picture number with game 12.
  std::u16string BaseSection() const;
  bool InRange(int puzzle) const { return puzzle >= 1 && puzzle <= puzzleCount; }

  static int forceStrength;

  std::u16string section = u"game9";
  int gameNumber = 9;
  int puzzleCount = 0;
  int firstUnsolved = 1;
  // Index 0 unused.
  int status[kMaxPuzzles + 1];
};
