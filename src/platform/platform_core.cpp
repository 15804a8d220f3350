// Start-up, shut-down, frame presentation, time, chance, paths and the
// headless switches of the platform.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <functional>
#include <random>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

#ifdef __linux__
#include <sys/prctl.h>
#endif

#include "platform/platform.h"
#include "platform/platform_internal.h"

namespace qvp {

PlatformState& S() {
  static PlatformState state;
  return state;
}

bool Recording() {
  const PlatformState& s = S();
  return s.headless && (s.config.recordCalls || s.listener);
}

void Record(const std::string& line) {
  PlatformState& s = S();
  if (s.config.recordCalls) s.callLog.push_back(line);
  if (s.listener) s.listener(line);
}

void RecordF(const char* format, ...) {
  if (!Recording()) return;
  char buf[1024];
  va_list args;
  va_start(args, format);
  vsnprintf(buf, sizeof buf, format, args);
  va_end(args);
  Record(buf);
}

std::mt19937& Twister() {
  static std::mt19937 twister(5489u);
  return twister;
}

namespace {

// The window's clock: whole milliseconds on the monotonic high-resolution
// clock, counted from the platform's start.
using Clock = std::chrono::steady_clock;
Clock::time_point clockStart = Clock::now();

int64_t RealMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - clockStart).count();
}

// The operating system's sleeps end a little late, by a varying amount (more
// so on a busy machine). A wait sleeps until a millisecond before its moment,
// then in short steps on the high-resolution clock, so that it ends within a
// fraction of a millisecond of the moment. Short steps, not a spin: the
// pause's one-millisecond rests keep the processor free.
constexpr auto kLastStretch = std::chrono::microseconds(1000);
constexpr auto kShortStep = std::chrono::microseconds(250);

void WaitUntil(Clock::time_point moment) {
  for (;;) {
    const auto left = moment - Clock::now();
    if (left <= Clock::duration::zero()) return;
    std::this_thread::sleep_for(left > kLastStretch ? left - kLastStretch
                                                    : std::min<Clock::duration>(left, kShortStep));
  }
}

// Whether SDL found a display to show the window on. With none it falls
// back to drivers whose windows nobody sees; the game would run unseen
// until killed. Those drivers count only when asked for by name.
bool RealDisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return false;
  if (SDL_strcasecmp(driver, "offscreen") != 0 && SDL_strcasecmp(driver, "dummy") != 0) return true;
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  return asked && SDL_strcasecmp(asked, driver) == 0;
}

}  // namespace

bool Quietly(const std::function<bool()>& probe) {
  std::fflush(stderr);
  const int saved = ::dup(STDERR_FILENO);
  const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (saved >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
  const bool ok = probe();
  std::fflush(stderr);
  if (saved >= 0 && null >= 0) ::dup2(saved, STDERR_FILENO);
  if (null >= 0) ::close(null);
  if (saved >= 0) ::close(saved);
  return ok;
}

std::string ResolvePath(const char* gamePath) {
  if (!gamePath) return {};
  std::string p(gamePath);
  // Trailing blanks are ignored; blanks inside a name are part of it.
  while (!p.empty() && (p.back() == ' ' || p.back() == '\t')) p.pop_back();
  std::replace(p.begin(), p.end(), '\\', '/');
  if (p.empty() || p.front() == '/') return p;
  std::string root = S().headless && !S().config.mediaRoot.empty() ? S().config.mediaRoot
                                                                   : DataFolder();
  if (!root.empty() && root.back() != '/') root += '/';
  return root + p;
}

}  // namespace qvp

using namespace qvp;

// ---- start-up and shut-down ----

int AskYesNo(const char* caption, const char* text) {
  RecordF("AskYesNo %s %s", caption ? caption : "", text ? text : "");
  if (S().headless) return 0;
  const SDL_MessageBoxButtonData buttons[] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
  };
  SDL_MessageBoxData box{};
  box.flags = SDL_MESSAGEBOX_INFORMATION;
  box.title = caption ? caption : "";
  box.message = text ? text : "";
  box.numbuttons = 2;
  box.buttons = buttons;
  int chosen = 0;
  if (SDL_ShowMessageBox(&box, &chosen) != 0) return 0;
  return chosen == 1 ? 1 : 0;
}

