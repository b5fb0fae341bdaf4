// A frame of the main puzzle's full board: 200 rotated, scaled pieces over a
// background while the belt below glides one step and its slices follow,
// beside the same frame painted in full (the stage repaints the whole
// screen), measured in the same run. The figure is board / full.
#include <benchmark/benchmark.h>

#include <SDL/SDL.h>

#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <memory>
#include <vector>

#include "stagekit2/base/Rectangle.h"
#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/Text.h"
#include "stagekit2/platform/Ticks.h"
#include "stagekit2/stage/AnimationManager.h"
#include "stagekit2/stage/Canvas.h"
#include "stagekit2/stage/Cast.h"
#include "stagekit2/stage/Image.h"
#include "stagekit2/stage/ImageResource.h"
#include "stagekit2/stage/Resources.h"
#include "tanglor3/shell/TanglorPiece.h"
#include "tanglor3/shell/TreadMill.h"
#include "tanglor3/shell/TreadMillOwner.h"

namespace {

constexpr int kW = 1024;
constexpr int kH = 768;
constexpr int kPieces = 200;
constexpr int kFrameMs = 16;

// Shared by both boards and moved on 16 ms by each read of the replaced clock, so stage time
// follows the number of reads, not real time.
uint32_t g_now = 1000;

// A folder of the run's own for the belt's files.
std::string Folder() {
  // Made once and kept, so both boards write to the same folder; mkdtemp fills in the X's in
  // place, and if it fails the files go straight into /tmp.
  static std::string folder = [] {
    char pattern[] = "/tmp/tanglorbench-XXXXXX";
    return std::string(mkdtemp(pattern) ? pattern : "/tmp");
  }();
  return folder;
}

// The alpha mask is 0, so pixels are plain 0x00RRGGBB words. The caller owns the surface.
SDL_Surface* Surface(int w, int h) {
  return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0);
}

// A sheet of one w x h frame: a disc of colour on a clear ground.
ImageResource* Picture(int w, int h, Uint8 r, Uint8 g, Uint8 b) {
  auto* sheet = new ImageResource(1, 1, w, h, Canvas::kOwnPixelFormat, false);
  SDL_Surface* s = sheet->GetSurface();
  SDL_LockSurface(s);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int dx = x - w / 2, dy = y - h / 2;
      // The comparison is strict: at 128 x 128 the limit is 64 * 64 = 4096, so the pixel at (64,
      // 0), with dy = -64, stays clear.
      const bool in = dx * dx + dy * dy < (w / 2) * (h / 2);
      *reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4) =
          SDL_MapRGBA(s->format, r, g, b, in ? 255 : 0);
    }
  SDL_UnlockSurface(s);
  sheet->RebuildAllFrames();
  return sheet;
}

// A running belt that asks nothing of its game.
class QuietOwner : public TreadMillOwner {
 public:
  void FeedPiece(int) override {}
  // With no piece ever handed over, the belt has only its own slices to move.
  TanglorPiece* NextFeedPiece() override { return nullptr; }
  void FillBox(int) override {}
  void ReleasePiece(TanglorPiece*) override {}
  void MatchSlicePiece(TanglorPiece*, TanglorPiece*) override {}
  void LapStep() override {}
  void SetCountdown(int) override {}
  void BlinkCounter(int) override {}
  void CheckSolved() override {}
  bool BeltPaused() override { return false; }
  bool BeltAnimated() override { return true; }
  bool BeltSoundOn() override { return false; }
  int GetLapsLeft() override { return 900; }
  GameStyle GetGameStyle() override { return GameStyle::kPairs; }
};

