/*
 * Builds dialogs from definitions written as text and checks how they are sized, placed, filled
 * with text and painted, then how a rules dialog turns its pages. BuildFrom parses a text, creates
 * the dialog on the fixture's cast and initialises it from a named section; most tests then only
 * read the result. Keys in the dialog section are shared defaults that are read before those in
 * the own section, which matters for margins. The rules tests also show the dialog and click it
 * through the stage.
 */
#include <gtest/gtest.h>

#include "stagekit2/core/StringUtils.h"
#include "stagekit2/dialogs/CastMemberDialogResizable.h"
#include "stagekit2/dialogs/ControlBackground.h"
#include "stagekit2/dialogs/MenuDialog.h"
#include "stagekit2/dialogs/RulesDialog.h"
#include "tests/dialogs/ControlKit.h"

namespace {

using dialogkit::ControlStage;

// A definition with a frame of 8-pixel tiles (IMG_T_FRAME) and the given dialog keys and controls.
std::string FramedLayout(const std::string& dialogKeys, const std::string& own = "",
                       const std::string& more = "") {
  // With these tiles a width is a multiple of 8 and a height is 4 for the header plus a multiple
  // of 8. The two buttons are defined in each layout but belong to a dialog only when a test lists
  // them through the last argument.
  return "[dialog]\ncontrols=list\nfont=FONT_T\n" + dialogKeys + "\n[own]\ncontrols=list\n" + own +
         "\n[list]\na=frame\n" + more + "\n[frame]\ntype=background\nimg=IMG_T_FRAME\ntilecols=3\ntilerows=3\n"
         "headerheight=4\n[ok]\ntype=button\nimg=IMG_T_BUTTON\npos=-1,-1\n[no]\ntype=button\nimg=IMG_T_BUTTON\n"
         "pos=-1,-1\n";
}

// Adds building from text to the control stage. The dialog class is a template argument, so menu
// and rules dialogs are made the same way.
struct Resizable : ControlStage {
  template <typename Kind = CastMemberDialogResizable>
  Kind* BuildFrom(const std::string& text, const std::u16string& section = u"own") {
    // Kept for the rest of the test, as the dialog is given a plain pointer. Held by pointer, a
    // definition stays in place when the vector grows.
    configs.push_back(ControlStage::Definition(text));
    auto* dialog = new Kind(configs.back().get(), cast, 9, nullptr);
    // Set before Init, so that what is logged during the layout gets into the log that tests
    // search.
    dialog->SetDebugFlag(true);
    dialog->SetLogLevel(5);  // its level-1 lines too
    dialog->Init(configs.back().get(), section);
    return dialog;
  }
  std::vector<std::unique_ptr<ConfigFile>> configs;
};

TEST_F(Resizable, SizesAreWholeTilesAndMinsizeComesFirst) {
  // A w or h of 0 means that no exact size is expected and only the whole-tile rule is checked.
  struct Case {
    std::string keys;
    int w, h;
  } cases[] = {
      {"minsize=100,40\nmargin=0", 104, 44},  // 100 -> 13 tiles; 40 - 4 header -> 5 tiles
      {"minsize=96,36\nmargin=0", 96, 36},
      {"minsize=10,10\nmargin=20", 0, 0},
  };
  for (const Case& c : cases) {
    // For 100 x 40 the width rounds up from 12.5 to 13 tiles, 104. The height without its header
    // is 36, or 4.5 tiles, so 5 tiles and the header make 44. The second case, 96 x 36, already
    // fits and stays.
    CastMemberDialogResizable* dialog = BuildFrom(FramedLayout(c.keys));
    EXPECT_EQ(dialog->GetW() % 8, 0) << c.keys;
    EXPECT_EQ((dialog->GetH() - 4) % 8, 0) << c.keys;
    if (c.w) {
      EXPECT_EQ(dialog->GetW(), c.w) << c.keys;
    }
    if (c.h) {
      EXPECT_EQ(dialog->GetH(), c.h) << c.keys;
    }
  }
}

TEST_F(Resizable, PositionCentresOnTheApplicationWindow) {
  // -1 centres an axis in the 640 x 480 window, giving 272 and 222 here. Each axis is decided
  // alone, as the dialog at x = 10 shows.
  CastMemberDialogResizable* centred = BuildFrom(FramedLayout("pos=-1,-1\nminsize=96,36\nmargin=0"));
  EXPECT_EQ(centred->GetX(), (640 - 96) / 2);
  EXPECT_EQ(centred->GetY(), (480 - 36) / 2);
  CastMemberDialogResizable* left = BuildFrom(FramedLayout("pos=10,-1\nminsize=96,36\nmargin=0"));
  EXPECT_EQ(left->GetX(), 10);
  EXPECT_EQ(left->GetY(), (480 - 36) / 2);
}

TEST_F(Resizable, TheFirstSectionsMarginFillsAllFour) {
  // The shared margin of 30 fills all four sides, then the own section replaces just the left one.
  CastMemberDialogResizable* shared = BuildFrom(FramedLayout("margin=30", "marginleft=5"));
  EXPECT_EQ(shared->GetMarginRight(), 30);
  EXPECT_EQ(shared->GetMarginTop(), 30);
  EXPECT_EQ(shared->GetMarginLeft(), 5);
  CastMemberDialogResizable* own = BuildFrom(FramedLayout("", "margin=30"));
  // Here margin stands in the own section: it changes the margin itself, but the sides were filled
  // before and keep 20.
  EXPECT_EQ(own->GetMarginLeft(), 20) << "the own section's margin comes too late";
  EXPECT_EQ(own->GetMargin(), 30);
}

TEST_F(Resizable, TextBreaksAfterTheWordThatPassesTheShortestFullLine) {
  Font* font = Resources::GetFont(u"FONT_T");
  // Breaks into three lines: "aa bbbbbbbbbbbb", "cc dd" and "ee". The first break comes from the
  // width, the second from the @.
  CastMemberDialogResizable* dialog = BuildFrom(FramedLayout("shortestfullline=60", "text=aa bbbbbbbbbbbb cc dd@ee"));
  const std::u16string text = dialog->GetText();
  ASSERT_NE(text.find(u'\n'), std::u16string::npos);
  const std::u16string first = text.substr(0, text.find(u'\n'));
  EXPECT_EQ(first, u"aa bbbbbbbbbbbb") << "the word passing 60 stays on the line it passes";
  // Makes sure the line really is wider than 60 in this font; otherwise the break would not show
  // the rule.
  EXPECT_GT(StringUtils::TextDim(first, font).w, 60);
  ASSERT_NE(dialog->GetTextItem(0), nullptr);
  EXPECT_EQ(dialog->GetTextItem(0)->GetText(), u"aa bbbbbbbbbbbb");
  EXPECT_EQ(dialog->GetTextItem(2)->GetText(), u"ee") << "@ is a line break";
  // Items are numbered by line from 0, so after three lines index 3 gives null.
  EXPECT_EQ(dialog->GetTextItem(3), nullptr);
}

TEST_F(Resizable, TooManyLinesAreCutAndLogged) {
  CastMemberDialogResizable* dialog =
      BuildFrom(FramedLayout("shortestfullline=1\nmaxlines=2", "text=one two three four five"));
  // At a shortest line of 1 each word passes the limit and gets a line of its own. Of five such
  // lines, three stay, with two breaks between them.
  EXPECT_EQ(dialog->GetText(), u"one\ntwo\nthree");
  EXPECT_NE(sktest::LogText().find("Text in CastMemberDialogResizable exceeded space to provided to display it."),
            std::string::npos);
}

TEST_F(Resizable, CombinedTextLeavesNoTextItems) {
  CastMemberDialogResizable* dialog = BuildFrom(FramedLayout("", "text=Drawn in\ntextcombine=1"));
  EXPECT_EQ(dialog->GetTextItem(0), nullptr);
  // The frame is a listed control too, yet it does not count among the items.
  EXPECT_TRUE(dialog->GetItems().empty());
}

TEST_F(Resizable, AColumnWithoutButtonsIsMinusTheGapHigh) {
  CastMemberDialogResizable* dialog = BuildFrom(FramedLayout("orientation=1\nbuttonspacebetween=8"));
  // Both start at -1, a value neither may end with, so the checks show that the call wrote them.
  int w = -1, h = -1;
  dialog->CalculateButtonDims(w, h);
  EXPECT_EQ(w, 0);
  // In keeping with one gap fewer than there are buttons: (0 - 1) * 8 = -8.
  EXPECT_EQ(h, -8);
}

TEST_F(Resizable, AMenuDialogFillsItsRowFromTheRight) {
  auto* menu = BuildFrom<MenuDialog>(FramedLayout("orientation=2\nmarginbottom=10\nminsize=200,80", "", "b=ok\nc=no"));
  ASSERT_EQ(menu->GetButtons().size(), 2u);
  DialogItem* first = menu->GetButtons()[0];
  DialogItem* second = menu->GetButtons()[1];
  EXPECT_GT(first->GetX(), second->GetX()) << "the first listed stands rightmost";
  // The margin of 10 and 20 for the button put its top 30 above the dialog's lower edge.
  EXPECT_EQ(first->GetY(), menu->GetH() - 10 - 20);
}

TEST_F(Resizable, TheFramePaintedTileByTileEqualsOneBuiltFromTheTiles) {
  CastMemberDialogResizable* dialog = BuildFrom(FramedLayout("minsize=40,36\nmargin=0"));
  Image* back = dialog->GetBackImage();
  ASSERT_NE(back, nullptr);
  const int w = dialog->GetW(), h = dialog->GetH(), header = 4;
  ASSERT_EQ(w, 40);
  ASSERT_EQ(h, 36);
  // Tells which of the nine tiles a pixel should come from. Corners appear once and the middle
  // tiles repeat: in a width of 40, x 0 to 7 is column 0, 8 to 31 column 1, 32 to 39 column 2.
  // Rows start below the header, so y 4 to 11 is row 0 and 28 to 35 is row 2.
  auto tileAt = [&](int x, int y) {
    const int column = x < 8 ? 0 : x >= w - 8 ? 2 : 1;
    const int row = y < header + 8 ? 0 : y >= h - 8 ? 2 : 1;
    return TileColour(column, row);
  };
  // Counted rather than checked pixel by pixel, so a wrong frame gives one failure instead of up
  // to 1280. The header strip is left out and only red is compared.
  int wrong = 0;
  for (int y = header; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (sktest::PixelAt(back->GetCanvas()->GetSurface(), x, y).r != tileAt(x, y).r) ++wrong;
  EXPECT_EQ(wrong, 0);
}

TEST_F(Resizable, AFrameLoadedAsTheGameLoadsItIsOpaqueInsideAndClearAtItsKeyedCorner) {
  // The game's frame: a picture file without alpha, in the screen's format
  // (whose fourth byte is unused), keyed by its top-left pixel, painted with
  // alpha-blended dialog backgrounds.
  SDL_Surface* file = sktest::MakeSurface32(24, 24, false);
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x) sktest::Paint(file, x, y, x == 0 && y == 0 ? dialogkit::kKey : TileColour(x / 8, y / 8));
  ASSERT_EQ(SDL_SaveBMP(file, "frame.bmp"), 0);
  SDL_FreeSurface(file);
  // The default format is shared by all canvases, so the old one is kept and put back. The
  // screen's format has to be set before the picture is loaded.
  SDL_PixelFormat* before = Canvas::GetDefaultPixelFormat();
  Canvas::SetDefaultPixelFormat(stage->GetSurface()->format);
  ASSERT_NE(Resources::CreateNewImageResource(u"IMG_T_LOADED", u"frame.bmp,3,3"), nullptr);
  // A switch for the whole class, on only while this dialog is built so that later tests do not
  // inherit it.
  CastMemberDialog::EnableAlphaBlendedDialogBackgrounds(true);
  auto* dialog = BuildFrom(
      "[own]\ncontrols=list\nminsize=40,40\nmargin=0\n[list]\na=frame\n[frame]\ntype=background\n"
      "img=IMG_T_LOADED\ntilecols=3\ntilerows=3\nheaderheight=0\n");
  CastMemberDialog::EnableAlphaBlendedDialogBackgrounds(false);
  Canvas::SetDefaultPixelFormat(before);
  auto* frame = static_cast<ControlBackground*>(dialog->GetBackgroundControl());
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->IsKeyed()) << "see-through by the sheet, before any frame has a key";
  EXPECT_EQ(frame->GetFillColor(), Color(255, 0, 255, 255));
  SDL_Surface* back = dialog->GetBackImage()->GetCanvas()->GetSurface();
  // The dialog is 40 wide without a header, so (20, 20) lies in the repeated middle tile and (3,
  // 20) in the left edge.
  EXPECT_EQ(sktest::PixelAt(back, 20, 20), TileColour(1, 1)) << "the interior is opaque";
  EXPECT_EQ(sktest::PixelAt(back, 3, 20), TileColour(0, 1));
  EXPECT_EQ(sktest::PixelAt(back, 0, 0).a, 0) << "the keyed corner is clear";
  cast->SafeDelete(dialog);  // before its sheet goes
  // Gives the cast a frame to carry out the deletion before the picture is purged.
  Frame();
  Resources::PurgeImageResource(u"IMG_T_LOADED");
}

