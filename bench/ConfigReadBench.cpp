// Reading a large configuration file (2,000 sections of 25 keys) into a
// ConfigFile, beside plain line-by-line reads of the same file in the same
// run: std::getline of its bytes, and the library's own line reader giving
// the same lines as 16-bit text. The figures are the configuration's read
// speed as a share of each (plain time / configuration time). Kinds: 0 the
// plain file, 1 its scrambled copy.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/ConfigLineScramble.h"
#include "stagekit2/core/Debug.h"
#include "stagekit2/core/InputFile.h"
#include "stagekit2/core/Text.h"

namespace {

using Clock = std::chrono::steady_clock;

// The files, the data folder and any log live in a folder of their own.
class Scratch {
 public:
  Scratch() {
    std::string pattern = (std::filesystem::temp_directory_path() / "config-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    dir_ = pattern;
    ::setenv("HOME", dir_.c_str(), 1);
    ::setenv("XDG_DATA_HOME", (dir_ + "/data").c_str(), 1);
  }
  ~Scratch() { std::filesystem::remove_all(dir_); }
  const std::string& Dir() const { return dir_; }

 private:
  std::string dir_;
};

Scratch& TheScratch() {
  static Scratch scratch;
  return scratch;
}

std::string MakeFile(bool scrambled) {
  const std::string plain = TheScratch().Dir() + "/large.cfg";
  if (!std::filesystem::exists(plain)) {
    std::ofstream out(plain, std::ios::binary);
    out << "# tuning of every screen\r\n";
    for (int s = 0; s < 2000; ++s) {
      out << "\r\n[screen" << s << "]\r\n";
      for (int k = 0; k < 25; ++k)
        out << "key" << k << " = " << (k % 3 ? "some text value " : "<DEFINE>") << s * 25 + k << "\r\n";
    }
  }
  if (!scrambled) return plain;
  const std::string copy = plain + "e";
  if (!std::filesystem::exists(copy)) {
    std::ifstream in(plain, std::ios::binary);
    std::ofstream out(copy, std::ios::binary);
    std::string line;
    for (int n = 0; std::getline(in, line); ++n) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      out << Text::Narrow(ConfigLineScramble::Scramble(Text::Widen(line), n)) << "\r\n";
    }
  }
  return copy;
}

void ConfigRead(benchmark::State& state) {
  TheScratch();
  Debug::_AllowDebugDotText = false;
  const bool scrambled = state.range(0) == 1;
  const std::string read = MakeFile(scrambled);
  const std::u16string path = Text::Widen(TheScratch().Dir() + "/large.cfg");
  ConfigFile::TurnEncryption(scrambled);
  const std::u16string readWide = Text::Widen(read);
  double configSeconds = 0, plainSeconds = 0, wideSeconds = 0;
  size_t lines = 0;
  if (ConfigFile(path).GetEntries().size() != 50000) state.SkipWithError("the file did not read whole");
  for (auto _ : state) {
    const auto t0 = Clock::now();
    auto cfg = std::make_unique<ConfigFile>(path);
    const auto t1 = Clock::now();
    benchmark::DoNotOptimize(cfg->ValueExists(u"screen1999", u"key24"));
    // Reading is timed, not letting go.
    cfg.reset();
    const auto t2 = Clock::now();
    {
      std::ifstream in(read, std::ios::binary);
      std::string line;
      lines = 0;
      while (std::getline(in, line)) ++lines;
      benchmark::DoNotOptimize(line);
    }
    const auto t3 = Clock::now();
    {
      // The same lines as the library's own text, through its file reader.
      InputFile in(readWide, ENCRYPTION_NONE, OPENMODE_TEXT);
      std::u16string line;
      if (in.Open())
        while (in.ReadLine(line, nullptr)) benchmark::DoNotOptimize(line.data());
    }
    const auto t4 = Clock::now();
    configSeconds += std::chrono::duration<double>(t1 - t0).count();
    plainSeconds += std::chrono::duration<double>(t3 - t2).count();
    wideSeconds += std::chrono::duration<double>(t4 - t3).count();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["config_ms"] = 1000 * configSeconds / n;
  state.counters["plain_ms"] = 1000 * plainSeconds / n;
  state.counters["config_over_plain"] = configSeconds / plainSeconds;
  state.counters["speed_vs_plain"] = plainSeconds / configSeconds;
  state.counters["wide_lines_ms"] = 1000 * wideSeconds / n;
  state.counters["speed_vs_wide_lines"] = wideSeconds / configSeconds;
  state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(ConfigRead)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
