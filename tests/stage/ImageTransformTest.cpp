#include "stagekit2/stage/ImageTransform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "stagekit2/base/Color.h"
#include "stagekit2/core/RuntimeRandom.h"
#include "stagekit2/core/SDL_VideoWrapper.h"
#include "stagekit2/stage/Canvas.h"
#include "stagekit2/stage/CueTypes.h"
#include "stagekit2/stage/Image.h"
#include "stagekit2/stage/ImageTransformZ.h"
#include "stagekit2/stage/TextureMap.h"
#include "tests/stage/StageDouble.h"
#include "tests/support/SurfaceKit.h"

using sktest::OwnedSurface;
using sktest::PixelAt;
using sktest::Rgba;

namespace {

SDL_Surface* NewSurface(int w, int h) {
  SDL_Surface* s = sktest::MakeSurface32(w, h);
  SDL_VideoWrapper::AddToClassCount(s);
  return s;
}

// Every pixel different, and the top-left one unlike the rest (the colour
// effects leave pixels of that colour alone).
SDL_Surface* MarkedPattern(int w, int h) {
  SDL_Surface* s = NewSurface(w, h);
  sktest::PaintPattern(s);
  sktest::Paint(s, 0, 0, {1, 2, 3, 255});
  return s;
}

// Twice the size, each pixel a 2 x 2 block: the member's scaling step.
SDL_Surface* Double(SDL_Surface* src) {
  SDL_Surface* out = NewSurface(src->w * 2, src->h * 2);
  for (int y = 0; y < out->h; ++y)
    for (int x = 0; x < out->w; ++x) sktest::Paint(out, x, y, PixelAt(src, x / 2, y / 2));
  return out;
}

// A member with a front picture and, when asked, a back image. It rebuilds
// its picture as an image member does: from the back image when the chain
// asks for it, the first pass, its scaling, then the second pass.
class PictureHolder : public CastMember {
 public:
  PictureHolder(MemberCast* cast, int w, int h) : CastMember(cast, 0, 0, 1), _front(MarkedPattern(w, h)) {
    SetDimensions(w, h);
  }
  ~PictureHolder() override {
    DeleteIfNotPrimarySurface(_scaledSurface);
    _scaledSurface = nullptr;
    delete _back;  // leaves the canvas, which goes next
    delete _backCanvas;
    SDL_VideoWrapper::SDL_FreeSurface(_front);
  }

  void GiveBackImage() {
    _backCanvas = new Canvas(MarkedPattern(GetW(), GetH()));
    sktest::FillAll(_backCanvas->GetSurface(), {0, 200, 0, 255});
    sktest::Paint(_backCanvas->GetSurface(), 0, 0, {9, 9, 9, 255});
    _back = new Image(_backCanvas);
  }

  using CastMember::AddImageTransform;
  using CastMember::TransformSurface;

  Image* GetBackImage() override { return _back; }
  SDL_Surface* Front() { return _front; }
  SDL_Surface* Back() { return _backCanvas ? _backCanvas->GetSurface() : nullptr; }

  SDL_Surface* CreateScaledSurface(float, float sx, float, bool) override {
    ++rebuilds;
    SDL_Surface* s = TransformUsesBack() && _back ? Back() : _front;
    s = TransformSurface(s, ImageTransform::kPassBeforeScale);
    if (sx != 1.0f && s) {
      SDL_Surface* scaled = Double(s);
      DeleteIfNotPrimarySurface(s);
      s = scaled;
    }
    return TransformSurface(s, ImageTransform::kPassAfterScale);
  }
  void DeleteIfNotPrimarySurface(SDL_Surface* s) override {
    if (s && s != _front && s != Back()) SDL_VideoWrapper::SDL_FreeSurface(s);
  }

  int rebuilds = 0;

