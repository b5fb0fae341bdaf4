#pragma once
// Folders are made by path: nothing here changes the working directory, which
// other threads rely on while they open relative paths.
#include <string>

namespace Platform {

// One folder; true when it was made.
bool CreateFolder(const std::string& path);

// Every missing folder of the path ("\" or "/" separated, runs of separators
// count as one); true when the whole chain exists as folders afterwards.
bool CreateFolderChain(const std::string& path);
// The same for a path the program names itself ("/" separated), such as its
// data folder: each folder by the name given, beside any whose name differs
// only in case (the built game's "Tanglor3" and the installed "tanglor3").
bool CreateFolderChainAsNamed(const std::string& path);

// True when the path names an existing folder.
bool IsFolder(const std::string& path);

}  // namespace Platform
