/*
 * Shows a picture that tells its parent what the pointer does to it and can sparkle along its
 * edges. Mouse handlers turn presses, drags and hovering into Notify calls that carry the object's
 * record. Hovering also sets the highlight flag, which DoScript acts on through HandleHighlight,
 * and that method lays out the sparkles and leaves each one to the cast.
 */
#include "stagekit2/smart/SmartImage.h"

#include <algorithm>
#include <vector>

#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/ConfigRange.h"
#include "stagekit2/core/RandomNumbers.h"
#include "stagekit2/core/RuntimeNumbers.h"
#include "stagekit2/smart/Parent.h"
#include "stagekit2/smart/SmartNotifyKind.h"
#include "stagekit2/smart/SmartScreen.h"
#include "stagekit2/stage/AnimationManager.h"
#include "stagekit2/stage/Image.h"
#include "stagekit2/stage/Resources.h"

namespace {

// A smart screen at or above this priority places its objects relative to itself.
constexpr int kRelativeBase = 100000;
// Sparkles are 16 pixels across, centred on the edges.
constexpr int kSparkleHalf = 8;
// About one sparkle every 25 pixels of edge.
constexpr int kSparkleSpacing = 25;

}  // namespace

SmartImage::SmartImage(std::u16string image, int frames, SDL_PixelFormat* format, int fromSet, Parent* parent)
    : CastMemberImage(), _parent(parent), _fromSet(fromSet) {
  _keepGivenImage = true;
  SetHighestPriorityOnDrag(false);
  // The member listens to its own drags, which is how StartDragging and OnDrag come to keep the
  // step count.
  SetDraggingListener(this);
  Image* picture = new Image(image, format);
  if (frames > 1) {
    // The copy shows the first frame of the sheet now cut into columns; the
    // loaded image only hands the sheet on.
    picture->SetFrames(frames, 1);
    Image* copy = new Image(*picture);
    picture->MarkAsCastMemberCopy();
    delete picture;
    picture = copy;
  }
  SetImage(picture);
  DeleteOnRemovedFromCast(true);
}

int SmartImage::GetClassMemberType() { return kTypeCode; }

bool SmartImage::IsHighlightOn() {
  if (!IsVisible()) _highlightOn = false;
  return _highlightOn;
}

void SmartImage::Report(int value, int kind) {
  if (_parent) _parent->Notify(_screenObject, value, kind, 0);
}

void SmartImage::DoState(int state) {
  CastMemberImage::DoState(state);
  Report(state, kSmartStateChanged);
}

void SmartImage::DoScript() {
  CastMemberImage::DoScript();
  HandleHighlight();
}

void SmartImage::OnMouseDown(int x, int y, int button) {
  // The grab offset keeps the picked point under the pointer: a press at x 130 on a member at 100
  // stores 30, and a drag to 150 then moves the member to 120.
  _grabX = x - GetX();
  _grabY = y - GetY();
}

void SmartImage::OnMouseUp(int x, int y, int button) { Report(button, kSmartClicked); }

bool SmartImage::MouseDrag(int x, int y) {
  if (!IsDragging()) return false;
  Move(x - _grabX, y - _grabY, true);
  Report(0, kSmartDragged);
  return true;
}

void SmartImage::OnMouseOver(int x, int y, bool inside) {
  CastMemberImage::OnMouseOver(x, y, inside);
  if (inside && _reportMouseOver != 0) Report(-1, kSmartPointerEntered);
}

void SmartImage::OnMouseHover(int x, int y) {
  CastMemberImage::OnMouseHover(x, y);
  if (_useHighlight) _highlightOn = true;
}

void SmartImage::OnMouseHoverEnded() {
  CastMemberImage::OnMouseHoverEnded();
  _highlightOn = false;
  _highlightCountdown = 0;
}

void SmartImage::StartDragging(CastMember*) { _dragSteps = 0; }
void SmartImage::OnDrag(CastMember*) { ++_dragSteps; }
// The release ends the press in the member itself; nothing is left to clear here.
void SmartImage::EndDragging(CastMember*, bool) {}

int SmartImage::SparklePriority(ConfigFile* config) {
  int priority = ConfigRange::Whole(config, u"Defines", u"PRI", 4);
  if (_parent && _parent->IsParentSmartScreen()) {
    if (auto* screen = dynamic_cast<SmartScreen*>(_parent)) {
      // With a screen at priority 1000000 and a configured 4, above is 900000 and the result
      // 899996. A screen at 100003 gives 3, which is not greater than 4, so the configured value
      // stands.
      const int above = screen->GetPriority() - kRelativeBase;
      if (above > priority) priority = above - priority;
    }
  }
  return priority;
}

void SmartImage::Sparkle(ConfigFile* config, int state, int x, int y, int priority) {
  auto* sparkle = new CastMemberImage(u"", config, nullptr, nullptr);
  sparkle->SetName(u"Highlight");
  // The member's own cast takes the sparkle, and no pointer to it is kept here. HandleHighlight
  // checks for a cast before it calls this.
  sparkle->SetCast(GetMemberCast());
  sparkle->StartAnimation(state, false);
  sparkle->SetPriority(priority, false);
  sparkle->Move(x, y, true);
}

void SmartImage::HandleHighlight() {
  if (!IsVisible()) _highlightOn = false;
  if (!_highlightOn) return;
  // The count starts at zero and is set back to zero when hovering ends, so the first burst comes
  // at once. A draw of 2 skips one frame and bursts on the next.
  if (--_highlightCountdown > 0) return;
  // Drawn before the checks below, so a burst that a pause or a missing configuration prevents
  // still waits out a new count.
  _highlightCountdown = RandomNumbers::RandInt(2, 10);

  if (!GetCast()) return;
  if (AnimationManager* stage = GetAnimationManager(); stage && stage->PauseMode()) return;
  ConfigFile* config = Resources::GetCfg(kHighlightCfg);
  if (!config) return;
  const int priority = SparklePriority(config);

  const int left = GetX(), top = GetY(), w = GetW(), h = GetH();
  std::vector<int> xs;
  // At least two points keep the divisor below from being zero. A width of 100 gives five points
  // 25 apart, from left - 8 to left + 92; a width of 30 gives two, at left - 8 and left + 22.
  const int across = std::max(2, w / kSparkleSpacing + 1);
  for (int i = 0; i < across; ++i) {
    const int x = left - kSparkleHalf + i * (w / (across - 1));
    if (x > left + w) break;
    xs.push_back(x);
  }
  std::vector<int> ys;
  const int down = std::max(2, h / kSparkleSpacing + 1);
  for (int i = 0; i < down; ++i) {
    // The side points start 8 below the top and divide by down + 1, which keeps them closer
    // together: a height of 100 gives steps of 16, at 8, 24, 40, 56 and 72. For a height under 8
    // the first point already lies past the bottom, so the sides get no sparkles.
    const int y = top + kSparkleHalf + i * (h / (down + 1));
    if (y > top + h) break;
    ys.push_back(y);
  }
  for (int x : xs) Sparkle(config, 10, x, top - kSparkleHalf, priority);
  for (int x : xs) Sparkle(config, 20, x, top + h - kSparkleHalf, priority);
  for (int y : ys) Sparkle(config, 30, left - kSparkleHalf, y, priority);
  for (int y : ys) Sparkle(config, 40, left + w - kSparkleHalf, y, priority);
}
