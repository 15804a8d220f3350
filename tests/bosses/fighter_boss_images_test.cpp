#include "bosses/fighter_boss_images.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "bosses/tank_boss.h"
#include "shell/assets.h"
#include "shell/game_state.h"
#include "support/headless_fixture.h"

namespace {

namespace fs = std::filesystem;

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
    root_ = fs::temp_directory_path() / ("qv_fighter_" + std::to_string(getpid()));
    fs::create_directories(root_ / "media");
    for (const char* path : kFighterPictures) {
      std::string name = path + std::string("media\\").size();
      SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
      ASSERT_NE(s, nullptr);
      SDL_FillRect(s, nullptr, 0xFF8040C0u);
      ASSERT_EQ(SDL_SaveBMP(s, (root_ / "media" / name).c_str()), 0);
      SDL_FreeSurface(s);
    }
    headless::Config config;
    config.mediaRoot = root_.string();
    config.recordCalls = true;
    StartHeadless(config);
    ForgetAllAssets();  // handles of earlier platform runs mean nothing now
  }

  void TearDown() override {
    ForgetAllAssets();
    HeadlessTest::TearDown();
    fs::remove_all(root_);
  }

  static int LoadImageCalls() {
    const auto& log = headless::CallLog();
    return static_cast<int>(std::count_if(log.begin(), log.end(), [](const std::string& line) {
      return line.rfind("LoadImage ", 0) == 0;
    }));
  }

  fs::path root_;
};

TEST_F(FighterImagesTest, ReloadKeepsTheHandlesAndLoadsEachFileOnce) {
  ReloadFighterImages();
  ImageHandle first[3];
  for (int k = 0; k < 3; ++k) {
    first[k] = AssetImage(kFighterPictures[k]);
    ASSERT_NE(first[k], -1) << kFighterPictures[k];
  }
  EXPECT_NE(first[0], first[1]);
  EXPECT_EQ(LoadImageCalls(), 3);
  ReloadFighterImages();
  ReloadFighterImages();
  for (int k = 0; k < 3; ++k) EXPECT_EQ(AssetImage(kFighterPictures[k]), first[k]);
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
  EXPECT_EQ(LoadImageCalls(), 3);
}

}  // namespace
