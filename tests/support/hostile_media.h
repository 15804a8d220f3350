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

}  // namespace hostile
