// Screen transitions on a real stage driven by a stepped clock: what each
// kind shows at chosen moments, read back from the stage's surface, and what
// the stage and its cast hold once a transition has ended.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "stagekit2/stage/CueTypes.h"
#include "stagekit2/stage/Image.h"
#include "stagekit2/stage/ScreenTransitionCrossFade.h"
#include "stagekit2/stage/ScreenTransitionPixels.h"
#include "stagekit2/stage/ScreenTransitionScaled.h"
#include "stagekit2/stage/ScreenTransitionSlide.h"
#include "stagekit2/stage/ScreenTransitionSlideScaled.h"
#include "stagekit2/stage/ScreenTransitionWipe.h"
#include "tests/stage/StageKit.h"
#include "tests/support/SteppedTicks.h"

namespace {

using sktest::Rgba;

// Three opaque colours that differ clearly, so that one pixel tells which picture, or which cover
// colour, is on top.
constexpr Rgba kOld{200, 30, 30, 255};
constexpr Rgba kNew{20, 40, 220, 255};
constexpr Rgba kPurple{160, 0, 160, 255};

// A second pattern, unlike sktest::PaintPattern, so old and new never match.
Rgba PatternB(int x, int y) { return {(y * 29 + 7) & 0xFF, (x * 13 + y) & 0xFF, (x * 71) & 0xFF, 255}; }

// A picture the test keeps; the image owns its canvas.
Image* MakePicture(int w, int h, std::function<Rgba(int, int)> colourAt) {
  // Calls colourAt once for each pixel, in picture coordinates. The caller has to delete the
  // returned image; the fixture keeps such images in unique_ptrs.
  SDL_Surface* s = sktest::MakeSurface32(w, h, false);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) sktest::Paint(s, x, y, colourAt(x, y));
  auto* image = new Image(new Canvas(s));
  image->ForceCanvasDelete();
  return image;
}
Image* Solid(int w, int h, Rgba c) {
  return MakePicture(w, h, [c](int, int) { return c; });
}

// Hears everything a transition and its fade say, in order.
class TransitionLog : public CueListener {
 public:
  // The type becomes part of the text, as in "cue8", so that cues can be compared in one list with
  // the other events.
  void Cue(CastMember*, int type, int) override { events.push_back("cue" + std::to_string(type)); }
  void ScreenTransitionBegun() override { events.push_back("begun"); }
  void ScreenTransitionDoit(float progress, int x, int y) override {
    // Each step goes into both lists: into events for its place in the order, into steps for its
    // numbers.
    events.push_back("step");
    steps.push_back({progress, x, y});
  }
  void ScreenTransitionEnded() override { events.push_back("ended"); }
  // The events with runs of steps folded into one.
  std::vector<std::string> Folded() const {
    // A step is dropped only if the last event kept is a step too: begun, step, step, cue8 becomes
    // begun, step, cue8. Other repeats stay, so a second "ended" would show.
    std::vector<std::string> out;
    for (const std::string& e : events)
      if (out.empty() || e != "step" || out.back() != "step") out.push_back(e);
    return out;
  }
  struct Step {
    float progress;
    int x, y;
  };
  std::vector<std::string> events;
  std::vector<Step> steps;
};

