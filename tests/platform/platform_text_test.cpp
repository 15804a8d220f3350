// Text: a Japanese-capable face, sizes that change the glyphs, TAB drawn as
// blank, printf formats, and top-left anchoring with negative y.
#include <unistd.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/platform_internal.h"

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

// A font that does not load leaves every text blank: the player is told
// once, however many sizes and frames ask for it, and again for another
// font that fails; the game draws on.
TEST_F(TextTest, AFontThatDoesNotLoadIsToldOnce) {
  const std::string broken = ::testing::TempDir() + "qv-not-a-font-" + std::to_string(::getpid()) + ".ttf";
  std::FILE* f = std::fopen(broken.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("not a font", f);
  std::fclose(f);
  ::testing::internal::CaptureStderr();
  const std::string before = qvp::UseFontFile(broken);
  for (int frame = 0; frame < 3; ++frame)
    for (int size : {16, 24, 30}) {
      SetFontSize(size);
      DrawText(10, 10, "スコア", -1);
      DrawTextF(10, 40, -1, "%d", frame);
    }
  const std::string brokenSaid = ::testing::internal::GetCapturedStderr();
  const auto box = InkBox();
  // With no font at all, one line too; nothing about the font the game
  // found itself, which draws.
  ::testing::internal::CaptureStderr();
  qvp::UseFontFile("");
  for (int size : {16, 24}) {
    SetFontSize(size);
    DrawText(10, 10, "スコア", -1);
  }
  qvp::UseFontFile(before);
  DrawText(10, 10, "スコア", -1);
  const std::string noneSaid = ::testing::internal::GetCapturedStderr();
  std::remove(broken.c_str());

  EXPECT_EQ(box[2], 0) << "a text was drawn without a font";
  EXPECT_EQ(std::count(brokenSaid.begin(), brokenSaid.end(), '\n'), 1) << brokenSaid;
  EXPECT_NE(brokenSaid.find(broken), std::string::npos) << brokenSaid;
  EXPECT_EQ(std::count(noneSaid.begin(), noneSaid.end(), '\n'), 1) << noneSaid;
  EXPECT_NE(InkBox()[2], 0) << "the game's own font draws again";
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

// The changing numbers come from a glyph table per size; what it draws must
// be the very pixels of the string rendered whole, in every colour and
// opacity, at the sizes the screens use.
class GlyphTableTest : public TextTest {
 protected:
  void TearDown() override {
    qvp::UseGlyphTables(true);
    SetBlend(0, 0);
    TextTest::TearDown();
  }
  // The back buffer after drawing `text` over a grey field, with the glyph
  // tables on or off.
  std::vector<uint32_t> Drawn(const char* text, bool tables, int colour, int opacity) {
    qvp::UseGlyphTables(tables);
    SetBlend(0, 0);
    ClearScreen();
    DrawBox(0, 0, 640, 480, MakeColour(90, 60, 30), 1);
    SetBlend(opacity < 255 ? 1 : 0, opacity);
    DrawText(3, -2, text, colour);
    return headless::ReadBackBuffer();
  }
};

TEST_F(GlyphTableTest, NumbersMatchTheWholeStringPixelForPixel) {
  const char* texts[] = {
      "0000001234567", "9876543210", "59.94fps", "Damage: 7　　　　　 Time limit:045",
      "×         0=          0", "Total             123456", "123456×90/(3+1)/10", "=2777760",
      "Score:8080", "1234+15000", "-42 %(x)/[y];", "ＳＴＡＧＥ　ＣＬＥＡＲ！！\t", "Item×Time÷(Damage+1)÷10",
  };
  const struct {
    int size, colour, opacity;
  } cases[] = {{25, -1, 255}, {18, MakeColour(0, 0, 0), 255}, {30, MakeColour(130, 130, 130), 160},
               {80, MakeColour(255, 40, 40), 255}, {16, -1, 90}};
  for (const auto& c : cases) {
    SetFontSize(c.size);
    for (const char* text : texts) {
      const size_t cached = qvp::TextStringsCached();
      const std::vector<uint32_t> fromTable = Drawn(text, true, c.colour, c.opacity);
      // Drawn from the table: the string itself was never rendered whole.
      EXPECT_EQ(qvp::TextStringsCached(), cached) << text << " at size " << c.size;
      const std::vector<uint32_t> whole = Drawn(text, false, c.colour, c.opacity);
      EXPECT_EQ(qvp::TextStringsCached(), cached + 1) << text << " at size " << c.size;
      size_t differ = 0, inked = 0;
      for (size_t i = 0; i < whole.size(); ++i) {
        differ += fromTable[i] != whole[i];
        inked += whole[i] != whole[0];
      }
      EXPECT_GT(inked, 0u) << text << " drew nothing at size " << c.size;
      EXPECT_EQ(differ, 0u) << text << " at size " << c.size;
    }
  }
}

TEST_F(GlyphTableTest, OtherCharactersStillRenderWhole) {
  SetFontSize(25);
  const size_t cached = qvp::TextStringsCached();
  DrawText(10, 10, "残り残機：3", -1);
  DrawTextF(10, 40, -1, "%d", 77);
  EXPECT_EQ(qvp::TextStringsCached(), cached + 1);
}

}  // namespace
