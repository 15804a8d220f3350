// The row blends sixteen pixels at a time, for processors with AVX-512
// (F, BW and VL; chosen while the game runs): the lanes this width gives
// the body in platform_draw_lanes.h. A row's last block is cut short by a
// lane mask, which neither reads nor writes the lanes left out. Included by
// platform_draw_pixels.h.
#pragma once

#include <cstdint>

#include <immintrin.h>

#pragma GCC push_options
#pragma GCC target("avx512f,avx512bw,avx512vl")
namespace qvp::avx512 {

using Px = __m512i;
constexpr int kLanes = 16;
using Keep = __mmask16;

// Every lane of a 16-lane mask.
constexpr __mmask16 kAll = 0xFFFF;

// The plain (unmasked) forms of these operations in GCC 12's headers pass a
// deliberately unset placeholder, which its uninitialised-value warnings
// then report in every caller; the zero-masked forms with every lane set
// are the same instructions without it.
inline Px Shl32(Px a, int n) { return _mm512_maskz_slli_epi32(kAll, a, static_cast<unsigned>(n)); }
inline Px Shr32(Px a, int n) { return _mm512_maskz_srli_epi32(kAll, a, static_cast<unsigned>(n)); }
inline Px PairLo32(Px a) { return _mm512_maskz_unpacklo_epi32(kAll, a, a); }
inline Px PairHi32(Px a) { return _mm512_maskz_unpackhi_epi32(kAll, a, a); }
inline Px Gather(Px at, const void* base, Keep keep) {
  return _mm512_mask_i32gather_epi32(_mm512_setzero_si512(), keep, at, base, 4);
}
inline Px Widen16(__m256i places) { return _mm512_maskz_cvtepu16_epi32(kAll, places); }

inline Px Load(const uint32_t* p) { return _mm512_loadu_si512(p); }
inline void Store(uint32_t* p, Px v) { _mm512_storeu_si512(p, v); }
inline Px Splat(uint32_t v) { return _mm512_set1_epi32(static_cast<int>(v)); }
inline Px Splat16(uint16_t v) { return _mm512_set1_epi16(static_cast<short>(v)); }
inline Px Or(Px a, Px b) { return _mm512_or_si512(a, b); }
inline Px Add16(Px a, Px b) { return _mm512_add_epi16(a, b); }
inline Px Sub16(Px a, Px b) { return _mm512_sub_epi16(a, b); }
inline Px Mul16(Px a, Px b) { return _mm512_mullo_epi16(a, b); }
inline Px Shr16(Px a, int n) { return _mm512_srli_epi16(a, static_cast<unsigned>(n)); }
inline Px Add32(Px a, Px b) { return _mm512_add_epi32(a, b); }
inline Px WidenLo(Px a) { return _mm512_unpacklo_epi8(a, _mm512_setzero_si512()); }
inline Px WidenHi(Px a) { return _mm512_unpackhi_epi8(a, _mm512_setzero_si512()); }
inline Px Narrow(Px lo, Px hi) { return _mm512_packus_epi16(lo, hi); }
inline Px KeepWhereClear(Px a, Px d, Px mixed) {
  return _mm512_mask_blend_epi32(_mm512_cmpeq_epi32_mask(a, _mm512_setzero_si512()), mixed, d);
}
inline bool NoneLit(Px a, Keep keep) { return (_mm512_test_epi32_mask(a, a) & keep) == 0; }
inline bool AllFull(Px a, Keep keep) {
  return (_mm512_cmpeq_epi32_mask(a, Splat(255)) | static_cast<__mmask16>(~keep)) == kAll;
}
inline Keep AllLanes() { return kAll; }
// The lanes below `count` (0..16) set.
inline Keep FirstLanes(int count) { return static_cast<__mmask16>((1u << count) - 1); }
template <bool kShort>
inline Px LoadSome(const uint32_t* p, Keep keep) {
  if constexpr (kShort)
    return _mm512_maskz_loadu_epi32(keep, p);
  else
    return Load(p);
}
template <bool kShort>
inline void StoreSome(uint32_t* p, Keep keep, Px v) {
  if constexpr (kShort)
    _mm512_mask_storeu_epi32(p, keep, v);
  else
    Store(p, v);
}

// The whole parts (high halves) of the 64-bit lanes of a (pixels 0-7) and
// b (pixels 8-15), in pixel order.
inline Px Wholes(Px a, Px b) {
  const Px odd = _mm512_setr_epi32(1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 31);
  return _mm512_permutex2var_epi32(a, odd, b);
}

// f + k * step for k = 0..7, in 64-bit lanes.
inline Px Walk(int64_t f, int64_t step) {
  return _mm512_setr_epi64(f, f + step, f + 2 * step, f + 3 * step, f + 4 * step, f + 5 * step, f + 6 * step,
                           f + 7 * step);
}

// Sixteen samples gathered in one go: their positions step in 64-bit lanes,
// and each pixel's place in the picture is its row times the width plus its
// column.
struct Walker {
  Px u0, u1, v0, v1, stepU, stepV, pw;
  const void* px;
  explicit Walker(const SampleWalk& w) {
    u0 = Walk(w.fu, w.su);
    v0 = Walk(w.fv, w.sv);
    u1 = _mm512_add_epi64(u0, _mm512_set1_epi64(8 * w.su));
    v1 = _mm512_add_epi64(v0, _mm512_set1_epi64(8 * w.sv));
    stepU = _mm512_set1_epi64(16 * w.su);
    stepV = _mm512_set1_epi64(16 * w.sv);
    pw = Splat(w.pw);
    px = w.px;
  }
  template <bool kShort>
  Px Samples(Keep keep) const {
    const Px at = _mm512_add_epi32(_mm512_mullo_epi32(Wholes(v0, v1), pw), Wholes(u0, u1));
    return Gather(at, px, keep);
  }
  void Step() {
    u0 = _mm512_add_epi64(u0, stepU);
    u1 = _mm512_add_epi64(u1, stepU);
    v0 = _mm512_add_epi64(v0, stepV);
    v1 = _mm512_add_epi64(v1, stepV);
  }
};

// The places are read through the lane mask too, so the last block reads
// none past the row's end.
template <bool kShort>
inline Px LookUp(const uint32_t* picture, const uint16_t* at, Keep keep) {
  const __m256i places = kShort ? _mm256_maskz_loadu_epi16(keep, at)
                                : _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
  return Gather(Widen16(places), picture, keep);
}

#include "platform/platform_draw_lanes.h"

}  // namespace qvp::avx512
#pragma GCC pop_options
