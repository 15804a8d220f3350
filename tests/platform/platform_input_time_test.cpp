// Input mapping, the virtual clock, Rand's floor formula and the headless
// machinery (scripted input per poll, call log, deterministic screenshots).
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <map>
#include <random>
#include <set>

#include "platform/platform_internal.h"
#include "support/headless_fixture.h"
#include "play/test_media.h"

namespace {

// Each key (or pad button) held alone, under the default bindings and under
// bindings that moved some inputs elsewhere: what the game reads from it.
TEST(PlatformInputMapping, TheBoundKeysFeedThePadBitsThePauseAndTheSecondSlowKey) {
  // Starts from the defaults and moves four inputs: up to W, shoot to Space, pause to P and the
  // second slow key to right Shift, so the old keys for those inputs must now read as nothing.
  KeyBindings moved = DefaultKeyBindings();
  moved.keys[BIND_UP] = SDL_SCANCODE_W;
  moved.keys[BIND_SHOOT] = SDL_SCANCODE_SPACE;  // Space shoots
  moved.keys[BIND_PAUSE] = SDL_SCANCODE_P;      // and P pauses
  moved.keys[BIND_SLOW_ALT] = SDL_SCANCODE_RSHIFT;
  // One key held alone: pad holds the pad bits the game should read from it, and pause and slowAlt
  // hold the flags expected from it.
  struct Case {
    const KeyBindings* bindings;
    SDL_Scancode key;
    int pad;
    bool pause, slowAlt;
  };
  const KeyBindings defaults = DefaultKeyBindings();
  // C is bound to nothing under the defaults. Under the moved bindings, Z and left Shift give
  // nothing, because shoot and the second slow key have left them.
  const Case cases[] = {
      {&defaults, SDL_SCANCODE_DOWN, PAD_DOWN, false, false},
      {&defaults, SDL_SCANCODE_LEFT, PAD_LEFT, false, false},
      {&defaults, SDL_SCANCODE_RIGHT, PAD_RIGHT, false, false},
      {&defaults, SDL_SCANCODE_UP, PAD_UP, false, false},
      {&defaults, SDL_SCANCODE_Z, PAD_BUTTON1, false, false},
      {&defaults, SDL_SCANCODE_X, PAD_BUTTON2, false, false},
      {&defaults, SDL_SCANCODE_LSHIFT, 0, false, true},
      {&defaults, SDL_SCANCODE_SPACE, 0, true, false},
      {&defaults, SDL_SCANCODE_C, 0, false, false},
      {&moved, SDL_SCANCODE_W, PAD_UP, false, false},
      {&moved, SDL_SCANCODE_UP, 0, false, false},  // the arrow no longer moves
      {&moved, SDL_SCANCODE_SPACE, PAD_BUTTON1, false, false},
      {&moved, SDL_SCANCODE_P, 0, true, false},
      {&moved, SDL_SCANCODE_LSHIFT, 0, false, false},
      {&moved, SDL_SCANCODE_RSHIFT, 0, false, true},
      {&moved, SDL_SCANCODE_Z, 0, false, false},
  };
  for (const Case& c : cases) {
    // A keyboard snapshot with only this key down, so any bit in the result comes from that key's
    // binding alone.
    uint8_t one[SDL_NUM_SCANCODES] = {};
    one[c.key] = 1;
    const qvp::BoundInput in = qvp::KeyboardInput(one, *c.bindings);
    SCOPED_TRACE(std::string(SDL_GetScancodeName(c.key)) + (c.bindings == &moved ? " (moved)" : ""));
    EXPECT_EQ(in.pad, c.pad);
    EXPECT_EQ(in.pause, c.pause);
    EXPECT_EQ(in.slowAlt, c.slowAlt);
  }
  // Everything at once adds up.
  uint8_t all[SDL_NUM_SCANCODES] = {};
  // Presses every bound key at once: the six pad bits are ORed together, and pause and slowAlt
  // both come on.
  for (int a = 0; a < BIND_KEY_COUNT; ++a) all[defaults.keys[a]] = 1;
  const qvp::BoundInput in = qvp::KeyboardInput(all, defaults);
  EXPECT_EQ(in.pad, PAD_UP | PAD_DOWN | PAD_LEFT | PAD_RIGHT | PAD_BUTTON1 | PAD_BUTTON2);
  EXPECT_TRUE(in.pause && in.slowAlt);
}

TEST(PlatformInputMapping, ControllerGivesDpadStickAndTheBoundButtons) {
  struct Case {
    qvp::ControllerReading reading;
    int pad;
    bool pause;
    bool movedButtons = false;  // shoot on X, pause on the right shoulder
  };
  // Builds a reading from a default ControllerReading and lets each case set only the fields it
  // needs.
  auto r = [](auto set) {
    qvp::ControllerReading c;
    set(c);
    return c;
  };
  // The buttons field is a bit mask with bit b standing for SDL controller button b.
  auto button = [](SDL_GameControllerButton b) { return 1u << b; };
  // The stick follows the same rule as the d-pad: full deflection gives a direction and negative Y
  // is up. The 3000 drift gives nothing while -20000 still gives up, so the dead zone lies between
  // those magnitudes.
  const Case cases[] = {
      {r([&](auto& c) { c.buttons = button(SDL_CONTROLLER_BUTTON_DPAD_DOWN); }), PAD_DOWN, false},
      {r([&](auto& c) { c.buttons = button(SDL_CONTROLLER_BUTTON_DPAD_UP) | button(SDL_CONTROLLER_BUTTON_DPAD_LEFT); }),
       PAD_UP | PAD_LEFT, false},
      {r([&](auto& c) { c.buttons = button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT); }), PAD_RIGHT, false},
      {r([&](auto& c) { c.buttons = button(SDL_CONTROLLER_BUTTON_A); }), PAD_BUTTON1, false},
      {r([&](auto& c) { c.buttons = button(SDL_CONTROLLER_BUTTON_B); }), PAD_BUTTON2, false},
      {r([&](auto& c) { c.buttons = button(SDL_CONTROLLER_BUTTON_START); }), 0, true},
      {r([&](auto& c) { c.buttons = button(SDL_CONTROLLER_BUTTON_X); }), 0, false},
      {r([](auto& c) { c.axisX = 32767; }), PAD_RIGHT, false},
      {r([](auto& c) { c.axisX = -32768; c.axisY = 32767; }), PAD_LEFT | PAD_DOWN, false},
      {r([](auto& c) { c.axisY = -20000; }), PAD_UP, false},
      {r([](auto& c) { c.axisX = 3000; c.axisY = -3000; }), 0, false},  // resting stick drift
      {r([&](auto& c) { c.buttons = button(SDL_CONTROLLER_BUTTON_X); }), PAD_BUTTON1, false, true},
      {r([&](auto& c) { c.buttons = button(SDL_CONTROLLER_BUTTON_A); }), 0, false, true},
      {r([&](auto& c) { c.buttons = button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER); }), 0, true, true},
  };
  // With shoot on X and pause on the right shoulder, A no longer shoots and X stops being ignored.
  KeyBindings moved = DefaultKeyBindings();
  moved.buttons[BUTTON_SHOOT] = SDL_CONTROLLER_BUTTON_X;
  moved.buttons[BUTTON_PAUSE] = SDL_CONTROLLER_BUTTON_RIGHTSHOULDER;
  for (const Case& c : cases) {
    const qvp::BoundInput in = qvp::ControllerInput(c.reading, c.movedButtons ? moved : DefaultKeyBindings());
    EXPECT_EQ(in.pad, c.pad) << c.reading.buttons;
    EXPECT_EQ(in.pause, c.pause) << c.reading.buttons;
  }
}

