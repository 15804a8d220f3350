// The boss health gauge: a white frame drawn line by line around the gauge
// area, then a slowly turning red cylinder that fills from the bottom and
// shrinks with the boss's hit points.
#include "stage/boss_gauge.h"

#include "combat/entity_record.h"
#include "platform/platform.h"
#include "shell/game_state.h"

namespace {

float SinDeg(float degrees) { return SinF(DegToRad(degrees)); }
float CosDeg(float degrees) { return CosF(DegToRad(degrees)); }

// The white frame, drawn line by line over the counter values 1..200.
void DrawGaugeFrame(int n) {
  const int white = MakeColour(255, 255, 255);
  int right;
  if (n > 49) {
    DrawLine(580, 10, 580, 470, white, 1);
    right = 632;
  } else {
    DrawLine(580, 10, 580, static_cast<int>(n * 9.2 + 10), white, 1);
    right = static_cast<int>(n * 1.08 + 578);
  }
  DrawLine(578, 8, right, 8, white, 1);
  if (n >= 51 && n <= 99) {
    DrawLine(n + 530, 470, 580, 470, white, 1);
    DrawLine(632, 8, 632, static_cast<int>((n - 50) * 9.28 + 8), white, 1);
  }
  if (n > 100) {
    DrawLine(630, 470, 580, 470, white, 1);
    DrawLine(632, 8, 632, 472, white, 1);
    if (n >= 101 && n <= 149) {
      DrawLine(630, 470, 630, static_cast<int>(470 - (n - 100) * 9.2), white, 1);
      DrawLine(static_cast<int>(632 - (n - 100) * 1.08), 472, 632, 472, white, 1);
    }
  }
  if (n >= 151) {
    DrawLine(630, 470, 630, 10, white, 1);
    DrawLine(578, 472, 632, 472, white, 1);
    if (n >= 151 && n <= 199) {
      DrawLine(780 - n, 10, 630, 10, white, 1);
      DrawLine(578, 472, 578, static_cast<int>(472 - (n - 150) * 9.28), white, 1);
    }
  }
}

// Six facets around the cylinder; the back ones (cos < 0) are wide and drawn
// first, the front ones narrow and drawn last.
void DrawFacets(int fill, bool front) {
  for (int i = 0; i < 6; ++i) {
    const float e = static_cast<float>(FrameCount % 360 + 60 * i);
    const float c = CosDeg(e);
    if (front ? !(c >= 0) : !(c < 0)) continue;
    const float half = front ? 9.0f : 30.0f;
    const int x1 = static_cast<int>(605 + 26 * SinDeg(e - half));
    const int x2 = static_cast<int>(605 + 26 * SinDeg(e + half));
    DrawBox(x1, fill, x2, 468, MakeColour(static_cast<int>(120 * c + 135), 0, 0), 1);
  }
}

// Four ridges turning round the core; only the front ones are lit.
void DrawRidges(int top, bool frontOnly, int colour) {
  for (int k = 0; k < 4; ++k) {
    const float a = static_cast<float>((FrameCount % 120) * 3 + 90 * k);
    if (frontOnly && !(CosDeg(a) > 0)) continue;
    const int x = static_cast<int>(605 - 6 * SinDeg(a));
    DrawLine(x, top, x, 468, colour, 1);
  }
}

}  // namespace

float BossGaugeHeight(int hp, int k) {
  // HP x K is taken to single precision, then scaled, again in single precision.
  const float product = static_cast<float>(static_cast<long long>(hp) * k);
  return product * 0.0001f;
}

void DrawBossGauge(int hp, int counter, int k) {
  if (hp < 1 || counter < 1) return;
  const int n = counter;
  if (n <= 200) {
    DrawGaugeFrame(n);
    return;
  }
  DrawBox(580, 10, 630, 470, MakeColour(0, 0, 0), 1);
  const float t = BossGaugeHeight(hp, k);
  const int top = static_cast<int>(468 - t);
  // The cylinder rises over the first hundred frames after the frame is drawn.
  const int fill = n <= 300 ? static_cast<int>(468 - (n - 200) * 0.01 * t) : top;

  DrawFacets(fill, false);
  DrawRidges(top, false, MakeColour(100, 50, 50));
  DrawBox(603, top, 607, 468, MakeColour(80, 50, 50), 1);
  DrawRidges(top, true, MakeColour(150, 90, 90));
  DrawFacets(fill, true);

  const int white = MakeColour(255, 255, 255);
  DrawBox(582, fill, 628, 468, MakeColour(255, 0, 0), 0);
  DrawBox(578, 8, 632, 472, white, 0);
  DrawBox(580, 10, 630, 470, white, 0);
}
