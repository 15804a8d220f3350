#include "shell/pacing.h"

#include "platform/platform.h"
#include "shell/game_state.h"

void PacedFlipUncounted() {
  Flip();
  // The millisecond counter wraps after 31 bits; ElapsedMs measures across
  // the wrap, so a wrap never turns into a weeks-long sleep.
  int wait = kFrameMs - ElapsedMs(NowMs(), LastFlipTime);
  if (wait > 0) SleepMs(wait);
  LastFlipTime = NowMs();
}

void PacedFlip() {
  PacedFlipUncounted();
  FrameCount += 1;
}
