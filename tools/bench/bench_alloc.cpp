// Heap allocation counting: malloc, calloc, realloc and operator new are
// replaced in this program by versions that count while counting is on and
// hand the work to the C library's own allocator.
#include <execinfo.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "bench.h"

// Under the address sanitizer the sanitizer owns the allocator: nothing is
// replaced and nothing is counted (AllocationCountingWorks() says so).
#if defined(__SANITIZE_ADDRESS__)
#define QV_BENCH_COUNTS_ALLOCATIONS 0
#else
#define QV_BENCH_COUNTS_ALLOCATIONS 1
#endif

#if QV_BENCH_COUNTS_ALLOCATIONS
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void __libc_free(void* p);
}
#endif

namespace bench {

std::atomic<int64_t> Allocations{0};
std::atomic<int64_t> NewCalls{0};

namespace {

std::atomic<bool> counting{false};
std::atomic<int> traceLeft{0};
thread_local bool inTrace = false;

[[maybe_unused]] void Counted() {
  Allocations.fetch_add(1, std::memory_order_relaxed);
  if (traceLeft.load(std::memory_order_relaxed) <= 0 || inTrace) return;
  inTrace = true;
  if (traceLeft.fetch_sub(1) > 0) {
    void* stack[24];
    const int depth = backtrace(stack, 24);
    static const char kHead[] = "---- heap allocation during play:\n";
    if (write(2, kHead, sizeof kHead - 1) < 0) {}
    backtrace_symbols_fd(stack, depth, 2);
  }
  inTrace = false;
}

}  // namespace

void SetCountingAllocations(bool on) { counting.store(on); }

bool AllocationCountingWorks() { return QV_BENCH_COUNTS_ALLOCATIONS != 0; }

void TraceAllocations(int n) {
  // The first backtrace loads the unwinder, which allocates: do it now.
  void* stack[4];
  backtrace(stack, 4);
  traceLeft.store(n);
}

}  // namespace bench

#if QV_BENCH_COUNTS_ALLOCATIONS
extern "C" {

void* malloc(size_t size) {
  if (bench::counting.load(std::memory_order_relaxed)) bench::Counted();
  return __libc_malloc(size);
}

void* calloc(size_t count, size_t size) {
  if (bench::counting.load(std::memory_order_relaxed)) bench::Counted();
  return __libc_calloc(count, size);
}

void* realloc(void* p, size_t size) {
  if (bench::counting.load(std::memory_order_relaxed)) bench::Counted();
  return __libc_realloc(p, size);
}

void free(void* p) { __libc_free(p); }

}  // extern "C"

namespace {

void* NewBlock(size_t size) {
  if (bench::counting.load(std::memory_order_relaxed))
    bench::NewCalls.fetch_add(1, std::memory_order_relaxed);
  if (size == 0) size = 1;
  void* p = std::malloc(size);
  if (!p) throw std::bad_alloc();
  return p;
}

}  // namespace

void* operator new(size_t size) { return NewBlock(size); }
void* operator new[](size_t size) { return NewBlock(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  try {
    return NewBlock(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
  try {
    return NewBlock(size);
  } catch (...) {
    return nullptr;
  }
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
#endif  // QV_BENCH_COUNTS_ALLOCATIONS
