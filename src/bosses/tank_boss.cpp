// The eraser tank: the boss at the end of stage 1.
//
// Everything runs on the tank's own clock, TankBossFrame (T below). The
// cut-in picture crosses the screen over T 0..279, the tank rolls in from the
// top left from T 251, the battle clock starts at T 301 and the script at 341.
// The three forms live in fixed windows of T (330..1800, 2220..3450,
// 3500..4200) and loop back inside their window; a form change jumps the
// clock to the next window, and death jumps it to 5500.
#include "bosses/tank_boss.h"

#include <cmath>
#include <initializer_list>

#include "bosses/boss_rules.h"
#include "bosses/boss_sounds.h"
#include "bosses/fighter_boss_images.h"
#include "combat/effects.h"
#include "combat/enemy_bullets.h"
#include "enemies/enemy_verbs.h"
#include "platform/platform.h"
#include "player/player_shots.h"
#include "shell/asset_loading.h"
#include "shell/assets.h"
#include "shell/game_state.h"

EntityRecord TankBoss;
int TankBossFrame = 0;
int TankSharpenerAngle = 0;
int TankTreadTilt = 0;
int TankGunAngle = 0;
TankGun TankGunA, TankGunB;
int TankSpread = 0;
int TankGunCycle = 0;

namespace {

constexpr int kFullHitPoints = 700;
constexpr int kSecondFormHitPoints = 430;  // at or below: the second form
constexpr int kThirdFormHitPoints = 110;   // at or below: the third form
constexpr int kDeathFrame = 5500;

float& BodyX() { return TankBoss.f[REC_X]; }
float& BodyY() { return TankBoss.f[REC_Y]; }
int& HitPoints() { return TankBoss.i[REC_ACTIVE]; }
int& Alpha() { return TankBoss.i[TANK_ALPHA]; }

// ---- pictures and sounds ----

const SoundHandle& BossMusic() {
  static const SoundHandle& h = AssetSound(kBossBattleTrack);
  return h;
}

double DegreesToPicture(double degrees) { return DegToRad(static_cast<float>(degrees)); }

// ---- geometry ----

// The sharpener's muzzle for firing angle t: on a circle of radius 25 about
// the sharpener, which sits 18 pixels above the body's centre.
Point Muzzle(int t) {
  const float r = DegToRad(static_cast<float>(t));
  return {BodyX() - 25.0f * SinF(r), BodyY() - 18.0f + 25.0f * CosF(r)};
}

// A smoke puff somewhere over the body (the y offset is drawn first).
void SmokeOverBody() {
  const float y = BodyY() - 80.0f + static_cast<float>(Rand(160));
  const float x = BodyX() - 40.0f + static_cast<float>(Rand(80));
  SpawnSmoke(x, y);
}

// The battle's end of one form: the field is cleared and the tank blasts.
void FormChangeBlast() {
  BulletsToItems();
  ResetPools();
  SpawnDebris(150, BodyX(), BodyY());
}

// ---- drawing ----

void DrawCutIn(int t) {
  static const ImageHandle& cutIn = AssetImage("media\\ケシゴム戦車・斜め全体.bmp");
  if (t >= 280) return;
  const double shake = DegreesToPicture((Rand(4) - 2) / 2);
  if (t < 170)
    DrawImageRotated(t * 4 - 30, (275 - t) * 2, 1.0, shake, cutIn, 1, 0);
  else
    DrawImageRotated(1600 - 6 * t, 740 - 3 * t, 1.0, shake, cutIn, 1, 1);
}

void DrawTank(int t) {
  static const ImageHandle& body = AssetImage("media\\ケシゴム戦車・本体.bmp");
  static const ImageHandle& wing = AssetImage("media\\ケシゴム戦車・ウイング.bmp");
  static const ImageHandle& rearTread = AssetImage("media\\ケシゴム戦車・キャタピラ後ろ.bmp");
  static const ImageHandle& frontTread = AssetImage("media\\ケシゴム戦車・キャタピラ前.bmp");
  static const ImageHandle& gun = AssetImage("media\\敵シャーペン.bmp");
  static const ImageHandle& sharpener = AssetImage("media\\エンピツ削り.bmp");

  const float x = BodyX(), y = BodyY();
  // Outside the second form the guns ride on the body's flanks.
  if (t < 2270 || t > 3600) {
    TankGunA = {x + 47.0f, static_cast<int>(y)};
    TankGunB = {x - 47.0f, static_cast<int>(y)};
  }
  const float s = SinF(DegToRad(static_cast<float>(2 * (FrameCount % 180))));
  const int r = TankSpread;
  const float rf = static_cast<float>(r);
  const double tilt = DegreesToPicture(TankTreadTilt / 6);

  SetBlend(1, Alpha());
  DrawImageRotated(static_cast<int>(x + 37.0f + 3.0f * s + rf),
                   static_cast<int>(y - 48.0f - rf - 6.0f * s), 1.0, 0.0, rearTread, 1, 0);
  DrawImageRotated(static_cast<int>(x - 37.0f - 3.0f * s - rf),
                   static_cast<int>(y - 48.0f - rf - 6.0f * s), 1.0, 0.0, rearTread, 1, 0);
  DrawImageRotated(static_cast<int>(x + 37.0f + rf), static_cast<int>(y + 48.0f + rf + 4.0f * s),
                   1.0, tilt, frontTread, 1, 0);
  DrawImageRotated(static_cast<int>(x - 37.0f - rf), static_cast<int>(y + 48.0f + rf + 4.0f * s),
                   1.0, tilt, frontTread, 1, 0);
  DrawImageRotated(static_cast<int>(TankGunA.x), TankGunA.y - r, 1.0,
                   DegreesToPicture(TankGunAngle), gun, 1, 0);
  DrawImageRotated(static_cast<int>(TankGunB.x), TankGunB.y + r, 1.0,
                   DegreesToPicture(-TankGunAngle), gun, 1, 1);
  DrawImageRotated(static_cast<int>(x), static_cast<int>(y), 1.0 + 0.01 * r, 0.0, body, 1, 0);
  DrawImageRotated(static_cast<int>(x), static_cast<int>(y - 48.0f - 2.0f * rf), 1.0, 0.0, wing, 1,
                   0);
  DrawImageRotated(static_cast<int>(x), static_cast<int>(y - 18.0f - rf), 1.0,
                   DegreesToPicture(TankSharpenerAngle), sharpener, 1, 0);
  SetBlend(0, 100);
}

// ---- movement ----

// Pushes the tank down into view and across from the top left.
void RollIn(int t) {
  float& x = BodyX();
  float& y = BodyY();
  if (t > 250) {
    if (y < 70) y += 1;
    if (y < 100) y += 1;
    if (y < 130) y += 1;
  }
  if (t > 305) {
    if (x < 280) x += 2;
    if (x < 230) x += 2;
    if (x < 180) x += 2;
  }
}

// Sways about the upper middle of the field, dives, climbs, and now and then
// follows the player or drifts to the centre.
void Move(int t) {
  float& x = BodyX();
  float& y = BodyY();
  float& vx = TankBoss.f[TANK_VX];
  float& vy = TankBoss.f[TANK_VY];

  if (t >= 550 && t < 900) {  // the dive
    if (y < 300 && vy < 5) vy += 0.5f;
    if (y > 360 && vy > 0) vy -= 0.5f;
    y += 0.8 * vy;
  } else if ((t >= 900 && t < 950) || (t >= 2200 && t <= 2299)) {  // the climb
    if (y > 80 && vy > -5) vy -= 0.5f;
    if (y < 110 && vy < 0) vy += 0.5f;
    y += 0.8 * vy;
  } else {  // hovering
    if (y < 50) vy = 3;
    if (y > 80) vy = -3;
    if (Rand(70) == 0) vy = static_cast<float>(Rand(6) - 3);
  }

  if (x < 60) vx = 3;
  if (x > 540) vx = -3;
  if (Rand(70) == 0) vx = static_cast<float>(Rand(6) - 3);
  if (Rand(40) == 0) {
    if (PlayerX < x - 5)
      vx = static_cast<float>(-1 - Rand(2));
    else if (PlayerX > x + 5)
      vx = static_cast<float>(Rand(2) + 1);
  }
  if (Rand(40) == 0) {
    if (x - 5 > 290)
      vx = static_cast<float>(-1 - Rand(2));
    else if (x + 5 < 290)
      vx = static_cast<float>(Rand(2) + 1);
  }

  x += vx * 0.1;
  y += vy * 0.1;

  if (TankTreadTilt >= -179 && TankTreadTilt <= 179) {
    if (vx > 0) TankTreadTilt += 2;
    if (vx < 0) TankTreadTilt -= 2;
  }
  if (TankTreadTilt > 0)
    TankTreadTilt -= 1;
  else if (TankTreadTilt < 0)
    TankTreadTilt += 1;
}

// ---- first form ----

void FirstForm(int t) {
  int& s = TankSharpenerAngle;
  const int f = FrameCount;
  const float x = BodyX(), y = BodyY();

  if (t == 345) {
    PlayAppearSound();
    s = 345;
  }
  // A stream down and to the right, and a fast one back up.
  if (t >= 346 && t <= 379) {
    FireFrom(kYellowCrumb, Muzzle(s + 180), s + 180, 188);
    FireFrom(kOrangeCrumb, Muzzle(s), s, 92);
    FireFrom(kOrangeCrumb, Muzzle(s), s, 96);
  }
  // A spiral advancing 18 degrees per volley.
  if (t >= 381 && t <= 499 && f % 2 == 0) {
    s += 6;
    if (s > 720) s -= 360;
    FireFrom(kYellowCrumb, Muzzle(s + 180), s + 180, 188);
    for (int speed = 70; speed <= 85; speed += 5) {
      s += 3;
      FireFrom(kOrangeCrumb, Muzzle(s), s, speed);
    }
  }
  // A spiral of turning leads, faster as the dive goes on.
  if (t >= 500 && t <= 1019) {
    s += 9;
    FireFrom(kReaimingLead, Muzzle(s), s, t < 700 ? 150 : (t - 700) / 4 + 150);
    if (s > 720) s -= 360;
  }
  // Bursts thrown up and back from the top of the tank.
  if (t >= 501 && t <= 949) {
    const int a = t % 20;
    if (a <= 6) {
      FireFrom(kGreenThinCrumb, {x - 27, y - 86}, 185, 100 + a);
      FireFrom(kGreenThinCrumb, {x + 27, y - 86}, 175, 100 + a);
      FireFrom(kGreenThinCrumb, {x + 47, y - 86}, 220, 100 + a);
      FireFrom(kGreenThinCrumb, {x - 47, y - 86}, 140, 100 + a);
    }
    const int b = (t + 10) % 20;
    if (b <= 6) {
      FireFrom(kGreenThinCrumb, {x + 37, y - 86}, 200, 100 + b);
      FireFrom(kGreenThinCrumb, {x - 37, y - 86}, 160, 100 + b);
    }
  }
  // Eight red leads from each gun in turn, the centre pair doubled.
  if (t >= 651 && t <= 949) {
    const int r = t % 28;
    if (r == 0 || r == 14) {
      PlayHomingSound();
      const Point p = {r == 0 ? x - 47 : x + 47, y + 48};
      const int speed = r == 0 ? 120 : 134;
      const int a = AimDegreesExact(p.x, p.y);
      for (int k = 0; k <= 3; ++k) {
        FireFrom(kRedLead, p, a + 360 - 2 * k, speed);
        FireFrom(kRedLead, p, a + 360 + 2 * k, speed);
      }
    }
  }
  // The sharpener follows the player.
  if (t >= 1381 && t <= 1749) s = AimDegreesExact(x, y);
  if (t == 1020) s = 0;
  // A quickening spiral of slow round leads.
  if (t >= 1041 && t <= 1289) {
    if (s > 720) s -= 720;
    s += 3;
    if (t < 1260) s += 2;
    if (t < 1250) s += 2;
    if (t < 1240) {
      if (t <= 1220) {
        FireFrom(kCrawlingLead, Muzzle(s), s % 360, 40);
      } else {
        FireFrom(kBoomerang, Muzzle(s), s % 360, 40);
        s += 7;
        FireFrom(kBoomerang, Muzzle(s), s % 360, 40);
      }
      s += 7;
    }
    if (t <= 1080)
      FireFrom(kCrawlingLead, Muzzle(s), s % 360, 40);
    else if (t <= 1239)
      FireFrom(kBoomerang, Muzzle(s), s % 360, 40);
    else if (f % 2 == 0)
      FireFrom(kBoomerang, Muzzle(s), s % 360, 40);
    if (t % 2 == 0) PlayHomingSound();
  }
  if (t >= 1371 && t <= 1749) {
    // Two rotating three-way sprinklers, mirror images of each other.
    if (f % 16 < 2) {
      const int m[3] = {f % 120, static_cast<int>((f + 40LL) % 120), static_cast<int>((f + 80LL) % 120)};
      for (int k = 0; k < 3; ++k) FireFrom(kSlowPinkCrumb, {x + 47, y + 49}, 240 + 2 * m[k], 240);
      for (int k = 0; k < 3; ++k) FireFrom(kSlowPinkCrumb, {x - 47, y + 49}, 2 * (240 - m[k]), 240);
    }
    // An aimed fan, fastest in the middle.
    const int q = t % 70;
    if (q < 23 && t % 2 == 0) {
      static constexpr int kFanSpeed[7] = {45, 50, 55, 60, 55, 50, 45};
      for (int k = 0; k < 7; ++k) FireFrom(kFastCyanCrumb, Muzzle(s), s + 354 + 2 * k, 2 * q + kFanSpeed[k]);
    }
  }
}

// ---- second form ----

// The guns' own aimed pairs of leads.
void GunLeadPair(const TankGun& g) {
  const int a = AimDegreesExact(g.x, static_cast<float>(g.y + 20));
  FireFrom(kBlueLead, {g.x, static_cast<float>(g.y + 45)}, a + 380, 200);
  FireFrom(kBlueLead, {g.x, static_cast<float>(g.y + 45)}, a + 340, 200);
}

// An aimed round lead with an error of up to 18 degrees either way.
void GunScatterShot(const TankGun& g) {
  // The height is taken off in two steps, each rounded to float.
  const float dy = PlayerY - static_cast<float>(g.y) - 45.0f;
  const int a = 342 + static_cast<int>(DirectionAngleExact(PlayerX - g.x, dy)) + Rand(36);
  FireFrom(kSlowPinkCrumb, {g.x, static_cast<float>(g.y + 45)}, a, 210);
}

// The pinwheel bursts: 24 arms, each a row of bullets whose angle steps by one
// degree while its speed drops by 5, so that every arm curls.
void Pinwheel(int d) {
  const Point p = {BodyX(), BodyY() + 5};
  if (d == 300 || d == 390) {
    const int count = d == 300 ? 15 : 16;
    for (int i = 2; i <= 347; i += 15)
      for (int j = 0; j < count; ++j) FireFrom(kYellowCrumb, p, i - 1 + j, 145 - 5 * j);
  } else if (d == 350) {
    for (int i = 358; i <= 703; i += 15)
      for (int j = 0; j < 11; ++j) FireFrom(kYellowCrumb, p, i + 1 - j, 145 - 5 * j);
  } else if (d == 460) {
    // (speed, angle offset) from the fastest to the slowest.
    static constexpr int kArm[23][2] = {
        {155, -13}, {150, 1},   {145, 0},   {140, -1},  {135, -2},  {130, -3},
        {125, -4},  {120, -5},  {115, -6},  {110, -7},  {105, -8},  {100, -9},
        {95, -10},  {90, -11},  {85, -12},  {80, -13},  {75, -13},  {70, -12},
        {65, -11},  {60, -10},  {55, -9},   {50, -8},   {45, -9}};
    for (int i = 359; i <= 704; i += 15)
      for (const auto& b : kArm) FireFrom(kYellowCrumb, p, i + b[1], b[0]);
  }
}

void SecondForm(int t) {
  int& s = TankSharpenerAngle;
  const int f = FrameCount;
  const float x = BodyX(), y = BodyY();

  // The wounded tank smokes while it climbs back.
  if (t >= 2201 && t <= 2299) SmokeOverBody();
  if (t < 2301 || t > 3499) return;

  const int c = ++TankGunCycle;
  const int d = c % 650;

  s = AimDegreesExact(x, y);
  if (TankGunA.x < 480) TankGunA.x += 0.3;
  if (TankGunB.x > 100) TankGunB.x -= 0.3;
  for (TankGun* g : {&TankGunA, &TankGunB}) {
    if (g->y > 90) g->y -= 1;
    if (g->y < 60) g->y += 1;
  }

  // Wavy streams to both sides.
  if (c % 3 == 0) {
    const float w = 22.0f * SinF(DegToRad(static_cast<float>((c % 60) * 6)));
    FireFrom(kPinkThinCrumb, {x + 47, y + 59}, 290 + w, 150);
    FireFrom(kPinkThinCrumb, {x + 47, y + 59}, 430 + w, 150);
    FireFrom(kPinkThinCrumb, {x - 47, y + 59}, 290 - w, 150);
    FireFrom(kPinkThinCrumb, {x - 47, y + 59}, 430 - w, 150);
  }

  if ((TankGunAngle / 180) % 2 == 0) {  // guns pointing down
    if (d < 555 && f % 3 == 0) {
      GunLeadPair(TankGunA);
      GunLeadPair(TankGunB);
    }
    if (d < 250) {
      const int u = c % 100;
      if (u >= 50 && u <= 70) {
        if (f % 2 == 0) PlayShootSound();
        FireFrom(kFastCyanCrumb, {TankGunA.x, static_cast<float>(TankGunA.y + 45)}, -1, 2 * u - 40);
        TankGunA.y -= 2;  // recoil
      }
      if (u <= 20) {
        if (f % 2 == 0) PlayShootSound();
        FireFrom(kFastCyanCrumb, {TankGunB.x, static_cast<float>(TankGunB.y + 45)}, -1, 2 * u + 60);
        TankGunB.y -= 2;
      }
    }
    if (f % 25 == 0 && d <= 250) {
      const Point m = Muzzle(s);
      FireFrom(kYellowCrumb, m, s + 358, 100);
      FireFrom(kYellowCrumb, m, s + 362, 100);
      FireFrom(kYellowCrumb, m, s + 360, 100);
    }
  } else {  // guns turned up
    if ((d > 600 || d < 210) && f % 8 == 0) {
      PlayHomingSound();
      GunScatterShot(TankGunA);
      GunScatterShot(TankGunB);
    }
    if (f % 60 <= 5 && d <= 250) FireFrom(kYellowCrumb, Muzzle(s), s + 360, 2 * (f % 60) + 70);
  }

  // Late in the cycle the guns close in again.
  if (d >= 300) {
    if (TankGunA.x > 100) TankGunA.x -= 0.4;
    if (TankGunB.x < 480) TankGunB.x += 0.4;
  }

  Pinwheel(d);

  if (d >= 560 && d < 596) TankGunAngle += 5;  // a half turn in 36 frames

  for (TankGun* g : {&TankGunA, &TankGunB}) {  // the guns bob
    if (d >= 540 && d < 550) g->y += 2;
    if (d >= 550 && d < 580) g->y -= 2;
    if (d >= 540 && d < 590) g->y -= 1;
    if (d >= 590 && d < 600) g->y += 1;
  }
}

// ---- third form ----

// Moves one coordinate of a gun `step` pixels toward home when it is more
// than `step` pixels away.
template <typename V>
void StepToward(V& value, float home, int step) {
  const float v = static_cast<float>(value);
  if (v > home + step)
    value -= step;
  else if (v < home - step)
    value += step;
}

void GunsComeHome() {
  const float x = BodyX(), y = BodyY();
  for (int step : {1, 2}) {
    StepToward(TankGunA.x, x + 47, step);
    StepToward(TankGunA.y, y, step);
    StepToward(TankGunB.x, x - 47, step);
    StepToward(TankGunB.y, y, step);
  }
  const int g = TankGunAngle % 360;
  if (g > 0 && g < 180)
    TankGunAngle -= 3;
  else if (g >= 180)
    TankGunAngle += 3;
}

void ThirdForm(int t) {
  int& s = TankSharpenerAngle;
  const int f = FrameCount;
  if (t < 3501 || t > 4299) return;
  const float x = BodyX(), y = BodyY();

  if (t <= 3599) GunsComeHome();

  // The damaged tank smoulders.
  if (Rand(10) == 0) {
    const int size = Rand(35) + 5;
    const float dy = y - 55 + static_cast<float>(Rand(110));
    const float dx = x - 40 + static_cast<float>(Rand(80));
    SpawnDebris(size, dx, dy);
  }

  // The sharpener sweeps from 240 to 480 degrees and back every 120 frames.
  const int m = f % 120;
  if (t > 3600) s = m < 60 ? 4 * m + 240 : 4 * (180 - m);

  // Crumbs thrown at a player who slipped above the tank.
  if (f % 4 <= 1 && y - 30 > PlayerY) {
    FireFrom(kGreenThinCrumb, {x - 27, y - 80}, -1, 80);
    FireFrom(kGreenThinCrumb, {x + 27, y - 80}, -1, 80);
    FireFrom(kGreenThinCrumb, {x + 47, y - 80}, -1, 80);
    FireFrom(kGreenThinCrumb, {x - 47, y - 80}, -1, 80);
  }

  const Point muzzle = Muzzle(s);
  FireFrom(kYellowCrumb, muzzle, s + 3, 53);
  FireFrom(kYellowCrumb, muzzle, s + 3, 50);
  if (f % 2 == 0) {
    // A fan that trails the sweep.
    FireFrom(kSlowOrangeCrumb, muzzle, s, 83);
    const int side = m < 60 ? -1 : 1;
    for (int k = 1; k <= 4; ++k) FireFrom(kSlowOrangeCrumb, muzzle, s + side * k, 85 - 5 * k);
  }
  if (f % 60 == 0) PlayBarrageSound();
}

// ---- the script with its loops and form changes ----

void RunScript() {
  int& t = TankBossFrame;
  int& s = TankSharpenerAngle;
  if (t >= 330 && t <= 1800) FirstForm(t);
  if (HitPoints() > kSecondFormHitPoints && t > 1800) {
    t = 330;
    s = 0;
  } else {
    if (HitPoints() <= kSecondFormHitPoints && t < 2200) {
      PlayMiniBomb();
      t = 2220;
      s = 0;
      PlayBigBang();
      FormChangeBlast();
    }
    SecondForm(t);
  }

  if (HitPoints() > kThirdFormHitPoints && t > 3450) {
    t = 2400;
    s = 0;
    return;
  }
  if (HitPoints() <= kThirdFormHitPoints && t < 3500) {
    PlayMiniBomb();
    t = 3500;
    s = 0;
    PlayBigBang();
    FormChangeBlast();
  }
  ThirdForm(t);

  if (HitPoints() > 0 && t > 4200) {
    t = 3601;
    s = 0;
    return;
  }
  if (HitPoints() <= 0 && t < kDeathFrame) {
    PlayMiniBomb();
    t = kDeathFrame;
    PlayBigBang();
    FormChangeBlast();
    Lives += 3;
    s = 0;
  }
}

// ---- death ----

void Die() {
  float& x = BodyX();
  float& y = BodyY();
  int& alpha = Alpha();

  TankBoss.i[TANK_DEATH] += 1;

  // Explosions; at alpha 69 the second chance always comes up.
  if (Rand(20) == 0 || (Rand(alpha - 70) == 0 && alpha > 55)) {
    if (alpha > -50) {
      const float dy = y - 55 + static_cast<float>(Rand(110));
      const float dx = x - 40 + static_cast<float>(Rand(80));
      SpawnDebris(25, dx, dy);
    }
    if (alpha > 55) PlayMiniBomb();
  }
  if (alpha > 20 && Rand(10) == 0) {
    const int size = Rand(30);
    const float dy = y - 55 + static_cast<float>(Rand(110));
    const float dx = x - 40 + static_cast<float>(Rand(80));
    SpawnDebris(size, dx, dy);
    SmokeOverBody();
  }
  // It shudders and drifts to the middle of the field.
  if (Rand(50) == 0) x += static_cast<float>(Rand(18) - 9);
  if (Rand(50) == 0) y += static_cast<float>(Rand(18) - 9);
  if (x > 295) x -= 1;
  if (x < 285) x += 1;
  if (y > 245) y -= 1;
  if (y < 235) y += 1;

  if (alpha <= 45) TankSpread += 1;  // the parts fly apart
  if (alpha >= 1 && alpha <= 100) {
    for (int k = 0; k < 3; ++k) SmokeOverBody();
    if (Rand(4) == 0) PlayBigBang();
  }
  if (alpha >= -39 && alpha <= 0) {
    for (int k = 0; k < 2; ++k) {
      const float dy = y - 5 + static_cast<float>(Rand(10));
      const float dx = x - 5 + static_cast<float>(Rand(10));
      SpawnSmoke(dx, dy);
    }
  }

  // After 240 frames of explosions the tank fades, then the screen closes.
  if (TankBoss.i[TANK_DEATH] <= 240) return;
  alpha -= 1;
  if (alpha <= -800) CountStageExit(2);
  if (alpha >= 50 && alpha <= 100) SetSoundVolume((alpha - 50) * 255 / 50, BossMusic());
  if (alpha == 50) {
    StopSound(BossMusic());
    SetSoundVolume(255, BossMusic());
    ReloadFighterImages();
    PlayBossBang();
  }
  if (alpha == 30) {
    SpawnDebris(150, x, y);
    FlashTimer = 0;
    for (int k = 0; k < 10; ++k) {
      SmokeOverBody();
      SmokeOverBody();
      SpawnDebris(50, x, y);
    }
  }
  if (alpha == 0) {
    ClearTimer = 0;
    PlayFallenSoundBlanked();
  }
}

// ---- hits ----

// Every shot that touches the body costs it its damage and pays the
// gauge-and-score step twice; the body also rams the ship.
void TakeHits() {
  TakeShotHits(TankBoss, 2);
  if (HitPoints() > 0 && BoxesOverlap(TankBoss, PlayerRecord)) PlayerHitFlag = 1;
}

}  // namespace

