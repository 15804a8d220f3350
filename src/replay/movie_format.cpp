/*
 * Turns a Movie into a movie file's bytes and back: a fixed little-endian header, the start state
 * and chance generator text deflated together with zlib, the coded poll stream, then the state
 * checks. Out appends values to a growing buffer and In reads them from a position that only moves
 * forward; In checks no bounds, so DecodeMovie compares against kHeaderBytes or calls Has before
 * each read. DecodeMovie refuses, with a reason, any format version, rules version, key list, part
 * count, size, flag or range other than this build's, and reads every poll once before accepting.
 * EncodeMovie and DecodeMovie must keep the same field order.
 */
#include "replay/movie_format.h"

#include <zlib.h>

#include <cstring>
#include <random>
#include <sstream>

#include "platform/platform_movie.h"
#include "replay/movie_files.h"
#include "replay/poll_stream.h"

namespace replay {

namespace {

// The chance generator's text is 624 numbers and a position.
constexpr size_t kMaxChanceText = 16 * 1024;

// Appends values least significant byte first; signed values go out as their two's-complement
// bits, so I32(-1) writes FF FF FF FF.
class Out {
 public:
  void U8(uint8_t v) { bytes.push_back(v); }
  void U16(uint16_t v) { Le(v, 2); }
  void U32(uint32_t v) { Le(v, 4); }
  void I32(int32_t v) { Le(static_cast<uint32_t>(v), 4); }
  void I64(int64_t v) { Le(static_cast<uint64_t>(v), 8); }
  void U64(uint64_t v) { Le(v, 8); }
  void Bytes(const void* p, size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    bytes.insert(bytes.end(), b, b + n);
  }
  std::vector<uint8_t> bytes;

 private:
  // For n 2 and value 0x1234 this pushes 0x34 then 0x12.
  void Le(uint64_t v, int n) {
    for (int i = 0; i < n; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
};

// Holds a reference to the bytes, which must outlive it; Le and Take check no bounds, so a Has or
// size check must cover every read.
class In {
 public:
  explicit In(const std::vector<uint8_t>& b) : bytes_(b) {}
  // Written as n <= size - at_ rather than at_ + n <= size, so a huge n read from the file cannot
  // overflow the sum.
  bool Has(size_t n) const { return n <= bytes_.size() - at_; }
  uint64_t Le(int n) {
    uint64_t v = 0;
    for (int i = 0; i < n; ++i) v |= uint64_t{bytes_[at_ + i]} << (8 * i);
    at_ += n;
    return v;
  }
  const uint8_t* Take(size_t n) {
    const uint8_t* p = bytes_.data() + at_;
    at_ += n;
    return p;
  }
  size_t Left() const { return bytes_.size() - at_; }

 private:
  const std::vector<uint8_t>& bytes_;
  size_t at_ = 0;
};

// Magic 8, format 2, rules 2, flags 4, four 4-byte start values, recordedAt 8, four 4-byte end
// values, key count 1, keys 8, part count 1: 66 bytes in all.
constexpr size_t kHeaderBytes = 8 + 2 + 2 + 4 + 4 * 4 + 8 + 4 * 4 + 1 + 8 + 1;

// One state check on file: the 8-byte whole hash and 2 bytes per part.
size_t CheckBytes() { return 8 + 2 * kStatePartCount; }

bool Refuse(std::string& reason, std::string text) {
  reason = std::move(text);
  return false;
}

// Accepts the text only if it parses as a std::mt19937 state with nothing but whitespace after it.
bool IsChanceState(const std::string& text) {
  std::istringstream in(text);
  std::mt19937 twister;
  in >> twister;
  if (in.fail()) return false;
  in >> std::ws;
  return in.eof();
}

}  // namespace

StateCheck CheckOf(const StateDigest& digest) {
  StateCheck c;
  c.whole = digest.whole;
  // Keeps the low 16 bits of each part's digest.
  for (int p = 0; p < kStatePartCount; ++p) c.parts[p] = static_cast<uint16_t>(digest.parts[p]);
  return c;
}

std::vector<uint8_t> EncodeMovie(const Movie& m) {
  Out o;
  o.Bytes(kMovieMagic, sizeof kMovieMagic);
  o.U16(kMovieFormatVersion);
  o.U16(m.rulesVersion);
  o.U32(m.flags);
  o.I32(m.startStage);
  o.I32(m.startTime);
  o.I32(m.practiceTarget);
  o.I32(m.keptLives);
  o.I64(m.recordedAt);
  o.I32(m.finalScore);
  o.I32(m.finalStage);
  o.U32(m.frames);
  o.U32(m.polls);
  o.U8(movie_io::kMovieKeyCount);
  // Eight key slots are always written, this build's keys then zeros, so the header size does not
  // depend on the key count.
  for (int k = 0; k < 8; ++k) o.U8(k < movie_io::kMovieKeyCount ? movie_io::kMovieKeys[k] : 0);
  o.U8(kStatePartCount);

  // The start state and the generator's text, deflated together: mostly
  // empty records, they shrink to a few kilobytes.
  std::vector<uint8_t> raw(m.startState);
  raw.insert(raw.end(), m.chanceState.begin(), m.chanceState.end());
  // compressBound sizes a buffer large enough for any input; compress2 lowers packedSize to the
  // bytes used, and on failure the size becomes 0 so no packed bytes are written.
  uLongf packedSize = compressBound(raw.size());
  std::vector<uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), raw.size(), 9) != Z_OK) packedSize = 0;
  packed.resize(packedSize);
  // The unpacked sizes let the reader size its buffer and split the two parts again.
  o.U32(static_cast<uint32_t>(m.startState.size()));
  o.U32(static_cast<uint32_t>(m.chanceState.size()));
  o.U32(static_cast<uint32_t>(packed.size()));
  o.Bytes(packed.data(), packed.size());

