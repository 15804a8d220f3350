// Stage scenery: floors, desks, the cutting mat, notebooks, clouds and smoke.
// Every layer that the stages repeat tiles at the period the stage uses: the
// last row of a tile continues into its first.
#include <algorithm>
#include <cmath>

#include "mediagen.h"
#include "pictures.h"

namespace mediagen {

void PaintPixels(cairo_t* cr, const std::function<Rgb(int x, int y)>& colourAt) {
  cairo_surface_t* s = cairo_get_target(cr);
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Rgb c = colourAt(x, y);
      auto q = [](double v) { return uint32_t(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5); };
      *reinterpret_cast<uint32_t*>(data + y * stride + x * 4) =
          0xff000000u | (q(c.r) << 16) | (q(c.g) << 8) | q(c.b);
    }
  cairo_surface_mark_dirty(s);
}

Rgb WoodAt(int x, int y, int w, int period, Rgb light, Rgb dark, uint32_t seed, double plank) {
  int yy = ((y % period) + period) % period;
  // grain: stretched noise along y, bent by a slow wobble
  double u = x / double(w), v = yy / double(period);
  double wobble = Fbm(u * 6, v * 2, 6, 2, seed + 7, 3) * 0.9;
  double g = Fbm(u * 48 + wobble * 6, v * 4, 48, 4, seed, 4);
  double rings = 0.5 + 0.5 * std::sin((g * 9 + u * 40) * M_PI);
  double t = 0.55 * rings + 0.45 * Fbm(u * 96, v * 24, 96, 24, seed + 3, 2);
  Rgb c = Mix(light, dark, t * 0.7);
  if (plank > 0) {  // seams between planks
    double px = std::fmod(x, plank);
    if (px < 1.5 || px > plank - 1.0) c = Darker(c, 0.35);
  }
  return c;
}

namespace {

// The floorboards: planks along y with staggered end joints, 230-row period;
// dark, low-contrast wood so that the bullets are the brightest things on it.
void Floor(cairo_t* cr, int w, int) {
  const int period = 230, plank = 60;
  PaintPixels(cr, [&](int x, int y) {
    int yy = y % period;
    int col = x / plank;
    Rgb c = WoodAt(x, y, w, period, C(144, 108, 74), C(70, 48, 30), 11, plank);
    // each plank a touch different, and an end joint at its own height
    double tone = (Hash(uint32_t(col) + 900) % 100) / 100.0;
    c = Mix(c, C(100, 72, 48), tone * 0.25);
    int joint = int(Hash(uint32_t(col) + 77) % period);
    if (std::abs(yy - joint) < 1 || std::abs(yy - joint) > period - 1) c = Darker(c, 0.4);
    return c;
  });
}

// The desk top: birch in the shade, dark and calm so that every bullet reads
// over it, with faint scratches; 270-row period.
void DeskTop(cairo_t* cr, int w, int h) {
  PaintPixels(cr, [&](int x, int y) { return WoodAt(x, y, w, 270, C(152, 126, 96), C(104, 80, 56), 21, 0); });
  // pencil marks and scratches, drawn at y and y - h so they wrap
  for (int i = 0; i < 14; ++i) {
    uint32_t r = Hash(uint32_t(i) + 4000);
    double x = 20 + r % 440, y = (r >> 9) % 270, len = 20 + (r >> 18) % 60, a = ((r >> 24) % 60 - 30) * M_PI / 180;
    for (int k = -1; k <= 1; ++k) {
      cairo_move_to(cr, x, y + k * h);
      cairo_line_to(cr, x + len * std::cos(a), y + k * h + len * std::sin(a));
    }
    SetRgb(cr, (i % 3) ? C(100, 78, 56) : C(80, 80, 94), 0.35);
    cairo_set_line_width(cr, (i % 3) ? 1.0 : 1.6);
    cairo_stroke(cr);
  }
}

// The desk's front edge and the shadow it throws on the floor.
void DeskFront(cairo_t* cr, int w, int) {
  cairo_pattern_t* sh = cairo_pattern_create_linear(0, 40, 0, 150);
  cairo_pattern_add_color_stop_rgba(sh, 0, 0.05, 0.03, 0.05, 0.55);
  cairo_pattern_add_color_stop_rgba(sh, 1, 0.05, 0.03, 0.05, 0.0);
  cairo_rectangle(cr, 0, 40, w, 110);
  cairo_set_source(cr, sh);
  cairo_fill(cr);
  cairo_pattern_destroy(sh);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, 42);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.98, 0.9, 0.74);
  cairo_pattern_add_color_stop_rgb(p, 0.2, 0.86, 0.7, 0.5);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.55, 0.38, 0.22);
  cairo_rectangle(cr, 0, 0, w, 42);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  SetRgb(cr, C(70, 44, 24));
  cairo_rectangle(cr, 0, 40, w, 3);
  cairo_fill(cr);
  // the steel frame of a school desk at the corners
  for (int side = 0; side < 2; ++side) {
    double x = side ? w - 34 : 10;
    RoundRect(cr, x, 43, 24, 24, 4);
    FillStroke(cr, C(150, 156, 170), 2);
  }
}

