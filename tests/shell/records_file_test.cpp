/*
 * Tests the records module: where a new entry lands in a table of at most ten, which table and
 * reached value a game maps to, the text format, how loading recovers from damaged files, and how
 * saving writes the file and its backup. Folder tests each get a fresh temporary directory and
 * clear the write-step hook before and after, so a stop set by one test cannot reach another's
 * writes. Saves go through a FileWriter callback, which tests replace to make a write fail, and a
 * step hook that can halt an atomic write after its temporary file is synced or after its rename.
 */
#include "shell/records_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using records::Book;
using records::Entry;

// reached is fixed at 3, so two entries built here differ only by name, score, when and movie,
// which is what the equality checks rely on.
Entry Made(const std::string& name, int score, int64_t when, const std::string& movie = "") {
  Entry e;
  e.name = name;
  e.score = score;
  e.reached = 3;
  e.when = when;
  e.movie = movie;
  return e;
}

// A throw-away data folder, removed afterwards.
class RecordsFolderTest : public ::testing::Test {
 protected:
  // The folder is named after the running test, and it is emptied first so files left by an
  // earlier run of the same test cannot leak in.
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("qv-records-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    // Cleared so every write in the test goes through unless the test installs its own hook.
    records::SetWriteStepHook(nullptr);
  }
  void TearDown() override {
    records::SetWriteStepHook(nullptr);
    fs::remove_all(folder_);
  }

