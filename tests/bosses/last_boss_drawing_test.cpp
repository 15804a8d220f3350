// How the giant eraser is put together on screen: pencils and two pairs of
// ruler arms at the limbs' alpha, the body always opaque over them, and the
// mini erasers arriving one after another.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bosses/last_boss.h"
#include "combat/enemy_bullets.h"
#include "player/player_ship.h"
#include "shell/assets.h"
#include "shell/game_state.h"
#include "support/headless_fixture.h"
#include "play/test_media.h"

namespace {

enum { kBody, kPencil, kRuler, kClearRuler, kMini, kPictures };
const char* const kFiles[kPictures] = {
    "殺戮殲滅ケシゴム(本体).bmp", "敵シャーペン.bmp", "三角定規その１.bmp",
    "三角定規その１透過.bmp",     "ミニケシゴム.bmp",
};

struct Draw {
  int x, y;
  double scale, angle;
  int image, transparent, mirror;
  std::string blend;  // the last SetBlend before it
};

class LastBossDrawingTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    StartOnStandInMedia(kFiles, handle_);
    InitPlayer();
    ResetPools();
    ResetLastBoss();
    StageNo = 6;
    FlashTimer = 600;
    StageExitTimer = 0;
    LastHitMs = NowMs();
    headless::AdvanceClock(5000);  // no glow
  }

  void TearDown() override {
    ForgetAllAssets();
    HeadlessTest::TearDown();
  }

  // The pictures drawn by one update, each with the blend in force.
  static std::vector<Draw> OneUpdate() {
    headless::ClearCallLog();
    UpdateLastBoss();
    ++FrameCount;
    std::vector<Draw> draws;
    std::string blend = "none";
    for (const std::string& line : headless::CallLog()) {
      Draw d;
      if (std::sscanf(line.c_str(), "DrawImageRotated %d %d %lf %lf %d %d %d", &d.x, &d.y,
                      &d.scale, &d.angle, &d.image, &d.transparent, &d.mirror) == 7) {
        d.blend = blend;
        draws.push_back(d);
      } else if (line.rfind("SetBlend ", 0) == 0) {
        blend = line;
      }
    }
    return draws;
  }

  int Count(const std::vector<Draw>& draws, int picture) const {
    int n = 0;
    for (const Draw& d : draws) n += d.image == handle_[picture];
    return n;
  }

  ImageHandle handle_[kPictures];
};

TEST_F(LastBossDrawingTest, PencilsArmsAndBodyInTheirPlaces) {
  struct Expected {
    int x, y;
    double angle;
    int picture, mirror;
    const char* blend;
  };
  // The body at (200.5, 150.25), alpha 200, FrameCount 30: the bob
  // sin(180 degrees) is 0, the first arms swing at 30 degrees, the second
  // (three frames ahead) at 0.05 x 3 x 3 + 20 = 20.45 degrees (0.35692 rad).
  const char* const limbs = "SetBlend 1 200";
  const char* const shaded = "SetBlend 1 133";  // 2 x 200 / 3
  const char* const opaque = "SetBlend 0 100";
  const Expected fighting[11] = {
      {255, 187, 0, kPencil, 0, limbs},
      {145, 187, 0, kPencil, 1, limbs},
      // left at x - 30 - 50 sin(phi), y - 50 + 50 cos(phi); right mirrored
      {145, 143, 0.0235988, kRuler, 0, shaded},
      {255, 143, -0.0235988, kRuler, 1, shaded},
      {153, 182, -0.1430801, kRuler, 0, shaded},  // hung 15 above the centre
      {247, 182, 0.1430801, kRuler, 1, shaded},
      {145, 143, 0.0235988, kClearRuler, 0, limbs},
      {255, 143, -0.0235988, kClearRuler, 1, limbs},
      {153, 182, -0.1430801, kClearRuler, 0, limbs},
      {247, 182, 0.1430801, kClearRuler, 1, limbs},
      {200, 150, 0, kBody, 0, opaque},
  };
  for (int phase : {700, 0}) {
    SCOPED_TRACE(testing::Message() << "phase " << phase);
    ResetLastBoss();
    LastBossPhase = phase;
    LastBoss.f[REC_X] = 200.5f;
    LastBoss.f[REC_Y] = 150.25f;
    LastBoss.i[LAST_BOSS_ALPHA] = 200;
    FrameCount = 30;
    const std::vector<Draw> draws = OneUpdate();
    ASSERT_EQ(draws.size(), 11u);
    for (int k = 0; k < 11; ++k) {
      SCOPED_TRACE(testing::Message() << "layer " << k + 1);
      const Expected& e = fighting[k];
      const Draw& d = draws[k];
      double angle = e.angle;
      // In the fly-by the pencils and the body are tilted by 0.3 rad.
      if (phase == 0 && (e.picture == kPencil || e.picture == kBody)) angle = 0.3;
      EXPECT_EQ(d.x, e.x);
      EXPECT_EQ(d.y, e.y);
      EXPECT_NEAR(d.scale, 1.0, 1e-9);
      EXPECT_NEAR(d.angle, angle, 1e-6);
      EXPECT_EQ(d.image, handle_[e.picture]);
      EXPECT_EQ(d.transparent, 1);
      EXPECT_EQ(d.mirror, e.mirror);
      EXPECT_EQ(d.blend, e.blend);
    }
  }
}

