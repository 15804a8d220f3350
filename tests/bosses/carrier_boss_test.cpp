#include "bosses/carrier_boss.h"

#include <gtest/gtest.h>

#include <cmath>

#include "bosses/carrier_fixture.h"

namespace {

using namespace carrier_test;

TEST_F(CarrierTest, EnemiesVanishAtClock3WithoutScoreOrDrops) {
  InitEnemySlot(0, 0, 200, 100);
  InitEnemySlot(17, 7, 300, 200);
  InitEnemySlot(4, 179, 100, 50);
  ASSERT_EQ(LiveEnemies(), 3);
  Step();
  Step();
  EXPECT_EQ(LiveEnemies(), 3);  // clock 1 and 2
  Step();                       // clock 3
  EXPECT_EQ(LiveEnemies(), 0);
  for (const EnemySlot& e : Enemies) {
    EXPECT_EQ(e.i[ENEMY_HP], -100);
    EXPECT_EQ(e.i[ENEMY_KIND], -1);
  }
  UpdateEnemies();  // nothing is left to die, pay or drop
  EXPECT_EQ(Score, 0);
  EXPECT_EQ(CountLiveItems(), 0);
}

TEST_F(CarrierTest, FlyInEndsAt497And159AndTheBattleClockStartsAt321) {
  // Each frame moves first and brakes after, so the carrier stops short of
  // (503, 161): x = 800 - 4 x 300 + 0.02 x (0 + .. + 299), y likewise.
  for (int k = 0; k < 300; ++k) Step();
  ASSERT_EQ(CarrierBossFrame, 300);
  EXPECT_NEAR(CarrierBoss.f[REC_X], 497.0, 0.01);
  EXPECT_NEAR(CarrierBoss.f[REC_Y], 159.4, 0.01);
  EXPECT_EQ(TransitionTimer, 0);
  Step();  // the update that starts at clock 300 ends the warning
  EXPECT_EQ(TransitionTimer, 3000);
  for (int k = 0; k < 19; ++k) Step();
  EXPECT_EQ(BossTimeLimit, -1);
  EXPECT_EQ(BossDamage, 4);
  Step();  // the update that starts at clock 320
  EXPECT_EQ(CarrierBossFrame, 321);
  EXPECT_EQ(BossTimeLimit, 300);
  EXPECT_EQ(BossDamage, 0);
}

TEST_F(CarrierTest, ShotsHitTheCarrierDuringItsFlyIn) {
  for (int clock : {1, 120, 299}) {
    SCOPED_TRACE(testing::Message() << "clock " << clock);
    ResetState();
    while (CarrierBossFrame < clock - 1) Step();
    ScoreGauge = 29;
    Score = 10;
    ShotAt(0, CarrierBoss.f[REC_X], CarrierBoss.f[REC_Y]);
    ShotAt(1, CarrierBoss.f[REC_X] + 190, CarrierBoss.f[REC_Y]);  // beside the 350-wide box
    Step();
    EXPECT_EQ(CarrierBoss.i[REC_ACTIVE], 4999);
    EXPECT_EQ(PlayerShots[0].i[SHOT_POWER], 0);
    EXPECT_EQ(PlayerShots[1].i[SHOT_POWER], 1);
    EXPECT_FLOAT_EQ(ScoreGauge, 30);
    EXPECT_EQ(Score, 12);
    EXPECT_EQ(BossTimeLimit, -1);
  }
}

TEST_F(CarrierTest, PhasesStartAtTheirThresholdsAndLoopOnlyAboveTheNext) {
  struct Case {
    int c, hp;         // clock and hit points before the update
    int expectedC, expectedHp;
    int blasts;        // phase starts (each turns the bullets into items)
    int lid, slide;    // lid picture and deck slides after (4 and 40 before)
  };
  const Case cases[] = {
      // Phase 1 fires nothing over 1301..1349: the items are the one bullet.
      {1320, 4001, 1321, 4001, 0, 4, 40},  // phase 1 holds above 4000
      {1320, 4000, 2200, 4000, 1, 4, 40},  // phase 2 keeps the lid and deck
      {2139, 4001, 340, 4001, 0, 4, 40},   // phase 1 loops from 2140
      {2138, 4001, 2139, 4001, 0, 4, 40},
      {4000, 3001, 4001, 3001, 0, 4, 38},  // phase 2 draws the deck in
      {4000, 3000, 4750, 3000, 1, 0, 0},   // phase 3 closes the lid, deck in
      {4699, 3001, 2280, 3001, 0, 4, 40},  // phase 2 loops from 4700
      {5500, 2001, 5501, 2001, 0, 4, 40},
      {5500, 2000, 6300, 1500, 1, 0, 40},  // phase 4, at once 500 less
      {6259, 2001, 4880, 2001, 0, 4, 40},  // phase 3 loops from 6260
      {7001, 1, 7002, 1, 0, 4, 40},
      {1320, 2999, 4750, 2999, 2, 0, 0},   // two thresholds in one frame: both starts
      {1320, 1999, 6300, 1499, 3, 0, 0},   // three
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "clock " << k.c << " hp " << k.hp);
    ResetState();
    PlaceAt(k.c, k.hp, 300, -30);
    CarrierPattern = 2;
    for (int& a : CarrierTurretAngle) a = 77;
    for (int& s : CarrierDeckSlide) s = 40;
    CarrierLid = 4;
    FireEnemyBullet(3, 100, 100, 0, 100);
    Step();
    EXPECT_EQ(CarrierBossFrame, k.expectedC);
    EXPECT_EQ(CarrierBoss.i[REC_ACTIVE], k.expectedHp);
    if (k.blasts > 0) {
      EXPECT_EQ(LiveBullets(), 0);
      EXPECT_EQ(CountLiveItems(), 1);
      for (int a : CarrierTurretAngle) EXPECT_EQ(a, 0);
    } else {
      EXPECT_EQ(CountLiveItems(), 0);
    }
    EXPECT_EQ(CarrierLid, k.lid);
    for (int s : CarrierDeckSlide) EXPECT_EQ(s, k.slide);
    if (k.expectedC == 6300) {
      EXPECT_EQ(CarrierPattern, 0);
    }
  }
}

