#include "shell/startup.h"

#include "platform/platform.h"
#include "shell/asset_loading.h"
#include "shell/assets.h"
#include "shell/game_loop.h"
#include "shell/game_state.h"
#include "shell/menu_screen.h"
#include "shell/program_end.h"
#include "shell/shown_screen.h"
#include "shell/title_screen.h"
#include "replay/movie_format.h"
#include "settings/settings.h"
#include "text/language.h"

int StartUp(const DirectStart* direct, ScreenChoice screen, const replay::Movie* replay, PaceChoice pace) {
  const bool fullScreen = screen == ScreenChoice::Ask
                              ? AskYesNo(InLanguage("スクリーン設定", "Screen Mode"),
                                         InLanguage("フルスクリーンモードで起動しますか？", "Start in full screen?")) != 0
                              : screen == ScreenChoice::FullScreen;
  if (!fullScreen) SetWindowed(1);
  SetWindowTitle(InLanguage("Ｑｕｉｌｌｖａｎｅ ver.1.1", "Quillvane ver.1.1"));
  SetPlatformLog(0);
  ShowMouseCursor(1);
  AllowWindowResize(1, 1);
  // The player's volumes, keys and window scale, before anything opens.
  settings::Apply(settings::InEffect());
  if (pace == PaceChoice::Display) PaceByDisplay(1);
  if (PlatformInit() == -1) return -1;

  ProgramEnd = PROGRAM_RUNNING;
  ShownScreen = Screen::Loading;
  LoadAllAssets();
  // A close of the window while loading ends the program here.
  if (!ProgramEnding()) PlaySound(AssetSound(kTitleTrack), 3, 1);

  // A first game straight after loading, as if the menu had started it.
  if (direct != nullptr && !ProgramEnding()) {
    TransitionTimer = 3000;
    StageTime = direct->stageTime;
    PracticeTarget = 0;
    StageNo = direct->stage;
    RunGame();
  }

  // A movie plays as the game it was, then the program ends.
  if (replay != nullptr && !ProgramEnding()) {
    TransitionTimer = 3000;
    StageTime = replay->startTime;
    PracticeTarget = replay->practiceTarget;
    StageNo = replay->startStage;
    RunGame();
    QuitProgram();
  }

  // Title, menu and a game, again and again, until the program ends.
  while (!ProgramEnding()) {
    ShowTitle();
    if (ProgramEnding() || !ShowMenu()) break;
    RunGame();
  }

  PlatformEnd();
  return 0;
}
