// quillvane_bench: plays the game's heaviest scenes headless, without frame
// pacing, and prints their frame times split into game logic and drawing,
// the heap allocations made during play and the peak resident memory. With
// --pacing it measures instead the frame intervals of a real window. With
// --busy N each scene is played twice, quiet and beside N busy processors.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "bench.h"
#include "platform/platform.h"
#include "platform/platform_headless.h"
#include "platform/platform_internal.h"

namespace {

// Printed whole to standard output by --help or -h, after which the program returns 0 without
// running anything.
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
    "  --slow-frames MS   list every timed frame slower than MS, with the calling\n"
    "                     thread's processor time in it\n"
    "  --stall-probe S    instead of the scenes, spin one thread on the clock for S\n"
    "                     seconds (with --busy N, beside the busy process) and list\n"
    "                     every moment it stood still over 5 ms: in a virtual\n"
    "                     machine, the stalls of the whole machine\n"
    "  --json             one JSON object per scene on standard output, one a line:\n"
    "                     frames, wall_ms, cpu_ms (every thread of the process) and\n"
    "                     draw_ms as median, p99 and worst per frame, allocations\n"
    "                     during play, peak_rss_mb (turned_mb of it the turned\n"
    "                     copies of small pictures), drawing_threads, and for the\n"
    "                     storm sdl_software (its drawing through SDL's software\n"
    "                     renderer: processor ms per frame and our ratio to it);\n"
    "                     the readable report goes to standard error\n"
    "  --busy N           play each scene a second time beside a busy process\n"
    "                     of its own that keeps N processors busy (as a browser\n"
    "                     or a build would), and report both; in --json each\n"
    "                     scene's object gains \"busy\": the same fields measured\n"
    "                     with the busy process running, from the same run\n"
    "  --pacing [SECONDS] measure frame intervals of a real window instead\n"
    "                     (with --busy N, beside the busy process)\n"
    "  --pace display|exact  how the window's frames are paced: by the display's\n"
    "                     refresh, or every 16 ms (the default)\n"
    "                     (needs a display: tools/bench/pacing.sh runs it under Xvfb)\n";

// What a scene's process hands back to the parent.
struct Figures {
  // The parent reads this struct as raw bytes from the child's pipe, so the field order must match
  // the aggregate initializer in PlayScene; both sides are the same forked program, so their
  // layouts agree. A negative sdlRatio means no SDL comparison was made, and PrintTargets then
  // skips that line.
  double medianWall, p99Wall, worstWall, worstCpu, medianCpu, aloneMedian, aloneP99, sdlRatio;
  int64_t allocations;
  long peakRssKb;
};

// busy holds figures only when hasBusy is true; otherwise it stays value-initialized.
struct SceneFigures {
  std::string name;
  Figures f;
  bool hasBusy = false;
  Figures busy;  // with the busy process running
};

// Peak memory is the largest peak of any one scene, while allocations are summed over all scenes.
// The storm and the other non-idle scenes each get their own thresholds, and idle counts only
// towards the two totals. For example, a peak of 102400 kB is exactly 100 MB and is met, and
// 102401 kB is missed.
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
      std::printf("  storm median <= 4, p99 <= 6, worst <= 8 ms: %.3f / %.3f / %.3f ms (cpu median %.3f ms)  %s\n",
                  f.medianWall, f.p99Wall, f.worstWall, f.medianCpu,
                  f.medianWall <= 4.0 && f.p99Wall <= 6.0 && f.worstWall <= 8.0 ? "met" : "MISSED");
      std::printf("  storm game logic < 0.5 ms/frame:  %7.3f ms median, %.3f ms p99 alone (cpu)  %s\n",
                  f.aloneMedian, f.aloneP99, f.aloneMedian < 0.5 ? "met" : "MISSED");
      if (f.sdlRatio >= 0)
        std::printf("  storm drawing <= 0.2 of SDL's:    %7.3f of SDL's software renderer (cpu)  %s\n",
                    f.sdlRatio, f.sdlRatio <= 0.2 ? "met" : "MISSED");
      if (s.hasBusy)
        std::printf("  storm, busy, p99 <= 20 ms:        %7.3f ms (median %.3f, worst %.3f)  %s\n", s.busy.p99Wall,
                    s.busy.medianWall, s.busy.worstWall, s.busy.p99Wall <= 20.0 ? "met" : "MISSED");
    } else if (s.name != "idle") {
      std::printf("  %-9s worst frame <= 8 ms:     %7.3f ms (cpu %.3f ms)  %s\n", s.name.c_str(),
                  f.worstWall, f.worstCpu, f.worstWall <= 8.0 ? "met" : "MISSED");
      if (s.hasBusy)
        std::printf("  %-9s busy, p99 <= 8, worst <= 16 ms: %.3f / %.3f ms  %s\n", s.name.c_str(), s.busy.p99Wall,
                    s.busy.worstWall, s.busy.p99Wall <= 8.0 && s.busy.worstWall <= 16.0 ? "met" : "MISSED");
    }
  }
  // When counting does not work, the summed zero would be meaningless, so no verdict is printed.
  if (bench::AllocationCountingWorks())
    std::printf("  no heap allocation during play:  %lld  %s\n", static_cast<long long>(allocations),
                allocations == 0 ? "met" : "MISSED");
  else
    std::printf("  no heap allocation during play:  not counted in a sanitizer build\n");
  std::printf("  peak resident memory <= 100 MB:  %7.1f MB  %s\n", peakKb / 1024.0,
              peakKb <= 100 * 1024 ? "met" : "MISSED");
}

