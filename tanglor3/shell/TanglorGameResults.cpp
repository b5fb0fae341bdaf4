// The results of a won quest puzzle: the ten figures counted once, then
// shown row by row beside the unveiled picture (each row's arrival is an
// animation of cfg/results.cfg whose cue brings the next row), the new
// total, the saying and the OK button that leaves.
#include <algorithm>

#include "stagekit2/base/Color.h"
#include "stagekit2/core/TextFormat.h"
#include "stagekit2/members/CastMemberTextImage.h"
#include "stagekit2/smart/ScreenObject.h"
#include "stagekit2/smart/SmartNotifyKind.h"
#include "stagekit2/stage/Music.h"
#include "stagekit2/stage/Resources.h"
#include "stagekit2/stage/Sound.h"
#include "tanglor3/shell/MiniScript.h"
#include "tanglor3/shell/MyScript.h"
#include "tanglor3/shell/PlayerStats.h"
#include "tanglor3/shell/TanglorGame.h"
#include "tanglor3/shell/TanglorGameNumbers.h"
#include "tanglor3/shell/TanglorPiece.h"

namespace {

constexpr int kRows = ResultsPanel::kRows;
constexpr int kLapRow = 6;
constexpr int kAccuracyRow = 7;
constexpr int kNewTotalRow = 9;
// The lap bonus is worth this much more than the strength per lap.
constexpr int kLapBase = 150;
constexpr int kAccuracyFloor = 80;
constexpr int kAccuracyFactor = 25;

constexpr int kLabelX = 760;
constexpr int kValueStartX = 1024;
constexpr int kValueX = 806;
constexpr int kValueMs = 200;
constexpr float kValueStartScale = 0.01f;
constexpr int kWordsY = 395;
constexpr int kWord0X = 51;
constexpr int kWord1X = 288;
constexpr int kTileY = 74;
constexpr int kTileX = 506;
constexpr int kTileStep = 52;

namespace tanglorgameresults {
constexpr int kTileMs = 750;
constexpr int kFadeMs = 500;
constexpr int kShrinkMs = 500;
constexpr int kOkFadeMs = 2000;
}  // namespace tanglorgameresults

constexpr int kTilesAwayMs = 1000;
constexpr int kStretchX = 973;
constexpr int kStretchY = 617;
constexpr int kTreadTopDrop = 6;
constexpr int kLeaveAfterTilesMs = 500;

// The results animation's states.
constexpr int kArrive = 100;
constexpr int kFactors = 200;
constexpr int kFinalWords = 400;

// Row r's line on the results panel.
int RowY(int row) { return 29 * (row + 7) - (row == 0 ? 30 : 0) + (row == kNewTotalRow ? 36 : 0); }

// Logged once when missing, or without a state whose cue brings the next row
// (the rows would wait for it and OK would never show): the rows then show
// without it.
ConfigFile* ResultsAnimation(Debug& log) {
  static const char16_t* const kCueStates[] = {u"State100", u"State101", u"State200", u"State201"};
  ConfigFile* config = Resources::GetCfg(u"CFG_RESULTS");
  const char16_t* missing = nullptr;
  int present = 0;
  for (const char16_t* section : kCueStates) {
    const bool there = config && config->DoesSectionExist(section);
    present += there ? 1 : 0;
    if (config && !missing && !there) missing = section;
  }
  std::u16string fault;
  // A file that is not there reads as one without any of the states.
  if (!config || present == 0)
    fault = u"TanglorGame: no CFG_RESULTS: the results show without their animation";
  else if (missing)
    fault = u"TanglorGame: " + config->GetFileName() + u" has no [" + missing +
            u"]: the results show without their animation";
  // Once for each fault, not once a row.
  static std::u16string told;
  if (!fault.empty() && fault != told) log.DebugVar2(0, u"%ls", fault.c_str());
  told = fault;
  return missing ? nullptr : config;
}

}  // namespace

std::array<int, 10> TanglorGame::ResultRows(const Tally& t) {
  std::array<int, 10> rows{};
  rows[0] = t.totalBefore;
  rows[1] = t.puzzleScore;
  rows[2] = t.coinPoints;
  rows[3] = t.letterPoints;
  rows[4] = t.tilePoints;
  rows[5] = t.gloamPoints;
  rows[kLapRow] = t.counterShown && !t.skipped ? (t.strengthUsed + kLapBase) * t.lapsLeft : 0;
  const int hits = std::max(t.hits, 1);
  rows[kAccuracyRow] = t.skipped ? 0 : 100 * hits / (hits + std::max(t.misses, 0));
  const int over = rows[kAccuracyRow] - kAccuracyFloor;
  rows[8] = over > 0 ? over * over * kAccuracyFactor : 0;
  rows[kNewTotalRow] = rows[0] + rows[1] + rows[2] + rows[3] + rows[4] + rows[5] + rows[kLapRow] + rows[8];
  return rows;
}

