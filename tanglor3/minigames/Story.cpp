/*
 * Shows a book of chapters that the player leafs through, bringing up each line's texts one after
 * the other. The constructor settles how far the book can be read, Engage collects the layout's
 * members, and StartPlay sets off a timed sequence in which PageStep lays out the page and then
 * brings in the arrows. Clicks arrive in Notify, which turns the page or moves one line on; both
 * lead to ShowPage, which draws from currentPage, lineStep and revealLine. Each ShowPage also
 * moves revealCounter on, which drives the first chapter's guide and frees the game button.
 */
#include "tanglor3/minigames/Story.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "stagekit2/base/Color.h"
#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/ConfigRange.h"
#include "stagekit2/core/LogOnce.h"
#include "stagekit2/core/RuntimeRandom.h"
#include "stagekit2/core/TextFormat.h"
#include "stagekit2/members/CastMemberButton.h"
#include "stagekit2/members/CastMemberImage.h"
#include "stagekit2/members/CastMemberTextImage.h"
#include "stagekit2/smart/ScreenObject.h"
#include "stagekit2/smart/SmartScreen.h"
#include "stagekit2/stage/Cast.h"
#include "stagekit2/stage/Image.h"
#include "stagekit2/stage/Resources.h"
#include "stagekit2/stage/Sound.h"
#include "tanglor3/shell/LayoutNames.h"
#include "tanglor3/shell/MenuScreenMembers.h"
#include "tanglor3/shell/MiniScript.h"
#include "tanglor3/shell/MyScript.h"
#include "tanglor3/shell/PlayerStats.h"

namespace {

namespace story {

// The drop shadows of the lines' titles and texts.
const Color kTitleShadow(0, 255, 0);
const Color kTextShadow(255, 255, 255);
constexpr int kShadowAlpha = 128;

}  // namespace story

// The arrows and the game button along the bottom.
constexpr int kPrevX = 320;
constexpr int kNextX = 704;
constexpr int kButtonsY = 756;
// The game button in the middle of the band below the cover, its left end
// under the cover's left edge: clear of the cover's rim and of the screen's
// edge alike.
constexpr int kGameButtonX = 81;
constexpr int kGameButtonY = 752;
constexpr float kArrowScale = 0.5f;
constexpr int kArrowFadeMs = 1500;

// Menu entries the book opens: the second chapter, and the last.
constexpr int kUnlockSecond = 15;
constexpr int kUnlockAll = 17;

}  // namespace

Story::Story(MyScript* script) : MiniGame(script) {
  SetName(u"Story");
  book = Resources::GetCfg(u"CFG_BOOK");
  const int reached = std::max(1, questMode ? script->GetFlow().gamePuzzle : ChapterOfTheQuest());
  chapterReached = ChaptersInTheBook(reached);
  currentPage = chapterReached;
  // Each ShowPage adds one before the counter is looked at, so -1 makes the first layout step 0 of
  // the guide, while a start at kGuideDone has the game button usable from the first layout.
  revealCounter = chapterReached > 1 || !GuideTextsThere() ? kGuideDone : -1;
  ResetMore();
  MakePicture();
  // Tests reached, not chapterReached: a book with too few chapters still unlocks the menu
  // entries.
  if (reached == 2) script->UnlockMenu(kUnlockSecond);
  if (reached == kChapters) script->UnlockMenu(kUnlockAll);
}

Story::~Story() {
  destroying = 1;
  ClearPieces(true);
}

// Only the final clearing drops the picture. The pointer is nulled afterwards, so a second final
// call returns at once.
void Story::ClearPieces(bool final) {
  if (!final || !picture) return;
  // The cast deletes it once it has left, at the end of the frame.
  if (picture->GetCast())
    picture->SetCast(nullptr);
  else
    delete picture;
  picture = nullptr;
}

void Story::MakePicture() {
  ImageResource* sheet = myScript->GetGloamImage(RuntimeRandom::Next() % kMenuPictures + 1);
  const int badge = RuntimeRandom::Next() % kBadges + 1;
  // The menu's pictures come in while the menu idles: none yet, no picture.
  if (!sheet) return;
  // A frame of its own: the badge must not mark the menu's picture.
  picture = new CastMemberImage(cast, new Image(sheet, 0, 0, false, true), 0, 0, kPicturePriority, true);
  picture->DeleteOnRemovedFromCast(true);
  if (CastMemberImage* shadow = myScript->GetMenuMembers().shadows[badge - 1]) {
    shadow->SetFrame(1, 0);
    picture->BlitInto(shadow->GetImage(), kBadgeAt, kBadgeAt);
  }
  picture->CenterAt(kPictureX, kPictureY, false);
  picture->SetRotation(0.0f);
  picture->SetScale(kPictureScale, kPictureScale);
  picture->SetPriority(kPictureShownPriority, false);
  picture->Rotate(kSpinStep, kSpinMs);
}

