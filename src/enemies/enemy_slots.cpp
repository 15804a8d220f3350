// The enemy slot pool: spawning from the kind rows, the per-kind dispatch
// with the shape every kind shares, the shot test, and the small
// computations the kinds share.
#include "enemies/enemy_slots.h"

#include <array>
#include <cstdlib>
#include <initializer_list>

#include "combat/effects.h"
#include "enemies/enemy_kinds.h"
#include "enemies/midboss_state.h"
#include "player/player_shots.h"
#include "platform/platform.h"
#include "shell/assets.h"
#include "shell/game_state.h"

// Zero-initialised slots hold hp 0, which is not free (free is <= -100), so ResetEnemySlots must
// run before SpawnEnemy can find a slot.
EnemySlot Enemies[kEnemyCount];

namespace {

// Every kind's row by kind number, gathered once from the family files.
// Numbers without a kind (9) stay empty.
using KindTable = std::array<const EnemyKindRow*, kEnemyKindCount>;

// Each row lands at its own kind number; if two rows share a number, the family gathered later
// wins.
KindTable GatherKinds() {
  KindTable table{};
  for (EnemyKindRows family :
       {EraserTroopRows(), PencilBatteryRows(), StationeryGunnerRows(), LargeFighterRows(), EraserTankRows(),
        DeskStationeryRows(), EraserTankMidBossRows(), GunshipMidBossRows(), WalkerMidBossRows(),
        WingedMidBossRows()}) {
    for (const EnemyKindRow* row : family) table[row->kind] = row;
  }
  return table;
}

const EnemyKindRow* KindRow(int kind) {
  // Built on the first call; a kind outside 0..27, or 9, gives nullptr, which callers treat as no
  // kind.
  static const KindTable kTable = GatherKinds();
  return kind >= 0 && kind < kEnemyKindCount ? kTable[kind] : nullptr;
}

void ApplyStart(EntityRecord& e, const EnemyStart& start, int x) {
  // A stage of 0 means the kind has no per-stage hit points.
  const bool otherStage = start.onStage.stage != 0 && StageNo == start.onStage.stage;
  e.i[ENEMY_HP] = otherStage ? start.onStage.hp : start.hp;
  // A 0 x 0 box leaves the previous occupant's box in place.
  if (start.width != 0 || start.height != 0) {
    e.i[REC_WIDTH] = start.width;
    e.i[REC_HEIGHT] = start.height;
  }
  if (start.vx) e.f[ENEMY_VX] = *start.vx;
  if (start.vy) e.f[ENEMY_VY] = *start.vy;
  if (start.timer) e.i[ENEMY_TIMER] = *start.timer;
  if (start.aux) e.i[ENEMY_AUX] = *start.aux;
  e.f[ENEMY_ANGLE] = start.angle;
  // Runs last, so it can overwrite anything the row set above, such as hp or speed taken from the
  // spawn point.
  if (start.setUp != nullptr) start.setUp(e, x);
}

}  // namespace

void SpawnEnemy(int x, int y, int kind) {
  for (int slot = 0; slot < kEnemyCount; ++slot) {
    // Slots are scanned from 0 up; when all 180 are busy the spawn is silently dropped.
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
  // Set here as well, because an unknown kind skips ApplyStart and never touches hp.
  e.f[ENEMY_ANGLE] = 0.0f;

  if (const EnemyKindRow* row = KindRow(kind)) ApplyStart(e, row->start, x);
}

void UpdateEnemies() {
  for (EntityRecord& e : Enemies) {
    if (e.i[ENEMY_HP] > kEnemyFree) {
      if (const EnemyKindRow* row = KindRow(e.i[ENEMY_KIND])) {
        // A kind with its own frame skips the shared shape, so that frame must keep its own score,
        // death, fade and bounds.
        if (row->frame != nullptr) {
          row->frame(e);
        } else {
          RunEnemyShape(e, row->shape);
        }
      }
    }
    // The shots are tested after the kind's code, at their positions of this
    // frame; a slot that is not alive (hp <= 0) takes none.
    TakeShotHits(e);
  }
}

// Kind -1 has no row, so even a slot with hp above -100 would do nothing.
void ResetEnemySlots() {
  for (EntityRecord& e : Enemies) {
    e.i[ENEMY_HP] = kEnemyFree;
    e.i[ENEMY_KIND] = -1;
  }
}

// ---- the common shape ----

void RunEnemyShape(EntityRecord& e, const EnemyShape& shape) {
  int& hp = e.i[ENEMY_HP];
  // The ranges overlap on purpose. Take a death mark of -30: hp 0 runs B, then C scores and sets
  // -30, and D makes it -31. From then on only A and D run, until D brings hp to -100 and the slot
  // is free. A death mark from -26 to 0 would let C score again the next frame.
  if (hp >= -99 && hp <= -5) shape.fadingDraw(e);
  if (hp >= -4) shape.active(e);
  if (hp >= -27 && hp <= 0) {
    Score += shape.score;
    ScoreGauge += static_cast<float>(shape.gauge);
    shape.rewards(e);
    hp = shape.deathMark;
  }
  if (hp < 1) EnemyFadeStep(e, shape.fade);
  // Checked last, so a slot leaving the bounds is freed at once, even mid-fade.
  if (shape.outOfBounds(e)) hp = kEnemyFree;
}

void EnemyFadeStep(EntityRecord& e, const EnemyFade& fade) {
  e.i[ENEMY_HP] -= 1;
  e.i[ENEMY_ALPHA] -= fade.alphaStep;
  e.f[ENEMY_ANGLE] = static_cast<float>(e.f[ENEMY_ANGLE] + fade.angleStep);
  e.f[ENEMY_SCALE] = static_cast<float>(e.f[ENEMY_SCALE] - fade.scaleStep);
  if (Rand(fade.chance) == 0) {
    if (fade.debris) SpawnDebris(15 + Rand(15), e.f[REC_X], e.f[REC_Y]);
    // Rand(6) gives 0..6, so each axis moves by -12, -8, .., +12, drawn apart for x and y.
    e.f[REC_X] += static_cast<float>(Rand(6) * 4 - 12);
    e.f[REC_Y] += static_cast<float>(Rand(6) * 4 - 12);
  }
}

void DrawEnemyImage(const EntityRecord& e, int image, float angle) {
  DrawImageRotated(static_cast<int>(e.f[REC_X]), static_cast<int>(e.f[REC_Y]), e.f[ENEMY_SCALE], angle,
                   image, 1, 0);
}

void DrawEnemyFading(const EntityRecord& e, int image) {
  // The blend is set back after the draw, so the slot's alpha does not carry into later pictures.
  SetBlend(1, e.i[ENEMY_ALPHA]);
  DrawEnemyImage(e, image, e.f[ENEMY_ANGLE]);
  SetBlend(0, 100);
}

void PlayDestructionSound() {
  // Loaded once, on the first call.
  static const SoundHandle& kDestroyed = AssetSound("media\\撃破！！.wav");
  PlaySound(kDestroyed, 1, 1);
}

// Only the bottom edge counts; slots above or beside the field stay alive.
bool BelowScreen490(const EntityRecord& e) { return e.f[REC_Y] > 490.0f; }

bool OffScreenBox(const EntityRecord& e) {
  const float x = e.f[REC_X], y = e.f[REC_Y];
  // The comparisons are strict, so a slot exactly at x 20 or y 490 stays; y -200 leaves room for
  // spawns at -80 or -150.
  return y > 490.0f || y < -200.0f || x > 560.0f || x < 20.0f;
}
