// The per-stage enemy schedules. Each runs once per frame while its stage is
// current and advances StageTime.
#pragma once

void RunStage1Script();
void RunStage2Script();
void RunStage3Script();
void RunStage4Script();
void RunStage5Script();
