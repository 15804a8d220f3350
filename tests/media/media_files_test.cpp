// The generated media on disk: every catalogue file is there, every picture
// has the size of the generator's table and the format the platform keys
// on, strips cut into whole cells, scenery tiles at the periods the stages
// use, sounds and tracks have lengths that fit their use, and a second run
// of the generator writes the same bytes.
#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <set>

#include "media/media_catalogue.h"

namespace {

using namespace media_test;

// Single pictures plus strip files, so every picture check covers strips as well.
std::vector<std::string> AllPicturePaths() {
  std::vector<std::string> v = CataloguePictures();
  for (const StripEntry& s : CatalogueStrips()) v.push_back(s.path);
  return v;
}

// Checks only the lowercase extension. Every other path is treated as PNG by the format test.
bool IsBmp(const std::string& path) { return path.size() > 4 && path.substr(path.size() - 4) == ".bmp"; }

// Pixels as RGBA bytes, decoded by SDL_image.
struct Pixels {
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
  // Points at the R, G, B, A bytes of pixel (x, y). Rows are packed with no padding, so the offset
  // is (y × w + x) × 4. There is no bounds check.
  const uint8_t* At(int x, int y) const { return &rgba[(size_t(y) * size_t(w) + size_t(x)) * 4]; }
};

// On a load or conversion failure this returns w = h = 0 with no data, which callers catch with
// ASSERT_GT(px.w, 0). Converting to RGBA32 gives every format the same channel order.
Pixels Decode(const std::filesystem::path& file) {
  Pixels p;
  SDL_Surface* raw = IMG_Load(file.string().c_str());
  if (!raw) return p;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!s) return p;
  p.w = s->w;
  p.h = s->h;
  p.rgba.resize(size_t(p.w) * size_t(p.h) * 4);
  // Copies row by row because the surface pitch can exceed w × 4, and At assumes packed rows.
  for (int y = 0; y < p.h; ++y)
    std::memcpy(&p.rgba[size_t(y) * size_t(p.w) * 4], static_cast<uint8_t*>(s->pixels) + y * s->pitch, size_t(p.w) * 4);
  SDL_FreeSurface(s);
  return p;
}

// Mean absolute difference of two rows (or columns), over all four channels.
double LineDiff(const Pixels& p, int a, int b, bool columns) {
  // Example: two rows of a 2-pixel picture that differ by 10 in one channel of one pixel give a
  // sum of 10 over 8 values, so the result is 1.25.
  double sum = 0;
  int n = columns ? p.h : p.w;
  for (int i = 0; i < n; ++i) {
    const uint8_t* x = columns ? p.At(a, i) : p.At(i, a);
    const uint8_t* y = columns ? p.At(b, i) : p.At(i, b);
    for (int c = 0; c < 4; ++c) sum += std::abs(int(x[c]) - int(y[c]));
  }
  return sum / (n * 4.0);
}

// How the step from the last line of a period into its first compares with
// the typical step between neighbouring lines inside the period.
struct SeamReport {
  double seam, typical;
};

SeamReport Seam(const Pixels& p, int period, bool columns) {
  std::vector<double> steps;
  for (int k = 0; k + 1 < period; ++k) steps.push_back(LineDiff(p, k, k + 1, columns));
  std::nth_element(steps.begin(), steps.begin() + long(steps.size() / 2), steps.end());
  return SeamReport{LineDiff(p, period - 1, 0, columns), steps[steps.size() / 2]};
}

// The + 2 lets flat pictures, whose typical step is near 0, pass with small noise. A typical step
// of 1.5 allows a seam of up to 6.5.
bool Seamless(const SeamReport& r) { return r.seam <= 3.0 * r.typical + 2.0; }

// Collects every missing path and reports the count and the first one, so one message covers the
// whole catalogue.
TEST(MediaFiles, EveryCatalogueFileExists) {
  SKIP_WITHOUT_MEDIA();
  std::vector<std::string> all = AllPicturePaths();
  for (auto& s : CatalogueSounds()) all.push_back(s);
  for (auto& s : CatalogueMusic()) all.push_back(s);
  std::vector<std::string> missing;
  for (const std::string& p : all)
    if (!std::filesystem::is_regular_file(OnDisk(p))) missing.push_back(p);
  EXPECT_TRUE(missing.empty()) << missing.size() << " missing, first: " << (missing.empty() ? "" : missing[0]);
}

