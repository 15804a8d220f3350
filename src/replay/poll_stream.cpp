/*
 * Codes polls into bytes and back. PollWriter keeps the newest poll open while its readings arrive
 * and codes it only when the next poll or Finish closes it; a poll that codes like the one before
 * only counts a repeat, and pending repeats are written as run bytes of 0x80 and up before the
 * next full poll or at the end. A full poll is a reading-count byte, pad, keys and flags, then
 * each reading as a zigzag varint of its step from the reading before. PollReader walks the same
 * bytes, carrying the last reading across polls and the last full poll's steps to expand repeats,
 * and stops at the first fault with a message.
 */
#include "replay/poll_stream.h"

namespace replay {

namespace {

// Maps signed steps to small unsigned ones: -3 gives 5 and 3 gives 6.
uint64_t ZigZag(int64_t v) { return (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63); }
int64_t UnZigZag(uint64_t v) { return static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1); }

// Two polls code the same when their inputs match and their readings step
// by the same amounts from where each began.
bool SameCoding(const CodedPoll& a, int64_t aBase, const CodedPoll& b, int64_t bBase) {
  if (a.pad != b.pad || a.keys != b.keys || a.flags != b.flags || a.readingCount != b.readingCount) return false;
  int64_t pa = aBase, pb = bBase;
  for (int i = 0; i < a.readingCount; ++i) {
    if (a.readings[i] - pa != b.readings[i] - pb) return false;
    pa = a.readings[i];
    pb = b.readings[i];
  }
  return true;
}

}  // namespace

// Resets every coding field along with the bytes, so a reused writer starts with no earlier poll
// to repeat.
void PollWriter::Start(size_t capacity) {
  bytes_.clear();
  bytes_.reserve(capacity);
  hasOpen_ = hasLast_ = overflowed_ = false;
  repeats_ = 0;
  lastReading_ = openBase_ = lastBase_ = 0;
  polls_ = 0;
}

void PollWriter::Put(uint8_t byte) {
  // Bytes past the reserved capacity are dropped and the overflow flag set, so the vector never
  // reallocates during play.
  if (bytes_.size() >= bytes_.capacity()) {
    overflowed_ = true;
    return;
  }
  bytes_.push_back(byte);
}

void PollWriter::PutVarint(uint64_t value) {
  // Seven bits per byte, low bits first, the high bit set on all but the last: 300 gives 0xAC
  // 0x02.
  while (value >= 0x80) {
    Put(static_cast<uint8_t>(value | 0x80));
    value >>= 7;
  }
  Put(static_cast<uint8_t>(value));
}

void PollWriter::FlushRepeats() {
  while (repeats_ > 0) {
    // Three hundred pending repeats go out as 0xFF, 0xFF and 0xAB: runs of 128, 128 and 44.
    const int n = repeats_ > kMaxRepeat ? kMaxRepeat : repeats_;
    Put(static_cast<uint8_t>(0x80 + n - 1));
    repeats_ -= n;
  }
}

void PollWriter::Close() {
  if (!hasOpen_) return;
  hasOpen_ = false;
  // A poll coding like the one before writes nothing yet; last_ moves to it so the next comparison
  // is with the newest poll.
  if (hasLast_ && SameCoding(open_, openBase_, last_, lastBase_)) {
    ++repeats_;
    last_ = open_;
    lastBase_ = openBase_;
    return;
  }
  // Pending repeats go out first so the polls stay in order.
  FlushRepeats();
  // At most kMaxReadingsPerPoll, the count stays below 0x80, which is what tells a full poll from
  // a repeat byte.
  Put(static_cast<uint8_t>(open_.readingCount));
  Put(open_.pad);
  Put(open_.keys);
  Put(open_.flags);
  int64_t prev = openBase_;
  for (int i = 0; i < open_.readingCount; ++i) {
    // The first step counts from openBase_, the last reading of any earlier poll.
    PutVarint(ZigZag(open_.readings[i] - prev));
    prev = open_.readings[i];
  }
  last_ = open_;
  lastBase_ = openBase_;
  hasLast_ = true;
}

