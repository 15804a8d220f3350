// Sound effects, synthesised from oscillators and seeded noise: clicks for
// the shots, crunches and booms for the kills and explosions, an alarm and
// a catapult for the warning, chimes for items and the extend, zippers for
// the pencil-case carrier. Every random draw comes from a fixed seed.
#include <algorithm>
#include <cmath>

#include "mediagen.h"

namespace mediagen {

namespace {

constexpr int kRate = 44100;

struct Noise {
  uint32_t s;
  explicit Noise(uint32_t seed) : s(seed ? seed : 1) {}
  float Next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return float(s) / 2147483648.0f - 1.0f;
  }
};

// One-pole low-pass and high-pass filters with a cutoff in Hz.
struct OnePole {
  float y = 0;
  float Low(float x, float hz) {
    float a = 1.0f - std::exp(-2.0f * float(M_PI) * hz / kRate);
    y += a * (x - y);
    return y;
  }
  float High(float x, float hz) { return x - Low(x, hz); }
};

// A state-variable band-pass with resonance q (higher is narrower).
struct BandPass {
  float low = 0, band = 0;
  float Run(float x, float hz, float q) {
    float f = 2.0f * std::sin(float(M_PI) * std::min(hz, 16000.0f) / kRate);
    low += f * band;
    float high = x - low - band / q;
    band += f * high;
    return band;
  }
};

Pcm Make(double seconds) {
  Pcm p;
  p.rate = kRate;
  p.channels = 1;
  p.samples.assign(size_t(seconds * kRate), 0.0f);
  return p;
}

double Env(double t, double attack, double decay) {
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

// Scales to the given peak, but never louder than kLoudestRms: an effect may
// stand a little above the music (every track sits at -15.9 dBFS RMS) and
// no more. Fades in over the first 3 ms and out over the last 12 ms, so no
// effect starts or stops on a step (a click).
constexpr double kLoudestRmsDb = -14.0;

Pcm Finish(Pcm p, float peak) {
  float m = 1e-9f;
  double sum = 0;
  for (float x : p.samples) m = std::max(m, std::fabs(x)), sum += double(x) * x;
  const double rms = std::sqrt(sum / double(std::max<size_t>(1, p.samples.size())));
  const double loudest = std::pow(10.0, kLoudestRmsDb / 20.0);
  const float gain = float(std::min(double(peak / m), loudest / std::max(rms, 1e-9)));
  for (float& x : p.samples) x *= gain;
  const size_t in = std::min(p.samples.size(), size_t(kRate * 0.003));
  for (size_t i = 0; i < in; ++i) p.samples[i] *= float(i) / float(in);
  const size_t out = std::min(p.samples.size(), size_t(kRate * 0.012));
  for (size_t i = 0; i < out; ++i) p.samples[p.samples.size() - 1 - i] *= float(i) / float(out);
  return p;
}

// A falling sine "boom" with phase kept continuous through the sweep.
void AddBoom(Pcm& p, double start, double f0, double f1, double sweep, double decay, double gain) {
  double ph = 0;
  for (size_t i = size_t(start * kRate); i < p.samples.size(); ++i) {
    double t = i / double(kRate) - start;
    double f = f1 + (f0 - f1) * std::exp(-t / sweep);
    ph += 2 * M_PI * f / kRate;
    p.samples[i] += float(gain * std::sin(ph) * Env(t, 0.002, decay));
  }
}

// Filtered noise with a falling cutoff: the body of every explosion.
void AddRumble(Pcm& p, uint32_t seed, double start, double cut0, double cut1, double decay, double gain) {
  Noise n(seed);
  OnePole a, b;
  for (size_t i = size_t(start * kRate); i < p.samples.size(); ++i) {
    double t = i / double(kRate) - start;
    float cut = float(cut1 + (cut0 - cut1) * std::exp(-t / (decay * 0.5)));
    float x = b.Low(a.Low(n.Next(), cut), cut);
    p.samples[i] += float(gain * x * Env(t, 0.003, decay) * 3.0);
  }
}

// Sparse crackles riding on an explosion.
void AddCrackle(Pcm& p, uint32_t seed, double start, double length, double density, double gain) {
  Noise n(seed);
  OnePole hp;
  for (size_t i = size_t(start * kRate); i < p.samples.size(); ++i) {
    double t = i / double(kRate) - start;
    if (t > length) break;
    float r = n.Next();
    float x = (std::fabs(r) > 1.0f - float(density) * float(std::exp(-t / length * 2))) ? r : 0.0f;
    p.samples[i] += float(gain) * hp.High(x, 1500.0f);
  }
}

double Square(double ph) { return std::sin(ph) >= 0 ? 1.0 : -1.0; }
double Saw(double ph) { return 2.0 * (ph / (2 * M_PI) - std::floor(ph / (2 * M_PI) + 0.5)); }

// A bright tone (square and triangle mixed) at a MIDI note.
void AddTone(Pcm& p, double start, double len, int note, double gain, double decay) {
  double f = 440.0 * std::pow(2.0, (note - 69) / 12.0);
  double ph = 0;
  size_t i0 = size_t(start * kRate), i1 = std::min(p.samples.size(), size_t((start + len) * kRate));
  for (size_t i = i0; i < i1; ++i) {
    double t = i / double(kRate) - start;
    ph += 2 * M_PI * f / kRate;
    double tri = 2.0 / M_PI * std::asin(std::sin(ph));
    double v = 0.45 * Square(ph) + 0.55 * tri;
    double rel = std::min(1.0, (len - t) / 0.02);
    p.samples[i] += float(gain * v * Env(t, 0.004, decay) * rel);
  }
}

Pcm Knock() {  // the click of a mechanical pencil's knock
  Pcm p = Make(0.07);
  Noise n(101);
  OnePole hp;
  double ph = 0;
  for (size_t i = 0; i < p.samples.size(); ++i) {
    double t = i / double(kRate);
    ph += 2 * M_PI * (2600 - 9000 * t) / kRate;
    p.samples[i] = float(0.8 * hp.High(n.Next(), 2500) * Env(t, 0.0005, 0.006) +
                         0.5 * std::sin(ph) * Env(t, 0.001, 0.012));
  }
  AddBoom(p, 0.0, 420, 180, 0.01, 0.015, 0.5);
  return Finish(p, 0.45f);
}

Pcm ShotHit() {  // a light tick with a small thud
  Pcm p = Make(0.08);
  Noise n(202);
  BandPass bp;
  for (size_t i = 0; i < p.samples.size(); ++i) {
    double t = i / double(kRate);
    p.samples[i] = float(bp.Run(n.Next(), 1800, 3.0) * Env(t, 0.0008, 0.012));
  }
  AddBoom(p, 0.0, 300, 140, 0.015, 0.025, 0.5);
  return Finish(p, 0.42f);
}

Pcm Crunch() {  // an enemy broken: pop and crumble
  Pcm p = Make(0.42);
  AddRumble(p, 303, 0.0, 6000, 300, 0.12, 1.0);
  AddBoom(p, 0.0, 260, 55, 0.05, 0.12, 0.8);
  AddCrackle(p, 304, 0.02, 0.3, 0.05, 0.6);
  return Finish(p, 0.85f);
}

Pcm Alarm() {  // two rising whoops of a siren
  Pcm p = Make(0.8);
  double ph = 0;
  OnePole lp;
  for (size_t i = 0; i < p.samples.size(); ++i) {
    double t = i / double(kRate);
    double cyc = std::fmod(t, 0.4) / 0.4;
    double f = 620 + 520 * cyc;
    ph += 2 * M_PI * f / kRate;
    double gate = std::min(1.0, std::min(cyc * 40, (1 - cyc) * 25));
    p.samples[i] = float(lp.Low(float(0.6 * Square(ph) + 0.4 * Saw(ph * 2)), 3500) * gate);
  }
  return Finish(p, 0.7f);
}

Pcm BarrageCore() {  // a charge-up that bursts
  Pcm p = Make(0.4);
  double ph = 0;
  OnePole lp;
  for (size_t i = 0; i < p.samples.size(); ++i) {
    double t = i / double(kRate);
    double f = 180 * std::pow(9.0, std::min(t / 0.28, 1.0)) * (1 + 0.03 * std::sin(2 * M_PI * 30 * t));
    ph += 2 * M_PI * f / kRate;
    double g = t < 0.28 ? t / 0.28 : std::exp(-(t - 0.28) / 0.04);
    p.samples[i] = float(lp.Low(float(Saw(ph)), 5000) * g * 0.7);
  }
  AddRumble(p, 305, 0.27, 9000, 800, 0.06, 0.7);
  return Finish(p, 0.75f);
}

Pcm EnemyShot() {  // a short zap falling in pitch
  Pcm p = Make(0.16);
  double ph = 0;
  Noise n(306);
  OnePole lp;
  for (size_t i = 0; i < p.samples.size(); ++i) {
    double t = i / double(kRate);
    ph += 2 * M_PI * (900 * std::exp(-t / 0.05) + 160) / kRate;
    p.samples[i] = float(lp.Low(float(0.6 * Square(ph) + 0.3 * n.Next()), 4000) * Env(t, 0.002, 0.045));
  }
  return Finish(p, 0.5f);
}

Pcm BossRoar() {  // a boss arrives: a growling low chord that swells
  Pcm p = Make(1.7);
  const double freqs[4] = {55.0, 55.6, 82.4, 110.8};
  double ph[4] = {0, 0, 0, 0};
  OnePole lp;
  for (size_t i = 0; i < p.samples.size(); ++i) {
    double t = i / double(kRate);
    double v = 0;
    for (int k = 0; k < 4; ++k) {
      ph[k] += 2 * M_PI * freqs[k] * (1 + 0.01 * std::sin(2 * M_PI * 5 * t)) / kRate;
      v += Saw(ph[k]);
    }
    float cut = float(200 + 2400 * std::sin(std::min(1.0, t / 1.0) * M_PI / 2) * std::exp(-std::max(0.0, t - 1.0) * 3));
    double g = std::min(1.0, t / 0.35) * std::min(1.0, (1.7 - t) / 0.5);
    p.samples[i] = float(std::tanh(lp.Low(float(v * 0.4), cut) * 2.0) * g);
  }
  AddRumble(p, 307, 0.0, 400, 120, 0.8, 0.5);
  return Finish(p, 0.85f);
}

Pcm Homing() {  // the hiss of a homing shot
  Pcm p = Make(0.22);
  Noise n(308);
  BandPass bp;
  for (size_t i = 0; i < p.samples.size(); ++i) {
    double t = i / double(kRate);
    p.samples[i] = float(bp.Run(n.Next(), float(2000 + 12000 * t), 2.0) * Env(t, 0.01, 0.07));
  }
  return Finish(p, 0.5f);
}

Pcm Catapult() {  // launch: a clunk, then a whoosh that climbs and passes
  Pcm p = Make(1.35);
  Noise n(309);
  BandPass bp;
  for (size_t i = 0; i < p.samples.size(); ++i) {
    double t = i / double(kRate);
    double f = 300 + 2600 * std::sin(std::min(1.0, t / 1.2) * M_PI);
    double g = std::sin(std::min(1.0, t / 1.35) * M_PI);
    p.samples[i] = float(bp.Run(n.Next(), float(f), 1.5) * g * g);
  }
  AddBoom(p, 0.0, 180, 60, 0.03, 0.1, 0.6);
  AddCrackle(p, 310, 0.0, 0.05, 0.2, 0.5);
  return Finish(p, 0.8f);
}

Pcm BigExplosion(double seconds, uint32_t seed) {
  Pcm p = Make(seconds);
  AddRumble(p, seed, 0.0, 5000, 90, seconds * 0.3, 1.0);
  AddBoom(p, 0.0, 120, 35, 0.12, seconds * 0.25, 1.0);
  AddCrackle(p, seed + 1, 0.05, seconds * 0.6, 0.03, 0.5);
  AddRumble(p, seed + 2, 0.25, 2500, 120, seconds * 0.2, 0.5);
  // soft clipping makes it heavier
  for (float& x : p.samples) x = std::tanh(x * 1.5f);
  return Finish(p, 0.9f);
}

Pcm Swish() {  // a quick throw
  Pcm p = Make(0.3);
  Noise n(311);
  BandPass bp;
  for (size_t i = 0; i < p.samples.size(); ++i) {
    double t = i / double(kRate);
    double f = 7000 * std::exp(-t / 0.08) + 600;
    p.samples[i] = float(bp.Run(n.Next(), float(f), 2.5) * std::sin(std::min(1.0, t / 0.3) * M_PI));
  }
  return Finish(p, 0.6f);
}

Pcm Zipper(bool opening) {  // teeth clicking past the slider
  Pcm p = Make(0.52);
  Noise n(opening ? 312 : 313);
  double t = 0.01;
  while (t < 0.48) {
    double pos = t / 0.48;
    double gap = opening ? 0.022 - 0.014 * pos : 0.008 + 0.014 * pos;
    size_t i0 = size_t(t * kRate);
    BandPass bp;
    for (size_t i = i0; i < std::min(p.samples.size(), i0 + size_t(kRate * 0.006)); ++i) {
      double u = (i - i0) / double(kRate);
      p.samples[i] += float(bp.Run(n.Next(), opening ? 3200 : 2600, 4.0) * std::exp(-u / 0.0015));
    }
    t += gap;
  }
  OnePole hp;
  Noise m(314);
  for (size_t i = 0; i < p.samples.size(); ++i) p.samples[i] += 0.08f * hp.High(m.Next(), 3000);
  return Finish(p, 0.6f);
}

Pcm Missile() {  // ignition, then a rising roar
  Pcm p = Make(0.75);
  Noise n(315);
  OnePole lp;
  for (size_t i = 0; i < p.samples.size(); ++i) {
    double t = i / double(kRate);
    float cut = float(500 + 5000 * std::min(1.0, t / 0.5));
    double g = std::min(1.0, t / 0.05) * std::min(1.0, (0.75 - t) / 0.3);
    p.samples[i] = lp.Low(n.Next(), cut) * float(g);
  }
  AddBoom(p, 0.0, 200, 80, 0.02, 0.06, 0.5);
  return Finish(p, 0.65f);
}

Pcm ItemGet() {  // a two-note blip
  Pcm p = Make(0.09);
  AddTone(p, 0.0, 0.04, 88, 0.6, 0.05);
  AddTone(p, 0.035, 0.055, 93, 0.6, 0.04);
  return Finish(p, 0.4f);
}

Pcm Extend() {  // the extra-ship fanfare: a rising arpeggio and a held chord
  Pcm p = Make(1.3);
  const int run[6] = {72, 76, 79, 84, 88, 91};
  for (int i = 0; i < 6; ++i) AddTone(p, i * 0.07, 0.1, run[i], 0.5, 0.2);
  for (int note : {84, 88, 91, 96}) AddTone(p, 0.45, 0.85, note, 0.3, 0.5);
  AddTone(p, 0.45, 0.85, 60, 0.3, 0.4);
  return Finish(p, 0.7f);
}

Pcm SmallBomb() {
  Pcm p = Make(0.5);
  AddRumble(p, 316, 0.0, 4000, 150, 0.12, 1.0);
  AddBoom(p, 0.0, 180, 45, 0.05, 0.15, 0.9);
  AddCrackle(p, 317, 0.0, 0.25, 0.04, 0.4);
  return Finish(p, 0.8f);
}

Pcm Slam() {  // a heavy bang on a desk
  Pcm p = Make(1.1);
  AddBoom(p, 0.0, 140, 40, 0.04, 0.3, 1.0);
  Noise n(318);
  OnePole lp;
  for (size_t i = 0; i < p.samples.size(); ++i) {
    double t = i / double(kRate);
    p.samples[i] += float(lp.Low(n.Next(), 3000) * Env(t, 0.001, 0.05) * 2.0);
  }
  // the desk rings a little
  AddBoom(p, 0.0, 210, 210, 1.0, 0.35, 0.25);
  for (float& x : p.samples) x = std::tanh(x * 1.4f);
  return Finish(p, 0.9f);
}

Pcm Fanfare() {  // "stationery weapon down": a short brass fanfare
  Pcm p = Make(2.6);
  struct N {
    double at, len;
    int notes[3];
  };
  const N score[] = {{0.0, 0.16, {67, 72, 76}}, {0.18, 0.16, {67, 72, 76}}, {0.36, 0.16, {67, 72, 76}},
                     {0.54, 0.5, {68, 72, 75}}, {1.06, 0.5, {70, 74, 77}}, {1.58, 0.95, {72, 76, 79}}};
  for (const N& n : score) {
    for (int k = 0; k < 3; ++k) {
      double f = 440.0 * std::pow(2.0, (n.notes[k] - 69) / 12.0);
      double ph = 0;
      OnePole lp;
      size_t i0 = size_t(n.at * kRate), i1 = std::min(p.samples.size(), size_t((n.at + n.len) * kRate));
      for (size_t i = i0; i < i1; ++i) {
        double t = i / double(kRate) - n.at;
        ph += 2 * M_PI * f * (1 + 0.004 * std::sin(2 * M_PI * 5.5 * t)) / kRate;
        float cut = float(800 + 3000 * std::min(1.0, t / 0.05));
        double g = std::min(1.0, t / 0.02) * std::min(1.0, (n.len - t) / 0.06);
        p.samples[i] += lp.Low(float(Saw(ph)), cut) * float(g * 0.35);
      }
    }
  }
  AddBoom(p, 1.58, 90, 60, 0.1, 0.5, 0.6);
  AddRumble(p, 319, 1.58, 2000, 200, 0.4, 0.3);
  return Finish(p, 0.8f);
}

Pcm Slash() {  // the player is hit: a cut and a metallic ring
  Pcm p = Make(0.42);
  Noise n(320);
  BandPass bp;
  for (size_t i = 0; i < p.samples.size(); ++i) {
    double t = i / double(kRate);
    double f = 9000 * std::exp(-t / 0.06) + 800;
    p.samples[i] = float(bp.Run(n.Next(), float(f), 1.8) * Env(t, 0.002, 0.08));
  }
  for (double f : {1230.0, 1870.0, 2950.0}) AddBoom(p, 0.0, f, f, 1.0, 0.12, 0.15);
  AddBoom(p, 0.0, 200, 60, 0.04, 0.1, 0.6);
  return Finish(p, 0.8f);
}

}  // namespace

std::vector<SoundSpec> AllSounds() {
  return {
      {"ノック音.wav", Knock},
      {"shoothit.wav", ShotHit},
      {"撃破！！.wav", Crunch},
      {"警告音.wav", Alarm},
      {"バレッジコア登場！！！.wav", BarrageCore},
      {"shoot003.wav", EnemyShot},
      {"Vodezozurir２登場！.wav", BossRoar},
      {"追尾弾.wav", Homing},
      {"出撃カタパルト.wav", Catapult},
      {"BOSSbang.wav", [] { return BigExplosion(2.6, 330); }},
      {"シュパ.wav", Swish},
      {"チャック・開.wav", [] { return Zipper(true); }},
      {"チャック・閉.wav", [] { return Zipper(false); }},
      {"missile.wav", Missile},
      {"Itemget.wav", ItemGet},
      {"エクステンド！！.wav", Extend},
      {"minibomb.wav", SmallBomb},
      {"bigbang.mp3", [] { return BigExplosion(1.7, 340); }},
      {"バーン.mp3", Slam},
      {"文房具兵器陥落！.wav", Fanfare},
      {"slash01.wav", Slash},
  };
}

}  // namespace mediagen
