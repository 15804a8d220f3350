// Smoke puffs and explosion debris.
#pragma once

#include "combat/entity_record.h"

constexpr int kSmokePuffCount = 80;
constexpr int kDebrisParticleCount = 60;
extern EntityRecord SmokePuffs[kSmokePuffCount];
extern EntityRecord DebrisParticles[kDebrisParticleCount];

void SpawnSmoke(float x, float y);
// An explosion of the given size, and a smoke puff with it.
void SpawnDebris(int size, float x, float y);
void UpdateSmoke();
void UpdateDebris();
