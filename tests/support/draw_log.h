// The pictures a recorded call log drew, as the boss drawing tests read it.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

struct RotatedDraw {
  int x, y;
  double scale, angle;
  int image, transparent, mirror;
};

// Appends the log's DrawImageRotated calls to `draws`, in order, and returns
// the SetBlend lines among them.
inline std::vector<std::string> ReadRotatedDraws(const std::vector<std::string>& log,
                                                 std::vector<RotatedDraw>& draws) {
  std::vector<std::string> blends;
  for (const std::string& line : log) {
    RotatedDraw d{};
    if (std::sscanf(line.c_str(), "DrawImageRotated %d %d %lf %lf %d %d %d", &d.x, &d.y, &d.scale, &d.angle,
                    &d.image, &d.transparent, &d.mirror) == 7)
      draws.push_back(d);
    else if (line.rfind("SetBlend ", 0) == 0)
      blends.push_back(line);
  }
  return blends;
}
