// The large fighter: its swoop in from either side, the unbreakable settling
// frames, the wing bursts and nose streams, the climb away and its death.
#include <cmath>
#include <map>

#include "enemies/enemy_fixture.h"

namespace {

constexpr double kPi = 3.141592653589793;

class LargeFighterTest : public EnemyTest {
 protected:
  // Seeds the random numbers so that the next frame of drift leaves vx alone
  // (both of its one-in-eleven draws miss).
  void SeedForNoDrift() {
    for (uint32_t seed = 1;; ++seed) {
      Reseed(seed);
      const int a = Rand(10), b = Rand(10);
      if (a != 0 && b != 0) {
        Reseed(seed);
        return;
      }
    }
  }

  // A fighter hovering at rest at (x, y) with the given timer before its frame.
  static EntityRecord& Hovering(float x, float y, int timer) {
    EntityRecord& e = Place(15, 0, x, y);
    e.i[ENEMY_TIMER] = timer;
    e.f[ENEMY_VX] = 0.0f;
    e.f[ENEMY_VY] = 0.0f;
    e.f[ENEMY_ANGLE] = 0.0f;
    return e;
  }

  static int Aim(double fromX, double fromY) {
    return static_cast<int>(std::atan2(PlayerY - fromY, PlayerX - fromX) * 180.0 / 3.1415 - 90.0 + 360.0);
  }

  static int MediumItems() {
    int n = 0;
    for (int i = 0; i < kItemCount; ++i)
      if (ItemActive[i] > 0 && ItemKind[i] == ITEM_MEDIUM) ++n;
    return n;
  }
};

TEST_F(LargeFighterTest, SwoopsInTurnsBackInsideTheMiddleThirdAndSettlesAfter145Frames) {
  struct Case {
    int spawnX;
    float endLow, endHigh;
  };
  for (const Case c : {Case{-110, 180.0f, 200.0f}, Case{690, 380.0f, 400.0f}}) {
    SCOPED_TRACE("from x " + std::to_string(c.spawnX));
    ResetField(2);
    EntityRecord& e = Place(15, 0, static_cast<float>(c.spawnX), 220.0f);
    int frames = 0;
    float nearest = c.spawnX < 290 ? -1000.0f : 1000.0f;
    float highest = 220.0f;
    while (e.i[ENEMY_TIMER] < 1000 && frames < 400) {
      EnemyFrame();
      ++frames;
      nearest = c.spawnX < 290 ? std::max(nearest, e.f[REC_X]) : std::min(nearest, e.f[REC_X]);
      highest = std::min(highest, e.f[REC_Y]);
    }
    EXPECT_EQ(frames, 145);
    EXPECT_EQ(e.i[ENEMY_TIMER], 1051);  // settled, and the first main frame already ran
    EXPECT_GT(e.f[REC_X], c.endLow);
    EXPECT_LT(e.f[REC_X], c.endHigh);
    // It never crosses the centre line, climbs to about y 88 and sinks again.
    if (c.spawnX < 290) {
      EXPECT_LT(nearest, 290.0f);
    } else {
      EXPECT_GT(nearest, 290.0f);
    }
    EXPECT_NEAR(highest, 88.0f, 2.0f);
    EXPECT_NEAR(e.f[REC_Y], 106.0f, 2.0f);
  }
}

TEST_F(LargeFighterTest, TheFrameThatEndsTheEntryAlsoRunsTheMainPhases) {
  Reseed(5);
  const int stop = Rand(10), drift = Rand(10);
  const int newVx = drift == 0 ? Rand(8) : -1;
  Reseed(5);
  ResetField(2);
  EntityRecord& e = Place(15, 0, 200.0f, 100.0f);
  e.f[ENEMY_VX] = -0.95f;
  e.f[ENEMY_VY] = 0.2f;
  UpdateEnemies();
  // Entry: vx -1.05 ends the swoop; x moves by half of it. Then the drift
  // draws, and x moves by 0.4 of the new vx.
  float vx = static_cast<float>(-0.95f - 0.1);
  float x = static_cast<float>(200.0f + vx * 0.5);
  if (stop == 0) vx = 0.0f;
  if (drift == 0) vx = static_cast<float>((newVx - 4) * 0.25);
  x = static_cast<float>(x + vx * 0.4);
  EXPECT_FLOAT_EQ(e.f[REC_X], x);
  EXPECT_FLOAT_EQ(e.f[ENEMY_VX], vx);
  EXPECT_EQ(e.i[ENEMY_TIMER], 1051);
}

TEST_F(LargeFighterTest, CannotBeDestroyedWhileSettling) {
  struct Case {
    int stage, timer, hp;
    bool dies;
  };
  const Case cases[] = {
      {5, 1050, 80, false},  // stage 5's 80 hit points become 100
      {2, 1055, 0, false},   // shot down while settling: refilled before the death test
      {2, 1059, 0, false},
      {2, 1060, 0, true},
  };
  for (const Case& c : cases) {
    ResetField(c.stage);
    EntityRecord& e = Hovering(290.0f, 80.0f, c.timer);
    e.i[ENEMY_HP] = c.hp;
    UpdateEnemies();
    const std::string trace = "timer " + std::to_string(c.timer);
    if (c.dies) {
      EXPECT_EQ(Score, 60) << trace;
      EXPECT_EQ(e.i[ENEMY_HP], -31) << trace;
    } else {
      EXPECT_EQ(Score, 0) << trace;
      EXPECT_EQ(e.i[ENEMY_HP], 100) << trace;
    }
  }
}

TEST_F(LargeFighterTest, WingBurstsAimFromTheirOwnPoints) {
  SeedForNoDrift();
  ResetField(2);
  PlayerX = 350.0f;
  PlayerY = 400.0f;
  Hovering(290.0f, 80.0f, 1080);  // n = 0
  UpdateEnemies();
  const std::vector<Bullet> b = LiveBullets();
  ASSERT_EQ(b.size(), 6u);
  // Bank 0: W+ 50 pixels to the left of a point 50 below the centre, W- to the right.
  const double wPlusX = 290.0 - 50.0, wMinusX = 290.0 + 50.0, wingY = 80.0 + 50.0;
  const int gPlus = Aim(wPlusX, wingY + std::cos(50.0 * kPi / 180.0) * 50.0);  // about 32 below the gun
  const int gMinus = Aim(wMinusX, wingY);
  const int spread[3] = {0, 25, -25};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(b[i].kind, 8);
    EXPECT_NEAR(b[i].x, wPlusX, 1e-3);
    EXPECT_NEAR(b[i].y, wingY, 1e-3);
    EXPECT_EQ(b[i].param, gPlus + spread[i]);
    EXPECT_NEAR(b[3 + i].x, wMinusX, 1e-3);
    EXPECT_EQ(b[3 + i].param, gMinus + spread[i]);
    EXPECT_NEAR(b[i].speed, 100.0f, 0.01);
  }
  EXPECT_NE(gPlus, gMinus);
}

