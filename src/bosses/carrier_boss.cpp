// The aircraft-carrier pencil case: the boss at the end of stage 5.
//
// Everything runs on the carrier's own clock, CarrierBossFrame (c below). It
// flies in from the lower right over c 1..300 (the field's enemies vanish at
// c 3, its music starts at 250), the battle's time limit is set at 321, and
// the phases live in fixed windows of c:
//   phase 1  331..2199  guns and turrets; loops back to 340 from 2140
//   phase 2  2200..4599 lid open, deck erasers, deck launches; back to 2280 from 4700
//   phase 3  4750..6299 turret fans, sprays and sweeps; back to 4880 from 6260
//   phase 4  6300..9799 hidden at the top edge, tapes, bottles or mine rows
//                       (carrier_units.cpp); a new pattern from 6300 each time
//   death    10000 on   counted by its own counter, no fade
// A phase starts when the hit points fall to its threshold (4000, 3000, 2000,
// 0); a phase loops only while the hit points stay above the next threshold.
// Several thresholds passed in one frame start each of their phases in turn.
#include "bosses/carrier_boss.h"

#include <cstdlib>

#include "bosses/boss_rules.h"
#include "bosses/boss_sounds.h"
#include "combat/effects.h"
#include "combat/enemy_bullets.h"
#include "enemies/enemy_slots.h"
#include "enemies/enemy_verbs.h"
#include "platform/platform.h"
#include "player/player_shots.h"
#include "shell/asset_loading.h"
#include "shell/assets.h"
#include "shell/game_state.h"

EntityRecord CarrierBoss;
int CarrierBossFrame = 0;
int CarrierLid = 0;
int CarrierTurretAngle[3] = {0, 0, 0};
int CarrierDeckSlide[4] = {0, 0, 0, 0};
CarrierUnit CarrierUnits[kCarrierUnitCount];

