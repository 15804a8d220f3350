#include "enemies/enemy_verbs.h"

#include <cmath>
#include <cstdlib>

#include "combat/enemy_bullets.h"
#include "shell/game_state.h"

Point PointAlong(float x, float y, float degrees, double length) {
  const double a = DegToRad(degrees);
  return {static_cast<float>(x - std::sin(a) * length), static_cast<float>(y + std::cos(a) * length)};
}

int AimDegrees(float x, float y) {
  const float a = Atan2F(PlayerY - y, PlayerX - x);
  return static_cast<int>(static_cast<double>(a) * 180.0 / 3.1415 - 90.0);
}

double AimAngleExact(float x, float y) {
  const double a = std::atan2(static_cast<double>(PlayerY - y), static_cast<double>(PlayerX - x));
  return a * 180.0 / 3.1415 - 90.0;
}

int AimDegreesExact(float x, float y) { return static_cast<int>(AimAngleExact(x, y)); }

void FireFrom(int kind, const Point& p, double angle, int speed) {
  FireEnemyBullet(kind, p.x, p.y, static_cast<float>(angle), speed);
}

float WobbleAngle() { return DegToRad(static_cast<float>(std::abs(FrameCount % 10 - 5) * 4 - 10)); }

void ShakeStep(EntityRecord& enemy) {
  if ((FrameCount / 5) % 2 == 0) {
    enemy.f[REC_X] += 1.0f;
  } else {
    enemy.f[REC_X] -= 1.0f;
  }
}
