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
    "Plays the scenes headless as fast as the machine allows and prints,\n"
    "per scene, the median, 99th percentile and worst frame time, split into\n"
    "game logic and drawing (time inside the platform's drawing and presenting\n"
    "operations), the drawing calls per frame, the heap allocations after the\n"
    "scene's first frame and the peak resident memory:\n"
    "  storm    3000 bullets, 2500 items, full smoke and debris, the tank, its\n"
    "           gauge, the heads-up display and the clear tally\n"
    "  stage 1  stage 1 from its start through the tank to the hand-over,\n"
    "           played by a bot that shoots and dodges (lives refilled)\n"
    "  idle     the title screen and the menu\n"
    "  tank, fighter, hover, jetpencil, carrier, lastboss\n"
    "           each boss at its heaviest moment: its stage started at the\n"
    "           boss, played by the stage bot (ships kept) to the frame with\n"
    "           the most enemy bullets in play (found in a first run with the\n"
    "           drawing skipped), then timed across it\n"
    "Then the storm's platform calls are replayed through the platform alone,\n"
    "and their drawing is timed through our rasteriser and through SDL's own\n"
    "software renderer in turn (the ratio of the two).\n"
    "\n"
    "  --media DIR        folder holding media/ (default: this program's folder)\n"
    "  --storm-frames N   timed storm frames (default 1200)\n"
    "  --idle-frames N    title and menu frames (default 600)\n"
    "  --boss-frames N    timed frames of each boss scene (default 300)\n"
    "  --scenes LIST      any of storm,stage1,idle,tank,fighter,hover,jetpencil,\n"
    "                     carrier,lastboss (default: all)\n"
    "  --trace-allocs N   print the call stacks of the first N allocations during play\n"
    "  --json             one JSON object per scene on standard output, one a line:\n"
    "                     frames, wall_ms, cpu_ms (every thread of the process) and\n"
    "                     draw_ms as median, p99 and worst per frame, allocations\n"
    "                     during play, peak_rss_mb, drawing_threads, and for the\n"
    "                     storm sdl_software (its drawing through SDL's software\n"
    "                     renderer: processor ms per frame and our ratio to it);\n"
    "                     the readable report goes to standard error\n"
    "  --pacing [SECONDS] measure frame intervals of a real window instead\n"
    "                     (needs a display: tools/bench/pacing.sh runs it under Xvfb)\n";

// What a scene's process hands back to the parent.
struct Figures {
  double medianWall, p99Wall, worstWall, worstCpu, medianCpu, aloneMedian, aloneP99, sdlRatio;
  int64_t allocations;
  long peakRssKb;
};

struct SceneFigures {
  std::string name;
  Figures f;
};

void PrintTargets(const std::vector<SceneFigures>& scenes) {
  std::printf("\ntargets (wall time; on a busy machine read the cpu figures beside them, the\n"
              "processor time of every thread of the process):\n");
  long peakKb = 0;
  int64_t allocations = 0;
  for (const SceneFigures& s : scenes) {
    const Figures& f = s.f;
    peakKb = std::max(peakKb, f.peakRssKb);
    allocations += f.allocations;
    if (s.name == "storm") {
      std::printf("  storm median <= 5 ms, p99 <= 8 ms: %7.3f / %7.3f ms (cpu median %.3f ms)  %s\n",
                  f.medianWall, f.p99Wall, f.medianCpu,
                  f.medianWall <= 5.0 && f.p99Wall <= 8.0 ? "met" : "MISSED");
      std::printf("  storm game logic < 0.5 ms/frame:  %7.3f ms median, %.3f ms p99 alone (cpu)  %s\n",
                  f.aloneMedian, f.aloneP99, f.aloneMedian < 0.5 ? "met" : "MISSED");
      if (f.sdlRatio >= 0)
        std::printf("  storm drawing <= 1/4 of SDL's:    %7.3f of SDL's software renderer (cpu)  %s\n",
                    f.sdlRatio, f.sdlRatio <= 0.25 ? "met" : "MISSED");
    } else if (s.name != "idle") {
      std::printf("  %-9s worst frame <= 8 ms:     %7.3f ms (cpu %.3f ms)  %s\n", s.name.c_str(),
                  f.worstWall, f.worstCpu, f.worstWall <= 8.0 ? "met" : "MISSED");
    }
  }
  if (bench::AllocationCountingWorks())
    std::printf("  no heap allocation during play:  %lld  %s\n", static_cast<long long>(allocations),
                allocations == 0 ? "met" : "MISSED");
  else
    std::printf("  no heap allocation during play:  not counted in a sanitizer build\n");
  std::printf("  peak resident memory <= 160 MB:  %7.1f MB  %s\n", peakKb / 1024.0,
              peakKb <= 160 * 1024 ? "met" : "MISSED");
}

