// quillvane_scene_check: draws one fixed scene (pictures with alpha and a
// black key, rotated and mirrored sprites, blended shapes, Japanese text)
// either headless or in a real window, and saves what was drawn as PNG.
// xvfb-compare.sh runs both and compares the pictures pixel by pixel.
//
//   quillvane_scene_check --headless OUT.png
//   quillvane_scene_check --window OUT.png     (needs a display, e.g. Xvfb)
//   quillvane_scene_check --compare A.png B.png
#include <SDL.h>
#include <SDL_image.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/platform_headless.h"
#include "platform/platform_internal.h"

namespace fs = std::filesystem;

namespace {

// The pixels are copied because the surface only borrows a non-const buffer. The copy outlives the
// surface, which is freed before return. The pitch of w*4 means the rows must be tightly packed.
bool SavePixels(const std::vector<uint32_t>& px, int w, int h, const std::string& path) {
  std::vector<uint32_t> copy = px;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(copy.data(), w, h, 32, w * 4,
                                                      SDL_PIXELFORMAT_ARGB8888);
  if (!s) return false;
  const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

// The surface is filled pixel by pixel, with the row address taken from pitch. When bmp is set,
// the picture goes through RGB24 before saving, so its alpha is dropped and the BMP is fully
// opaque. The function returns false if creating, converting or saving fails.
bool WritePicture(const std::string& path, int w, int h, bool bmp, uint32_t (*pixel)(int, int)) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return false;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x] = pixel(x, y);
  bool ok;
  if (bmp) {
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0);
    ok = rgb && SDL_SaveBMP(rgb, path.c_str()) == 0;
    if (rgb) SDL_FreeSurface(rgb);
  } else {
    ok = IMG_SavePNG(s, path.c_str()) == 0;
  }
  SDL_FreeSurface(s);
  return ok;
}

// A round sprite with a soft edge and a marked "front" so turns show.
uint32_t Sprite(int x, int y) {
  // The centre is 15.5 on a 32x32 grid. Alpha is 255 inside radius 12 and falls linearly to 0 at
  // 15, so d=13.5 gives 255*1.5/3 = 127. Rows below 24 are yellow; above them the left half is
  // blue and the right half is pink, so turns and mirroring change the picture.
  const double dx = x - 15.5, dy = y - 15.5, d = std::sqrt(dx * dx + dy * dy);
  if (d > 15) return 0;
  const uint32_t a = d > 12 ? static_cast<uint32_t>(255 * (15 - d) / 3) : 255;
  const uint32_t rgb = y > 24 ? 0xFFFF40u : (x < 16 ? 0x40A0FFu : 0xFF4080u);
  return (a << 24) | rgb;
}

// A BMP with a black background (the key) and a near-black outline.
uint32_t Keyed(int x, int y) {
  // A 4-pixel pure-black border surrounds a one-pixel outline of 0xFF010101, one step above black.
  // The inside is a gradient: at x=20, y=10 the red is 100, the green 80 and the blue 0x80.
  if (x < 4 || y < 4 || x >= 44 || y >= 28) return 0xFF000000u;
  if (x == 4 || y == 4 || x == 43 || y == 27) return 0xFF010101u;
  return 0xFF000000u | static_cast<uint32_t>(x * 5) << 16 | static_cast<uint32_t>(y * 8) << 8 | 0x80u;
}

void DrawScene(const std::string& folder) {
  // These names must match the files main writes into the same folder. They also run non-ASCII
  // paths through LoadImage.
  const std::string spritePath = folder + "/スプライト.png";
  const std::string keyedPath = folder + "/黒キー.bmp";
  const ImageHandle sprite = LoadImage(spritePath.c_str());
  const ImageHandle keyed = LoadImage(keyedPath.c_str());
  ClearScreen();
  DrawBox(50, 0, 530, 480, MakeColour(30, 60, 40), 1);
  for (int i = 0; i < 12; ++i) DrawLine(50, i * 40, 530, i * 40 + 20, MakeColour(90, 90, 160), 1);
  DrawBox(530, 0, 640, 480, MakeColour(0, 0, 0), 1);
  DrawBox(195, 440, 95, 460, MakeColour(255, 200, 0), 1);  // reversed corners
  DrawBox(100, 300, 200, 340, -1, 0);
  SetBlend(1, 120);
  DrawCircle(300, 200, 60, MakeColour(255, 80, 80), 1);
  DrawCircle(300, 200, 90, -1, 0);
  SetBlend(1, 4193);
  // The keyed picture is drawn twice, once at y=20 and once at y=60, differing only in the last
  // argument, so both results are compared.
  DrawImage(60, 20, keyed, 1);
  DrawImage(60, 60, keyed, 0);
  SetBlend(0, 100);
  for (int i = 0; i < 24; ++i) {
    // There are 24 sprites on a 6-column grid spaced 70 apart. For i=7 the scale is 0.5+2*0.35-1.6
    // = -0.4, a negative scale. Sprites with i%4==1 get their own blend, for example 60+5*8 = 100
    // for i=5, and the blend is reset after every sprite. The last argument alternates with i%2.
    const double angle = i * 0.37 + (i % 3) * 18.0;
    const double scale = 0.5 + (i % 5) * 0.35 - (i == 7 ? 1.6 : 0);
    if (i % 4 == 1) SetBlend(1, 60 + i * 8);
    DrawImageRotated(120 + (i % 6) * 70, 120 + (i / 6) * 70, scale, angle, sprite, 1, i % 2);
    SetBlend(0, 100);
  }
  SetFontSize(25);
  // The text mixes full-width characters with a trailing tab.
  DrawText(60, 400, "ＳＴＡＧＥ　ＣＬＥＡＲ！！\t", MakeColour(255, 255, 0));
  SetFontSize(18);
  SetBlend(1, 160);
  // %013d pads the number to 13 digits, giving "Score:0000001234567".
  DrawTextF(540, 10, -1, "Score:%013d", 1234567);
  DrawTextF(540, 40, MakeColour(0, 255, 255), "残り残機：%d", 3);
  SetBlend(0, 100);
}

