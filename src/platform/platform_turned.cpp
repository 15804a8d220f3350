// Turned copies and the worker that makes them.
//
// Small sprites drawn at 1:1 with transparency (bullets, items, debris) are
// turned at every angle step in one go: later draws are plain blended copies
// that never allocate, however the sprite spins. The copies of a picture,
// one way round, are asked for the first time it is drawn turned that way
// and made by a worker thread; until they are ready each draw turns the
// picture itself, into the same square and with the same sampling as the
// copy, so the screen shows the same pixels either way and no frame waits
// for the turning. Turning every small picture at load would hold hundreds
// of megabytes for pictures that are never turned.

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

// Pictures first turned once this much is held keep to the general path.
constexpr size_t kTurnedBudget = 192u << 20;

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
//
// The worker runs at the lowest priority, so on a busy machine it may wait
// a long time for a processor, anywhere in its work. Nothing a frame does
// waits for it: a draw asks for copies by linking the set onto the worker's
// queue and bumping a counter the worker sleeps on, with no lock the worker
// could be holding.
struct TurnedCache {
  std::vector<std::unique_ptr<TurnedSet>> sets;  // index = ImageHandle * 2 + mirrored
  std::atomic<size_t> bytes{0};                  // held by published copies

  static constexpr size_t kBlockBytes = kTurnedBudget + kTurnedMaxSetBytes;
  uint8_t* block = nullptr;  // mapped by the worker when it makes its first copies
  size_t used = 0;           // the worker's alone
  uint32_t scratch[kTurnedMaxSquare * kTurnedMaxSquare];  // one copy being turned

  // The queue: sets linked through their `next`, after a placeholder. The
  // asking (drawing) thread alone moves `tail`, the worker alone `head`
  // (the last set it took).
  TurnedSet placeholder;
  TurnedSet* tail = &placeholder;
  TurnedSet* head = &placeholder;
  std::atomic<uint32_t> news{0};  // bumped for every ask and every order; the worker sleeps on it
  std::atomic<size_t> asked{0}, made{0};  // sets asked for and sets made or refused
  std::atomic<bool> held{false};          // the worker waits (for tests)
  std::atomic<bool> stopping{false};
  std::mutex starting;                    // starting and ending the worker (never in a frame)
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

  // Called by the drawing thread only.
  void Ask(TurnedSet& t) {
    t.next.store(nullptr, std::memory_order_relaxed);
    tail->next.store(&t, std::memory_order_release);
    tail = &t;
    asked.fetch_add(1);
    Wake();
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
    placeholder.next.store(nullptr);
    tail = head = &placeholder;
    asked = 0;
    made = 0;
  }

  std::atomic<bool> turning{false};  // the worker is turning a set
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
  for (;;) {
    const uint32_t seen = news.load();
    if (stopping.load()) return;
    TurnedSet* next = held.load() ? nullptr : head->next.load(std::memory_order_acquire);
    if (!next) {
      news.wait(seen);
      continue;
    }
    head = next;
    turning.store(true);
    BuildTurned(*next);
    turning.store(false);
    made.fetch_add(1);
  }
}

}  // namespace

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

// A small picture's slots, both ways round, made as it loads.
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
