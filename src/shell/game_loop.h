// One game, from the menu's choice to the return to the title screen: the
// reset, the frame loop with its pause, and the end of the game.
#pragma once

// Boss times: the StageTime a boss practice starts at, by stage 1..5.
inline constexpr int kBossPracticeTime[6] = {0, 6540, 9880, 8100, 9000, 5000};

// Frames (and pause polls) Space must stay released before it pauses again.
inline constexpr int kPauseDebounce = 10;
extern int PauseDebounce;  // counts down while Space is up
extern bool ForcedEnd;     // Return on the pause screen ended the game

// Runs a game from the StageNo, StageTime and PracticeTarget the menu set,
// then the game-over sequence (when the ships ran out) and the score screen,
// and when the score enters the records, the name entry and the table.
// Returns early, drawing nothing more, when the program ends.
void RunGame();
// Stops every stage and boss track (and sets them back to full volume), as
// the end of a game does.
void StopGameMusic();
// The state of a fresh game (the menu's three values are kept).
void ResetGame();
// The middle of one game frame, between ClearScreen and the pause check: the
// current stage's script (or the last stage's clock, or the ending), the
// stage frame and the frame-rate readout. Everything that plays the game
// (the game loop, the tests' runs, the runner, the benchmark) calls this.
void StepGameFrame();
// One turn of RunGame's loop: the poll, then the whole frame (Escape, the
// screen cleared, StepGameFrame, the pause check, the paced flip, the end
// checks). False, with no frame played, once the program ends or the game
// was ended from the pause screen; false after a frame that ended the game.
bool RunGameFrame();
