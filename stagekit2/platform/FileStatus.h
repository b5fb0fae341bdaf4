#pragma once
// What the file system tells of a path without reading it: what kind of
// thing is there, its size and when it last changed; and the one way a file
// is opened, which opens files only. Paths come as ResolvePath gave them: the
// caller that opens the file next uses the same path, and nothing is resolved
// (or reported as found by case) twice.
#include <cstdio>
#include <string>

namespace Platform {

enum class FileKind { Missing, Plain, Folder, Other };

struct FileStatus {
  FileKind kind = FileKind::Missing;
  long long size = 0;
  // The last change of the contents, in nanoseconds since 1970.
  long long changedNanoseconds = 0;
};

// Missing (and the rest zero) when the path names nothing that can be told.
FileStatus StatusOf(const std::string& osPath);
// The same of a file already open.
FileStatus StatusOf(FILE* stream);

// True when the path opens for reading: it is there and the process may
// read it. Never waits on a pipe.
bool OpensForReading(const std::string& osPath);

// The path opened as fopen opens it (mode "rb", "wb", "ab", "r+b"), when it
// names a regular file, or nothing yet and the mode makes one. A pipe, a
// device or a folder put where a file belongs is not opened: a pipe would
// hold the program until someone wrote to it, a device would be read or
// written for ever. Null when refused or failed; whyNot, when given, then
// says why in a few words ("a folder", "a pipe", "a device", or the
// system's reason).
FILE* OpenRegularFile(const std::string& osPath, const char* mode, std::string* whyNot = nullptr);

// Removes the file at the path; a folder stays (the C library's remove would
// take an empty one), even one named like a file the caller writes.
bool RemoveFile(const std::string& osPath);

// The system's words for why the last call of this thread that failed
// failed (a write to a full disk: "No space left on device").
std::string LastFailure();

}  // namespace Platform
