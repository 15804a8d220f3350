// The desk stationery: the desk sharpener's scissor stream and handle shots,
// the blackboard eraser's chalk bursts, the colour pencils' sweeps and lines,
// the stapler's clusters, and the slow fade that the first three share.
#include <cmath>
#include <map>
#include <set>

#include "enemies/enemy_fixture.h"

namespace {

class DeskStationeryTest : public EnemyTest {
 protected:
  static int LiveItemsOf(int itemKind) {
    int n = 0;
    for (int i = 0; i < kItemCount; ++i)
      if (ItemActive[i] > 0 && ItemKind[i] == itemKind) ++n;
    return n;
  }

  // The velocity of a live bullet, by slot.
  static std::pair<float, float> Velocity(int slot) {
    return {EnemyBullets[slot].f[BULLET_VX], EnemyBullets[slot].f[BULLET_VY]};
  }
};

// ---- kind 20: desk sharpener ----

TEST_F(DeskStationeryTest, SharpenerWaitsUntilY5ThenFiresTheScissorPairOnIts116thFrame) {
  ResetField(3);
  EntityRecord& e = Place(20, 0, 410.0f, -110.0f);
  for (int frame = 1; frame <= 115; ++frame) {
    EXPECT_TRUE(FrameVolley().empty()) << "frame " << frame;
    EXPECT_EQ(e.i[ENEMY_TIMER], 0) << "frame " << frame;
  }
  EXPECT_FLOAT_EQ(e.f[REC_Y], 5.0f);
  const int aim = 18;  // from (410, 6) to the ship at (290, 370): atan2(364, -120) = 108.2 degrees, less 90
  const std::vector<Bullet> v = FrameVolley();  // frame 116: y 6
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(e.i[ENEMY_AUX], aim);
  EXPECT_EQ(Params(v), (std::vector<int>{aim + 355, aim + 365}));
  for (const Bullet& b : v) {
    EXPECT_EQ(b.kind, 7);
    EXPECT_FLOAT_EQ(b.x, 410.0f);
    EXPECT_FLOAT_EQ(b.y, 6.0f);
    EXPECT_NEAR(b.speed, 60, 0.01);
  }
  EXPECT_EQ(e.i[ENEMY_TIMER], 1);
}

TEST_F(DeskStationeryTest, SharpenerScissorStreamsCrossOverAndSlowDown) {
  struct Case {
    int timer;
    int first, second, speed;  // the player straight below: aim 0
  };
  const Case cases[] = {
      {0, 355, 365, 60}, {4, 375, 345, 58}, {5, 361, 359, 58}, {12, 377, 343, 54},
      {39, 417, 303, 41}, {160, 355, 365, 60}, {80, 355, 365, 60},
  };
  for (const Case& c : cases) {
    ResetField(3);
    PlayerX = 290.0f;
    EntityRecord& e = Place(20, 0, 290.0f, 100.0f);
    e.i[ENEMY_TIMER] = c.timer;
    e.i[ENEMY_AUX] = 0;
    FrameCount = 1;
    const std::vector<Bullet> v = FrameVolley();
    if (c.timer == 80) {
      EXPECT_TRUE(v.empty());  // the second 80 frames of a cycle are quiet
      continue;
    }
    ASSERT_EQ(v.size(), 2u) << "timer " << c.timer;
    EXPECT_EQ(Params(v), (std::vector<int>{c.first, c.second})) << "timer " << c.timer;
    EXPECT_NEAR(v[0].speed, c.speed, 0.01) << "timer " << c.timer;
    EXPECT_NEAR(v[1].speed, c.speed, 0.01) << "timer " << c.timer;
  }
}

TEST_F(DeskStationeryTest, SharpenerHandleThrowsTwentyBulletsAlongTheAimOfThePeriodsStart) {
  ResetField(3);
  EntityRecord& e = Place(20, 0, 290.0f, 100.0f);
  e.i[ENEMY_TIMER] = 50;
  FrameCount = 7;
  PlayerX = 100.0f;
  // The aim is taken from the handle point 220 degrees on, at the first frame.
  // At 4 x 7 + 220 = 248 degrees that point is (373.4, 22.3); to the ship at
  // (100, 370) the aim is atan2(347.7, -273.4) = 128.2 degrees, less 90.
  const int aim = 38;
  int thrown = 0;
  for (int frame = 0; frame < 25; ++frame) {
    const int fc = FrameCount;
    const float y = e.f[REC_Y] + 1.0f;  // no bobbing while the timer % 50 is below 21
    PlayerX = 100.0f + 10.0f * static_cast<float>(frame);  // the ship moves; the line does not
    for (const Bullet& b : FrameVolley()) {
      ASSERT_EQ(b.kind, 52);
      ++thrown;
      EXPECT_EQ(b.param, aim + 360);
      EXPECT_NEAR(b.speed, 80, 0.01);
      // From the tip of the turning handle, 180 degrees on from its angle.
      const double r = DegToRad(static_cast<float>(4 * (fc % 90) + 180));
      EXPECT_NEAR(b.x, 290.0 - std::sin(r) * 90.0, 1e-3) << "frame " << frame;
      EXPECT_NEAR(b.y, y - 45.0 + std::cos(r) * 90.0, 1e-3) << "frame " << frame;
    }
  }
  EXPECT_EQ(thrown, 20);
}

TEST_F(DeskStationeryTest, SharpenerHandleShotsStopFromY345) {
  for (const float y : {343.0f, 344.0f}) {
    ResetField(3);
    EntityRecord& e = Place(20, 0, 290.0f, y);
    e.i[ENEMY_TIMER] = 51;
    const std::vector<Bullet> v = FrameVolley();
    EXPECT_EQ(v.size(), y + 1.0f < 345.0f ? 1u : 0u) << "y " << y;
  }
}

TEST_F(DeskStationeryTest, SharpenerBobsBackUpOn67FramesOfEach160PastY40) {
  ResetField(3);
  PlayerY = 900.0f;  // keeps its bullets from mattering
  EntityRecord& e = Place(20, 0, 290.0f, 100.0f);
  for (int frame = 0; frame < 160; ++frame) EnemyFrame();
  // Timers 41..49, 71..99 and 121..149 go up a pixel: 160 - 2 x 67.
  EXPECT_FLOAT_EQ(e.f[REC_Y], 100.0f + 160.0f - 2.0f * 67.0f);
  EXPECT_EQ(e.i[ENEMY_TIMER], 160);
}

// ---- kind 21: blackboard eraser ----

TEST_F(DeskStationeryTest, BlackboardEraserRushesInThenBacksUpInFourBursts) {
  ResetField(3);
  PlayerY = 900.0f;
  EntityRecord& e = Place(21, 0, 290.0f, -110.0f);
  std::map<int, float> y;
  for (int frame = 0; frame < 460; ++frame) {
    EnemyFrame();
    y[e.i[ENEMY_TIMER]] = e.f[REC_Y] + 110.0f;
  }
  EXPECT_FLOAT_EQ(y[19], 19 * 4.0f);
  EXPECT_FLOAT_EQ(y[79], 76.0f + 60 * 3.0f);
  EXPECT_FLOAT_EQ(y[100], 76.0f + 180.0f + 40.0f + 1.0f);
  EXPECT_FLOAT_EQ(y[139], y[100] - 39 * 3.0f);  // backing up at 3 px a frame
  EXPECT_FLOAT_EQ(y[199], y[139] + 60.0f);
  EXPECT_FLOAT_EQ(y[239], y[199] - 40 * 3.0f);
  EXPECT_FLOAT_EQ(y[300], y[239] + 60.0f - 3.0f);
  EXPECT_FLOAT_EQ(y[339], y[300] - 39 * 2.0f);  // 2 px after timer 300
  EXPECT_FLOAT_EQ(y[439], y[339] + 60 * 2.0f - 40 * 2.0f);
  EXPECT_FLOAT_EQ(y[459], y[439] + 20 * 2.0f);
}

TEST_F(DeskStationeryTest, BlackboardEraserSpraysOnFiveFramesOfSixUntilTimer439) {
  ResetField(3);
  EntityRecord& e = Place(21, 0, 290.0f, -110.0f);
  FrameCount = 1;  // the frame with timer T runs at FrameCount T
  std::set<int> fired;
  for (int frame = 0; frame < 560 && e.i[ENEMY_HP] > kEnemyFree; ++frame) {
    const std::vector<Bullet> v = FrameVolley();
    if (v.empty()) continue;
    ASSERT_EQ(v.size(), 1u);
    fired.insert(e.i[ENEMY_TIMER]);
    EXPECT_EQ(v[0].kind, 52);
    EXPECT_GE(v[0].param, 280);
    EXPECT_LE(v[0].param, 440);
    EXPECT_LE(std::abs(v[0].x - 290.0f), 37.0f);
    EXPECT_FLOAT_EQ(v[0].y, e.f[REC_Y] + 83.0f - (e.i[ENEMY_TIMER] > 300 ? 1.0f : 0.0f));
    EXPECT_NEAR(v[0].speed, 42, 0.01);
  }
  std::set<int> expected;
  for (int first : {101, 200, 300, 400})
    for (int t = first; t < first - first % 100 + 40; ++t)
      if (t % 6 != 0) expected.insert(t);
  EXPECT_EQ(fired, expected);
}

TEST_F(DeskStationeryTest, BlackboardEraserDrawsTheAngleBeforeTheOffset) {
  for (uint32_t seed : {3u, 8u, 21u}) {
    Reseed(seed);
    const int angle = Rand(160) + 280;
    const int dx = Rand(74) - 37;
    Reseed(seed);
    ResetField(3);
    EntityRecord& e = Place(21, 0, 290.0f, 100.0f);
    e.i[ENEMY_TIMER] = 110;
    FrameCount = 1;
    const std::vector<Bullet> v = FrameVolley();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].param, angle) << "seed " << seed;
    EXPECT_FLOAT_EQ(v[0].x, 290.0f + static_cast<float>(dx)) << "seed " << seed;
  }
}

