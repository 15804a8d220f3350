// The boss battle's damage and time-limit line, and the stage-clear tally.
#pragma once

void DrawBossLine();
void RunClearTally();
