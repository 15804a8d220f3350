// The score screen after every game that was not ended from the pause screen.
#pragma once

// Frames the score shows before Z is accepted.
constexpr int kScoreScreenLockFrames = 120;

// The result track stops when the screen is left, unless `trackGoesOn`
// (a name entry follows).
void ShowScore(bool trackGoesOn = false);
