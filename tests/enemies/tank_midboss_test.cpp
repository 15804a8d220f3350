// The eraser tank mid-boss: the held stage clock, its phases and what each
// fires, the armour blow, and its destruction with the burning item shower.
#include <cmath>
#include <map>

#include "enemies/enemy_fixture.h"

namespace {

class TankMidBossTest : public EnemyTest {
 protected:
  // One game frame as far as the tank is concerned: the script's clock
  // step, then the enemies.
  static void ScriptedFrame() {
    StageTime += 1;
    UpdateEnemies();
    ++FrameCount;
  }

  static std::map<int, int> BulletKinds() {
    std::map<int, int> kinds;
    for (const Bullet& b : LiveBullets()) ++kinds[b.kind];
    return kinds;
  }
};

TEST_F(TankMidBossTest, RollsDownTo120ThenHoldsTheStageClockUntilDestroyed) {
  EntityRecord& e = Place(10, 0, 290.0f, -80.0f);
  StageTime = 2080;
  for (int frame = 0; frame < 200; ++frame) ScriptedFrame();
  EXPECT_FLOAT_EQ(e.f[REC_Y], 120.0f);
  EXPECT_EQ(StageTime, 2280);  // the clock ran while it rolled in

  ScriptedFrame();  // it arrives: the battle starts in the same frame
  EXPECT_EQ(e.i[ENEMY_TIMER], 501);
  const int held = StageTime;
  EXPECT_EQ(held, 2280);
  for (int frame = 0; frame < 1500; ++frame) {
    ScriptedFrame();
    ASSERT_EQ(StageTime, held) << "battle frame " << frame;
  }
  EXPECT_FLOAT_EQ(e.f[REC_Y], 120.0f);

  e.i[ENEMY_HP] = 0;
  ScriptedFrame();  // its last active frame still holds the clock
  EXPECT_EQ(StageTime, held);
  ScriptedFrame();
  EXPECT_EQ(StageTime, held + 1);
}

TEST_F(TankMidBossTest, FirstBattleFrameReloadsTheGunBurstAndTheGunsFireTriples) {
  EntityRecord& e = Place(10, 0, 290.0f, 120.0f);
  FrameCount = 3;
  ScriptedFrame();  // arrival ends, timer 501
  EXPECT_EQ(e.i[ENEMY_AUX], 31);
  EXPECT_TRUE(LiveBullets().empty());

  ScriptedFrame();  // FrameCount 4: a burst frame
  const std::vector<Bullet> bullets = LiveBullets();
  ASSERT_EQ(bullets.size(), 6u);
  for (int gun = 0; gun < 2; ++gun) {
    const Bullet& first = bullets[3 * gun];
    // From the muzzles at (206, 172) and (372, 173) to the ship at (290, 370):
    // atan2(198, 84) = 67.0 and atan2(197, -82) = 112.6 degrees, less 90.
    const int g = gun == 0 ? -22 : 22;
    EXPECT_FLOAT_EQ(first.x, gun == 0 ? 206.0f : 372.0f);
    EXPECT_FLOAT_EQ(first.y, gun == 0 ? 172.0f : 173.0f);
    for (int i = 0; i < 3; ++i) {
      const Bullet& b = bullets[3 * gun + i];
      EXPECT_EQ(b.kind, 8);
      EXPECT_EQ(b.param, g + 330 + 30 * i);
      EXPECT_NEAR(b.speed, 102.0f, 0.01);
      EXPECT_FLOAT_EQ(b.x, std::trunc(b.x));  // the muzzles are whole pixels
      EXPECT_FLOAT_EQ(b.y, std::trunc(b.y));
    }
  }
  // The two guns sit on either side of the hull.
  EXPECT_GT(std::abs(bullets[0].x - bullets[3].x), 100.0f);

  // The burst lasts while the counter is above 0, then 31 silent frames.
  int volleys = 1;
  int frames = 0;
  while (e.i[ENEMY_AUX] > -30 && frames < 200) {
    const size_t before = LiveBullets().size();
    ScriptedFrame();
    ++frames;
    if (LiveBullets().size() > before) ++volleys;
  }
  EXPECT_EQ(volleys, 8);  // every fourth frame of the 31
}

TEST_F(TankMidBossTest, EachPhaseFiresItsOwnBullets) {
  struct Case {
    int stage;
    int timer;  // after this frame's step
    int frame;
    int aux;
    std::map<int, int> kinds;
  };
  const Case cases[] = {
      {1, 600, 0, -5, {}},                  // phase 1 between bursts
      {5, 600, 0, -5, {{4, 9}}},            // stage 5 adds an aimed fan of nine
      {1, 860, 1, 5, {}},                   // gap before phase 2
      {1, 900, 40, -30, {{44, 15}}},        // two fans of seven and one aimed
      {1, 900, 43, -30, {}},
      {5, 900, 42, -30, {{44, 15}}},        // stage 5 every tenth frame
      {1, 1300, 60, -30, {{8, 6}, {45, 1}}},  // homing volley from one gun, spray
      {1, 1300, 90, -30, {{8, 6}, {6, 1}}},   // the other gun, spray downward
      {1, 1300, 2, -30, {{6, 1}}},
      {1, 1300, 3, -30, {}},                  // odd frames are quiet
      {5, 1300, 40, -30, {{8, 6}, {45, 2}}},
      {1, 2050, 60, -30, {}},                 // quiet after the armour blow
      {1, 2100, 60, -30, {{6, 16}, {2, 7}}},  // pairs with even i; aimed streams
      {5, 2100, 60, -30, {{6, 28}, {2, 7}}},
      {1, 2121, 60, -30, {{6, 16}}},          // timer odd: no streams
  };
  for (const Case& c : cases) {
    ResetField(c.stage);
    EntityRecord& e = Place(10, 0, 290.0f, 120.0f);
    e.i[ENEMY_TIMER] = c.timer - 1;
    e.i[ENEMY_AUX] = c.aux;
    FrameCount = c.frame;
    UpdateEnemies();
    EXPECT_EQ(BulletKinds(), c.kinds) << "stage " << c.stage << " timer " << c.timer << " frame " << c.frame;
  }
}

// The player straight below the tank: every aim is 0 and the turret point
// for an aim of 0 lies 25 pixels below the centre.
TEST_F(TankMidBossTest, StageFiveFormFiresDenserFasterVolleys) {
  struct Shot {
    int kind, param, speed;
    bool operator==(const Shot&) const = default;
  };
  struct Case {
    const char* what;
    int stage, timer, frame;  // timer after this frame's step
    std::vector<Shot> shots;
  };
  const Case cases[] = {
      {"phase 1 fan", 5, 600, 25,
       {{4, 720, 70}, {4, 735, 70}, {4, 705, 70}, {4, 750, 70}, {4, 690, 70},
        {4, 765, 70}, {4, 675, 70}, {4, 780, 70}, {4, 660, 70}}},
      {"phase 1 no fan", 1, 600, 25, {}},
      {"phase 3 spray down", 1, 1300, 2, {{6, 8, 60}}},
      {"phase 3 spray down", 5, 1300, 2, {{6, 8, 60}, {6, 10, 51}}},
      {"phase 3 spray up", 1, 1300, 50, {{45, 200, 20}}},
      {"phase 3 spray up", 5, 1300, 50, {{45, 200, 20}, {45, 202, 17}}},
      {"phase 4 gun pairs", 1, 2101, 60,
       {{6, 720, 70}, {6, 720, 70}, {6, 740, 70}, {6, 700, 70}, {6, 760, 70}, {6, 680, 70}, {6, 780, 70}, {6, 660, 70},
        {6, 720, 70}, {6, 720, 70}, {6, 740, 70}, {6, 700, 70}, {6, 760, 70}, {6, 680, 70}, {6, 780, 70}, {6, 660, 70}}},
      {"phase 4 gun pairs", 5, 2101, 60,
       {{6, 720, 70}, {6, 720, 70}, {6, 730, 70}, {6, 710, 70}, {6, 740, 70}, {6, 700, 70}, {6, 750, 70},
        {6, 690, 70}, {6, 760, 70}, {6, 680, 70}, {6, 770, 70}, {6, 670, 70}, {6, 780, 70}, {6, 660, 70},
        {6, 720, 70}, {6, 720, 70}, {6, 730, 70}, {6, 710, 70}, {6, 740, 70}, {6, 700, 70}, {6, 750, 70},
        {6, 690, 70}, {6, 760, 70}, {6, 680, 70}, {6, 770, 70}, {6, 670, 70}, {6, 780, 70}, {6, 660, 70}}},
      {"phase 4 streams, h 4", 1, 2104, 1,
       {{2, 717, 53}, {2, 718, 58}, {2, 719, 63}, {2, 720, 68}, {2, 721, 63}, {2, 722, 58}, {2, 723, 53}}},
      {"phase 4 streams, h 4", 5, 2104, 1,
       {{2, 714, 57}, {2, 716, 62}, {2, 718, 67}, {2, 720, 72}, {2, 722, 67}, {2, 724, 62}, {2, 726, 57}}},
      {"phase 4 streams, h 18", 5, 2188, 1,
       {{2, 714, 99}, {2, 716, 104}, {2, 718, 109}, {2, 720, 114}, {2, 722, 109}, {2, 724, 104}, {2, 726, 99}}},
      {"phase 4 streams end at h 20", 5, 2190, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + ", stage " + std::to_string(c.stage));
    ResetField(c.stage);
    PlayerX = 290.0f;
    PlayerY = 400.0f;
    EntityRecord& e = Place(10, 0, 290.0f, 120.0f);
    e.i[ENEMY_TIMER] = c.timer - 1;
    e.i[ENEMY_AUX] = -5;  // the guns between bursts
    FrameCount = c.frame;
    UpdateEnemies();
    std::vector<Shot> shots;
    for (const Bullet& b : LiveBullets()) {
      shots.push_back({b.kind, b.param, static_cast<int>(std::lround(b.speed))});
      if (b.kind == 4 || b.kind == 2) {  // from the turret point of the aim
        EXPECT_NEAR(b.x, 290.0f, 1e-3);
        EXPECT_NEAR(b.y, 145.0f, 1e-3);
      }
    }
    EXPECT_EQ(shots.size(), c.shots.size());
    EXPECT_TRUE(shots == c.shots);
  }
}

TEST_F(TankMidBossTest, PhaseThreeVolleysAlternateGunsTwiceAsOftenOnStageFive) {
  struct Case {
    int stage, frame;
    int gun;  // +1: the gun at hull + 90 (left of the centre here), -1: the other, 0: none
  };
  const Case cases[] = {
      {1, 0, +1}, {1, 30, -1}, {1, 20, 0}, {1, 40, 0}, {5, 0, +1}, {5, 20, -1}, {5, 40, +1}, {5, 30, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("stage " + std::to_string(c.stage) + " frame " + std::to_string(c.frame));
    ResetField(c.stage);
    PlayerX = 290.0f;
    PlayerY = 400.0f;
    EntityRecord& e = Place(10, 0, 290.0f, 120.0f);
    e.i[ENEMY_TIMER] = 1299;
    e.i[ENEMY_AUX] = -30;
    FrameCount = c.frame;
    UpdateEnemies();
    std::vector<Bullet> volley;
    for (const Bullet& b : LiveBullets())
      if (b.kind == 8) volley.push_back(b);
    if (c.gun == 0) {
      EXPECT_TRUE(volley.empty());
      continue;
    }
    ASSERT_EQ(volley.size(), 6u);
    // From 10 pixels above a muzzle 83 pixels to the side and 53 below the centre.
    // To the ship at (290, 400): from (206, 162) atan2(238, 84) = 70.6
    // degrees, from (372, 163) atan2(237, -82) = 109.1, less 90.
    const int h = c.gun > 0 ? -19 : 19;
    for (int i = 0; i < 6; ++i) {
      EXPECT_NEAR(volley[i].x, 290.0f - c.gun * 83.0f, 1.0f);
      EXPECT_NEAR(volley[i].y, 163.0f, 1.0f);  // whole pixels, the hull a hair off 360
      EXPECT_FLOAT_EQ(volley[i].x, volley[0].x);
      EXPECT_FLOAT_EQ(volley[i].y, volley[0].y);
      EXPECT_EQ(volley[i].param, h + 340 + 20 * (i % 3));
      EXPECT_NEAR(volley[i].speed, i < 3 ? 60.0f : 65.0f, 0.01);
    }
  }
}

TEST_F(TankMidBossTest, PhaseTwoFansFollowTheHullAndTheTurretAims) {
  EntityRecord& e = Place(10, 0, 290.0f, 120.0f);
  e.i[ENEMY_TIMER] = 899;
  FrameCount = 40;
  PlayerX = 290.0f;  // straight below: hull angle 360
  UpdateEnemies();
  const std::vector<Bullet> b = LiveBullets();
  ASSERT_EQ(b.size(), 15u);
  const int minusFan[7] = {60, 40, 20, 0, -20, -40, -30};
  const int plusFan[7] = {60, 40, 20, 0, -20, -40, -60};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(b[i].param, 720 + minusFan[i]);
    EXPECT_EQ(b[7 + i].param, 720 + plusFan[i]);
    EXPECT_NEAR(b[i].speed, 27.0f, 0.01);
  }
  EXPECT_EQ(b[14].param, 720);  // aim 0 + 720
  EXPECT_NEAR(b[14].speed, 40.0f, 0.01);
  EXPECT_NEAR(b[14].y, 145.0f, 1e-3);  // 25 pixels out along the aim
}

TEST_F(TankMidBossTest, ArmourBlowsOnceBelow250AndPhaseFourFollows100FramesLater) {
  struct Case {
    int timer;  // where the phases stand when the hp drops
  };
  for (const Case c : {Case{600}, Case{1000}, Case{1400}}) {
    SCOPED_TRACE("timer " + std::to_string(c.timer));
    ResetField(1);
    EntityRecord& e = Place(10, 0, 290.0f, 120.0f);
    e.i[ENEMY_TIMER] = c.timer;
    e.i[ENEMY_HP] = 249;
    ScriptedFrame();
    EXPECT_EQ(e.i[ENEMY_TIMER], 2000);
    int big = 0;
    for (const EntityRecord& d : DebrisParticles)
      if (d.i[REC_ACTIVE] > 0 && d.i[13] == 150) ++big;
    EXPECT_EQ(big, 1);
    ResetPools();
    for (int frame = 0; frame < 99; ++frame) ScriptedFrame();
    EXPECT_EQ(e.i[ENEMY_TIMER], 2099);
    EXPECT_TRUE(LiveBullets().empty());  // quiet
    for (const EntityRecord& d : DebrisParticles) EXPECT_EQ(d.i[REC_ACTIVE], 0);  // no second blow
    for (int frame = 0; frame < 80; ++frame) ScriptedFrame();
    EXPECT_FALSE(LiveBullets().empty());
    EXPECT_GE(e.i[ENEMY_TIMER], 2100);
  }
}

TEST_F(TankMidBossTest, ArmourBlowsAtTheFirstBattleFrameWhenHitWhileArriving) {
  EntityRecord& e = Place(10, 0, 290.0f, 110.0f);
  e.i[ENEMY_HP] = 200;
  for (int frame = 0; frame < 10; ++frame) ScriptedFrame();
  EXPECT_FLOAT_EQ(e.f[REC_Y], 120.0f);
  EXPECT_EQ(e.i[ENEMY_TIMER], 0);  // still arriving
  ScriptedFrame();
  EXPECT_EQ(e.i[ENEMY_TIMER], 2000);
}

TEST_F(TankMidBossTest, DestroyedItClearsTheBulletsBurnsShoweringItemsThenFades) {
  struct Case {
    int stage;
    int itemsOverTenBurningFrames;
  };
  for (const Case c : {Case{1, 5}, Case{5, 15}}) {
    SCOPED_TRACE("stage " + std::to_string(c.stage));
    ResetField(c.stage);
    EntityRecord& e = Place(10, 0, 290.0f, 120.0f);
    e.i[ENEMY_TIMER] = 700;
    for (int i = 0; i < 4; ++i) FireEnemyBullet(2, 100.0f + 30.0f * i, 300.0f, 0.0f, 100);
    FrameCount = 1;
    e.i[ENEMY_HP] = 0;
    UpdateEnemies();  // death: the tank's rewards, bullets into items
    ++FrameCount;
    EXPECT_EQ(Score, 1500);
    EXPECT_FLOAT_EQ(ScoreGauge, 3.0f);
    EXPECT_EQ(e.i[ENEMY_HP], -10);
    EXPECT_TRUE(LiveBullets().empty());
    EXPECT_EQ(LiveItems(), 4 + (c.stage == 5 ? 1 : 0));

    const int items = LiveItems();
    for (int frame = 0; frame < 10; ++frame) EnemyFrame();
    EXPECT_EQ(LiveItems() - items, c.itemsOverTenBurningFrames);

    // About 126 frames of burning, then 69 of fading, and the slot is free.
    int frames = 11;
    while (e.i[ENEMY_HP] > kEnemyFree && frames < 400) {
      EnemyFrame();
      ++frames;
    }
    EXPECT_GE(frames, 120 + 69);
    EXPECT_LE(frames, 132 + 69);
    EXPECT_EQ(Score, 1500);  // rewarded once
  }
}

TEST_F(TankMidBossTest, TheTankHasNoScreenBounds) {
  EntityRecord& e = Place(10, 0, 290.0f, 600.0f);
  e.i[ENEMY_TIMER] = 500;
  for (int frame = 0; frame < 5; ++frame) ScriptedFrame();
  EXPECT_EQ(e.i[ENEMY_HP], 600);
}

}  // namespace
