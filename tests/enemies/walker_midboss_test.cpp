// The walker, stage 3's mid-boss: its feet and the body that hangs from
// them, the walk and the run with their switches, the pattern-10 turret, the
// attacks of each pattern, and the collapse that ends with BulletRelease.
#include <cmath>

#include "enemies/enemy_fixture.h"
#include "enemies/midboss_state.h"

namespace {

class WalkerMidBossTest : public EnemyTest {
 protected:
  // A walker in slot 0 at x 290 whose four feet stand at `foot` (so that its
  // body hangs at y = foot - 80), in the given mode, pattern and step clock.
  static EntityRecord& PlaceWalker(int foot, int mode, int pattern, int timer) {
    ResetField(3);
    EntityRecord& e = Place(18, 0, 290.0f, static_cast<float>(foot - 80));
    e.i[ENEMY_AUX] = mode;
    e.i[ENEMY_TIMER] = timer;
    WalkerPattern = pattern;
    for (int& y : WalkerFootY) y = foot;
    return e;
  }

  static int LiveItemsOf(int itemKind) {
    int n = 0;
    for (int i = 0; i < kItemCount; ++i)
      if (ItemActive[i] > 0 && ItemKind[i] == itemKind) ++n;
    return n;
  }
};

TEST_F(WalkerMidBossTest, ItsFirstFramePlantsTheFeetAndLiftsTheBodyToMinus272Point5) {
  ResetField(3);
  BulletRelease = 1;
  WalkerPattern = 20;
  WalkerFootY[2] = 55;
  WalkerHipAngle[1] = 7;
  SpawnEnemy(290, -200, 18);
  EXPECT_EQ(BulletRelease, 0);
  EXPECT_EQ(WalkerPattern, 0);
  EXPECT_EQ(WalkerFootY[2], 0);
  EXPECT_EQ(WalkerHipAngle[1], 0);
  EnemyFrame();
  const EntityRecord& e = Enemies[0];
  // Upper feet at -260, lower at -125: (2 x -260 + 2 x -125) / 4 - 80.
  EXPECT_FLOAT_EQ(e.f[REC_Y], -272.5f);
  EXPECT_EQ(WalkerFootY[0], -259);  // carried down one pixel after the body was hung
  EXPECT_EQ(WalkerFootY[1], -259);
  EXPECT_EQ(WalkerFootY[2], -124);
  EXPECT_EQ(WalkerFootY[3], -124);
  EXPECT_EQ(e.i[ENEMY_TIMER], 1000);  // the step clock starts; no foot lifts on step 1000
  EXPECT_EQ(e.i[ENEMY_AUX], 1);
  EXPECT_EQ(e.i[ENEMY_HP], 1000);
}

TEST_F(WalkerMidBossTest, MovingEveryFootByTheSameAmountMovesTheBodyByIt) {
  float y[2];
  std::vector<int> feet[2];
  for (int shift : {0, 1}) {
    EntityRecord& e = PlaceWalker(300, 1, 0, 1100);
    const int spread[4] = {-15, 5, 12, -2};
    for (int leg = 0; leg < 4; ++leg) WalkerFootY[leg] += spread[leg] + 10 * shift;
    FrameCount = 1;
    EnemyFrame();
    y[shift] = e.f[REC_Y];
    feet[shift].assign(WalkerFootY, WalkerFootY + 4);
  }
  EXPECT_FLOAT_EQ(y[1], y[0] + 10.0f);
  EXPECT_FLOAT_EQ(y[0], 300.0f + 0.0f - 80.0f);  // the spread sums to 0
  for (int leg = 0; leg < 4; ++leg) EXPECT_EQ(feet[1][leg], feet[0][leg] + 10);
}

TEST_F(WalkerMidBossTest, WalkingItDescendsFiftyPixelsPerCycleAndRunningItClimbs) {
  struct Case {
    int mode, frames;
    float climb;  // change of y over the frames
  };
  // Walking: each foot lifts 2 px on 30 of 110 steps against 110 px of
  // carrying. Running: 3 px on 20 of every 50 steps, three steps a frame.
  for (const Case c : {Case{1, 110, 110.0f - 60.0f}, Case{3, 50, 50.0f - 3 * 60.0f}}) {
    EntityRecord& e = PlaceWalker(c.mode == 1 ? 180 : 480, c.mode, 0, 1100);
    PlayerY = 2000.0f;
    EnemyFrame();
    const float before = e.f[REC_Y];
    for (int frame = 0; frame < c.frames; ++frame) EnemyFrame();
    EXPECT_EQ(e.i[ENEMY_AUX], c.mode);
    EXPECT_FLOAT_EQ(e.f[REC_Y] - before, c.climb) << "mode " << c.mode;
  }
}

TEST_F(WalkerMidBossTest, AWalkThatTurnsIntoARunEndsItsFrameWithTwoMoreWalkingSteps) {
  EntityRecord& e = PlaceWalker(540, 1, 0, 1098);  // y 460, step 1099 ends a cycle
  FrameCount = 1;
  EnemyFrame();
  EXPECT_EQ(e.i[ENEMY_AUX], 3);
  EXPECT_EQ(e.i[ENEMY_TIMER], 1002);
  // Step 1099 lifts the lower right foot (its 29th step of the cycle); steps
  // 1001 and 1002 the upper right, its hip following: trunc(-30 sin 72).
  EXPECT_EQ(WalkerFootY[2], 540 + 1 - 2);
  EXPECT_EQ(WalkerHipAngle[2], -3);
  EXPECT_EQ(WalkerFootY[0], 540 + 1 - 2 * 2);
  EXPECT_EQ(WalkerHipAngle[0], -28);
  EXPECT_EQ(WalkerFootY[1], 541);
  EXPECT_EQ(WalkerFootY[3], 541);
}

TEST_F(WalkerMidBossTest, EachWalkEndsAtTheEndOfAStepCycle) {
  struct Case {
    int foot, pattern, timer;
    int mode;  // after the frame
  };
  const Case cases[] = {
      {540, 0, 1097, 1},   // y 460, step 1098: not the end of a cycle
      {530, 0, 1098, 1},   // y 450 is not past 450
      {531, 0, 1098, 3},
      {280, 20, 1098, 3},  // pattern 20 turns back past y 190
      {270, 20, 1098, 1},
      {280, 10, 1098, 1},
      {280, 20, 1208, 3},
  };
  for (const Case& c : cases) {
    EntityRecord& e = PlaceWalker(c.foot, 1, c.pattern, c.timer);
    FrameCount = 1;
    EnemyFrame();
    EXPECT_EQ(e.i[ENEMY_AUX], c.mode) << "foot " << c.foot << " pattern " << c.pattern;
  }
}

TEST_F(WalkerMidBossTest, ARunThatReachesTheTopSwitchesToTheNextPatternAtOnce) {
  struct Case {
    int pattern, timer;
    int nextPattern;
    float angle;
  };
  const Case cases[] = {
      {0, 1048, 10, 100.0f},  // the tracking turret starts from 100 degrees
      {0, 1047, 10, 100.0f},  // switched on the second step: no third step
      {10, 1048, 20, -1.0f},
      {20, 1048, 0, -1.0f},   // past 20 it starts again from 0
  };
  for (const Case& c : cases) {
    EntityRecord& e = PlaceWalker(100, 3, c.pattern, c.timer);  // y 20
    PlayerX = 200.0f;
    FrameCount = 1;
    EnemyFrame();
    EXPECT_EQ(WalkerPattern, c.nextPattern) << "from " << c.pattern;
    EXPECT_EQ(e.i[ENEMY_AUX], 1);
    EXPECT_EQ(e.i[ENEMY_TIMER], 1000);
    if (c.angle >= 0.0f) {
      EXPECT_FLOAT_EQ(e.f[ENEMY_ANGLE], c.angle);
    }
  }
  // Not yet at the top (y 30): it keeps running.
  EntityRecord& e = PlaceWalker(110, 3, 0, 1048);
  EnemyFrame();
  EXPECT_EQ(e.i[ENEMY_AUX], 3);
  EXPECT_EQ(e.i[ENEMY_TIMER], 1051);
}

TEST_F(WalkerMidBossTest, PatternTenTurretTurnsOnlyBelowY60AndFiresOnlyBelowY10) {
  struct Case {
    int foot;  // y = foot - 80
    int frameCount, timer;
    bool turns;
    size_t bullets;
  };
  const Case cases[] = {
      {90, 2, 1002, false, 0},     // y 10: silent and still
      {91, 2, 1004, false, 2},     // y 11: the twin swaying streams on even frames
      {91, 3, 1002, false, 1},     // odd frame: only the bouncing crumb (timer % 3 = 0)
      {140, 2, 1002, false, 3},    // y 60: all three, turret still
      {141, 2, 1004, true, 2},     // y 61: it turns
      {429, 2, 1002, true, 3},     // y 349
      {430, 2, 1002, true, 1},     // y 350: only the crumb
      {480, 2, 1002, true, 0},     // y 400: nothing
  };
  for (const Case& c : cases) {
    EntityRecord& e = PlaceWalker(c.foot, 1, 10, c.timer);
    e.f[ENEMY_ANGLE] = 100.0f;
    PlayerX = 290.0f;
    PlayerY = 470.0f;  // straight below: the turret turns toward 0
    FrameCount = c.frameCount;
    const std::vector<Bullet> v = FrameVolley();
    EXPECT_FLOAT_EQ(e.f[ENEMY_ANGLE], c.turns ? 98.5f : 100.0f) << "foot " << c.foot;
    EXPECT_EQ(v.size(), c.bullets) << "foot " << c.foot;
  }
}

TEST_F(WalkerMidBossTest, PatternTenStreamsSwayEightDegreesAboutTheTurret) {
  EntityRecord& e = PlaceWalker(280, 1, 10, 1002);  // y 200
  e.f[ENEMY_ANGLE] = 30.0f;
  PlayerX = 100.0f;  // off to the left: the turret turns up from 30
  PlayerY = 370.0f;
  FrameCount = 10;  // 3 x 10 = 30 degrees into the sway
  const std::vector<Bullet> v = FrameVolley();
  EXPECT_FLOAT_EQ(e.f[ENEMY_ANGLE], 31.5f);
  ASSERT_EQ(v.size(), 3u);
  // 31 + 720 + 8 sin 30 and 31 + 720 + 8 sin 210, the crumb between them.
  EXPECT_EQ(Params(v), (std::vector<int>{755, 0, 747}));
  EXPECT_EQ(v[0].kind, 3);
  EXPECT_EQ(v[1].kind, 50);
  EXPECT_NEAR(v[0].speed, 132, 0.01);
  EXPECT_NEAR(v[1].speed, 75, 0.01);
  // From the muzzle 25 pixels along the turret's whole degrees (31).
  const double r = 31.0 * 3.141592653589793 / 180.0;
  EXPECT_NEAR(v[0].x, 290.0 - std::sin(r) * 25.0, 1e-3);
  EXPECT_NEAR(v[0].y, 200.0 + std::cos(r) * 25.0, 1e-3);
}

TEST_F(WalkerMidBossTest, PatternZeroFansFourteenFromTheTurretAimedAtThePlayer) {
  EntityRecord& e = PlaceWalker(380, 1, 0, 1015);  // y 300, 1015 % 70 = 35
  PlayerX = 290.0f;
  PlayerY = 470.0f;
  FrameCount = 1;
  const std::vector<Bullet> v = FrameVolley();
  EXPECT_FLOAT_EQ(e.f[ENEMY_ANGLE], 0.0f);
  std::vector<int> expected;
  for (int j = 0; j <= 6; ++j) {
    expected.push_back(720 - 11 * j);
    expected.push_back(720 + 11 * j);
  }
  EXPECT_EQ(Params(v), expected);
  for (const Bullet& b : v) {
    EXPECT_EQ(b.kind, 1);
    EXPECT_NEAR(b.speed, 110, 0.01);
    EXPECT_FLOAT_EQ(b.x, 290.0f);
    EXPECT_FLOAT_EQ(b.y, 325.0f);
  }
}

TEST_F(WalkerMidBossTest, PatternZeroSwayWidensLowerOnTheScreen) {
  struct Case {
    int foot;
    int first, second;
  };
  // FrameCount 20: 60 degrees into the sway; width y x 0.12 + 40.
  const Case cases[] = {{180, 765, 674}, {300, 777, 662}, {370, 0, 0}};
  for (const Case& c : cases) {
    PlaceWalker(c.foot, 1, 0, 1001);
    PlayerY = 2000.0f;  // straight below: aim 0
    FrameCount = 20;
    const std::vector<Bullet> v = FrameVolley();
    if (c.first == 0) {
      EXPECT_TRUE(v.empty()) << "y " << c.foot - 80;  // not above y 290
      continue;
    }
    EXPECT_EQ(Params(v), (std::vector<int>{c.first, c.second})) << "y " << c.foot - 80;
  }
}

TEST_F(WalkerMidBossTest, KneeBurstsAlternateBetweenTheUpperKnees) {
  struct Case {
    int pattern, timer;
    float kneeX;
    int lastSpeed;
    int aim;  // from the knee to the ship at (290, 370), truncated
  };
  // Hips straight: the knees are 95 px out along 130 and 230 degrees from
  // x +-145 (362 and 217), at foot + 95 cos 130 - 10 (y 309). The aims:
  // atan2(61, -72) = 139.7 degrees and atan2(61, 73) = 39.9, less 90.
  const Case cases[] = {
      {0, 1100, 362.0f, 89, 49},
      {0, 1150, 217.0f, 89, -50},
      {20, 1100, 362.0f, 83, 49},
  };
  for (const Case& c : cases) {
    for (uint32_t seed : {5u, 6u}) {
      PlaceWalker(380, 1, c.pattern, c.timer);  // y 300: below the joint shots' bound
      PlayerX = 290.0f;
      PlayerY = 370.0f;
      const int g = c.aim;
      Reseed(seed);
      std::vector<int> expected;
      for (int s = 75; s <= c.lastSpeed; s += 2)
        for (int i = 0; i < 3; ++i) expected.push_back(Rand(2) + g + 719);
      Reseed(seed);
      FrameCount = 1;
      const std::vector<Bullet> v = FrameVolley();
      EXPECT_EQ(Params(v), expected) << "pattern " << c.pattern << " timer " << c.timer;
      for (size_t i = 0; i < v.size(); ++i) {
        EXPECT_EQ(v[i].kind, 4);
        EXPECT_FLOAT_EQ(v[i].x, c.kneeX);
        EXPECT_FLOAT_EQ(v[i].y, 309.0f);
        EXPECT_NEAR(v[i].speed, 75 + 2 * static_cast<int>(i / 3), 0.01);
      }
    }
  }
}

TEST_F(WalkerMidBossTest, PatternTwentyFiresAimedTriplesFromTheLowerJoints) {
  struct Case {
    int timer;
    float x;
    size_t bullets;
  };
  // y 170, lower feet 251 after the carry: joint y 251 x 0.7 + 170 x 0.3 - 80.
  for (const Case c : {Case{1020, 318.0f, 3}, Case{1110, 262.0f, 3}, Case{1021, 0.0f, 0}}) {
    PlaceWalker(250, 1, 20, c.timer);
    FrameCount = 1;
    const std::vector<Bullet> v = FrameVolley();
    ASSERT_EQ(v.size(), c.bullets) << "timer " << c.timer;
    for (size_t i = 0; i < v.size(); ++i) {
      EXPECT_EQ(v[i].kind, 1);
      EXPECT_EQ(v[i].param, -1);
      EXPECT_FLOAT_EQ(v[i].x, c.x);
      EXPECT_NEAR(v[i].y, 251 * 0.7 + 170 * 0.3 - 80, 1e-3);
      EXPECT_NEAR(v[i].speed, 180 + 8 * static_cast<int>(i), 0.01);
    }
  }
}

TEST_F(WalkerMidBossTest, RunningStreamsSweepApartByAboutTwoDegreesAFrame) {
  struct Case {
    int pattern;
    int kind;
    std::vector<int> params;  // the pair of the 1st and the 11th frame
  };
  // w grows by 3 steps x 0.72 (pattern 0) or x 0.7 (pattern 10) each frame.
  const Case cases[] = {
      {0, 2, {680, 760, 658, 781}},
      {10, 50, {}},  // these crumbs keep no angle to read back
  };
  for (const Case& c : cases) {
    EntityRecord& e = PlaceWalker(280, 3, c.pattern, 1000);  // y 200
    std::vector<int> params;
    std::vector<float> sweeps;
    for (int frame = 0; frame <= 10; ++frame) {
      FrameCount = 12 * frame;  // a beat of both patterns
      const int timer = e.i[ENEMY_TIMER];
      const std::vector<Bullet> v = FrameVolley();
      ASSERT_EQ(v.size(), 2u) << "frame " << frame;
      EXPECT_EQ(v[0].kind, c.kind);
      if (frame == 0 || frame == 10) {
        params.push_back(v[0].param);
        params.push_back(v[1].param);
      }
      EXPECT_FLOAT_EQ(v[0].x, 290.0f);
      EXPECT_FLOAT_EQ(v[0].y, e.f[REC_Y] + 10.0f);
      EXPECT_EQ(timer, 1000 + 3 * frame);
    }
    if (c.pattern == 0) {
      EXPECT_EQ(params, c.params);
    } else {
      EXPECT_FLOAT_EQ(e.f[ENEMY_ANGLE], 100.0f);  // held for the walk to come
    }
  }
}

TEST_F(WalkerMidBossTest, RunningPatternTenFiresOnlyBelowY120AndMoreOftenNearIt) {
  struct Case {
    int foot;
    int frameCount;
    bool fires;
  };
  const Case cases[] = {
      {200, 4, false},  // y 120
      {201, 2, true},   // y 121: every even frame up to y 150
      {230, 2, true},
      {231, 2, false},  // below 150: every fourth frame
      {231, 4, true},
  };
  for (const Case& c : cases) {
    PlaceWalker(c.foot, 3, 10, 1000);
    FrameCount = c.frameCount;
    EXPECT_EQ(FrameVolley().size(), c.fires ? 2u : 0u) << "y " << c.foot - 80 << " frame " << c.frameCount;
  }
}

TEST_F(WalkerMidBossTest, RunningPatternTwentyScattersCrawlingLeadsAboveY40) {
  struct Case {
    int foot, frameCount;
    size_t bullets;
  };
  // One more on even frames than the three of every frame.
  for (const Case c : {Case{200, 2, 4}, Case{200, 3, 3}, Case{120, 2, 0}, Case{121, 3, 3}}) {
    PlaceWalker(c.foot, 3, 20, 1000);
    FrameCount = c.frameCount;
    const std::vector<Bullet> v = FrameVolley();
    ASSERT_EQ(v.size(), c.bullets) << "y " << c.foot - 80 << " frame " << c.frameCount;
    for (const Bullet& b : v) {
      EXPECT_EQ(b.kind, 44);
      EXPECT_GE(b.param, 630);
      EXPECT_LE(b.param, 810);
      EXPECT_NEAR(b.speed, 22, 0.01);
    }
  }
}

TEST_F(WalkerMidBossTest, CollapseShowersMediumItemsAndReleasesTheBonusWavesInItsLastFrame) {
  EntityRecord& e = PlaceWalker(80, 1, 0, 1001);  // y 0: no attack in the frame it dies
  e.i[ENEMY_HP] = 0;
  for (int i = 0; i < 12; ++i) FireEnemyBullet(2, 100.0f, 100.0f + i, 0.0f, 50);
  FrameCount = 0;
  EnemyFrame();
  EXPECT_EQ(Score, 60);
  EXPECT_TRUE(LiveBullets().empty());
  EXPECT_EQ(LiveItemsOf(ITEM_SMALL), 12 + 1);  // the bullets, then its own drop
  int frames = 1;
  while (e.i[ENEMY_HP] > kEnemyFree && frames < 400) {
    EXPECT_EQ(BulletRelease, 0) << "frame " << frames;
    EXPECT_GE(e.i[ENEMY_HP], -99);
    EnemyFrame();
    ++frames;
  }
  // hp -30 to -96, one every third frame from the death frame's FrameCount 0.
  EXPECT_EQ(frames, 3 * 65 + 1);
  EXPECT_EQ(BulletRelease, 1);
  // One medium item on each of the 98 even frames, two on the 29 even frames
  // while hp is still -49 or above (FrameCount 0..56).
  EXPECT_EQ(LiveItemsOf(ITEM_MEDIUM), 98 + 29);
  EXPECT_EQ(e.i[ENEMY_ALPHA], 255 - 40);  // one step on every fifth frame
}

TEST_F(WalkerMidBossTest, CollapsingWalkerSinksAndFadesAsItsLegsSag) {
  EntityRecord& e = PlaceWalker(200, 1, 0, 1001);
  e.i[ENEMY_HP] = -40;
  FrameCount = 28;  // % 14 = 0 and % 3 = 1
  StartRecording();
  e.i[ENEMY_ALPHA] = 200;
  EnemyFrame();
  // Drawn translucent: every part between one blend pair.
  const std::vector<std::string> blends = Calls("SetBlend");
  ASSERT_FALSE(blends.empty());
  EXPECT_EQ(blends.front(), "1 200");
  EXPECT_EQ(Calls("DrawImageRotated").size(), 4u * 2 + 4 + 1 + 1);
  EXPECT_EQ(WalkerHipAngle[0], 1);  // FrameCount % 14 = 0: the upper right leg
  EXPECT_EQ(WalkerHipAngle[1], 0);
  // Not a frame with FrameCount % 3 = 2: the feet carry it down.
  for (int leg = 0; leg < 4; ++leg) EXPECT_EQ(WalkerFootY[leg], 201);
  EXPECT_EQ(e.i[ENEMY_ALPHA], 200);
  FrameCount = 30;
  EnemyFrame();
  EXPECT_EQ(e.i[ENEMY_ALPHA], 199);
  EXPECT_NEAR(e.f[ENEMY_SCALE], 1.0 - 2 * 0.0003, 1e-6);
}

}  // namespace
