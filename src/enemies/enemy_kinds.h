// The row that describes an enemy kind (its start and the common shape of
// its frame), the slot's fields by name, and the rows of every family file.
// Shared by the enemy families; not needed outside src/enemies.
//
// A kind's frame, in this order:
//   A  fading draw        while -99 <= hp <= -5
//   B  active behaviour   while hp >= -4
//   C  death step         while -27 <= hp <= 0: rewards, then the death mark
//   D  fade step          while hp < 1 (also in the frame of death)
//   E  screen bounds      freed (hp -100) once passed
#pragma once

#include <optional>
#include <span>

#include "combat/entity_record.h"
#include "enemies/enemy_kind_list.h"
#include "enemies/enemy_slots.h"
#include "enemies/enemy_verbs.h"

// The slot's fields by name, as every family file reads them.
inline float& X(EntityRecord& e) { return e.f[REC_X]; }
inline float& Y(EntityRecord& e) { return e.f[REC_Y]; }
inline float& Vx(EntityRecord& e) { return e.f[ENEMY_VX]; }
inline float& Vy(EntityRecord& e) { return e.f[ENEMY_VY]; }
inline float& Angle(EntityRecord& e) { return e.f[ENEMY_ANGLE]; }
inline int& Timer(EntityRecord& e) { return e.i[ENEMY_TIMER]; }
inline int& Aux(EntityRecord& e) { return e.i[ENEMY_AUX]; }
// The position truncated toward zero, as drops and spawns take it.
inline int TruncX(const EntityRecord& e) { return static_cast<int>(e.f[REC_X]); }
inline int TruncY(const EntityRecord& e) { return static_cast<int>(e.f[REC_Y]); }

// The fade step of a kind: hp -= 1 and the steps below; then with a chance of
// 1 in chance + 1 a debris puff (when `debris`) and a jitter of -12..+12 on
// each axis in steps of 4.
struct EnemyFade {
  int alphaStep;
  double angleStep;
  double scaleStep;
  int chance;
  bool debris;
};

struct EnemyShape {
  void (*fadingDraw)(EntityRecord& e);        // A
  void (*active)(EntityRecord& e);            // B
  int score;                                  // C: Score += score
  int gauge;                                  // C: ScoreGauge += gauge
  void (*rewards)(EntityRecord& e);           // C: drops, sounds, extras
  int deathMark;                              // C: hp afterwards
  EnemyFade fade;                             // D
  bool (*outOfBounds)(const EntityRecord& e); // E
};

// Runs steps A to E of one slot.
void RunEnemyShape(EntityRecord& e, const EnemyShape& shape);
// The fade step D on its own (kinds with their own death use it too).
void EnemyFadeStep(EntityRecord& e, const EnemyFade& fade);

// Draws a picture at the slot's truncated position with its scale and the
// given angle in radians, transparent, not mirrored.
void DrawEnemyImage(const EntityRecord& e, int image, float angle);
// The usual fading draw: the picture at the slot's position, scale and stored
// angle, translucent by the slot's alpha.
void DrawEnemyFading(const EntityRecord& e, int image);

// Destruction and hit sounds every kind uses.
void PlayDestructionSound();

// The bound most kinds use: below y 490.
bool BelowScreen490(const EntityRecord& e);
// The box bound of the heavy tank, the tape turret and the stapler: below
// y 490, above y -200, or outside x 20..560.
bool OffScreenBox(const EntityRecord& e);

// The fade most kinds share: a turn of 0.3 radians and 0.01 of scale a
// frame, a puff of debris and a jitter at a chance of 1 in 3.
constexpr EnemyFade kSpinningFade = {.alphaStep = 3, .angleStep = 0.3, .scaleStep = 0.01, .chance = 2, .debris = true};

// What a kind's slot holds when it spawns, besides the position, the alpha
// 255, the kind and the scale 1.0 every spawn sets. A field a kind leaves
// unset keeps the value of the slot's last occupant.
struct EnemyStart {
  int hp = 0;
  int width = 0, height = 0;  // the box; 0 x 0 keeps the last one
  std::optional<float> vx{}, vy{};
  std::optional<int> timer{};
  std::optional<int> aux{};
  float angle = 0.0f;  // radians or degrees, as the kind keeps it
  // On stage `stage` the kind has `hp` hit points instead.
  struct OnStage {
    int stage = 0;
    int hp = 0;
  } onStage{};
  // What depends on the spawn point or on chance, or resets a mid-boss's own
  // state; run last.
  void (*setUp)(EntityRecord& e, int x) = nullptr;
};

// Everything that describes a kind: its number, its slot at spawn and its
// frame. Most kinds run the shared frame of their shape; a kind with a frame
// of its own (the mid-bosses, the carrier, the desk stationery) names it in
// `frame` and keeps its score and death there.
struct EnemyKindRow {
  EnemyKind kind;
  EnemyStart start;
  EnemyShape shape{};
  void (*frame)(EntityRecord& e) = nullptr;
};

// The rows of each family file; the slots gather them into one table by kind.
using EnemyKindRows = std::span<const EnemyKindRow* const>;
EnemyKindRows EraserTroopRows();
EnemyKindRows PencilBatteryRows();
EnemyKindRows StationeryGunnerRows();
EnemyKindRows LargeFighterRows();
EnemyKindRows EraserTankRows();
EnemyKindRows DeskStationeryRows();
EnemyKindRows EraserTankMidBossRows();
EnemyKindRows GunshipMidBossRows();
EnemyKindRows WalkerMidBossRows();
EnemyKindRows WingedMidBossRows();
