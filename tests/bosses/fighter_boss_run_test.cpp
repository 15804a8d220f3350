// The ruler fighter played headless through the game's own frame, from the
// stage 2 boss practice start to the hand-over to stage 3. CI plays a
// never-shooting run with a shortened time limit and a worn-down stretch of
// every phase; the whole battle with the stage bot and the full 300-second
// time-out run when QV_FULL_RUNS is set. Everything is deterministic: fixed
// seed, virtual clock, bots that choose from the game state alone.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "bosses/fighter_boss.h"
#include "play/bots.h"
#include "play/play_harness.h"
#include "platform/platform_headless.h"
#include "shell/asset_loading.h"
#include "shell/game_state.h"
#include "stage/clear_tally.h"
#include "support/full_runs.h"
#include "support/headless_fixture.h"

namespace {

void Shot(const char* name) { SaveRunShot(name); }

// What a run went through, by frame (-1: not seen).
struct Milestones {
  int warning = -1, bossIn = -1, warningEnded = -1, battle = -1;
  int crash = -1, phaseTwo = -1, detach = -1, phaseThree = -1, defeat = -1;
  int bonus30000At = -1, flash = -1, tally = -1, handOver = -1;
  int livesAtDefeat = 0, livesAfterDefeat = 0;
  int clearBonus = -1;
  int stageTimeDrops = 0;  // frames in which StageTime fell while the boss ran
  int frames = 0;          // frames played
  bool ended = false;      // the game ended (practice target, ships gone)
};

std::string Show(const Milestones& m) {
  char text[400];
  std::snprintf(text, sizeof text,
                "warning %d, boss in %d, warning ended %d, battle %d, crash %d, phase 2 %d, "
                "detach %d, phase 3 %d, defeat %d (lives %d -> %d), 30000 at %d, flash %d, "
                "tally %d (bonus %d), hand-over %d, StageTime drops %d, frames %d",
                m.warning, m.bossIn, m.warningEnded, m.battle, m.crash, m.phaseTwo, m.detach,
                m.phaseThree, m.defeat, m.livesAtDefeat, m.livesAfterDefeat, m.bonus30000At,
                m.flash, m.tally, m.clearBonus, m.handOver, m.stageTimeDrops, m.frames);
  return text;
}

// Plays frames until the stage changes, the game ends, `done` holds or
// `limit` frames have been played, noting the milestones by frame.
void PlayBattle(Milestones& m, int limit, bool (*done)(const Milestones&) = nullptr) {
  for (int played = 0; played < limit; ++played) {
    const int frame = m.frames;
    const int lives = Lives;
    const int score = Score;
    const int bossFrame = FighterBossFrame;
    const int stageTime = StageTime;
    const int warningTimer = TransitionTimer;
    const int clearTimer = ClearTimer;
    m.ended = !play::PlayFrame();
    ++m.frames;
    const int t = FighterBossFrame;
    if (m.warning < 0 && warningTimer >= 2700 && TransitionTimer < 0) m.warning = frame;
    if (m.bossIn < 0 && t > 0) m.bossIn = frame;
    if (m.warningEnded < 0 && t > 0 && warningTimer < 2000 && TransitionTimer >= 3000)
      m.warningEnded = frame;
    if (m.battle < 0 && FighterBoss.i[FIGHTER_ARMED] == 1) m.battle = frame;
    if (m.crash < 0 && bossFrame < 1610 && t >= 1610) m.crash = frame;
    if (m.phaseTwo < 0 && t > 1700 && t < 4100) m.phaseTwo = frame;
    if (m.detach < 0 && bossFrame < 4100 && t >= 4100) m.detach = frame;
    if (m.phaseThree < 0 && t > 4200 && t <= 4651) m.phaseThree = frame;
    if (m.defeat < 0 && t >= 5600) {
      m.defeat = frame;
      m.livesAtDefeat = lives;
      m.livesAfterDefeat = Lives;
    }
    if (t > 0 && StageNo == 2 && StageTime < stageTime) ++m.stageTimeDrops;
    if (m.defeat >= 0 && m.bonus30000At < 0 && Score - score >= 30000) m.bonus30000At = frame;
    if (m.flash < 0 && m.defeat >= 0 && FlashTimer == 1) m.flash = frame;
    if (m.tally < 0 && clearTimer > 800 && ClearTimer <= 1) m.tally = frame;
    if (m.tally >= 0 && ClearTimer == 369) m.clearBonus = ClearBonus;  // as computed
    if (t == 150) Shot("fighter-fly-in");
    if (t == 250) Shot("fighter-approach");
    if (t == 330) Shot("fighter-opening-fan");
    if (t == 600) Shot("fighter-phase1");
    if (t == 1000) Shot("fighter-phase1-turrets");
    if (t == 1350) Shot("fighter-phase1-swing");
    if (t == 1650) Shot("fighter-crash");
    if (t == 2100) Shot("fighter-phase2");
    if (t == 2700) Shot("fighter-phase2-pairs");
    if (t == 3100) Shot("fighter-phase2-spray");
    if (t == 3600) Shot("fighter-phase2-volley");
    if (t == 4140) Shot("fighter-detach");
    if (t == 4400) Shot("fighter-phase3");
    if (t == 5700) Shot("fighter-death");
    if (FighterBoss.i[FIGHTER_ALPHA] == 60) Shot("fighter-fade");
    if (StageNo != 2) m.handOver = frame;
    if (m.ended || StageNo != 2 || (done != nullptr && done(m))) return;
  }
}

// The checks every defeat must pass, counted from the frame the death began.
void ExpectDefeatAndHandOver(const Milestones& m) {
  ASSERT_GE(m.defeat, 0);
  EXPECT_EQ(m.livesAfterDefeat - m.livesAtDefeat, 3);
  EXPECT_EQ(m.bonus30000At - m.defeat, 445);
  EXPECT_EQ(m.tally - m.defeat, 495);
  EXPECT_EQ(m.handOver - m.defeat, 1374);
  EXPECT_EQ(StageNo, 3);
  EXPECT_EQ(StageTime, -60);
  // The practice target ends the game in the hand-over frame.
  EXPECT_TRUE(m.ended);
}

class FighterBossRunTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    // Pictures only for a run that is looked at; loading draws nothing the
    // game reads, so the run plays the same either way.
    const char* dir = std::getenv("QV_RUN_SHOTS");
    if (dir != nullptr && dir[0] != '\0') LoadAllAssets();
  }
};

