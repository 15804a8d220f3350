// The boss health gauge in the right panel.
#pragma once

// One gauge: hp and counter are the boss's current values, k its constant.
// Nothing while hp < 1 or counter < 1; the frame is drawn over counter
// 1..200, the cylinder fills over 201..300 and then follows the hit points.
void DrawBossGauge(int hp, int counter, int k);
// The gauge's height in pixels for hp hit points and constant k (about 456 at full).
float BossGaugeHeight(int hp, int k);
