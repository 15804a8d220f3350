// Pictures and shapes, drawn by our own software rasteriser into the
// persistent 640 x 480 back buffer. Doing the pixels ourselves keeps the
// window and the headless mode identical to the pixel and lets the sprite
// path clip each scanline to the picture before touching a pixel, which is
// what keeps thousands of rotated bullets cheap on a CPU.
#include <SDL.h>
#include <SDL_image.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/platform.h"
#include "platform/platform_draw_pixels.h"
#include "platform/platform_internal.h"

namespace qvp {

namespace {

constexpr double kPi = 3.14159265358979323846;

const Picture* PictureOf(ImageHandle image) {
  const PlatformState& s = S();
  if (image < 0 || static_cast<size_t>(image) >= s.pictures.size()) return nullptr;
  const Picture& p = s.pictures[image];
  return p.w > 0 && p.h > 0 ? &p : nullptr;
}

// The file as ARGB pixels; a BMP keys its pure black pixels out. Only PNG
// and BMP are decoded, told by the first bytes, and only after the header
// shows a size the game can use: anything else is a failed load.
bool Decode(const std::string& file, Picture& out) {
  std::vector<uint8_t> bytes;
  if (!ReadMediaFile(file, kMaxPictureBytes, bytes)) return false;
  const MediaKind kind = KindOf(bytes);
  int64_t w = 0, h = 0;
  if (!PictureSizeOf(bytes, kind, w, h)) return false;
  if (w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide) return false;
  // The pixels must fit in what the pictures' budget has left (a strip is
  // counted whole, though only its cells are kept).
  const size_t pixels = static_cast<size_t>(w * h) * sizeof(uint32_t), held = PictureBytesHeld();
  if (held + pixels > kPictureBudgetBytes) {
    SayLeftOut(file, "its " + MiB(pixels) + " of pixels would pass the pictures' budget of " +
                         MiB(kPictureBudgetBytes) + ", " + MiB(held) + " of it taken");
    return false;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return false;
  const bool isBmp = kind == MediaKind::Bmp;
  SDL_Surface* raw = isBmp ? IMG_LoadBMP_RW(rw) : IMG_LoadPNG_RW(rw);
  SDL_RWclose(rw);
  if (!raw) return false;
  if (raw->w != w || raw->h != h) {
    SDL_FreeSurface(raw);
    return false;
  }
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  if (!argb) return false;
  out.w = argb->w;
  out.h = argb->h;
  out.px.resize(static_cast<size_t>(out.w) * out.h);
  out.fullyOpaque = true;
  SDL_LockSurface(argb);
  for (int y = 0; y < out.h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                        static_cast<size_t>(y) * argb->pitch);
    uint32_t* dst = &out.px[static_cast<size_t>(y) * out.w];
    for (int x = 0; x < out.w; ++x) {
      uint32_t p = row[x];
      if (isBmp) p = (p & 0x00FFFFFFu) == 0 ? 0u : (p | 0xFF000000u);
      if ((p >> 24) != 0xFF) out.fullyOpaque = false;
      dst[x] = p;
    }
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return true;
}

void PrepareTurned(ImageHandle image);

// The pixels of the pictures loaded since the pictures were last released.
size_t picturesHeld = 0;

ImageHandle AddPicture(Picture&& p) {
  picturesHeld += p.px.size() * sizeof(uint32_t);
  S().pictures.push_back(std::move(p));
  const ImageHandle image = static_cast<ImageHandle>(S().pictures.size() - 1);
  PrepareTurned(image);
  return image;
}

// The global opacity of the next draw.
inline uint32_t Opacity() { return static_cast<uint32_t>(S().blendAlpha); }

// The rows the calling thread may draw: the whole screen, or its band when
// the back buffer is drawn in bands by several threads.
thread_local int tRowLo = 0, tRowHi = kScreenH;

inline uint32_t ColourRgb(int colour) { return static_cast<uint32_t>(colour) & 0x00FFFFFFu; }

void PutPixel(int x, int y, uint32_t rgb, uint32_t ga) {
  if (x < 0 || y < tRowLo || x >= kScreenW || y >= tRowHi) return;
  Put(S().back[static_cast<size_t>(y) * kScreenW + x], rgb, 255, ga);
}

// The pixels of a picture as the sprite paths read them. The pixel block of
// a loaded picture never moves once loaded, so a view stays good until the
// pictures are released.
struct PictureView {
  const uint32_t* px = nullptr;
  int w = 0, h = 0;
  bool fullyOpaque = true;
};

PictureView ViewOf(const Picture& p) { return PictureView{p.px.data(), p.w, p.h, p.fullyOpaque}; }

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

// floor and ceil straight to an integer, for values well inside the 64-bit
// range: the results of std::floor and std::ceil without their library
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

void BlitTransformed(const PictureView& p, double cx, double cy, double scale, double angle, bool transparent,
                     bool mirror, const Dest& d, bool indexCopy, uint32_t ga) {
#if defined(__SSE2__)
  if (kHasAvx512) return BlitTransformedSixteenWide(p, cx, cy, scale, angle, transparent, mirror, d, indexCopy, ga);
#endif
  BlitTransformedRows<AnyWidth>(p, cx, cy, scale, angle, transparent, mirror, d, indexCopy, ga);
}

// Small sprites drawn at 1:1 with transparency (bullets, items, debris) are
// turned at every angle step in one go: later draws are plain blended copies
// that never allocate, however the sprite spins. The copies of a picture,
// one way round, are asked for the first time it is drawn turned that way
// and made by a worker thread; until they are ready each draw turns the
// picture itself, into the same square and with the same sampling as the
// copy, so the screen shows the same pixels either way and no frame waits
// for the turning. Turning every small picture at load would hold hundreds
// of megabytes for pictures that are never turned.
constexpr int kTurnSteps = 720;     // half a degree: under 0.3 px at a 32 px sprite's rim
constexpr int kTurnedMaxSide = 64;  // larger pictures take the general path
constexpr int kTurnedColourSide = 32;
// Pictures first turned once this much is held keep to the general path.
constexpr size_t kTurnedBudget = 192u << 20;

// Every turned copy of one picture, one way round, in one block. Only the
// visible span of each row is kept: row y of step c covers x
// first[r]..last[r) with r = c * size + y and starts at element start[r].
// Copies of pictures up to kTurnedColourSide a side hold the colours
// themselves (px), the fastest to draw. Larger ones (the item frames of 40 x
// 40, whose copies would take most of the memory) hold only which pixel of
// the picture each of their pixels shows (at; a picture of at most 64 x 64
// counts them in 16 bits): half the memory, the same pixels once looked up.
// The worker fills the block, then publishes it by setting `state` to
// kReady; the drawing side reads the block only after seeing kReady.
struct TurnedSet {
  enum : int { kUnasked, kAsked, kReady, kRefused };
  std::atomic<int> state{kUnasked};
  PictureView picture;  // what to turn, taken when asked
  bool mirror = false;
  int size = 0;  // square side of every copy; the centre sits at (size / 2, size / 2)
  // In the cache's block of copies, once made.
  const uint32_t* px = nullptr;  // colours, or
  const uint16_t* at = nullptr;  // places in the picture
  const uint16_t* first = nullptr;
  const uint16_t* last = nullptr;
  const uint32_t* start = nullptr;
};

// The square every copy of a picture is turned into: half the diagonal,
// plus a pixel for the sampling's rounding, each side of the centre.
int TurnedHalf(const PictureView& p) {
  return static_cast<int>(std::ceil(std::sqrt(double(p.w) * p.w + double(p.h) * p.h) / 2)) + 1;
}

// The angle stepped to the nearest half degree, any number of turns.
int TurnStep(double angle) {
  double turns = std::fmod(angle / (2 * kPi), 1.0);
  if (turns < 0) turns += 1.0;
  return static_cast<int>(std::lround(turns * kTurnSteps)) % kTurnSteps;
}

double StepAngle(int step) { return step * (2 * kPi / kTurnSteps); }

// The largest square a copy is turned into, and the most one picture's
// copies can take.
constexpr int kTurnedMaxSquare = 2 * (kTurnedMaxSide * 3 / 4 + 2);
constexpr size_t kTurnedMaxSetBytes =
    size_t{kTurnedMaxSquare} * kTurnedMaxSquare * kTurnSteps * 4 + size_t{kTurnedMaxSquare} * kTurnSteps * 8 + 256;
static_assert(kTurnedMaxSide * kTurnedMaxSide <= 65536, "a turned copy counts its picture's pixels in 16 bits");

// The worker that makes turned copies, in the order they were asked for.
// The copies live in one block of memory mapped for them (the budget plus
// room for the last picture), outside the heap: making them allocates
// nothing while the game plays, and releasing the pictures unmaps it. A
// slot for each small picture, both ways round, is made when it loads.
struct TurnedCache {
  std::vector<std::unique_ptr<TurnedSet>> sets;  // index = ImageHandle * 2 + mirrored
  std::atomic<size_t> bytes{0};                  // held by published copies

  static constexpr size_t kBlockBytes = kTurnedBudget + kTurnedMaxSetBytes;
  uint8_t* block = nullptr;  // mapped by the worker when it makes its first copies
  size_t used = 0;           // the worker's alone
  uint32_t scratch[kTurnedMaxSquare * kTurnedMaxSquare];  // one copy being turned

  std::mutex lock;
  std::condition_variable wake, done;
  std::vector<TurnedSet*> queue;  // asked, not yet taken by the worker
  size_t taken = 0;               // queue[0..taken) are being or have been turned
  bool busy = false;              // the worker is turning one
  bool held = false;              // the worker waits (for tests)
  bool stopping = false;
  std::thread worker;

  ~TurnedCache() {
    Stop();
    Unmap();
  }

  void Unmap() {
    if (block) munmap(block, kBlockBytes);
    block = nullptr;
    used = 0;
    bytes = 0;
  }

  void StartWorker() {
    std::lock_guard<std::mutex> guard(lock);
    if (!worker.joinable()) {
      stopping = false;
      worker = std::thread([this] { Run(); });
    }
  }

  void Ask(TurnedSet& t) {
    StartWorker();
    std::lock_guard<std::mutex> guard(lock);
    queue.push_back(&t);  // room was made when the picture loaded
    wake.notify_one();
  }

  // Waits until every copy asked for so far is made (or refused).
  void Finish() {
    std::unique_lock<std::mutex> guard(lock);
    done.wait(guard, [this] { return (taken == queue.size() || held || !worker.joinable()) && !busy; });
  }

  // Ends the worker; copies asked for and not yet made are dropped.
  void Stop() {
    {
      std::lock_guard<std::mutex> guard(lock);
      stopping = true;
      wake.notify_all();
    }
    if (worker.joinable()) worker.join();
    queue.clear();
    taken = 0;
    busy = false;
  }

  void Run();
};

TurnedCache& Cache() {
  static TurnedCache cache;
  return cache;
}

// Turns a picture at every step one way round (on the worker), if it is
// small enough and the budget allows.
void BuildTurned(TurnedSet& t) {
  TurnedCache& cache = Cache();
  const PictureView& p = t.picture;
  if (p.w <= 0 || p.h <= 0 || std::max(p.w, p.h) > kTurnedMaxSide || cache.bytes.load() > kTurnedBudget) {
    t.state.store(TurnedSet::kRefused, std::memory_order_release);
    return;
  }
  const int half = TurnedHalf(p);
  const int size = 2 * half;
  constexpr int kCopies = kTurnSteps;
  if (!cache.block) {
    void* mapped =
        mmap(nullptr, TurnedCache::kBlockBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (mapped == MAP_FAILED) {
      t.state.store(TurnedSet::kRefused, std::memory_order_release);
      return;
    }
    cache.block = static_cast<uint8_t*>(mapped);
  }
  // The row tables, then the pixels, from the block's first free byte.
  const size_t rows = static_cast<size_t>(size) * kCopies;
  const size_t from = cache.used;
  auto* first = reinterpret_cast<uint16_t*>(cache.block + from);
  uint16_t* last = first + rows;
  auto* start = reinterpret_cast<uint32_t*>(cache.block + ((from + rows * 4 + 15) & ~size_t{15}));
  uint8_t* const data = reinterpret_cast<uint8_t*>(start) + ((rows * 4 + 15) & ~size_t{15});
  const bool colours = std::max(p.w, p.h) <= kTurnedColourSide;
  uint32_t* const px = colours ? reinterpret_cast<uint32_t*>(data) : nullptr;
  uint16_t* const at = colours ? nullptr : reinterpret_cast<uint16_t*>(data);
  size_t n = 0;
  uint32_t* const scratch = cache.scratch;
  const Dest square{scratch, size, size, size, 0, 0, 0, 0, size, size};
  for (int c = 0; c < kCopies; ++c) {
    std::fill(scratch, scratch + static_cast<size_t>(size) * size, 0u);
    BlitTransformed(p, half, half, 1.0, StepAngle(c), true, t.mirror, square, true, 255);
    // Pixels the picture does not reach, or reaches where it is clear, are
    // left out at either end of a row.
    const auto clear = [&](uint32_t index) { return index == 0 || (p.px[index - 1] >> 24) == 0; };
    for (int y = 0; y < size; ++y) {
      const uint32_t* row = &scratch[static_cast<size_t>(y) * size];
      int a = 0, b = size;
      while (a < b && clear(row[a])) ++a;
      while (b > a && clear(row[b - 1])) --b;
      const size_t r = static_cast<size_t>(c) * size + y;
      first[r] = static_cast<uint16_t>(a);
      last[r] = static_cast<uint16_t>(b);
      start[r] = static_cast<uint32_t>(n);
      for (int x = a; x < b; ++x) {
        if (colours)
          px[n + (x - a)] = row[x] ? p.px[row[x] - 1] : 0;
        else
          at[n + (x - a)] = static_cast<uint16_t>(row[x] - 1);
      }
      n += static_cast<size_t>(b - a);
    }
  }
  // The next set starts on a fresh cache line, and at least 16 bytes on:
  // a row's last places are read eight at a time.
  const size_t end = ((data + n * (colours ? 4 : 2) - cache.block) + 16 + 63) & ~size_t{63};
  cache.used = end;
  t.px = px;
  t.at = at;
  t.first = first;
  t.last = last;
  t.start = start;
  t.size = size;
  cache.bytes += end - from;
  t.state.store(TurnedSet::kReady, std::memory_order_release);
}

void TurnedCache::Run() {
  // The turning waits for the processors' idle time between frames: at the
  // lowest priority it never slows the drawing of a frame in progress.
  pthread_setname_np(pthread_self(), "qv-turning");
  setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 19);
  std::unique_lock<std::mutex> guard(lock);
  for (;;) {
    wake.wait(guard, [this] { return stopping || (!held && taken < queue.size()); });
    if (stopping) return;
    TurnedSet* t = queue[taken++];
    busy = true;
    guard.unlock();
    BuildTurned(*t);
    guard.lock();
    busy = false;
    done.notify_all();
  }
}

// The picture's turned copies that way round once the worker has made them;
// null while they are being made, and for pictures that keep to the general
// path. The first call asks for them.
const TurnedSet* TurnedOf(const Picture& p, ImageHandle image, bool mirror, TurnedSet** pending) {
  TurnedCache& cache = Cache();
  const size_t index = static_cast<size_t>(image) * 2 + (mirror ? 1 : 0);
  *pending = nullptr;
  if (cache.sets.size() <= index || !cache.sets[index]) return nullptr;  // not a small picture
  std::unique_ptr<TurnedSet>& slot = cache.sets[index];
  if (slot->state.load(std::memory_order_relaxed) == TurnedSet::kUnasked) {
    slot->picture = ViewOf(p);
    slot->state.store(TurnedSet::kAsked, std::memory_order_relaxed);
    cache.Ask(*slot);
  }
  const int state = slot->state.load(std::memory_order_acquire);
  *pending = state == TurnedSet::kAsked ? slot.get() : nullptr;
  return state == TurnedSet::kReady ? slot.get() : nullptr;
}

// A small picture's slots, both ways round, made as it loads, with room in
// the worker's queue for both.
void PrepareTurned(ImageHandle image) {
  const Picture& p = S().pictures[image];
  if (p.w <= 0 || p.h <= 0 || std::max(p.w, p.h) > kTurnedMaxSide) return;
  TurnedCache& cache = Cache();
  const size_t index = static_cast<size_t>(image) * 2;
  if (cache.sets.size() < index + 2) cache.sets.resize(index + 2);
  for (int way = 0; way < 2; ++way) {
    cache.sets[index + way] = std::make_unique<TurnedSet>();
    cache.sets[index + way]->mirror = way == 1;
  }
  {
    std::lock_guard<std::mutex> guard(cache.lock);
    cache.queue.reserve(cache.sets.size());
  }
  cache.StartWorker();
}

// Draws copy number `copy` centred on (x, y).
template <typename Rows>
[[gnu::always_inline]] inline void BlitTurnedRows(const TurnedSet& t, int copy, int x, int y, uint32_t ga) {
  const int half = t.size / 2;
  const size_t base = static_cast<size_t>(copy) * t.size;
  const int left = x - half, top = y - half;
  const int y0 = std::max(top, tRowLo), y1 = std::min(top + t.size, tRowHi);
  uint32_t* back = S().back.data();
  const uint32_t* const picture = t.picture.px;
  for (int dy = y0; dy < y1; ++dy) {
    const size_t row = base + static_cast<size_t>(dy - top);
    const int a = std::max<int>(t.first[row], -left), b = std::min<int>(t.last[row], kScreenW - left);
    if (a >= b) continue;
    // Element from + i is the copy's pixel at x = a + i; dst[i] the screen's pixel under it.
    const size_t from = t.start[row] + (a - t.first[row]);
    uint32_t* dst = back + static_cast<size_t>(dy) * kScreenW + (left + a);
    if (t.px) {
      Rows::Blend(dst, t.px + from, b - a, ga);
    } else {
      Rows::LookUp(dst, b - a, ga, picture, t.at + from);
    }
  }
}

#if defined(__SSE2__)
[[QV_SIXTEEN_WIDE]] void BlitTurnedSixteenWide(const TurnedSet& t, int copy, int x, int y, uint32_t ga) {
  BlitTurnedRows<SixteenWide>(t, copy, x, y, ga);
}
#endif

void BlitTurned(const TurnedSet& t, int copy, int x, int y, uint32_t ga) {
#if defined(__SSE2__)
  if (kHasAvx512) return BlitTurnedSixteenWide(t, copy, x, y, ga);
#endif
  BlitTurnedRows<AnyWidth>(t, copy, x, y, ga);
}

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

// ---- drawing in bands ----
//
// While a frame is drawn into the back buffer its drawing calls are queued;
// before anything reads or shows the back buffer the queue is drawn by one
// thread per processor, each taking every call in order but writing only
// its own band of rows. Every pixel sees the same calls in the same order as
// on one thread, so the picture is the same to the byte. The bands are cut
// where the frame's own work splits evenly: each queued call adds its
// expected cost to the rows it covers, so a frame whose smoke and explosions
// gather in one part of the screen still keeps every thread equally busy.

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
  const uint8_t* mask = nullptr;  // x2 x y2 coverages, kept in the queue's own store
};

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
      BlitTurned(*c.turned, c.extra, c.x, c.y, c.ga);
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

// The rows a queued call can touch, [top, bottom), on or off the screen,
// and roughly what drawing it costs, in pixels blended by the plain copy.
struct CallReach {
  int64_t top = 0, bottom = 0;
  double cost = 0;
};

CallReach ReachOf(const DrawCall& c) {
  constexpr double kCallCost = 40;     // setting up any call
  constexpr double kSampledCost = 2;   // a pixel sampled through a turn or a scale
  CallReach r{c.y, c.y, kCallCost};
  switch (c.kind) {
    case DrawCall::kBlit:
      r.bottom = int64_t{c.y} + c.picture.h;
      r.cost += double(c.picture.w) * c.picture.h;
      break;
    case DrawCall::kGeneral:
      r.top = static_cast<int64_t>(std::floor(c.y - c.reach)) - 1;
      r.bottom = static_cast<int64_t>(std::ceil(c.y + c.reach)) + 2;
      r.cost += kSampledCost * c.picture.w * c.picture.h * c.scale * c.scale;
      break;
    case DrawCall::kTurned:
      r.top = int64_t{c.y} - c.turned->size / 2;
      r.bottom = r.top + c.turned->size;
      r.cost += double(c.picture.w) * c.picture.h;
      break;
    case DrawCall::kTurning: {
      const int half = TurnedHalf(c.picture);
      r.top = int64_t{c.y} - half;
      r.bottom = int64_t{c.y} + half;
      r.cost += kSampledCost * c.picture.w * c.picture.h;
      break;
    }
    case DrawCall::kBox:
      r.bottom = c.y2;
      r.cost += c.filled ? double(c.x2 - c.x) * (c.y2 - c.y) : 2.0 * ((c.x2 - c.x) + double(c.y2 - c.y));
      break;
    case DrawCall::kMask:
      r.bottom = int64_t{c.y} + c.y2;
      r.cost += double(c.x2) * c.y2;
      break;
    case DrawCall::kLine: {
      // A thick line is drawn as up to 64 parallel lines, shifted down from
      // half its thickness above; every band walks each of them whole.
      const int64_t thick = std::clamp(c.extra, 1, 64);
      r.top = std::min(c.y, c.y2) - int64_t{c.extra > 1 ? c.extra / 2 : 0} - 1;
      r.bottom = std::max(c.y, c.y2) + thick + 2;
      r.cost += double(thick) * (std::llabs(int64_t{c.x2} - c.x) + std::llabs(int64_t{c.y2} - c.y));
      break;
    }
    case DrawCall::kCircle:
      r.top = int64_t{c.y} - c.extra - 1;
      r.bottom = int64_t{c.y} + c.extra + 2;
      r.cost += c.filled ? 3.0 * c.extra * c.extra : 4.0 * c.extra;
      break;
  }
  return r;
}

// The calls of one frame (at most this many wait; more draw the queue first)
// and the threads that draw them.
constexpr size_t kQueuedCalls = 8192;
// Bytes of text masks the queue keeps (copied: a text's own mask may go
// before the queue is drawn).
constexpr size_t kQueuedMaskBytes = 1u << 20;
constexpr int kMaxBands = 8;

struct Bands {
  std::vector<DrawCall> calls;  // reserved once: queuing never allocates or moves them
  std::vector<uint8_t> masks;   // the same
  // The queued calls' expected cost by row, kept as the change from each
  // row to the next so that a call adds to all its rows in two steps. The
  // costs of one batch of calls cut the bands of the next.
  double costStep[kScreenH + 1] = {};
  double lastCostStep[kScreenH + 1] = {};
  int cut[kMaxBands + 1] = {};  // band b draws rows cut[b]..cut[b + 1]
  // The share of the cost the calling thread's band takes. The helpers
  // start on a batch while the frame is still queuing it, the calling
  // thread only once it is complete, so the calling thread's band is kept
  // smaller by as much as lets both finish together.
  double firstShare = 0;
  int count = 0;                // bands in use (0: not chosen yet)
  int forced = 0;               // set by tests; 0 follows the processor count