void SetWindowed(int windowed) {
  RecordF("SetWindowed %d", windowed);
  S().windowed = windowed != 0;
}

void PaceByDisplay(int on) {
  RecordF("PaceByDisplay %d", on);
  S().paceByDisplay = on != 0;
}

void SetWindowTitle(const char* title) {
  RecordF("SetWindowTitle %s", title ? title : "");
  S().title = title ? title : "";
}

void SetPlatformLog(int enabled) {
  // The platform writes no log file either way.
  RecordF("SetPlatformLog %d", enabled);
}

void ShowMouseCursor(int visible) {
  RecordF("ShowMouseCursor %d", visible);
  S().cursorVisible = visible != 0;
  if (S().initialised && !S().headless) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void AllowWindowResize(int allow, int scaleToFit) {
  RecordF("AllowWindowResize %d %d", allow, scaleToFit);
  // The picture is always scaled to fit; `allow` decides whether the user may resize.
  S().resizable = allow != 0;
}

int PlatformInit() {
  PlatformState& s = S();
  RecordF("PlatformInit");
  if (s.initialised) return 0;
  s.closed = false;
  s.drawToBack = false;
  s.blendMode = 0;
  s.blendAlpha = 255;
  // Every drawing operation does nothing while the back buffer is empty.
  if (s.headless && !s.config.drawPixels)
    s.back.clear();
  else
    s.back.assign(kScreenW * kScreenH, 0xFF000000u);
  s.polls = 0;
  s.flips = 0;
  s.held = headless::InputState{};
  s.heldOutOfFocus = false;
  s.closeClicked = false;
  s.focusLost = false;
  s.returnSwallowed = false;
  if (s.headless) {
    // Audio goes to the dummy driver; nothing is shown.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    // An interrupt or a termination ends a headless run at once, killed by
    // the signal (status 128 + its number to the shell), instead of SDL
    // turning it into a quit event that no window is there to read: the
    // runner would play on to its last frame and exit 0, as if it had passed.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    s.virtualMs = static_cast<uint32_t>(s.config.startMs);
    Twister().seed(s.config.seed);
    if (SDL_Init(0) != 0) return -1;
  } else {
    // The video drivers SDL tries and misses on the way (Wayland's library
    // complains of XDG_RUNTIME_DIR) speak on the standard error; the game
    // says what went wrong itself, in one line.
    if (!Quietly([] { return SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) == 0; })) {
      std::fprintf(stderr, "cannot open the game's window: %s\n", SDL_GetError());
      return -1;
    }
    if (!RealDisplay()) {
      std::fprintf(stderr, "cannot open the game's window: no display (only the invisible '%s' video driver)\n",
                   SDL_GetCurrentVideoDriver());
      SDL_Quit();
      return -1;
    }
    Twister().seed(static_cast<uint32_t>(SDL_GetPerformanceCounter() ^ SDL_GetTicks()));
    clockStart = Clock::now();
#ifdef __linux__
    // Sleeps end when asked, not up to 50 microseconds later as the
    // system may otherwise choose to group wake-ups.
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
#endif
    if (!OpenWindow()) {
      std::fprintf(stderr, "cannot open the game's window: %s\n", SDL_GetError());
      SDL_Quit();
      return -1;
    }
  }
  IMG_Init(IMG_INIT_PNG);
  OpenAudio();
  OpenText();
  OpenInput();
  s.initialised = true;
  return 0;
}

void PlatformEnd() {
  PlatformState& s = S();
  RecordF("PlatformEnd");
  if (!s.initialised) return;
  CloseInput();
  CloseText();
  CloseAudio();
  ReleasePictures();
  if (!s.headless) CloseWindow();
  IMG_Quit();
  SDL_Quit();
  s.initialised = false;
}

// ---- frame ----

