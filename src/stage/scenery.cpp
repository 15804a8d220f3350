// Placeholder until the scenery lands.
#include "stage/scenery.h"

void DrawStageScenery() {}
void DrawCarrierOverlay() {}
void DrawSlashFlash() {}
