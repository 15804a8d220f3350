// The score format of the soundtrack: a small MML dialect (see scores/README.md).
#pragma once

#include <string>
#include <vector>

namespace mediagen {

constexpr int kTicksPerQuarter = 48;
constexpr int kTicksPerBar = 4 * kTicksPerQuarter;

struct Event {
  enum Type { kProgram = 0, kControl = 1, kNoteOff = 2, kNoteOn = 3 };
  long tick;
  int type;
  int channel;
  int a, b;
  long order;  // position in the score, to keep equal ticks stable
};

struct Score {
  std::string title;        // file name without ".mp3"
  double tempo = 120;       // quarter notes per minute
  bool loop = true;         // looped tracks must fill exactly `bars` bars
  long lengthTicks = 0;     // bars * kTicksPerBar
  double tailSeconds = 3;   // wrapped onto the start when looping, faded otherwise
  double loudness = -12.5;  // integrated loudness the track is brought to, LUFS
  std::vector<Event> events;  // sorted by tick, note-offs before note-ons
  std::vector<long> trackTicks;  // length of every track, for checking
};

// Parses a score; throws std::runtime_error with a line or track hint on errors.
Score ParseScore(const std::string& text);

}  // namespace mediagen
