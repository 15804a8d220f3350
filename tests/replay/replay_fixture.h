// Helpers for the movie tests: a game played through RunGame with a bot
// and scripted events, a fresh program, and playing a movie back.
#pragma once

#include <functional>
#include <string>

#include "platform/platform.h"
#include "platform/platform_headless.h"
#include "play/bots.h"
#include "play/play_harness.h"
#include "replay/game_movie.h"
#include "shell/game_loop.h"
#include "shell/game_state.h"
#include "shell/program_end.h"
#include "support/headless_fixture.h"

namespace replaytest {

// No picture is kept (the rules never read one), so games play fast.
inline headless::Config NumbersOnly() {
  headless::Config config;
  config.drawPixels = false;
  return config;
}

// What happens at a poll: the input to hold, and anything a test does to
// the game from outside (only ever to a game whose movie is not checked).
using PollScript = std::function<void(int poll, headless::InputState&)>;

// One game from the menu's three values to its end, through RunGame.
inline void PlayGame(int stage, int stageTime, int practiceTarget, PollScript script) {
  StageNo = stage;
  StageTime = stageTime;
  PracticeTarget = practiceTarget;
  TransitionTimer = 3000;  // as the title leaves it
  headless::SetInputSource([script](int poll, headless::InputState& s) {
    s = headless::InputState{};
    s.pad = play::StageBot();
    if (script) script(poll, s);
  });
  RunGame();
  headless::SetInputSource(nullptr);
}

// The bot for `polls` polls, then the window closes.
inline PollScript BotFor(int polls) {
  return [polls](int poll, headless::InputState& s) { s.closeWindow = poll >= polls; };
}

class ReplayTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    FreshProgram();
  }
  void TearDown() override {
    replay::KeepMoviesIn("");
    replay::SetKeptLives(0);
    HeadlessTest::TearDown();
  }

  // The state a newly started program has: the platform started again
  // (the chance generator seeded, the clock at 0) and the game's state as
  // before anything ran.
  void FreshProgram() {
    StartHeadless(NumbersOnly());
    play::ResetProgramState();
  }

  // Plays `movie` as a fresh program would and returns what came of it.
  replay::PlaybackResult PlayBack(const replay::Movie& movie,
                                  replay::PlaybackMode mode = replay::PlaybackMode::Verify) {
    FreshProgram();
    replay::PlayNextGame(movie, mode);
    PlayGame(movie.startStage, movie.startTime, movie.practiceTarget, nullptr);
    return replay::LastPlayback();
  }
};

}  // namespace replaytest
