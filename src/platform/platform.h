// The media platform the game runs on: window, drawing, text, sound, input,
// time and chance. The game calls only these operations; src/platform holds
// their implementation on SDL2, SDL2_image, SDL2_mixer (the audio device),
// SDL2_ttf, fontconfig, mpg123 and libsndfile, with a headless mode for
// tests and tools (platform_headless.h).
//
// Rules every operation keeps:
//   - a handle of -1 (failed load) is accepted everywhere and does nothing;
//   - paths use '\' or '/' as folder separators, trailing blanks are ignored,
//     and they are relative to the program's data folder (the executable's
//     folder in a build, share/quillvane beside bin/ when installed);
//   - nothing here crashes on missing or broken media.
#pragma once

#include <cstdint>

using ImageHandle = int;
using SoundHandle = int;

// The input bit set ReadPad returns: the PAD_* bits below.
using PadBits = int;

// Pad bits returned by ReadPad.
enum : int {
  PAD_DOWN = 0x1,
  PAD_LEFT = 0x2,
  PAD_RIGHT = 0x4,
  PAD_UP = 0x8,
  PAD_BUTTON1 = 0x10,  // Z key / south button: shoot, confirm
  PAD_BUTTON2 = 0x20,  // X key / east button: slow movement, item attraction
};

// Key codes taken by KeyDown.
enum : int {
  KEY_ESCAPE = 1,
  KEY_RETURN = 28,
  KEY_LSHIFT = 42,
  KEY_SPACE = 57,
  KEY_F1 = 59,  // opens the settings (never bound, never in a movie)
};

// ReadPad's argument: pad 1 merged with the keyboard.
constexpr int PAD_AND_KEYBOARD = 0x1001;

// ---- start-up and shut-down ----

// The start-up question (a Yes/No message box with a question icon).
// Returns 1 for Yes, 0 for No or when no box can be shown.
int AskYesNo(const char* caption, const char* text);
void SetWindowed(int windowed);
void SetWindowTitle(const char* title);
void SetPlatformLog(int enabled);
void ShowMouseCursor(int visible);
void AllowWindowResize(int allow, int scaleToFit);
// How frames are paced (before PlatformInit): 0, the default, keeps the
// game's own 16 ms pace; 1 steps the game once per refresh of the display,
// each picture presented with the refresh, so that a 60 Hz display shows
// every frame (the game then runs at the display's rate, 60 frames a second
// on a 60 Hz display instead of 62.5).
void PaceByDisplay(int on);
// Opens the 640 x 480 picture. Returns 0, or -1 on failure.
int PlatformInit();
void PlatformEnd();

// ---- frame ----

void DrawToBackBuffer(int target);
// The back buffer becomes black; ignores the blend state.
void ClearScreen();
// Presents the back buffer. Its contents are kept for the next frame.
void Flip();
// After a Flip, when frames are paced by the display: shows the picture at
// the display's next refresh and returns 1 once it is shown. Otherwise
// (the game's own pace, or headless) returns 0 at once and the caller
// keeps its 16 ms pace.
int WaitForRefresh();
// Handles window events and refreshes the input state. Nonzero once the
// window was closed or the platform failed (and stays nonzero).
int PumpMessages();
// Takes the window's own messages only (its close button, a repaint, a
// switch to or from full screen) while the game is busy between polls, as
// it is while loading. Reads no keys and is not a poll. Nonzero once the
// window was closed, as PumpMessages.
int PumpWindowMessages();
// 1 once after the window lost the focus to another program (reading it
// clears it); a focus regained before it was read clears it too.
int WindowLostFocus();

// ---- time and chance ----

// Millisecond counter, 31 bits. Subtract two readings with ElapsedMs.
int NowMs();
// The same counter for the frame pacing alone: an input movie neither takes
// it down nor answers it, so a game played back keeps to the real clock.
int PacingNowMs();
// Milliseconds from `earlier` to `later`, wrap-aware over the 31-bit counter.
int ElapsedMs(int later, int earlier);
// Sleeps the given number of milliseconds (the operating system's Sleep).
void SleepMs(int ms);
// Millisecond tick for the frame-rate readout (GetTickCount's place).
uint32_t TickCount();
// floor(u * (n + 1) / 2^32) for a uniform 32-bit u, in 64-bit arithmetic:
// 0..n for n >= 0, 0 for n = -1, n + 1..0 for n <= -2.
int Rand(int n);

// ---- drawing ----

// A colour value; -1 is white.
int MakeColour(int r, int g, int b);
// Mode 0 opaque, mode 1 alpha blending with opacity param/255 (param clamped
// to 0..255). Stays in force until changed, for pictures, shapes and text.
void SetBlend(int mode, int param);
void DrawImage(int x, int y, ImageHandle image, int transparent);
// Centred on (x, y), scaled, turned `angle` radians clockwise, mirrored
// left-right first when mirror is 1. A negative scale is a point reflection;
// scale 0 draws nothing.
void DrawImageRotated(int x, int y, double scale, double angle, ImageHandle image, int transparent,
                      int mirror);
// Corners in any order, far edges exclusive; an empty box draws nothing.
void DrawBox(int x1, int y1, int x2, int y2, int colour, int filled);
void DrawLine(int x1, int y1, int x2, int y2, int colour, int thickness);
void DrawCircle(int x, int y, int r, int colour, int filled);

