// The stage 5 boss: the aircraft-carrier pencil case, seen from above. It
// flies in from the lower right, opens its lid to show four deck erasers,
// launches common enemies from its deck, sweeps three pencil-sharpener
// turrets, and in its fourth phase hides at the top edge and launches its own
// units (correction tapes and correction-fluid bottles) or lays mine rows.
// Beaten, it flies off to the upper right while a huge eraser drops out of
// the opened case, and the game moves on to the last stage.
//
// Where things live:
//   carrier_boss.h     the state below, the record fields, the entry points
//   carrier_boss.cpp   state, reset, the frame order, fly-in and roaming,
//                      phases 1 to 3 with their thresholds, the death
//                      sequence, the drawing of the case, deck and turrets
//   carrier_units.cpp  the units (launch, flight, drawing, their hits on the
//                      ship and the shots they soak up) and phase 4 with its
//                      three patterns
//   stage/scenery_stage5.cpp  calls UpdateCarrierBoss from StageTime 5101
//                      and draws the opened upper half over the enemies
//                      (DrawCarrierOverlay)
#pragma once

#include "combat/entity_record.h"

// Fields of the carrier's record beyond the shared ones (0 hit points, 3/4
// box 350 x 200, 7/8 centre).
enum : int {
  CARRIER_VX = 9,        // float: added to x every frame
  CARRIER_VY = 10,       // float: added to y every frame
  CARRIER_PATTERN = 13,  // int: the phase-4 pattern, 0 tapes, 1 bottles, 2 mine rows
  CARRIER_DEATH = 14,    // int: frames since the death sequence began
};

// Fields of a unit beyond the shared ones (0 is 10 while alive, 0 when free;
// 3/4 box; 7/8 centre).
enum : int {
  UNIT_VX = 9,       // float
  UNIT_VY = 10,      // float
  UNIT_ANGLE = 11,   // float: radians
  UNIT_TYPE = 13,    // int: 1 tape, 2 bottle
  UNIT_FACING = 14,  // int, tape: 0 launched toward the right, 1 toward the left
  UNIT_FALL = 14,    // int, bottle: extra fall per frame while it drops (6)
  UNIT_AGE = 15,     // int: frames since launch
};

enum : int { kTapeUnit = 1, kBottleUnit = 2 };

// The health gauge's constant for this boss.
inline constexpr int kCarrierBossGaugeScale = 912;

// One unit the carrier launches, kept in the shared record layout.
using CarrierUnit = EntityRecord;
constexpr int kCarrierUnitCount = 50;

extern EntityRecord CarrierBoss;
// The phase-4 pattern, kept in the carrier's record.
inline int& CarrierPattern = CarrierBoss.i[CARRIER_PATTERN];
extern int CarrierBossFrame;          // the script clock (also read by the health gauge)
extern int CarrierLid;                // picture of the case: 0 closed, 1..3 opening, 4 open
extern int CarrierTurretAngle[3];     // turrets 1..3, degrees; not always kept in 0..360
extern int CarrierDeckSlide[4];       // how far deck erasers 1..4 have slid out, 0..70
extern CarrierUnit CarrierUnits[kCarrierUnitCount];

// The carrier as it waits at a game's start: off the lower right corner,
// every unit free.
void ResetCarrierBoss();
// One frame: draw, tick the battle clock, move, run the phase the hit points
// call for, die, take the shots, test the units.
void UpdateCarrierBoss();

// ---- the units and phase 4 (carrier_units.cpp) ----

// A unit of `type` into the first free slot; nothing when all 50 are busy.
void LaunchCarrierUnit(int type, int x, int y);
// Draws, moves and frees every live unit (the carrier's drawing step).
void UpdateCarrierUnits();
// One frame of phase 4 (clock 6301..9799): the lid and the pattern of
// CarrierPattern with its steering.
void RunCarrierPhase4();
// The units against the ship (contact) and against the player's shots (each
// overlapping shot is spent and pays the gauge score; the unit is unharmed).
void CarrierUnitsTakeHits();
// Every unit freed at once (reset and the start of the death sequence).
void FreeCarrierUnits();
// The lid's zip sound, opening or closing (carrier_boss.cpp).
void PlayCarrierLidSound(bool opening);
