// The stage 4 boss: the sonic jet pencil. A shaft with wings, two refill
// cases, three nose pencils, two rulers and four mechanical pencils that
// circle the shaft on an ellipse. It assembles itself on the way up the
// screen, dives out, comes back in a wide curve and stands at the top of the
// field, fights in three forms (changing at 900 and 400 hit points), steers
// the stage clock while it lives, and hands the game over to stage 5.
#pragma once

#include "combat/entity_record.h"

// Fields of the boss's record beyond the shared ones (0 hit points, 3/4 box,
// 7/8 centre).
enum : int {
  JET_VX = 9,           // float: sideways drift per frame
  JET_VY = 10,          // float: up-and-down drift per frame
  JET_DEATH = 13,       // int: frames of the death sequence so far
  JET_VULNERABLE = 16,  // int: 1 once the battle has begun (shots count, contact hurts)
  JET_ALPHA = 17,       // int: drawing opacity; falls to -800 and below while dying
};

extern EntityRecord JetPencilBoss;
extern int JetPencilBossFrame;    // the script clock (also read by the health gauge)
extern int JetPencilSpin;         // degrees of the mechanical pencils on their ellipse; unbounded
extern float JetPencilOrbitSize;  // size factor of the pencils' ellipse
extern int JetPencilWingGap;      // how far the wings stand out from the shaft
extern int JetPencilFrontGap;     // how far the rulers, nose pencil and refill cases stand off
extern float JetPencilFold;       // fold of the two side nose pencils, 0 open to 0.728 folded
extern int JetPencilCentred;      // 1 once the third form has reached the centre line

// The health gauge's constant for this boss.
inline constexpr int kJetPencilBossGaugeScale = 2850;

// The boss as it waits below the field at a game's start.
void ResetJetPencilBoss();
// One frame: draw, steer the clock and the music, fly, fire, take hits, die,
// hand over.
void UpdateJetPencilBoss();
