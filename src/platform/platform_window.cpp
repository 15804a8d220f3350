// The real window: full screen over the whole display or a resizable window,
// the 640 x 480 picture scaled to fit with its shape kept (black bars where
// the shapes differ). Whole scales stay crisp pixel for pixel; at any other
// scale the picture is first enlarged by the largest whole factor that fits
// and only the last fraction is smoothed, so every pixel of the game keeps
// the same width on screen. Alt+Return and F11 switch between full screen
// and the window at any time.
#include <SDL.h>

#include <algorithm>

#include "platform/platform_internal.h"

namespace qvp {

ScreenRect LetterboxRect(int outW, int outH) {
  if (outW <= 0 || outH <= 0) return {};
  // The largest picture that fits: as wide as the output when the output is
  // relatively taller than 4:3, else as tall. Integer arithmetic, rounded down.
  ScreenRect r;
  if (static_cast<int64_t>(outW) * kScreenH <= static_cast<int64_t>(outH) * kScreenW) {
    r.w = outW;
    r.h = static_cast<int>(static_cast<int64_t>(outW) * kScreenH / kScreenW);
  } else {
    r.h = outH;
    r.w = static_cast<int>(static_cast<int64_t>(outH) * kScreenW / kScreenH);
  }
  r.x = (outW - r.w) / 2;
  r.y = (outH - r.h) / 2;
  return r;
}

SharpScale SharpScaleFor(int w, int h) {
  SharpScale s;
  if (w <= 0 || h <= 0) return s;
  s.factor = std::max(1, std::min(w / kScreenW, h / kScreenH));
  s.smooth = w != kScreenW * s.factor || h != kScreenH * s.factor;
  return s;
}

int LargestScaleFor(int usableW, int usableH) {
  return std::max(1, std::min(usableW / kScreenW, usableH / kScreenH));
}

WindowSize WindowSizeFor(int scale, int usableW, int usableH) {
  if (scale <= 0) {
    const ScreenRect fit = LetterboxRect(usableW, usableH);
    if (fit.w < kScreenW || fit.h < kScreenH) return {kScreenW, kScreenH};
    return {fit.w, fit.h};
  }
  const int n = std::min(scale, LargestScaleFor(usableW, usableH));
  return {kScreenW * n, kScreenH * n};
}

namespace {
SDL_Window* window = nullptr;
SDL_Renderer* renderer = nullptr;
SDL_Texture* screen = nullptr;
// The picture enlarged by a whole factor, smoothed from there to the screen.
SDL_Texture* enlarged = nullptr;
int enlargedFactor = 0;
// A flipped picture not shown yet: a copy of the back buffer as it was at
// the flip, which goes to the window's texture only when it is shown.
std::vector<uint32_t> handed;
bool handedOver = false;

SDL_Rect PictureRect() {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0) return SDL_Rect{0, 0, 0, 0};
  const ScreenRect r = LetterboxRect(w, h);
  return SDL_Rect{r.x, r.y, r.w, r.h};
}

// The texture `factor` times the picture's size, made when the factor changes.
SDL_Texture* Enlarged(int factor) {
  if (enlarged && enlargedFactor == factor) return enlarged;
  if (enlarged) SDL_DestroyTexture(enlarged);
  enlargedFactor = 0;
  enlarged = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                               kScreenW * factor, kScreenH * factor);
  if (!enlarged) return nullptr;
  SDL_SetTextureScaleMode(enlarged, SDL_ScaleModeLinear);
  SDL_SetTextureBlendMode(enlarged, SDL_BLENDMODE_NONE);
  enlargedFactor = factor;
  return enlarged;
}

