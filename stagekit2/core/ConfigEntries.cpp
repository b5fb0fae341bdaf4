#include "stagekit2/core/ConfigEntries.h"

#include <algorithm>

namespace {

constexpr uint64_t kHashStart = 14695981039346656037ull;
constexpr uint64_t kHashStep = 1099511628211ull;

// A byte of an 8-bit file stands for the character of the same value.
template <typename Char>
char16_t Unit(Char c) {
  if constexpr (sizeof(Char) == 1)
    return static_cast<unsigned char>(c);
  else
    return c;
}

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
bool SameHash(uint64_t entry, uint64_t hash) { return (entry ^ hash) >> 32 == 0; }

// Whether the joined text is section + "/" + key.
template <typename Char>
bool IsJoined(std::u16string_view joined, std::u16string_view section, std::basic_string_view<Char> key) {
  if (joined.size() != section.size() + 1 + key.size()) return false;
  if (joined.substr(0, section.size()) != section || joined[section.size()] != u'/') return false;
  const char16_t* rest = joined.data() + section.size() + 1;
  for (size_t i = 0; i < key.size(); ++i)
    if (rest[i] != Unit(key[i])) return false;
  return true;
}

// The table's place for a hash (of a power-of-two size): the hash's high
// half (what the index keeps of it) stirred once more.
size_t Place(uint64_t hash, size_t size) {
  return static_cast<size_t>(((hash >> 32) * 0x9E3779B97F4A7C15ull) >> (64 - __builtin_ctzll(size)));
}

}  // namespace

void ConfigEntries::StartReading(size_t characters) {
  _reading = true;
  _text.reserve(characters + characters / 4);
  // Rarely fewer than thirty characters to an entry.
  _slots.reserve(characters / 32);
}

void ConfigEntries::EndReading() {
  if (!_reading) return;
  _reading = false;
  size_t size = 64;
  while (size < _slots.size() * 2) size *= 2;
  if (size > _index.size()) ResizeIndex(size);
  for (uint32_t number = 1; number <= _slots.size(); ++number)
    if (!Dropped(_slots[number - 1])) IndexSlot(number);
}

bool ConfigEntries::IndexSlot(uint32_t number) {
  Slot& slot = _slots[number - 1];
  const uint64_t hash = IndexEntry(0, slot.hash);
  const size_t mask = _index.size() - 1;
  for (size_t place = Place(hash, _index.size());; place = (place + 1) & mask) {
    const uint64_t entry = _index[place];
    if (entry == 0) {
      _index[place] = IndexEntry(number, slot.hash);
      return true;
    }
    if (!SameHash(entry, hash)) continue;
    Slot& first = _slots[SlotOf(entry) - 1];
    if (Text(first.key, first.keyLength) != Text(slot.key, slot.keyLength)) continue;
    // A later line for the same key wins.
    first.value = slot.value;
    first.valueLength = slot.valueLength;
    slot.keyLength = 0;
    return false;
  }
}

template <typename Char>
uint32_t ConfigEntries::Append(std::basic_string_view<Char> text) {
  const auto start = static_cast<uint32_t>(_text.size());
  if constexpr (sizeof(Char) == 2) {
    _text.append(text);
  } else {
    _text.resize(start + text.size());
    char16_t* out = _text.data() + start;
    for (size_t i = 0; i < text.size(); ++i) out[i] = Unit(text[i]);
  }
  return start;
}

template <typename Char>
size_t ConfigEntries::Probe(std::u16string_view section, std::basic_string_view<Char> key, uint64_t hash,
                            size_t& place) const {
  if (_index.empty()) return 0;
  const size_t mask = _index.size() - 1;
  for (place = Place(hash, _index.size());; place = (place + 1) & mask) {
    const uint64_t entry = _index[place];
    if (entry == 0) return 0;
    if (!SameHash(entry, hash)) continue;
    const Slot& slot = _slots[SlotOf(entry) - 1];
    if (IsJoined(Text(slot.key, slot.keyLength), section, key)) return SlotOf(entry);
  }
}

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

