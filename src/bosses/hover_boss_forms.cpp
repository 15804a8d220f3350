// The hover tank's three forms, each a table of clock windows, and the check
// at the end of each form that loops it or starts the next.
//
// Firing points are unscaled and untilted. The mini erasers sit at
// (x +- 80, y + 7), (x +- 60, y + 7) and (x +- 70, y - 9), right trio (R1..R3)
// with +, left trio (L1..L3) with -; a trio's muzzle is 26 pixels along its
// angle. The nose is (x, y + 44), the chin (x, y + 5).
#include <cmath>
#include <initializer_list>

#include "bosses/hover_boss_parts.h"
#include "combat/effects.h"
#include "combat/enemy_bullets.h"
#include "platform/platform.h"
#include "shell/game_state.h"

namespace hover {
namespace {

constexpr int kPhaseTwoHitPoints = 1300;   // at or below: phase 2
constexpr int kPhaseThreeHitPoints = 500;  // at or below: phase 3

int& AngleR() { return HoverEraserAngleR; }
int& AngleL() { return HoverEraserAngleL; }

Point R1() { return {BodyX() + 80, BodyY() + 7}; }
Point R2() { return {BodyX() + 60, BodyY() + 7}; }
Point R3() { return {BodyX() + 70, BodyY() - 9}; }
Point L1() { return {BodyX() - 80, BodyY() + 7}; }
Point L2() { return {BodyX() - 60, BodyY() + 7}; }
Point L3() { return {BodyX() - 70, BodyY() - 9}; }
Point Nose() { return {BodyX(), BodyY() + 44}; }
Point Chin() { return {BodyX(), BodyY() + 5}; }

Point Muzzle(const Point& eraser, int angle) {
  return PointAlong(eraser.x, eraser.y, static_cast<float>(angle), 26);
}

// The two fixed screen points the spawner bullets are sent toward.
constexpr Point kTargetLeft = {50, 400};
constexpr Point kTargetRight = {530, 400};

// The angle from p toward a fixed target, 90..450: 360 on from the
// truncated direction.
int TowardTarget(const Point& p, const Point& target) {
  return 360 + static_cast<int>(DirectionAngleExact(target.x - p.x, target.y - p.y));
}

// ---- phase 1 ----

// Six crumbs from the muzzles, left trio first, each spread over 20 degrees.
void TrioSpray() {
  const Point left[3] = {L1(), L2(), L3()};
  const Point right[3] = {R1(), R2(), R3()};
  for (const Point& e : left) FireFrom(kFastCyanCrumb, Muzzle(e, AngleL()), AngleL() + 350 + Rand(20), 85);
  for (const Point& e : right) FireFrom(kFastCyanCrumb, Muzzle(e, AngleR()), AngleR() + 350 + Rand(20), 85);
}

// Two pairs of crumbs from one front mini eraser that open like scissors and
// speed up over 20 frames; the side changes every 60 frames.
void SideBurst(int c) {
  const int q = c % 60;
  const int d = (2 * (20 - q)) / 7;
  const bool right = (c / 60) % 2 == 1;
  const int a = right ? AngleR() : AngleL();
  const int e = right ? d : -d;
  const Point m = Muzzle(right ? R3() : L3(), a);
  FireFrom(kYellowCrumb, m, a + 2 * q + 365 + e, 4 * q + 70);
  FireFrom(kYellowCrumb, m, a + 2 * q + 366 + e, 4 * q + 72);
  FireFrom(kYellowCrumb, m, a - 2 * q + 355 + e, 4 * q + 70);
  FireFrom(kYellowCrumb, m, a - 2 * q + 354 + e, 4 * q + 72);
}

void PhaseOne(int c) {
  if (c >= 321 && c <= 549) {
    // Sideways twice as fast while both trios sweep 450 -> 270 -> 450.
    BodyX() += HoverBoss.f[HOVER_VX] * 0.2;
    AngleR() = AngleL() = 6 * std::abs(FrameCount % 60 - 30) + 270;
    if (c % 6 == 0) PlayBarrageSound();
    if (c % 4 == 0) TrioSpray();
  }
  if (c >= 560) AimTrios();
  if (c >= 561 && c <= 809 && FrameCount % 10 == 0) {
    for (int base : {305, 335, 365, 395}) FireFrom(kSlowPinkCrumb, Nose(), base + Rand(20), 230);
  }
  if (c >= 561 && c <= 839 && c % 60 < 20) SideBurst(c);
  if (c >= 841 && c <= 1049 && c % 20 <= 5 && c % 2 == 0) {
    const int b = 10 * ((c / 20) % 9) + 360;
    for (int k = 0; k < 8; ++k) FireFrom(kBouncingCrumb, Nose(), b + 45 * k, 100);
  }
  if (c >= 1100 && c <= 1339) {
    // The trios spin against each other; crumbs from the rear erasers
    // themselves, not their muzzles.
    AngleR() = 6 * (FrameCount % 60);
    AngleL() = -AngleR();
    if (c % 2 == 0) {
      for (int step = 0; step < 3; ++step) {
        const int spread = 354 + 6 * step;
        const int speed = 63 + 6 * step;
        FireFrom(kFastCyanCrumb, L3(), AngleL() + spread, speed);
        FireFrom(kFastCyanCrumb, R3(), AngleR() + spread, speed);
      }
    }
  }
}

void StartPhaseTwo() {
  HoverBossFrame = 1800;
  FormChangeBlast();
  SpawnDebris(150, BodyX(), BodyY());
  HoverBoss.f[HOVER_TILT] = 1.0f;
  HoverBoss.f[HOVER_VY] = 5;
  HoverBoss.f[HOVER_VX] = 3;
}

// ---- phase 2 ----

void SpawnersToward(const Point& target) {
  FireFrom(kSpiralSpawner, L3(), TowardTarget(L3(), target), 80);
  FireFrom(kCounterSpiralSpawner, R3(), TowardTarget(R3(), target), 80);
}

// Nine fountains from each rear mini eraser, fanned 288..432 degrees; the
// pair at 324 and 396 on each side is of the other kind.
void Fountains() {
  for (int i = 0; i <= 4; ++i) {
    const int kind = i == 2 ? kRedFountain : kBlueFountain;
    const int p = 360 + 18 * i;
    const int n = 360 - 18 * i;
    FireFrom(kind, L3(), p, 75);
    FireFrom(kind, R3(), n, 75);
    if (i > 0) {
      FireFrom(kind, L3(), n, 75);
      FireFrom(kind, R3(), p, 75);
    }
  }
}

// A two-armed spiral from 50 pixels around the nose, one turn a second.
void Spiral() {
  const int f = FrameCount % 60;
  const Point nose = Nose();
  for (int arm : {6 * f, 6 * f + 180})
    FireFrom(kReaimingLead, PointAlong(nose.x, nose.y, static_cast<float>(arm), 50), arm, 130);
}

// The late spawners: one from one rear eraser toward one target every 30
// frames, twice over.
void LateSpawners(int c) {
  struct Shot {
    int at, kind;
    bool fromRight;
    Point target;
  };
  static constexpr Shot kShots[] = {
      {3200, kSpiralSpawner, false, kTargetLeft},         {3230, kSpiralSpawner, false, kTargetRight},
      {3260, kCounterSpiralSpawner, true, kTargetLeft},   {3290, kCounterSpiralSpawner, true, kTargetRight},
      {3320, kSpiralSpawner, false, kTargetLeft},         {3350, kSpiralSpawner, false, kTargetRight},
      {3380, kCounterSpiralSpawner, true, kTargetLeft},   {3410, kCounterSpiralSpawner, true, kTargetRight},
  };
  for (const Shot& s : kShots) {
    if (c != s.at) continue;
    PlayShootSound();
    const Point from = s.fromRight ? R3() : L3();
    FireFrom(s.kind, from, TowardTarget(from, s.target), 80);
  }
}

void PhaseTwo(int c) {
  float& a = HoverBoss.f[HOVER_TILT];
  if (c >= 1800 && c <= 1899) {
    // The tank lurches over in a cloud of smoke and rights itself.
    if (c < 1830) a -= 0.3;
    if (c >= 1831 && c <= 1869) a -= 0.05;
    if (FrameCount % 2 == 0) {
      const float y = BodyY() - 60 + static_cast<float>(Rand(120));
      const float x = BodyX() - 60 + static_cast<float>(Rand(120));
      SpawnSmoke(x, y);
    }
  }
  if (c >= 1901 && c <= 3549) AimTrios();
  if (c >= 1921 && c <= 1944) HoverLidLift += 2;
  if (c >= 1951 && c <= 2199) {
    const int f = FrameCount % 65;
    if (f == 0 || f == 9 || f == 13) FireFrom(kBurstingChalk, Chin(), 150 + Rand(60), 200);
  }
  if (c >= 2351 && c <= 2374) HoverLidLift -= 2;
  if (c == 2315) PlayShootSound();
  if (c == 2310) {
    PlayShootSound();
    SpawnersToward(kTargetLeft);
    SpawnersToward(kTargetRight);
  }
  // The fountains' offspring wait on BulletRelease: 0 holds them, 1 lets
  // the red ones go, 2 the blue ones.
  if (c == 2400) {
    BulletRelease = 0;
    return;
  }
  if (c == 2450) {
    Fountains();
    return;
  }
  if (c >= 2480 && c <= 2800) Spiral();
  if (c == 2850) {
    BulletRelease = 1;
    return;
  }
  if (c == 3100) {
    BulletRelease = 2;
    return;
  }
  LateSpawners(c);
}

void StartPhaseThree() {
  HoverBoss.f[HOVER_TILT] += 3;
  HoverBossFrame = 3601;
  FormChangeBlast();
  SpawnDebris(150, BodyX() - 70, BodyY());
  SpawnDebris(150, BodyX() + 70, BodyY());
  for (int k = 0; k < 7; ++k) {
    const float y = BodyY() - 80 + static_cast<float>(Rand(160));
    const float x = BodyX() - 80 + static_cast<float>(Rand(160));
    SpawnSmoke(x, y);
  }
}

// ---- phase 3 ----

void Ring(const Point& from) {
  for (int angle = 0; angle < 360; angle += 24) FireFrom(kReaimingLead, from, angle, 90);
}

void PhaseThree(int c) {
  if (Rand(50) == 0) HoverBoss.f[HOVER_TILT] += static_cast<float>(Rand(8) - 4);  // a jolt
  AimTrios();
  if (Rand(10) == 0) {
    const int size = 5 + Rand(35);
    const float y = BodyY() - 55 + static_cast<float>(Rand(110));
    const float x = BodyX() - 55 + static_cast<float>(Rand(110));
    SpawnDebris(size, x, y);
  }
  if (c % 160 == 0) Ring({BodyX() + 94, BodyY() + 43});
  if (c % 160 == 80) Ring({BodyX() - 94, BodyY() + 43});
  if (HoverLidLift < 50) HoverLidLift += 1;
  if (c >= 3651 && c <= 5099 && FrameCount % 110 == 0) {
    for (int angle = 150; angle <= 210; angle += 15) FireFrom(kSheddingChalk, Chin(), angle, 200);
  }
}

}  // namespace

void RunHoverForms() {
  int& c = HoverBossFrame;
  const int& hp = HitPoints();

  if (c >= 321 && c <= 1799) PhaseOne(c);
  if (c >= 301 && c <= 1799) {
    if (hp <= kPhaseTwoHitPoints) {
      StartPhaseTwo();
    } else if (c > 1400) {
      c = 320;
      return;
    }
  }

  if (c >= 1800 && c <= 3599) PhaseTwo(c);
  if (c >= 1801 && c <= 3599) {
    if (hp <= kPhaseThreeHitPoints) {
      StartPhaseThree();
    } else if (c > 3500) {
      c = 1900;
      return;
    }
  }

  if (c >= 3601 && c <= 5999) PhaseThree(c);
  if (c >= 3601 && c <= 5899) {
    if (hp <= 0) {
      StartDeath();
    } else if (c > 5410) {
      c = 3650;
      return;
    }
  }
}

}  // namespace hover