  // The batch being queued. The helpers draw its calls while the frame goes
  // on queuing more: the first `published` calls are complete, and once
  // `closed` is set no more come.
  // Calls are handed over in runs of kHandOver: a hand-over costs the
  // queuing thread a memory fence and takes the line the helpers watch.
  static constexpr size_t kHandOver = 32;
  bool open = false;
  const DrawCall* batch = nullptr;
  alignas(64) std::atomic<size_t> published{0};
  std::atomic<bool> closed{false};
  std::atomic<int> sleepers{0};  // helpers waiting for more calls
  alignas(64) std::mutex lock;

  std::condition_variable go, more, finished;
  uint64_t round = 0;  // bumped for every batch
  int running = 0;     // helper bands still drawing this batch
  bool stopping = false;
  std::vector<std::thread> helpers;

  ~Bands() { StopHelpers(); }

  // A batch in progress is finished first: its helpers only stop between batches.
  void StopHelpers() {
    Draw();
    {
      std::lock_guard<std::mutex> guard(lock);
      stopping = true;
      go.notify_all();
    }
    for (std::thread& t : helpers) t.join();
    helpers.clear();
    stopping = false;
  }

  // Wakes helpers waiting for more calls. Every store a helper waits on is
  // sequentially consistent with its own count of sleepers, so either it
  // sees the news before it sleeps or it is counted here.
  void WakeSleepers() {
    if (sleepers.load() == 0) return;
    std::lock_guard<std::mutex> guard(lock);
    more.notify_all();
  }

