// The game started on broken media: the media folder missing, every file cut
// to half its length, every file empty, every file replaced by random bytes,
// and hostile files in place of a few: pictures claiming an enormous size,
// pictures and sounds in formats the game does not use, a FIFO, a link to
// the endless zero device, a sound beyond the size limit, WAVs at one, two
// or a thousand frames a second, an hour and a half of telephone-quality
// speech, and hours of 8,000 Hz MP3 as the title track. Each time the
// program loads, plays a minute of stage 1 and ends through its own exit
// path; a file that cannot be read is simply absent (its handle -1), and
// whatever does load is the picture it should be. The big files are made in
// the test's own folder (the WAVs sparse), never kept in the repository.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/platform_headless.h"
#include "shell/asset_loading.h"
#include "shell/assets.h"
#include "shell/game_loop.h"
#include "shell/game_state.h"
#include "shell/program_end.h"
#include "support/headless_fixture.h"
#include "support/hostile_media.h"

namespace fs = std::filesystem;

namespace {

constexpr int kMinuteOfFrames = 60 * 1000 / 16;

// What one file became after loading: the picture's size (as a single
// picture and as the first cell of a strip) or whether the sound loaded.
struct Loaded {
  bool picture = false;
  int w = 0, h = 0;          // AssetImage
  int cellW = 0, cellH = 0;  // AssetStrip cell 0
  bool sound = false;
};

bool IsPicture(const fs::path& p) { return p.extension() == ".png" || p.extension() == ".bmp"; }
bool IsSound(const fs::path& p) { return p.extension() == ".wav" || p.extension() == ".mp3"; }

// Every file of the generated media, by its path inside media/.
std::vector<fs::path> MediaFiles(const fs::path& media) {
  std::vector<fs::path> files;
  if (!fs::is_directory(media)) return files;
  for (const auto& e : fs::recursive_directory_iterator(media))
    if (e.is_regular_file() && (IsPicture(e.path()) || IsSound(e.path())))
      files.push_back(fs::relative(e.path(), media));
  return files;
}

// The game's own spelling of a file: "media\\folder\\name".
std::string GamePath(const fs::path& relative) {
  std::string p = "media";
  for (const auto& part : relative) p += "\\" + part.string();
  return p;
}

// What the catalogue holds for each file after loading.
std::map<fs::path, Loaded> Inspect(const std::vector<fs::path>& files) {
  std::map<fs::path, Loaded> seen;
  for (const fs::path& f : files) {
    Loaded l;
    const std::string game = GamePath(f);
    if (IsPicture(f)) {
      const ImageHandle image = AssetImage(game.c_str());
      GetImageSize(image, &l.w, &l.h);
      GetImageSize(AssetStrip(game.c_str())[0], &l.cellW, &l.cellH);
      l.picture = l.w > 0 || l.cellW > 0;
    } else {
      l.sound = AssetSound(game.c_str()) != -1;
    }
    seen[f] = l;
  }
  return seen;
}

// Hostile files put in place of catalogue files (paths inside media/), each
// made by a function given the file's full path.
struct Planted {
  const char* file;
  std::function<bool(const std::string& path)> make;
  bool loads = false;  // a file the game takes, hostile only in its size
};

bool Write(const std::string& path, const std::vector<uint8_t>& bytes) { return hostile::WriteFile(path, bytes); }

const std::vector<Planted> kHostileFiles = {
    {"フローリング.png", [](const std::string& p) { return Write(p, hostile::PngClaiming(30000, 30000)); }},
    {"わーにんぐ.bmp", [](const std::string& p) { return Write(p, hostile::BmpClaiming(30000, 30000)); }},
    {"アラート.png", [](const std::string& p) { return Write(p, hostile::Gif1x1()); }},
    {"エクステンドだぜ！！！.bmp", [](const std::string& p) { return Write(p, hostile::Xpm2x2()); }},
    {"シャー芯弾.bmp", hostile::MakeFifo},
    {"shoot003.wav", hostile::LinkToZeroDevice},
    {"QuillvaneOrijinalSoundTrack/先鋒来襲-Stage1-.mp3", hostile::MakeFifo},
    {"QuillvaneOrijinalSoundTrack/墜落-GameOver-.mp3", [](const std::string& p) { return Write(p, hostile::Voc()); }},
    {"BOSSbang.wav", [](const std::string& p) { return hostile::SparseWav(p, 65u << 20); }},
    // WAVs whose few frames a second the mixer library once brought to its
    // rate through an overflowing buffer: heap corruption, a crash, or
    // hundreds of megabytes for a 2 KB file.
    {"ノック音.wav",
     [](const std::string& p) { return Write(p, hostile::Wav({1, 1, 2, 16}, hostile::Sawtooth(24u << 10))); }},
    {"shoothit.wav", [](const std::string& p) { return hostile::LargeWav(p, {1, 1, 1000, 8}, 6u << 20); }},
    {"警告音.wav", [](const std::string& p) { return Write(p, hostile::Wav({1, 1, 1, 16}, hostile::Sawtooth(2u << 10))); }},
    // Telephone quality, under the size limit, a gigabyte decoded: past
    // what one sound may hold.
    {"撃破！！.wav", [](const std::string& p) { return hostile::LargeWav(p, {1, 1, 8000, 8}, 46871347); }},
    // Over two hours at 8,000 Hz: played as it decodes, held as its 8 MiB.
    {"QuillvaneOrijinalSoundTrack/事始め-Title&Menu-.mp3",
     [](const std::string& p) { return Write(p, hostile::LowRateMp3(8, 8u << 20)); }, true},
};

// A copy of the media folder with every file passed through `spoil`, then
// the planted files put in.
struct BadMedia {
  const char* name;
  std::function<std::vector<char>(std::vector<char> bytes, std::mt19937& dice)> spoil;
  bool copyFolder = true;
  const std::vector<Planted>* planted = nullptr;
};

const BadMedia kCases[] = {
    {"Missing", nullptr, false},
    {"TruncatedToHalf",
     [](std::vector<char> b, std::mt19937&) {
       b.resize(b.size() / 2);
       return b;
     }},
    {"ZeroBytes", [](std::vector<char>, std::mt19937&) { return std::vector<char>(); }},
    {"RandomBytes",
     [](std::vector<char> b, std::mt19937& dice) {
       for (char& c : b) c = static_cast<char>(dice() & 0xFF);
       return b;
     }},
    {"HostileFiles", [](std::vector<char> b, std::mt19937&) { return b; }, true, &kHostileFiles},
};

const Planted* PlantedAt(const BadMedia& c, const fs::path& file) {
  if (!c.planted) return nullptr;
  for (const Planted& p : *c.planted)
    if (fs::u8path(p.file) == file) return &p;
  return nullptr;
}

class BadMediaTest : public HeadlessTest, public ::testing::WithParamInterface<BadMedia> {
 protected:
  void TearDown() override {
    HeadlessTest::TearDown();
    std::error_code ignored;
    if (!root_.empty()) fs::remove_all(root_, ignored);
  }

