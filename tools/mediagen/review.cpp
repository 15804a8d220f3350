// Contact sheets and the sound listing for looking the media over.
#include "review.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "mediagen.h"

namespace mediagen {

namespace {

// The picture as the game will see it: BMPs keyed on pure black.
cairo_surface_t* AsLoaded(const ReviewPicture& p) {
  int w = cairo_image_surface_get_width(p.surface), h = cairo_image_surface_get_height(p.surface);
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  unsigned char* data = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t px[4];
      ReadPixel(p.surface, x, y, p.keyed, px);
      uint32_t a = px[3];
      uint32_t v = (a << 24) | ((px[0] * a / 255) << 16) | ((px[1] * a / 255) << 8) | (px[2] * a / 255);
      *reinterpret_cast<uint32_t*>(data + y * stride + x * 4) = v;
    }
  // Cairo must be told that its pixel memory was written directly before it draws from this
  // surface.
  cairo_surface_mark_dirty(s);
  return s;
}

// Mock frames of every stage: its scenery with enemies, a ring of every
// bullet kind and the ship over it, to judge how the bullets read.
void WriteScenes(const std::string& dir, const ReviewData& data) {
  // Does a linear search of the pictures for each call and builds a fresh loaded copy each time,
  // so every non-null result has to be destroyed by the caller. A name with no matching picture
  // gives nullptr, which put and the destroy calls below skip.
  auto find = [&](const std::string& name) -> cairo_surface_t* {
    for (const ReviewPicture& p : data.pictures)
      if (p.path == name) return AsLoaded(p);
    return nullptr;
  };
  // Centres the surface on (x, y) and turns it about that centre by angle radians. Save and
  // restore keep the transform from reaching later draws.
  auto put = [](cairo_t* cr, cairo_surface_t* s, double x, double y, double angle = 0) {
    if (!s) return;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_set_source_surface(cr, s, -cairo_image_surface_get_width(s) / 2.0, -cairo_image_surface_get_height(s) / 2.0);
    cairo_paint(cr);
    cairo_restore(cr);
  };
  const char* floors[6][2] = {{"机(天板).png", "ステージ１のマップ.png"}, {"フローリング.png", "雲2.png"},
                              {"汚い床.bmp", "煙.png"},          {"リノリウム.png", "蛍光灯.bmp"},
                              {"机(天板).png", ""},              {"ステージ１背景。.png", "雲.png"}};
  const char* bullets[] = {"ケシカス弾.bmp", "ケシカス弾・２.bmp", "ケシカス弾・３.bmp", "ケシカス弾・４.bmp",
                           "芯バレット・赤.bmp", "芯バレット・黄.bmp", "芯バレット・青.bmp", "芯バレット・紫.bmp",
                           "ケシゴム弾.bmp", "修正テープ手裏剣.bmp", "チョーク.bmp", "細いケシカス弾.bmp",
                           "細いケシカス弾２.bmp", "細いケシカス弾３.bmp", "鉛筆削りカス.bmp"};
  const char* enemies[] = {"消しゴムノーマル.bmp", "エンピツ削り.bmp", "三角定規その１.bmp", "ミニケシゴム.bmp",
                           "敵シャーペン.bmp", "カラーケシゴム.bmp"};
  for (int stage = 0; stage < 6; ++stage) {
    cairo_surface_t* frame = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 640, 480);
    cairo_t* cr = cairo_create(frame);
    SetRgb(cr, C(0, 0, 0));
    cairo_paint(cr);
    cairo_rectangle(cr, 50, 0, 480, 480);
    cairo_clip(cr);
    for (int layer = 0; layer < 2; ++layer) {
      cairo_surface_t* s = find(floors[stage][layer]);
      if (!s) continue;
      int h = cairo_image_surface_get_height(s), w = cairo_image_surface_get_width(s);
      // narrow layers (the ceiling lights) stand in their rows, wide ones tile the field
      std::vector<int> xs;
      // A layer under 100 pixels wide is drawn only in four fixed columns. A wider one repeats
      // from x 50 every w pixels until the field is covered.
      if (w < 100) xs = {180 - w / 2, 210 - w / 2, 370 - w / 2, 400 - w / 2};
      else
        for (int x = 50; x < 530; x += w) xs.push_back(x);
      // The start row shifts by stage so each stage shows a different slice of the tile, and it
      // never starts below 0, so the top is always covered. For example, stage 2 with h 64 starts
      // at -(74 % 64) = -10.
      for (int y = -(stage * 37 % h); y < 480; y += h)
        for (int x : xs) {
          cairo_set_source_surface(cr, s, x, y);
          // The first layer is opaque. The second is drawn see-through, faintly if narrow and at
          // 0.6 if wide.
          cairo_paint_with_alpha(cr, layer == 0 ? 1.0 : (w < 100 ? 0.16 : 0.6));
        }
      cairo_surface_destroy(s);
    }
    for (int i = 0; i < 6; ++i) {
      cairo_surface_t* s = find(enemies[i]);
      put(cr, s, 100 + i * 75, 70 + (i % 2) * 40);
      if (s) cairo_surface_destroy(s);
    }
    int n = sizeof bullets / sizeof bullets[0];
    // Draws 3n sprites around a centre at (290, 250), 360/(3n) degrees apart, on radii 90, 130 or
    // 170 picked by k % 3. With n = 15, that gives 45 sprites 8 degrees apart. Since 15 is a
    // multiple of 3, each kind keeps one radius and appears three times, 120 degrees apart.
    for (int k = 0; k < 3 * n; ++k) {
      cairo_surface_t* s = find(bullets[k % n]);
      double a = 2 * M_PI * k / (3 * n);
      put(cr, s, 290 + (90 + 40 * (k % 3)) * std::sin(a), 250 + (90 + 40 * (k % 3)) * std::cos(a), -a);
      if (s) cairo_surface_destroy(s);
    }
    cairo_surface_t* ship = find("自ケシ/4.bmp");
    put(cr, ship, 290, 420);
    if (ship) cairo_surface_destroy(ship);
    // The border lines and the plate lie outside the field, so the clip has to go first.
    cairo_reset_clip(cr);
    SetRgb(cr, C(255, 255, 255));
    cairo_rectangle(cr, 50, 0, 1, 480);
    cairo_rectangle(cr, 530, 0, 1, 480);
    cairo_fill(cr);
    // The plate's left edge sits just right of the border line at x 530.
    cairo_surface_t* plate = find(std::string("ステージ名") + (const char*[]){"１", "２", "３", "４", "５", "６"}[stage] + ".bmp");
    if (plate) {
      cairo_set_source_surface(cr, plate, 532, 0);
      cairo_paint(cr);
      cairo_surface_destroy(plate);
    }
    cairo_destroy(cr);
    WritePng(frame, dir + "/scene-stage" + std::to_string(stage + 1) + ".png");
    cairo_surface_destroy(frame);
  }
}

}  // namespace

