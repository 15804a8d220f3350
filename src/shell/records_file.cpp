/*
 * Keeps the score tables in memory and in a line-based text file under a folder. Decode and Encode
 * turn the file's text to and from a Book, with SplitFields and ParseEntry checking each entry
 * line field by field. LoadFolder salvages a damaged file by merging it with records.bak before
 * moving it aside. SaveEntry, under a flock on records.lock, rereads the file, merges it with the
 * caller's book, inserts the new entry and writes the old text as records.bak before the new one.
 * The folder, the kept Book, the last write problem and the writer live in file-level state that
 * KeepRecordsIn sets and AddRecord updates.
 */
#include "shell/records_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "replay/game_movie.h"
#include "replay/movie_files.h"

namespace records {

namespace fs = std::filesystem;

namespace {

// The first line is this text followed directly by kFormatVersion, e.g. "quillvane-records 1" for
// version 1.
constexpr const char* kHeader = "quillvane-records ";
// Indexed by table number; these keys are what the file stores, so their order ties each stored
// entry to its table, and reordering them would move stored entries between tables.
constexpr const char* kKeys[kTableCount] = {"main",   "s1", "s1boss", "s2", "s2boss", "s3",
                                            "s3boss", "s4", "s4boss", "s5", "s5boss"};
// Indexed like kKeys; shown by TableLabel and as the section headings of TablesText.
constexpr const char* kLabels[kTableCount] = {
    "MAIN GAME", "STAGE 1", "STAGE 1 BOSS", "STAGE 2", "STAGE 2 BOSS", "STAGE 3",
    "STAGE 3 BOSS", "STAGE 4", "STAGE 4 BOSS", "STAGE 5", "STAGE 5 BOSS"};

// Better first: the higher score, then the older game.
bool Before(const Entry& a, const Entry& b) {
  // A strict weak order: two entries with the same score and the same time are equivalent, so
  // stable_sort keeps their order and upper_bound in Insert places a new one after them.
  return a.score != b.score ? a.score > b.score : a.when < b.when;
}

// Rejects empty text, text longer than maxDigits and any sign or space, so a value passing with 9
// or 12 digits always fits std::stoll without throwing.
bool AllDigits(const std::string& s, size_t maxDigits) {
  if (s.empty() || s.size() > maxDigits) return false;
  return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// One "entry" line's fields, key=value separated by single spaces; the
// name's value is quoted (it may hold spaces) and holds no quote itself.
bool SplitFields(const std::string& rest, std::vector<std::pair<std::string, std::string>>& fields,
                 std::string& problem) {
  // Walks `rest` one key=value at a time; e.g. `table=s1 score=120 name="AB CD"` yields (table,
  // s1), (score, 120) and (name", AB CD).
  size_t at = 0;
  while (at < rest.size()) {
    const size_t eq = rest.find('=', at);
    // eq == at means an empty key, as in `=5` at the start or right after a separating space.
    if (eq == std::string::npos || eq == at) {
      problem = "a field without a name";
      return false;
    }
    std::string key = rest.substr(at, eq - at);
    // A space in the key means a word without '=' came first, as `foo` in `foo bar=2`; a quote in
    // it means a quote came before the '='.
    if (key.find(' ') != std::string::npos || key.find('"') != std::string::npos) {
      problem = "a field without a value";
      return false;
    }
    size_t end;
    std::string value;
    // A quoted value runs to the next quote, so it may hold spaces but never a quote.
    if (eq + 1 < rest.size() && rest[eq + 1] == '"') {
      const size_t close = rest.find('"', eq + 2);
      if (close == std::string::npos) {
        problem = "an unclosed quote";
        return false;
      }
      value = rest.substr(eq + 2, close - eq - 2);
      end = close + 1;
      // Marking the key lets ParseEntry tell a quoted name from an unquoted one and refuse a
      // quoted value for any other field: `score="5"` becomes the unknown key `score"`.
      key += '"';  // a quoted value is only right for the name
    } else {
      // An unquoted value ends at the next space or at the end of the line.
      end = rest.find(' ', eq + 1);
      if (end == std::string::npos) end = rest.size();
      value = rest.substr(eq + 1, end - eq - 1);
      if (value.find('"') != std::string::npos) {
        problem = "a stray quote";
        return false;
      }
    }
    fields.emplace_back(key, value);
    // The last field ends the line exactly; anything else after a value must be one space followed
    // by more text.
    if (end == rest.size()) break;
    // Catches text glued to a closing quote (`name="A"x`) and a trailing space; a doubled space
    // surfaces on the next pass as a key holding a space.
    if (rest[end] != ' ' || end + 1 == rest.size()) {
      problem = "fields not separated by one space";
      return false;
    }
    at = end + 1;
  }
  return true;
}

// Fills `table` and `e` from one entry line without its "entry " prefix; `e` may be partly filled
// when this fails, and Decode drops it then.
bool ParseEntry(const std::string& rest, int& table, Entry& e, std::string& problem) {
  std::vector<std::pair<std::string, std::string>> fields;
  if (!SplitFields(rest, fields, problem)) return false;
  // The order here is the case order of the switch below and the index into seen.
  static constexpr const char* kWanted[] = {"table", "score", "reached", "when", "movie", "name\""};
  bool seen[6] = {};
  for (const auto& [key, value] : fields) {
    int k = 0;
    while (k < 6 && key != kWanted[k]) ++k;
    if (k == 6) {
      // An unquoted name arrives as plain "name", which is not in kWanted; other unknown keys are
      // cut to 20 characters in the message.
      problem = key == "name" ? "an unquoted name" : "an unknown field '" + key.substr(0, 20) + "'";
      return false;
    }
    if (seen[k]) {
      problem = "a duplicated field '" + std::string(kWanted[k]).substr(0, 5) + "'";
      return false;
    }
    seen[k] = true;
    switch (k) {
      case 0:
        // Starts at -1 so a value matching no entry of kKeys is refused.
        table = -1;
        for (int t = 0; t < kTableCount; ++t)
          if (value == kKeys[t]) table = t;
        if (table < 0) {
          problem = "an unknown table";
          return false;
        }
        break;
      case 1:
        // At most nine digits, checked before stoll, so the cast to int below cannot overflow.
        if (!AllDigits(value, 9) || std::stoll(value) > kMaxScore) {
          problem = "a score out of range";
          return false;
        }
        e.score = static_cast<int>(std::stoll(value));
        break;
      case 2:
        // Only "clear" or one digit 1 to 6; "7" is refused even though it equals kReachedClear.
        if (value == "clear") e.reached = kReachedClear;
        else if (value.size() == 1 && value[0] >= '1' && value[0] <= '6') e.reached = value[0] - '0';
        else {
          problem = "a stage out of range";
          return false;
        }
        break;
      case 3:
        // Up to 12 digits, so any time up to 999999999999 seconds is accepted.
        if (!AllDigits(value, 12)) {
          problem = "a date out of range";
          return false;
        }
        e.when = std::stoll(value);
        break;
      case 4:
        // "-" stands for an entry without a movie, as Encode writes it.
        if (value == "-") e.movie.clear();
        else if (ValidMovieName(value)) e.movie = value;
        else {
          problem = "a bad movie name";
          return false;
        }
        break;
      case 5:
        // The quoted name must also meet ValidName: 1 to 8 characters of kNameCharacters.
        if (!ValidName(value)) {
          problem = "a bad name";
          return false;
        }
        e.name = value;
        break;
    }
  }
  // Every field is required; for the name the cut to 4 characters drops the marking quote from the
  // message.
  for (int k = 0; k < 6; ++k)
    if (!seen[k]) {
      problem = "a missing field '" + std::string(kWanted[k]).substr(0, k == 5 ? 4 : 7) + "'";
      return false;
    }
  return true;
}

std::string InFolder(const std::string& folder, const char* name) { return (fs::path(folder) / name).string(); }

// Reads a file of the folder: 1 read, 0 missing, -1 unreadable (`problem` says why).
int ReadFile(const std::string& path, std::string& text, std::string& problem) {
  std::vector<uint8_t> bytes;
  std::error_code error;
  // symlink_status does not follow links, so only a path with no entry at all counts as missing; a
  // status that cannot be read is unknown, exists is false for it, and it reads as missing too.
  if (!fs::exists(fs::symlink_status(path, error))) return 0;
  if (!replay::ReadSmallFile(path, kMaxFileBytes, bytes, problem)) return -1;
  text.assign(bytes.begin(), bytes.end());
  return 1;
}

// Every entry of `from` not in `into` joins it, each table in order again.
void Merge(Book& into, const Book& from) {
  // Equality is field by field (Entry's defaulted ==), so the same game read from two files is
  // kept once, while entries differing only in movie or name are both kept; the stable sort keeps
  // `into`'s entries ahead of equal ones from `from`.
  for (int t = 0; t < kTableCount; ++t) {
    std::vector<Entry>& table = into.tables[t];
    for (const Entry& e : from.tables[t])
      if (std::find(table.begin(), table.end(), e) == table.end()) table.push_back(e);
    std::stable_sort(table.begin(), table.end(), Before);
    if (table.size() > kTableRows) table.resize(kTableRows);
  }
  // `into`'s own last name wins; `from`'s fills it only when empty.
  if (into.lastName.empty()) into.lastName = from.lastName;
}

// Names are not deduplicated across tables.
std::vector<std::string> MoviesOf(const Book& book) {
  std::vector<std::string> names;
  for (const auto& table : book.tables)
    for (const Entry& e : table)
      if (!e.movie.empty()) names.push_back(e.movie);
  return names;
}

std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// Passed to every WriteAtomically call; empty unless SetWriteStepHook set it.
replay::WriteStepHook StepHook;

// The file lock shared by the copies of the game (a file of its own: the
// records file itself is replaced at every write).
class FolderLock {
 public:
  explicit FolderLock(const std::string& folder) {
    // O_CREAT makes the lock file on first use; nothing here removes it, so every copy locks the
    // same file.
    fd_ = open(InFolder(folder, "records.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // flock blocks until no other copy holds the lock and is retried when a signal interrupts it;
    // if open or flock fails otherwise, the constructor returns without the lock and the caller
    // goes on.
    if (fd_ >= 0)
      while (flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
      }
  }
  ~FolderLock() {
    if (fd_ >= 0) close(fd_);  // closing lets the lock go
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int fd_ = -1;
};

}  // namespace

// ---- the tables' rules ----

bool ValidName(const std::string& name) {
  // Length 1 to kNameLength and only characters of kNameCharacters, so a name never holds a quote
  // and can be written between quotes in the file.
  if (name.empty() || name.size() > static_cast<size_t>(kNameLength)) return false;
  return name.find_first_not_of(kNameCharacters) == std::string::npos;
}

bool ValidMovieName(const std::string& name) {
  // At most 64 characters, no leading dot, ending in ".qvm" with at least one character before it:
  // "a.qvm" (5 characters) passes, ".qvm" fails.
  if (name.empty() || name.size() > 64 || name[0] == '.' || name.size() < 5 ||
      name.compare(name.size() - 4, 4, ".qvm") != 0)
    return false;
  // Letters, digits, '-', '_' and '.' only, so the name never holds a quote, a space or a path
  // separator.
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.';
  });
}

int TableOf(int startStage, int startTime, int practiceTarget) {
  // Example: a practice game started at stage 3 with startTime 500 gives 1 + 2 * 2 + 1 = 6,
  // "s3boss"; startTime 0 or below gives 5, "s3".
  if (practiceTarget == 0) return 0;
  // A stage outside 1..5 is clamped, so a practice result stays within 1..10.
  const int stage = std::clamp(startStage, 1, 5);
  // A practice row starts its stage before 0 (the stage from its start) or
  // at its boss's time.
  return 1 + (stage - 1) * 2 + (startTime > 0 ? 1 : 0);
}

int ReachedOf(int table, int finalStage) {
  // The main game counts as clear past stage 6; otherwise finalStage is clamped to 1..6.
  if (table == 0) return finalStage >= 7 ? kReachedClear : std::clamp(finalStage, 1, 6);
  // Table 6 gives (6 - 1) / 2 + 1 = 3: a game of it ending with StageNo 4 has left stage 3 and is
  // clear; ending at 3 reports stage 3.
  const int practised = (table - 1) / 2 + 1;
  return finalStage > practised ? kReachedClear : std::clamp(finalStage, 1, 6);
}

bool MakesTable(const std::vector<Entry>& table, int score) {
  // A zero score never enters; in a full table the score must beat the tenth row, since a tie
  // would go below that older row in Insert and be cut.
  if (score <= 0) return false;
  return table.size() < static_cast<size_t>(kTableRows) || score > table[kTableRows - 1].score;
}

int Insert(std::vector<Entry>& table, const Entry& entry) {
  // upper_bound with Before finds the first entry strictly after the new one, so it goes below
  // equal scores with older or equal times.
  const auto at = std::upper_bound(table.begin(), table.end(), entry, Before);
  const int row = static_cast<int>(at - table.begin());
  table.insert(at, entry);
  if (table.size() > static_cast<size_t>(kTableRows)) table.resize(kTableRows);
  // A new entry placed at row 10 of a full table is cut off by the resize above and reported as
  // -1.
  return row < kTableRows ? row : -1;
}

const char* TableLabel(int table) { return table >= 0 && table < kTableCount ? kLabels[table] : "?"; }
const char* TableKey(int table) { return table >= 0 && table < kTableCount ? kKeys[table] : "?"; }

// Anything other than kReachedClear is shown as a stage number.
std::string ReachedText(int table, int reached) {
  if (reached == kReachedClear) return table == 0 ? "ALL CLEAR" : "CLEAR";
  return "STAGE " + std::to_string(reached);
}

std::string DateText(int64_t when) {
  // gmtime_r gives UTC, so the date does not depend on the machine's time zone.
  const std::time_t t = static_cast<std::time_t>(when);
  std::tm utc{};
  gmtime_r(&t, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d", &utc);
  return text;
}

std::string TablesText(const Book& book) {
  std::string text;
  for (int t = 0; t < kTableCount; ++t) {
    // Empty tables are left out, and a blank line separates the tables shown.
    if (book.tables[t].empty()) continue;
    if (!text.empty()) text += "\n";
    text += std::string(kLabels[t]) + "\n";
    int row = 0;
    for (const Entry& e : book.tables[t]) {
      char line[160];
      // Rows are numbered from 1, names padded to 8 and scores right-aligned in 10 columns;
      // snprintf cuts a line longer than 159 characters.
      std::snprintf(line, sizeof line, "%2d. %-8s %10d  %-9s  %s  %s\n", ++row, e.name.c_str(), e.score,
                    ReachedText(t, e.reached).c_str(), DateText(e.when).c_str(),
                    e.movie.empty() ? "-" : e.movie.c_str());
      text += line;
    }
  }
  return text;
}

// ---- the file ----

std::string Encode(const Book& book) {
  // The inverse of what Decode accepts: header line, optional last-name line, then one entry line
  // per row, tables in index order and rows in table order.
  std::string text = std::string(kHeader) + std::to_string(kFormatVersion) + "\n";
  if (!book.lastName.empty()) text += "last-name \"" + book.lastName + "\"\n";
  for (int t = 0; t < kTableCount; ++t)
    for (const Entry& e : book.tables[t]) {
      text += std::string("entry table=") + kKeys[t] + " score=" + std::to_string(e.score) + " reached=" +
              (e.reached == kReachedClear ? std::string("clear") : std::to_string(e.reached)) +
              " when=" + std::to_string(e.when) + " movie=" + (e.movie.empty() ? "-" : e.movie) +
              " name=\"" + e.name + "\"\n";
    }
  return text;
}

bool Decode(const std::string& text, Book& book, std::string& problem) {
  book = Book{};
  problem.clear();
  // The book and problem are reset first; `note` keeps only the first problem, while later lines
  // are still read so every valid entry is kept.
  auto note = [&problem](int line, const std::string& what) {
    if (problem.empty()) problem = "line " + std::to_string(line) + ": " + what;
  };
  size_t at = 0;
  bool lastNameSeen = false;
  // An empty text reads no line at all and decodes as a clean, empty book.
  for (int number = 1; at < text.size(); ++number) {
    size_t end = text.find('\n', at);
    const bool cut = end == std::string::npos;
    if (cut) end = text.size();
    const std::string line = text.substr(at, end - at);
    at = end + 1;
    if (cut) {
      note(number, "the file ends inside a line");
      if (number == 1) return false;
      break;
    }
    // Bytes outside 0x20..0x7e fail, whether char is signed or not.
    const bool printable =
        std::all_of(line.begin(), line.end(), [](char c) { return c >= 0x20 && c <= 0x7e; });
    if (number == 1) {
      const size_t headerLength = std::strlen(kHeader);
      if (!printable || line.compare(0, headerLength, kHeader) != 0) {
        note(1, "not a records file");
        return false;
      }
      // The version must follow the header exactly; "quillvane-records 2" keeps nothing.
      if (line != std::string(kHeader) + std::to_string(kFormatVersion)) {
        note(1, "an unknown version '" + line.substr(headerLength, 12) + "'");
        return false;
      }
      continue;
    }
    if (!printable) {
      note(number, "a control character or a byte outside ASCII");
      continue;
    }
    // Blank lines and lines starting with '#' are skipped without a problem.
    if (line.empty() || line[0] == '#') continue;
    if (line.compare(0, 10, "last-name ") == 0) {
      const std::string quoted = line.substr(10);
      // A value not wrapped in quotes becomes "", which ValidName refuses.
      const std::string name =
          quoted.size() >= 2 && quoted.front() == '"' && quoted.back() == '"' ? quoted.substr(1, quoted.size() - 2) : "";
      if (lastNameSeen) note(number, "a second last name");
      else if (!ValidName(name)) note(number, "a bad last name");
      else book.lastName = name;
      // Set even after a bad value, so any later last-name line counts as a second one.
      lastNameSeen = true;
      continue;
    }
    if (line.compare(0, 6, "entry ") != 0) {
      note(number, "not an entry");
      continue;
    }
    int table = 0;
    Entry e;
    std::string why;
    if (!ParseEntry(line.substr(6), table, e, why)) {
      note(number, why);
      continue;
    }
    std::vector<Entry>& rows = book.tables[table];
    // An eleventh row is noted but still kept here; the sort and cut after the loop keep the ten
    // best.
    if (rows.size() >= static_cast<size_t>(kTableRows)) note(number, "more than ten entries in a table");
    rows.push_back(e);
  }
  for (auto& rows : book.tables) {
    // Sorting after reading puts the tables in Before order whatever order the file lists them in.
    std::stable_sort(rows.begin(), rows.end(), Before);
    if (rows.size() > static_cast<size_t>(kTableRows)) rows.resize(kTableRows);
  }
  // True only when nothing at all was noted, though `book` holds every valid entry either way.
  return problem.empty();
}

std::string DefaultFolder(const char* xdgDataHome, const char* home) {
  // Only absolute paths count; a relative XDG_DATA_HOME falls through to HOME.
  if (xdgDataHome && xdgDataHome[0] == '/') return std::string(xdgDataHome) + "/quillvane";
  if (home && home[0] == '/') return std::string(home) + "/.local/share/quillvane";
  return {};
}

std::string LoadFolder(const std::string& folder, Book& book) {
  book = Book{};
  const std::string path = InFolder(folder, "records");
  std::string text, problem;
  const int read = ReadFile(path, text, problem);
  // A missing file is not damage: empty tables and no line to print.
  if (read == 0) return "";
  // read == -1 skips Decode, so the book stays empty and only records.bak can supply entries.
  if (read == 1 && Decode(text, book, problem)) return "";

  // Damaged: keep what is valid, of the file and of the backup before it.
  size_t fromFile = 0;
  // Counted before the merge, for the message below.
  for (const auto& rows : book.tables) fromFile += rows.size();
  std::string backupText, backupProblem;
  Book backup;
  bool backupUsed = false;
  if (ReadFile(InFolder(folder, "records.bak"), backupText, backupProblem) == 1) {
    // Decode's result is ignored: whatever was valid in the backup is merged even if the backup
    // was damaged too.
    Decode(backupText, backup, backupProblem);
    Merge(book, backup);
    // True when the backup decoded to anything at all, entries or a last name, even if Merge then
    // added nothing new.
    backupUsed = backup != Book{};
  }
  size_t kept = 0;
  for (const auto& rows : book.tables) kept += rows.size();
  std::string line = "quillvane: the records file " + path + " is damaged (" + problem + "); kept " +
                     std::to_string(kept) + (kept == 1 ? " entry" : " entries");
  if (backupUsed) line += " (" + std::to_string(fromFile) + " of them from it, the rest from records.bak)";
  const std::string aside = InFolder(folder, "records.bad");
  // The damaged file is renamed aside before the kept entries are written, so records.bad holds
  // the file as found; if the rename fails nothing is written.
  if (std::rename(path.c_str(), aside.c_str()) != 0) {
    line += std::string(", and it cannot be moved aside: ") + std::strerror(errno);
  } else {
    line += ", moved it aside as records.bad";
    std::string why;
    if (!WriteAtomically(path, Bytes(Encode(book)), why)) line += " (the kept entries are not written: " + why + ")";
  }
  return line;
}

bool WriteAtomically(const std::string& path, const std::vector<uint8_t>& bytes, std::string& reason) {
  return replay::WriteFileAtomically(path, bytes, reason, StepHook);
}

void SetWriteStepHook(std::function<bool(const std::string& path, WriteStep step)> hook) {
  StepHook = std::move(hook);
}

int SaveEntry(const std::string& folder, Book& book, int table, const Entry& entry, const FileWriter& writer,
              std::string& problem) {
  problem.clear();
  std::error_code error;
  // Creation errors land in `error` and are not checked here.
  fs::create_directories(folder, error);
  // Held until SaveEntry returns, covering the read, the backup write and the new file's write, so
  // two copies never interleave them.
  FolderLock lock(folder);

  // What another copy of the game may have written since this one read.
  const std::string path = InFolder(folder, "records");
  std::string before, why;
  const int read = ReadFile(path, before, why);
  Book onDisk;
  // A missing or damaged file is not clean: its text is not copied to records.bak, so an existing
  // backup stays as it was.
  const bool clean = read == 1 && Decode(before, onDisk, why);
  Book merged = onDisk;
  // The disk's entries go first, so on a full tie the stable sort ranks them ahead of this copy's.
  Merge(merged, book);
  // Inserting after the merge ranks the entry against both copies' rows.
  const int row = Insert(merged.tables[table], entry);
  // Set whatever the row, so the name is offered next time even when the entry made no table.
  merged.lastName = entry.name;
  // `book` is updated before writing, so the caller sees the merged tables even when the write
  // fails.
  book = merged;

  // Temporary files of writes that were stopped midway.
  for (const fs::directory_entry& e : fs::directory_iterator(folder, error)) {
    const std::string name = e.path().filename().string();
    // Done under the lock, while no other copy of the game can be writing; removal errors are
    // ignored.
    if (name.rfind(".records.", 0) == 0 || name.rfind(".records.bak.", 0) == 0) fs::remove(e.path(), error);
  }
  // The backup is written first; if that fails, the records file is left untouched, `problem`
  // holds the backup's reason, and the row is still returned.
  if (clean && !writer(InFolder(folder, "records.bak"), Bytes(before), problem)) return row;
  // The write's failure is left in `problem`; the row is returned either way.
  writer(path, Bytes(Encode(merged)), problem);
  return row;
}

// ---- the game's records ----

namespace {

// An empty Folder means the records live only in memory.
std::string Folder;
Book Kept;
// The last failed write's reason, held until TakeWriteProblem takes it.
std::string WriteProblem;
// Empty means WriteAtomically is used.
FileWriter Writer;

}  // namespace

void KeepRecordsIn(const std::string& folder) {
  Folder = folder;
  // Reset first so a call with another folder starts from empty tables.
  Kept = Book{};
  WriteProblem.clear();
  if (!folder.empty()) {
    const std::string line = LoadFolder(folder, Kept);
    if (!line.empty()) std::fprintf(stderr, "%s\n", line.c_str());
  }
  // Called even with no folder, with the movie names the kept entries refer to, possibly none.
  replay::PinMovies(MoviesOf(Kept));
}

bool RecordsKept() { return !Folder.empty(); }
const std::string& RecordsFolder() { return Folder; }
const Book& Records() { return Kept; }

int AddRecord(int table, const Entry& entry) {
  if (table < 0 || table >= kTableCount) return -1;
  // Without a folder the entry only goes into memory and no write problem can arise.
  if (Folder.empty()) {
    Kept.lastName = entry.name;
    return Insert(Kept.tables[table], entry);
  }
  std::string problem;
  const int row = SaveEntry(Folder, Kept, table, entry, Writer ? Writer : FileWriter(WriteAtomically), problem);
  if (!problem.empty()) {
    // Kept until TakeWriteProblem; a later failure replaces it.
    WriteProblem = problem;
    std::fprintf(stderr, "quillvane: the records are not saved: %s\n", problem.c_str());
  }
  // Pinned again after each add, since the merged tables may name new movies and have cut others.
  replay::PinMovies(MoviesOf(Kept));
  return row;
}

std::string TakeWriteProblem() {
  std::string problem;
  // Swapping returns the stored problem and leaves it empty, so each failure is reported once.
  problem.swap(WriteProblem);
  return problem;
}

void SetFileWriter(FileWriter writer) { Writer = std::move(writer); }

}  // namespace records
