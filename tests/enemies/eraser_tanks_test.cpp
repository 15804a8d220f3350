// The eraser tanks: the small tank's three volleys, its roll and its turning
// turret as it leaves; the heavy tank's wait at its firing line, its spreads
// and rotary crosses and the screen it clears when destroyed; the side-view
// tank's crossing and the guns behind its centre.
#include <cmath>
#include <map>

#include "enemies/enemy_fixture.h"

namespace {

class EraserTanksTest : public EnemyTest {};

// ---- kind 19 ----

TEST_F(EraserTanksTest, SmallTankFirstVolleyComesStraightDownOnTimers1To3) {
  struct Case {
    int stage;
    size_t lastFrameBullets;  // the frame with timer 3
  };
  for (const Case c : {Case{3, 5}, Case{5, 21}}) {
    SCOPED_TRACE("stage " + std::to_string(c.stage));
    ResetField(c.stage);
    PlayerX = 100.0f;  // off to the side: the first volley ignores the player
    EntityRecord& e = Place(19, 0, 290.0f, -45.0f);
    for (int timer = 1; timer <= 3; ++timer) {
      const std::vector<Bullet> v = FrameVolley();
      ASSERT_EQ(v.size(), timer == 3 ? c.lastFrameBullets : 5u) << "timer " << timer;
      // Five-way, 18 degrees apart about straight down, from 25 pixels below.
      EXPECT_EQ(Params({v.begin(), v.begin() + 5}), (std::vector<int>{684, 702, 720, 738, 756}));
      for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(v[i].kind, 2);
        EXPECT_NEAR(v[i].speed, 50 + 3 * timer, 0.01);
        EXPECT_FLOAT_EQ(v[i].x, 290.0f);
        EXPECT_FLOAT_EQ(v[i].y, -45.0f + 1.5f * static_cast<float>(timer) + 25.0f);
      }
      if (v.size() == 21u) {
        // Stage 5: pairs 0, 6, .., 42 degrees either side at speed 59.
        for (int o = 0; o <= 7; ++o) {
          EXPECT_EQ(v[5 + 2 * o].param, 720 - 6 * o);
          EXPECT_EQ(v[6 + 2 * o].param, 720 + 6 * o);
          EXPECT_NEAR(v[5 + 2 * o].speed, 59, 0.01);
        }
      }
    }
    EXPECT_EQ(e.i[ENEMY_TIMER], 3);
  }
}

TEST_F(EraserTanksTest, SmallTankFiresThreeVolleysEachAtTheAimOfTheFrameBefore) {
  ResetField(3);
  EntityRecord& e = Place(19, 0, 290.0f, -45.0f);
  // At timer 89 the tank has rolled 79 x 1.5 + 10 x 1.25 = 131 pixels; the
  // player level with it on its left gives an aim of just over 90 degrees.
  PlayerX = 190.0f;
  PlayerY = -45.0f + 131.0f;
  std::vector<int> firingTimers;
  std::vector<Bullet> second;
  for (int frame = 1; frame <= 300; ++frame) {
    const std::vector<Bullet> v = FrameVolley();
    if (frame == 89) {
      EXPECT_FLOAT_EQ(e.f[REC_Y], PlayerY);
    }
    if (v.empty()) continue;
    firingTimers.push_back(e.i[ENEMY_TIMER]);
    if (frame >= 90 && frame <= 93) second.insert(second.end(), v.begin(), v.end());
  }
  EXPECT_EQ(firingTimers, (std::vector<int>{1, 2, 3, 90, 91, 92, 93, 180, 181, 182, 183}));
  ASSERT_EQ(second.size(), 20u);
  for (int f = 0; f < 4; ++f) {
    EXPECT_EQ(Params({second.begin() + 5 * f, second.begin() + 5 * f + 5}),
              (std::vector<int>{774, 792, 810, 828, 846}))
        << "frame " << f;
    EXPECT_NEAR(second[5 * f].speed, 50 + 3 * f, 0.01);
  }
}

