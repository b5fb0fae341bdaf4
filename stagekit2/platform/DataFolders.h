#pragma once
// Where per-machine data and the user's own files live.
#include <string>

namespace Platform {

// The common application-data folder with a trailing "/":
// ${XDG_DATA_HOME:-$HOME/.local/share}/. As the XDG rules say, a relative
// path is no base folder: a relative XDG_DATA_HOME is ignored, and so is a
// relative HOME (the password entry's home stands in). Without any home the
// answer is the working folder, absolute.
std::string CommonAppDataFolder();

// False when neither XDG_DATA_HOME nor HOME names an absolute folder: the
// data folder is then not where the environment says, and the player should
// hear where it is.
bool DataFolderFromEnvironment();

// Why the user has no folder of their own for the data (neither variable
// names an absolute folder and the password file gives no home); empty when
// there is one. Without one the data would land in the working folder, the
// content's or the install tree's, which the program never writes.
std::string NoDataFolderReason();

// The program's own data folder, with a trailing "/":
// CommonAppDataFolder() + "Brindlewick/" + ProgramName() + "/". Worked out
// and made at the first call; a data folder the environment does not name
// is told then, in a message box (standard error, before the log opens).
// The files layer reaches it as File::GetAppDataFolder.
std::string ProgramDataFolder();

// The user's profile folder ($HOME when absolute, else the password entry's
// home) with a trailing "/"; empty when there is none.
std::string UserProfileFolder();

}  // namespace Platform
