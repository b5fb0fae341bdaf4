#pragma once
// Outside libraries that may or may not be installed (the Flash player
// control, the ad server) are bound at run time by name. A library named the
// way the other platform names it ("Name.dll") is looked for as "libName.so":
// in the library folder when one is set, otherwise by the system's own search.
#include <cstddef>
#include <string>

namespace Platform {

class DynamicLibrary {
 public:
  DynamicLibrary() = default;
  ~DynamicLibrary() { Close(); }
  DynamicLibrary(const DynamicLibrary&) = delete;
  DynamicLibrary& operator=(const DynamicLibrary&) = delete;

  // "Name.dll" -> "libName.so"; any other name stays as it is.
  static std::string FileNameFor(const std::string& name);
  // Where libraries are looked for first; empty goes back to the system's search.
  static void SetLibraryFolder(const std::string& folder);
  static const std::string& GetLibraryFolder();

  // Closes what was open, then opens the library; false when it cannot be found or loaded.
  bool Open(const std::string& name);
  // True when a library was open (and is closed now).
  bool Close();
  bool IsOpen() const { return _handle != nullptr; }
  // The exported symbol, or null when the library lacks it or is not open.
  void* Symbol(const char* name) const;

 private:
  void* _handle = nullptr;
};

// One entry point of a binding table: looked up by name into its slot.
struct EntryPoint {
  const char* name;
  bool required;
  void* address;
};

// Fills every entry of the table in order (null where the library lacks the
// name) and answers whether every required one was found.
bool ResolveEntryPoints(const DynamicLibrary& library, EntryPoint* table, size_t count);
// Clears every slot of the table.
void ClearEntryPoints(EntryPoint* table, size_t count);

// A looked-up address as the function it is called through.
template <typename Fn>
Fn EntryAs(void* address) {
  return reinterpret_cast<Fn>(address);
}

}  // namespace Platform
