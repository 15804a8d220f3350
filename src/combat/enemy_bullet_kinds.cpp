// Which behaviour every bullet kind runs, the bullet pictures, and the plain
// kinds: spinning crumbs and leads, curving erasers, the growing triangle
// and disc, the shuriken, chalk, shavings and the weavers.
#include <cmath>

#include "combat/enemy_bullets.h"
#include "shell/assets.h"
#include "shell/game_state.h"

namespace bullet_art {
const ImageHandle& Crumb1 = AssetImage("media\\ケシカス弾.bmp");
const ImageHandle& Crumb2 = AssetImage("media\\ケシカス弾・２.bmp");
const ImageHandle& Crumb3 = AssetImage("media\\ケシカス弾・３.bmp");
const ImageHandle& Crumb4 = AssetImage("media\\ケシカス弾・４.bmp");
const ImageHandle& ThinCrumb1 = AssetImage("media\\細いケシカス弾.bmp");
const ImageHandle& ThinCrumb2 = AssetImage("media\\細いケシカス弾２.bmp");
const ImageHandle& ThinCrumb3 = AssetImage("media\\細いケシカス弾３.bmp");
const ImageHandle& RedLead = AssetImage("media\\芯バレット・赤.bmp");
const ImageHandle& YellowLead = AssetImage("media\\芯バレット・黄.bmp");
const ImageHandle& BlueLead = AssetImage("media\\芯バレット・青.bmp");
const ImageHandle& PurpleLead = AssetImage("media\\芯バレット・紫.bmp");
const ImageHandle& Eraser = AssetImage("media\\ケシゴム弾.bmp");
const ImageHandle& Triangle = AssetImage("media\\三角定規エネルギーその１.bmp");
const ImageHandle& Shuriken = AssetImage("media\\修正テープ手裏剣.bmp");
const ImageHandle& Chalk = AssetImage("media\\チョーク.bmp");
const ImageHandle& Shavings = AssetImage("media\\鉛筆削りカス.bmp");
const ImageHandle& RocketBody = AssetImage("media\\ロケット鉛筆ボディ.bmp");
const ImageHandle* const Rockets[4] = {
    AssetStrip("media\\ロケット鉛筆１.bmp"), AssetStrip("media\\ロケット鉛筆２.bmp"),
    AssetStrip("media\\ロケット鉛筆３.bmp"), AssetStrip("media\\ロケット鉛筆４.bmp")};
const SoundHandle& MissileSound = AssetSound("media\\missile.wav");
}  // namespace bullet_art

namespace {

using namespace bullet_art;

// The picture turns with the frame counter, 6 degrees a frame.
double FrameSpin() { return (FrameCount % 60) * 6 * kBulletPi / 180; }
// The shuriken and triangle turn the other way, 12 degrees a frame.
double BackSpin() { return -((FrameCount % 30) * 12) * kBulletPi / 180; }

// Crumbs and thin crumbs: drawn, then turned a little.
void RunSpinningCrumb(EntityRecord& b, ImageHandle image, double spin) {
  DrawEnemyBullet(b, image, 1.0, b.f[BULLET_ANGLE]);
  b.f[BULLET_ANGLE] += spin;
}

// Leads and shavings keep the angle they were fired with.
void RunStraight(EntityRecord& b, ImageHandle image) {
  DrawEnemyBullet(b, image, 1.0, b.f[BULLET_ANGLE]);
}

// 10..30: erasers that curve (kind 20 straight, below one way, above the
// other) and speed up with age; a faster eraser curves harder.
void RunCurvingEraser(EntityRecord& b) {
  DrawEnemyBullet(b, Eraser, 1.0, FrameSpin());
  const int kind = b.i[BULLET_KIND];
  const int speed = b.i[BULLET_PARAM];
  float& angle = b.f[BULLET_ANGLE];
  angle += (kind - 20) * 0.2 * kBulletPi / 180 * speed * 0.01;
  const double pace =
      (125 + static_cast<double>(b.i[BULLET_AGE]) * speed * 0.01) * 0.009 * speed * 0.01;
  b.f[BULLET_VX] = static_cast<float>(-SinF(angle) * pace);
  b.f[BULLET_VY] = static_cast<float>(CosF(angle) * pace);
}

// 31: the triangle of energy pulses in and out and grows to full size in
// 25 frames; its 80 x 80 box is whole from the start.
void RunGrowingTriangle(EntityRecord& b) {
  const int t = FrameCount % 100;
  SetBlend(1, t < 50 ? t + 150 : 250 - t);
  int& size = b.i[BULLET_PARAM];
  DrawEnemyBullet(b, Triangle, size * 0.04, BackSpin());
  if (size < 25) size += 1;
  SetBlend(0, 100);
}

// 33: a white disc growing to radius 30, drawn twice (the second a little
// ahead). It hits when the ship's centre is within its radius and is not
// used up by the hit.
void RunGrowingDisc(EntityRecord& b) {
  int& radius = b.i[BULLET_PARAM];
  if (radius < 30) radius += 1;
  const float x = b.f[REC_X], y = b.f[REC_Y];
  DrawCircle(TruncToInt(x), TruncToInt(y), radius, -1, 1);
  DrawCircle(TruncToInt(x + 0.5 * b.f[BULLET_VX]), TruncToInt(y + 0.5 * b.f[BULLET_VY]), radius, -1,
             1);
  const float dx = PlayerX - x, dy = PlayerY - y;
  if (std::sqrt(dx * dx + dy * dy) <= radius) PlayerHitFlag = 1;
}

// 38: chalk falling faster, shedding four crumbs sideways every 13 frames.
void RunSheddingChalk(EntityRecord& b) {
  DrawEnemyBullet(b, Chalk, 1.0, b.f[BULLET_ANGLE]);
  if (b.f[BULLET_VY] < 1.3) b.f[BULLET_VY] += 0.1;
  if (FrameCount % 13 == 0) {
    const float x = b.f[REC_X], y = b.f[REC_Y];
    FireEnemyBullet(kSlowPinkCrumb, x, y, 90, 170);
    FireEnemyBullet(kSlowPinkCrumb, x, y, 270, 170);
    FireEnemyBullet(kSlowPinkCrumb, x, y, 90, 180);
    FireEnemyBullet(kSlowPinkCrumb, x, y, 270, 180);
    b.f[BULLET_ANGLE] = 0;
  }
}

// 39: chalk that bursts into a ring of 40 crumbs somewhere below y 150, at
// the latest below y 250.
void RunBurstingChalk(EntityRecord& b) {
  DrawEnemyBullet(b, Chalk, 1.0, b.f[BULLET_ANGLE]);
  if (b.f[BULLET_VY] < 1.2) b.f[BULLET_VY] += 0.1;
  const float x = b.f[REC_X], y = b.f[REC_Y];
  if ((y > 150 && Rand(10) == 0) || y > 250) {
    for (int a = 0; a < 360; a += 9) FireEnemyBullet(kSlowPinkCrumb, x, y, static_cast<float>(a), 140);
    b.i[REC_ACTIVE] = 0;
  }
  if (FrameCount % 10 == 0) b.f[BULLET_ANGLE] = 0;
}

// 63: an eraser swinging sideways about the middle of the field.
void RunWeaver(EntityRecord& b) {
  DrawEnemyBullet(b, Eraser, 1.0, FrameSpin());
  float& x = b.f[REC_X];
  float& vx = b.f[BULLET_VX];
  x += 4 * vx;
  if (x > 290) vx -= 0.012;
  if (x < 290) vx += 0.012;
}

// 64: a crumb swinging wider and faster, sinking half a pixel a frame.
void RunFastWeaver(EntityRecord& b) {
  float& x = b.f[REC_X];
  float& vx = b.f[BULLET_VX];
  x += 4 * vx;
  DrawEnemyBullet(b, Crumb2, 1.0, FrameSpin());
  b.f[REC_Y] += 0.5;
  x += 7 * vx;
  if (x > 290) vx -= 0.038;
  if (x < 290) vx += 0.038;
  if (x > 290) vx -= 0.012;
  if (x < 290) vx += 0.012;
}

}  // namespace

