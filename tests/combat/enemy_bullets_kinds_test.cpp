// The behaviours of the bullet kinds: their pictures, spins and timed phases.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "combat/enemy_bullets.h"
#include "shell/assets.h"
#include "shell/game_state.h"
#include "support/headless_fixture.h"
#include "play/test_media.h"

namespace {

const char* const kPictures[] = {
    "media\\ケシカス弾.bmp",
    "media\\ケシカス弾・２.bmp",
    "media\\ケシカス弾・３.bmp",
    "media\\ケシカス弾・４.bmp",
    "media\\細いケシカス弾.bmp",
    "media\\細いケシカス弾２.bmp",
    "media\\細いケシカス弾３.bmp",
    "media\\芯バレット・赤.bmp",
    "media\\芯バレット・黄.bmp",
    "media\\芯バレット・青.bmp",
    "media\\芯バレット・紫.bmp",
    "media\\ケシゴム弾.bmp",
    "media\\三角定規エネルギーその１.bmp",
    "media\\修正テープ手裏剣.bmp",
    "media\\チョーク.bmp",
    "media\\鉛筆削りカス.bmp",
    "media\\ロケット鉛筆ボディ.bmp",
};
const char* const kRocketStrips[] = {"media\\ロケット鉛筆１.bmp", "media\\ロケット鉛筆２.bmp",
                                     "media\\ロケット鉛筆３.bmp", "media\\ロケット鉛筆４.bmp"};
const char* const kMissile = "media\\missile.wav";

std::string FilePath(const char* gamePath) {
  std::string rel(gamePath);
  std::replace(rel.begin(), rel.end(), '\\', '/');
  return rel;
}

struct Draw {
  int x, y;
  double scale, angle;
  int image;
};

constexpr double kDeg = 3.141592653589793 / 180;

// Every bullet picture as its own small picture, so that each draw names
// the picture it used; the call log records what every frame does.
class EnemyBulletKindsTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    std::vector<uint32_t> grey(16, 0xFF808080u);
    for (const char* path : kPictures) ASSERT_TRUE(media_.WriteBmp(FilePath(path), 4, 4, grey));
    std::vector<uint32_t> rocket(26 * 32, 0xFF808080u);
    for (const char* path : kRocketStrips)
      ASSERT_TRUE(media_.WriteBmp(FilePath(path), 26, 32, rocket));
    ASSERT_TRUE(media_.WriteWav(FilePath(kMissile), 50));
    headless::Config config;
    config.recordCalls = true;
    config.mediaRoot = media_.Root();
    StartHeadless(config);
    ForgetAllAssets();
    for (const char* path : kPictures) ASSERT_GE(LoadAssetImage(path), 0) << path;
    for (const char* path : kRocketStrips) {
      LoadAssetStrip(path, 2, 2, 1, 13, 32);
      ASSERT_GE(AssetStrip(path)[1], 0) << path;
    }
    LoadAssetSound(kMissile);
    ResetPools();
    FrameCount = 1;
    BulletRelease = 0;
    BulletTurnTarget = 0;
    PlayerHitFlag = 0;
    PlayerRecord = EntityRecord{};
    PlayerRecord.i[REC_ACTIVE] = 1;
    PlayerRecord.i[REC_WIDTH] = 1;
    PlayerRecord.i[REC_HEIGHT] = 1;
    ParkShip();
    headless::ClearCallLog();
  }
  void TearDown() override {
    ForgetAllAssets();
    ResetPools();
    PlayerHitFlag = 0;
    BulletRelease = 0;
    BulletTurnTarget = 0;
    HeadlessTest::TearDown();
  }

  static void ParkShip() {
    PlayerX = 60;
    PlayerY = 470;
  }

  static int Picture(const char* path) { return AssetImage(path); }
  static int RocketCell(int rocket, int cell) { return AssetStrip(kRocketStrips[rocket])[cell]; }

  static void Frames(int n) {
    for (int k = 0; k < n; ++k) {
      UpdateEnemyBullets();
      ++FrameCount;
    }
  }
  // One frame, returning the pictures it drew.
  static std::vector<Draw> FrameDraws() {
    headless::ClearCallLog();
    Frames(1);
    return Draws();
  }
  static std::vector<Draw> Draws() {
    std::vector<Draw> draws;
    for (const std::string& line : headless::CallLog()) {
      Draw d{};
      if (std::sscanf(line.c_str(), "DrawImageRotated %d %d %lf %lf %d", &d.x, &d.y, &d.scale,
                      &d.angle, &d.image) == 5)
        draws.push_back(d);
    }
    return draws;
  }
  static int CountLines(const std::string& text) {
    int n = 0;
    for (const std::string& line : headless::CallLog()) n += line == text ? 1 : 0;
    return n;
  }
  static int CountKind(int kind) {
    int n = 0;
    for (const EntityRecord& b : EnemyBullets)
      n += (b.i[REC_ACTIVE] > 0 && b.i[BULLET_KIND] == kind) ? 1 : 0;
    return n;
  }
  static float X(int slot) { return EnemyBullets[slot].f[REC_X]; }
  static float Y(int slot) { return EnemyBullets[slot].f[REC_Y]; }
  static int Age(int slot) { return EnemyBullets[slot].i[BULLET_AGE]; }

  TempMediaFolder media_;
};

struct PictureCase {
  int kind;
  const char* picture;  // nullptr: the rocket strip of the kind, cell 0
  double scale;
  double angle;  // radians as drawn
  int y;
};

