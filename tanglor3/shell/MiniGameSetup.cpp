// One puzzle made ready from configuration: its section of the game's file,
// its picture, its seed, its title, and the saying of the sayings file that
// slides in at the bottom of the screen.
#include <climits>

#include "stagekit2/app/Framework.h"
#include "stagekit2/base/Color.h"
#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/ConfigFileGame.h"
#include "stagekit2/core/ConfigRange.h"
#include "stagekit2/core/RuntimeRandom.h"
#include "stagekit2/core/TextFormat.h"
#include "stagekit2/members/CastMemberTextImage.h"
#include "stagekit2/platform/Ticks.h"
#include "stagekit2/stage/Canvas.h"
#include "stagekit2/stage/Image.h"
#include "stagekit2/stage/ImageResource.h"
#include "stagekit2/stage/Resources.h"
#include "tanglor3/shell/GameNumbers.h"
#include "tanglor3/shell/MiniGame.h"
#include "tanglor3/shell/MyScript.h"
#include "tanglor3/shell/PlayerStats.h"

namespace {

constexpr const char16_t* kFallbackPicture = u"images/Sliders/pc1.jpg";
constexpr int kStylePuzzles = 5;
// Help topics of a puzzle: a step's help scene is its hundreds plus one.
constexpr int kMostHelpTopic = 99;
// How long LoadImageGroup sleeps between two looks at whether its images have arrived.
constexpr unsigned int kImageWaitMs = 100;

// The sayings panel: where it stands when shown, and how it moves.
constexpr int kPanelShownY = 668;
constexpr int kPanelHiddenY = 768;

namespace minigamesetup {
// Equals the distance between the panel's hidden and shown heights, 768 - 668. HideSaying moves by
// it relatively, so changing one of the three means changing the others.
constexpr int kSlide = 100;
constexpr unsigned int kSlideInMs = 500;
constexpr int kMoreX = 980;
}  // namespace minigamesetup

constexpr unsigned int kSlideAwayMs = 250;
constexpr int kSayingX = 512;
constexpr int kSayingStartY = 820;
constexpr int kLongSayingY = 720;
constexpr int kMoreStartY = 850;

}  // namespace

// ---------------------------------------------------------------- the puzzle

void MiniGame::LoadPuzzleSection() {
  // In a quest the flow's counter is the step; the step names the puzzle.
  const int current = myScript->GetFlow().questMode != 0 ? myScript->GetFlow().gamePuzzle : myScript->GetFlow().currentPuzzle;
  // A nonzero override wins over the flow's puzzle for one load; the next line clears it so that
  // later loads follow the flow again.
  puzzleNumber = files.puzzleOverride != 0 ? files.puzzleOverride : current;
  files.puzzleOverride = 0;
  if (playerStats) files.basePicture = playerStats->GetBase();
  puzzleSection = SPN(u"Puzzle", puzzleNumber);
  // A topic is added to a step's hundreds to name its help scene.
  help.helpTopic1 = ConfigRange::Int(gameConfig, puzzleSection, u"help1", 0, 0, kMostHelpTopic);
  help.helpTopic2 = ConfigRange::Int(gameConfig, puzzleSection, u"help2", 0, 0, kMostHelpTopic);
  if (rules.sayingFollowsPuzzle) files.sayingNumber = puzzleNumber;
  const int saying = files.randomIsm != 0 ? RuntimeRandom::Next() % files.randomIsm + 1 : puzzleNumber;
  // This section may be a random saying's, while secondSayingSection stays with the puzzle, since
  // the help texts are looked up there.
  files.sayingSection = SPN(files.ism, saying);
  secondSayingSection = SPN(files.ism, puzzleNumber);
  // Emptied on each load, or a first help borrowed for an earlier puzzle would still be named
  // here.
  introSection.clear();
  // Set before the return below, so it is also right for a game without a sayings file.
  metAtSetup = !FirstMeeting();
  if (!files.ismConfig) return;
  if (help.helpTopic1 == 0 && !ConfigRange::Text(files.ismConfig, secondSayingSection, u"h11", u"").empty())
    help.helpTopic1 = 1;
  if (help.helpTopic2 == 0 && !ConfigRange::Text(files.ismConfig, secondSayingSection, u"h21", u"").empty())
    help.helpTopic2 = 2;
  // A player who meets the game first at a puzzle without a help of its own
  // (a tour's step, a level chosen) is shown the game's first help: the
  // first puzzle's.
  const std::u16string first = SPN(files.ism, 1);
  if (help.helpTopic1 == 0 && !files.ism.empty() && HelpScenesOn() && FirstMeeting() &&
      !ConfigRange::Text(files.ismConfig, first, u"h11", u"").empty()) {
    help.helpTopic1 = 1;
    // Records that the help text comes from the first saying's section and not from this puzzle's.
    introSection = first;
  }
}