TEST(PlatformInputMapping, GameKeyCodesNameTheirKeys) {
  EXPECT_EQ(qvp::ScancodeOfKey(KEY_ESCAPE), SDL_SCANCODE_ESCAPE);
  EXPECT_EQ(qvp::ScancodeOfKey(KEY_RETURN), SDL_SCANCODE_RETURN);
  EXPECT_EQ(qvp::ScancodeOfKey(KEY_LSHIFT), SDL_SCANCODE_LSHIFT);
  EXPECT_EQ(qvp::ScancodeOfKey(KEY_SPACE), SDL_SCANCODE_SPACE);
  // A game key code with no matching key maps to SDL_SCANCODE_UNKNOWN instead of failing.
  EXPECT_EQ(qvp::ScancodeOfKey(255), SDL_SCANCODE_UNKNOWN);
}

using HeadlessInputTest = HeadlessTest;

// The source is called once per PumpMessages with the poll index. It resets the state first, so
// nothing from an earlier poll carries over.
TEST_F(HeadlessInputTest, ScriptedInputIsReadAtEachPumpAndHeldUntilTheNext) {
  headless::SetInputSource([](int poll, headless::InputState& s) {
    s = headless::InputState{};
    if (poll == 1) s.pad = PAD_LEFT | PAD_BUTTON1;
    if (poll == 2) s.keys[KEY_SPACE] = true;
    if (poll == 3) s.closeWindow = true;
  });
  EXPECT_EQ(PumpMessages(), 0);  // poll 0: nothing held
  EXPECT_EQ(ReadPad(PAD_AND_KEYBOARD), 0);
  EXPECT_EQ(PumpMessages(), 0);  // poll 1
  EXPECT_EQ(ReadPad(PAD_AND_KEYBOARD), PAD_LEFT | PAD_BUTTON1);
  EXPECT_EQ(ReadPad(PAD_AND_KEYBOARD), PAD_LEFT | PAD_BUTTON1);  // until the next pump
  // Space belongs to poll 2, so it is not down yet during poll 1.
  EXPECT_EQ(KeyDown(KEY_SPACE), 0);
  EXPECT_EQ(PumpMessages(), 0);  // poll 2
  EXPECT_EQ(ReadPad(PAD_AND_KEYBOARD), 0);
  EXPECT_EQ(KeyDown(KEY_SPACE), 1);
  EXPECT_EQ(KeyDown(KEY_RETURN), 0);
  // Once a poll asks to close, PumpMessages keeps returning nonzero, even after the source is
  // removed.
  EXPECT_NE(PumpMessages(), 0);  // poll 3 closes the window, and it stays closed
  headless::SetInputSource(nullptr);
  EXPECT_NE(PumpMessages(), 0);
  // Counts every pump, polls 0 to 4, including the one made after the source was cleared.
  EXPECT_EQ(headless::PollCount(), 5);
  // Key codes outside the table read as up.
  EXPECT_EQ(KeyDown(-1), 0);
  EXPECT_EQ(KeyDown(100000), 0);
}