// ---- kind 22: colour pencils ----

TEST_F(DeskStationeryTest, ColourPencilsStartTheirCycleAsTheyComeIntoView) {
  ResetField(3);
  PlayerX = 485.0f;
  EntityRecord& e = Place(22, 0, 485.0f, -120.0f);
  int frame = 0;
  while (LiveBullets().empty() && frame < 100) {
    EnemyFrame();
    ++frame;
    if (e.f[REC_Y] <= -70.0f) {
      EXPECT_EQ(e.i[ENEMY_TIMER], -1) << "y " << e.f[REC_Y];
    }
  }
  EXPECT_EQ(frame, 51);  // y -69
  EXPECT_EQ(e.i[ENEMY_TIMER], 0);
  const std::vector<Bullet> first = LiveBullets();
  ASSERT_EQ(first.size(), 1u);
  EXPECT_FLOAT_EQ(first[0].x, 425.0f);
  EXPECT_FLOAT_EQ(first[0].y, -69.0f + 92.0f);
}

TEST_F(DeskStationeryTest, ColourPencilsSweepAcrossAndBackThenFireAWholeLine) {
  ResetField(3);
  PlayerX = 100.0f;  // to the left and below: the bullets fly in parallel
  EntityRecord& e = Place(22, 4, 300.0f, -70.0f);
  e.i[ENEMY_TIMER] = -1;  // as it was while above y -70
  std::map<int, std::vector<Bullet>> byTimer;
  std::map<int, int> frameCountAt;
  for (int frame = 0; frame < 120; ++frame) {
    frameCountAt[frame] = FrameCount;
    const std::vector<Bullet> v = FrameVolley();
    if (!v.empty()) byTimer[e.i[ENEMY_TIMER]] = v;
  }
  std::set<int> timers;
  for (const auto& [timer, v] : byTimer) timers.insert(timer);
  std::set<int> expected;
  for (int m = 0; m <= 10; ++m) expected.insert(m);
  for (int m = 40; m <= 50; ++m) expected.insert(m);
  expected.insert(80);
  EXPECT_EQ(timers, expected);
  for (int m = 0; m <= 10; ++m) {
    ASSERT_EQ(byTimer[m].size(), 1u);
    const float y = -70.0f + static_cast<float>(m + 1);
    EXPECT_FLOAT_EQ(byTimer[m][0].x, 240.0f + 12.0f * static_cast<float>(m));
    EXPECT_FLOAT_EQ(byTimer[m][0].y, y + 92.0f);
    EXPECT_EQ(byTimer[m][0].kind, 6 + frameCountAt[m] % 3);  // the sweep's colour changes per frame
    EXPECT_NEAR(byTimer[m][0].speed, 70, 0.01);
  }
  for (int m = 40; m <= 50; ++m) {
    ASSERT_EQ(byTimer[m].size(), 1u);
    EXPECT_FLOAT_EQ(byTimer[m][0].x, 360.0f - 12.0f * static_cast<float>(m - 40));
  }
  // The line: ten bullets at once in the colour of slot 4 (4 % 3 = 1).
  const std::vector<Bullet>& line = byTimer[80];
  ASSERT_EQ(line.size(), 10u);
  // From (300, 103) to the ship at (100, 370): atan2(267, -200) = 126.8 degrees, less 90.
  const int aim = 36;
  EXPECT_GT(aim, 0);
  for (int j = 0; j < 10; ++j) {
    EXPECT_EQ(line[j].kind, 7);
    EXPECT_EQ(line[j].param, aim);
    EXPECT_FLOAT_EQ(line[j].x, 240.0f + 12.0f * static_cast<float>(j));
  }
}

