// The small verbs every enemy kind and boss builds its behaviour from:
// points along a game direction, aiming at the ship, firing from a point,
// and the wobble and shake some kinds share. Aiming exists in two precisions
// because the kinds were written against both; each says when it applies.
//
// Game directions are degrees, 0 = down, 90 = left, 180 = up, 270 = right;
// the unit direction of angle a is (-sin a, cos a).
#pragma once

#include "combat/entity_record.h"

struct Point {
  float x, y;
};

// A point `length` pixels from (x, y) in the game direction `degrees`,
// computed in double (degrees turned to radians with DegToRad).
Point PointAlong(float x, float y, float degrees, double length);

// The aim at the ship from (x, y) in game degrees, truncated toward zero:
// atan2 in single precision, then x 180 / 3.1415 - 90 in double. The common
// kinds use this one ("the aim uses 3.1415, not pi").
int AimDegrees(float x, float y);
// The same aim with atan2 kept in double and not truncated. The bosses and
// the tank mid-boss aim this way.
double AimAngleExact(float x, float y);
// AimAngleExact truncated toward zero.
int AimDegreesExact(float x, float y);

// FireEnemyBullet from a point, the angle rounded to float as it is passed.
void FireFrom(int kind, const Point& p, double angle, int speed);

// A rocking between -10 and +10 degrees (in radians) with a period of 10 frames.
float WobbleAngle();
// Moves the enemy one pixel right while FrameCount / 5 is even, else one left.
void ShakeStep(EntityRecord& enemy);
