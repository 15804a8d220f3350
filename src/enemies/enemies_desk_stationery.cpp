// Desk stationery: the desk pencil sharpener (kind 20), the blackboard eraser
// (21), the row of colour pencils (22) and the stapler (25). Kinds 20 and 22
// keep their current aim in aux (degrees); kind 25 keeps its tilt in degrees
// in its angle. Kinds 20, 21 and 22 share a slow fade: they keep almost their
// full size and trail debris for 70 frames.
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

struct DeskImages {
  const ImageHandle& sharpenerHandle = AssetImage("media\\置き型鉛筆削りハンドル.png");
  const ImageHandle& sharpener = AssetImage("media\\置き型鉛筆削り.png");
  const ImageHandle& blackboardEraser = AssetImage("media\\黒板消し.bmp");
  const ImageHandle& colourPencils = AssetImage("media\\色鉛筆.png");
  const ImageHandle& stapler = AssetImage("media\\ステープラー.png");
};
const DeskImages& Images() {
  static const DeskImages images;
  return images;
}

// ---- the shape of kinds 20, 21 and 22 ----

struct DeskShape {
  void (*draw)(const EntityRecord& e);  // the picture, also translucent while fading
  void (*active)(EntityRecord& e);
  void (*rewards)(EntityRecord& e);
  void (*fadeExtras)(EntityRecord& e);  // before the common debris and jitter
};

void SlowFadeStep(EntityRecord& e, const DeskShape& shape) {
  e.i[ENEMY_HP] -= 1;
  e.i[ENEMY_ALPHA] -= 3;
  e.f[ENEMY_SCALE] = static_cast<float>(e.f[ENEMY_SCALE] - 0.001);
  shape.fadeExtras(e);
  if (Rand(2) == 0) {
    SpawnDebris(15 + Rand(15), X(e), Y(e));
    Angle(e) = static_cast<float>(Angle(e) + (Rand(6) - 3) * 0.02);
    X(e) = static_cast<float>(X(e) + (Rand(6) - 3) * 0.1);
    Y(e) = static_cast<float>(Y(e) + (Rand(6) - 3) * 0.1);
  }
}

void RunDeskShape(EntityRecord& e, const DeskShape& shape) {
  int& hp = e.i[ENEMY_HP];
  if (hp >= -99 && hp <= -5) {
    SetBlend(1, e.i[ENEMY_ALPHA]);
    shape.draw(e);
    SetBlend(0, 100);
  }
  if (hp >= -4) shape.active(e);
  if (hp >= -27 && hp <= 0) {
    Score += 60;
    ScoreGauge += 2.0f;
    hp = -30;
    shape.rewards(e);
  }
  if (hp < 1) SlowFadeStep(e, shape);
  if (e.f[REC_Y] > 600.0f) hp = kEnemyFree;
}

void NoFadeExtras(EntityRecord&) {}

// ---- kind 20: desk pencil sharpener ----

// The handle's angle in degrees: one turn every 90 frames.
int HandleAngle() { return 4 * (FrameCount % 90); }

// The point of the turning handle at angle a.
Point HandlePoint(const EntityRecord& e, int a) {
  const double r = DegToRad(static_cast<float>(a));
  return {static_cast<float>(e.f[REC_X] - std::sin(r) * 90.0),
          static_cast<float>(e.f[REC_Y] - 45.0 + std::cos(r) * 90.0)};
}

void DrawSharpener(const EntityRecord& e) {
  const float x = e.f[REC_X], y = e.f[REC_Y];
  DrawPart(Images().sharpenerHandle, x, y - 45.0f, e.f[ENEMY_SCALE], DegToRad(static_cast<float>(HandleAngle())), true);
  DrawPart(Images().sharpener, x, y + 5.0f, e.f[ENEMY_SCALE], 0.0, true);
}

void SharpenerActive(EntityRecord& e) {
  const int h = HandleAngle();
  int& timer = Timer(e);
  // It comes down a pixel a frame and, past y 40, bobs back up.
  Y(e) += 1.0f;
  if (Y(e) > 40.0f && timer % 160 > 40 && timer % 50 > 20) Y(e) -= 2.0f;
  DrawSharpener(e);
  if (!(Y(e) > 5.0f)) return;  // its clock waits until it is in view

  // The scissor stream: two streams 5 degrees either side of the aim cross
  // over while they slow from 60 to 41.
  if (timer % 160 < 50) {
    if (timer % 80 == 0) Aux(e) = AimDegrees(X(e), Y(e));
    const int w = timer % 80;
    if (w < 40) {
      const int speed = 60 - w / 2, q = w / 5, t = timer % 5;
      FireEnemyBullet(kYellowLead, X(e), Y(e), static_cast<float>(Aux(e) + 355 + 5 * t + 6 * q), speed);
      FireEnemyBullet(kYellowLead, X(e), Y(e), static_cast<float>(Aux(e) + 365 - 5 * t - 6 * q), speed);
    }
  }
  // The handle's tip throws twenty bullets along one aimed line every 50 frames.
  if (timer % 160 > 30) {
    if (timer % 50 == 0) {
      const Point aimFrom = HandlePoint(e, h + 220);
      Aux(e) = AimDegrees(aimFrom.x, aimFrom.y);
    }
    if (timer % 50 < 20 && Y(e) < 345.0f) FireFrom(kDriftBackLead, HandlePoint(e, h + 180), Aux(e) + 360, 80);
  }
  timer += 1;
}