// ---- text ----

void SetFontSize(int size);
void SetFontThickness(int thickness);
// Text with its top-left corner at (x, y). The edge colour is accepted and ignored.
void DrawText(int x, int y, const char* text, int colour, int edgeColour = 0);
// Renders a text at a font size ahead of the frame that first shows it
// (the font opened, the glyphs drawn and kept), so that frame does not pay
// for it. Draws nothing and leaves the font size as it was.
void PrepareText(int size, const char* text);
void DrawTextF(int x, int y, int colour, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

// ---- pictures ----

// PNG or BMP -> handle, or -1. A PNG marks transparency with alpha, a BMP
// with pure black (0, 0, 0).
ImageHandle LoadImage(const char* path, int flags = 0);
// One picture cut into `count` equal cells, row by row, into handles[0..count).
// Returns 0, or -1 (all handles -1) when the file is missing or too small.
int LoadImageStrip(const char* path, int count, int columns, int rows, int cellWidth,
                   int cellHeight, ImageHandle* handles, int flags = 0);
// Pixel size of a loaded picture (0, 0 for -1).
void GetImageSize(ImageHandle image, int* width, int* height);

// ---- sound ----

// WAV or MP3 -> handle, or -1. Each sound may sound `voices` times at once.
SoundHandle LoadSound(const char* path, int voices = 3, int unused = -1);
// Mode 1 once in the background, mode 3 looped; always from the start.
void PlaySound(SoundHandle sound, int mode, int restart = 1);
void StopSound(SoundHandle sound);
// Volume 0..255 (values <= 0 are silence); kept on the handle.
void SetSoundVolume(int volume, SoundHandle sound);
// The same volume on a 0..10000 scale.
void SetSoundVolumeFine(int volume, SoundHandle sound);

// ---- input (refreshed by PumpMessages) ----

int KeyDown(int keyCode);
PadBits ReadPad(int which);

// ---- the player's own settings (the settings screen and file) ----

// Every sound is an effect until marked as music. The player's two volumes,
// 0..10 each (10 full, each step 3 dB lower, 0 silent), scale every sound
// of their group on top of the sound's own volume, from the next mix on.
void MarkAsMusic(SoundHandle sound);
void SetGroupVolumes(int music, int effects);

// The window's size: 1..N, N times 640 x 480 (clamped to the largest that
// fits the display); 0, the largest 4:3 size that fits. Before PlatformInit
// it sizes the window when it opens; after, a window (not full screen) is
// resized at once.
void SetWindowScale(int scale);
// The largest whole scale whose window fits the display (at least 1).
int LargestWindowScale();
// Full screen (1) or the window (0) at once, as Alt+Return switches; and
// which of them shows now.
void SetFullScreen(int on);
int FullScreenNow();

// A copy of the back buffer, the blend state and the font size as they are
// now, and putting them back: a screen drawn over a paused game gives the
// game its picture and its drawing state back when it closes.
void SaveScreen();
void RestoreScreen();

// Key bindings: which physical key (and which pad button) feeds each input
// the game reads. They sit below everything the game reads, and so below
// the input movies: a movie plays the same whatever the keys were.
enum : int {
  BIND_UP,
  BIND_DOWN,
  BIND_LEFT,
  BIND_RIGHT,
  BIND_SHOOT,     // PAD_BUTTON1
  BIND_SLOW,      // PAD_BUTTON2 (also the menus' X)
  BIND_SLOW_ALT,  // KEY_LSHIFT: a second slow key that the menus do not read
  BIND_PAUSE,     // KEY_SPACE
  BIND_KEY_COUNT
};
// Pad buttons bound to shoot, slow and pause (the D-pad and the left stick
// always move).
enum : int { BUTTON_SHOOT, BUTTON_SLOW, BUTTON_PAUSE, BIND_BUTTON_COUNT };
struct KeyBindings {
  int keys[BIND_KEY_COUNT];        // physical keys, as KeyNamed gives them
  int buttons[BIND_BUTTON_COUNT];  // pad buttons, as ButtonNamed gives them
  bool operator==(const KeyBindings&) const = default;
};
// Arrows, Z, X, Left Shift and Space; the pad's south (A), east (B) and Start.
KeyBindings DefaultKeyBindings();
void SetKeyBindings(const KeyBindings& bindings);
const KeyBindings& KeyBindingsNow();
// A physical key's name ("Z", "Left Shift", "Space") and back (any case);
// -1 for a name that names no key.
const char* KeyName(int key);
int KeyNamed(const char* name);
// The same for pad buttons ("a", "b", "start", "leftshoulder", ...).
const char* ButtonName(int button);
int ButtonNamed(const char* name);
// Keys that keep their own meaning and are never bound: Escape, Return and
// the keypad's Enter, F1 (the settings), F11 and Alt (the screen switch).
// Pad buttons that are never bound: the D-pad's.
bool KeyReserved(int key);
bool ButtonReserved(int button);
// A physical key (or pad button) held at the last poll, -1 when none:
// what the settings screen binds.
int HeldPhysicalKey();
int HeldPadButton();
