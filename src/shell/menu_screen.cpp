#include "shell/menu_screen.h"

#include "platform/platform.h"
#include "shell/assets.h"
#include "shell/game_loop.h"
#include "shell/game_state.h"
#include "shell/pacing.h"
#include "shell/program_end.h"
#include "shell/settings_screen.h"
#include "shell/shown_screen.h"
#include "text/language.h"

#include <initializer_list>

namespace {

constexpr int kMenuKeys = PAD_UP | PAD_DOWN | PAD_BUTTON1;
constexpr int kMenuFontSize = 22;
constexpr Phrase kHint = {"カーソルキーで選択・Zキーで決定", "Arrow keys to choose, Z to confirm"};
// The notice, then the same in the player's own words beneath it.
constexpr Phrase kLoadingNotice = {"Ｎｏｗ　Ｌｏａｄｉｎｇ。。。。。。。", "Now Loading......."};
constexpr Phrase kLoadingNoticeJapanese = {"(読み込み中です)", "(Sharpening pencils, please wait)"};
constexpr const char* kCursorBar =
    "----------------------------------------------------------------";

enum : int { ENTRY_START = 0, ENTRY_RULES = 1, ENTRY_SELECT = 2, ENTRY_QUIT = 3 };
constexpr int kLastEntry = 3;

constexpr Phrase kEntries[4] = {
    {"出撃 ～ゲームスタート～", "SORTIE  - Start the Game -"},
    {"解説 ～ルール説明～", "BRIEFING  - How to Play -"},
    {"訓練 ～ステージセレクト～", "TRAINING  - Stage Select -"},
    {"離脱 ～ゲーム終了～", "RETREAT  - Quit the Game -"},
};

struct DescriptionLine {
  int entry;
  int y;
  Phrase text;
};

constexpr DescriptionLine kDescriptions[] = {
    {0, 250, {"ゲーム本編を開始します。", "Starts the main game."}},
    {0, 280, {"全５ステージ、ステージの最後にはボスが待ち構えます。", "Five stages, each with a boss waiting at its end."}},
    {0, 310, {"全ステージ全ボスを突破すると", "Break through every stage and every boss"}},
    {0, 340, {"最後の戦いへ突入することができます。", "to charge into the final battle."}},
    {0, 370, {"初めてプレイされる方はルール説明を見ておくことを", "Playing for the first time? We recommend reading"}},
    {0, 400, {"おすすめします。", "the briefing first."}},
    {1, 280, {"ルール説明です。", "The briefing."}},
    {1, 310, {"操作方法とゲームのルールを見ることができます。", "Shows the controls and the rules of the game."}},
    {2, 280, {"最後の戦いを除く、各ステージ、ボスを", "Pick any stage or boss, except the final battle,"}},
    {2, 310, {"選択して練習することができます。", "and practise it on its own."}},
    {3, 280, {"ウインドウを閉じて、ゲームを終了します", "Closes the window and ends the game."}},
};

// Stage select rows: pairs of (stage from its start, its boss) for stages
// 1 to 5, the last boss (shown, never chosen) and the way back.
constexpr Phrase kSelectRows[12] = {
    {"ステージ１", "Stage 1"},
    {"ステージ１：ボス　　～ケシゴム戦車～", "Stage 1: Boss  - Eraser Tank -"},
    {"ステージ２", "Stage 2"},
    {"ステージ２：ボス　　～物差し戦闘機～", "Stage 2: Boss  - Ruler Fighter -"},
    {"ステージ３", "Stage 3"},
    {"ステージ３：ボス　　～ホバー黒板消し～", "Stage 3: Boss  - Hover Blackboard Eraser -"},
    {"ステージ４", "Stage 4"},
    {"ステージ４：ボス　　～音速ジェット鉛筆～", "Stage 4: Boss  - Sonic Jet Pencil -"},
    {"ステージ５", "Stage 5"},
    {"ステージ５：ボス　　～航空母艦筆箱～", "Stage 5: Boss  - Pencil Case Carrier -"},
    {"ラストステージ:ボス ～殺戮鏖殺殲滅ケシゴム～", "Last Stage: Boss  - Eraser of Utter Annihilation -"},
    {"メニューに戻る", "Back to the Menu"},
};
constexpr int kLastBossRow = 10;
constexpr int kBackRow = 11;

struct MenuState {
  int cursor = 0;
  int held = 1;  // a key that acted (or changed the screen) must be released first
  bool selecting = false;
};

void DrawMainMenu(const MenuState& m) {
  const int white = MakeColour(255, 255, 255);
  const int black = MakeColour(0, 0, 0);
  const int light = MakeColour(200, 200, 200);
  DrawText(127, 220, kHint.Shown(), MakeColour(130, 130, 130));
  DrawText(0, 50 * m.cursor + 20, kCursorBar, white);
  for (int e = 0; e < 4; ++e) DrawText(27, 20 + 50 * e, kEntries[e].Shown(), black);
  for (int e = 0; e < 4; ++e) DrawText(33, 20 + 50 * e, kEntries[e].Shown(), black);
  for (int e = 0; e < 4; ++e) DrawText(30, 20 + 50 * e, kEntries[e].Shown(), light);
  for (const DescriptionLine& line : kDescriptions)
    if (line.entry == m.cursor) DrawText(10, line.y, line.text.Shown(), light);
}

void DrawStageSelect(const MenuState& m) {
  const int black = MakeColour(0, 0, 0);
  const int light = MakeColour(200, 200, 200);
  DrawText(0, 40 * m.cursor + 10, kCursorBar, MakeColour(255, 255, 255));
  for (int j = 0; j < 12; ++j) {
    int y = 10 + 40 * j;
    DrawText(28, y, kSelectRows[j].Shown(), black);
    DrawText(32, y, kSelectRows[j].Shown(), black);
    if (j != kLastBossRow) DrawText(30, y, kSelectRows[j].Shown(), light);
  }
}

// Up is checked before Down: when Up moves the cursor it latches, and Down
// is ignored in the same frame.
void MoveCursor(MenuState& m, int pad, int last) {
  if (m.held == 0 && (pad & PAD_UP) && m.cursor > 0) {
    m.cursor -= 1;
    m.held = 1;
  }
  if (m.held == 0 && (pad & PAD_DOWN) && m.cursor < last) {
    m.cursor += 1;
    m.held = 1;
  }
}

// The loading notice over the menu, then the game's starting values.
void StartGame(int stage, int stageTime, int practiceTarget) {
  const int white = MakeColour(255, 255, 255);
  DrawBox(0, 410, 500, 480, MakeColour(0, 0, 0), 1);
  DrawText(10, 420, kLoadingNotice.Shown(), white);
  DrawText(10, 452, kLoadingNoticeJapanese.Shown(), white);
  StageTime = stageTime;
  PracticeTarget = practiceTarget;
  StageNo = stage;
  Flip();
}

// Practice of stage select row 0..9: even rows a stage from its start, odd
// rows its boss. The run ends when that stage's boss hands over.
void StartPractice(int row) {
  int stage = row / 2 + 1;
  int stageTime = row % 2 == 0 ? -60 : kBossPracticeTime[stage];
  StartGame(stage, stageTime, (row / 2 + 2) * 10000 + 1);
}

// The rules picture until Z is pressed afresh. Paced without counting the
// frames. False when the program ends.
bool ShowRules(MenuState& m) {
  static const ImageHandle& kRules = AssetImage("media\\操作説明.png");
  static const ImageHandle& kRulesEnglish = AssetImage("media\\en\\操作説明.png");
  m.held = 5;
  ShownScreen = Screen::Rules;
  while (ScreenLoopRuns()) {
    if (EscapeEndsProgram()) return false;
    int pad = ReadPad(PAD_AND_KEYBOARD);
    DrawImage(0, 0, InLanguage(kRules, kRulesEnglish), 0);
    PacedFlipUncounted();
    if (m.held == 0 && (pad & PAD_BUTTON1)) return true;
    m.held = (pad & kMenuKeys) ? 1 : 0;
  }
  return false;
}

}  // namespace

