#pragma once
// The rich saved-game file: an 8232-byte header (all numbers little-endian),
// then the game's own data, then the thumbnail picture's bytes.
//
//   0  "RGMH"            4  version 1          8  header size 8232
//  12  thumbnail offset (signed 64-bit, counted from the end of the header)
//  20  thumbnail size   24  game id (16-byte GUID)
//  40  game name, 2088 save name, 4136 level name, 6184 comments:
//      1024 UTF-16 units each, zero-terminated (at most 1023 kept)
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

class RichSavedGame {
 public:
  static constexpr size_t kHeaderSize = 8232;
  static constexpr size_t kTextUnits = 1024;

  struct Guid {
    uint32_t data1 = 0;
    uint16_t data2 = 0;
    uint16_t data3 = 0;
    uint8_t data4[8] = {};
  };

  // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" (hex digits of any case). False,
  // and the GUID all zero, when not all eleven parts read.
  static bool ParseGuidString(const std::u16string& text, Guid& guid);

  // The header's bytes.
  static std::vector<uint8_t> Header(int64_t thumbnailOffset, uint32_t thumbnailSize, const Guid& gameId,
                                     const std::u16string& gameName, const std::u16string& saveName);

  // Writes header, the game's data (through appData, which may be empty) and
  // the thumbnail file's bytes (none when it cannot be read whole) to path,
  // replacing any old file only when everything was written. False when the
  // file could not be written.
  static bool Write(const std::string& path, int64_t thumbnailOffset, const std::u16string& gameId,
                    const std::u16string& gameName, const std::u16string& saveName, const std::string& thumbnailPath,
                    const std::function<bool(FILE*)>& appData);
};
