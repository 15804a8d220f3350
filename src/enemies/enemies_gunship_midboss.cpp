// The gunship (kind 13), stage 2's mid-boss: a wide gunship with a
// pencil-sharpener turret on its back. Its angle field holds the bank in
// degrees; the turret's direction is MidBoss2TurretAngle (T below).
//
// Its timer:
//   0 .. 1039    entry from the lower left: 500 brakes, 600 settles, 1039 done
//                (173 frames from its spawn at (-350, 500), ending near (373, 76))
//   1041 .. 1949 the programme, repeated while the armour holds:
//                1041..1058 turret to -60; 1065..1069, 1075..1079, 1085..1089,
//                1095..1099 four sweeps (the clock stands still while the
//                turret turns); 1111..1379 four-gun fan; 1401..1649 barrage
//                core; past 1700 back to 1000
//   2000         armour blown (below 300 hit points): bullets to items
//   2001 .. 2099 burning; from 2121 bit erasers and mini erasers from the wings
// Once StageTime reaches 7950 it flies off the top whatever it is doing.
// Destroyed, it turns all bullets into items and burns out over 140 frames,
// showering small items and sending mini erasers in from the top; near the
// end of that fade, or when it has flown off, it sets BulletRelease to 1,
// the sign for the stage script's bonus waves.
#include <cmath>
#include <initializer_list>
#include <utility>

#include "combat/effects.h"
#include "combat/enemy_bullets.h"
#include "enemies/enemy_kinds.h"
#include "enemies/enemy_slots.h"
#include "enemies/midboss_state.h"
#include "platform/platform.h"
#include "player/items.h"
#include "shell/assets.h"
#include "shell/game_state.h"

