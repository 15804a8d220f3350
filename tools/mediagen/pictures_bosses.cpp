// The bosses' pictures (the ruler fighter, the hover tank, the sonic jet
// pencil, the pencil-case carrier, the giant eraser) and the four pictures
// of the ending.
#include <algorithm>
#include <cmath>

#include "mediagen.h"
#include "pictures.h"

namespace mediagen {

namespace {

// Moves the origin to the middle of the w by h box, so the shapes below are drawn around (0, 0); a
// caller that passes 0 by 0 keeps its own origin.
void Centre(cairo_t* cr, int w, int h) { cairo_translate(cr, w / 2.0, h / 2.0); }

// A ruler as a flat plate: length along x, graduations on one edge.
void RulerPlate(cairo_t* cr, double x, double y, double len, double wid, Rgb c, double lw) {
  // The gradient runs from lighter at the edge y to darker at y + wid.
  RoundRect(cr, x, y, len, wid, 3);
  BeginClip(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + wid);
  Rgb hi = Lighter(c, 0.4), lo = Darker(c, 0.2);
  cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
  cairo_pattern_add_color_stop_rgb(p, 1, lo.r, lo.g, lo.b);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  SetRgb(cr, Darker(c, 0.75));
  cairo_set_line_width(cr, 1);
  // Marks fall every 5 units, starting 4 in and stopping 2 short of the end, and hang from edge y.
  // i counts them: every tenth reaches 45% of the width, odd ones 18%, and the rest 28%. A
  // 440-long plate gets 87 marks.
  for (double t = x + 4; t < x + len - 2; t += 5) {
    int i = int((t - x) / 5);
    cairo_move_to(cr, t, y);
    cairo_line_to(cr, t, y + ((i % 10 == 0) ? wid * 0.45 : (i % 2 ? wid * 0.18 : wid * 0.28)));
  }
  // All the graduations are stroked together at width 1.
  cairo_stroke(cr);
  EndClip(cr);
  // The outline is stroked last, in ink, at the caller's width.
  cairo_set_line_width(cr, lw);
  SetRgb(cr, kInk);
  cairo_stroke(cr);
}

// The ruler fighter, nose down: a ruler wing 440 across, ruler fuselage.
void RulerFighter(cairo_t* cr, int w, int h) {
  // The 440-wide wing leaves 10 units on each side of the 460-wide catalogue entry, and the
  // fuselage runs from y = -104 to 102 inside its height of 220.
  Centre(cr, w, h);
  RulerPlate(cr, -220, -40, 440, 46, C(240, 200, 60), 2.5);
  RulerPlate(cr, -90, -100, 180, 28, C(240, 200, 60), 2);
  cairo_save(cr);
  // A quarter turn makes the plate's length run along y while it stays centred on x = 0.
  cairo_rotate(cr, M_PI / 2);
  RulerPlate(cr, -104, -22, 206, 44, C(120, 190, 230), 2.5);
  cairo_restore(cr);
  // side takes -1 and then 1, which mirrors each pair of pencils across the fuselage.
  for (int side = -1; side <= 1; side += 2) {
    cairo_save(cr);
    cairo_translate(cr, side * 150, 8);
    MechPencil(cr, 70, 14, C(200, 40, 60));
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, side * 75, 4);
    Pencil(cr, 60, 12, C(40, 90, 200), true, false);
    cairo_restore(cr);
  }
  // The canopy is drawn last, over the fuselage and the pencils.
  RoundRect(cr, -16, -30, 32, 56, 12);
  FillStroke(cr, C(40, 60, 90), 2);
  Glow(cr, -4, -16, 10, C(180, 230, 255), 0.9);
}

// Its see-through layer: the clear canopy and glints, the same size.
void RulerFighterClear(cairo_t* cr, int w, int h) {
  // This layer uses the same centre and canopy rectangle as RulerFighter, so it lines up over that
  // picture. Its glints run along the wing at y = -35 and down the fuselage at x = -15.
  Centre(cr, w, h);
  RoundRect(cr, -16, -30, 32, 56, 12);
  SetRgb(cr, C(160, 220, 255), 0.55);
  cairo_fill(cr);
  SetRgb(cr, C(255, 255, 255), 0.6);
  cairo_set_line_width(cr, 3);
  cairo_move_to(cr, -200, -35);
  cairo_line_to(cr, 200, -35);
  cairo_move_to(cr, -15, -95);
  cairo_line_to(cr, -15, 95);
  cairo_stroke(cr);
  Glow(cr, 0, -10, 20, C(255, 255, 255), 0.5);
}

// The pencil-case carrier, lid state 0 (closed) to 4 (fully open).
void Carrier(cairo_t* cr, int w, int h, int state, bool lidOnly) {
  // States 0 to 2 show the closed lid with its zipper opening further each time. States 3 and 4
  // show the lid folded back and the deck half or fully open. lidOnly draws only the folded lid.
  Centre(cr, w, h);
  Rgb fabric = C(50, 70, 130), inner = C(230, 220, 200);
  if (!lidOnly) {
    // the case body
    RoundRect(cr, -180, -70, 360, 180, 40);
    BeginClip(cr);
    ShadeBox(cr, -180, -70, 360, 180, fabric, 0.3);
    EndClip(cr);
    cairo_set_line_width(cr, 3);
    SetRgb(cr, kInk);
    cairo_stroke(cr);
    if (state >= 3) {  // the deck inside
      // open scales the deck: at state 3 (0.55) its top moves down 27 to y = -33, and its pencils
      // shrink from 100 to 59.5 long.
      double open = state == 3 ? 0.55 : 1.0;
      RoundRect(cr, -160, -60 + (1 - open) * 60, 320, 150 - (1 - open) * 60, 24);
      FillStroke(cr, inner, 2);
      // pencils in their loops along the deck: the runway
      for (int i = 0; i < 7; ++i) {
        cairo_save(cr);
        cairo_translate(cr, -120 + i * 40, 30 + (1 - open) * 30);
        cairo_rotate(cr, -M_PI / 2);
        Pencil(cr, 90 * open + 10, 14, i % 2 ? C(220, 60, 50) : C(60, 140, 70), true, false);
        cairo_restore(cr);
      }
      SetRgb(cr, C(250, 210, 40));
      for (int i = 0; i < 8; ++i) {
        // Eight dashes from x = -150 to 130, 40 apart, are filled together as the runway lights.
        cairo_rectangle(cr, -150 + i * 40, 88, 20, 4);
      }
      cairo_fill(cr);
    }
    // gun ports at the upper left corner
    cairo_arc(cr, -156, -52, 10, 0, 2 * M_PI);
    FillStroke(cr, C(90, 96, 110), 2);
    cairo_arc(cr, -101, -60, 9, 0, 2 * M_PI);
    FillStroke(cr, C(90, 96, 110), 2);
  }
  // lidOnly leaves out everything except the folded lid, which appears only from state 3 on.
  if (state <= 2 && !lidOnly) {
    // the closed lid with its zipper, opening from the left
    RoundRect(cr, -170, -64, 340, 166, 36);
    BeginClip(cr);
    ShadeBox(cr, -170, -64, 340, 166, Lighter(fabric, 0.12), 0.3);
    EndClip(cr);
    cairo_set_line_width(cr, 2);
    SetRgb(cr, kInk);
    cairo_stroke(cr);
    // The slider sits at x = -150 at state 0, -40 at state 1 and 70 at state 2.
    double openTo = -150 + state * 110;
    SetRgb(cr, C(210, 214, 226));
    for (double x = -150; x < 150; x += 5) {
      // Teeth to the left of the slider disappear once opening has begun; state 0 keeps all 60.
      if (state > 0 && x < openTo) continue;
      cairo_rectangle(cr, x, -4, 3, 8);
    }
    cairo_fill(cr);
    if (state > 0) {  // the gap of the open part
      cairo_move_to(cr, -150, 0);
      cairo_curve_to(cr, -120, -10, openTo - 30, -8, openTo, 0);
      cairo_curve_to(cr, openTo - 30, 8, -120, 10, -150, 0);
      FillStroke(cr, C(30, 26, 40), 1.5);
    }
    RoundRect(cr, openTo - 6, -10, 14, 20, 3);
    FillStroke(cr, C(230, 230, 240), 1.5);
    RoundRect(cr, openTo + 4, -4, 22, 8, 3);
    FillStroke(cr, C(230, 60, 50), 1.5);
    // the maker's badge
    RoundRect(cr, 60, 40, 90, 34, 6);
    FillStroke(cr, C(240, 200, 60), 1.5);
    Text(cr, "FUDE-BAKO", 66, 49, 12, C(60, 40, 20), true);
  }
  if (state >= 3) {
    // the lid folded back toward the top (foreshortened)
    double top = state == 3 ? -110 : -148;
    cairo_move_to(cr, -176, -56);
    cairo_line_to(cr, -160, top);
    cairo_line_to(cr, 160, top);
    cairo_line_to(cr, 176, -56);
    cairo_close_path(cr);
    BeginClip(cr);
    ShadeBox(cr, -176, top, 352, -56 - top, Darker(fabric, 0.2), 0.25);
    SetRgb(cr, C(250, 250, 255), 0.8);
    cairo_rectangle(cr, -150, top + 8, 300, 4);
    cairo_fill(cr);
    EndClip(cr);
    cairo_set_line_width(cr, 3);
    SetRgb(cr, kInk);
    cairo_stroke(cr);
    // gun turrets along the lid's edge
    for (int i = 0; i < 3; ++i) {
      // The three turrets sit at x = -13, 47 and 107 and step down 5 each along the slanted edge.
      cairo_arc(cr, -13 + i * 60, -50 + i * 5, 9, 0, 2 * M_PI);
      FillStroke(cr, C(90, 96, 110), 2);
    }
  }
}

void GiantEraser(cairo_t* cr, int w, int h) {
  Centre(cr, w, h);
  // EndingCast calls this with a 0 by 0 box, so Centre adds nothing there and the caller's
  // translation alone places the eraser.
  Eraser(cr, 92, 172, C(250, 246, 240), C(40, 40, 52), C(220, 30, 40), 0.0, 0.58);
  // a cracked red face toward the player
  SetRgb(cr, C(220, 30, 40));
  // Two red triangles span y = 34 to 46, and a zigzag mouth follows at 60 to 66.
  cairo_move_to(cr, -22, 34);
  cairo_line_to(cr, -6, 46);
  cairo_line_to(cr, -22, 46);
  cairo_close_path(cr);
  cairo_move_to(cr, 22, 34);
  cairo_line_to(cr, 6, 46);
  cairo_line_to(cr, 22, 46);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_move_to(cr, -18, 66);
  cairo_line_to(cr, -6, 60);
  cairo_line_to(cr, 6, 66);
  cairo_line_to(cr, 18, 60);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  Text(cr, "殲", -14, -40, 28, C(255, 255, 255), true, 1.5, C(120, 10, 20));
}

void HoverBody(cairo_t* cr, int w, int h) {
  Centre(cr, w, h);
  // the hover skirt, then the blackboard eraser hull
  RoundRect(cr, -78, -82, 156, 164, 30);
  FillStroke(cr, C(70, 70, 86), 3);
  SetRgb(cr, C(255, 170, 40), 0.9);
  for (int i = 0; i < 4; ++i) {
    // i % 2 picks the side and i < 2 the end, giving lights at (-64, -66), (64, -66), (-64, 66)
    // and (64, 66).
    double x = (i % 2) ? 64 : -64, y = (i < 2) ? -66 : 66;
    cairo_arc(cr, x, y, 7, 0, 2 * M_PI);
    cairo_fill(cr);
  }
  RoundRect(cr, -62, -72, 124, 144, 12);
  BeginClip(cr);
  ShadeBox(cr, -62, -72, 124, 144, C(40, 56, 96), 0.3);
  SetRgb(cr, C(235, 235, 245), 0.85);
  for (int i = 0; i < 30; ++i) {
    // Each of the 30 dots is placed by a hash of its fixed index. r % 116 sets x from -58 to 57,
    // bit 10 chooses the top band (y -68 to -59) or the bottom band (60 to 69), and the bits from
    // 12 up give the 0 to 9 within the band.
    uint32_t r = Hash(uint32_t(i) + 321);
    cairo_arc(cr, -58 + double(r % 116), ((r >> 10) & 1) ? -68 + double((r >> 12) % 10) : 60 + double((r >> 12) % 10),
              2, 0, 2 * M_PI);
    cairo_fill(cr);
  }
  EndClip(cr);
  cairo_set_line_width(cr, 2.5);
  SetRgb(cr, kInk);
  cairo_stroke(cr);
  for (int side = -1; side <= 1; side += 2) {
    cairo_arc(cr, side * 40, 50, 9, 0, 2 * M_PI);
    FillStroke(cr, C(110, 116, 130), 2);
  }
}

void HoverLid(cairo_t* cr, int w, int h, bool second) {
  Centre(cr, w, h);
  // The first lid carries the label; the second is only four armour ribs at y = -40, -18, 4 and
  // 26, each 12 tall, with the last ending at 38 inside the 84-tall lid.
  if (!second) {
    RoundRect(cr, -72, -42, 144, 84, 10);
    BeginClip(cr);
    ShadeBox(cr, -72, -42, 144, 84, C(196, 150, 96), 0.3);
    EndClip(cr);
    cairo_set_line_width(cr, 2.5);
    SetRgb(cr, kInk);
    cairo_stroke(cr);
    RoundRect(cr, -50, -20, 100, 40, 8);
    FillStroke(cr, C(230, 200, 150), 1.5);
    Text(cr, "ERASER", -34, -9, 16, C(80, 50, 20), true);
  } else {
    // armour ribs laid over the lid
    for (int i = 0; i < 4; ++i) {
      RoundRect(cr, -70, -40 + i * 22, 140, 12, 5);
      FillStroke(cr, C(120, 126, 140), 1.5);
    }
  }
}

void JetShaft(cairo_t* cr, int w, int h) {
  Centre(cr, w, h);
  // nose up: the sharpened end at the top, jet nozzles at the bottom
  for (int side = -1; side <= 1; side += 2) {
    // The nozzles at x = ±13 are drawn before the pencil body so that it overlaps them.
    RoundRect(cr, side * 13 - 6, 50, 12, 26, 4);
    FillStroke(cr, C(110, 116, 130), 1.5);
    Glow(cr, side * 13, 74, 7, C(255, 160, 40), 1.0);
  }
  Pencil(cr, 150, 30, C(250, 140, 20), false, false);
  // The cockpit is drawn over the pencil body.
  RoundRect(cr, -9, -10, 18, 40, 8);
  FillStroke(cr, C(40, 60, 90), 1.5);
  Glow(cr, -2, 0, 8, C(180, 230, 255), 0.9);
}

// Nothing centres these points, so they are in the box's own coordinates with the root along x =
// 2. upper sweeps the tip down to y 34..46 and the other wing sweeps it up to 4..16. clear draws
// only a light outline and a white glint for the see-through layer.
void JetWing(cairo_t* cr, int w, int h, bool upper, bool clear) {
  (void)w;
  (void)h;
  // a right wing: root at the left edge, swept tip at the right
  cairo_move_to(cr, 2, upper ? 14 : 8);
  cairo_line_to(cr, 92, upper ? 34 : 4);
  cairo_line_to(cr, 94, upper ? 46 : 16);
  cairo_line_to(cr, 2, upper ? 44 : 42);
  cairo_close_path(cr);
  if (!clear) {
    BeginClip(cr);
    // The gradient spans y 0 to 50 and the ribs fall every 6 units from x = 8 to 86, all clipped
    // to the wing.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, 50);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.98, 0.82, 0.5);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.8, 0.5, 0.18);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    SetRgb(cr, C(140, 70, 20));
    cairo_set_line_width(cr, 1);
    for (int x = 8; x < 92; x += 6) {
      cairo_move_to(cr, x, 0);
      cairo_line_to(cr, x, 50);
    }
    cairo_stroke(cr);
    EndClip(cr);
    cairo_set_line_width(cr, 2);
    SetRgb(cr, kInk);
    cairo_stroke(cr);
  } else {
    cairo_set_line_width(cr, 4);
    SetRgb(cr, C(170, 230, 255));
    cairo_stroke(cr);
    cairo_move_to(cr, 10, upper ? 24 : 20);
    cairo_line_to(cr, 70, upper ? 34 : 14);
    cairo_set_line_width(cr, 3);
    SetRgb(cr, C(255, 255, 255));
    cairo_stroke(cr);
  }
}

void Bottle(cairo_t* cr, int w, int h) {
  Centre(cr, w, h);
  // nozzle up
  RoundRect(cr, -10, -8, 20, 32, 6);
  FillStroke(cr, C(250, 250, 255), 1.5);
  SetRgb(cr, C(40, 110, 220));
  cairo_rectangle(cr, -9, 2, 18, 12);
  cairo_fill(cr);
  RoundRect(cr, -6, -18, 12, 11, 3);
  FillStroke(cr, C(40, 110, 220), 1.5);
  RoundRect(cr, -2, -24, 4, 8, 1.5);
  FillStroke(cr, C(200, 204, 214), 1);
}

// The ending: the same desk in four moments.
void EndingDesk(cairo_t* cr, int w, int h) {
  // A period of h makes the grain repeat once per picture height. The radial overlay then darkens
  // from clear within 60 units of the middle to 55% at 320.
  PaintPixels(cr, [&](int x, int y) { return WoodAt(x, y, w, h, C(236, 206, 160), C(196, 150, 100), 21, 0); });
  cairo_pattern_t* p = cairo_pattern_create_radial(w / 2.0, h / 2.0, 60, w / 2.0, h / 2.0, 320);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.85, 0.6, 0.0);
  cairo_pattern_add_color_stop_rgba(p, 1, 0.3, 0.15, 0.05, 0.55);
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_pattern_destroy(p);
}

