#include "shell/game_over.h"

#include "platform/platform.h"
#include "shell/asset_loading.h"
#include "shell/assets.h"
#include "shell/pacing.h"
#include "shell/program_end.h"
#include "shell/shown_screen.h"
#include "text/language.h"

namespace {

// Runs `steps` fade steps; each presents at its start and again, paced, at
// its end. False when the program ends meanwhile.
template <typename Step>
bool Fade(int steps, Step step) {
  for (int i = 0; i < steps; ++i) {
    if (!ScreenLoopRuns() || EscapeEndsProgram()) return false;
    Flip();
    step(i);
    PacedFlip();
  }
  return true;
}

}  // namespace

void ShowGameOver() {
  static const ImageHandle& kGameOver = AssetImage("media\\がめおべら.png");
  static const ImageHandle& kGameOverEnglish = AssetImage("media\\en\\がめおべら.png");
  const int black = MakeColour(0, 0, 0);
  ShownScreen = Screen::GameOver;

  // The last game frame darkens; the game-over track starts in the 20th step.
  bool running = Fade(60, [black](int i) {
    SetBlend(1, 15);
    DrawBox(0, 0, 640, 480, black, 1);
    if (i == 19) PlaySound(AssetSound(kGameOverTrack), 1, 1);
  });
  if (!running) return;

  SetBlend(0, 100);
  DrawBox(0, 0, 640, 480, black, 1);

  running = Fade(100, [](int) {
    SetBlend(1, 30);
    DrawImage(0, 0, InLanguage(kGameOver, kGameOverEnglish), 1);
  });
  if (!running) return;

  Fade(120, [](int) {
    SetBlend(1, 10);
    DrawBox(0, 0, 640, 480, -1, 1);
  });
}
