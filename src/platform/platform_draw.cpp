// The game's drawing calls: each becomes one call to the rasteriser,
// queued while a frame is drawn into the back buffer (platform_bands.cpp)
// and drawn by the row blends and sprite paths (platform_draw_rows.cpp).
// Small sprites turned at 1:1 are drawn from their turned copies
// (platform_turned.cpp) once the worker has made them.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/platform.h"
#include "platform/platform_draw_internal.h"
#include "platform/platform_internal.h"

namespace qvp {

void FillSpan(int x0, int x1, int y, uint32_t rgb, int alpha) {
  FlushDrawing();
  raster::Span(x0, x1, y, rgb, alpha);
}

void DrawMask(int x, int y, int w, int h, const uint8_t* mask, int pitch, uint32_t rgb) {
  raster::SubmitMask(x, y, w, h, mask, pitch, rgb, raster::Opacity());
}

}  // namespace qvp

using namespace qvp;
using namespace qvp::raster;

// ---- drawing ----

int MakeColour(int r, int g, int b) {
  auto c = [](int v) { return static_cast<uint32_t>(std::clamp(v, 0, 255)); };
  return static_cast<int>((c(r) << 16) | (c(g) << 8) | c(b));
}

void SetBlend(int mode, int param) {
  RecordF("SetBlend %d %d", mode, param);
  PlatformState& s = S();
  s.blendMode = mode;
  // Mode 1 blends with param/255, clamped; anything else draws opaque.
  s.blendAlpha = mode == 1 ? std::clamp(param, 0, 255) : 255;
}

void DrawImage(int x, int y, ImageHandle image, int transparent) {
  RecordF("DrawImage %d %d %d %d", x, y, image, transparent);
  const Picture* p = PictureOf(image);
  if (!p || S().back.empty()) return;
  DrawCall c;
  c.kind = DrawCall::kBlit;
  c.picture = ViewOf(*p);
  c.x = x;
  c.y = y;
  c.transparent = transparent != 0;
  c.ga = Opacity();
  Submit(c);
  PresentIfFront();
}

void DrawImageRotated(int x, int y, double scale, double angle, ImageHandle image, int transparent,
                      int mirror) {
  RecordF("DrawImageRotated %d %d %g %g %d %d %d", x, y, scale, angle, image, transparent, mirror);
  const Picture* p = PictureOf(image);
  if (!p || S().back.empty()) return;
  if (!std::isfinite(scale) || !std::isfinite(angle) || scale == 0) return;
  if (scale < 0) {
    // A negative scale mirrors through the centre: the same as half a turn.
    scale = -scale;
    angle += kPi;
  }
  // A picture smaller than a millionth of its size covers no pixel centre.
  if (scale < 1e-6 || scale > 1e6) return;
  DrawCall c;
  c.picture = ViewOf(*p);
  c.mirror = mirror != 0;
  c.transparent = transparent != 0;
  c.ga = Opacity();
  if (scale == 1 && angle == 0) {
    // Unturned at 1:1 the pixel mapping reduces to a plain copy.
    c.kind = DrawCall::kBlit;
    c.x = x - (p->w + 1) / 2;
    c.y = y - (p->h + 1) / 2;
  } else {
    c.x = x;
    c.y = y;
    const int side = std::max(p->w, p->h);
    const bool near = std::abs(x) < (1 << 20) && std::abs(y) < (1 << 20);
    const TurnedSet* set = nullptr;
    const int step = TurnStep(angle);
    const uint8_t* copy =
        scale == 1 && transparent && side <= kTurnedMaxSide && near ? TurnedOf(*p, image, c.mirror, step, &set) : nullptr;
    if (set) {
      // From the copy at this step, or turned into the copy's square until
      // the copy is made.
      c.kind = copy ? DrawCall::kTurned : DrawCall::kTurning;
      c.turned = set;
      c.copy = copy;
      c.extra = step;
    } else {
      c.kind = DrawCall::kGeneral;
      c.scale = scale;
      c.angle = angle;
      // Half the turned picture's diagonal bounds its rows either side.
      c.reach = std::sqrt(double(p->w) * p->w + double(p->h) * p->h) * scale / 2 + 2;
    }
  }
  Submit(c);
  PresentIfFront();
}

void DrawBox(int x1, int y1, int x2, int y2, int colour, int filled) {
  RecordF("DrawBox %d %d %d %d %d %d", x1, y1, x2, y2, colour, filled);
  if (S().back.empty()) return;
  DrawCall c;
  c.kind = DrawCall::kBox;
  c.x = std::min(x1, x2);  // x2 and y2 are exclusive
  c.x2 = std::max(x1, x2);
  c.y = std::min(y1, y2);
  c.y2 = std::max(y1, y2);
  if (c.x == c.x2 || c.y == c.y2) return;
  c.rgb = ColourRgb(colour);
  c.ga = Opacity();
  c.filled = filled != 0;
  Submit(c);
  PresentIfFront();
}

void DrawLine(int x1, int y1, int x2, int y2, int colour, int thickness) {
  RecordF("DrawLine %d %d %d %d %d %d", x1, y1, x2, y2, colour, thickness);
  if (S().back.empty()) return;
  DrawCall c;
  c.kind = DrawCall::kLine;
  c.x = x1;
  c.y = y1;
  c.x2 = x2;
  c.y2 = y2;
  c.extra = thickness;
  c.rgb = ColourRgb(colour);
  c.ga = Opacity();
  Submit(c);
  PresentIfFront();
}

void DrawCircle(int x, int y, int r, int colour, int filled) {
  RecordF("DrawCircle %d %d %d %d %d", x, y, r, colour, filled);
  if (S().back.empty() || r <= 0) return;
  DrawCall c;
  c.kind = DrawCall::kCircle;
  c.x = x;
  c.y = y;
  c.extra = r;
  c.rgb = ColourRgb(colour);
  c.ga = Opacity();
  c.filled = filled != 0;
  Submit(c);
  PresentIfFront();
}
