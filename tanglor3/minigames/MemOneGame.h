#pragma once
// The object memory game: in each stage a few catalogue objects light up one
// by one in a 5 x 5 grid of boxes, each with a note, and go again; then six
// candidates stand in six answer boxes and the player picks the three that
// were shown, each against a five-second countdown. A decoy or a timeout
// costs a strike and plays the stage again; three strikes end the game;
// three right picks win the stage. Stages run from the puzzle's start to its
// end, each laid out by its own section "P" + stage; the last one won solves
// the puzzle. A run that ends by strikes before is lost: in free play its
// time is kept when it lasted longest, but it solves nothing.
//
// Every layout is drawn from the puzzle's seeded C-runtime sequence, in a
// fixed order. A stage that cannot be laid out (fewer than three objects,
// more than 25, a run of boxes past the grid) is refused with a log line
// when the game's file is read, and replaced by a plain stage.
#include <array>
#include <set>
#include <string>
#include <utility>

#include "tanglor3/minigames/MemoryPiece.h"
#include "tanglor3/minigames/StrikeMarks.h"
#include "tanglor3/shell/MiniGame.h"

class CastMemberImage;
class MemOnePiece;

class MemOneGame : public MiniGame, public MemoryPiece::Owner {
 public:
  static constexpr int kGridBoxes = 25;
  static constexpr int kAnswers = 6;
  static constexpr int kBoxes = kGridBoxes + kAnswers;
  static constexpr int kRight = 3;
  static constexpr int kStrikes = StrikeMarks::kStrikes;
  static constexpr int kCountdown = 5;
  // answerMap: a decoy, and a candidate already picked.
  static constexpr int kDecoy = -1;
  static constexpr int kPicked = -2;
  enum MemState {
    kShowStep = kFirstGameState,
    kHideStep = kFirstGameState + 1,
    kAsk = kFirstGameState + 2,
    kRightPick = kFirstGameState + 3,
    kStageWon = kFirstGameState + 5,
    kReveal = kFirstGameState + 6,
    kReplayStage = kFirstGameState + 7,
    kOutOfStrikes = kFirstGameState + 8,
    kTick = kFirstGameState + 9,
    kLeaveMemory = kFirstGameState + 10,
    // Free play after three strikes: the puzzle again from its first stage.
    kPlayAgain = kFirstGameState + 11,
  };
  // Help topics: the first stage, out of strikes (nine right picks or more,
  // fewer), and the last stage won with and without a strike.
  static constexpr int kFirstHelp = 2;
  static constexpr int kStrikesHelpGood = 31;
  static constexpr int kStrikesHelp = 21;
  static constexpr int kWonStruckHelp = 41;
  static constexpr int kWonCleanHelp = 51;

  explicit MemOneGame(MyScript* script);
  ~MemOneGame() override;

  void ClearPieces(bool final) override;
  void Initialize() override;
  void PuzzleSolved() override;
  void NewPuzzle() override;
  void StartPlay() override;
  void DoState(int state) override;
  void ReadOptions() override;
  void CheckSolved() override;
  void Engage(ScreenObject* object) override;
  bool Notify(ScreenObject* object, int value, int kind, int action) override;

  // A pick of the candidate in an answer box.
  void CheckAnswer(MemOnePiece* piece);
  // Presses are refused while the game takes no input (the editor takes them always).
  bool TakesPress() override { return !inputLocked || InEditor(); }
  void Released(MemoryPiece* piece) override;
  bool InEditor() const { return accessLevel >= 99; }

  // ---- what tests and the scripted player read ----
  MemOnePiece* PieceIn(int box) const { return boxPieces[box]; }
  CastMemberImage* Box(int box) const { return boxes[box]; }
  CastMemberImage* StrikeBox(int k) const { return marks.Box(k); }
  CastMemberImage* Cross(int k) const { return marks.Cross(k); }
  CastMemberImage* Numbers() const { return numbers; }
  const std::array<int, kGridBoxes>& GetShowOrder() const { return showOrder; }
  const std::array<int, kAnswers>& GetAnswerMap() const { return answerMap; }
  int GetStage() const { return stage; }
  int GetStrikes() const { return strikes; }
  int GetRightTotal() const { return rightTotal; }
  int GetRightInStage() const { return rightInStage; }
  int GetShowTime() const { return showTime; }
  int GetCountValue() const { return countValue; }
  // The program-wide note counter: the next shown object sounds it + 1.
  static int NextNote() { return noteCounter; }

  // Where box j (0 to 30) stands.
  static int BoxX(int box);
  static int BoxY(int box);

 protected:
  // "AU_CLOCK_" + n, and the game's other sounds.
  virtual void PlaySound(const std::u16string& name);

