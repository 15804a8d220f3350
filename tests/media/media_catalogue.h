// The game's asset catalogue as the game writes its paths, and helpers the
// media tests share: where the generated media is, the size table beside
// the generator, and small readers of the files' headers.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <cctype>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace media_test {

// A picture cut into a grid of equal cells: columns × rows cells of cellWidth × cellHeight pixels
// each, of which count are used. StripsCutIntoWholeCells requires the picture to be exactly
// columns × cellWidth wide and rows × cellHeight high, so the first entry below (1 column, 3 rows
// of 508 × 27) must be a 508 × 81 file.
struct StripEntry {
  const char* path;
  int count, columns, rows, cellWidth, cellHeight;
};

// Single pictures and numbered sequences, as the loaders name them.
inline std::vector<std::string> CataloguePictures() {
  // Paths are spelled as the game passes them to its loaders, backslashes included; OnDisk and
  // MediaName turn them into names under the generated folder. The tests only look entries up or
  // count them, so the order here carries no meaning.
  std::vector<std::string> v = {
      "media\\ステージ名１.bmp", "media\\ステージ名２.bmp", "media\\ステージ名３.bmp",
      "media\\ステージ名４.bmp", "media\\ステージ名５.bmp", "media\\ステージ名６.bmp",
      "media\\ステージ１！.bmp", "media\\ステージ２！.bmp", "media\\ステージ３！.bmp",
      "media\\ステージ４！.bmp", "media\\ステージ５！.bmp", "media\\ステージ６！.bmp",
      "media\\アラート.png", "media\\たいとる絵.png", "media\\絵です.png", "media\\操作説明.png",
      "media\\がめおべら.png", "media\\フローリング.png", "media\\机(天板).png", "media\\背景・ノート2.png",
      "media\\背景・ノート3.png", "media\\ステージ１背景。.png", "media\\ステージ１のマップ.png",
      "media\\机・斜め(下面).png", "media\\机・斜め(脚).bmp", "media\\机・斜め逆(下面).png",
      "media\\机・斜め(脚)途中.bmp", "media\\机の脚.bmp", "media\\机の脚の影.bmp", "media\\蛍光灯.bmp",
      "media\\リノリウム.png", "media\\雲.png", "media\\煙.png", "media\\雲2.png", "media\\机(正向).png",
      "media\\汚い床.bmp", "media\\航空母艦筆箱・開④上.png", "media\\物差し戦闘機・上面全体.png",
      "media\\物差し戦闘機・上面全体スカル.png", "media\\エンピツ削り.bmp",
      // enemies
      "media\\消しゴムノーマル.bmp", "media\\消しゴム付エンピツ.bmp", "media\\束ねた消しゴム付エンピツ.bmp",
      "media\\代え芯ケース.bmp", "media\\三角定規その１.bmp", "media\\三角定規その１透過.bmp",
      "media\\ミニケシゴム.bmp", "media\\敵シャーペン.bmp", "media\\ケシゴム戦車・ウイング.bmp",
      "media\\ケシゴム戦車・キャタピラ後ろ.bmp", "media\\ケシゴム戦車・本体.bmp", "media\\カラーケシゴム.bmp",
      "media\\S21midBOSS.png", "media\\S2砲座.png", "media\\S2ザコ１.png", "media\\そろばん.png",
      "media\\セロテープ.png", "media\\音速ジェット鉛筆(消しゴム付エンピツ).bmp", "media\\黒板消し.bmp",
      "media\\置き型鉛筆削り.png", "media\\置き型鉛筆削りハンドル.png", "media\\色鉛筆.png", "media\\はさみ.png",
      "media\\修正テープスカル.bmp", "media\\修正テープ.bmp", "media\\ステープラー.png",
      "media\\ケシゴム戦車・斜め全体.bmp",
      // player
      "media\\当たり判定.bmp", "media\\シャー芯弾.bmp",
      // bullets and effects
      "media\\ケシカス弾.bmp", "media\\ケシカス弾・２.bmp", "media\\ケシカス弾・３.bmp", "media\\ケシカス弾・４.bmp",
      "media\\芯バレット・赤.bmp", "media\\芯バレット・黄.bmp", "media\\芯バレット・青.bmp",
      "media\\芯バレット・紫.bmp", "media\\ケシゴム弾.bmp", "media\\三角定規エネルギーその１.bmp",
      "media\\修正テープ手裏剣.bmp", "media\\ロケット鉛筆ボディ.bmp", "media\\チョーク.bmp",
      "media\\細いケシカス弾.bmp", "media\\細いケシカス弾２.bmp", "media\\細いケシカス弾３.bmp", "media\\爆発.png",
      "media\\黒い煙.bmp", "media\\鉛筆削りカス.bmp",
      // bosses
      "media\\ケシゴム戦車・キャタピラ前.bmp", "media\\ケシゴム戦車・絵.bmp", "media\\航空母艦筆箱・仮.png",
      "media\\航空母艦筆箱・開①.png", "media\\航空母艦筆箱・開②.png", "media\\航空母艦筆箱・開③.png",
      "media\\航空母艦筆箱・開④.png", "media\\修正液.bmp", "media\\殺戮殲滅ケシゴム(本体).bmp",
      "media\\黒板消しホバー戦車(本体).bmp", "media\\黒板消しホバー戦車(フタ).bmp",
      "media\\黒板消しホバー戦車(フタ2).bmp", "media\\音速ジェット鉛筆(主軸).bmp",
      "media\\音速ジェット鉛筆(上翼).bmp", "media\\音速ジェット鉛筆(下翼).bmp",
      "media\\音速ジェット鉛筆(上翼透過).bmp", "media\\音速ジェット鉛筆(下翼透過).bmp",
      "media\\音速三角定規その１透過.bmp",
      // the ending, loaded on its first frame
      "media\\エンディング１.bmp", "media\\エンディング２.bmp", "media\\エンディング３.bmp", "media\\エンディング４.bmp",
      // the English variants of the pictures with words
      "media\\en\\ステージ名１.bmp", "media\\en\\ステージ名２.bmp", "media\\en\\ステージ名３.bmp",
      "media\\en\\ステージ名４.bmp", "media\\en\\ステージ名５.bmp", "media\\en\\ステージ名６.bmp",
      "media\\en\\ステージ１！.bmp", "media\\en\\ステージ２！.bmp", "media\\en\\ステージ３！.bmp",
      "media\\en\\ステージ４！.bmp", "media\\en\\ステージ５！.bmp", "media\\en\\ステージ６！.bmp",
      "media\\en\\たいとる絵.png", "media\\en\\操作説明.png", "media\\en\\がめおべら.png",
      "media\\en\\エンディング１.bmp", "media\\en\\エンディング４.bmp",
  };
  // Nine frames named 0.bmp to 8.bmp, with no zero padding.
  for (int k = 0; k <= 8; ++k) v.push_back("media\\自ケシ\\" + std::to_string(k) + ".bmp");
  // Thirty-six frames in each of two folders, named with two digits: k = 7 gives "07.png" and k =
  // 12 gives "12.png".
  for (int k = 1; k <= 36; ++k) {
    // "%02d" of a number up to 36 needs three bytes with the terminator, so eight bytes leave
    // room.
    char n[8];
    std::snprintf(n, sizeof n, "%02d", k);
    v.push_back(std::string("media\\Item10\\") + n + ".png");
    v.push_back(std::string("media\\Item100\\") + n + ".png");
  }
  // Eighteen frames named by one character each: the digits 1 to 9, then the letters a to i.
  for (const char* n : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "a", "b", "c", "d", "e", "f", "g", "h", "i"})
    v.push_back(std::string("media\\ビットケシゴム\\") + n + ".png");
  // Ninety-nine generated paths (9 + 2 × 36 + 18) follow the literal list.
  return v;
}