TEST_F(CarrierTest, EnteringPhase4KillsOnlyAtOrBelow500HitPoints) {
  struct Case {
    int hp, expectedHp;
    bool dead;
  };
  const Case cases[] = {{2000, 1500, false}, {501, 1, false}, {500, 0, true}, {120, -380, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "hp " << k.hp);
    ResetState();
    PlaceAt(5500, k.hp);
    Step();
    EXPECT_EQ(CarrierBoss.i[REC_ACTIVE], k.expectedHp);
    // The death check follows in the same frame; its first step runs at once.
    EXPECT_EQ(CarrierBossFrame, k.dead ? 10000 : 6300);
    EXPECT_EQ(CarrierBoss.i[CARRIER_DEATH], k.dead ? 1 : 0);
    EXPECT_EQ(Lives, k.dead ? 5 : 2);
  }
}

TEST_F(CarrierTest, Phase4StartsOverWithARandomPatternAt9800) {
  int seen[3] = {0, 0, 0};
  for (int round = 0; round < 40; ++round) {
    PlaceAt(9799, 1500, 300, -30);
    for (int& a : CarrierTurretAngle) a = 30;
    Step();
    ASSERT_EQ(CarrierBossFrame, 6300);
    ASSERT_GE(CarrierPattern, 0);
    ASSERT_LE(CarrierPattern, 2);
    ++seen[CarrierPattern];
    for (int a : CarrierTurretAngle) EXPECT_EQ(a, 0);
  }
  for (int p = 0; p < 3; ++p) EXPECT_GT(seen[p], 0) << "pattern " << p;
}

TEST_F(CarrierTest, TurretAnglesGoBelowZeroAndBeyond360Unwrapped) {
  // 840..900: all three turn back 2 degrees a frame, below 0.
  PlaceAt(839, 5000);
  for (int k = 0; k < 60; ++k) Step();
  ASSERT_EQ(CarrierBossFrame, 899);
  for (int a : CarrierTurretAngle) EXPECT_EQ(a, -120);
  ResetPools();
  FrameCount = 61;
  Step();  // clock 900: turret 3 fires along -122 degrees, then the sweep angles
  const float x = CarrierBoss.f[REC_X], y = CarrierBoss.f[REC_Y];
  const std::vector<Bullet> fired = Bullets();
  ASSERT_EQ(fired.size(), 1u);  // FrameCount 61: no kind 2 (61 % 3), no kind 3 (odd)
  EXPECT_EQ(fired[0].kind, 4);
  EXPECT_EQ(fired[0].param, 238);
  const double a = -122 * 3.141592653589793 / 180;
  EXPECT_NEAR(fired[0].x, x + 107 - 25 * std::sin(a), 0.01);
  EXPECT_NEAR(fired[0].y, y - 40 + 25 * std::cos(a), 0.01);
  EXPECT_EQ(CarrierTurretAngle[0], -2);    // 2 |61 - 120| - 120
  EXPECT_EQ(CarrierTurretAngle[1], -116);  // 4 |1 - 60| - 120
  EXPECT_EQ(CarrierTurretAngle[2], 112);   // 8 |1 - 30| - 120

  // 1700..1800: +50, +55, +60 a frame, never wrapped.
  ResetState();
  PlaceAt(1699, 5000);
  Step();  // 1700: five times +10/11/12, then +50/55/60
  EXPECT_EQ(CarrierTurretAngle[0], 100);
  EXPECT_EQ(CarrierTurretAngle[1], 110);
  EXPECT_EQ(CarrierTurretAngle[2], 120);
  for (int k = 0; k < 100; ++k) Step();
  EXPECT_EQ(CarrierTurretAngle[0], 5100);
  EXPECT_EQ(CarrierTurretAngle[1], 5610);
  EXPECT_EQ(CarrierTurretAngle[2], 6120);
  ResetPools();
  Step();  // 1801: twice +20/22/24, firing along the turrets each time
  std::vector<int> leads8, leads7;
  for (const Bullet& b : Bullets()) (b.kind == 8 ? leads8 : leads7).push_back(b.param);
  EXPECT_EQ(leads8, (std::vector<int>{5120 + 360, 6144 + 360, 5140 + 360, 6168 + 360}));
  EXPECT_EQ(leads7, (std::vector<int>{5632 + 360, 5654 + 360}));

  // 1350..1400 wrap: below 0 add 360, above 360 take 360 off.
  ResetState();
  PlaceAt(1349, 5000);
  for (int k = 0; k < 8; ++k) Step();
  EXPECT_EQ(CarrierTurretAngle[0], 40);   // 350 + 50
  EXPECT_EQ(CarrierTurretAngle[1], 80);   // 385 -> 25, + 55
  EXPECT_EQ(CarrierTurretAngle[2], 120);  // 360 stays, 420 -> 60, + 60
}

