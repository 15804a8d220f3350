// The enemy bullet pool: firing with the per-kind settings, the frame loop
// (move, behave, hit the ship, leave the field) and the conversion of every
// bullet into an item when a boss is beaten.
#include "combat/aim.h"
#include "combat/enemy_bullets.h"

#include <array>
#include <cmath>

#include "player/items.h"
#include "shell/game_state.h"

EnemyBullet EnemyBullets[kEnemyBulletCount];

namespace {

// How a kind sets its param when fired.
enum ParamRule : unsigned char {
  PARAM_ANGLE,           // the firing angle truncated
  PARAM_SPEED,           // the speed in hundredths (curving erasers)
  PARAM_ZERO,            // a counter starting at 0
  PARAM_ANGLE_PLUS_360,  // the firing angle + 360, truncated
};

struct KindSettings {
  int width = 5;
  int height = 5;
  double vxFactor = 1.0;
  double vyFactor = 1.0;
  ParamRule param = PARAM_ANGLE;
  bool angleInDegrees = false;  // field 11 keeps the firing angle in degrees
};

constexpr int kKnownKinds = 65;  // 0..64; any other code gets the plain 5 x 5 settings

// The kind settings, row by row in the order they apply (a later row wins).
constexpr std::array<KindSettings, kKnownKinds> BuildKindSettings() {
  std::array<KindSettings, kKnownKinds> t{};
  auto box = [&t](int first, int last, int w, int h) {
    for (int k = first; k <= last; ++k) t[k].width = w, t[k].height = h;
  };
  auto factor = [&t](int first, int last, double fx, double fy) {
    for (int k = first; k <= last; ++k) t[k].vxFactor = fx, t[k].vyFactor = fy;
  };
  box(1, 5, 7, 7);  // crumbs
  factor(1, 1, 0.35, 0.35);
  factor(2, 2, 1.3, 1.3);
  factor(4, 4, 0.9, 0.9);
  box(6, 9, 9, 9);      // leads
  box(10, 30, 13, 13);  // curving erasers
  factor(10, 30, 4, 4);
  for (int k = 10; k <= 30; ++k) t[k].param = PARAM_SPEED;
  box(38, 39, 5, 10);   // chalk
  box(31, 31, 80, 80);  // triangle
  t[31].param = PARAM_ZERO;
  box(32, 32, 8, 8);  // shuriken
  box(33, 33, 2, 2);  // disc
  factor(33, 33, 1.5, 1.5);
  t[33].param = PARAM_ZERO;
  box(40, 40, 7, 7);
  factor(34, 37, 0, 0);  // rockets wait on their rack
  box(43, 47, 9, 9);
  box(50, 50, 10, 10);
  t[50].param = PARAM_ZERO;
  box(51, 52, 12, 12);
  box(53, 54, 12, 12);
  for (int k = 53; k <= 54; ++k) t[k].angleInDegrees = true;
  box(59, 60, 22, 22);
  box(61, 62, 13, 13);
  factor(61, 61, 0.3, 0.15);
  factor(62, 62, -1, -0.75);
  for (int k = 59; k <= 62; ++k) t[k].angleInDegrees = true, t[k].param = PARAM_ANGLE_PLUS_360;
  box(63, 64, 15, 15);
  return t;
}

constexpr std::array<KindSettings, kKnownKinds> kKindSettings = BuildKindSettings();
constexpr KindSettings kPlainSettings{};

EntityRecord* FirstFreeBullet() {
  for (EntityRecord& bullet : EnemyBullets)
    if (bullet.i[REC_ACTIVE] == 0) return &bullet;
  return nullptr;
}

}  // namespace

