// The storm's platform calls replayed through the platform alone: the cost
// of the drawing itself, with no game logic around it.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench.h"
#include "platform/platform.h"
#include "platform/platform_internal.h"

namespace bench {

namespace {

// The order of the enumerators matters: ReplayCalls sizes its tables by Text + 1 and indexes
// kNames by an Op's value.
enum class Op { Clear, Flip, Blend, Image, Rotated, Box, Line, Circle, FontSize, FontThickness, Text };

// a holds the integer arguments in the order Play passes them on. scale and angle are used only by
// Rotated, and text only by Text.
struct Call {
  Op op;
  int a[7] = {};
  double scale = 0, angle = 0;
  std::string text;
};

// The text after the first `fields` blank-separated words.
std::string Rest(const std::string& line, int fields) {
  size_t at = 0;
  for (int i = 0; i < fields && at != std::string::npos; ++i) at = line.find(' ', at + 1);
  return at == std::string::npos ? std::string() : line.substr(at + 1);
}

// is() matches only a whole first word, so a DrawImageRotated line does not match DrawImage and a
// DrawTextF line does not match DrawText. Each comma expression sets the op and then returns
// whether sscanf read every expected field.
bool Parse(const std::string& line, Call& c) {
  const char* s = line.c_str();
  auto is = [&line](const char* name) {
    const size_t n = std::strlen(name);
    return line.compare(0, n, name) == 0 && (line.size() == n || line[n] == ' ');
  };
  if (is("ClearScreen")) return c.op = Op::Clear, true;
  if (is("Flip")) return c.op = Op::Flip, true;
  if (is("SetBlend")) return c.op = Op::Blend, std::sscanf(s, "SetBlend %d %d", &c.a[0], &c.a[1]) == 2;
  if (is("DrawImage"))
    return c.op = Op::Image,
           std::sscanf(s, "DrawImage %d %d %d %d", &c.a[0], &c.a[1], &c.a[2], &c.a[3]) == 4;
  if (is("DrawImageRotated"))
    return c.op = Op::Rotated, std::sscanf(s, "DrawImageRotated %d %d %lf %lf %d %d %d", &c.a[0],
                                           &c.a[1], &c.scale, &c.angle, &c.a[2], &c.a[3],
                                           &c.a[4]) == 7;
  if (is("DrawBox"))
    return c.op = Op::Box, std::sscanf(s, "DrawBox %d %d %d %d %d %d", &c.a[0], &c.a[1], &c.a[2],
                                       &c.a[3], &c.a[4], &c.a[5]) == 6;
  if (is("DrawLine"))
    return c.op = Op::Line, std::sscanf(s, "DrawLine %d %d %d %d %d %d", &c.a[0], &c.a[1],
                                        &c.a[2], &c.a[3], &c.a[4], &c.a[5]) == 6;
  if (is("DrawCircle"))
    return c.op = Op::Circle, std::sscanf(s, "DrawCircle %d %d %d %d %d", &c.a[0], &c.a[1],
                                          &c.a[2], &c.a[3], &c.a[4]) == 5;
  if (is("SetFontSize")) return c.op = Op::FontSize, std::sscanf(s, "SetFontSize %d", &c.a[0]) == 1;
  if (is("SetFontThickness"))
    return c.op = Op::FontThickness, std::sscanf(s, "SetFontThickness %d", &c.a[0]) == 1;
  // The text starts after five words, but only three integers are read, so the fifth word is
  // skipped.
  if (is("DrawText")) {
    c.op = Op::Text;
    c.text = Rest(line, 5);
    return std::sscanf(s, "DrawText %d %d %d", &c.a[0], &c.a[1], &c.a[2]) == 3;
  }
  if (is("DrawTextF")) {
    c.op = Op::Text;
    c.text = Rest(line, 4);
    return std::sscanf(s, "DrawTextF %d %d %d", &c.a[0], &c.a[1], &c.a[2]) == 3;
  }
  // Drawing lines with a wrong field count also return false, and ParseAll drops them.
  return false;  // input, time, chance and sound: not drawing
}

// Sends one parsed call through the platform's own drawing functions. DrawText always gets 0 as
// its last argument.
void Play(const Call& c) {
  const int* a = c.a;
  switch (c.op) {
    case Op::Clear: ClearScreen(); break;
    case Op::Flip: Flip(); break;
    case Op::Blend: SetBlend(a[0], a[1]); break;
    case Op::Image: DrawImage(a[0], a[1], a[2], a[3]); break;
    case Op::Rotated: DrawImageRotated(a[0], a[1], c.scale, c.angle, a[2], a[3], a[4]); break;
    case Op::Box: DrawBox(a[0], a[1], a[2], a[3], a[4], a[5]); break;
    case Op::Line: DrawLine(a[0], a[1], a[2], a[3], a[4], a[5]); break;
    case Op::Circle: DrawCircle(a[0], a[1], a[2], a[3], a[4]); break;
    case Op::FontSize: SetFontSize(a[0]); break;
    case Op::FontThickness: SetFontThickness(a[0]); break;
    case Op::Text: DrawText(a[0], a[1], c.text.c_str(), a[2], 0); break;
  }
}

// Keeps only the lines Parse accepts, in their original order.
std::vector<Call> ParseAll(const std::vector<std::string>& lines) {
  std::vector<Call> calls;
  calls.reserve(lines.size());
  for (const std::string& line : lines) {
    Call c;
    if (Parse(line, c)) calls.push_back(std::move(c));
  }
  return calls;
}

// The drawing both renderers are timed on: text and the flip are left out.
bool Compared(Op op) {
  return op != Op::Text && op != Op::FontSize && op != Op::FontThickness && op != Op::Flip;
}

// SDL's software renderer drawing into a 640 x 480 surface, with one texture
// per picture of the platform.
struct SdlSide {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::vector<SDL_Texture*> textures;
  std::vector<SDL_Point> sizes;
  std::vector<SDL_Rect> rects;  // the rows of a disc
  std::vector<SDL_Point> points;  // the points of a ring
  int alpha = 255;