TEST_F(DeskStationeryTest, ColourPencilsLineColourFollowsTheSlot) {
  for (int slot : {0, 1, 2, 3, 4, 5, 179}) {
    ResetField(3);
    EntityRecord& e = Place(22, slot, 300.0f, 100.0f);
    e.i[ENEMY_TIMER] = 79;
    const std::vector<Bullet> v = FrameVolley();
    ASSERT_EQ(v.size(), 10u) << "slot " << slot;
    for (const Bullet& b : v) EXPECT_EQ(b.kind, 6 + slot % 3) << "slot " << slot;
  }
}

TEST_F(DeskStationeryTest, ColourPencilsLineFliesInParallelOnlyWithTheShipBelowAndToTheLeft) {
  struct Case {
    float playerX, playerY;
    bool parallel;
  };
  const Case cases[] = {
      {100.0f, 400.0f, true},    // below, left: a positive aim, fired along it
      {480.0f, 400.0f, false},   // below, right: negative, each bullet aims itself
      {100.0f, 150.0f, false},   // left but above the muzzle line (y 193): negative
      {480.0f, 150.0f, false},
  };
  for (const Case& c : cases) {
    ResetField(3);
    PlayerX = c.playerX;
    PlayerY = c.playerY;
    EntityRecord& e = Place(22, 0, 300.0f, 100.0f);
    e.i[ENEMY_TIMER] = 79;
    EnemyFrame();
    const int aim = e.i[ENEMY_AUX];
    EXPECT_EQ(aim > 0, c.parallel) << c.playerX << ", " << c.playerY;
    std::set<std::pair<float, float>> directions;
    for (int slot = 0; slot < 10; ++slot) {
      ASSERT_EQ(EnemyBullets[slot].i[REC_ACTIVE], 1);
      directions.insert(Velocity(slot));
      if (!c.parallel) {
        // Aimed: the direction points from the bullet at the ship.
        const EntityRecord& b = EnemyBullets[slot];
        const double toShip = std::atan2(PlayerY - b.f[REC_Y], PlayerX - b.f[REC_X]);
        EXPECT_NEAR(std::atan2(b.f[BULLET_VY], b.f[BULLET_VX]), toShip, 1e-4);
      }
    }
    EXPECT_EQ(directions.size(), c.parallel ? 1u : 10u) << c.playerX << ", " << c.playerY;
  }
}

