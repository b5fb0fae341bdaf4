#pragma once
// The main puzzle: catalogue pictures scattered in depth over a background,
// some objects twice (or three or four times), some once. The player clicks
// the copies of one object in turn; a lap countdown runs while the conveyor
// below the board turns. Three styles (GameStyle) change what is matched:
// board pieces with each other, a board piece against the piece a belt box
// holds, or against the pieces riding the belt's slices. Letters, coins, stars,
// picture tiles and gloams share the board by their own rules.
//
// Split by concern, one source each:
//   TanglorGame.cpp           construction, the tables, clearing and releasing
//                             pieces, what the belt asks
//   TanglorGameOptions.cpp    the puzzle section's keys, the numbers derived
//                             from them, the play area
//   TanglorGameBuild.cpp      the screen build, the choice of objects, laying
//                             their copies, a piece's size, place and look
//   TanglorGameReach.cpp      the odd-ones-out variant: singles kept in view
//   TanglorGameSpecials.cpp   coins, gloams, picture tiles, letters and stars
//   TanglorGameScreen.cpp     the screen's members handed to their parts, the build states
//   TanglorGamePieces.cpp     what a piece asks as it is dragged, clicked and
//                             leaves
//   TanglorGameMatch.cpp      the rules of a click: picks, matches, mistakes
//   TanglorGamePlay.cpp       the last match, the solved check, the win
//   TanglorGameFeed.cpp       which board objects get a copy on the belt
//   TanglorGameLaps.cpp       the lap countdown, its warnings and lights, the loss
//   TanglorGameGloams.cpp     what every match does besides scoring; gloams
//   TanglorGameHints.cpp      hints, the idle watch, extra pairs
//   TanglorGameFlow.cpp       the way out of play: leaving pieces, help 2, time up
//   TanglorGameResults.cpp    the results screen of a won quest puzzle
//   TanglorGameWords.cpp      flying numbers, the words and quote, cheat codes
//
// The game coordinates parts it owns, each with its own fields behind its
// own interface (one header and source each): LapCountdown (the count, its
// counter, plate and lights, its warnings), PlayArea (the area, the grid and
// the board's place), IdleWatch (idle spells, the auto hints and help 2's
// wait), HintSearch (the best hinted pair), ScoreTally (hits, misses, points
// and the chain of quick matches), ResultsPanel (the results' rows) and
// TanglorScreen (the layout's members and the puzzle's own pictures). The
// rules' state is the plain struct RuleState (`play`), changed by pure
// functions beside Derive and ChoosePick; the numbers derived from the
// options are TanglorNumbers (`numbers`).
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "stagekit2/stage/CueListener.h"
#include "tanglor3/shell/IdleWatch.h"
#include "tanglor3/shell/LapCountdown.h"
#include "tanglor3/shell/MiniGame.h"
#include "tanglor3/shell/PlayArea.h"
#include "tanglor3/shell/ResultsPanel.h"
#include "tanglor3/shell/ScoreTally.h"
#include "tanglor3/shell/TanglorPiece.h"
#include "tanglor3/shell/TanglorScreen.h"
#include "tanglor3/shell/TreadMillOwner.h"

class CastMemberImage;
class CastMemberTextImage;
class ImageResource;
class TanglorPiece;
class TreadMill;

// The numbers a puzzle plays by, derived from its keys, its level and the
// player (TanglorGame::Derive). The game holds them whole, so that a new
// puzzle takes them in one copy.
struct TanglorNumbers {
  int gloamCount = 0, startLaps = 0, matchCount = 1;
  // The lap counter shows its count (else dashes, and it never runs low).
  bool showCounter = false;
  int gridColumns = 11, gridRows = 7, gridSingles = 71;
  // The singles laid.
  int singleCount = 0;
  int priorityDistance = 2, marginX = 0, marginY = 0;
  bool lastLapBlinkOff = false;
};