void RunEnemyBulletKind(EntityRecord& b) {
  switch (b.i[BULLET_KIND]) {
    case 1: RunSpinningCrumb(b, Crumb1, 0.6); break;
    case 2: RunSpinningCrumb(b, Crumb2, 0.9); break;
    case 3: RunSpinningCrumb(b, Crumb3, 0.6); break;
    case 4:
    case 5: RunSpinningCrumb(b, Crumb4, 0.6); break;
    case 6: RunStraight(b, RedLead); break;
    case 7: RunStraight(b, YellowLead); break;
    case 8: RunStraight(b, BlueLead); break;
    case 9: RunStopTurnReaim(b); break;
    case 10: case 11: case 12: case 13: case 14: case 15: case 16: case 17: case 18: case 19:
    case 20: case 21: case 22: case 23: case 24: case 25: case 26: case 27: case 28: case 29:
    case 30: RunCurvingEraser(b); break;
    case 31: RunGrowingTriangle(b); break;
    case 32: DrawEnemyBullet(b, Shuriken, 1.0, BackSpin()); break;
    case 33: RunGrowingDisc(b); break;
    case 34:
    case 35:
    case 36:
    case 37: RunRocketPencil(b); break;
    case 38: RunSheddingChalk(b); break;
    case 39: RunBurstingChalk(b); break;
    case 40: RunSpinningCrumb(b, ThinCrumb1, 0.35); break;
    case 41: RunSpinningCrumb(b, ThinCrumb2, 0.35); break;
    case 42: RunSpinningCrumb(b, ThinCrumb3, 0.35); break;
    case 43: RunTurnAndDash(b); break;
    case 44: RunCrawlingLead(b); break;
    case 45: RunBoomerang(b); break;
    case 46: RunReversingCrumb(b, Crumb2); break;
    case 47: RunLongBoomerang(b); break;
    case 48: RunFastStartLead(b); break;
    case 49: RunReversingCrumb(b, Crumb4); break;
    case 50: RunBouncingCrumb(b); break;
    case 51: RunStraight(b, Shavings); break;
    case 52: RunDriftBackLead(b); break;
    case 53:
    case 54:
    case 55:
    case 56: RunSpawner(b); break;
    case 57: RunSideReversingCrumb(b, Crumb4, REC_X); break;
    case 58: RunSideReversingCrumb(b, Crumb2, REC_Y); break;
    case 59:
    case 60: RunFountain(b); break;
    case 61: RunHoldForRelease(b); break;
    case 62: RunHoldAndAim(b); break;
    case 63: RunWeaver(b); break;
    case 64: RunFastWeaver(b); break;
    default: break;  // unknown codes only move and hit; nothing is drawn
  }
}
