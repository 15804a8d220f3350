/*
 * Builds test files byte by byte: picture headers that claim huge sizes, formats the game does not
 * use, files that never end, and WAV and MP3 files of chosen formats. Small little- and big-endian
 * field writers and a PNG chunk writer with its CRC feed every builder. The in-memory builders
 * return bytes, while the disk builders create any missing parent folders first. The large files
 * are written as a short header and then extended by truncate, so the rest is a hole that reads as
 * zeros.
 */
#include "support/hostile_media.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace hostile {

namespace {

// Bitwise CRC-32 as PNG chunks carry it: the register starts at all ones and is inverted at the
// end.
uint32_t Crc32(const uint8_t* data, size_t n) {
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < n; ++i) {
    c ^= data[i];
    // 0u - (c & 1u) is all ones when the low bit is set and zero otherwise, so the polynomial is
    // folded in only when a 1 bit is shifted out, with no branch.
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
  }
  return ~c;
}

// Big-endian, as PNG stores lengths and CRCs; Le32 and Le16 write the little-endian fields of BMP,
// WAV and VOC.
void Be32(std::vector<uint8_t>& b, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<uint8_t>(v >> s));
}
void Le32(std::vector<uint8_t>& b, uint32_t v) {
  for (int s = 0; s <= 24; s += 8) b.push_back(static_cast<uint8_t>(v >> s));
}
void Le16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
// Copies up to the first zero byte and no further, so the texts passed in must hold none.
void Text(std::vector<uint8_t>& b, const char* text) { b.insert(b.end(), text, text + std::strlen(text)); }

// The length is written first and start is taken after it, because the CRC covers only the name
// and the data.
void Chunk(std::vector<uint8_t>& png, const char* name, const std::vector<uint8_t>& data) {
  Be32(png, static_cast<uint32_t>(data.size()));
  const size_t start = png.size();
  Text(png, name);
  png.insert(png.end(), data.begin(), data.end());
  Be32(png, Crc32(png.data() + start, png.size() - start));
}

}  // namespace

std::vector<uint8_t> PngClaiming(uint32_t w, uint32_t h) {
  std::vector<uint8_t> png;
  Text(png, "\x89PNG\r\n\x1a\n");
  std::vector<uint8_t> header;
  Be32(header, w);
  Be32(header, h);
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, no interlace
  Chunk(png, "IHDR", header);
  // A stored (uncompressed) zlib block holding one filter byte and one pixel.
  const std::vector<uint8_t> raw = {0, 255, 0, 0};
  // Two header bytes, then a final stored block whose length (4) and its one's complement each
  // take two bytes, little-endian.
  std::vector<uint8_t> zlib = {0x78, 0x01, 0x01, static_cast<uint8_t>(raw.size()), 0,
                               static_cast<uint8_t>(~raw.size()), 0xFF};
  zlib.insert(zlib.end(), raw.begin(), raw.end());
  // Adler-32 of the raw bytes, which closes the zlib stream big-endian: for {0, 255, 0, 0}, a goes
  // 1, 256, 256, 256 and b goes 1, 257, 513, 769.
  uint32_t a = 1, b = 0;
  for (uint8_t v : raw) {
    a = (a + v) % 65521;
    b = (b + a) % 65521;
  }
  Be32(zlib, (b << 16) | a);
  // The data inflates to a single pixel whatever w and h claim.
  Chunk(png, "IDAT", zlib);
  Chunk(png, "IEND", {});
  return png;
}

std::vector<uint8_t> BmpClaiming(int32_t w, int32_t h) {
  std::vector<uint8_t> bmp;
  Text(bmp, "BM");
  Le32(bmp, 54 + 12);  // what the file would hold if it were honest about its data
  Le32(bmp, 0);
  // Pixels start right after the 14-byte file header and the 40-byte info header.
  Le32(bmp, 54);
  Le32(bmp, 40);
  Le32(bmp, static_cast<uint32_t>(w));
  Le32(bmp, static_cast<uint32_t>(h));
  Le16(bmp, 1);
  Le16(bmp, 24);
  // Compression, image size, both resolutions and both colour counts, all zero.
  for (int i = 0; i < 6; ++i) Le32(bmp, 0);
  // Twelve bytes, four 24-bit pixels, however large w x h is.
  bmp.insert(bmp.end(), 12, 0x7F);
  return bmp;
}

std::vector<uint8_t> Gif1x1() {
  const uint8_t gif[] = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0,
                         '!', 0xF9, 4, 1, 0, 0, 0, 0, ',', 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 'D', 1, 0, ';'};
  return {gif, gif + sizeof gif};
}

