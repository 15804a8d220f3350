/*
 * Checks how ReadCommandLine turns a program's arguments into a CommandLine and how StartUp acts
 * on its screen and pace choices. A parameterized table gives each argument list with the expected
 * run flag, exit code, screen, pace and a fragment of the message. A loop checks the settings
 * flags' values and whether a language was given. The StartUp tests run under ShellTest's scripted
 * headless platform, and its recorded call log is counted and ordered. This shows which questions,
 * window changes and pacing calls happened, and whether pacing came before PlatformInit.
 */
#include "shell/command_line.h"

#include <string>
#include <vector>

#include "shell/startup.h"
#include "shell_test_support.h"

namespace {

// `exitCode` is 0 for a line that runs or that asks for help or the version, and 2 for a refused
// one. `pace` defaults to Exact, so only cases that pace by the display give it.
struct LineCase {
  const char* name;
  std::vector<const char*> args;  // after the program's name
  bool run;
  int exitCode;
  ScreenChoice screen;
  const char* says;  // a piece of the message ("" when there is none)
  PaceChoice pace = PaceChoice::Exact;
};

class CommandLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(CommandLineTest, ReadsTheArguments) {
  const LineCase& c = GetParam();
  // A full path is used as the program's name, yet the messages expected below say "quillvane", so
  // the path given in argv[0] does not show in them.
  std::vector<const char*> argv = {"/opt/games/bin/quillvane"};
  argv.insert(argv.end(), c.args.begin(), c.args.end());

  const CommandLine line = ReadCommandLine(static_cast<int>(argv.size()), argv.data());

