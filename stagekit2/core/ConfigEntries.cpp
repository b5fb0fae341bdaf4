/*
 * Keeps entries as slots found through a hash index, and hands them to an ordered map once a
 * caller wants to change them. AddEntry points each slot into the file's bytes or into _text;
 * during a reading the slots wait for EndReading to index them together, otherwise each is indexed
 * at once. Find and Contains go through Probe, and ValueText widens a kept value when it is asked
 * for. Section lists and the map are built on first use under _mapLock. After Changeable, lookups
 * and additions go to the map.
 */
#include "stagekit2/core/ConfigEntries.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace {

constexpr uint64_t kHashStart = 14695981039346656037ull;
constexpr uint64_t kHashStep = 1099511628211ull;
// Rarely fewer characters to an entry (most files have thirty): growing the
// slots while reading would copy them all; room never used is never touched.
constexpr size_t kCharactersPerEntry = 20;
// Kept values are made 16-bit into blocks of at least this many units.
constexpr size_t kWideBlock = 4096;

// A byte of an 8-bit file stands for the character of the same value.
template <typename Char>
char16_t Unit(Char c) {
  // Without the cast a byte above 127 would turn negative where char is signed: 0xE9 would become
  // 0xFFE9, not 0x00E9.
  if constexpr (sizeof(Char) == 1)
    return static_cast<unsigned char>(c);
  else
    return c;
}

template <typename Char>
void WidenInto(std::basic_string_view<Char> text, char16_t* out) {
  for (Char c : text) *out++ = Unit(c);
}

// Hashes characters, not bytes, so an 8-bit key in the file and the same key asked for in 16-bit
// text give one hash. Going on from a given hash makes the result for a joined text the same
// wherever it is split.
template <typename Char>
uint64_t HashMore(uint64_t hash, std::basic_string_view<Char> text) {
  for (Char c : text) hash = (hash ^ Unit(c)) * kHashStep;
  return hash;
}

// The hash of section + "/", the start of the hash of each of its keys.
uint64_t SectionHash(std::u16string_view section) { return (HashMore(kHashStart, section) ^ u'/') * kHashStep; }

// What an index place holds: the slot number + 1 and the hash's high half.
uint64_t IndexEntry(size_t number, uint32_t high) { return static_cast<uint64_t>(high) << 32 | number; }
uint32_t HighHalf(uint64_t hash) { return static_cast<uint32_t>(hash >> 32); }
uint32_t SlotOf(uint64_t entry) { return static_cast<uint32_t>(entry); }
// The low half of an entry is a slot number, so the high halves alone are compared. Equal hashes
// still need a comparison of the texts.
bool SameHash(uint64_t entry, uint64_t hash) { return (entry ^ hash) >> 32 == 0; }

template <typename A, typename B>
bool SameText(std::basic_string_view<A> a, std::basic_string_view<B> b) {
  if constexpr (std::is_same_v<A, B>) {
    return a == b;
  } else {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (Unit(a[i]) != Unit(b[i])) return false;
    return true;
  }
}

// Equality of two texts, compared a word at a time (the section of each
// line read is compared with the one before).
bool SameUnits(std::u16string_view a, std::u16string_view b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0;
}

template <typename Char>
std::u16string Joined(std::u16string_view section, std::basic_string_view<Char> key) {
  std::u16string joined(section.size() + 1 + key.size(), u'/');
  std::copy(section.begin(), section.end(), joined.begin());
  WidenInto(key, joined.data() + section.size() + 1);
  return joined;
}

// Whether section a + "/" + key a is section b + "/" + key b.
template <typename A, typename B>
bool SameJoined(std::u16string_view sectionA, std::basic_string_view<A> keyA, std::u16string_view sectionB,
                std::basic_string_view<B> keyB) {
  // Section "a/b" with key "c" and section "a" with key "b/c" both count 4 here, differ in section
  // length, and are found equal as "a/b/c" by the last line.
  if (sectionA.size() + keyA.size() != sectionB.size() + keyB.size()) return false;
  if (sectionA.size() == sectionB.size()) return sectionA == sectionB && SameText(keyA, keyB);
  // A "/" in a section or key: the same text may be split elsewhere.
  return Joined(sectionA, keyA) == Joined(sectionB, keyB);
}

