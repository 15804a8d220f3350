// The winged mid-boss of stage 4 (kind 23): two pairs of flapping ruler
// wings, a pair of scissors for a head and a ring of eight mini erasers that
// turns about the body and serves as its guns. A white beam rises from the
// bottom of the screen and widens into a flash while the machine climbs up
// from below; then three phases run by its timer: eight-way spirals (231..879),
// crossed double spirals (901..1349), and from 1451 bursts while it glides
// between random points. Shot down, it clears the field and falls burning for
// about 210 frames, dropping a medium item every frame; near the end it sends
// three mini erasers (kind 7) in from the top and sets BulletRelease to 1,
// which lets the stage 4 script bring its bonus waves.
// Its angle field holds the ring's rotation in degrees.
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

struct WingedImages {
  const ImageHandle& wing = AssetImage("media\\三角定規その１.bmp");
  const ImageHandle& clearWing = AssetImage("media\\三角定規その１透過.bmp");
  const ImageHandle& ringEraser = AssetImage("media\\ミニケシゴム.bmp");
  const ImageHandle& head = AssetImage("media\\はさみ.png");
};
const WingedImages& Images() {
  static const WingedImages images;
  return images;
}

void PlayBang() {
  static const SoundHandle& h = AssetSound("media\\バーン.mp3");
  PlaySound(h, 1, 1);
}
void PlayMiniBomb() {
  static const SoundHandle& h = AssetSound("media\\minibomb.wav");
  PlaySound(h, 1, 1);
}

// r(a): degrees to radians in double with the full pi (DegToRad would round
// to float).
double R(double degrees) { return degrees * 3.141592653589793 / 180.0; }

float& RingAngle(EntityRecord& e) { return e.f[ENEMY_ANGLE]; }

// The centre of ring slot k (0..7) on its ellipse about the body.
struct RingPoint {
  double x, y;
};
RingPoint Ring(const EntityRecord& e, int k) {
  const double rho = R(45.0 * k + e.f[ENEMY_ANGLE]);
  return {e.f[REC_X] - std::sin(rho) * 50.0, e.f[REC_Y] + std::cos(rho) * 40.0};
}

// The muzzle of ring slot k, 24 pixels below it, and the slot's direction.
Point Muzzle(const EntityRecord& e, int k) {
  const RingPoint p = Ring(e, k);
  return {static_cast<float>(p.x), static_cast<float>(p.y + 24.0)};
}
int Direction(const EntityRecord& e, int k) {
  return static_cast<int>(45.0f * static_cast<float>(k) + e.f[ENEMY_ANGLE]) % 360;
}

void DrawAt(const EntityRecord& e, double x, double y, double angle, ImageHandle image, int mirrored) {
  DrawImageRotated(static_cast<int>(x), static_cast<int>(y), e.f[ENEMY_SCALE], angle, image, 1, mirrored);
}

// ---- drawing ----

// The white line growing up from the bottom centre, then the full-height band
// widening from the centre and fading out from timer 101 (the blend goes
// below 0 after timer 227; the platform clamps it).
void DrawBeam(int timer) {
  if (timer > 100 && timer < 250) SetBlend(1, 455 - 2 * timer);
  if (timer < 60)
    DrawBox(289, 480, 291, 480 - 8 * timer, -1, 1);
  else if (timer < 250)
    DrawBox(530 - 4 * timer, 480, 4 * timer + 50, 0, -1, 1);
}

