/*
 * Runs a picture puzzle cut into strips (picType 1) or blocks (other values). ReadOptions loads
 * and checks the puzzle's section; the refused flag left by a bad one keeps NewPuzzle from
 * building and CheckSolved from checking. StartPlay builds the board, then hands kPlay, the state
 * that opens input, to the help or to a short timer. Win records the result and sets solved, which
 * makes the OK button answer and go on to AfterSolved. Sheets that are replaced stay in
 * retiredSheets until ClearAll has taken the pieces away.
 */
#include "tanglor3/minigames/PicOneGame.h"

#include <algorithm>
#include <cstdlib>

#include "stagekit2/app/Framework.h"
#include "stagekit2/core/ConfigRange.h"
#include "stagekit2/core/TextFormat.h"
#include "stagekit2/members/CastMemberButton.h"
#include "stagekit2/members/CastMemberTextImage.h"
#include "stagekit2/smart/ScreenObject.h"
#include "stagekit2/smart/SmartScreen.h"
#include "stagekit2/stage/Cast.h"
#include "stagekit2/stage/Image.h"
#include "stagekit2/stage/ImageResource.h"
#include "stagekit2/stage/Music.h"
#include "stagekit2/stage/Resources.h"
#include "stagekit2/stage/Sound.h"
#include "tanglor3/minigames/PicOnePiece.h"
#include "tanglor3/minigames/PicTwoPiece.h"
#include "tanglor3/shell/MiniScript.h"
#include "tanglor3/shell/MyFramework.h"
#include "tanglor3/shell/MyScript.h"
#include "tanglor3/shell/PlayerStats.h"

namespace {

namespace piconegame {

constexpr int kTitleShadow = 2;
constexpr int kQuoteX = 400;
constexpr int kQuoteY = 550;
constexpr unsigned int kOkHideMs = 300;
constexpr int kMusicFadeMs = 300;
constexpr unsigned int kOkShowMs = 500;
constexpr int kLeaveMs = 250;

}  // namespace piconegame

constexpr int kTitleFadeMs = 500;
constexpr int kQuotePriority = 4;
constexpr int kOkX = 512;
constexpr int kOkY = 708;
constexpr int kOkAfterX = 707;
constexpr int kOkAfterY = 552;
constexpr int kTopBlockPriority = 19000;
constexpr int kStartPlayMs = 100;
constexpr unsigned int kQuoteFadeMs = 250;
constexpr int kEndOfPlayShowMs = 500;
constexpr int kSkipBackMs = 1500;
// In a quest, puzzles from this one on keep the skip button off.
constexpr int kLateQuestPuzzle = 38;
// The magic spot's keys are stored this far off.
constexpr int kMagicXShift = 10;
constexpr int kMagicYShift = 100;
constexpr int kHorizontalStep = 50;
constexpr int kVerticalStep = 40;

}  // namespace

int PicOneGame::coinPicture = 0;

PicOneGame::PicOneGame(MyScript* script) : MiniGame(script) {
  SetName(u"Pic One Game");
  Resources::Queue(RESOURCE_SOUNDS, u"CFG_AUDIO", u"PicOne", nullptr, 0);
  inputLocked = true;
  StartClock();
}

PicOneGame::~PicOneGame() {
  destroying = 1;
  ClearAll();
  if (pictureBackdrop) {
    // A backdrop in a cast is deleted by leaving it, as ShowFullPicture arranged; one without a
    // cast has to be deleted here.
    if (Cast* owner = pictureBackdrop->GetCast())
      owner->Remove(pictureBackdrop, false, true);
    else
      delete pictureBackdrop;
    pictureBackdrop = nullptr;
  }
  // Ends the cycle once more for the backdrop removed above, before the current sheet, which
  // ClearAll leaves alone, is freed.
  if (cast) cast->EndAnimationCycle();
  FreeRetiredSheets();
  delete pictureSheet;
  delete captured;
}

bool PicOneGame::Editor() const { return accessLevel == Framework::kSuperUser; }

int PicOneGame::ScreenPriority(int priority) const {
  return gameScreen ? gameScreen->GetYourPriority(priority) : priority;
}

// ---------------------------------------------------------------- the contract

void PicOneGame::Initialize() {
  HelpState().fadeInPending = true;
  MiniGame::Initialize();
  if (gameScreen) gameScreen->UseTransparency(true);
  slots = StripSlots();
  layout.reset();
  ReadOptions();
}

