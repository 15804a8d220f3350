/*
 * Runs a settings page on top of whatever screen is showing. SettingsScreen edits a copy of the
 * settings in effect and passes each change to settings::Change with a row flag. ShowSettings
 * saves the picture and holds the movie recording before the page runs. Afterwards it waits until
 * every input is let go, writes the changes to the file, and restores the picture. Each frame, Run
 * reads input, draws, and only then acts. While a binding is awaited, input goes to Capture
 * instead of moving the cursor. The kRows table is the on-screen row order.
 */
#include "shell/settings_screen.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

#include "platform/platform.h"
#include "platform/platform_movie.h"
#include "settings/settings.h"
#include "shell/assets.h"
#include "shell/pacing.h"
#include "shell/program_end.h"
#include "shell/shown_screen.h"
#include "text/language.h"

namespace {

// PrepareSettingsTexts and DrawSettingsHint both use this string at kHintFontSize.
constexpr const char* kTitleHint = "F1:SETTINGS";
constexpr int kHintFontSize = 16;
constexpr int kRowFontSize = 18;
// The cursor keys move on this screen whatever the bindings say, so a
// player who bound the keys badly can still come back and mend them.
constexpr int kKeyUp = 200, kKeyLeft = 203, kKeyRight = 205, kKeyDown = 208;
constexpr const char* kEffectHeard = "media\\Itemget.wav";

// The row kind decides how Step, Choose, Value and Draw treat a row. Z on BACK closes the screen.
enum RowKind { MUSIC, EFFECTS, SCREEN, SCALE, KEY, BUTTON, LANGUAGE, BACK };

struct RowSpec {
  RowKind kind;
  int input;  // BIND_* for a key row, BUTTON_* for a button row
  const char* japanese;
  const char* english;
};

// The table order is the display and cursor order. Rows are 22 pixels apart from y 48, so the 17th
// row starts at y 400, above the message line at 430.
constexpr RowSpec kRows[] = {
    {MUSIC, 0, "音楽の音量", "Music volume"},
    {EFFECTS, 0, "効果音の音量", "Effects volume"},
    {SCREEN, 0, "画面", "Screen"},
    {SCALE, 0, "ウインドウの大きさ", "Window size"},
    {KEY, BIND_UP, "キー：上", "Key: up"},
    {KEY, BIND_DOWN, "キー：下", "Key: down"},
    {KEY, BIND_LEFT, "キー：左", "Key: left"},
    {KEY, BIND_RIGHT, "キー：右", "Key: right"},
    {KEY, BIND_SHOOT, "キー：ショット", "Key: shoot"},
    {KEY, BIND_SLOW, "キー：低速", "Key: slow"},
    {KEY, BIND_SLOW_ALT, "キー：低速（２つめ）", "Key: slow (second key)"},
    {KEY, BIND_PAUSE, "キー：一時停止", "Key: pause"},
    {BUTTON, BUTTON_SHOOT, "パッド：ショット", "Pad: shoot"},
    {BUTTON, BUTTON_SLOW, "パッド：低速", "Pad: slow"},
    {BUTTON, BUTTON_PAUSE, "パッド：一時停止", "Pad: pause"},
    {LANGUAGE, 0, "言語", "Language"},
    {BACK, 0, "戻る", "Back"},
};
constexpr int kRowCount = static_cast<int>(sizeof kRows / sizeof kRows[0]);

// The name of an input, as the refusal of a key already in use says it.
const char* InputName(RowKind kind, int input) {
  // Matching on kind as well as input keeps key rows and button rows with the same number apart. A
  // pair with no row gives an empty name.
  for (const RowSpec& r : kRows)
    if (r.kind == kind && r.input == input) return InLanguage(r.japanese, r.english);
  return "";
}

// Looked up once, on the first call, and reused on every later frame.
const ImageHandle& Background() {
  static const ImageHandle& kBackground = AssetImage("media\\絵です.png");
  return kBackground;
}

// The records' look: black text with a white outline.
void DrawOutlined(int x, int y, const char* text, int colour) {
  // The text in `colour` is drawn last, so it sits over the two white copies.
  const int white = MakeColour(255, 255, 255);
  DrawText(x - 1, y - 1, text, white);
  DrawText(x + 1, y + 1, text, white);
  DrawText(x, y, text, colour);
}

class SettingsScreen {
 public:
  SettingsScreen() : now_(settings::InEffect()) {
    // What shows now, whichever way it came (a flag, Alt+Return).
    now_.language = GameLanguage();
    now_.screen = FullScreenNow() ? settings::ScreenMode::FullScreen : settings::ScreenMode::Window;
  }

