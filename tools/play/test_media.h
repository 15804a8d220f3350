// Small media files made at test time: pictures and sounds written into a
// temporary folder that is removed again when the test ends.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TempMediaFolder {
 public:
  TempMediaFolder();
  ~TempMediaFolder();
  TempMediaFolder(const TempMediaFolder&) = delete;
  TempMediaFolder& operator=(const TempMediaFolder&) = delete;

  const std::string& Root() const { return root_; }
  // Full path of a file inside the folder ('/' separated), creating its sub-folders.
  std::string PathOf(const std::string& relative) const;

  // w x h pixels, ARGB8888 row by row. A PNG keeps the alpha channel;
  // a BMP is written as 24-bit colour (alpha dropped).
  bool WritePng(const std::string& relative, int w, int h, const std::vector<uint32_t>& argb) const;
  bool WriteBmp(const std::string& relative, int w, int h, const std::vector<uint32_t>& argb) const;
  // A short 16-bit mono tone as a WAV file.
  bool WriteWav(const std::string& relative, int milliseconds) const;

 private:
  std::string root_;
};
