// The benchmark's scenes: the storm (every pool full), stage 1 played by a
// bot from its start through the boss to the hand-over, the title and menu,
// and the pacing run in a real window.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "bench.h"
#include "platform/platform_internal.h"
#include "play/bots.h"
#include "play/play_harness.h"
#include "bosses/boss_table.h"
#include "bosses/tank_boss.h"
#include "combat/entity_record.h"
#include "combat/effects.h"
#include "combat/enemy_bullets.h"
#include "platform/platform.h"
#include "platform/platform_headless.h"
#include "player/items.h"
#include "shell/asset_loading.h"
#include "shell/assets.h"
#include "shell/game_loop.h"
#include "shell/game_state.h"
#include "shell/menu_screen.h"
#include "shell/pacing.h"
#include "shell/program_end.h"
#include "shell/title_screen.h"

namespace bench {

namespace {

// The harness's own dice, apart from the game's Rand so that the storm's
// set-up does not change what the game draws from it.
uint32_t dice = 2463534242u;
int Dice(int n) {
  dice ^= dice << 13;
  dice ^= dice >> 17;
  dice ^= dice << 5;
  return static_cast<int>(dice % static_cast<uint32_t>(n));
}

// Bullet kinds of the storm: spinning crumbs, leads, curving erasers,
// growing triangles, shuriken, discs, chalk, and the kinds that brake, turn,
// dash, swing back and bounce. Launchers are left out: they would only fill
// the pool with their own children.
constexpr int kStormKinds[] = {1,  2,  3,  4,  6,  7,  8,  9,  10, 15, 20, 31, 32, 33, 38, 40,
                               41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 57, 58, 63, 64};

// Fills every free bullet, item, smoke and debris slot, holds the tally
// window open and the tank in its first form. Harness work between frames.
void FillStorm() {
  for (int i = 0; i < kEnemyBulletCount; ++i) {
    if (EnemyBullets[i].i[REC_ACTIVE] != 0) continue;
    const int kind = kStormKinds[Dice(sizeof kStormKinds / sizeof kStormKinds[0])];
    FireEnemyBullet(kind, 60.0f + Dice(460), 10.0f + Dice(440), static_cast<float>(Dice(360)),
                    60 + Dice(200));
  }
  int items = 0;
  for (int i = 0; i < kItemCount; ++i) items += ItemActive[i] > 0;
  for (; items < kItemCount; ++items) {
    const int x = 60 + Dice(460), y = 10 + Dice(400);
    if (items % 10 == 0) DropItem(x, y);
    else DropItems(x, y, Dice(101));
  }
  for (int k = 0; k < kSmokePuffCount; ++k)
    if (SmokePuffs[k].i[EFFECT_LIFE] == 0) SpawnSmoke(60.0f + Dice(460), 30.0f + Dice(420));
  for (int k = 0; k < kDebrisParticleCount; ++k)
    if (DebrisParticles[k].i[EFFECT_LIFE] <= 0)
      SpawnDebris(20 + Dice(100), 60.0f + Dice(460), 30.0f + Dice(420));
  ClearTimer = 200;
  Lives = 15;
  if (TankBoss.i[REC_ACTIVE] > 0 && TankBoss.i[REC_ACTIVE] < 500) TankBoss.i[REC_ACTIVE] = 690;
}

// Counting begins after the scene's first frame and ends with the scene.
struct AllocationWindow {
  int64_t allocations0 = 0, news0 = 0;
  void Begin() {
    allocations0 = Allocations.load();
    news0 = NewCalls.load();
    SetCountingAllocations(true);
  }
  int64_t allocations = 0, news = 0;
  // Ends the count; the harness's own summing up comes after it.
  void Stop() {
    SetCountingAllocations(false);
    allocations = Allocations.load() - allocations0;
    news = NewCalls.load() - news0;
  }
  void End(SceneResult& r) const {
    r.allocations = allocations;
    r.newCalls = news;
  }
};

double CallsPerFrame(int64_t calls0, size_t frames) {
  return frames ? static_cast<double>(DrawCalls - calls0) / static_cast<double>(frames) : 0;
}

}  // namespace

namespace {
headless::Config benchConfig;
}  // namespace

// Without the game's pictures every scene would time empty frames: refuse.
void RequireMedia(const Options& options) {
  if (AssetImage("media\\黒い煙.bmp") >= 0 && AssetImage("media\\爆発.png") >= 0) return;
  std::fprintf(stderr,
               "quillvane_bench: the game's pictures did not load from %s/media (build the quillvane_media "
               "target, or pass --media)\n",
               options.media.empty() ? "this program's folder" : options.media.c_str());
  std::exit(1);
}

void StartHeadlessGame(const Options& options) {
  headless::Config config;
  config.mediaRoot = options.media;
  benchConfig = config;
  headless::Enable(config);
  headless::SetInputSource(nullptr);
  if (PlatformInit() != 0) {
    std::fprintf(stderr, "quillvane_bench: the headless platform did not start\n");
    std::exit(1);
  }
  ProgramEnd = PROGRAM_RUNNING;
  LoadAllAssets();
  RequireMedia(options);
}

SceneResult RunStorm(const Options& options, std::vector<std::string>* calls) {
  headless::SetInputSource([](int, headless::InputState& s) {
    s = headless::InputState{};
    s.pad = PAD_BUTTON1 | (FrameCount / 40 % 2 ? PAD_LEFT : PAD_RIGHT);
  });
  // The tank's battle: from its practice start until it has rolled in and fights.
  play::StartGame(1, kBossPracticeTime[1], 0);
  for (int f = 0; f < 3000 && TankBossFrame < 320; ++f) play::PlayFrame();
  // The storm settles for a second before it is timed.
  for (int f = 0; f < 60; ++f) {
    FillStorm();
    play::PlayFrame();
  }

  AllocationWindow window;
  AfterFlip = FillStorm;
  FillStorm();
  const int64_t calls0 = DrawCalls;
  StartRecording(static_cast<size_t>(options.stormFrames));
  window.Begin();
  for (int f = 0; f < options.stormFrames; ++f) play::PlayFrame();
  StopRecording();
  window.Stop();
  SceneResult r = Summarise("storm", RecordedFrames());
  window.End(r);
  r.drawCallsPerFrame = CallsPerFrame(calls0, r.frames);
  r.peakRssKb = PeakRssKb();
  r.turnedMb = static_cast<double>(qvp::TurnedCopyBytes()) / (1024.0 * 1024.0);

  // The same storm with the drawing skipped: the processor time of the game
  // logic alone, free of the timing wrappers' share and of other programs.
  SkipDrawing = true;
  StartRecording(static_cast<size_t>(options.stormFrames));
  for (int f = 0; f < options.stormFrames; ++f) play::PlayFrame();
  StopRecording();
  SkipDrawing = false;
  r.logicAlone = Summarise("logic", RecordedFrames()).cpu;

  // The same storm once more with every platform call written down, for the replay.
  if (calls) {
    calls->clear();
    bool take = false;
    headless::SetCallListener([calls, &take](const std::string& line) {
      if (take) calls->push_back(line);
    });
    const int recorded = std::min(300, options.stormFrames + 1);
    for (int f = 0; f < recorded; ++f) {
      take = f >= 1;  // from a frame's start (the first recorded call after a Flip)
      play::PlayFrame();
    }
    headless::SetCallListener(nullptr);
  }
  AfterFlip = nullptr;
  return r;
}

namespace {

// State of the scene being played through the real program flow.
AllocationWindow flowWindow;
bool flowStarted = false;
bool flowEnded = false;

// Records from the scene's second frame on (the first starts the music and
// touches every picture for the first time) and counts its allocations.
void BeginFlowScene() {
  if (flowStarted) return;
  flowStarted = true;
  StartRecording(60000);
  flowWindow.Begin();
}

void EndFlowScene() {
  if (!Recording()) return;
  StopRecording();
  SetCountingAllocations(false);
  flowEnded = true;
}

void PrepareFlowScene() {
  // The recorder's room is made before anything is counted.
  StartRecording(60000);
  StopRecording();
  flowStarted = flowEnded = false;
  flowWindow = AllocationWindow{};
}

SceneResult FinishFlowScene(const char* name, int64_t calls0) {
  EndFlowScene();
  SceneResult r = Summarise(name, RecordedFrames());
  if (flowStarted) {
    r.allocations = Allocations.load() - flowWindow.allocations0;
    r.newCalls = NewCalls.load() - flowWindow.news0;
  }
  r.drawCallsPerFrame = CallsPerFrame(calls0, r.frames);
  r.peakRssKb = PeakRssKb();
  r.turnedMb = static_cast<double>(qvp::TurnedCopyBytes()) / (1024.0 * 1024.0);
  AfterFlip = nullptr;
  headless::SetInputSource(nullptr);
  return r;
}

}  // namespace

SceneResult RunStage1(const Options&) {
  headless::SetInputSource([](int, headless::InputState& s) {
    s = headless::InputState{};
    // Once the tank has handed over, the score screen is left with Escape.
    if (StageNo != 1) {
      s.keys[KEY_ESCAPE] = true;
      return;
    }
    s.pad = play::WeavingBot();
  });
  // Lives are the harness's to refill, so that the bot always reaches the
  // boss; the recording ends at the hand-over to stage 2.
  AfterFlip = [] {
    if (Lives < 3) Lives = 15;
    if (StageNo != 1) EndFlowScene();
    else BeginFlowScene();
  };
  PrepareFlowScene();
  const int64_t calls0 = DrawCalls;
  play::StartGame(1, 0, 2 * 10000 + 1);
  RunGame();
  SceneResult r = FinishFlowScene("stage 1", calls0);
  if (StageNo != 2) std::fprintf(stderr, "quillvane_bench: stage 1 ended before the hand-over\n");
  return r;
}

SceneResult RunIdle(const Options& options) {
  // The title fades in and blinks its prompt for half the frames, Z opens
  // the menu, whose cursor then steps down and up; Escape ends it.
  static int half, limit;
  half = options.idleFrames / 2;
  limit = options.idleFrames;
  headless::SetInputSource([](int poll, headless::InputState& s) {
    s = headless::InputState{};
    const int frames = static_cast<int>(RecordedFrames().size());
    if (flowEnded || frames >= limit) {
      s.keys[KEY_ESCAPE] = true;
      return;
    }
    if (frames == half) s.pad = PAD_BUTTON1;
    if (frames > half + 10 && poll % 30 == 0) s.pad = (poll / 90) % 2 ? PAD_UP : PAD_DOWN;
  });
  AfterFlip = [] {
    BeginFlowScene();
    if (RecordedFrames().size() >= static_cast<size_t>(limit)) EndFlowScene();
  };
  PrepareFlowScene();
  const int64_t calls0 = DrawCalls;
  ProgramEnd = PROGRAM_RUNNING;
  PumpMessages();  // nothing held from an earlier scene
  ShowTitle();
  if (!ProgramEnding()) ShowMenu();
  return FinishFlowScene("idle", calls0);
}

namespace {

int BulletsInPlay() {
  int n = 0;
  for (const EntityRecord& b : EnemyBullets) n += b.i[REC_ACTIVE] != 0;
  return n;
}

// A boss's stage from the boss's own start: the same seed and virtual clock
// each time, so two starts play the same frames.
void StartBossRun(const BossScene& boss) {
  headless::Enable(benchConfig);
  play::StartGame(boss.stage, boss.stageTime, boss.practiceTarget);
  play::UseBot(play::StageBot);
  play::KeepLives(3);
}

bool BossRunGoesOn(const BossScene& boss) { return StageNo == boss.stage && !ProgramEnding(); }

}  // namespace

const std::vector<BossScene>& BossScenes() {
  // Each boss's stage starts where the stage select's boss row starts it
  // (the last stage has only its boss and starts from its opening).
  static const std::vector<BossScene> scenes = [] {
    std::vector<BossScene> list;
    for (const BossEntry& boss : kBosses) {
      if (boss.stage <= 5)
        list.push_back({boss.name, boss.stage, kBossPracticeTime[boss.stage], (boss.stage + 1) * 10000 + 1});
      else
        list.push_back({boss.name, boss.stage, play::StageStartTime(boss.stage), 0});
    }
    return list;
  }();
  return scenes;
}

SceneResult RunBoss(const Options& options, const BossScene& boss) {
  // Scouting, drawing skipped: the battle played by the stage bot (ships
  // kept) to the frame with the most enemy bullets in play.
  SkipDrawing = true;
  StartBossRun(boss);
  int most = -1, mostAt = 0, played = 0;
  while (played < options.bossScoutFrames && BossRunGoesOn(boss) && play::PlayFrame()) {
    ++played;
    const int n = BulletsInPlay();
    if (n > most) most = n, mostAt = played;
  }
  // The same battle again: drawing skipped up to a little before the timed
  // frames, drawn (untimed) for the last stretch of that, then timed across
  // the heaviest moment.
  const int timed = options.bossFrames;
  const int firstTimed = std::max(0, mostAt - timed / 2);
  const int warm = std::min(firstTimed, 120);
  StartBossRun(boss);
  int frame = 0;
  for (; frame < firstTimed - warm && BossRunGoesOn(boss) && play::PlayFrame(); ++frame) {}
  SkipDrawing = false;
  for (; frame < firstTimed && BossRunGoesOn(boss) && play::PlayFrame(); ++frame) {}

  AllocationWindow window;
  const int64_t calls0 = DrawCalls;
  StartRecording(static_cast<size_t>(timed));
  window.Begin();
  // The second run can part from the first where the game reads the clock:
  // the peak of the timed frames themselves is reported beside the scouted one.
  int timedMost = 0;
  for (int f = 0; f < timed && BossRunGoesOn(boss) && play::PlayFrame(); ++f) timedMost = std::max(timedMost, BulletsInPlay());
  StopRecording();
  window.Stop();
  SceneResult r = Summarise(boss.name, RecordedFrames());
  window.End(r);
  r.drawCallsPerFrame = CallsPerFrame(calls0, r.frames);
  r.peakRssKb = PeakRssKb();
  r.turnedMb = static_cast<double>(qvp::TurnedCopyBytes()) / (1024.0 * 1024.0);
  r.mostBullets = most;
  r.mostBulletsFrame = mostAt;
  r.timedMostBullets = timedMost;
  play::UseBot(nullptr);
  play::KeepLives(0);
  return r;
}

int RunPacing(const Options& options) {
  static size_t frames;
  frames = static_cast<size_t>(options.pacingSeconds) * 1000 / 16;
  SetWindowed(1);
  SetWindowTitle("Quillvane pacing");
  if (options.paceByDisplay) PaceByDisplay(1);
  if (PlatformInit() != 0) {
    std::fprintf(stderr, "quillvane_bench: no window (is DISPLAY set? run tools/bench/pacing.sh)\n");
    return 1;
  }
  ProgramEnd = PROGRAM_RUNNING;
  LoadAllAssets();
  RequireMedia(options);
  // Nobody touches the keys: the ship sits and shoots nothing; lives are
  // refilled by the harness so that the stage plays on for the whole minute.
  AfterFlip = [] {
    if (Lives < 3) Lives = 15;
    BeginFlowScene();
    if (RecordedFrames().size() >= frames && !flowEnded) {
      EndFlowScene();
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    }
  };
  PrepareFlowScene();
  play::StartGame(1, 0, 0);
  RunGame();
  SceneResult r = FinishFlowScene("pacing", 0);
  // Asked of the window while it is still there.
  const bool vsynced = qvp::PresentWaitsForRefresh();
  const double refreshMs = static_cast<double>(qvp::RefreshPeriodNs()) / 1e6;
  PlatformEnd();

  // Three clocks: the moments the game hands each picture to the window
  // system (SDL_RenderPresent called; what the game's pacing controls), the
  // moments that call returns (the display server's work included) and the
  // ends of the game's frames (its Flips).
  constexpr double kLongPresentMs = 8;
  std::vector<double> handed, returned, presenting, flips;
  const std::vector<int64_t>& moments = PresentMoments();  // call, return, call, return, ...
  for (size_t i = 3; i < moments.size(); i += 2) {
    handed.push_back((moments[i - 1] - moments[i - 3]) / 1e6);
    returned.push_back((moments[i] - moments[i - 2]) / 1e6);
  }
  for (size_t i = 1; i < moments.size(); i += 2) presenting.push_back((moments[i] - moments[i - 1]) / 1e6);
  for (const FrameTime& f : RecordedFrames()) flips.push_back(f.totalNs / 1e6);
  // The pace intervals are measured against: the game's 16 ms, or paced by
  // the display its refresh period.
  const double pace = options.paceByDisplay ? refreshMs : 16.0;
  const auto within = [pace](const std::vector<double>& ms) {
    size_t n = 0;
    for (double v : ms) n += v >= pace - 1.0 && v <= pace + 1.0;
    return ms.empty() ? 0.0 : 100.0 * static_cast<double>(n) / static_cast<double>(ms.size());
  };
  const auto report = [&](const char* what, const std::vector<double>& ms) {
    const Spread s = SpreadOf(ms);
    std::printf("  %-34s median %.3f ms, p99 %.3f ms, worst %.3f ms; %.2f %% within %.2f +- 1 ms\n", what,
                s.median, s.p99, s.worst, within(ms), pace);
  };
  const double share = within(handed);
  std::printf("pacing: %zu pictures presented in a real window, paced %s\n", moments.size() / 2,
              options.paceByDisplay
                  ? (vsynced ? "by the display's refresh (vsync)" : "by the display's refresh period (no vsync)")
                  : "every 16 ms");
  report("between pictures handed over:", handed);
  if (options.paceByDisplay) {
    // A display server may keep another refresh than the one its mode
    // reports (Xvfb's is about 16 ms): one picture a refresh shows as the
    // intervals' own median.
    const double kept = SpreadOf(handed).median;
    size_t n = 0;
    for (double v : handed) n += v >= kept - 1.0 && v <= kept + 1.0;
    std::printf("    %.2f %% within the refresh the display keeps (%.3f ms) +- 1 ms\n",
                handed.empty() ? 0.0 : 100.0 * static_cast<double>(n) / static_cast<double>(handed.size()), kept);
  } else {
    std::printf("    target: 99 %% -> %s\n", share >= 99.0 ? "met" : "MISSED");
  }
  report("between presents returning:", returned);
  report("between the game's Flips:", flips);
  const Spread p = SpreadOf(presenting);
  std::printf("  presenting (the display server's share): median %.3f ms, p99 %.3f ms, worst %.3f ms\n", p.median,
              p.p99, p.worst);
  std::printf("  drawing inside the frame: median %.3f ms, worst %.3f ms\n", r.draw.median,
              r.draw.worst);
  // Why intervals miss: a hand-over later than 17 ms whose interval began
  // with a long present (the display server holding the game's thread)
  // comes from the window system, not from the game's wait.
  size_t late = 0, early = 0, afterLongPresent = 0;
  for (size_t j = 0; j < handed.size(); ++j) {
    if (handed[j] < pace - 1.0) ++early;
    if (handed[j] <= pace + 1.0) continue;
    ++late;
    afterLongPresent += j < presenting.size() && presenting[j] > kLongPresentMs;
  }
  std::printf("  misses: %zu late, %zu early (a late one pulls the next in); %zu of the late ones began with a "
              "present of over %.0f ms\n",
              late, early, afterLongPresent, kLongPresentMs);
  return 0;
}

}  // namespace bench