  o.U32(static_cast<uint32_t>(m.pollStream.size()));
  o.Bytes(m.pollStream.data(), m.pollStream.size());

  o.U32(static_cast<uint32_t>(m.checks.size()));
  for (const StateCheck& c : m.checks) {
    o.U64(c.whole);
    for (uint16_t p : c.parts) o.U16(p);
  }
  return std::move(o.bytes);
}

bool DecodeMovie(const std::vector<uint8_t>& bytes, Movie& m, std::string& reason) {
  if (bytes.empty()) return Refuse(reason, "the file is empty");
  if (bytes.size() > kMaxMovieFileBytes) return Refuse(reason, "the file is over 16 MB: no movie is that long");
  if (bytes.size() < sizeof kMovieMagic || std::memcmp(bytes.data(), kMovieMagic, sizeof kMovieMagic) != 0)
    return Refuse(reason, "not a Quillvane movie (its first bytes are not a movie's)");
  // Checked once here, so the fixed header below is read without further Has calls.
  if (bytes.size() < kHeaderBytes) return Refuse(reason, "the movie is cut short inside its header");
  In in(bytes);
  in.Take(sizeof kMovieMagic);
  const auto format = static_cast<uint16_t>(in.Le(2));
  if (format != kMovieFormatVersion)
    return Refuse(reason, "movie format version " + std::to_string(format) + " is not one this build reads (it reads " +
                              std::to_string(kMovieFormatVersion) + ")");
  m.rulesVersion = static_cast<uint16_t>(in.Le(2));
  // A rules mismatch is refused here rather than surfacing later as a desync.
  if (m.rulesVersion != kRulesVersion)
    return Refuse(reason, "the movie was made with rules version " + std::to_string(m.rulesVersion) +
                              " and this build plays rules version " + std::to_string(kRulesVersion) +
                              ": it would not play the same");
  m.flags = static_cast<uint32_t>(in.Le(4));
  m.startStage = static_cast<int32_t>(in.Le(4));
  m.startTime = static_cast<int32_t>(in.Le(4));
  m.practiceTarget = static_cast<int32_t>(in.Le(4));
  m.keptLives = static_cast<int32_t>(in.Le(4));
  m.recordedAt = static_cast<int64_t>(in.Le(8));
  m.finalScore = static_cast<int32_t>(in.Le(4));
  m.finalStage = static_cast<int32_t>(in.Le(4));
  m.frames = static_cast<uint32_t>(in.Le(4));
  m.polls = static_cast<uint32_t>(in.Le(4));
  const int keyCount = static_cast<int>(in.Le(1));
  int keys[8];
  for (int& k : keys) k = static_cast<int>(in.Le(1));
  const int partCount = static_cast<int>(in.Le(1));

  // Only the two known flag bits may be set.
  if ((m.flags & ~uint32_t{MOVIE_UNFINISHED | MOVIE_ASSISTED}) != 0) return Refuse(reason, "unknown header flags");
  if (m.startStage < 1 || m.startStage > 7) return Refuse(reason, "start stage out of range");
  if (m.startTime < -100000 || m.startTime > 100000) return Refuse(reason, "start time out of range");
  if (m.practiceTarget < 0 || m.practiceTarget > 100001) return Refuse(reason, "practice target out of range");
  // Kept lives and MOVIE_ASSISTED go together: a positive count needs the flag and the flag needs
  // a positive count, so keptLives 3 without the flag is refused.
  if (m.keptLives < 0 || m.keptLives > 1000 || ((m.keptLives > 0) != ((m.flags & MOVIE_ASSISTED) != 0)))
    return Refuse(reason, "kept lives out of range");
  if (m.finalStage < 0 || m.finalStage > 7 || m.finalScore < 0) return Refuse(reason, "final score or stage out of range");
  // The keys must be this build's, in its order: a key the movie lacks
  // would read as never pressed.
  if (keyCount != movie_io::kMovieKeyCount) return Refuse(reason, "the movie holds other keys than this build reads");
  // Slots past keyCount must be zero, as EncodeMovie pads them.
  for (int k = 0; k < 8; ++k)
    if (keys[k] != (k < keyCount ? movie_io::kMovieKeys[k] : 0))
      return Refuse(reason, "the movie holds other keys than this build reads");
  if (partCount != kStatePartCount)
    return Refuse(reason, "the movie's state checks have other parts than this build's");

  // Twelve bytes: the state, chance and packed sizes, four each.
  if (!in.Has(12)) return Refuse(reason, "the movie is cut short before its start state");
  const size_t stateBytes = in.Le(4), chanceBytes = in.Le(4), packedBytes = in.Le(4);
  // Compared exactly, so the buffer below is sized by this build's state and not by the file.
  if (stateBytes != StateBytes())
    return Refuse(reason, "the movie's start state has " + std::to_string(stateBytes) + " bytes, this build's " +
                              std::to_string(StateBytes()) + ": made by a build whose state differs");
  // A chance text of 1 to kMaxChanceText bytes keeps the buffer size bounded whatever the file
  // claims.
  if (chanceBytes == 0 || chanceBytes > kMaxChanceText) return Refuse(reason, "the chance generator's state is out of range");
  if (!in.Has(packedBytes)) return Refuse(reason, "the movie is cut short inside its start state");
  std::vector<uint8_t> raw(stateBytes + chanceBytes);
  uLongf rawSize = raw.size();
  const uint8_t* packed = in.Take(packedBytes);
  // uncompress must fill the buffer exactly: a stream inflating to fewer bytes, or to more than
  // fit, is refused as damaged.
  if (uncompress(raw.data(), &rawSize, packed, packedBytes) != Z_OK || rawSize != raw.size())
    return Refuse(reason, "the movie's start state is damaged");
  // The first stateBytes bytes are the start state and the rest the chance text, in the order
  // EncodeMovie joined them.
  m.startState.assign(raw.begin(), raw.begin() + static_cast<long>(stateBytes));
  m.chanceState.assign(raw.begin() + static_cast<long>(stateBytes), raw.end());
  if (!IsChanceState(m.chanceState)) return Refuse(reason, "the chance generator's state is damaged");

  if (!in.Has(4)) return Refuse(reason, "the movie is cut short before its polls");
  const size_t pollBytes = in.Le(4);
  if (!in.Has(pollBytes)) return Refuse(reason, "the movie is cut short inside its polls");
  const uint8_t* polls = in.Take(pollBytes);
  m.pollStream.assign(polls, polls + pollBytes);
  // Every poll is read once now, so nothing plays from a stream that
  // turns out bad halfway.
  PollReader reader(m.pollStream);
  CodedPoll poll;
  uint32_t pollCount = 0;
  while (reader.Next(poll)) {
    // Key bits must fit within keyCount: with 5 keys, 31 passes and 32 is refused.
    if (poll.keys >= (1u << keyCount)) return Refuse(reason, "key bits out of range in the polls");
    ++pollCount;
  }
  // Next returns false both at the end and on a fault; a non-empty Error marks the fault.
  if (!reader.Error().empty()) return Refuse(reason, "the movie's polls are damaged: " + reader.Error());
  if (pollCount == 0) return Refuse(reason, "the movie holds no poll");

  if (!in.Has(4)) return Refuse(reason, "the movie is cut short before its state checks");
  const size_t checkCount = in.Le(4);
  if (checkCount == 0) return Refuse(reason, "the movie holds no state check");
  // Dividing rather than multiplying keeps a huge count from overflowing, and guarantees the loop
  // below reads within bounds.
  if (checkCount > in.Left() / CheckBytes()) return Refuse(reason, "the movie is cut short inside its state checks");
  m.checks.resize(checkCount);
  for (StateCheck& c : m.checks) {
    c.whole = in.Le(8);
    for (uint16_t& p : c.parts) p = static_cast<uint16_t>(in.Le(2));
  }
  // Every byte must be accounted for by the sizes read; anything after the last check refuses the
  // file.
  if (in.Left() != 0) return Refuse(reason, "bytes follow the movie's end");
  return true;
}

bool ReadMovieFile(const std::string& path, Movie& movie, std::string& reason) {
  std::vector<uint8_t> bytes;
  // The size limit holds during the read, so an oversized file is refused before any decoding.
  if (!ReadSmallFile(path, kMaxMovieFileBytes, bytes, reason)) return false;
  return DecodeMovie(bytes, movie, reason);
}

}  // namespace replay
