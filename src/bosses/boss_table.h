// The six bosses in one table, in stage order: everything that lists the
// bosses (a game's reset, the health gauges, the stage bot, the benchmark's
// boss scenes, the start-up loader's picture groups) reads them from here, so no list is kept by hand and none can
// forget one.
#pragma once

#include <span>

#include "combat/entity_record.h"

struct BossEntry {
  const char* name;      // the benchmark's scene name
  int stage;             // the StageNo its battle is fought in (6: the last stage)
  EntityRecord* record;  // hit points in field 0, centre in 7/8
  int* clock;            // the script clock (the health gauge reads it)
  int gaugeScale;        // the health gauge's constant
  void (*reset)();       // as it waits at a game's start
  // True while the battle is on and shots can hurt it: what the stage bot
  // aims at.
  bool (*shootable)();
  // Its pictures, as the start-up loader loads them (in this order).
  std::span<const char* const> pictures;
};

inline constexpr int kBossCount = 6;
// Stage 1, 2, 3, 4, 5, then the last stage's.
extern const BossEntry kBosses[kBossCount];

// The two orders the game keeps, as indices into kBosses. A game resets the
// bosses in the order stage 1, 2, 3, 5, last, 4; the gauges draw in the
// order stage 1, 2, 3, 4, last, 5 (each over the one before).
inline constexpr int kBossResetOrder[kBossCount] = {0, 1, 2, 4, 5, 3};
inline constexpr int kBossGaugeOrder[kBossCount] = {0, 1, 2, 3, 5, 4};
