// Shared set-up of the stage flow tests: the headless platform recording
// every call, small stand-in pictures and sounds so that every picture and
// sound the stage draws or plays has a handle of its own, and helpers to read
// the call log.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "shell/assets.h"
#include "shell/game_state.h"
#include "support/headless_fixture.h"
#include "play/test_media.h"

// Each suite builds one temporary media folder with tiny pictures, strips and sounds. Each test
// then starts the headless platform with call recording on, loads every asset by its in-game path
// and clears the log, so that only the test's own calls are recorded.
class StageTest : public HeadlessTest {
 protected:
  static void SetUpTestSuite() {
    media_ = std::make_unique<TempMediaFolder>();
    // Sixteen opaque grey pixels make one 4 by 4 picture.
    const std::vector<uint32_t> tiny(16, 0xFF808080u);
    for (const char* path : kPictures) {
      const std::string rel = Relative(path);
      // The extension alone decides between the BMP and PNG writers. The size check keeps compare
      // inside short names.
      if (rel.size() > 4 && rel.compare(rel.size() - 4, 4, ".bmp") == 0)
        media_->WriteBmp(rel, 4, 4, tiny);
      else
        media_->WritePng(rel, 4, 4, tiny);
    }
    char path[64];
    // The 36 numbered item pictures are written here with forward slashes, and SetUp loads them
    // again under backslash paths.
    for (int i = 1; i <= 36; ++i) {
      snprintf(path, sizeof path, "media/Item10/%02d.png", i);
      media_->WritePng(path, 4, 4, tiny);
      snprintf(path, sizeof path, "media/Item100/%02d.png", i);
      media_->WritePng(path, 4, 4, tiny);
    }
    // A strip is written as one picture with its cells stacked: 3 cells of 508 by 27 become 508 by
    // 81. The cast keeps the pixel count's product in size_t.
    for (const Strip& s : kStrips)
      media_->WriteBmp(Relative(s.path), s.w, s.h * s.count,
                       std::vector<uint32_t>(static_cast<size_t>(s.w) * s.h * s.count, 0xFF808080u));
    for (const char* sound : kSounds) media_->WriteWav(Relative(sound), 20);
  }
  static void TearDownTestSuite() { media_.reset(); }

  // The order matters: the platform must be running with the suite's media root before assets
  // load, earlier handles are forgotten first, and the log is cleared last so that loading calls
  // do not count.
  void SetUp() override {
    HeadlessTest::SetUp();
    headless::Config config;
    config.recordCalls = true;
    config.mediaRoot = media_->Root();
    StartHeadless(config);
    ForgetAllAssets();
    for (const char* path : kPictures) LoadAssetImage(path);
    char path[64];
    for (int i = 1; i <= 36; ++i) {
      snprintf(path, sizeof path, "media\\Item10\\%02d.png", i);
      LoadAssetImage(path);
      snprintf(path, sizeof path, "media\\Item100\\%02d.png", i);
      LoadAssetImage(path);
    }
    // Each strip is loaded with the cell count and cell size it was written with, and StripCell
    // indexes the handles that come back.
    for (const Strip& s : kStrips) LoadAssetStrip(s.path, s.count, 1, s.count, s.w, s.h);
    for (const char* sound : kSounds) LoadAssetSound(sound);
    headless::ClearCallLog();
  }

  void TearDown() override {
    // Assets are forgotten while the headless platform is still up.
    ForgetAllAssets();
    HeadlessTest::TearDown();
  }

  // The handle of a picture or a sound, as it appears in the log.
  static int Image(const char* path) { return AssetImage(path); }
  static int Sound(const char* path) { return AssetSound(path); }
  static int StripCell(const char* path, int cell) { return AssetStrip(path)[cell]; }

  // One log line built like the platform writes it.
  static std::string Line(const char* format, ...) __attribute__((format(printf, 1, 2))) {
    // Output longer than 511 characters is cut off by vsnprintf. The format attribute lets the
    // compiler check the arguments.
    char buf[512];
    va_list args;
    va_start(args, format);
    vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    return buf;
  }

