// One run's settings: the settings file's, with the command line's flags
// over them. The flags count for this run only; the file keeps its own.
#pragma once

#include <string>

#include "settings/settings.h"
#include "shell/command_line.h"

// The settings file's values with `line`'s flags over them.
settings::Settings SettingsForRun(const settings::Settings& saved, const CommandLine& line);
// How the screen starts: a flag, else the settings' screen, else the
// start-up question.
ScreenChoice ScreenForRun(const settings::Settings& saved, const CommandLine& line);
PaceChoice PaceForRun(const settings::Settings& saved, const CommandLine& line);

// Reads the settings file at `file` ("" reads none: the defaults), says a
// bad file's problem in one line on standard error, and makes the result,
// with `line`'s flags over it, this run's settings (the language at once,
// the rest when StartUp puts them in force). The settings screen writes its
// changes back to `file`.
settings::Settings UseSettingsFile(const std::string& file, const CommandLine& line);
