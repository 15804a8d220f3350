/*
 * Fills the six-entry boss table, binding each boss's record, clock, gauge constant and reset
 * function to a local shootable test and a picture list. The tests read REC_ACTIVE as hit points,
 * so a beaten boss at 0 stops being a target. All but the tank also require StageNo to match.
 * Fighter, hover, jet pencil and last boss then check a flag their scripts set, while tank and
 * carrier wait for their clock to pass 300. The picture arrays become std::span views, so each
 * entry carries its list's length with no count kept by hand.
 */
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
// The fighter also flies through stage 1, so the StageNo test keeps the bot from aiming at it
// there.
bool FighterShootable() {
  return StageNo == 2 && FighterBoss.i[REC_ACTIVE] > 0 && FighterBoss.i[FIGHTER_ARMED] == 1;
}
bool HoverShootable() { return StageNo == 3 && HoverBoss.i[REC_ACTIVE] > 0 && HoverBoss.i[HOVER_ARMED] == 1; }
bool JetPencilShootable() {
  return StageNo == 4 && JetPencilBoss.i[REC_ACTIVE] > 0 && JetPencilBoss.i[JET_VULNERABLE] == 1;
}
// The carrier's fly-in runs over clock 1..300, so it becomes a target only once it has arrived.
bool CarrierShootable() { return StageNo == 5 && CarrierBoss.i[REC_ACTIVE] > 0 && CarrierBossFrame > 300; }
// Any nonzero LAST_BOSS_ARMED counts here, unlike the == 1 tests of the other flags.
bool LastBossShootable() { return StageNo == 6 && LastBoss.i[REC_ACTIVE] > 0 && LastBoss.i[LAST_BOSS_ARMED] != 0; }

// The picture groups.
constexpr const char* kTankPictures[] = {
    "media\\ケシゴム戦車・斜め全体.bmp",
    "media\\ケシゴム戦車・本体.bmp",
    "media\\ケシゴム戦車・ウイング.bmp",
    "media\\ケシゴム戦車・キャタピラ後ろ.bmp",
    "media\\ケシゴム戦車・キャタピラ前.bmp",
    "media\\敵シャーペン.bmp",
    "media\\エンピツ削り.bmp",
    "media\\ケシゴム戦車・絵.bmp",
};
// The ruler fighter (stage 2 boss, also flying through stage 1).
constexpr const char* kFighterPictures[] = {
    "media\\物差し戦闘機・上面全体.png",
    "media\\物差し戦闘機・上面全体スカル.png",
    "media\\エンピツ削り.bmp",
};
constexpr const char* kHoverPictures[] = {
    "media\\黒板消しホバー戦車(本体).bmp",
    "media\\三角定規その１.bmp",
    "media\\三角定規その１透過.bmp",
    "media\\黒板消しホバー戦車(フタ).bmp",
    "media\\黒板消しホバー戦車(フタ2).bmp",
    "media\\エンピツ削り.bmp",
    "media\\ミニケシゴム.bmp",
    "media\\敵シャーペン.bmp",
};
constexpr const char* kJetPencilPictures[] = {
    "media\\音速ジェット鉛筆(主軸).bmp",
    "media\\音速ジェット鉛筆(上翼).bmp",
    "media\\音速ジェット鉛筆(下翼).bmp",
    "media\\音速ジェット鉛筆(上翼透過).bmp",
    "media\\音速ジェット鉛筆(下翼透過).bmp",
    "media\\敵シャーペン.bmp",
    "media\\代え芯ケース.bmp",
    "media\\音速ジェット鉛筆(消しゴム付エンピツ).bmp",
    "media\\三角定規その１.bmp",
    "media\\音速三角定規その１透過.bmp",
};
constexpr const char* kCarrierPictures[] = {
    // the lid opening, closed first
    "media\\航空母艦筆箱・仮.png",
    "media\\航空母艦筆箱・開①.png",
    "media\\航空母艦筆箱・開②.png",
    "media\\航空母艦筆箱・開③.png",
    "media\\航空母艦筆箱・開④.png",
    "media\\消しゴムノーマル.bmp",
    "media\\修正テープスカル.bmp",
    "media\\修正テープ.bmp",
    "media\\修正液.bmp",
    "media\\殺戮殲滅ケシゴム(本体).bmp",
};
constexpr const char* kLastBossPictures[] = {
    "media\\殺戮殲滅ケシゴム(本体).bmp",
    "media\\三角定規その１.bmp",
    "media\\三角定規その１透過.bmp",
    "media\\敵シャーペン.bmp",
    "media\\ミニケシゴム.bmp",
};

}  // namespace

// Each entry's stage is its index plus 1. kBossResetOrder and kBossGaugeOrder hold indices into
// this array, so reordering entries changes both orders.
const BossEntry kBosses[kBossCount] = {
    {"tank", 1, &TankBoss, &TankBossFrame, kTankBossGaugeScale, ResetTankBoss, TankShootable, kTankPictures},
    {"fighter", 2, &FighterBoss, &FighterBossFrame, kFighterBossGaugeScale, ResetFighterBoss, FighterShootable,
     kFighterPictures},
    {"hover", 3, &HoverBoss, &HoverBossFrame, kHoverBossGaugeScale, ResetHoverBoss, HoverShootable, kHoverPictures},
    {"jetpencil", 4, &JetPencilBoss, &JetPencilBossFrame, kJetPencilBossGaugeScale, ResetJetPencilBoss,
     JetPencilShootable, kJetPencilPictures},
    {"carrier", 5, &CarrierBoss, &CarrierBossFrame, kCarrierBossGaugeScale, ResetCarrierBoss, CarrierShootable,
     kCarrierPictures},
    {"lastboss", 6, &LastBoss, &LastBossFrame, kLastBossGaugeScale, ResetLastBoss, LastBossShootable,
     kLastBossPictures},
};
