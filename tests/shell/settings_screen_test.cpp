// The settings screen: F1 opens it from the title, the menu and the pause
// screen and it closes back to where it was (Escape steps back, never ends
// the program); its rows reach the mixer, the bindings and the file at
// once; a key another input has is refused with a message on the screen.
#include "shell/settings_screen.h"

#include <SDL.h>
#include <unistd.h>

#include <filesystem>

#include "settings/settings.h"
#include "settings/settings_file.h"
#include "shell/game_loop.h"
#include "shell/menu_screen.h"
#include "shell/shown_screen.h"
#include "shell/title_screen.h"
#include "shell_test_support.h"

namespace {

using shelltest::Count;
using shelltest::DrawnText;
using shelltest::Hold;
using shelltest::Script;

constexpr int D = PAD_DOWN, L = PAD_LEFT, Z = PAD_BUTTON1;
constexpr int kKeyX = 45, kKeyC = 46;

class SettingsScreenTest : public ShellTest {
 protected:
  void TearDown() override {
    settings::UseSettings({}, {}, "");
    SetGroupVolumes(10, 10);
    SetKeyBindings(DefaultKeyBindings());
    SetGameLanguage(Language::Japanese);
    ShellTest::TearDown();
  }

  // The screens shown, one entry per change.
  static std::vector<Screen> Changes(const std::vector<Screen>& seen) {
    std::vector<Screen> out;
    for (Screen s : seen)
      if (out.empty() || out.back() != s) out.push_back(s);
    return out;
  }