class TanglorGame : public MiniGame, public CueListener, public TreadMillOwner {
 public:
  // Table sizes; designers' data past them is capped (and logged).
  static constexpr int kObjects = 2000;
  static constexpr int kLayers = 4;
  static constexpr int kLetters = 32;
  static constexpr int kCoins = 15;
  static constexpr int kStars = 50;
  static constexpr int kGloams = 21;
  static constexpr int kTiles = 15;
  static constexpr int kPuzzleTiles = 10;
  static constexpr int kGloamTargets = 5;
  static constexpr int kGloamKinds = 29;
  static constexpr int kSingles = 200;
  // Backgrounds are numbered 1 to this; others use the first.
  static constexpr int kBackgrounds = 73;
  // The early puzzles' second help comes once the player has not clicked
  // for this long after the first match (ms).
  static constexpr unsigned int kHelpTwoQuietMs = 4000;

  // An object's part in the puzzle.
  enum Role { kUnused = 0, kSingle = 1, kPaired = 2, kGone = 3, kOnBelt = 4 };

  // The game's own states (the build; the rest of play numbers on from 362).
  enum GameState {
    kRound = 350,
    kFadeIn = 351,
    kBuilt = 352,
    kBanners = 353,
    kSpecials = 355,
    kLay = 356,
    kLaid = 357,
    kReveal = 358,
    kRevealWait = 359,
    kDoors = 360,
    kHelps = 361,
    kPlay = 362,
    kFirstMatchHint = 363,
    kHelpTwo = 364,
    kHelpTwoDone = 365,
    kWon = 366,
    kUnveil = 367,
    kResults = 368,
    kLeaveAfterTiles = 369,
    kFirstRow = 370,
    kTimeUpSolve = 381,
    kLost = 382,
    kLeaveAtOnce = 383,
    kBannerIn = 384,
    kBannerSettle = 385,
    kBannerSwell = 386,
    kBannerAway = 387,
    kBonusIn = 388,
    kBonusSettle = 389,
    kBonusSwell = 390,
    kBonusAway = 391,
  };

  // The keys of a puzzle section, as read and adjusted (TanglorGameOptions.cpp).
  struct Options {
    int gloamGame = 0, gloamScoring = 0, mixPieces = 3, gloamSpan = 1, gloamStart = 1, gloamAddCheck = 1;
    int bgBump = 0, forceBG = 0, blockerDepth = 40, blockerSpan = 160, bumpDown = 5, multiTrick = 0;
    int tanglorShadow = 0, bonusLevel = 0, gridLock = 0, startLaps = 900, takeOff = 25, anywhere = 1;
    int blackWhite = 0, fuzzyBlack = 0, gameStyle = 0, goodOnly = 0;
    double gridScale = 0.4;
    int doubleOn = 0, doubleStyle = 0, coins = 5, puzzleTiles = 0, border = 65, stars = 0, upTop = 0;
    int everyOther = 0, allDrag = 0, hogPile = 0, spread = 0, afterDrag = 0, dragMatch = 0, starDepth = 0;
    int useFlashLight = 0;
    std::u16string w1, w2;
    int samePriority = 0, keepAddingItems = 0, additionalItems = 0, noTimer = 0, autoHintSeconds = 20;
    std::u16string useCollection = u"NONE";
    int useAlternates = 0, useAllGloams = 0;
    std::u16string bigText = u"NONE";
    int easyStart = 0, minDistance = 200, speed = 1000, lockBackPieces = 1, smallTop = 0, backOff = 0;
    int split = 0, fuzzy = 0, skew = 0, bigAndSmall = 0, boxIt = 0, fixBox = 0, threes = 0, maxMatch = 0;
    int noMatch = 0, forcePercent = 0, sizePercentMatch = 45, sizePercentNoMatch = 65, sizePercentMax = 85;

