// The carrier's units and its fourth phase.
//
// Units are correction tapes (type 1) and correction-fluid bottles (type 2)
// in a pool of 50. They cannot be destroyed: they soak up the player's shots
// (which still pay the gauge score) and hurt the ship on contact. A tape flies
// out sideways spinning and arcing upward until it passes x 80 or 500, rises
// on until it is above y 50, then comes down level at 2 pixels a frame firing
// into the field and is freed below y 500. A bottle heads for a random point,
// falls, turns, sprays from its nozzle and rockets away, freed at age 200.
//
// Phase 4 (carrier clock 6301..9799) opens the lid and runs one pattern:
// 0 tapes, 1 bottles, 2 mine rows; each pattern ends by setting the clock to
// 9800, which starts the phase over with a pattern drawn at random.
#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "bosses/carrier_boss.h"
#include "combat/enemy_bullets.h"
#include "platform/platform.h"
#include "player/player_shots.h"
#include "shell/assets.h"
#include "shell/game_state.h"

namespace {

constexpr int kUnitAlive = 10;

void PlayLaunchSound() {
  static const SoundHandle& h = AssetSound("media\\シュパ.wav");
  PlaySound(h, 1, 1);
}

void Free(CarrierUnit& u) { u.i[REC_ACTIVE] = 0; }

// ---- flight ----

void UpdateTape(CarrierUnit& u, int bob) {
  static const ImageHandle& back = AssetImage("media\\修正テープスカル.bmp");
  static const ImageHandle& tape = AssetImage("media\\修正テープ.bmp");
  float& x = u.f[REC_X];
  float& y = u.f[REC_Y];
  float& vx = u.f[UNIT_VX];
  float& vy = u.f[UNIT_VY];
  float& angle = u.f[UNIT_ANGLE];
  const int facing = u.i[UNIT_FACING];

  // It trembles a little as it is drawn; a tape launched rightward is mirrored.
  const double w = (Rand(20) - 10) * 0.01;
  const int mirror = facing == 0 ? 1 : 0;
  DrawImageRotated(static_cast<int>(x), static_cast<int>(y + bob), 1.0, angle + w, back, 1, mirror);
  SetBlend(1, 130);
  DrawImageRotated(static_cast<int>(x), static_cast<int>(y + bob), 1.0, angle + w, tape, 1, mirror);
  SetBlend(0, 100);

  x += vx;
  y += vy;
  // Flying out: it spins and arcs upward.
  if (vx != 0) {
    vy -= 0.15;
    angle += 1;
  }
  if (vx == 0) {
    // Strafing down a side of the field, level, firing inward.
    if (vy == 2) {
      angle = 0;
      const int age = u.i[UNIT_AGE];
      if (facing == 1 && age % 16 == 0) FireEnemyBullet(kTapeShuriken, x + 40, y - 10, 230 + Rand(80), 80);
      if (facing == 0 && age % 24 == 0) FireEnemyBullet(kTapeShuriken, x - 40, y - 10, 50 + Rand(80), 80);
      if (y > 500) Free(u);
    }
    if (y < 50) {
      vy = 2;
    } else if (vy != 2) {
      angle += 1;
    }
    // A tape stopped at a side while still falling would never turn level
    // and never be freed; once well below the field it cannot come back.
    if (y > 600) Free(u);
  }
  if (x < 80 || x > 500) vx = 0;
  u.i[UNIT_AGE] += 1;
}

void UpdateBottle(CarrierUnit& u, int bob) {
  static const ImageHandle& bottle = AssetImage("media\\修正液.bmp");
  float& x = u.f[REC_X];
  float& y = u.f[REC_Y];
  float& vx = u.f[UNIT_VX];
  float& vy = u.f[UNIT_VY];
  float& angle = u.f[UNIT_ANGLE];

  DrawImageRotated(static_cast<int>(x), static_cast<int>(y + bob), 1.0, angle, bottle, 1, 0);

  const int n = ++u.i[UNIT_AGE];
  x += vx;
  y += vy;
  // It stops and turns to a random direction (turned on by 0.1 a frame to 70).
  if (n == 40) {
    vx = 0;
    vy = 0;
    angle = (180 + Rand(360)) * 3.141592653589793 / 180 - 6;
  }
  if (n >= 40 && n <= 70) angle += 0.1;
  // A spray from the nozzle, then it rockets away from it.
  if (n >= 80 && n <= 160 && n % 2 == 0) {
    const double a = angle;
    FireEnemyBullet(kGrowingDisc, static_cast<float>(x + 25 * std::sin(a)), static_cast<float>(y - 25 * std::cos(a)),
                    static_cast<float>(a * 180 / 3.141592653589793 + 180), 80);
  }
  if (n >= 80) {
    vx -= 0.2 * std::sin(static_cast<double>(angle));
    vy += 0.2 * std::cos(static_cast<double>(angle));
  }
  if (n >= 200) Free(u);
  // While it drops it falls faster and tumbles.
  if (n <= 40) {
    y += u.i[UNIT_FALL];
    angle += 1;
  }
}

// ---- phase 4 ----

int Clock() { return CarrierBossFrame; }
float BodyX() { return CarrierBoss.f[REC_X]; }
float BodyY() { return CarrierBoss.f[REC_Y]; }
float& BodyVx() { return CarrierBoss.f[CARRIER_VX]; }

// A unit launched from a point below the carrier's centre, with its sound
// (which plays even when no slot is free).
void Launch(int type, float dx, float dy) {
  LaunchCarrierUnit(type, TruncToInt(BodyX() + dx), TruncToInt(BodyY() + dy));
  PlayLaunchSound();
}

bool OneOf(int c, std::initializer_list<int> values) {
  for (int v : values)
    if (c == v) return true;
  return false;
}

// Four lid steps 8 frames apart from `first`, with the zip on every step.
void LidRow(int c, int first, bool opening) {
  for (int step = 0; step < 4; ++step) {
    if (c == first + 8 * step) {
      PlayCarrierLidSound(opening);
      CarrierLid = opening ? step + 1 : 3 - step;
    }
  }
}

// Pattern 0: tapes from the middle of the deck, then from its two sides.
void TapePattern(int c) {
  if (OneOf(c, {6470, 6510, 6550, 6590, 6630, 6670, 6750, 6770, 6790, 6810, 6830, 6850, 6870, 6890,
                6910}))
    Launch(kTapeUnit, -51, 27);
  LidRow(c, 6915, false);
  LidRow(c, 7120, true);
  if (OneOf(c, {7170, 7220, 7270, 7320})) Launch(kTapeUnit, -91, 27);
  if (OneOf(c, {7195, 7245, 7295, 7345})) Launch(kTapeUnit, -21, 27);
  LidRow(c, 7335, false);
  if (c == 7550) CarrierBossFrame = 9800;

  // It edges right to x 390..420 while launching, then back to x 331.
  float& vx = BodyVx();
  const float x = BodyX();
  if (c <= 6970) {
    if (x < 390) vx = 0.2;
    if (x < 380) vx = 1.2;
    if (x < 360) vx = 2.2;
    if (x < 330) vx = 3.2;
    if (x > 420) vx = -0.2;
  }
  if (c >= 6991 && c <= 7070) vx = x <= 331 ? 0 : -3;
}

// Pattern 1: bottles, singly, in pairs, then a quick run of eleven.
void BottlePattern(int c) {
  if (OneOf(c, {6390, 6490, 6515, 6540, 6760, 6850, 6870, 6890})) Launch(kBottleUnit, -51, 27);
  if (c == 6740 || c == 6780) {
    Launch(kBottleUnit, -51, 27);
    Launch(kBottleUnit, -51, 27);
  }
  if (c >= 6900 && c <= 6950 && c % 5 == 0) Launch(kBottleUnit, -51, 27);
  LidRow(c, 7100, false);
  if (c == 7300) CarrierBossFrame = 9800;

  float& vx = BodyVx();
  const float x = BodyX();
  if (c <= 6970) {
    if (x < 390) vx = 0.2;
    if (x < 380) vx = 1.2;
    if (x > 420) vx = -0.2;
    if (x > 430) vx = -1.2;
  }
}

// A row of five rocket pencils (mines) from X rightward, fired level.
void MineRow(float left, float y) {
  FireEnemyBullet(kRocketPencil2, left + 72, y, 90, 80);
  FireEnemyBullet(kRocketPencil4, left + 54, y, 90, 80);
  FireEnemyBullet(kRocketPencil3, left + 36, y, 90, 80);
  FireEnemyBullet(kRocketPencil2, left + 18, y, 90, 80);
  FireEnemyBullet(kRocketPencil1, left, y, 90, 80);
}

// Pattern 2: mine rows below the carrier and from the top of the screen,
// while it sweeps from side to side.
void MinePattern(int c) {
  if (c <= 7000 && c % 100 == 0) MineRow(BodyX() - 120 + Rand(90), BodyY() + 98);
  if (c > 6350 && c <= 7000 && c % 50 == 10) MineRow(BodyX() - 120 + Rand(90), BodyY() + 98);
  if (c > 6400 && c <= 7000 && c % 50 == 13) MineRow(static_cast<float>(40 + Rand(400)), -10);
  if (c == 7000) PlayCarrierLidSound(false);
  if (c == 7000 || c == 7008 || c == 7016 || c == 7024) CarrierLid = 3 - (c - 7000) / 8;
  if (c == 7050) CarrierBossFrame = 9800;

  if (c <= 7000) {
    float& vx = BodyVx();
    const float x = BodyX();
    if (x < 180) vx = 2.4;
    if (x > 420) vx = -2.4;
    if (Rand(300) == 0 || (vx > -0.4 && vx < 0.4)) vx = Rand(1) == 0 ? -2.4 : 2.4;
  }
}

}  // namespace

