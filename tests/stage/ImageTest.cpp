/*
 * Tests ImageResource, a picture cut into a grid of frames, and Image, which shows one frame of
 * it. The central question is which canvas an image shows: the sheet's shared frame, or a private
 * one when it is mirrored, faded, asked for its own, or when shared frames are switched off. Tests
 * tell the cases apart by comparing canvas pointers, and check content by comparing a frame's
 * pixels with the matching place on the sheet. Others cover who deletes sheets and canvases,
 * conversion on load, and blitting within an area.
 */
#include "stagekit2/stage/Image.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "stagekit2/core/ConfigFileGame.h"
#include "stagekit2/core/SDL_VideoWrapper.h"
#include "stagekit2/stage/Canvas.h"
#include "stagekit2/stage/CanvasClip.h"
#include "stagekit2/stage/ImageResource.h"
#include "tests/support/SurfaceKit.h"
#include "tests/support/TestSupport.h"

using sktest::Of;
using sktest::Rgba;
using sktest::SheetFile;

namespace {

// Provides a 32-bit surface whose pixel format stands in for the screen's and is the default for
// canvases.
class ImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _format = sktest::MakeSurface32(1, 1, false);
    Canvas::SetDefaultPixelFormat(_format->format);
  }
  void TearDown() override {
    // Some tests turn shared frames off, and the switch is static, so it is turned on again for
    // the next test.
    ImageResource::UseNewSetFrame(1);
    // The default format points into _format, so it must be cleared before that surface is freed.
    Canvas::SetDefaultPixelFormat(nullptr);
    SDL_FreeSurface(_format);
  }
  // The screen-like format of compatible frames.
  SDL_PixelFormat* Format() { return _format->format; }
  SDL_Surface* _format = nullptr;
};

TEST_F(ImageTest, SheetsCutIntoEqualFramesAndClampIndices) {
  ImageResource sheet(SheetFile("cut.bmp", 100, 50), 3, 2, Format(), false, false);
  ASSERT_TRUE(sheet.IsLoaded());
  // 100 / 3 leaves 33 pixels per frame and one unused column; 50 / 2 gives 25 rows.
  EXPECT_EQ(sheet.GetMyW(), 33);
  EXPECT_EQ(sheet.GetMyH(), 25);
  // Frame (2, 1) covers x 66..98: column 99 is never shown.
  int column = 2, row = 1;
  Canvas* last = sheet.GetThisFrame(column, row);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->GetW(), 33);
  // The frame starts at (66, 25), so its last pixel (32, 24) is (98, 49) on the sheet.
  EXPECT_EQ(Of(last->GetPixel(32, 24)), Of(sheet.GetPixel(98, 49)));

  Canvas target(33, 25, Format());
  int far = 5, ok = 1;
  // The indices are passed by reference, and a bad one is corrected in the caller's variable:
  // column 5 becomes 0, while row 1 is valid and stays.
  EXPECT_TRUE(sheet.SetFrame(&target, far, ok, false, false));
  EXPECT_EQ(far, 0) << "a column out of range shows column 0";
  EXPECT_EQ(ok, 1);

  ImageResource none(SheetFile("none.bmp", 10, 10), 0, 2, Format(), false, false);
  EXPECT_FALSE(none.IsLoaded());
  int c = 1, r = 1;
  EXPECT_FALSE(none.SetFrame(&target, c, r, false, false));
  EXPECT_EQ(c + r, 0);
  EXPECT_EQ(none.GetNewFrame(0, 0, 0, false, false, 255), nullptr);

  // A grid finer than the picture, or a mistyped count, cuts no frames of
  // no pixels (nor billions of them): the sheet shows none.
  for (const auto& [columns, rows] : {std::pair{11, 1}, std::pair{1, 11}, std::pair{2147483647, 2147483647}}) {
    // 10 pixels divided into 11 columns would make frames 0 pixels wide, so the sheet refuses to
    // load.
    ImageResource fine(SheetFile("fine.bmp", 10, 10), columns, rows, Format(), false, false);
    EXPECT_FALSE(fine.IsLoaded()) << columns << " x " << rows;
    EXPECT_EQ(fine.GetNewFrame(0, 0, 0, false, false, 255), nullptr);
  }
}

