// The blend every drawing path shares, done a row at a time: a pixel of
// coverage a (0..255) over the back buffer becomes
//   round((src * a + dst * (255 - a)) / 255)  per channel, opaque,
// coverage 0 leaves the pixel alone and coverage 255 copies the source.
// Rows are blended four pixels at a time with SSE2 (every x86-64 has it),
// and blocks of four that are all solid or all clear are copied or skipped
// whole. The one-pixel-at-a-time versions in `scalar` give the same bytes.
#pragma once

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace qvp {

// Divides by 255 exactly for 0..255*255.
inline uint32_t Div255(uint32_t v) { return (v + 1 + (v >> 8)) >> 8; }

// dst = src * a + dst * (1 - a), a in 1..254, rounded; the result is opaque.
// Red and blue share one multiply: each 16-bit lane holds at most 255 * 255.
inline uint32_t Mix(uint32_t dst, uint32_t src, uint32_t a) {
  const uint32_t na = 255 - a;
  uint32_t rb = (src & 0xFF00FFu) * a + (dst & 0xFF00FFu) * na + 0x800080u;
  rb = ((rb + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
  uint32_t g = ((src >> 8) & 0xFFu) * a + ((dst >> 8) & 0xFFu) * na + 0x80u;
  g = (g + (g >> 8)) >> 8;
  return 0xFF000000u | rb | (g << 8);
}

// Puts one source pixel of coverage pa (the picture's alpha, or 255 when
// transparency is off) under the global opacity ga.
inline void Put(uint32_t& dst, uint32_t src, uint32_t pa, uint32_t ga) {
  const uint32_t a = ga == 255 ? pa : Div255(pa * ga);
  if (a == 0) return;
  if (a == 255) {
    dst = src | 0xFF000000u;
    return;
  }
  dst = Mix(dst, src, a);
}

namespace scalar {

// Each source pixel by its own alpha under the opacity ga.
inline void BlendRow(uint32_t* dst, const uint32_t* src, int n, uint32_t ga) {
  for (int i = 0; i < n; ++i) Put(dst[i], src[i], src[i] >> 24, ga);
}

// Every source pixel solid, under the opacity ga (the picture's alpha unused).
inline void BlendSolidRow(uint32_t* dst, const uint32_t* src, int n, uint32_t ga) {
  for (int i = 0; i < n; ++i) Put(dst[i], src[i], 255, ga);
}

// One colour at coverage a, 1..254.
inline void FillRow(uint32_t* dst, int n, uint32_t rgb, uint32_t a) {
  for (int i = 0; i < n; ++i) dst[i] = Mix(dst[i], rgb, a);
}

// One colour through an 8-bit coverage mask under the opacity ga.
inline void MaskRow(uint32_t* dst, const uint8_t* mask, int n, uint32_t rgb, uint32_t ga) {
  for (int i = 0; i < n; ++i) Put(dst[i], rgb, mask[i], ga);
}

// Each source pixel in turn from next(), solid or by its own alpha.
template <typename Next>
inline void BlendFetchedRow(uint32_t* dst, int n, uint32_t ga, bool solid, Next next) {
  for (int i = 0; i < n; ++i) {
    const uint32_t s = next();
    Put(dst[i], s, solid ? 255u : s >> 24, ga);
  }
}

}  // namespace scalar

#if defined(__SSE2__)
namespace simd {

inline __m128i Load4(const uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void Store4(uint32_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

// Four pixels of s over d at the coverages a (0..255, one per 32-bit lane),
// each channel in a 16-bit lane: the same sums and shifts as Mix.
inline __m128i Mix4(__m128i d, __m128i s, __m128i a) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i k255 = _mm_set1_epi16(255), k128 = _mm_set1_epi16(128);
  const __m128i a2 = _mm_or_si128(a, _mm_slli_epi32(a, 16));
  const __m128i alo = _mm_unpacklo_epi32(a2, a2), ahi = _mm_unpackhi_epi32(a2, a2);
  __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), alo),
                             _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_sub_epi16(k255, alo)));
  __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), ahi),
                             _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_sub_epi16(k255, ahi)));
  lo = _mm_add_epi16(lo, k128);
  hi = _mm_add_epi16(hi, k128);
  lo = _mm_srli_epi16(_mm_add_epi16(lo, _mm_srli_epi16(lo, 8)), 8);
  hi = _mm_srli_epi16(_mm_add_epi16(hi, _mm_srli_epi16(hi, 8)), 8);
  const __m128i mixed = _mm_or_si128(_mm_packus_epi16(lo, hi), _mm_set1_epi32(static_cast<int>(0xFF000000u)));
  // Coverage 0 leaves the pixel exactly as it was.
  const __m128i clear = _mm_cmpeq_epi32(a, zero);
  return _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, mixed));
}