// The reverse check: walks the generated folder and requires each file's relative name to be one
// that MediaName produces from the catalogue.
TEST(MediaFiles, NothingBesidesTheCatalogueIsWritten) {
  SKIP_WITHOUT_MEDIA();
  std::set<std::string> known;
  for (auto& p : AllPicturePaths()) known.insert(MediaName(p));
  for (auto& p : CatalogueSounds()) known.insert(MediaName(p));
  for (auto& p : CatalogueMusic()) known.insert(MediaName(p));
  std::vector<std::string> extra;
  for (const auto& e : std::filesystem::recursive_directory_iterator(MediaDir())) {
    if (!e.is_regular_file()) continue;
    std::string rel = std::filesystem::relative(e.path(), MediaDir()).generic_string();
    if (!known.count(rel)) extra.push_back(rel);
    // no name may end in a blank: the game's lookup drops trailing blanks
    std::string stem = e.path().stem().string();
    EXPECT_FALSE(!stem.empty() && stem.back() == ' ') << rel;
  }
  EXPECT_TRUE(extra.empty()) << "unexpected file " << (extra.empty() ? "" : extra[0]);
}

// Reads only the source-tree table, so it runs without SKIP_WITHOUT_MEDIA. It checks coverage in
// both directions.
TEST(MediaFiles, SizeTableCoversExactlyTheCataloguePictures) {
  std::map<std::string, SizeRow> table = ReadSizeTable();
  std::set<std::string> pictures;
  for (auto& p : AllPicturePaths()) pictures.insert(MediaName(p));
  for (const std::string& p : pictures) EXPECT_TRUE(table.count(p)) << "no size for " << p;
  for (const auto& [name, row] : table) {
    EXPECT_TRUE(pictures.count(name)) << "the table names " << name << ", which the game never loads";
    EXPECT_GT(row.w, 0) << name;
    EXPECT_GT(row.h, 0) << name;
  }
}

// operator[] inserts a zero row for a name missing from the table, so a missing row shows up as an
// expected size of 0.
TEST(MediaFiles, EveryPictureHasTheSizeOfTheTable) {
  SKIP_WITHOUT_MEDIA();
  std::map<std::string, SizeRow> table = ReadSizeTable();
  for (const std::string& p : AllPicturePaths()) {
    std::vector<uint8_t> bytes = ReadBytes(OnDisk(p));
    int w = 0, h = 0;
    ASSERT_TRUE(PictureSize(bytes, &w, &h)) << p << " is neither PNG nor BMP";
    const SizeRow& row = table[MediaName(p)];
    EXPECT_EQ(w, row.w) << p;
    EXPECT_EQ(h, row.h) << p;
  }
}

// Checks each strip's grid against its pixel size and against the grid cell of the table.
TEST(MediaFiles, StripsCutIntoWholeCells) {
  SKIP_WITHOUT_MEDIA();
  std::map<std::string, SizeRow> table = ReadSizeTable();
  for (const StripEntry& s : CatalogueStrips()) {
    int w = 0, h = 0;
    ASSERT_TRUE(PictureSize(ReadBytes(OnDisk(s.path)), &w, &h)) << s.path;
    EXPECT_EQ(w, s.columns * s.cellWidth) << s.path;
    EXPECT_EQ(h, s.rows * s.cellHeight) << s.path;
    const SizeRow& row = table[MediaName(s.path)];
    EXPECT_EQ(row.columns, s.columns) << s.path;
    EXPECT_EQ(row.rows, s.rows) << s.path;
  }
}

