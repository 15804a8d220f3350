// Frame time statistics, the scene report lines and the process's memory.
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "bench.h"
#include "platform/platform_internal.h"

namespace bench {

namespace {

// A "Vm...:  1234 kB" line of /proc/self/status, or -1.
long StatusKb(const char* field) {
  // Reads the status file line by line. A line matches only when the name is followed at once by a
  // colon, so a longer field that starts with the same letters is passed over. For "VmRSS:   1234
  // kB", atol skips the spaces after the colon and stops at the space before kB, giving 1234.
  std::ifstream status("/proc/self/status");
  std::string line;
  const size_t n = std::strlen(field);
  while (std::getline(status, line))
    if (line.compare(0, n, field) == 0 && line.size() > n && line[n] == ':')
      return std::atol(line.c_str() + n + 1);
  // Reached when the file cannot be opened (no /proc, so getline fails at once) or no line carries
  // the field.
  return -1;
}

}  // namespace

long PeakRssKb() {
  // VmHWM is the resident set's high-water mark, so it is already a peak.
  const long hwm = StatusKb("VmHWM");
  if (hwm >= 0) return hwm;
  // Without /proc the peak comes from getrusage, whose ru_maxrss Linux reports in kilobytes like
  // the status file.
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// No fallback here: -1 where /proc/self/status is missing.
long CurrentRssKb() { return StatusKb("VmRSS"); }

// The vector is taken by value so that sorting leaves the caller's order alone; an empty one gives
// a default Spread.
Spread SpreadOf(std::vector<double> ms) {
  Spread s;
  if (ms.empty()) return s;
  std::sort(ms.begin(), ms.end());
  const size_t n = ms.size();
  // For {1,2,3,4} the median is (2+3)/2 = 2.5; for {1,2,3} it is ms[1] = 2.
  s.median = n % 2 ? ms[n / 2] : (ms[n / 2 - 1] + ms[n / 2]) / 2;
  // The 99th percentile by the nearest rank.
  size_t rank = (99 * n + 99) / 100;
  // (99n+99)/100 is ceil(0.99n) for n of one or more: n=100 gives rank 99 (ms[98]), n=10 gives
  // rank 10 (the worst), n=1 gives rank 1. The clamp keeps the index within 0..n-1.
  s.p99 = ms[std::min(n, std::max<size_t>(rank, 1)) - 1];
  s.worst = ms.back();
  double sum = 0;
  for (double v : ms) sum += v;
  s.mean = sum / static_cast<double>(n);
  return s;
}

namespace {
// The wall-time threshold above which Summarise lists frames one by one; 0 lists none.
double slowFrameMs = 0;
}  // namespace

// Takes effect for every later Summarise call, across all scenes.
void ListSlowFrames(double ms) { slowFrameMs = ms; }

// Times arrive in nanoseconds and are turned into milliseconds. Logic is the frame's wall time
// less its drawing, so a 5 ms frame with 3 ms of drawing counts 2 ms of logic.
SceneResult Summarise(const std::string& name, const std::vector<FrameTime>& frames) {
  SceneResult r;
  r.name = name;
  r.frames = frames.size();
  std::vector<double> total, logic, draw, cpu, proc;
  for (const FrameTime& f : frames) {
    cpu.push_back(f.cpuNs / 1e6);
    proc.push_back(f.procNs / 1e6);
    total.push_back(f.totalNs / 1e6);
    draw.push_back(f.drawNs / 1e6);
    logic.push_back((f.totalNs - f.drawNs) / 1e6);
  }
  // A slow frame whose calling thread ran all along (processor time as long
  // as the wall time) was not waiting: either it had that much to do, or
  // the whole machine stood still (see RunStallProbe).
  if (slowFrameMs > 0)
    for (size_t i = 0; i < total.size(); ++i)
      if (total[i] > slowFrameMs)
        std::printf("%s frame %zu: %.2f ms, the calling thread's processor time %.2f ms, drawing %.2f ms\n",
                    name.c_str(), i, total[i], cpu[i], draw[i]);
  // Each spread sorts its own copy, so the per-frame vectors above stay in frame order for the
  // listing.
  r.total = SpreadOf(total);
  r.logic = SpreadOf(logic);
  r.draw = SpreadOf(draw);
  r.cpu = SpreadOf(cpu);
  r.proc = SpreadOf(proc);
  // Read from the platform when the summary is made, not per frame.
  r.drawingThreads = qvp::DrawingThreads();
  return r;
}

void PrintScene(const SceneResult& r) {
  // Columns are median, p99 and worst for frame, logic, draw and cpu, then draw calls a frame,
  // allocations with new calls, and peak resident memory in MB (kB / 1024).
  std::printf("%-8s %7zu  frame %7.3f %7.3f %7.3f   logic %6.3f %6.3f %6.3f   draw %7.3f %7.3f %7.3f"
              "   cpu %7.3f %7.3f %7.3f   %5.0f   %lld (%lld new)   %6.1f\n",
              r.name.c_str(), r.frames, r.total.median, r.total.p99, r.total.worst, r.logic.median,
              r.logic.p99, r.logic.worst, r.draw.median, r.draw.p99, r.draw.worst, r.cpu.median,
              r.cpu.p99, r.cpu.worst, r.drawCallsPerFrame, static_cast<long long>(r.allocations),
              static_cast<long long>(r.newCalls), r.peakRssKb / 1024.0);
}

namespace {

std::string JsonSpread(const char* name, const Spread& s) {
  char text[160];
  // A longer text would be cut at 159 characters by snprintf.
  std::snprintf(text, sizeof text, "\"%s\":{\"median\":%.4f,\"p99\":%.4f,\"worst\":%.4f}", name, s.median, s.p99,
                s.worst);
  return text;
}

}  // namespace

std::string JsonOf(const SceneResult& r) {
  char text[512];
  std::string json = "{\"scene\":\"" + r.name + "\",\"frames\":" + std::to_string(r.frames) + ",";
  // The JSON's cpu_ms comes from proc, not from cpu, which the printed line uses.
  json += JsonSpread("wall_ms", r.total) + "," + JsonSpread("cpu_ms", r.proc) + "," + JsonSpread("draw_ms", r.draw);
  json += ",\"allocations\":";
  // null instead of a count when allocation counting does not work in this build.
  json += AllocationCountingWorks() ? std::to_string(r.allocations) : "null";
  std::snprintf(text, sizeof text, ",\"peak_rss_mb\":%.1f,\"turned_mb\":%.1f,\"drawing_threads\":%d",
                r.peakRssKb / 1024.0, r.turnedMb, r.drawingThreads);
  json += text;
  // The bullet keys appear only when mostBullets is zero or more; a negative value leaves them
  // out.
  if (r.mostBullets >= 0) {
    std::snprintf(text, sizeof text, ",\"most_bullets\":%d,\"most_bullets_frame\":%d,\"timed_most_bullets\":%d",
                  r.mostBullets, r.mostBulletsFrame, r.timedMostBullets);
    json += text;
  }
  // The band wait figures are written for every scene, zero or not.
  std::snprintf(text, sizeof text,
                ",\"band_waits\":{\"frames\":%lld,\"bands_taken_over\":%lld,\"frames_waited\":%lld,\"waited_ms\":%.3f,"
                "\"batches_alone\":%lld}",
                static_cast<long long>(r.bandFrames), static_cast<long long>(r.bandsTakenOver),
                static_cast<long long>(r.framesWaited), r.waitedMs, static_cast<long long>(r.batchesAlone));
  json += text;
  // The software comparison appears only when sdlRatio is zero or more.
  if (r.sdlRatio >= 0) {
    std::snprintf(text, sizeof text, ",\"sdl_software\":{\"ours_cpu_ms\":%.4f,\"sdl_cpu_ms\":%.4f,\"ratio\":%.4f}",
                  r.oursMs, r.sdlMs, r.sdlRatio);
    json += text;
  }
  return json + "}";
}

}  // namespace bench