// Div255(a * ga) for coverages in 32-bit lanes.
inline __m128i Scale4(__m128i a, __m128i ga) {
  const __m128i v = _mm_mullo_epi16(a, ga);
  return _mm_srli_epi32(_mm_add_epi32(_mm_add_epi32(v, _mm_set1_epi32(1)), _mm_srli_epi32(v, 8)), 8);
}

inline int AllOf(__m128i a, __m128i value) { return _mm_movemask_epi8(_mm_cmpeq_epi32(a, value)) == 0xFFFF; }

inline void BlendRow(uint32_t* dst, const uint32_t* src, int n, uint32_t ga) {
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi32(255);
  const __m128i gav = _mm_set1_epi32(static_cast<int>(ga));
  int i = 0;
  if (ga == 255) {
    for (; i + 4 <= n; i += 4) {
      const __m128i s = Load4(src + i);
      const __m128i a = _mm_srli_epi32(s, 24);
      if (AllOf(a, full)) {
        Store4(dst + i, s);
      } else if (!AllOf(a, zero)) {
        Store4(dst + i, Mix4(Load4(dst + i), s, a));
      }
    }
  } else {
    for (; i + 4 <= n; i += 4) {
      const __m128i s = Load4(src + i);
      const __m128i a = Scale4(_mm_srli_epi32(s, 24), gav);
      if (!AllOf(a, zero)) Store4(dst + i, Mix4(Load4(dst + i), s, a));
    }
  }
  scalar::BlendRow(dst + i, src + i, n - i, ga);
}

// The blends of BlendRow (or BlendSolidRow when `solid`) over source pixels
// fetched one at a time, each from next() in turn (a turned copy's pixels
// looked up in its picture, or a scaled sprite's samples). Four go straight
// into a register: written to memory one by one and read back as four they
// would stall the read.
template <typename Next>
inline void BlendFetchedRow(uint32_t* dst, int n, uint32_t ga, bool solid, Next next) {
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi32(255);
  const __m128i gav = _mm_set1_epi32(static_cast<int>(ga));
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const uint32_t s0 = next(), s1 = next(), s2 = next(), s3 = next();
    const __m128i s = _mm_set_epi32(static_cast<int>(s3), static_cast<int>(s2), static_cast<int>(s1),
                                    static_cast<int>(s0));
    if (solid) {
      if (ga == 255)
        Store4(dst + i, _mm_or_si128(s, opaque));
      else if (ga != 0)
        Store4(dst + i, Mix4(Load4(dst + i), s, gav));
      continue;
    }
    __m128i a = _mm_srli_epi32(s, 24);
    if (ga != 255) a = Scale4(a, gav);
    if (AllOf(a, full))
      Store4(dst + i, _mm_or_si128(s, opaque));
    else if (!AllOf(a, zero))
      Store4(dst + i, Mix4(Load4(dst + i), s, a));
  }
  scalar::BlendFetchedRow(dst + i, n - i, ga, solid, next);
}

inline void BlendSolidRow(uint32_t* dst, const uint32_t* src, int n, uint32_t ga) {
  if (ga == 0) return;
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  const __m128i a = _mm_set1_epi32(static_cast<int>(ga));
  int i = 0;
  if (ga == 255) {
    for (; i + 4 <= n; i += 4) Store4(dst + i, _mm_or_si128(Load4(src + i), opaque));
  } else {
    for (; i + 4 <= n; i += 4) Store4(dst + i, Mix4(Load4(dst + i), Load4(src + i), a));
  }
  scalar::BlendSolidRow(dst + i, src + i, n - i, ga);
}

