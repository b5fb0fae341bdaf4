// libFuzzer target for the side copies of data files (pictures, sounds and
// music keep a scrambled copy named after them with an "e" appended) and for
// the stored Ogg magic. The input's first byte picks whether the rest is the
// plain file or its copy; whatever the bytes, loading gives back the plain
// bytes, a plain file gains a copy that loads the same, and the magic swap
// touches only the first four bytes of files that start with an Ogg magic.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "stagekit2/core/Debug.h"
#include "stagekit2/core/File.h"
#include "stagekit2/stage/OggMagic.h"
#include "tests/core/fuzz/FuzzWorkDir.h"

namespace {

enum Mode : uint8_t { kInputIsTheCopy = 1 };

void Check(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "side copy fuzz: %s\n", what);
  std::abort();
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<uint8_t> Scrambled(std::vector<uint8_t> bytes) {
  File::DecryptData(bytes.data(), static_cast<unsigned int>(bytes.size()));
  return bytes;
}

// Loads path through its side copy; the plain bytes, which must be as many as said.
std::vector<uint8_t> Load(const std::string& path) {
  unsigned char* data = nullptr;
  int size = -1;
  Check(File::LoadEncryptedFile(Debug::S2WS(path), &data, &size), "an existing file did not load");
  Check(size >= 0 && (size == 0 || data), "a loaded file has no bytes");
  std::vector<uint8_t> bytes(data, data + size);
  delete[] data;
  return bytes;
}

void CheckSideCopy(uint8_t mode, const std::vector<uint8_t>& input) {
  const std::string path = "data.bin";
  ::unlink(path.c_str());
  ::unlink((path + "e").c_str());
  const bool inputIsTheCopy = mode & kInputIsTheCopy;
  WriteFile(inputIsTheCopy ? path + "e" : path, input);
  const std::vector<uint8_t> plain = inputIsTheCopy ? Scrambled(input) : input;

  Check(Load(path) == plain, "the loaded bytes are not the plain file");
  Check(ReadFile(path + "e") == Scrambled(plain), "the side copy is not the scrambled plain file");
  Check(Load(path) == plain, "the second load, through the copy, differs");
}

void CheckOggMagic(const std::vector<uint8_t>& input) {
  const std::string path = "sound.ogg";
  WriteFile(path, input);
  const bool oggLike = OggMagic::IsOggLike(input.data(), input.size());
  const OggMagic::Outcome stored = OggMagic::Store(Debug::S2WS(path), true);
  Check(oggLike || stored == OggMagic::Outcome::NotOgg, "a file without an Ogg magic was not refused");
  std::vector<uint8_t> onDisk = ReadFile(path);
  Check(onDisk.size() == input.size(), "storing the magic changed the file's size");
  if (oggLike) Check(std::memcmp(onDisk.data(), "ZibS", 4) == 0, "the stored magic is not ZibS");
  Check(std::equal(onDisk.begin() + (oggLike ? 4 : 0), onDisk.end(), input.begin() + (oggLike ? 4 : 0)),
        "storing the magic changed more than the magic");

  std::vector<uint8_t> read;
  Check(OggMagic::Read(Debug::S2WS(path), read), "a stored file did not read");
  if (oggLike) Check(std::memcmp(read.data(), "OggS", 4) == 0, "the read magic is not OggS");
  Check(std::equal(read.begin() + (oggLike ? 4 : 0), read.end(), input.begin() + (oggLike ? 4 : 0)),
        "reading changed more than the magic");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  EnterFuzzWorkDir("sidecopy-fuzz");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::vector<uint8_t> input(data + 1, data + size);
  CheckSideCopy(data[0], input);
  CheckOggMagic(input);
  return 0;
}
