#pragma once
// Where the game's content lies: its list of configuration files
// (cfg/configs.cfg) and the pictures, fonts, sounds and music the list leads
// to. The working folder when it holds the list; else the folder "content"
// beside the program (a build keeps it there); else the folder where the
// program is installed beside it (given by the game, such as
// "../share/<game>"). The first that holds it becomes the working folder at
// start-up, before any file is read or any thread runs: every relative path
// of the content then means the same files wherever the program was started.
// A scrambled copy in the data folder counts for nothing here: a copy of the
// list leads to no picture or font.
#include <string>
#include <vector>

class ContentFolder {
 public:
  static constexpr const char* kListFile = "cfg/configs.cfg";

  // The folders tried, in order, each ending in "/"; installed is the
  // installed content's folder relative to the program's.
  static std::vector<std::string> Candidates(const std::string& installed);
  // True when the folder holds the list of configuration files itself.
  static bool Holds(const std::string& folder);
  // Makes the first candidate that holds the content the working folder.
  // False when none does, once standard error names the folders looked in.
  static bool Enter(const std::string& installed);
  // Whether the running game may write a file at path (relative to the
  // working folder, or absolute): never inside the content folder Enter
  // settled in, installed or not, so a build tree's content stays as its
  // recipes made it and a package made from it ships no run's leftovers.
  // Side copies already there are still read. True for any path before
  // Enter (tools and tests that find no content).
  static bool MayWriteAt(const std::string& path);

 private:
  // The content folder as the working folder names it, ending in "/"; set
  // once by Enter, before any other thread runs.
  static std::string s_folder;
};