TEST_F(CarrierTest, LeftGunFansSweepWithFrameCount) {
  PlaceAt(349, 5000);
  FrameCount = 45;  // m = 5
  Step();
  const float x = CarrierBoss.f[REC_X], y = CarrierBoss.f[REC_Y];
  const std::vector<Bullet> fired = Bullets();
  ASSERT_EQ(fired.size(), 3u);
  const int kinds[3] = {2, 3, 4};
  const int angles[3] = {405, 406, 407};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(fired[k].kind, kinds[k]);
    EXPECT_EQ(fired[k].param, angles[k]);
    EXPECT_FLOAT_EQ(fired[k].x, x - 156);
    EXPECT_FLOAT_EQ(fired[k].y, y - 112);
  }
}

TEST_F(CarrierTest, DeckLaunchesCommonEnemiesFromItsSpawnPoints) {
  struct Case {
    int c;  // clock after the update
    int kind, count;
    float dx[2], dy[2];  // spawn offsets from the carrier's centre
  };
  const Case cases[] = {
      {3500, 4, 1, {-154, 0}, {-7, 0}},   // point A
      {3525, 4, 1, {-99, 0}, {10, 0}},    // B
      {3550, 4, 1, {-51, 0}, {27, 0}},    // C
      {3575, 4, 1, {1, 0}, {61, 0}},      // D
      {3900, 6, 2, {-154, 1}, {27, 27}},  // two rulers
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "clock " << k.c);
    ResetState();
    PlaceAt(k.c - 1, 3500, 300.5f, -30.25f);
    Step();
    ASSERT_EQ(LiveEnemies(), k.count);
    for (int n = 0; n < k.count; ++n) {
      EXPECT_EQ(Enemies[n].i[ENEMY_KIND], k.kind);
      EXPECT_FLOAT_EQ(Enemies[n].f[REC_X], std::trunc(CarrierBoss.f[REC_X] + k.dx[n]));
      EXPECT_FLOAT_EQ(Enemies[n].f[REC_Y], std::trunc(CarrierBoss.f[REC_Y] + k.dy[n]));
    }
  }
  // Refill cases come from the top corners.
  ResetState();
  PlaceAt(3839, 3500, 300, -30);
  Step();
  ASSERT_EQ(LiveEnemies(), 2);
  EXPECT_EQ(Enemies[0].i[ENEMY_KIND], 5);
  EXPECT_FLOAT_EQ(Enemies[0].f[REC_X], 550);
  EXPECT_FLOAT_EQ(Enemies[1].f[REC_X], 30);
  EXPECT_FLOAT_EQ(Enemies[1].f[REC_Y], 30);
  // Erasers scattered below and left of deck point D: r = 0..90.
  ResetState();
  PlaceAt(3299, 3500, 300, -30);
  Step();
  ASSERT_EQ(LiveEnemies(), 1);
  EXPECT_EQ(Enemies[0].i[ENEMY_KIND], 0);
  const float r = 31 - Enemies[0].f[REC_Y];  // y 31 - r
  EXPECT_GE(r, 0);
  EXPECT_LE(r, 90);
  EXPECT_FLOAT_EQ(Enemies[0].f[REC_X], 326 - 2 * r);
}