    bool operator==(const Options&) const = default;
    // "gameStyle" as the file has it (kept to the styles' numbers when read).
    GameStyle Style() const { return static_cast<GameStyle>(gameStyle); }
    // A belt box or slice holds the other copy.
    bool OnTheBelt() const { return Style() == GameStyle::kBoxes || Style() == GameStyle::kSlices; }
  };
  // What a puzzle's numbers depend on besides its keys.
  struct Setting {
    bool questMode = false;
    int level = 4, puzzle = 1, replays = 0;
    // The strength the puzzle is played at (50 in free play), and the
    // player's own, which widens the margins in free play too.
    int strength = 50, playerStrength = 50;
    // The player's game options the numbers follow.
    bool hardGloams = false, fuzzyBlackLook = false, blackWhiteLook = false, lapCounter = false;
  };
  // The numbers derived from the keys, and the keys as adjusted.
  struct Derived : TanglorNumbers {
    Options options;
    // The "backPieces" key as it stands.
    int backPieces = 0;
    bool hintsAllowed = false;
    // The section's pairs less the levels' bump-down left none: one is laid.
    bool noPair = false;
  };
  // Where the rules of a puzzle stand: what was taken, what locks the board,
  // the mistake burst, the laying. Changed by the game as play goes and by
  // the pure steps below (CountMistake, TakeQuarterJump).
  struct RuleState {
    int matchesMade = 0;
    int specialsTaken = 0;
    // The strength the puzzle is played at, and the level it was built for.
    int strengthUsed = 50;
    int level = 4;
    bool puzzleOver = false;
    // The results were counted.
    bool tallied = false;
    // The countdown ran out: the board takes no more clicks of the player.
    bool timeUpLock = false;
    // "dragMatch": the stars' phase has begun.
    bool starPhase = false;
    // The next catalogue object to lay.
    int layCursor = 0;
    bool endLocked = false;
    bool won = false;
    // Quick mistakes of the belt styles: the burst's start (seconds) and size.
    int mistakeBurstStart = 0;
    int mistakeBurstCount = 0;
    // "smallTop": the last jump of a piece to another quarter (ms), once there was one.
    unsigned int lastQuarterJump = 0;
    bool quarterJumped = false;
  };
  // A mistake at now (seconds) in a burst of quick ones; true when it makes
  // the burst that pauses play (the third within two seconds of the first).
  static bool CountMistake(RuleState& state, int now);
  // The burst is over (the pause ended).
  static void EndMistakeBurst(RuleState& state);
  // A piece may jump to another quarter at now (ms): at most once a second
  // over all pieces. True when it may (and the jump is counted).
  static bool TakeQuarterJump(RuleState& state, unsigned int now);
  // The whole number at a key (def when missing), kept to least..most.
  using KeyReader = std::function<int(const char16_t* key, int def, int least, int most)>;
  // The keys of the section (all but the sayings' words), each kept to what takes it.
  static Options ReadKeys(ConfigFile* config, const std::u16string& section);
  // The numbers of a puzzle; the keys whose defaults are derived
  // ("backPieces", "maxPriorityDistance", "absPriorityDistance") come from keep.
  static Derived Derive(Options o, const Setting& setting, const KeyReader& keep);

  explicit TanglorGame(MyScript* script);
  ~TanglorGame() override;

  // ---- the contract ----
  void ClearPieces(bool final) override;
  void DoIt() override;
  void Initialize() override;
  void NewPuzzle() override;
  void StartPlay() override;
  void DoState(int state) override;
  void ReadOptions() override;
  void CheckSolved() override;
  // The win, recorded once.
  void PuzzleSolved() override;
  void TallyScore(bool skipped) override;
  // The game's developer keys: f clicks the first pair, t leaves 3 laps.
  bool OnKey(SDLKey key, SDLMod mod) override;
  void Engage(ScreenObject* object) override;
  bool Notify(ScreenObject* object, int value, int kind, int action) override;
  // The countdown ran out: the stage brightens; in grid layout the pairs are
  // then clicked away for the player (state 381).
  void TimesUp() override;
  // A restart asked for while paused runs now; the player was not idle behind
  // the dialog, so the idle watch and the second help's quiet wait restart.
  void Resume() override;
  // A press anywhere (a HUD button too) puts the second help off: it never
  // takes the press meant for what lies under it.
  void PlayerPressed() override { PutOffHelpTwo(); }
  // The results screen's cues: 1 the next row, 2 the lap row's product, 3 the words' last flourish.
  void CuePoint(CastMember* member, int type, int point) override;