void SharpenerRewards(EntityRecord& e) {
  DropItem(TruncX(e), TruncY(e));
  PlayDestructionSound();
}

// Explosions all over its body as it fades.
void SharpenerFadeExtras(EntityRecord& e) {
  const int size = 15 + Rand(15);
  const int dy = Rand(180) - 90;
  const int dx = Rand(100) - 50;
  SpawnDebris(size, X(e) + static_cast<float>(dx), Y(e) + static_cast<float>(dy));
}

constexpr DeskShape kDeskSharpenerShape = {
    .draw = DrawSharpener,
    .active = SharpenerActive,
    .rewards = SharpenerRewards,
    .fadeExtras = SharpenerFadeExtras,
};

// ---- kind 21: blackboard eraser ----

void DrawBlackboardEraser(const EntityRecord& e) {
  DrawPart(Images().blackboardEraser, e.f[REC_X], e.f[REC_Y], e.f[ENEMY_SCALE], 0.0, true);
}

void BlackboardEraserActive(EntityRecord& e) {
  Y(e) += 1.0f;
  Timer(e) += 1;
  const int timer = Timer(e);
  DrawBlackboardEraser(e);
  // Rushes in at 4, 3 and 2 pixels a frame, then 1.
  if (timer < 20) Y(e) += 1.0f;
  if (timer < 80) Y(e) += 1.0f;
  if (timer < 100) Y(e) += 1.0f;
  // Four bursts: it backs up the screen spraying chalk dust from its lower edge.
  if (timer > 100 && timer % 100 < 40 && timer < 500) {
    Y(e) -= 4.0f;
    if (FrameCount % 6 != 0) {
      const int a = Rand(160) + 280;
      const int dx = Rand(74) - 37;
      FireEnemyBullet(kDriftBackLead, X(e) + static_cast<float>(dx), Y(e) + 83.0f, static_cast<float>(a), 42);
    }
  }
  if (timer > 300) Y(e) += 1.0f;
}

void BlackboardEraserRewards(EntityRecord& e) {
  DropItem(TruncX(e), TruncY(e));
  PlayDestructionSound();
}

constexpr DeskShape kBlackboardEraserShape = {
    .draw = DrawBlackboardEraser,
    .active = BlackboardEraserActive,
    .rewards = BlackboardEraserRewards,
    .fadeExtras = NoFadeExtras,
};

// ---- kind 22: colour pencils ----

void DrawColourPencils(const EntityRecord& e) {
  DrawPart(Images().colourPencils, e.f[REC_X], e.f[REC_Y], e.f[ENEMY_SCALE], 0.0, true);
}

void ColourPencilsActive(EntityRecord& e) {
  Y(e) += 1.0f;
  DrawColourPencils(e);
  int& timer = Timer(e);
  // Above y -70 the clock waits at -1, so the cycle starts from 0 in view.
  if (Y(e) < -70.0f) timer = -1;
  if (!(Y(e) > -70.0f && Y(e) < 300.0f)) return;

  timer += 1;
  const int m = timer % 120;
  const float muzzleY = Y(e) + 92.0f;
  // The angle is the aim itself: a negative aim (the player to the right)
  // makes every bullet aim for itself, a positive one fires in parallel.
  const int sweepKind = kRedLead + FrameCount % 3;  // red, yellow or blue
  if (m == 0) Aux(e) = AimDegrees(X(e), muzzleY);
  if (m >= 0 && m <= 10) {
    FireEnemyBullet(sweepKind, X(e) - 60.0f + static_cast<float>(12 * m), muzzleY, static_cast<float>(Aux(e)), 70);
  }
  if (m == 40) Aux(e) = AimDegrees(X(e), muzzleY);
  if (m >= 40 && m <= 50) {
    FireEnemyBullet(sweepKind, X(e) + 60.0f - static_cast<float>(12 * (m - 40)), muzzleY, static_cast<float>(Aux(e)),
                    70);
  }
  if (m == 80) {
    Aux(e) = AimDegrees(X(e), muzzleY);
    // The whole line at once, in one colour chosen by the slot.
    const int slot = static_cast<int>(&e - Enemies);
    const int lineKind = kRedLead + slot % 3;
    for (int j = 0; j <= 9; ++j) {
      FireEnemyBullet(lineKind, X(e) - 60.0f + static_cast<float>(12 * j), muzzleY, static_cast<float>(Aux(e)), 70);
    }
  }
}