std::vector<uint8_t> Xpm2x2() {
  std::vector<uint8_t> xpm;
  Text(xpm, "/* XPM */\nstatic char * picture[] = {\n\"2 2 1 1\",\n\"a c #FF0000\",\n\"aa\",\n\"aa\"};\n");
  return xpm;
}

std::vector<uint8_t> Voc() {
  std::vector<uint8_t> voc;
  Text(voc, "Creative Voice File\x1a");
  Le16(voc, 26);                        // header size
  Le16(voc, 0x010A);                    // version 1.10
  Le16(voc, ~0x010Au + 0x1234u);        // its check value
  const int samples = 800;              // a tenth of a second at 8 kHz
  voc.push_back(1);                     // block: sound data
  // The block length, three bytes little-endian: the samples plus the rate and packing bytes, 802
  // here.
  voc.push_back(static_cast<uint8_t>((samples + 2) & 0xFF));
  voc.push_back(static_cast<uint8_t>((samples + 2) >> 8));
  voc.push_back(0);
  voc.push_back(256 - 1000000 / 8000);  // the rate code for 8 kHz
  voc.push_back(0);                     // 8-bit unsigned
  // The value is 128 ± 40 and flips every 10 samples, a square wave with a 20-sample period, 400
  // Hz at 8 kHz.
  for (int i = 0; i < samples; ++i) voc.push_back(static_cast<uint8_t>(128 + ((i / 10) % 2 ? 40 : -40)));
  voc.push_back(0);                     // terminator
  return voc;
}

// Replaces any existing file; the result is the stream state after the write, false if opening or
// writing failed.
bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

bool MakeFifo(const std::string& path) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::error_code ignored;
  // mkfifo fails on an existing path, so whatever is there is removed first; a missing file is no
  // error here.
  std::filesystem::remove(path, ignored);
  return ::mkfifo(path.c_str(), 0600) == 0;
}

bool LinkToZeroDevice(const std::string& path) {
  // Each filesystem call given an error_code clears it on success, so only the link's own failure
  // decides the result.
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  std::filesystem::remove(path, error);
  std::filesystem::create_symlink("/dev/zero", path, error);
  return !error;
}

// A 44-byte header of 16-bit mono PCM at 8,000 Hz whose RIFF and data sizes add up to `size`;
// truncate then extends the file with zero samples.
bool SparseWav(const std::string& path, uint64_t size) {
  std::vector<uint8_t> header;
  Text(header, "RIFF");
  Le32(header, static_cast<uint32_t>(size - 8));
  Text(header, "WAVEfmt ");
  Le32(header, 16);
  Le16(header, 1);
  Le16(header, 1);
  Le32(header, 8000);
  Le32(header, 16000);
  Le16(header, 2);
  Le16(header, 16);
  Text(header, "data");
  Le32(header, static_cast<uint32_t>(size - 44));
  if (!WriteFile(path, header)) return false;
  return ::truncate(path.c_str(), static_cast<off_t>(size)) == 0;
}

