// The game's platform on SDL2: one resizable window showing the RGB565 picture at whole-number scale,
// the mouse mapped back to logical pixels, keys and the close request queued as pending keys.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <string>
#include <string_view>

#include "platform/key_queue.h"
#include "platform/platform.h"

namespace {

// The window never grows past the screens it can be shown on, nor past this many times the picture
// (a 62 MB window surface): SDL allocates a surface of the window's size, and a huge size overflows
// its arithmetic.
constexpr int32_t kMaxScale = 8;
// Pictures reach the screen at most this often; a later one waits for the next wait to show it.
constexpr uint64_t kMinFrameMs = 16;
// A press already released when the next poll comes still counts for that poll if it is this recent,
// so that a quick tap is not lost between two polls; an older one (made while nobody was polling,
// during the computer's moves) is dropped.
constexpr uint64_t kPressMemoryMs = 250;
// The window's class (X11 WM_CLASS) and app id (Wayland): the desktop entry's name, by which docks and
// task bars match the window to its menu entry and icon.
constexpr const char* kAppId = "org.quirval.quirval";

// The last button press seen in the event queue, in window coordinates.
struct RecentPress {
  uint32_t mask = 0;
  int x = 0;
  int y = 0;
  uint64_t atMs = 0;
};

struct SdlPlatform {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  bool haveFrame = false;
  bool needsRender = false;   // the window was exposed or resized
  bool framePending = false;  // a new picture is in the texture but not on the screen yet
  uint64_t lastRenderMs = 0;
  // The buttons held, from our window's own press and release events. SDL's mouse state would keep a
  // button whose release went to another window (ours hidden meanwhile) held for good.
  uint32_t heldButtons = 0;
  // On X11, our window; its button events are read from the X server's own events too (fileX11Button).
  Window x11Window = 0;
  RecentPress press;
  std::deque<std::string> keys;
  int maxW = kWindowWidth;
  int maxH = kWindowHeight;
};

SdlPlatform sdl;

// The bounding box of every display (kMaxScale pictures when none can be read), within kMaxScale
// pictures and at least one picture.
void updateSizeLimit() {
  SDL_Rect all{0, 0, kMaxScale * kWindowWidth, kMaxScale * kWindowHeight};
  bool first = true;
  const int displays = SDL_GetNumVideoDisplays();
  for (int i = 0; i < displays; ++i) {
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(i, &bounds) != 0) continue;
    if (first) all = bounds;
    SDL_UnionRect(&all, &bounds, &all);
    first = false;
  }
  sdl.maxW = std::clamp(all.w, kWindowWidth, kMaxScale * kWindowWidth);
  sdl.maxH = std::clamp(all.h, kWindowHeight, kMaxScale * kWindowHeight);
  SDL_SetWindowMaximumSize(sdl.window, sdl.maxW, sdl.maxH);
}

// Window managers may ignore the maximum size, and without one nothing applies it: a window made
// larger is drawn and read only once it is back within the limit.
bool withinSizeLimit() {
  int w = 0, h = 0;
  SDL_GetWindowSize(sdl.window, &w, &h);
  return w <= sdl.maxW && h <= sdl.maxH;
}

// Sets a window made larger than the limit back within it.
void enforceSizeLimit() {
  int w = 0, h = 0;
  SDL_GetWindowSize(sdl.window, &w, &h);
  if (w > sdl.maxW || h > sdl.maxH) SDL_SetWindowSize(sdl.window, std::min(w, sdl.maxW), std::min(h, sdl.maxH));
}

// Where the picture goes in the renderer's output: the largest whole factor that fits, centred.
SDL_Rect pictureRect(int32_t& scale) {
  int outputW = kWindowWidth, outputH = kWindowHeight;
  SDL_GetRendererOutputSize(sdl.renderer, &outputW, &outputH);
  scale = std::max(1, std::min(outputW / kWindowWidth, outputH / kWindowHeight));
  const int w = kWindowWidth * scale, h = kWindowHeight * scale;
  return SDL_Rect{(outputW - w) / 2, (outputH - h) / 2, w, h};
}

