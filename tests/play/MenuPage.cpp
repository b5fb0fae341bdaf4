/*
 * Reads the menu page's state from the game's own MyScript through the Player, and answers the
 * leave question by key.
 */
#include "tests/play/MenuPage.h"

#include "stagekit2/core/Text.h"
#include "stagekit2/members/CastMemberTextImage.h"
#include "tanglor3/shell/ChooseLevel.h"
#include "tanglor3/shell/MyScript.h"

namespace play {

void WaitForPage(Player& play, int entry) {
  play.WaitForFlow("entry " + std::to_string(entry) + "'s page", [entry](const MyScript& flow) {
    return !flow.GetCurrentGame() && flow.IsInfoPageShown() && flow.GetInfoEntry() == entry;
  });
}

std::string CountLine(Player& play) {
  return play.ReadFlow([](const MyScript& flow) {
    ChooseLevel* chooser = flow.GetChooseLevel();
    // Without a chooser or its status text the answer is a fixed placeholder, so callers compare
    // strings and meet no null.
    CastMemberTextImage* status = chooser ? chooser->GetStatusText() : nullptr;
    return status ? Text::Narrow(status->GetText()) : std::string("(no count line)");
  });
}

void SayYesToLeaving(Player& play) {
  play.WaitForLog("The question \"leavepuzzle\" shows");
  play.Key(SDLK_RETURN, u'\r');
}

}  // namespace play
