// Stage openings and closings, the stage banner and the boss warning.
#pragma once

void DrawStageBanner();
void DrawStageWipes();
// The boss warning over the play field; also advances TransitionTimer.
void RunBossWarning();
// The same routine over the whole screen, as the title screen runs it.
void RunBossWarningFullScreen();