  void HandOver() {
    published.store(calls.size());
    WakeSleepers();
  }

  // Starts a batch: the bands are cut by the last batch's costs and the
  // helpers start on their bands.
  void Open() {
    std::copy(std::begin(costStep), std::end(costStep), std::begin(lastCostStep));
    std::fill(std::begin(costStep), std::end(costStep), 0.0);
    CutBands(lastCostStep);
    batch = calls.data();
    published.store(0);
    closed.store(false);
    open = true;
    std::lock_guard<std::mutex> guard(lock);
    running = count - 1;
    ++round;
    go.notify_all();
  }

  void Queue(const DrawCall& c) {
    if (!open) Open();
    calls.push_back(c);
    if (calls.size() % kHandOver == 0) HandOver();
    const CallReach r = ReachOf(c);
    const int64_t lo = std::clamp<int64_t>(r.top, 0, kScreenH), hi = std::clamp<int64_t>(r.bottom, 0, kScreenH);
    if (lo >= hi) return;
    // Spread over every row it reaches, on or off the screen.
    const double perRow = r.cost / static_cast<double>(r.bottom - r.top);
    costStep[lo] += perRow;
    costStep[hi] -= perRow;
  }

  // Cuts the screen into bands of equal expected cost (even bands when
  // nothing is known).
  void CutBands(const double* steps) {
    double rowCost[kScreenH], total = 0, running = 0;
    for (int y = 0; y < kScreenH; ++y) {
      running += steps[y];
      rowCost[y] = std::max(0.0, running);
      total += rowCost[y];
    }
    cut[0] = 0;
    if (total <= 0) {
      for (int b = 1; b < count; ++b) cut[b] = kScreenH * b / count;
    } else {
      int y = 0;
      double sum = 0;
      for (int b = 1; b < count; ++b) {
        const double share = total * (firstShare + (1 - firstShare) * (b - 1) / (count - 1));
        while (y < kScreenH && sum + rowCost[y] <= share) sum += rowCost[y++];
        cut[b] = std::max(y, cut[b - 1]);
      }
    }
    cut[count] = kScreenH;
  }

