// The last stage: off the desk, past the stage 1 backdrop and up into the
// clouds where the last boss waits. Its music starts here.
#include "shell/asset_loading.h"
#include "shell/assets.h"
#include "shell/game_state.h"
#include "stage/scenery_layers.h"

void DrawLastStageScenery() {
  static const ImageHandle& deskTop = AssetImage("media\\机(天板).png");
  static const ImageHandle& backdrop = AssetImage("media\\ステージ１背景。.png");
  static const SoundHandle& music = AssetSound(kLastBossTrack);

  const int t = StageTime;
  DrawCommonFloor(t);
  if (t < 1550) {
    DrawImage(50, (2 * t + 540) % 810 - 270, deskTop, 0);
    DrawImage(50, (2 * t + 270) % 810 - 270, deskTop, 0);
    DrawImage(50, (2 * t) % 810 - 270, deskTop, 0);
    DrawImage(50, (2 * t - 270) % 810 - 270, deskTop, 0);
    DrawImage(50, (2 * t - 540) % 810 - 270, deskTop, 0);
  }
  const int u = 2 * t - 190;
  if (u > 0) DrawImage(50, u % 960 - 960, backdrop, 0);
  if (u > 860) DrawImage(50, u % 960, backdrop, 0);
  if (t > 100) {
    if (t < 610) BlendOn((t - 100) / 2);
    DrawCloudBand(t);
    BlendOff();
  }
  if (t == 30) PlaySound(music, 3, 1);

  // The scroll speeds up twice; the last boss itself starts later in the frame.
  if (StageTime > 300) StageTime += 1;
  if (StageTime > 690) StageTime += 1;
}
