// Drawing rules the game's screens rely on: box edges, blend clamping,
// colour -1, transparency of PNG and BMP pictures, the persistent back
// buffer, and the centre, turn, mirror and scale of rotated pictures.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "platform/platform_draw_pixels.h"
#include "platform/platform_internal.h"
#include "play/bots.h"
#include "play/play_harness.h"
#include "support/headless_fixture.h"
#include "play/test_media.h"

namespace {

constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

uint32_t Pixel(int x, int y) { return headless::ReadBackBuffer()[static_cast<size_t>(y) * 640 + x]; }

int Channel(uint32_t argb, int shift) { return static_cast<int>((argb >> shift) & 0xFF); }

class DrawTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    headless::Config config;
    config.mediaRoot = media_.Root();
    StartHeadless(config);
  }
  // Loads a picture written into the test's media folder.
  ImageHandle Png(const std::string& name, int w, int h, const std::vector<uint32_t>& px) {
    EXPECT_TRUE(media_.WritePng(name, w, h, px));
    return LoadImage(name.c_str());
  }
  ImageHandle Bmp(const std::string& name, int w, int h, const std::vector<uint32_t>& px) {
    EXPECT_TRUE(media_.WriteBmp(name, w, h, px));
    return LoadImage(name.c_str());
  }
  TempMediaFolder media_;
};

// Count of pixels in the rectangle [x0, x1) x [y0, y1) equal to `colour`.
int CountIn(int x0, int y0, int x1, int y1, uint32_t colour) {
  const std::vector<uint32_t> px = headless::ReadBackBuffer();
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += px[static_cast<size_t>(y) * 640 + x] == colour;
  return n;
}

TEST_F(DrawTest, BoxCornersInAnyOrderWithExclusiveFarEdges) {
  struct Case {
    int x1, y1, x2, y2;
  };
  // All four describe the box covering x 10..19, y 20..29.
  const Case cases[] = {{10, 20, 20, 30}, {20, 30, 10, 20}, {20, 20, 10, 30}, {10, 30, 20, 20}};
  for (const Case& c : cases) {
    ClearScreen();
    DrawBox(c.x1, c.y1, c.x2, c.y2, MakeColour(255, 255, 255), 1);
    SCOPED_TRACE(::testing::Message() << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2);
    EXPECT_EQ(CountIn(0, 0, 640, 480, kWhite), 100);
    EXPECT_EQ(Pixel(10, 20), kWhite);
    EXPECT_EQ(Pixel(19, 29), kWhite);
    EXPECT_EQ(Pixel(20, 25), kBlack);  // far edges are not drawn
    EXPECT_EQ(Pixel(15, 30), kBlack);
  }
}

TEST_F(DrawTest, EmptyBoxesDrawNothingAndOutlinesFollowTheSameEdges) {
  for (int filled : {0, 1}) {
    ClearScreen();
    DrawBox(30, 30, 30, 60, -1, filled);  // zero width
    DrawBox(40, 50, 90, 50, -1, filled);  // zero height
    EXPECT_EQ(CountIn(0, 0, 640, 480, kWhite), 0) << "filled " << filled;
  }
  ClearScreen();
  DrawBox(100, 100, 110, 105, -1, 0);
  // Outline of x 100..109, y 100..104: 10 + 10 + 3 + 3 pixels.
  EXPECT_EQ(CountIn(0, 0, 640, 480, kWhite), 26);
  EXPECT_EQ(Pixel(109, 104), kWhite);
  EXPECT_EQ(Pixel(105, 102), kBlack);
  EXPECT_EQ(Pixel(110, 102), kBlack);
  // Boxes reaching past the screen are clipped.
  ClearScreen();
  DrawBox(600, 470, 700, 490, -1, 1);
  EXPECT_EQ(CountIn(0, 0, 640, 480, kWhite), 40 * 10);
}

TEST_F(DrawTest, ColourMinusOneIsWhite) {
  DrawBox(0, 0, 4, 4, -1, 1);
  DrawCircle(100, 100, 5, -1, 1);
  DrawLine(200, 10, 210, 10, -1, 1);
  EXPECT_EQ(Pixel(1, 1), kWhite);
  EXPECT_EQ(Pixel(100, 100), kWhite);
  EXPECT_EQ(Pixel(205, 10), kWhite);
  EXPECT_EQ(MakeColour(255, 255, 255) & 0xFFFFFF, -1 & 0xFFFFFF);
}

TEST_F(DrawTest, BlendParameterIsClampedAndStaysInForce) {
  struct Case {
    int mode, param, expectRed;
  };
  const Case cases[] = {
      {1, -880, 0},  {1, 0, 0},     {1, 128, 128}, {1, 255, 255},
      {1, 4193, 255}, {0, 100, 255}, {0, -5, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " param " << c.param);
    SetBlend(0, 0);
    ClearScreen();
    SetBlend(c.mode, c.param);
    DrawBox(0, 0, 10, 10, MakeColour(255, 0, 0), 1);
    EXPECT_EQ(Channel(Pixel(5, 5), 16), c.expectRed);
    // The state carries over to the next frame and to every kind of draw.
    Flip();
    DrawCircle(50, 50, 6, MakeColour(255, 0, 0), 1);
    DrawLine(100, 100, 120, 100, MakeColour(255, 0, 0), 1);
    EXPECT_EQ(Channel(Pixel(50, 50), 16), c.expectRed);
    EXPECT_EQ(Channel(Pixel(110, 100), 16), c.expectRed);
  }
}

