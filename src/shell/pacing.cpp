#include "shell/pacing.h"

#include <climits>

#include "platform/platform.h"
#include "shell/game_state.h"

void PacedFlipUncounted() {
  Flip();
  // Paced by the display, the frame ends when its picture is shown at the
  // display's refresh; otherwise it waits for the rest of its 16 ms. The
  // millisecond counter wraps after 31 bits; ElapsedMs measures across the
  // wrap, so a wrap never turns into a weeks-long sleep.
  if (!WaitForRefresh()) {
    int wait = kFrameMs - ElapsedMs(PacingNowMs(), LastFlipTime);
    if (wait > 0) SleepMs(wait);
  }
  LastFlipTime = PacingNowMs();
}

void PacedFlip() {
  PacedFlipUncounted();
  // After its largest value (some 397 days of frames) the count starts again
  // at 0 instead of turning negative, so every FrameCount % n the game takes
  // stays a valid index; every value below that is counted as ever.
  FrameCount = FrameCount < INT_MAX ? FrameCount + 1 : 0;
}
