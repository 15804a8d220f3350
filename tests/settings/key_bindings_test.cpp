// Binding a key or a pad button on the settings screen: a key another input
// has, or one that keeps its own meaning, is refused and names the input
// that has it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/platform.h"
#include "settings/settings.h"

namespace {

TEST(KeyBindings, AKeyAlreadyInUseOrReservedIsRefused) {
  struct Case {
    int action, key;
    bool bound;
    int taken;  // the input that has the key, -1 for none
  };
  const Case cases[] = {
      {BIND_SHOOT, SDL_SCANCODE_C, true, -1},
      {BIND_SHOOT, SDL_SCANCODE_Z, true, -1},  // its own key again
      {BIND_SHOOT, SDL_SCANCODE_X, false, BIND_SLOW},
      {BIND_UP, SDL_SCANCODE_SPACE, false, BIND_PAUSE},
      {BIND_PAUSE, SDL_SCANCODE_LSHIFT, false, BIND_SLOW_ALT},
      {BIND_SHOOT, SDL_SCANCODE_ESCAPE, false, -1},
      {BIND_SHOOT, SDL_SCANCODE_RETURN, false, -1},
      {BIND_PAUSE, SDL_SCANCODE_F1, false, -1},
      {BIND_PAUSE, SDL_SCANCODE_F11, false, -1},
      {BIND_SLOW, SDL_SCANCODE_LALT, false, -1},
      {BIND_SLOW, -1, false, -1},
  };
  for (const Case& c : cases) {
    KeyBindings keys = DefaultKeyBindings();
    const KeyBindings before = keys;
    int taken = 99;
    SCOPED_TRACE(std::string("key ") + KeyName(c.key));
    EXPECT_EQ(settings::BindKey(keys, c.action, c.key, taken), c.bound);
    EXPECT_EQ(taken, c.taken);
    if (c.bound) EXPECT_EQ(keys.keys[c.action], c.key);
    else EXPECT_EQ(keys, before) << "a refused key changes nothing";
    EXPECT_TRUE(settings::BindingsSound(keys));
  }
}

TEST(KeyBindings, APadButtonAlreadyInUseOrOnTheDpadIsRefused) {
  struct Case {
    int action, button;
    bool bound;
    int taken;
  };
  const Case cases[] = {
      {BUTTON_SHOOT, SDL_CONTROLLER_BUTTON_X, true, -1},
      {BUTTON_PAUSE, SDL_CONTROLLER_BUTTON_A, false, BUTTON_SHOOT},
      {BUTTON_SHOOT, SDL_CONTROLLER_BUTTON_START, false, BUTTON_PAUSE},
      {BUTTON_SLOW, SDL_CONTROLLER_BUTTON_DPAD_UP, false, -1},
  };
  for (const Case& c : cases) {
    KeyBindings keys = DefaultKeyBindings();
    int taken = 99;
    SCOPED_TRACE(ButtonName(c.button));
    EXPECT_EQ(settings::BindButton(keys, c.action, c.button, taken), c.bound);
    EXPECT_EQ(taken, c.taken);
    EXPECT_EQ(keys.buttons[c.action] == c.button, c.bound);
  }
}

TEST(KeyBindings, KeysAndButtonsAreNamedAsTheFileWritesThem) {
  EXPECT_STREQ(KeyName(KeyNamed("left shift")), "Left Shift");
  EXPECT_STREQ(KeyName(KeyNamed("Z")), "Z");
  EXPECT_EQ(KeyNamed("no such key"), -1);
  EXPECT_EQ(KeyNamed(""), -1);
  EXPECT_STREQ(ButtonName(ButtonNamed("start")), "start");
  EXPECT_EQ(ButtonNamed("trigger9"), -1);
  // Every default binding has a name the file can hold.
  const KeyBindings keys = DefaultKeyBindings();
  for (int key : keys.keys) EXPECT_EQ(KeyNamed(KeyName(key)), key);
  for (int button : keys.buttons) EXPECT_EQ(ButtonNamed(ButtonName(button)), button);
  EXPECT_TRUE(settings::BindingsSound(keys));
}

}  // namespace
