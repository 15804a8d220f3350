// Text: a Japanese-capable font found through fontconfig (IPAGothic first,
// whose metrics match the Gothic face the screens were laid out with), one
// open font per size, and rendered strings cached as coverage masks so the
// readouts drawn every frame cost a lookup and a blend.
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <charconv>
#include <cstdarg>
#include <list>
#include <map>
#include <unordered_map>

#include "platform/platform.h"
#include "platform/platform_internal.h"

namespace qvp {

namespace {

struct Mask {
  int w = 0, h = 0;
  std::vector<uint8_t> a;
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

TTF_Font* FontOf(int size) {
  TextState& t = T();
  if (!t.ttfOpen || t.fontFile.empty()) return nullptr;
  size = std::max(1, std::min(size, 400));
  auto it = t.fonts.find(size);
  if (it != t.fonts.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(t.fontFile.c_str(), size);
  t.fonts[size] = font;  // a failure is remembered too, so it is not retried every frame
  return font;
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
  if (!shown.empty()) {
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, shown.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    if (!argb) return nullptr;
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
  }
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
  return bytes;
}

void OpenText() {
  TextState& t = T();
  if (!t.ttfOpen) t.ttfOpen = TTF_Init() == 0;
  if (t.fontFile.empty()) t.fontFile = FindFontFile();
}

void CloseText() {
  TextState& t = T();
  for (auto& [size, font] : t.fonts)
    if (font) TTF_CloseFont(font);
  t.fonts.clear();
  t.cache.clear();
  t.order.clear();
  t.size = 16;
  if (t.ttfOpen) TTF_Quit();
  t.ttfOpen = false;
}

}  // namespace qvp

using namespace qvp;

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
