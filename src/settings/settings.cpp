#include "settings/settings.h"

#include "settings/settings_file.h"

namespace settings {

namespace {

struct Kept {
  Settings saved, inEffect;
  std::string file;
  unsigned changed = 0;  // the rows changed since the file was last written
};

Kept& K() {
  static Kept kept;
  return kept;
}

bool Bound(int key) { return key >= 0; }

}  // namespace

void Apply(const Settings& s) {
  SetGroupVolumes(s.musicVolume, s.effectsVolume);
  SetKeyBindings(s.keys);
  SetWindowScale(s.scale);
}

void UseSettings(const Settings& saved, const Settings& inEffect, const std::string& file) {
  K() = Kept{saved, inEffect, file, 0};
}

const Settings& InEffect() { return K().inEffect; }
const Settings& Saved() { return K().saved; }

void Change(const Settings& now, unsigned rows) {
  Kept& k = K();
  k.inEffect = now;
  k.changed |= rows;
  // Only what changed: a volume step must not undo a window the player
  // resized by hand.
  if (rows & (ROW_MUSIC | ROW_EFFECTS)) SetGroupVolumes(now.musicVolume, now.effectsVolume);
  if (rows & ROW_KEYS) SetKeyBindings(now.keys);
  if (rows & ROW_SCALE) SetWindowScale(now.scale);
  if (rows & ROW_SCREEN) SetFullScreen(now.screen == ScreenMode::FullScreen ? 1 : 0);
  if (rows & ROW_LANGUAGE) SetGameLanguage(now.language);
}

bool WriteChanges(std::string& reason) {
  Kept& k = K();
  if (k.changed == 0 || k.file.empty()) return true;
  Settings next = k.saved;
  const Settings& now = k.inEffect;
  if (k.changed & ROW_MUSIC) next.musicVolume = now.musicVolume;
  if (k.changed & ROW_EFFECTS) next.effectsVolume = now.effectsVolume;
  if (k.changed & ROW_SCREEN) {
    next.screen = now.screen;
    next.screenChosen = true;
  }
  if (k.changed & ROW_SCALE) next.scale = now.scale;
  if (k.changed & ROW_LANGUAGE) next.language = now.language;
  if (k.changed & ROW_PACE) next.paceByDisplay = now.paceByDisplay;
  if (k.changed & ROW_KEYS) next.keys = now.keys;
  if (!WriteSettingsFile(k.file, next, reason)) return false;
  k.saved = next;
  k.changed = 0;
  return true;
}

namespace {

// Puts `value` in slot `action` of `slots` unless it is no input, a reserved
// one, or already another slot's (`taken` then names that slot).
template <size_t N>
bool BindSlot(int (&slots)[N], int action, int value, bool (*reserved)(int), int& taken) {
  taken = -1;
  if (action < 0 || action >= static_cast<int>(N) || !Bound(value) || reserved(value)) return false;
  for (int a = 0; a < static_cast<int>(N); ++a)
    if (a != action && slots[a] == value) {
      taken = a;
      return false;
    }
  slots[action] = value;
  return true;
}

// Every slot holds an input of its own that is not reserved.
template <size_t N>
bool SlotsSound(const int (&slots)[N], bool (*reserved)(int)) {
  for (size_t a = 0; a < N; ++a) {
    if (!Bound(slots[a]) || reserved(slots[a])) return false;
    for (size_t b = a + 1; b < N; ++b)
      if (slots[a] == slots[b]) return false;
  }
  return true;
}

}  // namespace

bool BindKey(KeyBindings& keys, int action, int key, int& taken) {
  return BindSlot(keys.keys, action, key, KeyReserved, taken);
}

bool BindButton(KeyBindings& keys, int action, int button, int& taken) {
  return BindSlot(keys.buttons, action, button, ButtonReserved, taken);
}

bool BindingsSound(const KeyBindings& keys) {
  return SlotsSound(keys.keys, KeyReserved) && SlotsSound(keys.buttons, ButtonReserved);
}

}  // namespace settings
