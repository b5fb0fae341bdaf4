#pragma once
// The running program's own file.
#include <string>
#include <vector>

namespace Platform {

// Full path of the executable (from /proc/self/exe); empty when unknown.
std::string ProgramFilePath();
// The executable's file name up to its first dot: the name the program's
// data folder and its messages go by. Empty when the path is unknown.
std::string ProgramName();
// The folder at relative (such as "content" or "../share/game") from the
// executable's own folder: absolute, its "." and ".." steps folded away,
// ending in "/". Empty when the executable's path is unknown.
std::string FolderBesideProgram(const std::string& relative);
// The process's command line, one argument each, program first (from
// /proc/self/cmdline); empty when unknown.
std::vector<std::string> CommandLineArguments();

}  // namespace Platform