TEST_F(HeadlessInputTest, FixtureHoldsInputForEveryPoll) {
  // Installs a source that gives the same pad bits and keys at every poll.
  HoldInput(PAD_UP, {KEY_LSHIFT});
  for (int i = 0; i < 3; ++i) {
    PumpMessages();
    EXPECT_EQ(ReadPad(PAD_AND_KEYBOARD), PAD_UP);
    EXPECT_EQ(KeyDown(KEY_LSHIFT), 1);
  }
}

TEST_F(HeadlessInputTest, VirtualClockMovesOnlyBySleepAndAdvance) {
  headless::Config config;
  config.startMs = 1000;
  StartHeadless(config);
  EXPECT_EQ(NowMs(), 1000);
  // Flipping, pumping and drawing take no virtual time. Only SleepMs and AdvanceClock move the
  // clock.
  Flip();
  PumpMessages();
  DrawBox(0, 0, 5, 5, -1, 1);
  EXPECT_EQ(NowMs(), 1000);
  SleepMs(16);
  EXPECT_EQ(NowMs(), 1016);
  SleepMs(0);
  // Zero and negative sleeps leave the clock where it is.
  SleepMs(-5);
  EXPECT_EQ(NowMs(), 1016);
  // 1016 + 84 = 1100, and TickCount reports the same value, unsigned.
  headless::AdvanceClock(84);
  EXPECT_EQ(NowMs(), 1100);
  EXPECT_EQ(TickCount(), 1100u);
}

