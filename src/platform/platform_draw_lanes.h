// The row blends, written once over the lane width: included once for each
// width, inside that width's namespace (simd: four pixels with SSE2, avx2:
// eight, avx512: sixteen), where the compiler is told that width's
// instruction set. Each width gives:
//   Px, kLanes, Keep             a block of pixels, its lanes, which lanes a short block keeps
//   Load, Store, Splat, Splat16  whole blocks; one 32- or 16-bit value in every lane
//   LoadSome, StoreSome          a block's kept lanes only (nothing past a row's end)
//   AllLanes, FirstLanes         every lane; the lanes below a count
//   Or, Add16, Sub16, Mul16, Shr16, Shl32, Shr32, Add32
//   WidenLo, WidenHi, Narrow     bytes to 16-bit lanes and back (as SSE2 unpacks and packs)
//   PairLo32, PairHi32           each 32-bit lane twice, as the widened halves need it
//   KeepWhereClear               lanes of coverage 0 keep the pixel under them
//   NoneLit, AllFull             every kept lane's coverage 0; 255 (lanes left out count as full)
//   Walker                       a scaled or turned row's samples, a block at a time
//   LookUp                       a turned copy's pixels by their places in the picture
// Every step is the same per pixel at every width, and the same as the one
// pixel blend in `scalar`: the bytes do not depend on the processor.
// No include guard: this is a body, not a header.

// Pixels s over d at the coverages a (0..255, one per 32-bit lane), each
// channel in a 16-bit lane: the same sums and shifts as Mix.
inline Px MixLanes(Px d, Px s, Px a) {
  const Px k255 = Splat16(255), k128 = Splat16(128);
  const Px a2 = Or(a, Shl32(a, 16));
  const Px alo = PairLo32(a2), ahi = PairHi32(a2);
  Px lo = Add16(Mul16(WidenLo(s), alo), Mul16(WidenLo(d), Sub16(k255, alo)));
  Px hi = Add16(Mul16(WidenHi(s), ahi), Mul16(WidenHi(d), Sub16(k255, ahi)));
  lo = Add16(lo, k128);
  hi = Add16(hi, k128);
  lo = Shr16(Add16(lo, Shr16(lo, 8)), 8);
  hi = Shr16(Add16(hi, Shr16(hi, 8)), 8);
  const Px mixed = Or(Narrow(lo, hi), Splat(0xFF000000u));
  // Coverage 0 leaves the pixel exactly as it was.
  return KeepWhereClear(a, d, mixed);
}

// Div255(a * ga) for coverages in 32-bit lanes.
inline Px ScaleLanes(Px a, Px ga) {
  const Px v = Mul16(a, ga);
  return Shr32(Add32(Add32(v, Splat(1)), Shr32(v, 8)), 8);
}

// A block of source pixels s over dst, as BlendRow does (or BlendSolidRow
// when `solid`). A row's last block may be short: only the lanes of `keep`
// are read and written then, so a row needs no pixel-by-pixel end and
// touches nothing past its end.
template <bool kShort>
inline void BlendBlock(uint32_t* dst, Px s, uint32_t ga, bool solid, Keep keep) {
  const Px opaque = Splat(0xFF000000u);
  Px out;
  if (solid) {
    if (ga == 0) return;
    out = ga == 255 ? Or(s, opaque) : MixLanes(LoadSome<kShort>(dst, keep), s, Splat(ga));
  } else {
    Px a = Shr32(s, 24);
    if (ga != 255) a = ScaleLanes(a, Splat(ga));
    if (NoneLit(a, keep)) return;
    if (ga == 255 && AllFull(a, keep))
      out = Or(s, opaque);
    else
      out = MixLanes(LoadSome<kShort>(dst, keep), s, a);
  }
  StoreSome<kShort>(dst, keep, out);
}

// A row read from src a block at a time, the last block cut by its lanes.
inline void BlendLine(uint32_t* dst, const uint32_t* src, int n, uint32_t ga, bool solid) {
  if (n <= 0) return;
  int i = 0;
  for (; i + kLanes < n; i += kLanes) BlendBlock<false>(dst + i, Load(src + i), ga, solid, AllLanes());
  const Keep keep = FirstLanes(n - i);
  BlendBlock<true>(dst + i, LoadSome<true>(src + i, keep), ga, solid, keep);
}

// Each source pixel by its own alpha under the opacity ga.
inline void BlendRow(uint32_t* dst, const uint32_t* src, int n, uint32_t ga) { BlendLine(dst, src, n, ga, false); }

// Every source pixel solid, under the opacity ga (the picture's alpha unused).
inline void BlendSolidRow(uint32_t* dst, const uint32_t* src, int n, uint32_t ga) {
  BlendLine(dst, src, n, ga, true);
}

// A scaled or turned sprite's row: its samples go straight into the blend's
// registers (written to memory one by one and read back as a block they
// would stall the read). Lanes past the row's end sample nothing.
inline void BlendSampledRow(uint32_t* dst, int n, uint32_t ga, bool solid, const SampleWalk& w) {
  if (n <= 0) return;
  Walker walk(w);
  int i = 0;
  for (; i + kLanes < n; i += kLanes, walk.Step()) BlendBlock<false>(dst + i, walk.Samples<false>(AllLanes()), ga, solid, AllLanes());
  const Keep keep = FirstLanes(n - i);
  BlendBlock<true>(dst + i, walk.Samples<true>(keep), ga, solid, keep);
}

// A turned copy's row held as places in its picture: pixel i shows
// picture[at[i]], by its own alpha.
inline void BlendLookedUpRow(uint32_t* dst, int n, uint32_t ga, const uint32_t* picture, const uint16_t* at) {
  if (n <= 0) return;
  int i = 0;
  for (; i + kLanes < n; i += kLanes)
    BlendBlock<false>(dst + i, LookUp<false>(picture, at + i, AllLanes()), ga, false, AllLanes());
  const Keep keep = FirstLanes(n - i);
  BlendBlock<true>(dst + i, LookUp<true>(picture, at + i, keep), ga, false, keep);
}
