#include "shell/records_screens.h"

#include <filesystem>
#include <string>
#include <vector>

#include "replay/game_movie.h"
#include "replay/movie_files.h"
#include "shell/game_loop.h"
#include "shell/records_file.h"
#include "shell/shown_screen.h"
#include "shell/title_screen.h"
#include "shell_test_support.h"

namespace {

namespace fs = std::filesystem;
using shelltest::DrawnText;
using shelltest::Hold;
using shelltest::Script;

const int Z = PAD_BUTTON1;
const int X = PAD_BUTTON2;
const int U = PAD_UP;
const int D = PAD_DOWN;
const int L = PAD_LEFT;
const int R = PAD_RIGHT;

// Shell tests with the records kept in a throw-away folder.
class RecordsScreenTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    folder_ = fs::temp_directory_path() / ("qv-records-screens-" + std::string(::testing::UnitTest::GetInstance()
                                                                                     ->current_test_info()
                                                                                     ->name()));
    fs::remove_all(folder_);
    records::KeepRecordsIn(folder_.string());
  }
  void TearDown() override {
    records::SetFileWriter(nullptr);
    records::KeepRecordsIn("");
    fs::remove_all(folder_);
    ShellTest::TearDown();
  }
  std::string Folder() const { return folder_.string(); }

  // Texts drawn that contain `part`.
  static size_t Drawn(const std::string& part) {
    size_t n = 0;
    for (const std::string& line : headless::CallLog())
      if (DrawnText(line).find(part) != std::string::npos) ++n;
    return n;
  }

 private:
  fs::path folder_;
};

// Each pad value for one poll with a release after it, then the window closes.
std::vector<Hold> Presses(const std::vector<int>& pads) {
  std::vector<Hold> steps = {{1, 0}};
  for (int pad : pads) {
    steps.push_back({1, pad});
    steps.push_back({1, 0});
  }
  steps.push_back({1, 0, {}, true});
  return steps;
}

struct NameCase {
  const char* name;
  const char* offered;
  std::vector<int> presses;
  const char* entered;
};

class NameEntryTest : public RecordsScreenTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(NameEntryTest, KeysMakeTheName) {
  const NameCase& c = GetParam();
  Script(Presses(c.presses));
  EXPECT_EQ(EnterName(c.offered), c.entered);
  EXPECT_EQ(ProgramEnd, std::string(c.entered).empty() ? PROGRAM_WINDOW_CLOSED : PROGRAM_RUNNING);
}

