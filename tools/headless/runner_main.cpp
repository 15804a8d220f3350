// quillvane_headless: runs the game's own program flow, from StartUp on,
// with no window: scripted input, a virtual clock, a fixed seed, PNG
// screenshots at chosen frames and a state line every N frames.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <system_error>

#include "platform/platform.h"
#include "platform/platform_headless.h"
#include "platform/platform_internal.h"
#include "play/bots.h"
#include "play/play_harness.h"
#include "runner_script.h"
#include "replay/game_movie.h"
#include "replay/movie_files.h"
#include "shell/run_settings.h"
#include "replay/movie_format.h"
#include "shell/game_state.h"
#include "shell/records_file.h"
#include "shell/shown_screen.h"
#include "shell/startup.h"
#include "text/language.h"

namespace {

// Printed by --help, after which the runner exits with 0.
const char kHelp[] =
    "usage: quillvane_headless [options]\n"
    "Runs the game from its start-up with no window, input from a script,\n"
    "time advancing only through the game's own frame pacing.\n"
    "\n"
    "  --script FILE      input script (default: nothing held)\n"
    "  --frames N         stop after N frames (flips); default 600, at most\n"
    "                     1000000000\n"
    "  --seed S           Rand's seed; default 12345\n"
    "  --shots DIR        folder for screenshots (created); default shots\n"
    "  --shot-at LIST     frames to save, e.g. 1,60,600; frame-NNNNNN.png\n"
    "  --shot-every K     also save every K-th frame\n"
    "  --state-every N    print a state line every N frames (0 = only at the end)\n"
    "  --media DIR        folder the game's paths resolve against\n"
    "                     (default: this program's folder)\n"
    "  --record FILE      write every platform call, one per line\n"
    "  --game S[,T]       skip the title and menu once: a full game from\n"
    "                     stage S (1..6) at StageTime T (default: the\n"
    "                     stage's start, 0 for stage 1, else -60)\n"
    "  --bot              a bot plays through the screens: starts a game from\n"
    "                     the title and the menu's first row, plays every game\n"
    "                     frame with the stage bot and confirms the score\n"
    "                     screen (the script's keys still apply)\n"
    "  --keep-lives N     test aid: Lives below N is set back to N\n"
    "  --until-stage S    stop once StageNo reaches S (S = 0: once the title\n"
    "                     shows again after a game) and print the state\n"
    "  --record-movie FILE  write each game's movie to FILE (the last game's\n"
    "                     stays); a run with --keep-lives is marked assisted\n"
    "  --replay FILE      play the movie FILE as the program's one game, then\n"
    "                     end (no frame limit unless --frames is given)\n"
    "  --verify           with --replay: compare every state check of the\n"
    "                     movie; exit 0 when all match, 1 at the first that\n"
    "                     differs (naming the frame and the parts) or when\n"
    "                     --frames left it before its end, 2 for a file that\n"
    "                     is not a movie this build plays\n"
    "  --data-home DIR    keep records and movies as the game does, with DIR\n"
    "                     for $XDG_DATA_HOME: DIR/quillvane/records and\n"
    "                     DIR/quillvane/replays/ (without it the runner writes\n"
    "                     neither; --record-movie still writes its file). The\n"
    "                     bot enters the offered name; --keep-lives games never\n"
    "                     enter a table\n"
    "  --lang ja|en       the language the screens speak (default: ja, or the\n"
    "                     settings file's); over --settings, as the game's flag\n"
    "  --settings FILE    read the settings from FILE (as the game reads its\n"
    "                     settings.ini) and write the settings screen's changes\n"
    "                     back to it; without it the defaults, and nothing kept\n"
    "  --no-drawing       keep no picture: every drawing call does nothing, so\n"
    "                     long runs that only need the numbers go many times\n"
    "                     faster (the play is the same). With --shot-at the\n"
    "                     picture is drawn for the 60 frames up to each shot\n"
    "  --help             this text\n"
    "\n"
    "State line: frame=F stage=S time=T score=X lives=L screen=NAME\n"
    "  NAME: loading title menu rules select game pause gameover score ending\n"
    "        names records settings\n"
    "\n"
    "Input script: one line per stretch of polls (PumpMessages calls; a frame\n"
    "polls once, the pause screen polls continuously):\n"
    "    <polls> <pad> [key ...]    # comment\n"
    "  pad   letters U D L R Z X (Z = shoot/confirm, X = button 2),\n"
    "        a number of pad bits (0x11), or - for nothing\n"
    "  keys  ESC RET SHIFT SPACE F1 or key code numbers (1, 28, 42, 57, 59)\n"
    "Example:\n"
    "    120 -          # wait on the title\n"
    "    2   Z          # confirm\n"
    "    300 LZ SHIFT   # drift left, shooting, slowed\n"
    "After the last line nothing is held. At the frame limit the runner\n"
    "reports the window closed, so the game ends through its own exit path.\n";

// Frames defaults to 600 and becomes kMaxFrames for a replay when --frames was not given.
// untilStage -1 means never stop early, keepLives 0 means lives are left alone.
struct Options {
  std::string script, shots = "shots", media, record, recordMovie, replay, dataHome, settings;
  CommandLine flags;  // what the runner's flags set over the settings file (--lang)
  bool verify = false, framesGiven = false;
  long long frames = 600;
  uint32_t seed = 12345;
  std::set<long long> shotAt;
  long long shotEvery = 0, stateEvery = 0;
  bool game = false, bot = false, noDrawing = false;
  // Used only when --game was given; StartUp receives null otherwise.
  DirectStart start{1, 0};
  long long keepLives = 0, untilStage = -1;
};

// "S" or "S,T": a stage 1..6 and an optional StageTime.
bool ParseGameStart(const char* text, DirectStart& start) {
  // Stage must be 1..6; without ",T" the time is the stage's own start. "3,-60" gives stage 3 at
  // -60; "3x" fails on the character after the number, and "3," fails because no digits follow the
  // comma.
  char* end = nullptr;
  const long stage = std::strtol(text, &end, 10);
  if (end == text || stage < 1 || stage > 6) return false;
  start.stage = static_cast<int>(stage);
  start.stageTime = play::StageStartTime(start.stage);
  if (*end == '\0') return true;
  if (*end != ',') return false;
  const char* timeText = end + 1;
  const long time = std::strtol(timeText, &end, 10);
  // A time outside -100000..100000, or anything after it, refuses the whole value.
  if (end == timeText || *end != '\0' || time < -100000 || time > 100000) return false;
  start.stageTime = static_cast<int>(time);
  return true;
}

// The largest input script: over a hundred thousand lines.
constexpr size_t kMaxScriptBytes = 4u << 20;

// The largest frame count the runner takes: the platform counts flips in an
// int, and the runner's own limits add to it.
constexpr long long kMaxFrames = 1000000000;

// A whole number 0..max; a number too large for any count is refused, not
// clamped.
bool ParseCount(const char* text, long long& out, long long max = kMaxFrames) {
  // errno is cleared first so that an ERANGE from strtoll shows; "-1", "12a", "" and any value
  // over max all return false.
  char* end = nullptr;
  errno = 0;
  out = std::strtoll(text, &end, 10);
  return end != text && *end == '\0' && errno == 0 && out >= 0 && out <= max;
}

// A bad value for a counting option, said plainly.
bool BadCount(const std::string& option, const char* value, long long max) {
  // Returns false so a caller can report and fail in one statement.
  std::fprintf(stderr, "%s %s: expected a whole number from 0 to %lld\n", option.c_str(), value, max);
  return false;
}

bool ParseOptions(int argc, char** argv, Options& o) {
  // The three bare flags are handled first; every other option takes the next argument as its
  // value.
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      std::fputs(kHelp, stdout);
      std::exit(0);
    }
    if (a == "--bot") {
      o.bot = true;
      continue;
    }
    if (a == "--no-drawing") {
      o.noDrawing = true;
      continue;
    }
    if (a == "--verify") {
      o.verify = true;
      continue;
    }
    // A value-taking option as the last argument is refused rather than read past the end.
    if (i + 1 >= argc) {
      std::fprintf(stderr, "missing value for %s\n", a.c_str());
      return false;
    }
    const char* v = argv[++i];
    long long n = 0;
    if (a == "--script") o.script = v;
    else if (a == "--shots") o.shots = v;
    else if (a == "--media") o.media = v;
    else if (a == "--record") o.record = v;
    else if (a == "--record-movie") o.recordMovie = v;
    else if (a == "--replay") o.replay = v;
    else if (a == "--data-home" && v[0] != '\0') o.dataHome = v;
    else if (a == "--lang") {
      // Only ja or en are taken; the flag overrides the settings file's language.
      if (!ReadLanguageCode(v, o.flags.language)) {
        std::fprintf(stderr, "--lang %s: expected ja or en\n", v);
        return false;
      }
      o.flags.languageGiven = true;
    }
    else if (a == "--settings" && v[0] != '\0') o.settings = v;
    else if (a == "--frames") {
      if (!ParseCount(v, n)) return BadCount(a, v, kMaxFrames);
      o.frames = n;
      o.framesGiven = true;
    } else if (a == "--seed") {
      // The seed is checked against UINT32_MAX so the cast below never wraps.
      if (!ParseCount(v, n, UINT32_MAX)) return BadCount(a, v, UINT32_MAX);
      o.seed = static_cast<uint32_t>(n);
    } else if (a == "--shot-every") {
      if (!ParseCount(v, n)) return BadCount(a, v, kMaxFrames);
      o.shotEvery = n;
    } else if (a == "--state-every") {
      if (!ParseCount(v, n)) return BadCount(a, v, kMaxFrames);
      o.stateEvery = n;
    }
    else if (a == "--keep-lives" && ParseCount(v, n) && n <= 1000) o.keepLives = n;
    else if (a == "--until-stage" && ParseCount(v, n) && n <= 7) o.untilStage = n;
    else if (a == "--game" && ParseGameStart(v, o.start)) o.game = true;
    else if (a == "--shot-at") {
      // Each comma-separated item must be a count; an empty item, as in "1,,60", fails. Repeats
      // collapse in the set.
      std::stringstream list(v);
      std::string item;
      while (std::getline(list, item, ',')) {
        if (!ParseCount(item.c_str(), n)) {
          std::fprintf(stderr, "bad frame '%s' in --shot-at\n", item.c_str());
          return false;
        }
        o.shotAt.insert(n);
      }
    } else {
      std::fprintf(stderr, "bad option %s %s (see --help)\n", a.c_str(), v);
      return false;
    }
  }
  return true;
}