TEST_F(HeadlessInputTest, NowMsIsThirtyOneBitsAndElapsedIsWrapAware) {
  headless::Config config;
  config.startMs = 0x7FFFFFF0;
  // 0x7FFFFFF0 + 32 goes past 0x7FFFFFFF, so the later reading wraps to a small non-negative
  // value.
  StartHeadless(config);
  const int before = NowMs();
  SleepMs(32);
  const int after = NowMs();
  EXPECT_GE(after, 0);
  EXPECT_LT(after, before);  // the counter wrapped
  EXPECT_EQ(ElapsedMs(after, before), 32);
  struct Case {
    int later, earlier, elapsed;
  };
  // Example: from 0x7FFFFFFB it is 4 ms to 0x7FFFFFFF, 1 more to 0, then 5 more to 5, which makes
  // 10.
  const Case cases[] = {{100, 40, 60}, {5, 0x7FFFFFFB, 10}, {0, 0x7FFFFFFF, 1}, {7, 7, 0}};
  for (const Case& c : cases) EXPECT_EQ(ElapsedMs(c.later, c.earlier), c.elapsed);
}

TEST(DisplayPacing, APictureWaitsForTheNextRefreshOnTheDisplaySGrid) {
  // Refreshes every 16.667 ms from the first paced picture at 5 ms: a frame
  // done before a refresh waits for it, one done on or after it waits for
  // the one after (that refresh passed without a new picture).
  constexpr int64_t kPeriod = 16'666'667, kFirst = 5'000'000;
  struct Case {
    int64_t now, next;
  };
  const Case cases[] = {
      {0, kFirst},                                    // before the first refresh
      {kFirst, kFirst + kPeriod},                     // the first picture itself
      {kFirst + 3'000'000, kFirst + kPeriod},         // a quick frame
      {kFirst + kPeriod - 1, kFirst + kPeriod},       // just in time
      {kFirst + kPeriod, kFirst + 2 * kPeriod},       // on the refresh: the next one
      {kFirst + 3 * kPeriod + 1, kFirst + 4 * kPeriod},  // a slow frame skips to the grid
  };
  // Traced: at kFirst + 3 * kPeriod + 1 the refresh at 3 * kPeriod has just passed, so the next
  // one is kFirst + 4 * kPeriod.
  for (const Case& c : cases) EXPECT_EQ(qvp::NextRefresh(kFirst, kPeriod, c.now), c.next) << c.now;
}

TEST_F(HeadlessInputTest, HeadlessFramesKeepTheirOwnPaceEvenWhenPacedByTheDisplay) {
  // No display to follow: the headless clock keeps its exact 16 ms frames.
  PaceByDisplay(1);
  // Display pacing on or off, headless WaitForRefresh returns 0.
  EXPECT_EQ(WaitForRefresh(), 0);
  PaceByDisplay(0);
  EXPECT_EQ(WaitForRefresh(), 0);
}

