#include "bosses/tank_boss.h"

#include <gtest/gtest.h>

#include "bosses/boss_fixture.h"
#include "combat/effects.h"
#include "combat/enemy_bullets.h"
#include "enemies/enemy_slots.h"
#include "player/items.h"
#include "player/player_ship.h"
#include "player/player_shots.h"
#include "shell/game_state.h"
#include "support/field_counts.h"
#include "support/headless_fixture.h"

namespace {

class TankBossTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    ResetState();
  }

  // A fresh game standing at the boss: the warning banner running, nothing
  // on the field.
  static void ResetState() { StandAtBossCall(1, 6795, ResetTankBoss); }

  // One update of the boss alone, then the frame counter moves on.
  static void Step() {
    UpdateTankBoss();
    ++FrameCount;
  }

  // The tank in battle at clock value t with the given hit points, hovering
  // in the upper middle of the field.
  static void PlaceInBattle(int t, int hp) {
    TankBossFrame = t;
    TankBoss.i[REC_ACTIVE] = hp;
    TankBoss.f[REC_X] = 290;
    TankBoss.f[REC_Y] = 130;
    BossTimeLimit = 60;
  }

  // A flying shot of the player on the tank's centre.
  static void ShotOnTank(int slot) {
    EntityRecord& shot = PlayerShots[slot];
    shot.i[SHOT_POWER] = 1;
    shot.f[REC_X] = TankBoss.f[REC_X];
    shot.f[REC_Y] = TankBoss.f[REC_Y];
  }
};

TEST_F(TankBossTest, BattleBeginsOnTheFrameAfterClock301) {
  for (int k = 0; k < 301; ++k) {
    Step();
    ASSERT_EQ(TransitionTimer, 500) << "update " << k;
    ASSERT_EQ(BossTimeLimit, -1) << "update " << k;
  }
  EXPECT_EQ(TankBossFrame, 301);
  EXPECT_EQ(BossDamage, 4);
  Step();  // the update that starts with the clock at 301
  EXPECT_EQ(TankBossFrame, 302);
  EXPECT_EQ(TransitionTimer, 3000);
  EXPECT_EQ(BossTimeLimit, 100);
  EXPECT_EQ(BossDamage, 0);
  // By then the tank has rolled in from the top left to its hovering height.
  EXPECT_GT(TankBoss.f[REC_Y], 0);
  EXPECT_LT(TankBoss.f[REC_Y], 140);
}

TEST_F(TankBossTest, RollInPushesTheTankDownAndAcrossInSteps) {
  struct Case {
    int t;          // clock before the update
    float x, y;     // position before
    float nx, ny;   // position after
  };
  // Every step of the roll-in tests the value the previous step left.
  const Case cases[] = {
      {249, -40, -150, -40, -150},  // new clock 250: nothing yet
      {250, -40, -150, -40, -147},  // 251: down by 3
      {250, -40, 69, -40, 72},      // 69 -> 70 -> 71 -> 72
      {250, -40, 99, -40, 101},     // 99 -> 100 -> 101 (no longer below 100)
      {250, -40, 129, -40, 130},
      {250, -40, 130, -40, 130},
      {304, -40, 130, -40, 130},    // 305: not yet across
      {305, -40, 130, -34, 130},    // 306: across by 2 + 2 + 2
      {305, 179, 130, 183, 130},    // 179 -> 181 -> 183 (no longer below 180)
      {305, 279, 130, 281, 130},
      {305, 280, 130, 280, 130},
  };
  for (const Case& c : cases) {
    ResetTankBoss();
    TankBossFrame = c.t;
    TankBoss.f[REC_X] = c.x;
    TankBoss.f[REC_Y] = c.y;
    Step();
    EXPECT_FLOAT_EQ(TankBoss.f[REC_X], c.nx) << "clock " << c.t << " x " << c.x;
    EXPECT_FLOAT_EQ(TankBoss.f[REC_Y], c.ny) << "clock " << c.t << " y " << c.y;
  }
}

TEST_F(TankBossTest, FormsChangeAt430And110HitPointsAndLoopInsideTheirWindows) {
  struct Case {
    int t, hp, expectedT;
    bool fieldCleared;  // the bullets became items
  };
  const Case cases[] = {
      {700, 431, 701, false},    // first form holds above 430
      {700, 430, 2220, true},    // second form
      {1800, 431, 330, false},   // first form loop
      {3000, 111, 3001, false},  // second form holds above 110
      {3000, 110, 3500, true},   // third form
      {3450, 111, 2400, false},  // second form loop
      {3450, 110, 3500, true},
      {4200, 1, 3601, false},    // third form loop
      {4000, 0, 5500, true},     // death
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "clock " << c.t << " hp " << c.hp);
    ResetPools();
    ClearItems();
    PlaceInBattle(c.t, c.hp);
    TankSharpenerAngle = 77;
    FireEnemyBullet(3, 100, 100, 0, 100);
    ASSERT_EQ(CountLiveEnemyBullets(), 1);
    Step();
    EXPECT_EQ(TankBossFrame, c.expectedT);
    if (c.fieldCleared) {
      EXPECT_EQ(CountLiveEnemyBullets(), 0);
      EXPECT_GE(CountLiveItems(), 1);
      EXPECT_EQ(TankSharpenerAngle, 0);
    } else {
      EXPECT_GE(CountLiveEnemyBullets(), 1);
      EXPECT_EQ(CountLiveItems(), 0);
    }
  }
}

