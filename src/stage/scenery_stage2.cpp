// Stage 2: the floor under a row of school desks seen from below, then the
// flight out through the clouds.
#include "bosses/fighter_boss.h"
#include "shell/assets.h"
#include "shell/game_state.h"
#include "stage/scenery_layers.h"

namespace {

// A far leg segment: 0.6 of the scroll speed, wrapping from 619 to -100.
int FarLegY(int t, int k) { return static_cast<int>(((t + k) % 1200) * 0.6 - 100); }
// A middle leg segment: 0.8 of the scroll speed, wrapping from 659 to -300.
int MidLegY(int t, int k) { return static_cast<int>(((t + k) % 1200) * 0.8 - 300); }

}  // namespace

void DrawStage2Scenery() {
  static const ImageHandle& floor = AssetImage("media\\フローリング.png");
  static const ImageHandle& farLeg = AssetImage("media\\机・斜め(脚).bmp");
  static const ImageHandle& midLeg = AssetImage("media\\机・斜め(脚)途中.bmp");
  static const ImageHandle& deskLeft = AssetImage("media\\机・斜め(下面).png");
  static const ImageHandle& deskRight = AssetImage("media\\机・斜め逆(下面).png");
  static const ImageHandle& clouds = AssetImage("media\\雲2.png");

  const int t = StageTime;
  DrawCommonFloor(t);
  // The floor far below, at 0.6 of the scroll speed.
  for (int i = 0; i < 3; ++i)
    DrawImage(50, static_cast<int>(t * 0.6 + 1500 - 230 * i) % 690 - 230, floor, 0);

  DrawImage(290, FarLegY(t, 200), farLeg, 1);
  DrawImage(275, FarLegY(t, -100), farLeg, 1);
  DrawImage(290, FarLegY(t, -400), farLeg, 1);
  DrawImage(275, FarLegY(t, -700), farLeg, 1);

  DrawImage(290, MidLegY(t, 250), midLeg, 1);
  DrawImage(275, MidLegY(t, -50), midLeg, 1);
  DrawImage(290, MidLegY(t, -350), midLeg, 1);
  DrawImage(275, MidLegY(t, -650), midLeg, 1);

  DrawImage(50, (t + 70) % 1200 - 430, deskLeft, 1);
  DrawImage(261, (t - 230) % 1200 - 430, deskRight, 1);
  DrawImage(50, (t - 530) % 1200 - 430, deskLeft, 1);
  DrawImage(261, (t - 830) % 1200 - 430, deskRight, 1);

  // Into the clouds: the field fades in, then the banks.
  if (t >= 3900 && t <= 7000) {
    BlendOn(t < 4100 ? (t - 3900) / 2 : 100);
    DrawCloudField(t, clouds);
    BlendOff();
    if (t < 4355) BlendOn(t - 4100);
    DrawCloudBand(t);
    BlendOff();
  }
  // Out of them again.
  if (t >= 7000 && t <= 8000) {
    if (t < 7800) {
      BlendOn(100 - (t - 7000) / 8);
      DrawCloudField(t, clouds);
      BlendOff();
    }
    if (t < 7510) {
      BlendOn(255 - (t - 7000) / 2);
      DrawCloudBand(t);
      BlendOff();
    }
  }
  // The boss area, above the clouds.
  if (t > 9199) {
    BlendOn(t > 10519 ? 100 : (t - 10200) / 3);
    DrawCloudField(t, clouds);
    BlendOff();
    if (t < 10710) BlendOn((t - 10200) / 2);
    DrawFastCloudBand(t);
    BlendOff();
  }

  if (StageTime > 10000) UpdateFighterBoss();  // the ruler fighter, above the clouds
  if (StageTime == 9920 && TransitionTimer > 2700) TransitionTimer = -30;
}
