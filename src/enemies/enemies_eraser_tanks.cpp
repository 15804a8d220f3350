// Eraser tanks: the small tank (kind 19) of stages 3 and 5, the heavy tank
// (26) and the side-view tank (27) of stage 5. Kind 19 keeps its turret
// direction in degrees in its angle; kinds 26 and 27 keep nothing there but
// the fade's spin.
#include <cmath>
#include <initializer_list>

#include "combat/effects.h"
#include "combat/enemy_bullets.h"
#include "enemies/enemy_kinds.h"
#include "enemies/enemy_slots.h"
#include "platform/platform.h"
#include "player/items.h"
#include "shell/assets.h"
#include "shell/game_state.h"

namespace {

struct TankImages {
  const ImageHandle& hull = AssetImage("media\\ケシゴム戦車・本体.bmp");
  const ImageHandle& turret = AssetImage("media\\エンピツ削り.bmp");
  const ImageHandle& gun = AssetImage("media\\敵シャーペン.bmp");
  const ImageHandle& sideView = AssetImage("media\\ケシゴム戦車・斜め全体.bmp");
};
const TankImages& Images() {
  static const TankImages images;
  return images;
}

// ---- kind 19: small tank ----

void DrawSmallTank(const EntityRecord& e, double turretAngle) {
  const float x = e.f[REC_X], y = e.f[REC_Y];
  DrawPart(Images().hull, x, y + 5.0f, e.f[ENEMY_SCALE], 0.0, true);
  DrawPart(Images().turret, x, y, e.f[ENEMY_SCALE], turretAngle);
}

// The common aim, kept as a float without truncation: the turret turns
// smoothly between volleys.
float TurretAim(float x, float y) {
  return static_cast<float>(AimAngle(x, y));
}

// One frame of a volley (g = 0..3 of its four frames) along the turret.
void FireSmallTankVolley(EntityRecord& e, int g) {
  const Point muzzle = PointAlong(X(e), Y(e), Angle(e), 25.0);
  const float b = Angle(e) + 720.0f;
  const int speed = 3 * g + 50;
  for (float spread : {-36.0f, -18.0f, 0.0f, 18.0f, 36.0f}) FireFrom(kFastCyanCrumb, muzzle, b + spread, speed);
  // On stage 5 the last frame of each volley adds a fan of sixteen.
  if (g == 3 && StageNo == 5) {
    for (int o = 0; o <= 42; o += 6) {
      FireFrom(kFastCyanCrumb, muzzle, b - static_cast<float>(o), 59);
      FireFrom(kFastCyanCrumb, muzzle, b + static_cast<float>(o), 59);
    }
  }
}

void SmallTankActive(EntityRecord& e) {
  Y(e) += 1.0f;
  Timer(e) += 1;
  const int timer = Timer(e);
  DrawSmallTank(e, DegToRad(Angle(e)));

  // It rolls in at 1.5 pixels a frame, slows to 1.25 and then 1.
  if (timer < 80) Y(e) += 0.25f;
  if (timer < 100) Y(e) += 0.25f;
  // Twice it is pushed back up along half a sine wave and seems to pause.
  if (timer > 130 && timer < 240 && timer % 60 > 20) {
    const float a = DegToRad(static_cast<float>((timer % 60 - 20) * 4.5));
    Y(e) = static_cast<float>(Y(e) - std::sin(static_cast<double>(a)) * 2.0);
  }

  if (timer < 270) {
    const int g = timer % 90;
    if (g < 4) {
      FireSmallTankVolley(e, g);
    } else {
      Angle(e) = TurretAim(X(e), Y(e));
    }
    return;
  }
  // Leaving: the turret turns until it points up or ever further round.
  if (TruncToInt(Angle(e)) % 360 > 180) Angle(e) += 1.0f;
  if (TruncToInt(Angle(e)) % 360 < 180) Angle(e) -= 1.0f;
}

void SmallTankFadingDraw(EntityRecord& e) {
  SetBlend(1, e.i[ENEMY_ALPHA]);
  DrawSmallTank(e, Angle(e));  // the stored degrees, taken as radians
  SetBlend(0, 100);
}

void SmallTankRewards(EntityRecord& e) {
  DropItem(TruncX(e), TruncY(e));
  PlayDestructionSound();
}

constexpr EnemyKindRow kSmallTankRow = {
    .kind = kSmallTank,
    .start = {.hp = 12, .width = 50, .height = 50, .vx = 0.0f, .vy = 0.0f, .timer = 0},
    .shape = {.fadingDraw = SmallTankFadingDraw, .active = SmallTankActive,
              .score = 60, .gauge = 2, .rewards = SmallTankRewards, .deathMark = -30,
              .fade = {.alphaStep = 3, .angleStep = 0.02, .scaleStep = 0.01, .chance = 3, .debris = false},
              .outOfBounds = BelowScreen490},
};

// ---- kind 26: heavy tank ----

void DrawHeavyTank(const EntityRecord& e, int aim) {
  const float x = e.f[REC_X], y = e.f[REC_Y];
  DrawPart(Images().hull, x, y + 18.0f, e.f[ENEMY_SCALE], 0.0);
  DrawPart(Images().gun, x + 47.0f, y + 18.0f, e.f[ENEMY_SCALE], 0.0);
  DrawPart(Images().gun, x - 47.0f, y + 18.0f, e.f[ENEMY_SCALE], 0.0);
  DrawPart(Images().turret, x, y, e.f[ENEMY_SCALE], DegToRad(static_cast<float>(aim)));
  SetBlend(0, 100);
}

void HeavyTankActive(EntityRecord& e) {
  const int d = AimDegrees(X(e), Y(e));
  DrawHeavyTank(e, d);

  // Rolls down to its firing line at y 70; its clock runs only there.
  if (Y(e) < 70.0f) {
    Y(e) += 0.5f;
  } else {
    Timer(e) += 1;
  }
  if (Y(e) < 50.0f) Y(e) += 1.0f;
  if (Y(e) < 60.0f) Y(e) += 1.0f;
  if (Timer(e) < 80) return;

  // An aimed spread from the turret: a pair on the line, one 4 degrees each side.
  if (FrameCount % 50 == 0) {
    for (int a : {720, 720, 724, 716}) {
      FireEnemyBullet(kYellowCrumb, X(e), Y(e) + 3.0f, static_cast<float>(d + a), 60);
    }
  }
  // The guns' rotary crosses, turning opposite ways by 8 degrees a burst.
  if (FrameCount % 4 == 0) {
    const int m = FrameCount % 180;
    const float gunY = Y(e) + 70.0f;
    for (int a : {0, 90, 180, 270}) FireEnemyBullet(kRedLead, X(e) + 47.0f, gunY, static_cast<float>(2 * m + a), 50);
    for (int a : {360, 450, 540, 630}) FireEnemyBullet(kRedLead, X(e) - 47.0f, gunY, static_cast<float>(a - 2 * m), 50);
  }
}

// Dying, it stays opaque and only shrinks, the turret still on the player.
void HeavyTankFadingDraw(EntityRecord& e) { DrawHeavyTank(e, AimDegrees(X(e), Y(e))); }

void HeavyTankRewards(EntityRecord& e) {
  DropItems(TruncX(e), TruncY(e), 4);
  PlayDestructionSound();
  BulletsToItems();
  ResetPools();
}

constexpr EnemyKindRow kHeavyTankRow = {
    .kind = kHeavyTank,
    .start = {.hp = 130, .width = 100, .height = 70, .vx = 0.0f, .vy = 0.0f, .timer = 73},
    .shape = {.fadingDraw = HeavyTankFadingDraw, .active = HeavyTankActive,
              .score = 60, .gauge = 2, .rewards = HeavyTankRewards, .deathMark = -30,
              .fade = kSpinningFade, .outOfBounds = OffScreenBox},
};

// ---- kind 27: side-view tank ----

// Timer 0: it came in from the right and drives left, the picture mirrored.
bool DrivesLeft(const EntityRecord& e) { return e.i[ENEMY_TIMER] == 0; }

void DrawSideViewTank(const EntityRecord& e) {
  DrawPart(Images().sideView, e.f[REC_X], e.f[REC_Y], e.f[ENEMY_SCALE], 0.0, DrivesLeft(e));
}

void SideViewTankActive(EntityRecord& e) {
  DrawSideViewTank(e);
  X(e) += DrivesLeft(e) ? -1.0f : 1.0f;
  // Its guns sit 24 pixels behind the centre.
  const float gunX = X(e) + (DrivesLeft(e) ? 24.0f : -24.0f);
  const int phase = FrameCount % 50;
  if (phase < 20) FireEnemyBullet(kSlowOrangeCrumb, gunX, Y(e) - 12.0f, -1.0f, phase + 75);
  if (FrameCount % 20 == 0) {
    for (int a : {360, 362, 358, 364, 356}) FireEnemyBullet(kBlueLead, gunX, Y(e) + 38.0f, static_cast<float>(a), 85);
  }
}

// Dying, it stays opaque and only shrinks.
void SideViewTankFadingDraw(EntityRecord& e) {
  DrawSideViewTank(e);
  SetBlend(0, 100);
}

void SideViewTankRewards(EntityRecord& e) {
  DropItems(TruncX(e), TruncY(e), 4);
  PlayDestructionSound();
}

bool SideViewTankGone(const EntityRecord& e) {
  const float x = e.f[REC_X], y = e.f[REC_Y];
  return y > 490.0f || y < -200.0f || x > 660.0f || x < -80.0f;
}

// The timer says the side it came in from: 1 at x 290 or less, else 0.
void StartBySide(EntityRecord& e, int x) { Timer(e) = x <= 290 ? 1 : 0; }

constexpr EnemyKindRow kSideViewTankRow = {
    .kind = kSideViewTank,
    .start = {.hp = 70, .width = 100, .height = 70, .vx = 0.0f, .vy = 0.0f, .setUp = StartBySide},
    .shape = {.fadingDraw = SideViewTankFadingDraw, .active = SideViewTankActive,
              .score = 60, .gauge = 2, .rewards = SideViewTankRewards, .deathMark = -30,
              .fade = kSpinningFade, .outOfBounds = SideViewTankGone},
};

}  // namespace

EnemyKindRows EraserTankRows() {
  static constexpr const EnemyKindRow* kRows[] = {&kSmallTankRow, &kHeavyTankRow, &kSideViewTankRow};
  return kRows;
}
