// The storm's platform calls replayed through the platform alone: the cost
// of the drawing itself, with no game logic around it.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench.h"
#include "platform/platform.h"

namespace bench {

namespace {

enum class Op { Clear, Flip, Blend, Image, Rotated, Box, Line, Circle, FontSize, FontThickness, Text };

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
  return false;  // input, time, chance and sound: not drawing
}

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

}  // namespace

std::vector<FrameTime> ReplayCalls(const std::vector<std::string>& lines, int rounds) {
  std::vector<Call> calls;
  calls.reserve(lines.size());
  for (const std::string& line : lines) {
    Call c;
    if (Parse(line, c)) calls.push_back(std::move(c));
  }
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
  const double frames = flips ? static_cast<double>(flips) * rounds : 1.0;
  std::printf("storm replay, by kind of call (per frame, wall time):\n");
  for (int k = 0; k < kOps; ++k)
    if (count[k])
      std::printf("  %-17s %8.1f calls  %8.3f ms\n", kNames[k], count[k] / frames, spent[k] / 1e6 / frames);
  return RecordedFrames();
}

}  // namespace bench