// Strips are kept out of CataloguePictures because they carry grid data; the tests'
// AllPicturePaths joins the two lists by path.
inline std::vector<StripEntry> CatalogueStrips() {
  return {
      {"media\\わーにんぐ.bmp", 3, 1, 3, 508, 27},
      {"media\\エクステンドだぜ！！！.bmp", 2, 1, 2, 323, 26},
      {"media\\en\\わーにんぐ.bmp", 3, 1, 3, 508, 27},
      {"media\\en\\エクステンドだぜ！！！.bmp", 2, 1, 2, 323, 26},
      {"media\\Sitem500.png", 5, 1, 5, 80, 80},
      {"media\\ロケット鉛筆１.bmp", 2, 2, 1, 13, 32},
      {"media\\ロケット鉛筆２.bmp", 2, 2, 1, 13, 32},
      {"media\\ロケット鉛筆３.bmp", 2, 2, 1, 13, 32},
      {"media\\ロケット鉛筆４.bmp", 2, 2, 1, 13, 32},
  };
}

// Sound effects (two with the trailing blanks the game writes) and music.
inline std::vector<std::string> CatalogueSounds() {
  // Two entries end in three blanks. OnDisk and MediaName strip those blanks, and
  // NothingBesidesTheCatalogueIsWritten checks that no file on disk has them.
  return {
      "media\\ノック音.wav", "media\\shoothit.wav", "media\\撃破！！.wav", "media\\警告音.wav",
      "media\\バレッジコア登場！！！.wav", "media\\shoot003.wav", "media\\Vodezozurir２登場！.wav",
      "media\\追尾弾.wav", "media\\出撃カタパルト.wav", "media\\BOSSbang.wav", "media\\シュパ.wav",
      "media\\チャック・開.wav", "media\\チャック・閉.wav", "media\\missile.wav", "media\\Itemget.wav",
      "media\\エクステンド！！.wav", "media\\minibomb.wav", "media\\bigbang.mp3", "media\\バーン.mp3",
      "media\\文房具兵器陥落！.wav   ", "media\\slash01.wav   ",
  };
}

