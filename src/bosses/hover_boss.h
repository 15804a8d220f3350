// The stage 3 boss: the blackboard-eraser hover tank. It drops in from above
// drawn at twice its size, swoops low over the field twice, climbs back to
// the top shrunk to its own size and fights in three forms chosen by its hit
// points. From its arrival on it drives the scenery up to six times faster.
//
// Where things live:
//   hover_boss.cpp        state, reset, drawing, the entry swoops, roaming,
//                         the death sequence and the frame order
//   hover_boss_forms.cpp  the three forms with their form changes (phase 1
//                         sweeps and bursts, phase 2 lid, spiral and fountains,
//                         phase 3 rings), each form's check at its end
//   hover_boss_parts.h    what the two files share: the body's fields, the
//                         firing points, sounds, the form-change blast
#pragma once

#include "combat/entity_record.h"

// Fields of the hover tank's record beyond the shared ones (0 hit points,
// 3/4 box, 7/8 centre).
enum : int {
  HOVER_VX = 9,       // float; never reset, a new game starts with the last fight's value
  HOVER_VY = 10,      // float; as vx
  HOVER_TILT = 11,    // float degrees: the body and the pencils lean by it
  HOVER_SCALE = 12,   // float: draw scale, also of the parts' drawing offsets
  HOVER_DEATH = 13,   // int: frames since the death sequence began
  HOVER_ARMED = 16,   // int: 1 once shots hurt it and its body hurts the ship
  HOVER_ALPHA = 17,   // int: drawing opacity; falls far below 0 while dying
};

extern EntityRecord HoverBoss;
extern int HoverBossFrame;     // the script clock (also read by the health gauge)
extern int HoverLidLift;       // how far the lid is raised, unscaled pixels 0..50
extern int HoverEraserAngleR;  // degrees: the right trio of mini erasers
extern int HoverEraserAngleL;  // degrees: the left trio

// The gauge constant of this boss: 1850 hit points fill the gauge.
inline constexpr int kHoverBossGaugeScale = 2464;

// The hover tank as it waits above the screen at a game's start. Its
// velocity is left as the previous fight left it.
void ResetHoverBoss();
// One frame: draw, steer the scroll, move, fire, take hits, die, hand over to
// stage 4. Returns with alpha blending at the tank's opacity still in force.
void UpdateHoverBoss();

