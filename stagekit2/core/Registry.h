#pragma once
// A root key and a current key path, with operations on keys and on the
// string and integer values of the current key. Paths, names and strings
// are stored as 8-bit text (the low byte of each character). No key stays
// open between calls.
#include <cstdint>
#include <string>

// The four roots, under the numbers callers of the registry know them by.
using HKEY = uintptr_t;
inline constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000u;
inline constexpr HKEY HKEY_CURRENT_USER = 0x80000001u;
inline constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002u;
inline constexpr HKEY HKEY_USERS = 0x80000003u;
inline constexpr HKEY HKEY_CURRENT_CONFIG = 0x80000005u;

// Value types.
inline constexpr int REG_NONE = 0;
inline constexpr int REG_SZ = 1;
inline constexpr int REG_EXPAND_SZ = 2;
inline constexpr int REG_BINARY = 3;
inline constexpr int REG_DWORD = 4;

class Registry {
 public:
  Registry();
  ~Registry();

  // Back to HKEY_LOCAL_MACHINE and no current key; true.
  bool ClearKey();
  // Only the four roots are accepted.
  bool SetRootKey(HKEY root);
  HKEY GetRootKey() const { return m_root; }
  std::u16string GetCurrentPath() const { return m_path; }
  bool PathIsValid() const { return !m_path.empty(); }

  // Makes the key current when it exists (or, with create, after making it);
  // the empty path just clears the current key.
  bool SetKey(const std::u16string& path, bool create);
  bool CreateKey(const std::u16string& path);
  // Under root, or under this object's root when root is 0.
  bool KeyExists(const std::u16string& path, HKEY root = 0);
  // A key with no subkeys; true also when there was no such key.
  bool DeleteKey(const std::u16string& path);

  // Values of the current key.
  bool ValueExists(const std::u16string& name);
  bool DeleteValue(const std::u16string& name);
  // Bytes, or -1.
  int GetDataSize(const std::u16string& name);
  // REG_SZ, REG_BINARY..., or 0.
  int GetDataType(const std::u16string& name);
  int GetSubKeyCount();
  int GetValueCount();
  // A string value that fits, with its ending zero, in 255 bytes; else the
  // default.
  std::string ReadString(const std::u16string& name, const std::u16string& defaultValue);
  // The first 4 bytes of a value of at most 4 bytes; else the default.
  int ReadInt(const std::u16string& name, int defaultValue);
  // Values of 255 characters and more are refused.
  bool WriteString(const std::u16string& name, const std::u16string& value);
  // Stored as 4 bytes of REG_BINARY.
  bool WriteInt(const std::u16string& name, int value);

 private:
  HKEY m_root;
  std::u16string m_path;
};
