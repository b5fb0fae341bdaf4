/*
 * Turns a movie key into one surface by driving the Flash player control through a window made for
 * that call. The key is split into a movie and a query, the query or the configuration section it
 * names becomes the parameter text, and size, frame count and script call are read from that text.
 * Each frame is then set up, grabbed as a bitmap and copied into its own cell. The player window
 * is destroyed on each path that follows its creation.
 */
#include "stagekit2/members/SWFHelper.h"

#include <algorithm>

#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/Debug.h"
#include "stagekit2/core/SDL_VideoWrapper.h"
#include "stagekit2/core/Text.h"
#include "stagekit2/core/TextFormat.h"
#include "stagekit2/members/FlashPlayerControl.h"
#include "stagekit2/stage/MovieFrames.h"

namespace {

constexpr char16_t kScheme[] = u"renderswf://";

// The text after key up to the next "&"; found is false when key is absent.
std::u16string After(const std::u16string& text, const std::u16string& key, bool& found) {
  const size_t at = text.find(key);
  found = at != std::u16string::npos;
  if (!found) return {};
  const size_t start = at + key.size();
  const size_t end = text.find(u'&', start);
  return text.substr(start, end == std::u16string::npos ? std::u16string::npos : end - start);
}

// The leading decimal number of the value after key; 0 when there is none.
int NumberAfter(const std::u16string& text, const std::u16string& key) {
  bool found = false;
  const std::u16string value = After(text, key, found);
  long long n = 0;
  size_t i = 0;
  const bool negative = !value.empty() && value[0] == u'-';
  if (negative) ++i;
  // Reading stops at the first character that is not a digit, so "width=120px" gives 120; an
  // absent key gives an empty value and so 0.
  for (; i < value.size() && value[i] >= u'0' && value[i] <= u'9' && n < 1000000000; ++i) n = n * 10 + (value[i] - u'0');
  return static_cast<int>(negative ? -n : n);
}

// The parameter text of the query: a configuration section's variables, or the query itself.
std::u16string Parameters(const std::u16string& query) {
  bool found = false;
  // With "cfg=" the parameters come from the file, and a width or frame count written beside it in
  // the query is not read.
  const std::u16string cfg = After(query, u"cfg=", found);
  if (!found) return query;
  bool hasSection = false;
  std::u16string section = After(query, u"section=", hasSection);
  if (!hasSection) section = u"variables";
  ConfigFile config(cfg);
  return FlashPlayerControl::FlashVariables(config, section);
}

}  // namespace