// Draws the picture last handed to the window, letterboxed, without presenting.
void Compose() {
  const SDL_Rect to = PictureRect();
  const SharpScale scale = SharpScaleFor(to.w, to.h);
  SDL_Texture* from = screen;
  if (scale.smooth && scale.factor > 1 && SDL_RenderTargetSupported(renderer)) {
    // Pixel for pixel into the enlarged texture first; the smoothing below
    // then spreads only the last fraction of the scale.
    SDL_Texture* big = Enlarged(scale.factor);
    SDL_SetTextureScaleMode(screen, SDL_ScaleModeNearest);
    if (big && SDL_SetRenderTarget(renderer, big) == 0) {
      SDL_RenderCopy(renderer, screen, nullptr, nullptr);
      from = big;
    }
    SDL_SetRenderTarget(renderer, nullptr);
  }
  SDL_SetTextureScaleMode(screen, scale.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  if (to.w > 0 && to.h > 0) SDL_RenderCopy(renderer, from, nullptr, &to);
}

// Every picture the window shows goes through here, counted for tests.
int presents = 0;
void Present() {
  SDL_RenderPresent(renderer);
  ++presents;
}

// Shows the picture last handed to the window (after an expose or a resize).
void Repaint() {
  if (!renderer || !screen) return;
  if (handedOver) SDL_UpdateTexture(screen, nullptr, handed.data(), kScreenW * 4);
  handedOver = false;
  Compose();
  Present();
}

// Full screen covers the display the window is on. The window itself is made
// borderless and as large as the display first, so that full screen fills it
// even with no window manager to carry out the full-screen request.
void EnterFullScreen() {
  const int display = std::max(0, SDL_GetWindowDisplayIndex(window));
  SDL_Rect bounds;
  if (SDL_GetDisplayBounds(display, &bounds) == 0) {
    SDL_SetWindowBordered(window, SDL_FALSE);
    SDL_SetWindowPosition(window, bounds.x, bounds.y);
    SDL_SetWindowSize(window, bounds.w, bounds.h);
  }
  SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// The area a window may take on `display`: the display less its panels,
// and less the window's own frame once there is a window to ask.
SDL_Rect UsableArea(int display) {
  SDL_Rect area{0, 0, kScreenW, kScreenH};
  if (SDL_GetDisplayUsableBounds(display, &area) != 0 && SDL_GetDisplayBounds(display, &area) != 0)
    return SDL_Rect{0, 0, kScreenW, kScreenH};
  int top = 0, left = 0, bottom = 0, right = 0;
  if (window && SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) == 0) {
    area.w -= left + right;
    area.h -= top + bottom;
  }
  return area;
}

WindowSize ScaledWindowSize() {
  const SDL_Rect area = UsableArea(window ? std::max(0, SDL_GetWindowDisplayIndex(window)) : 0);
  return WindowSizeFor(S().windowScale, area.w, area.h);
}

void LeaveFullScreen() {
  SDL_SetWindowFullscreen(window, 0);
  SDL_SetWindowBordered(window, SDL_TRUE);
  const WindowSize size = ScaledWindowSize();
  SDL_SetWindowSize(window, size.w, size.h);
  SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

void SwitchScreen() {
  PlatformState& s = S();
  s.windowed = !s.windowed;
  if (s.windowed) {
    LeaveFullScreen();
  } else {
    EnterFullScreen();
  }
  Repaint();
}

}  // namespace

bool OpenWindow() {
  PlatformState& s = S();
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  // Presenting waits for the display's refresh only when frames are paced
  // by the display; otherwise the game keeps its own 16 ms pace.
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, s.paceByDisplay ? "1" : "0");
  Uint32 flags = SDL_WINDOW_SHOWN;
  if (s.resizable) flags |= SDL_WINDOW_RESIZABLE;
  const WindowSize size = ScaledWindowSize();
  window = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            size.w, size.h, flags);
  if (!window) return false;
  renderer = SDL_CreateRenderer(window, -1, s.paceByDisplay ? SDL_RENDERER_PRESENTVSYNC : 0);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, 0);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    CloseWindow();
    return false;
  }
  screen = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                             kScreenW, kScreenH);
  if (!screen) {
    CloseWindow();
    return false;
  }
  SDL_SetTextureScaleMode(screen, SDL_ScaleModeNearest);
  // Every pixel of the picture is opaque: copied, never blended.
  SDL_SetTextureBlendMode(screen, SDL_BLENDMODE_NONE);
  handed.assign(static_cast<size_t>(kScreenW) * kScreenH, 0xFF000000u);
  SDL_ShowCursor(s.cursorVisible ? SDL_ENABLE : SDL_DISABLE);
  // Full screen from the start goes the same way as a switch while playing,
  // once the renderer is there: making one may build the window anew.
  if (!s.windowed) EnterFullScreen();
  return true;
}

