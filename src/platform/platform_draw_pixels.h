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
// Four pixels at a time with SSE2.
namespace simd {

using Px = __m128i;
constexpr int kLanes = 4;
using Keep = __m128i;  // every 32-bit lane kept is all ones

inline Px Load(const uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void Store(uint32_t* p, Px v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
inline Px Splat(uint32_t v) { return _mm_set1_epi32(static_cast<int>(v)); }
inline Px Splat16(uint16_t v) { return _mm_set1_epi16(static_cast<short>(v)); }
inline Px Or(Px a, Px b) { return _mm_or_si128(a, b); }
inline Px Add16(Px a, Px b) { return _mm_add_epi16(a, b); }
inline Px Sub16(Px a, Px b) { return _mm_sub_epi16(a, b); }
inline Px Mul16(Px a, Px b) { return _mm_mullo_epi16(a, b); }
inline Px Shr16(Px a, int n) { return _mm_srli_epi16(a, n); }
inline Px Shl32(Px a, int n) { return _mm_slli_epi32(a, n); }
inline Px Shr32(Px a, int n) { return _mm_srli_epi32(a, n); }
inline Px Add32(Px a, Px b) { return _mm_add_epi32(a, b); }
inline Px WidenLo(Px a) { return _mm_unpacklo_epi8(a, _mm_setzero_si128()); }
inline Px WidenHi(Px a) { return _mm_unpackhi_epi8(a, _mm_setzero_si128()); }
inline Px Narrow(Px lo, Px hi) { return _mm_packus_epi16(lo, hi); }
inline Px PairLo32(Px a) { return _mm_unpacklo_epi32(a, a); }
inline Px PairHi32(Px a) { return _mm_unpackhi_epi32(a, a); }
inline Px KeepWhereClear(Px a, Px d, Px mixed) {
  const Px clear = _mm_cmpeq_epi32(a, _mm_setzero_si128());
  return _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, mixed));
}
inline bool AllOf(Px a, Px value) { return _mm_movemask_epi8(_mm_cmpeq_epi32(a, value)) == 0xFFFF; }
inline bool NoneLit(Px a, Keep keep) { return AllOf(_mm_and_si128(a, keep), _mm_setzero_si128()); }
inline bool AllFull(Px a, Keep keep) {
  const Px full = Splat(255);
  return AllOf(_mm_or_si128(a, _mm_andnot_si128(keep, full)), full);
}
inline Keep AllLanes() { return _mm_set1_epi32(-1); }
inline Keep FirstLanes(int count) { return _mm_cmpgt_epi32(_mm_set1_epi32(count), _mm_setr_epi32(0, 1, 2, 3)); }
inline int KeptBits(Keep keep) { return _mm_movemask_ps(_mm_castsi128_ps(keep)); }

// SSE2 has no lane-masked loads and stores: a short block goes through a
// small buffer, lane by lane.
template <bool kShort>
inline Px LoadSome(const uint32_t* p, Keep keep) {
  if constexpr (!kShort) {
    return Load(p);
  } else {
    alignas(16) uint32_t lanes[4] = {};
    const int bits = KeptBits(keep);
    for (int k = 0; k < 4; ++k)
      if (bits >> k & 1) lanes[k] = p[k];
    return _mm_load_si128(reinterpret_cast<const __m128i*>(lanes));
  }
}
template <bool kShort>
inline void StoreSome(uint32_t* p, Keep keep, Px v) {
  if constexpr (!kShort) {
    Store(p, v);
  } else {
    alignas(16) uint32_t lanes[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes), v);
    const int bits = KeptBits(keep);
    for (int k = 0; k < 4; ++k)
      if (bits >> k & 1) p[k] = lanes[k];
  }
}

inline Px Four(uint32_t s0, uint32_t s1, uint32_t s2, uint32_t s3) {
  return _mm_set_epi32(static_cast<int>(s3), static_cast<int>(s2), static_cast<int>(s1), static_cast<int>(s0));
}

