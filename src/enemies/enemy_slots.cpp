// Placeholder until the enemy slots land.
#include "enemies/enemy_slots.h"

EntityRecord Enemies[kEnemyCount];

void SpawnEnemy(int, int, int) {}
void InitEnemySlot(int, int, int, int) {}
void UpdateEnemies() {}
void ResetEnemySlots() {
  for (EntityRecord& e : Enemies) {
    e.i[0] = -100;
    e.i[13] = -1;
  }
}
