// The story book on the shell's stage with a stepped clock, over the shipped
// layout and a book of the test's own: free play opens at the last page and
// opens the whole menu; turning pages stays within the chapters reached and
// starts every line again; a line without a next text keeps its "more"
// disabled; chapter 1 keeps the game button off until the guide has run.
// The shipped pictures: every part of the page shows whole, no line runs
// over a fold, the arrows point their ways, the spinning picture sits in a
// plain frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "stagekit2/base/Color.h"
#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/members/CastMemberButton.h"
#include "stagekit2/members/CastMemberTextImage.h"
#include "stagekit2/smart/ScreenObject.h"
#include "stagekit2/smart/SmartScreen.h"
#include "stagekit2/stage/Canvas.h"
#include "stagekit2/stage/Image.h"
#include "tanglor3/minigames/Story.h"
#include "tanglor3/shell/PlayerStats.h"
#include "tests/minigames/MiniGameKit.h"

namespace {

const GameFactory& StoryTable() {
  static const GameFactory table{{{u"Story", &GameFactory::MakeGame<Story>}}};
  return table;
}

const char* const kStoryPuzzles = R"(
[gobals]
program=Story
[globals]
musicCode=21
[Puzzle1]
help1=0
)";

// Chapter 1 with three texts a line; chapter 8's last line with one.
std::string Book() {
  std::string book;
  for (int s = 1; s <= 8; ++s) {
    book += "[s" + std::to_string(s) + "]\nt0=Chapter " + std::to_string(s) + "\n";
    for (int i = 1; i <= 3; ++i) {
      book += "t" + std::to_string(i) + "=Line " + std::to_string(i) + "\n";
      const int texts = s == 8 && i == 3 ? 1 : 3;
      for (int k = 1; k <= texts; ++k)
        book += "x" + std::to_string(10 * i + k) + "=Text " + std::to_string(s) + "." + std::to_string(i) + "." +
                std::to_string(k) + "\n";
    }
  }
  return book;
}

class StoryTest : public gamekit::GameStage {
 protected:
  StoryTest() : GameStage("story", kStoryPuzzles, {"minigames/Book", "interface/MainMenu/BigGloam"}, StoryTable()) {
    sktest::WriteText("cfg/book.cfg", Book());
    Resources::RegisterCfgName(u"CFG_BOOK", u"cfg/book.cfg");
  }
  // From the menu (chapter 8), or as the quest's step that names chapter;
  // the shipped layout as edit leaves it.
  Story* Open(int chapter = 8, const std::function<void(std::string&)>& edit = {}) {
    if (chapter < 8 || edit) {
      std::string shipped = sktest::ReadText(sktest::Content("cfg/minigames/story.cfg"));
      shipped = shipped.substr(shipped.find("[SmartScreen]"));
      if (edit) edit(shipped);
      const std::string quest = chapter < 8 ? "[Control]\nquest=1\nallQuest=1\ns1=1," + std::to_string(chapter) + "\n" : "";
      sktest::WriteText("cfg/minigames/testgame.cfg", kStoryPuzzles + quest + shipped);
    }
    // The menu's pictures, one of which spins in the book's corner.
    script->GetCatalogue().PreloadImages(1000);
    Story* story = Play<Story>(1);
    Run(3000);
    return story;
  }
  void More(Story* story, int line) {
    story->Notify(Object(story, Debug::SPN(u"more", line + 1)), 1, 1, 0);
    Run(400);
  }
  static std::string Shown(CastMemberTextImage* text) { return text ? Text::Narrow(text->GetText()) : "<none>"; }
};

TEST_F(StoryTest, FreePlayOpensAtTheLastPageAndTheWholeMenu) {
  Story* story = Open();
  ASSERT_NE(story, nullptr);
  EXPECT_EQ(story->GetChapterReached(), 8);
  EXPECT_EQ(story->GetCurrentPage(), 8);
  EXPECT_EQ(Shown(story->GetChapterTitle()), "Chapter 8");
  EXPECT_EQ(Option(u"menuUnlock"), "17");
  EXPECT_TRUE(story->GetGameButton()->GetEnabled());
  EXPECT_FALSE(story->GetNext()->GetEnabled()) << "no page after the last reached";
  EXPECT_TRUE(story->GetPrev()->GetEnabled());
}

