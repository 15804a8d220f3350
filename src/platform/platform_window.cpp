// The real window: full screen on the desktop or a resizable window, the
// 640 x 480 picture scaled to fit with its aspect kept, nearest-neighbour so
// it stays crisp.
#include <SDL.h>

#include "platform/platform_internal.h"

namespace qvp {

namespace {
SDL_Window* window = nullptr;
SDL_Renderer* renderer = nullptr;
SDL_Texture* screen = nullptr;

// Shows the picture last handed to the window (after an expose or a resize).
void Repaint() {
  if (!renderer || !screen) return;
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, screen, nullptr, nullptr);
  SDL_RenderPresent(renderer);
}

}  // namespace

bool OpenWindow() {
  PlatformState& s = S();
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  Uint32 flags = SDL_WINDOW_SHOWN;
  if (!s.windowed) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (s.resizable) flags |= SDL_WINDOW_RESIZABLE;
  window = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            kScreenW, kScreenH, flags);
  if (!window) return false;
  renderer = SDL_CreateRenderer(window, -1, 0);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    CloseWindow();
    return false;
  }
  SDL_RenderSetLogicalSize(renderer, kScreenW, kScreenH);
  screen = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                             kScreenW, kScreenH);
  if (!screen) {
    CloseWindow();
    return false;
  }
  SDL_SetTextureScaleMode(screen, SDL_ScaleModeNearest);
  SDL_ShowCursor(s.cursorVisible ? SDL_ENABLE : SDL_DISABLE);
  return true;
}

void PresentWindow() {
  if (!renderer || !screen) return;
  SDL_UpdateTexture(screen, nullptr, S().back.data(), kScreenW * 4);
  Repaint();
}

bool ReadWindowPixels(std::vector<uint32_t>& argb, int& w, int& h) {
  if (!renderer || !screen) return false;
  // Render the last picture again and read it before presenting, so the
  // pixels are the ones the window shows (the picture's area, letterbox aside).
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, screen, nullptr, nullptr);
  SDL_Rect view;
  SDL_RenderGetViewport(renderer, &view);
  float sx = 1, sy = 1;
  SDL_RenderGetScale(renderer, &sx, &sy);
  w = static_cast<int>(view.w * sx + 0.5f);
  h = static_cast<int>(view.h * sy + 0.5f);
  if (w <= 0 || h <= 0) return false;
  argb.assign(static_cast<size_t>(w) * h, 0);
  const int ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, argb.data(), w * 4);
  SDL_RenderPresent(renderer);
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
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
            e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
          Repaint();
        break;
      default:
        break;
    }
  }
}

void CloseWindow() {
  if (screen) SDL_DestroyTexture(screen);
  if (renderer) SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
  screen = nullptr;
  renderer = nullptr;
  window = nullptr;
}

}  // namespace qvp