// Fired at (300, 200) at 30 degrees and standing still (speed 0), on frame 1.
TEST_F(EnemyBulletKindsTest, EveryKindDrawsItsPictureWithItsScaleAndAngle) {
  const double fired = 30 * kDeg, spin = 6 * kDeg, backSpin = -12 * kDeg;
  const char* crumb1 = kPictures[0];
  const char* crumb2 = kPictures[1];
  const char* crumb3 = kPictures[2];
  const char* crumb4 = kPictures[3];
  const char* red = kPictures[7];
  const char* yellow = kPictures[8];
  const char* blue = kPictures[9];
  const char* purple = kPictures[10];
  const char* eraser = kPictures[11];
  std::vector<PictureCase> cases = {
      {1, crumb1, 1, fired, 200},
      {2, crumb2, 1, fired, 200},
      {3, crumb3, 1, fired, 200},
      {4, crumb4, 1, fired, 200},
      {5, crumb4, 1, fired, 200},
      {6, red, 1, fired, 200},
      {7, yellow, 1, fired, 200},
      {8, blue, 1, fired, 200},
      {9, purple, 1, fired, 200},
      {31, kPictures[12], 0, backSpin, 200},
      {32, kPictures[13], 1, backSpin, 200},
      {34, nullptr, 1, fired, 204},
      {35, nullptr, 1, fired, 204},
      {36, nullptr, 1, fired, 204},
      {37, nullptr, 1, fired, 204},
      {38, kPictures[14], 1, fired, 200},
      {39, kPictures[14], 1, fired, 200},
      {40, kPictures[4], 1, fired, 200},
      {41, kPictures[5], 1, fired, 200},
      {42, kPictures[6], 1, fired, 200},
      {43, purple, 1, fired, 200},
      {44, blue, 1, fired, 200},
      {45, red, 1, fired, 200},
      {46, crumb2, 1, fired, 200},
      {47, red, 1, fired, 200},
      {48, blue, 1, fired, 200},
      {49, crumb4, 1, fired, 200},
      {50, crumb1, 1.1, fired, 200},
      {51, kPictures[15], 1, fired, 200},
      {52, blue, 1, fired, 200},
      {53, red, 1.4, fired, 200},
      {54, red, 1.4, fired, 200},
      {55, red, 1.4, fired, 200},
      {56, red, 1.4, fired, 200},
      {57, crumb4, 1, fired, 200},
      {58, crumb2, 1, fired, 200},
      {59, blue, 1.3, fired, 200},
      {60, red, 1.3, fired, 200},
      {61, blue, 1, fired, 200},
      {62, red, 1, fired, 200},
      {63, eraser, 1, spin, 200},
      {64, crumb2, 1, spin, 200},
  };
  for (int kind = 10; kind <= 30; ++kind) cases.push_back({kind, eraser, 1, spin, 200});
  for (const PictureCase& c : cases) {
    SCOPED_TRACE(c.kind);
    ResetPools();
    FrameCount = 1;
    FireEnemyBullet(c.kind, 300, 200, 30, 0);
    const std::vector<Draw> draws = FrameDraws();
    ASSERT_FALSE(draws.empty());
    const int image = c.picture ? Picture(c.picture) : RocketCell(c.kind - 34, 0);
    EXPECT_EQ(draws[0].image, image);
    EXPECT_EQ(draws[0].x, 300);
    EXPECT_EQ(draws[0].y, c.y);
    EXPECT_DOUBLE_EQ(draws[0].scale, c.scale);
    EXPECT_NEAR(draws[0].angle, c.angle, 1e-5);
  }
}

struct SpinCase {
  int kind;
  double perFrame;
};

TEST_F(EnemyBulletKindsTest, SpinningKindsTurnTheirPictureEachFrame) {
  const SpinCase cases[] = {
      {1, 0.6}, {2, 0.9}, {3, 0.6}, {4, 0.6}, {5, 0.6},  {40, 0.35},         {41, 0.35}, {42, 0.35},
      {6, 0},   {7, 0},   {8, 0},   {51, 0},  {50, 0.3}, {46, 0.3 + 0.0628}, {57, 0.3}};
  for (const SpinCase& c : cases) {
    SCOPED_TRACE(c.kind);
    ResetPools();
    FireEnemyBullet(c.kind, 300, 200, 0, 0);
    Frames(5);
    EXPECT_NEAR(EnemyBullets[0].f[BULLET_ANGLE], 5 * c.perFrame, 1e-5);
  }
}

TEST_F(EnemyBulletKindsTest, TheTrianglePulsesAndGrowsToFullSizeIn25Frames) {
  FireEnemyBullet(31, 300, 200, 0, 0);
  FrameCount = 60;  // t = 60: opacity 250 - 60
  Frames(1);
  const auto& log = headless::CallLog();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0], "SetBlend 1 190");
  EXPECT_EQ(log[2], "SetBlend 0 100");
  FrameCount = 120;  // t = 20: opacity 170
  headless::ClearCallLog();
  std::vector<Draw> draws = FrameDraws();
  EXPECT_EQ(headless::CallLog().front(), "SetBlend 1 170");
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_DOUBLE_EQ(draws[0].scale, 0.04);
  Frames(30);
  draws = FrameDraws();
  EXPECT_DOUBLE_EQ(draws[0].scale, 1.0);
  EXPECT_EQ(EnemyBullets[0].i[BULLET_PARAM], 25);
}

struct DiscCase {
  int frames;
  float dx, dy;
  bool hit;
};