void ColourPencilsRewards(EntityRecord&) {
  BulletsToItems();
  ResetPools();
  PlayDestructionSound();
}

// A medium item every fourth frame of the fade.
void ColourPencilsFadeExtras(EntityRecord& e) {
  if (FrameCount % 4 == 0) DropItems(TruncX(e), TruncY(e), 53);
}

constexpr DeskShape kColourPencilsShape = {
    .draw = DrawColourPencils,
    .active = ColourPencilsActive,
    .rewards = ColourPencilsRewards,
    .fadeExtras = ColourPencilsFadeExtras,
};

// ---- kind 25: stapler ----

void DrawStapler(const EntityRecord& e) {
  DrawPart(Images().stapler, e.f[REC_X], e.f[REC_Y], e.f[ENEMY_SCALE], DegToRad(e.f[ENEMY_ANGLE]));
  SetBlend(0, 100);
}

// Ten bullets about each centre: the centre twice, then 2, 4, 6 and 8
// degrees either side.
void FireStapleClusters(const Point& p, std::initializer_list<int> centres, int speed) {
  for (int c : centres) {
    for (int i = 0; i <= 4; ++i) {
      FireFrom(kRedLead, p, static_cast<float>(c + 2 * i), speed);
      FireFrom(kRedLead, p, static_cast<float>(c - 2 * i), speed);
    }
  }
}

void StaplerActive(EntityRecord& e) {
  DrawStapler(e);
  // Settles at y 90; its clock runs only there.
  if (Y(e) < 90.0f) {
    Y(e) += 0.5f;
  } else {
    Timer(e) += 1;
  }
  if (Y(e) < 80.0f) Y(e) += 1.0f;
  if (Y(e) < 70.0f) Y(e) += 1.0f;
  if (Timer(e) < 80) return;

  // Rocks back 20 degrees over ten frames, snaps forward in five and fires.
  const int n = Timer(e) % 80;
  const Point staple = {X(e) + 45.0f, Y(e) + 15.0f};
  if (n < 10) Angle(e) -= 2.0f;
  if (n >= 10 && n < 15) Angle(e) += 4.0f;
  if (n == 20) FireStapleClusters(staple, {360, 390, 330}, 85);
  if (n == 30) FireStapleClusters(staple, {345, 375, 315, 405}, 70);
}

// Dying, it stays opaque, turns slowly and shrinks.
void StaplerFadingDraw(EntityRecord& e) { DrawStapler(e); }

void StaplerRewards(EntityRecord& e) {
  DropItems(TruncX(e), TruncY(e), 4);
  PlayDestructionSound();
}

constexpr EnemyKindRow kStaplerRow = {
    .kind = kStapler,
    .start = {.hp = 80, .width = 130, .height = 70, .vx = 0.0f, .vy = 0.0f, .timer = 73},
    .shape = {.fadingDraw = StaplerFadingDraw, .active = StaplerActive,
              .score = 60, .gauge = 2, .rewards = StaplerRewards, .deathMark = -30,
              .fade = kSpinningFade, .outOfBounds = OffScreenBox},
};

void UpdateDeskSharpener(EntityRecord& e) { RunDeskShape(e, kDeskSharpenerShape); }
void UpdateBlackboardEraser(EntityRecord& e) { RunDeskShape(e, kBlackboardEraserShape); }
void UpdateColourPencils(EntityRecord& e) { RunDeskShape(e, kColourPencilsShape); }

constexpr EnemyKindRow kDeskSharpenerRow = {
    .kind = kDeskSharpener,
    .start = {.hp = 75, .width = 100, .height = 180, .vx = 0.0f, .vy = 0.0f, .timer = 0},
    .frame = UpdateDeskSharpener,
};

constexpr EnemyKindRow kBlackboardEraserRow = {
    .kind = kBlackboardEraser,
    .start = {.hp = 37, .width = 77, .height = 163, .vx = 0.0f, .vy = 0.0f, .timer = 0},
    .frame = UpdateBlackboardEraser,
};

constexpr EnemyKindRow kColourPencilsRow = {
    .kind = kColourPencils,
    .start = {.hp = 52, .width = 143, .height = 211, .vx = 0.0f, .vy = 0.0f, .timer = 0},
    .frame = UpdateColourPencils,
};

}  // namespace

EnemyKindRows DeskStationeryRows() {
  static constexpr const EnemyKindRow* kRows[] = {&kStaplerRow, &kDeskSharpenerRow, &kBlackboardEraserRow,
      &kColourPencilsRow};
  return kRows;
}
