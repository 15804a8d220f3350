// The ending's story rises in white over the ending's pictures, which are
// pale where the hand comes down and on the light wood of the desk: every
// line must stand out from what lies around its letters, in both languages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/platform_headless.h"
#include "shell/ending.h"
#include "shell/game_state.h"
#include "shell_test_support.h"
#include "support/headless_fixture.h"
#include "text/language.h"

namespace {

double Luminance(uint32_t argb) {
  return 0.2126 * (argb >> 16 & 0xFF) + 0.7152 * (argb >> 8 & 0xFF) + 0.0722 * (argb & 0xFF);
}

// How one drawn story line sits on its picture: the mean luminance of its
// letters' solid pixels, and of the pixels touching them that carry no ink
// of the line (its edge, or the picture itself when there is none).
struct LineLight {
  double letters = 0, around = 0;
};

// `frame` is the finished frame; `ink` the line drawn alone in white on black.
LineLight Measure(const std::vector<uint32_t>& frame, const std::vector<uint32_t>& ink) {
  double letters = 0, around = 0;
  int nLetters = 0, nAround = 0;
  std::vector<bool> counted(frame.size(), false);
  for (int y = 1; y < 479; ++y)
    for (int x = 1; x < 639; ++x) {
      const size_t i = static_cast<size_t>(y) * 640 + x;
      if ((ink[i] & 0xFF) < 220) continue;  // a solid pixel of a letter
      letters += Luminance(frame[i]);
      ++nLetters;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const size_t j = static_cast<size_t>(y + dy) * 640 + (x + dx);
          if ((ink[j] & 0xFF) != 0 || counted[j]) continue;
          counted[j] = true;
          around += Luminance(frame[j]);
          ++nAround;
        }
    }
  return {nLetters ? letters / nLetters : 0, nAround ? around / nAround : 0};
}

class EndingStoryTest : public HeadlessTest, public ::testing::WithParamInterface<Language> {
 protected:
  void TearDown() override {
    SetGameLanguage(Language::Japanese);
    HeadlessTest::TearDown();
  }
};

TEST_P(EndingStoryTest, EveryLineStandsOutFromThePictureBehindIt) {
  if (!std::filesystem::is_directory(QV_TEST_MEDIA_DIR)) GTEST_SKIP() << "no generated media";
  headless::Config config;
  config.recordCalls = true;
  StartWithGeneratedMedia(config);
  SetGameLanguage(GetParam());
  const int white = MakeColour(255, 255, 255);
  StageNo = 7;
  StageTime = 0;
  int checked = 0;
  double brightestAround = 0;
  std::string worst;
  // The story from its first line rising into the pictures until the fade.
  for (int t = 1; t <= 1300; ++t) {
    const bool looked = t >= 300 && t % 50 == 0;
    headless::SetDrawPixels(looked);  // each frame draws its whole picture: only these need pixels
    headless::ClearCallLog();
    ClearScreen();
    RunEndingFrame();
    if (!looked) continue;
    const std::vector<uint32_t> frame = headless::ReadBackBuffer();
    std::vector<std::pair<int, std::string>> lines;
    for (const std::string& call : headless::CallLog()) {
      int x = 0, y = 0, colour = 0;
      if (std::sscanf(call.c_str(), "DrawText %d %d %d", &x, &y, &colour) != 3) continue;
      // Whole white lines on the pictures (10..370), not ones cut at their edges.
      if (x == 60 && colour == white && y >= 12 && y <= 345) lines.emplace_back(y, shelltest::DrawnText(call));
    }
    for (const auto& [y, text] : lines) {
      ClearScreen();
      SetBlend(0, 100);
      DrawText(60, y, text.c_str(), white);
      const LineLight light = Measure(frame, headless::ReadBackBuffer());
      SCOPED_TRACE("t " + std::to_string(t) + ": " + text);
      EXPECT_GT(light.letters, 230.0);
      EXPECT_GT(light.letters - light.around, 150.0);
      if (light.around > brightestAround) {
        brightestAround = light.around;
        worst = "t " + std::to_string(t) + ": " + text;
      }
      ++checked;
    }
  }
  EXPECT_GT(checked, 40);
  // Around the letters lies a dark edge, whatever the picture.
  EXPECT_LT(brightestAround, 80.0) << worst;
}

INSTANTIATE_TEST_SUITE_P(Languages, EndingStoryTest, ::testing::Values(Language::Japanese, Language::English),
                         [](const auto& info) { return std::string(LanguageCode(info.param)); });

}  // namespace
