/*
 * Holds the program's end state: ScreenLoopRuns turns a nonzero PumpMessages into a closed window,
 * and QuitProgram never overwrites an end already set.
 */
#include "shell/program_end.h"

#include "platform/platform.h"

int ProgramEnd = PROGRAM_RUNNING;

bool ScreenLoopRuns() {
  if (ProgramEnd != PROGRAM_RUNNING) return false;
  if (PumpMessages() != 0) {
    ProgramEnd = PROGRAM_WINDOW_CLOSED;
    return false;
  }
  return true;
}

bool EscapeEndsProgram() {
  if (!KeyDown(KEY_ESCAPE)) return false;
  QuitProgram();
  return true;
}

void QuitProgram() {
  if (ProgramEnd == PROGRAM_RUNNING) ProgramEnd = PROGRAM_QUIT;
}