void LaunchCarrierUnit(int type, int x, int y) {
  for (CarrierUnit& u : CarrierUnits) {
    if (u.i[REC_ACTIVE] > 0) continue;
    u.i[UNIT_AGE] = 0;
    u.i[UNIT_TYPE] = type;
    if (type == kTapeUnit) {
      u.i[REC_ACTIVE] = kUnitAlive;
      u.i[REC_HEIGHT] = 80;
      u.i[REC_WIDTH] = 35;
      u.f[REC_X] = static_cast<float>(x);
      u.f[REC_Y] = static_cast<float>(y);
      u.f[UNIT_ANGLE] = 0;
      u.f[UNIT_VY] = 6;
      // A tape launched left of x 281 flies out to the right, any other to the left.
      if (x <= 280) {
        u.i[UNIT_FACING] = 0;
        u.f[UNIT_VX] = 3;
      } else {
        u.i[UNIT_FACING] = 1;
        u.f[UNIT_VX] = -3;
      }
    } else if (type == kBottleUnit) {
      u.i[REC_ACTIVE] = kUnitAlive;
      u.f[REC_X] = static_cast<float>(x);
      u.f[REC_Y] = static_cast<float>(y);
      // Toward a random point in x 60..520, y 100..450, reached in about 60 frames.
      u.f[UNIT_VX] = static_cast<float>((Rand(460) + 60 - x) / 60);
      u.f[UNIT_VY] = static_cast<float>((Rand(350) + 100 - y) / 60);
      u.i[UNIT_FALL] = 6;
      u.i[REC_WIDTH] = 25;
      u.i[REC_HEIGHT] = 25;
      u.f[UNIT_ANGLE] = 0;
    }
    return;
  }
}

