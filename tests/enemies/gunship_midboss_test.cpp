// The gunship mid-boss: its entry, the programme of sweeps, fan and barrage
// core, the armour blow with burning and launchers, its burning fade with the
// release of the bonus waves, and its flight off the top at StageTime 7950.
#include <cmath>
#include <map>

#include "enemies/enemy_fixture.h"
#include "enemies/midboss_state.h"

namespace {

constexpr double kPi = 3.141592653589793;

class GunshipMidBossTest : public EnemyTest {
 protected:
  void SetUp() override {
    EnemyTest::SetUp();
    ResetField(2);
    StageTime = 5000;
  }

  // Seeds the random numbers so that the next patrol frame keeps its course
  // (its one-in-61 draw misses).
  void SeedForSteadyCourse() {
    for (uint32_t seed = 1;; ++seed) {
      Reseed(seed);
      if (Rand(60) != 0) {
        Reseed(seed);
        return;
      }
    }
  }

  // A gunship at rest at (x, y) in its programme, the turret at `turret`.
  static EntityRecord& Gunship(float x, float y, int timer, int turret = 0) {
    EntityRecord& e = Place(13, 0, x, y);
    e.i[ENEMY_TIMER] = timer;
    e.f[ENEMY_VX] = 0.0f;
    e.f[ENEMY_VY] = 0.0f;
    MidBoss2TurretAngle = turret;
    return e;
  }

  static std::map<int, int> BulletKinds() {
    std::map<int, int> kinds;
    for (const Bullet& b : LiveBullets()) ++kinds[b.kind];
    return kinds;
  }

  static int NewMiniErasers() {
    int n = 0;
    for (int slot = 1; slot < kEnemyCount; ++slot) {
      const EntityRecord& m = Enemies[slot];
      if (m.i[ENEMY_HP] > kEnemyFree && m.i[ENEMY_KIND] == 17 && m.i[ENEMY_TIMER] == 1) ++n;
    }
    return n;
  }