TEST_F(EraserTanksTest, SmallTankRollsSlowerThenPausesTwiceWithAHop) {
  ResetField(3);
  EntityRecord& e = Place(19, 0, 290.0f, 0.0f);
  std::map<int, float> y;
  for (int frame = 1; frame <= 240; ++frame) {
    EnemyFrame();
    y[e.i[ENEMY_TIMER]] = e.f[REC_Y];
  }
  EXPECT_FLOAT_EQ(y[79], 79 * 1.5f);
  EXPECT_FLOAT_EQ(y[99], 79 * 1.5f + 20 * 1.25f);
  EXPECT_FLOAT_EQ(y[130], 79 * 1.5f + 20 * 1.25f + 31.0f);
  // Timers 141..179: 39 frames of a pixel down against half a sine wave of
  // up to two pixels up (about 51 pixels in all).
  double hop = 0.0;
  for (int k = 1; k <= 39; ++k) hop += 2.0 * std::sin(k * 4.5 * 3.141592653589793 / 180.0);
  EXPECT_NEAR(hop, 50.9, 0.05);
  EXPECT_NEAR(y[180] - y[130], 50.0 - hop, 1e-3);
  EXPECT_NEAR(y[240] - y[180], 60.0 - hop, 1e-3);
  EXPECT_LT(y[160], y[150]);  // pushed back up in the middle of the hop
}

TEST_F(EraserTanksTest, SmallTankTurretKeepsTurningAsItLeaves) {
  struct Case {
    float start;  // the angle at timer 269
    float after3;
    float after200;
  };
  const Case cases[] = {
      {-90.2f, -93.2f, -290.2f},  // aimed at a player to its right: falls for ever
      {100.0f, 97.0f, -100.0f},
      {180.5f, 180.5f, 180.5f},   // trunc 180: neither turn applies
      {200.0f, 203.0f, 359.0f},   // turns up to 360 and is turned back to 359
  };
  for (const Case& c : cases) {
    ResetField(3);
    EntityRecord& e = Place(19, 0, 290.0f, 0.0f);
    e.i[ENEMY_TIMER] = 269;
    e.f[ENEMY_ANGLE] = c.start;
    EnemyFrame();
    EnemyFrame();
    EnemyFrame();
    EXPECT_FLOAT_EQ(e.f[ENEMY_ANGLE], c.after3) << "from " << c.start;
    for (int i = 3; i < 200; ++i) {
      e.f[REC_Y] = 0.0f;  // kept on screen
      EnemyFrame();
    }
    EXPECT_NEAR(e.f[ENEMY_ANGLE], c.after200, 1e-3) << "from " << c.start;
    EXPECT_TRUE(LiveBullets().empty());  // no volleys from timer 270 on
  }
}

TEST_F(EraserTanksTest, SmallTankLeavesBelowY490AndDropsOneLargeItem) {
  ResetField(3);
  EntityRecord& e = Place(19, 0, 290.0f, 488.0f);
  e.i[ENEMY_TIMER] = 300;
  EnemyFrame();  // 489
  EXPECT_GT(e.i[ENEMY_HP], kEnemyFree);
  EnemyFrame();  // 490
  EXPECT_GT(e.i[ENEMY_HP], kEnemyFree);
  EnemyFrame();  // 491
  EXPECT_EQ(e.i[ENEMY_HP], kEnemyFree);

  ResetField(3);
  EntityRecord& shot = Place(19, 0, 290.0f, 100.0f);
  shot.i[ENEMY_TIMER] = 300;
  shot.i[ENEMY_HP] = 0;
  EnemyFrame();
  EXPECT_EQ(Score, 60);
  EXPECT_FLOAT_EQ(ScoreGauge, 2.0f);
  EXPECT_EQ(shot.i[ENEMY_HP], -31);  // the death mark, then the first fade step
  ASSERT_EQ(LiveItems(), 1);
  EXPECT_EQ(ItemKind[0], ITEM_LARGE);
  EXPECT_EQ(ItemX[0], 290.0f);
}