// Where the JSON lines go (nullptr without --json).
FILE* jsonOut = nullptr;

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
    bench::CompareWithSdlRenderer(calls, 2, r);
    if (r.sdlRatio >= 0)
      std::printf("storm drawing, processor time per frame: ours %.3f ms, SDL's software renderer %.3f ms,"
                  " ratio %.3f (text and flip left out on both sides)\n\n",
                  r.oursMs, r.sdlMs, r.sdlRatio);
  } else if (scene == "stage1") {
    r = bench::RunStage1(options);
    bench::PrintScene(r);
  } else if (scene != "idle") {
    for (const bench::BossScene& boss : bench::BossScenes())
      if (scene == boss.name) r = bench::RunBoss(options, boss);
    bench::PrintScene(r);
    std::printf("%-8s most enemy bullets in play: %d, at the battle's frame %d; %d in the timed frames\n",
                r.name.c_str(), r.mostBullets, r.mostBulletsFrame, r.timedMostBullets);
  } else {
    r = bench::RunIdle(options);
    bench::PrintScene(r);
  }
  std::fflush(stdout);
  if (jsonOut) bench::PrintJson(jsonOut, r);
  PlatformEnd();
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  bench::Options options;
  std::string scenes = "storm,stage1,idle,tank,fighter,hover,jetpencil,carrier,lastboss";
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
    } else if (a == "--boss-frames") {
      options.bossFrames = std::max(1, std::atoi(next("--boss-frames")));
    } else if (a == "--scenes") {
      scenes = next("--scenes");
    } else if (a == "--trace-allocs") {
      trace = std::atoi(next("--trace-allocs"));
    } else if (a == "--json") {
      // The readable report moves to standard error; standard output keeps
      // the JSON lines alone.
      std::fflush(stdout);
      jsonOut = fdopen(dup(STDOUT_FILENO), "w");
      dup2(STDERR_FILENO, STDOUT_FILENO);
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
  std::vector<std::string> chosen;
  for (size_t at = 0; at <= scenes.size();) {
    const size_t comma = std::min(scenes.find(',', at), scenes.size());
    if (comma > at) chosen.push_back(scenes.substr(at, comma - at));
    at = comma + 1;
  }
  std::vector<SceneFigures> results;
  for (const std::string& scene : chosen) {
    bool known = scene == "storm" || scene == "stage1" || scene == "idle";
    for (const bench::BossScene& boss : bench::BossScenes()) known = known || scene == boss.name;
    if (!known) {
      std::fprintf(stderr, "quillvane_bench: no scene called %s (see --help)\n", scene.c_str());
      return 2;
    }
  }
  for (const std::string& scene : chosen) {
    int link[2];
    if (pipe(link) != 0) return 1;
    const pid_t child = fork();
    if (child < 0) return 1;
    if (child == 0) {
      close(link[0]);
      const bench::SceneResult r = RunScene(scene, options);
      const Figures f{r.total.median, r.total.p99, r.total.worst, r.proc.worst, r.proc.median,
                      r.logicAlone.median, r.logicAlone.p99, r.sdlRatio, r.allocations, r.peakRssKb};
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
      std::fprintf(stderr, "quillvane_bench: scene %s failed\n", scene.c_str());
      return 1;
    }
    results.push_back({scene, f});
  }
  PrintTargets(results);
  return 0;
}
