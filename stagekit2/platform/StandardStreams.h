#pragma once
// The three standard streams as a program started from a launcher or a
// service may find them. Closed, their numbers go to the first files the
// program opens (the lock, the log, the X connection), and a line for
// standard error lands in one of those. A reader that has gone (a pipe
// whose other end closed) ends the process at its next line by SIGPIPE.
namespace Platform {

// Opens /dev/null on each of 0, 1 and 2 that is closed: called first, before
// anything opens a file.
void MakeStandardStreamsSafe();

// A write to a pipe whose reader has gone fails (EPIPE) as a write to a full
// disk does, instead of ending the process.
void SurviveBrokenPipes();

}  // namespace Platform
