/*
 * Draws into small in-memory surfaces and reads pixels back to check blitting, colour keys, alpha,
 * shadows, frame copies, zooming, dirty rectangles and image loading. Most tests build a surface
 * with a known layout, hand it to a Canvas and compare a few telling pixels with values worked out
 * by hand. The fixture sets the screen size that dirty rectangles are checked against, and
 * afterwards resets the static settings that tests change. The loading tests also write picture
 * files to the working folder, where an image and its scrambled copy depend on which was written
 * first. Surfaces made outside the wrapper go through Counted, so that the live surface count
 * balances when they are released.
 */
#include "stagekit2/stage/Canvas.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>

#include "stagekit2/core/Application.h"
#include "stagekit2/core/File.h"
#include "stagekit2/core/SDL_VideoWrapper.h"
#include "stagekit2/core/Text.h"
#include "tests/support/SurfaceKit.h"
#include "tests/support/TestSupport.h"

using sktest::Of;
using sktest::Rgba;

namespace {

// Colours within a 16-bit surface's rounding of each other.
bool Near(const Rgba& a, const Rgba& b, int tolerance) {
  // Alpha is not compared, so a caller that cares about it has to check it separately.
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// Enters a surface made directly by SDL or the test kit in the wrapper's live count. Use it for a
// surface that a Canvas takes over or that SDL_VideoWrapper::SDL_FreeSurface releases; one
// released by plain SDL_FreeSurface, as in WriteBmp, stays out of the count.
SDL_Surface* Counted(SDL_Surface* s) {
  SDL_VideoWrapper::AddToClassCount(s);
  return s;
}

// Screen size, default pixel format, shadow switch and last video surface are static, so a value
// left by one test would reach the next.
class CanvasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Rectangle::SetScreenWH(100, 100);
    Debug::_AllowDebugDotText = true;  // whatever game options read before
  }
  void TearDown() override {
    Rectangle::SetScreenWH(0, 0);
    Canvas::SetDefaultPixelFormat(nullptr);
    Application::AllowDropShadows(true);
    // A test may have pointed this at the surface of a local canvas, which is gone by now.
    SDL_VideoWrapper::_stored_LastVideoSurface = nullptr;
  }
};

TEST_F(CanvasTest, DirtyRectanglesAreClampedAndMergedWithTheLastOne) {
  Canvas canvas(100, 100, Canvas::kOwnPixelFormat);
  auto& list = canvas.GetDirtyRects();
  // Ten of the twenty columns lie left of the canvas, so x -10 and width 20 become x 0 and width
  // 10.
  EXPECT_TRUE(canvas.AddDirtyRect(-10, 5, 20, 20, false));
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(*list[0], Rectangle(0, 5, 10, 20));
  // The result tells whether an entry was added, not whether the area is covered. This one starts
  // at x 10, where the last entry ends, so that entry widens from 10 to 15 instead.
  EXPECT_FALSE(canvas.AddDirtyRect(10, 5, 5, 5, false)) << "touching the last entry grows it";
  EXPECT_EQ(*list[0], Rectangle(0, 5, 15, 20));
  EXPECT_TRUE(canvas.AddDirtyRect(50, 50, 5, 5, false));
  // The first entry already spans x 0 to 15 and y 5 to 25 and so contains this area, but the last
  // entry is now the one at 50, 50.
  EXPECT_TRUE(canvas.AddDirtyRect(12, 6, 2, 2, false)) << "only the last entry is compared";
  EXPECT_EQ(list.size(), 3u);

  // Off screen: refused unless forced or enabled, then clamped to the canvas.
  Canvas small(50, 50, Canvas::kOwnPixelFormat);
  // x 200 is beyond the 100 wide screen, and the last argument does not force it.
  EXPECT_FALSE(small.AddDirtyRect(200, 0, 10, 10, false));
  // x 60 is on the screen but right of the 50 wide canvas, so even a forced rectangle has no area
  // left.
  EXPECT_FALSE(small.AddDirtyRect(60, 0, 10, 10, true)) << "nothing left after clamping";
  EXPECT_TRUE(small.AddDirtyRect(40, 40, 30, 30, true));
  EXPECT_EQ(*small.GetDirtyRects()[0], Rectangle(40, 40, 10, 10));
  small.EnableOffscreenDirtyRects(true);
  // With a 0 x 0 screen even the origin is off screen, so the next call passes because of this
  // switch and not because of its position.
  Rectangle::SetScreenWH(0, 0);
  EXPECT_TRUE(small.AddDirtyRect(0, 0, 5, 5, false));
  // Passing a pointer gives it to the list when an entry is added. Here the area falls inside the
  // last entry and the call returns false, so the caller still has to delete it.
  Rectangle* kept = new Rectangle(1, 1, 1, 1);
  EXPECT_FALSE(small.AddDirtyRect(kept, false));  // touches the last entry: merged, still ours
  delete kept;
  EXPECT_FALSE(small.AddDirtyRect(nullptr, true));
}

