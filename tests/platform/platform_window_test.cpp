// Where the 640 x 480 picture lands on a window or a display of any size:
// as large as fits with its 4:3 shape kept, centred, black bars elsewhere.
#include <gtest/gtest.h>

#include <SDL.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/platform.h"
#include "platform/platform_headless.h"
#include "platform/platform_internal.h"

namespace {

struct LetterboxCase {
  const char* name;
  int outW, outH;
  int x, y, w, h;
};

class LetterboxTest : public ::testing::TestWithParam<LetterboxCase> {};

TEST_P(LetterboxTest, PictureFitsCentredWithItsShapeKept) {
  const LetterboxCase& c = GetParam();
  const qvp::ScreenRect r = qvp::LetterboxRect(c.outW, c.outH);
  EXPECT_EQ(r.x, c.x);
  EXPECT_EQ(r.y, c.y);
  EXPECT_EQ(r.w, c.w);
  EXPECT_EQ(r.h, c.h);
}

INSTANTIATE_TEST_SUITE_P(
    Displays, LetterboxTest,
    ::testing::Values(
        // the game's own size and other 4:3 screens: no bars
        LetterboxCase{"Window640x480", 640, 480, 0, 0, 640, 480},
        LetterboxCase{"Screen1024x768", 1024, 768, 0, 0, 1024, 768},
        LetterboxCase{"Screen1600x1200", 1600, 1200, 0, 0, 1600, 1200},
        // wide screens: bars left and right, 720 * 4 / 3 = 960 wide
        LetterboxCase{"Hd1280x720", 1280, 720, 160, 0, 960, 720},
        LetterboxCase{"FullHd1920x1080", 1920, 1080, 240, 0, 1440, 1080},
        LetterboxCase{"Uhd3840x2160", 3840, 2160, 480, 0, 2880, 2160},
        LetterboxCase{"Laptop1366x768", 1366, 768, 171, 0, 1024, 768},
        LetterboxCase{"UltraWide2560x1080", 2560, 1080, 560, 0, 1440, 1080},
        LetterboxCase{"Wide1920x1200", 1920, 1200, 160, 0, 1600, 1200},
        // taller than 4:3: bars above and below
        LetterboxCase{"Screen1280x1024", 1280, 1024, 0, 32, 1280, 960},
        LetterboxCase{"Portrait1080x1920", 1080, 1920, 0, 555, 1080, 810},
        // windows resized smaller than the picture; odd sizes round down
        LetterboxCase{"Small320x240", 320, 240, 0, 0, 320, 240},
        LetterboxCase{"Odd641x480", 641, 480, 0, 0, 640, 480},
        LetterboxCase{"Sliver100x1", 100, 1, 49, 0, 1, 1},
        LetterboxCase{"OnePixel", 1, 1, 0, 0, 1, 0},
        // nothing to draw into
        LetterboxCase{"Empty", 0, 0, 0, 0, 0, 0},
        LetterboxCase{"NoHeight", 800, 0, 0, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// How the letterboxed picture is enlarged: pixel for pixel by the largest
// whole factor that fits, smoothed only when a fraction is left over.
struct SharpCase {
  const char* name;
  int outW, outH;
  int factor;
  bool smooth;
};

class SharpScaleTest : public ::testing::TestWithParam<SharpCase> {};

TEST_P(SharpScaleTest, LargestWholeFactorThenTheFractionSmoothed) {
  const SharpCase& c = GetParam();
  const qvp::ScreenRect r = qvp::LetterboxRect(c.outW, c.outH);
  const qvp::SharpScale s = qvp::SharpScaleFor(r.w, r.h);
  EXPECT_EQ(s.factor, c.factor);
  EXPECT_EQ(s.smooth, c.smooth);
}

INSTANTIATE_TEST_SUITE_P(
    Displays, SharpScaleTest,
    ::testing::Values(
        // whole scales: pixel for pixel, nothing smoothed
        SharpCase{"Window640x480", 640, 480, 1, false},
        SharpCase{"Double1280x960", 1280, 960, 2, false},
        SharpCase{"Quadruple2560x1920", 2560, 1920, 4, false},
        SharpCase{"OddWidth641x480", 641, 480, 1, false},
        // a fraction left over: 1.25, 1.5, 1.6, 2.25 (1440 x 1080 in a
        // full HD screen), 4.5 (2880 x 2160 in 4K)
        SharpCase{"Scale1_25", 800, 600, 1, true}, SharpCase{"Hd1280x720", 1280, 720, 1, true},
        SharpCase{"Screen1024x768", 1024, 768, 1, true},
        SharpCase{"FullHd1920x1080", 1920, 1080, 2, true},
        SharpCase{"Uhd3840x2160", 3840, 2160, 4, true},
        // smaller than the picture: the whole scale stays 1, smoothed down
        SharpCase{"Small320x240", 320, 240, 1, true},
        // nothing to draw into
        SharpCase{"Empty", 0, 0, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The real window on SDL's dummy video driver (no display needed), showing
// a picture of 1-pixel white strokes on black, read back at several sizes.
class WindowPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PlatformEnd();
    wasHeadless_ = qvp::S().headless;
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    qvp::S().headless = false;
    SetWindowed(1);
    ASSERT_EQ(PlatformInit(), 0);
  }
  void TearDown() override {
    PlatformEnd();
    qvp::S().headless = wasHeadless_;
  }

  bool wasHeadless_ = false;
};

// Upright strokes every 6 pixels in the top half, level ones in the bottom.
constexpr int kStrokeGap = 6;

void DrawStrokes() {
  const int white = MakeColour(255, 255, 255);
  DrawToBackBuffer(-2);
  ClearScreen();
  for (int x = 3; x < 640; x += kStrokeGap) DrawBox(x, 0, x + 1, 240, white, 1);
  for (int y = 243; y < 480; y += kStrokeGap) DrawBox(0, y, 640, y + 1, white, 1);
  Flip();
}

struct StrokeCase {
  const char* name;
  int outW, outH;
  double scale;
  bool fullCore;  // every stroke keeps a fully white core (a whole factor of 2 or more)
};

class WindowStrokeTest : public WindowPictureTest, public ::testing::WithParamInterface<StrokeCase> {};

// The light of each stroke summed across it: `at(i)` is the red level of the
// i-th pixel along the line read; a stroke at picture position p covers
// p * scale .. (p + 1) * scale.
template <typename At>
void ExpectEvenStrokes(At at, int first, int last, double scale, bool fullCore, const char* what) {
  for (int p = first; p <= last; p += kStrokeGap) {
    const int from = static_cast<int>(std::floor(p * scale)) - 2;
    const int to = static_cast<int>(std::ceil((p + 1) * scale)) + 2;
    int sum = 0, peak = 0;
    for (int i = from; i <= to; ++i) {
      sum += at(i);
      peak = std::max(peak, at(i));
    }
    // Its width on screen is the scale, give or take the smoothing's play.
    EXPECT_NEAR(sum, scale * 255, scale * 255 * 0.15) << what << " stroke at " << p;
    if (fullCore) {
      EXPECT_EQ(peak, 255) << what << " stroke at " << p;
    }
  }
}

TEST_P(WindowStrokeTest, EveryOnePixelStrokeShowsAsWideAsTheScale) {
  const StrokeCase& c = GetParam();
  qvp::ResizeWindow(c.outW, c.outH);
  DrawStrokes();
  std::vector<uint32_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(qvp::ReadWindowPixels(px, w, h));
  ASSERT_EQ(w, static_cast<int>(std::lround(640 * c.scale)));
  ASSERT_EQ(h, static_cast<int>(std::lround(480 * c.scale)));
  auto red = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= w || y >= h) return 0;
    return static_cast<int>((px[static_cast<size_t>(y) * w + x] >> 16) & 0xFF);
  };
  const int row = static_cast<int>(120 * c.scale);     // across the upright strokes
  const int column = static_cast<int>(320 * c.scale);  // across the level ones
  ExpectEvenStrokes([&](int i) { return red(i, row); }, 3, 633, c.scale, c.fullCore, "upright");
  ExpectEvenStrokes([&](int i) { return red(column, i); }, 243, 477, c.scale, c.fullCore, "level");
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, WindowStrokeTest,
    ::testing::Values(StrokeCase{"OneAndAHalf", 960, 720, 1.5, false},
                      StrokeCase{"Double", 1280, 960, 2.0, true},
                      StrokeCase{"TwoAndAQuarter", 1440, 1080, 2.25, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowPictureTest, AFlippedPictureIsShownWhenItsFrameSWaitIsOver) {
  DrawToBackBuffer(-2);
  const int first = qvp::WindowPresents();
  // A frame's wait leaves the picture to the next poll, so pictures reach
  // the screen at the frames' steady starts.
  Flip();
  SleepMs(5);
  EXPECT_EQ(qvp::WindowPresents(), first);
  PumpMessages();
  EXPECT_EQ(qvp::WindowPresents(), first + 1);
  PumpMessages();
  EXPECT_EQ(qvp::WindowPresents(), first + 1) << "a picture is shown once";
  // A pause longer than a frame shows its picture before it starts.
  Flip();
  SleepMs(40);
  EXPECT_EQ(qvp::WindowPresents(), first + 2);
  PumpMessages();
  EXPECT_EQ(qvp::WindowPresents(), first + 2);
  // Flips without a poll between still show every picture.
  Flip();
  Flip();
  EXPECT_EQ(qvp::WindowPresents(), first + 3);
  PumpWindowMessages();
  EXPECT_EQ(qvp::WindowPresents(), first + 4);
}

TEST_F(WindowPictureTest, WindowMessagesAloneHonourACloseAndAreNoPoll) {
  const int polls = headless::PollCount();
  EXPECT_EQ(PumpWindowMessages(), 0);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&quit), 1);

  EXPECT_NE(PumpWindowMessages(), 0);
  EXPECT_NE(PumpMessages(), 0);  // and it stays closed for the game's own poll
  EXPECT_EQ(headless::PollCount(), polls + 1);
}

// SDL_GAMECONTROLLERCONFIG_FILE naming a FIFO with no writer: SDL, left to
// read it itself as the controllers start, would wait on it for ever. The
// window opens all the same and the game takes its messages.
class ControllerFileFifoTest : public WindowPictureTest {
 protected:
  void SetUp() override {
    fifo_ = ::testing::TempDir() + "qv-pads-" + std::to_string(::getpid()) + ".fifo";
    std::remove(fifo_.c_str());
    ASSERT_EQ(::mkfifo(fifo_.c_str(), 0600), 0);
    const char* kept = std::getenv("SDL_GAMECONTROLLERCONFIG_FILE");
    hadKept_ = kept != nullptr;
    kept_ = kept ? kept : "";
    ::setenv("SDL_GAMECONTROLLERCONFIG_FILE", fifo_.c_str(), 1);
    WindowPictureTest::SetUp();
  }
  void TearDown() override {
    WindowPictureTest::TearDown();
    if (hadKept_) ::setenv("SDL_GAMECONTROLLERCONFIG_FILE", kept_.c_str(), 1);
    else ::unsetenv("SDL_GAMECONTROLLERCONFIG_FILE");
    std::remove(fifo_.c_str());
  }
  std::string fifo_, kept_;
  bool hadKept_ = false;
};

TEST_F(ControllerFileFifoTest, AMappingsFileThatNeverEndsDoesNotHoldTheStartUp) {
  // SetUp's start returned; the window is up and answers.
  EXPECT_EQ(PumpWindowMessages(), 0);
  EXPECT_EQ(PumpMessages(), 0);
}

}  // namespace
