/*
 * Holds one atomic function pointer; Notice loads it once, so check and call use the same sink.
 */
#include "stagekit2/platform/Notice.h"

#include <atomic>

namespace Platform {

namespace {
std::atomic<NoticeSink> g_sink{nullptr};
}

void SetNoticeSink(NoticeSink sink) { g_sink.store(sink); }

void Notice(const std::string& text) {
  if (NoticeSink sink = g_sink.load()) sink(text);
}

}  // namespace Platform
