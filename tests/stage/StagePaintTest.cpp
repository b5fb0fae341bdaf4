// Frame by frame, a scene painted through dirty rectangles must look exactly
// like the same scene painted in full every frame ("paintall").
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "stagekit2/core/SDL_VideoWrapper.h"
#include "stagekit2/stage/Image.h"
#include "tests/stage/StageKit.h"
#include "tests/support/SteppedTicks.h"

namespace {

using Frame = std::vector<Uint32>;

Frame Grab(SDL_Surface* s) {
  Frame pixels(static_cast<size_t>(s->w * s->h));
  for (int y = 0; y < s->h; ++y)
    std::memcpy(&pixels[static_cast<size_t>(y * s->w)], static_cast<Uint8*>(s->pixels) + y * s->pitch,
                static_cast<size_t>(s->w) * 4);
  return pixels;
}

struct SceneRun {
  std::vector<Frame> frames;
  int quietPaints = 0;  // paints of a member nothing ever touches
};

constexpr int kFrames = 48;
constexpr unsigned int kFrameMs = 20;

// Moving, fading, appearing, hiding, re-ordered and deleted members, a drawn
// pointer, a stage fade over part of the cast, members deleted and re-added
// within one frame.
SceneRun PlayScene(TestApp& app, bool paintAll) {
  SteppedTicks ticks;
  ticks.Set(1000);
  app.options._paintAll = paintAll ? 1 : 0;
  SceneRun run;
  auto stage = app.MakeStage();
  Cast* cast = stage->GetCast();

  SDL_Surface* backdrop = sktest::MakeSurface32(TestApp::kW, TestApp::kH, false);
  sktest::PaintPattern(backdrop);
  Canvas backdropCanvas(backdrop);
  Image background(&backdropCanvas);
  cast->SetBackground(&background);
  auto* quiet = new PictureMember(cast, 140, 2, 12, 8, 50, {90, 90, 200, 255});
  auto* glider = new PictureMember(cast, 10, 10, 30, 20, 10, {220, 30, 30, 255});
  auto* fader = new PictureMember(cast, 50, 40, 40, 30, 20, {30, 200, 30, 255});
  auto* doomed = new PictureMember(cast, 100, 20, 25, 25, 15, {230, 230, 20, 255});
  auto* blinker = new PictureMember(cast, 5, 90, 30, 15, 12, {20, 220, 220, 255});
  auto* climber = new PictureMember(cast, 60, 60, 35, 35, 30, {200, 30, 200, 255});
  auto* pointer = new PointerMember(cast, 2, 2, 6, 6, 0, {255, 255, 255, 255});
  PictureMember* ghost = nullptr;
  PictureMember* returner = new PictureMember(cast, 120, 95, 20, 20, 8, {250, 140, 0, 255});

  for (int f = 0; f < kFrames; ++f) {
    switch (f) {
      case 1: glider->MoveTo(120, 80, 600); break;
      case 2: fader->FadeOut(40, 500, nullptr); break;
      case 6: blinker->Hide(); break;
      case 8: {
        ghost = new PictureMember(cast, 70, 30, 20, 20, 5, {40, 40, 240, 255});
        ghost->SetAlpha(160);
        ghost->MoveTo(20, 90, 300);
        break;
      }
      case 10: climber->SetPriority(3, true); break;
      case 12: cast->SafeDelete(doomed); break;
      case 14: blinker->Show(); break;
      case 16: blinker->MoveTo(-10, 100, 200); break;
      case 18:
        stage->SetFadePriority(11);
        stage->FadeTo(128, 200, nullptr, false);
        break;
      case 26: stage->FadeIn(160, nullptr, false); break;
      case 34: {
        auto* flash = new PictureMember(cast, 30, 30, 10, 10, 4, {0, 0, 0, 255});
        cast->SafeDelete(flash);
        cast->SafeDelete(returner);
        returner->SetCast(cast);
        returner->Move(110, 70, false);
        break;
      }
      case 40: cast->SafeDelete(ghost); break;
      default: break;
    }
    pointer->Move(pointer->GetX() + 3, pointer->GetY() + 2, false);
    stage->DoIt();
    stage->Render();
    run.frames.push_back(Grab(stage->GetSurface()));
    ticks.Advance(kFrameMs);
  }
  EXPECT_TRUE(cast->Contains(returner)) << "a member re-added in the frame it was deleted stays";
  run.quietPaints = quiet->paints;
  cast->SetCursor(nullptr);  // the pointer is the application's, not the cast's
  delete pointer;
  app.ForgetStage();
  stage.reset();
  return run;
}

TEST(StagePaint, DirtyRectanglesPaintWhatAFullRepaintPaints) {
  TestApp app;
  const SceneRun dirty = PlayScene(app, false);
  const SceneRun full = PlayScene(app, true);
  ASSERT_EQ(dirty.frames.size(), full.frames.size());
  for (size_t f = 0; f < full.frames.size(); ++f) {
    const Frame& a = dirty.frames[f];
    const Frame& b = full.frames[f];
    for (size_t i = 0; i < a.size(); ++i) {
      ASSERT_EQ(a[i], b[i]) << "frame " << f << " pixel (" << i % TestApp::kW << ", " << i / TestApp::kW << ")";
    }
  }
  // The dirty run really left the untouched corner alone most of the time.
  EXPECT_EQ(full.quietPaints, kFrames);
  EXPECT_LT(dirty.quietPaints, kFrames / 2);
}

// The window's rectangles take whole 8-byte words of each row (SDL copies
// those several times faster): even columns and widths at 32 bits, inside
// the screen, and rectangles that touch once widened are painted as one.
TEST(StagePaint, DirtyRectanglesCoverWholeWordsAndMergeOnceWidened) {
  SteppedTicks ticks;
  ticks.Set(1000);
  TestApp app;
  auto stage = app.MakeStage();
  Cast* cast = stage->GetCast();
  auto* left = new PictureMember(cast, 10, 10, 20, 10, 5, {200, 0, 0, 255});   // columns 10..29
  auto* right = new PictureMember(cast, 33, 10, 20, 10, 6, {0, 200, 0, 255});  // columns 33..52
  auto* edge = new PictureMember(cast, TestApp::kW - 9, 80, 9, 9, 7, {0, 0, 200, 255});
  stage->DoIt();
  stage->Render();
  for (PictureMember* m : {left, right, edge}) m->asked.clear();

  left->Move(11, 10, false);   // columns 10..30 to repaint, 10..31 once widened
  right->Move(33, 11, false);  // columns 33..52, 32..53 once widened: the two touch
  edge->Move(TestApp::kW - 8, 80, false);
  ticks.Advance(20);
  stage->DoIt();
  stage->Render();
  for (PictureMember* m : {left, right, edge}) {
    ASSERT_FALSE(m->asked.empty());
    for (const Rectangle& r : m->asked) {
      EXPECT_EQ(r.x % 2, 0) << r.x;
      EXPECT_EQ(r.w % 2, 0) << r.w;
      EXPECT_GE(r.x, 0);
      EXPECT_LE(r.x + r.w, TestApp::kW);
    }
  }
  EXPECT_EQ(left->asked.back(), right->asked.back()) << "painted as one rectangle";
  EXPECT_LE(left->asked.back().x, 10);
  EXPECT_GE(left->asked.back().x + left->asked.back().w, 54);
  app.ForgetStage();
}

// The window's two buffers: with double buffering each area is painted on
// the frame it changed and once more on the next, for the other buffer, then
// left alone; a single buffer paints it once. A member marks its change in
// two ways: a rectangle offered to the cast (a move), or itself dirty.
class EmbeddedApp : public TestApp {
 public:
  bool IsEmbeddedInQuarl3Host() override { return true; }
};

TEST(StagePaint, AChangedAreaIsPaintedAgainForTheOtherBufferOnly) {
  for (const bool embedded : {false, true})
    for (const bool moved : {true, false}) {
      SCOPED_TRACE(std::string(embedded ? "single buffer" : "double buffer") + (moved ? ", moved" : ", dirty"));
      SteppedTicks ticks;
      ticks.Set(1000);
      std::unique_ptr<TestApp> app = embedded ? std::make_unique<EmbeddedApp>() : std::make_unique<TestApp>();
      auto stage = app->MakeStage();
      ASSERT_EQ(stage->GetDoubleBuffered(), !embedded);
      Cast* cast = stage->GetCast();
      auto* back = new PictureMember(cast, 0, 0, TestApp::kW, TestApp::kH, 1, {20, 20, 20, 255});
      auto* mover = new PictureMember(cast, 10, 10, 20, 20, 5, {200, 0, 0, 255});
      auto frame = [&] {
        back->asked.clear();
        stage->DoIt();
        stage->Render();
        ticks.Advance(20);
        return back->asked;
      };
      for (int f = 0; f < 4; ++f) frame();
      ASSERT_TRUE(frame().empty()) << "a still stage paints nothing";
      if (moved)
        mover->Move(60, 40, false);
      else
        mover->SetDirty();
      const std::vector<Rectangle> changed = frame();
      ASSERT_FALSE(changed.empty());
      if (embedded)
        EXPECT_TRUE(frame().empty());
      else
        EXPECT_EQ(frame(), changed) << "the same area on the next frame";
      EXPECT_TRUE(frame().empty()) << "and then no more";
      app->ForgetStage();
    }
}

// A full screen painted anew (a mode switch) is painted whole on the next
// three frames, then through its rectangles again.
TEST(StagePaint, AFullScreenRepaintsWholeForThreeFrames) {
  SteppedTicks ticks;
  ticks.Set(1000);
  const int wasX = SDL_VideoWrapper::_desiredScreenX, wasY = SDL_VideoWrapper::_desiredScreenY;
  SDL_VideoWrapper::_desiredScreenX = TestApp::kW;
  SDL_VideoWrapper::_desiredScreenY = TestApp::kH;
  {
    TestApp app;
    auto stage = app.MakeStage(true, true);
    auto* back = new PictureMember(stage->GetCast(), 0, 0, TestApp::kW, TestApp::kH, 1, {20, 20, 20, 255});
    auto wholeFrame = [&] {
      back->asked.clear();
      stage->DoIt();
      stage->Render();
      ticks.Advance(20);
      for (const Rectangle& r : back->asked)
        if (r.w == TestApp::kW && r.h == TestApp::kH) return true;
      return false;
    };
    for (int f = 0; f < 6; ++f) wholeFrame();
    stage->RepaintAll();
    std::vector<bool> whole;
    for (int f = 0; f < 5; ++f) whole.push_back(wholeFrame());
    EXPECT_EQ(whole, (std::vector<bool>{true, true, true, false, false}));
    app.ForgetStage();
  }
  SDL_VideoWrapper::_desiredScreenX = wasX;
  SDL_VideoWrapper::_desiredScreenY = wasY;
}

}  // namespace