  // Builds the spoiled copy; returns the folder that holds its media/.
  fs::path MakeCopy(const fs::path& media, const std::vector<fs::path>& files) {
    root_ = fs::temp_directory_path() /
            ("qv-bad-media-" + std::to_string(::getpid()) + "-" + GetParam().name);
    fs::remove_all(root_);
    fs::create_directories(root_);
    if (!GetParam().copyFolder) return root_;
    std::mt19937 dice(20240601u);
    for (const fs::path& f : files) {
      std::ifstream in(media / f, std::ios::binary);
      std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      bytes = GetParam().spoil(std::move(bytes), dice);
      const fs::path out = root_ / "media" / f;
      fs::create_directories(out.parent_path());
      std::ofstream(out, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    if (GetParam().planted)
      for (const Planted& p : *GetParam().planted) {
        const fs::path out = root_ / "media" / fs::u8path(p.file);
        EXPECT_TRUE(fs::is_regular_file(out)) << p.file << " is not a catalogue file";
        fs::remove(out);
        EXPECT_TRUE(p.make(out.string())) << p.file;
      }
    return root_;
  }

  // Loads everything from `root` the way start-up does.
  void LoadFrom(const fs::path& root) {
    headless::Config config;
    config.mediaRoot = root.string();
    StartHeadless(config);
    ForgetAllAssets();
    ProgramEnd = PROGRAM_RUNNING;
    LoadAllAssets();
  }

  fs::path root_;
};

TEST_P(BadMediaTest, LoadsPlaysAMinuteOfStage1AndEndsCleanly) {
  const fs::path media(QV_TEST_MEDIA_DIR);
  const std::vector<fs::path> files = MediaFiles(media);
  if (GetParam().copyFolder && files.empty())
    GTEST_SKIP() << "no generated media in " << media << " to spoil (configure with QV_BUILD_MEDIA=ON)";

  // The intact media first, as the reference for what a picture should be.
  std::map<fs::path, Loaded> intact;
  if (!files.empty()) {
    LoadFrom(media.parent_path());
    intact = Inspect(files);
  }

  LoadFrom(MakeCopy(media, files));
  const std::map<fs::path, Loaded> spoiled = Inspect(files);
  int present = 0;
  for (const auto& [file, got] : spoiled) {
    const Loaded& want = intact.at(file);
    if (const Planted* planted = PlantedAt(GetParam(), file)) {
      EXPECT_FALSE(got.picture) << file << " loaded";
      EXPECT_EQ(got.sound, planted->loads) << file << (planted->loads ? " did not load" : " loaded");
      continue;
    }
    if (GetParam().planted) {
      // The files left alone all load as they should.
      EXPECT_EQ(got.picture, want.picture) << file;
      EXPECT_EQ(got.sound, want.sound) << file;
    }
    // A file is either absent, or exactly the picture the intact file gives.
    if (got.picture) {
      ++present;
      EXPECT_EQ(got.w, want.w) << file;
      EXPECT_EQ(got.h, want.h) << file;
      EXPECT_EQ(got.cellW, want.cellW) << file;
      EXPECT_EQ(got.cellH, want.cellH) << file;
    }
    if (got.sound) {
      ++present;
      EXPECT_TRUE(want.sound) << file;
    }
  }
  const std::string name = GetParam().name;
  if (name == "Missing" || name == "ZeroBytes") {
    EXPECT_EQ(present, 0);
  }

  // A minute of stage 1: shooting and weaving, the window closed at the end.
  StageNo = 1;
  StageTime = 0;
  PracticeTarget = 0;
  const int firstFrame = FrameCount;
  headless::SetInputSource([firstFrame](int poll, headless::InputState& s) {
    s = headless::InputState{};
    s.pad = PAD_BUTTON1 | ((poll / 50) % 2 ? PAD_LEFT : PAD_RIGHT) | ((poll / 170) % 2 ? PAD_UP : PAD_DOWN);
    if (Lives < 3) Lives = 15;  // the harness keeps the ship in play
    s.closeWindow = FrameCount - firstFrame >= kMinuteOfFrames;
  });
  PlaySound(AssetSound(kTitleTrack), 3, 1);
  RunGame();
  headless::SetInputSource(nullptr);

  EXPECT_EQ(ProgramEnd, PROGRAM_WINDOW_CLOSED);
  EXPECT_EQ(FrameCount - firstFrame, kMinuteOfFrames);
  EXPECT_EQ(StageNo, 1);
  // The stage clock ran at least to the mid-boss, who holds it while he fights.
  EXPECT_GE(StageTime, 2000);
  // The last frame was drawn in full: the side panels' white rule at x = 50.
  const std::vector<uint32_t> back = headless::ReadBackBuffer();
  EXPECT_EQ(back[240 * 640 + 50] & 0xFFFFFFu, 0xFFFFFFu);
  EXPECT_EQ(back[240 * 640 + 20] & 0xFFFFFFu, 0u);
}

INSTANTIATE_TEST_SUITE_P(Media, BadMediaTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<BadMedia>& info) { return std::string(info.param.name); });

}  // namespace