std::vector<uint8_t> Wav(const WavFormat& format, const std::vector<uint8_t>& data, uint32_t claimedBytes) {
  const bool extensible = format.tag == 0xFFFE;
  // The extensible form adds a 2-byte extension size and its 22 bytes to the 16.
  const uint32_t fmtBytes = extensible ? 40 : 16;
  // Bytes per frame: 2 channels of 16 bits give 4, so the byte rate at 44,100 Hz is 176,400.
  const uint32_t block = uint32_t{format.channels} * format.bits / 8;
  std::vector<uint8_t> wav;
  Text(wav, "RIFF");
  // Counts "WAVE", the fmt chunk's 8-byte head and body, the data chunk's head and the data
  // actually held; claimedBytes plays no part.
  Le32(wav, static_cast<uint32_t>(4 + 8 + fmtBytes + 8 + data.size()));
  Text(wav, "WAVEfmt ");
  Le32(wav, fmtBytes);
  Le16(wav, format.tag);
  Le16(wav, format.channels);
  Le32(wav, format.rate);
  Le32(wav, format.rate * block);
  Le16(wav, block);
  Le16(wav, format.bits);
  if (extensible) {
    Le16(wav, 22);                                // the extension's size
    Le16(wav, format.bits);                       // valid bits
    Le32(wav, format.channels == 2 ? 0x3u : 0x4u);  // speakers: front left and right, or centre
    // The integer PCM sub-format's GUID.
    const uint8_t pcm[16] = {1, 0, 0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
    wav.insert(wav.end(), pcm, pcm + 16);
  }
  Text(wav, "data");
  // A nonzero claimedBytes replaces the true size, so the header can promise more samples than
  // follow.
  Le32(wav, claimedBytes ? claimedBytes : static_cast<uint32_t>(data.size()));
  wav.insert(wav.end(), data.begin(), data.end());
  return wav;
}

// The cast wraps i * 7 modulo 256: 0, 7, …, 252, then 3.
std::vector<uint8_t> Sawtooth(size_t n) {
  std::vector<uint8_t> data(n);
  for (size_t i = 0; i < n; ++i) data[i] = static_cast<uint8_t>(i * 7);
  return data;
}

bool LargeWav(const std::string& path, const WavFormat& format, uint64_t dataBytes) {
  // Built with no data, so the data field holds dataBytes cut to 32 bits and the RIFF size still
  // leaves the data out.
  std::vector<uint8_t> header = Wav(format, {}, static_cast<uint32_t>(dataBytes));
  // With the default 16-byte fmt the header is 44 bytes: 1,000 data bytes make size 1,044 and the
  // RIFF field 1,036.
  const uint64_t size = header.size() + dataBytes;
  // The RIFF chunk's own size, now that the data's is known.
  for (int k = 0; k < 4; ++k) header[4 + k] = static_cast<uint8_t>((size - 8) >> (8 * k));
  if (!WriteFile(path, header)) return false;
  return ::truncate(path.c_str(), static_cast<off_t>(size)) == 0;
}

bool LargeBmp(const std::string& path, int32_t w, int32_t h) {
  // Rows of three bytes a pixel, each padded to four bytes.
  const uint64_t row = (uint64_t(w) * 3 + 3) / 4 * 4, size = 54 + row * uint64_t(h);
  std::vector<uint8_t> bmp;
  Text(bmp, "BM");
  Le32(bmp, static_cast<uint32_t>(size));
  Le32(bmp, 0);
  Le32(bmp, 54);
  Le32(bmp, 40);
  Le32(bmp, static_cast<uint32_t>(w));
  Le32(bmp, static_cast<uint32_t>(h));
  Le16(bmp, 1);
  Le16(bmp, 24);
  for (int i = 0; i < 6; ++i) Le32(bmp, 0);
  if (!WriteFile(path, bmp)) return false;
  // Only the header is written; truncate fills the pixel rows with zeros, which are black at 24
  // bits.
  return ::truncate(path.c_str(), static_cast<off_t>(size)) == 0;
}

namespace {

constexpr int kMpeg25Kbps[] = {0, 8, 16, 24, 32, 40, 48, 56, 64};

// Bytes of one frame: 72 x the bit rate / the sample rate for MPEG 2.5 layer III.
size_t Mp3FrameBytes(int kbps) { return static_cast<size_t>(72 * kbps * 1000 / 8000); }

}  // namespace

// Frames take 72 bytes at 8 kbit/s and 576 bytes at 64 kbit/s.
std::vector<uint8_t> LowRateMp3(int kbps, size_t bytes) {
  int index = 0;
  // The search starts at 1, so a rate not in the table leaves index 0 and gives an empty result.
  for (int i = 1; i < 9; ++i)
    if (kMpeg25Kbps[i] == kbps) index = i;
  if (index == 0) return {};
  // Sync, MPEG 2.5, layer III, no check sum; the bit rate, 8,000 Hz, no
  // padding; mono. The side information and main data are all zero:
  // no granule carries any sound.
  std::vector<uint8_t> frame(Mp3FrameBytes(kbps), 0);
  frame[0] = 0xFF;
  frame[1] = 0xE3;
  // The bit-rate index fills the top four bits; 2 << 2 fills the sample-rate field.
  frame[2] = static_cast<uint8_t>(index << 4 | 2 << 2);
  frame[3] = 0xC0;
  std::vector<uint8_t> mp3;
  // Only whole frames go in: at 8 kbit/s, 1,000 bytes hold 13 frames (936 bytes), and fewer than
  // 72 bytes give nothing.
  mp3.reserve(bytes);
  while (mp3.size() + frame.size() <= bytes) mp3.insert(mp3.end(), frame.begin(), frame.end());
  return mp3;
}

uint64_t LowRateMp3Frames(int kbps, size_t bytes) {
  const uint64_t frames = bytes / Mp3FrameBytes(kbps);
  // The 576 samples of each frame are rescaled from 8,000 to 44,100 Hz, multiplying before
  // dividing: 13 frames are 7,488 samples, or 41,277 frames at the mixer's rate.
  return frames * 576 * 44100 / 8000;
}

}  // namespace hostile