// The grid, seven to a row: A-G, H-N, O-U, V-Z 0 1, 2-8, 9 space . - ! ? END.
INSTANTIATE_TEST_SUITE_P(
    Records, NameEntryTest,
    ::testing::Values(NameCase{"OneZConfirmsTheOfferedName", "ACE", {Z}, "ACE"},
                      NameCase{"DeletedAndRetyped", "ACE", {X, X, X, D, Z, U, Z}, "G"},
                      NameCase{"DeletingAnEmptyNameDoesNothing", "A", {X, X, L, Z, R, Z}, "?"},
                      NameCase{"ZOnTheEndMarkWithNoNameDoesNothing", "A", {X, Z, L, L, Z, R, R, Z}, "!"},
                      NameCase{"NoNameOfferedStartsOnA", "", {Z, R, Z, L, L, Z, U, Z}, "ABG"},
                      NameCase{"AFullNameLeavesOnlyConfirming", "", {Z, Z, Z, Z, Z, Z, Z, Z, Z}, "AAAAAAAA"},
                      NameCase{"ANinthCharacterIsNotTaken", "ABCDEFGH", {L, Z, R, Z}, "ABCDEFGH"},
                      NameCase{"SpaceAndMarks", "", {U, Z, R, Z, R, Z, R, R, R, R, Z}, "9 ."},
                      NameCase{"UpAndDownWrap", "", {U, D, D, Z, U, U, L, Z}, "H"},
                      NameCase{"NoConfirmNoName", "ACE", {L, R}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecordsScreenTest, ZHeldFromTheScoreScreenMustBeLetGoFirst) {
  Script({{30, Z}, {1, 0}, {1, Z}, {1, 0, {}, true}});
  EXPECT_EQ(EnterName("ACE"), "ACE");
  EXPECT_EQ(headless::PollCount(), 32);
}

TEST_F(RecordsScreenTest, EscapeStepsBackOnceLetGoWithNoName) {
  Script({{2, 0}, {3, 0, {KEY_ESCAPE}}, {1, 0}, {1, Z}, {1, 0, {}, true}});
  EXPECT_EQ(EnterName("ACE"), "");
  EXPECT_EQ(ProgramEnd, PROGRAM_RUNNING);
  EXPECT_EQ(headless::PollCount(), 6);  // left at the first poll with Escape up
}

TEST_F(RecordsScreenTest, TheEnteredScoreIsSavedShownAndItsNameOfferedNextTime) {
  Score = 4321;
  Script(Presses({X, X, X, X, X, X, L, Z, R, Z, Z}));  // "PLAYER" deleted, "?" entered; Z leaves the table
  EnterRecord(0, 4321, 2);
  EXPECT_EQ(ProgramEnd, PROGRAM_RUNNING);
  EXPECT_GE(Drawn("RECORDS"), 1u);
  records::Book saved;
  EXPECT_EQ(records::LoadFolder(Folder(), saved), "");
  ASSERT_EQ(saved.tables[0].size(), 1u);
  EXPECT_EQ(saved.tables[0][0].name, "?");
  EXPECT_EQ(saved.tables[0][0].score, 4321);
  EXPECT_EQ(saved.tables[0][0].reached, 2);
  EXPECT_EQ(saved.lastName, "?");

  // The next entry offers "?": one Z takes it, one more leaves the table.
  Restart(kNoMedia);
  Script(Presses({Z, Z}));
  EnterRecord(0, 100, 1);
  EXPECT_EQ(records::Records().tables[0].size(), 2u);
  EXPECT_EQ(records::Records().tables[0][1].name, "?");
}

TEST_F(RecordsScreenTest, AFailedWriteIsSaidOnceOnTheTableAndTheGameGoesOn) {
  records::SetFileWriter([](const std::string&, const std::vector<uint8_t>&, std::string& reason) {
    reason = "Read-only file system";
    return false;
  });
  Score = 900;
  Script(Presses({Z, Z}));
  EnterRecord(3, 900, 2);
  EXPECT_GE(Drawn("NOT SAVED: Read-only file system"), 1u);
  EXPECT_FALSE(fs::exists(Folder() + "/records"));
  ASSERT_EQ(records::Records().tables[3].size(), 1u);

  Restart(kNoMedia);
  Script(Presses({X}));
  ShowRecordTables();
  EXPECT_GE(Drawn("RECORDS"), 1u);
  EXPECT_EQ(Drawn("NOT SAVED"), 0u);
}

TEST_F(RecordsScreenTest, LeftAndRightSwitchTables) {
  Script(Presses({R, R, L, L, L, X}));
  ShowRecordTables();
  std::vector<std::string> shown;
  for (const std::string& line : headless::CallLog()) {
    const std::string text = DrawnText(line);
    if (text.rfind("<  ", 0) == 0 && (shown.empty() || shown.back() != text)) shown.push_back(text);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"<  MAIN GAME  >", "<  STAGE 1  >", "<  STAGE 1 BOSS  >",
                                             "<  STAGE 1  >", "<  MAIN GAME  >", "<  STAGE 5 BOSS  >"}));
}

// ---- watching a record's movie ----

// A short game ended from the pause screen, its movie kept under the
// records' replays folder as `name`.
replay::Movie KeepShortGame(const std::string& folder, const std::string& name) {
  StageNo = 1;
  StageTime = 0;
  PracticeTarget = 0;
  Script({{100, 0}, {3, 0, {KEY_SPACE}}, {20, 0}, {1, 0, {KEY_RETURN}}, {1, 0}});
  RunGame();
  const replay::Movie movie = replay::LastMovie();
  fs::create_directories(folder + "/replays");
  std::string reason;
  EXPECT_TRUE(replay::WriteFileAtomically(folder + "/replays/" + name, replay::EncodeMovie(movie), reason)) << reason;
  return movie;
}

