/*
 * Runs a single piece from press to removal: hit testing, drag or click, highlights and the timed
 * moves that take it away. Mouse handlers sort a press into a drag or a click and pass clicks to
 * the game. Timed behaviour goes through DoState, where a state starts its animations and
 * ChangeState schedules the next one; a leave runs from StartLeave to PieceGone this way. The
 * remembered place, with x -1 for none, is shared by presses, shakes and drags. The game pointer
 * can become null while the piece lives, so handlers check it before use.
 */
#include "tanglor3/shell/TanglorPiece.h"

#include <algorithm>
#include <cstdlib>

#include "stagekit2/app/Framework.h"
#include "stagekit2/base/Color.h"
#include "stagekit2/core/RuntimeRandom.h"
#include "stagekit2/core/SurfacePixels.h"
#include "stagekit2/core/TextFormat.h"
#include "stagekit2/stage/Canvas.h"
#include "stagekit2/stage/Cast.h"
#include "stagekit2/stage/Image.h"
#include "stagekit2/stage/ImageResource.h"
#include "stagekit2/stage/ImageTransformColor.h"
#include "stagekit2/stage/Sound.h"
#include "tanglor3/shell/TanglorGame.h"

namespace {

constexpr int kStartPriority = 10;
constexpr float kGone = 0.01f;
constexpr int kSwallowFadeMs = 1000;
constexpr int kSwallowDriftMs = 500;
constexpr int kStretchMs = 100;
constexpr int kRandomSwallowMs = 250;
constexpr int kBackToBoardDrop = 30;
constexpr int kAfterSwallowMs = 500;
constexpr int kMiddleY = 350;
constexpr int kLeftMiddleX = 256;
constexpr int kRightMiddleX = 756;
constexpr int kCentreX = 512;
constexpr int kShowY = 250;
constexpr int kJitter = 10;
constexpr int kJitterMs = 100;
constexpr int kWonFadeMs = 500;
constexpr int kRunnerFadeMs = 1500;
constexpr int kFlareStepMs = 500;
// A picked piece glows: its colours toward gold, from the least to the most
// per cent and back, a step every few milliseconds.
constexpr int kPickedTint[3] = {255, 200, 40};
// From 15 to 60 in steps of 3 takes 15 steps of 30 ms, so the throb needs about 450 ms up and as
// long down.
constexpr float kPickedTintLeast = 15.0f;
constexpr float kPickedTintMost = 60.0f;
constexpr float kPickedTintStep = 3.0f;
constexpr int kPickedTintStepMs = 30;
// A hinted piece glows white, apart from the pick's gold, at the same throb.
constexpr int kHintTint[3] = {255, 255, 255};
// A hinted piece swells and shrinks back over this many shakes each way.
constexpr int kHintSwellShakes = 3;

// Which pixels of a picture show: those with some alpha, or, in a picture
// without alpha, those not of its colour key. A picture with neither has no
// hidden pixel to tell apart (Reads is false).
class ShownPixelTest {
 public:
  // An alpha mask wins over a colour key. The key is mapped into this surface's own format because
  // Shows compares raw pixel values.
  ShownPixelTest(Canvas* canvas, const SDL_Surface* surface)
      : amask(surface->format->Amask), keyed(!amask && canvas->HasColorKey()) {
    if (!keyed) return;
    const Color key = canvas->GetColorKey();
    keyRaw = SDL_MapRGB(surface->format, key.GetR(), key.GetG(), key.GetB());
  }
  bool Reads() const { return amask || keyed; }
  bool Shows(Uint32 raw) const { return keyed ? raw != keyRaw : (raw & amask) != 0; }

 private:
  // amask must stay declared before keyed: members are initialised in declaration order, and
  // keyed's initialiser reads amask.
  Uint32 amask;
  bool keyed;
  Uint32 keyRaw = 0;
};

}  // namespace

TanglorPiece::TanglorPiece(TanglorGame* owner, Cast* cast, ImageResource* sheet, bool ownsSheet)
    : CastMemberImage(cast, new Image(sheet, 0, 0, ownsSheet, true), 0, 0, kStartPriority, true), game(owner) {
  SetName(u"TanglorPiece");
  AllowInput(true);
  // Every press asks the game (SetDragPriority) whether it may become a drag.
  AllowDragging(true);
  DeleteOnRemovedFromCast(true);
  // No state runs until the game or the belt asks for one.
  ChangeState(0, 0);
  Hide();
}

