#include "play/play_harness.h"

#include "combat/enemy_bullets.h"
#include "enemies/enemy_slots.h"
#include "platform/platform.h"
#include "platform/platform_headless.h"
#include "player/player_ship.h"
#include "replay/game_state_parts.h"
#include "shell/game_loop.h"
#include "shell/game_state.h"
#include "shell/program_end.h"

namespace play {

namespace {
int KeptLives = 0;
}  // namespace

void ResetProgramState() {
  ProgramEnd = PROGRAM_RUNNING;
  LastFlipTime = 0;
  // Every part of the game's state as the program starts, including what a
  // game inherits from the one before (the frame count, the timers, the
  // time of the last hit, the hover tank's velocity, stale enemy slots).
  replay::RestoreProgramStartState();
}

void StartGame(int stage, int stageTime, int practiceTarget) {
  ResetProgramState();
  TransitionTimer = 3000;  // the title screen leaves the warning idle
  StageTime = stageTime;
  PracticeTarget = practiceTarget;
  StageNo = stage;
  ResetGame();
}

int StageStartTime(int stage) { return stage == 1 ? 0 : -60; }

void UseBot(Bot bot) {
  if (bot == nullptr) {
    headless::SetInputSource(nullptr);
    return;
  }
  headless::SetInputSource([bot](int, headless::InputState& s) {
    s = headless::InputState{};
    s.pad = bot();
  });
}

void KeepLives(int lives) { KeptLives = lives; }

bool PlayFrame() {
  if (KeptLives > 0 && Lives < KeptLives) Lives = KeptLives;
  return RunGameFrame();
}

int PlayUntil(bool (*done)(), int limit) {
  int frames = 0;
  while (frames < limit) {
    if (!PlayFrame()) break;
    ++frames;
    if (done()) break;
  }
  return frames;
}

void ClearCalls() { headless::ClearCallLog(); }

std::vector<std::string> CallsStartingWith(const std::string& prefix) {
  std::vector<std::string> out;
  for (const std::string& line : headless::CallLog())
    if (line.rfind(prefix, 0) == 0) out.push_back(line);
  return out;
}

}  // namespace play
