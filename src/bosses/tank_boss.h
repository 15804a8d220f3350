// The stage 1 boss: the eraser tank. It rolls in after a cut-in picture,
// fights in three forms chosen by its hit points, and hands the game over to
// stage 2 after a long burning death.
#pragma once

#include "combat/entity_record.h"

// Fields of the tank's record beyond the shared ones (0 hit points, 3/4 box,
// 7/8 centre).
enum : int {
  TANK_VX = 9,       // float: the body moves vx x 0.1 per frame
  TANK_VY = 10,      // float: vy x 0.1, plus vy x 0.8 while diving or climbing
  TANK_DEATH = 15,   // int: frames since the death sequence began
  TANK_ALPHA = 17,   // int: drawing opacity; falls far below 0 while dying
};

// One mechanical-pencil gun: x as a float, y as an int.
struct TankGun {
  float x;
  int y;
};

// The health gauge's constant for this boss (full hit points give a gauge
// about 456 pixels high).
inline constexpr int kTankBossGaugeScale = 6514;

extern EntityRecord TankBoss;
extern int TankBossFrame;       // the script clock (also read by the health gauge)
extern int TankSharpenerAngle;  // degrees; the base angle of most sharpener patterns
extern int TankTreadTilt;       // front tread tilt in sixths of a degree
extern int TankGunAngle;        // rotation of both guns in degrees (gun B mirrored)
extern TankGun TankGunA, TankGunB;
extern int TankSpread;          // how far the parts are pushed apart while dying
extern int TankGunCycle;        // frame counter of the second form

// The tank as it waits at a game's start.
void ResetTankBoss();
// One frame: draw, move, fire, take hits, die, hand over.
void UpdateTankBoss();
