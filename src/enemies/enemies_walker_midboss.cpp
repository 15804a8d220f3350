// The walker (kind 18), stage 3's mid-boss: the eraser tank hull with a
// sharpener turret, hung between four legs of a mechanical pencil and a jet
// pencil each. The legs step one after another and the body hangs at the mean
// of the four foot heights, so the body's y is never set directly.
//
// It walks down the screen with one of three attack patterns (WalkerPattern
// 0, 10, 20), runs back up spraying (its legs stepping three times a frame),
// switches to the next pattern and walks down again until destroyed. Its
// destruction turns every bullet into an item and starts a collapse of about
// 200 frames that showers medium items; the collapse's last frame sets
// BulletRelease, which lets the stage's bonus waves begin.
//
// Slot fields: aux is the mode (1 walking down, 3 running back up), timer the
// step clock (from 1000 in each mode), angle the turret in degrees. The feet
// and hips live in WalkerFootY and WalkerHipAngle, in the order upper right,
// upper left, lower right, lower left.
#include <cmath>
#include <initializer_list>

#include "combat/effects.h"
#include "combat/enemy_bullets.h"
#include "enemies/enemy_kinds.h"
#include "enemies/enemy_slots.h"
#include "enemies/midboss_state.h"
#include "platform/platform.h"
#include "player/items.h"
#include "shell/assets.h"
#include "shell/game_state.h"