// The table's place for a hash (of a power-of-two size): the hash's high
// half (what the index keeps of it) stirred once more.
size_t Place(uint64_t hash, size_t size) {
  // The shift keeps as many top bits as the size needs: for 64 places it is 64 - 6 = 58, which
  // leaves 0 to 63. The size must be at least 2, since a shift by 64 is undefined.
  return static_cast<size_t>(((hash >> 32) * 0x9E3779B97F4A7C15ull) >> (64 - __builtin_ctzll(size)));
}

}  // namespace

template <typename Use>
auto ConfigEntries::WithKey(const Slot& slot, Use use) const {
  if (slot.kept) return use(_bytes.substr(slot.key, slot.keyLength));
  return use(Text(slot.key, slot.keyLength));
}

std::u16string ConfigEntries::JoinedKey(const Slot& slot) const {
  return WithKey(slot, [&](auto key) { return Joined(SectionOf(slot), key); });
}

// The nested calls settle the character type of each key in turn, so a key in the file's bytes can
// be compared with one in _text.
bool ConfigEntries::SameKey(const Slot& a, const Slot& b) const {
  return WithKey(a, [&](auto keyA) {
    return WithKey(b, [&](auto keyB) { return SameJoined(SectionOf(a), keyA, SectionOf(b), keyB); });
  });
}

void ConfigEntries::StartReading(size_t characters) {
  _reading = true;
  _text.reserve(characters + characters / 4);
  _slots.reserve(characters / kCharactersPerEntry);
}

void ConfigEntries::StartReading(std::string_view bytes, std::unique_ptr<char16_t[]> block) {
  _reading = true;
  // Only the first file's entries are kept as bytes (a second one is never
  // read so far); they are all in before any is looked up.
  _keeping = _blocks.empty();
  if (_keeping) _bytes = bytes;
  // Must follow the test for an earlier block above. Moving the pointer leaves the characters
  // where they are, so views of them stay valid.
  _blocks.push_back(std::move(block));
  _slots.reserve(bytes.size() / kCharactersPerEntry);
}

void ConfigEntries::EndReading(std::vector<std::pair<std::u16string, std::u16string>>* repeated) {
  if (!_reading) return;
  _reading = false;
  _keeping = false;
  // At least two places per slot: 100 slots take 256. A free place therefore remains, and the
  // probing loops, which stop only at a match or a free place, come to an end.
  size_t size = 64;
  while (size < _slots.size() * 2) size *= 2;
  if (size > _index.size()) ResizeIndex(size);
  constexpr uint32_t kAhead = 16;
  for (uint32_t number = 1; number <= _slots.size(); ++number) {
    // The places lie far apart: the ones a few slots on are fetched meanwhile.
    if (number + kAhead <= _slots.size())
      __builtin_prefetch(&_index[Place(IndexEntry(0, _slots[number + kAhead - 1].hash), _index.size())], 1);
    // IndexSlot must run even when repeated is null, because it does the indexing. A key given
    // three times is listed twice, once for each slot that replaced another.
    if (Dropped(_slots[number - 1]) || !IndexSlot(number) || !repeated) continue;
    const Slot& slot = _slots[number - 1];
    repeated->emplace_back(std::u16string(SectionOf(slot)),
                           WithKey(slot, [](auto key) {
                             std::u16string text(key.size(), u'\0');
                             WidenInto(key, text.data());
                             return text;
                           }));
  }
}

// Also sets _mapOnly back, so that entries are stored as slots again after Changeable. Nothing is
// locked here, so no other thread may be using the object.
void ConfigEntries::Clear() {
  _blocks.clear();
  _bytes = {};
  _text.clear();
  _names.clear();
  _sectionHash = 0;
  _slots.clear();
  _index.clear();
  _reading = false;
  _keeping = false;
  _wideMade.store(false);
  _wide.reset();
  _wideBlocks.clear();
  _wideNext = nullptr;
  _wideRoom = 0;
  _sectionsBuilt.store(false);
  _sections.clear();
  _sectionIndex.clear();
  _lastSection = 0;
  _mapBuilt.store(false);
  _map.clear();
  _mapOnly.store(false);
}