// A primary stage of any size, showing the old picture as its background.
struct TransitionStage : ::testing::Test {
  void MakeStage(int w, int h) {
    // Sets the clock back to a fixed time, so each stage of a test that makes several starts from
    // the same moment.
    ticks.Set(1000);
    stage = std::make_unique<AnimationManager>(sktest::MakeSurface32(w, h, false), false, true);
    Rectangle::SetScreenWH(w, h);
    // A former stage is already gone here, so its cast no longer points to the pictures that these
    // resets delete.
    oldPicture.reset(Solid(w, h, kOld));
    newPicture.reset(Solid(w, h, kNew));
    stage->GetCast()->SetBackground(oldPicture.get());
    // Draws the old picture once, so that a transition starts from a stage that already shows it.
    Frame(0);
  }
  void TearDown() override {
    // Tests that loop over cases call this after each case and the framework calls it once more at
    // the end, hence the check for a stage. The cast lets go of the background before the stage
    // goes; the pictures belong to the fixture.
    if (stage) stage->GetCast()->SetBackground(nullptr);
    stage.reset();
    Rectangle::SetScreenWH(TestApp::kW, TestApp::kH);
  }
  void Frame(unsigned int ms) {
    // The clock moves first, then DoIt brings the stage to that time and Render draws it, so a
    // pixel read after Frame belongs to the new time.
    ticks.Advance(ms);
    stage->DoIt();
    stage->Render();
  }
  // Starts t at the next frame; the fade's clock starts there.
  void Begin(ScreenTransition& t) {
    t.Start();
    // Runs a cycle with the clock standing still, so the transition's time zero is now: Frame(250)
    // in a transition of 1000 ms then means a progress of 0.25.
    Frame(0);
    ASSERT_TRUE(stage->TransitionRunning());
  }
  // Lets a running transition end: the stage must not outlive it holding it.
  void RunOut() {
    // Longer than the longest duration used here, 1000 ms, so a single frame ends it. The
    // transitions are locals of the tests and are destroyed before TearDown deletes the stage.
    Frame(5000);
    ASSERT_EQ(stage->GetScreenTransition(), nullptr);
  }
  Rgba At(int x, int y) { return sktest::PixelAt(stage->GetSurface(), x, y); }

  SteppedTicks ticks;
  TestApp app;
  // Members are destroyed in reverse order, which would take the pictures before the stage;
  // TearDown therefore resets the stage explicitly.
  std::unique_ptr<AnimationManager> stage;
  std::unique_ptr<Image> oldPicture;
  std::unique_ptr<Image> newPicture;
  TransitionLog log;
};

// ---------------------------------------------------------------- wipe

TEST_F(TransitionStage, WipeFromTheRightUncoversTheStripPastDx) {
  MakeStage(640, 480);
  ScreenTransitionWipe wipe(stage.get(), newPicture.get(), 1000, &log, WIPE_FROM_RIGHT);
  Begin(wipe);
  // A quarter of the time leaves three quarters of the way: dx = 640 * 0.75 = 480 and dy = 480 *
  // 0.75 = 360. Column 479 is the last old one and 480 the first new one. The listener hears both
  // distances, though this style uses only dx.
  Frame(250);
  EXPECT_EQ(At(479, 10), kOld);
  EXPECT_EQ(At(480, 10), kNew);
  EXPECT_EQ(At(639, 479), kNew);
  ASSERT_FALSE(log.steps.empty());
  EXPECT_FLOAT_EQ(log.steps.back().progress, 0.25f);
  EXPECT_EQ(log.steps.back().x, 480);
  EXPECT_EQ(log.steps.back().y, 360);
  RunOut();
}

TEST_F(TransitionStage, WipeStylesLeaveTheirSideOrCornerCovered) {
  // At half time dx is 320 and dy is 240. The points lie on both sides of those edges, so a shift
  // by one pixel fails. The corner styles keep only one quarter covered: from the bottom right,
  // the old picture stays where x < 320 and y < 240. Style 9 is outside the known ones: it
  // uncovers nothing on the way, yet ends with the new picture.
  struct Case {
    int style;
    Pt covered;
    std::vector<Pt> uncovered;
  } cases[] = {
      {WIPE_FROM_RIGHT, {319, 240}, {{320, 240}}},
      {WIPE_FROM_LEFT, {320, 240}, {{319, 240}}},
      {WIPE_FROM_BOTTOM, {320, 239}, {{320, 240}}},
      {WIPE_FROM_TOP, {320, 240}, {{320, 239}}},
      {WIPE_FROM_BOTTOM_RIGHT, {319, 239}, {{320, 0}, {0, 240}, {639, 479}}},
      {WIPE_FROM_BOTTOM_LEFT, {320, 239}, {{319, 0}, {639, 240}, {0, 479}}},
      {WIPE_FROM_TOP_RIGHT, {319, 240}, {{320, 479}, {0, 239}, {639, 0}}},
      {WIPE_FROM_TOP_LEFT, {320, 240}, {{319, 479}, {639, 239}, {0, 0}}},
      {9, {0, 0}, {}},
  };
  for (const Case& c : cases) {
    MakeStage(640, 480);
    ScreenTransitionWipe wipe(stage.get(), newPicture.get(), 1000, nullptr, static_cast<WipeStyle>(c.style));
    Begin(wipe);
    Frame(500);
    EXPECT_EQ(At(c.covered.x, c.covered.y), kOld) << "style " << c.style;
    for (const Pt& p : c.uncovered) EXPECT_EQ(At(p.x, p.y), kNew) << "style " << c.style << " at " << p.x << "," << p.y;
    // 1100 ms in all, past the end, so the picture now comes from the cast's background and not
    // from the wipe.
    Frame(600);
    EXPECT_EQ(At(c.covered.x, c.covered.y), kNew) << "style " << c.style << ": the new picture stays";
    // The stage goes before the wipe, which leaves its scope after this line. That order works
    // only because the wipe has ended and the stage no longer holds it.
    TearDown();
  }
}

