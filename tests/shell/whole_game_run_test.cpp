// A whole game through the program's own flow: start-up and loading, the
// title, the menu's first row, every stage played by the stage bot (ships
// kept at three by the harness, never by the game), the ending, the game
// over, the score screen (confirmed) and the title again.
//
// No picture is kept: the rules never read a pixel, so the play is the same
// as with drawing (the runner's --no-drawing gives the same numbers as a
// drawn run) and the whole game takes minutes instead of an hour. The run is
// deterministic: fixed seed, virtual clock, the bot's input depends only on
// the game's state. It is compared, screen by screen and stage by stage,
// with a recorded run.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/platform_headless.h"
#include "enemies/enemy_slots.h"
#include "play/bots.h"
#include "play/play_harness.h"
#include "play/stand_in_media.h"
#include "shell/asset_loading.h"
#include "shell/assets.h"
#include "shell/game_state.h"
#include "shell/program_end.h"
#include "shell/shown_screen.h"
#include "shell/startup.h"
#include "support/headless_fixture.h"

namespace {

// The state at the first frame of a new screen or a new stage.
struct HandOver {
  int frame;  // flips since start-up
  Screen screen;
  int stage;
  int score;
  bool operator==(const HandOver&) const = default;
};

std::string Show(const HandOver& h) {
  char text[128];
  std::snprintf(text, sizeof text, "{frame %d, %s, stage %d, score %d}", h.frame, ScreenName(h.screen), h.stage,
                h.score);
  return text;
}

class WholeGameRunTest : public HeadlessTest {};

// What a stretch of play leaves behind, as far as the rules can tell.
struct PlayState {
  int frame, stageTime, score, lives, enemies;
  float x, y;
  bool operator==(const PlayState&) const = default;
};

TEST_F(WholeGameRunTest, KeepingNoPictureLeavesThePlayAsItIs) {
  const play::StandInMedia media;  // every handle valid, so every draw does its work
  auto playStretch = [&](bool drawPixels) {
    headless::Config config;
    config.mediaRoot = media.Root();
    config.drawPixels = drawPixels;
    StartHeadless(config);
    LoadAllAssets();
    play::StartGame(1, play::StageStartTime(1));
    play::UseBot(play::StageBot);
    play::KeepLives(3);
    for (int i = 0; i < 1500 && play::PlayFrame(); ++i) {
    }
    int enemies = 0;
    for (const EntityRecord& e : Enemies) enemies += e.i[ENEMY_HP] > kEnemyFree;
    const bool blank = headless::ReadBackBuffer() == std::vector<uint32_t>(640 * 480, 0xFF000000u);
    play::UseBot(nullptr);
    ForgetAllAssets();
    return std::pair{PlayState{FrameCount, StageTime, Score, Lives, enemies, PlayerX, PlayerY}, blank};
  };
  const auto [drawn, drawnBlank] = playStretch(true);
  const auto [numbersOnly, numbersOnlyBlank] = playStretch(false);
  EXPECT_FALSE(drawnBlank);
  EXPECT_TRUE(numbersOnlyBlank);
  EXPECT_GT(drawn.score, 0);
  EXPECT_GT(drawn.enemies, 0);
  EXPECT_EQ(drawn, numbersOnly);
}

TEST_F(WholeGameRunTest, BotPlaysFromTheTitleThroughTheEndingBackToTheTitleAsRecorded) {
  ASSERT_TRUE(std::filesystem::is_directory(QV_TEST_MEDIA_DIR)) << QV_TEST_MEDIA_DIR;
  headless::Config config;
  config.drawPixels = false;
  StartWithGeneratedMedia(config);
  // As the program starts: nothing left over from earlier tests.
  play::ResetProgramState();
  StageNo = 0;
  Score = 0;
  Lives = 0;

  constexpr int kLives = 3;
  constexpr int kFrameLimit = 200000;  // a safety net: the game ends near 120,000
  bool gameSeen = false, backAtTitle = false;
  int lastStage = -1;
  // The runner's --bot: the same player through every screen.
  headless::SetInputSource([&](int, headless::InputState& s) {
    s = headless::InputState{};
    s.pad = play::ProgramBot();
    if (backAtTitle || headless::FlipCount() > kFrameLimit) s.closeWindow = true;
  });

  std::vector<HandOver> run;
  Screen sampledScreen = Screen::Loading;
  headless::SetFlipListener([&](int flips) {
    const bool inGame = ShownScreen == Screen::Game || ShownScreen == Screen::Pause;
    if (inGame && Lives < kLives) Lives = kLives;
    if (ShownScreen != sampledScreen || (inGame && StageNo != lastStage)) {
      run.push_back({flips, ShownScreen, StageNo, Score});
      sampledScreen = ShownScreen;
      if (inGame) lastStage = StageNo;
    }
    gameSeen |= inGame;
    if (gameSeen && ShownScreen == Screen::Title) backAtTitle = true;
  });

  EXPECT_EQ(StartUp(nullptr, ScreenChoice::Windowed), 0);
  headless::SetFlipListener(nullptr);
  headless::SetInputSource(nullptr);

  // The rules' own landmarks: every stage in order, the ending (stage 7)
  // after the last stage, then the game over, the score screen and the title.
  std::vector<int> stages;
  std::vector<Screen> afterGame;
  for (const HandOver& h : run) {
    if (h.screen == Screen::Game) stages.push_back(h.stage);
    else if (!stages.empty()) afterGame.push_back(h.screen);
  }
  EXPECT_EQ(stages, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(afterGame, (std::vector<Screen>{Screen::Ending, Screen::GameOver, Screen::Score, Screen::Title}));
  EXPECT_EQ(ProgramEnd, PROGRAM_WINDOW_CLOSED);

  // Recorded from a run that was looked at (state lines and screenshots at
  // each hand-over). A change to any rule on the way changes it: find what
  // changed and why, and look at the new run before recording it again.
  const std::vector<HandOver> recorded = {
      {13, Screen::Title, 0, 0},
      {74, Screen::Menu, 0, 0},
      {79, Screen::Game, 1, 0},
      {14759, Screen::Game, 2, 127186},
      {31726, Screen::Game, 3, 354041},
      {47935, Screen::Game, 4, 608359},
      {66402, Screen::Game, 5, 1093785},
      {85045, Screen::Game, 6, 1341614},
      {116379, Screen::Game, 7, 1458162},
      {116380, Screen::Ending, 7, 1458162},
      {119320, Screen::GameOver, 7, 1478162},
      {119880, Screen::Score, 7, 1478162},
      {120001, Screen::Title, 7, 1478162},
  };
  ASSERT_EQ(run.size(), recorded.size());
  for (size_t i = 0; i < run.size(); ++i) EXPECT_EQ(run[i], recorded[i]) << Show(run[i]);
}

}  // namespace