  static size_t DrawnCount(const std::string& text) {
    size_t n = 0;
    for (const std::string& line : headless::CallLog()) n += DrawnText(line) == text;
    return n;
  }
};

// A press of one pad value, then letting go.
void Press(std::vector<Hold>& steps, int pad, std::vector<int> keys = {}) {
  steps.push_back({1, pad, keys});
  steps.push_back({1, 0});
}

TEST_F(SettingsScreenTest, F1FromTheTitleOpensTheSettingsAndEscapeStepsBack) {
  std::vector<Screen> seen;
  Script({{10, 0}, {2, 0, {KEY_F1}}, {3, 0}, {2, 0, {KEY_ESCAPE}}, {3, 0}, {60, 0}, {1, Z}},
         [&seen](int, headless::InputState&) { seen.push_back(ShownScreen); });
  ShowTitle();
  EXPECT_EQ(ProgramEnd, PROGRAM_RUNNING) << "Escape on the settings steps back";
  EXPECT_EQ(Changes(seen), (std::vector<Screen>{Screen::Title, Screen::Settings, Screen::Title}));
  EXPECT_GT(DrawnCount("F1:SETTINGS"), 0u) << "the title's hint";
}

TEST_F(SettingsScreenTest, F1FromTheMenuAndF1AgainCloseBackToTheMenuWhereEscapeStillQuits) {
  std::vector<Screen> seen;
  Script({{2, 0}, {2, 0, {KEY_F1}}, {3, 0}, {2, 0, {KEY_F1}}, {3, 0}, {1, 0, {KEY_ESCAPE}}},
         [&seen](int, headless::InputState&) { seen.push_back(ShownScreen); });
  ShownScreen = Screen::Menu;
  EXPECT_FALSE(ShowMenu());
  EXPECT_EQ(ProgramEnd, PROGRAM_QUIT) << "Escape on the menu ends the program as ever";
  EXPECT_EQ(Changes(seen), (std::vector<Screen>{Screen::Menu, Screen::Settings, Screen::Menu}));
}

TEST_F(SettingsScreenTest, TheBackRowClosesAndAPausedGameStaysPaused) {
  // Paused at poll 10; F1, the cursor up to the last row (back), Z; then
  // Space resumes the game, which Escape ends.
  std::vector<Hold> steps = {{10, 0}, {1, 0, {KEY_SPACE}}, {12, 0}, {2, 0, {KEY_F1}}, {3, 0}};
  Press(steps, PAD_UP);
  Press(steps, Z);
  steps.push_back({15, 0});
  steps.push_back({1, 0, {KEY_SPACE}});
  steps.push_back({5, 0});
  steps.push_back({1, 0, {KEY_ESCAPE}});
  std::vector<Screen> seen;
  int stageTimeInSettings = -1, stageTimeAtPause = -1;
  Script(steps, [&](int, headless::InputState&) {
    if (ShownScreen == Screen::Pause && stageTimeAtPause < 0) stageTimeAtPause = StageTime;
    if (ShownScreen == Screen::Settings) stageTimeInSettings = StageTime;
    seen.push_back(ShownScreen);
  });
  StageNo = 1;
  StageTime = 0;
  PracticeTarget = 0;
  ShownScreen = Screen::Game;
  RunGame();
  EXPECT_EQ(Changes(seen), (std::vector<Screen>{Screen::Game, Screen::Pause, Screen::Settings, Screen::Pause,
                                                Screen::Game}));
  EXPECT_EQ(stageTimeInSettings, stageTimeAtPause) << "the game stood still";
  // The pause notice was drawn again over the game's picture put back.
  EXPECT_EQ(Count("RestoreScreen"), 1u);
  EXPECT_EQ(DrawnCount("一時停止"), 2u);
}

TEST_F(SettingsScreenTest, TheVolumesAreHeardAtOnceAndWrittenWhenTheScreenCloses) {
  const std::string file = (std::filesystem::temp_directory_path() /
                            ("qv-settings-screen-" + std::to_string(::getpid()) + "/settings.ini"))
                               .string();
  std::filesystem::remove_all(std::filesystem::path(file).parent_path());
  settings::UseSettings({}, {}, file);
  std::vector<Hold> steps = {{2, 0, {KEY_F1}}, {3, 0}};
  Press(steps, PAD_RIGHT);  // the music is at its top already
  Press(steps, L);          // music 9
  Press(steps, D);
  Press(steps, L);  // effects 7
  Press(steps, L);  // effects 6
  steps.push_back({2, 0, {KEY_ESCAPE}});
  steps.push_back({3, 0});
  steps.push_back({1, 0, {KEY_ESCAPE}});
  Script(steps);
  ShownScreen = Screen::Title;
  ShowSettings();
  EXPECT_EQ(ProgramEnd, PROGRAM_RUNNING);
  EXPECT_EQ(Count("SetGroupVolumes 9 8"), 1u);
  EXPECT_EQ(Count("SetGroupVolumes 9 7"), 1u);
  EXPECT_EQ(Count("SetGroupVolumes 9 6"), 1u);
  EXPECT_EQ(Count("SetGroupVolumes"), 3u) << "a level already at its end changes nothing";
  // Each change of the effects plays one.
  EXPECT_EQ(Count("PlaySound"), 2u);
  EXPECT_EQ(ShownScreen, Screen::Title) << "back where it was opened";

  std::string problem;
  const settings::Settings written = settings::ReadSettingsFile(file, problem);
  EXPECT_EQ(problem, "");
  EXPECT_EQ(written.musicVolume, 9);
  EXPECT_EQ(written.effectsVolume, 6);
  std::filesystem::remove_all(std::filesystem::path(file).parent_path());
}

TEST_F(SettingsScreenTest, AKeyAnotherInputHasIsRefusedOnTheScreenAndAFreeOneIsBound) {
  // Down to "Key: shoot", Z, then X (slow's key): refused. Z again, then C.
  std::vector<Hold> steps = {{2, 0, {KEY_F1}}, {3, 0}};
  for (int i = 0; i < 8; ++i) Press(steps, D);
  Press(steps, Z);
  Press(steps, 0, {kKeyX});
  steps.push_back({5, 0});
  Press(steps, Z);
  Press(steps, 0, {kKeyC});
  steps.push_back({2, 0, {KEY_ESCAPE}});
  steps.push_back({3, 0});
  Script(steps);
  ShowSettings();
  EXPECT_GT(DrawnCount("X は「キー：低速」に使われています"), 0u) << "the refusal is shown";
  EXPECT_EQ(KeyBindingsNow().keys[BIND_SHOOT], SDL_SCANCODE_C);
  EXPECT_EQ(KeyBindingsNow().keys[BIND_SLOW], SDL_SCANCODE_X);
  EXPECT_EQ(settings::InEffect().keys.keys[BIND_SHOOT], SDL_SCANCODE_C);
}

TEST_F(SettingsScreenTest, TheLanguageRowSwitchesTheScreensLanguageAtOnce) {
  std::vector<Hold> steps = {{2, 0, {KEY_F1}}, {3, 0}};
  Press(steps, PAD_UP);
  Press(steps, PAD_UP);  // language
  Press(steps, Z);
  steps.push_back({2, 0, {KEY_ESCAPE}});
  steps.push_back({3, 0});
  Script(steps);
  ShowSettings();
  EXPECT_EQ(GameLanguage(), Language::English);
  EXPECT_GT(DrawnCount("Language"), 0u);
  EXPECT_GT(DrawnCount("言語"), 0u);
}

}  // namespace
