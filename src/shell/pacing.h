// The fixed frame pace every screen loop keeps: 16 ms per frame, no skipping
// (or, paced by the display, one frame per refresh).
#pragma once

constexpr int kFrameMs = 16;

// Flip, then sleep the rest of the 16 ms since the last paced frame (paced
// by the display: wait for the picture to be shown at the next refresh);
// counts the frame in FrameCount.
void PacedFlip();
// The same without counting the frame (the rules screen).
void PacedFlipUncounted();
