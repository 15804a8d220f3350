// Aiming and points along a direction, shared by the enemies, their bullets
// and the bosses. Game directions are degrees, 0 = down, 90 = left,
// 180 = up, 270 = right; the unit direction of angle a is (-sin a, cos a).
//
// The aim turns radians to degrees through 3.1415, not pi: that is the
// game's aiming constant. It comes in precisions because the kinds were
// written against each; every site keeps its own, and each variant says
// below where it applies.
#pragma once

struct Point {
  float x, y;
};

// A point `length` pixels from (x, y) in the game direction `degrees`,
// computed in double (degrees turned to radians with DegToRad).
Point PointAlong(float x, float y, float degrees, double length);
// The same with the direction already in radians (double), rounded to float
// at the end: for parts whose angles are kept in double radians.
Point PointAlongRadians(float x, float y, double radians, double length);

// The aim at the ship from (x, y), not truncated: atan2 in single
// precision, then x 180 / 3.1415 - 90 in double. The common kinds aim so.
double AimAngle(float x, float y);
// AimAngle truncated toward zero: the common kinds' whole-degree aim.
int AimDegrees(float x, float y);
// The aim with atan2 kept in double: the bosses and the tank mid-boss aim so.
double AimAngleExact(float x, float y);
// AimAngleExact truncated toward zero.
int AimDegreesExact(float x, float y);
// The game direction of (dx, dy) with atan2 in double, for aims at a point
// other than the ship's centre (AimAngleExact is this toward the ship).
double DirectionAngleExact(float dx, float dy);
// The aim at the ship with the x 180 in single precision too: the bullets
// that re-aim in flight (the held-and-aimed leads) turn this way.
float BulletAimAngle(float x, float y);