  void DrawCalls(int band, size_t from, size_t to) const {
    tRowLo = cut[band];
    tRowHi = cut[band + 1];
    if (tRowLo < tRowHi)
      for (size_t i = from; i < to; ++i) Execute(batch[i]);
    tRowLo = 0;
    tRowHi = kScreenH;
  }

  // A helper draws its band of each batch as the calls come, and sleeps
  // when it has caught up with the queue until more come or the batch ends.
  // `seen` is the batch drawn before the helper started.
  void Helper(int band, uint64_t seen) {
    for (;;) {
      {
        std::unique_lock<std::mutex> guard(lock);
        go.wait(guard, [&] { return stopping || round != seen; });
        if (stopping) return;
        seen = round;
      }
      size_t drawn = 0;
      for (;;) {
        const bool last = closed.load();
        const size_t ready = published.load();
        if (drawn < ready) {
          DrawCalls(band, drawn, ready);
          drawn = ready;
          continue;
        }
        if (last) break;
        // Caught up: look again for a moment before sleeping, as the next
        // call is usually a fraction of a microsecond away.
        bool news = false;
        for (int spin = 0; spin < 256 && !news; ++spin) {
          _mm_pause();
          news = published.load() != drawn || closed.load();
        }
        if (news) continue;
        std::unique_lock<std::mutex> guard(lock);
        sleepers.fetch_add(1);
        more.wait(guard, [&] { return published.load() != drawn || closed.load(); });
        sleepers.fetch_sub(1);
      }
      std::lock_guard<std::mutex> guard(lock);
      if (--running == 0) finished.notify_one();
    }
  }