// A dark green cutting mat with its grid: 960-row period (grid of 20 and
// 80). Dark enough that the mint and green bullets stay clear of it even
// where the grid lines cross under them.
void CuttingMat(cairo_t* cr, int w, int h) {
  PaintPixels(cr, [&](int x, int y) {
    double n = Fbm(x / 480.0 * 24, y / 960.0 * 48, 24, 48, 31, 3);
    return Mix(C(24, 84, 64), C(17, 68, 53), n);
  });
  cairo_set_line_width(cr, 1);
  SetRgb(cr, C(120, 200, 170), 0.3);
  for (int x = 10; x < w; x += 20) {
    cairo_move_to(cr, x + 0.5, 0);
    cairo_line_to(cr, x + 0.5, h);
  }
  for (int y = 10; y < h; y += 20) {
    cairo_move_to(cr, 0, y + 0.5);
    cairo_line_to(cr, w, y + 0.5);
  }
  cairo_stroke(cr);
  SetRgb(cr, C(190, 240, 220), 0.45);
  cairo_set_line_width(cr, 1.5);
  for (int x = 50; x < w; x += 80) {
    cairo_move_to(cr, x, 0);
    cairo_line_to(cr, x, h);
  }
  for (int y = 50; y < h; y += 80) {
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, w, y);
  }
  cairo_stroke(cr);
  // diagonal cutting guides, each one running through whole periods
  SetRgb(cr, C(190, 240, 220), 0.25);
  for (int k = -2; k <= 2; ++k) {
    cairo_move_to(cr, 50 + k * 480.0, 0);
    cairo_line_to(cr, 50 + k * 480.0 + h / 2.0, h);
  }
  cairo_stroke(cr);
  for (int y = 50, n = 1; y < h; y += 80, ++n) {
    Text(cr, std::to_string(n), 4, y - 16, 11, C(200, 245, 225), false);
    Text(cr, std::to_string(n), w - 18, y - 16, 11, C(200, 245, 225), false);
  }
}

