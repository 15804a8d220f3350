// quillvane_movie_bench: what recording a game's movie costs a frame. A
// stage 1 game is set up (the bot plays 600 frames, so the records are
// busy), then the work a recorded frame adds (the poll taken down, two clock
// readings, the state check every 60th frame) is timed against the same
// frames unrecorded, and the heap allocations made while recording are
// counted.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "platform/platform.h"
#include "platform/platform_headless.h"
#include "play/bots.h"
#include "play/play_harness.h"
#include "replay/game_movie.h"
#include "replay/game_state_parts.h"
#include "shell/game_state.h"

namespace {
std::atomic<long long> Allocations{0};
}  // namespace

void* operator new(size_t n) {
  Allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace {

using Clock = std::chrono::steady_clock;

// Frames of a movie's work: a poll, the rules' two clock readings, the
// frame's end (a state check every 60th).
double TimeFrames(int frames) {
  const auto start = Clock::now();
  for (int i = 0; i < frames; ++i) {
    PumpMessages();
    NowMs();
    NowMs();
    SleepMs(16);
    replay::NoteGameFrame();
  }
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / frames;
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::atoi(argv[1]) : 60000;
  headless::Config config;
  config.drawPixels = false;
  headless::Enable(config);
  if (PlatformInit() != 0) return 1;
  play::StartGame(1, 0);
  play::UseBot(play::StageBot);
  play::KeepLives(3);
  for (int i = 0; i < 600 && play::PlayFrame(); ++i) {
  }

  const double plain = TimeFrames(frames);
  replay::BeginGameMovie();
  const long long before = Allocations.load();
  const double recorded = TimeFrames(frames);
  const long long allocations = Allocations.load() - before;
  replay::EndGameMovie();
  std::printf("recording a frame: %.4f ms (%.4f ms recorded, %.4f ms not, over %d frames)\n", recorded - plain,
              recorded, plain, frames);
  std::printf("allocations while recording: %lld\n", allocations);
  std::printf("movie of %d frames: %zu bytes of polls, %zu checks\n", frames, replay::LastMovie().pollStream.size(),
              replay::LastMovie().checks.size());
  // The state check alone, which a recorded frame pays every 60th frame.
  const auto start = Clock::now();
  uint64_t sum = 0;
  for (int i = 0; i < 1000; ++i) sum += replay::DigestState().whole;
  const double digest = std::chrono::duration<double, std::milli>(Clock::now() - start).count() / 1000;
  std::printf("a state check: %.4f ms (%.4f ms a frame over 60 frames)%s\n", digest, digest / 60,
              sum == 0 ? " " : "");
  PlatformEnd();
  return 0;
}
