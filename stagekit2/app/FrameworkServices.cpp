// Framework: pictures by address, saved games, the processor check and the small
// services (captions, web links, dates).
#include <algorithm>
#include <ctime>

#include "stagekit2/app/Framework.h"
#include "stagekit2/core/ConfigFileGame.h"
#include "stagekit2/core/RichSavedGame.h"
#include "stagekit2/core/Text.h"
#include "stagekit2/platform/CpuSpeed.h"
#include "stagekit2/platform/DataFolders.h"
#include "stagekit2/platform/Folders.h"
#include "stagekit2/platform/Launch.h"
#include "stagekit2/platform/MessageBox.h"

namespace {

// Size of the folder buffer in char16_t units, with the closing zero included, so the longest
// folder that fits has 259 units.
constexpr int kPathUnits = 260;
constexpr char16_t kGameIcon[] = u"images/interface/mygame.png";

}  // namespace

// ---------------------------------------------------------------- pictures by address

bool Framework::IsValidForLoadURI(const std::u16string& uri) { return uri.find(u"://") != std::u16string::npos; }

// ---------------------------------------------------------------- saved games

int Framework::GetSavedGamesPath(char16_t* buffer, int size, std::u16string subFolder) {
  // Nothing is written to the buffer until the length is known to fit, so those early failures
  // leave it as the caller passed it. No separator is added after the profile folder, so that text
  // has to end with one.
  const std::string profile = Platform::UserProfileFolder();
  if (profile.empty() || !buffer || size <= 0) return 0;
  const std::u16string folder = Text::Widen(profile) + u"Saved Games/Brindlewick/" + subFolder;
  // Equal length is refused too, because the closing zero needs a unit of its own: with a size of
  // 260, a folder of 259 units passes and one of 260 fails.
  if (static_cast<int>(folder.size()) >= size) return 0;
  std::copy(folder.begin(), folder.end(), buffer);
  buffer[folder.size()] = u'\0';
  // The buffer is already filled here, so a return of 0 can come with a complete path in it.
  // Callers must go by the result, not by the text.
  return Platform::CreateFolderChain(Text::Narrow(folder)) ? 1 : 0;
}

int Framework::WriteRichSavedGame(std::u16string fileName, std::u16string extension, std::u16string subFolder,
                                  int thumbnailOffset, std::u16string gameId, std::u16string thumbnailPath) {
  // Zeroed at the start, though it is read only after GetSavedGamesPath has returned 1 and so
  // holds a terminated path.
  char16_t folder[kPathUnits] = {};
  if (!GetSavedGamesPath(folder, kPathUnits, subFolder)) {
    DebugVar2(-1, u"No saved-games folder for %ls", subFolder.c_str());
    return 0;
  }
  // The dot is added here, so the extension comes without one: "slot1" and "sav" end the path in
  // "/slot1.sav".
  const std::u16string path = std::u16string(folder) + u"/" + fileName + u"." + extension;
  const bool written =
      RichSavedGame::Write(Text::Narrow(path), thumbnailOffset, gameId, GetGameName(), path,
                           Text::Narrow(thumbnailPath), [this](FILE* file) { return WriteRichSavedGameAppData(file); });
  // A save that did not reach the disk is a failure, never a success.
  if (!written) DebugVar2(-1, u"Could not write the saved game %ls", path.c_str());
  return written ? 1 : 0;
}

// ---------------------------------------------------------------- processor check

void Framework::DoCPUCheck() {
  // With no options or the check switched off, nothing is measured and the detail settings stay as
  // they are.
  if (!_gameOptions || !_gameOptions->_checkCpu) return;
  const int mhz = static_cast<int>(Platform::MeasureCpuSpeed(1, 50));
  if (_logErrors) DebugVar2(0, u"System MHz = %d", mhz);
  // A speed equal to the threshold counts as high. The result goes both to the framework and to
  // the game options, so the two agree.
  const bool high = mhz >= GetCPUThreshold();
  SetHighDetail(high);
  _gameOptions->SetHighDetail(high, false);
  // This limit is separate from the detail threshold, and the check only ever takes double
  // buffering away; a fast processor does not turn it on.
  if (mhz < _gameOptions->_cpuSbThreshold) _gameOptions->SetAllowDoubleBuffered(false, true);
}

// ---------------------------------------------------------------- captions, links, dates

void Framework::SetMyTitle(std::u16string text) {
  if (_titleLocked == 0) SetTitle(text.c_str(), kGameIcon);
}

void Framework::SetTitleBarOnly(const char16_t* text) {
  // SDL has no video surface until a display mode is set, and the caption is then left alone.
  if (!text || !SDL_GetVideoSurface()) return;
  const std::string caption = Text::Narrow(text);
  char* icon = nullptr;
  SDL_WM_GetCaption(nullptr, &icon);
  SDL_WM_SetCaption(caption.c_str(), icon);
}

void Framework::BrowseNow(std::u16string url) { Platform::OpenWithDesktop(Text::Narrow(url)); }

void Framework::ErrorMessage(const std::u16string& text) { Platform::ShowMessageBox("Application", Text::Narrow(text)); }

bool Framework::CheckDate(int year, int month) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from 0, so a tm_mon of 2 matches month 3. The comparison
  // uses local time, so the month turns at local midnight.
  return local.tm_year + 1900 == year && local.tm_mon + 1 == month;
}
