#pragma once
// Writes that replace a file go to a temporary file beside it, which is
// renamed over the old one only when everything was written: a crash or a
// full disk never leaves a truncated file behind.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace Platform {

class ReplaceFile {
 public:
  ReplaceFile() = default;
  ReplaceFile(const ReplaceFile&) = delete;
  ReplaceFile& operator=(const ReplaceFile&) = delete;
  // An unfinished replacement is abandoned: the old file stays.
  ~ReplaceFile();

  // Opens a new temporary file in the folder of target (resolved path);
  // null when it cannot be made. The stream belongs to this object.
  FILE* Begin(const std::string& target);

  // Flushes, syncs and renames the temporary file over the target; false
  // (old file untouched, temporary removed) when anything failed or
  // MarkFailed was called.
  bool Commit();

  // Drops the temporary file; the target stays as it was.
  void Abandon();

  // Records that a write fell short, so Commit keeps the old file. Call it
  // right after the write, which left the reason behind.
  void MarkFailed();

  // Whether the last Begin or Commit failed because the disk (or the user's
  // share of it) is full, not for another reason.
  bool OutOfSpace() const { return m_outOfSpace; }

  bool Active() const { return m_stream != nullptr; }
  FILE* Stream() const { return m_stream; }

 private:
  FILE* m_stream = nullptr;
  std::string m_temp;
  std::string m_target;
  bool m_failed = false;
  bool m_outOfSpace = false;
};

// Removes from folder (and, withSubfolders, from every folder below it) the
// temporary files of replacements a killed process never finished
// (".NAME.XXXXXX"), of the files ours says the caller writes (NAME with its
// path below folder): a name merely like one is a file of someone else. The
// caller must be the only writer there. Returns the names removed, as paths
// below folder.
std::vector<std::string> RemoveUnfinishedReplacements(const std::string& folder, bool withSubfolders,
                                                      const std::function<bool(const std::string& file)>& ours);

}  // namespace Platform