// The disc grows by one pixel of radius a frame up to 30 and hits the ship
// when its centre is within the radius (on it counts too), without being
// used up; even its 2 x 2 box over the ship does not remove it.
TEST_F(EnemyBulletKindsTest, TheDiscHitsWithinItsRadiusAndStays) {
  const DiscCase cases[] = {
      {1, 1, 0, true},    {1, 1.01f, 0, false},   {5, 0, -5, true},
      {5, 3, 4, true},    {5, 3, 4.01f, false},   {40, 30, 0, true},
      {40, 18, 24, true}, {40, 30.01f, 0, false}, {1, 0, 0, true},
  };
  for (const DiscCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.frames << " frames, " << c.dx << ", " << c.dy);
    ResetPools();
    FireEnemyBullet(33, 300, 200, 0, 0);
    Frames(c.frames - 1);
    PlayerX = 300 + c.dx;
    PlayerY = 200 + c.dy;
    // Once fully grown it hits again every frame the ship stays.
    const int repeats = c.frames >= 30 ? 3 : 1;
    for (int k = 0; k < repeats; ++k) {
      PlayerHitFlag = 0;
      Frames(1);
      EXPECT_EQ(PlayerHitFlag, c.hit ? 1 : 0);
      EXPECT_EQ(EnemyBullets[0].i[REC_ACTIVE], 1);
    }
    ParkShip();
  }
}

TEST_F(EnemyBulletKindsTest, TheDiscIsDrawnTwiceHalfAVelocityApart) {
  FireEnemyBullet(33, 300, 200, 0, 200);  // 1.5 x 2 = 3 per unit: 12 pixels a frame
  Frames(1);
  EXPECT_EQ(CountLines("DrawCircle 300 212 1 -1 1"), 1);
  EXPECT_EQ(CountLines("DrawCircle 300 213 1 -1 1"), 1);
}

// Kind 9 brakes, stands still from age 21 to 28 while its picture turns to
// the ship, then leaves toward where the ship was at age 28 at the speed it
// was fired with.
TEST_F(EnemyBulletKindsTest, StopTurnReaimStandsTurnsAndLeavesForTheShip) {
  PlayerX = 400;
  PlayerY = 300;
  FireEnemyBullet(9, 290, 100, 0, 100);
  std::vector<float> xs{290}, ys{100};
  for (int age = 1; age <= 40; ++age) {
    Frames(1);
    xs.push_back(X(0));
    ys.push_back(Y(0));
    if (age == 27) {
      // The picture points at the ship to within one turning step.
      const double toShip = std::atan2(PlayerY - Y(0), PlayerX - X(0)) - 1.57;
      double off = std::remainder(EnemyBullets[0].f[BULLET_ANGLE] - toShip, 2 * 3.14159265);
      EXPECT_LE(std::fabs(off), 0.1920) << off;
    }
  }
  ASSERT_EQ(EnemyBullets[0].i[REC_ACTIVE], 1);
  for (int age = 21; age <= 28; ++age) {
    EXPECT_NEAR(xs[age], xs[20], 1e-4) << age;
    EXPECT_NEAR(ys[age], ys[20], 1e-4) << age;
  }
  const float vx = EnemyBullets[0].f[BULLET_VX], vy = EnemyBullets[0].f[BULLET_VY];
  EXPECT_NEAR(std::hypot(vx, vy), 1.0, 1e-5);
  const double dx = 400 - std::trunc(xs[28]), dy = 300 - std::trunc(ys[28]);
  EXPECT_NEAR(vx, dx / std::hypot(dx, dy), 1e-5);
  EXPECT_NEAR(vy, dy / std::hypot(dx, dy), 1e-5);
  // Speeding up again over 29..38: 0.4 x (age - 28) of the full step.
  for (int age : {29, 33, 38, 39, 40}) {
    const double share = std::min(0.4 * (age - 28), 4.0);
    EXPECT_NEAR(xs[age] - xs[age - 1], share * vx, 1e-4) << age;
    EXPECT_NEAR(ys[age] - ys[age - 1], share * vy, 1e-4) << age;
  }
}

struct TurnCase {
  float shipDx, shipDy;
  double firstStep;
};

TEST_F(EnemyBulletKindsTest, StopTurnReaimTurnsElevenDegreesOrTwentyTwoWhenFarOff) {
  const TurnCase cases[] = {
      {100, 100, -0.19198622},  // ahead and to the right
      {-100, 100, 0.19198622},  // ahead and to the left
      {0, -100, -0.38397244},   // behind it
      {-60, -100, 0.38397244},  // behind and to the left
  };
  for (const TurnCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.shipDx << ", " << c.shipDy);
    ResetPools();
    ParkShip();
    FireEnemyBullet(9, 290, 100, 0, 100);
    Frames(15);
    PlayerX = X(0) + c.shipDx;
    PlayerY = Y(0) + c.shipDy;
    Frames(1);
    EXPECT_NEAR(EnemyBullets[0].f[BULLET_ANGLE], c.firstStep, 1e-6);
  }
}

// Standing exactly on the ship's whole-pixel position at age 28 there is no
// direction to re-aim along: it leaves straight down at its speed.
TEST_F(EnemyBulletKindsTest, StopTurnReaimOnTheShipsPixelLeavesStraightDown) {
  FireEnemyBullet(9, 290.5f, 100.25f, 0, 150);
  Frames(27);
  PlayerX = std::trunc(X(0));
  PlayerY = std::trunc(Y(0));
  Frames(1);
  const EntityRecord& b = EnemyBullets[0];
  EXPECT_EQ(b.i[BULLET_AGE], 28);
  EXPECT_EQ(b.f[BULLET_VX], 0.0f);
  EXPECT_FLOAT_EQ(b.f[BULLET_VY], 1.5f);
  EXPECT_EQ(PlayerHitFlag, 1);  // and it was on the ship, so it hit
}