TEST_F(DeskStationeryTest, ColourPencilsAreSilentFromY300) {
  ResetField(3);
  EntityRecord& e = Place(22, 0, 300.0f, 298.0f);
  e.i[ENEMY_TIMER] = 79;  // would fire its line on the next timer step
  EXPECT_EQ(FrameVolley().size(), 10u);  // y 299
  e.i[ENEMY_TIMER] = 79;
  EXPECT_TRUE(FrameVolley().empty());  // y 300: no step, no bullets
  EXPECT_EQ(e.i[ENEMY_TIMER], 79);
}

TEST_F(DeskStationeryTest, DestroyedColourPencilsTurnBulletsToItemsAndDropMediumItemsAsTheyFade) {
  struct Case {
    int firstFrame;
    int mediumItems;  // frames with FrameCount % 4 = 0 among the 70 fade frames
  };
  for (const Case c : {Case{0, 18}, Case{1, 17}, Case{2, 17}, Case{3, 18}}) {
    ResetField(3);
    for (int i = 0; i < 40; ++i) FireEnemyBullet(3, 100.0f + i, 200.0f, 0.0f, 50);
    EntityRecord& e = Place(22, 0, 300.0f, 350.0f);
    e.i[ENEMY_HP] = 0;
    FrameCount = c.firstFrame;
    EnemyFrame();
    EXPECT_TRUE(LiveBullets().empty());
    EXPECT_EQ(LiveItemsOf(ITEM_SMALL), 40);
    EXPECT_EQ(Score, 60);
    int frames = 1;
    while (e.i[ENEMY_HP] > kEnemyFree && frames < 100) {
      EnemyFrame();
      ++frames;
    }
    EXPECT_EQ(frames, 70);
    EXPECT_EQ(LiveItemsOf(ITEM_MEDIUM), c.mediumItems) << "from frame " << c.firstFrame;
  }
}

