// WAV sound files decoded whole, through libsndfile rather than the mixer
// library's own loader: that loader sizes its conversion buffer with an int
// product that overflows for low sample rates and then writes past it, so an
// ordinary file (telephone-quality speech, a sound at 1,000 Hz) could crash
// the game. Here the file's header is read first (libsndfile checks it and
// counts the frames the file really holds), anything outside what the game
// takes is refused, the decoded size is known and checked before a single
// frame is decoded, and the frames are decoded and brought to the mixer's
// rate a block at a time (by libsamplerate, from the same author, whose
// stream ends on the file's last frame), so no step ever holds more than a
// block beside the result.
#include <samplerate.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/platform_internal.h"

namespace qvp {

namespace {

// The file's bytes as libsndfile reads them.
struct MemoryFile {
  const std::vector<uint8_t>* bytes = nullptr;
  sf_count_t at = 0;
};

sf_count_t FileLength(void* user) { return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes->size()); }

sf_count_t FileSeek(sf_count_t offset, int whence, void* user) {
  MemoryFile& f = *static_cast<MemoryFile*>(user);
  const sf_count_t size = static_cast<sf_count_t>(f.bytes->size());
  const sf_count_t to = whence == SEEK_SET ? offset : whence == SEEK_CUR ? f.at + offset : size + offset;
  if (to < 0 || to > size) return -1;
  f.at = to;
  return to;
}

sf_count_t FileRead(void* out, sf_count_t n, void* user) {
  MemoryFile& f = *static_cast<MemoryFile*>(user);
  n = std::clamp<sf_count_t>(n, 0, static_cast<sf_count_t>(f.bytes->size()) - f.at);
  std::memcpy(out, f.bytes->data() + f.at, static_cast<size_t>(n));
  f.at += n;
  return n;
}

sf_count_t FileTell(void* user) { return static_cast<MemoryFile*>(user)->at; }

// The sample formats of WAV the game takes.
bool TakenEncoding(int format) {
  const int major = format & SF_FORMAT_TYPEMASK, sub = format & SF_FORMAT_SUBMASK;
  if (major != SF_FORMAT_WAV && major != SF_FORMAT_WAVEX) return false;
  return sub == SF_FORMAT_PCM_U8 || sub == SF_FORMAT_PCM_16 || sub == SF_FORMAT_PCM_24 ||
         sub == SF_FORMAT_PCM_32 || sub == SF_FORMAT_FLOAT;
}

constexpr int kLowestRate = 8000;
constexpr int kHighestRate = 192000;
// Frames decoded at a time: under half a second at the highest rate, and
// what they become at the mixer's rate from the lowest, with room to spare.
constexpr long kBlockFrames = 65536;
constexpr long kConvertedFrames = kBlockFrames * kMixRate / kLowestRate + 1024;
constexpr size_t kStereoFrameBytes = 2 * sizeof(int16_t);

struct OpenSoundFile {
  SNDFILE* file = nullptr;
  ~OpenSoundFile() {
    if (file) sf_close(file);
  }
};

struct OpenConverter {
  SRC_STATE* state = nullptr;
  ~OpenConverter() {
    if (state) src_delete(state);
  }
};

// A sample read as a float (libsndfile brings integer samples to -1..1) to
// 16 bits: 8- and 16-bit samples come back exactly, wider ones rounded, and
// a float file's samples past full scale are held at it, not wrapped round.
int16_t To16(float sample) {
  float v = sample * 32768.0f;
  if (std::isnan(v)) v = 0.0f;
  v = std::clamp(v, -32768.0f, 32767.0f);
  return static_cast<int16_t>(std::lrint(v));
}

// Appends `frames` frames of `channels` floats as 16-bit stereo (a mono frame
// sounding the same on both sides), up to `most` frames in all.
void Append(const float* in, long frames, int channels, size_t most, std::vector<int16_t>& stereo) {
  const size_t have = stereo.size();
  const size_t n = std::min(size_t(frames), most - std::min(most, have / 2));
  stereo.resize(have + 2 * n);
  int16_t* out = stereo.data() + have;
  for (size_t i = 0; i < n; ++i) {
    out[2 * i] = To16(in[i * channels]);
    out[2 * i + 1] = To16(in[i * channels + channels - 1]);
  }
}

// Silence fed to the converter after the last frame: its filter reaches
// this far past a frame (under a hundred frames at the steepest ratio), and
// without it the converter keeps the file's last frames back.
constexpr long kTailFrames = 1024;

}  // namespace

