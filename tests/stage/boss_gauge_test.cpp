#include "stage/boss_gauge.h"

#include "stage/stage_fixture.h"

namespace {

class BossGaugeTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    FrameCount = 0;
  }
  static std::string RedOutline(int fill) {
    return Line("DrawBox 582 %d 628 468 %d 0", fill, MakeColour(255, 0, 0));
  }
  static std::string Core(int top) { return Line("DrawBox 603 %d 607 468 %d 1", top, MakeColour(80, 50, 50)); }
};

// Every boss at full hit points fills the gauge to y = 12.
TEST_F(BossGaugeTest, FullHitPointsReachTheTopForEveryBoss) {
  const struct {
    int hp, k;
  } bosses[] = {{700, 6514}, {2800, 1628}, {1850, 2464}, {1600, 2850}, {1500, 3040}, {5000, 912}};
  for (const auto& b : bosses) {
    SCOPED_TRACE(b.k);
    headless::ClearCallLog();
    DrawBossGauge(b.hp, 301, b.k);
    EXPECT_EQ(Count(Core(12)), 1);
    EXPECT_EQ(Count(RedOutline(12)), 1);
  }
}

// While filling, the facets and the red outline rise from the bottom but the
// ridges and the core already span the full height.
TEST_F(BossGaugeTest, FillRisesOverTheHundredFramesAfterTheFrame) {
  const struct {
    int n, fill;
  } cases[] = {{201, 463}, {250, 240}, {300, 12}, {301, 12}};  // 468 - (n - 200) x 0.01 x 455.98
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    headless::ClearCallLog();
    DrawBossGauge(700, c.n, 6514);
    EXPECT_EQ(Count(RedOutline(c.fill)), 1);
    EXPECT_EQ(Count(Core(12)), 1);
    for (const std::string& line : CallLines("DrawLine")) EXPECT_NE(line.find(" 12 "), std::string::npos) << line;
    // Every facet box starts at the fill level.
    int facets = 0;
    for (const std::string& box : CallLines("DrawBox")) {
      int x1, y1, x2, y2, colour, filled;
      ASSERT_EQ(sscanf(box.c_str(), "DrawBox %d %d %d %d %d %d", &x1, &y1, &x2, &y2, &colour, &filled), 6);
      if (!filled || colour == MakeColour(80, 50, 50) || colour == MakeColour(0, 0, 0)) continue;
      EXPECT_EQ(y1, c.fill) << box;
      ++facets;
    }
    EXPECT_EQ(facets, 6);
  }
}

TEST_F(BossGaugeTest, NothingWithoutHitPointsOrBeforeTheCounterStarts) {
  DrawBossGauge(0, 400, 6514);
  DrawBossGauge(700, 0, 6514);
  DrawBossGauge(-5, 50, 6514);
  EXPECT_TRUE(DrawCalls().empty());
}

TEST_F(BossGaugeTest, FrameIsDrawnLineByLineBeforeTheGauge) {
  const int white = MakeColour(255, 255, 255);
  DrawBossGauge(700, 1, 6514);
  const std::vector<std::string> first = {
      Line("DrawLine 580 10 580 19 %d 1", white),
      Line("DrawLine 578 8 579 8 %d 1", white),
  };
  EXPECT_EQ(DrawCalls(), first);

  // At 200 the whole frame is there and nothing of the cylinder yet.
  headless::ClearCallLog();
  DrawBossGauge(700, 200, 6514);
  EXPECT_TRUE(CallLines("DrawBox").empty());
  EXPECT_EQ(Count(Line("DrawLine 630 470 630 10 %d 1", white)), 1);
  EXPECT_EQ(Count(Line("DrawLine 578 472 632 472 %d 1", white)), 1);
  EXPECT_EQ(Count(Line("DrawLine 632 8 632 472 %d 1", white)), 1);
}

TEST_F(BossGaugeTest, OneHitPointStillShowsTheFrameAndOutline) {
  DrawBossGauge(1, 400, 6514);  // 0.65 pixels high
  EXPECT_EQ(Count(RedOutline(467)), 1);
  EXPECT_EQ(Count(Line("DrawBox 578 8 632 472 %d 0", MakeColour(255, 255, 255))), 1);
}

}  // namespace