// From the menu the book opens at the last chapter the player's quest has
// reached: each chapter names the steps done that open it, and once the
// player has completed the quest (the quest's place back at its first step)
// every chapter is open. (A book that names no steps opens at its last
// chapter: the test above.)
TEST_F(StoryTest, FreePlayOpensAtTheChapterThePlayersQuestHasReached) {
  std::string book = Book();
  const int opensAt[] = {0, 0, 1, 3, 5, 9, 14, 22, 25};
  for (int n = 2; n <= Story::kChapters; ++n) {
    const std::string section = "[s" + std::to_string(n) + "]\n";
    book.insert(book.find(section) + section.size(), "steps=" + std::to_string(opensAt[n]) + "\n");
  }
  sktest::WriteText("cfg/book.cfg", book);
  Resources::PurgeCfg(u"CFG_BOOK");
  const struct {
    int place;
    bool completed;
    int chapter;
  } cases[] = {{1, false, 1}, {2, false, 2}, {8, false, 4}, {23, false, 7}, {26, false, 8}, {1, true, 8}};
  for (const auto& c : cases) {
    PlayerStats* stats = script->GetPlayerStats();
    stats->Write(u"game9", u"gameAt", c.place);
    stats->Write(u"game9", u"completed", c.completed ? 1 : 0);
    Story* story = Open();
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(story->GetChapterReached(), c.chapter) << c.place << " " << c.completed;
    EXPECT_EQ(Shown(story->GetChapterTitle()), "Chapter " + std::to_string(c.chapter)) << c.place;
    EXPECT_FALSE(story->GetNext()->GetEnabled()) << "no page after the last reached";
    script->DestroyGame();
  }
}

TEST_F(StoryTest, TurningPagesStaysWithinTheChaptersAndStartsEveryLineAgain) {
  Story* story = Open();
  ASSERT_NE(story, nullptr);
  More(story, 0);
  More(story, 1);
  EXPECT_EQ(Shown(story->GetText(0)), "Text 8.1.2");
  story->TurnPage(9);
  EXPECT_EQ(story->GetCurrentPage(), 8);
  EXPECT_EQ(story->GetLineStep(0), 1);
  EXPECT_EQ(Shown(story->GetText(0)), "Text 8.1.1");
  story->TurnPage(0);
  EXPECT_EQ(story->GetCurrentPage(), 1);
  EXPECT_FALSE(story->GetPrev()->GetEnabled());
  story->Notify(Object(story, u"myNext"), 1, 1, 0);
  EXPECT_EQ(story->GetCurrentPage(), 2);
  EXPECT_EQ(Shown(story->GetChapterTitle()), "Chapter 2");
}

TEST_F(StoryTest, ALineWithoutANextTextKeepsItsMoreButDisabled) {
  Story* story = Open();
  ASSERT_NE(story, nullptr);
  EXPECT_FALSE(story->HasMore(2));
  EXPECT_TRUE(story->GetMore(2)->IsVisible());
  EXPECT_FALSE(story->GetMore(2)->GetEnabled());
  EXPECT_TRUE(story->GetMore(0)->GetEnabled());
  More(story, 0);
  More(story, 0);
  EXPECT_FALSE(story->GetMore(0)->GetEnabled()) << "the third text is the line's last";
}

TEST_F(StoryTest, ChapterOneKeepsTheGameButtonOffUntilTheSixthGuidedStepThenItBlinks) {
  Story* story = Open(1);
  ASSERT_NE(story, nullptr);
  EXPECT_EQ(story->GetChapterReached(), 1);
  EXPECT_EQ(story->GetRevealCounter(), 0);
  for (int line : {0, 0, 1, 1, 2}) {
    EXPECT_FALSE(story->GetGameButton()->GetEnabled()) << story->GetRevealCounter();
    More(story, line);
  }
  EXPECT_EQ(story->GetRevealCounter(), 5);
  EXPECT_FALSE(story->GetGameButton()->GetEnabled());
  More(story, 2);
  EXPECT_EQ(story->GetRevealCounter(), 6);
  EXPECT_TRUE(story->GetGameButton()->GetEnabled());
  bool blinked = false;
  for (int t = 0; t < 10; ++t, Run(100))
    blinked = blinked || story->GetGameButton()->GetFrame() != CastMemberButton::kFrameNormal;
  EXPECT_TRUE(blinked) << "the game button blinks";
}

TEST(StoryBook, TheShippedBookHasEveryChapterAndThreeTextsOnEveryLineOfTheFirst) {
  const std::string path = sktest::Content("cfg/book.cfg");
  ConfigFile book(Text::Widen(path), true, false, true, false);
  for (int s = 1; s <= Story::kChapters; ++s)
    EXPECT_FALSE(book.Value(Debug::SPN(u"s", s), u"t0", u"").Text().empty()) << "chapter " << s;
  // The guide of chapter 1 takes two "more" clicks on every line.
  for (int i = 1; i <= Story::kLines; ++i)
    for (int k = 1; k <= 3; ++k)
      EXPECT_FALSE(book.Value(u"s1", Debug::SPN(u"x", 10 * i + k), u"").Text().empty()) << "x" << 10 * i + k;
}

