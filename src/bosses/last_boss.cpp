// The giant eraser: the last boss.
//
// Everything runs on LastBossPhase (p below):
//   p 0          the fly-by: up and to the right from below the field, out
//                past x 680; nothing can hurt it
//   p 1          the entry from the left edge; 15 once it reaches x 290
//   p 15..       counts up by one a frame: armed at 17, drifting from 21
//   p 26..2000   the first form, four patterns in a fixed cycle (31-429,
//                560-860, 900-1260, 1400-1860), back to 27 at 1920
//   p 2150..3650 the second form (580 hit points or fewer): six mini erasers
//                spiral in one after another, orbit and fire; 3600 loops
//                back to 2600 with the orbit kept
//   p 6000       the defeat (0 hit points): +50000, the limbs hold for 240
//                frames and then fade, +30000 and the last boom at alpha 50,
//                the slash flash at 30, the closing wipe from -250 and then
//                the ending. No ships, no tally, no battle timer.
// The player's 2.2 seconds of grace after a hit show as a glow around the
// body; shots that land then are spent and pay but do no damage.
#include "bosses/last_boss.h"

#include <cstdint>
#include <initializer_list>

#include "bosses/boss_rules.h"
#include "bosses/boss_sounds.h"
#include "combat/effects.h"
#include "combat/enemy_bullets.h"
#include "enemies/enemy_verbs.h"
#include "platform/platform.h"
#include "player/player_ship.h"
#include "player/player_shots.h"
#include "shell/asset_loading.h"
#include "shell/assets.h"
#include "shell/game_state.h"

EntityRecord LastBoss;
int LastBossPhase = 0;
int LastBossFrame = 0;
int LastBossSpiral = 0;
int LastBossOrbit = -360;

