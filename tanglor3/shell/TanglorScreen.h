#pragma once
// The main puzzle's screen: the layout's members the game moves (the doors,
// the board's frame, the belt's strips and side treads, the counter's plate,
// the quote, the hint count's label, the bonus banner) and the puzzle's own
// pictures (its background, veiled until the win and shrunk beside the
// results; its word banner; the grid layout's backdrop). When they move is
// the game's; how they move is this part's.
#include <string>

#include "stagekit2/base/Pt.h"

class Cast;
class CastMemberImage;
class CastMemberTextImage;
class Image;

class TanglorScreen {
 public:
  // The layout's members "backLeft", "backRight", "congrats", "whiteOverlay",
  // "counterBox", "hintLabel", "bonusLevel", the frame's "top", "bottom",
  // "left", "right", the belt's "treadTop", "treadBottom", "leftTread" and
  // "rightTread", each made ready as it is bound; false for any other name.
  bool Bind(const std::u16string& name, CastMemberImage* member, CastMemberTextImage* text);

  // ---- the layout's members ----
  // The doors back over the board (a new puzzle), or open by travel to each side.
  void CloseDoors(int ms);
  void OpenDoors(int travel, int ms);
  // The frame and the belt (strips and side treads) shown, or hidden: the grid layout has no belt.
  void ShowFrame(bool on);
  // A round on the belt: the frame and the belt's strips fade in.
  void FadeInFrame(int ms);
  // A round of the grid layout: the belt's strips stay hidden.
  void HideBeltStrips();
  // The side treads stand aside from their places at once (the board is being built).
  void PutTreadsAside(int aside);
  // The side treads glide aside by as much (the belt makes way), or back to their places.
  void MoveTreadsAside(int aside, int ms);
  void TreadsHome(int ms);
  // The belt's top strip glides down by dy (the saying takes its place).
  void LowerBeltTop(int dy, int ms);
  // The hint count's label of the layout's own (a layout may leave it out):
  // it shows once the first word has taken the top panel's label away.
  void ShowHintLabel();
  // The frame's top bar, the counter's plate, the quote's text and the bonus
  // banner, or null where the layout has none.
  CastMemberImage* FrameTop() const { return top; }
  CastMemberImage* CounterBox() const { return counterBox; }
  CastMemberTextImage* Quote() const { return congrats; }
  CastMemberImage* BonusBanner() const { return bonusLevel; }

  // ---- the puzzle's own pictures ----
  // The picture becomes the background (at its full size); the one before
  // is the caller's to let go.
  void PutBackground(CastMemberImage* picture) { background = picture; }
  CastMemberImage* Background() const { return background; }
  // Veiled until the puzzle is won: grey, and tinted dark over that.
  void VeilBackground();
  // The tint lifts as the belt makes way; then the grey.
  void LiftTint(int ms);
  void LiftGrey(int ms);
  // A puzzle's background starts at its full size.
  void MarkBackgroundFull() { backgroundFull = true; }
  bool BackgroundFull() const { return backgroundFull; }
  // At half size, scaled about its centre into the results panel's window;
  // or back to its full size and place.
  void ShrinkBackground(int ms);
  void GrowBackground(int ms);
  // The word banner of the puzzle, which waits to show before the specials.
  void PutBanner(CastMemberImage* picture);
  CastMemberImage* Banner() const { return banner; }
  bool BannerWaits() const { return banner && bannerPending; }
  void BannerShown() { bannerPending = false; }
  // The background and the banner deleted safely by the cast, and forgotten.
  void DropPictures(Cast* cast);
  // The grid layout's backdrop behind the whole stage, or none.
  void ShowGridBackdrop(Cast* cast, bool on);

 private:
  CastMemberImage* backLeft = nullptr;
  CastMemberImage* backRight = nullptr;
  CastMemberTextImage* congrats = nullptr;
  CastMemberImage* whiteOverlay = nullptr;
  CastMemberImage* counterBox = nullptr;
  CastMemberTextImage* hintLabel = nullptr;
  CastMemberImage* treadBottom = nullptr;
  CastMemberImage* treadTop = nullptr;
  CastMemberImage* bottom = nullptr;
  CastMemberImage* left = nullptr;
  CastMemberImage* right = nullptr;
  CastMemberImage* top = nullptr;
  CastMemberImage* leftTread = nullptr;
  CastMemberImage* rightTread = nullptr;
  CastMemberImage* bonusLevel = nullptr;
  CastMemberImage* background = nullptr;
  CastMemberImage* banner = nullptr;
  bool bannerPending = false;
  Image* gridBackdrop = nullptr;
  bool backgroundFull = true;
  // The background's full-size place, kept while it is shrunk.
  Pt backgroundHome;
};