// What of a member's picture shows (alpha above a faint glow), on the stage.
struct Extent {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // x1, y1 past the last
  bool Empty() const { return x1 <= x0; }
};

Extent ShownOnStage(CastMemberImage* member) {
  constexpr int kFaint = 48;
  Image* image = member->GetImage();
  Canvas* canvas = image->GetCanvas();
  const Rectangle frame = image->GetSrcRect();
  int x0 = frame.w, y0 = frame.h, x1 = -1, y1 = -1;
  for (int y = 0; y < frame.h; ++y)
    for (int x = 0; x < frame.w; ++x)
      if (canvas->GetPixel(frame.x + x, frame.y + y).GetA() > kFaint) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      }
  if (x1 < 0) return {};
  const double sx = static_cast<double>(member->GetScaledWidth()) / frame.w;
  const double sy = static_cast<double>(member->GetScaledHeight()) / frame.h;
  return {member->GetScaledX() + static_cast<int>(x0 * sx), member->GetScaledY() + static_cast<int>(y0 * sy),
          member->GetScaledX() + static_cast<int>(std::ceil((x1 + 1) * sx)),
          member->GetScaledY() + static_cast<int>(std::ceil((y1 + 1) * sy))};
}

int Lightness(const Color& c) { return (c.GetR() + c.GetG() + c.GetB()) / 3; }

TEST_F(StoryTest, EveryPartOfThePageShowsWholeOnTheScreen) {
  Story* story = Open();
  ASSERT_NE(story, nullptr);
  std::vector<std::pair<std::string, CastMemberImage*>> parts = {
      {"chapter title", story->GetChapterTitle()}, {"next", story->GetNext()}, {"previous", story->GetPrev()},
      {"game button", story->GetGameButton()}};
  for (int i = 0; i < Story::kLines; ++i) {
    parts.push_back({"text " + std::to_string(i + 1), story->GetText(i)});
    parts.push_back({"more " + std::to_string(i + 1), story->GetMore(i)});
  }
  for (const auto& [name, member] : parts) {
    ASSERT_NE(member, nullptr) << name;
    ASSERT_TRUE(member->IsVisible()) << name;
    const Extent e = ShownOnStage(member);
    ASSERT_FALSE(e.Empty()) << name;
    EXPECT_GE(e.x0, 0) << name;
    EXPECT_GE(e.y0, 0) << name;
    EXPECT_LE(e.x1, stage->GetStageW()) << name;
    EXPECT_LE(e.y1, stage->GetStageH()) << name << " is cut by the screen's foot";
  }
}

// The buttons below the page stand on the dark band under the book, apart
// from its cover and the cover's gold rim: no pixel of the page's picture
// under a button, or within a few pixels of it, is as light as the cover;
// the Close button stands as far from the screen's foot.
TEST_F(StoryTest, TheButtonsBelowThePageStandClearOfTheCover) {
  Story* story = Open();
  ASSERT_NE(story, nullptr);
  Canvas* paper = story->GetGameScreen()->GetImage()->GetCanvas();
  const int screenX = story->GetGameScreen()->GetX(), screenY = story->GetGameScreen()->GetY();
  // The band's reds stay far below the cover's (70 at its darkest) and its rim's.
  constexpr int kCoverRed = 60;
  constexpr int kApart = 4;
  const std::pair<const char*, CastMemberImage*> buttons[] = {
      {"Close", story->GetGameButton()}, {"next", story->GetNext()}, {"previous", story->GetPrev()}};
  for (const auto& [name, button] : buttons) {
    ASSERT_NE(button, nullptr) << name;
    const Extent e = ShownOnStage(button);
    ASSERT_FALSE(e.Empty()) << name;
    int onCover = 0;
    for (int y = std::max(e.y0 - kApart, 0); y < std::min(e.y1 + kApart, stage->GetStageH()); ++y)
      for (int x = std::max(e.x0 - kApart, 0); x < std::min(e.x1 + kApart, stage->GetStageW()); ++x)
        onCover += paper->GetPixel(x - screenX, y - screenY).GetR() >= kCoverRed;
    EXPECT_EQ(onCover, 0) << "the " << name << " button lies on the book's cover or touches its rim";
  }
  const Extent close = ShownOnStage(story->GetGameButton());
  EXPECT_LE(close.y1 + kApart, stage->GetStageH()) << "the Close button lies on the screen's foot";
  EXPECT_GE(close.x0, kApart) << "the Close button lies on the screen's left edge";
}

