#include "tanglor3/minigames/BallGame.h"

#include <climits>

#include "stagekit2/app/Framework.h"
#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/ConfigRange.h"
#include "stagekit2/core/TextFormat.h"
#include "stagekit2/members/CastMemberImage.h"
#include "stagekit2/members/CastMemberTextImage.h"
#include "stagekit2/smart/ScreenObject.h"
#include "stagekit2/smart/SmartNotifyKind.h"
#include "stagekit2/smart/SmartScreen.h"
#include "stagekit2/stage/Resources.h"
#include "tanglor3/minigames/BallPiece.h"
#include "tanglor3/minigames/Sudoku.h"
#include "tanglor3/shell/MiniScript.h"

namespace {

namespace ballgame {

constexpr const char16_t* kGlobals = u"globals";
constexpr int kPlayDelayMs = 50;
constexpr int kHelpDelayMs = 200;
constexpr unsigned int kOkFadeMs = 100;

}  // namespace ballgame

constexpr int kShadeAlpha = 128;
// The win: the pieces leave one after another, then the game moves on.
constexpr int kWinPieceMs = 200;
constexpr int kWinEndMs = 3500;
constexpr unsigned int kGhostFadeMs = 500;
constexpr int kSolutionColours = 31;

// The cells laid before play: none, or one of the patterns the board's
// builder knows (diagonals, the middle cross, the middle square, mixes).
bool IsPreLoadPattern(int n) {
  for (int known : {0, 9, 16, 17, 21, 22})
    if (n == known) return true;
  return false;
}

// The two looks: board centre and cell size.
struct Look {
  int centreX, centreY, cell;
};
constexpr Look kBallLook{688, 437, 50};
constexpr Look kSudokuLook{544, 381, 51};
// The balls' board frame reaches up to where the HUD shows the title: there
// the title stands over the rack, at the HUD's height.
constexpr int kTitleOverRackX = 170;

}  // namespace

BallGame::BallGame(MyScript* script) : MiniGame(script) {
  SetName(u"Ball Game");
  look = ConfigRange::Whole(gameConfig, ballgame::kGlobals, u"game", 0);
  LoadImageGroup(look == 0 ? u"BallGame" : u"DuvevOrad");
  inputLocked = false;
  // The hint button re-racks the pieces and places one of them.
  Rules().hintsAllowed = true;
  // Free play times the board from the first drop, as every other game does.
  StartClock();
  boardCells = kMaxCells;
  sudoku = new Sudoku();
  ResetCells();
}

BallGame::~BallGame() {
  destroying = 1;
  ClearPieces(true);
  delete sudoku;
}

bool BallGame::EditorMode() const { return accessLevel == Framework::kSuperUser; }

int BallGame::GameScreenPriority(int priority) const {
  return gameScreen ? gameScreen->GetYourPriority(priority) : priority;
}

int BallGame::SudokuDigit(int col, int row) const {
  if (col < 0 || row < 0 || col >= 9 || row >= 9) return 0;
  return sudoku->grid[row][col].digit;
}

int BallGame::CellX(int col) const { return originX + col * cellWidth + (IsSudoku() ? 2 : 0); }
int BallGame::CellY(int row) const { return originY + row * cellHeight + (IsSudoku() ? 2 : 0); }

// ---------------------------------------------------------------- the contract

void BallGame::ClearPieces(bool final) {
  ResetCells();
  std::vector<BallPiece*> leaving;
  leaving.swap(balls);
  for (BallPiece* ball : leaving) {
    if (ball->GetCast())
      ball->SetCast(nullptr);
    else
      delete ball;
  }
  pieces.clear();
  ghostBalls.clear();
  selectedPiece = nullptr;
}

void BallGame::RemoveBall(BallPiece* ball) {
  std::vector<BallPiece*> leaving = ball->children;
  leaving.push_back(ball);
  for (BallPiece* b : leaving) {
    std::erase(balls, b);
    for (int col = 0; col < kMaxCells; ++col)
      for (int row = 0; row < kMaxCells; ++row) {
        BallCell& cell = cells[col][row];
        if (cell.ball == b) cell.ball = nullptr;
        if (cell.occupant == b) cell.occupant = nullptr;
      }
    if (b->GetCast())
      b->SetCast(nullptr);
    else
      delete b;
  }
}

void BallGame::ResetCells() {
  for (int col = 0; col < kMaxCells; ++col)
    for (int row = 0; row < kMaxCells; ++row) cells[col][row].Reset(col, row);
}

void BallGame::Initialize() {
  MiniGame::Initialize();
  if (gameScreen) gameScreen->UseTransparency(true);
  ResetCells();
  ReadOptions();
}

