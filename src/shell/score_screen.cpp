/*
 * Shows the final Score over the background picture while the result track plays. Z is ignored for
 * the first kScoreScreenLockFrames frames. The screen then ends on Z, on an Escape that ends the
 * program, or when the screen loop stops.
 */
#include "shell/score_screen.h"

#include "platform/platform.h"
#include "shell/asset_loading.h"
#include "shell/assets.h"
#include "shell/game_state.h"
#include "shell/pacing.h"
#include "shell/program_end.h"
#include "shell/shown_screen.h"

void ShowScore(bool trackGoesOn) {
  static const ImageHandle& kBackground = AssetImage("media\\絵です.png");
  const SoundHandle& track = AssetSound(kResultTrack);
  const int white = MakeColour(255, 255, 255);
  const int black = MakeColour(0, 0, 0);

  ShownScreen = Screen::Score;
  PlaySound(track, 3, 1);
  for (int n = 0; ScreenLoopRuns(); ++n) {
    if (EscapeEndsProgram()) break;
    int pad = ReadPad(PAD_AND_KEYBOARD);
    ClearScreen();
    SetBlend(0, 100);
    DrawImage(0, 0, kBackground, 0);
    // Black text with a white outline.
    SetFontSize(80);
    // Each text is drawn twice in white, one pixel up-left and one pixel down-right, then once in
    // black on top.
    DrawTextF(59, 119, white, "Score:");
    DrawTextF(61, 121, white, "Score:");
    DrawTextF(60, 120, black, "Score:");
    DrawTextF(59, 209, white, "%d", Score);
    DrawTextF(61, 211, white, "%d", Score);
    DrawTextF(60, 210, black, "%d", Score);
    SetFontSize(30);
    if (n > kScoreScreenLockFrames) {
      // The blink is timed by FrameCount, not by n: 20 frames shown, then 20 hidden.
      if (FrameCount % 40 < 20) {
        DrawText(164, 359, "---PRESS Z KEY---", white);
        DrawText(166, 361, "---PRESS Z KEY---", white);
        DrawText(165, 360, "---PRESS Z KEY---", black);
      }
      if (pad & PAD_BUTTON1) break;
    }
    PacedFlip();
  }
  if (!trackGoesOn) StopSound(track);
}
