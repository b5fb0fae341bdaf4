// Play on the plates table: which plates are free, a click that selects or
// takes a group, the coins of every third group, the solved test with its
// menu when no group is left, and the take-backs.
#include <algorithm>

#include "stagekit2/core/RuntimeRandom.h"
#include "stagekit2/stage/Sound.h"
#include "tanglor3/minigames/PlatesGame.h"
#include "tanglor3/minigames/PlatesPiece.h"
#include "tanglor3/shell/MiniScript.h"
#include "tanglor3/shell/MyScript.h"

namespace {

namespace platesgameplay {

// Every third group taken sends a coin from each of its plates.
constexpr int kGroupsPerShower = 3;
// The plates' showers draw from the first 13 coins only.
constexpr int kPlateCoinPictures = 13;
constexpr int kCoinStepMs = 300;

}  // namespace platesgameplay

constexpr int kCheckAfterGroupMs = 10;
constexpr int kLeavingPriority = 2;
// Kind values counted for the moves left (more than a table ever holds).
constexpr int kCountedKinds = 37;
constexpr int kMenuDialog = 999;

}  // namespace

std::vector<PlatesPiece*> PlatesGame::Plates() const {
  std::vector<PlatesPiece*> all;
  for (const auto& column : plates)
    for (const auto& row : column)
      for (PlatesPiece* plate : row)
        if (plate) all.push_back(plate);
  return all;
}

PlatesPiece* PlatesGame::PlateAt(int col, int row, int layer, bool dealing) const {
  if (col < 0 || row < 0 || layer < 0 || col >= kMaxCols || row >= kMaxRows || layer >= kMaxLayers) return nullptr;
  PlatesPiece* plate = plates[col][row][layer];
  if (!plate) return nullptr;
  // While dealing a dealt plate is gone; in play a taken one is.
  if (dealing ? plate->dealt != 0 : (plate->removed || plate->taken)) return nullptr;
  return plate;
}

int PlatesGame::Remaining() const {
  int n = 0;
  for (PlatesPiece* plate : Plates()) n += !plate->removed && !plate->taken;
  return n;
}

void PlatesGame::RecountFree() {
  for (PlatesPiece* plate : Plates()) {
    if (plate->removed || plate->taken) continue;
    plate->GlideHome(PlatesPiece::kGlideMs);
    plate->freeSides = 0;
    if (PlateAt(plate->col, plate->row, plate->layer + 1, false)) continue;
    plate->freeSides = PlatesDeal::OpenSides(!PlateAt(plate->col - 1, plate->row, plate->layer, false),
                                             !PlateAt(plate->col + 1, plate->row, plate->layer, false));
  }
}

int PlatesGame::CountMoves() const {
  int free[kCountedKinds] = {};
  for (PlatesPiece* plate : Plates())
    if (!plate->removed && !plate->taken && plate->freeSides > 0 && plate->kind >= 0 && plate->kind < kCountedKinds)
      ++free[plate->kind];
  int moves = 0;
  for (int n : free) moves += n / length;
  return moves;
}

void PlatesGame::StopAllPlates() {
  for (PlatesPiece* plate : Plates())
    if (!plate->removed && !plate->taken) plate->ChangeState(0);
}

void PlatesGame::ClearSelection() {
  for (PlatesPiece* plate : selection) {
    plate->ChangeState(0);
    plate->GlideHome(PlatesPiece::kGlideMs);
  }
  selection.clear();
}

void PlatesGame::PlateClicked(PlatesPiece* plate) {
  if (plate->freeSides == 0) {
    Sound::Play(u"COIN_LETGO");
    return;
  }
  StopAllPlates();
  Sound::Play(u"AU_FLATLAND_CLICK");
  playing = true;
  if (std::find(selection.begin(), selection.end(), plate) != selection.end()) {
    ClearSelection();
    return;
  }
  if (selection.empty() || selection.front()->kind != plate->kind) {
    ClearSelection();
    selection.push_back(plate);
    plate->Lift();
    return;
  }
  if (static_cast<int>(selection.size()) == length - 1) {
    RemoveGroup(plate);
    return;
  }
  selection.push_back(plate);
  for (PlatesPiece* selected : selection) selected->Lift();
}

void PlatesGame::RemoveGroup(PlatesPiece* plate) {
  std::vector<PlatesPiece*> group{plate};
  group.insert(group.end(), selection.begin(), selection.end());
  for (PlatesPiece* p : group) {
    p->SetPriority(kLeavingPriority, true);
    p->taken = true;
    p->ChangeState(PlatesPiece::kLeaving);
    history.push_back(p);
  }
  // A quest scores each group by its speed, as the picture games score a piece home.
  const int before = Clocks().scoreValue;
  AddSpeedBonus();
  groupPoints.push_back(Clocks().scoreValue - before);
  if (++removalCount == platesgameplay::kGroupsPerShower) {
    removalCount = 0;
    for (size_t i = 0; i < group.size(); ++i)
      SpawnPiece(group[i], RuntimeRandom::Next() % platesgameplay::kPlateCoinPictures,
                 i == 0 ? 1 : platesgameplay::kCoinStepMs * static_cast<int>(i), false, false, kCoinScaleTenths);
  }
  Sound::Play(u"AU_FLATLAND_MATCH");
  miniScript->ChangeState(kCheckSolved, kCheckAfterGroupMs);
  selection.clear();
}

void PlatesGame::CheckSolved() {
  selection.clear();
  inputLocked = false;
  RecountFree();
  const int moves = CountMoves();
  const int remaining = Remaining();
  if (remaining > 0 && moves > 0) return;
  if (remaining > 0) {
    inputLocked = true;
    myScript->ShowMenuDialog(u"kznomoves", kMenuDialog, -1, -1);
    return;
  }
  Sound::Play(u"COIN_SOLVED");
  PuzzleSolved();
}

void PlatesGame::OnSpaceKey() {
  ClearSelection();
  StopAllPlates();
  if (static_cast<int>(history.size()) < length) return;
  for (int i = 0; i < length; ++i) UndoLast();
  TakeBackPoints(1);
  CheckSolved();
}

void PlatesGame::UndoLast() {
  if (history.empty()) return;
  PlatesPiece* plate = history.back();
  history.pop_back();
  plate->ChangeState(0);
  plate->SetPriority(TablePriority(plate), true);
  plate->ShowKind(plate->dealt);
  // A new glide of no length ends the flight off the table.
  plate->MoveTo(plate->homeX, plate->homeY, 0);
  plate->Show();
  plate->removed = false;
  plate->taken = false;
}

void PlatesGame::UndoAll() {
  while (!history.empty()) UndoLast();
  TakeBackPoints(groupPoints.size());
  CheckSolved();
}

void PlatesGame::TakeBackPoints(size_t groups) {
  int points = 0;
  for (; groups > 0 && !groupPoints.empty(); --groups) {
    points += groupPoints.back();
    groupPoints.pop_back();
  }
  if (points != 0) SetScore(Clocks().scoreValue - points);
}
