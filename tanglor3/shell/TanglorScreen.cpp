/*
 * Keeps pointers to the members a layout hands over by name and turns calls into shows, fades,
 * glides and tints on them. Bind fills the pointers, so it comes before the calls that use them; a
 * member never bound stays null and is passed over. Doors and side treads take an origin when
 * bound, and their glides home end there. The background and the banner are handed in and leave
 * through DropPictures, while the grid backdrop is created and deleted here. ShrinkBackground has
 * to run before GrowBackground, which returns to the place it kept.
 */
#include "tanglor3/shell/TanglorScreen.h"

#include "stagekit2/members/CastMemberTextImage.h"
#include "stagekit2/stage/Cast.h"
#include "stagekit2/stage/Image.h"

namespace {

namespace tanglorscreen {
// The counter's plate waits this far below its place until play begins.
constexpr int kPlateDown = 50;
}  // namespace tanglorscreen

constexpr const char16_t* kGridBackdropFile = u"images/MiniGames/Tanglor/GridBackdrop.jpg";

}  // namespace

bool TanglorScreen::Bind(const std::u16string& name, CastMemberImage* member, CastMemberTextImage* text) {
  struct Kept {
    const char16_t* name;
    CastMemberImage* TanglorScreen::*slot;
  };
  // Kept as the layout places them.
  static const Kept kKept[] = {{u"treadBottom", &TanglorScreen::treadBottom},
                               {u"treadTop", &TanglorScreen::treadTop},
                               {u"bottom", &TanglorScreen::bottom},
                               {u"left", &TanglorScreen::left},
                               {u"right", &TanglorScreen::right},
                               {u"top", &TanglorScreen::top}};
  // These six need no preparation, so a match only stores the pointer; the branches below also
  // make the member ready.
  for (const Kept& kept : kKept)
    if (name == kept.name) {
      this->*kept.slot = member;
      return true;
    }

  if (name == u"backLeft" || name == u"backRight") {
    (name == u"backLeft" ? backLeft : backRight) = member;
    // OpenDoors and CloseDoors both count from this origin, so it must be set while the door still
    // stands closed.
    member->SetOrigin();
  } else if (name == u"leftTread" || name == u"rightTread") {
    (name == u"leftTread" ? leftTread : rightTread) = member;
    member->SetOrigin();
  } else if (name == u"congrats") {
    congrats = text;
    member->Hide();
    if (text) {
      // The quote it shows wraps within the member's width ("@" breaks a line too).
      text->SetWrap(true);
      text->SetUseAtAsLineBreak(true);
      text->SetText(u"", false);
    }
  } else if (name == u"whiteOverlay") {
    whiteOverlay = member;
    member->Show();
    member->Hide();
  } else if (name == u"counterBox") {
    counterBox = member;
    member->SetOrigin();
    // Lowered only after SetOrigin, so that the origin is the layout's place and not one 50 pixels
    // below it.
    member->MoveRel(0, tanglorscreen::kPlateDown);
    member->Hide();
  } else if (name == u"hintLabel") {
    hintLabel = text;
    member->Hide();
  } else if (name == u"bonusLevel") {
    bonusLevel = member;
    member->Hide();
  } else {
    return false;
  }
  return true;
}

// ---------------------------------------------------------------- the layout's members

void TanglorScreen::CloseDoors(int ms) {
  for (CastMemberImage* door : {backLeft, backRight})
    if (door) door->MoveToOrig(ms);
}

// Both targets count from the origins, so a repeated call does not push the doors further: with
// travel 500 each door ends 500 pixels from its own place.
void TanglorScreen::OpenDoors(int travel, int ms) {
  if (backLeft) backLeft->MoveToRelOrig(-travel, 0, ms);
  if (backRight) backRight->MoveToRelOrig(travel, 0, ms);
}

void TanglorScreen::ShowFrame(bool on) {
  for (CastMemberImage* member : {top, bottom, left, right, treadTop, treadBottom, leftTread, rightTread})
    if (member) on ? member->Show() : member->Hide();
}

// Unlike ShowFrame, this leaves the side treads out.
void TanglorScreen::FadeInFrame(int ms) {
  for (CastMemberImage* member : {bottom, left, right, top, treadTop, treadBottom})
    if (member) member->FadeIn(255, ms, nullptr);
}

