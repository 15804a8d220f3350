// Music: reads the scores (an MML dialect, described in scores/README.md),
// plays them through FluidSynth with the General MIDI bank, loops them
// seamlessly, brings them all to the same integrated loudness (EBU R 128,
// measured with libebur128) and encodes them to MP3. Each track
// gets its own synth, and tracks are dealt to the threads in a fixed order,
// so the bytes never depend on timing.
#include <ebur128.h>
#include <fluidsynth.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "mediagen.h"
#include "mml.h"

namespace mediagen {

namespace {

constexpr int kRate = 44100;
const char* kSoundtrackFolder = "QuillvaneOrijinalSoundTrack";

std::string ReadText(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Soft knee above 0.7 so peaks stay under 0.94 after the loudness gain,
// leaving the encoder room.
float Limit(float x) {
  float a = std::fabs(x);
  if (a <= 0.7f) return x;
  float y = 0.7f + 0.24f * std::tanh((a - 0.7f) / 0.24f);
  return x < 0 ? -y : y;
}

// Integrated loudness of interleaved stereo at kRate, in LUFS.
double IntegratedLoudness(const std::vector<float>& samples) {
  ebur128_state* meter = ebur128_init(2, kRate, EBUR128_MODE_I);
  if (!meter) throw std::runtime_error("cannot start the loudness meter");
  ebur128_add_frames_float(meter, samples.data(), samples.size() / 2);
  double lufs = -HUGE_VAL;
  ebur128_loudness_global(meter, &lufs);
  ebur128_destroy(&meter);
  return lufs;
}

// Brings a track to the target loudness. Plain RMS is no measure of how loud
// a track sounds (a dark, bass-heavy track at the same RMS sounds several LU
// quieter), so the gain follows the ear-weighted meter; the soft knee then
// takes a little off loud peaks, and a second and third pass make that up.
void EvenOutLoudness(std::vector<float>& samples, double targetLufs) {
  const std::vector<float> raw = samples;
  double gainDb = 0;
  for (int pass = 0; pass < 3; ++pass) {
    const float gain = float(std::pow(10.0, gainDb / 20));
    for (size_t i = 0; i < raw.size(); ++i) samples[i] = Limit(raw[i] * gain);
    const double lufs = IntegratedLoudness(samples);
    if (!std::isfinite(lufs)) return;  // silence stays silence
    gainDb += targetLufs - lufs;
  }
  const float gain = float(std::pow(10.0, gainDb / 20));
  for (size_t i = 0; i < raw.size(); ++i) samples[i] = Limit(raw[i] * gain);
}

Pcm RenderScore(const Score& score, const std::string& soundfont) {
  fluid_settings_t* settings = new_fluid_settings();
  fluid_settings_setnum(settings, "synth.sample-rate", kRate);
  fluid_settings_setint(settings, "synth.polyphony", 256);
  fluid_settings_setint(settings, "synth.cpu-cores", 1);
  // Only the instruments a score uses are read from the bank.
  fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
  fluid_settings_setint(settings, "synth.reverb.active", 1);
  fluid_settings_setint(settings, "synth.chorus.active", 1);
  fluid_settings_setnum(settings, "synth.reverb.room-size", 0.55);
  fluid_settings_setnum(settings, "synth.reverb.level", 0.55);
  fluid_settings_setnum(settings, "synth.gain", 0.4);
  fluid_synth_t* synth = new_fluid_synth(settings);
  if (!synth || fluid_synth_sfload(synth, soundfont.c_str(), 1) == FLUID_FAILED) {
    if (synth) delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    throw std::runtime_error("cannot load the soundfont " + soundfont);
  }
  std::vector<Event> events = score.events;
  const double samplesPerTick = 60.0 / score.tempo / kTicksPerQuarter * kRate;
  const size_t bodySamples = size_t(std::llround(score.lengthTicks * samplesPerTick));
  const size_t tailSamples = size_t(score.tailSeconds * kRate);
  const size_t total = bodySamples + tailSamples;
  std::vector<float> left(total), right(total);
  size_t pos = 0, next = 0;
  auto renderTo = [&](size_t until) {
    while (pos < until) {
      int n = int(std::min<size_t>(until - pos, 4096));
      fluid_synth_write_float(synth, n, left.data(), pos, 1, right.data(), pos, 1);
      pos += size_t(n);
    }
  };
  for (; next < events.size(); ++next) {
    const Event& e = events[next];
    size_t at = size_t(std::llround(e.tick * samplesPerTick));
    renderTo(std::min(at, total));
    switch (e.type) {
      case Event::kProgram:
        if (e.channel == 9) fluid_synth_bank_select(synth, 9, 128);
        fluid_synth_program_change(synth, e.channel, e.a);
        break;
      case Event::kControl: fluid_synth_cc(synth, e.channel, e.a, e.b); break;
      case Event::kNoteOff: fluid_synth_noteoff(synth, e.channel, e.a); break;
      case Event::kNoteOn: fluid_synth_noteon(synth, e.channel, e.a, e.b); break;
    }
  }
  renderTo(total);
  delete_fluid_synth(synth);
  delete_fluid_settings(settings);

  Pcm pcm;
  pcm.rate = kRate;
  pcm.channels = 2;
  size_t outLen = score.loop ? bodySamples : total;
  pcm.samples.assign(outLen * 2, 0.0f);
  for (size_t i = 0; i < outLen; ++i) {
    pcm.samples[2 * i] = left[i];
    pcm.samples[2 * i + 1] = right[i];
  }
  if (score.loop) {
    // What rings past the loop's end sounds over its start, as it will when looping.
    for (size_t i = 0; i < tailSamples && i < bodySamples; ++i) {
      pcm.samples[2 * i] += left[bodySamples + i];
      pcm.samples[2 * i + 1] += right[bodySamples + i];
    }
  } else {
    // A track that plays once fades out over its tail.
    for (size_t i = bodySamples; i < total; ++i) {
      float g = float(total - i) / float(tailSamples);
      pcm.samples[2 * i] *= g;
      pcm.samples[2 * i + 1] *= g;
    }
  }
  EvenOutLoudness(pcm.samples, score.loudness);
  return pcm;
}

}  // namespace

std::vector<TrackResult> RenderMusic(const std::string& scoreDir, const std::string& soundfont,
                                     const std::string& outDir, const std::vector<std::string>& only,
                                     int threads) {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(scoreDir)) {
    if (entry.path().extension() != ".mml") continue;
    std::string stem = entry.path().stem().string();
    if (!only.empty() && std::find(only.begin(), only.end(), stem) == only.end()) continue;
    files.push_back(entry.path().string());
  }
  std::sort(files.begin(), files.end());
  std::vector<TrackResult> results(files.size());
  std::vector<std::thread> pool;
  int n = std::max(1, std::min<int>(threads, int(files.size())));
  for (int t = 0; t < n; ++t) {
    pool.emplace_back([&, t] {
      for (size_t i = size_t(t); i < files.size(); i += size_t(n)) {
        TrackResult& r = results[i];
        r.path = files[i];
        try {
          Score score = ParseScore(ReadText(files[i]));
          r.path = std::string(kSoundtrackFolder) + "/" + score.title + ".mp3";
          Pcm pcm = RenderScore(score, soundfont);
          WriteMp3(pcm, outDir + "/" + r.path, 128);
          r.seconds = pcm.Seconds();
          r.looped = score.loop;
          r.loopSeconds = score.loop ? pcm.Seconds() : 0;
          double sum = 0, peak = 0;
          for (float x : pcm.samples) {
            sum += double(x) * x;
            peak = std::max(peak, double(std::fabs(x)));
          }
          r.rmsDb = 10 * std::log10(std::max(1e-12, sum / double(std::max<size_t>(1, pcm.samples.size()))));
          r.peakDb = 20 * std::log10(std::max(1e-9, peak));
          r.lufs = IntegratedLoudness(pcm.samples);
        } catch (const std::exception& e) {
          r.error = e.what();
        }
      }
    });
  }
  for (auto& th : pool) th.join();
  return results;
}

}  // namespace mediagen
