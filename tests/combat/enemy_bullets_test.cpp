// The enemy bullet pool: firing and the kind settings, aiming, the frame
// loop's move, hit test and bounds, and turning bullets into items.
#include "combat/enemy_bullets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "player/items.h"
#include "player/player_ship.h"
#include "shell/game_state.h"
#include "support/headless_fixture.h"

namespace {

class EnemyBulletPoolTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    ResetPools();
    ClearItems();
    FrameCount = 1;
    BulletRelease = 0;
    BulletTurnTarget = 0;
    PlayerHitFlag = 0;
    PlayerRecord = EntityRecord{};
    PlayerRecord.i[REC_ACTIVE] = 1;
    PlayerRecord.i[REC_WIDTH] = 1;
    PlayerRecord.i[REC_HEIGHT] = 1;
    ParkShip();
  }
  void TearDown() override {
    ResetPools();
    ClearItems();
    PlayerHitFlag = 0;
    HeadlessTest::TearDown();
  }

  // The ship out of the way of the bullets under test.
  static void ParkShip() {
    PlayerX = 60;
    PlayerY = 470;
  }

  static void Frames(int n) {
    for (int k = 0; k < n; ++k) {
      UpdateEnemyBullets();
      ++FrameCount;
    }
  }

  static int LiveBullets() {
    int n = 0;
    for (const EntityRecord& b : EnemyBullets) n += b.i[REC_ACTIVE] > 0 ? 1 : 0;
    return n;
  }

  static int LiveItems() {
    int n = 0;
    for (int i = 0; i < kItemCount; ++i) n += ItemActive[i] > 0 ? 1 : 0;
    return n;
  }
};

// One row of the kind settings as seen from outside: fired at (200, 150),
// 30 degrees (down and to the right), speed 200.
struct SettingsCase {
  int kind;
  int width, height;
  float factorX, factorY;  // on top of the speed
  int param;
  bool angleInDegrees;
};

TEST_F(EnemyBulletPoolTest, FiringAppliesEveryRowOfTheKindSettings) {
  const float kRad30 = 0.52359878f;
  const SettingsCase cases[] = {
      {0, 5, 5, 1, 1, 30, false},           {65, 5, 5, 1, 1, 30, false},
      {-3, 5, 5, 1, 1, 30, false},          {1, 7, 7, 0.35f, 0.35f, 30, false},
      {2, 7, 7, 1.3f, 1.3f, 30, false},     {3, 7, 7, 1, 1, 30, false},
      {4, 7, 7, 0.9f, 0.9f, 30, false},     {5, 7, 7, 1, 1, 30, false},
      {6, 9, 9, 1, 1, 30, false},           {9, 9, 9, 1, 1, 30, false},
      {10, 13, 13, 4, 4, 200, false},       {20, 13, 13, 4, 4, 200, false},
      {30, 13, 13, 4, 4, 200, false},       {31, 80, 80, 1, 1, 0, false},
      {32, 8, 8, 1, 1, 30, false},          {33, 2, 2, 1.5f, 1.5f, 0, false},
      {34, 5, 5, 0, 0, 30, false},          {37, 5, 5, 0, 0, 30, false},
      {38, 5, 10, 1, 1, 30, false},         {39, 5, 10, 1, 1, 30, false},
      {40, 7, 7, 1, 1, 30, false},          {41, 5, 5, 1, 1, 30, false},
      {42, 5, 5, 1, 1, 30, false},          {43, 9, 9, 1, 1, 30, false},
      {47, 9, 9, 1, 1, 30, false},          {48, 5, 5, 1, 1, 30, false},
      {49, 5, 5, 1, 1, 30, false},          {50, 10, 10, 1, 1, 0, false},
      {51, 12, 12, 1, 1, 30, false},        {52, 12, 12, 1, 1, 30, false},
      {53, 12, 12, 1, 1, 30, true},         {54, 12, 12, 1, 1, 30, true},
      {55, 5, 5, 1, 1, 30, false},          {56, 5, 5, 1, 1, 30, false},
      {57, 5, 5, 1, 1, 30, false},          {58, 5, 5, 1, 1, 30, false},
      {59, 22, 22, 1, 1, 390, true},        {60, 22, 22, 1, 1, 390, true},
      {61, 13, 13, 0.3f, 0.15f, 390, true}, {62, 13, 13, -1, -0.75f, 390, true},
      {63, 15, 15, 1, 1, 30, false},        {64, 15, 15, 1, 1, 30, false},
  };
  for (const SettingsCase& c : cases) {
    SCOPED_TRACE(c.kind);
    ResetPools();
    FireEnemyBullet(c.kind, 200, 150, 30, 200);
    const EntityRecord& b = EnemyBullets[0];
    EXPECT_EQ(b.i[REC_ACTIVE], 1);
    EXPECT_EQ(b.i[BULLET_KIND], c.kind);
    EXPECT_EQ(b.i[BULLET_AGE], 0);
    EXPECT_EQ(b.f[REC_X], 200.0f);
    EXPECT_EQ(b.f[REC_Y], 150.0f);
    EXPECT_EQ(b.i[REC_WIDTH], c.width);
    EXPECT_EQ(b.i[REC_HEIGHT], c.height);
    EXPECT_NEAR(b.f[BULLET_VX], -0.5f * c.factorX * 2, 1e-5);
    EXPECT_NEAR(b.f[BULLET_VY], 0.8660254f * c.factorY * 2, 1e-5);
    EXPECT_EQ(b.i[BULLET_PARAM], c.param);
    EXPECT_NEAR(b.f[BULLET_ANGLE], c.angleInDegrees ? 30.0f : kRad30, 1e-6);
  }
}