  // The recorded lines that start with `prefix`, in order.
  static std::vector<std::string> CallLines(const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& line : headless::CallLog())
      if (line.compare(0, prefix.size(), prefix) == 0) out.push_back(line);
    return out;
  }
  static int Count(const std::string& line) {
    const auto& log = headless::CallLog();
    // Only whole lines that match exactly are counted.
    return static_cast<int>(std::count(log.begin(), log.end(), line));
  }
  // Every drawing call (pictures, shapes, text) and blend change, in order.
  static std::vector<std::string> DrawCalls() {
    std::vector<std::string> out;
    for (const std::string& line : headless::CallLog())
      if (line.rfind("Draw", 0) == 0 || line.rfind("SetBlend", 0) == 0) out.push_back(line);
    return out;
  }
  // FNV-1a over the whole log: a fingerprint of one frame's drawing.
  static uint64_t LogHash() {
    // These are the 64-bit FNV offset basis and prime. Folding in a newline after each line makes
    // the line breaks count, so ["ab","c"] and ["a","bc"] hash differently.
    uint64_t h = 1469598103934665603ull;
    for (const std::string& line : headless::CallLog()) {
      for (unsigned char c : line) h = (h ^ c) * 1099511628211ull;
      h = (h ^ '\n') * 1099511628211ull;
    }
    return h;
  }

  static constexpr const char* kPictures[] = {
      "media\\フローリング.png",        "media\\机(天板).png",          "media\\机(正向).png",
      "media\\ステージ１背景。.png",    "media\\背景・ノート2.png",     "media\\背景・ノート3.png",
      "media\\ステージ１のマップ.png",  "media\\机・斜め(脚).bmp",      "media\\机・斜め(脚)途中.bmp",
      "media\\机・斜め(下面).png",      "media\\机・斜め逆(下面).png",  "media\\雲.png",
      "media\\雲2.png",                 "media\\汚い床.bmp",            "media\\机の脚の影.bmp",
      "media\\机の脚.bmp",              "media\\煙.png",                "media\\リノリウム.png",
      "media\\蛍光灯.bmp",              "media\\航空母艦筆箱・開④上.png", "media\\エンピツ削り.bmp",
      "media\\アラート.png",            "media\\自ケシ\\0.bmp",         "media\\ステージ名１.bmp",
      "media\\ステージ名２.bmp",        "media\\ステージ名３.bmp",      "media\\ステージ名４.bmp",
      "media\\ステージ名５.bmp",        "media\\ステージ名６.bmp",      "media\\ステージ１！.bmp",
      "media\\ステージ２！.bmp",        "media\\ステージ３！.bmp",      "media\\ステージ４！.bmp",
      "media\\ステージ５！.bmp",        "media\\ステージ６！.bmp",
  };
  struct Strip {
    const char* path;
    int count, w, h;
  };
  // Each entry gives the cell count followed by one cell's width and height.
  static constexpr Strip kStrips[] = {
      {"media\\わーにんぐ.bmp", 3, 508, 27},
      {"media\\エクステンドだぜ！！！.bmp", 2, 323, 26},
      {"media\\Sitem500.png", 5, 80, 80},
  };
  static constexpr const char* kSounds[] = {
      "media\\Itemget.wav", "media\\エクステンド！！.wav", "media\\出撃カタパルト.wav", "media\\警告音.wav",
      "media\\QuillvaneOrijinalSoundTrack\\殺戮殲滅鏖殺虐殺 -LastBoss-.mp3",
  };

 private:
  // Turns a game path with backslashes into the slash-separated path the media folder is written
  // under.
  static std::string Relative(const char* gamePath) {
    std::string p = gamePath;
    std::replace(p.begin(), p.end(), '\\', '/');
    return p;
  }
  // The folder is shared by every test in the suite and is reset in TearDownTestSuite.
  static inline std::unique_ptr<TempMediaFolder> media_;
};
