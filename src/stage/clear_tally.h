// The boss battle's damage and time-limit line, and the stage-clear tally.
#pragma once

extern int ClearBonus;  // bonus still to pay
extern int BonusStep;   // points paid per frame

// The top line while BossTimeLimit >= 0.
void DrawBossLine();
// One frame of the tally while ClearTimer < 800: the window, the items, the
// bonus and its payment.
void RunClearTally();
// The clear bonus for item points p: p x time / (damage + 1) / 10, truncating.
int ComputeClearBonus(long long itemPoints, int timeLimit, int damage);