namespace {

constexpr int kFullHitPoints = 5000;
constexpr int kPhase2HitPoints = 4000;  // at or below: phase 2
constexpr int kPhase3HitPoints = 3000;
constexpr int kPhase4HitPoints = 2000;
constexpr int kPhase4Toll = 500;        // entering phase 4 costs this much at once
constexpr int kDeathFrame = 10000;
constexpr int kSlideOut = 70;           // a deck eraser fully slid out

float& BodyX() { return CarrierBoss.f[REC_X]; }
float& BodyY() { return CarrierBoss.f[REC_Y]; }
int& HitPoints() { return CarrierBoss.i[REC_ACTIVE]; }
int& DeathCounter() { return CarrierBoss.i[CARRIER_DEATH]; }

// ---- pictures and sounds ----

const SoundHandle& CarrierMusic() {
  static const SoundHandle& h = AssetSound(kHeavyBossTrack);
  return h;
}

void PlayOnce(const SoundHandle& sound) { PlaySound(sound, 1, 1); }

// The bob of the pictures, -2..2; it never moves the hit box or the guns.
int Bob() { return std::abs(((FrameCount / 5) % 8) - 4) - 2; }

// ---- geometry ----

// Turrets 1..3 (index 0..2) on the case's upper edge, unbobbed.
Point TurretPoint(int k) {
  static constexpr float kDx[3] = {-13.0f, 47.0f, 107.0f};
  static constexpr float kDy[3] = {-50.0f, -45.0f, -40.0f};
  return {BodyX() + kDx[k], BodyY() + kDy[k]};
}

// The muzzle: 25 pixels from the turret along its angle.
Point Muzzle(int k) {
  const Point p = TurretPoint(k);
  return PointAlong(p.x, p.y, static_cast<float>(CarrierTurretAngle[k]), 25.0);
}

Point LeftGun() { return {BodyX() - 156.0f, BodyY() - 112.0f}; }
Point RightGun() { return {BodyX() - 101.0f, BodyY() - 131.0f}; }

// Deck erasers 1..4 (index 0..3): where their shots start.
Point DeckFiringPoint(int k) {
  static constexpr float kDx[4] = {-184.0f, -134.0f, -84.0f, -34.0f};
  static constexpr float kDy[4] = {93.0f, 110.0f, 127.0f, 144.0f};
  return {BodyX() + kDx[k], BodyY() + kDy[k]};
}

// Deck spawn points A..D (index 0..3).
Point DeckSpawnPoint(int k) {
  static constexpr float kDx[4] = {-154.0f, -99.0f, -51.0f, 1.0f};
  static constexpr float kDy[4] = {-7.0f, 10.0f, 27.0f, 61.0f};
  return {BodyX() + kDx[k], BodyY() + kDy[k]};
}

void SpawnAt(float x, float y, int kind) { SpawnEnemy(TruncToInt(x), TruncToInt(y), kind); }

// ---- turrets ----

void SetTurretAngles(int a) {
  for (int& angle : CarrierTurretAngle) angle = a;
}

// Below 0 add 360, then above 360 take 360 off (once each).
void Wrap(int& angle) {
  if (angle < 0) angle += 360;
  if (angle > 360) angle -= 360;
}

void TurnTurrets(int d1, int d2, int d3, bool wrap) {
  CarrierTurretAngle[0] += d1;
  CarrierTurretAngle[1] += d2;
  CarrierTurretAngle[2] += d3;
  if (wrap)
    for (int& angle : CarrierTurretAngle) Wrap(angle);
}

// Fires from turret k's muzzle along the turret (its angle + 360).
void FireAlongTurret(int kind, int k, int speed) {
  FireFrom(kind, Muzzle(k), CarrierTurretAngle[k] + 360, speed);
}

// ---- drawing ----

void DrawCarrier() {
  static const ImageHandle* const kLid[5] = {
      &AssetImage("media\\航空母艦筆箱・仮.png"),  &AssetImage("media\\航空母艦筆箱・開①.png"),
      &AssetImage("media\\航空母艦筆箱・開②.png"), &AssetImage("media\\航空母艦筆箱・開③.png"),
      &AssetImage("media\\航空母艦筆箱・開④.png")};
  static const ImageHandle& deckEraser = AssetImage("media\\消しゴムノーマル.bmp");
  static const ImageHandle& droppingEraser = AssetImage("media\\殺戮殲滅ケシゴム(本体).bmp");
  static const ImageHandle& turret = AssetImage("media\\エンピツ削り.bmp");

  const float x = BodyX(), y = BodyY();
  const int b = Bob();
  if (CarrierLid >= 0 && CarrierLid <= 4)
    DrawImageRotated(static_cast<int>(x), static_cast<int>(y + b), 1.0, 0.0, *kLid[CarrierLid], 1, 0);
  if (CarrierLid == 4) {
    static constexpr int kDx[4] = {-124, -74, -24, 26};
    static constexpr int kDy[4] = {-7, 10, 27, 61};
    for (int k = 0; k < 4; ++k) {
      const int s = CarrierDeckSlide[k];
      DrawImageRotated(static_cast<int>(x + kDx[k] - s / 2), static_cast<int>(y + kDy[k] + s + b), 1.0,
                       0.623, deckEraser, 1, 0);
    }
  }
  UpdateCarrierUnits();
  const int d = DeathCounter();
  if (d >= 300) {
    DrawImageRotated(static_cast<int>(x - 13 - (2 * d - 600)), static_cast<int>(y - 30 + (8 * d - 2400)),
                     1.0, (FrameCount % 6) * 0.5, droppingEraser, 1, 0);
  }
  for (int k = 0; k < 3; ++k) {
    const Point p = TurretPoint(k);
    DrawImageRotated(static_cast<int>(p.x), static_cast<int>(p.y + b), 1.0,
                     DegToRad(static_cast<float>(CarrierTurretAngle[k])), turret, 1, 0);
  }
}

// ---- movement ----

void Move(int c) {
  float& x = BodyX();
  float& y = BodyY();
  float& vx = CarrierBoss.f[CARRIER_VX];
  float& vy = CarrierBoss.f[CARRIER_VY];

  // The carrier clears the field for its entrance: no score, no drops.
  if (c == 3) ResetEnemySlots();
  // The fly-in from the lower right corner, braking as it comes.
  if (c < 300) {
    vx += 0.02;
    vy += 0.004;
    return;
  }

  // Vertical: a band by window, then now and then a small random drift.
  if (c >= 2251 && c <= 2849) {
    if (y < 40) vy = 0.3;
    if (y > 50) vy = -0.4;
  } else if ((c >= 2851 && c <= 4799) || (c >= 6301 && c <= 8999)) {
    // Hidden at the top edge.
    if (y < -35) vy = 0.3;
    if (y > -25) vy = -0.4;
  } else {
    if (y < 140) vy = 0.3;
    if (y < 130) vy = 1.2;
    if (y > 150) vy = -0.3;
  }
  if (Rand(70) == 0) vy = 0.1 * (Rand(6) - 3);

  // Horizontal: fast sweeps while it launches from the deck, otherwise a slow
  // drift that leans toward the player. Phase 4's patterns steer it themselves.
  if (c >= 3101 && c <= 4799) {
    if (x < 180) vx = 2.4;
    if (x > 420) vx = -2.4;
    if (Rand(300) == 0 || (vx > -0.4 && vx < 0.4)) vx = Rand(1) == 0 ? -2.4 : 2.4;
  } else if (c <= 6300 || c >= 9000) {
    if (x < 180) vx = 0.2;
    if (x > 420) vx = -0.2;
    if (Rand(70) == 0) vx = 0.1 * (Rand(4) - 2);
    if (Rand(40) == 0) {
      if (PlayerX < x - 5) vx = -0.1;
      if (PlayerX > x + 5) vx = 0.1;
    }
  }
}

// ---- phase 1: the guns, then the turrets ----

void PhaseOne(int c) {
  const int m = FrameCount % 40;
  const int f = FrameCount;

  if (c == 350 || c == 470 || c == 600 || c == 1800) PlayAppearSound();

  // Fans swept from the two guns on the left of the case.
  if (c >= 350 && c <= 450) {
    FireFrom(kFastCyanCrumb, LeftGun(), 9 * m + 360, 110);
    FireFrom(kYellowCrumb, LeftGun(), 9 * m + 361, 70);
    FireFrom(kSlowOrangeCrumb, LeftGun(), 9 * m + 362, 110);
  }
  if (c >= 470 && c <= 570) {
    FireFrom(kFastCyanCrumb, RightGun(), 543 - 9 * m, 160);
    FireFrom(kYellowCrumb, RightGun(), 544 - 9 * m, 110);
    FireFrom(kSlowOrangeCrumb, RightGun(), 545 - 9 * m, 160);
  }
  if (c >= 600 && c <= 840) {
    FireFrom(kFastCyanCrumb, LeftGun(), 9 * m + 360, 110);
    FireFrom(kYellowCrumb, LeftGun(), 9 * m + 360, 70);
    FireFrom(kSlowOrangeCrumb, LeftGun(), 9 * m + 360, 110);
    FireFrom(kFastCyanCrumb, RightGun(), 540 - 9 * m, 160);
    FireFrom(kYellowCrumb, RightGun(), 540 - 9 * m, 110);
    FireFrom(kSlowOrangeCrumb, RightGun(), 541 - 9 * m, 160);
  }

  // The turrets turn to the right (below 0, unwrapped), then sweep and fire.
  if (c >= 840 && c <= 900) TurnTurrets(-2, -2, -2, false);
  if (c >= 900 && c <= 1300) {
    if (f % 3 == 0) FireAlongTurret(kFastCyanCrumb, 0, 60);
    if (f % 2 == 0) FireAlongTurret(kYellowCrumb, 1, 80);
    FireAlongTurret(kSlowOrangeCrumb, 2, 100);
    CarrierTurretAngle[0] = 2 * std::abs(f % 240 - 120) - 120;
    CarrierTurretAngle[1] = 4 * std::abs(f % 120 - 60) - 120;
    CarrierTurretAngle[2] = 8 * std::abs(f % 60 - 30) - 120;
  }

  // Spinning turrets and bursts of turning leads.
  if (c >= 1350 && c <= 1400) {
    if (f % 5 == 0) PlayBarrageSound();
    TurnTurrets(50, 55, 60, true);
  }
  if (c >= 1401 && c <= 1700) {
    if (f % 5 == 0) PlayBarrageSound();
    const int q = c % 48;
    if (q <= 7 || (q >= 10 && q <= 23) || (q >= 32 && q <= 39)) PlayShootSound();
    for (int n = 0; n < 5; ++n) {
      TurnTurrets(10, 11, 12, false);
      if (q <= 5) FireAlongTurret(kReaimingLead, 0, 100);
      if (q >= 10 && q <= 21) FireAlongTurret(kReaimingLead, 1, 150);
      if (q >= 32 && q <= 36) FireAlongTurret(kReaimingLead, 2, 210);
    }
  }
  // Spinning on past 360 degrees, then spirals of leads.
  if (c >= 1700 && c <= 2100) {
    if (f % 5 == 0) PlayBarrageSound();
    if (c <= 1800) {
      TurnTurrets(50, 55, 60, false);
    } else {
      for (int n = 0; n < 2; ++n) {
        TurnTurrets(20, 22, 24, false);
        FireAlongTurret(kBlueLead, 0, 100);
        FireAlongTurret(kYellowLead, 1, 85);
        FireAlongTurret(kBlueLead, 2, 110);
      }
    }
  }
  if (c == 2100) SetTurretAngles(0);
}

// ---- phase 2: the lid opens, the deck fights ----

// Aimed bursts from the three turrets in turn, every 48 frames.
void TurretBursts(int c) {
  const int q = c % 48;
  if (q <= 5) FireFrom(kFastCyanCrumb, Muzzle(0), -1, 3 * q + 120);
  if (q >= 16 && q <= 21) FireFrom(kYellowCrumb, Muzzle(1), -1, 3 * q + 72);
  if (q >= 32 && q <= 37) FireFrom(kSlowOrangeCrumb, Muzzle(2), -1, 3 * q + 24);
}

// The lid steps on the frames first, first + 8, .., first + 24: opening
// (1, 2, 3, 4) or closing (3, 2, 1, 0), the zip sounding on the first.
// True on those four frames.
bool LidSteps(int c, int first, bool opening) {
  if (c != first && c != first + 8 && c != first + 16 && c != first + 24) return false;
  const int step = (c - first) / 8;
  if (c == first) PlayCarrierLidSound(opening);
  CarrierLid = opening ? step + 1 : 3 - step;
  return true;
}

void DeckLaunches(int c) {
  const float x = BodyX(), y = BodyY();
  if (c == 3120) PlayAppearSound();
  if (c >= 3100 && c <= 3400 && c % 15 == 0) {
    const int r = Rand(90);
    SpawnAt(x + 26 - 2 * r, y + 61 - r, kPlainEraser);
  }
  if (c >= 3401 && c <= 3800) {
    for (int k = 0; k < 4; ++k) {
      if (c % 100 == 25 * k) {
        const Point p = DeckSpawnPoint(k);
        SpawnAt(p.x, p.y, kPencilSharpener);
      }
    }
  }
  if (c >= 3801 && c <= 4500) {
    if (c % 150 == 0) {
      SpawnAt(x - 154, y + 27, kTriangleRuler);
      SpawnAt(x + 1, y + 27, kTriangleRuler);
    }
    if (c % 80 == 0) {
      SpawnEnemy(550, 30, kRefillCase);
      SpawnEnemy(30, 30, kRefillCase);
    }
  }
  LidSteps(c, 4500, false);
}

void PhaseTwo(int c) {
  if (LidSteps(c, 2300, true)) return;

  // The deck erasers slide out one after another, 4 first.
  static constexpr int kSlideFrom[4] = {2531, 2481, 2431, 2381};
  for (int k = 3; k >= 0; --k) {
    if (c >= kSlideFrom[k] && c <= 2699) {
      CarrierDeckSlide[k] += 2;
      if (CarrierDeckSlide[k] > kSlideOut) CarrierDeckSlide[k] = kSlideOut;
    }
  }
  // ... and fire random crumbs upward and to the sides once out.
  if (c >= 2371 && c <= 2849 && FrameCount % 5 == 0) {
    static constexpr int kFireAfter[4] = {2565, 2515, 2465, 2415};
    for (int k = 3; k >= 0; --k)
      if (c > kFireAfter[k]) FireFrom(kSlowPinkCrumb, DeckFiringPoint(k), 250 + Rand(220), 200);
  }
  if (c >= 2371 && c <= 2899) TurretBursts(c);
  if (c > 2850) {
    for (int& s : CarrierDeckSlide)
      if (s > 0) s -= 2;
  }

  // The lid closes and opens again, then the deck launches enemies.
  if (LidSteps(c, 2900, false) || LidSteps(c, 3030, true)) return;
  DeckLaunches(c);
}

// ---- phase 3: turret fans, sprays and sweeps ----

// Seven bullets around turret k's angle.
void TurretFan(int kind, int k) {
  static constexpr int kOffsets[7] = {320, 340, 350, 360, 370, 380, 390};
  const Point p = Muzzle(k);
  for (int offset : kOffsets) FireFrom(kind, p, CarrierTurretAngle[k] + offset, 60);
}

// One bullet of a random spray from turret k: a random kind (13..27) drawn
// first, then a random angle added to `base`.
void SprayBullet(int k, int base, int speed) {
  const int kind = CurvingEraser(-7 + Rand(14));
  const int angle = base + Rand(365);
  PlayShootSound();
  FireFrom(kind, Muzzle(k), angle, speed);
}

void PhaseThree(int c) {
  const int f = FrameCount;
  if (c < 4848) TurretBursts(c);

  // The turrets start turning one by one, each fan thickening as it does.
  if (c >= 4851 && c <= 5299) {
    if (c > 4950) {
      if (f % 12 == 0) PlayBarrageSound();
      CarrierTurretAngle[0] += 5;
    }
    if (c > 5050) CarrierTurretAngle[1] += 10;
    if (c > 5150) CarrierTurretAngle[2] += 15;
    for (int& angle : CarrierTurretAngle) Wrap(angle);
    if (c > 4850 && (c % 30 == 0 || (c % 10 == 0 && c > 4950))) TurretFan(kFastCyanCrumb, 0);
    if (c > 4900 && (c % 30 == 0 || (c % 6 == 0 && c > 5050))) TurretFan(kYellowCrumb, 1);
    if (c > 4950 && (c % 30 == 0 || (c % 3 == 0 && c > 5150))) TurretFan(kSlowOrangeCrumb, 2);
  }
  if (c >= 5301 && c <= 5349) {
    if (f % 5 == 0) PlayBarrageSound();
    TurnTurrets(65, 65, 65, true);
  }
  if (c == 5350) {
    SetTurretAngles(0);
    return;
  }

  if (c >= 5351 && c <= 5649) {
    // Sprays of ten random bullets from each turret in turn.
    if (c % 18 == 0)
      for (int i = 0; i <= 135; i += 15) SprayBullet(0, 470 + (CarrierTurretAngle[0] - i), 40);
    if (c % 18 == 2)
      for (int i = 0; i <= 135; i += 15) SprayBullet(1, 430 + (CarrierTurretAngle[1] - i), 45);
    if (c % 18 == 4)
      for (int i = 390; i >= 255; i -= 15) SprayBullet(2, i + CarrierTurretAngle[2], 50);
  }

  // One turret at a time sweeps back and forth, spraying three speeds.
  if (c >= 5701 && c <= 6250) {
    const int u = c % 480;
    const int k = u <= 160 ? 1 : (u <= 320 ? 2 : 0);
    for (int other = 0; other < 3; ++other)
      if (other != k) CarrierTurretAngle[other] = 0;
    const int kind = CurvingEraser(-5 + Rand(10));
    for (int n = 0; n < 4; ++n) {
      CarrierTurretAngle[k] += c % 160 <= 80 ? 4 : -4;
      Wrap(CarrierTurretAngle[k]);
      if (c % 5 == 0) {
        PlayShootSound();
        FireAlongTurret(kind, k, 56);
        FireAlongTurret(kind, k, 62);
        FireAlongTurret(kind, k, 68);
      }
    }
  }
}

// ---- phase changes ----

// A phase change: the field's bullets become items and the case blasts.
void PhaseBlast() {
  PlayMiniBomb();
  PlayBigBang();
  BulletsToItems();
  ResetPools();
  SpawnDebris(150, BodyX(), BodyY());
}

// Phases 2 to 4 and the death, each started by its threshold, each phase
// looping only while the hit points stay above the next threshold. A
// loop-back lands outside the next phase's window, so that phase does not
// run in the same frame.
void RunPhases() {
  int& c = CarrierBossFrame;

  if (HitPoints() <= kPhase2HitPoints) {
    if (c < 2200) {
      c = 2200;
      SetTurretAngles(0);
      PhaseBlast();
    }
  } else if (c >= 2140) {
    c = 340;
  }
  if (c >= 2251 && c <= 4599) PhaseTwo(c);

  if (HitPoints() <= kPhase3HitPoints) {
    if (c < 4750) {
      c = 4750;
      SetTurretAngles(0);
      for (int& s : CarrierDeckSlide) s = 0;
      CarrierLid = 0;
      PhaseBlast();
    }
  } else if (c >= 4700) {
    c = 2280;
  }
  if (c >= 4801 && c <= 6299) PhaseThree(c);

  if (HitPoints() <= kPhase4HitPoints) {
    if (c < 6300) {
      c = 6300;
      SetTurretAngles(0);
      CarrierLid = 0;
      PhaseBlast();
      HitPoints() -= kPhase4Toll;
      CarrierPattern = 0;
    }
  } else if (c >= 6260) {
    c = 4880;
    SetTurretAngles(0);
  }
  if (c >= 6301 && c <= 9799) RunCarrierPhase4();
}

// ---- death ----

void StartDeath() {
  CarrierBossFrame = kDeathFrame;
  SetTurretAngles(0);
  CarrierLid = 0;
  PlayMiniBomb();
  PlayBigBang();
  BulletsToItems();
  ResetPools();
  Lives += 3;
  FreeCarrierUnits();
  SpawnDebris(150, BodyX(), BodyY());
  StopSound(CarrierMusic());
}

// Moves v `step` pixels toward [low, high] when outside it.
void DriftToward(float& v, float low, float high, float step) {
  if (v > high) v -= step;
  if (v < low) v += step;
}

// The case shudders to the middle, turns to the upper right, opens and flies
// off while the huge eraser drops out of it; then the closing wipe.
void DeathStep() {
  float& x = BodyX();
  float& y = BodyY();
  const int d = ++DeathCounter();

  if (Rand(7) == 0) {
    const float dy = y - 70 + static_cast<float>(Rand(140));
    const float dx = x - 90 + static_cast<float>(Rand(180));
    SpawnDebris(20, dx, dy);
  }
  if (d <= 220) {
    if (Rand(40) == 0) x += static_cast<float>(3 * Rand(18) - 27);
    if (Rand(40) == 0) y += static_cast<float>(3 * Rand(18) - 27);
    DriftToward(x, 285, 295, 1);
    DriftToward(y, 235, 245, 1);
  }
  if (d >= 220 && d <= 259) {
    DriftToward(x, 385, 395, 2);
    DriftToward(y, 85, 95, 2);
  }
  if (d > 300) x += 2;
  if (d >= 1100) CountStageExit(6);
  if (d > 300) y -= 2;
  if (d > 320) y -= 2;

  if (d == 230 || d == 250 || d == 270 || d == 290) {
    if (d == 230) PlayCarrierLidSound(true);
    CarrierLid = (d - 210) / 20;
  }
  if (d == 270) ClearTimer = 0;
  if (d == 350) Score += 30000;
}

}  // namespace

