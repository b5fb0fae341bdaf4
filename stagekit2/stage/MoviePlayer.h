#pragma once
// What a cast asks of the Flash player: a movie played full screen behind
// (or instead of) its members, and one frame of a movie rendered as a still
// for its background. The player lives with the members (FlashMovieScreen
// is one); it registers itself when the library loads, as the movie frames
// loader does. Without one registered the cast plays no movie, as without
// the player control. Main thread only.
#include <string>

class Image;

class MoviePlayer {
 public:
  virtual ~MoviePlayer() = default;

  static void Register(MoviePlayer* player);
  // Null when none is registered.
  static MoviePlayer* Registered();

  // The player control is bound: movies can play.
  virtual bool Available() = 0;

  // ---- the full-screen movie ----
  virtual bool PlayFullScreen(const std::u16string& movie, bool keepLastFrame, int startFrame, int stopFrame) = 0;
  // Once per frame while the movie plays.
  virtual void PumpFullScreen() = 0;
  virtual bool IsFullScreenPlaying() = 0;
  virtual bool KeepsLastFrame() const = 0;
  // The movie's latest picture; null when none.
  virtual Image* GetFrameImage() const = 0;
  virtual void CloseFullScreen() = 0;

  // ---- a movie frame as a background ----
  virtual bool RenderBackground(const std::u16string& movie, int frame) = 0;
  virtual Image* GetBackgroundImage() const = 0;
  virtual void CloseBackground() = 0;
};