  // ---- the end of a puzzle and the results (TanglorGameFlow.cpp, TanglorGameResults.cpp) ----
  // The flow's own states (363-383 but the penalty's); false for any other state.
  bool DoFlowState(int state);
  // What is still on the board leaves in turn; answers the counter n the
  // leaving ended on (each piece goes 15n + 15 ms after the check).
  int SendRemainingAway();
  // Time up in grid layout: the first pair left is clicked for the player;
  // false when none was.
  bool AutoSolveStep();
  // The next results row whose value is not 0 (row 0 always); after the last, the OK button.
  void ShowNextResultsRow();
  // The won picture between its full size and half size beside the results.
  void ToggleBackground();
  // The results screen's ten values: 0 the total before, 1 the puzzle's
  // score, 2-5 coins, letters, tiles, gloams, 6 the lap bonus, 7 the
  // accuracy, 8 its bonus, 9 the new total.
  const std::array<int, 10>& GetResults() const { return resultsPanel.Rows(); }
  // What the results are counted from.
  struct Tally {
    int totalBefore = 0, puzzleScore = 0, coinPoints = 0, letterPoints = 0, tilePoints = 0, gloamPoints = 0;
    int lapsLeft = 0, strengthUsed = 50, hits = 0, misses = 0;
    bool counterShown = true, skipped = false;
  };
  // The ten rows: the lap bonus is (strength + 150) per lap (0 behind a
  // hidden counter or when skipped), the accuracy bonus 25 for the square of
  // each point above 80 %, the new total the sum of rows 0-6 and 8.
  static std::array<int, 10> ResultRows(const Tally& tally);
  int GetResultsCursor() const { return resultsPanel.Cursor(); }
  bool IsBackgroundFull() const { return screen.BackgroundFull(); }
  bool IsTimeUpLocked() const { return play.timeUpLock; }

  // ---- what the belt asks (TreadMillOwner) ----
  void FeedPiece(int slice) override;
  TanglorPiece* NextFeedPiece() override;
  void FillBox(int box) override;
  // A piece leaves for good: at once while the game is torn down, else
  // deleted safely or shrunk away.
  void ReleasePiece(TanglorPiece* piece) override;
  void MatchSlicePiece(TanglorPiece* picked, TanglorPiece* riding) override;
  void LapStep() override;
  // The countdown's operations; it never goes below 0, a hidden counter is
  // kept up, and a count reaching 0 loses the puzzle (but for a clear).
  void SetCountdown(int laps) override;
  // A negative number takes laps off.
  void AddLaps(int laps);
  // To 0 without a loss (a new puzzle, a counter not yet shown).
  void ClearCountdown();
  // A new puzzle's countdown: cleared, its counter shown, at the start laps for the next change.
  void RestartCountdown();
  // While the board is laid the counter counts up: it shows n.
  void ShowLapsLaying(int n);
  // As the board is built the countdown's members stand aside (the lights)
  // and down (the counter and its plate) until play begins; the grid layout
  // hides them, as it has no belt.
  void PutCountdownAside(bool grid);
  // A won quest puzzle: the lights glide aside and the counter down with the belt.
  void GlideCountdownAway(int ms);
  // The layout's members of the countdown (the lap counter, its plate, the
  // lights) bound by name; false for any other name.
  bool BindCountdown(const std::u16string& name, CastMemberImage* member, CastMemberTextImage* text);
  // The lap counter shown as the board is laid.
  void ShowLapsCounter();
  // State 351: the lap counter waits at scale, centred at (x, y), hidden;
  // its priority, for what waits in front of the frame beside it (none
  // without a counter).
  std::optional<int> WaitLapsCounter(float scale, int x, int y);
  // The doors open: the lap counter goes with them, by dx.
  void GlideLapsCounter(int dx, int ms);
  // Play begins: the lights glide home, and the counter rises onto its
  // plate (without one, from dy below its place) as the plate comes home.
  void RaiseCountdown(int dy, int ms);
  void BlinkCounter(int times) override;
  bool BeltPaused() override;
  bool BeltAnimated() override;
  bool BeltSoundOn() override;
  int GetLapsLeft() override { return laps.Left(); }
  GameStyle GetGameStyle() override { return options.Style(); }

