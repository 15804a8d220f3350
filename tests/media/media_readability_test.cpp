// What a player must be able to read on screen, measured on the generated
// media in the game's own frames: the lives column beside the field.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "media/media_catalogue.h"
#include "platform/platform_headless.h"
#include "play/play_harness.h"
#include "shell/asset_loading.h"
#include "shell/game_state.h"
#include "stage/scenery_layers.h"
#include "support/headless_fixture.h"

namespace {

class MediaReadability : public HeadlessTest {};

struct Lab {
  double l = 0, a = 0, b = 0;
};

double Linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

Lab ToLab(double r, double g, double b) {
  r = Linear(r / 255), g = Linear(g / 255), b = Linear(b / 255);
  const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
  const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
  const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
  auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double DeltaE(const Lab& p, const Lab& q) { return std::hypot(p.l - q.l, p.a - q.a, p.b - q.b); }

// A generated picture's pixels as ARGB; BMP key black comes out transparent.
struct Picture {
  int w = 0, h = 0;
  std::vector<uint32_t> px;
  bool Opaque(size_t i) const { return (px[i] >> 24) >= 128 && (px[i] & 0xFFFFFFu) != 0; }
};

Picture Load(const std::string& name) {
  Picture p;
  const std::string file = (media_test::MediaDir() / name).string();
  SDL_Surface* raw = IMG_Load(file.c_str());
  if (!raw) return p;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  if (!s) return p;
  p.w = s->w;
  p.h = s->h;
  p.px.resize(size_t(p.w) * size_t(p.h));
  for (int y = 0; y < p.h; ++y)
    std::memcpy(&p.px[size_t(y) * size_t(p.w)], static_cast<uint8_t*>(s->pixels) + y * s->pitch, size_t(p.w) * 4);
  SDL_FreeSurface(s);
  return p;
}

// The colour a bullet reads as: the mean of its drawn pixels, its dark rim
// (lightness under 30) left out.
Lab FillOf(const Picture& p) {
  double r = 0, g = 0, b = 0;
  int n = 0;
  for (size_t i = 0; i < p.px.size(); ++i) {
    if (!p.Opaque(i)) continue;
    const double pr = (p.px[i] >> 16) & 255, pg = (p.px[i] >> 8) & 255, pb = p.px[i] & 255;
    if (ToLab(pr, pg, pb).l < 30) continue;
    r += pr, g += pg, b += pb, ++n;
  }
  return n ? ToLab(r / n, g / n, b / n) : Lab{};
}

// The mean colour of a floor.
Lab MeanOf(const Picture& p) {
  double r = 0, g = 0, b = 0;
  for (uint32_t c : p.px) r += (c >> 16) & 255, g += (c >> 8) & 255, b += c & 255;
  const double n = double(p.px.size());
  return ToLab(r / n, g / n, b / n);
}

// How a sprite reads by light and dark alone: its edge band (the two
// outermost rings of its drawn pixels, the picture's border counting as
// outside) and the mean lightness difference of that band from a ground. A
// rim at one lightness vanishes on a floor of that lightness whatever its
// colour; a dark ring with a light one inside it (or outside it) keeps half
// their difference on any floor between the two.
std::vector<double> EdgeBandLightness(const Picture& p) {
  auto drawn = [&](int x, int y) { return x >= 0 && y >= 0 && x < p.w && y < p.h && p.Opaque(size_t(y) * size_t(p.w) + size_t(x)); };
  std::vector<double> band;
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x) {
      if (!drawn(x, y)) continue;
      bool nearOutside = false;
      for (int dy = -2; dy <= 2 && !nearOutside; ++dy)
        for (int dx = -2; dx <= 2 && !nearOutside; ++dx) nearOutside = !drawn(x + dx, y + dy);
      if (!nearOutside) continue;
      const uint32_t c = p.px[size_t(y) * size_t(p.w) + size_t(x)];
      band.push_back(ToLab((c >> 16) & 255, (c >> 8) & 255, c & 255).l);
    }
  return band;
}

double LightnessContrast(const std::vector<double>& band, double ground) {
  double sum = 0;
  for (double l : band) sum += std::abs(l - ground);
  return band.empty() ? 0 : sum / double(band.size());
}

const char* const kEnemyBullets[] = {
    "ケシカス弾.bmp",       "ケシカス弾・２.bmp",   "ケシカス弾・３.bmp",     "ケシカス弾・４.bmp",
    "芯バレット・赤.bmp",   "芯バレット・黄.bmp",   "芯バレット・青.bmp",     "芯バレット・紫.bmp",
    "ケシゴム弾.bmp",       "修正テープ手裏剣.bmp", "チョーク.bmp",           "細いケシカス弾.bmp",
    "細いケシカス弾２.bmp", "細いケシカス弾３.bmp", "鉛筆削りカス.bmp",
};
// The floors the field scrolls over: wood floor, desk top, the cutting mat
// of the boss fights, linoleum, the dirty floor.
const char* const kFloors[] = {
    "フローリング.png", "机(天板).png", "ステージ１背景。.png", "リノリウム.png", "汚い床.bmp",
};
constexpr double kLeastContrast = 35.0;

TEST_F(MediaReadability, EveryEnemyBulletStandsOutOnEveryFloor) {
  SKIP_WITHOUT_MEDIA();
  double least = 1e9;
  for (const char* floorName : kFloors) {
    const Picture floor = Load(floorName);
    ASSERT_FALSE(floor.px.empty()) << floorName;
    const Lab ground = MeanOf(floor);
    std::printf("%s (L %.0f):", floorName, ground.l);
    for (const char* bulletName : kEnemyBullets) {
      const Picture bullet = Load(bulletName);
      ASSERT_FALSE(bullet.px.empty()) << bulletName;
      const double d = DeltaE(FillOf(bullet), ground);
      least = std::min(least, d);
      std::printf(" %.0f", d);
      EXPECT_GE(d, kLeastContrast) << bulletName << " on " << floorName;
    }
    std::printf("\n");
  }
  std::printf("least bullet contrast %.1f\n", least);
}

// The floors that fly under a veil, drawn as in play: stage 2's cloud field
// (at 100 of 255) and cloud banks over the floorboards, the last stage's
// cloud banks over the stage 1 backdrop, stage 3's smoke (at 20 of 255) over
// the dirty floor. Each is drawn at a few scroll times; the field
// (x 50..529) is cut into 16-pixel cells, and a bullet reads when its fill
// stands out against every cell's mean colour.
const char* const kFloorboards = "media\\フローリング.png";
const char* const kCloudField = "media\\雲2.png";
const char* const kCloudBank = "media\\雲.png";
const char* const kBackdrop = "media\\ステージ１背景。.png";
const char* const kDirtyFloor = "media\\汚い床.bmp";
const char* const kSmoke = "media\\煙.png";

struct VeiledScene {
  const char* name;
  std::vector<const char*> pictures;
  void (*draw)(int t);
};

const VeiledScene kVeiledScenes[] = {
    {"stage 2 clouds", {kFloorboards, kCloudField, kCloudBank},
     [](int t) {
       DrawCommonFloor(t);
       BlendOn(100);
       DrawCloudField(t, AssetImage(kCloudField));
       BlendOff();
       DrawCloudBand(t);
     }},
    {"last stage clouds", {kBackdrop, kCloudBank},
     [](int t) {
       DrawImage(50, t % 960 - 960, AssetImage(kBackdrop), 0);
       DrawImage(50, t % 960, AssetImage(kBackdrop), 0);
       DrawCloudBand(t);
     }},
    {"stage 3 smoke", {kDirtyFloor, kSmoke},
     [](int t) {
       for (int y = t % 160 - 160; y < 480; y += 160)
         for (int x = 50; x < 530; x += 160) DrawImage(x, y, AssetImage(kDirtyFloor), 0);
       BlendOn(20);
       DrawImage(-380, t % 551 - 551, AssetImage(kSmoke), 1);
       DrawImage(-380, t % 551, AssetImage(kSmoke), 1);
       BlendOff();
     }},
};

// The mean colour of every field cell of a veiled scene, drawn at each of
// the scroll times.
std::vector<Lab> VeiledCells(const VeiledScene& scene) {
  std::vector<Lab> cells;
  for (int t = 100; t < 1000; t += 150) {
    ClearScreen();
    scene.draw(t);
    const std::vector<uint32_t> screen = headless::ReadBackBuffer();
    EXPECT_EQ(screen.size(), 640u * 480u);
    if (screen.size() != 640u * 480u) return cells;
    for (int cy = 0; cy < 480; cy += 16)
      for (int cx = 50; cx + 16 <= 530; cx += 16) {
        double r = 0, g = 0, b = 0;
        for (int y = cy; y < cy + 16; ++y)
          for (int x = cx; x < cx + 16; ++x) {
            const uint32_t c = screen[size_t(y) * 640 + size_t(x)];
            r += (c >> 16) & 255, g += (c >> 8) & 255, b += c & 255;
          }
        cells.push_back(ToLab(r / 256, g / 256, b / 256));
      }
  }
  return cells;
}

TEST_F(MediaReadability, EveryEnemyBulletStandsOutUnderCloudsAndSmoke) {
  SKIP_WITHOUT_MEDIA();
  std::vector<Lab> fills;
  for (const char* bulletName : kEnemyBullets) fills.push_back(FillOf(Load(bulletName)));
  for (const VeiledScene& scene : kVeiledScenes) {
    SCOPED_TRACE(scene.name);
    for (const char* path : scene.pictures) ASSERT_GE(LoadAssetImage(path), 0) << path;
    std::vector<double> least(fills.size(), 1e9);
    double lightest = 0;
    for (const Lab& cell : VeiledCells(scene)) {
      lightest = std::max(lightest, cell.l);
      for (size_t k = 0; k < fills.size(); ++k) least[k] = std::min(least[k], DeltaE(fills[k], cell));
    }
    std::printf("%s (lightest cell L %.0f):", scene.name, lightest);
    for (size_t k = 0; k < fills.size(); ++k) {
      std::printf(" %.0f", least[k]);
      EXPECT_GE(least[k], kLeastContrast) << kEnemyBullets[k];
    }
    std::printf("\n");
  }
}

// By light and dark alone, every enemy bullet and the player's ship (flying
// level and banked) and shot stand out on every floor and on every cell of
// the clouds and smoke: the thin crumbs on the dark floors, the chalk and
// the crosses on the linoleum and the desk, the green ship on the green mat
// and the green-grey linoleum all once read by their colour only.
constexpr double kLeastLightnessContrast = 36.0;

struct Sprite {
  std::string name;
  std::vector<double> band;
};

std::vector<Sprite> SpritesToRead() {
  std::vector<Sprite> sprites;
  for (const char* name : kEnemyBullets) sprites.push_back({name, {}});
  for (const char* name : {"自ケシ/0.bmp", "自ケシ/4.bmp", "自ケシ/8.bmp", "シャー芯弾.bmp"}) sprites.push_back({name, {}});
  for (Sprite& s : sprites) s.band = EdgeBandLightness(Load(s.name));
  return sprites;
}

TEST_F(MediaReadability, BulletsShipAndShotsReadByLightAndDarkOnEveryFloor) {
  SKIP_WITHOUT_MEDIA();
  const std::vector<Sprite> sprites = SpritesToRead();
  for (const Sprite& sprite : sprites) ASSERT_FALSE(sprite.band.empty()) << sprite.name;
  for (const char* floorName : kFloors) {
    const Picture floor = Load(floorName);
    ASSERT_FALSE(floor.px.empty()) << floorName;
    const double ground = MeanOf(floor).l;
    std::printf("%s (L %.0f):", floorName, ground);
    for (const Sprite& sprite : sprites) {
      const double contrast = LightnessContrast(sprite.band, ground);
      std::printf(" %.0f", contrast);
      EXPECT_GE(contrast, kLeastLightnessContrast) << sprite.name << " on " << floorName;
    }
    std::printf("\n");
  }
}

TEST_F(MediaReadability, BulletsShipAndShotsReadByLightAndDarkUnderCloudsAndSmoke) {
  SKIP_WITHOUT_MEDIA();
  const std::vector<Sprite> sprites = SpritesToRead();
  for (const VeiledScene& scene : kVeiledScenes) {
    SCOPED_TRACE(scene.name);
    for (const char* path : scene.pictures) ASSERT_GE(LoadAssetImage(path), 0) << path;
    std::vector<double> least(sprites.size(), 1e9);
    for (const Lab& cell : VeiledCells(scene))
      for (size_t k = 0; k < sprites.size(); ++k)
        least[k] = std::min(least[k], LightnessContrast(sprites[k].band, cell.l));
    std::printf("%s:", scene.name);
    for (size_t k = 0; k < sprites.size(); ++k) {
      std::printf(" %.0f", least[k]);
      EXPECT_GE(least[k], kLeastLightnessContrast) << sprites[k].name;
    }
    std::printf("\n");
  }
}

// The player's shot and ship read as the player's: their fill is far from
// every enemy bullet's.
TEST_F(MediaReadability, PlayerShotAndShipLookLikeNoEnemyBullet) {
  SKIP_WITHOUT_MEDIA();
  const Lab shot = FillOf(Load("シャー芯弾.bmp"));
  const Lab ship = FillOf(Load("自ケシ/4.bmp"));
  double least = 1e9;
  for (const char* bulletName : kEnemyBullets) {
    const Lab bullet = FillOf(Load(bulletName));
    least = std::min({least, DeltaE(shot, bullet), DeltaE(ship, bullet)});
    EXPECT_GE(DeltaE(shot, bullet), 20.0) << bulletName;
    EXPECT_GE(DeltaE(ship, bullet), 20.0) << bulletName;
  }
  std::printf("least player-to-bullet difference %.1f\n", least);
}

// The title's prompt ("---PRESS Z KEY---" at x 30, y 360, about 255 px wide)
// sits on a dark band over the desk. Column by column (10 px wide) the band
// rows are compared with the open desk above and below it: dark behind the
// prompt, the desk's own shade well to the right, and in between a fade over
// several columns instead of one step the eye would take for an edge.
TEST_F(MediaReadability, TitlePromptBandFadesOutWithoutAnEdge) {
  SKIP_WITHOUT_MEDIA();
  const Picture title = Load("たいとる絵.png");
  ASSERT_EQ(title.w, 640);
  ASSERT_EQ(title.h, 480);
  auto lightness = [&](int x0, int y0, int y1) {
    double sum = 0;
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x0 + 10; ++x, ++n) {
        const uint32_t c = title.px[size_t(y) * 640 + size_t(x)];
        sum += ToLab((c >> 16) & 255, (c >> 8) & 255, c & 255).l;
      }
    return sum / n;
  };
  std::vector<double> shade;
  for (int x = 200; x < 470; x += 10)
    shade.push_back(lightness(x, 355, 381) / ((lightness(x, 300, 331) + lightness(x, 405, 431)) / 2));
  double steepest = 0;
  int fading = 0;
  for (size_t i = 0; i < shade.size(); ++i) {
    if (i > 0) steepest = std::max(steepest, std::abs(shade[i] - shade[i - 1]));
    fading += shade[i] > 0.7 && shade[i] < 0.9;
  }
  std::printf("band shade %.2f behind the prompt, %.2f at x 460; %d columns fading, steepest step %.3f\n",
              shade.front(), shade.back(), fading, steepest);
  EXPECT_LT(shade.front(), 0.75);
  EXPECT_GT(shade.back(), 0.9);
  EXPECT_GE(fading, 3);
  EXPECT_LT(steepest, 0.15);
}

