#pragma once
// The current player as the game names it: the bare name, the name as the
// menu shows it (with the welcome's words or a location), and the progress
// file, worked out here once for each name set.
#include <string>

class PlayerIdentity {
 public:
  // name: the bare name (empty for none); shown: as the menu shows it.
  void Set(const std::u16string& name, std::u16string shown);
  // The menu shows no player: the shown name goes, the rest stays.
  void ForgetShownName() { _shown.clear(); }

  const std::u16string& Name() const { return _name; }
  const std::u16string& ShownName() const { return _shown; }
  // ConfigFilePlayers::ProgressFileName of the name: empty for a name no
  // file may hold.
  const std::u16string& ProgressFile() const { return _progressFile; }
  // The progress file's name up to its first ".".
  std::u16string Id() const { return _progressFile.substr(0, _progressFile.find(u'.')); }

 private:
  std::u16string _name;
  std::u16string _shown;
  std::u16string _progressFile;
};
