// The blackboard-eraser hover tank: the boss at the end of stage 3.
//
// Everything runs on the tank's own clock, HoverBossFrame (c below), which
// counts on from 0 and is set back by the forms' loops:
//   0..5       waiting above the screen
//   6..300     the entry: down at twice its size, two low swoops with smoke,
//              back up to the top at its own size (harmless, untouchable)
//   100 / 200  the stage music stops / the boss music starts
//   230        the warning banner ends; 300: armed, 300 seconds on the clock
//   321..1400  phase 1, back to 320 after 1400, until 1300 hit points or less
//   1800..3500 phase 2, back to 1900 after 3500, until 500 or less
//   3601..5410 phase 3, back to 3650 after 5410, until it is destroyed
//   6000..     the death sequence, until the closing wipe hands over to stage 4
// From c 321 on the scenery runs six steps a frame (the stage script's own
// step and five of the tank's); before c 160 it stands still.
#include "bosses/hover_boss.h"

#include <cmath>
#include <initializer_list>

#include "bosses/boss_rules.h"
#include "bosses/hover_boss_parts.h"
#include "combat/effects.h"
#include "combat/enemy_bullets.h"
#include "platform/platform.h"
#include "player/player_shots.h"
#include "shell/asset_loading.h"
#include "shell/assets.h"
#include "shell/game_state.h"

EntityRecord HoverBoss;
int HoverBossFrame = 0;
int HoverLidLift = 0;
int HoverEraserAngleR = 0;
int HoverEraserAngleL = 0;

namespace hover {

const SoundHandle& BossMusic() {
  static const SoundHandle& h = AssetSound(kBossBattleTrack);
  return h;
}

double SinDeg(double degrees) { return std::sin(degrees * kBulletPi / 180.0); }

void AimTrios() {
  HoverEraserAngleR = AimDegreesExact(BodyX() + 80, BodyY());
  HoverEraserAngleL = AimDegreesExact(BodyX() - 80, BodyY());
}

// The field is cleared and the tank blasts: the common start of every form
// change and of the death.
void FormChangeBlast() {
  HoverEraserAngleR = 0;
  HoverEraserAngleL = 0;
  PlayMiniBomb();
  PlayBigBang();
  BulletsToItems();
  ResetPools();
}

void StartDeath() {
  HoverBossFrame = kHoverDeathFrame;
  FormChangeBlast();
  Lives += 3;
  SpawnDebris(150, BodyX(), BodyY());
}

}  // namespace hover

using namespace hover;

