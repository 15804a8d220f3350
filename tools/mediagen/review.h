// The review folder: contact sheets of every picture with its name and size,
// and a listing of every sound and track with its duration.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

namespace mediagen {

struct ReviewPicture {
  std::string path;
  cairo_surface_t* surface;
  bool keyed;  // BMP: pure black shows as transparent
};

struct ReviewSound {
  std::string path;
  double seconds;
  double loopSeconds;
  bool looped;
  double rmsDb = 0, peakDb = 0;
  double lufs = 0;  // music only: integrated loudness
};

struct ReviewData {
  std::vector<ReviewPicture> pictures;
  std::vector<ReviewSound> sounds;
};

void WriteReview(const std::string& dir, const ReviewData& data, double totalSeconds, double cpuSeconds);

}  // namespace mediagen
