// The aims at the ship and the points along a direction every kind, bullet
// and boss shares. The expected values are worked out by hand from the
// game's aiming constant 3.1415 (not pi): degrees = radians x 180 / 3.1415.
#include "combat/aim.h"

#include <gtest/gtest.h>

#include "shell/game_state.h"
#include "support/headless_fixture.h"

namespace {

class AimTest : public HeadlessTest {};

TEST_F(AimTest, StraightDownIsAHairOffZeroThroughTheGamesConstant) {
  // atan2 = pi / 2 exactly: 90 x pi / 3.1415 - 90 = 0.002654...; up is the
  // same hair past -180.
  EXPECT_NEAR(DirectionAngleExact(0.0f, 100.0f), 0.002654408, 1e-9);
  EXPECT_NEAR(DirectionAngleExact(0.0f, -100.0f), -180.002654408, 1e-9);
  PlayerX = 100.0f;
  PlayerY = 300.0f;
  EXPECT_EQ(AimDegreesExact(100.0f, 50.0f), 0);
  EXPECT_EQ(AimDegrees(100.0f, 50.0f), 0);
}

TEST_F(AimTest, EachPrecisionKeepsItsOwnDigits) {
  struct Case {
    const char* what;
    float fromX, fromY, shipX, shipY;
    double single, exact, bullet;  // AimAngle, AimAngleExact, BulletAimAngle
  };
  // Down and to the right at 45 degrees: atan2 = pi / 4, 0.785398163 in
  // double, 0.785398185 as a float; the bullets' own aim also rounds the
  // x 180 to float.
  const Case cases[] = {
      {"45 degrees", 200.0f, 200.0f, 300.0f, 300.0f, -44.998671544, -44.998672796, -44.998672485},
      {"a steep line", 100.5f, 20.25f, 290.0f, 370.0f, -28.447709564, -28.447709627, -28.447710037},
  };
  for (const Case& c : cases) {
    PlayerX = c.shipX;
    PlayerY = c.shipY;
    EXPECT_NEAR(AimAngle(c.fromX, c.fromY), c.single, 1e-9) << c.what;
    EXPECT_NEAR(AimAngleExact(c.fromX, c.fromY), c.exact, 1e-9) << c.what;
    EXPECT_NEAR(BulletAimAngle(c.fromX, c.fromY), c.bullet, 2e-6) << c.what;
    EXPECT_EQ(AimAngleExact(c.fromX, c.fromY), DirectionAngleExact(c.shipX - c.fromX, c.shipY - c.fromY)) << c.what;
    // Truncated toward zero, not down.
    EXPECT_EQ(AimDegrees(c.fromX, c.fromY), static_cast<int>(c.single)) << c.what;
    EXPECT_EQ(AimDegreesExact(c.fromX, c.fromY), static_cast<int>(c.exact)) << c.what;
  }
}

TEST_F(AimTest, PointsAlongAGameDirection) {
  struct Case {
    const char* what;
    float x, y, degrees;
    double length;
    float wantX, wantY;
  };
  // 0 is down, 90 left, 180 up, 270 right: (-sin a, cos a).
  const Case cases[] = {
      {"down", 100.0f, 100.0f, 0.0f, 25.0, 100.0f, 125.0f},
      {"left", 100.0f, 100.0f, 90.0f, 10.0, 90.0f, 100.0f},
      {"up", 100.0f, 100.0f, 180.0f, 47.0, 100.0f, 53.0f},
      {"right", 100.0f, 100.0f, 270.0f, 8.0, 108.0f, 100.0f},
      {"down and left", 0.0f, 0.0f, 45.0f, 10.0, -7.0710678f, 7.0710678f},
  };
  for (const Case& c : cases) {
    const Point p = PointAlong(c.x, c.y, c.degrees, c.length);
    EXPECT_NEAR(p.x, c.wantX, 1e-4) << c.what;
    EXPECT_NEAR(p.y, c.wantY, 1e-4) << c.what;
  }
  const Point r = PointAlongRadians(10.0f, 20.0f, 3.141592653589793, 2.0);
  EXPECT_FLOAT_EQ(r.x, 10.0f);
  EXPECT_FLOAT_EQ(r.y, 18.0f);
}

}  // namespace
