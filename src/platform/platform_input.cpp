// Input: the keyboard and the first game controller, read once per
// PumpMessages. Controllers may come and go while the game runs.
#include <SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/platform_internal.h"

namespace qvp {

namespace {

struct InputNow {
  bool controllersOpen = false;
  SDL_GameController* pad = nullptr;
  int keyboardPad = 0;       // pad bits from the keyboard
  int controllerPad = 0;     // pad bits from the controller
  bool keys[256] = {};       // by the game's key codes
  uint32_t padButtons = 0;   // the controller's buttons at the last poll
  KeyBindings bindings = DefaultKeyBindings();
};

InputNow& I() {
  static InputNow i;
  return i;
}

// The game's key codes (the keyboard's scan-code numbering) that have an
// SDL counterpart.
struct GameKey {
  int code;
  SDL_Scancode scancode;
};
constexpr GameKey kKeys[] = {
    {1, SDL_SCANCODE_ESCAPE},   {2, SDL_SCANCODE_1},       {3, SDL_SCANCODE_2},
    {4, SDL_SCANCODE_3},        {5, SDL_SCANCODE_4},       {6, SDL_SCANCODE_5},
    {7, SDL_SCANCODE_6},        {8, SDL_SCANCODE_7},       {9, SDL_SCANCODE_8},
    {10, SDL_SCANCODE_9},       {11, SDL_SCANCODE_0},      {14, SDL_SCANCODE_BACKSPACE},
    {15, SDL_SCANCODE_TAB},     {16, SDL_SCANCODE_Q},      {17, SDL_SCANCODE_W},
    {18, SDL_SCANCODE_E},       {19, SDL_SCANCODE_R},      {20, SDL_SCANCODE_T},
    {21, SDL_SCANCODE_Y},       {22, SDL_SCANCODE_U},      {23, SDL_SCANCODE_I},
    {24, SDL_SCANCODE_O},       {25, SDL_SCANCODE_P},      {28, SDL_SCANCODE_RETURN},
    {29, SDL_SCANCODE_LCTRL},   {30, SDL_SCANCODE_A},      {31, SDL_SCANCODE_S},
    {32, SDL_SCANCODE_D},       {33, SDL_SCANCODE_F},      {34, SDL_SCANCODE_G},
    {35, SDL_SCANCODE_H},       {36, SDL_SCANCODE_J},      {37, SDL_SCANCODE_K},
    {38, SDL_SCANCODE_L},       {42, SDL_SCANCODE_LSHIFT}, {44, SDL_SCANCODE_Z},
    {45, SDL_SCANCODE_X},       {46, SDL_SCANCODE_C},      {47, SDL_SCANCODE_V},
    {48, SDL_SCANCODE_B},       {49, SDL_SCANCODE_N},      {50, SDL_SCANCODE_M},
    {54, SDL_SCANCODE_RSHIFT},  {56, SDL_SCANCODE_LALT},   {57, SDL_SCANCODE_SPACE},
    {59, SDL_SCANCODE_F1},      {60, SDL_SCANCODE_F2},     {61, SDL_SCANCODE_F3},
    {62, SDL_SCANCODE_F4},      {63, SDL_SCANCODE_F5},     {64, SDL_SCANCODE_F6},
    {65, SDL_SCANCODE_F7},      {66, SDL_SCANCODE_F8},     {67, SDL_SCANCODE_F9},
    {68, SDL_SCANCODE_F10},     {87, SDL_SCANCODE_F11},    {88, SDL_SCANCODE_F12},
    {200, SDL_SCANCODE_UP},     {203, SDL_SCANCODE_LEFT},  {205, SDL_SCANCODE_RIGHT},
    {208, SDL_SCANCODE_DOWN},
};

// A stick past a third of its travel counts as a direction.
constexpr int kStickThreshold = 11000;

}  // namespace

BoundInput KeyboardInput(const uint8_t* k, const KeyBindings& b) {
  auto down = [k](int key) { return key > SDL_SCANCODE_UNKNOWN && key < SDL_NUM_SCANCODES && k[key] != 0; };
  BoundInput in;
  if (down(b.keys[BIND_DOWN])) in.pad |= PAD_DOWN;
  if (down(b.keys[BIND_LEFT])) in.pad |= PAD_LEFT;
  if (down(b.keys[BIND_RIGHT])) in.pad |= PAD_RIGHT;
  if (down(b.keys[BIND_UP])) in.pad |= PAD_UP;
  if (down(b.keys[BIND_SHOOT])) in.pad |= PAD_BUTTON1;
  if (down(b.keys[BIND_SLOW])) in.pad |= PAD_BUTTON2;
  in.slowAlt = down(b.keys[BIND_SLOW_ALT]);
  in.pause = down(b.keys[BIND_PAUSE]);
  return in;
}

BoundInput ControllerInput(const ControllerReading& c, const KeyBindings& b) {
  auto down = [&c](int button) { return button >= 0 && button < 32 && ((c.buttons >> button) & 1u) != 0; };
  BoundInput in;
  if (down(SDL_CONTROLLER_BUTTON_DPAD_DOWN) || c.axisY > kStickThreshold) in.pad |= PAD_DOWN;
  if (down(SDL_CONTROLLER_BUTTON_DPAD_LEFT) || c.axisX < -kStickThreshold) in.pad |= PAD_LEFT;
  if (down(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) || c.axisX > kStickThreshold) in.pad |= PAD_RIGHT;
  if (down(SDL_CONTROLLER_BUTTON_DPAD_UP) || c.axisY < -kStickThreshold) in.pad |= PAD_UP;
  if (down(b.buttons[BUTTON_SHOOT])) in.pad |= PAD_BUTTON1;
  if (down(b.buttons[BUTTON_SLOW])) in.pad |= PAD_BUTTON2;
  in.pause = down(b.buttons[BUTTON_PAUSE]);
  return in;
}

int ScancodeOfKey(int code) {
  for (const GameKey& key : kKeys)
    if (key.code == code) return key.scancode;
  return SDL_SCANCODE_UNKNOWN;
}

namespace {

ControllerReading ReadController(SDL_GameController* pad) {
  ControllerReading c;
  if (!pad) return c;
  for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX && b < 32; ++b)
    if (SDL_GameControllerGetButton(pad, static_cast<SDL_GameControllerButton>(b))) c.buttons |= 1u << b;
  c.axisX = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX);
  c.axisY = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY);
  return c;
}

}  // namespace

