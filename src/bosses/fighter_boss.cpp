// The ruler fighter: the boss at the end of stage 2. Its state, the frame in
// its fixed order, its movement, the hits it takes and its death. The attack
// patterns are in fighter_boss_forms.cpp; the clock windows are listed in
// fighter_boss.h.
#include "bosses/fighter_boss.h"

#include <initializer_list>

#include "bosses/boss_rules.h"
#include "bosses/fighter_boss_parts.h"
#include "combat/effects.h"
#include "combat/enemy_bullets.h"
#include "player/player_shots.h"
#include "shell/asset_loading.h"
#include "shell/assets.h"
#include "shell/game_state.h"

EntityRecord FighterBoss;
int FighterBossFrame = 0;
FighterTurret FighterTurretA;
FighterTurret FighterTurretB;

namespace fighter {

// ---- shared parts ----

namespace {

Point BodyOffset(float forward, float sideDegrees, float side) {
  const float a = DegToRad(Heading());
  const float s = DegToRad(sideDegrees);
  return {BodyX() - forward * SinF(a) - side * SinF(s), BodyY() + forward * CosF(a) + side * CosF(s)};
}

}  // namespace

Point RightOf(float forward, float side) { return BodyOffset(forward, Heading() - 90.0f, side); }
Point LeftOf(float forward, float side) { return BodyOffset(forward, Heading() + 90.0f, side); }

Point MuzzleOf(const FighterTurret& g, float length, float degrees) {
  const float r = DegToRad(degrees);
  return {static_cast<float>(g.x) - length * SinF(r), static_cast<float>(g.y) + length * CosF(r)};
}

void Wrap(int& angle) {
  if (angle < 0) angle += 360;
  if (angle > 360) angle -= 360;
}

void WingTipSmoke() {
  for (const Point p : {RightWingTip(), LeftWingTip()}) {
    const float y = p.y + static_cast<float>(Rand(8) - 4);
    const float x = p.x + static_cast<float>(Rand(8) - 4);
    SpawnSmoke(x, y);
  }
}

void SmokeOverBody() {
  const float y = BodyY() - 30 + static_cast<float>(Rand(60));
  const float x = BodyX() - 80 + static_cast<float>(Rand(160));
  SpawnSmoke(x, y);
}

const SoundHandle& BossMusic() {
  static const SoundHandle& h = AssetSound(kBossBattleTrack);
  return h;
}

namespace {

constexpr int kFullHitPoints = 2800;
constexpr int kCrashHitPoints = 2000;   // at or below in phase 1: the crash
constexpr int kDetachHitPoints = 500;   // at or below in phase 2: the detach
constexpr int kArmingFrame = 305;
constexpr int kCrashFrame = 1610;
constexpr int kDetachFrame = 4100;
constexpr int kDeathFrame = 5600;

// ---- drawing ----

// The body at two thirds of its opacity under its overlay at full opacity.
void DrawBody() {
  static const ImageHandle& body = AssetImage("media\\物差し戦闘機・上面全体.png");
  static const ImageHandle& overlay = AssetImage("media\\物差し戦闘機・上面全体スカル.png");
  const int x = static_cast<int>(BodyX());
  const int y = static_cast<int>(BodyY());
  const double scale = FighterBoss.f[FIGHTER_SCALE];
  const double angle = DegToRad(Heading());
  SetBlend(1, Alpha() * 2 / 3);
  DrawImageRotated(x, y, scale, angle, body, 1, 0);
  SetBlend(1, Alpha());
  DrawImageRotated(x, y, scale, angle, overlay, 1, 0);
}

void DrawTurrets() {
  static const ImageHandle& sharpener = AssetImage("media\\エンピツ削り.bmp");
  for (const FighterTurret* g : {&FighterTurretA, &FighterTurretB})
    DrawImageRotated(g->x, g->y, 1.0, DegToRad(static_cast<float>(g->angle)), sharpener, 1, 0);
}

// Until the detach the turrets ride on their mounts, 80 pixels out on either flank.
void TurretsFollowTheBody() {
  const Point a = LeftOf(0, 80);
  const Point b = RightOf(0, 80);
  FighterTurretA.x = static_cast<int>(a.x);
  FighterTurretA.y = static_cast<int>(a.y);
  FighterTurretB.x = static_cast<int>(b.x);
  FighterTurretB.y = static_cast<int>(b.y);
}

// ---- arrival ----

// Far away and growing (the scale starts negative), it slides down, turns
// and speeds up; at 209 it is put back in at the lower right, full size.
void FlyIn(int t) {
  float& x = BodyX();
  float& y = BodyY();
  float& vx = Vx();
  float& a = Heading();
  if (t == 200) TransitionTimer = 3000;  // the warning banner ends
  if (t >= 20) {
    y += 3;
    vx += 0.07;
    if (t >= 100) a += 1;
    if (t >= 160) a -= 2;
    const float r = DegToRad(a);
    x -= SinF(r) * vx;
    y += CosF(r) * vx;
    FighterBoss.f[FIGHTER_SCALE] += 0.006;
  }
  if (t == 209) {
    x = 770;
    y = 465;
    FighterBoss.f[FIGHTER_SCALE] = 1;
    vx = -8;
    Vy() = 2;
    a = -20;
  }
}

// It climbs in from the lower right, swings left and levels out facing down.
void Approach(int t) {
  float& x = BodyX();
  float& y = BodyY();
  float& vx = Vx();
  float& a = Heading();
  if (t >= 285) y += 2;
  if (t <= 280) y -= 1;
  if (t <= 260) y -= 1;
  if (t <= 240) y -= 1;
  y -= 3;
  if (t <= 220) x -= 5;
  x += vx;
  if (t >= 265 && t <= 275) {
    vx += 1;
    a += 4;
  }
  if (t >= 285 && t <= 296) {
    vx -= 0.2;
    a -= 2;
  }
}

// ---- roaming ----

// Wanders about the top of the field. The choices (steps 1 to 6) are made on
// every frame from 321 on, dying included, so their random draws never stop;
// the body itself stops moving once it is dying.
void Roam(int t) {
  float& x = BodyX();
  float& y = BodyY();
  float& vx = Vx();
  float& vy = Vy();
  float& a = Heading();

  if (x < 120) vx = 3;
  if (x > 480) vx = -3;
  if (t < 1621 || t > 1689) {
    if (y < 60) vy = 2;
    if (y > 120) vy = -2;
  } else {  // the crash: it sinks, brakes below 130 and climbs back
    if (y > 130)
      vy -= 0.3;
    else if (vy < 0)
      vy += 0.5;
  }
  if (Rand(80) == 0) vx = static_cast<float>(Rand(4) - 2);
  if (Rand(60) == 0) {
    if (PlayerX < x - 5) vx = -3;
    if (PlayerX > x + 5) vx = 3;
  }
  if (Rand(40) == 0) vx = x - 5 > 280 ? -3.0f : x + 5 < 280 ? 3.0f : 0.0f;
  if (t > 2220 && t < 4000) {  // phase 2 keeps to the middle
    if (x - 12 > 290)
      vx = -3;
    else if (x + 12 < 290)
      vx = 3;
    else if (x - 2 > 290)
      vx = -1;
    else if (x + 2 < 290)
      vx = 1;
    else
      vx = 0;
    if (y < 90) vy = 0.2;
    if (y > 120) vy = -0.2;
    if (y > 130) vy = -1.5;
  }

  if (t >= 5500) return;
  x += vx * 0.5;
  y += vy * 0.2;
  // It banks into its sideways motion and levels out again, except while it
  // crashes and while it sheds its turrets, when it levels only every other frame.
  const bool shaken = (t >= 1611 && t <= 1689) || (t >= 4101 && t <= 4199);
  if (!shaken) {
    if (vx > 0 && a < 3) a += vx * 0.1 + 0.5;
    if (vx < 0 && a > -3) a += vx * 0.1 - 0.5;
  }
  if (!shaken || FrameCount % 2 == 0) {
    if (a > 0) a -= 0.5;
    if (a < 0) a += 0.5;
  }
}

// From the approach to the end of phase 1. At 305 it is armed and the battle
// begins; roaming and the time limit skip that one frame.
void ApproachAndPhaseOne(int t) {
  if (t >= 210 && t <= 299) Approach(t);
  if (t == kArmingFrame) {
    FighterBoss.i[FIGHTER_ARMED] = 1;
    BeginBossBattle(300);
  } else {
    if (t > 340) TickBossTimeLimit(HitPoints(), BossMusic());
    if (t > 320) Roam(t);
  }
  if (t >= 301 && t <= 359 && t % 2 == 0) OpeningFan(t);
  if (t >= 361 && t <= 1609) PhaseOne(t);
}

// ---- death ----

void StartDeath() {
  PlayMiniBomb();
  PlayBigBang();
  BulletsToItems();
  Lives += 3;
  ResetPools();
  SpawnDebris(150, BodyX(), BodyY());
}

// A random point over the body (y drawn first).
Point Scatter(float halfWidth, float halfHeight) {
  const float y = BodyY() - halfHeight + static_cast<float>(Rand(static_cast<int>(2 * halfHeight)));
  const float x = BodyX() - halfWidth + static_cast<float>(Rand(static_cast<int>(2 * halfWidth)));
  return {x, y};
}

// One frame of the burning wreck: explosions and smoke, a shudder and a drift
// to the middle of the field; after 240 frames it fades, pays its bonus,
// starts the tally and, long after it vanished, closes the stage.
void DeathStep() {
  float& x = BodyX();
  float& y = BodyY();
  int& alpha = Alpha();
  const int death = ++FighterBoss.i[FIGHTER_DEATH];

  if (alpha > -10 && FrameCount % 3 == 0) WingTipSmoke();
  // At alpha 69 and 70 the second chance always comes up.
  if (Rand(20) == 0 || (alpha > 55 && Rand(alpha - 70) == 0)) {
    if (alpha > -50) {
      const Point p = Scatter(40, 55);
      SpawnDebris(20, p.x, p.y);
    }
    if (alpha > 55) PlayBigBang();
  }
  if (alpha > 20 && Rand(10) == 0) {
    const int size = Rand(30);
    const Point p = Scatter(40, 55);
    SpawnDebris(size, p.x, p.y);
  }
  if (alpha >= 1 && alpha <= 50) {
    for (int k = 0; k < 5; ++k) {
      const Point p = Scatter(90, 90);
      SpawnSmoke(p.x, p.y);
    }
    if (Rand(4) == 0) PlayBigBang();
  }
  if (alpha >= -39 && alpha <= 0) {
    for (int k = 0; k < 2; ++k) {
      const float sy = y - 5 + static_cast<float>(Rand(10));
      const float sx = x - 5 + static_cast<float>(Rand(1));
      SpawnSmoke(sx, sy);
    }
  }
  if (Rand(40) == 0) x += static_cast<float>(3 * Rand(18) - 27);
  if (Rand(40) == 0) y += static_cast<float>(3 * Rand(18) - 27);
  if (death < 230) {
    if (x > 295) x -= 1;
    if (x < 285) x += 1;
    if (y > 245) y -= 1;
    if (y < 235) y += 1;
  }
  if (Rand(40) == 0) Heading() += static_cast<float>(3 * Rand(18) - 27);
  Heading() += 0.1;

  if (death <= 240) return;
  alpha -= 1;
  if (alpha <= -800) CountStageExit(3);
  if (alpha >= 100 && alpha <= 150) SetSoundVolume((alpha - 100) * 255 / 50, BossMusic());
  if (alpha == 50) {
    StopSound(BossMusic());
    Score += 30000;
    SetSoundVolume(255, BossMusic());
  }
  if (alpha == 30) FlashTimer = 0;
  if (alpha == 0) {
    ClearTimer = 0;
    PlayFallenSound();
  }
}

// ---- the phase changes and loops ----

void RunPhases() {
  int& t = FighterBossFrame;

  // Phase 1 ends at 2000 hp with the crash, or replays from 380.
  bool loopedPhaseOne = false;
  if (HitPoints() <= kCrashHitPoints) {
    if (t < kCrashFrame) {
      StartCrash();
      t = kCrashFrame;
    }
  } else if (t > 1600) {
    t = 380;
    loopedPhaseOne = true;
  }
  if (!loopedPhaseOne) CrashAndPhaseTwo(t);

  // Phase 2 ends at 500 hp with the field cleared, or replays from 1700.
  bool phaseThreeSkipped = false;
  if (HitPoints() <= kDetachHitPoints) {
    if (t < kDetachFrame) {
      t = kDetachFrame;
      BulletsToItems();
      ResetPools();
      Vy() = 7;
    }
  } else if (t > 3800) {
    t = 1700;
    FighterTurretA.angle = 0;
    FighterTurretB.angle = 0;
    phaseThreeSkipped = true;
  }
  if (!phaseThreeSkipped && t == kDetachFrame) {
    FighterTurretA.angle = 0;
    FighterTurretB.angle = 0;
    phaseThreeSkipped = true;
  }
  if (!phaseThreeSkipped) DetachAndPhaseThree(t);

  // Death at 0 hp; otherwise phase 3 replays from 4200.
  if (HitPoints() <= 0) {
    if (t < kDeathFrame) {
      StartDeath();
      t = kDeathFrame;
    }
    if (t > kDeathFrame) DeathStep();
  } else if (t > 4650) {
    for (FighterTurret* g : {&FighterTurretA, &FighterTurretB})
      for (int k = 0; k < 2; ++k)
        if (g->angle > 360) g->angle -= 360;
    t = 4200;
  }
}

}  // namespace
}  // namespace fighter

