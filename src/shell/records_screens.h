// The records' screens: the name entry after the score screen, and the
// tables (after an entry, or from the title's X), from which a record's
// movie can be watched. Both are drawn over the score screen's picture.
// Escape on them steps back (once it is let go), never ends the program.
#pragma once

#include <string>

// True when the game now over enters a table: records are kept, the game
// was played (not watched from a movie) with no test aid, and `score`
// makes the table.
bool GameEntersRecords(int table, int score);

// The name entry (the result track goes on playing; it stops when the
// tables are left), the entry saved, then the table with the new row
// marked until Z. Escape on the name entry leaves with no entry.
void EnterRecord(int table, int score, int reached);

// The name entry alone: cursor keys pick a character, Z enters it (or, on
// the end mark, confirms), X deletes the last one. `offered` is there at the
// start with the cursor on the end mark. The name confirmed, or "" when
// Escape left (or the program ended).
std::string EnterName(const std::string& offered);

// The tables from the title: left and right switch tables, up and down pick
// an entry, Z watches its movie, X or Escape goes back.
void ShowRecordTables();

// Renders the title's hint ahead of its first frame (during loading).
void PrepareRecordTexts();
// The title's small hint that X opens the records.
void DrawRecordsHint();