std::string ControllerMappingFile(const char* xdgConfigHome, const char* home) {
  const char* const kFile = "quillvane/gamecontrollerdb.txt";
  if (xdgConfigHome && xdgConfigHome[0] == '/') return std::string(xdgConfigHome) + "/" + kFile;
  if (home && home[0] == '/') return std::string(home) + "/.config/" + kFile;
  return {};
}

namespace {

// Adds one mapping a line ("guid,name,a:b0,..."). Blank lines and '#'
// comments are skipped, and so are lines meant for another system.
int AddMappingLines(const char* text, size_t size) {
  int added = 0;
  std::string line;
  for (size_t at = 0; at <= size; ++at) {
    const char c = at < size ? text[at] : '\n';
    if (c != '\n' && c != '\r') {
      line += c;
      continue;
    }
    const size_t start = line.find_first_not_of(" \t");
    if (start != std::string::npos && line[start] != '#') {
      const size_t platform = line.find("platform:");
      const bool ours = platform == std::string::npos ||
                        line.compare(platform + 9, std::strlen(SDL_GetPlatform()), SDL_GetPlatform()) == 0;
      if (ours && SDL_GameControllerAddMapping(line.c_str() + start) >= 0) ++added;
    }
    line.clear();
  }
  return added;
}

}  // namespace

