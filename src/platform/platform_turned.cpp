// Turned copies and the worker that makes them.
//
// Small sprites drawn at 1:1 with transparency (bullets, items, debris) are
// drawn from copies turned at every angle step: later draws are plain
// blended copies that never allocate, however the sprite spins. A copy is
// asked for the first time its picture is drawn at its step, one way round,
// and made by a worker thread; until it is ready each draw turns the
// picture itself, into the same square and with the same sampling as the
// copy, so the screen shows the same pixels either way and no frame waits
// for the turning. Only the steps drawn are made: an item spinning by 4
// degrees a frame holds a quarter of them. Turning every small picture at
// load would hold hundreds of megabytes for pictures that are never turned.

#include <pthread.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/platform_draw_internal.h"
#include "platform/platform_internal.h"

namespace qvp {
namespace raster {

namespace {

// Copies asked for once this much is held are not made: their pictures
// keep turning themselves at those steps.
constexpr size_t kTurnedBudget = 192u << 20;

// The largest square a copy is turned into, and the most one copy can take.
constexpr int kTurnedMaxSquare = 2 * (kTurnedMaxSide * 3 / 4 + 2);
constexpr size_t kTurnedMaxCopyBytes = size_t{kTurnedMaxSquare} * kTurnedMaxSquare * 4 + size_t{kTurnedMaxSquare} * 8 + 256;
static_assert(kTurnedMaxSide * kTurnedMaxSide <= 65536, "a turned copy counts its picture's pixels in 16 bits");

// The pictures, both ways round, that can be drawn through copies at once.
constexpr size_t kMaxTurnedSets = 16384;

// The worker that makes turned copies, in the order they were asked for.
// The copies live in one block of memory mapped for them (the budget plus
// room for the last copy), outside the heap, and each picture's table of
// steps in another: making them allocates nothing while the game plays, and
// releasing the pictures unmaps both. Both are mapped without reserving
// memory, so only what is used is held. A slot for each small picture, both
// ways round, is made when it loads.
//
// The worker runs at the lowest priority, so on a busy machine it may wait
// a long time for a processor, anywhere in its work. Nothing a frame does
// waits for it: a draw asks for a copy by putting it on a ring the worker
// reads and bumping a counter the worker sleeps on, with no lock the worker
// could be holding. When the ring is full the step is left unasked, and a
// later draw asks again.
struct TurnedCache {
  std::vector<std::unique_ptr<TurnedSet>> sets;  // index = ImageHandle * 2 + mirrored
  std::atomic<size_t> bytes{0};                  // held by published copies

  static constexpr size_t kBlockBytes = kTurnedBudget + kTurnedMaxCopyBytes;
  uint8_t* block = nullptr;  // the copies
  size_t used = TurnedSet::kFirstCopy;  // the worker's alone; no copy starts below kFirstCopy
  static constexpr size_t kTableBytes = kMaxTurnedSets * kTurnSteps * sizeof(std::atomic<uint32_t>);
  std::atomic<uint32_t>* tables = nullptr;  // each set's steps, kTurnSteps apiece
  size_t tablesUsed = 0;                    // sets given a table (the drawing thread's alone)
  uint32_t scratch[kTurnedMaxSquare * kTurnedMaxSquare];  // one copy being turned

  // The ring of copies asked for: the asking (drawing) thread alone moves
  // `tail`, the worker alone `head`.
  struct Ask {
    TurnedSet* set;
    int step;
  };
  static constexpr uint32_t kRing = 16384;
  Ask ring[kRing];
  std::atomic<uint32_t> head{0}, tail{0};
  std::atomic<uint32_t> news{0};  // bumped for every ask and every order; the worker sleeps on it
  std::atomic<size_t> asked{0}, made{0};  // copies asked for and copies made or refused
  std::atomic<bool> held{false};          // the worker waits (for tests)
  std::atomic<bool> stopping{false};
  std::atomic<bool> turning{false};       // the worker is turning a copy
  std::mutex starting;                    // starting and ending the worker (never in a frame)
  std::thread worker;

  ~TurnedCache() {
    Stop();
    Unmap();
  }

