// What an image member looks like on the stage, read back as pixels: alpha,
// scaling, rotation, skew, mirroring, drop shadow and the additive blends; and
// where it is hit.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <array>
#include <map>
#include <utility>

#include <cstdlib>
#include <cstring>

#include "stagekit2/core/Application.h"
#include "stagekit2/core/SDL_VideoWrapper.h"
#include "stagekit2/core/Text.h"
#include "stagekit2/members/CastMemberImage.h"
#include "stagekit2/stage/Image.h"
#include "stagekit2/stage/ImageTransform.h"
#include "tests/members/ImageKit.h"

using imagekit::FrameColour;
using sktest::Rgba;

namespace {

const Rgba kPaintBlack{0, 0, 0, 255};
const Rgba kPaintRed{255, 0, 0, 255};
const Rgba kBlue{0, 0, 255, 255};
const Rgba kMagenta{255, 0, 255, 255};

bool Near(const Rgba& a, const Rgba& b, int tolerance = 3) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// The blend modes are a member kind's choice.
class BlendingMember : public CastMemberImage {
 public:
  using CastMemberImage::CastMemberImage;
  void SetBlend(int mode, int step) {
    _blendMode = mode;
    _blendStep = step;
  }
  int Phase() const { return _blendPhase; }
};

class ImageMemberPaint : public imagekit::StageRun {
 protected:
  // A square of colours that differ in every pixel, half see-through on its
  // diagonal: any step of a scale shows in it.
  ImageResource* ScaleTestSheet(int side) {
    return Sheet(1, 1, side, side, true, [](int, int, int x, int y) {
      return Rgba{30 + 14 * x, 20 + 13 * y, 120, x == y ? 128 : 255};
    });
  }
};

TEST_F(ImageMemberPaint, AlphaOfPerPixelAndColourKeyedSheets) {
  ImageResource* perPixel = Sheet(1, 1, 6, 6, true, [](int, int, int x, int) {
    return x < 3 ? Rgba{200, 100, 40, 255} : Rgba{200, 100, 40, 0};
  });
  // The top-left pixel of a keyed sheet is its transparent colour.
  ImageResource* keyed = Sheet(1, 1, 6, 6, false, [](int, int, int x, int y) {
    return x == 0 && y == 0 ? kMagenta : Rgba{200, 100, 40, 255};
  });
  auto* a = new CastMemberImage(cast, 10, 10, 1, perPixel, 0, 0);
  auto* b = new CastMemberImage(cast, 30, 10, 1, keyed, 0, 0);
  Frame();
  EXPECT_EQ(At(10, 12), (Rgba{200, 100, 40, 255}));
  EXPECT_EQ(At(14, 12), kPaintBlack) << "alpha 0 shows what lies behind";
  EXPECT_EQ(At(30, 10), kPaintBlack) << "the key colour is transparent";
  EXPECT_EQ(At(32, 12), (Rgba{200, 100, 40, 255}));

  a->SetAlpha(128);
  b->SetAlpha(128);
  Frame();
  EXPECT_TRUE(Near(At(10, 12), Rgba{100, 50, 20, 255})) << sktest::PixelAt(stage->GetSurface(), 10, 12).r;
  EXPECT_EQ(At(14, 12), kPaintBlack);
  EXPECT_TRUE(Near(At(32, 12), Rgba{100, 50, 20, 255}));
  EXPECT_EQ(At(30, 10), kPaintBlack);
}

TEST_F(ImageMemberPaint, ScaledAroundItsCentre) {
  auto* member = new CastMemberImage(cast, 20, 20, 1, Sheet(1, 1, 8, 6), 0, 0);
  member->UseSmoothing(false);
  member->SetScale(2.0f, 2.0f);
  EXPECT_EQ(member->GetScaledWidth(), 16);
  EXPECT_EQ(member->GetScaledHeight(), 12);
  EXPECT_EQ(member->GetScaledX(), 16);
  EXPECT_EQ(member->GetScaledY(), 17);
  Frame();
  EXPECT_EQ(At(16, 17), FrameColour(0, 0));
  EXPECT_EQ(At(31, 28), FrameColour(0, 0));
  EXPECT_EQ(At(15, 20), kPaintBlack);
  EXPECT_EQ(At(32, 20), kPaintBlack);
  EXPECT_EQ(At(20, 16), kPaintBlack);

  member->SetScaleOriginCentered(false);
  member->SetScale(0.5f, 0.5f);
  Frame();
  EXPECT_EQ(member->GetScaledRect(), Rectangle(20, 20, 4, 3));
  EXPECT_EQ(At(20, 20), FrameColour(0, 0));
  EXPECT_EQ(At(24, 20), kPaintBlack);
  EXPECT_EQ(At(31, 28), kPaintBlack) << "the larger picture is gone";
}

TEST_F(ImageMemberPaint, TurnedAQuarterItStandsUpright) {
  // 12 wide, 4 high: turned by 90 degrees it covers 4 x 12 around the same centre.
  auto* member = new CastMemberImage(cast, 40, 40, 1, Sheet(1, 1, 12, 4), 0, 0);
  member->UseSmoothing(false);
  member->SetRotation(90.0f);
  EXPECT_NEAR(member->GetScaledWidth(), 5, 1);  // rotozoom adds a border
  EXPECT_NEAR(member->GetScaledHeight(), 13, 1);
  Frame();
  const int cx = 46, cy = 42;
  EXPECT_EQ(At(cx, cy), FrameColour(0, 0));
  EXPECT_EQ(At(cx, cy - 5), FrameColour(0, 0));
  EXPECT_EQ(At(cx, cy + 5), FrameColour(0, 0));
  EXPECT_EQ(At(cx - 5, cy), kPaintBlack);
  EXPECT_EQ(At(cx + 5, cy), kPaintBlack);
}

TEST_F(ImageMemberPaint, SkewNarrowsOneEdgeAndStaysInsideTheClip) {
  // 20 wide, 11 high, narrowed by half toward the top.
  auto* member = new CastMemberImage(cast, 40, 40, 1, Sheet(1, 1, 20, 11), 0, 0);
  member->SetSkew(50, true);
  Frame();
  const Rgba c = FrameColour(0, 0);
  EXPECT_EQ(At(44, 40), kPaintBlack);
  EXPECT_EQ(At(45, 40), c);
  EXPECT_EQ(At(54, 40), c);
  EXPECT_EQ(At(55, 40), kPaintBlack);
  EXPECT_EQ(At(40, 50), c);
  EXPECT_EQ(At(59, 50), c);
  EXPECT_EQ(At(60, 50), kPaintBlack);

  member->SetSkew(50, false);  // narrow at the bottom now
  Frame();
  EXPECT_EQ(At(40, 40), c);
  EXPECT_EQ(At(44, 50), kPaintBlack);
  EXPECT_EQ(At(45, 50), c);

  // Over every edge of the stage at once: rows are clipped both ways and
  // nothing is written outside the surface.
  member->Move(-8, 112, false);
  Frame();
  EXPECT_EQ(At(0, 112), c);
  member->Move(150, -5, false);
  Frame();
  EXPECT_EQ(At(159, 0), c);
}

TEST_F(ImageMemberPaint, ASkewedRowLeftOfTheStageSkipsItsSourceInProportion) {
  // Columns of two colours: the left 10 red, the right 10 blue.
  auto* member = new CastMemberImage(cast, -6, 10, 1, Sheet(1, 1, 20, 11, true, [](int, int, int x, int) {
    return x < 10 ? kPaintRed : kBlue;
  }), 0, 0);
  member->SetSkew(50, true);
  Frame();
  // The bottom row (full width) starts 6 columns in: 4 red columns remain.
  EXPECT_EQ(At(3, 20), kPaintRed);
  EXPECT_EQ(At(4, 20), kBlue);
  // The top row is 10 wide from x -1: one column cut, two source columns skipped.
  EXPECT_EQ(At(0, 10), kPaintRed);
  EXPECT_EQ(At(3, 10), kPaintRed);
  EXPECT_EQ(At(4, 10), kBlue);
}

TEST_F(ImageMemberPaint, MirroringShowsTheFrameTurnedOver) {
  auto* member = new CastMemberImage(cast, 10, 10, 1, Sheet(2, 1, 4, 4, true, [](int column, int, int x, int y) {
    if (column == 1) return kMagenta;
    return x < 2 ? (y < 2 ? kPaintRed : kBlue) : Rgba{0, 255, 0, 255};
  }), 0, 0);
  Frame();
  EXPECT_EQ(At(10, 10), kPaintRed);
  EXPECT_EQ(At(13, 10), (Rgba{0, 255, 0, 255}));
  member->MirrorHorizontal(true);
  Frame();
  EXPECT_EQ(At(10, 10), (Rgba{0, 255, 0, 255}));
  EXPECT_EQ(At(13, 10), kPaintRed);
  member->SetBothHV(false, true);
  Frame();
  EXPECT_EQ(At(10, 10), kBlue);
  EXPECT_EQ(At(10, 13), kPaintRed);
  member->SetFrame(1, 0);  // the mirroring stays with the image
  member->SetFrame(0, 0);
  Frame();
  EXPECT_EQ(At(10, 13), kPaintRed);
}

TEST_F(ImageMemberPaint, DropShadowBehindTheMemberAndScaledWithIt) {
  ASSERT_TRUE(Application::DropShadowsAllowed());
  auto* member = new CastMemberImage(cast, 20, 20, 1, Sheet(1, 1, 8, 6), 0, 0);
  member->SetDropShadow(3, 2, Color(255, 0, 0, 255), 255);
  Frame();
  EXPECT_EQ(At(20, 20), FrameColour(0, 0));
  EXPECT_EQ(At(27, 25), FrameColour(0, 0)) << "the member is drawn over its shadow";
  EXPECT_EQ(At(30, 27), kPaintRed);
  EXPECT_EQ(At(22, 27), kPaintBlack);
  EXPECT_EQ(At(31, 27), kPaintBlack);

  member->SetBold(true);  // drawn twice, one pixel apart, and its shadow too
  Frame();
  EXPECT_EQ(At(28, 20), FrameColour(0, 0));
  EXPECT_EQ(At(31, 27), kPaintRed);
  EXPECT_EQ(At(29, 20), kPaintBlack);
  member->SetBold(false);
  Frame();
  EXPECT_EQ(At(31, 27), kPaintBlack) << "the second copy is painted over when bold ends";

  member->SetDropShadow(3, 2, Color(255, 0, 0, 255), 128);
  member->SetAlpha(255);  // a new alpha builds the shadow again
  Frame();
  EXPECT_TRUE(Near(At(30, 27), Rgba{128, 0, 0, 255}));

  member->UseSmoothing(false);
  member->SetScale(2.0f, 2.0f);  // the offset scales too: 6, 4 from the scaled corner
  Frame();
  EXPECT_TRUE(Near(At(16 + 6 + 15, 17 + 4 + 11), Rgba{128, 0, 0, 255}));
  EXPECT_EQ(At(31, 28), FrameColour(0, 0));
}

// A shadow's alpha past either end of 0..255 (a layout file may give one)
// paints as that end, with nothing overflowing on the way.
TEST_F(ImageMemberPaint, ADropShadowsAlphaPastItsRangePaintsAsItsEnd) {
  const struct {
    int alpha;
    Rgba shadow;
  } cases[] = {{INT_MAX, kPaintRed}, {INT_MIN, kPaintBlack}, {-1, kPaintBlack}, {256, kPaintRed}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    auto* member = new CastMemberImage(cast, 20 + 20 * static_cast<int>(i), 20, 1, Sheet(1, 1, 8, 6), 0, 0);
    member->SetDropShadow(3, 2, Color(255, 0, 0, 255), cases[i].alpha);
  }
  Frame();
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(At(30 + 20 * static_cast<int>(i), 27), cases[i].shadow) << cases[i].alpha;
}

TEST_F(ImageMemberPaint, AdditiveBlendsAddTheColourChannels) {
  new PictureMember(cast, 0, 0, 60, 20, 50, Rgba{100, 100, 100, 255});
  ImageResource* sheet = Sheet(1, 1, 8, 4, true, [](int, int, int, int) { return Rgba{200, 100, 50, 255}; });
  auto* plus = new BlendingMember(cast, 2, 2, 1, sheet, 0, 0);
  plus->SetBlend(1, 1);
  Frame();
  EXPECT_EQ(At(2, 2), (Rgba{255, 200, 150, 255}));
  EXPECT_EQ(At(9, 5), (Rgba{255, 200, 150, 255}));
  EXPECT_EQ(At(10, 5), (Rgba{100, 100, 100, 255}));

  // Mode 2 with period 2, phase 0: in row 0 every pixel after an even counter is skipped.
  auto* pattern = new BlendingMember(cast, 20, 2, 1, sheet, 0, 0);
  pattern->SetBlend(2, 2);
  Frame();
  const Rgba sum{255, 200, 150, 255}, grey{100, 100, 100, 255};
  EXPECT_EQ(At(20, 2), sum);
  EXPECT_EQ(At(21, 2), grey);
  EXPECT_EQ(At(22, 2), sum);
  EXPECT_EQ(At(23, 2), grey);
  EXPECT_EQ(At(27, 2), sum) << "the last two columns are never skipped";
  EXPECT_EQ(At(20, 3), sum);
  EXPECT_EQ(At(21, 3), sum);
  EXPECT_EQ(At(22, 3), grey);

  // A step of 0 counts as 1, and other depths get a plain copy instead.
  pattern->SetBlend(2, 0);
  SDL_Surface* deep = sktest::MakeSurface32(4, 1);
  SDL_Surface* shallow = sktest::MakeSurface16(4, 1);
  sktest::FillAll(deep, {200, 100, 50, 255});
  sktest::FillAll(shallow, {0, 0, 0, 255});
  Rectangle clip(0, 0, 4, 1);
  pattern->BlendBlit(deep, nullptr, shallow, nullptr, &clip);
  EXPECT_TRUE(Near(sktest::PixelAt(shallow, 3, 0), Rgba{200, 100, 50, 255}, 8));
  SDL_Surface* target = sktest::MakeSurface32(4, 1, false);
  pattern->BlendBlit(deep, nullptr, target, nullptr, &clip);
  EXPECT_EQ(sktest::PixelAt(target, 0, 0).r, 200);
  SDL_FreeSurface(deep);
  SDL_FreeSurface(shallow);
  SDL_FreeSurface(target);
}

TEST_F(ImageMemberPaint, PerPixelHitTests) {
  // Frame 0 is opaque on its left half only; frame 1 is opaque everywhere.
  ImageResource* sheet = Sheet(2, 1, 8, 8, true, [](int column, int, int x, int) {
    return column == 0 && x >= 4 ? Rgba{10, 10, 10, 0} : Rgba{10, 200, 10, x == 1 ? 77 : 255};
  });
  auto* member = new CastMemberImage(cast, 10, 10, 1, sheet, 0, 0);
  EXPECT_TRUE(member->OnPixel(10, 10));
  EXPECT_FALSE(member->OnPixel(15, 10)) << "a transparent pixel is a miss";
  EXPECT_FALSE(member->OnPixel(18, 10)) << "outside the member";
  EXPECT_EQ(member->GetOnPixelAlpha(11, 12), 77);
  EXPECT_EQ(member->GetOnPixelAlpha(15, 12), 0);

  member->UsePerPixelAccuracy(false);
  EXPECT_TRUE(member->OnPixel(15, 10));
  EXPECT_EQ(member->GetOnPixelAlpha(15, 10), 1);
  member->UsePerPixelAccuracy(true);

  member->SetFrame(1, 0);
  EXPECT_TRUE(member->OnPixel(15, 10));
  member->SetUseFirstFrameAsHotSpot(true);
  EXPECT_FALSE(member->OnPixel(15, 10)) << "frame 0 decides";
  EXPECT_EQ(member->GetFrame(), 1) << "and frame 1 is shown again";

  member->SetHotRect(6, 0, 2, 2);
  EXPECT_TRUE(member->OnPixel(16, 10)) << "the hot rectangle ignores the pixels";
  EXPECT_FALSE(member->OnPixel(10, 10));
  member->ClearHotRect();

  member->SetUseFirstFrameAsHotSpot(false);
  member->SetFrame(0, 0);
  member->UseSmoothing(false);
  member->SetScale(2.0f, 2.0f);  // covers 6..21: the left half is 6..13
  EXPECT_TRUE(member->OnPixel(7, 7));
  EXPECT_FALSE(member->OnPixel(15, 7));
  EXPECT_FALSE(member->OnPixel(5, 7));
}

TEST_F(ImageMemberPaint, KeyColourHitsOnASurfaceCompressedForBlitting) {
  ImageResource* keyed = Sheet(1, 1, 6, 6, false, [](int, int, int x, int) { return x < 3 ? kMagenta : kBlue; });
  auto* member = new CastMemberImage(cast, 10, 10, 1, keyed, 0, 0);
  member->GetImage()->UseTransparency(true, true);  // run-length encoded from its first blit on
  Frame();
  EXPECT_EQ(At(11, 11), kPaintBlack);
  EXPECT_EQ(At(14, 11), kBlue);
  EXPECT_FALSE(member->OnPixel(11, 11));
  EXPECT_TRUE(member->OnPixel(14, 11));
  EXPECT_EQ(member->GetOnPixelAlpha(11, 11), 0);
}

// An object picture saved without alpha (an RGB file) comes in as 32-bit
// pixels with no alpha channel. Plain, or keyed and run-length encoded (so its
// pixels exist only while locked), it is faded, scaled and hit tested round
// after round, as the puzzle's hint search does between frames.
TEST_F(ImageMemberPaint, RgbPicturesFadeScaleAndHitTestRoundAfterRound) {
  const std::string path = ::testing::TempDir() + "rgb-object.bmp";
  {
    SDL_Surface* rgb = SDL_CreateRGBSurface(SDL_SWSURFACE, 8, 8, 24, 0xFF0000, 0xFF00, 0xFF, 0);
    sktest::FillAll(rgb, kBlue);
    SDL_Rect left{0, 0, 3, 8};
    SDL_FillRect(rgb, &left, SDL_MapRGB(rgb->format, 255, 0, 255));
    ASSERT_EQ(SDL_SaveBMP(rgb, path.c_str()), 0);
    SDL_FreeSurface(rgb);
  }
  for (bool keyed : {false, true}) {
    SCOPED_TRACE(keyed ? "keyed and encoded" : "plain");
    auto* sheet = new ImageResource(Text::Widen(path), 1, 1, Canvas::kOwnPixelFormat, true, false);
    sheets.emplace_back(sheet);
    ASSERT_NE(sheet->GetSurface(), nullptr);
    auto* member = new CastMemberImage(cast, new Image(sheet, 0, 0, false, true), 10, 10, 1, true);
    if (keyed) member->GetImage()->UseTransparency(true, true);
    member->AllowInput(true);
    member->Show();
    for (int round = 0; round < 8; ++round) {
      SCOPED_TRACE(round);
      Frame();
      // Scaled from round 5 on, the member's left edge moves off (11, 11).
      if (round <= 4) {
        EXPECT_EQ(member->OnPixel(11, 11), !keyed) << "the key colour is a miss";
      }
      EXPECT_TRUE(member->OnPixel(14, 11));
      EXPECT_GT(member->PixelsClickable(1), 0);
      member->SetAlpha(round % 2 ? 255 : 128);
      if (round == 4) member->SetScale(2.0f, 2.0f);
    }
    member->SetScale(1.0f, 1.0f);
    Frame();
    EXPECT_EQ(At(11, 11), keyed ? kPaintBlack : kMagenta);
    EXPECT_TRUE(Near(At(14, 11), kBlue));
    member->Hide();
  }
}

// Counts the rebuilds of its scaled or turned picture: a pointer compare
// would not do, as a freed picture's memory is often handed out again. So
// that nothing the member knows of a picture by its address alone passes in
// one build and fails in another, a new picture is always given the memory of
// the last one, once the member let go of it and they are alike.
class DrawCountingMember : public CastMemberImage {
 public:
  using CastMemberImage::CastMemberImage;
  ~DrawCountingMember() override { SDL_VideoWrapper::SDL_FreeSurface(_last); }
  SDL_Surface* CreateScaledSurface(float angle, float sx, float sy, bool smooth) override {
    ++drawn;
    SDL_Surface* made = CastMemberImage::CreateScaledSurface(angle, sx, sy, smooth);
    if (!made) return made;
    if (_last && _last->refcount == 1 && Alike(made, _last) && SDL_LockSurface(made) == 0) {
      std::memcpy(_last->pixels, made->pixels, static_cast<size_t>(made->h) * made->pitch);
      SDL_UnlockSurface(made);
      SDL_SetAlpha(_last, made->flags & SDL_SRCALPHA, made->format->alpha);
      SDL_SetColorKey(_last, made->flags & SDL_SRCCOLORKEY, made->format->colorkey);
      SDL_VideoWrapper::SDL_FreeSurface(made);
      made = _last;
    } else {
      SDL_VideoWrapper::SDL_FreeSurface(_last);
      _last = made;
    }
    // Held here too, so that the member's free leaves the memory for the next.
    ++made->refcount;
    SDL_VideoWrapper::AddToClassCount(made);
    return made;
  }
  int drawn = 0;