 private:
  // The grid's boxes and the answer boxes, and what stands in them.
  static constexpr int kGridX = 29;
  static constexpr int kGridY = 70;
  static constexpr int kAnswerX = 730;
  static constexpr int kAnswerY = 175;
  static constexpr int kPitch = 134;
  static constexpr int kBoxSize = 110;
  // The grid's top row stands where the HUD shows the title: the title stands
  // below the strike boxes, centred over the answer boxes' column.
  static constexpr int kTitleX = kAnswerX + (kPitch + kBoxSize) / 2;
  static constexpr int kTitleY = 690;
  // Priorities on the game's screen, nearer than its boxes (50 in the layout).
  static constexpr int kPiecePriority = 45;
  static constexpr int kCrossPriority = 44;
  static constexpr int kWinnerPriority = 41;
  static constexpr int kStrikeX = 667;
  static constexpr int kStrikeY = 596;
  static constexpr int kStrikeStep = 79;
  // Stages a puzzle may run through ("P1" up), and a stage's show time in ms.
  static constexpr int kMostStages = 99;
  static constexpr int kMostShowMs = 60000;

  // Frames: a box plain or lit, the lamp.
  static constexpr int kPlain = 0;
  static constexpr int kLit = 1;
  static constexpr int kLampOff = 0;
  static constexpr int kLampStopped = 1;
  static constexpr int kLampCounting = 2;

  static constexpr int kMinShow = 300;
  static constexpr int kMinShowSpecial = 50;
  static constexpr int kStageDelayMs = 1500;
  static constexpr int kStepMs = 10;
  static constexpr int kSecondMs = 1000;
  static constexpr int kNumbersFadeMs = 100;
  static constexpr int kPickFadeMs = 250;
  static constexpr int kWinnerFadeMs = 150;
  static constexpr int kStageWonMs = 3000;
  static constexpr int kRevealFadeMs = 500;
  static constexpr int kAfterStrikeMs = 2000;
  // A timeout's cross stands above the last answer box, not over it.
  static constexpr int kTimeoutDx = -61;
  static constexpr int kTimeoutDy = -137;
  static constexpr int kCoinDelayMs = 200;
  static constexpr int kShuffleSwaps = 100;
  static constexpr int kNotes = 10;

  struct Point {
    int first = 0;
    int count = 0;
  };
  MemOnePiece* NewPiece(int objectId);
  // An object no box holds yet (null when the catalogue has none left).
  MemOnePiece* RandomNewPiece();
  // box 0: a random empty grid box, else box - 1.
  void PlacePiece(MemOnePiece* piece, int box);
  void PlacePieces();
  // A piece that found no box leaves again.
  void DropPiece(MemOnePiece* piece);
  // The points "first,count" of a stage's section, up to the first count of 0.
  int ReadPoints(const std::u16string& section, std::array<Point, kGridBoxes>& into) const;
  void ResetBoxes(bool full);
  void LoadStage();
  void ShowStep();
  void HideStep();
  void AskCandidates();
  void ShowCountdown(int n);
  void RightPick();
  void StageWon();
  void Reveal();
  void OutOfStrikes();
  void Tick();
  void StrikeFly(CastMemberImage* over, int k, bool timeout);
  // The pieces in play, taken off the stage.
  void RemoveBoxPieces();
  void RemoveBoxPiece(int box);
  int PiecesOnGrid() const;
  bool Holds(int objectId) const;
  int CatalogueSize() const;
  // A priority of the game's screen: relative to the screen's own.
  int OnScreen(int priority) const;
  // The stage's section, checked once when the game's file is read: a stage
  // that cannot be laid out is named in the log.
  bool StageFits(int n);
  static std::u16string StageSection(int n) { return SPN(u"P", n); }

  std::array<MemOnePiece*, kBoxes> boxPieces{};
  std::array<CastMemberImage*, kBoxes> boxes{};
  StrikeMarks marks;
  CastMemberImage* numbers = nullptr;
  CastMemberImage* counterSpot = nullptr;

  std::array<int, kGridBoxes> showOrder{};
  std::array<int, kAnswers> answerMap{};
  std::pair<int, int> pickPair{-1, -1};
  int showTime = 900;
  int minShowTime = 300;
  int repeat = 0;
  int reduction = 50;
  // How much faster repeat passes show: d for every repeat so far.
  int repeatCut = 0;
  int start = 5;
  int end = 5;
  int stage = 5;
  int special = 0;
  int piecesPerStage = 5;
  int randomPlaces = 0;
  std::array<Point, kGridBoxes> points{};
  int pointCount = 0;
  // Stages that cannot be laid out as written: 5 objects in random boxes.
  std::set<int> refusedStages;
  int showStep = 0;
  int strikes = 0;
  int rightTotal = 0;
  int rightInStage = 0;
  int wrongInStage = 0;
  int picked = -1;
  int countValue = 0;
  int firstStageHelp = 1;
  // Every stage of the puzzle cleared in this run: it is solved.
  bool runWon = false;
  // The countdown's tick came during a pause.
  bool tickHeld = false;

  static inline int noteCounter = 0;
};