// ---- the slow fade and the drops of kinds 20, 21, 22 ----

TEST_F(DeskStationeryTest, SlowFadeKeepsNearlyTheFullSizeForSeventyFrames) {
  struct Case {
    int kind;
    int largeItems;
  };
  for (const Case c : {Case{20, 1}, Case{21, 1}, Case{22, 0}}) {
    ResetField(3);
    EntityRecord& e = Place(c.kind, 0, 300.0f, 300.0f);
    e.i[ENEMY_HP] = 0;
    EnemyFrame();
    EXPECT_EQ(e.i[ENEMY_HP], -31) << "kind " << c.kind;
    EXPECT_EQ(e.i[ENEMY_ALPHA], 252);
    EXPECT_FLOAT_EQ(e.f[ENEMY_SCALE], 0.999f);
    EXPECT_EQ(LiveItemsOf(ITEM_LARGE), c.largeItems) << "kind " << c.kind;
    // The jitter is a tenth of the common one: at most 0.3 pixels a frame.
    EXPECT_LE(std::abs(e.f[REC_X] - 300.0f), 0.3f + 1e-4f);
    for (int frame = 1; frame < 69; ++frame) EnemyFrame();
    EXPECT_EQ(e.i[ENEMY_HP], -99);
    EXPECT_NEAR(e.f[ENEMY_SCALE], 1.0 - 69 * 0.001, 1e-4);
    EXPECT_EQ(e.i[ENEMY_ALPHA], 255 - 69 * 3);
    EnemyFrame();
    EXPECT_EQ(e.i[ENEMY_HP], kEnemyFree) << "kind " << c.kind;
  }
}

TEST_F(DeskStationeryTest, FadingSharpenerBurstsAllOverItsBody) {
  for (uint32_t seed : {1u, 2u, 3u}) {
    Reseed(seed);
    ResetField(3);
    EntityRecord& e = Place(20, 0, 300.0f, 300.0f);
    e.i[ENEMY_HP] = -40;
    EnemyFrame();
    int debris = 0;
    for (const EntityRecord& d : DebrisParticles) {
      if (d.i[EFFECT_LIFE] <= 0) continue;
      ++debris;
      EXPECT_LE(std::abs(d.f[REC_X] - 300.0f), 50.0f + 1.0f);
      EXPECT_LE(std::abs(d.f[REC_Y] - 300.0f), 90.0f + 1.0f);
    }
    EXPECT_GE(debris, 1) << "seed " << seed;  // one every frame, one more half the time
  }
}

TEST_F(DeskStationeryTest, DeskPiecesLeaveBelowY600) {
  struct Case {
    int kind, timer;
    float y;
    int framesToFree;
  };
  const Case cases[] = {
      {20, 0, 598.0f, 3},    // 599, 600, 601
      {21, 600, 597.0f, 2},  // 2 px a frame: 599, 601
      {22, 0, 599.0f, 2},
      {25, 80, 490.5f, 1},   // the stapler keeps the common bound
      {25, 80, 490.0f, 10},  // and, settled, never reaches it by itself
  };
  for (const Case& c : cases) {
    ResetField(3);
    EntityRecord& e = Place(c.kind, 0, 300.0f, c.y);
    e.i[ENEMY_TIMER] = c.timer;
    int frames = 0;
    while (e.i[ENEMY_HP] > kEnemyFree && frames < 10) {
      EnemyFrame();
      ++frames;
    }
    EXPECT_EQ(frames, c.framesToFree) << "kind " << c.kind;
  }
}

// ---- kind 25: stapler ----

