/*
 * Storage for the mid-boss state kept outside the enemy slots.
 */
#include "enemies/midboss_state.h"

int MidBoss2TurretAngle = 0;
int WalkerPattern = 0;
int WalkerFootY[4] = {};
int WalkerHipAngle[4] = {};
