// What the hover tank's two files share: its fields by name, its firing
// points, its sounds and the blast that opens every form change.
#pragma once

#include "bosses/boss_sounds.h"
#include "bosses/hover_boss.h"
#include "enemies/enemy_verbs.h"
#include "platform/platform.h"

namespace hover {

// The clock value of the death sequence's first frame.
constexpr int kHoverDeathFrame = 6000;

inline float& BodyX() { return HoverBoss.f[REC_X]; }
inline float& BodyY() { return HoverBoss.f[REC_Y]; }
inline int& HitPoints() { return HoverBoss.i[REC_ACTIVE]; }

// The effects are the shared boss sounds (boss_sounds.h).
const SoundHandle& BossMusic();

// sin of an angle in degrees, in double.
double SinDeg(double degrees);

// Both trios of mini erasers turned to face the ship.
void AimTrios();

// Trios back to 0, the form-change sounds, every bullet to an item, the
// field cleared. Each form change adds its own debris and smoke.
void FormChangeBlast();
// The death sequence begins: clock 6000, the blast, three ships, one big
// explosion.
void StartDeath();

// One frame of the forms and their changes, the clock already advanced. A
// form's loop sets the clock back and ends the frame's script; a form change
// jumps the clock and runs the next form in the same frame.
void RunHoverForms();

}  // namespace hover