void Notebook(cairo_t* cr, int w, int h, Rgb cover, bool open, const char* label) {
  cairo_save(cr);
  RoundRect(cr, 6, 6, w - 6, h - 6, 6);
  SetRgb(cr, C(0, 0, 0), 0.3);
  cairo_fill(cr);
  RoundRect(cr, 1, 1, w - 8, h - 8, 5);
  if (open) {
    FillStroke(cr, C(252, 250, 240), 2);
    cairo_set_line_width(cr, 1);
    SetRgb(cr, C(120, 160, 220), 0.8);
    for (double y = 40; y < h - 12; y += 16) {
      cairo_move_to(cr, 20, y);
      cairo_line_to(cr, w - 12, y);
    }
    cairo_stroke(cr);
    SetRgb(cr, C(230, 80, 80), 0.8);
    cairo_move_to(cr, 44, 8);
    cairo_line_to(cr, 44, h - 10);
    cairo_stroke(cr);
    // spiral binding along the left
    for (double y = 16; y < h - 16; y += 18) {
      cairo_arc(cr, 10, y, 5, 0, 2 * M_PI);
      cairo_set_line_width(cr, 2.5);
      SetRgb(cr, C(150, 150, 165));
      cairo_stroke(cr);
    }
    // a few pencil scribbles
    SetRgb(cr, C(90, 90, 100), 0.8);
    cairo_set_line_width(cr, 1.3);
    for (int i = 0; i < 6; ++i) {
      double y = 36 + i * 32, len = 60 + (Hash(uint32_t(i) + 70) % 120);
      cairo_move_to(cr, 52, y);
      for (double x = 52; x < 52 + len && x < w - 16; x += 6) cairo_line_to(cr, x, y - 3 + (Hash(uint32_t(x) + i) % 5));
      cairo_stroke(cr);
    }
  } else {
    BeginClip(cr);
    ShadeBox(cr, 1, 1, w - 8, h - 8, cover, 0.25);
    SetRgb(cr, Darker(cover, 0.35));
    cairo_rectangle(cr, 1, 1, 18, h);
    cairo_fill(cr);
    EndClip(cr);
    cairo_set_line_width(cr, 2);
    SetRgb(cr, kInk);
    cairo_stroke(cr);
    RoundRect(cr, 50, 60, w - 90, 70, 4);
    FillStroke(cr, C(252, 250, 240), 1.5);
    Text(cr, label, 60, 78, 26, C(40, 40, 60), true);
  }
  cairo_restore(cr);
}

// Clutter lying on the desk of stage 1: paper and binder clips, faded notes,
// paper scraps, pencil stubs and graphite smudges. All dull and none round:
// nothing on the desk may look like a bullet or an item.
void DeskClutter(cairo_t* cr, int w, int h) {
  for (int i = 0; i < 46; ++i) {
    uint32_t r = Hash(uint32_t(i) * 31 + 12345);
    double x = 30 + r % (w - 60), y = 60 + double((r >> 8) % uint32_t(h - 120));
    double a = (r >> 20) % 360 * M_PI / 180;
    int kind = int((r >> 28) % 6);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, a);
    // soft shadow first
    cairo_save(cr);
    cairo_translate(cr, 4, 5);
    SetRgb(cr, C(40, 20, 10), 0.25);
    switch (kind) {
      case 0: RoundRect(cr, -9, -22, 18, 44, 8); break;
      case 1: cairo_rectangle(cr, -10, -7, 20, 14); break;
      case 2: cairo_rectangle(cr, -30, -30, 60, 60); break;
      case 3: cairo_rectangle(cr, -13, -10, 27, 20); break;
      case 4: RoundRect(cr, -4, -50, 8, 100, 3); break;
      default: break;  // a smudge throws no shadow
    }
    cairo_fill(cr);
    cairo_restore(cr);
    switch (kind) {
      case 0: {  // paper clip
        RoundRect(cr, -7, -20, 14, 40, 7);
        RoundRect(cr, -4, -14, 8, 28, 4);
        cairo_set_line_width(cr, 2);
        SetRgb(cr, C(170, 176, 190));
        cairo_stroke(cr);
        break;
      }
      case 1: {  // a binder clip: dark, square, nothing like a round bullet
        RoundRect(cr, -10, -7, 20, 14, 2);
        FillStroke(cr, C(46, 46, 54), 1.5);
        cairo_set_line_width(cr, 1.5);
        SetRgb(cr, C(104, 106, 114));
        cairo_move_to(cr, -6, -7);
        cairo_line_to(cr, -4, -17);
        cairo_line_to(cr, 4, -17);
        cairo_line_to(cr, 6, -7);
        cairo_stroke(cr);
        break;
      }
      case 2: {  // sticky note, faded
        cairo_rectangle(cr, -28, -28, 56, 56);
        FillStroke(cr, (r & 2) ? C(150, 142, 92) : C(150, 116, 118), 1);
        SetRgb(cr, C(90, 80, 66), 0.6);
        cairo_set_line_width(cr, 1);
        for (int k = 0; k < 3; ++k) {
          cairo_move_to(cr, -20, -10 + k * 10);
          cairo_line_to(cr, 18 - k * 8, -10 + k * 10);
        }
        cairo_stroke(cr);
        break;
      }
      case 3: {  // a torn paper scrap: angular and dull, never a disc
        cairo_move_to(cr, -14, -9);
        cairo_line_to(cr, 12, -12);
        cairo_line_to(cr, 15, 6);
        cairo_line_to(cr, 2, 11);
        cairo_line_to(cr, -12, 8);
        cairo_close_path(cr);
        FillStroke(cr, C(132, 128, 118), 1.0, C(80, 72, 60));
        break;
      }
      case 4: {  // a pencil stub lying flat
        cairo_scale(cr, 0.8, 0.8);
        Pencil(cr, 110, 10, (r & 4) ? C(50, 90, 62) : C(140, 120, 50), true, (r & 8) != 0);
        break;
      }
      default: {  // graphite smudges: dark streaks, unlike the bright shaving bullets
        SetRgb(cr, C(60, 58, 64), 0.5);
        cairo_set_line_width(cr, 3);
        for (int k = 0; k < 3; ++k) {
          cairo_move_to(cr, -14, k * 5 - 5);
          cairo_curve_to(cr, -4, k * 5 - 9, 4, k * 5 - 1, 14, k * 5 - 6);
        }
        cairo_stroke(cr);
        break;
      }
    }
    cairo_restore(cr);
  }
}

