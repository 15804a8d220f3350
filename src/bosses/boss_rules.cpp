/*
 * Shared boss bookkeeping on global state: BeginBossBattle arms the limit, TickBossTimeLimit
 * counts it down on every 60th frame, and CountStageExit switches stage on its 80th call.
 */
#include "bosses/boss_rules.h"

#include "combat/entity_record.h"
#include "shell/game_state.h"

void BeginBossBattle(int seconds) {
  BossTimeLimit = seconds;
  BossDamage = 0;
}

void TickBossTimeLimit(int& hitPoints, SoundHandle music) {
  if (FrameCount % 60 != 0) return;
  if (BossTimeLimit == 1) {
    hitPoints = 0;
    ResetPools();
    if (music >= 0) StopSound(music);
    BossTimeLimit = 0;
  }
  // Skipped once the limit is 0 or the boss is dead.
  if (BossTimeLimit > 0 && hitPoints > 0) BossTimeLimit -= 1;
}

void CountStageExit(int nextStage) {
  StageExitTimer += 1;
  if (StageExitTimer == 80) {
    StageNo = nextStage;
    StageTime = -60;
    StageExitTimer = 0;
  }
}
