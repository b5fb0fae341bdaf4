#pragma once
// What passes between the library and the Flash player control library:
// player windows, the blocks their messages carry, the notifications the
// control sends back and the frame bitmaps it hands out. The control library
// runs its player windows itself here, so the window calls (make, destroy,
// send a message, free a bitmap) are entry points of that same library.
// Plain C layout: the control library is built apart from us.
#include <stdint.h>

typedef void* FlashWindow;

// lParam of the player's own messages: a value, then a result; a negative
// result means the player refused. 16-bit flags travel in the low half of value.
struct FlashMessageBlock {
  intptr_t value;
  int32_t result;
};

// Every notification starts with this header; its data follows it.
struct FlashNotifyHeader {
  FlashWindow window;
  uintptr_t id;
  uint32_t code;
};

// 5110: the area the player repainted.
struct FlashNotifyRect {
  FlashNotifyHeader header;
  int32_t left, top, right, bottom;
};

// 5111: the frame bits are ready: 32-bit pixels, the bottom row first, valid
// only during the notification (copy them then, never keep the pointer).
// width and height are those of the frame.
struct FlashNotifyFrame {
  FlashNotifyHeader header;
  const uint32_t* bits;
  int32_t width;
  int32_t height;
};

// 5115: an ExternalInterface call, the request as 8-bit XML.
struct FlashNotifyText {
  FlashNotifyHeader header;
  const char* text;
};

// 4862: an FSCommand of the movie.
struct FlashNotifyCommand {
  FlashNotifyHeader header;
  const char* command;
  const char* arguments;
};

// The reply of message 5124: the current frame, 32-bit and bottom-up; freed
// with the library's FPCDeleteBitmap.
struct FlashBitmap {
  int32_t width;
  int32_t height;
  const uint32_t* bits;
};

typedef void (*FlashEventListener)(FlashWindow window, uintptr_t user, FlashNotifyHeader* header);

// Window messages. The player's own numbers follow the control's names
// where it has them.
enum FlashMessage : uint32_t {
  FLASH_WM_PAINT = 15,
  FLASH_WM_KEYDOWN = 0x0100,
  FLASH_WM_KEYUP = 0x0101,
  FLASH_WM_MOUSEMOVE = 0x0200,
  FLASH_WM_LBUTTONDOWN = 0x0201,
  FLASH_WM_LBUTTONUP = 0x0202,
  FPCM_GET_FRAME_BITMAP = 5124,
  FPCM_BACK = 5381,
  FPCM_FORWARD = 5382,
  FPCM_REWIND = 5383,
  FPCM_GOTOFRAME = 5385,
  FPCM_GET_CURRENTFRAME = 5386,
  FPCM_ISPLAYING = 5387,
  FPCM_GET_TOTALFRAMES = 5424,
  FPCM_PUT_QUALITY = 5427,
  FPCM_PUT_BACKGROUNDCOLOR = 5433,
  FPCM_GET_BACKGROUNDCOLOR = 5434,
  FPCM_PUT_LOOP = 5435,
  FPCM_GET_LOOP = 5436,
  FPCM_LOADMOVIE = 5437,
  FPCM_PUT_WMODE = 5443,
  FPCM_PUT_FLASHVARS = 5481,
  FPCM_PUT_FLASHVARS_W = 5482,
  FPCM_PUT_ALLOWSCRIPTACCESS = 5485,
};

enum FlashNotification : uint32_t {
  FPCN_FSCOMMAND = 4862,
  FPCN_UPDATE_RECT = 5110,
  FPCN_PAINT = 5111,
  FPCN_FLASHCALL = 5115,
};

// Window styles of player windows.
enum : uint32_t {
  FLASH_STYLE_CHILD = 0x40000001u,
  FLASH_STYLE_POPUP = 0x80000001u,
  FLASH_EXSTYLE_LAYERED = 0x00080000u,
};
