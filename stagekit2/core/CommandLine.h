#pragma once
// The program's command line as the framework reads it: at most ten
// arguments, the program's path first. "-mcl" (any case) marks a start from
// the media-centre shell, "-op" hands the argument after it to the game, and
// the first other argument names a saved game to resume.
#include <string>
#include <vector>

class CommandLine {
 public:
  static constexpr int kMaxArgs = 10;

  // Arguments past the tenth are not kept (and so never read).
  explicit CommandLine(const std::vector<std::u16string>& args);
  static CommandLine FromNarrow(const std::vector<std::string>& args);

  const std::vector<std::u16string>& Args() const { return _args; }
  int Count() const { return static_cast<int>(_args.size()); }
  // Empty when no argument names a saved game.
  const std::u16string& SavedGame() const { return _savedGame; }
  bool MediaCenterLaunch() const { return _mediaCenter; }
  // For each "-op", the index of the argument after it.
  const std::vector<int>& OpParamIndexes() const { return _opIndexes; }

 private:
  std::vector<std::u16string> _args;
  std::u16string _savedGame;
  bool _mediaCenter = false;
  std::vector<int> _opIndexes;
};