// Looks for a picture in order: imgName, then path with number and ext, then puzzle 1's picture,
// then kFallbackPicture. The result is never empty, and it is also left in files.pictureName.
std::u16string MiniGame::GetPictureName() {
  files.pictureName = ConfigRange::Text(gameConfig, puzzleSection, u"imgName", u"");
  picturePath = ConfigRange::Text(gameConfig, puzzleSection, u"path", u"");
  pictureExt = ConfigRange::Text(gameConfig, puzzleSection, u"ext", u"");
  if (files.pictureName.empty() && !picturePath.empty()) {
    // A base picture outside lowPic to highPic starts again at the lowest: with 1 to 20, 21
    // becomes 1. The corrected number stays in files.basePicture.
    if (files.basePicture < files.lowPic || files.basePicture > files.highPic) files.basePicture = files.lowPic;
    const int number = questMode ? puzzleNumber : files.basePicture;
    files.pictureName = SPN(picturePath, number) + u"." + pictureExt;
  }
  if (files.pictureName.empty() && puzzleNumber != 1 && !pictureFallback) {
    // Puzzle 1's picture, once: the game reads its options again for that
    // puzzle, while MyScript's own puzzle (or quest step) stays as it is.
    pictureFallback = true;
    files.puzzleOverride = 1;
    ReadOptions();
    // Clears the override in case ReadOptions did not use it up; the next load would otherwise
    // take puzzle 1.
    files.puzzleOverride = 0;
    pictureFallback = false;
    // This call goes only one level deep, because the branch above is closed to puzzle 1.
    if (files.pictureName.empty() && puzzleNumber == 1) return GetPictureName();
  }
  if (files.pictureName.empty()) files.pictureName = kFallbackPicture;
  return files.pictureName;
}

// Sets the random numbers for an attempt. The same seed gives the same sequence, so a puzzle with
// seed1 in its section comes out alike each time.
void MiniGame::SeedPuzzle() {
  // 0 (or none) draws a seed; a seed is a positive number.
  seedValue = ConfigRange::Int(gameConfig, puzzleSection, u"seed1", 0, 0, INT_MAX);
  // Adding one keeps a drawn seed off 0, which SaveSeed takes to mean that there is none.
  seedInUse = seedValue != 0 ? seedValue : static_cast<int>(Ticks::Now() % RuntimeRandom::kMax) + 1;
  DebugVar2(0, u"History Seed = %d", seedInUse);
  RuntimeRandom::Seed(static_cast<uint32_t>(seedInUse));
}

// Writes the seed in use to the puzzle's section, where SeedPuzzle finds it next time and repeats
// it instead of drawing.
void MiniGame::SaveSeed() {
  if (seedInUse == 0 || !gameConfig) return;
  gameConfig->Write(puzzleSection, u"seed1", seedInUse);
  // Flushes are allowed just for this one write and shut off again after it.
  gameConfig->AllowFlushes(true);
  gameConfig->Flush();
  gameConfig->AllowFlushes(false);
}

// Makes n the current puzzle and saves the options under it. The number and section must be set
// first, and both stay at n afterwards.
void MiniGame::SavePuzzle(int n) {
  if (!gameConfig) return;
  puzzleNumber = n;
  puzzleSection = SPN(u"Puzzle", n);
  // Removes the old section whole, so keys that SaveOptions does not write cannot survive from an
  // earlier save.
  gameConfig->DeleteSection(puzzleSection);
  SaveOptions();
  if (Framework* app = Framework::GetApp()) app->SetMyTitle(u"Puzzle Saved");
}

