/*
 * Checks the movie member against a fake player library that writes down the calls it gets. A test
 * binds the fake, makes a member on the stage run held by the fixture, clears the log with Reset,
 * gives commands and compares the log text, the copied pixels or the member's answers. Traffic
 * also runs the other way: Notify plays the player's part and reaches the member's overrides. The
 * player has to be bound before a member is made, since making the member already creates the
 * player window.
 */
#include "stagekit2/members/CastMemberFlash.h"

#include <gtest/gtest.h>

#include "stagekit2/core/ConfigFile.h"
#include "tests/members/FakeLibraries.h"
#include "tests/members/ImageKit.h"

using namespace fakelib;

namespace {

// A movie member that answers the movie, hears its commands and can step by the clock.
class Movie : public CastMemberFlash {
 public:
  using CastMemberFlash::CastMemberFlash;
  std::u16string OnFlashExternalInterfaceCall(std::u16string request) override {
    requests.push_back(request);
    return u"<string>" + request.substr(0, 3) + u"</string>";
  }
  void OnFlashFSCommand(std::u16string command, std::u16string arguments) override {
    commands.push_back(command + u"|" + arguments);
  }
  // Has to come before FlashLoadMovie: loading decides whether the player is told to play, and
  // with a rate set no FPC_Play is sent.
  void StepAt(int fps) { _framesPerSecond = fps; }
  std::vector<std::u16string> requests;
  std::vector<std::u16string> commands;
};

class FlashMemberTest : public BindingTest {
 protected:
  // The stage run goes first, while the fake library can still take whatever the members ask of
  // the player on their way out. The fake goes last.
  void TearDown() override {
    run.reset();
    BindingTest::TearDown();
    fake.reset();
  }
  void Bind(const std::string& variant = "flash_full") {
    fake = std::make_unique<FakeFlash>(variant);
    ASSERT_TRUE(LoadFlashPlayerControl());
  }
  // The 64 x 48 size is behind the clipping results below, where areas are cut to the member in
  // its own coordinates. The tests do not delete the pointer they get.
  Movie* Member(SDL_PixelFormat* format = nullptr) { return new Movie(run->cast, 10, 10, 64, 48, 5, format); }
  SDL_Surface* Picture(CastMemberFlash* m) { return m->GetImage()->GetCanvas()->GetSurface(); }
  std::string Log() { return fake->Log(); }