// Logs each refusal but leaves the game only on the first. The flag is set before LeaveGame, so a
// refusal met on the way out finds it set and just logs.
void PicOneGame::Refuse(const std::u16string& why) {
  DebugVar2(0, u"Picture puzzle %ls refused: %ls", puzzleSection.c_str(), why.c_str());
  const bool again = refused;
  refused = true;
  if (!again) LeaveGame();
}

bool PicOneGame::OptionsPlayable() {
  // The tables hold 200 slots across and 140 down; a single strip or block
  // leaves the shuffles nothing to exchange.
  auto stripsFit = [](int n, bool vertical) { return n >= 2 && n <= (vertical ? kMaxColumns : kMaxRows); };
  // Vertical strips are measured against the columns and horizontal ones against the rows. The
  // other cut runs across the first, so it is held to the opposite limit; 0 means there is none.
  if (picType == 1) {
    if (!stripsFit(strips, vert != 0))
      Refuse(Text::Format(u"%d %ls strips (2 to %d)", strips, vert != 0 ? u"vertical" : u"horizontal",
                          vert != 0 ? kMaxColumns : kMaxRows));
    else if (other != 0 && !stripsFit(other, vert == 0))
      Refuse(Text::Format(u"%d %ls strips in the other cut (2 to %d)", other, vert == 0 ? u"vertical" : u"horizontal",
                          vert == 0 ? kMaxColumns : kMaxRows));
    else
      return true;
    return false;
  }
  // The full picture raises the least block size by one: a size of 5 passes only when fullPic is
  // 0.
  const int smallest = fullPic ? 6 : 5;
  if (cellSize < smallest || cellSize > kMaxBlockSize) {
    Refuse(Text::Format(u"block size %d (%d to %d)", cellSize, smallest, kMaxBlockSize));
    return false;
  }
  return true;
}

void PicOneGame::ReadOptions() {
  LoadPuzzleSection();
  auto number = [this](const char16_t* key, int fallback) {
    return ConfigRange::Whole(gameConfig, puzzleSection, key, fallback);
  };
  picType = number(u"picType", 1);
  vert = number(u"vert", 0);
  strips = number(u"strips", 30);
  other = number(u"other", 0);
  cellSize = number(u"size", 10);
  auto bounded = [this](const char16_t* key, int fallback, int least, int most) {
    return ConfigRange::Int(gameConfig, puzzleSection, key, fallback, least, most);
  };
  maxBlock = bounded(u"max", 10, 1, kMaxColumns);
  forceTwo = number(u"forceTwo", 0);
  forceFlat = number(u"forceFlat", 0);
  lockBorder = number(u"lockBorder", 0);
  // The spot lies on the screen: its distances to the pointer stay small.
  magicX = bounded(u"magicX", 512, 0, MyFramework::kScreenW) + kMagicXShift;
  // With the fallbacks the spot lies at 512 + 10 = 522 across and 384 + 100 = 484 down, the
  // coordinates MouseMoved compares with the pointer.
  magicY = bounded(u"magicY", 384, 0, MyFramework::kScreenH) + kMagicYShift;
  radius = bounded(u"radius", 5, 0, MyFramework::kScreenW + MyFramework::kScreenH);
  fullPic = number(u"fullPic", 0);
  wisdom = number(u"wisdom", 0);

  wisdomBefore.clear();
  wisdomAfter.clear();
  if (wisdom != 0) {
    // The number picks a pair of quotes: wisdom 3 reads wisdomBefore3 and wisdomAfter3. The first
    // is set now, the second waits for kWisdomAfter.
    wisdomBefore = Resources::GetString(SPN(u"wisdomBefore", wisdom));
    wisdomAfter = Resources::GetString(SPN(u"wisdomAfter", wisdom));
    ShowQuote(wisdomBefore);
  } else if (quote) {
    // No quote goes with this picture: the layout's placeholder stays away.
    quote->Hide();
  }
  if (Hud().okButton) {
    Hud().okButton->SetAlpha(0);
    Hud().okButton->CenterAt(kOkX, kOkY, true);
  }
  stripStage = 0;
  // Until Win sets this again, Notify swallows presses on the OK button, which stands over the
  // board at alpha 0.
  solved = false;
  if (topBlock) {
    // The panel is there for the quote: over a post card without one it
    // would only cover the picture's gaps.
    if (picType == 1 || !questMode || wisdom == 0) {
      topBlock->Hide();
    } else {
      topBlock->LockPriority(kTopBlockPriority);
      topBlock->Show();
    }
  }
  // Cut down to whole thousands: a clock value of 12900 gives a mark of 12.
  Clocks().resumeMark = static_cast<int>(myScript->Now() / 1000);
  SetScore(0);
  // A refusal met while leaving for the next puzzle does not leave again.
  if (OptionsPlayable()) refused = false;
}

