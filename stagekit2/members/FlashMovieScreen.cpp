/*
 * Drives two Flash player windows, one for a running full-screen movie and one for a still
 * background, and turns their pictures into stage images. Both follow one path: create a window,
 * attach OnPlayerEvent, load the movie, then have CopyFrame send a paint message, during which the
 * listener copies the announced frame into the chosen canvas. The full-screen movie needs
 * PumpFullScreen called again and again, while the background is copied once. A static initializer
 * at the end registers the single instance as the stage's movie player.
 */
#include "stagekit2/members/FlashMovieScreen.h"

#include "stagekit2/members/FlashPlayerControl.h"
#include "stagekit2/stage/AppServices.h"
#include "stagekit2/stage/Canvas.h"
#include "stagekit2/stage/Image.h"

namespace {

// Without a running screen the size falls back to 800 by 600, for player windows and canvases
// alike, so the two match.
int AppWidth() {
  AppScreen* app = RunningApp::Screen();
  return app ? app->GetAppWidth() : 800;
}

int AppHeight() {
  AppScreen* app = RunningApp::Screen();
  return app ? app->GetAppHeight() : 600;
}

// The code here later deletes only the image, so the canvas's release rests on ForceCanvasDelete.
Image* NewFrameImage(const char16_t* name) {
  Canvas* canvas = new Canvas(AppWidth(), AppHeight(), nullptr);
  canvas->SetName(name);
  Image* image = new Image(canvas);
  image->ForceCanvasDelete();
  return image;
}

}  // namespace

FlashMovieScreen& FlashMovieScreen::Get() {
  static FlashMovieScreen screen;
  return screen;
}

bool FlashMovieScreen::Available() { return FlashPlayerControl::Get().IsLoaded(); }

// The frame is copied while the player announces it: its bits are the
// player's and are not kept past the notification.
void FlashMovieScreen::OnPlayerEvent(FlashWindow window, uintptr_t, FlashNotifyHeader* header) {
  FlashMovieScreen& screen = Get();
  // Only a paint notice from the window CopyFrame is painting gets through; frames from the other
  // player, or announced outside a copy, are dropped.
  if (!header || header->code != FPCN_PAINT || window != screen._paintingWindow || !screen._copyTarget) return;
  const auto* frame = reinterpret_cast<const FlashNotifyFrame*>(header);
  Canvas* canvas = screen._copyTarget->GetCanvas();
  if (!canvas || !canvas->GetSurface()) return;
  // A callback cannot return the outcome, so a failed lock is noted in _copyFailed for CopyFrame
  // to read.
  if (!FlashPlayerControl::CopyUpsideDownRows(frame->bits, frame->width, frame->height, 0, 0, AppWidth(), AppHeight(),
                                              canvas->GetSurface(), 0, 0))
    screen._copyFailed = true;
}

bool FlashMovieScreen::CopyFrame(FlashWindow window, Image* image) {
  // The target is set before the send because the listener runs inside it, and cleared afterwards
  // so that no later notice writes into an image that may have been deleted.
  _paintingWindow = window;
  _copyTarget = image;
  _copyFailed = false;
  FlashPlayerControl::Get().Send(window, FLASH_WM_PAINT, 0, 0);
  _paintingWindow = nullptr;
  _copyTarget = nullptr;
  return !_copyFailed;
}

// ---------------------------------------------------------------- full screen

bool FlashMovieScreen::PlayFullScreen(const std::u16string& movie, bool keepLastFrame, int startFrame,
                                      int stopFrame) {
  FlashPlayerControl& player = FlashPlayerControl::Get();
  if (!player.IsLoaded()) return false;
  if (_fullScreenWindow) CloseFullScreen();
  _keepLastFrame = keepLastFrame;
  FlashWindow window = player.CreatePlayerWindow(AppWidth(), AppHeight());
  if (!window) return false;
  _fullScreenWindow = window;
  player.SendValue(window, FPCM_PUT_BACKGROUNDCOLOR, 0);
  player.SetEventListener(window, &FlashMovieScreen::OnPlayerEvent, 0);
  const std::string path = FlashPlayerControl::MoviePath(movie);
  player.SendValue(window, FPCM_LOADMOVIE, reinterpret_cast<intptr_t>(path.c_str()));
  player.SendValue(window, FPCM_PUT_QUALITY, RunningApp::HighDetail() ? 1 : 0);
  player.SendValue(window, FPCM_GOTOFRAME, startFrame);
  player.Play(window);
  player.SendValue(window, FPCM_PUT_LOOP, 0);
  delete _frameImage;
  _frameImage = NewFrameImage(u"imgBGCanvas - 2");
  _stopFrame = stopFrame;
  // A countdown of 0 makes the first pump copy at once. With a period of 3 the copies fall on
  // pumps 1, 4, 7 and so on.
  _copyCountdown = 0;
  _copyPeriod = RunningApp::HighDetail() ? 3 : 6;
  return true;
}

