// Bullet kinds that launch or lay other bullets or wait for a signal: the
// rocket pencils on their rack, the trail spawners, the fountains and the
// bullets they spray, which hold still until released.
// Ages are those after this frame's move. Windows of age are inclusive.
#include "combat/aim.h"
#include "combat/enemy_bullets.h"
#include "shell/game_state.h"

using namespace bullet_art;

namespace {

float SinDeg(float degrees) { return SinF(DegToRad(degrees)); }
float CosDeg(float degrees) { return CosF(DegToRad(degrees)); }

// The direction from the bullet to the ship in game degrees.
float AimFrom(const EntityRecord& b) { return BulletAimAngle(b.f[REC_X], b.f[REC_Y]); }

}  // namespace

// 34..37: a rocket slides down into its rack, tilts, and launches with a
// wobble, accelerating along its heading. Its age runs a third faster
// until 95. Kind 34 carries the rack picture, which slides away to the
// right, and sounds the launch.
void RunRocketPencil(EntityRecord& b) {
  const int kind = b.i[BULLET_KIND];
  int& age = b.i[BULLET_AGE];
  float& angle = b.f[BULLET_ANGLE];
  if (age < 95 && FrameCount % 3 == 0) age += 1;
  if (age < 30) b.f[REC_Y] += 4;
  if (age > 45 && age < 63 && FrameCount % 2 == 0) angle -= 0.17453292f;
  if (kind == 34) {
    if (age == 65 && FrameCount % 3 == 0) PlaySound(MissileSound, 1, 1);
  } else if (age == 64) {
    Rand(40);  // drawn and not used; it keeps the random sequence in step
  }
  const ImageHandle* cells = Rockets[kind - 34];
  if (age > 65) {
    angle += (Rand(2) - 1) * 3 * kBulletPi / 180;
    b.f[BULLET_VX] = static_cast<float>(-SinF(angle) * (age - 65) * 0.02);
    b.f[BULLET_VY] = static_cast<float>(CosF(angle) * (age - 65) * 0.02);
    DrawEnemyBullet(b, cells[1], 1.0, angle);
  } else {
    DrawEnemyBullet(b, cells[0], 1.0, angle);
  }
  if (kind == 34 && age < 50) {
    const float x = b.f[REC_X];
    const int rackX = age < 30 ? TruncToInt(x + 38) : TruncToInt(x + 38 + 10 * age - 300);
    DrawImageRotated(rackX, TruncToInt(b.f[REC_Y]), 1.0, 1.57, RocketBody, 1, 0);
  }
}

// 53..56: red leads that fly 7/4 as fast as their velocity says and lay
// trails of kind 52 behind them: 53 and 54 a spiral turning one way or the
// other, 55 to both sides, 56 aimed shots while it brakes and vanishes.
// Field 11 holds degrees here; the picture turns with the fired angle.
void RunSpawner(EntityRecord& b) {
  const int kind = b.i[BULLET_KIND];
  const int age = b.i[BULLET_AGE];
  // Sums with the param are made in double: the same whole numbers, and no
  // overflow for a bullet fired at an absurd angle.
  const double param = b.i[BULLET_PARAM];
  float& x = b.f[REC_X];
  float& y = b.f[REC_Y];
  const float vx = b.f[BULLET_VX], vy = b.f[BULLET_VY];
  float& angle = b.f[BULLET_ANGLE];

  DrawEnemyBullet(b, RedLead, 1.4, param * kBulletPi / 180);
  x += 3 * vx;
  y += 3 * vy;
  if (kind == 53) angle += 8;
  if (kind == 54) angle -= 8;
  if (angle < 0) angle += 360;
  if (angle > 720) angle -= 360;

  if ((kind == 53 || kind == 54) && age > 4 && FrameCount % 2 == 0 && y < 430)
    FireEnemyBullet(kDriftBackLead, x - 6 * vx, y - 6 * vy, angle, 57);
  if (kind == 55 && age > 4 && FrameCount % 6 == 0) {
    FireEnemyBullet(kDriftBackLead, x - 6 * vx, y - 6 * vy, static_cast<float>(param + 90), 85);
    FireEnemyBullet(kDriftBackLead, x - 6 * vx, y - 6 * vy, static_cast<float>(param + 270), 85);
  }
  if (kind == 56) {
    if (age > 20) {
      if (FrameCount % 4 == 0) FireEnemyBullet(kDriftBackLead, x - 6 * vx, y - 6 * vy, -1, 90);
      x += vx;
      y += vy;
    }
    if (age > 40) {
      x -= (age - 40) * vx * 0.6;
      y -= (age - 40) * vy * 0.6;
    }
    if (age > 60) b.i[REC_ACTIVE] = 0;
  }
  // All but 55 keep to the play field itself.
  if (kind != 55 && (x < 50 || x > 530 || y < 0 || y > 480)) b.i[REC_ACTIVE] = 0;
  angle += 0.3;
}

