#include "replay/game_movie.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>

#include "platform/platform_movie.h"
#include "replay/movie_files.h"
#include "replay/poll_stream.h"
#include "shell/game_loop.h"
#include "shell/game_state.h"
#include "shell/program_end.h"
#include "shell/shown_screen.h"

namespace replay {

namespace {

// Room for a game's polls, reserved at its start so that taking them down
// allocates nothing during play. A whole game takes a few hundred
// kilobytes; a game that fills this stops being taken down.
constexpr size_t kPollRoom = 4u << 20;
// Room for the checks of some 40 hours of play, reserved likewise.
constexpr size_t kCheckRoom = 150000;
constexpr size_t kMoviesKept = 50;

// ---- kept lives, the test aid a movie repeats ----

int KeptLives = 0;     // set by SetKeptLives
int ApplyingLives = 0; // what the flip hook applies now

void ApplyKeptLives() {
  const bool inGame = ShownScreen == Screen::Game || ShownScreen == Screen::Pause;
  if (inGame && Lives < ApplyingLives) Lives = ApplyingLives;
}

void ApplyLivesFromNowOn(int lives) {
  ApplyingLives = lives;
  movie_io::SetFlipHook(lives > 0 ? ApplyKeptLives : nullptr);
}

// ---- recording ----

class Recorder final : public movie_io::Recorder {
 public:
  void Poll(const movie_io::PollInput& in) override { polls.Poll(in.pad, in.keys, in.flags); }
  void FocusLostRead() override { polls.AddFlags(movie_io::POLL_FOCUS_LOST); }
  void ClockRead(int ms) override { polls.Reading(ms); }
  PollWriter polls;
};

// ---- playback ----

class Player final : public movie_io::Player {
 public:
  explicit Player(const std::vector<uint8_t>& stream) : reader(stream) {}
  bool Poll(movie_io::PollInput& in) override {
    if (stop || !reader.Next(poll)) {
      ended = true;
      return false;
    }
    nextReading = 0;
    in.pad = poll.pad;
    in.keys = poll.keys;
    in.flags = poll.flags;
    return true;
  }
  int ClockRead() override {
    if (nextReading < poll.readingCount) return poll.readings[nextReading++];
    // The game reads the clock more often than when it was played.
    extraReadings = true;
    return poll.readingCount > 0 ? poll.readings[poll.readingCount - 1] : 0;
  }
  PollReader reader;
  CodedPoll poll;
  int nextReading = 0;
  bool ended = false;         // the game asked for a poll past the movie's last
  bool stop = false;          // verification is over: the window reports closed
  bool extraReadings = false;
};

struct Session {
  enum class Mode { None, Recording, Playing } mode = Mode::None;
  int frames = 0;  // game frames since the start

  Recorder recorder;
  Movie recorded;