  int Chosen() {
    if (count == 0) {
      int n = forced;
      if (n <= 0) {
        const char* env = std::getenv("QV_DRAW_BANDS");
        n = env ? std::atoi(env) : 0;
      }
      if (n <= 0) n = static_cast<int>(std::thread::hardware_concurrency());
      count = std::clamp(n, 1, kMaxBands);
      firstShare = 1.0 / count;
      calls.reserve(kQueuedCalls);
      masks.reserve(kQueuedMaskBytes);
      for (int b = 1; b < count; ++b) helpers.emplace_back([this, b, now = round] { Helper(b, now); });
    }
    return count;
  }

  // Draws everything queued: the calling thread draws the first band once
  // the batch is complete and waits for the helpers to finish theirs.
  void Draw() {
    if (!open) return;
    published.store(calls.size());
    closed.store(true);
    WakeSleepers();
    DrawCalls(0, 0, calls.size());
    {
      std::unique_lock<std::mutex> guard(lock);
      // Whoever finished first takes a little more of the next batch.
      constexpr double kShareStep = 0.01;
      firstShare = std::clamp(firstShare + (running == 0 ? -kShareStep : kShareStep), 0.1, 0.6);
      finished.wait(guard, [&] { return running == 0; });
    }
    open = false;
    calls.clear();
    masks.clear();
  }
};

Bands& TheBands() {
  static Bands bands;
  return bands;
}

// Queues a call while a frame is drawn into the back buffer in bands; draws
// it at once when it goes straight to the window or one band does it all.
void Submit(const DrawCall& c) {
  Bands& bands = TheBands();
  const bool toWindow = !S().drawToBack && !S().headless;
  if (toWindow || bands.Chosen() <= 1) {
    bands.Draw();  // anything queued goes first
    Execute(c);
    return;
  }
  if (bands.calls.size() >= kQueuedCalls) bands.Draw();
  bands.Queue(c);
}

}  // namespace

void FlushDrawing() { TheBands().Draw(); }

void SetDrawBands(int bands) {
  Bands& b = TheBands();
  b.Draw();
  b.StopHelpers();
  b.forced = bands;
  b.count = 0;
  // The costs seen so far were cut for the old count.
  std::fill(std::begin(b.costStep), std::end(b.costStep), 0.0);
}

int DrawingThreads() { return TheBands().Chosen(); }

int BandTop(int band) { return band >= 0 && band <= kMaxBands ? TheBands().cut[band] : 0; }

void FillSpan(int x0, int x1, int y, uint32_t rgb, int alpha) {
  FlushDrawing();
  Span(x0, x1, y, rgb, alpha);
}

void DrawMask(int x, int y, int w, int h, const uint8_t* mask, int pitch, uint32_t rgb) {
  const uint32_t ga = Opacity();
  // Only the part on the screen is kept.
  const int x0 = std::max(x, 0), x1 = std::min<int64_t>(static_cast<int64_t>(x) + w, kScreenW);
  const int y0 = std::max(y, 0), y1 = std::min<int64_t>(static_cast<int64_t>(y) + h, kScreenH);
  if (x0 >= x1 || y0 >= y1) return;
  const size_t bytes = static_cast<size_t>(x1 - x0) * (y1 - y0);
  Bands& bands = TheBands();
  const bool toWindow = !S().drawToBack && !S().headless;
  if (toWindow || bands.Chosen() <= 1 || bytes > kQueuedMaskBytes) {
    bands.Draw();
    Mask(x, y, w, h, mask, pitch, rgb, ga);
    return;
  }
  if (bands.masks.size() + bytes > kQueuedMaskBytes || bands.calls.size() >= kQueuedCalls) bands.Draw();
  const size_t at = bands.masks.size();
  for (int dy = y0; dy < y1; ++dy) {
    const uint8_t* row = mask + static_cast<size_t>(dy - y) * pitch + (x0 - x);
    bands.masks.insert(bands.masks.end(), row, row + (x1 - x0));
  }
  DrawCall c;
  c.kind = DrawCall::kMask;
  c.x = x0;
  c.y = y0;
  c.x2 = x1 - x0;
  c.y2 = y1 - y0;
  c.rgb = rgb;
  c.ga = ga;
  c.mask = bands.masks.data() + at;
  bands.Queue(c);
}

size_t TurnedCacheBytes() {
  // Copies being made hold memory not yet counted: let them finish first.
  TurnedCache& cache = Cache();
  cache.Finish();
  // The copies themselves are outside the heap (TurnedCopyBytes).
  size_t bytes = cache.sets.capacity() * sizeof(cache.sets[0]) + cache.queue.capacity() * sizeof(TurnedSet*);
  for (const std::unique_ptr<TurnedSet>& t : cache.sets)
    if (t) bytes += sizeof(TurnedSet);
  return bytes;
}

void HoldTurnedCopies(bool hold) {
  TurnedCache& cache = Cache();
  std::lock_guard<std::mutex> guard(cache.lock);
  cache.held = hold;
  cache.wake.notify_all();
}

void FinishTurnedCopies() { Cache().Finish(); }

size_t TurnedCopyBytes() {
  TurnedCache& cache = Cache();
  cache.Finish();
  return cache.bytes.load();
}

void ReleasePictures() {
  // Queued calls and the worker read the pictures: both end before they go.
  FlushDrawing();
  TurnedCache& cache = Cache();
  cache.Stop();
  cache.Unmap();
  cache.held = false;
  cache.sets.clear();
  cache.sets.shrink_to_fit();
  cache.queue.shrink_to_fit();
  S().pictures.clear();
  S().pictures.shrink_to_fit();
  picturesHeld = 0;
}

size_t PictureBytesHeld() { return picturesHeld; }

}  // namespace qvp