TanglorPiece::~TanglorPiece() {
  // SetDragPriority hands the framework a plain pointer to this piece. A piece that dies in the
  // middle of a drag must take it back, or the framework would keep a dangling pointer.
  if (Framework* app = Framework::GetApp(); app && app->GetMouseRestrictMember() == this)
    app->SetMouseRestrictMember(nullptr);
}

// Tells a piece whose game went away from one made without a game: the first is queued for
// deletion and callers return at once, the second carries on.
bool TanglorPiece::Orphaned() {
  if (game || !gameGone) return false;
  if (Cast* owner = GetCast()) owner->SafeDelete(this);
  return true;
}

unsigned int TanglorPiece::Now() { return GetCurTime(); }

void TanglorPiece::Remove() {
  if (game) game->RemoveFromTables(this);
}

// The stored depth carries kDepthBase on top while the priority gets the plain value: SetDepth(60)
// stores kDepthBase + 60 and GetDepth returns 60. Values must not be negative, or GetDepth would
// no longer take the base off.
void TanglorPiece::SetDepth(int value) {
  depth = value + kDepthBase;
  SetPriority(value, false);
}

int TanglorPiece::GetDepth() const { return depth >= kDepthBase ? depth - kDepthBase : depth; }

void TanglorPiece::RememberBounds() {
  const Rectangle& r = GetScaledRect();
  bounds = r;
  centre = Pt(r.x + r.w / 2, r.y + r.h / 2);
}

// Just a sheet of exactly two frames can be shown as a half; for others the field goes back to 0,
// which LeaveState reads as a whole picture.
void TanglorPiece::SetDoubleHalf(bool odd) {
  if (GetNumFrames() != 2) {
    doubleHalf = 0;
    return;
  }
  doubleHalf = odd ? 3 : 2;
  ApplyDoubleFrame();
}

void TanglorPiece::ApplyDoubleFrame() {
  // Indexed by doubleHalf: 0 to 2 show the first frame, 3 and 4 step along one axis each. The
  // clamp keeps a stray value inside the table.
  static const int kFrames[5][2] = {{0, 0}, {0, 0}, {0, 0}, {1, 0}, {0, 1}};
  const int half = std::clamp(doubleHalf, 0, 4);
  SetFrame(kFrames[half][0], kFrames[half][1]);
}

Pt TanglorPiece::OpaqueCentre() {
  const int w = GetW();
  const int h = GetH();
  const Pt middle(w / 2, h / 2);
  Canvas* canvas = _image ? _image->GetCanvas() : nullptr;
  if (!canvas || !canvas->GetSurface()) return middle;
  SDL_Surface* surface = canvas->GetSurface();
  const ShownPixelTest shown(canvas, surface);
  if (!shown.Reads()) return middle;
  const Rectangle frame = _image->GetSrcRect();
  SurfacePixels pixels(surface);
  if (!pixels.Ok()) return middle;
  // Averages the positions of the shown pixels, relative to the frame and unscaled. A row of four
  // shown pixels sums to 6 with count 4, and (12 + 4) / 8 rounds to 2, the row's middle.
  long long sumX = 0, sumY = 0, count = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (!pixels.Inside(frame.x + x, frame.y + y)) continue;
      if (!shown.Shows(pixels.Get(frame.x + x, frame.y + y))) continue;
      sumX += x;
      sumY += y;
      ++count;
    }
  // A frame with no shown pixel would divide by zero below.
  if (count == 0) return middle;
  // Pixel centres lie half a pixel in: a fully opaque frame gives its middle.
  return Pt(static_cast<int>((2 * sumX + count) / (2 * count)), static_cast<int>((2 * sumY + count) / (2 * count)));
}

bool TanglorPiece::ParentRemoved(void* parent) {
  if (!parent || parent != static_cast<void*>(game)) return false;
  // The pointer is cleared and gameGone set before deletion is asked for, so a handler that still
  // runs meanwhile stops at Orphaned instead of calling into the game.
  game = nullptr;
  gameGone = true;
  if (Cast* owner = GetCast()) owner->SafeDelete(this);
  return true;
}

// ---------------------------------------------------------------- highlights

void TanglorPiece::StartLeave() {
  if (Orphaned()) return;
  // Both highlights end before the flight, since a throb or swell left running would compete with
  // the leave's own scaling and colours.
  EndHint();
  ShowPicked(false);
  leaving = 1;
  if (side == -1) side = 0;
  AllowInput(false);
  ChangeState(kFlyIn, 1);
}

