// Light-dark edges that keep a sprite readable on every floor. The floors run
// from the dark cutting mat to the pale desk top and the clouds over them, and
// a sprite whose rim sits at one lightness vanishes on the floor of that
// lightness however bright its colour. A rim of one dark and one light pixel
// ring stands out on any of them: on a dark floor the light ring carries it,
// on a light one the dark ring.
//
// Both work on the finished pixels of the picture being drawn, counting a
// pixel as drawn where it is at least half opaque (as the BMP writer does).
#include <algorithm>
#include <cmath>
#include <vector>

#include "mediagen.h"

namespace mediagen {

namespace {

struct Pixels {
  uint32_t* data;
  int w, h, stride;  // stride in pixels
  uint32_t& At(int x, int y) { return data[size_t(y) * size_t(stride) + size_t(x)]; }
  bool Drawn(int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && (At(x, y) >> 24) >= 128; }
};

Pixels Open(cairo_t* cr) {
  cairo_surface_t* s = cairo_get_target(cr);
  cairo_surface_flush(s);
  return {reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s)), cairo_image_surface_get_width(s),
          cairo_image_surface_get_height(s), cairo_image_surface_get_stride(s) / 4};
}

void Close(cairo_t* cr) { cairo_surface_mark_dirty(cairo_get_target(cr)); }

// Un-premultiplied colour of a pixel, and an opaque pixel of a colour.
Rgb ColourOf(uint32_t px) {
  const double a = (px >> 24) / 255.0;
  if (a <= 0) return Rgb{0, 0, 0};
  return Rgb{((px >> 16) & 255) / 255.0 / a, ((px >> 8) & 255) / 255.0 / a, (px & 255) / 255.0 / a};
}

uint32_t Opaque(Rgb c) {
  auto q = [](double v) { return uint32_t(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5); };
  return 0xff000000u | (q(c.r) << 16) | (q(c.g) << 8) | q(c.b);
}

// CIE lightness L* (0 black .. 100 white) of a colour.
double Lightness(Rgb c) {
  auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  const double y = 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
  return y > 0.008856 ? 116 * std::cbrt(y) - 16 : 903.3 * y;
}

// Whether a drawn pixel touches the undrawn outside (or the picture's border)
// among its eight neighbours.
bool OnRim(Pixels& p, int x, int y) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if ((dx || dy) && !p.Drawn(x + dx, y + dy)) return true;
  return false;
}

}  // namespace

void DarkLightEdge(cairo_t* cr, double lightness) {
  Pixels p = Open(cr);
  // 0 undrawn, 1 the outer ring, 2 the ring inside it, 3 the rest
  std::vector<uint8_t> ring(size_t(p.w) * size_t(p.h), 0);
  auto R = [&](int x, int y) -> uint8_t& { return ring[size_t(y) * size_t(p.w) + size_t(x)]; };
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x)
      if (p.Drawn(x, y)) R(x, y) = OnRim(p, x, y) ? 1 : 3;
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x) {
      if (R(x, y) != 3) continue;
      for (int dy = -1; dy <= 1 && R(x, y) == 3; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          if (x + dx >= 0 && y + dy >= 0 && x + dx < p.w && y + dy < p.h && R(x + dx, y + dy) == 1) {
            R(x, y) = 2;
            break;
          }
    }
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x) {
      const Rgb c = ColourOf(p.At(x, y));
      if (R(x, y) == 1) p.At(x, y) = Opaque(Mix(c, kInk, 0.85));
      else if (R(x, y) == 2) {
        // as little white as reaches the lightness: yellows and cyans keep
        // their colour, reds and blues turn pastel
        double t = 0;
        while (t < 1 && Lightness(Lighter(c, t)) < lightness) t += 0.05;
        p.At(x, y) = Opaque(Lighter(c, std::min(t, 1.0)));
      }
    }
  Close(cr);
}

void LightHalo(cairo_t* cr, Rgb halo, double radius) {
  Pixels p = Open(cr);
  std::vector<uint8_t> drawn(size_t(p.w) * size_t(p.h));
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x) drawn[size_t(y) * size_t(p.w) + size_t(x)] = p.Drawn(x, y);
  const int r = int(radius + 0.5);
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x) {
      if (drawn[size_t(y) * size_t(p.w) + size_t(x)]) continue;
      bool near = false;
      for (int dy = -r; dy <= r && !near; ++dy)
        for (int dx = -r; dx <= r && !near; ++dx) {
          const int xx = x + dx, yy = y + dy;
          near = xx >= 0 && yy >= 0 && xx < p.w && yy < p.h && drawn[size_t(yy) * size_t(p.w) + size_t(xx)] &&
                 dx * dx + dy * dy <= radius * radius + 0.5;
        }
      if (near) p.At(x, y) = Opaque(halo);
    }
  Close(cr);
}

}  // namespace mediagen