int LoadControllerMappings() {
  // A mappings file is a few hundred lines; anything past a megabyte is not one.
  constexpr size_t kMaxMappingBytes = 1u << 20;
  int added = 0;
  // The file SDL_GAMECONTROLLERCONFIG_FILE names (which SDL is kept from
  // opening itself, see OpenInput), then the player's own.
  const char* sdlFile = SDL_getenv("SDL_GAMECONTROLLERCONFIG_FILE");
  for (const std::string& file : {std::string(sdlFile ? sdlFile : ""),
                                  ControllerMappingFile(SDL_getenv("XDG_CONFIG_HOME"), SDL_getenv("HOME"))}) {
    std::vector<uint8_t> bytes;
    if (!file.empty() && ReadMediaFile(file, kMaxMappingBytes, bytes))
      added += AddMappingLines(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  // SDL took the environment's mappings when it started; taking them again
  // after the file lets them win over it for the same pad.
  if (const char* env = SDL_getenv("SDL_GAMECONTROLLERCONFIG"))
    added += AddMappingLines(env, std::strlen(env));
  return added;
}

// Opens the first game controller, or re-picks it after one came or went.
void OpenInput() {
  InputNow& in = I();
  if (S().headless) return;
  if (!in.controllersOpen) {
    // SDL would open the file SDL_GAMECONTROLLERCONFIG_FILE names with a
    // plain open, which waits for ever on a FIFO and reads a device to no
    // end: it is told there is none, and the game reads that file itself as
    // it reads its own mappings file, a regular file of bounded size.
    SDL_SetHintWithPriority(SDL_HINT_GAMECONTROLLERCONFIG_FILE, "", SDL_HINT_OVERRIDE);
    in.controllersOpen = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!in.controllersOpen) return;
    LoadControllerMappings();
  }
  if (in.pad && SDL_GameControllerGetAttached(in.pad)) return;
  if (in.pad) SDL_GameControllerClose(in.pad);
  in.pad = nullptr;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    in.pad = SDL_GameControllerOpen(i);
    if (in.pad) break;
  }
}

void CloseInput() {
  InputNow& in = I();
  if (in.pad) SDL_GameControllerClose(in.pad);
  in.pad = nullptr;
  if (in.controllersOpen) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  in.controllersOpen = false;
  in.keyboardPad = in.controllerPad = 0;
  in.padButtons = 0;
  for (bool& k : in.keys) k = false;
}

void RefreshInput() {
  InputNow& in = I();
  PlatformState& s = S();
  if (s.headless) {
    // The script's pad bits stand for both the keyboard and pad 1.
    in.keyboardPad = s.held.pad;
    in.controllerPad = s.held.pad;
    for (int i = 0; i < 256; ++i) in.keys[i] = s.held.keys[i];
    return;
  }
  const Uint8* k = SDL_GetKeyboardState(nullptr);
  const ControllerReading pad = ReadController(in.pad);
  const BoundInput fromKeys = KeyboardInput(k, in.bindings);
  const BoundInput fromPad = ControllerInput(pad, in.bindings);
  in.keyboardPad = fromKeys.pad;
  in.controllerPad = fromPad.pad;
  in.padButtons = pad.buttons;
  for (bool& key : in.keys) key = false;
  for (const GameKey& key : kKeys) in.keys[key.code] = k[key.scancode] != 0;
  // The pause and the second slow key are read as Space and Left Shift,
  // whichever keys (or button) the player bound to them.
  in.keys[KEY_SPACE] = fromKeys.pause || fromPad.pause;
  in.keys[KEY_LSHIFT] = fromKeys.slowAlt;
  // The Return of an Alt+Return screen switch stays hidden until released.
  if (s.returnSwallowed && !k[SDL_SCANCODE_RETURN]) s.returnSwallowed = false;
  if (s.returnSwallowed) in.keys[KEY_RETURN] = false;
}

int HeldPadBits() { return I().keyboardPad | I().controllerPad; }

void UseKeyBindings(const KeyBindings& bindings) { I().bindings = bindings; }
const KeyBindings& KeyBindingsInUse() { return I().bindings; }

bool HeldKey(int keyCode) { return keyCode >= 0 && keyCode < 256 && I().keys[keyCode]; }

}  // namespace qvp

using namespace qvp;

int KeyDown(int keyCode) {
  RecordF("KeyDown %d", keyCode);
  if (keyCode < 0 || keyCode >= 256) return 0;
  bool answer = false;
  if (MovieTapKey(keyCode, I().keys[keyCode], answer)) return answer ? 1 : 0;
  return I().keys[keyCode] ? 1 : 0;
}