// Shows the last picture, if any, centred at its whole scale on black; nothing while past the size limit.
void render() {
  sdl.needsRender = false;
  sdl.framePending = false;
  sdl.lastRenderMs = SDL_GetTicks64();
  if (!sdl.haveFrame || !withinSizeLimit()) return;
  int32_t scale = 1;
  const SDL_Rect target = pictureRect(scale);
  SDL_SetRenderDrawColor(sdl.renderer, 0, 0, 0, 255);
  SDL_RenderClear(sdl.renderer);
  SDL_RenderCopy(sdl.renderer, sdl.texture, nullptr, &target);
  SDL_RenderPresent(sdl.renderer);
}

// The pending key text of a key press: escape, a printable character, or SDL's name of the key.
std::string keyText(const SDL_Keysym& keysym) {
  if (keysym.sym == SDLK_ESCAPE) return std::string(kEscapeKey);
  if (keysym.sym >= 32 && keysym.sym < 127) return std::string(1, static_cast<char>(keysym.sym));
  return SDL_GetKeyName(keysym.sym);
}

// Forgets every held button and the recent press: a window hidden or out of focus may never see their
// releases. A release that comes later anyway changes nothing.
void forgetButtons() {
  sdl.heldButtons = 0;
  sdl.press = RecentPress{};
}

// Files a button pressed at (x, y) in our window as held and as the recent press. Filing the same press
// twice changes nothing.
void filePress(uint32_t mask, int x, int y) {
  if (SDL_GetTicks64() - sdl.press.atMs > kPressMemoryMs) sdl.press.mask = 0;
  sdl.press.mask |= mask;
  sdl.press.x = x;
  sdl.press.y = y;
  sdl.press.atMs = SDL_GetTicks64();
  sdl.heldButtons |= mask;
}

// SDL drops a press of a button it believes held, and after a release that went to another window
// while ours was unmapped (minimised, on another workspace) it believes so until the next release: the
// first click after it would be lost. The X server's own button events on our window are therefore
// filed as well as SDL's; a press both report is filed twice, which is once.
void fileX11Button(const SDL_SysWMmsg& message) {
  if (message.subsystem != SDL_SYSWM_X11) return;
  const XEvent& event = message.msg.x11.event;
  if (event.type != ButtonPress && event.type != ButtonRelease) return;
  if (event.xbutton.window != sdl.x11Window) return;
  // X's buttons 1, 2 and 3 are SDL's left, middle and right; 4 to 7 are the wheel's turns.
  if (event.xbutton.button < 1 || event.xbutton.button > 3) return;
  const uint32_t mask = SDL_BUTTON(event.xbutton.button);
  if (event.type == ButtonPress) {
    filePress(mask, event.xbutton.x, event.xbutton.y);
  } else {
    sdl.heldButtons &= ~mask;
  }
}

// Files one event: keys and the close request as pending keys, a press as held and as the recent
// press, a resize or a new screen against the size limit, anything that spoils the window as a render
// to do.
void handleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT: queuePendingKey(sdl.keys, std::string(kCloseRequestKey)); break;
    case SDL_KEYDOWN:
      // Auto-repeat is the same press held down, not a new key.
      if (event.key.repeat == 0) queuePendingKey(sdl.keys, keyText(event.key.keysym));
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.windowID == SDL_GetWindowID(sdl.window)) {
        filePress(SDL_BUTTON(event.button.button), event.button.x, event.button.y);
      }
      break;
    case SDL_MOUSEBUTTONUP: sdl.heldButtons &= ~SDL_BUTTON(event.button.button); break;
    case SDL_SYSWMEVENT: fileX11Button(*event.syswm.msg); break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_HIDDEN || event.window.event == SDL_WINDOWEVENT_MINIMIZED ||
          event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        forgetButtons();
      }
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) enforceSizeLimit();
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        sdl.needsRender = true;
      }
      break;
    case SDL_DISPLAYEVENT:
      updateSizeLimit();
      enforceSizeLimit();
      break;
    default: break;
  }
}