size_t ConfigEntries::FindSection(std::u16string_view section, size_t& place) const {
  if (_sectionIndex.empty()) return 0;
  const size_t mask = _sectionIndex.size() - 1;
  for (place = Place(HashMore(kHashStart, section) << 32, _sectionIndex.size());; place = (place + 1) & mask) {
    const uint32_t number = _sectionIndex[place];
    if (number == 0) return 0;
    const Section& known = _sections[number - 1];
    if (Text(known.start, known.length) == section) return number;
  }
}

void ConfigEntries::AddToSection(uint32_t slotNumber, uint32_t nameLength) const {
  const std::u16string_view name = Text(_slots[slotNumber - 1].key, nameLength);
  // Entries come section by section: most often the section is the last one.
  if (_lastSection != 0) {
    Section& last = _sections[_lastSection - 1];
    if (Text(last.start, last.length) == name) {
      last.slots.push_back(slotNumber);
      return;
    }
  }
  size_t place = 0;
  size_t number = FindSection(name, place);
  if (number == 0) {
    if ((_sections.size() + 1) * 2 > _sectionIndex.size()) {
      _sectionIndex.assign(std::max<size_t>(16, _sectionIndex.size() * 2), 0);
      const size_t mask = _sectionIndex.size() - 1;
      for (size_t i = 0; i < _sections.size(); ++i) {
        size_t at = Place(HashMore(kHashStart, Text(_sections[i].start, _sections[i].length)) << 32, _sectionIndex.size());
        while (_sectionIndex[at] != 0) at = (at + 1) & mask;
        _sectionIndex[at] = static_cast<uint32_t>(i + 1);
      }
      FindSection(name, place);
    }
    _sections.push_back({_slots[slotNumber - 1].key, nameLength, {}});
    number = _sections.size();
    _sectionIndex[place] = static_cast<uint32_t>(number);
  }
  _sections[number - 1].slots.push_back(slotNumber);
  _lastSection = number;
}

void ConfigEntries::BuildSections() const {
  if (_sectionsBuilt.load(std::memory_order_acquire)) return;
  std::lock_guard<std::mutex> guard(_mapLock);
  if (_sectionsBuilt.load(std::memory_order_relaxed)) return;
  // A map key names its section before a "/"; with more than one "/" it
  // lies in each section its text starts with, as the map's order has it.
  for (uint32_t number = 1; number <= _slots.size(); ++number) {
    if (Dropped(_slots[number - 1])) continue;
    const std::u16string_view joined = Text(_slots[number - 1].key, _slots[number - 1].keyLength);
    for (size_t slash = joined.find(u'/'); slash != std::u16string_view::npos; slash = joined.find(u'/', slash + 1))
      AddToSection(number, static_cast<uint32_t>(slash));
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
    std::u16string joined(section);
    joined += u'/';
    for (Char c : key) joined += Unit(c);
    std::u16string text;
    for (Char c : value) text += Unit(c);
    Changeable()[joined].Assign(text);
    return;
  }
  if (_sectionsBuilt.load(std::memory_order_relaxed)) {
    // Asked about before this entry: made again when next asked.
    _sections.clear();
    _sectionIndex.clear();
    _lastSection = 0;
    _sectionsBuilt.store(false, std::memory_order_relaxed);
  }
  // Lines come section by section: the section's part of the hash is kept.
  if (!_sectionHashed || section != _hashedSection) {
    _sectionHashed = true;
    _hashedSection.assign(section);
    _sectionHash = SectionHash(section);
  }
  const uint64_t hash = HashMore(_sectionHash, key);
  if (!_reading && (_slots.size() + 1) * 2 > _index.size()) ResizeIndex(std::max<size_t>(64, _index.size() * 2));
  Slot slot;
  slot.key = Append(section);
  _text.push_back(u'/');
  Append(key);
  slot.keyLength = static_cast<uint32_t>(section.size() + 1 + key.size());
  slot.value = Append(value);
  slot.valueLength = static_cast<uint32_t>(value.size());
  slot.hash = HighHalf(hash);
  _slots.push_back(slot);
  // A key added before keeps its place and takes this value.
  if (!_reading) IndexSlot(static_cast<uint32_t>(_slots.size()));
}

