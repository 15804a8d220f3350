// The last boss: the giant eraser of the last stage, flanked by two
// mechanical pencils and two pairs of swinging triangle rulers. After a fast
// fly-by it enters from the left, drifts at the top of the field and fights
// in two forms; beaten, it hands the game over to the ending.
#pragma once

#include "combat/entity_record.h"

// Fields of the boss's record beyond the shared ones (0 hit points, 3/4 box,
// 7/8 centre).
enum : int {
  LAST_BOSS_VX = 9,          // float: the drift moves x by vx x 0.1 per frame
  LAST_BOSS_VY = 10,         // float: and y by vy x 0.1
  LAST_BOSS_ARM_SCALE = 12,  // float: scale of the ruler arms
  LAST_BOSS_DEATH = 15,      // int: frames since the defeat
  LAST_BOSS_ARMED = 16,      // int: 1 once shots can hurt it
  LAST_BOSS_ALPHA = 17,      // int: opacity of the limbs; falls far below 0 while dying
};

extern EntityRecord LastBoss;
extern int LastBossPhase;   // the phase counter that drives everything
extern int LastBossFrame;   // frames since the boss was first run (read by the health gauge)
extern int LastBossSpiral;  // turning counter of the twin spiral pattern
extern int LastBossOrbit;   // orbit angle of the mini erasers in degrees; -360 at the reset

// The health gauge's constant for this boss.
inline constexpr int kLastBossGaugeScale = 3040;

// The boss as it waits at a game's start.
void ResetLastBoss();
// One frame: draw, move, fire, die, hand over, take hits.
void UpdateLastBoss();
