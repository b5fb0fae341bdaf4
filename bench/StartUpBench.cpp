// The game program's start-up, measured on the program itself: from the
// process start to the first splash frame, interleaved in one run with the
// time a bare C program that links SDL alone takes to open SDL's 1024 x 768
// window and flip it once (all started as whole processes, after one start
// of each that is not counted: later starts, as a player's are), and with the
// same bare program made to load the whole SDL family the game links, the
// start-up no program linking those libraries can beat; its peak
// resident memory once the menu's groups are loaded, beside the decoded size
// of what it loaded (pictures as 32-bit pixels, sounds as mixed samples,
// music and fonts as the bytes kept); and the processor time it takes idle
// in the menu and on a still splash page, beside the wall time. Runs
// in a copy of content/ with the two short test pages, on the display given
// ($DISPLAY, such as Xvfb's), else on SDL's dummy drivers. A start that the X
// server refuses is tried again. SK_BENCH_QUICK shortens every run to one
// short repetition.
#include <benchmark/benchmark.h>

#include <SDL/SDL.h>
#include <SDL/SDL_image.h>
#include <SDL/SDL_mixer.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/GameFolder.h"
#include "bench/ProcessorTime.h"
#include "bench/QuickRun.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string g_work;

using benchkit::ProcessorSeconds;
using benchkit::Quick;
using benchkit::Repeats;
using benchkit::ReadText;

long FileSize(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? static_cast<long>(st.st_size) : 0;
}

bool Run(const std::string& command) { return std::system(command.c_str()) == 0; }

// A game folder like content/ with the short test pages; its own data folder.
std::string GameFolder() {
  if (!g_work.empty()) return g_work + "/game";
  char pattern[] = "/tmp/skbench-XXXXXX";
  if (!::mkdtemp(pattern)) return {};
  g_work = pattern;
  const std::string game = g_work + "/game";
  benchkit::MakeGameFolder(game);
  // The first page shows at once: state 3 follows the first splash frame by one frame.
  Run("printf '[splashpages]\\nsplash1fadetime=1\\n' >> '" + game + "/cfg/splash.cfg'");
  ::setenv("XDG_DATA_HOME", (g_work + "/data").c_str(), 1);
  return game;
}

std::string LogPath() { return g_work + "/data/Brindlewick/Tanglor3/debug.txt"; }

pid_t Start(const std::vector<std::string>& args, const std::string& folder) {
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  if (::chdir(folder.c_str()) != 0) ::_exit(126);
  const int null = ::open("/dev/null", O_WRONLY);
  ::dup2(null, 1);
  ::dup2(null, 2);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  ::execv(argv[0], argv.data());
  ::_exit(127);
}

void End(pid_t pid, int signal) {
  ::kill(pid, signal);
  ::waitpid(pid, nullptr, 0);
}

// One start of the program in folder, running once the file at path holds the
// text, with the seconds that took; -1 when the program ended first (an X
// server may refuse a connection) or never got there.
pid_t StartOnce(const std::vector<std::string>& args, const std::string& folder, const std::string& path,
                const char* text, double& seconds) {
  std::remove(path.c_str());
  const auto start = Clock::now();
  const pid_t pid = Start(args, folder);
  const auto until = start + std::chrono::seconds(60);
  while (Clock::now() < until) {
    if (ReadText(path).find(text) != std::string::npos) {
      seconds = std::chrono::duration<double>(Clock::now() - start).count();
      return pid;
    }
    if (::waitpid(pid, nullptr, WNOHANG) == pid) return -1;
    ::usleep(200);
  }
  End(pid, SIGKILL);
  return -1;
}

// The same, tried again after a start that did not get there.
pid_t StartUntil(const std::vector<std::string>& args, const std::string& folder, const std::string& path,
                 const char* text, double& seconds) {
  for (int attempt = 0; attempt < 5; ++attempt) {
    if (const pid_t pid = StartOnce(args, folder, path, text, seconds); pid > 0) return pid;
    ::usleep(200000);
  }
  return -1;
}

pid_t StartUntil(const std::vector<std::string>& args, const std::string& folder, const std::string& path,
                 const char* text) {
  double seconds = 0;
  return StartUntil(args, folder, path, text, seconds);
}

// Seconds from the start of a process to text in path (the process is then
// ended), or -1 when no start got there.
double TimeTo(const std::vector<std::string>& args, const std::string& folder, const std::string& path,
              const char* text) {
  double seconds = -1;
  const pid_t pid = StartUntil(args, folder, path, text, seconds);
  if (pid < 0) return -1.0;
  End(pid, SIGTERM);
  return seconds;
}

