/*
 * Turns the settings file's text into a Settings value and back. ReadSettingsFile reads at most
 * kMostSettingsBytes bytes and hands them to ReadSettingsText, which walks the text one line at a
 * time, lets inih split each line into name and value, and lets TakeSetting check and store it.
 * Bad lines are counted and leave their defaults in place. SettingsText writes the settings as the
 * same `key = value` lines, and WriteSettingsFile stores that text atomically after making its
 * folder. The kKeyLines and kButtonLines tables give the names in both directions.
 */
#include "settings/settings_file.h"

#include <ini.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "replay/movie_files.h"

namespace settings {

namespace {

// inih reads a line of at most this many bytes (its INI_MAX_LINE less the
// end); a longer one would come back cut in two, its tail as a line of its own.
constexpr size_t kLongestLine = INI_MAX_LINE - 2;

// Entry a names the line for s.keys.keys[a], so this order must match the binding order both when
// reading and when writing.
constexpr const char* kKeyLines[BIND_KEY_COUNT] = {"key_up",    "key_down", "key_left",     "key_right",
                                                    "key_shoot", "key_slow", "key_slow_alt", "key_pause"};
// Likewise, entry a names the line for s.keys.buttons[a].
constexpr const char* kButtonLines[BIND_BUTTON_COUNT] = {"button_shoot", "button_slow", "button_pause"};

// One `key = value` line as inih splits it.
struct Line {
  // Stays false when inih calls no handler, as for a comment line, which is how a comment is told
  // from a parsed setting.
  bool seen = false;
  std::string section, name, value;
};

// The inih handler for a single line; returning 1 tells inih the line was accepted, so
// ini_parse_string reports no error for it.
int TakeLine(void* user, const char* section, const char* name, const char* value) {
  Line& line = *static_cast<Line*>(user);
  line.seen = true;
  line.section = section ? section : "";
  line.name = name ? name : "";
  line.value = value ? value : "";
  return 1;
}

// Takes one or two digits only, so "007" or "-1" fail. For example "10" with most 10 gives 10,
// while "11" fails.
bool ReadWhole(const std::string& text, int most, int& out) {
  if (text.empty() || text.size() > 2) return false;
  int n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + (c - '0');
  }
  if (n > most) return false;
  out = n;
  return true;
}

// One line's setting into `s`; "" when taken, else what is wrong with it.
std::string TakeSetting(const std::string& name, const std::string& value, Settings& s) {
  // Built once for every branch below; for example "bad value 'x' for scale (1 to 16, or fit)".
  const std::string bad = "bad value '" + value + "' for " + name;
  if (name == "music_volume" || name == "effects_volume") {
    int level = 0;
    if (!ReadWhole(value, kMostVolume, level)) return bad + " (0 to 10)";
    (name == "music_volume" ? s.musicVolume : s.effectsVolume) = level;
    return "";
  }
  if (name == "screen") {
    if (value != "window" && value != "fullscreen") return bad + " (window or fullscreen)";
    s.screen = value == "window" ? ScreenMode::Window : ScreenMode::FullScreen;
    // Only a file that names a screen sets this, and only then does SettingsText write the screen
    // line back.
    s.screenChosen = true;
    return "";
  }
  if (name == "scale") {
    int scale = 0;
    if (value == "fit") {
      s.scale = kScaleFit;
      return "";
    }
    // ReadWhole lets 0 through, so the lower bound is checked here.
    if (!ReadWhole(value, kMostScale, scale) || scale < 1) return bad + " (1 to 16, or fit)";
    s.scale = scale;
    return "";
  }
  if (name == "language") {
    if (!ReadLanguageCode(value, s.language)) return bad + " (ja or en)";
    return "";
  }
  if (name == "pace") {
    if (value != "exact" && value != "display") return bad + " (exact or display)";
    s.paceByDisplay = value == "display";
    return "";
  }
  for (int a = 0; a < BIND_KEY_COUNT; ++a) {
    if (name != kKeyLines[a]) continue;
    const int key = KeyNamed(value.c_str());
    // A negative result means the name is unknown; a reserved key is a known name that is refused,
    // and each case gets its own message.
    if (key < 0 || KeyReserved(key)) return bad + (key < 0 ? " (not a key's name)" : " (a key of its own)");
    s.keys.keys[a] = key;
    return "";
  }
  for (int a = 0; a < BIND_BUTTON_COUNT; ++a) {
    if (name != kButtonLines[a]) continue;
    const int button = ButtonNamed(value.c_str());
    if (button < 0 || ButtonReserved(button))
      return bad + (button < 0 ? " (not a pad button's name)" : " (a D-pad button)");
    s.keys.buttons[a] = button;
    return "";
  }
  // Reached for any name that none of the branches above matched, including misspelled key lines.
  return "unknown setting '" + name + "'";
}

// Any control byte other than tab, LF or CR marks the text as binary. Bytes of 0x80 and up pass,
// so UTF-8 text counts as text.
bool IsText(const std::string& text) {
  for (unsigned char c : text)
    if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return false;
  return true;
}

}  // namespace

// A relative value of either variable is passed over. With XDG_CONFIG_HOME="cfg" and HOME="/h" the
// result is "/h/.config/quillvane/settings.ini".
std::string DefaultSettingsFile(const char* xdgConfigHome, const char* home) {
  if (xdgConfigHome && xdgConfigHome[0] == '/') return std::string(xdgConfigHome) + "/quillvane/settings.ini";
  if (home && home[0] == '/') return std::string(home) + "/.config/quillvane/settings.ini";
  return {};
}