bool ConfigEntries::Find(const ConfigKey& key, std::u16string_view& value) const {
  if (!Stored()) {
    const auto it = _map.find(key);
    if (it == _map.end()) return false;
    value = it->second.Text();
    return true;
  }
  size_t place = 0;
  const size_t number = Probe(key.section, key.key, HashMore(SectionHash(key.section), key.key), place);
  if (number == 0) return false;
  const Slot& slot = _slots[number - 1];
  value = Text(slot.value, slot.valueLength);
  return true;
}

bool ConfigEntries::Contains(const ConfigKey& key) const {
  std::u16string_view unused;
  return Find(key, unused);
}

bool ConfigEntries::HasSection(std::u16string_view section) const {
  if (!Stored()) {
    const auto it = _map.lower_bound(ConfigKey{section, u""});
    return it != _map.end() && it->first.size() > section.size() && it->first[section.size()] == u'/' &&
           std::u16string_view(it->first).starts_with(section);
  }
  BuildSections();
  size_t place = 0;
  return FindSection(section, place) != 0;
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
  std::vector<std::u16string_view> found;
  for (uint32_t slotNumber : _sections[number - 1].slots) {
    const Slot& slot = _slots[slotNumber - 1];
    found.push_back(Text(slot.key, slot.keyLength).substr(section.size() + 1));
  }
  std::sort(found.begin(), found.end(),
            [](std::u16string_view a, std::u16string_view b) { return ConfigKeyLess::Compare(a, b) < 0; });
  keys.assign(found.begin(), found.end());
  return keys;
}

void ConfigEntries::BuildMap() const {
  if (_mapBuilt.load(std::memory_order_acquire)) return;
  std::lock_guard<std::mutex> guard(_mapLock);
  if (_mapBuilt.load(std::memory_order_relaxed)) return;
  // In key order, each entry goes in at the end.
  std::vector<uint32_t> order;
  order.reserve(_slots.size());
  for (size_t i = 0; i < _slots.size(); ++i)
    if (!Dropped(_slots[i])) order.push_back(static_cast<uint32_t>(i));
  std::sort(order.begin(), order.end(), [this](uint32_t a, uint32_t b) {
    return ConfigKeyLess::Compare(Text(_slots[a].key, _slots[a].keyLength), Text(_slots[b].key, _slots[b].keyLength)) <
           0;
  });
  for (uint32_t i : order) {
    const Slot& slot = _slots[i];
    auto it = _map.emplace_hint(_map.end(), std::u16string(Text(slot.key, slot.keyLength)), MultiType());
    it->second.Assign(Text(slot.value, slot.valueLength));
  }
  _mapBuilt.store(true, std::memory_order_release);
}

const ConfigEntries::Map& ConfigEntries::Ordered() const {
  BuildMap();
  return _map;
}

ConfigEntries::Map& ConfigEntries::Changeable() {
  BuildMap();
  if (Stored()) {
    _mapOnly.store(true, std::memory_order_release);
    // The block is no longer looked at: its memory goes.
    std::u16string().swap(_text);
    std::vector<Slot>().swap(_slots);
    std::vector<uint64_t>().swap(_index);
    std::vector<Section>().swap(_sections);
    _lastSection = 0;
    _sectionsBuilt.store(false, std::memory_order_relaxed);
    std::vector<uint32_t>().swap(_sectionIndex);
  }
  return _map;
}