TEST_F(Resizable, WithoutAFrameTheDialogIsFilledAndSaysSo) {
  auto* dialog = BuildFrom("[dialog]\ncontrols=list\nfont=FONT_T\nminsize=30,20\nmargin=0\n[list]\n");
  // Without a frame there are no 8-pixel tiles to round to: 30 stays 30 instead of becoming 32.
  EXPECT_EQ(dialog->GetW(), 30) << "tiles of 1 x 1";
  EXPECT_EQ(sktest::PixelAt(dialog->GetBackImage()->GetCanvas()->GetSurface(), 5, 5).b, 9);
  EXPECT_NE(sktest::LogText().find("has no background control with a frame picture"), std::string::npos);
}

TEST_F(Resizable, TextWithoutAnyFontIsLeftOut) {
  // Neither the section nor anything before it names a font, so the text cannot be measured. It is
  // dropped and logged, and the dialog is still built.
  auto* dialog = BuildFrom("[dialog]\ncontrols=list\ntext=Nothing to measure it with\n[list]\n", u"dialog");
  EXPECT_EQ(dialog->GetText(), u"");
  EXPECT_EQ(dialog->GetTextItem(0), nullptr);
  EXPECT_NE(sktest::LogText().find("no font to measure it in"), std::string::npos);
}