void PlayCarrierLidSound(bool opening) {
  static const SoundHandle& open = AssetSound("media\\チャック・開.wav");
  static const SoundHandle& close = AssetSound("media\\チャック・閉.wav");
  PlayOnce(opening ? open : close);
}

void ResetCarrierBoss() {
  CarrierBoss = EntityRecord{};
  CarrierBoss.i[REC_ACTIVE] = kFullHitPoints;
  CarrierBoss.i[REC_WIDTH] = 350;
  CarrierBoss.i[REC_HEIGHT] = 200;
  CarrierBoss.f[REC_X] = 800;
  CarrierBoss.f[REC_Y] = 580;
  CarrierBoss.f[CARRIER_VX] = -4;
  CarrierBoss.f[CARRIER_VY] = -2;
  CarrierPattern = 2;
  CarrierBoss.i[CARRIER_DEATH] = 0;
  CarrierBossFrame = 0;
  CarrierLid = 0;
  SetTurretAngles(0);
  for (int& s : CarrierDeckSlide) s = 0;
  FreeCarrierUnits();
}

void UpdateCarrierBoss() {
  int& c = CarrierBossFrame;

  DrawCarrier();

  // The battle clock, on the clock value before this frame's step.
  if (c == 300) {
    TransitionTimer = 3000;
  } else if (c == 320) {
    BeginBossBattle(300);
  } else if (c > 330) {
    TickBossTimeLimit(HitPoints(), -1);  // the carrier's music plays on
  }

  BodyX() += CarrierBoss.f[CARRIER_VX];
  BodyY() += CarrierBoss.f[CARRIER_VY];
  c += 1;

  Move(c);
  if (c == 250) PlaySound(CarrierMusic(), 3, 1);
  if (c >= 331 && c <= 2199) PhaseOne(c);
  RunPhases();

  if (HitPoints() <= 0) {
    if (c < 9990) StartDeath();
  } else if (c >= 9800) {
    // Phase 4 starts over with a pattern drawn at random.
    c = 6300;
    SetTurretAngles(0);
    CarrierPattern = Rand(2);
  }
  if (c >= 9991 && c <= 17999) DeathStep();

  // The hull takes the shots (it never rams the ship), then the units.
  TakeShotHits(CarrierBoss);
  CarrierUnitsTakeHits();
}
