// Losing the window's focus during a game pauses it on the pause screen
// Space shows; nothing else about the game changes.
#include "shell/game_loop.h"

#include "shell_test_support.h"

namespace {

using shelltest::Count;
using shelltest::DrawnText;
using shelltest::Frames;
using shelltest::Hold;
using shelltest::Script;

constexpr const char* kPauseNotice = "一時停止";
constexpr const char* kPauseHelp = "スペースキーで再開、エンターキーで強制終了";

void StartFullGame() {
  StageNo = 1;
  StageTime = 0;
  PracticeTarget = 0;
}

// The frames (by poll) whose calls draw `text`.
std::vector<int> FramesDrawing(const std::string& text) {
  std::vector<int> at;
  const auto frames = Frames();
  for (size_t f = 0; f < frames.size(); ++f)
    for (const auto& line : frames[f])
      if (DrawnText(line) == text) at.push_back(static_cast<int>(f));
  return at;
}

// Another program has the focus from poll `from` for `polls` polls.
std::function<void(int, headless::InputState&)> OutOfFocus(int from, int polls) {
  return [from, polls](int poll, headless::InputState& s) {
    s.outOfFocus = poll >= from && poll < from + polls;
  };
}

TEST_F(ShellTest, FocusLostDuringAGamePausesUntilSpace) {
  // Frames 0..20 play (the focus goes at poll 20); the pause screen polls
  // 21..35: out of focus to 29, back with Space up, Space at 35 resumes;
  // frames 36..45 play, Escape at 46.
  Script({{20}, {10}, {5}, {1, 0, {KEY_SPACE}}, {10}, {1, 0, {KEY_ESCAPE}}}, OutOfFocus(20, 10));
  StartFullGame();

  RunGame();

  EXPECT_EQ(ProgramEnd, PROGRAM_QUIT);
  EXPECT_EQ(FramesDrawing(kPauseNotice), std::vector<int>{20});
  EXPECT_EQ(FramesDrawing(kPauseHelp), std::vector<int>{20});
  EXPECT_EQ(Count("ClearScreen"), 21u + 10u);
  EXPECT_EQ(StageTime, 31);  // the script's clock stood still while paused
}

TEST_F(ShellTest, FocusLostShowsTheSamePauseScreenAsSpace) {
  // One game paused by Space at frame 10, the other by the focus going at
  // frame 10; Return ends each from its pause screen.
  // What frame 10 draws from the pause screen's black band on (the game's
  // picture under it differs by the program's frame count).
  auto pauseScreen = [] {
    std::vector<std::string> drawn;
    const auto frames = Frames();
    bool game = true;
    for (const auto& line : frames.at(10)) {
      if (game && line == "DrawBox 0 410 640 480 0 1") game = false;
      if (!game && (shelltest::StartsWith(line, "Draw") || line == "Flip")) drawn.push_back(line);
    }
    return drawn;
  };
  Script({{10}, {1, 0, {KEY_SPACE}}, {1, 0, {KEY_RETURN}}});
  StartFullGame();
  RunGame();
  const auto bySpace = pauseScreen();

  Restart(kNoMedia);
  Script({{10}, {1}, {1, 0, {KEY_RETURN}}}, OutOfFocus(10, 100));
  StartFullGame();
  RunGame();
  const auto byFocus = pauseScreen();

  ASSERT_GE(bySpace.size(), 4u);  // box, two lines of text, flip
  EXPECT_EQ(byFocus, bySpace);
  EXPECT_EQ(FramesDrawing(kPauseNotice), std::vector<int>{10});
}

TEST_F(ShellTest, FocusLossIsToldOnceAndForgottenWhenTheFocusReturnsFirst) {
  // away at poll 1 only: back at poll 2 before anything asked
  Script({{5}}, OutOfFocus(1, 1));
  for (int poll = 0; poll < 3; ++poll) PumpMessages();
  EXPECT_EQ(WindowLostFocus(), 0);

  // away from poll 1 on: told once, and staying away is no new loss
  Restart(kNoMedia);
  Script({{5}}, OutOfFocus(1, 100));
  for (int poll = 0; poll < 3; ++poll) PumpMessages();
  EXPECT_EQ(WindowLostFocus(), 1);
  EXPECT_EQ(WindowLostFocus(), 0);
  for (int poll = 3; poll < 6; ++poll) PumpMessages();
  EXPECT_EQ(WindowLostFocus(), 0);
}

}  // namespace
