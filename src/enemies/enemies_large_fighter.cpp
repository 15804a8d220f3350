// The large fighter (kind 15) of stages 2 and 5. It swoops in from beyond a
// side at y 220, brakes and banks until it has turned back inside the middle
// third, settles for ten frames in which it cannot be destroyed, hovers in
// the band y 50..100 drifting at random while it fires three aimed bursts
// from both wings and then a long swinging double stream from its nose, and
// finally accelerates away over the top. Its angle field holds the bank in
// degrees; the wing guns and the nose turn with it. Its death and fade drop
// medium items.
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

const ImageHandle& FighterImage() {
  static const ImageHandle& image = AssetImage("media\\S2ザコ１.png");
  return image;
}

// Timer marks: the entry leaves the timer at 0; from 1050 it counts frames.
constexpr int kSettled = 1050;     // set when the entry ends
constexpr int kBurstsFrom = 1060;  // before this it cannot be destroyed
constexpr int kPauseFrom = 1120;
constexpr int kStreamsFrom = 1130;
constexpr int kHeldUntil = 1300;   // kept inside x 40..540, y 50..100 until then
constexpr int kLeavingFrom = 1500;

void DrawFighter(const EntityRecord& e) {
  DrawImageRotated(static_cast<int>(e.f[REC_X]), static_cast<int>(e.f[REC_Y] + 5.0f), e.f[ENEMY_SCALE],
                   DegToRad(e.f[ENEMY_ANGLE]), FighterImage(), 1, 0);
}

// Leans toward its drift: 0.3 degrees a frame up to 2.5 either way.
void Bank(EntityRecord& e) {
  if (Angle(e) < 2.5f && Vx(e) > 0.0f) Angle(e) = static_cast<float>(Angle(e) + 0.3);
  if (Angle(e) > -2.5f && Vx(e) < 0.0f) Angle(e) = static_cast<float>(Angle(e) - 0.3);
}

// ---- the wing guns ----

struct WingGuns {
  Point plus, minus;  // W+ and W-
  int aimPlus, aimMinus;
};

// The guns sit 50 pixels out on either side of a point 50 pixels down the
// fuselage, 72 pixels along its axis; W+ aims from a point about 32 pixels
// below itself, W- from its own height.
Point WingGun(const Point& body, float bank, float side) {
  const double s = DegToRad(bank + side);
  return {static_cast<float>(body.x - std::sin(s) * 50.0), static_cast<float>(body.y + std::cos(s) * 72.0)};
}
Point AimPoint(const Point& gun, const Point& body, float bank, float offset) {
  return {gun.x, static_cast<float>(body.y + std::cos(static_cast<double>(DegToRad(bank + offset))) * 50.0)};
}

WingGuns GunsOf(EntityRecord& e) {
  const float bank = Angle(e);
  const Point body = PointAlong(X(e), Y(e), bank, 50.0);
  WingGuns w;
  w.plus = WingGun(body, bank, 90.0f);
  w.minus = WingGun(body, bank, -90.0f);
  // The aim is taken + 360 before it is truncated.
  const Point fromPlus = AimPoint(w.plus, body, bank, 50.0f);
  const Point fromMinus = AimPoint(w.minus, body, bank, -90.0f);
  w.aimPlus = TruncToInt(AimAngleExact(fromPlus.x, fromPlus.y) + 360.0);
  w.aimMinus = TruncToInt(AimAngleExact(fromMinus.x, fromMinus.y) + 360.0);
  return w;
}

// The same guns and aims in single precision, as the stage 5 follow-up pairs
// take them; the aim keeps its fraction until + 360, unlike AimDegrees.
WingGuns GunsOfSingle(EntityRecord& e) {
  const float bank = Angle(e);
  const float a = DegToRad(bank);
  const float bx = X(e) - SinF(a) * 50.0f, by = Y(e) + CosF(a) * 50.0f;
  const float plus = DegToRad(bank + 90.0f), minus = DegToRad(bank - 90.0f);
  WingGuns w;
  w.plus = {bx - SinF(plus) * 50.0f, by + CosF(plus) * 72.0f};
  w.minus = {bx - SinF(minus) * 50.0f, by + CosF(minus) * 72.0f};
  const float aimPlusY = by + CosF(DegToRad(bank + 50.0f)) * 50.0f;
  const float aimMinusY = by + CosF(minus) * 50.0f;
  auto aim = [](float x, float y) {
    return TruncToInt(AimAngle(x, y) + 360.0);
  };
  w.aimPlus = aim(w.plus.x, aimPlusY);
  w.aimMinus = aim(w.minus.x, aimMinusY);
  return w;
}

