#pragma once
// The stored form of sound and music files: while scrambling is on, an Ogg
// file keeps "ZibS" where its capture pattern "OggS" belongs. The content
// recipes write the files so; loading never writes: files are decoded from
// a memory copy with the true magic, so the content folder stays as it was
// made (installed or not) and nothing changes under a mixer streaming from
// it. Only Sound::FixFile and Music::FixFile, asked explicitly, rewrite a
// file's magic, and only of files that start with either magic: a WAV stays
// as it is.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class OggMagic {
 public:
  enum class Outcome { Written, AlreadySo, NotOgg, CantOpen };

  // The first four bytes of a file as they are on disk (fewer in a shorter file).
  struct Head {
    uint8_t bytes[4] = {};
    size_t size = 0;
  };

  // Reads the whole file; a stored "ZibS" comes back as "OggS". False when
  // the file can't be read.
  static bool Read(const std::u16string& path, std::vector<uint8_t>& bytes);

  // Turns a stored "ZibS" at the start of the bytes back into "OggS".
  static void Unstore(std::vector<uint8_t>& bytes);

  // Writes "ZibS" (scrambled) or "OggS" over the first four bytes of a file
  // that starts with either; any other file is left alone.
  static Outcome Store(const std::u16string& path, bool scrambled);

  // The same for a file whose head was read already: it is opened again only
  // when its magic has to change.
  static Outcome Store(const std::u16string& path, const Head& head, bool scrambled);

  // The magic swap of the sound and music classes: trims the path, stores the
  // magic, and logs "Can't open <kind> file <path>" when the file can't be
  // opened (for update, where the magic has to change). The content
  // folder's files are left as they are (ContentFolder::MayWriteAt).
  static void Fix(const std::u16string& path, bool scrambled, const char16_t* kind);

  // The bytes start with "OggS" or "ZibS".
  static bool IsOggLike(const uint8_t* bytes, size_t size);

  // Ogg bytes (the true magic) whose pages stop inside a page, or without
  // the page that ends the stream: a file cut short, which the mixer plays
  // up to the cut without a word. Only the page headers are read.
  static bool CutShort(const std::vector<uint8_t>& bytes);
};
