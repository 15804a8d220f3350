// Stage 1: the schedule of its enemies, its music, and the stage clock.
// Everything keys on t, the StageTime at the start of the frame; rows that
// meet at one t spawn in the order written, which fixes their slots.
#include "enemies/enemy_slots.h"
#include "enemies/script_verbs.h"
#include "enemies/stage_scripts.h"
#include "platform/platform.h"
#include "shell/asset_loading.h"
#include "shell/assets.h"
#include "shell/game_state.h"

namespace {

const SoundHandle& Stage1Track() {
  static const SoundHandle& track = AssetSound(kStage1Track);
  return track;
}
const SoundHandle& BossTrack() {
  static const SoundHandle& track = AssetSound(kBossBattleTrack);
  return track;
}

// A row of plain erasers across the field, x 100, 150, .., 500.
void NineErasers() {
  for (int x = 100; x <= 500; x += 50) SpawnEnemy(x, -80, kPlainEraser);
}

// An eraser of random kind (0 or 1, drawn first) at a random x.
void RandomEraser() {
  const int kind = Rand(1) == 0 ? kPlainEraser : kDivingEraser;
  SpawnEnemy(60 + Rand(430), -80, kind);
}

void ColourEraserAt(int x) { SpawnEnemy(x, -80, kColourEraser); }

void SpawnScheduled(int t) {
  // The opening: mini erasers, then the first erasers and a line of colour erasers.
  if (t == 50) SpawnEnemy(400, -50, kHomingMiniEraser);
  if (t == 100) SpawnEnemy(180, -50, kHomingMiniEraser);
  if (t == 150) {
    SpawnEnemy(400, -80, kPlainEraser);
    SpawnEnemy(100, -80, kDivingEraser);
  }
  if (t == 170) SpawnEnemy(300, -80, kPlainEraser);
  if (Within(t, 200, 500) && t % 40 == 0) SpawnEnemy(290 + Rand(200), -50, kColourEraser);
  if (OneOf(t, {500, 550, 600})) NineErasers();
  if (Within(t, 430, 650) && t % 70 == 0) SpawnEnemy(60 + Rand(430), -80, kPlainEraser);
  if (Within(t, 460, 650) && t % 80 == 0) SpawnEnemy(60 + Rand(430), -80, kDivingEraser);
  if (Within(t, 530, 650) && t % 80 == 0) RandomEraser();

  // The spinning pencil and the first emplacements.
  if (t == 740) SpawnEnemy(250, -80, kSpinningPencil);
  if (Within(t, 950, 1300) && t % 50 == 0) SpawnEnemy(290, -80, kPlainEraser);
  if (t == 1010) {
    SpawnEnemy(670, 50, kGunEmplacement);
    SpawnEnemy(-90, 50, kGunEmplacement);
  }
  if (Within(t, 1300, 1700) && t % 75 == 0) RandomEraser();
  if (Within(t, 1300, 1700) && t % 100 == 0) ColourEraserAt(110 + Rand(360));

  // Eraser walls before the mid-boss.
  if (OneOf(t, {1850, 1890, 1930})) NineErasers();
  if (OneOf(t, {1970, 2010, 2050})) {
    for (int x : {100, 140, 180, 400, 440, 480}) SpawnEnemy(x, -80, kPlainEraser);
  }
  if (t == 2080) SpawnEnemy(290, -80, kEraserTankMidBoss);

  // After the tank: a rain of mini erasers, then colour erasers.
  if (Within(t, 2281, 2380) && (t + 2) % 5 == 0) SpawnEnemy(50 + Rand(480), -20, kHomingMiniEraser);
  if (Within(t, 2400, 3000) && t % 80 == 0) ColourEraserAt(110 + Rand(360));
  if (Within(t, 2400, 3000) && t % 30 == 0) ColourEraserAt(110 + Rand(360));
  if (Within(t, 2400, 3000) && t % 30 == 10) ColourEraserAt(110 + Rand(360));
  if (Within(t, 3100, 3400) && t % 80 == 0) {
    NineErasers();
    SpawnEnemy(60 + Rand(330), -80, kDivingEraser);
  }

  // The pencil bundle, colour eraser pairs and more emplacements.
  if (t == 3450) SpawnEnemy(250, -80, kPencilBundle);
  if (Within(t, 3650, 3799) && t % 80 == 0) {
    ColourEraserAt(440);
    ColourEraserAt(140);
  }
  if (OneOf(t, {3900, 3950, 4000})) ColourEraserAt(290);
  if (t == 3990 || t == 4130) SpawnEnemy(670, 50, kGunEmplacement);
  if (t == 4060 || t == 4200) SpawnEnemy(-90, 50, kGunEmplacement);

  // Eraser diagonals and the abacus carriers.
  if (OneOf(t, {4440, 4680, 4920})) {
    for (int x = 260; x >= 60; x -= 40) SpawnEnemy(x, -60, kPlainEraser);
  }
  if (OneOf(t, {4560, 4800, 5040})) {
    for (int x = 320; x <= 520; x += 40) SpawnEnemy(x, -60, kPlainEraser);
  }
  if (OneOf(t, {4520, 4760, 5000})) SpawnEnemy(775, 20, kAbacusCarrier);
  if (OneOf(t, {4640, 4880, 5120})) SpawnEnemy(-195, 20, kAbacusCarrier);
  if (t == 5230 || t == 5300) {
    for (int x = 70; x <= 510; x += 40) SpawnEnemy(x, -50, kHomingMiniEraser);
  }
  if (t == 5270) {
    SpawnEnemy(-195, 50, kAbacusCarrier);
    SpawnEnemy(775, 50, kAbacusCarrier);
  }

  // The last rush before the boss.
  if (Within(t, 5360, 6350) && t % 7 == 0) SpawnEnemy(50 + Rand(480), -80, kPlainEraser);
  if (Within(t, 5360, 6350) && t % 50 == 0) SpawnEnemy(50 + Rand(480), -80, kColourEraser);
}

void RunMusic(int t) {
  // The stage track fades out over its last 255 frames before the boss.
  if (6555 - t < 255) SetSoundVolume(6555 - t, Stage1Track());
  if (t == 6555) {
    StopSound(Stage1Track());
    SetSoundVolume(255, Stage1Track());
  }
  if (t == 7000) PlaySound(BossTrack(), 3, 1);
  if (t == 100) PlaySound(Stage1Track(), 3, 1);
}

}  // namespace

void RunStage1Script() {
  const int t = StageTime;
  SpawnScheduled(t);
  RunMusic(t);
  StageTime = t + 1;
}
