// Stationery gunners: the pencil sharpener (kind 4), the lead-refill case (5),
// the triangle ruler (6), the hopping mini eraser (7) and the mechanical pencil
// (8). Their angles hold degrees: the active draws turn them into radians,
// while the usual fading draw passes the stored number on as radians (so a
// dying gunner spins fast); the ruler converts in its fading draw too.
#include <cmath>

#include "combat/enemy_bullets.h"
#include "enemies/enemy_kinds.h"
#include "enemies/enemy_slots.h"
#include "platform/platform.h"
#include "player/items.h"
#include "shell/assets.h"
#include "shell/game_state.h"

namespace {

const ImageHandle& SharpenerImage() {
  static const ImageHandle& image = AssetImage("media\\エンピツ削り.bmp");
  return image;
}
const ImageHandle& RefillCaseImage() {
  static const ImageHandle& image = AssetImage("media\\代え芯ケース.bmp");
  return image;
}
const ImageHandle& RulerImage() {
  static const ImageHandle& image = AssetImage("media\\三角定規その１.bmp");
  return image;
}
const ImageHandle& RulerClearImage() {
  static const ImageHandle& image = AssetImage("media\\三角定規その１透過.bmp");
  return image;
}
const ImageHandle& MiniEraserImage() {
  static const ImageHandle& image = AssetImage("media\\ミニケシゴム.bmp");
  return image;
}
const ImageHandle& MechanicalPencilImage() {
  static const ImageHandle& image = AssetImage("media\\敵シャーペン.bmp");
  return image;
}
const SoundHandle& RulerThrowSound() {
  static const SoundHandle& sound = AssetSound("media\\シュパ.wav");
  return sound;
}

void DrawInDegrees(EntityRecord& e, int image) { DrawEnemyImage(e, image, DegToRad(Angle(e))); }

// The point 25 pixels out along a bullet's own path, where it leaves the gun.
Point Muzzle25(EntityRecord& e) { return PointAlong(X(e), Y(e), Angle(e), 25.0); }

void DropAndSound(EntityRecord& e, int value) {
  DropItems(static_cast<int>(X(e)), static_cast<int>(Y(e)), value);
  PlayDestructionSound();
}

bool OffScreenOrSides(const EntityRecord& e) {
  return e.f[REC_Y] > 490.0f || e.f[REC_X] < 30.0f || e.f[REC_X] > 550.0f;
}

// ---- kind 4: pencil sharpener ----

void SharpenerFadingDraw(EntityRecord& e) { DrawEnemyFading(e, SharpenerImage()); }

void SharpenerActive(EntityRecord& e) {
  Y(e) += 3.0f;
  DrawInDegrees(e, SharpenerImage());
  if (!(Y(e) > 60.0f)) {
    Angle(e) = 0.0f;
    return;
  }
  // Below y 60 it sinks at a tenth of a pixel a frame, its stream sweeping
  // about straight down every 120 frames.
  Y(e) = static_cast<float>(Y(e) - 2.9);
  Timer(e) += 1;
  const int g = std::abs(FrameCount % 120 - 60);
  if (StageNo == 4) {
    Angle(e) = static_cast<float>(3 * g + 270);
    if (FrameCount % 2 == 0) FireFrom(kShavings, Muzzle25(e), Angle(e), 70);
    return;
  }
  Angle(e) = static_cast<float>(2 * g + 300);
  // Stage 5 doubles the rate until the carrier is on its way.
  const bool doubled = StageNo == 5 && StageTime < 5300;
  if (FrameCount % 6 == 0 || (doubled && FrameCount % 6 == 3)) FireFrom(kShavings, Muzzle25(e), Angle(e), 70);
}

void GunnerRewards3(EntityRecord& e) { DropAndSound(e, 3); }
void GunnerRewards2(EntityRecord& e) { DropAndSound(e, 2); }

constexpr EnemyKindRow kPencilSharpenerRow = {
    .kind = kPencilSharpener,
    .start = {.hp = 5, .width = 46, .height = 80, .vx = 0.0f, .timer = 0, .angle = 3.141592f},
    .shape = {.fadingDraw = SharpenerFadingDraw, .active = SharpenerActive,
              .score = 60, .gauge = 2, .rewards = GunnerRewards3, .deathMark = -30,
              .fade = {.alphaStep = 3, .angleStep = 18.0, .scaleStep = 0.01, .chance = 2, .debris = false},
              .outOfBounds = BelowScreen490},
};

// ---- kind 5: lead-refill case ----

void RefillCaseFadingDraw(EntityRecord& e) { DrawEnemyFading(e, RefillCaseImage()); }

void RefillCaseActive(EntityRecord& e) {
  const bool movingLeft = Timer(e) == 0;
  X(e) = static_cast<float>(movingLeft ? X(e) - 1.7 : X(e) + 1.7);
  DrawInDegrees(e, RefillCaseImage());
  // Four leads per 40 frames, fanning from 8 degrees on its leading side.
  const int m = FrameCount % 40;
  if (m < 16 && FrameCount % 4 == 0) {
    const int angle = movingLeft ? 368 - m : 352 + m;
    FireEnemyBullet(kRedLead, X(e), Y(e) + 25.0f, static_cast<float>(angle), 50 + m / 2);
  }
}

// The timer says the side it came in from: 0 right of x 200, 1 left.
void StartBySide(EntityRecord& e, int x) { Timer(e) = x > 200 ? 0 : 1; }

constexpr EnemyKindRow kRefillCaseRow = {
    .kind = kRefillCase,
    .start = {.hp = 7, .width = 46, .height = 80, .vx = 0.0f, .angle = 3.141592f, .setUp = StartBySide},
    .shape = {.fadingDraw = RefillCaseFadingDraw, .active = RefillCaseActive,
              .score = 60, .gauge = 2, .rewards = GunnerRewards3, .deathMark = -30,
              .fade = {.alphaStep = 3, .angleStep = 18.0, .scaleStep = 0.01, .chance = 2, .debris = false},
              .outOfBounds = OffScreenOrSides},
};

// ---- kind 6: triangle ruler ----

// The ruler's two pictures: the solid one at two thirds of the alpha, the
// see-through one over it at the full alpha.
void DrawRuler(EntityRecord& e) {
  const float angle = DegToRad(Angle(e));
  const int alpha = e.i[ENEMY_ALPHA];
  SetBlend(1, 2 * alpha / 3);
  DrawEnemyImage(e, RulerImage(), angle);
  SetBlend(1, alpha);
  DrawEnemyImage(e, RulerClearImage(), angle);
  SetBlend(0, 100);
}

void RulerActive(EntityRecord& e) {
  DrawRuler(e);
  Y(e) += 3.0f;
  Angle(e) += 3.0f;
  // Launched from the carrier (from t 5300 on) it holds its fire until y 100.
  const float top = StageTime < 5300 ? 20.0f : 100.0f;
  if (!(Y(e) > top && Y(e) < 150.0f)) return;
  Y(e) = static_cast<float>(Y(e) - 2.9);
  Timer(e) += 1;
  Angle(e) += 15.0f;
  if (FrameCount % 20 != 0) return;
  PlaySound(RulerThrowSound(), 1, 1);
  const int a = ((FrameCount / 15) % 10) * 35;
  FireEnemyBullet(kEnergyTriangle, X(e), Y(e), static_cast<float>(a), 70);
  FireEnemyBullet(kEnergyTriangle, X(e), Y(e), static_cast<float>(a + 180), 70);
}

constexpr EnemyKindRow kTriangleRulerRow = {
    .kind = kTriangleRuler,
    .start = {.hp = 10, .width = 99, .height = 99, .vx = 0.0f},
    .shape = {.fadingDraw = DrawRuler, .active = RulerActive,
              .score = 60, .gauge = 2, .rewards = GunnerRewards3, .deathMark = -30,
              .fade = {.alphaStep = 3, .angleStep = 18.0, .scaleStep = 0.01, .chance = 2, .debris = true},
              .outOfBounds = BelowScreen490},
};

// ---- kind 7: hopping mini eraser ----

void HopperFadingDraw(EntityRecord& e) { DrawEnemyFading(e, MiniEraserImage()); }

// The speed that takes it to a random point in x 70..510, y 30..100 in 30
// frames (x drawn first); each hop moves twice that for 16 frames.
void AimHop(EntityRecord& e) {
  const int px = Rand(440);
  e.f[ENEMY_VX] = (static_cast<float>(px + 70) - X(e)) / 30.0f;
  const int py = Rand(70);
  e.f[ENEMY_VY] = (static_cast<float>(py + 30) - Y(e)) / 30.0f;
}

void Hop(EntityRecord& e) {
  X(e) += 2.0f * e.f[ENEMY_VX];
  Y(e) += 2.0f * e.f[ENEMY_VY];
}

void HopperActive(EntityRecord& e) {
  const int t = Timer(e);  // a 56-frame cycle: hop, ring, hop
  DrawInDegrees(e, MiniEraserImage());
  if (t == 3) AimHop(e);
  if (t >= 5 && t <= 20) Hop(e);
  if (t > 25 && t <= 35) {
    // A ring of twenty leads laid as a spiral over ten frames.
    for (int i = 0; i < 2; ++i) {
      Angle(e) += 18.0f;
      FireFrom(kReaimingLead, Muzzle25(e), Angle(e), 160);
    }
  }
  if (t > 35) Angle(e) = 0.0f;
  if (t == 35) AimHop(e);
  if (t >= 40 && t <= 55) Hop(e);
  if (t > 55) Timer(e) = 0;
  Timer(e) += 1;
}

constexpr EnemyKindRow kHoppingMiniEraserRow = {
    .kind = kHoppingMiniEraser,
    .start = {.hp = 2, .width = 49, .height = 49, .vx = 0.0f, .timer = 0},
    .shape = {.fadingDraw = HopperFadingDraw, .active = HopperActive,
              .score = 60, .gauge = 2, .rewards = GunnerRewards2, .deathMark = -30,
              .fade = {.alphaStep = 7, .angleStep = 18.0, .scaleStep = 0.01, .chance = 2, .debris = false},
              .outOfBounds = OffScreenOrSides},
};

// ---- kind 8: mechanical pencil ----

void PencilFadingDraw(EntityRecord& e) { DrawEnemyFading(e, MechanicalPencilImage()); }

void PencilActive(EntityRecord& e) {
  // It bobs by 4 pixels every 72 frames; only the picture moves.
  const double bob = std::sin(static_cast<double>(DegToRad(static_cast<float>((FrameCount % 72) * 5)))) * 4.0;
  DrawImageRotated(static_cast<int>(X(e)), static_cast<int>(Y(e) + bob), e.f[ENEMY_SCALE], 0.0,
                   MechanicalPencilImage(), 1, 0);
  if (Y(e) < 60.0f) {
    Y(e) += 5.0f;
    return;
  }
  if (FrameCount % 45 < 16 && FrameCount % 4 == 0) FireEnemyBullet(kRedLead, X(e), Y(e) + 50.0f, 0.0f, 200);
}

constexpr EnemyKindRow kMechanicalPencilRow = {
    .kind = kMechanicalPencil,
    .start = {.hp = 8, .width = 46, .height = 120, .timer = 0},
    .shape = {.fadingDraw = PencilFadingDraw, .active = PencilActive,
              .score = 60, .gauge = 0, .rewards = GunnerRewards2, .deathMark = -30,
              .fade = {.alphaStep = 3, .angleStep = 18.0, .scaleStep = 0.01, .chance = 2, .debris = true},
              .outOfBounds = OffScreenOrSides},
};

}  // namespace

EnemyKindRows StationeryGunnerRows() {
  static constexpr const EnemyKindRow* kRows[] = {&kPencilSharpenerRow, &kRefillCaseRow, &kTriangleRulerRow,
      &kHoppingMiniEraserRow, &kMechanicalPencilRow};
  return kRows;
}