// The length check keeps every header byte read below within the file.
TEST(MediaFiles, PngCarriesAlphaAndBmpIs24BitUncompressed) {
  SKIP_WITHOUT_MEDIA();
  for (const std::string& p : AllPicturePaths()) {
    std::vector<uint8_t> b = ReadBytes(OnDisk(p));
    ASSERT_GT(b.size(), 54u) << p;
    if (IsBmp(p)) {
      EXPECT_EQ(b[0], 'B') << p;
      // Bits per pixel sit at bytes 28 and 29; compression sits at bytes 30 to 33, where 0 means
      // none.
      EXPECT_EQ(b[28] | b[29] << 8, 24) << p << ": bits per pixel";
      EXPECT_EQ(b[30] | b[31] << 8 | b[32] << 16 | b[33] << 24, 0) << p << ": compression";
    } else {
      EXPECT_EQ(b[1], 'P') << p;
      EXPECT_EQ(b[24], 8) << p << ": bit depth";
      EXPECT_EQ(b[25], 6) << p << ": colour type RGBA";
    }
  }
}

// Pure black is the transparent key of a BMP: sprites have a keyed
// background and visible ink; pictures drawn whole have no key at all.
TEST(MediaFiles, BmpKeyBlackOnlyWhereTransparent) {
  SKIP_WITHOUT_MEDIA();
  // Names are in MediaName form, so the English variants carry the "en/" prefix.
  const std::set<std::string> drawnWhole = {"エンディング１.bmp", "エンディング２.bmp", "エンディング３.bmp",
                                            "エンディング４.bmp", "汚い床.bmp", "en/エンディング１.bmp",
                                            "en/エンディング４.bmp"};
  for (const std::string& p : AllPicturePaths()) {
    if (!IsBmp(p)) continue;
    Pixels px = Decode(OnDisk(p));
    ASSERT_GT(px.w, 0) << p;
    size_t key = 0, ink = 0, total = size_t(px.w) * size_t(px.h);
    for (int y = 0; y < px.h; ++y)
      for (int x = 0; x < px.w; ++x) {
        const uint8_t* c = px.At(x, y);
        // Only RGB is compared, so alpha plays no part in what counts as the key.
        if (c[0] == 0 && c[1] == 0 && c[2] == 0) ++key;
        else ++ink;
      }
    if (drawnWhole.count(MediaName(p))) {
      EXPECT_EQ(key, 0u) << p << " is drawn whole and must not contain the key colour";
    } else {
      EXPECT_GT(key, 0u) << p << " has no transparent pixels";
      // Requires more than one pixel in twenty to be something other than the key.
      EXPECT_GT(ink * 20, total) << p << " is almost empty";
      // the corners of a sprite's box are background, except where a part is meant to fill it
      const uint8_t* corner = px.At(px.w - 1, px.h - 1);
      // find(...) == 0 is a prefix test, so one stem covers all of its numbered names.
      bool fillsCorner = MediaName(p).find("ステージ名") == 0 || MediaName(p).find("机・斜め(脚)途中") == 0;
      if (!fillsCorner) {
        EXPECT_EQ(corner[0] | corner[1] | corner[2], 0) << p << " lower right corner";
      }
    }
  }
}

// Any alpha below 255, however slight, counts as translucent.
TEST(MediaFiles, FullScreenPicturesAreOpaque) {
  SKIP_WITHOUT_MEDIA();
  for (const char* p : {"media\\たいとる絵.png", "media\\絵です.png", "media\\操作説明.png", "media\\がめおべら.png",
                        "media\\フローリング.png", "media\\机(天板).png", "media\\ステージ１背景。.png",
                        "media\\リノリウム.png"}) {
    Pixels px = Decode(OnDisk(p));
    ASSERT_GT(px.w, 0) << p;
    int translucent = 0;
    for (size_t i = 3; i < px.rgba.size(); i += 4) translucent += px.rgba[i] != 255;
    EXPECT_EQ(translucent, 0) << p;
  }
}

// period is the repeat length in pixels down the rows. columnsToo also checks the horizontal wrap
// at the same period.
struct TileCase {
  const char* path;
  int period;
  bool columnsToo;
};

const TileCase kTiles[] = {
    {"media\\フローリング.png", 230, false}, {"media\\机(天板).png", 270, false},
    {"media\\ステージ１背景。.png", 960, false}, {"media\\リノリウム.png", 240, false},
    {"media\\雲.png", 480, true}, {"media\\雲2.png", 551, false},
    {"media\\煙.png", 551, false}, {"media\\汚い床.bmp", 160, true},
};

