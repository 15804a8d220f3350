// What a media file may be: pictures only as PNG or BMP and sounds only as
// WAV or MP3, told by their first bytes whatever the name says; a picture no
// larger than 4096 pixels a side, read from its header before decoding; only
// regular files of bounded size. Everything else is a failed load, at once.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/platform_internal.h"
#include "support/headless_fixture.h"
#include "support/hostile_media.h"
#include "play/test_media.h"

namespace {

class PlatformFilesTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    headless::Config config;
    config.mediaRoot = media_.Root();
    StartHeadless(config);
  }
  std::string Path(const std::string& name) const { return media_.PathOf(name); }
  static std::vector<uint32_t> White(int n) { return std::vector<uint32_t>(static_cast<size_t>(n), 0xFFFFFFFFu); }
  TempMediaFolder media_;
};

TEST_F(PlatformFilesTest, PicturesUpTo4096PixelsASideLoadAndLargerOnesAreRefused) {
  struct Case {
    int w, h;
    bool loads;
  };
  const Case cases[] = {{4096, 1, true}, {1, 4096, true}, {4097, 1, false}, {1, 4097, false}};
  for (const Case& c : cases) {
    const std::string size = std::to_string(c.w) + "x" + std::to_string(c.h);
    ASSERT_TRUE(media_.WritePng(size + ".png", c.w, c.h, White(c.w * c.h)));
    ASSERT_TRUE(media_.WriteBmp(size + ".bmp", c.w, c.h, White(c.w * c.h)));
    for (const std::string& name : {size + ".png", size + ".bmp"}) {
      const ImageHandle image = LoadImage(name.c_str());
      EXPECT_EQ(image >= 0, c.loads) << name;
      int w = 0, h = 0;
      GetImageSize(image, &w, &h);
      EXPECT_EQ(w, c.loads ? c.w : 0) << name;
      EXPECT_EQ(h, c.loads ? c.h : 0) << name;
    }
  }
  // Headers that claim a huge picture are refused before any pixel is made,
  // as single pictures and as strips.
  ASSERT_TRUE(hostile::WriteFile(Path("huge.png"), hostile::PngClaiming(30000, 30000)));
  ASSERT_TRUE(hostile::WriteFile(Path("huge.bmp"), hostile::BmpClaiming(30000, -30000)));
  ASSERT_TRUE(hostile::WriteFile(Path("tall.bmp"), hostile::BmpClaiming(2, 5000)));
  for (const char* name : {"huge.png", "huge.bmp", "tall.bmp"}) {
    EXPECT_EQ(LoadImage(name), -1) << name;
    ImageHandle cells[2] = {7, 7};
    EXPECT_EQ(LoadImageStrip(name, 2, 2, 1, 1, 1, cells), -1) << name;
    EXPECT_EQ(cells[0], -1) << name;
    EXPECT_EQ(cells[1], -1) << name;
  }
}

// However many pictures a media folder holds, their pixels together stay
// within the pictures' budget: a picture past it is left out with one line
// on the standard error, and the budget is whole again once the platform
// has released its pictures.
TEST_F(PlatformFilesTest, PicturesTogetherStayWithinTheirBudget) {
  ASSERT_TRUE(hostile::LargeBmp(Path("4096x4096.bmp"), 4096, 4096));
  ASSERT_TRUE(hostile::LargeBmp(Path("4096x2048.bmp"), 4096, 2048));
  ASSERT_TRUE(media_.WritePng("1x1.png", 1, 1, White(1)));
  // 64 + 64 + 32 MiB: the budget to the byte.
  ASSERT_EQ(qvp::kPictureBudgetBytes, size_t{160} << 20);
  for (const char* name : {"4096x4096.bmp", "4096x4096.bmp", "4096x2048.bmp"}) ASSERT_GE(LoadImage(name), 0) << name;
  EXPECT_EQ(qvp::PictureBytesHeld(), qvp::kPictureBudgetBytes);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(LoadImage("1x1.png"), -1);
  ImageHandle cells[1] = {7};
  EXPECT_EQ(LoadImageStrip("1x1.png", 1, 1, 1, 1, 1, cells), -1);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 2) << said;
  EXPECT_NE(said.find("1x1.png"), std::string::npos) << said;
  EXPECT_NE(said.find(qvp::MiB(qvp::kPictureBudgetBytes)), std::string::npos) << said;

  headless::Config config;
  config.mediaRoot = media_.Root();
  StartHeadless(config);
  EXPECT_EQ(qvp::PictureBytesHeld(), 0u);
  EXPECT_GE(LoadImage("1x1.png"), 0);
}

TEST_F(PlatformFilesTest, TheFirstBytesDecideTheFormatAndOnlyTheGamesFormatsDecode) {
  ASSERT_TRUE(media_.WriteBmp("bmp-named.png", 3, 2, White(6)));
  ASSERT_TRUE(media_.WritePng("png-named.bmp", 3, 2, White(6)));
  ASSERT_TRUE(media_.WriteWav("wav-named.mp3", 40));
  ASSERT_TRUE(hostile::WriteFile(Path("gif.png"), hostile::Gif1x1()));
  ASSERT_TRUE(hostile::WriteFile(Path("xpm.bmp"), hostile::Xpm2x2()));
  ASSERT_TRUE(hostile::WriteFile(Path("voc.wav"), hostile::Voc()));
  ASSERT_TRUE(hostile::WriteFile(Path("claim.mp3"), hostile::PngClaiming(1, 1)));

  EXPECT_GE(LoadImage("bmp-named.png"), 0);
  EXPECT_GE(LoadImage("png-named.bmp"), 0);
  EXPECT_GE(LoadSound("wav-named.mp3"), 0);
  EXPECT_EQ(LoadImage("gif.png"), -1);
  EXPECT_EQ(LoadImage("xpm.bmp"), -1);
  EXPECT_EQ(LoadSound("voc.wav"), -1);
  EXPECT_EQ(LoadSound("claim.mp3"), -1);
}

TEST_F(PlatformFilesTest, OnlyRegularFilesOfBoundedSizeAreRead) {
  ASSERT_TRUE(hostile::MakeFifo(Path("fifo.png")));
  ASSERT_TRUE(hostile::MakeFifo(Path("fifo.wav")));
  ASSERT_TRUE(hostile::LinkToZeroDevice(Path("zero.bmp")));
  ASSERT_TRUE(hostile::LinkToZeroDevice(Path("zero.mp3")));
  std::filesystem::create_directories(Path("folder.png"));
  ASSERT_TRUE(hostile::SparseWav(Path("long.wav"), qvp::kMaxSoundBytes + 1));

  // Each returns at once: nothing waits on the FIFO's writer or reads the
  // zero device to its (missing) end.
  for (const char* name : {"fifo.png", "zero.bmp", "folder.png"}) EXPECT_EQ(LoadImage(name), -1) << name;
  for (const char* name : {"fifo.wav", "zero.mp3", "long.wav"}) EXPECT_EQ(LoadSound(name), -1) << name;

  // The reader itself: a file up to the limit is read whole, one byte more is refused.
  ASSERT_TRUE(hostile::WriteFile(Path("ten.bin"), std::vector<uint8_t>(10, 'x')));
  std::vector<uint8_t> bytes;
  EXPECT_TRUE(qvp::ReadMediaFile(Path("ten.bin"), 10, bytes));
  EXPECT_EQ(bytes, std::vector<uint8_t>(10, 'x'));
  EXPECT_FALSE(qvp::ReadMediaFile(Path("ten.bin"), 9, bytes));
  EXPECT_TRUE(bytes.empty());
}

}  // namespace
