/*
 * Ignores SIGXFSZ for the whole process, so an oversized write returns an error.
 */
#include "stagekit2/platform/FileSizeLimit.h"

#include <csignal>

namespace Platform {

void SurviveFileSizeLimit() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace Platform