TEST_F(CanvasTest, UpdateRectsStopsAtTheWholeSurfaceEntry) {
  Canvas canvas(40, 30, Canvas::kOwnPixelFormat);
  // The embedded host's surface counts what is pushed.
  SDL_VideoWrapper::_stored_LastVideoSurface = canvas.GetSurface();
  // Called for its side effect: the count starts afresh, so the 2 below comes from UpdateRects
  // alone.
  SDL_VideoWrapper::GetUpdateCount(true);
  auto& list = canvas.GetDirtyRects();
  // Reaches past the 40 x 30 canvas on purpose, since entries pushed straight into the list skip
  // the clamping of AddDirtyRect.
  list.push_back(new Rectangle(35, 25, 20, 20));
  // A null entry stands for the whole surface. Nothing after it needs pushing, so three entries
  // give two updates.
  list.push_back(nullptr);
  list.push_back(new Rectangle(0, 0, 5, 5));
  canvas.UpdateRects();
  EXPECT_EQ(SDL_VideoWrapper::GetUpdateCount(true), 2u);
  // The entry that was skipped is dropped from the list as well.
  EXPECT_TRUE(list.empty());
  Rectangle* one = new Rectangle(1, 1, 2, 2);
  ASSERT_TRUE(canvas.AddDirtyRect(one, true));
  // Finds the entry by its pointer, which works because an accepted rectangle is stored as it is
  // and not copied.
  canvas.ClearDirtyRect(one, true);
  EXPECT_TRUE(list.empty());
}

// Blits as a player sees them, at both depths the screen can have.
TEST_F(CanvasTest, BlitsHonourColourKeyPerPixelAlphaAndSurfaceAlpha) {
  enum Kind { Key, PerPixel, SurfaceAlpha };
  const struct {
    Kind kind;
    // Red at alpha 128 over blue gives red 255 x 128 / 255 = 128 and leaves blue 255 - 128 = 127.
    // Both kinds of alpha must give the same mix, while a keyed pixel leaves the blue untouched.
    Rgba want;
  } cases[] = {{Key, {0, 0, 255, 255}}, {PerPixel, {128, 0, 127, 255}}, {SurfaceAlpha, {128, 0, 127, 255}}};
  for (int depth : {32, 16}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << "depth " << depth << " kind " << c.kind);
      Canvas screen(Counted(depth == 32 ? sktest::MakeSurface32(4, 1, false) : sktest::MakeSurface16(4, 1)));
      screen.Clear(Color(0, 0, 255));
      // The per-pixel case alone gets an alpha channel; the other two must work on a picture
      // without one.
      Canvas picture(Counted(sktest::MakeSurface32(4, 1, c.kind == PerPixel)));
      picture.Clear(Color(255, 0, 0));
      if (c.kind == Key) {
        picture.SetPixel(0, 0, Color(255, 0, 255));
        picture.SetPixel(1, 0, Color(255, 0, 255));
        // Pixels 0 and 1 are magenta and drop out, while pixels 2 and 3 stay red. Pixel 3 is
        // checked below so that a blit that draws nothing at all cannot pass.
        picture.UseTransparency(true, false);
      } else if (c.kind == PerPixel) {
        for (int x = 0; x < 4; ++x) picture.SetPixel(x, 0, Color(255, 0, 0, 128));
      } else {
        picture.SetAlpha(128);
      }
      Rectangle to(0, 0, 4, 1), from(0, 0, 4, 1);
      EXPECT_TRUE(screen.Blit(to, picture, from));
      // A five-bit channel moves in steps of 8, so 128 or 127 may come back up to that far off. At
      // 32 bits only the rounding of the blend remains.
      const int tolerance = depth == 16 ? 8 : 1;
      EXPECT_TRUE(Near(Of(screen.GetPixel(0, 0)), c.want, tolerance)) << testing::PrintToString(Of(screen.GetPixel(0, 0)));
      if (c.kind == Key) {
        EXPECT_TRUE(Near(Of(screen.GetPixel(3, 0)), {255, 0, 0, 255}, tolerance));
      }
    }
  }
}