TEST_F(EnemyBulletPoolTest, ParamTruncatesTheAngleTowardZero) {
  FireEnemyBullet(3, 200, 150, 45.9f, 100);
  FireEnemyBullet(59, 200, 150, 45.9f, 100);
  FireEnemyBullet(61, 200, 150, -0.5f, 100);  // aimed; -0.5 + 360 = 359.5
  FireEnemyBullet(3, 200, 150, -1.7f, 100);
  EXPECT_EQ(EnemyBullets[0].i[BULLET_PARAM], 45);
  EXPECT_EQ(EnemyBullets[1].i[BULLET_PARAM], 405);
  EXPECT_EQ(EnemyBullets[2].i[BULLET_PARAM], 359);
  EXPECT_EQ(EnemyBullets[3].i[BULLET_PARAM], -1);
}

TEST_F(EnemyBulletPoolTest, FiringTakesTheFirstFreeSlotAndDropsTheBulletWhenFull) {
  FireEnemyBullet(3, 100, 100, 0, 100);
  FireEnemyBullet(3, 110, 100, 0, 100);
  FireEnemyBullet(3, 120, 100, 0, 100);
  EnemyBullets[1].i[REC_ACTIVE] = 0;
  FireEnemyBullet(6, 130, 100, 0, 100);
  EXPECT_EQ(EnemyBullets[1].i[BULLET_KIND], 6);
  EXPECT_EQ(EnemyBullets[1].f[REC_X], 130.0f);
  EXPECT_EQ(EnemyBullets[3].i[REC_ACTIVE], 0);

  while (LiveBullets() < kEnemyBulletCount) FireEnemyBullet(1, 300, 200, 0, 100);
  std::vector<EntityRecord> before(EnemyBullets, EnemyBullets + kEnemyBulletCount);
  FireEnemyBullet(9, 250, 250, 45, 300);
  EXPECT_EQ(std::memcmp(before.data(), EnemyBullets, sizeof EnemyBullets), 0);
}

