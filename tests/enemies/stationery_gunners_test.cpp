// The stationery gunners: where and when each kind fires, how it moves and
// leaves, what it drops, and how it is drawn while it fades.
#include <cmath>
#include <cstdio>

#include "enemies/enemy_fixture.h"

namespace {

// Adds two readers of the headless output on top of EnemyTest: one pulls the rotation out of a
// recorded draw call, the other counts live debris after a death.
class StationeryGunnersTest : public EnemyTest {
 protected:
  // A recorded DrawImageRotated line lists x, y, scale, angle, image, transparent and mirror in
  // that order; every field is scanned so the angle can be taken as the fourth, and only the angle
  // is returned.
  static double AngleOfDrawnPicture(const std::string& call) {
    int x, y, image, transparent, mirror;
    double scale, angle;
    std::sscanf(call.c_str(), "%d %d %lf %lf %d %d %d", &x, &y, &scale, &angle, &image, &transparent, &mirror);
    return angle;
  }

  // Counts debris records whose REC_ACTIVE is positive, which is how the death test tells kinds
  // that burst into debris from those that do not.
  static int DebrisCount() {
    int n = 0;
    for (const EntityRecord& d : DebrisParticles)
      if (d.i[REC_ACTIVE] > 0) ++n;
    return n;
  }
};

// A sharpener (kind 4) dropped in from y -150 falls without turning or firing, then sinks slowly
// while its timer counts the frames since it stopped.
TEST_F(StationeryGunnersTest, SharpenerFallsToY60ThenSinksSweepingItsStream) {
  EntityRecord& e = Place(4, 0, 200.0f, -150.0f);
  FrameCount = 1;
  int frames = 0;
  // The loop stops after the frame that takes y past 57, so the last counted step is the one that
  // lands on 60.
  while (e.f[REC_Y] <= 60.0f - 3.0f) {
    EnemyFrame();
    EXPECT_FLOAT_EQ(e.f[ENEMY_ANGLE], 0.0f);
    ++frames;
  }
  EXPECT_EQ(frames, 70);  // 3 pixels a frame from -150 to -150 + 210 = 60
  EXPECT_TRUE(LiveBullets().empty());
  const float y = e.f[REC_Y];
  for (int i = 0; i < 100; ++i) EnemyFrame();
  // The expected offset works out to 3 - 2.9 + 9.9 = 10 pixels over 100 frames, that is, 0.1 a
  // frame once it has settled.
  EXPECT_NEAR(e.f[REC_Y], y + 3.0f - 2.9f + 99 * 0.1f, 2e-3);
  EXPECT_EQ(e.i[ENEMY_TIMER], 100);
}

// Each case runs one frame of a sharpener at y 100 and expects either nothing or a single kind 51
// bullet whose angle the sharpener also takes as its own ENEMY_ANGLE; the stage, StageTime and
// FrameCount together choose the angle, for example stage 5 fires at frame 3 up to StageTime 5299
// but not from 5300 on.
TEST_F(StationeryGunnersTest, SharpenerFiringByStageAndStageTime) {
  struct Case {
    int stage, stageTime, frame;
    int angle;  // 0: nothing fired
  };
  const Case cases[] = {
      {2, 0, 0, 420},    {2, 0, 3, 0},   {2, 0, 6, 408},    {2, 0, 60, 300}, {2, 0, 1, 0},
      {5, 5299, 3, 414}, {5, 5299, 6, 408}, {5, 5300, 3, 0},  {5, 5300, 6, 408},
      {3, 0, 3, 0},      {4, 0, 2, 444},  {4, 0, 60, 270},  {4, 0, 3, 0},    {4, 0, 30, 360},
  };
  for (const Case& c : cases) {
    ResetField(c.stage);
    StageTime = c.stageTime;
    EntityRecord& e = Place(4, 0, 200.0f, 100.0f);
    FrameCount = c.frame;
    const std::vector<Bullet> v = FrameVolley();
    const std::string trace = "stage " + std::to_string(c.stage) + " t " + std::to_string(c.stageTime) +
                              " frame " + std::to_string(c.frame);
    if (c.angle == 0) {
      EXPECT_TRUE(v.empty()) << trace;
      continue;
    }
    ASSERT_EQ(v.size(), 1u) << trace;
    EXPECT_EQ(v[0].kind, 51);
    EXPECT_EQ(v[0].param, c.angle) << trace;
    EXPECT_FLOAT_EQ(e.f[ENEMY_ANGLE], static_cast<float>(c.angle));
    EXPECT_NEAR(v[0].speed, 70.0f, 0.01);
    // From 25 pixels out along its own path.
    const double a = c.angle * 3.141592653589793 / 180.0;
    EXPECT_NEAR(v[0].x, 200.0 - std::sin(a) * 25.0, 1e-3) << trace;
    EXPECT_NEAR(v[0].y, e.f[REC_Y] + std::cos(a) * 25.0, 1e-3) << trace;
  }
}

// A refill case (kind 5) crosses at a fixed y of 30 and in 40 frames fires exactly four kind 6
// leads, with speeds 50, 52, 54 and 56, each from its x at that frame and 25 pixels below it; 40
// steps of 1.7 move it 68 pixels, so it ends at 482 or at 98.
TEST_F(StationeryGunnersTest, RefillCaseCrossesSidewaysDroppingFourLeadsPer40Frames) {
  struct Case {
    int spawnX;
    float step;
    int angles[4];
  };
  const Case cases[] = {
      {550, -1.7f, {368, 364, 360, 356}},  // moving left: 8, 4, 0, -4 degrees
      {30, 1.7f, {352, 356, 360, 364}},    // moving right: -8, -4, 0, 4 degrees
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("from x " + std::to_string(c.spawnX));
    ResetField(2);
    EntityRecord& e = Place(5, 0, static_cast<float>(c.spawnX), 30.0f);
    std::vector<Bullet> fired;
    std::vector<float> firedFromX;
    for (int frame = 0; frame < 40; ++frame) {
      for (const Bullet& b : FrameVolley()) {
        fired.push_back(b);
        firedFromX.push_back(e.f[REC_X]);
      }
    }
    ASSERT_EQ(fired.size(), 4u);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(fired[i].kind, 6);
      EXPECT_EQ(fired[i].param, c.angles[i]);
      EXPECT_NEAR(fired[i].speed, 50.0f + 2.0f * i, 0.01);
      EXPECT_FLOAT_EQ(fired[i].x, firedFromX[i]);
      EXPECT_FLOAT_EQ(fired[i].y, 55.0f);
    }
    EXPECT_NEAR(e.f[REC_X], c.spawnX + 40 * c.step, 3e-3);
    EXPECT_FLOAT_EQ(e.f[REC_Y], 30.0f);  // it never moves vertically
  }
}

