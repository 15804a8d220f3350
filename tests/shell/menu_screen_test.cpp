#include "shell/menu_screen.h"

#include "shell/title_screen.h"
#include "shell_test_support.h"

namespace {

using shelltest::DrawnText;
using shelltest::Frames;
using shelltest::Pads;
using shelltest::Script;
using shelltest::StartsWith;

const int Z = PAD_BUTTON1;
const int U = PAD_UP;
const int D = PAD_DOWN;
const std::string kBar = "----------------------------------------------------------------";

// The y of every cursor bar drawn, frame by frame.
std::vector<int> CursorBars() {
  std::vector<int> ys;
  for (const auto& line : headless::CallLog()) {
    if (StartsWith(line, "DrawText 0 ") && DrawnText(line) == kBar) {
      ys.push_back(std::stoi(line.substr(11)));
    }
  }
  return ys;
}

// Sentinels the menu must overwrite when (and only when) a game starts.
void MarkGameValues() {
  StageNo = 99;
  StageTime = 99;
  PracticeTarget = 99;
}

// From a fresh menu: release the latch, then down twice and Z into the stage select.
std::vector<int> IntoStageSelect() { return {0, D, 0, D, 0, Z, 0}; }

struct LatchCase {
  const char* name;
  std::vector<shelltest::Hold> menuInput;  // from the poll after the title's Z
  bool starts;
};

class TitleToMenuTest : public ShellTest, public ::testing::WithParamInterface<LatchCase> {};

TEST_P(TitleToMenuTest, ZHeldFromTheTitleMustBeReleasedFirst) {
  const LatchCase& c = GetParam();
  std::vector<shelltest::Hold> input = {{50}, {1, Z}};  // Z ends the title at its 51st frame
  input.insert(input.end(), c.menuInput.begin(), c.menuInput.end());
  Script(input);
  MarkGameValues();

  ShowTitle();
  EXPECT_EQ(shelltest::Count("PumpMessages"), 51u);
  bool started = ShowMenu();

  EXPECT_EQ(started, c.starts);
  if (c.starts) {
    EXPECT_EQ(StageNo, 1);
    EXPECT_EQ(StageTime, 0);
    EXPECT_EQ(PracticeTarget, 0);
  } else {
    EXPECT_EQ(ProgramEnd, PROGRAM_QUIT);
    EXPECT_EQ(StageNo, 99);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Menu, TitleToMenuTest,
    ::testing::Values(LatchCase{"StillHeld", {{30, Z}, {1, 0, {KEY_ESCAPE}}}, false},
                      LatchCase{"ReleasedThenPressed", {{30, Z}, {1, 0}, {1, Z}}, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct CursorCase {
  const char* name;
  std::vector<int> pads;
  int entry;  // the entry under the cursor afterwards
};

class MenuCursorTest : public ShellTest, public ::testing::WithParamInterface<CursorCase> {};

TEST_P(MenuCursorTest, UpIsCheckedBeforeDownAndLatches) {
  const CursorCase& c = GetParam();
  std::vector<int> pads = c.pads;
  pads.push_back(0);  // one more frame to draw the cursor where it ended
  Script(Pads(pads));

  EXPECT_FALSE(ShowMenu());

  ASSERT_FALSE(CursorBars().empty());
  EXPECT_EQ(CursorBars().back(), 50 * c.entry + 20);
}

INSTANTIATE_TEST_SUITE_P(
    Menu, MenuCursorTest,
    ::testing::Values(
        // on the top entry Up cannot move, so Down acts
        CursorCase{"BothOnTop", {0, U | D}, 1},
        // Up moves and latches; Down is ignored
        CursorCase{"BothInTheMiddle", {0, D, 0, D, 0, U | D}, 1},
        CursorCase{"BothAtTheBottom", {0, D, 0, D, 0, D, 0, U | D}, 2},
        // a held key moves once
        CursorCase{"DownHeld", {0, D, D, D, D}, 1},
        CursorCase{"DownPastTheEnd", {0, D, 0, D, 0, D, 0, D, 0, D}, 3}),
    [](const auto& info) { return std::string(info.param.name); });

struct PracticeCase {
  int row;
  int stage, stageTime, target;
};

class PracticeRowTest : public ShellTest, public ::testing::WithParamInterface<PracticeCase> {};

TEST_P(PracticeRowTest, RowStartsItsStageOrBoss) {
  const PracticeCase& c = GetParam();
  std::vector<int> pads = IntoStageSelect();
  for (int i = 0; i < c.row; ++i) {
    pads.push_back(D);
    pads.push_back(0);
  }
  pads.push_back(Z);
  Script(Pads(pads));
  MarkGameValues();

  EXPECT_TRUE(ShowMenu());

  EXPECT_EQ(StageNo, c.stage);
  EXPECT_EQ(StageTime, c.stageTime);
  EXPECT_EQ(PracticeTarget, c.target);
  // The loading notice is shown before the game starts.
  const auto& log = headless::CallLog();
  EXPECT_EQ(DrawnText(log[log.size() - 3]), "Ｎｏｗ　Ｌｏａｄｉｎｇ。。。。。。。");
  EXPECT_EQ(DrawnText(log[log.size() - 2]), "(読み込み中です)");
  EXPECT_EQ(log.back(), "Flip");
}

INSTANTIATE_TEST_SUITE_P(
    StageSelect, PracticeRowTest,
    ::testing::Values(PracticeCase{0, 1, -60, 20001}, PracticeCase{1, 1, 6540, 20001},
                      PracticeCase{2, 2, -60, 30001}, PracticeCase{3, 2, 9880, 30001},
                      PracticeCase{4, 3, -60, 40001}, PracticeCase{5, 3, 8100, 40001},
                      PracticeCase{6, 4, -60, 50001}, PracticeCase{7, 4, 9000, 50001},
                      PracticeCase{8, 5, -60, 60001}, PracticeCase{9, 5, 5000, 60001}),
    [](const auto& info) { return "Row" + std::to_string(info.param.row); });

TEST_F(ShellTest, LastBossRowIsShownButCannotBeChosen) {
  std::vector<int> pads = IntoStageSelect();
  for (int i = 0; i < 10; ++i) {
    pads.push_back(D);
    pads.push_back(0);
  }
  pads.push_back(Z);
  pads.push_back(0);
  Script(Pads(pads));
  MarkGameValues();

  EXPECT_FALSE(ShowMenu());

  EXPECT_EQ(StageNo, 99);
  EXPECT_EQ(CursorBars().back(), 40 * 10 + 10);  // still in the stage select, on row 10
  // Row 10 is drawn as its two black copies only; the others have a third.
  auto frames = Frames();
  const auto& last = frames[frames.size() - 2];
  int lastBossRow = 0, backRow = 0;
  for (const auto& line : last) {
    if (DrawnText(line) == "ラストステージ:ボス ～殺戮鏖殺殲滅ケシゴム～") ++lastBossRow;
    if (DrawnText(line) == "メニューに戻る") ++backRow;
  }
  EXPECT_EQ(lastBossRow, 2);
  EXPECT_EQ(backRow, 3);
}

TEST_F(ShellTest, BackRowReturnsToTheMainMenuOnTheStageSelectEntry) {
  std::vector<int> pads = IntoStageSelect();
  for (int i = 0; i < 11; ++i) {
    pads.push_back(D);
    pads.push_back(0);
  }
  pads.push_back(Z);
  pads.push_back(Z);  // still held: the latch keeps it from choosing the stage select again
  pads.push_back(0);
  Script(Pads(pads));

  EXPECT_FALSE(ShowMenu());

  std::vector<int> bars = CursorBars();
  ASSERT_GE(bars.size(), 2u);
  EXPECT_EQ(bars.back(), 50 * 2 + 20);
  EXPECT_EQ(bars[bars.size() - 2], 50 * 2 + 20);
}

TEST_F(ShellTest, RulesScreenReturnsToItsEntryWithoutCountingFrames) {
  // Down to the rules, Z; on the rules screen Z is still held, released,
  // pressed again; then one menu frame.
  Script(Pads({0, D, 0, Z, Z, 0, Z, 0}));
  int frames = FrameCount;

  EXPECT_FALSE(ShowMenu());

  EXPECT_EQ(CursorBars().back(), 50 * 1 + 20);
  // Menu frames at polls 0, 1, 2, 3 and 7 count; the rules' three do not.
  EXPECT_EQ(FrameCount, frames + 5);
  EXPECT_EQ(headless::FlipCount(), 8);
  // The last menu frame describes the rules entry.
  auto all = Frames();
  bool described = false;
  for (const auto& line : all[all.size() - 2])
    described = described || DrawnText(line) == "ルール説明です。";
  EXPECT_TRUE(described);
}

TEST_F(ShellTest, QuitEntryEndsTheProgram) {
  Script(Pads({0, D, 0, D, 0, D, 0, Z}, {1}));
  MarkGameValues();

  EXPECT_FALSE(ShowMenu());

  EXPECT_EQ(ProgramEnd, PROGRAM_QUIT);
  EXPECT_EQ(StageNo, 99);
  EXPECT_EQ(shelltest::Count("PumpMessages"), 8u);
}

class TitleBlinkTest : public ShellTest, public ::testing::WithParamInterface<int> {};

TEST_P(TitleBlinkTest, PromptShowsFromFrame51AndBlinksWithFrameCount) {
  const int start = GetParam();
  FrameCount = start;
  TransitionTimer = 0;
  Script({{100}, {1, Z}});

  ShowTitle();

  auto frames = Frames();
  ASSERT_EQ(frames.size(), 101u);
  for (int k = 0; k < 101; ++k) {
    int prompts = 0;
    bool faded = false;
    for (const auto& line : frames[k]) {
      if (DrawnText(line) == "---PRESS Z KEY---") ++prompts;
      faded = faded || line == "SetBlend 1 " + std::to_string(5 * k);
    }
    bool shown = k >= 50 && (start + k) % 40 < 20;
    EXPECT_EQ(prompts, shown ? 13 : 0) << "frame " << k;
    EXPECT_EQ(faded, k < 51) << "frame " << k;
  }
  // The warning routine's title variant ran once per presented frame.
  EXPECT_EQ(TransitionTimer, 3000 + 100);
  EXPECT_EQ(FrameCount, start + 100);
}

INSTANTIATE_TEST_SUITE_P(Title, TitleBlinkTest, ::testing::Values(0, 15, 30));

}  // namespace
