#pragma once
// The platform layer reports what it had to work around (a path found only
// without regard to case) through one sink, so it stays free of the log and
// the log can install itself when it opens.
#include <string>

namespace Platform {

using NoticeSink = void (*)(const std::string& text);

// Installs the sink; null silences notices again.
void SetNoticeSink(NoticeSink sink);

// Passes the text to the sink, when one is installed.
void Notice(const std::string& text);

}  // namespace Platform