void TanglorGame::TallyScore(bool skipped) {
  if (play.tallied) return;
  play.tallied = true;
  if (playerStats) playerStats->SaveHints();
  if (!questMode) return;
  Tally t;
  t.totalBefore = playerStats ? playerStats->curScore : Clocks().questTotal;
  t.puzzleScore = Clocks().scoreValue;
  t.coinPoints = tally.Points(ScoreTally::kCoin);
  t.letterPoints = tally.Points(ScoreTally::kLetter);
  t.tilePoints = tally.Points(ScoreTally::kTile);
  t.gloamPoints = tally.Points(ScoreTally::kGloam);
  t.lapsLeft = GetLapsLeft();
  t.strengthUsed = play.strengthUsed;
  t.hits = tally.Hits();
  t.misses = tally.Misses();
  t.counterShown = numbers.showCounter;
  t.skipped = skipped;
  resultsPanel.SetRows(ResultRows(t));
  if (playerStats) {
    playerStats->curScore = resultsPanel.Rows()[kNewTotalRow];
    playerStats->curPuzzle = puzzleNumber + 1;
    playerStats->SaveProgress();
  }
  if (Files().ismConfig) ShowQuote();
}

// ---------------------------------------------------------------- the panel

void TanglorGame::OpenResults() {
  CastMemberImage* resultsScreen = resultsPanel.Panel();
  CastMemberImage* stretch = resultsPanel.Stretch();
  const int panelPriority = resultsScreen ? resultsScreen->GetPriority() : 0;
  CastMemberImage* background = screen.Background();
  if (resultsScreen && background) {
    resultsScreen->Move(background->GetX(), background->GetY(), false);
    resultsScreen->SetPriority(background->GetPriority() + 4, false);
  }
  if (resultsScreen) resultsScreen->Show();
  if (CastMemberTextImage* congrats = screen.Quote()) {
    // In front of the panel, as the rows are.
    congrats->SetPriority(panelPriority - 1, false);
    congrats->Show();
  }
  if (screen.BackgroundFull()) ToggleBackground();
  if (stretch) stretch->Show();
  if (Hud().line0) Hud().line0->MoveTo(kWord0X, kWordsY, tanglorgameresults::kFadeMs);
  if (Hud().line1) Hud().line1->MoveTo(kWord1X, kWordsY, tanglorgameresults::kFadeMs);
  if (Hud().gloamTopArea) Hud().gloamTopArea->FadeOut(0, tanglorgameresults::kFadeMs, nullptr);
  for (TanglorPiece* tile : specials[kTileKind]) {
    if (!tile) continue;
    tile->LockPriority(tile->tile + 2);
    tile->MoveTo(kTileX + kTileStep * tile->tile, kTileY, tanglorgameresults::kTileMs);
    tile->ScaleTo(1.0f, tanglorgameresults::kTileMs, nullptr);
  }
  if (options.gloamGame != 0)
    for (int k = 0; k < kGloamTargets; ++k)
      for (TanglorPiece* piece : {gloamTargets[k], gloamOverlays[k]})
        if (piece) piece->FadeOut(0, tanglorgameresults::kFadeMs, nullptr);
  for (int row = 0; row < kRows; ++row) {
    const int y = RowY(row);
    // Laid out now, shown as each row arrives.
    CastMemberTextImage* label = resultsPanel.Label(row);
    for (CastMemberTextImage* text : {label, resultsPanel.RowValue(row)}) {
      if (!text) continue;
      StyleText(true, text, text == label ? kLabelX : kValueStartX, y, text == label ? 3 : 2, false);
      text->SetPriority(panelPriority - 1, false);
      text->Hide();
    }
  }
}

void TanglorGame::ShowNextResultsRow() {
  if (resultsPanel.Counted()) return;
  const int row = resultsPanel.NextRow();
  if (row < 0) {
    FinishResults();
    return;
  }
  const std::array<int, kRows>& results = resultsPanel.Rows();
  const int y = RowY(row);
  ConfigFile* animation = ResultsAnimation(*this);
  if (CastMemberTextImage* label = resultsPanel.Label(row)) {
    Color colour(row == 0 || row == kNewTotalRow ? u"BrightBlue" : u"Blue");
    label->SetColor(colour, true);
    label->SetDropShadow(1, 1, Color(u"DarkBlue"), 255);
    label->Show();
    if (animation) label->ContinueAnimation(animation, nullptr, kArrive, 1);
  }
  CastMemberTextImage* value = resultsPanel.RowValue(row);
  if (!value || !animation) {
    // Nothing to wait for: the next row at once.
    if (value) {
      value->SetTextNumber(results[row], true);
      value->Move(kValueX, y, false);
      value->Show();
    }
    ShowNextResultsRow();
    return;
  }
  int state = kArrive;
  if (row == kLapRow) {
    value->SetText(Text::Format(u"%d X %d", GetLapsLeft(), play.strengthUsed + kLapBase), false);
    state = kFactors;
  } else if (row == kAccuracyRow) {
    value->SetText(Text::Format(u"%d", results[row]) + u"%", false);
  } else {
    value->SetTextNumber(results[row], true);
  }
  Color cream(u"Cream");
  value->SetColor(cream, true);
  value->SetDropShadow(1, 1, Color(u"DarkBrown"), 255);
  value->SetScale(kValueStartScale, kValueStartScale);
  value->Show();
  value->MoveTo(kValueX, y, kValueMs);
  value->ContinueAnimation(animation, this, state, 1);
}

