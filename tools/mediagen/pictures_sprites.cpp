// Sprites: the player's eraser ship, its shots and items, the stationery
// enemies, their bullets and the bosses' parts. All point down (+y) as
// stored unless their user turns them, and all are centred in their picture.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "mediagen.h"
#include "pictures.h"

namespace mediagen {

namespace {

// Draws the game's sprite pictures with cairo and registers each one as a PictureSpec (a file
// name, a width and height in pixels, and a draw callback) in a vector the caller passes to
// AddPlayerPictures, AddBulletPictures or AddEnemyPictures. Most callbacks first move the origin
// to the picture's centre with Centre and build their shapes in centred coordinates, handing paths
// to the shared helpers from pictures.h. Enemy bullets go through Bullet, which wraps the callback
// so DarkLightEdge runs after the shape is drawn, while the player's ship and shot draw their body
// first and LightHalo second. DrawPlayerShip renders the ship on a separate surface at the scale
// it will land at and paints it back. Frame sets (the banking ship, the spinning tokens, the
// tumbling cube) come from loops whose lambdas capture the frame index by value.
void Centre(cairo_t* cr, int w, int h) { cairo_translate(cr, w / 2.0, h / 2.0); }

// Lettering centred on x for a picture the game only ever draws mirrored:
// written mirrored here, so that it reads the right way round in play.
void MirroredText(cairo_t* cr, const char* text, double x, double y, double size, Rgb fill) {
  cairo_save(cr);
  // Mirroring x negates every x coordinate, so the centre is passed as -x to land at x in the
  // unmirrored picture; the save and restore keep the flip to this one call.
  cairo_scale(cr, -1.0, 1.0);
  Text(cr, text, -x, y, size, fill, true, 0.0, kInk, 0.5);
  cairo_restore(cr);
}

// An eraser crumb: an irregular bright lump with a white core, `margin`
// pixels in from the picture's narrow side.
void Crumb(cairo_t* cr, int w, int h, Rgb c, uint32_t seed, double stretch, double margin = 1.2) {
  // The origin is moved to the centre here, so each Crumb caller must hand it an untransformed
  // context.
  Centre(cr, w, h);
  // The radius comes from the narrow side. A 12x12 crumb with the default margin gives r = 6 - 1.2
  // = 4.8; a 6x14 thin crumb with margin 0.6 gives r = 2.4, and stretch 2.2 then reaches 2.4 * 2.2
  // = 5.28 of the 7 available vertically.
  double r = std::min(w, h) / 2.0 - margin;
  cairo_save(cr);
  cairo_scale(cr, 1.0, stretch);
  // Ten points for nine steps: point 9 sits at angle 2π like point 0, and i % 9 gives it point 0's
  // hash, so the outline closes where it began.
  for (int i = 0; i <= 9; ++i) {
    double a = 2 * M_PI * i / 9;
    // Each radius is between 0.8 and 1.0 of r, taken from the low byte of Hash(seed + i), so the
    // bumps depend only on seed and the point's index.
    double rr = r * (0.8 + 0.2 * ((Hash(seed + uint32_t(i % 9)) & 255) / 255.0));
    if (i == 0) cairo_move_to(cr, rr * std::cos(a), rr * std::sin(a));
    else cairo_line_to(cr, rr * std::cos(a), rr * std::sin(a));
  }
  cairo_close_path(cr);
  // The stretch is undone before the outline is drawn: cairo keeps the path in device space but
  // sizes the stroke by the transform in force when it strokes, so the outline keeps an even width
  // around the stretched lump.
  cairo_restore(cr);
  FillStroke(cr, c, 1.7);
  cairo_save(cr);
  // The highlights are drawn under the same stretch, so they elongate with the body.
  cairo_scale(cr, 1.0, stretch);
  SetRgb(cr, Lighter(c, 0.6));
  // A lighter blob slightly up and left of centre, then a smaller white core further up and left
  // of it.
  cairo_arc(cr, -r * 0.1, -r * 0.1, r * 0.45, 0, 2 * M_PI);
  cairo_fill(cr);
  SetRgb(cr, C(255, 255, 255));
  cairo_arc(cr, -r * 0.15, -r * 0.15, r * 0.22, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_restore(cr);
}

// A pencil-lead bullet: a bright capsule pointing down, white-hot core.
void LeadBullet(cairo_t* cr, int w, int h, Rgb c) {
  Centre(cr, w, h);
  // Half-extents are kept 0.8 px inside the picture so the outline stays on it; an 8x20 bullet
  // gives hw = 3.2 and hh = 9.2.
  double hw = w / 2.0 - 0.8, hh = h / 2.0 - 0.8;
  // The path starts at the pointed bottom tip (positive y), so the bullet points down as stored.
  cairo_move_to(cr, 0, hh);
  cairo_curve_to(cr, hw * 0.9, hh * 0.5, hw, -hh * 0.3, hw, -hh + hw);
  // The cap's centre sits hw below the top edge; going negative from angle 0 to π passes through
  // -π/2, which is the topmost point at y = -hh.
  cairo_arc_negative(cr, 0, -hh + hw, hw, 0, M_PI);
  cairo_curve_to(cr, -hw, -hh * 0.3, -hw * 0.9, hh * 0.5, 0, hh);
  cairo_close_path(cr);
  FillStroke(cr, c, 1.6);
  SetRgb(cr, Lighter(c, 0.55));
  // A lighter capsule inside the body, then a narrower white one inside that, both starting near
  // the top so the hot core sits toward the rounded end.
  RoundRect(cr, -hw * 0.45, -hh + 2.5, hw * 0.9, hh * 1.4, hw * 0.45);
  cairo_fill(cr);
  SetRgb(cr, C(255, 255, 255));
  RoundRect(cr, -hw * 0.22, -hh + 3.5, hw * 0.44, hh * 0.9, hw * 0.22);
  cairo_fill(cr);
}

// The player's colours: a green eraser in a graphite sleeve with green-lit
// wings, ringed in white. No enemy is green-and-graphite and no enemy bullet
// is this green.
constexpr Rgb kShipGreen = C(60, 235, 110);
constexpr Rgb kShipGraphite = C(44, 48, 58);
constexpr Rgb kPlayerHalo = C(255, 255, 255);

// The ship without its halo, the wings reaching 28..30 px out.
void PlayerShipBody(cairo_t* cr, int w, int h, int frame) {
  Centre(cr, w, h);
  // Frames 0..8 map to tilt -1..+1 with frame 4 level; frame 6 gives tilt 0.5 and bank 0.5.
  double tilt = (frame - 4) / 4.0;  // -1 banked left .. +1 banked right
  double bank = std::fabs(tilt);
  // The body and the wing roots narrow by up to 20% at full bank, and the span loses up to 2 px,
  // so the ship looks turned.
  double sx = 1.0 - 0.2 * bank;
  double span = 30.0 - 2.0 * bank;
  // swept wings, the lowered one (the side the ship banks to) darker
  for (int side = -1; side <= 1; side += 2) {
    // Only the wing on the side the ship banks to gets a positive value: at tilt 0.5 the right
    // wing (side +1) is darkened by 0.3 * 0.5 = 0.15 and the left wing not at all.
    double lowered = std::max(0.0, tilt * side);
    // Each wing is a quad from the body root (6 * sx out) to a tip edge at span, from y 9 to 15.
    cairo_move_to(cr, side * 6 * sx, -8);
    cairo_line_to(cr, side * span, 9);
    cairo_line_to(cr, side * span, 15);
    cairo_line_to(cr, side * 6 * sx, 12);
    cairo_close_path(cr);
    FillStroke(cr, Darker(kShipGreen, 0.3 * lowered), 1.4);
    SetRgb(cr, C(255, 255, 255), 0.85);  // a lit leading edge
    cairo_set_line_width(cr, 1.6);
    cairo_move_to(cr, side * 8 * sx, -5);
    cairo_line_to(cr, side * (span - 3), 9);
    cairo_stroke(cr);
    // a wing-tip gun pod: a short silver lead holder, tip up
    cairo_save(cr);
    // The pod sits 3.5 px in from the wing tip, so it moves inward with the span as the ship
    // banks.
    cairo_translate(cr, side * (span - 3.5), 4);
    Pencil(cr, 24, 7, C(214, 220, 232), false, false, kShipGreen);
    cairo_restore(cr);
  }
  // the eraser body: green rubber in a graphite sleeve with white stripes
  cairo_save(cr);
  // The eraser is turned half a turn so that, like the ship, it points up. With a half turn,
  // scaling before or after the rotation gives the same narrowing by sx.
  cairo_scale(cr, sx, 1.0);
  cairo_rotate(cr, M_PI);
  Eraser(cr, 20, 38, kShipGreen, kShipGraphite, C(255, 255, 255), 0.38, 0.86);
  cairo_restore(cr);
  // a nose gun and a canopy that slides with the bank
  SetRgb(cr, kShipGraphite);
  // The nose gun is drawn against the picture's top edge: for the 42 px picture it runs from y -20
  // to -15.
  cairo_rectangle(cr, -1.5, -h / 2.0 + 1, 3, 5);
  cairo_fill(cr);
  SetRgb(cr, C(255, 255, 255), 0.9);
  // The canopy slides 3 px per unit of tilt, e.g. +3 px at full right bank, and narrows with sx
  // like the body.
  RoundRect(cr, -2.5 * sx + tilt * 3, -13, 5 * sx, 9, 2);
  cairo_fill(cr);
}

// The eraser fighter, flying up. The wings reach 29..31 px either side of the
// centre in every frame (their white halo included): the lives icons are
// frame 0 at scale 0.7 centred 10 px left of the screen, so only a wide ship
// shows its right wing and pod there; the pods are light so that they read
// on the black panel too. A white halo outside the dark outline is the
// ship's own mark: it stands out on every floor, green ones too, and no enemy
// bullet has one (theirs are dark outside).
void PlayerShip(cairo_t* cr, int w, int h, int frame) {
  // The halo is added after the whole body, wings and pods included, has been drawn.
  PlayerShipBody(cr, w, h, frame);
  LightHalo(cr, kPlayerHalo, 1.0);
}

// A 9x9 picture has its centre at 4.5, so the diamond's points reach 0.5 px from each edge, with a
// 2x2 white square at its centre.
void HitMarker(cairo_t* cr, int w, int h) {
  Centre(cr, w, h);
  cairo_move_to(cr, 0, -4);
  cairo_line_to(cr, 4, 0);
  cairo_line_to(cr, 0, 4);
  cairo_line_to(cr, -4, 0);
  cairo_close_path(cr);
  FillStroke(cr, C(255, 60, 60), 1.0);
  SetRgb(cr, C(255, 255, 255));
  cairo_rectangle(cr, -1, -1, 2, 2);
  cairo_fill(cr);
}

// The player's shot without its halo: a green bolt with straight sides and
// a pointed head (it flies up), a white-hot glint at the head.
void PlayerShotBody(cairo_t* cr, int w, int h) {
  Centre(cr, w, h);
  // straight sides on pixel edges, so that the outline is one whole dark pixel
  const double hw = w / 2.0 - 1.0, hh = h / 2.0 - 1.0;
  // The apex is at the top and the shoulders 3 px below it, so the head points up.
  cairo_move_to(cr, 0, -hh);
  cairo_line_to(cr, hw, -hh + 3);
  cairo_line_to(cr, hw, hh);
  cairo_line_to(cr, -hw, hh);
  cairo_line_to(cr, -hw, -hh + 3);
  cairo_close_path(cr);
  SetRgb(cr, kShipGreen);
  // The fill keeps the path, so the stroke below outlines the same shape.
  cairo_fill_preserve(cr);
  BeginClip(cr);
  // A 2 px line centred on the path puts 1 px on each side of it; the stroke is drawn between
  // BeginClip and EndClip.
  cairo_set_line_width(cr, 2.0);
  SetRgb(cr, kInk);
  cairo_stroke(cr);
  EndClip(cr);
  // Any path left over is dropped, so the glint rectangle starts a fresh path.
  cairo_new_path(cr);
  SetRgb(cr, C(255, 255, 255));
  // A 1 px wide, 4 px tall white glint just under the shoulders.
  cairo_rectangle(cr, -0.5, -hh + 3, 1.0, 4);
  cairo_fill(cr);
}

// The player's shot: the bolt in the ship's white halo. Enemy bullets are
// round or point down, are dark outside, and none is this green.
void PlayerShot(cairo_t* cr, int w, int h) {
  PlayerShotBody(cr, w, h);
  LightHalo(cr, kPlayerHalo, 1.0);
}

// A spinning token: k of 36 frames, turned about its vertical axis.
void SpinToken(cairo_t* cr, int w, int h, int k, Rgb face, const char* label, double labelSize) {
  Centre(cr, w, h);
  // turn is the cosine of k/36 of a full turn: k = 0 is face on (1), k = 9 edge on (0), k = 18 the
  // back (-1).
  double turn = std::cos(2 * M_PI * k / 36.0);
  // The width never falls below 12%, so the edge-on frame still shows a sliver; at k = 9 sx is
  // 0.12.
  double sx = std::max(0.12, std::fabs(turn));
  double r = w / 2.0 - 1.5;
  cairo_save(cr);
  cairo_scale(cr, sx, 1.0);
  cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
  cairo_restore(cr);
  // Frames that show the back (turn below 0) use a darker face.
  Rgb f = turn >= 0 ? face : Darker(face, 0.25);
  FillStroke(cr, f, 1.5);
  cairo_save(cr);
  cairo_scale(cr, sx, 1.0);
  SetRgb(cr, Lighter(f, 0.5));
  cairo_set_line_width(cr, 2.0);
  cairo_arc(cr, 0, 0, r * 0.72, 0, 2 * M_PI);
  cairo_stroke(cr);
  // The label and the ring are drawn inside the sx scale, so they squeeze with the token. With the
  // 0.6 threshold the label shows for k = 0..5 and 31..35, 11 of the 36 frames; k = 6 gives cos
  // 60° = 0.5.
  if (turn >= 0.6) {  // the number only while it reads
    double tw = TextWidth(cr, label, labelSize, true);
    Text(cr, label, -tw / 2, -labelSize * 0.62, labelSize, C(255, 255, 255), true, 1.2, Darker(face, 0.6));
  }
  cairo_restore(cr);
  // The glint is drawn after the restore, so its x is multiplied by sx by hand to follow the
  // squeeze.
  Glow(cr, -r * 0.35 * sx, -r * 0.4, r * 0.35, C(255, 255, 255), 0.7);
}

// The five frames are stacked in one 80x400 strip at fixed 80 px steps, centred at y = 40, 120,
// 200, 280 and 360; the picture's height is not consulted.
void BigItem(cairo_t* cr, int w, int) {
  for (int cell = 0; cell < 5; ++cell) {
    cairo_save(cr);
    cairo_translate(cr, w / 2.0, 40 + 80 * cell);
    Glow(cr, 0, 0, 39, C(255, 230, 120), 0.55);
    // an eight-pointed gold badge
    for (int i = 0; i < 16; ++i) {
      // Each cell turns the badge π/40 further, so cell 4 is turned π/10 in total.
      double a = M_PI * i / 8 + cell * M_PI / 40;
      // Sixteen vertices alternating between radius 33 and 24 make eight points; sin and -cos put
      // angle 0 straight up.
      double rr = (i % 2) ? 24 : 33;
      if (i == 0) cairo_move_to(cr, rr * std::sin(a), -rr * std::cos(a));
      else cairo_line_to(cr, rr * std::sin(a), -rr * std::cos(a));
    }
    cairo_close_path(cr);
    FillStroke(cr, C(255, 200, 40), 2.0);
    cairo_arc(cr, 0, 0, 21, 0, 2 * M_PI);
    FillStroke(cr, C(255, 150, 30), 1.5);
    double tw = TextWidth(cr, "500", 17, true);
    Text(cr, "500", -tw / 2, -11, 17, C(255, 255, 255), true, 1.5, C(140, 60, 10));
    // a glint that sweeps across the five cells
    double gx = -30 + cell * 15;
    cairo_save(cr);
    cairo_arc(cr, 0, 0, 21, 0, 2 * M_PI);
    // Clipped to the inner disc, so the streak shows only on the coin face.
    cairo_clip(cr);
    SetRgb(cr, C(255, 255, 255), 0.55);
    cairo_move_to(cr, gx - 4, 22);
    cairo_line_to(cr, gx + 4, 22);
    cairo_line_to(cr, gx + 14, -22);
    cairo_line_to(cr, gx + 6, -22);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_restore(cr);
    // The first restore drops the clip, the second the cell's translation, so the next cell starts
    // from the untranslated origin.
    cairo_restore(cr);
  }
}

void BitEraser(cairo_t* cr, int w, int h, int k) {
  Centre(cr, w, h);
  // a small eraser cube tumbling: three visible faces of a turning cube
  double a = 2 * M_PI * k / 17.0, b = 0.6 + 0.3 * std::sin(a * 2);
  double s = 15;
  double P[8][3];
  for (int i = 0; i < 8; ++i) {
    // Vertex bits choose the signs: bit 0 for x, bit 1 for y, bit 2 for z. The half-extents are
    // 15, 12 and 10.5, so the box is not a true cube.
    double x = (i & 1) ? s : -s, y = (i & 2) ? s * 0.8 : -s * 0.8, z = (i & 4) ? s * 0.7 : -s * 0.7;
    // A turn about the y axis by a, then one about the x axis by b.
    double x1 = x * std::cos(a) - z * std::sin(a), z1 = x * std::sin(a) + z * std::cos(a);
    double y1 = y * std::cos(b) - z1 * std::sin(b), z2 = y * std::sin(b) + z1 * std::cos(b);
    P[i][0] = x1;
    P[i][1] = y1;
    P[i][2] = z2;
  }
  // The faces come in opposite pairs: 0 and 1 are the z faces, 2 and 3 the y faces, 4 and 5 the x
  // faces, and each pair shares a colour in colours.
  const int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
  const Rgb colours[6] = {C(250, 250, 240), C(250, 250, 240), C(230, 60, 90),
                          C(230, 60, 90),   C(255, 140, 170), C(255, 140, 170)};
  int order[6] = {0, 1, 2, 3, 4, 5};
  double depth[6];
  for (int f = 0; f < 6; ++f) {
    depth[f] = 0;
    // A face's depth is the sum of its four corners' z values.
    for (int j = 0; j < 4; ++j) depth[f] += P[faces[f][j]][2];
  }
  // Faces are sorted by that sum, lowest first, and painted in that order, so later faces cover
  // earlier ones where they overlap.
  std::sort(order, order + 6, [&](int x, int y) { return depth[x] < depth[y]; });
  for (int oi = 0; oi < 6; ++oi) {
    int f = order[oi];
    for (int j = 0; j < 4; ++j) {
      if (j == 0) cairo_move_to(cr, P[faces[f][j]][0], P[faces[f][j]][1]);
      else cairo_line_to(cr, P[faces[f][j]][0], P[faces[f][j]][1]);
    }
    cairo_close_path(cr);
    // The shade runs from 0.5 to 1.0 and is higher for lower depth sums: a sum of -4s gives 1.0, 0
    // gives 0.75 and 4s gives 0.5.
    double shade = 0.75 + 0.25 * std::clamp(-depth[f] / (4 * s), -1.0, 1.0);
    FillStroke(cr, Mix(C(40, 30, 50), colours[f], shade), 1.4);
  }
}

// The CIE lightness the light ring inside an enemy bullet's dark rim is
// brought to: the floors and the clouds over them lie between the dark rim
// and this, so one of the two rings always stands out.
constexpr double kBulletRimLight = 90;

}  // namespace

// The caller's origin must be at the picture's top-left, since the separate surface is painted at
// user (0, 0) with the ship centred inside it.
void DrawPlayerShip(cairo_t* cr, int w, int h, int frame) {
  // Drawn apart at the scale it lands at, so that its halo rings the ship
  // alone and keeps its width in picture pixels.
  double dx = 1, dy = 0;
  // Mapping a one-unit x step through the current transform gives device pixels per user unit; at
  // scale 2 that is 2.
  cairo_user_to_device_distance(cr, &dx, &dy);
  // k never drops below 1: at the 0.7 scale the ship is still drawn at 1, and the smaller result
  // comes from the scale-back below.
  const double k = std::max(1.0, std::hypot(dx, dy));
  cairo_surface_t* apart =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(std::ceil(w * k)), int(std::ceil(h * k)));
  cairo_t* ac = cairo_create(apart);
  cairo_scale(ac, k, k);
  PlayerShipBody(ac, w, h, frame);
  // LightHalo is given k so its width stays in picture pixels rather than surface pixels.
  LightHalo(ac, kPlayerHalo, k);
  // The context is destroyed before the surface is read, so its drawing is finished before the
  // paint.
  cairo_destroy(ac);
  cairo_save(cr);
  // Shrinking by 1/k maps the k-sized surface back onto w by h user units, which the caller's
  // transform then scales to device pixels again.
  cairo_scale(cr, 1 / k, 1 / k);
  cairo_set_source_surface(cr, apart, 0, 0);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_surface_destroy(apart);
}

void AddPlayerPictures(std::vector<PictureSpec>& v) {
  // Nine banking frames, 0 to 8, each named by its index; capturing k by value gives each spec its
  // own frame.
  for (int k = 0; k <= 8; ++k)
    v.push_back({"自ケシ/" + std::to_string(k) + ".bmp", 64, 42,
                 [k](cairo_t* cr, int w, int h) { PlayerShip(cr, w, h, k); }});
  v.push_back({"当たり判定.bmp", 9, 9, HitMarker});
  v.push_back({"シャー芯弾.bmp", 6, 20, PlayerShot});
  // Token frames are named 01 to 36 with two digits; SpinToken receives k - 1, so 01 is the
  // face-on frame.
  for (int k = 1; k <= 36; ++k) {
    // Eight bytes hold the two digits and the terminator.
    char n[8];
    std::snprintf(n, sizeof n, "%02d", k);
    v.push_back({std::string("Item10/") + n + ".png", 30, 30, [k](cairo_t* cr, int w, int h) {
                   SpinToken(cr, w, h, k - 1, C(60, 200, 90), "10", 11);
                 }});
  }
  for (int k = 1; k <= 36; ++k) {
    char n[8];
    std::snprintf(n, sizeof n, "%02d", k);
    v.push_back({std::string("Item100/") + n + ".png", 40, 40, [k](cairo_t* cr, int w, int h) {
                   SpinToken(cr, w, h, k - 1, C(60, 120, 240), "100", 12);
                 }});
  }
  // The large item is a single strip holding all five of its frames.
  v.push_back({"Sitem500.png", 80, 400, BigItem});
}

namespace {

// An enemy bullet: its picture with a dark-and-light rim, so that it reads by
// light and dark on every floor and not by its colour alone.
void Bullet(std::vector<PictureSpec>& v, PictureSpec spec) {
  // The original callback is copied out first because spec.draw is replaced on the next line; the
  // new lambda calls that copy.
  DrawFn draw = spec.draw;
  spec.draw = [draw](cairo_t* cr, int w, int h) {
    draw(cr, w, h);
    // The rim is added after the bullet's own shape is finished.
    DarkLightEdge(cr, kBulletRimLight);
  };
  v.push_back(std::move(spec));
}

}  // namespace

void AddBulletPictures(std::vector<PictureSpec>& v) {
  // The thin crumbs fill their narrow pictures, so that a light ring fits
  // inside their dark rim; none is green, which is the player's.
  constexpr double kThinCrumbMargin = 0.6;
  // The first four crumbs share the 12x12 size, stretch 1.0 and default margin (r = 4.8); only
  // colour and seed differ, so each has its own outline.
  Bullet(v, {"ケシカス弾.bmp", 12, 12, [](cairo_t* cr, int w, int h) { Crumb(cr, w, h, C(255, 70, 110), 11, 1.0); }});
  Bullet(v, {"ケシカス弾・２.bmp", 12, 12, [](cairo_t* cr, int w, int h) { Crumb(cr, w, h, C(40, 210, 255), 23, 1.0); }});
  Bullet(v, {"ケシカス弾・３.bmp", 12, 12, [](cairo_t* cr, int w, int h) { Crumb(cr, w, h, C(255, 230, 40), 37, 1.0); }});
  Bullet(v, {"ケシカス弾・４.bmp", 12, 12, [](cairo_t* cr, int w, int h) { Crumb(cr, w, h, C(255, 140, 30), 41, 1.0); }});
  // The four lead bullets differ only in colour.
  Bullet(v, {"芯バレット・赤.bmp", 8, 20, [](cairo_t* cr, int w, int h) { LeadBullet(cr, w, h, C(255, 50, 60)); }});
  Bullet(v, {"芯バレット・黄.bmp", 8, 20, [](cairo_t* cr, int w, int h) { LeadBullet(cr, w, h, C(255, 220, 30)); }});
  Bullet(v, {"芯バレット・青.bmp", 8, 20, [](cairo_t* cr, int w, int h) { LeadBullet(cr, w, h, C(50, 140, 255)); }});
  Bullet(v, {"芯バレット・紫.bmp", 8, 20, [](cairo_t* cr, int w, int h) { LeadBullet(cr, w, h, C(200, 80, 255)); }});
  Bullet(v, {"ケシゴム弾.bmp", 16, 16, [](cairo_t* cr, int w, int h) {
                 Centre(cr, w, h);
                 // A 13x13 eraser inside the 16x16 picture.
                 Eraser(cr, 13, 13, C(255, 255, 255), C(255, 60, 200), C(120, 20, 100), 0.45, 1.0);
               }});
  // This picture is pushed directly, not through Bullet, so it gets no dark-and-light rim.
  v.push_back({"三角定規エネルギーその１.bmp", 80, 80, [](cairo_t* cr, int w, int h) {
                 Centre(cr, w, h);
                 for (int i = 0; i < 4; ++i) {
                   // Four nested triangles with half-sizes 38, 29.5, 21 and 12.5, each drawn over
                   // the last.
                   double s = 38 - i * 8.5;
                   cairo_move_to(cr, 0, -s);
                   cairo_line_to(cr, s * 0.98, s * 0.75);
                   cairo_line_to(cr, -s * 0.98, s * 0.75);
                   cairo_close_path(cr);
                   // The Mix weight runs 0, 1/3, 2/3 and 1 from the outer triangle to the inner
                   // one; only the outer one is drawn with an outline.
                   Rgb c = Mix(C(40, 200, 255), C(255, 255, 255), i / 3.0);
                   if (i == 0) FillStroke(cr, c, 2.0);
                   else {
                     SetRgb(cr, c);
                     cairo_fill(cr);
                   }
                 }
               }});
  Bullet(v, {"修正テープ手裏剣.bmp", 16, 16, [](cairo_t* cr, int w, int h) {
                 Centre(cr, w, h);
                 for (int i = 0; i < 8; ++i) {
                   // Eight vertices alternating between radius 6.8 and 3.8 make a four-armed star
                   // with one arm straight up.
                   double a = M_PI * i / 4, r = (i % 2) ? 3.8 : 6.8;  // blunt arms wide enough for a light rim
                   if (i == 0) cairo_move_to(cr, r * std::sin(a), -r * std::cos(a));
                   else cairo_line_to(cr, r * std::sin(a), -r * std::cos(a));
                 }
                 cairo_close_path(cr);
                 FillStroke(cr, C(250, 250, 255), 1.2, C(20, 40, 120));
                 // a small light-blue hub: a dark one would sit in the light rim
                 SetRgb(cr, C(110, 175, 255));
                 cairo_arc(cr, 0, 0, 1.8, 0, 2 * M_PI);
                 cairo_fill(cr);
               }});
  // Pushed directly, so no bullet rim.
  v.push_back({"ロケット鉛筆ボディ.bmp", 24, 96, [](cairo_t* cr, int w, int h) {
                 Centre(cr, w, h);
                 // The shell leaves 1 px each side (±11 of ±12) and 1 px top and bottom (±47 of
                 // ±48).
                 RoundRect(cr, -11, -47, 22, 94, 4);
                 BeginClip(cr);
                 ShadeBox(cr, -11, -47, 22, 94, C(120, 130, 150), 0.4);
                 EndClip(cr);
                 cairo_set_line_width(cr, 1.5);
                 SetRgb(cr, kInk);
                 cairo_stroke(cr);
                 // Four windows 22 px apart, starting at y -42, -20, 2 and 24; the last ends at
                 // 42, inside the shell.
                 for (int i = 0; i < 4; ++i) {
                   RoundRect(cr, -6, -42 + i * 22, 12, 18, 3);
                   FillStroke(cr, C(50, 54, 66), 1.0);
                   SetRgb(cr, C(255, 80, 40));
                   cairo_rectangle(cr, -2, -36 + i * 22, 4, 6);
                   cairo_fill(cr);
                 }
               }});
  // Four rockets that differ only in colour, registered with the paired names below.
  const Rgb rocketColours[4] = {C(230, 40, 40), C(255, 200, 20), C(40, 110, 240), C(40, 190, 80)};
  const char* rocketNames[4] = {"ロケット鉛筆１.bmp", "ロケット鉛筆２.bmp", "ロケット鉛筆３.bmp", "ロケット鉛筆４.bmp"};
  for (int r = 0; r < 4; ++r) {
    Rgb c = rocketColours[r];
    // Two 13 px cells side by side fill the 26x32 picture; positions are fixed numbers, not
    // derived from w and h.
    v.push_back({rocketNames[r], 26, 32, [c](cairo_t* cr, int, int) {
                   for (int cell = 0; cell < 2; ++cell) {
                     cairo_save(cr);
                     // Cell centres are at x 6.5 and 19.5, both at y 16.
                     cairo_translate(cr, 6.5 + 13 * cell, 16);
                     if (cell == 1) {  // the exhaust flame at the tail, flying
                       cairo_move_to(cr, -4, -8);
                       cairo_curve_to(cr, -5, -12, -2, -15, 0, -16);
                       cairo_curve_to(cr, 2, -15, 5, -12, 4, -8);
                       cairo_close_path(cr);
                       FillStroke(cr, C(255, 170, 30), 1.0, C(200, 40, 20));
                       SetRgb(cr, C(255, 255, 200));
                       cairo_arc(cr, 0, -10, 1.6, 0, 2 * M_PI);
                       cairo_fill(cr);
                       // In the flying cell the pencil is 24 long instead of 30 and moved 3 px
                       // down, leaving y -16 to -8 for the flame.
                       cairo_translate(cr, 0, 3);
                       Pencil(cr, 24, 9, c, true, false);
                     } else {
                       Pencil(cr, 30, 9, c, true, false);
                     }
                     cairo_restore(cr);
                   }
                 }});
  }
  Bullet(v, {"チョーク.bmp", 8, 24, [](cairo_t* cr, int w, int h) {
                 Centre(cr, w, h);
                 RoundRect(cr, -3.2, -11, 6.4, 22, 2.5);
                 FillStroke(cr, C(255, 255, 235), 1.2, C(40, 40, 70));
                 SetRgb(cr, C(255, 150, 190));
                 cairo_rectangle(cr, -2.4, -10, 4.8, 4);
                 cairo_fill(cr);
               }});
  // The thin crumbs use margin 0.6 and stretch 2.2, so r = 2.4 and the lump reaches ±5.28 px
  // vertically in a 14 px picture.
  Bullet(v, {"細いケシカス弾.bmp", 6, 14, [](cairo_t* cr, int w, int h) { Crumb(cr, w, h, C(255, 90, 160), 5, 2.2, kThinCrumbMargin); }});
  Bullet(v, {"細いケシカス弾２.bmp", 6, 14, [](cairo_t* cr, int w, int h) { Crumb(cr, w, h, C(90, 190, 255), 7, 2.2, kThinCrumbMargin); }});
  Bullet(v, {"細いケシカス弾３.bmp", 6, 14, [](cairo_t* cr, int w, int h) { Crumb(cr, w, h, C(255, 190, 50), 9, 2.2, kThinCrumbMargin); }});
  Bullet(v, {"鉛筆削りカス.bmp", 14, 14, [](cairo_t* cr, int w, int h) {
                 Centre(cr, w, h);
                 // a curled shaving: wood frill with a painted rim
                 for (int i = 0; i <= 12; ++i) {
                   // Thirteen points for twelve steps close the frill; radii alternate 6.2 and
                   // 4.5, giving six outer points.
                   double a = 2 * M_PI * i / 12, r = (i % 2) ? 4.5 : 6.2;
                   if (i == 0) cairo_move_to(cr, r * std::cos(a), r * std::sin(a));
                   else cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
                 }
                 cairo_close_path(cr);
                 FillStroke(cr, C(255, 120, 30), 1.2);
                 cairo_arc(cr, 0, 0, 3.4, 0, 2 * M_PI);
                 SetRgb(cr, C(255, 230, 170));
                 cairo_fill(cr);
                 SetRgb(cr, C(255, 255, 255));
                 cairo_arc(cr, -0.8, -0.8, 1.3, 0, 2 * M_PI);
                 cairo_fill(cr);
               }});
  // Pushed directly, so no bullet rim.
  v.push_back({"爆発.png", 256, 256, [](cairo_t* cr, int w, int h) {
                 Centre(cr, w, h);
                 // spiky fireball: rays, a hot body and a white core
                 for (int i = 0; i < 28; ++i) {
                   // Each ray's angle is nudged by up to 255/900, about 0.28 rad, from its even
                   // spacing.
                   double a = 2 * M_PI * i / 28 + (Hash(uint32_t(i)) & 255) / 900.0;
                   // Ray lengths run from 70 to 124.
                   double len = 70 + (Hash(uint32_t(i) + 99) % 55);
                   // Each ray is a thin triangle based on the radius-14 circle, ±0.2 rad wide
                   // there.
                   cairo_move_to(cr, 14 * std::cos(a + 0.2), 14 * std::sin(a + 0.2));
                   cairo_line_to(cr, len * std::cos(a), len * std::sin(a));
                   cairo_line_to(cr, 14 * std::cos(a - 0.2), 14 * std::sin(a - 0.2));
                   cairo_close_path(cr);
                 }
                 // All 28 rays form one path and are filled once at 75% opacity.
                 SetRgb(cr, C(255, 120, 20), 0.75);
                 cairo_fill(cr);
                 // A radial gradient of radius 95 going from opaque white at the centre to
                 // transparent dark red at the edge.
                 cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 95);
                 cairo_pattern_add_color_stop_rgba(p, 0.0, 1, 1, 1, 1);
                 cairo_pattern_add_color_stop_rgba(p, 0.25, 1, 0.95, 0.55, 1);
                 cairo_pattern_add_color_stop_rgba(p, 0.6, 1, 0.55, 0.1, 0.9);
                 cairo_pattern_add_color_stop_rgba(p, 1.0, 0.7, 0.1, 0.05, 0);
                 cairo_set_source(cr, p);
                 // Seven discs of radius 62, centred 30 px out, filled one by one; each fill
                 // composites on its own, so their overlaps build up.
                 for (int i = 0; i < 7; ++i) {
                   double a = 2 * M_PI * i / 7;
                   cairo_arc(cr, 30 * std::cos(a), 30 * std::sin(a), 62, 0, 2 * M_PI);
                   cairo_fill(cr);
                 }
                 // Destroyed after its last fill; the pattern is set as the source on the context
                 // and used for all seven discs.
                 cairo_pattern_destroy(p);
                 Glow(cr, 0, 0, 60, C(255, 255, 230), 1.0);
               }});
  v.push_back({"黒い煙.bmp", 24, 24, [](cairo_t* cr, int w, int h) {
                 Centre(cr, w, h);
                 const double puffs[5][3] = {{-4, 2, 7}, {4, 3, 7}, {0, -4, 7.5}, {-5, -3, 5}, {5, -2, 5}};
                 // cairo_new_sub_path after each arc clears the current point, so the next arc
                 // does not get a line joining it to the last.
                 for (auto& p : puffs) cairo_arc(cr, p[0], p[1], p[2], 0, 2 * M_PI), cairo_new_sub_path(cr);
                 FillStroke(cr, C(58, 56, 62), 1.2, C(20, 18, 24));
                 SetRgb(cr, C(96, 94, 102));
                 cairo_arc(cr, -2, -4, 3.5, 0, 2 * M_PI);
                 cairo_fill(cr);
               }});
}