TEST_F(TankBossTest, ShotHitsCostOnePointAndPayTheGaugeStepTwice) {
  PlaceInBattle(1000, 500);
  ScoreGauge = 14;
  Score = 100;
  ShotOnTank(0);
  Step();
  EXPECT_EQ(TankBoss.i[REC_ACTIVE], 499);
  EXPECT_EQ(PlayerShots[0].i[SHOT_POWER], 0);
  EXPECT_FLOAT_EQ(ScoreGauge, 16);
  EXPECT_EQ(Score, 102);  // int(15 / 15), then int(16 / 15)

  // A shot beside the body box passes by.
  ShotOnTank(1);
  PlayerShots[1].f[REC_X] += 41;  // half the body (37) and half the shot (3) and one more
  Step();
  EXPECT_EQ(TankBoss.i[REC_ACTIVE], 499);
  EXPECT_EQ(PlayerShots[1].i[SHOT_POWER], 1);
}

TEST_F(TankBossTest, BodyRamsTheShipOnlyWhileAlive) {
  struct Case {
    int hp;
    float dx;  // ship's offset from the body centre
    int flag;
  };
  // The ship's box is 1 x 1: it is rammed while its centre lies strictly
  // inside the 74 x 90 body box.
  const Case cases[] = {{500, 0, 1}, {500, 36, 1}, {500, -36, 1}, {500, 37, 0}, {0, 0, 0}};
  for (const Case& c : cases) {
    ResetTankBoss();
    TankBossFrame = 100;  // still behind the cut-in: the tank does not move
    TankBoss.i[REC_ACTIVE] = c.hp;
    TankBoss.f[REC_X] = 290;
    TankBoss.f[REC_Y] = 130;
    PlayerX = 290 + c.dx;
    PlayerY = 130;
    PlayerHitFlag = 0;
    Step();
    EXPECT_EQ(PlayerHitFlag, c.flag) << "hp " << c.hp << " dx " << c.dx;
  }
}

// How a death plays out, counted from the update that starts it.
struct DeathRecord {
  int livesGained = 0;
  int flashAt = -1;      // FlashTimer set to 0
  int tallyAt = -1;      // ClearTimer set to 0
  int handOverAt = -1;   // StageNo 2, StageTime -60
};

// Runs the boss until it has started dying and then handed over to stage 2.
DeathRecord RunToHandOver(int livesBefore) {
  DeathRecord r;
  int guard = 0;
  while (TankBossFrame < 5500 && guard++ < 10) {
    UpdateTankBoss();
    ++FrameCount;
  }
  EXPECT_EQ(TankBossFrame, 5500);
  r.livesGained = Lives - livesBefore;
  for (int frame = 1; frame <= 2000 && StageNo == 1; ++frame) {
    UpdateTankBoss();
    ++FrameCount;
    if (r.flashAt < 0 && FlashTimer == 0) r.flashAt = frame;
    if (r.tallyAt < 0 && ClearTimer == 0) r.tallyAt = frame;
    if (StageNo == 2) r.handOverAt = frame;
  }
  return r;
}

TEST_F(TankBossTest, TimeOutDestroysTheTankExactlyAsAKillDoes) {
  enum Way { kTimeOutFirstForm, kTimeOutSecondForm, kTimeOutThirdForm, kShotDown };
  struct Case {
    Way way;
    int t, hp;
  };
  const Case cases[] = {
      {kTimeOutFirstForm, 700, 700},
      {kTimeOutSecondForm, 3000, 300},
      {kTimeOutThirdForm, 3700, 80},
      {kShotDown, 3700, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "way " << c.way);
    ResetState();
    PlaceInBattle(c.t, c.hp);
    if (c.way == kShotDown) {
      ShotOnTank(0);
    } else {
      BossTimeLimit = 1;
      FrameCount = 600;  // a one-second tick
    }
    const int lives = Lives;
    FireEnemyBullet(3, 100, 100, 0, 100);
    Step();
    EXPECT_EQ(TankBoss.i[REC_ACTIVE], 0);
    if (c.way != kShotDown) {
      // Every form change and the death start run in this one update.
      EXPECT_EQ(TankBossFrame, 5500);
      EXPECT_EQ(BossTimeLimit, 0);
      EXPECT_EQ(CountLiveEnemyBullets(), 0);
      EXPECT_GE(CountLiveItems(), 1);
    }
    const DeathRecord r = RunToHandOver(lives);
    EXPECT_EQ(r.livesGained, 3);
    EXPECT_EQ(r.flashAt, 465);
    EXPECT_EQ(r.tallyAt, 495);
    EXPECT_EQ(r.handOverAt, 1374);
    EXPECT_EQ(StageTime, -60);
    EXPECT_EQ(StageExitTimer, 0);
  }
}

