#include "tanglor3/shell/TanglorGame.h"

#include <algorithm>

#include "stagekit2/app/Framework.h"
#include "stagekit2/core/ConfigFileGame.h"
#include "stagekit2/core/TextFormat.h"
#include "stagekit2/members/CastMemberTextImage.h"
#include "stagekit2/stage/Cast.h"
#include "stagekit2/stage/Resources.h"
#include "tanglor3/shell/Box.h"
#include "tanglor3/shell/MiniScript.h"
#include "tanglor3/shell/MyScript.h"
#include "tanglor3/shell/TanglorPiece.h"
#include "tanglor3/shell/TreadMill.h"
#include "tanglor3/shell/TreadMillSlice.h"

namespace {

constexpr int kShrinkAfterMs = 1;

}  // namespace

// Until the first puzzle's numbers come, the counter shows and nothing is matched.
TanglorGame::TanglorGame(MyScript* script)
    : MiniGame(script), numbers{.matchCount = 0, .showCounter = true, .priorityDistance = 0} {
  SetName(u"TanglorGame");
  Resources::Queue(RESOURCE_SOUNDS, u"CFG_AUDIO", u"Tanglor", nullptr, 0);
  LoadImageGroup(u"Tanglor");
  ConfigFileGame* gameOptions = GameOptions();
  play.level = (gameOptions ? gameOptions->_difficulty : 50) / 25;
  treadMill = new TreadMill(cast, this, Resources::GetCfg(u"CFG_TREADMILL"));
  if (cast) cast->DeleteBackground();
  if (questMode) Rules().noFadeIn = true;
  // A restart asked of the game before is not this one's.
  if (myScript) myScript->TakeRestartRequest();
}

TanglorGame::~TanglorGame() {
  destroying = 1;
  ClearPieces(true);
  screen.ShowGridBackdrop(cast, false);
  if (cast) cast->ParentRemoved(this);
}

void TanglorGame::Initialize() {
  MiniGame::Initialize();
  // The board's frame runs across the title's first rows: the title stands
  // in front of it (the doors, nearer still, cover both until they open).
  if (CastMemberImage* top = screen.FrameTop(); Hud().theTitle && top)
    Hud().theTitle->LockPriority(top->GetPriority() - 1);
  ClearTables();
  FreeObjectImages();
  ReadOptions();
}

void TanglorGame::FreeObjectImages() {
  if (!myScript || !cast) return;
  // A piece still on the stage shows a frame of one of them: they wait for the next puzzle.
  for (CastMember* member : cast->GetCastMembers())
    if (dynamic_cast<TanglorPiece*>(member)) return;
  myScript->FreeObjectImages();
}

void TanglorGame::ClearTables() {
  objectRole.fill(kUnused);
  for (auto& layer : boardPieces) layer.fill(nullptr);
  for (auto& kind : specials) kind.clear();
  gloamTargets.fill(nullptr);
  gloamOverlays.fill(nullptr);
}

// ---------------------------------------------------------------- clearing

void TanglorGame::ClearPieces(bool final) {
  if (cast) {
    cast->CancelTracking();
    cast->CancelDragging();
  }
  if (treadMill) {
    treadMill->ClearAll();
    if (final) {
      // The belt leaves with the frame's end; nothing may reach it after that.
      treadMill->RemoveAll();
      treadMill = nullptr;
    }
  }
  for (int& role : objectRole)
    if (role != kUnused) role = kGone;
  // The object pictures go at the next puzzle's start, once these pieces are gone.
  ReleaseAllPieces();
  screen.DropPictures(cast);
  firstPick = nullptr;
  secondPick = nullptr;
}

void TanglorGame::ReleaseAllPieces() {
  const int wasDestroying = destroying;
  destroying = 1;
  for (TanglorPiece* piece : AllPieces()) ReleasePiece(piece);
  ClearTables();
  destroying = wasDestroying;
}

void TanglorGame::ReleasePiece(TanglorPiece* piece) {
  if (!piece || piece->releasedForGood) return;
  piece->releasedForGood = 1;
  // No table may list a piece let go (the belt lets go of what it cannot hold).
  if (!destroying) ForgetInTables(piece);
  if (piece == firstPick) firstPick = nullptr;
  if (piece == secondPick) secondPick = nullptr;
  LetGoOnBelt(piece);
  Cast* owner = piece->GetCast();
  if (destroying) {
    // Off the stage now; the cast deletes it as the frame ends.
    piece->ForgetGame();
    if (owner)
      owner->SafeDelete(piece);
    else
      delete piece;
    return;
  }
  const bool plainBoard = options.Style() != GameStyle::kSlices && options.gridLock == 0 && options.useFlashLight == 0;
  if ((plainBoard && GameOptionOn(GameOption::kBeltAnimation)) || piece->doubleHalf != 0 ||
      (piece->side != 0 && options.split == 0)) {
    if (owner) owner->SafeDelete(piece);
    return;
  }
  piece->ChangeState(TanglorPiece::kShrinkAway, kShrinkAfterMs);
}

void TanglorGame::LetGoOnBelt(TanglorPiece* piece) {
  if (!treadMill) return;
  for (int i = 0; i < TreadMill::kSlices; ++i)
    if (TreadMillSlice* slice = treadMill->GetSlice(i); slice && slice->GetPiece() == piece) slice->Release();
  for (int k = 0; k < TreadMill::kBoxes; ++k)
    if (Box* box = treadMill->GetBox(k); box && box->GetPiece() == piece) box->Detach();
}

std::vector<TanglorPiece*> TanglorGame::AllPieces() const {
  std::vector<TanglorPiece*> all;
  for (const auto& layer : boardPieces)
    for (TanglorPiece* piece : layer)
      if (piece) all.push_back(piece);
  for (const auto& kind : specials)
    for (TanglorPiece* piece : kind)
      if (piece) all.push_back(piece);
  for (TanglorPiece* piece : gloamTargets)
    if (piece) all.push_back(piece);
  for (TanglorPiece* piece : gloamOverlays)
    if (piece) all.push_back(piece);
  // A piece is never listed twice, whatever tables it sits in.
  std::sort(all.begin(), all.end());
  all.erase(std::unique(all.begin(), all.end()), all.end());
  return all;
}

TanglorPiece* TanglorGame::GetPiece(int layer, int object) const {
  if (layer < 0 || layer >= kLayers || object < 0 || object >= kObjects) return nullptr;
  return boardPieces[layer][object];
}

const std::vector<TanglorPiece*>& TanglorGame::GetSpecials(int kind) const {
  static const std::vector<TanglorPiece*> none;
  return kind >= 0 && kind < kSpecialKinds ? specials[kind] : none;
}

bool TanglorGame::InEditorMode() const { return accessLevel >= Framework::kSuperUser; }

// ---------------------------------------------------------------- what the belt asks

bool TanglorGame::BeltPaused() { return GetPauseState() != 0; }
bool TanglorGame::BeltAnimated() { return GameOptionOn(GameOption::kBeltAnimation); }
bool TanglorGame::BeltSoundOn() { return true; }