inline std::vector<std::string> CatalogueMusic() {
  // d ends in a separator, so each track name is appended directly.
  const std::string d = "media\\QuillvaneOrijinalSoundTrack\\";
  return {d + "事始め-Title&Menu-.mp3", d + "先鋒来襲-Stage1-.mp3", d + "熱戦展開-BossBattle-.mp3",
          d + "飛行部隊.mp3", d + "地底防衛ライン.mp3", d + "快進撃-Stage4-.mp3", d + "大決戦-Stage5-.mp3",
          d + "航空母艦-HeavyBoss-.mp3", d + "殺戮殲滅鏖殺虐殺 -LastBoss-.mp3", d + "戦火の終わり-Ending-.mp3",
          d + "墜落-GameOver-.mp3", d + "戦果 -Result&NameEntry-.mp3"};
}

// QV_TEST_MEDIA_DIR must be defined by the build. The tests read and list files under this folder,
// while OnDisk resolves game paths from its parent.
inline std::filesystem::path MediaDir() { return std::filesystem::path(QV_TEST_MEDIA_DIR); }

// The game's path ("media\\x   ") as a file under the generated media folder.
inline std::filesystem::path OnDisk(const std::string& gamePath) {
  // Example: "media\\slash01.wav   " loses its blanks, becomes "media/slash01.wav" and resolves to
  // the parent of MediaDir plus that path. The result lies inside MediaDir only when that folder
  // is itself named media.
  std::string p = gamePath;
  while (!p.empty() && p.back() == ' ') p.pop_back();
  // On POSIX a backslash is an ordinary file-name character, so without this step the whole path
  // would be read as one file name rather than as folders.
  for (char& c : p)
    if (c == '\\') c = '/';
  return MediaDir().parent_path() / std::filesystem::path(p);
}

// Relative name inside media/ ("自ケシ/0.bmp").
inline std::string MediaName(const std::string& gamePath) {
  // Same trimming and separator rewrite as OnDisk, so both functions name the same file.
  std::string p = gamePath;
  while (!p.empty() && p.back() == ' ') p.pop_back();
  for (char& c : p)
    if (c == '\\') c = '/';
  // Drops the leading "media/", so the input must start with that prefix. For example,
  // "media\\Item10\\07.png" gives "Item10/07.png", the form that generic_string of a path relative
  // to MediaDir produces and that the size table uses as its keys.
  return p.substr(std::string("media/").size());
}