void TanglorPiece::Select() {
  if (star != 0) {
    Rotate(-10, 30);
    return;
  }
  // Mode 0 ends the shake without a click. At 100 ms a step, 1000 steps keep a piece other than a
  // gloam shaking for about 100 seconds unless StopAttention comes first.
  Attention(1000, 0);
  ShowPicked(true);
}

void TanglorPiece::Deselect() {
  if (star == 0) {
    StopAttention();
    ShowPicked(false);
    return;
  }
  StopRotating(false);
  // A used star leaves the count and the game at this point; an unused one just stops turning and
  // stays on the board.
  if (starUsed != 0 && game) {
    --game->starCount;
    game->PieceGone(this);
  }
}

void TanglorPiece::ShowPicked(bool on) {
  // pickedGlow is set only when StartGlow succeeds, so switching off after a refused glow returns
  // here and leaves the tint already on the piece alone.
  if (on == pickedGlow) return;
  if (on) {
    // A jitter alone reads as no mark at all on a still board.
    if (!StartGlow(kPickedTint)) return;
    pickedGlow = true;
    return;
  }
  pickedGlow = false;
  EndGlow();
}

bool TanglorPiece::StartGlow(const int (&colour)[3]) {
  // A tint that this piece did not make itself is left alone and the glow refused. pickTint stays
  // set once a glow has started, so the later ones may reuse the transform.
  if (!pickTint && GetImageTransform(ImageTransformColor::kTint, false)) return false;
  pickTint = true;
  for (int slot = 0; slot < 3; ++slot) SetTransformPreset(ImageTransformColor::kTint, slot, colour[slot]);
  SetTransformPreset(ImageTransformColor::kTint, 3, 0);
  SetTransform(ImageTransformColor::kTint, kPickedTintLeast, 0);
  // It throbs: a steady tint reads as the object's colour.
  TransformSetLimits(ImageTransformColor::kTint, kPickedTintMost, kPickedTintLeast, false, true);
  Transform(ImageTransformColor::kTint, kPickedTintStep, kPickedTintStepMs, 0);
  return true;
}

void TanglorPiece::EndGlow() {
  StopTransform(ImageTransformColor::kTint, false);
  SetTransform(ImageTransformColor::kTint, 0.0f, 0);
}

void TanglorPiece::ShowHint(const HintLook& look) {
  Attention(look.shakes, 0);
  // Attention does nothing for a piece that is leaving or dragged, and the count then normally
  // differs. The look is set after that call because Attention runs EndHint, which would wipe it.
  if (attentionCount != look.shakes) return;
  shake = look.shakePixels;
  hintGlow = look.glow && StartGlow(kHintTint);
  if (gloam == 0 && look.growPercent > 0) {
    hintGrow = look.growPercent;
    baseScale = GetScaleX();
  }
}

void TanglorPiece::EndHint() {
  shake = -1;
  if (hintGrow != 0) {
    hintGrow = 0;
    ScaleTo(baseScale, kJitterMs, nullptr);
  }
  if (!hintGlow) return;
  hintGlow = false;
  // The pick and the hint share one tint, so a piece that is still picked keeps it.
  if (!pickedGlow) EndGlow();
}

void TanglorPiece::Attention(int count, int mode) {
  if (leaving != 0 || IsDragging()) return;
  EndHint();
  // A press remembered where the piece stood before it: that stays its place.
  if (remembered.x == -1) remembered = Pt(GetX(), GetY());
  attentionCount = count;
  attentionMode = mode;
  if (gloam != 0) baseScale = GetScaleX();
  ChangeState(kAttention, 10);
}

void TanglorPiece::StopAttention() {
  EndHint();
  // The hint's look has been taken off by now even if no shake is running; without a shake there
  // is no place or scale to return to.
  if (attentionCount <= 0) return;
  attentionCount = 0;
  ChangeState(0, 0);
  if (gloam != 0)
    ScaleTo(baseScale, kJitterMs, nullptr);
  else if (remembered.x != -1)
    MoveTo(remembered.x, remembered.y, kJitterMs);
}

