// Smoke and explosions: spawning, the life arithmetic, full pools, flicker,
// the big explosion's burn-down and children, and what each frame draws.
#include "combat/effects.h"

#include <cmath>

#include "player/player_fixture.h"

namespace {

using EffectsTest = PlayerTest;

// A puff counts as live only while its life is above zero; slots at zero or below are treated as
// free by the spawners.
int LivePuffs() {
  int n = 0;
  for (const EntityRecord& p : SmokePuffs) n += p.i[EFFECT_LIFE] > 0;
  return n;
}

// Writes a debris slot directly, so unlike SpawnDebris it draws no random numbers and makes no
// smoke; speeds default to zero, which keeps the particle still between frames.
void PlaceDebris(int slot, int size, int life, float x, float y, float vx = 0, float vy = 0) {
  EntityRecord& d = DebrisParticles[slot];
  d.i[EFFECT_LIFE] = life;
  d.i[DEBRIS_SIZE] = size;
  d.f[REC_X] = x;
  d.f[REC_Y] = y;
  d.f[EFFECT_VX] = vx;
  d.f[EFFECT_VY] = vy;
}

TEST_F(EffectsTest, SmokeStartsAboveThePointWithBoundedDrift) {
  StartRecording();
  SpawnSmoke(200.5f, 100.0f);
  // The first spawn draws exactly three random numbers, with bounds 2, 20 and 360, matching the
  // checks below on vertical speed, sideways speed in 0.2 steps and whole-degree angle.
  EXPECT_EQ(Calls("Rand"), (std::vector<std::string>{"2", "20", "360"}));
  for (int i = 1; i < kSmokePuffCount; ++i) SpawnSmoke(200.5f, 100.0f);
  for (const EntityRecord& p : SmokePuffs) {
    ASSERT_EQ(p.i[EFFECT_LIFE], kSmokeLife);
    EXPECT_EQ(p.f[REC_X], 200.5f);
    // Every puff starts 15 pixels above the spawn point: 100 - 15 = 85.
    EXPECT_EQ(p.f[REC_Y], 85.0f);
    const float vy = p.f[EFFECT_VY], vx = p.f[EFFECT_VX], angle = p.f[SMOKE_ANGLE];
    EXPECT_TRUE(vy == -2 || vy == -1 || vy == 0) << vy;
    EXPECT_GE(vx, -2.0f);
    EXPECT_LE(vx, 2.0f);
    EXPECT_NEAR(vx * 5, std::round(vx * 5), 1e-4) << "steps of 0.2";
    EXPECT_GE(angle, 0.0f);
    EXPECT_LE(angle, 360.0f);
    EXPECT_EQ(angle, std::floor(angle));
  }
  // The pool is full: the next puff is dropped without drawing a number.
  headless::ClearCallLog();
  // All kSmokePuffCount slots were filled by the loop above, so this spawn finds no free slot.
  SpawnSmoke(10, 10);
  EXPECT_EQ(CountCalls("Rand"), 0);
  EXPECT_EQ(LivePuffs(), kSmokePuffCount);
}

TEST_F(EffectsTest, APuffLivesFortyFramesGrowingAndFading) {
  StartRecording({"media\\黒い煙.bmp"});
  const int smoke = AssetImage("media\\黒い煙.bmp");
  SpawnSmoke(300, 215);
  EntityRecord& puff = SmokePuffs[0];
  puff.f[EFFECT_VX] = 1.0f;
  puff.f[EFFECT_VY] = 0.0f;
  puff.f[SMOKE_ANGLE] = 90.0f;
  // Drift and life are overwritten after the spawn so the first frame's expected draws do not
  // depend on the random numbers.
  puff.i[EFFECT_LIFE] = kSmokeLife;
  headless::ClearCallLog();
  int frames = 0;
  // The bound of 45 only guards the loop; life should end it after kSmokeLife frames.
  for (; frames < 45 && puff.i[EFFECT_LIFE] > 0; ++frames) {
    if (frames == 0) {
      // First frame, slot 0: n = 12, c = 10, scale 0.84; y 200 (215 - 15).
      const double s = 12 * 0.007 * 10;
      const double a = DegToRad(90.0f);
      UpdateSmoke();
      const std::vector<std::string> draws = Calls("DrawImageRotated");
      ASSERT_EQ(draws.size(), 3u);
      // The main puff sits 8 pixels above the puff's y (192 against 200) at half the angle; the
      // two side puffs are at half scale, 8s to either side and 2s lower, turning opposite ways.
      EXPECT_EQ(draws[0], RotatedLine(300, 192, s, a * 0.5, smoke, 1));
      EXPECT_EQ(draws[1], RotatedLine(static_cast<int>(300 + 8 * s), static_cast<int>(200 + 2 * s),
                                      s * 0.5, a, smoke, 1));
      EXPECT_EQ(draws[2], RotatedLine(static_cast<int>(300 - 8 * s), static_cast<int>(200 + 2 * s),
                                      s * 0.5, -a, smoke, 1));
      EXPECT_EQ(Calls("SetBlend"), (std::vector<std::string>{"1 120", "0 100"}));
      // Then it drifts: angle + vx x 10, vy + 0.1, y + vy x 0.6, x + vx.
      EXPECT_EQ(puff.f[SMOKE_ANGLE], 100.0f);
      EXPECT_FLOAT_EQ(puff.f[EFFECT_VY], 0.1f);
      // 200 + 0.1 x 0.6 = 200.06 shows the vertical speed is raised before y moves.
      EXPECT_FLOAT_EQ(puff.f[REC_Y], 200.06f);
      EXPECT_EQ(puff.f[REC_X], 301.0f);
    } else {
      UpdateSmoke();
    }
  }
  // Life falls by one a frame, so the puff is drawn on exactly kSmokeLife frames, three images
  // each.
  EXPECT_EQ(frames, kSmokeLife);
  EXPECT_EQ(CountCalls("DrawImageRotated"), 3 * kSmokeLife);
  // The last frame is drawn at life 1: alpha 3 and the largest scale, n = 51.
  const std::vector<std::string> blends = Calls("SetBlend");
  ASSERT_EQ(blends.size(), 2u * kSmokeLife);
  EXPECT_EQ(blends[blends.size() - 2], "1 3");
  // The last three draws belong to the final frame; the first of them is the main puff.
  const std::string lastMain = Calls("DrawImageRotated")[3 * kSmokeLife - 3];
  char scale[32];
  // %g prints 51 x 0.007 x 10 as 3.57, the form the call log uses for the scale.
  std::snprintf(scale, sizeof scale, " %g ", 51 * 0.007 * 10);
  EXPECT_NE(lastMain.find(scale), std::string::npos) << lastMain;
  headless::ClearCallLog();
  // At life 0 the puff is no longer drawn.
  UpdateSmoke();
  EXPECT_EQ(CountCalls("DrawImageRotated"), 0);
}

TEST_F(EffectsTest, DebrisLifeIsTwoThirdsOfItsSize) {
  StartRecording();
  // Sizes 0 and 1 get life 0 (never drawn, slot stays free); 2 is drawn once.
  const struct {
    int size, life, framesDrawn;
  } cases[] = {{0, 0, 0}, {1, 0, 0}, {2, 1, 1}, {3, 2, 2}, {10, 6, 6}, {-4, -2, 0}};
  // Life is size x 2 / 3 truncated toward zero: 10 gives 6, -4 gives -2.
  for (const auto& c : cases) {
    ResetPools();
    SpawnDebris(c.size, 200, 200);
    EXPECT_EQ(DebrisParticles[0].i[EFFECT_LIFE], c.life) << c.size;
    EXPECT_EQ(DebrisParticles[0].i[DEBRIS_SIZE], c.size) << c.size;
    EXPECT_EQ(LivePuffs(), 1) << c.size << ": the smoke comes with it";
    // Frames 1 to 8 avoid the multiples of ten, on which debris moves without being drawn.
    FrameCount = 1;  // frames 1..9: no flicker
    headless::ClearCallLog();
    for (int f = 0; f < 8; ++f) RunFrame(UpdateDebris);
    EXPECT_EQ(CountCalls("DrawCircle"), c.framesDrawn) << c.size;
    EXPECT_EQ(CountCalls("DrawImageRotated"), c.framesDrawn) << c.size;
  }
  // A slot left at life 0 is taken again by the next explosion.
  ResetPools();
  // Size 1 gives life 0, so slot 0 stays free and the size-30 explosion takes it with life 20.
  SpawnDebris(1, 50, 50);
  SpawnDebris(30, 80, 80);
  EXPECT_EQ(DebrisParticles[0].i[EFFECT_LIFE], 20);
  EXPECT_EQ(DebrisParticles[1].i[EFFECT_LIFE], 0);
}

TEST_F(EffectsTest, FullDebrisPoolStillMakesSmoke) {
  // Every slot is live with life 20, so SpawnDebris finds no room; the checks show the slots
  // untouched while the smoke still appears 15 pixels above the point.
  for (int i = 0; i < kDebrisParticleCount; ++i) PlaceDebris(i, 30, 20, 10.0f * i, 100);
  SpawnDebris(60, 400, 300);
  for (int i = 0; i < kDebrisParticleCount; ++i) {
    ASSERT_EQ(DebrisParticles[i].i[DEBRIS_SIZE], 30) << i;
    ASSERT_EQ(DebrisParticles[i].f[REC_X], 10.0f * i) << i;
  }
  ASSERT_EQ(LivePuffs(), 1);
  EXPECT_EQ(SmokePuffs[0].f[REC_X], 400.0f);
  EXPECT_EQ(SmokePuffs[0].f[REC_Y], 285.0f);
}

TEST_F(EffectsTest, DebrisStartsWithSmallRandomSpeeds) {
  // Filling the whole pool samples many random speed pairs at once.
  for (int i = 0; i < kDebrisParticleCount; ++i) SpawnDebris(30, 100, 100);
  for (const EntityRecord& d : DebrisParticles) {
    const float vx = d.f[EFFECT_VX], vy = d.f[EFFECT_VY];
    EXPECT_TRUE(vx >= -3 && vx <= 3 && vx == std::floor(vx)) << vx;
    EXPECT_TRUE(vy >= -2 && vy <= 4 && vy == std::floor(vy)) << vy;
  }
}

TEST_F(EffectsTest, EveryTenthFrameDebrisMovesAndAgesUndrawn) {
  StartRecording();
  PlaceDebris(0, 90, 55, 100, 100, 2, -1);
  // FrameCount 30 is a multiple of ten: the particle moves by its speed and ages by one, but
  // nothing is drawn and no random number is drawn.
  FrameCount = 30;
  RunFrame(UpdateDebris);
  EXPECT_EQ(CountCalls("DrawCircle") + CountCalls("DrawImageRotated") + CountCalls("DrawLine"), 0);
  EXPECT_EQ(CountCalls("Rand"), 0);
  EXPECT_EQ(DebrisParticles[0].f[REC_X], 102.0f);
  EXPECT_EQ(DebrisParticles[0].f[REC_Y], 99.0f);
  EXPECT_EQ(DebrisParticles[0].i[EFFECT_LIFE], 54);
  headless::ClearCallLog();
  // Frame 31 draws the ring, the explosion picture and seven rays.
  RunFrame(UpdateDebris);  // frame 31 draws
  EXPECT_EQ(CountCalls("DrawCircle"), 1);
  EXPECT_EQ(CountCalls("DrawImageRotated"), 1);
  EXPECT_EQ(CountCalls("DrawLine"), 7);
}

TEST_F(EffectsTest, DebrisDrawsRingExplosionAndRaysFromItsLife) {
  StartRecording({"media\\爆発.png"});
  const int explosion = AssetImage("media\\爆発.png");
  const int ring = MakeColour(55, 5, 5);
  const struct {
    int slot, size, life, blend1, radius, blend2, rays;
  } cases[] = {
      // alpha life x 255 / size and life x 300 / size; radius ((size - life) / 6) x 8.
      {0, 60, 40, 170, 24, 200, 0},
      {1, 60, 51, 216, 8, 255, 7},
      {2, 90, 50, 141, 48, 166, 0},
      {3, 150, 100, 170, 64, 200, 7},
  };
  for (const auto& c : cases) {
    ResetPools();
    // Speed 1, 1 is applied before drawing: 250.6 becomes 251.6, logged as 251, and the rays' far
    // ends are measured from the unrounded 251.6, 121.2.
    PlaceDebris(c.slot, c.size, c.life, 250.6f, 120.2f, 1, 1);
    // Frame 37 is not a multiple of ten, so the particle is drawn.
    FrameCount = 37;
    headless::ClearCallLog();
    UpdateDebris();
    const std::vector<std::string> blends = Calls("SetBlend");
    ASSERT_EQ(blends.size(), 4u);
    EXPECT_EQ(blends[0], "1 120");
    // For size 60 and life 40: 40 x 255 / 60 = 170, 40 x 300 / 60 = 200, and the radius is ((60 -
    // 40) / 6) x 8 = 3 x 8 = 24.
    EXPECT_EQ(blends[1], "1 " + std::to_string(c.blend1)) << c.size << "/" << c.life;
    EXPECT_EQ(blends[2], "1 " + std::to_string(c.blend2)) << c.size << "/" << c.life;
    EXPECT_EQ(blends[3], "0 100");
    EXPECT_EQ(Calls("DrawCircle"),
              std::vector<std::string>{"251 121 " + std::to_string(c.radius) + " " +
                                       std::to_string(ring) + " 0"});
    // Odd and even slots spin opposite ways: (7 x 12)deg x (+-0.5) x 5 + 6 x slot / 3.14.
    const double spin = DegToRad(84.0f) * ((c.slot & 1) - 0.5) * 5 + 6 * c.slot / 3.14;
    EXPECT_EQ(Calls("DrawImageRotated"),
              std::vector<std::string>{
                  RotatedLine(251, 121, (c.size - c.life) * 0.009, spin, explosion, 1)});
    const std::vector<std::string> rays = Calls("DrawLine");
    EXPECT_EQ(static_cast<int>(rays.size()), c.rays);
    for (const std::string& r : rays) {
      EXPECT_EQ(r, rays[0]) << "seven times over the same line";
      int x1, y1, x2, y2;
      ASSERT_EQ(std::sscanf(r.c_str(), "%d %d %d %d", &x1, &y1, &x2, &y2), 4);
      EXPECT_EQ(x1, 251);
      EXPECT_EQ(y1, 121);
      EXPECT_NEAR(std::hypot(x2 - 251.6, y2 - 121.2), 200, 1.5) << r;
    }
  }
}

TEST_F(EffectsTest, BigExplosionBurnsDownFastWhileLarge) {
  const struct {
    int life, after;
  } cases[] = {{100, 92}, {62, 57}, {61, 56}, {41, 36}, {32, 29}, {31, 28}, {12, 9}, {11, 10}, {1, 0}};
  // The table shows losses of 8 at life 100, 5 from 62 down to 41, 3 from 32 down to 12, and 1 at
  // 11 and below.
  for (const auto& c : cases) {
    ResetPools();
    PlaceDebris(0, kBigExplosionSize, c.life, 300, 200);
    FrameCount = 1;
    UpdateDebris();
    EXPECT_EQ(DebrisParticles[0].i[EFFECT_LIFE], c.after) << c.life;
  }
  // Other sizes only lose one a frame.
  ResetPools();
  PlaceDebris(0, 149, 99, 300, 200);
  UpdateDebris();
  EXPECT_EQ(DebrisParticles[0].i[EFFECT_LIFE], 98);
  // Neither PlaceDebris nor the update of an ordinary size makes smoke, so no puff is live.
  EXPECT_EQ(LivePuffs(), 0);
}

TEST_F(EffectsTest, BigExplosionSeedsSmallerOnesNearItself) {
  int children = 0;
  for (uint32_t seed = 1; seed <= 10; ++seed) {
    headless::Config config;
    config.seed = seed;
    config.recordCalls = true;
    // Restarting with each seed changes the random draws, so ten different burn-downs are checked.
    StartHeadless(config);
    ResetPools();
    SpawnDebris(kBigExplosionSize, 300, 200);
    ASSERT_EQ(DebrisParticles[0].i[EFFECT_LIFE], 100);
    // With zero speed the parent stays at 300, 200, so the children's distances are measured from
    // a fixed point.
    DebrisParticles[0].f[EFFECT_VX] = 0;
    DebrisParticles[0].f[EFFECT_VY] = 0;
    for (FrameCount = 1; DebrisParticles[0].i[EFFECT_LIFE] > 0; ++FrameCount) {
      ASSERT_LT(FrameCount, 100);
      bool wasLive[kDebrisParticleCount];
      // A snapshot of the live slots before the update lets the check below look only at slots
      // filled during it.
      for (int i = 0; i < kDebrisParticleCount; ++i) wasLive[i] = DebrisParticles[i].i[EFFECT_LIFE] > 0;
      const int puffsBefore = LivePuffs();
      headless::ClearCallLog();
      UpdateDebris();
      // Each child explosion brings its own puff of smoke, even one too small to show.
      const int seeded = LivePuffs() - puffsBefore;
      // The number of Rand calls with bound 30 must equal the number of children seeded in this
      // update.
      EXPECT_EQ(seeded, CountCalls("Rand 30")) << seed;
      if (DebrisParticles[0].i[EFFECT_LIFE] <= 40) {
        EXPECT_EQ(seeded, 0) << "no seeding at life 40 or less";
      }
      children += seeded;
      // New children lie within 60 pixels sideways and 50 vertically (plus
      // at most one step of their own if their slot came after the parent's).
      for (int i = 1; i < kDebrisParticleCount; ++i) {
        const EntityRecord& d = DebrisParticles[i];
        if (wasLive[i] || d.i[EFFECT_LIFE] <= 0) continue;
        EXPECT_GE(d.i[DEBRIS_SIZE], 2);
        EXPECT_LE(d.i[DEBRIS_SIZE], 30);
        EXPECT_LE(std::fabs(d.f[REC_X] - 300), 63.0f);
        EXPECT_GE(d.f[REC_Y], 200 - 52.0f);
        EXPECT_LE(d.f[REC_Y], 200 + 54.0f);
      }
    }
  }
  // Across the ten seeds, at least one child must have been seeded.
  EXPECT_GT(children, 0);
}

}  // namespace
