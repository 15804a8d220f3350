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

bool BindKey(KeyBindings& keys, int action, int key, int& taken) {
  taken = -1;
  if (action < 0 || action >= BIND_KEY_COUNT || !Bound(key) || KeyReserved(key)) return false;
  for (int a = 0; a < BIND_KEY_COUNT; ++a)
    if (a != action && keys.keys[a] == key) {
      taken = a;
      return false;
    }
  keys.keys[action] = key;
  return true;
}

bool BindButton(KeyBindings& keys, int action, int button, int& taken) {
  taken = -1;
  if (action < 0 || action >= BIND_BUTTON_COUNT || !Bound(button) || ButtonReserved(button)) return false;
  for (int a = 0; a < BIND_BUTTON_COUNT; ++a)
    if (a != action && keys.buttons[a] == button) {
      taken = a;
      return false;
    }
  keys.buttons[action] = button;
  return true;
}

bool BindingsSound(const KeyBindings& keys) {
  for (int a = 0; a < BIND_KEY_COUNT; ++a) {
    if (!Bound(keys.keys[a]) || KeyReserved(keys.keys[a])) return false;
    for (int b = a + 1; b < BIND_KEY_COUNT; ++b)
      if (keys.keys[a] == keys.keys[b]) return false;
  }
  for (int a = 0; a < BIND_BUTTON_COUNT; ++a) {
    if (!Bound(keys.buttons[a]) || ButtonReserved(keys.buttons[a])) return false;
    for (int b = a + 1; b < BIND_BUTTON_COUNT; ++b)
      if (keys.buttons[a] == keys.buttons[b]) return false;
  }
  return true;
}

}  // namespace settings
