// Where an installed or a built game finds its files, and where a player
// keeps controller mappings of their own.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/platform_internal.h"

namespace {

namespace fs = std::filesystem;

// Each test gets its own empty folder under the system temp folder, named after the test and
// cleared both before and after, with root_/bin standing for the program's folder.
class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("qv-data-folder-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "bin");
  }
  void TearDown() override { fs::remove_all(root_); }

  // Always ends in a slash, the form ChooseDataFolder returns the program's folder in, so results
  // compare as plain strings.
  std::string Bin() const { return (root_ / "bin").string() + "/"; }
  fs::path root_;
};

// The program's own folder is checked first: once bin/media exists as a folder, the installed data
// folder is never looked at.
TEST_F(DataFolderTest, MediaBesideTheProgramWinsOverAnInstallation) {
  fs::create_directories(root_ / "bin" / "media");
  fs::create_directories(root_ / "share" / "quillvane" / "media");
  EXPECT_EQ(qvp::ChooseDataFolder(Bin(), "../share/quillvane"), Bin());
}

TEST_F(DataFolderTest, AnInstalledGameUsesTheDataFolderBesideBin) {
  fs::create_directories(root_ / "share" / "quillvane" / "media");
  // A relative data folder is joined to the program's folder as it stands, not resolved: root/bin/
  // plus ../share/quillvane plus a closing slash.
  EXPECT_EQ(qvp::ChooseDataFolder(Bin(), "../share/quillvane"), Bin() + "../share/quillvane/");
  // the executable's folder may come without its final slash
  EXPECT_EQ(qvp::ChooseDataFolder((root_ / "bin").string(), "../share/quillvane"),
            Bin() + "../share/quillvane/");
}

TEST_F(DataFolderTest, AnAbsoluteDataFolderIsTakenAsItStands) {
  fs::create_directories(root_ / "games" / "quillvane" / "media");
  const std::string data = (root_ / "games" / "quillvane").string();
  // An absolute path ignores the program's folder and only gains a closing slash.
  EXPECT_EQ(qvp::ChooseDataFolder(Bin(), data), data + "/");
}

TEST_F(DataFolderTest, WithoutMediaAnywhereTheProgramsFolderStays) {
  // a data folder without "media" in it is not the game's
  fs::create_directories(root_ / "share" / "quillvane");
  EXPECT_EQ(qvp::ChooseDataFolder(Bin(), "../share/quillvane"), Bin());
  // An empty data folder name falls back to the program's folder too.
  EXPECT_EQ(qvp::ChooseDataFolder(Bin(), ""), Bin());
}

TEST_F(DataFolderTest, AFileNamedMediaIsNotAFolder) {
  // A plain file named media does not count, so the search goes on to the data folder beside bin.
  std::ofstream(root_ / "bin" / "media") << "not a folder";
  fs::create_directories(root_ / "share" / "quillvane" / "media");
  EXPECT_EQ(qvp::ChooseDataFolder(Bin(), "../share/quillvane"), Bin() + "../share/quillvane/");
}

// name becomes the test's suffix; a null xdg or home stands for an unset variable; file is the
// expected path, empty when none can be formed.
struct MappingFileCase {
  const char* name;
  const char* xdg;
  const char* home;
  const char* file;
};

class ControllerMappingFileTest : public ::testing::TestWithParam<MappingFileCase> {};

TEST_P(ControllerMappingFileTest, LiesInTheUsersConfigurationFolder) {
  const MappingFileCase& c = GetParam();
  EXPECT_EQ(qvp::ControllerMappingFile(c.xdg, c.home), c.file);
}