TEST_F(EnemyBulletPoolTest, PlacedBulletsSetEveryFieldTheirKindReadsAndSkipTheKindSettings) {
  struct Case {
    int kind;
    float angle;
    int size;
    double factor;
  };
  // The bosses' placed kinds; kind 3 would get a 7 x 7 box and kind 8 9 x 9
  // from FireEnemyBullet, kind 55 an angle in degrees from nowhere.
  const Case cases[] = {
      {3, 814, 7, 0.4}, {8, 390, 9, 0.95}, {55, 160, 5, 0.8},
      {57, 200, 5, 0.5}, {58, 100.7f, 5, 0.5}, {58, 0, 5, 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " angle " << c.angle);
    // The slot held a growing triangle: big box, its own param, age and spin.
    ResetPools();
    FireEnemyBullet(31, 400, 300, 33, 250);
    EnemyBullets[0].i[BULLET_AGE] = 77;
    EnemyBullets[0].f[BULLET_ANGLE] = 9.5f;
    EnemyBullets[0].i[REC_ACTIVE] = 0;
    PlaceEnemyBullet(c.kind, 210.5f, 120.25f, c.angle, c.size, c.factor);
    const EntityRecord& b = EnemyBullets[0];
    EXPECT_EQ(b.i[REC_ACTIVE], 1);
    EXPECT_EQ(b.i[BULLET_KIND], c.kind);
    EXPECT_EQ(b.f[REC_X], 210.5f);
    EXPECT_EQ(b.f[REC_Y], 120.25f);
    EXPECT_EQ(b.i[BULLET_AGE], 0);
    EXPECT_EQ(b.i[BULLET_PARAM], static_cast<int>(c.angle));
    EXPECT_EQ(b.i[REC_WIDTH], c.size);
    EXPECT_EQ(b.i[REC_HEIGHT], c.size);
    const double a = c.angle * kBulletPi / 180;
    EXPECT_NEAR(b.f[BULLET_ANGLE], a, 1e-5);
    EXPECT_NEAR(b.f[BULLET_VX], -std::sin(a) * c.factor, 1e-6);
    EXPECT_NEAR(b.f[BULLET_VY], std::cos(a) * c.factor, 1e-6);
  }
}

TEST_F(EnemyBulletPoolTest, PlacedBulletsTakeTheFirstFreeSlotAndNoneWhenFull) {
  FireEnemyBullet(3, 100, 100, 0, 100);
  FireEnemyBullet(3, 110, 100, 0, 100);
  EnemyBullets[0].i[REC_ACTIVE] = 0;
  PlaceEnemyBullet(8, 50, 60, 0, 9, 1.0);
  EXPECT_EQ(EnemyBullets[0].i[BULLET_KIND], 8);
  EXPECT_EQ(EnemyBullets[2].i[REC_ACTIVE], 0);

  while (LiveBullets() < kEnemyBulletCount) FireEnemyBullet(1, 300, 200, 0, 100);
  std::vector<EntityRecord> before(EnemyBullets, EnemyBullets + kEnemyBulletCount);
  PlaceEnemyBullet(8, 50, 60, 0, 9, 1.0);
  EXPECT_EQ(std::memcmp(before.data(), EnemyBullets, sizeof EnemyBullets), 0);
}

struct MoveCase {
  int kind;
  float angle;
  int speed;
  float dxPerFrame, dyPerFrame;
};

TEST_F(EnemyBulletPoolTest, BulletsMoveFourTimesTheirVelocityEachFrame) {
  const MoveCase cases[] = {
      {3, 0, 100, 0, 4},     // straight down
      {3, 90, 100, -4, 0},   // left
      {3, 180, 50, 0, -2},   // up
      {3, 270, 100, 4, 0},   // right
      {1, 0, 100, 0, 1.4f},  // crumb 1 at 0.35
      {2, 0, 100, 0, 5.2f},  // crumb 2 at 1.3
      {0, 0, 100, 0, 4},     // an unknown code still moves
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.kind);
    ResetPools();
    FireEnemyBullet(c.kind, 300, 100, c.angle, c.speed);
    Frames(5);
    EXPECT_NEAR(EnemyBullets[0].f[REC_X], 300 + 5 * c.dxPerFrame, 1e-3);
    EXPECT_NEAR(EnemyBullets[0].f[REC_Y], 100 + 5 * c.dyPerFrame, 1e-3);
    EXPECT_EQ(EnemyBullets[0].i[BULLET_AGE], 5);
  }
}

