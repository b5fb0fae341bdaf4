#pragma once
// The story book: one page per chapter, each a chapter title and three lines
// whose texts the player steps through with the line's "more" button. In a
// quest the book opens at the chapter reached and leafs back through the
// earlier ones; outside a quest at the chapter the player's quest has
// reached (each chapter names the quest steps that open it), all eight
// once the player has completed the quest. Chapter 1
// guides the player: its "more" buttons appear one at a time and the game
// button, which ends the book, only once the guide has run through. There
// is no puzzle: the game button ends the screen. What the book's files lack
// (a chapter, a text, an object of the layout) is named in the log once,
// and the book goes on without it.
#include <array>
#include <string>

#include "tanglor3/shell/MiniGame.h"

class CastMemberButton;
class CastMemberImage;
class CastMemberTextImage;
class ConfigFile;

class Story : public MiniGame {
 public:
  static constexpr int kLines = 3;
  static constexpr int kChapters = 8;
  // The guide's last step: the game button can be used.
  static constexpr int kGuideDone = 6;
  enum StoryState {
    kOpen = kFirstGameState,
    kSecondHelp = kFirstGameState + 1,
    kPageStep = kFirstGameState + 2,
  };
  // The page sequence: lay out, arrows in; after a "more", lay out again.
  static constexpr int kLayOut = 1;
  static constexpr int kArrowsIn = 2;
  static constexpr int kMoreWait = 41;
  static constexpr int kMoreLayOut = 42;
  // Help topics of chapter 1.
  static constexpr int kFirstHelp = 70;
  static constexpr int kSecondHelpTopic = 71;

  explicit Story(MyScript* script);
  ~Story() override;

  // The spinning picture leaves with the game.
  void ClearPieces(bool final) override;
  void Initialize() override;
  void NewPuzzle() override;
  void StartPlay() override;
  void DoState(int state) override;
  void Engage(ScreenObject* object) override;
  bool Notify(ScreenObject* object, int value, int kind, int action) override;
  // No puzzle, a book to read: leaving it throws no board away, and asks nothing.
  bool PuzzleInPlay() const override { return false; }

  void ShowPage();
  // Page n, kept within 1 to the chapter reached; every line from its start.
  void TurnPage(int page);
  void PageStep(int step);
  void ResetMore();
  void RevealStep();

  // ---- what tests and the scripted player read ----
  int GetChapterReached() const { return chapterReached; }
  int GetCurrentPage() const { return currentPage; }
  int GetLineStep(int line) const { return lineStep[line]; }
  bool HasMore(int line) const { return hasMore[line] != 0; }
  int GetRevealCounter() const { return revealCounter; }
  CastMemberButton* GetMore(int line) const { return mores[line]; }
  CastMemberButton* GetNext() const { return myNext; }
  CastMemberButton* GetPrev() const { return myPrev; }
  CastMemberButton* GetGameButton() const { return gameButton; }
  CastMemberTextImage* GetText(int line) const { return texts[line]; }
  CastMemberTextImage* GetChapterTitle() const { return chapterTitle; }
  CastMemberImage* GetPicture() const { return picture; }

 private:
  // The page: each line's row, its title, text and "more" button along it,
  // and the chapter's name at the foot; the fades, and the game button's blinks.
  static constexpr int kLineY[Story::kLines] = {255, 465, 675};
  static constexpr int kTitleX = 273;
  static constexpr int kTitleRise = 90;
  static constexpr int kTextX = 457;
  static constexpr int kMoreX = 880;
  static constexpr int kChapterX = 512;
  static constexpr int kChapterY = 750;
  static constexpr int kTitleAlpha = 192;
  static constexpr int kTextFadeMs = 300;
  static constexpr int kMoreFadeMs = 250;
  static constexpr int kGuideFadeMs = 1000;
  static constexpr int kBlinks = 10;
  static constexpr int kBlinkMs = 300;

  // The spinning menu picture in the corner, with a badge drawn on.
  static constexpr int kPicturePriority = 10;
  static constexpr int kPictureShownPriority = 85;
  static constexpr int kPictureX = 46;
  static constexpr int kPictureY = 60;
  static constexpr float kPictureScale = 0.33f;
  static constexpr float kSpinStep = -15.0f;
  static constexpr int kSpinMs = 50;
  static constexpr int kMenuPictures = 20;
  static constexpr int kBadges = 21;
  static constexpr int kBadgeAt = 50;

  // The wait before the page's next step.
  static constexpr int kStepMs = 10;

  // The text of the current page; a key the page needs is named when missing.
  std::u16string BookText(const std::u16string& key, bool needed = false);
  // The chapters the book holds of those reached; chapter 1's guide when
  // the book carries the texts it leads through.
  int ChaptersInTheBook(int reached);
  // The last chapter the player's quest has reached: a chapter opens once
  // the steps done reach its [s<n>] "steps"; every one once it is complete.
  int ChapterOfTheQuest();
  bool GuideTextsThere();
  void ReportMissingObjects();
  void Tell(ConfigFile* file, const std::u16string& what);
  void MakePicture();
  void PlayClick();

  ConfigFile* book = nullptr;
  int chapterReached = kChapters;
  int currentPage = kChapters;
  std::array<int, kLines> lineStep{};
  std::array<int, kLines> hasMore{};
  int revealLine = -2;
  int revealCounter = kGuideDone;
  int moreClickable = 1;
  int pageStep = 0;
  CastMemberImage* picture = nullptr;
  CastMemberTextImage* chapterTitle = nullptr;
  std::array<CastMemberTextImage*, kLines> titles{};
  std::array<CastMemberTextImage*, kLines> texts{};
  std::array<CastMemberButton*, kLines> mores{};
  CastMemberButton* myNext = nullptr;
  CastMemberButton* myPrev = nullptr;
  CastMemberButton* gameButton = nullptr;
};