TEST_F(Resizable, MarkupMakesLinesStylesAndALink) {
  auto* dialog = BuildFrom(FramedLayout("minsize=300,200"));
  Font* font = Resources::GetFont(u"FONT_T");
  dialog->SetHTMLText(u"<H>Head</H><BR>plain<BR><B>bold</B>", u"more", Color(255, 255, 255, 255), Pt(0, 0), font,
                      nullptr);
  std::vector<std::u16string> texts;
  for (DialogItem* item : dialog->GetItems()) texts.push_back(item->GetText());
  // One item per line in reading order, with the tags gone and no empty item from the breaks. The
  // link text comes last, as a clickable item with an id of its own.
  EXPECT_EQ(texts, (std::vector<std::u16string>{u"Head", u"plain", u"bold", u"more"}));
  EXPECT_EQ(dialog->GetItems().back()->GetID(), 5);
  EXPECT_EQ(dialog->GetItems().back()->GetType(), DIK_CLICKABLETEXT);
}

// ---------------------------------------------------------------- rules

std::string Rules(int pages, const std::string& extra = "") {
  std::string text =
      "[dialog]\ncontrols=list\nfont=FONT_T\n[list]\na=frame\n[frame]\ntype=background\nimg=IMG_T_FRAME\n"
      "tilecols=3\ntilerows=3\n[background]\nrulesimg=IMG_T_SPIN\nrulesimgspos=10,40\npages=" +
      std::to_string(pages) +
      "\n[title]\npos=10,10\nwidth=200\nfont=FONT_T\n[text]\npos=60,40\ndim=150,60\nfont=FONT_T\n"
      "[donebutton]\nimg=IMG_T_BUTTON\npos=200,120\n[nextbutton]\nimg=IMG_T_BUTTON\npos=100,120\n"
      "[prevbutton]\nimg=IMG_T_BUTTON\npos=10,120\n";
  // Page sections are numbered from 1, so zero pages write none at all.
  for (int n = 1; n <= pages; ++n)
    text += "[page" + std::to_string(n) + "]\ntitle=Title " + std::to_string(n) + "\nrule=Rule " +
            std::to_string(n) + "\n";
  return text + extra;
}

