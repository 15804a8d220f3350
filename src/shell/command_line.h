// The program's command line: help, version and how to start the screen.
#pragma once

#include <string>

#include "text/language.h"

// How the screen starts: the start-up question decides unless the command
// line already did.
enum class ScreenChoice { Ask, FullScreen, Windowed };

// How frames are paced: the game's own 16 ms (the default), or once per
// refresh of the display, so that a 60 Hz display shows every frame.
enum class PaceChoice { Exact, Display };

struct CommandLine {
  bool run = true;          // false: print `message` and end with `exitCode`
  int exitCode = 0;         // 0 for --help and --version, 2 for a bad argument
  std::string message;      // for standard output (code 0) or standard error (code 2)
  ScreenChoice screen = ScreenChoice::Ask;
  std::string replayFile;   // --replay FILE: play this movie, then end
  bool scores = false;      // --scores: print the records' tables, then end
  PaceChoice pace = PaceChoice::Exact;
  bool paceGiven = false;   // --pace was given (else the settings file decides)
  // Over the settings file for this run; -1 (or languageGiven false): not given.
  bool languageGiven = false;
  Language language = Language::Japanese;  // --lang ja|en
  int scale = -1;           // --scale N (1..16) or fit (0)
  int musicVolume = -1;     // --music-volume N (0..10)
  int effectsVolume = -1;   // --effects-volume N (0..10)
};

// The game's version, as its window title shows it.
constexpr const char* kGameVersion = "1.1";

// Reads the arguments after the program's name. --fullscreen and --windowed
// may both be given; the last one counts, as for --pace display|exact.
CommandLine ReadCommandLine(int argc, const char* const* argv);
