// The row blends put to work: the sprite paths (plain copies, turned
// copies, scaled and turned sprites), spans, boxes, lines, circles and text
// masks, each drawn into the rows the calling thread may write. The loops
// over a sprite's rows are built once for each width of blend.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/platform_draw_internal.h"
#include "platform/platform_draw_pixels.h"
#include "platform/platform_internal.h"

namespace qvp::raster {

namespace {

// The rows the calling thread may draw: the whole screen, or its band when
// the back buffer is drawn in bands by several threads.
thread_local int tRowLo = 0, tRowHi = kScreenH;

inline uint32_t ColourRgb(int colour) { return static_cast<uint32_t>(colour) & 0x00FFFFFFu; }

void PutPixel(int x, int y, uint32_t rgb, uint32_t ga) {
  if (x < 0 || y < tRowLo || x >= kScreenW || y >= tRowHi) return;
  Put(S().back[static_cast<size_t>(y) * kScreenW + x], rgb, 255, ga);
}

// The row blends a sprite's loop over its rows calls. Sprite rows are
// short (a bullet's are a dozen pixels), so each sprite path's loop is
// built once per width of blend with the row's blend inlined into it, and
// the widest the processor has is chosen per draw.
struct AnyWidth {
  static void Blend(uint32_t* dst, const uint32_t* src, int n, uint32_t ga) { BlendRow(dst, src, n, ga); }
  static void Solid(uint32_t* dst, const uint32_t* src, int n, uint32_t ga) { BlendSolidRow(dst, src, n, ga); }
  static void Sampled(uint32_t* dst, int n, uint32_t ga, bool solid, const SampleWalk& w) {
    BlendSampledRow(dst, n, ga, solid, w);
  }
  static void LookUp(uint32_t* dst, int n, uint32_t ga, const uint32_t* picture, const uint16_t* at) {
    BlendLookedUpRow(dst, n, ga, picture, at);
  }
};

#if defined(__SSE2__)
#define QV_SIXTEEN_WIDE gnu::target("avx512f,avx512bw,avx512vl")
struct SixteenWide {
  [[QV_SIXTEEN_WIDE]] static void Blend(uint32_t* dst, const uint32_t* src, int n, uint32_t ga) {
    avx512::BlendRow(dst, src, n, ga);
  }
  [[QV_SIXTEEN_WIDE]] static void Solid(uint32_t* dst, const uint32_t* src, int n, uint32_t ga) {
    avx512::BlendSolidRow(dst, src, n, ga);
  }
  [[QV_SIXTEEN_WIDE]] static void Sampled(uint32_t* dst, int n, uint32_t ga, bool solid, const SampleWalk& w) {
    avx512::BlendSampledRow(dst, n, ga, solid, w);
  }
  [[QV_SIXTEEN_WIDE]] static void LookUp(uint32_t* dst, int n, uint32_t ga, const uint32_t* picture,
                                         const uint16_t* at) {
    avx512::BlendLookedUpRow(dst, n, ga, picture, at);
  }
};
#endif

// Copies a picture unscaled with its top-left at (x, y), optionally mirrored.
template <typename Rows>
[[gnu::always_inline]] inline void BlitRows(const PictureView& p, int x, int y, bool transparent, bool mirror,
                                            uint32_t ga) {
  const int x0 = std::max(x, 0), x1 = std::min<int64_t>(static_cast<int64_t>(x) + p.w, kScreenW);
  const int y0 = std::max(y, tRowLo), y1 = std::min<int64_t>(static_cast<int64_t>(y) + p.h, tRowHi);
  if (x0 >= x1 || y0 >= y1) return;
  const bool ignoreAlpha = !transparent || p.fullyOpaque;
  uint32_t* back = S().back.data();
  for (int dy = y0; dy < y1; ++dy) {
    const uint32_t* src = &p.px[static_cast<size_t>(dy - y) * p.w];
    uint32_t* dst = back + static_cast<size_t>(dy) * kScreenW;
    if (!mirror) {
      if (ignoreAlpha)
        Rows::Solid(dst + x0, src + (x0 - x), x1 - x0, ga);
      else
        Rows::Blend(dst + x0, src + (x0 - x), x1 - x0, ga);
      continue;
    }
    for (int dx = x0; dx < x1; ++dx) {
      const uint32_t s = src[p.w - 1 - (dx - x)];
      Put(dst[dx], s, ignoreAlpha ? 255u : (s >> 24), ga);
    }
  }
}

#if defined(__SSE2__)
[[QV_SIXTEEN_WIDE]] void BlitSixteenWide(const PictureView& p, int x, int y, bool transparent, bool mirror,
                                         uint32_t ga) {
  BlitRows<SixteenWide>(p, x, y, transparent, mirror, ga);
}
#endif

void Blit(const PictureView& p, int x, int y, bool transparent, bool mirror, uint32_t ga) {
#if defined(__SSE2__)
  if (kHasAvx512) return BlitSixteenWide(p, x, y, transparent, mirror, ga);
#endif
  BlitRows<AnyWidth>(p, x, y, transparent, mirror, ga);
}

// call, which the per-row code of a scaled sprite would pay on every row.
inline int64_t FloorToInt(double x) {
  const auto t = static_cast<int64_t>(x);
  return t - (static_cast<double>(t) > x);
}
inline int64_t CeilToInt(double x) {
  const auto t = static_cast<int64_t>(x);
  return t + (static_cast<double>(t) < x);
}

// Floor and ceiling of a / b for b > 0, in integers.
inline int64_t FloorDiv(int64_t a, int64_t b) { return a / b - (a % b < 0); }
inline int64_t CeilDiv(int64_t a, int64_t b) { return a / b + (a % b > 0); }

// The steps k of a row, [lo, hi), narrowed step by step to those whose
// position f + k * step lies in [0, end).
struct StepRange {
  int lo = 0, hi = 0;
  void Keep(int64_t f, int64_t step, int64_t end) {
    int64_t first, last;  // inclusive
    if (step > 0) {
      first = CeilDiv(-f, step);
      last = FloorDiv(end - 1 - f, step);
    } else if (step < 0) {
      first = CeilDiv(f - (end - 1), -step);
      last = FloorDiv(f, -step);
    } else if (f >= 0 && f < end) {
      return;
    } else {
      hi = lo;
      return;
    }
    lo = static_cast<int>(std::clamp<int64_t>(first, lo, hi));
    hi = static_cast<int>(std::clamp<int64_t>(last + 1, lo, hi));
  }
};

Dest ScreenDest() {
  return Dest{S().back.data(), kScreenW, kScreenW, kScreenH, 0, 0, 0, tRowLo, kScreenW, tRowHi};
}

// The general sprite path: every frame pixel whose centre maps inside the
// picture takes the picture's nearest pixel. Each scanline is first clipped
// to the span that lands inside the picture. Every sample depends only on
// the frame, never on where the frame lands, so a turned copy drawn into
// its own square and a draw of that square straight onto the screen give
// the same pixels.
template <typename Rows>
[[gnu::always_inline]] inline void BlitTransformedRows(const PictureView& p, double cx, double cy, double scale,
                                                       double angle, bool transparent, bool mirror, const Dest& d,
                                                       bool indexCopy, uint32_t ga) {
  const int targetW = d.frameW, targetH = d.frameH;
  const double c = std::cos(angle), s = std::sin(angle);
  const double hw = p.w * scale / 2, hh = p.h * scale / 2;
  // Bounding box of the turned picture.
  const double ex = std::fabs(c) * hw + std::fabs(s) * hh;
  const double ey = std::fabs(s) * hw + std::fabs(c) * hh;
  const double bx0 = std::max(0.0, std::floor(cx - ex)), bx1 = std::min<double>(targetW, std::ceil(cx + ex));
  const double by0 = std::max(0.0, std::floor(cy - ey)), by1 = std::min<double>(targetH, std::ceil(cy + ey));
  if (!(bx0 < bx1) || !(by0 < by1)) return;
  const int xb0 = static_cast<int>(bx0), xb1 = static_cast<int>(bx1);
  const int yb0 = static_cast<int>(by0), yb1 = static_cast<int>(by1);

  // Picture coordinates of a screen point d (relative to the centre):
  // u = ( d.x*c + d.y*s) / scale (negated when mirrored) + w/2
  // v = (-d.x*s + d.y*c) / scale + h/2
  const double inv = 1.0 / scale;
  double dudx = c * inv, dudy = s * inv;
  const double dvdx = -s * inv, dvdy = c * inv;
  if (mirror) {
    dudx = -dudx;
    dudy = -dudy;
  }
  const double W = p.w, H = p.h;
  const bool ignoreAlpha = !transparent || p.fullyOpaque;
  const uint64_t pw = static_cast<uint64_t>(p.w);
  const uint32_t* const px = p.px;
  // Positions in 32.32 fixed point: steps stay exact to 1e-9 px over a row.
  constexpr double kOne = 4294967296.0;
  constexpr double kNudge = 1.0 / 8192;
  const int64_t su = std::llround(dudx * kOne);
  const int64_t sv = std::llround(dvdx * kOne);
  const int64_t uEnd = int64_t{p.w} << 32, vEnd = int64_t{p.h} << 32;
  // The frame's rows and columns that land inside the written rectangle.
  const int rowLo = std::max(yb0, d.y0 - d.oy), rowHi = std::min(yb1, d.y1 - d.oy);
  const int colLo = std::max(0, d.x0 - d.ox - xb0), colHi = std::min(xb1 - xb0, d.x1 - d.ox - xb0);
  if (colLo >= colHi) return;

  for (int y = rowLo; y < rowHi; ++y) {
    const double dy = y + 0.5 - cy;
    const double dx0 = xb0 + 0.5 - cx;
    // u and v at the row's first pixel (column xb0), in fixed point; pixel
    // k of the row samples (fu + k * su, fv + k * sv). A nudge of 1/8192 px
    // settles samples that fall exactly on a pixel edge (quarter turns of
    // odd-sized pictures) the same way every time.
    int64_t fu = FloorToInt((dx0 * dudx + dy * dudy + W / 2 + kNudge) * kOne);
    int64_t fv = FloorToInt((dx0 * dvdx + dy * dvdy + H / 2 + kNudge) * kOne);
    // The pixels of the row that sample inside the picture, exactly.
    StepRange span{colLo, colHi};
    span.Keep(fu, su, uEnd);
    span.Keep(fv, sv, vEnd);
    const int n = span.hi - span.lo;
    if (n <= 0) continue;
    const int kFirst = span.lo;
    fu += su * kFirst;
    fv += sv * kFirst;
    uint32_t* dst = d.px + static_cast<ptrdiff_t>(y + d.oy) * d.stride + (xb0 + d.ox) + kFirst;
    // A turned copy notes which picture pixel each of its pixels shows (as
    // its place in the picture plus one); a draw gathers the row's samples
    // and blends them as one row.
    if (indexCopy) {
      for (int i = 0; i < n; ++i, fu += su, fv += sv)
        dst[i] = static_cast<uint32_t>(static_cast<size_t>(fv >> 32) * pw + static_cast<size_t>(fu >> 32)) + 1;
      continue;
    }
    Rows::Sampled(dst, n, ga, ignoreAlpha, SampleWalk{px, static_cast<uint32_t>(pw), fu, fv, su, sv});
  }
}

#if defined(__SSE2__)
[[QV_SIXTEEN_WIDE]] void BlitTransformedSixteenWide(const PictureView& p, double cx, double cy, double scale,
                                                    double angle, bool transparent, bool mirror, const Dest& d,
                                                    bool indexCopy, uint32_t ga) {
  BlitTransformedRows<SixteenWide>(p, cx, cy, scale, angle, transparent, mirror, d, indexCopy, ga);
}
#endif

}  // namespace

void BlitTransformed(const PictureView& p, double cx, double cy, double scale, double angle, bool transparent,
                     bool mirror, const Dest& d, bool indexCopy, uint32_t ga) {
#if defined(__SSE2__)
  if (kHasAvx512) return BlitTransformedSixteenWide(p, cx, cy, scale, angle, transparent, mirror, d, indexCopy, ga);
#endif
  BlitTransformedRows<AnyWidth>(p, cx, cy, scale, angle, transparent, mirror, d, indexCopy, ga);
}

namespace {

// Draws a turned copy of t's picture centred on (x, y).
template <typename Rows>
[[gnu::always_inline]] inline void BlitTurnedRows(const TurnedSet& t, const uint8_t* copy, int x, int y, uint32_t ga) {
  const TurnedCopy c = TurnedCopyAt(copy, t.size, TurnedKeepsColours(t.picture));
  const int half = t.size / 2;
  const int left = x - half, top = y - half;
  const int y0 = std::max(top, tRowLo), y1 = std::min(top + t.size, tRowHi);
  uint32_t* back = S().back.data();
  const uint32_t* const picture = t.picture.px;
  for (int dy = y0; dy < y1; ++dy) {
    const size_t row = static_cast<size_t>(dy - top);
    const int a = std::max<int>(c.first[row], -left), b = std::min<int>(c.last[row], kScreenW - left);
    if (a >= b) continue;
    // Element from + i is the copy's pixel at x = a + i; dst[i] the screen's pixel under it.
    const size_t from = c.start[row] + (a - c.first[row]);
    uint32_t* dst = back + static_cast<size_t>(dy) * kScreenW + (left + a);
    if (c.px) {
      Rows::Blend(dst, c.px + from, b - a, ga);
    } else {
      Rows::LookUp(dst, b - a, ga, picture, c.at + from);
    }
  }
}

#if defined(__SSE2__)
[[QV_SIXTEEN_WIDE]] void BlitTurnedSixteenWide(const TurnedSet& t, const uint8_t* copy, int x, int y, uint32_t ga) {
  BlitTurnedRows<SixteenWide>(t, copy, x, y, ga);
}
#endif

void BlitTurned(const TurnedSet& t, const uint8_t* copy, int x, int y, uint32_t ga) {
#if defined(__SSE2__)
  if (kHasAvx512) return BlitTurnedSixteenWide(t, copy, x, y, ga);
#endif
  BlitTurnedRows<AnyWidth>(t, copy, x, y, ga);
}

}  // namespace

void Span(int x0, int x1, int y, uint32_t rgb, int alpha) {
  if (y < tRowLo || y >= tRowHi) return;
  x0 = std::max(x0, 0);
  x1 = std::min(x1, kScreenW);
  if (x0 >= x1 || alpha <= 0) return;
  uint32_t* row = S().back.data() + static_cast<size_t>(y) * kScreenW;
  if (alpha >= 255) {
    std::fill(row + x0, row + x1, rgb | 0xFF000000u);
    return;
  }
  FillRow(row + x0, x1 - x0, rgb, static_cast<uint32_t>(alpha));
}

void FillRect(int x0, int y0, int x1, int y1, uint32_t rgb, uint32_t ga) {
  x0 = std::max(x0, 0);
  y0 = std::max(y0, tRowLo);
  x1 = std::min(x1, kScreenW);
  y1 = std::min(y1, tRowHi);
  for (int y = y0; y < y1; ++y) Span(x0, x1, y, rgb, static_cast<int>(ga));
}

void Line(int x1, int y1, int x2, int y2, uint32_t rgb, uint32_t ga) {
  // Bresenham over 64-bit steps so far-off endpoints cannot overflow.
  int64_t x = x1, y = y1;
  const int64_t dx = std::llabs(static_cast<int64_t>(x2) - x1), sx = x1 < x2 ? 1 : -1;
  const int64_t dy = -std::llabs(static_cast<int64_t>(y2) - y1), sy = y1 < y2 ? 1 : -1;
  int64_t err = dx + dy;
  // Walk only while the line can still reach the screen.
  for (int64_t guard = 0; guard <= dx - dy; ++guard) {
    if (x >= 0 && y >= tRowLo && x < kScreenW && y < tRowHi)
      PutPixel(static_cast<int>(x), static_cast<int>(y), rgb, ga);
    if (x == x2 && y == y2) break;
    // Once past the rows this thread draws, or off the screen's side, in
    // the way it goes, the line never comes back.
    if ((sy > 0 ? y >= tRowHi : y < tRowLo) || (sx > 0 ? x >= kScreenW : x < 0)) break;
    const int64_t e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

// Half-width of the disc of radius r on row offset dy (-1 when the row misses it).
int DiscHalfWidth(int64_t r, int64_t dy) {
  const int64_t rem = r * r - dy * dy;
  if (rem < 0) return -1;
  int64_t w = static_cast<int64_t>(std::sqrt(static_cast<double>(rem)));
  while (w * w > rem) --w;
  while ((w + 1) * (w + 1) <= rem) ++w;
  return static_cast<int>(w);
}

// Blends an 8-bit coverage mask of colour rgb, w x h with the given pitch, at (x, y).
void Mask(int x, int y, int w, int h, const uint8_t* mask, int pitch, uint32_t rgb, uint32_t ga) {
  const int x0 = std::max(x, 0), x1 = std::min<int64_t>(static_cast<int64_t>(x) + w, kScreenW);
  const int y0 = std::max(y, tRowLo), y1 = std::min<int64_t>(static_cast<int64_t>(y) + h, tRowHi);
  if (x0 >= x1) return;
  uint32_t* back = S().back.data();
  for (int dy = y0; dy < y1; ++dy) {
    const uint8_t* m = mask + static_cast<size_t>(dy - y) * pitch;
    uint32_t* dst = back + static_cast<size_t>(dy) * kScreenW;
    MaskRow(dst + x0, m + (x0 - x), x1 - x0, rgb, ga);
  }
}

void Box(int l, int t, int r, int b, uint32_t rgb, uint32_t ga, bool filled) {
  if (filled) {
    FillRect(l, t, r, b, rgb, ga);
  } else {
    FillRect(l, t, r, t + 1, rgb, ga);
    if (b - 1 > t) FillRect(l, b - 1, r, b, rgb, ga);
    FillRect(l, t + 1, l + 1, b - 1, rgb, ga);
    if (r - 1 > l) FillRect(r - 1, t + 1, r, b - 1, rgb, ga);
  }
}

void ThickLine(int x1, int y1, int x2, int y2, uint32_t rgb, uint32_t ga, int thickness) {
  if (thickness <= 1) {
    Line(x1, y1, x2, y2, rgb, ga);
    return;
  }
  // A thick line is a band of parallel lines across its narrow direction.
  const bool steep = std::llabs(static_cast<int64_t>(y2) - y1) > std::llabs(static_cast<int64_t>(x2) - x1);
  const int first = -(thickness / 2);
  for (int i = first; i < first + std::min(thickness, 64); ++i) {
    if (steep)
      Line(x1 + i, y1, x2 + i, y2, rgb, ga);
    else
      Line(x1, y1 + i, x2, y2 + i, rgb, ga);
  }
}

void Circle(int x, int y, int r, uint32_t rgb, int ga, bool filled) {
  const int64_t top = std::max<int64_t>(-static_cast<int64_t>(r), static_cast<int64_t>(tRowLo) - y - 1);
  const int64_t bottom = std::min<int64_t>(r, static_cast<int64_t>(tRowHi) - y);
  for (int64_t dy = top; dy <= bottom; ++dy) {
    const int64_t row = y + dy;
    if (row < tRowLo || row >= tRowHi) continue;
    const int outer = DiscHalfWidth(r, dy);
    if (outer < 0) continue;
    const int64_t left = std::max<int64_t>(static_cast<int64_t>(x) - outer, -1);
    const int64_t right = std::min<int64_t>(static_cast<int64_t>(x) + outer + 1, kScreenW + 1);
    if (filled) {
      Span(static_cast<int>(left), static_cast<int>(right), static_cast<int>(row), rgb, ga);
      continue;
    }
    // The ring: the disc of radius r minus the disc of radius r - 1.
    const int inner = DiscHalfWidth(static_cast<int64_t>(r) - 1, dy);
    if (inner < 0) {
      Span(static_cast<int>(left), static_cast<int>(right), static_cast<int>(row), rgb, ga);
      continue;
    }
    const int64_t innerL = std::max<int64_t>(static_cast<int64_t>(x) - inner, -1);
    const int64_t innerR = std::min<int64_t>(static_cast<int64_t>(x) + inner + 1, kScreenW + 1);
    Span(static_cast<int>(left), static_cast<int>(innerL), static_cast<int>(row), rgb, ga);
    Span(static_cast<int>(innerR), static_cast<int>(right), static_cast<int>(row), rgb, ga);
  }
}

void Execute(const DrawCall& c) {
  switch (c.kind) {
    case DrawCall::kBlit:
      Blit(c.picture, c.x, c.y, c.transparent, c.mirror, c.ga);
      break;
    case DrawCall::kGeneral:
      if (c.y + c.reach < tRowLo || c.y - c.reach > tRowHi) break;  // not in this band
      BlitTransformed(c.picture, c.x, c.y, c.scale, c.angle, c.transparent, c.mirror, ScreenDest(), false, c.ga);
      break;
    case DrawCall::kTurned:
      BlitTurned(*c.turned, c.copy, c.x, c.y, c.ga);
      break;
    case DrawCall::kTurning: {
      // The copy this draw needs is still being made: turn the picture into
      // the copy's own square, placed where the copy would be drawn.
      const int half = TurnedHalf(c.picture);
      Dest square = ScreenDest();
      square.frameW = square.frameH = 2 * half;
      square.ox = c.x - half;
      square.oy = c.y - half;
      BlitTransformed(c.picture, half, half, 1.0, StepAngle(c.extra), true, c.mirror, square, false, c.ga);
      break;
    }
    case DrawCall::kBox:
      Box(c.x, c.y, c.x2, c.y2, c.rgb, c.ga, c.filled);
      break;
    case DrawCall::kLine:
      ThickLine(c.x, c.y, c.x2, c.y2, c.rgb, c.ga, c.extra);
      break;
    case DrawCall::kCircle:
      Circle(c.x, c.y, c.extra, c.rgb, static_cast<int>(c.ga), c.filled);
      break;
    case DrawCall::kMask:
      Mask(c.x, c.y, c.x2, c.y2, c.mask, c.x2, c.rgb, c.ga);
      break;
  }
}

void ExecuteInRows(const DrawCall* calls, size_t from, size_t to, int rowLo, int rowHi) {
  tRowLo = rowLo;
  tRowHi = rowHi;
  if (tRowLo < tRowHi)
    for (size_t i = from; i < to; ++i) Execute(calls[i]);
  tRowLo = 0;
  tRowHi = kScreenH;
}

}  // namespace qvp::raster
