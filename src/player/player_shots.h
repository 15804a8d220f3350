// The player's shots and the one hit rule every target applies to them.
#pragma once

#include "combat/entity_record.h"

// 20 slots; firing and movement use only the first 18, the last two stay free
// (every target's hit scan still runs over all 20).
using ShotRecord = EntityRecord;
constexpr int kPlayerShotCount = 20;
constexpr int kFlyingShotSlots = 18;
extern ShotRecord PlayerShots[kPlayerShotCount];

// Fields of a shot besides the shared box and centre.
enum : int {
  SHOT_POWER = 0,       // damage and in-use mark: 1 flying, 0 free
  SHOT_IMAGE = 5,       // the picture it is drawn with
  SHOT_DIRECTION = 11,  // float direction code: 0, 0.5, -0.5, -1 or 1
};

// While button 1 is held: a fan of five shots every sixth frame. Then every
// flying shot moves, is drawn and leaves the field at its edges.
void UpdatePlayerShots();
// Sets up all 20 slots as free shots (called by InitPlayer).
void ResetPlayerShots();
// How a target applies the hit rule. The defaults are the common rule every
// enemy follows; a boss changes what its own rule changes.
struct ShotHitRule {
  int scoreSteps = 1;          // gauge-and-score steps per hit (the eraser tank takes 2)
  float gaugeStep = 1.0f;      // ScoreGauge raised by this at each step
  int slots = kPlayerShotCount;  // shots scanned, from slot 0
  bool armed = true;           // false: shots pass the target untouched
  // Asked at each hit: true when the hit costs the target the shot's damage.
  // A hit that costs nothing is still consumed, pays and sounds. Null: every hit costs.
  bool (*hurts)() = nullptr;
};

// The hit rule: while the target is armed and its hit points (field 0) are
// > 0, every live shot overlapping it, in slot order, costs it the shot's
// damage and is used up; each such hit then raises the gauge and pays the
// gauge score, `scoreSteps` times in a row, and plays the hit sound once.
// Returns the number of shots that hit.
int TakeShotHits(EntityRecord& target, const ShotHitRule& rule);
inline int TakeShotHits(EntityRecord& target, int scoreSteps = 1) {
  return TakeShotHits(target, ShotHitRule{.scoreSteps = scoreSteps});
}
