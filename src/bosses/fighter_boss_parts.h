// What the ruler fighter's two source files share: its fields by name, the
// points of its body and turrets, its sounds and the turret angle wrap.
// Used only by fighter_boss.cpp and fighter_boss_forms.cpp.
#pragma once

#include "bosses/boss_sounds.h"
#include "bosses/fighter_boss.h"
#include "enemies/enemy_verbs.h"
#include "platform/platform.h"

namespace fighter {

constexpr float kAimed = -1.0f;  // a bullet angle that aims at the ship

inline int& HitPoints() { return FighterBoss.i[REC_ACTIVE]; }
inline float& BodyX() { return FighterBoss.f[REC_X]; }
inline float& BodyY() { return FighterBoss.f[REC_Y]; }
inline float& Vx() { return FighterBoss.f[FIGHTER_VX]; }
inline float& Vy() { return FighterBoss.f[FIGHTER_VY]; }
inline float& Heading() { return FighterBoss.f[FIGHTER_HEADING]; }
inline int& Alpha() { return FighterBoss.i[FIGHTER_ALPHA]; }

// ---- points of the body ----
// A body point lies `forward` pixels along the heading plus `side` pixels to
// the right (direction heading - 90) or the left (heading + 90). They are
// worked out in single precision every time, unlike PointAlong's double.
Point RightOf(float forward, float side);
Point LeftOf(float forward, float side);

inline Point Nose() { return RightOf(98, 0); }
inline Point RightGun() { return RightOf(87, 8); }
inline Point LeftGun() { return LeftOf(87, 8); }
inline Point RightWingGun() { return RightOf(31, 120); }
inline Point LeftWingGun() { return LeftOf(31, 120); }
inline Point RightOuterWing() { return RightOf(0, 220); }
inline Point LeftOuterWing() { return LeftOf(0, 220); }
inline Point RightInnerWing() { return RightOf(0, 24); }
inline Point LeftInnerWing() { return LeftOf(0, 24); }
inline Point RightWingTip() { return RightOf(0, 200); }
inline Point LeftWingTip() { return LeftOf(0, 200); }

// ---- turrets ----
inline Point CentreOf(const FighterTurret& g) {
  return {static_cast<float>(g.x), static_cast<float>(g.y)};
}
// The point `length` pixels from the turret in game direction `degrees`.
Point MuzzleOf(const FighterTurret& g, float length, float degrees);
// Below 0: + 360; then above 360: - 360.
void Wrap(int& angle);
inline void WrapTurretAngles() {
  Wrap(FighterTurretA.angle);
  Wrap(FighterTurretB.angle);
}

// ---- effects ----
// One smoke puff at each wing tip, right first, each shifted by -4..4 in y
// and then in x.
void WingTipSmoke();
// A smoke puff somewhere over the middle of the body (y drawn first).
void SmokeOverBody();

// ---- sounds ----
// The effects are the shared boss sounds (boss_sounds.h).
const SoundHandle& BossMusic();

// ---- the attacks (fighter_boss_forms.cpp), each given the clock ----
void OpeningFan(int t);
void PhaseOne(int t);
void StartCrash();
// The crash frames, the faster scroll from 1700 on and every phase 2 pattern.
void CrashAndPhaseTwo(int t);
// The detach, the turrets' settling on the edges and phase 3.
void DetachAndPhaseThree(int t);

}  // namespace fighter