  // ---- the options (TanglorGameOptions.cpp) ----
  void ComputeArea();
  // How the hinted pair shows itself: the [globals] keys "hintShakes",
  // "hintShakePixels", "hintGrowPercent" and "hintGlow" of the game file.
  static TanglorPiece::HintLook ReadHintLook(ConfigFile* config);
  // Free play leaves out the words, the tiles and the coins, and its clock
  // starts; a quest shows the puzzle's title.
  void ApplyMode(Options& o);
  // What the puzzle's numbers depend on besides its keys.
  Setting PuzzleSetting();
  // A puzzle drawing on a collection or on every gloam frees the objects
  // the puzzles before it took.
  void FreeUnstampedObjects(const Options& o);
  // The puzzle's numbers in the history and the log.
  void LogPuzzleNumbers(const Derived& d, int replays);
  // The debug label of the score text in a quest: "2 - 2", "SP - 2".
  std::u16string PuzzleLabel() const;
  // A quest's skip arrow stays off until the heap is lost twice: said so.
  std::u16string SkipOffWords() override;

  // ---- building (TanglorGameBuild.cpp) ----
  void StartRound();
  // A free catalogue object for role, or -1 when the catalogue has none.
  int PickFreeObject(int role);
  // Lays the copies of the next object; false once every object is laid.
  bool LayNextObject();
  // Holds the copies of layers layerPair and layerPair + 1 apart in depth.
  virtual void SeparatePair(int object, int layerPair);
  TanglorPiece* CreatePiece(int object, int layer, int extra);
  void ScaleToBox(TanglorPiece* piece);
  void ApplyPieceLook(TanglorPiece* piece);
  // The background file of puzzle n.
  std::u16string BackgroundFile(int n) const;
  // How many catalogue objects the puzzle may use.
  int CountObjects();

  // ---- special pieces (TanglorGameSpecials.cpp) ----
  void CreateSpecials();
  void CreateCoins();
  void CreateGloams();
  void CreateTiles();
  void CreateLetters();
  void PlaceWordsBesideTheTitle();
  // The first word's text has left the hint count's side.
  void LabelTheHintCount();
  void CreateStars();