// The timer sets the direction, and a single update frees the case at x 31 going left or x 549
// going right, but keeps it at 32 or 548.
TEST_F(StationeryGunnersTest, RefillCaseLeavesAtTheSides) {
  struct Case {
    float x;
    int direction;  // timer: 0 left, 1 right
    bool freed;
  };
  const Case cases[] = {{31.0f, 0, true}, {32.0f, 0, false}, {549.0f, 1, true}, {548.0f, 1, false}};
  for (const Case& c : cases) {
    ResetField(2);
    EntityRecord& e = Place(5, 0, c.x, 100.0f);
    e.i[ENEMY_TIMER] = c.direction;
    FrameCount = 1;
    UpdateEnemies();
    EXPECT_EQ(e.i[ENEMY_HP] <= kEnemyFree, c.freed) << "x " << c.x;
  }
}

// A ruler (kind 6) fires only when its y before the frame lies in a zone: 18 to 146 before
// StageTime 5300, with 97 outside and 98 inside from 5300 on. Outside the zone it falls 3 and
// turns 3 degrees; inside it fires two kind 31 bullets, moves only 0.1, takes angle 18 and starts
// its timer at 1.
TEST_F(StationeryGunnersTest, RulerFiresPairsInsideItsZoneWhichStartsLowerOnceTheCarrierLaunches) {
  struct Case {
    int stageTime;
    float y;  // before the frame's fall of 3
    bool inZone;
  };
  const Case cases[] = {
      {0, 17.0f, false},   {0, 18.0f, true},      {0, 146.0f, true},    {0, 147.0f, false},
      {5299, 50.0f, true}, {5300, 50.0f, false},  {5300, 97.0f, false}, {5300, 98.0f, true},
      {9000, 120.0f, true},
  };
  for (const Case& c : cases) {
    ResetField(5);
    StageTime = c.stageTime;
    EntityRecord& e = Place(6, 0, 300.0f, c.y);
    e.i[ENEMY_TIMER] = 0;
    FrameCount = 60;  // a throwing frame: a = ((60 / 15) % 10) x 35 = 140
    const std::vector<Bullet> v = FrameVolley();
    const std::string trace = "t " + std::to_string(c.stageTime) + " y " + std::to_string(c.y);
    if (!c.inZone) {
      EXPECT_TRUE(v.empty()) << trace;
      EXPECT_FLOAT_EQ(e.f[REC_Y], c.y + 3.0f) << trace;
      EXPECT_FLOAT_EQ(e.f[ENEMY_ANGLE], 3.0f) << trace;
      continue;
    }
    ASSERT_EQ(v.size(), 2u) << trace;
    EXPECT_EQ(v[0].kind, 31);
    EXPECT_EQ(v[0].param, 0);  // the triangle counts its own frames
    EXPECT_NEAR(e.f[REC_Y], c.y + 0.1f, 1e-4) << trace;
    EXPECT_FLOAT_EQ(e.f[ENEMY_ANGLE], 18.0f);
    EXPECT_EQ(e.i[ENEMY_TIMER], 1);
  }
}