bool ConfigEntries::IndexSlot(uint32_t number) {
  const Slot& slot = _slots[number - 1];
  const uint64_t hash = IndexEntry(0, slot.hash);
  const size_t mask = _index.size() - 1;
  for (size_t place = Place(hash, _index.size());; place = (place + 1) & mask) {
    const uint64_t entry = _index[place];
    if (entry != 0) {
      if (!SameHash(entry, hash)) continue;
      Slot& earlier = _slots[SlotOf(entry) - 1];
      if (!SameKey(earlier, slot)) continue;
      // A later line for the same key wins.
      earlier.name = kDropped;
      // Reuses the place, so the index gets no fuller. The earlier slot stays in _slots, just
      // marked, because the numbers of the slots after it must not shift.
      _index[place] = IndexEntry(number, slot.hash);
      return true;
    }
    _index[place] = IndexEntry(number, slot.hash);
    return false;
  }
}

// Slots keep the returned offset, not a pointer, because the resize may move the block. For the
// same reason text must not be a view of _text itself.
template <typename Char>
uint32_t ConfigEntries::Append(std::basic_string_view<Char> text) {
  const auto start = static_cast<uint32_t>(_text.size());
  _text.resize(start + text.size());
  WidenInto(text, _text.data() + start);
  return start;
}

bool ConfigEntries::InBytes(std::string_view text) const {
  // Views of other memory are compared too: by the total order of pointers.
  const std::less_equal<const char*> notAfter;
  return _keeping && notAfter(_bytes.data(), text.data()) &&
         notAfter(text.data() + text.size(), _bytes.data() + _bytes.size());
}

// Returns a slot number counted from 1. The walk can give up at the first free place because no
// single entry is ever taken out of the index, just replaced.
size_t ConfigEntries::Probe(std::u16string_view section, std::u16string_view key, uint64_t hash) const {
  if (_index.empty()) return 0;
  const size_t mask = _index.size() - 1;
  for (size_t place = Place(hash, _index.size());; place = (place + 1) & mask) {
    const uint64_t entry = _index[place];
    if (entry == 0) return 0;
    if (!SameHash(entry, hash)) continue;
    const Slot& slot = _slots[SlotOf(entry) - 1];
    if (WithKey(slot, [&](auto slotKey) { return SameJoined(SectionOf(slot), slotKey, section, key); }))
      return SlotOf(entry);
  }
}

// Reads no slots: an entry carries the half of the hash that Place needs, and the indexed keys all
// differ, so no texts are compared. The size must be a power of two for the mask to work.
void ConfigEntries::ResizeIndex(size_t size) {
  std::vector<uint64_t> old(size, 0);
  old.swap(_index);
  const size_t mask = _index.size() - 1;
  for (uint64_t entry : old) {
    if (entry == 0) continue;
    size_t place = Place(entry, _index.size());
    while (_index[place] != 0) place = (place + 1) & mask;
    _index[place] = entry;
  }
}

// When the section is missing, place is left at the free spot where it would go, which
// AddToSection relies on. With an empty table place is not set.
size_t ConfigEntries::FindSection(std::u16string_view section, size_t& place) const {
  if (_sectionIndex.empty()) return 0;
  const size_t mask = _sectionIndex.size() - 1;
  // Place looks at the high half of a hash, so the low half is shifted up there.
  for (place = Place(HashMore(kHashStart, section) << 32, _sectionIndex.size());; place = (place + 1) & mask) {
    const uint32_t number = _sectionIndex[place];
    if (number == 0) return 0;
    if (_sections[number - 1].name == section) return number;
  }
}