TEST_F(DrawTest, BlendAppliesToPicturesAndTextToo) {
  const ImageHandle red = Png("red.png", 4, 4, std::vector<uint32_t>(16, 0xFFFF0000u));
  ASSERT_GE(red, 0);
  SetFontSize(30);
  for (int param : {-50, 60, 300}) {
    SetBlend(0, 0);
    ClearScreen();
    SetBlend(1, param);
    DrawImage(0, 0, red, 0);
    DrawImageRotated(20, 20, 1.0, 0.5, red, 1, 0);
    DrawText(100, 100, "■■", MakeColour(255, 0, 0));
    const int expected = std::clamp(param, 0, 255);
    EXPECT_NEAR(Channel(Pixel(1, 1), 16), expected, 1) << param;
    EXPECT_NEAR(Channel(Pixel(20, 20), 16), expected, 1) << param;
    const std::vector<uint32_t> px = headless::ReadBackBuffer();
    int brightest = 0;
    for (int y = 100; y < 140; ++y)
      for (int x = 100; x < 200; ++x) brightest = std::max(brightest, Channel(px[y * 640 + x], 16));
    EXPECT_NEAR(brightest, expected, 1) << param;
  }
}

TEST_F(DrawTest, BackBufferKeepsItsContentsAcrossFlipAndClearIgnoresBlend) {
  DrawBox(0, 0, 10, 10, -1, 1);
  Flip();
  Flip();
  EXPECT_EQ(Pixel(3, 3), kWhite);
  // A fade drawn over the kept frame accumulates.
  SetBlend(1, 128);
  DrawBox(0, 0, 10, 10, MakeColour(0, 0, 0), 1);
  Flip();
  DrawBox(0, 0, 10, 10, MakeColour(0, 0, 0), 1);
  EXPECT_NEAR(Channel(Pixel(3, 3), 0), 64, 1);
  ClearScreen();
  EXPECT_EQ(Pixel(3, 3), kBlack);
}

TEST_F(DrawTest, PngAlphaAndBmpBlackKeyHonouredOnlyWithTransparencyOn) {
  // Left half see-through (alpha 0 in the PNG, pure black in the BMP), right half green.
  std::vector<uint32_t> png(8 * 4), bmp(8 * 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) {
      png[y * 8 + x] = x < 4 ? 0x00000000u : 0xFF00FF00u;
      bmp[y * 8 + x] = x < 4 ? 0xFF000000u : 0xFF00FF00u;
    }
  const ImageHandle handles[] = {Png("key.png", 8, 4, png), Bmp("key.bmp", 8, 4, bmp)};
  for (ImageHandle h : handles) {
    ASSERT_GE(h, 0);
    for (int transparent : {0, 1}) {
      ClearScreen();
      DrawBox(0, 0, 640, 480, MakeColour(0, 0, 255), 1);
      DrawImage(10, 10, h, transparent);
      SCOPED_TRACE(::testing::Message() << "handle " << h << " transparent " << transparent);
      EXPECT_EQ(Pixel(15, 12), 0xFF00FF00u);
      // Transparent 1 shows the blue behind; transparent 0 draws every pixel.
      EXPECT_EQ(Pixel(11, 12), transparent ? 0xFF0000FFu : 0xFF000000u);
    }
  }
  // A near-black BMP pixel is not the key.
  const ImageHandle nearBlack = Bmp("near.bmp", 1, 1, {0xFF010000u});
  DrawBox(0, 0, 640, 480, MakeColour(0, 0, 255), 1);
  DrawImage(0, 0, nearBlack, 1);
  EXPECT_EQ(Pixel(0, 0), 0xFF010000u);
}

TEST_F(DrawTest, PngPartialAlphaBlendsWithTheBlendState) {
  const ImageHandle h = Png("half.png", 2, 2, std::vector<uint32_t>(4, 0x80FFFFFFu));
  ASSERT_GE(h, 0);
  DrawImage(0, 0, h, 1);
  EXPECT_NEAR(Channel(Pixel(0, 0), 0), 128, 1);
  ClearScreen();
  SetBlend(1, 128);
  DrawImage(0, 0, h, 1);
  EXPECT_NEAR(Channel(Pixel(0, 0), 0), 64, 1);
}

// A 4 x 2 picture with a distinct colour in each pixel, to follow where each lands.
std::vector<uint32_t> Marked() {
  return {0xFF100000u, 0xFF200000u, 0xFF300000u, 0xFF400000u,
          0xFF000010u, 0xFF000020u, 0xFF000030u, 0xFF000040u};
}

TEST_F(DrawTest, RotatedPictureIsCentredTurnedClockwiseAndMirroredFirst) {
  const ImageHandle h = Png("marked.png", 4, 2, Marked());
  ASSERT_GE(h, 0);
  struct Case {
    double scale, angle;
    int mirror;
    // where the picture's top-left pixel (0xFF100000) and top-right (0xFF400000) land
    int tlx, tly, trx, try_;
  };
  const double pi = 3.14159265358979323846;
  const Case cases[] = {
      // unturned at 1:1: x 98..101, y 99..100
      {1, 0, 0, 98, 99, 101, 99},
      // mirrored: the row reads right to left
      {1, 0, 1, 101, 99, 98, 99},
      // a quarter turn clockwise: the top row becomes the right column, read top to bottom
      {1, pi / 2, 0, 100, 98, 100, 101},
      // mirror first, then the quarter turn
      {1, pi / 2, 1, 100, 101, 100, 98},
      // any number of whole turns changes nothing
      {1, 2 * pi * 40 + 0.0, 0, 98, 99, 101, 99},
      {1, -2 * pi * 3, 0, 98, 99, 101, 99},
      // a negative scale reflects through the centre (a half turn)
      {-1, 0, 0, 101, 100, 98, 100},
      // twice the size: 8 x 4 centred on (100, 100), top-left pixel covers x 96..97
      {2, 0, 0, 96, 98, 102, 98},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "scale " << c.scale << " angle " << c.angle << " mirror "
                                      << c.mirror);
    ClearScreen();
    DrawImageRotated(100, 100, c.scale, c.angle, h, 1, c.mirror);
    EXPECT_EQ(Pixel(c.tlx, c.tly), 0xFF100000u);
    EXPECT_EQ(Pixel(c.trx, c.try_), 0xFF400000u);
    const int area = std::abs(static_cast<int>(4 * c.scale)) * std::abs(static_cast<int>(2 * c.scale));
    EXPECT_EQ(640 * 480 - CountIn(0, 0, 640, 480, kBlack), area);
  }
}

