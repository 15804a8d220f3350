// The player's own settings: the two volumes, window or full screen, the
// window's scale, the language, the pacing and the key bindings. Read from
// the settings file at start-up, the command line's flags over them for one
// run, changed on the settings screen and written back when it closes.
#pragma once

#include <string>

#include "platform/platform.h"
#include "text/language.h"

namespace settings {

enum class ScreenMode { Window, FullScreen };

// Window scale 0: the largest 4:3 size that fits the display.
constexpr int kScaleFit = 0;
// The largest scale the file and the command line take (a display 16 times
// 640 x 480 is over 10,000 pixels wide).
constexpr int kMostScale = 16;
constexpr int kMostVolume = 10;
// The music at full volume; the effects 6 dB under their own volumes, so
// that the music still carries while the ship fires (measured in
// docs/settings.md).
constexpr int kDefaultMusicVolume = 10;
constexpr int kDefaultEffectsVolume = 8;

struct Settings {
  int musicVolume = kDefaultMusicVolume;
  int effectsVolume = kDefaultEffectsVolume;
  bool screenChosen = false;  // a screen setting is there (else the start-up question asks)
  ScreenMode screen = ScreenMode::Window;
  int scale = 1;
  Language language = Language::Japanese;
  bool paceByDisplay = false;
  KeyBindings keys = DefaultKeyBindings();
  bool operator==(const Settings&) const = default;
};

// The rows the player can change, each written back on its own: a flag
// given for one run is not written back unless its row was changed.
enum Row : unsigned {
  ROW_MUSIC = 1u << 0,
  ROW_EFFECTS = 1u << 1,
  ROW_SCREEN = 1u << 2,
  ROW_SCALE = 1u << 3,
  ROW_LANGUAGE = 1u << 4,
  ROW_PACE = 1u << 5,
  ROW_KEYS = 1u << 6,
};

// Puts the settings in force at start-up: the volumes, the key bindings and
// the window's scale (the screen and the pacing are the start-up's own). The
// language is not among them: it is put in force when the run's settings are
// chosen, before start-up, and a language set before start-up stands.
void Apply(const Settings& s);

// This run's settings: `saved`, what the file holds (defaults for the
// rest), written back to `file` ("" keeps nothing) with the rows changed;
// `inEffect`, the same with the command line's flags over it.
void UseSettings(const Settings& saved, const Settings& inEffect, const std::string& file);
const Settings& InEffect();
const Settings& Saved();
// Rows the player changed: in force at once (the changed rows only: the
// volumes, keys, window scale, screen and language), kept for writing back.
void Change(const Settings& now, unsigned rows);
// Writes the changed rows over the saved settings to the file (nothing when
// no row changed or no file is kept). False, with a reason, when the write
// failed; the changes stay in force.
bool WriteChanges(std::string& reason);

// Binding `key` to `action` (a BIND_* input): refused when another input
// already has it (`taken`: that input) or when the key keeps a meaning of
// its own (`taken` -1). The same for a pad button and a BUTTON_* input.
bool BindKey(KeyBindings& keys, int action, int key, int& taken);
bool BindButton(KeyBindings& keys, int action, int button, int& taken);
// No key or button serves two inputs, and none is reserved.
bool BindingsSound(const KeyBindings& keys);

}  // namespace settings
