// The play harness plays the game loop's own frame: each stage's clock steps
// as the game steps it, the end checks end a game, and kept lives are the
// harness's doing alone.
#include <gtest/gtest.h>

#include "bosses/boss_table.h"
#include "bosses/carrier_boss.h"
#include "bosses/fighter_boss.h"
#include "bosses/hover_boss.h"
#include "bosses/jet_pencil_boss.h"
#include "bosses/last_boss.h"
#include "bosses/tank_boss.h"
#include "enemies/enemy_slots.h"
#include "play/bots.h"
#include "play/stand_in_media.h"
#include "play/play_harness.h"
#include "player/player_shots.h"
#include "shell/asset_loading.h"
#include "shell/assets.h"
#include "shell/game_state.h"
#include "shell/shown_screen.h"
#include "support/headless_fixture.h"

namespace {

class PlayHarnessTest : public HeadlessTest {
 protected:
  void TearDown() override {
    play::KeepLives(0);
    play::UseBot(nullptr);
    HeadlessTest::TearDown();
  }
};

TEST_F(PlayHarnessTest, StartsAGameAsTheMenuLeavesItWithAFreshGame) {
  FrameCount = 999;
  BulletRelease = 2;
  Score = 12345;
  Lives = 2;
  play::StartGame(3, 8100, 40001);
  EXPECT_EQ(StageNo, 3);
  EXPECT_EQ(StageTime, 8100);
  EXPECT_EQ(PracticeTarget, 40001);
  EXPECT_EQ(FrameCount, 0);
  EXPECT_EQ(BulletRelease, 0);
  EXPECT_EQ(TransitionTimer, 3000);
  EXPECT_EQ(FlashTimer, 600);
  EXPECT_EQ(Score, 0);
  EXPECT_EQ(Lives, 15);
  EXPECT_EQ(BossTimeLimit, -1);
}

TEST_F(PlayHarnessTest, EveryStageStepsItsClockOncePerFrame) {
  // Stage 1's script and the last stage's loop both step StageTime by one;
  // the ending stands still.
  struct Case {
    int stage, start, after;
  } cases[] = {{1, 0, 10}, {6, -60, -50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    play::StartGame(c.stage, c.start);
    for (int f = 0; f < 10; ++f) ASSERT_TRUE(play::PlayFrame());
    EXPECT_EQ(StageNo, c.stage);
    EXPECT_EQ(StageTime, c.after);
    EXPECT_EQ(FrameCount, 10);
    EXPECT_EQ(ShownScreen, Screen::Game);
  }
}

TEST_F(PlayHarnessTest, AGameEndsOnItsOwnRulesUnlessLivesAreKept) {
  play::StartGame(6, -60);
  Lives = -1;  // as after the last ship is lost
  EXPECT_FALSE(play::PlayFrame());

  play::StartGame(6, -60);
  play::KeepLives(3);
  Lives = -1;
  EXPECT_TRUE(play::PlayFrame());
  EXPECT_EQ(Lives, 3);
}

TEST_F(PlayHarnessTest, APracticeEndsWhenItsStageIsReached) {
  // A practice of stage 5 ends once the game stands at stage 6's start.
  play::StartGame(6, -60, 60001);
  EXPECT_FALSE(play::PlayFrame());
  EXPECT_EQ(StageTime, -59);
}

TEST_F(PlayHarnessTest, TheBotHoldsThePadAndShoots) {
  play::StartGame(1, 0);
  play::UseBot(play::StageBot);
  const float startY = PlayerY;
  for (int f = 0; f < 30; ++f) ASSERT_TRUE(play::PlayFrame());
  EXPECT_NE(PlayerY, startY);  // it moves to its line at the bottom of the field
  int shots = 0;
  for (const EntityRecord& s : PlayerShots) shots += s.i[REC_ACTIVE] != 0;
  EXPECT_GT(shots, 0);
}

TEST_F(PlayHarnessTest, StandInMediaLetTheWholeCatalogueLoad) {
  const play::StandInMedia media;  // runs and ends its own platform
  EXPECT_GT(media.Files(), 200);

  headless::Config config;
  config.recordCalls = true;
  config.mediaRoot = media.Root();
  StartHeadless(config);
  LoadAllAssets();
  // Names with blanks inside and trailing blanks, strips, tracks and pictures.
  EXPECT_GE(AssetImage("media\\絵です.png"), 0);
  EXPECT_GE(AssetStrip("media\\Sitem500.png")[0], 0);
  EXPECT_GE(AssetSound(kTitleTrack), 0);
  EXPECT_GE(AssetSound(kLastBossTrack), 0);
  EXPECT_GE(AssetSound("media\\文房具兵器陥落！.wav   "), 0);
  int loads = 0;
  for (const std::string& line : headless::CallLog()) loads += line.rfind("Load", 0) == 0;
  EXPECT_EQ(loads, media.Files());
  ForgetAllAssets();
}

}  // namespace

namespace {

// What makes each boss hurtable by shots, set by hand.
struct BossArmed {
  const char* name;
  void (*arm)();
};

}  // namespace

TEST_F(PlayHarnessTest, TheStageBotSteersTowardEveryBossOnceShotsCanHurtIt) {
  const BossArmed armed[kBossCount] = {
      {"tank", [] { TankBossFrame = 301; }},
      {"fighter", [] { FighterBoss.i[FIGHTER_ARMED] = 1; }},
      {"hover", [] { HoverBoss.i[HOVER_ARMED] = 1; }},
      {"jet pencil", [] { JetPencilBoss.i[JET_VULNERABLE] = 1; }},
      {"carrier", [] { CarrierBossFrame = 301; }},
      {"last boss", [] { LastBoss.i[LAST_BOSS_ARMED] = 1; }},
  };
  for (int b = 0; b < kBossCount; ++b) {
    const BossEntry& boss = kBosses[b];
    SCOPED_TRACE(armed[b].name);
    play::StartGame(boss.stage, play::StageStartTime(boss.stage));
    for (EntityRecord& e : Enemies) e.i[ENEMY_HP] = kEnemyFree;
    // Nothing to aim at: the bot drifts to the middle (left of the ship).
    PlayerX = 350.0f;
    boss.record->i[REC_ACTIVE] = 500;
    boss.record->f[REC_X] = 450.0f;
    EXPECT_FALSE(boss.shootable()) << "shootable before its battle";
    EXPECT_NE(play::StageBot() & PAD_LEFT, 0);
    armed[b].arm();
    EXPECT_TRUE(boss.shootable());
    EXPECT_NE(play::StageBot() & PAD_RIGHT, 0);
  }
}
