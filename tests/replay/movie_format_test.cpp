// A movie file: written and read back whole, and every kind of bad file
// refused with a reason before anything plays.
#include "replay/movie_format.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/platform_movie.h"
#include "play/test_media.h"
#include "replay/poll_stream.h"

namespace {

using replay::Movie;

// A small movie as a game would leave it.
Movie SmallMovie() {
  // Every field but keptLives is set, so keptLives round-trips at its default.
  Movie m;
  m.flags = replay::MOVIE_UNFINISHED;
  m.startStage = 3;
  m.startTime = 9880;
  m.practiceTarget = 40001;
  m.recordedAt = 1797000000;
  m.finalScore = 12345;
  m.finalStage = 3;
  m.frames = 130;
  m.polls = 131;
  // The live game state supplies a start state of the real size, with whatever bytes the globals
  // hold.
  replay::CopyStateOut(m.startState);
  // A twister seeded with 77 and streamed out as text gives a chance state in the standard
  // library's own form; a string not in that form is refused in a later test.
  std::mt19937 twister(77);
  std::ostringstream chance;
  chance << twister;
  m.chanceState = chance.str();
  replay::PollWriter w;
  // 4096 bytes of room is ample for 131 short polls, so the writer never fills up.
  w.Start(4096);
  // There are 131 polls, matching m.polls, each with pad i % 7 and a reading 16 ms after the last,
  // starting at 1000.
  for (int i = 0; i < 131; ++i) {
    w.Poll(static_cast<uint8_t>(i % 7), 0, 0);
    w.Reading(1000 + 16 * i);
  }
  m.pollStream = w.Finish();
  for (int i = 0; i < 3; ++i) {
    replay::StateCheck c;
    // Each check is distinct: check i = 2 has whole 3 × 0x1234567890ABCDEF, and its part 3 holds
    // 302.
    c.whole = 0x1234567890ABCDEFull * (i + 1);
    for (int p = 0; p < replay::kStatePartCount; ++p) c.parts[p] = static_cast<uint16_t>(p * 100 + i);
    m.checks.push_back(c);
  }
  return m;
}

// Equality is checked member by member over every field SmallMovie fills, plus keptLives.
bool SameMovie(const Movie& a, const Movie& b) {
  return a.flags == b.flags && a.startStage == b.startStage && a.startTime == b.startTime &&
         a.practiceTarget == b.practiceTarget && a.keptLives == b.keptLives && a.recordedAt == b.recordedAt &&
         a.finalScore == b.finalScore && a.finalStage == b.finalStage && a.frames == b.frames &&
         a.polls == b.polls && a.startState == b.startState && a.chanceState == b.chanceState &&
         a.pollStream == b.pollStream && a.checks == b.checks;
}

TEST(MovieFormatTest, AMovieIsReadBackAsItWasWritten) {
  const Movie m = SmallMovie();
  const std::vector<uint8_t> bytes = replay::EncodeMovie(m);
  Movie back;
  std::string reason;
  ASSERT_TRUE(replay::DecodeMovie(bytes, back, reason)) << reason;
  EXPECT_TRUE(SameMovie(m, back));
}

// The file's bytes with one change, and the reason it must give.
struct BadFile {
  // Printed with the reason when an expectation fails.
  const char* name;
  // Takes the good bytes by value and returns the altered copy.
  std::vector<uint8_t> (*make)(std::vector<uint8_t> good);
  // A substring the decoder's reason must contain; the rest of the message is free.
  const char* reason;
};

// at() throws if the offset lies past the end, rather than writing outside the buffer.
std::vector<uint8_t> Set(std::vector<uint8_t> b, size_t at, uint8_t v) {
  b.at(at) = v;
  return b;
}

// Offsets in the header (docs/replay-format.md).
constexpr size_t kFormatAt = 8, kRulesAt = 10, kStageAt = 16, kKeyCountAt = 56, kPartCountAt = 65;

// The cuts fall ever later: 5 bytes, 40, 90, then "cut in the polls" drops three checks of 8 + 2 ×
// 16 = 40 bytes each (120), plus 4 and 10 more, to land inside the polls. "A damaged start state"
// flips byte 66 + 12 + 30 = 108 with XOR 0x55, which always changes it.
const BadFile kBadFiles[] = {
    {"empty", [](std::vector<uint8_t>) { return std::vector<uint8_t>{}; }, "the file is empty"},
    {"cut in the magic", [](std::vector<uint8_t> b) { b.resize(5); return b; }, "not a Quillvane movie"},
    {"cut in the header", [](std::vector<uint8_t> b) { b.resize(40); return b; }, "cut short inside its header"},
    {"cut in the start state", [](std::vector<uint8_t> b) { b.resize(90); return b; },
     "cut short inside its start state"},
    {"cut in the polls", [](std::vector<uint8_t> b) { b.resize(b.size() - 3 * (8 + 2 * 16) - 4 - 10); return b; },
     "cut short inside its polls"},
    {"cut in the checks", [](std::vector<uint8_t> b) { b.resize(b.size() - 20); return b; },
     "cut short inside its state checks"},
    {"a byte too many", [](std::vector<uint8_t> b) { b.push_back(0); return b; }, "bytes follow the movie's end"},
    {"another magic", [](std::vector<uint8_t> b) { return Set(b, 0, 'X'); }, "not a Quillvane movie"},
    {"an unknown format version", [](std::vector<uint8_t> b) { return Set(b, kFormatAt, 9); },
     "movie format version 9"},
    {"other rules", [](std::vector<uint8_t> b) { return Set(b, kRulesAt, 77); }, "rules version 77"},
    {"a stage out of range", [](std::vector<uint8_t> b) { return Set(b, kStageAt, 9); }, "start stage out of range"},
    {"other keys", [](std::vector<uint8_t> b) { return Set(b, kKeyCountAt, 5); }, "other keys"},
    {"other state parts", [](std::vector<uint8_t> b) { return Set(b, kPartCountAt, 3); }, "other parts"},
    {"a damaged start state", [](std::vector<uint8_t> b) { return Set(b, 66 + 12 + 30, b[66 + 12 + 30] ^ 0x55); },
     "start state is damaged"},
    {"random bytes",
     [](std::vector<uint8_t> b) {
       // A fixed seed gives the same bytes on every run, so a failure can be reproduced.
       std::mt19937 r(5);
       for (uint8_t& x : b) x = static_cast<uint8_t>(r());
       return b;
     },
     "not a Quillvane movie"},
};

TEST(MovieFormatTest, BadFilesAreRefusedWithAReason) {
  const std::vector<uint8_t> good = replay::EncodeMovie(SmallMovie());
  for (const BadFile& f : kBadFiles) {
    Movie m;
    std::string reason;
    // f.make gets its own copy of good, so each case carries exactly one alteration.
    EXPECT_FALSE(replay::DecodeMovie(f.make(good), m, reason)) << f.name;
    EXPECT_NE(reason.find(f.reason), std::string::npos) << f.name << ": " << reason;
  }
}

// These files are well formed in layout, but what they hold cannot come from a game.
TEST(MovieFormatTest, PollsOrChecksThatAreNotAGamesAreRefused) {
  Movie m = SmallMovie();
  // Byte 1 of the stream is the first poll's pad byte, as the poll stream's own tests lay it out.
  m.pollStream[1] = 0x40;  // a seventh button
  Movie back;
  std::string reason;
  EXPECT_FALSE(replay::DecodeMovie(replay::EncodeMovie(m), back, reason));
  EXPECT_NE(reason.find("pad bits out of range"), std::string::npos) << reason;

  m = SmallMovie();
  // Byte 2 is the keys byte, and 1 << kMovieKeyCount is the first bit past the keys the movie
  // holds.
  m.pollStream[2] = 1 << movie_io::kMovieKeyCount;  // a key the movie does not hold
  EXPECT_FALSE(replay::DecodeMovie(replay::EncodeMovie(m), back, reason));
  EXPECT_NE(reason.find("key bits"), std::string::npos) << reason;

  m = SmallMovie();
  // A movie with zero state checks must be refused, even though its layout is fine.
  m.checks.clear();
  EXPECT_FALSE(replay::DecodeMovie(replay::EncodeMovie(m), back, reason));
  EXPECT_NE(reason.find("no state check"), std::string::npos) << reason;

  m = SmallMovie();
  m.chanceState = "not a generator";
  EXPECT_FALSE(replay::DecodeMovie(replay::EncodeMovie(m), back, reason));
  EXPECT_NE(reason.find("chance generator"), std::string::npos) << reason;
}

TEST(MovieFormatTest, AFileOverSixteenMegabytesOrNotARegularFileIsNotRead) {
  TempMediaFolder folder;
  const std::string huge = folder.PathOf("huge.qvm");
  {
    // The good movie's bytes are written first, so only its size makes the file bad.
    std::ofstream out(huge, std::ios::binary);
    const std::vector<uint8_t> good = replay::EncodeMovie(SmallMovie());
    out.write(reinterpret_cast<const char*>(good.data()), static_cast<std::streamsize>(good.size()));
  }
  std::filesystem::resize_file(huge, replay::kMaxMovieFileBytes + 1);  // sparse: nothing written
  Movie m;
  std::string reason;
  // The size limit is checked from the file's length, so the refusal comes without reading its
  // megabytes.
  EXPECT_FALSE(replay::ReadMovieFile(huge, m, reason));
  EXPECT_NE(reason.find("over 16 MB"), std::string::npos) << reason;
  // /dev/zero yields zeros without end, so it must be refused as a non-regular file before any
  // read.
  EXPECT_FALSE(replay::ReadMovieFile("/dev/zero", m, reason));
  EXPECT_NE(reason.find("not a regular file"), std::string::npos) << reason;
  // A path that does not exist gives the "cannot read" reason.
  EXPECT_FALSE(replay::ReadMovieFile(folder.PathOf("missing.qvm"), m, reason));
  EXPECT_NE(reason.find("cannot read"), std::string::npos) << reason;
}

}  // namespace
