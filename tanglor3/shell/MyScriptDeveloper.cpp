// What serves the game's makers and testers: the file-conversion pass of
// "filechg.cfg", the tester's player name, the developer keys and the
// console's command that starts any game.
#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/ConfigFileGame.h"
#include "stagekit2/core/ConfigRange.h"
#include "stagekit2/members/CastMemberTextImage.h"
#include "stagekit2/stage/Image.h"
#include "stagekit2/stage/Music.h"
#include "tanglor3/shell/ChooseLevel.h"
#include "tanglor3/shell/GloamPiece.h"
#include "tanglor3/shell/MyScript.h"
#include "tanglor3/shell/PlayerStats.h"

namespace {

constexpr const char16_t* kConversionList = u"filechg.cfg";
// The entry the tester mode leaves out.
constexpr int kHiddenFromTesters = 8;
constexpr int kNoMovesDialog = 1;

}  // namespace

void MyScript::ConvertNextFile() {
  if (!conversionList) conversionList = new ConfigFile(kConversionList, false, false, true, false);
  const int n = fileconvert;
  const std::u16string path = ConfigRange::Text(conversionList, u"files", SPN(u"p", n), u"");
  const std::u16string type = ConfigRange::Text(conversionList, u"files", SPN(u"t", n), u"");
  if (path.empty()) {
    fileconvert = 0;
    delete conversionList;
    conversionList = nullptr;
    return;
  }
  DebugVar2(0, u"Next File = %s, %s", path.c_str(), type.c_str());
  // Loading the file once through its own class makes the library write
  // its converted copy.
  if (type == u"ogg") {
    delete new Music(path.c_str());
  } else if (type == u"cfg") {
    ConfigFile::TurnEncryption(true);
    delete new ConfigFile(path, false, false, true, false);
  } else {
    delete new Image(path, nullptr);
  }
  if (App()) App()->SetMyTitle(SPN(u"file", n));
  ++fileconvert;
}

void MyScript::UseProgressInMemory() {
  delete playerStats;
  playerStats = new PlayerStats(u"", true);
  playerStats->AllowFlushes(false);
  if (chooseLevel) chooseLevel->SetPlayerStats(playerStats);
}

void MyScript::EnterTesterMode() {
  for (int n = 1; n <= kEntries; ++n) {
    GloamPiece* entry = GetEntry(n);
    if (!entry || n == kHiddenFromTesters) continue;
    entry->Show();
    entry->SetAlpha(255);
    // An entry that was locked still turns on the opening's flip, and its
    // plate stands dimmed: shown now, both look as an open entry's do.
    entry->StopFlip();
    for (CastMemberImage* plate : {menu.nameBoxes[n - 1], static_cast<CastMemberImage*>(menu.nameTexts[n - 1])})
      if (plate) {
        plate->FadeStop();
        plate->SetAlpha(255);
      }
  }
  // In memory only: the options file keeps what the player set.
  if (ConfigFileGame* options = App() ? App()->GetGameOptions() : nullptr) options->_inDevelopment = 1;
  // A tester plays without a progress file; no player's file records the tests.
  UseProgressInMemory();
}

bool MyScript::OnDeveloperKey(SDLKey key) {
  switch (key) {
    case SDLK_r:
      ShowMenuDialog(u"kznomoves", kNoMovesDialog, -1, -1);
      return true;
    case SDLK_x:
      DoState(kQuit);
      return true;
    default:
      return false;
  }
}

bool MyScript::OnCheatCode(char16_t letter, int number, std::u16string text) {
  if (letter != u'g') return false;
  // A game in play is left for the new one as the new one is built.
  SetGameVariant(number);
  ChangeState(kLeave);
  return true;
}
