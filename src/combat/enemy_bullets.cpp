// Placeholder until the bullet kinds land.
#include "combat/enemy_bullets.h"

EntityRecord EnemyBullets[kEnemyBulletCount];

void FireEnemyBullet(int, float, float, float, int) {}
void UpdateEnemyBullets() {}
void BulletsToItems() {}