// ---------------------------------------------------------------- slides

TEST_F(TransitionStage, CoveringAndPushingSlidesMoveThePictures) {
  MakeStage(160, 120);
  oldPicture.reset(MakePicture(160, 120, [](int x, int y) {
    return Rgba{(x * 37) & 0xFF, (y * 53) & 0xFF, (x * y + 11) & 0xFF, 255};
  }));
  newPicture.reset(MakePicture(160, 120, PatternB));
  stage->GetCast()->SetBackground(oldPicture.get());
  Frame(0);
  SDL_Surface* oldSurface = oldPicture->GetCanvas()->GetSurface();

  ScreenTransitionSlide cover(stage.get(), newPicture.get(), 1000, nullptr, SLIDE_FROM_BOTTOM, false);
  Begin(cover);
  Frame(250);  // dy = 90: the new picture's top quarter at the bottom
  EXPECT_EQ(cover.GetDY(), 90);
  EXPECT_EQ(At(7, 90), PatternB(7, 0));
  EXPECT_EQ(At(7, 119), PatternB(7, 29));
  EXPECT_EQ(At(7, 89), sktest::PixelAt(oldSurface, 7, 89));
  // 1050 ms in all: the covering slide ends here, before the next transition starts on the same
  // stage.
  Frame(800);

  // The ended slide left the new picture as the background, so the old one is put back and drawn
  // once before the push begins.
  stage->GetCast()->SetBackground(oldPicture.get());
  Frame(0);
  ScreenTransitionSlide push(stage.get(), newPicture.get(), 1000, nullptr, SLIDE_FROM_RIGHT, true);
  Begin(push);
  // A push moves a snapshot of the old picture beside the new one. It exists from the begin to the
  // end of the transition and is null again afterwards, as checked below.
  ASSERT_NE(push.GetSnapshot(), nullptr);
  Frame(500);  // dx = 80
  // With dx = 80 the old picture is drawn 80 pixels to the left, so stage column 0 shows its
  // column 80, while the new picture starts with its column 0 at stage column 80.
  EXPECT_EQ(At(0, 5), sktest::PixelAt(oldSurface, 80, 5)) << "the old picture pushed half out";
  EXPECT_EQ(At(79, 5), sktest::PixelAt(oldSurface, 159, 5));
  EXPECT_EQ(At(80, 5), PatternB(0, 5));
  EXPECT_EQ(At(159, 5), PatternB(79, 5));
  Frame(600);
  EXPECT_EQ(push.GetSnapshot(), nullptr);
  EXPECT_EQ(At(3, 3), PatternB(3, 3));
}

