// The state the stage boss tests start from: a fresh game standing at the
// moment the boss is called.
#pragma once

#include "combat/entity_record.h"
#include "enemies/enemy_slots.h"
#include "player/player_ship.h"
#include "shell/game_state.h"

// The ship at its start, no enemies, bullets, debris or smoke on the field,
// the boss at its reset (`resetBoss`), the warning banner running, no flash,
// tally or stage exit under way, no score, no time limit yet and the damage
// counter at 4. Items and anything a boss keeps besides are left to the test.
inline void StandAtBossCall(int stage, int stageTime, void (*resetBoss)()) {
  InitPlayer();
  ResetEnemySlots();
  ResetPools();
  resetBoss();
  StageNo = stage;
  StageTime = stageTime;
  FrameCount = 1;
  Score = 0;
  ScoreGauge = 0;
  PlayerHitFlag = 0;
  TransitionTimer = 500;  // the warning banner is running
  FlashTimer = 600;
  ClearTimer = 3000;
  StageExitTimer = 0;
  BossTimeLimit = -1;
  BossDamage = 4;
}
