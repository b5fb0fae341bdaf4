/*
 * Writes the message to standard error and flushes it before returning.
 */
#include "stagekit2/platform/MessageBox.h"

#include <cstdio>

namespace Platform {

void ShowMessageBox(const std::string& title, const std::string& text) {
  std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
  std::fflush(stderr);
}

}  // namespace Platform