// The whole machine; the beam only while it is alive.
void Draw(const EntityRecord& e, bool alive) {
  const WingedImages& im = Images();
  const double x = e.f[REC_X], y = e.f[REC_Y];
  const int alpha = e.i[ENEMY_ALPHA];
  const int c = FrameCount % 60;
  const double bob = std::sin(R(6.0 * c));

  // The wings flap once per 60 frames, the lower pair three frames ahead.
  const double u = R((c - 30) * (c - 30) * 0.08 + 30.0);
  const int cv = static_cast<int>((FrameCount + 3LL) % 60) - 30;
  const double v = R(cv * cv * 0.05 + 20.0);
  const struct {
    ImageHandle image;
    int alpha;
  } layers[2] = {{im.wing, (2 * alpha) / 3}, {im.clearWing, alpha}};
  for (const auto& layer : layers) {
    SetBlend(1, layer.alpha);
    DrawAt(e, x - 30 - std::sin(u) * 70, y - 70 + std::cos(u) * 70 + 8 * bob, u - 0.5, layer.image, 0);
    DrawAt(e, x + 30 - std::sin(-u) * 70, y - 70 + std::cos(-u) * 70 + 8 * bob, 0.5 - u, layer.image,
           1);
    DrawAt(e, x - 30 - std::sin(v) * 70, y - 30 + std::cos(v) * 70 + 8 * bob, v - 0.5, layer.image, 0);
    DrawAt(e, x + 30 - std::sin(-v) * 70, y - 30 + std::cos(-v) * 70 + 8 * bob, 0.5 - v, layer.image,
           1);
  }

  for (int k = 0; k < 8; ++k) {
    const RingPoint p = Ring(e, k);
    DrawAt(e, p.x, p.y + 8 * bob, 0.0, im.ringEraser, 0);
  }
  // The scissors open and close every 40 frames.
  const int h = FrameCount % 40 - 20;
  const double s = R(h * h * 0.06);
  DrawAt(e, x, y - 25 + 5 * bob, -s, im.head, 0);
  DrawAt(e, x, y - 25 + 5 * bob, s, im.head, 1);
  // The upper half of the ring passes in front of the head, its top doubly.
  for (double above : {0.0, 20.0}) {
    for (int k = 0; k < 8; ++k) {
      const RingPoint p = Ring(e, k);
      if (y > p.y + above) DrawAt(e, p.x, p.y + 8 * bob, 0.0, im.ringEraser, 0);
    }
  }

  if (alive) DrawBeam(e.i[ENEMY_TIMER]);
  SetBlend(0, 100);
}

// ---- active frames ----

// From its spawn at (290, 800) it rises 12 pixels a frame and slows down in
// bands until it settles at about y 130.
void Rise(EntityRecord& e) {
  float& y = Y(e);
  if (y > 130) y -= 1;
  if (y > 150) y -= 2;
  if (y > 190) y -= 2;
  if (y > 230) y -= 3;
  if (y > 270) y -= 4;
}

// Phase 3, in periods of 50 frames: ten frames of fire from where it stands,
// then a 40-frame glide to a random point, firing from both sides.
void GlideAndBurst(EntityRecord& e, int t) {
  const int n = t % 50;
  if (n < 10) {
    for (int k = 0; k < 8; ++k) {
      const Point p = Muzzle(e, k);
      if (FrameCount % 3 == 0) FireFrom(kDriftBackLead, p, -1, 140);
      FireFrom(kReaimingLead, p, Direction(e, k) + 3 * n + 345, 130);
    }
  }
  if (n == 10) {
    int tx = Rand(400) + 90;
    const int ty = Rand(40) + 70;
    // From either side the next point is likely to lie across the middle.
    if (X(e) < 240 && Rand(2) == 0) tx = Rand(40) + 390;
    if (X(e) > 340 && Rand(2) == 0) tx = 190 - Rand(40);
    e.f[ENEMY_VX] = (static_cast<float>(tx) - X(e)) / 40;
    e.f[ENEMY_VY] = (static_cast<float>(ty) - Y(e)) / 40;
  }
  if (n > 9) {
    X(e) += e.f[ENEMY_VX];
    Y(e) += e.f[ENEMY_VY];
    if (t % 10 == 0) {
      for (int s : {110, 115, 120}) {
        FireFrom(kYellowLead, {X(e) + 50, Y(e)}, 375 - n, s);
        FireFrom(kYellowLead, {X(e) - 50, Y(e)}, n + 359, s);
      }
    }
  }
}

