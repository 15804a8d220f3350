#include "shell/title_screen.h"

#include "platform/platform.h"
#include "shell/assets.h"
#include "shell/game_state.h"
#include "shell/pacing.h"
#include "shell/program_end.h"
#include "shell/records_file.h"
#include "shell/records_screens.h"
#include "shell/settings_screen.h"
#include "shell/shown_screen.h"
#include "stage/transitions.h"
#include "text/language.h"

namespace {

constexpr const char* kPrompt = "---PRESS Z KEY---";
constexpr int kTitleFontSize = 30;

// The prompt with a dark outline: eight black copies around it, four grey
// ones closer in, the white text on top.
void DrawPrompt() {
  static constexpr int kBlack[8][2] = {{26, 360}, {34, 360}, {32, 362}, {28, 358},
                                       {32, 358}, {28, 362}, {30, 364}, {30, 356}};
  static constexpr int kGrey[4][2] = {{28, 360}, {32, 360}, {30, 362}, {30, 358}};
  const int black = MakeColour(0, 0, 0);
  const int grey = MakeColour(100, 100, 100);
  for (const auto& p : kBlack) DrawText(p[0], p[1], kPrompt, black);
  for (const auto& p : kGrey) DrawText(p[0], p[1], kPrompt, grey);
  SetFontThickness(6);
  DrawText(30, 360, kPrompt, MakeColour(255, 255, 255));
}

}  // namespace

void PrepareTitleTexts() {
  PrepareText(kTitleFontSize, kPrompt);
  if (records::RecordsKept()) PrepareRecordTexts();
  PrepareSettingsTexts();
}

void ShowTitle() {
  static const ImageHandle& kBackground = AssetImage("media\\絵です.png");
  static const ImageHandle& kTitle = AssetImage("media\\たいとる絵.png");
  static const ImageHandle& kTitleEnglish = AssetImage("media\\en\\たいとる絵.png");

  if (EscapeEndsProgram()) return;
  ShownScreen = Screen::Title;
  SetFontSize(kTitleFontSize);
  TransitionTimer = 3000;
  // With records kept, X opens them once the prompt shows; an X still held
  // from before (or from the tables) must be let go first.
  const bool records = records::RecordsKept();
  bool xHeld = true;
  for (int i = 0; ScreenLoopRuns();) {
    // Escape leaves the title; the menu's first check then ends the program.
    if (KeyDown(KEY_ESCAPE)) return;
    // F1 opens the settings; the title goes on where it was.
    if (SettingsAsked()) {
      ShowSettings();
      if (ProgramEnding()) return;
      ShownScreen = Screen::Title;
      SetFontSize(kTitleFontSize);
      xHeld = true;
      continue;
    }
    ClearScreen();
    DrawImage(0, 0, kBackground, 0);
    if (i < kTitleFadeFrames) SetBlend(1, 5 * i);
    DrawImage(0, 0, InLanguage(kTitle, kTitleEnglish), 0);
    SetBlend(0, 100);
    i += 1;
    if (i >= kTitleFadeFrames) {
      int pad = ReadPad(PAD_AND_KEYBOARD);
      // The prompt blinks with the program's frame count, 20 on, 20 off.
      if (FrameCount % 40 < 20) DrawPrompt();
      if (records) DrawRecordsHint();
      DrawSettingsHint(records);
      SetFontSize(kTitleFontSize);
      if (pad & PAD_BUTTON1) return;
      if (records && (pad & PAD_BUTTON2) && !xHeld) {
        ShowRecordTables();
        if (ProgramEnding()) return;
        ShownScreen = Screen::Title;
        SetFontSize(kTitleFontSize);
        xHeld = true;
        continue;
      }
      xHeld = (pad & PAD_BUTTON2) != 0;
    }
    RunBossWarningFullScreen();
    PacedFlip();
  }
}
