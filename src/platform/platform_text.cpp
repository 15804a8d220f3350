// Text: a Japanese-capable font found through fontconfig (IPAGothic first,
// whose metrics match the Gothic face the screens were laid out with), one
// open font per size, and rendered strings cached as coverage masks so the
// readouts drawn every frame cost a lookup and a blend.
//
// The changing numbers (score, frame rate, the boss's damage and time, the
// tally) would make a new string every frame: those strings are drawn from a
// glyph table instead, built once per size, one mask per character, each
// drawn where the face's advances put it, so no heap is touched in play.
// With a face without kerning and glyphs that stay inside their advances
// this gives the very pixels of the whole string rendered at once; a face
// with kerning, or a glyph that reaches out of its advance, leaves the
// strings concerned to the whole-string path.
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <array>
#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <list>
#include <map>
#include <set>
#include <unordered_map>

#include "platform/platform.h"
#include "platform/platform_internal.h"

namespace qvp {

namespace {

struct Mask {
  int w = 0, h = 0;
  std::vector<uint8_t> a;
};

// The characters of the glyph table: printable ASCII, its full-width forms
// (the tally's headline), the multiplication and division signs and the
// ideographic space.
constexpr int kAsciiFirst = 0x20, kAsciiLast = 0x7E;
constexpr int kWideFirst = 0xFF01, kWideLast = 0xFF5E;
constexpr int kAsciiCount = kAsciiLast - kAsciiFirst + 1;
constexpr int kWideCount = kWideLast - kWideFirst + 1;
constexpr int kTableChars = kAsciiCount + kWideCount + 3;
constexpr int kMaxFontSize = 400;

int TableIndex(uint32_t ch) {
  if (ch >= kAsciiFirst && ch <= kAsciiLast) return static_cast<int>(ch) - kAsciiFirst;
  if (ch >= kWideFirst && ch <= kWideLast) return kAsciiCount + static_cast<int>(ch) - kWideFirst;
  if (ch == 0xD7) return kTableChars - 3;    // ×
  if (ch == 0xF7) return kTableChars - 2;    // ÷
  if (ch == 0x3000) return kTableChars - 1;  // ideographic space
  return -1;
}

uint32_t TableChar(int index) {
  if (index < kAsciiCount) return static_cast<uint32_t>(kAsciiFirst + index);
  if (index < kAsciiCount + kWideCount) return static_cast<uint32_t>(kWideFirst + index - kAsciiCount);
  static constexpr uint32_t kOthers[3] = {0xD7, 0xF7, 0x3000};
  return kOthers[index - (kAsciiCount + kWideCount)];
}

struct Glyph {
  bool usable = false;  // rendered, and its ink inside its advance
  int advance = 0;      // pen movement in pixels
  int origin = 0;       // column of the pen in the mask
  int inkFrom = 0, inkTo = 0;  // first and one past the last column with ink
  Mask mask;            // the character rendered alone
};

struct GlyphTable {
  std::array<Glyph, kTableChars> glyphs;
};

struct TextState {
  bool ttfOpen = false;
  std::string fontFile;
  int size = 16;  // DX's default size until the game sets one
  std::map<int, TTF_Font*> fonts;
  // Recently drawn strings, keyed by size and text, oldest first in `order`.
  std::unordered_map<std::string, std::pair<Mask, std::list<std::string>::iterator>> cache;
  std::list<std::string> order;
  // The lookup key is assembled here; its capacity stays, so a frame's
  // readouts look themselves up without touching the heap.
  std::string key;
  // The face has kerning: strings are rendered whole, never from the table.
  bool faceKerns = false;
  // One glyph table per size, built at that size's first drawn number.
  std::array<std::unique_ptr<GlyphTable>, kMaxFontSize + 1> tables;
  bool useTables = true;
  // The table's characters of the string being drawn.
  std::array<int, 1024> run;
};

TextState& T() {
  static TextState t;
  return t;
}

constexpr size_t kCacheLimit = 512;

std::string FindFontFile() {
  std::string file;
  if (!FcInit()) return file;
  // The families in order of preference; fontconfig falls back to any
  // face that covers Japanese.
  for (const char* family : {"IPAGothic", "IPAPGothic", "Noto Sans CJK JP", "sans-serif:lang=ja"}) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
    if (!pattern) continue;
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) continue;
    FcChar8* path = nullptr;
    FcCharSet* chars = nullptr;
    bool japanese = false;
    if (FcPatternGetCharSet(match, FC_CHARSET, 0, &chars) == FcResultMatch && chars)
      japanese = FcCharSetHasChar(chars, 0x3042) && FcCharSetHasChar(chars, 0xFF01);
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path && japanese)
      file = reinterpret_cast<const char*>(path);
    FcPatternDestroy(match);
    if (!file.empty()) break;
  }
  FcFini();  // only the file name is kept
  return file;
}