inline void FillRow(uint32_t* dst, int n, uint32_t rgb, uint32_t a) {
  const __m128i zero = _mm_setzero_si128();
  // The colour's share, with the rounding's half, is the same for every pixel.
  const __m128i colour = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(rgb)), zero);
  const __m128i share = _mm_add_epi16(_mm_mullo_epi16(colour, _mm_set1_epi16(static_cast<short>(a))),
                                      _mm_set1_epi16(128));
  const __m128i na = _mm_set1_epi16(static_cast<short>(255 - a));
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128i d = Load4(dst + i);
    __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), na), share);
    __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), na), share);
    lo = _mm_srli_epi16(_mm_add_epi16(lo, _mm_srli_epi16(lo, 8)), 8);
    hi = _mm_srli_epi16(_mm_add_epi16(hi, _mm_srli_epi16(hi, 8)), 8);
    Store4(dst + i, _mm_or_si128(_mm_packus_epi16(lo, hi), opaque));
  }
  scalar::FillRow(dst + i, n - i, rgb, a);
}

inline void MaskRow(uint32_t* dst, const uint8_t* mask, int n, uint32_t rgb, uint32_t ga) {
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi32(255);
  const __m128i gav = _mm_set1_epi32(static_cast<int>(ga));
  const __m128i colour = _mm_set1_epi32(static_cast<int>(rgb));
  const __m128i solid = _mm_set1_epi32(static_cast<int>(rgb | 0xFF000000u));
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    int32_t four;
    std::memcpy(&four, mask + i, 4);
    if (four == 0) continue;
    __m128i a = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(four), zero), zero);
    if (ga != 255) a = Scale4(a, gav);
    if (AllOf(a, full))
      Store4(dst + i, solid);
    else
      Store4(dst + i, Mix4(Load4(dst + i), colour, a));
  }
  scalar::MaskRow(dst + i, mask + i, n - i, rgb, ga);
}

}  // namespace simd

// The same blends eight pixels at a time, for processors with AVX2 (chosen
// while the game runs; every per-pixel step is the SSE2 one on wider lanes,
// so the bytes are the same).
namespace avx2 {

#define QV_AVX2 __attribute__((target("avx2")))

QV_AVX2 inline __m256i Load8(const uint32_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
QV_AVX2 inline void Store8(uint32_t* p, __m256i v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }

QV_AVX2 inline __m256i Mix8(__m256i d, __m256i s, __m256i a) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i k255 = _mm256_set1_epi16(255), k128 = _mm256_set1_epi16(128);
  const __m256i a2 = _mm256_or_si256(a, _mm256_slli_epi32(a, 16));
  const __m256i alo = _mm256_unpacklo_epi32(a2, a2), ahi = _mm256_unpackhi_epi32(a2, a2);
  __m256i lo = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(s, zero), alo),
                                _mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), _mm256_sub_epi16(k255, alo)));
  __m256i hi = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(s, zero), ahi),
                                _mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), _mm256_sub_epi16(k255, ahi)));
  lo = _mm256_add_epi16(lo, k128);
  hi = _mm256_add_epi16(hi, k128);
  lo = _mm256_srli_epi16(_mm256_add_epi16(lo, _mm256_srli_epi16(lo, 8)), 8);
  hi = _mm256_srli_epi16(_mm256_add_epi16(hi, _mm256_srli_epi16(hi, 8)), 8);
  const __m256i mixed =
      _mm256_or_si256(_mm256_packus_epi16(lo, hi), _mm256_set1_epi32(static_cast<int>(0xFF000000u)));
  const __m256i clear = _mm256_cmpeq_epi32(a, zero);
  return _mm256_or_si256(_mm256_and_si256(clear, d), _mm256_andnot_si256(clear, mixed));
}

QV_AVX2 inline __m256i Scale8(__m256i a, __m256i ga) {
  const __m256i v = _mm256_mullo_epi16(a, ga);
  return _mm256_srli_epi32(_mm256_add_epi32(_mm256_add_epi32(v, _mm256_set1_epi32(1)), _mm256_srli_epi32(v, 8)), 8);
}

QV_AVX2 inline bool AllOf(__m256i a, __m256i value) {
  return _mm256_movemask_epi8(_mm256_cmpeq_epi32(a, value)) == -1;
}