void WriteReview(const std::string& dir, const ReviewData& data, double totalSeconds, double cpuSeconds) {
  MakeDirs(dir);
  const int cols = 6, rows = 6, cellW = 212, cellH = 212, thumbW = 200, thumbH = 168;
  const int perPage = cols * rows;
  // This is a rounded-up division: 37 pictures make 2 pages, and no pictures make no sheets.
  int pages = int((data.pictures.size() + perPage - 1) / perPage);
  for (int page = 0; page < pages; ++page) {
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cols * cellW, rows * cellH);
    cairo_t* cr = cairo_create(sheet);
    SetRgb(cr, C(60, 62, 70));
    cairo_paint(cr);
    for (int i = 0; i < perPage; ++i) {
      size_t idx = size_t(page * perPage + i);
      if (idx >= data.pictures.size()) break;
      const ReviewPicture& p = data.pictures[idx];
      // Each 212-pixel cell holds a 200 by 168 thumbnail plus two text rows below it.
      double cx = (i % cols) * cellW + 6, cy = (i / cols) * cellH + 4;
      // checkerboard under the thumbnail shows what is transparent
      for (int yy = 0; yy < thumbH; yy += 8)
        for (int xx = 0; xx < thumbW; xx += 8) {
          // Squares alternate wherever the sum of their grid column and row changes parity.
          SetRgb(cr, ((xx + yy) / 8) % 2 ? C(200, 200, 206) : C(150, 150, 158));
          cairo_rectangle(cr, cx + xx, cy + yy, 8, 8);
          cairo_fill(cr);
        }
      cairo_surface_t* s = AsLoaded(p);
      int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
      // The scale fits the picture inside the thumbnail but never enlarges it more than twice. For
      // example, a 16 by 16 sprite gets min(12.5, 10.5, 2) = 2, and a 400 by 300 one gets min(0.5,
      // 0.56, 2) = 0.5.
      double scale = std::min({1.0 * thumbW / w, 1.0 * thumbH / h, 2.0});
      cairo_save(cr);
      cairo_translate(cr, cx + (thumbW - w * scale) / 2, cy + (thumbH - h * scale) / 2);
      cairo_scale(cr, scale, scale);
      cairo_set_source_surface(cr, s, 0, 0);
      // When enlarging, nearest filtering keeps pixel edges sharp. When shrinking, smoothing is
      // used.
      cairo_pattern_set_filter(cairo_get_source(cr), scale < 1 ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
      cairo_paint(cr);
      cairo_restore(cr);
      cairo_surface_destroy(s);
      char size[64];
      std::snprintf(size, sizeof size, "%d×%d", w, h);
      Text(cr, p.path, cx, cy + thumbH + 2, 11, C(255, 255, 255), false);
      Text(cr, size, cx, cy + thumbH + 20, 11, C(255, 220, 120), false);
    }
    cairo_destroy(cr);
    char name[64];
    std::snprintf(name, sizeof name, "/contact-sheet-%d.png", page + 1);
    WritePng(sheet, dir + name);
    cairo_surface_destroy(sheet);
  }
  WriteScenes(dir, data);
  std::string list = "sound and music listing\n\n";
  char line[512];
  for (auto& s : data.sounds) {
    // A zero measurement counts as absent. A sound with no loudness but an RMS level drops the
    // LUFS field, and one with neither shows only path and length.
    if (s.lufs != 0)
      std::snprintf(line, sizeof line, "%s  %.2f s%s  %.1f LUFS, RMS %.1f dBFS, peak %.1f dBFS\n", s.path.c_str(),
                    s.seconds, s.looped ? " (seamless loop)" : " (plays once)", s.lufs, s.rmsDb, s.peakDb);
    else if (s.rmsDb != 0)
      std::snprintf(line, sizeof line, "%s  %.2f s%s  RMS %.1f dBFS, peak %.1f dBFS\n", s.path.c_str(), s.seconds,
                    s.looped ? " (seamless loop)" : " (plays once)", s.rmsDb, s.peakDb);
    else
      std::snprintf(line, sizeof line, "%s  %.2f s\n", s.path.c_str(), s.seconds);
    list += line;
  }
  // The summary's sheet count matches the number of contact sheet files written above.
  std::snprintf(line, sizeof line, "\n%zu pictures on %d contact sheets; generation took %.2f s (%.2f s of processor time)\n",
                data.pictures.size(), pages, totalSeconds, cpuSeconds);
  list += line;
  // WriteFile takes bytes, so the text is copied into a byte vector as it stands.
  std::vector<uint8_t> bytes(list.begin(), list.end());
  WriteFile(dir + "/listing.txt", bytes);
}

}  // namespace mediagen