void FireEnemyBullet(int kind, float x, float y, float a, int speed) {
  EntityRecord* slot = FirstFreeBullet();
  if (slot == nullptr) return;
  EntityRecord& b = *slot;
  b.f[REC_X] = x;
  b.f[REC_Y] = y;
  b.i[REC_ACTIVE] = 1;
  b.i[BULLET_KIND] = kind;
  b.i[BULLET_AGE] = 0;
  b.i[BULLET_PARAM] = TruncToInt(a);

  float angle = DegToRad(a);
  float vx, vy;
  if (a < 0) {
    // Aimed at the ship. The drawn angle goes through 3.1415, the game's own
    // constant, so it differs from the flight direction by a hair.
    const float dx = PlayerX - x, dy = PlayerY - y;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length > 0) {
      vx = dx / length;
      vy = dy / length;
      const double degrees = AimAngle(x, y);
      angle = static_cast<float>(degrees * kBulletPi / 180);
    } else {
      // Fired from the ship's very centre: no direction to aim along, so
      // it falls straight down.
      vx = 0;
      vy = 1;
      angle = 0;
    }
  } else {
    vx = -SinF(angle);
    vy = CosF(angle);
  }

  const KindSettings& s = (kind >= 0 && kind < kKnownKinds) ? kKindSettings[kind] : kPlainSettings;
  b.i[REC_WIDTH] = s.width;
  b.i[REC_HEIGHT] = s.height;
  vx = static_cast<float>(vx * s.vxFactor);
  vy = static_cast<float>(vy * s.vyFactor);
  switch (s.param) {
    case PARAM_ANGLE:
      break;
    case PARAM_SPEED:
      b.i[BULLET_PARAM] = speed;
      break;
    case PARAM_ZERO:
      b.i[BULLET_PARAM] = 0;
      break;
    case PARAM_ANGLE_PLUS_360:
      b.i[BULLET_PARAM] = TruncToInt(a + 360);
      break;
  }
  if (s.angleInDegrees) angle = a;

  b.f[BULLET_VX] = static_cast<float>(vx * (speed * 0.01));
  b.f[BULLET_VY] = static_cast<float>(vy * (speed * 0.01));
  b.f[BULLET_ANGLE] = angle;
}

void PlaceEnemyBullet(int kind, float x, float y, float a, int size, double factor) {
  EntityRecord* slot = FirstFreeBullet();
  if (slot == nullptr) return;
  EntityRecord& b = *slot;
  b.i[REC_ACTIVE] = 1;
  b.f[REC_X] = x;
  b.f[REC_Y] = y;
  b.i[BULLET_KIND] = kind;
  b.i[BULLET_AGE] = 0;
  b.i[BULLET_PARAM] = TruncToInt(a);
  const float angle = DegToRad(a);
  b.f[BULLET_ANGLE] = angle;
  b.f[BULLET_VX] = static_cast<float>(-SinF(angle) * factor);
  b.f[BULLET_VY] = static_cast<float>(CosF(angle) * factor);
  b.i[REC_WIDTH] = size;
  b.i[REC_HEIGHT] = size;
}

void UpdateEnemyBullets() {
  // One forward scan: a bullet fired by another one during this loop moves
  // in this same frame when its slot lies further on.
  for (EntityRecord& b : EnemyBullets) {
    if (b.i[REC_ACTIVE] <= 0) continue;
    b.f[REC_X] += 4 * b.f[BULLET_VX];
    b.f[REC_Y] += 4 * b.f[BULLET_VY];
    b.i[BULLET_AGE] += 1;

    RunEnemyBulletKind(b);

    // The ship's centre inside the box is a hit, invulnerable or not; the
    // ship decides whether it counts. The disc does its own distance test
    // and stays. A bullet its kind has just freed still hits this once.
    if (b.i[BULLET_KIND] != 33 && PointInBox(b, PlayerRecord)) {
      b.i[REC_ACTIVE] = 0;
      PlayerHitFlag = 1;
    }
    // Out of the field (with margins). Written so that a position that is
    // not a number leaves as well instead of living for ever.
    const float x = b.f[REC_X], y = b.f[REC_Y];
    if (!(x >= -10 && x <= 590 && y >= -60 && y <= 485)) b.i[REC_ACTIVE] = 0;
  }
}

void BulletsToItems() {
  for (EntityRecord& b : EnemyBullets) {
    if (b.i[REC_ACTIVE] <= 0) continue;
    DropItems(TruncToInt(b.f[REC_X]), TruncToInt(b.f[REC_Y]), 0);
    b.i[REC_ACTIVE] = 0;
  }
}
