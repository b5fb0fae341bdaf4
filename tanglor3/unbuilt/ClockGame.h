#pragma once
// The clock puzzle: twelve numbered discs round a clock face, disc k at home
// at k + 1 o'clock. The puzzle number picks one of 31 styles, each with its
// own starting arrangement and its own rule for a click on a disc (swaps,
// cyclic shifts, reflections, a disc carried through the middle, flips).
// The hour hand points 30 degrees on per disc at home; some styles give a
// move budget that resets the puzzle when it runs out. The button in the
// middle rotates every disc by one slot in a few styles and resets the
// puzzle in the others. The shipped game never builds it; the test program
// does, as "ClockGame".
#include <array>
#include <vector>

#include "stagekit2/base/Pt.h"
#include "tanglor3/shell/MiniGame.h"
#include "tanglor3/unbuilt/ClockPiece.h"

class CastMemberTextImage;

class ClockGame : public MiniGame, public ClockPiece::Owner {
 public:
  static constexpr int kDiscs = 12;
  static constexpr int kMiddleId = 13;
  static constexpr int kIgnoredId = 14;
  enum ClockState {
    kWinTurn = kFirstGameState,
    kWinShake = kFirstGameState + 1,
    kWinGather = kFirstGameState + 2,
    kWinHide = kFirstGameState + 3,
    kUnlock = kFirstGameState + 4,
  };
  static constexpr int kScrambleClicks = 300;
  static constexpr int kShakes = 50;

  explicit ClockGame(MyScript* script);
  ~ClockGame() override;

  // The style a puzzle number plays (numbers above 110 folded onto the table).
  static int StyleFor(int puzzle);

  void ClearPieces(bool final) override;
  void Initialize() override;
  void PuzzleSolved() override;
  void NewPuzzle() override;
  // Also the reset: a new arrangement of the same style.
  void StartPlay() override;
  void LogDebugStatus() override;
  void DoState(int state) override;
  void ReadOptions() override;
  void CheckSolved() override;
  void ButtonClicked(int id, int button) override;
  bool OnKey(SDLKey key, SDLMod mod) override;
  bool OnCheatCode(char16_t letter, int number, std::u16string text) override;
  void Engage(ScreenObject* object) override;
  // A click on the middle button.
  bool Notify(ScreenObject* object, int value, int kind, int action) override;
  CastMemberImage* CreateSmartImage(std::u16string image, int frames, SDL_PixelFormat* format, int fromSet,
                                    Parent* parent) override;

  bool DiscInputLocked() override { return inputLocked; }
  void DiscClicked(int id) override { ButtonClicked(id, 1); }

  // Every disc from 1 on follows disc 0 round the face in order.
  bool IsRotatedOrder() const;
  // A random entry of the list of loose pieces, or none while it is empty:
  // the board keeps its pieces in cells, and nothing fills the list yet.
  ClockPiece* RandomPiece() const;

  // ---- what tests and the scripted player read ----
  int GetStyle() const { return style; }
  int SlotOf(int disc) const { return discSlot[disc]; }
  int DiscAt(int slot) const;
  const std::array<int, kDiscs>& GetSlots() const { return discSlot; }
  ClockPiece* GetDisc(int k) const { return discs[k].piece; }
  CastMemberImage* GetMiddle() const { return middle; }
  CastMemberImage* GetHourHand() const { return hourHand; }
  int GetMovesLeft() const { return movesLeft; }
  int GetHomeCount() const { return homeCount; }
  int GetCarriedDisc() const { return carriedDisc; }
  int GetRandomPartner() const { return randomPartner; }
  bool IsRotateAllowed() const { return rotateAllowed; }
  // The Super User level: keys and codes are not the game's.
  bool Editor() const;
  // Test set-ups: the style in play (with its middle button) and an
  // arrangement (slot of each disc).
  void UseStyle(int s);
  void Arrange(const std::array<int, kDiscs>& slots);