TEST_F(LastBossDrawingTest, MiniErasersArriveOneAfterAnother) {
  struct Case {
    int updates;  // after the form change
    int minis;
  };
  // Eraser k shows once 60 k - 360 + 2 n passes 90 degrees.
  const Case cases[] = {{75, 0}, {76, 1}, {105, 1}, {106, 2}, {225, 5}, {226, 6}, {400, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.updates << " updates");
    ResetLastBoss();
    LastBossPhase = 2150;
    LastBoss.i[REC_ACTIVE] = 500;
    LastBoss.f[REC_X] = 290;
    LastBoss.f[REC_Y] = 55;
    std::vector<Draw> draws;
    for (int n = 1; n <= c.updates; ++n) {
      ResetPools();
      draws = OneUpdate();
    }
    EXPECT_EQ(Count(draws, kMini), c.minis);
  }
}

TEST_F(LastBossDrawingTest, BodyStaysOpaqueThroughTheDeathWhileTheLimbsFadeAway) {
  ResetLastBoss();
  LastBossPhase = 3000;
  LastBoss.i[REC_ACTIVE] = 0;
  LastBoss.f[REC_X] = 290;
  LastBoss.f[REC_Y] = 55;
  LastBossOrbit = 1000;  // all six mini erasers in orbit
  int updates = 0, lastLimbFrame = -1;
  while (StageNo == 6 && updates < 2000) {
    const std::vector<Draw> draws = OneUpdate();
    ++updates;
    const int alpha = LastBoss.i[LAST_BOSS_ALPHA];
    SCOPED_TRACE(testing::Message() << "update " << updates << " alpha " << alpha);
    ASSERT_EQ(Count(draws, kBody), 1);
    for (const Draw& d : draws) {
      if (d.image == handle_[kBody]) {
        ASSERT_EQ(d.blend, "SetBlend 0 100");
      } else {
        ASSERT_EQ(d.blend.rfind("SetBlend 1 ", 0), 0u);
      }
    }
    // Pencils 2, arms 8, mini erasers 6, while the alpha the update began
    // with is above 20 (the fade step comes after the drawing).
    const int drawnWith = updates > 240 ? alpha + 1 : alpha;
    if (drawnWith > 20) {
      ASSERT_EQ(draws.size(), 17u);
      lastLimbFrame = updates;
    } else {
      ASSERT_EQ(draws.size(), 1u);
    }
  }
  EXPECT_EQ(StageNo, 7);
  EXPECT_EQ(updates, 824);
  EXPECT_EQ(lastLimbFrame, 240 + 235);  // drawn at alpha 21
}

}  // namespace
