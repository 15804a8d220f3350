// How the eraser tank is put together on screen: nine layers, each picture in
// its place, wobbling treads and parts pushed apart by the spread.
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bosses/tank_boss.h"
#include "player/player_ship.h"
#include "shell/assets.h"
#include "shell/game_state.h"
#include "support/draw_log.h"
#include "support/headless_fixture.h"
#include "play/test_media.h"

namespace {

// The tank's pictures in the order of the layers that use them.
enum { kRear, kFront, kGun, kBody, kWing, kSharpener, kCutIn, kPictures };
const char* const kFiles[kPictures] = {
    "ケシゴム戦車・キャタピラ後ろ.bmp", "ケシゴム戦車・キャタピラ前.bmp",
    "敵シャーペン.bmp",                 "ケシゴム戦車・本体.bmp",
    "ケシゴム戦車・ウイング.bmp",       "エンピツ削り.bmp",
    "ケシゴム戦車・斜め全体.bmp",
};

using Draw = RotatedDraw;

class TankBossDrawingTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    StartOnStandInMedia(kFiles, handle_);
    InitPlayer();
    ResetTankBoss();
  }

  void TearDown() override {
    ForgetAllAssets();
    HeadlessTest::TearDown();
  }

  // The pictures drawn by one update, and the blend calls around them.
  static std::vector<std::string> OneUpdate(std::vector<Draw>& draws) {
    headless::ClearCallLog();
    UpdateTankBoss();
    return ReadRotatedDraws(headless::CallLog(), draws);
  }

  ImageHandle handle_[kPictures];
};

TEST_F(TankBossDrawingTest, NineLayersInTheirPlaces) {
  constexpr double kDeg = 3.141592653589793 / 180;
  struct Case {
    int frameCount;  // FrameCount % 180 == 45 puts the tread wobble s at its peak, 1
    int spread;
    Draw expected[9];
  };
  const int rear = 0, front = 1, gun = 2, body = 3, wing = 4, sharpener = 5;
  // The body at (200.5, 150.25), treads tilted 60 sixths (10 degrees), guns
  // turned 30 degrees, the sharpener at 90 degrees.
  const Case cases[] = {
      {0, 0,
       {{237, 102, 1, 0, rear, 1, 0},
        {163, 102, 1, 0, rear, 1, 0},
        {237, 198, 1, 10 * kDeg, front, 1, 0},
        {163, 198, 1, 10 * kDeg, front, 1, 0},
        {247, 150, 1, 30 * kDeg, gun, 1, 0},
        {153, 150, 1, -30 * kDeg, gun, 1, 1},
        {200, 150, 1, 0, body, 1, 0},
        {200, 102, 1, 0, wing, 1, 0},
        {200, 132, 1, 90 * kDeg, sharpener, 1, 0}}},
      {45, 0,
       {{240, 96, 1, 0, rear, 1, 0},
        {160, 96, 1, 0, rear, 1, 0},
        {237, 202, 1, 10 * kDeg, front, 1, 0},
        {163, 202, 1, 10 * kDeg, front, 1, 0},
        {247, 150, 1, 30 * kDeg, gun, 1, 0},
        {153, 150, 1, -30 * kDeg, gun, 1, 1},
        {200, 150, 1, 0, body, 1, 0},
        {200, 102, 1, 0, wing, 1, 0},
        {200, 132, 1, 90 * kDeg, sharpener, 1, 0}}},
      {0, 10,  // the parts pushed apart, the body grown by a tenth
       {{247, 92, 1, 0, rear, 1, 0},
        {153, 92, 1, 0, rear, 1, 0},
        {247, 208, 1, 10 * kDeg, front, 1, 0},
        {153, 208, 1, 10 * kDeg, front, 1, 0},
        {247, 140, 1, 30 * kDeg, gun, 1, 0},
        {153, 160, 1, -30 * kDeg, gun, 1, 1},
        {200, 150, 1.1, 0, body, 1, 0},
        {200, 82, 1, 0, wing, 1, 0},
        {200, 122, 1, 90 * kDeg, sharpener, 1, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "FrameCount " << c.frameCount << " spread " << c.spread);
    ResetTankBoss();
    TankBossFrame = 1000;
    TankBoss.f[REC_X] = 200.5f;
    TankBoss.f[REC_Y] = 150.25f;
    TankBoss.i[TANK_ALPHA] = 200;
    TankTreadTilt = 60;
    TankGunAngle = 30;
    TankSharpenerAngle = 90;
    TankSpread = c.spread;
    FrameCount = c.frameCount;
    std::vector<Draw> draws;
    const std::vector<std::string> blends = OneUpdate(draws);
    ASSERT_EQ(draws.size(), 9u);
    ASSERT_GE(blends.size(), 2u);
    EXPECT_EQ(blends.front(), "SetBlend 1 200");
    EXPECT_EQ(blends.back(), "SetBlend 0 100");
    for (int k = 0; k < 9; ++k) {
      const Draw& e = c.expected[k];
      const Draw& d = draws[k];
      SCOPED_TRACE(testing::Message() << "layer " << k + 1);
      EXPECT_EQ(d.x, e.x);
      EXPECT_EQ(d.y, e.y);
      EXPECT_NEAR(d.scale, e.scale, 1e-6);
      EXPECT_NEAR(d.angle, e.angle, 1e-5);
      EXPECT_EQ(d.image, handle_[e.image]);
      EXPECT_EQ(d.transparent, e.transparent);
      EXPECT_EQ(d.mirror, e.mirror);
    }
  }
}

TEST_F(TankBossDrawingTest, CutInCrossesBeforeTheTankAndTurnsBackMirrored) {
  struct Case {
    int t, x, y, mirror;
  };
  const Case cases[] = {
      {0, -30, 550, 0}, {169, 646, 212, 0}, {170, 580, 230, 1}, {279, -74, -97, 1}};
  for (const Case& c : cases) {
    ResetTankBoss();
    TankBossFrame = c.t;
    std::vector<Draw> draws;
    OneUpdate(draws);
    ASSERT_EQ(draws.size(), 10u) << "clock " << c.t;
    const Draw& d = draws[0];
    EXPECT_EQ(d.image, handle_[kCutIn]);
    EXPECT_EQ(d.x, c.x) << "clock " << c.t;
    EXPECT_EQ(d.y, c.y) << "clock " << c.t;
    EXPECT_EQ(d.mirror, c.mirror) << "clock " << c.t;
    // A shake of -1, 0 or +1 degree.
    EXPECT_LE(std::fabs(d.angle), 3.141592653589793 / 180 + 1e-6);
  }
  ResetTankBoss();
  TankBossFrame = 280;
  std::vector<Draw> draws;
  OneUpdate(draws);
  EXPECT_EQ(draws.size(), 9u);  // the cut-in has gone
}

}  // namespace
