/*
 * Gives a tile its number, counts the number's turns and judges whether the tile is home. TurnStep
 * changes the count alone, so a turn shows on the board when CheckTile next runs.
 */
#include "tanglor3/unbuilt/FifteenPiece.h"

namespace {
constexpr int kTurnMs = 300;
}

FifteenPiece::FifteenPiece(std::u16string image, int frames, SDL_PixelFormat* format, int fromSet, Parent* parent,
                           Owner* owner)
    : ClockPiece(std::move(image), frames, format, fromSet, parent, owner) {}

void FifteenPiece::SetNumber(int n) {
  SetID(n);
  if (CastMemberImage* number = GetOverlay()) {
    number->SetFrame(n - 1, 0);
    number->Show(n != kBlank);
  }
}

void FifteenPiece::TurnStep(int steps) {
  if (GetID() == kBlank) return;
  if (++turns >= steps) turns = 0;
}

bool FifteenPiece::CheckTile(int n, int steps, int kindFrame) {
  if (GetID() != kBlank)
    if (CastMemberImage* number = GetOverlay()) number->RotateTo(turns * 360.0f / steps, kTurnMs, nullptr);
  // Home is judged by the count and not by the running animation: tile 5 in cell 5 with turns 1 of
  // 4, rotating to 90 degrees, is not home.
  const bool home = GetID() == n && turns == 0;
  SetFrame(home ? kHomeFrame : kindFrame, 0);
  return home;
}

bool FifteenPiece::MouseDown(int x, int y, int button) {
  pressOffsetX = x - GetX();
  pressOffsetY = y - GetY();
  return ClockPiece::MouseDown(x, y, button);
}

bool FifteenPiece::ReleaseInside(int x, int y) {
  return x >= GetX() && x <= GetX() + GetScaledWidth() && y >= GetY() && y <= GetY() + GetScaledHeight();
}