  // ---- what a piece asks (TanglorGamePieces.cpp) ----
  bool CanDrag(TanglorPiece* piece);
  void PieceClicked(TanglorPiece* piece, int button);
  // What a click on a board piece does, by the style and the picks so far:
  // a first or second pick, a wrong object for a set of three (a mistake,
  // and the piece is picked first), a match against the belt, a pair or a
  // wrong pair, or nothing.
  enum class Pick { kFirst, kSecond, kWrongForSet, kBelt, kPair, kNoPair, kNothing };
  struct PickState {
    bool belt = false, threes = false, maxMatch = false;
    bool hasFirst = false, hasSecond = false;
    // The piece shows the first pick's object; it makes a match with it.
    bool sameObject = false, matches = false;
  };
  static Pick ChoosePick(const PickState& state);
  // Two picks are copies of one object (or count as one).
  bool Matches(TanglorPiece* a, TanglorPiece* b) const;
  void ScoreMatch(TanglorPiece* piece);
  void GloamMatch(TanglorPiece* piece);
  void Mistake();
  // The parts of a click: refused before it counts, a letter, tile or coin
  // taken, a click of the odd-ones-out variant, a pair made with the first
  // pick, a first pick that makes no pair with the piece.
  bool ClickRefused(TanglorPiece* piece);
  void TakeCounted(TanglorPiece* piece);
  void OddOneOutClicked(TanglorPiece* piece);
  void PairMatched(TanglorPiece* piece);
  void NoPair(TanglorPiece* piece);
  // The last pair has left: the applause, and the puzzle locked for its end.
  void EndWonPuzzle(TanglorPiece* piece);
  // Boxes style: the first box holding a copy of the piece's object.
  void BoxMatch(TanglorPiece* piece);
  // A board object within reach in that layer, chosen at random; -1 for none.
  int FeedCandidate(int layer);
  // The partner copy of a board object for the belt.
  TanglorPiece* MakeTreadCopy(int object, int layer);
  std::vector<int> DepthRanks() const;
  // The countdown reached 0: the loss's help, then the puzzle again.
  void Lose();
  // The stage back at full brightness and MyScript idle, unless the farewell runs.
  void BrightenStage();
  bool IsWon() const { return play.won; }
  void PieceGone(TanglorPiece* piece);
  // The picture of a catalogue object, whole or split in two frames.
  ImageResource* CatalogueSheet(int object, bool split);
  // A leaving half of a split picture replaced by the whole picture, centred where the halves met.
  TanglorPiece* WholeInPlaceOf(TanglorPiece* half);
  // With "smallTop": the piece glides to a random place in another quarter of
  // the board; at most once a second over all pieces. Answers the new
  // top-left, or (-1, -1) when it stays.
  Pt JumpToOtherQuarter(TanglorPiece* piece);
  void AfterLeave(TanglorPiece* piece);
  // Out of its table; then released.
  void RemoveFromTables(TanglorPiece* piece);
  // Out of every table that lists it (the board, the specials, the gloam slots), once.
  void ForgetInTables(TanglorPiece* piece);
  // The selection is dropped (neither pick keeps its highlight).
  void DropSelection();
  // The idle marks restart.
  void ResetIdle();

  // ---- what pieces, tests and the play rules read ----
  const Options& GetOptions() const { return options; }
  TreadMill* GetTreadMill() const { return treadMill; }
  TanglorPiece* GetPiece(int layer, int object) const;
  int GetRole(int object) const { return object >= 0 && object < kObjects ? objectRole[object] : kUnused; }
  int GetObjectCount() const { return objectCount; }
  int GetMatchCount() const { return numbers.matchCount; }
  int GetSingleCount() const { return numbers.singleCount; }
  int GetStartLaps() const { return numbers.startLaps; }
  int GetPriorityDistance() const { return numbers.priorityDistance; }
  int GetStrengthUsed() const { return play.strengthUsed; }
  int GetLevel() const { return play.level; }
  int GetMatchTarget() const { return matchTarget; }
  int GetSpeed() const { return options.speed; }
  bool InEditorMode() const;
  TanglorPiece* GetFirstPick() const { return firstPick; }
  TanglorPiece* GetSecondPick() const { return secondPick; }
  CastMemberImage* GetBackground() const { return screen.Background(); }
  CastMemberImage* GetBanner() const { return screen.Banner(); }
  const std::vector<TanglorPiece*>& GetSpecials(int kind) const;
  int GetAreaLeft() const { return area.Left(); }
  int GetAreaTop() const { return area.Top(); }
  int GetAreaWidth() const { return area.Width(); }
  int GetAreaHeight() const { return area.Height(); }
  int GetMarginX() const { return numbers.marginX; }
  int GetMarginY() const { return numbers.marginY; }
  bool IsLaid() const { return laid; }
  int GetMatchesLeft() const { return Clocks().counterValue; }
  CastMemberImage* GetFlare() const { return Hud().flare; }
  // A letter arrived: its character shows in its word.
  void RevealLetter(TanglorPiece* piece);
  // Every piece of the board tables, specials and extras (for tests and the teardown).
  std::vector<TanglorPiece*> AllPieces() const;

  // The kinds of GetSpecials.
  enum SpecialKind { kLetterKind, kCoinKind, kStarKind, kGloamKind, kTileKind, kExtraKind, kSpecialKinds };

