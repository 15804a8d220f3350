/*
 * Turns game directions into points, and the aim at the ship into game degrees; the variants
 * differ only in whether atan2 and the degree conversion run in float or double.
 */
#include "combat/aim.h"

#include <cmath>

#include "combat/entity_record.h"
#include "shell/game_state.h"

Point PointAlong(float x, float y, float degrees, double length) {
  return PointAlongRadians(x, y, DegToRad(degrees), length);
}

Point PointAlongRadians(float x, float y, double radians, double length) {
  // Angle 0 gives (x, y + length), straight down; 90 degrees gives (x - length, y), to the left.
  return {static_cast<float>(x - std::sin(radians) * length), static_cast<float>(y + std::cos(radians) * length)};
}

double AimAngle(float x, float y) {
  const float a = Atan2F(PlayerY - y, PlayerX - x);
  // With the ship straight below, atan2 is about 1.5708 radians; times 180 / 3.1415 that is about
  // 90.005, so the aim is about 0.005 degrees, down.
  return static_cast<double>(a) * 180.0 / 3.1415 - 90.0;
}

int AimDegrees(float x, float y) { return static_cast<int>(AimAngle(x, y)); }

double DirectionAngleExact(float dx, float dy) {
  const double a = std::atan2(static_cast<double>(dy), static_cast<double>(dx));
  return a * 180.0 / 3.1415 - 90.0;
}

double AimAngleExact(float x, float y) { return DirectionAngleExact(PlayerX - x, PlayerY - y); }

int AimDegreesExact(float x, float y) { return static_cast<int>(AimAngleExact(x, y)); }

float BulletAimAngle(float x, float y) {
  const float toShip = Atan2F(PlayerY - y, PlayerX - x);
  return static_cast<float>(toShip * 180 / 3.1415 - 90);
}
