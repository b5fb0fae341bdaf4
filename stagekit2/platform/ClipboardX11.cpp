/*
 * Serves copy and paste through the X11 CLIPBOARD selection of SDL's window. Put keeps the text,
 * claims the selection and installs a hook; requests from other programs then come through
 * PassSystemEvent to HandleEvent, which answers from the kept text. Take reads that text directly
 * while the window is the owner, and otherwise asks the owner and polls for its answer. The kept
 * text is treated as Latin-1 bytes, converted only where UTF-8 goes out or comes in.
 */
#include "stagekit2/platform/ClipboardX11.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "stagekit2/platform/WindowEvents.h"

namespace Platform {
namespace {

// How long a paste waits for the selection's owner to answer.
constexpr int kAnswerWaitMs = 1000;
constexpr int kAnswerPollMs = 2;

struct Window11 {
  Display* display = nullptr;
  Window window = 0;
  void (*lock)() = nullptr;
  void (*unlock)() = nullptr;
};

bool SdlWindow(Window11& out) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
  // SDL compares the version field with its own, so it is set before the call.
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWMInfo(&info) != 1 || info.subsystem != SDL_SYSWM_X11) return false;
  out = Window11{info.info.x11.display, info.info.x11.window, info.info.x11.lock_func, info.info.x11.unlock_func};
  return out.display && out.window;
}

// Holds SDL's display lock for the length of a call into Xlib.
class Locked {
 public:
  explicit Locked(const Window11& w) : _w(w) {
    if (_w.lock) _w.lock();
  }
  ~Locked() {
    if (_w.unlock) _w.unlock();
  }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;

 private:
  // Held by reference: the Window11 must outlive the lock.
  const Window11& _w;
};

struct Atoms {
  Atom clipboard, utf8, targets, text, property;
  explicit Atoms(Display* d)
      : clipboard(XInternAtom(d, "CLIPBOARD", False)),
        utf8(XInternAtom(d, "UTF8_STRING", False)),
        targets(XInternAtom(d, "TARGETS", False)),
        text(XInternAtom(d, "TEXT", False)),
        property(XInternAtom(d, "STAGEKIT_CLIPBOARD", False)) {}
};

std::string Latin1ToUtf8(const std::string& text) {
  std::string out;
  for (unsigned char b : text) {
    if (b < 0x80) {
      out += static_cast<char>(b);
    } else {
      // 0xE9 becomes 0xC3 0xA9: the top two bits go in the first byte, the low six in the second.
      out += static_cast<char>(0xC0 | (b >> 6));
      out += static_cast<char>(0x80 | (b & 0x3F));
    }
  }
  return out;
}

// Characters beyond Latin-1 have no 8-bit form: they become "?".
std::string Utf8ToLatin1(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    // The lead byte tells how many bytes follow; -1 marks a byte that cannot start a character.
    int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0 || i + extra >= text.size()) {
      out += '?';
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three following
    // bytes.
    unsigned int code = extra == 0 ? b : b & (0x3F >> extra);
    bool good = true;
    for (int k = 1; k <= extra; ++k) {
      const unsigned char c = static_cast<unsigned char>(text[i + k]);
      if ((c & 0xC0) != 0x80) good = false;
      code = (code << 6) | (c & 0x3F);
    }
    out += good && code <= 0xFF ? static_cast<char>(code) : '?';
    // After a broken sequence only its lead byte is skipped, so a plain character that cut it
    // short is still read.
    i += good ? extra + 1 : 1;
  }
  return out;
}

bool PassSystemEvent(const SDL_Event& event) {
  X11Clipboard* clipboard = X11Clipboard::ForSdlWindow();
  if (clipboard && event.syswm.msg) clipboard->HandleEvent(*event.syswm.msg);
  return false;  // nobody else wants the window system's raw events
}

}  // namespace

X11Clipboard* X11Clipboard::ForSdlWindow() {
  Window11 w;
  if (!SdlWindow(w)) return nullptr;
  // One object for the whole run, so the copied text is still there when a request arrives later.
  static X11Clipboard clipboard;
  return &clipboard;
}