  // ---- the rules of a click (TanglorGameMatch.cpp) ----
  // A box's or a slice's copy against the picked piece, and the picks after it.
  void BeltMatch(TanglorPiece* piece);
  // "double": the other board copy learns b's size for its belt copy; sizes apart mirror.
  void MirrorCheck(TanglorPiece* a, TanglorPiece* b);
  // The stage dims and input waits (three quick mistakes, a wrong pick of the noMatch variant).
  void PenaltyPause();
  // The pause is over (state 380): the stage brightens, input and the mistake burst clear.
  void EndPenaltyPause();
  // The play states of this side of the game; false for any other state.
  bool DoPlayState(int state);
  // The star phase of "dragMatch" begins: stars, the banner, then maxMatch.
  void BeginStarPhase();

  // ---- gloams (TanglorGameGloams.cpp) ----
  // The five targets from the objects ordered by depth; a place past the order stays empty.
  void CreateGloamTargets();
  // The objects the targets are chosen from, deepest pair first (at most 100).
  std::vector<int> GloamTargetOrder() const;
  // The target object of slot k for this order, or -1 for an empty slot.
  int GloamTargetObject(const std::vector<int>& order, int k) const;
  void WakeGloams();
  TanglorPiece* GetGloamTarget(int k) const { return k >= 0 && k < kGloamTargets ? gloamTargets[k] : nullptr; }

  // ---- hints, extra pairs and the idle watch (TanglorGameHints.cpp) ----
  void ShowHint(int value) override;
  // One object of the running hint search; the highlight after the last.
  void HintSearchStep();
  void AddExtraPair();
  // The first match's help 2 (state 364), once it is due and no other state waits.
  void AskHelpTwo();
  void PutOffHelpTwo();
  // In quest mode: a hint, or the hint button flashing, after idle time.
  void AutoHint(int now);
  // Style 1: the box piece that waited longest goes back.
  void ReturnBoxPiece(int now);
  // The watch over idle time, hints and bursts starts again with each puzzle.
  void ResetPlayWatch();
  bool IsHintRunning() const { return watch.Search().Running(); }
  int GetHintWinner() const { return watch.Search().Winner(); }
  int GetAutoHints() const { return watch.AutoHints(); }

  // ---- words, the quote and flying numbers (TanglorGameWords.cpp) ----
  // value as flying digits from the last mouse position (plus dx, dy) to the target.
  void ShowNumberPopup(int value, int dx, int dy, int targetX, int targetY, int duration);
  void NextStyle() override;
  void PrevStyle() override;
  // The words and the quote of the puzzle shown; n becomes the puzzle number.
  void ShowStyle(int n);
  void ShowQuote();
  bool OnCheatCode(char16_t letter, int number, std::u16string text) override;

  // Counters the results read.
  int GetHits() const { return tally.Hits(); }
  int GetMisses() const { return tally.Misses(); }

  // Pieces count these across the game.
  int pieceReleased = 0;
  int starCount = 0;
  bool dragging = false;