TEST_F(TransitionStage, AnOvershootingSlideGoesPastItsPlaceAndComesBack) {
  MakeStage(160, 120);
  newPicture.reset(MakePicture(160, 120, PatternB));
  ScreenTransitionSlide slide(stage.get(), newPicture.get(), 1000, nullptr, SLIDE_FROM_RIGHT, false);
  slide.SetTimeTransform(TT_TABLE_OVERSHOOT, 1.0f);
  Begin(slide);
  int leftmost = 0;
  for (int t = 0; t < 100; ++t) {
    // Steps of 10 ms are fine enough to catch the peak of the easing table, which a few long
    // frames could jump over.
    Frame(10);
    const int dx = slide.GetDX();
    if (!stage->TransitionRunning()) break;
    leftmost = std::min(leftmost, dx);
    // A negative dx means that the picture has gone past the left edge: at dx = -15, stage column
    // 0 shows picture column 15.
    if (dx < 0) {
      EXPECT_EQ(At(0, 9), PatternB(-dx, 9)) << "drawn " << -dx << " pixels left of its place";
    }
  }
  // The table peaks near 1.1: about a tenth of the stage past the edge.
  EXPECT_LE(leftmost, -15);
  EXPECT_GE(leftmost, -16);
  EXPECT_EQ(At(0, 9), PatternB(0, 9)) << "back in place at the end";
}

TEST_F(TransitionStage, SlideScaledSqueezesBothPicturesAndStepsTwicePerFrame) {
  MakeStage(160, 120);
  ScreenTransitionSlideScaled slide(stage.get(), newPicture.get(), 1000, &log, SLIDE_FROM_RIGHT, true);
  Begin(slide);
  // Begin has already run a frame and logged steps; without this the count below would include
  // them.
  log.steps.clear();
  Frame(500);
  EXPECT_EQ(log.steps.size(), 2u) << "one step from the cycle, one from the one dirty rectangle";
  // At half time the edge is at 160 / 2 = 80: the old picture is squeezed into columns 0 to 79 and
  // the new one into 80 to 159.
  EXPECT_EQ(At(79, 60), kOld);
  EXPECT_EQ(At(80, 60), kNew);
  // Another style shows the new picture at once, unscaled.
  Frame(600);
  stage->GetCast()->SetBackground(oldPicture.get());
  Frame(0);
  ScreenTransitionSlideScaled other(stage.get(), newPicture.get(), 1000, nullptr, SLIDE_FROM_TOP_LEFT, false);
  Begin(other);
  Frame(100);
  // Only a tenth of the time has passed, yet opposite corners are both new, which a picture still
  // sliding in could not show.
  EXPECT_EQ(At(0, 0), kNew);
  EXPECT_EQ(At(159, 119), kNew);
  RunOut();
}

// ---------------------------------------------------------------- scaled

TEST_F(TransitionStage, ScaledGrowsFromItsCentreTowardTheMiddle) {
  MakeStage(640, 480);
  ScreenTransitionScaled scaled(stage.get(), newPicture.get(), 1000, &log, Pt(100, 80));
  Begin(scaled);
  // At the start the picture has no size: nothing of it shows.
  Rectangle all(0, 0, 640, 480);
  // Draws the transition directly, outside a frame, to look at progress 0.
  scaled.DoIt(stage->GetPaintCanvas(), &all);
  EXPECT_EQ(At(100, 80), kOld);
  Frame(500);
  // At half time the picture measures 320 x 240 and its centre is half way from (100, 80) to the
  // middle (320, 240), at (210, 160). Its left edge is 210 - 160 = 50 and its top 160 - 120 = 40,
  // so it covers columns 50 to 369 and rows 40 to 279. The pixels just outside must still be old.
  EXPECT_EQ(At(50, 40), kNew);
  EXPECT_EQ(At(369, 279), kNew);
  EXPECT_EQ(At(49, 40), kOld);
  EXPECT_EQ(At(370, 279), kOld);
  EXPECT_EQ(At(50, 39), kOld);
  EXPECT_EQ(At(50, 280), kOld);
  ASSERT_FALSE(log.steps.empty());
  EXPECT_FLOAT_EQ(log.steps.back().progress, 0.5f);
  // The listener hears how far the centre is from the middle of the stage: 210 - 320 = -110 across
  // and 160 - 240 = -80 down.
  EXPECT_EQ(log.steps.back().x, -110);
  EXPECT_EQ(log.steps.back().y, -80);
  RunOut();
}

// ---------------------------------------------------------------- random blocks

