// The blend every drawing path shares, done a row at a time: a pixel of
// coverage a (0..255) over the back buffer becomes
//   round((src * a + dst * (255 - a)) / 255)  per channel, opaque,
// coverage 0 leaves the pixel alone and coverage 255 copies the source.
// Rows are blended four pixels at a time with SSE2 (every x86-64 has it),
// eight with AVX2 and sixteen with AVX-512 where the processor has them,
// and blocks that are all solid or all clear are copied or skipped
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

// Where each pixel of a scaled or turned sprite's row samples its picture
// (px, pw pixels a row): pixel i takes the pixel at (fu + i * su, fv + i * sv),
// positions in 32.32 fixed point. The caller trims the row so that every
// one of its pixels falls inside the picture.
struct SampleWalk {
  const uint32_t* px = nullptr;
  uint32_t pw = 0;
  int64_t fu = 0, fv = 0, su = 0, sv = 0;
};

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

// A scaled or turned sprite's row: pixel i shows the picture's pixel at
// (fu + i * su, fv + i * sv) in 32.32 fixed point, solid or by its own alpha.
inline void BlendSampledRow(uint32_t* dst, int n, uint32_t ga, bool solid, const SampleWalk& w) {
  int64_t fu = w.fu, fv = w.fv;
  for (int i = 0; i < n; ++i, fu += w.su, fv += w.sv) {
    const uint32_t s = w.px[static_cast<size_t>(fv >> 32) * w.pw + static_cast<size_t>(fu >> 32)];
    Put(dst[i], s, solid ? 255u : s >> 24, ga);
  }
}

