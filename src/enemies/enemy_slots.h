// The enemy slot pool, spawning and the per-frame update shared by every kind.
#pragma once

#include "combat/entity_record.h"

constexpr int kEnemyCount = 180;
extern EntityRecord Enemies[kEnemyCount];

void SpawnEnemy(int x, int y, int kind);
void InitEnemySlot(int kind, int slot, int x, int y);
void UpdateEnemies();
// Every slot free: hit points -100, kind -1.
void ResetEnemySlots();