// Both languages' lines: the language may change before the menu shows.
void PrepareMenuTexts() {
  auto prepare = [](const Phrase& text) {
    PrepareText(kMenuFontSize, text.japanese);
    PrepareText(kMenuFontSize, text.english);
  };
  PrepareText(kMenuFontSize, kCursorBar);
  for (const Phrase& text : {kHint, kLoadingNotice, kLoadingNoticeJapanese}) prepare(text);
  for (const Phrase& text : kEntries) prepare(text);
  for (const DescriptionLine& line : kDescriptions) prepare(line.text);
  for (const Phrase& text : kSelectRows) prepare(text);
}

bool ShowMenu() {
  static const ImageHandle& kTitle = AssetImage("media\\たいとる絵.png");
  static const ImageHandle& kTitleEnglish = AssetImage("media\\en\\たいとる絵.png");
  MenuState m;
  SetFontSize(kMenuFontSize);
  while (ScreenLoopRuns()) {
    if (EscapeEndsProgram()) return false;
    // F1 opens the settings; the menu goes on where it was.
    if (SettingsAsked()) {
      ShowSettings();
      if (ProgramEnding()) return false;
      SetFontSize(kMenuFontSize);
      m.held = 1;
      continue;
    }
    int pad = ReadPad(PAD_AND_KEYBOARD);
    ShownScreen = m.selecting ? Screen::Select : Screen::Menu;

    // The title picture, dimmed.
    ClearScreen();
    SetBlend(1, 180);
    DrawImage(0, 0, InLanguage(kTitle, kTitleEnglish), 1);
    DrawBox(0, 0, 640, 480, MakeColour(0, 0, 0), 1);
    SetBlend(0, 100);

    if (!m.selecting) {
      DrawMainMenu(m);
      MoveCursor(m, pad, kLastEntry);
      if (m.held == 0 && (pad & PAD_BUTTON1)) {
        switch (m.cursor) {
          case ENTRY_START:
            StartGame(1, 0, 0);
            return true;
          case ENTRY_RULES:
            if (!ShowRules(m)) return false;
            break;
          case ENTRY_SELECT:
            // The stage select is drawn in this same frame.
            m.selecting = true;
            m.cursor = 0;
            m.held = 1;
            break;
          case ENTRY_QUIT:
            QuitProgram();
            return false;
        }
      }
    }

    if (m.selecting) {
      DrawStageSelect(m);
      MoveCursor(m, pad, kBackRow);
      if (m.held == 0 && (pad & PAD_BUTTON1)) {
        if (m.cursor == kBackRow) {
          m.selecting = false;
          m.cursor = ENTRY_SELECT;
          m.held = 1;
        } else if (m.cursor != kLastBossRow) {
          StartPractice(m.cursor);
          return true;
        }
      }
    }

    if (EscapeEndsProgram()) return false;
    m.held = (pad & kMenuKeys) ? 1 : 0;
    PacedFlip();
  }
  return false;
}
