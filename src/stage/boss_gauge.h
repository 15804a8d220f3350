// The boss health gauge in the right panel.
#pragma once

// One gauge: hp and counter are the boss's current values, k its constant.
void DrawBossGauge(int hp, int counter, int k);
