// The generated media through the platform's own loaders, by the paths the
// game writes (back-slashes, trailing blanks): no load may fail, pictures
// come out at the size of the generator's table and strips in whole cells.
#include <SDL_mixer.h>

#include <cmath>
#include <cstdio>

#include "media/media_catalogue.h"
#include "platform/platform_internal.h"
#include "shell/asset_loading.h"
#include "shell/assets.h"
#include "support/headless_fixture.h"

namespace {

using namespace media_test;

class MediaLoading : public HeadlessTest {};

TEST_F(MediaLoading, EveryPictureLoadsAtItsTableSize) {
  SKIP_WITHOUT_MEDIA();
  std::map<std::string, SizeRow> table = ReadSizeTable();
  for (const std::string& p : CataloguePictures()) {
    ImageHandle h = LoadImage(p.c_str(), 0);
    ASSERT_NE(h, -1) << p;
    int w = 0, hh = 0;
    GetImageSize(h, &w, &hh);
    EXPECT_EQ(w, table[MediaName(p)].w) << p;
    EXPECT_EQ(hh, table[MediaName(p)].h) << p;
  }
}

TEST_F(MediaLoading, EveryStripLoadsIntoAllItsCells) {
  SKIP_WITHOUT_MEDIA();
  for (const StripEntry& s : CatalogueStrips()) {
    ImageHandle cells[8];
    std::fill(std::begin(cells), std::end(cells), -1);
    ASSERT_EQ(LoadImageStrip(s.path, s.count, s.columns, s.rows, s.cellWidth, s.cellHeight, cells, 0), 0) << s.path;
    for (int i = 0; i < s.count; ++i) {
      ASSERT_NE(cells[i], -1) << s.path << " cell " << i;
      int w = 0, h = 0;
      GetImageSize(cells[i], &w, &h);
      EXPECT_EQ(w, s.cellWidth) << s.path;
      EXPECT_EQ(h, s.cellHeight) << s.path;
    }
  }
}

TEST_F(MediaLoading, EverySoundAndTrackLoads) {
  SKIP_WITHOUT_MEDIA();
  std::vector<std::string> all = CatalogueSounds();
  for (auto& m : CatalogueMusic()) all.push_back(m);
  for (const std::string& p : all) EXPECT_NE(LoadSound(p.c_str(), 3, -1), -1) << p;
}

// Loaded as start-up loads them, the generated media take under a third of
// each budget: room for more stages' pictures and tracks before any file is
// left out. The figures are printed for the budgets' notes.
TEST_F(MediaLoading, TheGeneratedMediaFitTheirBudgetsWithRoomToSpare) {
  SKIP_WITHOUT_MEDIA();
  StartWithGeneratedMedia();
  ForgetAllAssets();
  LoadAllAssets();
  const size_t pictures = qvp::PictureBytesHeld(), sounds = qvp::SoundBytesHeld();
  std::printf("generated media: pictures %.1f MiB of %zu, sounds %.1f MiB of %zu (%.1f MiB of samples)\n",
              pictures / 1048576.0, qvp::kPictureBudgetBytes >> 20, sounds / 1048576.0,
              qvp::kSoundBudgetBytes >> 20, qvp::DecodedSoundBytes() / 1048576.0);
  EXPECT_GT(pictures, 0u);
  EXPECT_GT(sounds, 0u);
  EXPECT_LT(pictures * 3, qvp::kPictureBudgetBytes);
  EXPECT_LT(sounds * 3, qvp::kSoundBudgetBytes);
  ForgetAllAssets();
}

// Length of every looped score in seconds (whole bars at its tempo), by the
// title it is written to, read from the scores beside the generator.
std::map<std::string, double> LoopedScoreSeconds() {
  std::map<std::string, double> out;
  std::filesystem::path dir =
      std::filesystem::path(QV_SOURCE_DIR) / "tools" / "mediagen" / "scores";
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    if (e.path().extension() != ".mml") continue;
    std::ifstream in(e.path());
    std::string line, title;
    double tempo = 0, bars = 0;
    bool loop = false;
    while (std::getline(in, line)) {
      if (line.rfind("#title ", 0) == 0) title = line.substr(7);
      if (line.rfind("#tempo ", 0) == 0) tempo = std::stod(line.substr(7));
      if (line.rfind("#bars ", 0) == 0) bars = std::stod(line.substr(6));
      if (line.rfind("#loop ", 0) == 0) loop = line.substr(6, 2) == "on";
    }
    if (loop && tempo > 0) out[title] = bars * 4 * 60 / tempo;
  }
  return out;
}

// Decoded the way the game decodes them, looped tracks are exactly their bars
// long (the encoder's delay and padding are trimmed) and their end runs into
// their start: no silent gap, no jump in level or in the waveform.
TEST_F(MediaLoading, LoopedTracksJoinTheirEndToTheirStart) {
  SKIP_WITHOUT_MEDIA();
  int freq = 0, channels = 0;
  Uint16 format = 0;
  ASSERT_EQ(Mix_QuerySpec(&freq, &format, &channels), 1) << "audio is not open";
  ASSERT_EQ(format, AUDIO_S16SYS);
  std::map<std::string, double> loops = LoopedScoreSeconds();
  EXPECT_EQ(loops.size(), CatalogueMusic().size() - 1) << "every track but the game-over jingle loops";
  for (const auto& [title, seconds] : loops) {
    std::string path = "media\\QuillvaneOrijinalSoundTrack\\" + title + ".mp3";
    std::vector<int16_t> decoded;
    ASSERT_TRUE(qvp::DecodeSoundWhole(path.c_str(), decoded)) << path;
    ASSERT_EQ(channels, 2);
    ASSERT_EQ(freq, qvp::kMixRate);
    const int16_t* s = decoded.data();
    size_t frames = decoded.size() / size_t(channels);
    EXPECT_NEAR(double(frames) / freq, seconds, 0.005) << path;
    const size_t window = 1024;
    ASSERT_GT(frames, 4 * window) << path;
    double head = 0, tail = 0, step = 0;
    for (size_t i = 0; i < window * size_t(channels); ++i) {
      head += double(s[i]) * s[i];
      tail += double(s[(frames - window) * size_t(channels) + i]) * s[(frames - window) * size_t(channels) + i];
    }
    head = std::sqrt(head / double(window * size_t(channels)));
    tail = std::sqrt(tail / double(window * size_t(channels)));
    for (size_t i = 0; i + 1 < frames; ++i) step += std::abs(s[(i + 1) * size_t(channels)] - s[i * size_t(channels)]);
    step /= double(frames - 1);
    EXPECT_GT(head, 300.0) << path << " starts near silence";
    EXPECT_GT(tail, 300.0) << path << " ends near silence";
    EXPECT_LT(std::max(head, tail) / std::min(head, tail), 4.0) << path << " changes level at the loop";
    double jump = std::abs(int(s[0]) - int(s[(frames - 1) * size_t(channels)]));
    EXPECT_LT(jump, 8 * step + 64) << path << " jumps at the loop";
  }
}

}  // namespace
