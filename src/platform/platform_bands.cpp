// Bands and their threads.
//
// While a frame is drawn into the back buffer its drawing calls are queued;
// before anything reads or shows the back buffer the queue is drawn by one
// thread per processor, each band of rows by one thread at a time, taking
// every call in order but writing only that band's rows. A band is taken
// by whichever thread gets to it first, so a frame never waits for a
// thread the system has put aside. Every pixel sees the same calls in the same order as
// on one thread, so the picture is the same to the byte. The bands are cut
// where the frame's own work splits evenly: each queued call adds its
// expected cost to the rows it covers, so a frame whose smoke and explosions
// gather in one part of the screen still keeps every thread equally busy.
// A light frame is drawn by the calling thread alone: sharing it would save
// a fraction of a millisecond, and could leave it waiting for a helper.
#include <emmintrin.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/platform_draw_internal.h"
#include "platform/platform_internal.h"

namespace qvp {
namespace raster {

namespace {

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
// Frames lighter than this (in ReachOf's pixels: about 3 ms of drawing on
// one thread) are drawn by the calling thread alone. The heaviest boss
// battles stay under it; the storm of bullets and items is three times it.
constexpr double kShareableCost = 4e6;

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
  int count = 0;   // bands in use (0: not chosen yet)
  int forced = 0;  // set by tests; 0 follows the processor count
  // The recent batches' cost, as a peak that fades by a tenth a batch, so a
  // frame of two batches, one heavy, counts as heavy; and whether the
  // calling thread draws this batch alone.
  double recentCost = 0;
  bool alone = false;

  // The batch being queued. The helpers draw its calls while the frame goes
  // on queuing more. `queued` holds twice the number of calls complete so
  // far, plus one once the batch is closed and no more come: one word, so
  // that a helper waiting on it wakes for either news.
  // Calls are handed over in runs of kHandOver: a hand-over costs the
  // queuing thread a memory fence and takes the line the helpers watch.
  static constexpr size_t kHandOver = 32;
  bool open = false;
  const DrawCall* batch = nullptr;
  alignas(64) std::atomic<uint32_t> queued{0};
  std::atomic<int> sleepers{0};  // helpers waiting for more calls

  // Each band of a batch is one piece of work, taken by whichever thread
  // gets to it first: a helper that is not running holds none, so the
  // calling thread never waits for a band nobody has begun. A piece's state
  // is the batch's number times four plus where it is; a helper that
  // catches up with the queue leaves its piece before it sleeps, noting how
  // far it drew, and whoever takes the piece next carries on from there.
  enum : uint64_t { kFree, kTaken, kDone };
  struct alignas(64) Piece {
    std::atomic<uint64_t> state{0};
    size_t drawn = 0;  // calls drawn; handed on with the state
  };
  Piece pieces[kMaxBands];
  alignas(64) std::atomic<uint32_t> round{0};  // batches opened; idle helpers wait on it
  alignas(64) std::atomic<int> left{0};        // pieces of this batch not yet drawn
  std::atomic<bool> stopping{false};
  std::atomic<bool> held{false};  // helpers take no band, as if never given a processor (tests)
  std::vector<std::thread> helpers;
  DrawingWaits waits;  // how often the calling thread waited for a helper (the benchmark's)

  ~Bands() { StopHelpers(); }

  // A batch in progress is finished first: its helpers only stop between batches.
  void StopHelpers() {
    Draw();
    stopping.store(true);
    round.fetch_add(1);
    round.notify_all();
    for (std::thread& t : helpers) t.join();
    helpers.clear();
    stopping.store(false);
  }

  // Publishes the calls queued so far (and with `close`, that no more come),
  // waking helpers waiting for them. Every store a helper waits on is
  // sequentially consistent with its own count of sleepers, so either it
  // sees the news before it sleeps or it is counted here.
  void Publish(bool close) {
    queued.store(static_cast<uint32_t>(calls.size() * 2 + (close ? 1 : 0)));
    if (sleepers.load() != 0) queued.notify_all();
  }

  // Starts a batch: the bands are cut by the last batch's costs and the
  // helpers start on their bands.
  void Open() {
    std::copy(std::begin(costStep), std::end(costStep), std::begin(lastCostStep));
    std::fill(std::begin(costStep), std::end(costStep), 0.0);
    const double lastCost = CutBands(lastCostStep);
    recentCost = std::max(lastCost, recentCost * 0.9);
    batch = calls.data();
    open = true;
    alone = forced == 0 && recentCost < kShareableCost;
    if (alone) return;  // the helpers sleep on
    queued.store(0);
    const uint32_t r = round.load(std::memory_order_relaxed) + 1;
    for (int b = 0; b < count; ++b) {
      pieces[b].drawn = 0;
      pieces[b].state.store(uint64_t{r} << 2 | kFree, std::memory_order_release);
    }
    left.store(count);
    round.store(r);
    round.notify_all();
  }

  void Queue(const DrawCall& c) {
    if (!open) Open();
    calls.push_back(c);
    if (calls.size() % kHandOver == 0 && !alone) Publish(false);
    const CallReach r = ReachOf(c);
    const int64_t lo = std::clamp<int64_t>(r.top, 0, kScreenH), hi = std::clamp<int64_t>(r.bottom, 0, kScreenH);
    if (lo >= hi) return;
    // Spread over every row it reaches, on or off the screen.
    const double perRow = r.cost / static_cast<double>(r.bottom - r.top);
    costStep[lo] += perRow;
    costStep[hi] -= perRow;
  }

