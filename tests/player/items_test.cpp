// Items: what each drop makes, attraction, homing and collection ranges,
// points and tallies, the pick-up sound, the pool's limits and the drawing.
#include "player/items.h"

#include <cmath>

#include "player/player_fixture.h"

namespace {

using ItemTest = PlayerTest;

// An item placed by hand at rest; the ship stays at (290, 370).
void PlaceItem(int slot, float x, float y, int kind, int homing = 0) {
  // Every per-slot field is written, so a slot reused across cases keeps no speed or homing
  // counter from an earlier case.
  ItemActive[slot] = 1;
  ItemKind[slot] = kind;
  ItemX[slot] = x;
  ItemY[slot] = y;
  ItemVx[slot] = 0.0f;
  ItemVy[slot] = 0.0f;
  ItemHoming[slot] = homing;
}

// Counts slots with ItemActive above 0, the same rule the pool uses, where any value of 0 or below
// is a free slot.
int ActiveItems() {
  int n = 0;
  for (int i = 0; i < kItemCount; ++i) n += ItemActive[i] > 0;
  return n;
}

TEST_F(ItemTest, DropValueChoosesTheItem) {
  StartRecording();
  // kNone means no item and no random draw at all; kFast covers values 1 to 100; kGentle covers
  // zero and negative values, which still make a small item.
  enum Speed { kNone, kFast, kGentle };
  const struct {
    int value;
    Speed speed;
    int kind;
  } cases[] = {{1, kFast, ITEM_SMALL},     {50, kFast, ITEM_SMALL},    {51, kFast, ITEM_MEDIUM},
               {100, kFast, ITEM_MEDIUM},  {101, kNone, 0},            {5000, kNone, 0},
               {0, kGentle, ITEM_SMALL},   {-7, kGentle, ITEM_SMALL}};
  // The items and the call log are cleared for each case, so the item count and the Rand count see
  // only this one drop.
  for (const auto& c : cases) {
    ClearItems();
    headless::ClearCallLog();
    DropItems(200, 150, c.value);
    if (c.speed == kNone) {
      EXPECT_EQ(ActiveItems(), 0) << c.value;
      EXPECT_EQ(CountCalls("Rand"), 0) << c.value << ": no launch angle drawn";
      continue;
    }
    ASSERT_EQ(ActiveItems(), 1) << c.value;
    // There is exactly one Rand draw, of 60, which is the 60-degree spread between 150 and 210
    // degrees.
    EXPECT_EQ(Calls("Rand"), std::vector<std::string>{"60"}) << c.value;
    EXPECT_EQ(ItemKind[0], c.kind) << c.value;
    EXPECT_EQ(ItemHoming[0], 0);
    EXPECT_EQ(ItemX[0], 200.0f);
    EXPECT_EQ(ItemY[0], 150.0f);
    // Launched 150..210 degrees: upward, at most 30 degrees off vertical.
    if (c.speed == kFast) {
      // For a speed of 6 at most 30 degrees off straight up, vy lies between -6 and -6 × 0.866 ≈
      // -5.196.
      EXPECT_LE(std::fabs(ItemVx[0]), 8 * 0.5f + 1e-5f) << c.value;
      EXPECT_LE(ItemVy[0], -6 * 0.8660f) << c.value;
      EXPECT_GE(ItemVy[0], -6.0f) << c.value;
    } else {
      // For the gentle launch, |vx| is at most 0.25 and vy lies between -1.4 and about -1.346
      // (-0.4 × 0.866 - 1).
      EXPECT_LE(std::fabs(ItemVx[0]), 0.5f * 0.5f + 1e-6f) << c.value;
      EXPECT_LE(ItemVy[0], -0.4f * 0.8660f - 1) << c.value;
      EXPECT_GE(ItemVy[0], -1.4f) << c.value;
    }
  }
}

TEST_F(ItemTest, DropsTakeTheFirstFreeSlotAndAreLostWhenNoneIsFree) {
  StartRecording();
  ItemActive[0] = 1;
  // Slot 1 holds -3 and so is free; slot 0 is taken, so DropItem must land in slot 1, not slot 2.
  ItemActive[1] = -3;  // anything <= 0 is free
  DropItem(100, 100);
  EXPECT_EQ(ItemActive[1], 1);
  EXPECT_EQ(ItemKind[1], ITEM_LARGE);

  // With the pool full, none of the three drops draws an angle and none overwrites a slot; each
  // stays MEDIUM at x 100.
  for (int i = 0; i < kItemCount; ++i) PlaceItem(i, 100, 100, ITEM_MEDIUM);
  headless::ClearCallLog();
  DropItems(300, 50, 10);
  DropItems(300, 50, 0);
  DropItem(300, 50);
  EXPECT_EQ(CountCalls("Rand"), 0);
  for (int i = 0; i < kItemCount; ++i) {
    ASSERT_EQ(ItemKind[i], ITEM_MEDIUM) << i;
    ASSERT_EQ(ItemX[i], 100.0f) << i;
  }
}

TEST_F(ItemTest, LargeItemSinksOnePixelAFrameFromTheStart) {
  DropItem(120, 100);
  // The large item starts with its pop speed, yet from the first update it moves exactly 1 pixel
  // down and never sideways.
  ASSERT_NE(ItemVy[0], 1.0f) << "launched with its pop speed";
  for (int f = 1; f <= 5; ++f) {
    RunFrame(UpdateItems);
    EXPECT_EQ(ItemX[0], 120.0f) << f;
    EXPECT_EQ(ItemY[0], 100.0f + f) << f;
  }
}

struct AttractCase {
  const char* what;
  int pad;
  bool shift;
};

TEST_F(ItemTest, OneFrameOfButton2BringsInEveryItemOnScreen) {
  const AttractCase cases[] = {{"button 2", PAD_BUTTON2, false}, {"Left Shift", 0, true}};
  for (const AttractCase& c : cases) {
    ClearItems();
    // Spread over the field, all beyond homing range of the ship at (290, 370).
    DropItems(60, 30, 10);
    DropItems(520, 60, 60);
    DropItems(100, 250, 0);
    DropItem(480, 200);
    if (c.shift)
      HoldInput(c.pad, {KEY_LSHIFT});
    else
      HoldInput(c.pad);
    RunFrame(UpdateItems);
    HoldInput(0);
    // Slot 4 appears after the pressed frame, and its counter must stay 0: only items present
    // during the press are marked.
    DropItems(300, 40, 10);  // dropped after the press: slot 4
    for (int frame = 2; frame <= 6; ++frame) {
      // Where each item's own speed takes it this frame (a large one sinks by 1).
      float moved[4];
      // moved[i] is the distance that plain motion alone would give: half of vx, all of vy, or a
      // 1-pixel sink for a large item.
      for (int i = 0; i < 4; ++i) {
        const bool large = ItemKind[i] == ITEM_LARGE;
        moved[i] = std::hypot(ItemX[i] + (large ? 0 : ItemVx[i] * 0.5f) - PlayerX,
                              ItemY[i] + (large ? 1 : ItemVy[i]) - PlayerY);
      }
      RunFrame(UpdateItems);
      for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(ItemActive[i], 1) << c.what;
        // The counter reads 15 + frame, that is 17 to 21 over frames 2 to 6. Motion stays the
        // plain fall up to 20 and becomes homing at 21.
        EXPECT_EQ(ItemHoming[i], 15 + frame) << c.what << " item " << i << " frame " << frame;
        const float after = std::hypot(ItemX[i] - PlayerX, ItemY[i] - PlayerY);
        if (frame == 6) {
          // Homing: 6 pixels straight at the ship plus the nudge, speeds dropped.
          EXPECT_LT(after, moved[i] - 5.9f) << c.what << " item " << i;
          EXPECT_GT(after, moved[i] - 6.8f) << c.what << " item " << i;
          EXPECT_EQ(ItemVx[i], 0.0f);
          EXPECT_EQ(ItemVy[i], 0.0f);
        } else {
          EXPECT_NEAR(after, moved[i], 1e-3) << c.what << " still falling, item " << i;
        }
      }
      EXPECT_EQ(ItemHoming[4], 0) << c.what << ": a later item is not attracted";
    }
  }
}

