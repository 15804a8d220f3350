// Pencil batteries and turrets: the spinning pencil (kind 2), the pencil
// bundle (3), the gun emplacement (14) and the correction-tape turret (24).
// Kinds 2, 3 and 14 keep radians in their angle, kind 24 degrees.
#include <cmath>

#include "combat/enemy_bullets.h"
#include "enemies/enemy_kinds.h"
#include "enemies/enemy_slots.h"
#include "platform/platform.h"
#include "player/items.h"
#include "shell/assets.h"
#include "shell/game_state.h"

namespace {

// Defines the four kinds as rows: each row pairs a start block with an active step, a fading draw,
// rewards, a fade and an out-of-bounds test, and PencilBatteryRows hands the rows out. Both
// pencils sink to y 100, then spiral bullets from a turning tip while they shiver, and finally
// fall away. The emplacement slides in sideways and then sinks, firing bursts in the direction
// AimDegrees gives. The tape turret settles at y 90 and swings, firing triples whose aim is
// refreshed every 40 frames. Each image getter loads its asset once into a function-local static.
const ImageHandle& SpinningPencilImage() {
  static const ImageHandle& image = AssetImage("media\\消しゴム付エンピツ.bmp");
  return image;
}
const ImageHandle& PencilBundleImage() {
  static const ImageHandle& image = AssetImage("media\\束ねた消しゴム付エンピツ.bmp");
  return image;
}
const ImageHandle& EmplacementBaseImage() {
  static const ImageHandle& image = AssetImage("media\\S2砲座.png");
  return image;
}
const ImageHandle& SharpenerTurretImage() {
  static const ImageHandle& image = AssetImage("media\\エンピツ削り.bmp");
  return image;
}
const ImageHandle& TapeSkullImage() {
  static const ImageHandle& image = AssetImage("media\\修正テープスカル.bmp");
  return image;
}
const ImageHandle& TapeImage() {
  static const ImageHandle& image = AssetImage("media\\修正テープ.bmp");
  return image;
}

// Shivers in place: three frames down, three frames up.
void Shiver(EntityRecord& e) {
  if ((FrameCount / 3) % 2 == 0) {
    Y(e) += 3.0f;
  } else {
    Y(e) -= 3.0f;
  }
}

// The pencil's tip, 105 pixels from the centre along the picture's angle.
Point PencilTip(const EntityRecord& e) {
  // Angle 0 points straight up (y shrinks), so the start angle of about pi puts the tip about 105
  // pixels below the centre.
  const double a = e.f[ENEMY_ANGLE];
  return {static_cast<float>(e.f[REC_X] + std::sin(a) * 105.0), static_cast<float>(e.f[REC_Y] - std::cos(a) * 105.0)};
}
// The same with single-precision sine and cosine.
Point PencilTipF(const EntityRecord& e) {
  // Only the bundle's even-frame volley on stages 3 and 5 takes this version.
  const float a = e.f[ENEMY_ANGLE];
  return {e.f[REC_X] + SinF(a) * 105.0f, e.f[REC_Y] - CosF(a) * 105.0f};
}

bool BelowScreen540(const EntityRecord& e) { return e.f[REC_Y] > 540.0f; }

// ---- kind 2: spinning pencil ----

void SpinningPencilFadingDraw(EntityRecord& e) { DrawEnemyFading(e, SpinningPencilImage()); }

void SpinningPencilActive(EntityRecord& e) {
  DrawEnemyImage(e, SpinningPencilImage(), Angle(e));
  // Timer 0 is the entry: 3 pixels a frame (8 on stage 4) until y reaches 100, and the spiral
  // block below then runs in the same frame.
  if (Timer(e) == 0) {
    if (Y(e) < 100.0f) {
      Y(e) += 3.0f;
      if (StageNo == 4) Y(e) += 5.0f;
    } else {
      Timer(e) = 1;
    }
  }
  if (Timer(e) >= 1 && Timer(e) < 600) {
    // A spiral of 20 directions 18 degrees apart from the turning tip.
    const Point tip = PencilTip(e);
    // 20 steps of 18 degrees cover a full turn; stage 4 adds a second spiral of 24 steps of 15
    // degrees, turned 120 degrees, at speed 80.
    FireEnemyBullet(kSlowOrangeCrumb, tip.x, tip.y, static_cast<float>((FrameCount % 20) * 18), 55);
    if (StageNo == 4)
      FireEnemyBullet(kSlowOrangeCrumb, tip.x, tip.y, static_cast<float>((FrameCount % 24) * 15 + 120), 80);
    Timer(e) += 1;
    // 4 degrees a frame in radians, and 3 more on stage 4.
    Angle(e) = static_cast<float>(Angle(e) + 0.06981317);
    if (StageNo == 4) Angle(e) = static_cast<float>(Angle(e) + 0.05235988);
    Shiver(e);
    // Shiver nets nothing over six frames, so from timer 401 to 599 it sinks 1 pixel a frame.
    if (Timer(e) > 400) Y(e) += 1.0f;
  }
  // From 600 it leaves at 3 pixels a frame, turning 2 degrees a frame, until the y 540 test frees
  // it.
  if (Timer(e) >= 600) {
    Y(e) += 3.0f;
    Angle(e) = static_cast<float>(Angle(e) + 0.034906585);
  }
}

void SpinningPencilRewards(EntityRecord& e) {
  // Three separate drops of value 60.
  for (int i = 0; i < 3; ++i) DropItems(TruncX(e), TruncY(e), 60);
  PlayDestructionSound();
}

constexpr EnemyKindRow kSpinningPencilRow = {
    .kind = kSpinningPencil,
    .start = {.hp = 35, .width = 76, .height = 70, .vx = 0.0f, .timer = 0, .angle = 3.141592f,
              .onStage = {.stage = 4, .hp = 30}},
    .shape = {.fadingDraw = SpinningPencilFadingDraw, .active = SpinningPencilActive,
              .score = 300, .gauge = 2, .rewards = SpinningPencilRewards, .deathMark = -30,
              .fade = kSpinningFade, .outOfBounds = BelowScreen540},
};

// ---- kind 3: pencil bundle ----

void PencilBundleFadingDraw(EntityRecord& e) { DrawEnemyFading(e, PencilBundleImage()); }

// Two bullets half a turn apart: m = 5 gives 90 and 270 degrees.
void FireBundlePair(const Point& tip, int m, int speed) {
  FireEnemyBullet(kSlowPinkCrumb, tip.x, tip.y, static_cast<float>(18 * m), speed);
  FireEnemyBullet(kSlowPinkCrumb, tip.x, tip.y, static_cast<float>(18 * m + 180), speed);
}

void PencilBundleActive(EntityRecord& e) {
  DrawEnemyImage(e, PencilBundleImage(), Angle(e));
  if (Timer(e) == 0) {
    if (Y(e) < 100.0f) {
      Y(e) += 3.0f;
    } else {
      Timer(e) = 1;
    }
  }
  if (Timer(e) >= 1 && Timer(e) < 3000) {
    // A double spiral: two bullets back to back per firing frame.
    const int m = FrameCount % 20;
    const bool even = FrameCount % 2 == 0;
    // Stage 4 fires on even frames at speed 150 and turns 2 + 3 = 5 degrees a frame. Elsewhere odd
    // frames fire, and stages 3 and 5 also fire on even frames, so they fire every frame.
    if (StageNo == 4) {
      if (even) FireBundlePair(PencilTip(e), m, 150);
      Angle(e) = static_cast<float>(Angle(e) + 0.034906585);
    } else if (!even) {
      FireBundlePair(PencilTip(e), m, 100);
    } else if (StageNo == 3 || StageNo == 5) {
      FireBundlePair(PencilTipF(e), m, 100);
    }
    Timer(e) += 1;
    Angle(e) = static_cast<float>(Angle(e) + 0.05235988);
    Shiver(e);
  }
  if (Timer(e) >= 3000) {
    // After 2999 firing frames it straightens and falls out at 3 pixels a frame.
    Angle(e) = 0.0f;
    Y(e) += 3.0f;
  }
}

// Its destruction clears the screen: every bullet becomes an item.
void PencilBundleRewards(EntityRecord& e) {
  // Bullets are turned into items before the pools are reset.
  BulletsToItems();
  ResetPools();
  DropItems(TruncX(e), TruncY(e), 8);
  PlayDestructionSound();
}

constexpr EnemyKindRow kPencilBundleRow = {
    .kind = kPencilBundle,
    .start = {.hp = 100, .width = 76, .height = 70, .vx = 0.0f, .timer = 0, .angle = 3.141592f,
              .onStage = {.stage = 3, .hp = 50}},
    .shape = {.fadingDraw = PencilBundleFadingDraw, .active = PencilBundleActive,
              .score = 300, .gauge = 10, .rewards = PencilBundleRewards, .deathMark = -30,
              .fade = kSpinningFade, .outOfBounds = BelowScreen540},
};

// ---- kind 14: gun emplacement ----

void GunEmplacementFadingDraw(EntityRecord& e) {
  SetBlend(1, e.i[ENEMY_ALPHA]);
  DrawImageRotated(TruncX(e), static_cast<int>(Y(e) + 5.0f), e.f[ENEMY_SCALE], Angle(e), EmplacementBaseImage(), 1,
                   1);
  DrawEnemyImage(e, SharpenerTurretImage(), Angle(e));
  SetBlend(0, 100);
}

void GunEmplacementActive(EntityRecord& e) {
  // The aim is taken at this lowered y. While the timer is under 230 the rise below cancels this,
  // so for 229 frames it only slides 1 pixel a frame inward; afterwards it sinks 1 pixel a frame.
  Y(e) += 1.0f;
  const int d = AimDegrees(X(e), Y(e));
  Timer(e) += 1;
  // Which edge it came from decides the base's mirroring, the slide and the spread.
  const bool fromRight = X(e) > 290.0f;
  DrawImageRotated(TruncX(e), static_cast<int>(Y(e) + 5.0f), e.f[ENEMY_SCALE], 0.0, EmplacementBaseImage(), 1,
                   fromRight ? 1 : 0);
  DrawEnemyImage(e, SharpenerTurretImage(), DegToRad(static_cast<float>(d)));
  if (Timer(e) < 230) {
    Y(e) -= 1.0f;
    X(e) += fromRight ? -1.0f : 1.0f;
  }
  const int spread = fromRight ? 4 : 8;
  // 718 and 716 are two full turns less half the spread, so the angle stays positive and a Rand
  // result from 0 to spread - 1 scatters it around d (d - 2..d + 1 or d - 4..d + 3).
  const int offset = fromRight ? 718 : 716;
  // Eleven frames out of every 50 while above y 280, the speed rising from 200 to 230 within each
  // burst.
  if (Timer(e) % 50 <= 10 && Y(e) < 280.0f) {
    const Point muzzle = PointAlong(X(e), Y(e), static_cast<float>(d), 25.0);
    FireFrom(kSlowPinkCrumb, muzzle, d + Rand(spread) + offset, (Timer(e) % 50) * 3 + 200);
  }
}

void GunEmplacementRewards(EntityRecord& e) {
  DropItem(TruncX(e), TruncY(e));
  PlayDestructionSound();
}

constexpr EnemyKindRow kGunEmplacementRow = {
    .kind = kGunEmplacement,
    .start = {.hp = 20, .width = 50, .height = 50, .vx = 0.0f, .vy = 0.0f, .timer = 0},
    .shape = {.fadingDraw = GunEmplacementFadingDraw, .active = GunEmplacementActive,
              .score = 60, .gauge = 2, .rewards = GunEmplacementRewards, .deathMark = -30,
              .fade = {.alphaStep = 3, .angleStep = 0.02, .scaleStep = 0.01, .chance = 3, .debris = true},
              .outOfBounds = BelowScreen490},
};

// ---- kind 24: correction-tape turret ----

// The skull and the tape are drawn 16 pixels out along the muzzle direction
// (b = the stored degrees + 90, in radians).
void DrawTapeTurret(const EntityRecord& e, int skullAlpha, int tapeAlpha, bool blendSkull) {
  // The stored degrees are turned 90 further and converted, which sets both the draw angle and the
  // 16-pixel offset.
  const float b = DegToRad(e.f[ENEMY_ANGLE] + 90.0f);
  const int px = static_cast<int>(e.f[REC_X] - std::sin(static_cast<double>(b)) * 16.0);
  const int py = static_cast<int>(e.f[REC_Y] + std::cos(static_cast<double>(b)) * 16.0);
  if (blendSkull) SetBlend(1, skullAlpha);
  DrawImageRotated(px, py, e.f[ENEMY_SCALE], b, TapeSkullImage(), 1, 0);
  SetBlend(1, tapeAlpha);
  DrawImageRotated(px, py, e.f[ENEMY_SCALE], b, TapeImage(), 1, 0);
  SetBlend(0, 100);
}

void TapeTurretFadingDraw(EntityRecord& e) {
  DrawTapeTurret(e, e.i[ENEMY_ALPHA], e.i[ENEMY_ALPHA] / 2, true);
}

void TapeTurretActive(EntityRecord& e) {
  DrawTapeTurret(e, 255, 130, false);
  // Above y 70 it falls 2.5 pixels a frame, between 70 and 80 1.5, and between 80 and 90 0.5; from
  // 90 on the timer counts instead.
  if (Y(e) < 90.0f) {
    Y(e) = static_cast<float>(Y(e) + 0.5);
  } else {
    Timer(e) += 1;
  }
  if (Y(e) < 80.0f) Y(e) += 1.0f;
  if (Y(e) < 70.0f) Y(e) += 1.0f;
  // The timer starts at -1, so the first frame at y 90 brings it to 0 and swinging starts in that
  // frame.
  if (Timer(e) < 0) return;

  // Swings 280 degrees one way in 70 frames, then back.
  if ((Timer(e) / 70) % 2 == 0) {
    Angle(e) += 4.0f;
  } else {
    Angle(e) -= 4.0f;
  }
  const Point tip = PointAlong(X(e), Y(e), Angle(e), 47.0);
  const float px = tip.x, py = tip.y;
  int& aim = e.i[ENEMY_AUX];
  // Held in ENEMY_AUX between refreshes; timer 0 sets it before the first volley.
  if (Timer(e) % 40 == 0) aim = AimDegrees(px, py);
  if (FrameCount % 2 == 0) {
    // Adding 3600 keeps the sum non-negative before the modulo; 3624 and 3576 give aim + 24 and
    // aim - 24.
    FireEnemyBullet(kTapeShuriken, px, py, static_cast<float>((aim + 3600) % 360), 100);
    FireEnemyBullet(kTapeShuriken, px, py, static_cast<float>((aim + 3624) % 360), 100);
    FireEnemyBullet(kTapeShuriken, px, py, static_cast<float>((aim + 3576) % 360), 100);
  }
}

void TapeTurretRewards(EntityRecord& e) {
  DropItems(TruncX(e), TruncY(e), 4);
  PlayDestructionSound();
}

constexpr EnemyKindRow kTapeTurretRow = {
    .kind = kTapeTurret,
    .start = {.hp = 38, .width = 80, .height = 50, .vx = 0.0f, .vy = 0.0f, .timer = -1},
    .shape = {.fadingDraw = TapeTurretFadingDraw, .active = TapeTurretActive,
              .score = 60, .gauge = 2, .rewards = TapeTurretRewards, .deathMark = -30,
              .fade = kSpinningFade, .outOfBounds = OffScreenBox},
};

}  // namespace

// Static storage, so the returned rows outlive the call.
EnemyKindRows PencilBatteryRows() {
  static constexpr const EnemyKindRow* kRows[] = {&kSpinningPencilRow, &kPencilBundleRow, &kGunEmplacementRow,
      &kTapeTurretRow};
  return kRows;
}
