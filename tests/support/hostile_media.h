// Files a careless or hostile player might put in place of the game's media:
// pictures whose headers claim an enormous size, pictures and sounds in
// formats the game does not use, and files that never end (a FIFO, the zero
// device). Every one of them must be a failed load.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace hostile {

// A PNG whose header claims w x h pixels (valid chunks and checksums, one
// tiny compressed block of data).
std::vector<uint8_t> PngClaiming(uint32_t w, uint32_t h);
// A 24-bit BMP whose header claims w x h pixels, with only a few pixels of data.
std::vector<uint8_t> BmpClaiming(int32_t w, int32_t h);
// Pictures in formats the decoder library knows but the game does not use.
std::vector<uint8_t> Gif1x1();
std::vector<uint8_t> Xpm2x2();
// A sound in a format the mixer knows but the game does not use (Creative VOC).
std::vector<uint8_t> Voc();

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
// A FIFO (named pipe) with no writer at `path`.
bool MakeFifo(const std::string& path);
// A symbolic link at `path` to the endless zero device.
bool LinkToZeroDevice(const std::string& path);
// A sparse file of `size` bytes that starts with a WAV file's header.
bool SparseWav(const std::string& path, uint64_t size);

// What a WAV file's header says of its samples: the format tag (1 integer
// PCM, 3 floating point, 2 Microsoft ADPCM, 0xFFFE the extensible header
// over integer PCM), channels, frames a second and bits per sample.
struct WavFormat {
  uint16_t tag = 1;
  uint16_t channels = 1;
  uint32_t rate = 44100;
  uint16_t bits = 16;
};
// A WAV file holding `data` as its samples. Its data chunk claims
// `claimedBytes` (the data's own size when 0), which may be more than the
// file holds.
std::vector<uint8_t> Wav(const WavFormat& format, const std::vector<uint8_t>& data, uint32_t claimedBytes = 0);
// `n` bytes of a sawtooth, as sample data of any width.
std::vector<uint8_t> Sawtooth(size_t n);
// A WAV file at `path` with `dataBytes` bytes of samples, all zero and
// sparse: large files cost next to nothing on disk.
bool LargeWav(const std::string& path, const WavFormat& format, uint64_t dataBytes);
// A 24-bit BMP of w x h black pixels, sparse: a picture of the largest
// size costs next to nothing on disk.
bool LargeBmp(const std::string& path, int32_t w, int32_t h);
// An MP3 of silent MPEG 2.5 layer III frames, mono at 8,000 Hz (576
// samples a frame) and `kbps` kbit/s (8, 16, 24, 32, 40, 48, 56 or 64), as
// many frames as fit in `bytes`: telephone-quality sound, minutes of it a
// megabyte at the lowest rate.
std::vector<uint8_t> LowRateMp3(int kbps, size_t bytes);
// The frames of that MP3 at the mixer's 44,100 Hz.
uint64_t LowRateMp3Frames(int kbps, size_t bytes);

}  // namespace hostile