void PicOneGame::ShowQuote(const std::u16string& text) {
  if (!quote) return;
  quote->SetText(text, true);
  quote->LockPriority(kQuotePriority);
  quote->CenterAt(piconegame::kQuoteX, piconegame::kQuoteY, true);
}

void PicOneGame::NewPuzzle() {
  inputLocked = true;
  PlayMusic();
  if (refused) return;
  if (picType == 1)
    BuildStrips();
  else
    BuildBlocks();
  // Initialize raises this flag and the first board built uses it up, so a rebuilt board does not
  // fade in again. A refused puzzle has returned above and leaves it pending.
  if (HelpState().fadeInPending) {
    FadeInScreen();
    HelpState().fadeInPending = false;
  }
}

void PicOneGame::StartPlay() {
  NewPuzzle();
  // The help comes up once per game object, over a board that is already built. The return
  // matters: the timer below would otherwise start play while the help is open.
  if (!helpShown && HelpState().helpTopic1 != 0) {
    helpShown = true;
    ShowHelp(HelpState().helpTopic1, kPlay, false);
    return;
  }
  miniScript->ChangeState(kPlay, kStartPlayMs);
}

void PicOneGame::SetSkip(bool on) {
  Rules().skipDisabled = on ? 0 : 1;
  if (Hud().skipButton) Hud().skipButton->SetEnabled(on);
}

void PicOneGame::DisableSkipLate() {
  if (questMode && puzzleNumber >= kLateQuestPuzzle) SetSkip(false);
}

void PicOneGame::DoState(int state) {
  switch (state) {
    case kPlay:
      DisableSkipLate();
      CheckSolved();
      inputLocked = false;
      break;
    case kFirstCutAgain:
      // 1 becomes 0 and 0 becomes -1, which counts as vertical: the first
      // cut's orientation comes back.
      --vert;
      strips = other;
      stripStage = 3;
      Rules().skipNextReset = 1;
      HelpState().keepMusic = true;
      NewPuzzle();
      DisableSkipLate();
      break;
    case kWisdomAfter:
      fullPicturePending = false;
      if (quote) {
        ShowQuote(wisdomAfter);
        // ShowQuote swaps the text at once, so the quote is hidden first to let the new words come
        // in with the fade.
        quote->Hide();
        quote->FadeShow(kQuoteFadeMs, 255, nullptr);
      }
      if (Hud().okButton) {
        Hud().okButton->Move(kOkAfterX, kOkAfterY, true);
        Hud().okButton->Show();
        Hud().okButton->FadeIn(255, piconegame::kOkShowMs, nullptr);
      }
      break;
    case kQuoteCentred:
      if (quote) quote->CenterAt(piconegame::kQuoteX, piconegame::kQuoteY, true);
      if (Hud().okButton) Hud().okButton->SetAlpha(0);
      // Starts a chain of timed states: kEndOfPlayShow after 500 ms, then kSkipBack 1500 ms later,
      // so the skip button returns 2000 ms after the quote is centred.
      miniScript->ChangeState(kEndOfPlayShow, kEndOfPlayShowMs);
      break;
    case kAfterSolvedState:
      AfterSolved();
      break;
    case kEndOfPlayShow:
      miniScript->ChangeState(kSkipBack, kSkipBackMs);
      // Opens the search for the magic spot: MouseMoved ignores the pointer while this is 0.
      Clocks().endOfPlay = 1;
      playing = true;
      if (Hud().line1) Hud().line1->Blink(1000, 500);
      Clocks().countUpOn = false;
      Clocks().timerStart = 0;
      PlayWinMusic();
      break;
    case kSkipBack:
      SetSkip(true);
      break;
    default:
      break;
  }
}

void PicOneGame::CheckSolved() {
  // A refused puzzle has no board built for it, so there is nothing to compare.
  if (refused) return;
  if (picType == 1)
    CheckStripsSolved();
  else
    CheckBlocksSolved();
}

