#pragma once
// The closing screen of the quest: a scripted sequence, not a puzzle. Four
// words and six letters of the screen move along curves whenever the player
// points at (or clicks) the right one, help texts come between the steps,
// and at the end the menu's pictures stand as a gallery that dissolves
// picture by picture. It leaves the game in a quest, and opens the pause
// menu otherwise.
#include <array>
#include <initializer_list>
#include <vector>

#include "tanglor3/shell/MiniGame.h"

class CastMemberImage;
class FinalePiece;

class Finale : public MiniGame {
 public:
  static constexpr int kPieces = 18;
  static constexpr int kWords = 4;
  static constexpr int kLetters = 6;
  static constexpr int kShadows = 29;
  enum FinaleState {
    kWordsAwake = kFirstGameState,
    kWordsAgain = kFirstGameState + 1,
    kWordsAway = kFirstGameState + 2,
    kLettersHelp = kFirstGameState + 3,
    kLettersAwake = kFirstGameState + 4,
    kLastLetterHelp = kFirstGameState + 5,
    kLastLetterAwake = kFirstGameState + 6,
    kLetterAway = kFirstGameState + 7,
    kLettersJoin = kFirstGameState + 8,
    kGalleryHelp = kFirstGameState + 9,
    kLettersGo = kFirstGameState + 10,
    kGalleryIn = kFirstGameState + 11,
    kGalleryGrow = kFirstGameState + 12,
    kDissolve = kFirstGameState + 13,
    // What the player is to point at swells and shrinks by turns.
    kBeckon = kFirstGameState + 14,
  };
  static constexpr int kFirstHelp = 72;

  explicit Finale(MyScript* script);
  ~Finale() override;

  // The gallery's pictures leave with the game.
  void ClearPieces(bool final) override;
  void Initialize() override;
  void NewPuzzle() override;
  void StartPlay() override;
  void DoState(int state) override;
  void Engage(ScreenObject* object) override;
  bool Notify(ScreenObject* object, int value, int kind, int action) override;
  // No puzzle, a sequence to watch: leaving it throws no board away, and asks nothing.
  bool PuzzleInPlay() const override { return false; }

  // The gallery picture of menu entry n (1 to 18), with its badge.
  FinalePiece* MakeFinalePiece(int n);
  // Gallery frame k + 1 shows piece k's creature in its middle.
  void HangInFrame(int k);

  // ---- what tests and the scripted player read ----
  int GetPhase() const { return phase; }
  CastMemberImage* GetWord(int k) const { return words[k]; }
  CastMemberImage* GetLetter(int k) const { return letters[k]; }
  CastMemberImage* GetShadow(int n) const { return shadows[n - 1]; }
  FinalePiece* GetPiece(int k) const { return pieces[k]; }
  int GetShadowsGone() const { return shadowGoneCount; }
  bool IsBeckoning(const CastMemberImage* member) const;

 private:
  // A beckoning member swells by this much and back, each way in this time.
  static constexpr float kBeckonSwell = 1.2f;
  static constexpr int kBeckonMs = 400;
  static constexpr int kSettleMs = 200;

  // Where a creature's badge is drawn on its picture.
  static constexpr int kBadgeAt = 50;

  int WordIndex(CastMemberImage* member) const;
  int LetterIndex(CastMemberImage* member) const;
  void WordsWake();
  void WordsGather();
  void LetterJoins(int k);
  void LastLetterJoins();
  void Dissolve();
  // Topic with the help forced, then state next.
  void Help(int topic, int next);
  // The members the player is to point at now swell and shrink by turns
  // (from the size each has) until pointed at; none other does.
  void Beckon(std::initializer_list<CastMemberImage*> members);
  void StopBeckoning(CastMemberImage* member);
  void StopBeckoning();
  void BeckonStep();

  std::array<FinalePiece*, kPieces> pieces{};
  std::array<CastMemberImage*, kWords> words{};
  std::array<CastMemberImage*, kLetters> letters{};
  std::array<CastMemberImage*, kShadows> shadows{};
  int phase = 0;
  std::array<bool, 3> letterDone{};
  std::array<bool, kPieces> shadowGone{};
  int shadowGoneCount = 0;
  // The members beckoning, each with the size it has at rest.
  struct Beckoned {
    CastMemberImage* member;
    float scale;
  };
  std::vector<Beckoned> beckoned;
  bool swollen = false;
};