void FlashMovieScreen::PumpFullScreen() {
  FlashPlayerControl& player = FlashPlayerControl::Get();
  if (!player.IsLoaded() || !_fullScreenWindow) return;
  intptr_t frame = 0;
  // The movie may pass the stop frame between two pumps, so the test is "at or beyond" and the
  // movie is put back: with stop frame 40 and current frame 42 it returns to 40.
  if (_stopFrame > 0 && player.Ask(_fullScreenWindow, FPCM_GET_CURRENTFRAME, frame) && frame >= _stopFrame) {
    player.SendValue(_fullScreenWindow, FPCM_GOTOFRAME, _stopFrame);
    player.Stop(_fullScreenWindow);
  }
  if (--_copyCountdown <= 0) {
    CopyFrame(_fullScreenWindow, _frameImage);
    _copyCountdown = _copyPeriod;
  }
}

bool FlashMovieScreen::IsFullScreenPlaying() {
  FlashPlayerControl& player = FlashPlayerControl::Get();
  intptr_t playing = 0;
  // The answer is a 16-bit truth value in which -1 is true. The cast drops the upper bits, so
  // 65535 reads as -1 too.
  return player.IsLoaded() && _fullScreenWindow && player.Ask(_fullScreenWindow, FPCM_ISPLAYING, playing) &&
         static_cast<int16_t>(playing) == -1;
}

void FlashMovieScreen::CloseFullScreen() {
  FlashPlayerControl& player = FlashPlayerControl::Get();
  if (!player.IsLoaded() || !_fullScreenWindow) return;
  player.Stop(_fullScreenWindow);
  player.DestroyPlayerWindow(_fullScreenWindow);
  _fullScreenWindow = nullptr;
  // Pointers taken from GetFrameImage are invalid from here on, whatever _keepLastFrame says.
  delete _frameImage;
  _frameImage = nullptr;
}

// ---------------------------------------------------------------- background

bool FlashMovieScreen::RenderBackground(const std::u16string& movie, int frame) {
  FlashPlayerControl& player = FlashPlayerControl::Get();
  if (!player.IsLoaded()) return false;
  // A second render replaces the first player rather than leaving it open.
  if (_backgroundWindow) CloseBackground();
  FlashWindow window = player.CreatePlayerWindow(AppWidth(), AppHeight());
  if (!window) return false;
  _backgroundWindow = window;
  player.SendValue(window, FPCM_PUT_BACKGROUNDCOLOR, 0);
  player.SetEventListener(window, &FlashMovieScreen::OnPlayerEvent, 0);
  const std::string path = FlashPlayerControl::MoviePath(movie);
  player.SendValue(window, FPCM_LOADMOVIE, reinterpret_cast<intptr_t>(path.c_str()));
  player.SendValue(window, FPCM_PUT_QUALITY, 3);
  // Stopped before the jump, so that the movie does not run on from the requested frame before it
  // is copied.
  player.Stop(window);
  player.SendValue(window, FPCM_GOTOFRAME, frame);
  delete _backgroundImage;
  _backgroundImage = NewFrameImage(u"imgBGCanvas - 1");
  // When the copy fails, window and image go together, and GetBackgroundImage answers null again.
  if (!CopyFrame(window, _backgroundImage)) {
    CloseBackground();
    return false;
  }
  return true;
}

void FlashMovieScreen::CloseBackground() {
  // The window stays open beside its image after a successful render, so it serves as the sign
  // that there is something to release.
  if (!_backgroundWindow) return;
  FlashPlayerControl::Get().DestroyPlayerWindow(_backgroundWindow);
  _backgroundWindow = nullptr;
  delete _backgroundImage;
  _backgroundImage = nullptr;
}

// ---------------------------------------------------------------- the names callers use

bool PlayFullScreenFlashMovie(const std::u16string& movie, bool keepLastFrame, int startFrame, int stopFrame) {
  return FlashMovieScreen::Get().PlayFullScreen(movie, keepLastFrame, startFrame, stopFrame);
}

void PumpFullScreenFlashMovie() { FlashMovieScreen::Get().PumpFullScreen(); }

bool FullScreenFlashKeepsLastFrame() { return FlashMovieScreen::Get().KeepsLastFrame(); }

void CloseFullScreenFlashMovie() { FlashMovieScreen::Get().CloseFullScreen(); }

bool RenderFlashBackground(const std::u16string& movie, int frame) {
  return FlashMovieScreen::Get().RenderBackground(movie, frame);
}

Image* GetFlashBackgroundImage() { return FlashMovieScreen::Get().GetBackgroundImage(); }

void CloseFlashBackground() { FlashMovieScreen::Get().CloseBackground(); }

namespace {
// The stage's casts play their movies through the process-wide screen.
const bool s_moviePlayerRegistered = (MoviePlayer::Register(&FlashMovieScreen::Get()), true);
}  // namespace
