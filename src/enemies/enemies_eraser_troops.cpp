// Eraser troops: the plain eraser (kind 0), the diving eraser (1), the colour
// eraser (11), the bit eraser (12), the abacus carrier (16) and the homing
// mini eraser (17). Their angles hold radians.
#include <cmath>

#include "combat/effects.h"
#include "combat/enemy_bullets.h"
#include "enemies/enemy_kinds.h"
#include "enemies/enemy_slots.h"
#include "platform/platform.h"
#include "player/items.h"
#include "shell/assets.h"
#include "shell/game_state.h"

namespace {

// The static reference is bound on the first call only; the three loaders below follow the same
// pattern.
const ImageHandle& PlainEraserImage() {
  static const ImageHandle& image = AssetImage("media\\消しゴムノーマル.bmp");
  return image;
}
const ImageHandle& ColourEraserImage() {
  static const ImageHandle& image = AssetImage("media\\カラーケシゴム.bmp");
  return image;
}
const ImageHandle& MiniEraserImage() {
  static const ImageHandle& image = AssetImage("media\\ミニケシゴム.bmp");
  return image;
}
const ImageHandle& AbacusImage() {
  static const ImageHandle& image = AssetImage("media\\そろばん.png");
  return image;
}
// The bit eraser's 18 pictures, 1..9 then a..i.
int BitEraserImage(int picture) {
  // Built on the first call; picture must be 0..17: the active tumble uses 0..16, and the fading
  // draw uses all 18.
  static const ImageHandle* const pictures[18] = {
      &AssetImage("media\\ビットケシゴム\\1.png"), &AssetImage("media\\ビットケシゴム\\2.png"),
      &AssetImage("media\\ビットケシゴム\\3.png"), &AssetImage("media\\ビットケシゴム\\4.png"),
      &AssetImage("media\\ビットケシゴム\\5.png"), &AssetImage("media\\ビットケシゴム\\6.png"),
      &AssetImage("media\\ビットケシゴム\\7.png"), &AssetImage("media\\ビットケシゴム\\8.png"),
      &AssetImage("media\\ビットケシゴム\\9.png"), &AssetImage("media\\ビットケシゴム\\a.png"),
      &AssetImage("media\\ビットケシゴム\\b.png"), &AssetImage("media\\ビットケシゴム\\c.png"),
      &AssetImage("media\\ビットケシゴム\\d.png"), &AssetImage("media\\ビットケシゴム\\e.png"),
      &AssetImage("media\\ビットケシゴム\\f.png"), &AssetImage("media\\ビットケシゴム\\g.png"),
      &AssetImage("media\\ビットケシゴム\\h.png"), &AssetImage("media\\ビットケシゴム\\i.png"),
  };
  return *pictures[picture];
}

// One extra item for each stage from 2 to 5 the player has reached.
void DropStageBonusItems(const EntityRecord& e, int value) {
  // Each stage number from 2 up to StageNo drops another batch: StageNo 1 adds none, StageNo 3
  // adds two, and StageNo 5 adds four.
  for (int stage = 2; stage <= 5; ++stage) {
    if (StageNo >= stage) DropItems(TruncX(e), TruncY(e), value);
  }
}

// ---- kind 0: plain eraser ----

void PlainEraserFadingDraw(EntityRecord& e) { DrawEnemyFading(e, PlainEraserImage()); }

// Falls 1 pixel a frame, 5 on stage 4, and rocks or fires only while strictly between y 0 and 300;
// the draw comes first, so it shows everywhere.
void PlainEraserActive(EntityRecord& e) {
  Y(e) += 1.0f;
  Timer(e) += 1;
  if (StageNo == 4) Y(e) += 4.0f;
  DrawEnemyImage(e, PlainEraserImage(), Angle(e));
  if (!(Y(e) > 0.0f && Y(e) < 300.0f)) return;

  // The rocking period by stage; other stages neither rock nor fire.
  static constexpr int kPeriod[6] = {0, 90, 80, 70, 40, 40};
  // This check must come before the lookup: kPeriod[0] is 0 and would make the modulo below divide
  // by zero, and stages past 5 would index beyond the table.
  if (StageNo < 1 || StageNo > 5) return;
  // For example, stage 4 has period 40: it rocks for phases 0..19 and fires at phase 15, once
  // every 40 frames, starting from the Rand(50) phase set up at spawn.
  const int phase = Timer(e) % kPeriod[StageNo];
  if (phase < 20) {
    Angle(e) = WobbleAngle();
    ShakeStep(e);
  }
  if (phase != 15) return;
  const float muzzleY = Y(e) + 37.0f;
  // Stage 4 fires three stacked bullets on one heading at speeds 70, 68 and 66; other stages fire
  // one, at 66 on stage 5 and 65 elsewhere.
  if (StageNo == 4) {
    FireEnemyBullet(kFastCyanCrumb, X(e), muzzleY, -1.0f, 70);
    FireEnemyBullet(kFastCyanCrumb, X(e), muzzleY, -1.0f, 68);
    FireEnemyBullet(kFastCyanCrumb, X(e), muzzleY, -1.0f, 66);
  } else {
    FireEnemyBullet(kFastCyanCrumb, X(e), muzzleY, -1.0f, StageNo == 5 ? 66 : 65);
  }
}

// Two items, the stage bonus, a sound and one debris burst of size 15 plus Rand(15) at its centre.
void PlainEraserRewards(EntityRecord& e) {
  DropItems(TruncX(e), TruncY(e), 2);
  DropStageBonusItems(e, 2);
  PlayDestructionSound();
  SpawnDebris(15 + Rand(15), X(e), Y(e));
}

// The rocking starts at a random point of its period.
void StartAtRandomPhase(EntityRecord& e, int) { Timer(e) = Rand(50); }

constexpr EnemyKindRow kPlainEraserRow = {
    .kind = kPlainEraser,
    .start = {.hp = 3, .width = 46, .height = 80, .vx = 0.0f, .vy = 4.0f, .onStage = {.stage = 3, .hp = 2},
              .setUp = StartAtRandomPhase},
    .shape = {.fadingDraw = PlainEraserFadingDraw, .active = PlainEraserActive,
              .score = 60, .gauge = 2, .rewards = PlainEraserRewards, .deathMark = -100,
              .fade = {.alphaStep = 3, .angleStep = 0.3, .scaleStep = 0.01, .chance = 3, .debris = true},
              .outOfBounds = BelowScreen490},
};

// ---- kind 1: diving eraser ----

void DivingEraserActive(EntityRecord& e) {
  // Dives at 3 pixels a frame (5 on stage 4); until it passes y 20 it only straightens its picture
  // and draws, and its timer stays put.
  Y(e) += 3.0f;
  if (StageNo == 4) Y(e) += 2.0f;
  DrawEnemyImage(e, PlainEraserImage(), Angle(e));
  if (!(Y(e) > 20.0f)) {
    Angle(e) = 0.0f;
    return;
  }
  // Once in, this brake nets 0.5 a frame for its first 20 frames (50 on stage 3), then 3; on stage
  // 4 the check below cancels the extra +2, giving the same 0.5 then 3.
  if (Timer(e) < 20 || (StageNo == 3 && Timer(e) < 50)) Y(e) -= 2.5f;
  if (StageNo == 4) Y(e) -= 2.0f;
  Timer(e) += 1;
  Angle(e) = WobbleAngle();
  const float muzzleY = Y(e) + 40.0f;
  // On the fifth frame after entry: a fan of 12 bullets 10 degrees apart, from 660 to 770. At
  // timer 20, except on stage 1, a second fan shifted 5 degrees puts its bullets between those of
  // the first.
  if (Timer(e) == 5) {
    for (int a = 660; a <= 770; a += 10) FireEnemyBullet(kYellowCrumb, X(e), muzzleY, static_cast<float>(a), 65);
  }
  if (StageNo != 1 && Timer(e) == 20) {
    for (int a = 665; a <= 775; a += 10) FireEnemyBullet(kYellowCrumb, X(e), muzzleY, static_cast<float>(a), 65);
  }
  ShakeStep(e);
}

void DivingEraserRewards(EntityRecord& e) {
  DropItems(TruncX(e), TruncY(e), 4);
  PlayDestructionSound();
}

constexpr EnemyKindRow kDivingEraserRow = {
    .kind = kDivingEraser,
    .start = {.hp = 4, .width = 46, .height = 80, .vx = 0.0f, .vy = 4.0f, .timer = 0},
    .shape = {.fadingDraw = PlainEraserFadingDraw, .active = DivingEraserActive,
              .score = 60, .gauge = 2, .rewards = DivingEraserRewards, .deathMark = -100,
              .fade = kSpinningFade, .outOfBounds = BelowScreen490},
};

// ---- kind 11: colour eraser ----

void ColourEraserFadingDraw(EntityRecord& e) { DrawEnemyFading(e, ColourEraserImage()); }

// The lowest y at which the colour eraser still fires, by stage.
float ColourEraserFireLimit() {
  // Stages outside 1..5 get 0; since firing also needs y above 0 or 20, they never fire.
  switch (StageNo) {
    case 1:
    case 2:
      return 200.0f;
    case 3:
      return 300.0f;
    case 4:
    case 5:
      return 400.0f;
    default:
      return 0.0f;  // no fire zone
  }
}

void ColourEraserActive(EntityRecord& e) {
  // Above y 30 it falls 3 a frame, then 1, with 4 more on stages 4 and 5; for example, 5 a frame
  // below y 30 on stage 5.
  const bool fastStage = StageNo == 4 || StageNo == 5;
  Y(e) += 1.0f;
  if (Y(e) < 30.0f) Y(e) += 2.0f;
  if (fastStage) Y(e) += 4.0f;
  const int d = AimDegrees(X(e), Y(e));
  // It faces the player and rocks about that line.
  DrawEnemyImage(e, ColourEraserImage(), DegToRad(static_cast<float>(d)) + Angle(e));

  // Stage 4 counts as entered from y 0, other stages from y 20, so on stage 1 it fires only
  // between y 20 and 200.
  const bool entered = (StageNo == 4 && Y(e) > 0.0f) || Y(e) > 20.0f;
  if (entered && Y(e) < ColourEraserFireLimit()) {
    Angle(e) = WobbleAngle();
    // Volleys come at FrameCount%80 of 0, 4, 8 and 12, at speeds 135, 133, 131 and 129, each a
    // pair 20 degrees apart; on stages 4 and 5 each volley also lifts it 2 pixels.
    if (FrameCount % 80 < 16 && FrameCount % 4 == 0) {
      if (fastStage) Y(e) -= 2.0f;
      const int speed = 135 - (FrameCount % 80) / 2;
      FireEnemyBullet(kSlowOrangeCrumb, X(e), Y(e), static_cast<float>(d + 370), speed);
      FireEnemyBullet(kSlowOrangeCrumb, X(e), Y(e), static_cast<float>(d + 350), speed);
    }
  } else {
    Angle(e) = 0.0f;
  }
  // Adds the sine of 4 degrees per frame of a 90-frame cycle: at most 1 pixel a frame, about 29
  // pixels over each half cycle and nothing over a full one, so it sways without drifting.
  X(e) = static_cast<float>(X(e) + std::sin(static_cast<double>(DegToRad(static_cast<float>((FrameCount % 90) * 4)))));
}

void ColourEraserRewards(EntityRecord& e) {
  DropItems(TruncX(e), TruncY(e), 2);
  PlayDestructionSound();
}

constexpr EnemyKindRow kColourEraserRow = {
    .kind = kColourEraser,
    .start = {.hp = 5, .width = 50, .height = 50},
    .shape = {.fadingDraw = ColourEraserFadingDraw, .active = ColourEraserActive,
              .score = 60, .gauge = 2, .rewards = ColourEraserRewards, .deathMark = -30,
              .fade = {.alphaStep = 3, .angleStep = 0.3, .scaleStep = 0.01, .chance = 6, .debris = true},
              .outOfBounds = BelowScreen490},
};

// ---- kind 12: bit eraser ----

void BitEraserFadingDraw(EntityRecord& e) {
  // A new picture every 2 frames through all 18, each turned 10 degrees more than the last, plus
  // the fade's spin held in Angle.
  const int picture = (FrameCount / 2) % 18;
  SetBlend(1, e.i[ENEMY_ALPHA]);
  DrawEnemyImage(e, BitEraserImage(picture), DegToRad(static_cast<float>(picture * 10)) + Angle(e));
  SetBlend(0, 100);
}

void BitEraserActive(EntityRecord& e) {
  const int d = AimDegrees(X(e), Y(e));
  // k runs 0..16 and changes every 4 frames; 17 steps of 21.4 degrees make 363.8, just over one
  // turn per cycle, laid on top of the aim d+180.
  const int k = (FrameCount / 4) % 17;
  // A tumbling animation of 17 pictures; the turn is summed in single precision.
  const float turn = static_cast<float>(d + 180) + static_cast<float>(k) * 21.4f;
  DrawEnemyImage(e, BitEraserImage(k), DegToRad(turn));

  X(e) += e.f[ENEMY_VX];
  Y(e) += e.f[ENEMY_VY];
  // Vy climbs 0.1 a frame to about 3: starting from -1.5 (rise 5), it rises for 15 frames and
  // reaches 3 after 45.
  if (e.f[ENEMY_VY] < 3.0f) e.f[ENEMY_VY] = static_cast<float>(e.f[ENEMY_VY] + 0.1);

  // For three frames in every 60, while above y 450, it fires at speeds 125, 130 and 135 along d
  // from 25 pixels out: nine bullets a burst.
  if (Timer(e) % 60 < 3 && Y(e) < 450.0f) {
    const Point muzzle = PointAlong(X(e), Y(e), static_cast<float>(d), 25.0);
    for (int speed = 125; speed <= 135; speed += 5) FireFrom(kSlowOrangeCrumb, muzzle, d + 360, speed);
  }
  Timer(e) += 1;
}

void BitEraserRewards(EntityRecord& e) {
  DropItems(TruncX(e), TruncY(e), 2);
  PlayDestructionSound();
}

bool BitEraserGone(const EntityRecord& e) {
  return e.f[REC_Y] > 490.0f || e.f[REC_X] < 30.0f || e.f[REC_X] > 550.0f;
}

// Drawn in this order: the rise first, then the drift away from x 190.
void StartDrifting(EntityRecord& e, int x) {
  const int rise = Rand(10);
  e.f[ENEMY_VY] = static_cast<float>((rise - 20) * 0.1);
  const int drift = Rand(200);
  // The spawn x pushes the drift outward from 190: at x 390 with drift 100, (0 + 200) * 0.005
  // gives 1.0 pixel a frame to the right; at x 190 the drift spans about -0.5..0.5.
  e.f[ENEMY_VX] = static_cast<float>(((drift - 100) + (x - 190)) * 0.005);
}

// Its gauge is 0, while the other shaped rows here give 2.
constexpr EnemyKindRow kBitEraserRow = {
    .kind = kBitEraser,
    .start = {.hp = 2, .width = 50, .height = 50, .timer = 0, .setUp = StartDrifting},
    .shape = {.fadingDraw = BitEraserFadingDraw, .active = BitEraserActive,
              .score = 60, .gauge = 0, .rewards = BitEraserRewards, .deathMark = -80,
              .fade = {.alphaStep = 3, .angleStep = 18.0, .scaleStep = 0.01, .chance = 3, .debris = true},
              .outOfBounds = BitEraserGone},
};

// ---- kind 17: homing mini eraser ----

void MiniEraserFadingDraw(EntityRecord& e) { DrawEnemyFading(e, MiniEraserImage()); }

// 2π, π and 5 degrees in radians, in single precision, for the turn below.
constexpr float kTwoPi = 6.2831855f;
constexpr float kPi = 3.1415927f;
constexpr float kFiveDegrees = 0.08726646f;

// Up to timer 9 it keeps its start velocity (vy 2); from 10 to 19 it falls at 3 while only its
// picture turns; from 20 to 179 it heads at the player at 4; from 180 on it flies along its last
// heading at 5.
void HomingMiniEraserActive(EntityRecord& e) {
  DrawEnemyImage(e, MiniEraserImage(), Angle(e));
  Timer(e) += 1;
  X(e) += e.f[ENEMY_VX];
  Y(e) += e.f[ENEMY_VY];
  const int timer = Timer(e);
  if (timer >= 10 && timer <= 19) {
    // Turning 5 degrees per frame toward the player, the short way round.
    e.f[ENEMY_VY] = 3.0f;
    float& angle = Angle(e);
    // A single wrap each way brings an angle that is within one turn of the range back into 0..2π.
    if (angle > kTwoPi) angle -= kTwoPi;
    if (angle < 0.0f) angle += kTwoPi;
    // Angle 0 points down the screen, as the velocity below shows (vy uses cos), so about a
    // quarter turn is taken from atan2.
    float target = static_cast<float>(
        std::atan2(static_cast<double>(PlayerY - Y(e)), static_cast<double>(PlayerX - X(e))) - 1.57);
    if (target < 0.0f) target += kTwoPi;
    if (target > kTwoPi) target -= kTwoPi;
    float d = angle - target;
    // Wrapped into -π..π so that it turns the short way: angle 0.1 and target 6.2 give d = -6.1 +
    // 2π ≈ 0.18, so it steps down through 0 and then wraps to near 2π.
    if (d < -kPi) d += kTwoPi;
    if (d > kPi) d -= kTwoPi;
    // With d exactly 0 it holds; otherwise it steps a full 5 degrees and can overshoot, swinging
    // about the target.
    if (d > 0.0f) angle -= kFiveDegrees;
    if (d < 0.0f) angle += kFiveDegrees;
  } else if (timer >= 20 && timer <= 179) {
    const int g = AimDegrees(X(e), Y(e));
    Angle(e) = DegToRad(static_cast<float>(g));
    e.f[ENEMY_VX] = static_cast<float>(-std::sin(static_cast<double>(Angle(e))) * 4.0);
    e.f[ENEMY_VY] = static_cast<float>(std::cos(static_cast<double>(Angle(e))) * 4.0);
    // Within 20..179 this fires only at timers 60 and 120: two bullets at speeds 55 and 58 along
    // the aim plus 720.
    if (timer % 60 == 0) {
      FireEnemyBullet(kFastCyanCrumb, X(e), Y(e), static_cast<float>(g + 720), 55);
      FireEnemyBullet(kFastCyanCrumb, X(e), Y(e), static_cast<float>(g + 720), 58);
    }
  } else if (timer >= 180) {
    e.f[ENEMY_VX] = static_cast<float>(-std::sin(static_cast<double>(Angle(e))) * 5.0);
    e.f[ENEMY_VY] = static_cast<float>(std::cos(static_cast<double>(Angle(e))) * 5.0);
  }
}

void HomingMiniEraserRewards(EntityRecord& e) {
  DropItems(TruncX(e), TruncY(e), 4);
  DropStageBonusItems(e, 2);
  SpawnDebris(15 + Rand(15), X(e), Y(e));
  SpawnDebris(15 + Rand(15), X(e), Y(e));
  PlayDestructionSound();
}

bool HomingMiniEraserGone(const EntityRecord& e) {
  const float x = e.f[REC_X], y = e.f[REC_Y];
  // Being left of x 20 removes it only after timer 380, so an eraser released near the left edge
  // is not dropped at once.
  return y > 490.0f || y < -200.0f || x > 560.0f || (x < 20.0f && e.i[ENEMY_TIMER] > 380);
}

constexpr EnemyKindRow kHomingMiniEraserRow = {
    .kind = kHomingMiniEraser,
    .start = {.hp = 2, .width = 46, .height = 46, .vx = 0.0f, .vy = 2.0f, .timer = 0},
    .shape = {.fadingDraw = MiniEraserFadingDraw, .active = HomingMiniEraserActive,
              .score = 60, .gauge = 2, .rewards = HomingMiniEraserRewards, .deathMark = -100,
              .fade = kSpinningFade, .outOfBounds = HomingMiniEraserGone},
};

// The highest-numbered free slot, or -1.
int LastFreeSlot() {
  // Scans from the top slot down and returns the first whose hp is at or below kEnemyFree.
  for (int slot = kEnemyCount - 1; slot >= 0; --slot) {
    if (Enemies[slot].i[ENEMY_HP] <= kEnemyFree) return slot;
  }
  return -1;
}

// Kind 16 is never hit and has no death: it carries twelve mini erasers into
// the field, releases the six on the far side of the centre line as homing
// erasers, and sinks out below y 550.
void UpdateAbacusCarrier(EntityRecord& e) {
  DrawEnemyImage(e, AbacusImage(), 0.0f);
  // The clock runs only while x is within 50..530, so a carrier that comes in from outside waits
  // until it is pulled in.
  if (X(e) >= 50.0f && X(e) <= 530.0f) Timer(e) += 1;
  if (Timer(e) < 5) {
    const int y = TruncY(e);
    // Six offsets on each side, 15, 55, 95, 135, 175 and 215 pixels, so twelve pictures are drawn
    // on its row before release.
    for (int o = 0; o <= 200; o += 40) {
      const float offset = 15.0f + static_cast<float>(o);
      DrawImageRotated(static_cast<int>(X(e) - offset), y, e.f[ENEMY_SCALE], 0.0, MiniEraserImage(), 1, 0);
      DrawImageRotated(static_cast<int>(X(e) + offset), y, e.f[ENEMY_SCALE], 0.0, MiniEraserImage(), 1, 0);
    }
  }
  if (Timer(e) == 5) {
    // Right of x 290 it releases the six on its left, otherwise the six on its right; once the
    // timer passes 4, none of the twelve pictures is drawn.
    const bool releaseLeft = X(e) > 290.0f;
    for (int o = 0; o <= 200; o += 40) {
      // A free slot is looked up afresh for each eraser; when none is found, that eraser is
      // skipped and the loop goes on.
      const int slot = LastFreeSlot();
      if (slot < 0) continue;
      const float offset = 15.0f + static_cast<float>(o);
      const float side = releaseLeft ? X(e) - offset : X(e) + offset;
      InitEnemySlot(kHomingMiniEraser, slot, static_cast<int>(side), TruncY(e));
    }
  }
  Y(e) += 1.0f;
  // Pulled toward the field, harder the farther out it is.
  float& x = X(e);
  // The pulls add up with distance and mirror about x 290: x 545 moves 3 left, x 600 moves 8 and x
  // 630 moves 11.
  if (x > 530.0f) x -= 1.0f;
  if (x < 50.0f) x += 1.0f;
  if (x > 540.0f) x -= 2.0f;
  if (x < 40.0f) x += 2.0f;
  if (x > 550.0f) x -= 2.0f;
  if (x < 30.0f) x += 2.0f;
  if (x > 580.0f) x -= 3.0f;
  if (x < 0.0f) x += 3.0f;
  if (x > 620.0f) x -= 3.0f;
  if (x < -40.0f) x += 3.0f;
  // Below y 550 it frees its own slot by setting hp to kEnemyFree.
  if (Y(e) > 550.0f) e.i[ENEMY_HP] = kEnemyFree;
}

// This row gives a frame function in place of a shape, and its hp starts at -50.
constexpr EnemyKindRow kAbacusCarrierRow = {
    .kind = kAbacusCarrier,
    .start = {.hp = -50, .timer = 0},
    .frame = UpdateAbacusCarrier,
};

}  // namespace

// Six rows, in the order plain, diving, colour, bit, homing mini and abacus; the array's static
// storage outlives the call.
EnemyKindRows EraserTroopRows() {
  static constexpr const EnemyKindRow* kRows[] = {&kPlainEraserRow, &kDivingEraserRow, &kColourEraserRow,
      &kBitEraserRow, &kHomingMiniEraserRow, &kAbacusCarrierRow};
  return kRows;
}
