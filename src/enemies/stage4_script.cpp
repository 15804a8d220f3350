// Stage 4: the schedule of its enemies and the start of its music. The clock
// moves first: everything keys on t, the StageTime after this frame's step.
// Rows that meet at one t spawn in the order written, which fixes their
// slots. The stage track is faded and stopped by the stage's boss, which
// also adds steps of its own to the clock.
#include "enemies/enemy_slots.h"
#include "enemies/midboss_state.h"
#include "enemies/script_verbs.h"
#include "enemies/stage_scripts.h"
#include "platform/platform.h"
#include "shell/asset_loading.h"
#include "shell/assets.h"
#include "shell/game_state.h"

namespace {

const SoundHandle& Stage4Track() { return AssetSound(kStage4Track); }

// A pair of mechanical pencils parking at the top of the field.
void PencilPair(int x1, int x2) {
  SpawnEnemy(x1, -40, kMechanicalPencil);
  SpawnEnemy(x2, -40, kMechanicalPencil);
}

// Eight mechanical pencils across the field, from the centre outward.
void EightPencils() {
  for (int x : {290, 290, 360, 220, 430, 150, 500, 80}) SpawnEnemy(x, -40, kMechanicalPencil);
}

// A line of twelve homing mini erasers, one every 10 frames: from the left
// when `fromLeft`, else from the right.
void MiniEraserLine(int t, int first, bool fromLeft) {
  const int i = (t - first) / 10;
  if (t < first || (t - first) % 10 != 0 || i > 11) return;
  SpawnEnemy(fromLeft ? 70 + 40 * i : 510 - 40 * i, -50, kHomingMiniEraser);
}

// The bonus wave while the mid-boss is gone: ten plain erasers across.
void TenErasers() {
  for (int x = 70; x <= 520; x += 50) SpawnEnemy(x, -80, kPlainEraser);
}

// The schedule up to the mid-boss. False when a spawn that ends the frame
// found no free slot.
bool OpeningAndApproach(int t) {
  // Mechanical pencils, plain erasers and homing mini erasers.
  if (t == 200 || t == 1500 || t == 1700) PencilPair(360, 220);
  if (t == 450 || t == 1550) PencilPair(430, 150);
  if (t == 500 || t == 1600) PencilPair(360, 220);
  if (t == 550 || t == 1650) PencilPair(500, 80);
  if (t == 100 || t == 150 || t == 200) SpawnEnemy(290, -80, kPlainEraser);
  if (Within(t, 50, 500) && t % 30 == 0) {
    SpawnEnemy(530, -80, kHomingMiniEraser);
    SpawnEnemy(50, -80, kHomingMiniEraser);
  }
  if (t == 350 || t == 400 || t == 450) {
    SpawnEnemy(80, -80, kPlainEraser);
    SpawnEnemy(500, -80, kPlainEraser);
  }
  if (t == 500) SpawnEnemy(290, -80, kSpinningPencil);

  // Staplers and eraser columns down each side.
  if (t == 800) SpawnEnemy(370, -40, kStapler);
  if (t == 1100) SpawnEnemy(210, -40, kStapler);
  if (Within(t, 900, 1200) && t % 20 == 0) SpawnEnemy(80, -80, kPlainEraser);
  if (Within(t, 1250, 1550) && t % 20 == 0) SpawnEnemy(500, -80, kPlainEraser);

  // Lines of mini erasers, the tape turret and the sharpeners.
  MiniEraserLine(t, 1540, true);
  MiniEraserLine(t, 1680, false);
  MiniEraserLine(t, 2060, true);
  MiniEraserLine(t, 2110, false);
  if (t == 1800 && !SpawnOrEndFrame(290, -40, kTapeTurret)) return false;
  if (t == 2100 && !SpawnOrEndFrame(290, -80, kPencilSharpener)) return false;
  if (t == 2170) {
    SpawnEnemy(100, -80, kPencilSharpener);
    SpawnEnemy(480, -80, kPencilSharpener);
  }

  // Hopping mini erasers, two from each side, then swarms from the centre.
  if (Within(t, 2300, 2700) && t % 40 == 0) {
    for (int x : {100, 480, 100, 480}) SpawnEnemy(x, -80, kHoppingMiniEraser);
  }
  if (Within(t, 2700, 3100) && t % 60 == 0) {
    SpawnEnemy(270, -80, kPlainEraser);
    SpawnEnemy(310, -80, kPlainEraser);
    SpawnEnemy(40, -80, kHoppingMiniEraser);
    SpawnEnemy(540, -80, kHoppingMiniEraser);
  }
  if (t == 3150 || t == 3160 || t == 3170 || t == 3180) {
    for (int k = 0; k < 9; ++k) SpawnEnemy(290, -80, kHoppingMiniEraser);
  }

  // The winged mid-boss rises from below the screen.
  if (t == 3270) SpawnEnemy(290, 800, kWingedMidBoss);
  return true;
}

// The schedule after the mid-boss. False when a spawn that ends the frame
// found no free slot.
bool RunUpToTheBoss(int t) {
  if (t == 6300 && !SpawnOrEndFrame(290, -80, kPencilBundle)) return false;
  if (t == 6400 || t == 6450 || t == 6500 || t == 6550) {
    SpawnEnemy(290, -80, kHoppingMiniEraser);
    SpawnEnemy(290, -80, kHoppingMiniEraser);
  }

  // Diving erasers in a widening V (the one at 289 is the stage's own).
  if (t == 6800 && !SpawnOrEndFrame(290, -80, kDivingEraser)) return false;
  if (t == 6850) {
    SpawnEnemy(340, -80, kDivingEraser);
    SpawnEnemy(240, -80, kDivingEraser);
  }
  if (t == 6900) {
    SpawnEnemy(390, -80, kDivingEraser);
    SpawnEnemy(289, -80, kDivingEraser);
  }
  if (t == 6950) {
    SpawnEnemy(440, -80, kDivingEraser);
    SpawnEnemy(140, -80, kDivingEraser);
  }

  // The last stretch: hopping mini erasers down the centre, rows of
  // mechanical pencils and random plain erasers.
  if (Within(t, 7100, 9000) && t % 40 == 0) SpawnEnemy(290, -80, kHoppingMiniEraser);
  if (t == 7320) SpawnEnemy(290, -40, kMechanicalPencil);
  if (t == 7400) PencilPair(360, 220);
  if (t == 7430) PencilPair(430, 150);
  if (t == 7460) PencilPair(500, 80);
  if (t == 7700 || t == 8300 || t == 8500) EightPencils();
  if (Within(t, 7100, 8900) && t % 80 == 0) SpawnEnemy(200 + Rand(180), -80, kPlainEraser);
  if (Within(t, 7700, 8900) && t % 140 == 0) SpawnEnemy(80 + 70 * Rand(6), -40, kMechanicalPencil);
  return true;
}

}  // namespace

void RunStage4Script() {
  StageTime += 1;
  const int t = StageTime;
  if (t == 50) {
    PlaySound(Stage4Track(), 3, 1);
    SetSoundVolume(255, Stage4Track());
  }
  if (!OpeningAndApproach(t)) return;
  // Bonus waves while the mid-boss is gone, up to the bundle at 6300.
  if (Within(t, 3270, 6300) && MidBossGone() && t % 50 == 0) TenErasers();
  RunUpToTheBoss(t);
}