TEST_F(CanvasTest, ColourKeyComesBackAsItWasSet) {
  Canvas deep(Counted(sktest::MakeSurface32(2, 2, false)));
  EXPECT_TRUE(deep.SetColorKey(Color(10, 20, 30), false));
  EXPECT_TRUE(deep.HasColorKey());
  EXPECT_EQ(Of(deep.GetColorKey()), (Rgba{10, 20, 30, 255}));
  // A 16-bit canvas and one with red in the lowest byte give the same colour back.
  Canvas shallow(Counted(sktest::MakeSurface16(2, 2)));
  // Blue 33 has no exact value in a five-bit channel. Getting 33 back shows that the colour is
  // remembered as given and not decoded from the surface's 16-bit key.
  shallow.SetColorKey(Color(8, 20, 33), false);
  EXPECT_EQ(Of(shallow.GetColorKey()), (Rgba{8, 20, 33, 255}));
  // These masks put red in the lowest byte, so code that assumes red is highest would return 30,
  // 20, 10.
  Canvas redLast(Counted(SDL_CreateRGBSurface(0, 2, 2, 32, 0xFF, 0xFF00, 0xFF0000, 0)));
  redLast.SetColorKey(Color(10, 20, 30), false);
  EXPECT_EQ(Of(redLast.GetColorKey()), (Rgba{10, 20, 30, 255}));
  EXPECT_TRUE(deep.ClearColorKey());
  EXPECT_FALSE(deep.HasColorKey());
}

TEST_F(CanvasTest, RawCopyClipsAndConverts) {
  Canvas dst(Counted(sktest::MakeSurface32(10, 10, false)));
  dst.Clear(Color(0, 0, 0));
  SDL_Surface* src = Counted(sktest::MakeSurface32(10, 10, false));
  sktest::PaintPattern(src);
  // The offset -5 cuts off the first five source columns: destination column 0 receives source
  // column 5, column 4 receives column 9, and columns 5 to 9 keep their black.
  EXPECT_TRUE(dst.RawBlit(src, dst.GetSurface(), -5, 0));
  EXPECT_EQ(Of(dst.GetPixel(0, 3)), sktest::PixelAt(src, 5, 3));
  EXPECT_EQ(Of(dst.GetPixel(4, 9)), sktest::PixelAt(src, 9, 9));
  EXPECT_EQ(Of(dst.GetPixel(5, 0)), (Rgba{0, 0, 0, 255}));
  // Nothing of the source lands on a 10 wide target at x 20, and that is reported as false.
  EXPECT_FALSE(dst.RawBlit(src, dst.GetSurface(), 20, 0));

  // Red and blue exchanged, and a 16-bit destination: the colours survive.
  Canvas swapped(Counted(SDL_CreateRGBSurface(0, 10, 10, 32, 0xFF, 0xFF00, 0xFF0000, 0)));
  Canvas shallow(Counted(sktest::MakeSurface16(10, 10)));
  // The canvas takes over src and releases it, so this test does not free it.
  Canvas whole(src);
  Rectangle area(0, 0, 10, 10), at(0, 0, 10, 10);
  for (Canvas* target : {&swapped, &shallow}) {
    EXPECT_TRUE(target->RawBlit(at, whole, area));
    // The tolerance of 8 is there for the 16-bit target; one check serves both.
    EXPECT_TRUE(Near(Of(target->GetPixel(7, 3)), sktest::PixelAt(src, 7, 3), 8));
  }
}

TEST_F(CanvasTest, RawCopyOfAPictureWithoutAlphaIsOpaque) {
  // The screen's format keeps a fourth byte it does not use, here 0; copied
  // into a canvas with alpha it would make the picture invisible.
  SDL_Surface* src = Counted(sktest::MakeSurface32(4, 4, false));
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) sktest::SetRawPixel(src, x, y, 0x00123456);
  Canvas withAlpha(Counted(sktest::MakeSurface32(4, 4, true)));
  sktest::FillAll(withAlpha.GetSurface(), Rgba{0, 0, 0, 0});
  // Copied to 1, 1, so target pixel 2, 2 comes from source pixel 1, 1, and row 0 and column 0 keep
  // their clear alpha.
  EXPECT_TRUE(withAlpha.RawBlit(src, withAlpha.GetSurface(), 1, 1));
  EXPECT_EQ(sktest::PixelAt(withAlpha.GetSurface(), 2, 2), (Rgba{0x12, 0x34, 0x56, 255}));
  EXPECT_EQ(sktest::PixelAt(withAlpha.GetSurface(), 0, 0).a, 0) << "outside the copy";
  // No canvas took this surface over, so it is released here, through the wrapper that counted it.
  SDL_VideoWrapper::SDL_FreeSurface(src);
}