// A fold of the book shows as columns of the page darker than the rest of
// the page under a line; the titles and texts must lie on a flat page.
TEST_F(StoryTest, NoLineOfThePageRunsOverAFold) {
  Story* story = Open();
  ASSERT_NE(story, nullptr);
  Image* page = story->GetGameScreen()->GetImage();
  ASSERT_NE(page, nullptr);
  Canvas* paper = page->GetCanvas();
  const int screenX = story->GetGameScreen()->GetX(), screenY = story->GetGameScreen()->GetY();
  constexpr int kFoldDarker = 25;
  for (int i = 0; i < Story::kLines; ++i)
    for (const std::u16string& name : {Debug::SPN(u"title", i + 1), Debug::SPN(u"text", i + 1)}) {
      CastMemberImage* line = Object(story, name)->_member;
      std::vector<int> columns;
      for (int x = line->GetX(); x < line->GetX() + line->GetW(); ++x) {
        int sum = 0;
        for (int y = line->GetY(); y < line->GetY() + line->GetH(); ++y)
          sum += Lightness(paper->GetPixel(x - screenX, y - screenY));
        columns.push_back(sum / std::max(1, line->GetH()));
      }
      ASSERT_FALSE(columns.empty());
      std::vector<int> sorted = columns;
      std::sort(sorted.begin(), sorted.end());
      const int median = sorted[sorted.size() / 2];
      const auto darkest = std::min_element(columns.begin(), columns.end());
      EXPECT_GT(*darkest, median - kFoldDarker)
          << "a fold at x " << line->GetX() + (darkest - columns.begin()) << " under " << Text::Narrow(name);
    }
}

// One arrow picture serves both ways: the next page's arrow is the mirrored
// one, and on the screen each points its way (an arrow's head is narrower
// than its foot).
TEST_F(StoryTest, TheNextArrowIsTheMirroredOneAndEachPointsItsWay) {
  Story* story = Open(2);
  ASSERT_NE(story, nullptr);
  story->TurnPage(1);
  Run(100);
  EXPECT_TRUE(story->GetNext()->GetImage()->IsMirroredHorizontally());
  EXPECT_FALSE(story->GetPrev()->GetImage()->IsMirroredHorizontally());
  // The ink of an arrow in its first and its last third across.
  auto inkAtEnds = [this](CastMemberImage* arrow) {
    const int x0 = arrow->GetScaledX(), y0 = arrow->GetScaledY();
    const int w = arrow->GetScaledWidth(), h = arrow->GetScaledHeight();
    std::vector<int> ink(w, 0);
    for (int x = 0; x < w; ++x)
      for (int y = 0; y < h && y0 + y < stage->GetStageH(); ++y) {
        const sktest::Rgba c = At(x0 + x, y0 + y);
        ink[x] += c.r > 200 && c.g > 200 && c.b > 200;
      }
    const auto first = std::find_if(ink.begin(), ink.end(), [](int n) { return n > 0; });
    const auto last = std::find_if(ink.rbegin(), ink.rend(), [](int n) { return n > 0; }).base();
    const long third = (last - first) / 3;
    return std::make_pair(std::accumulate(first, first + third, 0), std::accumulate(last - third, last, 0));
  };
  const auto [nextFoot, nextHead] = inkAtEnds(story->GetNext());
  EXPECT_GT(nextFoot, nextHead) << "the next page's arrow points right";
  const auto [prevHead, prevFoot] = inkAtEnds(story->GetPrev());
  EXPECT_GT(prevFoot, prevHead) << "the previous page's arrow points left";
}

