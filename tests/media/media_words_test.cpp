// The words on the pictures: the game over's fit every game's end, and each
// English variant is its Japanese picture with other words, the rest alike.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "media_catalogue.h"
#include "mediagen/screen_words.h"
#include "platform/platform.h"
#include "platform/platform_headless.h"
#include "support/headless_fixture.h"

namespace {

using mediagen::Words;

TEST(MediaWords, TheGameOverWordsFitALostAndAClearedGameAlike) {
  // The game over follows the ending too: its words may not tell of a fall.
  for (const char* words : {mediagen::kGameOverWords.japanese, mediagen::kGameOverWords.english})
    for (const char* fall : {"撃墜", "墜落", "やられ", "shot down", "crash", "destroyed", "defeat"})
      EXPECT_EQ(std::string(words).find(fall), std::string::npos) << words << " tells of a fall: " << fall;
}

TEST(MediaWords, EveryEnglishWordingIsInEnglish) {
  std::vector<Words> all(std::begin(mediagen::kStageNames), std::end(mediagen::kStageNames));
  all.insert(all.end(), std::begin(mediagen::kWarningRows), std::end(mediagen::kWarningRows));
  for (const Words& w : {mediagen::kTitleSubtitle, mediagen::kGameOverWords, mediagen::kExtendWords}) all.push_back(w);
  for (const Words& w : all) {
    // Kana, ideographs and full-width forms all start with a byte of 0xE3 to 0xEF.
    for (char c : std::string(w.english))
      EXPECT_FALSE(static_cast<unsigned char>(c) >= 0xE3 && static_cast<unsigned char>(c) <= 0xEF) << w.english;
  }
}

class MediaWordsDrawn : public HeadlessTest {
 protected:
  // The picture as the game draws it, opaque at (0, 0).
  std::vector<uint32_t> Drawn(const std::string& gamePath) {
    const ImageHandle image = LoadImage(gamePath.c_str());
    EXPECT_GE(image, 0) << gamePath;
    ClearScreen();
    SetBlend(0, 100);
    DrawImage(0, 0, image, 0);
    return headless::ReadBackBuffer();
  }
};

// A full-screen picture and its English variant differ only in the rows of
// their words.
TEST_F(MediaWordsDrawn, EnglishVariantsChangeOnlyTheWords) {
  SKIP_WITHOUT_MEDIA();
  StartWithGeneratedMedia();
  const struct {
    const char* name;
    int wordsFrom, wordsTo;  // the rows the words may touch
  } cases[] = {{"たいとる絵.png", 222, 285}, {"がめおべら.png", 222, 280}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<uint32_t> japanese = Drawn(std::string("media\\") + c.name);
    const std::vector<uint32_t> english = Drawn(std::string("media\\en\\") + c.name);
    int changedInWords = 0, changedElsewhere = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        const size_t i = static_cast<size_t>(y) * 640 + x;
        if (japanese[i] == english[i]) continue;
        (y >= c.wordsFrom && y < c.wordsTo ? changedInWords : changedElsewhere) += 1;
      }
    EXPECT_GT(changedInWords, 2000) << "the words are the same";
    EXPECT_EQ(changedElsewhere, 0);
  }
}

}  // namespace