  void Run() {
    int held = 1;  // every key let go before one acts (F1 opened the screen)
    while (ScreenLoopRuns()) {
      ShownScreen = Screen::Settings;
      // Input is read before this frame is drawn but acted on after the flip, so a change shows on
      // the next frame.
      const int pad = Pad();
      const bool escape = KeyDown(KEY_ESCAPE) != 0, f1 = KeyDown(KEY_F1) != 0;
      Draw();
      PacedFlipUncounted();
      ++blink_;
      const bool any = pad != 0 || escape || f1 || HeldPhysicalKey() >= 0 || HeldPadButton() >= 0;
      // Nothing acts while anything is held. held clears only on a frame with no pad bit, no
      // Escape or F1, and no physical key or pad button down, so each press acts once.
      if (held != 0) {
        held = any ? 1 : 0;
        continue;
      }
      // Capture comes before the Escape check, so Escape while waiting cancels the binding rather
      // than closing the screen. held is then set so the bound key, or Escape, must be let go
      // first.
      if (capturing_) {
        Capture(escape);
        if (!capturing_) held = 1;
        continue;
      }
      if (escape || f1) return;
      // Any input sets held, so holding an arrow moves the cursor one row per press, not one row
      // per frame.
      if (any) held = 1;
      // Adding kRowCount - 1 keeps the modulus non-negative: up from row 0 goes to row 16, the
      // Back row.
      if (pad & PAD_UP) cursor_ = (cursor_ + kRowCount - 1) % kRowCount;
      else if (pad & PAD_DOWN) cursor_ = (cursor_ + 1) % kRowCount;
      else if (pad & PAD_LEFT) Step(-1);
      else if (pad & PAD_RIGHT) Step(1);
      else if (pad & PAD_BUTTON1) {
        if (kRows[cursor_].kind == BACK) return;
        Choose();
      }
    }
  }

 private:
  // The bound pad bits, with the cursor keys whatever they are bound to.
  static int Pad() {
    int pad = ReadPad(PAD_AND_KEYBOARD);
    if (KeyDown(kKeyUp)) pad |= PAD_UP;
    if (KeyDown(kKeyDown)) pad |= PAD_DOWN;
    if (KeyDown(kKeyLeft)) pad |= PAD_LEFT;
    if (KeyDown(kKeyRight)) pad |= PAD_RIGHT;
    return pad;
  }

  // Every edit goes through here with the ROW_* flag of what changed, and settings::Change gets
  // the whole edited copy.
  void Change(unsigned rows) { settings::Change(now_, rows); }

  // Left and right change the row under the cursor.
  void Step(int step) {
    message_.clear();
    switch (kRows[cursor_].kind) {
      case MUSIC:
      case EFFECTS: {
        // A reference to the field, so one clamp-and-store serves both volume rows.
        int& level = kRows[cursor_].kind == MUSIC ? now_.musicVolume : now_.effectsVolume;
        // Clamped to 0..kMostVolume. At either end the step changes nothing, so Change is not
        // called and no sound plays.
        const int next = std::clamp(level + step, 0, settings::kMostVolume);
        if (next == level) return;
        level = next;
        Change(kRows[cursor_].kind == MUSIC ? settings::ROW_MUSIC : settings::ROW_EFFECTS);
        // The effects are heard at their new level at once; the music plays on.
        if (kRows[cursor_].kind == EFFECTS) PlaySound(AssetSound(kEffectHeard), 1, 1);
        return;
      }
      case SCALE: {
        // 1x, 2x, ... the largest that fits, then fit.
        const int largest = std::max(LargestWindowScale(), now_.scale);
        // Fit sits one position past the largest scale. With a largest of 2, positions 1, 2 and 3
        // mean 1x, 2x and fit: right from 2x reaches 3, which becomes kScaleFit, and left from fit
        // gives 2x.
        int position = now_.scale == settings::kScaleFit ? largest + 1 : now_.scale;
        // Clamping stops at 1x and at fit instead of wrapping around.
        position = std::clamp(position + step, 1, largest + 1);
        const int next = position == largest + 1 ? settings::kScaleFit : position;
        if (next == now_.scale) return;
        now_.scale = next;
        Change(settings::ROW_SCALE);
        return;
      }
      case SCREEN:
      case LANGUAGE:
        // Screen and language have two values each, so either direction toggles them, the same as
        // Z.
        Choose();
        return;
      default:
        return;
    }
  }