// ---- kind 26 ----

TEST_F(EraserTanksTest, HeavyTankHoldsItsTimerAt73UntilItStandsAtY70) {
  ResetField(5);
  EntityRecord& e = Place(26, 0, 290.0f, -40.0f);
  FrameCount = 100;  // both guns' beats fall on frames it could fire
  int frames = 0;
  while (e.f[REC_Y] < 70.0f) {
    EXPECT_EQ(e.i[ENEMY_TIMER], 73) << "y " << e.f[REC_Y];
    EnemyFrame();
    ++frames;
    ASSERT_LT(frames, 200);
  }
  // 35 frames at 2.5 px to y 47.5, one to 50, seven at 1.5 (the last one
  // 1.5 from 59) to 60.5, nineteen at 0.5 to 70.
  EXPECT_EQ(frames, 35 + 1 + 7 + 19);
  EXPECT_FLOAT_EQ(e.f[REC_Y], 70.0f);
  EXPECT_TRUE(LiveBullets().empty());
  // Standing, the clock runs; seven frames on (timer 80) the guns start.
  int firstShot = 0;
  for (int frame = 1; frame <= 12 && firstShot == 0; ++frame) {
    FrameCount = 4 * frame;  // every frame a gun beat
    if (!FrameVolley().empty()) firstShot = frame;
  }
  EXPECT_EQ(firstShot, 7);
  EXPECT_FLOAT_EQ(e.f[REC_Y], 70.0f);
}

TEST_F(EraserTanksTest, HeavyTankShotDownBeforeItStopsNeverFires) {
  ResetField(5);
  EntityRecord& e = Place(26, 0, 290.0f, -40.0f);
  for (int frame = 0; frame < 20; ++frame) EnemyFrame();
  ASSERT_LT(e.f[REC_Y], 70.0f);
  e.i[ENEMY_HP] = 0;  // shot down this frame
  for (int frame = 0; frame < 200; ++frame) EnemyFrame();
  EXPECT_EQ(e.i[ENEMY_HP], kEnemyFree);
  EXPECT_TRUE(LiveBullets().empty());
}

TEST_F(EraserTanksTest, HeavyTankFiresAimedSpreadsAndTwoCrossesTurningOppositeWays) {
  struct Case {
    int frameCount;
    std::vector<int> params;
  };
  const Case cases[] = {
      {50, {720, 720, 724, 716}},
      {4, {8, 98, 188, 278, 352, 442, 532, 622}},
      {100, {720, 720, 724, 716, 200, 290, 380, 470, 160, 250, 340, 430}},
      {184, {8, 98, 188, 278, 352, 442, 532, 622}},  // m is the frame count % 180
      {51, {}},
  };
  for (const Case& c : cases) {
    ResetField(5);
    PlayerX = 290.0f;  // straight below
    EntityRecord& e = Place(26, 0, 290.0f, 70.0f);
    e.i[ENEMY_TIMER] = 79;
    FrameCount = c.frameCount;
    const std::vector<Bullet> v = FrameVolley();
    EXPECT_EQ(Params(v), c.params) << "frame " << c.frameCount;
    for (const Bullet& b : v) {
      if (b.kind == 3) {
        EXPECT_FLOAT_EQ(b.x, 290.0f);
        EXPECT_FLOAT_EQ(b.y, 73.0f);
        EXPECT_NEAR(b.speed, 60, 0.01);
      } else {
        EXPECT_EQ(b.kind, 6);
        EXPECT_FLOAT_EQ(b.y, 140.0f);
        EXPECT_NEAR(b.speed, 50, 0.01);
      }
    }
    // The right gun's cross first, then the left's.
    if (v.size() >= 8) {
      EXPECT_FLOAT_EQ(v[v.size() - 8].x, 337.0f);
      EXPECT_FLOAT_EQ(v[v.size() - 1].x, 243.0f);
    }
  }
}

