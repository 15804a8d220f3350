// Placeholder until the effects land.
#include "combat/effects.h"

EntityRecord SmokePuffs[kSmokePuffCount];
EntityRecord DebrisParticles[kDebrisParticleCount];

void SpawnSmoke(float, float) {}
void SpawnDebris(int, float, float) {}
void UpdateSmoke() {}
void UpdateDebris() {}