QV_AVX2 inline void BlendRow(uint32_t* dst, const uint32_t* src, int n, uint32_t ga) {
  const __m256i zero = _mm256_setzero_si256(), full = _mm256_set1_epi32(255);
  const __m256i gav = _mm256_set1_epi32(static_cast<int>(ga));
  int i = 0;
  if (ga == 255) {
    for (; i + 8 <= n; i += 8) {
      const __m256i s = Load8(src + i);
      const __m256i a = _mm256_srli_epi32(s, 24);
      if (AllOf(a, full))
        Store8(dst + i, s);
      else if (!AllOf(a, zero))
        Store8(dst + i, Mix8(Load8(dst + i), s, a));
    }
  } else {
    for (; i + 8 <= n; i += 8) {
      const __m256i s = Load8(src + i);
      const __m256i a = Scale8(_mm256_srli_epi32(s, 24), gav);
      if (!AllOf(a, zero)) Store8(dst + i, Mix8(Load8(dst + i), s, a));
    }
  }
  simd::BlendRow(dst + i, src + i, n - i, ga);
}

QV_AVX2 inline void BlendSolidRow(uint32_t* dst, const uint32_t* src, int n, uint32_t ga) {
  if (ga == 0) return;
  const __m256i opaque = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  const __m256i a = _mm256_set1_epi32(static_cast<int>(ga));
  int i = 0;
  if (ga == 255) {
    for (; i + 8 <= n; i += 8) Store8(dst + i, _mm256_or_si256(Load8(src + i), opaque));
  } else {
    for (; i + 8 <= n; i += 8) Store8(dst + i, Mix8(Load8(dst + i), Load8(src + i), a));
  }
  simd::BlendSolidRow(dst + i, src + i, n - i, ga);
}

template <typename Next>
QV_AVX2 inline void BlendFetchedRow(uint32_t* dst, int n, uint32_t ga, bool solid, Next next) {
  const __m256i zero = _mm256_setzero_si256(), full = _mm256_set1_epi32(255);
  const __m256i gav = _mm256_set1_epi32(static_cast<int>(ga));
  const __m256i opaque = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    uint32_t v[8];
    for (uint32_t& one : v) one = next();
    const __m256i s = _mm256_set_epi32(static_cast<int>(v[7]), static_cast<int>(v[6]), static_cast<int>(v[5]),
                                       static_cast<int>(v[4]), static_cast<int>(v[3]), static_cast<int>(v[2]),
                                       static_cast<int>(v[1]), static_cast<int>(v[0]));
    if (solid) {
      if (ga == 255)
        Store8(dst + i, _mm256_or_si256(s, opaque));
      else if (ga != 0)
        Store8(dst + i, Mix8(Load8(dst + i), s, gav));
      continue;
    }
    __m256i a = _mm256_srli_epi32(s, 24);
    if (ga != 255) a = Scale8(a, gav);
    if (AllOf(a, full))
      Store8(dst + i, _mm256_or_si256(s, opaque));
    else if (!AllOf(a, zero))
      Store8(dst + i, Mix8(Load8(dst + i), s, a));
  }
  simd::BlendFetchedRow(dst + i, n - i, ga, solid, next);
}

#undef QV_AVX2

}  // namespace avx2

// Whether this processor has AVX2, asked once.
inline const bool kHasAvx2 = [] {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") != 0;
}();

inline void BlendRow(uint32_t* dst, const uint32_t* src, int n, uint32_t ga) {
  if (kHasAvx2)
    avx2::BlendRow(dst, src, n, ga);
  else
    simd::BlendRow(dst, src, n, ga);
}

inline void BlendSolidRow(uint32_t* dst, const uint32_t* src, int n, uint32_t ga) {
  if (kHasAvx2)
    avx2::BlendSolidRow(dst, src, n, ga);
  else
    simd::BlendSolidRow(dst, src, n, ga);
}

template <typename Next>
inline void BlendFetchedRow(uint32_t* dst, int n, uint32_t ga, bool solid, Next next) {
  if (kHasAvx2)
    avx2::BlendFetchedRow(dst, n, ga, solid, next);
  else
    simd::BlendFetchedRow(dst, n, ga, solid, next);
}

using simd::FillRow;
using simd::MaskRow;
#else
using scalar::BlendFetchedRow;
using scalar::BlendRow;
using scalar::BlendSolidRow;
using scalar::FillRow;
using scalar::MaskRow;
#endif

}  // namespace qvp
