// The whole eraser tank battle played headless by a simple bot, from the
// boss practice start of stage 1 to the opening of stage 2, compared with a
// recorded run. Everything is deterministic: fixed random seed, virtual clock,
// input chosen from the game state alone.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bosses/tank_boss.h"
#include "play/bots.h"
#include "play/play_harness.h"
#include "shell/game_state.h"
#include "support/headless_fixture.h"

namespace {

// A snapshot of the run.
struct Sample {
  int frame, stageNo, stageTime, tankFrame, hp, lives, score, timeLimit, damage;
};

std::string Show(const Sample& s) {
  char text[160];
  std::snprintf(text, sizeof text, "{%d, %d, %d, %d, %d, %d, %d, %d, %d}", s.frame, s.stageNo,
                s.stageTime, s.tankFrame, s.hp, s.lives, s.score, s.timeLimit, s.damage);
  return text;
}

Sample Take(int frame) {
  return {frame,     StageNo, StageTime,     TankBossFrame, TankBoss.i[REC_ACTIVE],
          Lives,     Score,   BossTimeLimit, BossDamage};
}

class TankBossRunTest : public HeadlessTest {};

TEST_F(TankBossRunTest, BotPlaysTheWholeBattleIntoStage2AsRecorded) {
  // The game as the stage select starts a practice of the stage 1 boss, but
  // with no practice target: the run goes on into stage 2.
  play::StartGame(1, 6540);
  play::UseBot(play::TankBattleBot);

  std::vector<Sample> run;
  int frame = 0;
  int handOver = -1;
  int bossStart = -1, deathStart = -1;
  for (; frame < 12000; ++frame) {
    ASSERT_TRUE(play::PlayFrame());
    if (bossStart < 0 && TankBossFrame > 0) bossStart = frame;
    if (deathStart < 0 && TankBossFrame >= 5500) deathStart = frame;
    if (frame % 500 == 0) run.push_back(Take(frame));
    if (StageNo == 2) {
      handOver = frame;
      run.push_back(Take(frame));
      break;
    }
  }
  // The hand-over comes 1374 frames after the death began, whatever the run.
  ASSERT_GE(deathStart, 0);
  EXPECT_EQ(handOver - deathStart, 1374);
  EXPECT_EQ(StageTime, -60);

  // Recorded from a run that was checked by eye: the battle starts at frame
  // 449 (clock 301), the first form loops once (clock 382 at frame 2000), the
  // second form arrives below 431 hit points and loops, the third below 111,
  // the tank falls with 3 seconds left, and the clear bonus is paid before the
  // hand-over. Each lost ship shows in both Lives and the battle's damage
  // count, and the defeat gives 3 ships back. The run goes through every
  // subsystem of the stage, so a change in any of them that alters play
  // changes it: look at the new run before recording it again.
  // {frame, StageNo, StageTime, TankBossFrame, hit points, Lives, Score,
  //  BossTimeLimit, BossDamage}
  const std::vector<Sample> recorded = {
      {0, 1, 6541, 0, 700, 15, 0, -1, 0},
      {500, 1, 8140, 353, 695, 15, 0, 100, 0},
      {1000, 1, 10140, 853, 656, 13, 146, 92, 2},
      {1500, 1, 12140, 1353, 573, 12, 657, 83, 3},
      {2000, 1, 14140, 382, 472, 11, 1523, 75, 4},
      {2500, 1, 16140, 882, 442, 9, 1929, 67, 6},
      {3000, 1, 18140, 2609, 377, 8, 4130, 58, 7},
      {3500, 1, 20140, 3109, 340, 8, 4827, 50, 7},
      {4000, 1, 22140, 2558, 287, 7, 5809, 42, 8},
      {4500, 1, 24140, 3058, 249, 5, 5823, 33, 10},
      {5000, 1, 26140, 2507, 181, 4, 5993, 25, 11},
      {5500, 1, 28140, 3540, 102, 3, 6793, 17, 12},
      {6000, 1, 30140, 4040, 52, 2, 8994, 8, 13},
      {6500, 1, 32140, 5691, 0, 4, 12085, 3, 14},
      {7000, 1, 34140, 6191, 0, 4, 12085, 3, 14},
      {7500, 1, 36140, 6691, 0, 4, 12154, 3, 14},
      {7683, 2, -60, 6874, 0, 4, 12154, -1, 14},
  };
  EXPECT_EQ(bossStart, 148);
  EXPECT_EQ(deathStart, 6309);
  std::string shown;
  for (const Sample& s : run) shown += "      " + Show(s) + ",\n";
  SCOPED_TRACE("this run:\n" + shown);
  ASSERT_EQ(run.size(), recorded.size());
  for (size_t k = 0; k < run.size(); ++k) EXPECT_EQ(Show(run[k]), Show(recorded[k]));
}

}  // namespace