// A turned copy's row held as places in its picture: pixel i shows
// picture[at[i]], by its own alpha. The places may be read up to seven
// past the row's end (their values unused).
inline void BlendLookedUpRow(uint32_t* dst, int n, uint32_t ga, const uint32_t* picture, const uint16_t* at) {
  for (int i = 0; i < n; ++i) Put(dst[i], picture[at[i]], picture[at[i]] >> 24, ga);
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

// Four source pixels s blended over dst as BlendRow does (or BlendSolidRow
// when `solid`), for rows whose pixels are fetched from a picture rather
// than read in a line: they go straight into a register, since written to
// memory one by one and read back as four they would stall the read.
inline void BlendFour(uint32_t* dst, __m128i s, uint32_t ga, bool solid) {
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  const __m128i gav = _mm_set1_epi32(static_cast<int>(ga));
  if (solid) {
    if (ga == 255)
      Store4(dst, _mm_or_si128(s, opaque));
    else if (ga != 0)
      Store4(dst, Mix4(Load4(dst), s, gav));
    return;
  }
  __m128i a = _mm_srli_epi32(s, 24);
  if (ga != 255) a = Scale4(a, gav);
  if (AllOf(a, _mm_set1_epi32(255)))
    Store4(dst, _mm_or_si128(s, opaque));
  else if (!AllOf(a, _mm_setzero_si128()))
    Store4(dst, Mix4(Load4(dst), s, a));
}

inline __m128i Four(uint32_t s0, uint32_t s1, uint32_t s2, uint32_t s3) {
  return _mm_set_epi32(static_cast<int>(s3), static_cast<int>(s2), static_cast<int>(s1), static_cast<int>(s0));
}

inline void BlendSampledRow(uint32_t* dst, int n, uint32_t ga, bool solid, const SampleWalk& w) {
  const uint32_t* const px = w.px;
  const size_t pw = w.pw;
  int64_t fu = w.fu, fv = w.fv;
  const int64_t su = w.su, sv = w.sv;
  const auto sample = [&](int k) {
    return px[static_cast<size_t>((fv + k * sv) >> 32) * pw + static_cast<size_t>((fu + k * su) >> 32)];
  };
  int i = 0;
  for (; i + 4 <= n; i += 4, fu += 4 * su, fv += 4 * sv) BlendFour(dst + i, Four(sample(0), sample(1), sample(2), sample(3)), ga, solid);
  scalar::BlendSampledRow(dst + i, n - i, ga, solid, SampleWalk{px, w.pw, fu, fv, su, sv});
}

inline void BlendLookedUpRow(uint32_t* dst, int n, uint32_t ga, const uint32_t* picture, const uint16_t* at) {
  int i = 0;
  for (; i + 4 <= n; i += 4)
    BlendFour(dst + i, Four(picture[at[i]], picture[at[i + 1]], picture[at[i + 2]], picture[at[i + 3]]), ga, false);
  scalar::BlendLookedUpRow(dst + i, n - i, ga, picture, at + i);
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

// Eight pixels from p, or only the lanes of `keep` when kShort.
template <bool kShort>
QV_AVX2 inline __m256i LoadSome(const uint32_t* p, __m256i keep) {
  if constexpr (kShort)
    return _mm256_maskload_epi32(reinterpret_cast<const int*>(p), keep);
  else
    return Load8(p);
}

// Eight source pixels s over dst, as BlendRow does (or BlendSolidRow when
// `solid`). A row's last block may be short: only the lanes of `keep` are
// read and written then, so a row needs no pixel-by-pixel end and touches
// nothing past its end.
template <bool kShort>
QV_AVX2 inline void BlendEight(uint32_t* dst, __m256i s, uint32_t ga, bool solid, __m256i keep) {
  const __m256i opaque = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  const __m256i full = _mm256_set1_epi32(255);
  __m256i out;
  if (solid) {
    if (ga == 0) return;
    out = ga == 255 ? _mm256_or_si256(s, opaque)
                    : Mix8(LoadSome<kShort>(dst, keep), s, _mm256_set1_epi32(static_cast<int>(ga)));
  } else {
    __m256i a = _mm256_srli_epi32(s, 24);
    if (ga != 255) a = Scale8(a, _mm256_set1_epi32(static_cast<int>(ga)));
    // Lanes left out count as solid for the copy test and clear for the skip test.
    if (ga == 255 && AllOf(_mm256_or_si256(a, _mm256_andnot_si256(keep, full)), full))
      out = _mm256_or_si256(s, opaque);
    else if (!AllOf(_mm256_and_si256(a, keep), _mm256_setzero_si256()))
      out = Mix8(LoadSome<kShort>(dst, keep), s, a);
    else
      return;
  }
  if constexpr (kShort)
    _mm256_maskstore_epi32(reinterpret_cast<int*>(dst), keep, out);
  else
    Store8(dst, out);
}

// The lanes below `count` (0..8) set.
QV_AVX2 inline __m256i FirstLanes(int count) {
  return _mm256_cmpgt_epi32(_mm256_set1_epi32(count), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}

// A row read from src in blocks of eight, the last one masked.
QV_AVX2 inline void BlendLine(uint32_t* dst, const uint32_t* src, int n, uint32_t ga, bool solid) {
  if (n <= 0) return;
  const __m256i all = _mm256_set1_epi32(-1);
  int i = 0;
  for (; i + 8 < n; i += 8) BlendEight<false>(dst + i, Load8(src + i), ga, solid, all);
  const __m256i keep = FirstLanes(n - i);
  BlendEight<true>(dst + i, LoadSome<true>(src + i, keep), ga, solid, keep);
}

QV_AVX2 inline void BlendRow(uint32_t* dst, const uint32_t* src, int n, uint32_t ga) {
  BlendLine(dst, src, n, ga, false);
}

QV_AVX2 inline void BlendSolidRow(uint32_t* dst, const uint32_t* src, int n, uint32_t ga) {
  BlendLine(dst, src, n, ga, true);
}

// The whole parts (high halves) of the 64-bit lanes of a and b, interleaved:
// a0 a1 b0 b1 a2 a3 b2 b3.
QV_AVX2 inline __m256i Wholes(__m256i a, __m256i b) {
  return _mm256_castps_si256(
      _mm256_shuffle_ps(_mm256_castsi256_ps(a), _mm256_castsi256_ps(b), _MM_SHUFFLE(3, 1, 3, 1)));
}

// The samples of eight pixels are gathered in one go: their positions step
// in 64-bit lanes (pixels 0, 1, 4, 5 in one register, 2, 3, 6, 7 in the
// other, so that their whole parts interleave back into pixel order), and
// each pixel's place in the picture is its row times the width plus its
// column. Lanes past the row's end gather nothing.
QV_AVX2 inline void BlendSampledRow(uint32_t* dst, int n, uint32_t ga, bool solid, const SampleWalk& w) {
  if (n <= 0) return;
  const int64_t su = w.su, sv = w.sv;
  __m256i u0 = _mm256_set_epi64x(w.fu + 5 * su, w.fu + 4 * su, w.fu + su, w.fu);
  __m256i u1 = _mm256_add_epi64(u0, _mm256_set1_epi64x(2 * su));
  __m256i v0 = _mm256_set_epi64x(w.fv + 5 * sv, w.fv + 4 * sv, w.fv + sv, w.fv);
  __m256i v1 = _mm256_add_epi64(v0, _mm256_set1_epi64x(2 * sv));
  const __m256i stepU = _mm256_set1_epi64x(8 * su), stepV = _mm256_set1_epi64x(8 * sv);
  const __m256i pw = _mm256_set1_epi32(static_cast<int>(w.pw));
  const int* const px = reinterpret_cast<const int*>(w.px);
  const __m256i all = _mm256_set1_epi32(-1);
  int i = 0;
  for (; i + 8 < n; i += 8) {
    const __m256i at = _mm256_add_epi32(_mm256_mullo_epi32(Wholes(v0, v1), pw), Wholes(u0, u1));
    BlendEight<false>(dst + i, _mm256_i32gather_epi32(px, at, 4), ga, solid, all);
    u0 = _mm256_add_epi64(u0, stepU);
    u1 = _mm256_add_epi64(u1, stepU);
    v0 = _mm256_add_epi64(v0, stepV);
    v1 = _mm256_add_epi64(v1, stepV);
  }
  const __m256i keep = FirstLanes(n - i);
  const __m256i at = _mm256_add_epi32(_mm256_mullo_epi32(Wholes(v0, v1), pw), Wholes(u0, u1));
  const __m256i s = _mm256_mask_i32gather_epi32(_mm256_setzero_si256(), px, at, keep, 4);
  BlendEight<true>(dst + i, s, ga, solid, keep);
}

QV_AVX2 inline void BlendLookedUpRow(uint32_t* dst, int n, uint32_t ga, const uint32_t* picture, const uint16_t* at) {
  if (n <= 0) return;
  const int* const px = reinterpret_cast<const int*>(picture);
  const __m256i all = _mm256_set1_epi32(-1);
  int i = 0;
  for (; i + 8 < n; i += 8) {
    const __m256i places = _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at + i)));
    BlendEight<false>(dst + i, _mm256_i32gather_epi32(px, places, 4), ga, false, all);
  }
  // The last block reads eight places even when it is short: a turned
  // copy keeps room after its places for that.
  const __m256i keep = FirstLanes(n - i);
  const __m256i places = _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at + i)));
  BlendEight<true>(dst + i, _mm256_mask_i32gather_epi32(_mm256_setzero_si256(), px, places, keep, 4), ga, false, keep);
}

