// The sonic jet pencil's music: the stage track fading out under its entry,
// the boss track it starts, and the boss track fading with the wreck.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bosses/jet_pencil_boss.h"
#include "player/player_ship.h"
#include "shell/asset_loading.h"
#include "shell/assets.h"
#include "shell/game_state.h"
#include "support/headless_fixture.h"
#include "play/test_media.h"

namespace {

class JetPencilBossSoundTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    StartOnStandInMedia({}, nullptr,
                        {kStage4Track, kBossBattleTrack, "media\\BOSSbang.wav", "media\\文房具兵器陥落！.wav"});
    stage_ = LoadAssetSound(kStage4Track);
    boss_ = LoadAssetSound(kBossBattleTrack);
    bang_ = LoadAssetSound("media\\BOSSbang.wav");
    fallen_ = LoadAssetSound("media\\文房具兵器陥落！.wav   ");
    ASSERT_NE(stage_, -1);
    ASSERT_NE(boss_, -1);
    ASSERT_NE(bang_, -1);
    ASSERT_NE(fallen_, -1);
    InitPlayer();
    ResetJetPencilBoss();
    StageNo = 4;
    StageTime = 9201;
    FrameCount = 1;
    ClearTimer = 3000;
  }

  void TearDown() override {
    ForgetAllAssets();
    HeadlessTest::TearDown();
  }

  // The sound calls of one update: "volume V of S", "stop S", "play S M".
  std::vector<std::string> SoundCallsOfOneUpdate() {
    headless::ClearCallLog();
    UpdateJetPencilBoss();
    ++FrameCount;
    std::vector<std::string> out;
    for (const std::string& line : headless::CallLog()) {
      int a = 0, b = 0, c = 0;
      if (std::sscanf(line.c_str(), "SetSoundVolume %d %d", &a, &b) == 2)
        out.push_back("volume " + std::to_string(a) + " of " + Name(b));
      else if (std::sscanf(line.c_str(), "StopSound %d", &a) == 1)
        out.push_back("stop " + Name(a));
      else if (std::sscanf(line.c_str(), "PlaySound %d %d %d", &a, &b, &c) == 3 &&
               (a == stage_ || a == boss_ || a == bang_ || a == fallen_))
        out.push_back("play " + Name(a) + " " + std::to_string(b));
    }
    return out;
  }

  std::string Name(int handle) const {
    if (handle == stage_) return "stage";
    if (handle == boss_) return "boss";
    if (handle == bang_) return "bang";
    if (handle == fallen_) return "fallen";
    return "other";
  }

  SoundHandle stage_ = -1, boss_ = -1, bang_ = -1, fallen_ = -1;
};

using CallList = std::vector<std::string>;

TEST_F(JetPencilBossSoundTest, StageTrackFadesOutAndTheBossTrackStartsAt352) {
  for (int update = 1; update <= 400; ++update) {
    const CallList calls = SoundCallsOfOneUpdate();
    SCOPED_TRACE(testing::Message() << "update " << update);
    if (update <= 255) {
      // The clock before the update is update - 1: volume 255 - clock.
      EXPECT_EQ(calls, CallList{"volume " + std::to_string(256 - update) + " of stage"});
    } else if (update == 256) {
      EXPECT_EQ(calls, CallList{"stop stage"});
    } else if (update == 352) {
      EXPECT_EQ(calls, CallList{"play boss 3"});
    } else {
      EXPECT_TRUE(calls.empty());
    }
  }
}

TEST_F(JetPencilBossSoundTest, BossTrackFadesWithTheWreckAndStopsBeforeTheBlast) {
  // A wreck that has burnt for a while, its fade at 101.
  JetPencilBossFrame = 8000;
  JetPencilBoss.i[REC_ACTIVE] = 0;
  JetPencilBoss.i[JET_DEATH] = 400;
  JetPencilBoss.i[JET_ALPHA] = 101;
  CallList all;
  while (JetPencilBoss.i[JET_ALPHA] > -1) {
    for (const std::string& c : SoundCallsOfOneUpdate())
      if (c.find("boss") != std::string::npos || c.find("bang") != std::string::npos ||
          c.find("fallen") != std::string::npos)
        all.push_back(c);
  }
  // Alpha 100 down to 50: (alpha - 50) x 255 / 50; at 50 the stop, the
  // blast, and the track back at full volume; the defeat call at 0.
  ASSERT_EQ(all.size(), 55u);
  EXPECT_EQ(all[0], "volume 255 of boss");  // alpha 100
  EXPECT_EQ(all[1], "volume 249 of boss");  // alpha 99: 49 x 255 / 50 = 249.9
  EXPECT_EQ(all[25], "volume 127 of boss"); // alpha 75
  EXPECT_EQ(all[50], "volume 0 of boss");   // alpha 50
  EXPECT_EQ(all[51], "stop boss");
  EXPECT_EQ(all[52], "play bang 1");
  EXPECT_EQ(all[53], "volume 255 of boss");
  EXPECT_EQ(all[54], "play fallen 1");
  EXPECT_EQ(ClearTimer, 0);
}

}  // namespace