namespace {

struct GunshipImages {
  const ImageHandle& body = AssetImage("media\\S21midBOSS.png");
  const ImageHandle& turret = AssetImage("media\\エンピツ削り.bmp");
};
const GunshipImages& Images() {
  static const GunshipImages images;
  return images;
}

struct GunshipSounds {
  const SoundHandle& sweep = AssetSound("media\\shoot003.wav");
  const SoundHandle& barrageCore = AssetSound("media\\バレッジコア登場！！！.wav");
  const SoundHandle& bigBang = AssetSound("media\\bigbang.mp3");
};
const GunshipSounds& Sounds() {
  static const GunshipSounds sounds;
  return sounds;
}

// Timer marks.
constexpr int kProgramme = 1000;
constexpr int kArmourBlown = 2000;
constexpr int kFlyOffTime = 7950;  // StageTime

int& T() { return MidBoss2TurretAngle; }

// r(a): the gunship's parts are placed with pi in full double precision.
double R(double degrees) { return degrees * 3.141592653589793 / 180.0; }

// ---- its points ----

// The turret muzzle, 25 pixels out along the turret.
Point Muzzle(EntityRecord& e) {
  return PointAlongRadians(X(e), Y(e), R(T()), 25.0);
}

// A point `along` pixels down the hull (`alongY` for y) and `out` pixels to
// the side (+90 or -90), as every gun of the hull is placed.
Point HullPoint(EntityRecord& e, double along, double alongY, double out, double side) {
  const double a = R(Angle(e));
  const double s = R(Angle(e) + side);
  return {static_cast<float>(X(e) - along * std::sin(a) - out * std::sin(s)),
          static_cast<float>(Y(e) + alongY * std::cos(a) + out * std::cos(s))};
}
Point InnerGun(EntityRecord& e, double side) { return HullPoint(e, 32.0, 40.0, 20.0, side); }
Point OuterGun(EntityRecord& e, double side) { return HullPoint(e, 80.0, 77.0, 148.0, side); }
Point CoreGun(EntityRecord& e, double side) { return HullPoint(e, 38.0, 38.0, 72.0, side); }
// The wing-tip launchers and the hatches, whole pixels.
void Launch(EntityRecord& e, double along, double alongY, double out, double side, int kind) {
  const Point p = HullPoint(e, along, alongY, out, side);
  SpawnEnemy(static_cast<int>(p.x), static_cast<int>(p.y), kind);
}

void DrawGunship(const EntityRecord& e) {
  const GunshipImages& img = Images();
  const int x = static_cast<int>(e.f[REC_X]);
  const float s = e.f[ENEMY_SCALE];
  DrawImageRotated(x, static_cast<int>(e.f[REC_Y] + 5.0f), s, R(e.f[ENEMY_ANGLE]), img.body, 1, 0);
  DrawImageRotated(x, static_cast<int>(e.f[REC_Y] - 5.0f), s, R(MidBoss2TurretAngle), img.turret, 1, 0);
}

// ---- movement ----

// In from the lower left: it climbs while it races right, brakes past x 200
// (timer 500) until it drifts back left at 2, then settles (600) and is ready
// (1039) almost at rest.
void Entry(EntityRecord& e) {
  int& timer = Timer(e);
  if (X(e) > 30.0f && Y(e) > 150.0f && Vy(e) > -0.5f) Vy(e) = static_cast<float>(Vy(e) - 0.2);
  if (Vy(e) < 0.0f && Y(e) < 150.0f) Vy(e) = static_cast<float>(Vy(e) + 0.05);
  if (X(e) > 200.0f && timer < 480) timer = 500;
  Angle(e) = Vx(e) * 4.0f;
  if (timer == 500) {
    if (Vx(e) > -2.0f) {
      Vx(e) = static_cast<float>(Vx(e) - 0.1);
    } else {
      timer = 600;
    }
  }
  if (timer == 600) {
    if (Vx(e) < 0.0f) {
      Vx(e) = static_cast<float>(Vx(e) + 0.15);
    } else {
      timer = 1039;
      Angle(e) = 0.0f;
    }
  }
  X(e) = static_cast<float>(X(e) + Vx(e) * 1.2);
  Y(e) = static_cast<float>(Y(e) + Vy(e) * 1.2);
}

void Bank(EntityRecord& e) {
  if (Angle(e) < 3.0f && Vx(e) > 0.0f) Angle(e) = static_cast<float>(Angle(e) + 0.3);
  if (Angle(e) > -3.0f && Vx(e) < 0.0f) Angle(e) = static_cast<float>(Angle(e) - 0.3);
}

// Bobbing in the band y 35..110 and patrolling the middle; wider and faster
// while the fan fires.
void Patrol(EntityRecord& e) {
  if (Y(e) < 35.0f && Vy(e) < 0.2f) Vy(e) = static_cast<float>(Vy(e) + 0.1);
  if (Y(e) > 110.0f && Vy(e) > -0.2f) Vy(e) = static_cast<float>(Vy(e) - 0.1);
  Bank(e);
  const int timer = Timer(e);
  if (timer > 1110 && timer < 1380) {
    if (X(e) < 170.0f) Vx(e) = 1.0f;
    if (X(e) > 410.0f) Vx(e) = -1.0f;
    X(e) = static_cast<float>(X(e) + Vx(e) * 0.7);
  } else {
    if (X(e) < 230.0f) Vx(e) = 1.0f;
    if (X(e) > 350.0f) Vx(e) = -1.0f;
    if (Rand(60) == 0) Vx(e) = static_cast<float>((Rand(1) - 0.5) * 3.0);
  }
  X(e) = static_cast<float>(X(e) + Vx(e) * 0.3);
  Y(e) = static_cast<float>(Y(e) + Vy(e) * 1.1);
}

// Away over the top, gathering speed to the right.
void FlyOff(EntityRecord& e) {
  if (Y(e) > 110.0f && Vy(e) > -0.2f) Vy(e) = static_cast<float>(Vy(e) - 0.1);
  Bank(e);
  Angle(e) = Vx(e) * 4.0f;
  if (Vx(e) < 5.0f) Vx(e) = static_cast<float>(Vx(e) + 0.5);
  if (Vy(e) > -5.0f) Vy(e) = static_cast<float>(Vy(e) - 0.5);
  if (Y(e) < -250.0f) e.i[ENEMY_HP] = kEnemyFree;
  X(e) = static_cast<float>(X(e) + Vx(e) * 0.3);
  Y(e) = static_cast<float>(Y(e) + Vy(e) * 1.1);
}

// ---- the programme ----

void SweepShot(EntityRecord& e, int speed) { FireFrom(kReaimingLead, Muzzle(e), T() + 360, speed); }
void SweepLeads(EntityRecord& e, std::initializer_list<int> speeds) {
  const Point m = Muzzle(e);
  for (int s : speeds) FireFrom(kFastCyanCrumb, m, T() + 360, s);
  PlaySound(Sounds().sweep, 1, 1);
}

// Moves the clock on one step between sweeps; a step onto `from` jumps to `to`.
void StepBetweenSweeps(int& t, int from, int to) {
  t += 1;
  if (t == from) t = to;
}

// The turret swings to -60, then sweeps -60 -> 90 at 1 degree a frame,
// 90 -> -90 at 2, -90 -> 90 at 3 and 90 -> -90 at 4, each sweep denser than
// the last; each pause between them waits on FrameCount.
void Sweeps(EntityRecord& e, int& t) {
  int& turret = T();
  if (t < 1060) {
    if (turret > -60) {
      turret -= 3;
    } else {
      StepBetweenSweeps(t, 1059, 1065);
    }
  }
  if (t >= 1060 && t < 1070) {
    if (turret < 90) {
      turret += 1;
      if (FrameCount % 8 == 0) SweepShot(e, (turret + 60) / 2 + 90);
      if (FrameCount % 15 == 0) SweepLeads(e, {73, 80, 87, 94});
    } else if (FrameCount % 2 == 0) {
      StepBetweenSweeps(t, 1069, 1075);
    }
  }
  if (t >= 1070 && t < 1080) {
    if (turret > -90) {
      turret -= 2;
      if (FrameCount % 6 == 0) SweepShot(e, (90 - turret) / 2 + 90);
      if (FrameCount % 8 == 0) SweepLeads(e, {80, 87, 94});
    } else if (FrameCount % 2 == 0) {
      StepBetweenSweeps(t, 1079, 1085);
    }
  }
  if (t >= 1080 && t < 1090) {
    if (turret < 90) {
      turret += 3;
      if (FrameCount % 3 == 0) SweepShot(e, (turret + 90) / 2 + 90);
      if (FrameCount % 4 == 0) SweepLeads(e, {80, 87, 94});
    } else if (FrameCount % 3 == 0) {
      StepBetweenSweeps(t, 1089, 1095);
    }
  }
  if (t >= 1090 && t < 1100) {
    if (turret > -90) {
      turret -= 4;
      if (FrameCount % 2 == 0) {
        SweepShot(e, (90 - turret) / 2 + 90);
        SweepLeads(e, {87, 94});
      }
    } else if (FrameCount % 4 == 0) {
      StepBetweenSweeps(t, 1099, 1105);
    }
  }
}

// Four guns in two volleys six pixels apart: the inner pair aimed at the
// player, the outer pair at two thirds of that angle.
void Fan(EntityRecord& e, int t) {
  T() = 0;
  if (!(t % 30 < 20 && t % 2 == 0)) return;
  // The aim is taken in single precision from a point between the inner guns.
  const float a = static_cast<float>(R(Angle(e)));
  const int q = AimDegrees(X(e) - SinF(a) * 22.0f, Y(e) + CosF(a) * 30.0f);
  const int s = 4 * (t % 30) + 105;
  struct Volley {
    float dx;
    int turn;
  };
  for (const Volley v : {Volley{-6.0f, 1}, Volley{6.0f, -1}}) {
    const int inner = q + 720 + v.turn;
    const int outer = (2 * q) / 3 + 720 + v.turn;
    for (const auto& [gun, angle] : {std::pair{InnerGun(e, 90.0), inner}, std::pair{InnerGun(e, -90.0), inner},
                                     std::pair{OuterGun(e, 90.0), outer}, std::pair{OuterGun(e, -90.0), outer}}) {
      FireFrom(kYellowCrumb, {gun.x + v.dx, gun.y}, angle, s);
    }
  }
}

// The turret points up and swings between 130 and 230 spraying reversing
// crumbs; the core guns on alternate sides send aimed leads.
void BarrageCore(EntityRecord& e, int t) {
  T() = static_cast<int>(180.0 - std::sin(R(5 * (FrameCount % 72))) * 50.0);
  if (FrameCount % 10 == 0) PlaySound(Sounds().barrageCore, 1, 1);
  const Point m = Muzzle(e);
  for (int s : {110, 111, 112}) FireFrom(kReversingCyanCrumb, m, T() + 360, s);
  const int n = t % 50;
  if (n < 20) FireFrom(kReaimingLead, CoreGun(e, (t / 50) % 2 == 0 ? 90.0 : -90.0), -1.0, 3 * n + 80);
}

void Programme(EntityRecord& e) {
  int& t = Timer(e);
  if (t > 1050 && t < 1100) t -= 1;  // the clock moves only by the sweeps' steps
  Sweeps(e, t);
  if (t > 1110 && t < 1380) Fan(e, t);
  if (t > 1400 && t < 1650) BarrageCore(e, t);
  if (t > 1700) {
    t = kProgramme;
    T() = 0;
  }
}

// ---- armour, burning, launchers ----

void BreakArmour(EntityRecord& e) {
  Timer(e) = kArmourBlown;
  PlaySound(Sounds().bigBang, 1, 1);
  BulletsToItems();
  ResetPools();
  Vx(e) = static_cast<float>((Rand(1) - 0.5) * 3.0);
  T() = 0;
}

void Burn(EntityRecord& e) {
  DropItems(static_cast<int>(X(e)), static_cast<int>(Y(e)), 52);
  const int size = Rand(15);
  const int dy = Rand(18);
  const int dx = Rand(20);
  SpawnDebris(15 + size, X(e) + static_cast<float>(dx - 10), Y(e) + static_cast<float>(dy - 9));
  for (int i = 0; i < 4; ++i) {
    const int sy = Rand(180);
    const int sx = Rand(200);
    SpawnSmoke(X(e) + static_cast<float>(sx - 100), Y(e) + static_cast<float>(sy));
  }
  if (Rand(8) == 0) {
    X(e) += static_cast<float>(Rand(6) - 3);
    Y(e) += static_cast<float>(Rand(6) - 3);
  }
}

// Every 40 frames two bit erasers from the wing tips and two homing mini
// erasers from the hatches.
void Launchers(EntityRecord& e) {
  switch (FrameCount % 40) {
    case 5:
      Launch(e, 67.0, 67.0, 148.0, 90.0, kBitEraser);
      break;
    case 25:
      Launch(e, 67.0, 67.0, 148.0, -90.0, kBitEraser);
      break;
    case 0:
      Launch(e, 22.0, 30.0, 20.0, 90.0, kHomingMiniEraser);
      break;
    case 20:
      Launch(e, 22.0, 30.0, 20.0, -90.0, kHomingMiniEraser);
      break;
    default:
      break;
  }
}

void Active(EntityRecord& e) {
  DrawGunship(e);
  int& timer = Timer(e);
  // The update whose entry ends (timer 1039) already counts the programme
  // clock on, so the programme's first step comes in the next update.
  if (timer < kProgramme) {
    Entry(e);
    if (timer < kProgramme) return;
  } else if (StageTime < kFlyOffTime) {
    Patrol(e);
  } else {
    FlyOff(e);
  }
  timer += 1;
  if (timer > 1040 && timer < 1950) Programme(e);
  if (e.i[ENEMY_HP] < 300 && timer < kArmourBlown) BreakArmour(e);
  if (timer > 2000 && timer < 2100) Burn(e);
  if (timer > 2120) Launchers(e);
}

void FadingDraw(const EntityRecord& e) {
  SetBlend(1, e.i[ENEMY_ALPHA]);
  DrawGunship(e);
  SetBlend(0, 100);
}

// Burning out: one hit-point step every other frame, smoke and a small item
// every frame, and a pair of mini erasers from the top every 20 frames.
void Fade(EntityRecord& e) {
  if (FrameCount % 2 == 0) {
    e.i[ENEMY_HP] -= 1;
    e.i[ENEMY_ALPHA] -= 3;
    e.f[ENEMY_SCALE] = static_cast<float>(e.f[ENEMY_SCALE] - 0.005);
    if (FrameCount % 20 == 0) {
      SpawnEnemy(320, -50, kHomingMiniEraser);
      SpawnEnemy(350, -50, kHomingMiniEraser);
    }
  }
  Angle(e) += 1.0f;
  for (int i = 0; i < 5; ++i) {
    const int sy = Rand(180);
    const int sx = Rand(200);
    SpawnSmoke(X(e) + static_cast<float>(sx - 100), Y(e) + static_cast<float>(sy));
  }
  DropItems(static_cast<int>(X(e)), static_cast<int>(Y(e)), 2);
  Y(e) += 1.0f;
  if (Rand(3) == 0) {
    SpawnDebris(15 + Rand(15), X(e), Y(e));
    X(e) += static_cast<float>(Rand(6) * 2 - 6);
    Y(e) += static_cast<float>(Rand(6) * 2 - 6);
  }
}

// The gunship has no screen bounds.
void UpdateGunshipMidBoss(EntityRecord& e) {
  int& hp = e.i[ENEMY_HP];
  if (hp >= -99 && hp <= -5) FadingDraw(e);
  if (hp >= -4) Active(e);
  if (hp >= -27 && hp <= 0) {
    Score += 60;
    hp = -30;
    BulletsToItems();
    ResetPools();
    DropItems(static_cast<int>(X(e)), static_cast<int>(Y(e)), 2);
    PlayDestructionSound();
  }
  if (hp < -90) BulletRelease = 1;
  if (hp < 1) Fade(e);
}

void StartGunship(EntityRecord&, int) {
  BulletRelease = 0;
  MidBoss2TurretAngle = 0;
}

constexpr EnemyKindRow kGunshipMidBossRow = {
    .kind = kGunshipMidBoss,
    .start = {.hp = 1100, .width = 300, .height = 50, .vx = 6.0f, .vy = -2.5f, .timer = 0, .setUp = StartGunship},
    .frame = UpdateGunshipMidBoss,
};

}  // namespace

EnemyKindRows GunshipMidBossRows() {
  static constexpr const EnemyKindRow* kRows[] = {&kGunshipMidBossRow};
  return kRows;
}