TEST_F(EnemyBulletKindsTest, CurvingErasersCurveOppositeWaysAndSpeedUp) {
  FireEnemyBullet(10, 290, 50, 0, 100);
  FireEnemyBullet(20, 290, 50, 0, 100);
  FireEnemyBullet(30, 290, 50, 0, 100);
  FireEnemyBullet(10, 290, 50, 0, 200);
  Frames(1);
  EXPECT_FLOAT_EQ(Y(1), 66);  // the first frame jumps 16 x speed / 100
  float y = Y(1);
  for (int age = 2; age <= 10; ++age) {
    Frames(1);
    EXPECT_NEAR(Y(1) - y, 4 * (125 + (age - 1)) * 0.009, 1e-4) << age;
    y = Y(1);
  }
  EXPECT_EQ(X(1), 290.0f);  // kind 20 flies straight
  EXPECT_GT(X(0), 291.0f);
  EXPECT_NEAR(X(0) - 290, 290 - X(2), 1e-3);
  // 2 degrees a frame at speed 100 (kind 10 is 10 below 20), twice that at 200.
  EXPECT_NEAR(EnemyBullets[0].f[BULLET_ANGLE], -10 * 2 * kDeg, 1e-5);
  EXPECT_NEAR(EnemyBullets[2].f[BULLET_ANGLE], 10 * 2 * kDeg, 1e-5);
  EXPECT_NEAR(EnemyBullets[3].f[BULLET_ANGLE], -10 * 4 * kDeg, 1e-5);
}

// Rocket pencils: sliding into the rack, tilting, launching; kind 34 with
// the rack and the launch sound, the others drawing one unused number at 64.
TEST_F(EnemyBulletKindsTest, RocketPencilsFollowTheirTimetable) {
  int sounds = 0;  // launch sounds over all runs
  for (int kind : {34, 35, 36, 37}) {
    for (int start : {0, 1, 2}) {
      SCOPED_TRACE(testing::Message() << "kind " << kind << " from frame " << start);
      ResetPools();
      FrameCount = start;
      FireEnemyBullet(kind, 200, 50, 0, 100);
      const int missile = AssetSound(kMissile);
      bool launched = false;
      for (int frame = 0; frame < 80 && EnemyBullets[0].i[REC_ACTIVE]; ++frame) {
        const int ageBefore = Age(0);
        const float yBefore = Y(0), angleBefore = EnemyBullets[0].f[BULLET_ANGLE];
        const int fc = FrameCount;
        const std::vector<Draw> draws = FrameDraws();
        const int age = Age(0);
        EXPECT_EQ(age - ageBefore, 1 + (ageBefore + 1 < 95 && fc % 3 == 0 ? 1 : 0));
        const int played = CountLines("PlaySound " + std::to_string(missile) + " 1 1");
        sounds += played;
        EXPECT_EQ(played, kind == 34 && age == 65 && fc % 3 == 0 ? 1 : 0) << age;
        EXPECT_EQ(CountLines("Rand 40"), kind != 34 && age == 64 ? 1 : 0) << age;
        ASSERT_GE(draws.size(), 1u);
        const int rocket = kind - 34;
        if (age <= 65) {
          EXPECT_FALSE(launched);
          EXPECT_FLOAT_EQ(Y(0) - yBefore, age < 30 ? 4.0f : 0.0f) << age;
          const bool tilt = age > 45 && age < 63 && fc % 2 == 0;
          EXPECT_NEAR(EnemyBullets[0].f[BULLET_ANGLE] - angleBefore, tilt ? -0.17453292 : 0, 1e-6);
          EXPECT_EQ(draws[0].image, RocketCell(rocket, 0));
        } else {
          launched = true;
          const float vx = EnemyBullets[0].f[BULLET_VX], vy = EnemyBullets[0].f[BULLET_VY];
          EXPECT_NEAR(std::hypot(vx, vy), (age - 65) * 0.02, 1e-5);
          EXPECT_EQ(draws[0].image, RocketCell(rocket, 1));
        }
        // The rack comes with kind 34 only and slides right from age 30.
        const bool rack = kind == 34 && age < 50;
        ASSERT_EQ(draws.size(), rack ? 2u : 1u) << age;
        if (rack) {
          const int x = static_cast<int>(X(0) + 38 + (age < 30 ? 0 : 10 * age - 300));
          EXPECT_EQ(draws[1].image, Picture(kPictures[16]));
          EXPECT_EQ(draws[1].x, x);
          EXPECT_NEAR(draws[1].angle, 1.57, 1e-9);
        }
      }
      EXPECT_TRUE(launched);
    }
  }
  // With the age running a third faster, age 65 never falls on a frame
  // with FrameCount % 3 == 0 for a rocket fired at age 0: the sound is due
  // only when the age lands there (see the next test).
  EXPECT_EQ(sounds, 0);
}

TEST_F(EnemyBulletKindsTest, RocketLaunchSoundPlaysOnlyAtAge65OnEveryThirdFrame) {
  const struct {
    int ageBefore, frame;
    bool sound;
  } cases[] = {{63, 3, true}, {64, 4, false}, {62, 3, false}, {64, 3, false}, {63, 6, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "age " << c.ageBefore << " frame " << c.frame);
    ResetPools();
    FireEnemyBullet(34, 200, 50, 0, 100);
    EnemyBullets[0].i[BULLET_AGE] = c.ageBefore;
    FrameCount = c.frame;
    headless::ClearCallLog();
    Frames(1);
    EXPECT_EQ(CountLines("PlaySound " + std::to_string(AssetSound(kMissile)) + " 1 1"),
              c.sound ? 1 : 0);
  }
}