TEST_F(CanvasTest, DrawRectOutlinesInsideTheSurface) {
  Canvas canvas(Counted(sktest::MakeSurface32(6, 6)));
  canvas.Clear(Color(0, 0, 0));
  // The rectangle would reach x 11 on a 6 wide canvas, so its right side is cut at column 5; its
  // rows are 2 to 4. The colour's alpha of 6 is stored as given, not blended.
  canvas.DrawRect(Rectangle(2, 2, 10, 3), Color(9, 8, 7, 6));
  EXPECT_EQ(Of(canvas.GetPixel(2, 2)), (Rgba{9, 8, 7, 6}));
  EXPECT_EQ(Of(canvas.GetPixel(5, 4)), (Rgba{9, 8, 7, 6}));
  EXPECT_EQ(Of(canvas.GetPixel(2, 3)), (Rgba{9, 8, 7, 6}));
  // Inside the outline, where a filled rectangle would have left 9.
  EXPECT_EQ(Of(canvas.GetPixel(3, 3)).r, 0);
  EXPECT_EQ(Of(canvas.GetPixel(50, 50)), (Rgba{0, 0, 0, 0})) << "outside reads as nothing";
}

TEST_F(CanvasTest, PerPixelAlphaScalesTheTargetsOwnAlphaInPlace) {
  Canvas target(Counted(sktest::MakeSurface32(3, 1)));
  target.SetPixel(0, 0, Color(10, 20, 30, 0));
  target.SetPixel(1, 0, Color(10, 20, 30, 255));
  target.SetPixel(2, 0, Color(40, 50, 60, 200));
  Canvas mapper(4, 4, Canvas::kOwnPixelFormat);
  // This only sets the factor. The pixels change in TransformPerPixelAlpha, which works on the
  // canvas passed to it, not on the one it is called on.
  target.SetPerPixelAlpha(128);
  mapper.TransformPerPixelAlpha(&target);
  EXPECT_EQ(sktest::PixelAt(target.GetSurface(), 0, 0), (Rgba{10, 20, 30, 0})) << "clear pixels stay clear";
  EXPECT_EQ(sktest::PixelAt(target.GetSurface(), 1, 0), (Rgba{10, 20, 30, 128}));
  EXPECT_EQ(sktest::PixelAt(target.GetSurface(), 2, 0), (Rgba{40, 50, 60, 100})) << "200 x 128 / 255";
  // The first pass overwrote the stored alphas, so a factor of 255 keeps the 100 and does not
  // bring back the 200.
  target.SetPerPixelAlpha(255);
  mapper.TransformPerPixelAlpha(&target);
  EXPECT_EQ(sktest::PixelAt(target.GetSurface(), 2, 0).a, 100) << "255 is no factor at all";
}

TEST_F(CanvasTest, DropShadowsFollowTheShapeAndFadeWithTheCanvas) {
  // Per-pixel alpha: the shadow takes each pixel's alpha scaled by its own.
  Canvas soft(Counted(sktest::MakeSurface32(3, 1)));
  soft.SetPixel(0, 0, Color(1, 2, 3, 0));
  soft.SetPixel(1, 0, Color(1, 2, 3, 255));
  soft.SetPixel(2, 0, Color(1, 2, 3, 102));
  Color black(0, 0, 0);
  // The shadow stays with the canvas, which hands it out again through GetDropShadow, so the test
  // does not free it. Pixel 2 gets 102 x 200 / 255 = 80.
  SDL_Surface* shadow = soft.CreateDropShadow(black, 200);
  ASSERT_NE(shadow, nullptr);
  EXPECT_EQ(black.GetA(), 200) << "the caller's colour takes the alpha";
  EXPECT_EQ(sktest::PixelAt(shadow, 0, 0).a, 0);
  EXPECT_EQ(sktest::PixelAt(shadow, 1, 0), (Rgba{0, 0, 0, 200}));
  EXPECT_EQ(sktest::PixelAt(shadow, 2, 0), (Rgba{0, 0, 0, 80}));
  // Fading the canvas fades its (black) shadow: 128 x 200 / 255 = 100.
  soft.SetAlpha(128);
  EXPECT_EQ(sktest::PixelAt(soft.GetDropShadow(), 1, 0).a, 100);
  EXPECT_EQ(sktest::PixelAt(soft.GetDropShadow(), 0, 0).a, 0);
  // Back at full strength the shadow has 200 again, so fading must start from the original shadow
  // alpha and not from the already faded 100.
  soft.SetAlpha(255);
  EXPECT_EQ(sktest::PixelAt(soft.GetDropShadow(), 1, 0).a, 200);

  // Without alpha: the top-left colour is the background.
  Canvas keyed(Counted(sktest::MakeSurface32(2, 2, false)));
  keyed.Clear(Color(0, 255, 0));
  keyed.SetPixel(1, 1, Color(200, 0, 0));
  Color grey(50, 60, 70);
  SDL_Surface* flat = keyed.CreateDropShadow(grey, 90);
  EXPECT_EQ(sktest::PixelAt(flat, 0, 0).a, 0);
  // The canvas has no alpha to scale by, so pixels that differ from the background take the full
  // 90.
  EXPECT_EQ(sktest::PixelAt(flat, 1, 1), (Rgba{50, 60, 70, 90}));

  // A 24-bit picture is read through a 32-bit copy, not past its rows.
  Canvas packed(Counted(SDL_CreateRGBSurface(0, 5, 3, 24, 0xFF0000, 0xFF00, 0xFF, 0)));
  packed.Clear(Color(0, 0, 0));
  // Five 3-byte pixels fill 15 bytes of a row; stepping through them four bytes at a time would
  // need 20. The last pixel of the last row shows whether the positions still match.
  packed.SetPixel(4, 2, Color(9, 9, 9));
  SDL_Surface* fromPacked = packed.CreateDropShadow(grey, 255);
  ASSERT_NE(fromPacked, nullptr);
  EXPECT_EQ(sktest::PixelAt(fromPacked, 4, 2).a, 255);
  EXPECT_EQ(sktest::PixelAt(fromPacked, 3, 2).a, 0);

  EXPECT_EQ(keyed.CreateDropShadow16(grey, 90), nullptr) << "a 16-bit shadow of a 32-bit canvas";
  Application::AllowDropShadows(false);
  // Switching shadows off does not remove an existing one by itself here; the refused call is
  // followed by a check that the earlier shadow is no longer handed out.
  EXPECT_EQ(keyed.CreateDropShadow(grey, 90), nullptr);
  EXPECT_EQ(keyed.GetDropShadow(), nullptr) << "the old shadow is gone";
}

