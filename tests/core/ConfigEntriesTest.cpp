#include "stagekit2/core/ConfigEntries.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "stagekit2/core/Text.h"

namespace {

// A file's text as it lies in the memory it was read into, handed to the
// entries, which keep it.
std::string_view KeepText(ConfigEntries& entries, const std::string& text) {
  auto block = std::make_unique<char16_t[]>(text.size() / 2 + 1);
  std::memcpy(block.get(), text.data(), text.size());
  const std::string_view bytes(reinterpret_cast<const char*>(block.get()), text.size());
  entries.StartReading(bytes, std::move(block));
  return bytes;
}

std::string Value(int n) { return n == 7 ? std::string(5000, 'v') : "value" + std::to_string(n) + "\xE9"; }

// Entries "s/k<n>" = Value(n), read from one block of bytes.
void ReadNumbered(ConfigEntries& entries, int count) {
  std::string text;
  std::vector<std::pair<size_t, size_t>> keys, values;
  for (int n = 0; n < count; ++n) {
    const std::string key = "k" + std::to_string(n);
    keys.emplace_back(text.size(), key.size());
    text += key + "=";
    values.emplace_back(text.size(), Value(n).size());
    text += Value(n) + "\n";
  }
  const std::string_view bytes = KeepText(entries, text);
  for (int n = 0; n < count; ++n)
    entries.Add(u"s", bytes.substr(keys[n].first, keys[n].second), bytes.substr(values[n].first, values[n].second));
  entries.EndReading();
}

}  // namespace

// Values kept as bytes are made 16-bit when first looked up; what Find gave
// out stays where it is while others are made (one of them larger than a
// block of made text).
TEST(ConfigEntries, WhatFindGaveOutStaysValid) {
  ConfigEntries entries;
  ReadNumbered(entries, 2000);
  std::vector<std::u16string_view> given;
  for (int n = 0; n < 2000; ++n) {
    const std::u16string key = u"k" + Text::Widen(std::to_string(n));
    ASSERT_TRUE(entries.Find(ConfigKey{u"s", key}, given.emplace_back())) << n;
  }
  for (int n = 0; n < 2000; ++n) {
    std::u16string_view again;
    ASSERT_TRUE(entries.Find(ConfigKey{u"s", u"k" + Text::Widen(std::to_string(n))}, again));
    EXPECT_EQ(again.data(), given[n].data()) << "made once";
    EXPECT_EQ(given[n], Text::Widen(Value(n))) << n;
  }
  std::u16string_view missing;
  EXPECT_FALSE(entries.Find(ConfigKey{u"s", u"k2000"}, missing));
  EXPECT_FALSE(entries.Find(ConfigKey{u"t", u"k1"}, missing));
}

// The loader thread looks values up while the main thread does: the first
// lookups of one file from several threads at once all see whole values.
TEST(ConfigEntries, FirstLookupsFromSeveralThreads) {
  ConfigEntries entries;
  ReadNumbered(entries, 3000);
  std::vector<std::thread> threads;
  std::vector<int> wrong(4, 0);
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&entries, &wrong, t] {
      for (int i = 0; i < 3000; ++i) {
        const int n = (i * (2 * t + 1)) % 3000;
        std::u16string_view value;
        if (!entries.Find(ConfigKey{u"s", u"k" + Text::Widen(std::to_string(n))}, value) ||
            value != Text::Widen(Value(n)))
          ++wrong[t];
      }
    });
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(wrong, std::vector<int>(4, 0));
}

// A line whose carriage returns had to go brings its key and value as 16-bit
// text beside the kept ones: the later line for a key wins whichever way each
// came, also when "/" splits the same map key differently.
TEST(ConfigEntries, ALaterLineWinsWhicheverWayItCame) {
  struct Line {
    const char16_t* section;
    const char* key;
    const char* value;
    bool kept;
  };
  const struct {
    std::vector<Line> lines;
    const char16_t* section;
    const char16_t* key;
    const char16_t* value;
  } cases[] = {
      {{{u"s", "k", "1", true}, {u"s", "k", "ab", false}}, u"s", u"k", u"ab"},
      {{{u"s", "k", "ab", false}, {u"s", "k", "2", true}}, u"s", u"k", u"2"},
      {{{u"a/b", "k", "3", true}, {u"a", "b/k", "4", false}}, u"a/b", u"k", u"4"},
      {{{u"a", "b/k", "4", false}, {u"a/b", "k", "3", true}}, u"a", u"b/k", u"3"},
  };
  for (const auto& c : cases) {
    ConfigEntries entries;
    std::string text;
    for (const Line& line : c.lines) text += std::string(line.key) + line.value;
    const std::string_view bytes = KeepText(entries, text);
    size_t at = 0;
    for (const Line& line : c.lines) {
      const std::string_view key = bytes.substr(at, std::strlen(line.key));
      const std::string_view value = bytes.substr(at + key.size(), std::strlen(line.value));
      at += key.size() + value.size();
      if (line.kept)
        entries.Add(line.section, key, value);
      else
        entries.Add(line.section, Text::Widen(key), Text::Widen(value));
    }
    entries.EndReading();
    std::u16string_view found;
    ASSERT_TRUE(entries.Find(ConfigKey{c.section, c.key}, found)) << text;
    EXPECT_EQ(found, c.value) << text;
    EXPECT_EQ(entries.Ordered().size(), 1u) << text;
    EXPECT_EQ(entries.Ordered().begin()->second.Text(), c.value) << text;
  }
}