bool Lit(uint32_t argb) { return (argb & 0xFFFFFFu) != 0; }

// Ships 1 to 15 are frame 0 of the ship at scale 0.7 centred on x -10, 30 px
// apart upwards from y 460. The panel under them is black: every lit pixel
// in x >= 0 is an icon's right half.
TEST_F(MediaReadability, FifteenShipsShowFifteenIconsOnScreen) {
  SKIP_WITHOUT_MEDIA();
  LoadPlayerImages();  // the generated ship frames, nothing else
  play::StartGame(1, 0);
  play::UseBot(nullptr);
  play::KeepLives(15);
  for (int i = 0; i < 60; ++i) ASSERT_TRUE(play::PlayFrame());
  ASSERT_EQ(Lives, 15);
  const std::vector<uint32_t> screen = headless::ReadBackBuffer();
  ASSERT_EQ(screen.size(), 640u * 480u);
  for (int k = 1; k <= 15; ++k) {
    SCOPED_TRACE(testing::Message() << "ship " << k);
    const int centreY = 460 - 30 * (k - 1);
    int lit = 0, rightmost = -1;
    for (int y = centreY - 14; y <= centreY + 14; ++y)
      for (int x = 0; x < 20; ++x)
        if (y >= 0 && y < 480 && Lit(screen[size_t(y) * 640 + size_t(x)])) {
          ++lit;
          rightmost = std::max(rightmost, x);
        }
    // The right wing and its gun pod: reaching x 8 or more, a few dozen pixels.
    EXPECT_GE(rightmost, 8);
    EXPECT_GE(lit, 40);
  }
  // With 14 ships the topmost place stays empty.
  Lives = 14;
  play::KeepLives(14);
  ASSERT_TRUE(play::PlayFrame());
  const std::vector<uint32_t> fewer = headless::ReadBackBuffer();
  int lit = 0;
  for (int y = 460 - 30 * 14 - 14; y <= 460 - 30 * 14 + 14; ++y)
    for (int x = 0; x < 20; ++x) lit += Lit(fewer[size_t(y) * 640 + size_t(x)]);
  EXPECT_EQ(lit, 0);
}

}  // namespace