// Samples fetched one by one into the register.
struct Walker {
  const uint32_t* px;
  size_t pw;
  int64_t fu, fv, su, sv;
  explicit Walker(const SampleWalk& w) : px(w.px), pw(w.pw), fu(w.fu), fv(w.fv), su(w.su), sv(w.sv) {}
  uint32_t Sample(int k) const {
    return px[static_cast<size_t>((fv + k * sv) >> 32) * pw + static_cast<size_t>((fu + k * su) >> 32)];
  }
  template <bool kShort>
  Px Samples(Keep keep) const {
    if constexpr (!kShort) return Four(Sample(0), Sample(1), Sample(2), Sample(3));
    const int bits = KeptBits(keep);
    return Four(Sample(0), bits & 2 ? Sample(1) : 0, bits & 4 ? Sample(2) : 0, bits & 8 ? Sample(3) : 0);
  }
  void Step() {
    fu += 4 * su;
    fv += 4 * sv;
  }
};

template <bool kShort>
inline Px LookUp(const uint32_t* picture, const uint16_t* at, Keep keep) {
  if constexpr (!kShort) return Four(picture[at[0]], picture[at[1]], picture[at[2]], picture[at[3]]);
  const int bits = KeptBits(keep);
  return Four(picture[at[0]], bits & 2 ? picture[at[1]] : 0, bits & 4 ? picture[at[2]] : 0,
              bits & 8 ? picture[at[3]] : 0);
}

#include "platform/platform_draw_lanes.h"

// The coverage masks and fills stay four pixels at a time.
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
    const __m128i d = Load(dst + i);
    __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), na), share);
    __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), na), share);
    lo = _mm_srli_epi16(_mm_add_epi16(lo, _mm_srli_epi16(lo, 8)), 8);
    hi = _mm_srli_epi16(_mm_add_epi16(hi, _mm_srli_epi16(hi, 8)), 8);
    Store(dst + i, _mm_or_si128(_mm_packus_epi16(lo, hi), opaque));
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
    if (ga != 255) a = ScaleLanes(a, gav);
    if (AllOf(a, full))
      Store(dst + i, solid);
    else
      Store(dst + i, MixLanes(Load(dst + i), colour, a));
  }
  scalar::MaskRow(dst + i, mask + i, n - i, rgb, ga);
}


}  // namespace simd

