#include <gtest/gtest.h>

#include <memory>

#include "stagekit2/members/CastMemberCursor.h"
#include "stagekit2/stage/Image.h"
#include "tests/members/MemberKit.h"
#include "tests/support/SteppedTicks.h"
#include "tests/support/TestSupport.h"

using imagekit::FrameColour;
using sktest::Rgba;

namespace {

// Arrow, hand and wait pointers of 10 x 10: the arrow's hot spot (10, 10),
// the hand's (0, 0), the wait pointer's (3, 4); the wait pointer is a sheet
// of four frames looped every 50 ms.
struct CursorTest : memberkit::MemberStage {
  CursorTest() {
    cursor = std::make_unique<CastMemberCursor>(cast, Pointer(1, 0), Pt(10, 10), Pointer(1, 1), Pt(0, 0), Pointer(4, 2),
                                                Pt(3, 4), 0, 0, 0, 0, 0, 50);
  }
  // The cursor goes before the stage, as the application deletes it.
  ~CursorTest() override { cursor.reset(); }
  // A sheet of frames columns wide in row `row` of the sheet colours; the image owns it.
  Image* Pointer(int columns, int row) {
    ImageResource* sheet = imagekit::MakeSheet(columns, 3, 10, 10);
    auto* image = new Image(sheet, 0, row, true, false);
    return image;
  }
  // The colour drawn at (x, y) after the next frame.
  Rgba Drawn(int x, int y) {
    Frame();
    return At(x, y);
  }

