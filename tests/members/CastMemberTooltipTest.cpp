/*
 * Checks that a tooltip builds its box from text lines, margins and a font, stands beside the
 * pointer and fades in and out. Most configurations are short texts handed to the constructor, and
 * expected sizes come from rendering the same lines in the same font. The tests then step the
 * stage with Run and read back positions, alpha and pixels. The last one works through mouse
 * events on a picture that was given a tooltip configuration, which adds the delay before the
 * tooltip appears and its reuse.
 */
#include <gtest/gtest.h>

#include <memory>

#include "stagekit2/core/StringUtils.h"
#include "stagekit2/members/CastMemberTooltip.h"
#include "stagekit2/stage/Image.h"
#include "stagekit2/stage/Resources.h"
#include "stagekit2/stage/TextSurface.h"
#include "tests/members/MemberKit.h"

using sktest::Rgba;

namespace {

const Rgba kTipBlack{0, 0, 0, 255};
const Rgba kBack{255, 255, 225, 255};

struct TooltipTest : memberkit::MemberStage {
  // The table entry refers to the font held by the base class, so the destructor erases it before
  // the base lets that font go.
  TooltipTest() { Resources::RegisterFont(font.get(), u"FONT_TIP"); }
  ~TooltipTest() override { Resources::GetFontsMap().erase(u"FONT_TIP"); }

