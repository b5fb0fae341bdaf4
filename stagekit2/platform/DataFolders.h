#pragma once
// Where per-machine data and the user's own files live.
#include <string>

namespace Platform {

// The common application-data folder with a trailing "/":
// ${XDG_DATA_HOME:-$HOME/.local/share}/. A relative XDG_DATA_HOME is ignored,
// as the XDG rules say; without any home the answer is empty (the working
// directory).
std::string CommonAppDataFolder();

// The user's profile folder ($HOME, else the password entry's home) with a
// trailing "/"; empty when there is none.
std::string UserProfileFolder();

}  // namespace Platform
