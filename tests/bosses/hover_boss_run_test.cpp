// The hover tank played headless through the game's own frame, from the
// stage 3 boss practice start (StageTime 8100) to the hand-over to stage 4.
// CI plays stretches: the entry and the steered scroll, the phases with the
// fountains and their release (the tank worn down as a test aid), and a
// battle cut short by its time limit through the death to the hand-over.
// The whole battle with the stage bot and the whole time limit with a ship
// that never shoots run when QV_FULL_RUNS is set. Everything is
// deterministic: fixed seed, virtual clock, bots that choose from the game
// state alone.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bosses/hover_boss.h"
#include "combat/enemy_bullets.h"
#include "play/bots.h"
#include "play/play_harness.h"
#include "platform/platform_headless.h"
#include "shell/asset_loading.h"
#include "shell/game_state.h"
#include "support/full_runs.h"
#include "support/headless_fixture.h"

namespace {

void Shot(const std::string& name) { SaveRunShot("hover-" + name); }

// Held fountain offspring (kind 61 or 62) that have been let go.
int Going(int kind) {
  int n = 0;
  for (const EntityRecord& b : EnemyBullets)
    n += b.i[REC_ACTIVE] != 0 && b.i[BULLET_KIND] == kind && b.i[BULLET_AGE] >= 150;
  return n;
}

int LiveOfKind(int kind) {
  int n = 0;
  for (const EntityRecord& b : EnemyBullets) n += b.i[REC_ACTIVE] != 0 && b.i[BULLET_KIND] == kind;
  return n;
}

// What a run went through, by frame (-1: not seen).
struct Milestones {
  int warning = -1, bossIn = -1, warningEnds = -1, armed = -1;
  int phase2 = -1, phase3 = -1, death = -1, bonus30000At = -1, flash = -1, tally = -1;
  int handOver = -1, timeOut = -1;
  int livesGained = 0;
  int ticks = 0;              // seconds counted off the battle clock
  int wrongTicks = 0;         // frames where the clock ticked, or should have and did not
  int hurtBeforeArmed = 0;    // frames with hit points below 1850 before arming
  int wrongScroll = 0;        // frames whose scroll step broke the tank's rule
  std::vector<std::string> releases;  // "clock:value" for every change of BulletRelease
  int frames = 0;
  bool ended = false;
};

std::string Show(const Milestones& m) {
  char text[400];
  std::snprintf(text, sizeof text,
                "warning %d, boss in %d, warning ends %d, armed %d, phase 2 %d, phase 3 %d, "
                "death %d (+%d ships), 30000 at %d, flash %d, tally %d, hand-over %d, "
                "time-out %d, ticks %d, frames %d",
                m.warning, m.bossIn, m.warningEnds, m.armed, m.phase2, m.phase3, m.death,
                m.livesGained, m.bonus30000At, m.flash, m.tally, m.handOver, m.timeOut, m.ticks,
                m.frames);
  return text;
}

// The scroll step of one frame: the stage script's one, held back by the
// tank before clock 160 and driven on by up to five more from 201.
int ExpectedScrollStep(int c) {
  if (c < 160) return 0;
  int steps = 1;
  for (int from : {200, 230, 260, 290, 320}) steps += c > from;
  return steps;
}

// Plays frames until the stage changes, the game ends, `done` holds or
// `limit` frames have been played, noting the milestones by frame (counted
// on from m.frames). Shots of each phase when `shots`.
void PlayHover(Milestones& m, int limit, bool shots = false, bool (*done)() = nullptr) {
  for (int played = 0; played < limit; ++played) {
    const int frame = m.frames;
    const int lives = Lives, score = Score, stageTime = StageTime;
    const int c0 = HoverBossFrame, warningTimer = TransitionTimer, limit0 = BossTimeLimit;
    const int release = BulletRelease, hp0 = HoverBoss.i[REC_ACTIVE];
    const int flash0 = FlashTimer, clear0 = ClearTimer, frameCount = FrameCount;
    m.ended = !play::PlayFrame();
    ++m.frames;
    const int c = HoverBossFrame;
    if (StageNo != 3) {
      m.handOver = frame;
      return;
    }
    if (m.warning < 0 && warningTimer >= 2800 && TransitionTimer < 2800) m.warning = frame;
    if (m.bossIn < 0 && c > 0) m.bossIn = frame;
    if (m.warningEnds < 0 && c == 231) m.warningEnds = frame;
    if (m.armed < 0 && HoverBoss.i[HOVER_ARMED] == 1) m.armed = frame;
    if (m.armed < 0 && HoverBoss.i[REC_ACTIVE] < 1850) ++m.hurtBeforeArmed;
    // The tank steers by its clock as advanced this frame, before any jump.
    if (c > 0 && StageTime - stageTime != ExpectedScrollStep(c0 + 1)) ++m.wrongScroll;
    if (BossTimeLimit != limit0 && limit0 > 0) ++m.ticks;
    // A second is counted off on every 60th frame once the clock the frame
    // started with is past 340, while the tank lives and time remains.
    if (c > 0 && limit0 > 0 && hp0 > 0 && c0 > 340 &&
        (BossTimeLimit != limit0) != (frameCount % 60 == 0))
      ++m.wrongTicks;
    if (m.timeOut < 0 && limit0 == 1 && BossTimeLimit == 0 && hp0 > 0) m.timeOut = frame;
    if (BulletRelease != release) m.releases.push_back(std::to_string(c) + ":" + std::to_string(BulletRelease));
    if (m.phase2 < 0 && c == 1800) m.phase2 = frame;
    if (m.phase3 < 0 && c == 3601) m.phase3 = frame;
    if (m.death < 0 && c == 6000) {
      m.death = frame;
      m.livesGained = Lives - lives;
    }
    if (m.death >= 0 && m.bonus30000At < 0 && Score - score == 30000) m.bonus30000At = frame;
    // Both timers move on in the frame that starts them.
    if (m.death >= 0 && m.flash < 0 && flash0 >= 600 && FlashTimer < 600) m.flash = frame;
    if (m.death >= 0 && m.tally < 0 && clear0 > 800 && ClearTimer <= 1) m.tally = frame;
    if (shots) {
      static const struct {
        int c;
        const char* name;
      } kShots[] = {{100, "entry-large"},      {200, "entry-second-dive"}, {280, "entry-climb"},
                    {500, "phase1-sweep"},     {700, "phase1-aimed"},      {900, "phase1-rings"},
                    {1200, "phase1-spin"},     {1850, "phase2-lurch"},     {2000, "phase2-lid"},
                    {2330, "phase2-spawners"}, {2470, "phase2-fountains"}, {2700, "phase2-spiral"},
                    {2900, "phase2-red-release"}, {3150, "phase2-blue-release"},
                    {3300, "phase2-late"},     {3800, "phase3"},           {4500, "phase3-rings"},
                    {6200, "death"}};
      for (const auto& s : kShots)
        if (c == s.c && c0 != s.c) Shot(s.name);
      if (HoverBoss.i[HOVER_ALPHA] == 40 && c > 6000) Shot("fade");
    }
    if (m.ended || (done != nullptr && done())) return;
  }
}

class HoverBossRunTest : public HeadlessTest {
 protected:
  // The harness keeps its bot and its ship count between tests: later runs
  // must not inherit them.
  void TearDown() override {
    play::KeepLives(0);
    play::UseBot(nullptr);
    HeadlessTest::TearDown();
  }

