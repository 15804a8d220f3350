// Stage 5: the schedule of its enemies, its music, and the stage clock.
// The clock steps first and every row keys on the new value t; rows that
// meet at one t spawn in the order written, which fixes their slots. Most
// kinds of the earlier stages come back, the eraser tank mid-boss among them
// (it holds the clock while it fights, so everything from 2281 on waits for
// it); then the track stops and the boss warning starts. The carrier itself
// is started by the scenery.
#include "enemies/enemy_slots.h"
#include "enemies/script_verbs.h"
#include "enemies/stage_scripts.h"
#include "platform/platform.h"
#include "shell/asset_loading.h"
#include "shell/assets.h"
#include "shell/game_state.h"

namespace {

const SoundHandle& Stage5Track() {
  static const SoundHandle& track = AssetSound(kStage5Track);
  return track;
}

// Seven erasers across the field, the middle three close together.
void SevenErasers() {
  for (int x : {70, 135, 250, 290, 330, 445, 510}) SpawnEnemy(x, -50, kPlainEraser);
}

// The four lines of mini erasers that cross the field from side to side
// over 1540..1780. Lines due in the same frame take turns by their step i.
void MiniEraserLines(int t) {
  for (int i = 0; i <= 11; ++i) {
    if (t == 1540 + 10 * i) SpawnEnemy(70 + 40 * i, -50, kHomingMiniEraser);
    if (t == 1600 + 10 * i) SpawnEnemy(510 - 40 * i, -50, kHomingMiniEraser);
    if (t == 1630 + 10 * i) SpawnEnemy(70 + 40 * i, -50, kHomingMiniEraser);
    if (t == 1670 + 10 * i) SpawnEnemy(510 - 40 * i, -50, kHomingMiniEraser);
  }
}

// False when a single entry found no slot (the frame's schedule ends there).
bool SpawnScheduled(int t) {
  // The opening: sharpeners, erasers and two small tanks.
  if (t == 80) {
    for (int x : {100, 300, 500}) SpawnEnemy(x, -80, kPencilSharpener);
  }
  if (t == 320) {
    SpawnEnemy(200, -80, kPencilSharpener);
    SpawnEnemy(400, -80, kPencilSharpener);
  }
  if (OneOf(t, {400, 450, 500})) SevenErasers();
  if (t == 560) SpawnEnemy(195, -60, kSmallTank);
  if (t == 640) SpawnEnemy(385, -60, kSmallTank);

  // Large fighters from either side, then emplacements and mini eraser lines.
  if (t == 850) SpawnEnemy(-110, 220, kLargeFighter);
  if (t == 1110) SpawnEnemy(690, 220, kLargeFighter);
  if (t == 1600 || t == 1700) {
    SpawnEnemy(670, 50, kGunEmplacement);
    SpawnEnemy(-90, 50, kGunEmplacement);
  }
  MiniEraserLines(t);

  // The eraser tank returns; after it, a rain of mini erasers.
  if (t == 2080 && !SpawnOrEndFrame(290, -80, kEraserTankMidBoss)) return false;
  if (Within(t, 2281, 2380) && (t + 2) % 5 == 0) SpawnEnemy(50 + Rand(480), -20, kHomingMiniEraser);

  // A tape turret, mechanical pencils and the heavy tank.
  if (t == 2420 && !SpawnOrEndFrame(240, -40, kTapeTurret)) return false;
  if (t == 2600) {
    SpawnEnemy(360, -40, kMechanicalPencil);
    SpawnEnemy(220, -40, kMechanicalPencil);
  }
  if (t == 2700) {
    SpawnEnemy(430, -40, kMechanicalPencil);
    SpawnEnemy(150, -40, kMechanicalPencil);
  }
  if (t == 2800 && !SpawnOrEndFrame(290, -40, kHeavyTank)) return false;

  // Erasers down the middle flanked by hopping mini erasers, then nine more
  // from the centre.
  if (Within(t, 3350, 3700) && t % 60 == 0) {
    SpawnEnemy(270, -80, kPlainEraser);
    SpawnEnemy(310, -80, kPlainEraser);
    SpawnEnemy(40, -80, kHoppingMiniEraser);
    SpawnEnemy(540, -80, kHoppingMiniEraser);
  }
  if (t == 3750 || t == 3760 || t == 3770 || t == 3780) {
    for (int n = 0; n < 9; ++n) SpawnEnemy(290, -80, kHoppingMiniEraser);
  }

  // Side-view tanks across the field and a desk sharpener.
  if (t == 3920 && !SpawnOrEndFrame(640, 150, kSideViewTank)) return false;
  if (t == 4120 && !SpawnOrEndFrame(-60, 80, kSideViewTank)) return false;
  if (t == 4300 && !SpawnOrEndFrame(410, -110, kDeskSharpener)) return false;
  return true;
}

}  // namespace

void RunStage5Script() {
  StageTime += 1;
  const int t = StageTime;
  if (t == 50) PlaySound(Stage5Track(), 3, 1);
  if (!SpawnScheduled(t)) return;
  // The track stops without a fade; the warning follows 50 frames later.
  if (t == 5000) StopSound(Stage5Track());
  if (t == 5050) TransitionTimer = 0;
}
