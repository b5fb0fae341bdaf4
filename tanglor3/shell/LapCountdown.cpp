// The lap countdown: its count, its counter and plate, its four lights.
#include "tanglor3/shell/LapCountdown.h"

#include <algorithm>

#include "stagekit2/core/Debug.h"
#include "stagekit2/core/RuntimeRandom.h"
#include "stagekit2/core/TextFormat.h"
#include "stagekit2/members/CastMemberTextImage.h"
#include "stagekit2/stage/Sound.h"
#include "tanglor3/shell/LayoutNames.h"

namespace {
namespace lapcountdown {

// A counter kept hidden never shows a count this low: it is put back up.
constexpr int kHiddenFloor = 200;
constexpr int kHiddenRefill = 300;
// The counter and its plate wait this far below their places until they rise into them.
constexpr int kDown = 50;
constexpr int kBlinkMs = 250;

}  // namespace lapcountdown
}  // namespace

int LapCountdown::lightTurn = 0;

bool LapCountdown::Bind(const std::u16string& name, CastMemberImage* member, CastMemberTextImage* text, bool shown) {
  if (name == u"lapsBox") {
    plate = member;
    member->SetOrigin();
    member->MoveRel(0, lapcountdown::kDown);
    member->Hide();
  } else if (name == u"lapsCounter") {
    counter = text;
    member->Show();
    // The origin is taken before the member is lowered, so it holds the final place that
    // StandAside measures from.
    member->SetOrigin();
    member->MoveRel(0, lapcountdown::kDown);
    // Passing cleared lets the count be 0 even when hidden; otherwise it would be put up to 300
    // here.
    Count(0, true, shown);
    // Sets the text and the frames of the lights bound so far. A light bound after the counter
    // gets its frame at a later Show.
    Show(shown);
    member->Hide();
  } else if (const int light = LayoutNames::NumberAfter(name, u"statusLight"); light >= 1 && light <= 4) {
    lights[light - 1] = member;
    member->SetOrigin();
  } else {
    return false;
  }
  return true;
}

int LapCountdown::Count(int laps, bool cleared, bool shown) {
  left = std::max(laps, 0);
  // A hidden count of 199 becomes 300, while 200 stays as it is.
  if (!shown && left < lapcountdown::kHiddenFloor && !cleared) left = lapcountdown::kHiddenRefill;
  return left;
}

void LapCountdown::Show(bool shown) {
  if (counter) {
    if (!shown)
      counter->SetText(u"---", false);
    else
      counter->SetText(left == 0 ? std::u16string(u" ") : Text::Format(u"%d", left), false);
  }
  // Which light takes the lowest digit moves on whenever the count passes a multiple of 4.
  if (left % 4 == 1) lightTurn = (lightTurn + 1) % 4;
  // The lowest base 4 digit goes to the light at lightTurn. A count of 100 is 1210 in base 4, so
  // the lights from there on take frames 1, 2, 3, 2. Four digits reach 255; a count of 256 looks
  // like 0.
  int rest = left;
  for (int k = 0; k < 4; ++k) {
    if (CastMemberImage* light = lights[(lightTurn + k) % 4]) light->SetFrame(rest % 4 + 1, 0);
    rest /= 4;
  }
}

const LapCountdown::Warning* LapCountdown::Step() {
  if (++steps % 2 == 0 && RuntimeRandom::Next() % 2 == 0)
    Sound::Play(Debug::SPN(u"TING", RuntimeRandom::Next() % 7 + 1));
  static const Warning kWarnings[] = {{100, 2, 0}, {50, 3, 1}, {15, 4, 2}};
  for (const Warning& w : kWarnings) {
    // Matched exactly, so a count that jumps from 51 to 49 gives no warning, and one that stands
    // at 50 for two steps gives it twice. The table is static, which keeps the answered pointer
    // valid.
    if (left != w.laps) continue;
    if (counter) counter->SetBlinkByScaling(2.0);
    return &w;
  }
  return nullptr;
}

void LapCountdown::ShowLaying(int n) {
  // The count itself is left alone, so the next Show brings it back.
  if (counter) counter->SetText(Text::Format(u"%d", n), false);
}

void LapCountdown::HideCounter() {
  if (plate) plate->Hide();
  if (counter) counter->Hide();
}

void LapCountdown::ShowLights(bool on) {
  for (CastMemberImage* light : lights)
    if (light) on ? light->Show() : light->Hide();
}

void LapCountdown::StandAside(int dx, int dy) {
  for (CastMemberImage* light : lights)
    if (light) light->Move(light->GetOrigin().x + dx, light->GetOrigin().y, false);
  for (CastMemberImage* member : {plate, static_cast<CastMemberImage*>(counter)})
    if (member) member->Move(member->GetOrigin().x, member->GetOrigin().y + dy, false);
}

// Moves by an offset from the present place, so two calls add up, whereas StandAside starts from
// the origins and can be repeated without drift.
void LapCountdown::GlideAside(int dx, int dy, int ms) {
  for (CastMemberImage* light : lights)
    if (light) light->MoveToRel(dx, 0, ms);
  for (CastMemberImage* member : {static_cast<CastMemberImage*>(counter), plate})
    if (member) member->MoveToRel(0, dy, ms);
}

void LapCountdown::Blink(int times) {
  if (counter) counter->Blink(times, lapcountdown::kBlinkMs);
}
