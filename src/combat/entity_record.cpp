/*
 * Holds the hit tests, degree-to-radian conversion, single-precision trigonometry and pool reset
 * that every record pool shares. Both box tests build half sizes by integer division and compare
 * strictly, so edges that only touch do not count. The trigonometry works in double and rounds to
 * float.
 */
#include "combat/entity_record.h"

#include <cmath>

#include "combat/effects.h"
#include "combat/enemy_bullets.h"

int BoxesOverlap(const EntityRecord& a, const EntityRecord& b) {
  // Integer division before the cast: width 5 gives a half of 2, so the box spans x - 2 to x + 2
  // and loses a pixel.
  const float ha = static_cast<float>(a.i[REC_WIDTH] / 2);
  const float hb = static_cast<float>(b.i[REC_WIDTH] / 2);
  const float va = static_cast<float>(a.i[REC_HEIGHT] / 2);
  const float vb = static_cast<float>(b.i[REC_HEIGHT] / 2);
  // Every edge is rounded to float before the strict comparison.
  const float bRight = b.f[REC_X] + hb, aLeft = a.f[REC_X] - ha;
  // Written as a negation so that a NaN edge fails the test and returns 0.
  if (!(bRight > aLeft)) return 0;
  const float aRight = a.f[REC_X] + ha, bLeft = b.f[REC_X] - hb;
  if (!(aRight > bLeft)) return 0;
  const float bBottom = b.f[REC_Y] + vb, aTop = a.f[REC_Y] - va;
  if (!(bBottom > aTop)) return 0;
  const float aBottom = a.f[REC_Y] + va, bTop = b.f[REC_Y] - vb;
  if (!(aBottom > bTop)) return 0;
  return 1;
}

int PointInBox(const EntityRecord& box, const EntityRecord& point) {
  const float h = static_cast<float>(box.i[REC_WIDTH] / 2);
  const float v = static_cast<float>(box.i[REC_HEIGHT] / 2);
  const float px = point.f[REC_X], py = point.f[REC_Y];
  const float left = box.f[REC_X] - h, right = box.f[REC_X] + h;
  const float top = box.f[REC_Y] - v, bottom = box.f[REC_Y] + v;
  // Strict on all four sides: a point exactly on an edge, or a NaN coordinate, is never inside.
  return (left < px && px < right && top < py && py < bottom) ? 1 : 0;
}

float DegToRad(float deg) { return static_cast<float>(static_cast<double>(deg) * 3.141592653589793 / 180.0); }

float SinF(float radians) { return static_cast<float>(std::sin(static_cast<double>(radians))); }
float CosF(float radians) { return static_cast<float>(std::cos(static_cast<double>(radians))); }
float Atan2F(float y, float x) {
  return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
}

void ResetPools() {
  for (EntityRecord& bullet : EnemyBullets) {
    bullet.i[REC_ACTIVE] = 0;
    bullet.i[REC_WIDTH] = 8;
    bullet.i[REC_HEIGHT] = 8;
  }
  for (EntityRecord& debris : DebrisParticles) debris.i[REC_ACTIVE] = 0;
  for (EntityRecord& smoke : SmokePuffs) smoke.i[REC_ACTIVE] = 0;
}