void ObliqueDesk(cairo_t* cr, int w, int h, bool reversed) {
  if (reversed) {
    cairo_translate(cr, w, 0);
    cairo_scale(cr, -1, 1);
  }
  // the underside: a steel frame and the book box, seen slanting
  double sk = 40;
  cairo_move_to(cr, 10, 70);
  cairo_line_to(cr, w - 10 - sk, 40);
  cairo_line_to(cr, w - 10, h - 70);
  cairo_line_to(cr, 10 + sk, h - 40);
  cairo_close_path(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, h);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.86, 0.68, 0.46);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.66, 0.48, 0.3);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  cairo_set_line_width(cr, 6);
  SetRgb(cr, C(140, 146, 160));
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 2);
  SetRgb(cr, kInk);
  cairo_stroke(cr);
  // the book box under the top
  cairo_move_to(cr, 40, 110);
  cairo_line_to(cr, w - 50 - sk, 86);
  cairo_line_to(cr, w - 44, 240);
  cairo_line_to(cr, 40 + sk * 0.6, 262);
  cairo_close_path(cr);
  FillStroke(cr, C(120, 126, 140), 2);
  cairo_move_to(cr, 52, 124);
  cairo_line_to(cr, w - 60 - sk, 102);
  cairo_line_to(cr, w - 56, 228);
  cairo_line_to(cr, 52 + sk * 0.6, 248);
  cairo_close_path(cr);
  FillStroke(cr, C(62, 64, 76), 1.5);
  // books in the box
  for (int i = 0; i < 4; ++i) {
    RoundRect(cr, 70 + i * 30, 130 + i * 4, 24, 90, 3);
    FillStroke(cr, i % 2 ? C(200, 70, 60) : C(60, 110, 200), 1.2);
  }
}

// Corridor linoleum in dim grey-green tiles: darker and calmer than anything
// that flies over it.
void Linoleum(cairo_t* cr, int w, int h) {
  PaintPixels(cr, [&](int x, int y) {
    double n = Fbm(x / 480.0 * 64, y / 240.0 * 32, 64, 32, 51, 3);
    int tx = x / 120, ty = y / 120;
    Rgb base = ((tx + ty) % 2) ? C(98, 112, 106) : C(90, 104, 98);
    Rgb c = Mix(base, C(72, 84, 78), n * 0.5);
    uint32_t speck = Hash(uint32_t(x) * 977 + uint32_t(y) * 131 + 9);
    if (speck % 97 == 0) c = C(66, 74, 70);
    if (speck % 113 == 0) c = C(128, 134, 130);
    int gx = x % 120, gy = y % 120;
    // grout on both sides of every tile edge, so the picture's own edges match
    if (gx < 1 || gx > 118 || gy < 1 || gy > 118) c = Darker(c, 0.25);
    // wax shine along the corridor
    double shine = std::exp(-std::pow((x - 240) / 90.0, 2));
    return Lighter(c, 0.06 * shine);
  });
  (void)w;
  (void)h;
}