void MiniGame::LoadImageGroup(const std::u16string& group) {
  ConfigFile* images = Resources::GetCfg(u"CFG_IMAGES");
  if (!images || !images->DoesSectionExist(group)) {
    // Nothing would ever arrive: waiting for it would hang the game.
    DebugVar2(-1, u"No image group %ls in CFG_IMAGES", group.c_str());
    return;
  }
  // Queues the group and then blocks until it is loaded, so the caller can use the images on
  // return.
  Resources::Queue(RESOURCE_IMAGES, u"CFG_IMAGES", group, nullptr, 0);
  while (!Resources::ResourcesLoaded(u"CFG_IMAGES", group)) Ticks::Delay(kImageWaitMs);
}

// ---------------------------------------------------------------- titles

std::u16string MiniGame::SelectStyle(int n) {
  // Puzzles count from 1, five to a style: 5 is level 5 of style 1, and 7 is level 2 of style 2.
  const int level = (n - 1) % kStylePuzzles + 1;
  const int style = (n - 1) / kStylePuzzles + 1;
  const std::u16string section = SPN(u"game", myScript->GetFlow().gameId);
  // A style beyond the number the game's section declares gets this text instead of a lookup.
  if (ConfigRange::Whole(files.descConfig, section, u"styles", 0) < style) return u"No Style Found";
  return ConfigRange::Text(files.descConfig, section, SPN(u"style", style), u"Style Not Found") + u" - " +
         SPN(u"", level);
}

void MiniGame::ShowTitle() {
  if (!questMode) ShowBestTime();
  ConfigFileGame* options = GameOptions();
  if (options && options->_inDevelopment == 1)
    if (Framework* app = Framework::GetApp()) app->SetMyTitle(Text::Format(u"Puzzle %d", puzzleNumber));
  if (!hud.theTitle) return;
  if (questMode) {
    const std::u16string name =
        ConfigRange::Text(files.descConfig, SPN(u"game", myScript->GetFlow().gameId), u"name", u"");
    // In a quest the title is the game's name. Without a name, or from kFirstQuestOnly on, the
    // title member is left as it was.
    if (myScript->GetFlow().gameId < GameNumbers::kFirstQuestOnly && !name.empty()) {
      hud.theTitle->SetText(name, false);
      hud.theTitle->Show();
    }
    return;
  }
  std::u16string title = SelectStyle(puzzleNumber);
  if (files.nextPrev != 0) title += GetDebugLabel();
  hud.theTitle->SetText(title, false);
  hud.theTitle->Show();
}

void MiniGame::LogStatus(const std::u16string& text) {
  // startGap is the seconds between the last two attempt starts, as ResetRoundStats measured them.
  DebugVar2(0, u"Time: %d, Puzzle %d; %ls", startGap, puzzleNumber, text.c_str());
  if (accessLevel > Framework::kPlayer)
    if (Framework* app = Framework::GetApp()) app->SetMyTitle(text);
}

void MiniGame::LogResourceCounts() {
  DebugVar2(0, u"%5d Canvas", Canvas::GetClassUseCount());
  DebugVar2(0, u"%5d Image", Image::GetClassUseCount());
  DebugVar2(0, u"%5d ImageResource", ImageResource::GetClassUseCount());
}

// ---------------------------------------------------------------- sayings

void MiniGame::NextStyle() {
  if (!files.ismConfig || files.sayingNumber == 0) return;
  // The section must follow the new number before ShowSaying runs, since that reads its texts from
  // the section and not from the number.
  files.sayingSection = SPN(files.ism, ++files.sayingNumber);
  ShowSaying();
}

void MiniGame::PrevStyle() {
  if (!files.ismConfig || files.sayingNumber == 0) return;
  files.sayingSection = SPN(files.ism, --files.sayingNumber);
  ShowSaying();
}