// Throws come on multiples of 20, so frame 150 fires nothing, and the angle is ((frame / 15) % 10)
// x 35 in integer steps: frame 140 gives 9 x 35 = 315, and frame 160 wraps to 10 % 10 = 0. Each
// throw plays the sound once with arguments 1 1.
TEST_F(StationeryGunnersTest, RulerThrowsEvery20FramesAtAnglesSteppingBy35) {
  StartRecording({"media\\シュパ.wav"});
  const int sound = AssetSound("media\\シュパ.wav");
  struct Case {
    int frame;
    int a;  // -1: nothing
  };
  for (const Case c : {Case{0, 0}, Case{20, 35}, Case{40, 70}, Case{140, 315}, Case{160, 0}, Case{150, -1}}) {
    ResetField(2);
    headless::ClearCallLog();
    EntityRecord& e = Place(6, 0, 300.0f, 60.0f);
    FrameCount = c.frame;
    UpdateEnemies();
    if (c.a < 0) {
      EXPECT_TRUE(LiveBullets().empty());
      EXPECT_TRUE(Calls("PlaySound").empty());
      continue;
    }
    EXPECT_EQ(Calls("PlaySound"), std::vector<std::string>{std::to_string(sound) + " 1 1"});
    // The pair flies in opposite directions from the ruler's centre.
    ASSERT_EQ(LiveBullets().size(), 2u) << "frame " << c.frame;
    int k = 0;
    for (const EntityRecord& b : EnemyBullets) {
      if (b.i[REC_ACTIVE] == 0) continue;
      // The k-th live bullet in pool order flies at a + 180k, so the two halves of the pair leave
      // in opposite directions at 0.7 from the ruler's x.
      const double a = (c.a + 180 * k) * 3.141592653589793 / 180.0;
      EXPECT_NEAR(b.f[BULLET_VX], -std::sin(a) * 0.7, 1e-5) << "frame " << c.frame;
      EXPECT_NEAR(b.f[BULLET_VY], std::cos(a) * 0.7, 1e-5) << "frame " << c.frame;
      EXPECT_FLOAT_EQ(b.f[REC_X], e.f[REC_X]);
      ++k;
    }
  }
}

