#pragma once
// The entries of one configuration file: section + "/" + key = value.
//
// A file of 8-bit characters stays as it was read: each entry keeps where
// its key and value lie in the file's bytes, and a value becomes 16-bit text
// only when it is first looked up. Entries of 16-bit text go into one block
// of text. A hash index over both finds an entry by section and key without
// allocating. The ordered map that callers walk, and that the sorted
// write-back uses, is built the first time it is asked for (once, whatever
// the threads). A change makes the map the only holder of the entries from
// then on.
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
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
  // The same for a file of 8-bit characters whose text, bytes, lies in
  // block (the memory it was read into), which the entries keep from now on:
  // keys and values that Add is given as views of these bytes stay there.
  void StartReading(std::string_view bytes, std::unique_ptr<char16_t[]> block);
  // Indexes what was read. Each key a later line of the text gave again
  // (the later line wins) is added to repeated, when given, as its section
  // and key.
  void EndReading(std::vector<std::pair<std::u16string, std::u16string>>* repeated = nullptr);
  // Forgets every entry, as if nothing had been read (a text found unusable
  // once read is replaced by another).
  void Clear();
  // A new entry, or a new value for one added before (the later one wins).
  void Add(std::u16string_view section, std::u16string_view key, std::u16string_view value);
  // The same for the key and value of a file of 8-bit characters (each byte
  // the character of the same value).
  void Add(std::u16string_view section, std::string_view key, std::string_view value);

  // The value of the entry; false when there is none. The text stays valid
  // until the entries change.
  bool Find(const ConfigKey& key, std::u16string_view& value) const;
  bool Contains(const ConfigKey& key) const;
  // Whether any entry lies in the section (its map key starts with the
  // section and "/").
  bool HasSection(std::u16string_view section) const;
  // Whether any entry lies in a named section: a file without one (emptied,
  // damaged, another kind of file) holds nothing its readers look up.
  bool AnyInSection() const;
  // The keys of the section's entries (what follows "section/"), in order.
  std::vector<std::u16string> KeysInSection(std::u16string_view section) const;

  // Every entry, in key order.
  const Map& Ordered() const;
  // The same, to be changed: the map holds the entries from now on.
  Map& Changeable();

 private:
  struct Slot {
    uint32_t name = 0;  // the number of its section's name in _names; kDropped once a later line took over
    uint32_t key = 0;   // where the key starts: in the file's bytes when kept, else in _text
    uint32_t keyLength : 31 = 0;
    uint32_t kept : 1 = 0;
    uint32_t value = 0;  // the same for the value
    uint32_t valueLength = 0;
    uint32_t hash = 0;  // the high half of the hash of section + "/" + key
  };
  static constexpr uint32_t kDropped = UINT32_MAX;
  static bool Dropped(const Slot& slot) { return slot.name == kDropped; }
  // A section's name, in _text.
  struct Name {
    uint32_t start = 0;
    uint32_t length = 0;
  };
  // A section and the entries in it. A section named with "/" also counts
  // as each section its name starts with, as the map's order has it.
  struct Section {
    std::u16string name;
    std::vector<uint32_t> slots;
  };

  std::u16string_view Text(uint32_t start, uint32_t length) const {
    return std::u16string_view(_text).substr(start, length);
  }
  std::u16string_view SectionOf(const Slot& slot) const {
    return Text(_names[slot.name].start, _names[slot.name].length);
  }
  // Calls use with the slot's key as a view of its bytes or of the block.
  template <typename Use>
  auto WithKey(const Slot& slot, Use use) const;
  // section + "/" + key.
  std::u16string JoinedKey(const Slot& slot) const;
  // The value as 16-bit text: made once for a kept value, on first use.
  std::u16string_view ValueText(uint32_t number) const;
  std::u16string_view WidenValue(uint32_t number) const;
  // Whether two slots name the same entry.
  bool SameKey(const Slot& a, const Slot& b) const;
  template <typename Char>
  uint32_t Append(std::basic_string_view<Char> text);
  // Whether the view lies in the bytes of the file being read.
  bool InBytes(std::string_view text) const;
  template <typename Char>
  void AddEntry(std::u16string_view section, std::basic_string_view<Char> key, std::basic_string_view<Char> value);
  // Index of the slot for section/key (0 when there is none).
  size_t Probe(std::u16string_view section, std::u16string_view key, uint64_t hash) const;
  void ResizeIndex(size_t size);
  // Puts the slot in the index; when its key is there already, this slot
  // takes the place of that one, which is dropped (and true is returned).
  bool IndexSlot(uint32_t number);
  // The section's number (0 when there is none) and where its place in the
  // table is.
  size_t FindSection(std::u16string_view section, size_t& place) const;
  // Lists the slot under the section of that name.
  void AddToSection(uint32_t slotNumber, std::u16string_view name) const;
  // The sections, made the first time they are asked about.
  void BuildSections() const;
  void BuildMap() const;
  bool Stored() const { return !_mapOnly.load(std::memory_order_acquire); }

  // The memory files were read into; the first one's text is _bytes.
  std::vector<std::unique_ptr<char16_t[]>> _blocks;
  std::string_view _bytes;
  std::u16string _text;
  std::vector<Name> _names;
  uint64_t _sectionHash = 0;  // the hash of the last name + "/"
  std::vector<Slot> _slots;
  // Per place: the slot number + 1 (0 is free) in the low half, the high half
  // of the key's hash above it, so that a probe reads a slot only when the
  // hashes agree.
  std::vector<uint64_t> _index;
  bool _reading = false;
  bool _keeping = false;  // reading the file whose text is _bytes

  // Kept values made 16-bit: per slot, null until first looked up. The text
  // lies in blocks that never move, so what Find gave out stays valid.
  mutable std::mutex _wideLock;
  mutable std::atomic<bool> _wideMade{false};
  mutable std::unique_ptr<std::atomic<const char16_t*>[]> _wide;
  mutable std::vector<std::unique_ptr<char16_t[]>> _wideBlocks;
  mutable char16_t* _wideNext = nullptr;  // where the free end of the last of them starts
  mutable size_t _wideRoom = 0;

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