void PresentWindow() {
  if (!renderer || !screen) return;
  handedOver = false;
  SDL_UpdateTexture(screen, nullptr, S().back.data(), kScreenW * 4);
  Repaint();
}

int WindowPresents() { return presents; }

int64_t RefreshPeriodNs() {
  SDL_DisplayMode mode{};
  const int hz = window && SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
  return 1000000000LL / hz;
}

bool PresentWaitsForRefresh() {
  SDL_RendererInfo info{};
  return renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

void HandOverPicture() {
  // Only a copy here: the texture is filled when the picture is shown, so
  // that nothing inside the frame waits on the renderer. A picture no poll
  // has shown yet (a screen that flips without polling) is shown first.
  if (!renderer || !screen || S().back.size() != handed.size()) return;
  if (handedOver) Repaint();
  std::copy(S().back.begin(), S().back.end(), handed.begin());
  handedOver = true;
}

void ShowHandedOverPicture() {
  if (handedOver) Repaint();
}

bool ReadWindowPixels(std::vector<uint32_t>& argb, int& w, int& h) {
  if (!renderer || !screen) return false;
  // Compose the last picture again and read it before presenting, so the
  // pixels are the ones the window shows (the picture's area, letterbox aside).
  if (handedOver) SDL_UpdateTexture(screen, nullptr, handed.data(), kScreenW * 4);
  handedOver = false;
  Compose();
  const SDL_Rect area = PictureRect();
  w = area.w;
  h = area.h;
  if (w <= 0 || h <= 0) return false;
  argb.assign(static_cast<size_t>(w) * h, 0);
  const int ok = SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_ARGB8888, argb.data(), w * 4);
  Present();
  return ok == 0;
}

void PumpWindowEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        S().closed = true;
        break;
      case SDL_CONTROLLERDEVICEADDED:
      case SDL_CONTROLLERDEVICEREMOVED:
        OpenInput();  // re-pick the first controller
        break;
      case SDL_KEYDOWN:
        if (e.key.repeat) break;
        if (e.key.keysym.sym == SDLK_F11) {
          SwitchScreen();
        } else if ((e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) &&
                   (e.key.keysym.mod & KMOD_ALT)) {
          // The Return of the switch is not the game's Return (which ends a
          // paused game): it stays hidden until released.
          S().returnSwallowed = true;
          SwitchScreen();
        }
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
            e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
          Repaint();
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) S().focusLost = true;
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) S().focusLost = false;
        break;
      default:
        break;
    }
  }
}

void ResizeWindow(int w, int h) {
  if (window) SDL_SetWindowSize(window, w, h);
}

void CloseWindow() {
  if (enlarged) SDL_DestroyTexture(enlarged);
  enlarged = nullptr;
  enlargedFactor = 0;
  handedOver = false;
  handed.clear();
  handed.shrink_to_fit();
  if (screen) SDL_DestroyTexture(screen);
  if (renderer) SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
  screen = nullptr;
  renderer = nullptr;
  window = nullptr;
}

}  // namespace qvp

using namespace qvp;

void SetWindowScale(int scale) {
  RecordF("SetWindowScale %d", scale);
  PlatformState& s = S();
  s.windowScale = std::max(0, scale);
  if (!s.initialised || s.headless || !window || !s.windowed) return;
  const WindowSize size = ScaledWindowSize();
  SDL_SetWindowSize(window, size.w, size.h);
  SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  Repaint();
}

int LargestWindowScale() {
  if (S().headless) return 1;
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return 1;
  const SDL_Rect area = UsableArea(window ? std::max(0, SDL_GetWindowDisplayIndex(window)) : 0);
  return LargestScaleFor(area.w, area.h);
}

void SetFullScreen(int on) {
  RecordF("SetFullScreen %d", on);
  PlatformState& s = S();
  if (!s.initialised || s.headless || !window) {
    s.windowed = on == 0;
    return;
  }
  if ((on != 0) == !s.windowed) return;
  SwitchScreen();
}

int FullScreenNow() { return S().windowed ? 0 : 1; }