namespace {

constexpr int kFullHitPoints = 1500;
constexpr int kSecondFormHitPoints = 580;  // at or below: the second form
constexpr int kGraceMs = 2200;             // the glow, and no damage, this long after a hit

// Phases.
constexpr int kFlyBy = 0;
constexpr int kEntry = 1;
constexpr int kArrived = 15;
constexpr int kArmedPhase = 17;
constexpr int kDriftAfter = 20;
constexpr int kFirstFormLoop = 27;
constexpr int kSecondFormStart = 2150;
constexpr int kOrbitAfter = 2100;
constexpr int kSecondFormLoop = 2600;
constexpr int kDefeatPhase = 6000;

float& BodyX() { return LastBoss.f[REC_X]; }
float& BodyY() { return LastBoss.f[REC_Y]; }
int& HitPoints() { return LastBoss.i[REC_ACTIVE]; }
int& Alpha() { return LastBoss.i[LAST_BOSS_ALPHA]; }

// ---- pictures and sounds ----

const SoundHandle& BossMusic() {
  static const SoundHandle& h = AssetSound(kLastBossTrack);
  return h;
}

// sin of a whole number of degrees in single precision: the bob of the body,
// the pencils and the arms.
float SinDegrees(int degrees) { return SinF(DegToRad(static_cast<float>(degrees))); }

int Trunc(float v) { return TruncToInt(v); }

bool InGrace() { return MsSinceLastHit() < kGraceMs; }
bool GraceOver() { return MsSinceLastHit() > kGraceMs; }

// ---- drawing ----

// Four pink discs around the body, each a little unsteady.
void DrawAura() {
  static const int kColours[4][3] = {{150, 120, 120}, {180, 150, 150}, {230, 200, 200},
                                     {255, 220, 220}};
  const int x = Trunc(BodyX()), y = Trunc(BodyY());
  for (int k = 0; k < 4; ++k) {
    const int r = 60 - 10 * k + Rand(20);
    DrawCircle(x, y, r, MakeColour(kColours[k][0], kColours[k][1], kColours[k][2]), 1);
  }
}

void DrawPencils(float s) {
  static const ImageHandle& pencil = AssetImage("media\\敵シャーペン.bmp");
  const float x = BodyX(), y = BodyY();
  if (LastBossPhase == kFlyBy) {  // tilted with the body
    DrawImageRotated(Trunc(x + 55), Trunc(y + 37), 1.0, 0.3, pencil, 1, 0);
    DrawImageRotated(Trunc(x - 55), Trunc(y + 37), 1.0, 0.3, pencil, 1, 1);
    return;
  }
  const int py = Trunc(y + 37 - 4 * s);
  DrawImageRotated(Trunc(x + 55), py, 1.0, 0.0, pencil, 1, 0);
  DrawImageRotated(Trunc(x - 55), py, 1.0, 0.0, pencil, 1, 1);
}

// One pair of ruler arms at swing phi (radians), hung d pixels above the
// centre; the right arm mirrors the left.
void DrawArmPair(float phi, float d, float s, ImageHandle image) {
  const float x = BodyX(), y = BodyY();
  const double scale = LastBoss.f[LAST_BOSS_ARM_SCALE];
  DrawImageRotated(Trunc(x - 30 - 50 * SinF(phi)), Trunc(50 * CosF(phi) + (y - d) + 8 * s), scale,
                   phi - 0.5, image, 1, 0);
  DrawImageRotated(Trunc(x + 30 - 50 * SinF(-phi)), Trunc(50 * CosF(-phi) + (y - d) + 8 * s),
                   scale, 0.5 - phi, image, 1, 1);
}

// The arms swing on a parabola of FrameCount, the second pair three frames ahead.
void DrawArms(float s) {
  static const ImageHandle& ruler = AssetImage("media\\三角定規その１.bmp");
  static const ImageHandle& clearRuler = AssetImage("media\\三角定規その１透過.bmp");
  const int g = FrameCount % 60 - 30;
  const int h = static_cast<int>((static_cast<int64_t>(FrameCount) + 3) % 60) - 30;
  const float phi1 = DegToRad(static_cast<float>(0.08 * g * g + 30));
  const float phi2 = DegToRad(static_cast<float>(0.05 * h * h + 20));
  const int a = Alpha();
  SetBlend(1, (2 * a) / 3);
  DrawArmPair(phi1, 50, s, ruler);
  DrawArmPair(phi2, 15, s, ruler);
  SetBlend(1, a);
  DrawArmPair(phi1, 50, s, clearRuler);
  DrawArmPair(phi2, 15, s, clearRuler);
}

// The six mini erasers of the second form: each spirals in from far below
// for 180 frames, then orbits the body and fires while the boss lives.
void RunOrbiters() {
  static const ImageHandle& mini = AssetImage("media\\ミニケシゴム.bmp");
  LastBossOrbit += 2;
  const float x = BodyX(), y = BodyY();
  const int64_t fc = FrameCount;  // 3 x FrameCount outgrows an int in a long session
  for (int k = 0; k < 6; ++k) {
    const int o = 60 * k + LastBossOrbit;
    const float a = DegToRad(static_cast<float>(o));
    if (o <= 90) continue;
    if (o <= 450) {
      DrawImageRotated(Trunc(x - (535 - o) * SinF(a)), Trunc(y + (520 - o) * CosF(a)), 1.0, a,
                       mini, 1, 0);
      continue;
    }
    DrawImageRotated(Trunc(x - 85 * SinF(a)), Trunc(y + 70 * CosF(a)), 1.0, a, mini, 1, 0);
    if (HitPoints() <= 0) continue;
    const float px = x - 95 * SinF(a), py = y + 80 * CosF(a);
    const int64_t ring = o % 360;
    if (fc % 4 == 0)
      FireEnemyBullet(kFastCyanCrumb, px, py,
                      static_cast<float>(ring + 360 * (fc / 360) + 40 * (fc / 20) - 3 * fc + 740),
                      40);
    if (fc % 2 == 0) PlaceEnemyBullet(kYellowCrumb, px, py, static_cast<float>(ring + 720), 7, 0.4);
    if (fc % 4 == 0)
      FireEnemyBullet(kSlowOrangeCrumb, px, py, static_cast<float>(ring - 4 * (fc % 90) + 720), 40);
  }
}

// The limbs: aura, pencils, arms and mini erasers, all at the limbs' alpha.
void DrawLimbs(float s) {
  if (InGrace()) DrawAura();
  DrawPencils(s);
  DrawArms(s);
  if (LastBossPhase > kOrbitAfter) RunOrbiters();
}

// The body is always drawn opaque, even while the limbs fade.
void DrawBody(float s) {
  static const ImageHandle& body = AssetImage("media\\殺戮殲滅ケシゴム(本体).bmp");
  const double tilt = LastBossPhase == kFlyBy ? 0.3 : 0.0;
  DrawImageRotated(Trunc(BodyX()), Trunc(BodyY() + 6 * s), 1.0, tilt, body, 1, 0);
}

// ---- movement ----

// The fly-by and the entry. False while the fly-by goes on: nothing else
// happens in those frames.
bool Move() {
  float& x = BodyX();
  float& y = BodyY();
  if (LastBossPhase == kFlyBy) {
    x += 4;
    if (x > 250) x += 4;
    y -= 5;
    if (y < 240) y -= 5;
    if (x <= 680) return false;
    LastBossPhase = kEntry;
    x = -40;
    y = 240;
  }
  if (LastBossPhase == kEntry) {
    if (x < 290)
      x += 1;
    else
      LastBossPhase = kArrived;
    // Faster while far from its place; each test sees the previous step.
    for (float limit : {280.0f, 270.0f, 265.0f, 250.0f, 240.0f})
      if (x < limit) x += 1;
    for (float limit : {40.0f, 45.0f, 50.0f, 60.0f, 70.0f, 80.0f, 90.0f, 100.0f})
      if (y > limit) y -= 1;
  }
  return true;
}

// A slow wander about (290, 55) with random nudges.
void Drift() {
  float& x = BodyX();
  float& y = BodyY();
  float& vx = LastBoss.f[LAST_BOSS_VX];
  float& vy = LastBoss.f[LAST_BOSS_VY];
  x += 0.1 * vx;
  y += 0.1 * vy;
  if (y < 35) vy = 1;
  if (y > 75) vy = -1;
  if (x < 260) vx = 1;
  if (x > 320) vx = -1;
  if (Rand(5) == 0) vx += (Rand(20) - 10) * 0.15;
  if (Rand(5) == 0) vy += (Rand(20) - 10) * 0.15;
}

// ---- first form ----

// Pattern 1: two sweeping fans of crumbs; the parts of each sweep that point
// upward become crumbs that reverse up and down, and two wheels of crumbs
// that reverse sideways turn against each other.
void CrumbSweeps(const Point& m) {
  const int f = FrameCount;
  const int a = 2 * (f % 180);
  if (a >= 91 && a <= 269)
    PlaceEnemyBullet(kLateReversingCrumb, m.x, m.y, a, 5, 0.5);
  else if (f % 2 == 0)
    FireEnemyBullet(kFastCyanCrumb, m.x, m.y, a, 50);
  const int b = 3 * (f % 120);
  if (b >= 91 && b <= 269)
    PlaceEnemyBullet(kLateReversingCrumb, m.x, m.y, b, 5, 0.5);
  else
    FireEnemyBullet(kFastCyanCrumb, m.x, m.y, b, 50);
  if (f % 2 == 0) PlaceEnemyBullet(kSideReversingCrumb, m.x, m.y, 4 * (f % 90), 5, 0.5);
  if (f % 3 == 0) PlaceEnemyBullet(kSideReversingCrumb, m.x, m.y, b, 5, 0.5);
  if (f % 2 == 0) PlaceEnemyBullet(kSideReversingCrumb, m.x, m.y, 360 - 4 * (f % 90), 5, 0.5);
}

// Pattern 2: lead spawners that lay side streams, every 20 frames in turn
// from two wheels turning against each other.
void SpawnerPairs(const Point& m) {
  const int f = FrameCount;
  if (f % 40 == 0) PlaceEnemyBullet(kTwoSidedSpawner, m.x, m.y, 4 * (f % 90), 5, 0.8);
  if (f % 40 == 20) PlaceEnemyBullet(kTwoSidedSpawner, m.x, m.y, 360 - 4 * (f % 90), 5, 0.8);
}

// Pattern 3: slow crumbs thrown in random directions from under both arms.
void RandomCrumbs() {
  const float x = BodyX(), y = BodyY();
  for (int k = 0; k < 2; ++k) {
    FireEnemyBullet(kSlowPinkCrumb, x + 50, y + 60, 2 * Rand(180), 150);
    FireEnemyBullet(kSlowPinkCrumb, x - 50, y + 60, 2 * Rand(180), 150);
  }
  const float side = FrameCount % 2 == 0 ? x + 50 : x - 50;
  FireEnemyBullet(kSlowPinkCrumb, side, y + 60, 2 * Rand(180), 150);
}

// Pattern 4: two twelve-armed wheels of blue leads from the pencil tips,
// fired five frames in every fifteen and turning against each other, faster
// as the pattern goes on.
void TwinSpirals(int p) {
  const float x = BodyX(), y = BodyY();
  if (p % 15 < 5) {
    const int c = (LastBossSpiral % 1080) / 3;
    const double f = (p % 15 + 95) * 0.01;
    for (int i = 0; i < 12; ++i) {
      PlaceEnemyBullet(kBlueLead, x + 55, y + 93, c + 30 * i + 360, 9, f);
      PlaceEnemyBullet(kBlueLead, x - 55, y + 93, 360 - c + 30 * i, 9, f);
    }
  }
  for (int from : {1450, 1490, 1540, 1550})
    if (p >= from) LastBossSpiral += 1;
}

void FirstForm(int p) {
  const Point muzzle = {BodyX(), BodyY() - 10};
  if (p >= 31 && p <= 429) CrumbSweeps(muzzle);
  if (p >= 560 && p <= 860) SpawnerPairs(muzzle);
  if (p >= 900 && p <= 1260) RandomCrumbs();
  if (p >= 1400 && p <= 1860) TwinSpirals(p);
}

// ---- form changes ----

// The field is cleared with a blast: every bullet becomes an item.
void Blast() {
  PlayMiniBomb();
  PlayBigBang();
  BulletsToItems();
  ResetPools();
  SpawnDebris(150, BodyX(), BodyY());
}

// The second form, the defeat, and the loops of both forms. False when a
// form loops back: the frame goes straight to the shot hits.
bool ChangeForm() {
  int& p = LastBossPhase;
  if (p >= 31 && p <= 2000) {
    if (HitPoints() <= kSecondFormHitPoints) {
      p = kSecondFormStart;
      Blast();
    } else if (p >= 1920) {
      p = kFirstFormLoop;
      return false;
    }
  }
  if (p >= 2101 && p <= 3650) {
    if (HitPoints() <= 0) {
      Score += 50000;
      p = kDefeatPhase;
      Blast();
    } else if (p >= 3600) {
      p = kSecondFormLoop;
      return false;
    }
  }
  return true;
}

// ---- death ----

// A spot on the body for an explosion (the y offset is drawn first).
Point SpotOnBody() {
  const float y = BodyY() - 55 + static_cast<float>(Rand(110));
  const float x = BodyX() - 40 + static_cast<float>(Rand(80));
  return {x, y};
}

void Die() {
  float& x = BodyX();
  float& y = BodyY();
  int& a = Alpha();
  int& d = LastBoss.i[LAST_BOSS_DEATH];
  d += 1;

  // Explosions; at alpha 69 and 70 every frame has one.
  if (Rand(20) == 0 || (a >= 71 && Rand(a - 70) == 0) || a == 69 || a == 70) {
    if (a > -50) {
      const Point at = SpotOnBody();
      SpawnDebris(25, at.x, at.y);
    }
    if (a > 55) PlayMiniBomb();
  }
  if (a > 20 && Rand(10) == 0) {
    const int size = Rand(30);
    const Point at = SpotOnBody();
    SpawnDebris(size, at.x, at.y);
  }
  // It shudders and sinks to the middle of the field.
  if (Rand(50) == 0) x += static_cast<float>(Rand(18) - 9);
  if (Rand(50) == 0) y += static_cast<float>(Rand(18) - 9);
  if (x > 295) x -= 1;
  if (x < 285) x += 1;
  if (y > 245) y -= 1;
  if (y < 235) y += 1;

  // After 240 frames the limbs fade; the music fades with them.
  if (d <= 240) return;
  a -= 1;
  if (a <= -250) CountStageExit(7);  // the closing wipe, then the ending
  if (a >= 50 && a <= 100) SetSoundVolume((a - 50) * 255 / 50, BossMusic());
  if (a == 50) {
    Score += 30000;
    StopSound(BossMusic());
    SetSoundVolume(255, BossMusic());
    PlayBossBang();
  }
  if (a == 30) FlashTimer = 0;
}

// ---- the boss's clock ----

// Movement, clock, drift, patterns, form changes and death, in that order;
// returns early where the frame skips to the shot hits.
void Run() {
  if (!Move()) return;
  int& p = LastBossPhase;
  if (p > kEntry) p += 1;
  if (p == kArmedPhase) {
    LastBoss.i[LAST_BOSS_ARMED] = 1;
    return;
  }
  if (p > kDriftAfter) Drift();
  if (p >= 26 && p <= 2000) FirstForm(p);
  if (!ChangeForm()) return;
  if (p > 5500) Die();
}

// Shots hit only once the boss is armed; within the grace after the player's
// last hit they are spent and pay, but do no damage. Each hit pays twice.
void TakeHits() {
  TakeShotHits(LastBoss, ShotHitRule{.scoreSteps = 2,
                                     .gaugeStep = 2.0f,
                                     .slots = kFlyingShotSlots,
                                     .armed = LastBoss.i[LAST_BOSS_ARMED] != 0,
                                     .hurts = GraceOver});
}

}  // namespace

