// The words the stage scripts are written in: windows of the stage clock,
// lists of times, and the spawn that can end a frame's schedule.
#pragma once

#include <initializer_list>

#include "enemies/enemy_slots.h"

// t lies in first..last, both included.
inline bool Within(int t, int first, int last) { return t >= first && t <= last; }

// t is one of the times listed.
inline bool OneOf(int t, std::initializer_list<int> times) {
  for (int time : times)
    if (t == time) return true;
  return false;
}

// One of the big single entries: false, and nothing spawned, when every slot
// is taken; the script then spawns nothing more in this frame.
inline bool SpawnOrEndFrame(int x, int y, int kind) {
  for (const EnemySlot& e : Enemies) {
    if (e.i[ENEMY_HP] <= kEnemyFree) {
      SpawnEnemy(x, y, kind);
      return true;
    }
  }
  return false;
}
