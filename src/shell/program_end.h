// How the program ends. Escape (or the menu's quit entry) and the window's
// close button both end every screen loop; the loops report it here and
// unwind back to StartUp, which shuts the platform down and returns 0.
#pragma once

enum : int {
  PROGRAM_RUNNING = 0,
  PROGRAM_QUIT = 1,           // Escape, or the menu's quit entry
  PROGRAM_WINDOW_CLOSED = 2,  // the window was closed (or the platform failed)
};

// PROGRAM_RUNNING until something ends the program.
extern int ProgramEnd;

// The guard of every screen loop: handles the window's messages and is true
// while the window is open and nothing has ended the program.
bool ScreenLoopRuns();
// Escape check of every loop: true (and the program ends) when Escape is down.
bool EscapeEndsProgram();
// Ends the program the way Escape does.
void QuitProgram();
inline bool ProgramEnding() { return ProgramEnd != PROGRAM_RUNNING; }

// Counts a debounce counter down by one. The counters only ever compare
// against 0, so a counter left running for days stops at the lowest int
// instead of overflowing.
inline void CountDown(int& counter) {
  if (counter > -2147483647 - 1) counter -= 1;
}