void ResetLastBoss() {
  LastBoss = EntityRecord{};
  LastBoss.i[REC_ACTIVE] = kFullHitPoints;
  LastBoss.i[REC_WIDTH] = 80;
  LastBoss.i[REC_HEIGHT] = 160;
  LastBoss.f[REC_X] = 150;
  LastBoss.f[REC_Y] = 600;
  LastBoss.f[LAST_BOSS_VX] = 2;
  LastBoss.f[LAST_BOSS_VY] = 2;
  LastBoss.f[LAST_BOSS_ARM_SCALE] = 1;
  LastBoss.i[LAST_BOSS_DEATH] = 0;
  LastBoss.i[LAST_BOSS_ARMED] = 0;
  LastBoss.i[LAST_BOSS_ALPHA] = 255;
  LastBossPhase = 0;
  LastBossFrame = 0;
  LastBossSpiral = 0;
  LastBossOrbit = -360;
}

void UpdateLastBoss() {
  LastBossFrame += 1;
  const float s = SinDegrees(6 * (FrameCount % 60));

  SetBlend(1, Alpha());
  if (Alpha() > 20) DrawLimbs(s);
  SetBlend(0, 100);
  DrawBody(s);
  if (InGrace() && FrameCount % 2 == 0) DrawAura();
  SetBlend(0, 100);

  Run();
  TakeHits();
}
