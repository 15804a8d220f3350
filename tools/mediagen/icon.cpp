// The game's icon for desktops and launchers: the player's eraser ship
// climbing past a pencil on a night-blue tile, drawn at each size so small
// icons stay clear.
#include <algorithm>
#include <cmath>

#include "mediagen.h"
#include "pictures.h"

namespace mediagen {

void DrawIcon(cairo_t* cr, int size) {
  const double s = size;
  // The tile: rounded, night blue fading down to violet, a thin light rim.
  RoundRect(cr, s * 0.03, s * 0.03, s * 0.94, s * 0.94, s * 0.18);
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, s);
  cairo_pattern_add_color_stop_rgb(sky, 0, 0.10, 0.14, 0.34);
  cairo_pattern_add_color_stop_rgb(sky, 1, 0.26, 0.12, 0.36);
  cairo_set_source(cr, sky);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(sky);
  SetRgb(cr, C(190, 200, 255), 0.8);
  cairo_set_line_width(cr, std::max(1.0, s / 40));
  cairo_stroke(cr);

  // A yellow pencil across the tile, tip up-right, like a quill.
  cairo_save(cr);
  cairo_translate(cr, s * 0.60, s * 0.46);
  cairo_rotate(cr, -2.4);
  Pencil(cr, s * 0.78, s * 0.13, C(240, 196, 60), true, true);
  cairo_restore(cr);

  // The player's green eraser ship in its white halo, nose up, with its
  // shots above the wing pods.
  const double k = s * 0.62 / 64;  // picture pixels to icon pixels
  const double cx = s * 0.5, cy = s * 0.64;
  if (size >= 32) {
    for (int side = -1; side <= 1; side += 2) {
      const double x = cx + side * 26.5 * k;
      RoundRect(cr, x - 1.6 * k, s * 0.10, 3.2 * k, s * 0.16, 1.6 * k);
      cairo_set_line_width(cr, 3.0 * k);
      SetRgb(cr, C(255, 255, 255));
      cairo_stroke_preserve(cr);
      FillStroke(cr, C(60, 235, 110), 1.0 * k);
    }
  }
  cairo_save(cr);
  cairo_translate(cr, cx - 32 * k, cy - 21 * k);
  cairo_scale(cr, k, k);
  DrawPlayerShip(cr, 64, 42, 4);
  cairo_restore(cr);
}

}  // namespace mediagen

namespace mediagen {

void WriteIcons(const std::string& dir) {
  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    const std::string sized = std::to_string(size) + "x" + std::to_string(size);
    const std::string folder = dir + "/hicolor/" + sized + "/apps";
    MakeDirs(folder);
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(s);
    DrawIcon(cr, size);
    cairo_destroy(cr);
    WritePng(s, folder + "/quillvane.png");
    cairo_surface_destroy(s);
  }
}

}  // namespace mediagen
