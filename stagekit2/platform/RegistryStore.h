#pragma once
// The stand-in for the system registry: keys under four roots, each key
// holding named values of a type and some bytes, kept in one small file of
// the program's application-data folder ("registry.dat"). Key paths use "\"
// between their parts; paths and value names compare without regard to ASCII
// case, as the registry does. Results are the registry's own codes.
#include <cstdint>
#include <string>
#include <vector>

namespace Platform {

class RegistryStore {
 public:
  // Result codes.
  static constexpr long kSuccess = 0;
  static constexpr long kNotFound = 2;       // no such key or value
  static constexpr long kAccessDenied = 5;   // a key that still has subkeys cannot be deleted
  static constexpr long kBadRoot = 6;        // not one of the four roots
  static constexpr long kCannotWrite = 1021; // the store file could not be written

  struct Info {
    int subKeys = 0;
    int values = 0;
  };

  // The file the store lives in.
  static std::string StorePath();

  // Opens the key; with create, makes it (and every missing key above it).
  // The empty path is the root itself.
  static long OpenKey(uintptr_t root, const std::string& path, bool create);
  // A key without subkeys, and its values.
  static long DeleteKey(uintptr_t root, const std::string& path);
  static long QueryValue(uintptr_t root, const std::string& path, const std::string& name, uint32_t& type,
                         std::vector<uint8_t>& data);
  static long SetValue(uintptr_t root, const std::string& path, const std::string& name, uint32_t type,
                       const std::vector<uint8_t>& data);
  static long DeleteValue(uintptr_t root, const std::string& path, const std::string& name);
  static long QueryInfo(uintptr_t root, const std::string& path, Info& info);
};

}  // namespace Platform
