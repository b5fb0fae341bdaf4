#pragma once
// The players file "players.cfg": every player profile (number, id, location
// and rating, keyed by the player's name) and the current player. Every
// change is written to disk at once. A new file starts with the player "me".
//
// Names are keys of the file and part of file names ("<name>.plr"), so names
// that would break a line of the file or reach another path are refused.
#include <string>
#include <vector>

#include "stagekit2/core/ConfigFile.h"

class ConfigFilePlayers : public ConfigFile {
 public:
  explicit ConfigFilePlayers(const std::u16string& path);
  ~ConfigFilePlayers() override;

  // Every player, in the order they were added (by their number).
  virtual std::vector<std::u16string>& GetSortedPlayers();
  // Adds the player with the next number and a new random id; false for a
  // refused name. An existing name gets a new number and id.
  virtual bool AddPlayer(const std::u16string& name);
  // The player's location, also kept as the current player's.
  virtual bool AddLocation(const std::u16string& name, const std::u16string& location);
  virtual bool AddRating(const std::u16string& name, int rating);
  // Removes the player from the list and deletes the player's progress files
  // (ProgressFileName, its scrambled copy "e" and "b"); false when there is
  // no such player.
  virtual bool DeletePlayer(const std::u16string& name);
  virtual bool SetCurrentPlayer(const std::u16string& name);
  // The current player, as the file gave it or SetCurrentPlayer or PlayAs
  // made it since; empty for none.
  const std::u16string& GetCurrentPlayer() const { return _currentPlayer; }
  // The current player's id, location and rating as the file gave them
  // ([info] curplayerid, curplayerloc, curplayerrating); the id follows
  // SetCurrentPlayer.
  int GetCurrentPlayerId() const { return _currentPlayerId; }
  const std::u16string& GetCurrentPlayerLocation() const { return _currentPlayerLocation; }
  const std::u16string& GetCurrentPlayerRating() const { return _currentPlayerRating; }
  // The current player of this run only (a saved game's, or none): the
  // file keeps its own.
  void PlayAs(const std::u16string& name) { _currentPlayer = name; }
  // The number the next new player gets.
  int GetPlayerCounter() const { return _playerCounter; }
  // The mode a saved game named on the command line was saved in (from its
  // file name); the main menu keeps it here.
  const std::u16string& GetSaveGameMode() const { return _saveGameMode; }
  void SetSaveGameMode(const std::u16string& mode) { _saveGameMode = mode; }
  // The stored spelling of the player whose name matches regardless of case,
  // or the empty text.
  virtual std::u16string ContainsPlayer(const std::u16string& name);

  // False for names that are empty, make a file name longer than
  // kMostNameLength, start or end with a blank, start with "[", ";" or ".",
  // or hold "=", "#", a control character, or a character whose low byte is
  // "/", "\" or 0 (as ever: file names once kept only the low byte).
  static bool IsValidPlayerName(const std::u16string& name);
  // The player's progress file (in the support folder), or the empty text
  // for a refused name: a name never reaches another folder, nor makes a
  // file name the system cannot write. A Latin-1 name gives "<name>.plr";
  // each letter above Latin-1 stands there as "#" and its four hex digits,
  // so no two names share a file ("#" is no letter of a name).
  static std::u16string ProgressFileName(const std::u16string& name);
  // A name with letters above Latin-1 once kept its progress in the file of
  // their low bytes, which other names can share. While its own file is not
  // there, the files of that one are copied to it in folder (which the
  // player then reads; the former stay, they may be another's), and the log
  // says so. False when nothing was copied.
  static bool CarryOverFormerProgress(const std::u16string& name, const std::u16string& folder);

  // A file name holds at most 255 bytes (one a character, narrowed); the
  // longest made from a player's name is a save's temporary file
  // ".<name>.plre.XXXXXX". A name's part of it holds at most this many.
  static constexpr size_t kMostNameLength = 255 - 13;
  // The highest number a player gets: the counter stops there, far below
  // the int range it is added to.
  static constexpr int kMostNumber = 1000000;

 private:
  bool Refuse(const std::u16string& name);
  // [info] "n", 1 when missing (a new file); one outside 1..kMostNumber, or
  // no number, is named and the number after the highest listed used.
  int ReadCounter();

  // GetSortedPlayers' list.
  std::vector<std::u16string> _sortedPlayers;
  // The number the next new player gets.
  int _playerCounter = 1;
  std::u16string _currentPlayer;
  std::u16string _currentPlayerLocation;
  std::u16string _currentPlayerRating;
  int _currentPlayerId = 0;
  std::u16string _saveGameMode;
};
