// State shared by the adapter's files: the back buffer, the pictures, the
// blend state, the window and the headless switches. Not for the game.
//
// Where things are in src/platform:
//   platform.h               the operations the game calls
//   platform_headless.h      the headless switches for tests and tools
//   platform_core.cpp        start-up, shut-down, frames, time, chance
//   platform_data_folder.cpp where the game's files are
//   platform_files.cpp       reading media files safely
//   platform_window.cpp      the window and presenting pictures to it
//   platform_input.cpp       keyboard and controllers
//   platform_sound.cpp       effects, streamed music, the mixer
//   platform_text.cpp        fonts, text masks and the glyph tables
//   The rasteriser, in rooms (what they share: platform_draw_internal.h):
//   platform_draw.cpp        the game's drawing calls, each made one queued call
//   platform_pictures.cpp    the picture registry: decoding, strips, release
//   platform_draw_rows.cpp   the sprite paths, spans, lines, circles and masks
//                            over the row blends; one queued call drawn
//   platform_draw_pixels.h   the row blends: one pixel at a time, and the
//                            lanes of four (SSE2) and eight (AVX2) pixels
//   platform_draw_pixels_avx512.h  the lanes of sixteen (AVX-512)
//   platform_draw_lanes.h    the blends written once over those lanes
//   platform_turned.cpp      turned copies of small sprites and their worker
//   platform_bands.cpp       the frame's queue and the threads that draw it
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/platform_headless.h"

namespace qvp {

constexpr int kScreenW = 640;
constexpr int kScreenH = 480;

// A decoded picture: ARGB pixels with straight alpha. A keyed BMP carries
// alpha 0 on its pure black pixels and keeps their colour, so drawing it
// with transparency off still shows them black.
struct Picture {
  int w = 0, h = 0;
  std::vector<uint32_t> px;
  bool fullyOpaque = true;  // every alpha is 255: transparency changes nothing
};

struct PlatformState {
  // set before PlatformInit
  bool windowed = false;
  bool resizable = false;
  bool paceByDisplay = false;  // PaceByDisplay: one frame per refresh of the display
  bool cursorVisible = true;
  int windowScale = 1;  // SetWindowScale: N times 640 x 480, 0 the largest that fits
  std::string title = "Quillvane";

  bool initialised = false;
  bool closed = false;
  bool drawToBack = false;  // DrawToBackBuffer(-2) seen: present only at Flip
  bool returnSwallowed = false;  // Return of an Alt+Return switch, hidden until released
  bool focusLost = false;        // the window lost the focus and has not had it back

  // The persistent 640 x 480 picture every draw lands in.
  std::vector<uint32_t> back;
  // SaveScreen's copy of the picture and the drawing state.
  std::vector<uint32_t> savedBack;
  int savedBlendMode = 0, savedBlendAlpha = 255, savedFontSize = 0;

  // Blend state: opacity 0..255 applied to every draw (255 when mode 0).
  int blendMode = 0;
  int blendAlpha = 255;

  std::vector<Picture> pictures;  // index = ImageHandle

