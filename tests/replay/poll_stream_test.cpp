// The polls' coding: what goes in comes out, equal polls cost a byte per
// 128, and a damaged stream is refused at the byte where it goes wrong.
#include "replay/poll_stream.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using replay::CodedPoll;
using replay::PollReader;
using replay::PollWriter;

struct Poll {
  int pad, keys, flags;
  std::vector<int> readings;
};

std::vector<uint8_t> Write(const std::vector<Poll>& polls, size_t room = 1 << 20) {
  PollWriter w;
  w.Start(room);
  for (const Poll& p : polls) {
    w.Poll(static_cast<uint8_t>(p.pad), static_cast<uint8_t>(p.keys), static_cast<uint8_t>(p.flags & 2));
    if (p.flags & 1) w.AddFlags(1);
    for (int r : p.readings) w.Reading(r);
  }
  return w.Finish();
}

std::vector<Poll> Read(const std::vector<uint8_t>& bytes, std::string* error = nullptr) {
  PollReader r(bytes);
  CodedPoll c;
  std::vector<Poll> polls;
  while (r.Next(c)) polls.push_back({c.pad, c.keys, c.flags, {c.readings, c.readings + c.readingCount}});
  if (error) *error = r.Error();
  return polls;
}

bool operator==(const Poll& a, const Poll& b) {
  return a.pad == b.pad && a.keys == b.keys && a.flags == b.flags && a.readings == b.readings;
}

TEST(PollStreamTest, PollsComeBackAsTheyWentIn) {
  std::vector<Poll> polls = {
      {0x10, 0, 0, {1000, 1000}},
      {0x11, 0b1000, 0, {1016}},
      {0x3F, 0b1111, 1, {}},                  // a focus loss read
      {0, 0, 2, {}},                          // the window closed
      {0x04, 1, 0, {2147483647, 0, 5}},       // the counter wraps
      {0x04, 1, 0, {2147483000, 12, 2147483647}},
  };
  // A frame a poll: 300 equal steps of 16 ms, then the same with a jitter.
  for (int i = 0; i < 300; ++i) polls.push_back({0x12, 0, 0, {3000 + 16 * i}});
  polls.push_back({0x12, 0, 0, {3000 + 16 * 300 + 1}});
  EXPECT_EQ(Read(Write(polls)), polls);
}

TEST(PollStreamTest, RunsOfEqualPollsTakeOneByteForEach128) {
  std::vector<Poll> polls;
  for (int i = 0; i < 1000; ++i) polls.push_back({0x10, 0, 0, {16 * i, 16 * i}});
  const std::vector<uint8_t> bytes = Write(polls);
  // The first poll (4 bytes and two readings of 1 byte each), then the
  // next one whose first step differs (0 -> 16), then 998 repeats.
  EXPECT_LE(bytes.size(), 6u + 6u + 8u);
  EXPECT_EQ(Read(bytes), polls);
}

TEST(PollStreamTest, AFullBufferStopsTheWriterInsteadOfGrowing) {
  std::vector<Poll> polls;
  for (int i = 0; i < 200; ++i) polls.push_back({i & 0x3F, 0, 0, {i * 7}});
  PollWriter w;
  w.Start(64);
  for (const Poll& p : polls) {
    w.Poll(static_cast<uint8_t>(p.pad), 0, 0);
    for (int r : p.readings) w.Reading(r);
  }
  EXPECT_LE(w.Finish().size(), 64u);
  EXPECT_TRUE(w.Overflowed());
}

struct Damage {
  const char* name;
  std::vector<uint8_t> bytes;
  const char* error;
};

TEST(PollStreamTest, DamagedStreamsAreRefusedWithTheFault) {
  const Damage cases[] = {
      {"a repeat first", {0x80}, "a repeat before any poll at byte 0"},
      {"pad bits past the six buttons", {0, 0x40, 0, 0}, "pad bits out of range"},
      {"unknown flags", {0, 0, 0, 4}, "poll flags out of range"},
      {"a poll cut short", {0, 0x10, 0}, "a poll cut short"},
      {"a reading cut short", {1, 0x10, 0, 0, 0x80}, "a clock reading cut short"},
      {"a reading below zero", {1, 0x10, 0, 0, 0x01}, "a clock reading out of range"},
      {"a reading too long", {1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01},
       "a clock reading too long"},
  };
  for (const Damage& d : cases) {
    std::string error;
    Read(d.bytes, &error);
    EXPECT_NE(error.find(d.error), std::string::npos) << d.name << ": " << error;
  }
  std::string error;
  EXPECT_EQ(Read({}, &error).size(), 0u);
  EXPECT_EQ(error, "");
}

}  // namespace
