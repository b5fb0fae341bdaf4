// The story book on the shell's stage with a stepped clock, over the shipped
// layout and a book of the test's own: free play opens at the last page and
// opens the whole menu; turning pages stays within the chapters reached and
// starts every line again; a line without a next text keeps its "more"
// disabled; chapter 1 keeps the game button off until the guide has run.
#include <gtest/gtest.h>

#include <string>

#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/members/CastMemberButton.h"
#include "stagekit2/members/CastMemberTextImage.h"
#include "tanglor3/minigames/Story.h"
#include "tests/minigames/MiniGameKit.h"

namespace {

const GameFactory& StoryTable() {
  static const GameFactory table{{{u"Story", &GameFactory::MakeGame<Story>}}};
  return table;
}

const char* const kPuzzles = R"(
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
  StoryTest() : GameStage("story", kPuzzles, {"minigames/Book"}, StoryTable()) {
    sktest::WriteText("cfg/book.cfg", Book());
    Resources::RegisterCfgName(u"CFG_BOOK", u"cfg/book.cfg");
  }
  // From the menu (chapter 8), or as the quest's step that names chapter.
  Story* Open(int chapter = 8) {
    if (chapter < 8) {
      const std::string shipped = sktest::ReadText(sktest::Content("cfg/minigames/story.cfg"));
      sktest::WriteText("cfg/minigames/testgame.cfg", std::string(kPuzzles) + "[Control]\nquest=1\nallQuest=1\ns1=1," +
                                                         std::to_string(chapter) + "\n" +
                                                         shipped.substr(shipped.find("[SmartScreen]")));
    }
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

}  // namespace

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
