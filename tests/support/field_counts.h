// What is in play on the field, counted as the game's own loops count it:
// any slot whose state is not zero.
#pragma once

#include "combat/enemy_bullets.h"
#include "player/items.h"

inline int CountLiveEnemyBullets() {
  int n = 0;
  for (const auto& b : EnemyBullets) n += b.i[REC_ACTIVE] != 0 ? 1 : 0;
  return n;
}

inline int CountLiveItems() {
  int n = 0;
  for (int k = 0; k < kItemCount; ++k) n += ItemActive[k] != 0 ? 1 : 0;
  return n;
}
