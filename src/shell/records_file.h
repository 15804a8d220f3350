// The records: a top-10 table for the main game and one for each practice
// row of the stage select, kept in a small text file (docs/records-format.md)
// beside the replays folder. Each entry names the movie of its game.
//
// The file is written so that it is always either the old table or the new
// one: a temporary file in the same folder, flushed and synced, renamed over
// the name, the folder synced; the version before is kept as records.bak.
// Copies of the game running at once take a lock, re-read the file and merge
// before they write, so no copy's entry is lost. A damaged file never stops
// the game: what is valid in it (and in the backup) is kept, and the file is
// moved aside as records.bad with one line on standard error.
#pragma once

#include "replay/movie_files.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace records {

inline constexpr int kFormatVersion = 1;
// Table 0 is the main game; tables 1..10 are the stage select's practice
// rows 0..9 (stage 1, stage 1's boss, stage 2, ...).
inline constexpr int kTableCount = 11;
inline constexpr int kTableRows = 10;
inline constexpr int kNameLength = 8;
inline constexpr int kMaxScore = 999999999;
// `reached` of a game that cleared what it played (the main game's ending,
// a practice row's boss).
inline constexpr int kReachedClear = 7;
inline constexpr size_t kMaxFileBytes = 1u << 20;
// The characters a name may hold, in the order the name entry offers them.
inline constexpr const char* kNameCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .-!?";

struct Entry {
  std::string name;    // 1..8 of kNameCharacters
  int score = 0;       // 0..kMaxScore
  int reached = 1;     // the stage reached (1..6), or kReachedClear
  int64_t when = 0;    // when the game ended, seconds since 1970 (UTC)
  std::string movie;   // the movie's file name in the replays folder, "" for none
  bool operator==(const Entry&) const = default;
};

struct Book {
  std::array<std::vector<Entry>, kTableCount> tables;
  std::string lastName;  // the name entered last, offered first next time
  bool operator==(const Book&) const = default;
};

// ---- the tables' rules ----

bool ValidName(const std::string& name);
bool ValidMovieName(const std::string& name);
// The table of a game started at `startStage` and `startTime` with the
// menu's `practiceTarget` (0 for the main game).
int TableOf(int startStage, int startTime, int practiceTarget);
// How far a game of `table` went, by StageNo at its end.
int ReachedOf(int table, int finalStage);
// True when `score` would enter `table`: above zero, and in the ten once it
// goes below every equal score already there.
bool MakesTable(const std::vector<Entry>& table, int score);
// Puts `entry` in its place: below every higher or equal score (an equal
// score goes below the older one), the table cut to ten. Its row, or -1
// when it made no table.
int Insert(std::vector<Entry>& table, const Entry& entry);

// The table's label ("MAIN GAME", "STAGE 1", "STAGE 1 BOSS", ...) and its
// name in the file ("main", "s1", "s1boss", ...).
const char* TableLabel(int table);
const char* TableKey(int table);
// "STAGE 3", "ALL CLEAR" or "CLEAR".
std::string ReachedText(int table, int reached);
// The entry's date, YYYY-MM-DD (UTC).
std::string DateText(int64_t when);

// Every non-empty table as text, for --scores: the table's label, then a
// line per entry (row, name, score, how far, date, movie).
std::string TablesText(const Book& book);

// ---- the file ----

std::string Encode(const Book& book);
// Reads the file's text. Every valid entry goes into `book` (each table cut
// to its ten best); false with the first problem when anything was not as
// the game writes it. A bad first line (another version, not this file)
// keeps nothing.
bool Decode(const std::string& text, Book& book, std::string& problem);

// $XDG_DATA_HOME/quillvane, or ~/.local/share/quillvane when XDG_DATA_HOME is
// unset or not absolute; "" with neither.
std::string DefaultFolder(const char* xdgDataHome, const char* home);

// Reads `folder`/records as the game's start does: missing, empty tables;
// damaged, the valid entries of it and of records.bak are kept, the file is
// moved aside as records.bad and a fresh one written from what was kept.
// Returns the line to say on standard error ("" when the file was fine).
std::string LoadFolder(const std::string& folder, Book& book);

// Writes a file's bytes so that the file is the old one or the new one.
// False with a reason.
using FileWriter = std::function<bool(const std::string& path, const std::vector<uint8_t>& bytes, std::string& reason)>;

// Adds `entry` to `table` in `folder`'s file: under the folder's lock, the
// file is read again and merged with `book` (another copy of the game may
// have written since), the entry put in its place and the whole written;
// the file before is kept as records.bak. `book` becomes the merged tables
// whatever the write does. Returns the entry's row, or -1 when it made no
// table; `problem` says why a write failed ("" when it did not).
int SaveEntry(const std::string& folder, Book& book, int table, const Entry& entry, const FileWriter& writer,
              std::string& problem);

// The writer the game uses: a temporary file, synced, renamed, the folder
// synced.
bool WriteAtomically(const std::string& path, const std::vector<uint8_t>& bytes, std::string& reason);

// Test aid: called at each step of WriteAtomically; false stops the write
// there as if the program had died (nothing cleaned up). nullptr: off.
using WriteStep = replay::WriteStep;
void SetWriteStepHook(std::function<bool(const std::string& path, WriteStep step)> hook);

// ---- the game's records ----

// Loads the records of `folder` (saying on standard error what was wrong with
// a damaged file); "" keeps no records: no name entry, no tables.
void KeepRecordsIn(const std::string& folder);
bool RecordsKept();
const std::string& RecordsFolder();
const Book& Records();
// Adds the entry to the table and writes the file; its row, or -1.
int AddRecord(int table, const Entry& entry);
// Why the last write failed, once: "" afterwards, and when it did not fail.
std::string TakeWriteProblem();
// Test aid: the writer the game's saves use (nullptr: WriteAtomically).
void SetFileWriter(FileWriter writer);

}  // namespace records
