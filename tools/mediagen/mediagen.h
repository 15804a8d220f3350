// Shared pieces of the media generator: the picture canvas and its writers,
// the drawing kit for stationery seen from above, the sound buffers and their
// writers, and the catalogue registration of every file the game loads.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace mediagen {

// ---------------------------------------------------------------- pictures

struct Rgb {
  double r, g, b;
};

// Colour from 0..255 components.
constexpr Rgb C(int r, int g, int b) { return Rgb{r / 255.0, g / 255.0, b / 255.0}; }
Rgb Mix(Rgb a, Rgb b, double t);
Rgb Lighter(Rgb c, double t);  // towards white
Rgb Darker(Rgb c, double t);   // towards black

// The dark ink of every outline: near-black, never the transparent key.
constexpr Rgb kInk = C(22, 18, 30);

using DrawFn = std::function<void(cairo_t* cr, int w, int h)>;

struct PictureSpec {
  std::string path;  // relative to media/, '/' separated
  int w, h;
  DrawFn draw;
};

// All pictures of the catalogue, in a fixed order.
std::vector<PictureSpec> AllPictures();

// Writers. A PNG keeps its alpha; a BMP is 24-bit with pure black exactly
// where the picture is transparent (alpha < 50 %) and no pure black elsewhere.
void WritePng(cairo_surface_t* s, const std::string& file);
void WriteBmp(cairo_surface_t* s, const std::string& file);
// Un-premultiplied RGBA of one pixel as the written file will hold it
// (BMP: keyed, A 0 or 255).
void ReadPixel(cairo_surface_t* s, int x, int y, bool asBmp, uint8_t rgba[4]);

// ---- drawing kit (all in the current user space of cr)
void SetRgb(cairo_t* cr, Rgb c, double a = 1.0);
void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r);
// Clip to the current path; EndClip restores the state and the path.
void BeginClip(cairo_t* cr);
void EndClip(cairo_t* cr);
void FillStroke(cairo_t* cr, Rgb fill, double lineWidth, Rgb line = kInk);
// A vertical highlight: lighter on the left, darker on the right, over a box.
void ShadeBox(cairo_t* cr, double x, double y, double w, double h, Rgb base, double amount);
// Deterministic value noise in 0..1, periodic in x with period px and in y with period py.
double TileNoise(double x, double y, int px, int py, uint32_t seed);
double Fbm(double x, double y, int px, int py, uint32_t seed, int octaves);
uint32_t Hash(uint32_t x);

// Text set with Pango in IPA Gothic. Returns the laid-out width.
double TextWidth(cairo_t* cr, const std::string& text, double size, bool bold);
void Text(cairo_t* cr, const std::string& text, double x, double y, double size, Rgb fill,
          bool bold = true, double outline = 0.0, Rgb outlineColour = kInk, double align = 0.0);

// Stationery parts, centred at the origin, pointing down (+y) unless a
// parameter says otherwise.
void Eraser(cairo_t* cr, double w, double h, Rgb rubber, Rgb sleeve, Rgb stripe, double sleeveFrom,
            double sleeveTo);
void Pencil(cairo_t* cr, double len, double wid, Rgb body, bool tipDown, bool eraserCap,
            Rgb lead = C(40, 40, 48));
void MechPencil(cairo_t* cr, double len, double wid, Rgb body);
void Sharpener(cairo_t* cr, double w, double h, Rgb body);
void TriangleRuler(cairo_t* cr, double size, Rgb tint, double alpha);
void TapeRoll(cairo_t* cr, double r, Rgb tape);
void Tread(cairo_t* cr, double w, double h, double phase);
void Glow(cairo_t* cr, double x, double y, double r, Rgb c, double a);

// Light-dark edges (edges.cpp), applied to the finished pixels of the picture
// being drawn. DarkLightEdge: the outermost drawn ring goes dark (ink) and the
// ring inside it light (the pixel's own colour brightened to at least the
// CIE lightness `lightness`, 0..100), for the enemy bullets. LightHalo: a ring of `halo` `radius` pixels wide
// around everything drawn, for the player's ship and shots, whose outlines are
// already dark.
void DarkLightEdge(cairo_t* cr, double lightness);
void LightHalo(cairo_t* cr, Rgb halo, double radius);

// The desktop icon at size x size pixels.
void DrawIcon(cairo_t* cr, int size);
// Writes <dir>/hicolor/<n>x<n>/apps/quillvane.png for each icon size.
void WriteIcons(const std::string& dir);

// ---------------------------------------------------------------- sounds

struct Pcm {
  int rate = 44100;
  int channels = 1;
  std::vector<float> samples;  // interleaved, -1..1
  double Seconds() const { return samples.size() / double(channels) / rate; }
};

void WriteWav(const Pcm& pcm, const std::string& file);
// MP3 through libmp3lame: constant bit rate, no ID3 tag, with the LAME
// header frame so decoders that honour it trim the encoder delay.
void WriteMp3(const Pcm& pcm, const std::string& file, int kbps);

struct SoundSpec {
  std::string path;  // relative to media/
  std::function<Pcm()> make;
};
std::vector<SoundSpec> AllSounds();

// ---------------------------------------------------------------- music

struct TrackResult {
  std::string path;
  double seconds = 0;
  double loopSeconds = 0;
  bool looped = false;
  double rmsDb = 0, peakDb = 0;  // level after evening out, dBFS
  double lufs = 0;               // integrated loudness after evening out
  std::string error;
};

// Renders every score in scoreDir whose name passes the filter (empty: all)
// to outDir/<soundtrack folder>/..., on `threads` threads.
std::vector<TrackResult> RenderMusic(const std::string& scoreDir, const std::string& soundfont,
                                     const std::string& outDir, const std::vector<std::string>& only,
                                     int threads);

// ---------------------------------------------------------------- files

void MakeDirs(const std::string& dir);
void WriteFile(const std::string& file, const std::vector<uint8_t>& bytes);

}  // namespace mediagen