void TanglorScreen::HideBeltStrips() {
  for (CastMemberImage* member : {treadBottom, treadTop})
    if (member) member->Hide();
}

void TanglorScreen::PutTreadsAside(int aside) {
  if (leftTread) leftTread->Move(leftTread->GetOrigin().x - aside, leftTread->GetOrigin().y, false);
  if (rightTread) rightTread->Move(rightTread->GetOrigin().x + aside, rightTread->GetOrigin().y, false);
}

// Counts from where the treads stand now, not from their origins as PutTreadsAside does: two
// finished glides of 100 leave them 200 further out, and TreadsHome undoes both.
void TanglorScreen::MoveTreadsAside(int aside, int ms) {
  if (leftTread) leftTread->MoveToRel(-aside, 0, ms);
  if (rightTread) rightTread->MoveToRel(aside, 0, ms);
}

void TanglorScreen::TreadsHome(int ms) {
  for (CastMemberImage* member : {leftTread, rightTread})
    if (member) member->MoveToOrig(ms);
}

void TanglorScreen::LowerBeltTop(int dy, int ms) {
  if (treadTop) treadTop->MoveToRel(0, dy, ms);
}

void TanglorScreen::ShowHintLabel() {
  if (hintLabel) hintLabel->Show();
}

// ---------------------------------------------------------------- the puzzle's pictures

void TanglorScreen::VeilBackground() {
  if (!background) return;
  // The grey (13) and the tint (18) are separate transforms, so that LiftTint and LiftGrey can
  // take them away one after the other.
  background->SetTransform(13, 97, 0);
  for (int slot = 0; slot < 4; ++slot) background->SetTransformPreset(18, slot, slot < 3 ? 96 : 15);
  background->SetTransform(18, 99, 0);
}

void TanglorScreen::LiftTint(int ms) {
  if (background) background->TransformTo(18, 0, ms, nullptr, 0);
}

void TanglorScreen::LiftGrey(int ms) {
  if (background) background->TransformTo(13, 0, ms, nullptr, 0);
}

void TanglorScreen::ShrinkBackground(int ms) {
  if (!background) return;
  // Kept for GrowBackground. A second call while the picture is shrunk would keep the shrunk place
  // as its home, so BackgroundFull tells whether shrinking is due.
  backgroundHome = Pt(background->GetX(), background->GetY());
  const int w = background->GetW();
  const int h = background->GetH();
  background->ScaleTo(0.5f, ms, nullptr);
  // Scaling about the centre leaves a quarter of the size free on each side, which this takes
  // back. An 800 x 600 picture at (0, 0) moves to (-186, -142), and its visible corner lands at
  // (14, 8).
  background->MoveTo(backgroundHome.x - w / 4 + 14, backgroundHome.y - h / 4 + 8, ms);
  backgroundFull = false;
}

void TanglorScreen::GrowBackground(int ms) {
  if (!background) return;
  background->ScaleTo(1.0f, ms, nullptr);
  background->MoveTo(backgroundHome.x, backgroundHome.y, ms);
  backgroundFull = true;
}

void TanglorScreen::PutBanner(CastMemberImage* picture) {
  // The banner before it is only forgotten here, not deleted; BannerWaits answers true again until
  // BannerShown.
  banner = picture;
  bannerPending = true;
}

void TanglorScreen::DropPictures(Cast* cast) {
  for (CastMemberImage** member : {&background, &banner}) {
    // Without a cast the pictures are forgotten but not deleted.
    if (*member && cast) cast->SafeDelete(*member);
    *member = nullptr;
  }
}

void TanglorScreen::ShowGridBackdrop(Cast* cast, bool on) {
  if (on && cast) {
    // Behind every member: where none stands the backdrop shows, never what stood there before.
    if (!gridBackdrop) gridBackdrop = new Image(kGridBackdropFile, nullptr);
    if (cast->GetBackground() != gridBackdrop) cast->SetBackground(gridBackdrop);
    return;
  }
  // The cast lets go of the backdrop before it is deleted, or it would keep a pointer to a dead
  // image. A background set by someone else stays.
  if (cast && gridBackdrop && cast->GetBackground() == gridBackdrop) cast->SetBackground(static_cast<Image*>(nullptr));
  delete gridBackdrop;
  gridBackdrop = nullptr;
}
