// Where the 640 x 480 picture lands on a window or a display of any size:
// as large as fits with its 4:3 shape kept, centred, black bars elsewhere.
#include <gtest/gtest.h>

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

}  // namespace
