/*
 * Merges the settings file's values with the command line's flags for one run. SettingsForRun
 * copies the saved settings and replaces only the fields whose flag was given. ScreenForRun and
 * PaceForRun choose the flag when there is one and the saved value otherwise. UseSettingsFile
 * reads the file, reports any problem, puts the merged copy in use and returns the saved values
 * unchanged.
 */
#include "shell/run_settings.h"

#include <cstdio>

#include "settings/settings_file.h"

settings::Settings SettingsForRun(const settings::Settings& saved, const CommandLine& line) {
  settings::Settings run = saved;
  if (line.languageGiven) run.language = line.language;
  if (line.scale >= 0) run.scale = line.scale;
  if (line.musicVolume >= 0) run.musicVolume = line.musicVolume;
  if (line.effectsVolume >= 0) run.effectsVolume = line.effectsVolume;
  // A pace flag decides paceByDisplay either way: Display sets it, and any other pace clears it.
  if (line.paceGiven) run.paceByDisplay = line.pace == PaceChoice::Display;
  if (line.screen != ScreenChoice::Ask) {
    run.screenChosen = true;
    run.screen = line.screen == ScreenChoice::FullScreen ? settings::ScreenMode::FullScreen
                                                         : settings::ScreenMode::Window;
  }
  return run;
}

ScreenChoice ScreenForRun(const settings::Settings& saved, const CommandLine& line) {
  if (line.screen != ScreenChoice::Ask) return line.screen;
  if (!saved.screenChosen) return ScreenChoice::Ask;
  return saved.screen == settings::ScreenMode::FullScreen ? ScreenChoice::FullScreen : ScreenChoice::Windowed;
}

PaceChoice PaceForRun(const settings::Settings& saved, const CommandLine& line) {
  if (line.paceGiven) return line.pace;
  return saved.paceByDisplay ? PaceChoice::Display : PaceChoice::Exact;
}

settings::Settings UseSettingsFile(const std::string& file, const CommandLine& line) {
  std::string problem;
  // An empty path skips reading and uses default-constructed settings. A read problem is reported
  // on the next line, but whatever ReadSettingsFile returned is still merged and used.
  const settings::Settings saved = file.empty() ? settings::Settings{} : settings::ReadSettingsFile(file, problem);
  if (!problem.empty()) std::fprintf(stderr, "quillvane: %s: %s\n", file.c_str(), problem.c_str());
  const settings::Settings run = SettingsForRun(saved, line);
  settings::UseSettings(saved, run, file);
  SetGameLanguage(run.language);
  return saved;
}
