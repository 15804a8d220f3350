#include "shell/records_screens.h"

#include <cstring>
#include <ctime>

#include "platform/platform.h"
#include "replay/game_movie.h"
#include "replay/movie_format.h"
#include "shell/asset_loading.h"
#include "shell/assets.h"
#include "shell/game_loop.h"
#include "shell/game_state.h"
#include "shell/pacing.h"
#include "shell/program_end.h"
#include "shell/records_file.h"
#include "shell/shown_screen.h"
#include "text/language.h"

namespace {

constexpr const char* kTitleHint = "X:RECORDS";
constexpr int kHintFontSize = 16;
constexpr const char* kDefaultName = "PLAYER";
constexpr int kGridColumns = 7;
// The name entry's grid: every name character, then the end mark.
constexpr int kEndMark = 41;
static_assert(kEndMark == sizeof("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .-!?") - 1);
constexpr int kGridCells = kEndMark + 1;
constexpr int kMoveKeys = PAD_UP | PAD_DOWN | PAD_LEFT | PAD_RIGHT | PAD_BUTTON1 | PAD_BUTTON2;

const ImageHandle& Background() {
  static const ImageHandle& kBackground = AssetImage("media\\絵です.png");
  return kBackground;
}

// The score screen's look: black text with a white outline.
void DrawOutlined(int x, int y, const char* text, int colour = -2) {
  const int white = MakeColour(255, 255, 255);
  DrawText(x - 1, y - 1, text, white);
  DrawText(x + 1, y + 1, text, white);
  DrawText(x, y, text, colour == -2 ? MakeColour(0, 0, 0) : colour);
}

// Escape steps back from our screens once it is let go, so the screen
// behind never sees it held (it would end the program there).
struct EscapeStep {
  bool down = false;
  bool swallowed = false;  // an Escape that already acted elsewhere, until let go
  bool Released() {
    const bool now = KeyDown(KEY_ESCAPE) != 0;
    if (swallowed) {
      swallowed = now;
      down = false;
      return false;
    }
    const bool released = down && !now;
    down = now;
    return released;
  }
  void Swallow() {
    swallowed = true;
    down = false;
  }
};

std::string CellLabel(int cell) {
  if (cell == kEndMark) return "END";
  const char c = records::kNameCharacters[cell];
  return c == ' ' ? "SP" : std::string(1, c);
}

void DrawNameEntry(const std::string& name, int cursor, int score) {
  const int black = MakeColour(0, 0, 0);
  const int red = MakeColour(200, 0, 0);
  ClearScreen();
  SetBlend(0, 100);
  DrawImage(0, 0, Background(), 0);
  SetFontSize(40);
  DrawOutlined(60, 30, "NAME ENTRY");
  SetFontSize(30);
  DrawTextF(60, 90, black, "Score: %d", score);
  // The name's eight places; the next one blinks.
  for (int i = 0; i < records::kNameLength; ++i) {
    const bool next = i == static_cast<int>(name.size());
    const char shown[2] = {i < static_cast<int>(name.size()) ? name[static_cast<size_t>(i)] : '_', 0};
    if (next && FrameCount % 40 >= 20) continue;
    DrawOutlined(170 + 38 * i, 150, shown, next ? red : -2);
  }
  SetFontSize(24);
  for (int cell = 0; cell < kGridCells; ++cell) {
    const int x = 110 + 62 * (cell % kGridColumns), y = 220 + 36 * (cell / kGridColumns);
    if (cell == cursor) {
      SetBlend(1, 160);
      DrawBox(x - 8, y - 2, x + 52, y + 30, MakeColour(255, 255, 255), 1);
      SetBlend(0, 100);
    }
    DrawOutlined(x, y, CellLabel(cell).c_str(), cell == cursor ? red : -2);
  }
  SetFontSize(18);
  DrawOutlined(60, 445, InLanguage("カーソルキーで選択・Zキーで入力・Xキーで一文字消す・ENDで決定",
                                   "Arrows: choose  Z: enter  X: delete  END: confirm"));
}

// The tables' screen. `marked`: the row just entered in `table` (-1: none);
// `fromTitle`: Z watches an entry's movie (else it goes on to the title).
class TableScreen {
 public:
  TableScreen(int table, int marked, bool fromTitle) : table_(table), marked_(marked), fromTitle_(fromTitle) {
    message_ = records::TakeWriteProblem();
    if (!message_.empty()) message_ = "NOT SAVED: " + message_;
    cursor_ = marked >= 0 ? marked : 0;
  }