// Three aimed bursts 25 degrees apart from each wing (n = timer % 20 < 4),
// and on stage 5 pairs 12 degrees either side for the next four frames.
void WingBursts(EntityRecord& e) {
  const int n = Timer(e) % 20;
  const int s = 100 - 4 * n;
  if (n < 4) {
    const WingGuns w = GunsOf(e);
    for (int d : {0, 25, -25}) FireFrom(kBlueLead, w.plus, w.aimPlus + d, s);
    for (int d : {0, 25, -25}) FireFrom(kBlueLead, w.minus, w.aimMinus + d, s);
  }
  if (StageNo == 5 && n >= 4 && n <= 7) {
    const WingGuns w = GunsOfSingle(e);
    for (int d : {12, -12}) FireFrom(kBlueLead, w.plus, w.aimPlus + d, s);
    for (int d : {12, -12}) FireFrom(kBlueLead, w.minus, w.aimMinus + d, s);
  }
}

// Two streams from the nose swinging up to 90 degrees either side of its
// heading, one full swing every 120 frames; four on stage 5.
void NoseStreams(EntityRecord& e) {
  const Point nose = PointAlong(X(e), Y(e), Angle(e), 43.0);
  const double swing = std::sin(static_cast<double>(DegToRad(static_cast<float>(3 * (FrameCount % 120)))));
  const double heading = static_cast<double>(Angle(e)) + 720.0;
  if (StageNo == 5) {
    FireFrom(kYellowLead, nose, heading + 90.0 * swing, 57);
    FireFrom(kYellowLead, nose, heading - 90.0 * swing, 57);
    FireFrom(kYellowLead, nose, heading + 80.0 * swing, 45);
    FireFrom(kYellowLead, nose, heading - 80.0 * swing, 45);
  } else {
    FireFrom(kYellowLead, nose, heading + 90.0 * swing, 50);
    FireFrom(kYellowLead, nose, heading - 90.0 * swing, 50);
  }
}

// ---- movement ----

// The swoop in: across into the middle third at 2.9 pixels a frame, braking
// there until it has turned back past 1 pixel a frame; climbing from y 220
// until the climb dies out near y 88.
void Entry(EntityRecord& e) {
  if (X(e) > 110.0f && X(e) < 290.0f) {
    if (Vx(e) > -1.5f) Vx(e) = static_cast<float>(Vx(e) - 0.1);
    if (X(e) > 110.0f && X(e) < 290.0f && Vx(e) < -1.0f) Timer(e) = kSettled;
  }
  if (X(e) > 290.0f && X(e) < 470.0f) {
    if (Vx(e) < 1.5f) Vx(e) = static_cast<float>(Vx(e) + 0.1);
    if (X(e) > 290.0f && X(e) < 470.0f && Vx(e) > 1.0f) Timer(e) = kSettled;
  }
  Angle(e) = Vx(e) * 5.0f;
  X(e) = static_cast<float>(X(e) + Vx(e) * 0.5);
  Y(e) += Vy(e);
  if (Y(e) < 100.0f && Vy(e) < 0.0f) Vy(e) = static_cast<float>(Vy(e) + 0.3);
}

void Leave(EntityRecord& e) {
  Vy(e) = static_cast<float>(Vy(e) - 0.2);
  if (Y(e) < -200.0f) e.i[ENEMY_HP] = kEnemyFree;
  Vx(e) = static_cast<float>(X(e) < 290.0f ? Vx(e) - 0.1 : Vx(e) + 0.1);
  if (Vx(e) * 5.0f < 2.0f && Vx(e) > 0.0f) Angle(e) = static_cast<float>(Angle(e) + 0.5);
  if (Vx(e) * 5.0f > -2.0f && Vx(e) < 0.0f) Angle(e) = static_cast<float>(Angle(e) - 0.5);
}

