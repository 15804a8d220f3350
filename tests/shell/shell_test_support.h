// Helpers for the shell's tests: a fixture that starts every test from a
// clean catalogue and a running program, scripted input by poll, tiny media
// files, and readers for the recorded platform calls.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/platform_headless.h"
#include "shell/assets.h"
#include "shell/game_state.h"
#include "shell/program_end.h"
#include "support/headless_fixture.h"

namespace shelltest {

// What the player holds for a run of polls.
struct Hold {
  int polls;  // how many polls (the last step holds on forever)
  int pad = 0;
  std::vector<int> keys = {};
  bool close = false;
};

// Input that follows the steps poll by poll; `each` (if given) runs at every
// poll first and may change the game's state or the input.
inline void Script(std::vector<Hold> steps,
                   std::function<void(int poll, headless::InputState&)> each = nullptr) {
  headless::SetInputSource([steps, each](int poll, headless::InputState& s) {
    s = headless::InputState{};
    int start = 0;
    for (size_t i = 0; i < steps.size(); ++i) {
      const Hold& h = steps[i];
      if (poll < start + h.polls || i + 1 == steps.size()) {
        s.pad = h.pad;
        for (int k : h.keys) s.keys[k] = true;
        s.closeWindow = h.close;
        break;
      }
      start += h.polls;
    }
    if (each) each(poll, s);
  });
}

// One poll per pad value, then `after` for good.
inline std::vector<Hold> Pads(const std::vector<int>& pads, Hold after = {1, 0, {KEY_ESCAPE}}) {
  std::vector<Hold> steps;
  for (int pad : pads) steps.push_back({1, pad});
  steps.push_back(after);
  return steps;
}

inline bool StartsWith(const std::string& line, const std::string& prefix) {
  return line.compare(0, prefix.size(), prefix) == 0;
}

inline bool EndsWith(const std::string& line, const std::string& suffix) {
  return line.size() >= suffix.size() &&
         line.compare(line.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The text of a recorded "DrawText x y colour edge text" or
// "DrawTextF x y colour text", or "" for any other call.
inline std::string DrawnText(const std::string& line) {
  int fields;
  if (StartsWith(line, "DrawText ")) fields = 5;
  else if (StartsWith(line, "DrawTextF ")) fields = 4;
  else return "";
  size_t at = 0;
  for (int i = 0; i < fields && at != std::string::npos; ++i) at = line.find(' ', at + 1);
  return at == std::string::npos ? "" : line.substr(at + 1);
}

// Indices of the recorded calls that start with `prefix`.
inline std::vector<size_t> Find(const std::string& prefix) {
  std::vector<size_t> at;
  const auto& log = headless::CallLog();
  for (size_t i = 0; i < log.size(); ++i)
    if (StartsWith(log[i], prefix)) at.push_back(i);
  return at;
}

inline size_t Count(const std::string& prefix) { return Find(prefix).size(); }

// Where the game's frames end: the eight stage and boss tracks stopping
// (or the log's end when the program ended first).
inline size_t GameEnd() {
  const auto& log = headless::CallLog();
  for (size_t i = 0; i + 8 <= log.size(); ++i) {
    bool stops = true;
    for (size_t k = i; k < i + 8 && stops; ++k) stops = StartsWith(log[k], "StopSound ");
    if (stops) return i;
  }
  return log.size();
}

// Recorded calls from `from` on that start with `prefix`.
inline size_t CountFrom(const std::string& prefix, size_t from) {
  size_t n = 0;
  for (size_t i : Find(prefix))
    if (i >= from) ++n;
  return n;
}

// The recorded calls split into frames at every PumpMessages (frame k starts
// with poll k; calls before the first poll are dropped).
inline std::vector<std::vector<std::string>> Frames() {
  std::vector<std::vector<std::string>> frames;
  for (const std::string& line : headless::CallLog()) {
    if (line == "PumpMessages") frames.emplace_back();
    if (!frames.empty()) frames.back().push_back(line);
  }
  return frames;
}

// A throw-away media folder. Pictures are 2 x 2 BMPs, sounds a few samples
// of silent WAV (the mixer tells the format by content, not by name).
class MediaFolder {
 public:
  MediaFolder() {
    root_ = std::filesystem::temp_directory_path() /
            ("qv-shell-media-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
  }
  ~MediaFolder() { std::filesystem::remove_all(root_); }

  std::string Root() const { return root_.string(); }

  void AddPicture(const std::string& gamePath) {
    static const uint8_t kBmp[] = {
        'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,         // file header
        40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0,       // 2 x 2, 24 bits
        0, 0, 0, 0, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,        //
        0, 0, 0, 0, 0, 0, 0, 0,                                 //
        255, 255, 255, 255, 255, 255, 0, 0,                     // two rows of
        255, 255, 255, 255, 255, 255, 0, 0,                     // white, padded
    };
    Write(gamePath, kBmp, sizeof kBmp);
  }

  void AddSound(const std::string& gamePath) {
    std::vector<uint8_t> wav;
    auto put32 = [&wav](uint32_t v) {
      for (int i = 0; i < 4; ++i) wav.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto put16 = [&wav](uint16_t v) {
      wav.push_back(static_cast<uint8_t>(v));
      wav.push_back(static_cast<uint8_t>(v >> 8));
    };
    const uint32_t samples = 64;
    for (char c : std::string("RIFF")) wav.push_back(c);
    put32(36 + samples * 2);
    for (char c : std::string("WAVEfmt ")) wav.push_back(c);
    put32(16);
    put16(1);       // PCM
    put16(1);       // mono
    put32(22050);   // rate
    put32(44100);   // bytes per second
    put16(2);       // block
    put16(16);      // bits
    for (char c : std::string("data")) wav.push_back(c);
    put32(samples * 2);
    wav.resize(wav.size() + samples * 2, 0);
    Write(gamePath, wav.data(), wav.size());
  }

 private:
  void Write(std::string gamePath, const void* data, size_t size) {
    for (char& c : gamePath)
      if (c == '\\') c = '/';
    std::filesystem::path file = root_ / std::filesystem::u8path(gamePath);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  }

  std::filesystem::path root_;
};

}  // namespace shelltest

// Every shell test starts with an empty catalogue, a running program and
// call recording on.
class ShellTest : public HeadlessTest {
 protected:
  // A folder that does not exist: every load fails and leaves -1.
  static constexpr const char* kNoMedia = "/nonexistent/qv-shell-media";

  void SetUp() override { Restart(kNoMedia); }

  // Restarts the platform recording calls, with media from `mediaRoot`.
  void Restart(const std::string& mediaRoot) {
    headless::Config config;
    config.recordCalls = true;
    config.mediaRoot = mediaRoot;
    StartHeadless(config);
    ForgetAllAssets();
    ProgramEnd = PROGRAM_RUNNING;
    headless::ClearCallLog();
  }
};