  std::unique_ptr<CastMemberCursor> cursor;
};

TEST_F(CursorTest, IsTheCastsPointerAndKeepsItsPriority) {
  EXPECT_EQ(cursor->GetClassMemberType(), 5);
  EXPECT_EQ(cast->GetCursor(), cursor.get());
  EXPECT_FALSE(cast->Contains(cursor.get()));
  EXPECT_EQ(cursor->GetPriority(), -99);
  cursor->SetPriority(5, false);
  EXPECT_EQ(cursor->GetPriority(), -99);
  EXPECT_EQ(cast->GetCursor(), cursor.get());
  EXPECT_FALSE(cursor->AllowInput());
}

TEST_F(CursorTest, FollowsThePointerWithItsHotSpotAndStaysOnTheStage) {
  const struct { int x, y, left, top; } moves[] = {{5, 3, 0, 0}, {100, 50, 90, 40}, {10, 10, 0, 0}, {-20, 200, 0, 190}};
  for (const auto& m : moves) {
    cursor->Move(m.x, m.y, false);
    EXPECT_EQ(cursor->GetX(), m.left) << m.x << "," << m.y;
    EXPECT_EQ(cursor->GetY(), m.top) << m.x << "," << m.y;
  }
  cursor->Move(100, 50, false);
  EXPECT_EQ(Drawn(90, 40), FrameColour(0, 0));
  EXPECT_EQ(Drawn(99, 49), FrameColour(0, 0));
  EXPECT_EQ(Drawn(100, 50), (Rgba{0, 0, 0, 255}));
  EXPECT_EQ(Drawn(89, 40), (Rgba{0, 0, 0, 255}));
  // The pointer is painted over members in front of everything else.
  cursor->Move(30, 30, false);
  EXPECT_EQ(Drawn(20, 20), FrameColour(0, 0));
  EXPECT_EQ(At(90, 40), (Rgba{0, 0, 0, 255}));  // nothing left behind
}

TEST_F(CursorTest, ConfinedToItsRectangleLessTheHotSpot) {
  cursor->SetCursor(CastMemberCursor::kHand);  // hot spot (0, 0)
  SDL_Rect screen{0, 0, 800, 600};
  cursor->SetCursorRect(&screen);
  cursor->Move(-5, 700, false);
  EXPECT_EQ(cursor->GetX(), 0);
  EXPECT_EQ(cursor->GetY(), 600);

  // With the arrow's (10, 10) the limits are 790 and 590.
  cursor->SetCursor(CastMemberCursor::kArrow);
  cursor->SetCursorRect(&screen);
  cursor->Move(1000, 1000, false);
  EXPECT_EQ(cursor->GetX(), 780);
  EXPECT_EQ(cursor->GetY(), 580);

  // A hot spot larger than the rectangle holds the pointer at the left and
  // top limits instead of letting it run off to a limit wrapped round.
  SDL_Rect tiny{0, 0, 5, 5};
  cursor->SetCursorRect(&tiny);
  cursor->Move(100, 100, false);
  EXPECT_EQ(cursor->GetX(), 0);
  EXPECT_EQ(cursor->GetY(), 0);

  cursor->SetCursorRect(nullptr);
  cursor->Move(100, 100, false);
  EXPECT_EQ(cursor->GetX(), 90);
}

TEST_F(CursorTest, SwitchesBetweenArrowHandAndWaitWithTheirHotSpotsAndLoops) {
  cursor->Move(50, 50, false);
  const struct {
    int asked, shown;
    Pt hotSpot;
    Rgba colour;
  } cases[] = {{2, 2, Pt(0, 0), FrameColour(0, 1)},
               {3, 3, Pt(3, 4), FrameColour(0, 2)},
               {7, 1, Pt(10, 10), FrameColour(0, 0)},
               {4, 1, Pt(10, 10), FrameColour(0, 0)},
               {1, 1, Pt(10, 10), FrameColour(0, 0)}};
  for (const auto& c : cases) {
    cursor->SetCursor(c.asked);
    EXPECT_EQ(cursor->GetCursor(), c.shown) << c.asked;
    EXPECT_EQ(cursor->GetHotSpot(), c.hotSpot) << c.asked;
    cursor->Move(50, 50, false);
    EXPECT_EQ(Drawn(50 - c.hotSpot.x, 50 - c.hotSpot.y), c.colour) << c.asked;
  }

  // The wait pointer plays its frames; the arrow stands still.
  cursor->SetCursor(CastMemberCursor::kWait);
  EXPECT_TRUE(cursor->GetLooping());
  Run(60);
  EXPECT_EQ(cursor->GetFrame(), 1);
  Run(100);
  EXPECT_EQ(cursor->GetFrame(), 3);
  EXPECT_EQ(At(47, 46), FrameColour(3, 0));  // loops play row 0
  cursor->SetCursor(CastMemberCursor::kArrow);
  EXPECT_FALSE(cursor->GetLooping());

  // A custom pointer is shown once installed.
  Image* custom = Pointer(1, 2);
  cursor->InitCustomCursor(custom, Pt(1, 2), 0);
  cursor->SetCursor(CastMemberCursor::kCustom);
  EXPECT_EQ(cursor->GetCursor(), 4);
  EXPECT_EQ(cursor->GetHotSpot(), Pt(1, 2));
  cursor->SetCursor(CastMemberCursor::kArrow);
  delete custom;
}

TEST_F(CursorTest, ScaledThePictureKeepsItsScaledHotSpotOnThePointer) {
  cursor->SetCursor(CastMemberCursor::kWait);
  cursor->SetScale(2.0f, 2.0f);
  Frame();  // the hot spot follows the scale at the next frame
  EXPECT_EQ(cursor->GetHotSpot(), Pt(6, 8));
  cursor->Move(80, 60, false);
  EXPECT_EQ(cursor->GetScaledX(), 74);
  EXPECT_EQ(cursor->GetScaledY(), 52);
  cursor->SetScale(1.0f);  // its own one-factor form changes nothing
  EXPECT_FLOAT_EQ(cursor->GetScaleX(), 2.0f);
  Frame();
  EXPECT_NE(At(74, 52), (Rgba{0, 0, 0, 255}));
  EXPECT_NE(At(93, 71), (Rgba{0, 0, 0, 255}));
  EXPECT_EQ(At(73, 52), (Rgba{0, 0, 0, 255}));
}

}  // namespace

