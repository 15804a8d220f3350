// The stage 2 boss: the ruler fighter, a large ruler-shaped aircraft seen from
// above with a pencil-sharpener turret on each flank. It flies in, roams the
// top of the field, breaks up in three phases chosen by its hit points, sheds
// its turrets onto the field's edges in the last one, and hands the game over
// to stage 3 after a long burning death.
//
// Where things live:
//   fighter_boss.h          the record's fields and the boss's globals (here)
//   fighter_boss.cpp        reset; the frame in its fixed order: drawing,
//                           fly-in, approach, arming, roaming, the phase
//                           changes and loops, shot hits, body contact; the
//                           death sequence with its rewards and hand-over
//   fighter_boss_forms.cpp  the attacks: opening fan, phase 1, the crash,
//                           phase 2 with the turret volley, the detach and
//                           phase 3 with the turrets riding the edges
//   fighter_boss_parts.h    what those two files share: the points of the
//                           body and the turrets, sounds, angle wrapping
//   fighter_boss_images.*   ReloadFighterImages (the eraser tank calls it)
//
// The clock (FighterBossFrame, t):
//   0..19       waiting off-screen          20..209  fly-in, harmless
//   210..299    approach from the lower right
//   305         armed: shots hurt it, its body hurts the ship, 300 s limit
//   301..359    opening fan                 361..1609 phase 1, back to 380
//                                                      after 1600
//   1610..1699  the crash (at 2000 hp)      1700..3800 phase 2, back to 1700
//   4100..4200  the turrets detach (at 500 hp)
//   4201..4650  phase 3, back to 4200       5600..     death (at 0 hp)
#pragma once

#include "combat/entity_record.h"

// Fields of the boss's record beyond the shared ones (0 hit points, 3/4 box,
// 7/8 centre).
enum : int {
  FIGHTER_VX = 9,        // float: forward speed in the fly-in, then sideways speed
  FIGHTER_VY = 10,       // float: vertical speed (set before its first use)
  FIGHTER_HEADING = 11,  // float degrees, 0 = nose down
  FIGHTER_SCALE = 12,    // float drawing scale (negative early in the fly-in)
  FIGHTER_DEATH = 13,    // int: frames since the death sequence began
  FIGHTER_ARMED = 16,    // int: 1 once shots hurt it and its body hurts the ship
  FIGHTER_ALPHA = 17,    // int: drawing opacity; falls far below 0 while dying
};

// One pencil-sharpener turret. x and y follow the body until the detach.
struct FighterTurret {
  int x, y;
  int angle;  // degrees; may stand above 360 until its next wrap
  int vy;     // rail speed in phase 3
};

// The health gauge's constant for this boss.
inline constexpr int kFighterBossGaugeScale = 1628;

extern EntityRecord FighterBoss;
extern int FighterBossFrame;          // the script clock (also read by the health gauge)
extern FighterTurret FighterTurretA;  // on the left flank
extern FighterTurret FighterTurretB;  // on the right flank

// The fighter as it waits at a game's start.
void ResetFighterBoss();
// One frame: draw, move, fire, take hits, die, hand over.
void UpdateFighterBoss();
