/*
 * Checks that the three fighter pictures are each loaded once and keep the same handles, whether
 * reloaded directly or reached again through repeated tank boss defeats. The fixture writes small
 * 8x8 copies into a temporary media folder, then starts a headless platform that records its
 * calls. Loads are counted from that call log. Assets are forgotten before and after each test.
 */
#include "bosses/fighter_boss_images.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bosses/tank_boss.h"
#include "shell/assets.h"
#include "shell/game_state.h"
#include "support/headless_fixture.h"
#include "play/test_media.h"

namespace {

const char* const kFighterPictures[3] = {
    "media\\物差し戦闘機・上面全体.png",
    "media\\物差し戦闘機・上面全体スカル.png",
    "media\\エンピツ削り.bmp",
};

// The three pictures as small files in a folder of their own.
class FighterImagesTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    media_ = std::make_unique<TempMediaFolder>();
    const std::vector<uint32_t> pixels(8 * 8, 0xFF8040C0u);
    ASSERT_TRUE(media_->WritePng("media/物差し戦闘機・上面全体.png", 8, 8, pixels));
    ASSERT_TRUE(media_->WritePng("media/物差し戦闘機・上面全体スカル.png", 8, 8, pixels));
    ASSERT_TRUE(media_->WriteBmp("media/エンピツ削り.bmp", 8, 8, pixels));
    headless::Config config;
    config.mediaRoot = media_->Root();
    config.recordCalls = true;
    StartHeadless(config);
    ForgetAllAssets();  // handles of earlier platform runs mean nothing now
  }

  void TearDown() override {
    ForgetAllAssets();
    HeadlessTest::TearDown();
    // The folder goes only after the headless platform has been torn down.
    media_.reset();
  }

  static int LoadImageCalls() {
    const auto& log = headless::CallLog();
    return static_cast<int>(std::count_if(log.begin(), log.end(), [](const std::string& line) {
      // rfind from position 0 is a prefix test, so only lines starting with "LoadImage " count.
      return line.rfind("LoadImage ", 0) == 0;
    }));
  }

  std::unique_ptr<TempMediaFolder> media_;
};

TEST_F(FighterImagesTest, ReloadKeepsTheHandlesAndLoadsEachFileOnce) {
  ReloadFighterImages();
  ImageHandle first[3];
  for (int k = 0; k < 3; ++k) {
    first[k] = AssetImage(kFighterPictures[k]);
    ASSERT_NE(first[k], -1) << kFighterPictures[k];
  }
  EXPECT_NE(first[0], first[1]);
  // One load per file: three files give three calls.
  EXPECT_EQ(LoadImageCalls(), 3);
  ReloadFighterImages();
  ReloadFighterImages();
  for (int k = 0; k < 3; ++k) EXPECT_EQ(AssetImage(kFighterPictures[k]), first[k]);
  // Two more reloads add no calls and return the same handles.
  EXPECT_EQ(LoadImageCalls(), 3);
}

TEST_F(FighterImagesTest, EveryTankDefeatReusesTheSameHandles) {
  ImageHandle seen[2][3];
  for (int defeat = 0; defeat < 2; ++defeat) {
    // A tank that has burnt for a while, its fade about to reach 50.
    ResetTankBoss();
    TankBossFrame = 6000;
    TankBoss.i[REC_ACTIVE] = 0;
    TankBoss.i[TANK_DEATH] = 400;
    TankBoss.i[TANK_ALPHA] = 53;
    StageNo = 1;
    // Runs the fade from 53 down past 50, where the pictures are fetched, and stops at 40.
    while (TankBoss.i[TANK_ALPHA] > 40) {
      UpdateTankBoss();
      ++FrameCount;
    }
    for (int k = 0; k < 3; ++k) {
      seen[defeat][k] = AssetImage(kFighterPictures[k]);
      ASSERT_NE(seen[defeat][k], -1) << "defeat " << defeat << " " << kFighterPictures[k];
    }
  }
  for (int k = 0; k < 3; ++k) EXPECT_EQ(seen[1][k], seen[0][k]);
  // Both defeats together still made only the first three loads.
  EXPECT_EQ(LoadImageCalls(), 3);
}

}  // namespace