// Eight pixels at a time, for processors with AVX2 (chosen while the game runs).
#pragma GCC push_options
#pragma GCC target("avx2")
namespace avx2 {

using Px = __m256i;
constexpr int kLanes = 8;
using Keep = __m256i;  // every 32-bit lane kept is all ones

inline Px Load(const uint32_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
inline void Store(uint32_t* p, Px v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }
inline Px Splat(uint32_t v) { return _mm256_set1_epi32(static_cast<int>(v)); }
inline Px Splat16(uint16_t v) { return _mm256_set1_epi16(static_cast<short>(v)); }
inline Px Or(Px a, Px b) { return _mm256_or_si256(a, b); }
inline Px Add16(Px a, Px b) { return _mm256_add_epi16(a, b); }
inline Px Sub16(Px a, Px b) { return _mm256_sub_epi16(a, b); }
inline Px Mul16(Px a, Px b) { return _mm256_mullo_epi16(a, b); }
inline Px Shr16(Px a, int n) { return _mm256_srli_epi16(a, n); }
inline Px Shl32(Px a, int n) { return _mm256_slli_epi32(a, n); }
inline Px Shr32(Px a, int n) { return _mm256_srli_epi32(a, n); }
inline Px Add32(Px a, Px b) { return _mm256_add_epi32(a, b); }
inline Px WidenLo(Px a) { return _mm256_unpacklo_epi8(a, _mm256_setzero_si256()); }
inline Px WidenHi(Px a) { return _mm256_unpackhi_epi8(a, _mm256_setzero_si256()); }
inline Px Narrow(Px lo, Px hi) { return _mm256_packus_epi16(lo, hi); }
inline Px PairLo32(Px a) { return _mm256_unpacklo_epi32(a, a); }
inline Px PairHi32(Px a) { return _mm256_unpackhi_epi32(a, a); }
inline Px KeepWhereClear(Px a, Px d, Px mixed) {
  const Px clear = _mm256_cmpeq_epi32(a, _mm256_setzero_si256());
  return _mm256_or_si256(_mm256_and_si256(clear, d), _mm256_andnot_si256(clear, mixed));
}
inline bool AllOf(Px a, Px value) { return _mm256_movemask_epi8(_mm256_cmpeq_epi32(a, value)) == -1; }
inline bool NoneLit(Px a, Keep keep) { return AllOf(_mm256_and_si256(a, keep), _mm256_setzero_si256()); }
inline bool AllFull(Px a, Keep keep) {
  const Px full = Splat(255);
  return AllOf(_mm256_or_si256(a, _mm256_andnot_si256(keep, full)), full);
}
inline Keep AllLanes() { return _mm256_set1_epi32(-1); }
inline Keep FirstLanes(int count) {
  return _mm256_cmpgt_epi32(_mm256_set1_epi32(count), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}
template <bool kShort>
inline Px LoadSome(const uint32_t* p, Keep keep) {
  if constexpr (kShort)
    return _mm256_maskload_epi32(reinterpret_cast<const int*>(p), keep);
  else
    return Load(p);
}
template <bool kShort>
inline void StoreSome(uint32_t* p, Keep keep, Px v) {
  if constexpr (kShort)
    _mm256_maskstore_epi32(reinterpret_cast<int*>(p), keep, v);
  else
    Store(p, v);
}

// The whole parts (high halves) of the 64-bit lanes of a and b, interleaved:
// a0 a1 b0 b1 a2 a3 b2 b3.
inline Px Wholes(Px a, Px b) {
  return _mm256_castps_si256(
      _mm256_shuffle_ps(_mm256_castsi256_ps(a), _mm256_castsi256_ps(b), _MM_SHUFFLE(3, 1, 3, 1)));
}

// The samples of eight pixels are gathered in one go: their positions step
// in 64-bit lanes (pixels 0, 1, 4, 5 in one register, 2, 3, 6, 7 in the
// other, so that their whole parts interleave back into pixel order), and
// each pixel's place in the picture is its row times the width plus its
// column.
struct Walker {
  Px u0, u1, v0, v1, stepU, stepV, pw;
  const int* px;
  explicit Walker(const SampleWalk& w) {
    const int64_t su = w.su, sv = w.sv;
    u0 = _mm256_set_epi64x(w.fu + 5 * su, w.fu + 4 * su, w.fu + su, w.fu);
    u1 = _mm256_add_epi64(u0, _mm256_set1_epi64x(2 * su));
    v0 = _mm256_set_epi64x(w.fv + 5 * sv, w.fv + 4 * sv, w.fv + sv, w.fv);
    v1 = _mm256_add_epi64(v0, _mm256_set1_epi64x(2 * sv));
    stepU = _mm256_set1_epi64x(8 * su);
    stepV = _mm256_set1_epi64x(8 * sv);
    pw = _mm256_set1_epi32(static_cast<int>(w.pw));
    px = reinterpret_cast<const int*>(w.px);
  }
  template <bool kShort>
  Px Samples(Keep keep) const {
    const Px at = _mm256_add_epi32(_mm256_mullo_epi32(Wholes(v0, v1), pw), Wholes(u0, u1));
    if constexpr (kShort)
      return _mm256_mask_i32gather_epi32(_mm256_setzero_si256(), px, at, keep, 4);
    else
      return _mm256_i32gather_epi32(px, at, 4);
  }
  void Step() {
    u0 = _mm256_add_epi64(u0, stepU);
    u1 = _mm256_add_epi64(u1, stepU);
    v0 = _mm256_add_epi64(v0, stepV);
    v1 = _mm256_add_epi64(v1, stepV);
  }
};

// Eight places are read even for a short block: a turned copy keeps room
// after its places for that.
template <bool kShort>
inline Px LookUp(const uint32_t* picture, const uint16_t* at, Keep keep) {
  const Px places = _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)));
  const int* const px = reinterpret_cast<const int*>(picture);
  if constexpr (kShort)
    return _mm256_mask_i32gather_epi32(_mm256_setzero_si256(), px, places, keep, 4);
  else
    return _mm256_i32gather_epi32(px, places, 4);
}

#include "platform/platform_draw_lanes.h"

}  // namespace avx2
#pragma GCC pop_options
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
