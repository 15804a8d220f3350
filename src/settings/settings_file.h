// The settings file: plain `key = value` lines, `#` comments, no sections
// (docs/settings.md). Read with inih after the game's own checks; written
// whole and atomically by the settings screen.
#pragma once

#include <cstddef>
#include <string>

#include "settings/settings.h"

namespace settings {

// $XDG_CONFIG_HOME/quillvane/settings.ini, or ~/.config/quillvane/
// settings.ini when XDG_CONFIG_HOME is unset or not an absolute path; ""
// with neither.
std::string DefaultSettingsFile(const char* xdgConfigHome, const char* home);

// No settings file is anywhere near this; a larger one is not read.
constexpr size_t kMostSettingsBytes = 64u << 10;

// The settings a file's text gives: every good line taken, the defaults for
// everything else. `problem`: "" for a good text, else one line naming the
// first bad line and how many there were.
Settings ReadSettingsText(const std::string& text, std::string& problem);

// The settings of the file at `path`. No file: the defaults, no problem. A
// file that is not a regular one (a FIFO is not waited on), over 64 KB, or
// not text: the defaults, and the problem.
Settings ReadSettingsFile(const std::string& path, std::string& problem);

// The file's text for `s` (the screen line only when a screen was chosen).
std::string SettingsText(const Settings& s);
// Writes it atomically, its folder made when missing.
bool WriteSettingsFile(const std::string& path, const Settings& s, std::string& reason);

}  // namespace settings
