#include "combat/effects.h"

#include "platform/platform.h"
#include "shell/assets.h"
#include "shell/game_state.h"

SmokePuff SmokePuffs[kSmokePuffCount];
DebrisParticle DebrisParticles[kDebrisParticleCount];

void SpawnSmoke(float x, float y) {
  for (EntityRecord& puff : SmokePuffs) {
    if (puff.i[EFFECT_LIFE] != 0) continue;
    puff.f[REC_X] = x;
    puff.f[REC_Y] = y - 15;
    puff.f[EFFECT_VY] = static_cast<float>(Rand(2) - 2);
    puff.f[EFFECT_VX] = static_cast<float>((Rand(20) - 10) * 0.2);
    puff.i[EFFECT_LIFE] = kSmokeLife;
    puff.f[SMOKE_ANGLE] = static_cast<float>(Rand(360));
    return;
  }
}

void SpawnDebris(int size, float x, float y) {
  for (EntityRecord& debris : DebrisParticles) {
    if (debris.i[EFFECT_LIFE] > 0) continue;
    debris.f[REC_X] = x;
    debris.f[REC_Y] = y;
    debris.f[EFFECT_VX] = static_cast<float>(Rand(6) - 3);
    debris.f[EFFECT_VY] = static_cast<float>(Rand(6) - 2);
    // Sizes 0 and 1 give life 0: the slot stays free and nothing is drawn.
    debris.i[EFFECT_LIFE] = (2 * size) / 3;
    debris.i[DEBRIS_SIZE] = size;
    break;
  }
  SpawnSmoke(x, y);
}

// Each puff is one big mirrored cloud and two half-size ones spreading with
// its sideways speed; all three grow as the puff ages and fade with its life.
void UpdateSmoke() {
  static const ImageHandle& kSmoke = AssetImage("media\\黒い煙.bmp");
  for (int i = 0; i < kSmokePuffCount; ++i) {
    EntityRecord& puff = SmokePuffs[i];
    int& life = puff.i[EFFECT_LIFE];
    if (life <= 0) continue;
    float& x = puff.f[REC_X];
    float& y = puff.f[REC_Y];
    float& vx = puff.f[EFFECT_VX];
    float& vy = puff.f[EFFECT_VY];
    float& angle = puff.f[SMOKE_ANGLE];
    const int n = 52 - life;
    const int c = i % 10 + 10;  // each slot grows at its own pace
    const double scale = n * 0.007 * c;
    const double turn = DegToRad(angle);
    SetBlend(1, life * 3);
    DrawImageRotated(static_cast<int>(x), static_cast<int>(y - 8), scale, turn * 0.5, kSmoke, 1, 1);
    const int sideY = static_cast<int>(y + 2 * scale);
    DrawImageRotated(static_cast<int>(x + 8 * vx * scale), sideY, scale * 0.5, turn, kSmoke, 1, 1);
    DrawImageRotated(static_cast<int>(x - 8 * vx * scale), sideY, scale * 0.5, -turn, kSmoke, 1, 1);
    life -= 1;
    angle += vx * 10;
    vy += 0.1f;
    y += vy * 0.6f;
    x += vx;
  }
  SetBlend(0, 100);
}

// Each particle is a widening dark red ring and a growing, spinning
// explosion picture, with white rays while it is young. Every tenth frame
// nothing is drawn, which makes explosions flicker.
void UpdateDebris() {
  static const ImageHandle& kExplosion = AssetImage("media\\爆発.png");
  SetBlend(1, 120);
  for (int i = 0; i < kDebrisParticleCount; ++i) {
    EntityRecord& debris = DebrisParticles[i];
    int& life = debris.i[EFFECT_LIFE];
    if (life <= 0) continue;
    float& x = debris.f[REC_X];
    float& y = debris.f[REC_Y];
    const int size = debris.i[DEBRIS_SIZE];
    x += debris.f[EFFECT_VX];
    y += debris.f[EFFECT_VY];
    if (FrameCount % 10 != 0) {
      const int px = static_cast<int>(x), py = static_cast<int>(y);
      SetBlend(1, life * 255 / size);
      DrawCircle(px, py, ((size - life) / 6) * 8, MakeColour(55, 5, 5), 0);
      SetBlend(1, life * 300 / size);
      // Odd and even slots spin in opposite directions.
      const double spin = DegToRad(static_cast<float>((FrameCount % 30) * 12));
      const double turn = spin * ((i & 1) - 0.5) * 5 + 6 * i / 3.14;
      DrawImageRotated(px, py, (size - life) * 0.009, turn, kExplosion, 1, 1);
      const float ray = DegToRad(static_cast<float>(Rand(360)));
      if (life > 50) {
        const int ex = static_cast<int>(x + 200 * SinF(ray));
        const int ey = static_cast<int>(y + 200 * CosF(ray));
        for (int k = 0; k < 7; ++k) DrawLine(px, py, ex, ey, MakeColour(255, 255, 255), 1);
      }
    }
    life -= 1;
    if (size == kBigExplosionSize) {
      // A big explosion burns down fast while it is large and seeds smaller
      // ones within 60 pixels sideways and 50 vertically.
      if (life > 10) life -= 2;
      if (life > 30) life -= 2;
      if (life > 60) life -= 3;
      if (life > 40 && Rand(4) == 0) {
        const int childSize = Rand(30);
        const int dy = Rand(100);
        const int dx = Rand(120);
        SpawnDebris(childSize, x - 60 + dx, y - 50 + dy);
      }
    }
  }
  SetBlend(0, 100);
}
