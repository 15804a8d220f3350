// State of the stage 2 and stage 3 mid-bosses kept outside their slot,
// cleared when the mid-boss is created.
#pragma once

#include "shell/game_state.h"

// The stage 2 gunship's turret direction in degrees (0 straight down).
extern int MidBoss2TurretAngle;

// The stage 3 walker: its attack pattern (0, 10 or 20) and, per leg in the
// order upper right, upper left, lower right, lower left, the foot height and
// the hip angle.
extern int WalkerPattern;
extern int WalkerFootY[4];
extern int WalkerHipAngle[4];

// True once the stage's mid-boss has been shot down: it sets BulletRelease
// as it goes (and a mid-boss's arrival clears it), so the waves that follow
// a mid-boss ask this.
inline bool MidBossGone() { return BulletRelease > 0; }