TEST_F(TransitionStage, RandomBlocksCoverTheStageWithAGrid) {
  struct Case {
    // Stage and requested block first, then the expected grid. Blocks are at least 3 pixels each
    // way, so 2 and -4 both become 3. Columns and rows round up so that the grid reaches the edge:
    // 641 / 16 gives 41 columns and 640 / 3 gives 214.
    int w, h, bw, bh;
    int columns, rows, blockW, blockH;
  } cases[] = {
      {640, 480, 16, 16, 40, 30, 16, 16},
      {641, 480, 16, 16, 41, 30, 16, 16},
      {640, 480, 2, 3, 214, 160, 3, 3},
      {640, 480, -4, -4, 214, 160, 3, 3},
  };
  for (const Case& c : cases) {
    MakeStage(c.w, c.h);
    ScreenTransitionPixels pixels(stage.get(), newPicture.get(), 1000, nullptr, Dimension(c.bw, c.bh), false,
                                  Color(0, 0, 0));
    EXPECT_EQ(pixels.GetColumns(), c.columns) << c.w << " / " << c.bw;
    EXPECT_EQ(pixels.GetRows(), c.rows);
    EXPECT_EQ(pixels.GetBlock().w, c.blockW);
    EXPECT_EQ(pixels.GetBlock().h, c.blockH);
    std::vector<int> order = pixels.GetOrder();
    ASSERT_EQ(order.size(), static_cast<size_t>(c.columns * c.rows));
    // Called directly, since the shuffle happens at the begin and needs no running stage. A
    // shuffle of 1200 cells or more that gives the same order again is too unlikely to matter.
    pixels.TransitionBegin();
    EXPECT_NE(pixels.GetOrder(), order) << "shuffled";
    // Equal after sorting means that the shuffle neither lost nor repeated a cell; a lost one
    // would leave a hole in the new picture.
    std::sort(order.begin(), order.end());
    std::vector<int> shuffled = pixels.GetOrder();
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, order) << "every cell once";
    TearDown();
  }
}

// Counts exact matches only, so a pixel blended from two colours counts for neither.
int CountPixels(SDL_Surface* s, Rgba c) {
  int n = 0;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) n += sktest::PixelAt(s, x, y) == c;
  return n;
}

TEST_F(TransitionStage, RandomBlocksThroughAColourTurnAtHalfWay) {
  MakeStage(640, 480);
  ScreenTransitionPixels pixels(stage.get(), newPicture.get(), 1000, nullptr, Dimension(16, 16), true,
                                Color(160, 0, 160));
  Begin(pixels);
  // The grid has 40 * 30 = 1200 cells of 256 pixels, and k is the progress times 1200. The colour
  // spreads at double speed, 2 * 588 = 1176 cells, so that it covers the whole stage at half time.
  Frame(490);  // k = 588: 1176 cells coloured, nothing new yet
  EXPECT_EQ(CountPixels(stage->GetSurface(), kPurple), 1176 * 256);
  EXPECT_EQ(CountPixels(stage->GetSurface(), kNew), 0);
  Frame(10);  // k = 600: all colour, with 600 cells of the new picture on it
  // The new picture does not start from nothing after half time: it takes k = 600 cells at once,
  // which leaves 600 in the colour.
  EXPECT_EQ(CountPixels(stage->GetSurface(), kNew), 600 * 256);
  EXPECT_EQ(CountPixels(stage->GetSurface(), kPurple), 600 * 256);
  RunOut();
}

TEST_F(TransitionStage, RandomBlocksStayWithinTheirCellsWhenTheEasingOvershoots) {
  MakeStage(160, 120);
  ScreenTransitionPixels pixels(stage.get(), newPicture.get(), 1000, nullptr, Dimension(16, 16), false,
                                Color(0, 0, 0));
  // The grid is 10 x 8 = 80 cells, as 120 / 16 rounds up. An eased progress of 1.1 would ask for
  // 88 of them, so the count has to stop at 80 to stay within the order list.
  pixels.SetTimeTransform(TT_TABLE_OVERSHOOT, 1.0f);
  Begin(pixels);
  bool whole = false;
  // Stops at 990 ms, before the end at 1000, so a stage wholly in the new colour is the work of
  // the running transition.
  for (int t = 0; t < 99; ++t) {
    Frame(10);
    whole = whole || CountPixels(stage->GetSurface(), kNew) == 160 * 120;
  }
  EXPECT_TRUE(whole) << "past 1 every cell shows the new picture, and no more";
  RunOut();
}

