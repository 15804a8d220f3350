// Placeholder until the stage 1 schedule lands.
#include "enemies/stage_scripts.h"

#include "shell/game_state.h"

void RunStage1Script() { StageTime += 1; }
