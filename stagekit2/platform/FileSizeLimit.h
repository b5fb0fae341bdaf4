#pragma once
// A limit on the size of the files a process may write (ulimit -f) ends the
// process by a signal, SIGXFSZ, as soon as a write goes past it: no word, no
// save. With the signal ignored such a write fails as a write to a full disk
// does, and the game's own handling of a failed write runs.
namespace Platform {

void SurviveFileSizeLimit();

}  // namespace Platform