  bool queued = false;
  Movie toPlay;
  PlaybackMode playMode = PlaybackMode::Watch;
  std::unique_ptr<Player> player;
  PlaybackResult result;
};

Session& G() {
  static Session session;
  return session;
}

std::string KeepFolder, KeepFile;
std::string KeptName;              // the last recorded movie's file name in KeepFolder
std::vector<std::string> Pinned;   // spared when the folder makes room
bool Recorded = false;             // the game in progress is recorded

std::string Where() {
  return "frame " + std::to_string(G().frames) + " (stage " + std::to_string(StageNo) + ", time " +
         std::to_string(StageTime) + ")";
}

// The parts whose digests differ, by name.
std::string PartsThatDiffer(const StateCheck& expected, const StateCheck& now) {
  std::string parts;
  for (int p = 0; p < kStatePartCount; ++p)
    if (expected.parts[p] != now.parts[p]) parts += std::string(parts.empty() ? "" : ", ") + StatePartName(p);
  return parts.empty() ? "a part its digests cannot tell" : parts;
}

void Diverge(const std::string& what) {
  Session& g = G();
  if (g.result.diverged) return;
  g.result.diverged = true;
  g.result.divergedAtFrame = g.frames;
  g.result.what = what;
  if (g.playMode == PlaybackMode::Verify)
    g.player->stop = true;  // the next poll finds the window closed: the game ends here
  else
    std::fprintf(stderr, "quillvane: the movie no longer plays as it was played: %s\n", what.c_str());
}

void CompareCheck(size_t index) {
  Session& g = G();
  const StateCheck now = CheckOf(DigestState());
  if (index >= g.toPlay.checks.size()) return;  // the movie took no check this late
  const StateCheck& expected = g.toPlay.checks[index];
  if (now == expected) {
    ++g.result.checksMatched;
    return;
  }
  Diverge(Where() + ": the state differs in " + PartsThatDiffer(expected, now));
}

void StartRecording() {
  Session& g = G();
  Movie& m = g.recorded;
  m = Movie{};
  m.startStage = StageNo;
  m.startTime = StageTime;
  m.practiceTarget = PracticeTarget;
  m.keptLives = KeptLives;
  if (KeptLives > 0) m.flags |= MOVIE_ASSISTED;
  CopyStateOut(m.startState);
  m.chanceState = movie_io::ChanceState();
  m.checks.reserve(kCheckRoom);
  m.checks.push_back(CheckOf(DigestState()));
  g.recorder.polls.Start(kPollRoom);
  g.mode = Session::Mode::Recording;
  ApplyLivesFromNowOn(KeptLives);
  movie_io::Record(&g.recorder);
}

void StartPlaying() {
  Session& g = G();
  g.queued = false;
  g.result = PlaybackResult{};
  g.result.played = true;
  const Movie& m = g.toPlay;
  // A start state must be one a game can start from: everything a game's
  // reset sets must read as the reset leaves it. What the reset leaves
  // alone is what a game inherits, and the movie brings that.
  CopyStateIn(m.startState);
  std::vector<uint8_t> before, after;
  CopyStateOut(before);
  ResetGame();
  CopyStateOut(after);
  if (before != after || !movie_io::SetChanceState(m.chanceState)) {
    g.result.refused = true;
    g.result.what = "the movie's start state is not one a game starts from";
  }
  g.player = std::make_unique<Player>(m.pollStream);
  g.player->stop = g.result.refused;
  g.mode = Session::Mode::Playing;
  ApplyLivesFromNowOn(m.keptLives);
  movie_io::Play(g.player.get());
  if (!g.result.refused) CompareCheck(0);
}

void FinishRecording() {
  Session& g = G();
  movie_io::Record(nullptr);
  Movie& m = g.recorded;
  m.pollStream = g.recorder.polls.Finish();
  m.polls = g.recorder.polls.Polls();
  m.frames = static_cast<uint32_t>(g.frames);
  m.finalScore = Score < 0 ? 0 : Score;
  m.finalStage = StageNo < 0 || StageNo > 7 ? 0 : StageNo;
  m.recordedAt = static_cast<int64_t>(std::time(nullptr));
  if (ProgramEnding()) m.flags |= MOVIE_UNFINISHED;
  KeptName.clear();
  if (g.recorder.polls.Overflowed()) {
    std::fprintf(stderr, "quillvane: this game outgrew its movie's room; its movie is not kept\n");
    return;
  }
  std::string reason;
  if (!KeepFile.empty()) {
    if (!WriteFileAtomically(KeepFile, EncodeMovie(m), reason))
      std::fprintf(stderr, "quillvane: the game's movie is not kept: %s\n", reason.c_str());
  } else if (!KeepFolder.empty()) {
    std::error_code error;
    std::filesystem::create_directories(KeepFolder, error);
    const std::string name = NewMovieName(KeepFolder, m.recordedAt);
    if (!WriteFileAtomically(KeepFolder + "/" + name, EncodeMovie(m), reason)) {
      std::fprintf(stderr, "quillvane: the game's movie is not kept: %s\n", reason.c_str());
    } else {
      KeptName = name;
      PruneMovies(KeepFolder, kMoviesKept, Pinned);
    }
  }
}

void FinishPlaying() {
  Session& g = G();
  movie_io::Play(nullptr);
  Player& p = *g.player;
  g.result.frames = g.frames;
  g.result.ranOut = p.ended;
  if (!g.result.refused && !g.result.diverged) {
    if (p.extraReadings)
      Diverge(Where() + ": the game read the clock more often than when it was played");
    else if (p.ended)
      Diverge(Where() + ": the game went on past the movie's end");
    else if (CodedPoll rest; p.reader.Next(rest)) {
      // The program ending with polls to go is the watcher leaving: a
      // recorded Escape or close is the movie's last poll.
      if (ProgramEnding())
        g.result.left = true;
      else
        Diverge(Where() + ": the game ended before the movie did");
    } else if (static_cast<size_t>(g.result.checksMatched) < g.toPlay.checks.size())
      Diverge(Where() + ": the game ended before the movie's last state check");
  }
  ApplyLivesFromNowOn(KeptLives);
}

}  // namespace

void BeginGameMovie() {
  Session& g = G();
  g.frames = 0;
  Recorded = !g.queued;
  if (g.queued)
    StartPlaying();
  else
    StartRecording();
}

void NoteGameFrame() {
  Session& g = G();
  if (g.mode == Session::Mode::None) return;
  ++g.frames;
  if (g.frames % kCheckEveryFrames != 0) return;
  const size_t index = static_cast<size_t>(g.frames / kCheckEveryFrames);
  if (g.mode == Session::Mode::Recording) {
    if (g.recorded.checks.size() < g.recorded.checks.capacity()) g.recorded.checks.push_back(CheckOf(DigestState()));
  } else if (!g.result.refused && !g.result.diverged) {
    CompareCheck(index);
  }
}

void EndGameMovie() {
  Session& g = G();
  if (g.mode == Session::Mode::Recording) FinishRecording();
  if (g.mode == Session::Mode::Playing) FinishPlaying();
  g.mode = Session::Mode::None;
}

void KeepMoviesIn(const std::string& folder) {
  KeepFolder = folder;
  KeepFile.clear();
}

void KeepMovieAs(const std::string& file) {
  KeepFile = file;
  KeepFolder.clear();
}

const Movie& LastMovie() { return G().recorded; }

const std::string& LastMovieName() { return KeptName; }

bool GameRecorded() { return Recorded; }

void PinMovies(const std::vector<std::string>& names) { Pinned = names; }

void SetKeptLives(int lives) {
  KeptLives = lives > 0 ? lives : 0;
  if (G().mode != Session::Mode::Playing) ApplyLivesFromNowOn(KeptLives);
}

void PlayNextGame(const Movie& movie, PlaybackMode mode) {
  Session& g = G();
  g.toPlay = movie;
  g.playMode = mode;
  g.queued = true;
}

const PlaybackResult& LastPlayback() { return G().result; }

}  // namespace replay