  bool Open() {
    surface = SDL_CreateRGBSurfaceWithFormat(0, qvp::kScreenW, qvp::kScreenH, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return false;
    renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) return false;
    for (const qvp::Picture& p : qvp::S().pictures) {
      SDL_Texture* t = nullptr;
      if (p.w > 0 && p.h > 0) {
        t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, p.w, p.h);
        if (t) SDL_UpdateTexture(t, nullptr, p.px.data(), p.w * 4);
      }
      textures.push_back(t);
      sizes.push_back({p.w, p.h});
    }
    // Reserved up front so that circles of moderate size do not reallocate while being timed.
    rects.reserve(4096);
    points.reserve(16384);
    return true;
  }
  void Close() {
    for (SDL_Texture* t : textures)
      if (t) SDL_DestroyTexture(t);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
  // Only the low 24 bits are used as RGB. Blending is switched on only when the current alpha is
  // below 255.
  void Colour(int colour) {
    const uint32_t rgb = static_cast<uint32_t>(colour) & 0x00FFFFFFu;
    SDL_SetRenderDrawBlendMode(renderer, alpha < 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, Uint8(rgb >> 16), Uint8(rgb >> 8), Uint8(rgb), Uint8(alpha));
  }
  // Returns null for an out-of-range or missing picture, and the call then draws nothing. The
  // transparent flag or a partial alpha turns blending on.
  SDL_Texture* Texture(int image, int transparent) {
    if (image < 0 || static_cast<size_t>(image) >= textures.size() || !textures[size_t(image)]) return nullptr;
    SDL_Texture* t = textures[size_t(image)];
    SDL_SetTextureBlendMode(t, transparent || alpha < 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetTextureAlphaMod(t, Uint8(alpha));
    return t;
  }
  void Play(const Call& c) {
    const int* a = c.a;
    switch (c.op) {
      case Op::Clear:
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        break;
      // A first argument of 1 sets the alpha, clamped to 0..255, so 300 becomes 255. Any other
      // first argument restores full opacity.
      case Op::Blend: alpha = a[0] == 1 ? std::clamp(a[1], 0, 255) : 255; break;
      case Op::Image:
        if (SDL_Texture* t = Texture(a[2], a[3])) {
          const SDL_Rect dst{a[0], a[1], sizes[size_t(a[2])].x, sizes[size_t(a[2])].y};
          SDL_RenderCopy(renderer, t, nullptr, &dst);
        }
        break;
      case Op::Rotated:
        if (SDL_Texture* t = Texture(a[2], a[3])) {
          // The picture is scaled about its centre (a[0], a[1]) and the angle goes from radians to
          // degrees. For example, a 32 x 16 picture at scale 2 centred on (100, 100) gets the
          // rectangle (68, 84, 64, 32).
          const double w = sizes[size_t(a[2])].x * c.scale, h = sizes[size_t(a[2])].y * c.scale;
          const SDL_Rect dst{static_cast<int>(std::lround(a[0] - w / 2)), static_cast<int>(std::lround(a[1] - h / 2)),
                             static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h))};
          SDL_RenderCopyEx(renderer, t, nullptr, &dst, c.angle * 180.0 / M_PI, nullptr,
                           a[4] ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        }
        break;
      case Op::Box: {
        Colour(a[4]);
        // The corners may come in either order; min and abs turn them into a top-left corner and a
        // size.
        const SDL_Rect r{std::min(a[0], a[2]), std::min(a[1], a[3]), std::abs(a[2] - a[0]), std::abs(a[3] - a[1])};
        if (a[5]) SDL_RenderFillRect(renderer, &r);
        else SDL_RenderDrawRect(renderer, &r);
        break;
      }
      case Op::Line: {
        Colour(a[4]);
        // A thick line is drawn as parallel one-pixel lines, shifted in x when steep and in y
        // otherwise. A thickness of 3 uses offsets -1..1, 4 uses -2..1, and values outside 1..64
        // are clamped.
        const int thick = std::clamp(a[5], 1, 64);
        const bool steep = std::abs(a[3] - a[1]) > std::abs(a[2] - a[0]);
        for (int i = -(thick / 2); i < -(thick / 2) + thick; ++i)
          if (steep) SDL_RenderDrawLine(renderer, a[0] + i, a[1], a[2] + i, a[3]);
          else SDL_RenderDrawLine(renderer, a[0], a[1] + i, a[2], a[3] + i);
        break;
      }
      case Op::Circle: {
        Colour(a[3]);
        // Each row dy gets its half-width from the circle equation: one rectangle per row when
        // filled, or two edge points per row for a ring. For r = 2, the rows -2..2 get half-widths
        // 0, 1, 2, 1, 0.
        const int r = std::clamp(a[2], 0, 2000);
        rects.clear();
        points.clear();
        for (int dy = -r; dy <= r; ++dy) {
          const int half = static_cast<int>(std::sqrt(double(r) * r - double(dy) * dy));
          if (a[4]) rects.push_back({a[0] - half, a[1] + dy, 2 * half + 1, 1});
          else {
            points.push_back({a[0] - half, a[1] + dy});
            points.push_back({a[0] + half, a[1] + dy});
          }
        }
        if (a[4]) SDL_RenderFillRects(renderer, rects.data(), static_cast<int>(rects.size()));
        else SDL_RenderDrawPoints(renderer, points.data(), static_cast<int>(points.size()));
        break;
      }
      default: break;
    }
  }
};

}  // namespace

// Frames are the runs of calls between Flip lines. Calls after the last Flip are drawn and timed
// but not counted as a frame.
void CompareWithSdlRenderer(const std::vector<std::string>& lines, int rounds, SceneResult& r) {
  const std::vector<Call> calls = ParseAll(lines);
  SdlSide sdl;
  if (!sdl.Open()) {
    std::fprintf(stderr, "quillvane_bench: SDL's software renderer did not start: %s\n", SDL_GetError());
    sdl.Close();
    return;
  }
  // Frame by frame, ours then SDL's on the same calls, so that both meet the
  // same load from other programs; processor time of the whole process.
  int64_t ours = 0, theirs = 0;
  size_t frames = 0;
  for (int round = 0; round < rounds; ++round) {
    size_t start = 0;
    while (start < calls.size()) {
      size_t end = start;
      while (end < calls.size() && calls[end].op != Op::Flip) ++end;
      // Processor time of the whole process, so helper threads' drawing counts towards our side.
      int64_t t0 = ProcessCpuNs();
      for (size_t i = start; i < end; ++i)
        if (Compared(calls[i].op)) Play(calls[i]);
      // Everything queued is drawn inside our own time, as the frame's Flip
      // would draw it (the helper threads draw while the calls are queued).
      qvp::FlushDrawing();
      int64_t t1 = ProcessCpuNs();
      ours += t1 - t0;
      t0 = ProcessCpuNs();
      for (size_t i = start; i < end; ++i)
        if (Compared(calls[i].op)) sdl.Play(calls[i]);
      // Makes SDL finish any batched drawing inside its own timed span.
      SDL_RenderFlush(sdl.renderer);
      t1 = ProcessCpuNs();
      theirs += t1 - t0;
      if (end < calls.size()) ++frames;
      start = end + 1;
    }
  }
  sdl.Close();
  // Without a counted frame or any SDL time, r keeps its earlier SDL fields.
  if (frames == 0 || theirs <= 0) return;
  r.oursMs = ours / 1e6 / static_cast<double>(frames);
  r.sdlMs = theirs / 1e6 / static_cast<double>(frames);
  // Below 1 means our drawing took less processor time than SDL's on the same calls.
  r.sdlRatio = r.oursMs / r.sdlMs;
}

// Plays every parsed call, Flip included, through the platform, for the given number of rounds.
// Per-frame times come from the recording started with the expected frame count, and each kind of
// call also gets its own wall time.
std::vector<FrameTime> ReplayCalls(const std::vector<std::string>& lines, int rounds) {
  const std::vector<Call> calls = ParseAll(lines);
  size_t flips = 0;
  for (const Call& c : calls) flips += c.op == Op::Flip;
  constexpr int kOps = static_cast<int>(Op::Text) + 1;
  static const char* const kNames[kOps] = {"ClearScreen", "Flip", "SetBlend", "DrawImage",
                                           "DrawImageRotated", "DrawBox", "DrawLine", "DrawCircle",
                                           "SetFontSize", "SetFontThickness", "DrawText"};
  int64_t spent[kOps] = {}, count[kOps] = {};
  StartRecording(flips * static_cast<size_t>(rounds));
  for (int r = 0; r < rounds; ++r)
    for (const Call& c : calls) {
      const int64_t t0 = NowNs();
      Play(c);
      spent[static_cast<int>(c.op)] += NowNs() - t0;
      ++count[static_cast<int>(c.op)];
    }
  StopRecording();
  // When there is no Flip, the per-kind averages are divided by 1 to avoid a division by zero.
  const double frames = flips ? static_cast<double>(flips) * rounds : 1.0;
  std::printf("storm replay, by kind of call (per frame, wall time):\n");
  for (int k = 0; k < kOps; ++k)
    if (count[k])
      std::printf("  %-17s %8.1f calls  %8.3f ms\n", kNames[k], count[k] / frames, spent[k] / 1e6 / frames);
  return RecordedFrames();
}

}  // namespace bench
