// The last stage played headless by the stage bot, from its opening through
// the giant eraser's fly-by, both forms and its death into the ending, with
// the ship count kept up. Deterministic: fixed seed, virtual clock, input
// chosen from the game state alone.
//
// CI plays a stretch: the opening, the fly-by, the entry and the first
// patterns. QV_FULL_RUNS=1 plays the whole run to the end of the ending.
// QV_RUN_SHOTS=<folder> saves screenshots at the milestones and every 250
// frames (for looking at a run, never compared).
#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "bosses/last_boss.h"
#include "combat/enemy_bullets.h"
#include "platform/platform_headless.h"
#include "play/bots.h"
#include "play/play_harness.h"
#include "shell/asset_loading.h"
#include "shell/assets.h"
#include "shell/game_state.h"
#include "support/full_runs.h"
#include "support/field_counts.h"
#include "support/headless_fixture.h"

namespace {

// Game frames (PlayFrame calls, from 1) at which things first happen.
struct Milestones {
  int bossFirst = -1;   // the boss's first update
  int entry = -1;       // the fly-by is over: phase 1
  int armed = -1;       // shots can hurt it
  int firstBullet = -1;
  int secondForm = -1;  // phase 2150
  int firstOrbitShot = -1;
  int defeat = -1;      // phase 6000
  int handOver = -1;    // StageNo 7
  int scoreAtHandOver = 0, livesAtHandOver = 0;
  int gameEnd = -1;     // the ending took the last ship
};

class LastBossRunTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    if (const char* dir = RunShotFolder()) shots_ = dir;
    if (!shots_.empty()) {
      // Pictures need the generated media, loaded as the program does at
      // start-up. The game's rules never read a handle, so the run is the
      // same with them or without.
      StartWithGeneratedMedia();
      LoadAllAssets();
    }
    play::StartGame(6, -60, 0);  // the last stage from its opening, as a full game reaches it
    play::UseBot(play::StageBot);
    play::KeepLives(3);
  }
  void TearDown() override {
    play::UseBot(nullptr);
    play::KeepLives(0);
    ForgetAllAssets();
    HeadlessTest::TearDown();
  }

  void Shot(int frame, const char* what) {
    char name[256];
    std::snprintf(name, sizeof name, "last-%05d-%s", frame, what);
    SaveRunShot(name);
  }

  // Plays up to `limit` frames (or until the game ends), noting milestones.
  // Returns false when the game ended.
  bool Play(int limit) {
    for (int k = 0; k < limit; ++k) {
      const int hpBefore = LastBoss.i[REC_ACTIVE];
      const int phaseBefore = LastBossPhase;
      const int livesBefore = Lives < 3 ? 3 : Lives;  // as PlayFrame refills them
      if (!play::PlayFrame()) {
        m_.gameEnd = frame_ + 1;
        return false;
      }
      const int f = ++frame_;
      if (StageNo == 6 && Lives < livesBefore) ++shipsLost_;
      if (LastBoss.i[LAST_BOSS_ARMED] == 0) {
        EXPECT_EQ(LastBoss.i[REC_ACTIVE], 1500) << "hurt before it was armed, frame " << f;
      }
      if (StageNo == 6 && LastBossPhase < 6000) {
        EXPECT_LE(LastBoss.i[REC_ACTIVE], hpBefore) << "frame " << f;
      }
      const char* milestone = nullptr;
      if (m_.bossFirst < 0 && LastBossFrame == 1) milestone = "boss", m_.bossFirst = f;
      if (LastBossFrame == 40 && StageNo == 6) milestone = "fly-by";
      if (m_.entry < 0 && LastBossPhase >= 1) milestone = "entry", m_.entry = f;
      if (m_.armed < 0 && LastBoss.i[LAST_BOSS_ARMED] != 0) milestone = "armed", m_.armed = f;
      if (m_.firstBullet < 0 && CountLiveEnemyBullets() > 0) m_.firstBullet = f;
      if (m_.secondForm < 0 && LastBossPhase >= 2150 && phaseBefore < 2150)
        milestone = "second-form", m_.secondForm = f;
      if (m_.secondForm > 0 && m_.firstOrbitShot < 0 && CountLiveEnemyBullets() > 0)
        m_.firstOrbitShot = f;
      if (m_.defeat < 0 && LastBossPhase >= 6000) milestone = "defeat", m_.defeat = f;
      if (m_.handOver < 0 && StageNo == 7) {
        milestone = "ending", m_.handOver = f;
        m_.scoreAtHandOver = Score;
        m_.livesAtHandOver = Lives;
        play::KeepLives(0);  // the ending's tally takes the ships itself
      }
      if (milestone != nullptr)
        Shot(f, milestone);
      else if (f % 250 == 0)
        Shot(f, StageNo == 7 ? "ending" : LastBossPhase >= 6000 ? "death"
                               : LastBossPhase >= 2150        ? "form2"
                               : LastBossPhase >= 17          ? "form1"
                                                              : "opening");
    }
    return true;
  }

  std::string shots_;
  Milestones m_;
  int frame_ = 0;
  int shipsLost_ = 0;
};