TEST_F(CanvasTest, SixteenBitShadowIsKeyedAndBlack) {
  Canvas shallow(Counted(sktest::MakeSurface16(3, 1)));
  shallow.Clear(Color(255, 255, 255));
  shallow.SetPixel(2, 0, Color(255, 0, 0));
  Color col(50, 60, 70);
  // There is no alpha channel to hold the shape, so the background becomes the key colour, the
  // shape becomes raw 0, and the strength of 128 goes into the surface alpha. The colour asked for
  // is not used.
  SDL_Surface* shadow = shallow.CreateDropShadow(col, 128);
  ASSERT_NE(shadow, nullptr);
  EXPECT_EQ(shadow->format->BitsPerPixel, 16);
  EXPECT_TRUE(shadow->flags & SDL_SRCCOLORKEY);
  EXPECT_EQ(sktest::RawPixel(shadow, 0, 0), shadow->format->colorkey);
  EXPECT_EQ(sktest::RawPixel(shadow, 2, 0), 0u);
  EXPECT_EQ(shadow->format->alpha, 128);
}

TEST_F(CanvasTest, FramesCopyMirroredAndNeverReadPastTheSource) {
  Canvas sheet(Counted(sktest::MakeSurface32(6, 4)));
  sktest::PaintPattern(sheet.GetSurface());
  Canvas frame(Counted(sktest::MakeSurface32(3, 2)));
  const struct {
    bool h, v;
    int sx, sy;  // source pixel that lands on frame (0, 0)
  } cases[] = {{false, false, 3, 2}, {true, false, 5, 2}, {false, true, 3, 3}, {true, true, 5, 3}};
  // The frame covers columns 3 to 5 and rows 2 to 3 of the sheet. Mirrored across, its first pixel
  // comes from column 5; mirrored down, from row 3.
  for (const auto& c : cases) {
    sheet.CopyFrame(SDL_Rect{3, 2, 3, 2}, &frame, c.h, c.v);
    EXPECT_EQ(Of(frame.GetPixel(0, 0)), Of(sheet.GetPixel(c.sx, c.sy))) << c.h << c.v;
  }
  // A target wider than what is left of the source row.
  Canvas wide(Counted(sktest::MakeSurface32(8, 2)));
  wide.Clear(Color(1, 1, 1));
  // From column 4 of a 6 wide sheet only two columns remain, though eight are asked for. Target
  // columns 0 and 1 are written and column 2 keeps its fill.
  sheet.CopyFrame(SDL_Rect{4, 0, 8, 2}, &wide, false, false);
  EXPECT_EQ(Of(wide.GetPixel(1, 1)), Of(sheet.GetPixel(5, 1)));
  EXPECT_EQ(Of(wide.GetPixel(2, 1)), (Rgba{1, 1, 1, 255}));
  // Mirroring in place.
  Canvas self(Counted(sktest::MakeSurface32(3, 1)));
  self.SetPixel(0, 0, Color(1, 0, 0));
  self.SetPixel(2, 0, Color(3, 0, 0));
  // Source and target are the same pixels, so both ends must be read before either is overwritten;
  // a plain left-to-right copy would leave 3 at both ends.
  self.CopyFrame(SDL_Rect{0, 0, 3, 1}, &self, true, false);
  EXPECT_EQ(self.GetPixel(0, 0).GetR(), 3);
  EXPECT_EQ(self.GetPixel(2, 0).GetR(), 1);
  // A faded frame: visible pixels take the factor.
  frame.SetPerPixelAlpha(128);
  // CopyFrame applies the factor itself while copying, without a call to TransformPerPixelAlpha:
  // 255 x 128 / 255 = 128.
  sheet.CopyFrame(SDL_Rect{0, 0, 3, 2}, &frame, false, false);
  EXPECT_EQ(frame.GetPixel(1, 1).GetA(), 128);
}

