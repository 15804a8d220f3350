// Writers of the generator's files: PNG, keyed 24-bit BMP, 16-bit WAV and
// MP3. Nothing time- or machine-dependent goes into any file, so two runs
// write the same bytes.
#include <lame/lame.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "mediagen.h"

namespace mediagen {

// Makes every missing folder on the path; a folder that already exists is not an error.
void MakeDirs(const std::string& dir) { std::filesystem::create_directories(dir); }

// Creates the file's parent folders first, so a catalogue path with subfolders needs no earlier
// MakeDirs. Throws if the file cannot be opened or fewer bytes than given were written.
void WriteFile(const std::string& file, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(std::filesystem::path(file).parent_path());
  FILE* f = std::fopen(file.c_str(), "wb");
  if (!f) throw std::runtime_error("cannot write " + file);
  // An empty vector skips fwrite, so n is 0, which equals the size, and an empty file is left.
  size_t n = bytes.empty() ? 0 : std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  if (n != bytes.size()) throw std::runtime_error("short write " + file);
}

// libpng's write callback: the io pointer is the byte vector handed to png_set_write_fn, so the
// whole PNG is built in memory and reaches the disk through one WriteFile call.
static void AppendPng(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// Always 8-bit RGBA, even when every pixel is opaque, with no time stamp.
void WritePng(cairo_surface_t* s, const std::string& file) {
  // Makes cairo's pending drawing reach the pixel data before ReadPixel reads it.
  cairo_surface_flush(s);
  int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) ReadPixel(s, x, y, false, &rgba[(size_t(y) * size_t(w) + size_t(x)) * 4]);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) throw std::runtime_error("libpng failed for " + file);
  std::vector<uint8_t> bytes;
  // libpng jumps back here on any encoding error; the structs are freed before the exception
  // leaves.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("png encoding failed for " + file);
  }
  png_set_write_fn(png, &bytes, AppendPng, nullptr);
  png_set_IHDR(png, info, uint32_t(w), uint32_t(h), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 6);
  png_write_info(png, info);
  // Rows are packed with no padding, so row y starts at byte y*w*4 of rgba.
  for (int y = 0; y < h; ++y) png_write_row(png, &rgba[size_t(y) * size_t(w) * 4]);
  png_write_end(png, nullptr);
  // The libpng structs are freed before WriteFile, so a failed file write leaves nothing
  // allocated.
  png_destroy_write_struct(&png, &info);
  WriteFile(file, bytes);
}

// Reads the native-endian ARGB32 word at data + y*stride + x*4. x and y must lie inside the
// surface, and it must be flushed.
void ReadPixel(cairo_surface_t* s, int x, int y, bool asBmp, uint8_t rgba[4]) {
  const unsigned char* data = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  uint32_t p = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
  int a = p >> 24, r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
  // Rounded un-premultiply: a=128 and a stored r of 64 give (64*255+64)/128 = 128. The min caps
  // channels stored above alpha. Alpha 0 would divide by zero, and alpha 255 is already straight.
  if (a > 0 && a < 255) {  // cairo keeps colours premultiplied
    r = std::min(255, (r * 255 + a / 2) / a);
    g = std::min(255, (g * 255 + a / 2) / a);
    b = std::min(255, (b * 255 + a / 2) / a);
  }
  if (asBmp) {
    // The BMP key: below half opacity a pixel becomes black. Anything else becomes opaque, and
    // only exact 0,0,0 is lifted to 2,2,2, so (0,0,1) stays as it is.
    if (a < 128) {
      r = g = b = 0;
      a = 0;
    } else {
      // Dark ink stays a hair above the key colour.
      if (r == 0 && g == 0 && b == 0) r = g = b = 2;
      a = 255;
    }
  } else if (a == 0) {
    r = g = b = 0;
  }
  rgba[0] = uint8_t(r);
  rgba[1] = uint8_t(g);
  rgba[2] = uint8_t(b);
  rgba[3] = uint8_t(a);
}

// Little-endian, low byte first. Put32 writes two Put16 halves, so 0x12345678 becomes 78 56 34 12.
static void Put16(std::vector<uint8_t>& v, int x) {
  v.push_back(uint8_t(x & 255));
  v.push_back(uint8_t((x >> 8) & 255));
}
static void Put32(std::vector<uint8_t>& v, uint32_t x) {
  Put16(v, int(x & 0xffff));
  Put16(v, int(x >> 16));
}