#undef QV_AVX2

}  // namespace avx2
}  // namespace qvp

#include "platform_draw_pixels_avx512.h"

namespace qvp {

// Whether this processor has AVX2, and AVX-512 with its byte and word
// operations, asked once.
inline const bool kHasAvx2 = [] {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") != 0;
}();
inline const bool kHasAvx512 = [] {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx512f") != 0 && __builtin_cpu_supports("avx512bw") != 0 &&
         __builtin_cpu_supports("avx512vl") != 0;
}();

inline void BlendRow(uint32_t* dst, const uint32_t* src, int n, uint32_t ga) {
  if (kHasAvx512)
    avx512::BlendRow(dst, src, n, ga);
  else if (kHasAvx2)
    avx2::BlendRow(dst, src, n, ga);
  else
    simd::BlendRow(dst, src, n, ga);
}

inline void BlendSolidRow(uint32_t* dst, const uint32_t* src, int n, uint32_t ga) {
  if (kHasAvx512)
    avx512::BlendSolidRow(dst, src, n, ga);
  else if (kHasAvx2)
    avx2::BlendSolidRow(dst, src, n, ga);
  else
    simd::BlendSolidRow(dst, src, n, ga);
}

inline void BlendSampledRow(uint32_t* dst, int n, uint32_t ga, bool solid, const SampleWalk& w) {
  if (kHasAvx512)
    avx512::BlendSampledRow(dst, n, ga, solid, w);
  else if (kHasAvx2)
    avx2::BlendSampledRow(dst, n, ga, solid, w);
  else
    simd::BlendSampledRow(dst, n, ga, solid, w);
}

inline void BlendLookedUpRow(uint32_t* dst, int n, uint32_t ga, const uint32_t* picture, const uint16_t* at) {
  if (kHasAvx512)
    avx512::BlendLookedUpRow(dst, n, ga, picture, at);
  else if (kHasAvx2)
    avx2::BlendLookedUpRow(dst, n, ga, picture, at);
  else
    simd::BlendLookedUpRow(dst, n, ga, picture, at);
}

using simd::FillRow;
using simd::MaskRow;
#else
using scalar::BlendLookedUpRow;
using scalar::BlendSampledRow;
using scalar::BlendRow;
using scalar::BlendSolidRow;
using scalar::FillRow;
using scalar::MaskRow;
#endif

}  // namespace qvp