namespace {

struct WalkerImages {
  const ImageHandle& upperLeg = AssetImage("media\\敵シャーペン.bmp");
  const ImageHandle& lowerLeg = AssetImage("media\\音速ジェット鉛筆(消しゴム付エンピツ).bmp");
  const ImageHandle& joint = AssetImage("media\\ミニケシゴム.bmp");
  const ImageHandle& body = AssetImage("media\\ケシゴム戦車・本体.bmp");
  const ImageHandle& turret = AssetImage("media\\エンピツ削り.bmp");
};
const WalkerImages& Images() {
  static const WalkerImages images;
  return images;
}

struct WalkerSounds {
  const SoundHandle& homing = AssetSound("media\\追尾弾.wav");
  const SoundHandle& barrage = AssetSound("media\\バレッジコア登場！！！.wav");
  const SoundHandle& miniBomb = AssetSound("media\\minibomb.wav");
  const SoundHandle& bigBang = AssetSound("media\\bigbang.mp3");
};
const WalkerSounds& Sounds() {
  static const WalkerSounds sounds;
  return sounds;
}

enum Leg : int { UPPER_RIGHT = 0, UPPER_LEFT = 1, LOWER_RIGHT = 2, LOWER_LEFT = 3 };
enum Mode : int { WALKING = 1, RUNNING = 3 };

// Degrees to radians in double, as every part of the walker turns.
double R(double degrees) { return degrees * kBulletPi / 180.0; }

int& Mode(EntityRecord& e) { return e.i[ENEMY_AUX]; }

int FootY(Leg leg) { return WalkerFootY[leg]; }
int Hip(Leg leg) { return WalkerHipAngle[leg]; }

// A leg segment's angle in single precision, and the angle half a turn on
// that places the segment's centre.
struct Segment {
  float theta, phi;
};
Segment SegmentAngle(double degrees) {
  const float theta = static_cast<float>(R(degrees));
  return {theta, theta + static_cast<float>(kBulletPi)};
}
Segment UpperRightSegment() { return SegmentAngle(-Hip(UPPER_RIGHT) - 50); }
Segment UpperLeftSegment() { return SegmentAngle(Hip(UPPER_LEFT) + 50); }

// The body's y: the mean of the four feet, 80 pixels up.
float BodyY() {
  return static_cast<float>((WalkerFootY[0] + WalkerFootY[1] + WalkerFootY[2] + WalkerFootY[3]) * 0.25 - 80.0);
}

// The lower joints, which the pattern-20 shots come from.
Point LowerRightJoint(const EntityRecord& e) {
  const float y = e.f[REC_Y];
  return {e.f[REC_X] + 28.0f, static_cast<float>((FootY(LOWER_RIGHT) - Hip(LOWER_RIGHT)) * 0.7 + y * 0.3 - 80.0)};
}
Point LowerLeftJoint(const EntityRecord& e) {
  const float y = e.f[REC_Y];
  return {e.f[REC_X] - 28.0f, static_cast<float>((FootY(LOWER_LEFT) - Hip(LOWER_LEFT)) * 0.7 + y * 0.3 - 80.0)};
}

// The whole walker, legs first. Unless it walks with pattern 10 (when the
// turret turns by its own rule) the turret snaps onto the player here.
void DrawWalker(EntityRecord& e) {
  const WalkerImages& img = Images();
  const double x = e.f[REC_X], y = e.f[REC_Y], scale = e.f[ENEMY_SCALE];
  const int h1 = Hip(UPPER_RIGHT), h2 = Hip(UPPER_LEFT), h3 = Hip(LOWER_RIGHT), h4 = Hip(LOWER_LEFT);
  const int y1 = FootY(UPPER_RIGHT), y2 = FootY(UPPER_LEFT), y3 = FootY(LOWER_RIGHT), y4 = FootY(LOWER_LEFT);

  const Segment s1 = UpperRightSegment();
  DrawPart(img.upperLeg, x + 140 - std::sin(s1.phi) * 53 + 1.5 * h1, h1 + y1 + std::cos(s1.phi) * 53, scale, s1.theta);
  DrawPart(img.lowerLeg, x + 145 - std::sin(s1.phi) * 95 + 1.5 * h1, h1 + y1 + std::cos(s1.phi) * 95,
           scale, R((2 * h1) / 3 + 50));

  const Segment s2 = UpperLeftSegment();
  DrawPart(img.upperLeg, x - 140 - std::sin(s2.phi) * 53 - 1.5 * h2, h2 + y2 + std::cos(s2.phi) * 53, scale, s2.theta);
  DrawPart(img.lowerLeg, x - 145 - std::sin(s2.phi) * 95 - 1.5 * h2, h2 + y2 + std::cos(s2.phi) * 95,
           scale, R(-((2 * h2) / 3) - 50));

  const Segment s3 = SegmentAngle(-h3 - 20);
  DrawPart(img.lowerLeg, x + 150 - std::sin(s3.phi) * 95 + 1.5 * h3, h3 + y3 + std::cos(s3.phi) * 95,
           scale, R(h3 + 115));
  DrawPart(img.upperLeg, x + 155 - std::sin(s3.phi) * 53 + 1.5 * h3, h3 + y3 + std::cos(s3.phi) * 53, scale, s3.theta);

  const Segment s4 = SegmentAngle(h4 + 20);
  DrawPart(img.lowerLeg, x - 150 - std::sin(s4.phi) * 95 - 1.5 * h4, h4 + y4 + std::cos(s4.phi) * 95,
           scale, R(-h4 - 115));
  DrawPart(img.upperLeg, x - 155 - std::sin(s4.phi) * 53 - 1.5 * h4, h4 + y4 + std::cos(s4.phi) * 53, scale, s4.theta);

  DrawPart(img.joint, x + 28, (h1 + y1) * 0.5 + y * 0.5 - 25, e.f[ENEMY_SCALE], 0.0);
  DrawPart(img.joint, x - 28, (h2 + y2) * 0.5 + y * 0.5 - 25, e.f[ENEMY_SCALE], 0.0);
  const Point j3 = LowerRightJoint(e), j4 = LowerLeftJoint(e);
  DrawPart(img.joint, j3.x, j3.y, e.f[ENEMY_SCALE], 0.0);
  DrawPart(img.joint, j4.x, j4.y, e.f[ENEMY_SCALE], 0.0);

  DrawPart(img.body, x, y, e.f[ENEMY_SCALE], 0.0);
  if (!(Mode(e) == WALKING && WalkerPattern == 10)) {
    Angle(e) = static_cast<float>(AimDegrees(e.f[REC_X], e.f[REC_Y]));
  }
  DrawPart(img.turret, x, y, e.f[ENEMY_SCALE], R(Angle(e)));
}

// The turret muzzle for an integer angle.
Point Muzzle(const EntityRecord& e, int a) { return PointAlong(e.f[REC_X], e.f[REC_Y], static_cast<float>(a), 25.0); }

// The knees of the upper legs, truncated to whole pixels.
Point UpperRightKnee(const EntityRecord& e) {
  const Segment s = UpperRightSegment();
  const int h = Hip(UPPER_RIGHT);
  return {static_cast<float>(TruncToInt(e.f[REC_X] + 145 - std::sin(s.phi) * 95 + 1.5 * h)),
          static_cast<float>(TruncToInt(std::cos(s.phi) * 95 + h + FootY(UPPER_RIGHT) - 10))};
}
Point UpperLeftKnee(const EntityRecord& e) {
  const Segment s = UpperLeftSegment();
  const int h = Hip(UPPER_LEFT);
  return {static_cast<float>(TruncToInt(e.f[REC_X] - 145 - std::sin(s.phi) * 95 - 1.5 * h)),
          static_cast<float>(TruncToInt(std::cos(s.phi) * 95 + h + FootY(UPPER_LEFT) - 10))};
}

// Three bullets per speed from a knee, aimed with a little scatter.
void KneeBurst(const Point& knee, int firstSpeed, int lastSpeed) {
  const int g = AimDegrees(knee.x, knee.y);
  for (int s = firstSpeed; s <= lastSpeed; s += 2) {
    for (int i = 0; i < 3; ++i) FireFrom(kSlowOrangeCrumb, knee, Rand(2) + g + 719, s);
  }
}

// A bullet angle swaying sin-wise about the aim a by the given width.
double Sway(int a, double width, int offset) {
  return a + 720 + std::sin(R(3 * (FrameCount % 60) + offset)) * width;
}

// Pattern 10: the turret turns toward the player by 1.5 degrees a frame
// (only below y 60) and fires twin swaying streams and bouncing crumbs.
void WalkTrackingTurret(EntityRecord& e, int timer) {
  const float x = X(e), y = Y(e);
  if (!(y > 10.0f)) return;
  float& angle = Angle(e);
  if (angle > 360.0f) angle -= 360.0f;
  if (angle < 0.0f) angle += 360.0f;
  // This turn works in single precision with 1.57 and 3.14 for pi.
  float o = (Atan2F(PlayerY - y, PlayerX - x) - 1.57f) * 180.0f / 3.14f;
  if (o < 0.0f) o += 360.0f;
  float d = angle - (o > 360.0f ? o - 360.0f : o);
  if (d < -180.0f) d += 360.0f;
  if (y > 60.0f) {
    const float turn = d > 180.0f ? d - 360.0f : d;
    if (turn > 0.0f) angle -= 1.5f;
    if (turn < 0.0f) angle += 1.5f;
  }
  const int a = TruncToInt(angle);
  const Point m = Muzzle(e, a);
  if (y < 350.0f && FrameCount % 2 == 0) FireFrom(kYellowCrumb, m, Sway(a, 8.0, 0), 132);
  if (timer % 3 == 0 && y < 400.0f) FireFrom(kBouncingCrumb, m, a + 720, 75);
  if (y < 350.0f && FrameCount % 2 == 0) FireFrom(kYellowCrumb, m, Sway(a, 8.0, 180), 132);
}

// Pattern 20: aimed triples from the lower joints and knee bursts.
void WalkJointShots(EntityRecord& e, int timer) {
  const float y = Y(e);
  for (int s : {180, 188, 196}) {
    if (timer % 60 == 0 && y < 250.0f) FireFrom(kSlowPinkCrumb, LowerRightJoint(e), -1.0, s);
    if (timer % 60 == 30 && y < 250.0f) FireFrom(kSlowPinkCrumb, LowerLeftJoint(e), -1.0, s);
  }
  if (timer % 100 == 0 && y < 350.0f) KneeBurst(UpperRightKnee(e), 75, 83);
  if (timer % 100 == 50 && y < 350.0f) KneeBurst(UpperLeftKnee(e), 75, 83);
}

// Pattern 0: fans and a swaying pair from the turret, knee bursts, and low
// on the screen stop-and-aim crumbs and a wide scatter.
void WalkTurretFans(EntityRecord& e, int timer) {
  const float y = Y(e);
  if (!(y > 10.0f)) return;
  const int a = TruncToInt(Angle(e));
  const Point m = Muzzle(e, a);
  if (timer % 70 == 35 && y < 450.0f) {
    for (int j = 0; j <= 6; ++j) {
      FireFrom(kSlowPinkCrumb, m, a - 11 * j + 720, 110);
      FireFrom(kSlowPinkCrumb, m, a + 11 * j + 720, 110);
    }
  }
  if (y < 290.0f && FrameCount % 4 == 0) {
    const double w = y * 0.12 + 40;
    FireFrom(kYellowCrumb, m, Sway(a, w, 0), 50);
    FireFrom(kYellowCrumb, m, Sway(a, w, 180), 50);
  }
  if (timer % 100 == 0 && y < 350.0f) KneeBurst(UpperRightKnee(e), 75, 89);
  if (timer % 100 == 50 && y < 350.0f) KneeBurst(UpperLeftKnee(e), 75, 89);
  if (y > 330.0f && FrameCount % 40 <= 10) {
    FireFrom(kReaimingLead, m, (FrameCount % 30) * 12, 120);
    PlaySound(Sounds().homing, 1, 1);
  }
  if (y > 335.0f && FrameCount % 3 == 0) FireFrom(kSlowOrangeCrumb, m, Rand(68) + a + 686, 70);
}

// Running back up: two streams open from 40 degrees either side of straight
// up and sweep apart (patterns 0 and 10), or crawling leads (pattern 20).
void RunningSpray(EntityRecord& e, int timer) {
  const float y = Y(e);
  const Point b = {X(e), y + 10.0f};
  if (WalkerPattern == 0) {
    const double w = (timer - 1000) * 0.72;
    if (FrameCount % 3 == 0) {
      PlaySound(Sounds().homing, 1, 1);
      FireFrom(kFastCyanCrumb, b, 680 - w, 40);
      FireFrom(kFastCyanCrumb, b, w + 760, 40);
    }
    if (FrameCount % 4 == 0) PlaySound(Sounds().barrage, 1, 1);
  } else if (WalkerPattern == 10) {
    const double w = (timer - 1000) * 0.7;
    if (y > 120.0f && (y <= 150.0f ? FrameCount % 2 == 0 : FrameCount % 4 == 0)) {
      PlaySound(Sounds().homing, 1, 1);
      FireFrom(kBouncingCrumb, b, 680 - w, 42);
      FireFrom(kBouncingCrumb, b, w + 760, 42);
    }
    if (FrameCount % 4 == 0) PlaySound(Sounds().barrage, 1, 1);
  } else if (WalkerPattern == 20 && y > 40.0f) {
    if (FrameCount % 3 == 0) PlaySound(Sounds().homing, 1, 1);
    if (FrameCount % 2 == 0) FireFrom(kCrawlingLead, b, Rand(180) + 630, 22);
    for (int i = 0; i < 3; ++i) FireFrom(kCrawlingLead, b, Rand(180) + 630, 22);
    if (FrameCount % 4 == 0) PlaySound(Sounds().barrage, 1, 1);
  }
}

struct LegStep {
  Leg leg;
  int offset;
};

// One step of the step clock. Walking, each foot lifts 2 pixels a step for
// 30 of every 110 steps; running, 3 pixels for 20 of every 50.
void StepLegs(EntityRecord& e, int rule) {
  static constexpr LegStep kWalking[4] = {{UPPER_RIGHT, 0}, {LOWER_LEFT, 20}, {UPPER_LEFT, 50}, {LOWER_RIGHT, 80}};
  static constexpr LegStep kRunning[4] = {{UPPER_RIGHT, 0}, {LOWER_LEFT, 10}, {UPPER_LEFT, 20}, {LOWER_RIGHT, 30}};
  int& timer = Timer(e);
  timer += 1;
  const int h = timer;
  const float y = Y(e);
  if (rule == WALKING) {
    for (const LegStep& s : kWalking) {
      const int phase = (h - s.offset) % 110;
      if (h > 1000 + s.offset && phase < 30) {
        WalkerFootY[s.leg] -= 2;
        WalkerHipAngle[s.leg] = TruncToInt(-30 * std::sin(R(6 * phase)));
      }
    }
    // The walk ends only at the end of a step cycle.
    if (WalkerPattern == 20 && y > 190.0f && h % 110 == 109) {
      Mode(e) = RUNNING;
      timer = 1000;
    }
    if (y > 450.0f && timer % 110 == 109 && Mode(e) == WALKING) {
      Mode(e) = RUNNING;
      timer = 1000;
    }
    return;
  }
  for (const LegStep& s : kRunning) {
    const int phase = (h - s.offset) % 50;
    if (h > 1000 + s.offset && phase < 20) {
      WalkerFootY[s.leg] -= 3;
      WalkerHipAngle[s.leg] = TruncToInt(-30 * std::sin(R(9 * phase)));
    }
  }
  // Back near the top it walks down again with the next pattern.
  if (y < 30.0f && h % 50 == 49) {
    WalkerPattern += 10;
    Mode(e) = WALKING;
    timer = 1000;
    if (WalkerPattern > 20) WalkerPattern = 0;
  }
  if (WalkerPattern == 10) Angle(e) = 100.0f;  // the tracking turret starts from 100 degrees
}

void WalkerActive(EntityRecord& e) {
  if (Timer(e) == 999) {
    // The first frame plants the feet about the spawn point.
    WalkerFootY[UPPER_RIGHT] = WalkerFootY[UPPER_LEFT] = TruncToInt(Y(e) - 60.0f);
    WalkerFootY[LOWER_RIGHT] = WalkerFootY[LOWER_LEFT] = TruncToInt(Y(e) + 75.0f);
  }
  DrawWalker(e);
  // The whole walker is carried down a pixel a frame; the steps lift the feet.
  Y(e) = BodyY();
  for (int& foot : WalkerFootY) foot += 1;

  const int timer = Timer(e);
  if (Mode(e) == WALKING) {
    if (WalkerPattern == 10) WalkTrackingTurret(e, timer);
    if (WalkerPattern == 20) WalkJointShots(e, timer);
    if (WalkerPattern == 0) WalkTurretFans(e, timer);
  }
  if (Mode(e) == RUNNING) RunningSpray(e, timer);

  // One step a frame walking, three running. The count is checked against
  // the mode after each step, but the frame's steps keep the rule they began
  // with: a walk that turns into a run ends its frame with two more walking
  // steps, a run that turns into a walk stops at once.
  const int rule = Mode(e);
  for (int step = 0; step < Mode(e); ++step) StepLegs(e, rule);
}

void WalkerDeath(EntityRecord& e) {
  Score += 60;
  ScoreGauge += 2.0f;
  e.i[ENEMY_HP] = -30;
  BulletsToItems();
  ResetPools();
  DropItems(static_cast<int>(X(e)), static_cast<int>(Y(e)), 3);
  PlayDestructionSound();
}

// A smoke puff somewhere over the body (the height is drawn first).
void SmokeOverBody(const EntityRecord& e, int spreadX, int spreadY, int above) {
  const int dy = Rand(spreadY) - above;
  const int dx = Rand(spreadX) - spreadX / 2;
  SpawnSmoke(e.f[REC_X] + static_cast<float>(dx), e.f[REC_Y] + static_cast<float>(dy));
}

// An explosion of size + Rand(spread) within 20 pixels of the centre; the
// numbers are drawn size first, then y, then x.
void ExplosionNearBody(const EntityRecord& e, int spread, int size) {
  const int s = Rand(spread) + size;
  const int dy = Rand(40) - 20;
  const int dx = Rand(40) - 20;
  SpawnDebris(s, e.f[REC_X] + static_cast<float>(dx), e.f[REC_Y] + static_cast<float>(dy));
}

// The collapse: it burns, sags and sinks, showering medium items, and at the
// end sets BulletRelease.
void WalkerCollapse(EntityRecord& e) {
  int& hp = e.i[ENEMY_HP];
  const bool even = FrameCount % 2 == 0;
  SmokeOverBody(e, 200, 180, 0);
  if (FrameCount % 3 == 0) hp -= 1;
  if (hp < -90) {
    for (int i = 0; i < 3; ++i) SmokeOverBody(e, 200, 180, 0);
    for (int i = 0; i < 3; ++i) SmokeOverBody(e, 300, 250, 70);
    for (int i = 0; i < 2; ++i) SpawnDebris(Rand(25) + 15, X(e), Y(e));
    for (int i = 0; i < 2; ++i) SpawnDebris(Rand(15) + 15, X(e), Y(e));
    if (even) ExplosionNearBody(e, 15, 50);
  }
  if (even) DropItems(static_cast<int>(X(e)), static_cast<int>(Y(e)), 53);
  if (hp < -85 && even) PlaySound(Sounds().miniBomb, 1, 1);
  if (hp < -95) {
    hp = -100;
    PlaySound(Sounds().bigBang, 1, 1);
    BulletRelease = 1;
  }
  if (FrameCount % 5 == 0) e.i[ENEMY_ALPHA] -= 1;
  e.f[ENEMY_SCALE] = static_cast<float>(e.f[ENEMY_SCALE] - 0.0003);
  // The legs sag one after another.
  switch (FrameCount % 14) {
    case 0:
      WalkerHipAngle[UPPER_RIGHT] += 1;
      break;
    case 3:
      WalkerHipAngle[UPPER_LEFT] += 1;
      break;
    case 9:
      WalkerHipAngle[LOWER_RIGHT] += 1;
      break;
    case 6:
      WalkerHipAngle[LOWER_LEFT] += 1;
      break;
    default:
      break;
  }
  Y(e) = BodyY();
  if (FrameCount % 3 != 2) {
    for (int& foot : WalkerFootY) foot += 1;
  }
  if (even && hp >= -49) DropItems(static_cast<int>(X(e)), static_cast<int>(Y(e)), 53);
  if (FrameCount % 5 == 0 && Rand(5) == 0) PlayDestructionSound();
  if (FrameCount % 5 == 3 && hp < -70) PlayDestructionSound();
  if (Rand(8) == 0) {
    ExplosionNearBody(e, 15, 40);
    X(e) = static_cast<float>(X(e) + (Rand(6) - 3) * 0.5);
    Y(e) = static_cast<float>(Y(e) + (Rand(6) - 3) * 0.5);
  }
}

void UpdateWalkerMidBoss(EntityRecord& e) {
  int& hp = e.i[ENEMY_HP];
  if (hp >= -99 && hp <= -5) {
    SetBlend(1, e.i[ENEMY_ALPHA]);
    DrawWalker(e);
    SetBlend(0, 100);
  }
  if (hp >= -4) WalkerActive(e);
  if (hp >= -27 && hp <= 0) WalkerDeath(e);
  if (hp < 1) WalkerCollapse(e);
}

void StartWalker(EntityRecord&, int) {
  BulletRelease = 0;
  WalkerPattern = 0;
  for (int leg = 0; leg < 4; ++leg) {
    WalkerFootY[leg] = 0;
    WalkerHipAngle[leg] = 0;
  }
}

constexpr EnemyKindRow kWalkerMidBossRow = {
    .kind = kWalkerMidBoss,
    .start = {.hp = 1000, .width = 300, .height = 50, .timer = 999, .aux = 1, .setUp = StartWalker},
    .frame = UpdateWalkerMidBoss,
};

}  // namespace

EnemyKindRows WalkerMidBossRows() {
  static constexpr const EnemyKindRow* kRows[] = {&kWalkerMidBossRow};
  return kRows;
}