void DrawToBackBuffer(int target) {
  RecordF("DrawToBackBuffer %d", target);
  FlushDrawing();
  PlatformState& s = S();
  if (!s.drawToBack && s.initialised && !s.headless) PresentWindow();
  s.drawToBack = target == -2;
}

void ClearScreen() {
  RecordF("ClearScreen");
  FlushDrawing();
  PlatformState& s = S();
  std::fill(s.back.begin(), s.back.end(), 0xFF000000u);
  if (s.initialised) PresentIfFront();
}

void Flip() {
  RecordF("Flip");
  FlushDrawing();
  PlatformState& s = S();
  ++s.flips;
  // The picture goes to the window now and is shown at the start of the
  // wait that follows (or at the next poll): the frame's work never waits
  // on the screen.
  if (s.initialised && !s.headless) HandOverPicture();
  MovieTapFlip();
  if (s.flipListener) s.flipListener(s.flips);
}

void SaveScreen() {
  RecordF("SaveScreen");
  FlushDrawing();
  PlatformState& s = S();
  s.savedBack = s.back;
  s.savedBlendMode = s.blendMode;
  s.savedBlendAlpha = s.blendAlpha;
  s.savedFontSize = FontSizeNow();
}

void RestoreScreen() {
  RecordF("RestoreScreen");
  FlushDrawing();
  PlatformState& s = S();
  if (s.savedBack.size() == s.back.size()) s.back = s.savedBack;
  s.savedBack.clear();
  s.savedBack.shrink_to_fit();
  s.blendMode = s.savedBlendMode;
  s.blendAlpha = s.savedBlendAlpha;
  SetFontSize(s.savedFontSize);
}

namespace qvp {

int64_t NextRefresh(int64_t first, int64_t period, int64_t now) {
  if (now < first) return first;
  return first + ((now - first) / period + 1) * period;
}

}  // namespace qvp

int WaitForRefresh() {
  // Not written to the call log, as the headless runs never pace by the display.
  PlatformState& s = S();
  if (!s.paceByDisplay || s.headless || !s.initialised) return 0;
  if (!PresentWaitsForRefresh()) {
    // No refresh to present with (a virtual display, a software renderer):
    // the picture waits for the moment of the display's next refresh.
    static int64_t first = -1;
    const int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - clockStart).count();
    if (first < 0) first = now;
    WaitUntil(clockStart + std::chrono::nanoseconds(NextRefresh(first, RefreshPeriodNs(), now)));
  }
  ShowHandedOverPicture();
  return 1;
}

int PumpMessages() {
  RecordF("PumpMessages");
  PlatformState& s = S();
  if (s.headless) {
    if (s.input) s.input(s.polls, s.held);
    if (s.held.closeWindow || s.closeClicked) s.closed = true;
    s.closeClicked = false;
    if (s.held.outOfFocus != s.heldOutOfFocus) s.focusLost = s.held.outOfFocus;
    s.heldOutOfFocus = s.held.outOfFocus;
  } else if (s.initialised) {
    ShowHandedOverPicture();
    PumpWindowEvents();
  }
  ++s.polls;
  if (s.initialised) RefreshInput();
  // A movie takes down this poll's input, or puts its own in place of it.
  return MovieTapPoll(s.closed) ? -1 : 0;
}

int PumpWindowMessages() {
  // Not written to the call log: a run's log reads the same whether or not
  // the window's messages were taken while the game was busy.
  PlatformState& s = S();
  if (s.headless) {
    if (s.closeClicked) s.closed = true;
    s.closeClicked = false;
  } else if (s.initialised) {
    ShowHandedOverPicture();
    PumpWindowEvents();
  }
  return s.closed ? -1 : 0;
}

int WindowLostFocus() {
  PlatformState& s = S();
  const bool lost = s.focusLost;
  s.focusLost = false;
  return MovieTapFocusLost(lost) ? 1 : 0;
}

// ---- time and chance ----

int NowMs() {
  RecordF("NowMs");
  return MovieTapClock(PacingNowMs());
}