TEST_F(EnemyBulletKindsTest, ChalkShedsFourCrumbsEveryThirteenFramesAndSpeedsUpToACap) {
  FireEnemyBullet(38, 300, 20, 30, 0);  // drawn at 30 degrees until the first shedding
  FrameCount = 1;
  Frames(12);  // frames 1..12: no crumbs yet
  EXPECT_EQ(CountKind(1), 0);
  Frames(1);  // frame 13
  EXPECT_EQ(CountKind(1), 4);
  EXPECT_EQ(EnemyBullets[0].f[BULLET_ANGLE], 0.0f);
  const int params[] = {90, 270, 90, 270};
  const float speeds[] = {0.35f * 1.7f, 0.35f * 1.7f, 0.35f * 1.8f, 0.35f * 1.8f};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(EnemyBullets[1 + i].i[BULLET_PARAM], params[i]);
    EXPECT_NEAR(std::fabs(EnemyBullets[1 + i].f[BULLET_VX]), speeds[i], 1e-5);
  }
  Frames(13);
  EXPECT_EQ(CountKind(1), 8);
  EXPECT_GE(EnemyBullets[0].f[BULLET_VY], 1.29f);
  EXPECT_LE(EnemyBullets[0].f[BULLET_VY], 1.41f);
}

TEST_F(EnemyBulletKindsTest, BurstingChalkRingsFortyCrumbsAndGoes) {
  // Above y 150 it never bursts and draws no chance.
  FireEnemyBullet(39, 300, 60, 0, 0);
  while (Y(0) <= 150) {
    headless::ClearCallLog();
    Frames(1);
    if (Y(0) > 150) break;
    ASSERT_EQ(CountKind(1), 0);
    ASSERT_EQ(CountLines("Rand 10"), 0);
  }
  // Below 250 it always bursts: a ring of 40 crumbs 9 degrees apart.
  ResetPools();
  FireEnemyBullet(39, 300, 251, 0, 0);
  Frames(1);
  EXPECT_EQ(EnemyBullets[0].i[REC_ACTIVE], 0);
  ASSERT_EQ(CountKind(1), 40);
  for (int i = 0; i < 40; ++i) {
    EXPECT_EQ(EnemyBullets[1 + i].i[BULLET_PARAM], 9 * i);
    EXPECT_NEAR(std::hypot(EnemyBullets[1 + i].f[BULLET_VX], EnemyBullets[1 + i].f[BULLET_VY]),
                0.35 * 1.4, 1e-5);
  }
  // Between the two, by chance: some of a hundred burst before 250.
  ResetPools();
  for (int i = 0; i < 100; ++i) FireEnemyBullet(39, 100 + i * 4, 160, 0, 0);
  Frames(10);  // by then they have fallen less than 30 pixels
  EXPECT_GT(CountKind(1), 0);
  EXPECT_LT(CountKind(39), 100);
  EXPECT_GT(CountKind(39), 0);
}

// Kind 43: a fast start, a stop, a turn toward BulletTurnTarget, and a dash
// along it when FrameCount % 60 comes to 40.
TEST_F(EnemyBulletKindsTest, DashingLeadHoldsTurnsAndDashesOnTheBeat) {
  BulletTurnTarget = 90;  // left
  FrameCount = 11;        // the beat comes at age 30
  FireEnemyBullet(43, 300, 100, 0, 100);
  Frames(10);
  EXPECT_NEAR(Y(0), 100 + 10 * 6, 1e-4);  // 6 pixels a frame up to age 10
  Frames(10);
  const float heldX = X(0), heldY = Y(0);
  Frames(5);  // ages 21..25
  EXPECT_NEAR(X(0), heldX, 1e-4);
  EXPECT_NEAR(Y(0), heldY, 1e-4);
  EXPECT_NEAR(EnemyBullets[0].f[BULLET_ANGLE], 6 * 0.2, 1e-5);  // 0.2 a frame from age 20
  Frames(5);                                                    // age 30 on the beat
  EXPECT_EQ(Age(0), 40);
  const float heading = static_cast<float>(90 * 3.141592 / 180);
  EXPECT_EQ(EnemyBullets[0].f[BULLET_ANGLE], heading);
  Frames(6);  // ages 41..46 double the speed
  for (int k = 0; k < 3; ++k) {
    const float x = X(0), y = Y(0);
    Frames(1);
    EXPECT_NEAR(X(0) - x, -4.8, 1e-4);
    EXPECT_NEAR(Y(0) - y, 0, 1e-4);
  }
}

TEST_F(EnemyBulletKindsTest, CrawlingLeadCreepsThenGathersPace) {
  FireEnemyBullet(44, 300, 10, 0, 100);
  std::vector<float> ys{10};
  for (int age = 1; age <= 52; ++age) {
    Frames(1);
    ys.push_back(Y(0));
  }
  EXPECT_NEAR(ys[1] - ys[0], 0.5, 1e-4);
  EXPECT_NEAR(ys[34] - ys[33], 0.5, 1e-4);
  EXPECT_NEAR(ys[35] - ys[34], 4, 1e-4);
  EXPECT_NEAR(ys[41] - ys[40], 4, 1e-4);
  EXPECT_NEAR(ys[52] - ys[51], 4 * std::pow(1.1, 11), 1e-3);
}

