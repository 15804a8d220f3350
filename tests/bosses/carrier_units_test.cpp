// The carrier's units (tapes and bottles) and its fourth phase.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include "bosses/carrier_boss.h"
#include "bosses/carrier_fixture.h"

namespace {

using namespace carrier_test;

CarrierUnit& PutUnit(int slot, int type, float x, float y, float vx, float vy, int age) {
  CarrierUnit& u = CarrierUnits[slot];
  u = EntityRecord{};
  u.i[REC_ACTIVE] = 10;
  u.i[UNIT_TYPE] = type;
  u.i[REC_WIDTH] = type == kTapeUnit ? 35 : 25;
  u.i[REC_HEIGHT] = type == kTapeUnit ? 80 : 25;
  u.f[REC_X] = x;
  u.f[REC_Y] = y;
  u.f[UNIT_VX] = vx;
  u.f[UNIT_VY] = vy;
  u.i[UNIT_AGE] = age;
  if (type == kBottleUnit) u.i[UNIT_FALL] = 6;
  return u;
}

TEST_F(CarrierTest, EachPhase4PatternLaunchesItsUnitsOrMineRows) {
  struct Case {
    int pattern;
    int lastClock;        // the pattern sets 9800 here, and the phase starts over
    int tapes, bottles;   // units launched, one launch sound each
    int mines[4];         // bullets of kinds 34, 35, 36, 37 laid
  };
  // Tapes: 15 from the deck's middle, then 4 from each side. Bottles: 8 single,
  // 2 pairs, 11 every 5 frames over 6900..6950. Mines: 7 rows at c % 100 = 0,
  // 13 at c % 50 = 10 (from 6360), 12 from the top at c % 50 = 13 (from 6413).
  const Case cases[] = {
      {0, 7550, 23, 0, {0, 0, 0, 0}},
      {1, 7300, 0, 23, {0, 0, 0, 0}},
      {2, 7050, 0, 0, {32, 64, 32, 32}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "pattern " << k.pattern);
    ResetState();
    RecordSounds();
    PlaceAt(6300, 1500, 330, -30);
    CarrierPattern = k.pattern;
    int tapes = 0, bottles = 0, lastClock = 0, lidOpenAt = -1;
    while (CarrierBossFrame != 6300 || lastClock == 0) {
      Step();
      if (CarrierBossFrame != 6300) lastClock = CarrierBossFrame;
      if (lidOpenAt < 0 && CarrierLid == 4) lidOpenAt = CarrierBossFrame;
      for (const CarrierUnit& u : CarrierUnits) {
        if (u.i[REC_ACTIVE] <= 0 || u.i[UNIT_AGE] != 0) continue;  // launched this frame
        (u.i[UNIT_TYPE] == kTapeUnit ? tapes : bottles) += 1;
      }
      ASSERT_LT(FrameCount, 3000);
    }
    EXPECT_EQ(lastClock + 1, k.lastClock);  // the frame that reaches it starts over
    EXPECT_EQ(lidOpenAt, 6354);
    EXPECT_EQ(CarrierLid, 0);  // every pattern closes the lid before it ends
    EXPECT_EQ(tapes, k.tapes);
    EXPECT_EQ(bottles, k.bottles);
    EXPECT_EQ(Plays(kLaunchSound), k.tapes + k.bottles);
    for (int m = 0; m < 4; ++m) EXPECT_EQ(LiveBullets(34 + m), k.mines[m]) << "kind " << 34 + m;
  }
}

TEST_F(CarrierTest, MineRowIsFiveRocketPencilsEighteenApart) {
  PlaceAt(6359, 1500, 330, -30);
  CarrierPattern = 2;
  Step();  // 6360: a row below the carrier
  const float y = CarrierBoss.f[REC_Y] + 98;
  const std::vector<Bullet> row = Bullets();
  ASSERT_EQ(row.size(), 5u);
  const int kinds[5] = {35, 37, 36, 35, 34};
  const float left = row[4].x;
  EXPECT_GE(left, CarrierBoss.f[REC_X] - 120);
  EXPECT_LE(left, CarrierBoss.f[REC_X] - 30);
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(row[k].kind, kinds[k]);
    EXPECT_FLOAT_EQ(row[k].x, left + 18 * (4 - k));
    EXPECT_FLOAT_EQ(row[k].y, y);
  }
}