using namespace fighter;

void ResetFighterBoss() {
  FighterBoss.i[REC_ACTIVE] = kFullHitPoints;
  FighterBoss.i[REC_WIDTH] = 400;
  FighterBoss.i[REC_HEIGHT] = 120;
  FighterBoss.f[REC_X] = -50;
  FighterBoss.f[REC_Y] = 158;
  FighterBoss.f[FIGHTER_VX] = -0.3f;
  FighterBoss.f[FIGHTER_HEADING] = 200;
  FighterBoss.f[FIGHTER_SCALE] = -0.2f;
  FighterBoss.i[FIGHTER_DEATH] = 0;
  FighterBoss.i[FIGHTER_ARMED] = 0;
  FighterBoss.i[FIGHTER_ALPHA] = 255;
  FighterBossFrame = 0;
  // The turrets' positions are worked out from the body every frame.
  FighterTurretA.angle = 0;
  FighterTurretA.vy = 3;
  FighterTurretB.angle = 0;
  FighterTurretB.vy = 3;
}

void UpdateFighterBoss() {
  int& t = FighterBossFrame;

  if (t == 120) PlaySound(BossMusic(), 3, 1);
  DrawBody();
  if (t < kDetachFrame) TurretsFollowTheBody();
  if (t >= 210) DrawTurrets();
  SetBlend(0, 100);

  if (t <= 209) FlyIn(t);
  if (t != 209) ApproachAndPhaseOne(t);  // the re-placed fighter waits a frame
  RunPhases();
  t += 1;

  // Shots pass through until it is armed; then each one costs its power.
  if (FighterBoss.i[FIGHTER_ARMED] == 1) TakeShotHits(FighterBoss);
  if (HitPoints() > 0 && FighterBoss.i[FIGHTER_ARMED] == 1 &&
      BoxesOverlap(PlayerRecord, FighterBoss))
    PlayerHitFlag = 1;
}