void ConfigEntries::AddToSection(uint32_t slotNumber, std::u16string_view name) const {
  // Entries come section by section: most often the section is the last one.
  if (_lastSection != 0 && _sections[_lastSection - 1].name == name) {
    _sections[_lastSection - 1].slots.push_back(slotNumber);
    return;
  }
  size_t place = 0;
  size_t number = FindSection(name, place);
  if (number == 0) {
    // Keeps the table at most half full: 16 places hold 8 sections, and the ninth makes it 32. The
    // table holds no hashes, so each name is hashed again.
    if ((_sections.size() + 1) * 2 > _sectionIndex.size()) {
      _sectionIndex.assign(std::max<size_t>(16, _sectionIndex.size() * 2), 0);
      const size_t mask = _sectionIndex.size() - 1;
      for (size_t i = 0; i < _sections.size(); ++i) {
        size_t at = Place(HashMore(kHashStart, std::u16string_view(_sections[i].name)) << 32, _sectionIndex.size());
        while (_sectionIndex[at] != 0) at = (at + 1) & mask;
        _sectionIndex[at] = static_cast<uint32_t>(i + 1);
      }
      // The place found before belonged to the old table; this call is made for the new place
      // alone.
      FindSection(name, place);
    }
    _sections.push_back({std::u16string(name), {}});
    number = _sections.size();
    _sectionIndex[place] = static_cast<uint32_t>(number);
  }
  _sections[number - 1].slots.push_back(slotNumber);
  _lastSection = number;
}

void ConfigEntries::BuildSections() const {
  if (_sectionsBuilt.load(std::memory_order_acquire)) return;
  std::lock_guard<std::mutex> guard(_mapLock);
  // Another thread may have built the lists while this one waited. The release store at the end
  // lets a thread that sees the flag without locking see the finished lists too.
  if (_sectionsBuilt.load(std::memory_order_relaxed)) return;
  // A map key names its section before a "/"; with more than one "/" it
  // lies in each section its text starts with, as the map's order has it.
  for (uint32_t number = 1; number <= _slots.size(); ++number) {
    const Slot& slot = _slots[number - 1];
    if (Dropped(slot)) continue;
    const std::u16string_view section = SectionOf(slot);
    if (section.find(u'/') == section.npos &&
        WithKey(slot, [](auto key) { return key.find('/') == decltype(key)::npos; })) {
      AddToSection(number, section);
      continue;
    }
    // Section "a/b" with key "c" joins to "a/b/c", with slashes at 1 and 3, and so is listed under
    // "a" and "a/b".
    const std::u16string joined = JoinedKey(slot);
    for (size_t slash = joined.find(u'/'); slash != std::u16string::npos; slash = joined.find(u'/', slash + 1))
      AddToSection(number, std::u16string_view(joined).substr(0, slash));
  }
  _sectionsBuilt.store(true, std::memory_order_release);
}

void ConfigEntries::Add(std::u16string_view section, std::u16string_view key, std::u16string_view value) {
  AddEntry(section, key, value);
}

void ConfigEntries::Add(std::u16string_view section, std::string_view key, std::string_view value) {
  AddEntry(section, key, value);
}

template <typename Char>
void ConfigEntries::AddEntry(std::u16string_view section, std::basic_string_view<Char> key,
                             std::basic_string_view<Char> value) {
  if (!Stored()) {
    std::u16string text(value.size(), u'\0');
    WidenInto(value, text.data());
    Changeable()[Joined(section, key)].Assign(text);
    return;
  }
  // Old lists may name a slot that this entry is about to drop, and a dropped slot has no section
  // name to read.
  if (_sectionsBuilt.load(std::memory_order_relaxed)) {
    // Asked about before this entry: made again when next asked.
    _sections.clear();
    _sectionIndex.clear();
    _lastSection = 0;
    _sectionsBuilt.store(false, std::memory_order_relaxed);
  }
  // Lines come section by section: the section's name and its part of the
  // hash are kept.
  if (_names.empty() || !SameUnits(Text(_names.back().start, _names.back().length), section)) {
    _names.push_back({Append(section), static_cast<uint32_t>(section.size())});
    _sectionHash = SectionHash(section);
  }
  // Grows before the slot goes in: added one by one, the first entry makes 64 places and the 33rd
  // makes 128, as 33 * 2 is more than 64. Dropped slots count too.
  if (!_reading && (_slots.size() + 1) * 2 > _index.size()) ResizeIndex(std::max<size_t>(64, _index.size() * 2));
  Slot slot;
  slot.name = static_cast<uint32_t>(_names.size() - 1);
  slot.hash = HighHalf(HashMore(_sectionHash, key));
  slot.keyLength = static_cast<uint32_t>(key.size());
  slot.valueLength = static_cast<uint32_t>(value.size());
  if constexpr (sizeof(Char) == 1) {
    // One kept flag speaks for both offsets, so if either text lies elsewhere, both are copied.
    if (InBytes(key) && InBytes(value)) {
      slot.kept = 1;
      slot.key = static_cast<uint32_t>(key.data() - _bytes.data());
      slot.value = static_cast<uint32_t>(value.data() - _bytes.data());
    }
  }
  if (!slot.kept) {
    slot.key = Append(key);
    slot.value = Append(value);
  }
  _slots.push_back(slot);
  // A key added before gives its place to this one.
  if (!_reading) IndexSlot(static_cast<uint32_t>(_slots.size()));
}