TEST_F(ImageTest, FramesStepRowByRowAndWrapBothWays) {
  // This constructor builds a sheet in memory from 4 columns and 3 rows of 5 x 5 frames, without a
  // file.
  ImageResource sheet(4, 3, 5, 5, Format(), true);
  Canvas target(5, 5, Format());
  // Stepping runs along a row before it changes rows. Forward from (3, 0) comes (0, 1), and the
  // last frame (3, 2) wraps to (0, 0); backward from (0, 1) comes (3, 0), and (0, 0) wraps to (3,
  // 2).
  const struct {
    bool forward;
    int column, row, wantColumn, wantRow;
  } steps[] = {
      {true, 3, 2, 0, 0}, {true, 3, 0, 0, 1}, {true, 1, 1, 2, 1},
      {false, 0, 0, 3, 2}, {false, 0, 1, 3, 0}, {false, 2, 2, 1, 2},
  };
  for (const auto& s : steps) {
    int column = s.column, row = s.row;
    EXPECT_TRUE(s.forward ? sheet.NextFrame(&target, column, row) : sheet.PrevFrame(&target, column, row));
    EXPECT_EQ(column, s.wantColumn) << s.forward << " from " << s.column << "," << s.row;
    EXPECT_EQ(row, s.wantRow) << s.forward << " from " << s.column << "," << s.row;
  }
  ImageResource single(1, 1, 5, 5, Format(), true);
  int column = 0, row = 0;
  EXPECT_FALSE(single.NextFrame(&target, column, row));
  EXPECT_FALSE(single.PrevFrame(&target, column, row));
  // With a single frame the sheet itself is returned instead of a new canvas, so a caller must not
  // delete the result as if it were its own.
  EXPECT_EQ(single.GetNewFrame(0, 0, 0, false, false, 255), &single);
}

TEST_F(ImageTest, SharedFramesAreShownAndMirroringMakesAPrivateCopy) {
  // Frames are 10 x 10, so frame (1, 0), used below, covers x 10..19 and y 0..9 of the sheet.
  ImageResource sheet(SheetFile("shared.bmp", 40, 20), 4, 2, Format(), false, false);
  ASSERT_TRUE(sheet.KeepsFrameCanvases());
  Image image(&sheet, 2, 1, false, false);
  int column = 2, row = 1;
  EXPECT_EQ(image.GetCanvas(), sheet.GetThisFrame(column, row)) << "starts on the frame asked for";
  EXPECT_TRUE(image.SetFrame(1, 0));
  column = 1, row = 0;
  Canvas* shared = sheet.GetThisFrame(column, row);
  EXPECT_EQ(image.GetCanvas(), shared);

  // Mirroring must not touch the shared frame, which other images may show, so the image gets a
  // canvas of its own. Its column 0 then shows sheet column 19, and its column 9 shows column 10.
  image.MirrorHorizontal(true);
  ASSERT_NE(image.GetCanvas(), shared);
  EXPECT_EQ(Of(image.GetCanvas()->GetPixel(0, 3)), Of(sheet.GetPixel(19, 3)));
  EXPECT_EQ(Of(image.GetCanvas()->GetPixel(9, 3)), Of(sheet.GetPixel(10, 3)));
  image.MirrorVertical(true);
  // Both mirrors together put the frame's opposite corner, sheet pixel (19, 9), at the top left.
  EXPECT_EQ(Of(image.GetCanvas()->GetPixel(0, 0)), Of(sheet.GetPixel(19, 9)));
  image.SetBothHV(false, false);
  EXPECT_EQ(image.GetCanvas(), shared) << "the copy is gone, the shared frame shows again";

  // The frame's own pixels on a target canvas.
  Canvas screen(40, 20, Format());
  image.Blit(&screen, 5, 6);
  EXPECT_EQ(Of(screen.GetPixel(5, 6)), Of(sheet.GetPixel(10, 0)));
  // Drawn at (5, 6), the 10 x 10 frame ends at (14, 15).
  EXPECT_EQ(Of(screen.GetPixel(14, 15)), Of(sheet.GetPixel(19, 9)));
}

