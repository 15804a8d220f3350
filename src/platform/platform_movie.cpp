// The input movies' tap: passes the game's reads through, takes them down
// for a recorder, or answers them from a player (see platform_movie.h).
#include "platform/platform_movie.h"

#include <sstream>

#include "platform/platform_internal.h"

namespace {

struct Tap {
  movie_io::Recorder* recorder = nullptr;
  movie_io::Player* player = nullptr;
  movie_io::PollInput played;   // the playing movie's current poll
  bool focusLossUnread = false; // its focus loss, until the game reads it
  void (*flipHook)() = nullptr;
  bool held = false;            // HoldRecording: nothing is taken down
};

Tap& T() {
  static Tap tap;
  return tap;
}

uint8_t MovieKeyBits() {
  uint8_t bits = 0;
  for (int k = 0; k < movie_io::kMovieKeyCount; ++k)
    if (qvp::HeldKey(movie_io::kMovieKeys[k])) bits |= static_cast<uint8_t>(1u << k);
  return bits;
}

}  // namespace

namespace qvp {

bool MovieTapPoll(bool closed) {
  Tap& t = T();
  if (t.recorder && t.held) return closed;
  if (t.recorder) {
    movie_io::PollInput in;
    in.pad = static_cast<uint8_t>(HeldPadBits() & 0x3F);
    in.keys = MovieKeyBits();
    in.flags = closed ? movie_io::POLL_CLOSED : 0;
    t.recorder->Poll(in);
    return closed;
  }
  if (t.player) {
    movie_io::PollInput in;
    const bool more = t.player->Poll(in);
    t.played = more ? in : movie_io::PollInput{};
    t.focusLossUnread = (t.played.flags & movie_io::POLL_FOCUS_LOST) != 0;
    // The real window's own focus changes mean nothing to the movie.
    S().focusLost = false;
    return closed || !more || (t.played.flags & movie_io::POLL_CLOSED) != 0;
  }
  return closed;
}

bool MovieTapFocusLost(bool lost) {
  Tap& t = T();
  if (t.player) {
    lost = t.focusLossUnread;
    t.focusLossUnread = false;
    return lost;
  }
  if (t.recorder && !t.held && lost) t.recorder->FocusLostRead();
  return lost;
}

int MovieTapClock(int ms) {
  Tap& t = T();
  if (t.player) return t.player->ClockRead();
  if (t.recorder && !t.held) t.recorder->ClockRead(ms);
  return ms;
}

bool MovieTapKey(int keyCode, bool down, bool& answer) {
  Tap& t = T();
  if (!t.player) return false;
  answer = false;
  for (int k = 0; k < movie_io::kMovieKeyCount; ++k)
    if (movie_io::kMovieKeys[k] == keyCode) answer = (t.played.keys >> k) & 1;
  // A watcher leaves with the real Escape (a headless run's script's).
  if (keyCode == KEY_ESCAPE && down) answer = true;
  return true;
}

bool MovieTapPad(int& bits) {
  Tap& t = T();
  if (!t.player) return false;
  bits = t.played.pad;
  return true;
}

void MovieTapFlip() {
  if (T().flipHook) T().flipHook();
}

}  // namespace qvp

namespace movie_io {

void Record(Recorder* recorder) {
  T().player = nullptr;
  T().recorder = recorder;
}

void Play(Player* player) {
  Tap& t = T();
  t.recorder = nullptr;
  t.player = player;
  t.played = PollInput{};
  t.focusLossUnread = false;
  // A focus loss seen while the movie played is not the next game's.
  qvp::S().focusLost = false;
}

bool Playing() { return T().player != nullptr; }

void HoldRecording(bool hold) { T().held = hold; }
bool RecordingHeld() { return T().held; }

void SetFlipHook(void (*hook)()) { T().flipHook = hook; }

std::string ChanceState() {
  std::ostringstream text;
  text << qvp::Twister();
  return text.str();
}

bool SetChanceState(const std::string& text) {
  std::istringstream in(text);
  std::mt19937 twister;
  in >> twister;
  if (in.fail()) return false;
  // Nothing may follow the state but blanks.
  in >> std::ws;
  if (!in.eof()) return false;
  qvp::Twister() = twister;
  return true;
}

uint64_t ChanceHash() {
  // The state is its 624 words and its position; the standard text form
  // holds exactly those, but hashing the object itself costs no formatting.
  const std::mt19937& twister = qvp::Twister();
  const auto* bytes = reinterpret_cast<const unsigned char*>(&twister);
  uint64_t h = 0xcbf29ce484222325ull;
  for (size_t i = 0; i < sizeof twister; ++i) h = (h ^ bytes[i]) * 0x100000001b3ull;
  return h;
}

}  // namespace movie_io