 private:
  static bool Alike(const SDL_Surface* a, const SDL_Surface* b) {
    const SDL_PixelFormat &fa = *a->format, &fb = *b->format;
    // Alpha and key are set on the memory handed out again; run-length
    // encoded pixels are not the surface's to copy.
    const Uint32 settings = SDL_SRCALPHA | SDL_SRCCOLORKEY, encoded = SDL_RLEACCEL | SDL_RLEACCELOK;
    return a->w == b->w && a->h == b->h && a->pitch == b->pitch && ((a->flags ^ b->flags) & ~settings) == 0 &&
           ((a->flags | b->flags) & encoded) == 0 && fa.BitsPerPixel == fb.BitsPerPixel && fa.Rmask == fb.Rmask &&
           fa.Gmask == fb.Gmask && fa.Bmask == fb.Bmask && fa.Amask == fb.Amask;
  }
  SDL_Surface* _last = nullptr;
};

// Two like pictures of the sheet at (10, 10) and (twinX, 10), flipping
// without end (one step each 80 ms), each counting the flips it draws.
std::array<DrawCountingMember*, 2> FlippingTwins(Cast* cast, ImageResource* sheet, int twinX) {
  std::array<DrawCountingMember*, 2> members{};
  for (int i = 0; i < 2; ++i) {
    members[i] = new DrawCountingMember(cast, 10 + (twinX - 10) * i, 10, 1, sheet, 0, 0);
    members[i]->SetTransform(4, 10.0f, -1);
    members[i]->TransformSetLimits(4, 7200.0f, -7200.0f, true, true);
    members[i]->Transform(4, -20.0f, 80, -1);
  }
  return members;
}

// A flipping picture faded out costs nothing while it cannot be seen: once
// its place is painted over, nothing paints there and its flip is not drawn,
// yet the flip goes on, so that shown again it looks as its twin, never faded.
TEST_F(ImageMemberPaint, AnUnseenFlipIsNeitherDrawnNorPaintedYetGoesOn) {
  constexpr int kSide = 16, kTwinX = 50;
  const std::array<DrawCountingMember*, 2> members = FlippingTwins(
      cast, Sheet(1, 1, kSide, kSide, true, [](int, int, int x, int y) { return Rgba{40 + 12 * x, 30 + 10 * y, 200, 255}; }),
      kTwinX);
  DrawCountingMember* faded = members[0];
  DrawCountingMember* twin = members[1];
  Run(200);
  faded->FadeOut(0, 100, nullptr);
  Run(200);
  ASSERT_EQ(faded->GetAlpha(), 0);
  for (int x = 8; x < 10 + kSide + 2; ++x) ASSERT_EQ(At(x, 18), kPaintBlack) << "erased at " << x;

  sktest::Paint(stage->GetSurface(), 18, 18, kPaintRed);
  const int fadedDrawn = faded->drawn, twinDrawn = twin->drawn;
  Run(500);
  EXPECT_EQ(At(18, 18), kPaintRed) << "nothing painted its place again";
  EXPECT_EQ(faded->drawn, fadedDrawn) << "the flip was not drawn";
  EXPECT_GE(twin->drawn, twinDrawn + 5) << "a step each 80 ms";
  EXPECT_EQ(faded->GetImageTransform(4)->GetDegree(), twin->GetImageTransform(4)->GetDegree());

  faded->SetAlpha(255);
  Frame(0);
  Frame(0);
  for (int y = 6; y < 10 + kSide + 4; ++y)
    for (int x = 6; x < 10 + kSide + 4; ++x)
      ASSERT_EQ(At(x, y), At(x + kTwinX - 10, y)) << "at " << x << ", " << y;
  EXPECT_NE(At(18, 18), kPaintRed);
}

// A flipping picture moved far off the stage is not drawn while there, yet
// its flip goes on: brought back, it looks as its twin that stayed.
TEST_F(ImageMemberPaint, OffTheStageAFlipIsNotDrawnYetGoesOn) {
  constexpr int kSide = 16, kTwinX = 50;
  const std::array<DrawCountingMember*, 2> members = FlippingTwins(
      cast, Sheet(1, 1, kSide, kSide, true, [](int, int, int x, int y) { return Rgba{40 + 12 * x, 30 + 10 * y, 200, 255}; }),
      kTwinX);
  DrawCountingMember* away = members[0];
  DrawCountingMember* twin = members[1];
  Run(200);
  for (const int x : {TestApp::kW + 60, -90}) {
    away->Move(x, 10, false);
    Frame();
    const int awayDrawn = away->drawn, twinDrawn = twin->drawn;
    Run(500);
    EXPECT_EQ(away->drawn, awayDrawn) << "the flip was not drawn at " << x;
    EXPECT_GE(twin->drawn, twinDrawn + 5) << "a step each 80 ms";
  }
  EXPECT_EQ(away->GetImageTransform(4)->GetDegree(), twin->GetImageTransform(4)->GetDegree());
  away->Move(10, 10, false);
  Frame(0);
  for (int y = 6; y < 10 + kSide + 4; ++y)
    for (int x = 6; x < 10 + kSide + 4; ++x) ASSERT_EQ(At(x, y), At(x + kTwinX - 10, y)) << "at " << x << ", " << y;
}

// Whether a member is off the stage follows its present scale, not the
// picture it had when it left: one growing there from beyond the left edge
// reaches in and shows.
TEST_F(ImageMemberPaint, AMemberGrowingOffTheStageShowsWhereItReachesIn) {
  ImageResource* sheet = Sheet(1, 1, 16, 16, true, [](int, int, int, int) { return kPaintRed; });
  auto* member = new DrawCountingMember(cast, -40, 20, 1, sheet, 0, 0);
  Run(50);
  EXPECT_EQ(At(0, 28), kPaintBlack);
  member->ScaleTo(5.0f, 200, nullptr);
  Run(300);
  EXPECT_EQ(At(2, 28), kPaintRed) << "scaled five times about its centre, it covers the first columns";
  EXPECT_EQ(At(10, 28), kPaintBlack);
}

// A slow scale rounds to the same size over several frames: the picture is
// built once for each size, and each frame shows what a fresh build shows.
TEST_F(ImageMemberPaint, ASlowScaleBuildsOnePictureForEachSize) {
  constexpr int kSide = 16, kTwinX = 60;
  ImageResource* sheet = ScaleTestSheet(kSide);
  auto* slow = new DrawCountingMember(cast, 10, 10, 1, sheet, 0, 0);
  auto* fresh = new CastMemberImage(cast, kTwinX, 10, 1, sheet, 0, 0);
  Frame();
  slow->ScaleTo(1.25f, 1000, nullptr);
  for (int frame = 0; frame < 110; ++frame) {
    Frame(10);
    fresh->SetScale(slow->GetScaleX(), slow->GetScaleY());
    Frame(0);
    for (int y = 4; y < 10 + kSide + 6; y += 3)
      for (int x = 4; x < 10 + kSide + 6; ++x)
        ASSERT_EQ(At(x, y), At(x + kTwinX - 10, y)) << "frame " << frame << " at " << x << ", " << y;
  }
  EXPECT_EQ(slow->GetScaleX(), 1.25f);
  EXPECT_LE(slow->drawn, 7) << "five sizes, from 16 to 20 pixels, and the last step";
}

// A pulse goes back and forth over the same sizes: a size met before comes
// back as the very picture made for it, and every frame shows what a fresh
// build shows. A fade rewrites the picture's pixels, and the sizes are made
// anew from them.
TEST_F(ImageMemberPaint, APulseZoomsEachSizeOnceAndShowsWhatAFreshBuildShows) {
  constexpr int kSide = 16, kTwinX = 60;
  ImageResource* sheet = ScaleTestSheet(kSide);
  auto* pulsing = new CastMemberImage(cast, 10, 10, 1, sheet, 0, 0);
  auto* fresh = new CastMemberImage(cast, kTwinX, 10, 1, sheet, 0, 0);
  pulsing->SetScale(1.2f, 1.2f);
  // Each picture seen is held here, so no later one can take its address.
  std::map<std::pair<int, int>, SDL_Surface*> made;
  std::vector<SDL_Surface*> held;
  int sameSizeAgain = 0;
  auto pulse = [&](int halves, bool newPixels) {
    for (int half = 0; half < halves; ++half) {
      pulsing->ScaleTo(half % 2 == 0 ? 1.5f : 1.2f, 200, nullptr);
      for (int frame = 0; frame < 32; ++frame) {
        Frame(7);
        fresh->SetScale(pulsing->GetScaleX(), pulsing->GetScaleY());
        Frame(0);
        for (int y = 4; y < 10 + 2 * kSide; y += 2)
          for (int x = 2; x < 10 + 2 * kSide; ++x)
            ASSERT_EQ(At(x, y), At(x + kTwinX - 10, y)) << "half " << half << " frame " << frame << " at " << x << ", " << y;
        SDL_Surface* shown = pulsing->GetScaledSurface();
        ASSERT_NE(shown, nullptr);
        auto [kept, first] = made.try_emplace({shown->w, shown->h}, shown);
        if (!first && !newPixels) {
          ASSERT_EQ(kept->second, shown) << "size " << shown->w << " made again";
          ++sameSizeAgain;
        }
        if (newPixels) kept->second = shown;
        if (std::find(held.begin(), held.end(), shown) == held.end()) {
          ++shown->refcount;
          held.push_back(shown);
        }
      }
    }
  };
  pulse(4, false);
  EXPECT_GE(made.size(), 4u) << "the pulse passes sizes from 19 to 24 pixels";
  EXPECT_GT(sameSizeAgain, 60);

  const size_t sizes = made.size();
  EXPECT_EQ(held.size(), sizes) << "one picture for each size over two pulses";

  pulsing->SetAlpha(128);
  fresh->SetAlpha(128);
  pulse(2, true);
  EXPECT_GT(held.size(), sizes);

  // At rest, the member lets go of the sizes it does not show.
  const int surfaces = SDL_VideoWrapper::GetClassUseCount();
  Run(1500);
  EXPECT_LT(SDL_VideoWrapper::GetClassUseCount(), surfaces);
  for (SDL_Surface* surface : held) SDL_FreeSurface(surface);
}

// A picture set anew on a member is looked at anew, though it lies in the
// memory of the last: that the last showed nothing at the member's alpha
// does not stand for the new one.
TEST_F(ImageMemberPaint, APictureSetAnewInTheLastOnesMemoryIsLookedAtAnew) {
  constexpr int kSide = 6;
  const Rgba kOrange{200, 100, 40, 255};
  Canvas picture(kSide, kSide, Canvas::kOwnPixelFormat);
  auto fill = [&picture](Rgba colour) {
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) sktest::Paint(picture.GetSurface(), x, y, colour);
  };
  fill(Rgba{200, 100, 40, 0});
  auto* member = new CastMemberImage(cast);
  member->Move(10, 10, false);
  Image clear(&picture);
  member->SetImage(&clear);
  member->Show();
  member->SetAlpha(0);
  Frame();
  Frame();
  ASSERT_EQ(At(12, 12), kPaintBlack);

  fill(kOrange);
  Image drawn(&picture);
  member->SetImage(&drawn);
  Frame();
  Frame();
  EXPECT_EQ(At(12, 12), kOrange) << "the new picture is drawn";
}

TEST_F(ImageMemberPaint, WithoutAnImageNothingIsDrawnOrHit) {
  auto* member = new CastMemberImage(cast);
  member->SetDimensions(10, 10);
  member->Show();
  Frame();
  EXPECT_EQ(At(0, 0), kPaintBlack);
  EXPECT_FALSE(member->OnPixel(1, 1));
  EXPECT_EQ(member->GetOnPixelAlpha(1, 1), 0);
}

}  // namespace
