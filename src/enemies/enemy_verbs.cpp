/*
 * Small helpers the enemy kinds share: firing from a point, drawing a part at truncated
 * coordinates, and two motions keyed on FrameCount, so every enemy using them rocks and shakes in
 * step.
 */
#include "enemies/enemy_verbs.h"

#include <cmath>
#include <cstdlib>

#include "combat/enemy_bullets.h"
#include "platform/platform.h"
#include "shell/game_state.h"

void FireFrom(int kind, const Point& p, double angle, int speed) {
  FireEnemyBullet(kind, p.x, p.y, static_cast<float>(angle), speed);
}

void DrawPart(int image, double x, double y, double scale, double angle, bool mirrored) {
  DrawImageRotated(TruncToInt(x), TruncToInt(y), scale, angle, image, 1, mirrored ? 1 : 0);
}

// FrameCount % 10 - 5 runs -5..4, so the degrees run -10..+10; e.g. frame 7 gives |2| * 4 - 10 =
// -2.
float WobbleAngle() { return DegToRad(static_cast<float>(std::abs(FrameCount % 10 - 5) * 4 - 10)); }

void ShakeStep(EntityRecord& enemy) {
  if ((FrameCount / 5) % 2 == 0) {
    enemy.f[REC_X] += 1.0f;
  } else {
    enemy.f[REC_X] -= 1.0f;
  }
}