TEST_F(CarrierTest, FullUnitPoolLaunchesNothingButTheSoundStillPlays) {
  RecordSounds();
  for (int slot = 0; slot < kCarrierUnitCount; ++slot) PutUnit(slot, kBottleUnit, 1000, 1000, 0, 0, 100);
  PlaceAt(6469, 1500, 330, -30);
  CarrierPattern = 0;
  Step();  // 6470: a tape is due
  EXPECT_EQ(Plays(kLaunchSound), 1);
  for (const CarrierUnit& u : CarrierUnits) EXPECT_EQ(u.i[UNIT_TYPE], kBottleUnit);
  EXPECT_EQ(LiveUnits(), kCarrierUnitCount);

  // One slot freed: the next tape takes it.
  CarrierUnits[17].i[REC_ACTIVE] = 0;
  while (CarrierBossFrame < 6510) Step();
  EXPECT_EQ(CarrierUnits[17].i[UNIT_TYPE], kTapeUnit);
  EXPECT_EQ(CarrierUnits[17].i[REC_ACTIVE], 10);
  EXPECT_EQ(Plays(kLaunchSound), 2);
}

TEST_F(CarrierTest, TwoBottlesInOneFrameHeadForTheirOwnPoints) {
  std::set<std::pair<int, int>> heading;
  int differing = 0;
  for (int round = 0; round < 20; ++round) {
    FreeCarrierUnits();
    LaunchCarrierUnit(kBottleUnit, 279, 7);
    LaunchCarrierUnit(kBottleUnit, 279, 7);
    const CarrierUnit& a = CarrierUnits[0];
    const CarrierUnit& b = CarrierUnits[1];
    for (const CarrierUnit* u : {&a, &b}) {
      // (Rand(460) + 60 - x) / 60 and (Rand(350) + 100 - y) / 60, truncated.
      EXPECT_GE(u->f[UNIT_VX], -3);
      EXPECT_LE(u->f[UNIT_VX], 4);
      EXPECT_GE(u->f[UNIT_VY], 1);
      EXPECT_LE(u->f[UNIT_VY], 7);
      EXPECT_EQ(u->f[UNIT_VX], std::trunc(u->f[UNIT_VX]));
      heading.insert({static_cast<int>(u->f[UNIT_VX]), static_cast<int>(u->f[UNIT_VY])});
    }
    differing += a.f[UNIT_VX] != b.f[UNIT_VX] || a.f[UNIT_VY] != b.f[UNIT_VY];
  }
  EXPECT_GT(differing, 10);
  EXPECT_GT(heading.size(), 10u);
}

TEST_F(CarrierTest, TapeFliesOutRisesThenStrafesDownAndIsFreedBelow500) {
  LaunchCarrierUnit(kTapeUnit, 349, 7);
  const CarrierUnit& u = CarrierUnits[0];
  ASSERT_EQ(u.i[UNIT_FACING], 1);  // right of 280: out to the left
  EXPECT_FLOAT_EQ(u.f[UNIT_VX], -3);
  EXPECT_FLOAT_EQ(u.f[UNIT_VY], 6);
  EXPECT_EQ(u.i[REC_WIDTH], 35);
  EXPECT_EQ(u.i[REC_HEIGHT], 80);
  int frame = 0, levelFrom = -1;
  while (u.i[REC_ACTIVE] > 0 && frame < 1000) {
    UpdateCarrierUnits();
    ++FrameCount;
    ++frame;
    if (frame <= 90) {
      EXPECT_FLOAT_EQ(u.f[REC_X], 349 - 3 * frame);  // out sideways until past x 80
      EXPECT_FLOAT_EQ(u.f[UNIT_ANGLE], static_cast<float>(frame));
    }
    if (levelFrom < 0 && u.f[UNIT_VY] == 2) levelFrom = frame;
  }
  // At frame 90 it passes x 80 at y -53.75 still rising (vy -7.5); the next
  // frame takes it to -61.25, above 50, and it turns down at 2 a frame.
  EXPECT_EQ(levelFrom, 91);
  EXPECT_FLOAT_EQ(u.f[REC_X], 79);
  EXPECT_EQ(frame, 372);  // y -61.25 + 2 x 281 = 500.75: freed
  EXPECT_NEAR(u.f[REC_Y], 500.75, 0.01);
  // It fired inward from x + 40 whenever its age was a multiple of 16 while
  // level: ages 96, 112, .., 368.
  const std::vector<Bullet> shots = Bullets();
  ASSERT_EQ(shots.size(), 18u);
  for (const Bullet& b : shots) {
    EXPECT_EQ(b.kind, 32);
    EXPECT_FLOAT_EQ(b.x, 119);
    EXPECT_GE(b.param, 230);
    EXPECT_LE(b.param, 310);
  }
}