void BallGame::ReadOptions() {
  LoadPuzzleSection();
  auto number = [this](const char16_t* key, int def) {
    return ConfigRange::Whole(gameConfig, puzzleSection, key, def);
  };
  // Lengths and burn-in passes size the board's loops: no more than its cells.
  auto most = [this](const char16_t* key, int def, int highest) {
    return ConfigRange::Int(gameConfig, puzzleSection, key, def, INT_MIN, highest);
  };
  auto within = [this](const char16_t* key, int def, int least, int highest) {
    return ConfigRange::Int(gameConfig, puzzleSection, key, def, least, highest);
  };
  constexpr int kCells = kMaxCells * kMaxCells;
  style = ConfigRange::Text(gameConfig, puzzleSection, u"style", u"solid");
  length = within(u"length", 4, 1, kCells);
  lengthVary = most(u"lengthVary", 0, kCells);
  colors = most(u"colors", 9, kSolutionColours);
  placement = ConfigRange::Text(gameConfig, puzzleSection, u"placement", u"seqBook");
  // Kept to the shortest piece below, once its length is known.
  burnIns = within(u"burnIns", 1, 0, INT_MAX);
  burnAll = number(u"burnAll", 0);
  random = number(u"random", 0);
  // 0 stands for the whole length.
  shortLength = within(u"shortLength", 4, 0, kCells);
  // Two frames at most, around the board.
  boardSize = within(u"boardSize", 2, 0, 2);
  descend = number(u"descend", 0);
  preLoad = number(u"preLoad", 0);
  if (!IsPreLoadPattern(preLoad))
    ConfigRange::Say(gameConfig, puzzleSection, u"preLoad",
                     ConfigRange::Text(gameConfig, puzzleSection, u"preLoad", u""),
                     u"names no pattern (0, 9, 16, 17, 21 or 22): no cell is laid beforehand");
  cover = number(u"cover", 0);
  singles = number(u"singles", 0);
  randomLoad = number(u"randomLoad", 0);
  symetric = number(u"symetric", 0);
  squareCut = number(u"squareCut", 0);

  // Without a colour the bag would never deal one, and a negative spread
  // would divide by nothing: both are raised to the least that works.
  if (colors <= 0) {
    DebugVar2(0, u"%ls: colors = %d raised to 1", puzzleSection.c_str(), colors);
    colors = 1;
  }
  if (lengthVary < 0) {
    DebugVar2(0, u"%ls: lengthVary = %d raised to 0", puzzleSection.c_str(), lengthVary);
    lengthVary = 0;
  }
  if (IsSudoku()) {
    boardSize = 2;
    colors = 9;
    burnIns = 0;
    smaller1 = smaller2 = black1 = black2 = nullptr;
  } else {
    HideFrames();
  }
  if (shortLength == 0 || shortLength > length) shortLength = length;
  // A piece fits only where exactly burnIns of its balls lie on their ghosts,
  // and the shortest piece has shortLength balls: more would leave it no
  // place, and the puzzle could not be solved.
  if (burnIns > shortLength) {
    ConfigRange::Say(gameConfig, puzzleSection, u"burnIns", Text::Format(u"%d", burnIns),
                     Text::Format(u"is more than the %d balls of the shortest piece: %d is used", shortLength,
                                  shortLength));
    burnIns = shortLength;
  }
  if (descend != 0) descend = length;
  dropping = false;
  if (solutionView) colors = kSolutionColours;
  const Look& l = IsSudoku() ? kSudokuLook : kBallLook;
  centreX = l.centreX;
  centreY = l.centreY;
  if (Hud().okButton) Hud().okButton->SetAlpha(0);
  ShowTitle();
  if (Hud().theTitle && !IsSudoku())
    Hud().theTitle->CenterAt(kTitleOverRackX, Hud().theTitle->GetY() + Hud().theTitle->GetH() / 2, false);
}

void BallGame::HideFrames() {
  for (CastMemberImage* frame : {smaller1, smaller2, black1, black2})
    if (frame) frame->Hide();
}

void BallGame::ShowFrames() {
  if (boardSize >= 1)
    for (CastMemberImage* frame : {smaller1, black1})
      if (frame) frame->Show();
  if (boardSize >= 2)
    for (CastMemberImage* frame : {smaller2, black2})
      if (frame) frame->Show();
}

void BallGame::NewPuzzle() {
  BeginPuzzle();
  PlayMusic();
  playing = false;
  BuildBoard();
  ScheduleSolvedCheck(200);
}