TEST_F(EraserTanksTest, DestroyedHeavyTankTurnsEveryBulletIntoAnItemAndClearsTheEffects) {
  ResetField(5);
  for (int i = 0; i < 30; ++i) FireEnemyBullet(2, 100.0f + i, 200.0f, 0.0f, 50);
  for (int i = 0; i < 5; ++i) SpawnDebris(20, 300.0f, 300.0f);
  EntityRecord& e = Place(26, 0, 290.0f, 70.0f);
  e.i[ENEMY_HP] = 0;
  FrameCount = 1;  // no gun beat
  EnemyFrame();
  EXPECT_TRUE(LiveBullets().empty());
  EXPECT_EQ(LiveItems(), 1 + 30);  // its own drop, then one per bullet
  int debris = 0;
  for (const EntityRecord& d : DebrisParticles)
    if (d.i[EFFECT_LIFE] > 0) ++debris;
  EXPECT_LE(debris, 1);  // at most the puff of its own first fade step
  EXPECT_EQ(Score, 60);
  EXPECT_EQ(e.i[ENEMY_HP], -31);
}

TEST_F(EraserTanksTest, HeavyTankIsFreedOnlyPastItsBounds) {
  struct Case {
    float x, y;
    bool freed;
  };
  const Case cases[] = {
      {20.0f, 70.0f, false}, {19.5f, 70.0f, true}, {560.0f, 70.0f, false}, {560.5f, 70.0f, true},
      {290.0f, 490.0f, false}, {290.0f, 490.5f, true},
  };
  for (const Case& c : cases) {
    ResetField(5);
    EntityRecord& e = Place(26, 0, c.x, c.y);
    e.i[ENEMY_TIMER] = 0;  // not firing
    FrameCount = 1;
    EnemyFrame();
    EXPECT_EQ(e.i[ENEMY_HP] == kEnemyFree, c.freed) << c.x << ", " << c.y;
  }
  // Above the screen: a tank placed at y -200.5 is still rolling, +2.5 a frame.
  ResetField(5);
  EntityRecord& high = Place(26, 0, 290.0f, -203.5f);
  EnemyFrame();
  EXPECT_EQ(high.i[ENEMY_HP], kEnemyFree);
}

// ---- kind 27 ----

TEST_F(EraserTanksTest, SideViewTankFiresFrom24PixelsBehindItsCentre) {
  struct Case {
    int spawnX;
    float step, gunOffset;
  };
  for (const Case c : {Case{640, -1.0f, 24.0f}, Case{-60, 1.0f, -24.0f}, Case{290, 1.0f, -24.0f}}) {
    SCOPED_TRACE("from x " + std::to_string(c.spawnX));
    ResetField(5);
    EntityRecord& e = Place(27, 0, static_cast<float>(c.spawnX), 150.0f);
    FrameCount = 0;
    const std::vector<Bullet> v = FrameVolley();
    const float x = static_cast<float>(c.spawnX) + c.step;
    EXPECT_FLOAT_EQ(e.f[REC_X], x);
    // An aimed bullet of the stream, then the fan straight down.
    ASSERT_EQ(v.size(), 6u);
    EXPECT_EQ(v[0].kind, 4);
    EXPECT_EQ(v[0].param, -1);
    EXPECT_FLOAT_EQ(v[0].x, x + c.gunOffset);
    EXPECT_FLOAT_EQ(v[0].y, 138.0f);
    EXPECT_EQ(Params({v.begin() + 1, v.end()}), (std::vector<int>{360, 362, 358, 364, 356}));
    for (size_t i = 1; i < v.size(); ++i) {
      EXPECT_EQ(v[i].kind, 8);
      EXPECT_FLOAT_EQ(v[i].x, x + c.gunOffset);
      EXPECT_FLOAT_EQ(v[i].y, 188.0f);
      EXPECT_NEAR(v[i].speed, 85, 0.01);
    }
  }
}

