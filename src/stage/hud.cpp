// Placeholder until the heads-up display lands.
#include "stage/hud.h"

void DrawScoreAndGauge() {}
void DrawSidePanels() {}
void DrawLivesIcons() {}
void DrawFrameRate() {}
