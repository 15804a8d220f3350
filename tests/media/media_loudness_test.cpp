// How loud the soundtrack sounds, measured on the generated MP3 files as the
// game decodes them (mpg123) with the ear-weighted EBU R 128 meter: no track
// may sit under or over the others, or a stage's music drops away (or
// shouts) as the stage begins.
#include <ebur128.h>
#include <gtest/gtest.h>
#include <mpg123.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "media/media_catalogue.h"

namespace {

// Integrated loudness of an MP3 file in LUFS, NaN when it cannot be decoded.
double Mp3Loudness(const std::string& file) {
  mpg123_init();
  int error = 0;
  mpg123_handle* mh = mpg123_new(nullptr, &error);
  if (!mh) return NAN;
  mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
  mpg123_format_none(mh);
  mpg123_format(mh, 44100, MPG123_STEREO, MPG123_ENC_FLOAT_32);
  double lufs = NAN;
  if (mpg123_open(mh, file.c_str()) == MPG123_OK) {
    ebur128_state* meter = ebur128_init(2, 44100, EBUR128_MODE_I);
    std::vector<float> buffer(16384);
    size_t bytes = 0;
    int rc;
    do {
      rc = mpg123_read(mh, buffer.data(), buffer.size() * sizeof(float), &bytes);
      ebur128_add_frames_float(meter, buffer.data(), bytes / sizeof(float) / 2);
    } while (rc == MPG123_OK || rc == MPG123_NEW_FORMAT);
    if (rc == MPG123_DONE && ebur128_loudness_global(meter, &lufs) != EBUR128_SUCCESS) lufs = NAN;
    ebur128_destroy(&meter);
    mpg123_close(mh);
  }
  mpg123_delete(mh);
  return lufs;
}

// Every looped track (the title, the stages, the bosses, the ending, the
// score screen) within 1 LU of the tracks' median; the one-shot game-over
// phrase a little under them, never over.
TEST(MediaMusic, EveryTrackIsAsLoudAsTheOthers) {
  SKIP_WITHOUT_MEDIA();
  const std::string gameOver = "墜落-GameOver-.mp3";
  std::vector<std::pair<std::string, double>> looped;
  double gameOverLufs = NAN;
  for (const std::string& track : media_test::CatalogueMusic()) {
    const double lufs = Mp3Loudness(media_test::OnDisk(track).string());
    ASSERT_TRUE(std::isfinite(lufs)) << track << " does not decode";
    std::printf("%7.2f LUFS  %s\n", lufs, track.c_str());
    if (track.size() >= gameOver.size() && track.compare(track.size() - gameOver.size(), gameOver.size(), gameOver) == 0)
      gameOverLufs = lufs;
    else
      looped.emplace_back(track, lufs);
  }
  ASSERT_GE(looped.size(), 10u);
  std::vector<double> levels;
  for (const auto& [track, lufs] : looped) levels.push_back(lufs);
  std::nth_element(levels.begin(), levels.begin() + levels.size() / 2, levels.end());
  const double median = levels[levels.size() / 2];
  for (const auto& [track, lufs] : looped) EXPECT_NEAR(lufs, median, 1.0) << track;
  ASSERT_TRUE(std::isfinite(gameOverLufs)) << "no game-over track in the catalogue";
  EXPECT_LE(gameOverLufs, median + 0.5);
  EXPECT_GE(gameOverLufs, median - 3.0);
}

}  // namespace
