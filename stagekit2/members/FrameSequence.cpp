/*
 * Turns a designer's comma-separated text or a plain array into a list of frame numbers and steps
 * through it in a loop. Parse and Assign both start from Clear, so a new list drops the old
 * entries and puts the position back to 0. Advance then moves that position and reads the entry
 * there.
 */
#include "stagekit2/members/FrameSequence.h"

#include <algorithm>

#include "stagekit2/core/Debug.h"
#include "stagekit2/core/MultiType.h"
#include "stagekit2/core/RuntimeNumbers.h"
#include "stagekit2/core/StringUtils.h"

namespace {

// Decimal integer from the start of the text; 0 when it holds none, and
// stopping at the int limits.
int Number(const std::u16string& text) { return RuntimeNumbers::Truncate(MultiType(text)); }

}  // namespace

void FrameSequence::Parse(const std::u16string& text, Debug* log) {
  Clear();
  std::vector<std::u16string> parts;
  StringUtils::SplitString(text, u",", parts, false);
  bool cut = false;
  for (const std::u16string& part : parts) {
    // The search starts at index 1, so a leading minus is a sign: "-3" is frame -3 once, and
    // "2--1" is frame -1 twice.
    const size_t dash = part.find(u'-', 1);
    long long repeat = 1;
    int frame = 0;
    if (dash != std::u16string::npos) {
      repeat = std::max(0, Number(part.substr(0, dash)));
      frame = Number(part.substr(dash + 1));
    } else {
      frame = Number(part);
    }
    const long long room = kMaxEntries - static_cast<long long>(_entries.size());
    if (repeat > room) {
      repeat = room;
      cut = true;
    }
    _entries.insert(_entries.end(), static_cast<size_t>(repeat), frame);
  }
  if (cut && log) log->DebugVar2(-1, u"Frame sequence cut to %d entries: %ls", kMaxEntries, text.c_str());
}

void FrameSequence::Assign(const int* frames, int count) {
  Clear();
  if (frames && count > 0) _entries.assign(frames, frames + count);
}

void FrameSequence::Clear() {
  _entries.clear();
  _pos = 0;
}

std::u16string FrameSequence::ToString() const {
  if (_entries.empty()) return u"None";
  std::u16string out;
  for (size_t i = 0; i < _entries.size(); ++i) {
    if (i) out += u',';
    out += Debug::SPN(u"", _entries[i]);
  }
  return out;
}

int FrameSequence::Advance(bool& wrapped) {
  wrapped = false;
  if (_entries.empty()) return 0;
  // The step comes before the read: after Clear the first call answers entry 1, and a one-entry
  // list wraps on each call.
  if (++_pos >= Count()) {
    _pos = 0;
    wrapped = true;
  }
  return _entries[static_cast<size_t>(_pos)];
}