void PicOneGame::ShowTitleWhole() {
  if (Hud().theTitle) {
    // A fade still running would go on changing the alpha set on the next line.
    Hud().theTitle->FadeStop();
    Hud().theTitle->SetAlpha(255);
    // The cream title stands on the picture itself, whose strips run from
    // dark brown to pale beige: a deep shadow keeps it readable on any.
    static const Color kDeepBrown(40, 20, 0, 255);
    Hud().theTitle->SetDropShadow(piconegame::kTitleShadow, piconegame::kTitleShadow, kDeepBrown, 255);
  }
  ShowTitle();
}

void PicOneGame::ClearTitle() {
  // A title already fading out is left alone, so repeated calls do not start its fade over.
  if (Hud().theTitle && Hud().theTitle->IsVisible() && !Hud().theTitle->FadingOut())
    Hud().theTitle->FadeHide(kTitleFadeMs, nullptr);
}

void PicOneGame::Win(const char16_t* logLine) {
  // Each call adds the score again, so Win must run once per solved puzzle. The total is raised
  // before the counter shows it and before progress is saved; without player stats the counter
  // shows 0.
  if (playerStats) playerStats->curScore += Clocks().scoreValue;
  SetCounter(playerStats ? playerStats->curScore : 0);
  if (playerStats) playerStats->SaveProgress();
  DebugVar2(0, logLine);
  if (Hud().okButton) {
    Hud().okButton->Show();
    Hud().okButton->FadeIn(255, kQuoteFadeMs, nullptr);
  }
  EnableButtons(false);
  playing = false;
  inputLocked = true;
  solved = true;
  RecordWin();
  ShowSolved();
}

void PicOneGame::PuzzleSolved() {
  inputLocked = true;
  // The pieces set off in this same call and the next state follows 250 ms later. Strips return
  // early because the background is reset for blocks alone.
  miniScript->ChangeState(kAfterSolved, piconegame::kLeaveMs);
  if (picType == 1) {
    for (PicOnePiece* head : StripList()) head->FlyOff();
    return;
  }
  if (gameScreen) gameScreen->SetBackground(0);
  for (PicTwoPiece* block : blockList) block->FlyOff();
}

void PicOneGame::ClearPieces(bool final) {
  ClearAll();
  if (pictureBackdrop && pictureBackdrop->GetCast()) pictureBackdrop->GetCast()->Remove(pictureBackdrop, false, true);
  // Leaving the cast deletes the picture, so the pointer is dropped here to keep the destructor
  // from touching it again.
  pictureBackdrop = nullptr;
}

void PicOneGame::MouseMoved(int x, int y) {
  if (!Clocks().endOfPlay) return;
  if (Hud().hintCounter) {
    Hud().hintCounter->Move(x - 100, y - 30, true);
    Hud().hintCounter->SetText(Text::Format(u"%d/%d", x, y), true);
    Hud().hintCounter->LockPriority(3);
  }
  // The distance is the sum of both offsets, so the spot is a diamond and its edge does not count.
  // With the spot at 522, 484 and radius 5, a pointer at 524, 486 gives 4 and hits, while 525, 486
  // gives 5 and misses. A radius of 0 cannot be hit.
  if (std::abs(x - magicX) + std::abs(y - magicY) < radius) {
    // Cleared on the hit, so later moves return at the top and the sheet is not loaded again each
    // time.
    Clocks().endOfPlay = 0;
    LoadSheet(blockColumns, blockRows);
  }
}

void PicOneGame::ShowFullPicture() {
  // With no full picture pending, the end is only a new sheet in the block cut and a closed magic
  // spot. Otherwise the whole picture is put up as a backdrop and kWisdomAfter brings the second
  // quote 500 ms later.
  if (!fullPicturePending) {
    SetSkip(false);
    Clocks().endOfPlay = 0;
    LoadSheet(blockColumns, blockRows);
    return;
  }
  // An earlier backdrop has to leave the stage before its pointer is overwritten, or nothing here
  // could remove it any more.
  if (pictureBackdrop && pictureBackdrop->GetCast()) pictureBackdrop->GetCast()->Remove(pictureBackdrop, false, true);
  pictureBackdrop = new CastMemberImage(cast, new Image(SPN(u"images/Sliders/pc", puzzleNumber) + u".jpg", nullptr),
                                        10, 100, kQuotePriority, true);
  pictureBackdrop->DeleteOnRemovedFromCast(true);
  pictureBackdrop->FadeIn(255, 500, nullptr);
  pictureBackdrop->Hide();
  SetSkip(false);
  miniScript->ChangeState(kWisdomAfter, 500);
  Sound::Play(u"AU_BUTTON_CLICK");
  Sound::Play(u"MINI_WIN_SOUND");
  fullPicturePending = false;
}