  static int CountKind(int kind) {
    int n = 0;
    for (int slot = 1; slot < kEnemyCount; ++slot)
      if (Enemies[slot].i[ENEMY_HP] > kEnemyFree && Enemies[slot].i[ENEMY_KIND] == kind) ++n;
    return n;
  }
};

TEST_F(GunshipMidBossTest, EntersFromTheLowerLeftIn173FramesEndingNear373And76) {
  MidBoss2TurretAngle = 40;
  BulletRelease = 1;
  EntityRecord& e = Place(13, 0, -350.0f, 500.0f);
  EXPECT_EQ(MidBoss2TurretAngle, 0);  // its creation clears the turret and the release
  EXPECT_EQ(BulletRelease, 0);
  std::vector<int> marks;
  int frames = 0;
  while (e.i[ENEMY_TIMER] < 1000 && frames < 400) {
    const int before = e.i[ENEMY_TIMER];
    EnemyFrame();
    ++frames;
    if (e.i[ENEMY_TIMER] != before) marks.push_back(e.i[ENEMY_TIMER]);
  }
  // The update that ends the entry at 1039 also counts the clock on to 1040.
  EXPECT_EQ(frames, 173);
  EXPECT_EQ(marks, (std::vector<int>{500, 600, 1040}));
  EXPECT_NEAR(e.f[REC_X], 373.0f, 1.0f);
  EXPECT_NEAR(e.f[REC_Y], 76.0f, 1.0f);
  EXPECT_GE(e.f[ENEMY_VX], 0.0f);  // almost at rest
  EXPECT_LT(e.f[ENEMY_VX], 0.15f);
  EXPECT_FLOAT_EQ(e.f[ENEMY_ANGLE], 0.0f);
  EXPECT_TRUE(LiveBullets().empty());
  EXPECT_EQ(MidBoss2TurretAngle, 0);
  // The very next update is the programme's first step: the turret swings 3 toward -60.
  EnemyFrame();
  EXPECT_EQ(e.i[ENEMY_TIMER], 1041);
  EXPECT_EQ(MidBoss2TurretAngle, -3);
}

TEST_F(GunshipMidBossTest, ItsArmourCannotBlowDuringTheEntry) {
  EntityRecord& e = Place(13, 0, -350.0f, 500.0f);
  e.i[ENEMY_HP] = 100;
  for (int frame = 0; frame < 172; ++frame) EnemyFrame();
  EXPECT_LT(e.i[ENEMY_TIMER], 1000);
  EnemyFrame();  // the entry ends at 1039, and the same update's battle steps blow it
  EXPECT_EQ(e.i[ENEMY_TIMER], 2000);
}

TEST_F(GunshipMidBossTest, TheProgrammeSweepsTheTurretThenFansThenTheCoreAndStartsAgain) {
  EntityRecord& e = Gunship(373.0f, 76.0f, 1039);
  std::map<int, int> turnFrames;  // turret change per frame -> frames
  std::map<int, int> kindsInFan, kindsInCore;
  int restartFrame = 0;
  int frame = 0;
  while (restartFrame == 0 && frame < 3000) {
    const int turret = MidBoss2TurretAngle;
    ResetPools();
    EnemyFrame();
    ++frame;
    const int timer = e.i[ENEMY_TIMER];
    if (timer == 1000) restartFrame = frame;
    if (timer < 1110) ++turnFrames[MidBoss2TurretAngle - turret];
    for (const Bullet& b : LiveBullets()) {
      if (timer > 1110 && timer < 1380) ++kindsInFan[b.kind];
      if (timer > 1400 && timer < 1650) ++kindsInCore[b.kind];
    }
  }
  // 20 frames to -60, then 150, 90, 60 and 45 frames of sweeping.
  EXPECT_EQ(turnFrames[-3], 20);
  EXPECT_EQ(turnFrames[1], 150);
  EXPECT_EQ(turnFrames[-2], 90);
  EXPECT_EQ(turnFrames[3], 60);
  EXPECT_EQ(turnFrames[-4], 45);
  // Fan frames: t % 30 < 20 and t even, eight leads each; 1111..1379 holds 89 of them.
  EXPECT_EQ(kindsInFan, (std::map<int, int>{{3, 89 * 8}}));
  // Core: three crumbs every frame (1401..1649), aimed leads 20 frames in 50.
  EXPECT_EQ(kindsInCore[46], 249 * 3);
  EXPECT_EQ(kindsInCore[9], 20 * 5 - 1);  // n < 20 in 1401..1649 (1400 itself is outside)
  EXPECT_EQ(MidBoss2TurretAngle, 0);
  EXPECT_GT(restartFrame, 662);  // 1041..1701 plus the pauses between sweeps
  // 40 quiet frames before the next programme.
  for (int quiet = 0; quiet < 40; ++quiet) {
    EnemyFrame();
    EXPECT_EQ(MidBoss2TurretAngle, 0);
  }
  EnemyFrame();
  EXPECT_EQ(MidBoss2TurretAngle, -3);
}

TEST_F(GunshipMidBossTest, EachSweepFiresFromTheTurretMuzzleAtItsOwnRate) {
  struct Case {
    int timer, turret, frame;
    int turretAfter, timerAfter;
    int sweepSpeed;               // kind 9; 0 none
    std::vector<int> leadSpeeds;  // kind 2
  };
  const Case cases[] = {
      {1065, 0, 120, 1, 1065, 120, {73, 80, 87, 94}},
      {1065, 0, 1, 1, 1065, 0, {}},
      {1075, 0, 24, -2, 1075, 136, {80, 87, 94}},
      {1085, 0, 12, 3, 1085, 136, {80, 87, 94}},
      {1095, 0, 2, -4, 1095, 137, {87, 94}},
      {1058, -60, 1, -59, 1065, 0, {}},  // the step onto 1059 jumps to the first sweep, which turns at once
      {1065, 90, 2, 90, 1066, 0, {}},    // pauses step on even frames
      {1065, 90, 3, 90, 1065, 0, {}},
      {1098, -90, 4, -90, 1105, 0, {}},  // the last pause ends at 1105
      {1097, -90, 5, -90, 1097, 0, {}},
  };
  for (const Case& c : cases) {
    ResetField(2);
    StageTime = 5000;
    StartRecording({"media\\shoot003.wav"});
    const EntityRecord& e = Gunship(290.0f, 80.0f, c.timer, c.turret);
    FrameCount = c.frame;
    UpdateEnemies();
    const std::string trace = "timer " + std::to_string(c.timer) + " turret " + std::to_string(c.turret);
    EXPECT_EQ(MidBoss2TurretAngle, c.turretAfter) << trace;
    EXPECT_EQ(Enemies[0].i[ENEMY_TIMER], c.timerAfter) << trace;
    const std::vector<Bullet> b = LiveBullets();
    const size_t expected = (c.sweepSpeed ? 1 : 0) + c.leadSpeeds.size();
    ASSERT_EQ(b.size(), expected) << trace;
    EXPECT_EQ(Calls("PlaySound").size(), c.leadSpeeds.empty() ? 0u : 1u) << trace;
    // From the muzzle, 25 pixels out along the turret, after the frame's patrol step.
    const double t = c.turretAfter * kPi / 180.0;
    for (size_t i = 0; i < b.size(); ++i) {
      EXPECT_EQ(b[i].param, c.turretAfter + 360) << trace;
      EXPECT_NEAR(b[i].x, e.f[REC_X] - std::sin(t) * 25.0, 1e-3) << trace;
      EXPECT_NEAR(b[i].y, 80.0 + std::cos(t) * 25.0, 1e-3) << trace;
    }
    if (c.sweepSpeed) {
      EXPECT_EQ(b[0].kind, 9);
      EXPECT_NEAR(b[0].speed, c.sweepSpeed, 0.01) << trace;
    }
    for (size_t i = 0; i < c.leadSpeeds.size(); ++i) {
      const Bullet& lead = b[b.size() - c.leadSpeeds.size() + i];
      EXPECT_EQ(lead.kind, 2);
      EXPECT_NEAR(lead.speed, c.leadSpeeds[i], 0.01) << trace;
    }
  }
}

TEST_F(GunshipMidBossTest, TheFanAimsTheInnerGunsAtThePlayerAndTheOuterAtTwoThirds) {
  PlayerX = 400.0f;
  PlayerY = 370.0f;
  Gunship(290.0f, 80.0f, 1119, 55);  // t 1120: t % 30 = 10, even
  UpdateEnemies();
  EXPECT_EQ(MidBoss2TurretAngle, 0);
  // The aim point lies 22 ahead and 30 below the centre: (290, 110).
  const int q = static_cast<int>(static_cast<double>(std::atan2(260.0f, 110.0f)) * 180.0 / 3.1415 - 90.0);
  ASSERT_EQ(q, -22);
  const int inner = q + 720, outer = (2 * q) / 3 + 720;  // -44 / 3 truncates to -14
  const std::vector<Bullet> b = LiveBullets();
  ASSERT_EQ(b.size(), 8u);
  struct Expected {
    float x, y;
    int param;
  };
  const Expected expected[8] = {
      {264.0f, 120.0f, inner + 1}, {304.0f, 120.0f, inner + 1}, {136.0f, 157.0f, outer + 1},
      {432.0f, 157.0f, outer + 1}, {276.0f, 120.0f, inner - 1}, {316.0f, 120.0f, inner - 1},
      {148.0f, 157.0f, outer - 1}, {444.0f, 157.0f, outer - 1},
  };
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(b[i].kind, 3);
    EXPECT_NEAR(b[i].x, expected[i].x, 1e-3) << i;
    EXPECT_NEAR(b[i].y, expected[i].y, 1e-3) << i;
    EXPECT_EQ(b[i].param, expected[i].param) << i;
    EXPECT_NEAR(b[i].speed, 4 * 10 + 105, 0.01);
  }
}

