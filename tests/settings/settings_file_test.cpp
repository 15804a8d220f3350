// The settings file: good files read whole, every kind of bad line or bad
// file leaving the defaults where it is bad and one line of problem, the
// command line's flags over the file for one run, and the screen's changes
// written back row by row.
#include "settings/settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "settings/settings.h"
#include "shell/command_line.h"
#include "shell/run_settings.h"

namespace {

namespace fs = std::filesystem;
using settings::Settings;

// Builds a default Settings and applies `change` to it. Each expected value therefore names only
// the fields that differ from the defaults, and the on-disk tests use it the same way to make the
// file's values.
Settings With(const std::function<void(Settings&)>& change) {
  Settings s;
  change(s);
  return s;
}

// One parsed text. `name` becomes the test's name through the lambda that ends the instantiation,
// so it must be a valid identifier. `text` is handed to ReadSettingsText whole, and `expected` is
// the full Settings it must give back.
struct TextCase {
  const char* name;
  std::string text;
  Settings expected;
  const char* problem;  // a piece of the problem line; "" for none
};

class SettingsText : public ::testing::TestWithParam<TextCase> {};

TEST_P(SettingsText, GoodLinesAreTakenAndBadOnesLeaveTheDefault) {
  const TextCase& c = GetParam();
  std::string problem;
  const Settings read = settings::ReadSettingsText(c.text, problem);
  EXPECT_EQ(read, c.expected);
  // With no fault expected the problem must be exactly empty, not merely free of some fragment.
  if (c.problem[0] == '\0') EXPECT_EQ(problem, "");
  else EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
  // Even when several lines are bad, the faults are summed up in one line;
  // "SeveralFaultsCountedInOneLine" names the first fault and gives a count of 3.
  EXPECT_EQ(problem.find('\n'), std::string::npos) << "the problem is one line";
}

// Default-made Settings: what a bad value leaves in place, and what every unreadable file yields
// in the on-disk test.
const Settings kDefaults;

INSTANTIATE_TEST_SUITE_P(
    Files, SettingsText,
    ::testing::Values(
        TextCase{"Empty", "", kDefaults, ""},
        TextCase{"EveryKey",
                 "music_volume = 3\neffects_volume = 0\nscreen = fullscreen\nscale = fit\nlanguage = en\n"
                 "pace = display\nkey_up = W\nkey_down = S\nkey_left = A\nkey_right = D\nkey_shoot = J\n"
                 "key_slow = K\nkey_slow_alt = Right Shift\nkey_pause = P\nbutton_shoot = x\n"
                 "button_slow = y\nbutton_pause = back\n",
                 With([](Settings& s) {
                   s.musicVolume = 3;
                   s.effectsVolume = 0;
                   // Reading a screen line also marks the screen as chosen;
                   // WhatIsWrittenReadsBackTheSame relies on the same flag to decide whether a
                   // screen line is written.
                   s.screenChosen = true;
                   s.screen = settings::ScreenMode::FullScreen;
                   s.scale = settings::kScaleFit;
                   s.language = Language::English;
                   s.paceByDisplay = true;
                   // The loop stores keys[a] at binding index a, so this array must list the keys
                   // in binding-index order, from key_up's W to key_pause's P, with exactly
                   // BIND_KEY_COUNT entries.
                   const int keys[] = {SDL_SCANCODE_W, SDL_SCANCODE_S, SDL_SCANCODE_A, SDL_SCANCODE_D,
                                       SDL_SCANCODE_J, SDL_SCANCODE_K, SDL_SCANCODE_RSHIFT, SDL_SCANCODE_P};
                   for (int a = 0; a < BIND_KEY_COUNT; ++a) s.keys.keys[a] = keys[a];
                   s.keys.buttons[BUTTON_SHOOT] = SDL_CONTROLLER_BUTTON_X;
                   s.keys.buttons[BUTTON_SLOW] = SDL_CONTROLLER_BUTTON_Y;
                   s.keys.buttons[BUTTON_PAUSE] = SDL_CONTROLLER_BUTTON_BACK;
                 }),
                 ""},
        TextCase{"CommentsBlanksIndentsAndWindowsEnds",
                 "# mine\r\n\r\n   music_volume = 2\r\n\teffects_volume=9 ; quieter\r\n; old: scale = 2\r\nscale: 3\r\n",
                 With([](Settings& s) {
                   // Whole-line comments with '#' or ';', a trailing "; quieter", CRLF ends,
                   // indents, no spaces around '=' and ':' as the separator are all accepted. The
                   // commented "scale = 2" is ignored, so scale is 3.
                   s.musicVolume = 2;
                   s.effectsVolume = 9;
                   s.scale = 3;
                 }),
                 ""},
        TextCase{"TheLastLineOfAKeyCounts", "scale = 2\nscale = 4\n", With([](Settings& s) { s.scale = 4; }), ""},
        TextCase{"SwappedKeys", "key_shoot = X\nkey_slow = Z\n",
                 With([](Settings& s) {
                   // Each of these keys is the other binding's default: the key-binding test
                   // refuses X for shoot because slow has it. Duplicates must therefore be judged
                   // after every line is read, not one line at a time.
                   s.keys.keys[BIND_SHOOT] = SDL_SCANCODE_X;
                   s.keys.keys[BIND_SLOW] = SDL_SCANCODE_Z;
                 }),
                 ""},
        TextCase{"KeyNamesInAnyCase", "key_pause = left ctrl\n",
                 With([](Settings& s) { s.keys.keys[BIND_PAUSE] = SDL_SCANCODE_LCTRL; }), ""},
        TextCase{"UnknownKey", "music_volume = 1\nvolume = 5\n", With([](Settings& s) { s.musicVolume = 1; }),
                 "line 2: unknown setting 'volume'"},
        TextCase{"VolumeTooHigh", "music_volume = 11\neffects_volume = 2\n",
                 With([](Settings& s) { s.effectsVolume = 2; }), "line 1: bad value '11' for music_volume"},
        TextCase{"VolumeNegative", "effects_volume = -1\n", kDefaults, "bad value '-1' for effects_volume"},
        TextCase{"VolumeNotANumber", "effects_volume = loud\n", kDefaults, "effects_volume"},
        TextCase{"ScaleZero", "scale = 0\n", kDefaults, "bad value '0' for scale"},
        TextCase{"ScaleTooLarge", "scale = 17\n", kDefaults, "scale"},
        TextCase{"UnknownScreen", "screen = big\n", kDefaults, "bad value 'big' for screen"},
        TextCase{"UnknownLanguage", "language = xx\n", kDefaults, "bad value 'xx' for language"},
        TextCase{"UnknownPace", "pace = fast\n", kDefaults, "bad value 'fast' for pace"},
        TextCase{"NotAKey", "key_up = Banana\n", kDefaults, "not a key's name"},
        TextCase{"AReservedKey", "key_shoot = Escape\nkey_pause = F1\n", kDefaults, "a key of its own"},
        TextCase{"ADpadButton", "button_pause = dpup\n", kDefaults, "a D-pad button"},
        TextCase{"AKeyForTwoInputs", "key_shoot = X\nmusic_volume = 6\n", With([](Settings& s) { s.musicVolume = 6; }),
                 "one key bound to two inputs (the keys are the defaults)"},
        TextCase{"AButtonForTwoInputs", "button_pause = a\n", kDefaults, "one pad button bound to two inputs"},
        TextCase{"NotKeyEqualsValue", "music_volume 4\n", kDefaults, "line 1: not a key = value line"},
        TextCase{"ASection", "[game]\nscale = 2\n", With([](Settings& s) { s.scale = 2; }),
                 "line 1: sections are not used"},
        // inih would read the tail of an over-long line as a line of its own.
        TextCase{"ALongLineIsNotCutInTwo", "# " + std::string(210, 'x') + "music_volume = 1\n", kDefaults,
                 "line 1: a line too long"},
        TextCase{"SeveralFaultsCountedInOneLine", "a = 1\nscale = 2\nb = 2\nscreen = 3\n",
                 With([](Settings& s) { s.scale = 2; }), "line 1: unknown setting 'a' (3 faults in all)"},
        TextCase{"Binary", std::string("music_volume = 3\n\0\x01\x02", 20), kDefaults, "not a text file"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsText, WhatIsWrittenReadsBackTheSame) {
  Settings s = With([](Settings& s) {
    s.musicVolume = 0;
    s.effectsVolume = 10;
    s.scale = 2;
    s.language = Language::English;
    s.keys.keys[BIND_PAUSE] = SDL_SCANCODE_P;
    s.keys.buttons[BUTTON_PAUSE] = SDL_CONTROLLER_BUTTON_RIGHTSHOULDER;
  });
  std::string problem;
  // SettingsText writes s and reading that text back must give s again with no problem.
  EXPECT_EQ(settings::ReadSettingsText(settings::SettingsText(s), problem), s);
  EXPECT_EQ(problem, "");
  // A screen is written only once one was chosen.
  EXPECT_EQ(settings::SettingsText(s).find("screen ="), std::string::npos);
  // Once a screen is marked chosen, the screen line is written, and it still reads back equal.
  s.screenChosen = true;
  EXPECT_EQ(settings::ReadSettingsText(settings::SettingsText(s), problem), s);
}

TEST(SettingsFile, TheFileIsUnderTheConfigFolder) {
  // An absolute first folder is used as given with quillvane/settings.ini under it. A null or
  // relative one falls back to the second folder's .config, and with both null the result is an
  // empty path.
  EXPECT_EQ(settings::DefaultSettingsFile("/x/cfg", "/home/p"), "/x/cfg/quillvane/settings.ini");
  EXPECT_EQ(settings::DefaultSettingsFile(nullptr, "/home/p"), "/home/p/.config/quillvane/settings.ini");
  EXPECT_EQ(settings::DefaultSettingsFile("relative", "/home/p"), "/home/p/.config/quillvane/settings.ini");
  EXPECT_EQ(settings::DefaultSettingsFile(nullptr, nullptr), "");
}

class SettingsFileOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the folder's name keeps test processes that run at once apart. Removing
    // the folder first clears anything an earlier run with the same id left behind.
    folder_ = fs::temp_directory_path() / ("qv-settings-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override {
    // Puts the settings in effect and in the file back to defaults with no path, so the next test
    // does not start from this test's state.
    settings::UseSettings({}, {}, "");
    fs::remove_all(folder_);
  }
  std::string Path(const char* name) const { return (folder_ / name).string(); }
  fs::path folder_;
};

TEST_F(SettingsFileOnDisk, ABadFileGivesTheDefaultsAndOneProblemWithoutWaiting) {
  // One short line plus kMostSettingsBytes of '#' makes the file larger than the limit by that
  // first line's 17 bytes, so it is reported as over 64 KB even though its first line is good.
  std::ofstream(Path("big.ini")) << "music_volume = 1\n" << std::string(settings::kMostSettingsBytes, '#');
  fs::create_directories(Path("folder.ini"));
  // Opening a FIFO for reading waits for a writer, so the five-second check below fails if the
  // file's type is not checked before it is opened.
  ASSERT_EQ(::mkfifo(Path("fifo.ini").c_str(), 0600), 0);
  // "scale = 2\n" is 10 bytes and the three NULs make 13. The explicit length keeps the NULs,
  // which would otherwise end the literal, and the good first line is still not taken.
  std::ofstream(Path("binary.ini"), std::ios::binary) << std::string("scale = 2\n\0\0\0", 13);
  struct Case {
    const char* file;
    const char* problem;
  };
  const Case cases[] = {
      {"missing.ini", ""},
      {"big.ini", "over 64 KB"},
      {"folder.ini", "not a regular file"},
      {"fifo.ini", "not a regular file"},
      {"binary.ini", "not a text file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::string problem;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(settings::ReadSettingsFile(Path(c.file), problem), kDefaults);
    // Guards against a read that blocks, as the FIFO would make it.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << "the read waited";
    if (c.problem[0] == '\0') EXPECT_EQ(problem, "");
    else EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
  }
}

TEST_F(SettingsFileOnDisk, FlagsCountOverTheFileForOneRun) {
  const Settings file = With([](Settings& s) {
    s.musicVolume = 4;
    s.scale = 2;
    s.screenChosen = true;
    s.screen = settings::ScreenMode::FullScreen;
  });
  struct Case {
    std::vector<const char*> args;
    std::function<void(Settings&)> expected;  // the file's, changed so
    ScreenChoice screen;
    PaceChoice pace;
  };
  // With no flags the file's chosen full screen and its default exact pace hold. In the last case
  // --windowed changes the run's screen mode as well as the choice, and --scale fit becomes
  // kScaleFit.
  const Case cases[] = {
      {{}, [](Settings&) {}, ScreenChoice::FullScreen, PaceChoice::Exact},
      {{"--music-volume", "0", "--effects-volume", "1"},
       [](Settings& s) {
         s.musicVolume = 0;
         s.effectsVolume = 1;
       },
       ScreenChoice::FullScreen, PaceChoice::Exact},
      {{"--windowed", "--scale", "fit", "--lang", "en", "--pace", "display"},
       [](Settings& s) {
         s.screen = settings::ScreenMode::Window;
         s.scale = settings::kScaleFit;
         s.language = Language::English;
         s.paceByDisplay = true;
       },
       ScreenChoice::Windowed, PaceChoice::Display},
  };
  for (const Case& c : cases) {
    // ReadCommandLine expects argv[0] to be the program's name, so the case's flags are added
    // after it.
    std::vector<const char*> argv = {"quillvane"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const CommandLine line = ReadCommandLine(static_cast<int>(argv.size()), argv.data());
    // Stops the case if the flags were refused, since the run's settings would mean nothing then.
    ASSERT_TRUE(line.run);
    // The expected run settings start from the file's and take only the case's changes.
    Settings expected = file;
    c.expected(expected);
    EXPECT_EQ(SettingsForRun(file, line), expected);
    EXPECT_EQ(ScreenForRun(file, line), c.screen);
    EXPECT_EQ(PaceForRun(file, line), c.pace);
  }
  // With no screen in the file and none on the command line, the game asks.
  const CommandLine none = ReadCommandLine(1, std::vector<const char*>{"quillvane"}.data());
  // The defaults have no chosen screen, so without --fullscreen or --windowed the choice is Ask.
  EXPECT_EQ(ScreenForRun(kDefaults, none), ScreenChoice::Ask);
}

TEST_F(SettingsFileOnDisk, OnlyTheRowsThePlayerChangedAreWrittenBack) {
  // Neither folder exists yet, so WriteChanges must make them.
  const std::string path = Path("cfg/quillvane/settings.ini");  // its folders made on writing
  const Settings file = With([](Settings& s) { s.musicVolume = 4; });
  std::vector<const char*> argv = {"quillvane", "--music-volume", "0", "--lang", "en"};
  const CommandLine line = ReadCommandLine(static_cast<int>(argv.size()), argv.data());
  // The file's values and the run's values are handed over apart: the run has music 0 and English
  // from the flags, while the file has music 4 and the default language.
  settings::UseSettings(file, SettingsForRun(file, line), path);

  std::string reason;
  ASSERT_TRUE(settings::WriteChanges(reason)) << reason;
  // WriteChanges succeeds with no changed rows and creates no file.
  EXPECT_FALSE(fs::exists(path)) << "nothing changed, nothing written";

  Settings now = settings::InEffect();
  now.effectsVolume = 2;
  // ROW_EFFECTS marks only the effects row, so only it is taken from the run; music and language
  // are written as the file had them.
  settings::Change(now, settings::ROW_EFFECTS);
  ASSERT_TRUE(settings::WriteChanges(reason)) << reason;
  std::string problem;
  Settings written = settings::ReadSettingsFile(path, problem);
  EXPECT_EQ(problem, "");
  EXPECT_EQ(written.effectsVolume, 2);
  EXPECT_EQ(written.musicVolume, 4) << "the flag's volume is for this run only";
  EXPECT_EQ(written.language, Language::Japanese) << "the flag's language is for this run only";

  now.language = Language::English;
  now.musicVolume = 0;
  // Rows are bit flags joined with |. Both rows are now written, and the effects volume of 2 from
  // the earlier write stays.
  settings::Change(now, settings::ROW_LANGUAGE | settings::ROW_MUSIC);
  ASSERT_TRUE(settings::WriteChanges(reason)) << reason;
  written = settings::ReadSettingsFile(path, problem);
  EXPECT_EQ(written.language, Language::English);
  EXPECT_EQ(written.musicVolume, 0);
  EXPECT_EQ(written.effectsVolume, 2);
  // Puts the game-wide volumes, language and bindings back to 10, 10, Japanese and the defaults so
  // later tests do not inherit them.
  SetGroupVolumes(10, 10);
  SetGameLanguage(Language::Japanese);
  SetKeyBindings(DefaultKeyBindings());
}

TEST_F(SettingsFileOnDisk, AFailedWriteIsSaidAndKeepsTheChangesInForce) {
  // A file where the settings' folder should be.
  std::ofstream(Path("blocked")) << "x";
  // "blocked" is a file, so the quillvane folder under it cannot be made and the write must fail.
  settings::UseSettings({}, {}, Path("blocked/quillvane/settings.ini"));
  Settings now = settings::InEffect();
  now.scale = 3;
  settings::Change(now, settings::ROW_SCALE);
  std::string reason;
  EXPECT_FALSE(settings::WriteChanges(reason));
  EXPECT_FALSE(reason.empty());
  // A failed write still leaves the change to scale 3 in effect for the run.
  EXPECT_EQ(settings::InEffect().scale, 3);
  // Puts the window scale and volumes back for later tests.
  SetWindowScale(1);
  SetGroupVolumes(10, 10);
}

}  // namespace
