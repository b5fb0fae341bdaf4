#pragma once
// Lines a designer needs once, not on every lookup: a bad value or a name
// that names nothing is met again on every start of a game (or every drag of
// a slider), and the log should say it once a run.
#include <string>

class Debug;

namespace LogOnce {

// True the first time the line is asked about in this run.
bool FirstTime(const std::u16string& line);

// The line, written by who at level, the first time only.
void Say(Debug& who, int level, const std::u16string& line);

// The line as an error of who, in the log and on standard error, the first
// time only: what a player loses (progress that is not kept) must reach them
// also when nobody reads the log.
void Warn(Debug& who, const std::u16string& line);

}  // namespace LogOnce