TEST_F(ItemTest, HomingStartsWithin80AndCollectionWithin30Pixels) {
  const struct {
    float dx, dy;
    int homing;
    bool collected;
  } cases[] = {
      {79, 79, 30, false},   {80, 79, 0, false},     {79, 80, 0, false},  {-79, -79, 30, false},
      {-80, 0, 0, false},    {79.9f, 0, 30, false},  {30, 0, 30, false},  {29, 29, 30, true},
      {-29.5f, 29, 30, true}, {0, -30, 30, false},   {0, 0, 30, true},
  };
  for (const auto& c : cases) {
    ClearItems();
    PlaceItem(0, PlayerX + c.dx, PlayerY + c.dy, ITEM_SMALL);
    RunFrame(UpdateItems);
    EXPECT_EQ(ItemHoming[0], c.homing) << c.dx << ", " << c.dy;
    EXPECT_EQ(ItemActive[0], c.collected ? 0 : 1) << c.dx << ", " << c.dy;
  }
}

TEST_F(ItemTest, CollectionPaysByKind) {
  const struct {
    int kind, points, small, medium, large;
  } cases[] = {{ITEM_SMALL, 10, 1, 0, 0}, {ITEM_MEDIUM, 100, 0, 1, 0}, {ITEM_LARGE, 500, 0, 0, 1}};
  for (const auto& c : cases) {
    // Each kind adds its own points (10, 100 or 500) and one tally, but the gauge gains 5 for
    // every kind, here from 40 to 45.
    Score = 1000;
    ScoreGauge = 40.0f;
    ItemCount10 = ItemCount100 = ItemCount500 = 0;
    PlaceItem(0, PlayerX + 10, PlayerY - 10, c.kind);
    RunFrame(UpdateItems);
    EXPECT_EQ(ItemActive[0], 0) << c.kind;
    EXPECT_EQ(Score, 1000 + c.points) << c.kind;
    EXPECT_EQ(ScoreGauge, 45.0f) << c.kind;
    EXPECT_EQ(ItemCount10, c.small) << c.kind;
    EXPECT_EQ(ItemCount100, c.medium) << c.kind;
    EXPECT_EQ(ItemCount500, c.large) << c.kind;
  }
}