  // Z on the row under the cursor.
  void Choose() {
    message_.clear();
    switch (kRows[cursor_].kind) {
      case SCREEN:
        now_.screen = now_.screen == settings::ScreenMode::Window ? settings::ScreenMode::FullScreen
                                                                  : settings::ScreenMode::Window;
        // Marks the mode as chosen, so a later start whose saved settings carry it skips the
        // start-up question (see ScreenForRun).
        now_.screenChosen = true;
        Change(settings::ROW_SCREEN);
        return;
      case LANGUAGE:
        now_.language = now_.language == Language::Japanese ? Language::English : Language::Japanese;
        Change(settings::ROW_LANGUAGE);
        return;
      case KEY:
      case BUTTON:
        // This only starts the wait. Run's held release comes first, so the Z that started the
        // wait is never the key that gets bound.
        capturing_ = true;
        return;
      default:
        return;
    }
  }

  // Waiting for the key (or button) to bind: the first one pressed, once
  // everything was let go. Escape leaves the binding as it was.
  void Capture(bool escape) {
    const RowSpec& row = kRows[cursor_];
    if (escape) {
      capturing_ = false;
      return;
    }
    // When BindKey or BindButton refuse, taken >= 0 names the row already using the input.
    // Otherwise the message says the input cannot be assigned.
    int taken = -1;
    if (row.kind == KEY) {
      const int key = HeldPhysicalKey();
      // No key is down yet: capturing_ stays true, and Run calls here again next frame.
      if (key < 0) return;
      capturing_ = false;
      // Picking the key that is already bound ends the wait with no change and no message.
      if (key == now_.keys.keys[row.input]) return;
      if (!settings::BindKey(now_.keys, row.input, key, taken)) {
        Refuse(KeyName(key), taken >= 0 ? InputName(KEY, taken) : nullptr);
        return;
      }
    } else {
      const int button = HeldPadButton();
      if (button < 0) return;
      capturing_ = false;
      if (button == now_.keys.buttons[row.input]) return;
      if (!settings::BindButton(now_.keys, row.input, button, taken)) {
        Refuse(ButtonName(button), taken >= 0 ? InputName(BUTTON, taken) : nullptr);
        return;
      }
    }
    // Reached only when a binding was accepted. Cancels, refusals and unchanged bindings return
    // earlier without calling Change.
    Change(settings::ROW_KEYS);
  }

  void Refuse(const char* what, const char* usedFor) {
    // snprintf cuts a message longer than 160 bytes short instead of writing past the buffer.
    char text[160];
    if (usedFor)
      std::snprintf(text, sizeof text, InLanguage("%s は「%s」に使われています", "%s is already used for %s"), what,
                    usedFor);
    else
      std::snprintf(text, sizeof text, InLanguage("%s は割り当てられません", "%s cannot be assigned"), what);
    message_ = text;
  }

  std::string Value(const RowSpec& row) const {
    switch (row.kind) {
      case MUSIC:
      case EFFECTS:
        return "";  // drawn as a gauge
      case SCREEN:
        return now_.screen == settings::ScreenMode::FullScreen ? InLanguage("フルスクリーン", "Full screen")
                                                               : InLanguage("ウインドウ", "Window");
      case SCALE:
        if (now_.scale == settings::kScaleFit) return InLanguage("画面に合わせる", "Fit to the display");
        // The size is 640 by 480 times the scale: in English, 2 shows "2x (1280 x 960)".
        return std::to_string(now_.scale) + InLanguage("倍", "x") + " (" + std::to_string(640 * now_.scale) + " x " +
               std::to_string(480 * now_.scale) + ")";
      case KEY:
        return KeyName(now_.keys.keys[row.input]);
      case BUTTON: {
        std::string name = ButtonName(now_.keys.buttons[row.input]);
        // Button names are shown upper-cased. The cast to unsigned char keeps bytes above 127 in
        // the range toupper accepts.
        for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return name;
      }
      case LANGUAGE:
        return now_.language == Language::English ? "English" : "日本語";
      case BACK:
        return "";
    }
    return "";
  }

  void DrawGauge(int x, int y, int level) const {
    const int black = MakeColour(0, 0, 0);
    // One box per volume step, 18 pixels apart: a 14-pixel black square, filled red for steps
    // below level and light grey for the rest. The number follows the last box.
    for (int i = 0; i < settings::kMostVolume; ++i) {
      const int left = x + 18 * i;
      DrawBox(left, y + 3, left + 14, y + 17, black, 1);
      if (i < level) DrawBox(left + 2, y + 5, left + 12, y + 15, MakeColour(200, 60, 40), 1);
      else DrawBox(left + 2, y + 5, left + 12, y + 15, MakeColour(235, 235, 235), 1);
    }
    char number[8];
    std::snprintf(number, sizeof number, "%d", level);
    DrawOutlined(x + 18 * settings::kMostVolume + 8, y, number, black);
  }

