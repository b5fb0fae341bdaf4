/*
 * Changes the working folder of the whole process; an empty name fails without calling chdir.
 */
#include "stagekit2/platform/StartFolder.h"

#include <unistd.h>

namespace Platform {

bool EnterStartFolder(const std::string& folder) { return !folder.empty() && ::chdir(folder.c_str()) == 0; }

}  // namespace Platform
