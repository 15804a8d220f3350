// The enemy slot pool, spawning and the per-frame update shared by every kind.
#pragma once

#include "combat/entity_record.h"
#include "enemies/enemy_kind_list.h"

// An enemy is kept in the shared record layout; the fields below say what
// each slot field holds.
using EnemySlot = EntityRecord;

constexpr int kEnemyCount = 180;
extern EnemySlot Enemies[kEnemyCount];

// Fields of an enemy slot beyond the shared ones (hit points in field 0, box
// in 3/4, centre in 7/8).
enum : int {
  ENEMY_HP = 0,      // int: hit points and the slot's state (<= -100 free)
  ENEMY_VX = 9,      // float: x speed, or a number the kind keeps there
  ENEMY_VY = 10,     // float: y speed, or a number the kind keeps there
  ENEMY_ANGLE = 11,  // float: drawing angle (radians or degrees by kind)
  ENEMY_SCALE = 12,  // float: drawing scale, 1.0 at spawn
  ENEMY_KIND = 13,   // int: 0..27, -1 after a reset
  ENEMY_TIMER = 14,  // int: the kind's frame counter or phase
  ENEMY_AUX = 15,    // int: a further per-kind value
  ENEMY_ALPHA = 17,  // int: blend parameter of the fading draw, 255 at spawn
};

// Hit points at or below which a slot is free.
constexpr int kEnemyFree = -100;

// The first free slot from 0 up gets InitEnemySlot; nothing when all are busy.
void SpawnEnemy(int x, int y, int kind);
// Sets up the given slot for a kind from the kind's row (enemy_kinds.h).
// Fields the row leaves unset keep the values of the slot's previous
// occupant; an unknown kind sets only the position, alpha, kind, scale and
// angle (so a free slot stays free).
void InitEnemySlot(int kind, int slot, int x, int y);
// One frame of the whole pool: each occupied slot runs its kind, then takes
// the player's shots.
void UpdateEnemies();
// Every slot free: hit points -100, kind -1.
void ResetEnemySlots();
