// quillvane_mediagen: writes every picture, sound effect and music track the
// game loads into a media folder, and a review folder with contact sheets and
// a listing of every sound and track.
//
//   quillvane_mediagen --out <media dir> [--review <dir>]
//                      [--only pictures,sounds,music] [--tracks <score>,...]
//                      [--threads N] [--scores <dir>] [--soundfont <file>]
//   quillvane_mediagen --icons <dir>   (the desktop icon, hicolor layout)
//
// The same arguments always give the same bytes.
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <cstdio>
#include <cstring>
#include <exception>
#include <sstream>
#include <thread>

#include "mediagen.h"
#include "review.h"

// The generator keeps its libraries' caches alive until exit on purpose.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

// Splits on commas and drops empty items: "a,,b," gives {a, b}, and an empty string gives an empty
// list.
std::vector<std::string> SplitList(const std::string& s) {
  std::vector<std::string> out;
  std::stringstream ss(s);
  std::string item;
  while (std::getline(ss, item, ','))
    if (!item.empty()) out.push_back(item);
  return out;
}

// Exact, case-sensitive match.
bool Has(const std::vector<std::string>& list, const char* what) {
  for (auto& s : list)
    if (s == what) return true;
  return false;
}

// Wall-clock seconds on the steady clock, which system clock changes cannot move.
double Since(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

int main(int argc, char** argv) {
  using namespace mediagen;
  // The score folder and soundfont default to build-time macros unless --scores or --soundfont
  // replace them.
  std::string out, review, icons, scores = QV_MEDIAGEN_SCORES, soundfont = QV_MEDIAGEN_SOUNDFONT;
  // By default all three kinds are made. An empty track list lets every score through the
  // RenderMusic filter.
  std::vector<std::string> only = {"pictures", "sounds", "music"}, tracks;
  int threads = 2;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Consumes the following argument as the value; a flag at the end of the line exits with
    // status 2.
    auto next = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "mediagen: %s needs a value\n", a.c_str());
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--out") out = next();
    else if (a == "--review") review = next();
    else if (a == "--only") only = SplitList(next());
    else if (a == "--tracks") tracks = SplitList(next());
    else if (a == "--threads") threads = std::max(1, std::atoi(next().c_str()));
    else if (a == "--scores") scores = next();
    else if (a == "--soundfont") soundfont = next();
    else if (a == "--icons") icons = next();
    else {
      // An unknown argument stops before any work, with the same status 2 as a usage error.
      std::fprintf(stderr, "mediagen: unknown argument %s\n", a.c_str());
      return 2;
    }
  }
  // Icons are written first. With no --out the run ends there with 0; with one, generation goes
  // on.
  if (!icons.empty()) {
    try {
      WriteIcons(icons);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "mediagen: %s\n", e.what());
      return 1;
    }
    if (out.empty()) return 0;
  }
  if (out.empty()) {
    std::fprintf(stderr, "usage: quillvane_mediagen --out <media dir> [--review <dir>] ...\n");
    return 2;
  }
  try {
    auto t0 = std::chrono::steady_clock::now();
    MakeDirs(out);
    // Music takes longest: its threads start first and run beside the rest.
    std::vector<TrackResult> music;
    std::thread musicThread;
    // The lambda captures by reference. Only the thread writes music, and main reads it only after
    // the join below.
    if (Has(only, "music")) {
      musicThread = std::thread([&] { music = RenderMusic(scores, soundfont, out, tracks, threads); });
    }
    ReviewData rd;
    if (Has(only, "pictures")) {
      auto tp = std::chrono::steady_clock::now();
      for (const PictureSpec& spec : AllPictures()) {
        // Each picture gets a fresh ARGB32 surface of its own size; drawing is finished
        // (cairo_destroy) before the writer flushes and reads it.
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, spec.w, spec.h);
        cairo_t* cr = cairo_create(s);
        spec.draw(cr, spec.w, spec.h);
        cairo_destroy(cr);
        std::string file = out + "/" + spec.path;
        // The .bmp extension selects the keyed 24-bit writer; any other name is written as PNG.
        bool bmp = spec.path.size() > 4 && spec.path.substr(spec.path.size() - 4) == ".bmp";
        if (bmp) WriteBmp(s, file);
        else WritePng(s, file);
        // With a review folder the surfaces are kept for the contact sheets and freed only after
        // WriteReview. Without one they are freed at once.
        if (!review.empty()) rd.pictures.push_back({spec.path, s, bmp});
        else cairo_surface_destroy(s);
      }
      std::printf("mediagen: %zu pictures in %.2f s\n", AllPictures().size(), Since(tp));
    }
    if (Has(only, "sounds")) {
      auto ts = std::chrono::steady_clock::now();
      for (const SoundSpec& spec : AllSounds()) {
        Pcm pcm = spec.make();
        std::string file = out + "/" + spec.path;
        // .mp3 paths are encoded at 128 kbps; all others are written as WAV.
        if (spec.path.substr(spec.path.size() - 4) == ".mp3") WriteMp3(pcm, file, 128);
        else WriteWav(pcm, file);
        double sum = 0, peak = 0;
        for (float x : pcm.samples) sum += double(x) * x, peak = std::max(peak, double(std::fabs(x)));
        // RMS level is 10*log10 of the mean square: a full-scale sine, with mean square 0.5, gives
        // about -3.01 dB. Silence bottoms out at -120 dB, and an empty buffer divides by 1. The
        // peak floor of 1e-9 gives -180 dB.
        const double rmsDb = 10 * std::log10(std::max(1e-12, sum / double(std::max<size_t>(1, pcm.samples.size()))));
        rd.sounds.push_back({spec.path, pcm.Seconds(), 0.0, false, rmsDb, 20 * std::log10(std::max(1e-9, peak))});
      }
      std::printf("mediagen: %zu sound effects in %.2f s\n", AllSounds().size(), Since(ts));
    }
    // Waits for the music before its results are read.
    if (musicThread.joinable()) musicThread.join();
    bool failed = false;
    for (auto& t : music) {
      // A failed track is reported and makes the exit status 1, but every track is still listed in
      // the review.
      if (!t.error.empty()) {
        std::fprintf(stderr, "mediagen: %s: %s\n", t.path.c_str(), t.error.c_str());
        failed = true;
      }
      rd.sounds.push_back({t.path, t.seconds, t.loopSeconds, t.looped, t.rmsDb, t.peakDb, t.lufs});
    }
    double total = Since(t0);
    // std::clock counts the process's processor time, which with several threads can exceed the
    // wall time in total.
    double cpu = double(std::clock()) / CLOCKS_PER_SEC;
    std::printf("mediagen: %zu music tracks; everything in %.2f s (%.2f s of processor time)\n", music.size(),
                total, cpu);
    if (!review.empty()) WriteReview(review, rd, total, cpu);
    for (auto& p : rd.pictures) cairo_surface_destroy(p.surface);
    return failed ? 1 : 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "mediagen: %s\n", e.what());
    return 1;
  }
}
