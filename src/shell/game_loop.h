// One game, from the menu's choice to the return to the title screen: the
// reset, the frame loop with its pause, and the end of the game.
#pragma once

// Boss times: the StageTime a boss practice starts at, by stage 1..5.
inline constexpr int kBossPracticeTime[6] = {0, 6540, 9880, 8100, 9000, 5000};

// Runs a game from the StageNo, StageTime and PracticeTarget the menu set,
// then the game-over sequence (when the ships ran out) and the score screen.
// Returns early, drawing nothing more, when the program ends.
void RunGame();
// The state of a fresh game (the menu's three values are kept).
void ResetGame();
