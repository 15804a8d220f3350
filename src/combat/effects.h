// Smoke puffs and explosion debris. They move, fade and draw themselves and
// never touch anything else.
#pragma once

#include "combat/entity_record.h"

using SmokePuff = EntityRecord;
using DebrisParticle = EntityRecord;
constexpr int kSmokePuffCount = 80;
constexpr int kDebrisParticleCount = 60;
extern SmokePuff SmokePuffs[kSmokePuffCount];
extern DebrisParticle DebrisParticles[kDebrisParticleCount];

// Fields of a smoke puff and of a debris particle besides the shared centre.
enum : int {
  EFFECT_LIFE = 0,    // frames left; a smoke slot is free at 0, a debris slot at <= 0
  EFFECT_VX = 9,      // float pixels per frame
  EFFECT_VY = 10,     // float pixels per frame
  SMOKE_ANGLE = 11,   // float degrees
  DEBRIS_SIZE = 13,   // int, the size given at spawn; life starts at two thirds of it
};

constexpr int kSmokeLife = 40;
// An explosion of this size keeps seeding smaller ones around itself.
constexpr int kBigExplosionSize = 150;

// A puff rising from 15 pixels above (x, y); dropped when all 80 are in use.
void SpawnSmoke(float x, float y);
// An explosion of the given size (lost when all 60 are in use), and a smoke puff with it.
void SpawnDebris(int size, float x, float y);
void UpdateSmoke();
void UpdateDebris();