// ---------------------------------------------------------------- cross-fade

TEST_F(TransitionStage, CrossFadeFollowsTheMasterAlphaWhateverTheEasing) {
  MakeStage(160, 120);
  ScreenTransitionCrossFade fade(stage.get(), newPicture.get(), 1000, &log);
  // A strong overshoot on purpose: the result must still follow the linear master alpha read
  // below.
  fade.SetTimeTransform(TT_TABLE_OVERSHOOT, 3.0f);
  Begin(fade);
  EXPECT_EQ(stage->GetCast()->GetBackground(), newPicture.get()) << "replaced at the begin";
  Frame(500);
  const int a = stage->GetMasterAlpha();
  ASSERT_NEAR(a, 128, 1);
  // Black, the old picture at alpha a, then the new one at 255 - a.
  auto blend = [a](int oldValue, int newValue) {
    const int over = oldValue * a / 255;
    return (newValue * (255 - a) + over * a) / 255;
  };
  const Rgba seen = At(40, 40);
  EXPECT_NEAR(seen.r, blend(kOld.r, kNew.r), 3);
  EXPECT_NEAR(seen.g, blend(kOld.g, kNew.g), 3);
  EXPECT_NEAR(seen.b, blend(kOld.b, kNew.b), 3);
  EXPECT_TRUE(log.steps.empty()) << "a cross-fade reports no steps";
  RunOut();
}

// ---------------------------------------------------------------- the end

TEST_F(TransitionStage, EveryKindEndsShowingTheNewPictureUnfaded) {
  using Make = std::function<std::unique_ptr<ScreenTransition>(AnimationManager*, Image*, CueListener*)>;
  // Factories instead of finished transitions, because each round makes a new stage and new
  // pictures to build them with.
  const std::vector<std::pair<std::string, Make>> kinds = {
      {"cross-fade",
       [](auto* s, auto* i, auto* l) { return std::make_unique<ScreenTransitionCrossFade>(s, i, 300, l); }},
      {"blocks",
       [](auto* s, auto* i, auto* l) {
         return std::make_unique<ScreenTransitionPixels>(s, i, 300, l, Dimension(8, 8), true, Color(0, 0, 0));
       }},
      {"scaled",
       [](auto* s, auto* i, auto* l) { return std::make_unique<ScreenTransitionScaled>(s, i, 300, l, Pt(5, 5)); }},
      {"slide",
       [](auto* s, auto* i, auto* l) {
         return std::make_unique<ScreenTransitionSlide>(s, i, 300, l, SLIDE_FROM_TOP, true);
       }},
      {"slide-scaled",
       [](auto* s, auto* i, auto* l) {
         return std::make_unique<ScreenTransitionSlideScaled>(s, i, 300, l, SLIDE_FROM_LEFT, true);
       }},
      {"wipe",
       [](auto* s, auto* i, auto* l) {
         return std::make_unique<ScreenTransitionWipe>(s, i, 300, l, WIPE_FROM_TOP_LEFT);
       }},
  };
  for (const auto& [name, make] : kinds) {
    MakeStage(160, 120);
    // The log belongs to the fixture and would otherwise still hold the events of the kind before.
    log = TransitionLog();
    std::unique_ptr<ScreenTransition> t = make(stage.get(), newPicture.get(), &log);
    Begin(*t);
    // 400 ms in short frames for a transition of 300 ms, so it takes real steps on the way and a
    // few frames follow its end.
    for (int i = 0; i < 20; ++i) Frame(20);
    EXPECT_EQ(stage->GetScreenTransition(), nullptr) << name;
    // The transition runs on the stage's own fade, so a master alpha left below 255 would darken
    // everything drawn later.
    EXPECT_EQ(stage->GetMasterAlpha(), 255) << name;
    EXPECT_FALSE(stage->FadingOut()) << name;
    EXPECT_FALSE(stage->GetCast()->IsFaded()) << name << ": no overlay left";
    EXPECT_EQ(stage->GetCast()->GetBackground(), newPicture.get()) << name;
    for (Pt p : {Pt(0, 0), Pt(80, 60), Pt(159, 119)}) EXPECT_EQ(At(p.x, p.y), kNew) << name;
    // The cue of the fade comes after the last step and before the end. The cross-fade logs no
    // steps, so it needs a list of its own.
    const std::vector<std::string> expected =
        name == "cross-fade" ? std::vector<std::string>{"begun", "cue8", "ended"}
                             : std::vector<std::string>{"begun", "step", "cue8", "ended"};
    EXPECT_EQ(log.Folded(), expected) << name;
    // A fade afterwards is an ordinary one again, drawn with the black overlay.
    stage->FadeTo(0, 100, nullptr, false);
    Frame(200);
    EXPECT_EQ(At(80, 60), (Rgba{0, 0, 0, 255})) << name;
    TearDown();
  }
}

