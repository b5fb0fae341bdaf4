/*
 * Keeps a small registry in one text file. Each operation on a key goes through WithStore, which
 * checks the root, takes the lock, loads the file into a fresh Store and runs the operation's work
 * on it; work that changes something then writes the whole store back through ReplaceFile. Keys
 * live in one flat map ordered by root and folded path, so the tree exists only in the path text:
 * subkeys are found by prefix, and missing parents are made along with a key.
 */
#include "stagekit2/platform/RegistryStore.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <sstream>

#include "stagekit2/platform/DataFolders.h"
#include "stagekit2/platform/FileStatus.h"
#include "stagekit2/platform/ReplaceFile.h"

namespace Platform {

namespace {

// The four roots, with the numbers callers of the registry know them by.
bool IsRoot(uintptr_t root) { return root >= 0x80000000u && root <= 0x80000003u; }

// Only ASCII letters change, whatever the locale; the bytes of UTF-8 sequences pass through
// untouched.
std::string Folded(const std::string& text) {
  std::string out = text;
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// "\a\\b\" and "a\b" name the same key.
std::string CleanPath(const std::string& path) {
  std::string out;
  std::string part;
  // The separator goes in only ahead of a further part, so leading, doubled and trailing ones
  // vanish. A path of separators alone becomes empty, which means the root.
  auto flush = [&] {
    if (part.empty()) return;
    if (!out.empty()) out += '\\';
    out += part;
    part.clear();
  };
  for (char c : path) {
    if (c == '\\')
      flush();
    else
      part += c;
  }
  flush();
  return out;
}

// Hex keeps spaces and line breaks in names or data from splitting a line's fields: "a b" becomes
// "612062". Empty text needs the "-", because an empty field would be lost when the line is read
// back.
std::string Hex(const std::string& bytes) {
  static const char digits[] = "0123456789abcdef";
  if (bytes.empty()) return "-";
  std::string out;
  for (unsigned char b : bytes) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

bool Unhex(const std::string& text, std::string& bytes) {
  bytes.clear();
  if (text == "-") return true;
  if (text.size() % 2) return false;
  auto nibble = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  for (size_t i = 0; i < text.size(); i += 2) {
    const int hi = nibble(text[i]);
    const int lo = nibble(text[i + 1]);
    if (hi < 0 || lo < 0) return false;
    bytes += static_cast<char>(hi * 16 + lo);
  }
  return true;
}

struct StoredValue {
  // The spelling to write back to the file; lookups go by the folded name that is the map's key.
  std::string name;
  uint32_t type = 0;
  std::string data;
};

struct StoredKey {
  // The path as first spelled; it stays empty for a root.
  std::string path;
  std::map<std::string, StoredValue> values;  // by folded name
};

using KeyId = std::pair<uintptr_t, std::string>;  // root, folded path

// The whole store, read from its file for each call and written back after a
// change, so no state outlives a call (as no key handle stays open).
class Store {
 public:
  bool Load() {
    keys_.clear();
    FILE* file = OpenRegularFile(RegistryStore::StorePath(), "rb");
    // Without a file the store starts out empty, as on a first run.
    if (!file) return true;
    std::string text;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
    std::fclose(file);
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) ParseLine(line);
    return true;
  }

  bool Save() const {
    std::string text;
    for (const auto& [id, key] : keys_) {
      // A "K" line keeps a key that has no values: "Soft" under root 0x80000001 gives "K
      // 2147483649 536f6674". The "V" lines repeat root and path, so each line can be read by
      // itself.
      text += "K " + std::to_string(id.first) + " " + Hex(key.path) + "\n";
      for (const auto& [folded, value] : key.values)
        text += "V " + std::to_string(id.first) + " " + Hex(key.path) + " " + Hex(value.name) + " " +
                std::to_string(value.type) + " " + Hex(value.data) + "\n";
    }
    ProgramDataFolder();  // makes the folder
    ReplaceFile replace;
    FILE* out = replace.Begin(RegistryStore::StorePath());
    if (!out) return false;
    if (std::fwrite(text.data(), 1, text.size(), out) != text.size()) replace.MarkFailed();
    return replace.Commit();
  }

  StoredKey* Find(uintptr_t root, const std::string& path) {
    // A root needs no creating: its entry is made when asked for, so the empty path does not give
    // null.
    if (path.empty()) return &Root(root);
    auto it = keys_.find({root, Folded(path)});
    return it == keys_.end() ? nullptr : &it->second;
  }

  StoredKey& Create(uintptr_t root, const std::string& path) {
    if (path.empty()) return Root(root);
    // Makes the keys above first: "a\b\c" makes "a", then "a\b", and the return below makes the
    // whole path. The at++ steps past the separator just found.
    size_t at = 0;
    while ((at = path.find('\\', at)) != std::string::npos) Make(root, path.substr(0, at++));
    return Make(root, path);
  }

  bool HasSubKeys(uintptr_t root, const std::string& path) const { return CountSubKeys(root, path) > 0; }

  int CountSubKeys(uintptr_t root, const std::string& path) const {
    // The closing "\" keeps "ab" from passing as a subkey of "a".
    const std::string prefix = path.empty() ? std::string() : Folded(path) + "\\";
    int count = 0;
    for (const auto& [id, key] : keys_) {
      if (id.first != root || id.second.empty() || id.second.compare(0, prefix.size(), prefix) != 0) continue;
      // Direct children only: under "a", "a\b" counts and "a\b\c" does not. Since Create makes
      // every parent, a count of 0 still means that nothing lies deeper.
      if (id.second.size() > prefix.size() && id.second.find('\\', prefix.size()) == std::string::npos) ++count;
    }
    return count;
  }

  void Erase(uintptr_t root, const std::string& path) { keys_.erase({root, Folded(path)}); }

 private:
  StoredKey& Root(uintptr_t root) {
    StoredKey& key = keys_[{root, std::string()}];
    return key;
  }

  StoredKey& Make(uintptr_t root, const std::string& path) {
    StoredKey& key = keys_[{root, Folded(path)}];
    // A key that is already there keeps its first spelling when it is reached through another.
    if (key.path.empty()) key.path = path;
    return key;
  }

  void ParseLine(const std::string& line) {
    std::istringstream fields(line);
    std::string kind, name, data, pathHex, nameHex, dataHex;
    uintptr_t root = 0;
    uint32_t type = 0;
    fields >> kind >> root >> pathHex;
    std::string path;
    // A line that cannot be read is skipped by itself; the lines after it still load.
    if (!fields || !IsRoot(root) || !Unhex(pathHex, path)) return;
    if (kind == "K") {
      Create(root, path);
    } else if (kind == "V") {
      fields >> nameHex >> type >> dataHex;
      if (!fields || !Unhex(nameHex, name) || !Unhex(dataHex, data)) return;
      // Create returns the key its "K" line made, or makes it now, so the order of the lines does
      // not matter.
      Create(root, path).values[Folded(name)] = StoredValue{name, type, data};
    }
  }

  std::map<KeyId, StoredKey> keys_;
};

// Calls from several threads (or objects) see each other's changes whole.
std::mutex& StoreLock() {
  static std::mutex lock;
  return lock;
}

// What every operation does around its own work: a root that is one of the
// four, and the store read whole and kept under the lock until work(store)
// has answered.
template <class Work>
long WithStore(uintptr_t root, Work work) {
  if (!IsRoot(root)) return RegistryStore::kBadRoot;
  std::lock_guard<std::mutex> guard(StoreLock());
  Store store;
  store.Load();
  return work(store);
}

}  // namespace

std::string RegistryStore::StorePath() { return ProgramDataFolder() + "registry.dat"; }

long RegistryStore::OpenKey(uintptr_t root, const std::string& path, bool create) {
  return WithStore(root, [&](Store& store) -> long {
    const std::string clean = CleanPath(path);
    if (store.Find(root, clean)) return kSuccess;
    if (!create) return kNotFound;
    store.Create(root, clean);
    // Until it is saved, the new key is in this call's Store alone and goes away with it.
    return store.Save() ? kSuccess : kCannotWrite;
  });
}

long RegistryStore::DeleteKey(uintptr_t root, const std::string& path) {
  return WithStore(root, [&](Store& store) -> long {
    const std::string clean = CleanPath(path);
    // A root cannot be deleted.
    if (clean.empty()) return kAccessDenied;
    if (!store.Find(root, clean)) return kNotFound;
    // Erase takes out one map entry, so deleting a key with subkeys would leave them without a
    // parent.
    if (store.HasSubKeys(root, clean)) return kAccessDenied;
    store.Erase(root, clean);
    return store.Save() ? kSuccess : kCannotWrite;
  });
}

long RegistryStore::QueryValue(uintptr_t root, const std::string& path, const std::string& name, uint32_t& type,
                               std::vector<uint8_t>& data) {
  return WithStore(root, [&](Store& store) -> long {
    StoredKey* key = store.Find(root, CleanPath(path));
    if (!key) return kNotFound;
    auto it = key->values.find(Folded(name));
    if (it == key->values.end()) return kNotFound;
    // type and data are written only once the value is found; a failed lookup leaves the caller's
    // as they were.
    type = it->second.type;
    data.assign(it->second.data.begin(), it->second.data.end());
    return kSuccess;
  });
}

long RegistryStore::SetValue(uintptr_t root, const std::string& path, const std::string& name, uint32_t type,
                             const std::vector<uint8_t>& data) {
  return WithStore(root, [&](Store& store) -> long {
    StoredKey* key = store.Find(root, CleanPath(path));
    // Setting a value does not make its key: OpenKey with create has to come first.
    if (!key) return kNotFound;
    StoredValue& value = key->values[Folded(name)];
    // A value set again under another spelling keeps the first one, while its type and data are
    // replaced.
    if (value.name.empty()) value.name = name;
    value.type = type;
    value.data.assign(data.begin(), data.end());
    return store.Save() ? kSuccess : kCannotWrite;
  });
}

long RegistryStore::DeleteValue(uintptr_t root, const std::string& path, const std::string& name) {
  return WithStore(root, [&](Store& store) -> long {
    StoredKey* key = store.Find(root, CleanPath(path));
    // erase tells how many entries it removed, so 0 means no such value, and the file is not
    // rewritten.
    if (!key || key->values.erase(Folded(name)) == 0) return kNotFound;
    return store.Save() ? kSuccess : kCannotWrite;
  });
}

long RegistryStore::QueryInfo(uintptr_t root, const std::string& path, Info& info) {
  return WithStore(root, [&](Store& store) -> long {
    const std::string clean = CleanPath(path);
    StoredKey* key = store.Find(root, clean);
    if (!key) return kNotFound;
    info.subKeys = store.CountSubKeys(root, clean);
    info.values = static_cast<int>(key->values.size());
    return kSuccess;
  });
}

}  // namespace Platform
