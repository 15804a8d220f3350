// Text: a Japanese-capable face, sizes that change the glyphs, TAB drawn as
// blank, printf formats, and top-left anchoring with negative y.
#include <cstdarg>

#include "support/headless_fixture.h"

namespace {

using TextTest = HeadlessTest;

// Bounding box of the non-black pixels: {x0, y0, x1, y1}, x1/y1 exclusive; all 0 if none.
std::array<int, 4> InkBox() {
  const std::vector<uint32_t> px = headless::ReadBackBuffer();
  int x0 = 640, y0 = 480, x1 = 0, y1 = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      if (px[static_cast<size_t>(y) * 640 + x] != 0xFF000000u) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x + 1);
        y1 = std::max(y1, y + 1);
      }
  if (x1 == 0) return {0, 0, 0, 0};
  return {x0, y0, x1, y1};
}

TEST_F(TextTest, JapaneseGlyphsAreDrawnAndGrowWithTheSize) {
  int width[2] = {};
  const int sizes[2] = {18, 80};
  for (int i = 0; i < 2; ++i) {
    ClearScreen();
    SetFontSize(sizes[i]);
    DrawText(100, 100, "クリア。×÷", -1);
    const auto box = InkBox();
    ASSERT_GT(box[2], box[0]) << "nothing drawn at size " << sizes[i];
    EXPECT_GE(box[0], 100);
    EXPECT_GE(box[1], 100);
    width[i] = box[2] - box[0];
  }
  EXPECT_GT(width[1], width[0] * 3);
}

TEST_F(TextTest, TabIsBlankSpaceNotABox) {
  SetFontSize(25);
  DrawText(10, 10, "A\t", -1);
  const auto withTab = InkBox();
  ClearScreen();
  DrawText(10, 10, "A ", -1);
  EXPECT_EQ(InkBox(), withTab);
  ClearScreen();
  DrawText(10, 10, "\t", -1);
  EXPECT_EQ(InkBox(), (std::array<int, 4>{0, 0, 0, 0}));
}

TEST_F(TextTest, FormattedTextMatchesThePlainDraw) {
  SetFontSize(30);
  DrawTextF(0, -2, -1, "Damage:%2d　　Time limit:%03d %013d", 3, 45, 1234);
  const std::vector<uint32_t> formatted = headless::ReadBackBuffer();
  ClearScreen();
  DrawText(0, -2, "Damage: 3　　Time limit:045 0000000001234", -1);
  EXPECT_EQ(headless::ReadBackBuffer(), formatted);
  // The anchor is the top-left corner, also above the screen's top edge.
  const int topAtMinus2 = InkBox()[1];
  ClearScreen();
  DrawText(0, 10, "Damage: 3", -1);
  EXPECT_EQ(InkBox()[1], topAtMinus2 + 12);
}

TEST_F(TextTest, TextTakesItsColourAndRepeatsFromTheCache) {
  SetFontSize(25);
  DrawText(10, 10, "■", MakeColour(0, 0, 255));
  const std::vector<uint32_t> first = headless::ReadBackBuffer();
  bool blue = false;
  for (uint32_t p : first) blue |= p == 0xFF0000FFu;
  EXPECT_TRUE(blue);
  ClearScreen();
  for (int i = 0; i < 600; ++i) DrawTextF(10, 10, MakeColour(0, 0, 255), "%d", i);  // fills the cache
  ClearScreen();
  DrawText(10, 10, "■", MakeColour(0, 0, 255));
  EXPECT_EQ(headless::ReadBackBuffer(), first);
}

TEST_F(TextTest, LongTextIsCachedPerSize) {
  // Longer than a short string's inline room, drawn at two sizes in turn.
  const char* text = "HIGH SCORE 0001234567890";
  std::array<int, 4> boxes[3];
  const int sizes[3] = {16, 30, 16};
  for (int i = 0; i < 3; ++i) {
    ClearScreen();
    SetFontSize(sizes[i]);
    DrawText(5, 5, text, -1);
    boxes[i] = InkBox();
    ASSERT_GT(boxes[i][2], boxes[i][0]) << "nothing drawn at size " << sizes[i];
  }
  EXPECT_GT(boxes[1][2] - boxes[1][0], boxes[0][2] - boxes[0][0]);
  EXPECT_EQ(boxes[2], boxes[0]);
  // A text that only shares a prefix is its own entry.
  ClearScreen();
  DrawText(5, 5, "HIGH SCORE", -1);
  EXPECT_LT(InkBox()[2], boxes[0][2]);
}

}  // namespace
