// The row blends sixteen pixels at a time, for processors with AVX-512
// (F, BW and VL; chosen while the game runs). Every per-pixel step is the
// eight-pixel one on wider registers, so the bytes are the same; a row's
// last block is cut short by a lane mask, which neither reads nor writes
// the lanes left out. Included by platform_draw_pixels.h.
#pragma once

#include <cstdint>

#include <immintrin.h>

namespace qvp::avx512 {

#define QV_AVX512 __attribute__((target("avx512f,avx512bw,avx512vl")))

// Every lane of a 16-lane mask.
constexpr __mmask16 kAll = 0xFFFF;

// The plain (unmasked) forms of these operations in GCC 12's headers pass a
// deliberately unset placeholder, which its uninitialised-value warnings
// then report in every caller; the zero-masked forms with every lane set
// are the same instructions without it.
QV_AVX512 inline __m512i ShiftLeft32(__m512i a, unsigned n) { return _mm512_maskz_slli_epi32(kAll, a, n); }
QV_AVX512 inline __m512i ShiftRight32(__m512i a, unsigned n) { return _mm512_maskz_srli_epi32(kAll, a, n); }
QV_AVX512 inline __m512i Gather(__m512i at, const void* base, __mmask16 keep) {
  return _mm512_mask_i32gather_epi32(_mm512_setzero_si512(), keep, at, base, 4);
}
QV_AVX512 inline __m512i Widen16(__m256i places) { return _mm512_maskz_cvtepu16_epi32(kAll, places); }

QV_AVX512 inline __m512i Load16(const uint32_t* p) { return _mm512_loadu_si512(p); }
QV_AVX512 inline void Store16(uint32_t* p, __m512i v) { _mm512_storeu_si512(p, v); }

// Sixteen pixels of s over d at the coverages a (0..255 a 32-bit lane), as Mix.
QV_AVX512 inline __m512i Mix16(__m512i d, __m512i s, __m512i a) {
  const __m512i zero = _mm512_setzero_si512();
  const __m512i k255 = _mm512_set1_epi16(255), k128 = _mm512_set1_epi16(128);
  const __m512i a2 = _mm512_or_si512(a, ShiftLeft32(a, 16));
  const __m512i alo = _mm512_maskz_unpacklo_epi32(kAll, a2, a2), ahi = _mm512_maskz_unpackhi_epi32(kAll, a2, a2);
  __m512i lo = _mm512_add_epi16(_mm512_mullo_epi16(_mm512_unpacklo_epi8(s, zero), alo),
                                _mm512_mullo_epi16(_mm512_unpacklo_epi8(d, zero), _mm512_sub_epi16(k255, alo)));
  __m512i hi = _mm512_add_epi16(_mm512_mullo_epi16(_mm512_unpackhi_epi8(s, zero), ahi),
                                _mm512_mullo_epi16(_mm512_unpackhi_epi8(d, zero), _mm512_sub_epi16(k255, ahi)));
  lo = _mm512_add_epi16(lo, k128);
  hi = _mm512_add_epi16(hi, k128);
  lo = _mm512_srli_epi16(_mm512_add_epi16(lo, _mm512_srli_epi16(lo, 8)), 8);
  hi = _mm512_srli_epi16(_mm512_add_epi16(hi, _mm512_srli_epi16(hi, 8)), 8);
  const __m512i mixed =
      _mm512_or_si512(_mm512_packus_epi16(lo, hi), _mm512_set1_epi32(static_cast<int>(0xFF000000u)));
  // Coverage 0 leaves the pixel exactly as it was.
  return _mm512_mask_blend_epi32(_mm512_cmpeq_epi32_mask(a, zero), mixed, d);
}

// Div255(a * ga) for coverages in 32-bit lanes.
QV_AVX512 inline __m512i Scale16(__m512i a, __m512i ga) {
  const __m512i v = _mm512_mullo_epi16(a, ga);
  return ShiftRight32(_mm512_add_epi32(_mm512_add_epi32(v, _mm512_set1_epi32(1)), ShiftRight32(v, 8)), 8);
}

// Sixteen pixels from p, or only the lanes of `keep` when kShort.
template <bool kShort>
QV_AVX512 inline __m512i LoadSome(const uint32_t* p, __mmask16 keep) {
  if constexpr (kShort)
    return _mm512_maskz_loadu_epi32(keep, p);
  else
    return Load16(p);
}

// Sixteen source pixels s over dst, as BlendRow does (or BlendSolidRow when
// `solid`). Only the lanes of `keep` are read and written when kShort.
template <bool kShort>
QV_AVX512 inline void BlendSixteen(uint32_t* dst, __m512i s, uint32_t ga, bool solid, __mmask16 keep) {
  const __m512i opaque = _mm512_set1_epi32(static_cast<int>(0xFF000000u));
  __m512i out;
  if (solid) {
    if (ga == 0) return;
    out = ga == 255 ? _mm512_or_si512(s, opaque)
                    : Mix16(LoadSome<kShort>(dst, keep), s, _mm512_set1_epi32(static_cast<int>(ga)));
  } else {
    __m512i a = ShiftRight32(s, 24);
    if (ga != 255) a = Scale16(a, _mm512_set1_epi32(static_cast<int>(ga)));
    // Lanes left out count as solid for the copy test and clear for the skip test.
    const __mmask16 notClear = _mm512_test_epi32_mask(a, a) & keep;
    if (notClear == 0) return;
    const __mmask16 solidOrLeftOut = _mm512_cmpeq_epi32_mask(a, _mm512_set1_epi32(255)) | static_cast<__mmask16>(~keep);
    if (ga == 255 && solidOrLeftOut == kAll)
      out = _mm512_or_si512(s, opaque);
    else
      out = Mix16(LoadSome<kShort>(dst, keep), s, a);
  }
  if constexpr (kShort)
    _mm512_mask_storeu_epi32(dst, keep, out);
  else
    Store16(dst, out);
}

// The lanes below `count` (0..16) set.
QV_AVX512 inline __mmask16 FirstLanes(int count) { return static_cast<__mmask16>((1u << count) - 1); }

// A row read from src in blocks of sixteen, the last one masked.
QV_AVX512 inline void BlendLine(uint32_t* dst, const uint32_t* src, int n, uint32_t ga, bool solid) {
  if (n <= 0) return;
  int i = 0;
  for (; i + 16 < n; i += 16) BlendSixteen<false>(dst + i, Load16(src + i), ga, solid, kAll);
  const __mmask16 keep = FirstLanes(n - i);
  BlendSixteen<true>(dst + i, _mm512_maskz_loadu_epi32(keep, src + i), ga, solid, keep);
}

QV_AVX512 inline void BlendRow(uint32_t* dst, const uint32_t* src, int n, uint32_t ga) {
  BlendLine(dst, src, n, ga, false);
}

QV_AVX512 inline void BlendSolidRow(uint32_t* dst, const uint32_t* src, int n, uint32_t ga) {
  BlendLine(dst, src, n, ga, true);
}

// The whole parts (high halves) of the 64-bit lanes of a (pixels 0-7) and
// b (pixels 8-15), in pixel order.
QV_AVX512 inline __m512i Wholes(__m512i a, __m512i b) {
  const __m512i odd = _mm512_setr_epi32(1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 31);
  return _mm512_permutex2var_epi32(a, odd, b);
}

// f + k * step for k = 0..7, in 64-bit lanes.
QV_AVX512 inline __m512i Walk(int64_t f, int64_t step) {
  return _mm512_setr_epi64(f, f + step, f + 2 * step, f + 3 * step, f + 4 * step, f + 5 * step, f + 6 * step,
                           f + 7 * step);
}

// Sixteen samples gathered in one go: their positions step in 64-bit lanes,
// and each pixel's place in the picture is its row times the width plus its
// column. Lanes past the row's end gather nothing.
QV_AVX512 inline void BlendSampledRow(uint32_t* dst, int n, uint32_t ga, bool solid, const SampleWalk& w) {
  if (n <= 0) return;
  const int64_t su = w.su, sv = w.sv;
  __m512i u0 = Walk(w.fu, su), v0 = Walk(w.fv, sv);
  __m512i u1 = _mm512_add_epi64(u0, _mm512_set1_epi64(8 * su));
  __m512i v1 = _mm512_add_epi64(v0, _mm512_set1_epi64(8 * sv));
  const __m512i stepU = _mm512_set1_epi64(16 * su), stepV = _mm512_set1_epi64(16 * sv);
  const __m512i pw = _mm512_set1_epi32(static_cast<int>(w.pw));
  const void* const px = w.px;
  int i = 0;
  for (; i + 16 < n; i += 16) {
    const __m512i at = _mm512_add_epi32(_mm512_mullo_epi32(Wholes(v0, v1), pw), Wholes(u0, u1));
    BlendSixteen<false>(dst + i, Gather(at, px, kAll), ga, solid, kAll);
    u0 = _mm512_add_epi64(u0, stepU);
    u1 = _mm512_add_epi64(u1, stepU);
    v0 = _mm512_add_epi64(v0, stepV);
    v1 = _mm512_add_epi64(v1, stepV);
  }
  const __mmask16 keep = FirstLanes(n - i);
  const __m512i at = _mm512_add_epi32(_mm512_mullo_epi32(Wholes(v0, v1), pw), Wholes(u0, u1));
  BlendSixteen<true>(dst + i, Gather(at, px, keep), ga, solid, keep);
}

// The places are read through the lane mask too, so the last block reads
// none past the row's end.
QV_AVX512 inline void BlendLookedUpRow(uint32_t* dst, int n, uint32_t ga, const uint32_t* picture,
                                       const uint16_t* at) {
  if (n <= 0) return;
  int i = 0;
  for (; i + 16 < n; i += 16) {
    const __m512i places = Widen16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + i)));
    BlendSixteen<false>(dst + i, Gather(places, picture, kAll), ga, false, kAll);
  }
  const __mmask16 keep = FirstLanes(n - i);
  const __m512i places = Widen16(_mm256_maskz_loadu_epi16(keep, at + i));
  BlendSixteen<true>(dst + i, Gather(places, picture, keep), ga, false, keep);
}

#undef QV_AVX512

}  // namespace qvp::avx512