  // Maps the block and the tables (at load, never in a frame).
  bool Map() {
    if (!block) {
      void* m = mmap(nullptr, kBlockBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
      if (m == MAP_FAILED) return false;
      block = static_cast<uint8_t*>(m);
    }
    if (!tables) {
      void* m = mmap(nullptr, kTableBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
      if (m == MAP_FAILED) return false;
      tables = static_cast<std::atomic<uint32_t>*>(m);
    }
    return true;
  }

  void Unmap() {
    if (block) munmap(block, kBlockBytes);
    if (tables) munmap(tables, kTableBytes);
    block = nullptr;
    tables = nullptr;
    tablesUsed = 0;
    used = TurnedSet::kFirstCopy;
    bytes = 0;
  }

  void StartWorker() {
    std::lock_guard<std::mutex> guard(starting);
    if (!worker.joinable()) {
      stopping = false;
      worker = std::thread([this] { Run(); });
    }
  }

  void Wake() {
    news.fetch_add(1);
    news.notify_all();
  }

  // Called by the drawing thread only. False when the ring is full.
  bool AskFor(TurnedSet& t, int step) {
    const uint32_t at = tail.load(std::memory_order_relaxed);
    if (at - head.load(std::memory_order_acquire) >= kRing) return false;
    ring[at % kRing] = Ask{&t, step};
    tail.store(at + 1, std::memory_order_release);
    asked.fetch_add(1);
    Wake();
    return true;
  }

  // Waits until every copy asked for so far is made (or refused), or the
  // worker is held (for tests and tools: it polls, never used in a frame).
  void Finish() {
    for (;;) {
      const bool idle = made.load() == asked.load();
      if (idle || !worker.joinable() || (held.load() && !turning.load())) return;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  }

  // Ends the worker; copies asked for and not yet made are dropped.
  void Stop() {
    {
      std::lock_guard<std::mutex> guard(starting);
      stopping = true;
      Wake();
      if (worker.joinable()) worker.join();
    }
    head = 0;
    tail = 0;
    asked = 0;
    made = 0;
  }

  void Run();
};

TurnedCache& Cache() {
  static TurnedCache cache;
  return cache;
}

// Turns a picture to one step (on the worker) and publishes the copy, if
// the budget allows.
void BuildTurned(TurnedSet& t, int step) {
  TurnedCache& cache = Cache();
  const PictureView& p = t.picture;
  if (cache.bytes.load() > kTurnedBudget) {
    t.steps[step].store(TurnedSet::kStepRefused, std::memory_order_release);
    return;
  }
  const int half = TurnedHalf(p);
  const int size = 2 * half;
  const bool colours = TurnedKeepsColours(p);
  uint32_t* const scratch = cache.scratch;
  std::fill(scratch, scratch + static_cast<size_t>(size) * size, 0u);
  const Dest square{scratch, size, size, size, 0, 0, 0, 0, size, size};
  BlitTransformed(p, half, half, 1.0, StepAngle(step), true, t.mirror, square, true, 255);
  // The row tables, then the pixels, from the block's first free byte.
  const size_t from = cache.used;
  uint8_t* const copy = cache.block + from;
  const TurnedCopy layout = TurnedCopyAt(copy, size, colours);
  auto* first = const_cast<uint16_t*>(layout.first);
  auto* last = const_cast<uint16_t*>(layout.last);
  auto* start = const_cast<uint32_t*>(layout.start);
  auto* px = const_cast<uint32_t*>(layout.px);
  auto* at = const_cast<uint16_t*>(layout.at);
  // Pixels the picture does not reach, or reaches where it is clear, are
  // left out at either end of a row.
  const auto clear = [&](uint32_t index) { return index == 0 || (p.px[index - 1] >> 24) == 0; };
  size_t n = 0;
  for (int y = 0; y < size; ++y) {
    const uint32_t* row = &scratch[static_cast<size_t>(y) * size];
    int a = 0, b = size;
    while (a < b && clear(row[a])) ++a;
    while (b > a && clear(row[b - 1])) --b;
    first[y] = static_cast<uint16_t>(a);
    last[y] = static_cast<uint16_t>(b);
    start[y] = static_cast<uint32_t>(n);
    for (int x = a; x < b; ++x) {
      if (colours)
        px[n + (x - a)] = row[x] ? p.px[row[x] - 1] : 0;
      else
        at[n + (x - a)] = static_cast<uint16_t>(row[x] - 1);
    }
    n += static_cast<size_t>(b - a);
  }
  // The next copy starts on a fresh cache line, and at least 16 bytes on:
  // a row's last places are read eight at a time.
  const uint8_t* data = colours ? reinterpret_cast<const uint8_t*>(px) : reinterpret_cast<const uint8_t*>(at);
  const size_t end = ((data + n * (colours ? 4 : 2) - cache.block) + 16 + 63) & ~size_t{63};
  cache.used = end;
  cache.bytes += end - from;
  t.steps[step].store(static_cast<uint32_t>(from), std::memory_order_release);
}

void TurnedCache::Run() {
  // The turning waits for the processors' idle time between frames: at the
  // lowest priority it never slows the drawing of a frame in progress.
  pthread_setname_np(pthread_self(), "qv-turning");
  setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 19);
  for (;;) {
    const uint32_t seen = news.load();
    if (stopping.load()) return;
    const uint32_t at = head.load(std::memory_order_relaxed);
    if (held.load() || at == tail.load(std::memory_order_acquire)) {
      news.wait(seen);
      continue;
    }
    const Ask ask = ring[at % kRing];
    head.store(at + 1, std::memory_order_release);
    turning.store(true);
    BuildTurned(*ask.set, ask.step);
    turning.store(false);
    made.fetch_add(1);
  }
}

}  // namespace

const uint8_t* TurnedOf(const Picture& p, ImageHandle image, bool mirror, int step, const TurnedSet** set) {
  TurnedCache& cache = Cache();
  const size_t index = static_cast<size_t>(image) * 2 + (mirror ? 1 : 0);
  *set = nullptr;
  if (cache.sets.size() <= index || !cache.sets[index]) return nullptr;  // not a small picture
  TurnedSet& t = *cache.sets[index];
  if (t.state == TurnedSet::kUnasked) {
    // The first turned draw gives the picture its table of steps.
    if (!cache.tables || cache.tablesUsed >= kMaxTurnedSets) {
      t.state = TurnedSet::kRefused;
    } else {
      t.picture = ViewOf(p);
      t.size = 2 * TurnedHalf(t.picture);
      t.steps = cache.tables + cache.tablesUsed++ * kTurnSteps;
      t.state = TurnedSet::kInUse;
    }
  }
  if (t.state != TurnedSet::kInUse) return nullptr;
  *set = &t;
  std::atomic<uint32_t>& s = t.steps[step];
  const uint32_t at = s.load(std::memory_order_acquire);
  if (at >= TurnedSet::kFirstCopy) return cache.block + at;
  if (at == TurnedSet::kStepUnasked) {
    // Marked before the worker can see the ask, so its copy is never
    // overwritten; left unasked again if the ring is full.
    s.store(TurnedSet::kStepAsked, std::memory_order_relaxed);
    if (!cache.AskFor(t, step)) s.store(TurnedSet::kStepUnasked, std::memory_order_relaxed);
  }
  return nullptr;
}

// A small picture's slots, both ways round, made as it loads.
void PrepareTurned(ImageHandle image) {
  const Picture& p = S().pictures[image];
  if (p.w <= 0 || p.h <= 0 || std::max(p.w, p.h) > kTurnedMaxSide) return;
  TurnedCache& cache = Cache();
  const size_t index = static_cast<size_t>(image) * 2;
  if (cache.sets.size() < index + 2) cache.sets.resize(index + 2);
  if (!cache.Map()) return;  // no copies: every turned draw takes the general path
  for (int way = 0; way < 2; ++way) {
    cache.sets[index + way] = std::make_unique<TurnedSet>();
    cache.sets[index + way]->mirror = way == 1;
  }
  cache.StartWorker();
}

void ReleaseTurned() {
  TurnedCache& cache = Cache();
  cache.Stop();
  cache.Unmap();
  cache.held = false;
  cache.sets.clear();
  cache.sets.shrink_to_fit();
}

}  // namespace raster

using raster::Cache;
using raster::TurnedCache;
using raster::TurnedSet;

size_t TurnedCacheBytes() {
  // Copies being made hold memory not yet counted: let them finish first.
  TurnedCache& cache = Cache();
  cache.Finish();
  // The copies themselves are outside the heap (TurnedCopyBytes).
  size_t bytes = cache.sets.capacity() * sizeof(cache.sets[0]);
  for (const std::unique_ptr<TurnedSet>& t : cache.sets)
    if (t) bytes += sizeof(TurnedSet);
  return bytes;
}

void HoldTurnedCopies(bool hold) {
  TurnedCache& cache = Cache();
  cache.held = hold;
  cache.Wake();
}

void FinishTurnedCopies() { Cache().Finish(); }

size_t TurnedCopyBytes() {
  TurnedCache& cache = Cache();
  cache.Finish();
  return cache.bytes.load();
}

}  // namespace qvp