namespace {

float& Tilt() { return HoverBoss.f[HOVER_TILT]; }
float& Scale() { return HoverBoss.f[HOVER_SCALE]; }
int& Alpha() { return HoverBoss.i[HOVER_ALPHA]; }

// ---- drawing ----

double DegreesToPicture(double degrees) { return degrees * kBulletPi / 180.0; }

void DrawAt(double x, double y, double angle, ImageHandle image, int mirror = 0) {
  DrawImageRotated(static_cast<int>(x), static_cast<int>(y), Scale(), angle, image, 1, mirror);
}

// One set square (the left one, or mirrored the right one) rocking on its
// side of the body, drawn through its see-through overlay.
void DrawSetSquare(double x, double y, double angle, int mirror) {
  static const ImageHandle& setSquare = AssetImage("media\\三角定規その１.bmp");
  static const ImageHandle& overlay = AssetImage("media\\三角定規その１透過.bmp");
  SetBlend(1, (2 * Alpha()) / 3);
  DrawAt(x, y, angle, setSquare, mirror);
  SetBlend(1, Alpha());
  DrawAt(x, y, angle, overlay, mirror);
  SetBlend(0, 100);
}

// The tank bobs on its air cushion (w), the set squares rock, the lid bobs
// on its own beat. Positions of the parts follow the draw scale.
void DrawHoverTank() {
  static const ImageHandle& body = AssetImage("media\\黒板消しホバー戦車(本体).bmp");
  static const ImageHandle& lid = AssetImage("media\\黒板消しホバー戦車(フタ).bmp");
  static const ImageHandle& lidTop = AssetImage("media\\黒板消しホバー戦車(フタ2).bmp");
  static const ImageHandle& sharpener = AssetImage("media\\エンピツ削り.bmp");
  static const ImageHandle& miniEraser = AssetImage("media\\ミニケシゴム.bmp");
  static const ImageHandle& pencil = AssetImage("media\\敵シャーペン.bmp");

  const double x = BodyX(), y = BodyY(), s = Scale();
  const int alpha = Alpha();
  const int m = FrameCount % 40;
  const double bob = SinDeg(9.0 * m);
  const double w = 3.0 * bob;
  const double tilt = DegreesToPicture(Tilt());

  SetBlend(1, alpha);
  DrawAt(x + 96.0 * s, y - w, tilt, pencil);
  DrawAt(x - 96.0 * s, y - w, tilt, pencil);
  DrawAt(x, y + w, tilt, body);

  const double rock = 0.3 * SinDeg(4.0 * (FrameCount % 90));
  DrawSetSquare(x - 98.0 * s, y - 50.0 * s + w, -0.2 - rock, 0);
  DrawSetSquare(x + 98.0 * s, y - 50.0 * s + w, 0.2 + rock, 1);

  const int lidBob = std::abs((FrameCount / 5) % 8 - 4) - 2;
  const double ly = y - (HoverLidLift + 45) * s + lidBob;
  SetBlend(1, (5 * alpha) / 7);
  DrawAt(x, ly, 0.0, lid);
  SetBlend(1, alpha);
  DrawAt(x, ly, 0.0, lidTop);

  SetBlend(1, alpha);
  const double right = DegreesToPicture(HoverEraserAngleR);
  const double left = DegreesToPicture(HoverEraserAngleL);
  DrawAt(x + 80.0 * s, y + 7.0 * s, right, miniEraser);
  DrawAt(x + 60.0 * s, y + 7.0 * s, right, miniEraser);
  DrawAt(x + 70.0 * s, y - 9.0 * s - bob, right, miniEraser);
  DrawAt(x - 80.0 * s, y + 7.0 * s, left, miniEraser);
  DrawAt(x - 60.0 * s, y + 7.0 * s, left, miniEraser);
  DrawAt(x - 70.0 * s, y - 9.0 * s - bob, left, miniEraser);

  SetBlend(1, alpha);
  DrawAt(x, y + 30.0 * s + 4.0 * bob, 0.0, sharpener);
  // The blending stays at the tank's opacity: whatever the scenery draws
  // next is faded with it.
}

// ---- the frame's steps before the forms ----

// A tilted tank rights itself by 0.05 degrees a frame, smoking on the side
// that is still down.
void RelaxTilt() {
  float& a = Tilt();
  const bool smokes = FrameCount % 4 == 0 && Alpha() > 0;
  if (a < 0) {
    a += 0.05;
    if (a < 0 && smokes) SpawnSmoke(BodyX() - 70, BodyY() + 95);
  }
  if (a > 0) {
    a -= 0.05;
    if (a > 0 && smokes) SpawnSmoke(BodyX() + 70, BodyY() + 95);
  }
}

// The events on the clock before it moves on: music, the warning's end, the
// battle's start, and from c 341 the time limit's once-a-second tick.
void RunBattleClock(int c) {
  static const SoundHandle& stageMusic = AssetSound(kStage3Track);
  if (c == 230) {
    TransitionTimer = 3000;
    return;
  }
  if (c == 100) StopSound(stageMusic);
  if (c == 200) PlaySound(BossMusic(), 3, 1);
  if (c == 300) {
    HoverBoss.i[HOVER_ARMED] = 1;
    BeginBossBattle(300);
  } else if (c > 340) {
    TickBossTimeLimit(HitPoints(), BossMusic());
  }
}

// The tank holds the scenery still before c 160 (against the stage script's
// step) and drives it on by up to five more steps a frame from c 201.
void SteerScroll(int c) {
  if (c < 160) StageTime -= 1;
  for (int from : {200, 230, 260, 290, 320})
    if (c > from) StageTime += 1;
}

void SmokeRing(std::initializer_list<Point> offsets) {
  for (const Point& o : offsets) SpawnSmoke(BodyX() + o.x, BodyY() + o.y);
}

// Down at twice its size, a swoop to y 344 at c 130 with smoke, a hop back,
// a second dive, and the climb to the top at its own size.
void Entry(int c) {
  float& y = BodyY();
  float& s = Scale();
  if (c >= 6 && c <= 209) y += 2;
  if (c >= 61 && c <= 129) {
    y += 3;
    s -= 0.01;
  }
  if (c >= 101 && c <= 129) {
    y += 3;
    s -= 0.01;
  }
  if (c == 130)
    SmokeRing({{-70, 95}, {70, 95}, {-85, 85}, {85, 85}, {-86, 75}, {86, 75}, {-86, 45},
               {86, 45}, {-80, 95}, {80, 95}, {-86, 75}, {86, 75}, {-86, 45}, {86, 45}});
  if (c >= 131 && c <= 159) {
    y -= 3;
    s += 0.01;
  }
  if (c >= 131 && c <= 139) {
    y -= 3;
    s += 0.01;
  }
  if (c >= 161 && c <= 189) {
    y += 3;
    s -= 0.01;
  }
  if (c >= 181 && c <= 189) {
    y += 3;
    s -= 0.01;
  }
  if (c == 190)
    SmokeRing({{-86, 75}, {86, 75}, {-86, 45}, {86, 45}, {-86, -75}, {86, -75}, {-86, -45},
               {86, -45}});
  if (c >= 206 && c <= 299) y -= 2;
  if (c >= 226 && c <= 279) y -= 3;
  if (c >= 241 && c <= 264) y -= 2;
}

// Phase 2's hovering near the top: climbs to y 50 from anywhere below 60 and
// jitters there, drifting about x 260..290.
void Hover(float& vx, float& vy) {
  const float y = BodyY(), x = BodyX();
  vy = y < 60 ? -3 : 0;
  if (y < 50) vy = 3;
  if (y > 80) vy = -3;
  if (Rand(40) == 0) vx = static_cast<float>((Rand(20) - 10) * 0.3);
  if (x < 260) vx += 0.5;
  if (x > 290) vx -= 0.5;
}

// Phase 3's sweeps: down to y 90, then side to side between x 200 and 400.
void Sweep(float& vx, float& vy) {
  const float y = BodyY(), x = BodyX();
  if (y >= 90)
    vy = 0;
  else if (vy < 4)
    vy += 0.5;
  if (x < 200) vx = 7;
  if (x > 400) vx = -7;
  if (vx > -7 && vx < 7) vx = 7;
}

// Phase 1's wandering about the upper middle, now and then toward the ship.
void Wander(float& vx, float& vy) {
  const float y = BodyY(), x = BodyX();
  if (y < 50) vy = 2;
  if (y > 80) vy = -2;
  if (Rand(70) == 0) vy = static_cast<float>(Rand(6) - 3);
  if (x < 260) vx = 3;
  if (x > 340) vx = -3;
  if (Rand(80) == 0) vx = static_cast<float>(Rand(6) - 3);
  if (Rand(50) == 0) {
    if (PlayerX < x - 5) vx = -3;
    if (PlayerX > x + 5) vx = 3;
  }
}

void Roam(int c) {
  float& vx = HoverBoss.f[HOVER_VX];
  float& vy = HoverBoss.f[HOVER_VY];
  if (c >= 931 && c <= 3599)
    Hover(vx, vy);
  else if (c >= 3601)
    Sweep(vx, vy);
  else
    Wander(vx, vy);
  BodyX() += vx * 0.2;
  BodyY() += vy * 0.2;
}

// ---- death ----

// A debris or smoke position over the wreck: the y offset is drawn first.
Point OverWreck(int height, int range) {
  const float y = BodyY() - height + static_cast<float>(Rand(2 * height));
  const float x = BodyX() - range + static_cast<float>(Rand(2 * range));
  return {x, y};
}

void DriftToCentre() {
  float& x = BodyX();
  float& y = BodyY();
  if (x > 295) x -= 1;
  if (x < 285) x += 1;
  if (y > 245) y -= 1;
  if (y < 235) y += 1;
}

// One frame of the burning wreck: explosions and shudders while it drifts to
// the middle of the field; after 240 frames it fades and grows, pays its
// bonus, flashes, starts the tally and finally closes the stage.
void DeathStep() {
  float& x = BodyX();
  float& y = BodyY();
  int& alpha = Alpha();

  HoverBoss.i[HOVER_DEATH] += 1;
  if (alpha > -70 && Rand(10) == 0) {
    const Point p = OverWreck(55, 40);
    SpawnDebris(20, p.x, p.y);
  }
  if (Rand(40) == 0) x += static_cast<float>(5 * Rand(18) - 45);
  if (Rand(40) == 0) y += static_cast<float>(5 * Rand(18) - 45);
  DriftToCentre();
  if (alpha <= 70) Scale() += 0.015;
  // The second chance is drawn before alpha is looked at; its bound is
  // negative below alpha 70, where it comes up only at 69 and 70.
  if (Rand(20) == 0 || (Rand(alpha - 70) == 0 && alpha > 55)) {
    if (alpha > -50) {
      const Point p = OverWreck(55, 40);
      SpawnDebris(25, p.x, p.y);
    }
    if (alpha > 55) PlayMiniBomb();
  }
  if (alpha > 20 && Rand(10) == 0) {
    const int size = Rand(30);
    const Point p = OverWreck(55, 40);
    SpawnDebris(size, p.x, p.y);
    const Point q = OverWreck(80, 40);
    SpawnSmoke(q.x, q.y);
  }
  if (Rand(50) == 0) x += static_cast<float>(Rand(18) - 9);
  if (Rand(50) == 0) y += static_cast<float>(Rand(18) - 9);
  DriftToCentre();
  if (alpha >= 1 && alpha <= 100) {
    for (int k = 0; k < 3; ++k) {
      const Point q = OverWreck(80, 40);
      SpawnSmoke(q.x, q.y);
    }
    if (Rand(10) == 0) PlayBigBang();
  }
  if (alpha >= -39 && alpha <= 0) {
    for (int k = 0; k < 2; ++k) {
      const Point q = OverWreck(5, 5);
      SpawnSmoke(q.x, q.y);
    }
  }

  if (HoverBoss.i[HOVER_DEATH] <= 240) return;
  alpha -= 1;
  if (alpha <= -800) CountStageExit(4);
  if (alpha >= 50 && alpha <= 100) SetSoundVolume((alpha - 50) * 255 / 50, BossMusic());
  if (alpha == 50) {
    StopSound(BossMusic());
    SetSoundVolume(255, BossMusic());
    PlayBossBang();
    Score += 30000;
  }
  if (alpha == 30) FlashTimer = 0;
  if (alpha == 0) {
    ClearTimer = 0;
    PlayFallenSound();
  }
}

// ---- hits ----

// Once armed, every shot that touches the 170 x 170 box (unscaled, untilted)
// costs it its damage and pays one gauge-and-score step; the body rams the ship.
void TakeHits() {
  if (HoverBoss.i[HOVER_ARMED] != 1) return;
  TakeShotHits(HoverBoss);
  if (HitPoints() > 0 && BoxesOverlap(PlayerRecord, HoverBoss)) PlayerHitFlag = 1;
}

}  // namespace