 private:
  SDL_Surface* _front;
  Canvas* _backCanvas = nullptr;
  Image* _back = nullptr;
};

class ImageTransformTest : public ::testing::Test {
 protected:
  ImageTransformTest() : cast(&stage), member(new PictureHolder(&cast, 24, 16)) {}
  ~ImageTransformTest() override {
    cast.Remove(member, false, false);
    delete member;
  }

  void RunUntil(unsigned int until, unsigned int step = 10) {
    while (time < until) {
      time = std::min(time + step, until);
      cast.Animate(time);
    }
  }
  SDL_Surface* Picture() { return member->GetScaledSurface(); }

  FakeStage stage;
  FakeCast cast;
  PictureHolder* member;
  CueRecorder cues;
  TextureMap mapper;
  unsigned int time = 0;
};

TEST_F(ImageTransformTest, KindsAreMadeByNumberAndFoundAlongTheChain) {
  const struct {
    int kind;
    const char16_t* name;
  } cases[] = {{-1, u"ImageTransformZ"},          {0, u"ImageTransformZ"},
               {4, u"ImageTransformZ"},           {5, u"ImageTransformCenterPoint"},
               {7, u"ImageTransformCenterPoint"}, {8, u"ImageTransformCornerBend"},
               {11, u"ImageTransformCornerBend"}, {12, u"ImageTransformColor"},
               {17, u"ImageTransformColor"},      {25, u"ImageTransformColor"}};
  for (const auto& c : cases) member->AddImageTransform(c.kind);
  for (const auto& c : cases) {
    ImageTransform* t = member->GetImageTransform(c.kind);
    ASSERT_NE(t, nullptr) << c.kind;
    EXPECT_EQ(t->GetKind(), c.kind);
    EXPECT_EQ(t->GetName(), c.name) << c.kind;
  }
  EXPECT_EQ(member->GetImageTransform(3), nullptr);

  // A transform is never its own son, nor added twice; the member deletes them all.
  ImageTransform* head = member->GetImageTransform(-1);
  ImageTransform* last = member->GetImageTransform(25);
  head->AddSon(head);
  head->AddSon(last);
  last->AddSon(head);
  EXPECT_FALSE(head->HandleTransform());
}

TEST_F(ImageTransformTest, FlipTweenEndsAtTheNegatedTargetWithOneCueAndRedrawsEachStep) {
  ImageTransform* t = member->AddImageTransform(1);
  t->TransformTo(90, 1000, &cues, 0);
  EXPECT_TRUE(t->IsActive());
  EXPECT_FLOAT_EQ(t->GetIncrement(), -1.0f);

  RunUntil(500);
  EXPECT_FLOAT_EQ(t->GetDegree(), -45.0f);
  OwnedSurface at315(mapper.RotateOnXAxis(315, 700, member->Front(), false));
  EXPECT_TRUE(sktest::SamePixels(Picture(), at315.get()));

  RunUntil(1000);
  EXPECT_FLOAT_EQ(t->GetDegree(), -90.0f);
  EXPECT_FALSE(t->IsActive());
  OwnedSurface at270(mapper.RotateOnXAxis(270, 700, member->Front(), false));
  EXPECT_TRUE(sktest::SamePixels(Picture(), at270.get()));

  RunUntil(2000);
  ASSERT_EQ(cues.Count(CUE_TRANSFORM_ENDED), 1);
  EXPECT_EQ(cues.cues[0].member, member);
  EXPECT_EQ(cues.cues[0].value, 0);
}

TEST_F(ImageTransformTest, EasedTweensFollowTheirCurve) {
  double quarter[TimeTransformCurve::kTableSize];
  for (double& v : quarter) v = 0.25;
  ImageTransform* log = member->AddImageTransform(5);
  ImageTransform* table = member->AddImageTransform(6);
  ImageTransform* alpha = member->AddImageTransform(17);
  log->TransformTo(100, 1000, nullptr, TT_LOG_IN, 1.0f, 0);
  table->TransformTo(100, 1000, nullptr, quarter, 1.0f, 100, 0);
  alpha->TransformTo(56, 1000, nullptr, 0);  // the alpha fade takes its target as given
  RunUntil(500);
  EXPECT_FLOAT_EQ(log->GetDegree(),
                  static_cast<float>(-100 * CastMember::GetTimeTransformValue(0.5, TT_LOG_IN, nullptr, 1.0, 100)));
  EXPECT_FLOAT_EQ(table->GetDegree(), -25.0f);
  EXPECT_FLOAT_EQ(alpha->GetDegree(), 156.0f);
  RunUntil(1000);
  EXPECT_FLOAT_EQ(log->GetDegree(), -100.0f);
  EXPECT_FLOAT_EQ(table->GetDegree(), -100.0f);
  EXPECT_FLOAT_EQ(alpha->GetDegree(), 56.0f);
}

TEST_F(ImageTransformTest, TweenOfNoLengthEndsAtTheNextStepWithItsCue) {
  ImageTransform* plain = member->AddImageTransform(0);
  ImageTransform* eased = member->AddImageTransform(13);
  ImageTransform* negative = member->AddImageTransform(8);
  plain->TransformTo(30, 0, &cues, 0);
  eased->TransformTo(40, 0, &cues, TT_TABLE_BOUNCE, 1.0f, 0);
  negative->TransformTo(50, -20, &cues, 0);
  RunUntil(10);
  EXPECT_FLOAT_EQ(plain->GetDegree(), -30.0f);
  EXPECT_FLOAT_EQ(eased->GetDegree(), -40.0f);
  EXPECT_FLOAT_EQ(negative->GetDegree(), -50.0f);
  EXPECT_FALSE(plain->IsActive() || eased->IsActive() || negative->IsActive());
  RunUntil(100);
  EXPECT_EQ(cues.Count(CUE_TRANSFORM_ENDED), 3);
}

TEST_F(ImageTransformTest, PerpetualTurnsWrapOrBounceAtTheirLimits) {
  ImageTransform* flip = member->AddImageTransform(0);
  ImageTransform* warp = member->AddImageTransform(5);
  flip->SetDegree(358, 0);
  warp->SetDegree(96, 0);
  flip->TransformPerpetually(5, 50, 0);
  warp->TransformPerpetually(5, 50, 0);
  RunUntil(40);
  EXPECT_FLOAT_EQ(flip->GetDegree(), 358.0f);  // not a whole period yet
  RunUntil(50);
  EXPECT_FLOAT_EQ(flip->GetDegree(), 3.0f);
  EXPECT_FLOAT_EQ(warp->GetDegree(), 95.0f);
  EXPECT_FLOAT_EQ(warp->GetIncrement(), -5.0f);
  RunUntil(100);
  EXPECT_FLOAT_EQ(flip->GetDegree(), 8.0f);
  EXPECT_FLOAT_EQ(warp->GetDegree(), 90.0f);
  EXPECT_TRUE(flip->IsActive() && warp->IsActive());

  // A degree on a bound stays; limits of the caller's own apply.
  flip->SetLimits(50, 10, true, false);
  flip->SetDegree(45, 0);
  RunUntil(150);
  EXPECT_FLOAT_EQ(flip->GetDegree(), 50.0f);
  RunUntil(200);
  EXPECT_FLOAT_EQ(flip->GetDegree(), 15.0f);
}

TEST_F(ImageTransformTest, LimitsWithoutRoomBetweenThemAreRefused) {
  ImageTransform* wrap = member->AddImageTransform(0);
  ImageTransform* bounce = member->AddImageTransform(6);
  wrap->SetLimits(10, 10, true, true);
  bounce->SetLimits(5, 40, false, true);
  wrap->SetDegree(358, 0);
  bounce->SetDegree(96, 0);
  wrap->TransformPerpetually(5, 50, 0);
  bounce->TransformPerpetually(5, 50, 0);
  RunUntil(50);
  EXPECT_FLOAT_EQ(wrap->GetDegree(), 3.0f);
  EXPECT_FLOAT_EQ(bounce->GetDegree(), 95.0f);

  // A step of a great many turns lands within the limits in one go.
  wrap->TransformPerpetually(1e12f, 50, 0);
  RunUntil(100);
  EXPECT_GE(wrap->GetDegree(), 0.0f);
  EXPECT_LE(wrap->GetDegree(), 360.0f);
}

// A step longer than the room between the limits still ends within them:
// turns around as often as it takes, or bounces back and forth as often.
TEST_F(ImageTransformTest, StepsOfAnySizeEndWithinTheLimits) {
  const struct {
    int kind;  // 0 wraps within 0 to 360; 5 bounces within 0 to 98
    float increment;
    float degree[2];      // after one step and after two; NaN: anywhere within the limits
    float increment2[2];  // the increment after them
  } cases[] = {
      {5, 250, {54, 88}, {250, -250}},            // up, down and up again; then up, down, up, down
      {5, 1e6f, {8, 16}, {1e6f, 1e6f}},           // whole trips there and back change nothing
      {5, -1e6f, {8, 16}, {1e6f, 1e6f}},          // the first reflection at 0 turns it upward
      {0, 3e29f, {NAN, NAN}, {3e29f, 3e29f}},
      {0, -3e29f, {NAN, NAN}, {-3e29f, -3e29f}},
  };
  for (const auto& c : cases) {
    ImageTransform* t = member->AddImageTransform(c.kind);
    t->TransformPerpetually(c.increment, 50, 0);
    const float upper = c.kind == 0 ? 360.0f : 98.0f;
    for (int step = 0; step < 2; ++step) {
      RunUntil(time + 50);
      const float d = t->GetDegree();
      if (std::isnan(c.degree[step])) {
        EXPECT_TRUE(d >= 0.0f && d <= upper) << c.kind << " by " << c.increment << ": " << d;
      } else {
        EXPECT_FLOAT_EQ(d, c.degree[step]) << c.kind << " by " << c.increment << ", step " << step;
      }
      EXPECT_FLOAT_EQ(t->GetIncrement(), c.increment2[step]) << c.kind << " by " << c.increment << ", step " << step;
    }
    t->StopTransform(false);
  }
}

TEST_F(ImageTransformTest, StoppingEndsAtOnceOrNearZero) {
  ImageTransform* flip = member->AddImageTransform(0);
  flip->StopTransform(true);  // idle: nothing to stop
  flip->SetDegree(338, 0);
  flip->TransformPerpetually(5, 50, 0);
  flip->StopTransform(true);
  RunUntil(150);  // 343, 348, 353
  EXPECT_TRUE(flip->IsActive());
  RunUntil(200);  // 358: within one step of 360
  EXPECT_FALSE(flip->IsActive());
  EXPECT_FLOAT_EQ(flip->GetDegree(), 0.0f);

  flip->SetDegree(100, 0);
  flip->TransformPerpetually(-5, 50, 0);
  RunUntil(250);
  flip->StopTransform(false);
  RunUntil(400);
  EXPECT_FALSE(flip->IsActive());
  EXPECT_FLOAT_EQ(flip->GetDegree(), 95.0f);
  EXPECT_TRUE(cues.cues.empty());

  // A stop asked of a tween, which ends at its target anyway, is not left
  // waiting for the next turn: that one runs on past 0.
  flip->TransformTo(-2, 100, nullptr, 0);
  flip->StopTransform(true);
  RunUntil(500);
  EXPECT_FLOAT_EQ(flip->GetDegree(), 2.0f);
  flip->TransformPerpetually(-5, 50, 0);
  RunUntil(550);
  EXPECT_TRUE(flip->IsActive());
  EXPECT_FLOAT_EQ(flip->GetDegree(), 357.0f);
}

TEST_F(ImageTransformTest, PresetsOutsideTheirRangeAreIgnored) {
  ImageTransform* flip = member->AddImageTransform(0);
  EXPECT_EQ(flip->GetPreset(0), 700);
  for (int index : {10, -1, 1000}) flip->SetPreset(index, 5);
  flip->SetPreset(9, 5);
  for (int i = 0; i < ImageTransform::kPresets; ++i) EXPECT_EQ(flip->GetPreset(i), i == 0 ? 700 : i == 9 ? 5 : 0);
}

// Each kind's degree becomes the operation the table names, on the member's picture.
TEST_F(ImageTransformTest, EachKindDrawsItsOperationFromItsDegree) {
  using Op = std::function<SDL_Surface*(TextureMap&, SDL_Surface*)>;
  const struct {
    int kind;
    float degree;
    Op expected;
  } cases[] = {
      {0, 30, [](TextureMap& m, SDL_Surface* s) { return m.RotateOnXAxis(30, 700, s, false); }},
      {1, -90, [](TextureMap& m, SDL_Surface* s) { return m.RotateOnXAxis(270, 700, s, false); }},
      {2, 400.7f, [](TextureMap& m, SDL_Surface* s) { return m.RotateOnYAxis(40, 700, s, false); }},
      {3, 150, [](TextureMap& m, SDL_Surface* s) { return m.RotateOnXAxis(150, 700, s, true); }},
      {4, 150, [](TextureMap& m, SDL_Surface* s) { return m.RotateOnYAxis(150, 700, s, true); }},
      {5, -30, [](TextureMap& m, SDL_Surface* s) { return m.DrawQuadTriangles(70, s, 5); }},
      {7, 140, [](TextureMap& m, SDL_Surface* s) { return m.DrawQuadTriangles(40, s, 7); }},
      {10, 60, [](TextureMap& m, SDL_Surface* s) { return m.DrawCornerBend(60, s, 3); }},
      {13, 50, [](TextureMap& m, SDL_Surface* s) { return m.DrawColorOrAlpha(50, s, 13); }},
      {16, -1, [](TextureMap& m, SDL_Surface* s) { return m.DrawColorOrAlpha(99, s, 16); }},
      {17, 128, [](TextureMap& m, SDL_Surface* s) { return m.DrawColorOrAlpha(128, s, 17); }},
      {18, 80,
       [](TextureMap& m, SDL_Surface* s) { return m.DrawFuzzyPoint(80, s, Color(0x20, 0x40, 0x60), 255); }},
      {19, 50, [](TextureMap& m, SDL_Surface* s) { return m.DrawColorOrAlpha(50, s, 19); }},
  };
  for (const auto& c : cases) {
    ImageTransform* t = member->AddImageTransform(c.kind);
    if (c.kind == 18) {
      t->SetPreset(0, 0x120);  // low byte only
      t->SetPreset(1, 0x40);
      t->SetPreset(2, 0x60);
      t->SetPreset(3, 999);  // more than all of the picture is all of it
    }
    t->SetDegree(c.degree, 0);
    OwnedSurface expected(c.expected(mapper, member->Front()));
    EXPECT_TRUE(sktest::SamePixels(Picture(), expected.get())) << "kind " << c.kind;
    t->SetDegree(0, 0);
  }
  // Degree 0 of them all leaves the picture itself.
  member->ResetScale();
  EXPECT_EQ(Picture(), member->Front());
}

TEST_F(ImageTransformTest, DissolveDrawsTheSameWithTheSameSeed) {
  ImageTransform* t = member->AddImageTransform(12);
  RuntimeRandom::Seed(7);
  t->SetDegree(40, 0);
  RuntimeRandom::Seed(7);
  OwnedSurface expected(mapper.DrawColorOrAlpha(40, member->Front(), 12));
  EXPECT_TRUE(sktest::SamePixels(Picture(), expected.get()));
}

TEST_F(ImageTransformTest, AlphaFadeIsWholeAtItsStartAndGoneAtOne) {
  ImageTransform* t = member->AddImageTransform(17);
  EXPECT_FLOAT_EQ(t->GetDegree(), 256.0f);
  member->ResetScale();
  EXPECT_EQ(Picture(), member->Front());
  t->SetDegree(1, 0);
  for (int y = 0; y < Picture()->h; ++y)
    for (int x = 0; x < Picture()->w; ++x) ASSERT_EQ(PixelAt(Picture(), x, y).a, 0) << x << "," << y;
}

// The last transform added draws first, the head last; pass 1 draws after scaling.
TEST_F(ImageTransformTest, ChainDrawsTailFirstAndSecondPassAfterScaling) {
  ImageTransform* flip = member->AddImageTransform(3);
  ImageTransform* bend = member->AddImageTransform(8);
  flip->SetDegree(180, 0);
  bend->SetDegree(60, 0);
  OwnedSurface bent(mapper.DrawCornerBend(60, member->Front(), 1));
  OwnedSurface bentThenFlipped(mapper.RotateOnXAxis(180, 700, bent.get(), true));
  OwnedSurface flipped(mapper.RotateOnXAxis(180, 700, member->Front(), true));
  OwnedSurface flippedThenBent(mapper.DrawCornerBend(60, flipped.get(), 1));
  ASSERT_FALSE(sktest::SamePixels(bentThenFlipped.get(), flippedThenBent.get()));
  EXPECT_TRUE(sktest::SamePixels(Picture(), bentThenFlipped.get()));

  // The bend moved to the second pass: the flip, then the scaling, then the bend.
  flip->SetDegree(0, 0);
  bend->SetDegree(60, 1);
  EXPECT_EQ(member->TransformSurface(member->Front(), 0), member->Front());  // not its pass
  member->SetScale(2.0f, 2.0f);
  OwnedSurface doubled(Double(member->Front()));
  OwnedSurface doubledThenBent(mapper.DrawCornerBend(60, doubled.get(), 1));
  OwnedSurface bentThenDoubled(Double(bent.get()));
  ASSERT_FALSE(sktest::SamePixels(doubledThenBent.get(), bentThenDoubled.get()));
  EXPECT_TRUE(sktest::SamePixels(Picture(), doubledThenBent.get()));
}

TEST_F(ImageTransformTest, CardShowsItsBackImageOnItsFarSide) {
  ImageTransformZ* card = static_cast<ImageTransformZ*>(member->AddImageTransform(1));
  const struct {
    float degree;
    bool back;
  } sides[] = {{90, false}, {91, true}, {180, true}, {270, true}, {271, false}, {-180, false}, {450, false}};
  EXPECT_FALSE(card->UseBack());  // no back image yet
  member->GiveBackImage();
  for (const auto& side : sides) {
    card->SetDegree(side.degree, 0);
    EXPECT_EQ(card->UseBack(), side.back) << side.degree;
  }

  // Half a turn shows the back image as it is.
  card->SetDegree(180, 0);
  EXPECT_EQ(Picture(), member->Back());
  // Past the half turn the back image is drawn turned by the rest.
  card->SetDegree(200, 0);
  OwnedSurface expected(mapper.RotateOnXAxis(20, 700, member->Back(), false));
  EXPECT_TRUE(sktest::SamePixels(Picture(), expected.get()));

  // A plain flip never asks for the back, but a son that does speaks for the chain.
  ImageTransformZ* plain = static_cast<ImageTransformZ*>(member->AddImageTransform(0));
  plain->SetDegree(180, 0);
  EXPECT_FALSE(plain->UseBack());
  ImageTransformZ* other = static_cast<ImageTransformZ*>(member->AddImageTransform(2));
  other->SetDegree(180, 0);
  card->SetDegree(0, 0);
  EXPECT_TRUE(card->UseBack());
}

}  // namespace