  // The stage 3 boss practice row as the stage select starts it.
  static void StartPractice(play::Bot bot) {
    // Pictures only for looking at a run; the rules do not depend on them.
    if (std::getenv("QV_RUN_SHOTS") != nullptr) LoadAllAssets();
    play::StartGame(3, 8100, 40001);
    BulletRelease = 0;  // never reset by a game; a run sets it
    play::UseBot(bot);
    play::KeepLives(3);
  }
};

// The practice opens 200 frames before the boss area; the warning comes at
// 8120 and the tank at 8300. While it drops in, the scroll stands still; from
// its arrival at the top the scenery runs six steps a frame.
void ExpectEntryOnTheRules(const Milestones& m) {
  EXPECT_EQ(m.warning, 19);   // StageTime 8120 in the frame that starts at 8119
  EXPECT_EQ(m.bossIn, 199);   // 8300
  EXPECT_EQ(m.warningEnds, m.bossIn + 230);
  EXPECT_EQ(m.armed, m.bossIn + 300);
  EXPECT_EQ(m.hurtBeforeArmed, 0);
  EXPECT_EQ(m.wrongScroll, 0);
}

// CI: the entry, then phase 1 until its third aimed pattern; the tank is
// then worn down (test aid) into phase 2 for one whole loop with the
// fountains and their release, and into phase 3.
TEST_F(HoverBossRunTest, EntryPhasesFountainsAndTheirRelease) {
  StartPractice(play::StageBot);
  Milestones m;
  const bool shots = std::getenv("QV_RUN_SHOTS") != nullptr;
  PlayHover(m, 1400, shots, [] { return HoverBossFrame >= 900; });
  SCOPED_TRACE(Show(m));
  ExpectEntryOnTheRules(m);
  ASSERT_EQ(HoverBossFrame, 900);
  EXPECT_LT(HoverBoss.i[REC_ACTIVE], 1850);  // the bot's shots tell from the arming on
  EXPECT_GT(HoverBoss.i[REC_ACTIVE], 1300);

  HoverBoss.i[REC_ACTIVE] = 1300;  // test aid: worn down to the first threshold
  PlayHover(m, 2, shots);
  EXPECT_EQ(m.phase2, m.armed + 600);
  PlayHover(m, 1400, shots, [] { return HoverBossFrame >= 3110; });
  ASSERT_EQ(HoverBossFrame, 3110);
  // Held at 2400, the red ones let go at 2850, the blue ones at 3100.
  const std::vector<std::string> releases = {"2850:1", "3100:2"};
  EXPECT_EQ(m.releases, releases);
  EXPECT_GT(Going(62), 0);
  EXPECT_GT(Going(61), 0);
  EXPECT_EQ(HoverLidLift, 0);

  HoverBoss.i[REC_ACTIVE] = 500;  // test aid: the second threshold
  PlayHover(m, 2, shots);
  EXPECT_EQ(m.phase3, m.phase2 + 1311);
  EXPECT_EQ(LiveOfKind(61) + LiveOfKind(62), 0);  // the phase change cleared them
  EXPECT_EQ(BulletRelease, 2);                    // and kept the value
  PlayHover(m, 200, shots);
  EXPECT_EQ(HoverLidLift, 50);
  EXPECT_FALSE(m.ended);
}

// CI: a ship that never shoots; the battle clock is cut to its last second
// (test aid) and the time limit destroys the tank, which dies with its full
// rewards and hands the game over to stage 4, where the practice ends.
TEST_F(HoverBossRunTest, TimeLimitDestroysTheTankAndThePracticeEndsAtStage4) {
  StartPractice(play::IdleBot);
  Milestones m;
  PlayHover(m, 1000, false, [] { return HoverBossFrame >= 480; });
  ASSERT_EQ(HoverBossFrame, 480);
  SCOPED_TRACE(Show(m));
  ExpectEntryOnTheRules(m);
  EXPECT_EQ(HoverBoss.i[REC_ACTIVE], 1850);
  // Ticks once a second from clock 341 on: 300 less the seconds counted.
  EXPECT_EQ(BossTimeLimit, 300 - m.ticks);
  EXPECT_GE(m.ticks, 2);
  EXPECT_EQ(m.wrongTicks, 0);

  BossTimeLimit = 1;  // test aid: the last second
  const int cut = m.frames;
  PlayHover(m, 3000, std::getenv("QV_RUN_SHOTS") != nullptr);
  EXPECT_LT(m.timeOut - cut, 60);
  EXPECT_EQ(m.phase2, m.timeOut);      // time-out, then phase 2 at once
  EXPECT_EQ(m.death, m.timeOut + 1);   // phase 3 and the death in the next frame
  EXPECT_EQ(m.livesGained, 3);
  EXPECT_EQ(m.bonus30000At, m.death + 445);
  EXPECT_EQ(m.flash, m.death + 465);
  EXPECT_EQ(m.tally, m.death + 495);
  EXPECT_EQ(m.handOver, m.death + 1374);
  EXPECT_TRUE(m.ended);  // the practice target: stage 4 reached
  EXPECT_EQ(StageNo, 4);
  EXPECT_EQ(StageTime, -60);
}

// Full: the stage bot plays the whole battle to the hand-over.
TEST_F(HoverBossRunTest, FullBotBattleToStage4) {
  if (!FullRuns()) GTEST_SKIP() << "set QV_FULL_RUNS=1";
  StartPractice(play::StageBot);
  Milestones m;
  PlayHover(m, 30000, std::getenv("QV_RUN_SHOTS") != nullptr);
  std::printf("hover tank, stage bot: %s; lives %d, score %d, damage %d\n", Show(m).c_str(), Lives,
              Score, BossDamage);
  SCOPED_TRACE(Show(m));
  ExpectEntryOnTheRules(m);
  ASSERT_GE(m.death, 0);
  EXPECT_EQ(m.wrongTicks, 0);
  // Recorded from a run whose screenshots were looked at: phase 2 after
  // about 20 seconds of battle, phase 3 about 44 seconds later, the death
  // about 28 seconds after that, with 5 ships lost on the way.
  EXPECT_EQ(m.phase2, 1717);
  EXPECT_EQ(m.phase3, 4349);
  EXPECT_EQ(m.death, 6056);
  EXPECT_EQ(BossDamage, 5);
  EXPECT_EQ(m.livesGained, 3);
  EXPECT_EQ(m.bonus30000At, m.death + 445);
  EXPECT_EQ(m.tally, m.death + 495);
  EXPECT_EQ(m.handOver, m.death + 1374);
  EXPECT_TRUE(m.ended);
  EXPECT_EQ(StageNo, 4);
}

// Full: a ship that never shoots; the tank falls to its own time limit at
// the 300th tick.
TEST_F(HoverBossRunTest, FullTimeOutRun) {
  if (!FullRuns()) GTEST_SKIP() << "set QV_FULL_RUNS=1";
  StartPractice(play::IdleBot);
  Milestones m;
  PlayHover(m, 30000);
  std::printf("hover tank, idle ship: %s; lives %d, score %d\n", Show(m).c_str(), Lives, Score);
  SCOPED_TRACE(Show(m));
  ExpectEntryOnTheRules(m);
  EXPECT_EQ(m.ticks, 300);
  EXPECT_EQ(m.wrongTicks, 0);
  ASSERT_GE(m.timeOut, 0);
  // The clock stands still while each phase-1 loop replays clock 321..340.
  // A loop lasts 1080 frames, 18 seconds exactly, so in this run every loop
  // lands a tick in that stretch and loses it: 17 seconds more in all.
  EXPECT_EQ(m.timeOut - m.armed, 19001);
  EXPECT_EQ(m.death, m.timeOut + 1);
  EXPECT_EQ(m.livesGained, 3);
  EXPECT_EQ(m.handOver, m.death + 1374);
  EXPECT_TRUE(m.ended);
  EXPECT_EQ(StageNo, 4);
}

}  // namespace