TEST_F(LargeFighterTest, ThreeBurstsAtFallingSpeedsWithStageFivePairsFollowing) {
  struct Case {
    int stage;
    int bullets;  // over timer 1060..1129
  };
  for (const Case c : {Case{2, 3 * 4 * 6}, Case{5, 3 * 4 * 6 + 3 * 4 * 4}}) {
    SCOPED_TRACE("stage " + std::to_string(c.stage));
    ResetField(c.stage);
    EntityRecord& e = Hovering(290.0f, 80.0f, 1060);
    std::map<int, int> bySpeed;
    std::vector<int> firingTimers;
    for (int frame = 0; frame < 70; ++frame) {
      const int timer = e.i[ENEMY_TIMER];
      const size_t before = LiveBullets().size();
      EnemyFrame();
      const std::vector<Bullet> all = LiveBullets();
      if (all.size() > before) firingTimers.push_back(timer);
      for (size_t i = before; i < all.size(); ++i) ++bySpeed[static_cast<int>(std::lround(all[i].speed))];
    }
    EXPECT_EQ(static_cast<int>(LiveBullets().size()), c.bullets);
    EXPECT_EQ(bySpeed[100], 18);
    EXPECT_EQ(bySpeed[88], 18);
    if (c.stage == 5) {
      EXPECT_EQ(bySpeed[84], 12);
      EXPECT_EQ(bySpeed[72], 12);
      EXPECT_EQ(firingTimers.size(), 24u);
    } else {
      EXPECT_EQ(firingTimers, (std::vector<int>{1060, 1061, 1062, 1063, 1080, 1081, 1082, 1083, 1100, 1101, 1102,
                                                1103}));
    }
  }
}