// 59 and 60: fountains that spray slow bullets of kind 61 (from 59) or 62
// (from 60) around their fired direction, the spread narrowing with age.
void RunFountain(EntityRecord& b) {
  const int kind = b.i[BULLET_KIND];
  const int age = b.i[BULLET_AGE];
  const double param = b.i[BULLET_PARAM];  // summed in double, as in the spawners
  const float x = b.f[REC_X], y = b.f[REC_Y];
  DrawEnemyBullet(b, kind == 59 ? BlueLead : RedLead, 1.3, b.f[BULLET_ANGLE] * kBulletPi / 180);
  if (kind == 59) {
    if (FrameCount % 10 == 0) {
      if (age > 12 && age < 50)
        FireEnemyBullet(kHeldForRelease, x, y,
                        static_cast<float>(param + 360 + (Rand(40) - 20) * (55 - age) * 0.02), 32);
      if (age >= 50) FireEnemyBullet(kHeldForRelease, x, y, static_cast<float>(Rand(40) * 5 + 260 + param), 32);
    }
  } else if (FrameCount % 3 == 0) {
    if (age < 100)
      FireEnemyBullet(kHeldAndAimed, x, y,
                      static_cast<float>(param + 360 + (Rand(40) - 20) * (105 - age) * 0.04), 40);
    else
      FireEnemyBullet(kHeldAndAimed, x, y, static_cast<float>(param + 360 + (Rand(40) * 5 - 100) * 0.04), 40);
  }
}

namespace {

// Both held kinds slow to a halt: halved each frame over 110..120, stopped at 139.
void SlowToHalt(EntityRecord& b) {
  const int age = b.i[BULLET_AGE];
  if (age >= 110 && age <= 120) {
    b.f[BULLET_VX] *= 0.5;
    b.f[BULLET_VY] *= 0.5;
  }
  if (age == 139) {
    b.f[BULLET_VX] = 0;
    b.f[BULLET_VY] = 0;
  }
}

}  // namespace

// 61: halts and waits at age 140 until the stage 3 boss sets BulletRelease
// to 2; thirty frames later it sets off along its fired angle, from rest
// at 180 to full speed at 380.
void RunHoldForRelease(EntityRecord& b) {
  DrawEnemyBullet(b, BlueLead, 1.0, b.f[BULLET_ANGLE] * kBulletPi / 180);
  SlowToHalt(b);
  int& age = b.i[BULLET_AGE];
  if (age >= 140 && age < 150) {
    if (BulletRelease == 2)
      age = 150;
    else if (age > 135 && age < 145)
      age -= 1;
  }
  if (age == 180) {
    const float angle = b.f[BULLET_ANGLE];
    b.f[BULLET_VX] = static_cast<float>(-SinDeg(angle) * 1.37);
    b.f[BULLET_VY] = static_cast<float>(CosDeg(angle) * 1.37);
  }
  if (age >= 180 && age < 380) {
    b.f[REC_X] -= (380 - age) * b.f[BULLET_VX] * 0.02;
    b.f[REC_Y] -= (380 - age) * b.f[BULLET_VY] * 0.02;
  }
}

// 62: halts and waits at age 140 while BulletRelease is 0. When it turns 1
// the bullet wakes, the lower ones later; it keeps facing the ship, creeps
// toward it over 250..339 and shoots off at 350, up to full speed at 400.
void RunHoldAndAim(EntityRecord& b) {
  DrawEnemyBullet(b, RedLead, 1.0, b.f[BULLET_ANGLE] * kBulletPi / 180);
  SlowToHalt(b);
  int& age = b.i[BULLET_AGE];
  float& angle = b.f[BULLET_ANGLE];
  if (age >= 140 && age < 150) {
    if (BulletRelease == 0 && age > 135 && age < 145) age -= 1;
    if (BulletRelease == 1) {
      age = TruncToInt((b.f[REC_Y] + 120) / 6 + 150);
      angle = AimFrom(b);
    }
  }
  if (age >= 150) {
    if (age < 350) angle = AimFrom(b);
    if (age >= 250 && age < 340) {
      b.f[REC_X] -= SinDeg(angle) * 0.12;
      b.f[REC_Y] += CosDeg(angle) * 0.12;
    }
    if (age == 350) {
      b.f[BULLET_VX] = -SinDeg(angle);
      b.f[BULLET_VY] = CosDeg(angle);
    }
    if (age >= 350 && age < 400) {
      b.f[REC_X] -= b.f[BULLET_VX] * (400 - age) * 0.08;
      b.f[REC_Y] -= b.f[BULLET_VY] * (400 - age) * 0.08;
    }
  }
}
