// How the hover tank looks and sounds: its parts in their scaled places, the
// blending it leaves behind, the music it stops, starts and fades, and its
// gauge in the right panel.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bosses/hover_boss.h"
#include "combat/entity_record.h"
#include "enemies/enemy_slots.h"
#include "player/player_ship.h"
#include "shell/asset_loading.h"
#include "shell/assets.h"
#include "shell/game_state.h"
#include "shell/stage_frame.h"
#include "support/draw_log.h"
#include "support/headless_fixture.h"
#include "play/test_media.h"

namespace {

enum { kPencil, kBody, kSetSquare, kOverlay, kLid, kLidTop, kMiniEraser, kSharpener, kPictures };
const char* const kFiles[kPictures] = {
    "敵シャーペン.bmp",       "黒板消しホバー戦車(本体).bmp", "三角定規その１.bmp",
    "三角定規その１透過.bmp", "黒板消しホバー戦車(フタ).bmp", "黒板消しホバー戦車(フタ2).bmp",
    "ミニケシゴム.bmp",       "エンピツ削り.bmp",
};

const char* const kStageMusic = "media\\QuillvaneOrijinalSoundTrack\\地底防衛ライン.mp3";
const char* const kBossMusic = "media\\QuillvaneOrijinalSoundTrack\\熱戦展開-BossBattle-.mp3";
const char* const kBossBang = "media\\BOSSbang.wav";
const char* const kFallen = "media\\文房具兵器陥落！.wav";

using Draw = RotatedDraw;

class HoverBossMediaTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    StartOnStandInMedia(kFiles, handle_, {kStageMusic, kBossMusic, kBossBang, kFallen});
    stageMusic_ = LoadAssetSound(kStageMusic);
    bossMusic_ = LoadAssetSound(kBossMusic);
    bossBang_ = LoadAssetSound(kBossBang);
    fallen_ = LoadAssetSound(kFallen);
    ASSERT_NE(stageMusic_, -1);
    ASSERT_NE(bossMusic_, -1);
    ASSERT_NE(bossBang_, -1);
    ASSERT_NE(fallen_, -1);
    InitPlayer();
    ResetEnemySlots();
    ResetPools();
    ResetHoverBoss();
    StageNo = 3;
    StageTime = 8300;
    FrameCount = 1;
    ClearTimer = 3000;
    FlashTimer = 600;
    BossTimeLimit = -1;
  }

  void TearDown() override {
    ForgetAllAssets();
    HeadlessTest::TearDown();
  }

  // The pictures one update draws, and the blend calls among them.
  static std::vector<std::string> OneUpdate(std::vector<Draw>& draws) {
    headless::ClearCallLog();
    UpdateHoverBoss();
    return ReadRotatedDraws(headless::CallLog(), draws);
  }

  // The sound calls of one update: "play <sound> <mode>", "stop <sound>",
  // "volume <sound> <v>".
  static std::vector<std::string> SoundCalls() {
    std::vector<std::string> calls;
    for (const std::string& line : headless::CallLog()) {
      int a = 0, b = 0, c = 0;
      char text[64];
      if (std::sscanf(line.c_str(), "PlaySound %d %d %d", &a, &b, &c) == 3)
        std::snprintf(text, sizeof text, "play %d %d", a, b);
      else if (std::sscanf(line.c_str(), "StopSound %d", &a) == 1)
        std::snprintf(text, sizeof text, "stop %d", a);
      else if (std::sscanf(line.c_str(), "SetSoundVolume %d %d", &a, &b) == 2)
        std::snprintf(text, sizeof text, "volume %d %d", b, a);
      else
        continue;
      calls.push_back(text);
    }
    return calls;
  }

  static std::string Call(const char* format, int a, int b = 0) {
    char text[64];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
  }

  ImageHandle handle_[kPictures];
  SoundHandle stageMusic_ = -1, bossMusic_ = -1, bossBang_ = -1, fallen_ = -1;
};