TEST_F(HeadlessInputTest, RandFloorsOverTheWholeRange) {
  // n >= 0: 0..n, every value reached; n = -1: always 0; n <= -2: n+1..0,
  // where 0 needs u = 0 exactly, so in practice n+1..-1.
  struct Case {
    int n, lo, hi;
  };
  // For -6 the values run -5..-1, five distinct values, matching hi - lo + 1.
  const Case cases[] = {{0, 0, 0}, {1, 0, 1}, {5, 0, 5}, {-1, 0, 0}, {-2, -1, -1}, {-6, -5, -1}};
  for (const Case& c : cases) {
    std::set<int> seen;
    // 4000 draws are more than enough to reach every value of ranges at most six wide.
    for (int i = 0; i < 4000; ++i) seen.insert(Rand(c.n));
    EXPECT_EQ(*seen.begin(), c.lo) << c.n;
    EXPECT_EQ(*seen.rbegin(), c.hi) << c.n;
    EXPECT_EQ(static_cast<int>(seen.size()), c.hi - c.lo + 1) << c.n;
  }
  // Large bounds: negative ones spread over their whole range, not stuck at 0
  // as truncating division would leave them.
  std::map<bool, int> halves;
  // Rand(-950) spans about -949..-1, and -474 splits it near the middle, so each half should get
  // about 1000 of the 2000 draws. A threshold of 800 leaves room for chance.
  for (int i = 0; i < 2000; ++i) halves[Rand(-950) < -474] += 1;
  EXPECT_GT(halves[true], 800);
  EXPECT_GT(halves[false], 800);
  for (int i = 0; i < 2000; ++i) {
    // The extreme bounds must stay in range. Rand(INT_MIN) has n + 1 = -2147483647, so its results
    // lie in -2147483647..0.
    const int big = Rand(2147483647);
    ASSERT_GE(big, 0);
    const int low = Rand(-2147483647 - 1);
    ASSERT_LE(low, 0);
    ASSERT_GE(low, -2147483647);
  }
}

TEST_F(HeadlessInputTest, RandIsTheFloorOfTheTwisterOutputScaled) {
  headless::Config config;
  config.seed = 777;
  StartHeadless(config);
  std::mt19937 reference(777);
  for (int n : {10, -1, -2, -950, 480, 0, -3}) {
    const int64_t u = reference();
    // u * (n + 1) / 2^32 is worked out in double and then floored. For n = -2 this is -u / 2^32,
    // which lies in (-1, 0] and floors to -1 unless u is 0.
    const double exact = static_cast<double>(u) * (static_cast<double>(n) + 1) / 4294967296.0;
    EXPECT_EQ(Rand(n), static_cast<int>(std::floor(exact))) << n;
  }
}

TEST_F(HeadlessInputTest, CallLogRecordsEachOperationWithItsArguments) {
  headless::Config config;
  config.recordCalls = true;
  StartHeadless(config);
  // Drops the lines logged so far, so the log holds only the calls below.
  headless::ClearCallLog();
  std::vector<std::string> heard;
  // The listener hears each line as it is recorded, in the same order as the log.
  headless::SetCallListener([&heard](const std::string& line) { heard.push_back(line); });
  DrawBox(0, 410, 640, 480, 0, 1);
  SetBlend(1, -880);
  DrawImageRotated(10, 20, 1.5, 0.25, 3, 1, 1);
  PlaySound(4, 3, 1);
  DrawTextF(5, 6, -1, "Score:%d", 42);
  // The name is logged exactly as passed, backslash and non-ASCII characters included.
  LoadImage("media\\フローリング.png");
  // Doubles appear in short form (1.5, 0.25), and DrawTextF logs its formatted text instead of the
  // format string.
  const std::vector<std::string> expected = {
      "DrawBox 0 410 640 480 0 1",
      "SetBlend 1 -880",
      "DrawImageRotated 10 20 1.5 0.25 3 1 1",
      "PlaySound 4 3 1",
      "DrawTextF 5 6 -1 Score:42",
      "LoadImage media\\フローリング.png",
  };
  EXPECT_EQ(headless::CallLog(), expected);
  EXPECT_EQ(heard, expected);
  headless::SetCallListener(nullptr);
}