void ResetHoverBoss() {
  // The velocity (fields 9 and 10) is left alone: a new game's first wander
  // starts from the last fight's.
  HoverBoss.i[REC_ACTIVE] = 1850;
  HoverBoss.i[REC_WIDTH] = 170;
  HoverBoss.i[REC_HEIGHT] = 170;
  HoverBoss.f[REC_X] = 280;
  HoverBoss.f[REC_Y] = -200;
  HoverBoss.f[HOVER_TILT] = 0;
  HoverBoss.f[HOVER_SCALE] = 2.0f;
  HoverBoss.i[HOVER_DEATH] = 0;
  HoverBoss.i[HOVER_ARMED] = 0;
  HoverBoss.i[HOVER_ALPHA] = 255;
  HoverBossFrame = 0;
  HoverLidLift = 0;
  HoverEraserAngleR = 0;
  HoverEraserAngleL = 0;
}

void UpdateHoverBoss() {
  int& c = HoverBossFrame;
  RelaxTilt();
  DrawHoverTank();
  RunBattleClock(c);
  c += 1;
  SteerScroll(c);
  Entry(c);
  if (c >= 321 && c <= 5499) Roam(c);
  RunHoverForms();
  if (c > kHoverDeathFrame) DeathStep();
  TakeHits();
}