// Places four pieces of stationery on the desk. dx and dy push them apart in different directions
// and by different amounts, and spin turns them, so (30, 40, 0.8) scatters pieces that (0, 0, 0)
// leaves in place.
void EndingCast(cairo_t* cr, double dx, double dy, double spin, bool beaten) {
  cairo_save(cr);
  cairo_translate(cr, 300 + dx, 150 + dy);
  cairo_rotate(cr, beaten ? 1.2 + spin : 0.25 + spin);
  GiantEraser(cr, 0, 0);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_translate(cr, 150 - dx, 230 + dy * 0.5);
  cairo_rotate(cr, -0.3 - spin);
  // Scaling and then a half turn draw this eraser 1.6 times larger and upside down.
  cairo_scale(cr, 1.6, 1.6);
  cairo_rotate(cr, M_PI);
  Eraser(cr, 22, 38, C(250, 250, 244), C(40, 190, 240), C(20, 70, 150), 0.38, 0.86);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_translate(cr, 390 - dx * 1.5, 290 - dy);
  cairo_rotate(cr, 1.9 + spin * 2);
  Pencil(cr, 180, 18, C(40, 150, 80), true, true);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_translate(cr, 90 + dx, 90 - dy);
  cairo_rotate(cr, 0.7 - spin);
  TriangleRuler(cr, 90, C(120, 200, 235), 1.0);
  cairo_restore(cr);
}