  void Run() {
    EscapeStep escape;
    int held = 1;  // every key let go before one acts
    ShownScreen = Screen::Records;
    while (ScreenLoopRuns()) {
      if (escape.Released()) return;
      const int pad = ReadPad(PAD_AND_KEYBOARD);
      Draw();
      PacedFlip();
      if (held == 0) {
        const std::vector<records::Entry>& rows = records::Records().tables[static_cast<size_t>(table_)];
        if (pad & PAD_LEFT) Switch(-1);
        else if (pad & PAD_RIGHT) Switch(1);
        else if ((pad & PAD_UP) && cursor_ > 0) --cursor_;
        else if ((pad & PAD_DOWN) && cursor_ + 1 < static_cast<int>(rows.size())) ++cursor_;
        else if (pad & PAD_BUTTON2) return;
        else if (pad & PAD_BUTTON1) {
          if (!fromTitle_) return;
          if (cursor_ < static_cast<int>(rows.size())) Watch(rows[static_cast<size_t>(cursor_)]);
          if (ProgramEnding()) return;
          escape.Swallow();  // the Escape that left the movie steps back once
          ShownScreen = Screen::Records;
        }
      }
      held = (pad & kMoveKeys) ? 1 : 0;
    }
  }

 private:
  void Switch(int step) {
    table_ = (table_ + step + records::kTableCount) % records::kTableCount;
    cursor_ = 0;
    marked_ = -1;
  }

  void Watch(const records::Entry& entry) {
    if (entry.movie.empty()) {
      message_ = "THIS RECORD HAS NO REPLAY";
      return;
    }
    const std::string path = records::RecordsFolder() + "/replays/" + entry.movie;
    replay::Movie movie;
    std::string reason;
    if (!replay::ReadMovieFile(path, movie, reason)) {
      message_ = "NO REPLAY: " + reason;
      return;
    }
    message_.clear();
    // The game it was, from where it started, as --replay plays it.
    replay::PlayNextGame(movie, replay::PlaybackMode::Watch);
    TransitionTimer = 3000;
    StageTime = movie.startTime;
    PracticeTarget = movie.practiceTarget;
    StageNo = movie.startStage;
    RunGame();
    // The movie ends a game cut short by reporting the window closed when
    // its polls run out; that closes only the movie. Escape leaves the
    // movie for the tables, as it steps back on every screen of the
    // records (a record's own game never ended by Escape: that ends the
    // program before any name entry). A real close still ends the program.
    const bool ranOut = ProgramEnd == PROGRAM_WINDOW_CLOSED && replay::LastPlayback().ranOut;
    if (ranOut || ProgramEnd == PROGRAM_QUIT) {
      ProgramEnd = PROGRAM_RUNNING;
      StopGameMusic();
      StopSound(AssetSound(kResultTrack));
      PlaySound(AssetSound(kTitleTrack), 3, 1);
    }
  }

  void Draw() {
    const int black = MakeColour(0, 0, 0);
    const int red = MakeColour(200, 0, 0);
    const int grey = MakeColour(90, 90, 90);
    ClearScreen();
    SetBlend(0, 100);
    DrawImage(0, 0, Background(), 0);
    SetFontSize(30);
    DrawOutlined(30, 20, "RECORDS");
    DrawTextF(200, 20, black, "<  %s  >", records::TableLabel(table_));
    SetFontSize(22);
    const std::vector<records::Entry>& rows = records::Records().tables[static_cast<size_t>(table_)];
    if (rows.empty()) DrawOutlined(60, 90, "NO RECORDS YET");
    for (size_t r = 0; r < rows.size(); ++r) {
      const records::Entry& e = rows[r];
      const int y = 70 + 33 * static_cast<int>(r);
      const bool marked = static_cast<int>(r) == marked_;
      if (static_cast<int>(r) == cursor_) {
        SetBlend(1, 140);
        DrawBox(20, y - 2, 620, y + 28, MakeColour(255, 255, 255), 1);
        SetBlend(0, 100);
      }
      if (marked && FrameCount % 40 >= 20) continue;  // the new row blinks
      const int colour = marked ? red : black;
      DrawTextF(30, y, colour, "%2d.", static_cast<int>(r) + 1);
      DrawText(75, y, e.name.c_str(), colour);
      DrawTextF(215, y, colour, "%d", e.score);
      DrawText(360, y, records::ReachedText(table_, e.reached).c_str(), colour);
      DrawText(480, y, records::DateText(e.when).c_str(), colour);
      if (!e.movie.empty()) DrawText(600, y, "*", grey);
    }
    SetFontSize(18);
    if (!message_.empty()) DrawOutlined(30, 408, message_.c_str(), red);
    DrawOutlined(30, 445, fromTitle_ ? InLanguage("左右キーで表を切替・Zキーでリプレイ(*)・Xキーで戻る",
                                                  "Left/Right: switch table  Z: watch replay (*)  X: back")
                                     : InLanguage("左右キーで表を切替・Zキーでタイトルへ",
                                                  "Left/Right: switch table  Z: on to the title"));
  }