TEST_F(GunshipMidBossTest, TheBarrageCoreSwingsTheTurretUpAndAlternatesItsCoreGuns) {
  struct Case {
    int timer;  // after this frame's step
    int frame;
    int turret;
    float coreX;  // 0: no aimed lead
  };
  const Case cases[] = {
      {1450, 0, 180, 362.0f},   // t / 50 odd: the core gun on the minus side
      {1500, 18, 130, 218.0f},  // even: the plus side; sin 90 swings the turret to 130
      {1470, 0, 180, 0.0f},     // t % 50 = 20: crumbs only
  };
  for (const Case& c : cases) {
    SeedForSteadyCourse();
    ResetField(2);
    StageTime = 5000;
    Gunship(290.0f, 80.0f, c.timer - 1);
    FrameCount = c.frame;
    UpdateEnemies();
    EXPECT_EQ(MidBoss2TurretAngle, c.turret) << c.timer;
    const std::vector<Bullet> b = LiveBullets();
    ASSERT_EQ(b.size(), c.coreX > 0.0f ? 4u : 3u) << c.timer;
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(b[i].kind, 46);
      EXPECT_EQ(b[i].param, c.turret + 360);
      EXPECT_NEAR(b[i].speed, 110 + i, 0.01);
    }
    if (c.coreX > 0.0f) {
      EXPECT_EQ(b[3].kind, 9);
      EXPECT_EQ(b[3].param, -1);  // aimed
      EXPECT_NEAR(b[3].x, c.coreX, 1e-3);
      EXPECT_NEAR(b[3].y, 118.0f, 1e-3);
      EXPECT_NEAR(b[3].speed, 3 * (c.timer % 50) + 80, 0.01);
    }
  }
}