TEST_F(DrawTest, SmallSpritesAt1To1MatchTheGeneralTurnAtTheirHalfDegreeStep) {
  // An irregular 13 x 7 sprite, so any shift or swapped axis shows.
  std::vector<uint32_t> px(13 * 7);
  for (int i = 0; i < 13 * 7; ++i) px[i] = (i * 37) % 5 ? 0xFF000000u | (i * 2654435761u >> 8) : 0u;
  const ImageHandle h = Png("odd.png", 13, 7, px);
  ASSERT_GE(h, 0);
  const double step = 3.14159265358979323846 / 360;  // half a degree
  for (int k : {1, 37, 180, 359, 500, 719}) {
    for (int mirror : {0, 1}) {
      ClearScreen();
      DrawImageRotated(200, 150, 1.0, k * step, h, 1, mirror);  // kept turned copies
      const std::vector<uint32_t> cached = headless::ReadBackBuffer();
      ClearScreen();
      DrawImageRotated(200, 150, 1.0 + 1e-9, k * step, h, 1, mirror);  // turned per pixel
      const std::vector<uint32_t> general = headless::ReadBackBuffer();
      int differing = 0, drawn = 0;
      for (size_t i = 0; i < cached.size(); ++i) {
        differing += cached[i] != general[i];
        drawn += general[i] != kBlack;
      }
      EXPECT_GT(drawn, 40) << k;
      EXPECT_LE(differing, 1) << "step " << k << " mirror " << mirror;
    }
  }
}

// Draws `h` turned at 1:1 (kept copies) and a hair off 1:1 (per pixel) and
// counts the pixels that differ; `drawn` gets the lit pixel count.
int TurnedVersusGeneral(ImageHandle h, double angle, int mirror, int x, int y, int* drawn) {
  ClearScreen();
  DrawImageRotated(x, y, 1.0, angle, h, 1, mirror);
  const std::vector<uint32_t> cached = headless::ReadBackBuffer();
  ClearScreen();
  DrawImageRotated(x, y, 1.0 + 1e-9, angle, h, 1, mirror);
  const std::vector<uint32_t> general = headless::ReadBackBuffer();
  int differing = 0;
  *drawn = 0;
  for (size_t i = 0; i < cached.size(); ++i) {
    differing += cached[i] != general[i];
    *drawn += general[i] != kBlack;
  }
  return differing;
}

// A busy frame of small spinning sprites: clear, solid and half-clear pixels,
// mirrored or not, under full and partial opacity, some hanging off the edges.
void DrawSpinningFrame(const ImageHandle* sprites, int count) {
  ClearScreen();
  DrawBox(0, 0, 640, 480, MakeColour(40, 90, 160), 1);
  for (int i = 0; i < 300; ++i) {
    SetBlend(i % 3 == 0 ? 1 : 0, 40 + i % 200);
    const int x = (i * 97) % 680 - 20, y = (i * 53) % 520 - 20;
    DrawImageRotated(x, y, 1.0, i * 0.173 - 20, sprites[i % count], 1, (i / 3) % 2);
  }
  SetBlend(0, 0);
}

// The nice value of this process's thread of that name, -100 when there is none.
int NiceOfThread(const std::string& name) {
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream comm(task.path() / "comm");
    std::string taskName;
    std::getline(comm, taskName);
    if (taskName != name) continue;
    std::ifstream stat(task.path() / "stat");
    std::string line;
    std::getline(stat, line);
    // Fields after the name's closing parenthesis: state is the 3rd, nice the 19th.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 19 && fields >> field; ++i) {
    }
    return std::stoi(field);
  }
  return -100;
}

TEST_F(DrawTest, SpritesAreTurnedAtTheLowestPriority) {
  // The turning takes only the time the frames leave over.
  std::vector<uint32_t> px(12 * 12, 0xFF20A040u);
  const ImageHandle sprite = Png("nice.png", 12, 12, px);
  ASSERT_GE(sprite, 0);
  DrawImageRotated(100, 100, 1.0, 0.5, sprite, 1, 0);
  qvp::FinishTurnedCopies();
  EXPECT_EQ(NiceOfThread("qv-turning"), 19);
}

TEST_F(DrawTest, SpinningSpritesShowTheSamePixelsBeforeAndAfterTheirCopiesAreMade) {
  // Two small sprites, whose copies keep colours, and one large enough that
  // its copies keep places in the picture instead.
  std::vector<uint32_t> soft(11 * 9), solid(16 * 6), large(40 * 37);
  for (int i = 0; i < 11 * 9; ++i)
    soft[i] = (i % 5 == 0 ? 0u : static_cast<uint32_t>(60 + i * 2) << 24) | ((i * 2654435761u >> 8) & 0xFFFFFFu);
  for (int i = 0; i < 16 * 6; ++i) solid[i] = 0xFF000000u | ((i * 40503u) & 0xFFFFFFu);
  for (int i = 0; i < 40 * 37; ++i)
    large[i] = (i % 7 == 0 ? 0u : static_cast<uint32_t>(40 + i % 216) << 24) | ((i * 2246822519u >> 8) & 0xFFFFFFu);
  const ImageHandle sprites[] = {Png("soft.png", 11, 9, soft), Png("solid.png", 16, 6, solid),
                                 Png("large.png", 40, 37, large)};
  for (ImageHandle sprite : sprites) ASSERT_GE(sprite, 0);
  qvp::HoldTurnedCopies(true);  // every draw turns the sprite itself
  DrawSpinningFrame(sprites, 3);
  const std::vector<uint32_t> turnedPerDraw = headless::ReadBackBuffer();
  EXPECT_EQ(qvp::TurnedCopyBytes(), 0u);
  qvp::HoldTurnedCopies(false);
  qvp::FinishTurnedCopies();
  // A copy for each of the 100 angles each sprite was drawn at, and no
  // more: at least its own area, in 4 bytes a pixel for the small ones and 2
  // for the large one, and under twice that (a turned copy's rows are wider
  // than the picture's, never twice its area).
  const size_t drawnSteps = size_t{100} * ((11 * 9 + 16 * 6) * 4 + 40 * 37 * 2);
  EXPECT_GE(qvp::TurnedCopyBytes(), drawnSteps * 9 / 10);
  EXPECT_LT(qvp::TurnedCopyBytes(), drawnSteps * 2);
  DrawSpinningFrame(sprites, 3);
  const std::vector<uint32_t> fromCopies = headless::ReadBackBuffer();
  int differing = 0, sprite = 0;
  for (size_t i = 0; i < fromCopies.size(); ++i) {
    differing += fromCopies[i] != turnedPerDraw[i];
    sprite += fromCopies[i] != 0xFF285AA0u;
  }
  EXPECT_GT(sprite, 10000);
  EXPECT_EQ(differing, 0);
}