using namespace qvp;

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
    TurnedSet* pending = nullptr;
    const TurnedSet* turned =
        scale == 1 && transparent && side <= kTurnedMaxSide && near ? TurnedOf(*p, image, c.mirror, &pending) : nullptr;
    if (turned || pending) {
      c.kind = turned ? DrawCall::kTurned : DrawCall::kTurning;
      c.turned = turned;
      c.extra = TurnStep(angle);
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

// ---- pictures ----

ImageHandle LoadImage(const char* path, int flags) {
  RecordF("LoadImage %s", path ? path : "");
  (void)flags;
  Picture p;
  if (!Decode(ResolvePath(path), p)) return -1;
  return AddPicture(std::move(p));
}

int LoadImageStrip(const char* path, int count, int columns, int rows, int cellWidth,
                   int cellHeight, ImageHandle* handles, int flags) {
  RecordF("LoadImageStrip %s %d %d %d %d %d", path ? path : "", count, columns, rows, cellWidth,
          cellHeight);
  (void)flags;
  if (!handles || count <= 0) return -1;
  for (int i = 0; i < count; ++i) handles[i] = -1;
  if (columns <= 0 || rows <= 0 || cellWidth <= 0 || cellHeight <= 0) return -1;
  if (static_cast<int64_t>(columns) * rows < count) return -1;
  Picture whole;
  if (!Decode(ResolvePath(path), whole)) return -1;
  if (static_cast<int64_t>(columns) * cellWidth > whole.w ||
      static_cast<int64_t>(rows) * cellHeight > whole.h)
    return -1;
  for (int i = 0; i < count; ++i) {
    const int cx = (i % columns) * cellWidth, cy = (i / columns) * cellHeight;
    Picture cell;
    cell.w = cellWidth;
    cell.h = cellHeight;
    cell.px.resize(static_cast<size_t>(cellWidth) * cellHeight);
    for (int y = 0; y < cellHeight; ++y)
      std::memcpy(&cell.px[static_cast<size_t>(y) * cellWidth],
                  &whole.px[static_cast<size_t>(cy + y) * whole.w + cx], cellWidth * sizeof(uint32_t));
    cell.fullyOpaque = std::all_of(cell.px.begin(), cell.px.end(),
                                   [](uint32_t v) { return (v >> 24) == 0xFF; });
    handles[i] = AddPicture(std::move(cell));
  }
  return 0;
}

void GetImageSize(ImageHandle image, int* width, int* height) {
  const Picture* p = PictureOf(image);
  if (width) *width = p ? p->w : 0;
  if (height) *height = p ? p->h : 0;
}