TEST(SceneryTiling, LastLineContinuesIntoTheFirst) {
  SKIP_WITHOUT_MEDIA();
  for (const TileCase& t : kTiles) {
    Pixels px = Decode(OnDisk(t.path));
    // The picture must hold at least one full period of rows.
    ASSERT_GE(px.h, t.period) << t.path;
    SeamReport rows = Seam(px, t.period, false);
    EXPECT_TRUE(Seamless(rows)) << t.path << ": seam " << rows.seam << " against " << rows.typical;
    if (t.columnsToo) {
      SeamReport cols = Seam(px, t.period, true);
      EXPECT_TRUE(Seamless(cols)) << t.path << " columns: seam " << cols.seam << " against " << cols.typical;
    }
  }
}

// The check above sees a seam where there is one: cutting the same pictures
// at a period they do not have breaks the continuity.
TEST(SceneryTiling, AWrongPeriodShowsASeam) {
  SKIP_WITHOUT_MEDIA();
  // Four of the tiles, chosen by index into kTiles.
  for (const TileCase& t : {kTiles[0], kTiles[1], kTiles[4], kTiles[6]}) {
    Pixels px = Decode(OnDisk(t.path));
    ASSERT_GT(px.w, 0) << t.path;
    // Subtracting 97 cuts mid-pattern: period 230 becomes 133, and row 132 does not continue into
    // row 0.
    SeamReport r = Seam(px, t.period - 97, false);
    EXPECT_FALSE(Seamless(r)) << t.path << ": seam " << r.seam << " against " << r.typical;
  }
}

// Every row at 230 or below must equal the row 230 above it byte for byte, so a taller picture is
// just the period repeated. ASSERT stops at the first differing row.
TEST(SceneryTiling, FloorRepeatsItsFirstRowsBelowThePeriod) {
  SKIP_WITHOUT_MEDIA();
  Pixels px = Decode(OnDisk("media\\フローリング.png"));
  ASSERT_GT(px.h, 230);
  for (int y = 230; y < px.h; ++y)
    ASSERT_EQ(0, std::memcmp(px.At(0, y), px.At(0, y - 230), size_t(px.w) * 4)) << "row " << y;
}

// Fields left at zero mean the chunk was not found.
struct WavInfo {
  int channels = 0, rate = 0, bits = 0;
  double seconds = 0, peak = 0;
};

// Walks RIFF chunks from offset 12. Each chunk is a 4-byte id, a 4-byte little-endian length, then
// the body.
WavInfo ReadWav(const std::filesystem::path& file) {
  WavInfo w;
  std::vector<uint8_t> b = ReadBytes(file);
  if (b.size() < 44 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) return w;
  size_t pos = 12;
  while (pos + 8 <= b.size()) {
    uint32_t len = b[pos + 4] | b[pos + 5] << 8 | b[pos + 6] << 16 | uint32_t(b[pos + 7]) << 24;
    if (std::memcmp(b.data() + pos, "fmt ", 4) == 0) {
      // Inside fmt the body starts at +8: channels sit at +10, rate at +12, and bits per sample at
      // +22.
      w.channels = b[pos + 10] | b[pos + 11] << 8;
      w.rate = int(b[pos + 12] | b[pos + 13] << 8 | b[pos + 14] << 16);
      w.bits = b[pos + 22] | b[pos + 23] << 8;
    } else if (std::memcmp(b.data() + pos, "data", 4) == 0 && w.bits == 16 && w.channels > 0) {
      // Clamps to the bytes actually present, then counts 16-bit samples.
      size_t n = std::min<size_t>(len, b.size() - pos - 8) / 2;
      for (size_t i = 0; i < n; ++i) {
        int16_t s = int16_t(b[pos + 8 + 2 * i] | b[pos + 9 + 2 * i] << 8);
        w.peak = std::max(w.peak, std::abs(s / 32768.0));
      }
      // Example: 88200 samples in stereo at 44100 Hz give 1 second.
      w.seconds = double(n) / w.channels / w.rate;
    }
    // Chunk bodies of odd length are followed by one pad byte.
    pos += 8 + len + (len & 1);
  }
  return w;
}

