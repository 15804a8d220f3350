// Contact sheets and the sound listing for looking the media over.
#include "review.h"

#include <algorithm>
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
  cairo_surface_mark_dirty(s);
  return s;
}

}  // namespace

void WriteReview(const std::string& dir, const ReviewData& data, double totalSeconds) {
  MakeDirs(dir);
  const int cols = 6, rows = 6, cellW = 212, cellH = 212, thumbW = 200, thumbH = 168;
  const int perPage = cols * rows;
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
      double cx = (i % cols) * cellW + 6, cy = (i / cols) * cellH + 4;
      // checkerboard under the thumbnail shows what is transparent
      for (int yy = 0; yy < thumbH; yy += 8)
        for (int xx = 0; xx < thumbW; xx += 8) {
          SetRgb(cr, ((xx + yy) / 8) % 2 ? C(200, 200, 206) : C(150, 150, 158));
          cairo_rectangle(cr, cx + xx, cy + yy, 8, 8);
          cairo_fill(cr);
        }
      cairo_surface_t* s = AsLoaded(p);
      int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
      double scale = std::min({1.0 * thumbW / w, 1.0 * thumbH / h, 2.0});
      cairo_save(cr);
      cairo_translate(cr, cx + (thumbW - w * scale) / 2, cy + (thumbH - h * scale) / 2);
      cairo_scale(cr, scale, scale);
      cairo_set_source_surface(cr, s, 0, 0);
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
  std::string list = "sound and music listing\n\n";
  char line[512];
  for (auto& s : data.sounds) {
    if (s.looped)
      std::snprintf(line, sizeof line, "%-48s %7.2f s  (loop of %.2f s)\n", s.path.c_str(), s.seconds,
                    s.loopSeconds);
    else
      std::snprintf(line, sizeof line, "%-48s %7.2f s\n", s.path.c_str(), s.seconds);
    list += line;
  }
  std::snprintf(line, sizeof line, "\n%zu pictures on %d contact sheets; generation took %.2f s\n",
                data.pictures.size(), pages, totalSeconds);
  list += line;
  std::vector<uint8_t> bytes(list.begin(), list.end());
  WriteFile(dir + "/listing.txt", bytes);
}

}  // namespace mediagen