// A hopper (kind 7) hops, fires a ring in pairs, hops again, and after 57 frames is back at timer
// 1 with angle 0.
TEST_F(StationeryGunnersTest, HopperHopsRingsAndHopsAgainThenStartsItsCycleAfresh) {
  const float x0 = 290.0f, y0 = 60.0f;
  Reseed(11);
  // These two draws repeat the ones the hopper makes for its first target, (hop1x + 70, hop1y +
  // 30), so a reseed is needed both before them and before the enemy is placed.
  const int hop1x = Rand(440), hop1y = Rand(70);
  Reseed(11);
  ResetField(4);
  EntityRecord& e = Place(7, 0, x0, y0);
  std::vector<Bullet> ring;
  std::vector<int> ringTimers;
  // Timer 0 to 56: the first cycle is one frame longer than the later ones.
  for (int frame = 0; frame < 57; ++frame) {
    const int t = e.i[ENEMY_TIMER];
    for (const Bullet& b : FrameVolley()) {
      ring.push_back(b);
      ringTimers.push_back(t);
    }
    if (t == 20) {
      // 16 frames at twice the speed that reaches the point in 30: 32/30 of the way.
      const float vx = (static_cast<float>(hop1x + 70) - x0) / 30.0f;
      const float vy = (static_cast<float>(hop1y + 30) - y0) / 30.0f;
      EXPECT_NEAR(e.f[REC_X], x0 + 32.0f * vx, 1e-3);
      EXPECT_NEAR(e.f[REC_Y], y0 + 32.0f * vy, 1e-3);
    }
  }
  ASSERT_EQ(ring.size(), 20u);
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(ring[i].kind, 9);
    EXPECT_EQ(ring[i].param, 18 * (i + 1));
    EXPECT_NEAR(ring[i].speed, 160.0f, 0.01);
    // Two bullets come out per timer value, so the 20 ring bullets fill timers 26 to 35 with
    // angles 18, 36, ... 360.
    EXPECT_EQ(ringTimers[i], 26 + i / 2);
  }
  EXPECT_EQ(e.i[ENEMY_TIMER], 1);  // the cycle starts again
  EXPECT_FLOAT_EQ(e.f[ENEMY_ANGLE], 0.0f);
}

// With timer 10 the hopper is in mid-hop with the given velocity, and one update frees it at x 549
// moving right, x 31 moving left or y 489 moving down, but not at x 548.
TEST_F(StationeryGunnersTest, HopperLeavesByItsBoundsWhileHopping) {
  struct Case {
    float x, y, vx, vy;
    bool freed;
  };
  const Case cases[] = {
      {549.0f, 100.0f, 0.6f, 0.0f, true},  {548.0f, 100.0f, 0.6f, 0.0f, false},
      {31.0f, 100.0f, -0.6f, 0.0f, true},  {200.0f, 489.0f, 0.0f, 0.6f, true},
  };
  for (const Case& c : cases) {
    ResetField(4);
    EntityRecord& e = Place(7, 0, c.x, c.y);
    e.i[ENEMY_TIMER] = 10;
    e.f[ENEMY_VX] = c.vx;
    e.f[ENEMY_VY] = c.vy;
    UpdateEnemies();
    EXPECT_EQ(e.i[ENEMY_HP] <= kEnemyFree, c.freed) << c.x << ", " << c.y;
  }
}

// A mechanical pencil (kind 8) steps down from -40 and then stays on the field; every shot is a
// kind 6 lead fired straight down at 200 from (250, 110), 50 pixels below where it parks.
TEST_F(StationeryGunnersTest, MechanicalPencilParksAtY60AndFiresFourFastLeadsStraightDown) {
  ResetField(4);
  EntityRecord& e = Place(8, 0, 250.0f, -40.0f);
  FrameCount = 1;
  std::vector<int> firingFrames;
  for (int frame = 0; frame < 200; ++frame) {
    const int fc = FrameCount;
    for (const Bullet& b : FrameVolley()) {
      firingFrames.push_back(fc);
      EXPECT_EQ(b.kind, 6);
      EXPECT_EQ(b.param, 0);
      EXPECT_NEAR(b.speed, 200.0f, 0.01);
      EXPECT_FLOAT_EQ(b.x, 250.0f);
      EXPECT_FLOAT_EQ(b.y, 110.0f);
    }
  }
  EXPECT_FLOAT_EQ(e.f[REC_Y], 60.0f);  // 20 steps of 5, then parked
  // Frames before it parks (FrameCount 1..20) fire nothing; then every
  // fourth frame within the first 16 of each 45.
  EXPECT_EQ(firingFrames, (std::vector<int>{48, 52, 56, 60, 92, 96, 100, 104, 136, 140, 144, 148, 180, 184, 188, 192}));
  EXPECT_GT(e.i[ENEMY_HP], 0);
}

