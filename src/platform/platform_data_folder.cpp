// Where the game's files are: beside the program in a build, in the data
// folder of an installation (bin/../share/quillvane). The game's own paths
// ("media\\...") stay relative to that folder, wherever the program starts.
#include <SDL.h>
#include <sys/stat.h>

#include "platform/platform_internal.h"

#ifndef QV_DATA_FROM_BIN
#define QV_DATA_FROM_BIN "../share/quillvane"
#endif

namespace qvp {

namespace {

bool IsFolder(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string WithSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

std::string ExecutableFolder() {
  char* base = SDL_GetBasePath();
  std::string folder = base ? base : "./";
  SDL_free(base);
  return WithSlash(folder);
}

}  // namespace

std::string ChooseDataFolder(const std::string& executableFolder, const std::string& dataFromBin) {
  const std::string beside = WithSlash(executableFolder);
  if (IsFolder(beside + "media")) return beside;
  if (!dataFromBin.empty()) {
    const std::string installed =
        dataFromBin.front() == '/' ? WithSlash(dataFromBin) : WithSlash(beside + dataFromBin);
    if (IsFolder(installed + "media")) return installed;
  }
  return beside;
}

std::string DataFolder() {
  static const std::string folder = ChooseDataFolder(ExecutableFolder(), QV_DATA_FROM_BIN);
  return folder;
}

}  // namespace qvp