TEST_F(HoverBossMediaTest, PartsSitAtScaledOffsetsAndTheBlendStaysAtTheTanksOpacity) {
  constexpr double kDeg = 3.141592653589793 / 180;
  const double rock = 0.3 * std::sin(40 * kDeg);  // set squares at FrameCount % 90 = 10
  struct Case {
    int frameCount;
    float scale;
    Draw expected[16];
  };
  const int pencil = kPencil, body = kBody, square = kSetSquare, overlay = kOverlay, lid = kLid,
            lidTop = kLidTop, eraser = kMiniEraser, sharpener = kSharpener;
  // The tank at (200.5, 150.25), tilted 10 degrees (9.95 once relaxed), the
  // lid raised 10, the right trio at 30 degrees and the left at -30.
  const Case cases[] = {
      // FrameCount 0: no bob, no rock, the lid 2 down; every offset doubled.
      {0, 2.0f,
       {{392, 150, 2, 9.95 * kDeg, pencil, 1, 0},
        {8, 150, 2, 9.95 * kDeg, pencil, 1, 0},
        {200, 150, 2, 9.95 * kDeg, body, 1, 0},
        {4, 50, 2, -0.2, square, 1, 0},
        {4, 50, 2, -0.2, overlay, 1, 0},
        {396, 50, 2, 0.2, square, 1, 1},
        {396, 50, 2, 0.2, overlay, 1, 1},
        {200, 42, 2, 0, lid, 1, 0},
        {200, 42, 2, 0, lidTop, 1, 0},
        {360, 164, 2, 30 * kDeg, eraser, 1, 0},
        {320, 164, 2, 30 * kDeg, eraser, 1, 0},
        {340, 132, 2, 30 * kDeg, eraser, 1, 0},
        {40, 164, 2, -30 * kDeg, eraser, 1, 0},
        {80, 164, 2, -30 * kDeg, eraser, 1, 0},
        {60, 132, 2, -30 * kDeg, eraser, 1, 0},
        {200, 210, 2, 0, sharpener, 1, 0}}},
      // FrameCount 10: bob at its peak (body 3 down, pencils 3 up, the rear
      // erasers 1 up, the sharpener 4 down), the lid in the middle.
      {10, 1.0f,
       {{296, 147, 1, 9.95 * kDeg, pencil, 1, 0},
        {104, 147, 1, 9.95 * kDeg, pencil, 1, 0},
        {200, 153, 1, 9.95 * kDeg, body, 1, 0},
        {102, 103, 1, -0.2 - rock, square, 1, 0},
        {102, 103, 1, -0.2 - rock, overlay, 1, 0},
        {298, 103, 1, 0.2 + rock, square, 1, 1},
        {298, 103, 1, 0.2 + rock, overlay, 1, 1},
        {200, 95, 1, 0, lid, 1, 0},
        {200, 95, 1, 0, lidTop, 1, 0},
        {280, 157, 1, 30 * kDeg, eraser, 1, 0},
        {260, 157, 1, 30 * kDeg, eraser, 1, 0},
        {270, 140, 1, 30 * kDeg, eraser, 1, 0},
        {120, 157, 1, -30 * kDeg, eraser, 1, 0},
        {140, 157, 1, -30 * kDeg, eraser, 1, 0},
        {130, 140, 1, -30 * kDeg, eraser, 1, 0},
        {200, 184, 1, 0, sharpener, 1, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "FrameCount " << c.frameCount);
    ResetHoverBoss();
    HoverBoss.f[REC_X] = 200.5f;
    HoverBoss.f[REC_Y] = 150.25f;
    HoverBoss.f[HOVER_SCALE] = c.scale;
    HoverBoss.f[HOVER_TILT] = 10;
    HoverBoss.i[HOVER_ALPHA] = 210;
    HoverLidLift = 10;
    HoverEraserAngleR = 30;
    HoverEraserAngleL = -30;
    FrameCount = c.frameCount;
    std::vector<Draw> draws;
    const std::vector<std::string> blends = OneUpdate(draws);
    ASSERT_EQ(draws.size(), 16u);
    for (int k = 0; k < 16; ++k) {
      const Draw& e = c.expected[k];
      const Draw& d = draws[k];
      SCOPED_TRACE(testing::Message() << "picture " << k + 1);
      EXPECT_EQ(d.x, e.x);
      EXPECT_EQ(d.y, e.y);
      EXPECT_NEAR(d.scale, e.scale, 1e-6);
      EXPECT_NEAR(d.angle, e.angle, 1e-5);
      EXPECT_EQ(d.image, handle_[e.image]);
      EXPECT_EQ(d.transparent, e.transparent);
      EXPECT_EQ(d.mirror, e.mirror);
    }
    // Set squares at two thirds, lids at five sevenths, and the tank's own
    // opacity left in force at the end.
    const std::vector<std::string> expectedBlends = {
        "SetBlend 1 210", "SetBlend 1 140", "SetBlend 1 210", "SetBlend 0 100",
        "SetBlend 1 140", "SetBlend 1 210", "SetBlend 0 100", "SetBlend 1 150",
        "SetBlend 1 210", "SetBlend 1 210", "SetBlend 1 210"};
    EXPECT_EQ(blends, expectedBlends);
  }
}

TEST_F(HoverBossMediaTest, StageMusicStopsAt100AndTheBossMusicLoopsFrom200) {
  std::vector<std::string> heard;
  for (int update = 0; update <= 300; ++update) {
    headless::ClearCallLog();
    UpdateHoverBoss();
    ++FrameCount;
    for (const std::string& call : SoundCalls()) heard.push_back(std::to_string(update) + " " + call);
  }
  const std::vector<std::string> expected = {
      "100 " + Call("stop %d", stageMusic_),
      "200 " + Call("play %d %d", bossMusic_, 3),
  };
  EXPECT_EQ(heard, expected);
}

TEST_F(HoverBossMediaTest, TimeOutStopsTheBossMusicAtOnce) {
  HoverBossFrame = 700;
  HoverBoss.i[HOVER_ARMED] = 1;
  HoverBoss.f[REC_Y] = 70;
  BossTimeLimit = 1;
  FrameCount = 600;
  headless::ClearCallLog();
  UpdateHoverBoss();
  const std::vector<std::string> calls = SoundCalls();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front(), Call("stop %d", bossMusic_));
}

TEST_F(HoverBossMediaTest, MusicFadesWithTheWreckThenTheBlastAndTheFallenCall) {
  // A wreck that has burnt for a while, its fade at 101.
  HoverBossFrame = 6500;
  HoverBoss.i[REC_ACTIVE] = 0;
  HoverBoss.i[HOVER_DEATH] = 400;
  HoverBoss.i[HOVER_ALPHA] = 101;
  Score = 1000;
  headless::ClearCallLog();
  while (HoverBoss.i[HOVER_ALPHA] > -1) {
    UpdateHoverBoss();
    ++FrameCount;
  }
  std::vector<int> volumes;  // the music's volume settings, -1 for a stop
  int bangs = 0, fallen = 0, settingsBeforeBang = 0;
  for (const std::string& call : SoundCalls()) {
    int a = 0, b = 0;
    if (std::sscanf(call.c_str(), "volume %d %d", &a, &b) == 2 && a == bossMusic_)
      volumes.push_back(b);
    else if (std::sscanf(call.c_str(), "stop %d", &a) == 1 && a == bossMusic_)
      volumes.push_back(-1);
    else if (std::sscanf(call.c_str(), "play %d", &a) == 1) {
      if (a == bossBang_) {
        ++bangs;
        settingsBeforeBang = static_cast<int>(volumes.size());
      }
      if (a == fallen_) ++fallen;
    }
  }
  // Alpha 100 down to 50: (alpha - 50) x 255 / 50; then the stop and full
  // volume again for the next time the track plays.
  ASSERT_EQ(volumes.size(), 53u);
  EXPECT_EQ(volumes[0], 255);   // alpha 100
  EXPECT_EQ(volumes[1], 249);   // alpha 99: 49 x 255 / 50 = 249.9
  EXPECT_EQ(volumes[49], 5);    // alpha 51
  EXPECT_EQ(volumes[50], 0);    // alpha 50
  EXPECT_EQ(volumes[51], -1);
  EXPECT_EQ(volumes[52], 255);
  EXPECT_EQ(bangs, 1);
  EXPECT_EQ(settingsBeforeBang, 53);  // the blast after the music has stopped
  EXPECT_EQ(fallen, 1);               // at alpha 0, with the tally
  EXPECT_EQ(ClearTimer, 0);
  EXPECT_EQ(FlashTimer, 0);
  EXPECT_EQ(Score, 31000);
}

TEST_F(HoverBossMediaTest, GaugeInTheRightPanelFollowsTheHitPoints) {
  // Away from the boss area, so the scenery does not run the tank.
  StageTime = 100;
  auto cores = [] {
    headless::ClearCallLog();
    StageFrame();
    std::vector<std::string> found;
    for (const std::string& line : headless::CallLog())
      if (line.rfind("DrawBox 603 ", 0) == 0) found.push_back(line);
    return found;
  };
  struct Case {
    int hp, top;  // top = int(468 - hp x 2464 / 10000)
  };
  const Case cases[] = {{1850, 12}, {1000, 221}, {1, 467}};
  HoverBossFrame = 400;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "hp " << c.hp);
    HoverBoss.i[REC_ACTIVE] = c.hp;
    const std::string core = Call("DrawBox 603 %d 607 468 %d 1", c.top, MakeColour(80, 50, 50));
    const std::vector<std::string> found = cores();
    EXPECT_EQ(std::count(found.begin(), found.end(), core), 1);
  }
  // One gauge fewer once destroyed or before its clock starts.
  HoverBoss.i[REC_ACTIVE] = 1000;
  const size_t alive = cores().size();
  HoverBoss.i[REC_ACTIVE] = 0;
  EXPECT_EQ(cores().size(), alive - 1);
  HoverBoss.i[REC_ACTIVE] = 1000;
  HoverBossFrame = 0;
  EXPECT_EQ(cores().size(), alive - 1);
}

}  // namespace
