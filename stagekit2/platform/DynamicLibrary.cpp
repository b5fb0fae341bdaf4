/*
 * Binds libraries at run time through dlopen and dlsym. Open turns the name into a file name,
 * tries the folder shared by the whole process, then the system's own search; Symbol looks names
 * up in the handle it keeps, and ResolveEntryPoints does so for each slot of a table. The
 * addresses are good only while the library stays open, so a table must be cleared or filled again
 * after Close.
 */
#include "stagekit2/platform/DynamicLibrary.h"

#include <dlfcn.h>

namespace Platform {

namespace {

std::string& Folder() {
  static std::string folder;
  return folder;
}

// Only the text is lower-cased, so tail must come in lower case: "Name.DLL" ends with ".dll".
bool EndsWith(const std::string& text, const std::string& tail) {
  if (text.size() < tail.size()) return false;
  for (size_t i = 0; i < tail.size(); ++i) {
    char c = text[text.size() - tail.size() + i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != tail[i]) return false;
  }
  return true;
}

}  // namespace

std::string DynamicLibrary::FileNameFor(const std::string& name) {
  if (!EndsWith(name, ".dll") || name.find('/') != std::string::npos) return name;
  return "lib" + name.substr(0, name.size() - 4) + ".so";
}

void DynamicLibrary::SetLibraryFolder(const std::string& folder) { Folder() = folder; }

const std::string& DynamicLibrary::GetLibraryFolder() { return Folder(); }

bool DynamicLibrary::Open(const std::string& name) {
  Close();
  const std::string file = FileNameFor(name);
  if (!Folder().empty() && file.find('/') == std::string::npos) {
    const std::string path = Folder() + (Folder().back() == '/' ? "" : "/") + file;
    _handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  }
  // Also reached when the folder lacks the library. dlopen takes a name with a "/" as a path and
  // does not search for it.
  if (!_handle) _handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  return _handle != nullptr;
}

bool DynamicLibrary::Close() {
  if (!_handle) return false;
  ::dlclose(_handle);
  _handle = nullptr;
  return true;
}

void* DynamicLibrary::Symbol(const char* name) const { return _handle ? ::dlsym(_handle, name) : nullptr; }

bool ResolveEntryPoints(const DynamicLibrary& library, EntryPoint* table, size_t count) {
  bool all = true;
  for (size_t i = 0; i < count; ++i) {
    table[i].address = library.Symbol(table[i].name);
    // The loop goes on after a miss, so no slot keeps an address from an earlier library.
    if (!table[i].address && table[i].required) all = false;
  }
  // A table without required entries would pass even with no library open, hence the second test.
  return all && library.IsOpen();
}

void ClearEntryPoints(EntryPoint* table, size_t count) {
  for (size_t i = 0; i < count; ++i) table[i].address = nullptr;
}

}  // namespace Platform
