// Placeholder until the transitions land.
#include "stage/transitions.h"

#include "shell/game_state.h"

void DrawStageBanner() {}
void DrawStageWipes() {}
void RunBossWarning() {}
void RunBossWarningFullScreen() { TransitionTimer += 1; }
