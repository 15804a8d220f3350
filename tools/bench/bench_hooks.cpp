// Timing wrappers around the platform's drawing and presenting operations.
// The linker routes every call of these operations to __wrap_<name> (see
// CMakeLists.txt), which times the real one. Frames are cut at Flip.
#include <cstdarg>
#include <cstdio>
#include <ctime>

#include <SDL.h>

#include "bench.h"
#include "platform/platform.h"

namespace bench {

// CLOCK_MONOTONIC does not jump when the wall clock is set, so frame intervals stay comparable.
int64_t NowNs() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// Counts only the time this thread ran, so waits and other programs' turns drop out.
int64_t ThreadCpuNs() {
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// Sums all threads, so work done off the calling thread shows here but not in ThreadCpuNs.
int64_t ProcessCpuNs() {
  timespec t;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

bool SkipDrawing = false;
int64_t DrawNs = 0;
int64_t DrawCalls = 0;
void (*AfterFlip)() = nullptr;

namespace {

bool recording = false;
// Only StartRecording sizes this vector; a frame past the reserved capacity is dropped, so
// recording never allocates.
std::vector<FrameTime> frames;
// Two moments per present, one before and one after, hence twice the frame reserve.
std::vector<int64_t> presents;
// Clock readings at the last frame boundary; each recorded field is the difference from these.
int64_t frameStartNs = 0;
int64_t frameStartDrawNs = 0;
int64_t frameStartCpuNs = 0;
int64_t frameStartProcNs = 0;

// Adds the time from construction to destruction to DrawNs.
struct DrawTimer {
  int64_t start = NowNs();
  // Runs at the end of the wrapper's scope, so the time covers the whole real call.
  ~DrawTimer() {
    DrawNs += NowNs() - start;
    ++DrawCalls;
  }
};

}  // namespace

// The baselines taken here make the first recorded frame run from this call to the end of the next
// Flip.
void StartRecording(size_t reserve) {
  frames.clear();
  frames.reserve(reserve);
  presents.clear();
  presents.reserve(reserve * 2);
  frameStartNs = NowNs();
  frameStartDrawNs = DrawNs;
  frameStartCpuNs = ThreadCpuNs();
  frameStartProcNs = ProcessCpuNs();
  recording = true;
}

void StopRecording() { recording = false; }
bool Recording() { return recording; }
const std::vector<FrameTime>& RecordedFrames() { return frames; }
const std::vector<int64_t>& PresentMoments() { return presents; }

// Called on both sides of SDL_RenderPresent; once the reserve is full, further moments are
// dropped.
void Presented() {
  if (recording && presents.size() < presents.capacity()) presents.push_back(NowNs());
}

// The end of a frame: called by the Flip wrapper once the real Flip returned.
void FrameEnded() {
  // The clocks are read before push_back and AfterFlip, so neither is charged to the frame just
  // ended.
  const int64_t now = NowNs();
  const int64_t cpu = ThreadCpuNs();
  const int64_t proc = ProcessCpuNs();
  if (recording && frames.size() < frames.capacity())
    frames.push_back({now - frameStartNs, DrawNs - frameStartDrawNs, cpu - frameStartCpuNs,
                      proc - frameStartProcNs});
  if (AfterFlip) AfterFlip();
  // The harness's own work in AfterFlip belongs to no frame.
  frameStartNs = NowNs();
  frameStartDrawNs = DrawNs;
  frameStartCpuNs = ThreadCpuNs();
  frameStartProcNs = ProcessCpuNs();
}

}  // namespace bench

using bench::DrawTimer;

// The real operations, under the names the linker gives them.
void __real_ClearScreen() __asm__("__real__Z11ClearScreenv");
// The asm label binds the declaration to __real_ plus the mangled C++ name, the symbol the
// linker's wrapping gives the original; a plain declaration would be mangled differently and name
// nothing.
void __real_Flip() __asm__("__real__Z4Flipv");
void __real_SetBlend(int, int) __asm__("__real__Z8SetBlendii");
void __real_DrawImage(int, int, ImageHandle, int) __asm__("__real__Z9DrawImageiiii");
void __real_DrawImageRotated(int, int, double, double, ImageHandle, int, int) __asm__(
    "__real__Z16DrawImageRotatediiddiii");
void __real_DrawBox(int, int, int, int, int, int) __asm__("__real__Z7DrawBoxiiiiii");
void __real_DrawLine(int, int, int, int, int, int) __asm__("__real__Z8DrawLineiiiiii");
void __real_DrawCircle(int, int, int, int, int) __asm__("__real__Z10DrawCircleiiiii");
void __real_SetFontSize(int) __asm__("__real__Z11SetFontSizei");
void __real_SetFontThickness(int) __asm__("__real__Z16SetFontThicknessi");
void __real_DrawText(int, int, const char*, int, int) __asm__("__real__Z8DrawTextiiPKcii");
void __real_DrawTextF(int, int, int, const char*, ...) __asm__("__real__Z9DrawTextFiiiPKcz");

extern "C" {

// A skipped wrapper returns before its timer, so under SkipDrawing nothing is added to DrawNs or
// DrawCalls.
void __wrap__Z11ClearScreenv() {
  if (bench::SkipDrawing) return;
  DrawTimer t;
  __real_ClearScreen();
}

// A C function, so its real and wrapped names need no mangled label.
void __real_SDL_RenderPresent(SDL_Renderer* renderer);
// Neither skipped nor timed into DrawNs; only its moments are kept.
void __wrap_SDL_RenderPresent(SDL_Renderer* renderer) {
  bench::Presented();
  __real_SDL_RenderPresent(renderer);
  bench::Presented();
}

// Flip runs even under SkipDrawing, because it ends the frame.
void __wrap__Z4Flipv() {
  {
    DrawTimer t;
    __real_Flip();
  }
  bench::FrameEnded();
}

void __wrap__Z8SetBlendii(int mode, int param) {
  if (bench::SkipDrawing) return;
  DrawTimer t;
  __real_SetBlend(mode, param);
}

void __wrap__Z9DrawImageiiii(int x, int y, ImageHandle image, int transparent) {
  if (bench::SkipDrawing) return;
  DrawTimer t;
  __real_DrawImage(x, y, image, transparent);
}

void __wrap__Z16DrawImageRotatediiddiii(int x, int y, double scale, double angle,
                                         ImageHandle image, int transparent, int mirror) {
  if (bench::SkipDrawing) return;
  DrawTimer t;
  __real_DrawImageRotated(x, y, scale, angle, image, transparent, mirror);
}

void __wrap__Z7DrawBoxiiiiii(int x1, int y1, int x2, int y2, int colour, int filled) {
  if (bench::SkipDrawing) return;
  DrawTimer t;
  __real_DrawBox(x1, y1, x2, y2, colour, filled);
}

void __wrap__Z8DrawLineiiiiii(int x1, int y1, int x2, int y2, int colour, int thickness) {
  if (bench::SkipDrawing) return;
  DrawTimer t;
  __real_DrawLine(x1, y1, x2, y2, colour, thickness);
}

void __wrap__Z10DrawCircleiiiii(int x, int y, int r, int colour, int filled) {
  if (bench::SkipDrawing) return;
  DrawTimer t;
  __real_DrawCircle(x, y, r, colour, filled);
}

void __wrap__Z11SetFontSizei(int size) {
  if (bench::SkipDrawing) return;
  DrawTimer t;
  __real_SetFontSize(size);
}

void __wrap__Z16SetFontThicknessi(int thickness) {
  if (bench::SkipDrawing) return;
  DrawTimer t;
  __real_SetFontThickness(thickness);
}

void __wrap__Z8DrawTextiiPKcii(int x, int y, const char* text, int colour, int edgeColour) {
  if (bench::SkipDrawing) return;
  DrawTimer t;
  __real_DrawText(x, y, text, colour, edgeColour);
}

void __wrap__Z9DrawTextFiiiPKcz(int x, int y, int colour, const char* format, ...) {
  if (bench::SkipDrawing) return;
  DrawTimer t;
  // The game's format is applied here and the finished text handed on whole;
  // the platform formats the same way.
  char text[1024];
  // A variadic list cannot be passed on, so the text is formatted here, cut to 1,023 characters; a
  // null format counts as empty.
  va_list args;
  va_start(args, format);
  vsnprintf(text, sizeof text, format ? format : "", args);
  va_end(args);
  // Passed through "%s" so that a % in the finished text is not read as a directive a second time.
  __real_DrawTextF(x, y, colour, "%s", text);
}

}  // extern "C"