  EXPECT_EQ(line.run, c.run);
  EXPECT_EQ(line.exitCode, c.exitCode);
  // Screen and pace are compared only for a line that runs; for a refused or help line no value is
  // expected.
  if (c.run) {
    EXPECT_EQ(line.screen, c.screen);
    EXPECT_EQ(line.pace, c.pace);
  }
  // An empty fragment means the message itself must be empty.
  if (c.says[0] == '\0') {
    EXPECT_EQ(line.message, "");
  } else {
    EXPECT_NE(line.message.find(c.says), std::string::npos) << line.message;
  }
}

// Short names that keep each row of the table below on one line.
constexpr auto Ask = ScreenChoice::Ask;
constexpr auto Full = ScreenChoice::FullScreen;
constexpr auto Window = ScreenChoice::Windowed;
constexpr auto ByDisplay = PaceChoice::Display;

// The last of --windowed and --fullscreen, and the last --pace, count. --help after a mode still
// stops with 0, but an unknown option before it stops with 2 and names that option. A value
// starting with "--" is not taken as --pace's value, and an empty argument is refused as
// unexpected.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineTest,
    ::testing::Values(
        LineCase{"None", {}, true, 0, Ask, ""},
        LineCase{"FullScreen", {"--fullscreen"}, true, 0, Full, ""},
        LineCase{"Windowed", {"--windowed"}, true, 0, Window, ""},
        LineCase{"LastModeCounts", {"--windowed", "--fullscreen"}, true, 0, Full, ""},
        LineCase{"Help", {"--help"}, false, 0, Ask, "Usage: quillvane [--fullscreen | --windowed]"},
        LineCase{"ShortHelp", {"-h"}, false, 0, Ask, "--windowed    start in a 640 x 480 window"},
        LineCase{"HelpAfterAMode", {"--windowed", "--help"}, false, 0, Ask, "Usage: "},
        LineCase{"Version", {"--version"}, false, 0, Ask, "Quillvane 1.1\n"},
        LineCase{"UnknownOption", {"--fulscreen"}, false, 2, Ask,
                 "quillvane: unknown option '--fulscreen'\nTry 'quillvane --help'"},
        LineCase{"UnknownAfterAMode", {"--windowed", "-x"}, false, 2, Ask, "unknown option '-x'"},
        LineCase{"StrayArgument", {"stage2"}, false, 2, Ask, "unexpected argument 'stage2'"},
        LineCase{"UnknownBeforeHelp", {"--bogus", "--help"}, false, 2, Ask, "'--bogus'"},
        LineCase{"EmptyArgument", {""}, false, 2, Ask, "unexpected argument ''"},
        LineCase{"PacedByTheDisplay", {"--pace", "display"}, true, 0, Ask, "", ByDisplay},
        LineCase{"PacedExactly", {"--pace", "exact"}, true, 0, Ask, ""},
        LineCase{"LastPaceCounts", {"--pace", "display", "--windowed", "--pace", "exact"}, true, 0, Window, ""},
        LineCase{"PaceWithAMode", {"--fullscreen", "--pace", "display"}, true, 0, Full, "", ByDisplay},
        LineCase{"PaceWithoutAValue", {"--pace"}, false, 2, Ask, "--pace takes display or exact"},
        LineCase{"UnknownPace", {"--pace", "vsync"}, false, 2, Ask, "--pace takes display or exact"},
        LineCase{"PaceIsNotItsValue", {"--pace", "--windowed"}, false, 2, Ask, "--pace takes display or exact"},
        LineCase{"HelpNamesThePace", {"--help"}, false, 0, Ask, "--pace display"},
        LineCase{"UnknownLanguage", {"--lang", "xx"}, false, 2, Ask, "quillvane: --lang xx: expected ja or en"},
        LineCase{"LanguageWithoutAValue", {"--lang"}, false, 2, Ask, "--lang: expected ja or en"},
        LineCase{"ScaleZero", {"--scale", "0"}, false, 2, Ask, "--scale 0: expected a whole number from 1 to 16"},
        LineCase{"ScaleTooLarge", {"--scale", "17"}, false, 2, Ask, "--scale 17"},
        LineCase{"ScaleNotANumber", {"--scale", "2x"}, false, 2, Ask, "--scale 2x"},
        LineCase{"MusicVolumeEleven", {"--music-volume", "11"}, false, 2, Ask,
                 "--music-volume 11: expected a whole number from 0 to 10"},
        LineCase{"EffectsVolumeNegative", {"--effects-volume", "-1"}, false, 2, Ask, "--effects-volume -1"},
        LineCase{"SettingsFlagsWithAMode", {"--lang", "en", "--scale", "fit", "--music-volume", "0", "--windowed"},
                 true, 0, Window, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The settings' flags: read into the line, each counted only when given.
TEST(CommandLineSettings, TheSettingsFlagsAreReadAndOnlyTheGivenOnesCount) {
  // -1 marks a scale or volume that was not given. Language is Japanese unless a --lang is given,
  // and the last one given counts.
  struct Case {
    std::vector<const char*> args;
    bool languageGiven;
    Language language;
    int scale, music, effects;
  };
  // "--scale fit" is read as 0, as distinct from -1 for no scale.
  const Case cases[] = {
      {{}, false, Language::Japanese, -1, -1, -1},
      {{"--lang", "en"}, true, Language::English, -1, -1, -1},
      {{"--lang", "en", "--lang", "ja"}, true, Language::Japanese, -1, -1, -1},
      {{"--scale", "3"}, false, Language::Japanese, 3, -1, -1},
      {{"--scale", "fit"}, false, Language::Japanese, 0, -1, -1},
      {{"--music-volume", "0", "--effects-volume", "10"}, false, Language::Japanese, -1, 0, 10},
  };
  for (const Case& c : cases) {
    std::vector<const char*> argv = {"quillvane"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const CommandLine line = ReadCommandLine(static_cast<int>(argv.size()), argv.data());
    // Names the case in failures by its first argument, or "(none)" when there is none.
    SCOPED_TRACE(argv.size() > 1 ? argv[1] : "(none)");
    // A refused line would make the fields below meaningless, so the case stops with the message.
    ASSERT_TRUE(line.run) << line.message;
    EXPECT_EQ(line.languageGiven, c.languageGiven);
    EXPECT_EQ(line.language, c.language);
    EXPECT_EQ(line.scale, c.scale);
    EXPECT_EQ(line.musicVolume, c.music);
    EXPECT_EQ(line.effectsVolume, c.effects);
  }
}

// What start-up asks and sets for each choice of screen (the headless box
// answers No to the question).
struct ScreenCase {
  const char* name;
  ScreenChoice screen;
  // `questions` counts AskYesNo calls in the log.
  size_t questions;  // AskYesNo calls
  size_t windowed;   // SetWindowed 1 calls
};

class StartUpScreenTest : public ShellTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(StartUpScreenTest, ModeOptionsAnswerTheQuestionWithoutAsking) {
  const ScreenCase& c = GetParam();
  // The script's one step presses Escape, which ends the run StartUp begins, so StartUp returns 0
  // as checked below.
  shelltest::Script({{1, 0, {KEY_ESCAPE}}});

  EXPECT_EQ(StartUp(nullptr, c.screen), 0);

  EXPECT_EQ(shelltest::Count("AskYesNo "), c.questions);
  // "SetWindowed" also matches "SetWindowed 1", so equal counts show that no SetWindowed call with
  // any other argument was made. Full screen makes no call at all.
  EXPECT_EQ(shelltest::Count("SetWindowed 1"), c.windowed);
  EXPECT_EQ(shelltest::Count("SetWindowed"), c.windowed);
  EXPECT_EQ(shelltest::Count("PlatformInit"), 1u);
}

// When StartUp asks, the headless No gives one SetWindowed 1. Either option answers the question
// without asking it.
INSTANTIATE_TEST_SUITE_P(
    Screen, StartUpScreenTest,
    ::testing::Values(ScreenCase{"AskedWithoutOption", ScreenChoice::Ask, 1, 1},
                      ScreenCase{"FullScreenOption", ScreenChoice::FullScreen, 0, 0},
                      ScreenCase{"WindowedOption", ScreenChoice::Windowed, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Pacing by the display is chosen before the platform starts, and only
// when asked for: the game's own pace needs no call.
class StartUpPaceTest : public ShellTest, public ::testing::WithParamInterface<PaceChoice> {};

TEST_P(StartUpPaceTest, PacingByTheDisplayIsChosenBeforeThePlatformStarts) {
  shelltest::Script({{1, 0, {KEY_ESCAPE}}});

  EXPECT_EQ(StartUp(nullptr, ScreenChoice::Windowed, nullptr, GetParam()), 0);

  // Find gives the positions in the call log, so comparing positions shows the order of the calls.
  const std::vector<size_t> chosen = shelltest::Find("PaceByDisplay");
  const std::vector<size_t> started = shelltest::Find("PlatformInit");
  ASSERT_EQ(started.size(), 1u);
  if (GetParam() == PaceChoice::Display) {
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(headless::CallLog()[chosen[0]], "PaceByDisplay 1");
    // The single "PaceByDisplay 1" call must come before PlatformInit.
    EXPECT_LT(chosen[0], started[0]);
  } else {
    // The exact pace makes no PaceByDisplay call at all.
    EXPECT_TRUE(chosen.empty());
  }
}

// Gives each value a readable test name, "Display" or "Exact".
INSTANTIATE_TEST_SUITE_P(Pace, StartUpPaceTest, ::testing::Values(PaceChoice::Exact, PaceChoice::Display),
                         [](const auto& info) {
                           return std::string(info.param == PaceChoice::Display ? "Display" : "Exact");
                         });

}  // namespace
