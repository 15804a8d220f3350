// The enemy bullet pool and all its bullet kinds.
//
// Where things live:
//   enemy_bullets.cpp          the pool, firing and the kind settings, the
//                              per-frame loop (move, behave, hit, bounds),
//                              BulletsToItems
//   enemy_bullet_kinds.cpp     the kind dispatch (every kind 1..64 listed
//                              there) and the plain kinds: crumbs, leads,
//                              curving erasers, triangle, shuriken, disc,
//                              chalk, thin crumbs, shavings, weavers
//   enemy_bullet_steered.cpp   kinds that brake, turn, dash, swing back or
//                              bounce: 9, 43..50, 52, 57, 58
//   enemy_bullet_launchers.cpp rocket pencils 34..37, spawners 53..56,
//                              fountains 59, 60, hold-and-release 61, 62
#pragma once

#include "combat/bullet_kinds.h"
#include "combat/entity_record.h"
#include "platform/platform.h"

// One enemy bullet: the shared record with the bullet fields below.
using EnemyBullet = EntityRecord;

constexpr int kEnemyBulletCount = 3000;
extern EnemyBullet EnemyBullets[kEnemyBulletCount];

// Fields of a bullet record beyond the shared ones (0 active, 3/4 box, 7/8 centre).
enum : int {
  BULLET_VX = 9,      // float; the bullet moves 4 x vx pixels a frame
  BULLET_VY = 10,     // float
  BULLET_ANGLE = 11,  // float; radians, but degrees for kinds 53, 54 and 59..62
  BULLET_KIND = 13,   // int, 1..64
  BULLET_AGE = 14,    // int, frames since firing
  BULLET_PARAM = 15,  // int, per kind; the firing angle truncated by default
};

// One bullet into the first free slot. angle in degrees (0 down, 90 left),
// negative: aimed at the player; speed in hundredths. Nothing when the pool is full.
void FireEnemyBullet(int kind, float x, float y, float angle, int speed);
// One bullet placed directly, without the kind settings: the first free slot
// gets kind, position, age 0, param int(angle), angle in radians, velocity
// (-sin, cos) x factor and a size x size box. Every field a bullet's kind or
// the frame loop reads is set, so nothing of the slot's last bullet survives.
// angle in degrees, never aimed. Nothing when the pool is full.
void PlaceEnemyBullet(int kind, float x, float y, float angle, int size, double factor);
// One frame of every bullet: move, behave, hit-test the ship, leave the field, draw.
void UpdateEnemyBullets();
// Every live bullet becomes a small slowly popping item, in slot order, and is freed.
void BulletsToItems();

// ---- shared by the bullet files ----

// The behaviour of one live bullet of its kind after this frame's move,
// drawing included. May free the bullet or fire new ones.
void RunEnemyBulletKind(EntityRecord& bullet);

// Kinds with timed phases (enemy_bullet_steered.cpp).
void RunStopTurnReaim(EntityRecord& b);                      // 9
void RunTurnAndDash(EntityRecord& b);                        // 43
void RunCrawlingLead(EntityRecord& b);                       // 44
void RunBoomerang(EntityRecord& b);                          // 45
void RunReversingCrumb(EntityRecord& b, ImageHandle image);  // 46, 49
void RunLongBoomerang(EntityRecord& b);                      // 47
void RunFastStartLead(EntityRecord& b);                      // 48
void RunBouncingCrumb(EntityRecord& b);                      // 50
void RunDriftBackLead(EntityRecord& b);                      // 52
// 57 (axisField REC_X) and 58 (REC_Y).
void RunSideReversingCrumb(EntityRecord& b, ImageHandle image, int axisField);
// Kinds that launch or lay other bullets (enemy_bullet_launchers.cpp).
void RunRocketPencil(EntityRecord& b);    // 34..37
void RunSpawner(EntityRecord& b);         // 53..56
void RunFountain(EntityRecord& b);        // 59, 60
void RunHoldForRelease(EntityRecord& b);  // 61
void RunHoldAndAim(EntityRecord& b);      // 62

// Truncation toward zero for positions and angles on their way to an int.
// Equal to a plain cast for every value an int can hold; NaN gives 0 and
// values beyond the int range saturate instead of being undefined.
inline int TruncToInt(float v) {
  if (v > -2147483648.0f && v < 2147483648.0f) return static_cast<int>(v);
  if (v >= 2147483648.0f) return 2147483647;
  if (v <= -2147483648.0f) return -2147483647 - 1;
  return 0;
}
inline int TruncToInt(double v) {
  if (v > -2147483649.0 && v < 2147483648.0) return static_cast<int>(v);
  if (v >= 2147483648.0) return 2147483647;
  if (v <= -2147483649.0) return -2147483647 - 1;
  return 0;
}

// Draws a bullet picture centred on the bullet's truncated position,
// transparent, not mirrored. angle in radians.
inline void DrawEnemyBullet(const EntityRecord& bullet, ImageHandle image, double scale,
                            double angle) {
  DrawImageRotated(TruncToInt(bullet.f[REC_X]), TruncToInt(bullet.f[REC_Y]), scale, angle, image, 1,
                   0);
}

// pi as the game's degree conversions use it.
constexpr double kBulletPi = 3.141592653589793;

// The bullet pictures and the rocket's launch sound, looked up once in the
// asset catalogue (the start-up loader fills the handles).
namespace bullet_art {
extern const ImageHandle& Crumb1;
extern const ImageHandle& Crumb2;
extern const ImageHandle& Crumb3;
extern const ImageHandle& Crumb4;
extern const ImageHandle& ThinCrumb1;
extern const ImageHandle& ThinCrumb2;
extern const ImageHandle& ThinCrumb3;
extern const ImageHandle& RedLead;
extern const ImageHandle& YellowLead;
extern const ImageHandle& BlueLead;
extern const ImageHandle& PurpleLead;
extern const ImageHandle& Eraser;
extern const ImageHandle& Triangle;
extern const ImageHandle& Shuriken;
extern const ImageHandle& Chalk;
extern const ImageHandle& Shavings;
extern const ImageHandle& RocketBody;
// Rocket pencils 1..4 (kinds 34..37), two cells each: 0 parked, 1 flying.
extern const ImageHandle* const Rockets[4];
extern const SoundHandle& MissileSound;
}  // namespace bullet_art
