/*
 * Reads the program's arguments into a CommandLine, stopping at the first one that ends the run.
 * --help and --version stop with exit code 0 and a message, and a bad or unknown argument stops
 * with exit code 2 and a message that points to --help. Otherwise every option sets its field, and
 * a repeated option keeps its last value. The program name in the messages comes from argv[0].
 */
#include "shell/command_line.h"

#include <cstring>

namespace {

std::string ProgramName(int argc, const char* const* argv) {
  // With no usable argv[0] a fixed name stands in, so the messages always name a program.
  if (argc < 1 || argv[0] == nullptr || argv[0][0] == '\0') return "quillvane";
  const char* slash = std::strrchr(argv[0], '/');
  // Only the part after the last '/' is used; for example "/usr/games/quillvane" gives
  // "quillvane".
  return slash ? slash + 1 : argv[0];
}

std::string Usage(const std::string& name) {
  return "Usage: " + name + " [--fullscreen | --windowed] [--pace display|exact] [--lang ja|en]\n"
         "       [--scale N|fit] [--music-volume N] [--effects-volume N] [--replay FILE] [--scores]\n"
         "Quillvane, a vertically scrolling shoot-'em-up.\n"
         "\n"
         "  --fullscreen  start full screen without asking\n"
         "  --windowed    start in a 640 x 480 window without asking\n"
         "  --replay FILE play a game's movie (Escape leaves), then exit\n"
         "  --scores      print the records' tables and exit\n"
         "  --pace exact  a frame every 16 ms, the game's own pace (the default)\n"
         "  --pace display\n"
         "                a frame every refresh of the display, so that each is\n"
         "                shown (on a 60 Hz display the game runs 4 % slower)\n"
         "  --lang ja|en  the language of the screens: Japanese (the default) or English\n"
         "  --scale N|fit the window N times 640 x 480 (1 to 16, at most what the\n"
         "                display holds), or the largest size that fits\n"
         "  --music-volume N, --effects-volume N\n"
         "                the music's and the effects' volume, 0 (silent) to 10\n"
         "  --help        show this help and exit\n"
         "  --version     show the version and exit\n"
         "\n"
         "Without --fullscreen or --windowed the game asks at start-up, unless the\n"
         "settings say which. F1 on the title, the menu or the pause screen opens\n"
         "the settings, kept in $XDG_CONFIG_HOME/quillvane/settings.ini\n"
         "(~/.config/quillvane/settings.ini); the options above count for one run.\n"
         "Playing: cursor keys move, Z shoots, X or Left Shift moves slowly,\n"
         "Space pauses, Return on the pause screen ends the game, Escape quits,\n"
         "Alt+Return or F11 switches between full screen and window.\n"
         "Every game's movie is kept in $XDG_DATA_HOME/quillvane/replays\n"
         "(~/.local/share/quillvane/replays), the 50 newest; the records in\n"
         "$XDG_DATA_HOME/quillvane/records (X on the title shows them).\n";
}

// A whole number from `least` to `most`, digits only.
bool ReadNumber(const std::string& text, int least, int most, int& out) {
  // Up to three digits, so a leading zero as in "016" still reads as 16, while "0016" fails.
  if (text.empty() || text.size() > 3) return false;
  int n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + (c - '0');
  }
  if (n < least || n > most) return false;
  out = n;
  return true;
}

}  // namespace

CommandLine ReadCommandLine(int argc, const char* const* argv) {
  CommandLine line;
  const std::string name = ProgramName(argc, argv);
  // Options are read in order, and the first help, version or error returns at once, so later
  // arguments are never looked at.
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i] ? argv[i] : "";
    if (arg == "--help" || arg == "-h") {
      line.run = false;
      line.exitCode = 0;
      line.message = Usage(name);
      return line;
    }
    if (arg == "--version") {
      line.run = false;
      line.exitCode = 0;
      line.message = std::string("Quillvane ") + kGameVersion + "\n";
      return line;
    }
    if (arg == "--fullscreen") {
      line.screen = ScreenChoice::FullScreen;
    } else if (arg == "--windowed") {
      line.screen = ScreenChoice::Windowed;
    } else if (arg == "--scores") {
      line.scores = true;
    } else if (arg == "--replay") {
      // The file must be a following, non-empty argument; `++i` then makes sure it is not read
      // again as an option.
      if (i + 1 >= argc || argv[i + 1] == nullptr || argv[i + 1][0] == '\0') {
        line.run = false;
        line.exitCode = 2;
        line.message = name + ": --replay needs a movie file\nTry '" + name + " --help' for the options.\n";
        return line;
      }
      line.replayFile = argv[++i];
    } else if (arg == "--pace") {
      // A missing value reads as "", which fails the check below.
      const std::string pace = i + 1 < argc && argv[i + 1] ? argv[i + 1] : "";
      if (pace != "display" && pace != "exact") {
        line.run = false;
        line.exitCode = 2;
        line.message = name + ": --pace takes display or exact\nTry '" + name + " --help' for the options.\n";
        return line;
      }
      line.pace = pace == "display" ? PaceChoice::Display : PaceChoice::Exact;
      line.paceGiven = true;
      // Steps over the value that was just read.
      ++i;
    } else if (arg == "--lang" || arg == "--scale" || arg == "--music-volume" || arg == "--effects-volume") {
      const std::string value = i + 1 < argc && argv[i + 1] ? argv[i + 1] : "";
      bool good = false;
      const char* wanted = "";
      if (arg == "--lang") {
        good = ReadLanguageCode(value, line.language);
        line.languageGiven = good;
        wanted = "ja or en";
      } else if (arg == "--scale") {
        // Short-circuiting keeps ReadNumber from being called for "fit", and "fit" is stored as
        // scale 0.
        good = value == "fit" || ReadNumber(value, 1, 16, line.scale);
        if (value == "fit") line.scale = 0;
        wanted = "a whole number from 1 to 16, or fit";
      } else {
        // The ternary picks which field ReadNumber writes into.
        good = ReadNumber(value, 0, 10, arg == "--music-volume" ? line.musicVolume : line.effectsVolume);
        wanted = "a whole number from 0 to 10";
      }
      if (!good) {
        line.run = false;
        line.exitCode = 2;
        // For example "name: --scale 20: expected a whole number from 1 to 16, or fit" followed by
        // the --help hint; with no value, only the option is named.
        line.message = name + ": " + arg + (value.empty() ? "" : " " + value) + ": expected " + wanted +
                       "\nTry '" + name + " --help' for the options.\n";
        return line;
      }
      ++i;
    } else {
      line.run = false;
      line.exitCode = 2;
      // A lone "-" fails the size check and is called an unexpected argument, not an unknown
      // option.
      line.message = name + ": " +
                     (arg.size() > 1 && arg[0] == '-' ? "unknown option '" : "unexpected argument '") +
                     arg + "'\nTry '" + name + " --help' for the options.\n";
      return line;
    }
  }
  return line;
}