// A presented picture waits to be shown, and the last one has been up long enough.
bool frameDue() { return sdl.framePending && SDL_GetTicks64() - sdl.lastRenderMs >= kMinFrameMs; }

// Handles every queued event, then shows the picture if the window needs it or one is due.
void pumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event) == 1) handleEvent(event);
  if (sdl.needsRender || frameDue()) render();
}

bool isSet(const char* variable) { return variable != nullptr && *variable != 0; }

XErrorHandler xlibErrorHandler = nullptr;

// SDL wakes its own wait for events with a message to the window, sent over a second X connection; when
// the window is destroyed at exit before the server has read that message, the server answers
// BadWindow on that connection, and Xlib's default handler would print it and end the process with
// status 1 as it closes. A message to a window that is gone is moot; every other error goes on to
// Xlib's handler.
int ignoreMessagesToGoneWindows(Display* display, XErrorEvent* error) {
  if (error->request_code == X_SendEvent && error->error_code == BadWindow) return 0;
  return xlibErrorHandler(display, error);
}

// SDL's drivers that run without showing anything (SDL_VIDEODRIVER may choose one over our hint).
bool showsNoWindow(std::string_view driver) {
  return driver == "dummy" || driver == "evdev" || driver == "offscreen";
}

}  // namespace

bool platformOpen(std::string_view title, std::string& error) {
  // Ctrl-C and kill must end the process, not arrive as a close request the game may ignore.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  // A 568 by 426 picture needs no GPU: the software renderer keeps the process small (about 12 MB
  // instead of about 100 MB with the GL stack) and starts faster.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // SDL reads the window's class from the environment only; a class set there already is kept.
  setenv("SDL_VIDEO_X11_WMCLASS", kAppId, 0);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", kAppId, 0);
  SDL_SetHint(SDL_HINT_APP_NAME, "Quirval");
  // Only the display systems that are there: SDL would otherwise probe the others, print their
  // complaints, and settle for an offscreen "window" that nobody sees.
  const bool haveX11 = isSet(std::getenv("DISPLAY")), haveWayland = isSet(std::getenv("WAYLAND_DISPLAY"));
  if (!haveX11 && !haveWayland) {
    error = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    return false;
  }
  SDL_SetHint(SDL_HINT_VIDEODRIVER, haveX11 && haveWayland ? "x11,wayland" : haveX11 ? "x11" : "wayland");
  // Before SDL's X11 driver starts: it puts its own handler in front of ours and, as it closes its
  // connections, back to ours.
  if (haveX11 && xlibErrorHandler == nullptr) xlibErrorHandler = XSetErrorHandler(ignoreMessagesToGoneWindows);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    error = std::string("no usable display (") + SDL_GetError() + ")";
    return false;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver != nullptr && showsNoWindow(driver)) {
    error = std::string("the video driver \"") + driver + "\" (from SDL_VIDEODRIVER) shows no window";
    SDL_Quit();
    return false;
  }
  const std::string titleText(title);
  sdl.window = SDL_CreateWindow(titleText.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWindowWidth,
                                kWindowHeight, SDL_WINDOW_RESIZABLE);
  if (sdl.window != nullptr) {
    SDL_SetWindowMinimumSize(sdl.window, kWindowWidth, kWindowHeight);
    updateSizeLimit();
    sdl.renderer = SDL_CreateRenderer(sdl.window, -1, SDL_RENDERER_SOFTWARE);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(sdl.window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
      sdl.x11Window = info.info.x11.window;
      SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    }
  }
  if (sdl.renderer != nullptr) {
    sdl.texture = SDL_CreateTexture(sdl.renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, kWindowWidth,
                                    kWindowHeight);
  }
  if (sdl.texture == nullptr) {
    error = SDL_GetError();
    platformClose();
    return false;
  }
  return true;
}

