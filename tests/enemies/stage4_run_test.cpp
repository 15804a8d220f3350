// Stage 4 played headless through the game's own frame: the winged mid-boss
// with its fall and the bonus waves, the warning, the sonic jet pencil, and
// the hand-over to stage 5. CI plays stretches; the whole stage and the
// boss practice run out to its time limit run when QV_FULL_RUNS is set.
// Everything is deterministic: fixed seed, virtual clock, bots that choose
// from the game state alone.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "bosses/jet_pencil_boss.h"
#include "enemies/enemy_slots.h"
#include "play/bots.h"
#include "play/play_harness.h"
#include "platform/platform_headless.h"
#include "shell/asset_loading.h"
#include "shell/game_state.h"
#include "stage/clear_tally.h"
#include "support/full_runs.h"
#include "support/headless_fixture.h"

namespace {

// A run that takes screenshots loads the media first.
void Shot(const char* name) { SaveRunShot(name); }

const EntityRecord* MidBoss() {
  for (const EntityRecord& e : Enemies)
    if (e.i[ENEMY_HP] > kEnemyFree && e.i[ENEMY_KIND] == 23) return &e;
  return nullptr;
}

int CountKind(int kind) {
  int n = 0;
  for (const EntityRecord& e : Enemies) n += e.i[ENEMY_HP] > kEnemyFree && e.i[ENEMY_KIND] == kind;
  return n;
}

// What a run of stage 4 went through, by frame (-1: not seen).
struct Milestones {
  int midBossIn = -1, midBossDown = -1, released = -1, midBossFree = -1;
  int firstBonusWave = -1, warning = -1, bossIn = -1, battle = -1;
  int secondForm = -1, thirdForm = -1, defeat = -1, tally = -1, handOver = -1;
  int livesAtDefeat = 0, livesAfterDefeat = 0;
  int secondsLeftAtDefeat = -1;  // the battle's time limit when the boss went down
  int scoreBeforeBonus = 0, bonus30000At = -1;
  int clearBonus = -1;
  int mostEnemies = 0, bonusWaves = 0;
  int frames = 0;       // frames played
  bool ended = false;   // the game ended (practice target, ships gone)
};

std::string Show(const Milestones& m) {
  char text[400];
  std::snprintf(text, sizeof text,
                "mid-boss in %d down %d released %d free %d, first bonus wave %d, warning %d, "
                "boss in %d battle %d, forms %d %d, defeat %d (lives %d -> %d), 30000 at %d, "
                "tally %d (bonus %d), hand-over %d",
                m.midBossIn, m.midBossDown, m.released, m.midBossFree, m.firstBonusWave, m.warning,
                m.bossIn, m.battle, m.secondForm, m.thirdForm, m.defeat, m.livesAtDefeat,
                m.livesAfterDefeat, m.bonus30000At, m.tally, m.clearBonus, m.handOver);
  return text;
}

// Plays frames until the stage changes, the game ends, `done` holds or
// `limit` frames have been played, noting the milestones by frame (counted
// on from m.frames).
void PlayStage4(Milestones& m, int limit, bool shots = false,
                bool (*done)(const Milestones&) = nullptr) {
  for (int played = 0; played < limit; ++played) {
    const int frame = m.frames;
    const int lives = Lives;
    const int score = Score;
    const int bossFrame = JetPencilBossFrame;
    const int warningTimer = TransitionTimer;
    const int clearTimer = ClearTimer;
    const int erasersBefore = CountKind(0);
    m.ended = !play::PlayFrame();
    ++m.frames;
    const EntityRecord* mid = MidBoss();
    if (m.midBossIn < 0 && mid != nullptr) m.midBossIn = frame;
    if (mid != nullptr && m.midBossDown < 0 && mid->i[ENEMY_HP] <= 0) m.midBossDown = frame;
    if (m.midBossIn >= 0 && m.midBossFree < 0 && mid == nullptr) m.midBossFree = frame;
    if (m.released < 0 && m.midBossIn >= 0 && BulletRelease == 1) m.released = frame;
    if (m.released >= 0 && StageTime <= 6300 && CountKind(0) >= erasersBefore + 10) {
      if (m.firstBonusWave < 0) m.firstBonusWave = frame;
      ++m.bonusWaves;
    }
    int enemies = 0;
    for (const EntityRecord& e : Enemies) enemies += e.i[ENEMY_HP] > kEnemyFree;
    if (enemies > m.mostEnemies) m.mostEnemies = enemies;
    if (m.warning < 0 && warningTimer >= 2800 && TransitionTimer < 2800) m.warning = frame;
    if (m.bossIn < 0 && JetPencilBossFrame > 0) m.bossIn = frame;
    if (m.battle < 0 && JetPencilBoss.i[JET_VULNERABLE] == 1) m.battle = frame;
    if (m.secondForm < 0 && JetPencilBossFrame == 3530 && bossFrame != 3530) m.secondForm = frame;
    if (m.thirdForm < 0 && bossFrame < 6000 && JetPencilBossFrame >= 6000) m.thirdForm = frame;
    if (m.defeat < 0 && JetPencilBossFrame >= 7500) {
      m.defeat = frame;
      m.secondsLeftAtDefeat = BossTimeLimit;
      m.livesAtDefeat = lives;
      m.livesAfterDefeat = Lives;
    }
    if (m.defeat >= 0 && m.bonus30000At < 0 && Score - score >= 30000) {
      m.bonus30000At = frame;
      m.scoreBeforeBonus = score;
    }
    if (m.tally < 0 && clearTimer > 800 && ClearTimer <= 1) m.tally = frame;
    if (m.tally >= 0 && ClearTimer == 369) m.clearBonus = ClearBonus;  // as computed
    if (shots) {
      if (mid != nullptr && mid->i[ENEMY_TIMER] == 120) Shot("midboss-beam");
      if (mid != nullptr && mid->i[ENEMY_TIMER] == 600) Shot("midboss-phase1");
      if (mid != nullptr && mid->i[ENEMY_TIMER] == 1100) Shot("midboss-phase2");
      if (mid != nullptr && mid->i[ENEMY_TIMER] == 1480) Shot("midboss-phase3");
      if (mid != nullptr && mid->i[ENEMY_HP] == -60) Shot("midboss-fall");
      if (m.frames == 1500) Shot("stage4-opening");
      if (m.warning >= 0 && m.frames == m.warning + 100) Shot("warning");
      if (JetPencilBossFrame == 200) Shot("boss-assembly");
      if (JetPencilBossFrame == 420) Shot("boss-return");
      if (JetPencilBossFrame == 560) Shot("boss-stands");
      if (JetPencilBossFrame == 1000) Shot("boss-form1");
      if (JetPencilBossFrame == 2600) Shot("boss-form1-streams");
      if (JetPencilBossFrame == 3700) Shot("boss-form2-fans");
      if (JetPencilBossFrame == 4400) Shot("boss-form2-streams");
      if (JetPencilBossFrame == 5000) Shot("boss-form2-rings");
      if (JetPencilBossFrame == 6300) Shot("boss-form3");
      if (JetPencilBossFrame == 7700) Shot("boss-death");
      if (JetPencilBoss.i[JET_ALPHA] == 40) Shot("boss-fade");
    }
    if (StageNo != 4) m.handOver = frame;
    if (m.ended || StageNo != 4 || (done != nullptr && done(m))) return;
  }
}

class Stage4RunTest : public HeadlessTest {};

// CI: from just before the mid-boss, through its phases, fall and release, to
// the bonus waves. As a test aid the machine is worn down to 40 hit points
// once its third phase has begun, so that it falls before 6300 (the stage bot
// alone takes it to about StageTime 6600, and then no bonus wave comes).
TEST_F(Stage4RunTest, MidBossFightFallAndBonusWaves) {
  play::StartGame(4, 3200);
  play::UseBot(play::StageBot);
  play::KeepLives(3);
  Milestones m;
  PlayStage4(m, 1600, false, [](const Milestones&) {
    const EntityRecord* mid = MidBoss();
    return mid != nullptr && mid->i[ENEMY_TIMER] >= 1460;
  });
  EntityRecord* mid = const_cast<EntityRecord*>(MidBoss());
  ASSERT_NE(mid, nullptr);
  ASSERT_GT(mid->i[ENEMY_HP], 40);
  mid->i[ENEMY_HP] = 40;
  PlayStage4(m, 2000, false, [](const Milestones& s) { return s.firstBonusWave >= 0; });
  SCOPED_TRACE(Show(m));
  // The mid-boss arrives at StageTime 3270: the 70th frame from 3200.
  EXPECT_EQ(m.midBossIn, 69);
  ASSERT_GE(m.midBossDown, 0);
  // Its fall lasts about 210 frames; the release comes near its end.
  EXPECT_GE(m.midBossFree - m.midBossDown, 207);
  EXPECT_LE(m.midBossFree - m.midBossDown, 211);
  EXPECT_GE(m.released - m.midBossDown, 200);
  EXPECT_LE(m.released - m.midBossDown, 206);
  ASSERT_GE(m.firstBonusWave, 0);
  EXPECT_LE(m.firstBonusWave - m.released, 50);
  EXPECT_EQ(StageTime % 50, 0);  // the waves come on multiples of 50
}

// Never hit: the time limit runs out, both form changes follow and the boss
// is beaten in the frame of the second; the practice ends on the score
// screen's target after the hand-over. CI shortens the limit once the battle
// has begun; the full run waits the 300 seconds.
TEST_F(Stage4RunTest, NeverHitBossPracticeEndsByTimeOut) {
  play::StartGame(4, 9000, 50001);
  play::UseBot(play::IdleBot);
  play::KeepLives(3);
  Milestones m;
  PlayStage4(m, 830);  // the limit is set for the last time at clock 620 (frame 819)
  // The warning at StageTime 9180, the boss from 9201, the battle at its clock 550.
  EXPECT_EQ(m.warning, 179);
  EXPECT_EQ(m.bossIn, 200);
  ASSERT_EQ(m.battle, 200 + 549);
  ASSERT_EQ(JetPencilBossFrame, 630);
  EXPECT_GE(TransitionTimer, 2800);  // the boss ended the warning at its clock 381
  if (!FullRuns()) BossTimeLimit = 3;
  PlayStage4(m, 30000);
  SCOPED_TRACE(Show(m));
  std::printf("time-out run: %d frames; %s\n", m.frames, Show(m).c_str());
  ASSERT_GE(m.secondForm, 0);
  EXPECT_EQ(m.defeat - m.secondForm, 21);
  EXPECT_EQ(m.thirdForm, m.defeat);
  EXPECT_EQ(m.livesAfterDefeat - m.livesAtDefeat, 3);
  EXPECT_EQ(m.bonus30000At - m.defeat, 444);
  EXPECT_EQ(m.clearBonus, 0);
  EXPECT_EQ(m.handOver - m.defeat, 1373);
  EXPECT_EQ(StageNo, 5);
  // The practice target ends the game in the hand-over frame.
  EXPECT_TRUE(m.ended);
  if (FullRuns()) {
    // The limit is set to 300 up to clock 620 (frame 819); the first tick
    // comes within the next second and the 300th, at 1, ends the battle.
    EXPECT_GE(m.secondForm, 820 + 299 * 60);
    EXPECT_LE(m.secondForm, 879 + 299 * 60);
  }
}

// Full run: stage 4 from its opening to stage 5 with the stage bot.
TEST_F(Stage4RunTest, WholeStageIntoStage5) {
  if (!FullRuns()) GTEST_SKIP() << "set QV_FULL_RUNS=1";
  if (RunShotFolder() != nullptr) LoadAllAssets();
  play::StartGame(4, -60);
  play::UseBot(play::StageBot);
  play::KeepLives(3);
  Milestones m;
  PlayStage4(m, 45000, true);
  std::printf("stage 4 run: %d frames; %s; score %d, lives %d, bonus waves %d, most enemies %d\n",
              m.frames, Show(m).c_str(), Score, Lives, m.bonusWaves, m.mostEnemies);
  SCOPED_TRACE(Show(m));
  EXPECT_EQ(StageNo, 5);
  EXPECT_EQ(StageTime, -60);
  EXPECT_EQ(m.midBossIn, 3329);  // StageTime 3270
  EXPECT_GE(m.released, 0);
  // The bot shoots the jet pencil down: its battle ends with time to spare.
  EXPECT_GT(m.secondsLeftAtDefeat, 0);
  EXPECT_EQ(m.handOver - m.defeat, 1373);
}

}  // namespace