TEST_F(GunshipMidBossTest, ArmourBreakEndsTheProgrammeAtOnceThenItBurnsAndLaunches) {
  for (const int timer : {1070, 1300, 1500}) {
    SCOPED_TRACE("timer " + std::to_string(timer));
    ResetField(2);
    StageTime = 5000;
    StartRecording({"media\\bigbang.mp3"});
    EntityRecord& e = Gunship(300.0f, 80.0f, timer, 30);
    for (int i = 0; i < 5; ++i) FireEnemyBullet(2, 100.0f + 20.0f * i, 300.0f, 0.0f, 50);
    e.i[ENEMY_HP] = 299;
    FrameCount = 1;
    EnemyFrame();
    EXPECT_EQ(e.i[ENEMY_TIMER], 2000);
    EXPECT_EQ(MidBoss2TurretAngle, 0);
    EXPECT_TRUE(LiveBullets().empty());
    EXPECT_GE(LiveItems(), 5);  // every bullet, this frame's volley included
    EXPECT_EQ(Calls("PlaySound").size(), 1u);

    ClearItems();
    int medium = 0;
    for (int frame = 0; frame < 99; ++frame) EnemyFrame();
    for (int i = 0; i < kItemCount; ++i)
      if (ItemActive[i] > 0 && ItemKind[i] == ITEM_MEDIUM) ++medium;
    EXPECT_EQ(medium, 99);  // one each burning frame, 2001..2099
    EXPECT_EQ(e.i[ENEMY_TIMER], 2099);
    EXPECT_TRUE(LiveBullets().empty());  // no programme any more
    for (int frame = 0; frame < 22; ++frame) EnemyFrame();
    EXPECT_EQ(CountKind(12) + CountKind(17), 0);  // quiet until 2121
    for (int frame = 0; frame < 40; ++frame) EnemyFrame();
    EXPECT_EQ(CountKind(12), 2);
    EXPECT_EQ(CountKind(17), 2);
  }
}

TEST_F(GunshipMidBossTest, LaunchersPlaceBitErasersAtTheWingTipsAndMiniErasersAtTheHatches) {
  struct Case {
    int frame, kind;
    int x, y;
  };
  // Bank 0 at (300, 80): wing tips 148 out and 67 down, hatches 20 out and 30 down.
  const Case cases[] = {{5, 12, 152, 147}, {25, 12, 448, 147}, {40, 17, 280, 110}, {20, 17, 320, 110}};
  for (const Case& c : cases) {
    SeedForSteadyCourse();
    ResetField(2);
    StageTime = 5000;
    Gunship(300.0f, 80.0f, 2200);
    FrameCount = c.frame;
    UpdateEnemies();
    ASSERT_EQ(Enemies[1].i[ENEMY_KIND], c.kind) << "frame " << c.frame;
    EXPECT_EQ(Enemies[2].i[ENEMY_HP], kEnemyFree);
    // Created at whole pixels; the new enemy has moved once already.
    if (c.kind == 17) {
      EXPECT_FLOAT_EQ(Enemies[1].f[REC_X], static_cast<float>(c.x)) << "frame " << c.frame;
      EXPECT_FLOAT_EQ(Enemies[1].f[REC_Y], static_cast<float>(c.y) + 2.0f) << "frame " << c.frame;
    } else {
      EXPECT_NEAR(Enemies[1].f[REC_X], static_cast<float>(c.x), 2.0f) << "frame " << c.frame;  // its first drift
    }
  }
}