  // The extra text follows the font section and may open that section again to add keys to it.
  std::unique_ptr<ConfigFile> TipConfig(const std::string& extra) {
    return Config("tip.cfg", "[font]\nfont=FONT_TIP\n" + extra);
  }
  // The box is built from the rendered size, while GetTextW and the alignment go by
  // StringUtils::TextDim, so the expectations keep the two measures apart.
  Dimension Rendered(const std::u16string& text) {
    Color c(0, 0, 0);
    TextSurface s(text, font.get(), c, 255, 0);
    return Dimension(s.GetW(), s.GetH());
  }
};

TEST_F(TooltipTest, BoxIsTheLinesPlusMarginsAndStandsBesideThePointer) {
  auto config = TipConfig("[bodytext]\nline2=Second\nline10=First\n[font]\nspacingvert=4\n");
  auto* tip = new CastMemberTooltip(cast, u"", 100, 100, 1, config.get());
  EXPECT_EQ(tip->GetClassMemberType(), 14);
  ASSERT_EQ(tip->GetTextLinesCount(), 2);
  EXPECT_EQ(tip->GetTextLine(0), u"First");  // keys in sorted order
  const Dimension a = Rendered(u"First"), b = Rendered(u"Second");
  // The wider line plus a margin of 5 on both sides gives the width. The height is both lines, the
  // same 10 of margins, and the configured spacing of 4 counted once, between the lines.
  const Dimension box(std::max(a.w, b.w) + 10, a.h + b.h + 10 + 4);
  EXPECT_EQ(tip->GetBoxSize().w, box.w);
  EXPECT_EQ(tip->GetBoxSize().h, box.h);
  EXPECT_EQ(tip->GetW(), box.w);
  // The default cursor offset of 5 is added to the pointer, and the box stands on that point with
  // its lower edge: (100, 100) gives x 105 and y 105 minus the height.
  EXPECT_EQ(tip->GetX(), 105);
  EXPECT_EQ(tip->GetY(), 105 - box.h);
  EXPECT_EQ(tip->GetTextW(), StringUtils::TextDim(u"Second", font.get()).w);

  // Made at alpha 0, it fades in over 250 ms.
  EXPECT_EQ(tip->GetAlpha(), 0);
  Run(300);
  EXPECT_EQ(tip->GetAlpha(), 255);
  EXPECT_EQ(At(105, 105 - box.h), kTipBlack);  // the outline's corner on a black stage
  EXPECT_EQ(At(106, 106 - box.h), kBack);

  // Rebuilt, it stays where it was put: nothing drifts.
  Color blue(0, 0, 255);
  // A rebuild that started from the current position would add the offset and take off the height
  // again, which three in a row would make visible.
  for (int i = 0; i < 3; ++i) tip->SetColorFont(blue, true);
  EXPECT_EQ(tip->GetX(), 105);
  EXPECT_EQ(tip->GetY(), 105 - box.h);
  tip->MoveWithOffsets(20, 80);
  // Without the spacing the box is 4 shorter, so y has to be worked out anew from the pointer: 80
  // + 5 minus the new height.
  tip->SetSpacingVert(0, true);
  EXPECT_EQ(tip->GetX(), 25);
  EXPECT_EQ(tip->GetY(), 85 - tip->GetBoxSize().h);
  Image* before = tip->GetImage();
  tip->SetSpacingVert(0, true);  // unchanged: no new picture
  EXPECT_EQ(tip->GetImage(), before);
}

TEST_F(TooltipTest, LinesAreAlignedInTheBox) {
  const Dimension one = Rendered(u"Hi");
  const int m = StringUtils::TextDim(u"Hi", font.get()).w;
  // Left starts at the margin, centred halves the free room, and right ends 5 before the edge.
  // With a rendered width of 20 and a measured one of 18, the box is 30 wide and the offsets are
  // 5, 6 and 7.
  const struct { int alignment, x; } cases[] = {{1, 5}, {2, (one.w + 10 - m) / 2}, {3, one.w + 10 - m - 5}};
  for (const auto& c : cases) {
    // Without fade or cursor offset the box stands at x 20 at once, and the black background
    // leaves the letters as the red to look for.
    auto config =
        TipConfig("[bodytext]\nline=Hi\n[appearance]\nfadein=0\ncursoroffsetx=0\ncursoroffsety=0\nalignment=" +
                  std::to_string(c.alignment) +
                  "\n[margins]\nright=5\n[background]\nbackcolor=0,0,0\n"
                  "[font]\nfontcolor=255,0,0\n");
    auto* tip = new CastMemberTooltip(cast, u"", 20, 60, 1, config.get());
    EXPECT_EQ(tip->GetAlignment(), c.alignment);
    Run(20);
    Color red(255, 0, 0);
    TextSurface alone(u"Hi", font.get(), red, 255, 0);
    auto canvas = textkit::WhiteCanvas(alone.GetW(), alone.GetH());
    alone.Blit(canvas.get(), 0, 0);
    const int own = textkit::InkBox(canvas->GetSurface(), textkit::Reddish).x;
    EXPECT_EQ(StageInk(textkit::Reddish).x, 20 + c.x + own) << c.alignment;
    // The tooltip is removed and a frame run, so that its ink is gone before the next case is
    // measured.
    cast->SafeDelete(tip);
    Frame();
  }
}

TEST_F(TooltipTest, WithoutConfigurationOrLinesNothingIsBuiltAndEveryFieldIsSet) {
  auto* none = new CastMemberTooltip(cast, u"", 10, 10, 1, nullptr);
  EXPECT_EQ(none->GetTextLinesCount(), 0);
  EXPECT_EQ(none->GetImage(), nullptr);
  EXPECT_EQ(none->GetFadeInSpeed(), 250);
  EXPECT_EQ(none->GetFadeAlphaMax(), 255);
  EXPECT_EQ(none->GetAlpha(), 255);  // not faded in: there is nothing to show

  Color red(255, 0, 0);
  auto* plain = new CastMemberTooltip(cast, u"Plain", font.get(), red, 40, 40, 1, 0, 0);
  EXPECT_EQ(plain->GetCursorOffset(), Pt(0, 0));
  EXPECT_EQ(plain->GetAlignment(), 0);
  EXPECT_EQ(plain->GetBoxSize().w, Rendered(u"Plain").w + 10);  // margins of 5 all round
  EXPECT_EQ(plain->GetY(), 40 - plain->GetBoxSize().h);

  // Lines changed by index are kept within the count.
  plain->SetTextLinesCount(2);
  plain->SetTextLine(u"Two", 1);
  // With a count of 2 the valid indexes are 0 and 1. A write to index 5 is dropped, and reading it
  // gives an empty string.
  plain->SetTextLine(u"Lost", 5);
  EXPECT_EQ(plain->GetTextLine(1), u"Two");
  EXPECT_EQ(plain->GetTextLine(5), u"");
}

TEST_F(TooltipTest, AnUnknownFontFallsBackToTheDefaultOrShowsAnEmptyBox) {
  // This font name is not registered and, so far, neither is FONT_DEFAULT, so the line adds
  // nothing to the box.
  auto config = Config("typo.cfg", "[font]\nfont=FONT_TPI\n[bodytext]\nline=Text\n");
  auto* bare = new CastMemberTooltip(cast, u"", 10, 50, 1, config.get());
  EXPECT_EQ(bare->GetFont(), nullptr);
  EXPECT_EQ(bare->GetBoxSize().w, 10);  // the margins alone
  // The line was kept although it could not be drawn, so setting a font is enough to get the full
  // box.
  bare->SetFont(font.get());
  EXPECT_EQ(bare->GetBoxSize().w, Rendered(u"Text").w + 10);
  EXPECT_EQ(bare->GetH(), bare->GetBoxSize().h);  // the whole box, margins and outline included
  Resources::RegisterFont(font.get(), u"FONT_DEFAULT");
  // A registered font whose file cannot be opened is as good as missing.
  Resources::RegisterFontName(u"FONT_GONE", u"no-such-font.ttf,16");
  auto gone = Config("gone.cfg", "[font]\nfont=FONT_GONE\n[bodytext]\nline=Text\n");
  for (ConfigFile* c : {config.get(), gone.get()}) {
    auto* fallback = new CastMemberTooltip(cast, u"", 10, 50, 1, c);
    EXPECT_EQ(fallback->GetFont(), font.get());
    EXPECT_EQ(fallback->GetBoxSize().w, Rendered(u"Text").w + 10);
  }
  Resources::PurgeFont(u"FONT_GONE");
  Resources::GetFontNamesMap().erase(u"FONT_GONE");
  // Left in the table, this entry would give later tests a default font where they expect none,
  // and it would outlast the fixture's font.
  Resources::GetFontsMap().erase(u"FONT_DEFAULT");
}

TEST_F(TooltipTest, HoveringShowsItBesideThePointerAndLeavingFadesItOut) {
  auto config = TipConfig("[bodytext]\nline1=Tip\n");
  auto* picture = new PictureMember(cast, 10, 60, 60, 50, 5, Rgba{0, 0, 200, 255});
  picture->SetTooltipCfg(config.get());
  const int boxH = Rendered(u"Tip").h + 10;

  Mouse(SDL_MOUSEMOTION, 30, 80);
  Run(900);
  EXPECT_EQ(picture->GetTooltip(), nullptr);  // not yet rested long enough
  Run(200);
  ASSERT_NE(picture->GetTooltip(), nullptr);
  CastMember* tip = picture->GetTooltip()->AsMember();
  EXPECT_EQ(tip->GetX(), 35);
  EXPECT_EQ(tip->GetY(), 85 - boxH);
  Run(120);
  // One pixel inside the outline, the background is still being blended over the black stage. Its
  // full red is 255, and the wide bounds keep the check from depending on the exact frame.
  const Rgba half = At(36, 86 - boxH);
  EXPECT_GT(half.r, 40);
  EXPECT_LT(half.r, 220);
  Run(200);
  EXPECT_EQ(At(36, 86 - boxH), kBack);

  // The pointer leaves the member: the tooltip fades out and is hidden.
  Mouse(SDL_MOUSEMOTION, 150, 10);
  Run(300);
  EXPECT_EQ(tip->GetAlpha(), 0);
  EXPECT_FALSE(tip->IsVisible());
  // Black here is the stage itself, since this point lies inside the outline.
  EXPECT_EQ(At(36, 86 - boxH), kTipBlack);

  // Resting again elsewhere on the member brings the same tooltip back there.
  Mouse(SDL_MOUSEMOTION, 50, 100);
  // This covers both the rest period and the 250 ms fade, so the alpha is full again at the end.
  Run(1400);
  EXPECT_EQ(picture->GetTooltip()->AsMember(), tip);
  EXPECT_TRUE(tip->IsVisible());
  EXPECT_EQ(tip->GetX(), 55);
  EXPECT_EQ(tip->GetY(), 105 - boxH);
  EXPECT_EQ(tip->GetAlpha(), 255);
}

}  // namespace