TEST_F(LargeFighterTest, NoseStreamsSwingAboutItsHeadingOnEvenTimerFrames) {
  struct Case {
    int stage, timer, frame;
    std::vector<int> params;
    std::vector<int> speeds;
  };
  const Case cases[] = {
      {2, 1130, 30, {810, 630}, {50, 50}},  // 3 x 30 = 90 degrees: the full swing
      {2, 1131, 30, {}, {}},
      {2, 1125, 30, {}, {}},                // the pause
      {2, 1200, 0, {720, 720}, {50, 50}},
      {5, 1130, 30, {810, 630, 800, 640}, {57, 57, 45, 45}},
  };
  for (const Case& c : cases) {
    SeedForNoDrift();
    ResetField(c.stage);
    Hovering(290.0f, 80.0f, c.timer);
    FrameCount = c.frame;
    UpdateEnemies();
    const std::vector<Bullet> b = LiveBullets();
    ASSERT_EQ(b.size(), c.params.size()) << "timer " << c.timer;
    for (size_t i = 0; i < b.size(); ++i) {
      EXPECT_EQ(b[i].kind, 7);
      EXPECT_EQ(b[i].param, c.params[i]);
      EXPECT_NEAR(b[i].speed, c.speeds[i], 0.01);
      EXPECT_NEAR(b[i].x, 290.0f, 1e-3);  // the nose, 43 below the centre
      EXPECT_NEAR(b[i].y, 123.0f, 1e-3);
    }
  }
}

TEST_F(LargeFighterTest, LeavesUpwardAndIsFreedPastYMinus200WithOneMoreFadeStep) {
  ResetField(2);
  EntityRecord& e = Hovering(290.0f, -199.0f, 1600);
  e.f[ENEMY_VY] = -2.0f;
  FrameCount = 8;
  EnemyFrame();  // y -199.8: still on
  EXPECT_EQ(e.i[ENEMY_HP], 100);
  EXPECT_NEAR(e.f[ENEMY_VY], -2.2f, 1e-6);
  EnemyFrame();  // FrameCount 9: past -200, freed, and the fade step drops a medium item
  EXPECT_EQ(e.i[ENEMY_HP], -101);
  EXPECT_EQ(MediumItems(), 1);
  EXPECT_EQ(Score, 0);
}

TEST_F(LargeFighterTest, LeavingItTurnsAwayFromTheCentreLine) {
  struct Case {
    float x;
    float vxAfter;
  };
  for (const Case c : {Case{200.0f, -0.1f}, Case{300.0f, 0.1f}}) {
    ResetField(2);
    EntityRecord& e = Hovering(c.x, 60.0f, 1500);
    UpdateEnemies();
    EXPECT_NEAR(e.f[ENEMY_VX], c.vxAfter, 1e-6);
    EXPECT_NEAR(e.f[ENEMY_VY], -0.2f, 1e-6);
    EXPECT_NEAR(e.f[ENEMY_ANGLE], c.vxAfter < 0 ? -0.5f : 0.5f, 1e-6);
  }
}

TEST_F(LargeFighterTest, DestroyedItDropsAMediumItemAndAnotherEveryNinthFadeFrame) {
  ResetField(2);
  EntityRecord& e = Hovering(290.0f, 80.0f, 1200);
  e.i[ENEMY_HP] = 0;
  FrameCount = 1;
  EnemyFrame();
  EXPECT_EQ(Score, 60);
  EXPECT_FLOAT_EQ(ScoreGauge, 2.0f);
  EXPECT_EQ(e.i[ENEMY_HP], -31);
  EXPECT_EQ(MediumItems(), 1);
  int frames = 1;
  while (e.i[ENEMY_HP] > kEnemyFree && frames < 200) {
    EnemyFrame();
    ++frames;
  }
  EXPECT_EQ(frames, 70);
  // Fade frames at FrameCount 1..70: 9, 18, .., 63 drop one each.
  EXPECT_EQ(MediumItems(), 1 + 7);
  EXPECT_NEAR(e.f[ENEMY_SCALE], 1.0f - 70 * 0.01f, 1e-4);
}

}  // namespace