// Whether a TrueType or OpenType file carries kerning: a 'kern' or a 'GPOS'
// table in its table directory (the first face of a collection).
bool FaceFileKerns(const std::string& file) {
  FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) return true;
  uint8_t head[12];
  bool kerns = true;
  auto u32 = [](const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; };
  if (std::fread(head, 1, 12, f) == 12) {
    long directory = 0;
    if (std::memcmp(head, "ttcf", 4) == 0) {
      uint8_t first[4];
      if (std::fread(first, 1, 4, f) == 4) directory = static_cast<long>(u32(first));
      if (std::fseek(f, directory, SEEK_SET) != 0 || std::fread(head, 1, 12, f) != 12) directory = -1;
    }
    if (directory >= 0) {
      const int tables = head[4] << 8 | head[5];
      kerns = false;
      for (int i = 0; i < tables && !kerns; ++i) {
        uint8_t entry[16];
        if (std::fread(entry, 1, 16, f) != 16) {
          kerns = true;
          break;
        }
        kerns = std::memcmp(entry, "kern", 4) == 0 || std::memcmp(entry, "GPOS", 4) == 0;
      }
    }
  }
  std::fclose(f);
  return kerns;
}

// With no font every text vanishes: the player is told once for each font
// file that fails (and once if there is none), not at every size, frame or
// start of the platform.
std::set<std::string>& FontsToldOf() {
  static std::set<std::string> told;
  return told;
}

void SayNoFont(const std::string& why) {
  if (!FontsToldOf().insert(T().fontFile).second) return;
  std::fprintf(stderr, "quillvane: %s; the game's texts will not show\n", why.c_str());
}

constexpr const char* kNoFontFound = "no font with Japanese found through fontconfig (IPAGothic is the game's)";

TTF_Font* FontOf(int size) {
  TextState& t = T();
  if (!t.ttfOpen || t.fontFile.empty()) return nullptr;
  size = std::max(1, std::min(size, kMaxFontSize));
  auto it = t.fonts.find(size);
  if (it != t.fonts.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(t.fontFile.c_str(), size);
  if (!font) SayNoFont("the font " + t.fontFile + " does not load (" + TTF_GetError() + ")");
  t.fonts[size] = font;  // a failure is remembered too, so it is not retried every frame
  return font;
}

// Renders `text` whole through the font library into a coverage mask.
bool RenderWhole(TTF_Font* font, const char* text, Mask& mask) {
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text, SDL_Color{255, 255, 255, 255});
  if (!surface) return false;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(surface);
  if (!argb) return false;
  mask.w = argb->w;
  mask.h = argb->h;
  mask.a.resize(static_cast<size_t>(mask.w) * mask.h);
  SDL_LockSurface(argb);
  for (int y = 0; y < mask.h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                        static_cast<size_t>(y) * argb->pitch);
    for (int x = 0; x < mask.w; ++x) mask.a[static_cast<size_t>(y) * mask.w + x] = row[x] >> 24;
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return true;
}

// The next character of UTF-8 text (advancing `p`); 0xFFFFFFFF for a
// malformed sequence.
uint32_t NextChar(const char*& p) {
  const auto* u = reinterpret_cast<const uint8_t*>(p);
  if (u[0] < 0x80) return p += 1, u[0];
  int more = u[0] >= 0xF0 ? 3 : u[0] >= 0xE0 ? 2 : u[0] >= 0xC0 ? 1 : -1;
  if (more < 0) return p += 1, 0xFFFFFFFFu;
  uint32_t ch = u[0] & (0x3F >> more);
  for (int i = 1; i <= more; ++i) {
    if ((u[i] & 0xC0) != 0x80) return p += i, 0xFFFFFFFFu;
    ch = ch << 6 | (u[i] & 0x3F);
  }
  p += more + 1;
  return ch;
}