void Hand(cairo_t* cr, double cx, double cy, double scale, double alpha) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, scale, scale);
  // a palm and four fingers pressing down, thumb to the side
  Rgb skin = C(246, 200, 170);
  // cairo_new_path drops any leftover path so that only the hand's parts are filled.
  cairo_new_path(cr);
  RoundRect(cr, -80, -40, 160, 150, 50);
  for (int i = 0; i < 4; ++i) RoundRect(cr, -78 + i * 40, -150, 36, 130, 18);
  // The thumb is traced under its own rotation; cairo's save and restore do not touch the current
  // path, so the thumb stays part of the hand's path.
  cairo_save(cr);
  cairo_translate(cr, 95, 40);
  cairo_rotate(cr, 0.7);
  RoundRect(cr, -20, -70, 40, 100, 20);
  cairo_restore(cr);
  SetRgb(cr, skin, alpha);
  // fill_preserve keeps the path for the outline stroke that follows.
  cairo_fill_preserve(cr);
  SetRgb(cr, C(120, 70, 50), alpha);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// `english`: the en/ variant, its words in English.
void Ending(cairo_t* cr, int w, int h, int which, bool english) {
  // which comes from the catalogue as 1 to 4, and any value other than 1 to 3 draws the fourth.
  // english changes only the first and fourth, since the second shows only punctuation and the
  // third has no text.
  EndingDesk(cr, w, h);
  if (which == 1) {
    EndingCast(cr, 0, 0, 0, true);
    Glow(cr, 150, 230, 80, C(255, 250, 200), 0.6);
    Text(cr, english ? "VICTORY" : "勝利", 20, 16, 34, C(255, 250, 230), true, 2.5, C(120, 60, 20));
  } else if (which == 2) {
    EndingCast(cr, 0, 0, 0, true);
    // a great shadow falls over the desk
    cairo_pattern_t* p = cairo_pattern_create_radial(240, 120, 40, 240, 120, 300);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.08, 0.05, 0.1, 0.7);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.08, 0.05, 0.1, 0.15);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    Text(cr, "！？", 380, 20, 48, C(255, 240, 120), true, 3, C(60, 20, 20));
  } else if (which == 3) {
    EndingCast(cr, 0, 0, 0, true);
    // The whole picture is darkened at 45% before the hand is drawn over it.
    SetRgb(cr, C(20, 10, 20), 0.45);
    cairo_paint(cr);
    Hand(cr, 250, 120, 1.3, 1.0);
    SetRgb(cr, C(255, 255, 255), 0.9);
    cairo_set_line_width(cr, 4);
    for (int i = 0; i < 10; ++i) {
      // Ten angles 0.28 apart spread evenly about straight up, 1.26 either side of it, and the 0.6
      // squashes the fan into an ellipse above (250, 300).
      double a = -M_PI / 2 + (i - 4.5) * 0.28;
      cairo_move_to(cr, 250 + 190 * std::cos(a), 300 + 190 * std::sin(a) * 0.6);
      cairo_line_to(cr, 250 + 240 * std::cos(a), 300 + 240 * std::sin(a) * 0.6);
    }
    cairo_stroke(cr);
  } else {
    EndingCast(cr, 30, 40, 0.8, true);
    Hand(cr, 250, 200, 1.4, 1.0);
    // impact lines and the word of the slam
    SetRgb(cr, C(255, 255, 255));
    cairo_set_line_width(cr, 5);
    for (int i = 0; i < 16; ++i) {
      // Sixteen spokes run around (250, 200) from an ellipse 200 by 150 out to one 260 by 200.
      double a = 2 * M_PI * i / 16;
      cairo_move_to(cr, 250 + 200 * std::cos(a), 200 + 150 * std::sin(a));
      cairo_line_to(cr, 250 + 260 * std::cos(a), 200 + 200 * std::sin(a));
    }
    cairo_stroke(cr);
    Text(cr, english ? "SLAM!!" : "バーン！！", 24, 14, 54, C(255, 80, 40), true, 4, C(255, 255, 255));
  }
}

}  // namespace