// ---------------------------------------------------------------- the contract

void Story::Initialize() {
  MiniGame::Initialize();
  ReportMissingObjects();
  if (Files().hudScreen) Files().hudScreen->Move(0, -100, true);
  ReadOptions();
  PlayMusic();
}

void Story::NewPuzzle() {
  BeginPuzzle();
  puzzleOpen = 1;
}

void Story::StartPlay() {
  NewPuzzle();
  miniScript->ChangeState(kOpen, kStartPlayMs);
}

void Story::DoState(int state) {
  switch (state) {
    case kOpen:
      // Set before any help shows, because kPageStep calls PageStep(0), which goes on from the
      // stored step. Chapter 1 reaches that state by way of the two helps, later chapters after
      // kStepMs.
      pageStep = kLayOut;
      if (chapterReached == 1)
        ShowHelp(kFirstHelp, kSecondHelp, true);
      else
        miniScript->ChangeState(kPageStep, kStepMs);
      break;
    case kSecondHelp:
      // The book's help is two: the second follows the first wherever the
      // first showed (a player's first look at the book, in free play too).
      HelpState().forceHelp = GetHelpScene() != nullptr;
      ShowHelp(kSecondHelpTopic, kPageStep, true);
      break;
    case kPageStep:
      PageStep(0);
      break;
    default:
      break;
  }
}

void Story::Engage(ScreenObject* object) {
  MiniGame::Engage(object);
  CastMemberImage* member = object ? object->_member : nullptr;
  if (!member) return;
  const std::u16string& name = object->_whoAmI;
  // Members other than topLeft stay hidden until ShowPage or PageStep shows them; the game button
  // is shown again below, but disabled until the page allows it.
  if (name != u"topLeft") member->Hide();
  // An object of another class gives null here, so its pointer stays null and ReportMissingObjects
  // names it as missing.
  auto* text = dynamic_cast<CastMemberTextImage*>(member);
  auto* button = dynamic_cast<CastMemberButton*>(member);
  if (name == u"chapterTitle") {
    chapterTitle = text;
  } else if (const int t = LayoutNames::NumberAfter(name, u"title"); t >= 1 && t <= kLines) {
    titles[t - 1] = text;
    member->SetDropShadow(1, 1, story::kTitleShadow, story::kShadowAlpha);
    member->SetOrigin();
  } else if (const int x = LayoutNames::NumberAfter(name, u"text"); x >= 1 && x <= kLines) {
    texts[x - 1] = text;
    if (text) {
      text->SetWrap(true);
      text->SetUseAtAsLineBreak(true);
    }
    member->SetDropShadow(1, 1, story::kTextShadow, story::kShadowAlpha);
    member->SetOrigin();
  } else if (const int m = LayoutNames::NumberAfter(name, u"more"); m >= 1 && m <= kLines) {
    mores[m - 1] = button;
    member->SetOrigin();
  } else if (name == u"myNext") {
    myNext = button;
    // One arrow picture serves both ways: it points back, and mirrored on.
    member->MirrorHorizontal(true);
  } else if (name == u"myPrev") {
    myPrev = button;
  } else if (name == u"gameButton") {
    gameButton = button;
    member->CenterAt(kGameButtonX, kGameButtonY, false);
    member->Show();
    if (button) button->SetEnabled(false);
  }
}

bool Story::Notify(ScreenObject* object, int value, int kind, int action) {
  if (MiniGame::Notify(object, value, kind, action)) return true;
  CastMemberImage* member = object ? object->_member : nullptr;
  if (!member) return false;
  if (member == myNext || member == myPrev) {
    PlayClick();
    TurnPage(currentPage + (member == myNext ? 1 : -1));
    return false;
  }
  for (int i = 0; i < kLines; ++i) {
    if (member != mores[i]) continue;
    // Held at 0 from a click until ShowPage sets it to 1 again, so a second click can't move a
    // line on while the old text is still fading out.
    if (moreClickable != 1) return false;
    PlayClick();
    ++lineStep[i];
    if (texts[i]) texts[i]->FadeHide(kMoreFadeMs, nullptr);
    revealLine = i;
    moreClickable = 0;
    PageStep(kMoreWait);
    return false;
  }
  if (member == gameButton) {
    PlayClick();
    if (!questMode) {
      myScript->PauseGame();
      return true;
    }
    LeaveGame();
  }
  return false;
}

void Story::PlayClick() {
  Sound::Play(u"AU_DIALOG_SELECT");
  Sound::Play(u"AU_BUTTONPLAY");
}

// ---------------------------------------------------------------- the pages