// Where the JSON lines go (nullptr without --json).
FILE* jsonOut = nullptr;

// The busy process: N threads that spin as long as it lives, in a process
// of their own as another program's would be (a browser's tabs, a build's
// compilers), so the game's own processor time (cpu_ms) leaves them out and
// the system shares the processors between two programs, as on a player's
// machine. At normal priority, like the program it stands for.
[[noreturn]] void Spin() {
  // volatile stops the compiler from removing the otherwise effect-free loop, so each thread
  // really keeps a processor busy.
  volatile uint64_t n = 0;
  for (;;) n = n + 1;
}

// In the parent, fork returns the child's pid, or -1 on failure, which StopBusy ignores. The child
// never returns: it starts threads-1 extra spinners and spins on its own thread as well, so --busy
// 3 gives three spinning threads.
pid_t StartBusy(int threads) {
  const pid_t busy = fork();
  if (busy != 0) return busy;
  std::vector<std::thread> spinners;
  for (int t = 1; t < threads; ++t) spinners.emplace_back(Spin);
  Spin();
}

// A busy value of 0 (no busy process) or -1 (fork failed) is skipped. SIGKILL cannot be caught by
// the spinners, and waitpid reaps the child so no zombie is left.
void StopBusy(pid_t busy) {
  if (busy <= 0) return;
  kill(busy, SIGKILL);
  int status = 0;
  waitpid(busy, &status, 0);
}

// One scene in this process: start-up, loading, the scene, its report line
// (and for the storm the replay of its platform calls).
bench::SceneResult RunScene(const std::string& scene, const bench::Options& options) {
  // Runs inside the forked child of PlayScene, so start-up, loading and PlatformEnd all happen
  // once per scene process.
  bench::StartHeadlessGame(options);
  bench::SceneResult r;
  // The calling thread's waits for helpers, counted over the scene alone.
  const auto noteWaits = [&r, before = qvp::DrawingWaitCounts()] {
    const qvp::DrawingWaits after = qvp::DrawingWaitCounts();
    r.bandFrames = after.frames - before.frames;
    r.bandsTakenOver = after.tookOver - before.tookOver;
    r.framesWaited = after.waited - before.waited;
    r.waitedMs = static_cast<double>(after.waitedNs - before.waitedNs) / 1e6;
    r.batchesAlone = after.alone - before.alone;
    std::printf("%s: %lld frames in bands; the calling thread drew %lld bands no helper had begun or kept,"
                " and waited for a helper in %lld frames, %.3f ms in all; %lld light batches it drew alone\n",
                r.name.c_str(), static_cast<long long>(r.bandFrames), static_cast<long long>(r.bandsTakenOver),
                static_cast<long long>(r.framesWaited), r.waitedMs, static_cast<long long>(r.batchesAlone));
  };
  // The storm also records its platform calls as text lines. These same lines feed both the
  // platform-only replay and the SDL comparison.
  if (scene == "storm") {
    std::vector<std::string> calls;
    r = bench::RunStorm(options, &calls);
    noteWaits();
    bench::PrintScene(r);
    std::printf("storm game logic alone (drawing skipped), cpu per frame: median %.3f ms, p99 %.3f ms,"
                " worst %.3f ms\n",
                r.logicAlone.median, r.logicAlone.p99, r.logicAlone.worst);
    // The replay plays the recorded calls four times over, so each storm frame appears four times
    // in the replay statistics.
    const bench::SceneResult replay = bench::Summarise("replay", bench::ReplayCalls(calls, 4));
    std::printf("storm replayed through the platform alone (%zu frames): median %.3f ms, p99 %.3f ms,"
                " worst %.3f ms; cpu median %.3f ms, worst %.3f ms\n",
                replay.frames, replay.total.median, replay.total.p99, replay.total.worst,
                replay.cpu.median, replay.cpu.worst);
    // Guards the divisions below against a zero replay median.
    if (replay.total.median > 0 && replay.cpu.median > 0)
      std::printf("game frame / replay frame: %.3f at the median (wall), %.3f at the median (cpu),"
                  " %.3f on average (cpu)\n\n",
                  r.total.median / replay.total.median, r.cpu.median / replay.cpu.median,
                  r.cpu.mean / replay.cpu.mean);
    // Fills r.oursMs, r.sdlMs and r.sdlRatio, or leaves them as they were if SDL's renderer fails
    // to start or no frame was counted.
    bench::CompareWithSdlRenderer(calls, 2, r);
    if (r.sdlRatio >= 0)
      std::printf("storm drawing, processor time per frame: ours %.3f ms, SDL's software renderer %.3f ms,"
                  " ratio %.3f (text and flip left out on both sides)\n\n",
                  r.oursMs, r.sdlMs, r.sdlRatio);
  } else if (scene == "stage1") {
    r = bench::RunStage1(options);
    noteWaits();
    bench::PrintScene(r);
  } else if (scene != "idle") {
    // If no boss has this name, r stays default-constructed. main checks every name beforehand, so
    // that does not happen from the command line.
    for (const bench::BossScene& boss : bench::BossScenes())
      if (scene == boss.name) r = bench::RunBoss(options, boss);
    noteWaits();
    bench::PrintScene(r);
    std::printf("%-8s most enemy bullets in play: %d, at the battle's frame %d; %d in the timed frames\n",
                r.name.c_str(), r.mostBullets, r.mostBulletsFrame, r.timedMostBullets);
  } else {
    r = bench::RunIdle(options);
    noteWaits();
    bench::PrintScene(r);
  }
  // The child later leaves through _exit, which does not flush stdio, so the report must be
  // flushed here.
  std::fflush(stdout);
  PlatformEnd();
  return r;
}

