// quillvane_sprite_bench: the cost of the heaviest frames' drawing on the
// CPU. Each frame: an opaque 480 x 960 field picture, 3000 bullets
// (16 x 16, rotated, some scaled, alpha-blended), 2500 items (16 x 16,
// unturned), 60 smoke puffs (32 x 32, scale 0.42..6.8, faded) and 40
// strings of text. Prints the mean and worst frame in milliseconds of this
// thread's CPU time (steady on a busy machine) and of wall-clock time.
//
//   quillvane_sprite_bench [frames] [--only bullets|items|smoke|text|field]
// (--only draws the field and that one group.)
#include <SDL.h>
#include <SDL_image.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/platform_headless.h"

namespace fs = std::filesystem;

namespace {

// The callback receives the width and height, so the same Round function shapes both the 16x16
// bullet and the 32x32 smoke.
bool WritePng(const std::string& path, int w, int h, uint32_t (*pixel)(int, int, int, int)) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return false;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x] = pixel(x, y, w, h);
  const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

// d is the distance from the centre in units of half the width. Alpha stays 255 until d reaches
// 2/3, then (1-d)*3 fades it to 0 at d=1, so d=0.8 gives 153. The inner half is white and the rim
// is pink-red.
uint32_t Round(int x, int y, int w, int h) {
  const double dx = x + 0.5 - w / 2.0, dy = y + 0.5 - h / 2.0;
  const double d = std::sqrt(dx * dx + dy * dy) / (w / 2.0);
  if (d >= 1) return 0;
  const uint32_t a = static_cast<uint32_t>(255 * std::min(1.0, (1 - d) * 3));
  return (a << 24) | (d < 0.5 ? 0xFFFFFFu : 0xFF3060u);
}

// The field is fully opaque. Green comes from x*3 and wraps about every 86 columns; blue comes
// from y and wraps every 256 rows.
uint32_t Field(int x, int y, int, int) {
  return 0xFF000000u | static_cast<uint32_t>((x * 3) & 0xFF) << 8 | static_cast<uint32_t>(y & 0xFF);
}

}  // namespace

int main(int argc, char** argv) {
  int frames = 200;
  std::string only;
  // "--only" takes the next argument as its group. Any other argument is read with atoi and
  // clamped to at least 1, so a word that isn't a number gives 1 frame. A trailing "--only" is
  // also read as a frame count. An unknown group draws the field alone.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc)
      only = argv[++i];
    else
      frames = std::max(1, std::atoi(argv[i]));
  }
  const fs::path folder = fs::temp_directory_path() / ("qv-bench-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const std::string bulletPath = (folder / "bullet.png").string();
  const std::string smokePath = (folder / "smoke.png").string();
  const std::string fieldPath = (folder / "field.png").string();
  if (!WritePng(bulletPath, 16, 16, Round) || !WritePng(smokePath, 32, 32, Round) ||
      !WritePng(fieldPath, 480, 960, Field)) {
    std::fprintf(stderr, "cannot write the benchmark's pictures\n");
    return 1;
  }
  headless::Enable(headless::Config{});
  if (PlatformInit() != 0) return 1;
  const ImageHandle bullet = LoadImage(bulletPath.c_str());
  const ImageHandle smoke = LoadImage(smokePath.c_str());
  const ImageHandle field = LoadImage(fieldPath.c_str());
  SetFontSize(25);
  const bool all = only.empty();

  // This clock counts only this thread's CPU time, in milliseconds.
  auto cpuMs = [] {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
  };
  std::vector<double> times, walls;
  for (int f = 0; f < frames; ++f) {
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = cpuMs();
    ClearScreen();
    // The 960-row field scrolls up one pixel per frame and wraps every 480 frames, so the window
    // is always covered.
    DrawImage(50, -(f % 480), field, 0);
    if (all || only == "smoke") {
      for (int i = 0; i < 60; ++i) {
        // Blend alpha runs from 40 to 239. The scale goes from 0.42 when i%16==0 up to 0.42+15*0.4
        // = 6.42 when i%16==15.
        SetBlend(1, 40 + (i * 7) % 200);
        DrawImageRotated(60 + (i * 37) % 460, (i * 53 + f) % 480, 0.42 + (i % 16) * 0.4,
                         i * 0.3 + f * 0.05, smoke, 1, 0);
      }
    }
    if (all || only == "items") {
      SetBlend(0, 100);
      for (int i = 0; i < 2500; ++i)
        DrawImageRotated(50 + (i * 13) % 480, (i * 7 + f * 3) % 480, 1.0, 0.0, bullet, 1, 0);
    }
    if (all || only == "bullets") {
      SetBlend(1, 200);
      for (int i = 0; i < 3000; ++i) {
        // Every tenth bullet is drawn at 1.4 scale, and every seventh gets 1 as its last argument.
        const double scale = i % 10 == 0 ? 1.4 : 1.0;
        DrawImageRotated(50 + (i * 31) % 480, (i * 17 + f * 2) % 480, scale, i * 0.011 + f * 0.02,
                         bullet, 1, i % 7 == 0);
      }
    }
    // Resetting here means the text, and the next frame's ClearScreen and field, are drawn with
    // blend (0, 100).
    SetBlend(0, 100);
    if (all || only == "text") {
      for (int i = 0; i < 40; ++i) DrawTextF(540, (i * 12) % 480, -1, "%d", (f + i) % 50);
    }
    Flip();
    // The time includes Flip.
    times.push_back(cpuMs() - cpuStart);
    walls.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  PlatformEnd();
  fs::remove_all(folder);
  // The vector is sorted in place, then the median is v[n/2] and the 95th percentile is
  // v[n*95/100]. With 200 frames those are indexes 100 and 190. frames is at least 1, so v is
  // never empty.
  auto report = [&](const char* what, std::vector<double>& v) {
    std::sort(v.begin(), v.end());
    double sum = 0;
    for (double t : v) sum += t;
    std::printf("%s %s: %d frames, mean %.2f ms, median %.2f ms, 95th %.2f ms, worst %.2f ms\n",
                all ? "all" : only.c_str(), what, frames, sum / frames, v[v.size() / 2],
                v[v.size() * 95 / 100], v.back());
  };
  report("cpu", times);
  report("wall", walls);
  return 0;
}
