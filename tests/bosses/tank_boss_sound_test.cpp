// The sounds of the tank's fall: the boss music fading out with the tank,
// the last blast and the defeat call.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bosses/tank_boss.h"
#include "player/player_ship.h"
#include "shell/assets.h"
#include "shell/game_state.h"
#include "support/headless_fixture.h"
#include "play/test_media.h"

namespace {

const char* const kMusic = "media\\QuillvaneOrijinalSoundTrack\\熱戦展開-BossBattle-.mp3";
const char* const kBossBang = "media\\BOSSbang.wav";
const char* const kFallen = "media\\文房具兵器陥落！.wav   ";  // trailing blanks as the game writes it

class TankBossSoundTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    media_ = std::make_unique<TempMediaFolder>();
    ASSERT_TRUE(media_->WriteWav("media/QuillvaneOrijinalSoundTrack/熱戦展開-BossBattle-.mp3", 50));
    ASSERT_TRUE(media_->WriteWav("media/BOSSbang.wav", 50));
    ASSERT_TRUE(media_->WriteWav("media/文房具兵器陥落！.wav", 50));
    headless::Config config;
    config.mediaRoot = media_->Root();
    config.recordCalls = true;
    StartHeadless(config);
    ForgetAllAssets();
    music_ = LoadAssetSound(kMusic);
    bossBang_ = LoadAssetSound(kBossBang);
    fallen_ = LoadAssetSound(kFallen);
    ASSERT_NE(music_, -1);
    ASSERT_NE(bossBang_, -1);
    ASSERT_NE(fallen_, -1);
    ASSERT_NE(music_, bossBang_);
    InitPlayer();
    ResetTankBoss();
  }

  void TearDown() override {
    ForgetAllAssets();
    HeadlessTest::TearDown();
    media_.reset();
  }

  std::unique_ptr<TempMediaFolder> media_;
  SoundHandle music_ = -1, bossBang_ = -1, fallen_ = -1;
};

TEST_F(TankBossSoundTest, MusicFadesOverTheLastFiftyStepsOfTheFadeAndStops) {
  // A tank that has burnt for a while, its fade at 101.
  TankBossFrame = 6000;
  TankBoss.i[REC_ACTIVE] = 0;
  TankBoss.i[TANK_DEATH] = 400;
  TankBoss.i[TANK_ALPHA] = 101;
  StageNo = 1;
  ClearTimer = 3000;
  BossTimeLimit = 3;
  headless::ClearCallLog();
  while (TankBoss.i[TANK_ALPHA] > -1) {
    UpdateTankBoss();
    ++FrameCount;
  }

  std::vector<int> volumes;  // the music's volume settings, -1 for a stop
  int bangs = 0, fallen = 0, stopsBeforeBang = 0;
  for (const std::string& line : headless::CallLog()) {
    int a = 0, b = 0, c = 0;
    if (std::sscanf(line.c_str(), "SetSoundVolume %d %d", &a, &b) == 2 && b == music_)
      volumes.push_back(a);
    else if (std::sscanf(line.c_str(), "StopSound %d", &a) == 1 && a == music_)
      volumes.push_back(-1);
    else if (std::sscanf(line.c_str(), "PlaySound %d %d %d", &a, &b, &c) == 3) {
      if (a == bossBang_) {
        ++bangs;
        stopsBeforeBang = static_cast<int>(volumes.size());
      }
      if (a == fallen_) ++fallen;
      EXPECT_NE(a, music_);
    }
  }
  // Alpha 100 down to 50: (alpha - 50) x 255 / 50, then the stop and full
  // volume again for the next time the track plays.
  ASSERT_EQ(volumes.size(), 53u);
  EXPECT_EQ(volumes[0], 255);   // alpha 100
  EXPECT_EQ(volumes[1], 249);   // alpha 99: 49 x 255 / 50 = 249.9
  EXPECT_EQ(volumes[25], 127);  // alpha 75
  EXPECT_EQ(volumes[49], 5);    // alpha 51
  EXPECT_EQ(volumes[50], 0);    // alpha 50
  EXPECT_EQ(volumes[51], -1);
  EXPECT_EQ(volumes[52], 255);
  for (size_t k = 1; k <= 50; ++k) EXPECT_LE(volumes[k], volumes[k - 1]);
  EXPECT_EQ(bangs, 1);
  EXPECT_EQ(stopsBeforeBang, 53);  // the blast after the music has stopped
  EXPECT_EQ(fallen, 1);            // at alpha 0, with the tally
  EXPECT_EQ(ClearTimer, 0);
}

}  // namespace