TEST_F(DrawTest, StripCellsAndReloadedHandlesTurnTheirOwnPixels) {
  // Two different sprites cut from one strip: each cell's copies must be its own.
  std::vector<uint32_t> strip(2 * 11 * 9);
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 22; ++x)
      strip[static_cast<size_t>(y) * 22 + x] =
          (x < 11 ? (x + y) % 3 : (x * y) % 4) ? 0xFF000000u | ((x * 40503u + y * 9973u) & 0xFFFFFFu) : 0u;
  ASSERT_TRUE(media_.WritePng("cells.png", 22, 9, strip));
  ImageHandle cells[2] = {-1, -1};
  ASSERT_EQ(LoadImageStrip("cells.png", 2, 2, 1, 11, 9, cells), 0);
  const double step = 3.14159265358979323846 / 360;  // half a degree
  for (ImageHandle h : cells) {
    for (double angle : {80 * step, 251 * step, -263 * step}) {
      for (int mirror : {0, 1}) {
        int drawn = 0;
        // Part-way off the left edge, so the copy's clipping is exercised too.
        EXPECT_LE(TurnedVersusGeneral(h, angle, mirror, 3, 200, &drawn), 1) << h << " " << angle;
        EXPECT_GT(drawn, 20);
      }
    }
  }
  // After a restart the same handle number names a different picture.
  headless::Config config;
  config.mediaRoot = media_.Root();
  StartHeadless(config);
  std::vector<uint32_t> other(9 * 5);
  for (int i = 0; i < 9 * 5; ++i) other[i] = i % 4 ? 0xFF00FF00u + static_cast<uint32_t>(i) : 0u;
  const ImageHandle second = Png("b.png", 9, 5, other);
  ASSERT_EQ(second, cells[0]);  // handles start again from the beginning
  int drawn = 0;
  EXPECT_LE(TurnedVersusGeneral(second, 126 * step, 0, 320, 240, &drawn), 1);
  EXPECT_GT(drawn, 20);
}

TEST_F(DrawTest, DegenerateRotatedDrawsDrawNothing) {
  const ImageHandle h = Png("white.png", 8, 8, std::vector<uint32_t>(64, 0xFFFFFFFFu));
  ASSERT_GE(h, 0);
  const double nan = std::nan("");
  struct Case {
    double scale, angle;
  };
  const Case cases[] = {{0, 0}, {-0.0, 1}, {nan, 0}, {1, nan}, {1, INFINITY}, {1e-12, 0}};
  for (const Case& c : cases) {
    DrawImageRotated(100, 100, c.scale, c.angle, h, 1, 0);
    EXPECT_EQ(CountIn(0, 0, 640, 480, kWhite), 0) << c.scale << " " << c.angle;
  }
  // Handle -1 and far off-screen positions are harmless.
  DrawImageRotated(100, 100, 1, 0, -1, 1, 0);
  DrawImage(5, 5, -1, 1);
  DrawImageRotated(-2000000000, 2000000000, 6.8, 123456.0, h, 1, 1);
  DrawImage(-2000000000, 2000000000, h, 1);
  EXPECT_EQ(CountIn(0, 0, 640, 480, kWhite), 0);
}

TEST_F(DrawTest, ScaledAndTurnedSpriteKeepsItsArea) {
  const ImageHandle h = Png("sq.png", 16, 16, std::vector<uint32_t>(256, 0xFFFFFFFFu));
  ASSERT_GE(h, 0);
  for (double angle : {0.3, 1.0, 2.5, 18.0 * 7}) {
    for (double scale : {0.5, 1.3, 2.0}) {
      ClearScreen();
      DrawImageRotated(320, 240, scale, angle, h, 1, 0);
      const double expected = 256 * scale * scale;
      EXPECT_NEAR(CountIn(0, 0, 640, 480, kWhite), expected, expected * 0.08 + 4)
          << angle << " " << scale;
    }
  }
}

TEST_F(DrawTest, LinesAndCirclesClipAndRadiusZeroIsHarmless) {
  DrawLine(-10, 5, 700, 5, -1, 1);
  EXPECT_EQ(CountIn(0, 5, 640, 6, kWhite), 640);
  ClearScreen();
  DrawLine(5, 20, 5, 10, -1, 1);  // either endpoint order
  EXPECT_EQ(CountIn(5, 10, 6, 21, kWhite), 11);
  ClearScreen();
  DrawCircle(320, 240, 0, -1, 0);
  DrawCircle(320, 240, 0, -1, 1);
  EXPECT_EQ(CountIn(0, 0, 640, 480, kWhite), 0);
  // A ring is a thin outline: its centre stays dark, its rim is lit.
  DrawCircle(320, 240, 200, -1, 0);
  EXPECT_EQ(Pixel(320, 240), kBlack);
  EXPECT_EQ(Pixel(320, 40), kWhite);
  EXPECT_EQ(Pixel(520, 240), kWhite);
  ClearScreen();
  DrawCircle(10, 10, 30, -1, 1);  // partly off-screen disc
  EXPECT_EQ(Pixel(0, 0), kWhite);
  EXPECT_EQ(Pixel(35, 35), kBlack);
}