SoundDecode DecodeWav(const std::vector<uint8_t>& bytes, size_t room, const std::function<bool()>& keepGoing,
                      std::vector<int16_t>& stereo) {
  stereo.clear();
  MemoryFile memory{&bytes, 0};
  SF_VIRTUAL_IO io{FileLength, FileSeek, FileRead, nullptr, FileTell};
  SF_INFO info{};
  OpenSoundFile in;
  in.file = sf_open_virtual(&io, SFM_READ, &info, &memory);
  if (!in.file) return SoundDecode::Refused;
  // A frame takes at least a byte of the file, so the count is bounded by
  // the file's size (and the products below stay far from overflowing).
  if (!TakenEncoding(info.format) || info.channels < 1 || info.channels > 2 || info.samplerate < kLowestRate ||
      info.samplerate > kHighestRate || info.frames <= 0 || static_cast<uint64_t>(info.frames) > bytes.size())
    return SoundDecode::Refused;
  const int rate = info.samplerate, channels = info.channels;
  // The frames at the mixer's rate, checked against the room before any
  // decoding, and never passed while decoding.
  const auto atMixRate = [rate](uint64_t n) { return (n * kMixRate + uint64_t(rate) / 2) / uint64_t(rate); };
  const uint64_t most = atMixRate(static_cast<uint64_t>(info.frames));
  if (most * kStereoFrameBytes > room) return SoundDecode::TooLong;
  sf_command(in.file, SFC_SET_NORM_FLOAT, nullptr, SF_TRUE);

  OpenConverter convert;
  if (rate != kMixRate) {
    int error = 0;
    convert.state = src_new(SRC_SINC_FASTEST, channels, &error);
    if (!convert.state) return SoundDecode::Refused;
  }
  std::vector<float> block(size_t(std::max(kBlockFrames, kTailFrames)) * size_t(channels));
  std::vector<float> converted(convert.state ? size_t(kConvertedFrames) * size_t(channels) : 0);
  stereo.reserve(static_cast<size_t>(most) * 2);
  // Runs the converter over `n` frames of `from`, the last ones when `end`,
  // and appends what it gives.
  const auto convertFrames = [&](const float* from, long n, bool end) {
    SRC_DATA d{};
    d.data_in = from;
    d.input_frames = n;
    d.data_out = converted.data();
    d.output_frames = kConvertedFrames;
    d.end_of_input = end ? 1 : 0;
    d.src_ratio = double(kMixRate) / rate;
    for (;;) {
      if (src_process(convert.state, &d) != 0) return false;
      Append(converted.data(), d.output_frames_gen, channels, size_t(most), stereo);
      d.data_in += d.input_frames_used * channels;
      d.input_frames -= d.input_frames_used;
      if (d.input_frames == 0 && (!end || d.output_frames_gen == 0)) return true;
    }
  };
  uint64_t read = 0;
  for (bool first = true;; first = false) {
    // A long file takes the window's messages between its blocks.
    if (!first && !keepGoing()) {
      stereo = {};
      return SoundDecode::Stopped;
    }
    const sf_count_t got = sf_readf_float(in.file, block.data(), kBlockFrames);
    if (got <= 0) break;
    read += uint64_t(got);
    if (!convert.state) {
      Append(block.data(), long(got), channels, size_t(most), stereo);
    } else if (!convertFrames(block.data(), long(got), false)) {
      stereo = {};
      return SoundDecode::Refused;
    }
  }
  if (convert.state) {
    // The converter's last frames, pushed out by silence, then cut to the
    // length the frames read have at the mixer's rate.
    std::fill(block.begin(), block.end(), 0.0f);
    if (!convertFrames(block.data(), kTailFrames, true)) {
      stereo = {};
      return SoundDecode::Refused;
    }
    stereo.resize(std::min(stereo.size(), size_t(atMixRate(read)) * 2));
  }
  if (stereo.empty()) return SoundDecode::Refused;
  return SoundDecode::Done;
}

}  // namespace qvp