// A full run (seed 12345) took 31483 frames: the second form at frame
// 13009, the defeat at 27720, the ending at 28543, the game's end at 31483
// with a score of 136760 and 63 ships lost. The bot spends much of the first
// form dodging in a lower corner, where its shots cannot reach the boss.
//
// Counted from the rules: StageTime runs -60, -59, ... and the scenery adds
// one above 300 and one more above 690, so it first passes 620 in frame 521.
// The fly-by from (150, 600) passes x 680 in the boss's 79th update (4 a
// frame, 8 beyond x 250); the entry from (-40, 240) settles at x 290 in its
// 148th, and two updates later the boss is armed.
constexpr int kBossFirst = 521;
constexpr int kEntry = kBossFirst + 78;
constexpr int kArmed = kBossFirst + 149;
// The first pattern starts at phase 31, 14 updates after the arming.
constexpr int kFirstPattern = kArmed + 14;

TEST_F(LastBossRunTest, StretchThroughTheFlyByTheEntryAndTheFirstPatterns) {
  ASSERT_TRUE(Play(2600));
  EXPECT_EQ(m_.bossFirst, kBossFirst);
  EXPECT_EQ(m_.entry, kEntry);
  EXPECT_EQ(m_.armed, kArmed);
  EXPECT_EQ(m_.firstBullet, kFirstPattern);
  EXPECT_EQ(StageNo, 6);
  // The bot has worn it down, but not yet below the second form's 580.
  EXPECT_LT(LastBoss.i[REC_ACTIVE], 1500);
  EXPECT_GT(LastBoss.i[REC_ACTIVE], 580);
  std::printf("[ stretch  ] frame %d: phase %d, hit points %d, score %d, ships lost %d\n", frame_,
              LastBossPhase, LastBoss.i[REC_ACTIVE], Score, shipsLost_);
}

TEST_F(LastBossRunTest, FullRunThroughBothFormsAndTheDeathIntoTheEnding) {
  if (!FullRuns()) GTEST_SKIP() << "set QV_FULL_RUNS=1";
  bool running = Play(40000);
  EXPECT_FALSE(running) << "the ending never ended the game";
  EXPECT_EQ(m_.bossFirst, kBossFirst);
  EXPECT_EQ(m_.armed, kArmed);
  ASSERT_GT(m_.secondForm, 0);
  ASSERT_GT(m_.defeat, m_.secondForm);
  ASSERT_GT(m_.handOver, m_.defeat);
  // The six mini erasers: the first reaches its orbit and fires 256 updates
  // after the form change (give or take the frame's parity).
  EXPECT_GE(m_.firstOrbitShot - m_.secondForm, 255);
  EXPECT_LE(m_.firstOrbitShot - m_.secondForm, 258);
  // From the defeat: 240 frames of explosions, the limbs' fade from 255 to
  // -250, then 80 frames of the closing wipe.
  EXPECT_EQ(m_.handOver - m_.defeat, 823);
  // The ending's tally: 5000 for every spare ship and once more for the last
  // (30 frames apart from ending clock 2730), then the clock jumps to 5000
  // and the last ship is taken at 5060. Its clock starts at -60.
  const int lives = m_.livesAtHandOver;
  EXPECT_EQ(Score, m_.scoreAtHandOver + 5000 * (lives + 1));
  EXPECT_EQ(m_.gameEnd - m_.handOver, 60 + 2700 + 30 * (lives + 1) + 60);
  std::printf(
      "[ full run ] boss %d, entry %d, armed %d, second form %d, defeat %d, ending %d, "
      "game end %d, score %d, ships lost %d\n",
      m_.bossFirst, m_.entry, m_.armed, m_.secondForm, m_.defeat, m_.handOver, m_.gameEnd, Score,
      shipsLost_);
}

}  // namespace
