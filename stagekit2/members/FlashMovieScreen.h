#pragma once
// The two process-wide uses of the Flash player outside a member: a movie
// played full screen behind (or instead of) the stage's members, and one
// frame of a movie rendered as a still for a cast's background. Both need the
// player control bound (FlashPlayerControl) and answer false or null at once
// without it. Main thread only. It is the movie player the stage's casts ask.
#include <cstdint>
#include <string>

#include "stagekit2/platform/FlashPlayerAbi.h"
#include "stagekit2/stage/MoviePlayer.h"

class Image;

class FlashMovieScreen : public MoviePlayer {
 public:
  static FlashMovieScreen& Get();

  // The player control is bound.
  bool Available() override;

  // ---- the full-screen movie ----
  // A player of the application's size loads and plays the movie from
  // startFrame; stopFrame above 0 stops it there. A movie already playing is
  // closed first. False when unbound or no player window could be made.
  bool PlayFullScreen(const std::u16string& movie, bool keepLastFrame, int startFrame, int stopFrame) override;
  // Once per frame while the movie plays: stop at the stop frame, copy the
  // picture into the frame image every copy period.
  void PumpFullScreen() override;
  bool IsFullScreenPlaying() override;
  bool KeepsLastFrame() const override { return _keepLastFrame; }
  Image* GetFrameImage() const override { return _frameImage; }
  void CloseFullScreen() override;
  // Frames between two picture copies: 3 with high detail, else 6.
  int GetCopyPeriod() const { return _copyPeriod; }

  // ---- a movie frame as a background ----
  bool RenderBackground(const std::u16string& movie, int frame) override;
  Image* GetBackgroundImage() const override { return _backgroundImage; }
  void CloseBackground() override;

 private:
  FlashMovieScreen() = default;
  static void OnPlayerEvent(FlashWindow window, uintptr_t user, FlashNotifyHeader* header);
  // WM_PAINT; the frame the player announces during it goes into image's
  // canvas. False when the canvas could not be locked.
  bool CopyFrame(FlashWindow window, Image* image);

  FlashWindow _fullScreenWindow = nullptr;
  Image* _frameImage = nullptr;
  int _copyCountdown = 0;
  int _copyPeriod = 6;
  int _stopFrame = 0;
  bool _keepLastFrame = false;
  FlashWindow _backgroundWindow = nullptr;
  Image* _backgroundImage = nullptr;
  // Where the frame announced during the current WM_PAINT goes; null
  // outside a paint, so frames announced at other times are ignored.
  FlashWindow _paintingWindow = nullptr;
  Image* _copyTarget = nullptr;
  bool _copyFailed = false;
};

// The calls on the process-wide screen by their short names.
bool PlayFullScreenFlashMovie(const std::u16string& movie, bool keepLastFrame, int startFrame, int stopFrame);
void PumpFullScreenFlashMovie();
bool FullScreenFlashKeepsLastFrame();
void CloseFullScreenFlashMovie();
bool RenderFlashBackground(const std::u16string& movie, int frame);
Image* GetFlashBackgroundImage();
void CloseFlashBackground();