void Active(EntityRecord& e) {
  Draw(e, true);
  if (Timer(e) > 30 && Timer(e) < 300) Rise(e);
  const int t = ++Timer(e);

  if (t > 230 && t < 880 && FrameCount % 5 == 0) {  // eight spiral arms
    for (int k = 0; k < 8; ++k)
      FireFrom(kFastCyanCrumb, Muzzle(e, k), Direction(e, k) - (FrameCount % 120) * 3 + 360, 50);
  }
  if (t > 900 && t < 1350 && FrameCount % 5 == 0) {  // crossed double spirals
    for (int k = 0; k < 8; ++k) {
      FireFrom(kYellowCrumb, Muzzle(e, k), Direction(e, k) + 270, 70);
      FireFrom(kSlowOrangeCrumb, Muzzle(e, k), Direction(e, k) + 450, 60);
    }
  }
  if (t > 1450) GlideAndBurst(e, t);
  RingAngle(e) += 2;
}

// ---- death and fall ----

// A debris puff of size 15..30 within 50 pixels of the body (drawn in the
// order size, y offset, x offset).
void DebrisNearBody(EntityRecord& e) {
  const int size = Rand(15) + 15;
  const float dy = static_cast<float>(Rand(100));
  const float dx = static_cast<float>(Rand(100));
  SpawnDebris(size, X(e) + dx - 50, Y(e) + dy - 50);
}

void Die(EntityRecord& e) {
  Score += 300;
  e.i[ENEMY_HP] = -30;
  BulletsToItems();
  ResetPools();
  ScoreGauge += 2.0f;
  PlayDestructionSound();
  SpawnDebris(15 + Rand(15), X(e), Y(e));
}

// One frame of the fall: hp counts from -30 to -100 at one per three frames.
void Fall(EntityRecord& e) {
  int& hp = e.i[ENEMY_HP];
  if (FrameCount % 3 == 0 && hp == -97) {  // three mini erasers; the bonus waves may come
    PlayBang();
    for (int k = 0; k < 3; ++k) SpawnEnemy(290, -80, kHoppingMiniEraser);
    BulletRelease = 1;
    for (int k = 0; k < 3; ++k) DebrisNearBody(e);
    for (int k = 0; k < 5; ++k) SpawnDebris(Rand(15) + 115, X(e), Y(e));
  }
  if (FrameCount % 3 == 0) hp -= 1;
  DropItems(static_cast<int>(X(e)), static_cast<int>(Y(e)), 53);  // one medium item
  // It drifts to the centre line and sinks.
  if (X(e) > 295) X(e) -= 3;
  if (X(e) < 285) X(e) += 3;
  if (Y(e) < 450) Y(e) += 1;
  if (Rand(8) == 0) {
    SpawnDebris(Rand(15) + 45, X(e), Y(e));
    PlayMiniBomb();
    X(e) += static_cast<float>(Rand(6) - 3);
    Y(e) += static_cast<float>(Rand(6) - 3);
  }
  if (Rand(3) == 0) {
    DebrisNearBody(e);
    PlayDestructionSound();
    X(e) += static_cast<float>(Rand(6) - 3);
    Y(e) += static_cast<float>(Rand(6) - 3);
  }
}

void UpdateWingedMidBoss(EntityRecord& e) {
  int& hp = e.i[ENEMY_HP];
  if (hp >= -99 && hp <= -5) Draw(e, false);
  if (hp >= -4) Active(e);
  if (hp >= -27 && hp <= 0) Die(e);
  if (hp < 1) Fall(e);
  // The wreck never climbs this high; the fall frees the slot at hp -100.
  if (Y(e) < -490.0f) hp = kEnemyFree;
}

void StartWinged(EntityRecord&, int) { BulletRelease = 0; }

constexpr EnemyKindRow kWingedMidBossRow = {
    .kind = kWingedMidBoss,
    .start = {.hp = 870, .width = 143, .height = 211, .vx = 0.0f, .vy = 0.0f, .timer = 0, .setUp = StartWinged},
    .frame = UpdateWingedMidBoss,
};

}  // namespace

EnemyKindRows WingedMidBossRows() {
  static constexpr const EnemyKindRow* kRows[] = {&kWingedMidBossRow};
  return kRows;
}
