/*
 * Reads and writes small values in a key store, addressing each by root, path and name turned into
 * 8-bit text. The object keeps only the root and path that later calls work on, and fetches a
 * value anew at each read. Set the root before the key, since SetKey looks the path up under the
 * root held at that moment.
 */
#include "stagekit2/core/Registry.h"

#include <cstring>
#include <vector>

#include "stagekit2/core/Debug.h"
#include "stagekit2/platform/RegistryStore.h"

using Platform::RegistryStore;

namespace {

// Counts the ending zero, so the longest text is 254 characters.
constexpr size_t kMaxStringBytes = 255;

std::string Narrow(const std::u16string& text) { return Debug::WS2S(text); }

bool IsRoot(HKEY root) {
  return root == HKEY_CLASSES_ROOT || root == HKEY_CURRENT_USER || root == HKEY_LOCAL_MACHINE || root == HKEY_USERS;
}

// A value of the key at path as the store holds it; found is false when it
// cannot be read.
struct StoredValue {
  bool found = false;
  uint32_t type = 0;
  std::vector<uint8_t> data;
};

StoredValue Query(HKEY root, const std::u16string& path, const std::u16string& name) {
  StoredValue value;
  value.found =
      RegistryStore::QueryValue(root, Narrow(path), Narrow(name), value.type, value.data) == RegistryStore::kSuccess;
  return value;
}

}  // namespace

Registry::Registry() : m_root(HKEY_LOCAL_MACHINE) {}

Registry::~Registry() { ClearKey(); }

bool Registry::ClearKey() {
  m_path.clear();
  m_root = HKEY_LOCAL_MACHINE;
  return true;
}

bool Registry::SetRootKey(HKEY root) {
  if (!IsRoot(root)) return false;
  // The current path is kept, so later value calls look for that same path under the new root.
  m_root = root;
  return true;
}

bool Registry::SetKey(const std::u16string& path, bool create) {
  if (path.empty()) {
    m_path.clear();
    return true;
  }
  const long result = RegistryStore::OpenKey(m_root, Narrow(path), create);
  // On failure the key that was current before stays current.
  if (result != RegistryStore::kSuccess) {
    Debug reporter;
    reporter.DebugVar2(0, u"Error SK %d", static_cast<int>(result));
    return false;
  }
  m_path = path;
  return true;
}

bool Registry::CreateKey(const std::u16string& path) {
  if (RegistryStore::OpenKey(m_root, Narrow(path), true) != RegistryStore::kSuccess) return false;
  m_path = path;
  return true;
}

bool Registry::KeyExists(const std::u16string& path, HKEY root) {
  // Only a probe: create is false, so a missing key is not made, and the current key and root stay
  // as they were.
  const long result = RegistryStore::OpenKey(root ? root : m_root, Narrow(path), false);
  if (result == RegistryStore::kSuccess) return true;
  Debug reporter;
  reporter.DebugVar2(0, u"Error KE %d", static_cast<int>(result));
  return false;
}

bool Registry::DeleteKey(const std::u16string& path) {
  // A key that cannot be opened counts as already gone. The current path is left alone even when
  // it names the deleted key.
  if (RegistryStore::OpenKey(m_root, Narrow(path), false) != RegistryStore::kSuccess) return true;
  return RegistryStore::DeleteKey(m_root, Narrow(path)) == RegistryStore::kSuccess;
}

bool Registry::ValueExists(const std::u16string& name) { return Query(m_root, m_path, name).found; }

bool Registry::DeleteValue(const std::u16string& name) {
  return RegistryStore::DeleteValue(m_root, Narrow(m_path), Narrow(name)) == RegistryStore::kSuccess;
}

int Registry::GetDataSize(const std::u16string& name) {
  const StoredValue value = Query(m_root, m_path, name);
  return value.found ? static_cast<int>(value.data.size()) : -1;
}

int Registry::GetDataType(const std::u16string& name) {
  const StoredValue value = Query(m_root, m_path, name);
  // 0 is also REG_NONE, so a missing value and one of that type look alike here; ValueExists tells
  // them apart.
  return value.found ? static_cast<int>(value.type) : 0;
}

int Registry::GetSubKeyCount() {
  RegistryStore::Info info;
  if (RegistryStore::QueryInfo(m_root, Narrow(m_path), info) != RegistryStore::kSuccess) return -1;
  return info.subKeys;
}

int Registry::GetValueCount() {
  RegistryStore::Info info;
  if (RegistryStore::QueryInfo(m_root, Narrow(m_path), info) != RegistryStore::kSuccess) return -1;
  return info.values;
}

std::string Registry::ReadString(const std::u16string& name, const std::u16string& defaultValue) {
  const StoredValue value = Query(m_root, m_path, name);
  if (!value.found || (value.type != REG_SZ && value.type != REG_EXPAND_SZ) || value.data.size() > kMaxStringBytes)
    return Narrow(defaultValue);
  // The stored bytes end with a zero; the text is what comes before it.
  std::string text(value.data.begin(), value.data.end());
  // With no zero in the data, find gives npos and substr keeps the whole text.
  return text.substr(0, text.find('\0'));
}

int Registry::ReadInt(const std::u16string& name, int defaultValue) {
  const StoredValue stored = Query(m_root, m_path, name);
  if (!stored.found || stored.data.size() > sizeof(int)) return defaultValue;
  int value = 0;
  // The type is not checked. Fewer than 4 bytes fill the front of value and the rest stays zero:
  // on a little-endian machine the single byte FF reads as 255, not -1. An empty value gives 0,
  // not the default.
  if (!stored.data.empty()) std::memcpy(&value, stored.data.data(), stored.data.size());
  return value;
}

bool Registry::WriteString(const std::u16string& name, const std::u16string& value) {
  // A text of exactly 255 is refused too: its ending zero would make 256 bytes, more than
  // ReadString accepts.
  if (value.size() >= kMaxStringBytes) return false;
  const std::string bytes = Narrow(value);
  std::vector<uint8_t> data(bytes.begin(), bytes.end());
  data.push_back(0);
  return RegistryStore::SetValue(m_root, Narrow(m_path), Narrow(name), REG_SZ, data) == RegistryStore::kSuccess;
}

bool Registry::WriteInt(const std::u16string& name, int value) {
  std::vector<uint8_t> data(sizeof(int));
  // Copied in the machine's own byte order, which ReadInt relies on when it copies the bytes back.
  std::memcpy(data.data(), &value, sizeof(int));
  return RegistryStore::SetValue(m_root, Narrow(m_path), Narrow(name), REG_BINARY, data) == RegistryStore::kSuccess;
}
