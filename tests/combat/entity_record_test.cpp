// The shared hit tests, angle helpers and pool reset.
#include "combat/entity_record.h"

#include <gtest/gtest.h>

#include <cmath>

#include "combat/effects.h"
#include "combat/enemy_bullets.h"
#include "player/items.h"
#include "player/player_shots.h"

namespace {

// Builds a zeroed record with only centre and size set; REC_ACTIVE stays 0, and the overlap cases
// below still expect hits, so the hit tests here read only position and size.
EntityRecord Box(float x, float y, int width, int height) {
  EntityRecord r{};
  r.f[REC_X] = x;
  r.f[REC_Y] = y;
  r.i[REC_WIDTH] = width;
  r.i[REC_HEIGHT] = height;
  return r;
}

struct OverlapCase {
  const char* what;
  EntityRecord a, b;
  int expected;
};

// Half sizes come from integer division of width and height, and edges are strict: boxes whose
// half sizes exactly add up to the centre distance only touch and score 0, so a 10 x 10 pair 10
// apart is 0 while 9.9 apart is 1.
TEST(BoxesOverlapTest, EdgesHalfSizesAndPoints) {
  const OverlapCase cases[] = {
      {"10x10 boxes 10 apart on x only touch", Box(100, 100, 10, 10), Box(110, 100, 10, 10), 0},
      {"10x10 boxes 9.9 apart on x overlap", Box(100, 100, 10, 10), Box(109.9f, 100, 10, 10), 1},
      {"10x10 boxes 10 apart on y only touch", Box(100, 100, 10, 10), Box(100, 90, 10, 10), 0},
      {"10x10 boxes 9.9 apart on y overlap", Box(100, 100, 10, 10), Box(100, 90.1f, 10, 10), 1},
      {"apart on x but level on y", Box(100, 100, 10, 10), Box(130, 100, 10, 10), 0},
      {"apart on y but level on x", Box(100, 100, 10, 10), Box(100, 130, 10, 10), 0},
      {"same centre", Box(100, 100, 10, 10), Box(100, 100, 10, 10), 1},
      // A 1 x 1 box has half size 0: a point that must lie strictly inside.
      {"1x1 point strictly inside", Box(104.5f, 100, 1, 1), Box(100, 100, 10, 10), 1},
      {"1x1 point on the right edge", Box(105, 100, 1, 1), Box(100, 100, 10, 10), 0},
      {"1x1 point on the top edge", Box(100, 95, 1, 1), Box(100, 100, 10, 10), 0},
      {"two 1x1 points at the same place", Box(100, 100, 1, 1), Box(100, 100, 1, 1), 0},
      // Width 7 gives half size 3 (half a pixel lost), width 10 gives 5: reach 8.
      {"odd width: 8 apart only touch", Box(100, 100, 7, 7), Box(108, 100, 10, 10), 0},
      {"odd width: 7.9 apart overlap", Box(100, 100, 7, 7), Box(107.9f, 100, 10, 10), 1},
      {"negative side, odd width", Box(100, 100, 7, 7), Box(92, 100, 10, 10), 0},
  };
  // Each case runs in both argument orders, so any asymmetry in the edge comparisons shows up as a
  // failure on the swapped line.
  for (const OverlapCase& c : cases) {
    EXPECT_EQ(BoxesOverlap(c.a, c.b), c.expected) << c.what;
    EXPECT_EQ(BoxesOverlap(c.b, c.a), c.expected) << c.what << " (arguments swapped)";
  }
}

TEST(BoxesOverlapTest, EdgesAreRoundedToFloat) {
  // Near 2^24 floats are 2 apart: a's right edge 16777216 + 1 rounds to
  // 16777216, which only touches b's left edge 16777218 - 2. Worked exactly,
  // the boxes would overlap by a pixel.
  const EntityRecord a = Box(16777216.0f, 0, 2, 10);
  const EntityRecord b = Box(16777218.0f, 0, 4, 10);
  EXPECT_EQ(BoxesOverlap(a, b), 0);
  EXPECT_EQ(BoxesOverlap(b, a), 0);
  // Width 6 gives half size 3, and 16777218 - 3 = 16777215 is still representable below 2^24, so
  // this left edge sits inside a's rounded right edge and the pair overlaps.
  const EntityRecord d = Box(16777218.0f, 0, 6, 10);  // left edge 16777215
  EXPECT_EQ(BoxesOverlap(a, d), 1);
}

struct PointCase {
  const char* what;
  float px, py;
  int expected;
};

TEST(PointInBoxTest, StrictInsideOnly) {
  // Width 21 loses its odd pixel to integer division (half 10), so the left and right edges are 90
  // and 110, and 90.01 is the nearest tested x that still counts as inside.
  const EntityRecord box = Box(100, 200, 21, 10);  // half sizes 10 and 5
  const PointCase cases[] = {
      {"centre", 100, 200, 1},         {"just inside left", 90.01f, 200, 1},
      {"left edge", 90, 200, 0},       {"right edge", 110, 200, 0},
      {"top edge", 100, 195, 0},       {"bottom edge", 100, 205, 0},
      {"just inside bottom", 100, 204.9f, 1}, {"outside corner", 111, 206, 0},
      {"inside on x, outside on y", 100, 250, 0},
  };
  for (const PointCase& c : cases) {
    EntityRecord point = Box(c.px, c.py, 500, 500);  // the point's own box is ignored
    EXPECT_EQ(PointInBox(box, point), c.expected) << c.what;
  }
}

// DegToRad is compared exactly against the double formula rounded once to float, so computing in
// float throughout would fail on the last bit.
TEST(AngleHelpersTest, DegreesAndSinglePrecisionTrig) {
  EXPECT_EQ(DegToRad(180.0f), static_cast<float>(3.141592653589793));
  EXPECT_EQ(DegToRad(90.0f), static_cast<float>(3.141592653589793 / 2));
  EXPECT_EQ(DegToRad(0.0f), 0.0f);
  EXPECT_EQ(DegToRad(-270.0f), static_cast<float>(-270.0 * 3.141592653589793 / 180.0));
  // Each result is the double result rounded once to float.
  for (float a : {0.0f, 0.5f, 1.0f, 2.5f, -3.0f, 100.0f}) {
    EXPECT_EQ(SinF(a), static_cast<float>(std::sin(static_cast<double>(a)))) << a;
    EXPECT_EQ(CosF(a), static_cast<float>(std::cos(static_cast<double>(a)))) << a;
  }
  EXPECT_EQ(Atan2F(1.0f, 0.0f), static_cast<float>(3.141592653589793 / 2));  // y first
  EXPECT_EQ(Atan2F(0.0f, -1.0f), static_cast<float>(3.141592653589793));
  // With both arguments zero the result is 0, as std::atan2 gives for positive zeros, rather than
  // a value that is not a number.
  EXPECT_EQ(Atan2F(0.0f, 0.0f), 0.0f);
}

TEST(ResetPoolsTest, FreesBulletsAndEffectsOnly) {
  // The comma operator sets both the whole box and an active value of 7, showing that any nonzero
  // flag is cleared, not just 1.
  for (EntityRecord& b : EnemyBullets) b = Box(1, 2, 30, 40), b.i[REC_ACTIVE] = 7;
  for (EntityRecord& d : DebrisParticles) d.i[REC_ACTIVE] = 5;
  for (EntityRecord& s : SmokePuffs) s.i[REC_ACTIVE] = 9;
  for (EntityRecord& s : PlayerShots) s.i[REC_ACTIVE] = 1;
  ItemActive[0] = 1;
  ItemActive[kItemCount - 1] = 1;

  ResetPools();

  for (const EntityRecord& b : EnemyBullets) {
    ASSERT_EQ(b.i[REC_ACTIVE], 0);
    // Every bullet comes back as 8 x 8 whatever its size was, while position and other fields keep
    // their old values.
    ASSERT_EQ(b.i[REC_WIDTH], 8);
    ASSERT_EQ(b.i[REC_HEIGHT], 8);
    ASSERT_EQ(b.f[REC_X], 1.0f);  // the rest of the record is left alone
  }
  for (const EntityRecord& d : DebrisParticles) ASSERT_EQ(d.i[REC_ACTIVE], 0);
  for (const EntityRecord& s : SmokePuffs) ASSERT_EQ(s.i[REC_ACTIVE], 0);
  for (const EntityRecord& s : PlayerShots) ASSERT_EQ(s.i[REC_ACTIVE], 1);
  EXPECT_EQ(ItemActive[0], 1);
  EXPECT_EQ(ItemActive[kItemCount - 1], 1);

  // These pools are globals and this plain test has no fixture teardown, so the shots and items it
  // left live are cleared here to keep later tests unaffected.
  for (EntityRecord& s : PlayerShots) s.i[REC_ACTIVE] = 0;
  ClearItems();
}

}  // namespace