namespace {

// A one-frame pointer picture of 10 x 10 in colour c, its corner pixel the
// colour that becomes transparent.
std::string PointerPicture(const std::string& name, Rgba c) {
  SDL_Surface* s = sktest::MakeSurface32(10, 10, false);
  sktest::FillAll(s, c);
  SDL_Rect corner{0, 0, 1, 1};
  SDL_FillRect(s, &corner, SDL_MapRGB(s->format, 255, 0, 255));
  const std::string path = sktest::WorkDir() + "/" + name;
  SDL_SaveBMP(s, path.c_str());
  SDL_FreeSurface(s);
  return path;
}

TEST(CursorThroughTheFramework, FollowsPushedPointerEventsAndSwitchesPictures) {
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
  SteppedTicks ticks;
  ticks.Set(1000);
  auto app = std::make_unique<TestApp>();
  std::unique_ptr<AnimationManager> stage = app->MakeStage();
  Canvas backdrop{sktest::MakeSurface32(TestApp::kW, TestApp::kH, false)};
  sktest::FillAll(backdrop.GetSurface(), Rgba{0, 0, 0, 255});
  Image background{&backdrop};
  stage->GetCast()->SetBackground(&background);
  const Rgba arrow{200, 40, 40, 255}, hand{40, 200, 40, 255};
  auto config = memberkit::MemberStage::Config(
      "cursors.cfg", "[arrowcursor]\nimg=" + PointerPicture("arrow.bmp", arrow) +
                         "\nframes=1\nhotspot=2,3\n[handcursor]\nimg=" + PointerPicture("hand.bmp", hand) +
                         "\nframes=1\nhotspot=5,5\n[waitcursor]\nimg=" + PointerPicture("wait.bmp", hand) +
                         "\nframes=1\n");
  app->CreateCursors(config.get(), stage->GetCast());
  auto* cursor = static_cast<CastMemberCursor*>(app->GetCursorMember());
  ASSERT_NE(cursor, nullptr);
  EXPECT_EQ(stage->GetCast()->GetCursor(), cursor);

  const auto moveTo = [&](int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.type = SDL_MOUSEMOTION;
    e.motion.x = static_cast<Uint16>(x);
    e.motion.y = static_cast<Uint16>(y);
    ASSERT_EQ(SDL_PushEvent(&e), 0);
    SDL_Event got;
    while (SDL_PollEvent(&got)) app->OnEvent(&got);
    ticks.Advance(10);
    stage->DoIt();
    stage->Render();
  };
  const auto at = [&](int x, int y) {
    Rgba c = sktest::PixelAt(stage->GetSurface(), x, y);
    c.a = 255;
    return c;
  };
  moveTo(50, 40);
  EXPECT_EQ(cursor->GetX(), 48);
  EXPECT_EQ(cursor->GetY(), 37);
  EXPECT_EQ(at(50, 40), arrow);
  EXPECT_EQ(at(57, 46), arrow);
  EXPECT_EQ(at(48, 37), (Rgba{0, 0, 0, 255}));  // the corner's colour is see-through
  moveTo(100, 80);
  EXPECT_EQ(at(100, 80), arrow);
  EXPECT_NE(at(50, 40), arrow);  // nothing left where it was
  cursor->SetCursor(CastMemberCursor::kHand);
  moveTo(100, 80);
  EXPECT_EQ(cursor->GetX(), 95);
  EXPECT_EQ(at(100, 80), hand);
  EXPECT_EQ(at(95, 75), (Rgba{0, 0, 0, 255}));  // every pointer's corner is see-through
  // The program deletes its pointer while the stage still stands.
  app.reset();
  EXPECT_EQ(stage->GetCast()->GetCursor(), nullptr);
  stage->GetCast()->SetBackground(nullptr);
}

}  // namespace

namespace {

// Without its everyday picture the drawn pointer would never show: the
// system's pointer stays visible instead, and the log names the pictures.
TEST(CursorThroughTheFramework, ABrokenArrowPictureLeavesTheSystemPointer) {
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
  TestApp app;  // its empty game options switch the log off
  Debug::_AllowDebugDotText = true;
  { Debug open(u"open", 0); }  // the log opens with the first object allowed to write
  std::unique_ptr<AnimationManager> stage = app.MakeStage();
  sktest::WriteText("broken.png", "\x89PNG not really");
  auto config = memberkit::MemberStage::Config(
      "broken-cursors.cfg", "[arrowcursor]\nimg=broken.png\nframes=1\n[handcursor]\nimg=" +
                                PointerPicture("hand2.bmp", Rgba{40, 200, 40, 255}) + "\nframes=1\n");
  SDL_ShowCursor(SDL_DISABLE);
  const size_t mark = sktest::LogText().size();
  app.CreateCursors(config.get(), stage->GetCast());
  EXPECT_EQ(app.GetCursorMember(), nullptr);
  EXPECT_EQ(stage->GetCast()->GetCursor(), nullptr);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
  const std::string log = sktest::LogText().substr(mark);
  EXPECT_NE(log.find("Surface is null!! broken.png"), std::string::npos) << log;
  EXPECT_NE(log.find("broken-cursors.cfg: the system pointer is shown"), std::string::npos)
      << log;
  app.ShowCursor();
  app.HideCursor();  // nothing to show or hide
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

}  // namespace
