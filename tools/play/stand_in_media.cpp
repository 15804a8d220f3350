#include "play/stand_in_media.h"

#include <cstdio>
#include <set>
#include <vector>

#include "platform/platform.h"
#include "platform/platform_headless.h"
#include "shell/asset_loading.h"
#include "shell/assets.h"
#include "shell/program_end.h"

namespace play {

namespace {

// "media\\a\\b.png  " -> "media/a/b.png": the folder's own separators, no
// trailing blanks (the platform ignores those on sound paths).
std::string RelativePath(std::string path) {
  while (!path.empty() && path.back() == ' ') path.pop_back();
  for (char& c : path)
    if (c == '\\') c = '/';
  return path;
}

// Splits "Name rest n1 n2 ..." taking `numbers` integers off the end; the
// path between may hold blanks.
bool SplitLogLine(const std::string& line, const std::string& name, int numbers, std::string& path,
                  std::vector<int>& values) {
  if (line.rfind(name + " ", 0) != 0) return false;
  std::string rest = line.substr(name.size() + 1);
  values.assign(static_cast<size_t>(numbers), 0);
  for (int k = numbers - 1; k >= 0; --k) {
    const size_t blank = rest.rfind(' ');
    if (blank == std::string::npos) return false;
    values[static_cast<size_t>(k)] = std::atoi(rest.c_str() + blank + 1);
    rest.resize(blank);
  }
  path = rest;
  return true;
}

bool IsBmp(const std::string& path) {
  return path.size() > 4 && (path.compare(path.size() - 4, 4, ".bmp") == 0 ||
                             path.compare(path.size() - 4, 4, ".BMP") == 0);
}

}  // namespace

StandInMedia::StandInMedia() {
  headless::Config config;
  config.recordCalls = true;
  config.mediaRoot = folder_.Root();  // empty: every load fails, but is logged
  headless::SetInputSource(nullptr);
  headless::Enable(config);
  if (PlatformInit() != 0) return;
  ForgetAllAssets();
  ProgramEnd = PROGRAM_RUNNING;
  LoadAllAssets();
  const std::vector<std::string> calls = headless::CallLog();
  ForgetAllAssets();
  PlatformEnd();

  std::string path;
  std::vector<int> v;
  std::set<std::string> written;  // a failed load is tried again: once each
  for (const std::string& line : calls) {
    int w = 4, h = 4;  // a picture's size; 0 for a sound
    if (SplitLogLine(line, "LoadImageStrip", 5, path, v)) {
      w = v[1] * v[3];  // columns x cell width
      h = v[2] * v[4];  // rows x cell height
    } else if (SplitLogLine(line, "LoadSound", 2, path, v)) {
      w = h = 0;
    } else if (!SplitLogLine(line, "LoadImage", 0, path, v)) {
      continue;
    }
    const std::string rel = RelativePath(path);
    if (!written.insert(rel).second) continue;
    const std::vector<uint32_t> grey(static_cast<size_t>(w) * static_cast<size_t>(h), 0xFF808080u);
    const bool ok = w == 0       ? folder_.WriteWav(rel, 20)
                    : IsBmp(rel) ? folder_.WriteBmp(rel, w, h, grey)
                                 : folder_.WritePng(rel, w, h, grey);
    if (ok) ++files_;
    else std::fprintf(stderr, "stand-in media: cannot write %s\n", rel.c_str());
  }
}

}  // namespace play
