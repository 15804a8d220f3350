// Stage 1: the flight off the floor and over a school desk, the notebooks
// and the map of clutter on it, then the backdrop of the boss area.
#include "bosses/tank_boss.h"
#include "shell/assets.h"
#include "shell/game_state.h"
#include "stage/scenery_layers.h"

void DrawStage1Scenery() {
  static const ImageHandle& floor = AssetImage("media\\フローリング.png");
  static const ImageHandle& deskTop = AssetImage("media\\机(天板).png");
  static const ImageHandle& deskFront = AssetImage("media\\机(正向).png");
  static const ImageHandle& backdrop = AssetImage("media\\ステージ１背景。.png");
  static const ImageHandle& note2 = AssetImage("media\\背景・ノート2.png");
  static const ImageHandle& note3 = AssetImage("media\\背景・ノート3.png");
  static const ImageHandle& map = AssetImage("media\\ステージ１のマップ.png");

  const int t = StageTime;
  // The floor falls behind at half speed until the desk has covered it.
  if (t < 1500) {
    DrawImage(50, t / 2 - 210, floor, 0);
    DrawImage(50, t / 2 + 20, floor, 0);
    DrawImage(50, t / 2 + 250, floor, 0);
  }
  DrawImage(50, t % 810 - 270, deskTop, 0);
  DrawImage(50, (t - 270) % 810 - 270, deskTop, 0);
  DrawImage(50, (t - 540) % 810 - 270, deskTop, 0);
  DrawImage(50, t, deskFront, 1);
  if (t > 6720) DrawImage(50, t % 960 - 960, backdrop, 0);
  if (t > 7680) DrawImage(50, t % 960, backdrop, 0);
  if (t > 6000) {
    DrawImage(250, t - 6850, note2, 1);
    DrawImage(40, t - 6870, note3, 1);
  }
  DrawImage(50, t - 2500, map, 1);

  if (t > 6794) UpdateTankBoss();

  // The boss may have moved StageTime: read it again.
  if (StageTime == 6580) {
    TransitionTimer = -30;
  } else {
    // Past the warning the scroll speeds up in three steps.
    if (StageTime >= 6600) StageTime += 1;
    if (StageTime > 6740) StageTime += 1;
    if (StageTime > 7000) StageTime += 1;
  }
}