void Fluorescent(cairo_t* cr, int w, int h) {
  cairo_translate(cr, w / 2.0, h / 2.0);
  RoundRect(cr, -8, -118, 16, 236, 7);
  cairo_pattern_t* p = cairo_pattern_create_linear(-8, 0, 8, 0);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.7, 0.85, 0.95);
  cairo_pattern_add_color_stop_rgb(p, 0.45, 1, 1, 1);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.75, 0.88, 0.98);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  cairo_set_line_width(cr, 1.5);
  SetRgb(cr, C(120, 140, 160));
  cairo_stroke(cr);
  for (int s = -1; s <= 1; s += 2) {
    cairo_rectangle(cr, -9, s * 112 - 6, 18, 12);
    FillStroke(cr, C(200, 204, 214), 1.2);
  }
}

void Clouds(cairo_t* cr, int w, int h, int px, int py, double density, uint32_t seed, double alpha) {
  cairo_surface_t* s = cairo_get_target(cr);
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      double u = x / double(w) * px, v = y / double(h) * py;
      double n = Fbm(u, v, px, py, seed, 5);
      double a = std::clamp((n - density) * 4.0, 0.0, 1.0) * alpha;
      // shade the undersides: lighter toward the top of each puff
      double n2 = Fbm(u + 0.15, v + 0.25, px, py, seed, 5);
      double shade = std::clamp(0.85 + (n - n2) * 2.5, 0.6, 1.0);
      // Dusk clouds, slate grey: even where banks pile up they stay darker
      // than every bullet that flies over them (lightness 34 at the tops).
      double r = 0.31 * shade, g = 0.32 * shade, b = 0.36 * shade;
      uint32_t A = uint32_t(a * 255 + 0.5);
      auto q = [&](double c) { return uint32_t(std::clamp(c, 0.0, 1.0) * A + 0.5); };
      *reinterpret_cast<uint32_t*>(data + y * stride + x * 4) = (A << 24) | (q(r) << 16) | (q(g) << 8) | q(b);
    }
  cairo_surface_mark_dirty(s);
}

void Smoke(cairo_t* cr, int w, int h) {
  cairo_surface_t* s = cairo_get_target(cr);
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      double n = Fbm(x / double(w) * 16, y / double(h) * 10, 16, 10, 61, 5);
      double a = std::clamp((n - 0.35) * 2.2, 0.0, 1.0);
      uint32_t A = uint32_t(a * 255 + 0.5);
      double c = 0.35 + 0.3 * n;
      uint32_t q = uint32_t(c * A + 0.5);
      *reinterpret_cast<uint32_t*>(data + y * stride + x * 4) = (A << 24) | (q << 16) | (q << 8) | q;
    }
  cairo_surface_mark_dirty(s);
}

// Dirty concrete slab with a grout border, so any quarter turn still fits.
void DirtyFloor(cairo_t* cr, int w, int h) {
  PaintPixels(cr, [&](int x, int y) {
    double n = Fbm(x / 160.0 * 8, y / 160.0 * 8, 8, 8, 71, 4);
    double stain = Fbm(x / 160.0 * 3, y / 160.0 * 3, 3, 3, 73, 3);
    Rgb c = Mix(C(96, 90, 80), C(70, 64, 56), n);
    if (stain > 0.62) c = Mix(c, C(58, 48, 40), std::min(1.0, (stain - 0.62) * 5));
    int ex = std::min(x, w - 1 - x), ey = std::min(y, h - 1 - y);
    if (std::min(ex, ey) < 2) c = C(48, 44, 40);
    else if (std::min(ex, ey) < 4) c = Darker(c, 0.15);
    return c;
  });
}

}  // namespace

