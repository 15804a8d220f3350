// The pencil batteries and turrets: spirals from the pencil tip, the bundle's
// double spiral and screen clear, the emplacement's slide and bursts, and the
// tape turret's swinging triples.
#include <cmath>

#include "enemies/enemy_fixture.h"

namespace {

using PencilBatteriesTest = EnemyTest;

constexpr double kDegree = 3.141592653589793 / 180.0;

TEST_F(PencilBatteriesTest, SpinningPencilApproachesThenSpraysASpiralFromItsTurningTip) {
  struct Case {
    int stage;
    float approach;
    int streams;
    double turnDegrees;
  };
  const Case cases[] = {
      {1, 3.0f, 1, 4.0}, {2, 3.0f, 1, 4.0}, {3, 3.0f, 1, 4.0}, {4, 8.0f, 2, 7.0}, {5, 3.0f, 1, 4.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("stage " + std::to_string(c.stage));
    ResetField(c.stage);
    EntityRecord& e = Place(2, 0, 250.0f, 40.0f);
    EnemyFrame();
    EXPECT_FLOAT_EQ(e.f[REC_Y], 40.0f + c.approach);
    EXPECT_TRUE(LiveBullets().empty());

    e.f[REC_Y] = 100.0f;
    e.i[ENEMY_TIMER] = 1;
    for (int frame = 0; frame < 3; ++frame) {
      ResetPools();
      const float angle = e.f[ENEMY_ANGLE];
      const float x = e.f[REC_X], y = e.f[REC_Y];
      const int fc = FrameCount;
      EnemyFrame();
      const std::vector<Bullet> bullets = LiveBullets();
      ASSERT_EQ(bullets.size(), static_cast<size_t>(c.streams));
      // The tip lies 105 pixels along the picture's angle; at spawn straight below.
      EXPECT_NEAR(bullets[0].x, x + std::sin(angle) * 105.0, 1e-3);
      EXPECT_NEAR(bullets[0].y, y - std::cos(angle) * 105.0, 1e-3);
      EXPECT_EQ(bullets[0].param, (fc % 20) * 18);
      EXPECT_NEAR(bullets[0].speed, 55.0f, 0.01);
      if (c.streams == 2) {
        EXPECT_EQ(bullets[1].param, (fc % 24) * 15 + 120);
        EXPECT_NEAR(bullets[1].speed, 80.0f, 0.01);
      }
      EXPECT_NEAR(e.f[ENEMY_ANGLE] - angle, c.turnDegrees * kDegree, 1e-5);
    }
  }
  // At spawn the tip is straight below the centre.
  ResetField(1);
  EntityRecord& e = Place(2, 0, 250.0f, 100.0f);
  e.i[ENEMY_TIMER] = 1;
  EnemyFrame();
  ASSERT_EQ(LiveBullets().size(), 1u);
  EXPECT_NEAR(LiveBullets()[0].x, 250.0f, 1e-3);
  EXPECT_NEAR(LiveBullets()[0].y, 205.0f, 1e-3);
}

TEST_F(PencilBatteriesTest, SpinningPencilShiversInPlaceSinksAfter400AndLeavesAt600) {
  struct Case {
    int timer;
    float drift;  // over six frames
    size_t bullets;
  };
  for (const Case c : {Case{100, 0.0f, 6}, Case{400, 6.0f, 6}, Case{600, 18.0f, 0}}) {
    ResetField(1);
    EntityRecord& e = Place(2, 0, 250.0f, 150.0f);
    e.i[ENEMY_TIMER] = c.timer;
    for (int frame = 0; frame < 6; ++frame) EnemyFrame();
    EXPECT_FLOAT_EQ(e.f[REC_Y], 150.0f + c.drift) << "timer " << c.timer;
    EXPECT_EQ(LiveBullets().size(), c.bullets) << "timer " << c.timer;
  }
}

TEST_F(PencilBatteriesTest, PencilBundleFiresItsDoubleSpiralOnTheFramesOfItsStage) {
  struct Case {
    int stage;
    int frame;
    int speed;  // 0: nothing
  };
  const Case cases[] = {
      {1, 0, 0},   {1, 1, 100}, {2, 2, 0},   {2, 3, 100}, {3, 0, 100},  {3, 1, 100},
      {4, 0, 150}, {4, 1, 0},   {4, 6, 150}, {5, 4, 100}, {5, 7, 100}, {5, 18, 100},
  };
  for (const Case& c : cases) {
    ResetField(c.stage);
    FrameCount = c.frame;
    EntityRecord& e = Place(3, 0, 250.0f, 150.0f);
    e.i[ENEMY_TIMER] = 10;
    UpdateEnemies();
    const std::vector<Bullet> bullets = LiveBullets();
    SCOPED_TRACE("stage " + std::to_string(c.stage) + " frame " + std::to_string(c.frame));
    if (c.speed == 0) {
      EXPECT_TRUE(bullets.empty());
      continue;
    }
    ASSERT_EQ(bullets.size(), 2u);
    const int m = c.frame % 20;
    EXPECT_EQ(bullets[0].param, 18 * m);
    EXPECT_EQ(bullets[1].param, 18 * m + 180);
    for (const Bullet& b : bullets) {
      EXPECT_EQ(b.kind, 1);
      EXPECT_NEAR(b.speed, c.speed, 0.01);
      EXPECT_NEAR(b.y, 150.0f + 105.0f, 1e-2);  // the tip straight below at spawn
    }
  }
}

TEST_F(PencilBatteriesTest, PencilBundleApproachesAlikeEverywhereAndTurnsFasterOnStageFour) {
  struct Case {
    int stage;
    double turnDegrees;  // per firing frame, whether it fires or not
  };
  for (const Case c : {Case{1, 3.0}, Case{3, 3.0}, Case{4, 5.0}, Case{5, 3.0}}) {
    SCOPED_TRACE("stage " + std::to_string(c.stage));
    ResetField(c.stage);
    EntityRecord& e = Place(3, 0, 250.0f, 40.0f);
    EnemyFrame();
    EXPECT_FLOAT_EQ(e.f[REC_Y], 43.0f);  // no stage 4 extra, unlike the single pencil
    e.f[REC_Y] = 100.0f;
    for (int frame = 0; frame < 2; ++frame) {  // one even and one odd frame
      const float angle = e.f[ENEMY_ANGLE];
      EnemyFrame();
      EXPECT_NEAR(e.f[ENEMY_ANGLE] - angle, c.turnDegrees * kDegree, 1e-5) << "frame " << frame;
    }
  }
}

TEST_F(PencilBatteriesTest, DestroyingThePencilBundleTurnsEveryBulletIntoAnItem) {
  for (int i = 0; i < 5; ++i) FireEnemyBullet(2, 100.0f + 20.0f * i, 200.0f, 0.0f, 100);
  EntityRecord& e = Place(3, 0, 250.0f, 50.0f);  // still approaching: it fires nothing
  e.i[ENEMY_HP] = 0;
  EnemyFrame();
  EXPECT_TRUE(LiveBullets().empty());
  EXPECT_EQ(LiveItems(), 6);  // five bullets and its own item
  EXPECT_EQ(Score, 300);
  EXPECT_FLOAT_EQ(ScoreGauge, 10.0f);
  EXPECT_EQ(e.i[ENEMY_HP], -31);
}

TEST_F(PencilBatteriesTest, RewardsOfThePencilsAndTurrets) {
  struct Case {
    int kind, score;
    int items;
    int itemKind;
  };
  const Case cases[] = {{2, 300, 3, ITEM_MEDIUM}, {14, 60, 1, ITEM_LARGE}, {24, 60, 1, ITEM_SMALL}};
  for (const Case& c : cases) {
    ResetField(1);
    EntityRecord& e = Place(c.kind, 0, 250.0f, 150.0f);
    e.i[ENEMY_HP] = 0;
    EnemyFrame();
    EXPECT_EQ(Score, c.score) << "kind " << c.kind;
    EXPECT_FLOAT_EQ(ScoreGauge, 2.0f) << "kind " << c.kind;
    EXPECT_EQ(LiveItems(), c.items) << "kind " << c.kind;
    EXPECT_EQ(ItemKind[0], c.itemKind) << "kind " << c.kind;
    EXPECT_EQ(e.i[ENEMY_HP], -31) << "kind " << c.kind;
  }
}

TEST_F(PencilBatteriesTest, GunEmplacementSlidesInForTheFirst229FramesThenSinks) {
  struct Case {
    float x;
    float stopX;
    int spread;  // the aimed line's random spread, either way
  };
  for (const Case c : {Case{670.0f, 441.0f, 2}, Case{-90.0f, 139.0f, 4}}) {
    SCOPED_TRACE("from x " + std::to_string(c.x));
    ResetField(1);
    EntityRecord& e = Place(14, 0, c.x, 50.0f);
    int bullets = 0;
    int lastFiringTimer = 0;
    for (int frame = 1; frame <= 480; ++frame) {
      const float x = e.f[REC_X], y = e.f[REC_Y];
      ResetPools();
      EnemyFrame();
      if (frame <= 229) {
        EXPECT_FLOAT_EQ(e.f[REC_Y], 50.0f);
      }
      for (const Bullet& b : LiveBullets()) {
        ++bullets;
        lastFiringTimer = e.i[ENEMY_TIMER];
        // The line to the ship from one pixel under the gun, in bullet
        // degrees (0 straight down, the game's 3.1415 for pi), truncated.
        const int d = static_cast<int>(std::atan2(double{PlayerY} - (y + 1.0), double{PlayerX} - x) * 180.0 / 3.1415 - 90.0);
        EXPECT_LE(std::abs(b.param - (d + 720)), c.spread) << "frame " << frame;
        EXPECT_NEAR(b.speed, (e.i[ENEMY_TIMER] % 50) * 3 + 200, 0.01);
        EXPECT_EQ(b.kind, 1);
      }
      if (frame == 229) {
        EXPECT_FLOAT_EQ(e.f[REC_X], c.stopX);
      }
    }
    EXPECT_FLOAT_EQ(e.f[REC_X], c.stopX);
    EXPECT_FLOAT_EQ(e.f[REC_Y], 50.0f + (480 - 229));
    // Aimed bullets on timers 1..10, then eleven every 50 frames, until it
    // sinks to y 280 at timer 459.
    EXPECT_EQ(lastFiringTimer, 458);
    EXPECT_EQ(bullets, 10 + 8 * 11 + 9);
  }
}

TEST_F(PencilBatteriesTest, TapeTurretSlowsIntoPlaceThenFiresTriplesOnEvenFrames) {
  struct Arrival {
    float y, after;
  };
  for (const Arrival a : {Arrival{0.0f, 2.5f}, Arrival{75.0f, 76.5f}, Arrival{85.0f, 85.5f}}) {
    ResetField(4);
    EntityRecord& e = Place(24, 0, 290.0f, a.y);
    EnemyFrame();
    EXPECT_FLOAT_EQ(e.f[REC_Y], a.after);
    EXPECT_EQ(e.i[ENEMY_TIMER], -1);
    EXPECT_TRUE(LiveBullets().empty());
  }

  ResetField(4);
  EntityRecord& e = Place(24, 0, 290.0f, 90.0f);
  EnemyFrame();  // timer 0: swings 4 degrees, aims from the muzzle, fires
  ASSERT_EQ(e.i[ENEMY_TIMER], 0);
  const double a = DegToRad(4.0f);
  const float mx = static_cast<float>(290.0 - std::sin(a) * 47.0);
  const float my = static_cast<float>(90.0 + std::cos(a) * 47.0);
  // From the muzzle at (286.7, 136.9) the ship at (290, 370) is 0.8 degrees
  // short of straight down: the aim truncates to 0.
  const int aim = 0;
  EXPECT_NEAR(mx, 286.72f, 0.01f);
  EXPECT_NEAR(my, 136.89f, 0.01f);
  EXPECT_EQ(e.i[ENEMY_AUX], aim);
  std::vector<Bullet> bullets = LiveBullets();
  ASSERT_EQ(bullets.size(), 3u);
  EXPECT_EQ(bullets[0].param, (aim + 3600) % 360);
  EXPECT_EQ(bullets[1].param, (aim + 3624) % 360);
  EXPECT_EQ(bullets[2].param, (aim + 3576) % 360);
  EXPECT_NEAR(bullets[0].x, mx, 1e-3);
  EXPECT_EQ(bullets[0].kind, 32);

  // The player moves away: the triples keep the old line until timer 40.
  PlayerX = 500.0f;
  PlayerY = 100.0f;
  for (int frame = 1; frame < 40; ++frame) {
    ResetPools();
    EnemyFrame();
    bullets = LiveBullets();
    if (FrameCount % 2 == 0) {  // the frame just run was odd
      EXPECT_TRUE(bullets.empty()) << "frame " << frame;
    } else {
      ASSERT_EQ(bullets.size(), 3u) << "frame " << frame;
      EXPECT_EQ(bullets[0].param, (aim + 3600) % 360) << "frame " << frame;
    }
  }
  ResetPools();
  EnemyFrame();  // timer 40: re-aimed
  EXPECT_NE(e.i[ENEMY_AUX], aim);
  ASSERT_EQ(LiveBullets().size(), 3u);
  EXPECT_EQ(LiveBullets()[0].param, (e.i[ENEMY_AUX] + 3600) % 360);
}

TEST_F(PencilBatteriesTest, TapeTurretSwingsForSeventyFramesEachWay) {
  EntityRecord& e = Place(24, 0, 290.0f, 90.0f);
  for (int frame = 0; frame < 70; ++frame) EnemyFrame();
  EXPECT_FLOAT_EQ(e.f[ENEMY_ANGLE], 280.0f);
  for (int frame = 0; frame < 70; ++frame) EnemyFrame();
  EXPECT_FLOAT_EQ(e.f[ENEMY_ANGLE], 0.0f);
}

}  // namespace
