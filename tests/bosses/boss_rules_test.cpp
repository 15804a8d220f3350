// The rules every stage boss shares, tested once by themselves: the battle's
// start, the time limit's tick and the hand-over after the closing wipe.
// Each boss's own tests check where in its clock it calls them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bosses/boss_rules.h"
#include "combat/enemy_bullets.h"
#include "platform/platform_headless.h"
#include "shell/game_state.h"
#include "support/field_counts.h"
#include "support/headless_fixture.h"

namespace {

// This handle is the one behind the "StopSound 7" lines that MusicStops counts.
constexpr SoundHandle kBattleMusic = 7;

class BossRulesTest : public HeadlessTest {
 protected:
  // Calls are recorded from here on. The log is cleared after ResetPools, so setup calls never
  // count against a test.
  void SetUp() override {
    HeadlessTest::SetUp();
    headless::Config config;
    config.recordCalls = true;
    StartHeadless(config);
    ResetPools();
    headless::ClearCallLog();
  }

  static int MusicStops() {
    int n = 0;
    // Only a line exactly equal to "StopSound 7" counts, so stopping any other sound adds nothing.
    for (const std::string& line : headless::CallLog()) n += line == "StopSound 7" ? 1 : 0;
    return n;
  }
};

TEST_F(BossRulesTest, BeginBossBattleSetsTheLimitAndCountsLostShipsFromZero) {
  BossTimeLimit = -1;
  BossDamage = 4;
  BeginBossBattle(300);
  EXPECT_EQ(BossTimeLimit, 300);
  EXPECT_EQ(BossDamage, 0);
}

// Each row sets the clock, the limit and the hit points, then checks that only a whole second with
// a live boss and a positive limit takes one off. No row may clear the field or stop the music.
TEST_F(BossRulesTest, TheLimitTicksOnlyOnWholeSecondsWhileTheBossLives) {
  struct Case {
    const char* what;
    int frameCount, limit, hitPoints;
    int limitAfter, hitPointsAfter;
  };
  const Case cases[] = {
      {"between seconds nothing counts", 59, 5, 100, 5, 100},
      {"a whole second counts one off", 60, 5, 100, 4, 100},
      {"any multiple of 60 is a second", 6000, 2, 100, 1, 100},
      {"a beaten boss's limit stands", 60, 5, 0, 5, 0},
      {"a spent limit stays spent", 60, 0, 100, 0, 100},
      {"a limit not yet begun stays so", 60, -1, 100, -1, 100},
  };
  for (const Case& c : cases) {
    // A live bullet goes in first, so a field clear in any row would show as zero live bullets.
    // The pools are not reset between rows, so bullets pile up from row to row.
    FireEnemyBullet(kYellowCrumb, 200, 200, 0, 100);
    FrameCount = c.frameCount;
    BossTimeLimit = c.limit;
    int hp = c.hitPoints;
    TickBossTimeLimit(hp, kBattleMusic);
    EXPECT_EQ(BossTimeLimit, c.limitAfter) << c.what;
    EXPECT_EQ(hp, c.hitPointsAfter) << c.what;
    EXPECT_GT(CountLiveEnemyBullets(), 0) << c.what << ": the field is only cleared when time runs out";
    EXPECT_EQ(MusicStops(), 0) << c.what;
  }
}

// With a limit of 1 at a whole second, the limit reaches 0 and the boss's 250 hit points drop to
// 0. Both bullets go, and the music stops once.
TEST_F(BossRulesTest, AtTheLastSecondTheBossDiesTheFieldClearsAndItsMusicStops) {
  FireEnemyBullet(kYellowCrumb, 200, 200, 0, 100);
  FireEnemyBullet(kRedLead, 300, 100, 45, 150);
  ASSERT_EQ(CountLiveEnemyBullets(), 2);
  FrameCount = 120;
  BossTimeLimit = 1;
  int hp = 250;
  TickBossTimeLimit(hp, kBattleMusic);
  EXPECT_EQ(hp, 0);
  EXPECT_EQ(BossTimeLimit, 0);
  EXPECT_EQ(CountLiveEnemyBullets(), 0);
  EXPECT_EQ(MusicStops(), 1);
}

TEST_F(BossRulesTest, ABossWhoseMusicPlaysOnStopsNothing) {
  FrameCount = 60;
  BossTimeLimit = 1;
  int hp = 10;
  // A music handle of -1 means no StopSound call at all. rfind with position 0 tests whether a
  // line starts with the prefix.
  TickBossTimeLimit(hp, -1);
  EXPECT_EQ(hp, 0);
  for (const std::string& line : headless::CallLog()) EXPECT_NE(line.rfind("StopSound", 0), 0u) << line;
}

TEST_F(BossRulesTest, AnUntouchedBossDiesAtTheTickAfterItsLastSecond) {
  // A limit of 3 seconds begun at FrameCount 1: 2 at 60, 1 at 120, and at
  // 180 the boss dies exactly as if shot down.
  BeginBossBattle(3);
  int hp = 500;
  int diedAt = -1;
  // The loop stops at the first frame where hp reaches 0, and records that frame.
  for (FrameCount = 1; FrameCount <= 400 && diedAt < 0; ++FrameCount) {
    TickBossTimeLimit(hp, kBattleMusic);
    if (hp == 0) diedAt = FrameCount;
  }
  EXPECT_EQ(diedAt, 180);
  EXPECT_EQ(BossTimeLimit, 0);
}

// CountStageExit counts up to 79 with the stage unchanged. On the 80th call it moves to the given
// stage, sets StageTime to -60 and resets the exit timer.
TEST_F(BossRulesTest, TheClosingWipeHandsOverAtItsEightiethFrame) {
  StageNo = 2;
  StageTime = 9000;
  StageExitTimer = 0;
  for (int frame = 1; frame <= 79; ++frame) {
    CountStageExit(3);
    ASSERT_EQ(StageNo, 2) << frame;
    ASSERT_EQ(StageExitTimer, frame);
  }
  CountStageExit(3);
  EXPECT_EQ(StageNo, 3);
  EXPECT_EQ(StageTime, -60);
  EXPECT_EQ(StageExitTimer, 0);
}

}  // namespace