TEST_F(CanvasTest, ZoomMidPointAndThirtyTwoBitCopy) {
  Canvas canvas(Counted(sktest::MakeSurface32(4, 2)));
  canvas.Clear(Color(0, 0, 0));
  canvas.SetPixel(3, 1, Color(200, 100, 50));
  // The two factors scale width and height separately, so 4 x 2 becomes 8 x 4 here and 8 x 2 in
  // the next call. Source pixel 3, 1 covers the block that ends at 7, 3.
  SDL_Surface* big = canvas.SuperZoomSurface(0, 2, 2, false, nullptr);
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(big->w, 8);
  EXPECT_EQ(big->h, 4);
  EXPECT_EQ(sktest::PixelAt(big, 7, 3).r, 200);
  SDL_Surface* stretched = canvas.SuperZoomSurface(0, 2, 1, false, nullptr);
  EXPECT_EQ(stretched->w, 8);
  EXPECT_EQ(stretched->h, 2);
  // Unlike a drop shadow, a zoomed surface belongs to the caller.
  SDL_VideoWrapper::SDL_FreeSurface(big);
  SDL_VideoWrapper::SDL_FreeSurface(stretched);
  // An empty picture (a dialog with nothing drawn yet) zooms to nothing.
  Canvas none(Counted(sktest::MakeSurface32(0, 0)));
  // Equal and unequal factors are both tried, and each must give null for a picture without
  // pixels.
  EXPECT_EQ(none.SuperZoomSurface(0, 2, 2, false, nullptr), nullptr);
  EXPECT_EQ(none.SuperZoomSurface(0, 2, 1, false, nullptr), nullptr);

  Canvas dots(Counted(sktest::MakeSurface32(8, 8)));
  dots.SetPixel(2, 4, Color(1, 1, 1, 255));
  dots.SetPixel(4, 6, Color(1, 1, 1, 9));
  // The middle between 2, 4 and 4, 6 is 3, 5. The second dot has an alpha of only 9 and still
  // counts in full.
  EXPECT_EQ(dots.CalcNewMidPoint(), Pt(3, 5));
  Canvas empty(Counted(sktest::MakeSurface32(8, 8)));
  // With no visible pixel there is no middle, and -1, -1 says so.
  EXPECT_EQ(empty.CalcNewMidPoint(), Pt(-1, -1));

  Canvas shallow(Counted(sktest::MakeSurface16(4, 4)));
  EXPECT_EQ(shallow.CalcNewMidPoint(), Pt(-1, -1));
  shallow.Clear(Color(255, 0, 255));
  shallow.SetPixel(1, 1, Color(0, 255, 0));
  shallow.UseTransparency(true, false);
  SDL_Surface* deep = shallow.Get32Surface();
  ASSERT_NE(deep, nullptr);
  EXPECT_EQ(deep->format->BytesPerPixel, 4);
  // Full green in a 16-bit surface may widen to 248 or 252 instead of 255, depending on its bits.
  EXPECT_GE(sktest::PixelAt(deep, 1, 1).g, 248);
  EXPECT_TRUE(deep->flags & SDL_SRCCOLORKEY);
  EXPECT_TRUE(shallow.HasColorKey()) << "the 16-bit canvas keeps its transparency";
}

