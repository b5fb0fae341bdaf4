/*
 * Sorts the arguments after the program's path in one pass, over a copy cut off at kMaxArgs.
 */
#include "stagekit2/core/CommandLine.h"

#include "stagekit2/core/StringUtils.h"
#include "stagekit2/core/Text.h"

CommandLine::CommandLine(const std::vector<std::u16string>& args)
    : _args(args.begin(), args.size() > kMaxArgs ? args.begin() + kMaxArgs : args.end()) {
  for (int i = 1; i < Count(); ++i) {
    std::u16string arg = _args[static_cast<size_t>(i)];
    StringUtils::ToLower(arg);
    if (arg == u"-mcl") {
      _mediaCenter = true;
    } else if (arg == u"-op") {
      // A last "-op" has nothing to pass: no index past the list.
      if (i + 1 < Count()) _opIndexes.push_back(i + 1);
      // Steps over the argument after "-op": in "game -op x save" index 2 is recorded and "save"
      // becomes the saved game, not "x".
      ++i;
    } else if (_savedGame.empty()) {
      _savedGame = _args[static_cast<size_t>(i)];
    }
  }
}

CommandLine CommandLine::FromNarrow(const std::vector<std::string>& args) {
  std::vector<std::u16string> wide;
  wide.reserve(args.size());
  for (const std::string& arg : args) wide.push_back(Text::Widen(arg));
  return CommandLine(wide);
}
