#pragma once
// Every path reaches the operating system through ResolvePath: data and code
// may write "\" and may disagree with the disk about upper and lower case.
#include <string>

namespace Platform {

// "\" becomes "/". When that exact path does not exist, each component is
// matched without regard to case against the folder it lies in; the first
// component that matches nothing, and everything after it, stay as written.
// A path found only that way is reported through Notice.
std::string ResolvePath(const std::string& path);

// True for a path that starts at the root ("/" or "\").
bool IsAbsolutePath(const std::string& path);

// True when a component of the path (split at "/" and "\") is "..": the
// path may lead out of the folder it is taken from.
bool HasParentStep(const std::string& path);

// The path with its "." steps, empty steps and ".." steps folded away by
// name (no link is followed, the path need not exist): "/" and each
// remaining step after a "/", so "a/./b/../c" gives "/a/c" and "" gives "".
std::string FoldedPath(const std::string& path);

// The working folder the relative paths start from, ending in "/"; empty
// when it cannot be told.
std::string WorkingFolder();

}  // namespace Platform