// Flushed after each line so a program reading a pipe sees it at once.
void PrintState(long long frame) {
  std::printf("frame=%lld stage=%d time=%d score=%d lives=%d screen=%s\n", frame, StageNo, StageTime,
              Score, Lives, ScreenName(ShownScreen));
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  // Exit code 2 marks a usage or input problem throughout main.
  if (!ParseOptions(argc, argv, o)) return 2;
  if (o.verify && o.replay.empty()) {
    std::fprintf(stderr, "--verify needs --replay FILE\n");
    return 2;
  }
  // A movie is read and checked whole before anything starts.
  replay::Movie movie;
  if (!o.replay.empty()) {
    std::string reason;
    // A file that does not read as a movie stops the run before the platform starts.
    if (!replay::ReadMovieFile(o.replay, movie, reason)) {
      std::fprintf(stderr, "%s: %s\n", o.replay.c_str(), reason.c_str());
      return 2;
    }
    // With no --frames the movie's own end, not the 600-frame default, ends a replay.
    if (!o.framesGiven) o.frames = kMaxFrames;
    replay::PlayNextGame(movie, o.verify ? replay::PlaybackMode::Verify : replay::PlaybackMode::Watch);
  }
  if (!o.dataHome.empty()) {
    // The records and replay folders are derived from the absolute form of the given path.
    const std::string home = std::filesystem::absolute(o.dataHome).string();
    replay::KeepMoviesIn(replay::DefaultReplayFolder(home.c_str(), nullptr));
    records::KeepRecordsIn(records::DefaultFolder(home.c_str(), nullptr));
  }
  if (!o.recordMovie.empty()) replay::KeepMovieAs(o.recordMovie);
  // The player's settings only from a file named here, never from the
  // developer's own: a run reads the same on every machine.
  // ("" reads none: the defaults, with the runner's own flags over them.)
  UseSettingsFile(o.settings, o.flags);
  // Passed on even when 0, so the movie knows whether lives were kept.
  replay::SetKeptLives(static_cast<int>(o.keepLives));

  std::vector<ScriptLine> script;
  if (!o.script.empty()) {
    // Read as the game reads its media: only a regular file, and only up to
    // a size no script comes near, so neither /dev/zero nor a FIFO with no
    // writer can hold the run up.
    std::vector<uint8_t> text;
    // A script larger than kMaxScriptBytes or not a regular file is refused before parsing.
    if (!qvp::ReadMediaFile(o.script, kMaxScriptBytes, text)) {
      std::fprintf(stderr, "cannot read %s: a script is a regular file of at most %s\n", o.script.c_str(),
                   qvp::MiB(kMaxScriptBytes).c_str());
      return 2;
    }
    std::string error;
    // A parse error is reported with the script's name and the parser's message.
    if (!ParseInputScript(std::string(text.begin(), text.end()), script, error)) {
      std::fprintf(stderr, "%s: %s\n", o.script.c_str(), error.c_str());
      return 2;
    }
  }
  const bool wantShots = !o.shotAt.empty() || o.shotEvery > 0;
  // --shot-at stays allowed with --no-drawing because the flip listener turns drawing back on
  // before each shot; a fixed --shot-every has no such window.
  if (o.noDrawing && o.shotEvery > 0) {
    std::fprintf(stderr, "--no-drawing keeps no picture to save: drop --shot-every\n");
    return 2;
  }
  if (wantShots) {
    std::error_code error;
    // create_directories does nothing to a folder that already exists; the is_directory check
    // turns a path that exists but is not a folder into an error too.
    std::filesystem::create_directories(o.shots, error);
    if (!error && !std::filesystem::is_directory(o.shots, error))
      error = std::make_error_code(std::errc::not_a_directory);
    if (error) {
      std::fprintf(stderr, "cannot create the screenshot folder %s: %s\n", o.shots.c_str(),
                   error.message().c_str());
      return 2;
    }
  }

  headless::Config config;
  config.seed = o.seed;
  config.mediaRoot = o.media;
  // With drawPixels off, every drawing call does nothing.
  config.drawPixels = !o.noDrawing;
  std::ofstream record;
  if (!o.record.empty()) {
    record.open(o.record);
    if (!record.is_open()) {
      std::fprintf(stderr, "cannot write %s\n", o.record.c_str());
      return 2;
    }
    // The calls go straight to the listener below and into the file, instead of being kept in
    // memory.
    config.recordCalls = false;  // written as they happen, not kept
  }
  headless::Enable(config);
  // The listener holds record by reference; it is cleared after StartUp returns, while record
  // still exists.
  if (record.is_open())
    headless::SetCallListener([&record](const std::string& line) { record << line << '\n'; });

  // Past the limit the window reports closed at every poll; the game leaves
  // through its own exit path.
  bool stopped = false;  // --until-stage met: the window reports closed
  // Called at each poll with its index: the script's line for that poll sets the state, then the
  // bot and the limits may change it.
  headless::SetInputSource([&](int poll, headless::InputState& s) {
    s = ScriptInputAt(script, poll);
    if (o.bot) {
      // The bot's pad wins on the screens it plays; the script's elsewhere.
      const int pad = play::ProgramBot();
      const Screen on = ShownScreen;
      if (on == Screen::Title || on == Screen::Menu || on == Screen::Game || on == Screen::Score ||
          on == Screen::NameEntry || on == Screen::Records)
        s.pad = pad;
    }
    // Once the limit or --until-stage is met, every later poll reports the window closed, so the
    // game takes its own exit path.
    if (headless::FlipCount() >= o.frames || stopped) s.closeWindow = true;
  });
  long long lastStateFrame = -1;
  bool gameSeen = false;
  // Called after each flip with the running flip count, which serves as the frame number.
  headless::SetFlipListener([&](int flips) {
    const long long frame = flips;
    // Pause counts as in a game, so a game left from pause still sets gameSeen.
    const bool inGame = ShownScreen == Screen::Game || ShownScreen == Screen::Pause;
    gameSeen |= inGame;
    // With --shot-every 60, frames 60, 120, 180 and so on are saved besides those listed in
    // --shot-at.
    if (wantShots && (o.shotAt.count(frame) || (o.shotEvery > 0 && frame % o.shotEvery == 0))) {
      char name[64];
      std::snprintf(name, sizeof name, "frame-%06lld.png", frame);
      const std::string path = (std::filesystem::path(o.shots) / name).string();
      if (!headless::SaveScreenshot(path)) std::fprintf(stderr, "cannot write %s\n", path.c_str());
    }
    if (o.noDrawing && !o.shotAt.empty()) {
      // Draw the next frame only when a shot is at most 60 frames ahead.
      const auto next = o.shotAt.lower_bound(frame + 1);
      // With a shot at 100, the listener after frame 40 sees it 60 ahead and turns drawing on, so
      // frames 41 to 100 are drawn; after frame 100 no shot is ahead and drawing goes off.
      headless::SetDrawPixels(next != o.shotAt.end() && *next - frame <= 60);
    }
    // State lines stop once --until-stage has been met.
    if (o.stateEvery > 0 && frame % o.stateEvery == 0 && !stopped) {
      PrintState(frame);
      lastStateFrame = frame;
    }
    // untilStage above 0 waits for that stage; 0 waits for the title after a game or pause has
    // been seen; -1 never matches.
    const bool reached = o.untilStage > 0 ? StageNo == o.untilStage
                                          : o.untilStage == 0 && gameSeen && ShownScreen == Screen::Title;
    if (reached && !stopped) {
      stopped = true;
      // Skipped when the periodic line has just printed this frame.
      if (lastStateFrame != frame) PrintState(frame);
      lastStateFrame = frame;
    }
    // A loop that never polls cannot see the close: end the run here.
    if (frame >= o.frames + 10000) {
      PrintState(frame);
      // Flushed by hand because _Exit skips stdio flushing, destructors and atexit handlers.
      std::fflush(nullptr);
      std::_Exit(0);
    }
  });

  // The game runs from its own start-up; the direct start and the movie are passed only when asked
  // for.
  const int result =
      StartUp(o.game ? &o.start : nullptr, ScreenChoice::Ask, o.replay.empty() ? nullptr : &movie);
  // The closing state line, unless the stop or a periodic line already printed this frame.
  if (!stopped && headless::FlipCount() != lastStateFrame) PrintState(headless::FlipCount());
  if (headless::FlipCount() == 0) std::fprintf(stderr, "note: the program flow drew no frame\n");
  headless::SetFlipListener(nullptr);
  headless::SetCallListener(nullptr);
  // A negative result from the game's start-up fails the run with 1.
  if (result < 0) return 1;
  if (!o.replay.empty()) {
    const replay::PlaybackResult& played = replay::LastPlayback();
    // A movie the game would not play exits with 2, as for an unreadable file.
    if (played.refused) {
      std::fprintf(stderr, "%s: %s\n", o.replay.c_str(), played.what.c_str());
      return 2;
    }
    // A divergence fails only under --verify; watching a movie still exits 0.
    if (played.diverged) {
      std::printf("replay diverged at %s\n", played.what.c_str());
      return o.verify ? 1 : 0;
    }
    if (played.left) {
      // The run's frame limit (or a scripted Escape) ended it first.
      std::printf("replay left at frame %d before the movie's end: %d hashes matched\n", played.frames,
                  played.checksMatched);
      // Stopping before the movie's end counts as a failure only under --verify.
      return o.verify ? 1 : 0;
    }
    // Reached only when the whole movie played with every check matching.
    if (o.verify) std::printf("replay verified: %d frames, %d hashes\n", played.frames, played.checksMatched);
  }
  return 0;
}
