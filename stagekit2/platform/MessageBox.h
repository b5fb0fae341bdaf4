#pragma once
// A message for the player at exit. There is no window left to own a box, so
// the exact title and text go to standard error, one line: "title: text".
#include <string>

namespace Platform {

void ShowMessageBox(const std::string& title, const std::string& text);

}  // namespace Platform