TEST_F(ImageTest, WithoutSharedFramesEachFrameChangeCopiesPixels) {
  // This must come before the sheet is made for the sheet to hold no shared frames.
  ImageResource::UseNewSetFrame(0);
  ImageResource sheet(SheetFile("copied.bmp", 30, 10), 3, 1, Format(), false, false);
  EXPECT_FALSE(sheet.KeepsFrameCanvases());
  Image image(&sheet, 1, 0, false, false);
  EXPECT_EQ(Of(image.GetCanvas()->GetPixel(0, 0)), Of(sheet.GetPixel(10, 0)));
  Canvas* own = image.GetCanvas();
  EXPECT_TRUE(image.NextFrame());
  // The image keeps one canvas and overwrites its pixels on a frame change, so a pointer to it
  // shows the new frame. Frame 2 starts at x 20, which makes its pixel (4, 7) the sheet's (24, 7).
  EXPECT_EQ(image.GetCanvas(), own);
  EXPECT_EQ(Of(own->GetPixel(4, 7)), Of(sheet.GetPixel(24, 7)));
  EXPECT_EQ(image.GetFrame(), 2);
}

// An image that asks for a frame of its own on a sheet that keeps shared
// frames shows that frame's pixels, at the start and after each change (a
// two-frame picture cut in halves showed nothing at all).
TEST_F(ImageTest, AnOwnFrameOnASheetOfSharedFramesCopiesItsPixels) {
  ImageResource sheet(SheetFile("own.bmp", 30, 10), 3, 1, Format(), false, false);
  ASSERT_TRUE(sheet.KeepsFrameCanvases());
  // The last argument asks for a canvas of the image's own although the sheet keeps shared frames.
  Image image(&sheet, 1, 0, false, true);
  Canvas* own = image.GetCanvas();
  int column = 1, row = 0;
  ASSERT_NE(own, sheet.GetThisFrame(column, row)) << "a canvas of its own";
  EXPECT_EQ(Of(own->GetPixel(0, 0)), Of(sheet.GetPixel(10, 0)));
  EXPECT_EQ(Of(own->GetPixel(9, 9)), Of(sheet.GetPixel(19, 9)));
  EXPECT_TRUE(image.SetFrame(2, 0));
  EXPECT_EQ(image.GetCanvas(), own);
  EXPECT_EQ(Of(own->GetPixel(4, 7)), Of(sheet.GetPixel(24, 7)));
  int shared = 2;
  EXPECT_EQ(Of(sheet.GetThisFrame(shared, row)->GetPixel(4, 7)), Of(sheet.GetPixel(24, 7)))
      << "the sheet's own frame is left as it was";
}

TEST_F(ImageTest, TheGameOptionChoosesSharedFrames) {
  sktest::WriteText("game.cfg", "[game]\r\nusenewsetframe=0\r\ndebugAllowed=1\r\n");
  { ConfigFileGame options(u"game.cfg"); }
  // The options object is already gone; the value it read stays in the static switch of
  // ImageResource.
  EXPECT_EQ(ImageResource::GetUseNewSetFrame(), 0);
  ImageResource sheet(2, 1, 4, 4, Format(), true);
  EXPECT_FALSE(sheet.KeepsFrameCanvases());
}

TEST_F(ImageTest, FadedFramesOfPerPixelSheetsCarryTheFactor) {
  // Two frames of 2 x 2 make a sheet of 4 x 2 pixels, which is the area painted below.
  ImageResource sheet(2, 1, 2, 2, Canvas::kOwnPixelFormat, true);
  EXPECT_FALSE(sheet.HasTransparency()) << "a sheet in its own format never keys";
  sheet.Clear(Color(200, 100, 50));
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 2; ++y) sheet.SetPixel(x, y, Color(200, 100, 50, 200));
  // The frames were cut when the sheet was built, so they have to be rebuilt to show pixels
  // painted afterwards.
  sheet.RebuildAllFrames();
  Image image(&sheet, 0, 0, false, false);
  int column = 0, row = 0;
  Canvas* shared = sheet.GetThisFrame(column, row);
  ASSERT_EQ(image.GetCanvas(), shared);
  image.SetAlpha(128);
  ASSERT_NE(image.GetCanvas(), shared);
  EXPECT_EQ(image.GetCanvas()->GetPixel(1, 1).GetA(), 100) << "200 x 128 / 255";
  EXPECT_EQ(shared->GetPixel(1, 1).GetA(), 200) << "the shared frame stays whole";
  image.SetAlpha(255);
  // At full alpha there is nothing left to change, so the image goes back to the shared frame.
  EXPECT_EQ(image.GetCanvas(), shared);
}