void TanglorGame::FinishResults() {
  resultsPanel.MarkCounted();
  SetCounter(resultsPanel.Rows()[kNewTotalRow]);
  if (CastMemberImage* stretch = resultsPanel.Stretch()) stretch->LockPriority(3);
  if (Hud().okButton) Hud().okButton->LockPriority(3);
  if (ShowSaying()) screen.LowerBeltTop(kTreadTopDrop, tanglorgameresults::kFadeMs);
  if (Hud().okButton) {
    Hud().okButton->AllowInput(true);
    // Over the picture at full size it would float in the picture's middle:
    // it comes when the picture is back in the panel.
    if (!screen.BackgroundFull()) FadeInOk(tanglorgameresults::kOkFadeMs);
  }
}

void TanglorGame::FadeInOk(int ms) {
  Hud().okButton->SetAlpha(0);
  Hud().okButton->Show();
  Hud().okButton->FadeIn(255, static_cast<unsigned int>(ms), nullptr);
}

void TanglorGame::CuePoint(CastMember*, int, int point) {
  ConfigFile* animation = ResultsAnimation(*this);
  switch (point) {
    case 1:
      ShowNextResultsRow();
      break;
    case 2:
      if (CastMemberTextImage* value = resultsPanel.RowValue(kLapRow)) {
        value->SetTextNumber(resultsPanel.Rows()[kLapRow], true);
        if (animation) value->ContinueAnimation(animation, this, kArrive, 1);
      }
      break;
    case 3:
      if (Hud().line0) {
        // The HUD's hint label is small and narrow; the two final words are
        // a pair in one size, the second word's, each shown whole.
        if (Hud().line1) Hud().line0->SetFont(Hud().line1->GetFont());
        Hud().line0->SetAutoSize(true);
        Hud().line0->SetText(u"Tragedy", true);
        if (animation) Hud().line0->ContinueAnimation(animation, nullptr, kFinalWords, 1);
      }
      if (Hud().line1) {
        Hud().line1->SetText(u"Comedy", false);
        if (animation) Hud().line1->ContinueAnimation(animation, this, kFinalWords, 1);
      }
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------- its buttons

void TanglorGame::ToggleBackground() {
  CastMemberImage* background = screen.Background();
  if (!background) return;
  CastMemberImage* stretch = resultsPanel.Stretch();
  if (screen.BackgroundFull()) {
    screen.ShrinkBackground(tanglorgameresults::kShrinkMs);
    if (stretch) stretch->MoveToOrig(tanglorgameresults::kShrinkMs);
    if (Hud().okButton && resultsPanel.Counted() && !resultsPanel.OkTaken()) FadeInOk(tanglorgameresults::kShrinkMs);
  } else {
    // The panel's OK gives way to the picture it stood on.
    if (Hud().okButton) Hud().okButton->Hide();
    screen.GrowBackground(tanglorgameresults::kShrinkMs);
    const int behind = background->GetPriority() + 2;
    for (CastMemberImage* word :
         {static_cast<CastMemberImage*>(Hud().line0), static_cast<CastMemberImage*>(Hud().line1)})
      if (word) word->SetPriority(behind, false);
    for (TanglorPiece* tile : specials[kTileKind])
      if (tile) tile->SetPriority(behind, false);
    if (stretch) stretch->MoveTo(kStretchX, kStretchY, tanglorgameresults::kShrinkMs);
  }
}

bool TanglorGame::ResultsClicked(CastMemberImage* member) {
  if (!member) return false;
  if (member == resultsPanel.Stretch()) {
    ToggleBackground();
    return true;
  }
  if (member != Hud().okButton) return false;
  // Only once the rows are counted, and only once.
  if (!resultsPanel.TakeOk()) return true;
  // Their work done, the results' buttons go: they lie in front of the
  // step's closing help, which may show next.
  for (CastMemberImage* button : {Hud().okButton, resultsPanel.Stretch()})
    if (button) button->Hide();
  Music::FadeOut(TanglorGameNumbers::kMusicFadeMs);
  Sound::Play(u"AU_BUTTON_CLICK");
  if (options.gloamGame == 0 && options.puzzleTiles == 0) {
    LeaveGame();
    return true;
  }
  for (TanglorPiece* tile : specials[kTileKind])
    if (tile) tile->MoveTo(kValueStartX, kTileY, kTilesAwayMs);
  miniScript->ChangeState(kLeaveAfterTiles, kLeaveAfterTilesMs);
  return true;
}