 protected:
  // Every piece of every table released (with destroying set) and forgotten.
  void ReleaseAllPieces();
  // A piece's place: a grid cell, or a random point of the area.
  void PlacePiece(TanglorPiece* piece);
  // A piece laid as the board is built: the counters show how far the laying is.
  void CountLaidPiece(bool single, int layer);
  // A new piece's size: a random share of its picture's (the keys' percentages),
  // or skewed, fitted to a box, big or small.
  void SizePiece(TanglorPiece* piece, bool single);
  // A registered sheet of the file, registered under the file's name on first use.
  static ImageResource* LoadSheet(const std::u16string& file);
  // A member showing the file, owning its picture.
  CastMemberImage* OwnPicture(const std::u16string& file, int x, int y, int priority);
  // Gloam n's badge (its coloured frame) drawn onto the piece's own picture.
  void DrawBadge(TanglorPiece* piece, int n);
  TanglorPiece* MakeSpecial(ImageResource* sheet, ImageResource* owned, int kind, int number);
  void OpenDoors();
  void ShowBuildHelps();
  void BeginPlay();
  // A special piece's place, rotation, look and depth.
  void PlaceSpecial(TanglorPiece* piece, int depth);
  void LayCopies(int object);
  void KeepApart(TanglorPiece* a, TanglorPiece* b);
  // The cell the piece took, free again.
  void FreeGridCell(TanglorPiece* piece);
  // The layers a paired object's copies are laid in.
  std::vector<int> PairedLayers() const;
  // Fewer objects when their copies and the singles would overfill the grid.
  void FitObjectsToGrid();
  // In the odd-ones-out variant every single keeps a part of it in view.
  void KeepSinglesInReach();
  // Whether a fifth of the single's picture shows past the paired pieces in front of it.
  bool InReach(TanglorPiece* single);
  void ShowPieces();
  void BannerState(CastMemberImage* member, int step);
  // The build's states (350-362 but the banners'); false for any other state.
  bool DoBuildState(int state);
  // State 351: the counters wait, large and hidden, on the belt's plates.
  void WaitCountersOnPlates();
  void ClearTables();
  // The catalogue's object pictures let go, when no piece shows one any more.
  void FreeObjectImages();

  Options options;
  TreadMill* treadMill = nullptr;

  std::array<int, kObjects> objectRole{};
  std::array<std::array<TanglorPiece*, kObjects>, kLayers> boardPieces{};
  std::array<std::vector<TanglorPiece*>, kSpecialKinds> specials;
  std::array<TanglorPiece*, kGloamTargets> gloamTargets{};
  std::array<TanglorPiece*, kGloamTargets> gloamOverlays{};
  std::array<int, kGloamKinds> gloamOrder{};

  PlayArea area;
  int objectCount = 0;

  LapCountdown laps;
  // The numbers the puzzle plays by (ReadOptions), and where its rules stand.
  TanglorNumbers numbers;
  RuleState play;
  TanglorPiece* firstPick = nullptr;
  TanglorPiece* secondPick = nullptr;
  ScoreTally tally;
  int matchTarget = 0;
  int singlesShown = 0;
  int layProgress = 0;
  int feedWalk = 0;
  int feedCalls = 0;
  bool laid = false;
  int gloamWave = 0;
  // The idle time, the hints and the first match's help 2 (asked for once
  // the player has not clicked for kHelpTwoQuietMs).
  IdleWatch watch;
  // When each belt box took its piece (ms), for the return of the longest waiting.
  std::array<unsigned int, 8> boxFilledMs{};

  // The object of the last match, over every puzzle of the program.
  static int lastMatched;

  // The screen's members, bound by name, and the puzzle's own pictures.
  TanglorScreen screen;
  // The doors opened on the laid board and play began.
  bool playBegun = false;
  bool titleToFade = false;
  // The end of state 362: the words beside the targets or tiles, the quest's first pointers.
  void PointTheWayInQuest();
  // A counter at scale 1, centred on its plate's own place, rising into it
  // from kDown below.
  void RiseOnPlate(CastMemberTextImage* text, CastMemberImage* plate);
  // State 366 in a quest: the boxes sink, the treads, lights and counters
  // make way, the picture's veil starts to lift.
  void ClearTheBelt();
  // State 368: the results panel beside the half-size picture, the rows laid out hidden.
  void OpenResults();
  // After the last row: the new total, the saying, and the OK button.
  void FinishResults();
  // The results panel's OK fades in from nothing over ms.
  void FadeInOk(int ms);
  // A click on the results screen's OK or stretch button; false for anything else.
  bool ResultsClicked(CastMemberImage* member);
  ResultsPanel resultsPanel;
  // The remaining pieces were sent away (the win's check ran to its end).
  bool sentAway = false;
  // The countdown at laps (cleared: no loss, no warning, no refill of a hidden counter).
  void ChangeCountdown(int laps, bool cleared);
  // A slice or box that still holds the piece lets go of it: a piece let go
  // for good (it may have left the board by itself) is never ridden again.
  void LetGoOnBelt(TanglorPiece* piece);
};