// One complete scene with its own stage, belt and 200 pieces. The eight sheets are shared among
// the pieces and belong to the board, so they must outlive the stage that shows them.
class Board {
 public:
  Board() : _backdrop(Surface(kW, kH)), _background(&_backdrop) {
    for (int y = 0; y < kH; ++y) {
      SDL_Rect row{0, static_cast<Sint16>(y), kW, 1};
      // Gives every row its own colour: row 1 is 0x010203, row 100 is 0x64C92C, the blue byte
      // having carried into green.
      SDL_FillRect(_backdrop.GetSurface(), &row, static_cast<Uint32>(y * 0x010203));
    }
    _stage = std::make_unique<AnimationManager>(Surface(kW, kH), false, true);
    Cast* cast = _stage->GetCast();
    cast->SetBackground(&_background);
    // The belt's slice: two frames of 80 x 90, written where the registry reads it.
    SDL_Surface* slice = Surface(160, 90);
    SDL_FillRect(slice, nullptr, 0x00505A64);
    const std::string folder = Folder();
    SDL_SaveBMP(slice, (folder + "/slice.bmp").c_str());
    SDL_FreeSurface(slice);
    const std::u16string sliceFile = Text::Widen(folder + "/slice.bmp");
    Resources::RegisterImageResourceName(u"BENCH_SLICE", sliceFile + u",2,1");
    Resources::RegisterImageResourceName(u"BENCH_BOX", sliceFile + u",2,1");
    const std::string cfg = folder + "/treadmill.cfg";
    if (FILE* f = std::fopen(cfg.c_str(), "w")) {
      // The two names must match those registered above, and width=80 is one frame of the
      // 160-pixel sheet.
      std::fputs("[TreadMillSlice]\nwidth=80\npos=0,670\nboxPosDown=127,672\nboxPosUp=127,568\n"
                 "imgName=BENCH_SLICE\nboxName=BENCH_BOX\n", f);
      std::fclose(f);
    }
    _config = std::make_unique<ConfigFile>(Text::Widen(cfg), true, false, true, false);
    _belt = new TreadMill(cast, &_owner, _config.get());
    for (int k = 0; k < 8; ++k) _pictures.push_back(Picture(128, 128, 40 + 25 * k, 200 - 20 * k, 90 + 15 * k));
    for (int i = 0; i < kPieces; ++i) {
      auto* piece = new TanglorPiece(nullptr, cast, _pictures[i % _pictures.size()]);
      // Five sizes in turn, 0.45 to 0.85, the same on both axes.
      piece->SetScale(0.45f + (i % 5) * 0.1f, 0.45f + (i % 5) * 0.1f);
      // 37 shares no factor with 360, so the 200 pieces get 200 different angles; piece 10 stands
      // at 370 % 360 = 10 degrees.
      piece->SetRotation(static_cast<float>((i * 37) % 360));
      // Centres fall within x 80 to 939 and y 100 to 599; piece 9 lands at x = 80 + 873 % 860 =
      // 93.
      piece->CenterAt(80 + (i * 97) % 860, 100 + (i * 61) % 500, false);
      piece->SetDepth(50 + (i * 13) % 300);
      piece->Show();
    }
    _belt->Reset(0, 1000);
    _belt->SetMode(TreadMill::kStarting, 0);
    // Untimed frames, so that the first drawing of the scene stays out of the figures.
    for (int i = 0; i < 3; ++i) Frame(false);
  }
  ~Board() {
    // The stage goes first, while the sheets, the belt's owner and its configuration still exist.
    _stage.reset();
    for (ImageResource* sheet : _pictures) delete sheet;
  }

  void Frame(bool full) {
    _stage->DoIt();
    if (full) _stage->RepaintAll();
    _stage->Render();
  }

 private:
  // Must stay declared before _background, which is built with its address.
  Canvas _backdrop;
  Image _background;
  QuietOwner _owner;
  std::unique_ptr<ConfigFile> _config;
  std::unique_ptr<AnimationManager> _stage;
  TreadMill* _belt = nullptr;
  std::vector<ImageResource*> _pictures;
};

using Clock = std::chrono::steady_clock;
double Since(Clock::time_point t0, Clock::time_point t1) {
  return std::chrono::duration<double, std::nano>(t1 - t0).count();
}

void BM_FullBoardFrame(benchmark::State& state) {
  Rectangle::SetScreenWH(kW, kH);
  // Set before the boards are built, so their whole life runs on the false clock; the empty delay
  // makes waits cost nothing.
  Ticks::Replace([] { return g_now += kFrameMs; }, [](uint32_t) {});
  double boardNs = 0, fullNs = 0;
  int frames = 0;
  {
    Board board, full;
    for (auto _ : state) {
      const auto t0 = Clock::now();
      board.Frame(false);
      const auto t1 = Clock::now();
      // Both frames are timed back to back in each pass, so a change in the machine's load weighs
      // on both alike.
      full.Frame(true);
      const auto t2 = Clock::now();
      boardNs += Since(t0, t1);
      fullNs += Since(t1, t2);
      ++frames;
    }
  }
  // The slices' sheets are the registry's; the boards that showed them are gone.
  Resources::PurgeImageResource(u"BENCH_SLICE");
  Resources::PurgeImageResource(u"BENCH_BOX");
  // Nanoseconds to microseconds per frame: 3,000,000 ns over 2 frames gives 1500.
  state.counters["board_us"] = boardNs / frames / 1000.0;
  state.counters["full_us"] = fullNs / frames / 1000.0;
  state.counters["board_over_full"] = fullNs > 0 ? boardNs / fullNs : 0.0;
  Ticks::Replace(nullptr, nullptr);
}

// The library's own time per iteration covers both frames together; only the counters tell them
// apart.
BENCHMARK(BM_FullBoardFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
