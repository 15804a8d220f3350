// The small verbs every enemy kind and boss builds its behaviour from:
// firing from a point, and the wobble and shake some kinds share, over the
// aims and points along a direction of combat/aim.h.
#pragma once

#include "combat/aim.h"
#include "combat/entity_record.h"

// FireEnemyBullet from a point, the angle rounded to float as it is passed.
void FireFrom(int kind, const Point& p, double angle, int speed);

// A picture centred at (x, y), truncated toward zero, at `scale` and
// `angle` (radians), transparent; mirrored left to right when asked. The
// parts of the larger kinds and bosses are drawn this way.
void DrawPart(int image, double x, double y, double scale, double angle, bool mirrored = false);

// A rocking between -10 and +10 degrees (in radians) with a period of 10 frames.
float WobbleAngle();
// Moves the enemy one pixel right while FrameCount / 5 is even, else one left.
void ShakeStep(EntityRecord& enemy);
