// Reading media files safely: whole, bounded, regular files only, and told
// apart by their first bytes rather than by their names. Whatever a file
// turns out to be, the worst it can do is fail to load.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/platform_internal.h"

namespace qvp {

bool ReadMediaFile(const std::string& file, size_t limit, std::vector<uint8_t>& bytes) {
  bytes.clear();
  // Non-blocking, so that opening a FIFO with no writer returns at once; the
  // flag changes nothing for the regular files that are then read.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= 0 &&
            static_cast<uint64_t>(st.st_size) <= limit;
  if (ok) {
    // Read to the end, but never past the limit, even if the file grows.
    bytes.resize(static_cast<size_t>(st.st_size) + 1);
    size_t got = 0;
    for (;;) {
      if (got == bytes.size()) {
        if (bytes.size() > limit) {
          ok = false;
          break;
        }
        bytes.resize(std::min(limit + 1, bytes.size() * 2));
      }
      const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        ok = false;
        break;
      }
      if (n == 0) break;
      got += static_cast<size_t>(n);
    }
    if (ok && got > limit) ok = false;
    bytes.resize(ok ? got : 0);
  }
  ::close(fd);
  if (!ok) bytes.clear();
  return ok;
}

void SayLeftOut(const std::string& file, const std::string& why) {
  std::fprintf(stderr, "quillvane: %s left out: %s\n", file.c_str(), why.c_str());
}

std::string MiB(uint64_t bytes) { return std::to_string((bytes + (1u << 20) - 1) >> 20) + " MiB"; }

namespace {

bool StartsWith(const std::vector<uint8_t>& b, size_t at, const char* text) {
  const size_t n = std::strlen(text);
  return b.size() >= at + n && std::memcmp(b.data() + at, text, n) == 0;
}

uint32_t Be32(const std::vector<uint8_t>& b, size_t at) {
  return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) | b[at + 3];
}

uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | (uint32_t{b[at + 1]} << 8) | (uint32_t{b[at + 2]} << 16) | (uint32_t{b[at + 3]} << 24);
}

uint32_t Le16(const std::vector<uint8_t>& b, size_t at) { return b[at] | (uint32_t{b[at + 1]} << 8); }

// An MPEG audio frame header of layer III (MPEG 1, 2 or 2.5).
bool IsMp3Frame(const std::vector<uint8_t>& b) {
  if (b.size() < 4 || b[0] != 0xFF || (b[1] & 0xE0) != 0xE0) return false;
  const int version = (b[1] >> 3) & 3, layer = (b[1] >> 1) & 3;
  const int bitrate = b[2] >> 4, rate = (b[2] >> 2) & 3;
  return version != 1 && layer == 1 && bitrate != 15 && rate != 3;
}

}  // namespace

MediaKind KindOf(const std::vector<uint8_t>& bytes) {
  if (StartsWith(bytes, 0, "\x89PNG\r\n\x1a\n")) return MediaKind::Png;
  if (StartsWith(bytes, 0, "BM")) return MediaKind::Bmp;
  if (StartsWith(bytes, 0, "RIFF") && StartsWith(bytes, 8, "WAVE")) return MediaKind::Wav;
  if (StartsWith(bytes, 0, "ID3") || IsMp3Frame(bytes)) return MediaKind::Mp3;
  return MediaKind::Unknown;
}

bool PictureSizeOf(const std::vector<uint8_t>& bytes, MediaKind kind, int64_t& w, int64_t& h) {
  w = h = 0;
  if (kind == MediaKind::Png) {
    // The signature, then the IHDR chunk: length, name, width, height.
    if (bytes.size() < 24 || !StartsWith(bytes, 12, "IHDR")) return false;
    w = Be32(bytes, 16);
    h = Be32(bytes, 20);
    return true;
  }
  if (kind == MediaKind::Bmp) {
    // The file header (14 bytes), then the info header, whose first field is
    // its own size: 12 for the old core header with 16-bit sizes, else
    // 32-bit sizes, the height negative for a picture stored top-down.
    if (bytes.size() < 18) return false;
    const uint32_t info = Le32(bytes, 14);
    if (info == 12) {
      if (bytes.size() < 22) return false;
      w = Le16(bytes, 18);
      h = Le16(bytes, 20);
      return true;
    }
    if (info < 40 || bytes.size() < 26) return false;
    w = static_cast<int32_t>(Le32(bytes, 18));
    h = static_cast<int32_t>(Le32(bytes, 22));
    if (h < 0) h = -h;
    return true;
  }
  return false;
}

}  // namespace qvp