void AddBossPictures(std::vector<PictureSpec>& v) {
  v.push_back({"物差し戦闘機・上面全体.png", 460, 220, RulerFighter});
  v.push_back({"物差し戦闘機・上面全体スカル.png", 460, 220, RulerFighterClear});
  // Lid states 0 to 4 come first, then state 4 again with lidOnly for the folded lid by itself.
  v.push_back({"航空母艦筆箱・仮.png", 400, 300, [](cairo_t* cr, int w, int h) { Carrier(cr, w, h, 0, false); }});
  v.push_back({"航空母艦筆箱・開①.png", 400, 300, [](cairo_t* cr, int w, int h) { Carrier(cr, w, h, 1, false); }});
  v.push_back({"航空母艦筆箱・開②.png", 400, 300, [](cairo_t* cr, int w, int h) { Carrier(cr, w, h, 2, false); }});
  v.push_back({"航空母艦筆箱・開③.png", 400, 300, [](cairo_t* cr, int w, int h) { Carrier(cr, w, h, 3, false); }});
  v.push_back({"航空母艦筆箱・開④.png", 400, 300, [](cairo_t* cr, int w, int h) { Carrier(cr, w, h, 4, false); }});
  v.push_back({"航空母艦筆箱・開④上.png", 400, 300, [](cairo_t* cr, int w, int h) { Carrier(cr, w, h, 4, true); }});
  v.push_back({"修正液.bmp", 24, 50, Bottle});
  v.push_back({"殺戮殲滅ケシゴム(本体).bmp", 96, 176, GiantEraser});
  v.push_back({"黒板消しホバー戦車(本体).bmp", 160, 170, HoverBody});
  v.push_back({"黒板消しホバー戦車(フタ).bmp", 150, 90, [](cairo_t* cr, int w, int h) { HoverLid(cr, w, h, false); }});
  v.push_back({"黒板消しホバー戦車(フタ2).bmp", 150, 90, [](cairo_t* cr, int w, int h) { HoverLid(cr, w, h, true); }});
  v.push_back({"音速ジェット鉛筆(主軸).bmp", 40, 160, JetShaft});
  v.push_back({"音速ジェット鉛筆(上翼).bmp", 96, 50, [](cairo_t* cr, int w, int h) { JetWing(cr, w, h, true, false); }});
  v.push_back({"音速ジェット鉛筆(下翼).bmp", 96, 50, [](cairo_t* cr, int w, int h) { JetWing(cr, w, h, false, false); }});
  v.push_back({"音速ジェット鉛筆(上翼透過).bmp", 96, 50, [](cairo_t* cr, int w, int h) { JetWing(cr, w, h, true, true); }});
  v.push_back({"音速ジェット鉛筆(下翼透過).bmp", 96, 50, [](cairo_t* cr, int w, int h) { JetWing(cr, w, h, false, true); }});
  const char* endings[4] = {"エンディング１.bmp", "エンディング２.bmp", "エンディング３.bmp", "エンディング４.bmp"};
  // Each lambda captures i by value, so every entry keeps its own number after the loop ends, and
  // i + 1 gives Ending a which from 1 to 4.
  for (int i = 0; i < 4; ++i)
    v.push_back({endings[i], 480, 360, [i](cairo_t* cr, int w, int h) { Ending(cr, w, h, i + 1, false); }});
  // The first and the last carry words: their English variants go to en/.
  for (int i : {0, 3})
    v.push_back({std::string("en/") + endings[i], 480, 360,
                 [i](cairo_t* cr, int w, int h) { Ending(cr, w, h, i + 1, true); }});
}

}  // namespace mediagen