TEST_F(ItemTest, PickUpSoundPlaysOncePerFrame) {
  StartRecording();
  const struct {
    int collected;
    int sounds;
  } cases[] = {{0, 0}, {1, 1}, {5, 1}};
  for (const auto& c : cases) {
    ClearItems();
    // Collected items go in slots 0, 3, 6 and so on, which leaves slot 1 for the far item. An
    // offset of i pixels keeps each one inside the 30-pixel box.
    for (int i = 0; i < c.collected; ++i) PlaceItem(i * 3, PlayerX + i, PlayerY, ITEM_SMALL);
    PlaceItem(1, 100, 40, ITEM_SMALL);  // far away
    headless::ClearCallLog();
    RunFrame(UpdateItems);
    EXPECT_EQ(ActiveItems(), 1) << c.collected;
    EXPECT_EQ(CountCalls("PlaySound"), c.sounds) << c.collected;
    // Whatever was collected, the last blend call is "0 100".
    EXPECT_EQ(Calls("SetBlend").back(), "0 100");
  }
}

TEST_F(ItemTest, FallingPast500FreesTheSlot) {
  // Attracted (counter 10 and 19, still falling) or not attracted at all.
  for (int homing : {0, 10, 19}) {
    ClearItems();
    // 497 + 4 = 501 is past 500, so the slot is freed. Counters 10 and 19 are still short of
    // homing, so these items fall like unmarked ones.
    PlaceItem(0, 100, 497, ITEM_SMALL, homing);
    ItemVy[0] = 4.0f;
    RunFrame(UpdateItems);
    EXPECT_EQ(ItemActive[0], 0) << homing;
    PlaceItem(0, 100, 496, ITEM_SMALL, homing);
    ItemVy[0] = 4.0f;
    RunFrame(UpdateItems);
    EXPECT_EQ(ItemActive[0], 1) << homing << ": 500 itself is still in";
  }
}