// The generator turns each case's name into its test name, so names must be unique and valid
// identifiers. The cases show XDG_CONFIG_HOME is used only when absolute and non-empty, otherwise
// home/.config, and a relative or missing home gives an empty path.
INSTANTIATE_TEST_SUITE_P(
    Environment, ControllerMappingFileTest,
    ::testing::Values(
        MappingFileCase{"XdgConfigHome", "/home/ann/cfg", "/home/ann", "/home/ann/cfg/quillvane/gamecontrollerdb.txt"},
        MappingFileCase{"HomeOnly", nullptr, "/home/ann", "/home/ann/.config/quillvane/gamecontrollerdb.txt"},
        MappingFileCase{"EmptyXdg", "", "/home/ann", "/home/ann/.config/quillvane/gamecontrollerdb.txt"},
        MappingFileCase{"RelativeXdgIsIgnored", "cfg", "/home/ann", "/home/ann/.config/quillvane/gamecontrollerdb.txt"},
        MappingFileCase{"Neither", nullptr, nullptr, ""},
        MappingFileCase{"RelativeHome", nullptr, "ann", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A pad SDL knows nothing of, made usable by a line in the player's file and
// one in the environment; the environment's line wins for the same pad.
class ControllerMappingTest : public DataFolderTest {
 protected:
  // The variables are saved before any test changes them. SDL_GAMECONTROLLERCONFIG_FILE is unset
  // so a value from the user's environment cannot add mappings, and the controller subsystem must
  // be up before mappings can be added or looked up.
  void SetUp() override {
    DataFolderTest::SetUp();
    Keep("XDG_CONFIG_HOME", xdg_);
    Keep("SDL_GAMECONTROLLERCONFIG", env_);
    Keep("SDL_GAMECONTROLLERCONFIG_FILE", sdlFile_);
    unsetenv("SDL_GAMECONTROLLERCONFIG_FILE");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  }
  void TearDown() override {
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    Restore("XDG_CONFIG_HOME", xdg_);
    Restore("SDL_GAMECONTROLLERCONFIG", env_);
    Restore("SDL_GAMECONTROLLERCONFIG_FILE", sdlFile_);
    DataFolderTest::TearDown();
  }
  // first records whether the variable existed at all, so Restore can unset it rather than leave
  // it set to an empty string.
  static void Keep(const char* name, std::pair<bool, std::string>& kept) {
    const char* v = std::getenv(name);
    kept = {v != nullptr, v ? v : ""};
  }
  static void Restore(const char* name, const std::pair<bool, std::string>& kept) {
    if (kept.first) setenv(name, kept.second.c_str(), 1);
    else unsetenv(name);
  }
  // SDL's mapping text is "guid,name,bindings..." and must be freed with SDL_free; the text is cut
  // at the second comma, giving "guid,name". With no mapping the text is empty and every find
  // gives npos, so "" comes back.
  static std::string MappingName(const char* guid) {
    char* mapping = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(guid));
    std::string text = mapping ? mapping : "";
    SDL_free(mapping);
    return text.substr(0, text.find(',', text.find(',') + 1));
  }
  std::pair<bool, std::string> xdg_, env_, sdlFile_;
};

// The two GUIDs differ in one byte, so SDL treats them as two different pads.
constexpr const char* kPadA = "03000000aa5100001a2b000000000000";
constexpr const char* kPadB = "03000000bb5100001a2b000000000000";

TEST_F(ControllerMappingTest, TheFileAndTheEnvironmentAreHonouredTheEnvironmentLast) {
  fs::create_directories(root_ / "quillvane");
  // The file mixes a comment, a blank line, a CRLF ending and a Windows-only line; only the two
  // Linux lines may be taken.
  std::ofstream(root_ / "quillvane" / "gamecontrollerdb.txt")
      << "# my pads\n\n"
      << kPadA << ",File Pad A,a:b0,b:b1,leftx:a0,lefty:a1,platform:Linux,\r\n"
      << kPadB << ",File Pad B,a:b0,b:b1,leftx:a0,lefty:a1,platform:Linux,\n"
      << "03000000cc5100001a2b000000000000,Windows Pad,a:b0,b:b1,platform:Windows,\n";
  // With XDG_CONFIG_HOME at root_, the player's file is root_/quillvane/gamecontrollerdb.txt.
  setenv("XDG_CONFIG_HOME", root_.string().c_str(), 1);
  const std::string env = std::string(kPadB) + ",Env Pad B,a:b2,b:b3,leftx:a0,lefty:a1,";
  setenv("SDL_GAMECONTROLLERCONFIG", env.c_str(), 1);

  // two of the file's lines are for this system, one line in the environment
  EXPECT_EQ(qvp::LoadControllerMappings(), 3);

  EXPECT_EQ(MappingName(kPadA), std::string(kPadA) + ",File Pad A");
  // The environment is read after the file, so its line for pad B replaces the file's.
  EXPECT_EQ(MappingName(kPadB), std::string(kPadB) + ",Env Pad B");
  EXPECT_EQ(MappingName("03000000cc5100001a2b000000000000"), "");
}

// The file SDL's own SDL_GAMECONTROLLERCONFIG_FILE names is read by the
// game as its own file is: only a regular file of at most a megabyte, so a
// FIFO or a device never holds the start up.
TEST_F(ControllerMappingTest, SdlsMappingsFileIsTakenOnlyAsABoundedRegularFile) {
  setenv("XDG_CONFIG_HOME", root_.string().c_str(), 1);
  unsetenv("SDL_GAMECONTROLLERCONFIG");
  const std::string line = std::string(kPadA) + ",SDL File Pad A,a:b0,b:b1,leftx:a0,lefty:a1,\n";
  const fs::path regular = root_ / "pads.txt", large = root_ / "large.txt", fifo = root_ / "pads.fifo";
  std::ofstream(regular) << line;
  // The first line is valid, but the million '#' characters push the file past a megabyte, so none
  // of it is taken.
  std::ofstream(large) << line << std::string(1u << 20, '#') << "\n";
  // Opening a FIFO for reading with no writer would block; the case shows the load returns
  // instead.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::string file;
    int taken;
  };
  // Only the regular file yields a mapping; the FIFO, a device, the oversized file and a directory
  // each give 0.
  for (const Case& c : {Case{regular.string(), 1}, Case{fifo.string(), 0}, Case{"/dev/zero", 0},
                        Case{large.string(), 0}, Case{root_.string(), 0}}) {
    SCOPED_TRACE(c.file);
    setenv("SDL_GAMECONTROLLERCONFIG_FILE", c.file.c_str(), 1);
    EXPECT_EQ(qvp::LoadControllerMappings(), c.taken);
  }
  // Pad A's mapping from the regular file survives the later cases, which add nothing.
  EXPECT_EQ(MappingName(kPadA), std::string(kPadA) + ",SDL File Pad A");
}

TEST_F(ControllerMappingTest, NoFileNoEnvironmentNothingTaken) {
  setenv("XDG_CONFIG_HOME", root_.string().c_str(), 1);
  unsetenv("SDL_GAMECONTROLLERCONFIG");
  EXPECT_EQ(qvp::LoadControllerMappings(), 0);
}

}  // namespace