TEST_F(ImageTest, ImagesDeleteTheirSheetOnlyWhenAllowed) {
  // Both classes count their live objects. The test compares against the counts at its start, so
  // it does not depend on what else is alive.
  const int sheets = ImageResource::GetClassUseCount();
  const int images = Image::GetClassUseCount();
  {
    Image fromFile(SheetFile("own.bmp", 8, 8), Format());
    EXPECT_EQ(ImageResource::GetClassUseCount(), sheets + 1);
    EXPECT_EQ(fromFile.GetNumFrames(), 1);
  }
  EXPECT_EQ(ImageResource::GetClassUseCount(), sheets) << "its private sheet went with it";

  auto* kept = new ImageResource(2, 1, 4, 4, Format(), true);
  {
    // The fourth argument lets the image delete its sheet when it dies. Two things overrule it:
    // marking the image as a cast member's copy, and marking the sheet as held by the registry.
    Image copy(kept, 0, 0, true, false);
    copy.MarkAsCastMemberCopy();
  }
  EXPECT_EQ(ImageResource::GetClassUseCount(), sheets + 1) << "a cast member's copy never deletes the sheet";
  kept->MarkHeldByRegistry();
  { Image borrower(kept, 1, 0, true, false); }
  EXPECT_EQ(ImageResource::GetClassUseCount(), sheets + 1) << "a sheet the registry holds stays";
  // Neither image deleted this sheet, so the test has to.
  delete kept;
  // With the permission given and neither mark set, the image owns the sheet and deletes it at the
  // end of its block.
  auto* owned = new ImageResource(2, 1, 4, 4, Format(), true);
  { Image owner(owned, 1, 0, true, false); }
  EXPECT_EQ(ImageResource::GetClassUseCount(), sheets);
  EXPECT_EQ(Image::GetClassUseCount(), images);
}

TEST_F(ImageTest, AnImageOfAMissingFileStaysEmpty) {
  // A failed load leaves an image without a canvas. Changing frames then returns false, and both
  // kinds of blit leave the target as it was.
  Image missing(u"missing.bmp", Format());
  EXPECT_EQ(missing.GetCanvas(), nullptr);
  EXPECT_EQ(missing.GetNumFrames(), 0);
  EXPECT_EQ(missing.GetSurfaceW(), 0);
  EXPECT_FALSE(missing.SetFrame(0, 0));
  EXPECT_FALSE(missing.NextFrame());
  Canvas screen(4, 4, Format());
  screen.Clear(Color(1, 2, 3));
  missing.Blit(&screen, 0, 0);
  missing.RawBlit(&screen, 0, 0);
  EXPECT_EQ(Of(screen.GetPixel(0, 0)), (Rgba{1, 2, 3, 255}));
}