TEST_F(EnemyBulletPoolTest, AimedBulletsFlyAtTheShipAndDrawWithTheGamesAimConstant) {
  PlayerX = 290;
  PlayerY = 370;
  FireEnemyBullet(3, 290, 100, -1, 100);
  const EntityRecord& down = EnemyBullets[0];
  EXPECT_NEAR(down.f[BULLET_VX], 0, 1e-6);
  EXPECT_FLOAT_EQ(down.f[BULLET_VY], 1);
  // Very nearly 0, but aiming through 3.1415 leaves a hair of a degree.
  EXPECT_NEAR(down.f[BULLET_ANGLE], 4.637e-5f, 1e-7);

  PlayerX = 390;
  PlayerY = 200;
  FireEnemyBullet(6, 290, 100, -1, 200);
  const EntityRecord& diagonal = EnemyBullets[1];
  EXPECT_NEAR(diagonal.f[BULLET_VX], 1.4142135f, 1e-5);
  EXPECT_NEAR(diagonal.f[BULLET_VY], 1.4142135f, 1e-5);
  EXPECT_NEAR(diagonal.f[BULLET_ANGLE], -0.785375f, 1e-6);
}

// Fired from the ship's very centre there is no direction to aim along: the
// bullet falls straight down (times its kind's factor) instead of carrying
// a velocity that is not a number.
TEST_F(EnemyBulletPoolTest, AimedBulletFromTheShipsCentreFallsStraightDown) {
  struct Case {
    int kind;
    float vy;
  } cases[] = {{3, 1.5f}, {1, 0.525f}, {62, -1.125f}, {61, 0.225f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    ResetPools();
    PlayerX = 290;
    PlayerY = 370;
    FireEnemyBullet(c.kind, 290, 370, -1, 150);
    const EntityRecord& b = EnemyBullets[0];
    EXPECT_EQ(b.f[BULLET_VX], 0.0f);
    EXPECT_FLOAT_EQ(b.f[BULLET_VY], c.vy);
    if (c.kind < 59) {  // the held kinds keep the fired angle in degrees
      EXPECT_EQ(b.f[BULLET_ANGLE], 0.0f);
    }
    ParkShip();
    Frames(3);
    EXPECT_EQ(b.f[REC_X], 290.0f);
    EXPECT_NEAR(b.f[REC_Y], 370 + 3 * 4 * c.vy, 1e-3);
  }
}

struct BoundsCase {
  float x, y;
  bool stays;
};

TEST_F(EnemyBulletPoolTest, BulletsLeaveOnlyBeyondTheFieldMargins) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const BoundsCase cases[] = {
      {-10, 200, true},    {-10.01f, 200, false}, {590, 200, true},  {590.01f, 200, false},
      {300, -60, true},    {300, -60.01f, false}, {300, 485, true},  {300, 485.01f, false},
      {-10, -60, true},    {590, 485, true},      {nan, 200, false}, {300, nan, false},
      {1e30f, 200, false}, {300, -1e30f, false},
  };
  for (const BoundsCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    ResetPools();
    // A drawn kind that stands still: speed 0.
    FireEnemyBullet(1, c.x, c.y, 0, 0);
    Frames(1);
    EXPECT_EQ(EnemyBullets[0].i[REC_ACTIVE], c.stays ? 1 : 0);
  }
}

struct HitCase {
  float shipX, shipY;
  bool hit;
};