// Everything after the entry, from the frame the entry ends in.
void MainPhases(EntityRecord& e) {
  int& timer = Timer(e);
  if (timer >= kLeavingFrom) {
    Bank(e);
  } else {
    if (Rand(10) == 0) Vx(e) = 0.0f;
    if (Rand(10) == 0) Vx(e) = static_cast<float>((Rand(8) - 4) * 0.25);
  }
  if (timer < kHeldUntil) {
    if (X(e) < 40.0f) Vx(e) = 1.0f;
    if (X(e) > 540.0f) Vx(e) = -1.0f;
    if (Y(e) < 50.0f) Vy(e) = 1.0f;
    if (Y(e) > 100.0f) Vy(e) = -1.0f;
    Bank(e);
  }
  X(e) = static_cast<float>(X(e) + Vx(e) * 0.4);
  Y(e) = static_cast<float>(Y(e) + Vy(e) * 0.4);

  if (timer < kBurstsFrom) {
    e.i[ENEMY_HP] = 100;  // settling: refilled every frame, whatever it was spawned with
  } else if (timer < kPauseFrom) {
    WingBursts(e);
  } else if (timer < kStreamsFrom) {
    // a short pause between the bursts and the streams
  } else if (timer < kLeavingFrom) {
    if (timer % 2 == 0) NoseStreams(e);
  } else {
    Leave(e);
  }
  timer += 1;
}

void Active(EntityRecord& e) {
  DrawFighter(e);
  if (Timer(e) < 1000) Entry(e);
  // The main phases start in the very frame the entry ends.
  if (Timer(e) >= 1000) MainPhases(e);
}

void FadingDraw(const EntityRecord& e) {
  SetBlend(1, e.i[ENEMY_ALPHA]);
  DrawFighter(e);
  SetBlend(0, 100);
}

// Shrinking and trembling, a medium item every ninth frame.
void Fade(EntityRecord& e) {
  e.i[ENEMY_HP] -= 1;
  e.i[ENEMY_ALPHA] -= 3;
  Angle(e) = static_cast<float>(Angle(e) - 0.01);
  e.f[ENEMY_SCALE] = static_cast<float>(e.f[ENEMY_SCALE] - 0.01);
  if (FrameCount % 9 == 0) DropItems(static_cast<int>(X(e)), static_cast<int>(Y(e)), 52);
  if (Rand(3) == 0) {
    SpawnDebris(15 + Rand(15), X(e), Y(e));
    X(e) += static_cast<float>(Rand(6) - 3);
    Y(e) += static_cast<float>(Rand(6) - 3);
  }
}

// The fighter has no screen bounds: only its leaving phase frees it, above y -200.
void UpdateLargeFighter(EntityRecord& e) {
  int& hp = e.i[ENEMY_HP];
  if (hp >= -99 && hp <= -5) FadingDraw(e);
  if (hp >= -4) Active(e);
  if (hp >= -27 && hp <= 0) {
    Score += 60;
    ScoreGauge += 2.0f;
    hp = -30;
    DropItems(static_cast<int>(X(e)), static_cast<int>(Y(e)), 52);
    PlayDestructionSound();
  }
  if (hp < 1) Fade(e);
}

// It crosses toward the far side: right from x 290 or less, else left.
void StartBySide(EntityRecord& e, int x) { e.f[ENEMY_VX] = x <= 290 ? 5.8f : -5.8f; }

constexpr EnemyKindRow kLargeFighterRow = {
    .kind = kLargeFighter,
    .start = {.hp = 100, .width = 300, .height = 100, .vy = -2.5f, .timer = 0, .onStage = {.stage = 5, .hp = 80},
              .setUp = StartBySide},
    .frame = UpdateLargeFighter,
};

}  // namespace

EnemyKindRows LargeFighterRows() {
  static constexpr const EnemyKindRow* kRows[] = {&kLargeFighterRow};
  return kRows;
}