TEST_F(TankBossTest, TimeLimitDestroysTheTankAtTheHundredthTick) {
  // The battle from its start, the player far away and never shooting.
  TankBossFrame = 301;
  TankBoss.f[REC_X] = 280;
  TankBoss.f[REC_Y] = 130;
  PlayerX = 60;
  PlayerY = 450;
  FrameCount = 1;
  int ticksSeen = 0;
  int lastLimit = -1;
  while (TankBoss.i[REC_ACTIVE] > 0 && FrameCount < 7000) {
    UpdateTankBoss();
    UpdateEnemyBullets();
    if (BossTimeLimit != lastLimit) {
      ++ticksSeen;
      lastLimit = BossTimeLimit;
    }
    ++FrameCount;
  }
  // The clock passes 340 at FrameCount 40, so the ticks fall on 60, 120, ...
  EXPECT_EQ(FrameCount - 1, 6000);
  EXPECT_EQ(BossTimeLimit, 0);
  EXPECT_EQ(TankBossFrame, 5500);
  EXPECT_EQ(ticksSeen, 101);  // set to 100, then 99 .. 1, then 0
  EXPECT_EQ(TankBoss.i[REC_ACTIVE], 0);
}

TEST_F(TankBossTest, HandsOverToStage2WhenTheExitTimerReaches80) {
  TankBossFrame = 6000;
  TankBoss.i[REC_ACTIVE] = 0;
  TankBoss.i[TANK_DEATH] = 1200;
  TankBoss.i[TANK_ALPHA] = -798;
  StageTime = 7500;
  Step();  // alpha -799
  EXPECT_EQ(StageExitTimer, 0);
  Step();  // alpha -800: the closing wipe starts
  EXPECT_EQ(StageExitTimer, 1);
  StageExitTimer = 78;
  Step();
  EXPECT_EQ(StageExitTimer, 79);
  EXPECT_EQ(StageNo, 1);
  EXPECT_EQ(StageTime, 7500);
  Step();
  EXPECT_EQ(StageNo, 2);
  EXPECT_EQ(StageTime, -60);
  EXPECT_EQ(StageExitTimer, 0);
}

TEST_F(TankBossTest, DeathFadesAfter240FramesAndSpreadsThePartsFromAlpha45) {
  PlaceInBattle(3700, 0);
  Step();
  ASSERT_EQ(TankBossFrame, 5500);
  for (int frame = 1; frame <= 240; ++frame) Step();
  EXPECT_EQ(TankBoss.i[TANK_DEATH], 240);
  EXPECT_EQ(TankBoss.i[TANK_ALPHA], 255);
  Step();
  EXPECT_EQ(TankBoss.i[TANK_ALPHA], 254);
  while (TankBoss.i[TANK_ALPHA] > 45) Step();
  EXPECT_EQ(TankSpread, 0);  // alpha 45 reached only at the end of that update
  Step();
  EXPECT_EQ(TankSpread, 1);
  // It drifted to the middle of the field.
  EXPECT_NEAR(TankBoss.f[REC_X], 290, 15);
  EXPECT_NEAR(TankBoss.f[REC_Y], 240, 15);
}

TEST_F(TankBossTest, SecondFormSendsTheGunsOutAndTheThirdBringsThemHome) {
  PlaceInBattle(2219, 400);
  TankGunCycle = 0;
  for (int k = 0; k < 400; ++k) Step();
  // Out on their own: gun A toward the right edge, gun B toward the left.
  EXPECT_GT(TankGunA.x, TankBoss.f[REC_X] + 47 + 20);
  EXPECT_LT(TankGunB.x, TankBoss.f[REC_X] - 47 - 20);
  EXPECT_GE(TankGunA.y, 55);
  EXPECT_LE(TankGunA.y, 95);

  TankBoss.i[REC_ACTIVE] = 110;
  Step();
  ASSERT_EQ(TankBossFrame, 3500);
  TankGunAngle = 90;  // caught mid-turn
  for (int k = 0; k < 99; ++k) Step();
  ASSERT_EQ(TankBossFrame, 3599);
  EXPECT_NEAR(TankGunA.x, TankBoss.f[REC_X] + 47, 2.5);
  EXPECT_NEAR(TankGunB.x, TankBoss.f[REC_X] - 47, 2.5);
  EXPECT_NEAR(TankGunA.y, TankBoss.f[REC_Y], 2.5);
  EXPECT_EQ(TankGunAngle, 0);  // turned back upright, 3 degrees a frame
}

}  // namespace
