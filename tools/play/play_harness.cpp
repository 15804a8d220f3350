#include "play/play_harness.h"

#include "combat/enemy_bullets.h"
#include "enemies/enemy_slots.h"
#include "platform/platform.h"
#include "platform/platform_headless.h"
#include "player/player_ship.h"
#include "shell/game_loop.h"
#include "shell/game_state.h"
#include "shell/program_end.h"

namespace play {

namespace {
int KeptLives = 0;
}  // namespace

void ResetProgramState() {
  ProgramEnd = PROGRAM_RUNNING;
  FrameCount = 0;
  LastFlipTime = 0;
  LastHitMs = 0;
  TransitionTimer = 3000;
  FlashTimer = 600;
  BulletRelease = 0;
  BulletTurnTarget = 0;
  for (EntityRecord& e : Enemies) e = EntityRecord{};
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