std::u16string_view ConfigEntries::ValueText(uint32_t number) const {
  const Slot& slot = _slots[number - 1];
  if (!slot.kept) return Text(slot.value, slot.valueLength);
  if (slot.valueLength == 0) return u"";
  // A value already made needs no lock: the acquire loads pair with the release stores in
  // WidenValue, so the pointer is seen together with its characters.
  if (_wideMade.load(std::memory_order_acquire))
    if (const char16_t* wide = _wide[number - 1].load(std::memory_order_acquire)) return {wide, slot.valueLength};
  return WidenValue(number);
}

std::u16string_view ConfigEntries::WidenValue(uint32_t number) const {
  // Other threads may look up the same file.
  std::lock_guard<std::mutex> guard(_wideLock);
  if (!_wideMade.load(std::memory_order_relaxed)) {
    // One null pointer per slot. The array need not grow with later entries, because those are not
    // kept and ValueText answers them from _text.
    _wide = std::make_unique<std::atomic<const char16_t*>[]>(_slots.size());
    _wideMade.store(true, std::memory_order_release);
  }
  const Slot& slot = _slots[number - 1];
  if (const char16_t* wide = _wide[number - 1].load(std::memory_order_relaxed)) return {wide, slot.valueLength};
  if (_wideRoom < slot.valueLength) {
    // A value of 10 units leaves 4086 of a new block free; one of 5000 gets a block of just its
    // length. What was left of the block before stays unused.
    _wideRoom = std::max<size_t>(kWideBlock, slot.valueLength);
    _wideBlocks.push_back(std::make_unique_for_overwrite<char16_t[]>(_wideRoom));
    _wideNext = _wideBlocks.back().get();
  }
  char16_t* wide = _wideNext;
  WidenInto(_bytes.substr(slot.value, slot.valueLength), wide);
  _wideNext += slot.valueLength;
  _wideRoom -= slot.valueLength;
  _wide[number - 1].store(wide, std::memory_order_release);
  return {wide, slot.valueLength};
}

bool ConfigEntries::Find(const ConfigKey& key, std::u16string_view& value) const {
  if (!Stored()) {
    const auto it = _map.find(key);
    if (it == _map.end()) return false;
    value = it->second.Text();
    return true;
  }
  const size_t number = Probe(key.section, key.key, HashMore(SectionHash(key.section), key.key));
  if (number == 0) return false;
  value = ValueText(static_cast<uint32_t>(number));
  return true;
}

bool ConfigEntries::Contains(const ConfigKey& key) const {
  if (!Stored()) return _map.find(key) != _map.end();
  return Probe(key.section, key.key, HashMore(SectionHash(key.section), key.key)) != 0;
}

bool ConfigEntries::HasSection(std::u16string_view section) const {
  if (!Stored()) {
    // The search gives the first key not ordered before section + "/", so one look decides. The
    // size is tested first so that reading the "/" stays inside the key.
    const auto it = _map.lower_bound(ConfigKey{section, u""});
    return it != _map.end() && it->first.size() > section.size() && it->first[section.size()] == u'/' &&
           std::u16string_view(it->first).starts_with(section);
  }
  BuildSections();
  size_t place = 0;
  return FindSection(section, place) != 0;
}