PadBits ReadPad(int which) {
  RecordF("ReadPad %d", which);
  // 0x1000 asks for the keyboard, the low bits for pad 1.
  int bits = 0;
  if (which & 0x1000) bits |= I().keyboardPad;
  if (which & 0x0001) bits |= I().controllerPad;
  // A movie holds the keyboard and pad 1 merged, as the game reads them.
  int movieBits = 0;
  if ((which & 0x1001) != 0 && MovieTapPad(movieBits)) return movieBits;
  return bits;
}

KeyBindings DefaultKeyBindings() {
  KeyBindings b{};
  b.keys[BIND_UP] = SDL_SCANCODE_UP;
  b.keys[BIND_DOWN] = SDL_SCANCODE_DOWN;
  b.keys[BIND_LEFT] = SDL_SCANCODE_LEFT;
  b.keys[BIND_RIGHT] = SDL_SCANCODE_RIGHT;
  b.keys[BIND_SHOOT] = SDL_SCANCODE_Z;
  b.keys[BIND_SLOW] = SDL_SCANCODE_X;
  b.keys[BIND_SLOW_ALT] = SDL_SCANCODE_LSHIFT;
  b.keys[BIND_PAUSE] = SDL_SCANCODE_SPACE;
  b.buttons[BUTTON_SHOOT] = SDL_CONTROLLER_BUTTON_A;
  b.buttons[BUTTON_SLOW] = SDL_CONTROLLER_BUTTON_B;
  b.buttons[BUTTON_PAUSE] = SDL_CONTROLLER_BUTTON_START;
  return b;
}

void SetKeyBindings(const KeyBindings& bindings) {
  RecordF("SetKeyBindings");
  UseKeyBindings(bindings);
}

const KeyBindings& KeyBindingsNow() { return KeyBindingsInUse(); }

const char* KeyName(int key) {
  if (key <= SDL_SCANCODE_UNKNOWN || key >= SDL_NUM_SCANCODES) return "";
  return SDL_GetScancodeName(static_cast<SDL_Scancode>(key));
}

int KeyNamed(const char* name) {
  if (!name || !name[0]) return -1;
  const SDL_Scancode key = SDL_GetScancodeFromName(name);
  return key == SDL_SCANCODE_UNKNOWN ? -1 : static_cast<int>(key);
}

const char* ButtonName(int button) {
  if (button < 0 || button >= SDL_CONTROLLER_BUTTON_MAX) return "";
  const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button));
  return name ? name : "";
}

int ButtonNamed(const char* name) {
  if (!name || !name[0]) return -1;
  const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(name);
  return b == SDL_CONTROLLER_BUTTON_INVALID ? -1 : static_cast<int>(b);
}

bool KeyReserved(int key) {
  switch (key) {
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
    case SDL_SCANCODE_F1:
    case SDL_SCANCODE_F11:
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT:
      return true;
    default:
      // A key with no name cannot be written in the settings file.
      return KeyName(key)[0] == '\0';
  }
}

bool ButtonReserved(int button) {
  return button == SDL_CONTROLLER_BUTTON_DPAD_UP || button == SDL_CONTROLLER_BUTTON_DPAD_DOWN ||
         button == SDL_CONTROLLER_BUTTON_DPAD_LEFT || button == SDL_CONTROLLER_BUTTON_DPAD_RIGHT ||
         ButtonName(button)[0] == '\0';
}

int HeldPhysicalKey() {
  PlatformState& s = S();
  if (s.headless) {
    // The script holds keys by the game's key codes.
    for (int code = 0; code < 256; ++code)
      if (s.held.keys[code] && ScancodeOfKey(code) != SDL_SCANCODE_UNKNOWN) return ScancodeOfKey(code);
    return -1;
  }
  if (!s.initialised) return -1;
  int count = 0;
  const Uint8* k = SDL_GetKeyboardState(&count);
  for (int key = 1; key < count && key < SDL_NUM_SCANCODES; ++key)
    if (k[key]) return key;
  return -1;
}

int HeldPadButton() {
  const uint32_t buttons = I().padButtons;
  for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX && b < 32; ++b)
    if ((buttons >> b) & 1u) return b;
  return -1;
}