// Members hit test their zoomed and turned pictures between blits. The zoom
// library keys a picture without alpha with run-length encoding on, which SDL
// then re-encodes after every lock; zoomed surfaces come back keyed plainly
// and show the same, turned or not, at full or half strength.
TEST_F(CanvasTest, ZoomedPicturesWithoutAlphaAreKeyedWithoutRunLengthEncoding) {
  for (float angle : {0.0f, 30.0f}) {
    for (Uint8 alpha : {Uint8{255}, Uint8{128}}) {
      SCOPED_TRACE(testing::Message() << "angle " << angle << " alpha " << int{alpha});
      Canvas picture(Counted(sktest::MakeSurface32(6, 6, false)));
      picture.Clear(Color(200, 100, 50));
      SDL_Surface* zoomed = picture.SuperZoomSurface(angle, 2, 2, false, nullptr);
      ASSERT_NE(zoomed, nullptr);
      // SDL notes a request for run-length encoding in this flag and sets SDL_RLEACCEL once the
      // surface is encoded, so before the first blit this is the one to look at.
      EXPECT_FALSE(zoomed->flags & SDL_RLEACCELOK);
      SDL_SetAlpha(zoomed, SDL_SRCALPHA, alpha);
      Canvas screen(Counted(sktest::MakeSurface32(zoomed->w, zoomed->h, false)));
      // Each round blits and then reads a pixel, so a surface damaged by the change between the
      // two would show in a later round.
      for (int round = 0; round < 3; ++round) {
        screen.Clear(Color(0, 0, 0));
        EXPECT_TRUE(screen.Blit(zoomed, 0, 0));
        EXPECT_EQ(Canvas::GetPixel(zoomed, zoomed->w / 2, zoomed->h / 2).GetR(), 200);
      }
      const int mid = screen.GetPixel(zoomed->w / 2, zoomed->h / 2).GetR();
      // Half strength over black gives 200 x 128 / 255 = 100; full strength gives 200.
      EXPECT_NEAR(mid, 200 * alpha / 255, 2);
      if (angle != 0.0f) {
        EXPECT_EQ(Of(screen.GetPixel(0, 0)), (Rgba{0, 0, 0, 255})) << "the turned corner is keyed out";
      }
      SDL_VideoWrapper::SDL_FreeSurface(zoomed);
    }
  }
}

TEST_F(CanvasTest, LockedAccessToRleSurfaces) {
  // SDL's own blit (the screen has no alpha) encodes the picture.
  Canvas screen(Counted(sktest::MakeSurface32(4, 4, false)));
  Canvas picture(Counted(sktest::MakeSurface32(4, 4)));
  picture.Clear(Color(10, 20, 30));
  picture.SetPixel(2, 2, Color(40, 50, 60, 255));
  ::SDL_SetAlpha(picture.GetSurface(), SDL_SRCALPHA | SDL_RLEACCEL, 255);
  // True as soon as encoding is asked for; the blit that follows does the encoding.
  EXPECT_TRUE(picture.HasRLE());
  EXPECT_TRUE(screen.Blit(picture, 0, 0));
  ASSERT_EQ(picture.GetSurface()->pixels, nullptr) << "encoded: pixels only while locked";
  EXPECT_EQ(Of(picture.GetPixel(2, 2)), (Rgba{40, 50, 60, 255}));
  // All sixteen pixels are visible, so the middle of 0 to 3 is rounded down to 1. The search has
  // to lock the surface too, as its pixels are otherwise null.
  EXPECT_EQ(picture.CalcNewMidPoint(), Pt(1, 1));
}

// ---- loading images and their scrambled copies ----

std::string WriteBmp(const std::string& name, Rgba colour, int depth = 32) {
  SDL_Surface* s = depth == 32 ? sktest::MakeSurface32(3, 2, false)
                               : SDL_CreateRGBSurface(0, 3, 2, 24, 0xFF0000, 0xFF00, 0xFF, 0);
  sktest::FillAll(s, colour);
  SDL_SaveBMP(s, name.c_str());
  // The surface was never counted, so it must not go through the wrapper's release.
  SDL_FreeSurface(s);
  return name;
}

TEST_F(CanvasTest, PlainImageGainsAScrambledCopyThatLaterLoadsPrefer) {
  WriteBmp("a.bmp", {200, 10, 20, 255});
  // Read now, because the plain file is overwritten and removed further down.
  const std::vector<uint8_t> plain = sktest::ReadBytes("a.bmp");
  {
    Canvas first(u"a.bmp", Canvas::kOwnPixelFormat);
    ASSERT_TRUE(first.IsLoaded());
    EXPECT_EQ(Of(first.GetPixel(1, 1)), (Rgba{200, 10, 20, 255}));
  }
  const std::vector<uint8_t> scrambled = sktest::ReadBytes("a.bmpe");
  // Must stop the test on a mismatch, since the loop below indexes the copy by the plain file's
  // length.
  ASSERT_EQ(scrambled.size(), plain.size());
  bool everyByte = true;
  // The copy is the file with the lowest bit of each byte flipped: a BMP's first byte, 0x42,
  // becomes 0x43.
  for (size_t i = 0; i < plain.size(); ++i) everyByte &= scrambled[i] == (plain[i] ^ 0x01);
  EXPECT_TRUE(everyByte);

  // The copy wins over a changed plain file, and serves alone.
  WriteBmp("a.bmp", {1, 2, 3, 255});
  // The spaces around the name are trimmed before the file and its copy are looked up.
  Canvas second(u" a.bmp ", Canvas::kOwnPixelFormat);
  EXPECT_EQ(Of(second.GetPixel(0, 0)), (Rgba{200, 10, 20, 255}));
  std::remove("a.bmp");
  Canvas third(u"a.bmp", nullptr);
  EXPECT_EQ(Of(third.GetPixel(0, 0)), (Rgba{200, 10, 20, 255}));
}

