#pragma once
// The entries of one configuration file: section + "/" + key = value.
//
// A file is read into one block of text (each joined key with its value)
// with a hash index over it, so that reading allocates per file rather than
// per entry and a lookup by section and key allocates nothing. The ordered
// map that callers walk, and that the sorted write-back uses, is built from
// the block the first time it is asked for (once, whatever the threads). A
// change makes the map the only holder of the entries from then on.
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "stagekit2/core/ConfigKey.h"
#include "stagekit2/core/MultiType.h"

class ConfigEntries {
 public:
  using Map = std::map<std::u16string, MultiType, ConfigKeyLess>;

  ConfigEntries() = default;
  ConfigEntries(const ConfigEntries&) = delete;
  ConfigEntries& operator=(const ConfigEntries&) = delete;

  // Reading a file of about this many characters: entries added from now on
  // are only put down one after another, and indexed together by
  // EndReading (the index's places lie far apart in memory: one pass over
  // all of them has many under way at once). Nothing is found meanwhile.
  void StartReading(size_t characters);
  void EndReading();
  // A new entry, or a new value for one added before (the later one wins).
  void Add(std::u16string_view section, std::u16string_view key, std::u16string_view value);
  // The same for the key and value of a file of 8-bit characters (each byte
  // the character of the same value), widened straight into the block.
  void Add(std::u16string_view section, std::string_view key, std::string_view value);

  // The value of the entry; false when there is none. The text stays valid
  // until the entries change.
  bool Find(const ConfigKey& key, std::u16string_view& value) const;
  bool Contains(const ConfigKey& key) const;
  // Whether any entry lies in the section (its map key starts with the
  // section and "/").
  bool HasSection(std::u16string_view section) const;
  // The keys of the section's entries (what follows "section/"), in order.
  std::vector<std::u16string> KeysInSection(std::u16string_view section) const;

  // Every entry, in key order.
  const Map& Ordered() const;
  // The same, to be changed: the map holds the entries from now on.
  Map& Changeable();

 private:
  struct Slot {
    uint32_t key = 0;  // where the joined key starts in the block
    uint32_t keyLength = 0;
    uint32_t value = 0;
    uint32_t valueLength = 0;
    uint32_t hash = 0;  // the high half of the key's hash
  };
  // A slot whose key came again while reading: the first slot took its value.
  static bool Dropped(const Slot& slot) { return slot.keyLength == 0; }
  // A section, by its name (the start of the joined key that brought it)
  // and the entries in it. A section named with "/" also counts as each
  // section its name starts with, as the map's order has it.
  struct Section {
    uint32_t start = 0;
    uint32_t length = 0;
    std::vector<uint32_t> slots;
  };

  std::u16string_view Text(uint32_t start, uint32_t length) const {
    return std::u16string_view(_text).substr(start, length);
  }
  template <typename Char>
  uint32_t Append(std::basic_string_view<Char> text);
  template <typename Char>
  void AddEntry(std::u16string_view section, std::basic_string_view<Char> key, std::basic_string_view<Char> value);
  // Index of the slot for section/key (0 when there is none) and where its
  // place in the table is.
  template <typename Char>
  size_t Probe(std::u16string_view section, std::basic_string_view<Char> key, uint64_t hash, size_t& place) const;
  void ResizeIndex(size_t size);
  // Puts the slot in the index; when its key is there already, that slot
  // takes this one's value and this one is dropped (false).
  bool IndexSlot(uint32_t number);
  // The section's number (0 when there is none).
  size_t FindSection(std::u16string_view section, size_t& place) const;
  // Lists the slot under the section its key starts with, of that length.
  void AddToSection(uint32_t slotNumber, uint32_t nameLength) const;
  // The sections, made the first time they are asked about.
  void BuildSections() const;
  void BuildMap() const;
  bool Stored() const { return !_mapOnly.load(std::memory_order_acquire); }

  std::u16string _text;
  std::vector<Slot> _slots;
  // Per place: the slot number + 1 (0 is free) in the low half, the high half
  // of the key's hash above it, so that a probe reads a slot only when the
  // hashes agree.
  std::vector<uint64_t> _index;
  std::u16string _hashedSection;  // the section of the last line added, and its part of the hash
  uint64_t _sectionHash = 0;
  bool _sectionHashed = false;
  bool _reading = false;

  mutable std::atomic<bool> _sectionsBuilt{false};
  mutable std::vector<Section> _sections;
  mutable std::vector<uint32_t> _sectionIndex;  // section number + 1; 0 is free
  mutable size_t _lastSection = 0;              // the number of the section last added to

  // Guards what the const operations make on first use.
  mutable std::mutex _mapLock;
  mutable std::atomic<bool> _mapBuilt{false};
  mutable Map _map;
  std::atomic<bool> _mapOnly{false};
};
