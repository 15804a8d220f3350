// The state a movie checks: one changed field of each part changes the
// hash and names that part alone; a copy of the state puts it back exactly.
#include "replay/game_state_parts.h"

#include <gtest/gtest.h>

#include "bosses/carrier_boss.h"
#include "bosses/fighter_boss.h"
#include "bosses/hover_boss.h"
#include "bosses/jet_pencil_boss.h"
#include "bosses/last_boss.h"
#include "bosses/tank_boss.h"
#include "combat/effects.h"
#include "combat/enemy_bullets.h"
#include "enemies/enemy_slots.h"
#include "platform/platform.h"
#include "play/play_harness.h"
#include "player/items.h"
#include "player/player_ship.h"
#include "player/player_shots.h"
#include "shell/game_loop.h"
#include "shell/game_state.h"
#include "support/headless_fixture.h"

namespace {

using replay::DigestState;
using replay::StateDigest;

// Each test runs under HeadlessTest's set-up and tear-down; this fixture adds nothing of its own.
class GameStatePartsTest : public HeadlessTest {};

// One row of kChanges: a label printed when an expectation fails, the part index the change must
// disturb, and the change itself.
struct FieldChange {
  const char* field;
  // A replay::PART_* index; the first test compares it against every p from 0 to kStatePartCount -
  // 1.
  int part;
  // A captureless lambda, so each row can hold it as a plain function pointer.
  void (*change)();
};

// One field of each part, changed the way play changes it.
const FieldChange kChanges[] = {
    {"Score", replay::PART_SCORE, [] { Score += 10; }},
    {"StageTime", replay::PART_STAGE, [] { StageTime += 1; }},
    {"FrameCount", replay::PART_STAGE, [] { FrameCount += 1; }},
    {"the ship's x", replay::PART_PLAYER, [] { PlayerX += 0.5f; }},
    {"LastHitMs", replay::PART_PLAYER, [] { LastHitMs += 16; }},
    {"a shot's y", replay::PART_SHOTS, [] { PlayerShots[7].f[REC_Y] -= 12.0f; }},
    {"a stale field of the last enemy slot", replay::PART_ENEMIES,
     [] { Enemies[kEnemyCount - 1].i[17] ^= 1; }},
    {"the last bullet's x", replay::PART_BULLETS,
     [] { EnemyBullets[kEnemyBulletCount - 1].f[REC_X] += 1.0f; }},
    {"BulletRelease", replay::PART_BULLETS, [] { BulletRelease += 1; }},
    {"the last item's kind", replay::PART_ITEMS, [] { ItemKind[kItemCount - 1] += 1; }},
    {"a smoke puff", replay::PART_EFFECTS, [] { SmokePuffs[3].f[REC_X] += 1.0f; }},
    {"the tank's clock", replay::PART_TANK_BOSS, [] { TankBossFrame += 1; }},
    {"the fighter's turret", replay::PART_FIGHTER_BOSS, [] { FighterTurretB.angle += 1; }},
    {"the hover tank's velocity", replay::PART_HOVER_BOSS, [] { HoverBoss.f[9] += 0.25f; }},
    {"the jet pencil's fold", replay::PART_JET_PENCIL_BOSS, [] { JetPencilFold += 0.01f; }},
    {"a carrier unit", replay::PART_CARRIER_BOSS, [] { CarrierUnits[kCarrierUnitCount - 1].i[0] += 1; }},
    {"the last boss's orbit", replay::PART_LAST_BOSS, [] { LastBossOrbit += 1; }},
    {"TransitionTimer", replay::PART_STAGE_FLOW, [] { TransitionTimer -= 1; }},
    {"the pause debounce", replay::PART_STAGE_FLOW, [] { PauseDebounce -= 1; }},
    {"the chance generator", replay::PART_CHANCE, [] { Rand(99); }},
};

// The changes pile up on one started game without any reset, so each round takes its own before
// digest and judges only its own change.
TEST_F(GameStatePartsTest, OneChangedFieldOfEachPartChangesTheHashAndOnlyThatPartsDigest) {
  play::StartGame(1, 0);
  for (const FieldChange& c : kChanges) {
    const StateDigest before = DigestState();
    c.change();
    const StateDigest after = DigestState();
    // The whole hash must move even when the change is one bit, as with the enemy slot's field
    // toggled by XOR 1.
    EXPECT_NE(before.whole, after.whole) << c.field;
    // For each part, its digest must differ exactly when p is the changed part, so a change
    // leaking into a second part fails just as a change the right part misses does.
    for (int p = 0; p < replay::kStatePartCount; ++p)
      EXPECT_EQ(before.parts[p] != after.parts[p], p == c.part)
          << c.field << " in " << replay::StatePartName(p);
  }
}

TEST_F(GameStatePartsTest, EveryPartHasANameAndTheHashIsTheSameForTheSameState) {
  // Every index in range must map to a real name, not the fallback string.
  for (int p = 0; p < replay::kStatePartCount; ++p) EXPECT_STRNE(replay::StatePartName(p), "unknown part");
  play::StartGame(3, 9880);
  // Two digests with nothing run between them must agree, so taking a digest does not disturb
  // anything it hashes.
  EXPECT_EQ(DigestState().whole, DigestState().whole);
}

TEST_F(GameStatePartsTest, ACopyOfTheStatePutsItBackExactly) {
  play::StartGame(2, 100);
  std::vector<uint8_t> copy;
  // The copy holds the state just after StartGame(2, 100), and the hash below is taken from that
  // same state.
  replay::CopyStateOut(copy);
  // The copy's length must equal StateBytes(), the size CopyStateIn later compares against.
  EXPECT_EQ(copy.size(), replay::StateBytes());
  const uint64_t hash = DigestState().whole;
  // Every change but the chance generator's is applied at once, so one restore must undo all the
  // other parts together.
  for (const FieldChange& c : kChanges)
    if (c.part != replay::PART_CHANCE) c.change();
  // An ASSERT, because if the changes left the hash where it was, the restore check below would
  // prove nothing.
  ASSERT_NE(DigestState().whole, hash);
  ASSERT_TRUE(replay::CopyStateIn(copy));
  EXPECT_EQ(DigestState().whole, hash);
  // A copy of another size is refused and changes nothing.
  copy.pop_back();
  Score = 5;
  EXPECT_FALSE(replay::CopyStateIn(copy));
  EXPECT_EQ(Score, 5);
}

// Fields a game leaves behind, even ones StartGame does not set, must return to the program's
// first values, and the timers and stage must come back as 3000, 600 and 0.
TEST_F(GameStatePartsTest, TheProgramStartStateHasTheValuesTheProgramStartsWith) {
  play::StartGame(3, 9880);
  HoverBoss.f[9] = 3.5f;  // a velocity left by a fight
  FrameCount = 1234;
  Enemies[5].i[12] = 77;
  replay::RestoreProgramStartState();
  EXPECT_EQ(HoverBoss.f[9], 0.0f);
  EXPECT_EQ(FrameCount, 0);
  EXPECT_EQ(Enemies[5].i[12], 0);
  EXPECT_EQ(TransitionTimer, 3000);
  EXPECT_EQ(FlashTimer, 600);
  EXPECT_EQ(StageNo, 0);
}

}  // namespace