bool ConfigEntries::AnyInSection() const {
  if (!Stored()) {
    // Entries before any section line join as "/key", which sorts first.
    for (const auto& [joined, value] : _map)
      if (!joined.starts_with(u'/')) return true;
    return false;
  }
  for (const Slot& slot : _slots)
    if (!Dropped(slot) && _names[slot.name].length > 0) return true;
  return false;
}

std::vector<std::u16string> ConfigEntries::KeysInSection(std::u16string_view section) const {
  std::vector<std::u16string> keys;
  if (!Stored()) {
    for (auto it = _map.lower_bound(ConfigKey{section, u""});
         it != _map.end() && it->first.size() > section.size() && it->first[section.size()] == u'/' &&
         std::u16string_view(it->first).starts_with(section);
         ++it)
      keys.push_back(it->first.substr(section.size() + 1));
    return keys;
  }
  BuildSections();
  size_t place = 0;
  const size_t number = FindSection(section, place);
  if (number == 0) return keys;
  // Cuts the key from the joined text, not from the slot: under "a", the entry with section "a/b"
  // and key "c" gives "b/c".
  for (uint32_t slotNumber : _sections[number - 1].slots)
    keys.push_back(JoinedKey(_slots[slotNumber - 1]).substr(section.size() + 1));
  std::sort(keys.begin(), keys.end(),
            [](std::u16string_view a, std::u16string_view b) { return ConfigKeyLess::Compare(a, b) < 0; });
  return keys;
}

void ConfigEntries::BuildMap() const {
  if (_mapBuilt.load(std::memory_order_acquire)) return;
  std::lock_guard<std::mutex> guard(_mapLock);
  if (_mapBuilt.load(std::memory_order_relaxed)) return;
  // In key order, each entry goes in at the end.
  std::vector<std::pair<std::u16string, uint32_t>> order;
  order.reserve(_slots.size());
  // Here i counts from 0, unlike the slot numbers in the index and the section lists.
  for (uint32_t i = 0; i < _slots.size(); ++i)
    if (!Dropped(_slots[i])) order.emplace_back(JoinedKey(_slots[i]), i);
  std::sort(order.begin(), order.end(),
            [](const auto& a, const auto& b) { return ConfigKeyLess::Compare(a.first, b.first) < 0; });
  for (auto& [joined, i] : order) {
    const Slot& slot = _slots[i];
    std::u16string value;
    // Widens straight from the bytes, not through ValueText, so building the map fills no blocks
    // of widened values.
    if (slot.kept) {
      value.resize(slot.valueLength);
      WidenInto(_bytes.substr(slot.value, slot.valueLength), value.data());
    } else {
      value = Text(slot.value, slot.valueLength);
    }
    _map.emplace_hint(_map.end(), std::move(joined), MultiType())->second.Assign(value);
  }
  _mapBuilt.store(true, std::memory_order_release);
}

const ConfigEntries::Map& ConfigEntries::Ordered() const {
  BuildMap();
  return _map;
}

// The first call ends the views Find gave out, since the memory under them is freed; the map must
// be complete before that. Swapping with an empty temporary gives the memory back, which clear()
// need not do. Later calls just return the map.
ConfigEntries::Map& ConfigEntries::Changeable() {
  BuildMap();
  if (Stored()) {
    _mapOnly.store(true, std::memory_order_release);
    // The file and the block are no longer looked at: their memory goes.
    std::vector<std::unique_ptr<char16_t[]>>().swap(_blocks);
    _bytes = {};
    std::u16string().swap(_text);
    std::vector<Name>().swap(_names);
    std::vector<Slot>().swap(_slots);
    std::vector<uint64_t>().swap(_index);
    _wide.reset();
    _wideMade.store(false, std::memory_order_relaxed);
    std::vector<std::unique_ptr<char16_t[]>>().swap(_wideBlocks);
    _wideNext = nullptr;
    _wideRoom = 0;
    std::vector<Section>().swap(_sections);
    _lastSection = 0;
    _sectionsBuilt.store(false, std::memory_order_relaxed);
    std::vector<uint32_t>().swap(_sectionIndex);
  }
  return _map;
}
