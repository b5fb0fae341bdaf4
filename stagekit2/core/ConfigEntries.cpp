#include "stagekit2/core/ConfigEntries.h"

#include <algorithm>

namespace {

constexpr uint64_t kHashStart = 14695981039346656037ull;
constexpr uint64_t kHashStep = 1099511628211ull;

uint64_t HashMore(uint64_t hash, std::u16string_view text) {
  for (char16_t c : text) hash = (hash ^ c) * kHashStep;
  return hash;
}

// The hash of section + "/" + key, the same as of the joined text.
uint64_t HashOf(const ConfigKey& key) {
  const uint64_t section = HashMore(kHashStart, key.section);
  return HashMore((section ^ u'/') * kHashStep, key.key);
}

// The table's place for a hash (of a power-of-two size): the high bits of
// the hash stirred once more.
size_t Place(uint64_t hash, size_t size) {
  return static_cast<size_t>((hash * 0x9E3779B97F4A7C15ull) >> (64 - __builtin_ctzll(size)));
}

}  // namespace

void ConfigEntries::Reserve(size_t characters) {
  _text.reserve(characters + characters / 4);
  // Rarely fewer than thirty characters to an entry; the index grows when
  // a file holds more.
  const size_t entries = characters / 32;
  _slots.reserve(entries);
  size_t size = 64;
  while (size < entries * 2) size *= 2;
  if (_slots.empty() && size > _index.size()) _index.assign(size, 0);
}

uint32_t ConfigEntries::Append(std::u16string_view text) {
  const auto start = static_cast<uint32_t>(_text.size());
  _text.append(text);
  return start;
}

size_t ConfigEntries::Probe(const ConfigKey& key, uint64_t hash, size_t& place) const {
  if (_index.empty()) return 0;
  const size_t mask = _index.size() - 1;
  for (place = Place(hash, _index.size());; place = (place + 1) & mask) {
    const uint32_t number = _index[place];
    if (number == 0) return 0;
    const Slot& slot = _slots[number - 1];
    if (ConfigKeyLess::Compare(Text(slot.key, slot.keyLength), key) == 0) return number;
  }
}

void ConfigEntries::GrowIndex() {
  std::vector<uint32_t> old;
  old.swap(_index);
  _index.assign(std::max<size_t>(64, old.size() * 2), 0);
  const size_t mask = _index.size() - 1;
  for (uint32_t number : old) {
    if (number == 0) continue;
    const Slot& slot = _slots[number - 1];
    // The hash of section, "/" and key is the hash of the joined text.
    size_t place = Place(HashMore(kHashStart, Text(slot.key, slot.keyLength)), _index.size());
    while (_index[place] != 0) place = (place + 1) & mask;
    _index[place] = number;
  }
}

size_t ConfigEntries::FindSection(std::u16string_view section, size_t& place) const {
  if (_sectionIndex.empty()) return 0;
  const size_t mask = _sectionIndex.size() - 1;
  for (place = Place(HashMore(kHashStart, section), _sectionIndex.size());; place = (place + 1) & mask) {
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
        size_t at = Place(HashMore(kHashStart, Text(_sections[i].start, _sections[i].length)), _sectionIndex.size());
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
    const std::u16string_view joined = Text(_slots[number - 1].key, _slots[number - 1].keyLength);
    for (size_t slash = joined.find(u'/'); slash != std::u16string_view::npos; slash = joined.find(u'/', slash + 1))
      AddToSection(number, static_cast<uint32_t>(slash));
  }
  _sectionsBuilt.store(true, std::memory_order_release);
}

void ConfigEntries::Add(std::u16string_view section, std::u16string_view key, std::u16string_view value) {
  if (!Stored()) {
    Changeable()[std::u16string(section) + u"/" + std::u16string(key)].Assign(value);
    return;
  }
  if (_sectionsBuilt.load(std::memory_order_relaxed)) {
    // Asked about before this entry: made again when next asked.
    _sections.clear();
    _sectionIndex.clear();
    _lastSection = 0;
    _sectionsBuilt.store(false, std::memory_order_relaxed);
  }
  if ((_slots.size() + 1) * 2 > _index.size()) GrowIndex();
  // Lines come section by section: the section's part of the hash is kept.
  if (!_sectionHashed || section != _hashedSection) {
    _sectionHashed = true;
    _hashedSection.assign(section);
    _sectionHash = (HashMore(kHashStart, section) ^ u'/') * kHashStep;
  }
  const ConfigKey parts{section, key};
  size_t place = 0;
  if (const size_t number = Probe(parts, HashMore(_sectionHash, key), place)) {
    // A later line for the same key wins.
    Slot& slot = _slots[number - 1];
    slot.value = Append(value);
    slot.valueLength = static_cast<uint32_t>(value.size());
    return;
  }
  Slot slot;
  slot.key = Append(section);
  _text.push_back(u'/');
  _text.append(key);
  slot.keyLength = static_cast<uint32_t>(section.size() + 1 + key.size());
  slot.value = Append(value);
  slot.valueLength = static_cast<uint32_t>(value.size());
  _slots.push_back(slot);
  _index[place] = static_cast<uint32_t>(_slots.size());
}

bool ConfigEntries::Find(const ConfigKey& key, std::u16string_view& value) const {
  if (!Stored()) {
    const auto it = _map.find(key);
    if (it == _map.end()) return false;
    value = it->second.Text();
    return true;
  }
  size_t place = 0;
  const size_t number = Probe(key, HashOf(key), place);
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
  std::vector<uint32_t> order(_slots.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<uint32_t>(i);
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
    std::vector<uint32_t>().swap(_index);
    std::vector<Section>().swap(_sections);
    _lastSection = 0;
    _sectionsBuilt.store(false, std::memory_order_relaxed);
    std::vector<uint32_t>().swap(_sectionIndex);
  }
  return _map;
}