void PollWriter::Poll(uint8_t pad, uint8_t keys, uint8_t flags) {
  Close();
  open_.pad = pad;
  open_.keys = keys;
  open_.flags = flags;
  open_.readingCount = 0;
  openBase_ = lastReading_;
  hasOpen_ = true;
  ++polls_;
}

void PollWriter::AddFlags(uint8_t flags) {
  if (hasOpen_) open_.flags |= flags;
}

void PollWriter::Reading(int ms) {
  // Readings before the first poll belong to none: a game always polls first.
  if (!hasOpen_) return;
  if (open_.readingCount >= kMaxReadingsPerPoll) {
    overflowed_ = true;
    return;
  }
  open_.readings[open_.readingCount++] = ms;
  lastReading_ = ms;
}

const std::vector<uint8_t>& PollWriter::Finish() {
  // Close comes first because closing the last poll may add one more repeat to flush.
  Close();
  FlushRepeats();
  return bytes_;
}

bool PollReader::Fail(const char* what) {
  error_ = std::string(what) + " at byte " + std::to_string(at_) + " of the polls";
  return false;
}

bool PollReader::GetVarint(uint64_t& value) {
  value = 0;
  // At most ten bytes, shifts 0 to 63; a tenth byte with its high bit set fails.
  for (int shift = 0; shift < 64; shift += 7) {
    if (at_ >= bytes_.size()) return Fail("a clock reading cut short");
    const uint8_t b = bytes_[at_++];
    value |= uint64_t{b & 0x7Fu} << shift;
    if ((b & 0x80) == 0) return true;
  }
  return Fail("a clock reading too long");
}

bool PollReader::Next(CodedPoll& poll) {
  if (!error_.empty()) return false;
  if (repeatsLeft_ == 0) {
    if (at_ >= bytes_.size()) return false;
    const uint8_t head = bytes_[at_];
    // A byte of 0x80 or more starts a run, whose first poll the repeat code below yields in this
    // same call.
    if (head >= 0x80) {
      if (!hasLast_) return Fail("a repeat before any poll");
      ++at_;
      repeatsLeft_ = head - 0x80 + 1;
    } else {
      if (at_ + 4 > bytes_.size()) return Fail("a poll cut short");
      CodedPoll p;
      p.readingCount = bytes_[at_];
      p.pad = bytes_[at_ + 1];
      p.keys = bytes_[at_ + 2];
      p.flags = bytes_[at_ + 3];
      at_ += 4;
      if (p.pad > 0x3F) return Fail("pad bits out of range");
      if (p.flags > 0x3) return Fail("poll flags out of range");
      // Counts from the last reading of any poll, repeats included, as the writer did.
      int64_t prev = lastReading_;
      for (int i = 0; i < p.readingCount; ++i) {
        uint64_t coded = 0;
        if (!GetVarint(coded)) return false;
        const int64_t value = prev + UnZigZag(coded);
        if (value < 0 || value > 0x7FFFFFFF) return Fail("a clock reading out of range");
        p.readings[i] = static_cast<int>(value);
        // Saved so repeats of this poll can step by the same amounts.
        deltas_[i] = value - prev;
        prev = value;
      }
      last_ = p;
      hasLast_ = true;
      lastReading_ = prev;
      poll = p;
      return true;
    }
  }
  // A repeat: the last poll's input again, its readings stepping by the
  // same amounts from the reading before it.
  --repeatsLeft_;
  // Readings 1016 and 1033 from a start of 1000 give steps 16 and 17, so a repeat after a last
  // reading of 1033 yields 1049 and 1066.
  CodedPoll p = last_;
  int64_t prev = lastReading_;
  for (int i = 0; i < p.readingCount; ++i) {
    const int64_t value = prev + deltas_[i];
    if (value < 0 || value > 0x7FFFFFFF) return Fail("a clock reading out of range");
    p.readings[i] = static_cast<int>(value);
    prev = value;
  }
  lastReading_ = prev;
  poll = p;
  return true;
}

}  // namespace replay
