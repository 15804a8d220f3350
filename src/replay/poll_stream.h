// The polls of a movie as bytes: each poll's input (pad, keys, flags) and
// the clock readings the game made before the next poll, with runs of equal
// polls written once. The coding is in docs/replay-format.md.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace replay {

// More readings than this between two polls never happen in a game.
inline constexpr int kMaxReadingsPerPoll = 127;
// The most polls one repeat byte stands for.
inline constexpr int kMaxRepeat = 128;

struct CodedPoll {
  uint8_t pad = 0, keys = 0, flags = 0;
  int readingCount = 0;
  int readings[kMaxReadingsPerPoll] = {};  // NowMs values, 0..2^31-1
};

// Writes polls into a buffer reserved beforehand: taking a poll down
// allocates nothing until the buffer is full, and then the writer stops
// (Overflowed) instead of growing during play.
class PollWriter {
 public:
  // Empties the stream and reserves `capacity` bytes.
  void Start(size_t capacity);
  // A new poll; the one before is final now.
  void Poll(uint8_t pad, uint8_t keys, uint8_t flags);
  void AddFlags(uint8_t flags);  // to the current poll
  void Reading(int ms);          // a clock reading of the current poll
  // Writes the last poll and returns the stream.
  const std::vector<uint8_t>& Finish();
  bool Overflowed() const { return overflowed_; }
  uint32_t Polls() const { return polls_; }

 private:
  void Close();        // codes the open poll
  void FlushRepeats();
  void Put(uint8_t byte);
  void PutVarint(uint64_t value);

  std::vector<uint8_t> bytes_;
  CodedPoll open_, last_;
  bool hasOpen_ = false, hasLast_ = false, overflowed_ = false;
  int repeats_ = 0;         // polls equal to last_ not yet written
  int64_t lastReading_ = 0; // the reading deltas count from
  int64_t openBase_ = 0;    // lastReading_ when the open poll began
  int64_t lastBase_ = 0;    // the same for last_
  uint32_t polls_ = 0;
};

// Reads polls back, checking every value as it goes.
class PollReader {
 public:
  explicit PollReader(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}
  // The next poll; false at the end of the stream or on a fault (Error
  // then says which; empty at a clean end).
  bool Next(CodedPoll& poll);
  const std::string& Error() const { return error_; }
  size_t Offset() const { return at_; }

 private:
  bool Fail(const char* what);
  bool GetVarint(uint64_t& value);

  const std::vector<uint8_t>& bytes_;
  size_t at_ = 0;
  CodedPoll last_;
  bool hasLast_ = false;
  int repeatsLeft_ = 0;
  int64_t lastReading_ = 0;
  int64_t deltas_[kMaxReadingsPerPoll] = {};  // of last_'s readings
  std::string error_;
};

}  // namespace replay