TEST_F(DrawTest, StripIsCutRowByRowAndFailsWhole) {
  // 2 columns x 2 rows of 3 x 2 cells, each cell a different colour.
  const uint32_t colours[] = {0xFF110000u, 0xFF220000u, 0xFF330000u, 0xFF440000u};
  std::vector<uint32_t> px(6 * 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) px[y * 6 + x] = colours[(y / 2) * 2 + x / 3];
  ASSERT_TRUE(media_.WritePng("strip.png", 6, 4, px));
  ImageHandle cells[4];
  ASSERT_EQ(LoadImageStrip("strip.png", 4, 2, 2, 3, 2, cells), 0);
  for (int i = 0; i < 4; ++i) {
    int w = 0, h = 0;
    GetImageSize(cells[i], &w, &h);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    ClearScreen();
    DrawImage(0, 0, cells[i], 0);
    EXPECT_EQ(Pixel(2, 1), colours[i]) << i;
  }
  // A layout larger than the picture, or a missing file: every handle -1.
  ImageHandle bad[3] = {7, 7, 7};
  EXPECT_EQ(LoadImageStrip("strip.png", 3, 3, 1, 3, 2, bad), -1);
  for (ImageHandle b : bad) EXPECT_EQ(b, -1);
  ImageHandle missing[2] = {7, 7};
  EXPECT_EQ(LoadImageStrip("nothing.png", 2, 2, 1, 3, 2, missing), -1);
  EXPECT_EQ(missing[0], -1);
  EXPECT_EQ(missing[1], -1);
}

// ---- the shared blend, row at a time ----

// Coverages at and next to the ends, and a spread between.
const uint32_t kCoverages[] = {0, 1, 2, 127, 128, 200, 253, 254, 255};

TEST(DrawPixels, MixRoundsEachChannelToTheNearestAndComesOutOpaque) {
  const uint32_t values[] = {0, 1, 77, 128, 254, 255};
  for (uint32_t a = 1; a <= 254; ++a)
    for (uint32_t s : values)
      for (uint32_t d : values) {
        const uint32_t mixed = qvp::Mix(0x12000000u | d << 16 | s << 8 | d, 0x34000000u | s << 16 | d << 8 | s, a);
        const auto rounded = [&](uint32_t src, uint32_t dst) {
          return static_cast<int>(std::lround((src * a + dst * (255.0 - a)) / 255.0));
        };
        ASSERT_EQ(Channel(mixed, 24), 255);
        ASSERT_EQ(Channel(mixed, 16), rounded(s, d)) << a << " " << s << " " << d;
        ASSERT_EQ(Channel(mixed, 8), rounded(d, s)) << a << " " << s << " " << d;
        ASSERT_EQ(Channel(mixed, 0), rounded(s, d)) << a << " " << s << " " << d;
      }
}

// Rows of every length up to a few blocks, so the blocks of sixteen, eight
// and four and the short ends are all used, with solid, clear and mixed
// blocks. The target runs on past the row by a block: no blend may touch it.
struct RowCase {
  std::vector<uint32_t> src, dst;
  std::vector<uint8_t> mask;
};

std::vector<RowCase> RowCases() {
  std::vector<RowCase> cases;
  uint32_t seed = 2024;
  const auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
  for (int n = 0; n <= 35; ++n) {
    for (int pattern = 0; pattern < 4; ++pattern) {
      RowCase c;
      for (int i = 0; i < n; ++i) {
        const uint32_t pick = next() >> 8;
        // pattern 0: all solid, 1: all clear, 2 and 3: any coverage
        const uint32_t a = pattern == 0 ? 255 : pattern == 1 ? 0 : kCoverages[pick % 9];
        c.src.push_back(a << 24 | (next() >> 8 & 0xFFFFFFu));
        c.dst.push_back(0xFF000000u | (next() >> 8 & 0xFFFFFFu));
        c.mask.push_back(static_cast<uint8_t>(a));
      }
      for (int i = 0; i < 16; ++i) c.dst.push_back(0xFF5A5A5Au + static_cast<uint32_t>(i));
      cases.push_back(c);
    }
  }
  return cases;
}

// The row blends of one width (four, eight or sixteen pixels at a time).
struct RowBlends {
  const char* name;
  void (*blend)(uint32_t*, const uint32_t*, int, uint32_t);
  void (*solid)(uint32_t*, const uint32_t*, int, uint32_t);
  void (*sampled)(uint32_t*, int, uint32_t, bool, const qvp::SampleWalk&);
  void (*lookedUp)(uint32_t*, int, uint32_t, const uint32_t*, const uint16_t*);
};

// A picture of 7 x 5 pixels, and walks through it as scaled and turned
// sprites sample it: along its rows, down its columns, slanted either way,
// enlarged (several pixels on one sample) and shrunk, each set so that its
// last pixel still lands inside.
constexpr uint32_t kWalkW = 7, kWalkH = 5;

std::vector<qvp::SampleWalk> WalksThrough(const uint32_t* picture, int n) {
  constexpr int64_t kOne = int64_t{1} << 32;
  const int64_t steps[][2] = {{kOne / 5, 0}, {0, kOne / 7}, {kOne / 6, kOne / 9}, {-kOne / 5, kOne / 8},
                              {kOne / 4 + 12345, -kOne / 7}, {kOne / 9, -kOne / 11}};
  std::vector<qvp::SampleWalk> walks;
  for (const auto& step : steps) {
    const int64_t su = step[0], sv = step[1];
    const int64_t span = std::max(n - 1, 0);
    // Start where the whole walk stays inside, just off a pixel edge.
    const int64_t fu = su >= 0 ? 3 : int64_t{kWalkW} * kOne - 3;
    const int64_t fv = sv >= 0 ? 5 : int64_t{kWalkH} * kOne - 5;
    if ((fu + span * su) >> 32 >= int64_t{kWalkW} || (fu + span * su) < 0) continue;
    if ((fv + span * sv) >> 32 >= int64_t{kWalkH} || (fv + span * sv) < 0) continue;
    walks.push_back(qvp::SampleWalk{picture, kWalkW, fu, fv, su, sv});
  }
  return walks;
}