std::unique_ptr<GlyphTable> BuildTable(TTF_Font* font) {
  auto table = std::make_unique<GlyphTable>();
  for (int i = 0; i < kTableChars; ++i) {
    Glyph& g = table->glyphs[size_t(i)];
    const uint32_t ch = TableChar(i);
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, ch, &minx, &maxx, &miny, &maxy, &advance) != 0) continue;
    char utf8[4] = {};
    if (ch < 0x80) utf8[0] = char(ch);
    else if (ch < 0x800) utf8[0] = char(0xC0 | ch >> 6), utf8[1] = char(0x80 | (ch & 0x3F));
    else utf8[0] = char(0xE0 | ch >> 12), utf8[1] = char(0x80 | (ch >> 6 & 0x3F)), utf8[2] = char(0x80 | (ch & 0x3F));
    if (!RenderWhole(font, utf8, g.mask)) continue;
    g.advance = advance;
    // The library moves a glyph that starts left of the pen right by that much.
    g.origin = std::max(0, -minx);
    g.inkFrom = g.mask.w;
    g.inkTo = 0;
    for (int y = 0; y < g.mask.h; ++y)
      for (int x = 0; x < g.mask.w; ++x)
        if (g.mask.a[size_t(y) * g.mask.w + x] != 0) {
          g.inkFrom = std::min(g.inkFrom, x);
          g.inkTo = std::max(g.inkTo, x + 1);
        }
    // Ink within [pen, pen + advance): neighbours never share a pixel.
    g.usable = g.inkTo <= g.inkFrom || (g.inkFrom >= g.origin && g.inkTo <= g.origin + advance);
  }
  return table;
}

// The glyph table of the current size (built the first time) when every
// character of `text` is in it, with their places in t.run; null when the
// string needs the whole-string path.
const GlyphTable* TableFor(const char* text, size_t& n) {
  TextState& t = T();
  if (t.faceKerns || !t.useTables) return nullptr;
  const int size = std::max(1, std::min(t.size, kMaxFontSize));
  n = 0;
  for (const char* p = text; *p;) {
    uint32_t ch = NextChar(p);
    if (ch == '\t') ch = ' ';
    const int index = TableIndex(ch);
    if (index < 0 || n == t.run.size()) return nullptr;
    t.run[n++] = index;
  }
  if (n == 0) return nullptr;
  if (!t.tables[size_t(size)]) {
    TTF_Font* font = FontOf(size);
    if (!font) return nullptr;
    t.tables[size_t(size)] = BuildTable(font);
  }
  const GlyphTable& table = *t.tables[size_t(size)];
  for (size_t i = 0; i < n; ++i)
    if (!table.glyphs[size_t(t.run[i])].usable) return nullptr;
  return &table;
}

// Draws `text` from the size's glyph table when every character is in it;
// false when the string needs the whole-string path.
bool DrawFromTable(int x, int y, const char* text, uint32_t rgb) {
  size_t n = 0;
  const GlyphTable* found = TableFor(text, n);
  if (!found) return false;
  const GlyphTable& table = *found;
  const TextState& t = T();
  int pen = 0;
  for (size_t i = 0; i < n; ++i) {
    const Glyph& g = table.glyphs[size_t(t.run[i])];
    if (g.inkTo > g.inkFrom)
      DrawMask(x + pen + g.inkFrom - g.origin, y, g.inkTo - g.inkFrom, g.mask.h, g.mask.a.data() + g.inkFrom,
               g.mask.w, rgb);
    pen += g.advance;
  }
  return true;
}

const Mask* Render(const char* text) {
  TextState& t = T();
  char digits[16];
  const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, t.size);
  (void)ec;  // an int always fits in 16 characters
  std::string& key = t.key;
  key.assign(digits, end);
  key += '\n';
  key += text;
  auto it = t.cache.find(key);
  if (it != t.cache.end()) {
    t.order.splice(t.order.end(), t.order, it->second.second);
    return &it->second.first;
  }
  TTF_Font* font = FontOf(t.size);
  if (!font) return nullptr;
  // A TAB is blank space, not a missing-glyph box.
  std::string shown(text);
  for (char& ch : shown)
    if (ch == '\t') ch = ' ';
  Mask mask;
  if (!shown.empty() && !RenderWhole(font, shown.c_str(), mask)) return nullptr;
  if (t.cache.size() >= kCacheLimit) {
    t.cache.erase(t.order.front());
    t.order.pop_front();
  }
  t.order.push_back(key);
  auto [pos, inserted] = t.cache.emplace(key, std::make_pair(std::move(mask), std::prev(t.order.end())));
  (void)inserted;
  return &pos->second.first;
}

