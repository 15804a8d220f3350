// quillvane_bench: plays the game's heaviest scenes headless, without frame
// pacing, and prints their frame times split into game logic and drawing,
// the heap allocations made during play and the peak resident memory. With
// --pacing it measures instead the frame intervals of a real window.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench.h"
#include "platform/platform.h"
#include "platform/platform_headless.h"

namespace {

const char kHelp[] =
    "usage: quillvane_bench [options]\n"
    "Plays three scenes headless as fast as the machine allows and prints,\n"
    "per scene, the median, 99th percentile and worst frame time, split into\n"
    "game logic and drawing (time inside the platform's drawing and presenting\n"
    "operations), the drawing calls per frame, the heap allocations after the\n"
    "scene's first frame and the peak resident memory:\n"
    "  storm    3000 bullets, 2500 items, full smoke and debris, the tank, its\n"
    "           gauge, the heads-up display and the clear tally\n"
    "  stage 1  stage 1 from its start through the tank to the hand-over,\n"
    "           played by a bot that shoots and dodges (lives refilled)\n"
    "  idle     the title screen and the menu\n"
    "Then the storm's platform calls are replayed through the platform alone.\n"
    "\n"
    "  --media DIR        folder holding media/ (default: this program's folder)\n"
    "  --storm-frames N   timed storm frames (default 1200)\n"
    "  --idle-frames N    title and menu frames (default 600)\n"
    "  --scenes LIST      any of storm,stage1,idle (default: all)\n"
    "  --trace-allocs N   print the call stacks of the first N allocations during play\n"
    "  --pacing [SECONDS] measure frame intervals of a real window instead\n"
    "                     (needs a display: tools/bench/pacing.sh runs it under Xvfb)\n";

void PrintTargets(const bench::SceneResult& storm, bool haveStorm, long peakKb,
                  int64_t allocations) {
  std::printf("\ntargets:\n");
  if (haveStorm) {
    std::printf("  storm worst frame < 8 ms:        %7.3f ms wall, %.3f ms cpu (median %.3f ms cpu)  %s\n",
                storm.total.worst, storm.cpu.worst, storm.cpu.median,
                storm.total.worst < 8.0 ? "met" : "MISSED");
    std::printf("  storm game logic < 0.5 ms/frame: %7.3f ms median, %.3f ms p99 alone (cpu);"
                " %.3f ms median beside the drawing (wall)  %s\n",
                storm.logicAlone.median, storm.logicAlone.p99, storm.logic.median,
                storm.logicAlone.median < 0.5 ? "met" : "MISSED");
  }
  if (bench::AllocationCountingWorks())
    std::printf("  no heap allocation during play:  %lld  %s\n", static_cast<long long>(allocations),
                allocations == 0 ? "met" : "MISSED");
  else
    std::printf("  no heap allocation during play:  not counted in a sanitizer build\n");
  std::printf("  resident memory < 300 MB:        %7.1f MB  %s\n", peakKb / 1024.0,
              peakKb < 300 * 1024 ? "met" : "MISSED");
}

// What a scene's process hands back to the parent.
struct Figures {
  double worstWall, worstCpu, medianCpu, logicMedian, logicP99, aloneMedian, aloneP99;
  int64_t allocations;
  long peakRssKb;
};

// One scene in this process: start-up, loading, the scene, its report line
// (and for the storm the replay of its platform calls).
bench::SceneResult RunScene(const std::string& scene, const bench::Options& options) {
  bench::StartHeadlessGame(options);
  bench::SceneResult r;
  if (scene == "storm") {
    std::vector<std::string> calls;
    r = bench::RunStorm(options, &calls);
    bench::PrintScene(r);
    std::printf("storm game logic alone (drawing skipped), cpu per frame: median %.3f ms, p99 %.3f ms,"
                " worst %.3f ms\n",
                r.logicAlone.median, r.logicAlone.p99, r.logicAlone.worst);
    const bench::SceneResult replay = bench::Summarise("replay", bench::ReplayCalls(calls, 4));
    std::printf("storm replayed through the platform alone (%zu frames): median %.3f ms, p99 %.3f ms,"
                " worst %.3f ms; cpu median %.3f ms, worst %.3f ms\n",
                replay.frames, replay.total.median, replay.total.p99, replay.total.worst,
                replay.cpu.median, replay.cpu.worst);
    if (replay.total.median > 0 && replay.cpu.median > 0)
      std::printf("game frame / replay frame: %.3f at the median (wall), %.3f at the median (cpu),"
                  " %.3f on average (cpu)\n\n",
                  r.total.median / replay.total.median, r.cpu.median / replay.cpu.median,
                  r.cpu.mean / replay.cpu.mean);
  } else if (scene == "stage1") {
    r = bench::RunStage1(options);
    bench::PrintScene(r);
  } else {
    r = bench::RunIdle(options);
    bench::PrintScene(r);
  }
  std::fflush(stdout);
  PlatformEnd();
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  bench::Options options;
  std::string scenes = "storm,stage1,idle";
  bool pacing = false;
  int trace = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto next = [&](const char* what) -> const char* {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "quillvane_bench: %s needs a value\n", what);
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--help" || a == "-h") {
      std::fputs(kHelp, stdout);
      return 0;
    } else if (a == "--media") {
      options.media = next("--media");
    } else if (a == "--storm-frames") {
      options.stormFrames = std::max(1, std::atoi(next("--storm-frames")));
    } else if (a == "--idle-frames") {
      options.idleFrames = std::max(2, std::atoi(next("--idle-frames")));
    } else if (a == "--scenes") {
      scenes = next("--scenes");
    } else if (a == "--trace-allocs") {
      trace = std::atoi(next("--trace-allocs"));
    } else if (a == "--pacing") {
      pacing = true;
      if (i + 1 < argc && argv[i + 1][0] != '-') options.pacingSeconds = std::max(1, std::atoi(argv[++i]));
    } else {
      std::fprintf(stderr, "quillvane_bench: unknown option %s (see --help)\n", a.c_str());
      return 2;
    }
  }
  if (pacing) return bench::RunPacing(options);
  if (trace > 0) bench::TraceAllocations(trace);

  std::printf("quillvane_bench: headless, software drawing, no pacing; times in ms, memory in MB\n");
  std::printf("%-8s %7s  %-29s %-28s %-30s %-29s %5s   %-16s %s\n", "scene", "frames",
              "frame median p99 worst", "logic median p99 worst", "draw median p99 worst",
              "cpu median p99 worst", "calls", "allocs in play", "peak RSS");
  std::printf("(frame: wall time; logic = frame - draw; cpu: this thread's processor time per frame,\n"
              " which leaves out the turns of other programs on a busy machine)\n");
  std::fflush(stdout);

  // Each scene runs in a process of its own (start-up and loading included),
  // so that its peak memory is its own; the figures the targets need come
  // back through a pipe.
  bench::SceneResult storm;
  bool haveStorm = false;
  long peakKb = 0;
  int64_t allocations = 0;
  auto wants = [&scenes](const char* name) { return scenes.find(name) != std::string::npos; };
  for (const char* scene : {"storm", "stage1", "idle"}) {
    if (!wants(scene)) continue;
    int link[2];
    if (pipe(link) != 0) return 1;
    const pid_t child = fork();
    if (child < 0) return 1;
    if (child == 0) {
      close(link[0]);
      const bench::SceneResult r = RunScene(scene, options);
      const Figures f{r.total.worst, r.cpu.worst, r.cpu.median, r.logic.median, r.logic.p99,
                      r.logicAlone.median, r.logicAlone.p99, r.allocations, r.peakRssKb};
      if (write(link[1], &f, sizeof f) != static_cast<ssize_t>(sizeof f)) _exit(1);
      std::fflush(stdout);
      _exit(0);
    }
    close(link[1]);
    Figures f{};
    const bool got = read(link[0], &f, sizeof f) == static_cast<ssize_t>(sizeof f);
    close(link[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!got || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::fprintf(stderr, "quillvane_bench: scene %s failed\n", scene);
      return 1;
    }
    peakKb = std::max(peakKb, f.peakRssKb);
    allocations += f.allocations;
    if (std::strcmp(scene, "storm") == 0) {
      haveStorm = true;
      storm.total.worst = f.worstWall;
      storm.cpu.worst = f.worstCpu;
      storm.cpu.median = f.medianCpu;
      storm.logic.median = f.logicMedian;
      storm.logic.p99 = f.logicP99;
      storm.logicAlone.median = f.aloneMedian;
      storm.logicAlone.p99 = f.aloneP99;
    }
  }
  PrintTargets(storm, haveStorm, peakKb, allocations);
  return 0;
}
