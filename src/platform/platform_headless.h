// Headless mode of the platform: the same operations with no window and no
// display, for tests, benchmarks and the runner under tools/.
//   - drawing goes to an offscreen 640 x 480 software surface (SaveScreenshot);
//   - input comes from a callback asked once per PumpMessages;
//   - time is virtual: NowMs advances only through SleepMs (and AdvanceClock),
//     so a run is deterministic and as fast as the CPU allows;
//   - Rand has a fixed seed; audio goes to SDL's dummy driver;
//   - optionally every platform call is recorded with its arguments.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace headless {

// What the player holds during one poll.
struct InputState {
  int pad = 0;               // PAD_* bits
  bool keys[256] = {};       // indexed by the KEY_* codes
  bool closeWindow = false;  // the window's close button
  bool outOfFocus = false;   // another program has the focus (a loss when it turns true)
};

struct Config {
  uint32_t seed = 12345;       // Rand's seed
  bool recordCalls = false;    // fill CallLog()
  std::string mediaRoot;       // folder that relative paths resolve against; empty: the program's data folder
  int startMs = 0;             // virtual clock at PlatformInit
  // false: no back buffer is kept and every drawing operation does nothing
  // (calls are still recorded). For long runs that only need the game's
  // numbers: the rules never read a pixel, so the play is the same.
  bool drawPixels = true;
};

// Selects headless mode. Call before PlatformInit (or instead of AskYesNo and friends).
void Enable(const Config& config);
bool Enabled();

// Turns drawing on or off between frames of a headless run (see
// Config::drawPixels). Turned on, the picture starts black and fills as the
// next frames draw.
void SetDrawPixels(bool on);

// Called at every PumpMessages with the index of that poll (0, 1, 2, ...);
// fills the input state for the polls until the next call.
using InputSource = std::function<void(int poll, InputState& state)>;
void SetInputSource(InputSource source);

// Number of PumpMessages calls and Flip calls so far.
int PollCount();
int FlipCount();

// Called after every Flip with the number of flips so far (1, 2, ...), when
// the flipped picture is in the back buffer (screenshots, state lines).
void SetFlipListener(std::function<void(int flips)> listener);

// The window's close button is clicked now: the next PumpMessages or
// PumpWindowMessages finds the window closed, whatever the input script says.
void ClickCloseButton();

// Moves the virtual clock forward (a slow frame in a test).
void AdvanceClock(int ms);

// Writes the back buffer as a PNG. Returns true on success.
bool SaveScreenshot(const std::string& path);
// Copies the back buffer as 640 x 480 ARGB8888 pixels.
std::vector<uint32_t> ReadBackBuffer();

// The recorded calls, one string each: the operation's name and its arguments,
// e.g. "DrawBox 0 410 640 480 0 1" or "LoadImage media\\フローリング.png".
const std::vector<std::string>& CallLog();
void ClearCallLog();
// Called with every recorded line as it happens (for the benchmark's replay).
void SetCallListener(std::function<void(const std::string&)> listener);

// The file a game path names on this machine ('\\' folders, trailing blanks
// dropped, relative to mediaRoot or the program's data folder).
std::string MediaPath(const char* gamePath);

// Bytes the platform's caches hold now (turned sprites, rendered texts):
// memory that fills up to their caps as new pictures turn and new texts
// show, and is no leak. A soak subtracts it from the live heap.
size_t CacheBytes();

// The width in pixels of `text` drawn at font `size` (a TAB counts as a
// blank, as drawn); -1 when no font is open.
int TextWidth(int size, const char* text);

// What the mixer holds for one sound handle.
struct SoundInfo {
  bool loaded = false;
  int volumeFine = 0;      // the handle's volume on the 0..10000 scale
  int mixerVolume = 0;     // the same as the mixer's 0..128 channel volume
  int voices = 0;          // voices the handle may sound at once
  bool music = false;      // marked as music (else an effect)
  float groupGain = 1.0f;  // the player's volume for its group, as a gain
  int voicesPlaying = 0;   // voices sounding now
  std::vector<int> playingVolumes;  // mixer volume of each sounding voice
};
SoundInfo SoundState(int sound);

}  // namespace headless