// Only the drawn y bobs, by 4 x sin(FrameCount x 5 degrees): frame 6 gives 4 x 0.5 = 2 pixels down
// and frame 72 a full 360 degrees, while REC_Y stays at 60.
TEST_F(StationeryGunnersTest, MechanicalPencilBobsOnlyInItsPicture) {
  StartRecording();
  ResetField(4);
  EntityRecord& e = Place(8, 0, 250.0f, 60.0f);
  FrameCount = 6;  // (6 x 5) degrees: sin 30 = 0.5, two pixels down
  UpdateEnemies();
  FrameCount = 72;  // a full period: back in place
  UpdateEnemies();
  const std::vector<std::string> draws = Calls("DrawImageRotated");
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].rfind("250 62 1 0 ", 0), 0u) << draws[0];
  EXPECT_EQ(draws[1].rfind("250 60 1 0 ", 0), 0u) << draws[1];
  EXPECT_FLOAT_EQ(e.f[REC_Y], 60.0f);
}

// An enemy placed with HP 0 dies in its first frame. The death is worth 60 points and one item,
// and every kind adds 2 to the gauge except the pencil, which adds nothing. The fade step is 7 for
// the hopper and 3 for the others, and the fade lasts 70 frames in all with no more score. Only
// the ruler and the pencil leave debris.
TEST_F(StationeryGunnersTest, DeathRewardsAndFadeByKind) {
  struct Case {
    int kind;
    float gauge;
    int alphaStep;
    bool debris;
  };
  const Case cases[] = {
      {4, 2.0f, 3, false}, {5, 2.0f, 3, false}, {6, 2.0f, 3, true}, {7, 2.0f, 7, false}, {8, 0.0f, 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind));
    ResetField(2);
    EntityRecord& e = Place(c.kind, 0, 290.0f, 200.0f);
    e.i[ENEMY_TIMER] = 1;  // kind 5 moving right, kind 7 between hops
    e.i[ENEMY_HP] = 0;
    FrameCount = 1;
    EnemyFrame();
    EXPECT_EQ(Score, 60);
    EXPECT_FLOAT_EQ(ScoreGauge, c.gauge);
    EXPECT_EQ(LiveItems(), 1);
    EXPECT_EQ(e.i[ENEMY_HP], -31);  // the death mark, then the first fade step
    EXPECT_EQ(e.i[ENEMY_ALPHA], 255 - c.alphaStep);
    int frames = 1;
    // The 200-frame cap stops the loop if the fade never reaches kEnemyFree.
    while (e.i[ENEMY_HP] > kEnemyFree && frames < 200) {
      EnemyFrame();
      ++frames;
    }
    EXPECT_EQ(frames, 70);
    EXPECT_EQ(Score, 60);
    if (c.debris) {
      EXPECT_GT(DebrisCount(), 0);
    } else {
      EXPECT_EQ(DebrisCount(), 0);
    }
  }
}

// A fading enemy (HP -40) with ENEMY_ANGLE 90 is drawn once with the angle passed as 90 unchanged
// for kinds 4, 7 and 8, while the ruler is drawn twice with 90 turned into pi / 2 radians.
TEST_F(StationeryGunnersTest, FadingDrawPassesDegreesAsRadiansExceptForTheRuler) {
  StartRecording();
  struct Case {
    int kind;
    bool converted;
    int draws;
  };
  for (const Case c : {Case{4, false, 1}, Case{7, false, 1}, Case{8, false, 1}, Case{6, true, 2}}) {
    ResetField(2);
    EntityRecord& e = Place(c.kind, 0, 290.0f, 200.0f);
    e.i[ENEMY_HP] = -40;
    e.f[ENEMY_ANGLE] = 90.0f;
    headless::ClearCallLog();
    UpdateEnemies();
    const std::vector<std::string> draws = Calls("DrawImageRotated");
    ASSERT_EQ(draws.size(), static_cast<size_t>(c.draws)) << "kind " << c.kind;
    for (const std::string& d : draws) {
      EXPECT_NEAR(AngleOfDrawnPicture(d), c.converted ? 1.5707964 : 90.0, 1e-5) << "kind " << c.kind;
    }
  }
}

// At alpha 100 the ruler's solid picture is blended at 100 x 2 / 3, cut to 66, the second picture
// at the full 100, and the blend mode is then set back to 0.
TEST_F(StationeryGunnersTest, RulerDrawsItsSolidPictureAtTwoThirdsOfTheAlpha) {
  StartRecording();
  EntityRecord& e = Place(6, 0, 290.0f, 300.0f);
  e.i[ENEMY_ALPHA] = 100;
  UpdateEnemies();
  EXPECT_EQ(Calls("SetBlend"), (std::vector<std::string>{"1 66", "1 100", "0 100"}));
}

}  // namespace
