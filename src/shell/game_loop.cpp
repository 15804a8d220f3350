#include "shell/game_loop.h"

#include "bosses/boss_table.h"
#include "combat/entity_record.h"
#include "enemies/enemy_slots.h"
#include "enemies/stage_scripts.h"
#include "platform/platform.h"
#include "player/player_ship.h"
#include "replay/game_movie.h"
#include "shell/asset_loading.h"
#include "shell/assets.h"
#include "shell/ending.h"
#include "shell/game_over.h"
#include "shell/game_state.h"
#include "shell/pacing.h"
#include "shell/program_end.h"
#include "shell/records_file.h"
#include "shell/records_screens.h"
#include "shell/score_screen.h"
#include "shell/settings_screen.h"
#include "shell/shown_screen.h"
#include "shell/stage_frame.h"
#include "stage/hud.h"
#include "text/language.h"

int PauseDebounce = kPauseDebounce;
bool ForcedEnd = false;

namespace {

// The pause screen. Draws its notice over the finished frame and polls the
// keys without drawing, resting a millisecond between polls so that a paused
// game leaves the processor alone, until Space (after a release) resumes or
// Return ends the game. The release count still counts polls.
void Pause() {
  ShownScreen = Screen::Pause;
  const auto drawNotice = [] {
    const int white = MakeColour(255, 255, 255);
    DrawBox(0, 410, 640, 480, MakeColour(0, 0, 0), 1);
    DrawText(10, 420, InLanguage("一時停止", "PAUSED"), white);
    DrawText(10, 452, InLanguage("スペースキーで再開、エンターキーで強制終了", "Space to resume, Enter to quit to the title"), white);
    Flip();
  };
  drawNotice();
  int release = kPauseDebounce;
  while (ScreenLoopRuns()) {
    if (EscapeEndsProgram()) return;
    if (!KeyDown(KEY_SPACE)) CountDown(release);
    if (KeyDown(KEY_SPACE) && release <= 0) {
      PauseDebounce = kPauseDebounce;
      return;
    }
    if (KeyDown(KEY_RETURN)) {
      ForcedEnd = true;
      return;
    }
    // F1 opens the settings over the paused game, which stays paused. The
    // poll was read in full above, as a movie played back (which holds no
    // F1) reads it; the movie being recorded takes none of the settings'
    // polls, so it plays back as if the screen never opened.
    if (SettingsAsked()) {
      ShowSettings();
      if (ProgramEnding()) return;
      ShownScreen = Screen::Pause;
      drawNotice();
    }
    SleepMs(1);
  }
}

// One frame of the game. False when the game is over (ships gone or the
// practice target reached) or the program ends.
bool GameFrame() {
  if (EscapeEndsProgram()) return false;
  ShownScreen = StageNo == 7 ? Screen::Ending : Screen::Game;
  ClearScreen();
  StepGameFrame();

  if (!KeyDown(KEY_SPACE)) {
    CountDown(PauseDebounce);
  } else if (PauseDebounce <= 0) {
    Pause();
    if (ProgramEnding()) return false;
  }
  // Another program took the focus: the game waits on its pause screen.
  if (WindowLostFocus()) {
    Pause();
    if (ProgramEnding()) return false;
  }

  PacedFlip();
  replay::NoteGameFrame();

  if (Lives < 0) return false;
  if (PracticeTarget == StageNo * 10000 + 1 && StageTime <= 10) return false;
  if (EscapeEndsProgram()) return false;
  return true;
}

// Every stage and boss track stops and goes back to full volume. The ending
// track is left alone.
void ResetStageMusic() {
  static const char* const kTracks[] = {
      kStage1Track, kBossBattleTrack, kStage2Track, kStage4Track,
      kHeavyBossTrack, kStage3Track, kLastBossTrack, kStage5Track,
  };
  for (const char* track : kTracks) StopSound(AssetSound(track));
  for (const char* track : kTracks) SetSoundVolume(255, AssetSound(track));
}

}  // namespace

void StepGameFrame() {
  // Each stage's script advances StageTime itself; a boss may move the game
  // to the next stage, so StageNo is read again for every script.
  if (StageNo == 1) RunStage1Script();
  if (StageNo == 2) RunStage2Script();
  if (StageNo == 3) RunStage3Script();
  if (StageNo == 4) RunStage4Script();
  if (StageNo == 5) RunStage5Script();
  if (StageNo == 6) StageTime += 1;  // the last stage has no script
  if (StageNo == 7) RunEndingFrame();

  StageFrame();
  if (StageNo <= 6) DrawFrameRate();
}

void ResetGame() {
  StopSound(AssetSound(kTitleTrack));
  SetFontSize(25);
  InitPlayer();  // ship, items, shots, Lives 15
  ResetEnemySlots();
  ResetPools();
  for (int b : kBossResetOrder) kBosses[b].reset();
  ScoreGauge = 0.0f;
  PlayerHitFlag = 0;
  ExtendCount = 0;
  BossDamage = 0;
  ClearTimer = 3000;
  ItemCount10 = ItemCount100 = ItemCount500 = 0;
  BossTimeLimit = -1;
  Score = 0;
  StageExitTimer = 0;
  PauseDebounce = kPauseDebounce;
  ForcedEnd = false;
}

bool RunGameFrame() {
  if (!ScreenLoopRuns() || ForcedEnd) return false;
  return GameFrame();
}

void StopGameMusic() { ResetStageMusic(); }

void RunGame() {
  // The records' table of this game, by how the menu started it.
  const int table = records::TableOf(StageNo, StageTime, PracticeTarget);
  bool entersRecords = false;
  {
    ResetGame();
    // The game is taken down as a movie (or played from one) until it is
    // over, whichever way it ends; the name entry comes after, so a record
    // can name the movie kept.
    replay::BeginGameMovie();
    struct MovieEnd {
      ~MovieEnd() { replay::EndGameMovie(); }
    } movieEnd;
    while (RunGameFrame()) {
    }
    if (ProgramEnding()) return;

    ResetStageMusic();
    if (ForcedEnd) {
      PlaySound(AssetSound(kTitleTrack), 3, 1);
      return;
    }
    if (Lives < 0) {
      ShowGameOver();
      if (ProgramEnding()) return;
    }
    // The result track goes on playing into the name entry.
    entersRecords = GameEntersRecords(table, Score);
    ShowScore(entersRecords);
    if (ProgramEnding()) return;
  }
  if (entersRecords) {
    EnterRecord(table, Score, records::ReachedOf(table, StageNo));
    if (ProgramEnding()) return;
  }
  PlaySound(AssetSound(kTitleTrack), 3, 1);
}
