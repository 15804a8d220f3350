/*
 * Tests the stage-clear tally, which works through shared globals: each RunClearTally call
 * advances ClearTimer, draws the window, works out ClearBonus from the items, BossTimeLimit and
 * BossDamage, pays it into Score in BonusStep slices and, at 800, spends the items. SetUp resets
 * every global the tally reads, so no case sees what an earlier one left. RunTallyFrom keeps
 * FrameCount equal to the counter, so the timing checks hold whichever of the two the tally reads.
 */
#include "stage/clear_tally.h"

#include "stage/stage_fixture.h"

namespace {

class ClearTallyTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    FrameCount = 0;
    Score = 0;
    ClearTimer = 3000;
    ItemCount10 = ItemCount100 = ItemCount500 = 0;
    // -1 means no boss line: DrawBossLine then draws nothing.
    BossTimeLimit = -1;
    BossDamage = 0;
    ClearBonus = 0;
    BonusStep = 0;
  }
  // Runs the tally from counter `from` to its end, FrameCount equal to the
  // counter. Returns how many times the item sound played.
  int RunTallyFrom(int from) {
    const std::string itemGet = Line("PlaySound %d 1 1", Sound("media\\Itemget.wav"));
    int sounds = 0;
    ClearTimer = from;
    FrameCount = from;
    // 800 is where the tally stops; later calls leave the counter and the screen alone.
    for (int frame = from; frame < 800; ++frame) {
      headless::ClearCallLog();
      RunClearTally();
      sounds += Count(itemGet);
      FrameCount += 1;
    }
    return sounds;
  }
};

struct BonusCase {
  const char* what;
  int items10, items100, timeLimit, damage;
  int bonus, paid;
};

// The bonus is item points x time / (damage + 1) / 10, paid at bonus / 50 a
// frame over the 69 frames 601..669.
TEST_F(ClearTallyTest, BonusIsComputedAndPaidStepByStep) {
  // Worked examples: 10 hundred-point items are 1000 points, times 100 seconds, divided by 1 and
  // by 10, give 10000. With 149 the step is 149 / 50 = 2, so 69 frames pay 138 and 11 stay in
  // ClearBonus.
  const BonusCase cases[] = {
      {"below 50 is never paid", 4, 0, 10, 0, 40, 0},
      {"99 pays 69", 99, 0, 1, 0, 99, 69},
      {"time 0", 0, 10, 0, 0, 0, 0},
      {"damage 0 divides by 1", 0, 10, 100, 0, 10000, 10000},
      {"one hit halves", 0, 10, 100, 1, 5000, 5000},
      {"three hits quarter", 0, 10, 100, 3, 2500, 2500},
      {"a step of 2 leaves 11 unpaid", 149, 0, 1, 0, 149, 138},
  };
  for (const BonusCase& c : cases) {
    SCOPED_TRACE(c.what);
    Score = 0;
    ItemCount10 = c.items10;
    ItemCount100 = c.items100;
    ItemCount500 = 0;
    BossTimeLimit = c.timeLimit;
    BossDamage = c.damage;
    // -1 shows that the tally sets both values itself rather than leaving them as they were.
    ClearBonus = -1;
    BonusStep = -1;
    // The counters before the bonus frames play no part in it.
    ClearTimer = 360;
    for (int frame = 360; frame < 370; ++frame) RunClearTally();
    EXPECT_EQ(ClearBonus, c.bonus);
    for (int frame = 370; frame < 700; ++frame) RunClearTally();
    const int paid = c.bonus < c.paid ? c.bonus : c.paid;
    EXPECT_EQ(Score, paid);
    EXPECT_EQ(ClearBonus, c.bonus - paid);
    EXPECT_EQ(BonusStep, c.bonus / 50);
  }
}

TEST_F(ClearTallyTest, SoundPlaysEverySecondFrameOfThePaymentEvenWhenNothingIsPaid) {
  ItemCount10 = 4;  // a bonus of 40
  BossTimeLimit = 10;
  ClearBonus = 40;
  BonusStep = 0;
  EXPECT_EQ(RunTallyFrom(590), 34);  // the even frames 602..668
  EXPECT_EQ(Score, 0);
}

TEST_F(ClearTallyTest, ClosingWindowSpendsTheItemsAndHidesTheBossLine) {
  ItemCount10 = 3;
  ItemCount100 = 2;
  ItemCount500 = 1;
  BossTimeLimit = 40;
  RunTallyFrom(690);
  EXPECT_EQ(ClearTimer, 800);
  EXPECT_EQ(ItemCount10 + ItemCount100 + ItemCount500, 0);
  EXPECT_EQ(BossTimeLimit, -1);

  // Idle: nothing drawn, nothing counted.
  headless::ClearCallLog();
  RunClearTally();
  EXPECT_EQ(ClearTimer, 800);
  EXPECT_TRUE(DrawCalls().empty());
}

TEST_F(ClearTallyTest, WindowOpensWithoutTextThenShowsTheItemList) {
  // The box is centred on y = 240: 240 - 75 = 165 and 240 + 75 = 315.
  ClearTimer = 50;  // half open: h = 75
  RunClearTally();
  EXPECT_EQ(Count(Line("DrawBox 80 165 500 315 %d 1", MakeColour(0, 30, 20))), 1);
  EXPECT_TRUE(CallLines("DrawTextF").empty());
  EXPECT_EQ(CallLines("DrawLine").size(), 60u);

  ItemCount10 = 12;
  ItemCount100 = 3;
  ItemCount500 = 2;
  ClearTimer = 240;
  headless::ClearCallLog();
  RunClearTally();
  const int white = MakeColour(255, 255, 255);
  // The total is 12 x 10 + 3 x 100 + 2 x 500 = 1420.
  const std::vector<std::string> expected = {
      Line("DrawTextF 90 91 %d ＳＴＡＧＥ　ＣＬＥＡＲ！！\t", white),
      Line("DrawTextF 160 128 %d ×%10d=%11d", white, 12, 120),
      Line("DrawTextF 160 195 %d ×%10d=%11d", white, 3, 300),
      Line("DrawTextF 160 263 %d ×%10d=%11d", white, 2, 1000),
      Line("DrawTextF 160 326 %d Total%19d", white, 1420),
  };
  EXPECT_EQ(CallLines("DrawTextF"), expected);
}

TEST_F(ClearTallyTest, BossLineShowsDamageAndTimeWithAShadow) {
  BossTimeLimit = -1;
  DrawBossLine();
  EXPECT_TRUE(DrawCalls().empty());

  BossTimeLimit = 7;
  BossDamage = 2;
  DrawBossLine();
  const char* text = "Damage: 2　　　　　 Time limit:007";
  const int grey = MakeColour(130, 130, 130);
  // Order matters: the grey copies two pixels to either side come first and the white text is
  // drawn over them.
  const std::vector<std::string> expected = {
      Line("DrawTextF 53 -2 %d %s", grey, text),
      Line("DrawTextF 57 -2 %d %s", grey, text),
      Line("DrawTextF 55 -2 %d %s", MakeColour(255, 255, 255), text),
  };
  EXPECT_EQ(DrawCalls(), expected);
}

}  // namespace