void platformSetIcon(int32_t size, const uint8_t* rgba) {
  // SDL copies the pixels into the window's icon property; the surface only lends them.
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba), size, size, 32, size * 4,
                                                         SDL_PIXELFORMAT_RGBA32);
  if (icon == nullptr) return;
  SDL_SetWindowIcon(sdl.window, icon);
  SDL_FreeSurface(icon);
}

void platformPresent(const uint16_t* pixels) {
  SDL_UpdateTexture(sdl.texture, nullptr, pixels, kWindowWidth * static_cast<int>(sizeof(uint16_t)));
  sdl.haveFrame = true;
  sdl.framePending = true;
  if (frameDue()) render();
}

MouseState platformPollMouse() {
  pumpEvents();
  int x = 0, y = 0;
  SDL_GetMouseState(&x, &y);
  uint32_t sdlButtons = sdl.heldButtons;
  const bool recentPressReleased =
      (sdl.press.mask & ~sdlButtons) != 0 && SDL_GetTicks64() - sdl.press.atMs <= kPressMemoryMs;
  if (!withinSizeLimit() || (!recentPressReleased && SDL_GetMouseFocus() != sdl.window)) {
    sdl.press = RecentPress{};
    return MouseState{};
  }
  if (recentPressReleased) {
    // Reported as held, where it was made; the next poll sees the buttons as they are.
    sdlButtons |= sdl.press.mask;
    x = sdl.press.x;
    y = sdl.press.y;
  }
  sdl.press = RecentPress{};
  // Window coordinates to output pixels (they differ on high-density screens), then to logical pixels.
  int windowW = 1, windowH = 1, outputW = 1, outputH = 1;
  SDL_GetWindowSize(sdl.window, &windowW, &windowH);
  SDL_GetRendererOutputSize(sdl.renderer, &outputW, &outputH);
  const int64_t outputX = static_cast<int64_t>(x) * outputW / std::max(1, windowW);
  const int64_t outputY = static_cast<int64_t>(y) * outputH / std::max(1, windowH);
  int32_t scale = 1;
  const SDL_Rect target = pictureRect(scale);
  if (outputX < target.x || outputY < target.y || outputX >= target.x + target.w || outputY >= target.y + target.h) {
    return MouseState{};
  }
  int32_t buttons = 0;
  if ((sdlButtons & SDL_BUTTON_LMASK) != 0) buttons += 1;
  if ((sdlButtons & SDL_BUTTON_RMASK) != 0) buttons += 2;
  if ((sdlButtons & SDL_BUTTON_MMASK) != 0) buttons += 4;
  return MouseState{static_cast<int32_t>((outputX - target.x) / scale),
                    static_cast<int32_t>((outputY - target.y) / scale), buttons, true};
}

std::string platformReadKey() {
  pumpEvents();
  if (sdl.keys.empty()) return {};
  std::string key = std::move(sdl.keys.front());
  sdl.keys.pop_front();
  return key;
}

bool platformEscapePending() {
  pumpEvents();
  return std::find(sdl.keys.begin(), sdl.keys.end(), kEscapeKey) != sdl.keys.end();
}

void platformWait(int32_t timeoutMs) {
  pumpEvents();
  if (sdl.framePending) {
    const uint64_t shownFor = SDL_GetTicks64() - sdl.lastRenderMs;
    timeoutMs = std::min<int32_t>(timeoutMs, static_cast<int32_t>(kMinFrameMs - std::min(shownFor, kMinFrameMs)));
  }
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, timeoutMs) == 1) handleEvent(event);
  pumpEvents();
}

int64_t platformMillis() { return static_cast<int64_t>(SDL_GetTicks64()); }

void platformClose() {
  if (sdl.texture != nullptr) SDL_DestroyTexture(sdl.texture);
  if (sdl.renderer != nullptr) SDL_DestroyRenderer(sdl.renderer);
  if (sdl.window != nullptr) SDL_DestroyWindow(sdl.window);
  sdl = SdlPlatform{};
  SDL_Quit();
}