TEST(DrawPixels, RowBlendsGiveTheBytesOfThePixelByPixelBlend) {
  std::vector<RowBlends> widths = {{"SSE2", &qvp::simd::BlendRow, &qvp::simd::BlendSolidRow,
                                    &qvp::simd::BlendSampledRow, &qvp::simd::BlendLookedUpRow}};
  if (qvp::kHasAvx2)
    widths.push_back({"AVX2", &qvp::avx2::BlendRow, &qvp::avx2::BlendSolidRow, &qvp::avx2::BlendSampledRow,
                      &qvp::avx2::BlendLookedUpRow});
  if (qvp::kHasAvx512)
    widths.push_back({"AVX-512", &qvp::avx512::BlendRow, &qvp::avx512::BlendSolidRow,
                      &qvp::avx512::BlendSampledRow, &qvp::avx512::BlendLookedUpRow});
  for (const RowBlends& width : widths) {
    for (const RowCase& c : RowCases()) {
      const int n = static_cast<int>(c.src.size());
      // The case's source row as a picture's pixels, looked up back to front
      // (with the seven places' room a turned copy keeps after its last).
      std::vector<uint16_t> places(c.src.size() + 7, 0xFFFF);
      std::vector<uint32_t> reversed(c.src.rbegin(), c.src.rend());
      for (int i = 0; i < n; ++i) places[i] = static_cast<uint16_t>(n - 1 - i);
      // The case's pixels as a small picture, walked in every direction.
      std::vector<uint32_t> picture(kWalkW * kWalkH);
      for (size_t i = 0; i < picture.size(); ++i) picture[i] = c.src.empty() ? 0 : c.src[i % c.src.size()];
      for (uint32_t ga : kCoverages) {
        SCOPED_TRACE(::testing::Message() << width.name << ", length " << n << ", opacity " << ga);
        for (bool solid : {false, true}) {
          std::vector<uint32_t> fast = c.dst, plain = c.dst;
          (solid ? width.solid : width.blend)(fast.data(), c.src.data(), n, ga);
          if (solid)
            qvp::scalar::BlendSolidRow(plain.data(), c.src.data(), n, ga);
          else
            qvp::scalar::BlendRow(plain.data(), c.src.data(), n, ga);
          EXPECT_EQ(fast, plain) << "solid " << solid;
          for (const qvp::SampleWalk& walk : WalksThrough(picture.data(), n)) {
            fast = plain = c.dst;
            width.sampled(fast.data(), n, ga, solid, walk);
            qvp::scalar::BlendSampledRow(plain.data(), n, ga, solid, walk);
            EXPECT_EQ(fast, plain) << "sampled, solid " << solid << ", steps " << walk.su << " " << walk.sv;
          }
        }
        std::vector<uint32_t> fast = c.dst, plain = c.dst;
        width.lookedUp(fast.data(), n, ga, reversed.data(), places.data());
        qvp::scalar::BlendRow(plain.data(), c.src.data(), n, ga);
        EXPECT_EQ(fast, plain) << "looked up";
      }
    }
  }
  // The coverage masks and fills, four pixels at a time.
  for (const RowCase& c : RowCases()) {
    const int n = static_cast<int>(c.src.size());
    for (uint32_t ga : kCoverages) {
      SCOPED_TRACE(::testing::Message() << "length " << n << ", opacity " << ga);
      std::vector<uint32_t> fast = c.dst, plain = c.dst;
      qvp::MaskRow(fast.data(), c.mask.data(), n, 0x00C08040u, ga);
      qvp::scalar::MaskRow(plain.data(), c.mask.data(), n, 0x00C08040u, ga);
      EXPECT_EQ(fast, plain) << "mask";
      if (ga == 0 || ga == 255) continue;
      fast = plain = c.dst;
      qvp::FillRow(fast.data(), n, 0x0030F0A0u, ga);
      qvp::scalar::FillRow(plain.data(), n, 0x0030F0A0u, ga);
      EXPECT_EQ(fast, plain) << "fill";
    }
  }
}

TEST(DrawPixels, CoverageZeroLeavesThePixelAndFullCoverageCopiesIt) {
  // A pixel under no coverage keeps even its alpha; full coverage shows the source, opaque.
  std::vector<uint32_t> dst = {0x11223344u, 0x55667788u, 0x99AABBCCu, 0x01020304u, 0x7F7F7F7Fu};
  const std::vector<uint32_t> src = {0x00FFFFFFu, 0xFF123456u, 0x00ABCDEFu, 0xFF000000u, 0x00000000u};
  const std::vector<uint32_t> expected = {0x11223344u, 0xFF123456u, 0x99AABBCCu, 0xFF000000u, 0x7F7F7F7Fu};
  qvp::BlendRow(dst.data(), src.data(), 5, 255);
  EXPECT_EQ(dst, expected);
}

// ---- drawing in bands ----

// The back buffer after `draw`, drawn with the given number of bands.
template <typename Draw>
std::vector<uint32_t> InBands(int bands, Draw draw) {
  qvp::SetDrawBands(bands);
  EXPECT_EQ(qvp::DrawingThreads(), bands);
  ClearScreen();
  draw();
  std::vector<uint32_t> px = headless::ReadBackBuffer();
  qvp::SetDrawBands(0);
  return px;
}