// Skips the calling test when the generated folder is absent. GTEST_SKIP returns from the
// enclosing function, so the macro must sit in the test body itself, not in a helper. The
// do/while(0) wrapper makes it a single statement.
#define SKIP_WITHOUT_MEDIA()                                                                  \
  do {                                                                                        \
    if (!std::filesystem::is_directory(::media_test::MediaDir()))                             \
      GTEST_SKIP() << "no generated media at " << QV_TEST_MEDIA_DIR                           \
                   << " (the build was configured with -DQV_BUILD_MEDIA=OFF)";                \
  } while (0)

// Pixel width and height, plus the grid for strips. columns and rows stay 0 when the table's third
// cell is empty.
struct SizeRow {
  int w = 0, h = 0, columns = 0, rows = 0;
};

namespace detail {

// Decodes UTF-8 into code points so that ExpandRuns can step through characters rather than bytes.
inline std::u32string Decode(const std::string& s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    // The lead byte picks the sequence length: 0xF0 and up gives four bytes, 0xE0 and up three,
    // 0xC0 and up two, and anything else one.
    int n = b >= 0xf0 ? 4 : b >= 0xe0 ? 3 : b >= 0xc0 ? 2 : 1;
    // The lead byte keeps 5, 4 or 3 payload bits for lengths 2, 3 and 4, and each continuation
    // byte adds six more. For example, bytes C3 A9 give (0x03 << 6) | 0x29 = 0xE9.
    char32_t c = n == 1 ? b : (b & (0xff >> (n + 1)));
    // The bound stops at the end of the string, so a truncated sequence yields a partial value and
    // i moving past size ends the outer loop.
    for (int k = 1; k < n && i + size_t(k) < s.size(); ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + size_t(k)]) & 0x3f);
    out.push_back(c);
    i += size_t(n);
  }
  return out;
}

// Encodes one code point as UTF-8, the inverse of Decode; 0xE9 gives C3 A9 again.
inline std::string Encode(char32_t c) {
  std::string o;
  if (c < 0x80) {
    o += char(c);
  } else if (c < 0x800) {
    o += char(0xc0 | (c >> 6));
    o += char(0x80 | (c & 0x3f));
  } else if (c < 0x10000) {
    o += char(0xe0 | (c >> 12));
    o += char(0x80 | ((c >> 6) & 0x3f));
    o += char(0x80 | (c & 0x3f));
  } else {
    o += char(0xf0 | (c >> 18));
    o += char(0x80 | ((c >> 12) & 0x3f));
    o += char(0x80 | ((c >> 6) & 0x3f));
    o += char(0x80 | (c & 0x3f));
  }
  return o;
}

// Strips blanks and tabs at both ends. An all-blank cell returns "", which ReadSizeTable reads as
// "no grid".
inline std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(" \t");
  return s.substr(a, b - a + 1);
}

}  // namespace detail

// Expands "{a..b}" runs: ASCII numbers keep their zero padding, any other
// single characters step by code point (so full-width digits stay full-width).
inline std::vector<std::string> ExpandRuns(const std::string& pattern) {
  // Only the first brace run is expanded here. The tail is expanded by recursion, so
  // "a{1..2}b{x..y}" yields a1bx, a1by, a2bx, a2by in that order.
  size_t open = pattern.find('{');
  if (open == std::string::npos) return {pattern};
  size_t close = pattern.find('}', open);
  size_t dots = pattern.find("..", open);
  // Throws when the closing brace is missing or when no ".." appears before it.
  if (close == std::string::npos || dots == std::string::npos || dots > close)
    throw std::runtime_error("bad run in " + pattern);
  std::string from = pattern.substr(open + 1, dots - open - 1), to = pattern.substr(dots + 2, close - dots - 2);
  std::string head = pattern.substr(0, open), tail = pattern.substr(close + 1);
  std::vector<std::string> out;
  // The first character of the start value picks the mode. A leading ASCII digit means numeric
  // stepping; anything else means code-point stepping.
  bool ascii = !from.empty() && std::isdigit(static_cast<unsigned char>(from[0]));
  if (ascii) {
    // The padding width comes from the start value only: "{01..12}" yields 01 to 12, while
    // "{1..12}" yields 1 to 12 unpadded. std::stoi throws on text that is not a number.
    int a = std::stoi(from), b = std::stoi(to);
    for (int k = a; k <= b; ++k) {
      std::string n = std::to_string(k);
      while (n.size() < from.size()) n = "0" + n;
      for (auto& rest : ExpandRuns(tail)) out.push_back(head + n + rest);
    }
  } else {
    std::u32string a = detail::Decode(from), b = detail::Decode(to);
    // Each end of a character run must be exactly one code point.
    if (a.size() != 1 || b.size() != 1) throw std::runtime_error("bad run in " + pattern);
    // A start value above the end value yields no names, in this branch and in the numeric one
    // alike.
    for (char32_t c = a[0]; c <= b[0]; ++c)
      for (auto& rest : ExpandRuns(tail)) out.push_back(head + detail::Encode(c) + rest);
  }
  return out;
}

