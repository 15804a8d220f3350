// quillvane_loudness FILE...: the loudness of raw 16-bit stereo sound at
// 44,100 frames a second (what SDL's disk audio driver writes), as EBU R 128
// measures it: the integrated loudness (LUFS), the loudest short-term (3 s)
// and momentary (0.4 s) loudness and the sample peak, one line a file.
// Silence has no loudness: the line says "silent" and gives the peak.
#include <ebur128.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

constexpr unsigned kRate = 44100;

int Measure(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "cannot read %s\n", path);
    return 2;
  }
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t frames = bytes.size() / 4;
  std::vector<int16_t> samples(frames * 2);
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<int16_t>(uint8_t(bytes[2 * i]) | uint8_t(bytes[2 * i + 1]) << 8);
  int peak = 0;
  for (int16_t s : samples) peak = std::max(peak, std::abs(int(s)));
  ebur128_state* st = ebur128_init(2, kRate, EBUR128_MODE_I | EBUR128_MODE_S | EBUR128_MODE_M);
  if (!st) return 2;
  double shortTermMax = -HUGE_VAL, momentaryMax = -HUGE_VAL;
  // A tenth of a second at a time, the short-term and momentary loudness
  // followed as they go.
  const size_t block = kRate / 10;
  for (size_t at = 0; at < frames; at += block) {
    const size_t n = std::min(block, frames - at);
    ebur128_add_frames_short(st, samples.data() + 2 * at, n);
    double s = 0, m = 0;
    if (at + n >= 3 * kRate && ebur128_loudness_shortterm(st, &s) == EBUR128_SUCCESS) shortTermMax = std::max(shortTermMax, s);
    if (ebur128_loudness_momentary(st, &m) == EBUR128_SUCCESS) momentaryMax = std::max(momentaryMax, m);
  }
  double integrated = -HUGE_VAL;
  ebur128_loudness_global(st, &integrated);
  ebur128_destroy(&st);
  const double peakDb = 20.0 * std::log10(std::max(peak, 1) / 32768.0);
  if (peak == 0 || !std::isfinite(integrated)) {
    std::printf("%s: silent, %.1f s, peak %d\n", path, frames / double(kRate), peak);
    return 0;
  }
  std::printf("%s: %.1f s, integrated %.1f LUFS, short-term max %.1f LUFS, momentary max %.1f LUFS, peak %.1f dBFS\n",
              path, frames / double(kRate), integrated, shortTermMax, momentaryMax, peakDb);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: quillvane_loudness RAW-FILE...  (16-bit stereo, 44,100 Hz)\n", stderr);
    return 2;
  }
  int result = 0;
  for (int i = 1; i < argc; ++i) result = std::max(result, Measure(argv[i]));
  return result;
}
