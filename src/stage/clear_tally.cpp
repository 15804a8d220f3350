// Placeholder until the boss line and tally land.
#include "stage/clear_tally.h"

void DrawBossLine() {}
void RunClearTally() {}
