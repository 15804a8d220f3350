// Placeholder until the eraser tank lands.
#include "bosses/tank_boss.h"

EntityRecord TankBoss;
int TankBossFrame = 0;

void ResetTankBoss() {}
void UpdateTankBoss() {}
