// The enemy slot pool: spawning, the per-kind dispatch with the shape every
// kind shares, the shot test, and the small computations the kinds share.
#include "enemies/enemy_slots.h"

#include <cstdlib>

#include "combat/effects.h"
#include "enemies/enemy_kinds.h"
#include "enemies/midboss_state.h"
#include "player/player_shots.h"
#include "platform/platform.h"
#include "shell/assets.h"
#include "shell/game_state.h"

EnemySlot Enemies[kEnemyCount];

namespace {

constexpr int kKindCount = 28;

// The code of each kind, by kind number. Kinds without an entry yet run no
// code of their own; they still take the player's shots.
void (*const kKindCode[kKindCount])(EntityRecord&) = {
    UpdatePlainEraser,        // 0
    UpdateDivingEraser,       // 1
    UpdateSpinningPencil,     // 2
    UpdatePencilBundle,       // 3
    UpdatePencilSharpener,    // 4
    UpdateRefillCase,         // 5
    UpdateTriangleRuler,      // 6
    UpdateHoppingMiniEraser,  // 7
    UpdateMechanicalPencil,   // 8
    nullptr,                  // 9 (no such kind)
    UpdateEraserTankMidBoss,  // 10
    UpdateColourEraser,       // 11
    UpdateBitEraser,          // 12
    UpdateGunshipMidBoss,     // 13
    UpdateGunEmplacement,     // 14
    UpdateLargeFighter,       // 15
    UpdateAbacusCarrier,      // 16
    UpdateHomingMiniEraser,   // 17
    UpdateWalkerMidBoss,      // 18
    UpdateSmallTank,          // 19
    UpdateDeskSharpener,      // 20
    UpdateBlackboardEraser,   // 21
    UpdateColourPencils,      // 22
    UpdateWingedMidBoss,      // 23
    UpdateTapeTurret,         // 24
    UpdateStapler,            // 25
    UpdateHeavyTank,          // 26
    UpdateSideViewTank,       // 27
};

void SetSpeeds(EntityRecord& e, float vx, float vy) {
  e.f[ENEMY_VX] = vx;
  e.f[ENEMY_VY] = vy;
}

void SetBox(EntityRecord& e, int hp, int width, int height) {
  e.i[ENEMY_HP] = hp;
  e.i[REC_WIDTH] = width;
  e.i[REC_HEIGHT] = height;
}

}  // namespace

void SpawnEnemy(int x, int y, int kind) {
  for (int slot = 0; slot < kEnemyCount; ++slot) {
    if (Enemies[slot].i[ENEMY_HP] <= kEnemyFree) {
      InitEnemySlot(kind, slot, x, y);
      return;
    }
  }
}

void InitEnemySlot(int kind, int slot, int x, int y) {
  if (slot < 0 || slot >= kEnemyCount) return;
  EntityRecord& e = Enemies[slot];
  e.f[REC_X] = static_cast<float>(x);
  e.f[REC_Y] = static_cast<float>(y);
  e.i[ENEMY_ALPHA] = 255;
  e.i[ENEMY_KIND] = kind;
  e.f[ENEMY_SCALE] = 1.0f;
  e.f[ENEMY_ANGLE] = 0.0f;

  int& timer = e.i[ENEMY_TIMER];
  switch (kind) {
    case 0:
      SetBox(e, StageNo == 3 ? 2 : 3, 46, 80);
      SetSpeeds(e, 0.0f, 4.0f);
      timer = Rand(50);
      break;
    case 1:
      SetBox(e, 4, 46, 80);
      SetSpeeds(e, 0.0f, 4.0f);
      timer = 0;
      break;
    case 2:
      SetBox(e, StageNo == 4 ? 30 : 35, 76, 70);
      e.f[ENEMY_VX] = 0.0f;
      timer = 0;
      e.f[ENEMY_ANGLE] = 3.141592f;
      break;
    case 3:
      SetBox(e, StageNo == 3 ? 50 : 100, 76, 70);
      e.f[ENEMY_VX] = 0.0f;
      timer = 0;
      e.f[ENEMY_ANGLE] = 3.141592f;
      break;
    case 4:
      SetBox(e, 5, 46, 80);
      e.f[ENEMY_VX] = 0.0f;
      timer = 0;
      e.f[ENEMY_ANGLE] = 3.141592f;
      break;
    case 5:
      SetBox(e, 7, 46, 80);
      e.f[ENEMY_VX] = 0.0f;
      e.f[ENEMY_ANGLE] = 3.141592f;
      timer = x > 200 ? 0 : 1;
      break;
    case 6:
      SetBox(e, 10, 99, 99);
      e.f[ENEMY_VX] = 0.0f;
      break;
    case 7:
      SetBox(e, 2, 49, 49);
      e.f[ENEMY_VX] = 0.0f;
      timer = 0;
      break;
    case 8:
      SetBox(e, 8, 46, 120);
      timer = 0;
      break;
    case 10:
      SetBox(e, 600, 130, 108);
      SetSpeeds(e, -5.0f, 0.0f);
      timer = 0;
      e.i[ENEMY_AUX] = -30;
      break;
    case 11:
      SetBox(e, 5, 50, 50);
      break;
    case 12: {
      SetBox(e, 2, 50, 50);
      // Drawn in this order: the rise first, then the drift away from x 190.
      const int rise = Rand(10);
      e.f[ENEMY_VY] = static_cast<float>((rise - 20) * 0.1);
      const int drift = Rand(200);
      e.f[ENEMY_VX] = static_cast<float>(((drift - 100) + (x - 190)) * 0.005);
      timer = 0;
      break;
    }
    case 13:
      SetBox(e, 1100, 300, 50);
      SetSpeeds(e, 6.0f, -2.5f);
      timer = 0;
      BulletRelease = 0;
      MidBoss2TurretAngle = 0;
      break;
    case 14:
      SetBox(e, 20, 50, 50);
      SetSpeeds(e, 0.0f, 0.0f);
      timer = 0;
      break;
    case 15:
      SetBox(e, StageNo == 5 ? 80 : 100, 300, 100);
      SetSpeeds(e, x <= 290 ? 5.8f : -5.8f, -2.5f);
      timer = 0;
      break;
    case 16:
      e.i[ENEMY_HP] = -50;  // never hit; the box is left as it was
      timer = 0;
      break;
    case 17:
      SetBox(e, 2, 46, 46);
      SetSpeeds(e, 0.0f, 2.0f);
      timer = 0;
      break;
    case 18:
      SetBox(e, 1000, 300, 50);
      timer = 999;
      e.i[ENEMY_AUX] = 1;
      BulletRelease = 0;
      WalkerPattern = 0;
      for (int leg = 0; leg < 4; ++leg) {
        WalkerFootY[leg] = 0;
        WalkerHipAngle[leg] = 0;
      }
      break;
    case 19:
      SetBox(e, 12, 50, 50);
      SetSpeeds(e, 0.0f, 0.0f);
      timer = 0;
      break;
    case 20:
      SetBox(e, 75, 100, 180);
      SetSpeeds(e, 0.0f, 0.0f);
      timer = 0;
      break;
    case 21:
      SetBox(e, 37, 77, 163);
      SetSpeeds(e, 0.0f, 0.0f);
      timer = 0;
      break;
    case 22:
      SetBox(e, 52, 143, 211);
      SetSpeeds(e, 0.0f, 0.0f);
      timer = 0;
      break;
    case 23:
      SetBox(e, 870, 143, 211);
      SetSpeeds(e, 0.0f, 0.0f);
      timer = 0;
      BulletRelease = 0;
      break;
    case 24:
      SetBox(e, 38, 80, 50);
      SetSpeeds(e, 0.0f, 0.0f);
      timer = -1;
      break;
    case 25:
      SetBox(e, 80, 130, 70);
      SetSpeeds(e, 0.0f, 0.0f);
      timer = 73;
      break;
    case 26:
      SetBox(e, 130, 100, 70);
      SetSpeeds(e, 0.0f, 0.0f);
      timer = 73;
      break;
    case 27:
      SetBox(e, 70, 100, 70);
      SetSpeeds(e, 0.0f, 0.0f);
      timer = x <= 290 ? 1 : 0;
      break;
    default:
      break;  // unknown kind: only the common fields above
  }
}