// ---------------------------------------------------------------- background and easing

class Exposed : public ScreenTransitionWipe {
 public:
  using ScreenTransitionWipe::ScreenTransitionWipe;
  using ScreenTransition::DeletePrevBackgroundImageNow;
  // The subclass lets the tests read the easing state and call DeletePrevBackgroundImageNow; it
  // adds no behaviour to the wipe.
  int Length() const { return _easeLength; }
  const double* Table() const { return _easeTable; }
};

TEST_F(TransitionStage, EasingTablesBringTheirLengthsExceptTheSmoothOne) {
  MakeStage(160, 120);
  Exposed t(stage.get(), nullptr, 100, nullptr, WIPE_FROM_LEFT);
  // The order matters. The smooth table brings no length, so the 50 expected for it is the one
  // left by the wobble table before it, and TT_LOG_IN leaves it as it is too.
  const std::pair<TimeTransform, int> steps[] = {{TT_TABLE_BOUNCE, 90}, {TT_TABLE_BOUNCE_SHORT, 83},
                                                 {TT_TABLE_OVERSHOOT, 90}, {TT_TABLE_WOBBLE, 50},
                                                 {TT_TABLE_SMOOTH, 50},   {TT_LOG_IN, 50}};
  for (auto [kind, length] : steps) {
    t.SetTimeTransform(kind, 1.0f);
    EXPECT_EQ(t.Length(), length) << kind;
  }
  // The last transform set, TT_LOG_IN, works without a table, so the pointer must not keep the one
  // set before it.
  EXPECT_EQ(t.Table(), nullptr);
}

TEST_F(TransitionStage, ReplacedBackgroundsAreDeletedOnlyWhenAskedAndNeverWhileShown) {
  MakeStage(160, 120);
  // Takes the fixture's picture off first, so that the transition cannot delete an image that a
  // unique_ptr owns.
  stage->GetCast()->SetBackground(nullptr);
  // Plain pointers, because the transition is to delete both images; a smart pointer here would
  // delete them a second time.
  Image* first = Solid(160, 120, kOld);
  Image* second = Solid(160, 120, kNew);
  stage->GetCast()->SetBackground(first);
  Exposed t(stage.get(), second, 100, nullptr, WIPE_FROM_LEFT);
  t.SetBackgroundImage(first);  // the same picture again is never deleted
  EXPECT_EQ(stage->GetCast()->GetBackground(), first);
  t.DeletePrevBackgroundImage();
  // With deletion now asked for, setting the shown picture again must not count as replacing it,
  // or the cast would be left with a deleted image.
  t.SetBackgroundImage(first);
  t.SetBackgroundImage(second);  // deletes first (ASan would see a second delete)
  EXPECT_EQ(stage->GetCast()->GetBackground(), second);
  Frame(10);
  EXPECT_EQ(At(5, 5), kNew);
  // Deletes the picture that is the background at this moment, which is second.
  t.DeletePrevBackgroundImageNow();
  EXPECT_EQ(stage->GetCast()->GetBackground(), nullptr) << "the cast lets go before the picture is deleted";
  // Asks for the whole stage, so that the next frame paints everywhere and would touch the deleted
  // picture if something still pointed to it.
  stage->RepaintAll();
  Frame(10);  // paints without a background: nothing freed is read
}

}  // namespace