struct RulesPages : Resizable {
  // These layouts have no own section, so the dialog section is used. Clicks count only once the
  // dialog is shown and the press lock is over.
  RulesDialog* Open(const std::string& text) {
    auto* rules = BuildFrom<RulesDialog>(text, u"dialog");
    rules->Show(0, 0, -1, -1, false, 200);
    PastPressLock();
    return rules;
  }
};

TEST_F(RulesPages, OnePageHasNoPaging) {
  RulesDialog* rules = Open(Rules(1));
  EXPECT_EQ(rules->GetNextItem(), nullptr);
  EXPECT_EQ(rules->GetPrevItem(), nullptr);
  ASSERT_NE(rules->GetDoneItem(), nullptr);
  // Done keeps id 1 even when it is the only button.
  EXPECT_EQ(rules->GetDoneItem()->GetID(), 1);
}

TEST_F(RulesPages, NextAndPreviousTurnThePages) {
  RulesDialog* rules = Open(Rules(3));
  DialogItem* next = rules->GetNextItem();
  DialogItem* previous = rules->GetPrevItem();
  ASSERT_TRUE(next && previous);
  EXPECT_TRUE(previous->GetInactive());
  EXPECT_FALSE(next->GetInactive());
  // Items are placed relative to the dialog; 5 pixels in from the corner is enough to hit a
  // button.
  auto click = [&](DialogItem* item) { Click(rules->GetX() + item->GetX() + 5, rules->GetY() + item->GetY() + 5); };
  click(next);
  click(next);
  // Two clicks lead from page 1 to page 3, the last, where Next goes inactive. The picture's
  // frames count from 0, so page 3 shows frame 2.
  EXPECT_EQ(rules->GetPage(), 3);
  EXPECT_TRUE(next->GetInactive());
  EXPECT_EQ(rules->GetTitleItem()->GetText(), u"Title 3");
  EXPECT_EQ(rules->GetImageItem()->GetFrame(), 2);
  click(previous);
  EXPECT_EQ(rules->GetPage(), 2);
  EXPECT_FALSE(next->GetInactive());
  EXPECT_FALSE(previous->GetInactive());
  EXPECT_EQ(rules->GetTitleItem()->GetText(), u"Title 2");
  EXPECT_EQ(rules->GetImageItem()->GetFrame(), 1);
  click(rules->GetDoneItem());
  EXPECT_EQ(cast->GetDialog(), nullptr);
  Run(50);  // faded out and off the stage: its owner deletes it
  cast->SafeDelete(rules);
}