TEST_F(EnemyBulletKindsTest, BoomerangsTurnBackAndComeHome) {
  FireEnemyBullet(45, 300, 100, 0, 100);  // out 15 - 0.6 x age a frame
  std::vector<float> ys{100};
  for (int age = 1; age <= 65; ++age) {
    Frames(1);
    ys.push_back(Y(0));
  }
  EXPECT_NEAR(ys[1] - ys[0], 14.4, 1e-4);
  EXPECT_NEAR(ys[25] - ys[24], 0, 1e-4);  // the turning point
  EXPECT_LT(ys[30] - ys[29], 0);
  EXPECT_NEAR(ys[51] - ys[50], -4, 1e-4);  // home at the fired speed
  EXPECT_NEAR(ys[65] - ys[64], -4 * std::pow(1.1, 11), 1e-3);
  EXPECT_NEAR(EnemyBullets[0].f[BULLET_ANGLE], 50 * 0.0628, 1e-4);

  ResetPools();
  FireEnemyBullet(47, 300, 400, 180, 50);  // up, out 8 - 0.1 x age a frame
  for (int age = 1; age <= 80; ++age) Frames(1);
  EXPECT_NEAR(EnemyBullets[0].f[BULLET_VY], 0.45, 1e-5);  // turned round at 0.9 of its speed
  const float y = Y(0);
  Frames(1);
  EXPECT_NEAR(Y(0) - y, 1.8, 1e-4);
  EXPECT_NEAR(EnemyBullets[0].f[BULLET_ANGLE], 180 * kDeg + 80 * 0.03925, 1e-4);
}

TEST_F(EnemyBulletKindsTest, FastStartLeadRunsFourTimesAsFastForEighteenFrames) {
  FireEnemyBullet(48, 300, 10, 0, 50);
  Frames(18);
  EXPECT_NEAR(Y(0), 10 + 18 * 8, 1e-3);
  Frames(1);
  EXPECT_NEAR(Y(0), 10 + 18 * 8 + 2, 1e-3);
}

struct ReverseCase {
  int kind;
  bool alongX;
  float firstShare;  // of the full step along the axis, at age 1
  int stopAge;       // the motion along the axis stands still here
  int reversedAge;   // from the frame after this, it runs backwards at full speed
};

TEST_F(EnemyBulletKindsTest, ReversingCrumbsTurnRoundAlongOneAxis) {
  const ReverseCase cases[] = {{46, false, 3.8f, 20, 40},
                               {49, false, 3.8f, 20, 40},  // slowing from age 1
                               {57, true, 4, 30, 50},
                               {58, false, 4, 30, 50}};  // from age 11
  for (const ReverseCase& c : cases) {
    SCOPED_TRACE(c.kind);
    ResetPools();
    FireEnemyBullet(c.kind, 300, 200, 45, 50);  // vx -0.35, vy 0.35
    const float vx = EnemyBullets[0].f[BULLET_VX], vy = EnemyBullets[0].f[BULLET_VY];
    const float along = c.alongX ? vx : vy, other = c.alongX ? vy : vx;
    std::vector<float> a{c.alongX ? 300.0f : 200.0f}, o{c.alongX ? 200.0f : 300.0f};
    for (int age = 1; age <= c.reversedAge + 2; ++age) {
      Frames(1);
      a.push_back(c.alongX ? X(0) : Y(0));
      o.push_back(c.alongX ? Y(0) : X(0));
      EXPECT_NEAR(o[age] - o[age - 1], 4 * other, 1e-4) << age;
    }
    EXPECT_NEAR(a[1] - a[0], c.firstShare * along, 1e-4);
    EXPECT_NEAR(a[c.stopAge] - a[c.stopAge - 1], 0, 1e-4);
    EXPECT_NEAR(a[c.reversedAge + 1] - a[c.reversedAge], -4 * along, 1e-4);
  }
}

struct BounceCase {
  float x, y, angle;
  bool flipsX;
};

TEST_F(EnemyBulletKindsTest, BouncingCrumbBouncesOffTheTopOrASideOnce) {
  const BounceCase cases[] = {{300, 10, 180, false}, {60, 200, 90, true}, {520, 200, 270, true}};
  for (const BounceCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    ResetPools();
    FireEnemyBullet(50, c.x, c.y, c.angle, 100);
    const float v = EnemyBullets[0].f[c.flipsX ? BULLET_VX : BULLET_VY];
    std::vector<Draw> draws = FrameDraws();
    EXPECT_FLOAT_EQ(EnemyBullets[0].f[c.flipsX ? BULLET_VX : BULLET_VY], -v);
    EXPECT_EQ(EnemyBullets[0].i[BULLET_PARAM], 1);
    ASSERT_EQ(draws.size(), 2u);  // ringed: crumb 1 under crumb 4
    EXPECT_EQ(draws[1].image, Picture(kPictures[3]));
    EXPECT_DOUBLE_EQ(draws[1].scale, 0.9);
    // Sent back at the edge, it does not bounce again.
    EnemyBullets[0].f[c.flipsX ? BULLET_VX : BULLET_VY] = v;
    draws = FrameDraws();
    EXPECT_FLOAT_EQ(EnemyBullets[0].f[c.flipsX ? BULLET_VX : BULLET_VY], v);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].image, Picture(kPictures[3]));
    EXPECT_DOUBLE_EQ(draws[0].scale, 1.0);
  }
}