// The size table beside the generator, by media name.
inline std::map<std::string, SizeRow> ReadSizeTable() {
  // QV_SOURCE_DIR must be defined by the build. The table comes from the source tree, so tests
  // that read only the table need no generated media.
  std::filesystem::path table = std::filesystem::path(QV_SOURCE_DIR) / "tools" / "mediagen" / "SIZES.md";
  std::ifstream in(table);
  if (!in) throw std::runtime_error("cannot read " + table.string());
  std::map<std::string, SizeRow> rows;
  std::string line;
  while (std::getline(in, line)) {
    // Only table rows whose first cell starts with a back-quote count. Header rows, separator rows
    // and prose are skipped.
    if (line.rfind("| `", 0) != 0) continue;
    std::vector<std::string> cells;
    // Dropping the leading pipe makes cells[0] the name cell. A trailing pipe adds no empty cell,
    // because getline fails when nothing follows it.
    std::stringstream ss(line.substr(1));
    std::string cell;
    while (std::getline(ss, cell, '|')) cells.push_back(detail::Trim(cell));
    // A row needs a name, a size cell and a grid cell; the grid cell may be empty.
    if (cells.size() < 3) continue;
    // Removes the back-quote at each end of the name.
    std::string name = cells[0].substr(1, cells[0].size() - 2);
    SizeRow r;
    // The separator is the multiplication sign, a multi-byte UTF-8 character. The second number
    // therefore starts after its full byte length: "508×81" gives w 508 and h 81.
    size_t x = cells[1].find("×");
    if (x == std::string::npos) throw std::runtime_error("bad size in " + line);
    r.w = std::stoi(cells[1].substr(0, x));
    r.h = std::stoi(cells[1].substr(x + std::string("×").size()));
    if (!cells[2].empty()) {
      size_t y = cells[2].find("×");
      r.columns = std::stoi(cells[2].substr(0, y));
      r.rows = std::stoi(cells[2].substr(y + std::string("×").size()));
    }
    // A run in a name gives every expanded name the same row. A name that appears again overwrites
    // the earlier row.
    for (const std::string& n : ExpandRuns(name)) rows[n] = r;
  }
  return rows;
}

// Reads the whole file. A file that cannot be opened gives an empty vector, which PictureSize
// rejects.
inline std::vector<uint8_t> ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Width and height from a PNG or BMP header; false when the header is not one.
inline bool PictureSize(const std::vector<uint8_t>& b, int* w, int* h) {
  // PNG keeps width and height big-endian at bytes 16 and 20, in the first chunk after the
  // signature. BMP keeps them little-endian at bytes 18 and 22.
  auto be32 = [&](size_t o) { return int(b[o] << 24 | b[o + 1] << 16 | b[o + 2] << 8 | b[o + 3]); };
  auto le32 = [&](size_t o) { return int(b[o] | b[o + 1] << 8 | b[o + 2] << 16 | uint32_t(b[o + 3]) << 24); };
  // The length check keeps be32(20) within bounds, since it reads up to byte 23.
  if (b.size() > 24 && b[0] == 0x89 && b[1] == 'P' && b[2] == 'N' && b[3] == 'G') {
    *w = be32(16);
    *h = be32(20);
    return true;
  }
  // The length check keeps le32(22) within bounds, since it reads up to byte 25.
  if (b.size() > 26 && b[0] == 'B' && b[1] == 'M') {
    *w = le32(18);
    *h = le32(22);
    return true;
  }
  return false;
}

}  // namespace media_test