TEST_F(CanvasTest, BrokenOrUnwritableCopiesNeverKeepThePlainImageFromLoading) {
  // A copy that does not decode: the plain file loads and the copy is made anew.
  WriteBmp("b.bmp", {7, 8, 9, 255});
  sktest::WriteText("b.bmpe", "not a picture");
  Canvas fromPlain(u"b.bmp", Canvas::kOwnPixelFormat);
  EXPECT_EQ(Of(fromPlain.GetPixel(0, 0)), (Rgba{7, 8, 9, 255}));
  // The broken copy was 13 bytes long; matching the plain file's size shows that it was replaced.
  EXPECT_EQ(sktest::ReadBytes("b.bmpe").size(), sktest::ReadBytes("b.bmp").size());

  // A copy that cannot be written (its name is taken by a folder).
  WriteBmp("c.bmp", {4, 5, 6, 255});
  ::mkdir("c.bmpe", 0755);
  Canvas unwritable(u"c.bmp", Canvas::kOwnPixelFormat);
  EXPECT_EQ(Of(unwritable.GetPixel(0, 0)), (Rgba{4, 5, 6, 255}));
  // The log is read back from disk, so what is still buffered has to be written first. SetUp
  // turned the log on.
  Debug::DebugFlush();
  const std::string log = sktest::ReadText(Text::Narrow(File::GetAppDataFolder()) + "debug.txt");
  EXPECT_NE(log.find("Can't open encrypted image file c.bmp"), std::string::npos);

  Canvas missing(u"nothing.bmp", Canvas::kOwnPixelFormat);
  EXPECT_FALSE(missing.IsLoaded());
  EXPECT_EQ(missing.GetSurface(), nullptr);
  EXPECT_EQ(Canvas::LoadImgCompatibleToSurface(u"nothing.bmp", nullptr), nullptr);
}

TEST_F(CanvasTest, ImagesOfOtherDepthsLoadAsThirtyTwoBitOrInTheFormatAsked) {
  WriteBmp("packed.bmp", {30, 60, 90, 255}, 24);
  // Even when no particular format is asked for, a 24-bit file is widened to 32 bits.
  Canvas own(u"packed.bmp", Canvas::kOwnPixelFormat);
  ASSERT_TRUE(own.IsLoaded());
  EXPECT_EQ(own.GetSurface()->format->BytesPerPixel, 4);
  EXPECT_EQ(Of(own.GetPixel(2, 1)), (Rgba{30, 60, 90, 255}));

  SDL_Surface* model = Counted(sktest::MakeSurface16(1, 1));
  Canvas converted(u"packed.bmp", model->format);
  EXPECT_EQ(converted.GetSurface()->format->BitsPerPixel, 16);
  EXPECT_TRUE(Near(Of(converted.GetPixel(0, 0)), {30, 60, 90, 255}, 8));
  Canvas::SetDefaultPixelFormat(model->format);
  // A null format means the default set just above, while kOwnPixelFormat ignores it; blank
  // canvases and CreateRGBCompatible follow the same default.
  Canvas byDefault(u"packed.bmp", nullptr);
  EXPECT_EQ(byDefault.GetSurface()->format->BitsPerPixel, 16);
  Canvas blank(5, 4, nullptr);
  EXPECT_EQ(blank.GetSurface()->format->BitsPerPixel, 16);
  Canvas* compatible = Canvas::CreateRGBCompatible(0, 2, 2);
  EXPECT_EQ(compatible->GetSurface()->format->BitsPerPixel, 16);
  delete compatible;
  SDL_VideoWrapper::SDL_FreeSurface(model);
}

TEST_F(CanvasTest, CountsLiveCanvasesAndTheirSurfaces) {
  // The counters are shared by the whole program, so the checks compare with the values at the
  // start and not with zero.
  const int canvases = Canvas::GetClassUseCount();
  const int surfaces = SDL_VideoWrapper::GetClassUseCount();
  {
    Canvas a(3, 3, Canvas::kOwnPixelFormat);
    Canvas b(nullptr);
    Color c(0, 0, 0);
    a.CreateDropShadow(c, 10);
    EXPECT_EQ(Canvas::GetClassUseCount(), canvases + 2);
    // Canvas b holds no surface; the two counted are the surface of a and its shadow.
    EXPECT_EQ(SDL_VideoWrapper::GetClassUseCount(), surfaces + 2);
  }
  EXPECT_EQ(Canvas::GetClassUseCount(), canvases);
  // The shadow is released along with its canvas.
  EXPECT_EQ(SDL_VideoWrapper::GetClassUseCount(), surfaces);
}

}  // namespace