TEST_F(RulesPages, NoPagesShowOneEmptyPage) {
  RulesDialog* rules = Open(Rules(0));
  // A count of 0 is raised to 1. No page section exists for it, so its title and rule are empty.
  EXPECT_EQ(rules->GetPageCount(), 1);
  EXPECT_EQ(rules->GetNextItem(), nullptr);
  EXPECT_EQ(rules->GetRuleItem(), nullptr) << "an empty rule makes no text box";
}

TEST_F(RulesPages, AMissingPictureOrRuleIsSkippedWhenPaging) {
  std::string text = Rules(2);
  // The lengths 19 and 11 are those of the texts searched for; if a text changes, its number must
  // follow. Only page 1 loses its rule.
  text.replace(text.find("rulesimg=IMG_T_SPIN"), 19, "rulesimg=IMG_T_NONE");
  text.replace(text.find("rule=Rule 1"), 11, "rule=");
  RulesDialog* rules = Open(text);
  EXPECT_EQ(rules->GetImageItem(), nullptr);
  EXPECT_EQ(rules->GetRuleItem(), nullptr);
  DialogItem* next = rules->GetNextItem();
  // Page 2 does have a rule, but page 1 made no box for it, and there is no picture either.
  // Turning the page must do without both and still change the title.
  Click(rules->GetX() + next->GetX() + 5, rules->GetY() + next->GetY() + 5);
  EXPECT_EQ(rules->GetPage(), 2);
  EXPECT_EQ(rules->GetTitleItem()->GetText(), u"Title 2");
}

}  // namespace
