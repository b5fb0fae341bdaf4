#pragma once
// The pairs memory game: pairs of equal catalogue objects are dealt face
// down into up to twenty boxes, shown pair by pair for a while and hidden;
// the player turns two boxes at a time. A pair found leaves play; two
// different objects show both their partners, cost a strike and take both
// pairs out of play; a click on an empty box is a strike too. A stage is
// cleared when no object is left in play, and each stage cleared shows the
// next deal for a shorter time; every second one moves on to the next
// puzzle (up to 5). A deal cleared is a win of its puzzle; three strikes
// end the game, the deal in play lost. The shipped game never
// builds it; the test program does, as "MemThreeGame".
//
// A puzzle whose pairs do not fit its boxes (or the catalogue) is refused
// with a log line when its options are read, and deals as many pairs as fit.
#include <array>

#include "stagekit2/base/Pt.h"
#include "tanglor3/minigames/MemoryPiece.h"
#include "tanglor3/minigames/StrikeMarks.h"
#include "tanglor3/shell/MiniGame.h"

class CastMemberImage;
class MemThreePiece;

class MemThreeGame : public MiniGame, public MemoryPiece::Owner {
 public:
  static constexpr int kBoxes = 20;
  static constexpr int kStrikes = StrikeMarks::kStrikes;
  static constexpr int kTurnMs = 250;
  static constexpr int kLastPuzzle = 5;
  enum PairsState {
    kShowStep = kFirstGameState,
    kHideStep = kFirstGameState + 1,
    kJudge = kFirstGameState + 2,
    kMismatch = kFirstGameState + 3,
    kCleared = kFirstGameState + 4,
    kNextStage = kFirstGameState + 5,
    kStrike = kFirstGameState + 6,
    kOutOfStrikes = kFirstGameState + 8,
    kLeavePairs = kFirstGameState + 10,
  };

  explicit MemThreeGame(MyScript* script);
  ~MemThreeGame() override;

  void ClearPieces(bool final) override;
  void Initialize() override;
  void PuzzleSolved() override;
  void NewPuzzle() override;
  void StartPlay() override;
  void DoState(int state) override;
  void ReadOptions() override;
  void CheckSolved() override;
  bool OnKey(SDLKey key, SDLMod mod) override;
  bool OnCheatCode(char16_t letter, int number, std::u16string text) override;
  void Engage(ScreenObject* object) override;
  bool Notify(ScreenObject* object, int value, int kind, int action) override;

  // The player turns a piece: the first of a pair, or the second.
  void TurnPiece(MemThreePiece* piece);
  bool TakesPress() override { return !inputLocked; }
  void Released(MemoryPiece* piece) override;

  // ---- what tests and the scripted player read ----
  MemThreePiece* PieceIn(int box) const { return pieces[box]; }
  CastMemberImage* Box(int box) const { return boxes[box]; }
  bool IsBoxUsed(int box) const { return boxUsed[box]; }
  // The boxes of pair 0 (two entries), pair 1 ... in dealing order; -1 past the last.
  const std::array<int, kBoxes>& GetPairList() const { return pairList; }
  CastMemberImage* StrikeBox(int k) const { return marks.Box(k); }
  int GetStrikes() const { return strikes; }
  int GetShowTime() const { return showTime; }
  int GetMatches() const { return matches; }
  int GetBoxesUsed() const { return boxesUsed; }
  int GetCoinsToHide() const { return coinsToHide; }
  int GetStagesSinceOptions() const { return stagesSinceOptions; }
  bool IsBrowsing() const { return browseMode; }
  // The program-wide note counter of this game: the next note sounds it + 1.
  static int NextNote() { return noteCounter; }

 protected:
  // The game's sounds by name ("AU_CLOCK_" + n, "COIN_MATCH").
  virtual void PlaySound(const std::u16string& name);

 private:
  // Priorities on the game's screen: the flying cross, the objects, their boxes.
  static constexpr int kCrossPriority = 6;
  static constexpr int kPiecePriority = 7;
  static constexpr int kBoxPriority = 8;
  static constexpr int kPieceSize = 90;

  static constexpr int kPlain = 0;
  static constexpr int kLit = 1;

  static constexpr int kStepMs = 10;
  static constexpr int kStageDelayMs = 1500;
  static constexpr int kEmptyFadeMs = 250;
  static constexpr int kBothPairsMs = 300;
  static constexpr int kClearedMs = 300;
  static constexpr int kOutMs = 1000;
  static constexpr int kLeaveMs = 1000;
  static constexpr int kWonLeaveMs = 5000;
  static constexpr int kMinShowTime = 1000;
  static constexpr int kMostPauseMs = 60000;
  static constexpr int kCoinDelayMs = 500;
  static constexpr int kNotes = 10;
  // The crosses glide away this far when the strikes are cleared.
  static constexpr int kGlideX = 800;
  static constexpr int kGlideStep = 100;

  MemThreePiece* NewPiece(int objectId);
  // An object no box holds yet (null when the catalogue has none left).
  MemThreePiece* RandomNewPiece();
  // box 0: a random box in use and empty; else box - 1.
  void PlacePiece(MemThreePiece* piece, int box);
  void SetupBoxes();
  void ResetBoxes(bool full);
  void LoadStage();
  void ShowStep();
  void HideStep();
  void Judge();
  void Mismatch();
  void NextStage();
  void Strike();
  void OutOfStrikes();
  void RemoveFromPlay(int box, bool byMatch);
  void StrikeFly(CastMemberImage* over, int k);
  void BrowseCatalogue();
  void PlayNote();
  void RemoveBoxPiece(int box);
  void RemoveBoxPieces();
  bool Holds(int objectId) const;
  int CatalogueSize() const;
  // How many boxes a boxesUsed value keeps in play.
  static int BoxesInUse(int boxesUsed);
  int OnScreen(int priority) const;
  Pt BoxCentre(int box) const;

  std::array<MemThreePiece*, kBoxes> pieces{};
  std::array<CastMemberImage*, kBoxes> boxes{};
  std::array<bool, kBoxes> boxUsed{};
  std::array<int, kBoxes> pairList{};
  StrikeMarks marks;
  MemThreePiece* firstTurned = nullptr;
  MemThreePiece* secondTurned = nullptr;
  int showTime = 5000;
  int showTimeDecrement = 2000;
  int showSpeed = 250;
  int removeSpeed = 50;
  int boxesUsed = 20;
  int fade = 1;
  int matches = 10;
  int coinsToHide = 12;
  int stagesSinceOptions = 0;
  int showStep = 0;
  int strikes = 0;
  bool browseMode = false;
  int browseIndex = 0;

  static inline int noteCounter = 0;
};
