// Bullet kinds with timed phases of their own: they brake, stand, turn,
// re-aim, dash, swing back like boomerangs or bounce off the field's edge.
// Ages are those after this frame's move. Windows of age are inclusive.
#include <cmath>

#include "combat/enemy_bullets.h"
#include "shell/game_state.h"

using namespace bullet_art;

namespace {

constexpr float kTwoPi = 6.2831855f;
constexpr float kTurnStep = 0.19198622f;  // 11 degrees

// Kind 9's picture turns toward the ship: 11 degrees a frame, 22 when it
// is more than about 91 degrees off.
void TurnTowardShip(EntityRecord& b) {
  float& angle = b.f[BULLET_ANGLE];
  if (angle > kTwoPi) angle -= kTwoPi;
  if (angle < 0) angle += kTwoPi;
  float target = Atan2F(PlayerY - b.f[REC_Y], PlayerX - b.f[REC_X]) - 1.57;
  if (target < 0) target += kTwoPi;
  if (target > kTwoPi) target -= kTwoPi;
  float d = angle - target;
  if (d < -3.1415927f) d += kTwoPi;
  if (d > 3.1415927f) d -= kTwoPi;
  if (d > 0) angle -= kTurnStep;
  if (d < 0) angle += kTurnStep;
  if (d > 1.5882496f) angle -= kTurnStep;
  if (d < -1.5882496f) angle += kTurnStep;
}

// Kind 9 leaves toward the ship at the speed it was fired with, aimed from
// its truncated position. Standing exactly on the ship's whole-pixel
// position it has no direction to take and leaves straight down.
void ReaimKeepingSpeed(EntityRecord& b) {
  float& vx = b.f[BULLET_VX];
  float& vy = b.f[BULLET_VY];
  const float speed = std::sqrt(vx * vx + vy * vy);
  const float dx = PlayerX - TruncToInt(b.f[REC_X]);
  const float dy = PlayerY - TruncToInt(b.f[REC_Y]);
  const float length = std::sqrt(dx * dx + dy * dy);
  if (length > 0) {
    vx = speed * dx / length;
    vy = speed * dy / length;
  } else {
    vx = 0;
    vy = speed;
  }
}

}  // namespace

// 9: brakes (10..20), stands (21..28) while its picture turns toward the
// ship (16..27), re-aims (28) and speeds up again (29..38).
void RunStopTurnReaim(EntityRecord& b) {
  const int age = b.i[BULLET_AGE];
  float& x = b.f[REC_X];
  float& y = b.f[REC_Y];
  if (age >= 10 && age <= 20) {
    x -= (age - 10) * b.f[BULLET_VX] * 0.4;
    y -= (age - 10) * b.f[BULLET_VY] * 0.4;
  }
  if (age >= 21 && age <= 28) {
    x -= 4 * b.f[BULLET_VX];
    y -= 4 * b.f[BULLET_VY];
  }
  if (age >= 16 && age <= 27) TurnTowardShip(b);
  if (age == 28) ReaimKeepingSpeed(b);
  if (age >= 29 && age <= 38) {
    x -= (38 - age) * b.f[BULLET_VX] * 0.4;
    y -= (38 - age) * b.f[BULLET_VY] * 0.4;
  }
  DrawEnemyBullet(b, PurpleLead, 1.0, b.f[BULLET_ANGLE]);
}

// 43: a fast start, a stop, a turn toward the heading the stage 4 boss
// sets, then a dash along it once the boss's 60-frame beat comes round.
void RunTurnAndDash(EntityRecord& b) {
  int& age = b.i[BULLET_AGE];
  float& x = b.f[REC_X];
  float& y = b.f[REC_Y];
  float& vx = b.f[BULLET_VX];
  float& vy = b.f[BULLET_VY];
  float& angle = b.f[BULLET_ANGLE];
  const float heading = static_cast<float>(BulletTurnTarget * 3.141592 / 180);
  if (age <= 10) {
    x += 2 * vx;
    y += 2 * vy;
  }
  if (age >= 10 && age <= 20) {
    x -= (age - 10) * vx * 0.4;
    y -= (age - 10) * vy * 0.4;
  }
  if (age >= 20 && age <= 40) {
    x -= 4 * vx;
    y -= 4 * vy;
    if (angle < heading) angle += 0.2;
    if (angle > heading) angle -= 0.2;
  }
  if (FrameCount % 60 == 40 && age < 40) {
    age = 40;
    angle = heading;
    vx = static_cast<float>(-SinF(heading) * 0.01875);
    vy = static_cast<float>(CosF(heading) * 0.01875);
  }
  if (age >= 41 && age <= 46) {
    vx *= 2;
    vy *= 2;
  }
  DrawEnemyBullet(b, PurpleLead, 1.0, angle);
}

// 44: crawls at an eighth of its speed, then gathers pace.
void RunCrawlingLead(EntityRecord& b) {
  DrawEnemyBullet(b, BlueLead, 1.0, b.f[BULLET_ANGLE]);
  const int age = b.i[BULLET_AGE];
  if (age < 35) {
    b.f[REC_X] -= 3.5 * b.f[BULLET_VX];
    b.f[REC_Y] -= 3.5 * b.f[BULLET_VY];
  }
  if (age >= 41 && age <= 51) {
    b.f[BULLET_VX] *= 1.1;
    b.f[BULLET_VY] *= 1.1;
  }
}