// The picture spins in the corner, over the ornament: under the circle it
// sweeps the ornament shows one plain colour, no figure of its own.
TEST_F(StoryTest, TheSpinningPictureTurnsOverAPlainFrame) {
  Story* story = Open();
  ASSERT_NE(story, nullptr);
  CastMemberImage* picture = story->GetPicture();
  ASSERT_NE(picture, nullptr);
  CastMemberImage* ornament = Object(story, u"topLeft")->_member;
  const double cx = picture->GetScaledX() + picture->GetScaledWidth() / 2.0;
  const double cy = picture->GetScaledY() + picture->GetScaledHeight() / 2.0;
  // Its corners sweep a circle (the scaled extent is that of the turned picture).
  const double radius = std::hypot(picture->GetW(), picture->GetH()) * picture->GetScale() / 2;
  Canvas* canvas = ornament->GetImage()->GetCanvas();
  int least = 255, most = 0, counted = 0;
  for (int y = static_cast<int>(cy - radius); y <= cy + radius; ++y)
    for (int x = static_cast<int>(cx - radius); x <= cx + radius; ++x) {
      const int ox = x - ornament->GetX(), oy = y - ornament->GetY();
      if (std::hypot(x - cx, y - cy) > radius || ox < 0 || oy < 0 || ox >= canvas->GetW() || oy >= canvas->GetH())
        continue;
      const Color c = canvas->GetPixel(ox, oy);
      if (c.GetA() < 250) continue;
      least = std::min(least, Lightness(c)), most = std::max(most, Lightness(c));
      ++counted;
    }
  EXPECT_GT(counted, 0) << "the ornament frames the picture";
  EXPECT_LT(most - least, 40) << "a figure of the ornament under the spinning picture at " << cx << "," << cy << " r " << radius;
}

// The first from after the text's first after, renamed to to.
void Rename(std::string& text, const std::string& from, const std::string& to, const std::string& after = "") {
  if (const size_t at = text.find(from, text.find(after)); at != std::string::npos) text.replace(at, from.size(), to);
}

// What the book's files lack is named in the log once, and the book goes on
// where a player can still close it: a book of fewer chapters opens at its
// last; a title or a line's first text left out leaves its place empty; a
// first chapter without the texts or the "more" buttons its guide leads
// through opens with the game button usable; a layout without the game
// button leaves the pause.
TEST_F(StoryTest, WhatTheFilesLackIsNamedOnceAndTheBookGoesOn) {
  struct Case {
    const char* name;
    int chapter;
    std::function<void(std::string& book, std::string& layout)> breakIt;
    std::string line;  // empty: the files are whole, nothing is said
    int page;
    bool gameButton;  // usable at once
  };
  const std::vector<Case> cases = {
      {"whole", 8, [](std::string&, std::string&) {}, "", 8, true},
      {"five chapters", 8, [](std::string& b, std::string&) { b = b.substr(0, b.find("[s6]")); },
       "cfg/book.cfg has no [s6]: the book opens at chapter 5, its last", 5, true},
      {"a title left out", 8, [](std::string& b, std::string&) { Rename(b, "t2=Line 2\n", "\n", "[s8]"); },
       "cfg/book.cfg [s8] t2 is missing: the page shows nothing there", 8, true},
      {"a first text left out", 8, [](std::string& b, std::string&) { Rename(b, "x31=Text 8.3.1\n", "\n"); },
       "cfg/book.cfg [s8] x31 is missing: the page shows nothing there", 8, true},
      {"a guide's text left out", 1, [](std::string& b, std::string&) { Rename(b, "x23=Text 1.2.3\n", "\n"); },
       "cfg/book.cfg [s1] x23 is missing: chapter 1 opens without its guide", 1, true},
      {"no game button", 8, [](std::string&, std::string& l) { Rename(l, "whoAmI=gameButton", "whoAmI=gameKnob"); },
       "testgame.cfg has no object whoAmI=gameButton: the book shows without it (Escape pauses it)", 8, false},
      {"no \"more\" buttons", 1, [](std::string&, std::string& l) { Rename(l, "whoAmI=moreXXX", "whoAmI=lessXXX"); },
       "testgame.cfg lacks a \"more\" object: chapter 1 opens without its guide", 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string book = Book(), layout;
    c.breakIt(book, layout);
    sktest::WriteText("cfg/book.cfg", book);
    Resources::PurgeCfg(u"CFG_BOOK");
    Resources::PurgeCfg(u"CFG_testgame");
    const size_t mark = sktest::LogText().size();
    Story* story = Open(c.chapter, [&c](std::string& l) {
      std::string unused;
      c.breakIt(unused, l);
    });
    ASSERT_NE(story, nullptr);
    const std::string log = sktest::LogText().substr(mark);
    if (c.line.empty()) {
      EXPECT_EQ(log.find("is missing"), std::string::npos) << log;
      EXPECT_EQ(log.find("has no "), std::string::npos) << log;
    } else {
      EXPECT_NE(log.find(c.line), std::string::npos) << log;
    }
    EXPECT_EQ(story->GetCurrentPage(), c.page);
    if (c.gameButton) {
      EXPECT_TRUE(story->GetGameButton()->GetEnabled());
    }
    script->DestroyGame();
    Frame();
  }
}

}  // namespace