TEST_F(ItemTest, HomingItemOnTheShipStaysFinite) {
  // Whole-pixel positions equal to the ship's: no direction to head in.
  const float offsets[][2] = {{0, 0}, {0.4f, 0.7f}, {-0.0f, 0.99f}};
  for (const auto& o : offsets) {
    ClearItems();
    PlayerX = 290.0f;
    PlayerY = 370.0f;
    PlaceItem(0, PlayerX + o[0], PlayerY + o[1], ITEM_MEDIUM, 25);
    const int scoreBefore = Score;
    RunFrame(UpdateItems);
    EXPECT_TRUE(std::isfinite(ItemX[0])) << o[0] << ", " << o[1];
    EXPECT_TRUE(std::isfinite(ItemY[0])) << o[0] << ", " << o[1];
    EXPECT_EQ(ItemActive[0], 0) << "collected";
    EXPECT_EQ(Score, scoreBefore + 100);
  }
}

TEST_F(ItemTest, HomingMovesSixPixelsAtTheShipPlusTheNudge) {
  // The offset (-150, -200) gives d = 250 and a unit vector (0.6, 0.8). Six pixels along it is
  // (3.6, 4.8), plus 0.5 on each axis; the counter goes from 30 to 31.
  PlaceItem(0, PlayerX - 150, PlayerY - 200, ITEM_SMALL, 30);
  RunFrame(UpdateItems);
  // d = 250 along (150, 200): 3.6 and 4.8, then half a pixel toward the ship.
  EXPECT_FLOAT_EQ(ItemX[0], PlayerX - 150 + 3.6f + 0.5f);
  EXPECT_FLOAT_EQ(ItemY[0], PlayerY - 200 + 4.8f + 0.5f);
  EXPECT_EQ(ItemHoming[0], 31);
}

std::string FramePath(const char* folder, int number) {
  char buf[40];
  // Numbers are zero-padded to two digits, so 5 gives 05.png; the frames run from 1 to 36.
  std::snprintf(buf, sizeof buf, "media\\%s\\%02d.png", folder, number);
  return buf;
}

TEST_F(ItemTest, DrawsTheSpinFrameOfEachKind) {
  std::vector<std::string> pictures;
  for (const char* folder : {"Item10", "Item100"})
    for (int n = 1; n <= 36; ++n) pictures.push_back(FramePath(folder, n));
  StartRecording(pictures, {"media\\Sitem500.png"});
  auto small = [](int n) { return AssetImage(FramePath("Item10", n).c_str()); };
  auto medium = [](int n) { return AssetImage(FramePath("Item100", n).c_str()); };
  const double turn = DegToRad(300.0f);  // (75 % 90) x 4 degrees
  // Slot 3 at FrameCount 75: small frame k = (37 + 3) % 36 = 4, medium file
  // (25 - 3 + 2500) % 36 + 1 = 3, large cell 37 % 5 = 2.
  const struct {
    const char* what;
    int kind;
    float vx;
    int image;
    double angle;
  } cases[] = {
      {"small flying right", ITEM_SMALL, 1.0f, small(5), 0.0},
      {"small flying left spins back", ITEM_SMALL, -1.0f, small(32), 0.0},
      {"small at rest counts as left", ITEM_SMALL, 0.0f, small(32), 0.0},
      {"medium flying right", ITEM_MEDIUM, 1.0f, medium(3), turn},
      {"medium flying left turns back", ITEM_MEDIUM, -1.0f, medium(3), -turn},
      {"large", ITEM_LARGE, 0.0f, AssetStrip("media\\Sitem500.png")[2], 0.0},
  };
  for (const auto& c : cases) {
    ClearItems();
    PlaceItem(3, 100.7f, 60.2f, c.kind);
    // Only vx changes between the small cases: vx 1 gives file k + 1 = 5, and any vx of 0 or below
    // gives 36 - k = 32.
    ItemVx[3] = c.vx;
    FrameCount = 75;
    headless::ClearCallLog();
    PumpMessages();
    UpdateItems();
    // UpdateItems draws as well as moves. Exactly one rotated draw must come out, at the truncated
    // placed position (100, 60) and scale 1, even with vx set to 1.
    const std::vector<std::string> draws = Calls("DrawImageRotated");
    ASSERT_EQ(draws.size(), 1u) << c.what;
    EXPECT_EQ(draws[0], RotatedLine(100, 60, 1.0, c.angle, c.image, 0)) << c.what;
  }
}

}  // namespace
