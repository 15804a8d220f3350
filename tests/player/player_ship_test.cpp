// The ship: steering limits and slow mode, banking, drawing, hits, grace
// period and blinking.
#include "player/player_ship.h"

#include <climits>

#include "player/player_fixture.h"

namespace {

using ShipTest = PlayerTest;

struct MoveCase {
  const char* what;
  float x, y;
  int pad;
  bool shift;
  int frames;
  float endX, endY;
};

// The cases show each step is taken only while the ship is still inside a limit, so it can
// overshoot by one step. Up from 21 at 5 per frame lands on 16 and then stops. Slow mode at 2 per
// frame goes from 21 to 19 and stops. The other limits read the same way: down stops past 450,
// left below 60 and right past 530.
TEST_F(ShipTest, MovementLimitsAndSlowMode) {
  const MoveCase cases[] = {
      {"up from 21 steps once past the limit", 300, 21, PAD_UP, false, 3, 300, 16},
      {"slow up from 21 stops at 19", 300, 21, PAD_UP | PAD_BUTTON2, false, 3, 300, 19},
      {"Left Shift is slow mode too", 300, 21, PAD_UP, true, 3, 300, 19},
      {"down from 449 stops at 454", 300, 449, PAD_DOWN, false, 3, 300, 454},
      {"slow down from 449 stops at 451", 300, 449, PAD_DOWN | PAD_BUTTON2, false, 3, 300, 451},
      {"left from 61 stops at 56", 61, 300, PAD_LEFT, false, 3, 56, 300},
      {"slow left from 61 stops at 59", 61, 300, PAD_LEFT, true, 3, 59, 300},
      {"right from 529 stops at 534", 529, 300, PAD_RIGHT, false, 3, 534, 300},
      {"up and down cancel", 300, 100, PAD_UP | PAD_DOWN, false, 4, 300, 100},
      {"at 18 only down applies", 300, 18, PAD_UP | PAD_DOWN, false, 1, 300, 23},
      {"left and right cancel", 300, 100, PAD_LEFT | PAD_RIGHT, false, 4, 300, 100},
      {"diagonals are not normalised", 300, 300, PAD_UP | PAD_LEFT, false, 2, 290, 290},
      {"slow diagonal", 300, 300, PAD_DOWN | PAD_RIGHT | PAD_BUTTON2, false, 2, 304, 304},
      {"no input, no movement", 300, 300, 0, false, 5, 300, 300},
  };
  // Only the position is set per case; tilt and other state carry over from the previous case, and
  // the expected positions do not depend on them.
  for (const MoveCase& c : cases) {
    PlayerX = c.x;
    PlayerY = c.y;
    // Left Shift is passed as a held key beside the pad bits, so slow mode is reached without
    // PAD_BUTTON2.
    if (c.shift)
      HoldInput(c.pad, {KEY_LSHIFT});
    else
      HoldInput(c.pad);
    for (int f = 0; f < c.frames; ++f) RunFrame(UpdatePlayer);
    EXPECT_EQ(PlayerX, c.endX) << c.what;
    EXPECT_EQ(PlayerY, c.endY) << c.what;
  }
}

// With PLAYER_ACTIVE cleared, neither the held steering nor the banking applies.
TEST_F(ShipTest, InactiveShipDoesNotMove) {
  PlayerRecord.i[PLAYER_ACTIVE] = 0;
  ShipTilt = 44;
  HoldInput(PAD_UP | PAD_LEFT);
  RunFrame(UpdatePlayer);
  // 290, 370 is where InitPlayer places the ship during the fixture's set-up, so nothing moved.
  EXPECT_EQ(PlayerX, 290.0f);
  EXPECT_EQ(PlayerY, 370.0f);
  EXPECT_EQ(ShipTilt, 44);
}

struct TiltCase {
  const char* what;
  int start, pad, frames, end;
};

// The cases show two speeds. Settling toward level takes steps of 8: 4 + 8 × 5 = 44 and 86 − 8 × 5
// = 46. A held direction takes steps of 2 and saturates at 4 and 86, so 44 reaches 4 after 20
// frames. Both directions held cancel, except at full left, where 4 still climbs to 6.
TEST_F(ShipTest, BankingSettlesAndSaturates) {
  const TiltCase cases[] = {
      {"level from the right stays 46", 46, 0, 5, 46},
      {"level from the left stays 42", 42, 0, 5, 42},
      {"levels out from full left at 44", 4, 0, 5, 44},
      {"one frame from full left", 4, 0, 1, 12},
      {"levels out from full right at 46", 86, 0, 5, 46},
      {"left banks down by 2 to 4", 44, PAD_LEFT, 25, 4},
      {"right banks up by 2 to 86", 44, PAD_RIGHT, 25, 86},
      {"right steps up by 2", 44, PAD_RIGHT, 1, 46},
      {"both held keep it still", 50, PAD_LEFT | PAD_RIGHT, 3, 50},
      {"both held at full left climb", 4, PAD_LEFT | PAD_RIGHT, 1, 6},
  };
  for (const TiltCase& c : cases) {
    ShipTilt = c.start;
    // 25 frames of steering left at 5 per frame end at 175, well inside the side limits.
    PlayerX = 300;
    HoldInput(c.pad);
    for (int f = 0; f < c.frames; ++f) RunFrame(UpdatePlayer);
    EXPECT_EQ(ShipTilt, c.end) << c.what;
  }
}

// The cases fit frame = tilt / 10 with integer division: 4 gives 0, 19 gives 1, 20 gives 2, 44 and
// 46 give 4, and 86 gives 8.
TEST_F(ShipTest, DrawsTheBankingFrameAndSpinningMarker) {
  const char* frames[9] = {"media\\自ケシ\\0.bmp", "media\\自ケシ\\1.bmp", "media\\自ケシ\\2.bmp",
                           "media\\自ケシ\\3.bmp", "media\\自ケシ\\4.bmp", "media\\自ケシ\\5.bmp",
                           "media\\自ケシ\\6.bmp", "media\\自ケシ\\7.bmp", "media\\自ケシ\\8.bmp"};
  StartRecording({frames[0], frames[1], frames[2], frames[3], frames[4], frames[5], frames[6],
                  frames[7], frames[8], "media\\当たり判定.bmp"});
  const int marker = AssetImage("media\\当たり判定.bmp");
  // A ship out of play still draws but keeps its tilt, so any tilt can be shown.
  PlayerRecord.i[PLAYER_ACTIVE] = 0;
  // The fractional position shows that draw coordinates are truncated rather than rounded: 290.9
  // is drawn at 290.
  PlayerX = 290.9f;
  PlayerY = 370.6f;
  const struct {
    int tilt, frame, frameCount;
  } cases[] = {{4, 0, 0}, {19, 1, 35}, {20, 2, 36}, {44, 4, 40}, {46, 4, 77}, {86, 8, 1000}};
  for (const auto& c : cases) {
    ShipTilt = c.tilt;
    FrameCount = c.frameCount;
    PlayerRecord.i[PLAYER_ALPHA] = 255;
    headless::ClearCallLog();
    // UpdatePlayer is called directly rather than through RunFrame, so FrameCount keeps the case's
    // value for the marker angle.
    PumpMessages();
    UpdatePlayer();
    const std::vector<std::string> draws = Calls("DrawImageRotated");
    // Each frame makes exactly two draws: the banking frame at scale 0.8, then the marker at scale
    // 1.0.
    ASSERT_EQ(draws.size(), 2u) << c.tilt;
    EXPECT_EQ(draws[0], RotatedLine(290, 370, 0.8, 0, AssetImage(frames[c.frame]), 0)) << c.tilt;
    // The marker turns by FrameCount % 36 whole radians.
    EXPECT_EQ(draws[1], RotatedLine(290, 370, 1.0, c.frameCount % 36, marker, 0)) << c.tilt;
    // The ship is drawn in blend mode 1 at its PLAYER_ALPHA, and the blend is then put back to
    // mode 0 at 100.
    const std::vector<std::string> blends = Calls("SetBlend");
    ASSERT_EQ(blends.size(), 2u);
    EXPECT_EQ(blends[0], "1 255");
    EXPECT_EQ(blends[1], "0 100");
  }
}

struct HitGapCase {
  int gapMs;
  int livesLost;
};

// A second hit exactly 2500 ms after the first is still dropped, while 2501 ms counts. Each
// counted hit costs one life and adds one to BossDamage.
TEST_F(ShipTest, SecondHitCountsOnlyAfterTheGracePeriod) {
  const HitGapCase cases[] = {{2400, 1}, {2500, 1}, {2501, 2}, {2600, 2}};
  for (const HitGapCase& c : cases) {
    Lives = 15;
    // Moving the clock 5000 ms first puts each case's opening hit beyond the grace period of the
    // previous case's hits, so it always counts.
    headless::AdvanceClock(5000);
    PlayerHitFlag = 1;
    RunFrame(UpdatePlayer);
    EXPECT_EQ(PlayerHitFlag, 0);
    headless::AdvanceClock(c.gapMs);
    PlayerHitFlag = 1;
    RunFrame(UpdatePlayer);
    EXPECT_EQ(PlayerHitFlag, 0) << "a dropped hit still clears the flag";
    EXPECT_EQ(Lives, 15 - c.livesLost) << c.gapMs << " ms apart";
    EXPECT_EQ(BossDamage, c.livesLost) << c.gapMs << " ms apart";
    BossDamage = 0;
  }
}

TEST_F(ShipTest, CountedHitCostsAShipEmptiesTheGaugeAndFlashesRed) {
  StartRecording();
  const int red = MakeColour(255, 0, 0);
  const int hitSound = AssetSound("media\\slash01.wav");
  Lives = 0;
  ScoreGauge = 300.0f;
  BossDamage = 2;
  PlayerHitFlag = 1;
  headless::ClearCallLog();
  RunFrame(UpdatePlayer);
  // A counted hit at zero lives still subtracts, so Lives goes negative.
  EXPECT_EQ(Lives, -1);
  EXPECT_EQ(ScoreGauge, 0.0f);
  EXPECT_EQ(BossDamage, 3);
  EXPECT_EQ(LastHitMs, NowMs());
  // The flash is drawn after the ship, translucent, over the play field only.
  std::vector<std::string> seen;
  for (const std::string& line : headless::CallLog())
    for (const char* name : {"DrawImageRotated ", "SetBlend ", "DrawBox ", "PlaySound "})
      if (line.rfind(name, 0) == 0) seen.push_back(line);
  // The eight calls are the ship's two draws inside their blend pair, the hit sound, then the red
  // box inside its own blend pair at 80.
  ASSERT_EQ(seen.size(), 8u);
  EXPECT_EQ(seen[0], "SetBlend 1 255");
  EXPECT_EQ(seen[1].rfind("DrawImageRotated ", 0), 0u);
  EXPECT_EQ(seen[2].rfind("DrawImageRotated ", 0), 0u);
  EXPECT_EQ(seen[3], "SetBlend 0 100");
  EXPECT_EQ(seen[4], "PlaySound " + std::to_string(hitSound) + " 1 1");
  EXPECT_EQ(seen[5], "SetBlend 1 80");
  EXPECT_EQ(seen[6], "DrawBox 50 0 530 480 " + std::to_string(red) + " 1");
  EXPECT_EQ(seen[7], "SetBlend 0 100");
}

TEST_F(ShipTest, IgnoredHitsLeaveEverythingButTheFlag) {
  StartRecording();
  // Within the grace period, and a ship out of play.
  for (int active : {1, 0}) {
    PlayerRecord.i[PLAYER_ACTIVE] = active;
    // The active case is blocked only by the grace period, since its last hit was 1000 ms ago. The
    // inactive case has LastHitMs 0 with the clock past 10000 ms, so only the inactive state
    // blocks it.
    LastHitMs = active ? NowMs() - 1000 : 0;
    Lives = 7;
    ScoreGauge = 120.0f;
    PlayerHitFlag = 1;
    headless::ClearCallLog();
    RunFrame(UpdatePlayer);
    EXPECT_EQ(PlayerHitFlag, 0);
    EXPECT_EQ(Lives, 7);
    EXPECT_EQ(ScoreGauge, 120.0f);
    EXPECT_EQ(CountCalls("DrawBox"), 0);
    EXPECT_EQ(CountCalls("PlaySound"), 0);
  }
}

TEST_F(ShipTest, GracePeriodSurvivesTheMillisecondCounterWrapping) {
  // The counter is 31 bits: a hit just before it wraps, then hits 2400 and
  // 2600 ms later, after the wrap.
  headless::Config config;
  // INT_MAX − 1000 + 2000 = 2^31 + 999, which the 31-bit counter reads as 999.
  config.startMs = INT_MAX - 1000;
  StartHeadless(config);
  HoldInput(0);
  Lives = 15;
  PlayerHitFlag = 1;
  RunFrame(UpdatePlayer);
  ASSERT_EQ(Lives, 14);
  ASSERT_EQ(LastHitMs, INT_MAX - 1000);
  headless::AdvanceClock(2000);
  ASSERT_EQ(NowMs(), 999);  // wrapped
  RunFrame(UpdatePlayer);
  // 999 % 120 = 39 is below 50, so the blink has alpha 180.
  EXPECT_EQ(PlayerRecord.i[PLAYER_ALPHA], 180) << "999 % 120 < 50: still blinking";
  headless::AdvanceClock(400);
  PlayerHitFlag = 1;
  RunFrame(UpdatePlayer);
  // 2000 + 400 ms have passed since the hit, which is inside the 2500 ms grace period. The next
  // step reaches 2600 ms, so that hit counts.
  EXPECT_EQ(Lives, 14) << "2400 ms after the last hit";
  headless::AdvanceClock(200);
  PlayerHitFlag = 1;
  RunFrame(UpdatePlayer);
  EXPECT_EQ(Lives, 13);
}

// From the cases, for 2200 ms after a hit the alpha is 180 whenever NowMs() % 120 < 50, and 255
// otherwise. For example, 12049 gives 49 and so 180, and 12050 gives 50 and so 255. At offset
// 2199, 14199 % 120 = 39 still gives 180. From 2200 on it stays 255.
TEST_F(ShipTest, BlinksFor2200MsAfterAHit) {
  // Hit at 12000 ms (a multiple of 120); alpha is chosen at the end of each frame.
  headless::AdvanceClock(12000 - NowMs());
  ASSERT_EQ(NowMs(), 12000);
  PlayerHitFlag = 1;
  RunFrame(UpdatePlayer);
  EXPECT_EQ(PlayerRecord.i[PLAYER_ALPHA], 180);
  const struct {
    int offset, alpha;
  } cases[] = {{49, 180}, {50, 255}, {119, 255}, {120, 180}, {2199, 180}, {2200, 255}, {2210, 255}};
  // now holds the offset already reached, so each AdvanceClock gets only the difference.
  int now = 0;
  for (const auto& c : cases) {
    headless::AdvanceClock(c.offset - now);
    now = c.offset;
    RunFrame(UpdatePlayer);
    EXPECT_EQ(PlayerRecord.i[PLAYER_ALPHA], c.alpha) << c.offset << " ms after the hit";
  }
  // The next frame draws the ship with that alpha.
  headless::AdvanceClock(2 * 1000);
  // StartRecording restarts the platform at the current clock and keeps the player state; by now
  // 4210 ms have passed since the hit, so the blink is over.
  StartRecording();
  PlayerRecord.i[PLAYER_ALPHA] = 180;
  RunFrame(UpdatePlayer);
  ASSERT_FALSE(Calls("SetBlend").empty());
  EXPECT_EQ(Calls("SetBlend")[0], "1 180");
  EXPECT_EQ(PlayerRecord.i[PLAYER_ALPHA], 255);
}

// LastHitMs survives InitPlayer, so a hit shortly before a new game still holds the next one to
// the grace period.
TEST_F(ShipTest, InitPlayerStartsAGameButKeepsTheLastHitTime) {
  PlayerX = 100;
  PlayerY = 100;
  ShipTilt = 86;
  Lives = 3;
  LastHitMs = 4321;
  PlayerRecord.i[PLAYER_ALPHA] = 180;
  PlayerShots[3].i[SHOT_POWER] = 1;
  ItemActive[7] = 1;
  ItemHoming[7] = 30;
  InitPlayer();
  EXPECT_EQ(PlayerX, 290.0f);
  EXPECT_EQ(PlayerY, 370.0f);
  EXPECT_EQ(ShipTilt, 4);
  EXPECT_EQ(Lives, 15);
  EXPECT_EQ(PlayerRecord.i[PLAYER_ACTIVE], 1);
  EXPECT_EQ(PlayerRecord.i[PLAYER_ALPHA], 255);
  EXPECT_EQ(PlayerRecord.i[REC_WIDTH], 1);
  EXPECT_EQ(PlayerRecord.i[REC_HEIGHT], 1);
  EXPECT_EQ(LastHitMs, 4321);
  EXPECT_EQ(PlayerShots[3].i[SHOT_POWER], 0);
  EXPECT_EQ(ItemActive[7], 0);
  EXPECT_EQ(ItemHoming[7], 0);
}

}  // namespace