int PacingNowMs() {
  uint32_t ms = S().headless ? S().virtualMs : static_cast<uint32_t>(RealMs());
  return static_cast<int>(ms & 0x7FFFFFFFu);
}

int ElapsedMs(int later, int earlier) {
  // Both readings are 31-bit; the difference modulo 2^31 is the elapsed time.
  return static_cast<int>((static_cast<uint32_t>(later) - static_cast<uint32_t>(earlier)) &
                          0x7FFFFFFFu);
}

void SleepMs(int ms) {
  RecordF("SleepMs %d", ms);
  if (ms <= 0) return;
  if (S().headless) {
    S().virtualMs += static_cast<uint32_t>(ms);
    return;
  }
  // A sleep of n milliseconds lasts until the millisecond counter has moved
  // on by n from its reading now, as the headless clock does: after it,
  // NowMs reads exactly n more. A frame's wait then ends on the very
  // millisecond its 16 ms run out, frame after frame, not up to a
  // millisecond later by wherever inside a millisecond the wait began.
  const auto moment = clockStart + std::chrono::milliseconds(RealMs() + ms);
  // A frame's picture is shown when its wait is over, at the next poll, so
  // pictures reach the screen a steady 16 ms apart however long each
  // frame's work took. A longer wait (a pause on one picture) shows it first.
  if (S().initialised && ms > kOneFrameWaitMs) ShowHandedOverPicture();
  WaitUntil(moment);
}

uint32_t TickCount() {
  RecordF("TickCount");
  return S().headless ? S().virtualMs : static_cast<uint32_t>(RealMs());
}

int Rand(int n) {
  RecordF("Rand %d", n);
  const int64_t u = static_cast<int64_t>(Twister()());
  // floor(u * (n + 1) / 2^32): the arithmetic shift floors negative products.
  return static_cast<int>((u * (static_cast<int64_t>(n) + 1)) >> 32);
}

// ---- headless switches ----

namespace headless {

void Enable(const Config& config) {
  PlatformState& s = S();
  s.headless = true;
  s.config = config;
  s.virtualMs = static_cast<uint32_t>(config.startMs);
  s.callLog.clear();
  Twister().seed(config.seed);
}

bool Enabled() { return S().headless; }

void SetDrawPixels(bool on) {
  PlatformState& s = S();
  s.config.drawPixels = on;
  if (!s.initialised) return;
  FlushDrawing();  // calls already queued land in the picture they were made for
  if (!on)
    s.back.clear();
  else if (s.back.empty())
    s.back.assign(kScreenW * kScreenH, 0xFF000000u);
}

void SetInputSource(InputSource source) { S().input = std::move(source); }

int PollCount() { return S().polls; }
int FlipCount() { return S().flips; }

void SetFlipListener(std::function<void(int flips)> listener) {
  S().flipListener = std::move(listener);
}

void ClickCloseButton() { S().closeClicked = true; }

void AdvanceClock(int ms) {
  if (ms > 0) S().virtualMs += static_cast<uint32_t>(ms);
}

bool SaveScreenshot(const std::string& path) {
  FlushDrawing();
  PlatformState& s = S();
  if (s.back.size() != static_cast<size_t>(kScreenW * kScreenH)) return false;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      s.back.data(), kScreenW, kScreenH, 32, kScreenW * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return false;
  const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  SDL_FreeSurface(surface);
  return ok;
}

std::vector<uint32_t> ReadBackBuffer() {
  FlushDrawing();
  PlatformState& s = S();
  if (s.back.size() != static_cast<size_t>(kScreenW * kScreenH))
    return std::vector<uint32_t>(kScreenW * kScreenH, 0xFF000000u);
  return s.back;
}

const std::vector<std::string>& CallLog() { return S().callLog; }
void ClearCallLog() { S().callLog.clear(); }
void SetCallListener(std::function<void(const std::string&)> listener) {
  S().listener = std::move(listener);
}

std::string MediaPath(const char* gamePath) { return ResolvePath(gamePath); }

size_t CacheBytes() { return TurnedCacheBytes() + TextCacheBytes(); }

}  // namespace headless
