/*
 * Checks how a text member sizes, justifies, shadows, recolours and reports clicks, mostly by
 * painting it on a white canvas and measuring the box of red or blue ink. The text is red and its
 * shadows blue, so both can be located in one picture. Expected places are worked out from the
 * same string measured in the same font, because ink starts some way inside its own rendering.
 * Where a test needs the member's size or surfaces brought up to date after a setter, it calls
 * SetText again.
 */
#include "stagekit2/members/CastMemberText.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "stagekit2/core/StringUtils.h"
#include "stagekit2/stage/ButtonListener.h"
#include "stagekit2/stage/Resources.h"
#include "stagekit2/stage/TextSurface.h"
#include "tests/members/TextKit.h"

using namespace textkit;

namespace {

const Color kTextBlue(0, 0, 255);

class CastMemberTextTest : public TtfTest {};

class TextClickLog : public ButtonListener {
 public:
  void ButtonClicked(int id, int button) override { clicks.push_back({id, button}); }
  std::vector<std::pair<int, int>> clicks;
};

// Where the ink of the text starts within its own rendering.
SDL_Rect OwnInk(const std::u16string& text, Font* font) {
  Color red = kTextRed;
  // The canvas is exactly as large as the rendering and the blit goes to its corner, so the box
  // found is relative to the text's own origin and can be added to wherever a member draws the
  // text.
  TextSurface alone(text, font, red, 255, 0);
  auto canvas = WhiteCanvas(alone.GetW(), alone.GetH());
  alone.Blit(canvas.get(), 0, 0);
  return InkBox(canvas->GetSurface(), Reddish);
}

TEST_F(CastMemberTextTest, SizeJustificationAndShadowStayInsideTheMember) {
  const std::u16string text = u"Hello";
  const Dimension measured = StringUtils::TextDim(text, font.get());
  const SDL_Rect own = OwnInk(text, font.get());
  const struct {
    int dist, justification;
  } cases[] = {{2, 1}, {2, 2}, {2, 3}, {-2, 1}, {-2, 3}, {0, 2}, {5, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "distance " << c.dist << " justification " << c.justification);
    // The sign of the distance only picks the side of the shadow. The member grows by the
    // magnitude, so -2 and 2 both make it 202 wide.
    const int d = std::abs(c.dist);
    CastMemberText member(nullptr, text, font.get(), kTextRed, kTextRed, kTextBlue, 200, 10, 10, 1);
    member.SetShadowDist(c.dist);
    member.SetText(text);  // the size follows the distance here
    member.Justify(c.justification, false);
    EXPECT_EQ(member.GetW(), 200 + d);
    EXPECT_EQ(member.GetH(), measured.h + d);
    // Centring counts the shadow in, right-justifying leaves room for it. For a text measured at
    // 40 and a distance of 2, centred gives (202 - 40) / 2 = 81 and right gives 200 - 40 = 160, so
    // the text ends 2 pixels before the member does.
    const int expectedOffset = c.justification == 2   ? (200 + d - measured.w) / 2
                               : c.justification == 3 ? 200 - measured.w
                                                      : 0;
    EXPECT_EQ(member.JustifyOffset(), expectedOffset);

    auto canvas = WhiteCanvas(260, 60);
    member.Paint(canvas.get(), nullptr);
    const SDL_Rect red = InkBox(canvas->GetSurface(), Reddish);
    const SDL_Rect all = InkBox(canvas->GetSurface(), NotWhite);
    // With a negative distance the shadow takes the upper left corner and the text itself moves
    // right and down to make room for it.
    const int shift = c.dist < 0 ? d : 0;
    EXPECT_EQ(red.x, 10 + expectedOffset + shift + own.x);
    EXPECT_EQ(red.y, 10 + shift + own.y);
    if (c.dist != 0) {
      // Text and shadow overlap, so only the edges where the shadow sticks out are compared: right
      // and bottom for a positive distance, left and top for a negative one.
      const SDL_Rect blue = InkBox(canvas->GetSurface(), Bluish);
      if (c.dist > 0) {
        EXPECT_EQ(blue.x + blue.w, red.x + red.w + c.dist);
        EXPECT_EQ(blue.y + blue.h, red.y + red.h + c.dist);
      } else {
        EXPECT_EQ(blue.x, red.x + c.dist);
        EXPECT_EQ(blue.y, red.y + c.dist);
      }
    }
    EXPECT_GE(all.x, member.GetX());
    EXPECT_GE(all.y, member.GetY());
    EXPECT_LE(all.x + all.w, member.GetX() + member.GetW());
    EXPECT_LE(all.y + all.h, member.GetY() + member.GetH());
  }
}

TEST_F(CastMemberTextTest, JustifyAndShadowSwitchesActOnlyWhenPainted) {
  CastMemberText member(nullptr, u"Wide text", font.get(), kTextRed, kTextRed, kTextBlue, 300, 0, 0, 1);
  const int w = member.GetW(), h = member.GetH();
  // No SetText follows these two calls, so the size must stay as it was built.
  member.Justify(3, true);
  member.SetShadowDist(7);
  EXPECT_EQ(member.GetW(), w);
  EXPECT_EQ(member.GetH(), h);

  member.SetNoShadow(true);
  auto canvas = WhiteCanvas(320, 40);
  member.Paint(canvas.get(), nullptr);
  EXPECT_EQ(InkBox(canvas->GetSurface(), Bluish).w, 0);  // no shadow copy
  // The member spans x 0 to 300, so ink that begins past 150 lies wholly in its right half.
  EXPECT_GT(InkBox(canvas->GetSurface(), Reddish).x, 150);  // right-justified
}

TEST_F(CastMemberTextTest, DropShadowAndDoubledShadowFollowTheTextAndStayFadedWithIt) {
  CastMemberText member(nullptr, u"Shade", font.get(), kTextRed, kTextRed, kTextBlue, 200, 20, 20, 1);
  struct Ink {
    SDL_Rect red, blue, any;
  };
  // Each call paints on a fresh canvas, so no ink of an earlier state gets into the next
  // measurement.
  const auto paint = [&] {
    auto canvas = WhiteCanvas(260, 60);
    member.Paint(canvas.get(), nullptr);
    SDL_Surface* s = canvas->GetSurface();
    return Ink{InkBox(s, Reddish), InkBox(s, Bluish), InkBox(s, NotWhite)};
  };
  // The drop shadow alone, in its own colour at its own offset.
  member.SetNoShadow(true);
  member.SetDropShadow(3, 4, kTextBlue, 255);
  Ink ink = paint();
  // Without blue ink the edge comparisons below would measure an empty box.
  ASSERT_GT(ink.blue.w, 0);
  EXPECT_EQ(ink.blue.x + ink.blue.w, ink.red.x + ink.red.w + 3);
  EXPECT_EQ(ink.blue.y + ink.blue.h, ink.red.y + ink.red.h + 4);

  // The shadow copy doubled: a second copy one pixel further right and down.
  member.SetDropShadow(0, 0, kTextBlue, 0);
  // The drop shadow has just been set to no offset and alpha 0, so the blue measured next comes
  // from the shadow copies.
  member.SetNoShadow(false);
  member.SetShadowDist(2);
  member.SetExtraShadow(true);
  member.SetText(u"Shade");
  ink = paint();
  EXPECT_EQ(ink.blue.x, ink.red.x + 2);
  EXPECT_EQ(ink.blue.x + ink.blue.w, ink.red.x + ink.red.w + 3);
  EXPECT_EQ(ink.blue.y + ink.blue.h, ink.red.y + ink.red.h + 3);

  // Faded, it stays faded: a drop shadow made after the fade, and a new
  // text, come faded too (the copies are off: faded copies that overlap
  // would add up).
  member.SetNoShadow(true);
  member.SetAlpha(100);
  member.SetDropShadow(3, 4, kTextBlue, 255);
  member.SetText(u"Changed");
  ink = paint();
  // At alpha 100 over white, pure blue pales to about (155, 155, 255), too weak for the colour
  // predicates. Only the box of non-white pixels finds it, and a part still drawn at full strength
  // would show up as red or blue.
  EXPECT_GT(ink.any.w, 0);
  EXPECT_EQ(ink.red.w, 0);
  EXPECT_EQ(ink.blue.w, 0);
}

TEST_F(CastMemberTextTest, MembersWithoutSurfacesOrFontPaintNothing) {
  auto canvas = WhiteCanvas(100, 40);
  CastMemberText bare;
  bare.SetDimensions(100, 40);
  bare.Paint(canvas.get(), nullptr);
  CastMemberText fontless(nullptr, u"text", nullptr, kTextRed, kTextRed, kTextBlue, 100, 0, 0, 1);
  fontless.Paint(canvas.get(), nullptr);
  EXPECT_EQ(InkBox(canvas->GetSurface(), NotWhite).w, 0);
  EXPECT_EQ(fontless.GetW(), 101);  // the width given, plus the shadow

  // A missing font is replaced by the default one when that is registered.
  Resources::RegisterFontName(u"FONT_DEFAULT", kSans + u",16");
  // The default is looked up by name during this call, so the registration has to come first.
  fontless.SetFont(nullptr);
  EXPECT_NE(fontless.GetFont(), nullptr);
  fontless.Paint(canvas.get(), nullptr);
  // The text given to the constructor was kept while there was no font, so it shows without
  // another SetText.
  EXPECT_GT(InkBox(canvas->GetSurface(), Reddish).w, 0);
  Resources::PurgeFont(u"FONT_DEFAULT");
  Resources::GetFontNamesMap().erase(u"FONT_DEFAULT");
}

TEST_F(CastMemberTextTest, SecondColourOnHoverAndPressAndClicksReachTheListener) {
  CastMemberText same(nullptr, u"A", font.get(), kTextRed, kTextRed, kTextBlue, 50, 0, 0, 1);
  // Two equal colours leave the member unclickable. SetColor2 turns clicks on even when it passes
  // the same colour again.
  EXPECT_FALSE(same.AllowClicks());
  Color red = kTextRed;
  same.SetColor2(red);
  EXPECT_TRUE(same.AllowClicks());

  CastMemberText member(nullptr, u"Hi", font.get(), kTextRed, kTextBlue, kTextBlue, 50, 0, 0, 1);
  // The shadow shares the blue of the second colour; with it off, blue ink means the highlight.
  member.SetNoShadow(true);
  EXPECT_TRUE(member.AllowInput());
  EXPECT_TRUE(member.AllowClicks());
  const auto inkIs = [&](bool (*pred)(const sktest::Rgba&)) {
    auto canvas = WhiteCanvas(60, 30);
    member.Paint(canvas.get(), nullptr);
    return InkBox(canvas->GetSurface(), pred).w > 0;
  };
  EXPECT_TRUE(inkIs(Reddish));
  // The steps run in order on one member, and each false entry undoes the true one before it. The
  // lambdas capture nothing, so they convert to plain function pointers and fit in the table.
  const struct {
    void (*event)(CastMemberText&);
    bool highlighted;
  } steps[] = {
      {[](CastMemberText& m) { m.OnMouseEnter(1, 1); }, true},
      {[](CastMemberText& m) { m.OnMouseExit(1, 1); }, false},
      {[](CastMemberText& m) { m.OnMouseDown(1, 1, 1); }, true},
      {[](CastMemberText& m) { m.OnMouseUp(1, 1, 1); }, false},
      {[](CastMemberText& m) { m.OnMouseOver(1, 1, true); }, true},
      {[](CastMemberText& m) { m.OnMouseOver(1, 1, false); }, false},
  };
  for (const auto& step : steps) {
    step.event(member);
    EXPECT_EQ(member.ShowsHighlight(), step.highlighted);
    EXPECT_EQ(inkIs(Bluish), step.highlighted);
  }

  TextClickLog log;
  member.SetID(42);
  EXPECT_FALSE(member.Clicked(nullptr, 1));  // nobody told yet
  member.SetButtonListener(&log);
  // Clicked returns false even though the listener is told, so the result does not say whether a
  // click was delivered; the log does. The earlier click, made before there was a listener, is not
  // delivered later.
  EXPECT_FALSE(member.Clicked(nullptr, 3));
  EXPECT_EQ(log.clicks, (std::vector<std::pair<int, int>>{{42, 3}}));

  member.SetAlpha(0);
  EXPECT_FALSE(inkIs(NotWhite));
}

}  // namespace
