// Stage 5 and its carrier played headless by the stage bot through the real
// game frame. CI plays two stretches: the boss practice from its start into
// the first phase, and stage 5 from its opening until the eraser tank holds
// the clock. The whole stage and the whole battle into the last stage run
// only with QV_FULL_RUNS=1 (each takes many thousand frames); with
// QV_RUN_SHOTS=<folder> they also save a screenshot every 100 frames, named
// by the carrier's clock, for looking at each phase.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "bosses/carrier_boss.h"
#include "enemies/enemy_slots.h"
#include "play/bots.h"
#include "play/play_harness.h"
#include "platform/platform_headless.h"
#include "shell/asset_loading.h"
#include "shell/assets.h"
#include "shell/game_state.h"
#include "support/full_runs.h"
#include "support/headless_fixture.h"

namespace {

constexpr int kStage5BossPractice = 5000;  // the stage select's boss row
constexpr int kStage5PracticeTarget = 60001;

void MaybeShoot(int frame, const char* name) {
  if (frame % 100 != 0) return;
  char shot[256];
  std::snprintf(shot, sizeof shot, "%s-%06d-c%05d-hp%d-lid%d", name, frame, CarrierBossFrame,
                CarrierBoss.i[REC_ACTIVE], CarrierLid);
  SaveRunShot(shot);
}

bool TankInPlay() {
  for (const EnemySlot& e : Enemies)
    if (e.i[ENEMY_HP] > kEnemyFree && e.i[ENEMY_KIND] == 10) return true;
  return false;
}

// What a run of the battle went through, by the carrier's clock.
struct BattleLog {
  int warningAt = -1;       // StageTime when the warning started (0, and 1 after its frame)
  int warningEndedAt = -1;  // carrier clock when it was set idle (3000) again
  int limitAt = -1;         // carrier clock when the battle's time limit was set
  int phaseAt[5] = {-1, -1, -1, -1, -1};  // frame each phase 1..4 and the death began
  int livesAtDeath = -1;
  int handOver = -1;        // frame of the move to the last stage
  int mostUnits = 0;

  void See(int frame) {
    const int c = CarrierBossFrame;
    if (warningAt < 0 && StageNo == 5 && TransitionTimer == 1) warningAt = StageTime;
    if (warningEndedAt < 0 && c > 0 && TransitionTimer >= 3000) warningEndedAt = c;
    if (limitAt < 0 && BossTimeLimit == 300) limitAt = c;
    const int phase = c >= 10000 ? 4 : c >= 6300 ? 3 : c >= 4750 ? 2 : c >= 2200 ? 1 : c >= 331 ? 0 : -1;
    if (phase >= 0 && phaseAt[phase] < 0) {
      phaseAt[phase] = frame;
      if (phase == 4) livesAtDeath = Lives;
    }
    int units = 0;
    for (const CarrierUnit& u : CarrierUnits) units += u.i[REC_ACTIVE] > 0;
    mostUnits = std::max(mostUnits, units);
    if (handOver < 0 && StageNo == 6) handOver = frame;
  }

  void Report(const char* name) const {
    std::printf("[%s] warning at t %d, idle again at c %d, limit at c %d; phases 1-4 and death from frames"
                " %d %d %d %d %d; hand-over at frame %d; most units %d\n",
                name, warningAt, warningEndedAt, limitAt, phaseAt[0], phaseAt[1], phaseAt[2], phaseAt[3],
                phaseAt[4], handOver, mostUnits);
  }
};

class CarrierBossRunTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    if (std::getenv("QV_RUN_SHOTS") == nullptr) return;
    // Pictures need the generated media, loaded as the program does at
    // start-up. The game's rules never read a handle, so the run is the same
    // with them or without.
    StartWithGeneratedMedia();
    LoadAllAssets();
  }
  void TearDown() override {
    play::UseBot(nullptr);
    play::KeepLives(0);
    ForgetAllAssets();
    HeadlessTest::TearDown();
  }
};

TEST_F(CarrierBossRunTest, BossPracticeStretchFromTheWarningIntoTheTurretSweeps) {
  play::StartGame(5, kStage5BossPractice, kStage5PracticeTarget);
  play::UseBot(play::StageBot);
  play::KeepLives(3);
  BattleLog log;
  int hpAtLimit = -1;
  for (int frame = 0; frame < 1600 && CarrierBossFrame < 1400; ++frame) {
    ASSERT_TRUE(play::PlayFrame());
    log.See(frame);
    if (CarrierBossFrame == 321) hpAtLimit = CarrierBoss.i[REC_ACTIVE];
  }
  log.Report("boss practice stretch");
  EXPECT_EQ(log.warningAt, 5050);
  EXPECT_EQ(log.warningEndedAt, 301);
  EXPECT_EQ(log.limitAt, 321);
  EXPECT_EQ(StageTime - CarrierBossFrame, 5100);  // the scenery runs it from 5101
  EXPECT_EQ(CarrierBossFrame, 1400);
  // The bot's shots tell from the fly-in on, and keep telling.
  EXPECT_LT(hpAtLimit, 5000);
  EXPECT_LT(CarrierBoss.i[REC_ACTIVE], hpAtLimit);
}