void PicOneGame::LogDebugStatus() { LogStatus(u""); }

bool PicOneGame::OnKey(SDLKey key, SDLMod mod) {
  if (MiniGame::OnKey(key, mod)) return true;
  // The keys below rebuild the board at will, so ordinary players do not get them.
  if (accessLevel <= Framework::kPlayer) return false;
  switch (key) {
    case SDLK_l:
      NewPuzzle();
      return true;
    case SDLK_s:
      // Steps through test counts that depend on the cut. With vert 0 they run 20, 25, 50 and back
      // to 20; with vert 1 they run 20, 25, 40, 80 and back to 20. A count outside the cycle, such
      // as 30, goes to 20.
      if (strips == 20)
        strips = 25;
      else if (strips == 25)
        strips = (5 - vert) * 10;
      else if (strips == kVerticalStep)
        strips = 80;
      else
        strips = 20;
      NewPuzzle();
      return true;
    case SDLK_v:
      // Back to 20 strips, a count that starts the cycle of the s key in both cuts.
      strips = 20;
      vert = 1 - vert;
      NewPuzzle();
      return true;
    default:
      return false;
  }
}

bool PicOneGame::OnCheatCode(char16_t letter, int number, std::u16string text) {
  // The base's answer is dropped: a code is reported as handled either way.
  MiniGame::OnCheatCode(letter, number, text);
  return true;
}

bool PicOneGame::Notify(ScreenObject* object, int value, int kind, int action) {
  if (MiniGame::Notify(object, value, kind, action)) return true;
  CastMemberImage* member = object ? object->_member : nullptr;
  if (!member) return false;
  // In a quest, a skip press the base did not take ends here with no further effect.
  if (member == Hud().skipButton && questMode) return true;
  if (member == Hud().okButton) {
    // The button waits unseen over the board: only a recorded win answers it.
    if (!solved) return true;
    // Cleared before anything else, so a second press while the button fades out cannot call
    // AfterSolved again.
    solved = false;
    Hud().okButton->FadeHide(piconegame::kOkHideMs, nullptr);
    Music::FadeOut(piconegame::kMusicFadeMs);
    AfterSolved();
    return true;
  }
  return false;
}

void PicOneGame::Engage(ScreenObject* object) {
  MiniGame::Engage(object);
  CastMemberImage* member = object ? object->_member : nullptr;
  if (!member) return;
  if (object->_whoAmI == u"topBlock") {
    topBlock = member;
  } else if (object->_whoAmI == u"quote") {
    // A member that is not a text image leaves quote null, which the code using it tests for.
    quote = dynamic_cast<CastMemberTextImage*>(member);
    member->Show();
    if (quote) {
      quote->SetUseAtAsLineBreak(true);
      quote->SetWrap(true);
    }
    if (!questMode) member->Hide();
  }
}

// ---------------------------------------------------------------- sheets

void PicOneGame::LoadSheet(int columns, int rows) {
  // Pieces on the board may still draw from the old sheet, so it is set aside and not freed here.
  if (pictureSheet) retiredSheets.push_back(pictureSheet);
  pictureSheet = new ImageResource(Files().pictureName, columns, rows, nullptr, false, false);
}

void PicOneGame::FreeRetiredSheets() {
  for (ImageResource* sheet : retiredSheets) delete sheet;
  retiredSheets.clear();
}

void PicOneGame::ClearAll() {
  for (PicOnePiece* head : StripList()) {
    // The children go while their head still exists to reach them. The head then leaves through
    // its cast, or is deleted directly when it has none.
    head->DeleteChildren();
    if (Cast* owner = head->GetCast())
      owner->Remove(head, false, true);
    else
      delete head;
  }
  stripPieces.clear();
  slots = StripSlots();
  for (PicTwoPiece* block : blockList) block->Release();
  blockList.clear();
  // The selection may point at one of the blocks just released.
  selectedBlock = nullptr;
  layout.reset();
  // The pieces go now, and with them the last use of the sheets they showed.
  if (cast) cast->EndAnimationCycle();
  // Frees only the replaced sheets; pictureSheet stays until LoadSheet retires it or the
  // destructor deletes it.
  FreeRetiredSheets();
}
