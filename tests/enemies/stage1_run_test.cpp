// Stage 1 played headless from its first frame to StageTime 6600 by a bot
// that holds fire, compared with a recorded run. Everything is deterministic:
// fixed random seed, virtual clock, input chosen from the game state alone.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "enemies/enemy_slots.h"
#include "play/bots.h"
#include "play/play_harness.h"
#include "shell/game_state.h"
#include "support/headless_fixture.h"

namespace {

int EnemyCount() {
  int n = 0;
  for (const EntityRecord& e : Enemies)
    if (e.i[ENEMY_HP] > kEnemyFree) ++n;
  return n;
}

struct Sample {
  int frame, stageTime, enemies, score, lives;
  bool operator==(const Sample&) const = default;
};

std::string Show(const Sample& s) {
  char text[96];
  std::snprintf(text, sizeof text, "{%d, %d, %d, %d, %d}", s.frame, s.stageTime, s.enemies, s.score,
                s.lives);
  return text;
}

class Stage1RunTest : public HeadlessTest {};

TEST_F(Stage1RunTest, BotPlaysStage1ToTheBossTimeAsRecorded) {
  // A full game as the menu starts it, played by the recorded run's bot.
  play::StartGame(1, 0);
  play::UseBot(play::Stage1RunBot);

  std::vector<Sample> run;
  int frame = 0;
  int tankSeen = -1, tankGone = -1;
  int mostEnemies = 0;
  for (; frame < 20000 && StageTime < 6600; ++frame) {
    ASSERT_TRUE(play::PlayFrame());
    bool tank = false;
    for (const EntityRecord& e : Enemies) tank |= e.i[ENEMY_HP] > kEnemyFree && e.i[ENEMY_KIND] == 10;
    if (tank && tankSeen < 0) tankSeen = frame;
    if (!tank && tankSeen >= 0 && tankGone < 0) tankGone = frame;
    mostEnemies = std::max(mostEnemies, EnemyCount());
    if (frame % 500 == 0) run.push_back({frame, StageTime, EnemyCount(), Score, Lives});
  }
  run.push_back({frame, StageTime, EnemyCount(), Score, Lives});

  // Recorded from a run that was looked at: the first erasers arrive and are
  // shot down for points from the start; the mid-boss appears at frame 2080,
  // holds the clock at 2280 from its arrival until the bot destroys it, and
  // its slot is free at frame 4736; the rush before the boss fills the screen
  // (up to 49 enemies at once) and costs a few ships. The run goes through
  // every subsystem of the stage, so a change in any of them that alters play
  // changes it: look at the new run before recording it again.
  // {frame, StageTime, occupied enemy slots, Score, Lives}
  const std::vector<Sample> recorded = {
      {0, 1, 0, 0, 15},
      {500, 501, 15, 745, 15},
      {1000, 1001, 3, 4341, 15},
      {1500, 1501, 4, 6665, 14},
      {2000, 2001, 18, 8643, 14},
      {2500, 2280, 3, 12005, 14},
      {3000, 2280, 1, 12479, 13},
      {3500, 2280, 1, 13170, 12},
      {4000, 2280, 1, 13442, 11},
      {4500, 2280, 1, 13727, 11},
      {5000, 2737, 16, 21610, 11},
      {5500, 3237, 16, 27523, 11},
      {6000, 3737, 3, 31865, 11},
      {6500, 4237, 7, 33390, 11},
      {7000, 4737, 15, 37444, 10},
      {7500, 5237, 16, 44355, 10},
      {8000, 5737, 26, 52993, 10},
      {8500, 6237, 41, 59390, 9},
      {8864, 6601, 7, 63486, 7},
  };
  std::string shown;
  for (const Sample& s : run) shown += "      " + Show(s) + ",\n";
  SCOPED_TRACE("this run:\n" + shown);
  EXPECT_EQ(tankSeen, 2080);
  EXPECT_EQ(tankGone, 4736);
  EXPECT_EQ(mostEnemies, 49);
  ASSERT_EQ(run.size(), recorded.size());
  for (size_t i = 0; i < run.size(); ++i) EXPECT_EQ(run[i], recorded[i]) << Show(run[i]);
}

}  // namespace