TEST_F(EnemyBulletKindsTest, DriftBackLeadHoldsDriftsBackThenAccelerates) {
  FireEnemyBullet(52, 300, 200, 0, 100);
  std::vector<float> ys{200};
  for (int age = 1; age <= 52; ++age) {
    Frames(1);
    ys.push_back(Y(0));
  }
  for (int age = 1; age <= 9; ++age) EXPECT_NEAR(ys[age], 200, 1e-4) << age;
  EXPECT_NEAR(ys[10] - ys[9], -1, 1e-4);
  EXPECT_NEAR(ys[20] - ys[19], 0, 1e-4);
  EXPECT_NEAR(ys[50] - ys[49], 3, 1e-4);
  EXPECT_NEAR(ys[52] - ys[51], 4, 1e-4);
}

TEST_F(EnemyBulletKindsTest, SpiralSpawnersLayTrailsOnEvenFramesAfterAge4) {
  FireEnemyBullet(53, 300, 100, 0, 100);  // 7 pixels a frame
  FireEnemyBullet(54, 200, 100, 0, 100);
  FrameCount = 1;
  Frames(1);
  EXPECT_NEAR(Y(0), 107, 1e-4);
  EXPECT_NEAR(EnemyBullets[0].f[BULLET_ANGLE], 8.3, 1e-4);    // degrees
  EXPECT_NEAR(EnemyBullets[1].f[BULLET_ANGLE], 352.3, 1e-3);  // -8 wraps to 352
  Frames(9);  // ages 2..10 on frames 2..10: trails on frames 6, 8, 10
  EXPECT_EQ(CountKind(52), 6);
  // The spiral's trail leaves along the spawner's angle at that moment, 6
  // pixels of velocity behind it, and waits where it was laid.
  const EntityRecord& trail = EnemyBullets[2];
  EXPECT_EQ(trail.i[BULLET_KIND], 52);
  EXPECT_EQ(trail.i[BULLET_PARAM], static_cast<int>(6 * 8 + 5 * 0.3));
  EXPECT_NEAR(trail.f[REC_X], 300, 1e-4);
  EXPECT_NEAR(trail.f[REC_Y], 100 + 6 * 7 - 6, 1e-3);
  // Below y 430 no more trails.
  ResetPools();
  FireEnemyBullet(53, 300, 431, 0, 0);
  Frames(10);
  EXPECT_EQ(CountKind(52), 0);
}

TEST_F(EnemyBulletKindsTest, SideSpawnerLaysPairsEverySixthFrame) {
  FireEnemyBullet(55, 300, 100, 30, 10);
  FrameCount = 1;
  Frames(12);  // frames 1..12, ages 1..12: pairs on frames 6 and 12
  ASSERT_EQ(CountKind(52), 4);
  EXPECT_EQ(EnemyBullets[1].i[BULLET_PARAM], 120);
  EXPECT_EQ(EnemyBullets[2].i[BULLET_PARAM], 300);
}

TEST_F(EnemyBulletKindsTest, AimingSpawnerShootsAtTheShipThenBrakesAndVanishes) {
  PlayerX = 100;
  PlayerY = 400;
  FireEnemyBullet(56, 300, 60, 0, 10);
  FrameCount = 1;
  int age = 0;
  while (EnemyBullets[0].i[REC_ACTIVE]) {
    Frames(1);
    ++age;
    ASSERT_LE(age, 61);
  }
  EXPECT_EQ(age, 61);
  // Aimed shots every fourth frame from age 21: frames 24, 28, .., 60.
  int aimed = 0;
  for (const EntityRecord& b : EnemyBullets)
    if (b.i[REC_ACTIVE] && b.i[BULLET_KIND] == 52 && b.i[BULLET_PARAM] == -1) ++aimed;
  EXPECT_EQ(aimed, 10);
}

TEST_F(EnemyBulletKindsTest, SpawnersExceptTheSideOneKeepToThePlayField) {
  const struct {
    int kind;
    float x, y;
    bool stays;
  } cases[] = {{53, 45, 200, false},  {54, 45, 200, false},  {56, 45, 200, false},
               {55, 45, 200, true},   {53, 300, 481, false}, {55, 300, 481, true},
               {53, 535, 200, false}, {53, 300, 200, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " at " << c.x << ", " << c.y);
    ResetPools();
    FireEnemyBullet(c.kind, c.x, c.y, 0, 0);
    Frames(1);
    EXPECT_EQ(EnemyBullets[0].i[REC_ACTIVE], c.stays ? 1 : 0);
  }
}

TEST_F(EnemyBulletKindsTest, FountainsSprayHeldBulletsAroundTheirDirection) {
  FireEnemyBullet(59, 300, 200, 0, 0);  // param 360
  FrameCount = 1;
  int fired = 0;
  for (int age = 1; age <= 70; ++age) {
    const int fc = FrameCount;
    const int before = CountKind(61);
    Frames(1);
    const int now = CountKind(61);
    const bool due = fc % 10 == 0 && age > 12;
    ASSERT_EQ(now - before, due ? 1 : 0) << age;
    if (!due) continue;
    const EntityRecord& b = EnemyBullets[now];
    ++fired;
    const float a = b.f[BULLET_ANGLE];  // degrees, as fired
    if (age < 50) {
      EXPECT_LE(std::fabs(a - 720), 20 * (55 - age) * 0.02 + 1e-3) << age;
    } else {
      EXPECT_GE(a, 620);
      EXPECT_LE(a, 820);
      EXPECT_EQ((static_cast<int>(a) - 620) % 5, 0);
    }
    EXPECT_NEAR(std::hypot(b.f[BULLET_VX] / 0.3, b.f[BULLET_VY] / 0.15), 0.32, 1e-4);
  }
  EXPECT_EQ(fired, 6);  // frames 20, 30, .., 70

  ResetPools();
  FireEnemyBullet(60, 300, 200, 0, 0);
  FrameCount = 1;
  Frames(120);  // every third frame: 40 sprays
  EXPECT_EQ(CountKind(62), 40);
  for (int slot = 1; slot <= 40; ++slot) {
    const float a = EnemyBullets[slot].f[BULLET_ANGLE];
    EXPECT_LE(std::fabs(a - 720), 20 * 105 * 0.04 + 1e-3);
    if (slot >= 34) {  // fired from age 100 on
      EXPECT_LE(std::fabs(a - 720), 4 + 1e-3) << slot;
    }
  }
}

