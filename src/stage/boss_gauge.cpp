// Placeholder until the gauge lands.
#include "stage/boss_gauge.h"

void DrawBossGauge(int, int, int) {}
