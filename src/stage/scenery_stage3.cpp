// Stage 3: a dirty floor under the desks, their legs along both sides, one
// desk passing over the boss, and a veil of smoke over everything.
#include "bosses/hover_boss.h"
#include "combat/entity_record.h"
#include "shell/assets.h"
#include "shell/game_state.h"
#include "stage/scenery_layers.h"

namespace {

// The desk that passes through the boss area.
void DrawPassingDesk(int t) {
  static const ImageHandle& deskFront = AssetImage("media\\机(正向).png");
  if (t >= 8201 && t <= 9399) DrawImage(50, static_cast<int>((t - 8240) * 1.5 - 300), deskFront, 1);
}

}  // namespace

void DrawStage3Scenery() {
  static const ImageHandle& dirtyFloor = AssetImage("media\\汚い床.bmp");
  static const ImageHandle& smoke = AssetImage("media\\煙.png");

  const int t = StageTime;
  DrawCommonFloor(t);
  // A grid of 160-pixel tiles, each column turned a further quarter turn.
  for (int o = 0; o <= 1440; o += 160) {
    const int w = (t + o) % 1440;
    for (int j = 0; j <= 8; ++j) {
      const double angle = DegToRad(static_cast<float>(90 * j));
      DrawSceneryRotated(160 * j, w - 160, 1.0, angle, dirtyFloor);
      DrawSceneryRotated(160 * j - 160, w - 320, 1.0, angle, dirtyFloor);
    }
  }
  DrawDeskLegs(t, 100, 1);
  DrawPassingDesk(t);

  if (t >= 8300) {
    UpdateHoverBoss();
    // The desk passes over the boss as well once it is in play.
    if (StageTime > 8300) DrawPassingDesk(StageTime);
  }

  if (StageTime == 8120) TransitionTimer = -30;

  // The smoke veil over the whole stage.
  const int now = StageTime;
  const int m = now % 800;
  const int x = m >= 400 ? -360 - m / 20 : m / 20 - 400;
  BlendOn(20);
  DrawImage(x, now % 551 - 551, smoke, 1);
  DrawImage(x, now % 551, smoke, 1);
  BlendOff();
}
