/*
 * Writes small test pictures and WAV tones into a temporary folder that the constructor creates
 * and the destructor deletes. Each writer gets its target through PathOf, which also creates
 * sub-folders, and pictures first pass through SurfaceOf to become an ARGB8888 surface.
 */
#include "play/test_media.h"

#include <SDL.h>
#include <SDL_image.h>

#include <unistd.h>

#include <cmath>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

TempMediaFolder::TempMediaFolder() {
  // The process id plus a per-process counter keeps folders apart, both between objects in one run
  // and between test processes running at once.
  static int serial = 0;
  fs::path base = fs::temp_directory_path() /
                  ("qv-media-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
  fs::create_directories(base);
  root_ = base.string();
}

TempMediaFolder::~TempMediaFolder() {
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  fs::remove_all(root_, ignored);
}

std::string TempMediaFolder::PathOf(const std::string& relative) const {
  fs::path p = fs::path(root_) / fs::u8path(relative);
  fs::create_directories(p.parent_path());
  return p.string();
}

namespace {

SDL_Surface* SurfaceOf(int w, int h, const std::vector<uint32_t>& argb) {
  // The pixel count must match exactly, for example 16 values for 4 x 4; otherwise both writers
  // return false.
  if (static_cast<int>(argb.size()) != w * h) return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  // Rows are copied one at a time because the surface pitch may be wider than w * 4 bytes.
  for (int y = 0; y < h; ++y)
    std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, &argb[static_cast<size_t>(y) * w],
                static_cast<size_t>(w) * 4);
  return s;
}

}  // namespace

bool TempMediaFolder::WritePng(const std::string& relative, int w, int h,
                               const std::vector<uint32_t>& argb) const {
  SDL_Surface* s = SurfaceOf(w, h, argb);
  if (!s) return false;
  const bool ok = IMG_SavePNG(s, PathOf(relative).c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

bool TempMediaFolder::WriteBmp(const std::string& relative, int w, int h,
                               const std::vector<uint32_t>& argb) const {
  SDL_Surface* s = SurfaceOf(w, h, argb);
  if (!s) return false;
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(s);
  if (!rgb) return false;
  const bool ok = SDL_SaveBMP(rgb, PathOf(relative).c_str()) == 0;
  SDL_FreeSurface(rgb);
  return ok;
}

bool TempMediaFolder::WriteWav(const std::string& relative, int milliseconds) const {
  const int rate = 22050;
  // For example, 20 ms gives 22050 * 20 / 1000 = 441 samples of a 440 Hz tone.
  const int samples = rate * milliseconds / 1000;
  std::vector<int16_t> pcm(samples);
  for (int i = 0; i < samples; ++i)
    pcm[i] = static_cast<int16_t>(8000 * std::sin(i * 2 * 3.14159265 * 440 / rate));
  std::ofstream out(PathOf(relative), std::ios::binary);
  if (!out) return false;
  auto u32 = [&out](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&out](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const uint32_t bytes = static_cast<uint32_t>(samples) * 2;
  out.write("RIFF", 4);
  // The RIFF size counts the 36 header bytes after this field plus the data, so 441 samples (882
  // bytes) give 918.
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(rate);
  // The byte rate is rate * 2, with a block align of 2 bytes per mono 16-bit frame.
  u32(rate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(bytes);
  out.write(reinterpret_cast<const char*>(pcm.data()), bytes);
  return static_cast<bool>(out);
}