TEST_F(RecordsScreenTest, ZOnARecordWatchesItsMovieAndEscapeStepsBackToTheTables) {
  const replay::Movie movie = KeepShortGame(Folder(), "quillvane-20261214-000000.qvm");
  records::Entry entry{"ACE", 5000, 1, 1797000000, "quillvane-20261214-000000.qvm"};
  records::AddRecord(0, entry);

  // From the title's X: the tables, Z on the first row, the whole movie
  // watched, then the tables again, and X back to the title.
  std::vector<Screen> seen;
  Restart(kNoMedia);
  Script({{50, 0}, {1, 0}, {1, X}, {2, 0}, {1, Z}, {400, 0}, {1, X}, {2, 0}, {1, Z}},
         [&](int, headless::InputState&) { seen.push_back(ShownScreen); });
  ShowTitle();
  EXPECT_EQ(ProgramEnd, PROGRAM_RUNNING);
  EXPECT_TRUE(replay::LastPlayback().played);
  EXPECT_FALSE(replay::LastPlayback().diverged) << replay::LastPlayback().what;
  EXPECT_EQ(replay::LastPlayback().frames, static_cast<int>(movie.frames));  // to its end
  // Title, tables, the movie's game (and its pause), the tables, the title.
  std::vector<Screen> screens;
  for (Screen s : seen)
    if (screens.empty() || screens.back() != s) screens.push_back(s);
  EXPECT_EQ(screens, (std::vector<Screen>{Screen::Title, Screen::Records, Screen::Game, Screen::Pause,
                                          Screen::Records, Screen::Title}));

  // Escape during the movie leaves it for the tables, not the program;
  // held on, it does not step back a second time.
  Restart(kNoMedia);
  seen.clear();
  Script({{50, 0}, {1, 0}, {1, X}, {2, 0}, {1, Z}, {30, 0}, {5, 0, {KEY_ESCAPE}}, {3, 0}, {1, X}, {2, 0}, {1, Z}},
         [&](int, headless::InputState&) { seen.push_back(ShownScreen); });
  testing::internal::CaptureStderr();
  ShowTitle();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");  // leaving is no desync
  EXPECT_TRUE(replay::LastPlayback().left);
  EXPECT_FALSE(replay::LastPlayback().diverged) << replay::LastPlayback().what;
  EXPECT_EQ(ProgramEnd, PROGRAM_RUNNING);
  screens.clear();
  for (Screen s : seen)
    if (screens.empty() || screens.back() != s) screens.push_back(s);
  EXPECT_EQ(screens,
            (std::vector<Screen>{Screen::Title, Screen::Records, Screen::Game, Screen::Records, Screen::Title}));
}

// ---- the title's X ----

struct TitleCase {
  const char* name;
  bool kept;               // records kept
  std::vector<Hold> input; // from the title's first poll
  int recordsPolls;        // polls on the tables
  int titlePolls;          // polls on the title
};

class TitleRecordsTest : public RecordsScreenTest, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(TitleRecordsTest, XOpensTheTablesAndTheyStepBackToTheTitle) {
  const TitleCase& c = GetParam();
  if (!c.kept) records::KeepRecordsIn("");
  std::vector<Screen> seen;
  Script(c.input, [&seen](int, headless::InputState&) { seen.push_back(ShownScreen); });
  ShowTitle();
  EXPECT_EQ(ProgramEnd, PROGRAM_RUNNING);
  EXPECT_EQ(ShownScreen, Screen::Title);
  int onRecords = 0, onTitle = 0;
  for (Screen s : seen) (s == Screen::Records ? onRecords : onTitle) += 1;
  EXPECT_EQ(onRecords, c.recordsPolls);
  EXPECT_EQ(onTitle, c.titlePolls);
  EXPECT_EQ(Drawn("X:RECORDS") > 0, c.kept);
}

INSTANTIATE_TEST_SUITE_P(
    Records, TitleRecordsTest,
    ::testing::Values(
        // The fade takes 50 polls; X held from before must be let go first.
        TitleCase{"BackWithEscape", true, {{50, X}, {1, 0}, {1, X}, {2, 0}, {2, 0, {KEY_ESCAPE}}, {1, 0}, {3, 0}, {1, Z}},
                  5, 52 + 4},
        TitleCase{"BackWithXWhichMustBeLetGoBeforeItOpensThemAgain", true,
                  {{50, 0}, {1, 0}, {1, X}, {1, 0}, {2, X}, {2, 0}, {1, Z}}, 2, 52 + 4},
        TitleCase{"WithoutRecordsXDoesNothing", false, {{50, 0}, {1, 0}, {3, X}, {1, Z}}, 0, 55}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