void TanglorPiece::AttentionStep() {
  // Counting down comes first, so a count of 3 gives two visible steps, at 2 and 1, and the third
  // call ends the attention.
  attentionCount = std::max(attentionCount - 1, 0);
  if (gloam != 0) {
    if (attentionCount == 0) {
      ScaleTo(baseScale, kPulseMs, nullptr);
    } else {
      // Gloams pulse in place instead of shaking: odd counts grow by 0.1 and even ones return to
      // the base scale.
      ScaleTo(baseScale + (attentionCount % 2 != 0 ? 0.1f : 0.0f), kPulseMs, nullptr);
      ChangeState(kAttention, kPulseMs);
      return;
    }
  } else if (attentionCount > 0) {
    // A shake of -1 means the default reach. With reach 10 the draw is % 21 - 10, so each axis
    // moves from -10 to 10 around the remembered place; measuring from there keeps the piece from
    // wandering off.
    const int reach = shake >= 0 ? shake : kJitter;
    MoveTo(remembered.x + RuntimeRandom::Next() % (2 * reach + 1) - reach,
           remembered.y + RuntimeRandom::Next() % (2 * reach + 1) - reach, kJitterMs);
    // The hint swells and shrinks back every few shakes: a shake alone is
    // lost among pieces that cover each other.
    if (hintGrow != 0 && attentionCount % kHintSwellShakes == 0) {
      // At count 9 the quotient 3 is odd and the piece swells, at 6 it shrinks back, at 3 it
      // swells again. Each change lasts 300 ms, the time of three shakes; with 20 per cent a base
      // of 0.5 swells to 0.6.
      const bool swell = (attentionCount / kHintSwellShakes) % 2 != 0;
      ScaleTo(swell ? baseScale * (1.0f + hintGrow / 100.0f) : baseScale, kHintSwellShakes * kJitterMs, nullptr);
    }
    ChangeState(kAttention, kJitterMs);
    return;
  }
  EndHint();
  // Mode 1 delivers a click once the attention has run out, and leaves the next move to the game.
  if (attentionMode == 1) {
    released = 1;
    game->PieceClicked(this, 1);
    return;
  }
  if (gloam != 0 || remembered.x == -1) return;
  // With smallTop the piece may jump instead of gliding home. The new spot becomes its remembered
  // place; x -1 means no jump took place.
  if (game->GetOptions().smallTop != 0) {
    const Pt jumped = game->JumpToOtherQuarter(this);
    if (jumped.x != -1) {
      remembered = jumped;
      return;
    }
  }
  MoveTo(remembered.x, remembered.y, kJitterMs);
}

void TanglorPiece::Wake(int w) {
  wave = w;
  // One draw sets both times, so the next state starts 50 ms after the growth ends: r 4 gives 700
  // and 750 ms.
  const int r = RuntimeRandom::Next() % 10;
  ScaleTo(0.55f, r * 100 + 300, nullptr);
  ChangeState(kGloamWake, r * 100 + 350);
}

// ---------------------------------------------------------------- presses and drags

bool TanglorPiece::PreventInput() {
  if (leaving != 0) return true;
  // The shake glides a few pixels at a time: the piece stands where it shows.
  if (attentionCount > 0 && gloam == 0) return !IsVisible() || !AllowInput() || CheckInputOverride();
  return CastMemberImage::PreventInput();
}

bool TanglorPiece::OnPixel(int x, int y) { return CastMemberImage::OnPixel(x, y) || InsideOutline(x, y); }

