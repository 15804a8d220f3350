/*
 * Turns a plain-text input script into a list of ScriptLine records, each holding a poll count and
 * the pad bits and keys held for that many polls, and answers which input is held at a given poll.
 * ParseInputScript reads the text line by line, drops everything after '#', and needs a poll count
 * and a pad word, followed by any number of key words. It stops at the first bad line and reports
 * that line's 1-based number. ScriptInputAt then walks the parsed lines in order, using the
 * running poll counts.
 */
#include "runner_script.h"

#include <cctype>
#include <cstdlib>
#include <sstream>

#include "platform/platform.h"

namespace {

// Base 0 lets strtoll take decimal, 0x hex, or octal with a leading 0. The word only counts when
// strtoll used up all of it. The empty check rejects "", where end stops at the terminating '\0'
// at once.
bool ParseNumber(const std::string& word, long long& value) {
  char* end = nullptr;
  value = std::strtoll(word.c_str(), &end, 0);
  return end && *end == '\0' && !word.empty();
}

bool ParsePad(const std::string& word, int& pad) {
  if (word == "-") {
    pad = 0;
    return true;
  }
  long long n = 0;
  // A word that starts with a digit is read as raw pad bits from 0 to 0xFFFF, so "0x30" gives 48.
  // word[0] is safe here because stream extraction never yields an empty word.
  if (std::isdigit(static_cast<unsigned char>(word[0]))) {
    if (!ParseNumber(word, n) || n < 0 || n > 0xFFFF) return false;
    pad = static_cast<int>(n);
    return true;
  }
  // Letters are OR-ed in, case-insensitively, so "lz" and "LZ" both give PAD_LEFT|PAD_BUTTON1, and
  // a repeated letter changes nothing. Any other character rejects the whole word.
  pad = 0;
  for (char c : word) {
    switch (std::toupper(static_cast<unsigned char>(c))) {
      case 'D': pad |= PAD_DOWN; break;
      case 'L': pad |= PAD_LEFT; break;
      case 'R': pad |= PAD_RIGHT; break;
      case 'U': pad |= PAD_UP; break;
      case 'Z': pad |= PAD_BUTTON1; break;
      case 'X': pad |= PAD_BUTTON2; break;
      default: return false;
    }
  }
  return true;
}

bool ParseKey(const std::string& word, int& key) {
  std::string upper;
  for (char c : word) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (upper == "ESC" || upper == "ESCAPE") key = KEY_ESCAPE;
  else if (upper == "RET" || upper == "RETURN" || upper == "ENTER") key = KEY_RETURN;
  else if (upper == "SHIFT" || upper == "LSHIFT") key = KEY_LSHIFT;
  else if (upper == "SPACE") key = KEY_SPACE;
  else if (upper == "F1") key = KEY_F1;
  else {
    // Any name not matched above must be a number from 0 to 255, because it becomes an index into
    // state.keys.
    long long n = 0;
    if (!ParseNumber(word, n) || n < 0 || n > 255) return false;
    key = static_cast<int>(n);
  }
  return true;
}

}  // namespace

bool ParseInputScript(const std::string& text, std::vector<ScriptLine>& lines, std::string& error) {
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    // Every '#' starts a comment, even in the middle of a word.
    const size_t hash = raw.find('#');
    if (hash != std::string::npos) raw.resize(hash);
    std::istringstream words(raw);
    std::string first;
    if (!(words >> first)) continue;  // blank or comment
    ScriptLine line;
    long long polls = 0;
    std::string word;
    if (!ParseNumber(first, polls) || polls < 1 || polls > 100000000 || !(words >> word) ||
        !ParsePad(word, line.state.pad)) {
      error = "line " + std::to_string(number) + ": expected <polls> <pad> [keys]";
      return false;
    }
    line.polls = static_cast<int>(polls);
    while (words >> word) {
      int key = 0;
      if (!ParseKey(word, key)) {
        error = "line " + std::to_string(number) + ": unknown key '" + word + "'";
        return false;
      }
      line.state.keys[key] = true;
    }
    lines.push_back(line);
  }
  return true;
}

// The search is linear and subtracts each line's count in turn. With lines of 120 and 1 polls,
// poll 120 gives 120<120 false, so poll becomes 0, and 0<1 returns the second line's state. Poll
// 121 runs off the end and returns an empty InputState, with nothing held.
headless::InputState ScriptInputAt(const std::vector<ScriptLine>& lines, long long poll) {
  for (const ScriptLine& line : lines) {
    if (poll < line.polls) return line.state;
    poll -= line.polls;
  }
  return headless::InputState{};
}