  void Draw() const {
    const int black = MakeColour(0, 0, 0);
    const int red = MakeColour(200, 0, 0);
    ClearScreen();
    SetBlend(0, 100);
    DrawImage(0, 0, Background(), 0);
    SetFontSize(30);
    DrawOutlined(30, 8, InLanguage("設定", "SETTINGS"), black);
    SetFontSize(kRowFontSize);
    for (int r = 0; r < kRowCount; ++r) {
      const RowSpec& row = kRows[r];
      const int y = 48 + 22 * r;
      if (r == cursor_) {
        // A marker-pen stripe across the page under the chosen row.
        SetBlend(1, 110);
        DrawBox(30, y - 1, 596, y + 21, MakeColour(255, 214, 90), 1);
        SetBlend(0, 100);
      }
      const int colour = r == cursor_ ? red : black;
      DrawOutlined(40, y, InLanguage(row.japanese, row.english), colour);
      if (row.kind == MUSIC) DrawGauge(330, y, now_.musicVolume);
      else if (row.kind == EFFECTS) DrawGauge(330, y, now_.effectsVolume);
      else if (r == cursor_ && capturing_) {
        if (blink_ % 40 < 28) DrawOutlined(330, y, "...", red);
      } else {
        DrawOutlined(330, y, Value(row).c_str(), colour);
      }
    }
    SetFontSize(kHintFontSize);
    // The message line shows the capture prompt while waiting, and otherwise the last refusal. A
    // refusal stays until the next Step or Choose clears it.
    if (capturing_) {
      DrawOutlined(30, 430,
                   kRows[cursor_].kind == KEY ? InLanguage("割り当てるキーを押してください（Escで取り消し）",
                                                           "Press the key to assign (Esc cancels)")
                                              : InLanguage("割り当てるパッドのボタンを押してください（Escで取り消し）",
                                                           "Press the pad button to assign (Esc cancels)"),
                   red);
    } else if (!message_.empty()) {
      DrawOutlined(30, 430, message_.c_str(), red);
    }
    DrawOutlined(30, 454,
                 InLanguage("上下で選択・左右で変更・Zで決定・F1かEscで戻る",
                            "Up/Down: choose  Left/Right: change  Z: set  F1 or Esc: back"),
                 black);
  }

  settings::Settings now_;
  int cursor_ = 0;
  int blink_ = 0;
  bool capturing_ = false;
  std::string message_;
};

}  // namespace

// F1 is read directly, not through the bindings.
bool SettingsAsked() { return KeyDown(KEY_F1) != 0; }

void ShowSettings() {
  // The shown screen, the picture and the recording hold are saved before the page runs and put
  // back after it, in reverse order.
  const Screen behind = ShownScreen;
  SaveScreen();
  // Over a recorded game's pause, nothing here is the game's: the movie
  // takes none of these polls, and plays back as if the screen never opened.
  const bool wasHeld = movie_io::RecordingHeld();
  movie_io::HoldRecording(true);
  SettingsScreen screen;
  screen.Run();
  // Every key let go before the screen behind reads them again.
  while (ScreenLoopRuns()) {
    if (ReadPad(PAD_AND_KEYBOARD) == 0 && !KeyDown(KEY_ESCAPE) && !KeyDown(KEY_F1) && HeldPhysicalKey() < 0 &&
        HeldPadButton() < 0)
      break;
    PacedFlipUncounted();
  }
  // The earlier hold state is restored, not simply cleared, so a caller that was already holding
  // the recording keeps it held.
  movie_io::HoldRecording(wasHeld);
  std::string reason;
  // A failed write is only reported on standard error; the screen still closes and restores what
  // was behind it.
  if (!settings::WriteChanges(reason)) std::fprintf(stderr, "quillvane: the settings were not saved: %s\n", reason.c_str());
  RestoreScreen();
  ShownScreen = behind;
}

void PrepareSettingsTexts() { PrepareText(kHintFontSize, kTitleHint); }

void DrawSettingsHint(bool besideRecords) {
  SetFontSize(kHintFontSize);
  // Bottom left on the bare desk, right of the records' hint.
  DrawText(besideRecords ? 104 : 8, 460, kTitleHint, MakeColour(255, 255, 255));
}