void UpdateEnemies() {
  for (EntityRecord& e : Enemies) {
    if (e.i[ENEMY_HP] > kEnemyFree) {
      const int kind = e.i[ENEMY_KIND];
      if (kind >= 0 && kind < kKindCount && kKindCode[kind] != nullptr) kKindCode[kind](e);
    }
    // The shots are tested after the kind's code, at their positions of this
    // frame; a slot that is not alive (hp <= 0) takes none.
    TakeShotHits(e);
  }
}

void ResetEnemySlots() {
  for (EntityRecord& e : Enemies) {
    e.i[ENEMY_HP] = kEnemyFree;
    e.i[ENEMY_KIND] = -1;
  }
}

// ---- the common shape ----

void RunEnemyShape(EntityRecord& e, const EnemyShape& shape) {
  int& hp = e.i[ENEMY_HP];
  if (hp >= -99 && hp <= -5) shape.fadingDraw(e);
  if (hp >= -4) shape.active(e);
  if (hp >= -27 && hp <= 0) {
    Score += shape.score;
    ScoreGauge += static_cast<float>(shape.gauge);
    shape.rewards(e);
    hp = shape.deathMark;
  }
  if (hp < 1) EnemyFadeStep(e, shape.fade);
  if (shape.outOfBounds(e)) hp = kEnemyFree;
}

void EnemyFadeStep(EntityRecord& e, const EnemyFade& fade) {
  e.i[ENEMY_HP] -= 1;
  e.i[ENEMY_ALPHA] -= fade.alphaStep;
  e.f[ENEMY_ANGLE] = static_cast<float>(e.f[ENEMY_ANGLE] + fade.angleStep);
  e.f[ENEMY_SCALE] = static_cast<float>(e.f[ENEMY_SCALE] - fade.scaleStep);
  if (Rand(fade.chance) == 0) {
    if (fade.debris) SpawnDebris(15 + Rand(15), e.f[REC_X], e.f[REC_Y]);
    e.f[REC_X] += static_cast<float>(Rand(6) * 4 - 12);
    e.f[REC_Y] += static_cast<float>(Rand(6) * 4 - 12);
  }
}

void DrawEnemyImage(const EntityRecord& e, int image, float angle) {
  DrawImageRotated(static_cast<int>(e.f[REC_X]), static_cast<int>(e.f[REC_Y]), e.f[ENEMY_SCALE], angle,
                   image, 1, 0);
}

void DrawEnemyFading(const EntityRecord& e, int image) {
  SetBlend(1, e.i[ENEMY_ALPHA]);
  DrawEnemyImage(e, image, e.f[ENEMY_ANGLE]);
  SetBlend(0, 100);
}

void PlayDestructionSound() {
  static const SoundHandle& kDestroyed = AssetSound("media\\撃破！！.wav");
  PlaySound(kDestroyed, 1, 1);
}

bool BelowScreen490(const EntityRecord& e) { return e.f[REC_Y] > 490.0f; }

bool OffScreenBox(const EntityRecord& e) {
  const float x = e.f[REC_X], y = e.f[REC_Y];
  return y > 490.0f || y < -200.0f || x > 560.0f || x < 20.0f;
}
