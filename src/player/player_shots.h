// The player's shots and the one hit rule every target applies to them.
#pragma once

#include "combat/entity_record.h"

constexpr int kPlayerShotCount = 20;
extern EntityRecord PlayerShots[kPlayerShotCount];

void UpdatePlayerShots();
// Sets up all 20 slots as free shots (called by InitPlayer).
void ResetPlayerShots();
// The hit rule: while the target's hit points (field 0) are > 0, every live
// shot overlapping it costs it the shot's damage, is used up, raises the gauge
// by 1 and pays the gauge score `scoreSteps` times, with the hit sound.
// Returns the number of shots that hit.
int TakeShotHits(EntityRecord& target, int scoreSteps = 1);
