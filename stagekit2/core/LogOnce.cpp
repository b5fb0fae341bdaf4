#include "stagekit2/core/LogOnce.h"

#include <cstdio>
#include <mutex>
#include <set>

#include "stagekit2/core/Debug.h"
#include "stagekit2/core/Text.h"

namespace LogOnce {

bool FirstTime(const std::u16string& line) {
  // The loader thread may ask too.
  static std::mutex lock;
  static std::set<std::u16string> said;
  std::lock_guard<std::mutex> guard(lock);
  return said.insert(line).second;
}

void Say(Debug& who, int level, const std::u16string& line) {
  if (FirstTime(line)) who.DebugVar2(level, u"%ls", line.c_str());
}

void Warn(Debug& who, const std::u16string& line) {
  if (!FirstTime(line)) return;
  // One line each, whatever a name in it holds.
  std::u16string shown = line;
  for (char16_t& c : shown)
    if (c < u' ') c = u'?';
  who.DebugVar2(-1, u"%ls", shown.c_str());
  std::fprintf(stderr, "%s\n", Text::Narrow(shown).c_str());
  std::fflush(stderr);
}

}  // namespace LogOnce