// A page picture (a 24-bit file) is converted to the screen's format once
// when it loads: the image shows the sheet itself, no second canvas is made,
// and only the converted pixels stay alive.
TEST_F(ImageTest, APictureIsConvertedOnceAndShownWithoutACopy) {
  SDL_Surface* pattern = sktest::MakeSurface32(64, 48, false);
  sktest::PaintPattern(pattern);
  // This 1 x 1 surface exists only to supply a 24-bit pixel format for the conversion.
  SDL_Surface* shape = SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, 24, 0xFF0000, 0xFF00, 0xFF, 0);
  SDL_Surface* rgb = SDL_ConvertSurface(pattern, shape->format, SDL_SWSURFACE);
  SDL_SaveBMP(rgb, "page24.bmp");
  for (SDL_Surface* s : {pattern, shape, rgb}) SDL_FreeSurface(s);
  // Taken after the helper surfaces are freed, so that the difference below is due to the loaded
  // page alone.
  const int surfaces = SDL_VideoWrapper::GetClassUseCount();
  {
    Image page(u"page24.bmp", nullptr);
    ASSERT_NE(page.GetCanvas(), nullptr);
    EXPECT_EQ(page.GetCanvas(), page.GetImageResource()) << "shown from the sheet, not a copy";
    EXPECT_EQ(page.GetCanvas()->GetSurface()->format->BitsPerPixel, 32);
    EXPECT_EQ(page.GetCanvas()->GetSurface()->format->Rmask, Format()->Rmask);
    EXPECT_EQ(SDL_VideoWrapper::GetClassUseCount(), surfaces + 1) << "the converted pixels alone";
    // The expected pixel follows the formula of the painted pattern at (5, 7): 185, 371 & 255 =
    // 115, and 46.
    EXPECT_EQ(Of(page.GetCanvas()->GetPixel(5, 7)), (Rgba{(5 * 37) & 0xFF, (7 * 53) & 0xFF, (5 * 7 + 11) & 0xFF, 255}));
  }
  EXPECT_EQ(SDL_VideoWrapper::GetClassUseCount(), surfaces);
}

TEST_F(ImageTest, CopyIntoGridDrawsOnlyWhatFitsTheCell) {
  ImageResource grid(2, 1, 32, 32, Format(), true);
  Canvas* stamp = new Canvas(10, 10, Format());
  stamp->Clear(Color(255, 0, 0));
  Image piece(stamp);
  // Hands the stamp canvas over to the image, which deletes it; the test never does.
  piece.ForceCanvasDelete();
  int column = 1, row = 0;
  Canvas* cell = grid.GetThisFrame(column, row);
  // The piece is 10 wide and the cell 32. At 25 it would end at 35, so nothing at all is drawn,
  // not even the part inside the cell. At 22 it ends exactly at 32 and is drawn up to column 31.
  grid.CopyIntoGrid(1, 0, &piece, 25, 0);
  EXPECT_EQ(cell->GetPixel(30, 5).GetR(), 0);
  grid.CopyIntoGrid(1, 0, &piece, 22, 0);
  EXPECT_EQ(cell->GetPixel(31, 5).GetR(), 255);
  grid.CopyIntoGrid(2, 0, &piece, 0, 0);  // no such column: nothing
}

TEST_F(ImageTest, BlitIntoBlendsAPictureWithItsOwnAlphaOverTheImage) {
  SDL_Surface* under = sktest::MakeSurface32(8, 8, true);
  sktest::FillAll(under, Rgba{0, 0, 200, 255});
  Canvas* base = new Canvas(under);
  Image image(base);
  image.ForceCanvasDelete();
  // A frame copied out of a sheet: its own alpha, but no blend flag.
  SDL_Surface* over = sktest::MakeSurface32(4, 4, true);
  sktest::FillAll(over, Rgba{0, 0, 0, 0});
  sktest::Paint(over, 1, 1, Rgba{250, 10, 10, 255});
  // Without the blend flag a plain SDL blit copies clear pixels too, which would overwrite the
  // blue below with transparent black. BlitInto has to blend all the same and leave the flag as it
  // found it.
  SDL_SetAlpha(over, 0, SDL_ALPHA_OPAQUE);
  Canvas* badge = new Canvas(over);
  Image stamp(badge);
  stamp.ForceCanvasDelete();
  image.BlitInto(&stamp, 2, 2);
  // The clear parts leave the image as it was, alpha and all.
  EXPECT_EQ(sktest::PixelAt(under, 2, 2), (Rgba{0, 0, 200, 255}));
  EXPECT_EQ(sktest::PixelAt(under, 3, 3), (Rgba{250, 10, 10, 255}));
  EXPECT_FALSE(over->flags & SDL_SRCALPHA) << "the source is left as it was";
}

