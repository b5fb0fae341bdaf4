#include <gtest/gtest.h>

#include <memory>

#include "stagekit2/core/StringUtils.h"
#include "stagekit2/members/CastMemberTextImage.h"
#include "stagekit2/stage/ImageResource.h"
#include "stagekit2/stage/Resources.h"
#include "stagekit2/stage/TextSurface.h"
#include "tests/members/MemberKit.h"

using textkit::InkBox;
using textkit::kTextRed;
using textkit::Reddish;

namespace {

struct TextImageTest : memberkit::MemberStage {
  // A text member on the stage at (x, y).
  CastMemberTextImage* Text(const std::u16string& text, int x, int y, int width, int spacing = 0) {
    return new CastMemberTextImage(cast, text, font.get(), kTextRed, x, y, 1, width, spacing);
  }
  int Measure(const std::u16string& text) { return StringUtils::TextDim(text, font.get()).w; }
  int LineH() { return TextSurface(u"Ag", font.get(), const_cast<Color&>(kTextRed), 255, 0).GetH(); }
  // Where the ink of the text starts within its own rendering.
  SDL_Rect OwnInk(const std::u16string& text) {
    Color red = kTextRed;
    TextSurface alone(text, font.get(), red, 255, 0);
    auto canvas = textkit::WhiteCanvas(alone.GetW(), alone.GetH());
    alone.Blit(canvas.get(), 0, 0);
    return InkBox(canvas->GetSurface(), Reddish);
  }
  SDL_Rect Ink() {
    Frame();
    return StageInk(Reddish);
  }
};

TEST_F(TextImageTest, OneLineIsSizedByItsTextAndAlignedWithinItsWidth) {
  const std::u16string text = u"Hello";
  const int w = Measure(text);
  const SDL_Rect own = OwnInk(text);
  CastMemberTextImage* fitted = Text(text, 10, 20, 0);
  EXPECT_EQ(fitted->GetClassMemberType(), 11);
  EXPECT_EQ(fitted->GetW(), w);
  EXPECT_EQ(fitted->GetH(), LineH());
  EXPECT_EQ(fitted->GetTextW(), w);
  SDL_Rect ink = Ink();
  EXPECT_EQ(ink.x, 10 + own.x);
  EXPECT_EQ(ink.y, 20 + own.y);
  fitted->Hide();
  // A negative width (a slip in a layout) is fitted the same, not lost.
  CastMemberTextImage* negative = Text(text, 10, 20, -50);
  EXPECT_EQ(negative->GetW(), w);
  EXPECT_TRUE(negative->GetAutoSize());
  EXPECT_EQ(Ink().x, 10 + own.x);
  negative->Hide();

  // In a fixed width of 120: left, centred and right.
  CastMemberTextImage* boxed = Text(text, 10, 20, 120);
  EXPECT_EQ(boxed->GetJustification(), 2);  // centred unless told otherwise
  const struct { int justification, offset; } cases[] = {{1, 0}, {2, (120 - w) / 2}, {3, 120 - w}};
  for (const auto& c : cases) {
    boxed->Justify(c.justification, true);
    EXPECT_EQ(boxed->GetW(), 120);
    ink = Ink();
    EXPECT_EQ(ink.x, 10 + c.offset + own.x) << c.justification;
  }
  // Without rebuilding the picture stays as it was; a rebuild moves it.
  boxed->Justify(1, false);
  EXPECT_EQ(Ink().x, 10 + 120 - w + own.x);
  boxed->SetText(text, false);
  EXPECT_EQ(Ink().x, 10 + own.x);

  // Letter spacing is measured after every character but the last.
  CastMemberTextImage* spaced = Text(u"abc", 0, 0, 0, 4);
  EXPECT_EQ(spaced->GetTextW(), Measure(u"abc") + 8);
}

TEST_F(TextImageTest, TheDropShadowFollowsTheTextAtItsOffset) {
  CastMemberTextImage* m = Text(u"Shadow", 20, 30, 0);
  m->SetDropShadow(3, 4, Color(0, 0, 255), 255);
  const SDL_Rect red = Ink();
  const SDL_Rect blue = StageInk(textkit::Bluish);
  ASSERT_GT(blue.w, 0);
  EXPECT_EQ(blue.x + blue.w, red.x + red.w + 3);
  EXPECT_EQ(blue.y + blue.h, red.y + red.h + 4);
  // Faded with the member.
  m->SetAlpha(0);
  Frame();
  EXPECT_EQ(StageInk(textkit::Bluish).w, 0);
  EXPECT_EQ(StageInk(textkit::Reddish).w, 0);
}

TEST_F(TextImageTest, EmptyTextNumbersAndAtSignsWithoutWrapping) {
  CastMemberTextImage* m = Text(u"", 0, 0, 0);
  EXPECT_EQ(m->GetText(), u" ");
  m->SetTextNumber(1234567, false);
  EXPECT_EQ(m->GetText(), u"1234567");
  m->SetTextNumber(1234567, true);
  EXPECT_EQ(m->GetText(), StringUtils::FormatNum(1234567, std::locale()));
  m->SetText(u"one@two", true);
  EXPECT_EQ(m->GetH(), LineH());  // "@" is a character here
  EXPECT_EQ(m->GetW(), Measure(u"one@two"));
}

TEST_F(TextImageTest, WrappedWordsFillLinesAndAtSignsBreakThem) {
  const std::u16string first = u"Tom", second = u" met", third = u" Kim";
  const int lineW = Measure(first) + Measure(second);  // the first two just fit
  CastMemberTextImage* m = Text(u"x", 5, 5, lineW);
  m->Justify(1, false);
  m->SetWrap(true);
  m->SetText(first + second + third, false);
  EXPECT_EQ(m->GetW(), lineW);
  EXPECT_EQ(m->GetH(), 2 * LineH());
  Frame();
  // The second line starts with "Kim", its leading blank dropped.
  const SDL_Rect top = InkBox(stage->GetSurface(), Reddish);
  EXPECT_EQ(top.x, 5 + OwnInk(first).x);
  SDL_Rect secondLine{0, static_cast<Sint16>(5 + LineH()), TestApp::kW, static_cast<Uint16>(LineH())};
  SDL_Surface* band = SDL_CreateRGBSurface(SDL_SWSURFACE, secondLine.w, secondLine.h, 32, 0xFF0000, 0xFF00, 0xFF, 0);
  SDL_BlitSurface(stage->GetSurface(), &secondLine, band, nullptr);
  EXPECT_EQ(InkBox(band, Reddish).x, 5 + OwnInk(u"Kim").x);
  SDL_FreeSurface(band);

  // Extra room between lines moves the second line down, and the sheet grows
  // with it so that no line is cut; less room leaves the sheet its height.
  const auto inkBottom = [&] {
    const SDL_Rect ink = Ink();
    return ink.y + ink.h;
  };
  const int unbumped = inkBottom();
  const struct { int bump, h; } bumps[] = {{8, 2 * LineH() + 8}, {-4, 2 * LineH()}};
  for (const auto& b : bumps) {
    m->SetBump(b.bump);
    m->SetText(first + second + third, false);
    EXPECT_EQ(m->GetH(), b.h) << b.bump;
    EXPECT_EQ(inkBottom(), unbumped + b.bump) << b.bump;
  }

  // "@" as a break even where both would fit.
  m->SetUseAtAsLineBreak(true);
  m->SetText(u"one@two", false);
  EXPECT_EQ(m->GetH(), 2 * LineH());
  EXPECT_EQ(m->GetTextSize().w, lineW);
}

TEST_F(TextImageTest, WrappingNarrowerThanACharacterKeepsEveryCharacterOnALineOfItsOwn) {
  CastMemberTextImage* m = Text(u"x", 0, 0, 4);
  m->SetWrap(true);
  m->SetText(u"abc", false);
  EXPECT_EQ(m->GetH(), 3 * LineH());
  m->SetText(u"a b", false);  // the blank that starts " b" is cut off onto a line too
  EXPECT_EQ(m->GetH(), 3 * LineH());

  // A word longer than the line is cut, leaving 25 pixels free on each line.
  CastMemberTextImage* cutWord = Text(u"x", 0, 0, Measure(u"abcde") + 25);
  cutWord->SetWrap(true);
  cutWord->SetText(u"abcdefghij", false);
  EXPECT_EQ(cutWord->GetH(), 2 * LineH());
}

TEST_F(TextImageTest, PinKeepsTheAnchorOfTheText) {
  CastMemberTextImage* m = Text(u"x", 0, 7, 100);
  const struct { int justification, x; } cases[] = {{1, 300}, {2, 250}, {3, 200}, {9, 200}};
  for (const auto& c : cases) {
    m->Justify(c.justification, false);
    m->Pin(300);
    EXPECT_EQ(m->GetX(), c.x) << c.justification;
    EXPECT_EQ(m->GetY(), 7);
  }
  // Measured afresh, centred text is aligned against width 0: it starts at its sheet's left.
  m->Justify(2, false);
  m->SetAutoSize(true);
  m->SetText(u"Hi", true);
  EXPECT_EQ(m->GetW(), Measure(u"Hi"));
}

TEST_F(TextImageTest, AMissingFontFallsBackToTheDefaultOrShowsNothing) {
  CastMemberTextImage* none = Text(u"Lost", 10, 10, 0);
  none->SetFont(nullptr);
  EXPECT_EQ(none->GetFont(), nullptr);
  EXPECT_EQ(none->GetTextW(), 0);
  none->SetText(u"Lost", true);
  EXPECT_EQ(none->GetW(), 8);  // an empty picture of the least size
  EXPECT_EQ(Ink().w, 0);

  Resources::RegisterFontName(u"FONT_DEFAULT", textkit::kSans + u",16");
  none->SetFont(nullptr);
  EXPECT_NE(none->GetFont(), nullptr);
  EXPECT_EQ(none->GetW(), Measure(u"Lost"));
  EXPECT_GT(Ink().w, 0);
  none->Hide();
  Frame();
  Resources::PurgeFont(u"FONT_DEFAULT");
  Resources::GetFontNamesMap().erase(u"FONT_DEFAULT");
}

TEST_F(TextImageTest, AnimationStatesChangeTextColourAndSpacing) {
  Resources::RegisterFont(font.get(), u"FONT_TEST");
  auto config = Config("textanim.cfg",
                       "[Init]\nMove=10,10\nfont=FONT_TEST\nText=Start\nFontCol=255,0,0\nJustify=1\n"
                       "[State0]\nChangeState=1,20\n"
                       "[State1]\nText=Next\nFontCol=0,0,255\nSpacing=2\nChangeState=2,20\n"
                       "[State2]\nFontCol=0,0,255\n");
  auto* m = new CastMemberTextImage(u"", config.get(), nullptr, nullptr);
  m->SetCast(cast);
  m->StartAnimation(0, false);
  EXPECT_FALSE(m->IsImageMember());
  EXPECT_EQ(m->GetText(), u"Start");
  EXPECT_EQ(m->GetColor().GetR(), 255);
  EXPECT_GT(Ink().w, 0);
  Run(100);
  EXPECT_EQ(m->GetText(), u"Next");
  EXPECT_EQ(m->GetColor().GetB(), 255);
  EXPECT_EQ(m->GetSpacing(), 2);
  EXPECT_EQ(m->GetTextW(), Measure(u"Next") + 6);
  EXPECT_EQ(Ink().w, 0);  // blue now
  EXPECT_GT(StageInk(textkit::Bluish).w, 0);
  m->SetCast(nullptr);
  Frame();
  delete m;
  Resources::GetFontsMap().erase(u"FONT_TEST");
}

}  // namespace