void BM_StartUpToFirstSplashFrame(benchmark::State& state) {
  const std::string game = GameFolder();
  const std::string marker = g_work + "/window-open";
  const std::vector<std::string> gameArgs = {SK_GAME_PROGRAM};
  const std::vector<std::string> bareArgs = {SK_BARE_WINDOW_PROGRAM, marker};
  const std::vector<std::string> familyArgs = {SK_FAMILY_WINDOW_PROGRAM, marker};
  const auto startGame = [&] { return TimeTo(gameArgs, game, LogPath(), "Splash state 3"); };
  const auto openWindow = [&](const std::vector<std::string>& args) { return TimeTo(args, game, marker, "open"); };
  // The first start of each makes what later starts find (copies, caches).
  if (startGame() < 0 || openWindow(bareArgs) < 0 || openWindow(familyArgs) < 0) {
    state.SkipWithError("a program did not get there");
    return;
  }
  double gameTotal = 0, bareTotal = 0, familyTotal = 0;
  int runs = 0;
  for (auto _ : state) {
    const double t = startGame(), w = openWindow(bareArgs), f = openWindow(familyArgs);
    if (t < 0 || w < 0 || f < 0) {
      state.SkipWithError("a program did not get there");
      return;
    }
    state.SetIterationTime(t);
    gameTotal += t;
    bareTotal += w;
    familyTotal += f;
    ++runs;
  }
  state.SetLabel(std::getenv("DISPLAY") ? "X display" : "dummy drivers");
  state.counters["game_ms"] = gameTotal / runs * 1000.0;
  state.counters["bare_window_ms"] = bareTotal / runs * 1000.0;
  state.counters["game_over_bare"] = bareTotal > 0 ? gameTotal / bareTotal : 0.0;
  // The least game_over_bare can be while the game links the SDL family.
  state.counters["family_window_ms"] = familyTotal / runs * 1000.0;
  state.counters["family_over_bare"] = bareTotal > 0 ? familyTotal / bareTotal : 0.0;
}

// ---- memory ----

long PeakResidentKb(pid_t pid) {
  std::istringstream status(ReadText("/proc/" + std::to_string(pid) + "/status"));
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

// "file[,more]" values of a section of a content configuration.
std::vector<std::string> Files(const std::string& cfg, const std::string& section) {
  std::vector<std::string> files;
  std::istringstream in(ReadText(cfg));
  bool inside = false;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '[') {
      inside = line == "[" + section + "]";
      continue;
    }
    const size_t eq = line.find('=');
    if (!inside || eq == std::string::npos) continue;
    const std::string value = line.substr(eq + 1);
    if (value.find("delay") != std::string::npos) continue;  // loaded on first use, not here
    files.push_back(value.substr(0, value.find(',')));
  }
  return files;
}

long PictureBytes(const std::string& path) {
  SDL_Surface* s = IMG_Load(path.c_str());
  if (!s) return 0;
  const long bytes = static_cast<long>(s->w) * s->h * 4;
  SDL_FreeSurface(s);
  return bytes;
}

// What the run loaded, decoded: both splash pages, the pointers, the loading
// sheet, the icon and the menu pictures; the menu sounds as mixed samples;
// the music files (kept whole in memory) and the fonts.
long DecodedBytes(const std::string& game) {
  long bytes = 0;
  std::vector<std::string> pictures = Files(game + "/cfg/images.cfg", "mainmenuimages");
  for (const char* p : {"images/splash/brindlewick.jpg", "images/splash/title.jpg", "images/cursors/arrow.png",
                        "images/cursors/hand.png", "images/cursors/wait.png", "images/loading/loading.png",
                        "images/interface/mygame.png"})
    pictures.push_back(p);
  for (const std::string& p : pictures) bytes += PictureBytes(game + "/" + p);
  if (Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 1024) == 0) {
    for (const std::string& s : Files(game + "/cfg/audio.cfg", "MenuSounds")) {
      if (Mix_Chunk* chunk = Mix_LoadWAV((game + "/" + s).c_str())) {
        bytes += chunk->alen;
        Mix_FreeChunk(chunk);
      }
    }
    Mix_CloseAudio();
  }
  for (const std::string& m : Files(game + "/cfg/audio.cfg", "Music")) bytes += FileSize(game + "/" + m);
  bytes += FileSize(game + "/music/splash-brindlewick.ogg") + FileSize(game + "/music/splash-title.ogg");
  for (const std::string& f : Files(game + "/cfg/fonts.cfg", "Fonts")) bytes += FileSize(game + "/" + f);
  return bytes;
}