TEST_F(EraserTanksTest, SideViewTankStreamSpeedsUpOverTwentyFramesOfEveryFifty) {
  ResetField(5);
  EntityRecord& e = Place(27, 0, 640.0f, 150.0f);
  std::vector<int> streamSpeeds;
  int fans = 0;
  for (int frame = 0; frame < 100; ++frame) {
    FrameCount = frame;
    e.f[REC_X] = 300.0f;
    for (const Bullet& b : FrameVolley()) {
      if (b.kind == 4) streamSpeeds.push_back(static_cast<int>(std::lround(b.speed)));
      if (b.kind == 8) ++fans;
    }
  }
  std::vector<int> expected;
  for (int round = 0; round < 2; ++round)
    for (int s = 75; s <= 94; ++s) expected.push_back(s);
  EXPECT_EQ(streamSpeeds, expected);
  EXPECT_EQ(fans, 5 * 5);  // frames 0, 20, 40, 60, 80
}

TEST_F(EraserTanksTest, SideViewTankCrossesFrom640PastMinus80In721Frames) {
  ResetField(5);
  EntityRecord& e = Place(27, 0, 640.0f, 150.0f);
  int frames = 0;
  while (e.i[ENEMY_HP] > kEnemyFree && frames < 1000) {
    ResetPools();  // keeps the bullet pool from filling up
    EnemyFrame();
    ++frames;
  }
  EXPECT_EQ(frames, 721);
  EXPECT_EQ(LiveItems(), 0);
}

TEST_F(EraserTanksTest, ShotDownTanksScoreAndDrop) {
  struct Case {
    int kind, itemKind;
  };
  for (const Case c : {Case{19, ITEM_LARGE}, Case{26, ITEM_SMALL}, Case{27, ITEM_SMALL}}) {
    ResetField(5);
    EntityRecord& e = Place(c.kind, 0, 290.0f, 200.0f);
    e.i[ENEMY_HP] = 0;
    e.i[ENEMY_TIMER] = c.kind == 19 ? 300 : e.i[ENEMY_TIMER];
    FrameCount = 1;
    EnemyFrame();
    EXPECT_EQ(Score, 60) << "kind " << c.kind;
    EXPECT_FLOAT_EQ(ScoreGauge, 2.0f);
    EXPECT_EQ(e.i[ENEMY_HP], -31);
    EXPECT_EQ(ItemKind[0], c.itemKind) << "kind " << c.kind;
    // Seventy fade steps in all, then the slot is free.
    for (int frame = 1; frame < 70; ++frame) {
      e.f[REC_X] = 290.0f;
      e.f[REC_Y] = 200.0f;
      EnemyFrame();
    }
    EXPECT_EQ(e.i[ENEMY_HP], kEnemyFree) << "kind " << c.kind;
  }
}

TEST_F(EraserTanksTest, HeavyAndSideViewTanksFadeWithoutBlending) {
  struct Case {
    int kind;
    bool blends;
  };
  for (const Case c : {Case{19, true}, Case{26, false}, Case{27, false}}) {
    StartRecording();
    ResetField(5);
    EntityRecord& e = Place(c.kind, 0, 290.0f, 200.0f);
    e.i[ENEMY_HP] = -40;
    e.i[ENEMY_ALPHA] = 120;
    headless::ClearCallLog();
    EnemyFrame();
    const std::vector<std::string> blends = Calls("SetBlend");
    if (c.blends) {
      EXPECT_EQ(blends, (std::vector<std::string>{"1 120", "0 100"})) << "kind " << c.kind;
    } else {
      EXPECT_EQ(blends, (std::vector<std::string>{"0 100"})) << "kind " << c.kind;
    }
    EXPECT_FALSE(Calls("DrawImageRotated").empty());
  }
}

}  // namespace