// Counts a hole as part of the piece: from the point, a walk in each of the four directions must
// meet a shown pixel. The hole of a ring passes, while the notch of a U fails because the walk
// upward leaves the frame.
bool TanglorPiece::InsideOutline(int x, int y) {
  if (!IsHitTestable() || HasHotRect() || !PerPixelAccuracy() || !_image || !_image->GetCanvas()) return false;
  // The picture as the stage shows it: turned and scaled, or the sheet's frame.
  SDL_Surface* surface = _scaledSurface;
  int left = 0, top = 0, w, h, lx, ly;
  if (surface) {
    w = GetScaledWidth();
    h = GetScaledHeight();
    lx = x - GetScaledX();
    ly = y - GetScaledY();
  } else {
    surface = _image->GetCanvas()->GetSurface();
    const Rectangle frame = _image->GetSrcRect();
    left = frame.x;
    top = frame.y;
    w = GetW();
    h = GetH();
    // Without a scaled surface the pixels are read from the whole sheet, so the frame's offset is
    // added: 5 pixels into a frame that starts at 64 is sheet column 69.
    lx = x - GetX() + left;
    ly = y - GetY() + top;
  }
  const auto within = [&](int px, int py) { return px >= left && py >= top && px < left + w && py < top + h; };
  if (!surface || !within(lx, ly)) return false;
  const ShownPixelTest test(_image->GetCanvas(), surface);
  if (!test.Reads()) return false;
  SurfacePixels pixels(surface);
  if (!pixels.Ok()) return false;
  auto shown = [&](int px, int py) { return pixels.Inside(px, py) && test.Shows(pixels.Get(px, py)); };
  static constexpr int kWays[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  for (const auto& way : kWays) {
    bool met = false;
    for (int px = lx, py = ly; !met && within(px, py); px += way[0], py += way[1]) met = shown(px, py);
    if (!met) return false;
  }
  return true;
}

bool TanglorPiece::MouseDown(int x, int y, int button) {
  if (button != 1) return false;
  if (Orphaned() || !game) return false;
  // The editor may press pieces even while play input is locked.
  if (!game->InEditorMode() && game->IsInputLocked()) return false;
  pressPoint = Pt(x, y);
  dragDistance = 0;
  return CastMemberImage::MouseDown(x, y, button);
}

void TanglorPiece::OnMouseDown(int x, int y, int button) {
  if (!game || game->InEditorMode() || game->IsInputLocked()) return;
  // A place already remembered is kept, because during a shake the current position is off by the
  // jitter.
  if (remembered.x == -1) remembered = Pt(GetX(), GetY());
}

void TanglorPiece::SetDragPriority(int) {
  // A refusal by the game leaves dragging off, so the press can still end as a click.
  SetDragging(false);
  if (!game || !game->CanDrag(this)) return;
  SetDragging(true);
  dragged = 0;
  if (Framework* app = Framework::GetApp()) app->SetMouseRestrictMember(this);
  game->dragging = true;
  // The pending shake step is cancelled and the old place forgotten; otherwise the piece would be
  // pulled back there while the player drags it.
  ChangeState(0, 0);
  attentionCount = 0;
  remembered = Pt(-1, -1);
}

void TanglorPiece::OnMouseDrag(int x, int y) {
  if (IsDragging()) {
    dragDistance = std::abs(x - pressPoint.x) + std::abs(y - pressPoint.y);
    // This sticks for the rest of the press: a piece carried away and brought back near the press
    // point still counts as dragged.
    if (dragDistance > kDragMoves) dragged = 1;
  }
  CastMemberImage::OnMouseDrag(x, y);
}

void TanglorPiece::OnMouseUp(int x, int y, int button) {
  // The pointer restriction and the game's dragging flag are released before the early returns, so
  // a locked game or another button cannot leave them set.
  if (Framework* app = Framework::GetApp(); app && app->GetMouseRestrictMember() == this)
    app->SetMouseRestrictMember(nullptr);
  if (game) game->dragging = false;
  if (button != 1) return;
  if (Orphaned() || !game) return;
  if (game->InEditorMode() || game->IsInputLocked()) return;
  // With one step left, the next AttentionStep counts to 0 and ends the shake in the normal way,
  // gliding the piece home.
  if (attentionCount > 0 && game->GetOptions().smallTop == 0) {
    attentionCount = 1;
    ChangeState(kAttention, 1);
  }
  game->pieceReleased = 1;
  released = 1;
  // Letters and coins skip the drop handling, so letting one go counts as a click however far it
  // was carried.
  if (IsDragging() && letter == 0 && coin == 0) {
    dragDistance = std::max(dragDistance, std::abs(x - pressPoint.x) + std::abs(y - pressPoint.y));
    if (dragDistance > kDragMoves || dragged != 0) {
      // A drag: the piece stays where it was let go.
      game->DropSelection();
      Sound::Play(u"COIN_LETGO");
      remembered = Pt(-1, -1);
      attentionCount = 0;
      ChangeState(0, 0);
      game->ResetIdle();
      return;
    }
    if (remembered.x != -1) MoveTo(remembered.x, remembered.y, kJitterMs);
    TanglorPiece* first = game->GetFirstPick();
    // While a star is the first pick, a release too short to be a drag is not passed on as a
    // click.
    if (first && first->star != 0) return;
    if (dragDistance < kClickMoves) SetDragging(false);
  }
  game->PieceClicked(this, 1);
}

bool TanglorPiece::HandleMouseCanceled() { return true; }

void TanglorPiece::OnMouseOver(int x, int y, bool inside) {
  if (Orphaned()) return;
  CastMemberImage::OnMouseOver(x, y, inside);
}

void TanglorPiece::OnMove(int x, int y, bool animated) {
  if (Orphaned()) return;
  CastMemberImage::OnMove(x, y, animated);
  // Falling below the board takes the piece out of the game's tables; outOfTables guards against
  // doing so again on later moves.
  if (y > kOffBoardY && outOfTables == 0) Remove();
}

bool TanglorPiece::MasterMouseRestrict(int x, int y) {
  const int bottom = game && game->GetGameStyle() == GameStyle::kBoxes ? kPointerBottomBoxes : kPointerBottom;
  const int cx = std::clamp(x, kPointerLeft, kPointerRight);
  const int cy = std::clamp(y, kPointerTop, bottom);
  if (cx == x && cy == y) return false;
  if (Framework* app = Framework::GetApp()) app->ForceMousePosition(cx, cy);
  return true;
}

// ---------------------------------------------------------------- states

void TanglorPiece::DoState(int state) {
  if (Orphaned()) return;
  // A piece made without a game (the belt's own tests) runs only its own moves.
  const bool own = state == kSwallowed || state == kSwallowedAtRandom || state == kShrinkAway ||
                   state == kDeleteSafely || state == kBackToBoard || state == kRemove || state == kGloamWake;
  // From here on the states not listed in own may use game without a check.
  if (!game && !own) return;
  switch (state) {
    case kFlyIn:
    case kTurn:
    case kSettle:
    case kHandOver:
    case kWonLeave:
      LeaveState(state);
      break;
    case kAttention:
      AttentionStep();
      break;
    case kSwallowed:
      FadeOut(0, kSwallowFadeMs, nullptr);
      MoveToRel(-100, -10, kSwallowDriftMs);
      ScaleTo(GetScaleX() * 2.0f, kStretchMs, nullptr, GetScaleY() * 0.8f);
      // The delay equals the drift time, so removal comes as the drift ends, while the longer fade
      // is still under way.
      ChangeState(kRemove, kAfterSwallowMs);
      break;
    case kRemove:
      Remove();
      break;
    case kSwallowedAtRandom:
      FadeOut(0, kRandomSwallowMs, nullptr);
      MoveToRel(0, 50, kRandomSwallowMs);
      ScaleTo(GetScaleX() * 2.0f, kStretchMs, nullptr, GetScaleY() * 0.8f);
      ChangeState(kRemove, kAfterSwallowMs);
      break;
    case kRevealLetter:
      game->RevealLetter(this);
      break;
    case kFlareGrow:
    case kFlareBig:
    case kFlareShrink:
    case kFlareSmall:
    case kFlareGone: {
      // Indexed by state - kFlareGrow, and each step schedules state + 1, so the five flare states
      // must keep consecutive values in this order.
      static const float kScales[4] = {3.0f, 4.5f, 3.5f, 1.0f};
      CastMemberImage* flare = game->GetFlare();
      if (state == kFlareGone) {
        if (flare) flare->Hide();
        game->AfterLeave(this);
        break;
      }
      if (flare) flare->ScaleTo(kScales[state - kFlareGrow], kFlareStepMs, nullptr);
      ChangeState(state + 1, kFlareStepMs);
      break;
    }
    case kAfterLeave:
      game->AfterLeave(this);
      break;
    case kShrinkAway:
      ScaleTo(kGone, kShrinkMs, nullptr, 0.0f);
      FadeOut(0, kShrinkMs, nullptr);
      // Ends in deletion through the cast, whereas kBackToBoard ends in Remove, which goes through
      // the game's tables.
      ChangeState(kDeleteSafely, kShrinkMs);
      break;
    case kDeleteSafely:
      if (Cast* owner = GetCast()) owner->SafeDelete(this);
      break;
    case kBackToBoard:
      ScaleTo(kGone, kShrinkMs, nullptr, 0.0f);
      FadeOut(0, kShrinkMs, nullptr);
      MoveToRel(0, kBackToBoardDrop, kShrinkMs);
      ChangeState(kRemove, kShrinkMs);
      break;
    case kClickForPlayer:
      released = 1;
      game->PieceClicked(this, 1);
      break;
    case kGloamWake:
      if (runner != 0) ChangeState(kWonLeave, 100);
      // Later waves settle smaller: wave 0 ends at 0.5 and wave 3 at 0.38, over 1000 to 1900 ms.
      ScaleTo(0.5f - 0.04f * wave, (RuntimeRandom::Next() % 10 + 10) * 100, nullptr);
      break;
    default:
      break;
  }
}

// The timed moves of a leave: the flight to the middle, the turn, the
// settle on the show point, the hand-over; and the won puzzle's drift away.
void TanglorPiece::LeaveState(int state) {
  const TanglorGame::Options& o = game->GetOptions();
  const bool special = letter != 0 || coin != 0 || gloam != 0 || tile != 0;
  switch (state) {
    case kFlyIn:
      // Letters, coins, gloams and tiles are straightened, scaled and faded in during the flight
      // itself, so they go straight to kHandOver without the turn and settle states.
      if (special) {
        MoveToCenterAt(kCentreX, kMiddleY, kStepMs);
        RotateTo(0, kStepMs, nullptr);
        ScaleTo(1.0f, kStepMs, nullptr);
        FadeIn(255, kStepMs, nullptr);
      } else {
        int x = side == 1 ? kRightMiddleX : kLeftMiddleX;
        if (side == kTreadSide || onSlice != 0 || gloamTarget != 0 || o.noMatch != 0) x = kCentreX;
        if (gloamTarget != 0) ScaleTo(1.1f, kStepMs, nullptr);
        MoveToCenterAt(x, kMiddleY, kStepMs);
      }
      LockPriority(side == 0 ? 3 : 4);
      ChangeState(special ? kHandOver : kTurn, kStepMs);
      break;
    case kTurn: {
      RotateTo(0, kStepMs, nullptr);
      // Shared by all pieces, so successive turns cycle through ROTATE1, ROTATE2 and ROTATE3. The
      // sound is tied to side 1, so a piece on another side turns silently.
      static int turn = 0;
      if (side == 1) {
        turn = turn % 3 + 1;
        Sound::Play(Text::Format(u"ROTATE%d", turn));
      }
      ChangeState(kSettle, kStepMs);
      break;
    }
    case kSettle: {
      ScaleTo(1.0f, kStepMs, nullptr);
      if (o.blackWhite != 0) TransformTo(13, 0, kStepMs, nullptr, 0);
      if (o.fuzzyBlack != 0) TransformTo(18, 0, kStepMs, nullptr, 0);
      if (o.doubleOn != 0 && o.doubleStyle == 1 && mirrored == 0)
        TransformTo(sizeFlag != 0 ? 15 : 14, 0, kStepMs, nullptr, 0);
      // A whole picture shows its weight on the point (an off-centre drawing
      // would look misplaced); a half shows its inner edge on it.
      const int w = static_cast<int>(GetW() * 1.0f);
      const int h = static_cast<int>(GetH() * 1.0f);
      const Pt weight = doubleHalf == 0 ? OpaqueCentre() : Pt(w / 2, h / 2);
      // A whole picture 80 wide with its weight at 40 goes to x 472. For halves, 1 and 2 meet
      // above and below the show point, 3 and 4 left and right of it.
      int x = kCentreX - weight.x;
      int y = kShowY - weight.y;
      if (doubleHalf == 1) y = kShowY - h;
      if (doubleHalf == 2) y = kShowY;
      if (doubleHalf == 3) x = kCentreX - w;
      if (doubleHalf == 4) x = kCentreX;
      MoveTo(x, y, kSettleMs);
      ChangeState(kHandOver, kSettleMs);
      break;
    }
    case kHandOver:
      game->PieceGone(this);
      break;
    default: {  // kWonLeave
      // Letters and tiles take the ordinary leave instead of drifting off.
      if (letter != 0 || tile != 0) {
        StartLeave();
        break;
      }
      const int fade = runner != 0 ? kRunnerFadeMs : kWonFadeMs;
      FadeOut(0, fade, nullptr);
      // Sideways speed runs from -45 to 45 and vertical speed from -21 to -40, so the drift starts
      // upward.
      SetVelocity(static_cast<float>(RuntimeRandom::Next() % 91 - 45),
                  static_cast<float>(-21 - RuntimeRandom::Next() % 20));
      leaving = 1;
      AllowInput(false);
      // Once faded out, the piece joins the ordinary leave states, which bring it to kHandOver and
      // so to the game's PieceGone.
      ChangeState(kFlyIn, fade);
      break;
    }
  }
}
