// The rules every enemy kind shares: spawning, slot set-up, the frame shape
// (hit in one frame, death in the next, fade-out), the shot test and the
// small shared computations.
#include <limits>

#include "enemies/enemy_fixture.h"

namespace {

using EnemySlotsTest = EnemyTest;

TEST_F(EnemySlotsTest, PlainEraserHitByThreeShotsActsOnceMoreThenDiesWithItsRewards) {
  // A gauge of 14 makes the first hit lift it to 15, the lowest gauge that pays a point, so each
  // of the three hits pays exactly one.
  ScoreGauge = 14.0f;
  EntityRecord& e = Place(0, 0, 200.0f, 100.0f);
  e.i[ENEMY_TIMER] = 50;  // away from its firing frame
  for (int s = 0; s < 3; ++s) PlaceShot(s, 200.0f, 100.0f);

  EnemyFrame();  // frame n: it moves, then takes the three shots
  EXPECT_EQ(e.i[ENEMY_HP], 0);
  // The timer has stepped from 50 to 51, so the enemy's own code ran this frame before the shots
  // hit it.
  EXPECT_EQ(e.i[ENEMY_TIMER], 51);
  EXPECT_EQ(LiveShots(), 0);
  EXPECT_FLOAT_EQ(ScoreGauge, 17.0f);
  EXPECT_EQ(Score, 3);  // gauge 15, 16, 17: one point per hit
  EXPECT_EQ(LiveItems(), 0);

  // Its hit points are already 0 from frame n, so this second frame runs the death step after the
  // enemy's own code.
  EnemyFrame();  // frame n + 1: its active code runs once more, then it dies
  EXPECT_EQ(e.i[ENEMY_TIMER], 52);
  EXPECT_LE(e.i[ENEMY_HP], kEnemyFree);
  // The death step pays 60 points and two gauge steps (17 to 19) and drops one item, the same
  // reward the fade test checks from an empty score.
  EXPECT_EQ(Score, 63);
  EXPECT_FLOAT_EQ(ScoreGauge, 19.0f);
  EXPECT_EQ(LiveItems(), 1);
}

// Slots are tested in order, so the two-point enemy in slot 0 absorbs two of the five shots and
// only the rest reach slot 1.
TEST_F(EnemySlotsTest, VolleyLargerThanTheHitPointsLetsTheRestFlyOn) {
  EntityRecord& mini = Place(17, 0, 200.0f, 100.0f);  // hp 2
  EntityRecord& behind = Place(1, 1, 200.0f, 100.0f);  // hp 4, tested after it
  for (int s = 0; s < 5; ++s) PlaceShot(s, 200.0f, 100.0f);

  UpdateEnemies();
  EXPECT_EQ(mini.i[ENEMY_HP], 0);
  EXPECT_EQ(behind.i[ENEMY_HP], 1);  // the three shots the first one let pass
  EXPECT_EQ(LiveShots(), 0);
  // Five hits raise the gauge from 0 to 5, and none of the values 1 to 5 reaches 15, so the score
  // stays 0.
  EXPECT_FLOAT_EQ(ScoreGauge, 5.0f);
}

TEST_F(EnemySlotsTest, EachHitPaysTheGaugeOverFifteenRoundedDown) {
  struct Case {
    float gauge;
    int score;
    int expected;
  };
  // Each hit first adds one to the gauge and then pays the new gauge divided by 15. So 29 becomes
  // 30 and pays 2, and 13 becomes 14 and pays 0.
  const Case cases[] = {
      {0.0f, 0, 0},
      {13.0f, 0, 0},               // 14 / 15 pays nothing
      {14.0f, 0, 1},               // 15 / 15
      {29.0f, 0, 2},               // 30 / 15
      {29.0f, 20000001, 20000003},  // exact above 2^24 as well
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh field, so no enemy, shot or gauge is left over from the case
    // before.
    ResetField(1);
    ScoreGauge = c.gauge;
    Score = c.score;
    Place(0, 0, 200.0f, 100.0f).i[ENEMY_TIMER] = 50;
    PlaceShot(0, 200.0f, 100.0f);
    UpdateEnemies();
    EXPECT_EQ(Score, c.expected) << "gauge " << c.gauge;
    EXPECT_FLOAT_EQ(ScoreGauge, c.gauge + 1.0f);
  }
}

TEST_F(EnemySlotsTest, DeathStepComesOnceAndTheFrameOfDeathAlreadyFades) {
  struct Case {
    int kind;
    int hpAfter;  // the death mark less the fade step of the same frame
  };
  // Kinds 0, 1 and 17 land at the same value after the death frame, while kind 11 lands at -31.
  for (const Case c : {Case{0, -101}, Case{1, -101}, Case{11, -31}, Case{17, -101}}) {
    ResetField(1);
    EntityRecord& e = Place(c.kind, 0, 200.0f, 100.0f);
    e.i[ENEMY_TIMER] = 50;
    e.i[ENEMY_HP] = 0;
    EnemyFrame();
    EXPECT_EQ(e.i[ENEMY_HP], c.hpAfter) << "kind " << c.kind;
    // The fade starts on the death frame itself: alpha drops from 255 to 252 and scale from 1.0 to
    // 0.99.
    EXPECT_EQ(e.i[ENEMY_ALPHA], 252) << "kind " << c.kind;
    EXPECT_FLOAT_EQ(e.f[ENEMY_SCALE], 0.99f) << "kind " << c.kind;
    EXPECT_EQ(Score, 60) << "kind " << c.kind;
    EXPECT_FLOAT_EQ(ScoreGauge, 2.0f) << "kind " << c.kind;
    // The hit points are now below 0, so the death step and its reward are not repeated.
    EnemyFrame();  // no second reward
    EXPECT_EQ(Score, 60) << "kind " << c.kind;
  }
}

TEST_F(EnemySlotsTest, AFadingEnemyIsDrawnTranslucentFor69FramesThenFreed) {
  StartRecording();
  EntityRecord& e = Place(11, 0, 200.0f, 100.0f);
  e.i[ENEMY_HP] = 0;
  EnemyFrame();  // death frame, drawn normally
  EXPECT_TRUE(Calls("SetBlend").empty());
  int frames = 0;
  // The 200-frame cap ends the loop even if the slot never becomes free.
  while (e.i[ENEMY_HP] > kEnemyFree && frames < 200) {
    EnemyFrame();
    ++frames;
  }
  EXPECT_EQ(frames, 69);
  std::vector<int> alphas;
  for (const std::string& args : Calls("SetBlend")) {
    // Only SetBlend calls whose first argument is 1 are counted, and the number after "1 " is read
    // as the alpha.
    if (args.rfind("1 ", 0) == 0) alphas.push_back(std::stoi(args.substr(2)));
  }
  ASSERT_EQ(alphas.size(), 69u);
  // Alpha falls by 3 each frame: 252 - 3 * 68 = 48 over the 69 drawn frames. Scale falls by 0.01
  // over 70 frames, death frame included, which gives 1.0 - 0.70 = 0.30.
  EXPECT_EQ(alphas.front(), 252);
  EXPECT_EQ(alphas.back(), 48);
  EXPECT_NEAR(e.f[ENEMY_SCALE], 0.30f, 1e-4);
  headless::ClearCallLog();
  EnemyFrame();  // free: nothing is drawn
  EXPECT_TRUE(Calls("DrawImageRotated").empty());
}

TEST_F(EnemySlotsTest, UnknownKindLeavesAFreeSlotFree) {
  StartRecording();
  // Kinds 9 and 28 fall between known kinds, and -1 and 1000 lie outside them. Each one still
  // stores its kind, position, alpha and scale but leaves the hit points free.
  for (int kind : {9, 28, -1, 1000}) {
    ResetField(1);
    InitEnemySlot(kind, 0, 123, 45);
    const EntityRecord& e = Enemies[0];
    EXPECT_EQ(e.i[ENEMY_HP], kEnemyFree) << kind;
    EXPECT_EQ(e.i[ENEMY_KIND], kind);
    EXPECT_FLOAT_EQ(e.f[REC_X], 123.0f);
    EXPECT_FLOAT_EQ(e.f[REC_Y], 45.0f);
    EXPECT_EQ(e.i[ENEMY_ALPHA], 255);
    EXPECT_FLOAT_EQ(e.f[ENEMY_SCALE], 1.0f);
    headless::ClearCallLog();
    UpdateEnemies();
    EXPECT_TRUE(Calls("DrawImageRotated").empty()) << kind;
    // The slot left free is the first one the spawn search picks, so the new kind-1 enemy lands in
    // slot 0.
    SpawnEnemy(200, 50, 1);
    EXPECT_EQ(Enemies[0].i[ENEMY_KIND], 1) << kind;
  }
}

TEST_F(EnemySlotsTest, AfterAResetNothingIsDrawnAndSpawnsFillFromSlotZero) {
  StartRecording();
  for (int slot = 0; slot < 6; ++slot) Place(11, slot, 100.0f + slot * 50.0f, 100.0f);
  // The reset frees all six occupied slots, so the next frame draws none of them.
  ResetEnemySlots();
  headless::ClearCallLog();
  UpdateEnemies();
  EXPECT_TRUE(Calls("DrawImageRotated").empty());

  SpawnEnemy(300, -80, 0);
  SpawnEnemy(310, -80, 1);
  EXPECT_EQ(Enemies[0].i[ENEMY_KIND], 0);
  EXPECT_EQ(Enemies[1].i[ENEMY_KIND], 1);
  EXPECT_EQ(Enemies[2].i[ENEMY_HP], kEnemyFree);

  // A full pool takes nothing more.
  for (int slot = 0; slot < kEnemyCount; ++slot) Place(11, slot, 100.0f, 100.0f);
  // With every slot taken, the spawn changes nothing and every slot keeps kind 11.
  SpawnEnemy(200, 50, 3);
  for (const EntityRecord& e : Enemies) EXPECT_EQ(e.i[ENEMY_KIND], 11);
}

// Values set by InitEnemySlot per kind; a field marked kKeep must keep what
// the slot's previous occupant left there.
TEST_F(EnemySlotsTest, InitEnemySlotSetsTheSpawnValuesOfEveryKind) {
  // INT_MIN serves as the "kept" marker because no row expects it as a spawn value. The float
  // marker is also the value written into both velocities beforehand, so a kept velocity reads
  // back as -12345.
  constexpr int kKeep = std::numeric_limits<int>::min();
  constexpr float kKeepF = -12345.0f;
  struct Row {
    int kind, stage, x;
    int hp, width, height;
    float vx, vy;
    int timer, aux;
    float angle;
  };
  // Some rows differ only in stage or x to show where those inputs matter. Kind 2's hit points
  // drop to 30 on stage 4 and kind 3's to 50 on stage 3. Kinds 5 and 27 set their timer by whether
  // x is 200 or 201, and 290 or 291. Kind 15's x velocity flips sign between x 290 and 291.
  const Row rows[] = {
      {1, 1, 100, 4, 46, 80, 0.0f, 4.0f, 0, kKeep, 0.0f},
      {2, 1, 100, 35, 76, 70, 0.0f, kKeepF, 0, kKeep, 3.141592f},
      {2, 4, 100, 30, 76, 70, 0.0f, kKeepF, 0, kKeep, 3.141592f},
      {2, 5, 100, 35, 76, 70, 0.0f, kKeepF, 0, kKeep, 3.141592f},
      {3, 1, 100, 100, 76, 70, 0.0f, kKeepF, 0, kKeep, 3.141592f},
      {3, 3, 100, 50, 76, 70, 0.0f, kKeepF, 0, kKeep, 3.141592f},
      {3, 4, 100, 100, 76, 70, 0.0f, kKeepF, 0, kKeep, 3.141592f},
      {4, 2, 100, 5, 46, 80, 0.0f, kKeepF, 0, kKeep, 3.141592f},
      {5, 2, 201, 7, 46, 80, 0.0f, kKeepF, 0, kKeep, 3.141592f},
      {5, 2, 200, 7, 46, 80, 0.0f, kKeepF, 1, kKeep, 3.141592f},
      {6, 5, 100, 10, 99, 99, 0.0f, kKeepF, kKeep, kKeep, 0.0f},
      {7, 4, 100, 2, 49, 49, 0.0f, kKeepF, 0, kKeep, 0.0f},
      {8, 4, 100, 8, 46, 120, kKeepF, kKeepF, 0, kKeep, 0.0f},
      {10, 1, 290, 600, 130, 108, -5.0f, 0.0f, 0, -30, 0.0f},
      {11, 1, 100, 5, 50, 50, kKeepF, kKeepF, kKeep, kKeep, 0.0f},
      {13, 2, 100, 1100, 300, 50, 6.0f, -2.5f, 0, kKeep, 0.0f},
      {14, 1, 670, 20, 50, 50, 0.0f, 0.0f, 0, kKeep, 0.0f},
      {15, 2, 290, 100, 300, 100, 5.8f, -2.5f, 0, kKeep, 0.0f},
      {15, 5, 291, 80, 300, 100, -5.8f, -2.5f, 0, kKeep, 0.0f},
      {16, 1, 775, -50, kKeep, kKeep, kKeepF, kKeepF, 0, kKeep, 0.0f},
      {17, 1, 100, 2, 46, 46, 0.0f, 2.0f, 0, kKeep, 0.0f},
      {18, 3, 100, 1000, 300, 50, kKeepF, kKeepF, 999, 1, 0.0f},
      {19, 3, 100, 12, 50, 50, 0.0f, 0.0f, 0, kKeep, 0.0f},
      {20, 3, 100, 75, 100, 180, 0.0f, 0.0f, 0, kKeep, 0.0f},
      {21, 3, 100, 37, 77, 163, 0.0f, 0.0f, 0, kKeep, 0.0f},
      {22, 3, 100, 52, 143, 211, 0.0f, 0.0f, 0, kKeep, 0.0f},
      {23, 4, 100, 870, 143, 211, 0.0f, 0.0f, 0, kKeep, 0.0f},
      {24, 4, 100, 38, 80, 50, 0.0f, 0.0f, -1, kKeep, 0.0f},
      {25, 4, 100, 80, 130, 70, 0.0f, 0.0f, 73, kKeep, 0.0f},
      {26, 5, 100, 130, 100, 70, 0.0f, 0.0f, 73, kKeep, 0.0f},
      {27, 5, 290, 70, 100, 70, 0.0f, 0.0f, 1, kKeep, 0.0f},
      {27, 5, 291, 70, 100, 70, 0.0f, 0.0f, 0, kKeep, 0.0f},
  };
  for (const Row& r : rows) {
    ResetField(r.stage);
    // BulletRelease starts at a nonzero value, so a clear to 0 shows up.
    BulletRelease = 7;
    EntityRecord& e = Enemies[3];
    // What the previous occupant left behind.
    e.i[REC_WIDTH] = 11;
    e.i[REC_HEIGHT] = 13;
    e.f[ENEMY_VX] = kKeepF;
    e.f[ENEMY_VY] = kKeepF;
    e.i[ENEMY_TIMER] = 4444;
    e.i[ENEMY_AUX] = 5555;
    e.f[ENEMY_ANGLE] = 2.0f;
    e.f[ENEMY_SCALE] = 0.3f;
    e.i[ENEMY_ALPHA] = 40;
    InitEnemySlot(r.kind, 3, r.x, -80);
    SCOPED_TRACE("kind " + std::to_string(r.kind) + " stage " + std::to_string(r.stage));
    EXPECT_EQ(e.i[ENEMY_HP], r.hp);
    EXPECT_EQ(e.i[REC_WIDTH], r.width == kKeep ? 11 : r.width);
    EXPECT_EQ(e.i[REC_HEIGHT], r.height == kKeep ? 13 : r.height);
    EXPECT_FLOAT_EQ(e.f[ENEMY_VX], r.vx);
    EXPECT_FLOAT_EQ(e.f[ENEMY_VY], r.vy);
    EXPECT_EQ(e.i[ENEMY_TIMER], r.timer == kKeep ? 4444 : r.timer);
    EXPECT_EQ(e.i[ENEMY_AUX], r.aux == kKeep ? 5555 : r.aux);
    EXPECT_FLOAT_EQ(e.f[ENEMY_ANGLE], r.angle);
    // Whatever the kind, scale and alpha are reset to 1.0 and 255 even though the previous
    // occupant had faded.
    EXPECT_FLOAT_EQ(e.f[ENEMY_SCALE], 1.0f);
    EXPECT_EQ(e.i[ENEMY_ALPHA], 255);
    EXPECT_EQ(e.i[ENEMY_KIND], r.kind);
    EXPECT_FLOAT_EQ(e.f[REC_X], static_cast<float>(r.x));
    EXPECT_FLOAT_EQ(e.f[REC_Y], -80.0f);
    // Only the three mid-bosses that mark their destruction clear the sign.
    const bool clears = r.kind == 13 || r.kind == 18 || r.kind == 23;
    EXPECT_EQ(BulletRelease, clears ? 0 : 7);
  }
}

TEST_F(EnemySlotsTest, RandomSpawnValuesStayInTheirRanges) {
  // Stages cycle 1 to 5, forty times each, so the stage-3 hit point case and the random ranges are
  // both sampled repeatedly.
  for (int n = 0; n < 200; ++n) {
    ResetField(n % 5 + 1);  // the plain eraser has one hit point less on stage 3 only
    InitEnemySlot(0, 0, 100, -80);
    EXPECT_GE(Enemies[0].i[ENEMY_TIMER], 0);
    EXPECT_LE(Enemies[0].i[ENEMY_TIMER], 50);
    EXPECT_EQ(Enemies[0].i[ENEMY_HP], StageNo == 3 ? 2 : 3);
    // The bit eraser rises at 1..2 pixels and drifts away from x 190.
    InitEnemySlot(12, 1, 400, 200);
    EXPECT_GE(Enemies[1].f[ENEMY_VY], -2.0001f);
    EXPECT_LE(Enemies[1].f[ENEMY_VY], -0.9999f);
    // At x 400 the enemy is 210 pixels right of 190, so its x velocity must fall within 0.55 to
    // 1.55. The 0.0001 margins absorb float rounding.
    EXPECT_GE(Enemies[1].f[ENEMY_VX], (210 - 100) * 0.005f - 0.0001f);
    EXPECT_LE(Enemies[1].f[ENEMY_VX], (210 + 100) * 0.005f + 0.0001f);
  }
}

TEST_F(EnemySlotsTest, AimDegreesPointsAtThePlayerInBulletDegreesTruncated) {
  struct Case {
    float dx, dy;
    int degrees;
  };
  const Case cases[] = {
      {0.0f, 100.0f, 0},       // straight below
      {-100.0f, 0.0f, 90},     // to the left
      {100.0f, 0.0f, -90},     // to the right
      {0.0f, -100.0f, -180},   // above
      {100.0f, 100.0f, -44},   // 45.0011 - 90 truncated toward zero
      {-100.0f, 100.0f, 45},   // 135.0034 - 90
  };
  for (const Case& c : cases) {
    // The enemy sits at (200, 200), so dx and dy give the player's offset from it.
    PlayerX = 200.0f + c.dx;
    PlayerY = 200.0f + c.dy;
    EXPECT_EQ(AimDegrees(200.0f, 200.0f), c.degrees) << c.dx << ", " << c.dy;
  }
}

TEST_F(EnemySlotsTest, WobbleAndShakeFollowTheFrameCounter) {
  struct Case {
    int frame;
    float wobbleDegrees;
    float shake;
  };
  const Case cases[] = {
      {0, 10.0f, 1.0f}, {3, -2.0f, 1.0f}, {4, -6.0f, 1.0f}, {5, -10.0f, -1.0f},
      {9, 6.0f, -1.0f}, {10, 10.0f, 1.0f}, {15, -10.0f, -1.0f}, {1237, -2.0f, -1.0f}, {1242, 2.0f, 1.0f},
  };
  for (const Case& c : cases) {
    FrameCount = c.frame;
    EXPECT_FLOAT_EQ(WobbleAngle(), DegToRad(c.wobbleDegrees)) << c.frame;
    // A zero-initialised record whose x is 100, so the change in x is exactly the shake step.
    EntityRecord e{};
    e.f[REC_X] = 100.0f;
    ShakeStep(e);
    EXPECT_FLOAT_EQ(e.f[REC_X], 100.0f + c.shake) << c.frame;
  }
}

}  // namespace