 protected:
  // Sounds: "AU_CLOCK_" + a name or a number.
  virtual void PlayClockSound(const std::u16string& suffix);

 private:
  // v 1-37 (index 0 unused) to the style it plays.
  static constexpr int kStyleTable[38] = {1,  19, 3,  30, 10, 15, 4,  6, 8, 22, 13, 2,  17, 12, 14, 11, 9, 20, 23,
                                          24, 25, 26, 27, 31, 28, 29, 1, 2, 19, 7,  18, 16, 5,  21, 11, 4, 6,  13};

  // While two discs exchange, the first passes in front of the second.
  static constexpr int kFrontPriority = 10;
  static constexpr int kSecondPriority = 20;

  static constexpr int kSetupMoveMs = 500;
  static constexpr int kNewPuzzleCheckMs = 50;
  static constexpr int kUnlockMs = 200;
  static constexpr int kWonLeaveMs = 500;
  static constexpr int kWinTurnMs = 500;
  static constexpr int kWinCoinDelays[4] = {750, 900, 1050, 1200};
  static constexpr int kShakeMs = 10;
  static constexpr int kShakeMoveMs = 20;
  static constexpr int kWinStateMs = 300;
  static constexpr int kGatherMs = 500;
  static constexpr int kToSolvedMs = 20;

  std::vector<ClockPiece*> loosePieces;
  struct Disc {
    ClockPiece* piece = nullptr;
    int homeX = 0;
    int homeY = 0;
    int winX = 0;
    int winY = 0;
  };
  // The styles' click rules, one small function each, and their table.
  struct StyleRules;
  static int Wrap(int i) { return ((i % kDiscs) + kDiscs) % kDiscs; }
  bool At(int disc) const { return discSlot[disc] == disc; }
  // The first disc not at home (style 22: the first slot without its disc); -1 none.
  int FirstMisplaced() const;
  void SetupPuzzle();
  void Shuffle();
  void Scramble(int count);
  void RotateCycle(int a, int b);
  void ExchangeDiscs(int a, int b, int mode);
  void CarryDisc(int d);
  // The rule of the style for disc d; false when the click reset the puzzle.
  bool ApplyRule(int d);
  // Every disc whose slot changed with this click moves along a curve through the centre.
  void MoveChangedThroughCentre();
  void MoveDiscTo(int disc, int slot, int ms, Pt control);
  void Reset();
  void ShowCounter(int value);
  void SetFrame(int disc, int frame);
  void WinTurn();
  // A priority of the game's layout, placed with its screen.
  int OnScreen(int priority) const;
  // Just in front of the screen's backdrop, by this much.
  int InFrontOfBackdrop(int by) const;

  std::array<Disc, kDiscs> discs{};
  std::array<int, kDiscs> discSlot{};
  std::array<int, kDiscs> previousSlot{};
  std::array<int, kDiscs> startOrder{};
  std::array<int, 3> lastClicks{};
  int style = 1;
  Pt clockCentre{0, 0};
  Pt controlPoint{0, 0};
  int moveMillis = 500;
  int movesLeft = 0;
  bool rotateAllowed = false;
  int carriedDisc = -1;
  bool carryMode = false;
  bool scrambling = false;
  // Animations of this click wait for the whole rule (the centre curve).
  bool quietExchanges = false;
  // Counted moves spend the budget; the checks after a set-up do not.
  bool moveMade = false;
  int stepCount = 0;
  int stepSlot = -1;
  int stepDisc = -1;
  int homeCount = 0;
  int randomPartner = 11;
  int exchangeCount = 0;
  int shakeCount = 0;
  int coinPicture = 0;
  CastMemberImage* hourHand = nullptr;
  CastMemberImage* counterBox = nullptr;
  CastMemberTextImage* clockText = nullptr;
  CastMemberTextImage* clockCounter = nullptr;
  CastMemberImage* middle = nullptr;
};