bool X11Clipboard::Put(const std::string& text) {
  Window11 w;
  if (!SdlWindow(w)) return false;
  // Stored before the selection is claimed, so that a request finds the new text.
  _owned = text;
  // Requests from other programs arrive as window-system events.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  SetSystemEventHook(&PassSystemEvent);
  const Locked locked(w);
  const Atoms atoms(w.display);
  XSetSelectionOwner(w.display, atoms.clipboard, w.window, CurrentTime);
  // XSetSelectionOwner does not tell whether it worked; asking for the owner shows whether the
  // claim held.
  const bool owner = XGetSelectionOwner(w.display, atoms.clipboard) == w.window;
  XFlush(w.display);
  return owner;
}

bool X11Clipboard::Take(std::string& text) {
  Window11 w;
  if (!SdlWindow(w)) return false;
  Atom targets[2];
  {
    const Locked locked(w);
    const Atoms atoms(w.display);
    const Window owner = XGetSelectionOwner(w.display, atoms.clipboard);
    if (owner == None) {
      text.clear();
      return true;
    }
    // Our own text is taken directly: a request would come back to this window while the loop
    // below is waiting.
    if (owner == w.window) {
      text = _owned;
      return true;
    }
    targets[0] = atoms.utf8;
    targets[1] = XA_STRING;
  }
  for (Atom target : targets) {
    XEvent answer;
    bool answered = false;
    {
      const Locked locked(w);
      const Atoms atoms(w.display);
      // An old property is removed first, so that leftover data cannot pass for the answer.
      XDeleteProperty(w.display, w.window, atoms.property);
      XConvertSelection(w.display, atoms.clipboard, target, atoms.property, w.window, CurrentTime);
      XFlush(w.display);
    }
    for (int waited = 0; waited < kAnswerWaitMs && !answered; waited += kAnswerPollMs) {
      {
        // The lock covers one check and is released before the delay, so others can use the
        // display between polls.
        const Locked locked(w);
        answered = XCheckTypedWindowEvent(w.display, w.window, SelectionNotify, &answer);
      }
      if (!answered) SDL_Delay(kAnswerPollMs);
    }
    // Silence ends the paste; only an explicit refusal (property None) moves on from UTF8_STRING
    // to STRING.
    if (!answered) return false;
    if (answer.xselection.property == None) continue;
    const Locked locked(w);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // The length counts 32-bit units, so up to 4 MiB is read, and True deletes the property once
    // it is read whole.
    if (XGetWindowProperty(w.display, w.window, answer.xselection.property, 0, 1 << 20, True, AnyPropertyType, &type,
                           &format, &count, &after, &data) != Success)
      return false;
    const std::string got = data && format == 8 ? std::string(reinterpret_cast<char*>(data), count) : std::string();
    if (data) XFree(data);
    text = type == Atoms(w.display).utf8 ? Utf8ToLatin1(got) : got;
    return true;
  }
  text.clear();
  return true;
}

bool X11Clipboard::HandleEvent(const SDL_SysWMmsg& message) {
  if (message.subsystem != SDL_SYSWM_X11) return false;
  const XEvent& event = message.event.xevent;
  if (event.type != SelectionRequest) return false;
  const XSelectionRequestEvent& request = event.xselectionrequest;
  Display* display = request.display;
  const Atoms atoms(display);
  XSelectionEvent reply{};
  reply.type = SelectionNotify;
  reply.display = display;
  reply.requestor = request.requestor;
  reply.selection = request.selection;
  reply.target = request.target;
  reply.time = request.time;
  // Old clients name no property: the target is the property then.
  reply.property = request.property == None ? request.target : request.property;
  if (request.target == atoms.targets) {
    const Atom offered[] = {atoms.targets, atoms.utf8, XA_STRING, atoms.text};
    XChangeProperty(display, request.requestor, reply.property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(offered), 4);
  } else if (request.target == atoms.utf8) {
    const std::string utf8 = Latin1ToUtf8(_owned);
    XChangeProperty(display, request.requestor, reply.property, atoms.utf8, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(utf8.data()), static_cast<int>(utf8.size()));
  } else if (request.target == XA_STRING || request.target == atoms.text) {
    XChangeProperty(display, request.requestor, reply.property, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(_owned.data()), static_cast<int>(_owned.size()));
  } else {
    // None tells the requestor that the target is refused; the reply is sent all the same, so it
    // need not wait.
    reply.property = None;
  }
  XSendEvent(display, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
  XFlush(display);
  return true;
}

}  // namespace Platform