// Reads the saying's texts and sends the panel, the short text and the More button sliding up
// together. It returns false, moving nothing, when there is no sayings file, no number or no short
// text.
bool MiniGame::ShowSaying() {
  if (!files.ismConfig || files.sayingNumber == 0) return false;
  sayingText = ConfigRange::Text(files.ismConfig, files.sayingSection, u"s", u"");
  longSayingText = ConfigRange::Text(files.ismConfig, files.sayingSection, u"l", u"");
  const int centring = ConfigRange::Whole(files.ismConfig, files.sayingSection, u"c", 0);
  if (sayingText.empty()) return false;
  // Three dots stand for a saying without a short text. They pass the empty test above, so the
  // panel still comes up, and with it the way to a long text.
  if (sayingText == u"...") sayingText.clear();

  if (hud.descriptionFull) hud.descriptionFull->Justify(centring == 3 ? 2 : 1, false);
  if (hud.lowTextBox) {
    // Put back at the hidden height first, so the slide starts from below even if the panel is
    // already up.
    hud.lowTextBox->Move(0, kPanelHiddenY, true);
    hud.lowTextBox->Show();
    hud.lowTextBox->MoveTo(0, kPanelShownY, minigamesetup::kSlideInMs, TT_LINEAR, 1.0f, 100);
  }
  if (hud.descriptionFull) hud.descriptionFull->SetText(longSayingText, false);
  if (hud.description) {
    hud.description->SetText(sayingText, false);
    // Starting at 820 and rising 100 brings the short text to 720, the height at which the long
    // one is placed.
    hud.description->CenterAt(kSayingX, kSayingStartY, true);
    hud.description->MoveToRel(0, -minigamesetup::kSlide, minigamesetup::kSlideInMs);
    // ShowLongSaying may have faded this text out, so it is made opaque and shown again.
    hud.description->SetAlpha(255);
    hud.description->Show();
  }
  if (hud.descriptionFull) {
    hud.descriptionFull->CenterAt(kSayingX, kLongSayingY, true);
    hud.descriptionFull->SetOrigin();
    // The long text waits hidden in its place until ShowLongSaying.
    hud.descriptionFull->Hide();
  }
  if (hud.moreButton) {
    // The button is offered only when there is a long text for it to open.
    if (!longSayingText.empty()) {
      hud.moreButton->CenterAt(minigamesetup::kMoreX, kMoreStartY, true);
      hud.moreButton->MoveToRel(0, -minigamesetup::kSlide, minigamesetup::kSlideInMs);
      hud.moreButton->Show();
    } else {
      hud.moreButton->Hide();
    }
  }
  return true;
}

// Sends all four members down by the distance they rose. The move is relative, so it belongs once
// after each ShowSaying; a second call would push them further.
void MiniGame::HideSaying() {
  if (files.sayingNumber == 0) return;
  for (CastMember* member :
       std::initializer_list<CastMember*>{hud.lowTextBox, hud.descriptionFull, hud.description, hud.moreButton})
    if (member) member->MoveToRel(0, minigamesetup::kSlide, kSlideAwayMs);
}

// Swaps the short text for the long one: the short text sinks a little as it fades, and the More
// button goes because nothing is left to open.
void MiniGame::ShowLongSaying() {
  if (hud.description) {
    hud.description->MoveToRel(0, 20, 100);
    hud.description->FadeHide(100, nullptr);
  }
  if (hud.descriptionFull) {
    hud.descriptionFull->FadeInNow(500);
    // Lifted 10 and then eased down 10, so the text ends exactly where ShowSaying placed it.
    hud.descriptionFull->MoveRel(0, -10);
    hud.descriptionFull->MoveToRel(0, 10, 500);
  }
  if (hud.moreButton) hud.moreButton->Hide();
}

void MiniGame::SlideInDescription(const std::u16string& text) {
  if (!hud.description) return;
  hud.description->SetText(text, false);
  hud.description->CenterAt(-400, 554, true);
  // From a centre of -400, off the left edge, the text travels 800 and comes to rest centred at
  // 400.
  hud.description->MoveToRel(800, 0, 1500);
  hud.description->SetAlpha(255);
  hud.description->Show();
}

void MiniGame::StyleText(bool dark, CastMemberTextImage* text, int x, int y, int justify, bool inFront) {
  if (!text) return;
  text->SetAlpha(255);
  Color colour(dark ? u"DarkBlue" : u"Blue");
  text->SetColor(colour, false);
  text->SetDropShadow(1, 1, Color(0, 0, 0, 255), 255);
  text->Show();
  text->Justify(justify, true);
  // An x of -1 leaves the text where it is. A y of -1 alone skips the move, but with justify 3 the
  // text is still pinned at x.
  if (x != -1) {
    if (y != -1) text->Move(x, y, true);
    if (justify == 3) text->Pin(x);
  }
  // One below fullTop, so the text stays behind that member; without a fullTop, inFront changes
  // nothing.
  if (inFront && hud.fullTop) text->LockPriority(hud.fullTop->GetPriority() - 1);
}
