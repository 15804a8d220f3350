// Stage 3: the schedule of its enemies, its music, and the stage clock.
// The clock moves first: everything keys on t, the new StageTime. Where rows
// meet at one t, the triple streams of mini erasers spawn first, then the
// other rows in the order written, then the bonus waves, and the two
// right-to-left lines of mini erasers last; the order fixes their slots.
#include "enemies/enemy_slots.h"
#include "enemies/midboss_state.h"
#include "enemies/script_verbs.h"
#include "enemies/stage_scripts.h"
#include "platform/platform.h"
#include "shell/asset_loading.h"
#include "shell/assets.h"
#include "shell/game_state.h"

namespace {

const SoundHandle& Stage3Track() {
  static const SoundHandle& track = AssetSound(kStage3Track);
  return track;
}

// The i-th wave (0..13) of a stream that starts at `first` and comes every
// 80 frames, or -1 when t is not one of its waves.
int StreamWave(int t, int first) {
  if (t < first || (t - first) % 80 != 0) return -1;
  const int i = (t - first) / 80;
  return i <= 13 ? i : -1;
}

// A triple stream of mini erasers: the first column every wave, the second
// for the first nine waves, the third for the first seven.
void MiniEraserStream(int wave, int first, int second, int third) {
  if (wave < 0) return;
  SpawnEnemy(first, -80, kHomingMiniEraser);
  if (wave <= 8) SpawnEnemy(second, -80, kHomingMiniEraser);
  if (wave <= 6) SpawnEnemy(third, -80, kHomingMiniEraser);
}

// The two triple streams that cross the field in the opening and again
// before the boss.
void MiniEraserStreams(int t, int start) {
  MiniEraserStream(StreamWave(t, start), 330, 170, 490);
  MiniEraserStream(StreamWave(t, start + 40), 250, 410, 90);
}

void SmallTankPair(int leftX, int rightX, int y) {
  SpawnEnemy(leftX, y, kSmallTank);
  SpawnEnemy(rightX, y, kSmallTank);
}

void EmplacementPair() {
  SpawnEnemy(720, 15, kGunEmplacement);
  SpawnEnemy(-140, 15, kGunEmplacement);
}

void SpawnScheduled(int t) {
  // The opening: eraser walls, emplacements, the first small tanks.
  if (t == 40 || t == 130) {
    for (int x = 70; x <= 510; x += 40) SpawnEnemy(x, -80, kPlainEraser);
  }
  if (t == 180) EmplacementPair();
  if (t == 400) SpawnEnemy(290, -90, kSmallTank);
  if (t == 445) SmallTankPair(210, 370, -45);
  if (t == 590) SpawnEnemy(410, -110, kDeskSharpener);
  if (Within(t, 540, 650) && t % 10 == 0) {
    SpawnEnemy(230, -50, kHomingMiniEraser);
    SpawnEnemy(270, -50, kHomingMiniEraser);
  }
  if (t == 1000) SpawnEnemy(170, -110, kDeskSharpener);

  // Colour eraser lines, eraser walls and small tanks between the streams.
  if (t == 1540 || t == 1560 || t == 1740 || t == 1760) {
    for (int x = 150; x <= 430; x += 40) SpawnEnemy(x, -80, kColourEraser);
  }
  if (t == 2000 || t == 2050 || t == 2100) {
    for (int x : {70, 135, 250, 290, 330, 445, 510}) SpawnEnemy(x, -50, kPlainEraser);
  }
  if (t == 2100) SmallTankPair(195, 385, -60);
  if (t == 2300) SmallTankPair(490, 90, -60);
  if (t == 2340) EmplacementPair();
  if (t == 2450) SpawnEnemy(290, -110, kBlackboardEraser);

  // Eraser pairs down the sides, and the walker.
  if (Within(t, 2595, 3195) && (t - 2595) % 50 == 0) {
    SpawnEnemy(100, -110, kPlainEraser);
    SpawnEnemy(480, -110, kPlainEraser);
  }
  if (t == 2670) SpawnEnemy(290, -200, kWalkerMidBoss);
}

// While the walker is gone: a small tank every 200
// frames and a quartet of plain erasers every 70.
void BonusWaves(int t) {
  if (!Within(t, 2451, 6409) || !MidBossGone()) return;
  if (t % 200 == 0 && t < 6300) SpawnEnemy(290, -60, kSmallTank);
  if (t % 70 == 0) {
    for (int x : {234, 346, 183, 397}) SpawnEnemy(x, -110, kPlainEraser);
  }
}

void SpawnBeforeTheBoss(int t) {
  if (t == 6480) SmallTankPair(95, 485, -60);
  if (t == 6590 || t == 7720) SpawnEnemy(485, -120, kColourPencils);
  if (t == 6890) SpawnEnemy(95, -120, kColourPencils);
  if (t == 7140) {
    SpawnEnemy(95, -120, kColourPencils);
    SpawnEnemy(485, -120, kColourPencils);
  }
  if (t == 7290) SpawnEnemy(290, -110, kBlackboardEraser);
  if (t == 7620) SmallTankPair(210, 370, -45);
}

// Two lines of twelve mini erasers, each laid from right to left.
void RightToLeftLines(int t) {
  for (int i = 0; i <= 11; ++i) {
    if (t == 7750 - 13 * i) SpawnEnemy(70 + 40 * i, -50, kHomingMiniEraser);
    if (t == 8020 - 8 * i) SpawnEnemy(70 + 40 * i, -50, kHomingMiniEraser);
  }
}

void RunMusic(int t) {
  // The stage track fades out over its last 255 frames before the boss.
  if (8155 - t < 255) SetSoundVolume(8155 - t, Stage3Track());
  if (t == 8155) {
    StopSound(Stage3Track());
    SetSoundVolume(255, Stage3Track());
  }
  if (t == 9000) StopSound(Stage3Track());
}

}  // namespace

void RunStage3Script() {
  StageTime += 1;
  const int t = StageTime;
  if (t == 50) PlaySound(Stage3Track(), 3, 1);
  MiniEraserStreams(t, 1380);
  MiniEraserStreams(t, 6580);
  SpawnScheduled(t);
  BonusWaves(t);
  SpawnBeforeTheBoss(t);
  RightToLeftLines(t);
  RunMusic(t);
}