// 45: flies out fast, slows, turns back at age 50 and speeds up home.
void RunBoomerang(EntityRecord& b) {
  DrawEnemyBullet(b, RedLead, 1.0, b.f[BULLET_ANGLE]);
  const int age = b.i[BULLET_AGE];
  float& vx = b.f[BULLET_VX];
  float& vy = b.f[BULLET_VY];
  if (age <= 50) {
    b.f[REC_X] += 11 * vx;
    b.f[REC_Y] += 11 * vy;
    b.f[REC_X] -= age * vx * 0.6;
    b.f[REC_Y] -= age * vy * 0.6;
    b.f[BULLET_ANGLE] += 0.0628;
    if (age == 50) {
      vx = -vx;
      vy = -vy;
    }
  }
  if (age >= 54 && age <= 64) {
    vx *= 1.1;
    vy *= 1.1;
  }
}

// 46 and 49: the vertical motion slows, stops and turns round at age 20,
// then runs backwards at the fired speed.
void RunReversingCrumb(EntityRecord& b, ImageHandle image) {
  DrawEnemyBullet(b, image, 1.0, b.f[BULLET_ANGLE]);
  const int age = b.i[BULLET_AGE];
  if (age <= 40) {
    b.f[REC_Y] -= age * b.f[BULLET_VY] * 0.2;
    b.f[BULLET_ANGLE] += 0.0628;
  } else {
    b.f[REC_Y] -= 8 * b.f[BULLET_VY];
  }
  b.f[BULLET_ANGLE] += 0.3;
}

// 47: a longer, wider boomerang that comes back a little slower.
void RunLongBoomerang(EntityRecord& b) {
  DrawEnemyBullet(b, RedLead, 1.0, b.f[BULLET_ANGLE]);
  const int age = b.i[BULLET_AGE];
  float& vx = b.f[BULLET_VX];
  float& vy = b.f[BULLET_VY];
  if (age <= 80) {
    b.f[REC_X] += 12 * vx;
    b.f[REC_Y] += 12 * vy;
    b.f[REC_X] -= age * vx * 0.2;
    b.f[REC_Y] -= age * vy * 0.2;
    b.f[BULLET_ANGLE] += 0.03925;
    if (age == 80) {
      vx *= -0.9;
      vy *= -0.9;
    }
  }
}

// 48: four times as fast for its first 18 frames.
void RunFastStartLead(EntityRecord& b) {
  DrawEnemyBullet(b, BlueLead, 1.0, b.f[BULLET_ANGLE]);
  if (b.i[BULLET_AGE] <= 18) {
    b.f[REC_X] += 12 * b.f[BULLET_VX];
    b.f[REC_Y] += 12 * b.f[BULLET_VY];
  }
}

// 50: bounces once off the top or a side of the field; a ringed crumb
// until then, a plain one after.
void RunBouncingCrumb(EntityRecord& b) {
  int& bounces = b.i[BULLET_PARAM];
  if (bounces < 1) {
    if (b.f[REC_Y] < 7) {
      b.f[BULLET_VY] = -b.f[BULLET_VY];
      bounces += 1;
    }
    if (b.f[REC_X] < 57) {
      b.f[BULLET_VX] = -b.f[BULLET_VX];
      bounces += 1;
    }
    if (b.f[REC_X] > 523) {
      b.f[BULLET_VX] = -b.f[BULLET_VX];
      bounces += 1;
    }
    DrawEnemyBullet(b, Crumb1, 1.1, b.f[BULLET_ANGLE]);
    DrawEnemyBullet(b, Crumb4, 0.9, b.f[BULLET_ANGLE]);
  } else {
    DrawEnemyBullet(b, Crumb4, 1.0, b.f[BULLET_ANGLE]);
  }
  b.f[BULLET_ANGLE] += 0.3;
}

// 52: holds still, drifts back a little, then accelerates away (the trail
// the spawners lay).
void RunDriftBackLead(EntityRecord& b) {
  DrawEnemyBullet(b, BlueLead, 1.0, b.f[BULLET_ANGLE]);
  const int age = b.i[BULLET_AGE];
  if (age <= 50) {
    b.f[REC_X] -= 4 * b.f[BULLET_VX];
    b.f[REC_Y] -= 4 * b.f[BULLET_VY];
  }
  if (age >= 10 && age <= 50) {
    b.f[REC_X] += (age - 20) * b.f[BULLET_VX] * 0.1;
    b.f[REC_Y] += (age - 20) * b.f[BULLET_VY] * 0.1;
  }
}

// 57 (sideways) and 58 (vertical): after 10 frames the motion along the
// axis slows, turns round at age 30 and then runs backwards.
void RunSideReversingCrumb(EntityRecord& b, ImageHandle image, int axisField) {
  DrawEnemyBullet(b, image, 1.0, b.f[BULLET_ANGLE]);
  const int age = b.i[BULLET_AGE];
  float& position = b.f[axisField];
  const float velocity = b.f[axisField == REC_X ? BULLET_VX : BULLET_VY];
  if (age > 10) {
    if (age <= 50) {
      position -= (age - 10) * velocity * 0.2;
      b.f[BULLET_ANGLE] += 0.0628;
    } else {
      position -= 8 * velocity;
    }
  }
  b.f[BULLET_ANGLE] += 0.3;
}