// Kind 61 slows to a halt, waits at age 140 for as long as BulletRelease
// is not 2, then sets off along its fired angle from rest at 180.
TEST_F(EnemyBulletKindsTest, HeldBulletWaitsForTheReleaseSignal) {
  FireEnemyBullet(61, 300, 100, 0, 100);
  Frames(139);
  EXPECT_EQ(EnemyBullets[0].f[BULLET_VX], 0.0f);
  EXPECT_EQ(EnemyBullets[0].f[BULLET_VY], 0.0f);
  const float heldY = Y(0);
  for (int signal : {0, 1, 3}) {
    BulletRelease = signal;
    Frames(300);
    // Each frame counts it up to 140 and back: it rests at 139 between frames.
    EXPECT_EQ(Age(0), 139);
    EXPECT_EQ(Y(0), heldY);
  }
  BulletRelease = 2;
  Frames(1);
  EXPECT_EQ(Age(0), 150);
  Frames(30);
  EXPECT_EQ(Age(0), 180);
  EXPECT_FLOAT_EQ(EnemyBullets[0].f[BULLET_VY], 1.37f);
  for (int age = 181; age <= 200; ++age) {
    const float y = Y(0);
    Frames(1);
    EXPECT_NEAR(Y(0) - y, 0.0274 * (age - 180), 1e-4) << age;
  }
}

// Kind 62 waits at age 140 while BulletRelease is 0. At 1 it wakes at an
// age that depends on its height, faces the ship, creeps toward it over
// 250..339 and shoots at it from 350, at full speed from 400.
TEST_F(EnemyBulletKindsTest, AimingHeldBulletWakesFacesAndShootsAtTheShip) {
  PlayerX = 300;
  PlayerY = 440;
  FireEnemyBullet(62, 200, 300, 0, 20);  // up at 0.15 a unit
  FireEnemyBullet(62, 400, 350, 0, 20);
  Frames(139);
  Frames(200);
  EXPECT_EQ(Age(0), 139);  // waiting: 140 in each frame, 139 between frames
  EXPECT_EQ(Age(1), 139);
  BulletRelease = 1;
  Frames(1);
  for (int slot : {0, 1}) {
    SCOPED_TRACE(slot);
    EXPECT_EQ(Age(slot), static_cast<int>((Y(slot) + 120) / 6 + 150));
    const double aim = std::atan2(PlayerY - Y(slot), PlayerX - X(slot)) * 180 / 3.1415 - 90;
    EXPECT_NEAR(EnemyBullets[slot].f[BULLET_ANGLE], aim, 1e-3);
  }
  EXPECT_GT(Age(1), Age(0));  // the lower one is further on
  BulletRelease = 0;
  // Slot 0: creeping toward the ship by 0.12 a frame from 250 on.
  while (Age(0) < 260) Frames(1);
  const double d0 = std::hypot(PlayerX - X(0), PlayerY - Y(0));
  Frames(1);
  EXPECT_NEAR(d0 - std::hypot(PlayerX - X(0), PlayerY - Y(0)), 0.12, 1e-3);
  while (Age(0) < 350) Frames(1);
  // From 350 it shoots at the ship, gathering 0.08 of its speed a frame.
  for (int k = 0; k < 25; ++k) {
    const int age = Age(0) + 1;
    const float x = X(0), y = Y(0);
    const double toX = PlayerX - x, toY = PlayerY - y;
    Frames(1);
    const double dx = X(0) - x, dy = Y(0) - y;
    EXPECT_NEAR(std::hypot(dx, dy), 0.08 * (age - 350), 1e-3) << age;
    EXPECT_GT((dx * toX + dy * toY) / std::hypot(dx, dy) / std::hypot(toX, toY), 0.9999);
  }
}

TEST_F(EnemyBulletKindsTest, WeaversSwingAboutTheMiddleOfTheField) {
  FireEnemyBullet(63, 200, 100, 90, 50);  // vx -0.5: 8 x vx a frame sideways
  Frames(1);
  EXPECT_NEAR(X(0), 196, 1e-4);
  EXPECT_NEAR(EnemyBullets[0].f[BULLET_VX], -0.488, 1e-5);
  float lo = X(0), hi = X(0);
  for (int k = 0; k < 600; ++k) {
    Frames(1);
    ASSERT_EQ(EnemyBullets[0].i[REC_ACTIVE], 1) << k;
    lo = std::min(lo, X(0));
    hi = std::max(hi, X(0));
  }
  EXPECT_LT(lo, 150);
  EXPECT_GT(hi, 400);
  EXPECT_NEAR(Y(0), 100, 1e-2);

  ResetPools();
  FireEnemyBullet(64, 200, 100, 90, 50);
  Frames(1);
  EXPECT_NEAR(X(0), 200 - 15 * 0.5, 1e-4);  // 4 + 4 + 7 steps of vx
  EXPECT_NEAR(Y(0), 100.5, 1e-4);
  EXPECT_NEAR(EnemyBullets[0].f[BULLET_VX], -0.45, 1e-5);
}

}  // namespace
