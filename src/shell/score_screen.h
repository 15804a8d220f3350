// The score screen after every game that was not ended from the pause screen.
#pragma once

// Frames the score shows before Z is accepted.
constexpr int kScoreScreenLockFrames = 120;

void ShowScore();
