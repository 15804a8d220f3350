// The drawing kit: colours, noise for surfaces that tile, Pango lettering and
// the stationery parts the sprites are built from. Every sprite shares the
// same light (from the upper left), the same dark outline and flat colours
// with one soft highlight, so the whole cast reads as one set.
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "mediagen.h"

namespace mediagen {

// Each channel is interpolated linearly: t=0 gives a and t=1 gives b. t is not clamped.
Rgb Mix(Rgb a, Rgb b, double t) {
  return Rgb{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb Lighter(Rgb c, double t) { return Mix(c, Rgb{1, 1, 1}, t); }
// The colour is mixed toward a slightly tinted near-black rather than pure black.
Rgb Darker(Rgb c, double t) { return Mix(c, Rgb{0.05, 0.04, 0.07}, t); }

void SetRgb(cairo_t* cr, Rgb c, double a) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }

// The radius is clamped to half the smaller side so the arcs meet; w=10, h=30, r=8 gives r=5, a
// pill. A new sub-path adds the shape to the current path without joining it to earlier segments.
void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  r = std::min({r, w / 2, h / 2});
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

// fill_preserve keeps the path so the same shape is stroked afterwards. The stroke comes last, so
// the outline covers the fill's edge.
void FillStroke(cairo_t* cr, Rgb fill, double lineWidth, Rgb line) {
  SetRgb(cr, fill);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, lineWidth);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetRgb(cr, line);
  cairo_stroke(cr);
}

// The clip stack: BeginClip clips to the current path and keeps a copy of
// it; EndClip ends the clip and puts the path back, so the shape's outline
// can be stroked after its clipped painting.
thread_local std::vector<cairo_path_t*> clipPaths;

// The path is copied before save, and clip_preserve leaves the path current, so the shape stays
// available. Calls must be paired and nest last-in, first-out.
void BeginClip(cairo_t* cr) {
  clipPaths.push_back(cairo_copy_path(cr));
  cairo_save(cr);
  cairo_clip_preserve(cr);
}

// restore drops the clip saved by BeginClip. The current path is then replaced with the copied
// shape, and the copy is freed. This must follow a matching BeginClip.
void EndClip(cairo_t* cr) {
  cairo_restore(cr);
  cairo_new_path(cr);
  cairo_append_path(cr, clipPaths.back());
  cairo_path_destroy(clipPaths.back());
  clipPaths.pop_back();
}

// The gradient runs across the width only: dark at the left edge, highlight at 18%, the base
// colour at 45%, and dark again at the right. The fill also covers any path still current, which
// inside BeginClip is the clip shape, so the painted area stays within the clip.
void ShadeBox(cairo_t* cr, double x, double y, double w, double h, Rgb base, double amount) {
  cairo_pattern_t* p = cairo_pattern_create_linear(x, 0, x + w, 0);
  Rgb hi = Lighter(base, amount), lo = Darker(base, amount * 0.8);
  cairo_pattern_add_color_stop_rgb(p, 0.0, lo.r, lo.g, lo.b);
  cairo_pattern_add_color_stop_rgb(p, 0.18, hi.r, hi.g, hi.b);
  cairo_pattern_add_color_stop_rgb(p, 0.45, base.r, base.g, base.b);
  cairo_pattern_add_color_stop_rgb(p, 1.0, lo.r, lo.g, lo.b);
  cairo_rectangle(cr, x, y, w, h);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// Alternating xor-shifts and odd multiplies spread every input bit over the output. The result is
// deterministic for a given input.
uint32_t Hash(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

// Coordinates are wrapped into [0,p) even when negative: x=-1 with px=8 gives 7. This makes the
// noise repeat every px by py lattice cells. The result is in [0,1]. px and py must be positive.
static double Lattice(int x, int y, int px, int py, uint32_t seed) {
  x = ((x % px) + px) % px;
  y = ((y % py) + py) % py;
  return Hash(uint32_t(x) * 73856093U ^ uint32_t(y) * 19349663U ^ seed * 83492791U) / 4294967295.0;
}

// This is value noise. The four corner values are blended bilinearly after a smoothstep fade, so
// fx=0.25 becomes 0.15625. The result stays in [0,1].
double TileNoise(double x, double y, int px, int py, uint32_t seed) {
  int x0 = int(std::floor(x)), y0 = int(std::floor(y));
  double fx = x - x0, fy = y - y0;
  fx = fx * fx * (3 - 2 * fx);
  fy = fy * fy * (3 - 2 * fy);
  double a = Lattice(x0, y0, px, py, seed), b = Lattice(x0 + 1, y0, px, py, seed);
  double c = Lattice(x0, y0 + 1, px, py, seed), d = Lattice(x0 + 1, y0 + 1, px, py, seed);
  return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

// Each octave doubles both the frequency and the period, so every octave still repeats over the
// same original tile, and each octave gets its own seed. Dividing by the summed amplitudes keeps
// the result in [0,1]; with 3 octaves, norm is 0.875. At least one octave is needed, because zero
// octaves gives 0/0.
double Fbm(double x, double y, int px, int py, uint32_t seed, int octaves) {
  double sum = 0, amp = 0.5, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += amp * TileNoise(x, y, px, py, seed + uint32_t(o) * 101U);
    norm += amp;
    x *= 2;
    y *= 2;
    px *= 2;
    py *= 2;
    amp *= 0.5;
  }
  return sum / norm;
}

// The font size is absolute, in user units scaled by PANGO_SCALE. The caller owns the returned
// layout and must unref it.
static PangoLayout* MakeLayout(cairo_t* cr, const std::string& text, double size, bool bold) {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* fd = pango_font_description_from_string("IPAPGothic");
  pango_font_description_set_absolute_size(fd, size * PANGO_SCALE);
  pango_font_description_set_weight(fd, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_layout_set_font_description(layout, fd);
  pango_font_description_free(fd);
  pango_layout_set_text(layout, text.c_str(), -1);
  return layout;
}

double TextWidth(cairo_t* cr, const std::string& text, double size, bool bold) {
  PangoLayout* layout = MakeLayout(cr, text, size, bold);
  int w, h;
  pango_layout_get_size(layout, &w, &h);
  g_object_unref(layout);
  return w / double(PANGO_SCALE);
}

// align shifts the text left by that fraction of its width: 0 is left-aligned, 0.5 centred, 1
// right-aligned. y is the layout's top. The outline is stroked at twice its width before the fill,
// so half of it is hidden and `outline` units show outside the letters. save and restore keep the
// source and line settings local.
void Text(cairo_t* cr, const std::string& text, double x, double y, double size, Rgb fill, bool bold,
          double outline, Rgb outlineColour, double align) {
  PangoLayout* layout = MakeLayout(cr, text, size, bold);
  int w, h;
  pango_layout_get_size(layout, &w, &h);
  cairo_save(cr);
  cairo_move_to(cr, x - align * w / double(PANGO_SCALE), y);
  pango_cairo_layout_path(cr, layout);
  if (outline > 0) {
    SetRgb(cr, outlineColour);
    cairo_set_line_width(cr, outline * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
  }
  SetRgb(cr, fill);
  cairo_fill(cr);
  cairo_restore(cr);
  g_object_unref(layout);
}

// Alpha falls from a at the centre to 0 at radius r.
void Glow(cairo_t* cr, double x, double y, double r, Rgb c, double a) {
  cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
  cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, a);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// The eraser is centred on the origin. The line width is the smaller side divided by 24, at least
// 1, and the shape is inset by half of it so the stroke stays inside w by h. sleeveFrom and
// sleeveTo are fractions of the height. The two stripes cover 18–34% and 66–82% of the sleeve.
void Eraser(cairo_t* cr, double w, double h, Rgb rubber, Rgb sleeve, Rgb stripe, double sleeveFrom,
            double sleeveTo) {
  double lw = std::max(1.0, std::min(w, h) / 24.0);
  double x = -w / 2 + lw / 2, y = -h / 2 + lw / 2, ww = w - lw, hh = h - lw;
  RoundRect(cr, x, y, ww, hh, std::min(ww, hh) * 0.18);
  BeginClip(cr);
  ShadeBox(cr, x, y, ww, hh, rubber, 0.35);
  // the paper sleeve across the middle
  double s0 = y + hh * sleeveFrom, s1 = y + hh * sleeveTo;
  ShadeBox(cr, x, s0, ww, s1 - s0, sleeve, 0.3);
  SetRgb(cr, stripe);
  cairo_rectangle(cr, x, s0 + (s1 - s0) * 0.18, ww, (s1 - s0) * 0.16);
  cairo_rectangle(cr, x, s1 - (s1 - s0) * 0.34, ww, (s1 - s0) * 0.16);
  cairo_fill(cr);
  SetRgb(cr, kInk, 0.55);
  cairo_set_line_width(cr, lw * 0.8);
  cairo_move_to(cr, x, s0);
  cairo_line_to(cr, x + ww, s0);
  cairo_move_to(cr, x, s1);
  cairo_line_to(cr, x + ww, s1);
  cairo_stroke(cr);
  EndClip(cr);
  cairo_new_path(cr);
  // The outline is rebuilt and stroked last, so it sits over everything painted inside the clip.
  RoundRect(cr, x, y, ww, hh, std::min(ww, hh) * 0.18);
  cairo_set_line_width(cr, lw);
  SetRgb(cr, kInk);
  cairo_stroke(cr);
}

// The pencil lies along y with its tip toward +y, and a rotation of pi points the tip up; save and
// restore undo that rotation. For len 60 and wid 10: lw is 1, the cone min(13.2, 17) = 13.2, the
// cap 9.6 and the ferrule 5.28.
void Pencil(cairo_t* cr, double len, double wid, Rgb body, bool tipDown, bool eraserCap, Rgb lead) {
  cairo_save(cr);
  if (!tipDown) cairo_rotate(cr, M_PI);
  double lw = std::max(1.0, wid / 12.0);
  double top = -len / 2 + lw, bottom = len / 2 - lw, hw = wid / 2 - lw / 2;
  double cone = std::min(len * 0.22, wid * 1.7);
  double capLen = eraserCap ? std::min(len * 0.16, wid * 1.3) : 0;
  double ferrule = eraserCap ? capLen * 0.55 : 0;
  double bodyTop = top + capLen, bodyBottom = bottom - cone;
  if (eraserCap) {  // pink eraser and metal ferrule
    // The rubber extends 2 units under the ferrule so no gap shows between them.
    RoundRect(cr, -hw, top, 2 * hw, capLen - ferrule + 2, hw * 0.5);
    FillStroke(cr, C(240, 140, 160), lw);
    cairo_rectangle(cr, -hw, top + capLen - ferrule, 2 * hw, ferrule);
    BeginClip(cr);
    ShadeBox(cr, -hw, top + capLen - ferrule, 2 * hw, ferrule, C(200, 200, 210), 0.5);
    // EndClip puts the ferrule rectangle back as the path, so the stroke below outlines it.
    EndClip(cr);
    cairo_set_line_width(cr, lw);
    SetRgb(cr, kInk);
    cairo_stroke(cr);
    SetRgb(cr, C(120, 120, 135));
    cairo_set_line_width(cr, std::max(1.0, lw * 0.7));
    // Two ring lines sit at one third and two thirds of the ferrule.
    for (int i = 1; i < 3; ++i) {
      double yy = top + capLen - ferrule + ferrule * i / 3.0;
      cairo_move_to(cr, -hw, yy);
      cairo_line_to(cr, hw, yy);
    }
    cairo_stroke(cr);
  }
  // the hexagonal body: three facets
  cairo_rectangle(cr, -hw, bodyTop, 2 * hw, bodyBottom - bodyTop);
  BeginClip(cr);
  SetRgb(cr, body);
  cairo_fill(cr);
  SetRgb(cr, Lighter(body, 0.35));
  // A lighter strip left of centre and a darker strip to the right suggest the facets.
  cairo_rectangle(cr, -hw * 0.55, bodyTop, hw * 0.5, bodyBottom - bodyTop);
  cairo_fill(cr);
  SetRgb(cr, Darker(body, 0.3));
  cairo_rectangle(cr, hw * 0.35, bodyTop, hw * 0.65, bodyBottom - bodyTop);
  cairo_fill(cr);
  EndClip(cr);
  cairo_set_line_width(cr, lw);
  SetRgb(cr, kInk);
  cairo_stroke(cr);
  // the sharpened wood cone and its lead
  cairo_move_to(cr, -hw, bodyBottom);
  // Two Béziers run from the body's bottom corners and meet at the tip (0, bottom).
  cairo_curve_to(cr, -hw * 0.6, bodyBottom + cone * 0.3, -hw * 0.3, bodyBottom + cone * 0.7, 0, bottom);
  cairo_curve_to(cr, hw * 0.3, bodyBottom + cone * 0.7, hw * 0.6, bodyBottom + cone * 0.3, hw, bodyBottom);
  cairo_close_path(cr);
  FillStroke(cr, C(232, 196, 148), lw);
  // The lead triangle covers the last 36% of the cone.
  cairo_move_to(cr, -hw * 0.36, bottom - cone * 0.36);
  cairo_line_to(cr, 0, bottom);
  cairo_line_to(cr, hw * 0.36, bottom - cone * 0.36);
  cairo_close_path(cr);
  FillStroke(cr, lead, lw * 0.8);
  cairo_restore(cr);
}

// The tip points toward +y, and the context is changed without save or restore. The body starts at
// 7% of the length and overlaps the 8% cap by 1%. The grip covers the 25% of the length just above
// the tip.
void MechPencil(cairo_t* cr, double len, double wid, Rgb body) {
  double lw = std::max(1.0, wid / 12.0);
  double hw = wid / 2 - lw / 2, top = -len / 2 + lw, bottom = len / 2 - lw;
  double tipLen = len * 0.18, gripTop = bottom - tipLen - len * 0.25;
  // push-button cap and body
  RoundRect(cr, -hw * 0.7, top, hw * 1.4, len * 0.08, hw * 0.4);
  FillStroke(cr, C(200, 200, 212), lw);
  RoundRect(cr, -hw, top + len * 0.07, 2 * hw, bottom - tipLen - top - len * 0.07, hw * 0.6);
  BeginClip(cr);
  ShadeBox(cr, -hw, top, 2 * hw, len, body, 0.45);
  // rubber grip with rings
  SetRgb(cr, Darker(body, 0.55));
  cairo_rectangle(cr, -hw, gripTop, 2 * hw, bottom - tipLen - gripTop);
  cairo_fill(cr);
  SetRgb(cr, Darker(body, 0.25));
  // The rings start 3 units below gripTop and repeat every 4 units; all of them are filled in one
  // call.
  for (double yy = gripTop + 3; yy < bottom - tipLen - 1; yy += 4) {
    cairo_rectangle(cr, -hw, yy, 2 * hw, 1.4);
  }
  cairo_fill(cr);
  EndClip(cr);
  cairo_set_line_width(cr, lw);
  SetRgb(cr, kInk);
  cairo_stroke(cr);
  // pocket clip
  RoundRect(cr, -hw * 0.28, top + len * 0.1, hw * 0.56, len * 0.28, hw * 0.2);
  FillStroke(cr, C(220, 222, 232), lw * 0.8);
  // metal cone, sleeve and lead
  cairo_move_to(cr, -hw * 0.9, bottom - tipLen);
  cairo_line_to(cr, -hw * 0.25, bottom - tipLen * 0.35);
  cairo_line_to(cr, hw * 0.25, bottom - tipLen * 0.35);
  cairo_line_to(cr, hw * 0.9, bottom - tipLen);
  cairo_close_path(cr);
  FillStroke(cr, C(190, 194, 206), lw);
  cairo_rectangle(cr, -hw * 0.14, bottom - tipLen * 0.35, hw * 0.28, tipLen * 0.35);
  FillStroke(cr, C(70, 70, 82), lw * 0.6);
}

// Four ridges, spaced 4 units apart, sit near the top edge. The hole is at y = 0.3h, and its glow
// (radius 0.14w) stays inside the hole (radius 0.2w).
void Sharpener(cairo_t* cr, double w, double h, Rgb body) {
  double lw = std::max(1.0, w / 24.0);
  RoundRect(cr, -w / 2 + lw, -h / 2 + lw, w - 2 * lw, h - 2 * lw, w * 0.16);
  BeginClip(cr);
  ShadeBox(cr, -w / 2, -h / 2, w, h, body, 0.35);
  // grip ridges on the back end
  SetRgb(cr, Darker(body, 0.25));
  for (int i = 0; i < 4; ++i) cairo_rectangle(cr, -w / 2, -h / 2 + lw + 3 + i * 4.0, w, 1.5);
  cairo_fill(cr);
  EndClip(cr);
  cairo_set_line_width(cr, lw);
  SetRgb(cr, kInk);
  cairo_stroke(cr);
  // the steel blade plate and the pencil hole toward +y
  double by = h * 0.02;
  cairo_rectangle(cr, -w * 0.36, by - h * 0.12, w * 0.72, h * 0.16);
  FillStroke(cr, C(208, 212, 224), lw * 0.8);
  SetRgb(cr, C(150, 154, 170));
  cairo_arc(cr, -w * 0.22, by - h * 0.04, w * 0.045, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_arc(cr, 0, h * 0.3, w * 0.2, 0, 2 * M_PI);
  FillStroke(cr, C(28, 24, 36), lw);
  Glow(cr, 0, h * 0.3, w * 0.14, C(255, 120, 60), 0.9);
}

void TriangleRuler(cairo_t* cr, double size, Rgb tint, double alpha) {
  double s = size / 2 - 1.5;
  double lw = std::max(1.0, size / 60.0);
  // a right triangle with the right angle at the top left; the hole follows it
  cairo_move_to(cr, -s, -s);
  cairo_line_to(cr, s, -s);
  cairo_line_to(cr, -s, s);
  cairo_close_path(cr);
  double h = s * 0.42;
  double ix = -s + size * 0.2, iy = -s + size * 0.2;
  cairo_move_to(cr, ix, iy);
  cairo_line_to(cr, ix, iy + h * 1.55);
  cairo_line_to(cr, ix + h * 1.55, iy);
  cairo_close_path(cr);
  // Even-odd filling turns the inner triangle into a hole. The rule is set back to winding
  // afterwards so later fills aren't affected.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  SetRgb(cr, tint, alpha);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, lw * 1.6);
  SetRgb(cr, Darker(tint, 0.6));
  cairo_stroke(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  // scale ticks along the two short edges
  SetRgb(cr, Darker(tint, 0.7));
  cairo_set_line_width(cr, std::max(1.0, lw * 0.8));
  // There are 19 ticks, and every fifth is twice as long. Ticks at 0.85s or beyond are skipped,
  // near the far corners: i=19 gives p=0.9s and is skipped, while i=18 gives 0.8s and is kept.
  for (int i = 1; i < 20; ++i) {
    double p = -s + (2 * s) * i / 20.0;
    double len = (i % 5 == 0) ? size * 0.08 : size * 0.04;
    if (p < s * 0.85) {
      cairo_move_to(cr, p, -s + lw);
      cairo_line_to(cr, p, -s + lw + len);
      cairo_move_to(cr, -s + lw, p);
      cairo_line_to(cr, -s + lw + len, p);
    }
  }
  cairo_stroke(cr);
}

// The tape is a ring between r-lw and 0.48r, filled with even-odd and shaded by a radial gradient
// offset toward the upper left.
void TapeRoll(cairo_t* cr, double r, Rgb tape) {
  double lw = std::max(1.0, r / 16.0);
  cairo_arc(cr, 0, 0, r - lw, 0, 2 * M_PI);
  cairo_arc_negative(cr, 0, 0, r * 0.48, 2 * M_PI, 0);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_pattern_t* p = cairo_pattern_create_radial(-r * 0.2, -r * 0.2, r * 0.2, 0, 0, r);
  Rgb hi = Lighter(tape, 0.5), lo = Darker(tape, 0.25);
  cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
  cairo_pattern_add_color_stop_rgb(p, 1, lo.r, lo.g, lo.b);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  cairo_set_line_width(cr, lw);
  SetRgb(cr, kInk);
  cairo_stroke(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  // the cardboard core
  cairo_arc(cr, 0, 0, r * 0.48, 0, 2 * M_PI);
  cairo_arc_negative(cr, 0, 0, r * 0.36, 2 * M_PI, 0);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  FillStroke(cr, C(200, 160, 110), lw * 0.8);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  SetRgb(cr, Darker(tape, 0.1), 0.5);
  cairo_set_line_width(cr, 1);
  // The winding lines are circles from 0.55r, every 0.12r, while below r-2lw. For r=32 (lw 2,
  // limit 28) that gives 17.6, 21.44 and 25.28, so three circles.
  for (double rr = r * 0.55; rr < r - 2 * lw; rr += r * 0.12) {
    cairo_arc(cr, 0, 0, rr, 0, 2 * M_PI);
    cairo_stroke(cr);
  }
}

// cairo_paint fills the whole clip, but it doesn't consume the clip shape left as the current
// path, so new_path clears it before the stripes. The stripes are 3 units tall, every 7 units,
// starting at -h/2+phase, so changing phase shifts them along y. The dark centre band takes 24% of
// the width.
void Tread(cairo_t* cr, double w, double h, double phase) {
  double lw = std::max(1.0, w / 14.0);
  RoundRect(cr, -w / 2 + lw, -h / 2 + lw, w - 2 * lw, h - 2 * lw, w * 0.35);
  BeginClip(cr);
  SetRgb(cr, C(74, 78, 90));
  cairo_paint(cr);
  cairo_new_path(cr);
  SetRgb(cr, C(150, 156, 170));
  for (double y = -h / 2 + phase; y < h / 2; y += 7) cairo_rectangle(cr, -w / 2, y, w, 3);
  cairo_fill(cr);
  SetRgb(cr, C(40, 42, 52));
  cairo_rectangle(cr, -w * 0.12, -h / 2, w * 0.24, h);
  cairo_fill(cr);
  EndClip(cr);
  cairo_set_line_width(cr, lw);
  SetRgb(cr, kInk);
  cairo_stroke(cr);
}

}  // namespace mediagen