TEST_F(ImageTest, CopiedSheetsAndImagesShowTheSamePixels) {
  ImageResource sheet(SheetFile("source.bmp", 20, 10), 2, 1, Format(), false, false);
  ImageResource copy(sheet);
  int column = 1, row = 0;
  // Frame (1, 0) starts at x 10, so its pixel (3, 4) is (13, 4) on the original sheet.
  EXPECT_EQ(Of(copy.GetThisFrame(column, row)->GetPixel(3, 4)), Of(sheet.GetPixel(13, 4)));
  Image first(&sheet, 1, 0, false, false);
  Image second(first);
  EXPECT_EQ(second.GetFrame(), 1);
  // Copying an image does not copy pixels: both show the same shared frame.
  EXPECT_EQ(second.GetCanvas(), first.GetCanvas());
  Canvas plain(3, 3, Format());
  // The canvas is on the stack, so neither the view nor its copy may delete it, and
  // ForceCanvasDelete must not be called on them.
  Image view(&plain);
  Image viewCopy(view);
  EXPECT_EQ(viewCopy.GetCanvas(), &plain);
}

TEST_F(ImageTest, BlitWithinAnAreaEqualsTheBlitClippedToIt) {
  // Each case is drawn twice, once with Blit under a CanvasClip set to the area and once with
  // BlitWithin, and the two targets must match pixel for pixel. In the first case the picture lies
  // at (5, 4) and the area at (8, 6) is 7 x 5, so picture columns 3..9 and rows 2..6 appear.
  struct Case {
    const char* what;
    Rectangle source;  // the image's part of its 30 x 20 picture
    int x, y;
    Rectangle area;
    Rectangle targetClip;  // empty: the whole target
  } cases[] = {
      {"inside", Rectangle(0, 0, 30, 20), 5, 4, Rectangle(8, 6, 7, 5), Rectangle()},
      {"area wider than the picture", Rectangle(0, 0, 30, 20), 10, 10, Rectangle(0, 0, 64, 48), Rectangle()},
      {"area off the target's edges", Rectangle(0, 0, 30, 20), 40, 30, Rectangle(50, 40, 30, 30), Rectangle()},
      {"picture left of and above the target", Rectangle(0, 0, 30, 20), -12, -9, Rectangle(-4, -4, 10, 10),
       Rectangle()},
      {"a frame of a sheet", Rectangle(10, 5, 10, 10), 20, 20, Rectangle(22, 18, 5, 20), Rectangle()},
      {"a part larger than the picture", Rectangle(20, 10, 20, 20), 3, 3, Rectangle(0, 0, 64, 48), Rectangle()},
      {"a part starting left of and above the picture", Rectangle(-6, -4, 20, 20), 10, 10, Rectangle(0, 0, 64, 48),
       Rectangle()},
      {"area apart from the picture", Rectangle(0, 0, 30, 20), 0, 0, Rectangle(40, 30, 5, 5), Rectangle()},
      {"the target clipped tighter", Rectangle(0, 0, 30, 20), 0, 0, Rectangle(0, 0, 30, 20), Rectangle(5, 5, 4, 4)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SDL_Surface* picture = sktest::MakeSurface32(30, 20, false);
    sktest::PaintPattern(picture);
    Canvas source(picture);
    Canvas want(64, 48, Format()), got(64, 48, Format());
    for (Canvas* target : {&want, &got}) {
      target->Clear(Color(9, 9, 9));
      // Both targets get the same clip beforehand. In the last case it is tighter than the area,
      // so BlitWithin must draw only where the two meet.
      if (!c.targetClip.IsEmpty()) target->SetClipRect(c.targetClip);
    }
    Image image(&source, c.source);
    {
      // A copy is needed because CanvasClip takes a pointer to a changeable rectangle and the case
      // is const. The inner block ends the clip's life before the targets are compared.
      Rectangle area(c.area);
      CanvasClip clip(&want, &area);
      image.Blit(&want, c.x, c.y);
    }
    image.BlitWithin(&got, c.x, c.y, c.area);
    EXPECT_TRUE(sktest::SamePixels(want.GetSurface(), got.GetSurface()));
    EXPECT_EQ(want.GetClipRect(), got.GetClipRect()) << "the target's clip is as it was";
  }
}

}  // namespace