void AddSceneryPictures(std::vector<PictureSpec>& v) {
  v.push_back({"フローリング.png", 480, 256, Floor});
  v.push_back({"机(天板).png", 480, 270, DeskTop});
  v.push_back({"机(正向).png", 480, 300, DeskFront});
  v.push_back({"ステージ１背景。.png", 480, 960, CuttingMat});
  v.push_back({"背景・ノート2.png", 260, 360, [](cairo_t* cr, int w, int h) {
                 Notebook(cr, w, h, C(60, 120, 200), true, "");
               }});
  v.push_back({"背景・ノート3.png", 240, 360, [](cairo_t* cr, int w, int h) {
                 Notebook(cr, w, h, C(230, 120, 50), false, "さんすう");
               }});
  v.push_back({"ステージ１のマップ.png", 480, 2500, DeskClutter});
  v.push_back({"机・斜め(下面).png", 240, 420, [](cairo_t* cr, int w, int h) { ObliqueDesk(cr, w, h, false); }});
  v.push_back({"机・斜め逆(下面).png", 240, 420, [](cairo_t* cr, int w, int h) { ObliqueDesk(cr, w, h, true); }});
  v.push_back({"机・斜め(脚).bmp", 24, 96, [](cairo_t* cr, int w, int h) {
                 RoundRect(cr, 5, 1, w - 10, h - 14, 5);
                 BeginClip(cr);
                 ShadeBox(cr, 5, 1, w - 10, h, C(160, 166, 180), 0.5);
                 EndClip(cr);
                 cairo_set_line_width(cr, 1.5);
                 SetRgb(cr, kInk);
                 cairo_stroke(cr);
                 RoundRect(cr, 2, h - 16, w - 4, 14, 5);
                 FillStroke(cr, C(60, 60, 70), 1.5);
               }});
  v.push_back({"机・斜め(脚)途中.bmp", 24, 280, [](cairo_t* cr, int w, int h) {
                 cairo_rectangle(cr, 5, 1, w - 10, h - 2);
                 BeginClip(cr);
                 ShadeBox(cr, 5, 1, w - 10, h, C(160, 166, 180), 0.5);
                 EndClip(cr);
                 cairo_set_line_width(cr, 1.5);
                 SetRgb(cr, kInk);
                 cairo_stroke(cr);
               }});
  v.push_back({"机の脚.bmp", 16, 56, [](cairo_t* cr, int w, int h) {
                 RoundRect(cr, 2, 1, w - 4, h - 2, 6);
                 BeginClip(cr);
                 ShadeBox(cr, 2, 1, w - 4, h, C(150, 156, 172), 0.55);
                 EndClip(cr);
                 cairo_set_line_width(cr, 1.5);
                 SetRgb(cr, kInk);
                 cairo_stroke(cr);
                 cairo_arc(cr, w / 2.0, 7, 4.5, 0, 2 * M_PI);
                 FillStroke(cr, C(60, 62, 72), 1);
               }});
  v.push_back({"机の脚の影.bmp", 12, 60, [](cairo_t* cr, int w, int h) {
                 RoundRect(cr, 1, 1, w - 2, h - 2, 5);
                 SetRgb(cr, C(44, 38, 40));
                 cairo_fill(cr);
               }});
  v.push_back({"蛍光灯.bmp", 20, 240, Fluorescent});
  v.push_back({"リノリウム.png", 480, 240, Linoleum});
  v.push_back({"雲.png", 480, 480, [](cairo_t* cr, int w, int h) { Clouds(cr, w, h, 6, 6, 0.42, 81, 1.0); }});
  v.push_back({"煙.png", 940, 551, Smoke});
  v.push_back({"雲2.png", 560, 551, [](cairo_t* cr, int w, int h) { Clouds(cr, w, h, 8, 8, 0.58, 91, 0.9); }});
  v.push_back({"汚い床.bmp", 160, 160, DirtyFloor});
}

}  // namespace mediagen
