#include "shell/assets.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace {

struct AssetSlot {
  int handles[kMaxStripCells];
};

// Slots are allocated once per path and never move, so references stay valid.
std::unordered_map<std::string, std::unique_ptr<AssetSlot>>& Catalogue(int kind) {
  static std::unordered_map<std::string, std::unique_ptr<AssetSlot>> tables[3];
  return tables[kind];
}

enum { kImages = 0, kStrips = 1, kSounds = 2 };

AssetSlot& Slot(int kind, const char* path) {
  auto& table = Catalogue(kind);
  // The key is assembled in a buffer whose room stays, so that the lookups
  // made every frame touch no heap; trailing blanks are not part of a path.
  static std::string key;
  key.assign(path ? path : "");
  while (!key.empty() && key.back() == ' ') key.pop_back();
  auto it = table.find(key);
  if (it == table.end()) {
    auto slot = std::make_unique<AssetSlot>();
    for (int& h : slot->handles) h = -1;
    it = table.emplace(key, std::move(slot)).first;
  }
  return *it->second;
}

}  // namespace

const ImageHandle& AssetImage(const char* path) { return Slot(kImages, path).handles[0]; }
const ImageHandle* AssetStrip(const char* path) { return Slot(kStrips, path).handles; }
const SoundHandle& AssetSound(const char* path) { return Slot(kSounds, path).handles[0]; }

ImageHandle LoadAssetImage(const char* path) {
  int& handle = Slot(kImages, path).handles[0];
  if (handle == -1) handle = LoadImage(path, 0);
  return handle;
}

void LoadAssetStrip(const char* path, int count, int columns, int rows, int cellWidth,
                    int cellHeight) {
  AssetSlot& slot = Slot(kStrips, path);
  if (slot.handles[0] != -1 || count <= 0 || count > kMaxStripCells) return;
  LoadImageStrip(path, count, columns, rows, cellWidth, cellHeight, slot.handles, 0);
}

SoundHandle LoadAssetSound(const char* path) {
  int& handle = Slot(kSounds, path).handles[0];
  if (handle == -1) handle = LoadSound(path, 3, -1);
  return handle;
}

void ForgetAllAssets() {
  for (int kind = 0; kind < 3; ++kind)
    for (auto& entry : Catalogue(kind))
      for (int& h : entry.second->handles) h = -1;
}