// Draws a little scene driven by Rand and the scripted input, frame by frame,
// and returns the screenshot file's bytes.
std::string RunScene(uint32_t seed, const std::string& png) {
  headless::Config config;
  config.seed = seed;
  // Uses Enable and PlatformInit directly instead of the fixture, so the scene can run twice in
  // one test.
  headless::Enable(config);
  headless::SetInputSource([](int poll, headless::InputState& s) {
    s = headless::InputState{};
    // The pad changes every 7 polls: polls 0 to 6 hold down, 7 to 13 hold right, and so on.
    s.pad = (poll / 7) % 2 ? PAD_RIGHT : PAD_DOWN;
  });
  EXPECT_EQ(PlatformInit(), 0);
  int x = 100, y = 100;
  for (int frame = 0; frame < 30; ++frame) {
    PumpMessages();
    if (ReadPad(PAD_AND_KEYBOARD) & PAD_RIGHT) x += 5;
    if (ReadPad(PAD_AND_KEYBOARD) & PAD_DOWN) y += 5;
    // Every Rand call draws from the seeded generator in a fixed order, so the seed alone fixes
    // blend levels, colours and circles.
    SetBlend(1, 100 + Rand(155));
    DrawBox(x, y, x + 20 + Rand(10), y + 20, MakeColour(Rand(255), Rand(255), Rand(255)), 1);
    DrawCircle(Rand(639), Rand(479), Rand(30), -1, Rand(1));
    SetBlend(0, 100);
    DrawText(10, 10 + frame, "スコア", MakeColour(0, 255, 0));
    SleepMs(16);
    Flip();
  }
  // The screenshot is taken before PlatformEnd, while the back buffer still holds the last frame.
  EXPECT_TRUE(headless::SaveScreenshot(png));
  PlatformEnd();
  headless::SetInputSource(nullptr);
  FILE* f = std::fopen(png.c_str(), "rb");
  std::string bytes;
  // A missing file gives an empty string, which the caller's ASSERT_FALSE catches.
  if (!f) return bytes;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
  std::fclose(f);
  return bytes;
}

TEST(HeadlessDeterminism, SameScriptAndSeedGiveIdenticalScreenshots) {
  TempMediaFolder folder;
  const std::string a = RunScene(42, folder.PathOf("a.png"));
  const std::string b = RunScene(42, folder.PathOf("b.png"));
  const std::string c = RunScene(43, folder.PathOf("c.png"));
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a, b);
  // Only the seed differs, so differing bytes show that Rand's output reaches the picture.
  EXPECT_NE(a, c);  // the seed does matter
}

TEST_F(HeadlessInputTest, ScreenshotHoldsTheBackBuffer) {
  TempMediaFolder folder;
  DrawBox(3, 4, 9, 7, MakeColour(10, 200, 30), 1);
  SetFontSize(22);
  DrawText(50, 50, "ＳＴＡＧＥ", -1);
  const std::string path = folder.PathOf("shot.png");
  ASSERT_TRUE(headless::SaveScreenshot(path));
  SDL_Surface* loaded = IMG_Load(path.c_str());
  ASSERT_NE(loaded, nullptr);
  // Converting to ARGB8888 makes each pixel a uint32 that can be compared with the back buffer's
  // words.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(argb, nullptr);
  ASSERT_EQ(argb->w, 640);
  ASSERT_EQ(argb->h, 480);
  const std::vector<uint32_t> back = headless::ReadBackBuffer();
  int differing = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      differing += reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(argb->pixels) + y * argb->pitch)[x] !=
                   back[static_cast<size_t>(y) * 640 + x];
  SDL_FreeSurface(argb);
  EXPECT_EQ(differing, 0);
  // Pixel x = 4, y = 5 lies inside the box 3..9 by 4..7. MakeColour(10, 200, 30) gives 0x0A, 0xC8,
  // 0x1E with opaque alpha 0xFF.
  EXPECT_EQ(back[5 * 640 + 4], 0xFF0AC81Eu);
}

}  // namespace