TEST_F(DrawTest, EveryKindOfCallDrawsTheSamePixelsInOneTwoOrFourBands) {
  std::vector<uint32_t> soft(13 * 11);
  for (int i = 0; i < 13 * 11; ++i)
    soft[i] = (i % 6 == 0 ? 0u : static_cast<uint32_t>(50 + i) << 24) | ((i * 2654435761u >> 8) & 0xFFFFFFu);
  const ImageHandle sprite = Png("soft.png", 13, 11, soft);
  std::vector<uint32_t> wide(120 * 70);
  for (int i = 0; i < 120 * 70; ++i) wide[i] = 0xFF000000u | ((i * 40503u) & 0xFFFFFFu);
  const ImageHandle backdrop = Png("wide.png", 120, 70, wide);
  ASSERT_GE(sprite, 0);
  ASSERT_GE(backdrop, 0);
  SetFontSize(24);
  // Calls straddling every band edge: a busy frame of sprites (turned, scaled,
  // mirrored, unturned), shapes and text, under changing opacity.
  const auto frame = [&] {
    DrawImage(-30, 100, backdrop, 0);
    DrawImage(300, 200, backdrop, 1);
    for (int i = 0; i < 400; ++i) {
      SetBlend(i % 4 == 0 ? 1 : 0, 30 + i % 220);
      const int x = (i * 89) % 700 - 30, y = (i * 61) % 540 - 30;
      const double scale = i % 5 == 0 ? 0.6 + (i % 7) * 0.45 : 1.0;
      const double angle = i % 9 == 0 ? 0.0 : i * 0.211;
      DrawImageRotated(x, y, scale, angle, i % 11 == 0 ? backdrop : sprite, 1, (i / 2) % 2);
    }
    SetBlend(1, 150);
    DrawBox(50, 100, 600, 140, MakeColour(200, 30, 30), 1);
    DrawBox(100, 110, 400, 370, MakeColour(30, 200, 30), 0);
    DrawLine(0, 0, 639, 479, MakeColour(30, 30, 200), 5);
    DrawLine(600, 10, 20, 470, -1, 1);
    DrawCircle(320, 240, 130, MakeColour(250, 250, 0), 0);
    DrawCircle(200, 360, 60, MakeColour(0, 250, 250), 1);
    DrawText(150, 228, "Quillvane 0123456789", MakeColour(255, 255, 255));
    SetBlend(0, 0);
    DrawCircle(500, 120, 40, MakeColour(250, 0, 250), 1);
  };
  qvp::HoldTurnedCopies(true);  // first the sprites turn themselves ...
  const std::vector<uint32_t> one = InBands(1, frame);
  qvp::HoldTurnedCopies(false);
  qvp::FinishTurnedCopies();  // ... then they come from their copies
  EXPECT_EQ(InBands(1, frame), one);
  int lit = 0;
  for (uint32_t p : one) lit += p != kBlack;
  EXPECT_GT(lit, 640 * 480 / 3);
  for (int bands : {2, 3, 4}) {
    const std::vector<uint32_t> split = InBands(bands, frame);
    int differing = 0;
    for (size_t i = 0; i < one.size(); ++i) differing += split[i] != one[i];
    EXPECT_EQ(differing, 0) << bands << " bands";
  }
}

TEST_F(DrawTest, AFrameIsDrawnWholeWhenItsHelperThreadsAreNotRunning) {
  std::vector<uint32_t> soft(17 * 9);
  for (int i = 0; i < 17 * 9; ++i)
    soft[i] = (i % 5 == 0 ? 0u : static_cast<uint32_t>(90 + i) << 24) | ((i * 2246822519u >> 8) & 0xFFFFFFu);
  const ImageHandle sprite = Png("soft.png", 17, 9, soft);
  ASSERT_GE(sprite, 0);
  // Sprites and shapes over every band, in two halves with a pause between
  // them, long enough for running helpers to draw the first half and wait.
  const auto half = [&](int from) {
    for (int i = from; i < from + 300; ++i) {
      SetBlend(i % 3 == 0 ? 1 : 0, 40 + i % 200);
      DrawImageRotated((i * 83) % 680 - 20, (i * 47) % 520 - 20, i % 4 == 0 ? 1.7 : 1.0, i * 0.37, sprite, 1, i % 2);
    }
    DrawLine(0, 479, 639, from % 480, MakeColour(200, 100, 0), 3);
    DrawCircle(320, 100 + from / 3, 90, MakeColour(0, 120, 250), from % 2);
  };
  const auto frame = [&] {
    half(0);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    half(300);
  };
  const std::vector<uint32_t> one = InBands(1, frame);
  // The helpers never run: the calling thread draws every band. Then they
  // draw the first half and are put aside while they wait for the second:
  // whoever takes their bands carries on where they stopped.
  struct Case {
    const char* name;
    bool fromTheStart;
  };
  for (const Case& c : {Case{"never running", true}, Case{"put aside mid-frame", false}}) {
    for (int bands : {2, 4}) {
      SCOPED_TRACE(::testing::Message() << c.name << ", " << bands << " bands");
      qvp::SetDrawBands(bands);
      ClearScreen();
      qvp::HoldDrawingHelpers(c.fromTheStart);
      half(0);
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      qvp::HoldDrawingHelpers(true);
      half(300);
      const std::vector<uint32_t> split = headless::ReadBackBuffer();
      qvp::HoldDrawingHelpers(false);
      qvp::SetDrawBands(0);
      int differing = 0;
      for (size_t i = 0; i < one.size(); ++i) differing += split[i] != one[i];
      EXPECT_EQ(differing, 0);
    }
  }
}

TEST_F(DrawTest, BandsAreCutWhereTheLastFrameSWorkSplitsEvenly) {
  // Every sprite lies in the top rows: from the second frame on, the second
  // band starts among them, not at the middle of the screen, and the
  // picture is the one of one band.
  std::vector<uint32_t> px(30 * 30, 0xFF8040C0u);
  const ImageHandle sprite = Png("square.png", 30, 30, px);
  ASSERT_GE(sprite, 0);
  const auto frame = [&] {
    for (int i = 0; i < 200; ++i) DrawImageRotated((i * 37) % 640, 40 + (i * 13) % 60, 1.5, i * 0.1, sprite, 1, 0);
    DrawBox(0, 300, 640, 310, MakeColour(0, 200, 0), 1);
  };
  const std::vector<uint32_t> one = InBands(1, frame);
  qvp::SetDrawBands(2);
  ClearScreen();
  frame();
  EXPECT_EQ(qvp::BandTop(1), 240) << "nothing known yet: even bands";
  ClearScreen();
  frame();
  const std::vector<uint32_t> two = headless::ReadBackBuffer();
  EXPECT_GT(qvp::BandTop(1), 40);
  EXPECT_LT(qvp::BandTop(1), 110);
  qvp::SetDrawBands(0);
  EXPECT_EQ(two, one);
}