std::u16string Story::BookText(const std::u16string& key, bool needed) {
  const std::u16string section = SPN(u"s", currentPage);
  // Only a key missing from an existing section is told here; a missing section is for
  // ChaptersInTheBook to report.
  if (needed && book && book->DoesSectionExist(section) && !book->ValueExists(section, key))
    Tell(book, u"[" + section + u"] " + key + u" is missing: the page shows nothing there");
  return ConfigRange::Text(book, section, key, u"");
}

// ---------------------------------------------------------------- what the files lack

void Story::Tell(ConfigFile* file, const std::u16string& what) {
  const std::u16string name = !file                           ? std::u16string(u"CFG_BOOK")
                              : file->GetFileName().empty() ? file->GetCfgFileName()
                                                            : file->GetFileName();
  // Each start of the book meets the same file again: once a run.
  LogOnce::Say(*this, -1, name + u" " + what);
}

// Counts sections from [s1] up and stops at the first gap: with reached 5 and only s1, s2 and s4
// in the book it returns 2, and chapter 4 can't be opened.
int Story::ChaptersInTheBook(int reached) {
  int chapters = 0;
  while (book && chapters < reached && book->DoesSectionExist(SPN(u"s", chapters + 1))) ++chapters;
  if (chapters == reached) return reached;
  if (chapters == 0) {
    // Nothing to leaf back to: the empty page of the chapter reached.
    Tell(book, Text::Format(u"has no [s1] (missing, empty or garbled): chapter %d shows empty", reached));
    return reached;
  }
  Tell(book, Text::Format(u"has no [s%d]: the book opens at chapter %d, its last", chapters + 1, chapters));
  return chapters;
}

// Without stats, or with the quest complete, the last chapter counts as reached. Otherwise the
// loop stops at the first chapter that asks for more steps than are done: if [s2] names 3, [s3]
// nothing and [s4] 9, then 5 steps done pass 3 twice, fail at 9 and give chapter 3.
int Story::ChapterOfTheQuest() {
  PlayerStats* stats = myScript->GetPlayerStats();
  if (!stats || stats->QuestCompleted(MyScript::kQuestEntry)) return kChapters;
  const int done = stats->QuestStepsDone(MyScript::kQuestEntry);
  int chapter = 1;
  int opensAt = 0;
  for (int n = 2; n <= kChapters; ++n) {
    // A chapter that names no steps opens with the one before it.
    opensAt = ConfigRange::Whole(book, SPN(u"s", n), u"steps", opensAt);
    if (done < opensAt) break;
    chapter = n;
  }
  return chapter;
}

bool Story::GuideTextsThere() {
  // The guide takes two "more" steps on every line of the first chapter.
  for (int i = 1; i <= kLines; ++i)
    for (int k = 1; k <= 3; ++k) {
      // The keys run x11 to x13, x21 to x23 and x31 to x33; the first one missing ends the check,
      // so only that one is told.
      const std::u16string key = SPN(u"x", 10 * i + k);
      if (book && book->ValueExists(u"s1", key)) continue;
      Tell(book, u"[s1] " + key + u" is missing: chapter 1 opens without its guide");
      return false;
    }
  return true;
}

// Reads the pointers that Engage fills, so it has to run after the layout's objects are engaged,
// and before the first ShowPage, as it may still end the guide by raising revealCounter.
void Story::ReportMissingObjects() {
  std::vector<std::pair<std::u16string, bool>> parts = {
      {u"chapterTitle", chapterTitle != nullptr}, {u"myNext", myNext != nullptr},
      {u"myPrev", myPrev != nullptr}, {u"gameButton", gameButton != nullptr}};
  for (int i = 0; i < kLines; ++i) {
    parts.push_back({SPN(u"title", i + 1), titles[i] != nullptr});
    parts.push_back({SPN(u"text", i + 1), texts[i] != nullptr});
    parts.push_back({SPN(u"more", i + 1), mores[i] != nullptr});
  }
  bool moresThere = true;
  for (const auto& [name, there] : parts) {
    if (there) continue;
    Tell(gameConfig, u"has no object whoAmI=" + name + u": the book shows without it" +
                         (name == u"gameButton" ? u" (Escape pauses it)" : u""));
    // With start 0, rfind can only match at the front, so this tests for names beginning with
    // "more"; one missing button clears the flag for good.
    moresThere = moresThere && name.rfind(u"more", 0) != 0;
  }
  // Without its "more" buttons the guide could never reach the game button.
  if (!moresThere && revealCounter < kGuideDone) {
    Tell(gameConfig, u"lacks a \"more\" object: chapter 1 opens without its guide");
    revealCounter = kGuideDone;
  }
}

void Story::ResetMore() { lineStep.fill(1); }

void Story::TurnPage(int page) {
  currentPage = std::clamp(page, 1, chapterReached);
  ResetMore();
  ShowPage();
}