TEST_F(DeskStationeryTest, StaplerSettlesAtY90ThenRocksAndSnaps) {
  ResetField(4);
  PlayerY = 900.0f;
  EntityRecord& e = Place(25, 0, 290.0f, -50.0f);
  int frames = 0;
  while (e.f[REC_Y] < 90.0f && frames < 200) {
    EXPECT_EQ(e.i[ENEMY_TIMER], 73);
    EnemyFrame();
    ++frames;
  }
  // 48 frames at 2.5 px to y 70, seven at 1.5 to 80.5, nineteen at 0.5 to 90.
  EXPECT_FLOAT_EQ(e.f[REC_Y], 90.0f);
  EXPECT_EQ(frames, 48 + 7 + 19);
  std::vector<float> angles;
  for (int frame = 0; frame < 7 + 80; ++frame) {
    EnemyFrame();
    angles.push_back(e.f[ENEMY_ANGLE]);
  }
  EXPECT_FLOAT_EQ(angles[5], 0.0f);    // timer 79
  EXPECT_FLOAT_EQ(angles[6], -2.0f);   // timer 80: the first rock back
  EXPECT_FLOAT_EQ(angles[15], -20.0f);
  EXPECT_FLOAT_EQ(angles[16], -16.0f);  // snapping forward
  EXPECT_FLOAT_EQ(angles[20], 0.0f);
  EXPECT_FLOAT_EQ(angles[85], 0.0f);
  EXPECT_FLOAT_EQ(angles[86], -2.0f);  // timer 160
  EXPECT_FLOAT_EQ(e.f[REC_Y], 90.0f);
}

TEST_F(DeskStationeryTest, StaplerClustersHold30And40Bullets) {
  struct Case {
    int n;
    std::vector<int> centres;
    int speed;
  };
  const Case cases[] = {{20, {360, 390, 330}, 85}, {30, {345, 375, 315, 405}, 70}, {25, {}, 0}};
  for (const Case& c : cases) {
    ResetField(4);
    EntityRecord& e = Place(25, 0, 290.0f, 90.0f);
    e.i[ENEMY_TIMER] = 80 + c.n - 1;
    const std::vector<Bullet> v = FrameVolley();
    ASSERT_EQ(v.size(), 10 * c.centres.size()) << "n " << c.n;
    std::vector<int> expected;
    for (int centre : c.centres)
      for (int i = 0; i <= 4; ++i) {
        expected.push_back(centre + 2 * i);
        expected.push_back(centre - 2 * i);
      }
    EXPECT_EQ(Params(v), expected);
    for (const Bullet& b : v) {
      EXPECT_EQ(b.kind, 6);
      EXPECT_FLOAT_EQ(b.x, 335.0f);
      EXPECT_FLOAT_EQ(b.y, 105.0f);
      EXPECT_NEAR(b.speed, c.speed, 0.01);
    }
  }
}

TEST_F(DeskStationeryTest, ShotDownStaplerDropsOneItemAndFadesTheCommonWay) {
  ResetField(4);
  EntityRecord& e = Place(25, 0, 290.0f, 90.0f);
  e.f[ENEMY_ANGLE] = -10.0f;
  e.i[ENEMY_HP] = 0;
  EnemyFrame();
  EXPECT_EQ(Score, 60);
  EXPECT_EQ(LiveItems(), 1);
  EXPECT_EQ(ItemKind[0], ITEM_SMALL);
  EXPECT_EQ(e.i[ENEMY_HP], -31);
  EXPECT_FLOAT_EQ(e.f[ENEMY_SCALE], 0.99f);
  EXPECT_FLOAT_EQ(e.f[ENEMY_ANGLE], -9.7f);  // degrees: it turns slowly
}

TEST_F(DeskStationeryTest, OnlyTheSlowFadingPiecesBlend) {
  struct Case {
    int kind;
    bool blends;
  };
  for (const Case c : {Case{20, true}, Case{21, true}, Case{22, true}, Case{25, false}}) {
    StartRecording();
    ResetField(3);
    EntityRecord& e = Place(c.kind, 0, 290.0f, 200.0f);
    e.i[ENEMY_HP] = -40;
    e.i[ENEMY_ALPHA] = 99;
    headless::ClearCallLog();
    EnemyFrame();
    const std::vector<std::string> blends = Calls("SetBlend");
    if (c.blends) {
      EXPECT_EQ(blends, (std::vector<std::string>{"1 99", "0 100"})) << "kind " << c.kind;
    } else {
      EXPECT_EQ(blends, (std::vector<std::string>{"0 100"})) << "kind " << c.kind;
    }
    // The sharpener, eraser and pencils are drawn mirrored, the stapler not.
    for (const std::string& draw : Calls("DrawImageRotated"))
      EXPECT_EQ(draw.back(), c.kind == 25 ? '0' : '1') << "kind " << c.kind;
  }
}

}  // namespace
