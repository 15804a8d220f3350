// The picture registry: pictures decoded from the media files (PNG and
// BMP, told by their first bytes), cut from strips, and released with the
// platform. Each small picture gets its turned copies' slots as it loads.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "platform/platform.h"
#include "platform/platform_draw_internal.h"
#include "platform/platform_internal.h"

namespace qvp {
namespace raster {

const Picture* PictureOf(ImageHandle image) {
  const PlatformState& s = S();
  if (image < 0 || static_cast<size_t>(image) >= s.pictures.size()) return nullptr;
  const Picture& p = s.pictures[image];
  return p.w > 0 && p.h > 0 ? &p : nullptr;
}

namespace {

// The file as ARGB pixels; a BMP keys its pure black pixels out. Only PNG
// and BMP are decoded, told by the first bytes, and only after the header
// shows a size the game can use: anything else is a failed load.
bool Decode(const std::string& file, Picture& out) {
  std::vector<uint8_t> bytes;
  if (!ReadMediaFile(file, kMaxPictureBytes, bytes)) return false;
  const MediaKind kind = KindOf(bytes);
  int64_t w = 0, h = 0;
  if (!PictureSizeOf(bytes, kind, w, h)) return false;
  if (w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide) return false;
  // The pixels must fit in what the pictures' budget has left (a strip is
  // counted whole, though only its cells are kept).
  const size_t pixels = static_cast<size_t>(w * h) * sizeof(uint32_t), held = PictureBytesHeld();
  if (held + pixels > kPictureBudgetBytes) {
    SayLeftOut(file, "its " + MiB(pixels) + " of pixels would pass the pictures' budget of " +
                         MiB(kPictureBudgetBytes) + ", " + MiB(held) + " of it taken");
    return false;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return false;
  const bool isBmp = kind == MediaKind::Bmp;
  SDL_Surface* raw = isBmp ? IMG_LoadBMP_RW(rw) : IMG_LoadPNG_RW(rw);
  SDL_RWclose(rw);
  if (!raw) return false;
  if (raw->w != w || raw->h != h) {
    SDL_FreeSurface(raw);
    return false;
  }
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  if (!argb) return false;
  out.w = argb->w;
  out.h = argb->h;
  out.px.resize(static_cast<size_t>(out.w) * out.h);
  out.fullyOpaque = true;
  SDL_LockSurface(argb);
  for (int y = 0; y < out.h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                        static_cast<size_t>(y) * argb->pitch);
    uint32_t* dst = &out.px[static_cast<size_t>(y) * out.w];
    for (int x = 0; x < out.w; ++x) {
      uint32_t p = row[x];
      if (isBmp) p = (p & 0x00FFFFFFu) == 0 ? 0u : (p | 0xFF000000u);
      if ((p >> 24) != 0xFF) out.fullyOpaque = false;
      dst[x] = p;
    }
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return true;
}

// The pixels of the pictures loaded since the pictures were last released.
size_t picturesHeld = 0;

ImageHandle AddPicture(Picture&& p) {
  picturesHeld += p.px.size() * sizeof(uint32_t);
  S().pictures.push_back(std::move(p));
  const ImageHandle image = static_cast<ImageHandle>(S().pictures.size() - 1);
  PrepareTurned(image);
  return image;
}

}  // namespace
}  // namespace raster

void ReleasePictures() {
  // Queued calls and the worker read the pictures: both end before they go.
  FlushDrawing();
  raster::ReleaseTurned();
  S().pictures.clear();
  S().pictures.shrink_to_fit();
  raster::picturesHeld = 0;
}

size_t PictureBytesHeld() { return raster::picturesHeld; }

}  // namespace qvp

using namespace qvp;
using namespace qvp::raster;

ImageHandle LoadImage(const char* path, int flags) {
  RecordF("LoadImage %s", path ? path : "");
  (void)flags;
  Picture p;
  if (!Decode(ResolvePath(path), p)) return -1;
  return AddPicture(std::move(p));
}

int LoadImageStrip(const char* path, int count, int columns, int rows, int cellWidth,
                   int cellHeight, ImageHandle* handles, int flags) {
  RecordF("LoadImageStrip %s %d %d %d %d %d", path ? path : "", count, columns, rows, cellWidth,
          cellHeight);
  (void)flags;
  if (!handles || count <= 0) return -1;
  for (int i = 0; i < count; ++i) handles[i] = -1;
  if (columns <= 0 || rows <= 0 || cellWidth <= 0 || cellHeight <= 0) return -1;
  if (static_cast<int64_t>(columns) * rows < count) return -1;
  Picture whole;
  if (!Decode(ResolvePath(path), whole)) return -1;
  if (static_cast<int64_t>(columns) * cellWidth > whole.w ||
      static_cast<int64_t>(rows) * cellHeight > whole.h)
    return -1;
  for (int i = 0; i < count; ++i) {
    const int cx = (i % columns) * cellWidth, cy = (i / columns) * cellHeight;
    Picture cell;
    cell.w = cellWidth;
    cell.h = cellHeight;
    cell.px.resize(static_cast<size_t>(cellWidth) * cellHeight);
    for (int y = 0; y < cellHeight; ++y)
      std::memcpy(&cell.px[static_cast<size_t>(y) * cellWidth],
                  &whole.px[static_cast<size_t>(cy + y) * whole.w + cx], cellWidth * sizeof(uint32_t));
    cell.fullyOpaque = std::all_of(cell.px.begin(), cell.px.end(),
                                   [](uint32_t v) { return (v >> 24) == 0xFF; });
    handles[i] = AddPicture(std::move(cell));
  }
  return 0;
}

void GetImageSize(ImageHandle image, int* width, int* height) {
  const Picture* p = PictureOf(image);
  if (width) *width = p ? p->w : 0;
  if (height) *height = p ? p->h : 0;
}
