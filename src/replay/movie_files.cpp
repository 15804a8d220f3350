/*
 * Finds the default replay folder, writes a file by way of a synced temporary file renamed over
 * the target, reads a bounded regular file into memory, and picks and prunes movie file names in a
 * folder. WriteFileAtomically and ReadSmallFile report failure as false, with a one-line reason
 * naming the path and the system's error. NewMovieName and PruneMovies share the quillvane-<UTC
 * stamp>.qvm naming, and PruneMovies never looks at files whose names start with a dot.
 */
#include "replay/movie_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace replay {

namespace fs = std::filesystem;

std::string DefaultReplayFolder(const char* xdgDataHome, const char* home) {
  // Only an absolute value counts: an XDG_DATA_HOME of "data" is passed over for the home folder.
  if (xdgDataHome && xdgDataHome[0] == '/') return std::string(xdgDataHome) + "/quillvane/replays";
  if (home && home[0] == '/') return std::string(home) + "/.local/share/quillvane/replays";
  return {};
}

bool WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes, std::string& reason,
                         const WriteStepHook& stop) {
  const fs::path target(path);
  // A bare name such as "a.qvm" has no parent, so the temporary file and the folder sync use ".".
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  // The temporary file sits beside the target so the rename stays within one file system; for
  // "/r/a.qvm" the pattern is "/r/.a.qvm.XXXXXX", whose last six characters mkstemp replaces in
  // place.
  std::string temp = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
  const int fd = mkstemp(temp.data());
  if (fd < 0) {
    reason = "cannot write in " + folder.string() + ": " + std::strerror(errno);
    return false;
  }
  // mkstemp creates the file for its owner only; this widens it to 0644 before any byte is
  // written.
  fchmod(fd, 0644);
  size_t done = 0;
  int failure = 0;
  // Loops because write may take fewer bytes than asked; the first failure ends the loop, and each
  // later step runs only while failure is still 0.
  while (failure == 0 && done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A write of zero bytes makes no progress, so it is taken as a full disk rather than retried
    // forever.
    if (n <= 0) failure = n < 0 ? errno : ENOSPC;
    else done += static_cast<size_t>(n);
  }
  // Syncing before the rename keeps the name from ever pointing at data not yet on disk.
  if (failure == 0 && fsync(fd) != 0) failure = errno;
  // close always runs, but its error counts only when nothing failed before it.
  if (close(fd) != 0 && failure == 0) failure = errno;
  // Stopping here leaves the old file at path whole and the synced temporary file in the folder,
  // as a crash before the rename would.
  if (failure == 0 && stop && !stop(path, WriteStep::TempFileSynced)) {
    reason = "stopped after the temporary file";
    return false;
  }
  if (failure == 0 && std::rename(temp.c_str(), path.c_str()) != 0) failure = errno;
  if (failure != 0) {
    reason = "cannot write " + path + ": " + std::strerror(failure);
    // On any failure the temporary file is removed; the target keeps its old contents because the
    // rename did not happen.
    unlink(temp.c_str());
    return false;
  }
  if (stop && !stop(path, WriteStep::Renamed)) {
    reason = "stopped after the rename";
    return false;
  }
  // The rename itself lasts once the folder is synced.
  const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // When the folder cannot be opened its sync is skipped, and the write still returns true.
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
  return true;
}

namespace {

// A file size limit as a reader says it: "4 MB", "64 KB".
std::string SizeText(size_t limit) {
  // Exact mebibyte multiples print in MB, the rest round up to KB: 4194304 gives "4 MB", 65536 "64
  // KB", 1500000 "1465 KB".
  if (limit >= (1u << 20) && limit % (1u << 20) == 0) return std::to_string(limit >> 20) + " MB";
  return std::to_string((limit + 1023) >> 10) + " KB";
}

}  // namespace

bool ReadSmallFile(const std::string& path, size_t limit, std::vector<uint8_t>& bytes, std::string& reason) {
  bytes.clear();
  // O_NONBLOCK keeps open from waiting on a FIFO with no writer, so the type check below can
  // refuse it.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    reason = "cannot read " + path + ": " + std::strerror(errno);
    return false;
  }
  struct stat st;
  // fstat on the open descriptor checks the very file that is read, not whatever the path names
  // later.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    reason = path + " is not a regular file";
    return false;
  }
  if (static_cast<uint64_t>(st.st_size) > limit) {
    close(fd);
    reason = path + " is over " + SizeText(limit);
    return false;
  }
  // Read to the end, never past the limit, however the file grows meanwhile.
  bytes.resize(limit + 1);
  // The buffer is one byte over the limit: with limit 10 an eleventh byte read proves the file
  // grew too large.
  size_t got = 0;
  for (;;) {
    const ssize_t n = read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      close(fd);
      reason = "cannot read " + path + ": " + std::strerror(errno);
      return false;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
    if (got > limit) {
      close(fd);
      reason = path + " is over " + SizeText(limit);
      return false;
    }
  }
  close(fd);
  // Shrinks to the bytes actually read, which can be fewer than st_size if the file shrank
  // meanwhile.
  bytes.resize(got);
  return true;
}

std::string NewMovieName(const std::string& folder, int64_t when) {
  const std::time_t t = static_cast<std::time_t>(when);
  std::tm utc{};
  gmtime_r(&t, &utc);
  char stamp[32];
  // For when 0 the stamp is "19700101-000000", so the first name is quillvane-19700101-000000.qvm.
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  std::string name = std::string("quillvane-") + stamp + ".qvm";
  std::error_code error;
  for (int n = 2; fs::exists(fs::path(folder) / name, error) && n < 1000; ++n)
    name = std::string("quillvane-") + stamp + "-" + std::to_string(n) + ".qvm";
  return name;
}

void PruneMovies(const std::string& folder, size_t keep, const std::vector<std::string>& pinned) {
  std::error_code error;
  std::vector<std::pair<fs::file_time_type, fs::path>> movies;
  for (const fs::directory_entry& e : fs::directory_iterator(folder, error)) {
    // An entry whose type cannot be read counts as not regular and is skipped.
    if (!e.is_regular_file(error) || e.path().extension() != ".qvm") continue;
    const std::string name = e.path().filename().string();
    if (name.empty() || name[0] == '.') continue;
    // Pinned names are left out before counting, so they are never deleted and take none of the
    // keep places.
    if (std::find(pinned.begin(), pinned.end(), name) != pinned.end()) continue;
    movies.emplace_back(e.last_write_time(error), e.path());
  }
  if (movies.size() <= keep) return;
  // Newest first; equal times by name, whose stamp orders them too.
  std::sort(movies.begin(), movies.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first > b.first : a.second.filename() > b.second.filename();
  });
  // With keep 3 and five movies, indices 3 and 4, the two oldest, are removed; a failed removal is
  // ignored.
  for (size_t i = keep; i < movies.size(); ++i) fs::remove(movies[i].second, error);
}

}  // namespace replay
