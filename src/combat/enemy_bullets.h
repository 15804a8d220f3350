// The enemy bullet pool and all its bullet kinds.
#pragma once

#include "combat/entity_record.h"

constexpr int kEnemyBulletCount = 3000;
extern EntityRecord EnemyBullets[kEnemyBulletCount];

// One bullet into the first free slot. angle in degrees (0 down, 90 left),
// negative: aimed at the player; speed in hundredths. Nothing when the pool is full.
void FireEnemyBullet(int kind, float x, float y, float angle, int speed);
// One frame of every bullet: move, behave, hit-test the ship, leave the field, draw.
void UpdateEnemyBullets();
// Every live bullet becomes a small slowly popping item, in slot order, and is freed.
void BulletsToItems();