void Draw(int x, int y, const char* text, int colour) {
  if (!text || S().back.empty()) return;
  if (DrawFromTable(x, y, text, static_cast<uint32_t>(colour) & 0x00FFFFFFu)) {
    PresentIfFront();
    return;
  }
  const Mask* m = Render(text);
  if (!m || m->w == 0) return;
  DrawMask(x, y, m->w, m->h, m->a.data(), m->w, static_cast<uint32_t>(colour) & 0x00FFFFFFu);
  PresentIfFront();
}

}  // namespace

size_t TextCacheBytes() {
  const TextState& t = T();
  // Each entry: its mask, its key twice (the map's and the order list's),
  // and the nodes that hold them.
  constexpr size_t kNodes = sizeof(decltype(t.cache)::value_type) + sizeof(std::string) + 6 * sizeof(void*);
  size_t bytes = t.cache.bucket_count() * sizeof(void*);
  for (const auto& [key, entry] : t.cache) {
    bytes += kNodes + entry.first.a.capacity();
    if (key.capacity() > 15) bytes += 2 * (key.capacity() + 1);
  }
  for (const auto& table : t.tables) {
    if (!table) continue;
    bytes += sizeof(GlyphTable);
    for (const Glyph& g : table->glyphs) bytes += g.mask.a.capacity();
  }
  return bytes;
}

size_t TextStringsCached() { return T().cache.size(); }

void UseGlyphTables(bool on) { T().useTables = on; }

void OpenText() {
  TextState& t = T();
  if (!t.ttfOpen) t.ttfOpen = TTF_Init() == 0;
  if (!t.ttfOpen) SayNoFont(std::string("the font library does not start (") + TTF_GetError() + ")");
  if (t.fontFile.empty()) {
    t.fontFile = FindFontFile();
    t.faceKerns = t.fontFile.empty() || FaceFileKerns(t.fontFile);
    if (t.fontFile.empty()) SayNoFont(kNoFontFound);
  }
}

std::string UseFontFile(const std::string& file) {
  TextState& t = T();
  std::string before = t.fontFile;
  for (auto& [size, font] : t.fonts)
    if (font) TTF_CloseFont(font);
  t.fonts.clear();
  for (auto& table : t.tables) table.reset();
  t.cache.clear();
  t.order.clear();
  t.fontFile = file;
  t.faceKerns = file.empty() || FaceFileKerns(file);
  FontsToldOf().clear();
  if (file.empty()) SayNoFont(kNoFontFound);
  return before;
}

void CloseText() {
  TextState& t = T();
  for (auto& [size, font] : t.fonts)
    if (font) TTF_CloseFont(font);
  t.fonts.clear();
  for (auto& table : t.tables) table.reset();
  t.cache.clear();
  t.order.clear();
  t.size = 16;
  if (t.ttfOpen) TTF_Quit();
  t.ttfOpen = false;
}

}  // namespace qvp

using namespace qvp;

int qvp::FontSizeNow() { return T().size; }

void SetFontSize(int size) {
  RecordF("SetFontSize %d", size);
  T().size = size;
}

void SetFontThickness(int thickness) {
  // The face has one weight; thickness 6 is also the default stroke.
  RecordF("SetFontThickness %d", thickness);
}

void DrawText(int x, int y, const char* text, int colour, int edgeColour) {
  RecordF("DrawText %d %d %d %d %s", x, y, colour, edgeColour, text ? text : "");
  Draw(x, y, text, colour);
}

void PrepareText(int size, const char* text) {
  TextState& t = T();
  if (!text || !*text || !t.ttfOpen) return;
  const int shown = t.size;
  t.size = size;
  size_t n = 0;
  if (!TableFor(text, n)) Render(text);
  t.size = shown;
}

int headless::TextWidth(int size, const char* text) {
  TTF_Font* font = FontOf(size);
  if (!font || !text) return -1;
  std::string shown(text);
  for (char& ch : shown)
    if (ch == '\t') ch = ' ';
  int w = 0, h = 0;
  if (TTF_SizeUTF8(font, shown.c_str(), &w, &h) != 0) return -1;
  return w;
}

void DrawTextF(int x, int y, int colour, const char* format, ...) {
  char text[1024];
  text[0] = '\0';
  if (format) {
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
  }
  RecordF("DrawTextF %d %d %d %s", x, y, colour, text);
  Draw(x, y, text, colour);
}
