#pragma once
// What the file system tells of a path without reading it: what kind of
// thing is there, its size and when it last changed. Paths come as
// ResolvePath gave them: the caller that opens the file next uses the same
// path, and nothing is resolved (or reported as found by case) twice.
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
// read it.
bool OpensForReading(const std::string& osPath);

}  // namespace Platform
