// Scenery dispatch, the pieces several stages share, and the boss-defeat
// slash flash.
#include "stage/scenery.h"

#include <cstdlib>

#include "combat/entity_record.h"
#include "shell/assets.h"
#include "shell/game_state.h"
#include "stage/scenery_layers.h"

// Picks the current stage's scenery by StageNo (1 to 6; any other value draws nothing) and
// provides the layers several stages share: the floor, the drifting cloud field, the cloud banks
// and the desk legs. Each shared layer takes the stage time t and places its pictures by t modulo
// the layer's period, so the same t always gives the same picture. The slash flash is separate: it
// runs off FlashTimer, adds one to it on each call, and stops once the timer reaches 600.
void DrawStageScenery() {
  switch (StageNo) {
    case 1: DrawStage1Scenery(); break;
    case 2: DrawStage2Scenery(); break;
    case 3: DrawStage3Scenery(); break;
    case 4: DrawStage4Scenery(); break;
    case 5: DrawStage5Scenery(); break;
    case 6: DrawLastStageScenery(); break;
    default: break;
  }
}

void DrawCommonFloor(int t) {
  static const ImageHandle& floor = AssetImage("media\\フローリング.png");
  // The tiles sit 230 rows apart in a 690-row loop; the +1500 keeps the remainder non-negative
  // down to t = -1040. At t = 0 the tiles are at y = -110, 350 and 120.
  for (int i = 0; i < 3; ++i) DrawImage(50, (t + 1500 - 230 * i) % 690 - 230, floor, 0);
}

void DrawCloudField(int t, ImageHandle image) {
  const int m = t % 800;
  const int step = m / 20;
  int a, b, c;
  // The x sway runs over an 800-frame cycle. On the way out the nearest depth's x goes 50 down to
  // 12; on the way back it goes 10 up to 48.
  if (m >= 400) {
    a = step * 2 - 30;
    b = step * 3 - 70;
    c = step * 4 - 110;
  } else {
    a = 50 - step * 2;
    b = 50 - step * 3;
    c = 50 - step * 4;
  }
  // Each depth is drawn twice, 551 rows apart, so no gap shows. The three depths move 2, 3 and 4
  // rows a frame.
  DrawImage(a, (t % 275) * 2 - 551, image, 1);
  DrawImage(a, (t % 275) * 2, image, 1);
  DrawImage(b, (t % 183) * 3 - 551, image, 1);
  DrawImage(b, (t % 183) * 3, image, 1);
  DrawImage(c, (t % 137) * 4 - 551, image, 1);
  DrawImage(c, (t % 137) * 4, image, 1);
}

namespace {

const ImageHandle& CloudImage() {
  static const ImageHandle& cloud = AssetImage("media\\雲.png");
  return cloud;
}

// Two cloud banks 480 rows apart in a 960-row period, moving `speed` rows a frame.
void DrawCloudPair(int t, int speed, double angle) {
  DrawSceneryRotated(290, (speed * t) % 960 - 240, 1.0, angle, CloudImage());
  DrawSceneryRotated(290, (speed * t + 480) % 960 - 240, 1.0, angle, CloudImage());
}

}  // namespace

void DrawCloudBand(int t) {
  DrawCloudPair(t, 3, kQuarterTurn);
  DrawCloudPair(t, 4, kHalfTurn);
}

void DrawFastCloudBand(int t) {
  DrawCloudPair(t, 2, 0.0);
  DrawCloudPair(t, 3, kQuarterTurn);
}

void DrawDeskLegs(int t, int spacing, int speed) {
  static const ImageHandle& shadow = AssetImage("media\\机の脚の影.bmp");
  static const ImageHandle& leg = AssetImage("media\\机の脚.bmp");
  // Shadows first, at double size, then the legs turned in perspective: the
  // farther down the screen, the more a leg leans outward.
  for (int k = 0; k < 12; ++k) {
    // Positions 1, 4, 7 and 10 are skipped, which leaves eight legs a side.
    if (k % 3 == 1) continue;
    const int y = ((t - spacing * k) * speed) % 1200 - 10;
    DrawSceneryRotated(80, y, 2.0, -kQuarterTurn, shadow);
    DrawSceneryRotated(500, y, 2.0, kQuarterTurn, shadow);
  }
  for (int k = 0; k < 12; ++k) {
    if (k % 3 == 1) continue;
    const int v = ((t - spacing * k) * speed) % 1200;
    // At v = 100 the lean is 50 degrees; at v = 300 it is 90.
    const int lean = v / 5 + 30;
    DrawSceneryRotated(80, v - 10, 1.0, DegToRad(static_cast<float>(-lean)), leg);
    DrawSceneryRotated(500, v - 10, 1.0, DegToRad(static_cast<float>(lean)), leg);
  }
}

void DrawSlashFlash() {
  if (FlashTimer >= 600) return;
  const int f = FlashTimer;
  const int dim = MakeColour(100, 100, 100);
  const int mid = MakeColour(200, 200, 200);
  const int white = MakeColour(255, 255, 255);
  for (int d = 0; d < 250; ++d) {
    SetBlend(1, 7 * f);
    // The front runs outward 4 pixels a frame; streaks near it always show,
    // farther ones flicker.
    const bool candidate = (d > f - 120 || f < 100) && (d - 3 * f > -606 || d - 9 * f < 166);
    if (candidate && Rand(std::abs(d - 4 * f)) < 30) {
      DrawLine(292 + d, -1, 292 + d, 481, dim, 1);
      DrawLine(288 - d, -1, 288 - d, 481, dim, 1);
      DrawLine(291 + d, -1, 291 + d, 481, mid, 1);
      DrawLine(289 - d, -1, 289 - d, 481, mid, 1);
      DrawLine(290 + d, -1, 290 + d, 481, white, 1);
      DrawLine(290 - d, -1, 290 - d, 481, white, 1);
    }
    BlendOff();
  }
  // Each call adds one to FlashTimer, so the flash ends after 600 frames.
  FlashTimer += 1;
}