  std::string Folder() const { return folder_.string(); }
  std::string PathOf(const char* name) const { return (folder_ / name).string(); }
  // Binary mode writes the string byte for byte, so NULs, random bytes and newlines reach the file
  // unchanged.
  void WriteText(const char* name, const std::string& text) const {
    std::ofstream out(folder_ / name, std::ios::binary);
    out << text;
  }
  std::string ReadText(const char* name) const {
    std::ifstream in(folder_ / name, std::ios::binary);
    // Reads the whole file; if it cannot be opened, the stream fails and the result is an empty
    // string.
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  fs::path folder_;
};

// ---- table order and ties ----

struct OrderCase {
  const char* name;
  std::vector<std::pair<int, int64_t>> table;  // score, when: the table as it is
  std::pair<int, int64_t> added;
  int row;  // where it goes, -1 for no table
};

class TableOrderTest : public ::testing::TestWithParam<OrderCase> {};

// Fills the table with entries named OLD0, OLD1 and so on. It then checks that MakesTable agrees
// with whether Insert places the entry, and that Insert returns the expected row.
TEST_P(TableOrderTest, AnEntryGoesBelowEveryHigherOrEqualScore) {
  const OrderCase& c = GetParam();
  std::vector<Entry> table;
  for (size_t i = 0; i < c.table.size(); ++i)
    table.push_back(Made("OLD" + std::to_string(i), c.table[i].first, c.table[i].second));
  const std::vector<Entry> before = table;

  EXPECT_EQ(records::MakesTable(table, c.added.first), c.row >= 0);
  const Entry added = Made("NEW", c.added.first, c.added.second);
  EXPECT_EQ(records::Insert(table, added), c.row);

  // Insert never lets a table grow past ten rows.
  ASSERT_LE(table.size(), 10u);
  for (size_t i = 1; i < table.size(); ++i) EXPECT_GE(table[i - 1].score, table[i].score) << i;
  if (c.row >= 0) {
    EXPECT_EQ(table[static_cast<size_t>(c.row)], added);
    // Everything else keeps its order around it.
    std::vector<Entry> others = table;
    others.erase(others.begin() + c.row);
    std::vector<Entry> kept = before;
    // When a full table takes a new entry, only the former tenth drops out, so the other rows must
    // equal the old table without its last row.
    if (kept.size() == 10) kept.pop_back();  // the tenth drops out
    EXPECT_EQ(others, kept);
  } else {
    // A refused entry leaves the table exactly as it was.
    EXPECT_EQ(table, before);
  }
}

// TenOf(1000) gives scores 10000 down to 1000 in steps of 1000, with times 100 to 109, so the
// tenth row holds exactly `lowest`.
std::vector<std::pair<int, int64_t>> TenOf(int lowest) {
  std::vector<std::pair<int, int64_t>> t;
  for (int i = 0; i < 10; ++i) t.push_back({lowest + 1000 * (9 - i), 100 + i});
  return t;
}

// Ties go by time: an equal score goes below equal scores that are older or the same age, and
// above a newer one. Tying the tenth row would place the entry eleventh, so it makes no table.
INSTANTIATE_TEST_SUITE_P(
    Records, TableOrderTest,
    ::testing::Values(OrderCase{"IntoAnEmptyTable", {}, {500, 10}, 0},
                      OrderCase{"AboveEveryone", {{300, 1}, {200, 2}}, {301, 9}, 0},
                      OrderCase{"BetweenTwo", {{300, 1}, {200, 2}}, {250, 9}, 1},
                      OrderCase{"EqualScoreGoesBelowTheOlder", {{300, 1}, {200, 2}}, {300, 9}, 1},
                      OrderCase{"EqualScoreAndTimeStillGoesBelow", {{300, 5}, {300, 5}}, {300, 5}, 2},
                      OrderCase{"EqualScoreOlderThanTheOneThereGoesAbove", {{300, 50}}, {300, 9}, 0},
                      OrderCase{"LastPlaceOfAFullTable", TenOf(1000), {1001, 999}, 9},
                      OrderCase{"TyingTheTenthMakesNoTable", TenOf(1000), {1000, 999}, -1},
                      OrderCase{"BelowTheTenthMakesNoTable", TenOf(1000), {999, 999}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RecordsTables, AGameGoesToTheTableOfHowTheMenuStartedIt) {
  EXPECT_FALSE(records::MakesTable({}, 0));  // a game that scored nothing enters no table
  EXPECT_TRUE(records::MakesTable({}, 1));
  EXPECT_EQ(records::TableOf(1, 0, 0), 0);
  EXPECT_EQ(records::TableOf(1, -60, 20001), 1);
  EXPECT_EQ(records::TableOf(1, 6540, 20001), 2);
  EXPECT_EQ(records::TableOf(3, -60, 40001), 5);
  EXPECT_EQ(records::TableOf(5, 5000, 60001), 10);
  // ReachedOf(0, n) gives n at 4 and kReachedClear at 7.
  EXPECT_EQ(records::ReachedOf(0, 4), 4);
  EXPECT_EQ(records::ReachedOf(0, 7), records::kReachedClear);
  EXPECT_EQ(records::ReachedOf(2, 1), 1);                         // stage 1's boss, not beaten
  EXPECT_EQ(records::ReachedOf(2, 2), records::kReachedClear);    // handed over to stage 2
}

// ---- the file ----

Book Sample() {
  // Covers a movie name, a name with a space and punctuation, a second table (10), a cleared entry
  // and lastName, so a round trip exercises each field.
  Book b;
  b.lastName = "ACE";
  b.tables[0] = {Made("ACE", 123400, 1700000000, "quillvane-20231114-221320.qvm"), Made("B .-!?", 500, 1700000100)};
  b.tables[10] = {Made("Z9", 77, 1700000200)};
  b.tables[10][0].reached = records::kReachedClear;
  return b;
}

TEST(RecordsFile, WhatIsWrittenReadsBackTheSame) {
  const Book b = Sample();
  Book read;
  std::string problem;
  ASSERT_TRUE(records::Decode(records::Encode(b), read, problem)) << problem;
  EXPECT_EQ(read, b);
  // The header is the 20-character line "quillvane-records 1\n".
  EXPECT_EQ(records::Encode(b).substr(0, 20), "quillvane-records 1\n");
}

// One well-formed main-table line; cases append these after the header to give files with a known
// number of good entries.
std::string ValidLine(const std::string& name, int score) {
  return "entry table=main score=" + std::to_string(score) + " reached=2 when=1700000000 movie=- name=\"" + name +
         "\"\n";
}

struct BadCase {
  const char* name;
  std::string text;     // "" with `bytes` for a file of that many random bytes
  size_t bytes;
  bool goodBackup;      // a records.bak with one entry ("BAK", 999)
  size_t kept;          // entries kept after loading
};

class BadRecordsFileTest : public RecordsFolderTest, public ::testing::WithParamInterface<BadCase> {};

// Each case writes a damaged records file and loads the folder. It expects a one-line message
// naming records.bad, the expected number of kept entries, and the damaged file moved aside byte
// for byte. A second load must be silent and give the same book, so the loader must have rewritten
// records with what it kept.
TEST_P(BadRecordsFileTest, ValidEntriesAreKeptAndTheFileMovedAside) {
  const BadCase& c = GetParam();
  std::string text = c.text;
  if (c.bytes > 0) {
    // The fixed seed 7 makes the random file identical on every run.
    std::mt19937 random(7);
    text.resize(c.bytes);
    for (char& ch : text) ch = static_cast<char>(random());
  }
  WriteText("records", text);
  // In the backup cases, an unreadable main file still yields the backup's one entry.
  if (c.goodBackup) WriteText("records.bak", "quillvane-records 1\n" + ValidLine("BAK", 999));

  Book book;
  const std::string said = records::LoadFolder(Folder(), book);

  EXPECT_FALSE(said.empty());
  EXPECT_EQ(said.find('\n'), std::string::npos) << said;
  EXPECT_NE(said.find("records.bad"), std::string::npos) << said;
  size_t kept = 0;
  for (const auto& rows : book.tables) kept += rows.size();
  EXPECT_EQ(kept, c.kept) << said;
  if (c.goodBackup) {
    // The backup's entry ends up as the last row of the main table.
    EXPECT_EQ(book.tables[0].back().name, "BAK");
  }
  // The damaged file is aside, whole; the file now is what was kept, clean.
  EXPECT_EQ(ReadText("records.bad"), text);
  Book again;
  EXPECT_EQ(records::LoadFolder(Folder(), again), "");
  EXPECT_EQ(again, book);
}

const std::string kHead = "quillvane-records 1\n";

// A single bad line is dropped while its good neighbour stays (kept 1). An unknown version or
// foreign header yields nothing unless a backup exists. Eleven lines for one table keep ten. 2u <<
// 20 is 2 MiB.
INSTANTIATE_TEST_SUITE_P(
    Records, BadRecordsFileTest,
    ::testing::Values(
        BadCase{"RandomBytes", "", 4096, false, 0},
        BadCase{"RandomBytesWithABackup", "", 4096, true, 1},
        BadCase{"OverOneMegabyte", "", 2u << 20, false, 0},
        BadCase{"OverOneMegabyteWithABackup", "", 2u << 20, true, 1},
        BadCase{"ControlCharacterInAName", kHead + ValidLine("GOOD", 5) + ValidLine("EV\x07L", 9), 0, false, 1},
        BadCase{"NulInAName", kHead + ValidLine(std::string("A\0B", 3), 9) + ValidLine("GOOD", 5), 0, false, 1},
        BadCase{"ALowerCaseName", kHead + ValidLine("good", 5) + ValidLine("GOOD", 5), 0, false, 1},
        BadCase{"ANameTooLong", kHead + ValidLine("NINECHARS", 5) + ValidLine("GOOD", 5), 0, false, 1},
        BadCase{"ScoreOutOfRange", kHead + ValidLine("BIG", 1000000000) + ValidLine("GOOD", 5), 0, false, 1},
        BadCase{"NegativeScore",
                kHead + "entry table=main score=-5 reached=2 when=1 movie=- name=\"NEG\"\n" + ValidLine("GOOD", 5), 0,
                false, 1},
        BadCase{"UnknownVersion", "quillvane-records 2\n" + ValidLine("GOOD", 5), 0, false, 0},
        BadCase{"UnknownVersionWithABackup", "quillvane-records 2\n" + ValidLine("GOOD", 5), 0, true, 1},
        BadCase{"DuplicatedField",
                kHead + "entry table=main score=5 score=6 reached=2 when=1 movie=- name=\"TWO\"\n" +
                    ValidLine("GOOD", 5),
                0, false, 1},
        BadCase{"MissingField", kHead + "entry table=main score=5 reached=2 movie=- name=\"NOWHEN\"\n" +
                                    ValidLine("GOOD", 5),
                0, false, 1},
        BadCase{"AMovieOutsideTheFolder",
                kHead + "entry table=main score=5 reached=2 when=1 movie=../../x.qvm name=\"OUT\"\n" +
                    ValidLine("GOOD", 5),
                0, false, 1},
        BadCase{"EndsInsideALine", kHead + ValidLine("GOOD", 5) + "entry table=main score=7 reac", 0, false, 1},
        BadCase{"ElevenInATable",
                [] {
                  // Eleven main-table entries scoring 100 to 110, one more than a table holds.
                  std::string t = kHead;
                  for (int i = 0; i < 11; ++i) t += ValidLine("N" + std::to_string(i), 100 + i);
                  return t;
                }(),
                0, false, 10},
        BadCase{"NotARecordsFile", "hello\n", 0, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The book starts full, so the test also shows a missing file clears it rather than leaving old
// rows; no records.bad is created.
TEST_F(RecordsFolderTest, AMissingFileIsEmptyTablesAndNothingSaid) {
  Book book = Sample();
  EXPECT_EQ(records::LoadFolder(Folder(), book), "");
  EXPECT_EQ(book, Book{});
  EXPECT_FALSE(fs::exists(PathOf("records.bad")));
}

// A plain open of a FIFO would block until a writer appears; the load must return instead and
// treat the file as bad.
TEST_F(RecordsFolderTest, AFifoIsNotWaitedOn) {
  ASSERT_EQ(mkfifo(PathOf("records").c_str(), 0644), 0);
  Book book;
  const std::string said = records::LoadFolder(Folder(), book);
  EXPECT_NE(said.find("records.bad"), std::string::npos) << said;
  EXPECT_EQ(book, Book{});
}

// ---- writing ----

TEST_F(RecordsFolderTest, ASaveKeepsThePreviousFileAsTheBackup) {
  Book book;
  std::string problem;
  // The first save creates records; the second must copy that file to records.bak before replacing
  // it.
  records::SaveEntry(Folder(), book, 0, Made("ONE", 100, 1), records::WriteAtomically, problem);
  const std::string first = ReadText("records");
  // SaveEntry returns the row taken: 0 here, since 200 outranks 100.
  EXPECT_EQ(records::SaveEntry(Folder(), book, 0, Made("TWO", 200, 2), records::WriteAtomically, problem), 0);
  EXPECT_EQ(problem, "");
  EXPECT_EQ(ReadText("records.bak"), first);
  Book read;
  EXPECT_EQ(records::LoadFolder(Folder(), read), "");
  EXPECT_EQ(read, book);
  // lastName follows the most recent saved name.
  EXPECT_EQ(read.lastName, "TWO");
  ASSERT_EQ(read.tables[0].size(), 2u);
}

TEST_F(RecordsFolderTest, AFailingWriterLeavesTheOldFileWhole) {
  Book book;
  std::string problem;
  records::SaveEntry(Folder(), book, 0, Made("ONE", 100, 1), records::WriteAtomically, problem);
  const std::string old = ReadText("records");
  int calls = 0;
  // Stands in for a full disk: it counts its calls and reports a reason, which SaveEntry passes
  // back through problem.
  const records::FileWriter full = [&calls](const std::string&, const std::vector<uint8_t>&, std::string& reason) {
    ++calls;
    reason = "No space left on device";
    return false;
  };

  records::SaveEntry(Folder(), book, 0, Made("TWO", 200, 2), full, problem);

  EXPECT_EQ(calls, 1);
  EXPECT_EQ(problem, "No space left on device");
  EXPECT_EQ(ReadText("records"), old);
  EXPECT_EQ(book.tables[0].size(), 2u);  // the game goes on with it
}

struct StopCase {
  const char* name;
  const char* file;  // the file whose write stops
  records::WriteStep step;
  bool newTable;     // the table read afterwards is the new one
};

class StoppedWriteTest : public RecordsFolderTest, public ::testing::WithParamInterface<StopCase> {};

// Two earlier saves make both records and records.bak exist, so each stopped step has an old file
// to leave behind.
TEST_P(StoppedWriteTest, LeavesTheOldTableOrTheNewOne) {
  const StopCase& c = GetParam();
  Book book;
  std::string problem;
  records::SaveEntry(Folder(), book, 0, Made("ONE", 100, 1), records::WriteAtomically, problem);
  records::SaveEntry(Folder(), book, 3, Made("TWO", 50, 2), records::WriteAtomically, problem);
  Book old;
  ASSERT_EQ(records::LoadFolder(Folder(), old), "");
  const std::string target = PathOf(c.file);
  records::SetWriteStepHook([&](const std::string& path, records::WriteStep step) {
    // The hook returns false only for the chosen file at the chosen step, halting that write;
    // every other step proceeds.
    return !(path == target && step == c.step);
  });

  // The expected new book is built by hand from the state before the stopped save.
  Book wanted = book;
  records::SaveEntry(Folder(), book, 0, Made("NEW", 300, 3), records::WriteAtomically, problem);
  records::SetWriteStepHook(nullptr);
  EXPECT_NE(problem, "");
  records::Insert(wanted.tables[0], Made("NEW", 300, 3));
  wanted.lastName = "NEW";

  Book read;
  EXPECT_EQ(records::LoadFolder(Folder(), read), "");
  // Only a stop after records itself was renamed leaves the new table; stops during the backup or
  // before the rename leave the old one, and none counts as damage.
  EXPECT_EQ(read, c.newTable ? wanted : old);
  EXPECT_FALSE(fs::exists(PathOf("records.bad")));
  // The next save goes through and clears what the stopped one left.
  records::SaveEntry(Folder(), read, 0, Made("NEXT", 1, 4), records::WriteAtomically, problem);
  EXPECT_EQ(problem, "");
  // Leftover temporary files start with '.', and the next successful save must have removed them.
  for (const auto& e : fs::directory_iterator(Folder()))
    EXPECT_NE(e.path().filename().string()[0], '.') << e.path();
}

INSTANTIATE_TEST_SUITE_P(
    Records, StoppedWriteTest,
    ::testing::Values(StopCase{"BackupTemporaryFile", "records.bak", records::WriteStep::TempFileSynced, false},
                      StopCase{"BackupRenamed", "records.bak", records::WriteStep::Renamed, false},
                      StopCase{"TemporaryFile", "records", records::WriteStep::TempFileSynced, false},
                      StopCase{"Renamed", "records", records::WriteStep::Renamed, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecordsFolderTest, AnEntryWrittenByAnotherCopyMeanwhileIsKept) {
  // Neither book knows the other's entry, so the second save must merge what is on disk. The
  // second in-memory book must also end up equal to the file.
  Book first, second;  // two copies of the game, both started with no records
  std::string problem;
  records::SaveEntry(Folder(), first, 0, Made("FIRST", 100, 1), records::WriteAtomically, problem);
  records::SaveEntry(Folder(), second, 0, Made("SECOND", 200, 2), records::WriteAtomically, problem);
  Book read;
  EXPECT_EQ(records::LoadFolder(Folder(), read), "");
  ASSERT_EQ(read.tables[0].size(), 2u);
  EXPECT_EQ(read.tables[0][0].name, "SECOND");
  EXPECT_EQ(read.tables[0][1].name, "FIRST");
  EXPECT_EQ(read, second);
}

// Two threads each save five entries into one folder at once; all ten must survive, so no save may
// overwrite an entry another save wrote.
TEST_F(RecordsFolderTest, TwoWritersAtOnceLoseNoEntry) {
  constexpr int kEach = 5;
  auto writer = [this](int copy) {
    Book book;
    std::string problem;
    for (int i = 0; i < kEach; ++i) {
      // Scores 1000–1004 and 2000–2004 are all distinct, and the ten of them exactly fill one
      // table.
      const int score = 1000 * (copy + 1) + i;
      records::SaveEntry(Folder(), book, 0, Made("C" + std::to_string(copy), score, i), records::WriteAtomically,
                         problem);
      EXPECT_EQ(problem, "");
    }
  };
  std::thread a(writer, 0), b(writer, 1);
  a.join();
  b.join();
  Book read;
  EXPECT_EQ(records::LoadFolder(Folder(), read), "");
  ASSERT_EQ(read.tables[0].size(), 2u * kEach);
  for (int copy = 0; copy < 2; ++copy)
    for (int i = 0; i < kEach; ++i)
      EXPECT_NE(std::find(read.tables[0].begin(), read.tables[0].end(),
                          Made("C" + std::to_string(copy), 1000 * (copy + 1) + i, i)),
                read.tables[0].end())
          << copy << " " << i;
}

// An absolute XDG data path is used as given; a null or relative one falls back to the home
// folder's .local/share; with neither, the result is an empty string.
TEST(RecordsFolder, FollowsXdgDataHome) {
  EXPECT_EQ(records::DefaultFolder("/d", "/home/u"), "/d/quillvane");
  EXPECT_EQ(records::DefaultFolder(nullptr, "/home/u"), "/home/u/.local/share/quillvane");
  EXPECT_EQ(records::DefaultFolder("relative", "/home/u"), "/home/u/.local/share/quillvane");
  EXPECT_EQ(records::DefaultFolder(nullptr, nullptr), "");
}

// Headings appear only for tables that have rows, each row is numbered like " 1. ", and a cleared
// entry shows CLEAR. An empty book gives an empty string.
TEST(RecordsText, ScoresPrintsEveryNonEmptyTable) {
  const std::string text = records::TablesText(Sample());
  EXPECT_NE(text.find("MAIN GAME\n 1. ACE"), std::string::npos) << text;
  EXPECT_NE(text.find("STAGE 5 BOSS\n 1. Z9"), std::string::npos) << text;
  EXPECT_NE(text.find("CLEAR"), std::string::npos) << text;
  EXPECT_EQ(text.find("STAGE 1\n"), std::string::npos) << text;
  EXPECT_EQ(records::TablesText(Book{}), "");
}

}  // namespace