void AddEnemyPictures(std::vector<PictureSpec>& v) {
  v.push_back({"消しゴムノーマル.bmp", 46, 80, [](cairo_t* cr, int w, int h) {
                 Centre(cr, w, h);
                 // A red dot 26 px below centre is drawn over the eraser.
                 Eraser(cr, 44, 78, C(250, 248, 240), C(30, 90, 200), C(240, 240, 250), 0.0, 0.62);
                 SetRgb(cr, C(200, 30, 40));
                 cairo_arc(cr, 0, 26, 4, 0, 2 * M_PI);
                 cairo_fill(cr);
               }});
  v.push_back({"消しゴム付エンピツ.bmp", 40, 212, [](cairo_t* cr, int w, int h) {
                 Centre(cr, w, h);
                 Pencil(cr, 210, 22, C(40, 150, 80), false, true);
               }});
  v.push_back({"束ねた消しゴム付エンピツ.bmp", 76, 212, [](cairo_t* cr, int w, int h) {
                 Centre(cr, w, h);
                 const Rgb cs[3] = {C(220, 60, 50), C(40, 150, 80), C(50, 100, 220)};
                 for (int i = 0; i < 3; ++i) {
                   cairo_save(cr);
                   // The outer pencils sit 24 px either side, 6 px lower and 14 shorter than the
                   // middle one.
                   cairo_translate(cr, (i - 1) * 24, (i == 1) ? 0 : 6);
                   Pencil(cr, i == 1 ? 210 : 196, 22, cs[i], false, true);
                   cairo_restore(cr);
                 }
                 // the rubber band that ties them
                 RoundRect(cr, -37, 20, 74, 8, 3);
                 FillStroke(cr, C(230, 170, 60), 1.2);
               }});
  v.push_back({"エンピツ削り.bmp", 46, 56, [](cairo_t* cr, int w, int h) {
                 Centre(cr, w, h);
                 Sharpener(cr, 44, 54, C(230, 70, 60));
               }});
  v.push_back({"代え芯ケース.bmp", 24, 80, [](cairo_t* cr, int w, int h) {
                 Centre(cr, w, h);
                 RoundRect(cr, -11, -39, 22, 78, 4);
                 BeginClip(cr);
                 ShadeBox(cr, -11, -39, 22, 78, C(150, 210, 240), 0.4);
                 SetRgb(cr, C(60, 60, 70));
                 // Four dark bars at x -7, -2.8, 1.4 and 5.6, each 1.6 wide, filled together.
                 for (int i = 0; i < 4; ++i) cairo_rectangle(cr, -7 + i * 4.2, -30, 1.6, 62);
                 cairo_fill(cr);
                 SetRgb(cr, C(240, 60, 50));
                 // The red cap covers the top 14 px of the case, drawn between BeginClip and
                 // EndClip.
                 cairo_rectangle(cr, -11, -39, 22, 14);
                 cairo_fill(cr);
                 EndClip(cr);
                 cairo_set_line_width(cr, 1.5);
                 SetRgb(cr, kInk);
                 cairo_stroke(cr);
                 SetRgb(cr, C(255, 255, 255));
                 Text(cr, "0.5", -7, -38, 9, C(255, 255, 255), true);
               }});
  // Each call returns a draw callback that keeps its own tint, so one factory serves several
  // specs.
  auto ruler = [](Rgb tint) {
    return [tint](cairo_t* cr, int w, int h) {
      Centre(cr, w, h);
      TriangleRuler(cr, w, tint, 1.0);
    };
  };
  auto rulerClear = [](Rgb tint) {
    return [tint](cairo_t* cr, int w, int h) {
      Centre(cr, w, h);
      // the see-through layer: a bright rim and a glint, nothing in the middle
      double s = w / 2.0 - 1.5;
      cairo_move_to(cr, -s, -s);
      cairo_line_to(cr, s, -s);
      cairo_line_to(cr, -s, s);
      cairo_close_path(cr);
      cairo_set_line_width(cr, 5);
      SetRgb(cr, tint);
      cairo_stroke(cr);
      // The glint runs across at 0.55 s above centre, inside the triangle near its top edge.
      cairo_move_to(cr, -s * 0.7, -s * 0.55);
      cairo_line_to(cr, s * 0.35, -s * 0.55);
      cairo_set_line_width(cr, 3);
      SetRgb(cr, C(255, 255, 255));
      cairo_stroke(cr);
    };
  };
  v.push_back({"三角定規その１.bmp", 100, 100, ruler(C(120, 200, 235))});
  v.push_back({"三角定規その１透過.bmp", 100, 100, rulerClear(C(190, 240, 255))});
  v.push_back({"音速三角定規その１透過.bmp", 100, 100, rulerClear(C(255, 200, 120))});
  v.push_back({"ミニケシゴム.bmp", 30, 46, [](cairo_t* cr, int w, int h) {
                 Centre(cr, w, h);
                 Eraser(cr, 28, 44, C(255, 250, 245), C(230, 50, 70), C(255, 220, 90), 0.0, 0.55);
               }});
  v.push_back({"敵シャーペン.bmp", 24, 112, [](cairo_t* cr, int w, int h) {
                 Centre(cr, w, h);
                 MechPencil(cr, 110, 16, C(200, 40, 60));
               }});
  v.push_back({"ケシゴム戦車・ウイング.bmp", 100, 60, [](cairo_t* cr, int w, int h) {
                 Centre(cr, w, h);
                 // a short clear ruler as the rear wing, swept back
                 cairo_move_to(cr, -48, 8);
                 cairo_line_to(cr, -30, -26);
                 cairo_line_to(cr, 30, -26);
                 cairo_line_to(cr, 48, 8);
                 cairo_line_to(cr, 20, 26);
                 cairo_line_to(cr, -20, 26);
                 cairo_close_path(cr);
                 FillStroke(cr, C(110, 160, 90), 2.0);
                 SetRgb(cr, C(60, 90, 50));
                 cairo_set_line_width(cr, 1.2);
                 // Ticks every 5 px hang from the top edge; i = -5, 0 and 5 (i % 5 == 0) are long
                 // ticks to -16, the rest short ones to -21.
                 for (int i = -7; i <= 7; ++i) {
                   cairo_move_to(cr, i * 5.0, -26);
                   cairo_line_to(cr, i * 5.0, (i % 5 == 0) ? -16 : -21);
                 }
                 cairo_stroke(cr);
                 RoundRect(cr, -14, -8, 28, 24, 5);
                 FillStroke(cr, C(80, 110, 70), 1.5);
               }});
  v.push_back({"ケシゴム戦車・キャタピラ後ろ.bmp", 30, 60, [](cairo_t* cr, int w, int h) {
                 Centre(cr, w, h);
                 // The rear and front tread pictures differ only in the last argument passed to
                 // Tread.
                 Tread(cr, w, h, 0);
               }});
  v.push_back({"ケシゴム戦車・キャタピラ前.bmp", 30, 60, [](cairo_t* cr, int w, int h) {
                 Centre(cr, w, h);
                 Tread(cr, w, h, 3.5);
               }});
  v.push_back({"ケシゴム戦車・本体.bmp", 74, 90, [](cairo_t* cr, int w, int h) {
                 Centre(cr, w, h);
                 Eraser(cr, 72, 88, C(236, 236, 222), C(90, 120, 70), C(220, 200, 90), 0.05, 0.6);
                 // armour plates and a hatch
                 RoundRect(cr, -16, -22, 32, 28, 6);
                 FillStroke(cr, C(120, 150, 95), 1.5);
                 cairo_arc(cr, 0, -8, 7, 0, 2 * M_PI);
                 FillStroke(cr, C(70, 90, 60), 1.2);
                 SetRgb(cr, C(220, 40, 40));
                 cairo_arc(cr, 0, 30, 4, 0, 2 * M_PI);
                 cairo_fill(cr);
               }});
  v.push_back({"ケシゴム戦車・斜め全体.bmp", 120, 90, [](cairo_t* cr, int w, int h) {
                 Centre(cr, w, h);
                 // the tank seen from the front and above: treads, hull, sleeve
                 for (int side = -1; side <= 1; side += 2) {
                   RoundRect(cr, side * 40 - 14, 4, 28, 38, 8);
                   FillStroke(cr, C(74, 78, 90), 2);
                   SetRgb(cr, C(150, 156, 170));
                   for (int i = 0; i < 5; ++i) cairo_rectangle(cr, side * 40 - 12, 8 + i * 7, 24, 3);
                   cairo_fill(cr);
                 }
                 // The hull trapezoid, then a narrower band on it, then the front sleeve drawn
                 // across the bottom.
                 cairo_move_to(cr, -46, 20);
                 cairo_line_to(cr, -36, -30);
                 cairo_line_to(cr, 36, -30);
                 cairo_line_to(cr, 46, 20);
                 cairo_close_path(cr);
                 FillStroke(cr, C(220, 220, 205), 2);
                 cairo_move_to(cr, -44, 10);
                 cairo_line_to(cr, -39, -14);
                 cairo_line_to(cr, 39, -14);
                 cairo_line_to(cr, 44, 10);
                 cairo_close_path(cr);
                 FillStroke(cr, C(90, 120, 70), 1.5);
                 RoundRect(cr, -46, 20, 92, 16, 4);
                 FillStroke(cr, C(236, 236, 222), 2);
                 for (int side = -1; side <= 1; side += 2) {
                   // Red lights on the hull and dark wheels below the sleeve, mirrored left and
                   // right.
                   cairo_arc(cr, side * 24, -12, 6, 0, 2 * M_PI);
                   FillStroke(cr, C(200, 60, 50), 1.5);
                   cairo_arc(cr, side * 24, 38, 5, 0, 2 * M_PI);
                   FillStroke(cr, C(60, 60, 70), 1.5);
                 }
               }});
  v.push_back({"ケシゴム戦車・絵.bmp", 64, 64, [](cairo_t* cr, int w, int h) {
                 Centre(cr, w, h);
                 cairo_arc(cr, 0, 0, 30, 0, 2 * M_PI);
                 FillStroke(cr, C(250, 230, 170), 2);
                 // The scale halves the 60x76 eraser to 30x38, inside the radius-30 disc; it is
                 // left in force as nothing follows.
                 cairo_scale(cr, 0.5, 0.5);
                 Eraser(cr, 60, 76, C(236, 236, 222), C(90, 120, 70), C(220, 200, 90), 0.05, 0.6);
               }});
  v.push_back({"カラーケシゴム.bmp", 46, 50, [](cairo_t* cr, int w, int h) {
                 Centre(cr, w, h);
                 Eraser(cr, 40, 46, C(255, 150, 40), C(255, 240, 220), C(255, 90, 40), 0.0, 0.45);
                 // a bright chevron that marks the face
                 cairo_move_to(cr, -10, 8);
                 cairo_line_to(cr, 0, 18);
                 cairo_line_to(cr, 10, 8);
                 cairo_set_line_width(cr, 3);
                 SetRgb(cr, C(120, 30, 10));
                 cairo_stroke(cr);
               }});
  for (int k = 0; k < 18; ++k) {
    // Frames 0 to 8 are named 1 to 9 and frames 9 to 17 are named a to i.
    std::string name = k < 9 ? std::to_string(k + 1) : std::string(1, char('a' + (k - 9)));
    v.push_back({"ビットケシゴム/" + name + ".png", 48, 48,
                 [k](cairo_t* cr, int w, int h) { BitEraser(cr, w, h, k); }});
  }
  v.push_back({"S21midBOSS.png", 320, 180, [](cairo_t* cr, int w, int h) {
                 Centre(cr, w, h);
                 // a long steel ruler as the main wing with gun pods at its ends
                 RoundRect(cr, -157, -30, 314, 44, 6);
                 BeginClip(cr);
                 ShadeBox(cr, -157, -30, 314, 44, C(190, 196, 210), 0.35);
                 SetRgb(cr, C(60, 60, 80));
                 cairo_set_line_width(cr, 1);
                 // Ticks every 5 px: multiples of 10 are long (to -16), odd ones short (to -25)
                 // and the other even ones middle (to -21). With negative i, i % 2 is -1 and still
                 // counts as odd.
                 for (int i = -30; i <= 30; ++i) {
                   cairo_move_to(cr, i * 5.0, -30);
                   cairo_line_to(cr, i * 5.0, (i % 10 == 0) ? -16 : (i % 2 ? -25 : -21));
                 }
                 cairo_stroke(cr);
                 EndClip(cr);
                 cairo_set_line_width(cr, 2);
                 SetRgb(cr, kInk);
                 cairo_stroke(cr);
                 for (int side = -1; side <= 1; side += 2) {
                   cairo_save(cr);
                   // Mech-pencil pods at the wing ends (x ±148), yellow pencils further in (x
                   // ±100).
                   cairo_translate(cr, side * 148, 30);
                   MechPencil(cr, 100, 16, C(60, 80, 160));
                   cairo_restore(cr);
                   cairo_save(cr);
                   cairo_translate(cr, side * 100, 20);
                   Pencil(cr, 90, 14, C(230, 180, 40), true, false);
                   cairo_restore(cr);
                 }
                 // the hull: a big eraser with a sharpener turret ring
                 Eraser(cr, 90, 150, C(245, 245, 235), C(60, 70, 120), C(230, 200, 80), 0.0, 0.5);
                 cairo_arc(cr, 0, 20, 18, 0, 2 * M_PI);
                 FillStroke(cr, C(90, 96, 120), 2);
               }});
  v.push_back({"S2砲座.png", 64, 64, [](cairo_t* cr, int w, int h) {
                 Centre(cr, w, h);
                 for (int i = 0; i <= 8; ++i) {
                   // Nine points for eight steps close the shape; starting at π/8 gives an octagon
                   // of radius 30 with flat sides facing the axes.
                   double a = M_PI / 8 + M_PI * i / 4;
                   if (i == 0) cairo_move_to(cr, 30 * std::cos(a), 30 * std::sin(a));
                   else cairo_line_to(cr, 30 * std::cos(a), 30 * std::sin(a));
                 }
                 cairo_close_path(cr);
                 FillStroke(cr, C(120, 126, 140), 2);
                 cairo_arc(cr, 0, 0, 19, 0, 2 * M_PI);
                 FillStroke(cr, C(80, 84, 98), 1.5);
                 SetRgb(cr, C(250, 210, 40));
                 // Eight yellow studs on the radius-25 circle, each filled on its own.
                 for (int i = 0; i < 8; ++i) {
                   double a = M_PI * i / 4;
                   cairo_arc(cr, 25 * std::cos(a), 25 * std::sin(a), 2, 0, 2 * M_PI);
                   cairo_fill(cr);
                 }
               }});
  v.push_back({"S2ザコ１.png", 300, 110, [](cairo_t* cr, int w, int h) {
                 Centre(cr, w, h);
                 // a wide wooden ruler wing, a pencil fuselage, two lead guns
                 RoundRect(cr, -148, -24, 296, 34, 4);
                 BeginClip(cr);
                 ShadeBox(cr, -148, -24, 296, 34, C(236, 196, 120), 0.3);
                 SetRgb(cr, C(90, 60, 30));
                 cairo_set_line_width(cr, 1);
                 // Ticks hang up from the bottom edge (y 10): odd i reach y 5, even i reach y 1.
                 for (int i = -29; i <= 29; ++i) {
                   cairo_move_to(cr, i * 5.0, 10);
                   cairo_line_to(cr, i * 5.0, (i % 2) ? 5 : 1);
                 }
                 cairo_stroke(cr);
                 EndClip(cr);
                 cairo_set_line_width(cr, 2);
                 SetRgb(cr, kInk);
                 cairo_stroke(cr);
                 for (int side = -1; side <= 1; side += 2) {
                   cairo_save(cr);
                   cairo_translate(cr, side * 50, 14);
                   MechPencil(cr, 62, 12, C(40, 60, 150));
                   cairo_restore(cr);
                 }
                 cairo_save(cr);
                 cairo_translate(cr, 0, 0);
                 Pencil(cr, 108, 26, C(40, 120, 200), true, true);
                 cairo_restore(cr);
               }});
  v.push_back({"そろばん.png", 460, 48, [](cairo_t* cr, int w, int h) {
                 Centre(cr, w, h);
                 RoundRect(cr, -228, -22, 456, 44, 4);
                 FillStroke(cr, C(110, 60, 30), 2);
                 RoundRect(cr, -222, -17, 444, 34, 2);
                 FillStroke(cr, C(70, 40, 24), 1);
                 SetRgb(cr, C(180, 150, 90));
                 cairo_rectangle(cr, -222, -8, 444, 3);
                 cairo_fill(cr);
                 // Twenty-two rods at x = -210 + 20i, from -210 to 210.
                 for (int i = 0; i < 22; ++i) {
                   double x = -210 + i * 20;
                   SetRgb(cr, C(210, 200, 180));
                   cairo_rectangle(cr, x - 0.7, -17, 1.4, 34);
                   cairo_fill(cr);
                   for (int b = 0; b < 3; ++b) {
                     // Bead 0 sits above the bar (y -12, the bar at -8 to -5); beads 1 and 2 sit
                     // below at y 7 and 12.
                     double y = (b == 0) ? -12 : 2 + b * 5;
                     cairo_save(cr);
                     cairo_translate(cr, x, y);
                     // The y squash gives flat beads 14 wide and 7.7 tall; it is undone before the
                     // outline so the line width stays even.
                     cairo_scale(cr, 1.0, 0.55);
                     cairo_arc(cr, 0, 0, 7, 0, 2 * M_PI);
                     cairo_restore(cr);
                     FillStroke(cr, C(200, 120, 50), 1);
                   }
                 }
               }});
  v.push_back({"セロテープ.png", 60, 60, [](cairo_t* cr, int w, int h) {
                 Centre(cr, w, h);
                 TapeRoll(cr, 29, C(200, 235, 245));
               }});
  v.push_back({"音速ジェット鉛筆(消しゴム付エンピツ).bmp", 28, 120, [](cairo_t* cr, int w, int h) {
                 Centre(cr, w, h);
                 Pencil(cr, 118, 18, C(250, 140, 20), true, true);
               }});
  v.push_back({"黒板消し.bmp", 77, 166, [](cairo_t* cr, int w, int h) {
                 Centre(cr, w, h);
                 RoundRect(cr, -37, -81, 74, 162, 8);
                 BeginClip(cr);
                 ShadeBox(cr, -37, -81, 74, 162, C(40, 52, 90), 0.3);
                 // chalk dust on the felt edges
                 SetRgb(cr, C(235, 235, 245), 0.9);
                 for (int i = 0; i < 40; ++i) {
                   uint32_t hsh = Hash(uint32_t(i) * 7 + 3);
                   // Bit 0 puts a dust spot on the left or right felt edge (x ∓33 or ±33), bits
                   // 8-10 jitter it by -3.5 to +3.5, bits 12 and up give y from -78 to 77, and bit
                   // 20 picks radius 1.5 or 2.5.
                   double x = ((hsh & 1) ? -33 : 33) + double(hsh >> 8 & 7) - 3.5;
                   double y = -78 + double((hsh >> 12) % 156);
                   cairo_arc(cr, x, y, 1.5 + (hsh >> 20 & 1), 0, 2 * M_PI);
                   cairo_fill(cr);
                 }
                 EndClip(cr);
                 cairo_set_line_width(cr, 2);
                 SetRgb(cr, kInk);
                 cairo_stroke(cr);
                 RoundRect(cr, -20, -60, 40, 120, 10);
                 FillStroke(cr, C(200, 160, 90), 1.5);
                 // The lettering goes through MirroredText, which writes it mirrored.
                 MirroredText(cr, "黒板", 0, -30, 11, C(60, 40, 20));
               }});
  v.push_back({"置き型鉛筆削り.png", 100, 140, [](cairo_t* cr, int w, int h) {
                 Centre(cr, w, h);
                 RoundRect(cr, -48, -68, 96, 136, 14);
                 BeginClip(cr);
                 ShadeBox(cr, -48, -68, 96, 136, C(60, 150, 220), 0.35);
                 EndClip(cr);
                 cairo_set_line_width(cr, 2);
                 SetRgb(cr, kInk);
                 cairo_stroke(cr);
                 // clear shavings drawer with shavings
                 RoundRect(cr, -38, 10, 76, 48, 6);
                 FillStroke(cr, C(200, 230, 245), 1.5);
                 for (int i = 0; i < 18; ++i) {
                   uint32_t hsh = Hash(uint32_t(i) + 500);
                   SetRgb(cr, (i % 3) ? C(230, 190, 130) : C(240, 90, 40));
                   // Shavings land at x -32..31 and y 30..53, inside the drawer (x ±38, y 10..58);
                   // every third one is orange.
                   cairo_arc(cr, -32 + double(hsh % 64), 30 + double((hsh >> 8) % 24), 3, 0, 2 * M_PI);
                   cairo_fill(cr);
                 }
                 // the crank's hub near the back and the pencil port at the front
                 cairo_arc(cr, 0, -45, 12, 0, 2 * M_PI);
                 FillStroke(cr, C(200, 204, 215), 1.5);
                 cairo_arc(cr, 0, 62, 7, 0, 2 * M_PI);
                 FillStroke(cr, C(30, 26, 40), 1.5);
               }});
  v.push_back({"置き型鉛筆削りハンドル.png", 40, 184, [](cairo_t* cr, int w, int h) {
                 Centre(cr, w, h);
                 // pivot at the centre, knob at the top 90 px away
                 RoundRect(cr, -5, -88, 10, 96, 5);
                 // The arm runs from y -88 to 8, the pivot disc is at the centre and the knob
                 // spans y -92 to -70.
                 FillStroke(cr, C(205, 210, 222), 2);
                 cairo_arc(cr, 0, 0, 9, 0, 2 * M_PI);
                 FillStroke(cr, C(160, 164, 178), 2);
                 RoundRect(cr, -12, -92, 24, 22, 9);
                 FillStroke(cr, C(230, 60, 50), 2);
               }});
  v.push_back({"色鉛筆.png", 143, 211, [](cairo_t* cr, int w, int h) {
                 Centre(cr, w, h);
                 const Rgb cs[10] = {C(230, 40, 40),  C(255, 140, 20), C(255, 220, 20), C(120, 200, 40),
                                     C(30, 150, 70),  C(40, 190, 220), C(40, 90, 220),  C(130, 60, 200),
                                     C(230, 90, 170), C(120, 70, 40)};
                 for (int j = 0; j < 10; ++j) {
                   cairo_save(cr);
                   // Ten pencils 12 px apart, from x -60 to 48.
                   cairo_translate(cr, -60 + 12 * j, -4);
                   Pencil(cr, 192, 12, cs[j], true, false, Darker(cs[j], 0.1));
                   cairo_restore(cr);
                 }
                 RoundRect(cr, -70, -70, 140, 26, 3);
                 FillStroke(cr, C(240, 240, 232), 1.5);
                 // The label box spans ±70 at the top, and its text goes through MirroredText.
                 MirroredText(cr, "12色", 0, -66, 14, C(200, 40, 40));
               }});
  v.push_back({"はさみ.png", 50, 110, [](cairo_t* cr, int w, int h) {
                 Centre(cr, w, h);
                 // one blade pointing up from the pivot, its finger ring below
                 cairo_move_to(cr, -4, 4);
                 cairo_curve_to(cr, -7, -20, -4, -40, 2, -53);
                 cairo_curve_to(cr, 6, -40, 8, -20, 7, 4);
                 cairo_close_path(cr);
                 FillStroke(cr, C(214, 220, 232), 1.8);
                 SetRgb(cr, C(255, 255, 255));
                 cairo_move_to(cr, -2, -2);
                 cairo_line_to(cr, 1, -46);
                 cairo_set_line_width(cr, 1.2);
                 cairo_stroke(cr);
                 cairo_move_to(cr, -6, 6);
                 cairo_line_to(cr, -10, 26);
                 cairo_line_to(cr, 4, 26);
                 cairo_line_to(cr, 7, 6);
                 cairo_close_path(cr);
                 FillStroke(cr, C(230, 60, 60), 1.8);
                 cairo_arc(cr, -4, 38, 14, 0, 2 * M_PI);
                 // The inner circle inside the outer one, filled even-odd, makes the finger ring
                 // with a hole.
                 cairo_arc_negative(cr, -4, 38, 8, 2 * M_PI, 0);
                 cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
                 FillStroke(cr, C(230, 60, 60), 1.8);
                 // The fill rule is set back to winding, so later fills in this picture are not
                 // drawn even-odd.
                 cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
                 cairo_arc(cr, 0, 0, 3.5, 0, 2 * M_PI);
                 FillStroke(cr, C(150, 150, 160), 1.2);
               }});
  v.push_back({"修正テープスカル.bmp", 36, 80, [](cairo_t* cr, int w, int h) {
                 Centre(cr, w, h);
                 RoundRect(cr, -16, -38, 32, 76, 10);
                 FillStroke(cr, C(170, 220, 240), 1.8);
                 cairo_move_to(cr, -8, 38);
                 cairo_line_to(cr, 0, 30);
                 cairo_line_to(cr, 8, 38);
                 FillStroke(cr, C(120, 130, 150), 1.5);
                 cairo_arc(cr, 0, -14, 11, 0, 2 * M_PI);
                 FillStroke(cr, C(120, 170, 200), 1.5);
                 cairo_arc(cr, 0, 12, 8, 0, 2 * M_PI);
                 FillStroke(cr, C(120, 170, 200), 1.5);
               }});
  v.push_back({"修正テープ.bmp", 36, 80, [](cairo_t* cr, int w, int h) {
                 Centre(cr, w, h);
                 // the white tape on its reels and the path to the head
                 cairo_arc(cr, 0, -14, 10, 0, 2 * M_PI);
                 cairo_arc_negative(cr, 0, -14, 4, 2 * M_PI, 0);
                 // One even-odd setting covers both reels, so each gets a hole; winding is
                 // restored after the second.
                 cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
                 FillStroke(cr, C(255, 255, 255), 1.2, C(60, 90, 140));
                 cairo_arc(cr, 0, 12, 7, 0, 2 * M_PI);
                 cairo_arc_negative(cr, 0, 12, 3, 2 * M_PI, 0);
                 FillStroke(cr, C(255, 255, 255), 1.2, C(60, 90, 140));
                 cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
                 // A 3 px white line runs from the upper reel's edge to near the bottom of the
                 // picture.
                 cairo_move_to(cr, 10, -14);
                 cairo_line_to(cr, 3, 34);
                 cairo_set_line_width(cr, 3);
                 SetRgb(cr, C(255, 255, 255));
                 cairo_stroke(cr);
               }});
  v.push_back({"ステープラー.png", 130, 70, [](cairo_t* cr, int w, int h) {
                 Centre(cr, w, h);
                 // the base plate, then the arm; the head points right
                 RoundRect(cr, -62, -24, 124, 48, 14);
                 FillStroke(cr, C(70, 74, 86), 2);
                 RoundRect(cr, -58, -17, 118, 34, 12);
                 BeginClip(cr);
                 // A vertical gradient, light at the top of the arm and dark at the bottom.
                 cairo_pattern_t* p = cairo_pattern_create_linear(0, -17, 0, 17);
                 cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.5, 0.45);
                 cairo_pattern_add_color_stop_rgb(p, 0.4, 0.88, 0.16, 0.16);
                 cairo_pattern_add_color_stop_rgb(p, 1, 0.55, 0.08, 0.1);
                 cairo_set_source(cr, p);
                 cairo_fill(cr);
                 // The pattern is freed only after the fill that uses it.
                 cairo_pattern_destroy(p);
                 EndClip(cr);
                 cairo_set_line_width(cr, 2);
                 SetRgb(cr, kInk);
                 cairo_stroke(cr);
                 RoundRect(cr, 30, -12, 28, 24, 6);
                 FillStroke(cr, C(210, 214, 226), 1.5);
                 // A translucent white highlight strip along the upper part of the arm.
                 SetRgb(cr, C(255, 255, 255), 0.7);
                 cairo_rectangle(cr, -50, -12, 70, 4);
                 cairo_fill(cr);
               }});
}

}  // namespace mediagen