void BallGame::BuildBoard() {
  ClearPieces(false);
  solvedShown = solvedClicked = false;
  imageName = IsSudoku() ? u"PoolBalls2" : u"PoolBalls";
  // The sheet made resident before the first ball asks for it.
  Resources::GetImageResource(imageName);
  const Look& l = IsSudoku() ? kSudokuLook : kBallLook;
  cellWidth = cellHeight = l.cell;
  boardCells = kMaxCells;
  centreX = l.centreX + (IsSudoku() ? 0 : boardSize == 1 ? 2 : 1);
  centreY = l.centreY;
  originX = centreX - 7 * cellWidth;
  originY = centreY - 7 * cellHeight;
  if (boardSize >= 1) {
    originX += cellWidth;
    originY += cellHeight;
    boardCells = 11;
  }
  if (boardSize >= 2) {
    originX += cellWidth;
    originY += cellHeight;
    boardCells = 9;
  }
  ShowFrames();
  ShapeBoard();
  ForEachCell([this](BallCell& cell) {
    if (cell.IsCutOut()) return;
    cell.value = BallCell::kOpen;
    MakeBallPiece(cell.col, cell.row);
  });
  GeneratePuzzle();
}

void BallGame::StartPlay() {
  NewPuzzle();
  if (HelpState().helpTopic1 != 0)
    ShowHelp(HelpState().helpTopic1, kPlay, false);
  else
    miniScript->ChangeState(kPlay, ballgame::kPlayDelayMs);
}

void BallGame::DoState(int state) {
  if (state == kPlay)
    inputLocked = false;
  else if (state == kRestart)
    Restart();
}

void BallGame::ShowGameHelp() {
  HelpState().forceHelp = true;
  ChangeStateWithHelp(1, kPlay, ballgame::kHelpDelayMs);
}

void BallGame::PuzzleSolved() {
  BankScore();
  RecordWin();
  playing = false;
  Clocks().secondMark = -2;
  miniScript->ChangeState(kAfterSolved, static_cast<int>(pieces.size()) * kWinPieceMs + kWinEndMs);
  inputLocked = true;
  for (size_t i = 0; i < pieces.size(); ++i) pieces[i]->StartWin(static_cast<int>(i));
  if (preLoad != 0 && cover == 0)
    for (BallPiece* ghost : ghostBalls) ghost->FadeOut(0, kGhostFadeMs, nullptr);
}

bool BallGame::Notify(ScreenObject* object, int value, int kind, int action) {
  if (object && Hud().okButton && object->_member == Hud().okButton) {
    // Once per full board: a second click while the button fades is not a second win.
    if (kind == kSmartClicked && solvedShown && !solvedClicked) {
      solvedClicked = true;
      PuzzleSolved();
      Hud().okButton->FadeHide(ballgame::kOkFadeMs, nullptr);
    }
    return true;
  }
  return MiniGame::Notify(object, value, kind, action);
}

void BallGame::Engage(ScreenObject* object) {
  MiniGame::Engage(object);
  CastMemberImage* member = object ? object->_member : nullptr;
  if (!member) return;
  const std::u16string& name = object->_whoAmI;
  if (name == u"black1" || name == u"black2") {
    (name == u"black1" ? black1 : black2) = member;
    member->SetAlpha(kShadeAlpha);
  } else if (name == u"smaller1") {
    smaller1 = member;
  } else if (name == u"smaller2") {
    smaller2 = member;
  }
}

// ---------------------------------------------------------------- developer keys

bool BallGame::OnKey(SDLKey key, SDLMod mod) {
  const bool used = MiniGame::OnKey(key, mod);
  if (GetPauseState() != 0 || IsChooserOpen() || accessLevel <= Framework::kPlayer) return used;
  const bool cheater = accessLevel >= Framework::kCheater;
  if (key >= SDLK_F2 && key <= SDLK_F9) {
    if (EditorMode() && selectedPiece) selectedPiece->SetFrame(key - SDLK_F2, 0);
    return true;
  }
  switch (key) {
    case SDLK_h:
      DumpPieces();
      return true;
    case SDLK_c:
      solutionView = !solutionView;
      return true;
    case SDLK_l:
      NewPuzzle();
      return true;
    default:
      break;
  }
  if (!cheater) return used;
  switch (key) {
    case SDLK_COMMA:
      --editorFrame;
      return true;
    case SDLK_PERIOD:
      ++editorFrame;
      return true;
    case SDLK_a:
      // The board as one-ball pieces, each where it lies.
      ClearPieces(false);
      ForEachCell([this](BallCell& cell) {
        if (cell.IsCutOut()) return;
        BallPiece* ball = MakeBallPiece(cell.col, cell.row);
        ball->isPieceBall = 1;
        pieces.push_back(ball);
        PlaceOnCell(ball, cell.col, cell.row, 0);
      });
      return true;
    case SDLK_p:
      SavePiecePositions();
      return true;
    case SDLK_u:
      SaveCells();
      return true;
    case SDLK_DELETE:
      if (selectedPiece) {
        std::erase(pieces, selectedPiece);
        RemoveBall(selectedPiece);
        selectedPiece = nullptr;
      }
      return true;
    default:
      return used;
  }
}

bool BallGame::OnCheatCode(char16_t letter, int number, std::u16string text) {
  MiniGame::OnCheatCode(letter, number, text);
  if (letter == u'c') editorFrame = number;
  if (letter == u'd') DumpPieces();
  return false;
}
