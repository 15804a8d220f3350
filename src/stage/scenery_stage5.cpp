// Stage 5: over the desk tops towards the aircraft-carrier pencil case, whose
// opened upper half and turrets are drawn over the enemies.
#include <cmath>

#include "bosses/carrier_boss.h"
#include "combat/entity_record.h"
#include "shell/assets.h"
#include "shell/game_state.h"
#include "stage/scenery.h"
#include "stage/scenery_layers.h"

// Five desk tops, 270 pixels apart, each moving down one pixel a frame and wrapping every 810.
// Because % keeps the sign of a negative left side, the last two terms stay high early on: at t 0
// the five y values are 270, 0, -270, -540 and -810.
void DrawStage5Scenery() {
  static const ImageHandle& deskTop = AssetImage("media\\机(天板).png");

  const int t = StageTime;
  DrawCommonFloor(t);
  DrawImage(50, (t + 540) % 810 - 270, deskTop, 0);
  DrawImage(50, (t + 270) % 810 - 270, deskTop, 0);
  DrawImage(50, t % 810 - 270, deskTop, 0);
  DrawImage(50, (t - 270) % 810 - 270, deskTop, 0);
  DrawImage(50, (t - 540) % 810 - 270, deskTop, 0);

  // The carrier runs from the frame after 5100, so its own clock counts from StageTime 5101.
  if (t > 5100) UpdateCarrierBoss();
}

// Draws the upper half and three turrets, all bobbing together, and nothing for lid states 0 to 3.
void DrawCarrierUpperHalf(float x, float y, int lidState, const float turretAngles[3]) {
  static const ImageHandle& upperHalf = AssetImage("media\\航空母艦筆箱・開④上.png");
  static const ImageHandle& turret = AssetImage("media\\エンピツ削り.bmp");
  // Only the fully opened lid has an upper half to draw.
  if (lidState != 4) return;
  // The bob runs 4, 3, 2, 1, 0, 1, 2, 3 and changes every 5 frames. At FrameCount 0 it is 4, so
  // with the -2 below a carrier at y 140.25 draws at 142.
  const int bob = std::abs(((FrameCount / 5) % 8) - 4);
  DrawImageRotated(static_cast<int>(x), static_cast<int>(bob + y - 2), 1.0, 0.0, upperHalf, 1, 0);
  // Turret i sits offsetX[i] right of the carrier and offsetY[i] above it. The first one at x
  // 300.5 lands at 287.
  const float offsetX[3] = {-13.0f, 47.0f, 107.0f};
  const float offsetY[3] = {50.0f, 45.0f, 40.0f};
  for (int i = 0; i < 3; ++i) {
    DrawImageRotated(static_cast<int>(x + offsetX[i]), static_cast<int>(bob + (y - offsetY[i]) - 2), 1.0,
                     DegToRad(turretAngles[i]), turret, 1, 0);
  }
}

void DrawCarrierOverlay() {
  // The stored turret angles are converted to float degrees for DrawCarrierUpperHalf.
  const float angles[3] = {static_cast<float>(CarrierTurretAngle[0]), static_cast<float>(CarrierTurretAngle[1]),
                           static_cast<float>(CarrierTurretAngle[2])};
  DrawCarrierUpperHalf(CarrierBoss.f[REC_X], CarrierBoss.f[REC_Y], CarrierLid, angles);
}