SDL_Surface* SWFHelperLoadAsSDLSurface(const std::u16string& key) {
  FlashPlayerControl& player = FlashPlayerControl::Get();
  if (!player.IsLoaded()) return nullptr;
  const size_t at = key.find(kScheme);
  if (at == std::u16string::npos) return nullptr;
  // sizeof counts the closing zero, so 1 is taken off and 12 characters are skipped.
  const std::u16string rest = key.substr(at + (sizeof(kScheme) / sizeof(char16_t) - 1));
  const size_t question = rest.find(u'?');
  const std::u16string movie = rest.substr(0, question);
  const std::u16string query = question == std::u16string::npos ? u"cfg=cfg/renderswf.cfg" : rest.substr(question + 1);
  const std::u16string params = Parameters(query);

  int width = NumberAfter(params, u"width=");
  if (width <= 0) width = 80;
  int height = NumberAfter(params, u"height=");
  if (height <= 0) height = 60;

  Debug log(u"SWFHelper", 0);
  FlashWindow window = player.CreatePlayerWindow(width, height);
  if (!window) return nullptr;

  // The message carries only a pointer as an integer, so the narrowed text stays in a local that
  // outlives the call.
  const std::string vars = Text::Narrow(params);
  if (!player.SendValue(window, FPCM_PUT_FLASHVARS, reinterpret_cast<intptr_t>(vars.c_str())))
    log.DebugVar2(1, u"Failed to send parameters to the SWFHelperLoadAsSDLSurface - %ls", params.c_str());
  if (!player.SendValue(window, FPCM_PUT_WMODE, reinterpret_cast<intptr_t>("Transparent")))
    log.DebugVar2(1, u"%ls", u"FPCM_PUT_WMODE - failed?");
  const std::string path = FlashPlayerControl::MoviePath(movie);
  player.SendValue(window, FPCM_LOADMOVIE, reinterpret_cast<intptr_t>(path.c_str()));
  player.SendValue(window, FPCM_PUT_QUALITY, 1);
  if (!player.SendValue(window, FPCM_PUT_ALLOWSCRIPTACCESS, reinterpret_cast<intptr_t>("always")))
    log.DebugVar2(1, u"%ls", u"FPCM_PUT_ALLOWSCRIPTACCESS - failed?");

  intptr_t total = 0;
  int frames = player.Ask(window, FPCM_GET_TOTALFRAMES, total) ? static_cast<int>(total) : 0;
  // A movie that reports one frame, or does not answer, may still be drawn in several: "frames="
  // gives the count then, and 1 is the floor.
  if (frames <= 1) frames = NumberAfter(params, u"frames=");
  if (frames <= 0) frames = 1;

  // One row of frames while that row stays below 64 KB, else a column.
  const bool sideBySide = static_cast<long long>(frames) * width * 4 < 65536;
  // At width 80 a frame takes 320 bytes a row: 204 frames make 65280 and lie side by side, 205
  // make 65600 and are stacked.
  const long long surfaceW = sideBySide ? static_cast<long long>(frames) * width : width;
  const long long surfaceH = sideBySide ? height : static_cast<long long>(frames) * height;
  // Both sizes were worked out in 64 bits, so a huge frame count meets this limit instead of
  // overflowing.
  SDL_Surface* surface =
      surfaceW > 32767 || surfaceH > 32767
          ? nullptr
          : SDL_VideoWrapper::SDL_CreateRGBSurface(SDL_SWSURFACE, static_cast<int>(surfaceW), static_cast<int>(surfaceH),
                                                   32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000);
  // The window has no other owner, so it is released before giving up.
  if (!surface) {
    player.DestroyPlayerWindow(window);
    return nullptr;
  }

  if (params.find(u"play=true") != std::u16string::npos) player.Play(window);
  bool hasCall = false;
  const std::u16string function = After(params, u"call=", hasCall);

  // The order matters within a frame: variables, frame position and script call come before the
  // grab, so that the bitmap can show their effect.
  for (int i = 0; i < frames; ++i) {
    log.DebugVar2(0, u"SWFHelperLoadAsSDLSurface: frame %d of %d", i, frames);
    const std::string frameVars = Text::Narrow(Text::Format(u"frame=%d&frames=%d", i, frames));
    if (!player.SendValue(window, FPCM_PUT_FLASHVARS, reinterpret_cast<intptr_t>(frameVars.c_str())))
      log.DebugVar2(1, u"%ls", u"FPCM_PUT_FLASHVARS - failed?");
    if (!player.SendValue(window, FPCM_GOTOFRAME, i)) log.DebugVar2(2, u"%ls", u"FPCM_GOTOFRAME - failed?");
    if (hasCall && !function.empty()) {
      bool ok = false;
      player.Invoke(window, function, nullptr, 0, ok);
      if (!ok) log.DebugVar2(1, u"%ls", u"_FlashCallFunctionEx_ - failed?");
    }
    // A frame without a bitmap leaves its cell uncopied, and the later frames keep their places.
    if (FlashBitmap* bitmap = player.GetFrameBitmap(window)) {
      const int toX = sideBySide ? i * width : 0;
      const int toY = sideBySide ? 0 : i * height;
      // The frame's own size may differ from the window's: only the overlap is copied.
      FlashPlayerControl::CopyUpsideDownRows(bitmap->bits, bitmap->width, bitmap->height, 0, 0,
                                             std::min(width, static_cast<int>(bitmap->width)),
                                             std::min(height, static_cast<int>(bitmap->height)), surface, toX, toY);
      player.DeleteBitmap(bitmap);
    }
  }
  player.DestroyPlayerWindow(window);
  return surface;
}

namespace {
// The image loader below the members draws movie keys with this.
const bool s_movieFramesRegistered = (MovieFrames::SetLoader(&SWFHelperLoadAsSDLSurface), true);
}  // namespace
