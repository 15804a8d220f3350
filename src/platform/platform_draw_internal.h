// What the rasteriser's rooms share: a picture as the sprite paths read it,
// the turned copies, one queued drawing call, and the calls each room
// offers the others. Not for the game, nor for the rest of the platform.
#pragma once

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "platform/platform.h"
#include "platform/platform_internal.h"

namespace qvp::raster {

constexpr double kPi = 3.14159265358979323846;

// ---- pictures (platform_pictures.cpp) ----

// The loaded picture behind a handle; null for a bad handle or an empty picture.
const Picture* PictureOf(ImageHandle image);

// The pixels of a picture as the sprite paths read them. The pixel block of
// a loaded picture never moves once loaded, so a view stays good until the
// pictures are released.
struct PictureView {
  const uint32_t* px = nullptr;
  int w = 0, h = 0;
  bool fullyOpaque = true;
};

inline PictureView ViewOf(const Picture& p) { return PictureView{p.px.data(), p.w, p.h, p.fullyOpaque}; }

// The global opacity of the next draw.
inline uint32_t Opacity() { return static_cast<uint32_t>(S().blendAlpha); }
inline uint32_t ColourRgb(int colour) { return static_cast<uint32_t>(colour) & 0x00FFFFFFu; }

// ---- turned copies (platform_turned.cpp) ----

// Small sprites drawn at 1:1 with transparency are drawn from copies turned
// at every half degree, made by a worker thread (see platform_turned.cpp).
constexpr int kTurnSteps = 720;     // half a degree: under 0.3 px at a 32 px sprite's rim
constexpr int kTurnedMaxSide = 64;  // larger pictures take the general path
constexpr int kTurnedColourSide = 32;

// The turned copies of one picture, one way round. A copy is made for each
// angle step the first time the picture is drawn at it, so a sprite that
// only ever spins by 4 degrees a frame holds a quarter of the steps, and an
// aimed bullet only its few directions.
// Only the visible span of each row is kept: row y of a copy covers x
// first[y]..last[y) and starts at element start[y] of its pixels.
// Copies of pictures up to kTurnedColourSide a side hold the colours
// themselves (px), the fastest to draw. Larger ones (the item frames of 40 x
// 40, whose copies would take most of the memory) hold only which pixel of
// the picture each of their pixels shows (at; a picture of at most 64 x 64
// counts them in 16 bits): half the memory, the same pixels once looked up.
struct TurnedSet {
  enum : int { kUnasked, kInUse, kRefused };
  // Per step: where its copy starts in the cache's block of copies once the
  // worker has made and published it (kFirstCopy or more), or one of these.
  enum : uint32_t { kStepUnasked = 0, kStepAsked = 1, kStepRefused = 2, kFirstCopy = 64 };
  int state = kUnasked;  // the drawing thread's alone
  PictureView picture;   // what to turn, taken when first drawn turned
  bool mirror = false;
  int size = 0;  // square side of every copy; the centre sits at (size / 2, size / 2)
  std::atomic<uint32_t>* steps = nullptr;  // kTurnSteps entries, once in use
};

// One copy's rows and pixels, found from where it starts in the block.
struct TurnedCopy {
  const uint16_t* first = nullptr;
  const uint16_t* last = nullptr;
  const uint32_t* start = nullptr;
  const uint32_t* px = nullptr;  // colours, or
  const uint16_t* at = nullptr;  // places in the picture
};

inline size_t TurnedAlign16(size_t n) { return (n + 15) & ~size_t{15}; }

// The layout of a copy of a `size`-wide square: the row tables, then the
// pixels, each part on a 16-byte boundary from the copy's start (itself on
// a cache line).
inline TurnedCopy TurnedCopyAt(const uint8_t* copy, int size, bool colours) {
  TurnedCopy c;
  const size_t rows = static_cast<size_t>(size);
  c.first = reinterpret_cast<const uint16_t*>(copy);
  c.last = c.first + rows;
  c.start = reinterpret_cast<const uint32_t*>(copy + TurnedAlign16(rows * 4));
  const uint8_t* data = reinterpret_cast<const uint8_t*>(c.start) + TurnedAlign16(rows * 4);
  if (colours)
    c.px = reinterpret_cast<const uint32_t*>(data);
  else
    c.at = reinterpret_cast<const uint16_t*>(data);
  return c;
}

inline bool TurnedKeepsColours(const PictureView& p) { return std::max(p.w, p.h) <= kTurnedColourSide; }

// The square every copy of a picture is turned into: half the diagonal,
// plus a pixel for the sampling's rounding, each side of the centre.
inline int TurnedHalf(const PictureView& p) {
  return static_cast<int>(std::ceil(std::sqrt(double(p.w) * p.w + double(p.h) * p.h) / 2)) + 1;
}

// The angle stepped to the nearest half degree, any number of turns.
inline int TurnStep(double angle) {
  double turns = std::fmod(angle / (2 * kPi), 1.0);
  if (turns < 0) turns += 1.0;
  return static_cast<int>(std::lround(turns * kTurnSteps)) % kTurnSteps;
}

inline double StepAngle(int step) { return step * (2 * kPi / kTurnSteps); }

// The picture's copy that way round at `step`, once the worker has made it
// (null otherwise). *set is the picture's set when it is drawn through
// copies at all (null for pictures that keep to the general path). The
// first draw at a step asks for its copy, without waiting on the worker in
// any way.
const uint8_t* TurnedOf(const Picture& p, ImageHandle image, bool mirror, int step, const TurnedSet** set);
// A small picture's slots, both ways round, made as it loads.
void PrepareTurned(ImageHandle image);
// Ends the worker and drops every copy (the pictures are going).
void ReleaseTurned();

// ---- row blends and sprite paths (platform_draw_rows.cpp) ----

// Where the general path writes: a frame of frameW x frameH pixels (the
// screen, or the square of one turned copy) whose pixel (0, 0) lands at
// (ox, oy) of a target of the given stride, and only pixels of the frame
// that land inside [x0, x1) x [y0, y1) of the target are written.
struct Dest {
  uint32_t* px = nullptr;
  int stride = 0;
  int frameW = 0, frameH = 0;
  int ox = 0, oy = 0;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// The general sprite path, into any frame (a turned copy's square with
// indexCopy: each pixel notes its place in the picture plus one).
void BlitTransformed(const PictureView& p, double cx, double cy, double scale, double angle, bool transparent,
                     bool mirror, const Dest& d, bool indexCopy, uint32_t ga);

// One queued drawing call, with the opacity and the path it was given.
struct DrawCall {
  enum Kind : uint8_t { kBlit, kGeneral, kTurned, kTurning, kBox, kLine, kCircle, kMask };
  Kind kind = kBlit;
  bool transparent = false, mirror = false, filled = false;
  uint32_t ga = 255, rgb = 0;
  int x = 0, y = 0, x2 = 0, y2 = 0, extra = 0;  // extra: a turn step, a thickness or a radius
  double scale = 1, angle = 0;
  double reach = 0;  // a general draw touches no row further than this from y
  PictureView picture;
  const TurnedSet* turned = nullptr;
  const uint8_t* copy = nullptr;  // the turned copy drawn (kTurned)
  const uint8_t* mask = nullptr;  // x2 x y2 coverages, kept in the queue's own store
};

// Draws one call over the whole screen.
void Execute(const DrawCall& c);
// Draws calls[from, to) into rows [rowLo, rowHi) only.
void ExecuteInRows(const DrawCall* calls, size_t from, size_t to, int rowLo, int rowHi);
// One span of colour rgb at coverage alpha, over the whole screen.
void Span(int x0, int x1, int y, uint32_t rgb, int alpha);
// An 8-bit coverage mask of colour rgb, w x h with the given pitch, at (x, y).
void Mask(int x, int y, int w, int h, const uint8_t* mask, int pitch, uint32_t rgb, uint32_t ga);

// ---- bands and their threads (platform_bands.cpp) ----

// Queues a call while a frame is drawn into the back buffer in bands; draws
// it at once when it goes straight to the window or one band does it all.
void Submit(const DrawCall& c);
// The same for a coverage mask, whose bytes the queue copies (the caller's
// may go before the queue is drawn).
void SubmitMask(int x, int y, int w, int h, const uint8_t* mask, int pitch, uint32_t rgb, uint32_t ga);

}  // namespace qvp::raster