TEST_F(DrawTest, LightFramesAreDrawnByTheCallingThreadAloneAndHeavyOnesShared) {
  // Two bands chosen as the game chooses them (not forced by a test).
  setenv("QV_DRAW_BANDS", "2", 1);
  qvp::SetDrawBands(0);
  ASSERT_EQ(qvp::DrawingThreads(), 2);
  const auto light = [] { DrawBox(10, 10, 200, 100, MakeColour(200, 40, 40), 1); };
  const auto heavy = [] {  // twenty filled screens: several milliseconds of blending
    SetBlend(1, 60);
    for (int i = 0; i < 20; ++i) DrawBox(0, 0, 640, 480, MakeColour(10 * i, 255 - 10 * i, 90), 1);
    SetBlend(0, 0);
  };
  const auto drawFrame = [](const auto& draw) {
    const qvp::DrawingWaits before = qvp::DrawingWaitCounts();
    ClearScreen();
    draw();
    std::vector<uint32_t> px = headless::ReadBackBuffer();
    const qvp::DrawingWaits after = qvp::DrawingWaitCounts();
    return std::make_tuple(after.alone - before.alone, after.frames - before.frames, std::move(px));
  };
  for (int frame = 0; frame < 3; ++frame) {
    const auto [alone, shared, px] = drawFrame(light);
    EXPECT_EQ(alone, 1) << frame;
    EXPECT_EQ(shared, 0) << frame;
  }
  // The first heavy frame is judged by the light one before it; the next
  // one is shared, and the light frames after it too while the heavy
  // frame's cost fades (a tenth a frame, to under two thirds of it).
  EXPECT_EQ(std::get<0>(drawFrame(heavy)), 1);
  const auto [alone, shared, sharedPx] = drawFrame(heavy);
  EXPECT_EQ(alone, 0);
  EXPECT_EQ(shared, 1);
  int sharedLight = 0;
  for (int frame = 0; frame < 10; ++frame) sharedLight += static_cast<int>(std::get<1>(drawFrame(light)));
  EXPECT_EQ(sharedLight, 5);
  unsetenv("QV_DRAW_BANDS");
  EXPECT_EQ(InBands(1, heavy), sharedPx);
}

class DrawBandsTest : public HeadlessTest {};

TEST_F(DrawBandsTest, AStageFrameDrawsTheSamePixelsInOneTwoOrFourBands) {
  // Stage 1 played into its first wave; the calls of one frame are kept
  // and drawn again with each band count.
  play::StartGame(1, 0);
  play::UseBot(play::WeavingBot);
  play::KeepLives(3);
  for (int frame = 0; frame < 200; ++frame) ASSERT_TRUE(play::PlayFrame());
  std::vector<std::string> calls;
  headless::SetCallListener([&](const std::string& line) { calls.push_back(line); });
  ASSERT_TRUE(play::PlayFrame());
  headless::SetCallListener(nullptr);
  const auto replay = [&] {
    for (const std::string& line : calls) {
      int a[7] = {};
      double d[2] = {};
      char rest[256] = {};
      if (std::sscanf(line.c_str(), "DrawImageRotated %d %d %lf %lf %d %d %d", &a[0], &a[1], &d[0], &d[1], &a[2],
                      &a[3], &a[4]) == 7)
        DrawImageRotated(a[0], a[1], d[0], d[1], a[2], a[3], a[4]);
      else if (std::sscanf(line.c_str(), "DrawImage %d %d %d %d", &a[0], &a[1], &a[2], &a[3]) == 4)
        DrawImage(a[0], a[1], a[2], a[3]);
      else if (std::sscanf(line.c_str(), "DrawBox %d %d %d %d %d %d", &a[0], &a[1], &a[2], &a[3], &a[4], &a[5]) == 6)
        DrawBox(a[0], a[1], a[2], a[3], a[4], a[5]);
      else if (std::sscanf(line.c_str(), "DrawLine %d %d %d %d %d %d", &a[0], &a[1], &a[2], &a[3], &a[4], &a[5]) == 6)
        DrawLine(a[0], a[1], a[2], a[3], a[4], a[5]);
      else if (std::sscanf(line.c_str(), "DrawCircle %d %d %d %d %d", &a[0], &a[1], &a[2], &a[3], &a[4]) == 5)
        DrawCircle(a[0], a[1], a[2], a[3], a[4]);
      else if (std::sscanf(line.c_str(), "SetBlend %d %d", &a[0], &a[1]) == 2)
        SetBlend(a[0], a[1]);
      else if (std::sscanf(line.c_str(), "SetFontSize %d", &a[0]) == 1)
        SetFontSize(a[0]);
      else if (std::sscanf(line.c_str(), "SetFontThickness %d", &a[0]) == 1)
        SetFontThickness(a[0]);
      else if (std::sscanf(line.c_str(), "DrawText %d %d %d %d %255[^\n]", &a[0], &a[1], &a[2], &a[3], rest) == 5)
        DrawText(a[0], a[1], rest, a[2]);
      else if (std::sscanf(line.c_str(), "DrawTextF %d %d %d %255[^\n]", &a[0], &a[1], &a[2], rest) == 4)
        DrawText(a[0], a[1], rest, a[2]);
    }
  };
  int sprites = 0;
  for (const std::string& line : calls) sprites += line.rfind("DrawImage", 0) == 0;
  EXPECT_GT(sprites, 20);
  const std::vector<uint32_t> one = InBands(1, replay);
  for (int bands : {2, 4}) {
    const std::vector<uint32_t> split = InBands(bands, replay);
    int differing = 0;
    for (size_t i = 0; i < one.size(); ++i) differing += split[i] != one[i];
    EXPECT_EQ(differing, 0) << bands << " bands";
  }
}

}  // namespace