void Story::ShowPage() {
  if (chapterTitle) {
    chapterTitle->Show();
    chapterTitle->SetText(BookText(u"t0", true), true);
    chapterTitle->CenterAt(kChapterX, kChapterY, false);
  }
  for (int line = 0; line < kLines; ++line) {
    const int i = line + 1;
    const int y = kLineY[line];
    const int k = lineStep[line];
    const std::u16string next = BookText(SPN(u"x", 10 * i + k + 1));
    CastMemberTextImage* title = titles[line];
    CastMemberTextImage* text = texts[line];
    if (title) {
      title->SetText(BookText(SPN(u"t", i), true), true);
      title->CenterAt(kTitleX, y - kTitleRise, false);
      title->Show();
      title->SetAlpha(kTitleAlpha);
    }
    if (text) {
      text->SetText(BookText(SPN(u"x", 10 * i + k), k == 1), true);
      text->CenterAt(kTextX, y, false);
      // revealLine is -2 before the first layout, a line's index after a "more" click, and -1 when
      // nothing is to fade.
      if (revealLine == line || revealLine < -1) {
        text->SetAlpha(0);
        text->FadeShow(kTextFadeMs, 255, nullptr);
        // A clicked line is done with at once, but -2 has to last through the third line, or the
        // lines after the first would appear without a fade.
        if (revealLine >= 0 || i == kLines) revealLine = -1;
      } else {
        text->SetAlpha(255);
        text->Show();
      }
    }
    if (CastMemberButton* more = mores[line]) {
      more->CenterAt(kMoreX, y, false);
      more->Show();
      more->SetEnabled(!next.empty());
    }
    hasMore[line] = next.empty() ? 0 : 1;
  }
  // Must come before the game button's test, which reads the counter this moves on.
  RevealStep();
  moreClickable = 1;
  if (gameButton) {
    const bool usable = revealCounter >= kGuideDone;
    gameButton->SetEnabled(usable);
    if (usable && chapterReached == 1) gameButton->Blink(kBlinks, kBlinkMs);
  }
  if (myNext) myNext->SetEnabled(currentPage != chapterReached);
  if (myPrev) myPrev->SetEnabled(currentPage != 1);
}

void Story::RevealStep() {
  // Layouts are counted in any chapter, but only a book at chapter 1 acts on them. There both
  // arrows are disabled, so after the first layout only "more" clicks move the guide: the first
  // layout gives 0, each line takes two clicks, and the sixth click gives 6, where the last button
  // fades out and the game button opens.
  ++revealCounter;
  if (chapterReached != 1) return;
  for (CastMemberButton* more : mores)
    if (more) more->Hide();
  const auto fadeIn = [](CastMemberButton* more) {
    if (more) more->FadeShow(kGuideFadeMs, 255, nullptr);
  };
  const auto show = [](CastMemberButton* more) {
    if (more) more->Show();
  };
  switch (revealCounter) {
    case 0: fadeIn(mores[0]); break;
    case 1: show(mores[0]); break;
    case 2: fadeIn(mores[1]); break;
    case 3: show(mores[1]); break;
    case 4: fadeIn(mores[2]); break;
    case 5: show(mores[2]); break;
    case 6:
      show(mores[2]);
      if (mores[2]) mores[2]->FadeHide(kGuideFadeMs, nullptr);
      break;
    default: break;
  }
}

// A nonzero step starts a sequence there, 0 goes on with the stored one. The steps run in pairs, 1
// to 2 and 41 to 42: the first sets the timer again, the second returns and so ends the sequence.
void Story::PageStep(int step) {
  if (step != 0) pageStep = step;
  int delay = 500;
  switch (pageStep) {
    case kLayOut:
      ShowPage();
      delay = 1000;
      break;
    case kArrowsIn:
      for (CastMemberButton* arrow : {myNext, myPrev}) {
        if (!arrow) continue;
        arrow->SetAlpha(0);
        arrow->FadeShow(kArrowFadeMs, 255, nullptr);
        arrow->SetScale(kArrowScale, kArrowScale);
      }
      if (myPrev) myPrev->CenterAt(kPrevX, kButtonsY, false);
      if (myNext) myNext->CenterAt(kNextX, kButtonsY, false);
      if (gameButton) gameButton->CenterAt(kGameButtonX, kGameButtonY, false);
      return;
    case kMoreWait:
      // As long as kMoreFadeMs, so the old text has had its time to fade out before ShowPage sets
      // the next one.
      delay = 250;
      break;
    case kMoreLayOut:
      ShowPage();
      return;
    default:
      break;
  }
  // The next step is found by counting up, so each pair of step constants must stay consecutive.
  ++pageStep;
  miniScript->ChangeState(kPageStep, delay);
}