// One scene played in a process of its own (start-up and loading included),
// so that its peak memory is its own; the figures the targets need and its
// JSON object come back through a pipe. False when the scene failed.
bool PlayScene(const std::string& scene, const bench::Options& options, Figures& f, std::string& json) {
  int link[2];
  // link[0] is the read end and link[1] the write end. Each side closes the end it does not use.
  if (pipe(link) != 0) return false;
  // Flushing before fork keeps buffered output from being copied into the child and printed twice.
  std::fflush(stdout);
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    close(link[0]);
    const bench::SceneResult r = RunScene(scene, options);
    // The initializer order follows the declaration order of Figures: wall figures from total,
    // processor figures from proc, then logicAlone, sdlRatio, allocations and peak memory.
    const Figures got{r.total.median, r.total.p99, r.total.worst, r.proc.worst, r.proc.median,
                      r.logicAlone.median, r.logicAlone.p99, r.sdlRatio, r.allocations, r.peakRssKb};
    const std::string text = bench::JsonOf(r);
    // The fixed-size Figures go first, then the JSON text with no length. The parent reads exactly
    // sizeof Figures, then everything up to end of file.
    bool sent = write(link[1], &got, sizeof got) == static_cast<ssize_t>(sizeof got);
    sent = sent && write(link[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
    std::fflush(stdout);
    _exit(sent ? 0 : 1);
  }
  // Closing the parent's write end lets the read loop see end of file once the child exits.
  close(link[1]);
  const bool got = read(link[0], &f, sizeof f) == static_cast<ssize_t>(sizeof f);
  json.clear();
  char buffer[4096];
  // Reads until end of file or an error (n <= 0), so JSON text of any length is gathered in
  // 4096-byte pieces.
  for (ssize_t n; (n = read(link[0], buffer, sizeof buffer)) > 0;) json.append(buffer, static_cast<size_t>(n));
  close(link[0]);
  int status = 0;
  waitpid(child, &status, 0);
  // Success needs a complete Figures, some JSON text and a child that exited normally with status
  // 0.
  return got && !json.empty() && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  bench::Options options;
  std::string scenes = "storm,stage1,idle,tank,fighter,hover,jetpencil,carrier,lastboss";
  bool pacing = false;
  int trace = 0;
  int busy = 0;
  int stallProbe = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Consumes the next argument as this option's value, or exits with status 2 when the option is
    // last.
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
      // Non-positive or unparsable counts are raised to 1, the smallest frame count allowed.
      options.stormFrames = std::max(1, std::atoi(next("--storm-frames")));
    } else if (a == "--idle-frames") {
      // The idle scene needs at least two frames; 0 or 1 becomes 2.
      options.idleFrames = std::max(2, std::atoi(next("--idle-frames")));
    } else if (a == "--boss-frames") {
      options.bossFrames = std::max(1, std::atoi(next("--boss-frames")));
    } else if (a == "--scenes") {
      scenes = next("--scenes");
    } else if (a == "--slow-frames") {
      // Takes effect at once instead of being stored in options.
      bench::ListSlowFrames(std::atof(next("--slow-frames")));
    } else if (a == "--stall-probe") {
      stallProbe = std::max(1, std::atoi(next("--stall-probe")));
    } else if (a == "--trace-allocs") {
      trace = std::atoi(next("--trace-allocs"));
    } else if (a == "--json") {
      // The readable report moves to standard error; standard output keeps
      // the JSON lines alone.
      std::fflush(stdout);
      // jsonOut keeps a duplicate of the original standard output. Standard output's descriptor is
      // then pointed at standard error, so every printf, including the scene children's, goes to
      // standard error. The flush first sends anything already buffered to the original
      // destination.
      jsonOut = fdopen(dup(STDOUT_FILENO), "w");
      dup2(STDERR_FILENO, STDOUT_FILENO);
    } else if (a == "--pace") {
      const std::string pace = next("--pace");
      if (pace != "display" && pace != "exact") {
        std::fprintf(stderr, "quillvane_bench: --pace takes display or exact\n");
        return 2;
      }
      options.paceByDisplay = pace == "display";
    } else if (a == "--busy") {
      // The busy thread count is held to 0..64; 0 turns the busy runs off.
      busy = std::clamp(std::atoi(next("--busy")), 0, 64);
    } else if (a == "--pacing") {
      pacing = true;
      // The seconds value is optional and taken only when the next argument does not begin with
      // '-'. So "--pacing 30" sets 30 seconds, while in "--pacing --json" the --json stays an
      // option.
      if (i + 1 < argc && argv[i + 1][0] != '-') options.pacingSeconds = std::max(1, std::atoi(argv[++i]));
    } else {
      std::fprintf(stderr, "quillvane_bench: unknown option %s (see --help)\n", a.c_str());
      return 2;
    }
  }
  // The stall probe comes before pacing and the scenes; when given, neither of those runs.
  if (stallProbe > 0) {
    const pid_t spinning = busy > 0 ? StartBusy(busy) : 0;
    if (busy > 0) std::printf("beside a busy process of %d thread%s\n", busy, busy == 1 ? "" : "s");
    const int result = bench::RunStallProbe(stallProbe);
    StopBusy(spinning);
    return result;
  }
  if (pacing) {
    // With --busy the window's frames are measured beside the busy process.
    const pid_t spinning = busy > 0 ? StartBusy(busy) : 0;
    if (busy > 0) std::printf("beside a busy process of %d thread%s\n", busy, busy == 1 ? "" : "s");
    const int result = bench::RunPacing(options);
    StopBusy(spinning);
    return result;
  }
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
  // Splits on commas and drops empty pieces. For "storm,,idle," this yields storm and idle. For
  // "a,b": at 0 takes "a", at 2 finds no comma so the end is 3 and it takes "b", then at becomes 4
  // and the loop ends.
  for (size_t at = 0; at <= scenes.size();) {
    const size_t comma = std::min(scenes.find(',', at), scenes.size());
    if (comma > at) chosen.push_back(scenes.substr(at, comma - at));
    at = comma + 1;
  }
  std::vector<SceneFigures> results;
  for (const std::string& scene : chosen) {
    // Every name is checked before any scene is played, so a typo fails at once with status 2
    // rather than after earlier scenes.
    bool known = scene == "storm" || scene == "stage1" || scene == "idle";
    for (const bench::BossScene& boss : bench::BossScenes()) known = known || scene == boss.name;
    if (!known) {
      std::fprintf(stderr, "quillvane_bench: no scene called %s (see --help)\n", scene.c_str());
      return 2;
    }
  }
  for (const std::string& scene : chosen) {
    Figures f{}, busyFigures{};
    std::string json, busyJson;
    // The busy run happens only after a successful quiet run; either failure stops the whole
    // program with status 1.
    bool played = PlayScene(scene, options, f, json);
    if (played && busy > 0) {
      std::printf("%s again beside a busy process of %d thread%s:\n", scene.c_str(), busy, busy == 1 ? "" : "s");
      const pid_t spinning = StartBusy(busy);
      played = PlayScene(scene, options, busyFigures, busyJson);
      StopBusy(spinning);
    }
    if (!played) {
      std::fprintf(stderr, "quillvane_bench: scene %s failed\n", scene.c_str());
      return 1;
    }
    if (jsonOut) {
      // The quiet object, with the busy one inside it as "busy".
      if (busy > 0) json = json.substr(0, json.rfind('}')) + ",\"busy_processors\":" + std::to_string(busy) +
                           ",\"busy\":" + busyJson;
      std::fprintf(jsonOut, "%s%s\n", json.c_str(), busy > 0 ? "}" : "");
      std::fflush(jsonOut);
    }
    // hasBusy follows --busy, because with busy > 0 every scene that gets here has played its busy
    // run.
    results.push_back({scene, f, busy > 0, busyFigures});
  }
  PrintTargets(results);
  return 0;
}
