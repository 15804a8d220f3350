// Stage 4: a fast run down a linoleum corridor under fluorescent lights,
// desk legs flashing past on both sides.
#include <initializer_list>

#include "bosses/jet_pencil_boss.h"
#include "shell/assets.h"
#include "shell/game_state.h"
#include "stage/scenery_layers.h"

void DrawStage4Scenery() {
  static const ImageHandle& linoleum = AssetImage("media\\リノリウム.png");
  static const ImageHandle& lamp = AssetImage("media\\蛍光灯.bmp");

  const int t = StageTime;
  DrawCommonFloor(t);
  const int v = (5 * t) % 240;
  DrawImage(50, v - 240, linoleum, 1);
  DrawImage(50, v, linoleum, 1);
  DrawImage(50, v + 240, linoleum, 1);

  // The lights' reflections move up the floor against the scroll.
  const int w1 = 630 - (6 * t) % 780;
  const int w2 = 630 - (6 * t - 390) % 780;
  BlendOn(40);
  for (int y : {w1, w2}) {
    for (int x : {210, 180, 370, 400}) DrawSceneryRotated(x, y, 1.0, 0.0, lamp);
  }
  BlendOff();

  DrawDeskLegs(t, 20, 5);

  if (t > 9200) UpdateJetPencilBoss();
  // This warning starts at 0, not -30: no start sound and a shorter opening.
  if (StageTime == 9180) TransitionTimer = 0;
}
