// The ruler fighter's attacks, one function per phase, each given the clock t.
// Rows that share a frame run in the order written here, which fixes the
// order of the bullets in the pool. Bullet angles are game degrees and are
// passed as computed: above 360 they are not brought back, and a negative one
// aims at the ship.
#include "bosses/fighter_boss_parts.h"

#include <initializer_list>

#include "combat/effects.h"
#include "combat/enemy_bullets.h"
#include "shell/game_state.h"

namespace fighter {

namespace {

FighterTurret& A = FighterTurretA;
FighterTurret& B = FighterTurretB;

// The wing-gun aim of phase 2: the gun's position truncated to whole pixels
// first, and no 360 added, so that a ship below and to the right of the gun
// gives a negative angle, which aims anew.
int WingGunAim(const Point& gun) {
  return AimDegreesExact(static_cast<float>(static_cast<int>(gun.x)),
                         static_cast<float>(static_cast<int>(gun.y)));
}

// ---- phase 1 ----

// Aimed crumbs from the nose and both guns in three interleaved rhythms.
void NoseAndGunBursts(int t) {
  const int h = t % 60, m = t % 210, o = t % 270;
  const bool even = t % 2 == 0;
  const bool third = t % 3 == 0;
  if (h < 15 && third) FireFrom(kFastCyanCrumb, Nose(), kAimed, h + 80);
  if (h > 20 && h < 25 && even) FireFrom(kYellowCrumb, RightGun(), kAimed, h + 60);
  if (h > 40 && h < 55 && even) FireFrom(kSlowOrangeCrumb, LeftGun(), kAimed, h + 40);
  if (m < 15 && third) FireFrom(kFastCyanCrumb, Nose(), kAimed, m / 2 + 80);
  if (m > 70 && m < 85 && even) FireFrom(kYellowCrumb, RightGun(), kAimed, m / 2 + 45);
  if (m > 140 && m < 155 && even) FireFrom(kSlowOrangeCrumb, LeftGun(), kAimed, m / 2 + 10);
  if (o < 15 && third) FireFrom(kFastCyanCrumb, Nose(), kAimed, 2 * o + 100);
  if (o > 90 && o < 105 && even) FireFrom(kYellowCrumb, RightGun(), kAimed, 2 * o - 80);
  if (o > 180 && o < 195 && even) FireFrom(kSlowOrangeCrumb, LeftGun(), kAimed, 2 * o - 260);
}

// The turrets wake: crumbs from their muzzles, leads thrown backwards, and a
// slow then fast counter-rotation.
void TurretsWake() {
  if (FrameCount % 3 == 0)
    for (const FighterTurret* g : {&A, &B})
      FireFrom(kFastCyanCrumb, MuzzleOf(*g, 25, static_cast<float>(g->angle)), g->angle, 50);
  if (FrameCount % 2 == 0)
    for (int speed : {100, 108, 116}) {
      FireFrom(kYellowLead, CentreOf(A), A.angle + 180, speed);
      FireFrom(kYellowLead, CentreOf(B), B.angle + 180, speed);
    }
}

}  // namespace

void OpeningFan(int t) {
  PlayHomingSound();
  const float a = Heading();
  FireFrom(kBlueLead, RightWingGun(), a + static_cast<float>(t), 300);
  FireFrom(kBlueLead, LeftWingGun(), static_cast<float>(360 - t) + (a + 360.0f), 300);
}

void PhaseOne(int t) {
  if (t % 60 < 40 && t % 2 == 0) {
    PlayHomingSound();
    FireFrom(kBlueLead, RightWingGun(), Heading() + 360.0f, 300);
    FireFrom(kBlueLead, LeftWingGun(), Heading() + 360.0f, 300);
  }
  if (t >= 401 && t <= 819) NoseAndGunBursts(t);
  if (t == 860) PlayAppearSound();

  bool turned = false;  // frames without a turning row only wrap the angles
  if (t >= 861 && t <= 1209) {
    TurretsWake();
    if (t < 900) {
      A.angle += 1;
      B.angle -= 1;
      WrapTurretAngles();
      turned = true;
    }
    if (t > 910) {
      A.angle += 6;
      B.angle -= 6;
      WrapTurretAngles();
      turned = true;
    }
  }
  if (t >= 1221 && t <= 1259) {
    if (t % 5 == 0) PlayBarrageSound();
    A.angle += 16;
    B.angle -= 16;
    WrapTurretAngles();
    turned = true;
  }
  if (t >= 1241 && t <= 1499) {  // both turrets swing about straight up, mirrored
    const float s = 70.0f * SinF(DegToRad(static_cast<float>((FrameCount % 90) * 4)));
    A.angle = static_cast<int>(180.0f + s);
    B.angle = static_cast<int>(180.0f - s);
    if (t % 10 == 0) PlayBarrageSound();
    for (const FighterTurret* g : {&A, &B})
      FireFrom(kReversingCyanCrumb, MuzzleOf(*g, 30, static_cast<float>(g->angle)), g->angle, 74);
    WrapTurretAngles();
    turned = true;
  }
  if (t == 1560) {
    A.angle = 360;
    B.angle = 360;
    turned = true;
  }
  if (!turned) WrapTurretAngles();
}

// ---- the crash ----

void StartCrash() {
  PlayMiniBomb();
  PlayBigBang();
  BulletsToItems();
  ResetPools();
  SpawnDebris(150, BodyX(), BodyY());
  Vy() = 7;
  Heading() += 3;
  const Point right = RightWingTip();
  SpawnDebris(50, right.x, right.y);
  const Point left = LeftWingTip();
  SpawnDebris(50, left.x, left.y);
}

namespace {

// The burning fighter drops, and the scenery is pulled back with it.
void CrashFrame(int t) {
  if (t < 1620) Heading() += 2;
  StageTime -= FrameCount % 2 == 0 ? 2 : 1;
  if (FrameCount % 3 == 0) {
    StageTime -= 1;
    SmokeOverBody();
    WingTipSmoke();
  }
}

// ---- phase 2 ----

// 1751..2199: aimed leads from the wing guns, crumbs from the nose and guns,
// turret streams and wing-point volleys while the turrets sweep.
void PhaseTwoOpening(int t) {
  if (t % 18 == 0)
    for (const Point gun : {RightWingGun(), LeftWingGun()}) FireFrom(kBlueLead, gun, WingGunAim(gun), 130);
  if (t % 60 == 0)
    for (int speed : {70, 72, 74, 76}) FireFrom(kFastCyanCrumb, Nose(), kAimed, speed);
  if (t % 60 == 20)
    for (int speed : {70, 73, 76, 79}) FireFrom(kYellowCrumb, RightGun(), kAimed, speed);
  if (t % 60 == 40)
    for (int speed : {70, 73, 76, 79}) FireFrom(kSlowOrangeCrumb, LeftGun(), kAimed, speed);
  if (t % 30 == 25) PlayShootSound();
  if (t % 30 >= 25)
    for (const FighterTurret* g : {&A, &B})
      FireFrom(kReaimingLead, MuzzleOf(*g, 30, static_cast<float>(g->angle)), g->angle, 180);
  if (t % 40 == 0)
    for (const Point p : {RightOuterWing(), LeftOuterWing(), RightInnerWing(), LeftInnerWing()})
      for (int speed : {308, 316, 324}) FireFrom(kSlowPinkCrumb, p, kAimed, speed);
  const int c = FrameCount % 120;
  const int sweep = c < 60 ? 4 * c + 60 : 540 - 4 * c;
  A.angle = sweep;
  B.angle = sweep;
}

// 2001..5449 (not while the turrets detach): fast crumbs along both wings,
// from a point 200..240 pixels out on either side.
void SideVolleys() {
  const int r = Rand(40);
  const float side = static_cast<float>(r + 200);
  const Point right = RightOf(0, side);
  for (int speed : {300, 350, 400, 450}) FireFrom(kSlowPinkCrumb, right, Heading() + 357.0f, speed);
  const Point left = LeftOf(0, side);
  for (int speed : {300, 350, 400, 450}) FireFrom(kSlowPinkCrumb, left, Heading() + 363.0f, speed);
}

// 2251..2449: four leads from the wing guns on two crossing sweeps.
void CrossingSweeps() {
  const int k = FrameCount % 66;
  const int q = static_cast<int>((FrameCount + 100LL) % 66);
  FireFrom(kBlueLead, RightWingGun(), 820 - 3 * k, 65);
  FireFrom(kBlueLead, LeftWingGun(), 620 + 3 * k, 65);
  FireFrom(kBlueLead, RightWingGun(), 820 - 3 * q, 65);
  FireFrom(kBlueLead, LeftWingGun(), 620 + 3 * q, 65);
}

void TurretVPair(const FighterTurret& g) {
  const Point m = MuzzleOf(g, 20, static_cast<float>(g.angle));
  for (int speed : {90, 87}) {
    FireFrom(kWeaver, m, g.angle + 20, speed);
    FireFrom(kWeaver, m, g.angle - 20, speed);
  }
}

// 2501..2899: the turrets take turns with pairs, each firing 34 frames of
// every 60 with 4 frames of overlap, and each re-aiming once a second.
void TurretsTakeTurns() {
  const int m = FrameCount % 30;
  const int p = (FrameCount / 30) % 2;
  if ((m >= 15 || p != 0) && (m <= 18 || p != 1)) TurretVPair(A);
  if ((m >= 15 || p != 1) && (m <= 18 || p != 0)) TurretVPair(B);
  if (FrameCount % 60 == 0) A.angle = 320 + Rand(80);
  if (FrameCount % 60 == 30) B.angle = 320 + Rand(80);
}

// 2951..3319: crumbs sprayed upwards from just beside the centre.
void UpwardSpray() {
  const float x = BodyX(), y = BodyY();
  {
    const float bx = x - 3 - static_cast<float>(Rand(24));
    const int angle = 290 + Rand(140);
    FireEnemyBullet(kSlowPinkCrumb, bx, y, static_cast<float>(angle), 200);
  }
  {
    const float bx = x + 3 + static_cast<float>(Rand(24));
    const int angle = 290 + Rand(140);
    FireEnemyBullet(kSlowPinkCrumb, bx, y, static_cast<float>(angle), 200);
  }
}

// 3451..3759: the turrets spin, stop at random opposite angles and fan out
// curving erasers, 24 a volley.
void TurretVolley(int t) {
  const int v = t % 80;
  if (v < 30) {
    if (t % 5 == 0) PlayBarrageSound();
    A.angle += 30;
    B.angle -= 30;
    WrapTurretAngles();
  }
  if (v == 30) {
    const int r = Rand(40);
    A.angle = 355 + r;
    B.angle = 365 - r;
  }
  if (v >= 36 && FrameCount % 5 == 0) {
    PlayShootSound();
    const Point ma = MuzzleOf(A, 20, static_cast<float>(A.angle));
    const Point mb = MuzzleOf(B, 20, static_cast<float>(B.angle));
    for (int k = 0; k <= 5; ++k) {
      FireFrom(CurvingEraser(-10), ma, A.angle + 20 * k, 85);
      FireFrom(CurvingEraser(-10), ma, A.angle - 20 * k, 85);
      FireFrom(CurvingEraser(10), mb, B.angle + 20 * k, 85);
      FireFrom(CurvingEraser(10), mb, B.angle - 20 * k, 85);
    }
  }
}

}  // namespace

void CrashAndPhaseTwo(int t) {
  if (t >= 1611 && t <= 1689) CrashFrame(t);
  // From here to the end of the fight the scenery runs faster.
  if (t > 1700) StageTime += FrameCount % 2 == 0 ? 2 : 1;

  if (t >= 1751 && t <= 2199) PhaseTwoOpening(t);
  if (t >= 2001 && t <= 5449 && !(t >= 4101 && t <= 4199) && FrameCount % 4 == 0) SideVolleys();
  if (t == 2250) {
    A.angle = 420;
    B.angle = 300;
  }
  if (t >= 2251 && t <= 2449 && FrameCount % 4 == 0) CrossingSweeps();
  if (t >= 2501 && t <= 2899) TurretsTakeTurns();
  if (t >= 2951 && t <= 3319 && FrameCount % 3 == 0) UpwardSpray();
  if (t == 2950) {
    A.angle = 442;
    B.angle = 278;
  }
  if (t >= 2951 && t <= 3199)
    for (const FighterTurret* g : {&A, &B})
      FireFrom(kFastWeaver, MuzzleOf(*g, 20, static_cast<float>(g->angle)), g->angle, 90);
  if (t >= 3451 && t <= 3759) TurretVolley(t);
}

// ---- detach and phase 3 ----

namespace {

void TurretSmoke(const FighterTurret& g) {
  SpawnSmoke(static_cast<float>(g.x), static_cast<float>(g.y));
}

// Turret A breaks away to the lower left, the body lurching up and right.
void TurretAFliesOff(int t) {
  if (A.x > 50) A.x -= 3;
  if (A.y < 450) A.y += 3;
  if (FrameCount % 3 == 0) TurretSmoke(A);
  Heading() += 1;
  BodyX() += 2;
  BodyY() -= 2;
  if (t > 4120) BodyY() += 3;
}

// Then turret B to the lower right, the body lurching back.
void TurretBFliesOff(int t) {
  if (B.x < 529) B.x += 3;
  if (B.y < 450) B.y += 3;
  if (FrameCount % 3 == 0) TurretSmoke(B);
  Heading() -= 1.3;
  if (t > 4150) BodyY() += 3;
  BodyX() -= 2;
  BodyY() -= 2;
}

// The turrets' rails: int(vy x 0.8 + y) truncates toward zero, so a turret
// climbs 3 pixels a frame but sinks only 2.
void RideTheRails() {
  A.y = static_cast<int>(A.vy * 0.8 + A.y);
  B.y = static_cast<int>(B.vy * 0.8 + B.y);
  for (FighterTurret* g : {&A, &B}) {
    if (g->y < 30) g->vy = 3;
    if (g->y > 450) g->vy = -3;
  }
  for (FighterTurret* g : {&A, &B})
    if (Rand(50) == 0) g->vy = Rand(6) - 3;
  if (Rand(50) == 0) {  // both head for the ship's height
    A.vy = PlayerY < A.y ? -3 : 3;
    B.vy = B.y > PlayerY ? -3 : 3;
  }
}

// Turret A on the left edge: its stream leaves from whichever end points into
// the field, faster the more it points down; crumbs along its angle too.
void LeftEdgeTurretFires() {
  const int o = A.angle % 360;
  const float a = static_cast<float>(A.angle);
  if (o > 190 && o < 350) FireFrom(kReaimingLead, MuzzleOf(A, 25, a), A.angle, (3 * o - 570) / 4 + 74);
  if (o > 15 && o < 170)
    FireFrom(kReaimingLead, MuzzleOf(A, 25, a + 180), A.angle + 180, (3 * o - 30) / 4 + 64);
  if (FrameCount % 4 == 0)
    for (int speed : {73, 78, 83}) FireFrom(kFastCyanCrumb, MuzzleOf(A, 25, a), A.angle, speed);
}

void RightEdgeTurretFires() {
  const int o = B.angle % 360;
  const float b = static_cast<float>(B.angle);
  if (o > 15 && o < 170) FireFrom(kReaimingLead, MuzzleOf(B, 25, b), B.angle, (3 * o - 30) / 4 + 74);
  if (o > 190 && o < 350)
    FireFrom(kReaimingLead, MuzzleOf(B, 25, b + 180), B.angle + 180, (3 * o - 570) / 4 + 64);
  if (FrameCount % 4 == 0)
    for (int speed : {73, 78, 83}) FireFrom(kFastCyanCrumb, MuzzleOf(B, 25, b), B.angle, speed);
}

// 4201..4650: the wreck smokes, the turrets ride their edges and fire while
// they turn (two 45-frame turns of every 180).
void PhaseThree(int t) {
  if (FrameCount % 3 == 0) WingTipSmoke();
  if (Rand(10) == 0) {
    const int size = Rand(35) + 5;
    const float y = BodyY() - 50 + static_cast<float>(Rand(100));
    const float x = BodyX() - 240 + static_cast<float>(Rand(400));
    SpawnDebris(size, x, y);
  }
  RideTheRails();
  WrapTurretAngles();
  const int f = t % 180;
  if (f < 45 || (f >= 90 && f < 135)) {
    A.angle += 4;
    B.angle += 4;
    WrapTurretAngles();
    if (t >= 4201) {
      if (A.x < 51 || B.x > 528) PlayShootSound();
      if (A.x <= 50) LeftEdgeTurretFires();
      if (B.x > 528) RightEdgeTurretFires();
    }
  }
}

}  // namespace

void DetachAndPhaseThree(int t) {
  if (t >= 4101 && t <= 4169) Vy() = 0;
  if (t == 4104) {
    SpawnDebris(150, static_cast<float>(A.x), static_cast<float>(A.y));
    PlayMiniBomb();
    Heading() += 3;
  }
  if (t >= 4101 && t <= 4129) TurretAFliesOff(t);
  if (t == 4130) {
    SpawnDebris(150, static_cast<float>(B.x), static_cast<float>(B.y));
    Heading() -= 3;
    PlayMiniBomb();
  }
  if (t >= 4131 && t <= 4159) TurretBFliesOff(t);
  if (t >= 4101 && t <= 4179) SmokeOverBody();
  if (t > 4100) {  // they settle on the left and right edges of the field
    if (A.x < 49) A.x += 1;
    if (A.x > 50) A.x -= 1;
    if (B.x < 529) B.x += 1;
    if (B.x > 530) B.x -= 1;
  }
  if (t >= 4201 && t <= 4650) PhaseThree(t);
}

}  // namespace fighter
