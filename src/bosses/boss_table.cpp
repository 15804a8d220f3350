#include "bosses/boss_table.h"

#include "bosses/carrier_boss.h"
#include "bosses/fighter_boss.h"
#include "bosses/hover_boss.h"
#include "bosses/jet_pencil_boss.h"
#include "bosses/last_boss.h"
#include "bosses/tank_boss.h"
#include "shell/game_state.h"

namespace {

// The tank is aimed at wherever it stands, once it has driven in.
bool TankShootable() { return TankBoss.i[REC_ACTIVE] > 0 && TankBossFrame > 300; }
bool FighterShootable() {
  return StageNo == 2 && FighterBoss.i[REC_ACTIVE] > 0 && FighterBoss.i[FIGHTER_ARMED] == 1;
}
bool HoverShootable() { return StageNo == 3 && HoverBoss.i[REC_ACTIVE] > 0 && HoverBoss.i[HOVER_ARMED] == 1; }
bool JetPencilShootable() {
  return StageNo == 4 && JetPencilBoss.i[REC_ACTIVE] > 0 && JetPencilBoss.i[JET_VULNERABLE] == 1;
}
bool CarrierShootable() { return StageNo == 5 && CarrierBoss.i[REC_ACTIVE] > 0 && CarrierBossFrame > 300; }
bool LastBossShootable() { return StageNo == 6 && LastBoss.i[REC_ACTIVE] > 0 && LastBoss.i[LAST_BOSS_ARMED] != 0; }

}  // namespace

const BossEntry kBosses[kBossCount] = {
    {"tank", 1, &TankBoss, &TankBossFrame, kTankBossGaugeScale, ResetTankBoss, TankShootable},
    {"fighter", 2, &FighterBoss, &FighterBossFrame, kFighterBossGaugeScale, ResetFighterBoss, FighterShootable},
    {"hover", 3, &HoverBoss, &HoverBossFrame, kHoverBossGaugeScale, ResetHoverBoss, HoverShootable},
    {"jetpencil", 4, &JetPencilBoss, &JetPencilBossFrame, kJetPencilBossGaugeScale, ResetJetPencilBoss,
     JetPencilShootable},
    {"carrier", 5, &CarrierBoss, &CarrierBossFrame, kCarrierBossGaugeScale, ResetCarrierBoss, CarrierShootable},
    {"lastboss", 6, &LastBoss, &LastBossFrame, kLastBossGaugeScale, ResetLastBoss, LastBossShootable},
};