Settings ReadSettingsText(const std::string& text, std::string& problem) {
  Settings s;
  problem.clear();
  if (!IsText(text)) {
    problem = "not a text file; the default settings are used";
    return s;
  }
  std::string first;
  int bad = 0;
  auto fault = [&](int lineNo, const std::string& what) {
    if (bad++ == 0) first = "line " + std::to_string(lineNo) + ": " + what;
  };
  // Line by line through inih, so that every fault is told by its line and
  // a line that starts with blanks is a line of its own (inih would join it
  // to the one before as a continued value).
  size_t at = 0;
  // The `<=` gives a final pass for text after the last newline. For text ending in '\n', that
  // pass sees an empty line and skips it; empty text gives one empty pass and no problem.
  for (int lineNo = 1; at <= text.size(); ++lineNo) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string raw = text.substr(at, end - at);
    at = end + 1;
    // Only leading blanks are removed; a line of nothing but blanks is skipped without a fault.
    const size_t start = raw.find_first_not_of(" \t\r");
    if (start == std::string::npos) continue;
    raw.erase(0, start);
    // A longer line would reach inih in two pieces, so it is refused whole rather than read as two
    // lines.
    if (raw.size() > kLongestLine) {
      fault(lineNo, "a line too long");
      continue;
    }
    if (raw[0] == '[') {
      fault(lineNo, "sections are not used");
      continue;
    }
    Line line;
    // A comment line parses without error but calls no handler, so `seen` stays false; a line
    // without '=' makes inih return nonzero.
    if (ini_parse_string(raw.c_str(), TakeLine, &line) != 0 || !line.seen) {
      // A comment gives no line and no fault; anything else is not key = value.
      if (raw[0] != '#' && raw[0] != ';') fault(lineNo, "not a key = value line");
      continue;
    }
    const std::string why = TakeSetting(line.name, line.value, s);
    if (!why.empty()) fault(lineNo, why);
  }
  // Keys (or buttons) that end up serving two inputs, the file's or a
  // default left in place, are all set back to the defaults.
  const KeyBindings defaults = DefaultKeyBindings();
  // Each half is checked against the other half's defaults, so a clash among the file's keys
  // resets only the keys and leaves the file's buttons in place, and the same holds the other way
  // round.
  KeyBindings keysOnly = defaults, buttonsOnly = defaults;
  std::copy(std::begin(s.keys.keys), std::end(s.keys.keys), keysOnly.keys);
  std::copy(std::begin(s.keys.buttons), std::end(s.keys.buttons), buttonsOnly.buttons);
  if (!BindingsSound(keysOnly)) {
    std::copy(std::begin(defaults.keys), std::end(defaults.keys), s.keys.keys);
    if (bad++ == 0) first = "one key bound to two inputs (the keys are the defaults)";
  }
  if (!BindingsSound(buttonsOnly)) {
    std::copy(std::begin(defaults.buttons), std::end(defaults.buttons), s.keys.buttons);
    if (bad++ == 0) first = "one pad button bound to two inputs (the buttons are the defaults)";
  }
  // When `bad` is 0, `problem` stays the empty string it was cleared to above.
  if (bad > 0)
    problem = first + (bad > 1 ? " (" + std::to_string(bad) + " faults in all)" : "") +
              "; the defaults stand for what is bad";
  return s;
}

Settings ReadSettingsFile(const std::string& path, std::string& problem) {
  problem.clear();
  struct stat st;
  // A missing path or a missing file means the defaults with no problem. Any other stat failure
  // falls through, so ReadSmallFile reports it.
  if (path.empty() || (::stat(path.c_str(), &st) != 0 && errno == ENOENT)) return Settings{};
  std::vector<uint8_t> bytes;
  std::string reason;
  if (!replay::ReadSmallFile(path, kMostSettingsBytes, bytes, reason)) {
    problem = reason + "; the default settings are used";
    return Settings{};
  }
  return ReadSettingsText(std::string(bytes.begin(), bytes.end()), problem);
}

// The opening lines start with '#', so ReadSettingsText skips them as comments.
std::string SettingsText(const Settings& s) {
  std::string t =
      "# Quillvane's settings, written by the settings screen (F1 on the title,\n"
      "# the menu or the pause screen). One `key = value` a line; `#` starts a\n"
      "# comment. docs/settings.md describes every key.\n";
  t += "music_volume = " + std::to_string(s.musicVolume) + "\n";
  t += "effects_volume = " + std::to_string(s.effectsVolume) + "\n";
  if (s.screenChosen) t += std::string("screen = ") + (s.screen == ScreenMode::Window ? "window" : "fullscreen") + "\n";
  t += "scale = " + (s.scale == kScaleFit ? std::string("fit") : std::to_string(s.scale)) + "\n";
  t += std::string("language = ") + LanguageCode(s.language) + "\n";
  t += std::string("pace = ") + (s.paceByDisplay ? "display" : "exact") + "\n";
  for (int a = 0; a < BIND_KEY_COUNT; ++a) t += std::string(kKeyLines[a]) + " = " + KeyName(s.keys.keys[a]) + "\n";
  for (int a = 0; a < BIND_BUTTON_COUNT; ++a)
    t += std::string(kButtonLines[a]) + " = " + ButtonName(s.keys.buttons[a]) + "\n";
  return t;
}

bool WriteSettingsFile(const std::string& path, const Settings& s, std::string& reason) {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  // Skipped for a bare file name with no folder part. create_directories reports no error when the
  // folder already exists.
  if (!folder.empty()) std::filesystem::create_directories(folder, error);
  if (error) {
    reason = "cannot make " + folder.string() + ": " + error.message();
    return false;
  }
  const std::string text = SettingsText(s);
  // Any failure reason comes from WriteFileAtomically through `reason`.
  return replay::WriteFileAtomically(path, std::vector<uint8_t>(text.begin(), text.end()), reason);
}

}  // namespace settings
