// Where movies are kept and how they are written and read.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace replay {

// $XDG_DATA_HOME/quillvane/replays, or ~/.local/share/quillvane/replays
// when XDG_DATA_HOME is unset or not an absolute path; "" with neither.
std::string DefaultReplayFolder(const char* xdgDataHome, const char* home);

// The steps of an atomic write a test may stop it at (as a crash would).
enum class WriteStep { TempFileSynced, Renamed };
using WriteStepHook = std::function<bool(const std::string& path, WriteStep step)>;

// Writes `bytes` to `path` so that the file is either the old one or the
// whole new one, never a part: a temporary file in the same folder (mode
// 0644), flushed and synced, renamed over the name, the folder synced.
// False with a reason. `stop`, a test aid, is asked at each step; false
// stops the write there.
bool WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes, std::string& reason,
                         const WriteStepHook& stop = nullptr);

// Reads a regular file of at most `limit` bytes (a FIFO or a device is
// refused without waiting on it). False with a reason.
bool ReadSmallFile(const std::string& path, size_t limit, std::vector<uint8_t>& bytes, std::string& reason);

// A new movie's name in `folder` for a game that ended at `when` (seconds
// since 1970): quillvane-YYYYMMDD-HHMMSS.qvm, with -2, -3, ... when taken.
std::string NewMovieName(const std::string& folder, int64_t when);

// Deletes the oldest movies of `folder` beyond the `keep` newest, sparing
// those `pinned` names (by file name, e.g. a record's movie).
void PruneMovies(const std::string& folder, size_t keep, const std::vector<std::string>& pinned = {});

}  // namespace replay