void BM_PeakMemoryOnceTheMenuIsLoaded(benchmark::State& state) {
  const std::string game = GameFolder();
  long peakKb = 0;
  for (auto _ : state) {
    const pid_t pid = StartUntil({SK_GAME_PROGRAM}, game, LogPath(), "Splash state 20");
    if (pid < 0) {
      state.SkipWithError("the menu groups never loaded");
      return;
    }
    peakKb = std::max(peakKb, PeakResidentKb(pid));
    End(pid, SIGTERM);
  }
  const double decodedMb = DecodedBytes(game) / 1048576.0;
  const double peakMb = peakKb / 1024.0;
  state.counters["peak_resident_MB"] = peakMb;
  state.counters["decoded_MB"] = decodedMb;
  state.counters["limit_MB"] = 2 * decodedMb + 64;
  state.counters["peak_over_decoded"] = decodedMb > 0 ? peakMb / decodedMb : 0.0;
  // A sanitizer build keeps shadow memory of its own beside the game's: the
  // bound holds for the game as a player runs it.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  constexpr bool kSanitized = true;
#else
  constexpr bool kSanitized = false;
#endif
  if (!kSanitized && peakMb > 2 * decodedMb + 64)
    state.SkipWithError("peak resident memory above twice the decoded size + 64 MB");
}

// ---- processor time ----

void BM_ProcessorTimeIdleInTheMenu(benchmark::State& state) {
  const std::string game = GameFolder();
  double processor = 0, wall = 0;
  for (auto _ : state) {
    const pid_t pid = StartUntil({SK_GAME_PROGRAM}, game, LogPath(), "Splash state 23");
    if (pid < 0) {
      state.SkipWithError("the menu never waited for a click");
      return;
    }
    const double before = ProcessorSeconds(pid);
    const auto start = Clock::now();
    ::sleep(Quick() ? 0 : 10);
    const double after = ProcessorSeconds(pid);
    wall += std::chrono::duration<double>(Clock::now() - start).count();
    processor += after - before;
    End(pid, SIGTERM);
  }
  state.counters["processor_s"] = processor;
  state.counters["wall_s"] = wall;
  state.counters["processor_over_wall"] = wall > 0 ? processor / wall : 0.0;
  state.SetLabel(std::getenv("DISPLAY") ? "X display" : "dummy drivers");
}

// The first splash page held: the library's own screen standing still (the
// page and the drawn pointer), with nothing of the game's in front.
void BM_ProcessorTimeOnAStillSplashPage(benchmark::State& state) {
  const std::string folder = GameFolder() + "-still";
  const std::string data = g_work + "/data-still";
  Run("rm -rf '" + folder + "' && cp -r '" + GameFolder() + "' '" + folder + "' && printf '[splashpages]\\nsplash1displaytime=600000\\n' >> '" +
      folder + "/cfg/splash.cfg'");
  ::setenv("XDG_DATA_HOME", data.c_str(), 1);
  const std::string log = data + "/Brindlewick/Tanglor3/debug.txt";
  double processor = 0, wall = 0;
  for (auto _ : state) {
    const pid_t pid = StartUntil({SK_GAME_PROGRAM}, folder, log, "Splash state 3");
    if (pid < 0) {
      state.SkipWithError("the first page never showed");
      break;
    }
    if (!Quick()) ::usleep(500000);
    const double before = ProcessorSeconds(pid);
    const auto start = Clock::now();
    ::sleep(Quick() ? 0 : 5);
    processor += ProcessorSeconds(pid) - before;
    wall += std::chrono::duration<double>(Clock::now() - start).count();
    End(pid, SIGTERM);
  }
  ::setenv("XDG_DATA_HOME", (g_work + "/data").c_str(), 1);
  state.counters["processor_over_wall"] = wall > 0 ? processor / wall : 0.0;
  state.SetLabel(std::getenv("DISPLAY") ? "X display" : "dummy drivers");
}


BENCHMARK(BM_StartUpToFirstSplashFrame)->UseManualTime()->Iterations(Repeats(10))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeakMemoryOnceTheMenuIsLoaded)->Iterations(Repeats(3))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProcessorTimeIdleInTheMenu)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_ProcessorTimeOnAStillSplashPage)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("DISPLAY")) ::setenv("SDL_VIDEODRIVER", "dummy", 0);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (!g_work.empty()) Run("rm -rf '" + g_work + "'");
  return 0;
}