  // Cuts the screen into bands of equal expected cost (even bands when
  // nothing is known), and returns that cost.
  double CutBands(const double* steps) {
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
    return total;
  }

  // Takes band b of batch r if nobody has, and draws it as far as the queue
  // goes, to its end once the batch is closed. A helper that catches up
  // leaves the band before it sleeps and takes it back when it wakes, if
  // nobody has taken it meanwhile. False when the band was not free.
  bool DrawPiece(int b, uint32_t r) {
    Piece& piece = pieces[b];
    const uint64_t free = uint64_t{r} << 2 | kFree, taken = uint64_t{r} << 2 | kTaken;
    uint64_t expected = free;
    if (!piece.state.compare_exchange_strong(expected, taken, std::memory_order_acquire)) return false;
    size_t drawn = piece.drawn;
    for (;;) {
      const uint32_t q = queued.load();
      const size_t ready = q >> 1;
      if (drawn < ready) {
        ExecuteInRows(batch, drawn, ready, cut[b], cut[b + 1]);
        drawn = ready;
        continue;
      }
      if (q & 1) break;
      // Caught up: look again for a moment before sleeping, as the next
      // calls are usually a fraction of a microsecond away.
      bool news = false;
      for (int spin = 0; spin < 256 && !news; ++spin) {
        _mm_pause();
        news = queued.load(std::memory_order_relaxed) != q;
      }
      if (news) continue;
      piece.drawn = drawn;
      piece.state.store(free, std::memory_order_release);
      sleepers.fetch_add(1);
      queued.wait(q);
      sleepers.fetch_sub(1);
      if (held.load()) return true;
      expected = free;
      if (!piece.state.compare_exchange_strong(expected, taken, std::memory_order_acquire)) return true;
      drawn = piece.drawn;
    }
    piece.state.store(uint64_t{r} << 2 | kDone, std::memory_order_release);
    if (left.fetch_sub(1) == 1) left.notify_all();
    return true;
  }

  bool PieceDone(int b, uint32_t r) const {
    return pieces[b].state.load(std::memory_order_acquire) == (uint64_t{r} << 2 | kDone);
  }

  // A helper takes, for each batch, its own band first, then any band
  // still free once it is done; it holds none while it waits. `seen` is the
  // batch drawn before the helper started.
  void Helper(int band, uint32_t seen) {
    for (;;) {
      uint32_t r;
      while ((r = round.load()) == seen && !stopping.load()) round.wait(seen);
      if (stopping.load()) return;
      seen = r;
      for (int k = 0; k < count && !held.load(); ++k) DrawPiece((band + k) % count, r);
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
      for (int b = 1; b < count; ++b) helpers.emplace_back([this, b, now = round.load()] { Helper(b, now); });
    }
    return count;
  }

  // Draws everything queued: the calling thread draws the first band once
  // the batch is complete, then every band no helper has taken, and waits
  // only for bands a helper is drawing.
  void Draw() {
    if (!open) return;
    if (alone) {
      ExecuteInRows(batch, 0, calls.size(), 0, kScreenH);
      ++waits.alone;
      Close();
      return;
    }
    Publish(true);
    const uint32_t r = round.load(std::memory_order_relaxed);
    DrawPiece(0, r);
    // Whoever finished first takes a little more of the next batch.
    bool othersDone = true;
    for (int b = 1; b < count; ++b) othersDone = othersDone && PieceDone(b, r);
    constexpr double kShareStep = 0.01;
    firstShare = std::clamp(firstShare + (othersDone ? -kShareStep : kShareStep), 0.1, 0.6);
    for (int b = 1; b < count; ++b) waits.tookOver += DrawPiece(b, r);
    ++waits.frames;
    if (left.load() != 0) {
      const auto from = std::chrono::steady_clock::now();
      for (int l; (l = left.load()) != 0;) {
        bool news = false;
        for (int spin = 0; spin < 256 && !news; ++spin) {
          _mm_pause();
          news = left.load(std::memory_order_relaxed) != l;
        }
        if (!news) left.wait(l);
      }
      ++waits.waited;
      waits.waitedNs += std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - from).count();
    }
    Close();
  }

  void Close() {
    open = false;
    calls.clear();
    masks.clear();
  }
};

Bands& TheBands() {
  static Bands bands;
  return bands;
}

}  // namespace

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

void SubmitMask(int x, int y, int w, int h, const uint8_t* mask, int pitch, uint32_t rgb, uint32_t ga) {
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

}  // namespace raster

using raster::Bands;
using raster::kMaxBands;
using raster::TheBands;

void FlushDrawing() { TheBands().Draw(); }

void SetDrawBands(int bands) {
  Bands& b = TheBands();
  b.Draw();
  b.StopHelpers();
  b.forced = bands;
  b.count = 0;
  b.recentCost = 0;
  // The costs seen so far were cut for the old count.
  std::fill(std::begin(b.costStep), std::end(b.costStep), 0.0);
}

int DrawingThreads() { return TheBands().Chosen(); }

DrawingWaits DrawingWaitCounts() { return TheBands().waits; }

void HoldDrawingHelpers(bool hold) { TheBands().held.store(hold); }

int BandTop(int band) { return band >= 0 && band <= kMaxBands ? TheBands().cut[band] : 0; }

}  // namespace qvp