TEST_F(GunshipMidBossTest, DestroyedItBurnsOut140FramesAndReleasesTheBonusWavesNearTheEnd) {
  struct Case {
    int deathFrame;
    int fadeFrames;  // frames with the gunship still in its slot after its death frame
  };
  // Deaths whose last fade step falls off the pair frames (see the next test).
  for (const Case c : {Case{3, 139}, Case{4, 138}}) {
    SCOPED_TRACE("death at frame " + std::to_string(c.deathFrame));
    ResetField(2);
    StageTime = 5000;
    EntityRecord& e = Gunship(300.0f, 80.0f, 2200);
    for (int i = 0; i < 3; ++i) FireEnemyBullet(2, 100.0f + 20.0f * i, 300.0f, 0.0f, 50);
    e.i[ENEMY_HP] = 0;
    FrameCount = c.deathFrame;
    EnemyFrame();
    EXPECT_EQ(Score, 60);
    EXPECT_FLOAT_EQ(ScoreGauge, 0.0f);
    EXPECT_TRUE(LiveBullets().empty());
    EXPECT_EQ(LiveItems(), 3 + 1 + 1);  // the bullets, the death's item, the first fade item
    ClearItems();

    int pairs = NewMiniErasers() / 2;
    int frames = 0;
    int releasedAtHp = 0;
    while (e.i[ENEMY_HP] > kEnemyFree && frames < 300) {
      const int hp = e.i[ENEMY_HP];
      EnemyFrame();
      ++frames;
      pairs += NewMiniErasers() / 2;
      if (BulletRelease == 1 && releasedAtHp == 0) releasedAtHp = hp;
    }
    EXPECT_EQ(frames, c.fadeFrames);
    EXPECT_EQ(LiveItems(), c.fadeFrames);  // one small item every frame
    EXPECT_EQ(pairs, 7);
    EXPECT_EQ(releasedAtHp, -91);  // the first frame that starts below -90
    EXPECT_EQ(Score, 60);
  }
}

TEST_F(GunshipMidBossTest, AFadeEndingOnAPairFrameHandsItsSlotToTheFirstMiniEraser) {
  // The last hit-point step frees the slot, the first of the pair takes it,
  // and the rest of that frame's fade (turn, smoke, item, sink, jitter) acts
  // on the new mini eraser.
  EntityRecord& e = Gunship(300.0f, 80.0f, 2200);
  e.i[ENEMY_HP] = -99;
  FrameCount = 20;
  UpdateEnemies();
  EXPECT_EQ(BulletRelease, 1);
  EXPECT_EQ(e.i[ENEMY_KIND], 17);
  EXPECT_EQ(e.i[ENEMY_HP], 2);
  EXPECT_FLOAT_EQ(e.f[ENEMY_ANGLE], 1.0f);
  EXPECT_NEAR(e.f[REC_X], 320.0f, 6.0f);
  EXPECT_NEAR(e.f[REC_Y], -49.0f, 6.0f);
  EXPECT_EQ(Enemies[1].i[ENEMY_KIND], 17);
  EXPECT_EQ(LiveItems(), 1);
}

TEST_F(GunshipMidBossTest, TheMiniEraserPairsEnterFromTheTop) {
  EntityRecord& e = Gunship(300.0f, 80.0f, 2200);
  e.i[ENEMY_HP] = -40;
  FrameCount = 20;
  UpdateEnemies();
  ASSERT_EQ(Enemies[1].i[ENEMY_KIND], 17);
  ASSERT_EQ(Enemies[2].i[ENEMY_KIND], 17);
  EXPECT_FLOAT_EQ(Enemies[1].f[REC_X], 320.0f);
  EXPECT_FLOAT_EQ(Enemies[2].f[REC_X], 350.0f);
  EXPECT_FLOAT_EQ(Enemies[1].f[REC_Y], -48.0f);
}

TEST_F(GunshipMidBossTest, StillAliveAt7950ItFliesOffTheTopAndReleasesTheBonusWaves) {
  StartRecording({"media\\bigbang.mp3"});
  EntityRecord& e = Gunship(300.0f, 80.0f, 1200);
  StageTime = 7949;
  UpdateEnemies();
  EXPECT_NEAR(e.f[REC_Y], 80.0f, 1e-4);  // still patrolling
  StageTime = 7950;
  int frames = 0;
  while (e.i[ENEMY_HP] > kEnemyFree && frames < 400) {
    ResetPools();
    FireEnemyBullet(2, 100.0f, 300.0f, 0.0f, 50);
    ClearItems();
    EXPECT_EQ(BulletRelease, 0);
    EnemyFrame();
    ++frames;
  }
  EXPECT_LT(frames, 80);
  EXPECT_LT(e.f[REC_Y], -250.0f + 5.5f);
  // The freeing frame still blew the armour, released the waves and took one fade step.
  EXPECT_EQ(BulletRelease, 1);
  EXPECT_EQ(Calls("PlaySound").size(), 1u);
  EXPECT_TRUE(LiveBullets().empty());
  EXPECT_GE(LiveItems(), 2);  // the converted bullet(s) and the fade's small item
  EXPECT_EQ(Score, 0);
}

}  // namespace