TEST_F(CarrierTest, StoppedTapeIsFreedOnceWellBelowTheField) {
  struct Case {
    float y, vy;
    bool alive;  // after one update
  };
  const Case cases[] = {
      {497, 2, true},   // strafing: freed only past 500
      {499, 2, false},
      {550, 3, true},   // stopped while falling: not strafing, so not freed at 500
      {597, 3, true},
      {598, 3, false},  // past 600 it can never come back
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "y " << k.y << " vy " << k.vy);
    FreeCarrierUnits();
    CarrierUnit& u = PutUnit(0, kTapeUnit, 60, k.y, 0, k.vy, 30);
    u.i[UNIT_FACING] = 1;
    UpdateCarrierUnits();
    EXPECT_EQ(u.i[REC_ACTIVE] > 0, k.alive);
  }
}

TEST_F(CarrierTest, BottleDropsStopsTurnsSpraysAndIsFreedAtAge200) {
  LaunchCarrierUnit(kBottleUnit, 279, 7);
  const CarrierUnit& u = CarrierUnits[0];
  const float vx = u.f[UNIT_VX], vy = u.f[UNIT_VY];
  EXPECT_EQ(u.i[REC_WIDTH], 25);
  EXPECT_EQ(u.i[UNIT_FALL], 6);
  for (int n = 1; n <= 40; ++n) UpdateCarrierUnits();
  // 40 steps toward its point, falling 6 more a frame while it drops.
  EXPECT_FLOAT_EQ(u.f[REC_X], 279 + 40 * vx);
  EXPECT_FLOAT_EQ(u.f[REC_Y], 7 + 40 * vy + 240);
  EXPECT_EQ(u.f[UNIT_VX], 0);
  EXPECT_EQ(u.f[UNIT_VY], 0);
  int age = 40;
  while (u.i[REC_ACTIVE] > 0 && age < 400) {
    UpdateCarrierUnits();
    ++age;
  }
  EXPECT_EQ(age, 200);
  EXPECT_EQ(LiveBullets(33), 41);  // every even age 80..160
  EXPECT_EQ(LiveBullets(), 41);
}

TEST_F(CarrierTest, ShotOverCarrierAndUnitIsSpentOnTheCarrier) {
  RecordSounds();
  PlaceAt(7000, 1500, 300, 100);
  CarrierPattern = 1;  // nothing more to launch at this clock
  PutUnit(0, kBottleUnit, 350, 120, 0, 0, 50);   // over the carrier's box
  PutUnit(1, kBottleUnit, 350, 300, 0, 0, 50);   // below it
  ScoreGauge = 29;
  Score = 100;
  ShotAt(0, 350, 120);
  Step();
  EXPECT_EQ(CarrierBoss.i[REC_ACTIVE], 1499);
  EXPECT_EQ(PlayerShots[0].i[SHOT_POWER], 0);
  EXPECT_FLOAT_EQ(ScoreGauge, 30);  // paid once, by the carrier
  EXPECT_EQ(Score, 102);
  EXPECT_EQ(Plays(kHitSound), 1);

  headless::ClearCallLog();
  ShotAt(1, 350, 300);
  Step();
  EXPECT_EQ(CarrierBoss.i[REC_ACTIVE], 1499);
  EXPECT_EQ(PlayerShots[1].i[SHOT_POWER], 0);  // soaked up by the unit
  EXPECT_FLOAT_EQ(ScoreGauge, 31);
  EXPECT_EQ(Score, 104);  // int(102 + 31 / 15)
  EXPECT_EQ(CarrierUnits[1].i[REC_ACTIVE], 10);  // unharmed
  EXPECT_EQ(Plays(kHitSound), 0);
}

TEST_F(CarrierTest, UnitsHurtTheShipOnContactTheHullNever) {
  struct Case {
    float dx;  // unit's offset from the ship
    int flag;
  };
  const Case cases[] = {{0, 1}, {11, 1}, {12, 0}};  // half-widths 12 (bottle) and 0 (ship)
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "dx " << k.dx);
    FreeCarrierUnits();
    PlayerHitFlag = 0;
    PutUnit(0, kBottleUnit, PlayerX + k.dx, PlayerY, 0, 0, 50);
    CarrierUnitsTakeHits();
    EXPECT_EQ(PlayerHitFlag, k.flag);
  }
  // The hull over the ship does nothing to it.
  FreeCarrierUnits();
  PlayerHitFlag = 0;
  PlaceAt(3000, 3500, PlayerX, PlayerY);
  Step();
  EXPECT_EQ(PlayerHitFlag, 0);
}

}  // namespace
