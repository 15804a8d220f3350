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
};

InputNow& I() {
  static InputNow i;
  return i;
}

// The game's key codes (the keyboard's scan-code numbering) that have an
// SDL counterpart.
struct KeyName {
  int code;
  SDL_Scancode scancode;
};
constexpr KeyName kKeys[] = {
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

int PadFromKeyboard(const uint8_t* k) {
  int bits = 0;
  if (k[SDL_SCANCODE_DOWN]) bits |= PAD_DOWN;
  if (k[SDL_SCANCODE_LEFT]) bits |= PAD_LEFT;
  if (k[SDL_SCANCODE_RIGHT]) bits |= PAD_RIGHT;
  if (k[SDL_SCANCODE_UP]) bits |= PAD_UP;
  if (k[SDL_SCANCODE_Z]) bits |= PAD_BUTTON1;
  if (k[SDL_SCANCODE_X]) bits |= PAD_BUTTON2;
  return bits;
}

int PadFromController(const ControllerReading& c) {
  int bits = 0;
  if (c.down || c.axisY > kStickThreshold) bits |= PAD_DOWN;
  if (c.left || c.axisX < -kStickThreshold) bits |= PAD_LEFT;
  if (c.right || c.axisX > kStickThreshold) bits |= PAD_RIGHT;
  if (c.up || c.axisY < -kStickThreshold) bits |= PAD_UP;
  if (c.south) bits |= PAD_BUTTON1;
  if (c.east) bits |= PAD_BUTTON2;
  return bits;
}

int ScancodeOfKey(int code) {
  for (const KeyName& key : kKeys)
    if (key.code == code) return key.scancode;
  return SDL_SCANCODE_UNKNOWN;
}

namespace {

int ControllerPad(SDL_GameController* pad) {
  if (!pad) return 0;
  auto button = [pad](SDL_GameControllerButton b) {
    return SDL_GameControllerGetButton(pad, b) != 0;
  };
  ControllerReading c;
  c.up = button(SDL_CONTROLLER_BUTTON_DPAD_UP);
  c.down = button(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  c.left = button(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  c.right = button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  c.south = button(SDL_CONTROLLER_BUTTON_A);
  c.east = button(SDL_CONTROLLER_BUTTON_B);
  c.axisX = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX);
  c.axisY = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY);
  return PadFromController(c);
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
  in.keyboardPad = PadFromKeyboard(k);
  in.controllerPad = ControllerPad(in.pad);
  for (bool& key : in.keys) key = false;
  for (const KeyName& key : kKeys) in.keys[key.code] = k[key.scancode] != 0;
  // The Return of an Alt+Return screen switch stays hidden until released.
  if (s.returnSwallowed && !k[SDL_SCANCODE_RETURN]) s.returnSwallowed = false;
  if (s.returnSwallowed) in.keys[KEY_RETURN] = false;
}

int HeldPadBits() { return I().keyboardPad | I().controllerPad; }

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
