/*
 * Runs one stage frame. When StageNo is 6 or less, it updates and draws the playfield layers in a
 * fixed order. It then always draws the wipes, the boss warning, the side panels, the lives and
 * the boss gauges in kBossGaugeOrder, so these sit on top.
 */
#include "shell/stage_frame.h"

#include "bosses/boss_table.h"
#include "bosses/carrier_boss.h"
#include "bosses/last_boss.h"
#include "combat/effects.h"
#include "combat/enemy_bullets.h"
#include "enemies/enemy_slots.h"
#include "player/items.h"
#include "player/player_ship.h"
#include "player/player_shots.h"
#include "shell/game_state.h"
#include "stage/boss_gauge.h"
#include "stage/clear_tally.h"
#include "stage/hud.h"
#include "stage/scenery.h"
#include "stage/transitions.h"

void StageFrame() {
  if (StageNo <= 6) {
    DrawStageScenery();  // also starts and runs the stage's boss
    UpdatePlayerShots();
    UpdateItems();
    UpdateEnemies();
    UpdateSmoke();
    UpdateDebris();
    if (StageNo == 5) DrawCarrierOverlay();  // the opened carrier over the enemies
    UpdatePlayer();
    UpdateEnemyBullets();
    if (StageNo == 6 && StageTime > 620) UpdateLastBoss();
    if (FlashTimer < 600) DrawSlashFlash();
    if (BossTimeLimit >= 0) DrawBossLine();
    RunClearTally();
    if (StageTime < 330) DrawStageBanner();
  }

  DrawStageWipes();
  RunBossWarning();
  if (StageNo <= 6) DrawScoreAndGauge();
  DrawSidePanels();
  DrawLivesIcons();

  // Every listed boss gets a gauge call each frame, with its REC_ACTIVE value, its clock and its
  // gauge scale.
  for (int b : kBossGaugeOrder)
    DrawBossGauge(kBosses[b].record->i[REC_ACTIVE], *kBosses[b].clock, kBosses[b].gaugeScale);
}