// A 9 x 9 lead at (200, 200): half size 4, so the ship's centre must lie
// strictly inside 196..204 on both axes.
TEST_F(EnemyBulletPoolTest, TheShipsCentreStrictlyInsideTheBoxIsAHit) {
  const HitCase cases[] = {
      {200, 200, true},    {203.9f, 200, true}, {204, 200, false}, {196, 200, false},
      {200, 196.1f, true}, {200, 196, false},   {200, 204, false}, {196.1f, 203.9f, true},
  };
  for (const HitCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.shipX << ", " << c.shipY);
    ResetPools();
    PlayerHitFlag = 0;
    PlayerX = c.shipX;
    PlayerY = c.shipY;
    FireEnemyBullet(6, 200, 200, 0, 0);
    Frames(1);
    EXPECT_EQ(PlayerHitFlag, c.hit ? 1 : 0);
    EXPECT_EQ(EnemyBullets[0].i[REC_ACTIVE], c.hit ? 0 : 1);
  }
}

TEST_F(EnemyBulletPoolTest, AHitWhileTheShipIsInvulnerableStillRemovesTheBullet) {
  InitPlayer();
  LastHitMs = NowMs();  // a hit has just been counted
  const int lives = Lives;
  FireEnemyBullet(6, PlayerX, PlayerY - 4, 0, 100);  // one frame's move lands on the ship
  UpdateEnemyBullets();
  EXPECT_EQ(EnemyBullets[0].i[REC_ACTIVE], 0);
  EXPECT_EQ(PlayerHitFlag, 1);
  UpdatePlayer();  // the ship drops the hit
  EXPECT_EQ(PlayerHitFlag, 0);
  EXPECT_EQ(Lives, lives);
}

TEST_F(EnemyBulletPoolTest, ABulletItsKindFreesInTheFrameStillHits) {
  // Kind 53 leaves once outside the field proper (x < 50); the ship sits
  // inside its 12 x 12 box there.
  PlayerX = 45;
  PlayerY = 200;
  FireEnemyBullet(53, 45, 200, 0, 0);
  UpdateEnemyBullets();
  EXPECT_EQ(EnemyBullets[0].i[REC_ACTIVE], 0);
  EXPECT_EQ(PlayerHitFlag, 1);
}

TEST_F(EnemyBulletPoolTest, UnknownKindsMoveAndHitButDrawNothing) {
  headless::Config config;
  config.recordCalls = true;
  StartHeadless(config);
  PlayerX = 300;
  PlayerY = 108;
  FireEnemyBullet(0, 300, 100, 0, 100);
  FireEnemyBullet(99, 400, 100, 0, 100);
  headless::ClearCallLog();
  Frames(1);
  EXPECT_EQ(EnemyBullets[1].f[REC_Y], 104.0f);
  EXPECT_EQ(PlayerHitFlag, 0);
  Frames(1);
  EXPECT_EQ(PlayerHitFlag, 1);
  EXPECT_EQ(EnemyBullets[0].i[REC_ACTIVE], 0);
  for (const std::string& line : headless::CallLog()) EXPECT_NE(line.rfind("Draw", 0), 0u) << line;
}

// Chalk sheds four crumbs every 13th frame. Those landing in later slots
// move in the same frame; one landing in an earlier free slot waits.
TEST_F(EnemyBulletPoolTest, BulletsFiredDuringTheUpdateMoveAtOnceWhenTheirSlotComesLater) {
  FireEnemyBullet(3, 400, 300, 0, 0);   // slot 0, freed below to leave a hole
  FireEnemyBullet(38, 200, 100, 0, 0);  // slot 1: the chalk, standing still
  EnemyBullets[0].i[REC_ACTIVE] = 0;
  FrameCount = 13;
  UpdateEnemyBullets();
  // Crumbs: (1, 90, 170) into slot 0, (1, 270, 170) into 2, (1, 90, 180) into 3, (1, 270, 180)
  // into 4.
  EXPECT_EQ(EnemyBullets[0].i[BULLET_KIND], 1);
  EXPECT_EQ(EnemyBullets[0].i[BULLET_AGE], 0);
  EXPECT_EQ(EnemyBullets[0].f[REC_X], 200.0f);
  const struct {
    int slot;
    float x;
  } moved[] = {
      {2, 200 + 4 * 0.35f * 1.7f}, {3, 200 - 4 * 0.35f * 1.8f}, {4, 200 + 4 * 0.35f * 1.8f}};
  for (const auto& m : moved) {
    SCOPED_TRACE(m.slot);
    EXPECT_EQ(EnemyBullets[m.slot].i[BULLET_AGE], 1);
    EXPECT_NEAR(EnemyBullets[m.slot].f[REC_X], m.x, 1e-4);
  }
  EXPECT_EQ(LiveBullets(), 5);
}