// The result is 0 when the pictures are identical, 1 when the sizes or any pixels differ, and 2
// when either file can't be read. Both pictures go through ARGB8888 so their stored formats don't
// matter. Only the low 24 bits are compared, so alpha is ignored. maxDelta is the largest
// single-channel difference among the differing pixels.
int Compare(const char* a, const char* b) {
  SDL_Surface* sa = IMG_Load(a);
  SDL_Surface* sb = IMG_Load(b);
  if (!sa || !sb) {
    std::fprintf(stderr, "cannot read %s or %s\n", a, b);
    return 2;
  }
  SDL_Surface* ca = SDL_ConvertSurfaceFormat(sa, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_Surface* cb = SDL_ConvertSurfaceFormat(sb, SDL_PIXELFORMAT_ARGB8888, 0);
  if (ca->w != cb->w || ca->h != cb->h) {
    std::printf("sizes differ: %dx%d vs %dx%d\n", ca->w, ca->h, cb->w, cb->h);
    return 1;
  }
  long differing = 0, maxDelta = 0;
  for (int y = 0; y < ca->h; ++y)
    for (int x = 0; x < ca->w; ++x) {
      const uint32_t pa = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(ca->pixels) + y * ca->pitch)[x];
      const uint32_t pb = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(cb->pixels) + y * cb->pitch)[x];
      if ((pa & 0xFFFFFF) == (pb & 0xFFFFFF)) continue;
      ++differing;
      for (int sh = 0; sh < 24; sh += 8)
        maxDelta = std::max<long>(maxDelta, std::labs(static_cast<long>((pa >> sh) & 0xFF) -
                                                      static_cast<long>((pb >> sh) & 0xFF)));
    }
  std::printf("%dx%d pixels compared, %ld differ (largest channel difference %ld)\n", ca->w, ca->h,
              differing, maxDelta);
  return differing == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--compare") == 0) return Compare(argv[2], argv[3]);
  if (argc != 3 || (std::strcmp(argv[1], "--headless") != 0 && std::strcmp(argv[1], "--window") != 0)) {
    std::fprintf(stderr, "usage: %s --headless|--window OUT.png | --compare A.png B.png\n", argv[0]);
    return 2;
  }
  const bool window = std::strcmp(argv[1], "--window") == 0;
  // The folder name includes the process id, so runs at the same time get separate folders.
  const fs::path folder = fs::temp_directory_path() / ("qv-scene-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  if (!WritePicture((folder / "スプライト.png").string(), 32, 32, false, Sprite) ||
      !WritePicture((folder / "黒キー.bmp").string(), 48, 32, true, Keyed)) {
    std::fprintf(stderr, "cannot write the scene's pictures\n");
    return 1;
  }
  // Only the --headless run turns on the headless platform, and it does so before PlatformInit.
  if (!window) headless::Enable(headless::Config{});
  SetWindowed(1);
  AllowWindowResize(0, 1);
  SetWindowTitle("Quillvane scene check");
  if (PlatformInit() != 0) {
    std::fprintf(stderr, "cannot start the platform: %s\n", SDL_GetError());
    return 1;
  }
  DrawToBackBuffer(-2);
  DrawScene(folder.string());
  Flip();
  bool ok;
  if (window) {
    // The window gets five message pumps 20 ms apart, about 100 ms in all, before its pixels are
    // read back.
    for (int i = 0; i < 5; ++i) {
      PumpMessages();
      SDL_Delay(20);
    }
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    ok = qvp::ReadWindowPixels(px, w, h) && SavePixels(px, w, h, argv[2]);
  } else {
    ok = headless::SaveScreenshot(argv[2]);
  }
  PlatformEnd();
  // The temporary folder is removed after PlatformEnd, whether or not the save worked.
  fs::remove_all(folder);
  if (!ok) std::fprintf(stderr, "cannot save %s\n", argv[2]);
  return ok ? 0 : 1;
}