TEST_F(CarrierBossRunTest, Stage5StretchTheEraserTankHoldsTheClock) {
  play::StartGame(5, play::StageStartTime(5));
  play::UseBot(play::StageBot);
  play::KeepLives(3);
  int tankAt = -1, heldFrames = 0, heldAt = -1;
  for (int frame = 0; frame < 2700; ++frame) {
    const int before = StageTime;
    ASSERT_TRUE(play::PlayFrame());
    if (tankAt < 0 && TankInPlay()) tankAt = StageTime;
    if (TankInPlay() && StageTime == before) {
      ++heldFrames;
      heldAt = StageTime;
    }
  }
  std::printf("[stage 5 stretch] tank at t %d, clock held at %d for %d frames\n", tankAt, heldAt,
              heldFrames);
  EXPECT_EQ(tankAt, 2080);
  EXPECT_EQ(heldAt, 2279);  // the mini eraser rain (2283 on) waits for it
  EXPECT_GT(heldFrames, 100);
}

TEST_F(CarrierBossRunTest, FullStage5FromItsOpeningIntoTheLastStage) {
  if (!FullRuns()) GTEST_SKIP() << "set QV_FULL_RUNS=1";
  play::StartGame(5, play::StageStartTime(5));
  play::UseBot(play::StageBot);
  play::KeepLives(3);
  BattleLog log;
  int tankGoneAt = -1;
  int frame = 0;
  for (; frame < 40000 && StageNo == 5; ++frame) {
    ASSERT_TRUE(play::PlayFrame());
    log.See(frame);
    if (tankGoneAt < 0 && StageTime > 2283) tankGoneAt = frame;
    MaybeShoot(frame, "stage5");
  }
  log.Report("full stage 5");
  std::printf("[full stage 5] clock free again at frame %d, %d frames, score %d\n", tankGoneAt, frame, Score);
  EXPECT_EQ(log.warningAt, 5050);
  for (int p = 0; p < 5; ++p) EXPECT_GE(log.phaseAt[p], 0) << "phase " << p + 1;
  ASSERT_GE(log.handOver, 0);
  EXPECT_EQ(StageNo, 6);
  EXPECT_EQ(StageTime, -60);
}

TEST_F(CarrierBossRunTest, FullBossPracticeThroughAllPhasesEndsAtTheLastStage) {
  if (!FullRuns()) GTEST_SKIP() << "set QV_FULL_RUNS=1";
  play::StartGame(5, kStage5BossPractice, kStage5PracticeTarget);
  play::UseBot(play::StageBot);
  play::KeepLives(3);
  BattleLog log;
  int frame = 0;
  bool ended = false;
  for (; frame < 40000 && !ended; ++frame) {
    ended = !play::PlayFrame();  // false after the frame that meets the target
    log.See(frame);
    MaybeShoot(frame, "practice");
  }
  log.Report("boss practice");
  std::printf("[boss practice] ended after %d frames, score %d\n", frame, Score);
  // The practice ends on its target: the last stage's first frames.
  EXPECT_TRUE(ended);
  EXPECT_EQ(StageNo, 6);
  for (int p = 0; p < 5; ++p) EXPECT_GE(log.phaseAt[p], 0) << "phase " << p + 1;
  EXPECT_GE(log.livesAtDeath, 3 + 3);  // the lives kept at 3 or more, then 3 more
  // The death's counter is 1 in its first frame; the hand-over comes at 1179.
  EXPECT_EQ(log.handOver - log.phaseAt[4], 1178);
}

TEST_F(CarrierBossRunTest, FullPhase4WithEachPatternForced) {
  if (!FullRuns()) GTEST_SKIP() << "set QV_FULL_RUNS=1";
  // Units launched per pattern (tapes, bottles); mine rows launch none.
  const int expectedUnits[3] = {23, 23, 0};
  for (int pattern = 0; pattern < 3; ++pattern) {
    SCOPED_TRACE(testing::Message() << "pattern " << pattern);
    play::StartGame(5, 5101);
    play::UseBot(play::StageBot);
    play::KeepLives(3);
    ASSERT_TRUE(play::PlayFrame());  // the carrier's first frame
    CarrierBossFrame = 6300;
    CarrierBoss.i[REC_ACTIVE] = 1500;
    CarrierBoss.f[REC_X] = 330;
    CarrierBoss.f[REC_Y] = -30;
    CarrierPattern = pattern;
    BossTimeLimit = 300;
    int launched = 0, frame = 0;
    for (; frame < 2000 && CarrierBossFrame >= 6300; ++frame) {
      ASSERT_TRUE(play::PlayFrame());
      for (const CarrierUnit& u : CarrierUnits)
        if (u.i[REC_ACTIVE] > 0 && u.i[UNIT_AGE] == 0) ++launched;
      MaybeShoot(frame, pattern == 0 ? "tapes" : pattern == 1 ? "bottles" : "mines");
      // Keep it alive and in this pattern until the pattern ends once.
      CarrierBoss.i[REC_ACTIVE] = 1500;
      if (CarrierBossFrame == 6300 && frame > 10) break;
    }
    std::printf("[phase 4 pattern %d] %d units in %d frames\n", pattern, launched, frame);
    EXPECT_EQ(launched, expectedUnits[pattern]);
  }
}

}  // namespace