  std::unique_ptr<FakeFlash> fake;
  // Declared after fake, so it is destroyed before the fake even if TearDown did not run.
  std::unique_ptr<imagekit::HeldStageRun> run = std::make_unique<imagekit::HeldStageRun>();
};

// Fixes the answers callers get without a player: -1 for frame numbers, false for flags, an empty
// text for calls. The member keeps its 64 x 48 size and still animates on the stage.
TEST_F(FlashMemberTest, WithoutThePlayerTheMemberIsAnEmptyPicture) {
  NoLibraries();
  Movie* m = Member();
  EXPECT_EQ(m->GetClassMemberType(), 15);
  EXPECT_EQ(m->GetPlayerWindow(), nullptr);
  EXPECT_EQ(m->GetW(), 64);
  EXPECT_EQ(m->GetH(), 48);
  m->FlashLoadMovie(u"intro.swf");
  m->FlashPlay();
  m->FlashGotoFrame(3);
  EXPECT_EQ(m->FlashCurrentFrame(), -1);
  EXPECT_EQ(m->FlashTotalFrames(), -1);
  EXPECT_FALSE(m->FlashIsPlaying());
  EXPECT_FALSE(m->FlashLoop());
  EXPECT_EQ(m->FlashBackGroundColor(), Color(0, 0, 0, 255));
  EXPECT_EQ(m->FlashCallFunction(u"f", u"a", u"b"), u"");
  m->AddUpdateRect(Rectangle(0, 0, 10, 10));
  m->FlashUpdate();
  m->Animate(100);
  EXPECT_EQ(m->GetCurrentFrame(), -1);
  m->MouseDown(15, 15, 1);  // with no player window the click goes nowhere, safely
  run->Frame();
}

// The order of the load is part of the check: the settings and the path come before FPC_Play, with
// an FPC_Stop between them, and looping is switched off last.
TEST_F(FlashMemberTest, ThePlayerWindowAndTheMovieAreSetUpInOrder) {
  Bind();
  Movie* m = Member();
  EXPECT_TRUE(m->UsesFlashAlpha()) << "a player of version 9 or later paints its own transparency";
  EXPECT_EQ(Log(), "FPCCreateWindow 0 40000001 64x48\nBackground 0\nFPCSetEventListener\n");
  fake->Reset();
  m->FlashLoadMovie(u"intro.swf");
  EXPECT_EQ(Log(), "5485 always\n5443 Window\n5437 " + sktest::WorkDir() +
                       "/intro.swf\nFPC_Stop\n5427 1\nFPC_Play\nLoop 0\n");

  // An alpha canvas the player does not paint itself: a layered window, a transparent movie.
  run->app.options.WriteInMemory(u"game", u"useflashalpha", u"0");
  fake->Reset();
  Movie* soft = Member(Canvas::kOwnPixelFormat);
  EXPECT_FALSE(soft->UsesFlashAlpha());
  // The comparison is cut at 33 characters, right after the width 64.
  EXPECT_EQ(From(Log(), "FPCCreate").substr(0, 33), "FPCCreateWindow 80000 80000001 64");
  sktest::WriteText("vars.cfg", "[intro]\nspeed=3\nname=two words\n");
  ConfigFile vars(u"vars.cfg");
  fake->Reset();
  soft->FlashLoadMovieEx(u"intro.swf", &vars, u"intro");
  // Each key of the section becomes "key=value&", and the variables go out before the other
  // settings. "name" precedes "speed" although the file lists speed first, so file order is not
  // kept.
  EXPECT_EQ(Log().substr(0, 58), "5482 name=two words&speed=3&\n5485 always\n5443 Transparent\n");
}

TEST_F(FlashMemberTest, PlaybackGoesToThePlayer) {
  Bind();
  Movie* m = Member();
  m->FlashLoadMovie(u"intro.swf");
  EXPECT_TRUE(m->FlashIsPlaying());
  m->FlashStop();
  EXPECT_FALSE(m->FlashIsPlaying());
  m->FlashGotoFrame(7);
  EXPECT_EQ(m->FlashCurrentFrame(), 7);
  EXPECT_EQ(m->FlashTotalFrames(), 10);
  m->FlashLoop(true);
  EXPECT_TRUE(m->FlashLoop());
  m->FlashLoop(false);
  EXPECT_FALSE(m->FlashLoop());
  m->FlashBackGroundColor(Color(10, 20, 30, 255));
  EXPECT_EQ(m->FlashBackGroundColor(), Color(10, 20, 30, 255));
  fake->Reset();
  m->FlashGoForward();
  m->FlashGoBackward();
  m->FlashRewind();
  EXPECT_EQ(Log(), "5382 0\n5381 0\n5383 0\n");
  // A player that refuses the question gives the same -1 as no player at all, both when asked
  // directly and after Animate.
  fake->Set("refuse", FPCM_GET_CURRENTFRAME);
  EXPECT_EQ(m->FlashCurrentFrame(), -1);
  m->Animate(100);
  EXPECT_EQ(m->GetCurrentFrame(), -1);
}

// Worked through: (60,0,10,10) loses the 6 columns beyond 64 and becomes (60,0,4,10).
// (-5,-5,60,47) ends at 55 and 42, so it becomes (0,0,55,42), which contains the first area and
// takes its place at the head of the list.
TEST_F(FlashMemberTest, UpdateAreasMergeAsTheyArrive) {
  Bind();
  Movie* m = Member();
  m->FlashLoadMovie(u"intro.swf");
  m->AddUpdateRect(Rectangle(0, 0, 50, 40));
  m->AddUpdateRect(Rectangle(5, 5, 10, 10));  // inside a listed one
  EXPECT_EQ(m->GetUpdateRects().size(), 1u);
  m->AddUpdateRect(Rectangle(60, 0, 10, 10));  // clipped to the member
  m->AddUpdateRect(Rectangle(-5, -5, 60, 47));  // covers the first
  m->AddUpdateRect(Rectangle(70, 50, 5, 5));   // outside: dropped
  ASSERT_EQ(m->GetUpdateRects().size(), 2u);
  EXPECT_EQ(m->GetUpdateRects()[0], Rectangle(0, 0, 55, 42));
  EXPECT_EQ(m->GetUpdateRects()[1], Rectangle(60, 0, 4, 10));
  // While updating is paused, arriving areas are not listed, so the count stays 2. FlashUpdate
  // copies regardless of the pause and empties the list.
  m->ImageUpdating(false);
  m->AddUpdateRect(Rectangle(1, 1, 2, 2));
  EXPECT_EQ(m->GetUpdateRects().size(), 2u);
  m->FlashUpdate();  // paused: the whole member, copied now
  EXPECT_TRUE(m->GetUpdateRects().empty());
}

// The picture is filled with a marker colour first, so a pixel that still has it was not copied.
// With a frame 10 pixels wide, x = 12 lies inside the 20 x 10 area but beyond the frame and keeps
// the marker.
TEST_F(FlashMemberTest, RepaintedAreasAreCopiedFromTheFrameWithinBothEdges) {
  Bind();
  for (bool smallFrame : {false, true}) {
    SCOPED_TRACE(smallFrame);
    fake->Set("frameW", smallFrame ? 10 : -1);
    Movie* m = Member();
    m->FlashLoadMovie(u"intro.swf");
    SDL_FillRect(Picture(m), nullptr, 0x11223344);
    m->AddUpdateRect(Rectangle(0, 0, 20, 10));
    fake->Reset();
    fake->Set("frameW", smallFrame ? 10 : -1);
    m->Animate(100);
    EXPECT_EQ(From(Log(), "WM_PAINT").substr(0, 8), "WM_PAINT");
    EXPECT_EQ(sktest::RawPixel(Picture(m), 5, 5), FramePixel(5, 5));
    EXPECT_EQ(sktest::RawPixel(Picture(m), 12, 5), smallFrame ? 0x11223344u : FramePixel(12, 5));
    EXPECT_EQ(sktest::RawPixel(Picture(m), 25, 5), 0x11223344u) << "outside the area";
    EXPECT_EQ(sktest::RawPixel(Picture(m), 5, 12), 0x11223344u);
    EXPECT_TRUE(m->GetUpdateRects().empty());
  }
  fake->Set("frameW", -1);

  // An alpha canvas the player does not paint itself copies from the frame bitmap.
  run->app.options.WriteInMemory(u"game", u"useflashalpha", u"0");
  Movie* soft = Member(Canvas::kOwnPixelFormat);
  soft->FlashLoadMovie(u"intro.swf");
  soft->AddUpdateRect(Rectangle(30, 20, 4, 4));
  fake->Reset();
  soft->Animate(100);
  EXPECT_EQ(Log().substr(0, 14), "GetFrameBitmap");
  EXPECT_EQ(sktest::RawPixel(Picture(soft), 31, 21), FramePixel(31, 21));
}

// With high detail off the frequency is 3: the first Animate copies, then every third one, giving
// frames 1, 4 and 7. Setting the frequency to 1 makes the very next Animate copy.
TEST_F(FlashMemberTest, PicturesAreCopiedEveryFewFramesAtLowDetail) {
  Bind();
  run->app.highDetail = false;
  Movie* m = Member();
  m->FlashLoadMovie(u"intro.swf");
  EXPECT_EQ(m->GetImageUpdateFrequency(), 3);
  std::vector<int> copies;
  for (int frame = 1; frame <= 7; ++frame) {
    m->AddUpdateRect(Rectangle(0, 0, 4, 4));
    fake->Reset();
    m->Animate(100u * frame);
    if (!From(Log(), "WM_PAINT").empty()) copies.push_back(frame);
  }
  EXPECT_EQ(copies, std::vector<int>({1, 4, 7}));
  m->SetImageUpdateFrequency(1, true);
  m->AddUpdateRect(Rectangle(0, 0, 4, 4));
  fake->Reset();
  m->Animate(800);
  EXPECT_FALSE(From(Log(), "WM_PAINT").empty());
}

// The first Animate only sets the starting time, 1000. At 30 frames a second, 2000 gives frame 30,
// 2010 gives 30.3 and so sends nothing new, and 2040 gives 31.2, sent as 31.
TEST_F(FlashMemberTest, ClockSteppingSendsEachNewFrameOnce) {
  Bind();
  Movie* m = Member();
  m->StepAt(30);
  m->FlashLoadMovie(u"intro.swf");
  EXPECT_EQ(Log().find("FPC_Play"), std::string::npos) << "a stepped movie is not played by the player";
  m->Animate(1000);
  fake->Reset();
  m->Animate(2000);
  EXPECT_EQ(From(Log(), "Goto").substr(0, 8), "Goto 30\n");
  fake->Reset();
  m->Animate(2010);
  EXPECT_EQ(From(Log(), "Goto"), "");
  m->Animate(2040);
  EXPECT_EQ(From(Log(), "Goto").substr(0, 8), "Goto 31\n");
}

// The movie's call reaches the member with both players; with "flash_no_return" just the sending
// of the answer is left out. The area (60,40)-(80,50) is given by its edges and is cut to 4 x 8 at
// the member's corner.
TEST_F(FlashMemberTest, TheMovieIsAnsweredWhenThePlayerCanTakeAnAnswer) {
  for (const char* variant : {"flash_full", "flash_no_return"}) {
    SCOPED_TRACE(variant);
    Bind(variant);
    Movie* m = Member();
    FlashNotifyText call{{nullptr, 0, FPCN_FLASHCALL}, "<invoke name=\"ask\"/>"};
    fake->Notify(m->GetPlayerWindow(), &call.header);
    ASSERT_EQ(m->requests.size(), 1u);
    EXPECT_EQ(m->requests[0], u"<invoke name=\"ask\"/>");
    EXPECT_EQ(From(Log(), "FPCSetReturnValueA"),
              std::string(variant) == "flash_full" ? "FPCSetReturnValueA <string><in</string>\n" : "");

    FlashNotifyCommand command{{nullptr, 0, FPCN_FSCOMMAND}, "quit", "now"};
    fake->Notify(m->GetPlayerWindow(), &command.header);
    EXPECT_EQ(m->commands, std::vector<std::u16string>({u"quit|now"}));
    FlashNotifyRect area{{nullptr, 0, FPCN_UPDATE_RECT}, 60, 40, 80, 50};
    fake->Notify(m->GetPlayerWindow(), &area.header);
    EXPECT_EQ(m->GetUpdateRects(), std::vector<Rectangle>({Rectangle(60, 40, 4, 8)}));
    // Edges far outside the member, beyond 16 bits, still mark the part inside it.
    FlashNotifyRect wide{{nullptr, 0, FPCN_UPDATE_RECT}, -40000, 0, 70000, 10};
    fake->Notify(m->GetPlayerWindow(), &wide.header);
    // The width of this area, right minus left, does not fit an int, so the edges have to be
    // clipped to the member before any width is worked out.
    FlashNotifyRect huge{{nullptr, 0, FPCN_UPDATE_RECT}, INT32_MIN, 20, INT32_MAX, 30};
    fake->Notify(m->GetPlayerWindow(), &huge.header);
    EXPECT_EQ(m->GetUpdateRects(), std::vector<Rectangle>({Rectangle(60, 40, 4, 8), Rectangle(0, 0, 64, 10),
                                                           Rectangle(0, 20, 64, 10)}));
    // The old stage run goes before the library, as in TearDown, and a fresh one is made for the
    // next player variant.
    run.reset();
    run = std::make_unique<imagekit::HeldStageRun>();
    BindingTest::Release();
    fake.reset();
  }
}

// The last number packs y above x in hexadecimal: (12, 34) is 22000c, passed on without taking off
// the member's position. A plain move sends 0 for the button and a drag sends 1. Delete has no
// virtual key here, so nothing is logged for it.
TEST_F(FlashMemberTest, PointerAndKeysGoToThePlayerAndOnToTheMember) {
  Bind();
  Movie* m = Member();
  fake->Reset();
  m->MouseDown(12, 34, 1);
  m->MouseMove(13, 34, true);
  m->MouseDrag(14, 35);
  m->MouseUp(14, 35, 1);
  m->KeyDown(SDLK_a, KMOD_NONE, u'a', true);
  m->KeyUp(SDLK_a, KMOD_NONE, u'a', true);
  m->KeyDown(SDLK_DELETE, KMOD_NONE, 127, false);
  EXPECT_EQ(Log(),
            "Input 513 1 22000c\nInput 512 0 22000d\nInput 512 1 23000e\nInput 514 0 23000e\n"
            "Input 256 65 410001\nInput 257 65 80410001\n");
  // A value of 0 means the key has no counterpart and is not sent. Letters use the capital's code,
  // so z gives 90.
  const struct {
    SDLKey key;
    int v;
  } keys[] = {{SDLK_BACKSPACE, 8}, {SDLK_RETURN, 13}, {SDLK_ESCAPE, 27}, {SDLK_5, 53},   {SDLK_z, 90},
              {SDLK_KP3, 99},      {SDLK_LEFT, 37},   {SDLK_END, 35},    {SDLK_F15, 126}, {SDLK_DELETE, 0},
              {SDLK_PAGEUP, 0},    {SDLK_COMMA, 0},   {SDLK_LSHIFT, 0}};
  for (const auto& k : keys) EXPECT_EQ(CastMemberFlash::SDLKeyToVirtualKey(k.key), k.v) << k.key;
}

// Two empty texts leave out the arguments element altogether. Markup characters are escaped before
// they enter the request, and a call the player fails gives an empty text.
TEST_F(FlashMemberTest, CallsIntoTheMovieCarryEscapedArguments) {
  Bind();
  Movie* m = Member();
  EXPECT_EQ(m->FlashCallFunction(u"f", u"", u""), u"") << "no movie loaded yet";
  m->FlashLoadMovie(u"intro.swf");
  fake->Reset();
  EXPECT_EQ(m->FlashCallFunction(u"f", u"", u""), u"<string>done</string>");
  EXPECT_EQ(m->FlashCallFunction(u"say", u"a<b", u"&"), u"<string>done</string>");
  EXPECT_EQ(m->FlashCallFunctionEx(u"one", 1, u"x\"y"), u"<string>done</string>");
  EXPECT_EQ(Log(),
            "FPCCallFunctionBSTR <invoke name=\"f\" returntype=\"xml\"></invoke>\n"
            "FPCCallFunctionBSTR <invoke name=\"say\" returntype=\"xml\"><arguments><string>a&lt;b</string>"
            "<string>&amp;</string></arguments></invoke>\n"
            "FPCCallFunctionBSTR <invoke name=\"one\" returntype=\"xml\"><arguments><string>x&quot;y</string>"
            "</arguments></invoke>\n");
  fake->Set("callResult", -1);
  EXPECT_EQ(m->FlashCallFunction(u"f", u"", u""), u"");
}

}  // namespace