  int table_, marked_;
  bool fromTitle_;
  int cursor_ = 0;
  std::string message_;
};

}  // namespace

bool GameEntersRecords(int table, int score) {
  if (!records::RecordsKept() || !replay::GameRecorded()) return false;
  if (replay::LastMovie().flags & replay::MOVIE_ASSISTED) return false;
  if (table < 0 || table >= records::kTableCount) return false;
  return records::MakesTable(records::Records().tables[static_cast<size_t>(table)], score);
}

std::string EnterName(const std::string& offered) {
  std::string name = records::ValidName(offered) ? offered : "";
  int cursor = name.empty() ? 0 : kEndMark;
  int held = 1;  // the score screen's Z let go first
  EscapeStep escape;
  ShownScreen = Screen::NameEntry;
  while (ScreenLoopRuns()) {
    if (escape.Released()) return "";
    const int pad = ReadPad(PAD_AND_KEYBOARD);
    DrawNameEntry(name, cursor, Score);
    PacedFlip();
    if (held == 0) {
      const int column = cursor % kGridColumns, row = cursor / kGridColumns;
      const int rows = (kGridCells + kGridColumns - 1) / kGridColumns;
      if (pad & PAD_LEFT) cursor = row * kGridColumns + (column + kGridColumns - 1) % kGridColumns;
      else if (pad & PAD_RIGHT) cursor = row * kGridColumns + (column + 1) % kGridColumns;
      else if (pad & PAD_UP) cursor = ((row + rows - 1) % rows) * kGridColumns + column;
      else if (pad & PAD_DOWN) cursor = ((row + 1) % rows) * kGridColumns + column;
      else if (pad & PAD_BUTTON2) {
        if (!name.empty()) name.pop_back();
      } else if (pad & PAD_BUTTON1) {
        if (cursor == kEndMark) {
          if (!name.empty()) return name;
        } else if (name.size() < static_cast<size_t>(records::kNameLength)) {
          name += records::kNameCharacters[cursor];
          // A full name leaves only confirming.
          if (name.size() == static_cast<size_t>(records::kNameLength)) cursor = kEndMark;
        }
      }
      if (cursor >= kGridCells) cursor = kEndMark;
    }
    held = (pad & kMoveKeys) ? 1 : 0;
  }
  return "";
}

void EnterRecord(int table, int score, int reached) {
  const SoundHandle& track = AssetSound(kResultTrack);
  const std::string offered = records::Records().lastName.empty() ? kDefaultName : records::Records().lastName;
  const std::string name = EnterName(offered);
  if (!name.empty() && !ProgramEnding()) {
    records::Entry entry;
    entry.name = name;
    entry.score = score;
    entry.reached = reached;
    entry.when = replay::GameRecorded() && replay::LastMovie().recordedAt > 0 ? replay::LastMovie().recordedAt
                                                                                : static_cast<int64_t>(std::time(nullptr));
    entry.movie = replay::LastMovieName();
    const int row = records::AddRecord(table, entry);
    TableScreen(table, row, false).Run();
  }
  StopSound(track);
}

void ShowRecordTables() { TableScreen(0, -1, true).Run(); }

void PrepareRecordTexts() { PrepareText(kHintFontSize, kTitleHint); }

void DrawRecordsHint() {
  SetFontSize(kHintFontSize);
  // Bottom left, on bare desk: the picture's version mark holds the right.
  DrawText(8, 460, kTitleHint, MakeColour(255, 255, 255));
}