TEST_F(CarrierTest, LidOpensSlidesTheDeckOutAndClosesAgain) {
  PlaceAt(2299, 3500, 300, 45);
  Step();
  EXPECT_EQ(CarrierLid, 1);
  for (int k = 0; k < 24; ++k) Step();
  EXPECT_EQ(CarrierLid, 4);
  while (CarrierBossFrame < 2699) Step();
  for (int s : CarrierDeckSlide) EXPECT_EQ(s, 70);
  while (CarrierBossFrame < 2924) Step();
  EXPECT_EQ(CarrierLid, 0);
  for (int s : CarrierDeckSlide) EXPECT_EQ(s, 0);
  while (CarrierBossFrame < 3054) Step();
  EXPECT_EQ(CarrierLid, 4);
}

TEST_F(CarrierTest, TimeOutDestroysTheCarrierWithItsRewardsInTheSameFrame) {
  PlaceAt(1000, 5000);
  BossTimeLimit = 1;
  FrameCount = 600;
  InitEnemySlot(4, 3, 100, 100);  // an escort outlives the carrier
  Step();
  EXPECT_EQ(BossTimeLimit, 0);
  EXPECT_EQ(CarrierBossFrame, 10000);
  EXPECT_EQ(CarrierBoss.i[REC_ACTIVE], -500);  // 0, then the phase-4 toll on the way
  EXPECT_EQ(Lives, 5);
  EXPECT_EQ(LiveEnemies(), 1);
}

TEST_F(CarrierTest, DeathOpensTheCaseTalliesPaysAndHandsOverToTheLastStage) {
  RecordSounds();
  PlaceAt(7000, 0, 330, -30);
  CarrierLid = 4;
  FireEnemyBullet(3, 100, 100, 0, 100);
  LaunchCarrierUnit(kTapeUnit, 300, 100);
  Score = 1000;
  Step();
  ASSERT_EQ(CarrierBossFrame, 10000);
  EXPECT_EQ(Lives, 5);
  EXPECT_EQ(LiveUnits(), 0);
  EXPECT_EQ(LiveBullets(), 0);
  EXPECT_EQ(CountLiveItems(), 1);
  EXPECT_EQ(CarrierLid, 0);
  EXPECT_EQ(Stops(kMusic), 1);
  EXPECT_EQ(Plays(kMiniBomb), 1);

  int lidAt[5] = {-1, -1, -1, -1, -1};  // counter at which each lid picture began
  int tallyAt = -1, paidAt = -1, exitFrom = -1, handOverAt = -1;
  int scoreBefore = Score;
  while (StageNo == 5 && CarrierBossFrame < 12000) {
    const int lid = CarrierLid;
    Step();
    const int d = CarrierBoss.i[CARRIER_DEATH];
    if (CarrierLid != lid) lidAt[CarrierLid] = d;
    if (tallyAt < 0 && ClearTimer == 0) tallyAt = d;
    if (paidAt < 0 && Score >= scoreBefore + 30000) paidAt = d;
    if (exitFrom < 0 && StageExitTimer > 0) exitFrom = d;
    if (StageNo == 6) handOverAt = d;
  }
  EXPECT_EQ(lidAt[1], 230);
  EXPECT_EQ(lidAt[2], 250);
  EXPECT_EQ(lidAt[3], 270);
  EXPECT_EQ(lidAt[4], 290);
  EXPECT_EQ(tallyAt, 270);
  EXPECT_EQ(paidAt, 350);
  EXPECT_EQ(Score, scoreBefore + 30000);
  EXPECT_EQ(exitFrom, 1100);
  EXPECT_EQ(handOverAt, 1179);
  EXPECT_EQ(StageNo, 6);
  EXPECT_EQ(StageTime, -60);
  EXPECT_EQ(StageExitTimer, 0);
  EXPECT_EQ(FlashTimer, 600);  // no slash flash for this boss
  EXPECT_EQ(Lives, 5);
  EXPECT_EQ(Plays(kLidOpen), 1);
  EXPECT_EQ(Stops(kMusic), 1);
}

TEST_F(CarrierTest, MusicStartsAtClock250AndEachPhaseStartBlastsOnce) {
  RecordSounds();
  for (int k = 0; k < 249; ++k) Step();
  EXPECT_EQ(Plays(kMusic), 0);
  Step();
  EXPECT_EQ(PlayModes(kMusic), std::vector<int>{3});  // looped

  headless::ClearCallLog();
  PlaceAt(1000, 2999);
  Step();
  EXPECT_EQ(Plays(kMiniBomb), 2);
  EXPECT_EQ(Stops(kMusic), 0);
}

}  // namespace
