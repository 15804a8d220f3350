// The machine's own stalls: a thread that never gives up its processor,
// reading the clock as fast as it can, notes every gap between two readings.
// On a real computer the gaps stay under a millisecond or two (interrupts,
// the system's own work). In a virtual machine whose host takes the
// processors away (a quota of processor time, another guest), the gaps show
// how long the whole guest stood still, and every program in it with it:
// the thread's own processor clock counts that time as if it had run.
#include <time.h>

#include <chrono>
#include <cstdio>

#include "bench.h"

namespace bench {

namespace {

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

}  // namespace

int RunStallProbe(int seconds) {
  using Clock = std::chrono::steady_clock;
  constexpr double kGapMs = 5;
  const Clock::time_point start = Clock::now();
  const double cpuStart = ThreadCpuSeconds();
  Clock::time_point last = start;
  int gaps = 0;
  double worst = 0, lost = 0;
  while (last - start < std::chrono::seconds(seconds)) {
    const Clock::time_point now = Clock::now();
    const double ms = std::chrono::duration<double, std::milli>(now - last).count();
    if (ms > kGapMs) {
      ++gaps;
      lost += ms;
      worst = ms > worst ? ms : worst;
      std::printf("  stood still %.1f ms at %.2f s\n", ms, std::chrono::duration<double>(now - start).count());
    }
    last = now;
  }
  const double wall = std::chrono::duration<double>(last - start).count();
  std::printf("stall probe: %d gaps over %.0f ms in %.1f s, worst %.1f ms, %.1f ms in all; the spinning thread's own"
              " processor clock ran %.2f s of the %.2f\n",
              gaps, kGapMs, wall, worst, lost, ThreadCpuSeconds() - cpuStart, wall);
  return 0;
}

}  // namespace bench
