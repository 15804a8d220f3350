#include <cstdio>
#include <cstdlib>
#include <string>

#include "replay/game_movie.h"
#include "replay/movie_files.h"
#include "replay/movie_format.h"
#include "shell/command_line.h"
#include "shell/records_file.h"
#include "shell/run_settings.h"
#include "settings/settings_file.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
  const CommandLine line = ReadCommandLine(argc, argv);
  if (!line.run) {
    std::fputs(line.message.c_str(), line.exitCode == 0 ? stdout : stderr);
    return line.exitCode;
  }
  // The player's settings, the flags over them for this run; the language
  // counts from here on, for the terminal's texts too.
  const settings::Settings saved = UseSettingsFile(
      settings::DefaultSettingsFile(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")), line);
  const ScreenChoice screen = ScreenForRun(saved, line);
  const PaceChoice pace = PaceForRun(saved, line);
  const std::string dataFolder = records::DefaultFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  if (line.scores) {
    // Read as the game's start reads it: a damaged file is said and moved aside.
    records::KeepRecordsIn(dataFolder);
    std::fputs(records::TablesText(records::Records()).c_str(), stdout);
    return 0;
  }
  if (!line.replayFile.empty()) {
    // The movie is read and checked whole before any window opens.
    replay::Movie movie;
    std::string reason;
    if (!replay::ReadMovieFile(line.replayFile, movie, reason)) {
      std::fprintf(stderr, "quillvane: %s: %s\n", line.replayFile.c_str(), reason.c_str());
      return 2;
    }
    replay::PlayNextGame(movie, replay::PlaybackMode::Watch);
    return StartUp(nullptr, screen, &movie, pace) < 0 ? 1 : 0;
  }
  replay::KeepMoviesIn(replay::DefaultReplayFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")));
  records::KeepRecordsIn(dataFolder);
  return StartUp(nullptr, screen, nullptr, pace);
}