  // headless mode
  bool headless = false;
  headless::Config config;
  headless::InputSource input;
  headless::InputState held;
  bool heldOutOfFocus = false;  // the script's window was out of focus at the last poll
  bool closeClicked = false;    // ClickCloseButton, not yet taken by a pump
  int polls = 0;
  int flips = 0;
  uint32_t virtualMs = 0;
  std::vector<std::string> callLog;
  std::function<void(const std::string&)> listener;
  std::function<void(int)> flipListener;
};

PlatformState& S();

// Records one call when call recording is on.
bool Recording();
void Record(const std::string& line);
// printf-style helper for Record; only formats when recording.
void RecordF(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Runs `probe` with the standard error silenced: libraries report there
// every driver and device they try and miss (ALSA's "cannot find card",
// Wayland's missing runtime folder), lines that say only what the game then
// says once itself.
bool Quietly(const std::function<bool()>& probe);

// A path as the game writes it -> a file path on this machine.
std::string ResolvePath(const char* gamePath);

// The folder the game's relative paths start from: the executable's folder
// when "media" is beside the program (a build), else the installed data
// folder `dataFromBin` relative to the executable's folder, when "media" is
// there; the executable's folder otherwise. Both folders end with '/'.
std::string ChooseDataFolder(const std::string& executableFolder, const std::string& dataFromBin);
std::string DataFolder();

// Where the 640 x 480 picture goes in a window or screen of outW x outH
// pixels: scaled as large as fits with its shape kept, centred, the rest
// black. Empty for an empty output.
struct ScreenRect {
  int x = 0, y = 0, w = 0, h = 0;
};
ScreenRect LetterboxRect(int outW, int outH);

// How the picture is enlarged to a letterbox of w x h: pixel for pixel by
// `factor` (the largest whole factor that fits, at least 1), then smoothed
// to the letterbox's size when that is not exactly `factor` times the
// picture. Factor 0 for an empty letterbox.
struct SharpScale {
  int factor = 0;
  bool smooth = false;
};
SharpScale SharpScaleFor(int w, int h);

// The window's size for scale N (1..) or 0 (fit) on a display whose usable
// area is usableW x usableH: N times 640 x 480 with N no larger than fits
// (at least 1); fit, the largest 4:3 size inside the area (at least
// 640 x 480). The largest whole scale that fits, at least 1.
struct WindowSize {
  int w = 0, h = 0;
};
WindowSize WindowSizeFor(int scale, int usableW, int usableH);
int LargestScaleFor(int usableW, int usableH);

// Media files are read whole before anything decodes them. Only a regular
// file is read (a FIFO or a device is refused without waiting on it), and
// only up to `limit` bytes: a longer file is refused, however it grows.
bool ReadMediaFile(const std::string& file, size_t limit, std::vector<uint8_t>& bytes);

// The largest picture the game takes: its side in pixels, and its file size
// (the largest uncompressed picture of that side, with room for a header).
constexpr int kMaxPictureSide = 4096;
constexpr size_t kMaxPictureBytes = size_t{kMaxPictureSide} * kMaxPictureSide * 4 + (1u << 20);
// The largest sound file: an hour of music at 128 kbit/s, far beyond any track.
constexpr size_t kMaxSoundBytes = 64u << 20;

// What the media may cost once loaded. A file's size says little about it:
// a 2 KB sound claiming one sample a second, or an hour of telephone-quality
// speech, decodes to hundreds of megabytes at the mixer's rate. So:
//   - one sound decoded whole (an effect, or a short track) holds at most
//     32 MiB of samples: 16-bit stereo at the mixer's 44,100 Hz, over three
//     minutes, where the longest effect lasts under three seconds and the
//     game-over jingle, decoded whole, four;
//   - all sounds together (effects' samples and the tracks' files, which
//     stay compressed) hold at most 96 MiB; the generated ones take about
//     15 MiB, under 4 MiB of it samples;
//   - all pictures together hold at most 160 MiB of pixels (one may take up
//     to 64 MiB, 4096 x 4096); the generated ones take about 27 MiB.
// Either budget leaves the generated media room to grow five- or sixfold,
// and a media folder that fills both still runs in under 300 MB resident.
// A file past its budget counts as missing, with one line on standard error.
constexpr int kMixRate = 44100;
constexpr size_t kMaxDecodedSoundBytes = 32u << 20;
constexpr size_t kSoundBudgetBytes = 96u << 20;
constexpr size_t kPictureBudgetBytes = 160u << 20;
// Bytes the loaded pictures' pixels hold, counted against their budget.
size_t PictureBytesHeld();
// Bytes the loaded sounds hold (samples and tracks' files), against theirs.
size_t SoundBytesHeld();
// The line for a file left out: "quillvane: <file> left out: <why>".
void SayLeftOut(const std::string& file, const std::string& why);
// A size in whole MiB, rounded up, for those lines.
std::string MiB(uint64_t bytes);

// A WAV decoded whole into 16-bit stereo frames at the mixer's rate, read
// through libsndfile and brought to that rate by libsamplerate: PCM of 8,
// 16, 24 or 32 bits or 32-bit float, one or two channels, 8,000 to 192,000
// frames a second, as many frames as the file really holds whatever its
// header claims. `room` bounds the samples' bytes, checked from the header
// before any decoding; `keepGoing` is asked between the blocks of a long
// file, and false stops the decoding.
enum class SoundDecode { Done, Refused, TooLong, Stopped };
SoundDecode DecodeWav(const std::vector<uint8_t>& file, size_t room, const std::function<bool()>& keepGoing,
                      std::vector<int16_t>& stereo);

// What a media file's first bytes say it is. A picture's size comes from its
// header, before any decoding (0, 0 when the header is cut short).
enum class MediaKind { Unknown, Png, Bmp, Wav, Mp3 };
MediaKind KindOf(const std::vector<uint8_t>& bytes);
bool PictureSizeOf(const std::vector<uint8_t>& bytes, MediaKind kind, int64_t& w, int64_t& h);

// Window side (platform_window.cpp): open, present, close.
bool OpenWindow();
// Shows the back buffer at once (drawing straight to the screen).
void PresentWindow();
// A flipped picture: taken from the back buffer now, shown by
// ShowHandedOverPicture at the next poll (once the frame's wait is over), at
// the start of a wait longer than a frame, or at the next flip when no poll
// came between.
void HandOverPicture();
// Waits up to one frame (16 ms, the game's frame pace) leave the picture to
// the next poll.
constexpr int kOneFrameWaitMs = 16;
// Paced by the display: the display's refresh period in nanoseconds (from
// its mode, 60 Hz when it does not say), and whether presenting itself waits
// for the refresh (vsync); without it the platform waits for the moment.
int64_t RefreshPeriodNs();
bool PresentWaitsForRefresh();
// The moment of the refresh after `now`, on the grid of refreshes that
// started at `first`, `period` apart (nanoseconds on one clock): a frame
// later than a refresh waits for the next one, as the display would.
int64_t NextRefresh(int64_t first, int64_t period, int64_t now);
// Pictures the window has presented since the program started (for tests).
int WindowPresents();
void ShowHandedOverPicture();
void CloseWindow();
void PumpWindowEvents();
// Sets the window's size as a user's resize does (for tools and tests).
void ResizeWindow(int w, int h);
// The window's own pixels as last presented, read back from its renderer,
// at the window's output size (for comparing against headless pictures).
bool ReadWindowPixels(std::vector<uint32_t>& argb, int& w, int& h);

// Sound, text and input set-up and release.
void OpenAudio();
void CloseAudio();
// The highest sample level (0..32768) the mixer's sum has reached before its
// output limiter since the last reset: 32767 or more means it saturated.
int MixerPeakBeforeLimiter();
void ResetMixerPeak();
// The gain of the player's volume level 0..10: 1 at 10, 3 dB less a step
// below, 0 at 0.
constexpr float kGroupStepDb = 3.0f;
float GroupGain(int level);
// Bytes of decoded samples held by the loaded sounds (tracks are held as
// their files and decoded as they play).
size_t DecodedSoundBytes();
// Test aid: a WAV or MP3 decoded whole as an effect is (16-bit stereo at
// the mixer's rate), within what one sound may hold.
bool DecodeSoundWhole(const char* path, std::vector<int16_t>& stereo);
// Test aid: a file decoded whole as an effect is, and decoded the way a
// playing track is, `passes` times from its start one after another.
bool DecodeBothWays(const char* path, std::vector<int16_t>& whole, std::vector<int16_t>& streamed, int passes);
void OpenText();
// The size SetFontSize set last.
int FontSizeNow();
void CloseText();
void ReleasePictures();
void OpenInput();
void CloseInput();
void RefreshInput();  // after the events of one PumpMessages

// The input mappings: SDL's keyboard state (indexed by scancode) and one
// controller reading -> what the game reads (pad bits, the pause key and
// the second slow key), by the key bindings; a game key code -> SDL
// scancode (0 if none).
struct ControllerReading {
  bool up = false, down = false, left = false, right = false;
  uint32_t buttons = 0;      // bit b: SDL_GameControllerButton b is down
  int axisX = 0, axisY = 0;  // left stick, -32768..32767
};
struct BoundInput {
  int pad = 0;           // PAD_* bits
  bool pause = false;    // read as KEY_SPACE
  bool slowAlt = false;  // read as KEY_LSHIFT
};
BoundInput KeyboardInput(const uint8_t* scancodeState, const KeyBindings& bindings);
BoundInput ControllerInput(const ControllerReading& reading, const KeyBindings& bindings);
int ScancodeOfKey(int keyCode);

// Bytes held by the caches that fill as the game draws (turned sprites,
// rendered texts): bounded by their caps, released with the platform.
size_t TurnedCacheBytes();
size_t TextCacheBytes();
// Strings held whole in the text cache.
size_t TextStringsCached();
// Test aid: off, every string is rendered whole (the glyph tables unused).
void UseGlyphTables(bool on);
// Test aid: texts are drawn with this font file from now on ("" as if
// fontconfig had found none), the fonts and texts made so far forgotten,
// and so is which fonts the player was told had failed. Returns the file
// used until now.
std::string UseFontFile(const std::string& file);
// Small sprites' turned copies are made by a worker thread; until they are
// ready, draws turn the sprite themselves (same pixels). Tests can hold the
// worker, or wait until every copy asked for is made.
void HoldTurnedCopies(bool hold);
void FinishTurnedCopies();
// Bytes of turned copies made, held in a block of their own outside the heap.
size_t TurnedCopyBytes();

// The player's own controller mappings file: $XDG_CONFIG_HOME/quillvane/
// gamecontrollerdb.txt, or ~/.config/quillvane/gamecontrollerdb.txt when
// XDG_CONFIG_HOME is unset or not absolute; "" when neither gives a folder.
std::string ControllerMappingFile(const char* xdgConfigHome, const char* home);
// Adds the mappings of that file, then those of SDL_GAMECONTROLLERCONFIG
// again so that the environment wins. Returns the number of mappings taken.
int LoadControllerMappings();

// The number of threads the rasteriser draws a frame with (reported by the
// benchmark): 1 unless it draws in bands.
int DrawingThreads();

// Drawing helpers shared with text.
void FillSpan(int x0, int x1, int y, uint32_t rgb, int alpha);
// Blends an 8-bit coverage mask of colour rgb at (x, y) with the blend state.
void DrawMask(int x, int y, int w, int h, const uint8_t* mask, int pitch, uint32_t rgb);
// A frame's drawing calls into the back buffer wait in a queue and are drawn
// in bands of rows by several threads; FlushDrawing draws them and comes
// before anything reads or shows the back buffer. The band count
// (DrawingThreads) follows the processor count; QV_DRAW_BANDS or
// SetDrawBands (0: the processor count again) sets it. The bands are cut
// where the queued calls' expected cost splits evenly; BandTop tells the
// first row band b drew last time. While the frames are light the calling
// thread draws them alone, as on one band: sharing them would save a
// fraction of a millisecond, and a helper the system has put aside would
// hold the frame. A count set by SetDrawBands shares every frame (tests).
void FlushDrawing();
void SetDrawBands(int bands);
// Test aid: held, the helper threads take no band, as if the system never
// gave them a processor: a helper waiting for more calls leaves its band to
// whoever comes next, and one waiting for a frame lets it pass.
void HoldDrawingHelpers(bool hold);
// Since the program started: frames drawn in bands, the bands the calling
// thread drew for a helper that had not begun them or had left them, and
// the frames in which it then still waited for a helper, and how long; and
// the batches drawn by the calling thread alone for being light.
struct DrawingWaits {
  int64_t frames = 0, tookOver = 0, waited = 0, waitedNs = 0;
  int64_t alone = 0;  // batches light enough for the calling thread alone
};
DrawingWaits DrawingWaitCounts();
int BandTop(int band);
// The chance generator behind Rand.
std::mt19937& Twister();

// Input movies' tap (platform_movie.cpp), called where the game's reads are
// answered. Each passes the real answer through, takes it down when a movie
// records, or answers from the movie when one plays.
bool MovieTapPoll(bool closed);      // PumpMessages: true when the window counts as closed
// The pad bits (keyboard and pad 1 merged) and the movie's keys as the
// input of this poll holds them (platform_input.cpp).
int HeldPadBits();
bool HeldKey(int keyCode);
bool MovieTapFocusLost(bool lost);   // WindowLostFocus
int MovieTapClock(int ms);           // NowMs
bool MovieTapKey(int keyCode, bool down, bool& answer);  // KeyDown: true when the movie answers
bool MovieTapPad(int& bits);         // ReadPad: true when the movie answers
void MovieTapFlip();                 // Flip

inline void PresentIfFront() {
  if (!S().drawToBack && !S().headless) PresentWindow();
}

}  // namespace qvp