TEST_F(EnemyBulletPoolTest, BulletsToItemsDropsSmallItemsAtTheTruncatedPositionsInSlotOrder) {
  FireEnemyBullet(3, 123.9f, -45.7f, 0, 100);
  FireEnemyBullet(6, 300.5f, 200.2f, 0, 100);
  FireEnemyBullet(6, -9.5f, 470.9f, 0, 100);
  EnemyBullets[1].i[REC_ACTIVE] = 0;  // a free slot between two live ones
  BulletsToItems();
  EXPECT_EQ(LiveBullets(), 0);
  ASSERT_EQ(LiveItems(), 2);
  EXPECT_EQ(ItemX[0], 123.0f);
  EXPECT_EQ(ItemY[0], -45.0f);
  EXPECT_EQ(ItemX[1], -9.0f);
  EXPECT_EQ(ItemY[1], 470.0f);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(ItemKind[i], ITEM_SMALL);
    EXPECT_EQ(ItemHoming[i], 0);
    // The gentle pop: cos(150..210 degrees) x 0.4 - 1.
    EXPECT_LE(ItemVy[i], -1.34f);
    EXPECT_GE(ItemVy[i], -1.41f);
  }
}

TEST_F(EnemyBulletPoolTest, BulletsToItemsFreesEveryBulletEvenWhenTheItemsRunOut) {
  // 3000 live bullets, 2500 free item slots: 500 bullets get no item.
  for (int i = 0; i < kEnemyBulletCount; ++i)
    FireEnemyBullet(1, 100 + i % 400, 50 + i / 400, 0, 100);
  ASSERT_EQ(LiveBullets(), kEnemyBulletCount);
  BulletsToItems();
  EXPECT_EQ(LiveBullets(), 0);
  EXPECT_EQ(LiveItems(), kItemCount);
  EXPECT_EQ(ItemX[2499], 100 + 2499 % 400);
  EXPECT_EQ(ItemY[2499], 50 + 2499 / 400);

  // Only ten item slots free: the first ten bullets fill them, all twenty go.
  ClearItems();
  for (int i = 0; i < kItemCount - 10; ++i) DropItems(200, 200, 10);
  for (int i = 0; i < 20; ++i) FireEnemyBullet(3, 300 + i, 100, 0, 100);
  BulletsToItems();
  EXPECT_EQ(LiveBullets(), 0);
  EXPECT_EQ(LiveItems(), kItemCount);
  EXPECT_EQ(ItemX[kItemCount - 10], 300.0f);
  EXPECT_EQ(ItemX[kItemCount - 1], 309.0f);
}

TEST_F(EnemyBulletPoolTest, ResetPoolsFreesEveryBulletBeforeTheNextFrame) {
  headless::Config config;
  config.recordCalls = true;
  StartHeadless(config);
  for (int i = 0; i < 50; ++i) FireEnemyBullet(31, 300, 200, 0, 0);
  PlayerX = 300;
  PlayerY = 200;
  ResetPools();
  headless::ClearCallLog();
  Frames(1);
  EXPECT_EQ(PlayerHitFlag, 0);
  EXPECT_TRUE(headless::CallLog().empty());
  FireEnemyBullet(3, 100, 100, 0, 100);
  EXPECT_EQ(EnemyBullets[0].i[REC_WIDTH], 7);
}

}  // namespace