// Playing time of an MP3: its frames, less the encoder delay and padding the
// LAME header frame records.
double Mp3Seconds(const std::filesystem::path& file) {
  std::vector<uint8_t> b = ReadBytes(file);
  static const int kbps[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
  static const int rates[4] = {44100, 48000, 32000, 0};
  size_t pos = 0, frames = 0;
  int rate = 0;
  long trim = 0;
  bool first = true;
  while (pos + 4 <= b.size()) {
    // The mask ignores the protection bit, so frames with and without a CRC both pass.
    if (b[pos] != 0xff || (b[pos + 1] & 0xfe) != 0xfa) return -1;  // MPEG-1 layer III only
    // The third header byte holds the bitrate index (top four bits), the sample-rate index (next
    // two bits) and the padding bit.
    int br = kbps[b[pos + 2] >> 4], sr = rates[(b[pos + 2] >> 2) & 3], pad = (b[pos + 2] >> 1) & 1;
    if (br == 0 || sr == 0) return -1;
    rate = sr;
    // Example: 128 kbps at 44100 Hz gives 18432000 / 44100 = 417 bytes after integer division,
    // plus 1 if padded.
    size_t len = size_t(144000 * br / sr + pad);
    bool header = false;
    // Only the first frame is searched for an Info or Xing header; such a frame is not counted as
    // audio.
    if (first) {
      std::string frame(reinterpret_cast<const char*>(&b[pos]), std::min(len, b.size() - pos));
      size_t info = frame.find("Info"), lame = frame.find("LAME");
      header = info != std::string::npos || frame.find("Xing") != std::string::npos;
      if (lame != std::string::npos && pos + lame + 24 <= b.size()) {
        const uint8_t* t = &b[pos + lame];
        // The delay and the padding are 12-bit values packed into three bytes after the tag, and
        // the samples they count are both subtracted.
        trim = long(t[21] << 4 | t[22] >> 4) + long((t[22] & 15) << 8 | t[23]);
      }
      first = false;
    }
    if (!header) ++frames;
    pos += len;
  }
  // Each frame holds 1152 samples. Example: 100 frames at 44100 Hz with a trim of 1000 give
  // (115200 − 1000) / 44100 ≈ 2.59 s. Reading no frame at all gives -1.
  return rate ? (double(frames) * 1152 - double(trim)) / rate : -1;
}

struct LengthCase {
  const char* path;
  double minSeconds, maxSeconds;
};

// Every effect must be 16-bit at 44100 Hz, and its peak must sit between 0.25 and 0.99 of full
// scale.
TEST(MediaSounds, EffectsAre16BitWithLengthsThatFitTheirUse) {
  SKIP_WITHOUT_MEDIA();
  const LengthCase cases[] = {
      {"media\\ノック音.wav", 0.03, 0.12},  // up to five per volley, a volley every 6 frames
      {"media\\shoothit.wav", 0.03, 0.12},
      {"media\\撃破！！.wav", 0.2, 0.6},    // the ending tally plays it every 30 frames
      {"media\\警告音.wav", 0.3, 0.95},      // retriggered every 60 frames
      {"media\\バレッジコア登場！！！.wav", 0.15, 0.6},
      {"media\\shoot003.wav", 0.08, 0.35},
      {"media\\Vodezozurir２登場！.wav", 0.8, 2.2},
      {"media\\追尾弾.wav", 0.08, 0.35},
      {"media\\出撃カタパルト.wav", 0.8, 1.6},
      {"media\\BOSSbang.wav", 1.5, 3.2},
      {"media\\シュパ.wav", 0.15, 0.45},
      {"media\\チャック・開.wav", 0.3, 0.7},  // the lid opens over 32 frames
      {"media\\チャック・閉.wav", 0.3, 0.7},
      {"media\\missile.wav", 0.4, 1.1},
      {"media\\Itemget.wav", 0.04, 0.12},  // at most once a frame
      {"media\\エクステンド！！.wav", 0.8, 2.2},
      {"media\\minibomb.wav", 0.25, 0.9},
      {"media\\文房具兵器陥落！.wav   ", 1.5, 3.2},
      {"media\\slash01.wav   ", 0.25, 0.6},
  };
  for (const LengthCase& c : cases) {
    WavInfo w = ReadWav(OnDisk(c.path));
    EXPECT_EQ(w.bits, 16) << c.path;
    EXPECT_EQ(w.rate, 44100) << c.path;
    EXPECT_GE(w.seconds, c.minSeconds) << c.path;
    EXPECT_LE(w.seconds, c.maxSeconds) << c.path;
    EXPECT_GT(w.peak, 0.25) << c.path << " is too quiet";
    EXPECT_LT(w.peak, 0.99) << c.path << " clips";
  }
  // The two MP3 effects are measured with Mp3Seconds instead of ReadWav.
  for (const LengthCase& c : {LengthCase{"media\\bigbang.mp3", 1.0, 2.2}, LengthCase{"media\\バーン.mp3", 0.5, 1.6}}) {
    double s = Mp3Seconds(OnDisk(c.path));
    EXPECT_GE(s, c.minSeconds) << c.path;
    EXPECT_LE(s, c.maxSeconds) << c.path;
  }
}

// An output of -1 from Mp3Seconds fails every minimum below.
TEST(MediaSounds, TracksHaveTheLengthsTheirScreensNeed) {
  SKIP_WITHOUT_MEDIA();
  const std::string d = "media\\QuillvaneOrijinalSoundTrack\\";
  const struct {
    std::string path;
    double minSeconds, maxSeconds;
  } cases[] = {
      {d + "事始め-Title&Menu-.mp3", 60, 120},  {d + "先鋒来襲-Stage1-.mp3", 60, 120},
      {d + "熱戦展開-BossBattle-.mp3", 60, 120}, {d + "飛行部隊.mp3", 60, 120},
      {d + "地底防衛ライン.mp3", 60, 120},       {d + "快進撃-Stage4-.mp3", 60, 120},
      {d + "大決戦-Stage5-.mp3", 60, 120},       {d + "航空母艦-HeavyBoss-.mp3", 60, 120},
      {d + "殺戮殲滅鏖殺虐殺 -LastBoss-.mp3", 60, 120},
      {d + "戦火の終わり-Ending-.mp3", 43, 120},  // faded out after about 42 s, no loop heard
      {d + "墜落-GameOver-.mp3", 1.5, 4.0},      // played once, before the score screen's track
      {d + "戦果 -Result&NameEntry-.mp3", 30, 120},
  };
  for (const auto& c : cases) {
    double s = Mp3Seconds(OnDisk(c.path));
    EXPECT_GE(s, c.minSeconds) << c.path;
    EXPECT_LE(s, c.maxSeconds) << c.path;
  }
}

// Runs the generator that sits beside the media folder into a temporary folder named after the
// process id, then compares every file it writes, byte for byte, with the generated media.
TEST(MediaGeneration, ASecondRunWritesTheSameBytes) {
  SKIP_WITHOUT_MEDIA();
  std::filesystem::path generator = MediaDir().parent_path() / "quillvane_mediagen";
  ASSERT_TRUE(std::filesystem::exists(generator)) << generator;
  std::filesystem::path out =
      std::filesystem::temp_directory_path() / ("quillvane-media-" + std::to_string(getpid()));
  // Clears anything left over in that folder from an earlier run with the same process id.
  std::filesystem::remove_all(out);
  // every picture and effect, and two of the tracks (the rest take the same road)
  std::string cmd = "\"" + generator.string() + "\" --out \"" + out.string() +
                    "\" --only pictures,sounds,music --tracks 11-gameover,12-result > /dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  size_t compared = 0;
  std::vector<std::string> differing;
  for (const auto& e : std::filesystem::recursive_directory_iterator(out)) {
    if (!e.is_regular_file()) continue;
    std::filesystem::path rel = std::filesystem::relative(e.path(), out);
    // A file absent from MediaDir reads as empty, so it counts as differing unless it is empty
    // itself.
    if (ReadBytes(e.path()) != ReadBytes(MediaDir() / rel)) differing.push_back(rel.generic_string());
    ++compared;
  }
  std::filesystem::remove_all(out);
  // The expected count is every picture, every effect (the two MP3s included) and the two tracks
  // requested.
  EXPECT_EQ(compared, AllPicturePaths().size() + CatalogueSounds().size() + 2);
  EXPECT_TRUE(differing.empty()) << differing.size() << " differ, first: " << (differing.empty() ? "" : differing[0]);
}

}  // namespace
