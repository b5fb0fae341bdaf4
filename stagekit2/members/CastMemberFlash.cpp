/*
 * Runs a Flash movie in a player window and shows it as a stage picture by copying repainted areas
 * into the member's canvas. The player reports areas through OnFlashEvent, AddUpdateRect collects
 * them, and Animate periodically marks them dirty and has UpdateFrame fetch the pixels. These
 * arrive either in a paint notification or as a bitmap, depending on the alpha mode chosen in
 * Init, and both ways end in CopyUpdatedRects. Calls that concern a loaded movie test Ready(), so
 * a window must exist and a movie load must have been requested first. The movie runs on the
 * player's own clock, or is stepped from Animate when _framesPerSecond is not 0.
 */
#include "stagekit2/members/CastMemberFlash.h"
#include "stagekit2/core/ConfigRange.h"

#include <algorithm>
#include <cstdarg>

#include "stagekit2/core/ConfigFileGame.h"
#include "stagekit2/core/MultiType.h"
#include "stagekit2/core/Text.h"
#include "stagekit2/members/FlashPlayerControl.h"
#include "stagekit2/stage/AppServices.h"
#include "stagekit2/stage/Canvas.h"
#include "stagekit2/stage/Cast.h"
#include "stagekit2/stage/Image.h"

namespace {

// The frame last sent by clock-driven stepping, shared by every Flash member.
int g_lastSteppedFrame = -1;

// The display blends windows by their per-pixel alpha (a compositing desktop).
constexpr bool kDisplayBlendsPerPixelAlpha = true;

// Edges may touch, so equal rectangles hold each other; AddUpdateRect relies on this to drop
// duplicates.
bool Holds(const Rectangle& outer, const Rectangle& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

// Only the address travels in the message, so the text must stay alive until the send returns.
// FlashLoadMovieEx keeps its path in a local variable for that reason.
intptr_t Text8(const char* text) { return reinterpret_cast<intptr_t>(text); }

}  // namespace

CastMemberFlash::CastMemberFlash(Cast* cast, int x, int y, int w, int h, int priority, SDL_PixelFormat* format)
    : CastMemberImage(cast) {
  SetName(u"CastMemberFlash");
  Init(x, y, w, h, priority, format);
}

CastMemberFlash::CastMemberFlash(Cast* cast, const std::u16string& movie, int x, int y, int w, int h, int priority,
                                 SDL_PixelFormat* format)
    : CastMemberImage(cast) {
  SetName(u"CastMemberFlash");
  Init(x, y, w, h, priority, format);
  FlashLoadMovie(movie);
}

CastMemberFlash::~CastMemberFlash() {
  FlashFree();
  _updateRects.clear();
}

int CastMemberFlash::GetClassMemberType() { return kTypeCode; }

// Builds the canvas before looking for the player, so that without the control the member still
// has a picture, a position and a priority.
void CastMemberFlash::Init(int x, int y, int w, int h, int priority, SDL_PixelFormat* format) {
  _framesPerSecond = 0;
  _updateFrequency = RunningApp::HighDetail() ? 1 : 3;
  _updateCountdown = 0;

  auto* canvas = new Canvas(w, h, format);
  canvas->SetName(u"imgCanvas");
  auto* image = new Image(canvas, Rectangle(0, 0, static_cast<int16_t>(w), static_cast<int16_t>(h)));
  image->ForceCanvasDelete();
  const bool keep = _keepGivenImage;
  // With the flag set, SetImage adopts this new image instead of copying it, and the member
  // deletes it later. A copy would leave the original without an owner. The previous setting is
  // put back afterwards.
  _keepGivenImage = true;
  SetImage(image);
  _keepGivenImage = keep;
  SetName(u"CastMemberFlash");
  Move(x, y, false);
  SetPriority(priority, false);

  // The marker is compared first, so it is not read as a real format; any other format counts as
  // having alpha when its alpha mask is not 0.
  _perPixelAlpha = format == Canvas::kOwnPixelFormat || (format && format->Amask != 0);

  FlashPlayerControl& player = FlashPlayerControl::Get();
  if (!player.IsLoaded()) return;
  // The major version sits in the top byte: 0x09000000 >> 24 is 9. The result is just the default
  // for the game option read next, where 1 switches the mode on and any other number switches it
  // off.
  _useFlashAlpha = (player.GetUsingFlashVersion() >> 24) >= 9 && kDisplayBlendsPerPixelAlpha;
  if (AppGame* app = RunningApp::Game(); app && app->GetGameOptions())
    _useFlashAlpha = static_cast<double>(ConfigRange::Number(app->GetGameOptions(), u"game", u"useflashalpha",
                                                             _useFlashAlpha ? 1.0 : 0.0)) == 1.0;

  // The popup layered window is needed just when the canvas has alpha but the player does not
  // deliver it in its paint notification. UpdateFrame tests the same two flags, so the window
  // style and the way of fetching frames must be changed together.
  const bool layered = !_useFlashAlpha && _perPixelAlpha;
  _playerWindow = layered ? player.CreatePlayerWindow(w, h, FLASH_STYLE_POPUP, FLASH_EXSTYLE_LAYERED)
                          : player.CreatePlayerWindow(w, h, FLASH_STYLE_CHILD, 0);
  if (!_playerWindow) return;
  FlashBackGroundColor(Color(0, 0, 0, 255));
  // The member's address goes along as user data and comes back in OnFlashEventCallback, so the
  // window must not outlive the member; the destructor destroys it through FlashFree.
  player.SetEventListener(_playerWindow, &CastMemberFlash::OnFlashEventCallback, reinterpret_cast<uintptr_t>(this));
}

// Clearing the handle makes a second call harmless and turns Ready() false, which stops the
// playback calls from reaching a destroyed window.
void CastMemberFlash::FlashFree() {
  if (_playerWindow) FlashPlayerControl::Get().DestroyPlayerWindow(_playerWindow);
  _playerWindow = nullptr;
}

// The default answer is empty text, which OnFlashEvent still sends back to the movie. Derived
// classes override these two to react to the movie.
std::u16string CastMemberFlash::OnFlashExternalInterfaceCall(std::u16string) { return {}; }
void CastMemberFlash::OnFlashFSCommand(std::u16string, std::u16string) {}

// ---------------------------------------------------------------- movie and variables

void CastMemberFlash::FlashLoadMovie(const std::u16string& movie) { FlashLoadMovieEx(movie, nullptr, u"variables"); }

// Variables, script access and window mode are sent ahead of the load so that they are in place
// when the movie starts. Failures of the two settings are logged and loading goes on.
void CastMemberFlash::FlashLoadMovieEx(const std::u16string& movie, ConfigFile* variables,
                                       const std::u16string& section) {
  if (!_playerWindow) return;
  FlashPlayerControl& player = FlashPlayerControl::Get();
  if (variables) SetFlashVariablesFromCfgSection(variables, section);
  if (!player.SendValue(_playerWindow, FPCM_PUT_ALLOWSCRIPTACCESS, Text8("always")))
    DebugVar2(0, u"%ls", u"FPCM_PUT_ALLOWSCRIPTACCESS - failed?");
  if (!player.SendValue(_playerWindow, FPCM_PUT_WMODE, Text8(_perPixelAlpha ? "Transparent" : "Window")))
    DebugVar2(0, u"%ls", u"FPCM_PUT_WMODE - failed?");
  const std::string path = FlashPlayerControl::MoviePath(movie);
  player.SendValue(_playerWindow, FPCM_LOADMOVIE, Text8(path.c_str()));
  // The movie is held still while the quality is set. With clock-driven stepping it stays stopped,
  // because Animate then names each frame itself.
  player.Stop(_playerWindow);
  // From here on Ready() is true as long as the window exists; the flag records that a load was
  // requested.
  _movieLoaded = true;
  player.SendValue(_playerWindow, FPCM_PUT_QUALITY, RunningApp::HighDetail() ? 1 : 0);
  if (_framesPerSecond != 0)
    _stepStartTime = 0;
  else
    player.Play(_playerWindow);
  player.SendValue(_playerWindow, FPCM_PUT_LOOP, 0);
}

// A null config leaves the player's variables as they are. The local text has to live through the
// send, since its address is what the message carries.
void CastMemberFlash::SetFlashVariablesFromCfgSection(ConfigFile* config, const std::u16string& section) {
  if (!config) return;
  const std::u16string text = FlashPlayerControl::FlashVariables(*config, section);
  if (FlashPlayerControl::Get().SendValue(_playerWindow, FPCM_PUT_FLASHVARS_W,
                                          reinterpret_cast<intptr_t>(text.c_str())))
    DebugVar2(1, u"Parameters to the CastMemberFlash sent successfully - %ls", text.c_str());
  else
    DebugVar2(1, u"Failed to send parameters to the CastMemberFlash - %ls", text.c_str());
}

// ---------------------------------------------------------------- playback

void CastMemberFlash::FlashPlay() {
  if (!Ready()) return;
  // When stepping by clock, a start time of 0 makes the next Animate take its own time as the
  // start, so the movie begins again at frame 0.
  if (_framesPerSecond != 0)
    _stepStartTime = 0;
  else
    FlashPlayerControl::Get().Play(_playerWindow);
}

void CastMemberFlash::FlashStop() {
  if (Ready()) FlashPlayerControl::Get().Stop(_playerWindow);
}

void CastMemberFlash::FlashGotoFrame(int frame) {
  if (Ready()) FlashPlayerControl::Get().SendValue(_playerWindow, FPCM_GOTOFRAME, frame);
}

void CastMemberFlash::FlashGoForward() {
  if (Ready()) FlashPlayerControl::Get().SendValue(_playerWindow, FPCM_FORWARD, 0);
}

void CastMemberFlash::FlashGoBackward() {
  if (Ready()) FlashPlayerControl::Get().SendValue(_playerWindow, FPCM_BACK, 0);
}

void CastMemberFlash::FlashRewind() {
  if (Ready()) FlashPlayerControl::Get().SendValue(_playerWindow, FPCM_REWIND, 0);
}

// Asks the player at the moment of the call, whereas GetCurrentFrame returns what the last Animate
// stored.
int CastMemberFlash::FlashCurrentFrame() {
  intptr_t value = 0;
  return Ready() && FlashPlayerControl::Get().Ask(_playerWindow, FPCM_GET_CURRENTFRAME, value) ? static_cast<int>(value)
                                                                                               : -1;
}

int CastMemberFlash::FlashTotalFrames() {
  intptr_t value = 0;
  return Ready() && FlashPlayerControl::Get().Ask(_playerWindow, FPCM_GET_TOTALFRAMES, value) ? static_cast<int>(value)
                                                                                              : -1;
}

// The player answers with a 16-bit automation boolean, where true is -1 (0xFFFF). The cast drops
// the upper bits, so whatever they hold does not upset the comparison.
bool CastMemberFlash::FlashIsPlaying() {
  intptr_t value = 0;
  return Ready() && FlashPlayerControl::Get().Ask(_playerWindow, FPCM_ISPLAYING, value) &&
         static_cast<int16_t>(value) == -1;
}

bool CastMemberFlash::FlashLoop() {
  intptr_t value = 0;
  return Ready() && FlashPlayerControl::Get().Ask(_playerWindow, FPCM_GET_LOOP, value) &&
         static_cast<int16_t>(value) == -1;
}

// Sends true as -1, the same convention that the getter tests for.
void CastMemberFlash::FlashLoop(bool on) {
  if (Ready()) FlashPlayerControl::Get().SendValue(_playerWindow, FPCM_PUT_LOOP, on ? -1 : 0);
}

// Packs the colour as 0xRRGGBB and drops alpha: (255, 128, 0) becomes 16744448, or 0xFF8000. It
// needs just the window and not a loaded movie, because Init calls it before any load.
void CastMemberFlash::FlashBackGroundColor(Color c) {
  if (_playerWindow)
    FlashPlayerControl::Get().SendValue(_playerWindow, FPCM_PUT_BACKGROUNDCOLOR,
                                        c.GetR() * 65536 + c.GetG() * 256 + c.GetB());
}

Color CastMemberFlash::FlashBackGroundColor() {
  intptr_t v = 0;
  if (!_playerWindow || !FlashPlayerControl::Get().Ask(_playerWindow, FPCM_GET_BACKGROUNDCOLOR, v))
    return Color(0, 0, 0, 255);
  return Color(static_cast<uint8_t>(v >> 16 & 255), static_cast<uint8_t>(v >> 8 & 255), static_cast<uint8_t>(v & 255),
               255);
}

// ---------------------------------------------------------------- calls into the movie

std::u16string CastMemberFlash::Call(const std::u16string& name, const std::u16string* arguments, int count) {
  if (!Ready()) return {};
  bool ok = false;
  // The flag tells a failed call from one whose reply is simply empty; a failure is logged and the
  // reply is passed on either way.
  std::u16string reply = FlashPlayerControl::Get().Invoke(_playerWindow, name, arguments, count, ok);
  if (!ok) DebugVar2(1, u"%ls", u"FlashCallFunction - failed?");
  return reply;
}

// Two empty texts mean a call without arguments. If just one is empty both are still sent, so
// (\"7\", \"\") reaches the movie as two arguments.
std::u16string CastMemberFlash::FlashCallFunction(const std::u16string& name, const std::u16string& a,
                                                  const std::u16string& b) {
  if (a.empty() && b.empty()) return Call(name, nullptr, 0);
  const std::u16string both[] = {a, b};
  return Call(name, both, 2);
}

// Exactly count further arguments must follow, each a non-null, zero-terminated const char16_t*. A
// std::u16string has to be passed through c_str(), as the variable list is read without type
// checks.
std::u16string CastMemberFlash::FlashCallFunctionEx(const std::u16string& name, int count, ...) {
  std::vector<std::u16string> arguments;
  va_list args;
  va_start(args, count);
  for (int i = 0; i < count; ++i) arguments.emplace_back(va_arg(args, const char16_t*));
  va_end(args);
  return Call(name, arguments.data(), count);
}

// ---------------------------------------------------------------- the picture

void CastMemberFlash::SetImageUpdateFrequency(int frames, bool restart) {
  _updateFrequency = frames;
  // A countdown of 0 makes the next Animate fetch a frame.
  if (restart) _updateCountdown = 0;
  // A shorter interval takes effect at once: with 4 calls left and a new frequency of 2, the wait
  // drops to 2. A longer interval leaves the running wait alone.
  _updateCountdown = std::max(std::min(_updateCountdown, frames), 0);
}

// Keeps the list short. An area outside the member or already covered is dropped, and one that
// covers a listed area takes its place. The search ends at the first such entry, so other covered
// entries stay and their pixels are just copied twice.
void CastMemberFlash::AddUpdateRect(const Rectangle& r) {
  if (_updatesPaused) return;
  const Rectangle c = r - Rectangle(0, 0, static_cast<int16_t>(GetW()), static_cast<int16_t>(GetH()));
  if (c.IsEmpty()) return;
  for (const Rectangle& listed : _updateRects)
    if (Holds(listed, c)) return;
  for (Rectangle& listed : _updateRects)
    if (Holds(c, listed)) {
      listed = c;
      return;
    }
  _updateRects.push_back(c);
}

void CastMemberFlash::FlashUpdate() {
  // No areas are collected while updating is paused, so the whole member is listed to get a
  // complete picture. Otherwise just the areas gathered so far are fetched.
  if (_updatesPaused) _updateRects.assign(1, Rectangle(0, 0, static_cast<int16_t>(GetW()), static_cast<int16_t>(GetH())));
  UpdateFrame();
  Repaint();
}

void CastMemberFlash::UpdateFrame() {
  if (!Ready() || _updateRects.empty()) return;
  if (_useFlashAlpha || !_perPixelAlpha)
    FlashPlayerControl::Get().Send(_playerWindow, FLASH_WM_PAINT, 0, 0);  // the frame comes back as a notification
  else
    CopyUpdatedRectFromFlashPlayer();
  // The list is emptied last because both routes read it: the paint message leads back through
  // OnFlashEvent to CopyUpdatedRects, which copies nothing when the list is empty.
  _updateRects.clear();
}

// The bitmap belongs to this call and must go back through DeleteBitmap once its rows are copied.
void CastMemberFlash::CopyUpdatedRectFromFlashPlayer() {
  FlashBitmap* bitmap = FlashPlayerControl::Get().GetFrameBitmap(_playerWindow);
  if (!bitmap) return;
  CopyUpdatedRects(bitmap->bits, bitmap->width, bitmap->height);
  FlashPlayerControl::Get().DeleteBitmap(bitmap);
}

// The pointer brings no size with it, so the buffer must match the member: at 320 by 240 it holds
// 320 * 240 * 4 = 307200 bytes.
void CastMemberFlash::CopyUpdatedRectsFromUpsideDownDIB(void* bits) {
  CopyUpdatedRects(static_cast<const uint32_t*>(bits), GetW(), GetH());
}

void CastMemberFlash::CopyUpdatedRects(const uint32_t* bits, int frameW, int frameH) {
  Image* image = GetImage();
  Canvas* canvas = image ? image->GetCanvas() : nullptr;
  if (!bits || _updateRects.empty() || !canvas || !canvas->GetSurface()) return;
  // Each area is copied to the same coordinates it has in the frame. The first copy that fails
  // ends the work before the scale is applied again.
  for (const Rectangle& r : _updateRects)
    if (!FlashPlayerControl::CopyUpsideDownRows(bits, frameW, frameH, r.x, r.y, r.w, r.h, canvas->GetSurface(), r.x,
                                                r.y))
      return;
  // Applying the present scale again carries the new pixels over into the scaled copy of the
  // picture.
  SetScale(GetScaleX(), GetScaleY());
}

// ---------------------------------------------------------------- each frame

void CastMemberFlash::Animate(unsigned int time) {
  CastMemberImage::Animate(time);
  if (_framesPerSecond != 0) {
    if (_stepStartTime == 0) _stepStartTime = time;
    // The frame follows from elapsed time, so slow calls skip frames instead of slowing the movie:
    // 12 frames per second after 2500 ms gives frame 30. The product is 64-bit because at 24
    // frames per second an int would overflow after about a day.
    const int frame = static_cast<int>(static_cast<long long>(_framesPerSecond) * (time - _stepStartTime) / 1000);
    if (frame != g_lastSteppedFrame && _movieLoaded)
      FlashPlayerControl::Get().SendValue(_playerWindow, FPCM_GOTOFRAME, frame);
    g_lastSteppedFrame = frame;
  }
  // With a frequency of 3 every third call gets here, counting 3 to 2, 1, 0. Init starts at 0, so
  // the first call fetches at once.
  if (--_updateCountdown <= 0) {
    if (!_updatesPaused) {
      if (Cast* cast = GetCast()) {
        const Rectangle& screen = GetTotalScreenRect();
        // The areas are marked before UpdateFrame, which empties the list. They are relative to
        // the member: (10, 10, 20, 20) in a member at (100, 50) becomes (110, 60, 20, 20) on the
        // stage, and is then cut to the screen.
        for (const Rectangle& r : _updateRects) {
          const Rectangle c = (r + Pt(GetX(), GetY())) - screen;
          if (!c.IsEmpty()) cast->AddDirtyRect(c.x, c.y, c.w, c.h, false);
        }
      }
      UpdateFrame();
    }
    _updateCountdown = _updateFrequency;
  }
  intptr_t frame = 0;
  _currentFrame = _movieLoaded && FlashPlayerControl::Get().Ask(_playerWindow, FPCM_GET_CURRENTFRAME, frame)
                      ? static_cast<int>(frame)
                      : -1;
}

// ---------------------------------------------------------------- the player's notifications

void CastMemberFlash::OnFlashEventCallback(FlashWindow, uintptr_t user, FlashNotifyHeader* header) {
  if (auto* member = reinterpret_cast<CastMemberFlash*>(user); member && header) member->OnFlashEvent(header);
}

// The header is the start of a larger structure, and its code decides which one the pointer may be
// cast to. A new case must use the structure that belongs to its code.
void CastMemberFlash::OnFlashEvent(FlashNotifyHeader* header) {
  switch (header->code) {
    case FPCN_FLASHCALL: {
      const auto* call = reinterpret_cast<const FlashNotifyText*>(header);
      const std::u16string answer = OnFlashExternalInterfaceCall(Text::Widen(call->text ? call->text : ""));
      // The answering entry point is optional: without it the movie gets no answer.
      if (!FlashPlayerControl::Get().SetReturnValue(_playerWindow, Text::Narrow(answer)))
        DebugVar2(1, u"%ls", u"FPCSetReturnValueA is not there: the call is not answered");
      break;
    }
    case FPCN_FSCOMMAND: {
      const auto* command = reinterpret_cast<const FlashNotifyCommand*>(header);
      OnFlashFSCommand(Text::Widen(command->command ? command->command : ""),
                       Text::Widen(command->arguments ? command->arguments : ""));
      break;
    }
    case FPCN_UPDATE_RECT: {
      // The player's area is 32-bit: it is clipped to the member before it
      // becomes a 16-bit rectangle, so a far-off edge cannot wrap around.
      const auto* area = reinterpret_cast<const FlashNotifyRect*>(header);
      // In a member of 200 by 100, an area with left -10, top 20, right 50, bottom 500 becomes x
      // 0, y 20, width 50, height 80. The test below drops areas that end up empty or lie outside.
      const int x0 = std::max(area->left, 0), y0 = std::max(area->top, 0);
      const int x1 = std::min(area->right, GetW()), y1 = std::min(area->bottom, GetH());
      if (x1 > x0 && y1 > y0)
        AddUpdateRect(Rectangle(static_cast<int16_t>(x0), static_cast<int16_t>(y0), static_cast<int16_t>(x1 - x0),
                                static_cast<int16_t>(y1 - y0)));
      break;
    }
    case FPCN_PAINT: {
      // This arrives in reply to the paint message from UpdateFrame, while the list of areas is
      // still filled.
      const auto* frame = reinterpret_cast<const FlashNotifyFrame*>(header);
      CopyUpdatedRects(frame->bits, frame->width, frame->height);
      break;
    }
    default:
      break;
  }
}

// ---------------------------------------------------------------- input

void CastMemberFlash::SendInput(uint32_t message, uintptr_t wParam, int x, int y) {
  if (!_playerWindow) return;
  // Packs y into the high and x into the low 16 bits, as Windows mouse messages expect. The mask
  // keeps a negative x from disturbing y: x -1 and y 2 give 2 * 65536 + 65535 = 196607.
  const intptr_t lParam = static_cast<intptr_t>(y) * 65536 + (x & 0xFFFF);
  FlashPlayerControl::Get().Send(_playerWindow, message, wParam, lParam);
}

// The player gets the press first, as a left click whichever button was used; the image member
// then handles it too and its answer is returned.
bool CastMemberFlash::MouseDown(int x, int y, int button) {
  SendInput(FLASH_WM_LBUTTONDOWN, 1, x, y);
  return CastMemberImage::MouseDown(x, y, button);
}

bool CastMemberFlash::MouseUp(int x, int y, int button) {
  SendInput(FLASH_WM_LBUTTONUP, 0, x, y);
  return CastMemberImage::MouseUp(x, y, button);
}

bool CastMemberFlash::MouseMove(int x, int y, bool inside) {
  SendInput(FLASH_WM_MOUSEMOVE, 0, x, y);
  return CastMemberImage::MouseMove(x, y, inside);
}

// Differs from MouseMove in the 1, which tells the player that the left button is held down.
bool CastMemberFlash::MouseDrag(int x, int y) {
  SendInput(FLASH_WM_MOUSEMOVE, 1, x, y);
  return CastMemberImage::MouseDrag(x, y);
}

bool CastMemberFlash::KeyDown(SDLKey key, SDLMod mod, char16_t ch, bool alphanumeric) {
  const int v = SDLKeyToVirtualKey(key);
  // Keys without a virtual key go to the image member alone. The low word is a repeat count of 1
  // and the key code fills the bits above it: for A that is 65 * 65536 + 1 = 4259841.
  if (_playerWindow && v != 0)
    FlashPlayerControl::Get().Send(_playerWindow, FLASH_WM_KEYDOWN, v, static_cast<intptr_t>(v) * 65536 + 1);
  return CastMemberImage::KeyDown(key, mod, ch, alphanumeric);
}

bool CastMemberFlash::KeyUp(SDLKey key, SDLMod mod, char16_t ch, bool alphanumeric) {
  const int v = SDLKeyToVirtualKey(key);
  // Bit 31 marks the message as a release; the rest is built as for KeyDown.
  if (_playerWindow && v != 0)
    FlashPlayerControl::Get().Send(_playerWindow, FLASH_WM_KEYUP, v, static_cast<intptr_t>(v) * 65536 + 0x80000001LL);
  return CastMemberImage::KeyUp(key, mod, ch, alphanumeric);
}

// Digits pass unchanged because both sides use their ASCII codes. The other ranges are shifted as
// blocks, which relies on SDL numbering them consecutively: c becomes 67, keypad 5 becomes 101 and
// F5 becomes 116. A result of 0 keeps the key from the player.
int CastMemberFlash::SDLKeyToVirtualKey(SDLKey key) {
  switch (key) {
    case SDLK_BACKSPACE: return 8;
    case SDLK_TAB: return 9;
    case SDLK_RETURN: return 13;
    case SDLK_PAUSE: return 19;
    case SDLK_ESCAPE: return 27;
    case SDLK_SPACE: return 32;
    case SDLK_UP: return 38;
    case SDLK_DOWN: return 40;
    case SDLK_RIGHT: return 39;
    case SDLK_LEFT: return 37;
    case SDLK_INSERT: return 45;
    case SDLK_HOME: return 36;
    case SDLK_END: return 35;
    default: break;
  }
  if (key >= SDLK_0 && key <= SDLK_9) return key;
  if (key >= SDLK_a && key <= SDLK_z) return key - SDLK_a + 65;
  if (key >= SDLK_KP0 && key <= SDLK_KP9) return key - SDLK_KP0 + 96;
  if (key >= SDLK_F1 && key <= SDLK_F15) return key - SDLK_F1 + 112;
  return 0;
}
