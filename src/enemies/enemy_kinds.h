// The common shape of an enemy kind's frame and the entry point of every
// kind's code. Shared by the enemy families; not needed outside src/enemies.
//
// A kind's frame, in this order:
//   A  fading draw        while -99 <= hp <= -5
//   B  active behaviour   while hp >= -4
//   C  death step         while -27 <= hp <= 0: rewards, then the death mark
//   D  fade step          while hp < 1 (also in the frame of death)
//   E  screen bounds      freed (hp -100) once passed
#pragma once

#include "combat/entity_record.h"
#include "enemies/enemy_verbs.h"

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

// The code of each kind, run by UpdateEnemies for an occupied slot.
// Eraser troops.
void UpdatePlainEraser(EntityRecord& e);       // kind 0
void UpdateDivingEraser(EntityRecord& e);      // kind 1
void UpdateColourEraser(EntityRecord& e);      // kind 11
void UpdateBitEraser(EntityRecord& e);         // kind 12
void UpdateAbacusCarrier(EntityRecord& e);     // kind 16
void UpdateHomingMiniEraser(EntityRecord& e);  // kind 17
// Pencil batteries and turrets.
void UpdateSpinningPencil(EntityRecord& e);    // kind 2
void UpdatePencilBundle(EntityRecord& e);      // kind 3
void UpdateGunEmplacement(EntityRecord& e);    // kind 14
void UpdateTapeTurret(EntityRecord& e);        // kind 24
// Stationery gunners.
void UpdatePencilSharpener(EntityRecord& e);   // kind 4
void UpdateRefillCase(EntityRecord& e);        // kind 5
void UpdateTriangleRuler(EntityRecord& e);     // kind 6
void UpdateHoppingMiniEraser(EntityRecord& e); // kind 7
void UpdateMechanicalPencil(EntityRecord& e);  // kind 8
// The large fighter.
void UpdateLargeFighter(EntityRecord& e);      // kind 15
// The eraser tank mid-boss.
void UpdateEraserTankMidBoss(EntityRecord& e); // kind 10
// The stage 2 gunship mid-boss.
void UpdateGunshipMidBoss(EntityRecord& e);    // kind 13
// Eraser tanks.
void UpdateSmallTank(EntityRecord& e);         // kind 19
void UpdateHeavyTank(EntityRecord& e);         // kind 26
void UpdateSideViewTank(EntityRecord& e);      // kind 27
// Desk stationery.
void UpdateDeskSharpener(EntityRecord& e);     // kind 20
void UpdateBlackboardEraser(EntityRecord& e);  // kind 21
void UpdateColourPencils(EntityRecord& e);     // kind 22
void UpdateStapler(EntityRecord& e);           // kind 25
// The winged mid-boss of stage 4.
void UpdateWingedMidBoss(EntityRecord& e);     // kind 23
// The walker, stage 3's mid-boss.
void UpdateWalkerMidBoss(EntityRecord& e);     // kind 18
