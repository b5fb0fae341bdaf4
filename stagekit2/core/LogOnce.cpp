#include "stagekit2/core/LogOnce.h"

#include <mutex>
#include <set>

#include "stagekit2/core/Debug.h"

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

}  // namespace LogOnce