void UpdateCarrierUnits() {
  const int bob = std::abs(((FrameCount / 5) % 8) - 4) - 2;
  for (CarrierUnit& u : CarrierUnits) {
    if (u.i[REC_ACTIVE] <= 0) continue;
    if (u.i[UNIT_TYPE] == kTapeUnit) UpdateTape(u, bob);
    if (u.i[UNIT_TYPE] == kBottleUnit) UpdateBottle(u, bob);
  }
}

void RunCarrierPhase4() {
  const int c = Clock();
  // The lid opens for every pattern.
  if (c == 6330) PlayCarrierLidSound(true);
  if (c == 6330 || c == 6338 || c == 6346 || c == 6354) CarrierLid = (c - 6330) / 8 + 1;
  if (c > 7600) return;
  switch (CarrierPattern) {
    case 0: TapePattern(c); break;
    case 1: BottlePattern(c); break;
    case 2: MinePattern(c); break;
    default: break;
  }
}

void CarrierUnitsTakeHits() {
  for (CarrierUnit& u : CarrierUnits) {
    if (u.i[REC_ACTIVE] <= 0) continue;
    if (BoxesOverlap(PlayerRecord, u)) PlayerHitFlag = 1;
    // Shots are spent on the unit without harming it, and without a sound.
    for (ShotRecord& shot : PlayerShots) {
      if (shot.i[SHOT_POWER] > 0 && BoxesOverlap(shot, u)) {
        shot.i[SHOT_POWER] = 0;
        ScoreGauge += 1.0f;
        PayGaugeScore();
      }
    }
  }
}

void FreeCarrierUnits() {
  for (CarrierUnit& u : CarrierUnits) u.i[REC_ACTIVE] = 0;
}
