// Shared pieces of the benchmark: the clock, the draw timing gathered by the
// platform wrappers, the frame recorder, the allocation counters and the
// scenes.
#pragma once

#include <atomic>
#include <cstdio>
#include <cstdint>
#include <string>
#include <vector>

namespace bench {

// Monotonic nanoseconds.
int64_t NowNs();
// Processor time of the calling thread in nanoseconds.
int64_t ThreadCpuNs();
// Processor time of the whole process (every thread summed) in nanoseconds.
int64_t ProcessCpuNs();

// ---- drawing time (bench_hooks.cpp) ----

// Nanoseconds and calls spent inside the platform's drawing and presenting
// operations since program start.
extern int64_t DrawNs;
extern int64_t DrawCalls;
// While set, the drawing operations return at once (Flip still ends the
// frame): what is left of a frame is the game logic alone.
extern bool SkipDrawing;

// One frame as the recorder saw it: wall time from the end of the previous
// Flip to the end of this one, and the part of it spent drawing.
struct FrameTime {
  int64_t totalNs;
  int64_t drawNs;
  int64_t cpuNs;  // processor time of this thread in the frame (other programs' turns excluded)
  int64_t procNs;  // processor time of every thread of the process in the frame
};

// Frames are recorded at every Flip while recording is on. Space for the
// frames is reserved up front so that recording never allocates.
void StartRecording(size_t reserve);
void StopRecording();
bool Recording();
const std::vector<FrameTime>& RecordedFrames();
// The moments SDL_RenderPresent was called and returned, in turn (while
// recording), in nanoseconds of the steady clock.
const std::vector<int64_t>& PresentMoments();
// Called at the end of every Flip (after recording), e.g. to refill lives
// or to stop a run; nullptr for nothing.
extern void (*AfterFlip)();

// ---- heap allocations (bench_alloc.cpp) ----

// Calls of malloc, calloc and realloc (operator new included) while counting is on.
extern std::atomic<int64_t> Allocations;
// Calls of operator new alone while counting is on.
extern std::atomic<int64_t> NewCalls;
void SetCountingAllocations(bool on);
// False in a build with the address sanitizer, which keeps the allocator to itself.
bool AllocationCountingWorks();
// Prints the call stack of the first `n` allocations counted (0: none).
void TraceAllocations(int n);

// ---- memory ----

// Peak and current resident set of the process in KiB.
long PeakRssKb();
long CurrentRssKb();

// ---- statistics (bench_stats.cpp) ----

struct Spread {
  double median = 0, p99 = 0, worst = 0, mean = 0;  // milliseconds
};
Spread SpreadOf(std::vector<double> ms);

struct SceneResult {
  std::string name;
  size_t frames = 0;
  Spread total, logic, draw, cpu, proc;
  Spread logicAlone;  // processor time per frame with drawing skipped (storm only)
  double drawCallsPerFrame = 0;
  int64_t allocations = 0;  // after the scene's first frame
  int64_t newCalls = 0;
  long peakRssKb = 0;
  double turnedMb = 0;  // of it, the turned copies of small pictures at the scene's end
  int drawingThreads = 1;
  // The storm only: its drawing calls timed through our rasteriser and
  // through SDL's own software renderer in the same run (processor ms per
  // frame); ratio = ours / SDL's. Negative when not measured.
  double oursMs = -1, sdlMs = -1, sdlRatio = -1;
  // Boss scenes: the most enemy bullets in play and the battle frame it came at.
  int mostBullets = -1, mostBulletsFrame = -1;
  int timedMostBullets = -1;  // the most in play during the timed frames
  // Over the whole scene (its untimed frames too): frames drawn in bands,
  // bands the calling thread drew for a helper that had not begun or had
  // left them, and frames it still waited for a helper in, and how long.
  int64_t bandFrames = 0, bandsTakenOver = 0, framesWaited = 0;
  int64_t batchesAlone = 0;  // light batches the calling thread drew alone
  double waitedMs = 0;
};
SceneResult Summarise(const std::string& name, const std::vector<FrameTime>& frames);
// From now on Summarise lists every frame slower than `ms` (0: none).
void ListSlowFrames(double ms);
void PrintScene(const SceneResult& r);
// One JSON object, without a line end.
std::string JsonOf(const SceneResult& r);

// ---- scenes (bench_scenes.cpp) ----

struct Options {
  std::string media;       // folder the game's paths resolve against
  int stormFrames = 1200;  // timed frames of the storm
  int idleFrames = 600;    // frames of title and menu
  int pacingSeconds = 60;  // length of the window pacing run
  bool paceByDisplay = false;  // the window pacing run paced by the display
  int bossFrames = 300;    // timed frames of each boss scene
  int bossScoutFrames = 20000;  // frames searched for a boss's heaviest moment
};

// A boss scene: the boss's stage started at the boss (practice target set,
// so that the run ends with the boss), played by the stage bot with ships
// kept, timed across the frame with the most enemy bullets in play.
struct BossScene {
  const char* name;
  int stage, stageTime, practiceTarget;
};
const std::vector<BossScene>& BossScenes();

// Starts the headless platform and loads every asset.
void StartHeadlessGame(const Options& options);
SceneResult RunStorm(const Options& options, std::vector<std::string>* calls);
SceneResult RunStage1(const Options& options);
SceneResult RunIdle(const Options& options);
SceneResult RunBoss(const Options& options, const BossScene& boss);
// The real window under the real clock: flip intervals over a minute of stage 1.
int RunPacing(const Options& options);

// ---- the machine's own stalls (bench_stalls.cpp) ----

// Spins one thread on the clock for `seconds` and lists every gap in it.
int RunStallProbe(int seconds);

// ---- replay (bench_replay.cpp) ----

// Replays recorded platform calls through the platform alone, frame by frame
// (a frame ends at each Flip), `rounds` times over; the frame times.
// Also prints the time each kind of call took in all.
std::vector<FrameTime> ReplayCalls(const std::vector<std::string>& calls, int rounds);

// The same calls' drawing (pictures, boxes, lines, circles, the clearing;
// text and the flip are left out on both sides) timed through our
// rasteriser and through SDL's software renderer on a 640 x 480 surface:
// the pictures as textures, turned and scaled draws by SDL_RenderCopyEx,
// opacity by alpha modulation. Fills r.oursMs, r.sdlMs and r.sdlRatio.
void CompareWithSdlRenderer(const std::vector<std::string>& calls, int rounds, SceneResult& r);

}  // namespace bench