void WriteBmp(cairo_surface_t* s, const std::string& file) {
  cairo_surface_flush(s);
  int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  // Each BMP row is padded to a multiple of four bytes: w=10 gives 30 bytes, rounded up to 32.
  int rowBytes = (w * 3 + 3) & ~3;
  uint32_t dataSize = uint32_t(rowBytes * h);
  std::vector<uint8_t> v;
  v.reserve(54 + dataSize);
  v.push_back('B');
  v.push_back('M');
  // 54 is the 14-byte file header plus the 40-byte info header, which is also where the pixel data
  // starts (next lines).
  Put32(v, 54 + dataSize);
  Put32(v, 0);
  Put32(v, 54);
  Put32(v, 40);
  Put32(v, uint32_t(w));
  // A positive height marks the rows as stored bottom-up, matching the loop below.
  Put32(v, uint32_t(h));
  Put16(v, 1);
  Put16(v, 24);
  // One plane and 24 bits per pixel, then compression 0 (none). 2835 pixels per metre is about 72
  // dpi, and palette counts are zero.
  Put32(v, 0);
  Put32(v, dataSize);
  Put32(v, 2835);
  Put32(v, 2835);
  Put32(v, 0);
  Put32(v, 0);
  for (int y = h - 1; y >= 0; --y) {  // bottom-up rows
    for (int x = 0; x < w; ++x) {
      uint8_t px[4];
      ReadPixel(s, x, y, true, px);
      // BMP stores each pixel as blue, green, red.
      v.push_back(px[2]);
      v.push_back(px[1]);
      v.push_back(px[0]);
    }
    for (int pad = w * 3; pad < rowBytes; ++pad) v.push_back(0);
  }
  WriteFile(file, v);
}

// Clamps to -1..1 and scales by 32767, so -1 gives -32767. lrint rounds to nearest in the default
// mode: 0.5 gives 16383.5, which becomes 16384.
static int16_t ToS16(float x) {
  float c = std::clamp(x, -1.0f, 1.0f);
  return int16_t(std::lrint(c * 32767.0f));
}

void WriteWav(const Pcm& pcm, const std::string& file) {
  // Two bytes per 16-bit sample, counting all interleaved channels.
  uint32_t dataSize = uint32_t(pcm.samples.size() * 2);
  std::vector<uint8_t> v;
  v.insert(v.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size is the file length minus the 8-byte RIFF header: 36 header bytes after it, plus
  // the data.
  Put32(v, 36 + dataSize);
  v.insert(v.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put32(v, 16);
  // Format 1 is uncompressed PCM. At 44100 Hz mono the byte rate is 88200 and the block align is
  // 2.
  Put16(v, 1);
  Put16(v, pcm.channels);
  Put32(v, uint32_t(pcm.rate));
  Put32(v, uint32_t(pcm.rate * pcm.channels * 2));
  Put16(v, pcm.channels * 2);
  Put16(v, 16);
  v.insert(v.end(), {'d', 'a', 't', 'a'});
  Put32(v, dataSize);
  for (float x : pcm.samples) Put16(v, ToS16(x));
  WriteFile(file, v);
}

void WriteMp3(const Pcm& pcm, const std::string& file, int kbps) {
  lame_global_flags* gf = lame_init();
  if (!gf) throw std::runtime_error("lame_init failed");
  lame_set_num_channels(gf, pcm.channels);
  lame_set_in_samplerate(gf, pcm.rate);
  lame_set_out_samplerate(gf, pcm.rate);
  // Two channels are encoded as joint stereo and any other count as mono.
  lame_set_mode(gf, pcm.channels == 2 ? JOINT_STEREO : MONO);
  lame_set_brate(gf, kbps);
  lame_set_VBR(gf, vbr_off);
  lame_set_quality(gf, 7);
  lame_set_write_id3tag_automatic(gf, 0);
  lame_set_bWriteVbrTag(gf, 1);
  // A failed setup closes the encoder before throwing.
  if (lame_init_params(gf) < 0) {
    lame_close(gf);
    throw std::runtime_error("lame_init_params failed");
  }
  size_t frames = pcm.samples.size() / pcm.channels;
  std::vector<short> left(frames), right(frames);
  for (size_t i = 0; i < frames; ++i) {
    // The left buffer takes each frame's first channel and the right takes its last. In mono both
    // take the same sample.
    left[i] = ToS16(pcm.samples[i * pcm.channels]);
    right[i] = ToS16(pcm.samples[i * pcm.channels + (pcm.channels - 1)]);
  }
  std::vector<uint8_t> out;
  // Sized from the whole length by LAME's 1.25*n + 7200 bound, so it covers any chunk of at most
  // that length, with 16384 bytes to spare.
  std::vector<unsigned char> buf(frames * 5 / 4 + 7200 + 16384);
  // The LAME header frame goes first; it is filled in once encoding ends.
  std::vector<unsigned char> header(16384);
  size_t pos = 0;
  // 32 MPEG frames of 1152 samples per channel, 36864 in all, go to the encoder per call.
  const size_t chunk = 1152 * 32;
  while (pos < frames) {
    int n = int(std::min(chunk, frames - pos));
    int got = lame_encode_buffer(gf, left.data() + pos, right.data() + pos, n, buf.data(), int(buf.size()));
    if (got < 0) throw std::runtime_error("lame encode failed");
    out.insert(out.end(), buf.begin(), buf.begin() + got);
    pos += size_t(n);
  }
  // The flush emits the frames still buffered in the encoder.
  int got = lame_encode_flush(gf, buf.data(), int(buf.size()));
  if (got > 0) out.insert(out.end(), buf.begin(), buf.begin() + got);
  size_t hn = lame_get_lametag_frame(gf, header.data(), header.size());
  lame_close(gf);
  // lame leaves room for the header frame at the start of the stream.
  if (hn > 0 && hn <= out.size()) std::copy(header.begin(), header.begin() + long(hn), out.begin());
  WriteFile(file, out);
}

}  // namespace mediagen
