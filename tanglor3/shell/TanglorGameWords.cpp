// What the main puzzle says beside the board: numbers that fly from where
// they were earned, the puzzle's two words and its quote (from the sayings
// file), a designer's look at another puzzle's words and picture (the style
// keys), and the console's strength command.
#include "tanglor3/shell/TanglorGame.h"

#include <algorithm>

#include "stagekit2/core/ConfigRange.h"
#include "stagekit2/core/TextFormat.h"
#include "stagekit2/members/CastMemberTextImage.h"
#include "stagekit2/stage/AnimationManager.h"
#include "stagekit2/stage/Cast.h"
#include "tanglor3/shell/PlayerStats.h"
#include "tanglor3/shell/ScorePopup.h"

namespace {

namespace tanglorgamewords {
constexpr int kQuoteX = 270;
constexpr int kQuoteY = 529;
}  // namespace tanglorgamewords

constexpr int kWideDigitMs = 2000;
constexpr float kWideDigitScale = 2.0f;
constexpr int kWideDigitStep = 30;
constexpr int kDigitStep = 15;

}  // namespace

void TanglorGame::ShowNumberPopup(int value, int dx, int dy, int targetX, int targetY, int duration) {
  AnimationManager* stage = MainStage();
  int x = (stage ? stage->GetLastMouseX() : 0) + dx;
  const int y = (stage ? stage->GetLastMouseY() : 0) + dy;
  const bool wide = duration == kWideDigitMs;
  // Lowest digit first, each one further left.
  for (int rest = std::max(value, 0); rest != 0; rest /= 10) {
    auto* digit = new ScorePopup(cast, u"Numbers", x, y, targetX, targetY, rest % 10, duration);
    if (wide) digit->SetScale(kWideDigitScale, kWideDigitScale);
    const int step = wide ? kWideDigitStep : kDigitStep;
    x -= step;
    targetX -= step;
  }
}

void TanglorGame::NextStyle() {
  MiniGame::NextStyle();
  ShowStyle(puzzleNumber + 1);
}

void TanglorGame::PrevStyle() {
  MiniGame::PrevStyle();
  ShowStyle(std::max(puzzleNumber - 1, 1));
}

void TanglorGame::ShowStyle(int n) {
  const std::u16string section = SPN(Files().ism, n);
  if (CastMemberImage* before = screen.Background()) {
    // The style's picture, at half size as on the results screen.
    const Pt place = before->GetOrigin();
    const int priority = before->GetPriority();
    cast->SafeDelete(before);
    CastMemberImage* background = OwnPicture(BackgroundFile(n), place.x, place.y, priority);
    screen.PutBackground(background);
    background->SetName(u"TanglorBackground");
    background->Show();
    background->SetScale(0.5f, 0.5f);
    background->Move(place.x + background->GetW() / 4 - background->GetW() / 2 + 14,
                     place.y + background->GetH() / 4 - background->GetH() / 2 + 8, false);
  }
  options.w1 = ConfigRange::Text(Files().ismConfig, section, u"w1", u"");
  options.w2 = ConfigRange::Text(Files().ismConfig, section, u"w2", u"");
  for (CastMemberTextImage* text : {Hud().line0, Hud().line1}) {
    if (!text) continue;
    text->SetText(text == Hud().line0 ? options.w1 : options.w2, false);
    text->Show();
  }
  puzzleNumber = n;
  ShowQuote();
}

void TanglorGame::ShowQuote() {
  CastMemberTextImage* congrats = screen.Quote();
  if (!Files().ismConfig || !congrats) return;
  congrats->SetText(ConfigRange::Text(Files().ismConfig, SPN(Files().ism, puzzleNumber), u"q", u""), false);
  congrats->Move(tanglorgamewords::kQuoteX, tanglorgamewords::kQuoteY, false);
  congrats->Show();
}

bool TanglorGame::OnCheatCode(char16_t letter, int number, std::u16string text) {
  if (MiniGame::OnCheatCode(letter, number, text)) return true;
  if (letter != u'q') return false;
  // The player's strength changes by the number.
  if (playerStats) playerStats->SaveStrength(number);
  return true;
}
