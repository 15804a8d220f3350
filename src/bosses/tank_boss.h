// The stage 1 boss: the eraser tank.
#pragma once

#include "combat/entity_record.h"

extern EntityRecord TankBoss;
extern int TankBossFrame;  // the boss's own frame counter (read by its health gauge)

void ResetTankBoss();
void UpdateTankBoss();