void ResetTankBoss() {
  TankBoss = EntityRecord{};
  TankBoss.i[REC_ACTIVE] = kFullHitPoints;
  TankBoss.i[REC_WIDTH] = 74;
  TankBoss.i[REC_HEIGHT] = 90;
  TankBoss.f[REC_X] = -40;
  TankBoss.f[REC_Y] = -150;
  TankBoss.f[TANK_VX] = 0;
  TankBoss.f[TANK_VY] = 0;
  TankBoss.i[TANK_DEATH] = 0;
  TankBoss.i[TANK_ALPHA] = 255;
  TankBossFrame = 0;
  TankSharpenerAngle = 0;
  TankTreadTilt = 0;
  TankGunAngle = 0;
  TankSpread = 0;
  TankGunCycle = 0;
}

void UpdateTankBoss() {
  int& t = TankBossFrame;

  DrawCutIn(t);
  DrawTank(t);
  if (t == 301) {  // the battle begins: the warning ends, the clock starts
    TransitionTimer = 3000;
    BeginBossBattle(100);
  }
  t += 1;

  RollIn(t);
  if (t >= 321 && t <= 5499) Move(t);
  if (t > 340) TickBossTimeLimit(HitPoints(), BossMusic());
  RunScript();
  if (HitPoints() <= 0 && t > kDeathFrame) Die();
  TakeHits();
}