// Never shooting: the time limit runs out, every phase change and the death
// follow in one frame, the ships come back and no clear bonus is paid. CI
// shortens the limit once the battle has begun; the full run waits 300 s.
TEST_F(FighterBossRunTest, NeverShootingPracticeEndsByTimeOut) {
  play::StartGame(2, 9880, 30001);
  play::UseBot(play::IdleBot);
  play::KeepLives(3);
  Milestones m;
  PlayBattle(m, 1000, [](const Milestones& s) { return s.battle >= 0; });
  // The warning at StageTime 9920; the boss from 10001; the banner ended at
  // its clock 200; armed at 305.
  EXPECT_EQ(m.warning, 39);
  EXPECT_EQ(m.bossIn, 120);
  EXPECT_EQ(m.warningEnded, 120 + 200);
  ASSERT_EQ(m.battle, 120 + 305);
  EXPECT_EQ(BossTimeLimit, 300);
  if (!FullRuns()) BossTimeLimit = 3;
  PlayBattle(m, 30000);
  SCOPED_TRACE(Show(m));
  std::printf("time-out run: %s\n", Show(m).c_str());
  EXPECT_EQ(m.crash, m.defeat);  // no shot was fired: the time-out does it all
  EXPECT_EQ(m.detach, m.defeat);
  ExpectDefeatAndHandOver(m);
  EXPECT_EQ(m.clearBonus, 0);
  EXPECT_EQ(m.stageTimeDrops, 0);
  if (FullRuns()) {
    // The 300th tick after the clock passed 340 ends the battle.
    EXPECT_GE(m.defeat, m.battle + 36 + 299 * 60);
    EXPECT_LE(m.defeat, m.battle + 36 + 300 * 60);
  }
}

// CI: the stage bot through every phase, the fighter worn down at the start
// of each (a test aid) so that the stretch stays short: the crash with the
// scenery held by the script's pace, phase 2, the detach, phase 3, the death
// and the hand-over.
TEST_F(FighterBossRunTest, BotFightsEveryPhaseWornDown) {
  play::StartGame(2, 9880, 30001);
  play::UseBot(play::StageBot);
  play::KeepLives(3);
  Milestones m;
  PlayBattle(m, 1000, [](const Milestones& s) { return s.battle >= 0; });
  ASSERT_EQ(m.battle, 425);
  FighterBoss.i[REC_ACTIVE] = 2010;
  PlayBattle(m, 1500, [](const Milestones& s) { return s.phaseTwo >= 0; });
  ASSERT_GE(m.crash, 0);
  FighterBoss.i[REC_ACTIVE] = 510;
  PlayBattle(m, 1500, [](const Milestones& s) { return s.phaseThree >= 0; });
  ASSERT_GE(m.detach, 0);
  FighterBoss.i[REC_ACTIVE] = 10;
  PlayBattle(m, 3000);
  SCOPED_TRACE(Show(m));
  std::printf("worn-down run: %s\n", Show(m).c_str());
  // The crash takes the clock from 1611 to 1700, the detach from 4101 to 4200.
  EXPECT_EQ(m.phaseTwo - m.crash, 90);
  EXPECT_EQ(m.phaseThree - m.detach, 100);
  // Above 10300 the script gains 3 a frame and the crash takes at most 3.
  EXPECT_EQ(m.stageTimeDrops, 0);
  ExpectDefeatAndHandOver(m);
}

// Full run: the stage 2 boss practice fought by the stage bot to stage 3.
TEST_F(FighterBossRunTest, WholeBattleIntoStage3) {
  if (!FullRuns()) GTEST_SKIP() << "set QV_FULL_RUNS=1";
  play::StartGame(2, 9880, 30001);
  play::UseBot(play::StageBot);
  play::KeepLives(3);
  Milestones m;
  PlayBattle(m, 40000);
  SCOPED_TRACE(Show(m));
  std::printf("whole battle: %s; score %d, lives %d\n", Show(m).c_str(), Score, Lives);
  EXPECT_EQ(m.battle, 425);
  EXPECT_GE(m.crash, 0);
  EXPECT_GE(m.detach, 0);
  EXPECT_GE(m.clearBonus, 0);
  EXPECT_EQ(m.stageTimeDrops, 0);
  ExpectDefeatAndHandOver(m);
}

}  // namespace
